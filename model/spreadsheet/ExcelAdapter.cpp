// The spreadsheet adapter: tables into sheets (header, typed cells, dates in the program's
// formats) and sheets back into tables (column types from the first value and the formats).
#include "model/spreadsheet/ExcelAdapter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "core/app/LocalizeStrings.h"
#include "core/text/ConvertError.h"
#include "core/text/DateFormats.h"
#include "core/text/DateText.h"
#include "core/text/LocaleSettings.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "model/spreadsheet/Workbook.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// Excel accepts no sheet name longer than this and none with the characters below;
// SetActiveWorkSheetCaption applies both limits.
constexpr std::int32_t kMaxSheetNameLength = 31;
constexpr std::string_view kSheetNameForbidden = "/\\[]*?:";
// 30.12. and 31.12.1899 are our days 0 and 1; the format's first day is 1.1.1900.
constexpr double kFirstWorkbookDay = 2;

// A date-time pattern of the program (core/text/DateFormats.h) as an XLSX number format: its
// separators written out, "n" minutes as "m", milliseconds as digits, quoted texts in quotes.
std::string WorkbookDateFormat(std::string_view APattern, const LocaleSettings& ASettings) {
  // One pass over the pattern, each character mapped on its own. With ':' as time separator,
  // "hh:nn:ss.zzz" becomes hh":"mm":"ss.000.
  std::string code;
  for (std::size_t i = 0; i < APattern.size(); ++i) {
    const char c = APattern[i];
    if (c == '\'' || c == '"') {
      const std::size_t end = APattern.find(c, i + 1);
      // Without a closing quote the rest of the pattern is taken as quoted text; the quote is
      // closed in the output and the loop ends.
      const std::string_view text = APattern.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1);
      code += '"';
      code += text;
      code += '"';
      if (end == std::string_view::npos) break;
      // Stands on the closing quote, which the loop's own increment then steps over.
      i = end;
    } else if (c == '/') {
      code += '"' + CharToUtf8(ASettings.DateSeparator) + '"';
    } else if (c == ':') {
      code += '"' + CharToUtf8(ASettings.TimeSeparator) + '"';
    } else if (c == 'n' || c == 'N') {
      // Number formats use "m" for months and minutes alike; next to hours or seconds it is read
      // as minutes.
      code += 'm';
    } else if (c == 'z' || c == 'Z') {
      code += '0';
    } else {
      code += c;
    }
  }
  return code;
}

// East Asian wide and full-width characters take two columns.
bool IsWideCharacter(char32_t c) {
  // U+303F, the half-width fill space, is taken out of its otherwise wide block. The ranges from
  // U+1F300 on are mostly emoji.
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) || (c >= 0x1F900 && c <= 0x1F9FF) ||
         (c >= 0x20000 && c <= 0x3FFFD);
}

// Counts code points, not bytes: "aé漢" has six bytes in UTF-8 but gives 1 + 1 + 2 = 4.
std::int32_t DisplayWidth(std::string_view AText) {
  std::int32_t width = 0;
  for (const char32_t c : Utf8ToU32(AText)) width += IsWideCharacter(c) ? 2 : 1;
  return width;
}

// A cell that is missing, carries no value or holds a zero-length text is the same to
// SheetToTable. A text of blanks counts as filled.
bool IsEmptyCell(const TSheetCell* ACell) {
  return ACell == nullptr || ACell->Kind == TCellKind::Empty || (ACell->Kind == TCellKind::Text && ACell->Text.empty());
}

// Integer cells are left out, so a column that starts with one becomes text and StoreCell takes
// their display text.
bool HoldsNumber(const TSheetCell* ACell) {
  return ACell != nullptr && (ACell->Kind == TCellKind::Number || ACell->Kind == TCellKind::DateTime);
}

// Comparing with floor also works below zero: floor(-1.5) is -2, which differs from -1.5.
bool HasFraction(const TSheetCell& ACell) {
  return (ACell.Kind == TCellKind::Number || ACell.Kind == TCellKind::DateTime || ACell.Kind == TCellKind::Integer) &&
         ACell.Number != std::floor(ACell.Number);
}

// The formats and settings of one ConnectTable call.
struct TTableFormats {
  // Members are initialized in the order they are declared, so Settings must stay ahead of the two
  // patterns that read it.
  LocaleSettings Settings = CurrentLocaleSettings();
  std::string DatePattern = Settings.ShortDateFormat;
  std::string TimeStampPattern = Settings.ShortDateFormat + " " + Settings.LongTimeFormat;
  // Indexes into the workbook's number formats. ConnectTable sets both before it writes the first
  // record.
  std::int32_t Date = 0;
  std::int32_t TimeStamp = 0;
};

// AValue counts days from 30.12.1899 with the time of day as fraction: 1.75 is 31.12.1899 18:00
// and becomes text, 2.0 is 1.1.1900 and becomes a date cell. APattern and AFormat must describe
// the same format, since one serves the text and the other the cell.
void WriteDate(TWorksheet& ASheet, std::int32_t ARow, std::int32_t ACol, double AValue, const std::string& APattern,
               std::int32_t AFormat, const TTableFormats& AFormats) {
  // The format has no day before 1.1.1900: such a date goes in as its text, still formatted.
  if (AValue < kFirstWorkbookDay)
    ASheet.SetText(ARow, ACol, FormatDateTimePattern(APattern, AValue, AFormats.Settings), AFormat);
  else
    ASheet.SetDateTime(ARow, ACol, AValue, AFormat);
}

// The field type picks the cell kind. A text that does not convert to that type is written
// unchanged as a text cell, so the sheet still shows the value.
void WriteValue(TWorksheet& ASheet, std::int32_t ARow, std::int32_t ACol, TVarnikFieldType AType, std::string_view AText,
                const TTableFormats& AFormats) {
  double number = 0;
  switch (AType) {
    case varnft_Text:
    case varnft_Memo: return ASheet.SetText(ARow, ACol, AText);
    case varnft_Int:
      if (!TryTextToFloat(AText, number)) return ASheet.SetText(ARow, ACol, AText);
      // Rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
      return ASheet.SetInteger(ARow, ACol, std::round(number));
    case varnft_Double:
      if (!TryTextToFloat(AText, number)) return ASheet.SetText(ARow, ACol, AText);
      return ASheet.SetNumber(ARow, ACol, number);
    case varnft_Date:
      if (!IsDottedDateText(AText)) return ASheet.SetText(ARow, ACol, AText);
      return WriteDate(ASheet, ARow, ACol, DottedTextToDate(AText), AFormats.DatePattern, AFormats.Date, AFormats);
    case varnft_TimeStamp:
      // Unlike the date case there is no check beforehand, so the exception is the test. Caught
      // here, one unreadable value costs its cell type and not the whole export.
      try {
        number = DottedTextToDateTime(AText);
      } catch (const EConvertError&) {
        return ASheet.SetText(ARow, ACol, AText);
      }
      return WriteDate(ASheet, ARow, ACol, number, AFormats.TimeStampPattern, AFormats.TimeStamp, AFormats);
    default: return;  // blobs and unknown fields give no cell
  }
}

}  // namespace

// Starts with one sheet because ActiveWorksheet needs an existing one to return.
TExcelAdapter::TExcelAdapter() : FWorkbook(std::make_unique<TWorkbook>()) { AddSheet(); }

TExcelAdapter::~TExcelAdapter() = default;

void TExcelAdapter::AddSheet() {
  // Taken before the sheet is added, so numbering starts at 1: the first sheet gets 1, the next 2.
  const auto position = static_cast<std::int32_t>(FWorkbook->Sheets.size()) + 1;
  FWorkbook->AddSheet(GetResourceTextFmt(kMsgSheetName, {position}));
}

// at() throws std::out_of_range when the index fits no sheet. The reference points into FWorkbook
// and must not be kept across a load, which replaces the workbook.
TWorksheet& TExcelAdapter::ActiveWorksheet() { return *FWorkbook->Sheets.at(static_cast<std::size_t>(FActiveSheet)); }

// The index counts from 0 and sheets up to it are created on demand: with one sheet present, index
// 3 adds three. A negative index changes nothing.
void TExcelAdapter::SetActiveWorksheet(std::int32_t AWorkSheetIndex) {
  if (AWorkSheetIndex < 0) return;
  while (static_cast<std::int32_t>(FWorkbook->Sheets.size()) <= AWorkSheetIndex) AddSheet();
  FActiveSheet = AWorkSheetIndex;
}

// Cuts the caption to length, then swaps each forbidden character for one blank, so "A/B" becomes
// "A B" and the length stays. A caption that still cannot serve is dropped without an error and
// the sheet keeps its name.
void TExcelAdapter::SetActiveWorkSheetCaption(std::string_view ACaption) {
  std::string name = CharSubstr(ACaption, 0, kMaxSheetNameLength);
  // Going byte by byte cannot split a UTF-8 character: the forbidden ones are ASCII, and the bytes
  // of longer sequences all lie above that range.
  for (char& c : name)
    if (kSheetNameForbidden.find(c) != std::string_view::npos) c = ' ';
  // Excel refuses an apostrophe at either end of a name. The test for empty must come first, as
  // front() and back() need at least one character.
  if (name.empty() || name.front() == '\'' || name.back() == '\'') return;
  // Sheet names must differ by more than case. The active sheet is passed over, so it can be given
  // its own name in another case.
  for (std::size_t i = 0; i < FWorkbook->Sheets.size(); ++i)
    if (static_cast<std::int32_t>(i) != FActiveSheet && SameTextLocale(FWorkbook->Sheets[i]->Name, name)) return;
  ActiveWorksheet().Name = std::move(name);
}

void TExcelAdapter::ConnectTable(const TGClass_Table& ATable, TTableTextHeader AHeaderType, std::string_view AUnitSystem) {
  TWorksheet& sheet = ActiveWorksheet();
  const TGClass_FieldDefs* fields = ATable.GetFieldDefs();
  const std::int32_t fieldCount = fields != nullptr ? fields->FieldCount() : 0;
  // Looked up once per column instead of once per cell. A column without a definition stays
  // varnft_Unknown, for which WriteValue writes nothing.
  std::vector<TVarnikFieldType> types(static_cast<std::size_t>(fieldCount), varnft_Unknown);
  for (std::int32_t i = 0; i < fieldCount; ++i)
    if (const TGClass_FieldDef* field = fields->FieldDef(i)) types[static_cast<std::size_t>(i)] = field->FieldTypeType();
  // FRowIndex lives on between calls: a further table continues below the rows already written and
  // gets no second header.
  if (AHeaderType != TTableTextHeader::None && FRowIndex == 0) {
    for (std::int32_t i = 0; i < fieldCount; ++i)
      if (const TGClass_FieldDef* field = fields->FieldDef(i)) sheet.SetText(0, i, TableHeaderName(*field, AHeaderType, AUnitSystem));
    FRowIndex = 1;
  }
  TTableFormats formats;
  formats.Date = FWorkbook->NumberFormatIndex(WorkbookDateFormat(formats.DatePattern, formats.Settings));
  formats.TimeStamp = FWorkbook->NumberFormatIndex(WorkbookDateFormat(formats.TimeStampPattern, formats.Settings));
  // The row advances in the loop header, so a null record still takes up a row, which stays blank.
  for (std::int32_t r = 0; r < ATable.RecordCount(); ++r, ++FRowIndex) {
    const TGClass_Record* record = ATable.GetRecord(r);
    if (record == nullptr) continue;
    for (std::int32_t i = 0; i < fieldCount; ++i) {
      const std::string_view text = record->GetValueView(i);
      // An empty value leaves no cell at all, whatever the type of its field.
      if (!text.empty()) WriteValue(sheet, FRowIndex, i, types[static_cast<std::size_t>(i)], text, formats);
    }
  }
}

// Measures the text as displayed, header included, and adds one column of margin: a longest text
// of 10 gives width 11, up to the maximum. Columns without cells keep their width.
void TExcelAdapter::ApplyBestFit() {
  TWorksheet& sheet = ActiveWorksheet();
  std::map<std::int32_t, std::int32_t> widths;
  for (const TSheetRow& row : sheet.Rows())
    for (const TSheetCell& cell : row.Cells) {
      std::int32_t& width = widths[cell.Col];
      width = std::max(width, DisplayWidth(CellDisplayText(*FWorkbook, cell)));
    }
  for (const auto& [col, width] : widths) sheet.ColumnWidths[col] = std::min<double>(width + 1, kWorkbookMaxColumnWidth);
}

bool TExcelAdapter::CheckShowExcelFile(std::string_view) { return false; }

// Lists the names sorted and without duplicates, and as a side effect makes the last sheet active.
// That is the last in workbook order, not in the list, so a caller that wants another sheet must
// select it after this call.
void TExcelAdapter::GetSheets(TStringList& AList) {
  std::vector<std::string> names;
  for (const auto& sheet : FWorkbook->Sheets) names.push_back(sheet->Name);
  std::sort(names.begin(), names.end());
  // std::unique drops equal neighbours only, hence the sort before it.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  for (const std::string& name : names) AList.Add(name);
  FActiveSheet = static_cast<std::int32_t>(FWorkbook->Sheets.size()) - 1;
}

// Both loaders end here. Takes over the workbook, starts at its first sheet and gives a workbook
// without sheets one, so that ActiveWorksheet keeps working.
void TExcelAdapter::Loaded(std::unique_ptr<TWorkbook> AWorkbook) {
  FWorkbook = std::move(AWorkbook);
  FActiveSheet = 0;
  if (FWorkbook->Sheets.empty()) AddSheet();
}

// The workbook is read before Loaded runs, so an exception while reading leaves the current one in
// place.
void TExcelAdapter::LoadFromFile(const std::string& AFileName) { Loaded(LoadWorkbookFromFile(AFileName)); }

void TExcelAdapter::LoadFromBytes(std::string_view ABytes, std::string_view AFileName) {
  Loaded(LoadWorkbookFromBytes(ABytes, AFileName));
}

void TExcelAdapter::SaveToFile(const std::string& FileName) const {
  // The check stands before the write, so a name with another extension throws and no file is
  // touched.
  if (!SameTextAscii(ExtractFileExt(FileName), ".xlsx")) throw EVarnikError::CreateRes(kMsgFunctionNotAvailable);
  SaveWorkbookToFile(*FWorkbook, FileName);
}

namespace {

// The cells of one column from the first data row down, in row order.
struct TSheetColumn {
  // This and the pointers in Cells refer to cells owned by the sheet and hold only while its rows
  // are unchanged. Null when there is no header line or no cell in it.
  const TSheetCell* Header = nullptr;
  std::vector<const TSheetCell*> Cells;
};

// AFirst, the first filled cell, decides between text, time and date; the others only tell ct_Date
// from ct_DateTime. With a date format, 45000 followed by 45001.5 gives ct_DateTime, and without
// the fraction ct_Date. A first value of 0.5 gives ct_Time even under a date format, since it has
// no day part.
TColType ColumnType(const TWorkbook& AWorkbook, const TSheetColumn& AColumn, const TSheetCell& AFirst) {
  if (!HoldsNumber(&AFirst) || DateFormatKindOfCode(AWorkbook.NumberFormat(AFirst.Format)) == TDateFormatKind::None)
    return ct_Text;
  if (DateFormatKindOfCode(AWorkbook.NumberFormat(AFirst.Format)) == TDateFormatKind::Time ||
      (AFirst.Number > 0 && AFirst.Number < 1))
    return ct_Time;
  for (const TSheetCell* cell : AColumn.Cells)
    if (HasFraction(*cell)) return ct_DateTime;
  return ct_Date;
}

// ACell is null where the row has no cell in this column. A text field is then set to an empty
// string, while the other types leave the field as the new record has it.
void StoreCell(const TWorkbook& AWorkbook, const TSheetCell* ACell, TColType AType, std::int32_t AField, TGClass_Record& ARecord) {
  if (AType == ct_Text) {
    // Passes the number itself, not its display text, so digits that the cell's format hides are
    // not lost.
    if (ACell != nullptr && ACell->Kind == TCellKind::Number)
      ARecord.SetValueReal(AField, ACell->Number);
    else
      ARecord.SetValue(AField, ACell == nullptr ? std::string() : Trim(CellDisplayText(AWorkbook, *ACell)));
    return;
  }
  // A text in a date or time column has no value to convert and is left out.
  if (!HoldsNumber(ACell)) return;
  const double value = ACell->Number;
  // Keeps the time of day only: 45000.75 gives 0.75, which is 18:00.
  if (AType == ct_Time) ARecord.SetValueTime(AField, value - std::floor(value));
  if (AType == ct_Date) ARecord.SetValueDate(AField, std::floor(value));
  if (AType == ct_DateTime) ARecord.SetValueTimeStamp(AField, value);
}

}  // namespace

void TExcelAdapter::SheetToTable(std::string_view ASheet, bool AFirstLineHeader, TGClass_Table& ATable) {
  // The first sheet with this name becomes the active one. When none matches, the sheet that was
  // active before is read.
  for (std::size_t i = 0; i < FWorkbook->Sheets.size(); ++i)
    if (SameTextLocale(FWorkbook->Sheets[i]->Name, ASheet)) {
      FActiveSheet = static_cast<std::int32_t>(i);
      break;
    }
  const TWorksheet& sheet = ActiveWorksheet();
  TGClass_TableDescription* description = ATable.GetTableStructure()->GetDescription();
  description->SetTab_Desc(sheet.Name);
  description->DisplayName_LocalizeStrings()->SetupNew(sheet.Name);
  const std::int32_t firstRow = AFirstLineHeader ? 1 : 0;

  // Indexed by sheet column, so each cell finds its place directly; this relies on ColumnCount
  // being greater than any cell's Col.
  std::vector<TSheetColumn> columns(static_cast<std::size_t>(sheet.ColumnCount()));
  for (const TSheetRow& row : sheet.Rows())
    for (const TSheetCell& cell : row.Cells) {
      if (row.Row >= firstRow && !IsEmptyCell(&cell)) columns[static_cast<std::size_t>(cell.Col)].Cells.push_back(&cell);
      if (row.Row == 0 && AFirstLineHeader) columns[static_cast<std::size_t>(cell.Col)].Header = &cell;
    }

  TGClass_FieldDefs& fields = *ATable.GetFieldDefs();
  // The table may already have fields. The new ones follow them, so entry j of taken belongs to
  // field firstField + j: with two fields present, the third taken column is field 4.
  const std::int32_t firstField = fields.FieldCount();
  std::vector<TColumn> taken;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const TSheetColumn& column = columns[c];
    // With a header line, a column lacking a caption is skipped, and so is any column without
    // values. The latter also ensures that front() below has a cell to return.
    if ((AFirstLineHeader && IsEmptyCell(column.Header)) || column.Cells.empty()) continue;
    const TColumn item{static_cast<std::int32_t>(c), ColumnType(*FWorkbook, column, *column.Cells.front())};
    char name[16];
    // Numbered by position in the sheet, so skipped columns leave gaps: if only the first and
    // third are taken, the names are Col001 and Col003.
    std::snprintf(name, sizeof name, "Col%03d", item.FColIndex + 1);
    const std::string caption = AFirstLineHeader ? Trim(CellDisplayText(*FWorkbook, *column.Header)) : std::string(name);
    switch (item.FColType) {
      // Times go into a text field of five characters, not into a date or time stamp field.
      case ct_Time: fields.AddTextFieldDef(name, 5, caption); break;
      case ct_Date: fields.AddDateFieldDef(name, caption); break;
      case ct_DateTime: fields.AddTimeStampFieldDef(name, caption); break;
      case ct_Text: fields.AddTextFieldDef(name, 255, caption); break;
    }
    // Must be added in step with the field definitions, because the position in taken gives the
    // field index later.
    taken.push_back(item);
  }

  auto row = sheet.Rows().begin();
  // Runs over row numbers, not stored rows, so a blank row in between also yields a record and the
  // records keep the spacing of the sheet. The row iterator only moves forward, which needs Rows()
  // in ascending order.
  for (std::int32_t r = firstRow; r <= sheet.LastRow(); ++r) {
    while (row != sheet.Rows().end() && row->Row < r) ++row;
    const bool hasRow = row != sheet.Rows().end() && row->Row == r;
    TGClass_Record& record = *ATable.AppendRecord();
    // The taken columns ascend as the row's cells do: one walk along both.
    auto cell = hasRow ? row->Cells.begin() : std::vector<TSheetCell>::const_iterator();
    for (std::size_t j = 0; j < taken.size(); ++j) {
      while (hasRow && cell != row->Cells.end() && cell->Col < taken[j].FColIndex) ++cell;
      const bool found = hasRow && cell != row->Cells.end() && cell->Col == taken[j].FColIndex;
      // Called for missing cells too, so that text fields receive their empty string.
      StoreCell(*FWorkbook, found ? &*cell : nullptr, taken[j].FColType, firstField + static_cast<std::int32_t>(j), record);
    }
  }
}

}  // namespace varnik
