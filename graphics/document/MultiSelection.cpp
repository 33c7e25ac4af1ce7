// The multi-selection: the group commands a selection allows, its extent, layer and anchoring,
// and its tree appearance with the two child nodes.
#include "graphics/document/MultiSelection.h"

#include <algorithm>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassSearch.h"
#include "core/model/Clipboard.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicInterface.h"

namespace varnik {

namespace {

constexpr std::int32_t kGroupFunctionsHelpID = 2417;

bool IsPlainGroup(const TG_Varnik& element) { return ElementIdent(element) == GLOT_GraphicGroup; }

bool IsJoinableGroup(const TG_Varnik& element) {
  const std::uint16_t ident = ElementIdent(element);
  return ident == GLOT_GraphicGroup || ident == GLOT_SObjectFrame || ident == GLOT_MObjectFrame;
}

bool IsGroup(const TG_Varnik& element) { return TGClass_GraphicObjects::IsGroupElement(element); }

std::int32_t CountOf(const TGClass_GraphicObjects::TCollector& elements, bool (*APasses)(const TG_Varnik&)) {
  return static_cast<std::int32_t>(
      std::count_if(elements.begin(), elements.end(), [APasses](const TG_Varnik* e) { return APasses(*e); }));
}

}  // namespace

bool LiesInGroup(const TG_Varnik& AElement) {
  for (const TG_Varnik* parent = AElement.ParentVarnik; parent != nullptr; parent = parent->ParentVarnik) {
    // A graphic inside a picture element belongs to that element, not to its groups.
    if (dynamic_cast<const IVarnikGraphic*>(parent) != nullptr) return false;
    if (IsGroup(*parent)) return true;
  }
  return false;
}

VARNIK_CLASS_DEFINE(TGClass_MultiObjectsGrp, TG_Varnik, "TGClass_MultiObjectsGrp")
VARNIK_CLASS_DEFINE(TGClass_MultiAnchorsGrp, TG_Varnik, "TGClass_MultiAnchorsGrp")
VARNIK_CLASS_DEFINE(TGClass_MultiSelectedObjects, TG_Varnik, "TGClass_MultiSelectedObjects")

std::string TGClass_MultiObjectsGrp::GetUserClassName() const { return GetResourceText(kMsgSelectionGroup); }

std::string TGClass_MultiAnchorsGrp::GetUserClassName() const { return GetResourceText(kMsgAnchors); }

// ---- Items and tree ----

void TGClass_MultiSelectedObjects::InitProperties() {
  InitVarnikClass<TGClass_MultiObjectsGrp>(GroupFunctionsIdent);
  InitVarnikClass<TGClass_MultiAnchorsGrp>(GroupAnchorsIdent);
}

TGClass_MultiObjectsGrp* TGClass_MultiSelectedObjects::GroupFunctions() const {
  return ChildAs<TGClass_MultiObjectsGrp>(*this, GroupFunctionsIdent);
}

TGClass_MultiAnchorsGrp* TGClass_MultiSelectedObjects::GroupAnchors() const {
  return ChildAs<TGClass_MultiAnchorsGrp>(*this, GroupAnchorsIdent);
}

std::string TGClass_MultiSelectedObjects::GetUserClassName() const { return GetResourceText(kMsgMultipleSelection); }

void TGClass_MultiSelectedObjects::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = {};
}

void TGClass_MultiSelectedObjects::InitHelp() {
  TG_Varnik::InitHelp();
  if (TGClass_MultiObjectsGrp* functions = GroupFunctions()) functions->FHelpClassID = kGroupFunctionsHelpID;
}

void TGClass_MultiSelectedObjects::TreeViewUI_CreateChildNodes() {
  if (!TreeViewUI_HasConnection()) return;
  if (TGClass_MultiObjectsGrp* functions = GroupFunctions()) TreeViewUI_AddChildNode(functions, nullptr);
  if (TGClass_MultiAnchorsGrp* anchors = GroupAnchors()) TreeViewUI_AddChildNode(anchors, nullptr);
}

// ---- Questions of the group commands ----

TGClass_Graphic* TGClass_MultiSelectedObjects::GetParentGraphic() const {
  return SelectedObjects.empty() ? nullptr : SelectedObjects.front()->GetParentClass<TGClass_Graphic>();
}

bool TGClass_MultiSelectedObjects::CanCreateGroup(std::int32_t& C) const {
  C = static_cast<std::int32_t>(SelectedObjects.size());
  if (C <= 1) return false;
  return std::none_of(SelectedObjects.begin(), SelectedObjects.end(),
                      [](const TG_Varnik* e) { return IsGroup(*e) || LiesInGroup(*e); });
}

bool TGClass_MultiSelectedObjects::CanDestroyGroup(std::int32_t& C) const {
  C = 0;
  for (const TG_Varnik* element : SelectedObjects) {
    if (!IsGroup(*element)) continue;
    ++C;
    if (!IsPlainGroup(*element)) return false;
  }
  return C > 0;
}

bool TGClass_MultiSelectedObjects::CanDisableGrpElements(std::int32_t& C) const {
  C = CountOf(SelectedObjects, [](const TG_Varnik& e) { return !IsGroup(e) && LiesInGroup(e); });
  return C > 0;
}

bool TGClass_MultiSelectedObjects::CanEnableGrpElements(std::int32_t& C) const {
  C = CountOf(SelectedObjects, &IsGroup);
  return C > 0;
}

bool TGClass_MultiSelectedObjects::CanJoinGroups(std::int32_t& C) const {
  C = CountOf(SelectedObjects, [](const TG_Varnik& e) { return IsGroup(e) && IsJoinableGroup(e); });
  const bool singleFrame = CountOf(SelectedObjects, [](const TG_Varnik& e) {
                             return IsGroup(e) && ElementIdent(e) == GLOT_SObjectFrame;
                           }) > 0;
  const bool multiFrame = CountOf(SelectedObjects, [](const TG_Varnik& e) {
                            return IsGroup(e) && ElementIdent(e) == GLOT_MObjectFrame;
                          }) > 0;
  if (singleFrame && multiFrame) return false;
  return C > 1;
}

bool TGClass_MultiSelectedObjects::GetExtRSumme(TRect32& ARect) const {
  ARect = {};
  bool any = false;
  for (TG_Varnik* item : SelectedObjects) {
    const TGClass_GraphicElementar* element = AsGraphicElement(item);
    if (element == nullptr) continue;
    const TRect32& r = element->ExtR;
    ARect = any ? TRect32{std::min(ARect.left, r.left), std::min(ARect.top, r.top), std::max(ARect.right, r.right),
                          std::max(ARect.bottom, r.bottom)}
                : r;
    any = true;
  }
  return any;
}

bool TGClass_MultiSelectedObjects::HasElementsInGroup() const {
  return std::any_of(SelectedObjects.begin(), SelectedObjects.end(), [](const TG_Varnik* e) { return LiesInGroup(*e); });
}

void TGClass_MultiSelectedObjects::SetAnchorType(TGraphicAnchorType AAnchorType, bool ADynamic) {
  for (TG_Varnik* item : SelectedObjects) {
    const TGClass_GraphicElementar* element = AsGraphicElement(item);
    TGClass_GraphicBasic* basic = element != nullptr ? element->GetBasic() : nullptr;
    if (basic == nullptr) continue;
    basic->SetAnchorType(AAnchorType);
    basic->SetAnchorDynamic(ADynamic);
  }
}

std::string TGClass_MultiSelectedObjects::GetMultiSelectedLayerName(std::int32_t& LayerNumber) const {
  LayerNumber = -1;
  const TGClass_GraphicElementar* first =
      SelectedObjects.empty() ? nullptr : AsGraphicElement(SelectedObjects.front());
  if (first == nullptr) return {};
  std::string name = first->GetLayerName(LayerNumber);
  for (const TG_Varnik* element : SelectedObjects) {
    if (ElementLayer(*element) != LayerNumber) {
      LayerNumber = -1;
      return GetResourceText(kMsgOnDifferentLayers);
    }
  }
  return name;
}

void ProvideMultiSelectionClasses() {
  ProvideVarnikClass(kMultiSelectedObjectsClassID, TGClass_MultiSelectedObjects::StaticVarnikClass(),
                     {.ImageIndex = 20, .HelpClassID = 2419});
  ProvideVarnikClass(kMultiObjectsGrpClassID, TGClass_MultiObjectsGrp::StaticVarnikClass(), {.ImageIndex = 62});
  ProvideVarnikClass(kMultiAnchorsGrpClassID, TGClass_MultiAnchorsGrp::StaticVarnikClass(), {.ImageIndex = 408});
  RegisterVarnikAttributes(TGClass_MultiSelectedObjects::StaticVarnikClass(),
                           {{1, "GroupFunctions", "TGClass_MultiObjectsGrp"},
                            {2, "GroupAnchors", "TGClass_MultiAnchorsGrp"}});
}

}  // namespace varnik
