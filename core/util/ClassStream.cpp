// The memory stream, writer and reader of the binary class stream.
#include "core/util/ClassStream.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "core/text/CodePage.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "core/util/PathResolver.h"
#include "core/util/SafeFile.h"

namespace varnik {

namespace {

// Keeps a byte buffer with a position and translates between it and the stored forms of texts,
// numbers, collections and nested streams. The writer appends through the stream, while the reader
// takes the buffer's address and size once, moves its own position and hands it back to the stream
// when destroyed. The stream must therefore not be resized or refilled while a reader is open.
// Header checks compare the stored identifier and version before content is read, and the string
// mode decides how the reader decodes texts.
constexpr std::uint16_t kSortedCollectionMarker = 69;
constexpr std::uint16_t kUnsortedCollectionMarker = 70;

std::string ReadErrorText(const std::string& detail, const std::string& fileName) {
  std::string text = "Stream read error: " + detail;
  if (!fileName.empty()) text += " (file \"" + fileName + "\")";
  return text;
}

std::u16string Utf16Of(std::string_view utf8) { return Utf8ToUtf16(utf8); }

// Header checks shared by HasCorrectHeader, CheckStream and TSReader::ReadStreamHeader: the
// stored version bytes when the bytes start with a header naming idf, else false.
bool ReadHeaderVersion(const std::uint8_t* bytes, std::int64_t size, const TSTMIdf& idf, std::uint8_t& major,
                       std::uint8_t& minor) {
  const std::u16string id = Utf16Of(idf.STM_ID);
  const std::uint16_t n = static_cast<std::uint16_t>(id.size());
  // The six extra bytes are the four skipped at the front and the two version bytes behind the
  // identifier: a five-letter identifier needs at least 11 bytes.
  if (size < static_cast<std::int64_t>(n) + 6) return false;
  // Bytes 0..3 are the old class ID and the stored count; neither is examined.
  bytes += 4;
  for (std::uint16_t i = 0; i < n; ++i)
    if (static_cast<char16_t>(bytes[i]) != id[i]) return false;
  major = bytes[n];
  minor = bytes[n + 1];
  return true;
}

// The checked version (stored major in the low byte); 1633 or 1627 as CheckStream describes.
std::uint16_t CheckedHeaderVersion(const std::uint8_t* bytes, std::int64_t size, const TSTMIdf& idf) {
  std::uint8_t major = 0, minor = 0;
  if (!ReadHeaderVersion(bytes, size, idf, major, minor))
    throw EVarnikError::CreateResFmt(kMsgObjectTypeIsNot, {idf.STM_ID});
  // The minor version counts only when the majors are equal: with 3.5 supported, 2.9 passes while
  // 3.6 and 4.0 are refused.
  if (major > idf.STM_SVHi || (major == idf.STM_SVHi && minor > idf.STM_SVLo))
    throw EVarnikError::CreateResFmt(kMsgFileVersionTooHigh,
                                     {static_cast<int>(idf.STM_SVHi),
                                      static_cast<int>(idf.STM_SVLo)});
  // The minor version goes into the high byte: 3.5 becomes 0x0503.
  return static_cast<std::uint16_t>(major | (minor << 8));
}

}  // namespace

EReadError::EReadError(const std::string& what) : std::runtime_error(what) {}

// ---------------------------------------------------------------------------------------------
// TVarnikStream

TVarnikStream::TVarnikStream(std::vector<std::uint8_t> bytes) : FBytes(std::move(bytes)) {}

// A negative position becomes 0, but one past the end is kept; Read then delivers nothing.
void TVarnikStream::SetPosition(std::int64_t pos) { FPosition = pos < 0 ? 0 : pos; }

void TVarnikStream::SetSize(std::int64_t size) {
  FBytes.resize(size < 0 ? 0 : static_cast<std::size_t>(size));
  // Shrinking pulls the position back to the new end; growing leaves it where it is.
  if (FPosition > Size()) FPosition = Size();
}

void TVarnikStream::Clear() {
  FBytes.clear();
  // clear alone would keep the capacity, so the memory is asked back as well.
  FBytes.shrink_to_fit();
  FPosition = 0;
}

std::int64_t TVarnikStream::Read(void* buffer, std::int64_t count) {
  if (count <= 0 || FPosition >= Size()) return 0;
  // A short read is no error here: 5 bytes asked at position 8 of 10 deliver 2, and the caller
  // must look at the result.
  const std::int64_t n = std::min(count, Size() - FPosition);
  std::memcpy(buffer, FBytes.data() + FPosition, static_cast<std::size_t>(n));
  FPosition += n;
  return n;
}

void TVarnikStream::ReadBuffer(void* buffer, std::int64_t count) {
  // All or nothing, unlike Read. Comparing with the remaining size avoids adding count to the
  // position, which could overflow for a corrupt length. Nothing is copied and the position stays
  // when this raises.
  if (count < 0 || count > Size() - FPosition)
    throw EReadError(ReadErrorText(std::to_string(count) + " bytes needed at position " +
                                       std::to_string(FPosition) + ", stream size " +
                                       std::to_string(Size()),
                                   {}));
  Read(buffer, count);
}

void TVarnikStream::CopyFrom(const TVarnikStream& source) {
  // Copying a stream onto itself leaves the bytes alone but still rewinds it.
  if (&source != this) FBytes = source.FBytes;
  FPosition = 0;
}

void TVarnikStream::LoadFromFile(const std::string& fileName) {
  // Stored names may differ in letter case from the file on disk: the lookup of FileExists.
  // A name the resolver refuses is opened as given, so that the error names it.
  const std::string resolved = ResolveStoredPath(fileName);
  const std::string bytes = ReadWholeFile(resolved.empty() ? fileName : resolved);
  FBytes.assign(bytes.begin(), bytes.end());
  // The buffer is replaced only after the whole file has been read, and reading then starts at the
  // front.
  FPosition = 0;
}

void TVarnikStream::SaveToFile(const std::string& fileName) const {
  WriteFileAtomically(fileName, std::string_view(reinterpret_cast<const char*>(FBytes.data()), FBytes.size()));
}

bool TVarnikStream::HasCorrectHeader(const TSTMIdf& idf) {
  ++FHeaderReads;
  std::uint8_t major = 0, minor = 0;
  const bool ok = ReadHeaderVersion(Data(), Size(), idf, major, minor);
  // The check looks at the start of the buffer whatever the position was, and rewinds on a
  // mismatch too, so another identifier can be tried next.
  FPosition = 0;
  return ok;
}

std::uint16_t TVarnikStream::CheckStream(const TSTMIdf& idf) {
  ++FHeaderReads;
  // The position is left at the start of the header, not behind it, also when the check raises.
  FPosition = 0;
  return CheckedHeaderVersion(Data(), Size(), idf);
}

void TVarnikStream::WriteSingleAnsiString(std::string_view text) {
  const std::string bytes = WideToAnsi(text, kSystemAnsiCodePage);
  Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

std::string TVarnikStream::ReadSingleAnsiString() {
  if (FPosition >= Size()) return {};
  const std::string_view raw(reinterpret_cast<const char*>(FBytes.data() + FPosition),
                             static_cast<std::size_t>(Size() - FPosition));
  // No length is stored with such a text: it takes everything up to the end, so nothing can follow
  // it in the stream.
  FPosition = Size();
  return AnsiToWide(raw, kSystemAnsiCodePage);
}

std::string TVarnikStream::ReadSingleUTF8String() {
  if (FPosition >= Size()) return {};
  const std::string_view raw(reinterpret_cast<const char*>(FBytes.data() + FPosition),
                             static_cast<std::size_t>(Size() - FPosition));
  FPosition = Size();
  // Decoding and encoding again turns invalid sequences into U+FFFD.
  return U32ToUtf8(Utf8ToU32(raw));
}

// ---------------------------------------------------------------------------------------------
// TSWriter

void TSWriter::WriteString(std::string_view utf8) {
  const bool ascii = std::all_of(utf8.begin(), utf8.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) {
    // The common case, without an intermediate UTF-16 text.
    WriteInt32(static_cast<std::int32_t>(utf8.size() * 2));
    const std::int64_t start = FStream.Position();
    // The maximum keeps bytes that lie behind the text when it is written into the middle of a
    // stream.
    FStream.SetSize(std::max(FStream.Size(), start + static_cast<std::int64_t>(utf8.size() * 2)));
    // The address is taken after SetSize, because growing may move the buffer.
    std::uint8_t* target = FStream.Data() + start;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
      // Each ASCII character becomes its byte and a zero, low byte first: "AB" is stored as the
      // length 4 and then 41 00 42 00 in hex.
      target[2 * i] = static_cast<std::uint8_t>(utf8[i]);
      target[2 * i + 1] = 0;
    }
    FStream.SetPosition(start + static_cast<std::int64_t>(utf8.size() * 2));
    return;
  }
  const std::u16string units = Utf8ToUtf16(utf8);
  // The stored length counts bytes, not characters: two for a basic-plane character, four for a
  // surrogate pair.
  const std::int32_t byteCount = static_cast<std::int32_t>(units.size() * 2);
  WriteInt32(byteCount);
  FStream.Write(units.data(), byteCount);
}

void TSWriter::WriteMemo(std::string_view utf8) { WriteString(utf8); }

void TSWriter::WriteSTM_ID(std::string_view ascii) {
  const std::u16string units = Utf8ToUtf16(ascii);
  // Unlike the other texts, an identifier is stored as a 16-bit count and one byte per character;
  // the header check compares it byte by byte.
  WriteWord16(static_cast<std::uint16_t>(units.size()));
  std::string bytes(units.size(), '\0');
  for (std::size_t i = 0; i < units.size(); ++i)
    bytes[i] = static_cast<char>(units[i] & 0xFF);
  FStream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

void TSWriter::WriteStreamData(const TVarnikStream* data) {
  // A null stream is stored as size 0, the same as an empty one; ReadStreamData gives null for
  // both.
  const std::int64_t size = data ? data->Size() : 0;
  if (size > std::numeric_limits<std::int32_t>::max())
    throw std::length_error("stream data larger than 2 GB cannot be stored in a class stream");
  WriteInt32(static_cast<std::int32_t>(size));
  if (size > 0) FStream.Write(data->Data(), size);
}

// ---------------------------------------------------------------------------------------------
// TSReader

TSReader::TSReader(TVarnikStream& stream, std::string fileName)
    : FStream(stream),
      FFileName(std::move(fileName)),
      FData(stream.Data()),
      FPos(std::min(stream.Position(), stream.Size())),
      FSize(stream.Size()) {}

// The stream does not follow the reader while it works; only here does it learn how far reading
// got.
TSReader::~TSReader() { FStream.SetPosition(FPos); }

void TSReader::RaiseTruncated(std::int64_t count) const {
  // A negative length points to a corrupt length field rather than a short file, so it gets its
  // own message.
  if (count < 0)
    throw EReadError(ReadErrorText("invalid length " + std::to_string(count) + " at position " +
                                       std::to_string(FPos),
                                   FFileName));
  throw EReadError(ReadErrorText("the stream ends after " + std::to_string(FSize) +
                                     " bytes, but " + std::to_string(count) +
                                     " bytes are needed at position " + std::to_string(FPos),
                                 FFileName));
}

void TSReader::ReadBuffer(void* buffer, std::int64_t count) {
  Require(count);
  if (count == 0) return;
  std::memcpy(buffer, FData + FPos, static_cast<std::size_t>(count));
  FPos += count;
}

std::uint16_t TSReader::ReadStreamHeader(const TSTMIdf& idf) {
  ++FStream.FHeaderReads;
  // The header is checked at the reader's position, not at the start of the stream. If the check
  // raises, FPos still stands before the header.
  const std::uint16_t version = CheckedHeaderVersion(FData + FPos, Remaining(), idf);
  PassHeaderBytes();
  return version;
}

std::uint8_t TSReader::ReadEmbeddedHeader(std::string_view identifier, bool identifierAsString) {
  // The stored identifier is read past without being compared; the version is filed under the name
  // the caller passes. The flag only chooses how that text is stored, and a wrong choice would
  // misplace everything after it.
  if (identifierAsString) ReadString();
  else Skip(ReadWord16());
  const std::uint8_t major = ReadByte();
  const std::uint8_t minor = ReadByte();
  SetLoadedVersion(identifier, major, minor);
  return major;
}

void TSReader::SetLoadedVersion(std::string_view identifier, std::uint8_t major, std::uint8_t minor) {
  // These two hold the version set last, whichever identifier it belongs to. The list keeps one
  // entry per identifier, and a repeated one overwrites its entry.
  LoadVersionHi = major;
  LoadVersionLo = minor;
  for (TLoadedVersion& loaded : FLoadedVersions) {
    if (loaded.Identifier != identifier) continue;
    loaded.Major = major;
    loaded.Minor = minor;
    return;
  }
  FLoadedVersions.push_back(TLoadedVersion{std::string(identifier), major, minor});
}

const TSReader::TLoadedVersion* TSReader::FindLoadedVersion(std::string_view identifier) const {
  for (const TLoadedVersion& loaded : FLoadedVersions)
    if (loaded.Identifier == identifier) return &loaded;
  return nullptr;
}

std::uint8_t TSReader::LoadedMajor(std::string_view identifier) const {
  if (const TLoadedVersion* loaded = FindLoadedVersion(identifier)) return loaded->Major;
  // Without a loaded version for this identifier the supported one is assumed, so such data is
  // treated as current. An unknown identifier gives 0.
  const TSTMIdf* supported = FindStreamIdentifier(identifier);
  return supported ? supported->STM_SVHi : 0;
}

std::uint8_t TSReader::LoadedMinor(std::string_view identifier) const {
  if (const TLoadedVersion* loaded = FindLoadedVersion(identifier)) return loaded->Minor;
  const TSTMIdf* supported = FindStreamIdentifier(identifier);
  return supported ? supported->STM_SVLo : 0;
}

TStringModeScope::TStringModeScope(TSReader& reader, std::uint8_t mode)
    : FReader(reader), FPrevious(reader.StreamStringMode) {
  // The mode belongs to the reader, so the scope puts the old one back even when reading a nested
  // part raises.
  reader.StreamStringMode = mode;
}

TStringModeScope::~TStringModeScope() { FReader.StreamStringMode = FPrevious; }

void TSReader::Skip(std::int64_t count) {
  Require(count);
  // The position moves only after the check, so a failed skip leaves it unchanged.
  FPos += count;
}

std::string TSReader::ReadRawBytes(std::int64_t count) {
  Require(count);
  std::string bytes(reinterpret_cast<const char*>(FData + FPos), static_cast<std::size_t>(count));
  FPos += count;
  return bytes;
}

namespace {

// Basic-plane units up to the first surrogate, as UTF-8 at the end of text, without the
// temporary UTF-16 text of the general conversion; the count taken.
std::size_t AppendBasicPlane(const std::uint8_t* bytes, std::size_t units, std::string& text) {
  std::size_t i = 0;
  for (; i < units; ++i) {
    const unsigned unit = bytes[2 * i] | (bytes[2 * i + 1] << 8);
    if (unit < 0x80) {
      text.push_back(static_cast<char>(unit));
    } else if (unit < 0x800) {
      // Two bytes carry 5 and 6 bits: U+00E9 becomes C3 A9.
      const char pair[2] = {static_cast<char>(0xC0 | (unit >> 6)),
                            static_cast<char>(0x80 | (unit & 0x3F))};
      text.append(pair, 2);
    } else if (unit < 0xD800 || unit > 0xDFFF) {
      // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
      const char triple[3] = {static_cast<char>(0xE0 | (unit >> 12)),
                              static_cast<char>(0x80 | ((unit >> 6) & 0x3F)),
                              static_cast<char>(0x80 | (unit & 0x3F))};
      text.append(triple, 3);
    } else {
      // A surrogate needs its neighbour to be decoded, so the caller goes on from the returned
      // count.
      break;
    }
  }
  return i;
}

}  // namespace

void TSReader::ReadUtf16BytesTo(std::int64_t byteCount, std::string& text) {
  Require(byteCount);
  // An odd last byte belongs to no character and is dropped.
  const std::size_t units = static_cast<std::size_t>(byteCount / 2);
  const std::uint8_t* bytes = FData + FPos;
  // The position passes the whole stored length, an odd last byte included, so the next field is
  // found whatever the text holds.
  FPos += byteCount;
  // Most stored texts are ASCII: those characters are taken over directly.
  text.resize(units);
  std::size_t i = 0;
  // Four units at a time while they are all ASCII: the low bytes packed into four chars.
  for (; i + 4 <= units; i += 4) {
    std::uint64_t chunk;
    std::memcpy(&chunk, bytes + 2 * i, 8);
    // The mask covers bits 7 to 15 of each unit, so one unit of 0x80 or above ends the fast loop:
    // 0x0041 passes, 0x00E9 does not.
    if ((chunk & 0xFF80FF80FF80FF80u) != 0) break;
    // Each step halves the gaps between the characters. "ABCD" is loaded as 0x0044004300420041,
    // becomes 0x0000444300004241 here and 0x44434241 in the low half of the next step. Load and
    // store rely on little-endian order.
    chunk = (chunk | (chunk >> 8)) & 0x0000FFFF0000FFFFu;
    const auto packed = static_cast<std::uint32_t>(chunk | (chunk >> 16));
    std::memcpy(text.data() + i, &packed, 4);
  }
  // Takes the last one to three units, or finds the exact place in a block of four where ASCII
  // ends.
  for (; i < units; ++i) {
    const unsigned unit = bytes[2 * i] | (bytes[2 * i + 1] << 8);
    if (unit >= 0x80) break;
    text[i] = static_cast<char>(unit);
  }
  if (i == units) return;
  // The text was sized for one byte per unit; it is cut to the ASCII part because the rest is
  // appended with varying lengths.
  text.resize(i);
  i += AppendBasicPlane(bytes + 2 * i, units - i, text);
  if (i < units) {
    // Surrogates, paired or not, take the general conversion, which keeps lone ones exactly.
    std::u16string rest(units - i, u'\0');
    std::memcpy(rest.data(), bytes + 2 * i, rest.size() * 2);
    text += Utf16ToUtf8(rest);
  }
}

void TSReader::ReadUtf16StringTo(std::string& target) {
  const std::int32_t n = ReadInt32();
  if (n > 0) {
    ReadUtf16BytesTo(n, target);
  } else {
    // A length of zero or less gives an empty text, and clearing keeps an earlier content of the
    // target from showing through.
    target.clear();
  }
}

std::string TSReader::ReadZeichenkette(bool asMemo) {
  // Mode 3 stores UTF-16 with a 32-bit byte length for memos and short texts alike. In the other
  // modes the length field is 32 bits for a memo and 16 for a string, so asMemo must match what
  // was written.
  if (StreamStringMode == 3) {
    std::string text;
    ReadUtf16StringTo(text);
    return text;
  }
  const std::int64_t length = asMemo ? static_cast<std::int64_t>(ReadWord32()) : ReadWord16();
  if (length == 0) return {};
  return ConvertAnsiString(ReadRawBytes(length));
}

std::string TSReader::ReadAnsiString() { return ReadRawBytes(ReadWord16()); }

std::string TSReader::ReadAnsiMemo() { return ReadRawBytes(ReadWord32()); }

std::string TSReader::ConvertAnsiString(std::string_view raw) const {
  raw = raw.substr(0, raw.find('\0'));  // older writers padded texts with zero bytes
  if (raw.empty()) return {};
  int codePage = kSystemAnsiCodePage;
  // Mode 1 decodes every text as Cyrillic, mode 2 decides for each text, and other values use the
  // system code page.
  if (StreamStringMode == 1 || (StreamStringMode == 2 && IsCyrillicAnsiString(raw)))
    codePage = kCyrillicCodePage;
  return AnsiToWide(raw, codePage);
}

bool TSReader::IsCyrillicAnsiString(std::string_view raw) {
  if (raw.empty()) return false;
  if (raw.starts_with("(RDC)")) return true;
  std::size_t high = 0;
  for (char c : raw)
    if (static_cast<std::uint8_t>(c) >= 0xC0) ++high;
  // High bytes must be a strict majority: 3 of 5 count as Cyrillic, 2 of 4 do not. Blanks and
  // digits count against it.
  return high > raw.size() - high;
}

std::string TSReader::ReadFixedString(int room) {
  Require(room + 1);
  // The first byte is the text's length; it is limited to the field so that a corrupt value cannot
  // reach into the next one.
  const int length = std::min<int>(FData[FPos], room);
  std::string_view text(reinterpret_cast<const char*>(FData + FPos + 1), static_cast<std::size_t>(length));
  text = text.substr(0, text.find('\0'));
  // The field has a fixed width whatever the text's length: a room of 20 always takes 21 bytes.
  FPos += room + 1;
  return AnsiToWide(text, kSystemAnsiCodePage);
}

std::string TSReader::ReadZeroTerminated(int blockSize) {
  Require(blockSize);
  const char* block = reinterpret_cast<const char*>(FData + FPos);
  std::size_t length = 0;
  while (length < static_cast<std::size_t>(blockSize) && block[length] != '\0') ++length;
  // The whole block is passed even if the text ends early; a text that fills the block needs no
  // zero byte.
  FPos += blockSize;
  return AnsiToWide(std::string_view(block, length), kSystemAnsiCodePage);
}

TStringList TSReader::ReadStrColl() {
  const std::uint16_t marker = ReadWord16();
  if (marker != kSortedCollectionMarker)
    throw EVarnikError::CreateResFmt(kMsgClassNotFound, {std::to_string(marker)});
  // Texts are read one by one; each read bounds its own length, so a corrupt count ends
  // with EReadError at the end of the stream and never allocates ahead.
  const std::int32_t count = ReadInt32();
  std::vector<std::string> texts;
  for (std::int32_t i = 0; i < count; ++i) texts.push_back(ReadString());
  ReadByte();  // trailing byte of the stored collection, without meaning
  // Sorted once rather than inserted one by one, so that a large collection stays cheap.
  std::sort(texts.begin(), texts.end(),
            [](const std::string& a, const std::string& b) { return CompareOrdinal(a, b) < 0; });
  // unique removes only equal neighbours, so it depends on the sort before it.
  texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
  TStringList list;
  list.SetCaseSensitive(true);
  list.SetDuplicates(dupIgnore);
  for (std::string& text : texts) list.Add(std::move(text));
  list.SetSorted(true);
  return list;
}

TStringList TSReader::ReadUSStrColl() {
  const std::uint16_t marker = ReadWord16();
  if (marker != kUnsortedCollectionMarker)
    throw EVarnikError::CreateResFmt(kMsgClassNotFound, {std::to_string(marker)});
  TStringList list;
  const std::int32_t count = ReadInt32();
  // Stored order and duplicates are kept, and this form has no trailing byte to read.
  for (std::int32_t i = 0; i < count; ++i) list.Add(ReadString());
  return list;
}

TPoint32 TSReader::Point16Read() {
  TPoint32 p;
  // x is stored before y; separate statements fix the order of the two reads.
  p.x = ReadInt16();
  p.y = ReadInt16();
  return p;
}

TRect32 TSReader::Rect16Read() {
  // Named locals make sure the top left corner is read first; as arguments of one call the reads
  // could run in either order.
  const TPoint32 topLeft = Point16Read();
  const TPoint32 bottomRight = Point16Read();
  return TRect32{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

TRect32 TSReader::Rect32Read() {
  TRect32 r;
  r.left = ReadInt32();
  r.top = ReadInt32();
  r.right = ReadInt32();
  r.bottom = ReadInt32();
  return r;
}

namespace {

double ParseBack(const char* first, const char* last) {
  double value = 0;
  std::from_chars(first, last, value);
  return value;
}

// The value as fixed text with precision 11 and 8 decimals, read back: one rounding at
// the coarser of the 11th significant digit and the 8th decimal.
double RoundRealDigits(double value) {
  // Zero and non-finite values have no digits to round and would not suit the exponent search
  // below.
  if (value == 0 || !std::isfinite(value)) return value;
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                 std::chars_format::scientific);
  const char* exponent = std::find(buffer, end, 'e');
  int decimalExponent = 0;
  // from_chars refuses a leading plus sign, which to_chars writes for exponents of zero and above,
  // so it is stepped over.
  std::from_chars(exponent + 1 + (exponent[1] == '+'), end, decimalExponent);
  // Below 1000 there are at most three digits before the point, so 8 decimals are the coarser
  // limit: 123.4567890123 becomes 123.45678901. From 1000 on the 11 significant digits decide:
  // 1234.56789012 becomes 1234.5678901.
  if (decimalExponent <= 2)
    end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 8).ptr;
  else
    end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 10)
              .ptr;
  return ParseBack(buffer, end);
}

}  // namespace

double TSReader::ReadReal() {
  std::uint8_t bytes[6];
  ReadBuffer(bytes, 6);
  const int exponent = bytes[0];
  // An exponent byte of 0 means zero, whatever the other five bytes hold.
  if (exponent == 0) return 0.0;
  std::uint64_t fraction = 0;
  // The bytes are stored lowest first, so they are gathered from the last one down. The top bit of
  // the 40 is the sign, the other 39 are the fraction.
  for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | bytes[i];
  const bool negative = (fraction >> 39) & 1;
  fraction &= (std::uint64_t{1} << 39) - 1;
  // The leading 1 is not stored and the divisor is 2 to the power of 39. The bytes 130, 0, 0, 0,
  // 0, 64 give 1.5 times 2, so 3; with 192 as the last byte the result is -3.
  double value = std::ldexp(1.0 + static_cast<double>(fraction) / 549755813888.0, exponent - 129);
  if (negative) value = -value;
  return RoundRealDigits(value);
}

std::unique_ptr<TVarnikStream> TSReader::ReadStreamData() {
  const std::int32_t size = ReadInt32();
  if (size <= 0) return nullptr;
  // The size is checked against the stream before memory is taken, so a corrupt size cannot cause
  // a huge allocation.
  Require(size);
  auto data = std::make_unique<TVarnikStream>(
      std::vector<std::uint8_t>(FData + FPos, FData + FPos + size));
  // The bytes were copied, so the result outlives this reader and its stream and starts with its
  // own position.
  FPos += size;
  return data;
}

}  // namespace varnik
