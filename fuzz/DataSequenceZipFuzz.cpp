// Fuzz target for zip archives as data-sequence blobs hold them: the archive reader with an
// expanded-size cap the first byte picks, then the blob's text under the cap of stored
// documents and its points. Whatever the headers declare, nothing expands beyond its cap.
// Built with VARNIK_FUZZ_SEED_WRITER it is instead the program that writes the seed corpus.
#include <cstdint>
#include <string>
#include <vector>

#include "core/text/CodePage.h"
#include "core/util/ClassStream.h"
#include "core/util/VarnikError.h"
#include "core/util/ZipArchive.h"
#include "database/model/DataSequenceBlob.h"
#include "fuzz/FuzzSupport.h"
#include "model/documents/DocumentItem.h"

namespace varnik {
namespace {

// 1 byte to 4 MiB: small caps let a fuzzed archive of a few KiB reach them.
std::uint64_t CapOf(std::uint8_t AByte) { return std::uint64_t{1} << (AByte % 23); }

void CheckCappedArchive(const std::string& AArchive, std::uint64_t ACap) {
  TVarnikStream stream(std::vector<std::uint8_t>(AArchive.begin(), AArchive.end()));
  TZipOptions options;
  options.MaxEntrySize = ACap;
  options.MaxTotalSize = ACap;
  try {
    UnzipStreamInPlace(stream, options);
  } catch (const EVarnikError&) {
    return;
  }
  if (static_cast<std::uint64_t>(stream.Size()) > ACap) FuzzFail("an archive expanded beyond its cap");
}

void CheckDataSequence(const std::string& ABlob) {
  TVarnikStream stream(std::vector<std::uint8_t>(ABlob.begin(), ABlob.end()));
  std::string text;
  try {
    if (!ABlob.empty()) {
      UnzipStoredArchiveInPlace(stream);
      if (static_cast<std::uint64_t>(stream.Size()) > kMaxExpandedDocumentSize)
        FuzzFail("a data sequence expanded beyond the document cap");
    }
    text = DataSequenceBlobText(ABlob);
  } catch (const EVarnikError&) {
    return;
  }
  // Each ANSI byte becomes at most three bytes of UTF-8.
  if (text.size() > 3 * static_cast<std::size_t>(stream.Size())) FuzzFail("a blob's text outgrew its bytes");
  std::size_t lines = 1;
  for (const char c : text)
    if (c == '\r' || c == '\n') ++lines;
  if (DataSequencePoints(text).size() > lines) FuzzFail("more points than lines");
}

void CheckInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const std::string archive(reinterpret_cast<const char*>(data + 1), size - 1);
  CheckCappedArchive(archive, CapOf(data[0]));
  CheckDataSequence(archive);
}

std::string Zipped(const std::string& AText) {
  TVarnikStream stream(std::vector<std::uint8_t>(AText.begin(), AText.end()));
  ZipStreamInPlace(stream, "SND");
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

}  // namespace

int WriteSeeds(const std::string& folder) {
  // Data-sequence texts as the system stores them: ANSI "depth<TAB>value" lines, decimal commas,
  // missing values and parts that are no numbers.
  const std::vector<std::string> texts = {
      "0.5\t12.25\r\n1.0\t13\r\n1.5\t-0.75\r\n",
      "0,5\t1,25\r\n\r\n2\r\nx\ty\r\n3\t\r\n\t4\n1e308\t-1e-308",
      WideToAnsi("Tiefe\tK\xC3\xBChlung\r\n12,5\t\xE2\x82\xAC", kSystemAnsiCodePage),
      std::string(3000, '7') + "\t" + std::string(2000, '0') + "\r\n",
      "",
  };
  std::vector<std::string> seeds;
  // Each under a cap of 64 bytes, which most of them pass, and of 4 MiB.
  for (const std::string& text : texts) {
    seeds.push_back('\x06' + Zipped(text));
    seeds.push_back('\x16' + Zipped(text));
  }
  // Many lines expand far beyond their deflated size.
  seeds.push_back('\x0C' + Zipped(std::string(200000, '\n')));
  return WriteSeedFiles(folder, seeds, CheckInput);
}

}  // namespace varnik

VARNIK_FUZZ_TARGET(varnik::CheckInput)
