// Our own model of a spreadsheet workbook: sheets of sparse rows of typed cells (text, integer,
// number, date-time with a number format) and column widths. Only values and number formats are
// kept: a loaded workbook loses every other formatting. No third-party header here.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

// The format's limits: XFD1048576 is the last cell, 32,767 characters the longest text.
inline constexpr std::int32_t kWorkbookMaxRows = 1048576;
inline constexpr std::int32_t kWorkbookMaxColumns = 16384;
inline constexpr std::int32_t kWorkbookMaxTextLength = 32767;
inline constexpr double kWorkbookMaxColumnWidth = 255;

enum class TCellKind : std::uint8_t { Empty, Text, Integer, Number, DateTime };

// A date-time cell's Number counts days since 30.12.1899 as every date of the system does; an
// integer cell's Number is whole. Format indexes the workbook's number formats (0: General).
struct TSheetCell {
  std::int32_t Col = 0;
  TCellKind Kind = TCellKind::Empty;
  std::int32_t Format = 0;
  double Number = 0;
  std::string Text;
};

struct TSheetRow {
  std::int32_t Row = 0;
  std::vector<TSheetCell> Cells;  // ascending by column
};

// "A1" for row 0, column 0.
std::string CellName(std::int32_t ARow, std::int32_t ACol);
std::string ColumnName(std::int32_t ACol);

class TWorksheet {
 public:
  explicit TWorksheet(std::string AName) : Name(std::move(AName)) {}

  std::string Name;
  // Widths in characters of the columns that have one.
  std::map<std::int32_t, double> ColumnWidths;

  const std::vector<TSheetRow>& Rows() const { return FRows; }
  // The cell, made empty when missing; EVarnikError 22906 beyond the format's limits. Appending
  // in row and column order (as writers and readers do) costs no search.
  TSheetCell& CellAt(std::int32_t ARow, std::int32_t ACol);
  const TSheetCell* FindCell(std::int32_t ARow, std::int32_t ACol) const;
  void SetText(std::int32_t ARow, std::int32_t ACol, std::string_view AText, std::int32_t AFormat = 0);
  void SetInteger(std::int32_t ARow, std::int32_t ACol, double AValue);
  void SetNumber(std::int32_t ARow, std::int32_t ACol, double AValue, std::int32_t AFormat = 0);
  void SetDateTime(std::int32_t ARow, std::int32_t ACol, double AValue, std::int32_t AFormat);
  // -1 for an empty sheet.
  std::int32_t LastRow() const { return FRows.empty() ? -1 : FRows.back().Row; }
  std::int32_t ColumnCount() const;

 private:
  TSheetCell& Assign(std::int32_t ARow, std::int32_t ACol, TCellKind AKind, double ANumber, std::int32_t AFormat);
  std::vector<TSheetRow> FRows;  // ascending by row
};

class TWorkbook {
 public:
  TWorkbook();
  std::vector<std::unique_ptr<TWorksheet>> Sheets;

  TWorksheet& AddSheet(std::string AName);
  // The index of a format code, added when new; "" and "General" are 0.
  std::int32_t NumberFormatIndex(std::string_view ACode);
  const std::string& NumberFormat(std::int32_t AIndex) const;
  std::int32_t NumberFormatCount() const { return static_cast<std::int32_t>(FNumberFormats.size()); }

 private:
  std::vector<std::string> FNumberFormats;
  std::map<std::string, std::int32_t, std::less<>> FFormatIndexes;
};

// What a number format shows of a date-time: built-in IDs 14-22 and 45-47, or a code with date
// or time tokens outside quotes and brackets; a time format has hour or second tokens but no
// year or day.
enum class TDateFormatKind : std::uint8_t { None, Date, Time };
TDateFormatKind DateFormatKindOfCode(std::string_view ACode);
// The code of a built-in number format ID, empty for an unknown one (and for 0, General).
std::string_view BuiltInNumberFormat(std::int32_t AID);

// The text a cell shows: texts as they are, integers without decimals, numbers in the locale's
// form, date-times in their format.
std::string CellDisplayText(const TWorkbook& AWorkbook, const TSheetCell& ACell);

// Writes the workbook through a temporary file renamed into place (XlsxWriter.cpp). Texts over
// 32,767 characters are cut with warning 22901 in the log; EVarnikError 22907 when it cannot be
// written.
void SaveWorkbookToFile(const TWorkbook& AWorkbook, const std::string& AFileName);
// Reads a workbook (XlsxReader.cpp); EVarnikError 22905 naming the file when it is none, or
// breaks the reader's bounds.
std::unique_ptr<TWorkbook> LoadWorkbookFromFile(const std::string& AFileName);
std::unique_ptr<TWorkbook> LoadWorkbookFromBytes(std::string_view ABytes, std::string_view AFileName);

}  // namespace varnik
