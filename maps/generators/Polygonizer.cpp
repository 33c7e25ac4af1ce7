// The grid-to-polygon generator: GDAL's polygoniser traces the areas; their boundaries, each
// between two areas held once, are simplified together by GEOS and the areas rebuilt from them, so
// that simplified neighbours neither overlap nor leave gaps between them.
#include "maps/generators/Polygonizer.h"

#include <gdal.h>
#include <gdal_alg.h>
#include <geos_c.h>
#include <ogr_api.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <vector>

#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "maps/generators/ContourLineGenerator.h"
#include "maps/gis/GisOgr.h"
#include "maps/gis/GisViewer.h"
#include "maps/model/EGISLayers.h"

namespace varnik {

using namespace gisogr;

namespace {

// Both names link separate methods through the viewer. MapPreview_UpdateSources adds the pixel
// copy under the first and Execute looks it up there. Execute adds its result under the second,
// and the save methods find it by that name.
constexpr const char* kInputGrid = "InputGrid";
constexpr const char* kPolygons = "Polygons";
constexpr const char* kDefaultAttributeField = "AREAVALUE";

// One traced area: the cell value and the polygon owning its outline and holes. WriteAreas
// releases Shape to OGR, so the element is empty afterwards.
struct TArea {
  double Value = 0;
  TOgrGeometry Shape;
};

// GDAL calls this during tracing. FALSE makes the polygoniser give up with an error, which
// TraceAreas tells from a real failure by asking the stop function again. An empty function never
// stops.
int PolygonizeProgress(double /*complete*/, const char* /*message*/, void* AStop) {
  const auto* stop = static_cast<const std::function<bool()>*>(AStop);
  return (*stop && (*stop)()) ? FALSE : TRUE;
}

// Traces into a temporary memory layer and moves the geometries out of it. A cancelled trace
// returns an empty list, so the caller has to ask AStop itself to tell it from a grid without
// areas.
std::vector<TArea> TraceAreas(GDALRasterBandH ABand, bool AIgnoreNoData, const std::function<bool()>& AStop) {
  std::vector<TArea> areas;
  // GDAL leaves out the cells whose mask value is 0. With a null mask the NoData cells are traced
  // too and become areas carrying the NoData value.
  GDALRasterBandH mask = AIgnoreNoData ? GDALGetMaskBand(ABand) : nullptr;
  auto work = TGisVectorLayer::CreateMemoryLayer("areas", 0, TGisGeometryKind::Polygon,
                                                 {TGisField{"V", TGisFieldKind::Real, 0, 0}});
  OGRLayerH layer = work->Impl().Layer;
  // No "8CONNECTED" option: areas are 4-connected.
  const CPLErr error =
      GDALFPolygonize(ABand, mask, layer, 0, nullptr, PolygonizeProgress, const_cast<std::function<bool()>*>(&AStop));
  if (error != CE_None) {
    if (AStop && AStop()) return areas;
    throw EVarnikError::CreateStr(CPLGetLastErrorMsg());
  }
  OGR_L_ResetReading(layer);
  while (OGRFeatureH raw = OGR_L_GetNextFeature(layer)) {
    TOgrFeature feature(raw);
    // The geometry is detached from the feature, because it must outlive the feature, which is
    // destroyed at the end of each turn.
    TOgrGeometry shape(OGR_F_StealGeometry(raw));
    if (shape) areas.push_back({OGR_F_GetFieldAsDouble(raw, 0), std::move(shape)});
  }
  return areas;
}

// The traced boundaries on the lattice of cell corners (vertex = row * (columns + 1) + column), cut
// at the corners where three or more boundary edges meet into chains. Each chain lies between two
// areas (or an area and the outside) and is held once; the rings of the areas are sequences of
// chains, so a chain simplified once moves for both its neighbours alike.
class TBoundaryChains {
 public:
  // A grid of n cells has n + 1 corners in each direction. With 3 columns and 2 rows the lattice
  // is 4 by 3, and the corner in row 1, column 2 is vertex 1 * 4 + 2 = 6. AGeoTransform is kept as
  // a pointer and must outlive this object.
  TBoundaryChains(int AColumns, int ARows, const double* AGeoTransform)
      : FColumns(AColumns + 1), FRows(ARows + 1), FTransform(AGeoTransform) {
    FInvertible = GDALInvGeoTransform(const_cast<double*>(AGeoTransform), FInverse) != 0;
  }

  // False when a ring leaves the lattice (not a traced boundary): the areas stay as traced.
  bool Build(const std::vector<TArea>& AAreas) {
    if (!FInvertible) return false;
    FDirections.assign(static_cast<std::size_t>(FColumns) * FRows, 0);
    // The walks of all areas are gathered before any is cut. Whether a corner is a node depends on
    // the edges of every area around it, so FDirections must be complete before ChainsOf asks
    // IsNode.
    std::vector<std::vector<std::vector<std::uint32_t>>> walks(AAreas.size());
    for (std::size_t a = 0; a < AAreas.size(); ++a) {
      OGRGeometryH polygon = AAreas[a].Shape.get();
      for (int r = 0; r < OGR_G_GetGeometryCount(polygon); ++r) {
        std::vector<std::uint32_t> walk;
        if (!WalkOf(OGR_G_GetGeometryRef(polygon, r), walk)) return false;
        // The smallest ring, around a single cell, has four corners; a shorter walk encloses
        // nothing and is dropped.
        if (walk.size() >= 4) walks[a].push_back(std::move(walk));
      }
    }
    // FRings runs parallel to AAreas, so an area keeps its index even if no ring of it remained.
    // Rebuild takes the value by that index.
    FRings.assign(AAreas.size(), {});
    for (std::size_t a = 0; a < walks.size(); ++a)
      for (const std::vector<std::uint32_t>& walk : walks[a]) FRings[a].push_back(ChainsOf(walk));
    return true;
  }

  // All chains simplified together, so no chain crosses another. False when GEOS refuses.
  bool Simplify(GEOSContextHandle_t AHandle, double ATolerance) {
    std::vector<GEOSGeometry*> lines;
    lines.reserve(FChains.size());
    for (const TChain& chain : FChains) {
      GEOSCoordSequence* sequence =
          GEOSCoordSeq_copyFromBuffer_r(AHandle, chain.Points.data(), chain.Points.size() / 2, 0, 0);
      // The line takes over the coordinate sequence, so the lines alone need destroying if a later
      // one fails.
      GEOSGeometry* line = sequence != nullptr ? GEOSGeom_createLineString_r(AHandle, sequence) : nullptr;
      if (line == nullptr) {
        for (GEOSGeometry* made : lines) GEOSGeom_destroy_r(AHandle, made);
        return false;
      }
      lines.push_back(line);
    }
    // From here the collection owns the lines, and they must not be destroyed singly any more.
    TGeosGeometry all(
        GEOSGeom_createCollection_r(AHandle, GEOS_MULTILINESTRING, lines.data(), static_cast<unsigned>(lines.size())),
        {AHandle});
    if (!all) return false;
    TGeosGeometry simple(GEOSTopologyPreserveSimplify_r(AHandle, all.get(), ATolerance), {AHandle});
    // Results are matched to chains by position alone, so a different number of parts makes the
    // whole result unusable.
    if (!simple || GEOSGetNumGeometries_r(AHandle, simple.get()) != static_cast<int>(FChains.size())) return false;
    for (std::size_t i = 0; i < FChains.size(); ++i) {
      const GEOSCoordSequence* sequence =
          GEOSGeom_getCoordSeq_r(AHandle, GEOSGetGeometryN_r(AHandle, simple.get(), static_cast<int>(i)));
      unsigned int size = 0;
      if (sequence == nullptr || GEOSCoordSeq_getSize_r(AHandle, sequence, &size) == 0 || size < 2) return false;
      // GEOS may have dropped points, so the buffer takes the new size. If a later chain fails,
      // some chains are already overwritten; the caller then skips Rebuild and keeps the traced
      // areas.
      FChains[i].Simple.resize(2 * std::size_t{size});
      if (GEOSCoordSeq_copyToBuffer_r(AHandle, sequence, FChains[i].Simple.data(), 0, 0) == 0) return false;
    }
    return true;
  }

  // The areas rebuilt from the simplified chains. A ring the simplification flattened (two chains
  // between the same corners drawn onto one line) keeps its chains as traced.
  std::vector<TArea> Rebuild(const std::vector<TArea>& AAreas) {
    // The area of one cell is the determinant of the transform, which also holds for rotated or
    // sheared grids. It makes the flatness limit below independent of the units.
    const double cellArea = std::fabs(FTransform[1] * FTransform[5] - FTransform[2] * FTransform[4]);
    std::vector<double> xs;
    std::vector<double> ys;
    // Putting a chain back changes the ring on its other side as well, so the rings are looked at
    // a second time when something was reverted. Two passes are the limit.
    for (int pass = 0; pass < 2; ++pass) {
      bool reverted = false;
      for (const std::vector<std::vector<TChainUse>>& rings : FRings)
        for (const std::vector<TChainUse>& ring : rings) {
          RingPoints(ring, xs, ys);
          // A traced ring encloses at least one cell, so an area below a millionth of a cell means
          // it collapsed. With cells of 10 by 10 the limit is 0.0001.
          if (std::fabs(SignedArea(xs, ys)) >= 1e-6 * cellArea) continue;
          for (const TChainUse& use : ring) {
            TChain& chain = FChains[use.Chain];
            // Chains still equal to their traced form are not counted, so a ring with nothing to
            // restore does not cause another pass.
            if (chain.Simple != chain.Points) {
              chain.Simple = chain.Points;
              reverted = true;
            }
          }
        }
      if (!reverted) break;
    }
    std::vector<TArea> result;
    result.reserve(AAreas.size());
    for (std::size_t a = 0; a < FRings.size(); ++a) {
      TOgrGeometry polygon(OGR_G_CreateGeometry(wkbPolygon));
      // The rings keep the order in which the tracer delivered them, the outer ring first and the
      // holes after it, as OGR expects of a polygon.
      for (const std::vector<TChainUse>& ring : FRings[a]) {
        RingPoints(ring, xs, ys);
        OGRGeometryH linear = OGR_G_CreateGeometry(wkbLinearRing);
        OGR_G_SetPoints(linear, static_cast<int>(xs.size()), xs.data(), sizeof(double), ys.data(), sizeof(double),
                        nullptr, 0);
        // The polygon takes over the ring, so it is not destroyed here.
        OGR_G_AddGeometryDirectly(polygon.get(), linear);
      }
      if (OGR_G_GetGeometryCount(polygon.get()) > 0) result.push_back({AAreas[a].Value, std::move(polygon)});
    }
    return result;
  }

 private:
  struct TChain {
    // x, y pairs, from the lattice corners where the boundary turns.
    std::vector<double> Points;
    // The points the rings are put together from. They start as a copy of Points, are replaced by
    // Simplify and may be set back by Rebuild.
    std::vector<double> Simple;
  };
  // One step of a ring: an index into FChains, and whether the ring runs through that chain from
  // its last point to its first. The areas on both sides refer to the same chain.
  struct TChainUse {
    std::size_t Chain;
    bool Reversed;
  };

  // 0 east (column + 1), 1 south (row + 1), 2 west, 3 north; the opposite is d ^ 2.
  int Direction(std::uint32_t AFrom, std::uint32_t ATo) const {
    if (ATo == AFrom + 1) return 0;
    if (ATo == AFrom + static_cast<std::uint32_t>(FColumns)) return 1;
    if (ATo + 1 == AFrom) return 2;
    return 3;
  }
  // A boundary that merely passes through a corner uses two of its four directions. Three or four
  // mean that boundaries meet or touch here, so the chains have to end here.
  bool IsNode(std::uint32_t AVertex) const { return std::popcount(FDirections[AVertex]) >= 3; }

  // The ring as unit steps between lattice corners, its closing point left off.
  bool WalkOf(OGRGeometryH ARing, std::vector<std::uint32_t>& AWalk) {
    const int count = OGR_G_GetPointCount(ARing);
    std::vector<double> xs(static_cast<std::size_t>(count));
    std::vector<double> ys(static_cast<std::size_t>(count));
    if (count > 0) OGR_G_GetPoints(ARing, xs.data(), sizeof(double), ys.data(), sizeof(double), nullptr, 0);
    long column = 0;
    long row = 0;
    for (int i = 0; i < count; ++i) {
      // The inverse transform turns ground coordinates back into column and row. The rounded
      // values are accepted within a millionth of a cell, which absorbs the rounding of the
      // transform.
      const double c = FInverse[0] + xs[i] * FInverse[1] + ys[i] * FInverse[2];
      const double r = FInverse[3] + xs[i] * FInverse[4] + ys[i] * FInverse[5];
      const long nextColumn = std::lround(c);
      const long nextRow = std::lround(r);
      if (std::fabs(c - nextColumn) > 1e-6 || std::fabs(r - nextRow) > 1e-6 || nextColumn < 0 ||
          nextColumn >= FColumns || nextRow < 0 || nextRow >= FRows)
        return false;
      if (i == 0) {
        column = nextColumn;
        row = nextRow;
        AWalk.push_back(static_cast<std::uint32_t>(row * FColumns + column));
        continue;
      }
      if (nextColumn != column && nextRow != row) return false;
      while (column != nextColumn || row != nextRow) {
        const std::uint32_t from = AWalk.back();
        // Moves one corner towards the target, by -1, 0 or 1. The tracer gives the turning points,
        // but nodes can lie in the middle of a straight edge, so an edge from column 2 to 5
        // becomes three steps.
        column += (nextColumn > column) - (nextColumn < column);
        row += (nextRow > row) - (nextRow < row);
        const auto to = static_cast<std::uint32_t>(row * FColumns + column);
        const int direction = Direction(from, to);
        // The edge is entered at both its ends, as leaving one and as the opposite direction at
        // the other. The neighbouring area walks the same edge and sets the same bits again, so a
        // shared edge is not counted twice.
        FDirections[from] |= static_cast<std::uint8_t>(1u << direction);
        FDirections[to] |= static_cast<std::uint8_t>(1u << (direction ^ 2));
        AWalk.push_back(to);
      }
    }
    if (AWalk.size() > 1 && AWalk.back() == AWalk.front()) AWalk.pop_back();
    return true;
  }

  // Cuts one walk at its nodes and returns the chains in ring order. Both neighbours must arrive
  // at the same key and stored direction for a shared chain, although they may walk it in opposite
  // directions and start at different corners.
  std::vector<TChainUse> ChainsOf(const std::vector<std::uint32_t>& AWalk) {
    const std::size_t count = AWalk.size();
    std::vector<TChainUse> uses;
    std::size_t first = count;
    for (std::size_t i = 0; i < count; ++i)
      if (IsNode(AWalk[i])) {
        first = i;
        break;
      }
    // Indices run past the end and wrap around, since the walk is closed but does not repeat its
    // first corner.
    const auto at = [&](std::size_t AIndex) { return AWalk[AIndex % count]; };
    std::vector<std::uint32_t> vertices;
    if (first == count) {
      // A closed boundary without corners of three areas: keyed at its lowest corner, oriented by
      // the smaller of its two steps from there.
      const std::size_t low = static_cast<std::size_t>(std::min_element(AWalk.begin(), AWalk.end()) - AWalk.begin());
      const std::uint32_t vertex = AWalk[low];
      // If the lowest corner is 6 with neighbours 7 and 10 on a lattice four wide, the keys are 24
      // and 25. Whichever way a ring walks, the smaller is 24, so both sides find the same chain.
      const std::uint64_t forward = Key(vertex, at(low + 1));
      const std::uint64_t backward = Key(vertex, at(low + count - 1));
      const bool reversed = backward < forward;
      // Takes count + 1 corners, so the starting corner appears again at the end and the chain is
      // closed.
      for (std::size_t i = 0; i <= count; ++i) vertices.push_back(reversed ? at(low + count - i) : at(low + i));
      uses.push_back({ChainFor(std::min(forward, backward), vertices), reversed});
      return uses;
    }
    // Begins at a node, so no chain is split by the arbitrary start of the ring. The last chain
    // ends at index first + count, which wraps to the same node, so the inner search always ends.
    for (std::size_t start = first; start < first + count;) {
      vertices.clear();
      std::size_t end = start + 1;
      while (!IsNode(at(end))) ++end;
      for (std::size_t i = start; i <= end; ++i) vertices.push_back(at(i));
      // A chain can be named from either end by its first step. The smaller key is chosen and the
      // vertices are turned to match, so the stored direction does not depend on which area came
      // first.
      const std::uint64_t forward = Key(vertices.front(), vertices[1]);
      const std::uint64_t backward = Key(vertices.back(), vertices[vertices.size() - 2]);
      const bool reversed = backward < forward;
      if (reversed) std::reverse(vertices.begin(), vertices.end());
      uses.push_back({ChainFor(std::min(forward, backward), vertices), reversed});
      start = end;
    }
    return uses;
  }

  // Names a directed step: four numbers per corner, one for each direction. One boundary edge
  // leaves a corner in a given direction, so the key belongs to one chain. The product is formed
  // in 64 bits and cannot overflow for a 32-bit vertex.
  std::uint64_t Key(std::uint32_t AFrom, std::uint32_t ATo) const {
    return std::uint64_t{AFrom} * 4 + static_cast<std::uint64_t>(Direction(AFrom, ATo));
  }

  // The first area to reach a chain creates it and the second gets the existing index. The index
  // is taken from the size of FChains before the push, so the map and the vector must grow
  // together.
  std::size_t ChainFor(std::uint64_t AKey, const std::vector<std::uint32_t>& AVertices) {
    const auto [at, isNew] = FChainOfKey.try_emplace(AKey, FChains.size());
    if (!isNew) return at->second;
    TChain chain;
    for (std::size_t i = 0; i < AVertices.size(); ++i) {
      // Only the corners where the boundary turns, and the chain's ends.
      if (i > 0 && i + 1 < AVertices.size() &&
          Direction(AVertices[i - 1], AVertices[i]) == Direction(AVertices[i], AVertices[i + 1]))
        continue;
      // Takes the vertex number apart again: on a lattice four wide, 6 gives column 6 % 4 = 2 and
      // row 6 / 4 = 1. The transform then puts the corner back on the ground.
      const double column = AVertices[i] % static_cast<std::uint32_t>(FColumns);
      const double row = AVertices[i] / static_cast<std::uint32_t>(FColumns);
      chain.Points.push_back(FTransform[0] + column * FTransform[1] + row * FTransform[2]);
      chain.Points.push_back(FTransform[3] + column * FTransform[4] + row * FTransform[5]);
    }
    chain.Simple = chain.Points;
    FChains.push_back(std::move(chain));
    return at->second;
  }

  // Joins the simplified chains into one closed ring, replacing the contents of both vectors. It
  // relies on neighbouring chains still sharing their end points at the nodes.
  void RingPoints(const std::vector<TChainUse>& ARing, std::vector<double>& AXs, std::vector<double>& AYs) const {
    AXs.clear();
    AYs.clear();
    for (const TChainUse& use : ARing) {
      const std::vector<double>& points = FChains[use.Chain].Simple;
      const std::size_t count = points.size() / 2;
      // Each chain after the first begins where the previous one ended, so its first point is
      // skipped to avoid a duplicate.
      for (std::size_t k = AXs.empty() ? 0 : 1; k < count; ++k) {
        const std::size_t i = use.Reversed ? count - 1 - k : k;
        AXs.push_back(points[2 * i]);
        AYs.push_back(points[2 * i + 1]);
      }
    }
    // OGR rings repeat their first point at the end. It is added only where the chains did not
    // already close the ring exactly.
    if (!AXs.empty() && (AXs.front() != AXs.back() || AYs.front() != AYs.back())) {
      AXs.push_back(AXs.front());
      AYs.push_back(AYs.front());
    }
  }

  // The shoelace formula relative to the first point, which keeps precision when coordinates are
  // large and areas small. A unit square gives a sum of 2 and an area of 1, negative for the
  // opposite direction; empty vectors give 0.
  static double SignedArea(const std::vector<double>& AXs, const std::vector<double>& AYs) {
    double sum = 0;
    for (std::size_t i = 1; i < AXs.size(); ++i)
      sum += (AXs[i - 1] - AXs[0]) * (AYs[i] - AYs[0]) - (AXs[i] - AXs[0]) * (AYs[i - 1] - AYs[0]);
    return sum / 2;
  }

  // Counts of corners, one more than the cells in each direction.
  int FColumns;
  int FRows;
  const double* FTransform;
  double FInverse[6]{};
  bool FInvertible = false;
  // One byte per corner, with bit d set when a boundary edge leaves it in direction d.
  std::vector<std::uint8_t> FDirections;
  std::vector<TChain> FChains;
  std::unordered_map<std::uint64_t, std::size_t> FChainOfKey;
  // By area, then ring, then the chains in the order the ring passes them.
  std::vector<std::vector<std::vector<TChainUse>>> FRings;
};

// Takes ownership of AShape by handing it to the feature. A negative AField writes the shape
// without its value.
void WriteArea(OGRGeometryH AShape, double AValue, TGisVectorLayer& ATarget, std::int32_t AField) {
  OGRLayerH layer = ATarget.Impl().Layer;
  TOgrFeature feature(OGR_F_Create(OGR_L_GetLayerDefn(layer)));
  OGR_F_SetGeometryDirectly(feature.get(), AShape);
  if (AField >= 0) OGR_F_SetFieldDouble(feature.get(), AField, AValue);
  if (OGR_L_CreateFeature(layer, feature.get()) != OGRERR_NONE) throw EVarnikError::CreateStr(CPLGetLastErrorMsg());
}

// Empties the shapes of AAreas in both modes, so the list cannot be written twice.
void WriteAreas(std::vector<TArea>& AAreas, bool ASplit, TGisVectorLayer& ATarget, std::string_view AField) {
  const std::int32_t field = ATarget.FieldIndex(AField);
  if (ASplit) {
    for (TArea& area : AAreas) WriteArea(area.Shape.release(), area.Value, ATarget, field);
    return;
  }
  // One multi-part shape per value, in the order the values first appear.
  std::vector<double> order;
  // Areas are joined when their values are exactly equal. The map sorts by value, which is why the
  // order of appearance is kept separately.
  std::map<double, TOgrGeometry> parts;
  for (TArea& area : AAreas) {
    auto [at, isNew] = parts.try_emplace(area.Value);
    if (isNew) {
      order.push_back(area.Value);
      at->second.reset(OGR_G_CreateGeometry(wkbMultiPolygon));
    }
    OGR_G_AddGeometryDirectly(at->second.get(), area.Shape.release());
  }
  for (const double value : order) WriteArea(parts[value].release(), value, ATarget, field);
}

}  // namespace

// Works on the first band and returns without writing anything if there is none. Writing comes
// last, so a run stopped earlier leaves the target untouched.
void GenerateGridPolygons(const TGisRasterLayer& AGrid, TGisVectorLayer& ATarget, std::string_view AField,
                          const TGridToPolygonOptions& AOptions, const std::function<bool()>& AStop) {
  auto* dataset = static_cast<GDALDatasetH>(AGrid.Impl().Dataset.get());
  GDALRasterBandH band = dataset != nullptr ? GDALGetRasterBand(dataset, 1) : nullptr;
  if (band == nullptr) return;
  std::vector<TArea> areas = TraceAreas(band, AOptions.IgnoreNoData, AStop);
  if (AStop && AStop()) return;
  if (AOptions.Tolerance > 0 && !areas.empty()) {
    // The tracer's own transform, so the rings fall on the lattice of cell corners.
    double transform[6] = {0, 1, 0, 0, 0, 1};
    GDALGetGeoTransform(dataset, transform);
    // Counted in cell widths, so one default serves grids in metres and in degrees.
    const double cellWidth = std::hypot(transform[1], transform[4]);
    TBoundaryChains chains(GDALGetRasterXSize(dataset), GDALGetRasterYSize(dataset), transform);
    TGeosContext geos;
    // Should a step fail, the areas stay as traced: unsimplified, but complete.
    if (chains.Build(areas) && chains.Simplify(geos.Get(), AOptions.Tolerance * cellWidth))
      areas = chains.Rebuild(areas);
  }
  if (AStop && AStop()) return;
  WriteAreas(areas, AOptions.SplitShapes, ATarget, AField);
}

// ---- The generator ----

VARNIK_CLASS_DEFINE(TGClass_EGIS_Polygonizer, TGClass_EGIS_GeneratorAbstract, "TGClass_EGIS_Polygonizer")

TGClass_EGIS_Polygonizer::~TGClass_EGIS_Polygonizer() {
  // The source task's function uses this object, so it must have ended before the members go.
  // Cancelling first keeps the wait short.
  if (FSourceTask) {
    FSourceTask->Cancel();
    FSourceTask->Wait();
  }
  CancelAndWaitTask();
}

void TGClass_EGIS_Polygonizer::InitProperties() {
  TGClass_EGIS_GeneratorAbstract::InitProperties();
  if (InitProperty<TG_PropertyByte>(DecimalsIdent)) SetDecimals(2);
  if (InitProperty<TG_PropertyString>(AttributeFieldIdent)) SetAttributeField(kDefaultAttributeField);
  if (InitProperty<TG_PropertyReal>(ToleranceIdent)) SetTolerance(2.0);
  if (InitProperty<TG_PropertyByte>(IgnoreNoDataIdent)) SetIgnoreNoData(true);
  InitProperty<TG_PropertyByte>(SplitShapesIdent);
}

std::string TGClass_EGIS_Polygonizer::GetUserClassName() const { return GetResourceText(kMsgGridToPolygon); }

// An empty property falls back to the default, so the layer's field and the labels always have a
// name.
std::string TGClass_EGIS_Polygonizer::AttributeField() const {
  const std::string field = GetPVString(AttributeFieldIdent);
  return field.empty() ? std::string(kDefaultAttributeField) : field;
}

void TGClass_EGIS_Polygonizer::MapPreview_InitByLayer(TGClass_EGIS_LayerElementar* ASourceLayer) {
  // No base call: the map and the preview's system stay as they are.
  if (ASourceLayer != nullptr) FPixelSource = ASourceLayer->AsPixelLayer();
}

// Waits for the previous source task before starting a new one, so two never work on FPixelCopy at
// once. The copy is made while that pointer is null and reused afterwards.
void TGClass_EGIS_Polygonizer::MapPreview_UpdateSources() {
  if (PreviewGIS() == nullptr || FPixelSource == nullptr) return;
  WaitForSourceTask();
  FSourceTask = GeneratorTaskPool().Run([this](TGeneratorTask& ATask) {
    if (FPixelCopy == nullptr) FPixelCopy = MapPreview_AddPixelCopy(*FPixelSource, kInputGrid);
    ATask.Synchronize([this] { PreviewGIS()->FullExtent(); });
  });
}

void TGClass_EGIS_Polygonizer::WaitForSourceTask() {
  if (FSourceTask) FSourceTask->Wait();
  FSourceTask.reset();
}

std::string TGClass_EGIS_Polygonizer::CanExecuteHint() const {
  if (Running()) return GetResourceText(kMsgProcessAlreadyRunning);
  // Only exactly 0 is refused: a negative tolerance passes and simplifies nothing.
  if (Tolerance() == 0) return GetResourceText(kMsgToleranceValuePositive);
  return {};
}

// The source task must finish first, because it adds the grid that is looked up here. The previous
// result is deleted before a new layer takes its name.
void TGClass_EGIS_Polygonizer::Execute() {
  TVarnik_GisViewerWnd* viewer = PreviewGIS();
  if (viewer == nullptr || Running()) return;
  WaitForSourceTask();
  viewer->Delete(kPolygons);
  // Without a grid the empty layer is still added, with EPSG 0, and the task returns at once.
  TGisRasterLayer* grid = viewer->Get(kInputGrid) != nullptr ? viewer->Get(kInputGrid)->AsPixelLayer() : nullptr;
  // Width 0 takes the shape writer's default width, so the values survive a save.
  const std::string field = AttributeField();
  auto polygons = TGisVectorLayer::CreateMemoryLayer(kPolygons, grid != nullptr ? grid->EffectiveEPSG() : 0,
                                                     TGisGeometryKind::Polygon,
                                                     {TGisField{field, TGisFieldKind::Real, 0, 0}});
  TGisVectorLayer* layer = viewer->AddLayer(std::move(polygons));
  // The settings are read here and copied into the task, so changing a property during the run
  // does not affect it.
  const TGridToPolygonOptions options{IgnoreNoData(), static_cast<float>(Tolerance()), SplitShapes()};
  const std::int32_t decimals = Decimals();
  StartTask(
      [viewer, grid, layer, field, options, decimals](TGeneratorTask& ATask) {
        if (grid == nullptr) return;
        // Held until the task function returns, because the layer being filled and styled already
        // belongs to the viewer.
        TGisViewerLock lock(*viewer);
        GenerateGridPolygons(*grid, *layer, field, options, [&ATask] { return ATask.IsCancelled(); });
        // Rounding follows the writing, so areas are joined by their unrounded values. With two
        // decimals, 1.001 and 1.002 remain separate shapes.
        RoundContourField(*layer, field, decimals);
        TGisRenderParams& params = layer->Params();
        params.SetValue(kGisLabelFieldParam, field);
        params.SetValue("Labels.Position", "MiddleCenter");
        params.SetValue("Labels.Duplicates", "1");
        params.SetValue("Labels.Visible", "1");
        params.SetValue("Transparency", "50");
        params.SetValue("Area.OutlineColor", "FF000000");
        viewer->Update();
      },
      [viewer] { viewer->FullExtent(); });
}

bool TGClass_EGIS_Polygonizer::CanSaveData() const {
  return PreviewGIS() != nullptr && PreviewGIS()->Get(kPolygons) != nullptr;
}

std::string TGClass_EGIS_Polygonizer::GetSaveDataDescription() const {
  return GetResourceText(kMsgSavePolygons) + "...";
}

// A source named height.tif suggests height_polygon; without a source the suggestion is just
// _polygon.
void TGClass_EGIS_Polygonizer::GetSuggestionSaveFileNames(TFileSuggestions& AList) const {
  const std::string stem =
      FPixelSource != nullptr ? std::filesystem::path(FPixelSource->Path()).stem().string() : std::string();
  AList.push_back(std::make_unique<TFileSuggestion>(stem + "_polygon", GetResourceText(kMsgShapeFileFilter)));
}

void TGClass_EGIS_Polygonizer::SaveData(std::int32_t /*AResultIndex*/, const std::string& AFileName) {
  MapPreview_SaveVectorLayer(AFileName, kPolygons);
}

std::string TGClass_EGIS_Polygonizer::GetDisplaySettings(std::int32_t /*AResultIndex*/) const {
  return MapPreview_GetLayerParams(kPolygons);
}

}  // namespace varnik
