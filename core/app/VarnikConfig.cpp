// The application configuration: folders, the sections of "VARNIK.INI", the path macro, the
// command line and the process-wide instance.
#include "core/app/VarnikConfig.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <iterator>
#include <span>
#include <system_error>

#include "core/app/CustomerSwitches.h"
#include "core/app/DataseqCalculation.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/util/Messages.h"
#include "core/util/SafeFile.h"
#include "core/util/VarnikError.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/text/DateText.h"
#include "core/text/StringBuild.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/ExtIniFile.h"
#include "core/util/FileFunctions.h"
#include "core/util/UserDesktop.h"

namespace varnik {

namespace {

// ReplaceRootMacro, ExpandRootMacro and CollapseRootMacro all use this one spelling.
// ExpandRootMacro searches an upper-cased copy of the path for it with a case-sensitive find, so
// the constant must hold no lower-case letters.
constexpr std::string_view kRootMacro = kProgramDataPlaceholder;
constexpr std::uint16_t kDefaultHelpKey = 112;  // F1

// Every "$%VARNIKROOT$" (any case) replaced by the folder as it is, delimiter included; the
// sections' own readings use this plain form, only ExpandVarnikRootMacro avoids the doubling.
std::string ReplaceRootMacro(std::string_view text, std::string_view folder) {
  // With the folder "D:\Data\", "$%VARNIKROOT$LAYOUTS" becomes "D:\Data\LAYOUTS", while
  // "$%VARNIKROOT$\LAYOUTS" becomes "D:\Data\\LAYOUTS".
  return ReplaceAllIgnoreCase(text, kRootMacro, folder);
}

// A folder text ending in one delimiter; an empty text becomes the delimiter alone.
std::string WithTrailingDelimiter(std::string_view folder) {
  // A missing "InstallSource" or "LocalRTF" key therefore ends up as "\", so testing those
  // settings for an empty text does not tell whether the key was present.
  return folder.empty() ? std::string("\\") : IncludeTrailingPathDelimiter(folder);
}

// Trailing delimiters removed, then exactly one appended.
std::string WithOneTrailingDelimiter(std::string_view folder) {
  // The delimiter is chosen from the untrimmed text and added even when nothing else is left, so
  // the result is never empty. SyslibFolder relies on that to recognise a folder that has been
  // read.
  return TrimRightChars(folder, U"\\/") + PathDelimiterOf(folder);
}

// The "F1" to "F12" of the help key: the number in the second and third characters plus 111.
std::uint16_t HelpKeyOfText(std::string_view text) {
  // "F5" gives 5 + 111 = 116 and "F12" gives 123. A small "f", a missing number or one outside 1
  // to 12 gives the default 112. Characters after the third are not looked at.
  if (!text.starts_with('F')) return kDefaultHelpKey;
  std::int32_t number = 0;
  if (!TryParseInt32(CharSubstr(text, 1, 2), number) || number < 1 || number > 12) return kDefaultHelpKey;
  return static_cast<std::uint16_t>(number + 111);
}

// A missing key and a text that is no number both count as 0; no error is raised for either.
std::int32_t IntegerOrZero(std::string_view text) {
  std::int32_t value = 0;
  return TryParseInt32(text, value) ? value : 0;
}

// A configuration section's owner, or null for a section made on its own.
TGClass_VarnikConfig* OwningConfig(const TG_Varnik& section) {
  // The class check is what makes the static_cast valid: a section can also be created as a root
  // or below some other object.
  TG_Varnik* parent = section.ParentVarnik;
  return parent != nullptr && parent->InheritsFrom(TGClass_VarnikConfig::StaticVarnikClass())
             ? static_cast<TGClass_VarnikConfig*>(parent)
             : nullptr;
}

// The section's own configuration comes first because StartVarnikConfig publishes the process-wide
// pointer only after the ini file has been read. During that first read ExpandVarnikRootMacro
// would find no configuration and leave the macro in the path.
std::string ExpandWithOwner(const TG_Varnik& section, std::string_view path) {
  const TGClass_VarnikConfig* config = OwningConfig(section);
  return config != nullptr ? config->ExpandRootMacro(path) : ExpandVarnikRootMacro(path);
}

// The process-wide instance: owned here, handed out as a pointer that readers on any thread
// load once.
std::unique_ptr<TGClass_VarnikConfig>& ProcessConfigOwner() {
  // A function-local static, so the owner exists from its first use on, whatever the order in
  // which the static objects of the program are constructed.
  static std::unique_ptr<TGClass_VarnikConfig> owner;
  return owner;
}
// Set after the owner holds the object and cleared before the owner frees it. Loading the pointer
// does not keep the object alive, so a pointer obtained earlier must not be used once
// StopVarnikConfig has run.
std::atomic<TGClass_VarnikConfig*> ProcessConfig{nullptr};

// The kernel's text holds each argument followed by a zero byte: "varnik\0-ti\0" is split into
// "varnik" and "-ti", and removing the program name leaves "-ti". An empty argument, two zero
// bytes in a row, is kept as an empty text so that the others keep their places.
std::vector<std::string> ReadProcessParameters() {
  std::string bytes;
  try {
    bytes = ReadWholeFile("/proc/self/cmdline");
  } catch (const std::system_error&) {
    // No process file system: the parameters stay empty, as on a system without one.
  }
  std::vector<std::string> arguments;
  std::size_t start = 0;
  while (start < bytes.size()) {
    // A last argument without its zero byte runs to the end of the text; start then lies one past
    // the size and the loop ends.
    std::size_t end = bytes.find('\0', start);
    if (end == std::string::npos) end = bytes.size();
    arguments.emplace_back(bytes, start, end - start);
    start = end + 1;
  }
  // The first argument is the program's own name.
  if (!arguments.empty()) arguments.erase(arguments.begin());
  return arguments;
}

}  // namespace

// ---- TSwappedStringList ----

std::shared_ptr<const TStringList> TSwappedStringList::Load() const {
  // The shared pointer is copied under the lock, so the caller holds its own reference. Its list
  // stays alive and unchanged even when Store puts another one in place a moment later.
  const std::lock_guard lock(FLock);
  return FList;
}

// Readers get either the old list or the complete new one. Fill and sort a list before passing it
// in, because from here on it is shared with readers as const.
void TSwappedStringList::Store(std::shared_ptr<const TStringList> list) {
  const std::lock_guard lock(FLock);
  // The old list leaves with the argument, after the lock: its last reader may free it.
  FList.swap(list);
}

// ---- Command line ----

TVarnikProcessOrigin CurrentProcessOrigin() {
  TVarnikProcessOrigin origin;
  std::error_code error;
  // The overload with an error code does not throw for a link that can't be read; the result is
  // then an empty path and ExecutableFile stays empty.
  origin.ExecutableFile = std::filesystem::read_symlink("/proc/self/exe", error).string();
  origin.Parameters = ReadProcessParameters();
  return origin;
}

void ParseCommandLine(VARNIK_StartInfo& StartInfo) { ParseCommandLine(CurrentProcessOrigin(), StartInfo); }

// Everything from an earlier parse is dropped first. The options "-ti", "-af" and "-em" are
// matched by prefix and exact case, with the value following directly: "-emRun" gives
// ExecuteMethod "Run". When an option occurs twice, the later one wins.
void ParseCommandLine(const TVarnikProcessOrigin& Origin, VARNIK_StartInfo& StartInfo) {
  StartInfo = VARNIK_StartInfo{};
  StartInfo.ApplicationEXE = Origin.ExecutableFile;
  for (const std::string& parameter : Origin.Parameters) {
    const std::string text = StripQuotes(parameter);
    if (text.starts_with("-ti")) {
      StartInfo.StartAsTray = true;
    } else if (text.starts_with("-af")) {
      // "-afD:\Data" yields "D:\Data\" if that folder exists. Otherwise the option is ignored and
      // Start falls back to the application folder; the text is not tried as a graphic file
      // either, since its branch is already taken.
      const std::string folder = text.substr(3);
      if (FolderExists(folder)) StartInfo.AF_Folder = IncludeTrailingPathDelimiter(folder);
    } else if (text.starts_with("-em")) {
      StartInfo.ExecuteMethod = text.substr(3);
    } else if (SameTextAscii(text, "-Service")) {
      // Only the maker's development machines start as a service this way; no server is one.
      StartInfo.StartAsService = false;
    } else if (FileExists(text)) {
      // Tested last, so a text that matches an option is never taken as a file. With several
      // existing files the last one is kept, and texts that match nothing are ignored.
      StartInfo.LoadGraphicFile = text;
    }
  }
}

// ---- TGClass_VarnikConfigSystem ----

VARNIK_CLASS_DEFINE(TGClass_VarnikConfigSystem, TG_Varnik, "TGClass_VarnikConfigSystem")

TGClass_VarnikConfig* TGClass_VarnikConfigSystem::Config() const { return OwningConfig(*this); }

// Until a data folder is set, the application folder serves as one. Start relies on this when it
// gets neither a folder nor a usable "-af" option.
std::string TGClass_VarnikConfigSystem::ProgramDataFolder() const {
  return FProgramDataFolder.empty() ? FApplicationFolder : FProgramDataFolder;
}

// The leading :: is needed: inside this class the plain name finds this very method, which would
// then call itself without end. Only a configuration marked as publishing changes the process-wide
// folder, so a second instance can be read without disturbing the running program.
void TGClass_VarnikConfigSystem::SetProgramDataFolder(std::string_view AValue) {
  FProgramDataFolder = IncludeTrailingPathDelimiter(AValue);
  const TGClass_VarnikConfig* config = Config();
  if (config != nullptr && config->PublishesProcessSettings()) ::varnik::SetProgramDataFolder(ProgramDataFolder());
}

// What gets published is the resulting data folder, not AValue: the application folder counts only
// while no data folder has been set.
void TGClass_VarnikConfigSystem::SetApplicationFolder(std::string_view AValue) {
  FApplicationFolder = IncludeTrailingPathDelimiter(AValue);
  const TGClass_VarnikConfig* config = Config();
  if (config != nullptr && config->PublishesProcessSettings()) ::varnik::SetProgramDataFolder(ProgramDataFolder());
}

// Before the ini file is read, this follows the program-data folder. ReadFromVarnikIni stores a
// text that is never empty, so afterwards a change of the data folder no longer moves SYSLIB until
// the file is read again.
std::string TGClass_VarnikConfigSystem::SyslibFolder() const {
  return FSyslibFolder.empty() ? SubFolder("SYSLIB") : FSyslibFolder;
}

// PD + path + delimiter, path written with "\" and given the program-data folder's delimiter.
std::string TGClass_VarnikConfigSystem::SubFolder(std::string_view path) const {
  // With the data folder "/srv/varnik/", "EGIS\SRTMCACHE" becomes "/srv/varnik/EGIS/SRTMCACHE/".
  // The parts are simply joined, so the data folder must already end in a delimiter, which its
  // setters see to.
  const std::string folder = ProgramDataFolder();
  const char delimiter = PathDelimiterOf(folder);
  std::string sub(path);
  std::replace(sub.begin(), sub.end(), '\\', delimiter);
  return folder + sub + delimiter;
}

// These folders are put together anew at each call and so follow every change of the program-data
// folder. Write nested paths with "\"; SubFolder converts them.
std::string TGClass_VarnikConfigSystem::LayoutFolder() const { return SubFolder("LAYOUTS"); }
std::string TGClass_VarnikConfigSystem::QueryDefFolder() const { return SubFolder("QUERYDEF"); }
std::string TGClass_VarnikConfigSystem::SourceFolder() const { return SubFolder("SOURCE"); }
std::string TGClass_VarnikConfigSystem::CGMLibFolder() const { return SubFolder("CGMLIB"); }
std::string TGClass_VarnikConfigSystem::ConfigFolder() const { return SubFolder("CONFIG"); }
std::string TGClass_VarnikConfigSystem::PluginFolder() const { return SubFolder("PLUGIN"); }
std::string TGClass_VarnikConfigSystem::PortalFolder() const { return SubFolder("PORTAL"); }
std::string TGClass_VarnikConfigSystem::WebSitesFolder() const { return SubFolder("PORTAL\\WEBSITES"); }
std::string TGClass_VarnikConfigSystem::WebTemplatesFolder() const { return SubFolder("PORTAL\\TEMPLATES"); }
std::string TGClass_VarnikConfigSystem::SRTMCacheFolder() const { return SubFolder("EGIS\\SRTMCACHE"); }
std::string TGClass_VarnikConfigSystem::EGISLayoutFolder() const { return SubFolder("EGIS\\LAYOUTS"); }
// Lower case as the stored configurations name it.
std::string TGClass_VarnikConfigSystem::MxDatabasesFolder() const { return SubFolder("databases"); }
std::string TGClass_VarnikConfigSystem::UpdateFolder() const { return SubFolder("UPDATE"); }
std::string TGClass_VarnikConfigSystem::UpdateShuttleFolder() const { return SubFolder("UPDATESHUTTLE"); }
std::string TGClass_VarnikConfigSystem::ShuttleFolder() const { return SubFolder("SHUTTLE"); }
// The file names are appended without a delimiter because the folder texts already end in one:
// "D:\Data\CONFIG\" + "TMSConfig.cfg".
std::string TGClass_VarnikConfigSystem::ObjectsLstFile() const { return ProgramDataFolder() + "OBJECTS.LST"; }
std::string TGClass_VarnikConfigSystem::XMLTemplateFile() const { return ConfigFolder() + "XMLTemplates.vxc"; }
std::string TGClass_VarnikConfigSystem::TMSConfigFile() const { return ConfigFolder() + "TMSConfig.cfg"; }
std::string TGClass_VarnikConfigSystem::GrainConfFile() const { return ConfigFolder() + "GrainConf.vxc"; }
std::string TGClass_VarnikConfigSystem::KorvelConfFile() const { return ConfigFolder() + "KorvelConfig.set"; }
std::string TGClass_VarnikConfigSystem::UsersAndGroupsConfFile() const {
  return ConfigFolder() + "UsersAndGroups.set";
}
std::string TGClass_VarnikConfigSystem::MethodRestrictionConfig() const {
  return ConfigFolder() + "MethodRestrictions.set";
}
std::string TGClass_VarnikConfigSystem::SEP3ConvConf() const { return ConfigFolder() + "ABDBSEP3.CNV"; }
std::string TGClass_VarnikConfigSystem::SurferTemplateFile() const {
  return ConfigFolder() + "InterpolationTemplates.set";
}

// "ProgramData" has to be handled before "SysPath", since the SYSLIB folder is built from the data
// folder that results. Without the key the folder set by Start stays, whereas the plain settings
// further down are overwritten at every read.
void TGClass_VarnikConfigSystem::ReadFromVarnikIni(const TExtIniFile& TheIniFile) {
  TStringList lines;
  TheIniFile.ReadSectionValues("System", lines);

  const std::string programData = lines.Values("ProgramData");
  if (!programData.empty()) SetProgramDataFolder(programData);
  const std::string sysPath = lines.Values("SysPath");
  const std::string folder = ProgramDataFolder();
  // With the data folder "D:\Data\", a missing SysPath gives "D:\Data\SYSLIB\" and
  // "$%VARNIKROOT$LIB" gives "D:\Data\LIB\".
  FSyslibFolder = WithOneTrailingDelimiter(sysPath.empty() ? folder + "SYSLIB" : ReplaceRootMacro(sysPath, folder));

  SystemEdit = GetListBoolNotFalse(lines, "SysObjChange", true);
  LongHelpShortCut = HelpKeyOfText(lines.Values("LongHelpShortCut"));
  const TGClass_VarnikConfig* config = Config();
  // HelpShortCutKey is process-wide, so it follows the same rule as the published data folder: a
  // configuration that does not publish keeps its key to itself.
  if (config != nullptr && config->PublishesProcessSettings()) HelpShortCutKey = LongHelpShortCut;
  EditKorvelConfig = GetListBool(lines, "EditKorvelConfig", false);

  SystemPassword = lines.Values("SysPassword");
  // Taken as written, like "SysVLL" below: a root macro is not replaced here and no delimiter is
  // added.
  ExecuteFolder = lines.Values("ExecutePath");
  SystemLayoutList = lines.Values("SysVLL");
  ComServerPlugins = GetListBool(lines, "ComServerPlugins", false);
  ChangeUGLGUID = GetListBool(lines, "ChangeUGLGUID", false);
  InstallSource = WithTrailingDelimiter(lines.Values("InstallSource"));
  UseOnlineUpdate = GetListBool(lines, "UseOnlineUpdate", false);
  UnitConversionURL = lines.Values("UnitConversionURL");
  PluginCatalogURL = lines.Values("PluginCatalogURL");
  PluginCatalogKey = lines.Values("PluginCatalogKey");
  // Trailing slashes are cut off by the loop below, so "host/dem//" is stored as "host/dem". Code
  // that appends a path has to bring its own slash.
  SRTMServer = lines.Values("SRTMServer");
  while (!SRTMServer.empty() && SRTMServer.back() == '/') SRTMServer.pop_back();
  TileServiceURL = lines.Values("TileServiceURL");
  UserInterfaceEffects = GetListBoolNotFalse(lines, "UserInterfaceEffects", true);
  GoogleAPIKey = lines.Values("GoogleAPIKey");
}

// The check for an empty name matters when "SysVLL" is not configured: both texts would then be
// empty and a nameless file would count as the system layout list.
bool TGClass_VarnikConfigSystem::FileIsSystemLayoutList(std::string_view FileName) const {
  return !FileName.empty() && SameTextLocale(FileName, SystemLayoutList);
}

// Changes the two flags in memory only. With SystemEdit on,
// TGClass_VarnikConfig::CanEditDictionary allows every dictionary as well. A later read of the ini
// file sets SystemEdit anew but leaves SystemPasswordOK alone.
void TGClass_VarnikConfigSystem::FreeLookSysObjects() {
  SystemEdit = true;
  SystemPasswordOK = true;
}

// ---- TGClass_VarnikConfigDatabase ----

VARNIK_CLASS_DEFINE(TGClass_VarnikConfigDatabase, TG_Varnik, "TGClass_VarnikConfigDatabase")

void TGClass_VarnikConfigDatabase::ReadFromVarnikIni(const TExtIniFile& TheIniFile) {
  TStringList lines;
  TheIniFile.ReadSectionValues("Database", lines);
  DefaultDatabase = lines.Values("DefaultDB");
  AutoSave = GetListBoolNotFalse(lines, "AutoSave", true);
  AutoCalcTK25 = GetListBool(lines, "AutoCalcTK25", false);
  // AutoCalcTK25 is false both for a missing key and for an explicit "false"; this second flag
  // keeps the two cases apart.
  AutoCalcTK25SetFalse = IsListValueFalse(lines, "AutoCalcTK25");
  CheckLastLayerDepth = GetListBool(lines, "CheckLastLayerDepth", false);
  // The key in the file is "UserADODatabases", unlike the field's name. Renaming it here would
  // make existing ini files lose the setting.
  UserDatabases = GetListBoolNotFalse(lines, "UserADODatabases", true);
  GeotechnicalProjectDialog = GetListBool(lines, "GeotechnicalProjectDialog", false);
  GroundDescriptionUnitSymbol = GetListBool(lines, "GroundDescriptionUnitSymbol", false);
  QueryMesEditCount = IntegerOrZero(lines.Values("QueryMesEditCount"));
  UseG78 = GetListBoolNotFalse(lines, "UseG78", true);
}

// ---- TGClass_VarnikConfigSpecialFunctions ----

VARNIK_CLASS_DEFINE(TGClass_VarnikConfigSpecialFunctions, TG_Varnik, "TGClass_VarnikConfigSpecialFunctions")

std::string TGClass_VarnikConfigSpecialFunctions::CustomerSwitchKey(int number) {
  // Numbers count from 1, as in the file: switch 7 is the key "CustomerSwitch7".
  return "CustomerSwitch" + std::to_string(number);
}

// Switch 1 lies at index 0 and switch kCustomerSwitchCount at the last index. A number outside the
// range reads as off instead of reaching beyond the array.
bool TGClass_VarnikConfigSpecialFunctions::CustomerSwitch(int number) const {
  return number >= 1 && number <= kCustomerSwitchCount && FCustomerSwitches[static_cast<std::size_t>(number - 1)];
}

// A number outside the range is ignored without an error, so a wrong number shows only in that
// CustomerSwitch keeps returning false for it.
void TGClass_VarnikConfigSpecialFunctions::SetCustomerSwitch(int number, bool value) {
  if (number >= 1 && number <= kCustomerSwitchCount) FCustomerSwitches[static_cast<std::size_t>(number - 1)] = value;
}

// One of the three switches is enough.
bool TGClass_VarnikConfigSpecialFunctions::ShowMethod_ImportExtData() const {
  return CustomerSwitch(kExternalDataImportSwitch1) || CustomerSwitch(kExternalDataImportSwitch2) ||
         CustomerSwitch(kExternalDataImportSwitch3);
}

// The switches must be read first, because two of them decide below whether the address service
// and map settings are read at all. The paths among those settings need the program-data folder,
// so the "System" section has to be read before this one.
void TGClass_VarnikConfigSpecialFunctions::ReadFromVarnikIni(const TExtIniFile& TheIniFile) {
  TStringList lines;
  TheIniFile.ReadSectionValues("SpecialFunctions", lines);
  for (int number = 1; number <= kCustomerSwitchCount; ++number)
    SetCustomerSwitch(number, GetListBool(lines, CustomerSwitchKey(number), false));
  RARAVGetHoehe = lines.Values("RARAVGetHoehe");
  RARAVGetGemarkung = lines.Values("RARAVGetGemarkung");
  ConvertSep2Dabo = GetListBool(lines, "ConvertSep2Dabo", false);
  LaborSolution = GetListBool(lines, "LaborSolution", false);
  DBSep3Convert = GetListBool(lines, "DBSep3Convert", false);
  ObjectCompare = GetListBool(lines, "ObjectCompare", false);

  // A list of its own: the lines of "SpecialFunctions" are still needed further down.
  TStringList wfmLines;
  TheIniFile.ReadSectionValues("DIZI_WFM", wfmLines);
  DIZI_WFM_FireDACConnection = wfmLines.Values("FireDACConnection");
  DIZI_WFM_Procedure = wfmLines.Values("VarnikProjectInfoProcedure");

  // Emptied before the switch is tested, so reading again after the switch was turned off leaves
  // no old addresses behind.
  FisBroker = {};
  if (CustomerSwitch(kStreetAddressServiceSwitch)) {
    FisBroker.URL_FisBroker_Streets = lines.Values("URL_FisBroker_Streets");
    FisBroker.URL_FisBroker_AdressList = lines.Values("URL_FisBroker_AdressList");
    // The four XTR values are file paths and may contain the root macro; the two URLs above are
    // stored as they are.
    FisBroker.XTR_XmlToDS_Streets = ExpandWithOwner(*this, lines.Values("XTR_XmlToDS_Streets"));
    FisBroker.XTR_DSToXML_Streets = ExpandWithOwner(*this, lines.Values("XTR_DSToXML_Streets"));
    FisBroker.XTR_XmlToDS_Adress = ExpandWithOwner(*this, lines.Values("XTR_XmlToDS_Adress"));
    FisBroker.XTR_DSToXML_Adress = ExpandWithOwner(*this, lines.Values("XTR_DSToXML_Adress"));
  }
  // Same pattern as FisBroker. The map paths have their root macro replaced, while the FIELD
  // values are taken unchanged.
  GISMaps = {};
  if (CustomerSwitch(kBorePointMapSwitch)) {
    GISMaps.GISTK25 = ExpandWithOwner(*this, lines.Values("GISTK25"));
    GISMaps.GISTK25FIELD = lines.Values("GISTK25FIELD");
    GISMaps.GISDGK5 = ExpandWithOwner(*this, lines.Values("GISDGK5"));
    GISMaps.GISDGK5FIELD = lines.Values("GISDGK5FIELD");
    GISMaps.GISTK2 = ExpandWithOwner(*this, lines.Values("GISTK2"));
    GISMaps.GISTK2FIELD = lines.Values("GISTK2FIELD");
  }
}

// ---- TGClass_VarnikConfigDictionaryEdit ----

VARNIK_CLASS_DEFINE(TGClass_VarnikConfigDictionaryEdit, TG_Varnik, "TGClass_VarnikConfigDictionaryEdit")

void TGClass_VarnikConfigDictionaryEdit::ReadFromVarnikIni(const TExtIniFile& TheIniFile) {
  // Rights are worked out for the logged-in user at the time of reading. The overload with a user
  // name does the work and can be called for another user.
  ReadFromVarnikIni(TheIniFile, GetWindowsUserNameUpper());
}

void TGClass_VarnikConfigDictionaryEdit::ReadFromVarnikIni(const TExtIniFile& TheIniFile, std::string_view UserName) {
  // Each line pairs a dictionary with its users. For USER2 the line "Soil=USER1,USER2" is reduced
  // to "Soil"; for USER3 it is deleted. The user names are gone afterwards, so a check for a
  // different user needs a new read from the ini file.
  TheIniFile.ReadSectionValues("DictionaryEdit", Dictionaries);
  // Runs backwards because Delete moves the following lines down by one; a forward loop would skip
  // the line after each deleted one.
  for (int i = Dictionaries.Count() - 1; i >= 0; --i) {
    TStringList users;
    SplitAtChar(Dictionaries.ValueFromIndex(i), U',', users, true, true);
    const bool listed = std::any_of(users.begin(), users.end(),
                                    [&](const std::string& user) { return SameTextLocale(user, UserName); });
    if (listed)
      Dictionaries.Put(i, Dictionaries.Names(i));
    else
      Dictionaries.Delete(i);
  }
}

// Compares with whole lines, which works only because ReadFromVarnikIni has cut them down to the
// bare dictionary names.
bool TGClass_VarnikConfigDictionaryEdit::CanEditDictionary(std::string_view Desc) const {
  return Dictionaries.IndexOf(Desc) >= 0;
}

// ---- TGClass_VarnikConfigInputCategories ----

VARNIK_CLASS_DEFINE(TGClass_VarnikConfigInputCategories, TG_Varnik, "TGClass_VarnikConfigInputCategories")

void TGClass_VarnikConfigInputCategories::ReadFromVarnikIni(const TExtIniFile& TheIniFile) {
  TheIniFile.ReadSectionValues("InputCategories", Categories);
}

// The lines stay as "type=category" pairs and are searched at each call, so the key in the file
// must be the descriptor of the object type.
std::string TGClass_VarnikConfigInputCategories::ObjectTypeInputCategory(std::string_view ObjectTypeDesc) const {
  return Categories.Values(ObjectTypeDesc);
}

// ---- TGClass_VarnikConfig ----

VARNIK_CLASS_DEFINE(TGClass_VarnikConfig, TG_Varnik, "TGClass_VarnikConfig")

TGClass_VarnikConfig::~TGClass_VarnikConfig() { FreeRuntime(); }

// The numbers tie three places together: these items, the ChildAs accessors below and the names in
// RegisterConfigAttributes. Change a number in all three or an accessor looks for its section in
// the wrong place.
void TGClass_VarnikConfig::InitProperties() {
  InitVarnikClass<TGClass_VarnikConfigSystem>(1);
  InitVarnikClass<TGClass_VarnikConfigDatabase>(2);
  InitVarnikClass<TGClass_VarnikConfigSpecialFunctions>(3);
  InitVarnikClass<TGClass_VarnikConfigDictionaryEdit>(4);
  InitVarnikClass<TGClass_VarnikConfigInputCategories>(5);
}

// Empty lists are stored right away so that Load gives readers an empty list instead of a null
// pointer before the first read.
void TGClass_VarnikConfig::InitRuntime() {
  FDataseqCalculations = TG_Varnik::CreateRoot<TGClass_DataseqCalculations>();
  FSystemDatabasesGroups.Store(std::make_shared<const TStringList>());
  FSystemDataBases.Store(std::make_shared<const TStringList>());
}

// The two shared lists are replaced by empty ones instead of being cleared, since readers may
// still hold the old ones. Once the ini object is gone, WriteString and SaveVarnikIniFile do
// nothing. The calculations are created again by the next ReadDataseqCalculations.
void TGClass_VarnikConfig::FreeRuntime() {
  FIniFile.reset();
  FDataseqCalculations.reset();
  for (TStringList* list : {&FDBCreateList, &FDBHiddenList, &FDatTypesOrder, &FTextMacros, &FCardoCommands,
                            &FSystemLayoutLists, &FSystemLayoutFolders, &FImageCopyFolders, &FProjectHistoryList,
                            &FGraphicHistoryList, &FLayoutTypesList, &FRegressionLogFolders})
    list->Clear();
  FSystemDatabasesGroups.Store(std::make_shared<const TStringList>());
  FSystemDataBases.Store(std::make_shared<const TStringList>());
}

// Start and the readers use the result without a null check, so InitProperties must have created
// the sections before they run.
TGClass_VarnikConfigSystem* TGClass_VarnikConfig::ConfigSystem() const {
  return ChildAs<TGClass_VarnikConfigSystem>(*this, 1);
}
TGClass_VarnikConfigDatabase* TGClass_VarnikConfig::ConfigDatabase() const {
  return ChildAs<TGClass_VarnikConfigDatabase>(*this, 2);
}
TGClass_VarnikConfigSpecialFunctions* TGClass_VarnikConfig::ConfigSpecialFunctions() const {
  return ChildAs<TGClass_VarnikConfigSpecialFunctions>(*this, 3);
}
TGClass_VarnikConfigDictionaryEdit* TGClass_VarnikConfig::ConfigDictionaryEdit() const {
  return ChildAs<TGClass_VarnikConfigDictionaryEdit>(*this, 4);
}
TGClass_VarnikConfigInputCategories* TGClass_VarnikConfig::ConfigInputCategories() const {
  return ChildAs<TGClass_VarnikConfigInputCategories>(*this, 5);
}

void TGClass_VarnikConfig::Start(std::string_view DataFolder, const TVarnikProcessOrigin& Origin) {
  TGClass_VarnikConfigSystem& system = *ConfigSystem();
  // "D:\Varnik\bin\varnik" gives the execute folder "D:\Varnik\bin\". The delimiter is then
  // removed before the path is extracted again, which gives "D:\Varnik\"; with the delimiter still
  // there, the same folder would come back.
  FExecuteFolder = ExtractFilePath(Origin.ExecutableFile);
  // The executable lies one folder below the application folder ("...\bin\").
  system.SetApplicationFolder(ExtractFilePath(ExcludeTrailingPathDelimiter(FExecuteFolder)));
  // Order of precedence: the caller's folder, then "-af" from the command line, then the
  // application folder. With a folder from the caller the command line is not parsed at all.
  if (!DataFolder.empty()) {
    system.SetProgramDataFolder(DataFolder);
  } else {
    VARNIK_StartInfo startInfo;
    ParseCommandLine(Origin, startInfo);
    if (!startInfo.AF_Folder.empty()) system.SetProgramDataFolder(startInfo.AF_Folder);
  }
  // Fixed here: a later "ProgramData" key moves the other folders, not the ini file.
  FVarnikIniFileName = system.ProgramDataFolder() + "VARNIK.INI";
  ReadVarnikIniFile();
}

// The system section must stay first: it may move the program-data folder, from which the special
// functions and the lists build their paths. The ini object is kept afterwards because WriteString
// and SaveVarnikIniFile work on it. Needs the file name that Start has fixed.
void TGClass_VarnikConfig::ReadVarnikIniFile() {
  FIniFile = std::make_unique<TExtIniFile>(FVarnikIniFileName);
  ConfigSystem()->ReadFromVarnikIni(*FIniFile);
  ConfigDatabase()->ReadFromVarnikIni(*FIniFile);
  ConfigSpecialFunctions()->ReadFromVarnikIni(*FIniFile);
  ConfigDictionaryEdit()->ReadFromVarnikIni(*FIniFile);
  ConfigInputCategories()->ReadFromVarnikIni(*FIniFile);
  ReadConfigLists(*FIniFile);
}

void TGClass_VarnikConfig::ReadConfigLists(const TExtIniFile& iniFile) {
  auto groups = std::make_shared<TStringList>();
  iniFile.ReadSectionValuesReduced("SystemDataBasesGroups", *groups);
  // Sorted while the list is still private; after Store other threads may be reading it.
  groups->Sort();
  FSystemDatabasesGroups.Store(std::move(groups));

  iniFile.ReadSectionValuesReduced("DBCreateList", FDBCreateList);
  iniFile.ReadSectionValuesReduced("DBHiddenList", FDBHiddenList);
  iniFile.ReadSectionValues("DatTypesOrder", FDatTypesOrder);
  iniFile.ReadSectionValues("TextMacros", FTextMacros);
  iniFile.ReadSectionValues("Cardo", FCardoCommands);
  ReadDataseqCalculations(iniFile);

  // Taken once for all the lists below, and already the folder that a "ProgramData" key may have
  // set.
  const std::string folder = ProgramDataFolder();
  FLocalRTFFolder = WithTrailingDelimiter(ReplaceRootMacro(iniFile.ReadString("Help", "LocalRTF", ""), folder));
  FKorvelDefaultUnitSystem = iniFile.ReadString("Korvel", "DefaultUnitSystem", "");
  // The pairs hold pointers, so the member lists themselves are filled. Each line is then
  // rewritten in its place, which keeps the order and the number of lines.
  for (auto [section, list] : {std::pair{"LayoutLists", &FSystemLayoutLists},
                               std::pair{"LayoutFolders", &FSystemLayoutFolders}}) {
    iniFile.ReadSectionValuesReduced(section, *list);
    for (int i = 0; i < list->Count(); ++i) list->Put(i, ReplaceRootMacro((*list)[i], folder));
  }
  // Whole lines: a folder needs no key.
  FImageCopyFolders.Clear();
  // The raw lines go into a local list, and only trimmed, non-empty ones reach the member with
  // their macro replaced. The member is cleared beforehand because Add appends: a second read
  // would otherwise double the folders.
  TStringList copyFolders;
  iniFile.ReadSectionValues("ImageCopyFolders", copyFolders);
  for (const std::string& line : copyFolders) {
    const std::string copyFolder = Trim(line);
    if (!copyFolder.empty()) FImageCopyFolders.Add(ReplaceRootMacro(copyFolder, folder));
  }
  // Handled like the image folders above: cleared, trimmed, blank lines left out, macro replaced.
  FRegressionLogFolders.Clear();
  TStringList logFolders;
  iniFile.ReadSectionValues("RegressionLogFolders", logFolders);
  for (const std::string& line : logFolders) {
    const std::string logFolder = Trim(line);
    if (!logFolder.empty()) FRegressionLogFolders.Add(ReplaceRootMacro(logFolder, folder));
  }
}

void TGClass_VarnikConfig::ReadDataseqCalculations(const TExtIniFile& iniFile) {
  // The object is missing after FreeRuntime and is then created again. When it exists, FreeAll
  // empties it so that a new read replaces the calculations instead of adding to them.
  if (!FDataseqCalculations) FDataseqCalculations = TG_Varnik::CreateRoot<TGClass_DataseqCalculations>();
  FDataseqCalculations->FreeAll();
  TStringList values;
  iniFile.ReadSectionValuesReduced("DataSequenceCalculation", values);
  const std::string folder = ProgramDataFolder();
  for (const std::string& value : values) {
    // Only layout entries are paths and get the root macro replaced; a formula is stored exactly
    // as it was read.
    if (ContainsTextIgnoreCase(".VLO", value))
      FDataseqCalculations->AddCalculation(ReplaceRootMacro(value, folder), tdsct_layout);
    else
      FDataseqCalculations->AddCalculation(value, tdsct_formula);
  }
}

std::string TGClass_VarnikConfig::ProgramDataFolder() const { return ConfigSystem()->ProgramDataFolder(); }

// Follows the current data folder, unlike the ini file name, which Start fixes once.
std::string TGClass_VarnikConfig::SystemConfigFile() const {
  return ConfigSystem()->ConfigFolder() + "SystemConfig.sys";
}

// Both spellings lead to the same path: with "D:\Data\", "$%VARNIKROOT$LAYOUTS" and
// "$%VARNIKROOT$\LAYOUTS" each give "D:\Data\LAYOUTS". Without a data folder the path comes back
// with its macro still in it.
std::string TGClass_VarnikConfig::ExpandRootMacro(std::string_view Path) const {
  const std::string folder = ProgramDataFolder();
  if (folder.empty()) return std::string(Path);
  // The upper-case copy serves only the search for a delimiter after the macro; the replacement
  // works on the original text, so the rest of the path keeps its case.
  const std::string upper = UpperCaseAscii(Path);
  const std::string macro(kRootMacro);
  // "$%VARNIKROOT$\x" must not become "D:\Data\\x".
  const bool delimiterFollows =
      upper.find(macro + '\\') != std::string::npos || upper.find(macro + '/') != std::string::npos;
  // The form of the folder is chosen once for the whole text and used for each macro in it.
  return ReplaceRootMacro(Path, delimiterFollows ? ExcludeTrailingPathDelimiter(folder) : folder);
}

std::string TGClass_VarnikConfig::CollapseRootMacro(std::string_view Path) const {
  const std::string folder = ProgramDataFolder();
  // Without a folder there is nothing to fold: an empty search text would match nowhere useful.
  if (folder.empty()) return std::string(Path);
  // "D:\Data\LAYOUTS\A.VLO" becomes "$%VARNIKROOT$\LAYOUTS\A.VLO". The folder's last character is
  // put back after the macro, so ExpandRootMacro sees a delimiter and restores the same path. As
  // the search text includes that delimiter, "D:\Database\A.VLO" is left alone.
  return ReplaceAllIgnoreCase(Path, folder, std::string(kRootMacro) + folder.back());
}

// Searches the configuration folder anew at each call and takes the names from the files,
// "MAIN.CON" giving "MAIN". The new list also replaces the shared one.
std::shared_ptr<const TStringList> TGClass_VarnikConfig::GetSystemDataBases() {
  TStringList files;
  FindFilesInFolders(ConfigSystem()->ConfigFolder(), "*.CON", files, false);
  auto names = std::make_shared<TStringList>();
  for (const std::string& file : files) names->Add(CopyBeforeChar(ExtractFileName(file), U'.', true));
  std::shared_ptr<const TStringList> result = std::move(names);
  // The local pointer is returned rather than a fresh Load, which could already deliver a list
  // stored by another thread.
  FSystemDataBases.Store(result);
  return result;
}

// Opens the ini file through an object of its own, so FIniFile and the values written to it stay
// untouched. Only the groups are renewed; the database names come from GetSystemDataBases.
void TGClass_VarnikConfig::RefreshSystemDatabases() {
  const TExtIniFile iniFile(FVarnikIniFileName);
  auto groups = std::make_shared<TStringList>();
  iniFile.ReadSectionValuesReduced("SystemDataBasesGroups", *groups);
  FSystemDatabasesGroups.Store(std::move(groups));
}

// An empty list means no restriction: projects may then be created in every database.
bool TGClass_VarnikConfig::AllowProjectCreateInDatabase(std::string_view DBName) const {
  return FDBCreateList.Empty() || FDBCreateList.IndexOf(DBName) >= 0;
}

// The general right to edit system objects comes before the user's own list, which is consulted
// only without it.
bool TGClass_VarnikConfig::CanEditDictionary(std::string_view Desc) const {
  return ConfigSystem()->SystemEdit || ConfigDictionaryEdit()->CanEditDictionary(Desc);
}

// Without an ini object the value is dropped silently. The settings already read into the sections
// do not change; they take on a new value only when the file is read again.
void TGClass_VarnikConfig::WriteString(std::string_view Section, std::string_view Ident, std::string_view Value) {
  if (!FIniFile) return;
  try {
    FIniFile->WriteString(Section, Ident, Value);
  } catch (const std::exception& error) {
    // The context names the key only: the value may be a password, a key or a connection.
    RaiseErrorWithContext(error, 1, "[" + std::string(Section) + "] " + std::string(Ident),
                          std::span<const FormatArg>{}, EC_IOError);
  }
}

// The file name is ignored: the ini object writes to the file it was opened with.
void TGClass_VarnikConfig::SaveVarnikIniFile(std::string_view /*AFileName*/) {
  if (FIniFile) FIniFile->UpdateFile();
}

// ---- The process-wide instance ----

TGClass_VarnikConfig* VarnikConfig() { return ProcessConfig.load(); }

// The pointer is loaded once into a local. Loading it again after the test could give null if the
// configuration is stopped in between.
TGClass_VarnikConfigSystem* CurrentConfigSystem() {
  const TGClass_VarnikConfig* config = VarnikConfig();
  return config != nullptr ? config->ConfigSystem() : nullptr;
}

// An empty text means that no configuration is running, so callers must be ready for it.
std::string SystemLibraryFolder() {
  const TGClass_VarnikConfigSystem* system = CurrentConfigSystem();
  return system != nullptr ? system->SyslibFolder() : std::string();
}

// The old instance goes first, so two never exist side by side as the process's own. Publishing
// has to be switched on before Start, whose folder setters already depend on it. VarnikConfig()
// returns null until the end, and stays null if Start throws.
void StartVarnikConfig(std::string_view DataFolder) {
  StopVarnikConfig();
  auto config = TG_Varnik::CreateRoot<TGClass_VarnikConfig>();
  config->SetPublishesProcessSettings(true);
  config->Start(DataFolder, CurrentProcessOrigin());
  InitProgramDateFormat();
  InstallProgramDateFormatAsShortDateFormat();
  // The owner takes the object before the pointer is stored, so a reader sees either null or a
  // fully read configuration.
  ProcessConfigOwner() = std::move(config);
  ProcessConfig.store(ProcessConfigOwner().get());
}

// The pointer is cleared first so that new readers get null while the object is being destroyed.
// Calling it without a running configuration does nothing, which StartVarnikConfig makes use of.
void StopVarnikConfig() {
  ProcessConfig.store(nullptr);
  ProcessConfigOwner().reset();
}

// Without a running configuration the macro stays in the text, so the result is not necessarily a
// usable path.
std::string ExpandVarnikRootMacro(std::string_view Path) {
  const TGClass_VarnikConfig* config = VarnikConfig();
  return config != nullptr ? config->ExpandRootMacro(Path) : std::string(Path);
}

std::string CollapseVarnikRootMacro(std::string_view Path) {
  const TGClass_VarnikConfig* config = VarnikConfig();
  return config != nullptr ? config->CollapseRootMacro(Path) : std::string(Path);
}

// ---- Registration ----

namespace {

// The section objects have no items: they keep their state in run-time properties.
void RegisterConfigAttributes() {
  // Numbers and class names must agree with the items made in
  // TGClass_VarnikConfig::InitProperties.
  RegisterVarnikAttributes(TGClass_VarnikConfig::StaticVarnikClass(),
                           {{1, "ConfigSystem", "TGClass_VarnikConfigSystem"},
                            {2, "ConfigDatabase", "TGClass_VarnikConfigDatabase"},
                            {3, "ConfigSpecialFunctions", "TGClass_VarnikConfigSpecialFunctions"},
                            {4, "ConfigDictionaryEdit", "TGClass_VarnikConfigDictionaryEdit"},
                            {5, "ConfigInputCategories", "TGClass_VarnikConfigInputCategories"}});
  RegisterVarnikAttributes(
      TGClass_DataseqCalculation::StaticVarnikClass(),
      {{1, "Name", "TG_PropertyString"}, {2, "CalculationType", "TG_PropertyByte"}});
  RegisterVarnikAttributes(TGClass_DataseqCalculations::StaticVarnikClass(),
                           {{0, "DataseqCalculation", "TGClass_DataseqCalculation"}});
  RegisterVarnikAttributes(TGClass_TreeNodeData::StaticVarnikClass(),
                           {{1, "Name", "TG_PropertyString"},
                            {2, "Descriptor", "TG_PropertyString"},
                            {3, "MesUnit", "TG_PropertyString"},
                            {4, "SymbolCAS", "TG_PropertyString"},
                            {5, "ImageIndex", "TG_PropertyInt32"}});
  RegisterVarnikAttributes(TGClass_TreeNodeDatas::StaticVarnikClass(),
                           {{0, "TreeNodeData", "TGClass_TreeNodeData"}});
}

}  // namespace

// Links each class ID with its class object. The item names are registered at the end, so a class
// added here that has items also needs an entry in RegisterConfigAttributes.
void ProvideConfigClasses() {
  ProvideVarnikClass(kVarnikConfigClassID, TGClass_VarnikConfig::StaticVarnikClass());
  ProvideVarnikClass(kVarnikConfigSystemClassID, TGClass_VarnikConfigSystem::StaticVarnikClass());
  ProvideVarnikClass(kVarnikConfigSpecialFunctionsClassID, TGClass_VarnikConfigSpecialFunctions::StaticVarnikClass());
  ProvideVarnikClass(kVarnikConfigDatabaseClassID, TGClass_VarnikConfigDatabase::StaticVarnikClass());
  ProvideVarnikClass(kDataseqCalculationClassID, TGClass_DataseqCalculation::StaticVarnikClass());
  ProvideVarnikClass(kDataseqCalculationsClassID, TGClass_DataseqCalculations::StaticVarnikClass());
  ProvideVarnikClass(kVarnikConfigDictionaryEditClassID, TGClass_VarnikConfigDictionaryEdit::StaticVarnikClass());
  ProvideVarnikClass(kTreeNodeDataClassID, TGClass_TreeNodeData::StaticVarnikClass());
  ProvideVarnikClass(kTreeNodeDatasClassID, TGClass_TreeNodeDatas::StaticVarnikClass());
  ProvideVarnikClass(kVarnikConfigInputCategoriesClassID, TGClass_VarnikConfigInputCategories::StaticVarnikClass());
  RegisterConfigAttributes();
}

}  // namespace varnik
