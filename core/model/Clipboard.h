// The server's clipboard: an in-process stand-in for the system clipboard (formats registered
// by name, one data block per format), the clipboard copy of a class stream, and the record
// the object model answers before a paste.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/model/Varnik.h"
#include "core/util/EnumSet.h"

namespace varnik {

class TVarnikStream;

// Process-wide and guarded by a mutex. As on the desktop, data is put and fetched only while
// the calling thread holds the clipboard open; another thread's Open fails meanwhile.
class TClipboard {
 public:
  static TClipboard& Instance();

  // The same name always gives the same number (names compared ignoring ASCII case);
  // registered numbers start at 0xC000. The empty name gives 0, which is no format.
  std::uint16_t RegisterFormat(std::string_view name);
  // The name of a registered format; empty for any other number.
  std::string FormatName(std::uint16_t format) const;

  bool Open();
  bool Close();  // false when this thread does not hold it open
  // Drops the data of every format; only while open.
  bool Empty();
  // Replaces the block of that format; false (nothing changed) when not open or format 0.
  bool SetData(std::uint16_t format, std::vector<std::uint8_t> block);
  // Needs no opening.
  bool IsFormatAvailable(std::uint16_t format) const;
  // A copy of the block; nothing when not open or the format holds no data.
  std::optional<std::vector<std::uint8_t>> GetData(std::uint16_t format) const;

  // Drops data, formats and the open state: for tests only.
  void ResetForTests();

 private:
  TClipboard() = default;
  bool HeldByCaller() const;

  struct TBlock {
    std::uint16_t Format;
    std::vector<std::uint8_t> Data;
  };
  mutable std::mutex FMutex;
  std::vector<std::string> FFormatNames;  // index + 0xC000 is the format number
  std::vector<TBlock> FBlocks;
  bool FOpen = false;
  std::thread::id FOwner;
};

inline constexpr std::uint16_t kFirstRegisteredClipboardFormat = 0xC000;
// The desktop's fixed formats for pictures: a metafile-picture record and an enhanced metafile.
inline constexpr std::uint16_t kClipboardFormatMetafilePicture = 3, kClipboardFormatEnhMetafile = 14;

// The format under which persistent objects travel as object records; registered on first use.
inline constexpr std::string_view kVarnikObjectClipboardFormatName = "Varnik Object Record";
std::uint16_t VarnikObjectClipboardFormat();

// The stream's whole content as one block under format. With singleClipboardCopy false the
// caller has opened the clipboard (to put several formats) and closes it. Errors are dropped:
// the clipboard stays as it was.
void CopyToClipboardFormat(const TVarnikStream& stream, std::uint16_t format,
                           bool singleClipboardCopy);
// Replaces the stream's content with the block of format, position 0; unchanged when the
// clipboard holds none. Errors are dropped.
void PasteFromClipboardFormat(TVarnikStream& stream, std::uint16_t format);

// What a paste of the clipboard's object may do (declared in TG_Varnik so that its operations
// can name it); the ordinals are the bits of the 16-bit set.
enum TG_Varnik::TClipInsertOption : std::uint8_t {
  tclpo_CopyClass, tclpo_PasteClass, tclpo_ReplaceItems, tclpo_AddItems, tclpo_AddNewElement,
  tclpo_InsertNewElement, tclpo_DeleteElement, tclpo_ExpandElement, tclpo_CollapseElement
};
using TClipInsertOption = TG_Varnik::TClipInsertOption;
using TClipInsertOptions = TEnumSet<TClipInsertOption, 9>;  // stored in 16 bits

struct TTG_ClipboardInfo {
  TClipInsertOptions ClipboardInfo;
  std::uint16_t ClassChangeMsg = 0;  // message ID: pasting onto this object (0: none)
  std::uint16_t ItemsChangeMsg = 0;  // message ID: a change of the members (0: none)
  std::string ItemClassName;         // user class name shown for the pasted object or members
};

// The caller's side of a paste: the object record on the clipboard, built as a root object of
// its registered class; null when there is none or the record cannot be read.
std::unique_ptr<TG_Varnik> ReadVarnikObjectFromClipboard();

}  // namespace varnik
