// A test fixture for definitions sets: empty sets, object types, core structures with numbered
// fields, variables, and customer switches on a configuration of its own temporary folder.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/VarnikConfig.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableStructure.h"

namespace varnik {

inline void ProvideDefinitionsTestClasses() {
  ProvideTableClasses();
  ProvideDefinitionsClasses();
}

// A new object type of the definitions with its core tables.
inline TGClass_ObjectType* AddTestObjectType(TGClass_ObjectTypeDefinitions& definitions, std::string_view descriptor,
                                             std::initializer_list<const char*> tables) {
  auto* objectType = static_cast<TGClass_ObjectType*>(
      definitions.GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
  objectType->SetDescriptor(descriptor);
  for (const char* table : tables) objectType->AddCoreTableDescriptor(table);
  return objectType;
}

inline constexpr std::uint32_t kTestMainTab = 1u << TGClass_TableDescription::tob_IsMainTab;

class TDefinitionsTest : public TTempFolderTest {
 protected:
  explicit TDefinitionsTest(std::string_view prefix) : TDefinitionsTest(prefix, &ProvideDefinitionsTestClasses) {}
  // A higher folder's tests offer their own classes as well as the definitions'.
  TDefinitionsTest(std::string_view prefix, void (*provideClasses)()) : TTempFolderTest(prefix) {
    RegisterCoreClassesOnce(provideClasses);
  }
  ~TDefinitionsTest() override {
    if (VarnikConfig() == nullptr) return;
    StopVarnikConfig();
    SetProgramDataFolder(FFormerDataFolder);
  }

  // The first call starts a configuration with an empty VARNIK.INI.
  void SetCustomerSwitch(int number, bool value) {
    if (VarnikConfig() == nullptr) {
      FFormerDataFolder = ProgramDataFolder();
      PutFileText(Folder() / "Daten" / "VARNIK.INI", "");
      StartVarnikConfig((Folder() / "Daten").string());
    }
    VarnikConfig()->ConfigSpecialFunctions()->SetCustomerSwitch(number, value);
  }

  static std::unique_ptr<TGClass_ObjectTypeDefinitions> NewDefinitions() {
    return TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  }

  static TGClass_ObjectType* AddType(TGClass_ObjectTypeDefinitions& definitions, std::string_view descriptor,
                                     std::initializer_list<const char*> tables) {
    return AddTestObjectType(definitions, descriptor, tables);
  }

  // Text fields of length 10, numbered from 1.
  static TGClass_TableStructure* AddTable(TGClass_ObjectTypeDefinitions& definitions, std::string_view descriptor,
                                          std::uint16_t kind, const std::vector<std::string>& fields,
                                          std::uint32_t options = 0) {
    TGClass_TableStructure* structure = definitions.AddCoreTableStructure(descriptor);
    structure->GetDescription()->SetTab_Type(kind);
    structure->GetDescription()->SetTab_Opt(options);
    std::uint16_t number = 1;
    for (const std::string& field : fields) structure->GetFieldDefs()->AddField(field, "C", 10, 0, number++, 0, "");
    return structure;
  }

  static TGClass_ObjectTypeVar* AddVar(TGClass_ObjectType& objectType, std::int32_t varType, std::string_view name,
                                       std::string_view value) {
    auto* var = static_cast<TGClass_ObjectTypeVar*>(
        objectType.ObjectTypeVars()->AddClassToCollection(TGClass_ObjectTypeVar::StaticVarnikClass()));
    var->SetVarType(varType);
    var->SetDisplayName(name);
    var->SetObjectTypeVarValue(value);
    return var;
  }

 private:
  std::string FFormerDataFolder;
};

}  // namespace varnik
