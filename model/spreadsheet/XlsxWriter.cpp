// Writes the workbook model as an XLSX file through libxlsxwriter, in its constant-memory mode
// (rows go to a temporary file as they are written: the model is already in row order), into a
// temporary file beside the target that is renamed into place.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "core/text/DateText.h"
#include "core/text/Utf8.h"
#include "core/util/LogSink.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "model/spreadsheet/Workbook.h"

namespace varnik {

namespace {

// Builds the file under a temporary name, so the target is replaced only by a complete workbook.
// SaveWorkbookToFile hands the temporary file and the library's workbook to TPendingWorkbook,
// whose destructor cleans up when an exception leaves the function. TSheetWriter fills the sheets
// one after another and shares its number formats among them. The final order matters: closing
// writes the file, renaming publishes it, and Renamed() then ends the cleanup duty.
[[noreturn]] void RaiseNotWritten(const std::string& AFileName, std::string_view AReason) {
  throw EVarnikError::CreateResFmt(kMsgWorkbookNotWritten, EC_IOError, {AFileName, AReason});
}

// Frees an unclosed workbook (a failure half-way) and removes the temporary file.
class TPendingWorkbook {
 public:
  TPendingWorkbook(lxw_workbook* ABook, std::string ATempName) : FBook(ABook), FTempName(std::move(ATempName)) {}
  ~TPendingWorkbook() {
    if (FBook != nullptr) lxw_workbook_free(FBook);
    if (!FTempName.empty()) ::unlink(FTempName.c_str());
  }
  TPendingWorkbook(const TPendingWorkbook&) = delete;
  TPendingWorkbook& operator=(const TPendingWorkbook&) = delete;
  lxw_workbook* Book() const { return FBook; }
  // workbook_close frees the workbook even when it reports an error, so FBook is emptied first and
  // the destructor cannot free it twice.
  lxw_error Close() { return workbook_close(std::exchange(FBook, nullptr)); }
  void Renamed() { FTempName.clear(); }

 private:
  lxw_workbook* FBook;
  std::string FTempName;
};

// A temporary file beside the target, with the target's permissions or 0644.
std::string MakeTempFile(const std::string& AFileName) {
  // mkstemp replaces the six X in place; staying in the target's directory keeps the later rename
  // within one file system.
  std::string temp = AFileName + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) RaiseNotWritten(AFileName, std::strerror(errno));
  // mkstemp gives access to the owner alone, so the mode is set explicitly. The mask drops the
  // file type bits: a target with 0100640 gives 0640.
  struct stat old {};
  ::fchmod(fd, ::stat(AFileName.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
  ::close(fd);
  return temp;
}

class TSheetWriter {
 public:
  TSheetWriter(const TWorkbook& AWorkbook, lxw_workbook* ABook) : FWorkbook(AWorkbook), FBook(ABook) {
    // Sized once, while Format() checks the current count: the workbook must not gain number
    // formats during the writer's life.
    FFormats.resize(static_cast<std::size_t>(AWorkbook.NumberFormatCount()), nullptr);
  }

  void Write(const TWorksheet& ASheet, lxw_worksheet* AOut) {
    for (const auto& [col, width] : ASheet.ColumnWidths)
      worksheet_set_column(AOut, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col), width, nullptr);
    // Rows must ascend: in constant-memory mode the library flushes a row once a later one starts
    // and cannot add to it afterwards.
    for (const TSheetRow& row : ASheet.Rows())
      for (const TSheetCell& cell : row.Cells) WriteCell(AOut, row.Row, cell);
  }

 private:
  // Creates a library format on first use and reuses it for later cells. Index 0 and indexes out
  // of range give null, which writes the cell without a format.
  lxw_format* Format(std::int32_t AIndex) {
    if (AIndex <= 0 || AIndex >= FWorkbook.NumberFormatCount()) return nullptr;
    lxw_format*& format = FFormats[static_cast<std::size_t>(AIndex)];
    if (format == nullptr) {
      format = workbook_add_format(FBook);
      format_set_num_format(format, FWorkbook.NumberFormat(AIndex).c_str());
    }
    return format;
  }

  void WriteText(lxw_worksheet* AOut, std::int32_t ARow, std::int32_t ACol, const std::string& AText, lxw_format* AFormat) {
    // A character takes at least one byte, so a text within the limit in bytes needs no character
    // count. Exactly the limit in two-byte characters passes the first test, fails the second and
    // is written whole.
    if (AText.size() > static_cast<std::size_t>(kWorkbookMaxTextLength) && CharLength(AText) > kWorkbookMaxTextLength) {
      LogWarning(GetResourceTextFmt(kMsgSpreadsheetTextCut, {CellName(ARow, ACol)}));
      worksheet_write_string(AOut, static_cast<lxw_row_t>(ARow), static_cast<lxw_col_t>(ACol),
                             CharSubstr(AText, 0, kWorkbookMaxTextLength).c_str(), AFormat);
      return;
    }
    worksheet_write_string(AOut, static_cast<lxw_row_t>(ARow), static_cast<lxw_col_t>(ACol), AText.c_str(), AFormat);
  }

  void WriteCell(lxw_worksheet* AOut, std::int32_t ARow, const TSheetCell& ACell) {
    const auto row = static_cast<lxw_row_t>(ARow);
    const auto col = static_cast<lxw_col_t>(ACell.Col);
    switch (ACell.Kind) {
      case TCellKind::Empty: return;
      case TCellKind::Text: return WriteText(AOut, ARow, ACell.Col, ACell.Text, Format(ACell.Format));
      case TCellKind::Integer:
      case TCellKind::Number:
        // A numeric cell cannot hold NaN or infinity; such a value writes nothing.
        if (std::isfinite(ACell.Number)) worksheet_write_number(AOut, row, col, ACell.Number, Format(ACell.Format));
        return;
      case TCellKind::DateTime: {
        // Calendar fields, not our day count: the format's 1900 leap day then shifts nothing.
        TDateTimeParts parts;
        if (!TryDecodeDateTime(ACell.Number, parts) || parts.Year < 1900) return;
        // Milliseconds become a fraction of the seconds: 12 s and 250 ms give 12.25.
        lxw_datetime value{parts.Year, parts.Month, parts.Day, parts.Hour, parts.Minute,
                           parts.Second + parts.Millisecond / 1000.0};
        worksheet_write_datetime(AOut, row, col, &value, Format(ACell.Format));
        return;
      }
    }
  }

  const TWorkbook& FWorkbook;
  lxw_workbook* FBook;
  std::vector<lxw_format*> FFormats;  // owned by the workbook
};

}  // namespace

void SaveWorkbookToFile(const TWorkbook& AWorkbook, const std::string& AFileName) {
  const std::string tempName = MakeTempFile(AFileName);
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  options.use_zip64 = LXW_TRUE;
  // Takes over the temporary file before the null check, so it is removed even when no workbook
  // was created.
  TPendingWorkbook pending(workbook_new_opt(tempName.c_str(), &options), tempName);
  if (pending.Book() == nullptr) RaiseNotWritten(AFileName, "workbook_new");
  TSheetWriter writer(AWorkbook, pending.Book());
  for (const auto& sheet : AWorkbook.Sheets) {
    lxw_worksheet* out = workbook_add_worksheet(pending.Book(), sheet->Name.c_str());
    // The library refuses a sheet name that is too long or already used, for example; the name
    // then serves as the reason.
    if (out == nullptr) RaiseNotWritten(AFileName, sheet->Name);
    writer.Write(*sheet, out);
  }
  if (const lxw_error error = pending.Close(); error != LXW_NO_ERROR) RaiseNotWritten(AFileName, lxw_strerror(error));
  if (std::rename(tempName.c_str(), AFileName.c_str()) != 0) RaiseNotWritten(AFileName, std::strerror(errno));
  pending.Renamed();
}

}  // namespace varnik
