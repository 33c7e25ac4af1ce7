// Builds legacy streams for the tests, element by element in the stored layouts; the readers
// never write, so this is the only writer of the format.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "core/model/LegacyStream.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "core/text/CodePage.h"

namespace varnik {

class TLegacyStreamWriter {
 public:
  // The file's top-level object: its type code and embedded header (LegacyFileBytes).
  static TLegacyStreamWriter TopLevel(std::uint16_t typeCode, std::string_view identifier, std::uint8_t major,
                                      std::uint8_t minor);

  TLegacyStreamWriter& Byte(std::uint8_t v);
  TLegacyStreamWriter& Boolean(bool v) { return Byte(v ? 1 : 0); }
  TLegacyStreamWriter& Int16(std::int16_t v) { return Word16(static_cast<std::uint16_t>(v)); }
  TLegacyStreamWriter& Word16(std::uint16_t v);
  TLegacyStreamWriter& Int32(std::int32_t v) { return Word32(static_cast<std::uint32_t>(v)); }
  TLegacyStreamWriter& Word32(std::uint32_t v);
  TLegacyStreamWriter& Double(double v);
  TLegacyStreamWriter& Real6(double v);  // the 6-byte real of the older format
  // An object's type code (0: an absent object); its fields follow.
  TLegacyStreamWriter& Code(std::uint16_t typeCode) { return Word16(typeCode); }
  TLegacyStreamWriter& Null() { return Word16(0); }
  // An embedded header: identifier as raw 8-bit text, major, minor.
  TLegacyStreamWriter& Header(std::string_view identifier, std::uint8_t major, std::uint8_t minor);
  // 8-bit texts: UTF-8 in, code page 1252 (or 1251 with cyrillic) bytes out.
  TLegacyStreamWriter& String(std::string_view utf8, bool cyrillic = false);  // 16-bit count
  TLegacyStreamWriter& Memo(std::string_view utf8, bool cyrillic = false);    // 32-bit count
  TLegacyStreamWriter& RawString(std::string_view bytes);                      // 16-bit count, as is
  TLegacyStreamWriter& RawMemo(std::string_view bytes);                        // 32-bit count, as is
  // String[room]: a length byte and room bytes; length defaults to the text's.
  TLegacyStreamWriter& ShortString(int room, std::string_view utf8, int length = -1);
  TLegacyStreamWriter& Descriptor(std::string_view utf8) { return FixedBlock(9, utf8); }       // 9 bytes
  TLegacyStreamWriter& ShortDescriptor(std::string_view utf8) { return FixedBlock(4, utf8); }  // 4 bytes
  TLegacyStreamWriter& SortedStrings(std::initializer_list<std::string_view> texts);    // tag 69
  TLegacyStreamWriter& UnsortedStrings(std::initializer_list<std::string_view> texts);  // tag 70
  TLegacyStreamWriter& UnsortedStrings(const std::vector<std::string>& texts) { return UnsortedRange(texts); }
  TLegacyStreamWriter& Point16(std::int16_t x, std::int16_t y) { return Int16(x).Int16(y); }
  TLegacyStreamWriter& Bytes(std::string_view bytes);

  const std::string& Text() const { return FBytes; }
  std::string Take() { return std::move(FBytes); }

 private:
  TLegacyStreamWriter& FixedBlock(int size, std::string_view utf8);
  template <typename R>
  TLegacyStreamWriter& UnsortedRange(const R& texts) {
    Word16(70).Int32(static_cast<std::int32_t>(texts.size()));
    for (std::string_view text : texts) String(text);
    return *this;
  }
  std::string FBytes;
};

// Reads legacy objects from test bytes as a loader does (8-bit texts unless told), and keeps
// the reader for what a test asks of it afterwards (loaded versions, the string mode). A
// failing test when bytes are left over or the object is of another class.
class TLegacyTestReader {
 public:
  template <typename T>
  std::unique_ptr<T> Read(const std::string& bytes, std::uint8_t mode = 0) {
    Open(bytes, mode);
    std::unique_ptr<TSObject> object = FReader->Get();
    EXPECT_EQ(FReader->StreamStringMode, mode) << "the string mode was left changed";
    return Typed<T>(std::move(object));
  }
  // With the graphic version (the reader's load version) set as a graphic header would: a failing
  // test too when the object leaves it changed.
  template <typename T>
  std::unique_ptr<T> ReadInGraphic(const std::string& bytes, std::uint8_t minor, std::uint8_t major = 0) {
    Open(bytes, 0);
    FReader->LoadVersionHi = major;
    FReader->LoadVersionLo = minor;
    std::unique_ptr<TSObject> object = FReader->Get();
    EXPECT_EQ(FReader->LoadVersionLo, minor) << "the graphic minor version was left changed";
    EXPECT_EQ(FReader->LoadVersionHi, major) << "the graphic major version was left changed";
    return Typed<T>(std::move(object));
  }
  TSReader& Reader() { return *FReader; }

 private:
  void Open(const std::string& bytes, std::uint8_t mode) {
    FStream = TVarnikStream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    FReader = std::make_unique<TSReader>(FStream);
    FReader->StreamStringMode = mode;
  }
  template <typename T>
  std::unique_ptr<T> Typed(std::unique_ptr<TSObject> object) {
    EXPECT_EQ(FReader->Remaining(), 0) << "bytes left unread";
    auto* typed = dynamic_cast<T*>(object.get());
    EXPECT_NE(typed, nullptr);
    if (typed == nullptr) return nullptr;
    object.release();
    return std::unique_ptr<T>(typed);
  }

  TVarnikStream FStream;
  std::unique_ptr<TSReader> FReader;
};

// A chain of depth objects of the plain collection (code 50), each holding the next: the
// innermost is an empty collection.
std::string NestedCollections(int depth);

// A memory stream over test bytes, as a loader reads a file.
inline TVarnikStream StreamOf(const std::string& bytes) {
  return TVarnikStream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// The bytes a current class saves, to compare a reloaded object with.
template <typename T>
std::vector<std::uint8_t> Saved(T& object) {
  TVarnikStream stream;
  object.SaveVarnikClassToStream(stream);
  return stream.Bytes();
}

// ---- definitions ----


inline constexpr int kLegacyAnsiCodePage = 1252;
inline constexpr int kLegacyCyrillicCodePage = 1251;
inline constexpr std::uint16_t kLegacyCollectionCode = 50;

inline TLegacyStreamWriter TLegacyStreamWriter::TopLevel(std::uint16_t typeCode, std::string_view identifier,
                                                  std::uint8_t major, std::uint8_t minor) {
  TLegacyStreamWriter writer;
  writer.FBytes = LegacyFileBytes(typeCode, identifier, major, minor);
  return writer;
}

inline TLegacyStreamWriter& TLegacyStreamWriter::Byte(std::uint8_t v) {
  FBytes += static_cast<char>(v);
  return *this;
}

inline TLegacyStreamWriter& TLegacyStreamWriter::Word16(std::uint16_t v) { return Byte(v & 0xFF).Byte(v >> 8); }

inline TLegacyStreamWriter& TLegacyStreamWriter::Word32(std::uint32_t v) {
  return Word16(static_cast<std::uint16_t>(v & 0xFFFF)).Word16(static_cast<std::uint16_t>(v >> 16));
}

inline TLegacyStreamWriter& TLegacyStreamWriter::Double(double v) {
  char bytes[8];
  std::memcpy(bytes, &v, 8);
  return Bytes(std::string_view(bytes, 8));
}

inline TLegacyStreamWriter& TLegacyStreamWriter::Real6(double v) {
  std::uint8_t bytes[6] = {};
  if (v != 0) {
    int exponent = 0;
    const double mantissa = std::frexp(std::fabs(v), &exponent);  // [0.5, 1)
    const auto fraction = static_cast<std::uint64_t>(std::llround((2 * mantissa - 1) * std::ldexp(1.0, 39)));
    bytes[0] = static_cast<std::uint8_t>(exponent + 128);
    for (int i = 0; i < 5; ++i) bytes[1 + i] = static_cast<std::uint8_t>(fraction >> (8 * i));
    bytes[5] = static_cast<std::uint8_t>((bytes[5] & 0x7F) | (v < 0 ? 0x80 : 0));
  }
  for (std::uint8_t b : bytes) Byte(b);
  return *this;
}

inline TLegacyStreamWriter& TLegacyStreamWriter::Header(std::string_view identifier, std::uint8_t major,
                                                 std::uint8_t minor) {
  return RawString(identifier).Byte(major).Byte(minor);
}

inline TLegacyStreamWriter& TLegacyStreamWriter::String(std::string_view utf8, bool cyrillic) {
  return RawString(WideToAnsi(utf8, cyrillic ? kLegacyCyrillicCodePage : kLegacyAnsiCodePage));
}

inline TLegacyStreamWriter& TLegacyStreamWriter::Memo(std::string_view utf8, bool cyrillic) {
  const std::string bytes = WideToAnsi(utf8, cyrillic ? kLegacyCyrillicCodePage : kLegacyAnsiCodePage);
  return Int32(static_cast<std::int32_t>(bytes.size())).Bytes(bytes);
}

inline TLegacyStreamWriter& TLegacyStreamWriter::RawString(std::string_view bytes) {
  return Word16(static_cast<std::uint16_t>(bytes.size())).Bytes(bytes);
}

inline TLegacyStreamWriter& TLegacyStreamWriter::RawMemo(std::string_view bytes) {
  return Word32(static_cast<std::uint32_t>(bytes.size())).Bytes(bytes);
}

inline TLegacyStreamWriter& TLegacyStreamWriter::ShortString(int room, std::string_view utf8, int length) {
  std::string bytes = WideToAnsi(utf8, kLegacyAnsiCodePage);
  Byte(static_cast<std::uint8_t>(length < 0 ? bytes.size() : static_cast<std::size_t>(length)));
  bytes.resize(static_cast<std::size_t>(room), '\0');
  return Bytes(bytes);
}

inline TLegacyStreamWriter& TLegacyStreamWriter::FixedBlock(int size, std::string_view utf8) {
  std::string bytes = WideToAnsi(utf8, kLegacyAnsiCodePage);
  bytes.resize(static_cast<std::size_t>(size), '\0');
  return Bytes(bytes);
}

inline TLegacyStreamWriter& TLegacyStreamWriter::SortedStrings(std::initializer_list<std::string_view> texts) {
  Word16(69).Int32(static_cast<std::int32_t>(texts.size()));
  for (std::string_view text : texts) String(text);
  return Byte(0);
}

inline TLegacyStreamWriter& TLegacyStreamWriter::UnsortedStrings(std::initializer_list<std::string_view> texts) {
  return UnsortedRange(texts);
}

inline TLegacyStreamWriter& TLegacyStreamWriter::Bytes(std::string_view bytes) {
  FBytes += bytes;
  return *this;
}

inline std::string NestedCollections(int depth) {
  TLegacyStreamWriter writer;
  for (int i = 1; i < depth; ++i) writer.Code(kLegacyCollectionCode).Int32(1);
  writer.Code(kLegacyCollectionCode).Int32(0);
  return writer.Take();
}

}  // namespace varnik
