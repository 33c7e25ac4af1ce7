// What "/ShowDocument" sends for the document producer's answer: headers free of control
// characters, the copy read and deleted, a linked file kept.
#include "service/http/ShowDocumentAnswer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"

namespace varnik {
namespace {

std::string Answer(const std::string& fileName, const std::string& deleteTempFile, const std::string& type,
                   const std::string& name) {
  return "[DOCUMENT]\r\nFileName=" + fileName + "\r\nDeleteTempFile=" + deleteTempFile +
         "\r\nDocumentType=" + type + "\r\nName=" + name;
}

TEST(ShowDocumentAnswerTest, HeadersCarryTypeAndNameWithoutControlCharacters) {
  struct TCase {
    std::string Type;
    std::string Name;
    std::string ContentType;
    std::string Disposition;
  };
  const std::vector<TCase> cases = {
      {"pdf", "Bohrprofil Ä1", "application/pdf", "attachment;filename=Bohrprofil Ä1.pdf"},
      {"JPG", "", "application/JPG", "attachment;filename=DOCUMENT.JPG"},
      {"pdf\x01\x7f", "a\tb\x1b", "application/pdf", "attachment;filename=ab.pdf"},
  };
  for (const TCase& c : cases) {
    const TShowDocumentDelivery delivery = ReadShowDocumentAnswer(Answer("/tmp/x", "0", c.Type, c.Name));
    EXPECT_EQ(delivery.ContentType, c.ContentType) << c.Name;
    EXPECT_EQ(delivery.ContentDisposition, c.Disposition) << c.Name;
    EXPECT_EQ(delivery.FileName, "/tmp/x");
    EXPECT_FALSE(delivery.DeleteTempFile);
  }
}

// A name that smuggles a line break into the answer cannot name another file: the first
// FileName counts, and nothing of the break reaches the headers.
TEST(ShowDocumentAnswerTest, InjectedLinesDoNotChangeTheFile) {
  const TShowDocumentDelivery delivery =
      ReadShowDocumentAnswer(Answer("/srv/copy.pdf", "1", "pdf", "x\r\nFileName=/etc/passwd"));
  EXPECT_EQ(delivery.FileName, "/srv/copy.pdf");
  EXPECT_TRUE(delivery.DeleteTempFile);
  EXPECT_EQ(delivery.ContentDisposition.find_first_of("\r\n"), std::string::npos);
}

class ShowDocumentFileTest : public TTempFolderTest {
 protected:
  ShowDocumentFileTest() : TTempFolderTest("showdocument") {}
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(ShowDocumentFileTest, CopyIsDeletedAfterReadingLinkedFileIsKept) {
  WriteBytes("Kopie.pdf", "%PDF-Kopie");
  WriteBytes("Verknüpft.pdf", "%PDF-Datei");
  EXPECT_EQ(TakeShowDocumentFile({PathOf("Kopie.pdf"), true, "", ""}), "%PDF-Kopie");
  EXPECT_FALSE(std::filesystem::exists(PathOf("Kopie.pdf")));
  EXPECT_EQ(TakeShowDocumentFile({PathOf("Verknüpft.pdf"), false, "", ""}), "%PDF-Datei");
  EXPECT_TRUE(std::filesystem::exists(PathOf("Verknüpft.pdf")));
}

TEST_F(ShowDocumentFileTest, MissingFileRaises3692WithItsName) {
  try {
    TakeShowDocumentFile({PathOf("fehlt.pdf"), true, "", ""});
    FAIL() << "no error";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.GDError(), 3692);
    EXPECT_NE(std::string(error.what()).find("fehlt.pdf"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace varnik
