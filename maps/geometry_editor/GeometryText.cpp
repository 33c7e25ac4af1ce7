// Geometry texts of the editor. The writer is our own: the editor must read back every text it
// writes, also the one-point line and the short ring of a polygon being drawn, which GEOS
// neither builds nor writes; GEOS reads every other text.
#include "maps/geometry_editor/GeometryText.h"

#include <charconv>
#include <cctype>

#include "core/text/TextCase.h"
#include "graphics/styles/GeosHandles.h"

namespace varnik {

namespace {

// The longest shortest-form double, such as -2.2250738585072014e-308, has 24 characters, so the
// buffer always suffices and the error code needs no check. Unlike printf, to_chars ignores the
// locale, which keeps the decimal point a point.
void AppendNumber(std::string& AText, double AValue) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, AValue);
  AText.append(buffer, result.ptr);
}

// The point 1.5, 2 becomes "1.5 2" in WKT and "[1.5,2]" in JSON.
void AppendPair(std::string& AText, TGisPoint APoint, bool AJson) {
  if (AJson) AText += '[';
  AppendNumber(AText, APoint.X);
  AText += AJson ? ',' : ' ';
  AppendNumber(AText, APoint.Y);
  if (AJson) AText += ']';
}

// The points joined, each in brackets of its own when AEach is set (a multipoint's WKT).
void AppendPoints(std::string& AText, const std::vector<TGisPoint>& APoints, bool AJson, bool AEach, bool AClose) {
  // Closing a ring takes one extra round in which the modulo wraps to the first point: a, b, c
  // gives the indexes 0, 1, 2, 0 and so a, b, c, a. An empty list gives a count of 0, so the
  // modulo by zero is not reached.
  const std::size_t count = APoints.size() + (AClose && !APoints.empty() ? 1 : 0);
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) AText += ',';
    // JSON needs no extra brackets here, since AppendPair already puts each pair in its own.
    if (AEach && !AJson) AText += '(';
    AppendPair(AText, APoints[i % APoints.size()], AJson);
    if (AEach && !AJson) AText += ')';
  }
}

// Needs at least one point, because front() on an empty list is undefined; WriteGeometryText
// returns before that.
std::string WriteWKT(TGeometryMode AMode, const std::vector<TGisPoint>& APoints) {
  std::string text;
  switch (AMode) {
    case gmPoint:
      text = "POINT(";
      AppendPair(text, APoints.front(), false);
      break;
    case gmMultipoint:
      text = "MULTIPOINT(";
      AppendPoints(text, APoints, false, true, false);
      break;
    case gmLine:
      text = "LINESTRING(";
      AppendPoints(text, APoints, false, false, false);
      break;
    case gmPolygon:
      text = "POLYGON((";
      AppendPoints(text, APoints, false, false, true);
      // Closes the ring only; the bracket after the switch, shared with the other kinds, closes
      // the polygon.
      text += ')';
      break;
  }
  text += ')';
  return text;
}

std::string WriteJSON(TGeometryMode AMode, const std::vector<TGisPoint>& APoints) {
  // Indexed by the mode's number, so the order must follow the values of TGeometryMode.
  static constexpr const char* kTypes[] = {"Point", "MultiPoint", "LineString", "Polygon"};
  std::string text = "{\"type\":\"";
  text += kTypes[AMode];
  text += "\",\"coordinates\":";
  if (AMode == gmPoint) {
    AppendPair(text, APoints.front(), true);
  } else {
    // A polygon is a list of rings, hence one bracket level more than a line: the points 0,0 and
    // 1,0 give [[[0,0],[1,0],[0,0]]].
    text += AMode == gmPolygon ? "[[" : "[";
    AppendPoints(text, APoints, true, false, AMode == gmPolygon);
    text += AMode == gmPolygon ? "]]" : "]";
  }
  text += '}';
  return text;
}

// Works for points, lines and single rings, the kinds that have a coordinate sequence of their
// own. The sequence belongs to the geometry and is not freed here. After false, APoints may be
// partly filled and must be discarded.
bool ReadCoordinates(GEOSContextHandle_t AHandle, const GEOSGeometry* AGeometry, std::vector<TGisPoint>& APoints) {
  const GEOSCoordSequence* sequence = GEOSGeom_getCoordSeq_r(AHandle, AGeometry);
  unsigned int size = 0;
  if (sequence == nullptr || GEOSCoordSeq_getSize_r(AHandle, sequence, &size) == 0) return false;
  APoints.resize(size);
  for (unsigned int i = 0; i < size; ++i) {
    if (GEOSCoordSeq_getXY_r(AHandle, sequence, i, &APoints[i].X, &APoints[i].Y) == 0) return false;
  }
  return true;
}

// The first part of the geometry GEOS read; holes and further parts are not edited.
std::optional<TParsedGeometry> FirstPartOf(GEOSContextHandle_t AHandle, const GEOSGeometry* AGeometry) {
  TParsedGeometry parsed;
  const int type = GEOSGeomTypeId_r(AHandle, AGeometry);
  // An empty geometry such as "POINT EMPTY" parses well but has no vertex to edit, so it gives
  // none.
  if (GEOSisEmpty_r(AHandle, AGeometry) == 1) return std::nullopt;
  const GEOSGeometry* part = AGeometry;
  // The part is owned by AGeometry and must not be destroyed. The type stays that of the whole,
  // which is why the switch lists the multi kinds too; a multipoint is left whole, because its
  // points are all kept.
  if (type == GEOS_MULTILINESTRING || type == GEOS_MULTIPOLYGON) part = GEOSGetGeometryN_r(AHandle, AGeometry, 0);
  switch (type) {
    case GEOS_POINT:
      parsed.Mode = gmPoint;
      if (!ReadCoordinates(AHandle, part, parsed.Points)) return std::nullopt;
      break;
    case GEOS_LINESTRING:
    case GEOS_MULTILINESTRING:
      parsed.Mode = gmLine;
      if (!ReadCoordinates(AHandle, part, parsed.Points)) return std::nullopt;
      break;
    case GEOS_POLYGON:
    case GEOS_MULTIPOLYGON:
      parsed.Mode = gmPolygon;
      if (!ReadCoordinates(AHandle, GEOSGetExteriorRing_r(AHandle, part), parsed.Points)) return std::nullopt;
      // GEOS delivers the ring closed, a, b, c, a. The last vertex goes, because the writer adds
      // it again; otherwise each round trip would lengthen the ring by one.
      if (!parsed.Points.empty()) parsed.Points.pop_back();
      break;
    case GEOS_MULTIPOINT: {
      parsed.Mode = gmMultipoint;
      const int count = GEOSGetNumGeometries_r(AHandle, AGeometry);
      for (int i = 0; i < count; ++i) {
        std::vector<TGisPoint> one;
        // An empty or unreadable member is skipped rather than failing the whole multipoint.
        if (!ReadCoordinates(AHandle, GEOSGetGeometryN_r(AHandle, AGeometry, i), one) || one.empty()) continue;
        parsed.Points.push_back(one.front());
      }
      break;
    }
    default: return std::nullopt;
  }
  return parsed;
}

// The cast matters: isspace is undefined for a negative char, which a non-ASCII byte can be.
void SkipBlanks(std::string_view AText, std::size_t& APos) {
  while (APos < AText.size() && std::isspace(static_cast<unsigned char>(AText[APos])) != 0) ++APos;
}

// Reads "x y" pairs as long as a comma follows and leaves APos on the first other character for
// the caller to judge: "1 2,3 4)" yields two points and stops at the bracket. A third coordinate
// therefore fails at the caller's Expect.
bool ReadPairs(std::string_view AText, std::size_t& APos, std::vector<TGisPoint>& APoints) {
  while (true) {
    TGisPoint point;
    for (double* value : {&point.X, &point.Y}) {
      // from_chars does not skip leading blanks itself.
      SkipBlanks(AText, APos);
      const auto result = std::from_chars(AText.data() + APos, AText.data() + AText.size(), *value);
      if (result.ec != std::errc()) return false;
      APos = static_cast<std::size_t>(result.ptr - AText.data());
    }
    APoints.push_back(point);
    SkipBlanks(AText, APos);
    if (APos >= AText.size() || AText[APos] != ',') return true;
    ++APos;
  }
}

// On a mismatch the character is not consumed, though blanks before it are.
bool Expect(std::string_view AText, std::size_t& APos, char AChar) {
  SkipBlanks(AText, APos);
  if (APos >= AText.size() || AText[APos] != AChar) return false;
  ++APos;
  return true;
}

// The degenerate lines and rings of our own writer: "LINESTRING(x y)", "POLYGON((a,b,a))".
std::optional<TParsedGeometry> ReadDrawingText(std::string_view AText) {
  const std::size_t bracket = AText.find('(');
  if (bracket == std::string_view::npos) return std::nullopt;
  // Not trimmed: "LINESTRING (1 2)" with a blank before the bracket is not recognised, and the
  // writer puts none there.
  const std::string_view word = AText.substr(0, bracket);
  TParsedGeometry parsed;
  std::size_t pos = bracket + 1;
  if (SameTextAscii(word, "LINESTRING")) {
    parsed.Mode = gmLine;
  } else if (SameTextAscii(word, "POLYGON")) {
    parsed.Mode = gmPolygon;
    if (!Expect(AText, pos, '(')) return std::nullopt;
  } else {
    return std::nullopt;
  }
  if (!ReadPairs(AText, pos, parsed.Points) || !Expect(AText, pos, ')')) return std::nullopt;
  if (parsed.Mode == gmPolygon) {
    if (!Expect(AText, pos, ')')) return std::nullopt;
    // A ring of one point is written as a, a and comes back as a. The size check keeps the only
    // vertex of "POLYGON((1 2))", which would otherwise equal itself and be dropped.
    if (parsed.Points.size() > 1 && parsed.Points.front() == parsed.Points.back()) parsed.Points.pop_back();
  }
  SkipBlanks(AText, pos);
  // Anything but blanks after the last bracket rejects the text.
  if (pos != AText.size()) return std::nullopt;
  return parsed;
}

}  // namespace

std::string WriteGeometryText(TGeometryMode AMode, const std::vector<TGisPoint>& APoints, TGeometryFormat AFormat,
                              std::int32_t AEPSG) {
  // No points give an empty text in every format, so EWKT has no lone "SRID=" prefix. AEPSG counts
  // for EWKT only, as in "SRID=4326;POINT(1 2)".
  if (APoints.empty()) return {};
  if (AFormat == gfJSON) return WriteJSON(AMode, APoints);
  std::string wkt = WriteWKT(AMode, APoints);
  if (AFormat == gfEWKT) return "SRID=" + std::to_string(AEPSG) + ";" + wkt;
  return wkt;
}

std::optional<TParsedGeometry> ReadGeometryText(std::string_view AText) {
  // What WriteGeometryText makes for gfEWKT is thus not read back; a caller has to remove the
  // prefix first.
  if (AText.size() >= 5 && SameTextAscii(AText.substr(0, 5), "SRID=")) return std::nullopt;
  TGeosContext geos;
  GEOSWKTReader* reader = GEOSWKTReader_create_r(geos.Get());
  // GEOS wants a null-terminated text, which a string_view does not guarantee.
  const std::string text(AText);
  GEOSGeometry* raw = GEOSWKTReader_read_r(geos.Get(), reader, text.c_str());
  GEOSWKTReader_destroy_r(geos.Get(), reader);
  if (raw == nullptr) return ReadDrawingText(AText);
  // Declared after the context, so it is destroyed before the context its deleter uses.
  const TGeosGeometry geometry(raw, TGeosGeometryDeleter{geos.Get()});
  return FirstPartOf(geos.Get(), geometry.get());
}

// A kind named by the text wins even if ASuppGeom does not contain it; the supported set only
// decides the fallback.
TGeometryMode TGeometryModeState::getGeometryMode(std::string_view AWKTString, TSupportedGeometries ASuppGeom) {
  TGeometryMode mode = gmPoint;
  for (TGeometryMode candidate : {gmPoint, gmMultipoint, gmLine, gmPolygon}) {
    if (ASuppGeom.Contains(candidate)) {
      mode = candidate;
      break;
    }
  }
  const std::size_t bracket = AWKTString.find('(');
  if (bracket == std::string_view::npos) return mode;
  // With an EWKT prefix the word is "SRID=4326;POINT", which matches no kind and leaves the
  // fallback.
  const std::string_view word = AWKTString.substr(0, bracket);
  if (SameTextAscii(word, "POLYGON")) return gmPolygon;
  if (SameTextAscii(word, "LINESTRING")) return gmLine;
  if (SameTextAscii(word, "MULTIPOINT")) return gmMultipoint;
  if (SameTextAscii(word, "POINT")) return gmPoint;
  return mode;
}

}  // namespace varnik
