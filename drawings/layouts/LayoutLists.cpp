// Layout lists and layout collections: their files' readers, the repair of layout IDs after a
// load, the export of a list as a collection, and the references' confined layout loading.
#include "drawings/layouts/LayoutLists.h"

#include <algorithm>
#include <exception>
#include <set>

#include "core/app/VarnikConfig.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/Clipboard.h"
#include "core/model/CollectionOptions.h"
#include "core/model/LegacyStream.h"
#include "core/model/SimpleValueLists.h"
#include "core/model/ValueLists.h"
#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/PathResolver.h"
#include "core/util/StreamIdentifiers.h"
#include "core/util/VarnikError.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/pictures/PictureRecords.h"

namespace varnik {

namespace {

// Files up to 0.15 hold the version-2 object; 0.16 is the current form with 8-bit texts.
constexpr std::uint8_t kLastLegacyMinor = 15, kAnsiTextMinor = 16, kAnsiStringMode = 0;

// Looks the identifier up at the point where a class definition builds its stream metadata. An
// unknown identifier raises at once instead of leaving a null pointer to be dereferenced there.
const TSTMIdf& StreamIdentifier(std::string_view id) {
  const TSTMIdf* idf = FindStreamIdentifier(id);
  if (idf == nullptr) throw EVarnikError::CreateRes(kMsgBadBlock);
  return *idf;
}

// Overwrites whatever the caller passed in with a default-constructed info. The overrides that use
// it do not call the base class, so nothing of the base answer survives in the result.
void RefuseClipboard(TTG_ClipboardInfo& clipboardInfo) { clipboardInfo = TTG_ClipboardInfo{}; }

// The call is qualified with TG_Varnik on purpose: the GetCollectionClassInfo overrides call this
// helper, so a virtual call would come straight back here and recurse without end. The base fills
// the general options first, then the member class is set over them.
void SetCollectionOf(const TG_Varnik& owner, const TVarnikClass& itemClass, TCollectionOptions& options) {
  owner.TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &itemClass;
}

// Returns a copy, so a caller may change the list while it walks the result. A null list gives an
// empty vector, which lets callers pass on a missing child unchecked.
std::vector<std::uint32_t> IDsOf(const TGClass_IDList* list) {
  std::vector<std::uint32_t> ids;
  for (std::int32_t i = 0; list != nullptr && i < list->Count(); ++i) ids.push_back(list->GetID(i));
  return ids;
}

// Name without folder, cut before its first "."; empty when it has none.
std::string NameBeforeFirstDot(std::string_view FileName) {
  // "C:\Plant\Main.v2.VLR" gives "Main", because the cut is at the first dot and not at the
  // extension's. "Main" without a dot gives an empty string, and so does ".VLR".
  const std::string name = ExtractFileName(FileName);
  const std::size_t dot = name.find('.');
  return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

// Adds a member of class T and returns it typed for filling in. The raw pointer carries no
// ownership, and the callers test it for null before they use it.
template <class T>
T* AddMember(TG_Varnik& collection) {
  return CachedDynamicCast<T>(collection.AddClassToCollection(T::StaticVarnikClass()));
}

// The shared path of AddGroup and AddReport: the entry is added first and then named and filled
// through the setters of TGClass_LayoutIDsEntry. The IDs are not checked against existing layouts
// here.
template <class T>
T* AddIDsEntry(TG_Varnik& collection, std::string_view name, const std::vector<std::uint32_t>& ids) {
  T* entry = AddMember<T>(collection);
  if (entry != nullptr) {
    entry->SetName(name);
    entry->SetIDs(ids);
  }
  return entry;
}

// The smallest positive 16-bit value not in used.
std::uint16_t SmallestUnusedID(const std::set<std::uint16_t>& used) {
  std::uint16_t id = 1;
  while (used.contains(id) && id < 0xFFFF) ++id;
  // For used IDs 1, 2 and 4 the loop stops at 3. It also stops at 65535 so that the 16-bit counter
  // cannot wrap round to 0, the value that FirstCalculation treats as no ID.
  return id;
}

}  // namespace

// ---- Pictures ----

VARNIK_CLASS_DEFINE(TGClass_LayoutListPicture, TG_Varnik, "TGClass_LayoutListPicture")

void TGClass_LayoutListPicture::InitProperties() {
  InitProperty<TG_PropertyString>(PictureNameIdent);
  InitVarnikClass<TGClass_Picture>(PictureIdent);
}

void TGClass_LayoutListPicture::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  RefuseClipboard(clipboardInfo);
}

TGClass_Picture* TGClass_LayoutListPicture::Picture() const { return ChildAs<TGClass_Picture>(*this, PictureIdent); }

VARNIK_CLASS_DEFINE(TGClass_LayoutListPictures, TG_Varnik, "TGClass_LayoutListPictures")

void TGClass_LayoutListPictures::InitProperties() {
  LoadClassCollection(TGClass_LayoutListPicture::StaticVarnikClass());
}

std::string TGClass_LayoutListPictures::GetUserClassName() const { return GetResourceText(kMsgImages); }

void TGClass_LayoutListPictures::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  RefuseClipboard(clipboardInfo);
}

TGClass_LayoutListPicture* TGClass_LayoutListPictures::PictureAt(std::int32_t index) const {
  return MemberAs<TGClass_LayoutListPicture>(*this, index);
}

// The name is stored as given, with no test for a duplicate. GetLayoutListPictureByName returns
// the first match, so a later entry of the same name is not found by name.
TGClass_LayoutListPicture* TGClass_LayoutListPictures::AddPicture(std::string_view AName) {
  auto* picture = AddMember<TGClass_LayoutListPicture>(*this);
  if (picture != nullptr) picture->SetPictureName(AName);
  return picture;
}

// ---- Groups and reports ----

VARNIK_ABSTRACT_CLASS_DEFINE(TGClass_LayoutIDsEntry, TG_Varnik, "TGClass_LayoutIDsEntry")

void TGClass_LayoutIDsEntry::InitProperties() { InitVarnikClass<TGClass_NamedIDList>(NamedIDsIdent); }

std::string TGClass_LayoutIDsEntry::GetUserClassName() const { return Name(); }

void TGClass_LayoutIDsEntry::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  RefuseClipboard(clipboardInfo);
}

// The name and the IDs of an entry both live in this one child, so the accessors below all go
// through it. When it is missing, the getters answer null or empty and the setters do nothing.
TGClass_NamedIDList* TGClass_LayoutIDsEntry::GetNamedIDs() const {
  return ChildAs<TGClass_NamedIDList>(*this, NamedIDsIdent);
}

// The returned list is the stored one, not a copy: DeleteLayout, DeleteIDFromEveryReport and
// FirstCalculation remove IDs from the entry through this pointer.
TGClass_IDList* TGClass_LayoutIDsEntry::LayoutIDs() const {
  const TGClass_NamedIDList* named = GetNamedIDs();
  return named != nullptr ? named->IDs() : nullptr;
}

std::string TGClass_LayoutIDsEntry::Name() const {
  const TGClass_NamedIDList* named = GetNamedIDs();
  return named != nullptr ? named->Name() : std::string();
}

void TGClass_LayoutIDsEntry::SetName(std::string_view value) {
  if (TGClass_NamedIDList* named = GetNamedIDs()) named->SetName(value);
}

std::vector<std::uint32_t> TGClass_LayoutIDsEntry::IDs() const { return IDsOf(LayoutIDs()); }

// Replaces the content: the old IDs are freed before the new ones are added, otherwise a second
// call would append to the first. The order of ids is kept as given, and its first value decides
// which layout GetFirstLayoutOfReport returns.
void TGClass_LayoutIDsEntry::SetIDs(const std::vector<std::uint32_t>& ids) {
  TGClass_IDList* list = LayoutIDs();
  if (list == nullptr) return;
  list->FreeAll();
  list->AddIDs(ids);
}

VARNIK_CLASS_DEFINE(TGClass_LayoutGroup, TGClass_LayoutIDsEntry, "TGClass_LayoutGroup")
VARNIK_CLASS_DEFINE(TGClass_LayoutReport, TGClass_LayoutIDsEntry, "TGClass_LayoutReport")

VARNIK_CLASS_DEFINE(TGClass_LayoutGroups, TG_Varnik, "TGClass_LayoutGroups")

void TGClass_LayoutGroups::InitProperties() { LoadClassCollection(TGClass_LayoutGroup::StaticVarnikClass()); }

std::string TGClass_LayoutGroups::GetUserClassName() const { return GetResourceText(kMsgLayoutGroups); }

void TGClass_LayoutGroups::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  RefuseClipboard(clipboardInfo);
}

void TGClass_LayoutGroups::GetCollectionClassInfo(TCollectionOptions& options) const {
  SetCollectionOf(*this, TGClass_LayoutGroup::StaticVarnikClass(), options);
}

TGClass_LayoutGroup* TGClass_LayoutGroups::GroupAt(std::int32_t index) const {
  return MemberAs<TGClass_LayoutGroup>(*this, index);
}

// Unknown IDs are accepted here. They stay in the group until FirstCalculation drops those that no
// layout of the list carries.
TGClass_LayoutGroup* TGClass_LayoutGroups::AddGroup(std::string_view AName, const std::vector<std::uint32_t>& ids) {
  return AddIDsEntry<TGClass_LayoutGroup>(*this, AName, ids);
}

VARNIK_CLASS_DEFINE(TGClass_LayoutReports, TG_Varnik, "TGClass_LayoutReports")

void TGClass_LayoutReports::InitProperties() { LoadClassCollection(TGClass_LayoutReport::StaticVarnikClass()); }

std::string TGClass_LayoutReports::GetUserClassName() const { return GetResourceText(kMsgReports); }

void TGClass_LayoutReports::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  RefuseClipboard(clipboardInfo);
}

void TGClass_LayoutReports::GetCollectionClassInfo(TCollectionOptions& options) const {
  SetCollectionOf(*this, TGClass_LayoutReport::StaticVarnikClass(), options);
}

TGClass_LayoutReport* TGClass_LayoutReports::ReportAt(std::int32_t index) const {
  return MemberAs<TGClass_LayoutReport>(*this, index);
}

TGClass_LayoutReport* TGClass_LayoutReports::AddReport(std::string_view AName, const std::vector<std::uint32_t>& ids) {
  return AddIDsEntry<TGClass_LayoutReport>(*this, AName, ids);
}

// Returns the position of the first report whose name matches by SameTextLocale, or -1. With two
// reports of the same name only the earlier one can be reached this way.
std::int32_t TGClass_LayoutReports::GetReportIdxByName(std::string_view ReportName) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_LayoutReport* report = ReportAt(i); report != nullptr && SameTextLocale(report->Name(), ReportName))
      return i;
  return -1;
}

// The -1 of a failed search is turned into null here, so it never reaches ReportAt as an index.
TGClass_LayoutReport* TGClass_LayoutReports::GetReportByName(std::string_view ReportName) const {
  const std::int32_t index = GetReportIdxByName(ReportName);
  return index >= 0 ? ReportAt(index) : nullptr;
}

// Removes the ID from the reports but keeps a report that becomes empty by it. Both kinds of owner
// use it when a layout goes: DeleteLayout for a layout list and BeforeDeleteCollectionItem for a
// collection of references.
void TGClass_LayoutReports::DeleteIDFromEveryReport(std::uint32_t ID) {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_LayoutReport* report = ReportAt(i))
      if (TGClass_IDList* ids = report->LayoutIDs()) ids->DeleteID(ID);
}

// ---- The layouts of a list ----

VARNIK_CLASS_DEFINE(TGClass_LayoutCollection, TG_Varnik, "TGClass_LayoutCollection")

void TGClass_LayoutCollection::InitProperties() { LoadClassCollection(TGClass_Graphic::StaticVarnikClass()); }

std::string TGClass_LayoutCollection::GetUserClassName() const { return GetResourceText(kMsgAllLayouts); }

void TGClass_LayoutCollection::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  RefuseClipboard(clipboardInfo);
}

void TGClass_LayoutCollection::GetCollectionClassInfo(TCollectionOptions& options) const {
  SetCollectionOf(*this, TGClass_Graphic::StaticVarnikClass(), options);
  // The minimum is only announced in the options. AtFreeLayout and DeleteLayout do not test it
  // themselves, so code that calls them directly has to mind the last layout.
  options.MinItemCount = 1;
}

TGClass_Graphic* TGClass_LayoutCollection::LayoutAt(std::int32_t index) const {
  return MemberAs<TGClass_Graphic>(*this, index);
}

// SaveToFileExt runs this before writing, so a graphic that was added without the layout mark is
// still stored with it. FirstCalculation sets the same mark after a load.
void TGClass_LayoutCollection::SetAllToLayoutStyle() {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_Graphic* layout = LayoutAt(i)) layout->SetIsLayout(true);
}

// Names are compared in lower case, so "Main" and "MAIN" count as duplicates. SaveTOVLR depends on
// this because it derives one file name from each layout name, and file systems that ignore case
// would write both to the same file.
bool TGClass_LayoutCollection::IsLayoutNamesUnique() const {
  std::set<std::string> names;
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_Graphic* layout = LayoutAt(i); layout != nullptr && !names.insert(LowerCaseLocale(layout->GetUserClassName())).second)
      return false;
  return true;
}

// ---- The layout list ----

VARNIK_CLASS_DEFINE_STREAM(TGClass_LayoutList, TG_Varnik, "TGClass_LayoutList",
                           TVarnikStreamMetadata{
                               .StreamIdentifier = StreamIdentifier("Varnik20-LAYLST"),
                               .OldStreamClassID = OldStreamClassIDOf("Varnik20-LAYLST")})

void TGClass_LayoutList::InitProperties() {
  InitVarnikClass<TGClass_LayoutCollection>(LayoutsIdent);
  InitVarnikClass<TGClass_LayoutListPictures>(LayoutListPicturesIdent);
  InitVarnikClass<TGClass_LayoutGroups>(LayoutGroupsIdent);
  InitVarnikClass<TGClass_LayoutReports>(ReportsIdent);
}

// These values are not stored with the list; they start from here for a new object. BadLayoutList
// works as the changed mark: AddLayout and ExchangeLayout set it, loading and SaveToFileExt clear
// it.
void TGClass_LayoutList::InitRuntime() {
  ADCName.clear();
  BadLayoutList = false;
  ActLayoutNumb = 0;
  PAllQVLayoutsFolder = nullptr;
}

// Only the fallback name and the changed mark go over to the copy. The active layout number and
// the folder pointer belong to the object they were set on and are left as they are.
void TGClass_LayoutList::AssignRuntime(const TG_Varnik& source) {
  if (const auto* list = dynamic_cast<const TGClass_LayoutList*>(&source)) {
    ADCName = list->ADCName;
    BadLayoutList = list->BadLayoutList;
  }
}

// The file's name without its extension wins; ADCName answers only while the list has no file
// name.
std::string TGClass_LayoutList::GetUserClassName() const {
  const std::string name = ExtractFileNameNoExt(FClassFileName);
  return name.empty() ? ADCName : name;
}

// Reads the header once and then takes one of two paths by the stored minor version. A version
// word of 0x0F00 gives 15 and goes through the legacy object, while 0x1000 gives 16 and is read
// directly with 8-bit texts. Minor versions above 16 are read directly in the reader's default
// text mode. Both paths end by resetting the version bytes on the reader that was used.
void LoadLayoutVersionedStream(TG_Varnik& AObject, TVarnikStream& S, const TSTMIdf& idf) {
  const std::int64_t start = S.Position();
  // The minor version is the high byte of the checked version.
  const std::uint8_t storedMinor = TG_Varnik::ReadStreamHeaderOnce(S, idf, true) >> 8;
  if (storedMinor <= kLastLegacyMinor) {
    // The legacy object owns the header: it is read from its type code on. Its class comes with
    // the legacy library; until that registers it the read raises 3208.
    S.SetPosition(start);
    // The reader is created only after the position is back at the start, because the legacy
    // object expects the header bytes that were just consumed for the version test.
    TSReader reader(S);
    reader.StreamStringMode = kAnsiStringMode;
    // A standalone scene file: its scenes read by the scene file's own version, not a graphic's.
    reader.LegacySceneVersion = idf.STM_ID == "Varnik20-SSCENE" || idf.STM_ID == "Varnik20-PSCENE";
    // The legacy object lives only for the conversion: AObject takes over what it needs in
    // ConvertLegacyObject, and the object is freed at the end of this branch, also when the
    // conversion throws.
    const std::unique_ptr<TSObject> legacy = reader.Get();
    if (!legacy) throw EVarnikError::CreateRes(kMsgBadBlock);
    AObject.ConvertLegacyObject(*legacy);
    ResetStreamVersionBytes(reader, idf);
  } else {
    // The text mode belongs to this reader only, so nothing is left to restore on failure.
    TSReader reader(S);
    // Here the stream goes on behind the header, unlike in the legacy branch, so only the content
    // is left to read.
    if (storedMinor == kAnsiTextMinor) reader.StreamStringMode = kAnsiStringMode;
    AObject.LoadFromReader(reader);
    ResetStreamVersionBytes(reader, idf);
  }
}

// The order matters: IDs and references can be repaired only once all layouts are read, and the
// changed mark is cleared last so that a freshly loaded list counts as unchanged even when the
// repair gave new IDs.
void TGClass_LayoutList::LoadVarnikClassFromStream(TVarnikStream& S) {
  TSTMIdf idf;
  std::int16_t oldStreamClassID = 0;
  GetStmIdf(idf, oldStreamClassID);
  LoadLayoutVersionedStream(*this, S, idf);
  FirstCalculation();
  BadLayoutList = false;
}

// LoadLayoutVersionedStream calls this with whatever object the old stream held. The cast is the
// check that it really is a layout list; any other legacy object raises the bad-block error before
// this list is touched.
void TGClass_LayoutList::ConvertLegacyObject(TSObject& legacy) {
  const auto* converter = dynamic_cast<const ILegacyLayoutList*>(&legacy);
  if (converter == nullptr) throw EVarnikError::CreateRes(kMsgBadBlock);
  converter->ConvertLegacyLayoutList(*this);
}

void TGClass_LayoutList::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  RefuseClipboard(clipboardInfo);
}

// The description is compared exactly, including case. An empty ADescription matches a layout
// without a description, whereas GetLListIDByName skips such layouts.
bool TGClass_LayoutList::HasLayoutInLayoutList(std::string_view ADescription) const {
  for (std::int32_t i = 0; i < LayoutCount(); ++i)
    if (const TGClass_Graphic* layout = LayoutAt(i); layout != nullptr && layout->Description() == ADescription) return true;
  return false;
}

// Answers with the picture itself, not with the named entry that holds it.
TG_Varnik* TGClass_LayoutList::LayoutListPictureByName(std::string_view APictureName) const {
  return GetPictureByName(APictureName);
}

TGClass_LayoutCollection* TGClass_LayoutList::GetLayouts() const {
  return ChildAs<TGClass_LayoutCollection>(*this, LayoutsIdent);
}
TGClass_LayoutListPictures* TGClass_LayoutList::GetLayoutListPictures() const {
  return ChildAs<TGClass_LayoutListPictures>(*this, LayoutListPicturesIdent);
}
TGClass_LayoutGroups* TGClass_LayoutList::GetLayoutGroups() const {
  return ChildAs<TGClass_LayoutGroups>(*this, LayoutGroupsIdent);
}
TGClass_LayoutReports* TGClass_LayoutList::GetReports() const {
  return ChildAs<TGClass_LayoutReports>(*this, ReportsIdent);
}

// A missing collection counts as zero layouts, so the loops over LayoutCount need no null test of
// their own.
std::int32_t TGClass_LayoutList::LayoutCount() const {
  const TGClass_LayoutCollection* layouts = GetLayouts();
  return layouts != nullptr ? layouts->Count() : 0;
}

// The range is tested here, so any index may be passed. GetLayoutByLListID relies on it when it
// asks for layout 0 of an empty list and gets null.
TGClass_Graphic* TGClass_LayoutList::LayoutAt(std::int32_t index) const {
  const TGClass_LayoutCollection* layouts = GetLayouts();
  return layouts != nullptr && index >= 0 && index < layouts->Count() ? layouts->LayoutAt(index) : nullptr;
}

// Returns the position in the list, which is unrelated to the layout's ID and shifts when an
// earlier layout is removed. Groups and reports therefore hold IDs and never positions.
std::int32_t TGClass_LayoutList::IndexOfLayout(const TGClass_Graphic* AnLayout) const {
  const TGClass_LayoutCollection* layouts = GetLayouts();
  return layouts != nullptr ? layouts->IndexOf(AnLayout) : -1;
}

// Works by position and leaves groups and reports alone. DeleteLayout is the way to remove a
// layout together with the IDs that point to it.
void TGClass_LayoutList::AtFreeLayout(std::int32_t Idx) {
  if (TGClass_LayoutCollection* layouts = GetLayouts()) layouts->AtFree(Idx);
}

// Keeps the ID that the layout brings along, so the caller answers for its being unique in the
// list; AddLayout gives a new one instead. Ownership passes in either way: without a collection
// the layout is destroyed on return.
void TGClass_LayoutList::AtInsertLayout(std::int32_t Idx, std::unique_ptr<TGClass_Graphic> AnLayout) {
  TGClass_LayoutCollection* layouts = GetLayouts();
  if (layouts == nullptr || !AnLayout) return;
  AnLayout->ParentVarnik = layouts;
  layouts->AtInsert(Idx, std::move(AnLayout));
}

// Returns the new ID, or 0 when nothing was added; 0 is free for this because GetFreeLListID
// starts at 1. The layout's previous ID is overwritten, since it may come from another list where
// the same number means something else.
std::uint16_t TGClass_LayoutList::AddLayout(std::unique_ptr<TGClass_Graphic> NewLayout) {
  TGClass_LayoutCollection* layouts = GetLayouts();
  if (layouts == nullptr || !NewLayout) return 0;
  // Taken before the layout is inserted, so the ID it still carries does not count as used.
  const std::uint16_t id = GetFreeLListID();
  NewLayout->SetLListID(id);
  NewLayout->ParentVarnik = layouts;
  layouts->Insert(std::move(NewLayout));
  BadLayoutList = true;
  return id;
}

// Replaces the content but keeps the object: pointers to OldLayout stay valid, and so do its place
// in the list and the groups and reports that name its ID.
void TGClass_LayoutList::ExchangeLayout(TGClass_Graphic& OldLayout, const TGClass_Graphic& NewLayout) {
  const std::uint16_t id = OldLayout.LListID();
  TG_Varnik* parent = OldLayout.ParentVarnik;
  // The assignment can bring in the ID and the parent of NewLayout, which is why both were saved
  // above and are put back below.
  OldLayout.AssignClass(&NewLayout);
  OldLayout.SetLListID(id);
  OldLayout.ParentVarnik = parent;
  BadLayoutList = true;
}

// Takes the ID out of the groups and reports before the layout is freed. This is needed because
// GetFreeLListID hands out gaps again: with an ID left behind in a report, the next added layout
// could take that number and turn up in the old report.
void TGClass_LayoutList::DeleteLayout(std::uint32_t ID) {
  // The search must not fall back to the first layout here, or an unknown ID would delete that
  // one.
  TGClass_Graphic* layout = GetLayoutByLListID(ID, false);
  if (layout == nullptr) return;
  if (const TGClass_LayoutGroups* groups = GetLayoutGroups())
    for (std::int32_t i = 0; i < groups->Count(); ++i)
      if (TGClass_IDList* ids = groups->GroupAt(i) != nullptr ? groups->GroupAt(i)->LayoutIDs() : nullptr) ids->DeleteID(ID);
  if (TGClass_LayoutReports* reports = GetReports()) reports->DeleteIDFromEveryReport(ID);
  AtFreeLayout(IndexOfLayout(layout));
}

// IDs are 16 bits wide but the argument has 32, so a value above 65535 matches no layout. With
// IfNotFoundGetFirst an unknown ID gives the first layout, and null only when there is none.
TGClass_Graphic* TGClass_LayoutList::GetLayoutByLListID(std::uint32_t ALListID, bool IfNotFoundGetFirst) const {
  for (std::int32_t i = 0; i < LayoutCount(); ++i)
    if (TGClass_Graphic* layout = LayoutAt(i); layout != nullptr && layout->LListID() == ALListID) return layout;
  return IfNotFoundGetFirst ? LayoutAt(0) : nullptr;
}

// Returns the ID, not the position, of the first layout with exactly this description. The result
// is wider than an ID so that -1 stays distinct from all 16-bit values. An empty AName finds
// nothing because layouts without a description are passed over.
std::int32_t TGClass_LayoutList::GetLListIDByName(std::string_view AName) const {
  for (std::int32_t i = 0; i < LayoutCount(); ++i) {
    const TGClass_Graphic* layout = LayoutAt(i);
    if (layout == nullptr) continue;
    const std::string description = layout->Description();
    if (!description.empty() && description == AName) return layout->LListID();
  }
  return -1;
}

// Collects the IDs anew on each call, so it follows every change made through SetLListID. With
// layouts 1, 2 and 4 the answer is 3; an empty list gives 1.
std::uint16_t TGClass_LayoutList::GetFreeLListID() const {
  std::set<std::uint16_t> used;
  for (std::int32_t i = 0; i < LayoutCount(); ++i)
    if (const TGClass_Graphic* layout = LayoutAt(i)) used.insert(layout->LListID());
  return SmallestUnusedID(used);
}

TGClass_LayoutListPicture* TGClass_LayoutList::GetLayoutListPictureByName(std::string_view AName) const {
  const TGClass_LayoutListPictures* pictures = GetLayoutListPictures();
  // An empty name means no picture, even when the list holds an entry without a name.
  if (AName.empty() || pictures == nullptr) return nullptr;
  for (std::int32_t i = 0; i < pictures->Count(); ++i)
    if (TGClass_LayoutListPicture* picture = pictures->PictureAt(i);
        picture != nullptr && SameTextLocale(picture->PictureName(), AName))
      return picture;
  return nullptr;
}

TGClass_Picture* TGClass_LayoutList::GetPictureByName(std::string_view AName) const {
  const TGClass_LayoutListPicture* entry = GetLayoutListPictureByName(AName);
  return entry != nullptr ? entry->Picture() : nullptr;
}

// Appends to the caller's vector without clearing it, so names from several sources can be
// gathered in one list.
void TGClass_LayoutList::GetImageNames(std::vector<std::string>& LayoutListImages) const {
  const TGClass_LayoutListPictures* pictures = GetLayoutListPictures();
  for (std::int32_t i = 0; pictures != nullptr && i < pictures->Count(); ++i)
    if (const TGClass_LayoutListPicture* picture = pictures->PictureAt(i)) LayoutListImages.push_back(picture->PictureName());
}

// The result is the layout ID at the head of the report, not a position in the list; pass it to
// GetLayoutByLListID and not to LayoutAt. An empty report gives -1.
std::int32_t TGClass_LayoutList::GetFirstLayoutIdxOfReport(const TGClass_LayoutReport& Report) const {
  const std::vector<std::uint32_t> ids = Report.IDs();
  return ids.empty() ? -1 : static_cast<std::int32_t>(ids.front());
}

std::int32_t TGClass_LayoutList::GetFirstLayoutIdxOfReport(std::int32_t ReportIndex) const {
  const TGClass_LayoutReports* reports = GetReports();
  // The argument is a position among the reports, while the result is again a layout ID. A
  // position outside the list gives -1, the same answer as for an empty report.
  if (reports == nullptr || ReportIndex < 0 || ReportIndex >= reports->Count()) return -1;
  const TGClass_LayoutReport* report = reports->ReportAt(ReportIndex);
  return report != nullptr ? GetFirstLayoutIdxOfReport(*report) : -1;
}

// Null when the report is empty or its first ID belongs to no layout; the later IDs are not tried.
TGClass_Graphic* TGClass_LayoutList::GetFirstLayoutOfReport(const TGClass_LayoutReport& Report) const {
  const std::int32_t id = GetFirstLayoutIdxOfReport(Report);
  return id < 0 ? nullptr : GetLayoutByLListID(static_cast<std::uint32_t>(id), false);
}

// Compares each layout of the report with the first one. A report without a first layout counts as
// equal. Layouts that miss their page or page parameters take part with the size 0 by 0, so one of
// them next to a real page makes the sizes unequal.
bool TGClass_LayoutList::EqualReportPageSizes(const TGClass_LayoutReport& Report) const {
  const std::vector<TGClass_Graphic*> layouts = LayoutsOfIDs(Report.IDs());
  const TGClass_Graphic* first = GetFirstLayoutOfReport(Report);
  if (first == nullptr) return true;
  const auto sizeOf = [](const TGClass_Graphic& layout) {
    const TGClass_GraphicPage* page = layout.GraphicPage();
    const TGClass_PageParams* params = page != nullptr ? page->PageParams() : nullptr;
    return params != nullptr ? std::pair(params->PageSizeX(), params->PageSizeY()) : std::pair(0, 0);
  };
  const auto firstSize = sizeOf(*first);
  // The pointers can be used untested because LayoutsOfIDs leaves out the IDs it cannot find.
  return std::all_of(layouts.begin(), layouts.end(), [&](const TGClass_Graphic* layout) { return sizeOf(*layout) == firstSize; });
}

// Follows the order of IDs and returns a layout twice when its ID is given twice. Unknown IDs are
// skipped, so the result may be shorter than IDs and its positions need not match.
std::vector<TGClass_Graphic*> TGClass_LayoutList::LayoutsOfIDs(const std::vector<std::uint32_t>& IDs) const {
  std::vector<TGClass_Graphic*> layouts;
  for (const std::uint32_t id : IDs)
    if (TGClass_Graphic* layout = GetLayoutByLListID(id, false)) layouts.push_back(layout);
  return layouts;
}

// Repairs the layout IDs first and then cleans the groups and reports, since an ID can be judged
// missing only when the final IDs stand. For stored IDs 3, 0, 3, 1 the first layout keeps 3, the
// second gets 2, the third gets 4 and the last keeps 1. A group that names 3 thus goes on meaning
// the first of the two.
void TGClass_LayoutList::FirstCalculation() {
  std::vector<std::uint16_t> kept;
  for (std::int32_t i = 0; i < LayoutCount(); ++i) {
    TGClass_Graphic* layout = LayoutAt(i);
    if (layout == nullptr) continue;
    std::uint16_t id = layout->LListID();
    // The free ID counts the later layouts too, so a repaired ID never takes one of theirs.
    if (id == 0 || std::find(kept.begin(), kept.end(), id) != kept.end()) {
      id = GetFreeLListID();
      layout->SetLListID(id);
    }
    // Holds the final IDs of the layouts already passed. Only these decide whether an ID is a
    // duplicate, so the earliest layout with a number keeps it.
    kept.push_back(id);
    layout->CreateSessionID();
    layout->SetIsLayout(true);
    try {
      layout->CALC_Initialization();
    } catch (const std::exception&) {
      // A layout that cannot calculate yet is still listed; it reports its problem when drawn.
    }
  }
  // Runs from the end to the start, so freeing entry i moves only entries that were already
  // tested. A missing list starts at -1 and the loop does not run.
  const auto dropMissing = [this](TGClass_IDList* ids) {
    for (std::int32_t i = ids != nullptr ? ids->Count() - 1 : -1; i >= 0; --i)
      if (GetLayoutByLListID(ids->GetID(i), false) == nullptr) ids->AtFree(i);
  };
  if (const TGClass_LayoutGroups* groups = GetLayoutGroups())
    for (std::int32_t i = 0; i < groups->Count(); ++i)
      if (const TGClass_LayoutGroup* group = groups->GroupAt(i)) dropMissing(group->LayoutIDs());
  if (const TGClass_LayoutReports* reports = GetReports())
    for (std::int32_t i = 0; i < reports->Count(); ++i)
      if (const TGClass_LayoutReport* report = reports->ReportAt(i)) dropMissing(report->LayoutIDs());
}

// The file name and the cleared changed mark are set only after the save has returned. When saving
// throws, the list keeps its old name and still counts as changed.
void TGClass_LayoutList::SaveToFileExt(const std::string& FileName) {
  if (TGClass_LayoutCollection* layouts = GetLayouts()) layouts->SetAllToLayoutStyle();
  SaveVarnikClassToFile(ResolveStoredPath(FileName));
  // Keeps the name as it was given, not the resolved path that the save used.
  FClassFileName = FileName;
  BadLayoutList = false;
}

// Writes each layout to its own file in a new folder named after the collection, and then the
// collection that refers to them. Saving to "C:\Data\Plant.VLR" puts a layout "Main" into
// "C:\Data\Plant\Main.VLO". The reports go along; groups and pictures have no counterpart in
// TGClass_LayoutReferenceList and are not carried over.
void TGClass_LayoutList::SaveTOVLR(const std::string& AFileName) {
  const std::string name = NameBeforeFirstDot(AFileName);
  const std::string folder = IncludeTrailingPathDelimiter(ExtractFilePath(AFileName) + name);
  // An existing folder is refused instead of being reused, so the export neither overwrites layout
  // files already there nor mixes with them.
  if (FolderExists(ResolveStoredPath(folder))) throw EVarnikError::CreateResFmt(kMsgSubFolderExists, {folder});
  ForceFileFolder(folder);
  auto collection = CreateRoot<TGClass_LayoutReferenceList>();
  // Has to be set before the first reference is added: SetRealFileName works out its relative name
  // from this file name and silently does nothing while it is empty.
  collection->SetClassFileName(AFileName);
  const TGClass_LayoutCollection* layouts = GetLayouts();
  if (layouts != nullptr && !layouts->IsLayoutNamesUnique()) throw EVarnikError::CreateRes(kMsgDuplicateLayoutNames);
  TGClass_LayoutReferences* references = collection->GetLayoutReferences();
  for (std::int32_t i = 0; i < LayoutCount(); ++i) {
    TGClass_Graphic* layout = LayoutAt(i);
    if (layout == nullptr) continue;
    const std::string file = folder + ReplaceInvalidFileNameChars(layout->GetUserClassName()) + ".VLO";
    layout->SaveVarnikClassToFile(ResolveStoredPath(file));
    references->AddLayoutReferenceFromVLL(file, layout->LListID());
  }
  // The list's layout IDs become the references' IDs, so the reports stay valid unchanged.
  if (const TGClass_LayoutReports* reports = GetReports()) collection->GetLayoutReports()->AssignClass(reports);
  // Written last, when the layout files that its references name already exist.
  collection->SaveVarnikClassToFile(ResolveStoredPath(AFileName));
}

std::string TGClass_LayoutList::PORTAL_ProduceReport() const { return GetResourceText(kMsgLayoutListNoReports); }

// ---- Layout collections ----

VARNIK_CLASS_DEFINE(TGClass_LayoutReferences, TG_Varnik, "TGClass_LayoutReferences")

void TGClass_LayoutReferences::InitProperties() { LoadClassCollection(TGClass_LayoutReference::StaticVarnikClass()); }

std::string TGClass_LayoutReferences::GetUserClassName() const { return GetResourceText(kMsgAvailableLayouts); }

void TGClass_LayoutReferences::GetCollectionClassInfo(TCollectionOptions& options) const {
  SetCollectionOf(*this, TGClass_LayoutReference::StaticVarnikClass(), options);
}

// The reports lie beside the references in the parent list, so the call is passed up to where they
// can be reached. In a collection with any other parent nothing happens.
void TGClass_LayoutReferences::BeforeDeleteCollectionItem(TG_Varnik* member, bool& handled) {
  if (auto* list = dynamic_cast<TGClass_LayoutReferenceList*>(ParentVarnik)) list->BeforeDeleteCollectionItem(member, handled);
}

TGClass_LayoutReference* TGClass_LayoutReferences::ReferenceAt(std::int32_t index) const {
  return MemberAs<TGClass_LayoutReference>(*this, index);
}

TGClass_LayoutReference* TGClass_LayoutReferences::ReferenceByID(std::uint32_t ID) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_LayoutReference* reference = ReferenceAt(i); reference != nullptr && reference->ID() == ID) return reference;
  return nullptr;
}

// Works like GetFreeLListID of the layout list, gaps included. An ID freed by a deletion can be
// given again, which is why BeforeDeleteCollectionItem clears it from the reports.
std::uint16_t TGClass_LayoutReferences::GetFreeID() const {
  std::set<std::uint16_t> used;
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_LayoutReference* reference = ReferenceAt(i)) used.insert(reference->ID());
  return SmallestUnusedID(used);
}

// The reference is added with an empty name first, because SetRealFileName finds the collection's
// file through the parents and so needs the reference to be in place already.
TGClass_LayoutReference* TGClass_LayoutReferences::AddLayoutReferenceFromVLL(const std::string& ALayoutFileName,
                                                                             std::uint16_t AOldLListID) {
  TGClass_LayoutReference* reference = AddLayoutReference({}, AOldLListID);
  if (reference != nullptr) reference->SetRealFileName(ALayoutFileName);
  return reference;
}

TGClass_LayoutReference* TGClass_LayoutReferences::AddLayoutReference(std::string_view ARelativeFileName,
                                                                      std::uint16_t AID) {
  auto* reference = AddMember<TGClass_LayoutReference>(*this);
  if (reference == nullptr) return nullptr;
  reference->SetRelativeFileName(ARelativeFileName);
  // Set after the adding, so the given ID replaces any free ID that AfterAddCollectionItem
  // assigned. No test for duplicates is made; ReferenceByID returns the first match.
  reference->SetID(AID);
  return reference;
}

VARNIK_CLASS_DEFINE(TGClass_LayoutReference, TG_Varnik, "TGClass_LayoutReference")

TGClass_LayoutReference::~TGClass_LayoutReference() = default;

void TGClass_LayoutReference::InitProperties() {
  InitProperty<TG_PropertyString>(RelativeFileNameIdent);
  InitProperty<TG_PropertyWord16>(IDIdent);
}

void TGClass_LayoutReference::FreeRuntime() { ClearLayoutRuntimeInstance(); }

// Loads the referenced graphic as soon as the properties are there. A new reference still has an
// empty file name and stays without a layout at this point.
void TGClass_LayoutReference::AfterInitProperties() { AddLayoutRuntimeInstance(); }

// Shows the layout's own name when it is loaded; otherwise the invalid text with the expected file
// name, so the user can see which file is not available.
std::string TGClass_LayoutReference::GetUserClassName() const {
  if (FReferencedLayout) return FReferencedLayout->GetUserClassName();
  return GetResourceText(kMsgInvalid) + ": " + GetRealFileName();
}

// The image tells the same two states apart as the name does: 145 for a loaded layout, 152 for one
// that is not.
std::int32_t TGClass_LayoutReference::GetImageIndex() const { return FReferencedLayout ? 145 : 152; }

TVarValue TGClass_LayoutReference::GetSortValue() const { return TVarValue(ID()); }

// Gives a reference an ID that is unique in its collection, also when it was added with the ID of
// the entry it was copied from.
void TGClass_LayoutReference::AfterAddCollectionItem() {
  if (const auto* references = dynamic_cast<const TGClass_LayoutReferences*>(ParentVarnik)) SetID(references->GetFreeID());
}

namespace {

// Searches upwards through the parents for the holding collection. It is null for a reference that
// stands alone, which then has no base for its relative name.
const TGClass_LayoutReferenceList* CollectionOf(const TG_Varnik& reference) {
  return CachedDynamicCast<TGClass_LayoutReferenceList>(
      reference.GetParentClass(TGClass_LayoutReferenceList::StaticVarnikClass()));
}

}  // namespace

// Expands the stored name against the folder of the collection's file, so a collection can be
// moved together with its layouts. With the collection "C:\Data\Plant.VLR" the stored name
// "Plant\Main.VLO" gives "C:\Data\Plant\Main.VLO". Without a stored name, a collection or a file
// name for it the result is empty.
std::string TGClass_LayoutReference::GetRealFileName() const {
  const TGClass_LayoutReferenceList* collection = CollectionOf(*this);
  const std::string relative = RelativeFileName();
  if (relative.empty() || collection == nullptr || collection->GetClassFileName().empty()) return {};
  return ExpandRelativeFileName(collection->GetClassFileName(), relative);
}

// The inverse of GetRealFileName. Without a collection that already has a file name there is
// nothing to be relative to, and the stored name stays as it was.
void TGClass_LayoutReference::SetRealFileName(const std::string& Value) {
  const TGClass_LayoutReferenceList* collection = CollectionOf(*this);
  if (Value.empty() || collection == nullptr || collection->GetClassFileName().empty()) return;
  const std::string relative = MakeRelativeFileName(collection->GetClassFileName(), Value);
  // The property is written only when the name really differs, so setting the same file again
  // causes no change.
  if (!SameTextLocale(relative, RelativeFileName())) SetRelativeFileName(relative);
}

// A collection in a web site's root is reachable by request, so its references may name only
// files below its own folder or in the configured layout folders.
std::string TGClass_LayoutReference::ConfinedFileName() const {
  const std::string real = GetRealFileName();
  // This exit also covers a missing collection, since GetRealFileName is empty then. The line
  // below can therefore use the result of CollectionOf without testing it.
  if (real.empty()) return {};
  std::vector<std::string> roots{ExtractFilePath(ResolveStoredPath(CollectionOf(*this)->GetClassFileName()))};
  if (const TGClass_VarnikConfig* config = VarnikConfig())
    for (std::int32_t i = 0; i < config->SystemLayoutFolders().Count(); ++i)
      roots.push_back(ResolveStoredPath(config->SystemLayoutFolders()[i]));
  // ConfinePath fills this for the root it accepts. The roots are tried in order, the collection's
  // own folder first, and an empty root is passed over because it names no folder to stay within.
  std::string resolved;
  for (const std::string& root : roots)
    if (!root.empty() && ConfinePath(root, ResolveStoredPath(real), resolved)) return resolved;
  return {};
}

// Does nothing when a layout is already loaded; call ClearLayoutRuntimeInstance first to read the
// file again. A name outside the allowed folders is treated like a missing file: the reference
// just stays without a layout.
void TGClass_LayoutReference::AddLayoutRuntimeInstance() {
  if (FReferencedLayout) return;
  const std::string file = ConfinedFileName();
  if (file.empty() || !FileExists(file)) return;
  auto layout = CreateRoot<TGClass_Graphic>();
  layout->LoadFromKeptFile(file);
  // Taken over only after the load has succeeded, so a load that throws leaves the reference
  // without a layout instead of with a half-read one.
  FReferencedLayout = std::move(layout);
}

void TGClass_LayoutReference::ClearLayoutRuntimeInstance() { FReferencedLayout.reset(); }

VARNIK_CLASS_DEFINE_STREAM(TGClass_LayoutReferenceList, TG_Varnik, "TGClass_LayoutReferenceList",
                           TVarnikStreamMetadata{.StreamIdentifier = StreamIdentifier("Varnik-LayoutReferenceList")})

TGClass_LayoutReferenceList::~TGClass_LayoutReferenceList() = default;

void TGClass_LayoutReferenceList::InitProperties() {
  InitVarnikClass<TGClass_LayoutReferences>(LayoutReferencesIdent);
  InitVarnikClass<TGClass_LayoutReports>(LayoutReportsIdent);
}

// The run-time layouts are kept beside the stored properties, with this list as their parent. They
// start empty and are filled by PrepareRuntimeLayouts.
void TGClass_LayoutReferenceList::InitRuntime() { FRuntimeLayouts = CreateRuntime<TGClass_LayoutCollection>(this); }

void TGClass_LayoutReferenceList::FreeRuntime() { FRuntimeLayouts.reset(); }

std::string TGClass_LayoutReferenceList::GetUserClassName() const {
  return FClassFileName.empty() ? GetResourceText(kMsgLayoutListCaption) : GetDisplayname();
}

// Runs while the member still exists, so its ID can be read and taken out of the reports. The
// second parameter is left untouched: the deletion itself remains with the caller.
void TGClass_LayoutReferenceList::BeforeDeleteCollectionItem(TG_Varnik* member, bool&) {
  const auto* reference = dynamic_cast<const TGClass_LayoutReference*>(member);
  if (reference == nullptr) return;
  if (TGClass_LayoutReports* reports = GetLayoutReports()) reports->DeleteIDFromEveryReport(reference->ID());
}

TGClass_LayoutReferences* TGClass_LayoutReferenceList::GetLayoutReferences() const {
  return ChildAs<TGClass_LayoutReferences>(*this, LayoutReferencesIdent);
}

TGClass_LayoutReports* TGClass_LayoutReferenceList::GetLayoutReports() const {
  return ChildAs<TGClass_LayoutReports>(*this, LayoutReportsIdent);
}

std::string TGClass_LayoutReferenceList::GetDisplayname() const { return NameBeforeFirstDot(FClassFileName); }

// Null asks for copies of all loaded layouts. An empty vector in the other overload is not the
// same: it copies none and gives an empty graphic for each reference.
void TGClass_LayoutReferenceList::PrepareRuntimeLayouts() { MakeRuntimeLayouts(nullptr); }

void TGClass_LayoutReferenceList::PrepareRuntimeLayouts(const std::vector<std::uint32_t>& AIDsToCopy) {
  MakeRuntimeLayouts(&AIDsToCopy);
}

// Builds one run-time layout for each reference, in order of their IDs. For references 5, 2 and 9
// with only 5 wanted the result is an empty graphic, a copy of layout 5 and another empty graphic.
// The placeholders keep the positions equal to those of the references. Earlier run-time layouts
// are freed, so pointers to them end here.
void TGClass_LayoutReferenceList::MakeRuntimeLayouts(const std::vector<std::uint32_t>* AIDsToCopy) {
  if (!FRuntimeLayouts) FRuntimeLayouts = CreateRuntime<TGClass_LayoutCollection>(this);
  FRuntimeLayouts->FreeAll();
  TGClass_LayoutReferences* references = GetLayoutReferences();
  if (references == nullptr) return;
  // Sorts the stored references themselves, not a copy, so indexes taken before this call may mean
  // other references afterwards.
  references->SortUp(false);
  const auto copied = [AIDsToCopy](const TGClass_LayoutReference& reference) {
    return AIDsToCopy == nullptr || std::ranges::find(*AIDsToCopy, reference.ID()) != AIDsToCopy->end();
  };
  for (std::int32_t i = 0; i < references->Count(); ++i) {
    const TGClass_LayoutReference* reference = references->ReferenceAt(i);
    TGClass_Graphic* source =
        reference != nullptr && copied(*reference) ? reference->ReferencedLayout() : nullptr;
    // A copy is used so that work on the run-time layout does not reach the graphic that the
    // reference holds. A reference that is not wanted and one whose file did not load are treated
    // alike.
    std::unique_ptr<TGClass_Graphic> layout =
        source != nullptr ? source->GetCopyOfGraphic(true, false) : CreateRoot<TGClass_Graphic>();
    layout->ParentVarnik = FRuntimeLayouts.get();
    FRuntimeLayouts->Insert(std::move(layout));
  }
}

// AIndex is a position among the references, which after MakeRuntimeLayouts is also the position
// of the run-time layout. It tells a placeholder for a file that did not load from a real layout;
// a layout left out by the ID selection still counts as valid.
bool TGClass_LayoutReferenceList::GetIsValidLayout(std::int32_t AIndex) const noexcept {
  const TGClass_LayoutReferences* references = GetLayoutReferences();
  if (references == nullptr || AIndex < 0 || AIndex >= references->Count()) return false;
  const TGClass_LayoutReference* reference = references->ReferenceAt(AIndex);
  return reference != nullptr && reference->ReferencedLayout() != nullptr;
}

// Returns the graphics held by the references, not the run-time copies, so it works without
// PrepareRuntimeLayouts. The pointers stay owned by the references. IDs that are unknown or whose
// layout is not loaded are skipped.
std::vector<TGClass_Graphic*> TGClass_LayoutReferenceList::LayoutsOfIDs(const std::vector<std::uint32_t>& IDs) const {
  std::vector<TGClass_Graphic*> layouts;
  const TGClass_LayoutReferences* references = GetLayoutReferences();
  for (const std::uint32_t id : IDs) {
    const TGClass_LayoutReference* reference = references != nullptr ? references->ReferenceByID(id) : nullptr;
    if (reference != nullptr && reference->ReferencedLayout() != nullptr) layouts.push_back(reference->ReferencedLayout());
  }
  return layouts;
}

// ---- Run-time lists of the quick-view tree ----

VARNIK_CLASS_DEFINE(TGClass_LayoutLists, TG_Varnik, "TGClass_LayoutLists")

void TGClass_LayoutLists::InitProperties() { LoadClassCollection(TGClass_LayoutList::StaticVarnikClass()); }

void TGClass_LayoutLists::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  RefuseClipboard(clipboardInfo);
}

VARNIK_CLASS_DEFINE(TGClass_LayoutReferenceLists, TG_Varnik, "TGClass_LayoutReferenceLists")

void TGClass_LayoutReferenceLists::InitProperties() {
  LoadClassCollection(TGClass_LayoutReferenceList::StaticVarnikClass());
}

void TGClass_LayoutReferenceLists::GetCollectionClassInfo(TCollectionOptions& options) const {
  SetCollectionOf(*this, TGClass_LayoutReferenceList::StaticVarnikClass(), options);
}

// ---- Files ----

std::unique_ptr<TGClass_LayoutList> LoadLayoutListFile(const std::string& FileName) {
  // The list is held by the smart pointer during the load, so it is freed when the load throws;
  // the caller gets a complete list or an exception.
  auto list = TG_Varnik::CreateRoot<TGClass_LayoutList>();
  list->LoadVarnikClassFromFile(FileName, true);
  return list;
}

// The run-time layouts are not built by this function. Call PrepareRuntimeLayouts on the result
// before using them.
std::unique_ptr<TGClass_LayoutReferenceList> LoadLayoutCollectionFile(const std::string& FileName) {
  auto collection = TG_Varnik::CreateRoot<TGClass_LayoutReferenceList>();
  collection->LoadVarnikClassFromFile(FileName, true);
  return collection;
}

// Pairs each class with the ID under which the registry knows it. The abstract
// TGClass_LayoutIDsEntry is left out, since only its two descendants are created. The reference
// classes share image indexes 144 and 143 with the layout collection and the layout list.
void ProvideLayoutListClasses() {
  ProvideVarnikClass(kLayoutCollectionClassID, TGClass_LayoutCollection::StaticVarnikClass(), {.ImageIndex = 144});
  ProvideVarnikClass(kLayoutListClassID, TGClass_LayoutList::StaticVarnikClass(), {.ImageIndex = 143});
  ProvideVarnikClass(kLayoutListPictureClassID, TGClass_LayoutListPicture::StaticVarnikClass(), {.ImageIndex = 147});
  ProvideVarnikClass(kLayoutListPicturesClassID, TGClass_LayoutListPictures::StaticVarnikClass(), {.ImageIndex = 146});
  ProvideVarnikClass(kLayoutGroupsClassID, TGClass_LayoutGroups::StaticVarnikClass(), {.ImageIndex = 150});
  ProvideVarnikClass(kLayoutReportsClassID, TGClass_LayoutReports::StaticVarnikClass(), {.ImageIndex = 151});
  ProvideVarnikClass(kLayoutGroupClassID, TGClass_LayoutGroup::StaticVarnikClass(), {.ImageIndex = 148});
  ProvideVarnikClass(kLayoutReportClassID, TGClass_LayoutReport::StaticVarnikClass(), {.ImageIndex = 149});
  ProvideVarnikClass(kLayoutListsClassID, TGClass_LayoutLists::StaticVarnikClass());
  ProvideVarnikClass(kLayoutReferenceClassID, TGClass_LayoutReference::StaticVarnikClass());
  ProvideVarnikClass(kLayoutReferencesClassID, TGClass_LayoutReferences::StaticVarnikClass(), {.ImageIndex = 144});
  ProvideVarnikClass(kLayoutReferenceListClassID, TGClass_LayoutReferenceList::StaticVarnikClass(),
                     {.ImageIndex = 143});
  ProvideVarnikClass(kLayoutReferenceListsClassID, TGClass_LayoutReferenceLists::StaticVarnikClass());
}

}  // namespace varnik
