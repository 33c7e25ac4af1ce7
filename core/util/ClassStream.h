// The binary class stream: the in-memory stream TVarnikStream, the writer TSWriter and the
// reader TSReader. All values are little-endian without alignment or padding.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/StreamIdentifiers.h"
#include "core/text/StringList.h"
#include "core/util/Geometry.h"

namespace varnik {

static_assert(std::endian::native == std::endian::little,
              "the class stream is copied to and from memory as little-endian values");

class TSObject;

// The stream read error: a read past the end of the stream (a truncated or corrupt stream).
class EReadError : public std::runtime_error {
 public:
  explicit EReadError(const std::string& what);
};

// Growable in-memory byte stream with a position.
class TVarnikStream {
 public:
  TVarnikStream() = default;
  explicit TVarnikStream(std::vector<std::uint8_t> bytes);

  std::int64_t Size() const { return static_cast<std::int64_t>(FBytes.size()); }
  std::int64_t Position() const { return FPosition; }
  void SetPosition(std::int64_t pos);  // clamped to 0 and above; beyond the end is allowed
  void SetSize(std::int64_t size);     // grows with zeros or truncates
  void Clear();

  const std::uint8_t* Data() const { return FBytes.data(); }
  std::uint8_t* Data() { return FBytes.data(); }
  const std::vector<std::uint8_t>& Bytes() const { return FBytes; }

  std::int64_t Read(void* buffer, std::int64_t count);  // returns bytes read (short at end)
  void ReadBuffer(void* buffer, std::int64_t count);    // EReadError when short
  // At the position; grows. Inline: the writer calls it for every value.
  void Write(const void* buffer, std::int64_t count) {
    if (count <= 0) return;
    const std::size_t end = static_cast<std::size_t>(FPosition + count);
    // resize grows the capacity geometrically, so appending value by value stays linear.
    if (end > FBytes.size()) FBytes.resize(end);
    std::memcpy(FBytes.data() + FPosition, buffer, static_cast<std::size_t>(count));
    FPosition = static_cast<std::int64_t>(end);
  }
  void CopyFrom(const TVarnikStream& source);           // whole content, position 0

  // The file found as FileExists finds it (any letter case); std::system_error naming the file.
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName) const;  // temporary file, then rename

  // Whether the stream begins with a header naming idf.STM_ID. Position back to 0.
  bool HasCorrectHeader(const TSTMIdf& idf);
  // Checks identifier and version: EVarnikError 1633 (other identifier, too short) or 1627
  // (newer version). Result: stored major in the low byte, stored minor in the high byte.
  // Position back to 0 in every case.
  std::uint16_t CheckStream(const TSTMIdf& idf);

  // One legacy stream object from the position (null for class ID 0). In LegacyStream.cpp.
  std::unique_ptr<TSObject> Get();

  // How often a stream header was read from this stream (checked, tested or passed over): a
  // class-stream load reads it once.
  std::int32_t HeaderReads() const { return FHeaderReads; }
  // Set by a file load that checks the header: the file that the check's error line names. The
  // class-stream load takes it (and clears it) when it reads the header.
  std::string HeaderCheckFile;

  void WriteSingleAnsiString(std::string_view text);  // Windows-1252 bytes, no length
  std::string ReadSingleAnsiString();                 // position to end, Windows-1252
  std::string ReadSingleUTF8String();                 // position to end, UTF-8

 private:
  friend class TSReader;
  std::vector<std::uint8_t> FBytes;
  std::int64_t FPosition = 0;
  std::int32_t FHeaderReads = 0;
};

// Switches a reader's string mode for some fields and puts the previous one back on every path,
// so a nested read never leaves the outer one in the wrong mode.
class TStringModeScope {
 public:
  TStringModeScope(TSReader& reader, std::uint8_t mode);
  ~TStringModeScope();
  TStringModeScope(const TStringModeScope&) = delete;
  TStringModeScope& operator=(const TStringModeScope&) = delete;

 private:
  TSReader& FReader;
  std::uint8_t FPrevious;
};

// Writer appending little-endian values at the stream's position. Writes go straight into
// the memory stream; there is nothing to flush.
class TSWriter {
 public:
  explicit TSWriter(TVarnikStream& stream) : FStream(stream) {}

  void WriteByte(std::uint8_t v) { FStream.Write(&v, 1); }
  void WriteBoolean(bool v) { WriteByte(v ? 1 : 0); }
  void WriteInt16(std::int16_t v) { FStream.Write(&v, 2); }
  void WriteWord16(std::uint16_t v) { FStream.Write(&v, 2); }
  void WriteInt32(std::int32_t v) { FStream.Write(&v, 4); }
  void WriteWord32(std::uint32_t v) { FStream.Write(&v, 4); }
  void WriteUInt64(std::uint64_t v) { FStream.Write(&v, 8); }
  void WriteDouble(double v) { FStream.Write(&v, 8); }

  void WriteString(std::string_view utf8);   // 32-bit byte count + UTF-16LE
  void WriteMemo(std::string_view utf8);     // same encoding
  void WriteSTM_ID(std::string_view ascii);  // 16-bit char count + low byte of each char
  void WriteStreamData(const TVarnikStream* data);  // signed 32-bit size (0 for null) + bytes
  void WriteBuffer(const void* data, std::size_t count) {
    FStream.Write(data, static_cast<std::int64_t>(count));
  }
  TVarnikStream& Stream() { return FStream; }

 private:
  TVarnikStream& FStream;
};

// Reader over a memory stream, from its position on. It reads the stream's memory directly;
// the stream must not be changed by others while the reader lives.
//
// The string mode and the load-version bytes belong to the reader, never to the process: a
// loader of an older file kind sets StreamStringMode (and, where its format needs it,
// LoadVersionHi/Lo) on its own reader before reading.
//
// Every count taken from the stream is checked against Remaining() before anything is
// allocated: a corrupt count raises EReadError instead of allocating gigabytes.
class TSReader {
 public:
  explicit TSReader(TVarnikStream& stream, std::string fileName = {});
  ~TSReader();  // leaves the stream's position just behind the last byte consumed
  TSReader(const TSReader&) = delete;
  TSReader& operator=(const TSReader&) = delete;

  // 3 UTF-16 texts (current format); 2 8-bit, code page detected per text;
  // 1 8-bit in code page 1251; 0 8-bit in the ANSI code page (1252).
  std::uint8_t StreamStringMode = 3;
  // Version of the older file being read, for the readers of older formats. An embedded
  // header read by ReadEmbeddedHeader sets them too.
  std::uint8_t LoadVersionHi = 0;
  std::uint8_t LoadVersionLo = 0;
  // Legacy objects only: the data types whose texts are Cyrillic, filled while an older
  // measurement description is read; owned by the loader, null otherwise.
  TStringList* CyrillicDataTypes = nullptr;
  // Legacy graphics only: graphics being read as picture bodies around the position (their
  // nesting is bounded), and the scene flag the scene loaders raise for a standalone scene
  // file, whose scenes then read by the scene file's own version.
  std::uint8_t LegacyGraphicDepth = 0;
  bool LegacySceneVersion = false;

  // An older object's embedded header: the stored identifier as raw 8-bit text (or, for the
  // few classes that wrote it so, as a string by the mode; read, not compared), the major and
  // the minor byte, kept as the loaded version of the reading class's identifier, where its
  // nested objects look. The major.
  std::uint8_t ReadEmbeddedHeader(std::string_view identifier, bool identifierAsString = false);
  // The version of the last embedded header of the identifier read by this reader; one not
  // read answers the version this system supports (0 for an unknown identifier).
  std::uint8_t LoadedMajor(std::string_view identifier) const;
  std::uint8_t LoadedMinor(std::string_view identifier) const;

  std::int64_t Remaining() const { return FSize - FPos; }
  std::int64_t Position() const { return FPos; }  // absolute position in the stream
  const std::string& FileName() const { return FFileName; }
  TVarnikStream& Stream() { return FStream; }

  std::uint8_t ReadByte() { return ReadScalar<std::uint8_t>(); }
  bool ReadBoolean() { return ReadByte() != 0; }
  std::int16_t ReadInt16() { return ReadScalar<std::int16_t>(); }
  std::uint16_t ReadWord16() { return ReadScalar<std::uint16_t>(); }
  std::int32_t ReadInt32() { return ReadScalar<std::int32_t>(); }
  std::uint32_t ReadWord32() { return ReadScalar<std::uint32_t>(); }
  std::uint64_t ReadUInt64() { return ReadScalar<std::uint64_t>(); }
  double ReadDouble() { return ReadScalar<double>(); }
  char32_t ReadAnsiChar() { return ReadByte(); }

  std::string ReadString() { return ReadZeichenkette(false); }  // by StreamStringMode
  std::string ReadMemo() { return ReadZeichenkette(true); }
  std::string ReadZeichenkette(bool asMemo);
  // A text of the current format (StreamStringMode 3) into target, reusing its buffer: the
  // items' load path, without a temporary text per item.
  void ReadUtf16StringTo(std::string& target);
  std::string ReadAnsiString();  // raw 8-bit bytes after a 16-bit length
  std::string ReadAnsiMemo();    // raw 8-bit bytes after a 32-bit length
  std::string ConvertAnsiString(std::string_view raw) const;  // by this reader's mode
  static bool IsCyrillicAnsiString(std::string_view raw);

  // Fixed blocks: a length byte and room for 6, 16, 20 or 40 ANSI characters.
  std::string ReadString6() { return ReadFixedString(6); }
  std::string ReadString16() { return ReadFixedString(16); }
  std::string ReadString20() { return ReadFixedString(20); }
  std::string ReadString40() { return ReadFixedString(40); }
  // Fixed zero-terminated blocks of 4 and 9 ANSI bytes.
  std::string ReadShortDescriptor() { return ReadZeroTerminated(4); }
  std::string ReadDescriptor() { return ReadZeroTerminated(9); }

  // Marker 69, count, texts, trailing byte: sorted, case-sensitive, duplicates dropped.
  TStringList ReadStrColl();
  // Marker 70, count, texts: order and duplicates kept.
  TStringList ReadUSStrColl();

  TPoint32 Point16Read();
  TRect32 Rect16Read();
  TRect32 Rect32Read();
  std::int32_t IntB16To32Read() { return ReadInt16(); }
  double ReadReal();  // 6-byte real of older files, rounded to 8 decimals

  // One legacy stream object (null for class ID 0). In LegacyStream.cpp.
  std::unique_ptr<TSObject> Get();

  std::unique_ptr<TVarnikStream> ReadStreamData();  // signed 32-bit size; null when <= 0
  void ReadBuffer(void* buffer, std::int64_t count);
  void Skip(std::int64_t count);
  // Passes over a stream header (old class ID, identifier, version) without checking it.
  void SkipStreamHeader() {
    ++FStream.FHeaderReads;
    PassHeaderBytes();
  }
  // Checks the stream header at the position as TVarnikStream::CheckStream does (1633, 1627)
  // and passes over it; the same result.
  std::uint16_t ReadStreamHeader(const TSTMIdf& idf);

  // Raises EReadError when fewer than count bytes remain (also for a negative count).
  void Require(std::int64_t count) const {
    if (count < 0 || count > FSize - FPos) RaiseTruncated(count);
  }

 private:
  template <typename T>
  T ReadScalar() {
    Require(static_cast<std::int64_t>(sizeof(T)));
    T v;
    std::memcpy(&v, FData + FPos, sizeof(T));
    FPos += static_cast<std::int64_t>(sizeof(T));
    return v;
  }
  [[noreturn]] void RaiseTruncated(std::int64_t count) const;
  void PassHeaderBytes() {
    Skip(2);
    Skip(ReadWord16());
    Skip(2);
  }
  std::string ReadFixedString(int room);
  std::string ReadZeroTerminated(int blockSize);
  void ReadUtf16BytesTo(std::int64_t byteCount, std::string& text);
  std::string ReadRawBytes(std::int64_t count);

  struct TLoadedVersion {
    std::string Identifier;
    std::uint8_t Major;
    std::uint8_t Minor;
  };
  const TLoadedVersion* FindLoadedVersion(std::string_view identifier) const;
  void SetLoadedVersion(std::string_view identifier, std::uint8_t major, std::uint8_t minor);

  TVarnikStream& FStream;
  std::string FFileName;
  std::vector<TLoadedVersion> FLoadedVersions;  // a handful per file: a list beats a map
  std::int32_t FObjectDepth = 0;  // legacy objects being read around the position (Get)
  const std::uint8_t* FData;
  std::int64_t FPos;
  std::int64_t FSize;
};

}  // namespace varnik
