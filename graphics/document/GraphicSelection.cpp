// The selection of a graphic: its summary (count, single element, multi-selection list), the
// questions editing commands ask about it and about the element types, the status texts and
// panels, and the notifications to the view. The server has no view: MsgWinHandle stays null.
#include <string>

#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/document/MultiSelection.h"
#include "graphics/elements/ElementRecords.h"

namespace varnik {

namespace {

// Notification codes and their parameters.
constexpr std::int32_t kNotifyElementName = 1, kNotifyPanels = 3, kNotifyShowActLayer = 5;
constexpr std::int32_t kPanelsNothing = 0, kPanelsOneElement = 1, kPanelsSeveral = 3;

// Stands in where a call needs a world but has no device to draw on, as in G4_ResetAllSelection.
// The static is built on the first call and shared afterwards, so the returned reference stays
// valid.
const TWO_System& NoWorld() {
  static const TWO_System world = TWO_System::CreatePage(0, 0);
  return world;
}

std::string Panel(const std::string& AXText, const std::string& AYText) { return AXText + '\t' + AYText; }

// The null test sits here and in Post, so the message methods can pass MsgWinHandle on unchecked.
void Send(IGraphicMessageTarget* target, std::int32_t code, std::int32_t param) {
  if (target != nullptr) target->SendGraphicMessage(code, param);
}

void Post(IGraphicMessageTarget* target, std::int32_t code, std::int32_t param) {
  if (target != nullptr) target->PostGraphicMessage(code, param);
}

// Placeholders take no part in the selection: they are never changed.
TGClass_GraphicElementar* SelectableElement(TG_Varnik* item) { return item != nullptr ? AsGraphicElement(item) : nullptr; }

}  // namespace

// ---- Setting the selection ----

void TGClass_Graphic::SetFullSelection(TDeviceContext* DrawDC, const TWO_System& World, bool SetIt) {
  // Changes the elements but not the summary: the count, G4_SelectedElement and the
  // multi-selection list are stale until the caller runs one of the G4_SelectionChanged methods. A
  // graphic without an object list is left alone.
  const TGClass_GraphicObjects* objects = GraphicObjects();
  for (std::int32_t i = 0; objects != nullptr && i < objects->Count(); ++i) {
    if (TGClass_GraphicElementar* element = SelectableElement(objects->ElementAt(i)))
      element->SetSelection(DrawDC, World, ActLayer(), LAYER_AllEnabled(), SetIt);
  }
}

// Unlike SetFullSelection this passes no device, active layer or layer switch, so the flag is set
// without regard to layers. The summary is not brought up to date here either.
void TGClass_Graphic::SetAllSelectionFlag(bool SetIt) {
  const TGClass_GraphicObjects* objects = GraphicObjects();
  for (std::int32_t i = 0; objects != nullptr && i < objects->Count(); ++i) {
    if (TGClass_GraphicElementar* element = SelectableElement(objects->ElementAt(i))) element->SetSelectionFlag(SetIt);
  }
}

// Answers false for null, for a placeholder and for an element that is already selected. In that
// last case nothing is cleared: if the element is one of several selected, the others stay
// selected too.
bool TGClass_Graphic::SetSelectionToThis(TG_Varnik* AnElement) {
  TGClass_GraphicElementar* element = SelectableElement(AnElement);
  if (element == nullptr || element->IsSelected(ActLayer(), LAYER_AllEnabled())) return false;
  // Clearing must come before selecting, because it runs over the new element as well and would
  // take its selection away again.
  SetFullSelection(UIScreenDC, UIScreenWorld, false);
  element->SetSelection(UIScreenDC, UIScreenWorld, ActLayer(), LAYER_AllEnabled(), true);
  // Must be set before the next call, whose message takes the element's name from this field.
  G4_SelectedElement = AnElement;
  G4_SelectionChangedToOne();
  return true;
}

void TGClass_Graphic::UI_UnselectAll() {
  SetFullSelection(UIScreenDC, UIScreenWorld, false);
  G4_SelectionChangedUnselectAll();
}

// The counterpart of UI_UnselectAll without a screen: the null device and the dummy world take the
// place of UIScreenDC and UIScreenWorld, while the summary and the messages are handled the same
// way.
void TGClass_Graphic::G4_ResetAllSelection() {
  SetFullSelection(nullptr, NoWorld(), false);
  G4_SelectionChangedUnselectAll();
}

// ---- The summary ----

void TGClass_Graphic::G4_SelectionChangedToOne() {
  // Expects G4_SelectedElement to be set already; with null there the count would still become 1
  // but no message would go out. The list serves multi-selections, so it is emptied for a single
  // element.
  if (FMultiSelected) FMultiSelected->SelectedObjects.clear();
  G4_CountSelected = 1;
  G4_OneObjectMessage();
}

void TGClass_Graphic::G4_SelectionChangedUnselectAll() {
  // Resets only the summary. The elements keep their own selection state, which is why the callers
  // run SetFullSelection with false first.
  G4_CountSelected = 0;
  G4_SelectedElement = nullptr;
  if (FMultiSelected) FMultiSelected->SelectedObjects.clear();
  G4_NoObjectMessage();
}

// For changes whose outcome the caller does not know: the summary is rebuilt from the elements
// themselves. With three selected, for example, the count becomes 3, G4_SelectedElement becomes
// null and the message for several goes out.
void TGClass_Graphic::G4_SelectionChangedSelectUnknown() {
  G4_CountSelected = G4_CountSelectedObjects();
  if (G4_CountSelected == 1) {
    G4_SelectedElement = G4_GetSingleSelectedObject();
    G4_OneObjectMessage();
  } else if (G4_CountSelected > 1) {
    G4_SelectedElement = nullptr;
    G4_MoreThenOneObjectMessage();
  } else {
    G4_SelectedElement = nullptr;
    G4_NoObjectMessage();
  }
}

// Not a pure query: the multi-selection list is emptied and handed to the elements to be filled
// again during the count. Without FMultiSelected the elements get a null list and are just
// counted.
std::int32_t TGClass_Graphic::G4_CountSelectedObjects() {
  TGClass_GraphicObjects::TCollector* list = FMultiSelected ? &FMultiSelected->SelectedObjects : nullptr;
  if (list != nullptr) list->clear();
  std::int32_t count = 0;
  const TGClass_GraphicObjects* objects = GraphicObjects();
  for (std::int32_t i = 0; objects != nullptr && i < objects->Count(); ++i) {
    if (TGClass_GraphicElementar* element = SelectableElement(objects->ElementAt(i)))
      count += element->CountSelected(ActLayer(), LAYER_AllEnabled(), list);
  }
  return count;
}

// ---- Questions about the selection ----

namespace {

// The only element of the enumeration that is selected for the graphic; none for zero or two.
template <class TView>
TG_Varnik* SingleSelected(const TView& view, std::int32_t actLayer, bool allLayers) {
  TG_Varnik* found = nullptr;
  for (auto e = view.GetEnumerator(); e.MoveNext();) {
    const TGClass_GraphicElementar* element = SelectableElement(e.Current());
    if (element == nullptr || !element->IsSelected(actLayer, allLayers)) continue;
    // A second hit settles the answer, so the rest of the view is not visited.
    if (found != nullptr) return nullptr;
    found = e.Current();
  }
  return found;
}

}  // namespace

TG_Varnik* TGClass_Graphic::G4_GetSingleSelectedObject() const {
  const TGClass_GraphicObjects* objects = GraphicObjects();
  return objects != nullptr ? SingleSelected(objects->AllElements(), ActLayer(), LAYER_AllEnabled()) : nullptr;
}

// Searches the group view alone, so selected elements outside that view do not spoil the result:
// one selected group beside a selected line still yields the group.
TG_Varnik* TGClass_Graphic::G4_GetSingleSelectedGroup() const {
  const TGClass_GraphicObjects* objects = GraphicObjects();
  return objects != nullptr ? SingleSelected(objects->GroupElements(), ActLayer(), LAYER_AllEnabled()) : nullptr;
}

// Also false when several elements are selected, since G4_SelectedElement is null then, even if
// they share the type.
bool TGClass_Graphic::G4_SelectedElementHasType(TGL_OType WhatType) const {
  return G4_SelectedElement != nullptr && ElementIdent(*G4_SelectedElement) == WhatType;
}

// Counts what a delete command may take. A selected group that can be deleted counts as 1 however
// many children it has; an unselected group with two selected, deletable children adds 2.
std::int32_t TGClass_Graphic::CountSelectedOnlyDelAV() const {
  const std::int32_t actLayer = ActLayer();
  const bool allLayers = LAYER_AllEnabled();
  const auto counts = [actLayer, allLayers](TG_Varnik* item) {
    const TGClass_GraphicElementar* element = SelectableElement(item);
    return element != nullptr && element->IsSelected(actLayer, allLayers) && element->CanDeleteInGroup();
  };
  std::int32_t count = 0;
  const TGClass_GraphicObjects* objects = GraphicObjects();
  for (std::int32_t i = 0; objects != nullptr && i < objects->Count(); ++i) {
    TG_Varnik* item = objects->ElementAt(i);
    if (item == nullptr) continue;
    if (counts(item)) {
      ++count;
      continue;
    }
    // Null for a placeholder. Its children, if it has any, are still looked at, because the
    // selection test below needs an element to exclude them.
    const TGClass_GraphicElementar* element = SelectableElement(item);
    const TGClass_GraphicObjects* children = GroupObjectsOf(*item);
    // Children count only while their group is not selected itself.
    if (children == nullptr || (element != nullptr && element->IsSelected(actLayer, allLayers))) continue;
    for (std::int32_t j = 0; j < children->Count(); ++j) count += counts(children->ElementAt(j)) ? 1 : 0;
  }
  return count;
}

// The type shared by the whole selection. GLOT_Null stands for no selection, mixed types, groups
// and idents outside the known range, so callers need a single test.
TGL_OType TGClass_Graphic::G4_GetEqualSelectedObjects() const {
  const TGClass_GraphicObjects* objects = GraphicObjects();
  if (objects == nullptr) return GLOT_Null;
  std::uint16_t shared = GLOT_Null;
  // Tells the first selected element from the later ones. Without it that element would be
  // compared with the initial GLOT_Null and taken for a mismatch.
  bool any = false;
  for (auto e = objects->AllElements().GetEnumerator(); e.MoveNext();) {
    const TGClass_GraphicElementar* element = SelectableElement(e.Current());
    if (element == nullptr || !element->IsSelected(ActLayer(), LAYER_AllEnabled())) continue;
    const std::uint16_t ident = element->Ident();
    if (any && ident != shared) return GLOT_Null;
    shared = ident;
    any = true;
  }
  // The range test has to precede the cast, since Ident gives a plain 16-bit number and not the
  // enumeration.
  if (!any || shared == GLOT_GraphicGroup || shared >= TGL_OTypes::MemberCount) return GLOT_Null;
  return static_cast<TGL_OType>(shared);
}

bool TGClass_Graphic::CanSelectEqual() const { return CanEdit() && G4_GetEqualSelectedObjects() != GLOT_Null; }

// Adds to the selection and clears nothing, so elements of other types that are selected stay so.
// CanEdit is not asked here; CanSelectEqual does that.
void TGClass_Graphic::G4_SelectEqualObjects(TDeviceContext* DC, const TWO_System& World, TGL_OType WhatID) {
  const TGClass_GraphicObjects* objects = GraphicObjects();
  if (objects == nullptr) return;
  for (auto e = objects->AllElements().GetEnumerator(); e.MoveNext();) {
    TGClass_GraphicElementar* element = SelectableElement(e.Current());
    if (element == nullptr || element->Ident() != WhatID || element->IsSelected(ActLayer(), LAYER_AllEnabled()))
      continue;
    element->SetSelection(DC, World, ActLayer(), LAYER_AllEnabled(), true);
  }
  // One recount after the loop brings the count, the list and the status texts up to date, instead
  // of a message per element.
  G4_SelectionChangedSelectUnknown();
}

// ---- Questions about the element types ----

std::int32_t TGClass_Graphic::G4_CountElementsByType(TGL_OType WhatType) const {
  const TGClass_GraphicObjects* objects = GraphicObjects();
  if (objects == nullptr) return 0;
  // The top level is counted here and the children of the groups below: two lines on the top level
  // and three in a group give 5.
  std::int32_t count = objects->CountByType(WhatType);
  // Frames stand only on the top level.
  if (WhatType == GLOT_SObjectFrame || WhatType == GLOT_MObjectFrame) return count;
  for (auto e = objects->GroupElements().GetEnumerator(); e.MoveNext();) {
    if (const TGClass_GraphicObjects* children = GroupObjectsOf(*e.Current())) count += children->CountByType(WhatType);
  }
  return count;
}

bool TGClass_Graphic::HasMFrames() const { return G4_CountElementsByType(GLOT_MObjectFrame) > 0; }

std::int32_t TGClass_Graphic::SingleFrameCount() const { return G4_CountElementsByType(GLOT_SObjectFrame); }

bool TGClass_Graphic::HasSFrames() const { return SingleFrameCount() > 0; }

// Takes the first match in list order on the top level. The type set alone decides, so the result
// need not be a group, and placeholders are considered as well.
TG_Varnik* TGClass_Graphic::G4_GetFirstGroupByType(const TGL_OTypes& ElementTypes) const {
  const TGClass_GraphicObjects* objects = GraphicObjects();
  for (std::int32_t i = 0; objects != nullptr && i < objects->Count(); ++i) {
    TG_Varnik* element = objects->ElementAt(i);
    if (element != nullptr && TypeInSet(ElementTypes, ElementIdent(*element))) return element;
  }
  return nullptr;
}

TG_Varnik* TGClass_Graphic::FIND_SFrameElementByIdent(TGL_OType AIdent, std::string_view LayerName) const {
  // dynamic_cast of null gives null, so the single test below covers both a graphic without such a
  // frame and an element that lacks the interface. Further frames of this type are not searched.
  auto* frame = dynamic_cast<IVarnikGraphicGroup*>(G4_GetFirstGroupByType(TGL_OTypes{GLOT_SObjectFrame}));
  return frame != nullptr ? frame->FIND_ElementByIdent(AIdent, LayerName) : nullptr;
}

void TGClass_Graphic::GetSimpleLayerElements(std::uint8_t Layer, const TGL_OTypes& ElTypes,
                                             std::vector<TG_Varnik*>& Objects) const {
  // Appends to Objects without emptying it, so a caller can gather several layers in one list.
  // Children of groups are not visited, and placeholders of a matching type are included.
  const TGClass_GraphicObjects* objects = GraphicObjects();
  for (std::int32_t i = 0; objects != nullptr && i < objects->Count(); ++i) {
    TG_Varnik* element = objects->ElementAt(i);
    if (element != nullptr && ElementLayer(*element) == Layer && TypeInSet(ElTypes, ElementIdent(*element)))
      Objects.push_back(element);
  }
}

void TGClass_Graphic::DrawTheSelection(TDeviceContext* DC, const TWO_System& World) {
  const TGClass_GraphicObjects* objects = GraphicObjects();
  for (std::int32_t i = 0; objects != nullptr && i < objects->Count(); ++i) {
    if (TGClass_GraphicElementar* element = SelectableElement(objects->ElementAt(i)))
      element->DrawSelection(DC, World, ActLayer(), LAYER_AllEnabled());
  }
}

// ---- Status texts ----

namespace {

// The element's name, a tab and its layer's name.
std::string NameAndLayer(const TGClass_GraphicElementar& element, const TGClass_Graphic& graphic) {
  return element.GetObjName() + '\t' + graphic.LAYER_GetName(element.Layer());
}

}  // namespace

void TGClass_Graphic::G4_NoObjectMessage() {
  // Keeps the form of NameAndLayer, text, tab, layer name, with the layer part left empty, so a
  // reader can split at the tab in each case.
  CurrentElementName = GetResourceText(kMsgNoObject) + '\t';
  Send(MsgWinHandle, kNotifyElementName, 0);
  Post(MsgWinHandle, kNotifyPanels, kPanelsNothing);
}

// With no element, or a placeholder, in G4_SelectedElement nothing is sent and the previous status
// text stays.
void TGClass_Graphic::G4_OneObjectMessage() {
  TGClass_GraphicElementar* element = SelectableElement(G4_SelectedElement);
  if (element == nullptr) return;
  element->SetPosPoint(1, 0, 0, 0);
  G4_RefreshSelectedObjName();
  Send(MsgWinHandle, kNotifyPanels, kPanelsOneElement);
}

// For moved or resized elements: the same as G4_OneObjectMessage without refreshing the name,
// which a change of coordinates leaves as it was.
void TGClass_Graphic::G4_OneObjectKoordMessage() {
  TGClass_GraphicElementar* element = SelectableElement(G4_SelectedElement);
  if (element == nullptr) return;
  element->SetPosPoint(1, 0, 0, 0);
  Send(MsgWinHandle, kNotifyPanels, kPanelsOneElement);
}

void TGClass_Graphic::G4_MoreThenOneObjectMessage() {
  // Reads the stored count, so G4_CountSelected must be up to date before the call.
  CurrentElementName = GetResourceTextFmt(kMsgObjectsCounted, {G4_CountSelected}) + '\t';
  Send(MsgWinHandle, kNotifyElementName, 0);
  Post(MsgWinHandle, kNotifyPanels, kPanelsSeveral);
}

void TGClass_Graphic::G4_RefreshSelectedObjName() {
  const TGClass_GraphicElementar* element = SelectableElement(G4_SelectedElement);
  if (element == nullptr) return;
  CurrentElementName = NameAndLayer(*element, *this);
  Send(MsgWinHandle, kNotifyElementName, 0);
}

// Repeats the message that fits the stored summary without recounting. The single element is
// tested first because the count is 1 then and would otherwise lead to the text for several.
void TGClass_Graphic::RefreshStatusBarText() {
  if (G4_SelectedElement != nullptr) {
    G4_OneObjectMessage();
  } else if (G4_CountSelected > 0) {
    G4_MoreThenOneObjectMessage();
  } else {
    G4_NoObjectMessage();
  }
}

// Without a single element the panels code for several goes out whatever the count is, and the
// element name text is left alone.
void TGClass_Graphic::G4_CoordChangedUnknown() {
  if (G4_SelectedElement != nullptr) {
    G4_OneObjectKoordMessage();
  } else {
    Post(MsgWinHandle, kNotifyPanels, kPanelsSeveral);
  }
}

void TGClass_Graphic::G4_ShowActLayer() { Post(MsgWinHandle, kNotifyShowActLayer, 0); }

// ---- Status panels ----

std::string TGClass_Graphic::GetStatusPanelPosText() const {
  const TGClass_GraphicPage* page = GraphicPage();
  if (page == nullptr) return {};
  TRect32 extent{};
  // The sum rectangle is used just for a true multi-selection. The tests run from left to right,
  // so GetExtRSumme is reached only with a list present, and extent is read below only after it
  // succeeded. In the other cases the page's current position is shown.
  if (G4_SelectedElement != nullptr || G4_CountSelected < 2 || !FMultiSelected || !FMultiSelected->GetExtRSumme(extent))
    return Panel(page->GetPosXTxt(), page->GetPosYTxt());
  // The sum rectangle is shifted by the graphic's offset before formatting: a left edge of 120
  // with G4_ActByX at 30 is shown as position 150.
  return Panel(page->GetPagePosXTxt(extent.left + G4_ActByX), page->GetPagePosYTxt(extent.top + G4_ActByY));
}

std::string TGClass_Graphic::GetStatusPanelSizeText() const {
  const TGClass_GraphicPage* page = GraphicPage();
  if (page == nullptr) return {};
  if (G4_SelectedElement != nullptr) return Panel(page->GetWideXTxt(), page->GetWideYTxt());
  TRect32 extent{};
  // Here the fallback differs from the position panel: with nothing selected, or no sum rectangle,
  // the size text is empty, without even the tab.
  if (G4_CountSelected < 2 || !FMultiSelected || !FMultiSelected->GetExtRSumme(extent)) return {};
  return Panel(page->GetPageSizeXTxt(PaperDifference(extent.right, extent.left)),
               page->GetPageSizeYTxt(PaperDifference(extent.bottom, extent.top)));
}

}  // namespace varnik
