// The demonstration database of the benchmarks that work on a product database: made on SQLite in
// a folder of its own under the temporary folder, with the application configuration it needs.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "core/app/VarnikApplication.h"
#include "core/app/VarnikConfig.h"
#include "database/model/Databases.h"
#include "database/model/DemoDatabase.h"
#include "objects/ObjectClasses.h"

namespace varnik {

class TBenchDemoDatabase {
 public:
  // AName names the folder ("varnik-<name>-<process ID>").
  explicit TBenchDemoDatabase(std::string_view AName)
      : FFolder(std::filesystem::temp_directory_path() /
                ("varnik-" + std::string(AName) + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(FFolder);
    std::filesystem::create_directories(FFolder / "Daten");
    std::FILE* ini = std::fopen((FFolder / "Daten" / "VARNIK.INI").c_str(), "w");
    if (ini != nullptr) std::fclose(ini);
    StartVarnikConfig((FFolder / "Daten").string());
    CreateVarnikApplication();
    RegisterDemoObjects();
    CreateDemoDatabase();
    FDatabase = ConfiguredDatabases()->WebServiceDataBaseNeeded(kDemoDatabaseName, "", "", false);
  }
  ~TBenchDemoDatabase() {
    FreeVarnikApplication();
    StopVarnikConfig();
    std::error_code ignored;
    std::filesystem::remove_all(FFolder, ignored);
  }
  TBenchDemoDatabase(const TBenchDemoDatabase&) = delete;
  TBenchDemoDatabase& operator=(const TBenchDemoDatabase&) = delete;

  TGClass_Database& Database() const { return *FDatabase; }

 private:
  std::filesystem::path FFolder;
  TGClass_Database* FDatabase = nullptr;
};

}  // namespace varnik
