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
  // The text after "-af" as given; empty when the switch is missing.
  std::string DataFolder;
};

// The switches "INSTALL", "UNINSTALL" and "SILENT" with the prefix "-" or "/", any case, and
// the program-data folder "-af<folder>".
TServiceInstallRequest ParseServiceInstallSwitches(const std::vector<std::string>& AParameters);

std::string SystemdUnitFolder();
std::string SystemdUnitFileName(std::string_view AServiceName);

// What the unit runs: the executable with "-af" and the absolute program-data folder (ending in
// "/"), under the account User.
struct TSystemdUnitSettings {
  std::string ExecutableFile;
  std::string DataFolder;
  std::string User;
};
// The unit: its own process, started with the system, run as the service's user as it runs by
// hand, restarted after a failure, stopped by SIGTERM.
std::string SystemdUnitText(std::string_view AServiceName, const TSystemdUnitSettings& ASettings);

// The account the unit runs under: the dedicated system user "varnik" where it exists, else
// the user who installs (the one who called sudo, else the current one).
std::string ServiceAccountName();

// Install: writes the unit file for the folder (the current folder when empty), after making
// sure its "CONFIG" folder exists. Uninstall: stops and disables the unit (when it is the
// system's own unit folder and systemd runs), then removes the file. A confirmation with the
// systemctl commands still needed goes to standard output unless Silent; errors go to standard
// error. The result is the process exit code.
int RunServiceInstall(const TServiceInstallRequest& ARequest, std::string_view AServiceName,
                      std::string_view AExecutableFile);

}  // namespace varnik
