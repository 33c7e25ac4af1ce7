// The workbook model: sparse rows of cells, the number-format table and the date-format test.
#include "model/spreadsheet/Workbook.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/text/DateFormats.h"
#include "core/text/LocaleSettings.h"
#include "core/text/NumberText.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"

namespace varnik {

// Cells live in sparse rows sorted by row and column, number-format codes live in a table under
// small indexes, and a cell and its format together give the text shown. The setters go through
// Assign and CellAt, so the limit check and the sort order are kept in one place, and the binary
// searches depend on that order. A cell carries only a format index, so it has meaning only
// together with its own workbook. The code scan near the end decides whether a format shows a
// date, a time or neither.
std::string ColumnName(std::int32_t ACol) {
  std::string name;
  // Base 26 with digits 1 to 26 and no zero, hence the c - 1. Column 27 starts at c = 28: 27 % 26
  // = 1 gives B, then c = 27 / 26 = 1 gives A, so AB.
  for (std::int32_t c = ACol + 1; c > 0; c = (c - 1) / 26) name.insert(name.begin(), static_cast<char>('A' + (c - 1) % 26));
  return name;
}

std::string CellName(std::int32_t ARow, std::int32_t ACol) { return ColumnName(ACol) + std::to_string(ARow + 1); }

// ---- TWorksheet ----

TSheetCell& TWorksheet::CellAt(std::int32_t ARow, std::int32_t ACol) {
  // Checked before anything is inserted, so a refused position leaves the sheet as it was. A
  // negative position has no letter name and is reported as plain numbers, such as -1:3.
  if (ARow < 0 || ARow >= kWorkbookMaxRows || ACol < 0 || ACol >= kWorkbookMaxColumns)
    throw EVarnikError::CreateResFmt(kMsgCellBeyondLimits, EC_DataStructureError,
                                     {ARow < 0 || ACol < 0 ? std::to_string(ARow) + ":" + std::to_string(ACol) : CellName(ARow, ACol)});
  auto row = FRows.end();
  if (FRows.empty() || FRows.back().Row < ARow) {
    row = FRows.insert(FRows.end(), TSheetRow{ARow, {}});
  } else {
    row = std::lower_bound(FRows.begin(), FRows.end(), ARow, [](const TSheetRow& r, std::int32_t v) { return r.Row < v; });
    // Inserting at the lower bound keeps the rows ascending, which FindCell and LastRow rely on.
    if (row == FRows.end() || row->Row != ARow) row = FRows.insert(row, TSheetRow{ARow, {}});
  }
  std::vector<TSheetCell>& cells = row->Cells;
  // The returned reference holds only until another cell is added to this row, because the vector
  // may then move its cells.
  if (cells.empty() || cells.back().Col < ACol) return cells.emplace_back(TSheetCell{ACol, TCellKind::Empty, 0, 0, {}});
  auto cell = std::lower_bound(cells.begin(), cells.end(), ACol, [](const TSheetCell& c, std::int32_t v) { return c.Col < v; });
  if (cell == cells.end() || cell->Col != ACol) cell = cells.insert(cell, TSheetCell{ACol, TCellKind::Empty, 0, 0, {}});
  return *cell;
}

const TSheetCell* TWorksheet::FindCell(std::int32_t ARow, std::int32_t ACol) const {
  const auto row = std::lower_bound(FRows.begin(), FRows.end(), ARow, [](const TSheetRow& r, std::int32_t v) { return r.Row < v; });
  // Unlike CellAt this adds nothing and checks no limits: a position outside the sheet is simply
  // not found.
  if (row == FRows.end() || row->Row != ARow) return nullptr;
  const auto cell = std::lower_bound(row->Cells.begin(), row->Cells.end(), ACol,
                                     [](const TSheetCell& c, std::int32_t v) { return c.Col < v; });
  return cell == row->Cells.end() || cell->Col != ACol ? nullptr : &*cell;
}

TSheetCell& TWorksheet::Assign(std::int32_t ARow, std::int32_t ACol, TCellKind AKind, double ANumber, std::int32_t AFormat) {
  TSheetCell& cell = CellAt(ARow, ACol);
  cell.Kind = AKind;
  cell.Number = ANumber;
  cell.Format = AFormat;
  // Without this a cell that held text and now gets a number would keep the old text. SetText
  // fills it again afterwards.
  cell.Text.clear();
  return cell;
}

void TWorksheet::SetText(std::int32_t ARow, std::int32_t ACol, std::string_view AText, std::int32_t AFormat) {
  Assign(ARow, ACol, TCellKind::Text, 0, AFormat).Text.assign(AText);
}

void TWorksheet::SetInteger(std::int32_t ARow, std::int32_t ACol, double AValue) {
  // The format is fixed at 0, so a whole value that has a format of its own has to go through
  // SetNumber. Nothing here rounds: the caller passes a whole value.
  Assign(ARow, ACol, TCellKind::Integer, AValue, 0);
}

void TWorksheet::SetNumber(std::int32_t ARow, std::int32_t ACol, double AValue, std::int32_t AFormat) {
  Assign(ARow, ACol, TCellKind::Number, AValue, AFormat);
}

void TWorksheet::SetDateTime(std::int32_t ARow, std::int32_t ACol, double AValue, std::int32_t AFormat) {
  Assign(ARow, ACol, TCellKind::DateTime, AValue, AFormat);
}

std::int32_t TWorksheet::ColumnCount() const {
  std::int32_t count = 0;
  // The last cell of a row has its highest column, but rows differ in length, so each one is
  // looked at. Cells of kind Empty count too.
  for (const TSheetRow& row : FRows)
    if (!row.Cells.empty()) count = std::max(count, row.Cells.back().Col + 1);
  return count;
}

// ---- TWorkbook ----

TWorkbook::TWorkbook() : FNumberFormats{std::string()} { FFormatIndexes.emplace("", 0); }

TWorksheet& TWorkbook::AddSheet(std::string AName) {
  // The sheets are held by pointer, so the returned reference stays good when more sheets are
  // added.
  return *Sheets.emplace_back(std::make_unique<TWorksheet>(std::move(AName)));
}

std::int32_t TWorkbook::NumberFormatIndex(std::string_view ACode) {
  // The constructor put the empty code at index 0; sending General there too lets callers test for
  // it with Format == 0.
  if (ACode == "General") return 0;
  if (const auto found = FFormatIndexes.find(ACode); found != FFormatIndexes.end()) return found->second;
  // The new index is the table's size before the append, so the list and the map have to grow
  // together.
  const auto index = static_cast<std::int32_t>(FNumberFormats.size());
  FNumberFormats.emplace_back(ACode);
  FFormatIndexes.emplace(std::string(ACode), index);
  return index;
}

const std::string& TWorkbook::NumberFormat(std::int32_t AIndex) const {
  // An index outside the table falls back to entry 0, the empty code, instead of raising.
  return AIndex >= 0 && AIndex < NumberFormatCount() ? FNumberFormats[static_cast<std::size_t>(AIndex)] : FNumberFormats[0];
}

// ---- Number formats ----

std::string_view BuiltInNumberFormat(std::int32_t AID) {
  switch (AID) {
    case 1: return "0";
    case 2: return "0.00";
    case 3: return "#,##0";
    case 4: return "#,##0.00";
    case 9: return "0%";
    case 10: return "0.00%";
    case 11: return "0.00E+00";
    case 12: return "# ?/?";
    case 13: return "# ?\?/??";
    case 14: return "mm-dd-yy";
    case 15: return "d-mmm-yy";
    case 16: return "d-mmm";
    case 17: return "mmm-yy";
    case 18: return "h:mm AM/PM";
    case 19: return "h:mm:ss AM/PM";
    case 20: return "h:mm";
    case 21: return "h:mm:ss";
    case 22: return "m/d/yy h:mm";
    case 37: return "#,##0 ;(#,##0)";
    case 38: return "#,##0 ;[Red](#,##0)";
    case 39: return "#,##0.00;(#,##0.00)";
    case 40: return "#,##0.00;[Red](#,##0.00)";
    case 45: return "mm:ss";
    case 46: return "[h]:mm:ss";
    case 47: return "mmss.0";
    case 48: return "##0.0E+0";
    case 49: return "@";
    default: return {};
  }
}

namespace {

// Calls AToken for each character of the code outside quotes, brackets, escapes and the
// fill and padding pairs, with "AM/PM" and "A/P" left out.
template <class F>
void ForEachFormatToken(std::string_view ACode, F AToken) {
  for (std::size_t i = 0; i < ACode.size(); ++i) {
    const char c = ACode[i];
    if (c == '"') {
      const std::size_t end = ACode.find('"', i + 1);
      // An unclosed quote ends the scan, but tokens already passed on still count.
      if (end == std::string_view::npos) return;
      i = end;
    } else if (c == '[') {
      const std::size_t end = ACode.find(']', i + 1);
      if (end == std::string_view::npos) return;
      i = end;
    } else if (c == '\\' || c == '_' || c == '*') {
      // Skips the character that follows, so a literal d after a backslash is not taken for a day.
      ++i;
    } else if ((c == 'A' || c == 'a') && (ACode.substr(i, 5) == "AM/PM" || ACode.substr(i, 5) == "am/pm")) {
      // Four here and one from the loop pass all five characters; otherwise the M would count as a
      // month.
      i += 4;
    } else if ((c == 'A' || c == 'a') && (ACode.substr(i, 3) == "A/P" || ACode.substr(i, 3) == "a/p")) {
      i += 2;
    } else {
      AToken(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
  }
}

}  // namespace

TDateFormatKind DateFormatKindOfCode(std::string_view ACode) {
  bool yearOrDay = false;
  bool hourOrSecond = false;
  bool month = false;  // or minutes: "m" alone decides nothing about a time
  ForEachFormatToken(ACode, [&](char c) {
    yearOrDay = yearOrDay || c == 'y' || c == 'd';
    hourOrSecond = hourOrSecond || c == 'h' || c == 's';
    month = month || c == 'm';
  });
  // Tested first, so a code with both parts falls through to Date: h:mm is a Time, m/d/yy h:mm a
  // Date, and mm alone a Date.
  if (hourOrSecond && !yearOrDay) return TDateFormatKind::Time;
  return yearOrDay || hourOrSecond || month ? TDateFormatKind::Date : TDateFormatKind::None;
}

namespace {

// An XLSX code in the pattern language of core/text: the first section, escapes and quoted
// texts as quoted texts, brackets left out. Minutes after an hour read the same in both.
std::string DisplayPattern(std::string_view ACode) {
  std::string pattern;
  bool quoted = false;
  for (std::size_t i = 0; i < ACode.size(); ++i) {
    const char c = ACode[i];
    if (c == '"') {
      // The quotes are copied along with their text, and a semicolon or bracket between them does
      // not act as syntax.
      quoted = !quoted;
      pattern += '"';
    } else if (quoted) {
      pattern += c;
    } else if (c == ';') {
      break;
    } else if (c == '[') {
      const std::size_t end = ACode.find(']', i + 1);
      if (end == std::string_view::npos) break;
      i = end;
    } else if (c == '\\' && i + 1 < ACode.size()) {
      pattern += '"';
      pattern += ACode[++i];
      pattern += '"';
    } else if (c == '/' || c == ':') {
      // Quoted so that they stand as literal characters in the pattern: h:mm becomes h":"mm.
      pattern += '"';
      pattern += c;
      pattern += '"';
    } else {
      pattern += c;
    }
  }
  return pattern;
}

}  // namespace

std::string CellDisplayText(const TWorkbook& AWorkbook, const TSheetCell& ACell) {
  switch (ACell.Kind) {
    case TCellKind::Empty: return {};
    case TCellKind::Text: return ACell.Text;
    case TCellKind::Integer: return FloatToStrFixedPoint(ACell.Number, 0);
    case TCellKind::Number: return FloatToStrLocal(ACell.Number);
    case TCellKind::DateTime:
      // Only this kind consults the workbook, which must be the one whose table the cell's Format
      // indexes.
      return FormatDateTimePattern(DisplayPattern(AWorkbook.NumberFormat(ACell.Format)), ACell.Number,
                                   CurrentLocaleSettings());
  }
  return {};
}

}  // namespace varnik
