// The selector tree and its groups: which selector classes each group holds, by class ID (the
// selector classes may still be placeholders), and their names.
#include "drawings/quickview/QuickViewConfigTree.h"

#include <cstdint>
#include <span>

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

namespace {

struct TQVCGroupInfo {
  std::uint16_t NameMessage;
  bool NeverOnClipboard;
  std::span<const std::uint16_t> MemberClassIDs;  // items 1, 2, ... in order
};

constexpr std::uint16_t kScalesMembers[] = {447, 467, 913};
constexpr std::uint16_t kTextsMembers[] = {499, 491};
constexpr std::uint16_t kDataSeqMembers[] = {492};
constexpr std::uint16_t kReportsMembers[] = {450, 1070};
// 680 is the time-line wizard's selector (the time-line charts' own).
constexpr std::uint16_t kTimeLinesMembers[] = {448, 482, 489, 476, 680, 1251, 1252, 1253};
constexpr std::uint16_t kSelectionsMembers[] = {500};
constexpr std::uint16_t kXYChartMembers[] = {479, 594, 480, 595, 1059, 1060};
constexpr std::uint16_t kSchoellerChartMembers[] = {595, 1060};
constexpr std::uint16_t kSiteplanMembers[] = {1076, 1080};
constexpr std::uint16_t kLayoutMembers[] = {1054};
constexpr std::uint16_t kEGISMembers[] = {1368};

constexpr TQVCGroupInfo kScales{3862, true, kScalesMembers};
constexpr TQVCGroupInfo kTexts{3463, true, kTextsMembers};
constexpr TQVCGroupInfo kDataSeq{1066, true, kDataSeqMembers};
constexpr TQVCGroupInfo kReports{2699, true, kReportsMembers};
constexpr TQVCGroupInfo kTimeLines{6209, true, kTimeLinesMembers};
constexpr TQVCGroupInfo kSelections{7550, true, kSelectionsMembers};
constexpr TQVCGroupInfo kXYChart{7548, true, kXYChartMembers};
constexpr TQVCGroupInfo kSchoellerChart{5610, true, kSchoellerChartMembers};
constexpr TQVCGroupInfo kSiteplan{2397, true, kSiteplanMembers};
constexpr TQVCGroupInfo kLayout{3032, false, kLayoutMembers};
constexpr TQVCGroupInfo kEGIS{4958, false, kEGISMembers};

void InitGroupMembers(TG_Varnik& AGroup, const TQVCGroupInfo& AInfo) {
  std::int32_t ident = 0;
  for (const std::uint16_t classID : AInfo.MemberClassIDs) AGroup.InitVarnikClass(RegisteredClassOf(classID), ++ident);
}

}  // namespace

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

#undef VARNIK_QVC_TREE_GROUP_DEFINE

VARNIK_CLASS_DEFINE(TGClass_QVConfigTree, TG_Varnik, "TGClass_QVConfigTree")

void TGClass_QVConfigTree::InitProperties() {
  InitVarnikClass<TGClass_QVC_Scales>(1);
  InitVarnikClass<TGClass_QVC_Texts>(2);
  InitVarnikClass<TGClass_QVC_Reports>(4);
  InitVarnikClass<TGClass_QVC_TimeLines>(5);
  InitVarnikClass<TGClass_QVC_Selections>(6);
  InitVarnikClass<TGClass_QVC_XYChart>(7);
  InitVarnikClass<TGClass_QVC_SchoellerChart>(8);
  InitVarnikClass<TGClass_QVC_Siteplan>(9);
  InitVarnikClass<TGClass_QVC_Layout>(10);
  InitVarnikClass<TGClass_QVC_EGIS>(11);
}

void TGClass_QVConfigTree::InitRuntime() {
  TG_Varnik::InitRuntime();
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

// The data-sequence group is not registered: it exists only inside the tree.
void ProvideQuickViewConfigTreeClasses() {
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
