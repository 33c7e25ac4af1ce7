// The log sink of the layers below the service.
#include "core/util/LogSink.h"

#include <utility>

#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

// Set at start-up, read from request threads: the slot's lock keeps a late set from tearing a read.
TRegisteredValue<TLogSink>& SinkSlot() {
  static TRegisteredValue<TLogSink> slot("SetLogSink", "event log (service)");
  return slot;
}
[[maybe_unused]] const auto& GSinkSlotListed = SinkSlot();

}  // namespace

void SetLogSink(TLogSink ASink) { SinkSlot().Replace(std::move(ASink)); }

void LogWarning(const std::string& AMessage) {
  if (const TLogSink sink = SinkSlot().Snapshot()) sink(AMessage);
}

}  // namespace varnik
