// The folder a test runs the real service executable in: the executable beside its
// configuration, its program data, logs and console output, laid out as the service expects.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/tests/support/TestSupport.h"
#include "service/host/DemoStart.h"

namespace varnik {

// The executable and its configuration in "bin", the program data in "pd", the logs in "log",
// the console output in "console.txt", its working folder "work", all below Root.
struct TServiceFolder {
  std::filesystem::path Root;

  std::filesystem::path Bin() const { return Root / "bin"; }
  std::filesystem::path Exe() const { return Bin() / "VarnikService"; }
  std::filesystem::path ProgramData() const { return Root / "pd"; }
  std::filesystem::path Log() const { return Root / "log"; }
  std::filesystem::path Output() const { return Root / "console.txt"; }
  // The service's working folder: nothing of its own may land there.
  std::filesystem::path Work() const { return Root / "work"; }
};

// Creates the folders (the program data with the SYSLIB and CONFIG the service opens, the system
// files its core start requires written empty into SYSLIB), puts the
// executable into bin and writes the VarnikService.ini that names the administration port. The
// executable is hard-linked: copying it for every suite costs time and disk; a copy is the
// fallback where the temporary folder lies on another file system.
inline void PrepareServiceFolder(const TServiceFolder& folder, const std::filesystem::path& executable,
                                 std::uint16_t adminPort) {
  std::filesystem::create_directories(folder.Bin());
  std::filesystem::create_directories(folder.ProgramData() / "SYSLIB");
  std::filesystem::create_directories(folder.ProgramData() / "CONFIG");
  CreateEmptySystemFiles((folder.ProgramData() / "SYSLIB").string());
  std::filesystem::create_directories(folder.Log());
  std::filesystem::create_directories(folder.Work());
  std::error_code error;
  std::filesystem::create_hard_link(executable, folder.Exe(), error);
  if (error) std::filesystem::copy_file(executable, folder.Exe());
  PutFileText(folder.Bin() / "VarnikService.ini",
              "[VarnikService]\r\nAdminPort=" + std::to_string(adminPort) + "\r\n");
}

}  // namespace varnik
