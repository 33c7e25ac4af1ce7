// The element tests' surroundings: a concrete test element (an area with a sign outline), and a
// test frame that is both group and object frame, with a test scale-parameters view whose
// values a test sets. The frame records what its children ask of it, so that a test can see the
// element's delegation, and answers with the fields a test fills.
#pragma once

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "graphics/document/GraphicClasses.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/elements/ScaleParamsView.h"
#include "graphics/tests/ObjectAnswersFakes.h"
#include "graphics/signs/SignClasses.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/StyleClasses.h"

namespace varnik {

// Class IDs of the test classes, outside the class-ID table.
constexpr std::uint16_t kTestAreaElementClassID = 64110;
constexpr std::uint16_t kTestElementFrameClassID = 64111;

// The scale parameters' defaults; the derived values follow the items as the real record's do,
// with depths in metres (a depth unit other than "m" counts as metres too).
class TTestScaleParams final : public IElementScaleParams {
 public:
  std::uint32_t ScaleValue = 100;
  bool AutoScaleValue = true;
  bool FitToPageValue = false;
  double RangeFromValue = 0;
  double RangeToValue = 0;
  bool AutoRangeValue = true;
  bool UserBreakValue = false;
  double UserBreakByValue = 0;
  bool AutoBreakValue = false;
  bool UseAngleInGraphicValue = false;
  bool MoveNullBaseValue = false;
  double ScaleFactorValue = 1;
  std::string ScalePaperUnitSymbolValue = "cm";
  double AngleFactorValue = 1;
  double MaxFrameDepthValue = 0;
  std::string ScaleFieldValue;
  std::string AngleFieldValue;
  bool AngleNullHorizontalValue = false;
  bool StartOnDataSequenceValue = false;

  std::uint32_t Scale() const override { return ScaleValue; }
  void SetScale(std::uint32_t Value) override { ScaleValue = Value; }
  bool AutoScale() const override { return AutoScaleValue; }
  void SetAutoScale(bool Value) override { AutoScaleValue = Value; }
  bool FitToPage() const override { return FitToPageValue; }
  void SetFitToPage(bool Value) override { FitToPageValue = Value; }
  std::string ScaleField() const override { return ScaleFieldValue; }
  double RangeFrom() const override { return RangeFromValue; }
  void SetRangeFrom(double Value) override { RangeFromValue = Value; }
  double RangeTo() const override { return RangeToValue; }
  void SetRangeTo(double Value) override { RangeToValue = Value; }
  bool AutoRange() const override { return AutoRangeValue; }
  void SetAutoRange(bool Value) override { AutoRangeValue = Value; }
  bool UserBreak() const override { return UserBreakValue; }
  double UserBreakBy() const override { return UserBreakByValue; }
  void SetUserBreakBy(double Value) override { UserBreakByValue = Value; }
  bool AutoBreak() const override { return AutoBreakValue; }
  std::string AngleField() const override { return AngleFieldValue; }
  bool UseAngleInGraphic() const override { return UseAngleInGraphicValue; }
  bool AngleNullHorizontal() const override { return AngleNullHorizontalValue; }
  bool StartOnDataSequence() const override { return StartOnDataSequenceValue; }
  bool MoveNullBase() const override { return MoveNullBaseValue; }
  double ScaleFactor() const override { return ScaleFactorValue; }
  std::string ScalePaperUnitSymbol() const override { return ScalePaperUnitSymbolValue; }
  double GraphicOutScale() const override { return ScaleValue * (UseFactor() ? ScaleFactorValue : 1.0) / 10000.0; }
  double GetGraphicOutScaleUCS(std::string_view) const override {
    const double outScale = ScaleValue / 10000.0;
    return ScalePaperUnitSymbolValue == "in" ? outScale * 0.393701 : outScale;
  }
  double GetUCSUserBreakBy(std::string_view) const override { return UserBreakByValue; }
  double RangeFinalFrom() const override { return RangeFromValue; }
  double RangeFinalTo() const override { return UseFactor() ? RangeToValue / ScaleFactorValue : RangeToValue; }
  bool UseFactor() const override { return ScaleFactorValue != 1.0 && ScaleFactorValue > 0.0; }
  double AngleFactor() const override { return AngleFactorValue; }
  void SetAngleFactor(double Value) override { AngleFactorValue = Value; }
  double MaxFrameDepth() const override { return MaxFrameDepthValue; }
  void SetMaxFrameDepth(double Value) override { MaxFrameDepthValue = Value; }
};

// An area element: item 1 the position record, item 2 its sign outline.
class TTestAreaElement : public TGClass_GraphicElementar {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override {
    InitVarnikClass(RegisteredClassOf(kGraphicBasicClassID), BasicIdent);
    InitVarnikClass<TGClass_SignOutLine>(GraphicPropertiesIdent);
  }
  std::string GetUserClassName() const override { return "Test element"; }
  TGClass_SignOutLine* GetSignOutLine() const override {
    return ChildAs<TGClass_SignOutLine>(*this, GraphicPropertiesIdent);
  }
};

// The frame queries of a test frame with a query helper: none of their own; the frame database
// a test sets answers the frame query results.
class TTestElementFrameQueries final : public IFrameQueries {
 public:
  void SetParams(const IFrameDatabase*, const std::vector<TGO_PortalQuery>*) override {}
  TG_Varnik* FindSourceQuery(std::string_view) const override { return nullptr; }
  void AddDataSourceNames(TStringList&) const override {}
  bool FirstQueryDefinesDestination() const override { return false; }
  std::unique_ptr<IFrameScratchQuery> ExecuteFirst(const IFrameDatabase&,
                                                   const std::vector<TGO_PortalQuery>*) const override {
    return nullptr;
  }
};

// A group that is also an object frame. Item 1 its position record, item 2 its children.
class TTestElementFrame : public TGClass_GraphicElementar, public IVarnikGraphicGroup, public IVarnikObjectFrame {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override {
    InitVarnikClass(RegisteredClassOf(kGraphicBasicClassID), BasicIdent);
    InitVarnikClass<TGClass_GraphicObjects>(GraphicPropertiesIdent);
  }
  std::string GetUserClassName() const override { return "Test frame"; }

  // A child of class T in the frame's collection, the frame's graphic its graphic.
  template <class T = TTestAreaElement>
  T* AddChild() {
    TGClass_GraphicObjects* children = GroupObjects();
    return children->InsertItem(TG_Varnik::CreateWithParent<T>(children));
  }

  // ---- What a test sets ----
  std::optional<TTestScaleParams> ScaleParams;  // none: a frame without scale parameters
  TFlexPages* FlexPages = nullptr;               // not owned
  TG_Varnik* Database = nullptr;                 // not owned
  IFrameDatabase* FrameDatabase = nullptr;       // not owned; the view the elements ask
  TG_Varnik* QueryHelper = nullptr;              // not owned
  IGroupMeasurementList* MesData = nullptr;      // not owned
  TG_Varnik* ObjectGraphics = nullptr;           // not owned
  TG_Varnik* DBVarnikObject = nullptr;           // not owned
  std::vector<TG_Varnik*> Objects;               // not owned; object 0 is the first object
  std::string ProjectID;
  std::string ObjectINVID;
  std::string SelectedObjectINVID;
  TGClass_GraphicElementar* Master = nullptr;    // the master CALC_SetFrameMaster chooses
  std::int32_t MaxYBaseOffset = 0;
  // The ground elevation and paper start; none: a frame without data.
  std::optional<std::pair<double, std::int32_t>> ElevationInfo;
  std::string LocationShortName;
  // What the children asked, in order.
  std::vector<std::string> Calls;

  // ---- IVarnikGraphicGroup ----
  TGClass_GraphicObjects* GroupObjects() const override {
    return ChildAs<TGClass_GraphicObjects>(*this, GraphicPropertiesIdent);
  }
  TRect32 INFO_ExtRectangle() const override { return ExtR; }
  void INFO_AppendMacroParameters(TLTO_CalculatedLocTypeVars&) override { Calls.push_back("INFO_AppendMacroParameters"); }
  IElementScaleParams* INFO_GetScaleParams() override { return ScaleParams ? &*ScaleParams : nullptr; }
  bool INFO_NeedLegendReCalc() override { return false; }
  TGClass_GraphicElementar* FIND_ElementByIdent(std::uint16_t AIdent, std::string_view) override {
    Calls.push_back("FIND_ElementByIdent " + std::to_string(AIdent));
    return nullptr;
  }
  void CALC_ChildUpdated(TGClass_GraphicElementar*, TGL_PUType AUpdateType) override {
    Calls.push_back("CALC_ChildUpdated " + std::to_string(AUpdateType));
  }
  TGClass_GraphicElementar* CALC_GetFrameMaster() override { return Master; }
  TGClass_GraphicElementar* CALC_SetFrameMaster() override {
    Calls.push_back("CALC_SetFrameMaster");
    return Master;
  }
  std::int32_t CALC_GetFrameMaxYBaseOffset() override { return MaxYBaseOffset; }
  TFlexPages* CALC_GetFlexPages() override { return FlexPages; }
  TG_Varnik* CALC_GetVarnikObjectGraphics() override { return ObjectGraphics; }
  void CALC_CheckScaleField() override { Calls.push_back("CALC_CheckScaleField"); }
  void CALC_CreateAllPictures() override { Calls.push_back("CALC_CreateAllPictures"); }
  void CALC_GetPageRange(std::int32_t APage, double&, double&, std::int32_t&) override {
    Calls.push_back("CALC_GetPageRange " + std::to_string(APage));
  }
  bool EDIT_FrameExplose(std::int32_t AValue) override {
    Calls.push_back("EDIT_FrameExplose " + std::to_string(AValue));
    return false;
  }

  // ---- IVarnikObjectFrame ----
  TG_Varnik* GetDATA_Database() override { return Database; }
  IFrameDatabase* GetDATA_FrameDatabase() override { return FrameDatabase; }
  TG_Varnik* GetDATA_QueryHelper() override { return QueryHelper; }
  std::unique_ptr<IFrameQueries> GetDATA_FrameQueriesView() override {
    return QueryHelper != nullptr ? std::make_unique<TTestElementFrameQueries>() : nullptr;
  }
  std::string GetDATA_ProjectID() override { return ProjectID; }
  std::string GetDATA_ObjectINVID() override { return ObjectINVID; }
  void DATA_GetObjectIDList(TStringList& List) override {
    if (!ObjectINVID.empty()) List.Add(ObjectINVID);
  }
  std::string GetDATA_SelectedObjectINVID() override { return SelectedObjectINVID; }
  std::int32_t GetDATA_ObjectCount() override { return static_cast<std::int32_t>(Objects.size()); }
  void DATA_GetObjectIdentifiers(std::int32_t ObjectIndex, TGQResultObjectType& ObjectType, std::string& ObjectID,
                                 std::string& MesPointINVID) override {
    ObjectType = tmofot_mespoint;
    ObjectID = "OBJ" + std::to_string(ObjectIndex);
    MesPointINVID = "MP" + std::to_string(ObjectIndex);
  }
  std::string DATA_GetObjectName(std::int32_t ObjectIndex) override { return "Object " + std::to_string(ObjectIndex); }
  std::string DATA_GetMessPointNameHint(std::int32_t DataSourceType, std::int32_t ObjectIndex,
                                        std::int32_t MesPointIndex) override {
    return std::to_string(DataSourceType) + "/" + std::to_string(ObjectIndex) + "/" + std::to_string(MesPointIndex);
  }
  TG_Varnik* GetDATA_FirstObject() override { return Objects.empty() ? nullptr : Objects.front(); }
  bool DATA_GetElevationInfo(double& Elevation, std::int32_t& PaperYStart) override {
    if (!ElevationInfo) return false;
    Elevation = ElevationInfo->first;
    PaperYStart = ElevationInfo->second;
    return true;
  }
  std::string DATA_GetLocationShortName() override { return LocationShortName; }
  IGroupMeasurementList* GetDATA_MeasurementList() override { return MesData; }
  TG_Varnik* DATA_GetObject(std::int32_t ObjectIndex) override {
    const auto index = static_cast<std::size_t>(ObjectIndex);
    return ObjectIndex >= 0 && index < Objects.size() ? Objects[index] : nullptr;
  }
  using TGClass_GraphicElementar::DATA_GetObject;
  std::unique_ptr<IFrameObjectView> DATA_GetObjectViewAt(std::int32_t ObjectIndex) override {
    return TestObjectView(DATA_GetObject(ObjectIndex));
  }
  TG_Varnik* DATA_TryLoadLocation(std::string_view PRJID, std::int32_t LOCID) override {
    Calls.push_back("DATA_TryLoadLocation " + std::string(PRJID) + " " + std::to_string(LOCID));
    return nullptr;
  }
  TG_Varnik* DATA_GetDBVarnikObject() override { return DBVarnikObject; }
  void DATA_AddQueryDataSources(TStringList& List) override { List.Add("FrameQuery"); }
  TG_Varnik* DATA_GetSourceQuery(std::string_view SourceName) override {
    Calls.push_back("DATA_GetSourceQuery " + std::string(SourceName));
    return nullptr;
  }
  bool DATA_GetMFrameElevation(double& AMaxElevation) override {
    AMaxElevation = 0;
    return false;
  }
};

// The class records, inline: the header is included by several test files of one executable.
template <class T>
const TVarnikClass& ElementTestClassRecord(const char* AName) {
  static const TVarnikClass info(AName, &TGClass_GraphicElementar::StaticVarnikClass(),
                                 [](const TVarnikClass&) -> std::unique_ptr<TG_Varnik> { return std::make_unique<T>(); });
  return info;
}
inline const TVarnikClass& TTestAreaElement::StaticVarnikClass() { return ElementTestClassRecord<TTestAreaElement>("TTestAreaElement"); }
inline const TVarnikClass& TTestAreaElement::VarnikClass() const { return StaticVarnikClass(); }
inline const TVarnikClass& TTestElementFrame::StaticVarnikClass() {
  return ElementTestClassRecord<TTestElementFrame>("TTestElementFrame");
}
inline const TVarnikClass& TTestElementFrame::VarnikClass() const { return StaticVarnikClass(); }

// The graphic document's, styles' and signs' classes provided, for RegisterCoreClassesOnce.
inline void ProvideElementTestClasses() {
  ProvideStyleClasses();
  ProvideSignClasses();
  ProvideGraphicClasses();
}

// The test classes outside the class-ID table, for RegisterCoreClassesOnce.
inline void RegisterElementTestClasses() {
  RegisterVarnikClass<TTestAreaElement>(kTestAreaElementClassID);
  RegisterVarnikClass<TTestElementFrame>(kTestElementFrameClassID);
}

// Registers the element test classes before a fixture's members are made (a fixture derives
// from it first).
struct TElementClassesRegistered {
  TElementClassesRegistered() { RegisterCoreClassesOnce(&ProvideElementTestClasses, &RegisterElementTestClasses); }
};

}  // namespace varnik
