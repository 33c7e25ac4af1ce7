// The table's delimited-text output for exports and regression logs.
#include "model/tables/TableText.h"

#include "core/text/LocaleSettings.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/Utf8.h"
#include "core/util/LanguageTypes.h"
#include "core/util/SafeFile.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {

namespace {

// A table with records but no field definitions is written with this many columns.
constexpr std::int32_t kColumnsWithoutFields = 255;

// With ";" between values a decimal point would read as a separator in the list's own locale.
std::string ValueText(std::string value, char32_t ADelimiter) {
  if (ADelimiter != U';' || Utf8ToU32(value).size() < 2 || TextToFloatNaN(value) == 0) return value;
  for (char& c : value)
    if (c == '.') c = ',';
  return value;
}

}  // namespace

std::string TableHeaderName(const TGClass_FieldDef& AField, TTableTextHeader AHeaderType, std::string_view AUnitSystem) {
  const bool shortName = AHeaderType == TTableTextHeader::ShortName || AHeaderType == TTableTextHeader::ShortWithUnit;
  const std::string name = shortName ? AField.Field_Name() : AField.Field_Long();
  if (AHeaderType != TTableTextHeader::ShortWithUnit && AHeaderType != TTableTextHeader::LongWithUnit) return name;
  return AField.CheckAddFieldUnit(name, TGClass_FieldDef::FieldUnitSystemUnit, AUnitSystem, BuildLocalizeUIString,
                                  gstr_automatic);
}

void CreateASCII(const TGClass_Table& ATable, TStringList& ADestination, char32_t ADelimiter,
                 TTableTextHeader AHeaderType, std::string_view AUnitSystem) {
  const std::string delimiter = U32ToUtf8(std::u32string(1, ADelimiter));
  const TGClass_FieldDefs* fields = ATable.GetFieldDefs();
  const std::int32_t fieldCount = fields != nullptr ? fields->FieldCount() : 0;
  if (AHeaderType != TTableTextHeader::None && fieldCount > 0) {
    std::string header;
    for (std::int32_t i = 0; i < fieldCount; ++i)
      if (const TGClass_FieldDef* field = fields->FieldDef(i)) header += TableHeaderName(*field, AHeaderType, AUnitSystem) + delimiter;
    while (!header.empty() && header.ends_with(delimiter)) header.resize(header.size() - delimiter.size());
    if (!header.empty()) ADestination.Add(header);
  }
  const std::int32_t columns = fieldCount > 0 ? fieldCount : kColumnsWithoutFields;
  for (std::int32_t r = 0; r < ATable.RecordCount(); ++r) {
    const TGClass_Record* record = ATable.GetRecord(r);
    if (record == nullptr) continue;
    std::string line;
    for (std::int32_t i = 0; i < columns; ++i) {
      if (i > 0) line += delimiter;
      line += ValueText(record->GetValue(i), ADelimiter);
    }
    ADestination.Add(line);
  }
}

void SaveToSimpleCSV(const TGClass_Table& ATable, const std::string& AFileName, TTableTextHeader AHeaderType,
                     std::string_view AUnitSystem) {
  TStringList lines;
  CreateASCII(ATable, lines, CurrentLocaleSettings().ListSeparator, AHeaderType, AUnitSystem);
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  WriteFileAtomically(AFileName, text);
}

}  // namespace varnik
