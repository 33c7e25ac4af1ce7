// A connection's answer stream as the server gives one, for tests: it streams, records each
// chunk, and its client may hang up (the request's cancel flag) after some chunks.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "service/host/AnswerStream.h"

namespace varnik {

class TRecordingAnswerStream : public TAnswerStream {
 public:
  explicit TRecordingAnswerStream(std::size_t AHangUpAfterChunks = 0)
      : TAnswerStream(std::make_shared<std::atomic<bool>>(false)), FHangUpAfter(AHangUpAfterChunks) {}

  std::vector<std::string> Chunks;
  std::string Joined() const {
    std::string all;
    for (const std::string& chunk : Chunks) all += chunk;
    return all;
  }

 protected:
  bool Streams() const override { return true; }
  bool SendChunk(std::string_view ABytes) override {
    Chunks.emplace_back(ABytes);
    if (FHangUpAfter > 0 && Chunks.size() >= FHangUpAfter) CancelFlag()->store(true);
    return true;
  }

 private:
  std::size_t FHangUpAfter;
};

}  // namespace varnik
