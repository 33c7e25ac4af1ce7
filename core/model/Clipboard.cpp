// The in-process clipboard and the clipboard copy of class streams.
#include "core/model/Clipboard.h"

#include <algorithm>
#include <new>

#include "core/util/ClassStream.h"
#include "core/text/TextCase.h"

namespace varnik {

// Keeps a process-wide clipboard of byte blocks keyed by format number and moves whole class
// streams in and out of it. A thread has to open the clipboard before it can empty, set or get
// data, and closing it leaves the blocks in place for the next opener. One mutex guards the names,
// the blocks and the open state, but it is held per call; between calls, exclusivity comes from
// the recorded owner thread.
TClipboard& TClipboard::Instance() {
  static TClipboard clipboard;
  return clipboard;
}

std::uint16_t TClipboard::RegisterFormat(std::string_view name) {
  if (name.empty()) return 0;
  std::lock_guard lock(FMutex);
  // A name that differs only in ASCII case gets the number it already has. The number is the first
  // registered format plus the index, so entries must keep their order.
  for (std::size_t i = 0; i < FFormatNames.size(); ++i)
    if (SameTextAscii(FFormatNames[i], name))
      return static_cast<std::uint16_t>(kFirstRegisteredClipboardFormat + i);
  // Keeps the highest number within 16 bits; 0 reports a full table as well as an empty name.
  if (FFormatNames.size() >= 0x10000u - kFirstRegisteredClipboardFormat) return 0;
  FFormatNames.emplace_back(name);
  return static_cast<std::uint16_t>(kFirstRegisteredClipboardFormat + FFormatNames.size() - 1);
}

std::string TClipboard::FormatName(std::uint16_t format) const {
  std::lock_guard lock(FMutex);
  if (format < kFirstRegisteredClipboardFormat) return {};
  const std::size_t index = format - kFirstRegisteredClipboardFormat;
  return index < FFormatNames.size() ? FFormatNames[index] : std::string();
}

// Takes no lock itself: callers already hold FMutex.
bool TClipboard::HeldByCaller() const { return FOpen && FOwner == std::this_thread::get_id(); }

bool TClipboard::Open() {
  std::lock_guard lock(FMutex);
  // Neither waits nor nests: a second Open fails even on the owner's thread.
  if (FOpen) return false;
  FOpen = true;
  FOwner = std::this_thread::get_id();
  return true;
}

bool TClipboard::Close() {
  std::lock_guard lock(FMutex);
  if (!HeldByCaller()) return false;
  FOpen = false;
  FOwner = {};
  return true;
}

bool TClipboard::Empty() {
  std::lock_guard lock(FMutex);
  if (!HeldByCaller()) return false;
  FBlocks.clear();
  return true;
}

bool TClipboard::SetData(std::uint16_t format, std::vector<std::uint8_t> block) {
  std::lock_guard lock(FMutex);
  if (!HeldByCaller() || format == 0) return false;
  auto it = std::find_if(FBlocks.begin(), FBlocks.end(),
                         [format](const TBlock& b) { return b.Format == format; });
  // One block per format: setting a format again replaces its data.
  if (it != FBlocks.end()) {
    it->Data = std::move(block);
  } else {
    FBlocks.push_back({format, std::move(block)});
  }
  return true;
}

bool TClipboard::IsFormatAvailable(std::uint16_t format) const {
  std::lock_guard lock(FMutex);
  return std::any_of(FBlocks.begin(), FBlocks.end(),
                     [format](const TBlock& b) { return b.Format == format; });
}

std::optional<std::vector<std::uint8_t>> TClipboard::GetData(std::uint16_t format) const {
  std::lock_guard lock(FMutex);
  if (!HeldByCaller()) return std::nullopt;
  for (const TBlock& b : FBlocks)
    if (b.Format == format) return b.Data;
  return std::nullopt;
}

void TClipboard::ResetForTests() {
  std::lock_guard lock(FMutex);
  FFormatNames.clear();
  FBlocks.clear();
  FOpen = false;
  FOwner = {};
}

std::uint16_t VarnikObjectClipboardFormat() {
  return TClipboard::Instance().RegisterFormat(kVarnikObjectClipboardFormatName);
}

void CopyToClipboardFormat(const TVarnikStream& stream, std::uint16_t format,
                           bool singleClipboardCopy) {
  // With singleClipboardCopy false, the caller must have opened the clipboard on this thread,
  // otherwise SetData refuses the block and nothing is copied. Blocks of other formats stay in
  // both modes.
  std::vector<std::uint8_t> block;
  try {
    block = stream.Bytes();
  } catch (const std::bad_alloc&) {
    return;  // no block: nothing is copied
  }
  TClipboard& clipboard = TClipboard::Instance();
  if (singleClipboardCopy) {
    if (!clipboard.Open()) return;
    clipboard.SetData(format, std::move(block));
    clipboard.Close();
  } else {
    clipboard.SetData(format, std::move(block));
  }
}

void PasteFromClipboardFormat(TVarnikStream& stream, std::uint16_t format) {
  TClipboard& clipboard = TClipboard::Instance();
  // This check works without opening the clipboard, and a missing format leaves the stream's
  // content untouched.
  if (!clipboard.IsFormatAvailable(format)) return;
  stream.Clear();
  if (!clipboard.Open()) return;
  try {
    if (auto block = clipboard.GetData(format)) {
      stream.SetSize(static_cast<std::int64_t>(block->size()));
      if (!block->empty()) std::copy(block->begin(), block->end(), stream.Data());
      // Rewinds so that the next read starts at the first pasted byte.
      stream.SetPosition(0);
    }
  } catch (const std::bad_alloc&) {
    stream.Clear();
  }
  clipboard.Close();
}

}  // namespace varnik
