// The macros' layout service through the graphic document.
#include "drawings/data/MacroLayoutService.h"

#include <memory>
#include <string>

#include "catalogues/evaluation/MacroParser.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "graphics/document/Graphic.h"
#include "model/tables/Record.h"

namespace varnik {

namespace {

class TGraphicMacroLayoutService final : public IMacroLayoutService {
 public:
  // ALayoutFile is the file the macro's path check resolved inside the program-data folder.
  // Loading runs the first calculation of the layout.
  std::string MacroLayout_AreaClassification(const std::string& ALayoutFile, TGClass_Record& ARecord) override {
    const std::unique_ptr<TG_Varnik> object = CreateRootByClassID(kGraphicClassID);
    auto* graphic = dynamic_cast<TGClass_Graphic*>(object.get());
    if (graphic == nullptr) return {};
    graphic->LoadFromKeptFile(ALayoutFile);
    std::string area;
    graphic->CALC_AreaClassification(area, ARecord);
    return area;
  }
};

}  // namespace

void RegisterMacroLayoutServices() {
  static TGraphicMacroLayoutService service;
  RegisterMacroLayoutService(&service);
}

}  // namespace varnik
