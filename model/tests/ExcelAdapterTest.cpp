// The spreadsheet adapter and its workbook model: sheets and their names, tables written with
// every field and header type and read back, workbooks made here as zip files (shared and inline
// strings, rich runs, the 1904 system, cached formulas, date codes) and the reader's bounds.
#include "model/spreadsheet/ExcelAdapter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/text/DateText.h"
#include "core/text/LocaleSettings.h"
#include "core/text/StringList.h"
#include "core/text/Utf8.h"
#include "core/util/LogSink.h"
#include "core/util/MessageIds.h"
#include "core/util/ZipArchive.h"
#include "model/spreadsheet/Workbook.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "model/tests/support/TableTestClasses.h"

namespace varnik {
namespace {

using TParts = std::vector<std::pair<std::string, std::string>>;

// Drives the adapter both ways: ConnectTable appends a table's records to the active sheet,
// SaveToFile and LoadFromFile carry the workbook through a file, and SheetToTable turns a sheet
// back into a table whose field types come from the cells. Round trips alone would only meet what
// the adapter writes itself, so Workbook() makes the XML parts by hand and Zip() packs them into
// files for the reader. Expected texts depend on the language and the date formats, which guards
// set for each test together with a temporary folder. Rows, columns and sheet indexes count from
// 0, while cell references such as C2 and the default sheet names count from 1.
class ExcelAdapterTest : public ::testing::Test {
 protected:
  // The default locale settings give the dd.mm.yyyy dates and the colon times that the values and
  // expected texts below are written in.
  ExcelAdapterTest() : FMessages(TMessageSource::DataFile, gstr_english), FLocale(LocaleSettings{}), FFolder("xlsx") {
    RegisterCoreClassesOnce(&ProvideTableTestClasses);
  }
  // A test's sink refers to a local log of that test, so it is taken away before anything later
  // can write to it.
  void TearDown() override { SetLogSink(nullptr); }

  std::string Path(std::string_view name) const { return FFolder.PathOf(name); }

  // A workbook's parts packed as a zip file named name.
  std::string Zip(std::string_view name, const TParts& parts) const {
    // The parts lie in a folder named after the archive, so the parts of two workbooks in one test
    // do not mix.
    const std::string folder = Path(std::string(name) + ".parts");
    TStringList files;
    for (const auto& [part, text] : parts) {
      const std::filesystem::path file = std::filesystem::path(folder) / part;
      // Part names contain folders, such as xl/worksheets/sheet1.xml, and these must exist before
      // the file is written.
      std::filesystem::create_directories(file.parent_path());
      PutFileText(file, text);
      files.Add(file.string());
    }
    const std::string archive = Path(name);
    // The parts folder is passed as the base, so the entries get names relative to it, such as
    // xl/workbook.xml, by which the reader finds them.
    ZipFileList(files, folder, archive, 0);
    return archive;
  }

  // The parts of a workbook with one sheet whose sheetData is rows; styles and shared strings
  // only when given.
  static TParts Workbook(std::string_view rows, std::string_view sharedStrings = {}, std::string_view styles = {},
                         std::string_view workbookPr = {}) {
    // The relationships for shared strings and styles are added under the same conditions as their
    // parts further down, so none points to a part that is absent. The targets use both allowed
    // forms: relative to xl, and absolute with a leading slash for the styles.
    std::string rels =
        R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)";
    if (!sharedStrings.empty())
      rels += R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)";
    if (!styles.empty())
      rels += R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="/xl/styles.xml"/>)";
    rels += "</Relationships>";
    // The order matters: tests replace the relationships as parts[1] and the sheet as parts[2].
    TParts parts = {
        {"xl/workbook.xml", std::string(R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)") +
                                std::string(workbookPr) + R"(<sheets><sheet name="Data" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels", rels},
        {"xl/worksheets/sheet1.xml", std::string(R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)") +
                                         std::string(rows) + "</sheetData></worksheet>"},
    };
    if (!sharedStrings.empty()) parts.emplace_back("xl/sharedStrings.xml", std::string(sharedStrings));
    if (!styles.empty()) parts.emplace_back("xl/styles.xml", std::string(styles));
    return parts;
  }

  // Fields of every type: text, memo, integer, real, date, time stamp and a blob.
  static std::unique_ptr<TGClass_Table> AllTypes() {
    // The other tests address these fields and their columns by position, 0 for NAME up to 6 for
    // DATA, so a new field belongs at the end.
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    TGClass_FieldDefs& fields = *table->GetFieldDefs();
    fields.AddTextFieldDef("NAME", 40, "Name");
    fields.AddMemoFieldDef("NOTE", "Note");
    fields.AddIntFieldDef("COUNT", "Count");
    fields.AddDoubleFieldDef("DEPTH", "Depth");
    fields.AddDateFieldDef("DAY", "Day");
    fields.AddTimeStampFieldDef("STAMP", "Stamp");
    fields.AddField("DATA", "B", 0, 0, "Data");
    return table;
  }

  // Values go in by position, as text. A shorter list leaves the remaining fields unset; a longer
  // one would count past the last field.
  static void Row(TGClass_Table& table, const std::vector<std::string>& values) {
    TGClass_Record& record = *table.AppendRecord();
    for (std::size_t i = 0; i < values.size(); ++i) record.SetValue(static_cast<std::int32_t>(i), values[i]);
  }

  TMessageTableGuard FMessages;
  TLocaleGuard FLocale;
  TTempFolder FFolder;
};

TEST_F(ExcelAdapterTest, SheetsAreAddedUpToTheIndexAndNamedByTheirPosition) {
  TExcelAdapter adapter;
  EXPECT_EQ(adapter.RowIndex(), 0);
  ASSERT_EQ(adapter.Workbook().Sheets.size(), 1U);
  EXPECT_EQ(adapter.ActiveWorksheet().Name, "Sheet1");
  // Index 3 in a workbook of one sheet adds three more, Sheet2 to Sheet4. Going back to 1
  // afterwards removes none.
  adapter.SetActiveWorksheet(3);
  ASSERT_EQ(adapter.Workbook().Sheets.size(), 4U);
  EXPECT_EQ(adapter.Workbook().Sheets[1]->Name, "Sheet2");
  EXPECT_EQ(adapter.ActiveWorksheet().Name, "Sheet4");
  adapter.SetActiveWorksheet(1);
  EXPECT_EQ(adapter.ActiveWorksheet().Name, "Sheet2");
  EXPECT_EQ(adapter.Workbook().Sheets.size(), 4U);
}

TEST_F(ExcelAdapterTest, CaptionsAreCutAndCleanedAndRefusedNamesKeepTheOld) {
  struct Case {
    std::string Caption;
    std::string Expected;
  };
  // Each forbidden character becomes one blank, so "[x]*?\" turns into a blank, x and four blanks.
  // Names are cut to 31 characters. The last four captions are refused as a whole, and the sheet
  // keeps its name.
  const std::vector<Case> cases = {
      {"Depth: a/b", "Depth  a b"},
      {"[x]*?\\", " x    "},
      {std::string(40, 'q'), std::string(31, 'q')},
      {"Übersicht äöü", "Übersicht äöü"},
      {"", "Sheet2"},            // empty
      {"'quoted", "Sheet2"},     // apostrophe at the start
      {"quoted'", "Sheet2"},     // at the end
      {"sheet1", "Sheet2"},      // another sheet's name ignoring case
  };
  for (const Case& c : cases) {
    TExcelAdapter adapter;
    // The second sheet is the active one, so that "sheet1" collides with another sheet and not
    // with its own name.
    adapter.SetActiveWorksheet(1);
    adapter.SetActiveWorkSheetCaption(c.Caption);
    EXPECT_EQ(adapter.ActiveWorksheet().Name, c.Expected) << c.Caption;
  }
}

TEST_F(ExcelAdapterTest, GetSheetsAddsSortedNamesOnceAndLeavesTheLastActive) {
  TExcelAdapter adapter;
  adapter.SetActiveWorkSheetCaption("Zeta");
  adapter.SetActiveWorksheet(2);
  adapter.SetActiveWorkSheetCaption("Alpha");
  adapter.SetActiveWorksheet(0);
  TStringList list;
  list.Add("first");
  // The names are sorted among themselves and put after what the list held already, so "first"
  // stays in front.
  adapter.GetSheets(list);
  EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), (std::vector<std::string>{"first", "Alpha", "Sheet2", "Zeta"}));
  // Sheet 0 was active before the call and the last one is after it; a caller that needs its sheet
  // again has to activate it anew.
  EXPECT_EQ(adapter.ActiveWorksheetIndex(), 2);
}

TEST_F(ExcelAdapterTest, ConnectTableWritesHeaderOnlyAtRowZeroAndTypedCells) {
  auto table = AllTypes();
  Row(*table, {"a", "long note", "42", "2.5", "24.12.2020", "24.12.2020 13:45:10:000", "blob"});
  Row(*table, {"", "", "-7", "", "", "", ""});
  TExcelAdapter adapter;
  // The header fills row 0 and the two records rows 1 and 2. The next call starts at row 3, writes
  // no header there although it asks for one, and ends with RowIndex at 5.
  adapter.ConnectTable(*table, TTableTextHeader::LongName, {});
  adapter.ConnectTable(*table, TTableTextHeader::ShortName, {});  // appended, no second header
  EXPECT_EQ(adapter.RowIndex(), 5);
  const TWorksheet& sheet = adapter.ActiveWorksheet();
  const TWorkbook& book = adapter.Workbook();
  EXPECT_EQ(sheet.FindCell(0, 0)->Text, "Name");
  EXPECT_EQ(sheet.FindCell(0, 5)->Text, "Stamp");
  // Row 3 holds the first record of the second call, which shows that no header came between.
  EXPECT_EQ(sheet.FindCell(3, 0)->Text, "a");
  EXPECT_EQ(sheet.FindCell(1, 2)->Kind, TCellKind::Integer);
  EXPECT_EQ(sheet.FindCell(1, 3)->Kind, TCellKind::Number);
  const TSheetCell& day = *sheet.FindCell(1, 4);
  EXPECT_EQ(day.Kind, TCellKind::DateTime);
  EXPECT_EQ(book.NumberFormat(day.Format), "dd.mm.yyyy");
  // The separators are quoted in the number format, so they show as they are. The milliseconds of
  // the value have no place in this format.
  EXPECT_EQ(book.NumberFormat(sheet.FindCell(1, 5)->Format), "dd.mm.yyyy hh\":\"mm\":\"ss");
  EXPECT_EQ(sheet.FindCell(1, 6), nullptr);  // a blob gives no cell
  EXPECT_EQ(sheet.FindCell(2, 0), nullptr);  // nor an empty value
  // An integer cell differs by its Kind only; its value lies in Number like that of a real.
  EXPECT_EQ(sheet.FindCell(2, 2)->Number, -7);

  TExcelAdapter bare;
  bare.ConnectTable(*table, TTableTextHeader::None, {});
  EXPECT_EQ(bare.ActiveWorksheet().FindCell(0, 0)->Text, "a");
  EXPECT_EQ(bare.RowIndex(), 2);
}

TEST_F(ExcelAdapterTest, AllFieldTypesRoundTripThroughAFile) {
  auto table = AllTypes();
  // The values cover a comma, a line break, umlauts, zero, a negative fraction and empty fields,
  // since each of these could be lost or changed in the file.
  Row(*table, {"Kies, sandig", "Zeile 1\nZeile 2", "42", "2.5", "24.12.2020", "24.12.2020 13:45:10:000", "blob"});
  Row(*table, {"Ölschiefer", "", "0", "-0.125", "01.03.1900", "01.01.1900 00:00:01:000", ""});
  Row(*table, {"x", "", "7", "1e-7", "28.02.1900", "15.06.2021 00:00:00:000", ""});
  // Every header form writes the same records to the same file, so each round also replaces the
  // file of the round before.
  for (const TTableTextHeader header : {TTableTextHeader::ShortName, TTableTextHeader::ShortWithUnit,
                                        TTableTextHeader::LongName, TTableTextHeader::LongWithUnit,
                                        TTableTextHeader::UserDefined}) {
    TExcelAdapter adapter;
    adapter.ConnectTable(*table, header, {});
    // The extension is accepted in capitals.
    adapter.SaveToFile(Path("t.XLSX"));
    TExcelAdapter loaded;
    loaded.LoadFromFile(Path("t.XLSX"));
    auto back = TG_Varnik::CreateRoot<TGClass_Table>();
    // The sheet is found although its name is Sheet1: case is ignored.
    loaded.SheetToTable("sheet1", true, *back);
    const TGClass_FieldDefs& fields = *back->GetFieldDefs();
    ASSERT_EQ(fields.FieldCount(), 6) << static_cast<int>(header);  // the blob column has no cells
    // The forms with unit give the same captions as those without, as none of the fields was given
    // a unit. UserDefined falls in with the long names.
    const bool shortName = header == TTableTextHeader::ShortName || header == TTableTextHeader::ShortWithUnit;
    // Field names are numbered by column and do not come from the file; the header's text becomes
    // the long name.
    EXPECT_EQ(fields.FieldDef(0)->Field_Name(), "Col001");
    EXPECT_EQ(fields.FieldDef(0)->Field_Long(), shortName ? "NAME" : "Name");
    // The file knows no field types: D and S are derived again from the date cells.
    EXPECT_EQ(fields.FieldDef(4)->Field_Type(), "D");
    EXPECT_EQ(fields.FieldDef(5)->Field_Type(), "S");
    EXPECT_EQ(back->GetTableStructure()->GetDescription()->Tab_Desc(), "Sheet1");
    // Four rows were written, and the header row is not counted as a record.
    ASSERT_EQ(back->RecordCount(), 3);
    using L = std::vector<std::string>;
    auto values = [&](std::int32_t r) {
      L result;
      for (std::int32_t i = 0; i < 6; ++i) result.push_back(back->GetRecord(r)->GetValue(i));
      return result;
    };
    EXPECT_EQ(values(0), (L{"Kies, sandig", "Zeile 1\nZeile 2", "42", "2.5", "24.12.2020", "24.12.2020 13:45:10:000"}));
    // 1.3.1900 and 28.2.1900 lie on either side of the format's leap day that never was.
    EXPECT_EQ(values(1), (L{"Ölschiefer", "", "0", "-0.125", "01.03.1900", "01.01.1900 00:00:01:000"}));
    // A small real comes back without exponent: 1e-7 is answered as 0.0000001.
    EXPECT_EQ(values(2), (L{"x", "", "7", "0.0000001", "28.02.1900", "15.06.2021 00:00:00:000"}));
  }
}

TEST_F(ExcelAdapterTest, DatesBeforeTheFormatsFirstDayAreWrittenAsFormattedText) {
  auto table = AllTypes();
  // 01.01.1900 is the first day that can be stored as a number. Just one of the four values
  // reaches it; 31.12.1899 misses it by a day.
  Row(*table, {"", "", "", "", "01.01.1850", "30.12.1899 06:00:00:000"});
  Row(*table, {"", "", "", "", "31.12.1899", "01.01.1900 06:00:00:000"});
  TExcelAdapter adapter;
  adapter.ConnectTable(*table, TTableTextHeader::None, {});
  const TWorksheet& sheet = adapter.ActiveWorksheet();
  EXPECT_EQ(sheet.FindCell(0, 4)->Kind, TCellKind::Text);
  EXPECT_EQ(sheet.FindCell(0, 4)->Text, "01.01.1850");
  // The cell is a text but still carries the date format, so it looks like its neighbours.
  EXPECT_EQ(adapter.Workbook().NumberFormat(sheet.FindCell(0, 4)->Format), "dd.mm.yyyy");
  // The text is made with the column's format, which has no milliseconds, so the last part of the
  // value is gone.
  EXPECT_EQ(sheet.FindCell(0, 5)->Text, "30.12.1899 06:00:00");
  EXPECT_EQ(sheet.FindCell(1, 4)->Text, "31.12.1899");
  EXPECT_EQ(sheet.FindCell(1, 5)->Kind, TCellKind::DateTime);
  adapter.SaveToFile(Path("old.xlsx"));
  TExcelAdapter loaded;
  loaded.LoadFromFile(Path("old.xlsx"));
  EXPECT_EQ(loaded.ActiveWorksheet().FindCell(0, 4)->Text, "01.01.1850");
}

TEST_F(ExcelAdapterTest, TheLocalesDateFormatsGiveTheNumberFormats) {
  LocaleSettings settings;
  // The slash in the locale's pattern stands for the separator set in the next line, so the number
  // format shows a hyphen. Minutes are nn in the locale and mm in the number format, and zzz
  // becomes 000.
  settings.ShortDateFormat = "yyyy/mm/dd";
  settings.DateSeparator = U'-';
  settings.LongTimeFormat = "hh:nn:ss.zzz";
  // Lies on top of the fixture's locale guard and ends with this test; the settings are complete
  // before it takes them.
  TLocaleGuard locale(settings);
  auto table = AllTypes();
  Row(*table, {"", "", "", "", "02.01.2021", "02.01.2021 10:20:30:400"});
  TExcelAdapter adapter;
  adapter.ConnectTable(*table, TTableTextHeader::None, {});
  const TWorkbook& book = adapter.Workbook();
  EXPECT_EQ(book.NumberFormat(adapter.ActiveWorksheet().FindCell(0, 4)->Format), "yyyy\"-\"mm\"-\"dd");
  EXPECT_EQ(book.NumberFormat(adapter.ActiveWorksheet().FindCell(0, 5)->Format),
            "yyyy\"-\"mm\"-\"dd hh\":\"mm\":\"ss.000");
  // The quotes belong to the number format alone and do not show in the cell.
  EXPECT_EQ(CellDisplayText(book, *adapter.ActiveWorksheet().FindCell(0, 4)), "2021-01-02");
}

TEST_F(ExcelAdapterTest, SheetToTableTypesColumnsByTheirFirstValueAndFormats) {
  TExcelAdapter adapter;
  TWorkbook& book = adapter.Workbook();
  TWorksheet& sheet = adapter.ActiveWorksheet();
  const std::int32_t date = book.NumberFormatIndex("dd.mm.yyyy");
  const std::int32_t time = book.NumberFormatIndex("hh:mm");
  const std::int32_t fixed = book.NumberFormatIndex("0.00");
  double d1 = 0;
  double d2 = 0;
  ASSERT_TRUE(TryEncodeDate(2020, 5, 1, d1));
  ASSERT_TRUE(TryEncodeDate(2020, 5, 2, d2));
  // The blanks around the headers are trimmed, so the captions read H0 and so on.
  for (std::int32_t c = 0; c < 8; ++c) sheet.SetText(0, c, " H" + std::to_string(c) + " ");
  sheet.SetText(0, 6, "");  // an empty header: the column is skipped
  sheet.SetDateTime(1, 0, d1, date);        // whole dates: a date column
  sheet.SetDateTime(2, 0, d2, date);
  sheet.SetDateTime(1, 1, d1, date);        // one time of day: a time-stamp column
  sheet.SetDateTime(2, 1, d2 + 0.5, date);
  sheet.SetDateTime(1, 2, 0.25, date);      // between 0 and 1: a time
  sheet.SetDateTime(1, 3, d1 + 0.75, time); // a time format
  sheet.SetInteger(1, 4, 42);               // a text column: integers as their text,
  sheet.SetNumber(2, 4, 2.5, fixed);        // numbers as reals
  sheet.SetText(3, 4, "  text  ");
  sheet.SetText(2, 5, "late");              // the first value decides, not the first row
  sheet.SetInteger(1, 6, 1);
  sheet.SetText(0, 7, "only a header");
  // Replaces the text just set. The column has a header but no value below it, and therefore gives
  // no field.
  sheet.SetText(0, 7, "H7");
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  // No sheet has this name, so the active one is read instead of an error being raised.
  adapter.SheetToTable("nothing of that name", true, *table);
  const TGClass_FieldDefs& fields = *table->GetFieldDefs();
  // Eight columns less two: 6 has an empty header and 7 has no values.
  ASSERT_EQ(fields.FieldCount(), 6);
  struct Expected {
    std::string Name, Type, Caption;
    // -1 means that the length is not compared, as for the date and time-stamp fields.
    int Length;
  };
  // A time column is a text field just wide enough for hh:mm, 5 characters; other text columns get
  // 255.
  const std::vector<Expected> expected = {{"Col001", "D", "H0", -1}, {"Col002", "S", "H1", -1}, {"Col003", "C", "H2", 5},
                                          {"Col004", "C", "H3", 5},  {"Col005", "C", "H4", 255}, {"Col006", "C", "H5", 255}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const TGClass_FieldDef& field = *fields.FieldDef(static_cast<std::int32_t>(i));
    EXPECT_EQ(field.Field_Name(), expected[i].Name);
    EXPECT_EQ(field.Field_Type(), expected[i].Type) << expected[i].Name;
    EXPECT_EQ(field.Field_Long(), expected[i].Caption);
    if (expected[i].Length > 0) {
      EXPECT_EQ(field.Field_Len(), expected[i].Length) << expected[i].Name;
    }
  }
  // Column 4 reaches down to row 3, so there are three records, and shorter columns give empty
  // values in the last ones.
  ASSERT_EQ(table->RecordCount(), 3);
  using L = std::vector<std::string>;
  auto column = [&](std::int32_t f) { return L{table->GetRecord(0)->GetValue(f), table->GetRecord(1)->GetValue(f), table->GetRecord(2)->GetValue(f)}; };
  EXPECT_EQ(column(0), (L{"01.05.2020", "02.05.2020", ""}));
  // One time of day is enough to make the whole column a time stamp, so the whole date in the
  // first row gets 00:00 as well.
  EXPECT_EQ(column(1), (L{"01.05.2020 00:00:00:000", "02.05.2020 12:00:00:000", ""}));
  // A quarter of a day is 6 hours, and it shows as a time although the cell has a date format.
  EXPECT_EQ(column(2), (L{"06:00", "", ""}));
  // Only the time is kept: d1 + 0.75 gives 18:00 and the day is dropped.
  EXPECT_EQ(column(3), (L{"18:00", "", ""}));
  // The number comes as 2.5 and not as 2.50, so the cell's format is not applied here, and the
  // text is trimmed.
  EXPECT_EQ(column(4), (L{"42", "2.5", "text"}));
  EXPECT_EQ(column(5), (L{"", "late", ""}));

  auto noHeader = TG_Varnik::CreateRoot<TGClass_Table>();
  // Without a header, row 0 becomes the first of four records and the captions fall back to the
  // generated names.
  adapter.SheetToTable("SHEET1", false, *noHeader);
  EXPECT_EQ(noHeader->GetFieldDefs()->FieldDef(0)->Field_Long(), "Col001");
  EXPECT_EQ(noHeader->GetFieldDefs()->FieldDef(0)->Field_Type(), "C");  // row 0 holds texts
  EXPECT_EQ(noHeader->RecordCount(), 4);
}

TEST_F(ExcelAdapterTest, WorkbooksMadeHereReadWithAllStringAndNumberForms) {
  // The second string consists of two runs that must be joined, with the blank at the end of the
  // first kept. The phonetic run holds an x that must not get into the text.
  const std::string sharedStrings =
      R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="2" uniqueCount="2">)"
      R"(<si><t>plain</t></si><si><r><rPr><b/></rPr><t>rich </t></r><r><t xml:space="preserve">runs</t></r><rPh><t>x</t></rPh></si></sst>)";
  // A cell's s counts the xf entries from 0: s="1" is the built-in date format 14, s="2" the
  // custom date code, s="3" a number with a quoted d and s="4" the built-in time format 21.
  const std::string styles =
      R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><numFmts count="2">)"
      R"(<numFmt numFmtId="164" formatCode="yyyy\-mm\-dd"/><numFmt numFmtId="165" formatCode="&quot;d&quot;0.0"/></numFmts>)"
      R"(<cellXfs count="5"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="165"/><xf numFmtId="21"/></cellXfs></styleSheet>)";
  // There is no row 2, so the cells of row 3 must land at index 2 and not at 1. The last two cells
  // carry no reference and follow on G3, as columns H and I.
  const std::string rows =
      R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="inlineStr"><is><t>inline</t></is></c>)"
      R"(<c r="D1" t="inlineStr"><is><r><t>in</t></r><r><t>runs</t></r></is></c></row>)"
      R"(<row r="3"><c r="A3" s="1"><v>44197</v></c><c r="B3" s="2"><v>44198.5</v></c><c r="C3" s="3"><v>12</v></c>)"
      R"(<c r="D3"><f>A3+1</f><v>3</v></c><c r="E3" t="str"><f>"a"&amp;"b"</f><v>ab</v></c><c r="F3" t="b"><v>1</v></c>)"
      R"(<c r="G3"><f>1/0</f></c><c s="4"><v>0.5</v></c><c><v>1.5E3</v></c></row>)";
  for (const bool date1904 : {false, true}) {
    const std::string file =
        Zip(date1904 ? "b1904.xlsx" : "b1900.xlsx", Workbook(rows, sharedStrings, styles, date1904 ? R"(<workbookPr date1904="1"/>)" : ""));
    TExcelAdapter adapter;
    adapter.LoadFromFile(file);
    const TWorksheet& sheet = adapter.ActiveWorksheet();
    EXPECT_EQ(sheet.Name, "Data");
    EXPECT_EQ(sheet.FindCell(0, 0)->Text, "plain");
    EXPECT_EQ(sheet.FindCell(0, 1)->Text, "rich runs");
    EXPECT_EQ(sheet.FindCell(0, 2)->Text, "inline");
    EXPECT_EQ(sheet.FindCell(0, 3)->Text, "inruns");
    // The 1904 system starts 1462 days later. The same 44197 is 01.01.2021 in one file and
    // 02.01.2025 in the other, and the reader brings both to one day count.
    const double offset = date1904 ? 1462 : 0;
    EXPECT_EQ(sheet.FindCell(2, 0)->Kind, TCellKind::DateTime);
    EXPECT_EQ(sheet.FindCell(2, 0)->Number, 44197 + offset);
    EXPECT_EQ(sheet.FindCell(2, 1)->Kind, TCellKind::DateTime);  // a custom date code
    EXPECT_EQ(sheet.FindCell(2, 1)->Number, 44198.5 + offset);
    EXPECT_EQ(sheet.FindCell(2, 2)->Kind, TCellKind::Number);    // quoted letters are no date
    EXPECT_EQ(sheet.FindCell(2, 3)->Kind, TCellKind::Integer);   // a formula's cached value
    // Formulas are not calculated: A3+1 would be 44198, but the stored 3 is taken.
    EXPECT_EQ(sheet.FindCell(2, 3)->Number, 3);
    EXPECT_EQ(sheet.FindCell(2, 4)->Text, "ab");
    EXPECT_EQ(sheet.FindCell(2, 5)->Text, "TRUE");
    EXPECT_EQ(sheet.FindCell(2, 6), nullptr);  // no cached value
    // The value is 0.5 in both systems: a mere time of day must not be moved by the 1462 days.
    EXPECT_EQ(sheet.FindCell(2, 7)->Number, 0.5);  // no reference: the next column
    EXPECT_EQ(sheet.FindCell(2, 8)->Number, 1500);
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    adapter.SheetToTable("data", false, *table);
    // Column A starts with a text: its date shows in its built-in format; column G has no cell.
    EXPECT_EQ(table->GetRecord(2)->GetValue(0), date1904 ? "01-02-25" : "01-01-21");
    // Column B starts with a text, so the date is given as text in the cell's own format; the
    // time, half a day, does not show in it.
    EXPECT_EQ(table->GetRecord(2)->GetValue(1), date1904 ? "2025-01-03" : "2021-01-02");
    // Field names follow the sheet's columns and not the fields: G has no cell and gives no field,
    // so the seventh field is column H, the eighth.
    EXPECT_EQ(table->GetFieldDefs()->FieldDef(6)->Field_Name(), "Col008");
    EXPECT_EQ(table->GetRecord(2)->GetValue(6), "12:00");  // a time format
  }
}

TEST_F(ExcelAdapterTest, BrokenOrHostileWorkbooksRaiseNamingTheFile) {
  const std::string cell = R"(<row r="1"><c r="A1"><v>1</v></c></row>)";
  struct Case {
    std::string Name;
    TParts Parts;
    std::string Detail;
  };
  TParts doctype = Workbook(cell);
  // parts[2] is the sheet. Its text uses an entity declared in the DOCTYPE, and the declaration
  // alone has to end the reading.
  doctype[2].second = R"(<?xml version="1.0"?><!DOCTYPE w [<!ENTITY e "boom">]><worksheet><sheetData><row><c t="inlineStr"><is><t>&e;</t></is></c></row></sheetData></worksheet>)";
  TParts escape = Workbook(cell);
  // parts[1] holds the relationships. This target climbs above the archive's root with its ..
  // steps.
  escape[1].second = R"(<Relationships><Relationship Id="rId1" Type="x/worksheet" Target="../../etc/passwd"/></Relationships>)";
  // XFE is the column after the last one, XFD, and 1048577 the row after the last one, so both lie
  // just one step outside. The shared string index 5 points into a table of one entry, and 1.2.3
  // is no number. Detail is the piece of the message that shows where the reading failed.
  const std::vector<Case> cases = {
      {"doctype.xlsx", doctype, "DOCTYPE"},
      {"xfe1.xlsx", Workbook(R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)"), "XFE1"},
      {"row.xlsx", Workbook(R"(<row r="1048577"><c><v>1</v></c></row>)"), "row"},
      {"shared.xlsx", Workbook(R"(<row><c t="s"><v>5</v></c></row>)", "<sst><si><t>a</t></si></sst>"), "A1 5"},
      {"number.xlsx", Workbook(R"(<row><c r="B2"><v>1.2.3</v></c></row>)"), "B2"},
      {"escape.xlsx", escape, "../../etc/passwd"},
      {"noworkbook.xlsx", {{"a.txt", "x"}}, "xl/workbook.xml"},
  };
  for (const Case& c : cases) {
    const std::string file = Zip(c.Name, c.Parts);
    TExcelAdapter adapter;
    const TRaisedVarnikError error = ExpectVarnikError([&] { adapter.LoadFromFile(file); });
    EXPECT_EQ(error.ID, kMsgWorkbookUnreadable) << c.Name;
    // The message has to name the whole path, since it is all a user has to find the file by.
    EXPECT_NE(error.Lines.find(file), std::string::npos) << error.Lines;
    EXPECT_NE(error.Lines.find(c.Detail), std::string::npos) << error.Lines;
  }
  PutFileText(Path("plain.xlsx"), "no zip");
  TExcelAdapter adapter;
  // A file that is no zip archive at all gives the same error number as a broken workbook.
  EXPECT_EQ(ExpectVarnikError([&] { adapter.LoadFromFile(Path("plain.xlsx")); }).ID, kMsgWorkbookUnreadable);
}

// Sets the uncompressed size of every entry in the archive's local and central headers.
void DeclareSize(std::string& archive, std::uint32_t size) {
  // Writes the size as four bytes, lowest first, as zip headers store their numbers.
  auto put = [&](std::size_t at) {
    for (int i = 0; i < 4; ++i) archive[at + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
  };
  // The uncompressed size lies 22 bytes after the start of a local header and 24 after that of a
  // central one. Both are set, so the two headers do not contradict each other.
  for (std::size_t at = archive.find("PK\x03\x04"); at != std::string::npos; at = archive.find("PK\x03\x04", at + 4)) put(at + 22);
  for (std::size_t at = archive.find("PK\x01\x02"); at != std::string::npos; at = archive.find("PK\x01\x02", at + 4)) put(at + 24);
}

TEST_F(ExcelAdapterTest, APartDeclaringOneGibibyteIsRefusedBeforeReading) {
  // The archive is a readable one whose bytes are changed in memory only, so the declared size is
  // all that is wrong with it.
  std::string archive = FileText(Zip("big.xlsx", Workbook(R"(<row><c><v>1</v></c></row>)")));
  DeclareSize(archive, std::uint32_t{1} << 30);
  TExcelAdapter adapter;
  const TRaisedVarnikError error = ExpectVarnikError([&] { adapter.LoadFromBytes(archive, "big.xlsx"); });
  EXPECT_EQ(error.ID, kMsgWorkbookUnreadable);
  // The message gives the declared size, 2 to the power of 30. The real part is tiny, so a failure
  // while reading could not come up with this number.
  EXPECT_NE(error.Lines.find("1073741824 bytes"), std::string::npos) << error.Lines;
  // A size that lies the other way is found while reading.
  DeclareSize(archive, 10);
  // Now the header promises 10 bytes and the parts hold far more, so the size check lets them
  // through and unpacking has to notice.
  EXPECT_EQ(ExpectVarnikError([&] { adapter.LoadFromBytes(archive, "small.xlsx"); }).ID, kMsgWorkbookUnreadable);
}

TEST_F(ExcelAdapterTest, LongTextsAreCutWithAWarningAndLimitsRaise) {
  std::vector<std::string> log;
  SetLogSink([&log](const std::string& message) { log.push_back(message); });
  TExcelAdapter adapter;
  // Row 1, column 2 is cell C2. The text has 40,000 characters but 40,001 bytes, as the ä takes
  // two.
  adapter.ActiveWorksheet().SetText(1, 2, std::string(39999, 'x') + "ä");
  adapter.SaveToFile(Path("long.xlsx"));
  // Comparing the whole log also shows that the cut is reported once and nothing else is logged.
  EXPECT_EQ(log, (std::vector<std::string>{"The text in cell C2 was cut to 32,767 characters."}));
  TExcelAdapter loaded;
  loaded.LoadFromFile(Path("long.xlsx"));
  EXPECT_EQ(loaded.ActiveWorksheet().FindCell(1, 2)->Text, std::string(32767, 'x'));

  TWorksheet& sheet = adapter.ActiveWorksheet();
  // Rows and columns count from 0, so the maximum itself is the first index outside, and the last
  // cell further down is still accepted.
  EXPECT_EQ(ExpectVarnikError([&] { sheet.SetText(kWorkbookMaxRows, 0, "x"); }).ID, kMsgCellBeyondLimits);
  EXPECT_EQ(ExpectVarnikError([&] { sheet.SetNumber(0, kWorkbookMaxColumns, 1); }).ID, kMsgCellBeyondLimits);
  sheet.SetText(kWorkbookMaxRows - 1, kWorkbookMaxColumns - 1, "last");
  auto table = AllTypes();
  Row(*table, {"x"});
  // Setting the row index raises nothing by itself; the error comes when the record's first cell
  // is written.
  adapter.SetRowIndex(kWorkbookMaxRows);
  EXPECT_EQ(ExpectVarnikError([&] { adapter.ConnectTable(*table, TTableTextHeader::None, {}); }).ID, kMsgCellBeyondLimits);
}

TEST_F(ExcelAdapterTest, SavingNeedsTheXlsxExtensionAndReplacesTheFile) {
  TExcelAdapter adapter;
  adapter.ActiveWorksheet().SetText(0, 0, "new");
  // The extension alone decides: other formats and a name without extension are refused.
  for (const std::string name : {"t.xls", "t.csv", "t"})
    EXPECT_EQ(ExpectVarnikError([&] { adapter.SaveToFile(Path(name)); }).ID, kMsgFunctionNotAvailable) << name;
  PutFileText(Path("t.xlsx"), "old");
  adapter.SaveToFile(Path("t.xlsx"));
  TExcelAdapter loaded;
  loaded.LoadFromFile(Path("t.xlsx"));
  EXPECT_EQ(loaded.ActiveWorksheet().FindCell(0, 0)->Text, "new");
  std::size_t files = 0;
  // Counts the whole folder: just t.xlsx is there, so the refused saves above left nothing behind
  // either.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(FFolder.Path())) ++files;
  EXPECT_EQ(files, 1U);  // no temporary file left
  // A folder that does not exist is not created. Any exception will do, as its kind is not laid
  // down here.
  EXPECT_ANY_THROW(adapter.SaveToFile(Path("missing/t.xlsx")));
  // The answer is false even for a file that exists and was just written.
  EXPECT_FALSE(TExcelAdapter::CheckShowExcelFile(Path("t.xlsx")));
}

TEST_F(ExcelAdapterTest, BestFitTakesTheWidestShownTextWideCharactersTwice) {
  TExcelAdapter adapter;
  TWorksheet& sheet = adapter.ActiveWorksheet();
  sheet.SetText(0, 0, "abc");
  sheet.SetText(1, 0, "ab");
  // Two wide characters count as four, so with one added the column gets 5, more than the three
  // letters of column 0 need.
  sheet.SetText(0, 1, "日本");
  sheet.SetText(0, 2, std::string(300, 'w'));
  sheet.SetInteger(0, 4, 12345);
  double date = 0;
  ASSERT_TRUE(TryEncodeDate(2020, 12, 24, date));
  // The shown text counts and not the stored day number: "24.12.2020" has ten characters, which
  // gives 11.
  sheet.SetDateTime(0, 5, date, adapter.Workbook().NumberFormatIndex("dd.mm.yyyy"));
  adapter.ApplyBestFit();
  // Each width is the longest text plus one, up to 255, where the 300 letters end. Column 3 has no
  // cells and gets no entry.
  EXPECT_EQ(sheet.ColumnWidths, (std::map<std::int32_t, double>{{0, 4}, {1, 5}, {2, 255}, {4, 6}, {5, 11}}));
  adapter.SaveToFile(Path("w.xlsx"));
  TExcelAdapter loaded;
  loaded.LoadFromFile(Path("w.xlsx"));
  // Not compared exactly, since the width may shift by a fraction of a character on its way
  // through the file. A column without stored width would make at() throw.
  EXPECT_NEAR(loaded.ActiveWorksheet().ColumnWidths.at(1), 5, 0.8);
}

}  // namespace
}  // namespace varnik
