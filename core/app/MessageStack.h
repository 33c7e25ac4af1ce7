// The service's message stack: the lines of the message log (the request workers' SQL logs
// among them) collected until the administration channel fetches them.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_StringList;
class TStringList;

// What the administration channel sends: the stack's class stream as it stood at one moment,
// and which lines that stream holds.
struct TMessageStackTransmission {
  std::vector<std::uint8_t> Stream;  // the object record of the stack
  std::uint64_t EndSequence = 0;     // the lines before this number are in Stream
};

// Class ID 1232. Request threads add lines while the administration channel takes them, so the
// operations below guard the lines with the stack's own lock. Messages() and the class-stream
// operations of TG_Varnik are not guarded: only for a stack no other thread uses.
class TGClass_MessageStack : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { MessagesIdent = 1 };

  void InitProperties() override;
  void InitRuntime() override { FTransmitted = false; }

  TGClass_StringList* Messages() const;

  // Append lines, oldest first; the stack is no longer transmitted.
  void AddString(std::string_view AValue);
  void AddItems(const TStringList& AList);

  bool Transmitted() const;
  // True frees every line first; false only clears the flag.
  void SetTransmitted(bool value);

  // The stack's class stream for the administration channel, taken under the lock.
  TMessageStackTransmission PrepareTransmission();
  // After the stream was sent: frees only the lines it held, so lines added meanwhile stay for
  // the next fetch. Transmitted when no line remains. A transmission whose lines are gone
  // already (a second fetch) frees nothing more.
  void MarkTransmitted(const TMessageStackTransmission& transmission);

  // The lines now, oldest first (a copy taken under the lock).
  std::vector<std::string> MessageLines() const;

 private:
  TGClass_StringList* MessagesLocked() const;

  mutable std::mutex FLock;
  bool FTransmitted = false;
  // Lines ever freed from the front; with the index of a line it numbers every line once.
  std::uint64_t FRemovedLines = 0;
};

}  // namespace varnik
