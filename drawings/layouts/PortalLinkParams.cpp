// The portal link types' parameter objects: their stored items, their names in the element
// editor and the object-ID list a time-line axis fills per clickable area.
#include "drawings/layouts/PortalLinkParams.h"

#include <algorithm>
#include <vector>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ClassSearch.h"
#include "core/model/CollectionOptions.h"
#include "core/model/NamedTree.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/layouts/QuickViewSelectorInfo.h"
#include "graphics/document/GraphicLinkCheck.h"

namespace varnik {

namespace {

// Builds the parameter trees behind portal links. InitProperties lays out each object, creating
// its scalar items and child objects under the idents of the header's enums, and the accessors
// find the children again by the same idents. The lists share one base that asks the derived class
// which member class it holds. Display names are worked out from the current content on each call,
// for a quick-view setting by making a temporary instance of the class it names. The class IDs
// used for such lookups go through the registry, to which the last function adds the concrete
// classes defined here.
constexpr std::int32_t kReportsImage = 144, kReportImage = 266;
struct TReportSource {
  std::string_view Extension;
  std::uint16_t ClassID;
};
// A layout list and a collection of the same name both contribute their reports.
constexpr TReportSource kReportSources[] = {{".VLL", 202}, {".VLC", 1235}};
constexpr std::uint32_t kListFrameOption = 1;

// Asked each time child nodes are built and not remembered, so the answer follows the object's
// present place in the tree.
bool InsideTimeLineAxis(const TG_Varnik& AObject) { return AObject.GetParentClass(kGDTimeLineAxisClassID) != nullptr; }

// Shared by the page and data links. Without a child list the given IDs are dropped silently, so
// callers need no check of their own.
void SetObjectIDs(TGClass_GLObjectIDs* AObjectIDs, const TStringList& AList) {
  if (AObjectIDs != nullptr) AObjectIDs->SetFromList(AList);
}

// A temporary instance of the class registered under the ID; null when none can be made.
std::unique_ptr<TG_Varnik> RegisteredInstance(std::uint16_t AClassID) {
  // The ID comes from a stored property, so it may name no class or one that cannot be
  // instantiated. Both cases end in null, which the callers turn into a fallback text or image
  // index. Otherwise the caller owns the new instance.
  const TVarnikClass* cls = VarnikClassRegistry().GetVarnikClass(AClassID);
  if (cls == nullptr || cls->IsAbstract()) return nullptr;
  return cls->CreateRoot();
}

// The first report collection at any depth, depth first.
const TG_Varnik* FirstReports(const TG_Varnik& ASource) {
  // A child is tested before its own subtree, and its subtree before the next sibling. The source
  // itself is not tested. The pointer returned points into the source's tree, so it is valid only
  // while that tree lives.
  for (const TG_Object* item : ASource) {
    const TG_Varnik* child = item->AsVarnik();
    if (child == nullptr) continue;
    if (child->IsClassType(kLayoutReportsClassID)) return child;
    if (const TG_Varnik* below = FirstReports(*child)) return below;
  }
  return nullptr;
}

// A source without a report collection adds nothing, not even a heading; one with an empty
// collection still gets its heading, with no nodes below.
void AddReportNodes(TGClass_VarnikTree& ATree, const TG_Varnik& ASource, std::string_view AListName) {
  const TG_Varnik* reports = FirstReports(ASource);
  if (reports == nullptr) return;
  // The names are copied out so that sorting them leaves the collection's own order alone.
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < reports->Count(); ++i)
    if (const TG_Varnik* report = reports->CollectionItemClass(i)) names.push_back(report->GetUserClassName());
  // Only a result below 0 counts as "before", which gives the strict ordering the sort requires.
  // Names that compare equal keep their collection order, and duplicates are not merged: two
  // reports of one name give two nodes.
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return CompareTextLocale(a, b) < 0; });
  TGClass_VarnikTreeNode* top = ATree.AddNameDescriptorNode(nullptr, kMsgAvailableReports, AListName, kReportsImage, nullptr);
  for (const std::string& name : names) ATree.AddNameDescriptorNode(top, name, name, kReportImage, nullptr);
}

}  // namespace

// ---- Bases ----

VARNIK_ABSTRACT_CLASS_DEFINE(TGClass_GLLinkPart, TG_Varnik, "TGClass_GLLinkPart")
VARNIK_ABSTRACT_CLASS_DEFINE(TGClass_GLMacroLinkPart, TGClass_GLLinkPart, "TGClass_GLMacroLinkPart")
VARNIK_ABSTRACT_CLASS_DEFINE(TGClass_GLLinkPartList, TGClass_GLLinkPart, "TGClass_GLLinkPartList")

TG_Varnik* TGClass_GLMacroLinkPart::GetFrameInfoHandler() { return GetParentGraphicElementar(); }

// MemberClass is pure virtual here, so this must run on a fully constructed object; during the
// base's constructor there would be no derived override to call.
void TGClass_GLLinkPartList::InitProperties() { LoadClassCollection(MemberClass()); }

void TGClass_GLLinkPartList::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The inherited options are filled in first; run after the assignments below, this call could
  // overwrite them.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &MemberClass();
  options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(kListFrameOption);
  options.PropsMsg = kMsgPropertiesChanged;
  options.HintRes = kMsgDoubleClickToEdit;
  options.MinItemCount = 0;
  // Zero stands for "no limit" here, not for a list that must stay empty.
  options.MaxItemCount = 0;
}

// ---- Object IDs ----

VARNIK_CLASS_DEFINE(TGClass_GLObjectID, TGClass_GLMacroLinkPart, "TGClass_GLObjectID")

void TGClass_GLObjectID::InitProperties() { InitProperty<TG_PropertyString>(ObjectIDIdent); }

std::string TGClass_GLObjectID::GetUserClassName() const { return GetResourceText(kMsgObjectID); }

VARNIK_CLASS_DEFINE(TGClass_GLObjectIDs, TGClass_GLLinkPartList, "TGClass_GLObjectIDs")

std::string TGClass_GLObjectIDs::GetUserClassName() const { return GetResourceText(kMsgObjectIDs); }

// Replaces the content rather than adding to it. Lines "12", "15", "12" give three members in that
// order, duplicates included; an empty list leaves no members. Pointers to earlier members are
// invalid afterwards.
void TGClass_GLObjectIDs::SetFromList(const TStringList& ObjectIDList) {
  FreeAll();
  // A line for which no member could be added is passed over, and the remaining lines are still
  // taken.
  for (const std::string& line : ObjectIDList)
    if (auto* id = static_cast<TGClass_GLObjectID*>(AddClassToCollection(TGClass_GLObjectID::StaticVarnikClass())))
      id->SetObjectID(line);
}

// ---- Queries ----

VARNIK_ABSTRACT_CLASS_DEFINE(TGClass_GLParamText, TGClass_GLMacroLinkPart, "TGClass_GLParamText")

void TGClass_GLParamText::InitProperties() { InitProperty<TG_PropertyString>(ParamIdent); }

VARNIK_CLASS_DEFINE(TGClass_GLQueryParam, TGClass_GLParamText, "TGClass_GLQueryParam")

std::string TGClass_GLQueryParam::GetUserClassName() const { return NameOrResourceText(Param(), kMsgNotDefined); }

VARNIK_CLASS_DEFINE(TGClass_GLQueryParams, TGClass_GLLinkPartList, "TGClass_GLQueryParams")

std::string TGClass_GLQueryParams::GetUserClassName() const { return GetResourceText(kMsgQueryParams); }

VARNIK_CLASS_DEFINE(TGClass_GLQuery, TGClass_GLMacroLinkPart, "TGClass_GLQuery")

void TGClass_GLQuery::InitProperties() {
  // Each ident belongs to one kind of item: QueryParams() looks under ident 2 for a
  // TGClass_GLQueryParams, so ident and class must be changed in both places together.
  InitProperty<TG_PropertyString>(QueryNameIdent);
  InitVarnikClass<TGClass_GLQueryParams>(QueryParamsIdent);
  InitProperty<TG_PropertyString>(ExtendedParamsIdent);
}

std::string TGClass_GLQuery::GetUserClassName() const { return NameOrResourceText(QueryName(), kMsgQuery); }

// Looked up on each call instead of being kept in a field, so there is no cached pointer to go
// stale.
TGClass_GLQueryParams* TGClass_GLQuery::QueryParams() const {
  return ChildAs<TGClass_GLQueryParams>(*this, QueryParamsIdent);
}

VARNIK_CLASS_DEFINE(TGClass_GLQueries, TGClass_GLLinkPartList, "TGClass_GLQueries")

std::string TGClass_GLQueries::GetUserClassName() const { return GetResourceText(kMsgQueries); }

// ---- Quick-view settings ----

VARNIK_CLASS_DEFINE(TGClass_GLQLSettingParam, TGClass_GLParamText, "TGClass_GLQLSettingParam")

std::string TGClass_GLQLSettingParam::GetUserClassName() const {
  // A parameter does not know what it stands for; its position decides. The third member of the
  // setting's list has index 2 and takes the selector's description at index 2, so reordering the
  // list changes the names shown.
  const auto* setting = GetParentClass<TGClass_GLQLSetting>();
  const TGClass_GLQLSettingParams* params = setting != nullptr ? setting->QVCParams() : nullptr;
  if (params == nullptr) return GetResourceText(kMsgNotUsed);
  // IndexOf gives -1 for a parameter outside the setting's list: "Not used" as well.
  return setting->QVParamDescription(params->IndexOf(this));
}

VARNIK_CLASS_DEFINE(TGClass_GLQLSettingParams, TGClass_GLLinkPartList, "TGClass_GLQLSettingParams")

std::string TGClass_GLQLSettingParams::GetUserClassName() const { return GetResourceText(kMsgQLSettingParams); }

VARNIK_CLASS_DEFINE(TGClass_GLQLSetting, TGClass_GLMacroLinkPart, "TGClass_GLQLSetting")

void TGClass_GLQLSetting::InitProperties() {
  InitProperty<TG_PropertyWord16>(QVClassIDIdent);
  InitVarnikClass<TGClass_GLQLSettingParams>(QVCParamsIdent);
}

std::string TGClass_GLQLSetting::GetUserClassName() const {
  // The name can only be asked of an object, so one is made for this call and destroyed on return.
  const std::unique_ptr<TG_Varnik> instance = RegisteredInstance(QVClassID());
  if (instance == nullptr) return GetResourceText(kMsgNotDefined);
  std::string name = instance->GetUserClassName();
  std::int32_t count = -1;
  // The null argument asks for the count alone, without the descriptions. With a count of 2 the
  // name is followed by the message for 2 in parentheses; when the call answers false, the bare
  // class name stands and the count is not used.
  if (QuickViewSelectorInfo().PortalParameterInfo(*instance, nullptr, count))
    name += " " + EncloseInParentheses(GetResourceTextFmt(kMsgParametersRequired, {count}), false);
  return name;
}

std::int32_t TGClass_GLQLSetting::GetImageIndex() const {
  // As with the name, the image is asked of a temporary instance, so the setting shows the picture
  // of the class it names.
  const std::unique_ptr<TG_Varnik> instance = RegisteredInstance(QVClassID());
  return instance != nullptr ? instance->GetImageIndex() : -1;
}

TGClass_GLQLSettingParams* TGClass_GLQLSetting::QVCParams() const {
  return ChildAs<TGClass_GLQLSettingParams>(*this, QVCParamsIdent);
}

// Finds one description by fetching the selector's whole list. The list stays empty when the class
// cannot be instantiated or supplies no descriptions, so the bounds test at the end covers those
// cases too. With two descriptions, index 1 gives the second and index 2 gives "Not used".
std::string TGClass_GLQLSetting::QVParamDescription(std::int32_t Index) const {
  TStringList descriptions;
  std::int32_t count = -1;
  // A negative index is already decided, so no instance is made for it.
  if (Index >= 0) {
    if (const std::unique_ptr<TG_Varnik> instance = RegisteredInstance(QVClassID()))
      QuickViewSelectorInfo().PortalParameterInfo(*instance, &descriptions, count);
  }
  // The bound is the number of descriptions actually received, not the count reported beside them,
  // so the access below stays in range even if the two differ.
  if (Index < 0 || Index >= descriptions.Count()) return GetResourceText(kMsgNotUsed);
  return descriptions[Index];
}

VARNIK_CLASS_DEFINE(TGClass_GLQLSettings, TGClass_GLLinkPartList, "TGClass_GLQLSettings")

std::string TGClass_GLQLSettings::GetUserClassName() const { return GetResourceText(kMsgLayoutInterfaces); }

// ---- The link types ----

VARNIK_CLASS_DEFINE(TGClass_GLGetPortalPage, TGClass_GLMacroLinkPart, "TGClass_GLGetPortalPage")

void TGClass_GLGetPortalPage::InitProperties() {
  InitProperty<TG_PropertyString>(LayoutNameIdent);
  InitVarnikClass<TGClass_GLObjectIDs>(ObjectIDsIdent);
  InitVarnikClass<TGClass_GLQueries>(QueriesIdent);
  InitVarnikClass<TGClass_GLQLSettings>(QLSettingsIdent);
  // The default is written only when InitProperty answers true, so its result must not be ignored.
  if (InitProperty<TG_PropertyByte>(PortalPageOptionIdent)) SetPortalPageOption(ppo_CreateHTMLPage);
}

std::string TGClass_GLGetPortalPage::GetUserClassName() const { return GetResourceText(kMsgGetPortalPage); }

void TGClass_GLGetPortalPage::TreeViewUI_CreateChildNodes() {
  if (!TreeViewUI_HasConnection()) return;
  // Only the node is left out inside an axis. The list object still exists, and
  // SetObjectIDsFromList fills it there.
  if (!InsideTimeLineAxis(*this)) TreeViewUI_AddChildClass(ObjectIDs());
  TreeViewUI_AddChildClass(Queries());
  TreeViewUI_AddChildClass(QLSettings());
}

TGClass_GLObjectIDs* TGClass_GLGetPortalPage::ObjectIDs() const { return ChildAs<TGClass_GLObjectIDs>(*this, ObjectIDsIdent); }
TGClass_GLQueries* TGClass_GLGetPortalPage::Queries() const { return ChildAs<TGClass_GLQueries>(*this, QueriesIdent); }
TGClass_GLQLSettings* TGClass_GLGetPortalPage::QLSettings() const {
  return ChildAs<TGClass_GLQLSettings>(*this, QLSettingsIdent);
}

// Replaces the IDs of an earlier call, so one link object can be filled again for each clickable
// area.
void TGClass_GLGetPortalPage::SetObjectIDsFromList(const TStringList& ObjectIDList) {
  SetObjectIDs(ObjectIDs(), ObjectIDList);
}

VARNIK_CLASS_DEFINE(TGClass_GLGoToPage, TGClass_GLLinkPart, "TGClass_GLGoToPage")

void TGClass_GLGoToPage::InitProperties() {
  // Both defaults are stored as 0: gotopa_first is the first enumerator, and the flag is kept in a
  // byte property that its setter writes as 1 or 0.
  if (InitProperty<TG_PropertyByte>(GoToPageActionIdent)) SetGoToPageAction(gotopa_first);
  if (InitProperty<TG_PropertyByte>(CreateImageOnlyIdent)) SetCreateImageOnly(false);
}

std::string TGClass_GLGoToPage::GetUserClassName() const { return GetResourceText(kMsgGoToPage); }

VARNIK_CLASS_DEFINE(TGClass_GLGoToURL, TGClass_GLMacroLinkPart, "TGClass_GLGoToURL")

void TGClass_GLGoToURL::InitProperties() { InitProperty<TG_PropertyString>(URLMacroIdent); }

std::string TGClass_GLGoToURL::GetUserClassName() const { return GetResourceText(kMsgGoToURL); }

VARNIK_CLASS_DEFINE(TGClass_GLGetPortalReport, TGClass_GLMacroLinkPart, "TGClass_GLGetPortalReport")

void TGClass_GLGetPortalReport::InitProperties() {
  InitProperty<TG_PropertyString>(LayoutListNameIdent);
  InitProperty<TG_PropertyString>(ReportNameIdent);
  // A report link carries object IDs and queries but no quick-view settings, unlike the page and
  // data links.
  InitVarnikClass<TGClass_GLObjectIDs>(ObjectIDsIdent);
  InitVarnikClass<TGClass_GLQueries>(QueriesIdent);
}

std::string TGClass_GLGetPortalReport::GetUserClassName() const { return GetResourceText(kMsgGetPortalReport); }

void TGClass_GLGetPortalReport::TreeViewUI_CreateChildNodes() {
  if (!TreeViewUI_HasConnection()) return;
  // The same rule as for the page link; inside an axis the queries are the only child shown.
  if (!InsideTimeLineAxis(*this)) TreeViewUI_AddChildClass(ObjectIDs());
  TreeViewUI_AddChildClass(Queries());
}

TGClass_GLObjectIDs* TGClass_GLGetPortalReport::ObjectIDs() const {
  return ChildAs<TGClass_GLObjectIDs>(*this, ObjectIDsIdent);
}
TGClass_GLQueries* TGClass_GLGetPortalReport::Queries() const { return ChildAs<TGClass_GLQueries>(*this, QueriesIdent); }

// Reads the names from the files themselves each time, so the tree shows what is on disk at the
// moment of the call.
void TGClass_GLGetPortalReport::AddReportNames(TGClass_VarnikTree& Tree) const {
  const std::string listName = LayoutListName();
  const TG_Varnik* graphic = GetParentClass(kGraphicClassID);
  // Without a list name there is no file to look for, and without an enclosing graphic no folder
  // to look in; the tree is then left untouched.
  if (listName.empty() || graphic == nullptr) return;
  const std::string folder = ExtractFilePath(graphic->GetClassFileName());
  for (const TReportSource& source : kReportSources) {
    // For the list name "Sales" the loop tries Sales.VLL and then Sales.VLC in the graphic's
    // folder. An empty result means the name was not accepted as a plain one, and it must be
    // tested before the file is looked for.
    const std::string fileName = PlainTargetInFolder(folder, listName, source.Extension);
    // A missing file is no error: either source may contribute alone, or neither.
    if (fileName.empty() || !FileExists(fileName)) continue;
    // Lives for one pass only. The nodes are given texts and no pointer to a report, so the loaded
    // root can be freed before the next source.
    const std::unique_ptr<TG_Varnik> loaded = CreateRootByClassID(source.ClassID);
    // An exception from loading leaves the method, and nodes already added from an earlier source
    // remain in the tree.
    loaded->LoadVarnikClassFromFile(fileName, true);
    AddReportNodes(Tree, *loaded, listName);
  }
}

VARNIK_CLASS_DEFINE(TGClass_GLShowDocument, TGClass_GLMacroLinkPart, "TGClass_GLShowDocument")

void TGClass_GLShowDocument::InitProperties() {
  InitProperty<TG_PropertyString>(ParamsIdent);
  InitVarnikClass<TGClass_GLObjectIDs>(ObjectIDsIdent);
}

std::string TGClass_GLShowDocument::GetUserClassName() const { return GetResourceText(kMsgShowDocument); }

TGClass_GLObjectIDs* TGClass_GLShowDocument::ObjectIDs() const {
  return ChildAs<TGClass_GLObjectIDs>(*this, ObjectIDsIdent);
}

VARNIK_CLASS_DEFINE(TGClass_GLGetPortalData, TGClass_GLMacroLinkPart, "TGClass_GLGetPortalData")

void TGClass_GLGetPortalData::InitProperties() {
  InitProperty<TG_PropertyString>(LayoutNameIdent);
  // Written through the raw byte setter, as this class offers a getter but no setter for the
  // format.
  if (InitProperty<TG_PropertyByte>(PortalDataFormatIdent)) SetPVByte(PortalDataFormatIdent, gpdftm_csv);
  InitVarnikClass<TGClass_GLObjectIDs>(ObjectIDsIdent);
  InitVarnikClass<TGClass_GLQueries>(QueriesIdent);
  InitVarnikClass<TGClass_GLQLSettings>(QLSettingsIdent);
}

std::string TGClass_GLGetPortalData::GetUserClassName() const { return GetResourceText(kMsgGetPortalData); }

TGClass_GLObjectIDs* TGClass_GLGetPortalData::ObjectIDs() const { return ChildAs<TGClass_GLObjectIDs>(*this, ObjectIDsIdent); }
TGClass_GLQueries* TGClass_GLGetPortalData::Queries() const { return ChildAs<TGClass_GLQueries>(*this, QueriesIdent); }
TGClass_GLQLSettings* TGClass_GLGetPortalData::QLSettings() const {
  return ChildAs<TGClass_GLQLSettings>(*this, QLSettingsIdent);
}

// As for the page link, the whole list is replaced.
void TGClass_GLGetPortalData::SetObjectIDsFromList(const TStringList& ObjectIDList) {
  SetObjectIDs(ObjectIDs(), ObjectIDList);
}

// ---- Registration ----

void ProvidePortalLinkParamClasses() {
  // The abstract bases have no entry, since no object is made of them. A new concrete class needs
  // its own line here before it can be created by its ID.
  ProvideVarnikClass(kGLQueryParamClassID, TGClass_GLQueryParam::StaticVarnikClass(), {.ImageIndex = 110});
  ProvideVarnikClass(kGLQueryParamsClassID, TGClass_GLQueryParams::StaticVarnikClass(), {.ImageIndex = 132});
  ProvideVarnikClass(kGLQueryClassID, TGClass_GLQuery::StaticVarnikClass(), {.ImageIndex = 90});
  ProvideVarnikClass(kGLGetPortalPageClassID, TGClass_GLGetPortalPage::StaticVarnikClass(), {.ImageIndex = 145});
  ProvideVarnikClass(kGLGoToPageClassID, TGClass_GLGoToPage::StaticVarnikClass(), {.ImageIndex = 58});
  // The same image number as kReportImage, which marks the single reports in the tree; change both
  // to keep them alike.
  ProvideVarnikClass(kGLGetPortalReportClassID, TGClass_GLGetPortalReport::StaticVarnikClass(), {.ImageIndex = 266});
  ProvideVarnikClass(kGLQLSettingParamClassID, TGClass_GLQLSettingParam::StaticVarnikClass(), {.ImageIndex = 110});
  ProvideVarnikClass(kGLQLSettingParamsClassID, TGClass_GLQLSettingParams::StaticVarnikClass(), {.ImageIndex = 132});
  // No fixed image is given: GetImageIndex takes it from the class the setting names.
  ProvideVarnikClass(kGLQLSettingClassID, TGClass_GLQLSetting::StaticVarnikClass());
  ProvideVarnikClass(kGLQLSettingsClassID, TGClass_GLQLSettings::StaticVarnikClass(), {.ImageIndex = 189});
  ProvideVarnikClass(kGLGoToURLClassID, TGClass_GLGoToURL::StaticVarnikClass(), {.ImageIndex = 190});
  ProvideVarnikClass(kGLObjectIDClassID, TGClass_GLObjectID::StaticVarnikClass(), {.ImageIndex = 250});
  ProvideVarnikClass(kGLObjectIDsClassID, TGClass_GLObjectIDs::StaticVarnikClass(), {.ImageIndex = 158});
  ProvideVarnikClass(kGLQueriesClassID, TGClass_GLQueries::StaticVarnikClass(), {.ImageIndex = 260});
  ProvideVarnikClass(kGLShowDocumentClassID, TGClass_GLShowDocument::StaticVarnikClass(), {.ImageIndex = 157});
  ProvideVarnikClass(kGLGetPortalDataClassID, TGClass_GLGetPortalData::StaticVarnikClass(), {.ImageIndex = 398});
}

}  // namespace varnik
