// Web sites, web layouts, web apps and script settings: class declarations, the default web
// site and start layout, the web-site root, and the layouts' graphics and JSON records.
#include "service/data/WebSites.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "core/app/LocalizeStrings.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassSearch.h"
#include "core/util/Messages.h"
#include "core/app/UsersAndGroups.h"
#include "core/app/VarnikConfig.h"
#include "core/util/VarnikError.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/util/ClassStream.h"
#include "core/model/CollectionOptions.h"
#include "core/text/Identifiers.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/PathResolver.h"
#include "core/util/SafeFile.h"
#include "graphics/document/Graphic.h"
#include "service/data/CSVOutputSettings.h"
#include "service/data/DataContainer.h"
#include "service/data/DataPublisher.h"

namespace varnik {

namespace {

using TJson = nlohmann::json;

// ---- JSON records ----

template <class T>
void ReadMember(const TJson& object, const char* name, T& value) {
  // A missing or null member leaves value at the default its record gave it. A member of the wrong
  // kind, such as a number under "name", makes get raise a TJson exception, which FromJSONString
  // turns into an EVarnikError.
  auto found = object.find(name);
  if (found != object.end() && !found->is_null()) value = found->get<T>();
}

// The keys must stay spelled as GraphicWebConfigFromJson reads them. ReadMember passes over a key
// it does not find, so a difference would lose the value without an error.
TJson WebCacheToJson(const TJSON_WebCacheConfig& record) {
  return TJson{{"expirationTime", record.FExpirationTime},
               {"renewExpirationTime", record.FRenewExpirationTime}};
}

TJson GraphicWebConfigToJson(const TJSON_GLGraphicWebConfig& record) {
  TJson result{{"resolution", record.FResolution},
               {"refreshIntervall", record.FRefreshIntervall},
               {"bKColor", record.FBKColor},
               {"useWebCache", record.FUseWebCache}};
  // The member is always written, as null when there is no cache record, so a reader finds the
  // same set of keys in every text.
  result["jSON_WebCacheConfig"] =
      record.FJSON_WebCacheConfig ? WebCacheToJson(*record.FJSON_WebCacheConfig) : TJson(nullptr);
  return result;
}

TJSON_GLGraphicWebConfig GraphicWebConfigFromJson(const TJson& object) {
  TJSON_GLGraphicWebConfig record;
  ReadMember(object, "resolution", record.FResolution);
  ReadMember(object, "refreshIntervall", record.FRefreshIntervall);
  ReadMember(object, "bKColor", record.FBKColor);
  ReadMember(object, "useWebCache", record.FUseWebCache);
  auto cache = object.find("jSON_WebCacheConfig");
  // Only an object creates the cache record; null, a missing member or any other kind leaves it
  // unset. An empty object does create one, with its default values.
  if (cache != object.end() && cache->is_object()) {
    TJSON_WebCacheConfig cacheRecord;
    ReadMember(*cache, "expirationTime", cacheRecord.FExpirationTime);
    ReadMember(*cache, "renewExpirationTime", cacheRecord.FRenewExpirationTime);
    record.FJSON_WebCacheConfig = cacheRecord;
  }
  return record;
}

}  // namespace

// The counterpart of FromJSONString, with the same keys. The texts must be UTF-8, because dump
// raises an exception for other bytes.
std::string TJSON_VarnikConfigWebLayout::ToJSONString() const {
  TJson result{{"gUID", FGUID}, {"name", FName}, {"isStartLayout", FIsStartLayout}};
  result["jSON_GLGraphicWebConfig"] = FJSON_GLGraphicWebConfig
                                          ? GraphicWebConfigToJson(*FJSON_GLGraphicWebConfig)
                                          : TJson(nullptr);
  return result.dump();
}

// Three outcomes: blank text or "null" gives no record, "{}" gives a record of defaults, and "[1]"
// or broken JSON raises an EVarnikError. Callers thus have one exception type to expect and need
// to know nothing of the JSON library.
std::optional<TJSON_VarnikConfigWebLayout> TJSON_VarnikConfigWebLayout::FromJSONString(
    std::string_view jsonText) {
  try {
    // Tested before parsing, because the parser treats an empty text as a syntax error, while here
    // it means that there is no record.
    if (jsonText.find_first_not_of(" \t\r\n") == std::string_view::npos) return std::nullopt;
    const TJson parsed = TJson::parse(jsonText);
    if (parsed.is_null()) return std::nullopt;
    if (!parsed.is_object())
      throw EVarnikError(kForeignErrorID, "The JSON text is no object.");
    TJSON_VarnikConfigWebLayout record;
    ReadMember(parsed, "gUID", record.FGUID);
    ReadMember(parsed, "name", record.FName);
    ReadMember(parsed, "isStartLayout", record.FIsStartLayout);
    auto config = parsed.find("jSON_GLGraphicWebConfig");
    // The nested record is set only from an object, so callers can tell "no graphic settings sent"
    // from settings that are all defaults.
    if (config != parsed.end() && config->is_object())
      record.FJSON_GLGraphicWebConfig = GraphicWebConfigFromJson(*config);
    return record;
  } catch (const TJson::exception& e) {
    throw EVarnikError(kForeignErrorID, e.what());
  }
}

// ---- TGClass_VarnikConfigWebLayout ----

VARNIK_CLASS_DEFINE(TGClass_VarnikConfigWebLayout, TG_Varnik, "TGClass_VarnikConfigWebLayout")

TGClass_VarnikConfigWebLayout::~TGClass_VarnikConfigWebLayout() { FreeRuntime(); }

// Defaults are set only where InitProperty returns true, so that a value already present, above
// all the GUID, is not overwritten.
void TGClass_VarnikConfigWebLayout::InitProperties() {
  InitProperty<TG_PropertyString>(URLNameIdent);
  InitProperty<TG_PropertyString>(FileNameIdent);
  // Written directly and not through SetIsStartLayout, whose setter works on the whole collection;
  // a layout being initialised has no need to touch its neighbours.
  if (InitProperty<TG_PropertyByte>(IsStartLayoutIdent)) SetPVBoolean(IsStartLayoutIdent, false);
  if (InitProperty<TG_PropertyString>(GUIDIdent)) GUID_GenerateNew();
  InitVarnikClass<TGClass_UserRestrictions>(UserRestrictionsIdent);
}

// Drops the loaded graphic, its comparison copy and the JSON record. Pointers returned earlier by
// GetJSON_VarnikConfigWebLayout are invalid afterwards, and changes to the graphic that
// CheckNeedSave has not written are lost. The stored properties stay.
void TGClass_VarnikConfigWebLayout::FreeRuntime() {
  FJSONRecord.reset();
  FSavedGraphic.reset();
  FGraphic.reset();
}

void TGClass_VarnikConfigWebLayout::GUID_GenerateNew() { SetPVString(GUIDIdent, NewGUIDString()); }

// The URL name serves as the display name; a layout that has none yet shows the localised
// "untitled" text.
std::string TGClass_VarnikConfigWebLayout::GetUserClassName() const {
  std::string name = URLName();
  return name.empty() ? GetResourceText(kMsgUntitled) : name;
}

// The export form leaves out the file name and the GUID; the editor's record made by
// GetJSON_VarnikConfigWebLayout is a separate form and does carry the GUID.
void TGClass_VarnikConfigWebLayout::GetJSONExportPropertyNames(TStringList& list) const {
  list.Clear();
  list.Add("URLName");
  list.Add("IsStartLayout");
}

void TGClass_VarnikConfigWebLayout::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  properties.Add("URLName", TPublishedType::Text, [this] { return TVarValue(URLName()); });
  properties.Add("IsStartLayout", TPublishedType::Boolean,
                 [this] { return TVarValue(IsStartLayout()); });
}

// Goes through the collection's exclusive setter, because a site has one start layout and
// GetStartLayout stops at the first layout that is marked.
void TGClass_VarnikConfigWebLayout::SetIsStartLayout(bool value) {
  SetPVBoolean_ExclusiveInCollection(IsStartLayoutIdent, value);
}

TGClass_UserRestrictions* TGClass_VarnikConfigWebLayout::GetUserRestrictions() const {
  return dynamic_cast<TGClass_UserRestrictions*>(ChildOf(*this, UserRestrictionsIdent));
}

// Loads at most once: a graphic in memory is kept even if its file has changed since. A missing or
// unreadable file leaves FGraphic null without an error, and the next call tries again.
void TGClass_VarnikConfigWebLayout::LoadGraphic() {
  if (FGraphic) return;
  const std::string path = ResolveStoredPath(FileName());
  if (!FileExists(path)) return;
  try {
    // The graphic reads either identifier, a layout's or a free graphic's.
    auto graphic = CreateRoot<TGClass_Graphic>();
    graphic->LoadFromFileExt(FileName());
    // FGraphic is set only after the load has succeeded. The copy taken next is the state on disk,
    // against which CheckNeedSave compares; if copying fails, the handler drops both, so no
    // graphic stays without its comparison copy.
    FGraphic = std::move(graphic);
    FSavedGraphic = FGraphic->CreateRootClassCopy();
  } catch (const std::exception&) {
    FGraphic.reset();
    FSavedGraphic.reset();
  }
}

// One record per layout is kept and refilled at every call, so a pointer from an earlier call
// shows the new values. The layout owns it; it is valid until FreeRuntime or the end of the
// layout. The call may read the graphic's file.
const TJSON_VarnikConfigWebLayout* TGClass_VarnikConfigWebLayout::GetJSON_VarnikConfigWebLayout() {
  if (!FJSONRecord) FJSONRecord = std::make_unique<TJSON_VarnikConfigWebLayout>();
  TJSON_VarnikConfigWebLayout& record = *FJSONRecord;
  record.FGUID = GetGUID();
  record.FName = URLName();
  record.FIsStartLayout = IsStartLayout();
  LoadGraphic();
  // Cleared before the graphic is asked, so that settings from an earlier call do not remain when
  // there is no graphic or it has no web settings.
  record.FJSON_GLGraphicWebConfig.reset();
  if (const TGClass_GLGraphicWebConfig* webConfig = GraphicWebConfigOf(FGraphic.get()))
    record.FJSON_GLGraphicWebConfig = webConfig->GetJSON_GLGraphicWebConfig();
  return FJSONRecord.get();
}

// The counterpart of GetJSON_VarnikConfigWebLayout, which should run first: the graphic is not
// loaded here, so without it only the name and the start flag are taken over. Members missing from
// the text are assigned too, with the defaults of a fresh record. The GUID in the text is ignored.
void TGClass_VarnikConfigWebLayout::AssignPropertiesFromJSON(const std::string& jsonText) {
  try {
    const std::optional<TJSON_VarnikConfigWebLayout> record =
        TJSON_VarnikConfigWebLayout::FromJSONString(jsonText);
    if (!record) return;
    SetURLName(record->FName);
    SetIsStartLayout(record->FIsStartLayout);
    TGClass_GLGraphicWebConfig* webConfig = GraphicWebConfigOf(FGraphic.get());
    if (webConfig != nullptr && record->FJSON_GLGraphicWebConfig)
      webConfig->AssignJSON_GLGraphicWebConfig(*record->FJSON_GLGraphicWebConfig);
    // Last, since it compares the graphic after the new settings are in it; this is the step that
    // writes them to the layout's file.
    CheckNeedSave();
  } catch (const std::exception&) {
    // The editor's answer is best effort: the layout stays as far as it was assigned.
  }
}

// Writes the file only when the graphic differs from the copy made at the last load or save, so an
// editor answer without changes leaves the file alone. If there is no copy to compare with, it
// saves.
void TGClass_VarnikConfigWebLayout::CheckNeedSave() {
  if (!FGraphic) return;
  if (FSavedGraphic && FGraphic->Compare_ClassIdenticalWith(FSavedGraphic.get())) return;
  FGraphic->SaveVarnikClassToFile(ResolveStoredPath(FileName()));
  // The copy is renewed after the save: if saving throws, the old copy stays and the next check
  // still sees the difference.
  FSavedGraphic = FGraphic->CreateRootClassCopy();
}

// ---- TGClass_VarnikConfigWebLayouts ----

VARNIK_CLASS_DEFINE(TGClass_VarnikConfigWebLayouts, TG_Varnik, "TGClass_VarnikConfigWebLayouts")

void TGClass_VarnikConfigWebLayouts::InitProperties() {
  LoadClassCollection(TGClass_VarnikConfigWebLayout::StaticVarnikClass());
}

void TGClass_VarnikConfigWebLayouts::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_VarnikConfigWebLayout::StaticVarnikClass();
  // A site may have no layouts at all; callers must expect an empty collection and a null start
  // layout.
  options.MinItemCount = 0;
}

std::string TGClass_VarnikConfigWebLayouts::GetUserClassName() const {
  return GetResourceText(kMsgLayouts);
}

// Null for an index out of range and for an item of another class, so loops over Count() have to
// test each result.
TGClass_VarnikConfigWebLayout* TGClass_VarnikConfigWebLayouts::Layout(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return dynamic_cast<TGClass_VarnikConfigWebLayout*>(At(index));
}

// The first marked layout in collection order, or null when none is marked; no other layout is
// chosen in its place.
TGClass_VarnikConfigWebLayout* TGClass_VarnikConfigWebLayouts::GetStartLayout() const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_VarnikConfigWebLayout* layout = Layout(i);
    if (layout != nullptr && layout->IsStartLayout()) return layout;
  }
  return nullptr;
}

// The vector holds pointers to records owned by the layouts, so it must not outlive them.
// Collecting the records loads the graphic of each layout that is not in memory yet, which can
// make the first call slow.
std::vector<const TJSON_VarnikConfigWebLayout*>
TGClass_VarnikConfigWebLayouts::GetJSON_VarnikConfigWebLayouts() {
  std::vector<const TJSON_VarnikConfigWebLayout*> records;
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (TGClass_VarnikConfigWebLayout* layout = Layout(i))
      records.push_back(layout->GetJSON_VarnikConfigWebLayout());
  }
  return records;
}

// Takes a layout file sent with a request: chooses a file name from the record, stores the
// stream's bytes unchanged and adds a layout that points to the file. Null means that nothing was
// added because the collection has no site above it, the record or name is missing, the path
// leaves the root or writing failed.
TG_Varnik* TGClass_VarnikConfigWebLayouts::AddCollectionClassItemFromJSON(
    const std::string& jsonText, TVarnikStream& stream) {
  const auto* webSite = GetParentClass<TGClass_VarnikConfigWebSite>();
  if (webSite == nullptr) return nullptr;
  try {
    const std::optional<TJSON_VarnikConfigWebLayout> record =
        TJSON_VarnikConfigWebLayout::FromJSONString(jsonText);
    // Raised inside the try, so it does not reach the caller: a missing record or name ends in the
    // handler below as null.
    if (!record || record->FName.empty())
      throw EVarnikError::CreateResFmt(kMsgEntryMissing, EC_WebService_URL_Error, {"FileName"});
    const std::string root = webSite->GetWebSiteRoot();
    // The root already ends with a delimiter: "sites/Main/" and "Plan" give "sites/Main/Plan.vlo".
    std::string fileName = root + ReplaceInvalidFileNameChars(record->FName) + ".vlo";
    // An existing file is never overwritten on purpose: a name already taken is replaced by a
    // newly generated one in the same root, while the layout keeps the requested name as its URL
    // name.
    if (FileExists(ResolveStoredPath(fileName))) fileName = MakeUniqueFileName(root, ".vlo");
    // The name comes from a request: the file must stay inside the site's root.
    std::string resolved;
    if (!ConfinePath(ResolveStoredPath(root), ResolveStoredPath(fileName), resolved)) return nullptr;
    // Written before the layout is added, so a failed write leaves no entry without a file in the
    // collection.
    WriteFileAtomically(resolved, std::string_view(reinterpret_cast<const char*>(stream.Data()),
                                                   static_cast<std::size_t>(stream.Size())));
    auto* layout = static_cast<TGClass_VarnikConfigWebLayout*>(
        AddClassToCollection(TGClass_VarnikConfigWebLayout::StaticVarnikClass()));
    layout->SetURLName(record->FName);
    layout->SetIsStartLayout(record->FIsStartLayout);
    // The layout stores the name as built from the site's root, not the resolved path; users of
    // FileName() resolve it again when they open the file.
    layout->SetFileName(fileName);
    return layout;
  } catch (const std::exception&) {
    // The request answers "no layout"; the error is not passed on.
    return nullptr;
  }
}

// Adds a layout for each ".vlo" file directly in the folder, in any letter case, and returns how
// many were found. Subfolders are not searched. "Plan.vlo" becomes URL name "Plan" with the full
// path as file name. Existing layouts are not compared, so a second call adds the files again.
std::int32_t TGClass_VarnikConfigWebLayouts::ImportLayoutFiles(const std::string& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // With the error_code form, a folder that is missing or cannot be opened gives an empty
  // iteration and the result 0, not an exception.
  for (const auto& entry : std::filesystem::directory_iterator(ResolveStoredPath(folder), error)) {
    if (entry.is_regular_file(error) &&
        SameTextAscii(entry.path().extension().string(), ".VLO"))
      files.push_back(entry.path());
  }
  // The order of a directory iteration is unspecified; sorting gives the layouts the same order on
  // every run.
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    auto* layout = static_cast<TGClass_VarnikConfigWebLayout*>(
        AddClassToCollection(TGClass_VarnikConfigWebLayout::StaticVarnikClass()));
    layout->SetURLName(file.stem().string());
    layout->SetFileName(file.string());
  }
  return static_cast<std::int32_t>(files.size());
}

// ---- TGClass_VarnikConfigWebSite ----

VARNIK_CLASS_DEFINE(TGClass_VarnikConfigWebSite, TG_Varnik, "TGClass_VarnikConfigWebSite")

void TGClass_VarnikConfigWebSite::InitProperties() {
  // As with the layouts, a default is set only where InitProperty returns true. A new site starts
  // with the SQL log off, URL encoding on, a fresh GUID and not marked as default.
  InitProperty<TG_PropertyString>(NameIdent);
  InitProperty<TG_PropertyString>(WebSiteRootIdent);
  InitProperty<TG_PropertyString>(DBAliasIdent);
  InitProperty<TG_PropertyString>(DBUserIdent);
  InitProperty<TG_PropertyString>(DBPassWDIdent);
  InitProperty<TG_PropertyString>(TmpFileFolderIdent);
  InitProperty<TG_PropertyString>(ImageToolsTemplateIdent);
  InitVarnikClass<TGClass_VarnikConfigWebLayouts>(LayoutsIdent);
  if (InitProperty<TG_PropertyByte>(EnableSQLLogIdent)) SetEnableSQLLog(false);
  if (InitProperty<TG_PropertyByte>(EncodeURLIdent)) SetEncodeURL(true);
  if (InitProperty<TG_PropertyString>(GUIDIdent)) GUID_GenerateNew();
  // Set directly, because SetIsDefaultWebsite would go through the setter that works on the whole
  // collection.
  if (InitProperty<TG_PropertyByte>(IsDefaultWebsiteIdent)) SetPVBoolean(IsDefaultWebsiteIdent, false);
  InitVarnikClass<TGClass_CSV_OutputSettings>(CSV_OutputSettingsIdent);
  InitVarnikClass<TGClass_UserRestrictions>(UserRestrictionsIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(DescriptionLocalizeStringsIdent);
}

void TGClass_VarnikConfigWebSite::GUID_GenerateNew() { SetPVString(GUIDIdent, NewGUIDString()); }

// The names chosen here are the ones published below; the web-site root, the temporary folder and
// the layouts stay out of the export form.
void TGClass_VarnikConfigWebSite::GetJSONExportPropertyNames(TStringList& list) const {
  list.Clear();
  list.Add("GUID");
  list.Add("Name");
  list.Add("DBAlias");
  list.Add("IsDefaultWebsite");
  list.Add("DescriptionLocalizeStrings");
}

// DBUser and DBPassWD are not published: the export form must never carry credentials.
void TGClass_VarnikConfigWebSite::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  properties.Add("GUID", TPublishedType::Text, [this] { return TVarValue(GetGUID()); });
  properties.Add("Name", TPublishedType::Text, [this] { return TVarValue(Name()); });
  properties.Add("DBAlias", TPublishedType::Text, [this] { return TVarValue(DBAlias()); });
  properties.Add("IsDefaultWebsite", TPublishedType::Boolean,
                 [this] { return TVarValue(IsDefaultWebsite()); });
  properties.AddObject("DescriptionLocalizeStrings", [this]() -> TG_Varnik* {
    return GetDescriptionLocalizeStrings();
  });
}

// A stored root wins. Otherwise the root is the configured web-sites folder plus the site's name:
// "/srv/sites" and "Main" give "/srv/sites/Main/". Without a configuration the name alone remains,
// as a relative folder. The result ends with a delimiter, which AddCollectionClassItemFromJSON
// relies on when it appends a file name.
std::string TGClass_VarnikConfigWebSite::GetWebSiteRoot() const {
  const std::string stored = GetPVPathString(WebSiteRootIdent);
  if (!stored.empty()) return IncludeTrailingPathDelimiter(stored);
  std::string folder;
  if (const TGClass_VarnikConfig* config = VarnikConfig(); config && config->ConfigSystem())
    folder = IncludeTrailingPathDelimiter(config->ConfigSystem()->WebSitesFolder());
  return folder + Name() + PathDelimiterOf(folder);
}

// A stored folder wins; the default is a folder for the site under "TEMP" in the portal folder, so
// "/srv/portal" and "Main" give "/srv/portal/TEMP/Main/". An empty result means that there is no
// default, and callers must test for it.
std::string TGClass_VarnikConfigWebSite::TempFolder() const {
  const std::string stored = TmpFileFolder();
  if (!stored.empty()) return IncludeTrailingPathDelimiter(stored);
  // Without a configuration there is no default: a relative name would land in the working folder.
  const TGClass_VarnikConfig* config = VarnikConfig();
  // An empty site name is refused as well: it would yield the "TEMP" folder itself, which the
  // sites share.
  if (config == nullptr || config->ConfigSystem() == nullptr || Name().empty()) return {};
  const std::string folder = IncludeTrailingPathDelimiter(config->ConfigSystem()->PortalFolder());
  const char delimiter = PathDelimiterOf(folder);
  return folder + "TEMP" + delimiter + Name() + delimiter;
}

// Creates only the default folder. One set by the administrator is neither created nor checked
// here, and an existing default folder is left as it is.
void TGClass_VarnikConfigWebSite::MakeTempFolder() const {
  if (!TmpFileFolder().empty()) return;
  const std::string folder = TempFolder();
  // There is no path to report in this case, so the message carries the site's name; the later one
  // carries the resolved path.
  if (folder.empty()) throw EVarnikError::CreateResFmt(kMsgFolderNotCreated, EC_IOError, {Name()});
  const std::string resolved = ResolveStoredPath(folder);
  if (FolderExists(resolved)) return;
  // Both the returned code and the folder itself are checked, so a normal return means that the
  // folder existed at that moment.
  if (CreatePrivateFolders(resolved) != 0 || !FolderExists(resolved))
    throw EVarnikError::CreateResFmt(kMsgFolderNotCreated, EC_IOError, {resolved});
}

void TGClass_VarnikConfigWebSite::SetIsDefaultWebsite(bool value) {
  SetPVBoolean_ExclusiveInCollection(IsDefaultWebsiteIdent, value);
}

TGClass_VarnikConfigWebLayouts* TGClass_VarnikConfigWebSite::GetLayouts() const {
  return dynamic_cast<TGClass_VarnikConfigWebLayouts*>(ChildOf(*this, LayoutsIdent));
}

// Null both when the site has no layout collection and when no layout is marked; callers need not
// tell the two apart.
TGClass_VarnikConfigWebLayout* TGClass_VarnikConfigWebSite::GetStartLayout() const {
  const TGClass_VarnikConfigWebLayouts* layouts = GetLayouts();
  return layouts != nullptr ? layouts->GetStartLayout() : nullptr;
}

TGClass_CSV_OutputSettings* TGClass_VarnikConfigWebSite::GetCSV_OutputSettings() const {
  return dynamic_cast<TGClass_CSV_OutputSettings*>(ChildOf(*this, CSV_OutputSettingsIdent));
}

// Null when the child is missing or has another class, so a caller must decide what missing
// restrictions mean to it.
TGClass_UserRestrictions* TGClass_VarnikConfigWebSite::GetUserRestrictions() const {
  return dynamic_cast<TGClass_UserRestrictions*>(ChildOf(*this, UserRestrictionsIdent));
}

TGClass_LocalizeStrings* TGClass_VarnikConfigWebSite::GetDescriptionLocalizeStrings() const {
  return dynamic_cast<TGClass_LocalizeStrings*>(ChildOf(*this, DescriptionLocalizeStringsIdent));
}

// The root is resolved here, but name is passed on as the caller gave it. resolved may be used
// only when the result is true.
bool TGClass_VarnikConfigWebSite::ConfineToWebSiteRoot(const std::string& name,
                                                       std::string& resolved) const {
  return ConfinePath(ResolveStoredPath(GetWebSiteRoot()), name, resolved);
}

// ---- TGClass_VarnikConfigWebSites ----

VARNIK_CLASS_DEFINE(TGClass_VarnikConfigWebSites, TG_Varnik, "TGClass_VarnikConfigWebSites")

void TGClass_VarnikConfigWebSites::InitProperties() {
  LoadClassCollection(TGClass_VarnikConfigWebSite::StaticVarnikClass());
}

void TGClass_VarnikConfigWebSites::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_VarnikConfigWebSite::StaticVarnikClass();
  options.MinItemCount = 0;
}

std::string TGClass_VarnikConfigWebSites::GetUserClassName() const {
  return GetResourceText(kMsgWebsites);
}

// The same contract as Layout: null for a bad index or an item of another class.
TGClass_VarnikConfigWebSite* TGClass_VarnikConfigWebSites::WebSite(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return dynamic_cast<TGClass_VarnikConfigWebSite*>(At(index));
}

// The first marked site, or null; a server with a single unmarked site has no default site.
TGClass_VarnikConfigWebSite* TGClass_VarnikConfigWebSites::GetDefaultWebsite() const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_VarnikConfigWebSite* site = WebSite(i);
    if (site != nullptr && site->IsDefaultWebsite()) return site;
  }
  return nullptr;
}

// ---- Web apps and script settings ----

VARNIK_CLASS_DEFINE(TGClass_HTTP_WebApp, TG_Varnik, "TGClass_HTTP_WebApp")

void TGClass_HTTP_WebApp::InitProperties() {
  InitProperty<TG_PropertyString>(URLPathInfoIdent);
  InitProperty<TG_PropertyString>(IndexPageIdent);
  InitVarnikClass<TGClass_UserRestrictions>(UserRestrictionsIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(DescriptionLocalizeStringsIdent);
}

// An app without a URL path shows the localised text for an app page in its place.
std::string TGClass_HTTP_WebApp::GetUserClassName() const {
  std::string name = URLPathInfo();
  return name.empty() ? GetResourceText(kMsgAppPage) : name;
}

TGClass_UserRestrictions* TGClass_HTTP_WebApp::GetUserRestrictions() const {
  return dynamic_cast<TGClass_UserRestrictions*>(ChildOf(*this, UserRestrictionsIdent));
}

TGClass_LocalizeStrings* TGClass_HTTP_WebApp::GetDescriptionLocalizeStrings() const {
  return dynamic_cast<TGClass_LocalizeStrings*>(ChildOf(*this, DescriptionLocalizeStringsIdent));
}

VARNIK_CLASS_DEFINE(TGClass_HTTP_WebApps, TG_Varnik, "TGClass_HTTP_WebApps")

void TGClass_HTTP_WebApps::InitProperties() {
  LoadClassCollection(TGClass_HTTP_WebApp::StaticVarnikClass());
}

void TGClass_HTTP_WebApps::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_HTTP_WebApp::StaticVarnikClass();
  options.MinItemCount = 0;
}

std::string TGClass_HTTP_WebApps::GetUserClassName() const {
  return GetResourceText(kMsgRegisteredApps);
}

// The name is everything after the first slash: "/viewer" gives "viewer" and "/viewer/help" gives
// "viewer/help", which is looked up as a whole. A path without a slash, or one that ends at its
// first slash such as "/", names no app and gives null.
TGClass_HTTP_WebApp* TGClass_HTTP_WebApps::FindWebApp(std::string_view requestPath) const {
  const std::size_t slash = requestPath.find('/');
  if (slash == std::string_view::npos || slash + 1 == requestPath.size()) return nullptr;
  const std::string_view name = requestPath.substr(slash + 1);
  return dynamic_cast<TGClass_HTTP_WebApp*>(CollectionClassItemByName(name, true));
}

VARNIK_CLASS_DEFINE(TGClass_HTTP_JScriptSettings, TG_Varnik, "TGClass_HTTP_JScriptSettings")

void TGClass_HTTP_JScriptSettings::InitProperties() {
  InitProperty<TG_PropertyString>(JSPathIdent);
  InitProperty<TG_PropertyString>(HTMLMasterTemplateIdent);
  InitVarnikClass<TGClass_HTTP_WebApps>(HTTP_WebAppsIdent);
}

std::string TGClass_HTTP_JScriptSettings::GetUserClassName() const {
  return GetResourceText(kMsgApplicationTemplates);
}

// Null when the child is missing or of another class, so test it before calling FindWebApp on it.
TGClass_HTTP_WebApps* TGClass_HTTP_JScriptSettings::GetHTTP_WebApps() const {
  return dynamic_cast<TGClass_HTTP_WebApps*>(ChildOf(*this, HTTP_WebAppsIdent));
}

// ---- Registration ----

namespace {

// Connects the item numbers with names and classes. The numbers must agree with the Ident
// constants used in InitProperties; number 0 describes the items of a collection. Flags are listed
// as TG_PropertyBoolean here although InitProperties creates them as TG_PropertyByte.
void RegisterWebSiteAttributes() {
  RegisterVarnikAttributes(TGClass_VarnikConfigWebLayout::StaticVarnikClass(),
                           {{1, "URLName", "TG_PropertyString"},
                            {2, "FileName", "TG_PropertyString"},
                            {3, "IsStartLayout", "TG_PropertyBoolean"},
                            {5, "GUID", "TG_PropertyString"},
                            {6, "UserRestrictions", "TGClass_UserRestrictions"}});
  RegisterVarnikAttributes(TGClass_VarnikConfigWebLayouts::StaticVarnikClass(),
                           {{0, "VarnikConfigWebLayout", "TGClass_VarnikConfigWebLayout"}});
  // Item 5 (DBPassWD) has no JSON name: a credential is never part of a JSON form.
  RegisterVarnikAttributes(
      TGClass_VarnikConfigWebSite::StaticVarnikClass(),
      {{1, "Name", "TG_PropertyString"},
       {2, "WebSiteRoot", "TG_PropertyString"},
       {3, "DBAlias", "TG_PropertyString"},
       {4, "DBUser", "TG_PropertyString"},
       {6, "TmpFileFolder", "TG_PropertyString"},
       {7, "ImageToolsTemplate", "TG_PropertyString"},
       {8, "Layouts", "TGClass_VarnikConfigWebLayouts"},
       {9, "EnableSQLLog", "TG_PropertyBoolean"},
       {10, "EncodeURL", "TG_PropertyBoolean"},
       {11, "GUID", "TG_PropertyString"},
       {12, "IsDefaultWebsite", "TG_PropertyBoolean"},
       {13, "CSV_OutputSettings", "TGClass_CSV_OutputSettings"},
       {14, "UserRestrictions", "TGClass_UserRestrictions"},
       {15, "DescriptionLocalizeStrings", "TGClass_LocalizeStrings"}});
  RegisterVarnikAttributes(TGClass_VarnikConfigWebSites::StaticVarnikClass(),
                           {{0, "VarnikConfigWebSite", "TGClass_VarnikConfigWebSite"}});
  RegisterVarnikAttributes(TGClass_HTTP_WebApp::StaticVarnikClass(),
                           {{1, "URLPathInfo", "TG_PropertyString"},
                            {2, "IndexPage", "TG_PropertyString"},
                            {3, "UserRestrictions", "TGClass_UserRestrictions"},
                            {4, "DescriptionLocalizeStrings", "TGClass_LocalizeStrings"}});
  RegisterVarnikAttributes(TGClass_HTTP_WebApps::StaticVarnikClass(),
                           {{0, "HTTP_WebApp", "TGClass_HTTP_WebApp"}});
  RegisterVarnikAttributes(TGClass_HTTP_JScriptSettings::StaticVarnikClass(),
                           {{1, "JSPath", "TG_PropertyString"},
                            {2, "HTMLMasterTemplate", "TG_PropertyString"},
                            {3, "HTTP_WebApps", "TGClass_HTTP_WebApps"}});
}

}  // namespace

// The one call that offers this group to the class registry, including the publisher, CSV and
// data-container classes defined elsewhere. A class added above needs its line here and its item
// names in RegisterWebSiteAttributes.
void ProvideWebSiteClasses() {
  ProvideVarnikClass(kVarnikConfigWebSiteClassID, TGClass_VarnikConfigWebSite::StaticVarnikClass());
  ProvideVarnikClass(kVarnikConfigWebSitesClassID, TGClass_VarnikConfigWebSites::StaticVarnikClass());
  ProvideVarnikClass(kVarnikConfigWebLayoutClassID, TGClass_VarnikConfigWebLayout::StaticVarnikClass());
  ProvideVarnikClass(kVarnikConfigWebLayoutsClassID, TGClass_VarnikConfigWebLayouts::StaticVarnikClass());
  ProvideVarnikClass(kHTTP_JScriptSettingsClassID, TGClass_HTTP_JScriptSettings::StaticVarnikClass());
  ProvideVarnikClass(kHTTP_WebAppClassID, TGClass_HTTP_WebApp::StaticVarnikClass());
  ProvideVarnikClass(kHTTP_WebAppsClassID, TGClass_HTTP_WebApps::StaticVarnikClass());
  ProvideDataPublisherClasses();
  ProvideCSVOutputSettingsClass();
  ProvideDataContainerClasses();
  RegisterWebSiteAttributes();
}

}  // namespace varnik
