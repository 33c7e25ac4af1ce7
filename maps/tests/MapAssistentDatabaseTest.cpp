// The map data-capture assistant on an SQLite product database: a drawn point creates one
// object whose general data take the map's values and whose geometry row holds the drawn text;
// a failed creation removes the object and lets a second try succeed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "core/model/ProjectDefinitions.h"
#include "core/util/VarnikError.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "maps/tests/support/AssistentMap.h"
#include "maps/tests/support/MapTestClasses.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/ObjectClasses.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"
#include "objects/tests/support/ClassesProvided.h"
#include "objects/tests/support/ObjectTypeTestDatabase.h"
#include "query/DatabaseQueryModel.h"
#include "query/QueryModel.h"

namespace varnik {
namespace {

using Lines = std::vector<std::string>;
using TAssistentClassesProvided =
    TClassesProvided<&ProvideCatalogueClasses, &ProvideQueryClasses, &ProvideObjectClasses, &ProvideMapTestClasses>;

// Bit 9, that is 512. It is set in the options of BOHRHEAD, and the failure test below relies on
// the history table VARNIK_HIS_BOHRHEAD that goes with it.
constexpr std::uint32_t kHasHistory = 1U << 9;

// BOHR: general data with history in BOHRHEAD, the geometry in BOHRGEO.
std::unique_ptr<TGClass_ObjectTypeDefinitions> AssistentDefinitions() {
  auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  auto* objectType = static_cast<TGClass_ObjectType*>(
      definitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
  objectType->SetDescriptor("BOHR");
  objectType->SetOptions(3);
  // The object type lists its tables by name, while their structures are added to the definitions
  // separately below. The names must agree in both places.
  for (const char* table : {"BOHRHEAD", "BOHRGEO"}) objectType->AddCoreTableDescriptor(table);
  TGClass_TableStructure* general = definitions->AddCoreTableStructure("BOHRHEAD");
  general->GetDescription()->SetTab_Type(1);
  general->GetDescription()->SetTab_Opt(kHasHistory);
  TGClass_FieldDefs* fields = general->GetFieldDefs();
  // The fifth argument numbers the fields from 1 within their table. LOCID, RECID and VARNIKGUID
  // are not offered for mapping later; the list of field names in the first test shows the four
  // that are.
  fields->AddField("LOCID", "N", 4, 0, 1, 0, "Objekt");
  fields->AddField("RECID", "N", 4, 0, 2, 0, "Satz");
  fields->AddField("LONGNAME", "C", 40, 0, 3, 0, "Name");
  fields->AddField("ORT", "C", 40, 0, 4, 0, "Ort");
  fields->AddField("NOTE", "C", 40, 0, 5, 0, "Notiz");
  fields->AddField("EPSG", "N", 10, 0, 6, 0, "System");
  fields->AddField("VARNIKGUID", "C", 38, 0, 7, 0, "GUID");
  // This default is what the drawn point test finds in NOTE after its mapping line gave no value.
  // Without a default, that test could not tell an untouched field from an emptied one.
  fields->FindFieldDef("NOTE")->SetField_Def("leer");
  TGClass_TableStructure* geometry = definitions->AddCoreTableStructure("BOHRGEO");
  geometry->GetDescription()->SetTab_Type(34);
  geometry->GetFieldDefs()->AddField("LOCID", "N", 4, 0, 1, 0, "");
  geometry->GetFieldDefs()->AddField("RECID", "N", 4, 0, 2, 0, "");
  geometry->GetFieldDefs()->AddField("GEOWKT", "M", 0, 0, 3, 0, "");
  return definitions;
}

// The order of the bases matters. C++ constructs them from left to right and the members after
// them, so the classes are provided before the database base is set up and before FSource builds
// its definitions.
class MapAssistentDatabaseTest : private TAssistentClassesProvided, public TModelDatabaseTest {
 protected:
  MapAssistentDatabaseTest() : TModelDatabaseTest("mapassist") {
    RegisterDatabaseQueryModel();
    // The system gets its own instance of the definitions. FSource is a second one that the
    // fixture keeps and uses to open the database with the object type BOHR.
    ReplaceSystemObjectTypeDefinitions(AssistentDefinitions());
    FDatabase = NewDatabase(NewSQLiteDatabase());
    OpenWithObjectType(*FDatabase, "BOHR", *FSource);
    auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
    std::string error;
    EXPECT_TRUE(FDatabase->PRJMAN_PrepareProjectParams(*params, "P00001", "Projekt", "Jörg", "", {}, error)) << error;
    // The project must exist before a test runs, since the objects are created in P00001 and step
    // 3 checks a project read from the map against this database.
    FDatabase->PROJECT_Create(*params);
  }
  ~MapAssistentDatabaseTest() override {
    // The database is closed while the system definitions still exist; they are freed after it.
    // The members are destroyed later still, FDatabase before FSource, as they are declared in the
    // opposite order.
    FDatabase->VarnikClose();
    FreeSystemObjectTypeDefinitions();
  }

  // Gives the first column of each row as text, in the order of the result. Integers are written
  // in decimal, and a value that is neither text nor integer, such as NULL, becomes "null".
  Lines Values(std::string_view ASQL) const {
    Lines values;
    for (const auto& row : FDatabase->VDODatabase->VDO_ReadSQL(ASQL).Rows) {
      const TVDOValue& value = row.at(0);
      if (const auto* text = std::get_if<std::string>(&value)) values.push_back(*text);
      else if (const auto* number = std::get_if<std::int64_t>(&value)) values.push_back(std::to_string(*number));
      else values.push_back("null");
    }
    return values;
  }

  // Reads the object into a new instance, so the checks on it see what was stored and not what the
  // assistant still holds in memory. AID is the LOCID within project P00001.
  std::unique_ptr<TGClass_VarnikObject> Load(std::uint32_t AID) const {
    auto object = TGClass_VarnikObject::Database_Create(FDatabase.get());
    TG_Varnik::CreateRoot<TGClass_DBData_Object>()->OBJECT_LoadData(*FDatabase, *object, "P00001", AID);
    return object;
  }

  // Steps 1 to 3 of a run: the type and project, two mappings and a point in the western field.
  void RunToStepFour(TAssistentMap& AHost) const {
    // Entering the step reads its kept settings, so the descriptor and project are set after it;
    // set before, they could be overwritten.
    AHost.Step1->Fire_BeforeStep();
    AHost.Step1->SetDescriptor("BOHR");
    AHost.Step1->SetAssignedPRJID("P00001");
    // A failed ASSERT leaves just this helper and not the test that called it. That is why the
    // callers wrap the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(AHost.Step1->StepValid());
    AHost.Step1->Fire_AfterStep();
    AHost.Step2->Fire_BeforeStep();
    TStringList mappings;
    mappings.Add("Ort [ORT] =Fields.NAME");
    // The line names a layer but no field after the dot, so it yields no value and NOTE keeps its
    // default.
    mappings.Add("Notiz [NOTE] =Fields.");
    AHost.Step2->SaveCurrentMappingToSession(mappings);
    AHost.Step2->Fire_AfterStep();
    AHost.Step3->Fire_BeforeStep();
    AHost.Step3->SetEditMode(emNew);
    AHost.Click({3500500, 5800500});
    ASSERT_TRUE(AHost.Step3->StepValid());
    // Leaving step 3 looks up the map's values under the point and puts them into the session,
    // where step 4 finds them on entry.
    AHost.Step3->Fire_AfterStep();
  }

  std::unique_ptr<TGClass_ObjectTypeDefinitions> FSource = AssistentDefinitions();
  std::unique_ptr<TGClass_Database> FDatabase;
};

TEST_F(MapAssistentDatabaseTest, StepsOneAndTwoShowTheObjectTypesTables) {
  TAssistentMap host(Folder(), FDatabase.get());
  host.Step1->SetDescriptor("BOHR");
  ASSERT_NE(host.Session().GeneralDataTableStructure(), nullptr);
  ASSERT_NE(host.Session().GeometryTableStructure(), nullptr);
  EXPECT_EQ(host.Session().GeometryTableStructure()->GetDescription()->Tab_Desc(), "BOHRGEO");
  TStringList names;
  host.Step2->GetFieldNames(names);
  // The keys LOCID and RECID and the VARNIKGUID field are missing from the list. Each name ends
  // with a blank, which the mapping lines repeat before their equals sign.
  EXPECT_EQ(names.Lines(), (Lines{"Name [LONGNAME] ", "Ort [ORT] ", "Notiz [NOTE] ", "System [EPSG] "}));
  // The lookup ignores case, as the field is defined as "ORT"; an unknown name gives null.
  EXPECT_NE(host.Step2->GetVarnikFieldDef("ort"), nullptr);
  EXPECT_EQ(host.Step2->GetVarnikFieldDef("FEHLT"), nullptr);

  // An unknown type keeps the tables found before.
  host.Step1->SetDescriptor("PEGEL");
  EXPECT_EQ(host.Session().OTDescriptor(), "PEGEL");
  EXPECT_EQ(host.Session().GeometryTableStructure()->GetDescription()->Tab_Desc(), "BOHRGEO");

  // The project read from the map must exist in the map's database.
  host.Step1->SetProjectAssignment(pa_FromMap);
  host.Step1->SetPRJIDFieldInMap("Fields.PRJ");
  host.Session().SetWKTString("POINT(3500500 5800500)");
  EXPECT_TRUE(host.Step3->StepValid());
  // The NAME field at this point holds "West", which is no project of the database. The text read
  // from the map appears in the message, so the user sees which value was looked up.
  host.Step1->SetPRJIDFieldInMap("Fields.NAME");
  EXPECT_FALSE(host.Step3->StepValid());
  EXPECT_EQ(host.Step3->Messages().Lines(), (Lines{"The project West could not be found."}));
}

TEST_F(MapAssistentDatabaseTest, ADrawnPointCreatesOneObjectWithTheMapsValues) {
  TAssistentMap host(Folder(), FDatabase.get());
  ASSERT_NO_FATAL_FAILURE(RunToStepFour(host));
  host.Step4->Fire_BeforeStep();
  TVarnikObjectSerialize& serializer = host.Session().VarnikObjectSerialize();
  // Entering step 4 already creates the object in the database; it does not wait for the step to
  // be finished. LOCID 1 is the first number in the new project.
  EXPECT_EQ(serializer.AssignedLOCID(), 1);
  ASSERT_NE(serializer.VarnikObject(), nullptr);
  ASSERT_NE(serializer.GENDATA_Record(), nullptr);
  EXPECT_EQ(serializer.VarnikObject()->GENDATA_GetFieldContent("ORT"), "West");
  // Entering the step again creates nothing more.
  host.Step4->Fire_AfterStep();
  host.Step4->Fire_BeforeStep();
  EXPECT_EQ(Values("SELECT LOCID FROM VARNIK_LOC_LOCREG"), (Lines{"1"}));

  bool asked = false;
  // DoStep calls this hook before it saves, so a value set here still reaches the database. The
  // name "Neu" is found again in the object loaded below.
  host.Step4->OnFinalGetMaskData = [&asked](TGClass_EGIS_AssistentStep_MainDataMask& Sender) {
    asked = true;
    Sender.EditorSession()->VarnikObjectSerialize().VarnikObject()->GENDATA_SetFieldContent("LONGNAME", "Neu", true,
                                                                                           false);
  };
  ASSERT_TRUE(host.Step4->StepValid());
  host.Step4->DoStep();
  EXPECT_TRUE(asked);
  EXPECT_TRUE(serializer.DataSaved());

  auto stored = Load(1);
  EXPECT_EQ(stored->GENDATA_GetFieldContent("ORT"), "West");
  // No mapping line names EPSG. The value is the map's own system, which the session adds to the
  // replace list.
  EXPECT_EQ(stored->GENDATA_GetFieldContent("EPSG"), "31467");
  EXPECT_EQ(stored->GENDATA_GetFieldContent("LONGNAME"), "Neu");
  EXPECT_EQ(stored->GENDATA_GetFieldContent("NOTE"), "leer") << "an unresolved line leaves its default";
  EXPECT_EQ(Values("SELECT GEOWKT FROM VARNIK_LOC_BOHRGEO WHERE PRJ_ID = 'P00001' AND LOCID = 1"),
            (Lines{"POINT(3500500 5800500)"}));
  // Read back, the geometry row keeps its record number and text in their own fields.
  const TGClass_Table* geometry = stored->TABLES_FindTable("BOHRGEO");
  ASSERT_NE(geometry, nullptr);
  // One record also shows that the drawn text went into the row made at creation and not into a
  // second one.
  ASSERT_EQ(geometry->RecordCount(), 1);
  EXPECT_EQ(geometry->GetRecord(0)->RecordID, 1);
  EXPECT_EQ(geometry->GetRecord(0)->GetValue(geometry->FindFieldIndex("GEOWKT")), "POINT(3500500 5800500)");
}

// The trigger makes the save after the creation fail, so the object already exists when the error
// comes. Entering the step must then pass the error on and remove the object again, or a second
// try would leave two.
TEST_F(MapAssistentDatabaseTest, AFailedCreationRemovesTheObjectAndASecondTryCreatesOne) {
  TAssistentMap host(Folder(), FDatabase.get());
  ASSERT_NO_FATAL_FAILURE(RunToStepFour(host));
  // The replaced general data are saved with history, which the creation itself does not write.
  FDatabase->VDODatabase->VDO_ExecuteSQL(
      "CREATE TRIGGER NO_HISTORY BEFORE INSERT ON VARNIK_HIS_BOHRHEAD BEGIN SELECT RAISE(ABORT, 'kein Verlauf'); END");
  EXPECT_THROW(host.Step4->Fire_BeforeStep(), EVarnikError);
  TVarnikObjectSerialize& serializer = host.Session().VarnikObjectSerialize();
  // -1 means that no object is assigned. The serializer must return to this state, because a
  // remaining number would point to a removed object.
  EXPECT_EQ(serializer.AssignedLOCID(), -1);
  EXPECT_EQ(serializer.VarnikObject(), nullptr);
  EXPECT_TRUE(Values("SELECT LOCID FROM VARNIK_LOC_LOCREG").empty());

  FDatabase->VDODatabase->VDO_ExecuteSQL("DROP TRIGGER NO_HISTORY");
  host.Step4->Fire_BeforeStep();
  // The number itself is not pinned, since a second try need not get the number of the first. The
  // count below shows that one object exists.
  EXPECT_NE(serializer.AssignedLOCID(), -1);
  EXPECT_EQ(Values("SELECT COUNT(*) FROM VARNIK_LOC_LOCREG"), (Lines{"1"}));
  EXPECT_EQ(Load(static_cast<std::uint32_t>(serializer.AssignedLOCID()))->GENDATA_GetFieldContent("ORT"), "West");
}

TEST_F(MapAssistentDatabaseTest, TwoGeometryRecordsGetNoTextButTheObjectIsSaved) {
  TAssistentMap host(Folder(), FDatabase.get());
  ASSERT_NO_FATAL_FAILURE(RunToStepFour(host));
  host.Step4->Fire_BeforeStep();
  TVarnikObjectSerialize& serializer = host.Session().VarnikObjectSerialize();
  ASSERT_NE(serializer.VarnikObject(), nullptr);
  TGClass_Table* table = serializer.VarnikObject()->TABLES_FindTable("BOHRGEO");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->RecordCount(), 1);
  // With a second geometry record it is no longer clear which row the text belongs to. SaveFinal
  // then writes it to neither but still saves the object.
  table->GetTableData()->AppendRecord(2, false);
  // The text differs from the point drawn in RunToStepFour, so a count of 0 below cannot come from
  // mixing the two up.
  serializer.SaveFinal("POINT(1 2)");
  EXPECT_TRUE(serializer.DataSaved());
  EXPECT_EQ(Values("SELECT COUNT(*) FROM VARNIK_LOC_BOHRGEO WHERE GEOWKT = 'POINT(1 2)'"), (Lines{"0"}));
}

}  // namespace
}  // namespace varnik
