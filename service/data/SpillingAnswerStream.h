// An answer that must be made whole under the global request lock (its producer reads the shared
// object model throughout) in bounded memory: the first MiB stays in memory, the rest goes to a
// temporary file, which is sent once the lock is let go.
#pragma once

#include <cstddef>
#include <fstream>
#include <string>
#include <string_view>

#include "service/host/AnswerStream.h"

namespace varnik {

class TSpillingAnswerStream : public TAnswerStream {
 public:
  static constexpr std::size_t kMemoryBytes = 1024 * 1024;

  explicit TSpillingAnswerStream(TRequestCancelFlag ACancel = nullptr, std::size_t AMemoryBytes = kMemoryBytes)
      : TAnswerStream(std::move(ACancel)), FMemoryBytes(AMemoryBytes) {}
  // A file not handed on is removed.
  ~TSpillingAnswerStream() override;

  // The whole answer: in AContent while it fits in memory, else in the file named by AFileName,
  // which the caller then owns (AContent empty).
  void Finish(std::string& AContent, std::string& AFileName);

 protected:
  bool Streams() const override { return true; }
  bool SendChunk(std::string_view ABytes) override;

 private:
  std::size_t FMemoryBytes;
  std::string FMemory;
  std::string FFileName;
  std::ofstream FFile;
};

}  // namespace varnik
