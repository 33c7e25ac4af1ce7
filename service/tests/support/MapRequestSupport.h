// "/GetMap" in process without the maps library: a started core whose configured SQLite database
// holds stored "VGM" documents, and a portal map producer that answers through the test's
// functions while it lives.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/CoreStart.h"
#include "core/tests/support/TestSupport.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "database/model/DocumentShow.h"
#include "database/model/DocumentStore.h"
#include "model/documents/DocumentItem.h"
#include "model/documents/DocumentStructure.h"
#include "service/VarnikServiceCore.h"
#include "sql/DatabaseSettings.h"

namespace varnik {

// Gives a test two independent halves of a "/GetMap" request: TMapRequestDatabase starts the core
// and fills the database, and TTestPortalMapProducer supplies the map itself. The producer hands
// each map request to Result and each permission question to Allowed, so a test changes behaviour
// by assigning those two members. Both classes work on process-wide state, namely the registered
// producer and the service core with its folder settings. Their destructors clear that state
// rather than bring back an earlier value, so instances of the same class must not overlap.
class TTestPortalMapProducer final : public IPortalMapProducer {
 public:
  using TResult = std::function<std::string(std::string_view ALayer, const std::string& ATempFileName,
                                            bool& ADoCaching, TG_Varnik& AWebCacheConfig)>;
  // May stay empty: GetMap then returns an empty string and leaves ADoCaching as the caller set
  // it.
  TResult Result;
  // Permits every user until replaced. It must keep a callable target, because GetMapAllowed calls
  // it unchecked and an empty std::function throws std::bad_function_call.
  std::function<bool(const TGClass_DocumentItem& AMapDoc, std::string_view AUserName)> Allowed =
      [](const TGClass_DocumentItem&, std::string_view) { return true; };

  // The registration holds this object's address, which is why copying is deleted.
  TTestPortalMapProducer() { RegisterPortalMapProducer(this); }
  ~TTestPortalMapProducer() override { RegisterPortalMapProducer(nullptr); }
  TTestPortalMapProducer(const TTestPortalMapProducer&) = delete;
  TTestPortalMapProducer& operator=(const TTestPortalMapProducer&) = delete;

  std::string GetMap(TGClass_Database&, TGClass_DocumentItem&, std::string_view ALayer,
                     const std::string& ATempFileName, std::string_view, bool& ADoCaching,
                     TG_Varnik& AWebCacheConfig) override {
    return Result ? Result(ALayer, ATempFileName, ADoCaching, AWebCacheConfig) : std::string();
  }
  std::vector<std::uint8_t> GetMapThumb(TGClass_Database&, TGClass_DocumentItem&) override { return {}; }
  bool GetMapAllowed(TGClass_DocumentItem& AMapDoc, std::string_view AUserName) override {
    return Allowed(AMapDoc, AUserName);
  }
};

// The core started on AFolder (bin, data) and the configured SQLite database ADatabaseName with
// the document tables and one stored "VGM" document of each name; the core goes with it. The
// classes of the database model and the table services must be registered.
class TMapRequestDatabase {
 public:
  TMapRequestDatabase(const std::filesystem::path& AFolder, std::string_view ADatabaseName,
                   const std::vector<std::string>& AMapNames)
      : FSettings(AFolder / "settings.ini") {
    for (const char* folder : {"bin", "data/SYSLIB", "data/CONFIG"}) std::filesystem::create_directories(AFolder / folder);
    SetServiceConfigFolderForTests((AFolder / "bin").string());
    SetCoreDataFolderForTests((AFolder / "data").string() + "/");
    CreateVarnikService({});
    VarnikService()->Start_VarnikCore();
    const std::string dataFile = (AFolder / "Karten.sqlite").string();
    // SQLite takes a zero-length file as a valid empty database, so the tables can be created in
    // it below.
    PutFileText(dataFile, "");
    auto settings = TG_Varnik::CreateRoot<TGClass_DatabaseSettings>();
    settings->SetConnectionString(FDC_DataBase, "DriverID=SQLite;Database=" + dataFile);
    // Saved before the refresh, and under the same name that the lookup after it uses.
    settings->SaveToConnectionFile(TGClass_DatabaseSettings::ConnectionFileName(ADatabaseName));
    ConfiguredDatabases()->RefreshConfigDataBases();
    TGClass_Database* database =
        ConfiguredDatabases()->WebServiceDataBaseNeeded(std::string(ADatabaseName), "", "", false);
    // A constructor cannot use ASSERT_NE. Returning early still leaves a complete object, so the
    // destructor runs and frees the core.
    EXPECT_NE(database, nullptr);
    if (database == nullptr) return;
    database->STRUCTURE_CheckSystemTables(true);
    TDocumentStore store(*database);
    store.DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    for (const std::string& name : AMapNames) {
      auto item = TG_Varnik::CreateRoot<TGClass_DocumentItem>();
      item->SetADC_NAME(name);
      item->SetADC_TYPE("VGM");
      item->SetADCLink_PRJID(kDocumentDatabasePrjID);
      item->SetADCLink_INVID(kDocumentDatabaseINVID);
      item->SetADC_DATABytes(std::vector<std::uint8_t>{'m', 'a', 'p'});
      // The length of the plain bytes "map", set before ZipData is called.
      item->SetADC_SIZE(3);
      item->SetDataCompressed(true);
      item->ZipData();
      store.DOCUMENTS_AddDocument(*item, true);
    }
  }
  // The core goes first, while its folders are still set; FSettings is destroyed only after this
  // body.
  ~TMapRequestDatabase() {
    FreeVarnikService();
    SetServiceConfigFolderForTests({});
    SetCoreDataFolderForTests({});
  }
  TMapRequestDatabase(const TMapRequestDatabase&) = delete;
  TMapRequestDatabase& operator=(const TMapRequestDatabase&) = delete;

 private:
  // Built before the constructor's body starts the core, so the guard spans the core's whole life.
  TSettingsFileGuard FSettings;
};

}  // namespace varnik
