// The spreadsheet adapter on an export's path: a table of 50,000 rows of 10 mixed fields (texts,
// integers, reals, dates, time stamps) written by ConnectTable + SaveToFile, against libxlsxwriter
// writing the same cells directly in the same mode (target at most 1.5); and that file read back
// by LoadFromFile + SheetToTable, 50,000 rows against 5,000 (target at most 11: linear).
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "core/text/DateText.h"
#include "model/spreadsheet/ExcelAdapter.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableData.h"

namespace varnik {
namespace {

// Times the adapter writing a table, libxlsxwriter writing the same cells, and the adapter reading
// a file back, then compares median times. The source table is built once per row count, before
// the timed loops, and shared by the benchmarks that ask for that count. Field kinds follow the
// rule f % 5, which the value texts, the field definitions and the direct writer each apply for
// themselves, so a change to it must be made in all three. The workbooks go to a folder that main
// removes after the run.
constexpr std::int32_t kFields = 10;

void RegisterOnce() {
  RegisterBenchClassesOnce<TBenchClasses::WithMessages, &ProvideTableClasses, &ProvideRecordClasses,
                           &ProvideTableDataClasses, &ProvideTableObjectClasses>();
}

// The folder is created on the first call and its path kept; the process id in the name keeps two
// simultaneous runs apart.
std::string Folder() {
  static const std::string folder = [] {
    const std::string path = std::filesystem::temp_directory_path() / ("SpreadsheetBench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

// Field f of row i: text, integer, real, date, time stamp in turn.
std::string ValueText(std::int32_t i, std::int32_t f) {
  // Row 205 gives "Schluff 3" in field 0 (205 % 101), "1435" in field 1, "205.26" in field 2 (2 *
  // 13), day 40205 in field 3, and that day plus 205 minutes in field 4.
  switch (f % 5) {
    case 0: return "Schluff " + std::to_string(i % 101);
    case 1: return std::to_string(i * 7 % 100000);
    case 2: return std::to_string(i % 997) + "." + std::to_string(f * 13 % 100);
    case 3: return DateToDottedText(40000 + i % 5000);
    // Dividing by 1440.0 keeps the part of the day; an integer division would give 0 for every
    // row.
    default: return DateTimeToDottedTextMs(40000 + i % 5000 + (i % 1440) / 1440.0);
  }
}

std::unique_ptr<TGClass_Table> MakeTable(std::int32_t ARows) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  TGClass_FieldDefs& fields = *table->GetFieldDefs();
  for (std::int32_t f = 0; f < kFields; ++f) {
    const std::string name = "F" + std::to_string(f);
    switch (f % 5) {
      case 0: fields.AddTextFieldDef(name, 40, name); break;
      case 1: fields.AddIntFieldDef(name, name); break;
      case 2: fields.AddDoubleFieldDef(name, name); break;
      case 3: fields.AddDateFieldDef(name, name); break;
      default: fields.AddTimeStampFieldDef(name, name); break;
    }
  }
  for (std::int32_t i = 0; i < ARows; ++i) {
    TGClass_Record& record = *table->AppendRecord();
    for (std::int32_t f = 0; f < kFields; ++f) record.SetValue(f, ValueText(i, f));
  }
  return table;
}

const TGClass_Table& Table(std::int32_t ARows) {
  static std::map<std::int32_t, std::unique_ptr<TGClass_Table>> tables;
  // A new key gets a null pointer, which is filled just below; later insertions leave the returned
  // table where it is.
  auto& table = tables[ARows];
  if (!table) table = MakeTable(ARows);
  return *table;
}

void BM_AdapterWrite(benchmark::State& state, std::int64_t ARows) {
  RegisterOnce();
  const auto rows = static_cast<std::int32_t>(ARows);
  const TGClass_Table& table = Table(rows);
  const std::string file = Folder() + "/adapter.xlsx";
  for (auto _ : state) {
    // A fresh adapter per pass means its setup and destruction count towards the time, as creating
    // and closing the workbook does in the direct loop.
    TExcelAdapter adapter;
    adapter.ConnectTable(table, TTableTextHeader::ShortName, {});
    adapter.SaveToFile(file);
  }
  state.SetItemsProcessed(state.iterations() * rows);
}

// The same cells straight from the value texts, converted as cheaply as the library allows.
void BM_DirectWrite(benchmark::State& state, std::int64_t ARows) {
  RegisterOnce();
  const auto rows = static_cast<std::int32_t>(ARows);
  const TGClass_Table& table = Table(rows);
  const std::string file = Folder() + "/direct.xlsx";
  for (auto _ : state) {
    lxw_workbook_options options{};
    // In this mode libxlsxwriter keeps only the current row in memory, so the cells have to be
    // written row by row, which the loops below do.
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(file.c_str(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "dd.mm.yyyy");
    lxw_format* stamp = workbook_add_format(book);
    format_set_num_format(stamp, "dd.mm.yyyy hh\":\"mm\":\"ss");
    for (std::int32_t f = 0; f < kFields; ++f) worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(f), ("F" + std::to_string(f)).c_str(), nullptr);
    for (std::int32_t i = 0; i < rows; ++i) {
      const TGClass_Record& record = *table.GetRecord(i);
      // Row 0 holds the field names, so record 0 goes to row 1 and record 49,999 to row 50,000.
      const auto row = static_cast<lxw_row_t>(i + 1);
      for (std::int32_t f = 0; f < kFields; ++f) {
        const auto col = static_cast<lxw_col_t>(f);
        if (f % 5 == 0) {
          // The copy supplies the terminating zero that the C function needs, and it lives until
          // the call returns.
          worksheet_write_string(sheet, row, col, std::string(record.GetValueView(f)).c_str(), nullptr);
        } else if (f % 5 == 1 || f % 5 == 2) {
          worksheet_write_number(sheet, row, col, record.GetValueReal(f), nullptr);
        } else {
          TDateTimeParts parts;
          TryDecodeDateTime(f % 5 == 3 ? record.GetValueDate(f) : record.GetValueTimeStamp(f), parts);
          lxw_datetime value{parts.Year, parts.Month, parts.Day, parts.Hour, parts.Minute, static_cast<double>(parts.Second)};
          worksheet_write_datetime(sheet, row, col, &value, f % 5 == 3 ? date : stamp);
        }
      }
    }
    // Closing writes the file and frees the workbook with its formats, so it belongs inside the
    // timed pass.
    workbook_close(book);
  }
  state.SetItemsProcessed(state.iterations() * rows);
}

void BM_Read(benchmark::State& state, std::int64_t ARows) {
  RegisterOnce();
  const auto rows = static_cast<std::int32_t>(ARows);
  const std::string file = Folder() + "/read" + std::to_string(rows) + ".xlsx";
  {
    // The input file is written ahead of the timed loop, under a name with its row count so that
    // the sizes don't overwrite each other.
    TExcelAdapter adapter;
    adapter.ConnectTable(Table(rows), TTableTextHeader::ShortName, {});
    adapter.SaveToFile(file);
  }
  for (auto _ : state) {
    TExcelAdapter adapter;
    adapter.LoadFromFile(file);
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    adapter.SheetToTable("Sheet1", true, *table);
    benchmark::DoNotOptimize(table->RecordCount());
  }
  state.SetItemsProcessed(state.iterations() * rows);
}

}  // namespace

}  // namespace varnik

int main(int argc, char** argv) {
  static constexpr std::int64_t kWriteRows[] = {50000};
  static constexpr std::int64_t kReadRows[] = {5000, 50000};
  varnik::RegisterForCounts("BM_AdapterWrite", &varnik::BM_AdapterWrite, kWriteRows);
  varnik::RegisterForCounts("BM_DirectWrite", &varnik::BM_DirectWrite, kWriteRows);
  varnik::RegisterForCounts("BM_Read", &varnik::BM_Read, kReadRows);
  // Ten times the rows should take ten times as long: 0.2 s against 2.1 s gives 10.5, within the
  // limit of 11.
  const int result = varnik::RunBenchmarks(argc, argv, [](const varnik::TBenchTimesReporter& reporter) {
    varnik::PrintBenchRatio("ConnectTable + SaveToFile, 50,000 x 10 / libxlsxwriter directly",
                            reporter.MedianRealTime("BM_AdapterWrite/50000"), reporter.MedianRealTime("BM_DirectWrite/50000"), 1.5);
    varnik::PrintBenchRatio("LoadFromFile + SheetToTable, 50,000 rows / 5,000 rows",
                            reporter.MedianRealTime("BM_Read/50000"), reporter.MedianRealTime("BM_Read/5000"), 11);
  });
  std::filesystem::remove_all(varnik::Folder());
  return result;
}
