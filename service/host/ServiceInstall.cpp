// The install switches and the systemd unit file of the service.
#include "service/host/ServiceInstall.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "core/text/TextCase.h"
#include "core/util/FileFunctions.h"
#include "core/util/SafeFile.h"

namespace varnik {
namespace {

bool IsSwitch(std::string_view parameter, std::string_view name) {
  if (parameter.size() < 2 || (parameter[0] != '-' && parameter[0] != '/')) return false;
  return SameTextAscii(parameter.substr(1), name);
}

// systemd splits ExecStart at blanks unless the word is quoted.
std::string UnitWord(std::string_view text) {
  if (text.find_first_of(" \t\"\\") == std::string_view::npos) return std::string(text);
  std::string word = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') word += '\\';
    word += c;
  }
  return word + "\"";
}

}  // namespace

TServiceInstallRequest ParseServiceInstallSwitches(const std::vector<std::string>& AParameters) {
  TServiceInstallRequest request;
  for (const std::string& parameter : AParameters) {
    if (IsSwitch(parameter, "INSTALL")) {
      request.Action = TServiceInstallAction::Install;
    } else if (IsSwitch(parameter, "UNINSTALL")) {
      request.Action = TServiceInstallAction::Uninstall;
    } else if (IsSwitch(parameter, "SILENT")) {
      request.Silent = true;
    }
  }
  return request;
}

std::string SystemdUnitFolder() {
  const char* folder = std::getenv("VARNIK_SYSTEMD_UNIT_DIR");
  return IncludeTrailingPathDelimiter(folder != nullptr && *folder != '\0' ? folder : "/etc/systemd/system");
}

std::string SystemdUnitFileName(std::string_view AServiceName) {
  return SystemdUnitFolder() + std::string(AServiceName) + ".service";
}

std::string SystemdUnitText(std::string_view AServiceName, std::string_view AExecutableFile) {
  std::string text;
  text += "[Unit]\n";
  text += "Description=" + std::string(AServiceName) + "\n";
  text += "After=network.target\n\n";
  text += "[Service]\n";
  text += "Type=simple\n";
  text += "ExecStart=" + UnitWord(AExecutableFile) + "\n";
  text += "KillSignal=SIGTERM\n";
  text += "TimeoutStartSec=5\n\n";
  text += "[Install]\n";
  text += "WantedBy=multi-user.target\n";
  return text;
}

int RunServiceInstall(const TServiceInstallRequest& ARequest, std::string_view AServiceName,
                      std::string_view AExecutableFile) {
  const std::string unitFile = SystemdUnitFileName(AServiceName);
  try {
    if (ARequest.Action == TServiceInstallAction::Install) {
      WriteFileAtomically(unitFile, SystemdUnitText(AServiceName, AExecutableFile), 0644);
      if (!ARequest.Silent) {
        std::cout << "Service " << AServiceName << " installed: " << unitFile
                  << " (systemctl daemon-reload; systemctl enable --now " << AServiceName << ")\n";
      }
    } else if (ARequest.Action == TServiceInstallAction::Uninstall) {
      std::error_code error;
      if (!std::filesystem::remove(unitFile, error) && error) throw std::system_error(error, unitFile);
      if (!ARequest.Silent) std::cout << "Service " << AServiceName << " uninstalled: " << unitFile << "\n";
    }
  } catch (const std::exception& e) {
    std::cerr << AServiceName << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace varnik
