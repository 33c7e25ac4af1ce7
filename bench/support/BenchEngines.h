// The engines a database benchmark runs on: SQLite on a file in a fresh temporary folder (removed
// at the end), and each server of scripts/engine-servers.sh whose variable the caller names and
// the environment sets.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <unistd.h>

namespace varnik {

struct TBenchEngine {
  std::string Name;
  std::string ConnectionString;
};

class TBenchEngines {
 public:
  // AServers: pairs of environment variable and engine name, in the order they are run.
  TBenchEngines(std::string_view AFolderPrefix, std::string_view ASQLiteFile,
                std::initializer_list<std::pair<const char*, const char*>> AServers)
      : FFolder(std::filesystem::temp_directory_path() /
                (std::string(AFolderPrefix) + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(FFolder);
    // The connection opens an existing file only.
    const std::string sqliteFile = (FFolder / std::string(ASQLiteFile)).string();
    std::ofstream(sqliteFile, std::ios::binary).close();
    FEngines.push_back({"SQLite", "DriverID=SQLite;Database=" + sqliteFile});
    for (const auto& [variable, name] : AServers) {
      const char* value = std::getenv(variable);
      if (value != nullptr && *value != '\0') FEngines.push_back({name, value});
    }
  }
  ~TBenchEngines() {
    std::error_code ignored;
    std::filesystem::remove_all(FFolder, ignored);
  }
  TBenchEngines(const TBenchEngines&) = delete;
  TBenchEngines& operator=(const TBenchEngines&) = delete;

  const std::vector<TBenchEngine>& Engines() const { return FEngines; }

 private:
  std::filesystem::path FFolder;
  std::vector<TBenchEngine> FEngines;
};

}  // namespace varnik
