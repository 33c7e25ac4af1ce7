// The site-plan model: its items, run-time fields, the graphic it lives in, the objects it
// takes in and the change sequence that keeps its elements in step.
#include "drawings/siteplans/SitePlanModel.h"

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "core/model/ProjectDefinitions.h"
#include "core/model/ValueLists.h"
#include "core/util/Messages.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/siteplans/SitePlanScenes.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/document/GraphicObjects.h"

namespace varnik {

namespace {
constexpr std::uint16_t kMsgSitePlan = 2397;
constexpr std::int32_t kSitePlanHelpID = 7432;
constexpr std::uint16_t kSiteplansClassID = 792;
}  // namespace

VARNIK_CLASS_DEFINE(TGClass_SitePlan, TG_Varnik, "TGClass_SitePlan")

TGClass_SitePlan::~TGClass_SitePlan() { FreeRuntime(); }

void TGClass_SitePlan::InitProperties() {
  InitVarnikClass<TGClass_SitePlanObjects>(SitePlanObjectsIdent);
  InitVarnikClass<TGClass_ProjectList>(ProjectListIdent);
  InitVarnikClass<TGClass_SitePlanParams>(SitePlanParamsIdent);
  InitVarnikClass<TGClass_SitePlanScenes>(SitePlanScenesIdent);
  InitProperty<TG_PropertyString>(SitePlanNameIdent);
  InitProperty<TG_PropertyByte>(UseInLayoutOverviewIdent);
  InitVarnikClass<TGClass_LegendItems>(LegendItemsIdent);
}

void TGClass_SitePlan::InitRuntime() {
  TG_Varnik::InitRuntime();
  PrevShowGitt = false;
  PrevShowNames = true;
  PlanLR = PlanHR = 0;
  PlanLCMM = PlanHCMM = 0;
  MaxScOffX = MaxScOffY = 0;
  MapScreenScale = 1.0;
  MapScaleFactor = 1;
  MapScrollX = MapScrollY = 0;
  FWorkStarted = false;
  ToolScreenRect = TRect32{};
}

void TGClass_SitePlan::FreeRuntime() {
  SaveSitePlanObjects.reset();
  SaveProjectList.reset();
}

void TGClass_SitePlan::InitHelp() { FHelpClassID = kSitePlanHelpID; }

void TGClass_SitePlan::BeforeTGStore() {}

void TGClass_SitePlan::AfterTGStore() {}

std::string TGClass_SitePlan::GetUserClassName() const { return NameOrResourceText(SitePlanName(), kMsgSitePlan); }

void TGClass_SitePlan::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = TTG_ClipboardInfo{};
}

void TGClass_SitePlan::BeforeDeleteCollectionItem(TG_Varnik* /*member*/, bool& /*handled*/) {}

void TGClass_SitePlan::TreeViewUI_CreateChildNodes() {
  if (!FWorkStarted) return;
  TreeViewUI_AddChildClass(SitePlanObjects());
  TreeViewUI_AddChildClass(SitePlanParams());
  TreeViewUI_AddChildClass(SitePlanScenes());
}

TGClass_SitePlanObjects* TGClass_SitePlan::SitePlanObjects() const {
  return ChildAs<TGClass_SitePlanObjects>(*this, SitePlanObjectsIdent);
}
TGClass_ProjectList* TGClass_SitePlan::ProjectList() const {
  return ChildAs<TGClass_ProjectList>(*this, ProjectListIdent);
}
TGClass_SitePlanParams* TGClass_SitePlan::SitePlanParams() const {
  return ChildAs<TGClass_SitePlanParams>(*this, SitePlanParamsIdent);
}
TGClass_SitePlanScenes* TGClass_SitePlan::SitePlanScenes() const {
  return ChildAs<TGClass_SitePlanScenes>(*this, SitePlanScenesIdent);
}
TGClass_LegendItems* TGClass_SitePlan::LegendItems() const {
  return ChildAs<TGClass_LegendItems>(*this, LegendItemsIdent);
}

// ---- The graphic ----

IVarnikGraphic* TGClass_SitePlan::Graphic() const {
  IVarnikGraphic* graphic = nullptr;
  return ParentSupports(graphic) ? graphic : nullptr;
}

TGClass_GraphicObjects* TGClass_SitePlan::GetParentGraphicObjects() const {
  IVarnikGraphic* graphic = Graphic();
  return graphic != nullptr ? CachedDynamicCast<TGClass_GraphicObjects>(graphic->GraphicObjects()) : nullptr;
}

bool TGClass_SitePlan::IsLayoutOverviewPlan() const {
  const IVarnikGraphic* graphic = Graphic();
  return graphic != nullptr && graphic->IsLayout() && UseInLayoutOverview();
}

bool TGClass_SitePlan::NotInSitePlanList() const { return GetParentClass(kSiteplansClassID) == nullptr; }

bool TGClass_SitePlan::AllowPreparePage() const {
  if (!NotInSitePlanList()) return false;
  const IVarnikGraphic* graphic = Graphic();
  return graphic == nullptr || !graphic->SITEPLAN_SubSitePlansHaveObjects();
}

std::string TGClass_SitePlan::GetObjectElementName(const TGClass_SitePlanObject& /*AObject*/) { return "$"; }

// ---- Objects ----

TGClass_SitePlanObject* TGClass_SitePlan::AddSitePlanObject(const TGClass_ProjectParams& /*ProjectParams*/,
                                                            std::int16_t /*ALocID*/) {
  return nullptr;
}

void TGClass_SitePlan::LoadSitePlanObjects() {}
void TGClass_SitePlan::ClearSitePlanObjects() {}
void TGClass_SitePlan::ObjectsFromLayoutOverview(TG_Varnik* /*AQueryResult*/) {}
void TGClass_SitePlan::ObjectsFromTable(TGClass_Database& /*DataBase*/, TGClass_Table& /*Objects*/) {}
void TGClass_SitePlan::TransGauss() {}

// ---- Change sequence ----

void TGClass_SitePlan::CheckSitePlanObjects(TSitePlanChangeFlag /*ChangeFlag*/) {}
void TGClass_SitePlan::CheckSitePlanPositions(TSitePlanChangeFlag /*ChangeFlag*/) {}
void TGClass_SitePlan::CheckSitePlanObjectsProperties() {}
void TGClass_SitePlan::CheckRemoveSceneGraphicObjects(TGClass_SitePlanObject& /*ASitePlanObject*/) {}
void TGClass_SitePlan::PreparePage() {}
void TGClass_SitePlan::CheckFrameScenes() {}
void TGClass_SitePlan::SetSitePlanPosition(std::int32_t /*NewPositionX*/, std::int32_t /*NewPositionY*/) {}
void TGClass_SitePlan::CheckSitePlanLayers(TGClass_SitePlanScene* /*AScene*/) {}
void TGClass_SitePlan::RemoveScene(TGClass_SitePlanScene& /*Scene*/) {}
void TGClass_SitePlan::BuildLegendItems() {}
void TGClass_SitePlan::SitePlanStartStop() { FWorkStarted = !FWorkStarted; }
bool TGClass_SitePlan::CanBreakoff() const { return !FWorkStarted && ObjectCount() > 0; }
void TGClass_SitePlan::BeforeDelete() {}
void TGClass_SitePlan::GetLayerNumbers(TGClass_IDList& /*ALayerNumbers*/) const {}

// ---- Quick view ----

TG_Varnik* TGClass_SitePlan::QView_IAmQVClassHandler(TG_Varnik& /*AConfig*/) { return nullptr; }
bool TGClass_SitePlan::QView_PrepareConfigClass(TG_Varnik& /*AConfig*/) { return false; }
void TGClass_SitePlan::QView_DoPropChange(TG_Varnik& /*AConfig*/, std::int32_t /*TheAction*/) {}
void TGClass_SitePlan::QView_ParametersChanged() {}

// ---- Interfaces ----

void TGClass_SitePlan::CheckSceneLayer(TG_Varnik& Scene) {
  if (auto* scene = CachedDynamicCast<TGClass_SitePlanScene>(&Scene)) CheckSitePlanLayers(scene);
}

TG_Varnik* TGClass_SitePlan::LEGEND_GetItems() { return LegendItems(); }

void TGClass_SitePlan::ChangeInternalDocumentLinks(const TGClass_DocumentLinksChangeInfo& /*AChangeInfo*/) {}

std::vector<std::int32_t> TGClass_SitePlan::SitePlanLayerNumbers() const { return {}; }

std::int32_t TGClass_SitePlan::ObjectCount() const {
  const TGClass_SitePlanObjects* objects = SitePlanObjects();
  return objects != nullptr ? objects->ObjectCount() : 0;
}

void TGClass_SitePlan::BreakOffSitePlan() {}

double TGClass_SitePlan::MapScale() const {
  const TGClass_SitePlanParams* params = SitePlanParams();
  return params != nullptr ? params->MapScale() : 0;
}
std::int32_t TGClass_SitePlan::XPosition() const {
  const TGClass_SitePlanParams* params = SitePlanParams();
  return params != nullptr ? params->XPosition() : 0;
}
std::int32_t TGClass_SitePlan::YPosition() const {
  const TGClass_SitePlanParams* params = SitePlanParams();
  return params != nullptr ? params->YPosition() : 0;
}
bool TGClass_SitePlan::KonfigurePage() const {
  const TGClass_SitePlanParams* params = SitePlanParams();
  return params != nullptr && params->KonfigurePage();
}
bool TGClass_SitePlan::KonfigureProjection() const {
  const TGClass_SitePlanParams* params = SitePlanParams();
  return params != nullptr && params->KonfigureProjection();
}
double TGClass_SitePlan::FinalMinR() const {
  const TGClass_SitePlanParams* params = SitePlanParams();
  return params != nullptr ? params->FinalMinR : 0;
}
double TGClass_SitePlan::FinalMaxH() const {
  const TGClass_SitePlanParams* params = SitePlanParams();
  return params != nullptr ? params->FinalMaxH : 0;
}
double TGClass_SitePlan::FinalMinH() const {
  const TGClass_SitePlanParams* params = SitePlanParams();
  return params != nullptr ? params->FinalMinH : 0;
}
double TGClass_SitePlan::FitStepWide() const {
  const TGClass_SitePlanParams* params = SitePlanParams();
  return params != nullptr ? params->FitStepWide : 0;
}

// ---- Registration ----

void ProvideSitePlanModelClass() {
  ProvideVarnikClass(299, TGClass_SitePlan::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_SitePlan::StaticVarnikClass(), {{1, "SitePlanObjects", "TGClass_SitePlanObjects"},
                                                                   {2, "ProjectList", "TGClass_ProjectList"},
                                                                   {3, "SitePlanParams", "TGClass_SitePlanParams"},
                                                                   {4, "SitePlanScenes", "TGClass_SitePlanScenes"},
                                                                   {5, "SitePlanName", "TG_PropertyString"},
                                                                   {6, "UseInLayoutOverview", "TG_PropertyBoolean"},
                                                                   {7, "LegendItems", "TGClass_LegendItems"}});
}

}  // namespace varnik
