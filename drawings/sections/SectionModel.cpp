// The cross-section model: its items, run-time fields, the graphic it lives in, and what it
// answers the graphic for a whole section.
#include "drawings/sections/SectionModel.h"

#include "catalogues/units/GraphicUnitSettings.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "core/model/ClassSearch.h"
#include "core/model/ProjectDefinitions.h"
#include "core/util/Messages.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/logs/ScaleParams.h"
#include "drawings/sections/SectionLine.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicPage.h"

namespace varnik {

namespace {

constexpr std::uint16_t kMsgCrossSection = 2382;
constexpr std::int32_t kSectionHelpID = 7393;
constexpr std::uint16_t kSectionObjectsClassID = 217, kSectionScenesClassID = 222, kSectionsClassID = 343;

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_Section, TG_Varnik, "TGClass_Section")

void TGClass_Section::InitProperties() {
  InitVarnikClass(RegisteredClassOf(kSectionObjectsClassID), SectionObjectsIdent);
  InitVarnikClass<TGClass_ProjectList>(ProjectListIdent);
  InitVarnikClass<TGClass_SectionParams>(SectionParamsIdent);
  InitVarnikClass<TGClass_SectionPoints>(SectionPointsIdent);
  InitVarnikClass(RegisteredClassOf(kSectionScenesClassID), SectionScenesIdent);
  InitProperty<TG_PropertyString>(SectionNameIdent);
  InitVarnikClass<TGClass_LegendItems>(LegendItemsIdent);
}

void TGClass_Section::InitRuntime() {
  TG_Varnik::InitRuntime();
  FMaxExtend = 0;
  FMinElementX = FMaxElementX = FMinElementY = FMaxElementY = 0;
  FSectionInnerHeight = 0;
  MinSectionXCoord = MaxSectionXCoord = MinSectionYCoord = MaxSectionYCoord = 0;
  FMaxElevation = MinElevation = LowElevation = 0;
  SchnittLCMM = SchnittHCMM = 0;
  MapScreenScale = 1.0;
  MapScaleFactor = 1;
  MapScrollX = MapScrollY = 0;
  FWorkStarted = false;
  ToolScreenRect = TRect32{};
  CoordinatesChanged = false;
}

void TGClass_Section::AfterInitProperties() { TG_Varnik::AfterInitProperties(); }

void TGClass_Section::InitHelp() { FHelpClassID = kSectionHelpID; }

std::string TGClass_Section::GetUserClassName() const { return NameOrResourceText(SectionName(), kMsgCrossSection); }

void TGClass_Section::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = TTG_ClipboardInfo{};
}

void TGClass_Section::TreeViewUI_CreateChildNodes() {
  if (!FWorkStarted) return;
  TreeViewUI_AddChildClass(ChildOf(*this, SectionObjectsIdent));
  TreeViewUI_AddChildClass(SectionPoints());
  TreeViewUI_AddChildClass(SectionParams());
  TreeViewUI_AddChildClass(ChildOf(*this, SectionScenesIdent));
}

TGClass_ProjectList* TGClass_Section::ProjectList() const { return ChildAs<TGClass_ProjectList>(*this, ProjectListIdent); }

TGClass_SectionParams* TGClass_Section::SectionParams() const {
  return ChildAs<TGClass_SectionParams>(*this, SectionParamsIdent);
}

TGClass_SectionPoints* TGClass_Section::SectionPoints() const {
  return ChildAs<TGClass_SectionPoints>(*this, SectionPointsIdent);
}

TGClass_LegendItems* TGClass_Section::LegendItems() const { return ChildAs<TGClass_LegendItems>(*this, LegendItemsIdent); }

// ---- The graphic ----

IVarnikGraphic* TGClass_Section::Graphic() const {
  IVarnikGraphic* graphic = nullptr;
  return ParentSupports(graphic) ? graphic : nullptr;
}

TGClass_GraphicObjects* TGClass_Section::GetParentGraphicObjects() const {
  IVarnikGraphic* graphic = Graphic();
  return graphic != nullptr ? CachedDynamicCast<TGClass_GraphicObjects>(graphic->GraphicObjects()) : nullptr;
}

TGClass_GraphicPage* TGClass_Section::GetParentGraphicPage() const {
  IVarnikGraphic* graphic = Graphic();
  return graphic != nullptr ? graphic->GetPreparedGraphicPage() : nullptr;
}

bool TGClass_Section::NotInSectionList() const { return GetParentClass(kSectionsClassID) == nullptr; }

bool TGClass_Section::AllowPreparePage() const {
  if (!NotInSectionList()) return false;
  const IVarnikGraphic* graphic = Graphic();
  return graphic == nullptr || !graphic->SECTION_SubSectionsHaveBoreholes();
}

// ---- Interfaces ----

TG_Varnik* TGClass_Section::LEGEND_GetItems() { return LegendItems(); }

// Scene names, layer infos and document links come with the object frames.
bool TGClass_Section::FindSectionSceneName(std::int32_t, std::int32_t, std::string&) const { return false; }

void TGClass_Section::ChangeInternalDocumentLinks(const TGClass_DocumentLinksChangeInfo&) {}

bool TGClass_Section::HasSectionPoints() const {
  const TGClass_SectionPoints* points = SectionPoints();
  return points != nullptr && points->Count() > 0;
}

double TGClass_Section::HorizontalScale() const {
  const TGClass_SectionParams* params = SectionParams();
  return params != nullptr ? params->HorizontalScale() : 0;
}

bool TGClass_Section::KonfigurePage() const {
  const TGClass_SectionParams* params = SectionParams();
  return params != nullptr && params->KonfigurePage();
}

bool TGClass_Section::KonfigureProjection() const {
  const TGClass_SectionParams* params = SectionParams();
  return params != nullptr && params->KonfigureProjection();
}

std::int32_t TGClass_Section::VerticalScale() const {
  const TGClass_SectionParams* params = SectionParams();
  const TGClass_ScaleParams* scale = params != nullptr ? params->GetScaleParams() : nullptr;
  return scale != nullptr ? static_cast<std::int32_t>(scale->GetPVReal(TGClass_ScaleParams::ScaleIdent)) : 0;
}

void TGClass_Section::PrepareProjectionParams(TG_Varnik& AProjectionParams, double AMaxElevation) {
  auto* projection = CachedDynamicCast<TGClass_ProjectionParams>(&AProjectionParams);
  const TGClass_SectionParams* params = SectionParams();
  if (projection != nullptr && params != nullptr) params->PrepareProjectionParams(*projection, AMaxElevation);
}

// ---- Until the objects and scenes are here ----

std::int32_t TGClass_Section::BoreholeCount() const {
  const TG_Varnik* objects = ChildOf(*this, SectionObjectsIdent);
  return objects != nullptr ? objects->Count() : 0;
}

void TGClass_Section::CheckSceneLayer(TG_Varnik&) {}

std::int32_t TGClass_Section::CalculatePaperX(double, double, bool& CalculateOK) const {
  CalculateOK = false;
  return 0;
}

// ---- Registration ----

void ProvideSectionModelClass() {
  ProvideVarnikClass(223, TGClass_Section::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_Section::StaticVarnikClass(), {{1, "SectionObjects", "TGClass_SectionObjects"},
                                                                  {2, "ProjectList", "TGClass_ProjectList"},
                                                                  {3, "SectionParams", "TGClass_SectionParams"},
                                                                  {4, "SectionPoints", "TGClass_SectionPoints"},
                                                                  {5, "SectionScenes", "TGClass_SectionScenes"},
                                                                  {6, "SectionName", "TG_PropertyString"},
                                                                  {7, "LegendItems", "TGClass_LegendItems"}});
}

}  // namespace varnik
