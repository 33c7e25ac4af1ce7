// Fuzz target for the workbook reader: the input is an XLSX file's bytes. It loads or raises
// EVarnikError (22905); what loads holds only cells inside XFD1048576 in row and column order,
// and every sheet reads into a table with one record per row from the first data row down.
// Built with VARNIK_FUZZ_SEED_WRITER it is instead the program that writes the seed corpus.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/app/CoreStart.h"
#include "core/model/ClassIdTable.h"
#include "core/text/StringList.h"
#include "core/util/FileFunctions.h"
#include "core/util/SafeFile.h"
#include "core/util/VarnikError.h"
#include "core/util/ZipArchive.h"
#include "fuzz/FuzzSupport.h"
#include "model/spreadsheet/ExcelAdapter.h"
#include "model/spreadsheet/Workbook.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableData.h"

namespace varnik {
namespace {

void ProvideClassesOnce() {
  static const bool provided = [] {
    ProvideCoreClasses();
    ProvideTableClasses();
    ProvideRecordClasses();
    ProvideTableDataClasses();
    ProvideTableObjectClasses();
    RegisterVarnikClasses();
    return true;
  }();
  (void)provided;
}

void CheckSheet(const TWorksheet& ASheet) {
  std::int32_t lastRow = -1;
  for (const TSheetRow& row : ASheet.Rows()) {
    if (row.Row <= lastRow || row.Row >= kWorkbookMaxRows) FuzzFail("rows out of order or beyond the limit");
    lastRow = row.Row;
    std::int32_t lastCol = -1;
    for (const TSheetCell& cell : row.Cells) {
      if (cell.Col <= lastCol || cell.Col >= kWorkbookMaxColumns) FuzzFail("cells out of order or beyond the limit");
      lastCol = cell.Col;
    }
  }
}

void CheckInput(const std::uint8_t* data, std::size_t size) {
  ProvideClassesOnce();
  TExcelAdapter adapter;
  try {
    adapter.LoadFromBytes(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.xlsx");
  } catch (const EVarnikError&) {
    return;
  }
  const std::size_t sheets = adapter.Workbook().Sheets.size();
  for (std::size_t i = 0; i < sheets; ++i) {
    const TWorksheet& sheet = *adapter.Workbook().Sheets[i];
    CheckSheet(sheet);
    // Sheets far down would make a million records: their reading is the tests' matter.
    if (sheet.LastRow() > 5000) continue;
    adapter.SetActiveWorksheet(static_cast<std::int32_t>(i));
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    adapter.SheetToTable(std::string(), true, *table);
    const std::int32_t expected = sheet.LastRow() >= 1 ? sheet.LastRow() : 0;
    if (table->RecordCount() != expected) FuzzFail("not one record per row below the header");
    if (table->GetFieldDefs()->FieldCount() > sheet.ColumnCount()) FuzzFail("more fields than columns");
  }
  TStringList names;
  adapter.GetSheets(names);
  if (names.Count() > static_cast<int>(sheets)) FuzzFail("more sheet names than sheets");
}

}  // namespace

int WriteSeeds(const std::string& folder) {
  ProvideClassesOnce();
  const std::string scratch = FuzzScratchFolder("XlsxReaderFuzz");
  std::vector<std::string> seeds;
  // Written by the adapter: a table of every field type, and texts and numbers with best fit.
  {
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    TGClass_FieldDefs& fields = *table->GetFieldDefs();
    fields.AddTextFieldDef("NAME", 40, "Name");
    fields.AddIntFieldDef("COUNT", "Count");
    fields.AddDoubleFieldDef("DEPTH", "Depth");
    fields.AddDateFieldDef("DAY", "Day");
    fields.AddTimeStampFieldDef("STAMP", "Stamp");
    for (const auto& values : std::vector<std::vector<std::string>>{
             {"Kies", "1", "0.5", "01.02.2003", "01.02.2003 04:05:06:000"}, {"", "-2", "1e300", "01.01.1850", ""}}) {
      TGClass_Record& record = *table->AppendRecord();
      for (std::size_t i = 0; i < values.size(); ++i) record.SetValue(static_cast<std::int32_t>(i), values[i]);
    }
    TExcelAdapter adapter;
    adapter.ConnectTable(*table, TTableTextHeader::LongName, {});
    // Named here: the seed writer has no message texts for the sheets' own names.
    adapter.SetActiveWorkSheetCaption("Werte");
    adapter.SetActiveWorksheet(1);
    adapter.SetActiveWorkSheetCaption("Notes");
    adapter.ActiveWorksheet().SetText(0, 3, "Übersicht");
    adapter.ActiveWorksheet().SetNumber(4, 0, 2.25);
    adapter.ApplyBestFit();
    adapter.SaveToFile(scratch + "table.xlsx");
    seeds.push_back(ReadWholeFile(scratch + "table.xlsx"));
  }
  // Made by hand: shared strings with rich runs, inline strings, styles with date codes, the
  // 1904 system and a cached formula.
  const std::string parts = scratch + "parts/";
  const std::vector<std::pair<std::string, std::string>> files = {
      {"xl/workbook.xml",
       R"(<workbook xmlns:r="r"><workbookPr date1904="1"/><sheets><sheet name="A" r:id="rId1"/><sheet name="B" r:id="rId9"/></sheets></workbook>)"},
      {"xl/_rels/workbook.xml.rels",
       R"(<Relationships><Relationship Id="rId1" Type="x/worksheet" Target="worksheets/sheet1.xml"/>)"
       R"(<Relationship Id="rId2" Type="x/sharedStrings" Target="sharedStrings.xml"/><Relationship Id="rId3" Type="x/styles" Target="/xl/styles.xml"/></Relationships>)"},
      {"xl/sharedStrings.xml", R"(<sst><si><t>head</t></si><si><r><t>ri</t></r><r><t>ch</t></r></si></sst>)"},
      {"xl/styles.xml",
       R"(<styleSheet><numFmts><numFmt numFmtId="164" formatCode="dd/mm/yyyy\ hh:mm"/></numFmts><cellXfs><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="20"/></cellXfs></styleSheet>)"},
      {"xl/worksheets/sheet1.xml",
       R"(<worksheet><cols><col min="1" max="3" width="12"/></cols><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="inlineStr"><is><t>in</t></is></c></row>)"
       R"(<row r="2"><c r="A2" s="1"><v>40000.25</v></c><c r="B2" s="2"><v>0.5</v></c><c r="C2"><f>1+1</f><v>2</v></c><c t="str"><v>s</v></c><c t="b"><v>0</v></c></row></sheetData></worksheet>)"},
  };
  TStringList list;
  for (const auto& [name, text] : files) {
    const std::string file = parts + name;
    ForceFileFolder(file);
    std::ofstream(file, std::ios::binary) << text;
    list.Add(file);
  }
  ZipFileList(list, parts, scratch + "hand.xlsx", 0);
  seeds.push_back(ReadWholeFile(scratch + "hand.xlsx"));
  const int result = WriteSeedFiles(folder, seeds, CheckInput);
  std::filesystem::remove_all(scratch);
  return result;
}

}  // namespace varnik

VARNIK_FUZZ_TARGET(varnik::CheckInput)
