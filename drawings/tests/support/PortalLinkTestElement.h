// What the portal-link tests stand on: an element as a link sees it (the page it lies on, set by
// the test, and no macro variables of its own; its class is defined once, in
// ConditionalLinksTest.cpp) and a location object with one layer table.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "core/util/SharedRecords.h"
#include "graphics/elements/ElementInterfaces.h"
#include "model/tables/TableStructure.h"
#include "model/tests/support/TestDefinitions.h"
#include "objects/location/VarnikObject.h"
#include "objects/tests/support/GeneralDataObject.h"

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

// A location object of general data (GEN1) and layers (LAYERS: NAME, CODE) without records;
// never made itself, only its definitions helpers are borrowed.
class TPortalLinkTestObject : private TDefinitionsTest {
 public:
  static void Make(std::unique_ptr<TGClass_ObjectTypeDefinitions>& ADefinitions,
                   std::unique_ptr<TGClass_VarnikObject>& AObject, TGClass_TableStructure*& ALayers) {
    ADefinitions = NewDefinitions();
    AddType(*ADefinitions, kTestObjectType, {"GEN1", "LAYERS"});
    AddTable(*ADefinitions, "GEN1", 1, {"PRJ_ID", "LOCID", "LONGNAME"});
    AddTable(*ADefinitions, "LAYERS", 2, {"LOCID", "NAME", "CODE"});
    AObject = TGClass_VarnikObject::Empty_Create();
    AObject->RUNTIME_Initialisation("PRJ001", 12, *ADefinitions, kTestObjectType);
    ALayers = AObject->TABLES_FindDataStructure("LAYERS");
  }
};

}  // namespace varnik
