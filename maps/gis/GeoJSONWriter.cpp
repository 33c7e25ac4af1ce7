// The GeoJSON FeatureCollection of a layer, written straight from its features: a layer of
// 10,000 polygons is the case to keep fast (measured against the library's own GeoJSON driver
// by bench/maps/MapBench), so numbers go through to_chars and text through one buffer.
#include "maps/gis/GeoJSONWriter.h"

#include <array>
#include <charconv>
#include <cmath>

#include "maps/gis/GisLayers.h"

namespace varnik {

namespace {

// Streams a vector layer as GeoJSON text without building a document in memory. WriteLayerGeoJSON
// walks the features once and passes each down through geometry, polygon, ring and position
// writers, which all append to one TJsonOut. That buffer hands its text to the sink whenever a
// size check finds 64 KiB or more, and the final Flush sends the rest. LayerToGeoJSON uses the
// same path with a sink that collects the pieces into one string.
constexpr std::int32_t kGeographicEPSG = 4326;
constexpr std::size_t kChunkSize = 64 * 1024;

// Only Raw and Check test the buffer's size; Char, Coordinate and String just append. Loops that
// write many values must therefore call Check, and the user must call Flush at the end, since the
// destructor sends nothing.
class TJsonOut {
 public:
  // The 4096 bytes beyond the chunk size leave room for appends that pass the limit before the
  // next check, mostly without a new allocation.
  explicit TJsonOut(const std::function<void(std::string_view)>& Sink) : FSink(Sink) { FBuffer.reserve(kChunkSize + 4096); }
  ~TJsonOut() = default;

  void Raw(std::string_view text) {
    FBuffer.append(text);
    if (FBuffer.size() >= kChunkSize) Flush();
  }
  void Char(char ch) { FBuffer.push_back(ch); }

  // Seven decimals (about a centimetre), trailing zeros dropped.
  void Coordinate(double value) {
    std::array<char, 48> text{};
    // Fixed form with seven decimals has a decimal point, so cutting zeros stops there at the
    // latest: 13.4000000 becomes 13.4, and 100.0000000 becomes 100. and then 100.
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 7);
    const char* end = result.ptr;
    while (end > text.data() && end[-1] == '0') --end;
    if (end > text.data() && end[-1] == '.') --end;
    std::string_view digits(text.data(), static_cast<std::size_t>(end - text.data()));
    // A tiny negative value such as -0.00000001 rounds to -0.0000000 and is trimmed to -0; it is
    // written as plain 0.
    if (digits == "-0") digits = "0";
    FBuffer.append(digits);
  }

  void String(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    FBuffer.push_back('"');
    for (const char ch : text) {
      // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would
      // pass the test below 0x20. As unsigned values they are 0x80 or more and are copied
      // unchanged.
      const auto byte = static_cast<unsigned char>(ch);
      if (ch == '"' || ch == '\\') {
        FBuffer.push_back('\\');
        FBuffer.push_back(ch);
      } else if (byte < 0x20) {
        switch (ch) {
          case '\n': FBuffer.append("\\n"); break;
          case '\r': FBuffer.append("\\r"); break;
          case '\t': FBuffer.append("\\t"); break;
          default:
            FBuffer.append("\\u00");
            // JSON wants four hex digits for other control characters. The first two are zero
            // below 0x20, so byte 0x1F adds 1 and f.
            FBuffer.push_back(kHex[byte >> 4]);
            FBuffer.push_back(kHex[byte & 0xF]);
        }
      } else {
        FBuffer.push_back(ch);
      }
    }
    FBuffer.push_back('"');
  }

  void Flush() {
    // The sink gets a view into the buffer that is cleared right after, so it must use or copy the
    // text before it returns.
    if (!FBuffer.empty()) FSink(FBuffer);
    FBuffer.clear();
  }
  void Check() {
    if (FBuffer.size() >= kChunkSize) Flush();
  }

 private:
  const std::function<void(std::string_view)>& FSink;
  std::string FBuffer;
};

void WritePosition(TJsonOut& out, const TGisPoint& point) {
  out.Char('[');
  out.Coordinate(point.X);
  out.Char(',');
  out.Coordinate(point.Y);
  out.Char(']');
}

void WritePositions(TJsonOut& out, const std::vector<TGisPoint>& points, bool reversed) {
  out.Char('[');
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) out.Char(',');
    WritePosition(out, points[reversed ? points.size() - 1 - i : i]);
    out.Check();
  }
  out.Char(']');
}

// Twice the signed area: positive for counter-clockwise rings in x-right, y-up axes.
double SignedArea(const std::vector<TGisPoint>& ring) {
  double sum = 0;
  // j trails i and starts at the last point, so the closing side is counted even in an open ring;
  // a repeated end point adds zero. The unit square (0,0), (1,0), (1,1), (0,1) sums to 2.
  for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
    sum += (ring[j].X - ring[i].X) * (ring[j].Y + ring[i].Y);
  return sum;
}

// Rings closed, outer rings counter-clockwise and holes clockwise (the right-hand rule).
void WriteRing(TJsonOut& out, const std::vector<TGisPoint>& ring, bool outer) {
  if (ring.empty()) {
    out.Raw("[]");
    return;
  }
  const double area = SignedArea(ring);
  // An outer ring with a negative area or a hole with a positive one is written backwards. A ring
  // of zero area keeps its order.
  const bool reversed = outer ? area < 0 : area > 0;
  const bool closed = ring.front() == ring.back();
  out.Char('[');
  for (std::size_t i = 0; i < ring.size(); ++i) {
    if (i > 0) out.Char(',');
    WritePosition(out, ring[reversed ? ring.size() - 1 - i : i]);
    out.Check();
  }
  if (!closed) {
    out.Char(',');
    // The closing position must repeat the one written first, which is the ring's last point when
    // the order is reversed.
    WritePosition(out, ring[reversed ? ring.size() - 1 : 0]);
  }
  out.Char(']');
}

void WritePolygon(TJsonOut& out, const TGisShape& shape, std::size_t index) {
  const std::size_t first = shape.PolygonStarts[index];
  // PolygonStarts holds the index of each polygon's outer ring in Parts, and a polygon ends where
  // the next begins. With starts 0 and 2 and three parts, the first polygon has rings 0 and 1, the
  // second ring 2.
  const std::size_t last = index + 1 < shape.PolygonStarts.size() ? shape.PolygonStarts[index + 1] : shape.Parts.size();
  out.Char('[');
  for (std::size_t ring = first; ring < last; ++ring) {
    if (ring > first) out.Char(',');
    WriteRing(out, shape.Parts[ring], ring == first);
  }
  out.Char(']');
}

// A feature without a shape still needs its geometry member, so null is written. Otherwise each
// case opens the object in its type text, and the brace after the switch closes it.
void WriteGeometry(TJsonOut& out, const TGisShape& shape) {
  if (shape.Kind == TGisGeometryKind::None || shape.Parts.empty()) {
    out.Raw("null");
    return;
  }
  switch (shape.Kind) {
    case TGisGeometryKind::Point:
      // IsMulti keeps a multi shape with a single part in its multi form, so the type is not
      // changed by the number of parts.
      if (!shape.IsMulti && shape.Parts.size() == 1) {
        out.Raw("{\"type\":\"Point\",\"coordinates\":");
        WritePosition(out, shape.Parts[0].front());
      } else {
        out.Raw("{\"type\":\"MultiPoint\",\"coordinates\":[");
        for (std::size_t i = 0; i < shape.Parts.size(); ++i) {
          if (i > 0) out.Char(',');
          WritePosition(out, shape.Parts[i].front());
        }
        out.Char(']');
      }
      break;
    case TGisGeometryKind::Line:
      if (!shape.IsMulti && shape.Parts.size() == 1) {
        out.Raw("{\"type\":\"LineString\",\"coordinates\":");
        WritePositions(out, shape.Parts[0], false);
      } else {
        out.Raw("{\"type\":\"MultiLineString\",\"coordinates\":[");
        for (std::size_t i = 0; i < shape.Parts.size(); ++i) {
          if (i > 0) out.Char(',');
          WritePositions(out, shape.Parts[i], false);
        }
        out.Char(']');
      }
      break;
    case TGisGeometryKind::Polygon:
      if (!shape.IsMulti && shape.PolygonStarts.size() == 1) {
        out.Raw("{\"type\":\"Polygon\",\"coordinates\":");
        WritePolygon(out, shape, 0);
      } else {
        out.Raw("{\"type\":\"MultiPolygon\",\"coordinates\":[");
        for (std::size_t i = 0; i < shape.PolygonStarts.size(); ++i) {
          if (i > 0) out.Char(',');
          WritePolygon(out, shape, i);
        }
        out.Char(']');
      }
      break;
    case TGisGeometryKind::None:
      break;
  }
  out.Char('}');
}

// Fields, keys and values run in parallel: index i means the same field in all three, so values
// needs an entry for every field.
void WriteProperties(TJsonOut& out, const std::vector<TGisField>& fields, const std::vector<std::string>& keys,
                     const std::vector<TGisValue>& values) {
  out.Char('{');
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out.Char(',');
    out.Raw(keys[i]);
    const TGisValue& value = values[i];
    // An unset value becomes null, while an empty text stays an empty JSON string.
    if (!value) {
      out.Raw("null");
    } else if (fields[i].Kind == TGisFieldKind::Integer || fields[i].Kind == TGisFieldKind::Real) {
      out.Raw(*value);  // the layer's point form is a JSON number
    } else {
      out.String(*value);
    }
  }
  out.Char('}');
}

}  // namespace

void WriteLayerGeoJSON(const TGisVectorLayer& Layer, const std::function<void(std::string_view)>& Sink) {
  TJsonOut out(Sink);
  const std::vector<TGisField>& fields = Layer.Fields();
  // Each key once, escaped, with its colon.
  std::vector<std::string> keys;
  {
    std::string collected;
    TJsonOut keyOut([&](std::string_view text) { collected.append(text); });
    for (const TGisField& field : fields) {
      keyOut.String(field.Name);
      keyOut.Char(':');
      keyOut.Flush();
      keys.push_back(std::move(collected));
      collected.clear();
    }
  }
  out.Raw("{\"type\":\"FeatureCollection\",\"features\":[");
  bool first = true;
  // A layer without a system is taken as already in degrees: there is nothing to convert it by.
  const std::int32_t target = Layer.EffectiveEPSG() > 0 ? kGeographicEPSG : 0;
  Layer.ForEachFeature({}, target, [&](const TGisFeature& feature) {
    if (!first) out.Char(',');
    first = false;
    out.Raw("{\"type\":\"Feature\",\"geometry\":");
    WriteGeometry(out, feature.Shape);
    out.Raw(",\"properties\":");
    WriteProperties(out, fields, keys, feature.Values);
    out.Char('}');
    // Checked after every feature as well, since a layer of points never reaches the checks in the
    // line and ring loops.
    out.Check();
    return true;
  });
  out.Raw("]}");
  // Whatever is left below the chunk size goes out only here; for a small layer that is the whole
  // text.
  out.Flush();
}

// Holds the whole text in memory; for a large layer WriteLayerGeoJSON with a sink of its own
// avoids that.
std::string LayerToGeoJSON(const TGisVectorLayer& Layer) {
  std::string text;
  WriteLayerGeoJSON(Layer, [&](std::string_view piece) { text.append(piece); });
  return text;
}

}  // namespace varnik
