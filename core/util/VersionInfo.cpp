// Version information, program version, computer name and the maker-machine test.
#include "core/util/VersionInfo.h"

#include <netdb.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

#include "core/text/StringBuild.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "core/util/PathResolver.h"

// VARNIK_PROGRAM_VERSION comes from the build (core/Dependencies.cmake).

namespace varnik {

namespace {

// The platform's computer-name buffer holds 261 characters with its terminator.
constexpr int kMaxComputerNameLength = 260;

struct TMakerMachineSettings {
  std::mutex Lock;
  std::string NetworkFolder;
  std::vector<std::string> ComputerNames;
};

TMakerMachineSettings& MakerMachineSettings() {
  static TMakerMachineSettings settings;
  return settings;
}

std::string HostName() {
  char buffer[256] = {};
  if (::gethostname(buffer, sizeof buffer - 1) != 0) return {};
  return buffer;
}

std::string ProgramFileName() {
  std::string path(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0) return {};
  path.resize(static_cast<std::size_t>(length));
  return path;
}

}  // namespace

TVerInfo::TVerInfo(std::string_view FileName) {
  const std::string resolved = ResolveStoredPath(FileName);
  struct stat info {};
  if (resolved.empty() || ::stat(resolved.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
      ::access(resolved.c_str(), R_OK) != 0) {
    FError = "Can't load version information";
    return;
  }
  FError = "No version information: executables on this system carry no version resource";
}

std::string TVerInfo::GetTranslation(int Idx) const {
  if (!FHasVerInfo || Idx < 0 || Idx >= TranslationCount()) return {};
  char text[9];
  std::snprintf(text, sizeof text, "%4.4x%4.4x", FTransTable[static_cast<std::size_t>(Idx)].Lang,
                FTransTable[static_cast<std::size_t>(Idx)].CharSet);
  return text;
}

std::string TVerInfo::GetString(std::string_view /*Trans*/, std::string_view /*Name*/) const {
  // Only a version resource holds strings, and no file of this server has one.
  return {};
}

std::string GetProgramFileVersion() { return ReplaceChar(VARNIK_PROGRAM_VERSION, U',', U'.'); }

std::string GetComputerNameText(bool Qualified) {
  std::string name = HostName();
  if (name.empty()) return {};
  if (!Qualified) {
    name = name.substr(0, name.find('.'));
  } else if (name.find('.') == std::string::npos) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* result = nullptr;
    if (::getaddrinfo(name.c_str(), nullptr, &hints, &result) == 0) {
      if (result != nullptr && result->ai_canonname != nullptr) name = result->ai_canonname;
      ::freeaddrinfo(result);
    }
  }
  return CharLength(name) > kMaxComputerNameLength ? std::string() : name;
}

void SetMakerMachineSettings(std::string NetworkFolder, std::vector<std::string> ComputerNames) {
  TMakerMachineSettings& settings = MakerMachineSettings();
  std::lock_guard lock(settings.Lock);
  settings.NetworkFolder = std::move(NetworkFolder);
  settings.ComputerNames = std::move(ComputerNames);
}

bool IsMakerMachine() {
  std::string folder;
  std::vector<std::string> names;
  {
    TMakerMachineSettings& settings = MakerMachineSettings();
    std::lock_guard lock(settings.Lock);
    folder = settings.NetworkFolder;
    names = settings.ComputerNames;
  }
  if (!folder.empty()) {
    const std::string program = ProgramFileName();
    if (UpperCaseLocale(program).starts_with(UpperCaseLocale(folder))) return true;
  }
  if (names.empty()) return false;
  const std::string computer = GetComputerNameText(false);
  for (const std::string& name : names)
    if (!computer.empty() && SameTextLocale(name, computer)) return true;
  return false;
}

}  // namespace varnik
