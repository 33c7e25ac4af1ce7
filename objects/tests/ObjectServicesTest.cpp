// Object services: unit conversion, tables sharing cached structures, analysis result objects,
// parser messages and the registry-field look-up's refusal of unknown columns.
#include <gtest/gtest.h>

#include <map>

#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectType.h"
#include "objects/tests/support/VersionedDataObject.h"

namespace varnik {
namespace {

// An owner of a definitions cache, as the object-record class and the graphic are.
class TTestCacheOwner : public TG_Varnik, public IVarnikObjectTypeDefinitionsCache {
 public:
  void RemoveUselessObjectTypeDefinitions() override { FCache.clear(); }
  TGClass_ObjectTypeDefinitions* AddDifferentObjectTypeDefinitions(const TGClass_ObjectTypeDefinitions& ASource,
                                                                   std::uint8_t, std::string& AGUID) override {
    AGUID = "GUID-" + std::to_string(FCache.size() + 1);
    auto copy = CreateRoot<TGClass_ObjectTypeDefinitions>();
    copy->AssignClass(&ASource);
    return (FCache[AGUID] = std::move(copy)).get();
  }
  TGClass_ObjectTypeDefinitions* FindObjectTypeDefinitions(std::string_view AGUID) override {
    const auto found = FCache.find(std::string(AGUID));
    return found != FCache.end() ? found->second.get() : nullptr;
  }

 private:
  std::map<std::string, std::unique_ptr<TGClass_ObjectTypeDefinitions>> FCache;
};

class ObjectServicesTest : public TVersionedDataObjectTest {
 protected:
  ObjectServicesTest() : TVersionedDataObjectTest("object-services") {}
  ~ObjectServicesTest() override { FreeSystemObjectTypeDefinitions(); }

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
  const TCase cases[] = {{"G1GRANLY", "2", true},  {"g1grgrm", "2", true},   {"G1GRANLY", "1", false},
                         {"G1GRACTN", "", false},  {"G1BORLOG", "2", false}, {"G1GRPANL", " 2 ", true}};
  for (const TCase& c : cases) {
    auto object = TypedObject(c.Descriptor);
    object->GENDATA_SetFieldContent("OBJECTOPT", c.Option, true, false);
    EXPECT_EQ(object->KORVEL_IsResultObject(), c.Result) << c.Descriptor << " " << c.Option;
  }
}

TEST_F(ObjectServicesTest, ParserMessagesOfOlderLayerDescriptionTypesAreSuppressed) {
  CreateSystemObjectTypeDefinitions();
  struct TCase {
    const char* Descriptor;
    const char* Version;
    bool Delivered;
  };
  const TCase cases[] = {{"ABDBSEP3", "3.4.2", false}, {"ABDBSEP3", "3.4.3", true}, {"OTHER", "1.0.0", true}};
  for (const TCase& c : cases) {
    AddType(*SystemObjectTypeDefinitions(), c.Descriptor, {})->PrepareVersionStrFromDB(c.Version);
    auto object = TypedObject(c.Descriptor);
    std::string received;
    object->FireParserMessage("unused");  // no handler: nothing happens
    object->OnParserMessage = [&](const std::string& message) { received = message; };
    object->FireParserMessage("Syntax");
    EXPECT_EQ(received, c.Delivered ? "Syntax" : "") << c.Descriptor << " " << c.Version;
    SystemObjectTypeDefinitions()->RemoveObjectType(c.Descriptor);
  }
}

TEST_F(ObjectServicesTest, TablesShareTheCachedStructures) {
  // The holder's ancestors are asked, not the holder itself.
  TTestCacheOwner owner;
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
  EXPECT_EQ(layers->GetObject(TGClass_Table::TableStructureIdent), nullptr);
  EXPECT_EQ(layers->DataDescriptor(), "LVDET");
  EXPECT_EQ(layers->GetTableStructure(), object->VarnikObjectDefinitions()->FindDefinitionsCoreStructure("LVDET"));
  // Detail tables keep their version descriptors and structures.
  TGClass_Table* tour = object->TTABS_FindTempTable(CatT_Piezometer, 1);
  ASSERT_NE(tour, nullptr);
  EXPECT_NE(tour->GetObject(TGClass_Table::TableStructureIdent), nullptr);
  EXPECT_EQ(tour->DataDescriptor(), "ABRT0001");
}

TEST_F(ObjectServicesTest, RegistryFieldsOnlyByColumnsOfTheRegistry) {
  auto object = NewObject(*FDefinitions);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(object->LOCREG_GetFieldContent("PRJ_ID")));

  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  auto inDatabase = TGClass_VarnikObject::Database_Create(database.get());
  inDatabase->RUNTIME_Initialisation("PRJ001", 7, *FDefinitions, kVersionedType);
  try {
    inDatabase->LOCREG_GetFieldContent("LOCID) OR (1=1");
    FAIL() << "an unknown column was let through";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.GDError(), 11178);
    EXPECT_EQ(error.Message(), "The field LOCID) OR (1=1 is not a column of the object registry.");
  }
}

}  // namespace
}  // namespace varnik
