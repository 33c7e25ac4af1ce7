// The stored report classes: each keeps foreign items and children byte for byte, reads its
// numbered items only from kinds it can read, and the result model answers its contents.
#include "charts/reports/ReportClasses.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/measurements/ComparisonLists.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "charts/reports/DrawReport.h"
#include "charts/reports/ReportKinds.h"
#include "charts/reports/ReportServices.h"
#include "core/text/StringList.h"
#include "graphics/document/PortalServices.h"
#include "charts/tests/support/ChartTestClasses.h"
#include "drawings/frames/MultiObjectFrame.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/TextBundle.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {
namespace {

// Checks the stored report classes by comparing bytes: an object is filled through its accessors,
// saved, extended by items it does not know, loaded through the class registry and saved again.
// The helpers below build such records and one sample report, which several tests share. Other
// tests fill the result model by hand and read it in its text, list and table forms, without a
// calculation.
class ReportClassesTest : public TChartTest {
 protected:
  ReportClassesTest() : TChartTest("reportclasses") {}
};

// The saved record of a root without a file kind with a foreign text item and a child of an
// unregistered class appended: type, ident, class ID, then the item count.
std::vector<std::uint8_t> WithForeignItems(std::vector<std::uint8_t> AStored) {
  std::int32_t count = 0;
  // The header takes eight bytes: type at 0, ident at 1, class ID at 2 and the item count at 4. A
  // record with a file kind would not fit this layout.
  std::memcpy(&count, AStored.data() + 4, sizeof count);
  // Two is the number of direct items, the text and the child. The child's own two items are
  // counted in the child's record, not here.
  count += 2;
  std::memcpy(AStored.data() + 4, &count, sizeof count);
  TRecordWriter foreign;
  // The idents 150 and 151 must be free in each class tested; a class that used one of them would
  // read the item as its own.
  foreign.Text(150, "foreign item").Object(151, 60000, 2).Int32(1, 7).Text(2, "foreign child");
  const std::vector<std::uint8_t> tail = foreign.Result();
  AStored.insert(AStored.end(), tail.begin(), tail.end());
  return AStored;
}

// Loaded from the bytes through the registry: the registered class, the same bytes saved.
std::unique_ptr<TG_Varnik> ExpectKeptThroughRegistry(const std::vector<std::uint8_t>& ABytes,
                                                     std::uint16_t AClassID) {
  auto loaded = CreateRootByClassID(AClassID);
  // An unregistered class ID would also keep its bytes, as a pass-through object. Comparing the
  // class makes sure the real report class did the loading.
  EXPECT_EQ(&loaded->VarnikClass(), &RegisteredClassOf(AClassID)) << AClassID;
  TVarnikStream in(ABytes);
  loaded->LoadVarnikClassFromStream(in);
  EXPECT_EQ(SavedBytes(*loaded), ABytes) << AClassID;
  ExpectStoredBytesKept(*loaded);
  return loaded;
}

// A report with every class of its definition filled through the accessors.
std::unique_ptr<TGClass_ReportParams> SampleReportParams() {
  // The values differ from the defaults so that a lost item shows. NamedItemsReadBackAfterALoad
  // expects exactly these values, so a change here needs one there.
  auto params = TG_Varnik::CreateRoot<TGClass_ReportParams>();
  auto* report = AppendChildOf<TGClass_Report>(*params, 1);
  report->SetReportType(grfrp_basic);
  TGClass_ReportCol* column = report->NeedReportCols().AddColumn();
  column->SetText("$INVNAME$");
  column->SetHorAlign(1);
  column->SetVerAlign(2);
  column->ColParams()->SetColumnTitle("Name");
  column->ColParams()->SetColumnWidth(250);
  column->ColParams()->SetRemoveDuplicateEntrys(true);
  column->ColParams()->SetDocumentName("photo");
  column->ColParams()->SetUseRTFColumnTitle(true);
  TGClass_ReportLayout& layout = report->NeedReportLayout();
  layout.SetTopMargin(10);
  layout.SetBottomMargin(20);
  layout.SetLeftMargin(30);
  layout.SetRightMargin(40);
  // Only the horizontal lines are created. The boundaries are left out on purpose of the later
  // test, which expects them to be absent after loading.
  layout.NeedLine(TGClass_ReportLayout::HorLinesIdent);
  TGClass_ReportDataSource& source = report->NeedReportDataSource();
  source.SetINVArten("BO;SO");
  source.SetINVArtenExcl(true);
  source.SetRemoveEmptyLines(true);
  source.SetEmptyCheckCol(2);
  source.SetTableDescriptor("VDEMOPRB");
  report->NeedCellDesigns().AddDesign()->SetCondition("[DEPTH] > 2");
  return params;
}

TEST_F(ReportClassesTest, EveryClassKeepsForeignItemsAndChildren) {
  auto params = SampleReportParams();
  TGClass_Report* report = params->GetReport();
  ASSERT_NE(report, nullptr);
  auto labor = TG_Varnik::CreateRoot<TGClass_ReportLabor>();
  auto result = TG_Varnik::CreateRoot<TGClass_GraphicDrawReport>();
  TGClass_GReportColumn* resultColumn = result->GetReport().GetColumns().AddColumn("Name");
  TGClass_GReportCell* cell = resultColumn->GetCells().AddCell("N1-1");
  cell->SetCellDocumentName("photo.png");
  cell->SetCellType(rct_Picture);
  cell->NeedCellDesign();
  result->GetReport().GetLines().AddLine()->SetHeight(45);
  auto element = TG_Varnik::CreateRoot<TGClass_DrawReport>();
  element->SetElementPosition(100, 200, 1000, 500);
  // The element gets a copy, because the original stays owned by params and is itself in the list
  // below.
  element->GetReportParams()->InsertItem(params->GetReport()->CreateRootClassCopy());

  // These pointers are owned by the objects above, which must live until the loop ends. A new
  // report class is covered only when it is added here.
  TG_Varnik* const objects[] = {params.get(),
                                report,
                                report->ReportCols(),
                                report->ReportCols()->Columns().front(),
                                report->ReportCols()->Columns().front()->ColParams(),
                                report->ReportLayout(),
                                report->ReportDataSource(),
                                report->CellDesigns(),
                                report->CellDesigns()->Designs().front(),
                                labor.get(),
                                result.get(),
                                &result->GetReport(),
                                &result->GetReport().GetColumns(),
                                resultColumn,
                                &resultColumn->GetCells(),
                                cell,
                                &result->GetReport().GetLines(),
                                result->GetReport().GetLines().Lines().front(),
                                element.get()};
  for (TG_Varnik* object : objects) {
    const std::uint16_t classID = object->GetVarnikClassRegGUID();
    SCOPED_TRACE(classID);
    std::vector<std::uint8_t> stored = SavedBytes(*object);
    stored.at(1) = 0;  // saved as a child under its ident, loaded as a root
    std::unique_ptr<TG_Varnik> loaded = ExpectKeptThroughRegistry(WithForeignItems(stored), classID);
    // Own items kept beside the foreign ones: the same object saved without them is the same.
    auto plain = CreateRootByClassID(classID);
    TVarnikStream in(stored);
    plain->LoadVarnikClassFromStream(in);
    // The counterpart without foreign items: it shows that loading and saving alone neither adds
    // default items nor drops any.
    EXPECT_EQ(SavedBytes(*plain), stored);
  }
}

// A layout's report element with another writer's item and child, and its report, saved, loaded
// and saved again gives the same bytes.
TEST_F(ReportClassesTest, ALayoutWithAReportElementKeepsItsBytes) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  graphic->SetIsLayout(true);
  TGClass_GraphicObjects* objects = graphic->GraphicObjects();
  auto* frame = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_MObjectFrame>(objects));
  TGClass_GraphicObjects* members = frame->GroupObjects();
  auto* element = members->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawReport>(members));
  element->SetElementPosition(100, 200, 1000, 500);
  // The sample's owner is a temporary that ends with this statement. The copy is independent of it
  // and can be handed to the element.
  element->GetReportParams()->InsertItem(SampleReportParams()->GetReport()->CreateRootClassCopy());
  WriteTextItem(*element, 150, "foreign item");
  // A pass-through object stands in for a child whose class is unknown. It carries the class ID
  // and ident under which it is to be saved.
  auto foreign = std::make_unique<TG_PassThrough>();
  foreign->SetStoredClassID(60000);
  foreign->SetIdent(151);
  element->InsertItem(std::move(foreign));
  std::vector<std::uint8_t> stored;
  // The bytes of the first save go into stored, and the loaded graphic is returned; saving that
  // one must give the same bytes.
  auto loaded = StreamRoundTrip(*graphic, &stored);
  EXPECT_EQ(SavedBytes(*loaded), stored);
  // ElementAt gives the general element type. The casts also prove that frame and report element
  // were loaded as their own classes and not merely passed through.
  auto* loadedFrame = dynamic_cast<TGClass_MObjectFrame*>(loaded->GraphicObjects()->ElementAt(0));
  ASSERT_NE(loadedFrame, nullptr);
  auto* loadedElement = dynamic_cast<TGClass_DrawReport*>(loadedFrame->GroupObjects()->ElementAt(0));
  ASSERT_NE(loadedElement, nullptr);
  EXPECT_EQ(ReadTextItem(*loadedElement, 150), "foreign item");
  ASSERT_NE(loadedElement->GetReport(), nullptr);
  EXPECT_EQ(loadedElement->GetReport()->ReportDataSource()->TableDescriptor(), "VDEMOPRB");
}

TEST_F(ReportClassesTest, NamedItemsReadBackAfterALoad) {
  auto params = SampleReportParams();
  TVarnikStream in(SavedBytes(*params));
  auto loaded = TG_Varnik::CreateRoot<TGClass_ReportParams>();
  loaded->LoadVarnikClassFromStream(in);
  TGClass_Report* report = loaded->GetReport();
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(loaded->GetReportObject(), report);
  ASSERT_EQ(report->ReportCols()->Columns().size(), 1u);
  const TGClass_ReportCol& column = *report->ReportCols()->Columns().front();
  EXPECT_EQ(column.Text(), "$INVNAME$");
  EXPECT_EQ(column.HorAlign(), 1);
  EXPECT_EQ(column.VerAlign(), 2);
  // Both alignments share one number in the font: the vertical 2 in the high byte and the
  // horizontal 1 in the low byte.
  EXPECT_EQ(column.Font()->TextAlign(), 0x0201);
  EXPECT_EQ(column.ColParams()->ColumnTitle(), "Name");
  EXPECT_EQ(column.ColParams()->ColumnWidth(), 250);
  EXPECT_TRUE(column.ColParams()->RemoveDuplicateEntrys());
  EXPECT_TRUE(column.ColParams()->UseRTFColumnTitle());
  EXPECT_EQ(column.ColParams()->DocumentName(), "photo");
  // The sample sets no column type, so this is the value for an absent item.
  EXPECT_EQ(column.ColParams()->ReportColumnType(), rct_Text);
  const TGClass_ReportLayout& layout = *report->ReportLayout();
  // Each margin has its own weight, so two exchanged margins change the sum: with top and bottom
  // swapped it would be 43120 instead of 43210.
  EXPECT_EQ(layout.TopMargin() + layout.BottomMargin() * 10 + layout.LeftMargin() * 100 + layout.RightMargin() * 1000,
            10 + 200 + 3000 + 40000);
  EXPECT_NE(layout.HorLines(), nullptr);
  // Reading does not create missing parts: what was never requested with a Need call comes back as
  // null.
  EXPECT_EQ(layout.Boundaries(), nullptr);
  const TGClass_ReportDataSource& source = *report->ReportDataSource();
  EXPECT_EQ(source.INVArten(), "BO;SO");
  EXPECT_TRUE(source.INVArtenExcl());
  EXPECT_TRUE(source.RemoveEmptyLines());
  EXPECT_EQ(source.EmptyCheckCol(), 2);
  EXPECT_EQ(source.TableDescriptor(), "VDEMOPRB");
  EXPECT_EQ(report->CellDesigns()->Designs().front()->Condition(), "[DEPTH] > 2");
}

// Another writer's item of a kind we do not read is read as absent and never overwritten.
TEST_F(ReportClassesTest, ForeignKindsAreKeptAndNotRead) {
  struct TCase {
    const char* name;
    std::function<void(TRecordWriter&)> item;
    std::function<void(TGClass_ReportDataSource&)> check;
  };
  // Two kinds of mismatch: a number where a text is expected, or a text where a flag is expected,
  // reads as absent. Numbers of another width or kind are converted: the real 3.0 reads as 3, the
  // 32-bit 2 as true, and -4 is raised to the lowest column 1.
  const TCase cases[] = {
      {"INVArten as a number", [](TRecordWriter& w) { w.Int32(3, 17); },
       [](TGClass_ReportDataSource& s) {
         EXPECT_EQ(s.INVArten(), "");
         // The setter finds an item of a foreign kind under its ident and leaves it alone, without
         // an error. A caller sees this only by reading the value back.
         s.SetINVArten("BO");
         EXPECT_EQ(s.INVArten(), "");
       }},
      {"RemoveEmptyLines as a text", [](TRecordWriter& w) { w.Text(5, "yes"); },
       [](TGClass_ReportDataSource& s) {
         EXPECT_FALSE(s.RemoveEmptyLines());
         s.SetRemoveEmptyLines(true);
         EXPECT_FALSE(s.RemoveEmptyLines());
       }},
      {"EmptyCheckCol as a real", [](TRecordWriter& w) { w.Real(6, 3.0); },
       [](TGClass_ReportDataSource& s) { EXPECT_EQ(s.EmptyCheckCol(), 3); }},
      {"EmptyCheckCol below 1", [](TRecordWriter& w) { w.Int16(6, -4); },
       [](TGClass_ReportDataSource& s) { EXPECT_EQ(s.EmptyCheckCol(), 1); }},
      {"INVArtenExcl as a 32-bit number", [](TRecordWriter& w) { w.Int32(4, 2); },
       [](TGClass_ReportDataSource& s) { EXPECT_TRUE(s.INVArtenExcl()); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TRecordWriter writer;
    writer.Object(0, kReportDataSourceClassID, 1);
    c.item(writer);
    const std::vector<std::uint8_t> bytes = writer.Result();
    auto source = TG_Varnik::CreateRoot<TGClass_ReportDataSource>();
    TVarnikStream in(bytes);
    source->LoadVarnikClassFromStream(in);
    c.check(*source);
    // Compared after the check has run, so the setters called there are included: they must not
    // have changed a byte.
    EXPECT_EQ(SavedBytes(*source), bytes);
  }
}

TEST_F(ReportClassesTest, AReportOfAKindIsFoundAndKeepsItsItems) {
  TRecordWriter writer;
  // The parameters hold one child of a special report kind, which in turn holds one text.
  // GetReport must find it although it is not a plain TGClass_Report.
  writer.Object(0, kReportParamsClassID, 1).Object(1, kListComparisonClassID, 1).Text(1, "kept");
  auto params = TG_Varnik::CreateRoot<TGClass_ReportParams>();
  TVarnikStream in(writer.Result());
  params->LoadVarnikClassFromStream(in);
  EXPECT_NE(dynamic_cast<TGClass_ListComparison*>(params->GetReport()), nullptr);
  ASSERT_NE(params->GetReportObject(), nullptr);
  EXPECT_EQ(params->GetReportObject()->GetVarnikClassRegGUID(), kListComparisonClassID);
  EXPECT_EQ(SavedBytes(*params), writer.Result());
}

TEST_F(ReportClassesTest, TheElementIsAReportElementWithItsParameters) {
  auto element = TG_Varnik::CreateRoot<TGClass_DrawReport>();
  ASSERT_NE(element->BasicRecord(), nullptr);
  EXPECT_EQ(element->BasicRecord()->Ident(), GLOT_DrawReport);
  // A new element brings its parameters along but no report, so GetReport has to be checked for
  // null until one is inserted.
  EXPECT_NE(element->GetReportParams(), nullptr);
  EXPECT_EQ(element->GetReport(), nullptr);
  EXPECT_TRUE(element->CanExportToExcel());
  EXPECT_TRUE(element->KeepInSectionBreakOff());
  EXPECT_TRUE(element->LanguageChangedNeedsDATARefresh());
}

// Separated content: the caption line first, a cell with the separator, a quote or a line break
// quoted with doubled quotes, missing cells empty.
TEST_F(ReportClassesTest, SeparatedContentQuotesWhatWouldSplitACell) {
  auto result = TG_Varnik::CreateRoot<TGClass_GraphicDrawReport>();
  TGClass_GReportColumns& columns = result->GetReport().GetColumns();
  TGClass_GReportColumn* first = columns.AddColumn("Name");
  TGClass_GReportColumn* second = columns.AddColumn("Text; with separator");
  first->GetCells().AddCell("N2-1");
  first->GetCells().AddCell("N2-2");
  // The second column is one cell shorter. The output still has a row for each cell of the longest
  // column and leaves the missing cell empty after the separator.
  second->GetCells().AddCell("a \"b\"");
  EXPECT_EQ(result->GetContentSeparated(";", true),
            "Name;\"Text; with separator\"\r\nN2-1;\"a \"\"b\"\"\"\r\nN2-2;\r\n");
  // The flag decides whether the caption line is written. In the cell each quote is doubled and
  // the whole is enclosed: a "b" becomes "a ""b""".
  EXPECT_EQ(result->GetContentSeparated(",", false), "N2-1,\"a \"\"b\"\"\"\r\nN2-2,\r\n");
  second->GetCells().AddCell("two\nlines");
  // The line break stays in the quoted cell as it is, so a reader must not split the text at line
  // breaks alone.
  EXPECT_EQ(result->GetContentSeparated("\t", false), "N2-1\t\"a \"\"b\"\"\"\r\nN2-2\t\"two\nlines\"\r\n");
  const auto table = result->GetContentTable();
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0], (std::vector<std::string>{"Name", "N2-1", "N2-2"}));
  EXPECT_EQ(result->GetReport().RowCount(), 2);
  result->GetReport().ClearResult();
  EXPECT_EQ(result->GetReport().RowCount(), 0);
}

// The list form of the report results: decimal commas become points in numeric cells only, and a
// text holding the joining comma stays one value.
TEST_F(ReportClassesTest, TheListFormJoinsValuesWithCommas) {
  struct TCase {
    std::vector<std::string> Cells;
    std::string Line;
  };
  // "1,5" is a number and becomes 1.5. "1,5 m" is not, because of its unit: it keeps the comma and
  // is quoted instead. An empty cell leaves an empty place before the comma.
  const TCase cases[] = {
      {{"1,5", "2,5"}, "1.5,2.5"},
      {{"a,b", "-3,25"}, "\"a,b\",-3.25"},
      {{"1,5 m", "say \"x\""}, "\"1,5 m\",\"say \"\"x\"\"\""},
      {{"", "7"}, ",7"},
  };
  for (const TCase& c : cases) {
    auto result = TG_Varnik::CreateRoot<TGClass_GraphicDrawReport>();
    // Each cell gets a column of its own, which makes them one row. The single line expected below
    // shows that the list form has no caption line.
    for (const std::string& cell : c.Cells) result->GetReport().GetColumns().AddColumn("T")->GetCells().AddCell(cell);
    TStringList lines;
    ReportContentToList(*result, lines);
    ASSERT_EQ(lines.Count(), 1) << c.Line;
    EXPECT_EQ(lines[0], c.Line);
  }
}

// The table form of the report results: a text field per column titled by the caption, a record
// per row, the texts unchanged; what the table held before is replaced.
TEST_F(ReportClassesTest, TheTableFormHasAFieldPerColumnAndARecordPerRow) {
  auto result = TG_Varnik::CreateRoot<TGClass_GraphicDrawReport>();
  TGClass_GReportColumns& columns = result->GetReport().GetColumns();
  TGClass_GReportColumn* first = columns.AddColumn("Depth");
  first->GetCells().AddCell("1,5");
  first->GetCells().AddCell("2,5");
  columns.AddColumn("Text")->GetCells().AddCell("a,b");
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  // A field and a record from earlier, to show that the export clears the structure as well as the
  // data.
  table->GetFieldDefs()->AddField("OLD", "C", 10, 0);
  table->AppendRecord()->SetValue(0, "old");
  ReportContentToTable(*result, *table);
  const TGClass_FieldDefs* fields = table->GetFieldDefs();
  ASSERT_EQ(fields->FieldCount(), 2);
  // The field names are numbered by position from 1, and the caption goes into the long name.
  // Equal captions thus cannot give equal field names.
  EXPECT_EQ(table->FindFieldIndex("COL1"), 0);
  EXPECT_EQ(table->FindFieldIndex("COL2"), 1);
  EXPECT_EQ(fields->GetFieldLongName(0), "Depth");
  EXPECT_EQ(fields->GetFieldLongName(1), "Text");
  ASSERT_EQ(table->RecordCount(), 2);
  // The decimal comma stays here, unlike in the list form.
  EXPECT_EQ(table->GetRecord(0)->GetValue(0), "1,5");
  EXPECT_EQ(table->GetRecord(0)->GetValue(1), "a,b");
  EXPECT_EQ(table->GetRecord(1)->GetValue(0), "2,5");
  // The text column has one cell only; the second record holds an empty text in its place.
  EXPECT_EQ(table->GetRecord(1)->GetValue(1), "");
}

TEST_F(ReportClassesTest, ThePortalDataReadsTheElementsRows) {
  auto element = TG_Varnik::CreateRoot<TGClass_DrawReport>();
  // The rows are put straight into the element's result, so the service is seen to read what is
  // there without calculating first.
  TGClass_GReport& result = element->GetDrawReport().GetReport();
  TGClass_GReportColumn* column = result.GetColumns().AddColumn("Name");
  column->GetCells().AddCell("N2-1");
  column->GetCells().AddCell("two\r\nlines");
  TStringList lines;
  ASSERT_TRUE(RegisteredPortalReportData().ReportToSeparatedText(*element, ";", lines));
  // One entry for the caption and one for each row. The line break inside the last cell does not
  // split its row into two entries.
  ASSERT_EQ(lines.Count(), 3);
  EXPECT_EQ(lines[0], "Name");
  EXPECT_EQ(lines[1], "N2-1");
  EXPECT_EQ(lines[2], "\"two\r\nlines\"");
  auto other = TG_Varnik::CreateRoot<TGClass_ReportParams>();
  // An object that is not a report element is refused with false.
  EXPECT_FALSE(RegisteredPortalReportData().ReportToSeparatedText(*other, ";", lines));
}

// The report kinds and the plausibility calculator, filled through their accessors, keep another
// writer's items and children, alone and inside a report element.
TEST_F(ReportClassesTest, EveryReportKindKeepsForeignItemsAndChildren) {
  auto comparison = TG_Varnik::CreateRoot<TGClass_ListComparison>();
  TGClass_ListComparisonBase& base = comparison->NeedBase();
  base.SetDataType("W01");
  base.SetListGroup("Metals");
  base.SetListname("EU");
  TGClass_ListComparisonParam* lvParam = comparison->AddParam("W01:PB");
  lvParam->SetSensitivity(80);
  lvParam->SetViewOptListParam(lcmpExceeding_only);
  lvParam->SetViewOptNILParam(lcmpNoDisplayNILParam);
  auto statistic = TG_Varnik::CreateRoot<TGClass_ReportStat>();
  statistic->SetMergeMethod(true);
  statistic->SetPeriod(rsp_Month);
  TGClass_ReportStatParam* statParam = statistic->NeedParams().AddParam("W01:PB");
  statParam->SetFactorOption(true);
  statParam->SetFactor(0.5);
  auto yearStat = TG_Varnik::CreateRoot<TGClass_ReportYearStat>();
  yearStat->SetFormula("$W01:PB$");
  yearStat->SetStartMonth(4);
  yearStat->SetYearCaptionJan(true);
  auto plausis = TG_Varnik::CreateRoot<TGClass_PlausiCalculator>();
  plausis->NeedPlausibilities()->AddPlausibility("deep")->SetFormula("[INVZBEG] < 10");
  plausis->SetPlausiPresentation(pp_ShowAll);

  // Parts such as base and the parameters are tested on their own as well, so each must load as a
  // root from its own record.
  TG_Varnik* const objects[] = {comparison.get(), &base, lvParam, statistic.get(), statistic->GetParamsObject(),
                                statParam, yearStat.get(), plausis.get()};
  for (TG_Varnik* object : objects) {
    const std::uint16_t classID = object->GetVarnikClassRegGUID();
    SCOPED_TRACE(classID);
    std::vector<std::uint8_t> stored = SavedBytes(*object);
    // The parts carry the ident they have in their parent. It is set to 0 because they are loaded
    // as roots here.
    stored.at(1) = 0;
    ExpectKeptThroughRegistry(WithForeignItems(stored), classID);
  }

  // Inside an element: the kind's items read back after the load, the bytes unchanged.
  auto element = TG_Varnik::CreateRoot<TGClass_DrawReport>();
  element->SetElementPosition(100, 200, 1000, 500);
  // InsertItem takes over the copy and returns it. Later changes go to kept, as yearStat is no
  // longer connected with the element.
  auto* kept = dynamic_cast<TGClass_ReportYearStat*>(
      element->GetReportParams()->InsertItem(yearStat->CreateRootClassCopy()));
  ASSERT_NE(kept, nullptr);
  // The calculator is placed below the year statistic, so the round trip also covers a child
  // nested in a report kind.
  kept->InsertItem(plausis->CreateRootClassCopy());
  WriteTextItem(*kept, 150, "foreign item");
  std::vector<std::uint8_t> bytes;
  auto loaded = StreamRoundTrip(*element, &bytes);
  EXPECT_EQ(SavedBytes(*loaded), bytes);
  auto* loadedElement = dynamic_cast<TGClass_DrawReport*>(loaded.get());
  ASSERT_NE(loadedElement, nullptr);
  auto* loadedYear = dynamic_cast<TGClass_ReportYearStat*>(loadedElement->GetReport());
  ASSERT_NE(loadedYear, nullptr);
  EXPECT_TRUE(loadedYear->IsReportStatistic());
  EXPECT_EQ(loadedYear->Formula(), "$W01:PB$");
  EXPECT_EQ(loadedYear->StartMonth(), 4);
  EXPECT_TRUE(loadedYear->CheckYearCaptionJan());
  EXPECT_EQ(ReadTextItem(*loadedYear, 150), "foreign item");
  const auto* loadedPlausis = FirstChildOf<TGClass_PlausiCalculator>(*loadedYear);
  ASSERT_NE(loadedPlausis, nullptr);
  EXPECT_EQ(loadedPlausis->PlausiPresentation(), pp_ShowAll);
  // Defaults where the items are absent.
  auto fresh = TG_Varnik::CreateRoot<TGClass_ListComparisonParam>();
  // These defaults apply to stored records without the item, too; changing one changes how
  // existing documents read.
  EXPECT_EQ(fresh->Sensitivity(), 100);
  EXPECT_EQ(fresh->ViewOptListParam(), lcmpAll);
  EXPECT_EQ(fresh->ListValue, -1);
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_ReportYearStat>()->StartMonth(), 1);
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_PlausiCalculator>()->PlausiPresentation(), pp_ShowImplausible);
}

// A laboratory column's "%LCVALUE:" macro names a comparison list of a data type of the system
// description by group and list.
TEST_F(ReportClassesTest, TheLaboratoryMacroFindsItsComparisonList) {
  CreateSystemMeasurementDescription();
  // The system description is shared by the whole process. A failed ASSERT leaves the test early,
  // and the destructor frees the description in that case as well.
  struct TFree {
    ~TFree() { FreeSystemMeasurementDescription(); }
  } freeAfterwards;
  TGClass_MeasurementDataTypes* dataTypes = SystemMeasurementDescription()->GetDataTypes();
  // A data type without the wanted list comes first, so the search has to go on to W01.
  dataTypes->AddDataType("NOL");
  auto* groups = dynamic_cast<TGClass_CompListGroups*>(dataTypes->AddDataType("W01")->CompareLists());
  ASSERT_NE(groups, nullptr);
  TGClass_CompListGroup* metals = groups->AddGroup("Metals");
  metals->GetCompLists()->AddList("TVO");
  metals->GetCompLists()->AddList("EU");
  struct TCase {
    const char* Macro;
    const char* List;  // null: none
  };
  // The group stands before the "#" and the list after it; enclosing dollar signs are accepted. An
  // unknown group or list, a missing "#" or a missing prefix gives null.
  const TCase cases[] = {
      {"%LCVALUE:Metals#EU", "EU"},   {"$%LCVALUE:Metals#TVO$", "TVO"}, {"%LCVALUE:Metals#WHO", nullptr},
      {"%LCVALUE:Other#EU", nullptr}, {"%LCVALUE:Metals", nullptr},     {"$EU$", nullptr},
  };
  for (const TCase& c : cases) {
    // No report object is needed: the function looks into the system description, which must
    // therefore exist before the call.
    auto* list = dynamic_cast<TGClass_CompList*>(TGClass_ReportLabor::FindComparisonList(c.Macro));
    if (c.List == nullptr) {
      EXPECT_EQ(list, nullptr) << c.Macro;
    } else {
      ASSERT_NE(list, nullptr) << c.Macro;
      EXPECT_EQ(list->ListName(), c.List);
    }
  }
}

}  // namespace
}  // namespace varnik
