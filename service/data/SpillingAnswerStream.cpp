// The memory part and the temporary file of an answer made under the global request lock.
#include "service/data/SpillingAnswerStream.h"

#include <filesystem>
#include <system_error>

#include "core/util/FileFunctions.h"

namespace varnik {

TSpillingAnswerStream::~TSpillingAnswerStream() {
  if (FFileName.empty()) return;
  // Closed first, because Windows does not normally remove a file that is still open; the
  // error_code form of remove then keeps a failure from throwing out of the destructor.
  FFile.close();
  std::error_code ignored;
  std::filesystem::remove(FFileName, ignored);
}

// With a limit of 10, a chunk of 6 bytes stays in memory; a second one makes 12, so the file is
// opened and all 12 go into it. Later chunks are written straight to the file.
bool TSpillingAnswerStream::SendChunk(std::string_view ABytes) {
  if (FFileName.empty()) {
    FMemory.append(ABytes);
    if (FMemory.size() <= FMemoryBytes) return true;
    FFileName = CreateTempFileName();
    FFile.open(FFileName, std::ios::binary | std::ios::trunc);
    ABytes = FMemory;
  }
  FFile.write(ABytes.data(), static_cast<std::streamsize>(ABytes.size()));
  FMemory.clear();
  return FFile.good();
}

void TSpillingAnswerStream::Finish(std::string& AContent, std::string& AFileName) {
  const std::string rest = TakeBuffered();
  AContent.clear();
  AFileName.clear();
  if (FFileName.empty()) {
    AContent = FMemory + rest;
    FMemory.clear();
    return;
  }
  FFile.write(rest.data(), static_cast<std::streamsize>(rest.size()));
  FFile.close();
  // FFileName is still set at this point, so the destructor removes the incomplete file.
  if (!FFile) throw EAnswerAborted("The answer could not be written to its temporary file.");
  AFileName = std::move(FFileName);
  FFileName.clear();
}

}  // namespace varnik
