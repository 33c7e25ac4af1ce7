// Prepares a service folder for the HTTP benchmark: the executable beside its configuration
// (HTTP on the given port, started with the subsystems, tokens required), a program-data folder
// with its system folder and the system files the core start requires, one web user and the
// raw-data publications "BenchRows", "BenchRows10000", "BenchRows100000" and "BenchRows1000000"
// (the tables BENCH_ROWS, BENCH_ROWS_10000, BENCH_ROWS_100000 and BENCH_ROWS_1000000 of one
// layout, which the scripts fill); the web site "Bench" on the demonstration database with two
// layouts of the demonstration's drawing in its root: "BenchPortal", a cached portal layout, and
// "BenchImage", the same without portal functions (an image request draws it as asked).
// Usage:
//   BenchServiceSetup <service executable> <folder> <http port> <admin port> <user> <password>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>

#include "core/app/CoreStart.h"
#include "core/app/StringResources.h"
#include "core/app/UsersAndGroups.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassIdTable.h"
#include "database/DatabaseClasses.h"
#include "database/model/DemoDatabase.h"
#include "exchange/publications/SQLPublication.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicClasses.h"
#include "graphics/document/WebLayoutConfig.h"
#include "graphics/signs/SignClasses.h"
#include "graphics/styles/StyleClasses.h"
#include "query/QueryModel.h"
#include "service/HttpServerObject.h"
#include "service/ServiceClasses.h"
#include "service/VarnikServiceCore.h"
#include "service/data/DataPublisher.h"
#include "service/data/WebSites.h"
#include "service/host/DemoLayout.h"
#include "service/host/DemoStart.h"

namespace fs = std::filesystem;
using namespace varnik;

namespace {

void AddBenchWebSite(TGClass_VarnikService& AService, const fs::path& AFolder) {
  const fs::path root = AFolder / "site";
  fs::create_directories(root);
  fs::create_directories(AFolder / "tmp");
  auto* sites = dynamic_cast<TGClass_VarnikConfigWebSites*>(AService.HTTP_Server()->ServerConfig()->ConfigWebSites());
  auto* site = dynamic_cast<TGClass_VarnikConfigWebSite*>(
      sites->AddClassToCollection(TGClass_VarnikConfigWebSite::StaticVarnikClass()));
  site->SetName("Bench");
  site->SetDBAlias(kDemoDatabaseName);
  site->SetWebSiteRoot(root.string() + "/");
  site->SetTmpFileFolder((AFolder / "tmp").string() + "/");
  site->GetUserRestrictions()->SetRestrictionsEnabled(false);
  std::unique_ptr<TGClass_Graphic> layout = MakeDemoLayout(nullptr);
  layout->SaveToFile((root / "BenchPortal.vlo").string());
  dynamic_cast<TGClass_GraphicExtConfig*>(layout->GraphicExtConfig())->SetEnablePortalFunctions(false);
  layout->SaveToFile((root / "BenchImage.vlo").string());
  for (const char* name : {"BenchPortal", "BenchImage"}) {
    auto* entry = dynamic_cast<TGClass_VarnikConfigWebLayout*>(
        site->GetLayouts()->AddClassToCollection(TGClass_VarnikConfigWebLayout::StaticVarnikClass()));
    entry->SetURLName(name);
    entry->SetFileName((root / (std::string(name) + ".vlo")).string());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::cerr << "usage: BenchServiceSetup <exe> <folder> <http port> <admin port> <user> <password>\n";
    return 2;
  }
  const fs::path exe = argv[1];
  const fs::path folder = fs::absolute(argv[2]);
  const fs::path bin = folder / "bin";
  const fs::path data = folder / "data";
  fs::create_directories(bin);
  fs::create_directories(data / "SYSLIB");
  fs::create_directories(data / "CONFIG");
  // A configured log folder is not made by the service: without it no error reaches the log.
  fs::create_directories(folder / "log");
  fs::remove(bin / "VarnikService");
  fs::copy_file(exe, bin / "VarnikService");
  fs::permissions(bin / "VarnikService", fs::perms::owner_all);

  ProvideCoreClasses();
  ProvideDatabaseClasses();
  ProvideQueryClasses();
  ProvideServiceHostClasses();
  ProvideStyleClasses();
  ProvideSignClasses();
  ProvideGraphicClasses();
  RegisterVarnikClassesBeforeMessages();
  LoadMessageTableResources();
  RegisterVarnikServiceClasses();

  std::ofstream(bin / "VarnikService.ini") << "[VarnikService]\r\nAdminPort=" << argv[4] << "\r\n";
  auto service = TG_Varnik::CreateRoot<TGClass_VarnikService>();
  service->SetAutostartHTTP(true);
  service->HTTP_Server()->ServerConfig()->SetPort(static_cast<std::uint32_t>(std::stoul(argv[3])));
  service->HTTP_Server()->ServerConfig()->SetUseAuthentication(true);
  service->HTTP_Server()->ServerConfig()->SetLogFileFolder((folder / "log").string());
  AddBenchWebSite(*service, folder);
  service->SaveVarnikClassToFile((bin / "VarnikService.cfg").string());

  // Restrictions off: every token may read it.
  auto publisher = TG_Varnik::CreateRoot<TGClass_HTTP_DataPublisher>();
  const std::pair<const char*, const char*> publications[] = {
      {"BenchRows", "SELECT * FROM BENCH_ROWS"},
      {"BenchRows10000", "SELECT * FROM BENCH_ROWS_10000"},
      {"BenchRows100000", "SELECT * FROM BENCH_ROWS_100000"},
      {"BenchRows1000000", "SELECT * FROM BENCH_ROWS_1000000"},
  };
  for (const auto& [name, statement] : publications) {
    auto* publication = dynamic_cast<TGClass_PublicationElementSQLExecute*>(
        publisher->GetHTTP_DataPublications()->AddClassToCollection(
            TGClass_PublicationElementSQLExecute::StaticVarnikClass()));
    publication->SetName(name);
    publication->SQLExecute()->SQLCommands()->AddCommand(ProviderType_Unknown, statement);
    publication->UserRestrictions()->SetRestrictionsEnabled(false);
  }
  publisher->SaveVarnikClassToFile((bin / "VarnikService.publisher").string());

  CreateEmptySystemFiles((data / "SYSLIB").string());
  StartVarnikConfig(data.string() + "/");
  CreateGlobalUsersAndGroups();
  TGClass_User* user = GlobalUsersAndGroups()->GetUsers()->AddUser();
  user->SetAllowWebLogin(true);
  user->SetWebLogin(argv[5]);
  user->SetWebPassword(argv[6]);
  TGClass_UsersAndGroups::SaveConfigFile();
  FreeGlobalUsersAndGroups();
  StopVarnikConfig();
  std::cout << bin / "VarnikService" << " -af" << data.string() << "/\n";
  return 0;
}
