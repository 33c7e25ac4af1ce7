// Shared pieces of the graphic document's tests: the classes they register (the document and
// its parts real, every element class a placeholder), a test element and a test group whose
// answers the tests set, and the bytes of placeholder elements written by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Varnik.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "graphics/document/DrawingLayers.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicClasses.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/document/LinkMap.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/styles/StyleClasses.h"
#include "graphics/tests/StoredBytesCheck.h"

namespace varnik {

inline constexpr std::uint16_t kTestElementID = 63210;
inline constexpr std::uint16_t kTestGroupID = 63211;
inline constexpr std::uint16_t kPositionRecordID = 109;
// A class ID that is still a placeholder in these tests (the section object information).
inline constexpr std::uint16_t kPlaceholderElementID = 850;

// A test class's record, defined in its body so that every test file may include it.
#define VARNIK_TEST_CLASS(ClassType, BaseType, ClassNameText)                                              \
 public:                                                                                                  \
  static const ::varnik::TVarnikClass& StaticVarnikClass() {                                              \
    static const ::varnik::TVarnikClass info(ClassNameText, &BaseType::StaticVarnikClass(),               \
                                             [](const ::varnik::TVarnikClass&) -> std::unique_ptr<TG_Varnik> { \
                                               return std::make_unique<ClassType>();                      \
                                             });                                                          \
    return info;                                                                                          \
  }                                                                                                       \
  const ::varnik::TVarnikClass& VarnikClass() const override { return StaticVarnikClass(); }

// An element whose answers the tests set: drawn when it passes the layer and clip filters,
// hit inside ExtR (left and top edges in), and able to fail its drawing or its store.
class TTestElement : public TGClass_GraphicElementar {
  VARNIK_TEST_CLASS(TTestElement, TGClass_GraphicElementar, "TGClass_TestElement")

 public:
  void InitProperties() override {
    if (InitVarnikClass<TGClass_GraphicBasic>(BasicIdent)) GetBasic()->SetPVWord16(kPositionIdentIdent, GLOT_DrawRectangle);
  }

  void Set(std::uint16_t AIdent, std::uint8_t ALayer, std::int32_t AXPos, std::string_view AName = {},
           bool ASelected = false) {
    GetBasic()->SetPVWord16(kPositionIdentIdent, AIdent);
    GetBasic()->SetPVByte(kPositionLayerIdent, ALayer);
    GetBasic()->SetPVInt32(kPositionXPosIdent, AXPos);
    GetBasic()->SetPVString(kPositionElementNameIdent, AName);
    GetBasic()->SetPVBoolean(kPositionSelectedIdent, ASelected);
  }

  bool CheckDraw(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World,
                 const TGL_DrawOptions& Options) override {
    SeenOptions.push_back(Options);
    if (OnDraw) OnDraw(*DC, ParentClass, World);
    if (Options.OnlyLayer != -1 && Options.OnlyLayer != ElementLayer(*this)) return false;
    ++DrawCount;
    return true;
  }
  bool CheckSelectableOnPoint(const TPoint32& APoint, std::int32_t) override {
    return APoint.x >= ExtR.left && APoint.x < ExtR.right && APoint.y >= ExtR.top && APoint.y < ExtR.bottom;
  }
  void ChangeLayer(std::uint8_t NewLayer, bool) override { GetBasic()->SetPVByte(kPositionLayerIdent, NewLayer); }
  void PageSizeChanged(std::int32_t OldWidth, std::int32_t OldHeight, std::int32_t NewWidth,
                       std::int32_t NewHeight) override {
    PageChanges.push_back({OldWidth, OldHeight, NewWidth, NewHeight});
  }
  bool PageSizeCanChange(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { return AcceptsPageSize; }
  void ClearScreenBuffer() override { ++ScreenBufferClears; }
  void TGStore(TSWriter& writer) override {
    if (FailOnStore) throw std::runtime_error("the test element cannot be written");
    TGClass_GraphicElementar::TGStore(writer);
  }

  std::function<void(TDeviceContext&, TG_Varnik*, const TWO_System&)> OnDraw;
  std::vector<TGL_DrawOptions> SeenOptions;
  std::vector<TRect32> PageChanges;
  std::int32_t DrawCount = 0;
  std::int32_t ScreenBufferClears = 0;
  bool AcceptsPageSize = true;
  bool FailOnStore = false;
};

// A group element: item 2 holds its children.
class TTestGroup : public TTestElement, public IVarnikGraphicGroup {
  VARNIK_TEST_CLASS(TTestGroup, TTestElement, "TGClass_TestGroup")

 public:
  void InitProperties() override {
    if (InitVarnikClass<TGClass_GraphicBasic>(BasicIdent)) GetBasic()->SetPVWord16(kPositionIdentIdent, GLOT_GraphicGroup);
    InitVarnikClass<TGClass_GraphicObjects>(2);
  }
  TGClass_GraphicObjects* GroupObjects() const override { return ChildAs<TGClass_GraphicObjects>(*this, 2); }
  // The rest of the group's interface answers neutrally.
  TRect32 INFO_ExtRectangle() const override { return ExtR; }
  void INFO_AppendMacroParameters(TLTO_CalculatedLocTypeVars&) override {}
  IElementScaleParams* INFO_GetScaleParams() override { return nullptr; }
  bool INFO_NeedLegendReCalc() override { return false; }
  TGClass_GraphicElementar* FIND_ElementByIdent(std::uint16_t, std::string_view) override { return nullptr; }
  void CALC_ChildUpdated(TGClass_GraphicElementar*, TGL_PUType) override {}
  TGClass_GraphicElementar* CALC_GetFrameMaster() override { return nullptr; }
  TGClass_GraphicElementar* CALC_SetFrameMaster() override { return nullptr; }
  std::int32_t CALC_GetFrameMaxYBaseOffset() override { return 0; }
  TFlexPages* CALC_GetFlexPages() override { return nullptr; }
  TG_Varnik* CALC_GetVarnikObjectGraphics() override { return nullptr; }
  void CALC_CheckScaleField() override {}
  void CALC_CreateAllPictures() override {}
  void CALC_GetPageRange(std::int32_t, double&, double&, std::int32_t&) override {}
  bool EDIT_FrameExplose(std::int32_t) override { return false; }
};

inline void ProvideGraphicTestClasses() {
  ProvideStyleClasses();
  ProvideGraphicClasses();
}

inline void RegisterGraphicTestElementClasses() {
  RegisterVarnikClass<TTestElement>(kTestElementID);
  RegisterVarnikClass<TTestGroup>(kTestGroupID);
}

// Registers the graphic test classes and the English texts before anything else of a fixture.
struct TGraphicClassesRegistered {
  TGraphicClassesRegistered() {
    RegisterCoreClassesOnce(&ProvideGraphicTestClasses, &RegisterGraphicTestElementClasses);
    LoadDataFileMessagesOnce(gstr_english);
  }
};

// A test on the graphic classes; they are registered before the fixture's members are made.
class TGraphicTest : public ::testing::Test, private TGraphicClassesRegistered {
 protected:

  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();

  TGClass_GraphicObjects& Objects() const { return *FGraphic->GraphicObjects(); }
  TGClass_Layers& Layers() const { return *FGraphic->GraphicLayers()->Layers(); }

  template <class T = TTestElement>
  T* Add(TGClass_GraphicObjects& AObjects, std::uint16_t AIdent, std::uint8_t ALayer, std::int32_t AXPos,
         std::string_view AName = {}, bool ASelected = false) {
    const std::uint16_t classID = std::is_same_v<T, TTestGroup> ? kTestGroupID : kTestElementID;
    auto* element = static_cast<T*>(AObjects.AddClassToCollection(classID));
    element->Set(AIdent, ALayer, AXPos, AName, ASelected);
    return element;
  }
  TTestElement* Add(std::uint16_t AIdent, std::uint8_t ALayer = 1, std::int32_t AXPos = 0, std::string_view AName = {},
                    bool ASelected = false) {
    return Add<TTestElement>(Objects(), AIdent, ALayer, AXPos, AName, ASelected);
  }
  TTestGroup* AddGroup(TGClass_GraphicObjects& AObjects, std::uint8_t ALayer = 1) {
    return Add<TTestGroup>(AObjects, GLOT_GraphicGroup, ALayer, 0);
  }
};

// The record of a placeholder element (class 111) with its position record, written by hand.
inline std::vector<std::uint8_t> PlaceholderElementRecord(std::uint16_t AIdent, std::uint8_t ALayer,
                                                          std::int32_t AXPos, std::string_view AName,
                                                          bool ASelected = false) {
  TRecordWriter w;
  w.Object(0, kPlaceholderElementID, 2);
  // The whole position record, as the element's own class writes it.
  w.Object(1, kPositionRecordID, 20);
  w.Head(static_cast<std::uint8_t>(TPropertyKind::Word16), kPositionIdentIdent).W.WriteWord16(AIdent);
  w.Byte(kPositionSelectedIdent, ASelected ? 1 : 0).Byte(kPositionLayerIdent, ALayer);
  w.Head(static_cast<std::uint8_t>(TPropertyKind::Word16), 4).W.WriteWord16(31);
  w.Int32(kPositionXPosIdent, AXPos).Int32(6, 40).Int32(7, 300).Int32(8, 200).Int32(9, -1).Int32(10, -1);
  w.Real(11, 1.5).Real(12, -2.25).Real(13, 0).Real(14, 0).Int32(15, 0).Int32(16, 7);
  w.Text(kPositionElementNameIdent, AName).Byte(18, 3).Byte(19, 0).Byte(20, 4);
  // A kept part of the element itself, which no one reads (a class still a placeholder).
  w.Object(2, kQVLayoutFolderClassID, 1).Text(1, "kept as stored");
  return w.Result();
}

// A placeholder element built from its record, ready to be appended to a collection.
inline std::unique_ptr<TG_Varnik> PlaceholderElement(std::uint16_t AIdent, std::uint8_t ALayer, std::int32_t AXPos,
                                                     std::string_view AName, bool ASelected = false) {
  auto element = CreateRootByClassID(kPlaceholderElementID);
  TVarnikStream in(PlaceholderElementRecord(AIdent, ALayer, AXPos, AName, ASelected));
  element->LoadVarnikClassFromStream(in);
  return element;
}

// The extension configuration (class 519, still held as stored) with embedded layouts enabled:
// its item 6 set.
inline std::unique_ptr<TG_Varnik> EmbeddedLayoutsEnabledExtensions() {
  TRecordWriter w;
  w.Object(0, 519, 1).Byte(6, 1);
  auto extensions = CreateRootByClassID(519);
  TVarnikStream in(w.Result());
  extensions->LoadVarnikClassFromStream(in);
  return extensions;
}

}  // namespace varnik
