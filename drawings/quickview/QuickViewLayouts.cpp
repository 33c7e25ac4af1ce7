// The quick-view layouts tree: root folders from the configured layout lists, collections and
// folders, their per-user configuration, the look-ups by COM parameter and the folder operations.
#include <algorithm>
#include <exception>
#include <functional>
#include <stdexcept>

#include "core/app/MethodList.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/Clipboard.h"
#include "core/model/ClassJson.h"
#include "core/model/ValueLists.h"
#include "core/text/StringBuild.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/RegistrySettings.h"
#include "core/util/VarnikError.h"
#include "drawings/layouts/LayoutLists.h"
#include "drawings/quickview/QuickViewLayouts.h"
#include "drawings/quickview/FavouredLayouts.h"
#include "graphics/document/Graphic.h"
#include "objects/tree/VOMElementar.h"
#include "query/QueryResults.h"

namespace varnik {

namespace {

// Builds and maintains the tree of drawing layouts offered by the quick view. PrepareFromConfig
// restores the configuration from the registry, then turns list files into root folders with
// report, group and all-layout subfolders, and directories into nested folder trees. Leaves hold
// plain pointers to graphics kept by the loaded lists and collections, so the folders have to be
// freed before those owners. The look-ups share this tree and can extend it on demand, while the
// favourites and jump entries are further plain pointers into it, which must be dropped before
// their targets go.
constexpr std::string_view kQVKey = "ChildWindows\\GRFMAIN";
constexpr std::string_view kListsSection = "QVLayoutLists";
constexpr std::string_view kFoldersSection = "QVLayoutFolders";
constexpr std::uint8_t kMaxListEntries = 255;

// The single-list option has its own section, so the last layout remembered there does not
// overwrite the one of the full tree.
std::string_view OptionsSection(QVLConfigRegOption AOption) {
  return AOption == CRG_SingleLL ? std::string_view("LayoutList") : std::string_view("QVLayoutOptions");
}

// Backslashes separate registry keys, so a path used as a key name has to lose them.
// "C:\Data\Plans" and "C:/Data/Plans" both become "C:_Data_Plans" and therefore share one set of
// options.
std::string FolderOptionsSection(std::string_view ASourceName) {
  std::string name(ASourceName);
  std::ranges::replace(name, '\\', '_');
  std::ranges::replace(name, '/', '_');
  return "QVLayoutOptions\\FolderOptions\\" + name;
}

// Returns a snapshot of pointers, not a live view. Callers may free children while looping over
// it, as RemoveEmptyFolders does, but children added meanwhile are not visited. Entries that are
// not a TG_Varnik are skipped.
std::vector<TG_Varnik*> ChildrenOf(const TG_Varnik& AList) {
  std::vector<TG_Varnik*> result;
  for (std::int32_t i = 0; i < AList.Count(); ++i) {
    if (auto* child = dynamic_cast<TG_Varnik*>(AList.At(i))) result.push_back(child);
  }
  return result;
}

std::string ChildName(const TG_Varnik& AChild) { return AChild.GetUserClassName(); }

// Both sides get a trailing delimiter first, so "C:\Plans" and "c:\plans\" count as the same
// folder.
bool SameFolderName(std::string_view A, std::string_view B) {
  return SameTextAscii(IncludeTrailingPathDelimiter(A), IncludeTrailingPathDelimiter(B));
}

// A section that does not exist leaves the list untouched, which keeps the default folder that
// InitProperties put there. An existing section replaces the whole content.
void ReadListEntries(std::string_view ASection, TGClass_StringList& AList) {
  if (!RegSectionExists(kQVKey, ASection)) return;
  TStringList entries;
  // Read into a temporary list first, so the old entries are dropped only after the registry has
  // been read.
  RegReadStringList(kQVKey, ASection, "", entries, kMaxListEntries);
  while (AList.Count() > 0) AList.AtFree(0);
  for (int i = 0; i < entries.Count(); ++i) AList.AddString(entries[i]);
}

// An empty list clears the section instead of writing nothing, otherwise the entries of an earlier
// save would come back on the next restore.
void WriteListEntries(std::string_view ASection, const TGClass_StringList& AList) {
  if (AList.Count() == 0) {
    RegClearSection(kQVKey, ASection);
    return;
  }
  TStringList entries;
  for (std::int32_t i = 0; i < AList.Count(); ++i) entries.Add(AList.GetString(i));
  RegWriteStringList(kQVKey, ASection, "", entries);
}

// Returns null while there is no configuration, so callers test the pointer in their loop
// condition. The result points into the configuration object and is not owned by the caller.
const TStringList* SystemLists(bool AFolders) {
  const TGClass_VarnikConfig* config = VarnikConfig();
  if (config == nullptr) return nullptr;
  return AFolders ? &config->SystemLayoutFolders() : &config->SystemLayoutLists();
}

bool InSystemList(std::string_view AEntry, bool AFolders) {
  const TStringList* list = SystemLists(AFolders);
  for (int i = 0; list != nullptr && i < list->Count(); ++i) {
    if (SameTextAscii((*list)[i], AEntry)) return true;
  }
  return false;
}

// Walks up the parent chain starting with the object itself, so an object counts as being below
// itself. A null object gives false.
bool IsBelow(const TG_Varnik* AObject, const TG_Varnik& AAncestor) {
  for (const TG_Varnik* object = AObject; object != nullptr; object = object->ParentVarnik) {
    if (object == &AAncestor) return true;
  }
  return false;
}

// The returned pointer refers to an element inside the list and is valid only until that list is
// changed.
const TQVNamedObject* FindNamed(const TQVNamedObjects& AList, std::string_view AName) {
  const auto found =
      std::ranges::find_if(AList, [&](const TQVNamedObject& entry) { return SameTextAscii(entry.Name, AName); });
  return found != AList.end() ? &*found : nullptr;
}

// Marked noreturn so that callers can go on after a failed check without a return of their own.
[[noreturn]] void RaiseMessage(std::uint16_t AMessage, std::string_view AArgument) {
  throw EVarnikError::CreateResFmt(AMessage, {std::string(AArgument)});
}

}  // namespace

// ---- Folder objects (435) and folders (433, 439) ----

VARNIK_CLASS_DEFINE(TGClass_QVLayoutFolderObjects, TG_Varnik, "TGClass_QVLayoutFolderObjects")

void TGClass_QVLayoutFolderObjects::InitProperties() { LoadClassCollection(TG_Varnik::StaticVarnikClass()); }

// Hands out an empty clipboard description; the other classes of the tree here do the same.
void TGClass_QVLayoutFolderObjects::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = TTG_ClipboardInfo{};
}

// Looks at direct children only and compares names by locale rules, while file names elsewhere are
// compared with the ASCII rules. The first match wins.
TGClass_QVLayout* TGClass_QVLayoutFolderObjects::FindChildLayout(std::string_view LayoutName) const {
  for (TG_Varnik* child : ChildrenOf(*this)) {
    auto* layout = dynamic_cast<TGClass_QVLayout*>(child);
    if (layout != nullptr && SameTextLocale(layout->GetUserClassName(), LayoutName)) return layout;
  }
  return nullptr;
}

VARNIK_CLASS_DEFINE(TGClass_QVLayoutFolder, TG_Varnik, "TGClass_QVLayoutFolder")

void TGClass_QVLayoutFolder::InitProperties() {
  // The name is a stored property and the children live in a separate collection object.
  // FolderObjects and the methods using it without a null check rely on this set-up having run.
  InitProperty<TG_PropertyString>(FolderNameIdent);
  InitVarnikClass<TGClass_QVLayoutFolderObjects>(FolderObjectsIdent);
}

void TGClass_QVLayoutFolder::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = TTG_ClipboardInfo{};
}

// Folders read from disk carry their full path as name, and the tree shows just the last part:
// "C:\Plans\Roads" is displayed as "Roads". A name without a delimiter, such as that of a report,
// is shown unchanged.
std::string TGClass_QVLayoutFolder::GetUserClassName() const {
  const std::string name = FolderName();
  const std::size_t delimiter = name.find_last_of("\\/");
  return delimiter == std::string::npos ? name : name.substr(delimiter + 1);
}

// Without a connection to the tree view there is nothing to fill, so the children are not even
// collected.
void TGClass_QVLayoutFolder::TreeViewUI_CreateChildNodes() {
  if (!TreeViewUI_HasConnection()) return;
  for (TG_Varnik* child : ChildrenOf(*FolderObjects())) TreeViewUI_AddChildClass(child);
}

TGClass_QVLayoutFolderObjects* TGClass_QVLayoutFolder::FolderObjects() const {
  return dynamic_cast<TGClass_QVLayoutFolderObjects*>(GetObject(FolderObjectsIdent));
}

// The collection creates and owns the new folder; the returned pointer is for filling it in.
// SourceName stays unset here, and callers that need it assign it themselves.
TGClass_QVLayoutFolder* TGClass_QVLayoutFolder::AddSubFolder(TQVLayoutFolderType AType, std::string_view AName) {
  auto* folder =
      dynamic_cast<TGClass_QVLayoutFolder*>(FolderObjects()->AddClassToCollection(StaticVarnikClass()));
  folder->LayoutFolderType = AType;
  folder->SetFolderName(AName);
  return folder;
}

// The new leaf is still blank. The caller must give it a file name, a list graphic or a graphic of
// its own before it can show something.
TGClass_QVLayout* TGClass_QVLayoutFolder::AddLayout() {
  return dynamic_cast<TGClass_QVLayout*>(FolderObjects()->AddClassToCollection(TGClass_QVLayout::StaticVarnikClass()));
}

// The setting is kept per source path, not per object, so it survives a rebuild of the tree.
// Folders created from the same list file share the value, and a source without an entry counts as
// true.
bool TGClass_QVLayoutFolder::GetImmediateCalculate() const {
  return RegReadBool(kQVKey, FolderOptionsSection(SourceName), "ImmediateCalculate", true);
}

void TGClass_QVLayoutFolder::SetImmediateCalculate(bool Value) {
  RegWriteBool(kQVKey, FolderOptionsSection(SourceName), "ImmediateCalculate", Value);
}

// Goes depth first through the subfolders and prepares each leaf on the way.
void TGClass_QVLayoutFolder::PrepareLayouts() {
  for (TG_Varnik* child : ChildrenOf(*FolderObjects())) {
    if (auto* folder = dynamic_cast<TGClass_QVLayoutFolder*>(child)) folder->PrepareLayouts();
    else if (auto* layout = dynamic_cast<TGClass_QVLayout*>(child)) layout->PrepareQVGraphic();
  }
}

// Searches depth first in child order and returns the first leaf with this file name, so a file
// held by two folders yields the earlier one.
TGClass_QVLayout* TGClass_QVLayoutFolder::FindLayoutFile(std::string_view AFileName) const {
  for (TG_Varnik* child : ChildrenOf(*FolderObjects())) {
    if (auto* layout = dynamic_cast<TGClass_QVLayout*>(child)) {
      if (SameTextAscii(layout->FileName, AFileName)) return layout;
    } else if (auto* folder = dynamic_cast<TGClass_QVLayoutFolder*>(child)) {
      if (TGClass_QVLayout* found = folder->FindLayoutFile(AFileName)) return found;
    }
  }
  return nullptr;
}

// Tests this folder before its children, so the topmost match is returned. The names compared are
// the full stored names, not the shortened ones of the tree.
TGClass_QVLayoutFolder* TGClass_QVLayoutFolder::FindFolder(std::string_view AFolderName) {
  if (SameFolderName(FolderName(), AFolderName)) return this;
  for (TG_Varnik* child : ChildrenOf(*FolderObjects())) {
    auto* folder = dynamic_cast<TGClass_QVLayoutFolder*>(child);
    if (TGClass_QVLayoutFolder* found = folder != nullptr ? folder->FindFolder(AFolderName) : nullptr) return found;
  }
  return nullptr;
}

// Expects a name with a "REPORT:" or "LAYOUT:" prefix and returns null for any other. A report is
// answered with its first layout and also handed out through ParentReport; a layout is looked up
// in the folder of all layouts, and ParentReport is then left alone.
TG_Varnik* TGClass_QVLayoutFolder::FindLayoutListLayout(std::string_view AName,
                                                        TGClass_QVLayoutFolder*& ParentReport) const {
  const bool report = StartsTextAscii(AName, "REPORT:");
  const bool layout = StartsTextAscii(AName, "LAYOUT:");
  if (!report && !layout) return nullptr;
  // Both prefixes have seven characters, so one cut fits either: "REPORT:Roads" leaves "Roads".
  const std::string_view name = AName.substr(7);
  for (TG_Varnik* child : ChildrenOf(*FolderObjects())) {
    auto* folder = dynamic_cast<TGClass_QVLayoutFolder*>(child);
    if (folder == nullptr) continue;
    if (report && folder->LayoutFolderType == qvlft_report && SameTextLocale(folder->FolderName(), name)) {
      // Set before the entries are looked at, so the caller learns about a matching report even
      // when it is empty and the result is null.
      ParentReport = folder;
      const std::vector<TG_Varnik*> entries = ChildrenOf(*folder->FolderObjects());
      return entries.empty() ? nullptr : dynamic_cast<TGClass_QVLayout*>(entries.front());
    }
    // The search ends with this folder whether or not the name is found, since it holds the
    // layouts of the list regardless of report or group.
    if (layout && folder->LayoutFolderType == qvlft_allLayouts) return folder->FolderObjects()->FindChildLayout(name);
  }
  return nullptr;
}

// Takes the children out of the collection with their ownership, sorts them and puts them back.
// The objects themselves are not recreated, so pointers held elsewhere stay valid.
void TGClass_QVLayoutFolder::ResortFolderObjects() {
  TGClass_QVLayoutFolderObjects& objects = *FolderObjects();
  std::vector<std::unique_ptr<TG_Object>> items = objects.DeleteAll();
  std::ranges::stable_sort(items, [](const std::unique_ptr<TG_Object>& a, const std::unique_ptr<TG_Object>& b) {
    const auto* left = dynamic_cast<const TG_Varnik*>(a.get());
    const auto* right = dynamic_cast<const TG_Varnik*>(b.get());
    const bool leftFolder = dynamic_cast<const TGClass_QVLayoutFolder*>(left) != nullptr;
    const bool rightFolder = dynamic_cast<const TGClass_QVLayoutFolder*>(right) != nullptr;
    // Folders come before layouts; only entries of the same kind are compared by name. The sort is
    // stable, so entries with equal names keep their order.
    if (leftFolder != rightFolder) return leftFolder;
    return CompareTextLocale(ChildName(*left), ChildName(*right)) < 0;
  });
  for (std::unique_ptr<TG_Object>& item : items) objects.Insert(std::move(item));
}

// Looks through all levels, so a folder that holds only subfolders counts as filled as soon as one
// of them contains a layout.
bool TGClass_QVLayoutFolder::HasLayouts() const {
  for (TG_Varnik* child : ChildrenOf(*FolderObjects())) {
    if (dynamic_cast<TGClass_QVLayout*>(child) != nullptr) return true;
    auto* folder = dynamic_cast<TGClass_QVLayoutFolder*>(child);
    if (folder != nullptr && folder->HasLayouts()) return true;
  }
  return false;
}

// Works on the children and leaves the folder itself in place, even if it ends up empty. Looping
// over the snapshot from ChildrenOf makes it possible to free entries on the way.
void TGClass_QVLayoutFolder::RemoveEmptyFolders() {
  for (TG_Varnik* child : ChildrenOf(*FolderObjects())) {
    auto* folder = dynamic_cast<TGClass_QVLayoutFolder*>(child);
    if (folder == nullptr) continue;
    // HasLayouts already covers the whole branch, so an empty one goes in a single step, and only
    // branches with layouts need to be searched further.
    if (!folder->HasLayouts()) FolderObjects()->FreeI(folder);
    else folder->RemoveEmptyFolders();
  }
}

// Gives one line per direct child, each name cut to 40 characters so that a long one does not
// stretch the preview.
std::string TGClass_QVLayoutFolder::GetThumbPreviewText() const {
  std::string text;
  for (TG_Varnik* child : ChildrenOf(*FolderObjects())) {
    text += " - " + TruncateWithEllipsis(ChildName(*child), 40) + "\r\n";
  }
  return text;
}

// Adds ten blank layouts, each of the five paper sizes in portrait and then landscape. These
// leaves own their graphic directly and have neither a file nor a list behind them.
void TGClass_QVLayoutFolder::AddEGISFormatLayouts(bool CurrentMapView) {
  struct TFormat {
    std::string_view Name;
    std::int32_t Width, Height;
  };
  // The sizes are portrait, in tenths of a millimetre: A4 is 210 by 297 mm, hence 2100 and 2970.
  constexpr TFormat formats[] = {
      {"A4", 2100, 2970}, {"A3", 2970, 4200}, {"A2", 4200, 5940}, {"A1", 5940, 8410}, {"A0", 8410, 11890}};
  for (const TFormat& format : formats) {
    for (const bool landscape : {false, true}) {
      TGClass_QVLayout* layout = AddLayout();
      layout->GGraphic = CreateRoot<TGClass_Graphic>();
      const std::string name =
          std::string(format.Name) + " " + GetResourceText(landscape ? kMsgLandscape : kMsgPortrait);
      layout->GGraphic->SetDescription(name);
      // Landscape swaps the two sides, so A4 is passed as 2970 wide and 2100 high.
      layout->GGraphic->EGIS_PrepareFormatLayout(landscape ? format.Height : format.Width,
                                                 landscape ? format.Width : format.Height, landscape, name,
                                                 CurrentMapView);
    }
  }
}

// Passes the name of the snippet down the tree. Leaves without a loaded graphic are skipped, as
// there is nothing in them to update.
void TGClass_QVLayoutFolder::CheckLayoutSnippets(std::string_view AbsoluteName) {
  for (TG_Varnik* child : ChildrenOf(*FolderObjects())) {
    if (auto* folder = dynamic_cast<TGClass_QVLayoutFolder*>(child)) folder->CheckLayoutSnippets(AbsoluteName);
    else if (auto* layout = dynamic_cast<TGClass_QVLayout*>(child); layout != nullptr && layout->GGraphic != nullptr)
      layout->GGraphic->LAYOUTSNIPPETS_CheckChanges(AbsoluteName, true);
  }
}

VARNIK_CLASS_DEFINE(TGClass_QVLayoutFolders, TG_Varnik, "TGClass_QVLayoutFolders")

void TGClass_QVLayoutFolders::InitProperties() { LoadClassCollection(TGClass_QVLayoutFolder::StaticVarnikClass()); }

void TGClass_QVLayoutFolders::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = TTG_ClipboardInfo{};
}

// ---- The configuration (442) ----

VARNIK_CLASS_DEFINE(TGClass_QVLayoutsConfig, TG_Varnik, "TGClass_QVLayoutsConfig")

void TGClass_QVLayoutsConfig::InitProperties() {
  InitVarnikClass<TGClass_StringList>(LayoutListsIdent);
  // The system's layout folder is added only when InitVarnikClass reports true and a configuration
  // is present, so it acts as a default that a later REGRestore may replace.
  if (InitVarnikClass<TGClass_StringList>(LayoutFoldersIdent) && VarnikConfig() != nullptr) {
    const std::string folder = VarnikConfig()->ConfigSystem()->LayoutFolder();
    if (!folder.empty()) LayoutFolders()->AddString(folder);
  }
}

void TGClass_QVLayoutsConfig::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = TTG_ClipboardInfo{};
}

TGClass_StringList* TGClass_QVLayoutsConfig::LayoutLists() const {
  return dynamic_cast<TGClass_StringList*>(GetObject(LayoutListsIdent));
}

TGClass_StringList* TGClass_QVLayoutsConfig::LayoutFolders() const {
  return dynamic_cast<TGClass_StringList*>(GetObject(LayoutFoldersIdent));
}

// Reads the settings back in two layers: first what was stored for the user, then the system
// entries on top. Only the full option reads the stored lists; the remembered layout and the
// screen mode are read for every option.
void TGClass_QVLayoutsConfig::REGRestore(QVLConfigRegOption AOption) {
  // The pointer may refer to a tree that is about to be rebuilt. The names read below let the
  // build methods find the matching leaf again.
  LastLayoutObject = nullptr;
  if (AOption == CRG_FullSave) {
    ReadListEntries(kListsSection, *LayoutLists());
    ReadListEntries(kFoldersSection, *LayoutFolders());
  }
  const std::string_view section = OptionsSection(AOption);
  LastLayoutList = RegReadString(kQVKey, section, "QVLastLayoutList", "");
  LastLayoutParent = RegReadString(kQVKey, section, "QVLastLayoutParent", "");
  LastLayout = RegReadString(kQVKey, section, "QVLastLayout", "");
  const std::int32_t mode = RegReadInteger(kQVKey, section, "QVFullScreenMode", qvft_startportallayout);
  // A number outside the known modes is ignored and the current mode stays, so the cast cannot
  // produce a value the enumeration does not have.
  if (mode >= qvft_never && mode <= qvft_startportallayout) AutoFullScreenType = static_cast<QVLConfigAutoFullScreenType>(mode);
  for (const bool folders : {false, true}) {
    const TStringList* system = SystemLists(folders);
    TGClass_StringList& target = folders ? *LayoutFolders() : *LayoutLists();
    for (int i = 0; system != nullptr && i < system->Count(); ++i) {
      const std::string& entry = (*system)[i];
      const bool exists = folders ? FolderExists(entry) : FileExists(entry);
      // REGSave strips the system entries, so they are added again here. Entries missing on disk
      // are left out, and ones already in the list are not doubled.
      if (exists && !target.HasString(entry, true)) target.AddString(entry);
    }
  }
}

// Changes the lists in memory too: the system entries are gone from them afterwards, until
// REGRestore adds them again.
void TGClass_QVLayoutsConfig::REGSave(QVLConfigRegOption AOption) {
  // The system configuration's entries are never stored per user.
  for (const bool folders : {false, true}) {
    TGClass_StringList& list = folders ? *LayoutFolders() : *LayoutLists();
    // Runs backwards because removing an entry moves the later ones down. Going forwards, the
    // entry after a removed one would be skipped.
    for (std::int32_t i = list.Count() - 1; i >= 0; --i) {
      if (InSystemList(list.GetString(i), folders)) list.AtFree(i);
    }
  }
  if (AOption == CRG_FullSave) {
    WriteListEntries(kListsSection, *LayoutLists());
    WriteListEntries(kFoldersSection, *LayoutFolders());
  }
  const std::string_view section = OptionsSection(AOption);
  RegWriteString(kQVKey, section, "QVLastLayoutList", LastLayoutList);
  RegWriteString(kQVKey, section, "QVLastLayoutParent", LastLayoutParent);
  RegWriteString(kQVKey, section, "QVLastLayout", LastLayout);
  RegWriteInteger(kQVKey, section, "QVFullScreenMode", AutoFullScreenType);
}

// Remembers the layout both as a pointer for this session and as names that outlive a rebuild.
// Null clears just the pointer and leaves the names for the next restore.
void TGClass_QVLayoutsConfig::MerkeLastLayout(TGClass_QVLayout* ALayout) {
  LastLayoutObject = ALayout;
  if (ALayout == nullptr) return;
  if (ALayout->FParentGLL != nullptr) {
    LastLayoutList = ALayout->FParentGLL->GetClassFileName();
    const TGClass_QVLayoutFolder* parent = ALayout->ParentFolder();
    // Only reports and groups get a parent key. For a leaf in the folder of all layouts it stays
    // empty, which is the key AddLayoutListFolder passes for that folder. A report "Roads" gives
    // "REPORT:Roads".
    LastLayoutParent.clear();
    if (parent != nullptr && parent->LayoutFolderType == qvlft_report) LastLayoutParent = "REPORT:" + parent->FolderName();
    if (parent != nullptr && parent->LayoutFolderType == qvlft_group) LastLayoutParent = "GROUP:" + parent->FolderName();
    LastLayout = ALayout->GetUserClassName();
  } else {
    // The empty list name marks the layout as a file; BuildFolder compares file names only when it
    // finds the list name empty.
    LastLayoutList.clear();
    LastLayoutParent.clear();
    LastLayout = ALayout->FileName;
  }
}

bool TGClass_QVLayoutsConfig::IsListFromIniFile(std::string_view AList) { return InSystemList(AList, false); }

bool TGClass_QVLayoutsConfig::IsFolderFromIniFile(std::string_view AFolder) { return InSystemList(AFolder, true); }

// ---- The tree (434) ----

VARNIK_CLASS_DEFINE(TGClass_QVLayouts, TG_Varnik, "TGClass_QVLayouts")

TGClass_QVLayouts::~TGClass_QVLayouts() = default;

void TGClass_QVLayouts::InitProperties() {
  InitVarnikClass<TGClass_QVLayoutsConfig>(ConfigIdent);
  InitVarnikClass<TGClass_LayoutLists>(LayoutListsIdent);
  InitVarnikClass<TGClass_QVLayoutFolders>(LayoutFoldersIdent);
  InitVarnikClass<TGClass_GQResult>(VOMObjectsIdent);
}

// The loaded collections live outside the attributes set up in InitProperties, so they need their
// own creation here and release in FreeRuntime.
void TGClass_QVLayouts::InitRuntime() { FRuntimeGLCs = CreateRoot<TGClass_LayoutReferenceLists>(); }

void TGClass_QVLayouts::FreeRuntime() {
  // The leaves point into the collections: they go first.
  if (TGClass_QVLayoutFolders* folders = LayoutFolders()) folders->FreeAll();
  // Null-checking the folders but releasing this unconditionally is possible because resetting an
  // empty pointer does nothing.
  FRuntimeGLCs.reset();
}

void TGClass_QVLayouts::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = TTG_ClipboardInfo{};
}

std::string TGClass_QVLayouts::GetUserClassName() const {
  return GetResourceText(ShowFavouredLayouts ? kMsgFavouriteLayouts : kMsgAvailableLayouts);
}

// The root has two faces. Normally it shows the root folders; with favourites active it shows only
// the favourites and jump targets, though the full tree stays loaded behind them.
void TGClass_QVLayouts::TreeViewUI_CreateChildNodes() {
  if (!TreeViewUI_HasConnection()) return;
  if (!ShowFavouredLayouts) {
    for (TG_Varnik* folder : ChildrenOf(*LayoutFolders())) TreeViewUI_AddChildClass(folder);
    return;
  }
  // Jump targets stay under the root until they are removed, also across a refresh.
  for (const TQVNamedObject& entry : ActiveFavouredLayouts) TreeViewUI_AddChildClass(entry.Object);
  for (const TQVNamedObject& entry : ActiveJumpLayouts) TreeViewUI_AddChildClass(entry.Object);
}

// With favourites active, an object counts as shown if it is, or lies below, one of the active
// entries. A layout inside a favoured report is therefore already visible.
bool TGClass_QVLayouts::IsShownInTree(const TG_Varnik* AObject) const {
  if (!ShowFavouredLayouts) return IsBelow(AObject, *LayoutFolders());
  const auto below = [&](const TQVNamedObject& entry) { return IsBelow(AObject, *entry.Object); };
  return std::ranges::any_of(ActiveFavouredLayouts, below) || std::ranges::any_of(ActiveJumpLayouts, below);
}

void TGClass_QVLayouts::RefreshTree() { TreeViewUI_RefreshChildNodes(true); }

TGClass_QVLayoutsConfig* TGClass_QVLayouts::Config() const {
  return dynamic_cast<TGClass_QVLayoutsConfig*>(GetObject(ConfigIdent));
}
TGClass_LayoutLists* TGClass_QVLayouts::LayoutLists() const {
  return dynamic_cast<TGClass_LayoutLists*>(GetObject(LayoutListsIdent));
}
TGClass_QVLayoutFolders* TGClass_QVLayouts::LayoutFolders() const {
  return dynamic_cast<TGClass_QVLayoutFolders*>(GetObject(LayoutFoldersIdent));
}
TGClass_GQResult* TGClass_QVLayouts::VOMObjects() const {
  return dynamic_cast<TGClass_GQResult*>(GetObject(VOMObjectsIdent));
}
// Returns null for an index out of range, so asking for folder 0 of an empty tree is allowed.
TGClass_QVLayoutFolder* TGClass_QVLayouts::RootFolder(std::int32_t AIndex) const {
  const TGClass_QVLayoutFolders* folders = LayoutFolders();
  return AIndex >= 0 && AIndex < folders->Count() ? dynamic_cast<TGClass_QVLayoutFolder*>(folders->At(AIndex)) : nullptr;
}

// Expects empty collections, as RefreshFromConfig leaves them; existing folders would stay and be
// joined by a second set. A source that fails adds its error to EStack and the others are still
// loaded.
void TGClass_QVLayouts::PrepareFromConfig(TStringList& EStack) {
  TGClass_QVLayoutsConfig& config = *Config();
  config.REGRestore(CRG_FullSave);
  LayoutCount = 0;
  for (std::int32_t i = 0; i < config.LayoutLists()->Count(); ++i) {
    try {
      AddLayoutList(config.LayoutLists()->GetString(i), true);
    } catch (const std::exception& error) {
      ErrorListToStrings(error, EStack);
    }
  }
  // Stands between the two loops because list layouts are added unprepared, while BuildFolder
  // prepares each file layout as it adds it.
  PrepareAllLayouts();
  for (std::int32_t i = 0; i < config.LayoutFolders()->Count(); ++i) {
    try {
      AddFolder(config.LayoutFolders()->GetString(i));
    } catch (const std::exception& error) {
      ErrorListToStrings(error, EStack);
    }
  }
}

void TGClass_QVLayouts::RefreshFromConfig(TStringList& EStack) {
  // PrepareFromConfig reads the lists back from the registry, so changes made in memory would be
  // lost without saving them first.
  Config()->REGSave(CRG_FullSave);
  ShowFavouredLayouts = false;
  // The active lists and the last layout point into the folders, so they are emptied before the
  // folders are freed. The folders in turn go before the lists and collections whose graphics
  // their leaves refer to.
  ActiveFavouredLayouts.clear();
  ActiveJumpLayouts.clear();
  Config()->LastLayoutObject = nullptr;
  LayoutFolders()->FreeAll();
  LayoutLists()->FreeAll();
  FRuntimeGLCs->FreeAll();
  VOMObjects()->FreeAll();
  PrepareFromConfig(EStack);
}

// FolderName is what the tree shows, SourceName is what FindARootFolder searches by. For a list
// "C:\Lists\City.vll" these are "City" and the full path.
TGClass_QVLayoutFolder* TGClass_QVLayouts::AddRootFolder(TQVLayoutFolderType AType, std::string_view AName,
                                                         std::string_view ASource) {
  auto* folder = dynamic_cast<TGClass_QVLayoutFolder*>(
      LayoutFolders()->AddClassToCollection(TGClass_QVLayoutFolder::StaticVarnikClass()));
  folder->LayoutFolderType = AType;
  folder->SetFolderName(AName);
  folder->SourceName = ASource;
  return folder;
}

// The extension decides how the file is loaded, in any letter case. A missing file or another
// extension gives null without an error.
TGClass_QVLayoutFolder* TGClass_QVLayouts::AddLayoutList(const std::string& AFileName, bool ARaiseException) {
  if (!FileExists(AFileName)) return nullptr;
  const std::string extension = ExtractFileExt(AFileName);
  if (SameTextAscii(extension, ".VLC")) {
    std::unique_ptr<TGClass_LayoutReferenceList> collection = LoadLayoutCollectionFile(AFileName);
    collection->PrepareRuntimeLayouts();
    // Ownership moves into the runtime collections, so the code goes on with the returned pointer;
    // the moved-from one is empty.
    auto* held = FRuntimeGLCs->InsertItem(std::move(collection));
    return AddCollectionFolder(*held);
  }
  if (!SameTextAscii(extension, ".VLL")) return nullptr;
  std::unique_ptr<TGClass_LayoutList> list;
  try {
    list = LoadLayoutListFile(AFileName);
  } catch (const std::exception&) {
    // ARaiseException covers the loading of a .VLL file only. Errors from a .VLC file reach the
    // caller whatever the flag says.
    if (ARaiseException) throw;
    return nullptr;
  }
  // The list must be held by the tree before its folder is built, since the leaves keep pointers
  // to it and to its graphics.
  auto* held = LayoutLists()->InsertItem(std::move(list));
  held->ParentVarnik = LayoutLists();
  return AddLayoutListFolder(*held, true);
}

// Builds one root with a subfolder per report, one per group and a final one with all layouts. A
// layout named by a report and a group gets a separate leaf in each place, and all these leaves
// share the same graphic and list ID.
TGClass_QVLayoutFolder* TGClass_QVLayouts::AddLayoutListFolder(TGClass_LayoutList& ALayoutList, bool /*ASearchFromConfig*/) {
  const std::string fileName = ALayoutList.GetClassFileName();
  TGClass_QVLayoutFolder* root = AddRootFolder(qvlft_LayoutList, ExtractFileNameNoExt(fileName), fileName);
  // DeleteRunTimeFolder uses this pointer to free the list together with its folder.
  root->PLayoutList = &ALayoutList;
  TGClass_QVLayoutsConfig& config = *Config();
  // Compared once for the whole list, because each leaf added below would otherwise repeat the
  // same test.
  const bool sameList = SameTextAscii(config.LastLayoutList, fileName);
  auto addLayout = [&](TGClass_QVLayoutFolder& folder, TGClass_Graphic& graphic, std::uint32_t id,
                       std::string_view parentKey) {
    ++LayoutCount;
    TGClass_QVLayout* layout = folder.AddLayout();
    layout->FParentGLL = &ALayoutList;
    layout->LayoutListID = static_cast<std::int32_t>(id);
    layout->PLLGraphic = &graphic;
    // List, parent key and name must all match, since the same layout appears in several folders.
    // With a remembered "GROUP:Water" the leaf in that group is chosen and not its twin in the
    // folder of all layouts.
    if (sameList && SameTextAscii(config.LastLayoutParent, parentKey) &&
        SameTextAscii(config.LastLayout, graphic.Description()))
      config.LastLayoutObject = layout;
  };
  auto addEntries = [&](const TG_Varnik* entries, TQVLayoutFolderType type, std::string_view prefix) {
    // A list without reports or groups delivers null here and is treated like an empty one.
    for (TG_Varnik* child : entries != nullptr ? ChildrenOf(*entries) : std::vector<TG_Varnik*>{}) {
      auto* entry = dynamic_cast<TGClass_LayoutIDsEntry*>(child);
      if (entry == nullptr) continue;
      TGClass_QVLayoutFolder* folder = root->AddSubFolder(type, entry->Name());
      folder->SourceName = fileName;
      for (const std::uint32_t id : entry->IDs()) {
        // An ID that the list cannot resolve is passed over, so a report may have fewer leaves
        // than IDs.
        if (TGClass_Graphic* graphic = ALayoutList.GetLayoutByLListID(id, false))
          addLayout(*folder, *graphic, id, std::string(prefix) + entry->Name());
      }
    }
  };
  addEntries(ALayoutList.GetReports(), qvlft_report, "REPORT:");
  addEntries(ALayoutList.GetLayoutGroups(), qvlft_group, "GROUP:");
  TGClass_QVLayoutFolder* all = root->AddSubFolder(qvlft_allLayouts, GetResourceText(kMsgAllLayouts));
  all->SourceName = fileName;
  // Gives the list a direct way back to the folder with all its layouts.
  ALayoutList.PAllQVLayoutsFolder = all;
  std::vector<TGClass_Graphic*> layouts;
  for (std::int32_t i = 0; i < ALayoutList.LayoutCount(); ++i) {
    if (TGClass_Graphic* graphic = ALayoutList.LayoutAt(i)) layouts.push_back(graphic);
  }
  // Only this folder is sorted by name. Reports and groups keep the order of their IDs, which
  // matters because a report is represented by its first layout.
  std::ranges::stable_sort(layouts, [](const TGClass_Graphic* a, const TGClass_Graphic* b) {
    return CompareTextLocale(a->Description(), b->Description()) < 0;
  });
  for (TGClass_Graphic* graphic : layouts) addLayout(*all, *graphic, graphic->LListID(), "");
  return root;
}

// A collection yields reports only, with no groups and no folder of all layouts. Its leaves point
// to the runtime copies, so PrepareRuntimeLayouts has to run first, as AddLayoutList does.
TGClass_QVLayoutFolder* TGClass_QVLayouts::AddCollectionFolder(TGClass_LayoutReferenceList& ACollection) {
  const std::string fileName = ACollection.GetClassFileName();
  TGClass_QVLayoutFolder* root = AddRootFolder(qvlft_LayoutList, ExtractFileNameNoExt(fileName), fileName);
  const TGClass_LayoutCollection* copies = ACollection.RuntimeLayouts();
  for (TG_Varnik* child : ChildrenOf(*ACollection.GetLayoutReports())) {
    auto* report = dynamic_cast<TGClass_LayoutIDsEntry*>(child);
    if (report == nullptr) continue;
    TGClass_QVLayoutFolder* folder = root->AddSubFolder(qvlft_report, report->Name());
    folder->SourceName = fileName;
    for (const std::uint32_t n : report->IDs()) {
      ++LayoutCount;
      // The reports count from 1 and the collection from 0, so entry 1 is position 0. LayoutListID
      // holds the position here, not the ID as for a layout list.
      const std::int32_t position = static_cast<std::int32_t>(n) - 1;
      if (!ACollection.GetIsValidLayout(position) || copies == nullptr) continue;
      TGClass_QVLayout* layout = folder->AddLayout();
      layout->FParentGLC = &ACollection;
      layout->LayoutListID = position;
      layout->PLLGraphic = copies->LayoutAt(position);
      layout->FileName = layout->PLLGraphic != nullptr ? layout->PLLGraphic->GetClassFileName() : std::string();
    }
  }
  return root;
}

// Adds the subfolders before the files and calls itself for each of them, so a parent's folders
// stand above its layouts.
void TGClass_QVLayouts::BuildFolder(TGClass_QVLayoutFolder& AFolder, const std::string& APath) {
  TStringList subFolders;
  ListSubFolders(APath, subFolders, false, false);
  for (int i = 0; i < subFolders.Count(); ++i) {
    TGClass_QVLayoutFolder* sub = AFolder.AddSubFolder(qvlft_folder, subFolders[i]);
    sub->SourceName = subFolders[i];
    BuildFolder(*sub, subFolders[i]);
  }
  TStringList files;
  FindFilesInFolders(APath, "*.VLO", files, false);
  TGClass_QVLayoutsConfig& config = *Config();
  for (int i = 0; i < files.Count(); ++i) {
    ++LayoutCount;
    TGClass_QVLayout* layout = AFolder.AddLayout();
    layout->FileName = files[i];
    layout->PrepareQVGraphic();
    // The file name identifies a layout from a folder. The empty list name is required, because
    // otherwise LastLayout holds the name of a layout in a list.
    if (config.LastLayoutList.empty() && SameTextAscii(config.LastLayout, files[i])) config.LastLayoutObject = layout;
  }
}

// A folder that does not exist gives null and no root. An existing one keeps its root even without
// layouts, because only the empty branches below it are removed.
TGClass_QVLayoutFolder* TGClass_QVLayouts::AddFolder(const std::string& AFolderName) {
  if (!FolderExists(AFolderName)) return nullptr;
  TGClass_QVLayoutFolder* root = AddRootFolder(qvlft_folder, AFolderName, AFolderName);
  BuildFolder(*root, AFolderName);
  root->RemoveEmptyFolders();
  return root;
}

// Does not look for an existing leaf of the same file, so callers search with FindLayoutFile
// first.
TGClass_QVLayout* TGClass_QVLayouts::AddSingleLayoutFile(const std::string& AFileName) {
  const std::string folderName = ExcludeTrailingPathDelimiter(ExtractFilePath(AFileName));
  TGClass_QVLayoutFolder* folder = FindFolder(folderName);
  // The file's directory is not in the tree yet, so it gets a root of its own. That root holds
  // this one file, not the rest of the directory.
  if (folder == nullptr) folder = AddRootFolder(qvlft_folder, folderName, folderName);
  TGClass_QVLayout* layout = folder->AddLayout();
  layout->FileName = AFileName;
  layout->PrepareQVGraphic();
  return layout;
}

TGClass_QVLayoutFolder* TGClass_QVLayouts::AddRunTimeFolder(TQVLayoutFolderType AFolderType, const std::string& AName) {
  LayoutCount = 0;
  TGClass_QVLayoutFolder* folder = nullptr;
  if (AFolderType != qvlft_LayoutList) {
    folder = AddFolder(AName);
  } else {
    folder = AddLayoutList(AName, true);
    if (folder != nullptr) folder->PrepareLayouts();
  }
  // The new root was appended at the end and has to be moved to its place. The folder pointer
  // stays valid, because sorting moves the owners and not the objects.
  ResortRootFolders();
  PrepareAllLayouts();
  return folder;
}

void TGClass_QVLayouts::DeleteRunTimeFolder(TQVLayoutFolderType AFolderType, std::string_view AName) {
  TGClass_QVLayoutFolder* folder = FindARootFolder(AFolderType, AName);
  if (folder == nullptr) return;
  // Read before the folder is freed, as the pointer is a member of it.
  TGClass_LayoutList* list = folder->PLayoutList;
  // The order matters: first the active entries let go, then the node leaves the view, then the
  // folder is freed, and last the list whose graphics the leaves pointed to.
  ForgetObjectsBelow(*folder);
  folder->TreeViewUI_RemoveClass();
  LayoutFolders()->FreeI(folder);
  if (list != nullptr) LayoutLists()->FreeI(list);
  Config()->LastLayoutObject = nullptr;
}

// The active lists must not keep what is freed with the folder.
void TGClass_QVLayouts::ForgetObjectsBelow(const TG_Varnik& AFolder) {
  for (TQVNamedObjects* list : {&ActiveFavouredLayouts, &ActiveJumpLayouts}) {
    std::erase_if(*list, [&](const TQVNamedObject& entry) {
      // The test includes the folder itself and anything deeper, so a favoured report inside a
      // deleted list is dropped as well.
      if (!IsBelow(entry.Object, AFolder)) return false;
      entry.Object->TreeViewUI_RemoveClass();
      return true;
    });
  }
}

TGClass_QVLayoutFolder* TGClass_QVLayouts::RefreshRunTimeFolder(TQVLayoutFolderType AFolderType,
                                                                const std::string& AName) {
  // Deleting clears the pointer to the last layout but not its names, so loading the same source
  // again can find that layout once more.
  DeleteRunTimeFolder(AFolderType, AName);
  return AddRunTimeFolder(AFolderType, AName);
}

// Matches by type and source path, never by displayed name, so two lists called "City" in
// different directories remain distinct.
TGClass_QVLayoutFolder* TGClass_QVLayouts::FindARootFolder(TQVLayoutFolderType AFolderType,
                                                           std::string_view ASourceName) const {
  for (TG_Varnik* child : ChildrenOf(*LayoutFolders())) {
    auto* folder = dynamic_cast<TGClass_QVLayoutFolder*>(child);
    if (folder != nullptr && folder->LayoutFolderType == AFolderType && SameTextAscii(folder->SourceName, ASourceName))
      return folder;
  }
  return nullptr;
}

// Searches folder roots only. Leaves of a collection carry file names too, but their roots are of
// the list type and are skipped.
TGClass_QVLayout* TGClass_QVLayouts::FindLayoutFile(std::string_view AFileName) const {
  for (TG_Varnik* child : ChildrenOf(*LayoutFolders())) {
    auto* folder = dynamic_cast<TGClass_QVLayoutFolder*>(child);
    if (folder == nullptr || folder->LayoutFolderType != qvlft_folder) continue;
    if (TGClass_QVLayout* found = folder->FindLayoutFile(AFileName)) return found;
  }
  return nullptr;
}

TGClass_QVLayoutFolder* TGClass_QVLayouts::FindFolder(std::string_view AFolderName) const {
  for (TG_Varnik* child : ChildrenOf(*LayoutFolders())) {
    auto* folder = dynamic_cast<TGClass_QVLayoutFolder*>(child);
    if (folder == nullptr || folder->LayoutFolderType != qvlft_folder) continue;
    if (TGClass_QVLayoutFolder* found = folder->FindFolder(AFolderName)) return found;
  }
  return nullptr;
}

// Searches the list the source layout belongs to and no other. A source without a layout list
// gives null.
TG_Varnik* TGClass_QVLayouts::FindLayoutListLayout(const TGClass_QVLayout& ASourceLayout,
                                                   std::string_view ALayoutName) const {
  if (ASourceLayout.FParentGLL == nullptr) return nullptr;
  const TGClass_QVLayoutFolder* root = FindARootFolder(qvlft_LayoutList, ASourceLayout.FParentGLL->GetClassFileName());
  TGClass_QVLayoutFolder* report = nullptr;
  return root != nullptr ? root->FindLayoutListLayout("LAYOUT:" + std::string(ALayoutName), report) : nullptr;
}

// Puts list roots before folder roots and sorts each kind by its displayed name. Like
// ResortFolderObjects it moves ownership out and back, leaving the objects in place.
void TGClass_QVLayouts::ResortRootFolders() {
  std::vector<std::unique_ptr<TG_Object>> items = LayoutFolders()->DeleteAll();
  std::ranges::stable_sort(items, [](const std::unique_ptr<TG_Object>& a, const std::unique_ptr<TG_Object>& b) {
    const auto* left = dynamic_cast<const TGClass_QVLayoutFolder*>(a.get());
    const auto* right = dynamic_cast<const TGClass_QVLayoutFolder*>(b.get());
    const bool leftList = left->LayoutFolderType == qvlft_LayoutList;
    const bool rightList = right->LayoutFolderType == qvlft_LayoutList;
    if (leftList != rightList) return leftList;
    return CompareTextLocale(left->GetUserClassName(), right->GetUserClassName()) < 0;
  });
  for (std::unique_ptr<TG_Object>& item : items) LayoutFolders()->Insert(std::move(item));
}

void TGClass_QVLayouts::PrepareAllLayouts() {
  for (TG_Varnik* child : ChildrenOf(*LayoutFolders())) {
    if (auto* folder = dynamic_cast<TGClass_QVLayoutFolder*>(child)) folder->PrepareLayouts();
  }
}

// Accepts three forms: a file path, a prefixed name, or a prefixed name with a list file after a
// bar. Loads what is not in the tree yet. Null is returned for an empty parameter only; a failed
// look-up raises an error.
TGClass_QVLayout* TGClass_QVLayouts::COMLayoutNeeded(std::string_view ACOMParam, bool /*ARefreshTree*/,
                                                     TGClass_QVLayoutFolder*& AParentReport) {
  AParentReport = nullptr;
  if (ACOMParam.empty()) return nullptr;
  if (StartsTextAscii(ACOMParam, "LAYOUT:") || StartsTextAscii(ACOMParam, "REPORT:")) {
    const std::size_t bar = ACOMParam.find('|');
    // Without a bar the position is npos and the whole text is the name.
    // "LAYOUT:City|C:\Lists\a.vll" splits into "LAYOUT:City" and the path of the list.
    const std::string_view name = ACOMParam.substr(0, bar);
    TG_Varnik* found = nullptr;
    if (bar != std::string_view::npos) {
      const std::string listFile(ACOMParam.substr(bar + 1));
      TGClass_QVLayoutFolder* root = FindARootFolder(qvlft_LayoutList, listFile);
      if (root == nullptr) {
        if (!FileExists(listFile)) RaiseMessage(kMsgCannotOpenFile, listFile);
        // The list is loaded on demand and stays in the tree, so the next call with this path
        // finds it at once.
        root = AddRunTimeFolder(qvlft_LayoutList, listFile);
      }
      if (root != nullptr) found = root->FindLayoutListLayout(name, AParentReport);
    } else {
      // With no list named, the list roots are tried in tree order and the first one that returns
      // a layout wins.
      for (TG_Varnik* child : ChildrenOf(*LayoutFolders())) {
        auto* root = dynamic_cast<TGClass_QVLayoutFolder*>(child);
        if (root == nullptr || root->LayoutFolderType != qvlft_LayoutList) continue;
        if ((found = root->FindLayoutListLayout(name, AParentReport)) != nullptr) break;
      }
    }
    auto* layout = dynamic_cast<TGClass_QVLayout*>(found);
    // Removes the prefix, so the message names only the layout or report the caller asked for.
    if (layout == nullptr) RaiseMessage(kMsgNotInLayoutList, name.substr(std::min<std::size_t>(7, name.size())));
    return layout;
  }
  const std::string fileName(ACOMParam);
  if (!FileExists(fileName)) RaiseMessage(kMsgCannotOpenFile, fileName);
  TGClass_QVLayout* layout = FindLayoutFile(fileName);
  return layout != nullptr ? layout : AddSingleLayoutFile(fileName);
}

// Replaces the active entries with the favourites given; null leaves them empty. Favourites are
// resolved through COMLayoutNeeded, which may load further files. One that fails is reported in
// EStack and the rest still appear.
void TGClass_QVLayouts::FavouredLayoutsNeeded(const TGClass_FavouredLayouts* AFavouredLayouts, TStringList& EStack) {
  ActiveFavouredLayouts.clear();
  ActiveJumpLayouts.clear();
  const std::int32_t count = AFavouredLayouts != nullptr ? AFavouredLayouts->Count() : 0;
  for (std::int32_t i = 0; i < count; ++i) {
    const TGClass_FavouredLayout* favourite = AFavouredLayouts->Item(i);
    if (favourite == nullptr) continue;
    const std::string param = favourite->GetCOMParameter();
    try {
      TGClass_QVLayoutFolder* report = nullptr;
      TGClass_QVLayout* layout = COMLayoutNeeded(param, false, report);
      // A favoured report is shown as the folder with all its layouts, not as the first layout the
      // look-up returned.
      TG_Varnik* found = report != nullptr ? static_cast<TG_Varnik*>(report) : layout;
      // A node shows one place in the tree: a favourite named twice is listed once.
      const bool listed =
          std::ranges::any_of(ActiveFavouredLayouts, [&](const TQVNamedObject& entry) { return entry.Object == found; });
      // Stored under its parameter, because HandleFavouredLayouts looks the start layout up by the
      // same text.
      if (found != nullptr && !listed) ActiveFavouredLayouts.push_back({param, found});
    } catch (const std::exception& error) {
      ErrorListToStrings(error, EStack);
    }
  }
  // The identifier lets HandleFavouredLayouts recognise an unchanged set and keep the active
  // entries.
  LastFavouredLayouts = AFavouredLayouts != nullptr ? AFavouredLayouts->GetFullIdent() : std::string();
  RefreshTree();
}

// A folder is opened and its first child selected instead, so that a report leads straight to a
// layout. An empty folder is selected itself. The return value is what was really selected.
TG_Varnik* TGClass_QVLayouts::SelectFavourite(TG_Varnik& AItem) {
  TG_Varnik* selected = &AItem;
  if (auto* folder = dynamic_cast<TGClass_QVLayoutFolder*>(&AItem)) {
    folder->TreeViewUI_ExpandNode(false);
    const std::vector<TG_Varnik*> children = ChildrenOf(*folder->FolderObjects());
    if (!children.empty()) selected = children.front();
  }
  selected->TreeViewUI_SelectNode();
  return selected;
}

// Switches between the favourites and the full tree, then selects a node. DoAutoFullScreen is
// false on every way out unless a favourite set and the configured mode ask for it.
void TGClass_QVLayouts::HandleFavouredLayouts(const TGClass_FavouredLayouts* AFavouredLayouts, TStringList& EStack,
                                              bool& DoAutoFullScreen) {
  DoAutoFullScreen = false;
  TGClass_QVLayoutsConfig& config = *Config();
  if (AFavouredLayouts != nullptr && AFavouredLayouts->Count() > 0) {
    if (!ShowFavouredLayouts) {
      ShowFavouredLayouts = true;
      FavouredLayoutsNeeded(AFavouredLayouts, EStack);
      // Resolving favourites can load lists, and AddLayoutListFolder may then set the last layout.
      // It is cleared afterwards so that CheckSelectDefaultNode does not prefer it to the
      // favourites.
      config.LastLayoutObject = nullptr;
    } else if (!SameTextAscii(AFavouredLayouts->GetFullIdent(), LastFavouredLayouts)) {
      FavouredLayoutsNeeded(AFavouredLayouts, EStack);
      config.LastLayoutObject = nullptr;
    }
    if (config.AutoFullScreenType == qvft_ever) DoAutoFullScreen = true;
    TG_Varnik* start = nullptr;
    // The first start layout with an active entry wins; one that could not be resolved is passed
    // over and the search goes on.
    for (std::int32_t i = 0; start == nullptr && i < AFavouredLayouts->Count(); ++i) {
      const TGClass_FavouredLayout* favourite = AFavouredLayouts->Item(i);
      if (favourite == nullptr || !favourite->IsStartLayout()) continue;
      if (const TQVNamedObject* entry = FindNamed(ActiveFavouredLayouts, favourite->GetCOMParameter()))
        start = entry->Object;
    }
    if (start == nullptr) {
      CheckSelectDefaultNode();
      return;
    }
    // The cast gives null when an empty folder was selected, in which case the portal condition
    // below cannot be met.
    const auto* selected = dynamic_cast<const TGClass_QVLayout*>(SelectFavourite(*start));
    if (config.AutoFullScreenType == qvft_startlayout ||
        (config.AutoFullScreenType == qvft_startportallayout && selected != nullptr && selected->IsPortalLayout()))
      DoAutoFullScreen = true;
    return;
  }
  if (OnlyFavouredLayoutsAllowed) {
    ShowFavouredLayouts = true;
    // Where nothing but favourites may be seen, a missing set leads to an empty root and not to
    // the full tree.
    FavouredLayoutsNeeded(nullptr, EStack);
    CheckSelectDefaultNode();
    return;
  }
  if (!ShowFavouredLayouts) return;
  // Leaving the favourites: the flag must change before the refresh, because
  // TreeViewUI_CreateChildNodes reads it to decide which nodes to create.
  ActiveFavouredLayouts.clear();
  ActiveJumpLayouts.clear();
  ShowFavouredLayouts = false;
  LastFavouredLayouts.clear();
  RefreshTree();
  config.LastLayoutObject = nullptr;
  CheckSelectDefaultNode();
}

// The origin of the source decides where to search: its own layout list, the file folders while
// favourites are shown, or whatever the source itself finds. A name that leads nowhere raises an
// error, so the result is not null.
TGClass_QVLayout* TGClass_QVLayouts::PortalLayoutNeeded(const TGClass_QVLayout& ASourceLayout,
                                                        std::string_view ALayoutName) {
  TG_Varnik* found = nullptr;
  if (ASourceLayout.FParentGLL != nullptr) found = FindLayoutListLayout(ASourceLayout, ALayoutName);
  else if (ShowFavouredLayouts) {
    found = FindLayoutFile(ALayoutName);
    if (found == nullptr && FileExists(std::string(ALayoutName))) found = AddSingleLayoutFile(std::string(ALayoutName));
  } else {
    found = ASourceLayout.FindPortalLayout(ALayoutName);
  }
  auto* layout = dynamic_cast<TGClass_QVLayout*>(found);
  if (layout == nullptr) {
    throw EVarnikError::CreateStr(GetResourceTextFmt(kMsgFileNotOpened, {std::string(ALayoutName)}) + "\r\n" +
                                  GetResourceText(kMsgCheckConfiguredLayoutFolders));
  }
  // The target may lie in a part of the tree hidden by the favourites. It then gets a node of its
  // own under the root until RemoveJumpLayouts takes it away; a target already visible is not
  // added twice.
  if (ShowFavouredLayouts && !IsShownInTree(layout)) {
    ActiveJumpLayouts.push_back({std::string(ALayoutName), layout});
    TreeViewUI_AddChildClass(layout);
  }
  return layout;
}

void TGClass_QVLayouts::RemoveJumpLayouts() {
  std::erase_if(ActiveJumpLayouts, [](const TQVNamedObject& entry) {
    // The selected target stays, so the node in use does not vanish. It goes on a later call, once
    // another node is selected.
    if (entry.Object->TreeViewUI_NodeIsSelected()) return false;
    entry.Object->TreeViewUI_RemoveClass();
    return true;
  });
}

// An object of the expected kind fills the shared result, adding to it or replacing it according
// to the flag. Anything else, null included, empties the result and forgets the node.
void TGClass_QVLayouts::QVLayoutsHandleDataFromVOMObject(TG_Varnik* AVOMObject, bool AAppendData) {
  if (auto* node = dynamic_cast<TVOM_Elementar*>(AVOMObject)) {
    VOMNode = node;
    node->AddObjectsToQueryResult(*VOMObjects(), AAppendData);
    return;
  }
  VOMNode = nullptr;
  VOMObjects()->Clear();
}

void TGClass_QVLayouts::CheckRefreshLayoutFile(std::string_view AFileName, const TGClass_Graphic& ChangedGraphic) {
  TGClass_QVLayout* layout = FindLayoutFile(AFileName);
  // A running loader owns the working graphic and reads the file that was just written.
  if (layout == nullptr || layout->InGraphicLoader) return;
  // The leaf gets its own copy, so later changes to the caller's graphic do not reach it. It is
  // prepared again because the earlier preparation belonged to the replaced graphic.
  layout->GGraphic = const_cast<TGClass_Graphic&>(ChangedGraphic).GetCopyOfGraphic(true, false);
  layout->PrepareGraphicForQV();
}

// Prefers the last layout, provided it has a node in the view. Failing that it takes the first
// node under the root, and with an empty root nothing is selected.
void TGClass_QVLayouts::CheckSelectDefaultNode() {
  TGClass_QVLayout* last = Config()->LastLayoutObject;
  if (last != nullptr && last->TreeViewUI_HasConnection()) {
    last->TreeViewUI_SelectNode();
    return;
  }
  TreeViewUI_ExpandNode(false);
  // The first node under the root: a root folder, or while favourites are shown the first of them.
  TG_Varnik* first = nullptr;
  if (!ShowFavouredLayouts) first = RootFolder(0);
  else if (!ActiveFavouredLayouts.empty()) first = ActiveFavouredLayouts.front().Object;
  else if (!ActiveJumpLayouts.empty()) first = ActiveJumpLayouts.front().Object;
  if (first != nullptr) first->TreeViewUI_SelectNode();
}

// A layout of a list can have a leaf in a report, in a group and in the folder of all layouts.
// After one was changed, the others with the same list ID receive a copy of its graphic.
void TGClass_QVLayouts::CheckRefreshLayoutListLayout(const TGClass_QVLayout& ASourceQVLayout) {
  if (ASourceQVLayout.FParentGLL == nullptr || ASourceQVLayout.GGraphic == nullptr) return;
  const TGClass_QVLayoutFolder* root = FindARootFolder(qvlft_LayoutList, ASourceQVLayout.FParentGLL->GetClassFileName());
  if (root == nullptr) return;
  std::vector<TGClass_QVLayout*> others;
  // The lambda calls itself for subfolders, which needs a named std::function captured by
  // reference.
  std::function<void(const TGClass_QVLayoutFolder&)> collect = [&](const TGClass_QVLayoutFolder& folder) {
    for (TG_Varnik* child : ChildrenOf(*folder.FolderObjects())) {
      if (auto* sub = dynamic_cast<TGClass_QVLayoutFolder*>(child)) collect(*sub);
      auto* layout = dynamic_cast<TGClass_QVLayout*>(child);
      if (layout != nullptr && layout != &ASourceQVLayout && layout->LayoutListID == ASourceQVLayout.LayoutListID)
        others.push_back(layout);
    }
  };
  collect(*root);
  for (TGClass_QVLayout* layout : others) {
    // Each leaf owns a separate copy. Its parent is set to the list before the preparation, so the
    // graphic is already linked to its list when PrepareGraphicForQV runs.
    layout->GGraphic = ASourceQVLayout.GGraphic->GetCopyOfGraphic(true, false);
    layout->GGraphic->ParentVarnik = layout->FParentGLL;
    layout->PrepareGraphicForQV();
  }
}

void TGClass_QVLayouts::CheckLayoutSnippets(std::string_view AbsoluteName) {
  for (TG_Varnik* child : ChildrenOf(*LayoutFolders())) {
    if (auto* folder = dynamic_cast<TGClass_QVLayoutFolder*>(child)) folder->CheckLayoutSnippets(AbsoluteName);
  }
}

// Makes the classes known by ID and names their attributes. The numbers follow the order in which
// the InitProperties methods create the members, so a new member belongs in both places.
void ProvideQuickViewLayoutClasses() {
  ProvideVarnikClass(kQVLayoutClassID, TGClass_QVLayout::StaticVarnikClass());
  ProvideVarnikClass(kQVLayoutFolderClassID, TGClass_QVLayoutFolder::StaticVarnikClass());
  ProvideVarnikClass(kQVLayoutsClassID, TGClass_QVLayouts::StaticVarnikClass());
  ProvideVarnikClass(kQVLayoutFolderObjectsClassID, TGClass_QVLayoutFolderObjects::StaticVarnikClass());
  ProvideVarnikClass(kQVLayoutFoldersClassID, TGClass_QVLayoutFolders::StaticVarnikClass());
  ProvideVarnikClass(kQVLayoutsConfigClassID, TGClass_QVLayoutsConfig::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_QVLayouts::StaticVarnikClass(),
                           {{1, "Config", "TGClass_QVLayoutsConfig"},
                            {2, "LayoutLists", "TGClass_LayoutLists"},
                            {3, "LayoutFolders", "TGClass_QVLayoutFolders"},
                            {4, "VOMObjects", "TGClass_GQResult"}});
  RegisterVarnikAttributes(TGClass_QVLayoutsConfig::StaticVarnikClass(),
                           {{1, "LayoutLists", "TGClass_StringList"}, {2, "LayoutFolders", "TGClass_StringList"}});
  RegisterVarnikAttributes(TGClass_QVLayoutFolder::StaticVarnikClass(),
                           {{1, "FolderName", "TG_PropertyString"},
                            {2, "FolderObjects", "TGClass_QVLayoutFolderObjects"}});
}

}  // namespace varnik
