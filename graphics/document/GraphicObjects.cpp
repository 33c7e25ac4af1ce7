// The element collection: look-ups, collecting, drawing under its re-entry guard, the hit
// tests in reverse drawing order, the enumerators, and its tree and deletion answers.
#include "graphics/document/GraphicObjects.h"

#include <memory>
#include <optional>

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassSearch.h"
#include "core/model/Clipboard.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValueLists.h"
#include "core/text/TextCase.h"
#include "core/util/AnswerBounds.h"
#include "core/util/Messages.h"
#include "core/util/MessageIds.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicInterface.h"

namespace varnik {

namespace {


// Two element types count as frames, and both are recognised by their ident alone.
bool IsFrameIdent(std::uint16_t ident) { return ident == GLOT_SObjectFrame || ident == GLOT_MObjectFrame; }

// Left and top edges belong to the rectangle, right and bottom ones do not.
bool RectContains(const TRect32& rect, const TPoint32& point) {
  // With left 10 and right 20, x = 10 is inside and x = 20 is not. A rectangle whose right is not
  // greater than its left, or whose bottom is not greater than its top, contains no point at all;
  // HitsGroup relies on this for small extents.
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// A negative amount shrinks the rectangle. Nothing stops the edges from crossing: a width of 4
// shrunk by 3 on both sides ends with left beyond right.
TRect32 Inflated(const TRect32& rect, std::int32_t by) {
  return {rect.left - by, rect.top - by, rect.right + by, rect.bottom + by};
}

// For an extent from 0 to 100 and a selWide of 3, the outer rectangle runs from -3 to 103 and the
// inner one from 3 to 97. Halfway up the group, x = 2 or x = 97 therefore hits while x = 50
// misses. When the extent is narrower than twice selWide the inner rectangle contains nothing, and
// the whole outer one hits.
bool HitsGroup(const TRect32& extent, bool ctrlPressed, const TPoint32& point, std::int32_t selWide) {
  if (ctrlPressed) return RectContains(extent, point);
  // Without Ctrl only the band of the selection width along the border.
  return RectContains(Inflated(extent, selWide), point) && !RectContains(Inflated(extent, -selWide), point);
}

// An item that is not a graphic element is never hit; otherwise the element itself decides.
bool IsSelectableOnPoint(TG_Varnik* item, const TPoint32& point, std::int32_t selWide) {
  TGClass_GraphicElementar* element = AsGraphicElement(item);
  return element != nullptr && element->CheckSelectableOnPoint(point, selWide);
}

// The element's layer is visible, or (for a group) that of one of its children.
bool InVisibleLayerOrHasVisibleChild(const IVarnikGraphic& graphic, const TG_Varnik& element) {
  // The element's own layer is asked first, so a group on a hidden layer still counts when a
  // direct child lies on a visible one. Groups nested deeper are not searched.
  if (graphic.LAYER_Visible(ElementLayer(element))) return true;
  const TGClass_GraphicObjects* children = GroupObjectsOf(element);
  if (children == nullptr) return false;
  for (std::int32_t i = 0; i < children->Count(); ++i) {
    const TG_Varnik* child = children->ElementAt(i);
    if (child != nullptr && graphic.LAYER_Visible(ElementLayer(*child))) return true;
  }
  return false;
}

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_GraphicObjects, TG_Varnik, "TGClass_GraphicObjects")

// ---- Enumerators ----

bool TGClass_GraphicObjects::TAllElementsEnumerator::MoveNext() {
  // FChildIndex holds the state: -2 means walking the list, -1 means the group at FElementIndex
  // was just returned, and 0 or more is the child last returned. For a list of a line, a group of
  // a and b, and a text, the calls give line, group, a, b, text. A group comes before its
  // children, and a child that is itself a group is not opened.
  if (FChildIndex >= -1 && FElementIndex < FObjects.Count()) {
    // Inside a group: its next child, or back to the list when they are done.
    const TG_Varnik* group = FObjects.ElementAt(FElementIndex);
    const TGClass_GraphicObjects* children = group != nullptr ? GroupObjectsOf(*group) : nullptr;
    // The increment comes before the test, so the -1 set for a new group leads to child 0. Empty
    // child slots are passed over.
    while (children != nullptr && ++FChildIndex < children->Count()) {
      if ((FCurrent = children->ElementAt(FChildIndex)) != nullptr) return true;
    }
    // Leaving the group state here lets this same call go on to the next list element, also when
    // the group has no children.
    FChildIndex = -2;
  }
  while (++FElementIndex < FObjects.Count()) {
    if ((FCurrent = FObjects.ElementAt(FElementIndex)) == nullptr) continue;
    // Only marks the group; its children are returned by the following calls.
    if (GroupObjectsOf(*FCurrent) != nullptr) FChildIndex = -1;
    return true;
  }
  FCurrent = nullptr;
  return false;
}

// What makes a group is having a child collection, whatever its ident; an empty collection is
// enough.
bool TGClass_GraphicObjects::IsGroupElement(const TG_Varnik& AElement) { return GroupObjectsOf(AElement) != nullptr; }

bool TGClass_GraphicObjects::IsFrameElement(const TG_Varnik& AElement) { return IsFrameIdent(ElementIdent(AElement)); }

// ---- Look-ups ----

TG_Varnik* TGClass_GraphicObjects::ElementAt(std::int32_t AIndex) const { return At(AIndex)->AsVarnik(); }

// Looks at the list's own elements only, not at the children of groups. The starting 0 in
// mostLeftX is never compared, because the first match is taken unconditionally: positions 40, 10,
// 10 give the second element. Returns null when nothing matches.
TG_Varnik* TGClass_GraphicObjects::ELEMENTS_FindMostLeft(const TGL_OTypes& ElTypes, bool OnlySelected) const {
  TG_Varnik* mostLeft = nullptr;
  std::int32_t mostLeftX = 0;
  for (std::int32_t i = 0; i < Count(); ++i) {
    TG_Varnik* element = ElementAt(i);
    if (element == nullptr || !TypeInSet(ElTypes, ElementIdent(*element))) continue;
    if (OnlySelected && !ElementSelected(*element)) continue;
    const std::int32_t x = ElementXPos(*element);
    // A tie keeps the earlier element.
    if (mostLeft == nullptr || x < mostLeftX) {
      mostLeft = element;
      mostLeftX = x;
    }
  }
  return mostLeft;
}

// Children of groups are not counted, since only this list is walked.
std::int32_t TGClass_GraphicObjects::CountByType(TGL_OType WhatType) const {
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TG_Varnik* element = ElementAt(i);
    if (element != nullptr && ElementIdent(*element) == WhatType) ++count;
  }
  return count;
}

// Names need not be unique: the first match in list order wins. The CollectObjects overload that
// takes a name gathers every match, whatever its type.
TG_Varnik* TGClass_GraphicObjects::FindByName(TGL_OType WhatType, std::string_view AName) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TG_Varnik* element = ElementAt(i);
    if (element != nullptr && ElementIdent(*element) == WhatType && SameTextAscii(ElementName(*element), AName))
      return element;
  }
  return nullptr;
}

TG_Varnik* TGClass_GraphicObjects::FindByNameAndLayer(TGL_OType WhatType, std::string_view AName,
                                                      std::int32_t ALayer) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TG_Varnik* element = ElementAt(i);
    if (element != nullptr && ElementIdent(*element) == WhatType && ElementLayer(*element) == ALayer &&
        SameTextAscii(ElementName(*element), AName))
      return element;
  }
  return nullptr;
}

// ---- Drawing and changing ----

void TGClass_GraphicObjects::DrawAll(TDeviceContext& DC, TG_Varnik* ParentClass, const TWO_System& World,
                                     const TGL_DrawOptions& DrawOptions) {
  // A nested call on the same collection, while it is still being drawn, returns without drawing
  // anything.
  if (InDrawToDevice) return;
  InDrawToDevice = true;
  // The destructor clears the flag on every way out, exceptions included; a flag left set would
  // make every later DrawAll return at once. The guard is declared before the pass, so the pass
  // ends first, while the flag is still set.
  struct TGuard {
    bool& Flag;
    ~TGuard() { Flag = false; }
  } guard{InDrawToDevice};
  // A graphic's drawing is one pass: its elements may keep what they look up for it.
  std::optional<TGClass_Graphic::TPass> pass;
  // Only a collection directly owned by a graphic opens a pass; for any other parent, or none, the
  // cast gives null and drawing goes on without one.
  if (auto* graphic = dynamic_cast<TGClass_Graphic*>(ParentVarnik)) pass.emplace(*graphic);
  // Nothing an element does to its options reaches the caller or the next element's copy.
  TGL_DrawOptions options = DrawOptions;
  // List order is drawing order, so later elements cover earlier ones. The hit tests walk
  // backwards to match.
  for (std::int32_t i = 0; i < Count(); ++i) {
    // A page of a cancelled or overdue answer ends between its elements.
    CheckAnswerElementProgress();
    if (TGClass_GraphicElementar* element = AsGraphicElement(ElementAt(i)))
      element->CheckDraw(&DC, ParentClass, World, options);
  }
}

void TGClass_GraphicObjects::DeleteGraphicSubElements() {
  // Removes the entries whose parent is not this collection, which are the ones other elements
  // generated into it. Going from the end keeps the remaining indexes valid: after entry 3 is
  // freed, only entries already visited can move.
  for (std::int32_t i = Count() - 1; i >= 0; --i) {
    const TG_Varnik* element = ElementAt(i);
    if (element != nullptr && element->ParentVarnik != this) AtFree(i);
  }
}

void TGClass_GraphicObjects::ChangeLayer(std::uint8_t NewLayer) {
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (TGClass_GraphicElementar* element = AsGraphicElement(ElementAt(i))) element->ChangeLayer(NewLayer, false);
  }
}

// ---- Collecting ----

void TGClass_GraphicObjects::CollectObjects(TCollector& ACollector, TGL_OType WhatType, std::int32_t ALayer) const {
  // This and the other overloads append in list order and never empty the collector first, so
  // results of several calls add up and an element matching two calls appears twice.
  for (std::int32_t i = 0; i < Count(); ++i) {
    TG_Varnik* element = ElementAt(i);
    if (element != nullptr && ElementIdent(*element) == WhatType && ElementLayer(*element) == ALayer)
      ACollector.push_back(element);
  }
}

void TGClass_GraphicObjects::CollectObjects(TCollector& ACollector, const TGL_OTypes& ElTypes) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TG_Varnik* element = ElementAt(i);
    if (element != nullptr && TypeInSet(ElTypes, ElementIdent(*element))) ACollector.push_back(element);
  }
}

void TGClass_GraphicObjects::CollectObjects(TCollector& ACollector, std::string_view AName) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TG_Varnik* element = ElementAt(i);
    if (element != nullptr && SameTextAscii(ElementName(*element), AName)) ACollector.push_back(element);
  }
}

void TGClass_GraphicObjects::CollectObjects(TCollector& ACollector, std::string_view AName,
                                            std::string_view ALayerList) const {
  // The comma-separated list is parsed once before the walk; "1,3" accepts elements on layer 1 or
  // 3.
  auto layers = TG_Varnik::CreateRoot<TGClass_IDList>();
  layers->SetSeparatedIDs(ALayerList, U',', true, false);
  for (std::int32_t i = 0; i < Count(); ++i) {
    TG_Varnik* element = ElementAt(i);
    if (element != nullptr && layers->HasID(ElementLayer(*element)) && SameTextAscii(ElementName(*element), AName))
      ACollector.push_back(element);
  }
}

// ---- Hit tests ----

TG_Varnik* TGClass_GraphicObjects::GetSelectableGroupByMouse(bool CtrlPressed, const TPoint32& MousePos,
                                                             std::int32_t ASelWide) const {
  // Layers are judged by the graphic, so a collection without one has no selectable group.
  const IVarnikGraphic* graphic = GraphicOf(*this);
  if (graphic == nullptr) return nullptr;
  for (std::int32_t i = Count() - 1; i >= 0; --i) {
    TG_Varnik* item = ElementAt(i);
    const TGClass_GraphicElementar* group = AsGraphicElement(item);
    if (group == nullptr || GroupObjectsOf(*group) == nullptr) continue;
    // The group's own layer decides, not those of its children. A group on a layer that is not
    // editable does not block the point: the search goes on to the groups beneath it.
    if (!graphic->LAYER_IsEditable(ElementLayer(*group))) continue;
    if (HitsGroup(group->ExtR, CtrlPressed, MousePos, ASelWide)) return item;
  }
  return nullptr;
}

TG_Varnik* TGClass_GraphicObjects::GetSelectableElementByMouse(const TPoint32& MousePos, std::int32_t ASelWide,
                                                               bool OnlySubElements) const {
  // From last to first, so the element drawn on top wins. A hit inside a group returns the child,
  // never the group; GetSelectableGroupByMouse is the way to get the group itself.
  for (std::int32_t i = Count() - 1; i >= 0; --i) {
    TG_Varnik* item = ElementAt(i);
    if (item == nullptr) continue;
    if (OnlySubElements) {
      // Only what elements generated here, each by itself.
      if (item->ParentVarnik != this && IsSelectableOnPoint(item, MousePos, ASelWide)) return item;
      // In this mode groups are not opened, even when they have children under the point.
      continue;
    }
    if (const TGClass_GraphicObjects* children = GroupObjectsOf(*item)) {
      // A group is passed over when none of its children is hit; it is not tested itself.
      for (std::int32_t j = children->Count() - 1; j >= 0; --j) {
        TG_Varnik* child = children->ElementAt(j);
        if (IsSelectableOnPoint(child, MousePos, ASelWide)) return child;
      }
      continue;
    }
    if (IsSelectableOnPoint(item, MousePos, ASelWide)) return item;
  }
  return nullptr;
}

// ---- Class hooks ----

bool TGClass_GraphicObjects::ElementIsShown(const TG_Varnik& AElement) const {
  const IVarnikGraphic* graphic = GraphicOf(*this);
  if (graphic == nullptr) return false;
  const std::uint8_t layer = ElementLayer(AElement);
  // These layers are ruled out before visibility is asked, so a group lying on one stays hidden
  // even if it has a child on a visible layer. Both the tree and the deletion answer depend on
  // this result.
  if (graphic->LAYER_IsSectionLayer(layer) || graphic->LAYER_IsSitePlanLayer(layer) ||
      graphic->LAYER_IsEmbeddedLayoutLayer(layer))
    return false;
  return InVisibleLayerOrHasVisibleChild(*graphic, AElement);
}

void TGClass_GraphicObjects::InitProperties() { LoadClassCollection(TG_Varnik::StaticVarnikClass()); }

std::string TGClass_GraphicObjects::GetUserClassName() const {
  // Serves only to name the interface being asked for; its value is not used afterwards.
  const IVarnikGraphicGroup* group = nullptr;
  const bool inGroup = GetParentClass(kGraphicGroupClassID) != nullptr || ParentSupports(group);
  return GetResourceText(inGroup ? kMsgGroupElement : kMsgGraphicElement);
}

void TGClass_GraphicObjects::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = {};
}

void TGClass_GraphicObjects::GetCollectionClassInfo(TCollectionOptions& options) const {
  options.CollectionClass = &TG_Varnik::StaticVarnikClass();
}

bool TGClass_GraphicObjects::CanDeleteCollectionItem(TG_Varnik* member, std::string& messageText) {
  // Only a shown element may be deleted. A null member, a hidden element, or a collection without
  // a graphic gives the refusal text; consent leaves the text empty.
  if (member != nullptr && ElementIsShown(*member)) {
    messageText.clear();
    return true;
  }
  messageText = GetResourceText(kMsgItemCannotBeDeleted);
  return false;
}

void TGClass_GraphicObjects::TreeViewUI_CreateChildNodes() {
  if (!TreeViewUI_HasConnection()) return;
  // A comparison shows every element; otherwise only the shown ones.
  const bool all = Compare_CompareInfo() != nullptr;
  for (std::int32_t i = 0; i < Count(); ++i) {
    TG_Varnik* element = ElementAt(i);
    if (element == nullptr || !(all || ElementIsShown(*element))) continue;
    // The element's node is added before those of its children, which name the element as their
    // parent. A group that is not shown was skipped above, so its children get no nodes either.
    TreeViewUI_AddChildNode(element, nullptr);
    const TGClass_GraphicObjects* children = GroupObjectsOf(*element);
    if (children == nullptr) continue;
    for (std::int32_t j = 0; j < children->Count(); ++j) {
      TG_Varnik* child = children->ElementAt(j);
      // The child is judged by its own collection, so a group shown for the sake of one visible
      // child lists only the children that are shown themselves. The tree stops at this second
      // level.
      if (child != nullptr && (all || children->ElementIsShown(*child))) TreeViewUI_AddChildNode(child, element);
    }
  }
}

void ProvideGraphicObjectsClasses() {
  // No naming attribute: the members are elements of any class, which no one member name of
  // the JSON form can describe (the XML form names each by its class).
  ProvideVarnikClass(kGraphicObjectsClassID, TGClass_GraphicObjects::StaticVarnikClass(),
                     {.ImageIndex = 61, .HelpClassID = 1904});
}

}  // namespace varnik
