// Object services: unit conversion, tables sharing cached structures, analysis result objects,
// parser messages and the registry-field look-up's refusal of unknown columns.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectType.h"
#include "model/tables/SystemStructures.h"
#include "sql/StructureCheck.h"
#include "sql/VDODatabase.h"
#include "sql/VDOTable.h"
#include "objects/tests/support/VersionedDataObject.h"
#include "objects/tests/support/TestCacheOwner.h"

namespace varnik {
namespace {

// Class data that records the hooks the owning object calls, as a subclass of the class
// registered under classID (the ground description's for 1270).
class TTestClassData : public TG_Varnik {
 public:
  // The class entry is built per instance because its parent depends on classID. With the
  // registered class as parent, this object counts as a descendant of it.
  explicit TTestClassData(std::uint16_t classID)
      : FClass("TTestClassData", &RegisteredClassOf(classID), nullptr) {}
  const TVarnikClass& VarnikClass() const override { return FClass; }
  void GObjectClassData_SetName(std::string_view ANewName) override {
    // Each hook leaves one line with its arguments, so a single comparison of Calls checks which
    // hooks ran, in what order and with what values.
    Calls.push_back("name " + std::string(ANewName));
  }
  void GObjectClassData_SetVersion() override { Calls.push_back("version"); }
  // A fixed answer that KORVEL_ConfigVersion has to pass on unchanged.
  std::string GObjectClassData_GetVersion() const override { return "4.2"; }
  void GObjectClassData_ChangeSampleINVIDs(std::string_view ANewPRJID, std::int32_t ANewLOCID) override {
    Calls.push_back("samples " + std::string(ANewPRJID) + " " + std::to_string(ANewLOCID));
  }
  std::vector<std::string> Calls;

 private:
  TVarnikClass FClass;
};

class ObjectServicesTest : public TVersionedDataObjectTest {
 protected:
  ObjectServicesTest() : TVersionedDataObjectTest("object-services") {}
  // The system definitions are shared by the whole process. Freeing them here rather than at the
  // end of a test also covers a test that an ASSERT ends early, and the call runs as well for
  // tests that created none.
  ~ObjectServicesTest() override { FreeSystemObjectTypeDefinitions(); }

  // Builds an object whose type bears the given descriptor and has GEN as its one table. The local
  // definitions set dies on return, so the object lives on what RUNTIME_Initialisation took over
  // from it.
  std::unique_ptr<TGClass_VarnikObject> TypedObject(std::string_view descriptor) {
    auto definitions = NewDefinitions();
    AddTable(*definitions, "GEN", 1, {"LOCID", "RECID", "NAME", "OBJECTOPT"}, kTestMainTab);
    AddType(*definitions, descriptor, {"GEN"});
    auto object = TGClass_VarnikObject::Empty_Create();
    object->RUNTIME_Initialisation("PRJ001", 7, *definitions, descriptor);
    return object;
  }

  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = Definitions();
};

TEST_F(ObjectServicesTest, ConvertingIntoAnEmptyUnitSystemChangesNothing) {
  auto object = NewObject(*FDefinitions);
  TGClass_Table* layers = object->TABLES_TableNeeded("LVDET");
  // Gives the field a unit, so that the value stays at 2.5 because of the empty unit system and
  // not because there was nothing to convert.
  layers->GetFieldDefs()->FieldDef(3)->SetField_Unit("m");
  AddRow(*layers, 1, {{3, "2.5"}});
  object->UNITSYSTEM_ConvertValues("");
  EXPECT_EQ(layers->FindRecord(0)->GetValue(3), "2.5");
}

TEST_F(ObjectServicesTest, AnalysisResultObjects) {
  struct TCase {
    const char* Descriptor;
    const char* Option;
    bool Result;
  };
  // Descriptor and option must both fit. "g1grgrm" passes in lower case and " 2 " with blanks
  // around it, while G1GRANLY fails with option 1 and G1BORLOG fails even with option 2.
  const TCase cases[] = {{"G1GRANLY", "2", true},  {"g1grgrm", "2", true},   {"G1GRANLY", "1", false},
                         {"G1GRACTN", "", false},  {"G1BORLOG", "2", false}, {"G1GRPANL", " 2 ", true}};
  for (const TCase& c : cases) {
    auto object = TypedObject(c.Descriptor);
    object->GENDATA_SetFieldContent("OBJECTOPT", c.Option, true, false);
    EXPECT_EQ(object->KORVEL_IsResultObject(), c.Result) << c.Descriptor << " " << c.Option;
  }
}

TEST_F(ObjectServicesTest, ParserMessagesOfOlderLayerDescriptionTypesAreSuppressed) {
  // Has to come before the loop, which adds its types to this shared set.
  CreateSystemObjectTypeDefinitions();
  struct TCase {
    const char* Descriptor;
    const char* Version;
    bool Delivered;
  };
  // The limit lies between 3.4.2 and 3.4.3 and applies to ABDBSEP3: the type OTHER gets its
  // message through with 1.0.0, although that version is lower.
  const TCase cases[] = {{"ABDBSEP3", "3.4.2", false}, {"ABDBSEP3", "3.4.3", true}, {"OTHER", "1.0.0", true}};
  for (const TCase& c : cases) {
    AddType(*SystemObjectTypeDefinitions(), c.Descriptor, {})->PrepareVersionStrFromDB(c.Version);
    auto object = TypedObject(c.Descriptor);
    std::string received;
    object->FireParserMessage("unused");  // no handler: nothing happens
    object->OnParserMessage = [&](const std::string& message) { received = message; };
    object->FireParserMessage("Syntax");
    EXPECT_EQ(received, c.Delivered ? "Syntax" : "") << c.Descriptor << " " << c.Version;
    // Takes the type out again, so that the second ABDBSEP3 case is judged by 3.4.3 and does not
    // meet the entry with 3.4.2.
    SystemObjectTypeDefinitions()->RemoveObjectType(c.Descriptor);
  }
}

// The order of the set-up counts. The tables are made while the object still has its own
// definitions, a copy of these goes into the owner's cache, and the object gets the GUID and the
// holder. Then its own instance is cleared, after which the GUID and the holder are the way back
// to the definitions.
TEST_F(ObjectServicesTest, TablesShareTheCachedStructures) {
  // The holder's ancestors are asked, not the holder itself.
  TTestCacheOwner owner;
  // The owner is passed as the parent of the holder, which puts the cache one level above the
  // object that is handed over.
  auto holder = TG_Varnik::CreateRuntime<TG_Varnik>(&owner);
  auto object = NewObject(*FDefinitions);
  object->TABLES_TableNeeded("LVDET");
  object->TTABS_CreateTempTableSet(CatT_Piezometer);
  std::string guid;
  owner.AddDifferentObjectTypeDefinitions(*object->VarnikObjectDefinitions(), 0, guid);
  object->Params()->SetObjectTypeDefinitionsCacheGUID(guid);
  object->SetObjectTypeDefinitionsCacheHolder(holder.get());
  object->ClearObjectTypeDefinitionsInstance();

  object->CacheDataTableStructures();
  TGClass_Table* layers = object->DataTables()->FindTableByDescriptor("LVDET");
  ASSERT_NE(layers, nullptr);
  // The table has no structure object of its own any more, yet it still answers its descriptor and
  // structure, now from the cached set. Code that holds such a table must not outlive the cache.
  EXPECT_EQ(layers->GetObject(TGClass_Table::TableStructureIdent), nullptr);
  EXPECT_EQ(layers->DataDescriptor(), "LVDET");
  EXPECT_EQ(layers->GetTableStructure(), object->VarnikObjectDefinitions()->FindDefinitionsCoreStructure("LVDET"));
  // Detail tables keep their version descriptors and structures.
  TGClass_Table* tour = object->TTABS_FindTempTable(CatT_Piezometer, 1);
  ASSERT_NE(tour, nullptr);
  EXPECT_NE(tour->OwnTableStructure(), nullptr);
  EXPECT_EQ(tour->DataDescriptor(), "ABRT0001");
}

TEST_F(ObjectServicesTest, ClassDataHearsNameVersionAndSampleINVIDChanges) {
  // tob_IsClassData is a bit number, so it is shifted into a mask before it can be combined with
  // other table flags.
  constexpr std::uint32_t kClassData = 1u << TGClass_TableDescription::tob_IsClassData;
  auto definitions = NewDefinitions();
  AddTable(*definitions, "GEN", 1, {"LOCID", "RECID", "LONGNAME"}, kTestMainTab | kClassData);
  AddTable(*definitions, "GROUND", 2, {"LOCID", "RECID", "NAME"}, kClassData);
  AddTable(*definitions, "SAMPLES", 9, {"LOCID", "RECID", "INVID"});
  AddType(*definitions, kVersionedType, {"GEN", "GROUND", "SAMPLES"});

  // The placeholders answer neutrally: no version, nothing else changes.
  auto plain = NewObject(*definitions);
  plain->TABLES_TableNeeded("GEN")->SetTableClassData(CreateRootByClassID(804));
  plain->GENDATA_SetLongName("Brunnen 3");
  plain->GENDATA_SetVarnikClassTableUpdated();
  plain->INVID_ChangePRBINVID("PRJ002", 12);
  EXPECT_EQ(plain->KORVEL_ConfigVersion(), "");

  auto object = NewObject(*definitions);
  auto general = std::make_unique<TTestClassData>(std::uint16_t{804});
  // The raw pointer is taken before the move hands ownership to the table. It stays valid while
  // the table keeps this class data.
  TTestClassData* generalData = general.get();
  object->TABLES_TableNeeded("GEN")->SetTableClassData(std::move(general));
  auto ground = std::make_unique<TTestClassData>(std::uint16_t{1270});
  TTestClassData* groundData = ground.get();
  TGClass_Table* groundTable = object->TABLES_TableNeeded("GROUND");
  ASSERT_NE(groundTable, nullptr);
  groundTable->SetTableClassData(std::move(ground));

  object->GENDATA_SetLongName("Brunnen 3");
  object->GENDATA_SetVarnikClassTableUpdated();
  EXPECT_EQ(object->KORVEL_ConfigVersion(), "4.2");
  // The version hook is called by GENDATA_SetVarnikClassTableUpdated, after the name hook of
  // GENDATA_SetLongName. The order of the entries shows both.
  EXPECT_EQ(generalData->Calls, (std::vector<std::string>{"name Brunnen 3", "version"}));
  EXPECT_TRUE(object->TABLES_FindTable("GEN")->GetTableData()->WasUpdateC);

  object->INVID_ChangePRBINVID("PRJ002", 12);
  // The new project and location reach the class data of the ground table as they were given,
  // without the project being merged into an INVID.
  EXPECT_EQ(groundData->Calls, (std::vector<std::string>{"samples PRJ002 12"}));
}

TEST_F(ObjectServicesTest, RegistryFieldOfADatabaseThatHasNotCheckedItsRegistryYet) {
  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  database->INIT_CreatePhysicalLink(FDC_DataBase, "Prüfdatenbank");
  // Made before the built-in structures exist, which the test type's text keys would not pass.
  auto object = TGClass_VarnikObject::Database_Create(database.get());
  object->RUNTIME_Initialisation("PRJ001", 7, *FDefinitions, kVersionedType);
  // The built-in structures are process-wide and another test may have made them. This test frees
  // them at its end just when it created them itself.
  const bool madeStructures = SystemStructures() == nullptr;
  if (madeStructures) CreateSystemStructures();
  // An empty file is a valid new SQLite database. The names with umlauts also take the path and
  // the database title through non-ASCII text.
  WriteBytes("Registry Ä.db", "");
  database->VDODatabase->VDO_OpenConnection("DriverID=SQLite;Database=" + PathOf("Registry Ä.db"), "", true);
  std::unique_ptr<sql::TVDOTable> registry = database->TABLE_CreateFromSystemStructure("LOCREG");
  ASSERT_NE(registry, nullptr);
  database->VDODatabase->CreateTableInDB(registry->FieldDefs(), "VARNIK_LOC_LOCREG");
  database->VDODatabase->VDO_ExecuteSQL(
      "INSERT INTO VARNIK_LOC_LOCREG (PRJ_ID, LOCID, LONGNAME) VALUES (:P1, :P2, :P3)",
      {{"P1", TVDOValue(std::string("PRJ001"))}, {"P2", TVDOValue(std::int64_t{7})},
       {"P3", TVDOValue(std::string("Brunnen 7"))}});

  // Proves the starting point: the registry becomes checked through the look-up below and not
  // through the table creation above.
  ASSERT_FALSE(database->DatabaseStructures.StructureChecked("LOCREG"));
  // The lower-case name still finds the column LONGNAME.
  const TVDOValue value = object->LOCREG_GetFieldContent("longname");
  EXPECT_TRUE(database->DatabaseStructures.StructureChecked("LOCREG"));
  ASSERT_TRUE(std::holds_alternative<std::string>(value));
  EXPECT_EQ(std::get<std::string>(value), "Brunnen 7");
  // The object was created on the database and goes first, then the database, and the shared
  // structures last.
  object.reset();
  database.reset();
  if (madeStructures) FreeSystemStructures();
}

TEST_F(ObjectServicesTest, RegistryFieldsOnlyByColumnsOfTheRegistry) {
  auto object = NewObject(*FDefinitions);
  // An object without a database answers with an empty value, whereas the cases below, which have
  // one, throw.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(object->LOCREG_GetFieldContent("PRJ_ID")));

  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  auto inDatabase = TGClass_VarnikObject::Database_Create(database.get());
  inDatabase->RUNTIME_Initialisation("PRJ001", 7, *FDefinitions, kVersionedType);
  struct TCase {
    const char* Field;
    bool RegistryChecked;
    std::uint16_t Error;
    const char* Message;
  };
  const TCase cases[] = {
      // Without a checked registry and no connection to check it on, nothing is read.
      {"PRJ_ID", false, 11179, "The database has no checked object registry: the field PRJ_ID cannot be read."},
      {"LOCID) OR (1=1", true, 11178, "The field LOCID) OR (1=1 is not a column of the object registry."},
      // A column of the built-in structure that the database's table lacks.
      {"LONGNAME", true, 11178, "The field LONGNAME is not a column of the object registry."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Field);
    // Removes the registry that an earlier case entered. Without this, a case with RegistryChecked
    // false could find a checked one.
    database->DatabaseStructures.Clear();
    if (c.RegistryChecked) {
      sql::TVDOFieldDefs registry;
      for (const char* field : {"PRJ_ID", "LOCID", "YCOORD"}) registry.AddTextFieldDef(field, 20);
      sql::TVDO_DF_TabDef physical;
      sql::AssignToDFTabDef(registry, physical);
      database->DatabaseStructures.AddDatabaseStructure("LOCREG", registry, physical, false);
    }
    try {
      inDatabase->LOCREG_GetFieldContent(c.Field);
      // Reached when the look-up does not throw. FAIL returns from the test body, so the remaining
      // cases are then not run.
      FAIL() << "the field was let through";
    } catch (const EVarnikError& error) {
      EXPECT_EQ(error.GDError(), c.Error);
      EXPECT_EQ(error.Message(), c.Message);
    }
  }
}

}  // namespace
}  // namespace varnik
