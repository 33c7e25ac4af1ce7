// The shown (locale) forms of numbers, dates and times: one read-only settings object for
// the process. Stored forms never use it; conversions to the point form ignore it entirely.
#pragma once

#include <string>

namespace varnik {

// Date and time patterns use the date-time pattern language of core/text/DateFormats.h
// ("/" and ":" stand for the separators below). The defaults are day-month-year with "."
// and a 24-hour clock with ":", the order of the stored dotted form.
struct LocaleSettings {
  char32_t DecimalSeparator = U'.';
  char32_t ThousandSeparator = U',';
  char32_t ListSeparator = U',';
  char32_t DateSeparator = U'.';
  char32_t TimeSeparator = U':';
  std::string ShortDateFormat = "dd.mm.yyyy";
  std::string ShortTimeFormat = "hh:nn";
  std::string LongTimeFormat = "hh:nn:ss";
};

// The settings in force. Installed once at start-up from the configuration (tests may
// install others); never changed while requests run. Code that needs other date or number
// settings copies these and changes its copy.
const LocaleSettings& CurrentLocaleSettings();
void InstallLocaleSettings(const LocaleSettings& settings);

}  // namespace varnik
