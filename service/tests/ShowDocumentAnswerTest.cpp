// What "/ShowDocument" sends for the document producer's answer: headers free of control
// characters and of types and names that would add to them, the file named for sending.
#include "service/http/ShowDocumentAnswer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "service/host/HttpServerAdapter.h"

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
      {"pdf\r\n", "Zeilen", "application/pdf", "attachment;filename=Zeilen.pdf"},
      // A type that is no plain extension reaches neither header.
      {"xhtml+xml", "Seite", "application/octet-stream", "attachment;filename=Seite"},
      {"../../x", "Pfad", "application/octet-stream", "attachment;filename=Pfad"},
      {"pdf;charset=x", "Typ", "application/octet-stream", "attachment;filename=Typ"},
      {"", "Ohne", "application/octet-stream", "attachment;filename=Ohne"},
      {"d\xC3\xA4t", "Umlaut", "application/octet-stream", "attachment;filename=Umlaut"},
      // A name cannot end the value or add a parameter.
      {"pdf", "a\";filename=b\\c", "application/pdf", "attachment;filename=a__filename=b_c.pdf"},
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

// The file itself is the answer: it is sent after the request lock is let go, and only a copy
// is marked for removal after sending. Nothing is read here.
TEST_F(ShowDocumentFileTest, TheFileIsNamedForSendingAndOnlyACopyIsMarkedForRemoval) {
  WriteBytes("Kopie.pdf", "%PDF-Kopie");
  WriteBytes("Verknüpft.pdf", "%PDF-Datei");
  struct TCase {
    std::string File;
    bool Copy;
  };
  for (const TCase& c : {TCase{"Kopie.pdf", true}, TCase{"Verknüpft.pdf", false}}) {
    THTTPResponse response;
    response.Content = "alt";
    SetShowDocumentFile({PathOf(c.File), c.Copy, "application/pdf", ""}, response);
    EXPECT_EQ(response.ContentFile, PathOf(c.File));
    EXPECT_EQ(response.RemoveContentFile, c.Copy) << c.File;
    EXPECT_EQ(response.ContentType, "application/pdf");
    EXPECT_EQ(response.Content, "");
    EXPECT_TRUE(std::filesystem::exists(PathOf(c.File))) << c.File;
  }
}

TEST_F(ShowDocumentFileTest, MissingFileRaises3692WithItsName) {
  THTTPResponse response;
  try {
    SetShowDocumentFile({PathOf("fehlt.pdf"), true, "", ""}, response);
    FAIL() << "no error";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.GDError(), 3692);
    EXPECT_NE(std::string(error.what()).find("fehlt.pdf"), std::string::npos) << error.what();
  }
  EXPECT_EQ(response.ContentFile, "");
}

}  // namespace
}  // namespace varnik
