// The sample import on a database: samples of a stored object matched by depth and name, new
// ones made once and saved with the object, and the measurements written under their INVIDs;
// and the copy of an object's measurements into another database.
#include "exchange/imports/MesImport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/text/DateText.h"
#include "exchange/imports/ImportLinks.h"
#include "exchange/imports/ImportSource.h"
#include "exchange/tests/support/MesImportTestSupport.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/model/ValueLists.h"
#include "model/tables/ImportRecordInfo.h"
#include "objects/records/DBDataObject.h"
#include "objects/tests/support/MeasurementTestDatabase.h"
#include "objects/tests/support/StoredObjectType.h"

namespace varnik {
namespace {

// Fixed time that the importer's clock returns, so the first and last protocol lines can be
// compared exactly.
constexpr double kClock = 45355.5;
// A location as a measuring point: its INVID has the general data's investigation type.
constexpr std::string_view kObject = "PRJ0010012LOC000";
// The one sample that StoreObject writes for object 12; an import must never hand this number out
// again.
constexpr std::string_view kFirstSample = "PRJ0010012PRB001";
// Never stored by the fixture. It is the INVID the importer has to form itself: same project and
// object as the stored sample, type PRB, next number after 001.
constexpr std::string_view kNewSample = "PRJ0010012PRB002";

// Fixture for running one importer against a database. The run classes come first in the base
// list, so they are constructed before the database base and outlive it; the importer, as a
// member, is destroyed before both. The constructor sets up what does not depend on a database,
// and WithObjectAndDataType adds the data type lookup and the sample structure for each database.
class MesSampleImportTest : private TMesImportRunClassesProvided, public TMeasurementDatabaseTest {
 protected:
  // Links the source to the stored data before any database exists. The same importer then serves
  // each engine a test runs on, so whatever a run changes in it is still there for the next one.
  MesSampleImportTest() : TMeasurementDatabaseTest("mesimportsamples") {
    FImport = TG_Varnik::CreateRoot<TGClass_GMesImport>();
    FImport->ImportMode = GMesImportMesData_Samples;
    FImport->Now = [] { return kClock; };
    FImport->ParameterLink()->SetDataObjectTypeDesc(kSDMType);
    // Each entry is an object's INVID and the text that stands for it in the source. B99 is linked
    // on purpose to an object that no test stores, so its record gets past the link and fails at
    // the object.
    FImport->MesPointLink()->ImportLinks(TStringList({std::string(kObject) + "=B12", "PRJ0010099LOC000=B99"}), true);
    // The column that holds the texts B12 and B99 in the test sources.
    FImport->MesPointLink()->PrepareAddedLinks("Point");
    // Destination field on the left, source column on the right. A leading # sends the value to
    // the sample, the others belong to the measurement.
    FImport->ParameterLink()->ImportLinks(
        TStringList({"#INVZBEG=Top", "#INVZEND=Bottom", "#INVNAME=Name", "SMPDATE=Date", "PH=pH"}));
    FImport->SupportedSmpFields = TStringList({"#INVZBEG", "#INVZEND", "#INVNAME"});
  }

  // Reads the text with the importer's own data source settings. The caller owns the table and
  // passes the same one to the building and to the execution of the import.
  std::unique_ptr<TGClass_Table> Source(std::string_view text) {
    return ReadTestImportSource(PathOf("samples.csv"), text, FImport->DataSource());
  }

  // The stored type, its samples of the investigation type "PRB", and the test data type's tables.
  static void OpenWithSamplesAndDataType(TGClass_Database& database) {
    auto definitions = StoredObjectTypeDefinitions();
    // Has to be set before the database is opened with these definitions: the imported records
    // take their INVTYPE, and new samples the PRB in their INVID, from this type.
    definitions->FindDefinitionsCoreStructure(kStoredSamples)->GetDescription()->SetTab_InvestigationType("PRB");
    // A fatal failure leaves just the function it happens in, so the helper stops here on an error
    // and its callers wrap their own call in the same macro.
    ASSERT_NO_FATAL_FAILURE(OpenWithStoredObjectType(database, *definitions));
    MEASUREMENTS_CheckDataTypeStructures(database, *TestDataType(kSDMType, false));
  }

  // A stored object with general data and, with a sample INVID, sample 1 (1.5 to 2.5, "P1").
  static void StoreObject(TGClass_Database& database, std::string_view project, std::uint32_t id,
                          std::string_view sample) {
    // The object is filled in memory first; nothing reaches the database until the last two calls.
    auto object = NewStoredObject(database, project, id);
    AddStoredRecord(*object, kStoredGeneral, 1, {{"SHORTNAME", "B" + std::to_string(id)}, {"LONGNAME", "Bohrung"}});
    // An empty INVID gives an object with general data and no sample, as the archive's target
    // object needs.
    if (!sample.empty())
      AddStoredRecord(*object, kStoredSamples, 1,
                      {{"INVID", std::string(sample)}, {"INVZBEG", "1.5"}, {"INVZEND", "2.5"}, {"INVNAME", "P1"},
                       {"KIND", "G"}});
    object->TABLES_SetAllUpdStatus();
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    // The object is registered with an insert before its data is saved under it.
    records->OBJECT_LOCREGCmd(database, *object, sql::tecmd_insert);
    records->OBJECT_SaveData(database, *object, TPJO_SaveLOCOptions{});
  }

  // The database's own catalogue: the test data type, and "PRB" points measured with it.
  static void DescribeMeasurements(TGClass_Database& database) {
    // Keeps a catalogue the database already has, so the additions below extend it instead of
    // replacing it.
    if (!database.MeasurementDescription)
      database.MeasurementDescription = CreateDatabaseMeasurementDescription(database);
    TGClass_MeasurementDescription& description = *DatabaseMeasurementDescription(database);
    description.GetDataTypes()->Insert(TestDataType(kSDMType, false));
    // The point type refers to the data type by name, so the name must be the one inserted in the
    // line before.
    description.GetInvTypes()->AddInvType("PRB")->GetDataTypes()->AddString(kSDMType);
  }

  // Object 12 holds sample 1.
  void WithObjectAndDataType(const std::function<void(TGClass_Database&)>& body) {
    // Runs once per engine, each time with a freshly filled database but the same importer; the
    // lookup and the sample structure are therefore set again on each pass.
    OnEveryEngineClosed([&](TGClass_Database& database) {
      ASSERT_NO_FATAL_FAILURE(OpenWithSamplesAndDataType(database));
      auto sdm = TestDataType(kSDMType, false);
      // Refers to sdm by reference, so the lookup is valid while body runs and must be replaced
      // before it is used in another run. Any other type name gets null.
      FImport->FindDataType = [&](std::string_view d) { return d == kSDMType ? sdm.get() : nullptr; };
      StoreObject(database, "PRJ001", 12, kFirstSample);

      std::unique_ptr<TG_Varnik> copy = database.ObjectTypeDefinitions->FindDefinitionsCoreStructure(kStoredSamples)
                                            ->CreateCopy();
      // The copy comes back as the base class; release hands it over to the importer, which then
      // owns a structure independent of the database's definitions.
      FImport->SampleTableStructure.reset(static_cast<TGClass_TableStructure*>(copy.release()));
      body(database);
    });
  }

  std::unique_ptr<TGClass_GMesImport> FImport;
};

// Building sorts the five records into states and writes no INVIDs yet; executing makes the sample
// and stores the measurements. The record that matches the stored sample counts as not imported,
// so just the two records of the new sample reach the tables.
TEST_F(MesSampleImportTest, SamplesAreFoundOrMadeOnceAndTheMeasurementsGoUnderThem) {
  auto source = Source(
      "Point;Top;Bottom;Name;Date;pH\n"
      "B12;1.50;2.5;p1;04.03.2024;7\n"   // the stored sample: numbers as numbers, the name in any case
      "B12;3;4;P2;05.03.2024;8\n"        // a new sample
      "B12;3;4;P2;06.03.2024;9\n"        // the same new sample again
      "B12;5;;P3;07.03.2024;1\n"         // no bottom: the sample cannot be told apart
      "B99;1;2;X;08.03.2024;2\n");       // no such object
  WithObjectAndDataType([&](TGClass_Database& database) {
    FImport->BuildDataTypeImportData(database, source.get());
    // Refers to the importer's own table, so the INVIDs that the execution fills in are visible
    // through it later.
    const TGClass_Table& data = *FImport->ImportData;
    ASSERT_EQ(data.RecordCount(), 5);
    // The sample fields from the third on follow the measurement's; its INVID is the object's.
    EXPECT_GE(data.FindFieldIndex("INVIDMI"), 0);
    EXPECT_GE(data.FindFieldIndex("#INVZBEG"), 0);
    // The sample's INVID is not added as a second column, since the measurement's INVID field
    // already carries it.
    EXPECT_LT(data.FindFieldIndex("#INVID"), 0);
    // Until the execution the record bears the measuring point's INVID; the sample it will belong
    // to has no number yet.
    EXPECT_EQ(data.GetRecord(1)->GetValue("INVID"), kObject);
    EXPECT_EQ(data.GetRecord(1)->GetValue("INVTYPE"), "PRB");

    EXPECT_EQ(StateOf(*data.GetRecord(0)), gmirs_ExistingSampleData);
    EXPECT_EQ(data.GetRecord(0)->GetValue("#KIND"), "G");  // the stored sample's values are shown
    EXPECT_EQ(StateOf(*data.GetRecord(1)), gmirs_NewImport);
    EXPECT_EQ(StateOf(*data.GetRecord(2)), gmirs_NewImport);
    EXPECT_EQ(StateOf(*data.GetRecord(3)), gmirs_WithoutSampleData);
    EXPECT_EQ(StateOf(*data.GetRecord(4)), gmirs_ErrorInSampleData);
    // Five records in all: two for the new sample, and three left out, namely the existing sample,
    // the missing bottom and the unknown object.
    EXPECT_EQ(FImport->Counts.CountNewRecords, 2);
    EXPECT_EQ(FImport->Counts.CountNoImportRecords, 3);

    // Drops earlier lines, also those of a previous engine's run, so that front() below is the
    // first line written by the execution.
    FImport->ImportProtocol.Clear();
    EXPECT_TRUE(FImport->ExecuteDataTypeImportData(source.get()));
    // Both records give 3 to 4 and P2, so the second must find the sample made for the first
    // instead of taking number 003.
    EXPECT_EQ(data.GetRecord(1)->GetValue("INVID"), kNewSample);
    EXPECT_EQ(data.GetRecord(2)->GetValue("INVID"), kNewSample);

    const auto column = [&](std::string_view sql) { return Values(*database.VDODatabase, sql); };
    // The database forms the real table name, so the queries do not depend on its naming.
    const std::string samples = database.SQL_GetTableName("LOC_" + std::string(kStoredSamples));
    EXPECT_EQ(column("SELECT INVID FROM " + samples + " ORDER BY INVID"),
              (std::vector<std::string>{std::string(kFirstSample), std::string(kNewSample)}));
    EXPECT_EQ(column("SELECT INVNAME FROM " + samples + " WHERE INVID = '" + std::string(kNewSample) + "'"),
              std::vector<std::string>{"P2"});
    // Ordered by SMPID, the rows follow the source: pH 8 and then 9, both under the new sample.
    EXPECT_EQ(column("SELECT INVID FROM " + TableName(database, "MESREG") + " ORDER BY SMPID"),
              (std::vector<std::string>{std::string(kNewSample), std::string(kNewSample)}));
    const std::vector<std::string> ph = column("SELECT PH FROM " + TableName(database, "MSDTAB01") + " ORDER BY SMPID");
    // Fatal, because the next lines index both elements.
    ASSERT_EQ(ph.size(), 2u);
    // Compared as a number, since the text an engine returns for it is not what matters here.
    EXPECT_EQ(std::stod(ph[0]), 8.0);
    EXPECT_EQ(std::stod(ph[1]), 9.0);

    // Samples have no parameter line.
    const std::vector<std::string> protocol(FImport->ImportProtocol.begin(), FImport->ImportProtocol.end());
    ASSERT_FALSE(protocol.empty());
    EXPECT_EQ(protocol.front(), "Import samples: " + DateTimeToLocalOrderText(kClock));
    EXPECT_EQ(std::count_if(protocol.begin(), protocol.end(),
                            [](const std::string& line) { return line.starts_with("Parameters"); }),
              0);
    EXPECT_EQ(protocol.back(), "Data import completed. " + DateTimeToLocalOrderText(kClock));
  });
}

// Empty depths and names are alike: records without them share the one sample they made.
TEST_F(MesSampleImportTest, RecordsWithoutDepthsOrNameShareOneNewSample) {
  // Parameters for a source without Top, Bottom and Name columns; the point link from the
  // constructor stays in use.
  FImport->ParameterLink()->ImportLinks(TStringList({"#KIND=Kind", "SMPDATE=Date", "PH=pH"}));
  // With no depth or name field supported, both records are new imports, unlike the record with
  // the missing bottom in the test above.
  FImport->SupportedSmpFields.Clear();
  auto source = Source("Point;Kind;Date;pH\nB12;K;05.03.2024;8\nB12;K;06.03.2024;9\n");
  WithObjectAndDataType([&](TGClass_Database& database) {
    FImport->BuildDataTypeImportData(database, source.get());
    ASSERT_EQ(FImport->ImportData->RecordCount(), 2);
    EXPECT_EQ(StateOf(*FImport->ImportData->GetRecord(0)), gmirs_NewImport);
    EXPECT_TRUE(FImport->ExecuteDataTypeImportData(source.get()));
    EXPECT_EQ(Values(*database.VDODatabase, "SELECT INVID FROM " + TableName(database, "MESREG") + " ORDER BY SMPID"),
              (std::vector<std::string>{std::string(kNewSample), std::string(kNewSample)}));
    // The stored sample has depths and a name, so it does not match the empty ones and keeps its
    // G; the new sample carries the K from the source.
    EXPECT_EQ(Values(*database.VDODatabase,
                     "SELECT KIND FROM " + database.SQL_GetTableName("LOC_" + std::string(kStoredSamples)) +
                         " ORDER BY INVID"),
              (std::vector<std::string>{"G", "K"}));
  });
}

// The copied rows get the target's project and object number and keep the point's type and number:
// PRJ0010012PRB001 becomes PRJ0020005PRB001.
TEST_F(MesSampleImportTest, AnObjectsMeasurementsMoveToTheSamePointsOfTheArchiveObject) {
  // A quote followed by SQL text. It has to arrive as plain data; joined into a statement
  // unescaped, it would end the literal.
  constexpr std::string_view kInjection = "x'); DROP TABLE MES_MESREG; --";
  WithObjectAndDataType([&](TGClass_Database& source) {
    // A second object with its own measurement in the same tables, to show that the copy is
    // limited to the object passed in.
    StoreObject(source, "PRJ001", 13, "PRJ0010013PRB001");
    AddSample(source, kSDMType, 1, kFirstSample, "04.03.2024", "", "", "PRB");
    AddTab01Row(source, kSDMType, 1, kFirstSample, "04.03.2024", {{"PH", "7"}, {"NOTE", kInjection}});
    AddSample(source, kSDMType, 2, "PRJ0010013PRB001", "05.03.2024", "", "", "PRB");  // another object's
    AddTab01Row(source, kSDMType, 2, "PRJ0010013PRB001", "05.03.2024", {{"PH", "5"}});
    DescribeMeasurements(source);

    // The archive is SQLite whichever engine the source runs on, so the copy also goes between
    // different engines.
    std::unique_ptr<TGClass_Database> archive = NewDatabase(NewSQLiteDatabase("archive.db"), "Archiv");
    ASSERT_NO_FATAL_FAILURE(OpenWithSamplesAndDataType(*archive));
    DescribeMeasurements(*archive);
    // No sample is stored for the target object; its measurements are still expected under the
    // INVID of sample 001.
    StoreObject(*archive, "PRJ002", 5, "");

    // Reads an object back from its database, as StoreObject keeps none of those it writes.
    const auto loaded = [](TGClass_Database& database, std::string_view project, std::uint32_t id) {
      std::unique_ptr<TGClass_VarnikObject> object = TGClass_VarnikObject::Database_Create(&database);
      TG_Varnik::CreateRoot<TGClass_DBData_Object>()->OBJECT_LoadData(database, *object, project, id);
      return object;
    };
    auto from = loaded(source, "PRJ001", 12);
    auto to = loaded(*archive, "PRJ002", 5);
    // Undoes what the helper set, so the data types have to come from the catalogues described in
    // the two databases.
    FImport->FindDataType = nullptr;
    FImport->SampleTableStructure.reset();
    FImport->ImportMode = GMesImportMesData_MesData;
    FImport->AddDataToArchive(source, *archive, *from, *to);

    const auto column = [&](std::string_view field, std::string_view table) {
      return Values(*archive->VDODatabase, "SELECT " + std::string(field) + " FROM " + TableName(*archive, table));
    };
    EXPECT_EQ(column("INVID", "MESREG"), std::vector<std::string>{"PRJ0020005PRB001"});
    EXPECT_EQ(column("INVID", "MSDTAB01"), std::vector<std::string>{"PRJ0020005PRB001"});
    const std::vector<std::string> ph = column("PH", "MSDTAB01");
    ASSERT_EQ(ph.size(), 1u);
    EXPECT_EQ(std::stod(ph[0]), 7.0);
    EXPECT_EQ(column("NOTE", "MSDTAB01"), std::vector<std::string>{std::string(kInjection)});
    // The source keeps its rows.
    EXPECT_EQ(Values(*source.VDODatabase, "SELECT SMPID FROM " + TableName(source, "MESREG")).size(), 2u);
    // The test made this database itself, so it also closes it.
    archive->VarnikClose();
  });
}

}  // namespace
}  // namespace varnik
