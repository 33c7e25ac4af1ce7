// The demonstration database: made through the model's own operations (opening, system tables,
// project creation), never copied from a prepared file.
#include "database/model/DemoDatabase.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "core/app/VarnikConfig.h"
#include "core/util/VarnikError.h"
#include "core/model/ProjectDefinitions.h"
#include "core/text/StringList.h"
#include "sql/Catalogue.h"
#include "sql/CommandLog.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/RegisteredSlot.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "database/model/SqlValueText.h"
#include "sql/DatabaseSettings.h"

namespace varnik {

namespace {

namespace fs = std::filesystem;

VARNIK_VALUE_SLOT(DemoDatabaseFillerSlot, TDemoDatabaseFiller, "SetDemoDatabaseFiller",
                  "demonstration objects (objects)");
VARNIK_VALUE_SLOT(DemoDatabaseMapFillerSlot, TDemoDatabaseFiller, "SetDemoDatabaseMapFiller",
                  "demonstration map (maps)");

struct TDemoProject {
  std::string_view Name;
  std::string_view Alias;
};

constexpr TDemoProject kDemoProjects[] = {
    {"Demo project North", "N-01"},
    {"Demo project South", "S-02"},
};

// Seconds since 1 January 2005 00:00 UTC, the epoch of project IDs.
std::int64_t ProjectIDSecondsNow() {
  constexpr std::int64_t kUnixSecondsOf2005 = 1104537600;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::seconds>(now).count() - kUnixSecondsOf2005;
}

void RemoveQuietly(const std::string& AFileName) {
  std::error_code ignored;
  fs::remove(AFileName, ignored);
}

// The connection alone, none of the system data an opening reads: the database may hold anything.
std::unique_ptr<TGClass_Database> OpenConnectionOnly(const std::string& AConnectionString) {
  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  database->INIT_CreatePhysicalLink(FDC_DataBase, kDemoDatabaseName);
  database->VDODatabase->VDO_OpenConnection(AConnectionString, "", true);
  return database;
}

TStringList TableNames(TGClass_Database& ADatabase) {
  TStringList tables;
  sql::CatalogueTableNames(*ADatabase.VDODatabase, tables);
  return tables;
}

// The demonstration goes only into a database of its own: one holding any table (the user's,
// or a demonstration made before) is refused before anything is written. Named by server and
// database, never by the whole connection string: that may hold the password.
void RequireEmptyDatabase(const std::string& AConnectionString) {
  const TStringList tables = TableNames(*OpenConnectionOnly(AConnectionString));
  if (tables.Count() > 0)
    throw EVarnikError::CreateResFmt(kMsgDemoDatabaseNotEmpty,
                                     {ConnectionStringParam(AConnectionString, "Database"),
                                      ConnectionStringParam(AConnectionString, "Server")});
}

// After a failed making: the database was empty, so each table in it is the demonstration's and
// goes, and the next start finds it empty again. Tables that others depend on go in a later pass.
void EmptyDatabaseAgain(const std::string& AConnectionString) noexcept {
  try {
    const std::unique_ptr<TGClass_Database> database = OpenConnectionOnly(AConnectionString);
    for (int pass = 0; pass < 3; ++pass) {
      const TStringList tables = TableNames(*database);
      if (tables.Count() == 0) break;
      for (int i = 0; i < tables.Count(); ++i) {
        try {
          database->VDODatabase->DropTableInDB(tables[i]);
        } catch (const std::exception&) {  // still referred to: the next pass
        }
      }
    }
  } catch (const std::exception&) {  // the failure that brought us here is the one to report
  }
}

}  // namespace

void FillDemoDatabase(TGClass_Database& ADatabase) {
  ADatabase.STRUCTURE_CheckSystemTables(true);
  // Generated IDs of the same second collide: each project gets the ID of its own second.
  const std::int64_t seconds = ProjectIDSecondsNow();
  std::int64_t offset = 0;
  std::string firstProjectID;
  for (const TDemoProject& demo : kDemoProjects) {
    // Filled and checked as a new project of the object manager: GUID, date, database name.
    auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
    std::string errorText;
    if (!ADatabase.PRJMAN_PrepareProjectParams(*params, TGClass_Database::PRJMAN_PrjIDOfSeconds(seconds + offset++),
                                             demo.Name, "Varnik", demo.Alias, {}, errorText))
      throw EVarnikError::CreateStr(errorText);
    ADatabase.PROJECT_Create(*params);
    if (firstProjectID.empty()) firstProjectID = params->PrjID();
  }
  if (DemoDatabaseFillerSlot().Get() != nullptr) DemoDatabaseFillerSlot().Get()(ADatabase, firstProjectID);
  if (DemoDatabaseMapFillerSlot().Get() != nullptr) DemoDatabaseMapFillerSlot().Get()(ADatabase, firstProjectID);
}

bool FindDemoObject(TGClass_Database& ADatabase, std::string_view AShortName, std::string& AProjectID,
                    std::int32_t& ALocationID) {
  const TVDOReadResult keys = ADatabase.VDODatabase->VDO_ReadSQL(
      "SELECT PRJ_ID, LOCID FROM " + ADatabase.SQL_GetTableName("LOC_LOCREG") + " WHERE SHORTNAME = :P1",
      {{"P1", std::string(AShortName)}}, 2);
  if (keys.Rows.size() != 1) return false;
  const double locationID = TextToFloatNaN(SqlValueText(keys.Rows[0].at(1)));
  if (!std::isfinite(locationID)) return false;
  AProjectID = SqlValueText(keys.Rows[0].at(0));
  ALocationID = static_cast<std::int32_t>(locationID);
  return true;
}

void SetDemoDatabaseFiller(TDemoDatabaseFiller AFiller) { DemoDatabaseFillerSlot().Replace(AFiller); }
void SetDemoDatabaseMapFiller(TDemoDatabaseFiller AFiller) { DemoDatabaseMapFillerSlot().Replace(AFiller); }

bool CreateDemoDatabase(std::string_view AConnectionString) {
  TGClass_VarnikConfig* config = VarnikConfig();
  if (config == nullptr) throw std::logic_error("CreateDemoDatabase needs the started core");
  const std::string connectionFile = TGClass_DatabaseSettings::ConnectionFileName(kDemoDatabaseName);
  if (FileExists(connectionFile)) {
    AddDemoDocuments();
    return false;
  }
  fs::create_directories(fs::path(connectionFile).parent_path());

  std::string connectionString(AConnectionString);
  std::string dataFile;
  if (connectionString.empty()) {
    dataFile = (fs::path(config->ProgramDataFolder()) / (std::string(kDemoDatabaseName) + ".sqlite")).string();
    fs::create_directories(fs::path(dataFile).parent_path());
    // Without its connection file the data file can only be the rest of a failed attempt.
    RemoveQuietly(dataFile);
    connectionString = "DriverID=SQLite;Database=" + dataFile;
  } else {
    RequireEmptyDatabase(connectionString);
  }
  try {
    auto settings = TG_Varnik::CreateRoot<TGClass_DatabaseSettings>();
    settings->SetConnectionString(FDC_DataBase, connectionString);
    settings->SaveToConnectionFile(connectionFile);
    // A file database must exist before it is opened; the engine makes an empty file a database.
    if (!dataFile.empty()) std::ofstream(dataFile, std::ios::binary).close();
    auto database = TG_Varnik::CreateRoot<TGClass_Database>();
    database->INIT_CreatePhysicalLink(FDC_DataBase, kDemoDatabaseName);
    if (!database->INIT_OpenPhysicalLink("", "", true)) throw EVarnikError::CreateResFmt(8797, {kDemoDatabaseName});
    FillDemoDatabase(*database);
    database->VarnikClose();
    AddDemoDocuments();
  } catch (...) {
    RemoveQuietly(connectionFile);
    if (!dataFile.empty()) RemoveQuietly(dataFile);
    else EmptyDatabaseAgain(connectionString);
    throw;
  }
  // A list filled before knows nothing of the new connection file.
  if (TGClass_Databases* databases = ConfiguredDatabases(); databases != nullptr && databases->DatabaseCount() > 0)
    databases->RefreshConfigDataBases();
  return true;
}

}  // namespace varnik
