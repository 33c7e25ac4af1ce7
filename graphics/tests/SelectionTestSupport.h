// The selection tests' elements: a named element and a group that counts its selected children
// as group elements do, both made straight into a collection (no class registration beyond the
// graphic tests' own), and a fixture with layers "Bohrungen" and "Proben".
#pragma once

#include <string>
#include <string_view>

#include "graphics/document/Graphic.h"
#include "graphics/document/MultiSelection.h"
#include "graphics/tests/GraphicDocumentTestSupport.h"

namespace varnik {

// An element whose display name is its element name.
class TSelectionTestElement : public TTestElement {
  VARNIK_TEST_CLASS(TSelectionTestElement, TTestElement, "TGClass_SelectionTestElement")

 public:
  std::string GetObjName() const override { return "Element " + ElementName(); }
};

// A group: CountSelected adds its selected children, else itself when selected; FIND_ElementByIdent
// answers its first child of that type.
class TSelectionTestGroup : public TTestGroup {
  VARNIK_TEST_CLASS(TSelectionTestGroup, TTestGroup, "TGClass_SelectionTestGroup")

 public:
  std::int32_t CountSelected(std::int32_t ActLayer, bool UseAllLayer,
                             TGClass_GraphicObjects::TCollector* AHolder) override {
    std::int32_t count = 0;
    const TGClass_GraphicObjects* children = GroupObjects();
    for (std::int32_t i = 0; i < children->Count(); ++i) {
      if (TGClass_GraphicElementar* child = AsGraphicElement(children->ElementAt(i)))
        count += child->CountSelected(ActLayer, UseAllLayer, AHolder);
    }
    return count > 0 ? count : TGClass_GraphicElementar::CountSelected(ActLayer, UseAllLayer, AHolder);
  }
  TGClass_GraphicElementar* FIND_ElementByIdent(std::uint16_t AIdent, std::string_view) override {
    const TGClass_GraphicObjects* children = GroupObjects();
    for (std::int32_t i = 0; i < children->Count(); ++i) {
      TG_Varnik* child = children->ElementAt(i);
      if (child != nullptr && ElementIdent(*child) == AIdent) return AsGraphicElement(child);
    }
    return nullptr;
  }
};

class TSelectionTest : public TGraphicTest {
 protected:
  TSelectionTest() {
    FBoreholes = static_cast<std::uint8_t>(Layers().AddNewLayer("Bohrungen")->Number());
    FSamples = static_cast<std::uint8_t>(Layers().AddNewLayer("Proben")->Number());
    Layers().CreateVisTab();
    FGraphic->GraphicLayers()->SetActLayer(FBoreholes);
  }

  template <class T = TSelectionTestElement>
  T* Put(TGClass_GraphicObjects& AObjects, std::uint16_t AIdent, std::uint8_t ALayer, bool ASelected,
         std::string_view AName = {}) {
    T* element = AObjects.InsertItem(TG_Varnik::CreateWithParent<T>(&AObjects));
    element->Set(AIdent, ALayer, 0, AName, ASelected);
    return element;
  }
  TSelectionTestElement* Put(std::uint16_t AIdent, bool ASelected, std::string_view AName = {}) {
    return Put(Objects(), AIdent, FBoreholes, ASelected, AName);
  }
  TSelectionTestGroup* PutGroup(std::uint16_t AIdent = GLOT_GraphicGroup, bool ASelected = false) {
    return Put<TSelectionTestGroup>(Objects(), AIdent, FBoreholes, ASelected);
  }
  TSelectionTestElement* PutChild(TSelectionTestGroup& AGroup, std::uint16_t AIdent, bool ASelected) {
    return Put(*AGroup.GroupObjects(), AIdent, FBoreholes, ASelected);
  }
  TGClass_MultiSelectedObjects& Multi() const { return *FGraphic->G4_MultiSelected(); }

  std::uint8_t FBoreholes = 0;
  std::uint8_t FSamples = 0;
};

}  // namespace varnik
