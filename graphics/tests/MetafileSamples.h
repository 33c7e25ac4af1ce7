// Metafiles made by the tests' own code: record builders for enhanced and Windows metafiles and
// a few sample files, shared by the metafile tests and the fuzz target's seeds.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/Geometry.h"

namespace varnik::metafile_samples {

inline void PutU32(std::string& Bytes, std::uint32_t Value) { Bytes.append(reinterpret_cast<const char*>(&Value), 4); }
inline void PutI32(std::string& Bytes, std::int32_t Value) { Bytes.append(reinterpret_cast<const char*>(&Value), 4); }
inline void PutU16(std::string& Bytes, std::uint16_t Value) { Bytes.append(reinterpret_cast<const char*>(&Value), 2); }
inline void PutI16(std::string& Bytes, std::int16_t Value) { Bytes.append(reinterpret_cast<const char*>(&Value), 2); }
inline void SetU32(std::string& Bytes, std::size_t Offset, std::uint32_t Value) {
  std::memcpy(Bytes.data() + Offset, &Value, 4);
}
inline void SetU16(std::string& Bytes, std::size_t Offset, std::uint16_t Value) {
  std::memcpy(Bytes.data() + Offset, &Value, 2);
}

// An enhanced metafile put together record by record: the header (frame in 0.01 mm on the
// 96-dpi reference screen) first, sizes and counts patched by Finish.
class TEmfBuilder {
 public:
  explicit TEmfBuilder(const TRect32& Frame, std::uint16_t Handles = 8) {
    PutU32(FBytes, 1), PutU32(FBytes, 108);
    for (const std::int32_t v : {0, 0, 0, 0, Frame.left, Frame.top, Frame.right, Frame.bottom}) PutI32(FBytes, v);
    PutU32(FBytes, 0x464D4520), PutU32(FBytes, 0x00010000), PutU32(FBytes, 0), PutU32(FBytes, 0);
    PutU16(FBytes, Handles), PutU16(FBytes, 0);
    for (const std::int32_t v : {0, 0, 0, 1920, 1080, 508, 286, 0, 0, 0, 508000, 286000}) PutI32(FBytes, v);
    ++FRecords;
  }
  // A record of the type with its fields (32-bit words) after the type and size.
  TEmfBuilder& Record(std::uint32_t Type, const std::vector<std::int32_t>& Fields) {
    PutU32(FBytes, Type), PutU32(FBytes, static_cast<std::uint32_t>(8 + 4 * Fields.size()));
    for (const std::int32_t v : Fields) PutI32(FBytes, v);
    ++FRecords;
    return *this;
  }
  // Bytes as they are: a record of one's own making, broken ones too.
  TEmfBuilder& Raw(std::string_view Bytes) {
    FBytes.append(Bytes);
    return *this;
  }
  std::string Finish(bool WithEof = true) {
    if (WithEof) Record(14, {0, 16, 20});
    SetU32(FBytes, 48, static_cast<std::uint32_t>(FBytes.size()));
    SetU32(FBytes, 52, FRecords);
    return FBytes;
  }

 private:
  std::string FBytes;
  std::uint32_t FRecords = 0;
};

// A Windows metafile with the placeable header (checksum computed), records of 16-bit words.
class TWmfBuilder {
 public:
  TWmfBuilder(const TRect32& Box, std::uint16_t UnitsPerInch, std::uint16_t Objects = 4) {
    PutU32(FBytes, 0x9AC6CDD7), PutU16(FBytes, 0);
    for (const std::int32_t v : {Box.left, Box.top, Box.right, Box.bottom}) PutI16(FBytes, static_cast<std::int16_t>(v));
    PutU16(FBytes, UnitsPerInch), PutU32(FBytes, 0);
    std::uint16_t checksum = 0;
    for (std::size_t offset = 0; offset <= 18; offset += 2) {
      std::uint16_t word = 0;
      std::memcpy(&word, FBytes.data() + offset, 2);
      checksum ^= word;
    }
    PutU16(FBytes, checksum);
    // METAHEADER: memory metafile, 9 words, version 3.0, size, objects, largest record, no parameters.
    PutU16(FBytes, 1), PutU16(FBytes, 9), PutU16(FBytes, 0x0300), PutU32(FBytes, 0), PutU16(FBytes, Objects);
    PutU32(FBytes, 0), PutU16(FBytes, 0);
  }
  TWmfBuilder& Record(std::uint16_t Function, const std::vector<std::int16_t>& Words) {
    PutU32(FBytes, static_cast<std::uint32_t>(3 + Words.size())), PutU16(FBytes, Function);
    for (const std::int16_t w : Words) PutI16(FBytes, w);
    return *this;
  }
  std::string Finish() {
    Record(0, {});
    SetU32(FBytes, 22 + 6, static_cast<std::uint32_t>((FBytes.size() - 22) / 2));
    return FBytes;
  }

 private:
  std::string FBytes;
};

inline std::vector<std::int16_t> WordsOf(std::string_view Text) {
  std::vector<std::int16_t> words;
  for (std::size_t i = 0; i < Text.size(); i += 2) {
    const auto low = static_cast<std::uint8_t>(Text[i]);
    const auto high = i + 1 < Text.size() ? static_cast<std::uint8_t>(Text[i + 1]) : std::uint8_t{0};
    words.push_back(static_cast<std::int16_t>(low | (high << 8)));
  }
  return words;
}

// A placeable metafile in 1/1000 inch on a 2000 x 1000 box: a red-filled rectangle
// (200, 100)-(800, 600), a blue polyline (1000, 200)-(1800, 200)-(1800, 800) three units
// wide, and "Ton" in black at (1000, 500), top-left aligned.
inline std::string SamplePlaceableMetafile() {
  TWmfBuilder wmf({0, 0, 2000, 1000}, 1000);
  wmf.Record(0x02FC, {0, 0x00FF, 0x0000, 0});        // CreateBrushIndirect: solid red -> slot 0
  wmf.Record(0x02FA, {0, 0, 0, 0x0000, 0x0000});     // CreatePenIndirect: solid black, 1 -> slot 1
  wmf.Record(0x02FA, {0, 30, 0, 0x0000, 0x00FF});    // CreatePenIndirect: blue, 30 units -> slot 2
  std::vector<std::int16_t> font = {-200, 0, 0, 0, 400, 0, 0, 0, 0};
  for (const std::int16_t w : WordsOf(std::string("Liberation Sans").append(32 - 15, '\0'))) font.push_back(w);
  wmf.Record(0x02FB, font);                          // CreateFontIndirect -> slot 3
  wmf.Record(0x012D, {0}).Record(0x012D, {1});
  wmf.Record(0x041B, {600, 800, 100, 200});          // Rectangle: bottom, right, top, left
  wmf.Record(0x012D, {2});
  wmf.Record(0x0325, {3, 1000, 200, 1800, 200, 1800, 800});
  wmf.Record(0x012D, {3});
  wmf.Record(0x0102, {1});                           // SetBkMode transparent
  wmf.Record(0x0209, {0, 0});                        // SetTextColor black
  std::vector<std::int16_t> text = {3};
  for (const std::int16_t w : WordsOf("Ton")) text.push_back(w);
  text.push_back(500), text.push_back(1000);         // y, x
  wmf.Record(0x0521, text);
  return wmf.Finish();
}

}  // namespace varnik::metafile_samples
