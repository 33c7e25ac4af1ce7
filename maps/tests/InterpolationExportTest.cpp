// The interpolation script templates: the template file loaded when it is there, saved into a
// folder that may not exist yet, and a file of an older format refused or moved aside.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "maps/generators/InterpolationExport.h"
#include "maps/tests/support/ClassStreamBytes.h"
#include "maps/tests/support/MapTestClasses.h"

namespace varnik {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each test gets its own temporary folder and a template object pointed at a file in it that does
// not exist yet. The base class has to be constructed before FFile, because PathOf needs the
// folder.
class InterpolationExportTest : public TTempFolderTest {
 protected:
  InterpolationExportTest() : TTempFolderTest("templates") {
    RegisterCoreClassesOnce(&ProvideMapTestClasses);
    FTemplates->SetTemplateFile(FFile);
  }

  // A template file of one script with its header's version bytes set.
  void WriteTemplateFile(std::uint8_t AMajor, std::uint8_t AMinor) {
    // The file holds one script, so a test can tell from the script count whether a refused file
    // was loaded after all: it has to stay 0.
    auto templates = TG_Varnik::CreateRoot<TGClass_InterpolationExport>();
    templates->ScriptContainer()->GetScripts()->AddScript()->SetScript("Sub Main");
    // AVersion is the index of the major version byte, with the minor byte right after it. Only
    // these two bytes change, so the rest of the stream stays a valid template file.
    const Bytes bytes = StreamWithChangedHeader(*templates, "Varnik20-InterpolationExport",
                                                [&](Bytes& ABytes, std::size_t AVersion) {
                                                  ABytes[AVersion] = AMajor;
                                                  ABytes[AVersion + 1] = AMinor;
                                                });
    WriteBytes("InterpolationTemplates.set", std::string(bytes.begin(), bytes.end()));
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::string FFile = PathOf("InterpolationTemplates.set");
  std::unique_ptr<TGClass_InterpolationExport> FTemplates = TG_Varnik::CreateRoot<TGClass_InterpolationExport>();
};

// A missing file is an ordinary state and not an error: Prepare returns false without raising, and
// the container keeps its default parameter and an empty script list.
TEST_F(InterpolationExportTest, WithoutATemplateFilePrepareKeepsTheDefaults) {
  EXPECT_FALSE(FTemplates->ScriptsOK());
  EXPECT_FALSE(FTemplates->Prepare());
  EXPECT_FALSE(FTemplates->ScriptsOK());
  EXPECT_EQ(FTemplates->ScriptContainer()->ScripterExecuteParam(), "-x");
  EXPECT_EQ(FTemplates->ScriptContainer()->GetScripts()->Count(), 0);
}

TEST_F(InterpolationExportTest, UpdateToFileCreatesTheFolderAndPrepareReadsItBack) {
  // Neither "config" nor "deeper" exists, so saving has to create more than one folder level.
  const std::string file = PathOf("config/deeper/InterpolationTemplates.set");
  FTemplates->SetTemplateFile(file);
  FTemplates->ScriptContainer()->SetScripterPath("/opt/scripter");
  FTemplates->ScriptContainer()->GetScripts()->AddScript()->SetDisplayName("Kriging");
  FTemplates->UpdateToFile();
  ASSERT_TRUE(FileExists(file));
  const std::string text = FileText(file);
  EXPECT_NE(text.find("Varnik20-InterpolationExport"), std::string::npos) << "the file starts with its header";

  // A second object does the reading, so the values can only come from the file and not from what
  // FTemplates still holds in memory.
  auto again = TG_Varnik::CreateRoot<TGClass_InterpolationExport>();
  again->SetTemplateFile(file);
  EXPECT_TRUE(again->Prepare());
  EXPECT_TRUE(again->ScriptsOK());
  EXPECT_EQ(again->ScriptContainer()->ScripterPath(), "/opt/scripter");
  // The count is asserted first, because Script(0) must not be asked for in an empty list.
  ASSERT_EQ(again->ScriptContainer()->GetScripts()->Count(), 1);
  EXPECT_EQ(again->ScriptContainer()->GetScripts()->Script(0)->DisplayName(), "Kriging");
}

TEST_F(InterpolationExportTest, AFolderThatCannotBeMadeRaises2759) {
  // "plain" is a file, so a folder of that name cannot be created beneath the temporary folder,
  // whatever the rights of the user running the test.
  WriteBytes("plain", "x");
  FTemplates->SetTemplateFile(PathOf("plain/InterpolationTemplates.set"));
  EXPECT_EQ(RaisedError([&] { FTemplates->UpdateToFile(); }).GDError(), kMsgFolderNotCreated);
}

// Version 2.0 counts as outdated, which leads to a question instead of a plain error. The answer
// no ends in an exception that names the file, and neither the disk nor the object may change.
TEST_F(InterpolationExportTest, AnOlderFileIsRefusedByTheServicesAnswer) {
  WriteTemplateFile(2, 0);
  const std::string before = ReadBytes("InterpolationTemplates.set");
  const EVarnikError error = RaisedError([&] { FTemplates->Prepare(); });
  EXPECT_EQ(error.GDError(), kMsgFileNotOpened) << "the dialogs of the service answer no";
  EXPECT_NE(std::string(error.what()).find(FFile), std::string::npos);
  EXPECT_EQ(ReadBytes("InterpolationTemplates.set"), before) << "nothing is moved";
  EXPECT_FALSE(FileExists(PathOf("InterpolationTemplates.bak")));
  EXPECT_EQ(FTemplates->ScriptContainer()->GetScripts()->Count(), 0);
}

TEST_F(InterpolationExportTest, TheYesBranchMovesTheFileAsideAndKeepsTheDefaults) {
  WriteTemplateFile(2, 0);
  const std::string before = ReadBytes("InterpolationTemplates.set");
  // The method is called directly, since the question inside Prepare is answered no here and would
  // not lead to it.
  FTemplates->MoveOutdatedTemplateFile();
  EXPECT_FALSE(FileExists(FFile));
  EXPECT_EQ(ReadBytes("InterpolationTemplates.bak"), before);
  EXPECT_EQ(FTemplates->ScriptContainer()->GetScripts()->Count(), 0);
  EXPECT_FALSE(FTemplates->Prepare()) << "the file is gone";

  // A second move finds the ".bak" taken or the file missing: ignored.
  WriteTemplateFile(2, 0);
  // The ".bak" of the first move is still there at this point. Failing to move is tolerated, so
  // the call must not raise.
  EXPECT_NO_THROW(FTemplates->MoveOutdatedTemplateFile());
  EXPECT_EQ(ReadBytes("InterpolationTemplates.bak"), before);
}

// Too high a version and a foreign identifier are errors of their own, without the question asked
// for an outdated file. The file therefore stays in place and no ".bak" appears.
TEST_F(InterpolationExportTest, ANewerFileOrAnotherIdentifierRaisesWithoutMovingIt) {
  struct TCase {
    const char* Name;
    std::uint8_t Major;
    std::uint8_t Minor;
    std::uint16_t Error;
  };
  // 3.1 is newer only in its minor byte and 4.0 in its major byte; both have to be refused, so the
  // comparison may not stop at the major byte.
  const TCase cases[] = {
      {"3.1", 3, 1, kMsgFileVersionTooHigh},
      {"4.0", 4, 0, kMsgFileVersionTooHigh},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteTemplateFile(c.Major, c.Minor);
    EXPECT_EQ(RaisedError([&] { FTemplates->Prepare(); }).GDError(), c.Error);
    EXPECT_TRUE(FileExists(FFile));
  }
  auto templates = TG_Varnik::CreateRoot<TGClass_InterpolationExport>();
  // The byte before the version belongs to the identifier. Changing it alone leaves the version
  // valid, so the error can only come from the identifier.
  const Bytes other = StreamWithChangedHeader(*templates, "Varnik20-InterpolationExport",
                                              [](Bytes& ABytes, std::size_t AVersion) { ABytes[AVersion - 1] = 'X'; });
  WriteBytes("InterpolationTemplates.set", std::string(other.begin(), other.end()));
  EXPECT_EQ(RaisedError([&] { FTemplates->Prepare(); }).GDError(), kMsgObjectTypeIsNot);
  EXPECT_TRUE(FileExists(FFile));
  EXPECT_FALSE(FileExists(PathOf("InterpolationTemplates.bak")));
}

}  // namespace
}  // namespace varnik
