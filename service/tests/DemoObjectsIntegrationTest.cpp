// The run command's demonstration objects: the executable started with "-demo" on a fresh
// folder writes three objects of its own object type and the boreholes B1 to B3 into "Demo
// project North"; the three load back with their values, and a second start adds nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/app/StringResources.h"
#include "core/model/ProjectDefinitions.h"
#include "core/tests/support/TestSupport.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/tables/Record.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "objects/ObjectClasses.h"
#include "objects/records/DBDataObject.h"
#include "objects/records/DemoObjects.h"
#include "objects/location/VarnikObject.h"
#include "service/HttpServerObject.h"
#include "service/VarnikServiceCore.h"
#include "service/tests/support/DemoObjectsSupport.h"
#include "service/tests/support/ServiceFolder.h"
#include "service/tests/support/ServiceProcess.h"
#include "sql/BASDatabase.h"
#include "sql/DatabaseSettings.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// Runs the service executable twice on one temporary folder and inspects the SQLite database it
// leaves behind. The fixture prepares the folder, the ports and the configuration; StartAndStop
// runs the service until its administration channel answers, and OpenDemoDatabase then opens the
// file in the test process through the program's own classes, which is why this function registers
// them. The service is stopped whenever the test reads the database, and the test closes its own
// connection before the second start. That order is what lets the file's write time show whether
// the second start wrote anything.
void ProvideDemoObjectsTestClasses() {
  ProvideServiceCoreClasses();
  ProvideHttpServerClasses();
  ProvideTableClasses();
  ProvideDefinitionsClasses();
  ProvideDatabaseClasses();
  ProvideObjectClasses();
}

// All values are text, because they are compared with field contents as the record returns them:
// "1" and "1.5", without trailing zeros.
struct TExpectedSample {
  std::string From, To, Name, Soil;
};

// Coordinates and depths are text here as well: a Y of 5804390.0 is expected as "5804390".
struct TExpectedObject {
  std::string LongName, ShortName, X, Y, Elevation, EndDepth;
  std::vector<TExpectedSample> Samples;
};

// As a reader of the database sees them, in location order.
const std::vector<TExpectedObject> kExpected = {
    {"Borehole North 1", "N1", "3512480.5", "5804120.25", "52.3", "12.5",
     {{"1", "1.5", "N1-1", "Sand"}, {"4", "4.5", "N1-2", "Clay"}, {"9", "10", "N1-3", "Gravel"}}},
    {"Borehole North 2", "N2", "3512610", "5804275.5", "49.8", "8",
     {{"0.5", "1", "N2-1", "Topsoil"}, {"6", "7", "N2-2", "Silt"}}},
    {"Borehole North 3", "N3", "3512395.75", "5804390", "55.1", "20",
     {{"2", "2.5", "N3-1", "Sand"}, {"11", "12", "N3-2", "Marl"}, {"18.5", "19.5", "N3-3", "Limestone"}}},
};

class DemoObjectsTest : public TCoreClassesTest {
 protected:
  DemoObjectsTest() : TCoreClassesTest(ProvideDemoObjectsTestClasses), FFolder("varnik-demo-objects") {
    // The structures are shared by the whole process, so they are created only if no earlier test
    // has done so.
    if (SystemStructures() == nullptr) CreateSystemStructures();
    // Chosen before the folder is prepared, because the prepared service and the client in
    // StartAndStop must use the same port.
    FAdminPort = FreeLoopbackPort();
    PrepareServiceFolder(Service(), VARNIK_SERVICE_EXE, FAdminPort);
    // A free HTTP port: the demonstration configuration would take 8080.
    auto service = TG_Varnik::CreateRoot<TGClass_VarnikService>();
    service->HTTP_Server()->ServerConfig()->SetPort(FreeLoopbackPort());
    service->HTTP_Server()->ServerConfig()->SetLogFileFolder(Service().Log().string());
    // Written before any start, so the service finds this configuration with the free port and the
    // log folder inside the temporary folder.
    service->SaveVarnikClassToFile((Service().Bin() / "VarnikService.cfg").string());
  }
  // A failed assertion in StartAndStop returns before the stop there; the process is then ended
  // here.
  ~DemoObjectsTest() override { StopSpawnedService(FPid); }

  TServiceFolder Service() const { return {FFolder.Path()}; }
  fs::path DataFile() const { return Service().ProgramData() / "VarnikDemo.sqlite"; }
  std::string Console() const { return FileText(Service().Output()); }

  // Started as the run command starts it, until its administration channel answers.
  void StartAndStop() {
    FPid = SpawnService(Service().Exe().string(), Service().ProgramData().string(), Service().Output().string(),
                        "-demo");
    ASSERT_GT(FPid, 0);
    // Each try opens a new client, for up to 30 seconds. The test reads the console and the
    // database after this, so it relies on the demonstration data being written once the channel
    // answers.
    ASSERT_TRUE(WaitFor([&] { return TAdminClient(FAdminPort).Connected(); }, std::chrono::seconds(30)))
        << Console();
    StopSpawnedService(FPid);
  }

  std::unique_ptr<TGClass_Database> OpenDemoDatabase() const {
    auto database = TG_Varnik::CreateRoot<TGClass_Database>();
    database->INIT_CreatePhysicalLink(FDC_DataBase, "VarnikDemo");
    // The connection string names the service's data file and has to be set before the database is
    // opened.
    database->VDODatabase->DatabaseSettings().SetConnectionString("DriverID=SQLite;Database=" + DataFile().string());
    // EXPECT instead of ASSERT, because a fatal assertion can only be used in a function that
    // returns nothing.
    EXPECT_TRUE(database->VarnikOpen(true, "", true));
    return database;
  }

  // Has to stay the first of these members: FSettings takes its path from it, and members are
  // built in the order of their declaration and destroyed in reverse.
  TTempFolder FFolder;
  TSettingsFileGuard FSettings{FFolder.PathOf("settings.ini")};
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::uint16_t FAdminPort = 0;
  pid_t FPid = -1;
};

TEST_F(DemoObjectsTest, FirstStartWritesSixObjectsTheThreeLoadBackAndTheSecondAddsNothing) {
  StartAndStop();
  // Shows that this start really created the database, without which the comparison with the
  // second start would mean nothing.
  ASSERT_NE(Console().find("Demonstration database created."), std::string::npos) << Console();
  {
    std::unique_ptr<TGClass_Database> database = OpenDemoDatabase();
    const std::vector<std::string> projects =
        ColumnValues(*database, "SELECT DISTINCT PRJ_ID FROM " + database->SQL_GetTableName("LOC_LOCREG"));
    // All locations must lie in a single project, whose ID is then used to load the objects.
    ASSERT_EQ(projects.size(), 1u);
    const std::string projectID = projects[0];
    // Fills the project list that the next line searches.
    database->INIT_ReadProjectList();
    const TGClass_ProjectParams* project = database->ProjectList()->FindProjectParams(projectID);
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->PrjName(), "Demo project North");

    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    for (std::size_t i = 0; i < kExpected.size(); ++i) {
      const TExpectedObject& expected = kExpected[i];
      SCOPED_TRACE(expected.LongName);
      auto object = TGClass_VarnikObject::Empty_Create();
      // Location numbers start at 1, so index 0 of the expected list loads location 1. This ties
      // the order of kExpected to the order in which the objects were written.
      records->OBJECT_LoadData(*database, *object, projectID, static_cast<std::uint32_t>(i + 1));
      EXPECT_EQ(object->ObjectDescriptor(), kDemoObjectType);
      EXPECT_EQ(object->GENDATA_GetLongName(), expected.LongName);
      EXPECT_EQ(object->GENDATA_GetShortName(), expected.ShortName);
      EXPECT_EQ(object->GENDATA_GetFieldContent("XCOORD"), expected.X);
      EXPECT_EQ(object->GENDATA_GetFieldContent("YCOORD"), expected.Y);
      EXPECT_EQ(object->GENDATA_GetFieldContent("ZCOORDB"), expected.Elevation);
      // The end depth of the borehole is kept in this field, not an elevation.
      EXPECT_EQ(object->GENDATA_GetFieldContent("ZCOORDE"), expected.EndDepth);
      EXPECT_FALSE(object->GENDATA_GetFieldContent("VARNIKGUID").empty());
      TGClass_Table* samples = object->TABLES_FindTable(kDemoSampleTable);
      ASSERT_NE(samples, nullptr);
      // Fatal on purpose: the loop indexes the expected samples by record number and would run
      // past their end if there were more records.
      ASSERT_EQ(samples->RecordCount(), static_cast<std::int32_t>(expected.Samples.size()));
      // The index starts at 0 and the running number in the INVID at 1, so the first sample ends
      // in "PRB001".
      for (std::int32_t s = 0; s < samples->RecordCount(); ++s) {
        const TGClass_Record& record = *samples->FindRecord(s);
        const TExpectedSample& sample = expected.Samples[static_cast<std::size_t>(s)];
        EXPECT_EQ(record.GetValue(samples->FindFieldIndex("INVZBEG")), sample.From);
        EXPECT_EQ(record.GetValue(samples->FindFieldIndex("INVZEND")), sample.To);
        EXPECT_EQ(record.GetValue(samples->FindFieldIndex("INVNAME")), sample.Name);
        EXPECT_EQ(record.GetValue(samples->FindFieldIndex("SOIL")), sample.Soil);
        // The sample's INVID: the object's key, "PRB" and its running number.
        EXPECT_EQ(record.GetValue(samples->FindFieldIndex("INVID")),
                  object->INVID_GetLocationINVID().substr(0, 10) + "PRB00" + std::to_string(s + 1));
        EXPECT_FALSE(record.GetValue(samples->FindFieldIndex("VARNIKGUID")).empty());
      }
    }
    // Mirrored into the sample registry, and each sample's insert has its history row.
    EXPECT_EQ(ColumnValues(*database, "SELECT COUNT(*) FROM " + database->SQL_GetTableName("LOC_PRBREG")),
              std::vector<std::string>{"10"});
    // The expected samples add up to 3 + 2 + 3 = 8, one history row each. The registry above holds
    // two rows more than that.
    EXPECT_EQ(ColumnValues(*database, "SELECT COUNT(*) FROM " + database->SQL_GetTableName("HIS_VDEMOPRB")),
              std::vector<std::string>{"8"});
    // Released before the service opens the same file again.
    database->VarnikClose();
  }

  // Read after the test's own connection is closed, so that nothing the test did can count as a
  // change by the second start.
  const fs::file_time_type firstWrite = fs::last_write_time(DataFile());
  StartAndStop();
  // The first start printed this message, so the output file must hold only what the second one
  // wrote.
  EXPECT_EQ(Console().find("Demonstration database created."), std::string::npos) << Console();
  // Stronger than counting rows: an unchanged write time means the file was not written at all.
  EXPECT_EQ(fs::last_write_time(DataFile()), firstWrite);
  // Opened only after the write time has been compared, so that opening it cannot disturb that
  // check.
  std::unique_ptr<TGClass_Database> database = OpenDemoDatabase();
  // The three objects and the boreholes B1 to B3, no more.
  EXPECT_EQ(ColumnValues(*database, "SELECT COUNT(*) FROM " + database->SQL_GetTableName("LOC_LOCREG")),
            std::vector<std::string>{"6"});
  database->VarnikClose();
}

}  // namespace
}  // namespace varnik
