// What the ground-description tests share: the classes they register (the table model's, the
// catalogues' and the objects library's, so that mask labels and table structures are real) and
// the standards they add.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "catalogues/CatalogueServices.h"
#include "core/text/TextCase.h"
#include "model/definitions/GroundDescriptionConfigs.h"
#include "model/tables/TableClasses.h"
#include "objects/ObjectClasses.h"
#include "model/tables/TableDescription.h"
#include "model/tests/support/TestDefinitions.h"
#include "objects/grounddesc/GroundDescConfig.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

inline void ProvideGroundDescTestClasses() {
  ProvideTableClasses();
  ProvideCatalogueClasses();
  ProvideObjectClasses();
}

// A new last standard of the configuration.
inline TGClass_UGL_Conf_Standard* AddTestStandard(TGClass_UGL_Conf& AConf, std::uint16_t AStandardID,
                                                 std::string_view AName, std::int32_t AClassLanguage = 9) {
  auto* standard = static_cast<TGClass_UGL_Conf_Standard*>(
      AConf.UGL_Conf_Standards()->AddClassToCollection(TGClass_UGL_Conf_Standard::StaticVarnikClass()));
  standard->SetStandardID(AStandardID);
  standard->SetName(AName);
  standard->SetClassLanguage(AClassLanguage);
  return standard;
}

// The configurations the boreholes find, by descriptor ignoring case.
class TTestGroundDescriptionConfigs final : public TNoGroundDescriptionConfigs {
 public:
  const IGroundDescriptionConfig* FindUGL(std::string_view ADescriptor) const override {
    for (const auto& [descriptor, config] : Configs)
      if (SameTextAscii(descriptor, ADescriptor)) return config.get();
    return nullptr;
  }
  std::map<std::string, std::unique_ptr<TGClass_UGL_Conf>> Configs;
};

// Options of an object ground description's structure: layers with components, class data.
inline constexpr std::uint32_t kGroundDescriptionTableOptions =
    (1u << TGClass_TableDescription::tob_IsClassData) | (1u << 8);

// A test whose object of type "TESTOBJ" holds the tables named: "GENDAT" as its general data,
// every other as a ground-description table; a configuration registry of its own while it runs.
class TGroundDescObjectTest : public TDefinitionsTest {
 protected:
  TGroundDescObjectTest(std::string_view prefix, void (*provideClasses)(), std::initializer_list<const char*> tables)
      : TDefinitionsTest(prefix, provideClasses) {
    auto configs = std::make_unique<TTestGroundDescriptionConfigs>();
    FConfigs = configs.get();
    FFormerConfigs = RegisterGroundDescriptionConfigs(std::move(configs));
    FDefinitions = NewDefinitions();
    AddType(*FDefinitions, "TESTOBJ", tables);
    for (const char* table : tables) {
      const bool general = std::string_view(table) == "GENDAT";
      AddTable(*FDefinitions, table, general ? 1 : 2, {"PRJ_ID", "LOCID"},
               general ? 0 : kGroundDescriptionTableOptions);
    }
    FObject = TGClass_VarnikObject::Empty_Create();
    FObject->RUNTIME_Initialisation("PRJ001", 12, *FDefinitions, "TESTOBJ");
  }
  ~TGroundDescObjectTest() override { RegisterGroundDescriptionConfigs(std::move(FFormerConfigs)); }

  TTestGroundDescriptionConfigs* FConfigs = nullptr;
  std::unique_ptr<IGroundDescriptionConfigs> FFormerConfigs;
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions;
  std::unique_ptr<TGClass_VarnikObject> FObject;
};

}  // namespace varnik
