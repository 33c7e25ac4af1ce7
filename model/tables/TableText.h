// The table's plain delimited-text output: stored value texts joined by a delimiter, one line
// per record, no quoting (a value holding the delimiter splits when read back).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnik {

class TGClass_FieldDef;
class TGClass_Table;
class TStringList;

// The ordinals of the export header type of the exports (meh_None … meh_UserDefined).
enum class TTableTextHeader : std::uint8_t { None, ShortName, ShortWithUnit, LongName, LongWithUnit, UserDefined };

// A field's header text: its name or long name, for the two unit types with the unit of the field
// in AUnitSystem.
std::string TableHeaderName(const TGClass_FieldDef& AField, TTableTextHeader AHeaderType, std::string_view AUnitSystem);

// A header line (unless None; trailing delimiters removed, left out when empty) and one line
// per record. With ";" a value of two or more characters that does not read as exactly 0 has
// its "." turned into ",". A unit system, when given, adds the fields' units to the names.
void CreateASCII(const TGClass_Table& ATable, TStringList& ADestination, char32_t ADelimiter,
                 TTableTextHeader AHeaderType, std::string_view AUnitSystem);
// CreateASCII with the locale's list separator, written as UTF-8 lines ended by CR LF through a
// temporary file renamed into place; a write error reaches the caller.
void SaveToSimpleCSV(const TGClass_Table& ATable, const std::string& AFileName, TTableTextHeader AHeaderType,
                     std::string_view AUnitSystem);

// Appends one record per line (after the header line when AHasHeader) and then one text field
// (length 255) per column of the longest line, named by the header or "Col n". Parts are
// trimmed and empty ones kept; with the blank as delimiter each pair of blanks counts as one.
void ReadFromASCII(TGClass_Table& ATable, const TStringList& AASCIIData, char32_t ADelimiter, bool AHasHeader);
// The file's lines as above: its byte-order mark decides the encoding; without one, UTF-8 text
// (what SaveToSimpleCSV writes) is read as such, other bytes as Windows-1252. A file error
// reaches the caller before the table changes.
void ReadFromASCII(TGClass_Table& ATable, const std::string& AFileName, char32_t ADelimiter, bool AHasHeader);
// The records as a matrix assignment of the Maxima language: "M : matrix(", one bracketed row
// per record, ");", every line ended by CR LF; values as stored.
void SaveMaximaMatrix(const TGClass_Table& ATable, const std::string& AFileName);

}  // namespace varnik
