// Start-up of the quick view: the selector classes and their services.
#include "drawings/quickview/QuickViewClasses.h"

#include <memory>

#include "core/model/ClassCast.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "drawings/layouts/QuickViewSelectorInfo.h"
#include "drawings/quickview/FavouredLayouts.h"
#include "drawings/quickview/QuickViewConfigTree.h"
#include "drawings/quickview/QuickViewLayouts.h"
#include "drawings/quickview/QuickViewSelectorClasses.h"
#include "drawings/quickview/QuickViewSelectors.h"
#include "graphics/document/DrawingExtensions.h"
#include "graphics/document/GraphicExtensions.h"
#include "graphics/document/GraphicVariables.h"
#include "model/definitions/ObjectTypeVars.h"

namespace varnik {

namespace {

// The graphic's calculated variables take what its live selectors add, in their order.
class TQuickViewVariables final : public IGraphicQuickViewVariables {
 public:
  void AddQuickViewVariables(const TGClass_Graphic& AGraphic, TCalculatedVariables& AList) const override {
    auto* configs = CachedDynamicCast<TGClass_QVConfigs>(DrawingExtensions().ExtensionConfig().QVConfigs(AGraphic));
    if (configs == nullptr) return;
    TLTO_CalculatedLocTypeVars vars;
    const std::size_t preset = vars.Items().size();
    configs->AddCalculatedLocTypeVars(vars);
    // The list starts with the layer values, empty here: only what the selectors set is handed on.
    for (std::size_t i = 0; i < vars.Items().size(); ++i) {
      const TLTO_CalculatedLocTypeVar& item = vars.Items()[i];
      if (i >= preset || !item.Value.empty()) AList.emplace_back(item.ID, item.Value);
    }
  }
};

// The portal-link settings name a selector class with its request values.
class TQuickViewSelectorInfo final : public IQuickViewSelectorInfo {
 public:
  bool PortalParameterInfo(TG_Varnik& AInstance, TStringList* AList, std::int32_t& ACount) const override {
    auto* selector = dynamic_cast<TGClass_QVC_Elementar*>(&AInstance);
    ACount = selector != nullptr ? selector->GetPortalParameterInfo(AList) : -1;
    return selector != nullptr;
  }
};

}  // namespace

void ProvideQuickViewClasses() {
  ProvideVarnikClass(kQVConfigsClassID, TGClass_QVConfigs::StaticVarnikClass());
  ProvideVarnikClass(kQVC_ElementarClassID, TGClass_QVC_Elementar::StaticVarnikClass());
  ProvideVarnikClass(kQVC_ElementReferenceClassID, TGClass_QVC_ElementReference::StaticVarnikClass());
  ProvideVarnikClass(kQVC_ElementReferencesClassID, TGClass_QVC_ElementReferences::StaticVarnikClass());
  ProvideQuickViewSelectorClasses();
  ProvideQuickViewConfigTreeClasses();
  ProvideFavouredLayoutClasses();
  ProvideQuickViewLayoutClasses();
  RegisterQuickViewSelectorInfo(std::make_unique<TQuickViewSelectorInfo>());
}

IGraphicQuickViewVariables& QuickViewSelectorVariables() {
  static TQuickViewVariables variables;
  return variables;
}

}  // namespace varnik
