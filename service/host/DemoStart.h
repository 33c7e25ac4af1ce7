// The demonstration start of the run command ("-demo"): the system files the core start requires,
// a service configuration that serves HTTP at once and a web user with a random password, each
// made only when none exists yet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

class TGClass_VarnikService;
struct TVarnikProcessOrigin;

// The demonstration switch among the start parameters: "-demo" (or "/demo", any case) gives an
// empty text, the SQLite demonstration; "-demo=<connection string>" that connection string
// (the stored form of a connection file's item 1), the demonstration in that database; nothing
// without the switch.
std::optional<std::string> DemoSwitchConnection(const std::vector<std::string>& AParameters);

inline constexpr std::string_view kDemoLockFileName = "VarnikDemo.lock";

// The program-data folder the core start will use: the "-af" folder, else the application
// folder above the executable's. Known before the core starts, for TDemoStartLock.
std::string DemoStartProgramDataFolder(const TVarnikProcessOrigin& AOrigin);

// Held while a "-demo" start writes the demonstration (database, connection file, site files,
// configuration, web user and password file): an exclusive lock on kDemoLockFileName in the
// program-data folder. A second start at the same time waits here and then finds everything made,
// so the folder never holds half of two demonstrations. The kernel lets go of it when the
// process ends, however it ends.
class TDemoStartLock {
 public:
  // Blocks until the lock is held; AOnWait is called once before waiting for another holder.
  TDemoStartLock(const std::string& AProgramDataFolder, const std::function<void()>& AOnWait);
  ~TDemoStartLock();
  TDemoStartLock(const TDemoStartLock&) = delete;
  TDemoStartLock& operator=(const TDemoStartLock&) = delete;

 private:
  int FFile = -1;
};

inline constexpr std::uint16_t kDemoHTTPPort = 8080;
inline constexpr std::string_view kDemoWebLogin = "demo";
inline constexpr std::string_view kDemoPasswordFileName = "DemoPassword.txt";

// Without "VarnikService.cfg": the HTTP server on kDemoHTTPPort, started with the service, a
// new random token key, saved to that file (mode 0600); true. An existing file is left as it is
// (false). Needs the service classes registered, not the core.
bool CreateDemoServiceConfig(TGClass_VarnikService& AService);

inline constexpr std::string_view kDemoWebSiteName = "VarnikDemo";
inline constexpr std::string_view kDemoProjectsPublication = "DemoProjects";
inline constexpr std::string_view kDemoProjectPublication = "DemoProject";

// Without a web site kDemoWebSiteName in the service configuration: that site on the
// demonstration database, restrictions off, the default site unless another one is, added to
// "VarnikService.cfg" (read first when it exists); true. Before the core start, after
// CreateDemoServiceConfig.
bool CreateDemoWebSite(TGClass_VarnikService& AService);

// Each of the publications kDemoProjectsPublication (every project of the database) and
// kDemoProjectPublication (the project of the request's "PRJID") that "VarnikService.publisher"
// lacks, with restrictions present and off, so every token lists them; true when one was added.
bool CreateDemoPublications(TGClass_VarnikService& AService);

// Without a users file: one web user kDemoWebLogin with a random password, stored hashed in
// the users file; the password itself goes to kDemoPasswordFileName (mode 0600) in the
// program-data folder and is returned. Nothing (empty) when a users file exists. Needs the
// started core.
std::optional<std::string> CreateDemoWebUser();

// Each system file the core start requires, written empty into ASystemFolder where none exists
// (the object-type definitions, the dictionary registration, the input-mask registration, the
// measurement description and the SEP filter list "IMEXFLTR.SYS"), and the small "VARNDEF" sign
// and symbol libraries: the demonstration and the test set-ups start on an empty system folder. Beside them the demonstration boreholes'
// dictionaries and their "DIN4023" and "SLAYSYMB" libraries, each only where absent; the
// dictionaries are registered only in a registration made here. A missing folder gets nothing: the start's folder check reports it.
void CreateEmptySystemFiles(std::string_view ASystemFolder);

// Only with "-demo": CreateEmptySystemFiles of the configured system folder and the small unit
// catalogue in the configuration folder (where none exists) as the service host's part of the
// first system-file step, when the configuration has named the folders and before any system
// file loads. Start-up only, before the core starts.
void RegisterDemoSystemFiles();

// A password of random letters and digits from the system's random source.
std::string NewRandomPassword(std::size_t ALength = 20);

}  // namespace varnik
