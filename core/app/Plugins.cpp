// Plugin configurations and the catalogue. A package is a program that a desktop later runs
// and its configuration names the file it starts, so both are checked against a signature
// with the catalogue's public key before anything is written; TLS alone proves only the server.
#include "core/app/Plugins.h"

#include <atomic>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "core/app/LocalizeStrings.h"
#include "core/app/UsersAndGroups.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/net/DetachedSignature.h"
#include "core/text/Identifiers.h"
#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/PathResolver.h"
#include "core/util/StreamIdentifiers.h"
#include "core/util/VarnikError.h"
#include "core/util/ZipArchive.h"

namespace varnik {

namespace fs = std::filesystem;

namespace {

// Fetches plugin configurations and pictures from an online catalogue, lists them in an in-memory
// table and installs the plugin of the table's current row. That row is shared state: CurrentGUID
// reads it, and addresses, the version check and the installation all start from its GUID.
// PrepareOnlineConfigs has to run before InstallOnlinePlugin, which searches the downloaded
// configurations and verifies the very text kept from that download. Installed configurations form
// a separate list, read by InitFromConfig and written by SaveToConfig, which a successful
// installation calls itself.
constexpr std::string_view kPluginContainerStreamID = "Varnik Plugin Container Config";
constexpr std::string_view kPluginContainerFileName = "plugins.cfg";

// IsPluginGUIDText accepts only the bare 36 characters, so a braced text of 38 loses its first and
// last character. Text without both braces passes through unchanged.
std::string NewGUIDWithoutBraces() {
  std::string guid = NewGUIDString();
  if (guid.size() >= 2 && guid.front() == '{' && guid.back() == '}') guid = guid.substr(1, guid.size() - 2);
  return guid;
}

// More than 8 characters are required, so the scheme with nothing after it is refused.
bool IsHttpsAddress(std::string_view url) { return url.size() > 8 && SameTextAscii(url.substr(0, 8), "https://"); }

// The size test has to come first, as std::equal would otherwise read past the end of a short
// body. Only the leading signature is compared; the picture itself is not decoded, and a body of
// nothing but the signature is refused.
bool IsPNG(const std::vector<std::uint8_t>& bytes) {
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return bytes.size() > sizeof kSignature && std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

std::string TextOf(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A folder beside the target on the same file system, so that renames move the files.
fs::path NewStagingFolder(const fs::path& target) {
  // The process ID keeps two running programs apart and the counter two calls within one. For a
  // target folder "abc" in process 41 the first candidate is ".abc-41-0".
  static std::atomic<unsigned> counter = 0;
  for (;;) {
    fs::path candidate = target.parent_path() / ("." + target.filename().string() + "-" + std::to_string(::getpid()) +
                                                 "-" + std::to_string(counter++));
    std::error_code error;
    // Returns false without an error when the folder already exists, perhaps left by an earlier
    // process with the same ID. The loop then tries the next number, so the caller gets a folder
    // created just now.
    if (fs::create_directories(candidate, error)) return candidate;
    // A real error, such as a missing right to write, would recur with every number; without this
    // throw the loop would not end.
    if (error) throw std::system_error(error, candidate.string());
  }
}

// Every file of staging replaces its namesake below target; other files of target stay.
void MoveFilesInto(const fs::path& staging, const fs::path& target) {
  for (auto it = fs::recursive_directory_iterator(staging); it != fs::recursive_directory_iterator(); ++it) {
    // Folders are not moved themselves but created below target as files need them, so an empty
    // folder of the package does not arrive there.
    if (it->is_directory()) continue;
    // The path inside staging is kept: "bin/a.dll" below staging becomes "bin/a.dll" below target.
    const fs::path destination = target / fs::relative(it->path(), staging);
    fs::create_directories(destination.parent_path());
    // Replaces an existing file of that name, but only works within one file system, which is why
    // staging lies beside target.
    fs::rename(it->path(), destination);
  }
}

// Unpacks the package beside the plugin folder first: the plugin folder changes only once
// every entry of the package has been written.
bool UnpackPackage(const TVarnikStream& package, const fs::path& target) {
  std::error_code error;
  // The staging folder is created in this parent, so the parent has to exist first.
  fs::create_directories(target.parent_path(), error);
  if (error) return false;
  const fs::path staging = NewStagingFolder(target);
  bool done = false;
  try {
    UnzipStreamToFolder(package, staging.string(), 0);
    // On a first installation the whole folder takes its final name in one step. On an update the
    // files are merged instead, because a rename cannot replace a folder that has content.
    if (!fs::exists(target)) {
      fs::rename(staging, target);
    } else {
      MoveFilesInto(staging, target);
    }
    done = true;
  } catch (const EVarnikError&) {
  } catch (const std::system_error&) {
  }
  // Runs on success too: after a merge the emptied folders of staging are still there, and after
  // the rename nothing is left, which remove_all does not treat as an error. Passing error keeps a
  // failed clean-up from throwing or changing the result.
  fs::remove_all(staging, error);
  return done;
}

}  // namespace

// Empty without a system configuration; InitFromConfig and SaveToConfig both test for that. No
// separator is inserted, so ConfigFolder has to end with one.
std::string PluginContainerFile() {
  const TGClass_VarnikConfigSystem* system = CurrentConfigSystem();
  return system != nullptr ? system->ConfigFolder() + std::string(kPluginContainerFileName) : std::string();
}

// Bare only: the braced form would put "{" into catalogue addresses and folder names.
bool IsPluginGUIDText(std::string_view AText) { return AText.size() == 36 && IsGUIDText(AText); }

// ---- TGClass_PluginNode ----

VARNIK_CLASS_DEFINE(TGClass_PluginNode, TG_Varnik, "TGClass_PluginNode")

void TGClass_PluginNode::InitProperties() {
  if (InitProperty<TG_PropertyByte>(AllowOpenMethodsIdent)) SetFlag(AllowOpenMethodsIdent, true);
  if (InitProperty<TG_PropertyByte>(DBNodeStateIdent)) SetDBNodeState(pns_both);
  if (InitProperty<TG_PropertyByte>(AvailableOnDatabaseIdent)) SetFlag(AvailableOnDatabaseIdent, true);
  // No default is set for these, so they keep the value a new property starts with; of the places
  // a plugin can be available in, only the database is switched on above.
  for (const std::int32_t ident : {AvailableOnProjectIdent, AvailableOnObjectQueryIdent, AvailableOnMESQueryIdent,
                                   AvailableOnObjectIdent, AvailableOnMESPointIdent, NoOtherMethodsIdent})
    InitProperty<TG_PropertyByte>(ident);
  if (InitProperty<TG_PropertyByte>(ProjectNodeStateIdent)) SetProjectNodeState(pns_both);
  InitProperty<TG_PropertyByte>(WaitForFinishIdent);
}

std::string TGClass_PluginNode::GetUserClassName() const { return GetResourceText(kMsgDisplayConditions); }

// ---- TGClass_PluginConfiguration ----

VARNIK_CLASS_DEFINE(TGClass_PluginConfiguration, TG_Varnik, "TGClass_PluginConfiguration")

void TGClass_PluginConfiguration::InitProperties() {
  if (InitProperty<TG_PropertyByte>(PluginTypeIdent)) SetPluginType(pt_VarnikMonitored);
  if (InitProperty<TG_PropertyString>(PluginVersionIdent)) SetPluginVersion("1.0");
  if (InitProperty<TG_PropertyString>(RequiredVarnikVersionIdent)) SetRequiredVarnikVersion("9.0");
  // Drawn only when InitProperty reports true. An unconditional new GUID would give a stored
  // configuration another identity, and FindByGUID would no longer match it with its catalogue
  // entry.
  if (InitProperty<TG_PropertyString>(PluginGUIDIdent)) SetPluginGUID(NewGUIDWithoutBraces());
  InitProperty<TG_PropertyString>(DLLFileIdent);
  if (InitProperty<TG_PropertyByte>(ActiveIdent)) SetActive(true);
  InitVarnikClass<TGClass_LocalizeStrings>(DisplayNameLocalizeStringsIdent);
  InitVarnikClass<TGClass_PluginNode>(PluginNodeIdent);
  InitProperty<TG_PropertyString>(ASMIDIdent);
  InitProperty<TG_PropertyString>(ProgIDIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(DescriptionLocalizeStringsIdent);
  InitVarnikClass<TGClass_UserRestrictions>(UserRestrictionsIdent);
  InitProperty<TG_PropertyByte>(OfficialVarnikPluginIdent);
}

std::string TGClass_PluginConfiguration::GetUserClassName() const {
  const std::string name = GetDisplayName();
  return name.empty() ? GetResourceText(kMsgUntitled) : name;
}

// With the GUID of its source the copy could not be found, since FindByGUID returns the first
// match. The official mark is dropped because it belongs to configurations installed from the
// catalogue.
void TGClass_PluginConfiguration::AfterUserDuplicateCollectionItem(TG_Varnik* /*ASource*/) {
  SetPluginGUID(NewGUIDWithoutBraces());
  SetOfficialVarnikPlugin(false);
}

TGClass_LocalizeStrings* TGClass_PluginConfiguration::GetDisplayNameLocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, DisplayNameLocalizeStringsIdent);
}

TGClass_LocalizeStrings* TGClass_PluginConfiguration::GetDescriptionLocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, DescriptionLocalizeStringsIdent);
}

TGClass_PluginNode* TGClass_PluginConfiguration::GetPluginNode() const {
  return ChildAs<TGClass_PluginNode>(*this, PluginNodeIdent);
}

TGClass_UserRestrictions* TGClass_PluginConfiguration::GetUserRestrictions() const {
  return ChildAs<TGClass_UserRestrictions>(*this, UserRestrictionsIdent);
}

// Empty when the child is missing or has no text. GetUserClassName puts a substitute in its place,
// while PrepareOnlineConfigs writes the empty text to the table.
std::string TGClass_PluginConfiguration::GetDisplayName() const {
  const TGClass_LocalizeStrings* strings = GetDisplayNameLocalizeStrings();
  return strings != nullptr ? strings->GetUIString(gstr_automatic) : std::string();
}

std::string TGClass_PluginConfiguration::GetDescription() const {
  const TGClass_LocalizeStrings* strings = GetDescriptionLocalizeStrings();
  return strings != nullptr ? strings->GetUIString(gstr_automatic) : std::string();
}

// Each type needs an existing file; the two types tested below also need both ASMID and ProgID.
// Whether the plugin is active plays no part.
bool TGClass_PluginConfiguration::GetSettingValid() const {
  const std::string file = DLLFile();
  if (file.empty() || !FileExists(file)) return false;
  const TPluginType type = GetPluginType();
  if (type == pt_VarnikMonitored || type == pt_WPF) return !ASMID().empty() && !ProgID().empty();
  return true;
}

// ---- TGClass_PluginConfigurations ----

VARNIK_CLASS_DEFINE(TGClass_PluginConfigurations, TG_Varnik, "TGClass_PluginConfigurations")

void TGClass_PluginConfigurations::InitProperties() {
  LoadClassCollection(TGClass_PluginConfiguration::StaticVarnikClass());
}

std::string TGClass_PluginConfigurations::GetUserClassName() const { return GetResourceText(kMsgInstalledPlugins); }

TGClass_PluginConfiguration* TGClass_PluginConfigurations::Configuration(std::int32_t AIndex) const {
  return MemberAs<TGClass_PluginConfiguration>(*this, AIndex);
}

TGClass_PluginConfiguration* TGClass_PluginConfigurations::AddConfiguration() {
  return static_cast<TGClass_PluginConfiguration*>(
      AddClassToCollection(TGClass_PluginConfiguration::StaticVarnikClass()));
}

// Compares the text exactly, so the same GUID in another letter case is not found. An empty AGUID
// would match a configuration whose GUID is empty, so callers have to rule that out.
TGClass_PluginConfiguration* TGClass_PluginConfigurations::FindByGUID(std::string_view AGUID) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_PluginConfiguration* configuration = Configuration(i);
    if (configuration != nullptr && configuration->PluginGUID() == AGUID) return configuration;
  }
  return nullptr;
}

// ---- TGClass_PluginContainer ----

VARNIK_CLASS_DEFINE_STREAM(TGClass_PluginContainer, TG_Varnik, "TGClass_PluginContainer",
                           TVarnikStreamMetadata{.StreamIdentifier = *FindStreamIdentifier(kPluginContainerStreamID)})

TGClass_PluginContainer::TGClass_PluginContainer()
    : FOnlineConfigs(TG_Varnik::CreateRoot<TGClass_PluginConfigurations>()) {
  FMemTable.AddFieldDef("PluginGUID", TVarnikMemFieldType::String, 38);
  FMemTable.AddFieldDef("Name", TVarnikMemFieldType::String, 255);
  FMemTable.AddFieldDef("Description", TVarnikMemFieldType::Memo);
  // The table opens without rows, and PrepareOnlineConfigs and PrepareImages return at once until
  // rows with a GUID have been added.
  FMemTable.Open();
}

TGClass_PluginContainer::~TGClass_PluginContainer() = default;

void TGClass_PluginContainer::InitProperties() { InitVarnikClass<TGClass_PluginConfigurations>(1); }

std::string TGClass_PluginContainer::GetUserClassName() const { return GetResourceText(kMsgConfigurePlugins); }

TGClass_PluginConfigurations* TGClass_PluginContainer::GetPluginConfigurations() const {
  return ChildAs<TGClass_PluginConfigurations>(*this, 1);
}

// A missing file is a normal state, reported as false, and leaves the container as it was.
bool TGClass_PluginContainer::InitFromConfig() {
  const std::string file = PluginContainerFile();
  if (file.empty() || !FileExists(file)) return false;
  LoadVarnikClassFromFile(file, true);
  return true;
}

void TGClass_PluginContainer::SaveToConfig() {
  const std::string file = PluginContainerFile();
  // Throws where InitFromConfig returns false: nothing to read is normal, but a change that cannot
  // be saved must not go unnoticed.
  if (file.empty()) throw EVarnikError::CreateResFmt(kMsgFileNotCreated, {std::string(kPluginContainerFileName)});
  ForceFileFolder(file);
  SaveVarnikClassToFile(ResolveStoredPath(file));
}

// An empty result means "no address", and Fetch turns it into a plain failure, so callers can pass
// it on unchecked. The parts are joined as they are: the base has to end with its own slash, while
// the suffix brings its own, as in "/config.json".
std::string TGClass_PluginContainer::CatalogAddress(std::string_view AGUID, std::string_view ASuffix) const {
  const TGClass_VarnikConfigSystem* system = CurrentConfigSystem();
  // The GUID goes into the address: only a GUID text may, and only below an HTTPS base.
  if (system == nullptr || !IsHttpsAddress(system->PluginCatalogURL) || !IsPluginGUIDText(AGUID)) return {};
  return system->PluginCatalogURL + std::string(AGUID) + std::string(ASuffix);
}

// Empty without a current row. An empty text is no GUID, so CatalogAddress and InstallOnlinePlugin
// stop there.
std::string TGClass_PluginContainer::CurrentGUID() const {
  if (FMemTable.RecordCount() == 0 || FMemTable.RecNo() < 0) return {};
  return FMemTable.FieldValue("PluginGUID").AsString();
}

bool TGClass_PluginContainer::Fetch(const std::string& AURL, std::int64_t ACap,
                                    std::vector<std::uint8_t>& ABody) const {
  // Cleared first so that a reused vector does not show an earlier body after a failure.
  ABody.clear();
  if (AURL.empty()) return false;
  // Works on a copy: HTTPS and the size cap are set on top of whatever HTTPOptions holds, and
  // HTTPOptions itself stays unchanged for the next call.
  THTTPClientOptions options = HTTPOptions;
  options.HttpsOnly = true;
  options.MaxBodySize = ACap;
  TVarnikHTTPHelper client;
  client.SetOptions(std::move(options));
  TVarnikStream body;
  const bool completed = client.Get(AURL, body);
  const long status = client.LastHTTPStatus();
  // A completed request is not enough, because a server also sends a body with a 404. Only 200 to
  // 299 counts, and ABody is filled only after this test.
  if (!completed || status < 200 || status > 299) return false;
  ABody = body.Bytes();
  return true;
}

// A signature that cannot be fetched counts the same as one that does not match. AData is what the
// caller already holds, so the bytes checked are the bytes used later.
bool TGClass_PluginContainer::VerifiedBy(const std::string& ASignatureURL, const std::string& AKeyFile,
                                         const std::vector<std::uint8_t>& AData) const {
  std::vector<std::uint8_t> signature;
  return Fetch(ASignatureURL, Limits.Signature, signature) && VerifyDetachedSignature(AKeyFile, AData, signature);
}

// After a failed signature check ABody still contains the download, so a caller may use it only
// when the result is true.
bool TGClass_PluginContainer::FetchSigned(const std::string& AURL, std::int64_t ACap, const std::string& AKeyFile,
                                          std::vector<std::uint8_t>& ABody) const {
  if (!Fetch(AURL, ACap, ABody)) return false;
  return VerifiedBy(AURL + ".sig", AKeyFile, ABody);
}

void TGClass_PluginContainer::PrepareOnlineConfigs() {
  if (FMemTable.RecordCount() == 0) return;
  // Moves the current row that CurrentGUID reads. A row chosen earlier is no longer current
  // afterwards, so the choice has to be made after this method and PrepareImages.
  for (FMemTable.First(); !FMemTable.Eof(); FMemTable.Next()) {
    std::vector<std::uint8_t> body;
    // Here the configuration only serves for display, and its signature is checked when it is
    // installed. A row whose download fails keeps its Name and Description, and the loop goes on.
    if (!Fetch(CatalogAddress(CurrentGUID(), "/config.json"), Limits.Configuration, body)) continue;
    auto configuration = TG_Varnik::CreateRoot<TGClass_PluginConfiguration>();
    configuration->LoadFromClassJSONString(TextOf(body));
    TG_Varnik* added = FOnlineConfigs->AddClassCopyToCollection(configuration.get());
    // FOnlineBodies runs parallel to FOnlineConfigs by index: when a third configuration is added,
    // the size becomes 3 and back() is index 2, the same as the configuration's. Adding to or
    // removing from one list alone would pair a configuration with the wrong text.
    FOnlineBodies.resize(static_cast<std::size_t>(FOnlineConfigs->Count()));
    // The received text is kept as it came because the signature covers these bytes; JSON written
    // anew from the object could differ in spacing or order and would fail the check.
    FOnlineBodies.back() = TextOf(body);
    const auto* online = static_cast<const TGClass_PluginConfiguration*>(added);
    FMemTable.Edit();
    FMemTable.SetFieldValue("Name", TVarValue(online->GetDisplayName()));
    FMemTable.SetFieldValue("Description", TVarValue(online->GetDescription()));
    FMemTable.Post();
  }
}

void TGClass_PluginContainer::PrepareImages() {
  if (FMemTable.RecordCount() == 0) return;
  for (FMemTable.First(); !FMemTable.Eof(); FMemTable.Next()) {
    std::vector<std::uint8_t> body;
    if (!Fetch(CatalogAddress(CurrentGUID(), ".png"), Limits.Picture, body) || !IsPNG(body)) continue;
    // Only rows with a usable picture add an entry, so a position in FImageList counts pictures,
    // not table rows: if the second of three rows has none, the third row's picture is at index 1.
    FImageList.push_back(TPluginPicture{std::move(body)});
  }
}

void TGClass_PluginContainer::CheckCurrentPluginConfig(bool& AInstalled, bool& AOutdated) const {
  const std::string guid = CurrentGUID();
  const TGClass_PluginConfiguration* installed = GetPluginConfigurations()->FindByGUID(guid);
  // The empty test matters because FindByGUID could match an installed entry that has no GUID
  // itself.
  AInstalled = !guid.empty() && installed != nullptr;
  const TGClass_PluginConfiguration* online = FOnlineConfigs->FindByGUID(guid);
  // AInstalled comes first because it guarantees that installed is not null when its version is
  // read. A plugin without a downloaded configuration is never outdated, and equal versions are
  // not either.
  AOutdated = AInstalled && online != nullptr &&
              CompareDottedNumbers(installed->PluginVersion(), online->PluginVersion()) < 0;
}

bool TGClass_PluginContainer::InstallOnlinePlugin() {
  const std::string guid = CurrentGUID();
  // The GUID also becomes a folder name below, and this form leaves no room for path separators or
  // "..".
  if (!IsPluginGUIDText(guid)) return false;
  std::int32_t onlineIndex = -1;
  // Searches by index rather than with FindByGUID, because the same index is needed for
  // FOnlineBodies.
  for (std::int32_t i = 0; i < FOnlineConfigs->Count() && onlineIndex < 0; ++i) {
    if (FOnlineConfigs->Configuration(i) != nullptr && FOnlineConfigs->Configuration(i)->PluginGUID() == guid)
      onlineIndex = i;
  }
  // Throws instead of returning false: the row is valid, but its configuration was not downloaded,
  // so there is nothing to install from.
  if (onlineIndex < 0) throw EVarnikError::CreateResFmt(kMsgPluginConfigurationMissing, {guid});
  const TGClass_VarnikConfigSystem* system = CurrentConfigSystem();
  // Without a public key nothing can be verified, so the installation is refused rather than
  // carried out unchecked.
  if (system == nullptr || system->PluginCatalogKey.empty()) return false;
  const std::string& key = system->PluginCatalogKey;

  const std::string& body = FOnlineBodies[static_cast<std::size_t>(onlineIndex)];
  // Checks the text downloaded earlier against a signature fetched now. If the catalogue has since
  // published another configuration with a new signature, the two do not match and the
  // configuration must be downloaded again.
  if (!VerifiedBy(CatalogAddress(guid, "/config.json.sig"), key, std::vector<std::uint8_t>(body.begin(), body.end())))
    return false;
  std::vector<std::uint8_t> package;
  // The package has a signature of its own. Both checks have to pass before the first write to
  // disk.
  if (!FetchSigned(CatalogAddress(guid, "/plugin.zip"), Limits.Package, key, package)) return false;
  const fs::path target = fs::path(ResolveStoredPath(system->PluginFolder())) / guid;
  // The configuration is registered only after the files are in place, so a failed unpacking
  // leaves the list of installed plugins as it was.
  if (!UnpackPackage(TVarnikStream(std::move(package)), target)) return false;

  TGClass_PluginConfigurations* installed = GetPluginConfigurations();
  TGClass_PluginConfiguration* configuration = installed->FindByGUID(guid);
  // An existing entry is reused, so installing a newer version updates it instead of adding a
  // second one with the same GUID.
  if (configuration == nullptr) configuration = installed->AddConfiguration();
  configuration->AssignClass(FOnlineConfigs->Configuration(onlineIndex));
  // Has to follow AssignClass, which would otherwise overwrite the mark with the value from the
  // catalogue's configuration.
  configuration->SetOfficialVarnikPlugin(true);
  SaveToConfig();
  return true;
}

// Takes the name from GetUserClassName, so a plugin without a display name still gets the
// substitute text. Without a plugin node the availability and state fields keep the defaults of
// TMethodPluginRecord.
TMethodPluginRecord PluginMethodRecordOf(const TGClass_PluginConfiguration& AConfiguration) {
  TMethodPluginRecord record;
  record.PluginType = AConfiguration.GetPluginType();
  record.DisplayName = AConfiguration.GetUserClassName();
  record.ImageIndex = AConfiguration.ImageIndex;
  if (const TGClass_PluginNode* node = AConfiguration.GetPluginNode()) {
    record.AvailableOnDatabase = node->Flag(TGClass_PluginNode::AvailableOnDatabaseIdent);
    record.AvailableOnProject = node->Flag(TGClass_PluginNode::AvailableOnProjectIdent);
    record.AvailableOnObjectQuery = node->Flag(TGClass_PluginNode::AvailableOnObjectQueryIdent);
    record.AvailableOnMESQuery = node->Flag(TGClass_PluginNode::AvailableOnMESQueryIdent);
    record.AvailableOnObject = node->Flag(TGClass_PluginNode::AvailableOnObjectIdent);
    record.AvailableOnMESPoint = node->Flag(TGClass_PluginNode::AvailableOnMESPointIdent);
    record.DBNodeState = node->GetDBNodeState();
    record.ProjectNodeState = node->GetProjectNodeState();
  }
  return record;
}

void ProvidePluginClasses() {
  ProvideVarnikClass(kPluginNodeClassID, TGClass_PluginNode::StaticVarnikClass());
  // The numbers are the identifiers under which InitProperties creates the properties; one added
  // there needs its line here with the same number.
  RegisterVarnikAttributes(TGClass_PluginNode::StaticVarnikClass(),
                           {{1, "AllowOpenMethods", "TG_PropertyBoolean"},
                            {2, "DBNodeState", "TG_PropertyByte"},
                            {3, "AvailableOnDatabase", "TG_PropertyBoolean"},
                            {4, "AvailableOnProject", "TG_PropertyBoolean"},
                            {5, "AvailableOnObjectQuery", "TG_PropertyBoolean"},
                            {6, "AvailableOnMESQuery", "TG_PropertyBoolean"},
                            {7, "AvailableOnObject", "TG_PropertyBoolean"},
                            {8, "AvailableOnMESPoint", "TG_PropertyBoolean"},
                            {9, "NoOtherMethods", "TG_PropertyBoolean"},
                            {10, "ProjectNodeState", "TG_PropertyByte"},
                            {11, "WaitForFinish", "TG_PropertyBoolean"}});
  ProvideVarnikClass(kPluginConfigurationClassID, TGClass_PluginConfiguration::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_PluginConfiguration::StaticVarnikClass(),
                           {{1, "PluginType", "TG_PropertyByte"},
                            {2, "PluginVersion", "TG_PropertyString"},
                            {3, "RequiredVarnikVersion", "TG_PropertyString"},
                            {4, "PluginGUID", "TG_PropertyString"},
                            {5, "DLLFile", "TG_PropertyString"},
                            {6, "Active", "TG_PropertyBoolean"},
                            {7, "DisplayNameLocalizeStrings", "TGClass_LocalizeStrings"},
                            {8, "PluginNode", "TGClass_PluginNode"},
                            {9, "ASMID", "TG_PropertyString"},
                            {10, "ProgID", "TG_PropertyString"},
                            {11, "DescriptionLocalizeStrings", "TGClass_LocalizeStrings"},
                            {12, "UserRestrictions", "TGClass_UserRestrictions"},
                            {13, "OfficialVarnikPlugin", "TG_PropertyBoolean"}});
  ProvideVarnikClass(kPluginConfigurationsClassID, TGClass_PluginConfigurations::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_PluginConfigurations::StaticVarnikClass(),
                           {{0, "PluginConfiguration", "TGClass_PluginConfiguration"}});
  ProvideVarnikClass(kPluginContainerClassID, TGClass_PluginContainer::StaticVarnikClass());
  // Number 1 is the child that InitProperties creates and GetPluginConfigurations reads, so the
  // three places must change together.
  RegisterVarnikAttributes(TGClass_PluginContainer::StaticVarnikClass(),
                           {{1, "PluginConfigurations", "TGClass_PluginConfigurations"}});
}

}  // namespace varnik
