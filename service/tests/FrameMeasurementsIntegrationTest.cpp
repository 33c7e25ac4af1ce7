// A variable text's measurement macros on the executable: a web site on a database the test makes
// as the demonstration makes its own, with a test data type whose pressure the first sample of
// "Borehole North 1" holds three times; a layout's single-object frame shows its maximum and unit.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "catalogues/CatalogueServices.h"
#include "catalogues/measurements/DataTypeAdding.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/MeasurementServices.h"
#include "core/app/LocalizeStrings.h"
#include "core/app/StringResources.h"
#include "core/app/UsersAndGroups.h"
#include "core/model/ProjectDefinitions.h"
#include "core/tests/support/TestSupport.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "database/model/DemoDatabase.h"
#include "drawings/DrawingClasses.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "drawings/frames/VariableText.h"
#include "graphics/axes/AxisClasses.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicClasses.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/WebLayoutConfig.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/signs/SignClasses.h"
#include "graphics/styles/StyleClasses.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/tables/FieldDef.h"
#include "model/tables/Record.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "objects/ObjectClasses.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"
#include "objects/records/DemoObjects.h"
#include "service/ServiceClasses.h"
#include "service/data/WebSites.h"
#include "service/tests/support/DemoObjectsSupport.h"
#include "service/tests/support/FrameTestSite.h"
#include "service/tests/support/PortalAnswers.h"
#include "service/tests/support/SpawnedService.h"
#include "sql/BoundSql.h"
#include "sql/DatabaseSettings.h"
#include "sql/VDODatabase.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// Renders a layout through a spawned service and compares the words of the resulting PDF. The
// suite's set-up writes the layout, the service's configuration and a filled database to disk, and
// starts the service last, as that process gets its data from those files. The running service and
// the demo user's token are static members shared by the suite, and requests need both. The names
// below are used in the layout's macros, the table names and the request addresses, so they are
// kept in one place.
constexpr std::string_view kSite = "Messwerte", kDatabase = "MesswertTest", kLayout = "Messwerte";
constexpr std::string_view kDataType = "UTD", kParameter = "DRUCK", kUnit = "kPa";

// The test process needs these classes itself, as it builds the layout, the configuration and the
// database before the service runs.
void ProvideFrameMeasurementsTestClasses() {
  ProvideServiceHostClasses();
  ProvideTableClasses();
  ProvideDefinitionsClasses();
  ProvideDatabaseClasses();
  ProvideObjectClasses();
  ProvideCatalogueClasses();
  ProvideStyleClasses();
  ProvideSignClasses();
  ProvideGraphicClasses();
  ProvideAxisClasses();
  ProvideDrawingClasses();
}

// A description holding the test data type: one numeric parameter in kilopascal.
std::unique_ptr<TGClass_MeasurementDescription> PressureDescription() {
  auto description = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
  TGClass_MeasurementDataType* dataType = description->GetDataTypes()->AddDataType(kDataType);
  dataType->DisplayName_LocalizeStrings()->SetString(gstr_automatic, "Test pressure");
  TGClass_FieldDef* def = dataType->ImportFromXLSGetFieldDefAndGroup("G01", kParameter);
  def->SetField_Name(kParameter);
  def->SetField_Type("N");
  def->SetField_Len(20);
  // The decimals decide how the value is shown: a stored 7 appears as 7.0000 in the PDF. The unit
  // set below is the text that the second macro prints.
  def->SetField_Dec(4);
  def->SetField_Grp("G01");
  def->SetField_Unit(kUnit);
  def->SetParam_ID(1);
  return description;
}

// One measurement of the test type at a sample: its registry row and its value row, each keyed
// by the sample ID and the sample's INVID.
void AddPressure(TGClass_Database& ADatabase, std::int64_t ASampleID, std::string_view AINVID, std::string_view AValue) {
  const auto insert = [&](const std::string& ATable, std::string_view ALastColumn, std::string_view ALastValue,
                          TVarnikFieldType ALastType) {
    // AddText hands back the text that stands for the value in the statement, and the value itself
    // travels in Params. The three calls have to follow the order of the column list. Table and
    // column names are put in directly, as they are constants of this test.
    TBoundSql bound;
    std::string values = bound.AddText(std::to_string(ASampleID), varnft_Int, "SMPID");
    values += "," + bound.AddText(AINVID, varnft_Text, "INVID");
    values += "," + bound.AddText(ALastValue, ALastType, ALastColumn);
    ADatabase.VDODatabase->VDO_ExecuteSQL("INSERT INTO " + ADatabase.SQL_GetTableName(ATable) + " (SMPID,INVID," +
                                              std::string(ALastColumn) + ") VALUES (" + values + ")",
                                          bound.Params());
  };
  insert("MES_MESREG", "DAT_TYPE", kDataType, varnft_Text);
  // For this type the table is MES_UTDTAB01 and the column DRUCK. The value arrives as text and is
  // bound as a double.
  insert("MES_" + std::string(kDataType) + "TAB01", kParameter, AValue, varnft_Double);
}

class FrameMeasurementsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterCoreClassesOnce(&ProvideFrameMeasurementsTestClasses);
    // The structures belong to the whole process, so they are created just when nothing before has
    // done so.
    if (SystemStructures() == nullptr) CreateSystemStructures();
    FService = std::make_unique<TGuardedSpawnedService>("varnik-frame-measurements");
    fs::create_directories(Root());
    // The measurement macros: the first sample's maximum and the parameter's unit.
    const std::string parameter = std::string(kDataType) + ":" + std::string(kParameter);
    // The layout's text becomes "Max $SMP(1).UTD:DRUCK@MAX()$ $UTD:DRUCK@~US$": the first macro
    // goes through sample 1, the second needs the parameter alone.
    SingleObjectTextLayout("Max $SMP(1)." + parameter + "@MAX()$ $" + parameter + "@~US$")->SaveToFile(LayoutFile());

    auto service = FService->NewConfiguration();
    AddFrameTestSite(*service, kSite, kDatabase, Root(), kLayout, LayoutFile());
    // A failed ASSERT in a helper returns from that helper alone, so set-up has to ask after such
    // a call whether to go on. Without this the service would start on an unfinished site.
    if (HasFatalFailure()) return;
    service->SaveVarnikClassToFile((Service().Bin() / "VarnikService.cfg").string());

    CreateMeasurementDatabase();
    if (HasFatalFailure()) return;
    // Comes after the configuration is saved and the database is closed. The token can be fetched
    // once the service is up.
    FService->Start("-demo");
    if (HasFatalFailure()) return;
    FToken = FService->DemoUserToken();
  }

  // Ends the service while the test program is still running, rather than leaving it to the
  // destruction of static objects.
  static void TearDownTestSuite() { FService.reset(); }

  static TServiceFolder Service() { return FService->Folder(); }
  static fs::path Root() { return Service().Root / "site"; }
  static std::string LayoutFile() { return (Root() / (std::string(kLayout) + ".vlo")).string(); }
  static TAnswer Request(std::string_view ATarget) { return Get(FService->HTTPPort(), ATarget, "Bearer " + FToken); }

  // The demonstration's objects on a database of the test's, and the test type's three
  // measurements at the first sample of "Borehole North 1" (location 1).
  static void CreateMeasurementDatabase() {
    // An error of the database steps would otherwise leave set-up as a bare exception; here it
    // becomes a fatal failure that shows the whole error list, and the caller's check stops the
    // set-up.
    try {
      RegisterMeasurementServices();
      const std::unique_ptr<TGClass_Database> database = CreateFilledDemoDatabase(Service().ProgramData(), kDatabase);
      ASSERT_NE(database, nullptr);
      const std::unique_ptr<TGClass_MeasurementDescription> source = PressureDescription();
      // The type has to be in the database before AddPressure writes rows for it. The source
      // description stays alive through the call, which takes the data type out of it by
      // reference.
      ASSERT_TRUE(MEASUREMENTS_ROOT_AddDataType(*database, *source->DATATYPE_ROOT_FindDataType(kDataType), 0, nullptr,
                                                nullptr));
      const std::string sample = FirstSampleINVID(*database, 1);
      ASSERT_FALSE(sample.empty());
      // After the demonstration's own water analyses.
      TStringList last;
      database->VDODatabase->ReadFieldValues(
          "SELECT MAX(SMPID) FROM " + database->SQL_GetTableName("MES_MESREG"), last);
      // New rows continue after the greatest ID: after 12 they would get 13, 14 and 15. MAX over
      // an empty table yields no number, and stoll would throw on an empty text, so that case
      // starts from 0.
      std::int64_t sampleID = last.Count() > 0 && !last[0].empty() ? std::stoll(last[0]) : 0;
      // The greatest value stands in the middle, so a macro that took the first or the last
      // measurement would not show 7.
      for (const char* value : {"3", "7", "5"}) AddPressure(*database, ++sampleID, sample, value);
      // Closed here so that the service, started next, opens a finished database that this process
      // no longer holds.
      database->VarnikClose();
    } catch (const EVarnikError& e) {
      FAIL() << e.what() << "\n" << ErrorListText(e, true);
    }
  }

  static std::string FirstSampleINVID(TGClass_Database& ADatabase, std::uint32_t ALocationID) {
    TStringList projects;
    ADatabase.VDODatabase->ReadFieldValues("SELECT DISTINCT PRJ_ID FROM " + ADatabase.SQL_GetTableName("LOC_LOCREG"),
                                           projects);
    // The empty text means that nothing was found, here and when the sample table is missing or
    // has no records; the caller asserts against it.
    if (projects.Count() == 0) return {};
    auto object = TGClass_VarnikObject::Database_Create(&ADatabase);
    // Loads the location with its tables into the object, taking the first project listed. The
    // loader itself is a temporary and is gone after this statement, while the object keeps the
    // data.
    TG_Varnik::CreateRoot<TGClass_DBData_Object>()->OBJECT_LoadData(ADatabase, *object, projects[0], ALocationID);
    const TGClass_Table* samples = object->TABLES_FindTable(kDemoSampleTable);
    return samples != nullptr && samples->RecordCount() > 0
               ? samples->FindRecord(0)->GetValue(samples->FindFieldIndex("INVID"))
               : std::string();
  }

  static inline std::unique_ptr<TGuardedSpawnedService> FService;
  static inline std::string FToken;
};

TEST_F(FrameMeasurementsTest, TheFramesTextShowsTheMaximumOfTheFirstSampleAndTheUnit) {
  // The image request needs an object ID, so it is looked up by the object's long name in the
  // service's own answer and not fixed in the test.
  const std::map<std::string, std::string> ids =
      ObjectIDsByLongName(Request("/GetData?WEBSITE=" + std::string(kSite) + "&RequestData=ObjectMeta").Body);
  ASSERT_TRUE(ids.contains("Borehole North 1"));
  const TAnswer pdf = Request("/GetImage?WEBSITE=" + std::string(kSite) + "&LAYOUT=" + std::string(kLayout) +
                              "&ObjectID1=" + ids.at("Borehole North 1") + "&ImageType=PDF");
  // A failed request would answer with another content type; its body is then printed, as it is
  // likelier to tell the reason than a PDF reader's error.
  ASSERT_EQ(HeadValue(pdf.Head, "Content-Type"), "application/pdf") << pdf.Body;
  const fs::path file = Service().Root / "measurements.pdf";
  PutFileText(file, pdf.Body);
  std::string shown;
  // The words are joined with single blanks, so their positions on the page do not matter: "Max",
  // "7.0000" and "kPa" give "Max 7.0000 kPa". Any further word on the page would fail the
  // comparison.
  for (const TPdfWord& word : PdfWords(file)) shown += (shown.empty() ? "" : " ") + word.Text;
  // The parameter keeps four decimals.
  EXPECT_EQ(shown, "Max 7.0000 kPa");
}

}  // namespace
}  // namespace varnik
