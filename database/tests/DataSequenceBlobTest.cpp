// The stored text of a data sequence: a zip archive unpacked under the cap of stored documents,
// whatever its header declares.
#include "database/model/DataSequenceBlob.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/tests/support/ZipHeaders.h"
#include "core/util/ClassStream.h"
#include "core/util/VarnikError.h"
#include "core/util/ZipArchive.h"
#include "model/documents/DocumentItem.h"

namespace varnik {
namespace {

std::vector<std::uint8_t> ZippedSequence(std::string_view AText) {
  TVarnikStream stream(std::vector<std::uint8_t>(AText.begin(), AText.end()));
  ZipStreamInPlace(stream, "SND");
  return stream.Bytes();
}

std::string AsBlob(const std::vector<std::uint8_t>& ABytes) { return std::string(ABytes.begin(), ABytes.end()); }

TEST(DataSequenceBlobTest, EntriesDeclaredBeyondTheDocumentCapAreRefused) {
  const std::string text = "1.5\t2\r\n3,5\t\xE4\r\n";
  EXPECT_EQ(DataSequenceBlobText(AsBlob(ZippedSequence(text))), "1.5\t2\r\n3,5\t\xC3\xA4\r\n");
  struct TCase {
    const char* What;
    std::uint32_t DeclaredSize;
  };
  // 512 MiB passed the general archive limits (1 GiB an entry) before the document cap applied.
  const TCase cases[] = {
      {"just above the cap", static_cast<std::uint32_t>(kMaxExpandedDocumentSize + 1)},
      {"512 MiB", std::uint32_t{512} << 20},
  };
  const std::string limit = "larger than the limit of " + std::to_string(kMaxExpandedDocumentSize) + " bytes";
  for (const TCase& c : cases) {
    std::vector<std::uint8_t> archive = ZippedSequence(text);
    PatchUncompressedSize(archive, c.DeclaredSize);
    try {
      DataSequenceBlobText(AsBlob(archive));
      ADD_FAILURE() << c.What << ": no error";
    } catch (const EVarnikError& e) {
      EXPECT_NE(std::string(e.what()).find(limit), std::string::npos) << c.What << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace varnik
