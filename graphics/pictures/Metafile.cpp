// The metafile holder: recognition of both kinds, their natural size and playback.
#include "graphics/pictures/Metafile.h"

#include <cstring>
#include <exception>
#include <span>
#include <utility>

#include "core/util/SafeFile.h"
#include "core/util/VarnikError.h"
#include "graphics/device/DeviceContext.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/pictures/MetafilePlayer.h"

namespace varnik {

namespace {

constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableHeaderSize = 22;
constexpr std::size_t kEmfHeaderSize = 108;

// Copies four bytes through memcpy, so the offset need not be aligned, and does no bounds check.
// Callers settle the size first: IsEnhanced asks for 109 bytes before it reads, CheckPlaceable
// refuses 22 bytes or fewer.
std::uint32_t U32At(std::span<const std::uint8_t> Bytes, std::size_t Offset) {
  std::uint32_t value = 0;
  std::memcpy(&value, Bytes.data() + Offset, 4);
  return value;
}
std::uint16_t U16At(std::span<const std::uint8_t> Bytes, std::size_t Offset) {
  std::uint16_t value = 0;
  std::memcpy(&value, Bytes.data() + Offset, 2);
  return value;
}
std::int32_t I32At(std::span<const std::uint8_t> Bytes, std::size_t Offset) {
  return static_cast<std::int32_t>(U32At(Bytes, Offset));
}
std::int16_t I16At(std::span<const std::uint8_t> Bytes, std::size_t Offset) {
  return static_cast<std::int16_t>(U16At(Bytes, Offset));
}

[[noreturn]] void RaiseInvalidMetafile() { throw EVarnikError::CreateRes(kMsgInvalidMetafile); }

bool IsEnhanced(std::span<const std::uint8_t> Bytes) {
  // The size test stands first because the two reads after it, at 0 and 40, are unchecked. A block
  // of exactly 108 bytes is a header with nothing behind it and does not count.
  return Bytes.size() >= kEmfHeaderSize + 1 && U32At(Bytes, 0) == 1 && U32At(Bytes, 40) == kEmfSignature;
}

// The header's total size must lie within the bytes: a player would read past them otherwise.
std::span<const std::uint8_t> EnhancedBytes(std::span<const std::uint8_t> Bytes) {
  // Relies on IsEnhanced having accepted the bytes, since offset 48 is read unchecked. Bytes after
  // the stated total are cut off, so a stream with trailing data still yields just the metafile.
  const std::uint32_t total = U32At(Bytes, 48);
  if (total < kEmfHeaderSize || total > Bytes.size()) RaiseInvalidMetafile();
  return Bytes.first(total);
}

// A placeable header without records is no picture: its handle would hold nothing to play.
void CheckPlaceable(std::span<const std::uint8_t> Bytes) {
  if (Bytes.size() <= kPlaceableHeaderSize || U32At(Bytes, 0) != kPlaceableKey) RaiseInvalidMetafile();
  // The sixteen-bit words at offsets 0 to 18 are combined by exclusive or, and the result must
  // equal the word at offset 20, the last one of the 22-byte header.
  std::uint16_t checksum = 0;
  for (std::size_t offset = 0; offset <= 18; offset += 2) checksum ^= U16At(Bytes, offset);
  if (checksum != U16At(Bytes, 20)) RaiseInvalidMetafile();
}

// a * b / c rounded to the nearest, halves away from zero; 0 for c = 0.
std::int32_t MulDiv(std::int64_t A, std::int64_t B, std::int64_t C) {
  if (C == 0) return 0;
  const std::int64_t product = A * B;
  const bool negative = (product < 0) != (C < 0);
  // Adding half the divisor in doubled units rounds without fractions: 7 / 2 becomes (14 + 2) / 4
  // = 4, and -7 / 2 takes the same path on magnitudes and gives -4.
  const std::int64_t magnitude = ((product < 0 ? -product : product) * 2 + (C < 0 ? -C : C)) / (2 * (C < 0 ? -C : C));
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::span<const std::uint8_t> BytesOf(const TVarnikStream& Stream) {
  return {Stream.Data(), static_cast<std::size_t>(Stream.Size())};
}

}  // namespace

void TSMetafile::Check() const {
  const std::span<const std::uint8_t> bytes = BytesOf(FImage);
  if (IsEnhanced(bytes)) {
    EnhancedBytes(bytes);
    return;
  }
  CheckPlaceable(bytes);
}

void TSMetafile::LoadFromStream(TVarnikStream& Stream) {
  if (Stream.Size() > kMaxMetafileBytes) RaiseInvalidMetafile();
  FImage.Clear();
  FImage.CopyFrom(Stream);
  FSize = static_cast<std::int32_t>(Stream.Size());
  Stream.SetPosition(0);
  FImage.SetPosition(0);
  Check();
}

void TSMetafile::LoadFromFile(const std::string& Filename) {
  std::string bytes = ReadWholeFile(Filename);
  if (static_cast<std::int64_t>(bytes.size()) > kMaxMetafileBytes) RaiseInvalidMetafile();
  TVarnikStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  bytes.clear();
  LoadFromStream(stream);
}

void TSMetafile::SaveToFile(const std::string& Filename) const {
  const std::span<const std::uint8_t> bytes = BytesOf(FImage);
  WriteFileAtomically(Filename, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void TSMetafile::LoadFromReader(TSReader& S) {
  const std::int32_t count = S.ReadInt32();
  // The count is tested against the limit and the bytes left before the vector is sized by it. The
  // format itself is not tested here; GetEMFHandle does that when the picture is used.
  if (count < 0 || count > kMaxMetafileBytes || count > S.Remaining()) RaiseInvalidMetafile();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
  S.ReadBuffer(bytes.data(), count);
  FImage = TVarnikStream(std::move(bytes));
  FSize = count;
}

bool TSMetafile::TestEMF(TVarnikStream& Stream) {
  const std::int64_t position = Stream.Position();
  if (position < 0 || position > Stream.Size()) return false;
  const std::span<const std::uint8_t> rest(Stream.Data() + position, static_cast<std::size_t>(Stream.Size() - position));
  return IsEnhanced(rest);
}

TEnhMetafileHandle TSMetafile::GetEMFHandle(std::int32_t& Width, std::int32_t& Height) const {
  const std::span<const std::uint8_t> bytes = BytesOf(FImage);
  TEnhMetafileHandle handle;
  if (IsEnhanced(bytes)) {
    // The stored image may be longer than the metafile, so the handle copies just the part the
    // header claims. The frame at offsets 24 to 36 is already in hundredths of a millimetre and
    // needs no conversion.
    const std::span<const std::uint8_t> records = EnhancedBytes(bytes);
    handle.Bytes = std::make_shared<const std::vector<std::uint8_t>>(records.begin(), records.end());
    Width = I32At(bytes, 32) - I32At(bytes, 24);
    Height = I32At(bytes, 36) - I32At(bytes, 28);
    return handle;
  }
  CheckPlaceable(bytes);
  const TRect32 box{I16At(bytes, 6), I16At(bytes, 8), I16At(bytes, 10), I16At(bytes, 12)};
  std::int32_t unitsPerInch = U16At(bytes, 14);
  if (unitsPerInch == 0) unitsPerInch = 96;
  // An inch is 2540 hundredths of a millimetre: a box 720 units wide at 1440 units per inch gives
  // 720 * 2540 / 1440 = 1270, which is 12.7 mm.
  Width = MulDiv(box.right - box.left, 2540, unitsPerInch);
  Height = MulDiv(box.bottom - box.top, 2540, unitsPerInch);
  handle.Kind = TMetafileKind::Placeable;
  handle.Bounds = box;
  handle.Bytes = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin() + kPlaceableHeaderSize, bytes.end());
  return handle;
}

bool TSMetafile::StrBlt(TDeviceContext* DrawDC, TRect32& DestRect, bool Fit) const {
  if (DrawDC == nullptr) return false;
  try {
    std::int32_t width = 0, height = 0;
    const TEnhMetafileHandle handle = GetEMFHandle(width, height);
    // Fitting changes the caller's DestRect, which then holds the rectangle really used for
    // playing. Height is passed before width.
    if (Fit) FitWorldRectToDevice(height, width, DestRect);
    if (handle.Kind == TMetafileKind::Enhanced) return PlayEnhancedMetafile(*DrawDC, *handle.Bytes, DestRect);
    return PlayWindowsMetafile(*DrawDC, *handle.Bytes, handle.Bounds, DestRect);
  } catch (const std::exception&) {
    return false;
  }
}

void TSMetafile::AssignFromEMFHandle(const TEnhMetafileHandle& EnhMetafile) {
  // A placeable handle is refused because its bytes begin after the 22-byte header, so
  // LoadFromStream could not recognise them again.
  if (!EnhMetafile.Bytes || EnhMetafile.Kind != TMetafileKind::Enhanced) RaiseInvalidMetafile();
  TVarnikStream stream(*EnhMetafile.Bytes);
  LoadFromStream(stream);
}

}  // namespace varnik
