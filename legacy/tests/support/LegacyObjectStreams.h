// Stream builders for the legacy charts, project parameters, location objects, import filters
// and document trees.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/LegacyStream.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/text/StringList.h"
#include "legacy/LegacyStreamClasses.h"
#include "legacy/objects/LegacyLocationObjects.h"
#include "legacy/stream/LegacyCollections.h"
#include "legacy/tests/support/LegacyStreamWriter.h"
#include "model/definitions/LegacyDefinitions.h"

namespace varnik::legacytest {

// Appends stored legacy objects to a TLegacyStreamWriter, field by field and mostly type code
// first, to give the reader tests their input. The part builders take the writer by reference and
// hand it back, so a call chained behind one adds the next field of the enclosing object.
// ChartStream instead returns a writer of its own, and SEPFiltersStream finished bytes. The stream
// carries no field names, so the order and width of the writes are the whole contract with the
// readers.
inline void RegisterLegacyObjectTestClasses() { RegisterLegacyStreamClasses(); }

// Every cut of a stored object behind its type code fails with the bad-block line, never a
// crash or a partial object; the message table must be loaded.
inline void ExpectEveryCutFails(const std::string& whole) {
  // The added 1 keeps the step above zero and the cuts at 23 or fewer: 100 bytes give step 5 and
  // the lengths 2, 7, ... 97. Below 23 bytes each length from 2 up is tried.
  const std::size_t step = whole.size() / 23 + 1;
  for (std::size_t length = 2; length < whole.size(); length += step) {
    SCOPED_TRACE(length);
    const std::string cut = whole.substr(0, length);
    TVarnikStream stream(std::vector<std::uint8_t>(cut.begin(), cut.end()));
    TSReader reader(stream);
    // Mode 0 reads 8-bit texts, the form the writer's text calls store.
    reader.StreamStringMode = 0;
    const TRaisedVarnikError error = ExpectVarnikError([&] { reader.Get(); });
    // Searched as a substring, so the error may carry other lines around it.
    EXPECT_NE(error.Lines.find(GetResourceText(kMsgBadBlock)), std::string::npos) << error.Lines;
  }
}

// ---- chart parts ----

inline TLegacyStreamWriter& Pen(TLegacyStreamWriter& w, std::int32_t color, std::int16_t width) {
  return w.Code(3501).Int32(color).Byte(4).Byte(1).Int16(width).Boolean(true);
}
inline TLegacyStreamWriter& Brush(TLegacyStreamWriter& w, std::int32_t color, std::uint8_t style) {
  return w.Code(3500).Int32(color).Byte(style);
}
inline TLegacyStreamWriter& Font(TLegacyStreamWriter& w, std::string_view name, std::uint8_t bold, std::uint8_t italic,
                                 std::uint8_t underline, std::uint8_t strikeOut) {
  // The negative 16-bit value goes out in two's complement, low byte first: F5 FF. The four style
  // flags are bytes, not Booleans, so a test can store values other than 0 and 1.
  return w.Code(3502).String(name).Int16(-11).Int32(0x0000FF).Byte(bold).Byte(italic).Byte(underline).Byte(strikeOut);
}

inline TLegacyStreamWriter& Axis(TLegacyStreamWriter& w, double maximum) {
  w.Code(3509).Boolean(true).Boolean(false).Boolean(true);
  // The axis's five pens take the colours 1 to 5 in stored order, so a reader that swaps two of
  // them shows it.
  Pen(w, 1, 1).String("0.0").String("dd.mm.yyyy").Boolean(false);
  Pen(w, 2, 1).Double(0.5).Boolean(false).Boolean(true).Int16(90);
  Font(w, "Arial", 0, 0, 0, 0).Boolean(true).Int16(3).Int16(4).Byte(2).Boolean(false).Double(maximum).Double(-1);
  w.Int16(2).Int16(5);
  Pen(w, 3, 1).Boolean(true).Int16(6).Int16(7).Boolean(false);
  Pen(w, 4, 1);
  Pen(w, 5, 1);
  w.Code(3507).Int16(90).String("Depth");
  Font(w, "Arial", 1, 0, 0, 0);
  return w.Int16(8).Boolean(true);
}

inline TLegacyStreamWriter& Title(TLegacyStreamWriter& w, std::initializer_list<std::string_view> lines) {
  w.Code(3506).Boolean(true).Byte(2);
  Brush(w, 0xFFFFFF, 1);
  Font(w, "Arial", 1, 0, 0, 0);
  Pen(w, 0, 1).UnsortedStrings(lines);
  return w.Boolean(true);
}

inline TLegacyStreamWriter& Wall(TLegacyStreamWriter& w) {
  w.Code(3504);
  // The Int32 behind the brush is the wall's own field; the brush ends with its style byte.
  Brush(w, 0xC0C0C0, 0).Int32(0x808080);
  return Pen(w, 0, 1);
}

inline TLegacyStreamWriter& BaseSeries(TLegacyStreamWriter& w, std::uint16_t code, std::string_view name) {
  // Writes only the front part common to the series; the caller must append the fields of the
  // class named by code. Real6(2.5) becomes 82 00 00 00 00 20, exponent 2 + 128 first and the sign
  // in the last byte's top bit.
  return w.Code(code).ShortDescriptor("WSP").String("WERT").String(name).Int16(3).Int16(1).Boolean(true).Int16(0)
      .Int16(2).Real6(2.5).Real6(-1).Boolean(true).Boolean(true).Boolean(false).Int16(0).Int16(1).String("note")
      .Boolean(false).ShortString(16, "PRJ0010007BOH000");
}

inline TLegacyStreamWriter& Pointer(TLegacyStreamWriter& w) {
  w.Code(3503);
  Pen(w, 7, 2);
  Brush(w, 8, 0).Byte(1).Int16(4).Int16(5).Boolean(true).Boolean(false).Boolean(true);
  return w;
}

// A chart (3555) or time line (3556) with an empty part where the fields allow one: every
// object field that is not interesting is absent (code 0).
inline TLegacyStreamWriter ChartStream(std::uint16_t code, std::uint8_t chartMajor) {
  TLegacyStreamWriter w;
  // Only the header depends on chartMajor; the fields below stay the same for each version and for
  // both codes.
  w.Code(code).Header("Varnik30-Chart", chartMajor, 0).Int32(0x00FF00);
  Brush(w, 0xFFFFFF, 0).Byte(0).Byte(2).Int16(1).Int16(2).Byte(1).Boolean(true).Int32(0xFFFFFF);
  Axis(w, 100);
  Wall(w).Int16(15).Boolean(true).Null();
  // An absent part still takes its two zero bytes; without them all later fields would shift.
  w.Null();  // Frame
  w.Code(3505).Byte(4).Int32(1).Int32(2).Boolean(true);
  w.Null();  // LeftAxis
  w.Null();  // LeftWall
  w.Code(3508).Byte(1).Int32(3).Int16(20).Null();
  Font(w, "Arial", 0, 1, 0, 0).Null().Boolean(false).Byte(3).Int32(4).Int16(2).Byte(9).Boolean(true).Boolean(false)
      .Int16(5).Int16(6).Int16(7).Int32(-8);
  w.Int16(10).Int16(11).Int16(12).Int16(13).Null();
  Title(w, {"Water level", "2001"}).Null().Boolean(false).Boolean(true);
  // The count must match the series written below, here one 3552 and one 3553, each with its own
  // trailing fields.
  w.Code(kLegacyCollectionCode).Int32(2);
  BaseSeries(w, 3552, "line");
  Pen(w, 9, 3).Byte(6);
  Pointer(w).Boolean(true).Boolean(false);
  BaseSeries(w, 3553, "bars");
  Brush(w, 10, 2);
  Pen(w, 11, 1).Byte(7).Byte(2);
  // The chain yields an lvalue reference, so the move is what saves copying the buffer; w is not
  // used again.
  return std::move(w.String("chart note").Int16(96).Int16(120));
}

// ---- project parameters ----

inline TLegacyStreamWriter& ProjectParams(TLegacyStreamWriter& w, std::uint16_t code, std::string_view A,
                                          std::string_view C) {
  // The middle text is fixed and only holds the place between A and C. Each ShortString fills its
  // room whatever the text: "Harbour" takes a length byte of 7 and 40 bytes, zero-padded.
  return w.Code(code).Byte(9).String(A).String("unused").String(C).Byte(1).Byte(2).ShortString(6, "PRJ001")
      .ShortString(40, "Harbour").ShortString(40, "HB").Byte('B').Int32(5).ShortString(20, "Meier").Double(36526.5);
}

// ---- location objects ----

struct TTestTable {
  // Stored three times by ObjectTypeSet; beyond nine bytes only the fixed block is cut, so the
  // copies then differ.
  std::string Descriptor;
  std::int32_t Type = 0;
  std::int32_t Options = 0;
  std::uint8_t Language = 0;
  // Cut or zero-padded to four bytes when stored.
  std::string Investigation;
};

// An object-type set (2081) with one type and the table structures.
inline TLegacyStreamWriter& ObjectTypeSet(TLegacyStreamWriter& w, std::string_view typeName,
                                          const std::vector<TTestTable>& tables) {
  w.Code(2081).Header("Varnik20-LTPDEF", 1, 0).Code(kLegacyCollectionCode).Int32(1);
  // 69 is the sorted-list tag, written by hand because SortedStrings takes only an initializer
  // list. The names follow in the order given, without sorting.
  w.Code(2076).Descriptor("OLDTYPE").String(typeName).Int32(0).Word16(69).Int32(static_cast<std::int32_t>(tables.size()));
  for (const TTestTable& table : tables) w.String(table.Descriptor);
  // The zero byte ends the sorted list, as in SortedStrings; the Null after it is a separate
  // absent object.
  w.Byte(0).Null();
  w.Code(kLegacyCollectionCode).Int32(static_cast<std::int32_t>(tables.size()));
  for (const TTestTable& table : tables)
    w.Code(2080).Descriptor(table.Descriptor).RawString(table.Descriptor).Int32(table.Options).Int32(table.Type)
        .Byte(table.Language).ShortDescriptor(table.Investigation).Null();
  return w;
}

// A SEP filter list ("IMEXFLTR.SYS", code 2006) of filters by their header, each with one entry
// on the given line; its embedded header is also the file's, so a version the system reads
// (0.1, the default) makes a loadable file.
inline std::string SEPFiltersStream(std::initializer_list<std::pair<const char*, std::uint8_t>> filters,
                                    std::uint8_t major = 0, std::uint8_t minor = 1) {
  TLegacyStreamWriter w;
  w.Code(2006).String("Varnik20-IXFLTS").Byte(major).Byte(minor).Int32(static_cast<std::int32_t>(filters.size()));
  // Each filter takes 24 bytes, its header cut or padded to nine, behind 25 bytes of list start:
  // two filters make 73.
  for (const auto& [header, line] : filters)
    w.Code(2005).Descriptor(header).Code(kLegacyCollectionCode).Int32(1).Code(2004).Byte(line).Byte(1).Byte(8)
        .Byte(2).Byte(5);
  return w.Take();
}

}  // namespace varnik::legacytest
