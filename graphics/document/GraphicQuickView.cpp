// Quick-view preparation of a graphic: the configuration instances made from the graphic's
// quick-view classes, the element (or layers, site plan or graphic) that handles each, a
// changed parameter handed back into the graphic, the selectors the frames offer and the
// multi-object frames' current object and data sequences. The configuration classes may still
// be placeholders: they are told apart by class ID and read by item number.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "graphics/document/DrawingExtensions.h"
#include "graphics/document/DrawingLayers.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicExtensions.h"
#include "graphics/document/GraphicFrames.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicSelectorTexts.h"
#include "graphics/elements/GroupElement.h"

namespace varnik {

namespace {

// Items of the coordinates (X, Y) and of the selection (SelectorName, Param).
constexpr std::int32_t kCoordinatesXIdent = 1, kCoordinatesYIdent = 2;
// The coordinates and the selection both use item numbers 1 and 2, so a number means something
// only once the class is known; IsConfigClass has to be asked before an item is read or written.
constexpr std::int32_t kSelectorNameIdent = 1, kSelectorParamIdent = 2;
// The action by which a quick view asks for its page to be set up again.
constexpr std::int32_t kPageSetUpAction = 263;
constexpr std::string_view kSpecialFunctionParameter = "SpecialFunction";
constexpr std::string_view kGeothermicSpecialFunction = "RIREVEZEVIRIVA";
// QView_DoPropChange writes these two parameters and QView_PrepareClass reads them back, so both
// sides must use the same names.
constexpr std::string_view kSearchXParameter = "SearchX", kSearchYParameter = "SearchY";

bool IsConfigClass(const TG_Varnik& Config, std::uint16_t AClassID) { return Config.GetVarnikClassRegGUID() == AClassID; }

// The built elements of all levels, in list order, each group's children after it.
std::vector<TGClass_GraphicElementar*> ElementsOfAllLevels(const TGClass_Graphic& AGraphic) {
  std::vector<TGClass_GraphicElementar*> elements;
  // A graphic without an object list gives an empty result, so callers loop over it without a
  // check. The pointers are borrowed and last only as long as the elements do.
  if (const TGClass_GraphicObjects* objects = AGraphic.GraphicObjects()) {
    objects->ForEachElementAtEveryDepth([&elements](TG_Varnik& item) {
      if (TGClass_GraphicElementar* element = AsGraphicElement(&item)) elements.push_back(element);
    });
  }
  return elements;
}

// The built children of the top-level object frames, frame by frame.
std::vector<TGClass_GraphicElementar*> FrameChildren(const TGClass_Graphic& AGraphic) {
  std::vector<TGClass_GraphicElementar*> children;
  const TGClass_GraphicObjects* objects = AGraphic.GraphicObjects();
  // Goes exactly one level down: a group inside a frame is added itself, its own children are not.
  // Two frames with two and three built children give five entries, those of the first frame in
  // front.
  for (std::int32_t i = 0; objects != nullptr && i < objects->Count(); ++i) {
    const TG_Varnik* frame = objects->ElementAt(i);
    const TGClass_GraphicObjects* frameObjects =
        frame != nullptr && TGClass_GraphicObjects::IsFrameElement(*frame) ? GroupObjectsOf(*frame) : nullptr;
    for (std::int32_t j = 0; frameObjects != nullptr && j < frameObjects->Count(); ++j)
      if (TGClass_GraphicElementar* child = AsGraphicElement(frameObjects->ElementAt(j))) children.push_back(child);
  }
  return children;
}

// Searches the top level only, in list order, and returns null when there is no such frame or no
// object list.
TG_Varnik* FirstSingleObjectFrame(const TGClass_Graphic& AGraphic) {
  const TGClass_GraphicObjects* objects = AGraphic.GraphicObjects();
  for (std::int32_t i = 0; objects != nullptr && i < objects->Count(); ++i) {
    TG_Varnik* element = objects->ElementAt(i);
    if (element != nullptr && ElementIdent(*element) == GLOT_SObjectFrame) return element;
  }
  return nullptr;
}

TGClass_GraphicElementar* MasterSitePlanElement(const TGClass_Graphic& AGraphic) {
  return AsGraphicElement(AGraphic.MasterSitePlan());
}

// The instances of QVConfigs; the list is read before any of them is worked on.
std::vector<TG_Varnik*> ConfigInstances(const TGClass_Graphic& AGraphic) {
  std::vector<TG_Varnik*> instances;
  // The pointers belong to the collection and must not be kept across QView_CreateClasses, which
  // empties it.
  if (const TG_Varnik* configs = DrawingExtensions().ExtensionConfig().QVConfigs(AGraphic)) {
    for (std::int32_t i = 0; i < configs->Count(); ++i)
      if (TG_Varnik* instance = configs->CollectionItemClass(i)) instances.push_back(instance);
  }
  return instances;
}

// The first selection configuration (class 500) among the instances, or none.
TG_Varnik* SelectionConfig(const TGClass_Graphic& AGraphic) {
  for (TG_Varnik* instance : ConfigInstances(AGraphic))
    if (IsConfigClass(*instance, kQVC_SelectionSelElementClassID)) return instance;
  return nullptr;
}

// The selectors the children of the top-level frames offer, sorted by name, each name once
// (the first offer of a name keeps it).
TQVSelectorList OfferedSelectors(const TGClass_Graphic& AGraphic) {
  TQVSelectorList selectors;
  for (TGClass_GraphicElementar* child : FrameChildren(AGraphic)) child->QView_HasQVSelectors(&selectors);
  // std::unique removes only neighbours, so the sort has to come first, and it has to be stable
  // for the earliest offer to survive. Offers B (frame 1), A (frame 1), B (frame 2) become A, B
  // (frame 1), B (frame 2), and then A, B (frame 1).
  std::stable_sort(selectors.begin(), selectors.end(),
                   [](const TQVSelectorEntry& a, const TQVSelectorEntry& b) { return CompareTextLocale(a.Name, b.Name) < 0; });
  selectors.erase(std::unique(selectors.begin(), selectors.end(),
                              [](const TQVSelectorEntry& a, const TQVSelectorEntry& b) { return SameTextLocale(a.Name, b.Name); }),
                  selectors.end());
  return selectors;
}

double ParameterNumber(const TGClass_Graphic& AGraphic, std::string_view AName) {
  double value = 0;
  // A parameter whose text is no number counts as 0, whatever the failed conversion left in the
  // variable.
  return TryTextToFloat(DrawingExtensions().ExtensionConfig().GetExtParameter(AGraphic, AName), value) ? value : 0;
}

}  // namespace

// The parameter is read at each call and not remembered, so a change to it counts from the next
// search for a handler or the next preparation.
bool TGClass_Graphic::AdHocSpecialFunctionDADOGeothermic() const {
  return SameTextAscii(DrawingExtensions().ExtensionConfig().GetExtParameter(*this, kSpecialFunctionParameter),
                       kGeothermicSpecialFunction);
}

void TGClass_Graphic::QView_PrepareGraphic() {
  G4_ResetAllSelection();
  QView_RefreshClasses();
  // Set last, so the selection reset and the rebuilding of the classes still run with the previous
  // value of the flag.
  SetIsQuickLayout(true);
}

void TGClass_Graphic::QView_CreateClasses() {
  const IGraphicExtensionConfig& config = DrawingExtensions().ExtensionConfig();
  TG_Varnik* configs = config.QVConfigs(*this);
  if (configs == nullptr) return;
  // Emptied before the instances are added, otherwise each refresh would append a second set.
  configs->FreeAll();
  for (const std::uint16_t classID : config.GraphicQVClassIDs(*this)) {
    if (VarnikClassRegistry().GetVarnikClass(classID) == nullptr) continue;
    TG_Varnik* instance = configs->AddClassToCollection(classID);
    // The handler search needs an instance to ask about, so each one is added first and taken out
    // again when nobody handles it. Of three class IDs, one unregistered and one without a
    // handler, a single instance remains.
    if (instance != nullptr && QView_GetQVClassHandler(*instance) == nullptr) configs->FreeI(instance);
  }
}

// The first taker wins, in a fixed order: the graphic itself for coordinates, the layers, the
// elements of all levels in list order, and the site plan last. Null means that nobody handles the
// class, and QView_CreateClasses then drops the instance.
TG_Varnik* TGClass_Graphic::QView_GetQVClassHandler(TG_Varnik& Config) {
  if (IsConfigClass(Config, kQVC_CoordinatesClassID) && AdHocSpecialFunctionDADOGeothermic()) return this;
  TGClass_Layers* layers = LayerList();
  // A layer list that offers no quick-view layers does not end the search; the elements are still
  // asked.
  if (IsConfigClass(Config, kQVC_LayersClassID) && layers != nullptr && layers->HasQVCLayers()) return layers;
  for (TGClass_GraphicElementar* element : ElementsOfAllLevels(*this))
    if (TGClass_GraphicElementar* handler = element->QView_IAmQVClassHandler(Config)) return handler;
  TGClass_GraphicElementar* sitePlan = MasterSitePlanElement(*this);
  return sitePlan != nullptr ? sitePlan->QView_IAmQVClassHandler(Config) : nullptr;
}

void TGClass_Graphic::QView_PrepareClass(TG_Varnik& Config) {
  // There is no return after this step: the stored coordinates are only a start, and an element
  // that handles the class may still prepare the instance afterwards.
  if (IsConfigClass(Config, kQVC_CoordinatesClassID) && AdHocSpecialFunctionDADOGeothermic()) {
    Config.SetPVReal(kCoordinatesXIdent, ParameterNumber(*this, kSearchXParameter));
    Config.SetPVReal(kCoordinatesYIdent, ParameterNumber(*this, kSearchYParameter));
  }
  // An element ends the search only if it handles the class and also reports success. One that
  // handles it but returns false leaves the turn to the next, and the site plan is reached only
  // when none succeeded.
  for (TGClass_GraphicElementar* element : ElementsOfAllLevels(*this))
    if (element->QView_IAmQVClassHandler(Config) != nullptr && element->QView_PrepareConfigClass(Config)) return;
  TGClass_GraphicElementar* sitePlan = MasterSitePlanElement(*this);
  if (sitePlan != nullptr && sitePlan->QView_IAmQVClassHandler(Config) != nullptr) sitePlan->QView_PrepareConfigClass(Config);
}

// The action is tested before the class, so a page set-up request hands over no parameter,
// whatever instance comes with it. The other branches go by class alone.
void TGClass_Graphic::QView_DoPropChange(TG_Varnik& Config, std::int32_t TheAction) {
  if (TheAction == kPageSetUpAction) {
    SetNewPage();
    // Cleared after SetNewPage, so that nothing this call does to the flag remains.
    IsBadGraph = false;
  } else if (IsConfigClass(Config, kQVC_SelectionSelElementClassID)) {
    const std::string name = Config.GetPVString(kSelectorNameIdent), param = Config.GetPVString(kSelectorParamIdent);
    // The loop does not stop at the first match: several children may follow the same selector,
    // and each that accepts the value is recalculated. Its own pictures come before the elements
    // linked to it, which depend on its new state.
    for (TGClass_GraphicElementar* child : FrameChildren(*this)) {
      if (!child->QView_SelectorParamChange(name, param)) continue;
      child->CreateElementPicturesCalcDrawDC();
      child->Link_RefreshDependingElements();
    }
  } else if (IsConfigClass(Config, kQVC_CoordinatesClassID)) {
    const IGraphicExtensionConfig& config = DrawingExtensions().ExtensionConfig();
    // Both coordinates are stored before the frame's data is refreshed; a refresh between the two
    // would see a new X with an old Y. Only the first top-level single-object frame is refreshed.
    config.SetExtParameter(*this, kSearchXParameter, FloatToStrPoint12(Config.GetPVReal(kCoordinatesXIdent)));
    config.SetExtParameter(*this, kSearchYParameter, FloatToStrPoint12(Config.GetPVReal(kCoordinatesYIdent)));
    if (TG_Varnik* frame = FirstSingleObjectFrame(*this)) DrawingExtensions().GroupData().DATA_Refresh(*frame, true);
  } else if (IsConfigClass(Config, kQVC_SiteplanScaleClassID)) {
    // A scale chosen in the view does not make the layout a changed one.
    const bool wasChanged = IsBadGraph;
    if (TGClass_GraphicElementar* sitePlan = MasterSitePlanElement(*this)) sitePlan->QView_DoPropChange(Config, TheAction);
    // Restores the earlier value instead of clearing it, so a layout that was already changed
    // stays marked as changed.
    IsBadGraph = wasChanged;
  } else {
    // Unlike the preparation, which stops at the first success, the change goes to each element
    // that handles the class.
    for (TGClass_GraphicElementar* element : ElementsOfAllLevels(*this))
      if (element->QView_IAmQVClassHandler(Config) != nullptr) element->QView_DoPropChange(Config, TheAction);
  }
  // Runs after whichever branch was taken, even if no element accepted the change.
  SetGRLPagesC();
}

void TGClass_Graphic::QView_AllParamsToGraphic() {
  // Action 0 is not the page set-up action, so each instance is handed over according to its
  // class. With three instances, SetGRLPagesC runs three times.
  for (TG_Varnik* instance : ConfigInstances(*this)) QView_DoPropChange(*instance, 0);
}

void TGClass_Graphic::QView_GetQVClassHandlerReferences(TG_Varnik& Config, const TGL_OTypes& ElementTypes,
                                                        TG_Varnik& QVC_ElementReferences) {
  // Emptied first, so references from an earlier call do not mix with the new ones. Elements in
  // hidden layers add none.
  QVC_ElementReferences.FreeAll();
  for (TGClass_GraphicElementar* element : ElementsOfAllLevels(*this))
    if (element->ElementInVisibleLayer()) element->QView_AddElementReferences(Config, ElementTypes, QVC_ElementReferences);
}

void TGClass_Graphic::QView_GetQVSelectorNames(TG_Varnik& Config, TStringList& List) {
  List.Clear();
  const TQVSelectorList selectors = OfferedSelectors(*this);
  for (const TQVSelectorEntry& entry : selectors) List.Add(entry.Name);
  // The name held in Config is looked up in the same offers that filled the list, so the instance
  // set here and the names shown cannot disagree.
  DrawingExtensions().ExtensionConfig().SetSelectorInstance(Config, FindQVSelector(selectors, Config.GetPVString(kSelectorNameIdent)));
}

TG_Varnik* TGClass_Graphic::QView_GetSelectorInstance(std::string_view AName) {
  // Without a selection configuration the answer is null even if the frames offer a selector of
  // that name; the offers are not collected at all then.
  return SelectionConfig(*this) != nullptr ? FindQVSelector(OfferedSelectors(*this), AName) : nullptr;
}

std::string TGClass_Graphic::QView_ExpandSelectorContent(std::string_view Source, bool IsRTF, bool& Changed) {
  Changed = false;
  // Without a selection configuration the text comes back as it was, macros included, and Changed
  // stays false.
  if (SelectionConfig(*this) == nullptr) return std::string(Source);
  return ExpandSelectorMacros(Source, IsRTF, OfferedSelectors(*this), Changed);
}

void TGClass_Graphic::QView_SetSelectedObjectIDsToMFrames(std::string_view AObjectID) {
  for (TG_Varnik* frame : TopLevelFrames(*this, GLOT_MObjectFrame)) DrawingExtensions().GroupData().SetSelectedObjectID(*frame, AObjectID);
}

void TGClass_Graphic::QView_RedrawAllMFrameDataSequences() {
  // Cleared once before the loop, not per frame, so that one frame's redraw does not lose what an
  // earlier one left in the rectangle.
  ClearUpdateRectangle();
  for (TG_Varnik* frame : TopLevelFrames(*this, GLOT_MObjectFrame))
    if (auto* group = dynamic_cast<TGClass_GraphicGroup*>(frame)) group->RedrawAllMFrameDataSequences();
}

TG_Varnik* TGClass_Graphic::QView_GetSelectorObject(std::string_view ASelectorName) {
  return QView_GetSelectorInstance(ASelectorName);
}

void TGClass_Graphic::QView_PrepareClasses() {
  // Built here as well as in QView_RefreshClasses, because this method can also be called alone;
  // during a refresh the table is therefore built twice.
  if (TGClass_Layers* layers = LayerList()) layers->CreateVisTab();
  for (TG_Varnik* instance : ConfigInstances(*this)) QView_PrepareClass(*instance);
}

void TGClass_Graphic::QView_PrepareInternalClasses() { QView_PrepareClasses(); }

// The handlers are sought with the layer visibility of now.
void TGClass_Graphic::QView_RefreshClasses() {
  if (TGClass_Layers* layers = LayerList()) layers->CreateVisTab();
  // Creation has to precede preparation, which fills only the instances already in the collection.
  QView_CreateClasses();
  QView_PrepareClasses();
}

}  // namespace varnik
