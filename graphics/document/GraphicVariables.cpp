// The graphic's services to its elements beyond the portal and the parts: the calculated
// variables texts show, questions put to all elements, the layer-description key, map pictures
// and the right-click information at a point.
#include "graphics/document/GraphicVariables.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/text/NumberText.h"
#include "core/util/FileFunctions.h"
#include "core/util/ProcessInfo.h"
#include "graphics/document/DrawingExtensions.h"
#include "graphics/document/DrawingLayers.h"
#include "graphics/document/ReportResults.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicAttributes.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/document/LayoutPartInterfaces.h"
#include "graphics/document/MapFormatLayoutSlot.h"
#include "graphics/document/ObjectFrameInterface.h"
#include "graphics/elements/FrameDataSource.h"
#include "graphics/elements/GroupElement.h"
#include "graphics/elements/ObjectFrameData.h"

namespace varnik {

namespace {

// The pixels around a right click that still hit an element.
constexpr std::int32_t kHitTolerancePixels = 3;
// Folders are shown with this character in place of each backslash.
constexpr char kFolderDelimiterStandIn = '\x11';

// Halves go to the even neighbour under the default rounding mode: 2.5 gives "2" and 3.5 gives
// "4". The cast to a whole number drops the decimals that to_string would print for a double.
std::string RoundedText(double AValue) { return std::to_string(static_cast<std::int64_t>(std::nearbyint(AValue))); }

// Asks the top-level elements in list order and stops at the first one that answers true. A caller
// that has to reach all of them must therefore return false from its callable. Entries that are no
// graphic elements are skipped, the children of groups are not visited here, and a graphic without
// an object list gives false.
template <class F>
bool AnyTopLevel(const TGClass_Graphic& AGraphic, F&& AAsk) {
  const TGClass_GraphicObjects* objects = AGraphic.GraphicObjects();
  for (std::int32_t i = 0; objects != nullptr && i < objects->Count(); ++i)
    if (TGClass_GraphicElementar* element = AsGraphicElement(objects->ElementAt(i)); element != nullptr && AAsk(*element))
      return true;
  return false;
}

// The map pictures of every object frame, frame by frame.
template <class F>
void ForEachFrameMapPicture(const TGClass_Graphic& AGraphic, F&& AVisit) {
  const TGClass_GraphicObjects* objects = AGraphic.GraphicObjects();
  if (objects == nullptr) return;
  for (auto frames = objects->FrameElements().GetEnumerator(); frames.MoveNext();) {
    const TGClass_GraphicObjects* children = GroupObjectsOf(*frames.Current());
    for (std::int32_t i = 0; children != nullptr && i < children->Count(); ++i) {
      TGClass_GraphicElementar* element = AsGraphicElement(children->ElementAt(i));
      // Only direct children of a frame are looked at, and the callable gets the frame along with
      // the picture. A picture inside a group within the frame is not reached by this loop.
      if (element != nullptr && element->Ident() == GLOT_DrawVarPicture) AVisit(*frames.Current(), *element);
    }
  }
}

// Puts UseAllLayers back on every way out.
class TAllLayersEnabled {
 public:
  // The former setting is read in the initializer list, before the body switches it on. A null
  // layer list is allowed and makes both constructor and destructor do nothing.
  explicit TAllLayersEnabled(TGClass_GraphicLayers* ALayers)
      : FLayers(ALayers), FWasEnabled(ALayers != nullptr && ALayers->UseAllLayers()) {
    if (FLayers != nullptr) FLayers->SetUseAllLayers(true);
  }
  ~TAllLayersEnabled() {
    // Puts back the remembered value, not simply false, so a graphic that already used all layers
    // keeps doing so, and nested guards unwind correctly.
    if (FLayers != nullptr) FLayers->SetUseAllLayers(FWasEnabled);
  }
  // A copy would write the setting back a second time, possibly after someone else had changed it.
  TAllLayersEnabled(const TAllLayersEnabled&) = delete;
  TAllLayersEnabled& operator=(const TAllLayersEnabled&) = delete;

 private:
  TGClass_GraphicLayers* FLayers;
  bool FWasEnabled;
};

}  // namespace

// ---- Calculated variables ----

TCalculatedVariables TGClass_Graphic::CalculatedVariables() {
  const TGClass_GraphicPage* page = GraphicPage();
  // Without a page the default page information runs through the same choices below, so the list
  // is built in any case.
  const TPageInformation info = page != nullptr ? page->PageInformation : TPageInformation{};
  const std::int32_t pageCount = info.PageCount;
  // In print preview the preview's own number is taken as it is. Otherwise the folder's offset is
  // added to the active page: active page 2 with an offset of 10 shows 12.
  const std::int32_t currentPage = info.FUsePrintPreviewPageCounts ? info.FPrintPreviewCurrentPage
                                                                   : GetActiveGraphPage() + info.FFolderPageStartsAt;
  // The total is chosen in this order: the preview's count, then the folder's highest page if
  // above 0, then the graphic's own page count. With no preview, a folder maximum of 40 and 3 own
  // pages, the text shows 40.
  const std::int32_t pages = info.FUsePrintPreviewPageCounts ? info.FPrintPreviewPageCount
                             : info.FFolderMaxPage > 0       ? info.FFolderMaxPage
                                                             : pageCount;
  // Read once, so that the day in variable 11 and the time in variable 12 belong to the same
  // moment even around midnight. A value of 45000.75 is split into "45000" and the formatted
  // fraction 0.75.
  const double now = LocalNowDateTime();
  std::string folder = ExtractFilePath(GetClassFileName());
  std::replace(folder.begin(), folder.end(), '\\', kFolderDelimiterStandIn);

  // The first value of each pair is the variable's id, which AddCalculatedVariables passes on
  // unchanged. The ids need not be ascending or unique in this list.
  TCalculatedVariables list{{7, std::to_string(currentPage)},
                            {8, std::to_string(pages)},
                            {33, std::to_string(static_cast<std::uint32_t>(G4_ActPrnPage))},
                            {11, std::to_string(static_cast<std::int64_t>(std::floor(now)))},
                            {12, FloatToStrLocal(now - std::floor(now))},
                            {13, ExtractFileName(GetClassFileName())},
                            {14, folder},
                            {39, Description()}};
  // Appends to the same list, so these entries stand behind the general ones and before the
  // scales.
  DrawingExtensions().QuickViewVariables().AddQuickViewVariables(*this, list);
  const IVarnikSection* section = SectionOf(MasterCross());
  const IVarnikSitePlan* sitePlan = SitePlanOf(MasterSitePlan());
  // The scale entries are added even without a section or site plan, then with the value 0, so
  // these ids are in every list. Only the two floating-point scales need rounding; the vertical
  // scale is already a whole number.
  list.emplace_back(72, RoundedText(section != nullptr ? section->HorizontalScale() : 0));
  list.emplace_back(73, std::to_string(section != nullptr ? section->VerticalScale() : 0));
  list.emplace_back(71, RoundedText(sitePlan != nullptr ? sitePlan->MapScale() : 0));
  list.emplace_back(76, FCOM_SVVersionName);
  list.emplace_back(77, FCOM_ASBVersionName);
  return list;
}

void TGClass_Graphic::AddCalculatedVariables(TLTO_CalculatedLocTypeVars& AList) {
  // The values are computed anew on each call and set in list order, so an id that occurs twice is
  // also set twice.
  for (const auto& [id, value] : CalculatedVariables())
    FrameDataSource().ObjectFrames().SetCalculatedVariable(AList, id, value);
}

// ---- Questions to all elements ----

void TGClass_Graphic::CheckLegendCalcDraw() {
  // The constant false keeps the walk going; returning true would leave the elements after the
  // first one unchecked.
  AnyTopLevel(*this, [](TGClass_GraphicElementar& element) {
    element.CheckLegendCalcDraw();
    return false;
  });
}

bool TGClass_Graphic::INFO_NeedLegendReCalc() const {
  // One element that needs it is enough, and the elements behind it are then not asked.
  return AnyTopLevel(*this, [](TGClass_GraphicElementar& element) { return element.INFO_NeedLegendReCalc(); });
}

bool TGClass_Graphic::INFO_NeedPrintReCalc() const {
  return AnyTopLevel(*this, [](TGClass_GraphicElementar& element) { return element.INFO_NeedPrintReCalc(); });
}

bool TGClass_Graphic::INFO_HasPageCountMakros() const {
  return AnyTopLevel(*this, [](TGClass_GraphicElementar& element) { return element.INFO_HasPageCountMakros(); });
}

void TGClass_Graphic::ATTRIBUTES_ChangeLTPDescriptor(std::string_view NewDescriptor) {
  // The elements' attributes are cleared first and only then does the graphic get the new
  // descriptor. The graphic is marked as changed even when it has no attributes object of its own.
  AnyTopLevel(*this, [](TGClass_GraphicElementar& element) {
    element.ATTRIBUTES_Clear();
    return false;
  });
  if (TGClass_GraphicAttributes* attributes = GraphicAttributes()) attributes->SetNewLTPDescriptor(NewDescriptor);
  MarkChanged();
}

// ---- Map pictures ----

bool TGClass_Graphic::EGIS_RefreshMap(TG_Varnik* Map, std::string_view MapADCID, bool UseMapInstance) {
  bool refreshed = false;
  ForEachFrameMapPicture(*this, [&](TG_Varnik&, TGClass_GraphicElementar& picture) {
    // The call stands left of the "or" on purpose: with the operands swapped, the first success
    // would short-circuit it and the remaining pictures would not be refreshed.
    refreshed = picture.EGIS_RefreshMap(Map, MapADCID, UseMapInstance) || refreshed;
  });
  return refreshed;
}

bool TGClass_Graphic::EGIS_AssignMap(TG_Varnik* MapOwner, TG_Varnik* MapADC, std::uint8_t MapLinkType) {
  bool assigned = false;
  const TGClass_GraphicObjects* objects = GraphicObjects();
  if (objects == nullptr) return false;
  // Works frame by frame because each frame has a step of its own after its pictures. That step
  // also runs for a later frame that holds no map picture at all.
  for (auto frames = objects->FrameElements().GetEnumerator(); frames.MoveNext();) {
    TG_Varnik* frame = frames.Current();
    const TGClass_GraphicObjects* children = GroupObjectsOf(*frame);
    for (std::int32_t i = 0; children != nullptr && i < children->Count(); ++i) {
      TGClass_GraphicElementar* element = AsGraphicElement(children->ElementAt(i));
      // The pictures receive MapADC, while the frames below are connected to MapOwner. Every
      // picture of the frame is tried, even after one has accepted.
      if (element != nullptr && element->Ident() == GLOT_DrawVarPicture && element->EGIS_AssignMap(MapADC, MapLinkType))
        assigned = true;
    }
    // Once a frame took the map, every later frame is connected to its owner as well.
    if (!assigned) continue;
    // The link types are opened up before the connection is made. If the second of three frames is
    // the first to take the map, the second and third are connected and the first is left as it
    // was.
    if (auto* group = dynamic_cast<TGClass_GraphicGroup*>(frame)) group->DATA_AllowAllLinkTypes();
    if (IVarnikFrameConnection* connection = FrameConnectionOf(*frame))
      connection->DATA_ConnectDataClassCalc(MapOwner, nullptr, {});
  }
  return assigned;
}

// ---- The layout for one map (the maps), the report results (the reports, through their slot) ----

VARNIK_VALUE_SLOT(MapFormatLayoutPreparer, TMapFormatLayoutPreparer, "RegisterMapFormatLayoutPreparer",
                  "map layouts (maps)");

void RegisterMapFormatLayoutPreparer(TMapFormatLayoutPreparer APreparer) { MapFormatLayoutPreparer().Replace(APreparer); }

void TGClass_Graphic::EGIS_PrepareFormatLayout(std::int32_t Width, std::int32_t Height, bool Landscape,
                                               std::string_view AName, bool UseCurrentMapView) {
  // Without a registered preparer the call does nothing. The slot is read once, so the preparer
  // tested is also the one called.
  if (const TMapFormatLayoutPreparer prepare = MapFormatLayoutPreparer().Get())
    prepare(*this, Width, Height, Landscape, AName, UseCurrentMapView);
}

TG_Varnik* TGClass_Graphic::REPORT_CalculateResults(TG_Varnik* VOMClass, std::string_view ADataSourceDesc,
                                                    const TStringList& AMacroCollection, TStringList& AResultList) {
  // Both overloads end in the same call and differ in the last two arguments: one is the target
  // for the results, the other null. This one fills the string list, the next one the table.
  return RegisteredReportResults().CalculateResults(*this, VOMClass, ADataSourceDesc, AMacroCollection, &AResultList,
                                                    nullptr);
}

TG_Varnik* TGClass_Graphic::REPORT_CalculateResults(TG_Varnik* VOMClass, std::string_view ADataSourceDesc,
                                                    const TStringList& AMacroCollection, TG_Varnik& AResultTable) {
  return RegisteredReportResults().CalculateResults(*this, VOMClass, ADataSourceDesc, AMacroCollection, nullptr,
                                                    &AResultTable);
}

// ---- Right-click information ----

bool TGClass_Graphic::G4_RightInfoOK(const TWO_System& World, const TPoint32& AMousePos, TGL_RightInfo& ARightInfo) {
  const TPoint32 paperPoint{static_cast<std::int32_t>(std::lround(World.ConXW(AMousePos.x))),
                            static_cast<std::int32_t>(std::lround(World.ConYW(AMousePos.y)))};
  // The tolerance is converted from pixels to paper units with the current view, so it follows the
  // zoom: at 10 paper units per pixel the 3 pixels become 30.
  const std::int32_t tolerance = static_cast<std::int32_t>(std::lround(World.ConToW(kHitTolerancePixels)));
  // Reset before any return, so a miss leaves -1 and an empty text. RightElement is set only on
  // success and must not be read after a false result.
  ARightInfo.RightIParam = -1;
  ARightInfo.RightDParam.clear();
  // Has to be a named object: it lives to the end of the method and so covers both the search and
  // GetRightInfo. An unnamed temporary would restore the setting at once.
  const TAllLayersEnabled allLayers(GraphicLayers());
  const TGClass_GraphicObjects* objects = GraphicObjects();
  // A single selected object answers wherever the click lies, without a hit test. A quick layout
  // skips the selection, and further down the groups as well, so there only an element under the
  // mouse can answer.
  TG_Varnik* element = IsQuickLayout() ? nullptr : G4_GetSingleSelectedObject();
  if (element == nullptr && objects != nullptr) element = objects->GetSelectableElementByMouse(paperPoint, tolerance, false);
  // Groups are tried last, so an element under the mouse wins over the group around it.
  if (element == nullptr && objects != nullptr && !IsQuickLayout())
    element = objects->GetSelectableGroupByMouse(false, paperPoint, tolerance);
  TGClass_GraphicElementar* answering = element != nullptr ? AsGraphicElement(element) : nullptr;
  if (answering == nullptr) return false;
  answering->GetRightInfo(GraphicPage(), paperPoint, ARightInfo);
  ARightInfo.RightElement = answering;
  return true;
}

}  // namespace varnik
