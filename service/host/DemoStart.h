// The demonstration start of the run command ("-demo"): the system files the core start requires,
// a service configuration that serves HTTP at once and a web user with a random password, each
// made only when none exists yet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnik {

class TGClass_VarnikService;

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
// (the object-type definitions, the dictionary registration, the input-mask registration and the
// measurement description), and the small "VARNDEF" sign and symbol libraries: the demonstration
// and the test set-ups start on an empty system folder. Beside them the demonstration boreholes'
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
