// The log sink of the layers below the service.
#include "core/util/LogSink.h"

#include <utility>

#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

// Set at start-up, read from request threads: the slot's lock keeps a late set from tearing a read.
VARNIK_VALUE_SLOT(SinkSlot, TLogSink, "SetLogSink", "event log (service)");

}  // namespace

void SetLogSink(TLogSink ASink) { SinkSlot().Replace(std::move(ASink)); }

void LogWarning(const std::string& AMessage) {
  if (const TLogSink sink = SinkSlot().Snapshot()) sink(AMessage);
}

}  // namespace varnik
