// The settings of one database: connection, object-manager switches, stored login, DDL names,
// document settings, user restrictions, virtual projects and free configuration parameters,
// with the ".CON" connection file and the per-user settings entry of a user-defined database.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "core/text/StringList.h"
#include "sql/CommandLog.h"

namespace varnik {

class TCustomIniFile;

// Class ID 1667, stream "Varnik Database Connection Config" 1.0. Items: 1 ConnectionString
// (path text), 2 DatabaseType (FDC_DataBase), 3 DocumentSettings (1668), 4 AutoOpen,
// 5 HideLocationTypes, 6 HideEmptyLocationTypes (true), 7 HideMesPointTypes,
// 8 HideEmptyMesPointTypes (true), 9 HideDBSysQueries, 10 UseStoredPassword, 11 UserName (" "),
// 12 Password (" "), 13 DDL (1671), 14 CompatibilityString, 15 UserRestrictions (1672),
// 16 VOMGroup, 17 Schema, 18 VirtualProjectManagement (1683).
class TGClass_DatabaseSettings : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_DatabaseSettings();
  ~TGClass_DatabaseSettings() override;

  void InitProperties() override;
  // UserRegistry, DisplayName and a new list of the configuration parameters.
  void AssignRuntime(const TG_Varnik& source) override;
  std::string GetUserClassName() const override;  // message 7666
  void GetJSONExportPropertyNames(TStringList& list) const override;
  // The stored login is deliberately not published; a password inside the connection string
  // is shown as "***".
  void GetPublishedProperties(class TPublishedProperties& properties) const override;
  // DDL, UserRestrictions, DocumentSettings and, only when the configuration parameter
  // "UniqueLocationID" is "1" or "True", VirtualProjectManagement.
  void TreeViewUI_CreateChildNodes() override;
  bool GetTreeViewUI_NodeHasChildren() const override { return true; }

  // Item 1 with "$%VARNIKROOT$" expanded; writing drops every "{" and "}".
  std::string ConnectionString() const;
  void SetConnectionString(std::string_view value);
  std::string FinalConnectionString() const;
  // The trimmed value of the first ";"-separated part named ParamName (ignoring case).
  std::string ConnectionParam(std::string_view ParamName) const;
  // ADO_DataBase converts, FDC_DataBase stores as given, any other type stores nothing;
  // DatabaseType becomes FDC_DataBase in every case. Raises EVarnikError 10327 for ODBC.
  void SetConnectionString(TVDO_DataBaseType AConfiguredConnectionType, std::string_view AConnectionString);
  static std::string BuildFDCConnectionStringFromADO(std::string_view AADOConnectionString);

  TVDO_DataBaseType DatabaseType() const;
  void SetDatabaseType(TVDO_DataBaseType value);
  bool AutoOpen() const { return GetPVBoolean(4); }
  void SetAutoOpen(bool value) { SetPVBoolean(4, value); }
  bool HideLocationTypes() const { return GetPVBoolean(5); }
  bool HideEmptyLocationTypes() const { return GetPVBoolean(6); }
  bool HideMesPointTypes() const { return GetPVBoolean(7); }
  bool HideEmptyMesPointTypes() const { return GetPVBoolean(8); }
  bool HideDBSysQueries() const { return GetPVBoolean(9); }
  bool UseStoredPassword() const { return GetPVBoolean(10); }
  void SetUseStoredPassword(bool value) { SetPVBoolean(10, value); }
  // Empty unless UseStoredPassword; writing always stores.
  std::string UserName() const;
  void SetUserName(std::string_view value) { SetPVString(11, value); }
  std::string Password() const;
  void SetPassword(std::string_view value) { SetPVString(12, value); }
  // Item 14 without the lines of the names kept elsewhere ("ADOConnection", "Owner", ...).
  std::string CompatibilityString() const;
  void SetCompatibilityString(std::string_view value);
  // CompatibilityString as a list, kept until item 14 changes; change it through
  // SetCompatibilityString.
  const TStringList& ConfigParams() const;
  std::string VOMGroup() const { return GetPVString(16); }
  void SetVOMGroup(std::string_view value) { SetPVString(16, value); }
  std::string Schema() const { return GetPVString(17); }
  void SetSchema(std::string_view value) { SetPVString(17, value); }

  TG_Varnik* DocumentSettings() const;          // item 3
  TG_Varnik* DDL() const;                       // item 13
  TG_Varnik* UserRestrictions() const;          // item 15
  TG_Varnik* VirtualProjectManagement() const;  // item 18
  static std::string SingleJoker() { return "_"; }
  static std::string MultiJoker() { return "%"; }

  // Clears AList and fills it with the database groups of the application configuration.
  static void GetDatabaseGroups(TStringList& AList);

  // Section ASectionName of a database configuration file; with APriorityDDLOnly only the DDL
  // keys, "ParamDateFormat" and the document settings. Raises EVarnikError 10327 for ODBC.
  void ReadFromConfigFile(const TCustomIniFile& AIniFile, std::string_view ASectionName, bool APriorityDDLOnly);

  // The connection file of a system database: configuration folder + name + ".CON".
  static std::string ConnectionFileName(std::string_view ADatabaseName);
  // False, settings unchanged, when the file does not exist; read errors raise EVarnikError.
  // The parameter line "DocumentRoots" becomes the document settings' roots.
  bool LoadFromConnectionFile(const std::string& AFileName);
  // Replaced through a temporary file, mode 0600: the file may hold the stored password.
  void SaveToConnectionFile(const std::string& AFileName);

  // A user-defined database: the per-user entry "Database" / ADatabaseName with the values
  // "FireDACConnection", "ADOConnection" and "DBConfigFile". Sets UserRegistry, DisplayName,
  // FDBConfigFile and the connection (ADO first, as in the configuration file).
  void ReadFromUserRegistry(std::string_view ADatabaseName);
  static void WriteUserRegistryEntry(std::string_view ADatabaseName, std::string_view AFireDACConnection,
                                     std::string_view AADOConnection, std::string_view ADBConfigFile);

  // Run-time fields.
  TG_Varnik* VDODatabasePointer = nullptr;  // not owned
  std::string DisplayName;
  bool UserRegistry = false;
  std::string FDBConfigFile;
  std::string FParamDateFormat = "#mm/dd/yyyy#";
  std::string FSysQueryOwner = "SYSTEM";
  bool FObjOwnerWSLogin = false;
  std::string FProjectListDataSource;
  std::int32_t FStatusFlag = 0;
  std::int32_t FAutoOpenMethodID = 0;
  std::string FAllowedObjectTypes;
  std::string FLoginProc;
  std::string FLocLoadProc;
  std::string FLocEditProc;

 private:
  void ReadGeneralKeys(const TCustomIniFile& AIniFile, std::string_view ASectionName);
  void ReadDDLKeys(const TCustomIniFile& AIniFile, std::string_view ASectionName);

  mutable std::unique_ptr<TStringList> FConfigParams;
  mutable std::string FConfigParamsSource;  // the item 14 text FConfigParams was made from
};

// The value of Name=Value in a ";"-separated connection text (name ignoring ASCII case, both
// trimmed); empty when it is not there.
std::string ConnectionStringParam(std::string_view AConnectionString, std::string_view AName);

// Offers TGClass_DatabaseSettings to the class-ID table and registers its JSON names.
void ProvideDatabaseSettingsClasses();

// The ";"-separated name=value parts of a connection string, trimmed, empty parts dropped.
TStringList SplitConnectionParts(std::string_view text);

// The connection string as shown to clients: the value of a password part ("Password", "PWD")
// becomes "***".
std::string MaskedConnectionString(std::string_view text);

}  // namespace varnik
