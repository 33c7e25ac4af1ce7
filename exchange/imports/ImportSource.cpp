// The headless import source reader. Sources come from outside: sizes, line lengths and column
// counts are checked before anything is allocated for them.
#include "exchange/imports/ImportSource.h"

#include <filesystem>
#include <vector>

#include "core/text/CodePage.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "core/util/SafeFile.h"
#include "core/util/VarnikError.h"
#include "exchange/imports/ImportLinks.h"
#include "model/spreadsheet/ExcelAdapter.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "core/model/ValueLists.h"

namespace varnik {

namespace {

// Given to every field this reader creates, both those named by the header and those added later
// for longer rows.
constexpr std::uint8_t kFieldLength = 255;

// One row's cells; false at the end of the text.
bool NextRow(std::string_view text, std::size_t& pos, char delimiter, std::string_view fileName,
             std::vector<std::string>& cells) {
  // Parses from pos and leaves pos at the start of the next row, so the caller reads a whole text
  // by calling again with the same pos. The cells are cleared first, so a false return also leaves
  // them empty.
  cells.clear();
  if (pos >= text.size()) return false;
  const std::size_t start = pos;
  std::string cell;
  bool quoted = false;
  while (pos < text.size()) {
    // Measured from the start of the row and tested before each character, quoted ones too. A
    // quote that is never closed therefore runs into this limit or the end of the text.
    if (pos - start > kImportSourceMaxLineBytes)
      throw EVarnikError::CreateResFmt(kMsgImportLineTooLong, {std::string(fileName)});
    const char ch = text[pos];
    if (quoted) {
      if (ch == '"') {
        // A doubled quote stands for one quote character. For """a" the first quote opens the
        // cell, the next two add a single quote, then a is added and the last quote closes, which
        // leaves "a with one leading quote.
        if (pos + 1 < text.size() && text[pos + 1] == '"') {
          cell += '"';
          pos += 2;
          continue;
        }
        quoted = false;
      } else {
        // Delimiters and line ends inside quotes are plain content, so one row may span several
        // lines of the file.
        cell += ch;
      }
      ++pos;
      continue;
    }
    // A quote opens a quoted part only while the cell is still empty; in ab"c it stays an ordinary
    // character.
    if (ch == '"' && cell.empty()) {
      quoted = true;
    } else if (ch == delimiter) {
      cells.push_back(std::move(cell));
      // A moved-from string has no guaranteed content, and the test for an opening quote relies on
      // the cell being empty here.
      cell.clear();
      // Another cell always follows a delimiter, so the row is refused at its 16384th delimiter;
      // 16383 delimiters, which make 16384 cells, still pass.
      if (static_cast<std::int32_t>(cells.size()) >= kImportSourceMaxColumns)
        throw EVarnikError::CreateResFmt(kMsgImportTooManyColumns, {std::string(fileName)});
    } else if (ch == '\n' || ch == '\r') {
      // CR LF is stepped over as one row end. Taking only the CR would make the LF look like an
      // extra empty row.
      pos += ch == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
      break;
    } else {
      cell += ch;
    }
    ++pos;
  }
  // The last cell has no delimiter behind it and is added here. So "a," gives two cells, the
  // second empty, and an empty line gives one empty cell.
  cells.push_back(std::move(cell));
  return true;
}

}  // namespace

void DelimitedTextToTable(std::string_view AText, char ADelimiter, bool AFirstLineHeader, std::string_view AFileName,
                          TGClass_Table& ATable) {
  if (AText.size() > kImportSourceMaxBytes) throw EVarnikError::CreateResFmt(kMsgImportFileTooLarge, {std::string(AFileName)});
  // Must live as long as the parsing below, because AText becomes a view into it when the text is
  // converted.
  std::string converted;
  if (AText.starts_with("\xEF\xBB\xBF")) {
    // Left in place, the mark would become part of the first header name or the first value.
    AText.remove_prefix(3);
  } else if (!IsValidUtf8(AText)) {
    converted = AnsiToWide(AText, 1252);
    AText = converted;
  }
  // Cell i of a row is stored in field i, which fits the header names only when ATable comes in
  // without fields.
  TGClass_FieldDefs& fields = *ATable.GetFieldDefs();
  const auto ensureFields = [&](std::size_t count) {
    // Grows the structure to the widest row met so far and never shrinks it. With two header
    // fields, a row of four cells adds "Col 3" and "Col 4".
    while (static_cast<std::size_t>(fields.FieldCount()) < count) {
      const std::string name = "Col " + std::to_string(fields.FieldCount() + 1);
      fields.AddTextFieldDef(name, kFieldLength, name);
    }
  };
  std::size_t pos = 0;
  std::vector<std::string> cells;
  // The flag is tested first, so without a header nothing is consumed and the first line becomes a
  // record.
  if (AFirstLineHeader && NextRow(AText, pos, ADelimiter, AFileName, cells)) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const std::string name = cells[i].empty() ? "Col " + std::to_string(i + 1) : cells[i];
      fields.AddTextFieldDef(name, kFieldLength, name);
    }
  }
  while (NextRow(AText, pos, ADelimiter, AFileName, cells)) {
    // A line holding just "" parses the same way and is skipped too, so a one-column source gets
    // no record for an empty cell.
    if (cells.size() == 1 && cells[0].empty()) continue;  // an empty line
    ensureFields(cells.size());
    TGClass_Record* record = ATable.AppendRecord();
    for (std::size_t i = 0; i < cells.size(); ++i)
      if (!cells[i].empty()) record->SetValue(static_cast<std::int32_t>(i), cells[i]);
  }
}

void ReadImportSource(std::string_view AImpType, const std::string& AFileName, std::string_view ATableOrDelimiter,
                      bool AFirstLineHeader, const TGClass_GMesImportDataSource* ADataSource, TGClass_Table& ATable) {
  // The type is matched by substring, which is why "XLS" also covers "XLSX". A text that contains
  // "ACC" or "DBF" is refused even if it names a supported type as well.
  const bool access = AImpType.find("ACC") != std::string_view::npos;
  const bool dbase = AImpType.find("DBF") != std::string_view::npos;
  const bool csv = AImpType.find("CSV") != std::string_view::npos;
  const bool xlsx = AImpType.find("XLS") != std::string_view::npos;
  if (access || dbase || (!csv && !xlsx))
    throw EVarnikError::CreateResFmt(kMsgImportTypeNotSupported, {std::string(AImpType)});
  // Reading goes into a separate table because the widening below needs the source and the result
  // side by side. It also leaves ATable untouched when reading raises an error.
  auto raw = TG_Varnik::CreateRoot<TGClass_Table>();
  if (csv) {
    std::error_code error;
    // Asks for the size before the file is loaded into memory. If the size can't be determined, no
    // error is raised here, and the parser checks the length of the loaded text again.
    const std::uintmax_t size = std::filesystem::file_size(AFileName, error);
    if (!error && size > kImportSourceMaxBytes) throw EVarnikError::CreateResFmt(kMsgImportFileTooLarge, {AFileName});
    // For CSV this argument is the delimiter, of which the first character counts, with a comma
    // when it is empty; for a workbook the same argument is passed on to select the sheet.
    DelimitedTextToTable(ReadWholeFile(AFileName), ATableOrDelimiter.empty() ? ',' : ATableOrDelimiter.front(),
                         AFirstLineHeader, AFileName, *raw);
  } else {
    TExcelAdapter adapter;
    adapter.LoadFromFile(AFileName);
    adapter.SheetToTable(ATableOrDelimiter, AFirstLineHeader, *raw);
  }
  if (ADataSource != nullptr && ADataSource->ImportFormat() == gmipfo_ldm) {
    const TGClass_GMesImportDataSourceLDM& ldm = *ADataSource->OptionsLDM();
    TStringList groups;
    for (std::int32_t i = 0; i < ldm.GroupFields()->Count(); ++i) groups.Add(ldm.GroupFields()->GetString(i));
    ATable.TransformLDMTable(*raw, groups, ldm.ParameterField(), ldm.ValueField());
    return;
  }
  ATable.AssignClass(raw.get());
}

}  // namespace varnik
