// A graphic's sections and site plans acted on through their layers (shown, arranged, broken
// off, finished), the page fitted to the master section or site plan, extra section layers from
// a text description, the legend services and the zoom print frame of a cross-section. The
// parts answer through their interfaces: a placeholder part gives false, none or 0.
#include "graphics/document/GraphicSections.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/ExtIniFile.h"
#include "graphics/document/DrawingExtensions.h"
#include "graphics/document/DrawingLayers.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicExtensions.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/document/LayoutPartInterfaces.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"

namespace varnik {

namespace {

// Notification of a new page size, and of a changed quick-view scale.
constexpr std::int32_t kPageChangedNotification = 34, kQuickViewScaleNotification = 26, kQuickViewScaleParam = 10;
// The identifiers count up from 1, so kQVCMinXIdent is 2 and kQVCMinYIdent is 3. They address
// stored items by number; inserting a name in the middle would shift the later ones.
enum : std::int32_t { kQVCMapScaleIdent = 1, kQVCMinXIdent, kQVCMinYIdent };
// Items of the page's projection parameters (class 169).
enum : std::int32_t {
  kPaperPosXIdent = 1, kPaperPosYIdent, kWorldPosXIdent, kWorldPosYIdent, kScaleXIdent, kScaleYIdent,
  kXDirectionRightIdent, kYDirectionDownIdent, kUseProjectionIdent
};
constexpr std::string_view kLayerSectionPrefix = "LAYER_";
constexpr std::string_view kZoomCrossSectionMethod = "ZoomCrossSection";
constexpr std::string_view kPrintFrameName = "system print frame";
constexpr std::string_view kPrintFrameTopName = "system print frame Top";
constexpr std::string_view kPrintFrameBottomName = "system print frame Bottom";
constexpr std::int32_t kRed = 255, kPrintFrameLineWidth = 100;

// Sizes are in tenths of a millimetre: A5, 148 by 210 mm, is 1480 by 2100. Entries are upright,
// and FittingFormat swaps the sides when a section fits only lying down.
struct TPaperFormat {
  std::int32_t Width;
  std::int32_t Height;
};
// A5 to A0, then the entry that holds every section up to 100000 by 100000.
constexpr std::array<TPaperFormat, 7> kFitFormats{
    {{1480, 2100}, {2100, 2970}, {2970, 4200}, {4200, 5940}, {5940, 8410}, {8410, 11890}, {100000, 100000}}};
// Index of the last entry of kFitFormats. It has to move along when a format is added, or
// FittingFormat would return a section's own size for the wrong entry.
constexpr std::size_t kOpenFormat = 6;

// The master part first, then the members of the collection, each in order.
std::vector<TG_Varnik*> PartsOf(TG_Varnik* AMaster, const TG_Varnik* ACollection) {
  // Null members are left out, so callers need not test the pointers. A null master yields the
  // members alone, which the sub-section and sub-site-plan queries use.
  std::vector<TG_Varnik*> parts;
  if (AMaster != nullptr) parts.push_back(AMaster);
  for (std::int32_t i = 0; ACollection != nullptr && i < ACollection->Count(); ++i)
    if (TG_Varnik* member = ACollection->CollectionItemClass(i)) parts.push_back(member);
  return parts;
}

std::vector<TG_Varnik*> Sections(const TGClass_Graphic& AGraphic) {
  return PartsOf(AGraphic.MasterCross(), AGraphic.SubSections());
}

std::vector<TG_Varnik*> SitePlans(const TGClass_Graphic& AGraphic) {
  return PartsOf(AGraphic.MasterSitePlan(), AGraphic.SubSiteplans());
}

bool HoldsLayer(const std::vector<std::int32_t>& ALayers, std::int32_t ALayer) {
  return std::find(ALayers.begin(), ALayers.end(), ALayer) != ALayers.end();
}

// The paper size a section of L by H paper units gets; none when no format holds it.
std::optional<TPaperFormat> FittingFormat(std::int32_t L, std::int32_t H) {
  // A length of 0 gets upright A5, whatever the height is.
  if (L == 0) return kFitFormats[0];
  for (std::size_t i = 0; i < kFitFormats.size(); ++i) {
    const TPaperFormat& format = kFitFormats[i];
    // Both comparisons are strict, so a section as large as a sheet moves on to the next one: 2100
    // by 2970 does not fit A4 and gets A3, 2970 by 4200.
    const bool upright = L < format.Width && H < format.Height;
    // The turned sheet is tried before the next larger format. 2500 by 1200 is too wide for A5
    // either way and for upright A4, but fits A4 turned, so the result is 2970 by 2100.
    const bool turned = !upright && L < format.Height && H < format.Width;
    if (!upright && !turned) continue;
    // Beyond A0 the page takes the section's own size: 12000 by 3000 gives 12000 by 3000, not the
    // table's 100000. A side of 100000 or more fits nothing and ends in nullopt.
    if (i == kOpenFormat) return TPaperFormat{L, H};
    return upright ? format : TPaperFormat{format.Height, format.Width};
  }
  return std::nullopt;
}

// Without a message window the notification is dropped silently.
void Post(const TGClass_Graphic& AGraphic, std::int32_t ACode, std::int32_t AParam) {
  if (AGraphic.MsgWinHandle != nullptr) AGraphic.MsgWinHandle->PostGraphicMessage(ACode, AParam);
}

// The page set to the format that holds L by H; none when no format does, else whether the
// page changed (a graphic that may not change its page keeps the old size).
std::optional<bool> FitPageToFormat(TGClass_Graphic& AGraphic, std::int32_t L, std::int32_t H) {
  const std::optional<TPaperFormat> format = FittingFormat(L, H);
  TGClass_GraphicPage* page = AGraphic.GraphicPage();
  TGClass_PageParams* params = page != nullptr ? page->PageParams() : nullptr;
  // A graphic without page parameters also gives none, so callers can't tell it from a section too
  // large for the formats.
  if (!format || params == nullptr) return std::nullopt;
  const std::int32_t oldX = params->PageSizeX(), oldY = params->PageSizeY();
  // An unchanged size is a success with the value false: no new page is set and nothing is posted,
  // yet the callers go on to the projection.
  if (format->Width == oldX && format->Height == oldY) return false;
  params->SetPageSizeX(format->Width);
  params->SetPageSizeY(format->Height);
  // CanSetNewPage takes no size, so the new one is written into the parameters before the
  // question. On refusal both old values must go back, or the parameters would no longer match the
  // page in use.
  if (!AGraphic.CanSetNewPage()) {
    params->SetPageSizeX(oldX);
    params->SetPageSizeY(oldY);
    return false;
  }
  AGraphic.SetNewPage();
  Post(AGraphic, kPageChangedNotification, 0);
  return true;
}

TG_Varnik* ProjectionParamsOf(const TGClass_Graphic& AGraphic) {
  const TGClass_GraphicPage* page = AGraphic.GraphicPage();
  return page != nullptr ? page->ProjectionParams() : nullptr;
}

void ClearLayerFlags(TGClass_Layers* ALayers, const std::vector<std::int32_t>& ANumbers, bool ASectionFlag) {
  // Numbers without a layer are skipped, and a null layer list makes the whole call do nothing.
  for (const std::int32_t number : ANumbers) {
    TGClass_Layer* layer = ALayers != nullptr ? ALayers->ByNumber(number) : nullptr;
    if (layer == nullptr) continue;
    if (ASectionFlag)
      layer->SetSectionObjectLayer(false);
    else
      layer->SetSitePlanLayer(false);
  }
}

TG_Varnik* FindSectionParent(const TG_Varnik& AElement) {
  // The search starts at the parent, so an element that is itself a section is not its own answer.
  // The nearest enclosing section wins.
  for (TG_Varnik* parent = AElement.ParentVarnik; parent != nullptr; parent = parent->ParentVarnik)
    if (SectionOf(parent) != nullptr) return parent;
  return nullptr;
}

// Each layer's top-level elements to the front or back, in the order of the list.
void ArrangeLayers(TGClass_Graphic& AGraphic, const std::vector<std::int32_t>& ALayers,
                   TGClass_Graphic::TArangeDirection ADirection) {
  TGClass_GraphicObjects* objects = AGraphic.GraphicObjects();
  if (objects == nullptr) return;
  TRect32 invalid{};
  for (const std::int32_t number : ALayers) {
    if (ADirection == TGClass_Graphic::ardir_Forward)
      AGraphic.OBJECTS_ArangeElementsForward(*objects, number, invalid);
    else
      AGraphic.OBJECTS_ArangeElementsBackward(*objects, number, invalid);
  }
  AGraphic.MarkChanged();
}

// Text that does not convert counts as 0, so a bad coordinate raises no error here.
double RealValue(const TExtMemIniFile& AParams, std::string_view AName) {
  double value = 0;
  return TryTextToFloat(AParams.ReadString("Method", AName, ""), value) ? value : 0;
}

}  // namespace

// ---- Whole sections and site plans ----

void TGClass_Graphic::SECTION_SetVisibility(TG_Varnik& ASection, bool Visible) {
  const IVarnikSection* section = SectionOf(&ASection);
  TGClass_Layers* layers = LayerList();
  if (section == nullptr || layers == nullptr) return;
  bool changed = false;
  for (const std::int32_t number : section->SectionLayerNumbers()) {
    TGClass_Layer* layer = layers->ByNumber(number);
    // Layers already in the wanted state don't count as changed. If none differs, the visibility
    // table is not rebuilt, the graphic is not marked and no refresh is posted.
    if (layer == nullptr || layer->Visible() == Visible) continue;
    layer->SetVisible(Visible);
    changed = true;
  }
  if (!changed) return;
  layers->CreateVisTab();
  MarkChanged();
  PostRefreshNotification();
}

// Groups are not entered and no back step is stored.
void TGClass_Graphic::SECTION_Arange(TG_Varnik& ASection, TArangeDirection ADirection) {
  if (const IVarnikSection* section = SectionOf(&ASection))
    ArrangeLayers(*this, section->SectionLayerNumbers(), ADirection);
}

void TGClass_Graphic::SITEPLAN_Arange(TG_Varnik& ASitePlan, TArangeDirection ADirection) {
  if (const IVarnikSitePlan* sitePlan = SitePlanOf(&ASitePlan))
    ArrangeLayers(*this, sitePlan->SitePlanLayerNumbers(), ADirection);
}

void TGClass_Graphic::SECTION_BreakOff(TG_Varnik& ASection) {
  IVarnikSection* section = SectionOf(&ASection);
  if (section == nullptr) return;
  // The numbers are copied before BreakOffSection, so clearing the flags afterwards does not
  // depend on what the detached section still answers.
  const std::vector<std::int32_t> numbers = section->SectionLayerNumbers();
  section->BreakOffSection();
  ClearLayerFlags(LayerList(), numbers, true);
  if (TGClass_GraphicObjects* objects = GraphicObjects()) objects->TreeViewUI_RefreshChildNodes(false);
}

void TGClass_Graphic::SITEPLAN_BreakOff(TG_Varnik& ASitePlan) {
  IVarnikSitePlan* sitePlan = SitePlanOf(&ASitePlan);
  if (sitePlan == nullptr) return;
  // The order differs from SECTION_BreakOff: the numbers are read and the flags cleared while the
  // plan is still attached, and BreakOffSitePlan comes last.
  ClearLayerFlags(LayerList(), sitePlan->SitePlanLayerNumbers(), false);
  if (TGClass_GraphicObjects* objects = GraphicObjects()) objects->TreeViewUI_RefreshChildNodes(false);
  sitePlan->BreakOffSitePlan();
}

bool TGClass_Graphic::SECTION_MustShowFinishDialog() const {
  for (TG_Varnik* part : Sections(*this))
    if (const IVarnikSection* section = SectionOf(part); section != nullptr && section->MustShowFinishSectionDialog())
      return true;
  return false;
}

// Stops at the first section that fails to finish; those finished before it are not rolled back.
// Sections that need no dialog are passed over, so the result is true when none needs one.
bool TGClass_Graphic::SECTION_Finish(TSectionFinishDialog* ASectionFinishDialog) {
  for (TG_Varnik* part : Sections(*this)) {
    IVarnikSection* section = SectionOf(part);
    if (section != nullptr && section->MustShowFinishSectionDialog() && !section->FinishSection(ASectionFinishDialog))
      return false;
  }
  return true;
}

bool TGClass_Graphic::SECTION_Running() const {
  for (TG_Varnik* part : Sections(*this))
    if (const IVarnikSection* section = SectionOf(part); section != nullptr && section->WorkStarted()) return true;
  return false;
}

bool TGClass_Graphic::SECTION_SubSectionsHaveBoreholes() const {
  for (TG_Varnik* part : PartsOf(nullptr, SubSections()))
    if (const IVarnikSection* section = SectionOf(part); section != nullptr && section->BoreholeCount() > 0) return true;
  return false;
}

bool TGClass_Graphic::SITEPLAN_SubSitePlansHaveObjects() const {
  for (TG_Varnik* part : PartsOf(nullptr, SubSiteplans()))
    if (const IVarnikSitePlan* sitePlan = SitePlanOf(part); sitePlan != nullptr && sitePlan->ObjectCount() > 0)
      return true;
  return false;
}

// The master is asked first, so it wins if a sub-section lists the same layer.
TG_Varnik* TGClass_Graphic::SECTION_ByLayer(std::int32_t LayerID) const {
  for (TG_Varnik* part : Sections(*this))
    if (const IVarnikSection* section = SectionOf(part);
        section != nullptr && HoldsLayer(section->SectionLayerNumbers(), LayerID))
      return part;
  return nullptr;
}

void TGClass_Graphic::SITEPLAN_GetNames(TStringList& AList) const {
  // Names are appended in part order, the master's first; AList is not cleared beforehand.
  for (TG_Varnik* part : SitePlans(*this))
    if (const IVarnikSitePlan* sitePlan = SitePlanOf(part); sitePlan != nullptr && !sitePlan->SitePlanName().empty())
      AList.Add(sitePlan->SitePlanName());
}

// Two empty names are equal.
TG_Varnik* TGClass_Graphic::SITEPLAN_ByName(std::string_view AName) const {
  // An empty AName thus finds the first plan without a name, although SITEPLAN_GetNames leaves
  // such plans out.
  for (TG_Varnik* part : SitePlans(*this))
    if (const IVarnikSitePlan* sitePlan = SitePlanOf(part);
        sitePlan != nullptr && SameTextLocale(sitePlan->SitePlanName(), AName))
      return part;
  return nullptr;
}

// The quick view keeps the scale and the start; the fit step is the quick view's run-time state.
void TGClass_Graphic::SITEPLAN_ScaleToQuickView(TG_Varnik& ASitePlan) {
  const IVarnikSitePlan* sitePlan = SitePlanOf(&ASitePlan);
  const TG_Varnik* configs = DrawingExtensions().ExtensionConfig().QVConfigs(*this);
  if (sitePlan == nullptr || configs == nullptr) return;
  for (std::int32_t i = 0; i < configs->Count(); ++i) {
    TG_Varnik* config = configs->CollectionItemClass(i);
    // Only the first configuration of this class is filled; the return after the notification
    // leaves later ones untouched. When there is none, nothing is posted.
    if (config == nullptr || config->GetVarnikClassRegGUID() != kQVC_SiteplanScaleClassID) continue;
    config->SetPVReal(kQVCMapScaleIdent, sitePlan->MapScale());
    config->SetPVReal(kQVCMinXIdent, sitePlan->FinalMinR());
    config->SetPVReal(kQVCMinYIdent, sitePlan->FinalMinH());
    Post(*this, kQuickViewScaleNotification, kQuickViewScaleParam);
    return;
  }
}

// ---- The page fitted to the master section or site plan ----

bool TGClass_Graphic::SECTION_FitPage() {
  IVarnikSection* section = SectionOf(MasterCross());
  if (section == nullptr || !section->KonfigurePage()) return false;
  const std::optional<bool> changed = FitPageToFormat(*this, section->PaperLength(), section->PaperHeight());
  // This tests whether there is a result, not its value. When the page kept its size, or was not
  // allowed to change, the projection is still prepared and the method then returns false.
  if (!changed) return false;
  if (TG_Varnik* projection = ProjectionParamsOf(*this); projection != nullptr && section->KonfigureProjection())
    section->PrepareProjectionParams(*projection, section->MaxElevation());
  return *changed;
}

bool TGClass_Graphic::SITEPLAN_FitPage() {
  const IVarnikSitePlan* sitePlan = SitePlanOf(MasterSitePlan());
  if (sitePlan == nullptr || !sitePlan->KonfigurePage()) return false;
  // The plan's offset counts towards the paper needed. Position 200, 200 with a plan of 1800 by
  // 2500 asks for 2000 by 2700, which gets upright A4.
  const std::optional<bool> changed = FitPageToFormat(*this, sitePlan->XPosition() + sitePlan->PlanLength(),
                                                      sitePlan->YPosition() + sitePlan->PlanHeight());
  if (!changed) return false;
  TG_Varnik* projection = ProjectionParamsOf(*this);
  if (projection != nullptr && sitePlan->KonfigureProjection()) {
    projection->SetPVInt32(kPaperPosXIdent, sitePlan->XPosition());
    projection->SetPVInt32(kPaperPosYIdent, sitePlan->YPosition());
    // World positions are multiplied by 100 and the scale is divided by 100, so the factors belong
    // together: a FinalMinR of 350.5 is stored as 35050 and a MapScale of 500 as 5. Changing one
    // alone would break the match between paper and world.
    projection->SetPVReal(kWorldPosXIdent, sitePlan->FinalMinR() * 100);
    // The largest height belongs to the paper's YPosition because the Y direction is set to not
    // point down below.
    projection->SetPVReal(kWorldPosYIdent, sitePlan->FinalMaxH() * 100);
    projection->SetPVReal(kScaleXIdent, sitePlan->MapScale() / 100);
    projection->SetPVReal(kScaleYIdent, sitePlan->MapScale() / 100);
    projection->SetPVBoolean(kXDirectionRightIdent, true);
    projection->SetPVBoolean(kYDirectionDownIdent, false);
    projection->SetPVBoolean(kUseProjectionIdent, true);
  }
  return *changed;
}

// ---- Extra section layers ----

std::int32_t TGClass_Graphic::SECTION_LoadLayers(std::string_view LayerData,
                                                 const std::vector<TSectionLayerInfo>* SectionLayerInfos) {
  IVarnikSection* master = SectionOf(MasterCross());
  TGClass_GraphicObjects* objects = GraphicObjects();
  const TG_Varnik* projection = ProjectionParamsOf(*this);
  if (master == nullptr || objects == nullptr || projection == nullptr || !master->HasSectionPoints()) return 0;
  TExtMemIniFile layerData;
  layerData.SetStringsFromString(LayerData);
  TStringList sectionNames;
  layerData.ReadSections(sectionNames);
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < sectionNames.Count(); ++i) {
    // Skipped sections still advance i, and i also selects the entry in SectionLayerInfos. The
    // entries therefore run parallel to all sections of the text: with "Info" followed by
    // "LAYER_1", the layer takes entry 1, not 0.
    if (!sectionNames[i].starts_with(kLayerSectionPrefix)) continue;
    TStringList points;
    layerData.ReadSectionValues(sectionNames[i], points);
    // A line needs at least two points, so sections with fewer values add nothing.
    if (points.Count() <= 1) continue;
    auto polyLine = TG_Varnik::CreateWithParent<TGClass_DrawPolyLine>(objects);
    polyLine->SetLayer(ActLayer());
    polyLine->AddStyle(TGClass_GraphicBasic::kStyleFixed);
    // The polyline is still owned here, so a failed LoadTin discards it and it is neither inserted
    // nor counted.
    if (!master->LoadTin(*projection, points, *polyLine->PolyPoints())) continue;
    polyLine->SetExtention();
    // Ownership passes to the collection and polyLine is empty from here on; later steps must use
    // added.
    TGClass_DrawPolyLine* added = objects->InsertItem(std::move(polyLine));
    ++count;
    // A missing entry leaves the polyline its defaults, as the section builders expect.
    if (SectionLayerInfos == nullptr || static_cast<std::size_t>(i) >= SectionLayerInfos->size()) continue;
    const TSectionLayerInfo& info = (*SectionLayerInfos)[static_cast<std::size_t>(i)];
    added->SetElementName(info.Name);
    if (info.SignOutLine != nullptr && added->GetSignOutLine() != nullptr)
      added->GetSignOutLine()->AssignClass(info.SignOutLine);
  }
  objects->SetSortIDsByOrder();
  return count;
}

// ---- Legends ----

bool TGClass_Graphic::LEGEND_BreakOff(TG_Varnik& Legend) {
  // A legend inside a section is handed to that section, and the result is false although work was
  // done. True means that the legend was removed from its collection here.
  if (TG_Varnik* sectionPart = FindSectionParent(Legend)) {
    SectionOf(sectionPart)->BreakOffSceneOf(Legend);
    return false;
  }
  TGClass_GraphicElementar* legend = AsGraphicElement(&Legend);
  auto* collection = dynamic_cast<TGClass_GraphicObjects*>(Legend.ParentVarnik);
  if (legend == nullptr || collection == nullptr) return false;
  ClearUpdateRectangle();
  // The legend's rectangle and elements are gathered while it still exists. Selection and tree
  // entry are released next, and FreeI comes last, because legend must not be used after it.
  AddToUpdateRectangle(legend->ExtR);
  legend->DRAW_GetElementList(*collection, TWO_System::CreatePage(GetPageSizeX(), GetPageSizeY()), legend->Layer());
  UI_UnselectAll();
  legend->TreeViewUI_RemoveClass();
  collection->FreeI(legend);
  MarkChanged();
  return true;
}

TG_Varnik* TGClass_Graphic::LEGEND_LinkedToName(std::string_view ACompareName) const {
  TG_Varnik* found = nullptr;
  if (const TGClass_GraphicObjects* objects = GraphicObjects()) {
    objects->ForEachElementAtEveryDepth([&](TG_Varnik& item) {
      TGClass_GraphicElementar* element = AsGraphicElement(&item);
      // The visit has no early exit, so testing found first keeps the first match and spares the
      // remaining elements the link comparison.
      if (found == nullptr && element != nullptr && element->Ident() == GLOT_DrawGraphicLegend &&
          element->Link_IsLinkedTo(ACompareName))
        found = element;
    });
  }
  return found;
}

TG_Varnik* TGClass_Graphic::LEGEND_LinkedTo(const TG_Varnik& AElement) const {
  // The compare name is computed, not changed: an object frame's or a scene's name.
  TGClass_GraphicElementar* element = AsGraphicElement(const_cast<TG_Varnik*>(&AElement));
  return element != nullptr ? LEGEND_LinkedToName(element->GetLink_CompareName()) : nullptr;
}

// ---- The zoom print frame of a cross-section ----

TG_Varnik* TGClass_Graphic::COM_OpenGraphicFile(const TExtMemIniFile& Params) {
  // Any other method name returns null before the layers or objects are touched.
  if (!SameTextAscii(Params.ReadString("Method", "Name", ""), kZoomCrossSectionMethod)) return nullptr;
  TGClass_GraphicLayers* layers = GraphicLayers();
  TGClass_GraphicObjects* objects = GraphicObjects();
  if (layers == nullptr || objects == nullptr) return nullptr;
  layers->LayerNeeded(kPrintFrameName, true, true);

  const IVarnikSection* section = SectionOf(MasterCross());
  bool onSection = false;
  std::int32_t left = 0, right = GetPageSizeX();
  if (section != nullptr) {
    const std::int32_t x1 = section->CalculatePaperX(RealValue(Params, "X1"), RealValue(Params, "Y1"), onSection);
    // onSection is shared by both calls, so it must be read before the second one overwrites it.
    // Each end falls back on its own: on a page 4200 wide, with X1 at 900 and X2 off the section,
    // the frame runs from 900 to 4200.
    left = onSection ? x1 : 0;
    const std::int32_t x2 = section->CalculatePaperX(RealValue(Params, "X2"), RealValue(Params, "Y2"), onSection);
    right = onSection ? x2 : GetPageSizeX();
  }
  PrintFrameResolution = Params.ReadInteger("Method", "Resolution", 1000);

  // The two named lines are optional limits. Without the top line the frame starts at 0, without
  // the bottom line it ends at the page height.
  const TGClass_GraphicElementar* topLine = AsGraphicElement(objects->FindByName(GLOT_DrawLine, kPrintFrameTopName));
  const TGClass_GraphicElementar* bottomLine =
      AsGraphicElement(objects->FindByName(GLOT_DrawLine, kPrintFrameBottomName));
  const std::int32_t top = topLine != nullptr ? topLine->YPos() : 0;
  const std::int32_t bottom = bottomLine != nullptr ? bottomLine->YPos() : GetPageSizeY();

  auto* frame = AsGraphicElement(objects->FindByName(GLOT_DrawRectangle, kPrintFrameName));
  // An existing frame is only moved, so repeated calls don't pile up rectangles and its colour and
  // line width stay as they are.
  if (frame != nullptr) {
    frame->SetElementPosition(left, top, right - left, bottom - top);
  } else {
    frame = AsGraphicElement(
        OBJECTS_AddRectangle(*objects, left, top, right - left, bottom - top, ActLayer(), nullptr));
    frame->RemoveStyle(TGClass_GraphicBasic::kStyleFixed);
    if (TGClass_Line* line = frame->GetOutLine()) {
      line->SetColor(kRed);
      line->SetWidth(kPrintFrameLineWidth);
    }
    // This name is what lets the next call find the frame instead of adding another.
    frame->SetElementName(kPrintFrameName);
  }
  frame->SetSelectionFlag(true);
  // The selected element is set before G4_SelectionChangedToOne, so that the frame is already
  // current when the change is handled.
  G4_SelectedElement = frame;
  G4_SelectionChangedToOne();
  return frame;
}

}  // namespace varnik
