// The buffering of a streamed answer.
#include "service/host/AnswerStream.h"

namespace varnik {

void TAnswerStream::Write(std::string_view ABytes) {
  if (FAborted || Cancelled()) throw EAnswerAborted("The client closed the connection.");
  FBuffer.append(ABytes);
  if (FBuffer.size() >= kChunkBytes && Streams()) Flush();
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
