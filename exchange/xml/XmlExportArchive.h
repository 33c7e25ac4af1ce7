// The zip archive of one XML export run. libzip writes at close, so each entry's bytes wait in a
// temporary file of the run until then: memory stays that of one document however many objects
// the run exports.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct zip;

namespace varnik {

class TXmlExportArchive {
 public:
  // Created for writing (an existing archive is replaced at close); EVarnikError 1709 naming the
  // file when it cannot be.
  explicit TXmlExportArchive(const std::string& AFileName);
  // Without Close the archive is discarded and nothing is written.
  ~TXmlExportArchive();
  TXmlExportArchive(const TXmlExportArchive&) = delete;
  TXmlExportArchive& operator=(const TXmlExportArchive&) = delete;

  // One deflated entry (an entry of that name already added is replaced).
  void AddEntry(std::string_view AEntryName, std::string_view ABytes);
  // Writes the archive: libzip writes a temporary file beside it and renames it into place.
  void Close();

 private:
  std::string FFileName;
  std::string FTempFolder;
  std::uint64_t FEntryFiles = 0;
  zip* FArchive = nullptr;
};

}  // namespace varnik
