// "/SystemData?RequestData=Dictionary" on the executable started with a system folder whose
// "DICREG.SYS" and dictionary file are of an older release: the core start reads the older
// registration, and the request converts the older dictionary and answers its codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "legacy/tests/support/LegacyDictionaryStreams.h"
#include "service/tests/support/DemoServiceTest.h"

namespace varnik {
namespace {

class LegacyDictionaryServiceTest : public TDemoServiceTest<LegacyDictionaryServiceTest> {
 public:
  static constexpr const char* kFolderPrefix = "varnik-legacy-dictionary";

  static void PrepareSystemFolder(const std::filesystem::path& AFolder) {
    TLegacyDicContent dictionary;
    dictionary.Descriptor = "OLDSOIL";
    dictionary.DisplayName = "Old soils";
    dictionary.Codes = {{"G", "G_DB", 0, 1}, {"U", "U_DB", 0, 0}};
    dictionary.Longs = std::vector<TLegacyDicTextContent>{{"Schluff", 1}, {"Kies", 0}};
    dictionary.SignTable = {{"G", {{1, 0, 0, 0, "Gr", 3, 0, 0xFF, 0xFFFFFF, 0, 100, ""}}, {}, 0}};
    PutFileText(AFolder / "OLDSOIL.VSD", LegacyDictionaryFile(dictionary));
    PutFileText(AFolder / "DICREG.SYS", LegacyDicRegFile(2, {{"OLDSOIL", "Old soils", 0, 1, ",", false, "", "", "", ""}}));
  }

 protected:
  static TAnswer SystemData(std::string_view AQuery) {
    return Request("/SystemData?WEBSITE=VarnikDemo&" + std::string(AQuery));
  }
};

TEST_F(LegacyDictionaryServiceTest, TheOlderDictionaryAnswersItsCodesAndLongTexts) {
  const TAnswer registration = SystemData("RequestData=Dictionary");
  ASSERT_EQ(registration.Status, 200);
  EXPECT_NE(registration.Body.find("Old soils"), std::string::npos) << registration.Body;

  const TAnswer answer = SystemData("RequestData=Dictionary&Dictionary=OLDSOIL");
  ASSERT_EQ(answer.Status, 200);
  EXPECT_EQ(answer.Body.find("unable to load dictionary"), std::string::npos) << answer.Body;
  for (const char* fragment : {"\"G\"", "\"U\"", "\"Kies\"", "\"Schluff\"", "\"Gr\""})
    EXPECT_NE(answer.Body.find(fragment), std::string::npos) << fragment << "\n" << answer.Body;
}

}  // namespace
}  // namespace varnik
