// A ground description stored with its object on SQLite: read back, its samples follow the
// object's sample records at once, and a feet unit system converts its depths.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/util/ClassStream.h"
#include "core/util/ZipArchive.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "model/tests/support/TestUnitCatalogue.h"
#include "objects/ObjectClasses.h"
#include "objects/grounddesc/GroundDescBorehole.h"
#include "objects/grounddesc/GroundDescLayers.h"
#include "objects/grounddesc/GroundDescSamples.h"
#include "objects/grounddesc/GroundDescStyles.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"
#include "objects/tests/support/ClassesProvided.h"
#include "objects/tests/support/GroundDescTestClasses.h"
#include "objects/tests/support/ObjectTypeTestDatabase.h"
#include "sql/BASDatabase.h"
#include "sql/CommandLog.h"

namespace varnik {
namespace {

using TGroundDescStoredClassesProvided = TClassesProvided<&ProvideObjectClasses>;

// The option bit that makes a table carry class data; set for BOHRGD alone, whose blob holds the
// ground description.
constexpr std::uint32_t kIsClassData = 1U << 10;
constexpr std::string_view kUS = TGClass_FieldDef::BuiltInUnitSystemGUID;

// Base classes are constructed in the order written, so the object classes are provided before the
// database fixture is set up and remain available until it has been torn down.
class GroundDescStoredTest : private TGroundDescStoredClassesProvided, public TModelDatabaseTest {
 protected:
  GroundDescStoredTest() : TModelDatabaseTest("gdstored") {}

  // Defines a table from field names alone and derives type, length, decimals and unit from the
  // name. A new field name therefore becomes a text column of 20 characters unless it fits one of
  // the patterns below.
  static void AddTable(TGClass_ObjectTypeDefinitions& definitions, std::string_view descriptor, std::uint16_t kind,
                       std::initializer_list<const char*> fields, std::uint32_t options = 0) {
    TGClass_TableStructure* structure = definitions.AddCoreTableStructure(descriptor);
    structure->GetDescription()->SetTab_Type(kind);
    structure->GetDescription()->SetTab_Opt(options);
    std::uint16_t count = 1;
    for (const std::string field : fields) {
      // Copying each name into a std::string makes the comparisons work on text, not on pointers.
      // "INVZ" covers both sample depths but not INVID, which stays text.
      const bool number = field == "LOCID" || field == "RECID" || field == "GCLASSID" || field.starts_with("INVZ") ||
                          field.starts_with("DEPTH");
      const bool blob = field == "GCLASSDATA";
      // Numbers get 4 decimals, and the calculated description depends on it: a depth of 3.048
      // appears there as "3.0480". The position counts from 1.
      TGClass_FieldDef* def = structure->GetFieldDefs()->AddField(field, blob ? "B" : number ? "N" : "C",
                                                                  blob ? 0 : 20, number ? 4 : 0, count++, 0, "");
      // DEPTH is numeric but gets no unit; DEPTHTO and the two INVZ fields are the ones defined in
      // metres with display units.
      if (field.starts_with("INVZ") || field == "DEPTHTO") {
        def->SetField_Unit("m");
        def->Internal_AddDisplayUnitsToMeter();
      }
    }
  }

  // BOHR: general data, samples (INVID 2, top 3, bottom 4, name 5, type 7) and the ground
  // description, whose core structure holds the depth field the boreholes convert by.
  static std::unique_ptr<TGClass_ObjectTypeDefinitions> Source() {
    auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    auto* objectType = static_cast<TGClass_ObjectType*>(
        definitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    objectType->SetDescriptor("BOHR");
    objectType->SetOptions(3);
    // The type lists its tables by descriptor, and each descriptor needs a structure of the same
    // name, which the calls below add.
    for (const char* table : {"BOHRHEAD", "BOHRPRB", "BOHRGD"}) objectType->AddCoreTableDescriptor(table);
    AddTable(*definitions, "BOHRHEAD", 1, {"LOCID", "RECID", "NAME"});
    AddTable(*definitions, "BOHRPRB", 9,
             {"LOCID", "RECID", "INVID", "INVZBEG", "INVZEND", "INVNAME", "REMARK", "TESTTYPE"});
        // A layer table's columns lead, as the kind requires.
    AddTable(*definitions, "BOHRGD", 2, {"LOCID", "RECID", "DEPTH", "GCLASSID", "GCLASSDATA", "DEPTHTO"}, kIsClassData);
    return definitions;
  }

  // A borehole with a layer to 3.048 and a sample of BOHRPRB's first record, one layer deep.
  static std::string GroundDescriptionXML() {
    auto ground = TG_Varnik::CreateRoot<TGClass_UGL_ObjectGroundDescription>();
    auto* borehole = static_cast<TGClass_UGL_Borehole*>(
        ground->UGL_Boreholes()->AddClassToCollection(TGClass_UGL_Borehole::StaticVarnikClass()));
    // The number matches the ID of the standard that the calculation test registers for BOHRGD, so
    // that its style sheets apply to this borehole.
    borehole->SetStandardID(1);
    borehole->LayerData()->AddLayer(3.048)->SetDescription("Sand");
    auto* sample = static_cast<TGClass_UGL_Sample*>(borehole->UGL_SampleData()->UGL_Samples()->AddClassToCollection(
        TGClass_UGL_Sample::StaticVarnikClass()));
    // Just the ID and a layer are stored. Name and depths are left out on purpose, so that finding
    // them after loading proves they came from the sample record.
    sample->SetINVID("P00010001PRB001");
    sample->LayerData()->AddLayer(0.3048);
    TVarnikStream stream;
    ground->SaveToClassXMLStream(stream);
    // The blob is stored as zipped XML. Zipping replaces the stream's content, so it has to follow
    // the writing and precede the copy below.
    ZipStreamInPlace(stream, "GCLASSDATA");
    // Built from pointer and size, because zipped data may contain zero bytes that would end a
    // plain C string early.
    return std::string(reinterpret_cast<const char*>(stream.Data()), static_cast<std::size_t>(stream.Size()));
  }

  // Returns void because the ASSERT macros require it. A failure here ends just this function, so
  // the statements below do not run against a database that was not opened.
  static void Fill(TGClass_Database& database, const TGClass_ObjectTypeDefinitions& source) {
    ASSERT_NO_FATAL_FAILURE(OpenWithObjectType(database, "BOHR", source, true));
    TVDOBASDatabase& connection = *database.VDODatabase;
    // Registers location 1 of project P0001 with the type BOHR, which links the rows of the three
    // tables to an object that can be loaded.
    connection.VDO_ExecuteSQL(
        "INSERT INTO VARNIK_LOC_LOCREG (PRJ_ID, LOCID, LOCTYPE, INVID, OPT_PARAM) VALUES ('P0001', 1, 'BOHR', "
        "'P00010001', 0)",
        {});
    connection.VDO_ExecuteSQL("INSERT INTO VARNIK_LOC_BOHRHEAD (PRJ_ID, LOCID, RECID, NAME) VALUES ('P0001', 1, 1, 'B1')",
                              {});
    // The depths are multiples of a foot: 1.524 to 3.048 m is 5 to 10 ft. The second row has no
    // counterpart in the stored description, so loading has to create a sample for it.
    for (const char* row : {"1, 'P00010001PRB001', 1.524, 3.048, 'S1', 'BK'", "2, 'P00010001PRB002', 4.572, 6.096, 'S2', 'BK'"})
      connection.VDO_ExecuteSQL(std::string("INSERT INTO VARNIK_LOC_BOHRPRB (PRJ_ID, LOCID, RECID, INVID, INVZBEG, "
                                            "INVZEND, INVNAME, TESTTYPE) VALUES ('P0001', 1, ") +
                                    row + ")",
                                {});
    connection.VDO_ExecuteSQL(
        "INSERT INTO VARNIK_LOC_BOHRGD (PRJ_ID, LOCID, RECID, GCLASSID) VALUES ('P0001', 1, 1, 1270)", {});
    // The row is inserted without its blob first, since the blob is then written into the row
    // found by project and location.
    connection.VDO_PutBlobData("VARNIK_LOC_BOHRGD", "GCLASSDATA", TVDOBASDatabase::SQL_GetObjectIDCondition("P0001", 1),
                               GroundDescriptionXML());
  }
};

// The one borehole of the object's ground description in BOHRGD; null when it is not there.
TGClass_UGL_Borehole* StoredBorehole(const TGClass_VarnikObject& AObject) {
  // Each step may fail in a broken load: no table, class data of another class, or a borehole
  // count other than 1. All of them give null, which the tests turn into a clean failure. The
  // returned borehole belongs to the object and is valid as long as the object lives.
  TGClass_Table* table = AObject.TABLES_FindTable("BOHRGD");
  auto* ground = table != nullptr ? dynamic_cast<TGClass_UGL_ObjectGroundDescription*>(table->GetTableClassData())
                                  : nullptr;
  if (ground == nullptr || ground->UGL_Boreholes()->Count() != 1) return nullptr;
  return ground->UGL_Boreholes()->Borehole(0);
}

TEST_F(GroundDescStoredTest, ReadObjectHasItsSamplesPreparedAndConvertsToFeet) {
  std::unique_ptr<TGClass_ObjectTypeDefinitions> source = Source();
  std::unique_ptr<TGClass_Database> database = NewDatabase(NewSQLiteDatabase("Ground.db"));
  Fill(*database, *source);
  auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  auto object = TGClass_VarnikObject::Empty_Create();
  // No preparation is called in this test, so the samples found afterwards were matched to their
  // records by the load itself.
  records->OBJECT_LoadData(*database, *object, "P0001", 1);

  TGClass_UGL_Borehole* stored = StoredBorehole(*object);
  ASSERT_NE(stored, nullptr);
  TGClass_UGL_Borehole& borehole = *stored;
  // The stored sample took its record's fields; the second record became a sample of its own.
  TGClass_UGL_Samples& samples = *borehole.UGL_SampleData()->UGL_Samples();
  ASSERT_EQ(samples.Count(), 2);
  EXPECT_EQ(samples.Sample(0)->INVID(), "P00010001PRB001");
  EXPECT_EQ(samples.Sample(0)->SampleName, "S1");
  // The stored sample had no top, so 1.524 can only come from the record, while its own layer must
  // have survived the update.
  EXPECT_DOUBLE_EQ(samples.Sample(0)->SampleTop, 1.524);
  EXPECT_EQ(samples.Sample(0)->LayerData()->LayerCount(), 1);
  EXPECT_EQ(samples.Sample(1)->INVID(), "P00010001PRB002");

  TUnitCatalogueGuard catalogue;
  // Converts in place, so the references taken before remain usable: 3.048 becomes 10, 1.524
  // becomes 5 and the layer bottom of 0.3048 becomes 1.
  object->UNITSYSTEM_ConvertValues(kUS);
  EXPECT_NEAR(borehole.LayerData()->Layer(0)->Bottom(), 10.0, 1e-9);
  EXPECT_NEAR(samples.Sample(0)->SampleTop, 5.0, 1e-9);
  EXPECT_NEAR(samples.Sample(0)->LayerData()->Layer(0)->Bottom(), 1.0, 1e-9);
  database->VarnikClose();
}

// The statements the command log saw beginning with AStart.
std::int32_t Logged(std::string_view AStart) {
  std::int32_t count = 0;
  // Without an active logger the count is 0, the same as for no match, so counts have to be taken
  // before logging stops. Searching backwards from position 0 matches at the start of the line
  // only.
  if (const TVDOLogger* log = ActiveVDOLogger())
    for (const std::string& line : log->LogFile())
      if (line.rfind(AStart, 0) == 0) ++count;
  return count;
}

TEST_F(GroundDescStoredTest, CalculatedDescriptionsAreSavedOnce) {
  // The layer table's configuration: one standard whose sheet names the layer's depths.
  auto configs = std::make_unique<TTestGroundDescriptionConfigs>();
  auto conf = TG_Varnik::CreateRoot<TGClass_UGL_Conf>();
  TGClass_UGL_Conf_Standard* standard = AddTestStandard(*conf, 1, "Stored");
  // Writes "G:" followed by the From and To attributes of the document's root element, joined by a
  // hyphen, so the expected text shows directly which depths the sheet was given.
  const std::string sheet =
      "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
      "<xsl:output method=\"text\"/><xsl:template match=\"/\">G:<xsl:value-of select=\"concat(/*/@From, '-', "
      "/*/@To)\"/></xsl:template></xsl:stylesheet>";
  standard->UGL_Conf_TransStyleSheets()->MainLayerXSL()->SetContent(sheet);
  standard->UGL_Conf_TransStyleSheets()->SubLayerXSL()->SetContent(sheet);
  // The key is the descriptor of the ground table, under which the configuration is looked up.
  configs->Configs.emplace("BOHRGD", std::move(conf));
  // The registration is global, so the former configurations are kept and put back at the end of
  // the test.
  std::unique_ptr<IGroundDescriptionConfigs> former = RegisterGroundDescriptionConfigs(std::move(configs));

  std::unique_ptr<TGClass_ObjectTypeDefinitions> source = Source();
  std::unique_ptr<TGClass_Database> database = NewDatabase(NewSQLiteDatabase("GroundCalc.db"));
  Fill(*database, *source);
  auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  // Logging starts after Fill, whose own INSERT into BOHRGD would otherwise be counted as a second
  // write.
  StartVDOLogging();
  records->OBJECT_CalculateGeolDesc(*database, "P0001", 1, true);
  // One write of the ground description's row, none of the object's other tables.
  EXPECT_EQ(Logged("UPDATE VARNIK_LOC_BOHRGD") + Logged("INSERT INTO VARNIK_LOC_BOHRGD"), 1);
  EXPECT_EQ(Logged("UPDATE VARNIK_LOC_BOHRPRB") + Logged("INSERT INTO VARNIK_LOC_BOHRPRB") +
                Logged("UPDATE VARNIK_LOC_BOHRHEAD"),
            0);
  // Stopped after the counts, which need the active logger, and before the reload below.
  StopVDOLogging("");

  // Read back, the layer carries the text the sheet made (depths in the depth field's decimals).
  auto object = TGClass_VarnikObject::Empty_Create();
  records->OBJECT_LoadData(*database, *object, "P0001", 1);
  TGClass_UGL_Borehole* borehole = StoredBorehole(*object);
  ASSERT_NE(borehole, nullptr);
  // The stored description was "Sand", so the calculated text has replaced it. The layer runs from
  // 0 to 3.048, written with four decimals.
  EXPECT_EQ(borehole->LayerData()->Layer(0)->Description(), "G:0.0000-3.0480");
  database->VarnikClose();
  RegisterGroundDescriptionConfigs(std::move(former));
}

}  // namespace
}  // namespace varnik
