// The table's delimited-text output for exports and regression logs.
#include "model/tables/TableText.h"

#include <algorithm>
#include <functional>

#include "core/text/CodePage.h"
#include "core/text/LocaleSettings.h"
#include "core/text/NumberFormat.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/TextLists.h"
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

// One left-to-right pass: four blanks become two, three become two.
std::string HalveBlankPairs(std::string_view ALine) {
  std::string result;
  result.reserve(ALine.size());
  for (std::size_t i = 0; i < ALine.size(); ++i) {
    result += ALine[i];
    if (ALine[i] == ' ' && i + 1 < ALine.size() && ALine[i + 1] == ' ') ++i;
  }
  return result;
}

std::string JoinColumn(const TGClass_Table& ATable, std::int32_t AFieldIndex, char32_t ADelimiter,
                       const std::function<std::string(std::string_view)>& AFormat) {
  const std::string delimiter = CharToUtf8(ADelimiter);
  std::string result;
  for (std::int32_t r = 0; r < ATable.RecordCount(); ++r) {
    if (r > 0) result += delimiter;
    if (const TGClass_Record* record = ATable.FindRecord(r)) result += AFormat(record->GetValueView(AFieldIndex));
  }
  return result;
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

void ReadFromASCII(TGClass_Table& ATable, const TStringList& AASCIIData, char32_t ADelimiter, bool AHasHeader) {
  TStringList header;
  TStringList parts;
  std::int32_t columns = 0;
  bool first = true;
  for (const std::string& line : AASCIIData) {
    const std::string text = ADelimiter == U' ' ? HalveBlankPairs(line) : line;
    SplitAtChar(text, ADelimiter, parts, false, true);
    columns = std::max(columns, parts.Count());
    if (first && AHasHeader) {
      header = parts;
    } else {
      TGClass_Record& record = *ATable.AppendRecord();
      for (std::int32_t j = 0; j < parts.Count(); ++j) record.SetValue(j, parts[j]);
    }
    first = false;
  }
  TGClass_FieldDefs& fields = *ATable.GetFieldDefs();
  for (std::int32_t j = 0; j < columns; ++j) {
    const std::string name = j < header.Count() ? header[j] : "Col " + std::to_string(j + 1);
    fields.AddTextFieldDef(name, 255, {});
  }
}

void ReadFromASCII(TGClass_Table& ATable, const std::string& AFileName, char32_t ADelimiter, bool AHasHeader) {
  TStringList lines;
  const std::string bytes = ReadWholeFile(AFileName);
  const bool hasMark = bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
  if (!hasMark && IsValidUtf8(bytes))
    lines.SetText(bytes);
  else
    LoadListDetectEncoding(AFileName, lines);
  ReadFromASCII(ATable, lines, ADelimiter, AHasHeader);
}

void SaveMaximaMatrix(const TGClass_Table& ATable, const std::string& AFileName) {
  TStringList rows;
  CreateASCII(ATable, rows, U',', TTableTextHeader::None, {});
  std::string text = "M : matrix(\r\n";
  for (std::int32_t i = 0; i < rows.Count(); ++i) text += "[" + rows[i] + (i + 1 < rows.Count() ? "],\r\n" : "]\r\n");
  text += ");\r\n";
  WriteFileAtomically(AFileName, text);
}

std::string TGClass_Table::FieldValuesToString(std::int32_t AFieldIndex, char32_t ADelimiter) const {
  return JoinColumn(*this, AFieldIndex, ADelimiter, [](std::string_view value) { return std::string(value); });
}

std::string TGClass_Table::FieldValuesToString(std::int32_t AFieldIndex, std::int32_t ADecimals,
                                               char32_t ADelimiter) const {
  return JoinColumn(*this, AFieldIndex, ADelimiter,
                    [ADecimals](std::string_view value) { return FormatNumberTextDecimals(value, ADecimals); });
}

}  // namespace varnik
