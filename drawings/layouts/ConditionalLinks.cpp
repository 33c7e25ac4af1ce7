// Conditional portal links: which link of an element's list holds for its record or its text,
// whether a page-change link leads anywhere, and the record fields the conditions need.
#include "drawings/layouts/ConditionalLinks.h"

#include "core/model/ChildLookup.h"
#include "core/model/ClassCast.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassSearch.h"
#include "core/model/CollectionOptions.h"
#include "core/model/NamedTree.h"
#include "core/text/MacroText.h"
#include "core/text/SqlFragments.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/SharedRecords.h"
#include "drawings/layouts/PortalLinkParams.h"
#include "graphics/elements/ElementInterfaces.h"
#include "model/tables/Record.h"
#include "model/tables/Selection.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// Decides which portal link of an element applies and answers the elements' questions about it.
// TConditionalPortalLinkModel receives untyped objects, casts them and forwards to the list or the
// single link. The list walks its links in order: each must first pass the page-change check, then
// its condition is tested against a record or against the element's text, and the first success
// ends the search. AddQueryFieldNames belongs before that search, as it names the record fields
// that conditions and links rely on. Evaluation leaves the links unchanged, so the outcome follows
// from the stored items and the arguments.
constexpr std::int32_t kCalculatedParametersImage = 46, kCellParameterImage = 110;
constexpr std::uint32_t kListFrameOption = 1;
constexpr std::uint8_t kDefaultCellTextFormat = 2;
constexpr std::int32_t kNameConditionLength = 15;
constexpr std::string_view kObjectCountMacro = "$%ObjectCount$";
// Option 0 of the selection: an empty number is compared as a number.
constexpr bool kEmptyNumberAsEmpty = false;

// Whether the shown objects or pages already reach the end the action jumps to.
bool AtJumpEnd(const TPageInformation& AInfo, TGoToPageAction AAction) {
  const bool towardsStart = AAction == gotopa_first || AAction == gotopa_prev;
  const bool towardsEnd = AAction == gotopa_next || AAction == gotopa_last;
  // Tiled quick layouts are measured in objects, not pages. With 12 objects and 4 per frame, start
  // index 8 gives 8 + 4 >= 12, so next and last lead nowhere; start index 4 gives 8, and they
  // still do. The start index counts from 0.
  if (AInfo.IsTiledQuickLayout) {
    if (towardsStart) return AInfo.Tiled_ObjectStartIndex == 0;
    if (towardsEnd) return AInfo.Tiled_ObjectStartIndex + AInfo.Tiled_SingleFrameCount >= AInfo.Tiled_VOMObjectCount;
    return false;
  }
  // Pages count from 1: on page 1 of 3 first and prev are at their end, on page 3 next and last
  // are. In a one-page graphic all four are. Any other action is not held back.
  if (towardsStart) return AInfo.CurrentPage == 1;
  if (towardsEnd) return AInfo.CurrentPage == AInfo.PageCount;
  return false;
}

}  // namespace

VARNIK_CLASS_DEFINE(TGFrame_GLConditionLink_Simple, TG_Varnik, "TGFrame_GLConditionLink_Simple")
VARNIK_CLASS_DEFINE(TGFrame_GLConditionLink_NameOnly, TG_Varnik, "TGFrame_GLConditionLink_NameOnly")

// ---- The conditional link ----

VARNIK_CLASS_DEFINE(TGClass_GLConditionLink, TG_Varnik, "TGClass_GLConditionLink")

void TGClass_GLConditionLink::InitProperties() {
  InitProperty<TG_PropertyString>(ConditionLinkNameIdent);
  // The default is written just when InitProperty reports true, so a type that is already set is
  // not overwritten. A new link therefore applies unconditionally until its type is changed.
  if (InitProperty<TG_PropertyByte>(ConditionLinkTypeIdent)) SetConditionLinkType(tcl_withoutcondition);
  InitProperty<TG_PropertyString>(ConditionIdent);
  if (InitProperty<TG_PropertyByte>(CellTextFormatIdent)) SetCellTextFormat(kDefaultCellTextFormat);
  InitVarnikClass<TGClass_GLLink>(GLLinkIdent);
  InitProperty<TG_PropertyInt32>(FontColorIdent);
}

std::string TGClass_GLConditionLink::GetUserClassName() const {
  std::string name = std::to_string(SortID) + ".) ";
  const std::string linkName = ConditionLinkName();
  // A link with SortID 2 and the name "Details" shows as "2.) Details". Without a name the
  // shortened condition stands in, and with neither only "2.) " remains.
  if (!linkName.empty()) return name + linkName;
  return name + TruncateWithEllipsis(Condition(), kNameConditionLength);
}

const TVarnikClass& TGClass_GLConditionLink::GetFrameClass() const {
  // The map layout is tested first, so it decides the frame when a link has both a map layout and
  // one of the other two classes among its parents.
  if (GetParentClass(kEGIS_MapLayoutClassID) != nullptr) return TGFrame_GLConditionLink_Simple::StaticVarnikClass();
  if (GetParentClass(kGDTimeLineAxisClassID) != nullptr || GetParentClass(kDrawPictureClassID) != nullptr)
    return TGFrame_GLConditionLink_NameOnly::StaticVarnikClass();
  return TG_Varnik::GetFrameClass();
}

TG_Varnik* TGClass_GLConditionLink::GetFrameInfoHandler() { return GetParentGraphicElementar(); }

TGClass_GLLink* TGClass_GLConditionLink::GetGLLink() const { return ChildAs<TGClass_GLLink>(*this, GLLinkIdent); }

TVarnikFieldType TGClass_GLConditionLink::GetCellFieldType() const { return ValueKindFromTypeFlag(CellTextFormat()); }

// Answers false in one case only: a page-change link whose element can report its page position
// and already stands at the end the action aims for. If any of this cannot be determined, the link
// counts as usable.
bool TGClass_GLConditionLink::CheckCanGoToPage() const {
  const TGClass_GLLink* link = GetGLLink();
  if (link == nullptr || link->LinkType() != glinkt_GoToPage) return true;
  const auto* goToPage = CachedDynamicCast<TGClass_GLGoToPage>(link->LinkParameters(glinkt_GoToPage));
  IVarnikGraphicElementar* element = nullptr;
  TPageInformation info;
  // The order of the tests matters: ParentSupports has to supply the element before it is asked
  // for its page information, and info has to be filled before AtJumpEnd reads it.
  if (goToPage == nullptr || !ParentSupports(element) || !element->PORTAL_GetGraphicPageInfo(info)) return true;
  return !AtJumpEnd(info, goToPage->GoToPageAction());
}

void TGClass_GLConditionLink::BuildCellTextParameters(TGClass_VarnikTree& Tree) const {
  TGClass_VarnikTreeNode* calculated =
      Tree.AddNameDescriptorNode(nullptr, kMsgCalculatedParameters, "CALCPARS", kCalculatedParametersImage, nullptr);
  Tree.AddNameDescriptorNode(calculated, kMsgCellContents, "%CELLTEXT", kCellParameterImage, nullptr);
  // Corresponds to kObjectCountMacro, which ConditionHolds replaces in the condition. If one of
  // the two names changes, the other has to follow, or the macro offered here stays unreplaced.
  Tree.AddNameDescriptorNode(calculated, kMsgObjectCount, "%ObjectCount", kCellParameterImage, nullptr);
}

bool TGClass_GLConditionLink::ConditionHolds(std::string_view AConditionText, TGClass_Record* DS,
                                             TGClass_TableStructure* TableStructure,
                                             std::int32_t CurrentObjectCount) const {
  // A record condition looks at DS and ignores AConditionText; a result condition does the reverse
  // and also uses CurrentObjectCount. A condition that cannot be tested counts as not holding, so
  // the search moves on to the next link.
  switch (ConditionLinkType()) {
    case tcl_withoutcondition:
      return true;
    case tcl_recordcondition: {
      // Without a record there is nothing to test the condition on: skipped like a missing structure.
      const std::string condition = Condition();
      if (TableStructure == nullptr || DS == nullptr || condition.empty()) return false;
      bool valueMissing = false;
      return EvaluateSelectionOnRecord(condition, DS, TableStructure->GetFieldDefs(), kEmptyNumberAsEmpty,
                                       valueMissing, U'%', U'_');
    }
    case tcl_resultcondition: {
      const std::string condition = Condition();
      if (condition.empty()) return false;
      // The count goes in as plain text before evaluation, whatever case the macro is written in:
      // with 12 objects, "$%ObjectCount$" in the condition becomes "12".
      const std::string expression =
          ReplaceAllIgnoreCase(condition, kObjectCountMacro, std::to_string(CurrentObjectCount));
      const TVarnikFieldType fieldType = GetCellFieldType();
      // One field type serves both steps, so the text is normalized to the same kind of value that
      // the comparison then expects.
      return EvaluateSelectionOnValue(NormalizeValueTextByKind(AConditionText, fieldType), expression, fieldType,
                                      kEmptyNumberAsEmpty, U'%', U'_');
    }
  }
  // Reached when the stored type byte is none of the three enumerators, since ConditionLinkType
  // casts the byte without a check.
  return false;
}

// ---- The list ----

VARNIK_CLASS_DEFINE(TGClass_GLConditionLinks, TG_Varnik, "TGClass_GLConditionLinks")

void TGClass_GLConditionLinks::InitProperties() { LoadClassCollection(TGClass_GLConditionLink::StaticVarnikClass()); }

std::string TGClass_GLConditionLinks::GetUserClassName() const { return GetResourceText(kMsgPortalLinks); }

void TGClass_GLConditionLinks::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The inherited options come first, so that the assignments below replace them.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_GLConditionLink::StaticVarnikClass();
  options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(kListFrameOption);
  options.PropsMsg = kMsgPropertiesChanged;
  options.HintRes = kMsgDoubleClickToEdit;
  options.MinItemCount = 0;
  // A time-line axis draws one link per area.
  options.MaxItemCount = GetParentClass(kGDTimeLineAxisClassID) != nullptr ? 1 : 0;
}

TGClass_GLConditionLink* TGClass_GLConditionLinks::ConditionLink(std::int32_t Index) const {
  return MemberAs<TGClass_GLConditionLink>(*this, Index);
}

TGClass_GLConditionLink* TGClass_GLConditionLinks::FindTrueCondition(std::string_view AConditionText,
                                                                      TGClass_Record* DS,
                                                                      TGClass_TableStructure* TableStructure,
                                                                      std::int32_t CurrentObjectCount) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_GLConditionLink* link = ConditionLink(i);
    // Testing the page change first lets a later link take over. With a "next page" link followed
    // by an unconditional one, the last page gets the second link although the first one's
    // condition holds.
    if (link == nullptr || !link->CheckCanGoToPage()) continue;
    if (link->ConditionHolds(AConditionText, DS, TableStructure, CurrentObjectCount)) return link;
  }
  return nullptr;
}

void TGClass_GLConditionLinks::AddQueryFieldNames(TStringList& List) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_GLConditionLink* link = ConditionLink(i);
    if (link == nullptr) continue;
    // Record conditions are tested on the fetched record, so their fields must be part of the
    // query. Result conditions work on the element's text and contribute no names.
    if (link->ConditionLinkType() == tcl_recordcondition) CollectMacroNamesUpper(link->Condition(), List);
    // Asked for every condition type, because a link's parameters may need record fields even when
    // its condition does not.
    if (const TGClass_GLLink* portalLink = link->GetGLLink()) portalLink->AddQueryFieldNames(List);
  }
}

// ---- A picture's portal link ----

VARNIK_CLASS_DEFINE(TGClass_GLPortalLink, TG_Varnik, "TGClass_GLPortalLink")

void TGClass_GLPortalLink::InitProperties() {
  // A new portal link starts with object 1 of the frame; an index that is already set stays.
  if (InitProperty<TG_PropertyWord16>(MFrameObjIndexIdent)) SetMFrameObjIndex(1);
  InitVarnikClass<TGClass_GLConditionLinks>(GLConditionLinksIdent);
}

std::string TGClass_GLPortalLink::GetUserClassName() const { return GetResourceText(kMsgPortalLink); }

TGClass_GLConditionLinks* TGClass_GLPortalLink::GLConditionLinks() const {
  return ChildAs<TGClass_GLConditionLinks>(*this, GLConditionLinksIdent);
}

// ---- The elements' model ----

TG_Varnik* TConditionalPortalLinkModel::FindTrueCondition(TG_Varnik& ConditionLinks, std::string_view AConditionText,
                                                          TG_Varnik* DS, TG_Varnik* TableStructure,
                                                          std::int32_t CurrentObjectCount) const {
  // The interface passes plain TG_Varnik objects, so the classes are checked here. An object that
  // is not a condition list gives null, which the caller cannot tell from a list where no
  // condition holds.
  const auto* links = CachedDynamicCast<TGClass_GLConditionLinks>(&ConditionLinks);
  if (links == nullptr) return nullptr;
  // If the record or the structure comes out null, record conditions fail, while unconditional
  // links and result conditions can still be found.
  return links->FindTrueCondition(AConditionText, CachedDynamicCast<TGClass_Record>(DS),
                                  CachedDynamicCast<TGClass_TableStructure>(TableStructure), CurrentObjectCount);
}

std::int32_t TConditionalPortalLinkModel::GetConditionFontColor(const TG_Varnik& ConditionLink) const {
  const auto* link = dynamic_cast<const TGClass_GLConditionLink*>(&ConditionLink);
  // Also 0 for an object of another class, so 0 does not prove that a colour was stored.
  return link != nullptr ? link->FontColor() : 0;
}

bool TConditionalPortalLinkModel::CheckCanGoToPage(TG_Varnik& ConditionLink) const {
  const auto* link = CachedDynamicCast<TGClass_GLConditionLink>(&ConditionLink);
  // An object of another class counts as able to jump, in line with the link's own check, which
  // blocks only a proven dead end.
  return link == nullptr || link->CheckCanGoToPage();
}

bool TConditionalPortalLinkModel::IsRecordCondition(const TG_Varnik& ConditionLink) const {
  const auto* link = dynamic_cast<const TGClass_GLConditionLink*>(&ConditionLink);
  return link != nullptr && link->ConditionLinkType() == tcl_recordcondition;
}

void TConditionalPortalLinkModel::BuildCellTextParameters(const TG_Varnik& ConditionLink,
                                                          TGClass_VarnikTree& Tree) const {
  // Objects of another class leave the tree unchanged.
  if (const auto* link = dynamic_cast<const TGClass_GLConditionLink*>(&ConditionLink)) link->BuildCellTextParameters(Tree);
}

void TConditionalPortalLinkModel::AddReportNames(const TG_Varnik& PortalReport, TGClass_VarnikTree& Tree) const {
  if (const auto* report = dynamic_cast<const TGClass_GLGetPortalReport*>(&PortalReport)) report->AddReportNames(Tree);
}

bool TConditionalPortalLinkModel::GetDestinationLayout(const TG_Varnik& Link, std::string& LayoutName) const {
  const auto* link = dynamic_cast<const TGClass_GLLink*>(&Link);
  // For an object of another class the second call is skipped and LayoutName keeps the caller's
  // value; read it only after a true result.
  return link != nullptr && link->GetDestinationLayout(LayoutName);
}

void ProvideConditionalLinkClasses() {
  ProvideVarnikClass(kGLConditionLinkClassID, TGClass_GLConditionLink::StaticVarnikClass(), {.ImageIndex = 177});
  ProvideVarnikClass(kGLConditionLinksClassID, TGClass_GLConditionLinks::StaticVarnikClass(), {.ImageIndex = 253});
  ProvideVarnikClass(kGLPortalLinkClassID, TGClass_GLPortalLink::StaticVarnikClass(), {.ImageIndex = 253});
}

}  // namespace varnik
