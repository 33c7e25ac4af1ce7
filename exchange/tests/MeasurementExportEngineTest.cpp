// The measurement export on every test engine with stand-in nodes: the objects of a node, the
// registry columns placed by name, the switches that remove columns, the workbook and
// delimited-text outputs, the refused Access and outside targets, cancellation and the settings.
#include "exchange/exports/MeasurementExport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/model/ClassIds.h"
#include "core/model/Varnik.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/RegistrySettings.h"
#include "core/util/RequestCancel.h"
#include "database/model/Database.h"
#include "exchange/tests/ExchangeTestClasses.h"
#include "exchange/tests/StandInPublicationNode.h"
#include "model/spreadsheet/ExcelAdapter.h"
#include "model/spreadsheet/Workbook.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"
#include "objects/measurements/DBDataMeasurements.h"
#include "objects/tests/support/ClassesProvided.h"
#include "objects/tests/support/MeasurementTestDatabase.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"
#include "sql/BoundSql.h"
#include "sql/VDODatabase.h"

namespace varnik {
namespace {

using TRows = std::vector<std::vector<std::string>>;

// The points of the fixture: A and C with records, B without, F a filter and P a probe.
constexpr std::string_view kPointA = "P000010001BOR001", kPointB = "P000010001BOR002", kPointC = "P000010002BOR001",
                           kPointF = "P000010001FIL001", kPointP = "P000010002PRB001";

class MeasurementExportEngineTest
    : private TClassesProvided<&ProvideExchangeTestClasses, &ProvideDBDataMeasurementsClass>,
      public TMeasurementDatabaseTest {
 protected:
  // The former program-data folder is saved in the initializer list, before the body replaces it.
  // The new folder has to be created here because the export does not create folders.
  MeasurementExportEngineTest() : TMeasurementDatabaseTest("mesexport"), FFormerDataFolder(ProgramDataFolder()) {
    SetProgramDataFolder(PathOf("Daten"));
    std::filesystem::create_directories(PathOf("Daten"));
  }
  // The folder setting outlives the fixture, so it is put back for tests that run later in the
  // same process.
  ~MeasurementExportEngineTest() override { SetProgramDataFolder(FFormerDataFolder); }

  std::string DataPath(std::string_view name) const { return PathOf("Daten/" + std::string(name)); }

  // Per engine: the description with the export's data type (options as given) and the three
  // investigation types, the registries of two locations, a filter and a probe, and samples.
  void OnEveryEngineWithPoints(const std::function<void(TGClass_Database&)>& body, std::uint32_t typeOptions = 0) {
    // The two data types handed in are not used. The tests export the type that is inserted below.
    OnEveryEngineWithDataTypes([&](TGClass_Database& database, TGClass_MeasurementDataType&, TGClass_MeasurementDataType&) {
      // Each engine starts with an empty program-data folder.
      std::filesystem::remove_all(PathOf("Daten"));
      // Made again at once, because the tests write into this folder and several of them check
      // that it is still empty.
      std::filesystem::create_directories(PathOf("Daten"));
      // An existing description is kept and extended. Only a database without one gets a new one.
      if (!database.MeasurementDescription)
        database.MeasurementDescription = CreateDatabaseMeasurementDescription(database);
      TGClass_MeasurementDescription& description = *DatabaseMeasurementDescription(database);
      // The options are set while the pointer is still held here. The insertion moves the
      // ownership away and leaves the variable empty.
      auto type = TestDataType(kSDMType, false);
      for (std::uint8_t bit = 0; bit < 32; ++bit)
        if ((typeOptions >> bit) & 1u) type->SetOption(bit, true);
      description.GetDataTypes()->Insert(std::move(type));
      // The investigation type decides which registry a point is looked up in: BOR in the location
      // registry, FIL in the filter registry and PRB in the probe registry.
      description.GetInvTypes()->AddInvType("BOR")->SetOptions(mprt_LocReg);
      description.GetInvTypes()->AddInvType("FIL")->SetOptions(mprt_FilReg);
      description.GetInvTypes()->AddInvType("PRB")->SetOptions(mprt_PrbReg);

      // Location 1 carries the points A, B and F, location 2 the points C and P. All their values
      // differ, so a row joined to the wrong location is noticed.
      AddLocation(database, 1, "BR1", "Brunnen eins", "3500000.5", "5800000.25", "10.5", "30");
      AddLocation(database, 2, "BR2", "Brunnen zwei", "3500100", "5800100", "12", "40");
      AddInvestigation(database, "LOC_FILREG", 1, kPointF, "Filter 1", "2.5", "4");
      AddInvestigation(database, "LOC_PRBREG", 2, kPointP, "Probe 1", "0.5", "1");
      std::int64_t smpid = 0;
      // A gets two records and C, F and P one each. The running number also goes into the sample
      // name and the note, so the filter's record is S4 with the note n4.
      for (const auto& [invid, ph] : std::vector<std::pair<std::string_view, std::string_view>>{
               {kPointA, "7.1"}, {kPointA, "7.4"}, {kPointC, "6.9"}, {kPointF, "8.2"}, {kPointP, "5.5"}}) {
        ++smpid;
        // The three letters at offset 10 of a point ID are its investigation type:
        // "P000010001FIL001" gives FIL.
        const std::string invType = std::string(invid.substr(10, 3));
        AddSample(database, kSDMType, smpid, invid, "01.03.2020", "10:00", "S" + std::to_string(smpid), invType);
        AddTab01Row(database, kSDMType, smpid, invid, "01.03.2020", {{"PH", ph}, {"NOTE", "n" + std::to_string(smpid)}});
      }
      body(database);
    });
  }

  static void AddLocation(TGClass_Database& database, std::int32_t locID, std::string_view shortName,
                          std::string_view longName, std::string_view x, std::string_view y, std::string_view zb,
                          std::string_view ze) {
    // The values are collected as bound parameters, and the returned pieces form the VALUES list.
    // The calls must follow the order of the column list in the statement below.
    TBoundSql bound;
    std::string values = bound.AddText("P00001", varnft_Text, "PRJ_ID");
    values += "," + bound.AddText(std::to_string(locID), varnft_Int, "LOCID");
    values += "," + bound.AddText("BRUNNEN", varnft_Text, "LOCTYPE");
    values += "," + bound.AddText("P0000100" + std::to_string(locID) + "???000", varnft_Text, "INVID");
    values += "," + bound.AddText(shortName, varnft_Text, "SHORTNAME");
    values += "," + bound.AddText(longName, varnft_Text, "LONGNAME");
    values += "," + bound.AddText(x, varnft_Double, "XCOORD");
    values += "," + bound.AddText(y, varnft_Double, "YCOORD");
    values += "," + bound.AddText(zb, varnft_Double, "ZCOORDB");
    values += "," + bound.AddText(ze, varnft_Double, "ZCOORDE");
    database.VDODatabase->VDO_ExecuteSQL(
        "INSERT INTO " + database.SQL_GetTableName("LOC_LOCREG") +
            " (PRJ_ID,LOCID,LOCTYPE,INVID,SHORTNAME,LONGNAME,XCOORD,YCOORD,ZCOORDB,ZCOORDE) VALUES (" + values + ")",
        bound.Params());
  }

  static void AddInvestigation(TGClass_Database& database, std::string_view table, std::int32_t locID,
                               std::string_view invid, std::string_view name, std::string_view top,
                               std::string_view bottom) {
    TBoundSql bound;
    std::string values = bound.AddText("P00001", varnft_Text, "PRJ_ID");
    values += "," + bound.AddText(std::to_string(locID), varnft_Int, "LOCID");
    // The record number is fixed at 1, which is enough because the fixture adds a single row to
    // each of the two registries.
    values += "," + bound.AddText("1", varnft_Int, "RECID");
    values += "," + bound.AddText(invid, varnft_Text, "INVID");
    values += "," + bound.AddText(top, varnft_Double, "INVZBEG");
    values += "," + bound.AddText(bottom, varnft_Double, "INVZEND");
    values += "," + bound.AddText(name, varnft_Text, "INVNAME");
    database.VDODatabase->VDO_ExecuteSQL("INSERT INTO " + database.SQL_GetTableName(table) +
                                             " (PRJ_ID,LOCID,RECID,INVID,INVZBEG,INVZEND,INVNAME) VALUES (" + values +
                                             ")",
                                         bound.Params());
  }

  // A measuring-point query (or selection) node over the points, in this order.
  std::unique_ptr<TStandInPublicationNode> QueryNode(TGClass_Database& database,
                                                     std::initializer_list<std::string_view> points,
                                                     std::uint16_t nodeClass = kTVOMDB_MesSelectionClassID) {
    // The node below gets only a bare pointer to this query. A second call replaces the query and
    // destroys the former one, so a node from an earlier call must not be used afterwards.
    FQuery = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    // The visible name differs from the point ID, so the tests can tell which of the two names a
    // sheet or fills the VISNAME column.
    for (std::string_view point : points)
      FQuery->QueryResult()->Objects()->AddMesPointObject(point, "Punkt " + std::string(point));
    auto node = std::make_unique<TStandInPublicationNode>();
    node->FClassID = nodeClass;
    node->FDatabase = &database;
    node->FExecutedQuery = FQuery.get();
    return node;
  }

  // A measuring-point node of one point.
  std::unique_ptr<TStandInPublicationNode> PointNode(TGClass_Database& database, std::string_view point) {
    // As with the query, the fixture owns the result object, and a further call invalidates the
    // node of the call before.
    FPoint = TG_Varnik::CreateRoot<TGClass_GQResultObject>();
    FPoint->SetObjectType(tmofot_mespoint);
    FPoint->SetObjectIdent(point);
    FPoint->SetVisName("Punkt " + std::string(point));
    auto node = std::make_unique<TStandInPublicationNode>();
    node->FClassID = kTVOMDB_MesPointClassID;
    node->FDatabase = &database;
    node->FResultObject = FPoint.get();
    return node;
  }

  // The output names of all three formats are filled in, so a test can switch the format without
  // further setup. The method keeps pointers to the database and the node, and both must outlive
  // it.
  static std::unique_ptr<TGClass_PublicationMethodExportMES> Method(TGClass_Database& database,
                                                                    TPublicationNode& node, TExportFileFormat format) {
    auto method = TG_Varnik::CreateRoot<TGClass_PublicationMethodExportMES>();
    method->Database = &database;
    method->VOMClass = &node;
    method->SetDataTypeDescriptor(kSDMType);
    method->SetOutputFormat(format);
    method->GetExportOptions_Excel()->SetOutFileName("Messwerte.xlsx");
    // A new workbook export writes no header unless told to. Column needs one to find its values.
    method->GetExportOptions_Excel()->SetHeaderType(meh_Shortname);
    method->GetExportOptions_CSV()->SetOutFileName("Messwerte.csv");
    method->GetExportOptions_Access()->SetOutFileName("Messwerte.mdb");
    method->GetExportOptions_Access()->SetTablename("MESSWERTE");
    return method;
  }

  // The lines of the delimited text, split at the list separator.
  TRows CsvRows() const {
    // Quotes are not interpreted, so this works only while the exported values contain no comma. A
    // final line break adds no empty row, because the loop ends when the start reaches the end of
    // the text.
    TRows rows;
    const std::string text = FileText(DataPath("Messwerte.csv"));
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t end = text.find("\r\n", start);
      const std::string line = text.substr(start, end - start);
      std::vector<std::string> cells;
      std::size_t cellStart = 0;
      // An empty cell between two commas, or after the last one, is kept as an empty text.
      // Otherwise the cells behind it would move under the wrong header.
      for (;;) {
        const std::size_t comma = line.find(',', cellStart);
        cells.push_back(line.substr(cellStart, comma - cellStart));
        if (comma == std::string::npos) break;
        cellStart = comma + 1;
      }
      rows.push_back(cells);
      // A last line without a line break has been taken up to the end of the text, and there is no
      // next start to compute.
      if (end == std::string::npos) break;
      start = end + 2;
    }
    return rows;
  }

  // Each sheet's name and shown texts.
  std::vector<std::pair<std::string, TRows>> Sheets() const {
    TExcelAdapter adapter;
    adapter.LoadFromFile(DataPath("Messwerte.xlsx"));
    std::vector<std::pair<std::string, TRows>> sheets;
    for (const auto& sheet : adapter.Workbook().Sheets) {
      TRows rows;
      for (const TSheetRow& row : sheet->Rows()) {
        // The row gets the full width of the sheet first and its cells are then placed by column
        // number. A column without a cell stays an empty text and does not shift the ones after
        // it.
        std::vector<std::string> cells(static_cast<std::size_t>(sheet->ColumnCount()));
        for (const TSheetCell& cell : row.Cells)
          cells[static_cast<std::size_t>(cell.Col)] = CellDisplayText(adapter.Workbook(), cell);
        rows.push_back(cells);
      }
      sheets.emplace_back(sheet->Name, rows);
    }
    return sheets;
  }

  // The column of that header in the rows; fails the test when missing.
  static std::vector<std::string> Column(const TRows& rows, std::string_view header) {
    // Without rows the result is empty and no failure is added, so the caller's comparison has to
    // catch it. A row shorter than the header counts as an empty value, and the first of several
    // equal headers is used.
    std::vector<std::string> values;
    if (rows.empty()) return values;
    for (std::size_t c = 0; c < rows[0].size(); ++c) {
      if (rows[0][c] != header) continue;
      for (std::size_t r = 1; r < rows.size(); ++r) values.push_back(c < rows[r].size() ? rows[r][c] : "");
      return values;
    }
    // This failure does not stop the test. The empty result goes back to the caller, whose
    // comparison then fails too.
    ADD_FAILURE() << "no column " << header;
    return values;
  }

  // Both objects are kept here because the nodes refer to them without owning them.
  std::unique_ptr<TGClass_GQQuery> FQuery;
  std::unique_ptr<TGClass_GQResultObject> FPoint;

 private:
  std::string FFormerDataFolder;
};

TEST_F(MeasurementExportEngineTest, OneSheetHoldsEveryPointUnderOneHeaderAndSkipsAPointWithoutRecords) {
  OnEveryEngineWithPoints([&](TGClass_Database& database) {
    auto node = QueryNode(database, {kPointA, kPointB, kPointC});
    auto method = Method(database, *node, meff_Excel);
    method->Run();
    // The count is of records, not points. Both are three here; the selector test, with two points
    // and three records, tells them apart.
    EXPECT_EQ(method->ExportCount(), 3);
    const auto sheets = Sheets();
    ASSERT_EQ(sheets.size(), 1u);
    const TRows& rows = sheets[0].second;
    // One header and three records: B adds neither a row of its own nor a second header.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(Column(rows, "PH"), (std::vector<std::string>{"7.1", "7.4", "6.9"}));
    EXPECT_EQ(Column(rows, "LONGNAME"), (std::vector<std::string>{"Brunnen eins", "Brunnen eins", "Brunnen zwei"}));
    EXPECT_EQ(Column(rows, "SHORTNAME"), (std::vector<std::string>{"BR1", "BR1", "BR2"}));
    // No filter or probe among the points: no investigation columns.
    EXPECT_EQ(std::count(rows[0].begin(), rows[0].end(), "INVNAME"), 0);
    // The node's query was asked for; the result object of a point node is not.
    EXPECT_EQ(node->FExecutedQueryAsked, 1);
  });
}

// B has no records and must not leave an empty sheet behind, so three points give two sheets. The
// count still runs over all sheets and reaches three.
TEST_F(MeasurementExportEngineTest, SheetsPerPointAreNamedAfterThePointsEachWithItsHeader) {
  OnEveryEngineWithPoints([&](TGClass_Database& database) {
    auto node = QueryNode(database, {kPointA, kPointB, kPointC});
    auto method = Method(database, *node, meff_Excel);
    method->GetExportOptions_Excel()->SetMesPointWorkSheets(true);
    method->Run();
    EXPECT_EQ(method->ExportCount(), 3);
    const auto sheets = Sheets();
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].first, "Punkt P000010001BOR001");
    EXPECT_EQ(sheets[1].first, "Punkt P000010002BOR001");
    for (const auto& [name, rows] : sheets) {
      ASSERT_FALSE(rows.empty());
      // With the ID fields off, SHORTNAME is the first column. Finding it in the first row of both
      // sheets shows that the header is written anew for the second one.
      EXPECT_EQ(rows[0][0], "SHORTNAME") << name;
    }
    EXPECT_EQ(Column(sheets[0].second, "PH"), (std::vector<std::string>{"7.1", "7.4"}));
    EXPECT_EQ(Column(sheets[1].second, "PH"), (std::vector<std::string>{"6.9"}));
  });
}

TEST_F(MeasurementExportEngineTest, OnlyASelectionNodesSelectorsRestrictTheRecords) {
  OnEveryEngineWithPoints([&](TGClass_Database& database) {
    // Both node classes get the same points and the same selector. The selection keeps only the
    // last record of each point, 7.4 for A and 6.9 for C; the query ignores the selector and
    // returns all three.
    for (const auto& [nodeClass, values] : std::vector<std::pair<std::uint16_t, std::vector<std::string>>>{
             {kTVOMDB_MesSelectionClassID, {"7.4", "6.9"}}, {kTVOMDB_MesQueryClassID, {"7.1", "7.4", "6.9"}}}) {
      SCOPED_TRACE(nodeClass);
      auto node = QueryNode(database, {kPointA, kPointC}, nodeClass);
      // The last record of each point.
      node->FSelectors = {{"", "%last"}};
      auto method = Method(database, *node, meff_CSV);
      method->Run();
      EXPECT_EQ(Column(CsvRows(), "PH"), values);
      EXPECT_EQ(method->ExportCount(), static_cast<std::int32_t>(values.size()));
    }
  });
}

TEST_F(MeasurementExportEngineTest, TheSwitchesAndTheDataTypesOptionsRemoveTheirColumns) {
  // Each case gives the two switches, the option bits of the data type and the complete header
  // expected. LONGNAME and INVNAME stay with both switches off. Leaving out date and time removes
  // SMPDATE and SMPTIME, while leaving out time and name removes SMPTIME and SMPNAME and keeps the
  // date.
  struct TCase {
    bool Ids;
    bool Objects;
    std::uint32_t Options;
    std::vector<std::string> Header;
  } const cases[] = {
      {true, true, 0,
       {"PRJ_ID", "LOCID", "LOCREG_INVID", "SHORTNAME", "LONGNAME", "XCOORD", "YCOORD", "ZCOORDB", "ZCOORDE",
        "INVNAME", "INVZBEG", "INVZEND", "INVID", "SMPID", "SMPNAME", "SMPDATE", "SMPTIME", "VARNIKGUID", "PH", "TEMP",
        "NOTE", "SAMPLED"}},
      {false, false, 0, {"LONGNAME", "INVNAME", "SMPNAME", "SMPDATE", "SMPTIME", "PH", "TEMP", "NOTE", "SAMPLED"}},
      {false, false, 1u << TGClass_MeasurementDataType::optWithoutDateTime,
       {"LONGNAME", "INVNAME", "SMPNAME", "PH", "TEMP", "NOTE", "SAMPLED"}},
      {false, false, 1u << TGClass_MeasurementDataType::optWithoutTime | 1u << TGClass_MeasurementDataType::optWithoutName,
       {"LONGNAME", "INVNAME", "SMPDATE", "PH", "TEMP", "NOTE", "SAMPLED"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "ids " << c.Ids << " objects " << c.Objects << " options " << c.Options);
    // The options go to the setup and not to the method, because the data type is made anew for
    // each engine and has to carry them before it is inserted.
    OnEveryEngineWithPoints(
        [&](TGClass_Database& database) {
          // The filter makes the query's flag: every point gets the investigation columns.
          auto node = QueryNode(database, {kPointA, kPointF});
          auto method = Method(database, *node, meff_CSV);
          method->SetExportIdFields(c.Ids);
          method->SetExportObjectFields(c.Objects);
          method->Run();
          const TRows rows = CsvRows();
          ASSERT_EQ(rows.size(), 4u);
          EXPECT_EQ(rows[0], c.Header);
          // A is no filter, so its two rows carry the investigation column with an empty value.
          // Only the filter's row has a name.
          EXPECT_EQ(Column(rows, "INVNAME"), (std::vector<std::string>{"", "", "Filter 1"}));
        },
        c.Options);
  }
}

// In the data type PH comes before NOTE. The selection names them the other way round, so the
// header shows which order is used and that TEMP and SAMPLED are left out.
TEST_F(MeasurementExportEngineTest, AParameterSelectionExportsOnlyItsParametersInItsOrder) {
  OnEveryEngineWithPoints([&](TGClass_Database& database) {
    auto node = PointNode(database, kPointA);
    auto method = Method(database, *node, meff_CSV);
    method->SetExportObjectFields(false);
    // The selection carries a data type of its own, set here to the one the method exports.
    method->ParameterSelection()->SetDescriptor(kSDMType);
    for (std::string_view name : {"NOTE", "PH"})
      method->ParameterSelection()->ImportFromXLSGetFieldDefAndGroup("G01", name)->SetField_Name(name);
    method->Run();
    const TRows rows = CsvRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"LONGNAME", "SMPNAME", "SMPDATE", "SMPTIME", "NOTE", "PH"}));
    EXPECT_EQ(Column(rows, "PH"), (std::vector<std::string>{"7.1", "7.4"}));
    EXPECT_EQ(Column(rows, "NOTE"), (std::vector<std::string>{"n1", "n2"}));
  });
}

// Name and depths must come from the filter or probe registry, while XCOORD comes from the
// registry of the location the point belongs to: 3500000.5 for the filter at location 1 and
// 3500100 for the probe at location 2.
TEST_F(MeasurementExportEngineTest, FilterAndProbePointsTakeTheirRegistryRows) {
  OnEveryEngineWithPoints([&](TGClass_Database& database) {
    for (const auto& [point, name, top, bottom, x] :
         std::vector<std::tuple<std::string_view, std::string, std::string, std::string, std::string>>{
             {kPointF, "Filter 1", "2.5", "4", "3500000.5"}, {kPointP, "Probe 1", "0.5", "1", "3500100"}}) {
      SCOPED_TRACE(std::string(point));
      auto node = PointNode(database, point);
      auto method = Method(database, *node, meff_CSV);
      method->SetExportObjectFields(true);
      method->SetExportVisName(true);
      method->Run();
      EXPECT_EQ(method->ExportCount(), 1);
      const TRows rows = CsvRows();
      ASSERT_EQ(rows.size(), 2u);
      // The visible name stands before the columns of the registries.
      EXPECT_EQ(rows[0][0], "VISNAME");
      EXPECT_EQ(rows[1][0], "Punkt " + std::string(point));
      EXPECT_EQ(Column(rows, "INVNAME"), std::vector<std::string>{name});
      EXPECT_EQ(Column(rows, "INVZBEG"), std::vector<std::string>{top});
      EXPECT_EQ(Column(rows, "INVZEND"), std::vector<std::string>{bottom});
      EXPECT_EQ(Column(rows, "XCOORD"), std::vector<std::string>{x});
      // A point node brings its own result object, so the export has no reason to ask it for a
      // query.
      EXPECT_EQ(node->FExecutedQueryAsked, 0);
    }
  });
}

// The removal stands for a structure that lacks the column: its database table keeps it.
struct TLocRegWithoutZCOORDE {
  // The members are initialized in the order they are declared: the definitions first, then the
  // position found in them, then the empty keeper. The column must exist, since its position is
  // used without a check.
  TLocRegWithoutZCOORDE() : FDefs(GetSystemStructure("LOCREG")->GetFieldDefs()), FPosition(FDefs->FindFieldIndex("ZCOORDE")) {
    // The copy is made before the removal, because afterwards the definition is no longer there to
    // be copied.
    FKept->InsertFieldDefCopy(0, *FDefs->FieldDef(FPosition));
    FDefs->RemoveFieldAt(FPosition);
  }
  // The structure is shared, so the column goes back to its old position for the tests that
  // follow. As a destructor this also runs when an assertion leaves the test early.
  ~TLocRegWithoutZCOORDE() { FDefs->InsertFieldDefCopy(FPosition, *FKept->FieldDef(0)); }
  TGClass_FieldDefs* FDefs;
  std::int32_t FPosition;
  std::unique_ptr<TGClass_FieldDefs> FKept = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
};

TEST_F(MeasurementExportEngineTest, ALocationRegistryWithoutZCOORDEKeepsEveryValueUnderItsName) {
  OnEveryEngineWithPoints([&](TGClass_Database& database) {
    // Made only after the engine has been set up, because the setup still writes ZCOORDE into the
    // location rows.
    TLocRegWithoutZCOORDE without;
    auto node = PointNode(database, kPointF);
    auto method = Method(database, *node, meff_CSV);
    method->SetExportIdFields(true);
    method->Run();
    const TRows rows = CsvRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(std::count(rows[0].begin(), rows[0].end(), "ZCOORDE"), 0);
    // A placement by position would shift the values behind ZCOORDB by one column. The expected
    // values therefore include columns before the gap, right behind it and at the end of the row.
    const std::map<std::string, std::string> expected{
        {"PRJ_ID", "P00001"},    {"LOCID", "1"},     {"SHORTNAME", "BR1"}, {"ZCOORDB", "10.5"},
        {"INVNAME", "Filter 1"}, {"INVZBEG", "2.5"}, {"INVZEND", "4"},     {"INVID", std::string(kPointF)},
        {"PH", "8.2"},           {"NOTE", "n4"}};
    for (const auto& [header, value] : expected) EXPECT_EQ(Column(rows, header), std::vector<std::string>{value}) << header;
  });
}

// The steps change one setting at a time on the same method, so their order matters: later checks
// rely on names that were emptied earlier.
TEST_F(MeasurementExportEngineTest, EnablingFollowsTheFormatAndUserDefinedWritesNothing) {
  OnEveryEngineWithPoints([&](TGClass_Database& database) {
    auto node = QueryNode(database, {kPointA});
    auto method = Method(database, *node, meff_Excel);
    EXPECT_TRUE(method->GetExecuteEnabled());
    method->GetExportOptions_Excel()->SetOutFileName("");
    EXPECT_FALSE(method->GetExecuteEnabled());
    // Only the options of the chosen format count. The workbook name is still empty here, yet
    // Access is enabled by its own file and table name, and further down CSV is enabled although
    // the table name is empty.
    method->SetOutputFormat(meff_Access);
    EXPECT_TRUE(method->GetExecuteEnabled());
    method->GetExportOptions_Access()->SetTablename("");
    EXPECT_FALSE(method->GetExecuteEnabled());
    method->SetOutputFormat(meff_CSV);
    EXPECT_TRUE(method->GetExecuteEnabled());
    method->SetDataTypeDescriptor("");
    EXPECT_FALSE(method->GetExecuteEnabled());
    method->SetDataTypeDescriptor(kSDMType);
    method->SetOutputFormat(meff_UserDefined);
    EXPECT_FALSE(method->GetExecuteEnabled());
    // The run is started although it is not enabled. It must end without an error, without records
    // and without a file.
    method->Run();
    EXPECT_EQ(method->ExportCount(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(PathOf("Daten")));
  });
}

// Access counts as enabled once its names are set, so the refusal comes from the run itself. It is
// raised before the node is asked for its objects.
TEST_F(MeasurementExportEngineTest, AccessFilesRaise1094NamingTheFileAndWriteNothing) {
  OnEveryEngineWithPoints([&](TGClass_Database& database) {
    auto node = QueryNode(database, {kPointA});
    auto method = Method(database, *node, meff_Access);
    const TRaisedVarnikError raised = ExpectVarnikError([&] { method->Run(); });
    EXPECT_EQ(raised.ID, kMsgFunctionNotAvailable);
    EXPECT_NE(raised.Lines.find("Microsoft Access: Messwerte.mdb"), std::string::npos) << raised.Lines;
    EXPECT_TRUE(std::filesystem::is_empty(PathOf("Daten")));
    // No query was run for it.
    EXPECT_EQ(node->FExecutedQueryAsked, 0);
  });
}

TEST_F(MeasurementExportEngineTest, TargetsOutsideTheProgramDataFolderAreRefusedBeforeAnythingIsWritten) {
  OnEveryEngineWithPoints([&](TGClass_Database& database) {
    auto node = QueryNode(database, {kPointA});
    // Both targets are set in both rounds, and the format decides which one is checked. The first
    // climbs out of the folder by a relative path, the second is an absolute path beside it.
    for (const TExportFileFormat format : {meff_Excel, meff_CSV}) {
      auto method = Method(database, *node, format);
      method->GetExportOptions_Excel()->SetOutFileName("..\\Messwerte.xlsx");
      method->GetExportOptions_CSV()->SetOutFileName(PathOf("Messwerte.csv"));
      EXPECT_EQ(ExpectVarnikError([&] { method->Run(); }).ID, kMsgFileOutsideProgramData);
    }
    // Both refused names would end up in the folder above the program data, so that place is
    // checked as well as the program-data folder itself.
    EXPECT_FALSE(std::filesystem::exists(PathOf("Messwerte.xlsx")));
    EXPECT_FALSE(std::filesystem::exists(PathOf("Messwerte.csv")));
    EXPECT_TRUE(std::filesystem::is_empty(PathOf("Daten")));
    EXPECT_EQ(node->FExecutedQueryAsked, 0);
    // The refused run saved no settings.
    EXPECT_EQ(RegReadString("ChildWindows", "MesExport", "DATATYPE", "-"), "-");
  });
}

TEST_F(MeasurementExportEngineTest, AFileThatCannotBeWrittenRaisesNamingItAndSavesNoSettings) {
  OnEveryEngineWithPoints([&](TGClass_Database& database) {
    auto node = QueryNode(database, {kPointA});
    auto method = Method(database, *node, meff_CSV);
    // The export makes no folders.
    method->GetExportOptions_CSV()->SetOutFileName("fehlt\\Messwerte.csv");
    const TRaisedVarnikError raised = ExpectVarnikError([&] { method->Run(); });
    EXPECT_EQ(raised.ID, kMsgFileNotCreated);
    // The message gives the full path with the backslash of the entered name turned into a slash.
    EXPECT_NE(raised.Lines.find(DataPath("fehlt/Messwerte.csv")), std::string::npos) << raised.Lines;
    EXPECT_TRUE(std::filesystem::is_empty(PathOf("Daten")));
    EXPECT_EQ(RegReadString("ChildWindows", "MesExport", "DATATYPE", "-"), "-");
  });
}

// There are two ways to cancel, the method's own flag and the cancelled request. Both are tried
// with both formats, and neither may leave a partly written file.
TEST_F(MeasurementExportEngineTest, ACancelledRunWritesNothing) {
  OnEveryEngineWithPoints([&](TGClass_Database& database) {
    auto node = QueryNode(database, {kPointA, kPointC});
    for (const TExportFileFormat format : {meff_Excel, meff_CSV}) {
      auto method = Method(database, *node, format);
      method->SetCancel(true);
      method->Run();
      // The scope begins after the first run, so that run is stopped by its flag alone. It ends
      // with the loop round, which keeps the cancelled request away from the next format.
      TVDORequestCancelScope scope;
      CancelCurrentRequest();
      // A new method without the flag set, so only the cancelled request can stop it.
      Method(database, *node, format)->Run();
    }
    EXPECT_TRUE(std::filesystem::is_empty(PathOf("Daten")));
  });
}

// The node has no query to return. The run still counts as an export and writes its file, but
// without a header, although the header type is set for the workbook.
TEST_F(MeasurementExportEngineTest, ANodeWithoutObjectsSavesAnEmptyWorkbookAndAnEmptyText) {
  OnEveryEngineWithPoints([&](TGClass_Database& database) {
    TStandInPublicationNode node;
    node.FClassID = kTVOMDB_MesQueryClassID;
    node.FDatabase = &database;
    Method(database, node, meff_Excel)->Run();
    const auto sheets = Sheets();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_TRUE(sheets[0].second.empty());
    Method(database, node, meff_CSV)->Run();
    EXPECT_EQ(FileText(DataPath("Messwerte.csv")), "");
  });
}

TEST_F(MeasurementExportEngineTest, SettingsRoundTripAndAnUnknownDataTypeSavesNone) {
  OnEveryEngineWithPoints([&](TGClass_Database& database) {
    // The body runs once per engine, and its last part stores settings. Without this clearing the
    // second engine would find them instead of the defaults.
    RegClearSection("ChildWindows", "MesExport");
    RegClearSection("ChildWindows", "MesExport\\Excel");
    // Nothing stored: the items' defaults, and no header for the workbook.
    auto fresh = TG_Varnik::CreateRoot<TGClass_PublicationMethodExportMES>();
    EXPECT_EQ(fresh->DataTypeDescriptor(), "");
    EXPECT_FALSE(fresh->ExportIdFields());
    EXPECT_TRUE(fresh->ExportObjectFields());
    EXPECT_EQ(fresh->GetExportOptions_Excel()->HeaderType(), meh_None);
    EXPECT_TRUE(fresh->GetExportOptions_Excel()->StartExcel());
    EXPECT_EQ(fresh->GetExportOptions_CSV()->HeaderType(), meh_Shortname);
    EXPECT_EQ(fresh->GetOutputFormat(), meff_Excel);

    auto node = QueryNode(database, {kPointA});
    auto unknown = Method(database, *node, meff_CSV);
    // A data type the description does not know ends the run without an error. No file is written,
    // and the stored settings stay as they were.
    unknown->SetDataTypeDescriptor("XYZ");
    unknown->Run();
    EXPECT_FALSE(std::filesystem::exists(DataPath("Messwerte.csv")));
    EXPECT_EQ(RegReadString("ChildWindows", "MesExport", "DATATYPE", "-"), "-");

    auto method = Method(database, *node, meff_CSV);
    // The values are the opposite of the defaults checked above, so the loaded object cannot pass
    // merely by starting with its defaults. The run is a CSV export, and the workbook options must
    // be stored all the same.
    method->SetExportIdFields(true);
    method->SetExportObjectFields(false);
    method->GetExportOptions_Excel()->SetHeaderType(meh_LongWithUnit);
    method->GetExportOptions_Excel()->SetMesPointWorkSheets(true);
    method->GetExportOptions_Excel()->SetStartExcel(false);
    method->Run();
    auto loaded = TG_Varnik::CreateRoot<TGClass_PublicationMethodExportMES>();
    EXPECT_EQ(loaded->DataTypeDescriptor(), kSDMType);
    EXPECT_TRUE(loaded->ExportIdFields());
    EXPECT_FALSE(loaded->ExportObjectFields());
    EXPECT_EQ(loaded->GetExportOptions_Excel()->HeaderType(), meh_LongWithUnit);
    EXPECT_TRUE(loaded->GetExportOptions_Excel()->MesPointWorkSheets());
    EXPECT_FALSE(loaded->GetExportOptions_Excel()->StartExcel());
    // A header number outside the enumeration reads as none.
    RegWriteInteger("ChildWindows", "MesExport\\Excel", "HeaderType", 77);
    EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_PublicationMethodExportMES>()->GetExportOptions_Excel()->HeaderType(),
              meh_None);
  });
}

// This check needs no filled database and therefore runs once, not per engine. It covers the
// method and its three option classes by name.
TEST_F(MeasurementExportEngineTest, TheExportClassesNameTheirItems) {
  ExpectRealClassesNameTheirItems({"TGClass_PublicationMethodExportMES", "TGClass_ExportOptions_Excel",
                                   "TGClass_ExportOptions_Access", "TGClass_ExportOptions_CSV"},
                                  {}, true);
}

}  // namespace
}  // namespace varnik
