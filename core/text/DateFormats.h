// Date formats: the date-time pattern language, conversions between display and import
// formats and the dotted form, the compact YYYYMMDD forms, log time stamps and ISO 8601.
// Every conversion with its own format works on a private copy of the locale settings.
#pragma once

#include <string>
#include <string_view>

#include "core/text/LocaleSettings.h"

namespace varnik {

// ---- The pattern language (letters in either case) ----
// yyyy year, yy two-digit year; m/mm month (minutes right after an hour), mmm/mmmm short and
// long month name; d/dd day, ddd/dddd short and long day name; h/hh hours, n/nn minutes,
// s/ss seconds, z/zzz milliseconds; "/" and ":" the settings' date and time separators;
// text in apostrophes or double quotes and every other character as they are.
// Empty for a value that does not decode.
std::string FormatDateTimePattern(std::string_view pattern, double dateTime,
                                  const LocaleSettings& settings);
// A date typed as three numbers joined by settings.DateSeparator, in the order of
// settings.ShortDateFormat; blanks around the numbers are allowed. A year of one or two
// digits lies in 1950..2049.
bool TryTextToDate(std::string_view s, const LocaleSettings& settings, double& date);
// H:N, H:N:S or H:N:S followed by settings.DecimalSeparator and the fraction of the second
// (at most 3 digits), ":" being settings.TimeSeparator; blanks around are allowed.
bool TryTextToTime(std::string_view s, const LocaleSettings& settings, double& time);

// ---- Conversions ----

std::string FormatDottedDateText(std::string_view dottedDate, std::string_view format);
std::string FormatDateTextBySpec(std::string_view dottedDate, std::string_view displayFormat);
// Raises EConvertError when s is no valid dotted date-time.
std::string FormatDottedDateTime(std::string_view s, std::string_view format);
// Raises EConvertError when s is no time in the locale's time format.
std::string FormatTimeTextBySpec(std::string_view s, std::string_view displayFormat);
// Raises EConvertError "'s' is not a valid date" when s is no date.
double StrToDateFormat(std::string_view s, std::string_view format, char32_t separator);
char32_t DateSeparatorOfFormat(std::string_view format);
std::string DateTextToDottedSep(std::string_view s, std::string_view format, char32_t separator);
std::string DateTextToDotted(std::string_view s, std::string_view format);
std::string ConvertDateTimeTextFormat(std::string_view s, std::string_view format, bool withTime);

// ---- Compact forms, log time stamps, ISO 8601 ----

std::string DateToYYYYMMDDText(double date, bool quoted);
double YYYYMMDDTextToDate(std::string_view s);
double YMDTextToDateTime(std::string_view s);
// "YYYY-MM-DD HH:NN:SS:ZZZ"; empty for a value that does not decode.
std::string DateTimeToYMDTextMs(double dateTime);
// Calendar (2020-03-15), week (2020-W11-7) or ordinal (2020-075) dates in the extended or
// the basic form (20200315, 2020W117, 2020075), optionally "T" and a time in the same form,
// hh[:mm[:ss[.fff]]] or hh[mm[ss[.fff]]], optionally "Z" or an offset +hh[[:]mm], which is
// converted to UTC. 0 and ok false for any other text, also one that mixes the two forms.
double TryISO8601ToDate(std::string_view s, bool& ok);
double TextToNumberOrDateTime(std::string_view s);

}  // namespace varnik
