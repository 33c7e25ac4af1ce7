// Storage of the process-wide month and day names.
#include "core/text/DateNames.h"

namespace varnik {
namespace {

// Keeps one set of month and day names for the whole process and looks names up by number. The
// storage is built with the English names on first use, so lookups work before SetDateNames is
// called. SetDateNames replaces the whole set, and later lookups read the new names.
TDateNames& DateNamesStorage() {
  static TDateNames names = DefaultDateNames();
  return names;
}

template <size_t N>
std::string NameAt(const std::array<std::string, N>& names, int number) {
  // Numbers count from 1: month 3 reads index 2, while 0 or 13 gives an empty text.
  if (number < 1 || number > static_cast<int>(N)) return {};
  return names[static_cast<size_t>(number - 1)];
}

}  // namespace

TDateNames DefaultDateNames() {
  return TDateNames{
      {"January", "February", "March", "April", "May", "June", "July", "August", "September",
       "October", "November", "December"},
      {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
      {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
      {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}};
}

const TDateNames& CurrentDateNames() { return DateNamesStorage(); }

void SetDateNames(const TDateNames& names) { DateNamesStorage() = names; }

std::string LongMonthName(int month) { return NameAt(CurrentDateNames().LongMonthNames, month); }
std::string ShortMonthName(int month) { return NameAt(CurrentDateNames().ShortMonthNames, month); }
std::string LongDayName(int day) { return NameAt(CurrentDateNames().LongDayNames, day); }
std::string ShortDayName(int day) { return NameAt(CurrentDateNames().ShortDayNames, day); }

}  // namespace varnik
