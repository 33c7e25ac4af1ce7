// The buffering of a streamed answer.
#include "service/host/AnswerStream.h"

#include <algorithm>

namespace varnik {

void TAnswerStream::Write(std::string_view ABytes) {
  if (FAborted || Cancelled()) throw EAnswerAborted("The client closed the connection.");
  if (!Streams()) {
    FBuffer.append(ABytes);
    return;
  }
  // One chunk's room once: the buffer keeps it from chunk to chunk.
  if (FBuffer.capacity() < kChunkBytes) FBuffer.reserve(kChunkBytes);
  // A large write goes out in chunks of its own, so the buffer never holds more than one chunk.
  while (!ABytes.empty()) {
    const std::size_t take = std::min(ABytes.size(), kChunkBytes - FBuffer.size());
    FBuffer.append(ABytes.substr(0, take));
    ABytes.remove_prefix(take);
    if (FBuffer.size() >= kChunkBytes) Flush();
  }
}

void TAnswerStream::Flush() {
  FStarted = true;
  const bool sent = SendChunk(FBuffer);
  FBuffer.clear();
  if (!sent) {
    FAborted = true;
    throw EAnswerAborted("The connection failed while the answer was sent.");
  }
}

std::string TAnswerStream::TakeBuffered() {
  std::string out;
  out.swap(FBuffer);
  return out;
}

}  // namespace varnik
