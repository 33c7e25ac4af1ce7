// The month and day names of the process-wide date format. The message lookup sets them
// in the UI language; the date functions read them. Changed only at start-up and under the
// server's global request lock.
#pragma once

#include <array>
#include <string>

namespace varnik {

struct TDateNames {
  std::array<std::string, 12> LongMonthNames;   // January first
  std::array<std::string, 12> ShortMonthNames;
  std::array<std::string, 7> LongDayNames;      // Sunday first
  std::array<std::string, 7> ShortDayNames;
};

// English names: in force until the message tables are loaded.
TDateNames DefaultDateNames();

const TDateNames& CurrentDateNames();
void SetDateNames(const TDateNames& names);

// Month 1..12, day 1..7 (1 = Sunday); empty outside.
std::string LongMonthName(int month);
std::string ShortMonthName(int month);
std::string LongDayName(int day);
std::string ShortDayName(int day);

}  // namespace varnik
