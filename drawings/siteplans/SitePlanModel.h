// The model of one site plan (class 299): its objects, their projects, the parameters, the
// scenes and the legend items; it keeps symbols, labels, tick lines and map frames in its
// graphic in step with them. Item numbers are a stored format.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model/Varnik.h"
#include "core/util/Geometry.h"
#include "drawings/sections/SceneProducer.h"
#include "drawings/siteplans/SitePlanObjects.h"
#include "graphics/document/LayoutPartInterfaces.h"
#include "graphics/elements/ElementInterfaces.h"

namespace varnik {

class IVarnikGraphic;
class TDeviceContext;
class TGClass_Database;
class TGClass_GraphicObjects;
class TGClass_IDList;
class TGClass_LegendItems;
class TGClass_ProjectList;
class TGClass_ProjectParams;
class TGClass_SitePlanScene;
class TGClass_SitePlanScenes;
class TSitePlanLabelPlacer;
class TGClass_Table;
struct TObjectLOCRegistry;

class TGClass_SitePlan : public TG_Varnik,
                         public IVarnikSitePlan,
                         public IVarnikSceneProducer,
                         public IVarnikLegendItemProducer {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    SitePlanObjectsIdent = 1,
    ProjectListIdent,
    SitePlanParamsIdent,
    SitePlanScenesIdent,
    SitePlanNameIdent,
    UseInLayoutOverviewIdent,
    LegendItemsIdent
  };
  ~TGClass_SitePlan() override;

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void BeforeTGStore() override;
  void AfterTGStore() override;
  std::string GetUserClassName() const override;  // the name, else 2397
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  void BeforeDeleteCollectionItem(TG_Varnik* member, bool& handled) override;
  void TreeViewUI_CreateChildNodes() override;
  // The object-type parameters of the first project's database; always true.
  bool BuildParameterTree(TG_Varnik* PropVarnik, std::int32_t PropID, TGClass_VarnikTree& Tree,
                          std::string& InfoHint) override;
  // The field names of the general-data tables of that database.
  void GetGenDataFieldNames(TStringList& List) const;

  TGClass_SitePlanObjects* SitePlanObjects() const;
  TGClass_ProjectList* ProjectList() const;
  TGClass_SitePlanParams* SitePlanParams() const;
  TGClass_SitePlanScenes* SitePlanScenes() const;
  std::string SitePlanName() const override { return GetPVString(SitePlanNameIdent); }
  void SetSitePlanName(std::string_view value) { SetPVString(SitePlanNameIdent, value); }
  bool UseInLayoutOverview() const { return GetPVBoolean(UseInLayoutOverviewIdent); }
  void SetUseInLayoutOverview(bool value) { SetPVBoolean(UseInLayoutOverviewIdent, value); }
  TGClass_LegendItems* LegendItems() const;

  // ---- The graphic the plan lives in ----
  IVarnikGraphic* Graphic() const;
  // The graphic's elements, only when they are a TGClass_GraphicObjects.
  TGClass_GraphicObjects* GetParentGraphicObjects() const;
  bool IsLayoutOverviewPlan() const;
  bool NotInSitePlanList() const;
  bool AllowPreparePage() const;
  // "$" and the location object's INVID.
  static std::string GetObjectElementName(const TGClass_SitePlanObject& AObject);

  // ---- Objects ----
  // Null without a graphic or for a row without coordinates; a failure removes the object and
  // is raised again.
  // An ID the 16-bit item cannot hold is left out with a warning to the log. ARegistryRow: the
  // object's LOC_LOCREG row when the caller has read it already (with the rows of others).
  TGClass_SitePlanObject* AddSitePlanObject(const TGClass_ProjectParams& ProjectParams, std::int32_t ALocID,
                                            const TObjectLOCRegistry* ARegistryRow = nullptr);
  // Every object without a location object; failures are raised together at the end.
  void LoadSitePlanObjects();
  void ClearSitePlanObjects();
  void ObjectsFromLayoutOverview(TG_Varnik* AQueryResult) override;
  void ObjectsFromTable(TGClass_Database& DataBase, TGClass_Table& Objects);
  void TransGauss();

  // ---- Change sequence ----
  void CheckSitePlanObjects(TSitePlanChangeFlag ChangeFlag);
  void CheckSitePlanPositions(TSitePlanChangeFlag ChangeFlag);
  void CheckSitePlanObjectsProperties();
  void CheckRemoveSceneGraphicObjects(TGClass_SitePlanObject& ASitePlanObject);
  void PreparePage();
  void CheckFrameScenes();
  void SetSitePlanPosition(std::int32_t NewPositionX, std::int32_t NewPositionY);
  // Null: every scene.
  void CheckSitePlanLayers(TGClass_SitePlanScene* AScene);
  void RemoveScene(TGClass_SitePlanScene& Scene);
  void BuildLegendItems();
  void SitePlanStartStop();
  bool CanBreakoff() const;
  void BeforeDelete();
  void GetLayerNumbers(TGClass_IDList& ALayerNumbers) const;

  // ---- Extent and scale (SitePlanExtent.cpp) ----
  void FrameChanged();
  void SetFrameToObjectMax();
  void CalculateAutoScale();
  void CheckFinalFrame();
  void CalcFinalFrame();
  void CalcPlanSize();
  bool AllowRoundCorners() const;

  // ---- Object elements and label placement (SitePlanElements.cpp) ----
  void RefreshObjectElements(TGClass_SitePlanObject& SitePlanObject, TDeviceContext* CalcDC);
  void BuildObjectElements(TGClass_SitePlanObject& SitePlanObject, TDeviceContext* CalcDC);
  void PlaceObjectElements(TGClass_SitePlanObject& SitePlanObject);
  // Around a pass of PlaceObjectElements over the objects in collection order: the labels are
  // then searched through a grid over the symbols and the labels placed so far. Without it each
  // call walks every object (the same places, slower).
  void BeginLabelPlacement();
  void EndLabelPlacement();
  // Around a pass of RefreshObjectElements over the objects: each object's elements are then
  // found in one index of the plan's elements by name instead of a walk over every element.
  void BeginElementPass();
  void EndElementPass();
  struct TElementPass {
    explicit TElementPass(TGClass_SitePlan& APlan) : Plan(APlan) { Plan.BeginElementPass(); }
    ~TElementPass() { Plan.EndElementPass(); }
    TElementPass(const TElementPass&) = delete;
    TElementPass& operator=(const TElementPass&) = delete;
    TGClass_SitePlan& Plan;
  };
  // The plan's elements of an object by its element name (on the plan's layers), in list order.
  std::vector<TG_Varnik*> TakeObjectElements(const std::string& AName);

  // ---- Quick view ----
  TG_Varnik* QView_IAmQVClassHandler(TG_Varnik& AConfig) override;
  bool QView_PrepareConfigClass(TG_Varnik& AConfig) override;
  void QView_DoPropChange(TG_Varnik& AConfig, std::int32_t TheAction) override;
  void QView_ParametersChanged();

  // ---- IVarnikSceneProducer, IVarnikLegendItemProducer ----
  void CheckSceneLayer(TG_Varnik& Scene) override;
  TG_Varnik* LEGEND_GetItems() override;

  // ---- IVarnikSitePlan ----
  using TG_Varnik::ChangeInternalDocumentLinks;
  void ChangeInternalDocumentLinks(const TGClass_DocumentLinksChangeInfo& AChangeInfo) override;
  std::vector<std::int32_t> SitePlanLayerNumbers() const override;
  std::int32_t ObjectCount() const override;
  bool WorkStarted() const override { return FWorkStarted; }
  void BreakOffSitePlan() override;
  std::int32_t PlanLength() const override { return PlanLCMM; }
  std::int32_t PlanHeight() const override { return PlanHCMM; }
  double MapScale() const override;
  std::int32_t XPosition() const override;
  std::int32_t YPosition() const override;
  bool KonfigurePage() const override;
  bool KonfigureProjection() const override;
  double FinalMinR() const override;
  double FinalMaxH() const override;
  double FinalMinH() const override;
  double FitStepWide() const override;

  // ---- Run-time, in declaration order ----
  std::unique_ptr<TG_Object> SaveSitePlanObjects;
  std::unique_ptr<TG_Object> SaveProjectList;
  bool PrevShowGitt = false;
  bool PrevShowNames = true;
  double PlanLR = 0, PlanHR = 0;
  std::int32_t PlanLCMM = 0, PlanHCMM = 0;
  std::int32_t MaxScOffX = 0, MaxScOffY = 0;
  double MapScreenScale = 1.0;
  std::int32_t MapScaleFactor = 1;
  std::int32_t MapScrollX = 0, MapScrollY = 0;
  bool FWorkStarted = false;
  TRect32 ToolScreenRect{};
  std::shared_ptr<TSitePlanLabelPlacer> LabelPlacer;  // during a placement pass
  // The plan's elements on its layers by upper-case name, during an element pass.
  std::shared_ptr<std::unordered_map<std::string, std::vector<TG_Varnik*>>> ElementsByName;

 private:
  // Steps 5 and 6 of adding an object: its location object with the general data, then names
  // and coordinates; a failed load keeps no location object.
  void LoadObjectData(TGClass_SitePlanObject& AObject, TGClass_Database& ADatabase);
  std::int32_t SaveObjectsIndex = -1, SaveProjectsIndex = -1;
};

void ProvideSitePlanModelClass();

}  // namespace varnik
