// "INSTALL" and "UNINSTALL" on this platform: a systemd unit file for the service, written into
// the unit folder (VARNIK_SYSTEMD_UNIT_DIR, else /etc/systemd/system) or removed from it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnik {

enum class TServiceInstallAction { None, Install, Uninstall };

struct TServiceInstallRequest {
  TServiceInstallAction Action = TServiceInstallAction::None;
  bool Silent = false;
};

// The switches "INSTALL", "UNINSTALL" and "SILENT" with the prefix "-" or "/", any case.
TServiceInstallRequest ParseServiceInstallSwitches(const std::vector<std::string>& AParameters);

std::string SystemdUnitFolder();
std::string SystemdUnitFileName(std::string_view AServiceName);
// The unit: its own process, started with the system, run as root, stopped by SIGTERM.
std::string SystemdUnitText(std::string_view AServiceName, std::string_view AExecutableFile);

// Writes or removes the unit file; a confirmation goes to standard output unless Silent. Errors
// go to standard error. The result is the process exit code.
int RunServiceInstall(const TServiceInstallRequest& ARequest, std::string_view AServiceName,
                      std::string_view AExecutableFile);

}  // namespace varnik
