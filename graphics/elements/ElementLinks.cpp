// Links between the elements of one frame: an element names another by its link name, the
// elements depending on one are recalculated after it, and legends follow their logs.
#include <algorithm>
#include <vector>

#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/elements/ElementBase.h"

namespace varnik {

namespace {

// Resolves the link name of an element to the group element around it, a sibling in the group or a
// site plan, and refreshes whatever points back at an element. GetLink_CompareName gives the name
// that links are matched against in both directions. Link_RefreshDependingElements first has
// Link_HasDependingElements collect the linked members, which brings in the legends as soon as a
// log column is among them, and then recalculates the collected elements by type. The thread-local
// chain is shared by nested refreshes and must unwind in strict stack order.
constexpr std::string_view kObjectFrameCompareName = "%ObjectFrameLegend";

// The columns whose legends follow them.
const TGL_OTypes kLogColumnTypes{GLOT_DrawLog, GLOT_DrawGWater, GLOT_DrawSamples, GLOT_DrawSymbolLog};

// The elements whose dependents are being refreshed on this thread, outermost first. Two columns
// naming each other in a stored layout would otherwise refresh each other without end.
thread_local std::vector<const TGClass_GraphicElementar*> tRefreshChain;

// Holds the element on the chain for one scope, so the entry also goes when a recalculation
// throws. Copying is deleted because a second destructor would pop an entry belonging to an outer
// refresh.
class TRefreshChainEntry {
 public:
  explicit TRefreshChainEntry(const TGClass_GraphicElementar& AElement) { tRefreshChain.push_back(&AElement); }
  ~TRefreshChainEntry() { tRefreshChain.pop_back(); }
  TRefreshChainEntry(const TRefreshChainEntry&) = delete;
  TRefreshChainEntry& operator=(const TRefreshChainEntry&) = delete;
};

bool InRefreshChain(const TGClass_GraphicElementar& AElement) {
  return std::find(tRefreshChain.begin(), tRefreshChain.end(), &AElement) != tRefreshChain.end();
}

// The group element around the element and its members; null outside a group.
TGClass_GraphicElementar* ParentElement(const TGClass_GraphicElementar& AElement) {
  IVarnikGraphicGroup* group = nullptr;
  return AElement.GetGraphicGroupInterface(group) ? dynamic_cast<TGClass_GraphicElementar*>(group) : nullptr;
}

// The visitor returns false to stop the walk and true to go on. Outside a group nothing is
// visited, and members that are not elements are passed over. AElement itself is not filtered out,
// so a visitor may meet it.
template <class F>
void ForEachGroupMember(const TGClass_GraphicElementar& AElement, F&& AVisit) {
  IVarnikGraphicGroup* group = nullptr;
  if (!AElement.GetGraphicGroupInterface(group)) return;
  const TGClass_GraphicObjects* members = group->GroupObjects();
  for (std::int32_t i = 0; members != nullptr && i < members->Count(); ++i)
    if (auto* member = dynamic_cast<TGClass_GraphicElementar*>(members->ElementAt(i)))
      if (!AVisit(*member)) return;
}

bool IsObjectFrame(const TGClass_GraphicElementar& AElement) {
  return dynamic_cast<const IVarnikObjectFrame*>(&AElement) != nullptr;
}

}  // namespace

// An object frame answers with the fixed name whatever it is called. For other elements a purely
// numeric name such as "12" is taken as a scene ID, and the graphic may replace it with the
// scene's name; without a graphic the "12" stays.
std::string TGClass_GraphicElementar::GetLink_CompareName() {
  if (IsObjectFrame(*this)) return std::string(kObjectFrameCompareName);
  std::string name = ElementName();
  std::int32_t sceneID = 0;
  IVarnikGraphic* graphic = nullptr;
  if (TryParseInt32(name, sceneID) && GetGraphicInterface(graphic)) graphic->FindSectionSceneName(Layer(), sceneID, name);
  return name;
}

// The order decides between equal names: the parent comes before the members, the members before
// the site plans. An empty link name ends the search before an unnamed member could match it.
TG_Varnik* TGClass_GraphicElementar::Link_GetLinkTo() {
  IVarnikGraphic* graphic = nullptr;
  const bool inGraphic = GetGraphicInterface(graphic);
  // This case is answered before the link name is read, so a legend in a section object layer
  // follows the section of its layer whatever name it carries.
  if (Ident() == GLOT_DrawGraphicLegend && ElementInSectionObjectLayer())
    return inGraphic ? graphic->SECTION_ByLayer(Layer()) : nullptr;
  const std::string linkName = GetLink_LinkToName();
  if (linkName.empty()) return nullptr;
  TGClass_GraphicElementar* parent = ParentElement(*this);
  if (parent != nullptr && SameTextLocale(parent->GetLink_CompareName(), linkName)) return parent;
  TGClass_GraphicElementar* found = nullptr;
  ForEachGroupMember(*this, [&](TGClass_GraphicElementar& member) {
    if (SameTextLocale(member.GetLink_CompareName(), linkName)) found = &member;
    // Stops at the first hit, so of several members with the same name the first in group order is
    // the target.
    return found == nullptr;
  });
  if (found != nullptr) return found;
  return inGraphic ? graphic->SITEPLAN_ByName(linkName) : nullptr;
}

// Names are gathered and sorted in a list of their own and then appended, so entries already in
// Items keep their place in front.
void TGClass_GraphicElementar::Link_GetLinkToList(TStringList& Items, const TGL_OTypes& ElementTypes) {
  TStringList names;
  const TGClass_GraphicElementar* parent = ParentElement(*this);
  if (parent != nullptr && TypeInSet(ElementTypes, parent->Ident())) names.Add(GetResourceText(kMsgObjectFrame));
  ForEachGroupMember(*this, [&](TGClass_GraphicElementar& member) {
    if (TypeInSet(ElementTypes, member.Ident()) && !member.ElementName().empty())
      names.Add(member.GetLink_CompareName());
    return true;
  });
  IVarnikGraphic* graphic = nullptr;
  if (ElementTypes.Contains(GLOT_SitePlan) && GetGraphicInterface(graphic)) graphic->SITEPLAN_GetNames(names);
  names.Sort();
  for (std::int32_t i = 0; i < names.Count(); ++i) Items.Add(names[i]);
}

TGClass_GraphicElementar* TGClass_GraphicElementar::Link_GetLinkToElementar() {
  return dynamic_cast<TGClass_GraphicElementar*>(Link_GetLinkTo());
}

// Without a list this is a plain yes or no that stops at the first linked member. With a list it
// collects them all and, if a log column is among them, also recalculates legends, so that call
// has side effects.
bool TGClass_GraphicElementar::Link_HasDependingElements(TGClass_GraphicObjects::TCollector* ElementList) {
  const std::string compareName = GetLink_CompareName();
  bool found = false;
  bool logDepends = false;
  ForEachGroupMember(*this, [&](TGClass_GraphicElementar& member) {
    if (!member.Link_IsLinkedTo(compareName)) return true;
    found = true;
    if (ElementList == nullptr) return false;
    ElementList->push_back(&member);
    logDepends = logDepends || TypeInSet(kLogColumnTypes, member.Ident());
    return true;
  });
  // logDepends can become true only after the null test in the visitor, which makes dereferencing
  // ElementList valid here.
  if (logDepends) {
    Link_CollectLegends(*ElementList);
    Link_RefreshLegends();
  }
  return found;
}

void TGClass_GraphicElementar::Link_CollectLegends(TGClass_GraphicObjects::TCollector& ElementList) {
  ForEachGroupMember(*this, [&](TGClass_GraphicElementar& member) {
    if (member.Ident() != GLOT_DrawGraphicLegend) return true;
    const TGClass_GraphicElementar* linked = member.Link_GetLinkToElementar();
    const bool toLogOrFrame =
        linked != nullptr && (TypeInSet(kLogColumnTypes, linked->Ident()) || IsObjectFrame(*linked));
    // A legend may already be in the list through its own link; the search keeps it from being
    // redrawn twice.
    if (toLogOrFrame && std::find(ElementList.begin(), ElementList.end(), &member) == ElementList.end())
      ElementList.push_back(&member);
    return true;
  });
}

void TGClass_GraphicElementar::Link_RefreshLegends() {
  ForEachGroupMember(*this, [](TGClass_GraphicElementar& member) {
    if (TypeInSet(kLogColumnTypes, member.Ident())) member.LEGEND_FinalCalculation();
    return true;
  });
  if (TGClass_GraphicElementar* parent = ParentElement(*this)) parent->LEGEND_FinalCalculation();
}

void TGClass_GraphicElementar::Link_RefreshDependingElements() {
  TGClass_GraphicObjects::TCollector depending;
  if (!Link_HasDependingElements(&depending)) return;
  // Entered before the loop, so with A and B linked to each other, refreshing A reaches B, and a
  // nested refresh from B finds A on the chain and skips it. An element linked to itself is
  // skipped the same way.
  const TRefreshChainEntry entry(*this);
  for (TG_Varnik* object : depending) {
    // The cast needs no check because the collecting methods push only group members already found
    // to be elements.
    auto& element = static_cast<TGClass_GraphicElementar&>(*object);
    if (InRefreshChain(element)) continue;
    if (element.Ident() == GLOT_DrawDataSequence)
      element.PropertyChangeCalcDrawPictDC();
    else if (element.Ident() == GLOT_DrawGraphicLegend)
      element.CalcDrawDC();
    else
      continue;
    element.AddToGraphicUpdateRegion();
  }
}

}  // namespace varnik
