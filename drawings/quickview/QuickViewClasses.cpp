// Start-up of the quick view: the selector classes and their services.
#include "drawings/quickview/QuickViewClasses.h"

#include "core/model/ClassIdTable.h"
#include "drawings/quickview/FavouredLayouts.h"
#include "drawings/quickview/QuickViewConfigTree.h"
#include "drawings/quickview/QuickViewSelectors.h"

namespace varnik {

void ProvideQuickViewClasses() {
  ProvideVarnikClass(kQVConfigsClassID, TGClass_QVConfigs::StaticVarnikClass());
  ProvideVarnikClass(kQVCElementarClassID, TGClass_QVC_Elementar::StaticVarnikClass());
  ProvideVarnikClass(kQVCElementReferenceClassID, TGClass_QVC_ElementReference::StaticVarnikClass());
  ProvideVarnikClass(kQVCElementReferencesClassID, TGClass_QVC_ElementReferences::StaticVarnikClass());
  ProvideQuickViewConfigTreeClasses();
  ProvideFavouredLayoutClasses();
}

}  // namespace varnik
