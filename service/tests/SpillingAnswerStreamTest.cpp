// An answer made under the request lock: small answers stay in memory, large ones go to a
// temporary file that the sender owns, and a file not handed on is removed.
#include "service/data/SpillingAnswerStream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"

namespace varnik {
namespace {

// Bytes of a recognisable pattern, so a lost or doubled piece shows.
std::string Pattern(std::size_t ASize) {
  std::string text(ASize, ' ');
  for (std::size_t i = 0; i < ASize; ++i) text[i] = static_cast<char>('a' + (i * 7 + i / 977) % 26);
  return text;
}

TEST(SpillingAnswerStream, SmallAnswersStayInMemoryLargeOnesGoToAFile) {
  constexpr std::size_t kMemory = 3 * TAnswerStream::kChunkBytes;
  struct Case {
    std::size_t Size;
    bool InFile;
  };
  for (const Case& c : std::vector<Case>{{0, false},
                                         {100, false},
                                         {kMemory, false},
                                         {kMemory + TAnswerStream::kChunkBytes, true},
                                         {10 * kMemory + 17, true}}) {
    SCOPED_TRACE(c.Size);
    const std::string body = Pattern(c.Size);
    TSpillingAnswerStream answer(nullptr, kMemory);
    // Written in uneven pieces, as rows come.
    for (std::size_t at = 0; at < body.size(); at += 1000) answer.Write(std::string_view(body).substr(at, 1000));
    std::string content, fileName;
    answer.Finish(content, fileName);
    EXPECT_EQ(!fileName.empty(), c.InFile);
    if (c.InFile) {
      EXPECT_TRUE(content.empty());
      EXPECT_EQ(FileText(fileName), body);
      std::filesystem::remove(fileName);
    } else {
      EXPECT_EQ(content, body);
    }
  }
}

// The temporary files go to $TMPDIR, here a folder of the test's own.
class SpillingAnswerStreamFolderTest : public TTempFolderTest {
 protected:
  SpillingAnswerStreamFolderTest() : TTempFolderTest("spilling") {
    const char* previous = std::getenv("TMPDIR");
    if (previous != nullptr) FPrevious = previous;
    setenv("TMPDIR", Folder().c_str(), 1);
  }
  ~SpillingAnswerStreamFolderTest() override {
    if (FPrevious.empty())
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", FPrevious.c_str(), 1);
  }
  std::string FPrevious;
};

TEST_F(SpillingAnswerStreamFolderTest, AFileNotHandedOnIsRemoved) {
  {
    TSpillingAnswerStream answer(nullptr, TAnswerStream::kChunkBytes);
    answer.Write(Pattern(4 * TAnswerStream::kChunkBytes));
    EXPECT_EQ(FileCount(), 1U);
    // The producer failed: Finish never runs.
  }
  EXPECT_EQ(FileCount(), 0U);
  std::string content, fileName;
  {
    TSpillingAnswerStream answer(nullptr, TAnswerStream::kChunkBytes);
    answer.Write(Pattern(4 * TAnswerStream::kChunkBytes));
    answer.Finish(content, fileName);
  }
  // Handed on: the sender removes it after the send.
  EXPECT_EQ(FileCount(), 1U);
  EXPECT_TRUE(std::filesystem::exists(fileName));
}

}  // namespace
}  // namespace varnik
