// The selector tree and its groups: which selector classes each group holds, by class ID (the
// selector classes may still be placeholders), and their names.
#include "drawings/quickview/QuickViewConfigTree.h"

#include <cstdint>
#include <span>

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "core/app/CustomerSwitches.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/QuickViewConfig.h"

namespace varnik {

namespace {

// Builds the selector tree from constant tables and keeps its check boxes in step with the graphic
// that holds it. One TQVCGroupInfo per group gives the name, the clipboard rule, the member class
// IDs and their sort numbers, and a macro turns it into a group class whose members
// InitGroupMembers creates. SetCheckState then walks the tree and works out the states from the
// graphic's offered classes and handlers. TreeViewUI_ToggleNodeState goes the other way and edits
// that offered list. Both do nothing outside a graphic.
struct TQVCGroupInfo {
  std::uint16_t NameMessage;
  bool NeverOnClipboard;
  std::span<const std::uint16_t> MemberClassIDs;  // items 1, 2, ... in order
  std::span<const std::int32_t> MemberSortIDs;    // in step; empty: no sort numbers
};

// The position gives the item number: 447 is item 1, 467 item 2 and 913 item 3, so a class put in
// the middle renumbers those behind it. The order shown comes from the sort array, read at the
// same index; a sort array shorter than its member array would be read past its end.
constexpr std::uint16_t kScalesMembers[] = {447, 467, 913};
constexpr std::int32_t kScalesSorts[] = {1, 2, 3};
constexpr std::uint16_t kTextsMembers[] = {499, 491};
constexpr std::int32_t kTextsSorts[] = {1, 2};
constexpr std::uint16_t kDataSeqMembers[] = {492};
constexpr std::int32_t kDataSeqSorts[] = {1};
constexpr std::uint16_t kReportsMembers[] = {450, 1070};
constexpr std::int32_t kReportsSorts[] = {1, 2};
// 680 is the time-line wizard's selector (the time-line charts' own).
constexpr std::uint16_t kTimeLinesMembers[] = {448, 482, 489, 476, 680, 1251, 1252, 1253};
// Item order and shown order differ here: sorted by these numbers the selectors come as 448, 476,
// 1253, 482, 1251, 489, 1252 and 680.
constexpr std::int32_t kTimeLinesSorts[] = {1, 4, 6, 2, 8, 5, 7, 3};
constexpr std::uint16_t kSelectionsMembers[] = {500};
constexpr std::int32_t kSelectionsSorts[] = {1};
constexpr std::uint16_t kXYChartMembers[] = {479, 594, 480, 595, 1059, 1060};
// Shown order is 479, 594, 1059, 480, 595, 1060.
constexpr std::int32_t kXYChartSorts[] = {1, 2, 4, 5, 3, 6};
// 595 and 1060 are members of the XY chart group too, as separate instances. States and offers go
// by class name, so both instances get the same state from SetCheckState.
constexpr std::uint16_t kSchoellerChartMembers[] = {595, 1060};
constexpr std::int32_t kSchoellerChartSorts[] = {1, 2};
// The order is fixed: TGClass_QVC_Siteplan::TreeViewUI_CreateChildNodes takes item 2 for the
// coordinates.
constexpr std::uint16_t kSiteplanMembers[] = {kQVC_SiteplanScaleClassID, kQVC_CoordinatesClassID};
constexpr std::uint16_t kLayoutMembers[] = {1054};
constexpr std::int32_t kLayoutSorts[] = {1};
constexpr std::uint16_t kEGISMembers[] = {1368};
constexpr std::int32_t kEGISSorts[] = {1};

constexpr TQVCGroupInfo kScales{3862, true, kScalesMembers, kScalesSorts};
constexpr TQVCGroupInfo kTexts{3463, true, kTextsMembers, kTextsSorts};
constexpr TQVCGroupInfo kDataSeq{1066, true, kDataSeqMembers, kDataSeqSorts};
constexpr TQVCGroupInfo kReports{2699, true, kReportsMembers, kReportsSorts};
constexpr TQVCGroupInfo kTimeLines{6209, true, kTimeLinesMembers, kTimeLinesSorts};
constexpr TQVCGroupInfo kSelections{7550, true, kSelectionsMembers, kSelectionsSorts};
constexpr TQVCGroupInfo kXYChart{7548, true, kXYChartMembers, kXYChartSorts};
constexpr TQVCGroupInfo kSchoellerChart{5610, true, kSchoellerChartMembers, kSchoellerChartSorts};
// The empty sort span makes MemberSortID answer -1 for both members; this group adds its child
// nodes itself.
constexpr TQVCGroupInfo kSiteplan{2397, true, kSiteplanMembers, {}};
// This group and the map group below are the two that leave the clipboard answer to TG_Varnik.
constexpr TQVCGroupInfo kLayout{3032, false, kLayoutMembers, kLayoutSorts};
constexpr TQVCGroupInfo kEGIS{4958, false, kEGISMembers, kEGISSorts};

// The wizard's selector belongs to one customer's time-line set-up: elsewhere it is not shown.
std::int32_t MemberSortID(const TQVCGroupInfo& AInfo, std::size_t AIndex) {
  if (AInfo.MemberSortIDs.empty()) return -1;
  // Only the sort number changes. The wizard's selector is still created as item 5, so the items
  // behind it keep their numbers; it sorts as 8 with the switch on and as 0, not shown, with it
  // off.
  if (AInfo.MemberClassIDs[AIndex] == kQVC_TimeLine_WizzardClassID && !CustomerSwitch(kTimeLineWizardSwitch)) return 0;
  return AInfo.MemberSortIDs[AIndex];
}

void InitGroupMembers(TG_Varnik& AGroup, const TQVCGroupInfo& AInfo) {
  for (std::size_t i = 0; i < AInfo.MemberClassIDs.size(); ++i) {
    // Item numbers start at 1 while the tables start at 0.
    const std::int32_t ident = static_cast<std::int32_t>(i) + 1;
    AGroup.InitVarnikClass(RegisteredClassOf(AInfo.MemberClassIDs[i]), ident, MemberSortID(AInfo, i));
    // A member that is missing or is no TG_Varnik is passed over. SetCheckStates skips nodes whose
    // StateIndex is -1, so this 0 is what lets a member take part there.
    if (TG_Object* member = AGroup.GetObject(ident); member != nullptr && member->AsVarnik() != nullptr)
      member->AsVarnik()->StateIndex = 0;  // a check box; SetCheckState gives the state
  }
}

// Null when no graphic is found among the parents; the callers test for it.
TGClass_Graphic* HoldingGraphic(const TG_Varnik& AObject) {
  return dynamic_cast<TGClass_Graphic*>(AObject.GetParentClass(TGClass_Graphic::StaticVarnikClass()));
}

// Null when the graphic has no configuration or one of another class. SetCheckState and
// TreeViewUI_ToggleNodeState then leave everything as it is.
TGClass_GraphicQVClasses* OfferedClasses(const TGClass_Graphic& AGraphic) {
  const auto* config = dynamic_cast<const TGClass_GraphicQVConfig*>(AGraphic.QVConfig());
  return config != nullptr ? config->GetGraphicQVClasses() : nullptr;
}

// Sets the state of one node and then goes down through its items. The test for -1 guards just the
// node itself, so a group without a check box still passes the call on to its members.
void SetCheckStates(TG_Varnik& AObject, TGClass_Graphic& AGraphic, const TGClass_GraphicQVClasses& AOffered) {
  if (AObject.StateIndex != -1) {
    const bool offered = AOffered.FindQVClass(AObject.ClassName()) != nullptr;
    const bool handled = AGraphic.QView_GetQVClassHandler(AObject) != nullptr;
    // The odd states are the offered ones. A class that is in the offered list but for which the
    // graphic finds no handler gets 3; taken off the list it would get 4.
    AObject.StateIndex = offered ? (handled ? 1 : 3) : (handled ? 2 : 4);
    // The field is written first, then the same value is handed to the view.
    AObject.TreeViewUI_SetStateIndex(AObject.StateIndex);
  }
  for (std::int32_t i = 0; i < AObject.Count(); ++i)
    if (TG_Varnik* child = AObject.At(i)->AsVarnik()) SetCheckStates(*child, AGraphic, AOffered);
}

}  // namespace

// Defines the methods that VARNIK_QVC_TREE_GROUP declares in the header, so a group needs a line
// in both places and a table above. The groups differ only in their Info; an extra method declared
// for a group, as for the site plan, is written by hand below.
#define VARNIK_QVC_TREE_GROUP_DEFINE(ClassType, Info)                                                         \
  VARNIK_CLASS_DEFINE(ClassType, TG_Varnik, #ClassType)                                                       \
  void ClassType::InitProperties() { InitGroupMembers(*this, Info); }                                         \
  std::string ClassType::GetUserClassName() const { return GetResourceText(Info.NameMessage); }               \
  void ClassType::GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const { \
    if (Info.NeverOnClipboard)                                                                                \
      clipboardInfo = {};                                                                                     \
    else                                                                                                      \
      TG_Varnik::GetClipboardInfo(clipboardClass, clipboardInfo);                                             \
  }

VARNIK_QVC_TREE_GROUP_DEFINE(TGClass_QVC_Scales, kScales)
VARNIK_QVC_TREE_GROUP_DEFINE(TGClass_QVC_Texts, kTexts)
VARNIK_QVC_TREE_GROUP_DEFINE(TGClass_QVC_DataSeq, kDataSeq)
VARNIK_QVC_TREE_GROUP_DEFINE(TGClass_QVC_Reports, kReports)
VARNIK_QVC_TREE_GROUP_DEFINE(TGClass_QVC_TimeLines, kTimeLines)
VARNIK_QVC_TREE_GROUP_DEFINE(TGClass_QVC_Selections, kSelections)
VARNIK_QVC_TREE_GROUP_DEFINE(TGClass_QVC_XYChart, kXYChart)
VARNIK_QVC_TREE_GROUP_DEFINE(TGClass_QVC_SchoellerChart, kSchoellerChart)
VARNIK_QVC_TREE_GROUP_DEFINE(TGClass_QVC_Siteplan, kSiteplan)
VARNIK_QVC_TREE_GROUP_DEFINE(TGClass_QVC_Layout, kLayout)
VARNIK_QVC_TREE_GROUP_DEFINE(TGClass_QVC_EGIS, kEGIS)

void TGClass_QVC_Siteplan::TreeViewUI_CreateChildNodes() {
  // Without a connection to a view there is nothing to add nodes to.
  if (!TreeViewUI_HasConnection()) return;
  const TGClass_Graphic* graphic = HoldingGraphic(*this);
  // A tree outside a graphic counts as not geothermal.
  const bool geothermal = graphic != nullptr && graphic->AdHocSpecialFunctionDADOGeothermic();
  for (const std::int32_t ident : {1, 2}) {
    TG_Object* member = GetObject(ident);
    // Item 2 is held back only from the view. It stays a member of the group, and SetCheckState
    // still gives it a state.
    if (member == nullptr || member->AsVarnik() == nullptr || (ident == 2 && !geothermal)) continue;
    TreeViewUI_AddChildClass(member->AsVarnik());
  }
}

#undef VARNIK_QVC_TREE_GROUP_DEFINE

VARNIK_CLASS_DEFINE(TGClass_QVConfigTree, TG_Varnik, "TGClass_QVConfigTree")

// The groups' sort numbers order them in the tree; the data-sequence group's is 4.
void TGClass_QVConfigTree::InitProperties() {
  // The first argument is the item number, the second the sort number: the layout group is item 10
  // but sorts first. Item 3 stays free, because the data-sequence group lives in FDataSeq and not
  // among the items.
  InitVarnikClass<TGClass_QVC_Scales>(1, 2);
  InitVarnikClass<TGClass_QVC_Texts>(2, 3);
  InitVarnikClass<TGClass_QVC_Reports>(4, 5);
  InitVarnikClass<TGClass_QVC_TimeLines>(5, 6);
  InitVarnikClass<TGClass_QVC_Selections>(6, 9);
  InitVarnikClass<TGClass_QVC_XYChart>(7, 7);
  InitVarnikClass<TGClass_QVC_SchoellerChart>(8, 8);
  InitVarnikClass<TGClass_QVC_Siteplan>(9, 10);
  InitVarnikClass<TGClass_QVC_Layout>(10, 1);
  InitVarnikClass<TGClass_QVC_EGIS>(11, 11);
}

void TGClass_QVConfigTree::InitRuntime() {
  TG_Varnik::InitRuntime();
  // Made after the base class's part and released before it in FreeRuntime.
  FDataSeq = TG_Varnik::CreateRuntime<TGClass_QVC_DataSeq>(this);
}

void TGClass_QVConfigTree::FreeRuntime() {
  FDataSeq.reset();
  TG_Varnik::FreeRuntime();
}

std::string TGClass_QVConfigTree::GetUserClassName() const { return GetResourceText(kMsgLayoutInterfaces); }

void TGClass_QVConfigTree::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = {};
}

void TGClass_QVConfigTree::SetCheckState() {
  TGClass_Graphic* graphic = HoldingGraphic(*this);
  const TGClass_GraphicQVClasses* offered = graphic != nullptr ? OfferedClasses(*graphic) : nullptr;
  if (offered == nullptr) return;
  SetCheckStates(*this, *graphic, *offered);
  // The walk above goes through the items and so does not reach this group. It is null before
  // InitRuntime and after FreeRuntime.
  if (FDataSeq) SetCheckStates(*FDataSeq, *graphic, *offered);
}

// Changes only the graphic's offered list, not the node's StateIndex; SetCheckState derives the
// states from the changed list.
void TGClass_QVConfigTree::TreeViewUI_ToggleNodeState(TG_Varnik* NodeClass, std::int32_t Idx) {
  TGClass_Graphic* graphic = HoldingGraphic(*this);
  TGClass_GraphicQVClasses* offered = graphic != nullptr ? OfferedClasses(*graphic) : nullptr;
  if (offered == nullptr || NodeClass == nullptr) return;
  TGClass_GraphicQVClass* entry = offered->FindQVClass(NodeClass->ClassName());
  // The test for an existing entry keeps a repeated switch to 1 from adding the class twice.
  if (Idx == 1 && entry == nullptr) {
    // The lookup comes before the entry is added, so a class the registry does not know leaves no
    // entry without an ID behind.
    const TG_ClassRegistryEntry* registered = VarnikClassRegistry().FindEntryByName(NodeClass->ClassName());
    if (registered == nullptr) return;
    auto* added = static_cast<TGClass_GraphicQVClass*>(
        offered->AddClassToCollection(TGClass_GraphicQVClass::StaticVarnikClass()));
    added->SetQVClassID(registered->VarnikClassGUID);
  } else if ((Idx == 2 || Idx == 4) && entry != nullptr) {
    // The collection frees the entry, so the pointer must not be used afterwards.
    offered->FreeI(entry);
  }
}

// The data-sequence group is not registered: it exists only inside the tree.
void ProvideQuickViewConfigTreeClasses() {
  // Registers the tree and its groups; the member classes named by ID in the tables are not
  // registered here.
  ProvideVarnikClass(kQVConfigTreeClassID, TGClass_QVConfigTree::StaticVarnikClass());
  ProvideVarnikClass(kQVC_ScalesClassID, TGClass_QVC_Scales::StaticVarnikClass());
  ProvideVarnikClass(kQVC_TextsClassID, TGClass_QVC_Texts::StaticVarnikClass());
  ProvideVarnikClass(kQVC_ReportsClassID, TGClass_QVC_Reports::StaticVarnikClass());
  ProvideVarnikClass(kQVC_TimeLinesClassID, TGClass_QVC_TimeLines::StaticVarnikClass());
  ProvideVarnikClass(kQVC_SelectionsClassID, TGClass_QVC_Selections::StaticVarnikClass());
  ProvideVarnikClass(kQVC_XYChartClassID, TGClass_QVC_XYChart::StaticVarnikClass());
  ProvideVarnikClass(kQVC_SchoellerChartClassID, TGClass_QVC_SchoellerChart::StaticVarnikClass());
  ProvideVarnikClass(kQVC_SiteplanClassID, TGClass_QVC_Siteplan::StaticVarnikClass());
  ProvideVarnikClass(kQVC_LayoutClassID, TGClass_QVC_Layout::StaticVarnikClass());
  ProvideVarnikClass(kQVC_EGISClassID, TGClass_QVC_EGIS::StaticVarnikClass());
}

}  // namespace varnik
