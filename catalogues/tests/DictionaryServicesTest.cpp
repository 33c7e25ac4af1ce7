// The dictionaries' start-up wiring: the core start over "DICREG.SYS", the INTREE codes of a loaded
// dictionary's tree and the open database's dictionary service.
#include "catalogues/dictionaries/DictionaryServices.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "catalogues/CatalogueServices.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/app/CoreStart.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/VarnikError.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "database/model/SubsystemInterfaces.h"

namespace varnik {
namespace {

// Both fixtures in this file register the same provider, so it makes no difference which of them
// runs first in the process and does the one registration.
void ProvideServicesTestClasses() {
  ProvideDatabaseClasses();
  ProvideCatalogueClasses();
}

class DictionaryCoreStartTest : public TTempFolderTest {
 protected:
  // The start-up steps are process-wide. They are reset before the dictionary services register,
  // so that nothing from an earlier test remains and the new registration is not wiped out. The
  // data folder is redirected last, once its SYSLIB folder exists.
  DictionaryCoreStartTest() : TTempFolderTest("dicstart") {
    RegisterCoreClassesOnce(&ProvideServicesTestClasses);
    ResetCoreSystemFileStepsForTests();
    RegisterDictionaryServices();
    std::filesystem::create_directories(PathOf("data/SYSLIB"));
    SetCoreDataFolderForTests(PathOf("data") + "/");
  }
  // The core is stopped while the data folder still points to the test's files; only then are the
  // folder and the steps put back. Tests that have already stopped the core reach StopCore a
  // second time here.
  ~DictionaryCoreStartTest() override {
    StopCore();
    SetCoreDataFolderForTests({});
    ResetCoreSystemFileStepsForTests();
  }
  std::string SystemFolder() { return PathOf("data/SYSLIB") + "/"; }
};

TEST_F(DictionaryCoreStartTest, EmptyRegistrationFileStartsAndStopFreesTheRegistration) {
  EXPECT_TRUE(CreateEmptyDictionaryRegistrationFile(SystemFolder()));
  // The time of the last write tells whether the second call touched the file; its return value
  // alone would not show that.
  const auto written = std::filesystem::last_write_time(SystemFolder() + "DICREG.SYS");
  // Never over an existing file.
  EXPECT_FALSE(CreateEmptyDictionaryRegistrationFile(SystemFolder()));
  EXPECT_EQ(std::filesystem::last_write_time(SystemFolder() + "DICREG.SYS"), written);

  ASSERT_NO_THROW(StartCore());
  ASSERT_NE(SystemDictionaryRegistration(), nullptr);
  // An index beyond the end answers null, which is used here to show that the registration was
  // loaded without items.
  EXPECT_EQ(SystemDictionaryRegistration()->GetRegistrationItems()->ItemAt(0), nullptr);
  StopCore();
  EXPECT_EQ(SystemDictionaryRegistration(), nullptr);
}

TEST_F(DictionaryCoreStartTest, MissingOrDamagedRegistrationFileStopsTheStart) {
  const struct {
    const char* Case;
    const char* Content;  // null: no file
    std::uint16_t ID;     // the innermost message; the load's context lines follow
  } cases[] = {{"missing", nullptr, 3692}, {"another identifier", "not a class stream", 1633}};
  for (const auto& current : cases) {
    SCOPED_TRACE(current.Case);
    // Clears what the case before left. Removing a file that does not exist is no error, so the
    // first case passes here too.
    std::filesystem::remove(SystemFolder() + "DICREG.SYS");
    if (current.Content != nullptr) PutFileText(SystemFolder() + "DICREG.SYS", current.Content);
    try {
      StartCore();
      ADD_FAILURE() << "the start went on";
    } catch (const EVarnikError& error) {
      // The two causes stay distinguishable: an absent file gives 3692, a file with other content
      // 1633. Neither is hidden by the context lines that the load adds.
      EXPECT_EQ(error.GDError(), current.ID);
      EXPECT_GT(error.Errors().Count(), 0);
    }
    EXPECT_FALSE(CoreSystemFilesLoaded());
    // Also called after a start that failed, so the next case begins from a stopped core.
    StopCore();
  }
}

TEST_F(DictionaryCoreStartTest, ExtendedProjectManagerNeedsTheZonesAndTheDialogFlag) {
  const struct {
    const char* Case;
    bool ZonesRegistered;
    bool DialogFlag;
    bool Extended;  // also: the project dictionary is loaded
  } cases[] = {
      {"zones registered, dialog flag set", true, true, true},
      {"zones registered, no dialog flag", true, false, false},
      {"dialog flag set, no zones", false, true, false},
  };
  for (const auto& current : cases) {
    SCOPED_TRACE(current.Case);
    // The files of the system folder as the desktop product leaves them.
    auto files = TG_Varnik::CreateRoot<TGClass_DictionaryRegistration>();
    files->SetSystemFolder(SystemFolder());
    // Only an item is registered; no zones dictionary is ever saved. The condition is thus the
    // entry in the registration and not a file.
    if (current.ZonesRegistered) files->AddRegistrationItem("V1GEOZON", "Zones", ",", 0, 1, {});
    files->AddRegistrationItem("ODBBDICO", "Projects", ",", 0, 1, {});
    auto projects = TG_Varnik::CreateRoot<TGClass_Dictionary>();
    projects->Description()->SetDescriptor("ODBBDICO");
    projects->Codes()->CODE_Add("P1", "Project one", {});
    files->AddLoadedDictionary(std::move(projects));
    files->SaveDictionary("ODBBDICO", SystemFolder());
    // Written from a new registration in each pass, so the item "V1GEOZON" of the first two cases
    // is not left over in the third.
    files->SaveDictionaryRegistration(SystemFolder());
    PutFileText(PathOf("data/VARNIK.INI"),
                std::string("[Database]\nGeotechnicalProjectDialog=") + (current.DialogFlag ? "1" : "0") + "\n");

    ASSERT_NO_THROW(StartCore());
    auto database = TG_Varnik::CreateRoot<TGClass_Database>();
    EXPECT_EQ(database->GetHasOSTRAEProjectManager(), current.Extended);
    TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
    ASSERT_NE(registration, nullptr);
    // The lookup does not load, so it shows what the start itself has done. In the two cases that
    // are not extended, the item and the file of "ODBBDICO" exist and are still left alone.
    EXPECT_EQ(registration->GetDictionaryByDescriptor("ODBBDICO") != nullptr, current.Extended);
    StopCore();
  }
}

// A loaded dictionary in the process-wide registration: K1 holds a and b, K2 holds b above c.
class DictionaryServicesTest : public ::testing::Test {
 protected:
  DictionaryServicesTest() {
    RegisterCoreClassesOnce(&ProvideServicesTestClasses);
    RegisterCatalogueServices();
    CreateSystemDictionaryRegistration();
    auto dictionary = TG_Varnik::CreateRoot<TGClass_Dictionary>();
    dictionary->Description()->SetDescriptor("STRAT");
    for (const char* code : {"a", "b", "c"}) dictionary->Codes()->CODE_Add(code, std::string("Long ") + code, "");
    dictionary->Codes()->PrepareRuntimes();
    // AddChild returns the new node. The chained calls on K2 therefore nest, which puts c below b,
    // while the two separate calls on k1 make a and b siblings.
    TGClass_DictionaryTreeNode* root = dictionary->DictionaryTree()->RootNode();
    TGClass_DictionaryTreeNode* k1 = root->AddChild(dicttn_class, "K1", "K1");
    k1->AddChild(dicttn_code, "a");
    k1->AddChild(dicttn_code, "b");
    root->AddChild(dicttn_class, "K2", "K2")->AddChild(dicttn_code, "b")->AddChild(dicttn_code, "c");
    SystemDictionaryRegistration()->AddLoadedDictionary(std::move(dictionary));
  }
  // Registration and service are process-wide and would otherwise be seen by the next test.
  ~DictionaryServicesTest() override {
    FreeSystemDictionaryRegistration();
    RegisterDictionaryService(nullptr);
  }
};

TEST_F(DictionaryServicesTest, TreeCodesComeFromTheLoadedDictionaryOnly) {
  // The code b stands twice in the tree. The node under K1 comes first and has no children, so
  // only b is added; the node under K2 would have brought c along.
  const struct {
    const char* Dictionary;
    std::vector<std::string> Listed;
    std::vector<std::string> Expected;
  } cases[] = {
      {"STRAT", {"b"}, {"b"}},            // the first node of b, which has nothing below
      {"strat", {"c"}, {"c"}},            // descriptors ignore ASCII case
      {"STRAT", {"x", "a"}, {"a"}},       // an unknown code adds nothing
      {"OTHER", {"a", "b"}, {}},          // not loaded: never loads, adds nothing
  };
  for (const auto& current : cases) {
    std::vector<std::string> codes;
    AppendDictionaryTreeCodes(current.Dictionary, current.Listed, codes);
    EXPECT_EQ(codes, current.Expected) << current.Dictionary;
  }
}

TEST_F(DictionaryServicesTest, OpenDatabaseAsksTheRegistration) {
  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  IDictionaryService& service = DictionaryService();
  EXPECT_FALSE(service.HasDictionary(*database, "V1GEOZON"));
  SystemDictionaryRegistration()->AddRegistrationItem("V1GEOZON", "Zones", ",", 0, 1, {});
  // The answer follows the registration at the moment of the call: the same question was false
  // before the item was added. An item is enough, no dictionary of that name is loaded.
  EXPECT_TRUE(service.HasDictionary(*database, "V1GEOZON"));
  EXPECT_EQ(service.DictionaryCodeText(*database, "STRAT", "a"), "Long a");
  // Without a text the code itself is the answer, both for an unknown code and, in the next line,
  // for a dictionary that is not loaded.
  EXPECT_EQ(service.DictionaryCodeText(*database, "STRAT", "zz"), "zz");
  EXPECT_EQ(service.DictionaryCodeText(*database, "OTHER", "a"), "a");
}

}  // namespace
}  // namespace varnik
