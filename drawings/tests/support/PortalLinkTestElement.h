// An element as a portal link sees it: the page it lies on, set by the test, and no macro
// variables of its own. Its class is defined once, in ConditionalLinksTest.cpp.
#pragma once

#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "core/util/SharedRecords.h"
#include "graphics/elements/ElementInterfaces.h"

namespace varnik {

class TPortalLinkTestElement : public TG_Varnik, public IVarnikGraphicElementar {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetComplexParamUIName(std::string_view) override { return {}; }
  const TVarnikClass* GetPositionFrameClass() const override { return nullptr; }
  void INFO_AppendMacroParameters(TLTO_CalculatedLocTypeVars&) override {}
  void GetDataTypeFieldNames(std::string_view, std::string_view, TStringList&, bool) override {}
  TG_Varnik* GetLayoutListPictureByName(std::string_view) override { return nullptr; }
  bool PORTAL_GetGraphicPageInfo(TPageInformation& PageInformation) override {
    if (!OnPage) return false;
    PageInformation = Page;
    return true;
  }

  bool OnPage = true;
  TPageInformation Page;
};

}  // namespace varnik
