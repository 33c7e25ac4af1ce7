// The shown (locale) forms of numbers: one read-only settings object for the process.
// Stored forms never use it; conversions to the point form ignore it entirely.
#pragma once

namespace varnik {

struct LocaleSettings {
  char32_t DecimalSeparator = U'.';
  char32_t ThousandSeparator = U',';
  char32_t ListSeparator = U',';
};

// The settings in force. Installed once at start-up from the configuration (tests may
// install others); never changed while requests run.
const LocaleSettings& CurrentLocaleSettings();
void InstallLocaleSettings(const LocaleSettings& settings);

}  // namespace varnik
