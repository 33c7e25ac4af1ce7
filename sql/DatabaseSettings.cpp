// The settings of one database (class 1667), their configuration-file reading, the ".CON"
// connection file and the per-user entry of a user-defined database.
#include "sql/DatabaseSettings.h"

#include <array>
#include <mutex>
#include <utility>
#include <vector>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/app/VarnikConfig.h"
#include "core/util/VarnikError.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/util/ClassStream.h"
#include "core/util/StreamIdentifiers.h"
#include "core/text/StringBuild.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/FileFunctions.h"
#include "core/util/IniFile.h"
#include "core/util/RegistrySettings.h"
#include "core/util/SafeFile.h"
#include "sql/DdlTypeNames.h"
#include "sql/DocumentSettings.h"

namespace varnik {

namespace {

// Classes of other files of this layer and of the core, held through the class registry.

constexpr std::string_view kStreamID = "Varnik Database Connection Config";
constexpr std::string_view kRegistryKey = "Database";
// Owner may read and write, group and others have no access; SaveToConnectionFile passes this on
// for the files it writes.
constexpr mode_t kConnectionFileMode = 0600;

// Kept in their own items or used only while reading: never configuration parameters.
constexpr std::array<std::string_view, 11> kRemovedParamNames = {
    "ADOConnection", "FireDACConnection", "AutoOpen",         "HideLocationTypes",
    "HideEmptyLocationTypes", "HideMesPointTypes", "HideEmptyMesPointTypes", "HideDBSysQueries",
    "PasswordEncrypt", "VOMGroup", "Owner"};

// Ties a configuration key to the item of the DDL child that stores its text. Item numbers here
// belong to that child and not to the settings object, where the same numbers mean other things.
struct TDDLKey {
  std::string_view Key;
  std::int32_t Item;
};
// The order of the rows carries no meaning, as DDL_MEMO with item 8 before DDL_DATE with item 6
// shows; what counts is the pair. ReadDDLKeys fills the items by it and ReadFromConfigFile looks
// through them for a user's setting.
constexpr std::array<TDDLKey, 11> kDDLKeys = {{{"DDL_SMALLINT", 1},
                                               {"DDL_INTEGER", 2},
                                               {"DDL_FLOAT", 3},
                                               {"DDL_VARCHAR", 4},
                                               {"DDL_BLOB", 5},
                                               {"DDL_MEMO", 8},
                                               {"DDL_DATE", 6},
                                               {"DDL_DATETIME", 7},
                                               {"DDL_ADDCOLUMN", 9},
                                               {"DDL_ALTERCOLUMN", 10},
                                               {"DDL_DROPCOLUMN", 11}}};
// A flag in the DDL child that tells whether at least one of the items above holds text. It is
// derived after reading and not itself a key of the file.
constexpr std::int32_t kDDLUserDefinedItem = 12;

void RemoveParamNames(TStringList& list) {
  for (const std::string_view name : kRemovedParamNames) {
    // Looks the name up again after each deletion, because deleting shifts the later entries and a
    // name may occur more than once.
    for (int index = list.IndexOfName(name); index >= 0; index = list.IndexOfName(name)) list.Delete(index);
  }
}

// The first entry with the name wins, and blanks around name and value are dropped: "Server = db1"
// gives "db1". A missing entry and an entry without a value both give the empty text, so callers
// cannot tell them apart.
std::string PartValue(const TStringList& parts, std::string_view name) {
  for (int index = 0; index < parts.Count(); ++index) {
    if (SameTextAscii(Trim(parts.Names(index)), name)) return Trim(parts.ValueFromIndex(index));
  }
  return {};
}

bool IsSecretParamName(std::string_view name) {
  return SameTextAscii(name, "Password") || SameTextAscii(name, "PWD");
}

}  // namespace

// Masking, the lookup of single parameters and the ADO conversion all split through this function,
// so they agree on where an entry begins and ends.
TStringList SplitConnectionParts(std::string_view text) {
  TStringList parts;
  SplitAtChar(text, U';', parts, true, true);
  return parts;
}

// Replaces the value of the entries named by IsSecretParamName and leaves the others as they are:
// "Server=db1;PWD=abc" becomes "Server=db1;PWD=***". The result is for display; connecting needs
// the unmasked ConnectionString.
std::string MaskedConnectionString(std::string_view text) {
  const TStringList parts = SplitConnectionParts(text);
  std::string result;
  for (int index = 0; index < parts.Count(); ++index) {
    if (!result.empty()) result += ';';
    const std::string name = Trim(parts.Names(index));
    result += IsSecretParamName(name) ? name + "=***" : parts[index];
  }
  return result;
}

namespace {

// The pairs of the converted string, each name once, in the order first set.
class TOrderedPairs {
 public:
  // A name that is already present keeps its place and first spelling and gets the new value, so
  // the joined string does not hold the same name twice.
  void Set(std::string_view name, std::string value) {
    for (auto& pair : FPairs) {
      if (SameTextAscii(pair.first, name)) {
        pair.second = std::move(value);
        return;
      }
    }
    FPairs.emplace_back(std::string(name), std::move(value));
  }
  std::string Joined() const {
    std::string result;
    for (const auto& [name, value] : FPairs) {
      if (!result.empty()) result += ';';
      result += name + '=' + value;
    }
    return result;
  }

 private:
  std::vector<std::pair<std::string, std::string>> FPairs;
};

// ADO strings may spell a blank login as two quote characters. Such a value counts as not given,
// otherwise the quotes themselves would be passed on as user name or password.
bool IsGivenLogin(std::string_view value) { return !value.empty() && value != "\"\""; }

void RegisterDatabaseSettingsAttributes() {
  // Item 12 (the stored password) has no JSON name on purpose: the class JSON form is text
  // that travels, and the password must not travel with it.
  RegisterVarnikAttributes(TGClass_DatabaseSettings::StaticVarnikClass(),
                           {{1, "ConnectionString", "TG_PropertyString"},
                            {2, "DatabaseType", "TG_PropertyByte"},
                            {3, "DocumentSettings", "TGClass_DatabaseSettingsDocuments"},
                            {4, "AutoOpen", "TG_PropertyBoolean"},
                            {5, "HideLocationTypes", "TG_PropertyBoolean"},
                            {6, "HideEmptyLocationTypes", "TG_PropertyBoolean"},
                            {7, "HideMesPointTypes", "TG_PropertyBoolean"},
                            {8, "HideEmptyMesPointTypes", "TG_PropertyBoolean"},
                            {9, "HideDBSysQueries", "TG_PropertyBoolean"},
                            {10, "UseStoredPassword", "TG_PropertyBoolean"},
                            {11, "UserName", "TG_PropertyString"},
                            {13, "DDL", "TGClass_DatabaseSettingsDDL"},
                            {14, "CompatibilityString", "TG_PropertyString"},
                            {15, "UserRestrictions", "TGClass_UserRestrictions"},
                            {16, "VOMGroup", "TG_PropertyString"},
                            {17, "Schema", "TG_PropertyString"},
                            {18, "VirtualProjectManagement", "TGClass_VirtualProjectManagement"}});
}

}  // namespace

// ---- TGClass_DatabaseSettings ----

VARNIK_CLASS_DEFINE_STREAM(TGClass_DatabaseSettings, TG_Varnik, "TGClass_DatabaseSettings",
                           TVarnikStreamMetadata{.StreamIdentifier = *FindStreamIdentifier(kStreamID)})

TGClass_DatabaseSettings::TGClass_DatabaseSettings() = default;
TGClass_DatabaseSettings::~TGClass_DatabaseSettings() = default;

// Creates the numbered items in which the settings are stored. The numbers are used again by the
// accessors and by RegisterDatabaseSettingsAttributes, so a change here has to be made there too.
// Defaults are written when InitProperty returns true; otherwise the item's value is left alone.
void TGClass_DatabaseSettings::InitProperties() {
  InitProperty(TPropertyKind::String, 1);
  if (InitProperty(TPropertyKind::Byte, 2)) SetPVByte(2, FDC_DataBase);
  InitVarnikClass(RegisteredClassOf(kDatabaseSettingsDocumentsClassID), 3);
  InitProperty(TPropertyKind::Byte, 4);
  InitProperty(TPropertyKind::Byte, 5);
  // Items 6 and 8 start as true, unlike the other flags. ReadGeneralKeys uses the same defaults
  // for keys missing in the file, and the two places have to stay in step.
  if (InitProperty(TPropertyKind::Byte, 6)) SetPVBoolean(6, true);
  InitProperty(TPropertyKind::Byte, 7);
  if (InitProperty(TPropertyKind::Byte, 8)) SetPVBoolean(8, true);
  InitProperty(TPropertyKind::Byte, 9);
  InitProperty(TPropertyKind::Byte, 10);
  // The user name and the password start as one blank, not as empty text, so a test for emptiness
  // does not recognise an unset login.
  if (InitProperty(TPropertyKind::String, 11)) SetPVString(11, " ");
  if (InitProperty(TPropertyKind::String, 12)) SetPVString(12, " ");
  InitVarnikClass(RegisteredClassOf(kDatabaseSettingsDDLClassID), 13);
  InitProperty(TPropertyKind::String, 14);
  InitVarnikClass(RegisteredClassOf(kUserRestrictionsClassID), 15);
  InitProperty(TPropertyKind::String, 16);
  InitProperty(TPropertyKind::String, 17);
  InitVarnikClass(RegisteredClassOf(kVirtualProjectManagementClassID), 18);
}

// Copies members that live outside the numbered items. A source of another class is ignored
// without an error.
void TGClass_DatabaseSettings::AssignRuntime(const TG_Varnik& source) {
  const auto* settings = dynamic_cast<const TGClass_DatabaseSettings*>(&source);
  if (settings == nullptr) return;
  UserRegistry = settings->UserRegistry;
  DisplayName = settings->DisplayName;
  // The list is copied, not shared, because each object owns its own. It goes together with the
  // source text in the next line: ConfigParams trusts the list as long as that text equals the
  // stored one.
  FConfigParams = settings->FConfigParams ? std::make_unique<TStringList>(*settings->FConfigParams) : nullptr;
  FConfigParamsSource = settings->FConfigParamsSource;
}

std::string TGClass_DatabaseSettings::GetUserClassName() const { return GetResourceText(kMsgDatabaseConnection); }

// These names have to match those given to GetPublishedProperties. HideDBSysQueries is published
// there but is not part of the export.
void TGClass_DatabaseSettings::GetJSONExportPropertyNames(TStringList& list) const {
  list.Clear();
  for (const char* name : {"DisplayName", "ConnectionString", "Schema", "VOMGroup", "AutoOpen", "HideLocationTypes",
                           "HideEmptyLocationTypes", "HideMesPointTypes", "HideEmptyMesPointTypes",
                           "VirtualProjectManagement"})
    list.Add(name);
}

// The values are read when a getter is called, not when it is added. The getters hold the plain
// this pointer, so the properties must not be used after the object is gone.
void TGClass_DatabaseSettings::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  properties.Add("DisplayName", TPublishedType::Text, [this] { return TVarValue(DisplayName); });
  // The connection string is published with its password entries masked; the property is therefore
  // no source for opening a connection.
  properties.Add("ConnectionString", TPublishedType::Text,
                 [this] { return TVarValue(MaskedConnectionString(ConnectionString())); });
  properties.Add("Schema", TPublishedType::Text, [this] { return TVarValue(Schema()); });
  properties.Add("VOMGroup", TPublishedType::Text, [this] { return TVarValue(VOMGroup()); });
  properties.Add("AutoOpen", TPublishedType::Boolean, [this] { return TVarValue(AutoOpen()); });
  properties.Add("HideLocationTypes", TPublishedType::Boolean, [this] { return TVarValue(HideLocationTypes()); });
  properties.Add("HideEmptyLocationTypes", TPublishedType::Boolean,
                 [this] { return TVarValue(HideEmptyLocationTypes()); });
  properties.Add("HideMesPointTypes", TPublishedType::Boolean, [this] { return TVarValue(HideMesPointTypes()); });
  properties.Add("HideEmptyMesPointTypes", TPublishedType::Boolean,
                 [this] { return TVarValue(HideEmptyMesPointTypes()); });
  properties.Add("HideDBSysQueries", TPublishedType::Boolean, [this] { return TVarValue(HideDBSysQueries()); });
  properties.AddObject("VirtualProjectManagement", [this] { return VirtualProjectManagement(); });
}

void TGClass_DatabaseSettings::TreeViewUI_CreateChildNodes() {
  if (!TreeViewUI_HasConnection()) return;
  TreeViewUI_AddChildClass(DDL());
  TreeViewUI_AddChildClass(UserRestrictions());
  TreeViewUI_AddChildClass(DocumentSettings());
  // The node for virtual project management appears when the parameter UniqueLocationID is "1" or
  // "True"; a missing parameter leaves it out.
  const std::string uniqueLocationID = ConfigParams().Values("UniqueLocationID");
  if (uniqueLocationID == "1" || SameTextAscii(uniqueLocationID, "True"))
    TreeViewUI_AddChildClass(VirtualProjectManagement());
}

std::string TGClass_DatabaseSettings::ConnectionString() const { return GetPVPathString(1); }

void TGClass_DatabaseSettings::SetConnectionString(std::string_view value) {
  std::string cleaned;
  cleaned.reserve(value.size());
  // Braces are removed wherever they stand, so "{db1}" is stored as "db1". All other ways of
  // setting the string in this class come through here.
  for (const char c : value) {
    if (c != '{' && c != '}') cleaned += c;
  }
  SetPVPathString(1, cleaned);
}

// The root macro is expanded on reading while the stored string keeps it, so the settings still
// fit when the root folder changes.
std::string TGClass_DatabaseSettings::FinalConnectionString() const {
  return ExpandVarnikRootMacro(ConnectionString());
}

std::string ConnectionStringParam(std::string_view AConnectionString, std::string_view AName) {
  return PartValue(SplitConnectionParts(AConnectionString), AName);
}

std::string TGClass_DatabaseSettings::ConnectionParam(std::string_view ParamName) const {
  return ConnectionStringParam(ConnectionString(), ParamName);
}

// Whatever the configured kind, the settings end as FDC_DataBase, because an ADO string is
// converted before it is stored. For a kind other than these two the stored string stays as it
// was.
void TGClass_DatabaseSettings::SetConnectionString(TVDO_DataBaseType AConfiguredConnectionType,
                                                   std::string_view AConnectionString) {
  if (AConfiguredConnectionType == ADO_DataBase)
    SetConnectionString(BuildFDCConnectionStringFromADO(AConnectionString));
  else if (AConfiguredConnectionType == FDC_DataBase)
    SetConnectionString(AConnectionString);
  SetDatabaseType(FDC_DataBase);
}

// Example: "PROVIDER=SQLOLEDB.1;DATA SOURCE=srv;Initial Catalog=plant;USER ID=app" becomes
// "DRIVERID=MSSQL;Server=srv;Database=plant;USER_NAME=app". Entries that are not looked up here
// are dropped. A provider that matches none of the cases yields at most the login entries, without
// a DRIVERID.
std::string TGClass_DatabaseSettings::BuildFDCConnectionStringFromADO(std::string_view AADOConnectionString) {
  const TStringList parts = SplitConnectionParts(AADOConnectionString);
  if (parts.Empty()) return {};
  const std::string provider = PartValue(parts, "PROVIDER");
  TOrderedPairs pairs;
  if (StartsTextAscii(provider, "MICROSOFT.JET.OLEDB") || StartsTextAscii(provider, "MICROSOFT.ACE.OLEDB")) {
    pairs.Set("DRIVERID", "MSACC");
    pairs.Set("Database", PartValue(parts, "DATA SOURCE"));
    // This ADO mode keeps others from writing; it is carried over as a read-only connection. Other
    // modes add nothing.
    if (SameTextAscii(PartValue(parts, "MODE"), "Share Deny Write")) pairs.Set("ReadOnly", "True");
  }
  if (StartsTextAscii(provider, "SQLOLEDB.1")) {
    pairs.Set("DRIVERID", "MSSQL");
    pairs.Set("Server", PartValue(parts, "DATA SOURCE"));
    pairs.Set("Database", PartValue(parts, "Initial Catalog"));
  }
  if (StartsTextAscii(provider, "ORAOLEDB.ORACLE.1") || StartsTextAscii(provider, "MSDAORA.1")) {
    pairs.Set("DRIVERID", "ORA");
    pairs.Set("Database", PartValue(parts, "DATA SOURCE"));
  }
  if (StartsTextAscii(provider, "OleSQLite.SQLiteSource.1")) {
    pairs.Set("DRIVERID", "SQLite");
    pairs.Set("Database", PartValue(parts, "DATA SOURCE"));
  }
  // ODBC sources have no conversion, and the error is raised here so that no string without a
  // driver is stored for them.
  if (StartsTextAscii(provider, "MSDASQL.1")) throw EVarnikError::CreateRes(kMsgODBCNotSupported, EC_VDO_Error);
  const std::string userID = PartValue(parts, "USER ID");
  if (IsGivenLogin(userID)) pairs.Set("USER_NAME", userID);
  const std::string password = PartValue(parts, "Password");
  if (IsGivenLogin(password)) pairs.Set("Password", password);
  return pairs.Joined();
}

TVDO_DataBaseType TGClass_DatabaseSettings::DatabaseType() const {
  const std::uint8_t value = GetPVByte(2);
  // A stored byte above FDC_DataBase reads as Unkown_DataBase, so stored data cannot bring a value
  // into the program that the enumeration's users do not expect.
  return value <= FDC_DataBase ? static_cast<TVDO_DataBaseType>(value) : Unkown_DataBase;
}

void TGClass_DatabaseSettings::SetDatabaseType(TVDO_DataBaseType value) {
  SetPVByte(2, static_cast<std::uint8_t>(value));
}

std::string TGClass_DatabaseSettings::UserName() const { return UseStoredPassword() ? GetPVString(11) : std::string(); }

// Item 10 decides whether the stored login counts. When it is off, UserName and this method give
// empty texts although items 11 and 12 keep their contents, so switching it on again brings the
// login back.
std::string TGClass_DatabaseSettings::Password() const { return UseStoredPassword() ? GetPVString(12) : std::string(); }

std::string TGClass_DatabaseSettings::CompatibilityString() const {
  TStringList lines;
  lines.SetText(GetPVString(14));
  // Filtered on reading as well as on writing, because item 14 can also be filled by loading a
  // connection file, which does not pass through SetCompatibilityString.
  RemoveParamNames(lines);
  return lines.Text();
}

void TGClass_DatabaseSettings::SetCompatibilityString(std::string_view value) {
  TStringList lines;
  lines.SetText(value);
  RemoveParamNames(lines);
  SetPVString(14, lines.Text());
}

// The returned list belongs to this object. A later call may parse it anew after item 14 has
// changed, so texts needed for longer should be copied out.
const TStringList& TGClass_DatabaseSettings::ConfigParams() const {
  // Asked for per object a drawing loads: parsed again only when the stored text differs from
  // the one the list was made from, so a change by any road is seen.
  std::string stored = GetPVString(14);
  // Compares the raw item, not the filtered text. If the filter removes something, the filtered
  // text differs from the item for good, and comparing with it would parse again on each call.
  if (!FConfigParams || stored != FConfigParamsSource) {
    if (!FConfigParams) FConfigParams = std::make_unique<TStringList>();
    FConfigParams->SetText(CompatibilityString());
    FConfigParamsSource = std::move(stored);
  }
  return *FConfigParams;
}

TG_Varnik* TGClass_DatabaseSettings::DocumentSettings() const { return ChildOf(*this, 3); }
TG_Varnik* TGClass_DatabaseSettings::DDL() const { return ChildOf(*this, 13); }
TG_Varnik* TGClass_DatabaseSettings::UserRestrictions() const { return ChildOf(*this, 15); }
TG_Varnik* TGClass_DatabaseSettings::VirtualProjectManagement() const { return ChildOf(*this, 18); }

void TGClass_DatabaseSettings::GetDatabaseGroups(TStringList& AList) {
  AList.Clear();
  if (const TGClass_VarnikConfig* config = VarnikConfig()) {
    if (const auto groups = config->SystemDatabasesGroups()) AList.Assign(*groups);
  }
}

// With APriorityDDLOnly the general keys are skipped and the connection, owner and display flags
// stay as they are; the DDL texts, the date format and the document settings are still read. This
// lets a second file override the DDL texts of a first one.
void TGClass_DatabaseSettings::ReadFromConfigFile(const TCustomIniFile& AIniFile, std::string_view ASectionName,
                                                  bool APriorityDDLOnly) {
  if (!APriorityDDLOnly) ReadGeneralKeys(AIniFile, ASectionName);
  ReadDDLKeys(AIniFile, ASectionName);

  std::string dateFormat = AIniFile.ValueExists(ASectionName, "ParamDateFormat")
                               ? AIniFile.ReadString(ASectionName, "ParamDateFormat", FParamDateFormat)
                               : std::string("#mm/dd/yyyy#");
  if (dateFormat.starts_with("''")) {
    std::u32string chars = Utf8ToU32(dateFormat);
    // Takes one character off each end, which turns doubled quotes into single ones:
    // ''yyyy-mm-dd'' becomes 'yyyy-mm-dd'. The test above ensures at least two characters, so the
    // length cannot fall below 0.
    dateFormat = U32ToUtf8(chars.substr(1, chars.size() - 2));
  }
  FParamDateFormat = dateFormat;

  if (TG_Varnik* ddl = DDL()) {
    if (auto* typed = dynamic_cast<TGClass_DatabaseSettingsDDL*>(ddl)) {
      // Has to follow ReadDDLKeys, since the flag is worked out from the texts that were just
      // stored.
      typed->SetUserDefined(typed->HasDDLSetting());
    } else {
      // A child kept as a placeholder: its stored items decide.
      bool hasSetting = false;
      for (const TDDLKey& key : kDDLKeys) hasSetting = hasSetting || !ddl->GetPVString(key.Item).empty();
      ddl->SetPVBoolean(kDDLUserDefinedItem, hasSetting);
    }
  }
  if (auto* documents = dynamic_cast<TGClass_DatabaseSettingsDocuments*>(DocumentSettings()))
    documents->ReadFromConfigFile(AIniFile);
}

void TGClass_DatabaseSettings::ReadGeneralKeys(const TCustomIniFile& AIniFile, std::string_view ASectionName) {
  TStringList values;
  AIniFile.ReadSectionValues(ASectionName, values);
  // The whole section goes into the parameters, and the setter takes out the names kept in their
  // own items. Login-bearing keys such as ADOConnection therefore do not remain there as a second
  // copy.
  SetCompatibilityString(values.Text());

  // A connection string that is already set, for example from the user's registry entry, takes
  // precedence over the file. In the file ADOConnection comes before FireDACConnection.
  if (ConnectionString().empty()) {
    const std::string ado = AIniFile.ReadString(ASectionName, "ADOConnection", "");
    if (!ado.empty()) {
      SetConnectionString(ADO_DataBase, ado);
    } else {
      const std::string fireDAC = AIniFile.ReadString(ASectionName, "FireDACConnection", "");
      if (!fireDAC.empty()) SetConnectionString(FDC_DataBase, fireDAC);
    }
  }
  // Runs for a string that was set before as well as for one just read. Without a configuration
  // the placeholder stays in the string.
  if (const TGClass_VarnikConfig* config = VarnikConfig())
    SetConnectionString(ReplaceAllIgnoreCase(ConnectionString(), kProgramDataPlaceholder, config->ProgramDataFolder()));

  SetVOMGroup(AIniFile.ReadString(ASectionName, "VOMGroup", ""));
  const std::string owner = AIniFile.ReadString(ASectionName, "Owner", "");
  // The schema is the first name of the list: "MAIN,AUX" gives "MAIN". Without a comma find
  // returns npos and substr keeps the whole text.
  SetSchema(owner.substr(0, owner.find(',')));
  // The workstation login is used for this one word; a missing key or other text means the
  // database login.
  FObjOwnerWSLogin = SameTextAscii(AIniFile.ReadString(ASectionName, "ObjOwner", "DBLOGIN"), "WORKSTATIONLOGIN");
  FSysQueryOwner = AIniFile.ReadString(ASectionName, "SysQueryOwner", "SYSTEM");
  // The default in the line above is for a missing key; this one covers a read that still gives an
  // empty text.
  if (FSysQueryOwner.empty()) FSysQueryOwner = "SYSTEM";
  FProjectListDataSource = AIniFile.ReadString(ASectionName, "ProjectListDataSource", "");
  FStatusFlag = AIniFile.ReadInteger(ASectionName, "StatusFlag", 0);
  SetAutoOpen(AIniFile.ReadBool(ASectionName, "AutoOpen", false));
  FAutoOpenMethodID = AIniFile.ReadInteger(ASectionName, "AutoOpenMethodID", 0);
  SetPVBoolean(5, AIniFile.ReadBool(ASectionName, "HideLocationTypes", false));
  SetPVBoolean(6, AIniFile.ReadBool(ASectionName, "HideEmptyLocationTypes", true));
  SetPVBoolean(7, AIniFile.ReadBool(ASectionName, "HideMesPointTypes", false));
  SetPVBoolean(8, AIniFile.ReadBool(ASectionName, "HideEmptyMesPointTypes", true));
  SetPVBoolean(9, AIniFile.ReadBool(ASectionName, "HideDBSysQueries", false));
  FAllowedObjectTypes = AIniFile.ReadString(ASectionName, "AllowedObjectTypes", "");
  FLoginProc = AIniFile.ReadString(ASectionName, "LoginProc", "");
  FLocLoadProc = AIniFile.ReadString(ASectionName, "LocLoadProc", "");
  FLocEditProc = AIniFile.ReadString(ASectionName, "LocEditProc", "");
}

void TGClass_DatabaseSettings::ReadDDLKeys(const TCustomIniFile& AIniFile, std::string_view ASectionName) {
  TG_Varnik* ddl = DDL();
  if (ddl == nullptr) return;
  for (const TDDLKey& key : kDDLKeys) {
    // A key that is missing leaves the stored text alone, while a key that is present but empty
    // clears it. Reading a missing key as "" would wipe the texts set by an earlier file.
    if (AIniFile.ValueExists(ASectionName, key.Key))
      ddl->SetPVString(key.Item, Trim(AIniFile.ReadString(ASectionName, key.Key, "")));
  }
}

// With the folder "/etc/app" the database "Plant" gives "/etc/app/Plant.CON". Without a
// configuration the result is the bare file name, relative to the working directory.
std::string TGClass_DatabaseSettings::ConnectionFileName(std::string_view ADatabaseName) {
  const TGClass_VarnikConfig* config = VarnikConfig();
  const std::string folder = config != nullptr ? IncludeTrailingPathDelimiter(config->ConfigSystem()->ConfigFolder()) : std::string();
  return folder + std::string(ADatabaseName) + ".CON";
}

bool TGClass_DatabaseSettings::LoadFromConnectionFile(const std::string& AFileName) {
  // A missing file is no error: the object stays unchanged and the caller learns of it by the
  // result.
  if (!FileExists(AFileName)) return false;
  // Has to come before the document roots are set, because ConfigParams takes them from item 14,
  // which this call loads.
  LoadVarnikClassFromFile(AFileName, true);
  // A system database has no configuration file: its document roots are a line of the
  // connection file's parameters, which only the server's administrator writes.
  if (auto* documents = dynamic_cast<TGClass_DatabaseSettingsDocuments*>(DocumentSettings()))
    documents->SetDocumentRootsText(ConfigParams().Values("DocumentRoots"));
  return true;
}

void TGClass_DatabaseSettings::SaveToConnectionFile(const std::string& AFileName) {
  TVarnikStream stream;
  SaveVarnikClassToStream(stream);
  const std::vector<std::uint8_t>& bytes = stream.Bytes();
  // The stream's bytes are binary and may contain zeros, so the view is built with an explicit
  // length. It refers to the stream's own memory, which lives until the end of this method.
  WriteFileAtomically(AFileName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                      kConnectionFileMode);
}

void TGClass_DatabaseSettings::ReadFromUserRegistry(std::string_view ADatabaseName) {
  UserRegistry = true;
  DisplayName = std::string(ADatabaseName);
  FDBConfigFile = RegReadString(kRegistryKey, ADatabaseName, "DBConfigFile", "");
  const std::string ado = RegReadString(kRegistryKey, ADatabaseName, "ADOConnection", "");
  const std::string fireDAC = RegReadString(kRegistryKey, ADatabaseName, "FireDACConnection", "");
  // ADO wins when both values are present; when both are empty, the current connection string is
  // kept.
  if (!ado.empty())
    SetConnectionString(ADO_DataBase, ado);
  else if (!fireDAC.empty())
    SetConnectionString(FDC_DataBase, fireDAC);
}

// Writes all three values, empty ones included. That matters when an entry changes from ADO to
// FireDAC: ReadFromUserRegistry prefers ADOConnection, so an old value left there would hide the
// new connection.
void TGClass_DatabaseSettings::WriteUserRegistryEntry(std::string_view ADatabaseName,
                                                      std::string_view AFireDACConnection,
                                                      std::string_view AADOConnection, std::string_view ADBConfigFile) {
  RegWriteString(kRegistryKey, ADatabaseName, "FireDACConnection", AFireDACConnection);
  RegWriteString(kRegistryKey, ADatabaseName, "ADOConnection", AADOConnection);
  RegWriteString(kRegistryKey, ADatabaseName, "DBConfigFile", ADBConfigFile);
}

// Makes the class known under its class ID and registers the JSON names of its items in the same
// call, so that neither is in place without the other.
void ProvideDatabaseSettingsClasses() {
  ProvideVarnikClass(kDatabaseSettingsClassID, TGClass_DatabaseSettings::StaticVarnikClass(),
                     {.ImageIndex = 33, .HelpClassID = 11212});
  RegisterDatabaseSettingsAttributes();
}

}  // namespace varnik
