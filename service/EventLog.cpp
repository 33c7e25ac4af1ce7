// The event log over syslog: one line per entry, an optional console copy and a test observer.
#include "service/EventLog.h"

#include <syslog.h>

#include <iostream>
#include <mutex>

#include "core/util/VarnikError.h"
#include "core/text/StringList.h"

namespace varnik {
namespace {

struct TEventLogState {
  std::mutex Lock;
  bool Console = false;
};

TEventLogState& State() {
  static TEventLogState state;
  return state;
}

// Entries are single lines: syslog and the console show a line break as a new entry.
std::string OneLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  for (const char c : text) {
    if (c == '\n') continue;
    line += c == '\r' ? ' ' : c;
  }
  return line;
}

void WriteEntry(TEventLogEntryType type, std::string_view source, std::string_view text) {
  TEventLogState& state = State();
  const TEventLogEntry entry{type, std::string(source), OneLine(text)};
  std::lock_guard<std::mutex> guard(state.Lock);
  // openlog keeps the pointer to its ident, so the log is closed before the entry's text goes.
  openlog(entry.Source.c_str(), LOG_PID, LOG_DAEMON);
  syslog(type == TEventLogEntryType::Error ? LOG_ERR : LOG_INFO, "%s", entry.Text.c_str());
  closelog();
  if (state.Console) {
    std::cerr << entry.Source << (type == TEventLogEntryType::Error ? " [error] " : " [info] ") << entry.Text
              << std::endl;
  }
  // Writers on other threads may meet a test replacing the observer.
  if (const auto observer = EventLogObserver().Snapshot()) observer(entry);
}

}  // namespace

void WriteInfoToEventLog(std::string_view ASource, std::string_view AText) {
  WriteEntry(TEventLogEntryType::Information, ASource, AText);
}

void WriteErrorToEventLog(std::string_view ASource, std::string_view AText) {
  WriteEntry(TEventLogEntryType::Error, ASource, AText);
}

void WriteExceptionToEventLog(std::string_view ASource, const std::exception& AError) {
  TStringList lines;
  ErrorListToStrings(AError, lines);
  for (std::int32_t i = 0; i < lines.Count(); ++i) WriteErrorToEventLog(ASource, lines[i]);
}

void SetEventLogConsole(bool AOn) {
  std::lock_guard<std::mutex> guard(State().Lock);
  State().Console = AOn;
}

VARNIK_VALUE_SLOT(EventLogObserver, std::function<void(const TEventLogEntry&)>, "EventLogObserver", kTestSeam);

}  // namespace varnik
