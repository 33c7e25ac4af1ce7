// Stream builders for the legacy graphic elements, each in its stored layout for a graphic minor
// version (ints and rects 16-bit up to minor 9), and a reader that reads them at that version.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/util/Geometry.h"
#include "legacy/graphics/LegacyGraphicVersion.h"
#include "legacy/tests/support/LegacyDrawRecordStreams.h"
#include "legacy/tests/support/LegacyObjectStreams.h"
#include "legacy/tests/support/LegacyStreamWriter.h"

namespace varnik::legacytest {

inline constexpr std::uint16_t kGroupElementsCode = 3030;

// The bytes a builder appends to a fresh writer.
inline std::string Built(const std::function<void(TLegacyStreamWriter&)>& build) {
  TLegacyStreamWriter w;
  build(w);
  return w.Take();
}

// ---- element fields ----

inline TLegacyStreamWriter& GraphicInt(TLegacyStreamWriter& w, std::uint8_t minor, std::int32_t v) {
  return minor > 9 ? w.Int32(v) : w.Int16(static_cast<std::int16_t>(v));
}

inline TLegacyStreamWriter& GraphicRect(TLegacyStreamWriter& w, std::uint8_t minor, const TRect32& r) {
  GraphicInt(w, minor, r.left);
  GraphicInt(w, minor, r.top);
  GraphicInt(w, minor, r.right);
  return GraphicInt(w, minor, r.bottom);
}

// What an element stores of its place and size; the values fit 16 bits unless a test wants
// otherwise.
struct TTestElement {
  std::uint8_t Ident = 1;
  std::int32_t XPos = 10;
  std::int32_t YPos = -20;
  double RXPos = 1.5;
  double RYPos = -2.5;
  std::int16_t ObjAngle = 90;
  TRect32 GroupRect{5, 6, 305, -406};
  bool Selecte = true;
  std::uint16_t Style = 0x8001;
  std::uint8_t Layer = 3;
  std::int32_t XWide = 120;
  std::int32_t YWide = -60;
  double RXWide = 12;
  double RYWide = 6;
  std::int32_t MinXWide = 2;  // i16 in rectangles, int in ellipses
  std::int32_t MinYWide = -3;
  bool WantSel = true;  // groups
  std::int32_t OriMinXWide = 7;
  std::int32_t OriMinYWide = -8;
};

inline TLegacyStreamWriter& ElementBasis(TLegacyStreamWriter& w, std::uint8_t minor, const TTestElement& e) {
  w.Byte(e.Ident);
  GraphicInt(w, minor, e.XPos);
  GraphicInt(w, minor, e.YPos).Real6(e.RXPos).Real6(e.RYPos).Int16(e.ObjAngle);
  GraphicRect(w, minor, e.GroupRect).Boolean(e.Selecte).Word16(e.Style).Byte(e.Layer);
  return w.Int32(0);  // reserved
}

inline TLegacyStreamWriter& BaseRectangle(TLegacyStreamWriter& w, std::uint8_t minor, const TTestElement& e) {
  ElementBasis(w, minor, e);
  GraphicInt(w, minor, e.XWide);
  GraphicInt(w, minor, e.YWide).Real6(e.RXWide).Real6(e.RYWide);
  return w.Int16(static_cast<std::int16_t>(e.MinXWide)).Int16(static_cast<std::int16_t>(e.MinYWide));
}

inline TLegacyStreamWriter& BaseEllipse(TLegacyStreamWriter& w, std::uint8_t minor, const TTestElement& e) {
  ElementBasis(w, minor, e);
  GraphicInt(w, minor, e.XWide);
  GraphicInt(w, minor, e.YWide).Real6(e.RXWide).Real6(e.RYWide);
  GraphicInt(w, minor, e.MinXWide);
  return GraphicInt(w, minor, e.MinYWide);
}

// ---- simple elements ----

inline TLegacyStreamWriter& Rectangle(TLegacyStreamWriter& w, std::uint8_t minor, const TTestElement& e = {},
                                      const TGLBT_BaseFillParam& fill = {}) {
  BaseRectangle(w.Code(3012), minor, e);
  return WriteBaseFill(w, fill);
}

inline TLegacyStreamWriter& Ellipse(TLegacyStreamWriter& w, std::uint8_t minor, const TTestElement& e = {},
                                    const TGLBT_BaseFillParam& fill = {}) {
  BaseEllipse(w.Code(3013), minor, e);
  return WriteBaseFill(w, fill);
}

inline TLegacyStreamWriter& Circle(TLegacyStreamWriter& w, std::uint8_t minor, const TTestElement& e = {},
                                   std::int32_t radius = 25, std::int32_t minRadius = 4) {
  ElementBasis(w.Code(3014), minor, e);
  GraphicInt(w, minor, radius).Real6(2.5);
  GraphicInt(w, minor, minRadius);
  return WriteBaseFill(w, TGLBT_BaseFillParam{});
}

inline TLegacyStreamWriter& Symbol(TLegacyStreamWriter& w, std::uint8_t minor, const TTestElement& e = {},
                                   const TGLBT_SymbolParam& symbol = {}) {
  BaseEllipse(w.Code(3020), minor, e);
  return WriteSymbolParam(w, symbol);
}

// An attribute set (TSVO_Liste): field positions and value texts.
using TTestAttributes = std::vector<std::pair<std::int16_t, std::string>>;

// Written only from minor 14 on; none there is an absent object.
inline TLegacyStreamWriter& AttrDS(TLegacyStreamWriter& w, std::uint8_t minor,
                                   const std::optional<TTestAttributes>& attributes) {
  if (minor <= 13) return w;
  if (!attributes) return w.Null();
  w.Code(2002).Code(kLegacyCollectionCode).Int32(static_cast<std::int32_t>(attributes->size()));
  for (const auto& [idx, value] : *attributes) w.Code(2001).Int16(idx).String(value);
  return w;
}

inline TLegacyStreamWriter& Line(TLegacyStreamWriter& w, std::uint8_t minor, const TTestElement& e = {},
                                 const std::optional<TTestAttributes>& attributes = std::nullopt,
                                 const TGLBT_BaseLineParam& line = {}) {
  BaseRectangle(w.Code(3015), minor, e);
  WriteBaseLine(w, line);
  return AttrDS(w, minor, attributes);
}

struct TTestPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  double RX = 0;
  double RY = 0;
};

inline TLegacyStreamWriter& PolyPoint(TLegacyStreamWriter& w, std::uint8_t minor, const TTestPoint& p) {
  GraphicInt(w.Code(3016), minor, p.X);
  return GraphicInt(w, minor, p.Y).Real6(p.RX).Real6(p.RY);
}

inline TLegacyStreamWriter& Polyline(TLegacyStreamWriter& w, std::uint8_t minor, const TTestElement& e = {},
                                     const std::vector<TTestPoint>& points = {{1, 2, 0.5, 0.25}, {-3, 4, 1, 2}},
                                     const std::optional<TTestAttributes>& attributes = std::nullopt) {
  BaseRectangle(w.Code(3017), minor, e);
  WriteBaseFill(w, TGLBT_BaseFillParam{}).Code(kLegacyCollectionCode).Int32(static_cast<std::int32_t>(points.size()));
  for (const TTestPoint& p : points) PolyPoint(w, minor, p);
  return AttrDS(w, minor, attributes);
}

// A text (3018) or a section text (3058), which stores the same.
inline TLegacyStreamWriter& Text(TLegacyStreamWriter& w, std::uint8_t minor, const TTestElement& e = {},
                                 std::string_view text = "Borehole B-1", std::uint16_t code = 3018) {
  BaseRectangle(w.Code(code), minor, e);
  TGLBT_TextParam param;
  param.TheText = text;
  return WriteTextParam(w, param);
}

// A picture (3019); kind and body as WritePicture takes them, none by default.
inline TLegacyStreamWriter& Picture(TLegacyStreamWriter& w, std::uint8_t minor, const TTestElement& e = {},
                                    std::uint8_t kind = 0, std::string_view body = {}) {
  BaseRectangle(w.Code(3019), minor, e);
  return WritePicture(w, kind, body);
}

inline TLegacyStreamWriter& VarPict(TLegacyStreamWriter& w, std::uint8_t minor, const TTestElement& e = {},
                                    const TGLPG_VarPictParam& picture = {}) {
  BaseRectangle(w.Code(3068), minor, e);
  WritePicture(w, 0, {});
  return WriteVarPict(w, picture);
}

// A chart element: chart the bytes of a legacy chart object (or none), then 4 reserved bytes.
inline TLegacyStreamWriter& GGLChart(TLegacyStreamWriter& w, std::uint8_t minor, const TTestElement& e = {},
                                     const std::string& chart = {}) {
  BaseRectangle(w.Code(3070), minor, e);
  WritePicture(w, 0, {});
  if (chart.empty()) w.Null();
  else w.Bytes(chart);
  return w.Int32(0);
}

// ---- groups ----

// The group fields after the rectangle: members are whole elements (type code and fields).
inline TLegacyStreamWriter& GroupFields(TLegacyStreamWriter& w, std::uint8_t minor, const TTestElement& e,
                                        const std::vector<std::string>& members) {
  w.Boolean(e.WantSel);
  GraphicInt(w, minor, e.OriMinXWide);
  GraphicInt(w, minor, e.OriMinYWide).Code(kGroupElementsCode).Int32(static_cast<std::int32_t>(members.size()));
  for (const std::string& member : members) w.Bytes(member);
  return w;
}

// A group (3031) or a wrapper (3032-3039, 3052 … 3074: they store only the group).
inline TLegacyStreamWriter& Group(TLegacyStreamWriter& w, std::uint8_t minor, const std::vector<std::string>& members,
                                  std::uint16_t code = 3031, const TTestElement& e = {}) {
  BaseRectangle(w.Code(code), minor, e);
  return GroupFields(w, minor, e, members);
}

// The frame of a log (3053). project the project entry's two database references; frameDefs and
// locationObject the bytes of whole objects (empty: none). ActINVID from minor 13, the extended
// scale from 10 (the break from 11), FrameDefs from 13.
struct TTestProfil {
  std::uint8_t JoinTyp = 1;
  std::string PrjA = "BASE.GDB";
  std::int16_t ActLocID = 42;
  std::string ActINVID = "INV-7";
  std::string ScaleVon = "1:100";
  bool VertAlign = false;
  bool UserBreak = true;
  double UserBreakD = 12.5;
  std::string FrameDefs;
  std::string LocationObject;
};

inline TLegacyStreamWriter& Profil(TLegacyStreamWriter& w, std::uint8_t minor, const TTestProfil& p,
                                   const std::vector<std::string>& members = {}, const TTestElement& e = {}) {
  Group(w, minor, members, 3053, e).Byte(p.JoinTyp);
  // The project entry in place: its fields without the type code ProjectParams writes.
  const std::string project = Built([&](TLegacyStreamWriter& pw) { ProjectParams(pw, 2086, p.PrjA, ""); });
  w.Bytes(std::string_view(project).substr(2)).Int16(p.ActLocID);
  if (minor > 12) w.ShortString(16, p.ActINVID);
  TGLPG_ExtScaleP extended;
  extended.ScaleVon = p.ScaleVon;
  extended.VertAlign = p.VertAlign;
  extended.UserBreak = p.UserBreak;
  extended.UserBreakD = p.UserBreakD;
  WriteExtScale(WriteScale(w, TGLPG_ScaleP{}), extended, minor);
  if (minor > 12) {
    if (p.FrameDefs.empty()) w.Null();
    else w.Bytes(p.FrameDefs);
  }
  if (p.LocationObject.empty()) return w.Null();
  return w.Bytes(p.LocationObject);
}

// A location object (2000, "Varnik20-LOCOBJ" 0.3) with no definitions and no tables: its own
// embedded header sets the reader's loaded version.
inline std::string SmallLocationObject(std::int16_t LOCID = 9) {
  TLegacyStreamWriter w;
  w.Code(2000).Header(kLegacyLocationObjectIdentifier, 0, 3).Word16(0).ShortString(6, "PRJ001").Int16(LOCID);
  return w.Null().Null().Null().Take();
}

// ---- log-column elements ----

inline TLegacyStreamWriter& PGElementFields(TLegacyStreamWriter& w, std::uint8_t minor, const TTestElement& e = {},
                                            const TRect32& innRect = {1, 2, 99, 298}, std::int32_t GOKBeg = -15) {
  BaseRectangle(w, minor, e).Boolean(true);
  GraphicRect(w, minor, innRect);
  return GraphicInt(w, minor, GOKBeg);
}

// A log-column element of its code (3050 the bare column, 3051 … 3073 with their record at its
// defaults in the stored form of the version).
inline TLegacyStreamWriter& ColumnElement(TLegacyStreamWriter& w, std::uint8_t minor, std::uint16_t code,
                                          const TTestElement& e = {}) {
  PGElementFields(w.Code(code), minor, e);
  switch (code) {
    case 3051: return WriteLayerColumn(w, TGLPG_EDinColDP{}, minor);
    case 3054: return WriteWellColumn(w, TGLPG_EAusbauDP{}, minor);
    case 3056: return WriteSamplesColumn(w, TGLPG_EProbenDP{});
    case 3060: return WriteDepthScale(w, TGLPG_EMSkalaDP{});
    case 3062: return WriteGroundWaterColumn(w, TGLPG_EGrundwDP{});
    case 3064: return WriteDataSeqColumn(w, TGLPG_ESondiDP{}, minor);
    case 3066: return WriteSpecialColumn(w, TGLPG_ESonderDP{});
    case 3073: return WriteReportColumn(w, TGLPG_LTableParam{}, minor);
    default: return w;
  }
}

}  // namespace varnik::legacytest
