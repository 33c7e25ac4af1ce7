// The install switches and the systemd unit file of the service.
#include "service/host/ServiceInstall.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <system_error>

#include "core/text/TextCase.h"
#include "core/util/ChildProcess.h"
#include "core/util/FileFunctions.h"
#include "core/util/SafeFile.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// Only looked up in ServiceAccountName, never created here; without such an account the unit gets
// another user.
constexpr std::string_view kDedicatedServiceUser = "varnik";
constexpr std::string_view kDefaultUnitFolder = "/etc/systemd/system";

// Exactly one prefix character is dropped and the whole rest compared, so "/Install" matches
// INSTALL while "--INSTALL" does not. The size check comes first because an empty parameter has no
// character to look at.
bool IsSwitch(std::string_view parameter, std::string_view name) {
  if (parameter.size() < 2 || (parameter[0] != '-' && parameter[0] != '/')) return false;
  return SameTextAscii(parameter.substr(1), name);
}

// systemd splits ExecStart at blanks unless the word is quoted, and expands "%" specifiers and
// "$" variables in it: both are doubled to stay literal.
std::string UnitWord(std::string_view text) {
  std::string literal;
  for (const char c : text) {
    if (c == '%' || c == '$') literal += c;
    literal += c;
  }
  // Quotes are added only where needed: "/opt/app" stays bare, while "/opt/my app/50%" has become
  // "/opt/my app/50%%" by now and is then wrapped in quotes.
  if (literal.find_first_of(" \t\"\\") == std::string::npos) return literal;
  std::string word = "\"";
  for (const char c : literal) {
    if (c == '"' || c == '\\') word += '\\';
    word += c;
  }
  return word + "\"";
}

bool UserExists(const std::string& name) { return !name.empty() && ::getpwnam(name.c_str()) != nullptr; }

std::string AbsoluteDataFolder(std::string_view AGiven) {
  // A relative folder is resolved against the installer's current folder now, because the service
  // will not be started from there.
  const fs::path folder = AGiven.empty() ? fs::current_path() : fs::absolute(fs::path(AGiven));
  // Works on the text alone, without following symbolic links: "/srv/x/../data" becomes
  // "/srv/data".
  const fs::path normal = folder.lexically_normal();
  if (!fs::is_directory(normal))
    throw std::runtime_error("The program-data folder " + normal.string() + " does not exist.");
  return IncludeTrailingPathDelimiter(normal.string());
}

// The service writes its connection files and users there: it must exist and be the service
// user's when it is made here.
void EnsureConfigFolder(const std::string& ADataFolder, const std::string& AUser) {
  const fs::path config = fs::path(ADataFolder) / "CONFIG";
  // A folder that is already there keeps its owner and contents, so installing again changes
  // nothing in it.
  if (fs::is_directory(config)) return;
  fs::create_directories(config);
  const passwd* account = ::getpwnam(AUser.c_str());
  // Handing a folder to another account takes root; an installer without root rights leaves it
  // with the user who made it.
  if (::geteuid() == 0 && account != nullptr && ::chown(config.c_str(), account->pw_uid, account->pw_gid) != 0)
    throw std::system_error(errno, std::generic_category(), config.string());
}

// "systemctl <verb> <unit>"; its own messages go to the console, its failure is not ours (a
// unit that was never started cannot be stopped).
void RunSystemctl(std::string_view AVerb, const std::string& AUnit) {
  TChildProcess systemctl;
  // Neither a failed start nor the command's exit result is reported, so uninstalling goes on to
  // remove the file either way.
  if (systemctl.Start({"systemctl", std::string(AVerb), AUnit}, {.SearchPath = true, .InheritStandardStreams = true}) ==
      0)
    systemctl.Wait();
}

// Only the system's own unit folder is known to systemd; a unit written elsewhere (tests) is not.
bool UnitFolderManagedBySystemd() {
  const char* folder = std::getenv("VARNIK_SYSTEMD_UNIT_DIR");
  // The folder /run/systemd/system exists only while systemd runs as the init system. An empty
  // variable counts as unset, as in SystemdUnitFolder; the two must agree.
  return (folder == nullptr || *folder == '\0') && fs::is_directory("/run/systemd/system");
}

}  // namespace

// Unknown parameters are skipped, and of several actions the last one wins: "-INSTALL -UNINSTALL"
// uninstalls.
TServiceInstallRequest ParseServiceInstallSwitches(const std::vector<std::string>& AParameters) {
  TServiceInstallRequest request;
  for (const std::string& parameter : AParameters) {
    if (IsSwitch(parameter, "INSTALL")) {
      request.Action = TServiceInstallAction::Install;
    } else if (IsSwitch(parameter, "UNINSTALL")) {
      request.Action = TServiceInstallAction::Uninstall;
    } else if (IsSwitch(parameter, "SILENT")) {
      request.Silent = true;
    } else if (parameter.starts_with("-af")) {
      // Unlike the switches, "-af" is matched in lower case and with "-" only. "-af/srv/data"
      // yields "/srv/data"; a bare "-af" yields the empty text, which later means the current
      // folder.
      request.DataFolder = parameter.substr(3);
    }
  }
  return request;
}

std::string SystemdUnitFolder() {
  const char* folder = std::getenv("VARNIK_SYSTEMD_UNIT_DIR");
  return IncludeTrailingPathDelimiter(folder != nullptr && *folder != '\0' ? std::string_view(folder)
                                                                          : kDefaultUnitFolder);
}

std::string SystemdUnitFileName(std::string_view AServiceName) {
  return SystemdUnitFolder() + std::string(AServiceName) + ".service";
}

std::string SystemdUnitText(std::string_view AServiceName, const TSystemdUnitSettings& ASettings) {
  std::string text;
  text += "[Unit]\n";
  text += "Description=" + std::string(AServiceName) + "\n";
  text += "After=network.target\n\n";
  text += "[Service]\n";
  text += "Type=simple\n";
  text += "User=" + ASettings.User + "\n";
  // Prefix and folder are quoted as one word, so a folder with a blank still reaches the program
  // as a single argument.
  text += "ExecStart=" + UnitWord(ASettings.ExecutableFile) + " " + UnitWord("-af" + ASettings.DataFolder) + "\n";
  text += "Restart=on-failure\n";
  text += "KillSignal=SIGTERM\n";
  text += "TimeoutStartSec=5\n\n";
  text += "[Install]\n";
  text += "WantedBy=multi-user.target\n";
  return text;
}

std::string ServiceAccountName() {
  if (UserExists(std::string(kDedicatedServiceUser))) return std::string(kDedicatedServiceUser);
  // Under sudo the effective user is root, so the calling user has to be taken from the
  // environment before the fallback below.
  if (const char* sudoUser = std::getenv("SUDO_USER"); sudoUser != nullptr && UserExists(sudoUser)) return sudoUser;
  const passwd* account = ::getpwuid(::geteuid());
  if (account == nullptr) throw std::runtime_error("The current user has no account entry.");
  // The entry lies in storage that later account lookups may overwrite; the returned string is a
  // copy.
  return account->pw_name;
}

int RunServiceInstall(const TServiceInstallRequest& ARequest, std::string_view AServiceName,
                      std::string_view AExecutableFile) {
  const std::string unitFile = SystemdUnitFileName(AServiceName);
  const std::string unitName = std::string(AServiceName) + ".service";
  try {
    if (ARequest.Action == TServiceInstallAction::Install) {
      TSystemdUnitSettings settings{std::string(AExecutableFile), AbsoluteDataFolder(ARequest.DataFolder),
                                    ServiceAccountName()};
      // Folder check, account lookup and CONFIG come before the write, so a failure in any of them
      // leaves the unit file as it was.
      EnsureConfigFolder(settings.DataFolder, settings.User);
      WriteFileAtomically(unitFile, SystemdUnitText(AServiceName, settings), 0644);
      if (!ARequest.Silent) {
        std::cout << "Service " << AServiceName << " installed: " << unitFile << " (user " << settings.User
                  << ", program data " << settings.DataFolder << ")\n"
                  << "Then: systemctl daemon-reload && systemctl enable --now " << unitName << "\n";
      }
    } else if (ARequest.Action == TServiceInstallAction::Uninstall) {
      // Both commands run while the unit file still exists, since systemctl disable needs to find
      // it. With action None neither branch runs and the result is 0.
      if (UnitFolderManagedBySystemd()) {
        RunSystemctl("stop", unitName);
        RunSystemctl("disable", unitName);
      }
      std::error_code error;
      // A file that is already missing returns false with no error set, so uninstalling twice
      // succeeds; only a real failure is thrown.
      if (!fs::remove(unitFile, error) && error) throw std::system_error(error, unitFile);
      if (!ARequest.Silent) {
        std::cout << "Service " << AServiceName << " uninstalled: " << unitFile << "\n"
                  << "Then: systemctl daemon-reload\n";
      }
    }
  } catch (const std::exception& e) {
    // Printed even when Silent is set, which mutes only the confirmations.
    std::cerr << AServiceName << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace varnik
