// The log sink of the layers below the service.
#include "core/util/LogSink.h"

#include <mutex>
#include <utility>

namespace varnik {

namespace {

// Set once at start-up, read from request threads: the lock keeps a late set from tearing a read.
std::mutex& SinkLock() {
  static std::mutex lock;
  return lock;
}

TLogSink& Sink() {
  static TLogSink sink;
  return sink;
}

}  // namespace

void SetLogSink(TLogSink ASink) {
  const std::lock_guard lock(SinkLock());
  Sink() = std::move(ASink);
}

void LogWarning(const std::string& AMessage) {
  TLogSink sink;
  {
    const std::lock_guard lock(SinkLock());
    sink = Sink();
  }
  if (sink) sink(AMessage);
}

}  // namespace varnik
