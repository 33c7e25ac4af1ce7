// The one log of the layers below the service: warnings those layers must not swallow go here.
// The service sets it once at start-up to its event log; without a sink nothing is written.
#pragma once

#include <functional>
#include <string>

namespace varnik {

using TLogSink = std::function<void(const std::string& AMessage)>;
void SetLogSink(TLogSink ASink);
void LogWarning(const std::string& AMessage);

}  // namespace varnik
