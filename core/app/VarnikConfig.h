// The application configuration: where the program's data lives, the switches and lists of
// "VARNIK.INI", the path macro "$%VARNIKROOT$", and the one process-wide instance.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "core/text/StringList.h"

namespace varnik {

class TExtIniFile;
class TGClass_DataseqCalculations;
class TGClass_VarnikConfig;

// A text list replaced in whole: a reader takes the current list and keeps it as long as it
// needs, while a writer swaps a freshly built one in. Never null.
class TSwappedStringList {
 public:
  std::shared_ptr<const TStringList> Load() const;
  void Store(std::shared_ptr<const TStringList> list);

 private:
  mutable std::mutex FLock;
  std::shared_ptr<const TStringList> FList = std::make_shared<const TStringList>();
};

// The result of ParseCommandLine.
struct VARNIK_StartInfo {
  bool StartAsTray = false;
  std::string AF_Folder;  // with its trailing delimiter
  std::string LoadGraphicFile;
  std::string ExecuteMethod;
  std::string ApplicationEXE;
  bool StartAsService = false;
};

// What a configuration takes from the process it starts in.
struct TVarnikProcessOrigin {
  std::string ExecutableFile;           // the executable's full file name
  std::vector<std::string> Parameters;  // the program's parameters, without its own name
};
// This process: /proc/self/exe and /proc/self/cmdline.
TVarnikProcessOrigin CurrentProcessOrigin();

// The parameters of this process, or the given ones.
void ParseCommandLine(VARNIK_StartInfo& StartInfo);
void ParseCommandLine(const TVarnikProcessOrigin& Origin, VARNIK_StartInfo& StartInfo);

// Folders and the [System] section. Folder texts keep the delimiter of the program-data
// folder ("\" for a stored Windows path, "/" for a path of this server) and end with it.
class TGClass_VarnikConfigSystem : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void ReadFromVarnikIni(const TExtIniFile& TheIniFile);

  // The application folder while no program-data folder is set.
  std::string ProgramDataFolder() const;
  // Stored with its trailing delimiter; empty: none set.
  void SetProgramDataFolder(std::string_view AValue);
  const std::string& ApplicationFolder() const { return FApplicationFolder; }
  void SetApplicationFolder(std::string_view AValue);

  // Stored when set; before the ini file is read, PD + "SYSLIB".
  std::string SyslibFolder() const;
  void SetSyslibFolder(std::string_view AValue) { FSyslibFolder = std::string(AValue); }

  // Computed from the current program-data folder on each call.
  std::string LayoutFolder() const;
  std::string QueryDefFolder() const;
  std::string SourceFolder() const;
  std::string CGMLibFolder() const;
  std::string ConfigFolder() const;
  std::string PluginFolder() const;
  std::string PortalFolder() const;
  std::string WebSitesFolder() const;
  std::string WebTemplatesFolder() const;
  std::string SRTMCacheFolder() const;
  std::string EGISLayoutFolder() const;
  std::string MxDatabasesFolder() const;
  std::string UpdateFolder() const;
  std::string UpdateShuttleFolder() const;
  std::string ShuttleFolder() const;
  std::string ObjectsLstFile() const;
  std::string XMLTemplateFile() const;
  std::string TMSConfigFile() const;
  std::string GrainConfFile() const;
  std::string VarnikGrainConfFile() const { return GrainConfFile(); }
  std::string KorvelConfFile() const;
  std::string UsersAndGroupsConfFile() const;
  std::string MethodRestrictionConfig() const;
  std::string SEP3ConvConf() const;
  std::string SurferTemplateFile() const;

  // False for an empty name; otherwise FileName equals SystemLayoutList ignoring case.
  bool FileIsSystemLayoutList(std::string_view FileName) const;
  void FreeLookSysObjects();

  bool SystemEdit = true;
  bool SystemPasswordOK = false;
  std::uint16_t LongHelpShortCut = 112;  // key code; 112 is F1
  bool EditKorvelConfig = false;
  // A secret: never written to a log or an error text.
  std::string SystemPassword;
  std::string ExecuteFolder;  // the key "ExecutePath" as written
  std::string SystemLayoutList;
  bool ComServerPlugins = false;
  bool ChangeUGLGUID = false;
  std::string InstallSource;
  bool UseOnlineUpdate = false;
  // Where the unit catalogue is fetched from when its file is missing; empty: never fetched.
  std::string UnitConversionURL;
  // The plugin catalogue's base address (HTTPS, ending in "/plugins/"); empty: nothing is
  // fetched. The PEM file of the public key its packages are signed with; empty: nothing is
  // installed.
  std::string PluginCatalogURL;
  std::string PluginCatalogKey;
  // Scheme and host of the elevation-tile server, a trailing "/" dropped; empty: only cached
  // tiles are used.
  std::string SRTMServer;
  // The web-tile address template ("{z}", "{x}", "{y}"); empty: no tile server is named.
  std::string TileServiceURL;
  bool UserInterfaceEffects = true;
  // A secret: never written to a log or an error text.
  std::string GoogleAPIKey;

 private:
  TGClass_VarnikConfig* Config() const;
  std::string SubFolder(std::string_view path) const;

  std::string FProgramDataFolder;
  std::string FApplicationFolder;
  std::string FSyslibFolder;
};

// The [Database] section.
class TGClass_VarnikConfigDatabase : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void ReadFromVarnikIni(const TExtIniFile& TheIniFile);

  std::string DefaultDatabase;
  bool AutoSave = true;
  bool AutoCalcTK25 = false;
  bool AutoCalcTK25SetFalse = false;  // the key is present with "false" or "0"
  bool CheckLastLayerDepth = false;
  bool UserDatabases = true;
  bool GeotechnicalProjectDialog = false;
  bool GroundDescriptionUnitSymbol = false;
  std::int32_t QueryMesEditCount = 0;
  bool UseG78 = true;
  // Not read from the file: set at run time only.
  bool IgnoreDefaultDatabase = false;
};

// The customer settings read only when customer switch 2 (kStreetAddressServiceSwitch) is set.
struct TFisBrokerSettings {
  std::string URL_FisBroker_Streets;
  std::string URL_FisBroker_AdressList;
  std::string XTR_XmlToDS_Streets;  // paths, the root macro expanded
  std::string XTR_DSToXML_Streets;
  std::string XTR_XmlToDS_Adress;
  std::string XTR_DSToXML_Adress;
};

// The customer settings read only when customer switch 6 (kBorePointMapSwitch) is set.
struct TGISMapSettings {
  std::string GISTK25;  // paths, the root macro expanded, each with its field name
  std::string GISTK25FIELD;
  std::string GISDGK5;
  std::string GISDGK5FIELD;
  std::string GISTK2;
  std::string GISTK2FIELD;
};

// The [SpecialFunctions] and [DIZI_WFM] sections.
class TGClass_VarnikConfigSpecialFunctions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  static constexpr int kCustomerSwitchCount = 13;
  // The key of customer switch number (1 to 13): "CustomerSwitch1" ... "CustomerSwitch13".
  static std::string CustomerSwitchKey(int number);

  void ReadFromVarnikIni(const TExtIniFile& TheIniFile);

  // False for a number outside 1 to 13.
  bool CustomerSwitch(int number) const;
  void SetCustomerSwitch(int number, bool value);
  bool ShowMethod_ImportExtData() const;

  std::string RARAVGetHoehe;
  std::string RARAVGetGemarkung;
  bool ConvertSep2Dabo = false;
  bool LaborSolution = false;
  bool DBSep3Convert = false;
  bool ObjectCompare = false;
  // A secret (a connection string): never written to a log or an error text.
  std::string DIZI_WFM_FireDACConnection;
  std::string DIZI_WFM_Procedure;
  TFisBrokerSettings FisBroker;
  TGISMapSettings GISMaps;

 private:
  std::array<bool, kCustomerSwitchCount> FCustomerSwitches{};
};

// The [DictionaryEdit] section: the dictionaries the current user may edit.
class TGClass_VarnikConfigDictionaryEdit : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // For the process user (GetWindowsUserNameUpper).
  void ReadFromVarnikIni(const TExtIniFile& TheIniFile);
  void ReadFromVarnikIni(const TExtIniFile& TheIniFile, std::string_view UserName);
  bool CanEditDictionary(std::string_view Desc) const;

  TStringList Dictionaries;
};

// The [InputCategories] section: object type=category.
class TGClass_VarnikConfigInputCategories : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void ReadFromVarnikIni(const TExtIniFile& TheIniFile);
  std::string ObjectTypeInputCategory(std::string_view ObjectTypeDesc) const;

  TStringList Categories;
};

// Items 1 to 5: the section objects. Everything else is run-time state, never stored.
class TGClass_VarnikConfig : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  ~TGClass_VarnikConfig() override;

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;

  TGClass_VarnikConfigSystem* ConfigSystem() const;
  TGClass_VarnikConfigDatabase* ConfigDatabase() const;
  TGClass_VarnikConfigSpecialFunctions* ConfigSpecialFunctions() const;
  TGClass_VarnikConfigDictionaryEdit* ConfigDictionaryEdit() const;
  TGClass_VarnikConfigInputCategories* ConfigInputCategories() const;

  // The start's steps on this object: the folders from the executable, DataFolder or the
  // "-af" parameter, the ini file's name, then the ini file is read.
  void Start(std::string_view DataFolder, const TVarnikProcessOrigin& Origin);
  // Reads "VARNIK.INI" into the sections and lists.
  void ReadVarnikIniFile();

  // Set for the process-wide instance only: it then also publishes the program-data folder
  // to the object model and the help key to the messages.
  bool PublishesProcessSettings() const { return FPublishesProcessSettings; }
  void SetPublishesProcessSettings(bool value) { FPublishesProcessSettings = value; }

  std::string ProgramDataFolder() const;
  const std::string& VarnikIniFileName() const { return FVarnikIniFileName; }
  const std::string& ExecuteFolder() const { return FExecuteFolder; }
  std::string SystemConfigFile() const;

  // The path macro with this configuration's program-data folder.
  std::string ExpandRootMacro(std::string_view Path) const;
  std::string CollapseRootMacro(std::string_view Path) const;

  // Both lists are built afresh and swapped in whole: a reader keeps the list it took, never
  // one half cleared or refilled, while another thread refreshes.
  std::shared_ptr<const TStringList> GetSystemDataBases();
  std::shared_ptr<const TStringList> SystemDataBases() { return GetSystemDataBases(); }
  std::shared_ptr<const TStringList> SystemDatabasesGroups() const { return FSystemDatabasesGroups.Load(); }
  void RefreshSystemDatabases();

  const TStringList& DBCreateList() const { return FDBCreateList; }
  const TStringList& DBHiddenList() const { return FDBHiddenList; }
  const TStringList& DatTypesOrder() const { return FDatTypesOrder; }
  const TStringList& TextMacros() const { return FTextMacros; }
  const TStringList& CardoCommands() const { return FCardoCommands; }
  const TStringList& SystemLayoutLists() const { return FSystemLayoutLists; }
  const TStringList& SystemLayoutFolders() const { return FSystemLayoutFolders; }
  // Section "ImageCopyFolders", one folder a line ("$%VARNIKROOT$" expanded): the only places an
  // image request may have a copy of its picture written. Empty by default.
  const TStringList& ImageCopyFolders() const { return FImageCopyFolders; }
  // Section "RegressionLogFolders", one folder a line ("$%VARNIKROOT$" expanded): the only
  // folders a regression may write its log files into. Empty by default.
  const TStringList& RegressionLogFolders() const { return FRegressionLogFolders; }
  // Empty at the start and never read from the file: filled at run time.
  TStringList& ProjectHistoryList() { return FProjectHistoryList; }
  TStringList& GraphicHistoryList() { return FGraphicHistoryList; }
  TStringList& LayoutTypesList() { return FLayoutTypesList; }
  TGClass_DataseqCalculations* DataseqCalculations() const { return FDataseqCalculations.get(); }
  const std::string& LocalRTFFolder() const { return FLocalRTFFolder; }
  const std::string& KorvelDefaultUnitSystem() const { return FKorvelDefaultUnitSystem; }

  bool AllowProjectCreateInDatabase(std::string_view DBName) const;
  bool CanEditDictionary(std::string_view Desc) const;
  // Writes one key through the kept ini file. A failure is raised as EVarnikError whose
  // context names the section and key, never the value (values may be secrets).
  void WriteString(std::string_view Section, std::string_view Ident, std::string_view Value);
  // Flushes the kept ini file; AFileName is not used.
  void SaveVarnikIniFile(std::string_view AFileName);

 private:
  void ReadConfigLists(const TExtIniFile& iniFile);
  void ReadDataseqCalculations(const TExtIniFile& iniFile);

  bool FPublishesProcessSettings = false;
  std::unique_ptr<TExtIniFile> FIniFile;
  std::string FVarnikIniFileName;
  std::string FExecuteFolder;
  TSwappedStringList FSystemDatabasesGroups;
  TSwappedStringList FSystemDataBases;
  TStringList FDBCreateList;
  TStringList FDBHiddenList;
  TStringList FDatTypesOrder;
  TStringList FTextMacros;
  TStringList FCardoCommands;
  TStringList FSystemLayoutLists;
  TStringList FSystemLayoutFolders;
  TStringList FImageCopyFolders;
  TStringList FRegressionLogFolders;
  TStringList FProjectHistoryList;
  TStringList FGraphicHistoryList;
  TStringList FLayoutTypesList;
  std::unique_ptr<TGClass_DataseqCalculations> FDataseqCalculations;
  std::string FLocalRTFFolder;
  std::string FKorvelDefaultUnitSystem;
};

// The process-wide instance; null before StartVarnikConfig and after StopVarnikConfig.
TGClass_VarnikConfig* VarnikConfig();
// The [System] part of the process-wide configuration; null without one.
TGClass_VarnikConfigSystem* CurrentConfigSystem();
// The system library folder of the process-wide configuration; empty without one.
std::string SystemLibraryFolder();
// Builds the process-wide instance (this process's executable and parameters), publishes the
// program-data folder and the help key, and makes the program date format the short date
// format. Called on the main thread before any other part of the core starts.
void StartVarnikConfig(std::string_view DataFolder);
// Frees the process-wide instance, its ini file and all its lists.
void StopVarnikConfig();

// The path macro with the process-wide program-data folder; Path unchanged while there is
// no configuration.
std::string ExpandVarnikRootMacro(std::string_view Path);
std::string CollapseVarnikRootMacro(std::string_view Path);

// Offers the configuration's classes for their class IDs (ProvideVarnikClass), and
// registers the JSON names of their items. Called at start-up before the class-ID table
// registers its lists.
void ProvideConfigClasses();

}  // namespace varnik
