// The exports' shared rules: which targets lie inside the program-data folder, writes that
// replace a file in one step, the two cancel flags and messages that go to the log.
#include "exchange/exports/ExportRules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/model/Varnik.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/LogSink.h"
#include "core/util/MessageIds.h"
#include "core/util/RequestCancel.h"
#include "exchange/publications/PublicationMethods.h"
#include "exchange/tests/ExchangeTestClasses.h"

namespace varnik {
namespace {

// Points the program-data folder at "Daten" inside the test's temporary folder, which leaves room
// beside it for targets that count as outside. The English message table is set because the tests
// compare message text.
class ExportRulesTest : public TTempFolderTest {
 protected:
  // The former folder is read in the initialiser list, before the body replaces it. The destructor
  // puts it back, as the setting reaches beyond this fixture.
  ExportRulesTest() : TTempFolderTest("exportrules"), FFormerDataFolder(ProgramDataFolder()) {
    RegisterCoreClassesOnce(&ProvideExchangeTestClasses);
    std::filesystem::create_directories(Folder() / "Daten");
    SetProgramDataFolder(PathOf("Daten"));
  }
  ~ExportRulesTest() override { SetProgramDataFolder(FFormerDataFolder); }

  std::string DataPath(std::string_view name) const { return (Folder() / "Daten" / name).string(); }

 private:
  std::string FFormerDataFolder;
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(ExportRulesTest, TargetsInsideTheProgramDataFolderResolveThere) {
  // Only Exporte exists: "exporte\\Messwerte.xlsx" takes the spelling of the folder on disk,
  // whereas "neu/b.csv" resolves although its folder is not there. Backslashes count as
  // separators, and the placeholder stands for the program-data folder.
  std::filesystem::create_directories(Folder() / "Daten" / "Exporte");
  struct TCase {
    std::string Stored;
    std::string Expected;
  } const cases[] = {
      {"export.csv", DataPath("export.csv")},
      {"exporte\\Messwerte.xlsx", DataPath("Exporte/Messwerte.xlsx")},
      {"$%VARNIKROOT$\\Exporte\\a.csv", DataPath("Exporte/a.csv")},
      {DataPath("neu/b.csv"), DataPath("neu/b.csv")},
  };
  for (const TCase& c : cases) EXPECT_EQ(ConfineExportTarget(c.Stored), c.Expected) << c.Stored;
}

TEST_F(ExportRulesTest, TargetsOutsideAreRefusedWith22902NamingTheFile) {
  // The link leads out to the parent folder. "hinaus/fremd.csv" lies inside by its text alone;
  // only following the link shows that it ends up outside.
  std::filesystem::create_directory_symlink(Folder(), Folder() / "Daten" / "hinaus");
  for (const std::string& stored : {std::string("..\\fremd.csv"), PathOf("fremd.csv"), std::string("hinaus/fremd.csv"),
                                   std::string("/etc/passwd"), std::string(""), DataPath("")}) {
    // An empty target and the folder itself are refused just like foreign paths. The message
    // quotes the stored text, not a resolved path.
    const TRaisedVarnikError raised = ExpectVarnikError([&] { ConfineExportTarget(stored); });
    EXPECT_EQ(raised.ID, kMsgFileOutsideProgramData) << stored;
    EXPECT_NE(raised.Lines.find("The file " + stored + " lies outside the program-data folder."), std::string::npos)
        << raised.Lines;
  }
  // Without a program-data folder nothing counts as inside: even a plain file name is refused.
  SetProgramDataFolder("");
  EXPECT_EQ(ExpectVarnikError([&] { ConfineExportTarget("export.csv"); }).ID, kMsgFileOutsideProgramData);
}

TEST_F(ExportRulesTest, WritesReplaceTheTargetAndRefuseOutsideBeforeWriting) {
  WriteExportFile("export.csv", "alt");
  WriteExportFile("export.csv", "neu");
  EXPECT_EQ(FileText(DataPath("export.csv")), "neu");
  // Nothing beside it: the temporary file was renamed.
  EXPECT_EQ(FolderContent(Folder() / "Daten"), (std::set<std::string>{"export.csv"}));

  // The error alone is not enough, since it could also come after the file was made; the next
  // check makes sure that nothing was written.
  EXPECT_EQ(ExpectVarnikError([&] { WriteExportFile("../fremd.csv", "x"); }).ID, kMsgFileOutsideProgramData);
  EXPECT_FALSE(std::filesystem::exists(PathOf("fremd.csv")));
  // A folder that is missing: the write fails naming the file, the old content elsewhere stays.
  EXPECT_EQ(ExpectVarnikError([&] { WriteExportFile("fehlt/export.csv", "x"); }).ID, kMsgFileNotCreated);
  // MakeExportFolder takes the path of the file and makes the folders above it, here two missing
  // levels. WriteExportFile does not do this itself, as the failure above shows.
  MakeExportFolder(ConfineExportTarget("fehlt/tiefer/export.csv"));
  WriteExportFile("fehlt/tiefer/export.csv", "x");
  EXPECT_EQ(FileText(DataPath("fehlt/tiefer/export.csv")), "x");
}

TEST_F(ExportRulesTest, ARunStopsAtTheMethodsOrTheRequestsCancelFlag) {
  auto method = TG_Varnik::CreateRoot<TGClass_PublicationMethod>();
  {
    TVDORequestCancelScope scope;
    EXPECT_FALSE(ExportCancelled(method.get()));
    // A run may have no method; then the request's flag alone decides.
    EXPECT_FALSE(ExportCancelled(nullptr));
    method->SetCancel(true);
    EXPECT_TRUE(ExportCancelled(method.get()));
    // Cleared again so that the next true can only come from the request.
    method->SetCancel(false);
    CancelCurrentRequest();
    EXPECT_TRUE(ExportCancelled(method.get()));
    EXPECT_TRUE(ExportCancelled(nullptr));
  }
  // Another request's cancellation is not this one's.
  TVDORequestCancelScope fresh;
  // The first scope ended with its block and the method's flag is false, so a true here could only
  // be left over from the earlier request.
  EXPECT_FALSE(ExportCancelled(method.get()));
}

TEST_F(ExportRulesTest, MessagesGoToTheLogSink) {
  std::vector<std::string> lines;
  SetLogSink([&](const std::string& line) { lines.push_back(line); });
  ShowExportMessage("Export beendet");
  // The sink refers to the local lines and has to go before the test returns.
  SetLogSink(nullptr);
  EXPECT_EQ(lines, (std::vector<std::string>{"Export beendet"}));
}

TEST_F(ExportRulesTest, AccessExportsRaise1094NamingTheFile) {
  const TRaisedVarnikError raised = ExpectVarnikError([] { RaiseAccessExportUnavailable("Daten\\export.mdb"); });
  EXPECT_EQ(raised.ID, kMsgFunctionNotAvailable);
  // The name is repeated as passed, backslash included; no such file exists in this test.
  EXPECT_NE(raised.Lines.find("Microsoft Access: Daten\\export.mdb"), std::string::npos) << raised.Lines;
}

}  // namespace
}  // namespace varnik
