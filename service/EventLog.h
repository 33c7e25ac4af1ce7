// The service's event log: syslog entries under a source name, also on the console while the
// service runs in the foreground. Failures of the log itself are never reported.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "core/util/RegisteredSlot.h"

namespace varnik {

enum class TEventLogEntryType { Information, Error };

struct TEventLogEntry {
  TEventLogEntryType Type = TEventLogEntryType::Information;
  std::string Source;
  std::string Text;
};

// One information entry.
void WriteInfoToEventLog(std::string_view ASource, std::string_view AText);
// One error entry per line of an EVarnikError's error list, in order; one entry with the
// message for any other error.
void WriteExceptionToEventLog(std::string_view ASource, const std::exception& AError);
void WriteErrorToEventLog(std::string_view ASource, std::string_view AText);

// Entries also go to standard error (foreground run).
void SetEventLogConsole(bool AOn);
// Tests: entries also go to this observer; empty removes it. The observer runs under the log's
// lock and must not write to the log itself.
TRegisteredValue<std::function<void(const TEventLogEntry&)>>& EventLogObserver();

}  // namespace varnik
