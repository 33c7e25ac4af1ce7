// The body of an answer written while it is made. Bytes gather up to one chunk and go to the
// connection chunk by chunk, the head before the first; an answer shorter than one chunk is never
// streamed: it stays in the buffer and goes out whole, with its length, like any other answer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/util/RequestCancel.h"

namespace varnik {

class TAnswerStream {
 public:
  static constexpr std::size_t kChunkBytes = 64 * 1024;

  explicit TAnswerStream(TRequestCancelFlag ACancel = nullptr) : FCancel(std::move(ACancel)) {}
  virtual ~TAnswerStream() = default;
  TAnswerStream(const TAnswerStream&) = delete;
  TAnswerStream& operator=(const TAnswerStream&) = delete;

  // Appends to the body; a full buffer goes out as one chunk. Raises EAnswerAborted when the
  // request is cancelled or the connection failed.
  void Write(std::string_view ABytes);
  void Write(char AByte) { Write(std::string_view(&AByte, 1)); }
  // Whether the head went out: from then on an error cannot change the answer, only cut it.
  bool Started() const { return FStarted; }
  // The bytes not sent yet: the whole body while not started.
  std::string TakeBuffered();
  // Drops what was written but not sent (an error answer takes its place).
  void Discard() { FBuffer.clear(); }
  // An answer that failed after its head: the connection ends without the closing chunk, so the
  // client sees an incomplete answer.
  void Abort() { FAborted = true; }
  bool Aborted() const { return FAborted; }
  const TRequestCancelFlag& CancelFlag() const { return FCancel; }
  bool Cancelled() const { return FCancel && FCancel->load(std::memory_order_relaxed); }

 protected:
  // Whether full buffers go out while the body is made; a stream that keeps the whole body
  // (tests, answers handed on whole) says no.
  virtual bool Streams() const { return false; }
  // Sends the head (first call) and then one chunk of the body; false when the connection failed.
  virtual bool SendChunk(std::string_view /*ABytes*/) { return true; }

 private:
  void Flush();

  TRequestCancelFlag FCancel;
  std::string FBuffer;
  bool FStarted = false;
  bool FAborted = false;
};

}  // namespace varnik
