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
#include "objects/grounddesc/GroundDescConfig.h"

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

}  // namespace varnik
