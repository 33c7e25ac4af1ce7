// Stream builders for the older symbol and sign libraries and user palettes, from the plain
// tables the libraries convert: what a builder writes, the reader must hand back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text/TextCase.h"
#include "graphics/SignTypes.h"
#include "graphics/signs/LegacySigns.h"
#include "graphics/signs/SymbolLibrary.h"
#include "legacy/tests/support/LegacyStreamWriter.h"

namespace varnik::legacytest {

inline constexpr std::uint16_t kLegacySymBaseCode = 1600;
inline constexpr std::uint16_t kLegacySymCiRectCode = 1601;
inline constexpr std::uint16_t kLegacySymArcCode = 1602;
inline constexpr std::uint16_t kLegacySymPolyCode = 1603;
inline constexpr std::uint16_t kLegacySymDrawCode = 1604;
inline constexpr std::uint16_t kLegacyAllSymCode = 1605;
inline constexpr std::uint16_t kLegacySgnDrawCode = 1606;
inline constexpr std::uint16_t kLegacyAllSgnCode = 1607;
inline constexpr std::uint16_t kLegacyUsrFillEntryCode = 1608;
inline constexpr std::uint16_t kLegacyUsrFillPalCode = 1609;
inline constexpr std::uint16_t kLegacyUsrLineEntryCode = 1610;
inline constexpr std::uint16_t kLegacyUsrLinePalCode = 1611;
inline constexpr std::uint16_t kLegacyUsrFontEntryCode = 1612;
inline constexpr std::uint16_t kLegacyUsrFontPalCode = 1613;
inline constexpr std::uint16_t kLegacyUsrSymbEntryCode = 1614;
inline constexpr std::uint16_t kLegacyUsrSymbPalCode = 1615;
inline constexpr std::uint16_t kLegacyUserPalsCode = 1616;
inline constexpr std::string_view kLegacySymbolLibraryIdentifier = "Varnik20-SYMLIB";
inline constexpr std::string_view kLegacySignLibraryIdentifier = "Varnik20-SGNLIB";

// One primitive under the class its kind is stored as: polylines (4) with their points, arcs,
// chords and pies (5 to 7) with four points, the null kind (0) bare, every other kind with two.
// PCount is written as given (a count of 0 or below is followed by no points).
inline TLegacyStreamWriter& LegacyPrimitive(TLegacyStreamWriter& w, const TLegacyDrawCommand& c) {
  if (c.DrawType == SymNull) return w.Code(kLegacySymBaseCode).Byte(0);
  if (c.DrawType == SymPoly) {
    w.Code(kLegacySymPolyCode).Byte(c.DrawType).Int16(static_cast<std::int16_t>(c.PCount));
    for (const auto& [x, y] : c.PPolP) w.Point16(x, y);
    return w;
  }
  if (c.DrawType >= SymArc && c.DrawType <= SymPie)
    return w.Code(kLegacySymArcCode).Byte(c.DrawType).Point16(c.X1, c.Y1).Point16(c.X2, c.Y2).Point16(c.X3, c.Y3).Point16(c.X4, c.Y4);
  return w.Code(kLegacySymCiRectCode).Byte(c.DrawType).Point16(c.X1, c.Y1).Point16(c.X2, c.Y2);
}

// A plain collection of primitives, or an absent object.
inline TLegacyStreamWriter& LegacyPrimitives(TLegacyStreamWriter& w, const std::optional<TLegacyDrawCommands>& list) {
  if (!list) return w.Null();
  w.Code(kLegacyCollectionCode).Int32(static_cast<std::int32_t>(list->size()));
  for (const TLegacyDrawCommand& command : *list) LegacyPrimitive(w, command);
  return w;
}

inline TLegacyStreamWriter& LegacySymbol(TLegacyStreamWriter& w, const TLegacySymbol& s, bool cyrillic = false) {
  w.Code(kLegacySymDrawCode).Int16(s.SymNumb).String(s.SymName, cyrillic);
  LegacyPrimitives(w, s.EmptyDraw);
  return LegacyPrimitives(w, s.FullDraw);
}

// The view colour and the widths follow only above the library's minor 0, the widths only for
// the kinds SgnWA and SgnWB.
inline TLegacyStreamWriter& LegacySign(TLegacyStreamWriter& w, const TLegacySign& s, std::uint8_t libraryMinor,
                                       bool cyrillic = false) {
  w.Code(kLegacySgnDrawCode).Word16(s.SgnNumb).String(s.SgnName, cyrillic).Byte(s.SgnType).Word32(s.SgnBkCol);
  for (std::size_t i = 0; i < s.EmptyDraw.size(); ++i) {
    LegacyPrimitives(w, s.EmptyDraw[i]);
    LegacyPrimitives(w, s.FullDraw[i]);
  }
  w.Int16(static_cast<std::int16_t>(s.DrawExt.left)).Int16(static_cast<std::int16_t>(s.DrawExt.top));
  w.Int16(static_cast<std::int16_t>(s.DrawExt.right)).Int16(static_cast<std::int16_t>(s.DrawExt.bottom));
  if (libraryMinor == 0) return w;
  w.Word32(s.SgnVwCol);
  if (s.SgnType == SgnWA || s.SgnType == SgnWB) w.Word16(s.SgnHWide).Word16(s.SgnVWide);
  return w;
}

// A whole ".SYM" of version 1.minor; a descriptor "RUSYMB" (any case) writes its texts in
// code page 1251.
inline std::string LegacySymbolLibraryFile(const TLegacySymbolTable& table, std::uint8_t minor = 0) {
  const bool cyrillic = SameTextAscii(table.Descriptor, "RUSYMB");
  TLegacyStreamWriter w = TLegacyStreamWriter::TopLevel(kLegacyAllSymCode, kLegacySymbolLibraryIdentifier, 1, minor);
  w.Descriptor(table.Descriptor).String(table.DisplayName, cyrillic).Word32(table.SymOptions);
  w.Code(kLegacyCollectionCode).Int32(static_cast<std::int32_t>(table.Symbole.size()));
  for (const TLegacySymbol& symbol : table.Symbole) LegacySymbol(w, symbol, cyrillic);
  return w.Take();
}

// A whole ".SGN" of version 1.minor; a descriptor "RUSIGN" (any case) writes its texts in
// code page 1251.
inline std::string LegacySignLibraryFile(const TLegacySignTable& table, std::uint8_t minor) {
  const bool cyrillic = SameTextAscii(table.Descriptor, "RUSIGN");
  TLegacyStreamWriter w = TLegacyStreamWriter::TopLevel(kLegacyAllSgnCode, kLegacySignLibraryIdentifier, 1, minor);
  w.Descriptor(table.Descriptor).String(table.DisplayName, cyrillic).Word32(table.SgnOptions);
  w.Code(kLegacyCollectionCode).Int32(static_cast<std::int32_t>(table.Signaturen.size()));
  for (const TLegacySign& sign : table.Signaturen) LegacySign(w, sign, minor, cyrillic);
  return w.Take();
}

// Commands by kind: two points, four points, or a polyline (its PCount the points' unless given).
inline TLegacyDrawCommand LegacyBox(std::uint8_t type, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  TLegacyDrawCommand c;
  c.DrawType = type;
  c.X1 = x1;
  c.Y1 = y1;
  c.X2 = x2;
  c.Y2 = y2;
  return c;
}
inline TLegacyDrawCommand LegacyArc(std::uint8_t type, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                                    std::int16_t x3, std::int16_t y3, std::int16_t x4, std::int16_t y4) {
  TLegacyDrawCommand c = LegacyBox(type, x1, y1, x2, y2);
  c.X3 = x3;
  c.Y3 = y3;
  c.X4 = x4;
  c.Y4 = y4;
  return c;
}
inline TLegacyDrawCommand LegacyPoly(std::vector<std::pair<std::int16_t, std::int16_t>> points, int pCount = -1) {
  TLegacyDrawCommand c;
  c.DrawType = SymPoly;
  c.PCount = static_cast<std::uint16_t>(pCount < 0 ? static_cast<int>(points.size()) : pCount);
  c.PPolP = std::move(points);
  return c;
}

inline TLegacySign LegacySignOf(std::uint16_t number, std::string name, std::uint8_t type, std::uint32_t bkCol) {
  TLegacySign s;
  s.SgnNumb = number;
  s.SgnName = std::move(name);
  s.SgnType = type;
  s.SgnBkCol = bkCol;
  s.SgnHWide = 100;
  s.SgnVWide = 100;
  return s;
}

// A small symbol library: a circle and a filled triangle, the second without a stored name.
inline TLegacySymbolTable SampleLegacySymbolTable(std::string descriptor = "OLDSYM") {
  TLegacySymbolTable table{std::move(descriptor), "Old symbols", 0, {}};
  table.Symbole.push_back({1, "Circle", TLegacyDrawCommands{LegacyBox(SymCircle, -10, -10, 10, 10)}, std::nullopt});
  const TLegacyDrawCommand triangle = LegacyPoly({{0, 10}, {-9, -5}, {9, -5}});
  table.Symbole.push_back(
      {12, "", TLegacyDrawCommands{triangle}, TLegacyDrawCommands{triangle, LegacyArc(SymChord, -5, -5, 5, 5, 5, 0, -5, 0)}});
  return table;
}

// A small sign library: a plain sign and a width sign (SgnWA) with its own widths.
inline TLegacySignTable SampleLegacySignTable(std::string descriptor = "OLDSGN") {
  TLegacySignTable table{std::move(descriptor), "Old signs", 0, {}};
  TLegacySign plain = LegacySignOf(3, "Sand", Sgn12a, 0x00FFFF);
  plain.FullDraw[0] = TLegacyDrawCommands{LegacyBox(SymEllipse, 0, 0, 4, 4)};
  plain.EmptyDraw[1] = TLegacyDrawCommands{};
  plain.DrawExt = TRect32{0, 0, 8, 8};
  plain.SgnVwCol = 0x0000FF;
  TLegacySign wide = LegacySignOf(7, "", SgnWA, 0xC0C0C0);
  wide.EmptyDraw[2] = TLegacyDrawCommands{LegacyBox(SymLine, 0, 0, 20, 0)};
  wide.DrawExt = TRect32{0, 0, 20, 10};
  wide.SgnHWide = 250;
  wide.SgnVWide = 40;
  wide.SgnVwCol = 0x00FF00;
  table.Signaturen = {plain, wide};
  return table;
}

// ---- user palettes ----

// A ".PAL" of version 1.minor up to its four palette collections (fills, lines, texts,
// symbols), which the caller writes: each a collection (LegacyUserPaletteList) or Null().
inline TLegacyStreamWriter LegacyUserPalettesFile(std::uint8_t minor = 0) {
  return TLegacyStreamWriter::TopLevel(kLegacyUserPalsCode, "Varnik-USRPAL", 1, minor);
}
inline TLegacyStreamWriter& LegacyUserPaletteList(TLegacyStreamWriter& w, std::int32_t count) {
  return w.Code(kLegacyCollectionCode).Int32(count);
}
// One palette (code kLegacyUsr…PalCode) up to its entries: a collection of entryCount entries
// the caller writes, each behind its entry code.
inline TLegacyStreamWriter& LegacyUserPalette(TLegacyStreamWriter& w, std::uint16_t code, std::string_view descriptor,
                                              std::string_view displayName, std::int32_t options, std::int32_t entryCount) {
  return w.Code(code).Descriptor(descriptor).String(displayName).Int32(options).Code(kLegacyCollectionCode).Int32(entryCount);
}

}  // namespace varnik::legacytest
