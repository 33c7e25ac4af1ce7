// The unit catalogue at start-up: the core-start step over the configuration folder, the
// download fallback served by a test double (never the network) and the table model's view.
#include "catalogues/units/UnitServices.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "catalogues/CatalogueServices.h"
#include "catalogues/units/TestUnitCatalogue.h"
#include "catalogues/units/UnitCatalogue.h"
#include "core/app/CoreStart.h"
#include "core/app/VarnikConfig.h"
#include "core/model/Clipboard.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "core/util/LogSink.h"
#include "model/tables/TableCatalogues.h"

namespace varnik {
namespace {

// Runs the core start and stop over a temporary data folder and checks which unit catalogue the
// program ends up with. A start reads the file in the configuration folder; when that is missing
// and the settings name an address, it goes to the fetch hook, which here answers from FReply and
// records the address in FFetched. Messages land in FLog, so a test can tell a quiet start from
// one that met a problem. The catalogue, hook, log sink and data folder are process-wide, so the
// destructor puts them back after each test.
class UnitServicesTest : public TTempFolderTest {
 protected:
  UnitServicesTest() : TTempFolderTest("unitstart") {
    RegisterCoreClassesOnce(&ProvideCatalogueClasses);
    ResetCoreSystemFileStepsForTests();
    // Takes out whatever catalogue is registered and keeps it for the destructor, so the tests
    // begin with none.
    FOldCatalogue = RegisterUnitCatalogue(nullptr);
    RegisterUnitServices();
    std::filesystem::create_directories(PathOf("data/SYSLIB"));
    SetCoreDataFolderForTests(PathOf("data") + "/");
    SetLogSink([this](const std::string& message) { FLog.push_back(message); });
    // Reports success whatever FReply holds, so a bad answer has to be noticed by the code that
    // reads it. The stream is rewound because the reader starts at its current position.
    UnitCatalogueFetch().Replace([this](std::string_view address, TVarnikStream& stream) {
      FFetched.emplace_back(address);
      stream.Write(FReply.data(), static_cast<std::int64_t>(FReply.size()));
      stream.SetPosition(0);
      return true;
    });
  }
  ~UnitServicesTest() override {
    // Stops the core before the hooks and the folder it works with are taken away. This also runs
    // after tests that stopped the core themselves or never started it. The fetch hook and the log
    // sink capture this object, so they must be gone before its members are destroyed.
    StopCore();
    UnitCatalogueFetch().Reset();
    SetLogSink(nullptr);
    SetCoreDataFolderForTests({});
    ResetCoreSystemFileStepsForTests();
    RegisterUnitCatalogue(std::move(FOldCatalogue));
  }

  std::string ConfigFolder() const { return PathOf("data/CONFIG") + "/"; }
  std::string CatalogueFile() const { return ConfigFolder() + "VARNIKUNITCONVERSION.SYS"; }
  // Rewrites the whole settings file. An empty address leaves the key without a value, which means
  // no download.
  void SetDownloadAddress(const std::string& address) { PutFileText(PathOf("data/VARNIK.INI"), "[System]\nUnitConversionURL=" + address + "\n"); }
  // The catalogue file's bytes, made from the small catalogue in another folder.
  std::string CatalogueBytes() {
    const std::string folder = PathOf("source");
    // The result is ignored on purpose: an existing file is not overwritten, and its bytes serve
    // just as well.
    WriteTestUnitCatalogueFile(folder);
    return ReadBytes("source/VARNIKUNITCONVERSION.SYS");
  }

  std::vector<std::string> FLog;
  std::vector<std::string> FFetched;
  // What the next fetch delivers; set it before the start or update that is to read it.
  std::string FReply;

 private:
  std::unique_ptr<IUnitCatalogue> FOldCatalogue;
};

TEST_F(UnitServicesTest, StartLoadsTheCatalogueFileAndTheTableModelConvertsThroughIt) {
  EXPECT_TRUE(WriteTestUnitCatalogueFile(ConfigFolder()));
  // The time stamp shows that the refused second write did not touch the file.
  const auto written = std::filesystem::last_write_time(CatalogueFile());
  // Never over an existing file.
  EXPECT_FALSE(WriteTestUnitCatalogueFile(ConfigFolder()));
  EXPECT_EQ(std::filesystem::last_write_time(CatalogueFile()), written);

  ASSERT_NO_THROW(StartCore());
  ASSERT_NE(GlobalUnitCatalogue(), nullptr);
  EXPECT_TRUE(GlobalUnitCatalogue()->HasUnitDefinitions());
  EXPECT_TRUE(FLog.empty());
  EXPECT_TRUE(FFetched.empty());

  // This accessor stays usable after the stop, when GlobalUnitCatalogue() is null; conversions
  // through it then simply return false.
  IUnitCatalogue& units = UnitCatalogue();
  double target = 0;
  EXPECT_TRUE(units.Convert("km", "m", 2.5, target));
  EXPECT_EQ(target, 2500);
  TUnitConversion conversion;
  EXPECT_TRUE(units.NeedTransformation("C", "mK", conversion));
  // 20 degrees Celsius are 293.15 K, hence 293150 mK.
  EXPECT_NEAR(conversion.Transform(20), 293150, 1e-6);
  EXPECT_FALSE(units.NeedTransformation("m", "m", conversion));
  EXPECT_TRUE(units.UnitExist("ft"));
  EXPECT_TRUE(units.SameUnit("km", "км"));
  EXPECT_EQ(units.DestinationDecimals("m", "mm", 2), 0);
  EXPECT_EQ(units.ConvertibleUnits("C"), (std::vector<std::string>{"C", "F", "K", "mK"}));

  StopCore();
  EXPECT_EQ(GlobalUnitCatalogue(), nullptr);
  EXPECT_FALSE(UnitCatalogue().Convert("km", "m", 2.5, target));
}

// Each case must end the same way: the start completes, an empty catalogue is registered and
// exactly one message is logged. A failed download leaves no file behind, and a damaged file stays
// where it is.
TEST_F(UnitServicesTest, FailuresLeaveAnEmptyCatalogueAndTheStartGoingOn) {
  const struct {
    const char* Case;
    const char* Address;  // empty: no download
    bool DamagedFile;
    bool DamagedReply;
  } cases[] = {
      {"missing file, no address", "", false, false},
      {"an answer that is no catalogue", "https://units.invalid/varnik/VARNIKUNITCONVERSION.SYS", false, false},
      {"the right header over a damaged body", "https://units.invalid/varnik/VARNIKUNITCONVERSION.SYS", false, true},
      {"a damaged file", "", true, false},
  };
  for (const auto& current : cases) {
    SCOPED_TRACE(current.Case);
    // Removes what the previous case left, so the file check below speaks for this case alone.
    std::filesystem::remove_all(ConfigFolder());
    FLog.clear();
    FFetched.clear();
    SetDownloadAddress(current.Address);
    FReply = "<html>Service unavailable</html>";
    if (current.DamagedReply) {
      FReply = CatalogueBytes();
      // Half of the bytes keep the header intact, so the failure comes in the body, after the
      // header has been accepted.
      FReply.resize(FReply.size() / 2);
    }
    if (current.DamagedFile) PutFileText(CatalogueFile(), "VARNIK-UNITSYSTEM, but nothing behind it");

    ASSERT_NO_THROW(StartCore());
    EXPECT_TRUE(CoreSystemFilesLoaded());
    ASSERT_NE(GlobalUnitCatalogue(), nullptr);
    EXPECT_FALSE(GlobalUnitCatalogue()->HasUnitDefinitions());
    EXPECT_EQ(FLog.size(), 1u);
    // The damaged file comes with no address, so it is not fetched anew.
    EXPECT_EQ(FFetched.size(), std::string_view(current.Address).empty() ? 0u : 1u);
    EXPECT_EQ(std::filesystem::exists(CatalogueFile()), current.DamagedFile) << "no file is written";
    double target = 9;
    EXPECT_FALSE(UnitCatalogue().Convert("km", "m", 1, target));
    EXPECT_EQ(target, 9);
    StopCore();
  }
}

TEST_F(UnitServicesTest, AMissingFileIsDownloadedAndSavedAfterACompleteLoad) {
  // The top-level domain "invalid" is reserved and never resolves, so even a real request could
  // not reach a server.
  SetDownloadAddress("https://units.invalid/varnik/VARNIKUNITCONVERSION.SYS");
  FReply = CatalogueBytes();
  ASSERT_NO_THROW(StartCore());
  EXPECT_EQ(FFetched, (std::vector<std::string>{"https://units.invalid/varnik/VARNIKUNITCONVERSION.SYS"}));
  ASSERT_NE(GlobalUnitCatalogue(), nullptr);
  EXPECT_TRUE(GlobalUnitCatalogue()->HasUnitDefinitions());
  EXPECT_TRUE(FLog.empty());
  // The fixture makes no CONFIG folder, so saving has to create it as well.
  ASSERT_TRUE(std::filesystem::exists(CatalogueFile()));
  // The saved file is the answer byte for byte.
  EXPECT_EQ(ReadBytes("data/CONFIG/VARNIKUNITCONVERSION.SYS"), FReply);
  double target = 0;
  EXPECT_TRUE(UnitCatalogue().Convert("C", "F", 100, target));
  EXPECT_NEAR(target, 212, 1e-9);
  StopCore();

  // The next start takes the saved file and fetches nothing.
  FFetched.clear();
  ASSERT_NO_THROW(StartCore());
  EXPECT_TRUE(FFetched.empty());
  EXPECT_TRUE(GlobalUnitCatalogue()->HasUnitDefinitions());
}

// Calls the update directly, without a core start. The answer has version 2: an installed version
// 1 is replaced, while an equal or higher one stays, and then no file is written either.
TEST_F(UnitServicesTest, TheInteractiveUpdateTakesOnlyAHigherVersion) {
  const std::string folder = PathOf("source") + "/";
  {
    auto newer = TG_Varnik::CreateLocal<TGClass_GUnitSystem>();
    BuildTestUnitCatalogue(*newer);
    newer->SetVersion(2);
    std::filesystem::create_directories(folder);
    newer->SaveVarnikClassToFile(folder + "newer.sys");
  }
  const struct {
    std::uint32_t Installed;
    bool Updated;
  } cases[] = {{1, true}, {2, false}, {3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Installed);
    // Takes away the file of the round before, so that its existence shows what this round did.
    std::filesystem::remove(CatalogueFile());
    FReply = ReadBytes("source/newer.sys");
    auto installed = TG_Varnik::CreateLocal<TGClass_GUnitSystem>();
    // The installed catalogue has a version but no units, so units found afterwards can only come
    // from the answer.
    installed->SetVersion(c.Installed);
    EXPECT_EQ(UserUpdateFile(*installed, ConfigFolder(), "https://units.invalid/u", UnitCatalogueFetch().Get()),
              c.Updated);
    EXPECT_EQ(installed->HasUnitDefinitions(), c.Updated);
    EXPECT_EQ(installed->Version(), c.Updated ? 2u : c.Installed);
    EXPECT_EQ(std::filesystem::exists(CatalogueFile()), c.Updated);
    if (c.Updated) {
      EXPECT_EQ(ReadBytes("data/CONFIG/VARNIKUNITCONVERSION.SYS"), FReply);
    }
  }
  // A damaged answer reaches the caller and leaves the installed catalogue as it was.
  FReply = "not a catalogue";
  auto installed = TG_Varnik::CreateLocal<TGClass_GUnitSystem>();
  BuildTestUnitCatalogue(*installed);
  // At the start a bad answer ends in the log; here the exception goes through to the caller, who
  // has to handle it.
  EXPECT_ANY_THROW(UserUpdateFile(*installed, ConfigFolder(), "https://units.invalid/u", UnitCatalogueFetch().Get()));
  EXPECT_TRUE(installed->HasUnitDefinitions());
}

TEST_F(UnitServicesTest, TheUnitListsOfferNothingForTheClipboard) {
  auto catalogue = TG_Varnik::CreateLocal<TGClass_GUnitSystem>();
  BuildTestUnitCatalogue(*catalogue);
  // The list below goes through this group, so the test stops here if there is none.
  ASSERT_NE(catalogue->UnitGroups()->GroupAt(0), nullptr);
  const TG_Varnik* lists[] = {catalogue->UnitGroups(), catalogue->UnitGroups()->GroupAt(0)->Units()};
  for (const TG_Varnik* list : lists) {
    TTG_ClipboardInfo info;
    // Put in beforehand, so that an empty set shows the list took the option out and did not
    // merely add nothing.
    info.ClipboardInfo.Include(TG_Varnik::tclpo_CopyClass);
    list->GetClipboardInfo(list->VarnikClass(), info);
    EXPECT_TRUE(info.ClipboardInfo.Empty()) << list->VarnikClass().Name();
  }
}

}  // namespace
}  // namespace varnik
