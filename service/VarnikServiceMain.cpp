// Entry point of VarnikService. Until the service host exists, it starts the core (class
// registry, message tables, UI language, configuration, application object), reports what it
// did and stops it again.
#include <exception>
#include <iostream>
#include <string>

#include "core/app/CoreStart.h"
#include "core/app/Messages.h"
#include "core/app/StringResources.h"
#include "core/app/VarnikConfig.h"
#include "core/app/VarnikError.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassRegistry.h"

namespace {

// The program names itself after its executable up to the first ".".
std::string ServiceName(const char* argv0) {
  std::string name = argv0 != nullptr ? argv0 : "VarnikService";
  const auto slash = name.find_last_of('/');
  if (slash != std::string::npos) name.erase(0, slash + 1);
  return name.substr(0, name.find('.'));
}

}  // namespace

int main(int /*argc*/, char** argv) {
  using namespace varnik;
  const std::string name = ServiceName(argv[0]);
  try {
    // The message tables are class streams of classes of the first lists.
    ProvideCoreClasses();
    RegisterVarnikClassesBeforeMessages();
    LoadMessageTableResources();
    RegisterVarnikServiceClasses();
    StartCore();
    std::cout << name << ": " << VarnikClassRegistry().Count() << " persistent classes registered; "
              << VarnikStringResources().Count() << " messages loaded; UI language: "
              << GetResourceText(static_cast<std::uint16_t>(
                     TGClass_StringResources::GetLanguageNameResourceID(CurrentUILanguage)))
              << ".\n"
              << name << ": configuration " << VarnikConfig()->VarnikIniFileName()
              << "; program data in " << VarnikConfig()->ConfigSystem()->ProgramDataFolder() << ".\n"
              << name << ": core initialised; the HTTP server is not part of this build yet.\n";
    StopCore();
  } catch (const std::exception& e) {
    std::cerr << name << ": " << ErrorListTextOneLine(e) << "\n";
    return 1;
  }
  return 0;
}
