// The documents of the demonstration database: made with the database, each missing piece added
// to a database of an earlier version, nothing made twice; the linked file admitted by the roots
// its connection file names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app/VarnikApplication.h"
#include "core/app/VarnikConfig.h"
#include "core/util/FileFunctions.h"
#include "database/model/Databases.h"
#include "database/model/DemoDatabase.h"
#include "database/model/DocumentShow.h"
#include "database/model/DocumentStore.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "sql/DocumentSettings.h"
#include "sql/SqlDialect.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// Starts configuration and application for each test, so a test can begin with CreateDemoDatabase
// at once. The destructor takes them down in reverse order, the application before the
// configuration it works with.
class DemoDocumentsTest : public TModelDatabaseTest {
 protected:
  DemoDocumentsTest() : TModelDatabaseTest("demodocuments") {
    fs::create_directories(Folder() / "Daten" / "CONFIG");
    PutFileText(Folder() / "Daten" / "VARNIK.INI", "");
    StartVarnikConfig((Folder() / "Daten").string());
    CreateVarnikApplication();
  }
  ~DemoDocumentsTest() override {
    FreeVarnikApplication();
    StopVarnikConfig();
    SetProgramDataFolder(FOldProgramDataFolder);
  }

  // Opens the database on demand, so it can be used again right after VarnikClose. It needs the
  // demonstration database to have been made.
  static TGClass_Database& Demo() {
    return *ConfiguredDatabases()->WebServiceDataBaseNeeded(kDemoDatabaseName, "", "", false);
  }

  // The bytes "/ShowDocument" would send for a document of the database level.
  static std::string Shown(std::string_view name) {
    TStringList answer;
    // The answer holds "name=value" lines. The bytes are read before a temporary file is deleted,
    // and only a file marked with DeleteTempFile "1" may be deleted.
    answer.SetText(TDocumentShow(Demo()).DOCUMENTS_ShowDocument("", name, true));
    const std::vector<std::uint8_t> bytes = FileToByteVariant(answer.Values("FileName"));
    if (answer.Values("DeleteTempFile") == "1") fs::remove(answer.Values("FileName"));
    return std::string(bytes.begin(), bytes.end());
  }

  // Sorted by name, so the result does not depend on the order in which the documents were added.
  static std::vector<std::string> DocumentNames() {
    return Values(*Demo().VDODatabase,
                  "SELECT ADC_NAME FROM " + VDO_GetPrefixTabName("ADC_ADCDATA") + " ORDER BY ADC_NAME");
  }

  fs::path Root() const { return Folder() / "Daten" / kDemoDocumentFolder; }

  std::string FOldProgramDataFolder = ProgramDataFolder();
};

TEST_F(DemoDocumentsTest, FirstPreparationMakesThemAndLaterOnesKeepThem) {
  ASSERT_TRUE(CreateDemoDatabase());
  EXPECT_EQ(TDocumentStore(Demo()).DocumentRoots(), std::vector<std::string>{Root().string()});
  EXPECT_EQ(DocumentNames(), (std::vector<std::string>{"DemoLog", "DemoReport"}));
  const std::string report = Shown(kDemoStoredDocument);
  EXPECT_NE(report.find("Demonstration report"), std::string::npos) << report;
  // The linked document must arrive byte for byte as it is on disk, while the stored one above is
  // only searched for a known phrase.
  const std::string log = Shown(kDemoLinkedDocument);
  EXPECT_EQ(log, FileText(Root() / "Borehole North 1.csv"));
  EXPECT_TRUE(log.starts_with("From;To;Soil")) << log;

  // A later preparation finds every piece and changes nothing.
  const auto linkedWritten = fs::last_write_time(Root() / "Borehole North 1.csv");
  EXPECT_FALSE(CreateDemoDatabase());
  // Called directly as well, since CreateDemoDatabase returning false says only that the database
  // existed; here the documents themselves must also report nothing added.
  EXPECT_FALSE(AddDemoDocuments());
  EXPECT_EQ(DocumentNames(), (std::vector<std::string>{"DemoLog", "DemoReport"}));
  EXPECT_EQ(fs::last_write_time(Root() / "Borehole North 1.csv"), linkedWritten);
}

// A demonstration database made before the documents: the next preparation adds only what lacks.
TEST_F(DemoDocumentsTest, AnEarlierDemonstrationDatabaseGainsWhatItLacks) {
  ASSERT_TRUE(CreateDemoDatabase());
  // The link rows go first: they are found through the document's name in ADC_ADCDATA, which the
  // next statement deletes.
  Demo().VDODatabase->VDO_ExecuteSQL("DELETE FROM " + VDO_GetPrefixTabName("ADC_ADCLINK") +
                                     " WHERE ADC_ID IN (SELECT ADC_ID FROM " + VDO_GetPrefixTabName("ADC_ADCDATA") +
                                     " WHERE ADC_NAME = :P0)",
                                     {{"P0", std::string(kDemoLinkedDocument)}});
  Demo().VDODatabase->VDO_ExecuteSQL("DELETE FROM " + VDO_GetPrefixTabName("ADC_ADCDATA") + " WHERE ADC_NAME = :P0",
                                     {{"P0", std::string(kDemoLinkedDocument)}});
  // Closed before its connection file is changed, so that the next call of Demo opens it with the
  // settings then stored.
  Demo().VarnikClose();
  fs::remove_all(Root());
  auto settings = TG_Varnik::CreateRoot<TGClass_DatabaseSettings>();
  const std::string connectionFile = TGClass_DatabaseSettings::ConnectionFileName(kDemoDatabaseName);
  settings->LoadFromConnectionFile(connectionFile);
  // With this string empty the connection file no longer names the document folder as a root; the
  // check of DocumentRoots below shows that the preparation puts it back.
  settings->SetCompatibilityString("");
  settings->SaveToConnectionFile(connectionFile);

  // False although pieces are added, because the result speaks of the database, and that was there
  // already.
  EXPECT_FALSE(CreateDemoDatabase());
  EXPECT_EQ(TDocumentStore(Demo()).DocumentRoots(), std::vector<std::string>{Root().string()});
  EXPECT_EQ(DocumentNames(), (std::vector<std::string>{"DemoLog", "DemoReport"}));
  EXPECT_TRUE(Shown(kDemoLinkedDocument).starts_with("From;To;Soil"));
}

}  // namespace
}  // namespace varnik
