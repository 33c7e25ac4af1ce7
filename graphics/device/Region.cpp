// Regions: each figure answers its spans row by row at pixel centres; bands are built from those
// rows the first time they are asked for, so a point test on a huge region costs one row.
#include "graphics/device/Region.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <utility>

#include "graphics/device/CairoPaint.h"
#include "graphics/device/FigureGeometry.h"

namespace varnik {

namespace {

using TSpans = std::vector<TRegionSpan>;
// Stands for "no further change". Being the largest 64-bit value, it loses each std::min against a
// real row, so an operand that has ended does not hold back the other one in a combined region.
constexpr std::int64_t kNoRow = std::numeric_limits<std::int64_t>::max();

// Rows and columns are worked out in 64 bits because offsets can carry them past 32. They are
// pinned to the 32-bit range only when they become spans, bands or figure points, so an overshoot
// sticks at the limit instead of wrapping to the other side.
std::int32_t Clamp32(std::int64_t Value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(Value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// Floor and ceiling of A / B for B > 0, exact in 128 bits.
__int128 FloorDiv(__int128 A, __int128 B) { return A >= 0 ? A / B : -((-A + B - 1) / B); }
// Rounding up is rounding down with the sign turned round: CeilDiv(-7, 2) is -FloorDiv(7, 2) = -3,
// and CeilDiv(7, 2) is -FloorDiv(-7, 2) = 4.
__int128 CeilDiv(__int128 A, __int128 B) { return -FloorDiv(-A, B); }
// The same in 64 bits when both fit: 128-bit division is slow, and rows divide once an edge.
std::int64_t CeilDivFast(__int128 A, __int128 B) {
  constexpr __int128 limit = std::numeric_limits<std::int64_t>::max();
  if (A > -limit && A < limit && B < limit) {
    const auto a = static_cast<std::int64_t>(A), b = static_cast<std::int64_t>(B);
    // Integer division drops the fraction towards zero. A positive quotient must therefore be
    // pushed up by b - 1 first, (7 + 1) / 2 = 4, while a negative one is already rounded up: -(7 /
    // 2) = -3.
    return a >= 0 ? (a + b - 1) / b : -(-a / b);
  }
  return static_cast<std::int64_t>(CeilDiv(A, B));
}

// Spans of one row of two operands combined; both sorted, disjoint and not touching.
TSpans CombineSpans(const TSpans& A, const TSpans& B, TRegionCombine Mode) {
  // A sweep along the row: each span gives an opening and a closing edge. The sort orders by x
  // alone, so edges at the same x come in no fixed order. That is harmless between A and B, but
  // within one operand a close and an open at the same x could be read the wrong way round, hence
  // the demand that its spans do not touch.
  std::vector<std::pair<std::int32_t, int>> edges;  // x, +/-1 for A (bit 0) or B (bit 1)
  edges.reserve(2 * (A.size() + B.size()));
  for (const auto& span : A) edges.insert(edges.end(), {{span.Left, 1}, {span.Right, -1}});
  for (const auto& span : B) edges.insert(edges.end(), {{span.Left, 2}, {span.Right, -2}});
  std::sort(edges.begin(), edges.end(), [](const auto& L, const auto& R) { return L.first < R.first; });
  auto inside = [Mode](bool InA, bool InB) {
    switch (Mode) {
      case TRegionCombine::And: return InA && InB;
      case TRegionCombine::Or: return InA || InB;
      case TRegionCombine::Xor: return InA != InB;
      case TRegionCombine::Diff: return InA && !InB;
    }
    return false;
  };
  TSpans result;
  bool inA = false, inB = false, was = false;
  std::int32_t start = 0;
  for (std::size_t i = 0; i < edges.size();) {
    const std::int32_t x = edges[i].first;
    // Takes in all edges at this x before judging, so no empty or split span appears where
    // operands meet. With A = [0, 4), B = [4, 8) and Or, A closes and B opens at 4, the state
    // stays inside, and the result is the single span [0, 8). This also keeps the result free of
    // touching spans, as the next Combine up the tree needs.
    for (; i < edges.size() && edges[i].first == x; ++i) {
      const int edge = edges[i].second;
      if (edge == 1 || edge == -1)
        inA = edge > 0;
      else
        inB = edge > 0;
    }
    const bool now = inside(inA, inB);
    if (now && !was) start = x;
    if (!now && was) result.push_back({start, x});
    was = now;
  }
  return result;
}

}  // namespace

// A figure node: rows [RowTop, RowBottom) bound its pixels (64 bits, so offsets never wrap).
struct TRegion::TData {
  TRegionFigure Figure;
  // RowTop >= RowBottom means no rows at all. The range is only a bound: rows inside it may still
  // have no pixels, as in a Diff whose second operand covers the first.
  std::int64_t RowTop = 0;
  std::int64_t RowBottom = 0;
  std::int64_t Left = 0, Top = 0, Right = 0, Bottom = 0;        // rectangle and ellipse box
  std::vector<std::pair<std::int64_t, std::int64_t>> Vertices;  // polygon
  // The operands of a Combined node, both set or both null. They are shared with the regions they
  // came from, so combining copies no geometry.
  std::shared_ptr<const TData> First, Second;

  // A polygon's edges by blocks of rows (relative to RowTop, so offsets keep it), so that a row
  // looks only at the edges that may cross it: smoothed contours have thousands of vertices.
  struct TEdgeIndex {
    static constexpr std::int64_t kBlockRows = 32;
    std::vector<std::uint32_t> BlockStart;  // per block, into Edges; one more at the end
    std::vector<std::uint32_t> Edges;       // edge i runs from vertex i to the next
    std::vector<std::int64_t> VertexRows;   // sorted, relative to RowTop
  };
  std::shared_ptr<const TEdgeIndex> EdgeIndex;
  void IndexEdges();
  template <typename Visit>
  void ForEachEdgeNear(std::int64_t Y, Visit&& Edge) const;

  TSpans RowSpans(std::int64_t Y) const;
  // The first row after Y whose spans may differ from Y's.
  std::int64_t NextChange(std::int64_t Y) const;
  std::shared_ptr<TData> Shifted(std::int64_t DX, std::int64_t DY) const;

  // Built once, on first use.
  mutable std::once_flag BandsBuilt;
  // Each band names its stretch of Spans by first index and count, so the two vectors are filled
  // together and mean nothing apart. They are mutable because a const region builds them on
  // demand.
  mutable std::vector<TRegionBand> Bands;
  mutable std::vector<TRegionSpan> Spans;
  void BuildBands() const;
  // A rectangle within 32 bits answers box, tests and containment from its corners: a sign fill
  // makes one for every layer it fills, and building its one band cost more than the answers.
  bool PlainRectangle(TRect32& Box) const;

 private:
  TSpans EllipseSpans(std::int64_t Y) const;
  TSpans PolygonSpans(std::int64_t Y) const;
};

// Gives the row's pixels as sorted half-open spans that neither overlap nor touch. The range test
// comes first because PolygonSpans uses the row to pick an index block and must not see one
// outside the figure.
TSpans TRegion::TData::RowSpans(std::int64_t Y) const {
  if (Y < RowTop || Y >= RowBottom) return {};
  switch (Figure.Kind) {
    case TRegionFigureKind::Empty: return {};
    case TRegionFigureKind::Rectangle: return {{Clamp32(Left), Clamp32(Right)}};
    case TRegionFigureKind::Ellipse: return EllipseSpans(Y);
    case TRegionFigureKind::Polygon: return PolygonSpans(Y);
    // Each operand checks the row against its own range, so a row that only one of them reaches
    // combines with an empty list and needs no special case.
    case TRegionFigureKind::Combined: return CombineSpans(First->RowSpans(Y), Second->RowSpans(Y), Figure.Mode);
  }
  return {};
}

// With u = 2x + 1 − (l + r), v = 2y + 1 − (t + b), A = r − l, B = b − t, a pixel centre is inside
// when u²B² + v²A² < A²B², or on the curve left of the centre (left edges in). Centres never lie
// on the four extreme points, since u = ±A and v = ±B have the wrong parity.
TSpans TRegion::TData::EllipseSpans(std::int64_t Y) const {
  const __int128 a = Right - Left, b = Bottom - Top;
  // Doubling the coordinates keeps half-pixel centres in whole numbers. For the box (0, 0)-(4, 4)
  // and row 0, v = 1 - 4 = -3 and reach = 16 * (16 - 9) = 112. The columns have u = -3, -1, 1, 3,
  // and u * u * 16 < 112 holds for -1 and 1 only, so the row is [1, 3).
  const __int128 v = 2 * __int128(Y) + 1 - (Top + Bottom);
  const __int128 reach = a * a * (b * b - v * v);  // u²B² must stay below this
  if (reach <= 0) return {};
  auto inside = [&](__int128 U) {
    const __int128 lhs = U * U * b * b;
    return lhs < reach || (lhs == reach && U < 0);
  };
  // u of column x rises by 2; start near the real root and step onto the exact edge.
  const double root = std::sqrt(static_cast<double>(reach)) / static_cast<double>(b);
  const __int128 base = 1 - (Left + Right);  // u of column 0
  auto columnOf = [&](double U) { return static_cast<__int128>(std::floor((U - static_cast<double>(base)) / 2)); };
  // The double root is only a guess. The first loop moves left while the neighbour is still
  // inside, the second moves right off columns that are outside. The second stops at the centre,
  // which keeps it finite on a row where no column is inside.
  __int128 first = columnOf(-root);
  while (inside(2 * (first - 1) + base)) --first;
  while (!inside(2 * first + base) && 2 * first + base < 0) ++first;
  __int128 last = columnOf(root);
  while (inside(2 * (last + 1) + base)) ++last;
  while (!inside(2 * last + base) && 2 * last + base > 0) --last;
  // Narrow ellipses can miss every centre in a row. In a box 2 wide and 10 high, row 0 has reach =
  // 4 * (100 - 81) = 76, but both columns need 1 * 100. The searches stop at first = 1 and last =
  // 0, and the row is empty.
  if (last < first || !inside(2 * first + base)) return {};
  return {{Clamp32(static_cast<std::int64_t>(first)), Clamp32(static_cast<std::int64_t>(last) + 1)}};
}

// Polygons up to this many rows get an edge index; taller ones scan every edge per row.
constexpr std::int64_t kIndexedPolygonRows = std::int64_t(1) << 22;

// Needs Vertices, RowTop and RowBottom to be final, since blocks are counted from RowTop. It runs
// as a counting sort: count the edges per block, sum the counts into start positions, then write
// each edge number into its places. An edge is listed in each block it passes through.
void TRegion::TData::IndexEdges() {
  const std::int64_t rows = RowBottom - RowTop;
  // Without an index, ForEachEdgeNear falls back to all edges, so returning here costs speed and
  // not correctness. A polygon with all vertices on one row has no rows and needs none.
  if (rows <= 0 || rows > kIndexedPolygonRows) return;
  auto index = std::make_shared<TEdgeIndex>();
  const std::size_t blocks = static_cast<std::size_t>((rows + TEdgeIndex::kBlockRows - 1) / TEdgeIndex::kBlockRows);
  const std::size_t count = Vertices.size();
  // The blocks an edge passes through, first and last included. The lower end is exclusive, hence
  // bottom - 1: an edge over rows 10 to 64 ends on row 63 and gets blocks 0 and 1, not 2.
  // Horizontal edges must be skipped before the call, because for them bottom - 1 lies above top.
  auto blockRange = [&](std::size_t I) {
    const std::int64_t top = std::min(Vertices[I].second, Vertices[(I + 1) % count].second) - RowTop;
    const std::int64_t bottom = std::max(Vertices[I].second, Vertices[(I + 1) % count].second) - RowTop;
    return std::pair<std::size_t, std::size_t>(static_cast<std::size_t>(top / TEdgeIndex::kBlockRows),
                                               static_cast<std::size_t>((bottom - 1) / TEdgeIndex::kBlockRows));
  };
  index->BlockStart.assign(blocks + 1, 0);
  for (std::size_t i = 0; i < count; ++i) {
    if (Vertices[i].second == Vertices[(i + 1) % count].second) continue;  // never crosses a row centre
    const auto [first, last] = blockRange(i);
    // Counts go one slot further on, so the running sum below leaves in BlockStart[b] the number
    // of entries before block b, and in the last slot the total.
    for (std::size_t b = first; b <= last; ++b) ++index->BlockStart[b + 1];
  }
  for (std::size_t b = 0; b < blocks; ++b) index->BlockStart[b + 1] += index->BlockStart[b];
  index->Edges.resize(index->BlockStart[blocks]);
  // A write cursor for each block, starting at the block's first slot. BlockStart itself must stay
  // untouched, as lookups read it.
  std::vector<std::uint32_t> fill(index->BlockStart.begin(), index->BlockStart.end() - 1);
  for (std::size_t i = 0; i < count; ++i) {
    if (Vertices[i].second == Vertices[(i + 1) % count].second) continue;
    const auto [first, last] = blockRange(i);
    for (std::size_t b = first; b <= last; ++b) index->Edges[fill[b]++] = static_cast<std::uint32_t>(i);
  }
  // NextChange searches these for the next vertex below a row. Horizontal edges are left out of
  // Edges, but their vertices are here too, as each vertex is added.
  for (const auto& vertex : Vertices) index->VertexRows.push_back(vertex.second - RowTop);
  std::sort(index->VertexRows.begin(), index->VertexRows.end());
  EdgeIndex = std::move(index);
}

// Calls Edge with the number of each edge that may cross row Y. These are candidates only: a block
// holds 32 rows, and without an index every edge comes, so callers must test the rows themselves.
// With an index, Y must lie in [RowTop, RowBottom), or the block number is out of range.
template <typename Visit>
void TRegion::TData::ForEachEdgeNear(std::int64_t Y, Visit&& Edge) const {
  if (!EdgeIndex) {
    for (std::size_t i = 0; i < Vertices.size(); ++i) Edge(i);
    return;
  }
  const auto block = static_cast<std::size_t>((Y - RowTop) / TEdgeIndex::kBlockRows);
  for (std::uint32_t at = EdgeIndex->BlockStart[block]; at < EdgeIndex->BlockStart[block + 1]; ++at)
    Edge(EdgeIndex->Edges[at]);
}

// The row's centre line y + 0.5 never meets a vertex. An edge crossing it at X covers the pixels
// from ceil(X − 0.5): a centre on an edge lies in (left edges in); the rule picks the spans.
TSpans TRegion::TData::PolygonSpans(std::int64_t Y) const {
  std::vector<std::pair<std::int64_t, int>> crossings;
  const std::size_t count = Vertices.size();
  ForEachEdgeNear(Y, [&](std::size_t I) {
    auto [x0, y0] = Vertices[I];
    auto [x1, y1] = Vertices[(I + 1) % count];
    // The edge is turned to run downwards so that one formula serves both ways, and its original
    // sense is kept as +1 or -1 for the winding rule.
    int direction = 1;
    if (y0 > y1) {
      std::swap(x0, x1);
      std::swap(y0, y1);
      direction = -1;
    }
    // The half-open test counts a vertex shared by two edges once, and it drops horizontal edges,
    // so dy below is above zero.
    if (!(y0 <= Y && Y < y1)) return;
    const __int128 dy = y1 - y0;
    // This is ceil(X - 0.5) put over the common denominator 2 * dy, so no rounding enters. For an
    // edge from (0, 0) to (4, 4) at row 1 it gives -1 * 4 + 3 * 4 = 8, and 8 / 8 = 1: the line
    // meets the centre of pixel 1 exactly, and that pixel counts as right of the edge.
    const __int128 numerator = (2 * __int128(x0) - 1) * dy + (2 * (__int128(Y) - y0) + 1) * (x1 - x0);
    crossings.emplace_back(CeilDivFast(numerator, 2 * dy), direction);
  });
  std::sort(crossings.begin(), crossings.end());
  TSpans result;
  int winding = 0;
  // Each pass judges the stretch between one crossing and the next. The polygon is closed, so
  // crossings come in even number and their directions sum to zero: nothing is inside after the
  // last one. Crossings in the same column make an empty stretch, which is skipped, but their
  // winding has been counted by then.
  for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
    winding += crossings[i].second;
    const bool inside = Figure.Rule == TRegionFillRule::Winding ? winding != 0 : (i % 2 == 0);
    const std::int32_t left = Clamp32(crossings[i].first), right = Clamp32(crossings[i + 1].first);
    if (!inside || left >= right) continue;
    // Stretches that meet are joined, since CombineSpans and Test both rely on spans that do not
    // touch. Under the winding rule a crossing inside the figure, from 1 to 2 say, would otherwise
    // split a row in two.
    if (!result.empty() && result.back().Right >= left)
      result.back().Right = std::max(result.back().Right, right);
    else
      result.push_back({left, right});
  }
  return result;
}

// The answer is greater than Y, which is what lets the loops in BuildBands, IsEmpty and Test end.
// It may name a row where nothing changes after all, but must not step over one that differs.
std::int64_t TRegion::TData::NextChange(std::int64_t Y) const {
  if (Y < RowTop) return RowTop;
  if (Y >= RowBottom) return kNoRow;
  switch (Figure.Kind) {
    case TRegionFigureKind::Polygon: {
      const std::size_t count = Vertices.size();
      bool slanted = false;
      ForEachEdgeNear(Y, [&](std::size_t I) {
        const auto& [x0, y0] = Vertices[I];
        const auto& [x1, y1] = Vertices[(I + 1) % count];
        slanted = slanted || (x0 != x1 && std::min(y0, y1) <= Y && Y < std::max(y0, y1));
      });
      // A slanted edge can move its crossing on any row, so the next row has to be worked out.
      // Only when all edges crossing this row are vertical can rows be skipped.
      if (slanted) return Y + 1;
      // Else the spans hold until the next vertex.
      std::int64_t next = RowBottom;
      if (EdgeIndex) {
        const auto above = std::upper_bound(EdgeIndex->VertexRows.begin(), EdgeIndex->VertexRows.end(), Y - RowTop);
        if (above != EdgeIndex->VertexRows.end()) next = std::min(next, *above + RowTop);
      } else {
        for (const auto& vertex : Vertices)
          if (vertex.second > Y) next = std::min(next, vertex.second);
      }
      return next;
    }
    case TRegionFigureKind::Ellipse: return Y + 1;
    case TRegionFigureKind::Combined: return std::min(First->NextChange(Y), Second->NextChange(Y));
    default: return RowBottom;
  }
}

// Fills Box and answers true only for a rectangle whose corners all fit, which can fail after a
// large Offset. FromBox refuses boxes without area, so a true answer also means that there are
// pixels, and IsEmpty relies on that.
bool TRegion::TData::PlainRectangle(TRect32& Box) const {
  if (Figure.Kind != TRegionFigureKind::Rectangle) return false;
  constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min(), high = std::numeric_limits<std::int32_t>::max();
  for (const std::int64_t v : {Left, Top, Right, Bottom})
    if (v < low || v > high) return false;
  Box = {static_cast<std::int32_t>(Left), static_cast<std::int32_t>(Top), static_cast<std::int32_t>(Right),
         static_cast<std::int32_t>(Bottom)};
  return true;
}

void TRegion::TData::BuildBands() const {
  TSpans previous;
  for (std::int64_t y = RowTop; y < RowBottom;) {
    TSpans row = RowSpans(y);
    // An operand of an And can run on past the combined range, so its next change is cut to
    // RowBottom.
    const std::int64_t next = std::min(NextChange(y), RowBottom);
    if (!row.empty()) {
      // NextChange may stop where nothing differs, so the rows are compared. A square from 0 to 10
      // with an extra vertex halfway down one side is read at rows 0 and 5, and the second reading
      // only lengthens the first band to 0-10.
      if (!Bands.empty() && Bands.back().Bottom == y && row == previous) {
        Bands.back().Bottom = Clamp32(next);
      } else {
        // The band is stored before its spans are appended, because Spans.size() at this point is
        // the index of its first span.
        Bands.push_back({Clamp32(y), Clamp32(next), static_cast<std::uint32_t>(Spans.size()),
                         static_cast<std::uint32_t>(row.size())});
        Spans.insert(Spans.end(), row.begin(), row.end());
      }
    }
    previous = std::move(row);
    y = next;
  }
}

// Makes a moved copy of the whole tree. Bands are not carried over, so the new node builds its own
// when asked.
std::shared_ptr<TRegion::TData> TRegion::TData::Shifted(std::int64_t DX, std::int64_t DY) const {
  auto result = std::make_shared<TData>();
  result->Figure = Figure;
  result->RowTop = RowTop + DY;
  result->RowBottom = RowBottom + DY;
  result->Left = Left + DX;
  result->Right = Right + DX;
  result->Top = Top + DY;
  result->Bottom = Bottom + DY;
  for (auto [x, y] : Vertices) result->Vertices.emplace_back(x + DX, y + DY);
  result->EdgeIndex = EdgeIndex;  // relative to RowTop
  // Row answers come from Left, Right and Vertices, which keep their 64-bit places. Only the
  // figure's public points are pinned to 32 bits.
  for (auto& point : result->Figure.Points) point = {Clamp32(point.x + DX), Clamp32(point.y + DY)};
  if (First) {
    result->First = First->Shifted(DX, DY);
    result->Second = Second->Shifted(DX, DY);
    // The copied Figure still points to the operands at their old place, so both links are set
    // anew. Each pointer shares ownership of the whole operand node while pointing at the Figure
    // inside it, which keeps that node alive for as long as someone holds the figure.
    result->Figure.First = std::shared_ptr<const TRegionFigure>(result->First, &result->First->Figure);
    result->Figure.Second = std::shared_ptr<const TRegionFigure>(result->Second, &result->Second->Figure);
  }
  return result;
}

TRegion::TRegion() : FData(std::make_shared<const TData>()) {}
TRegion::TRegion(std::shared_ptr<const TData> Data) : FData(std::move(Data)) {}

namespace {

// The platform orders a box's corners itself.
TRect32 Ordered(const TRect32& Box) {
  return {std::min(Box.left, Box.right), std::min(Box.top, Box.bottom), std::max(Box.left, Box.right),
          std::max(Box.top, Box.bottom)};
}

}  // namespace

TRegion TRegion::FromBox(TRegionFigureKind Kind, const TRect32& Box) {
  const TRect32 box = Ordered(Box);
  // Equal corners on either axis leave no pixels, so the default region with its zero rows is
  // returned.
  if (box.left == box.right || box.top == box.bottom) return {};
  auto data = std::make_shared<TData>();
  data->Figure.Kind = Kind;
  // Upper left first, lower right second: AppendFigurePath reads the points in this order, and
  // positive half axes for its ellipse depend on it.
  data->Figure.Points = {{box.left, box.top}, {box.right, box.bottom}};
  data->Left = box.left;
  data->Top = data->RowTop = box.top;
  data->Right = box.right;
  data->Bottom = data->RowBottom = box.bottom;
  return TRegion(std::move(data));
}

TRegion TRegion::FromRect(const TRect32& Box) { return FromBox(TRegionFigureKind::Rectangle, Box); }
TRegion TRegion::FromEllipse(const TRect32& Box) { return FromBox(TRegionFigureKind::Ellipse, Box); }

TRegion TRegion::FromPolygon(std::span<const TPoint32> Points, TRegionFillRule Rule) {
  if (Points.size() < 3) return {};
  auto data = std::make_shared<TData>();
  data->Figure.Kind = TRegionFigureKind::Polygon;
  data->Figure.Points.assign(Points.begin(), Points.end());
  data->Figure.Rule = Rule;
  // The range starts inside out so that the first point sets both ends.
  data->RowTop = std::numeric_limits<std::int64_t>::max();
  data->RowBottom = std::numeric_limits<std::int64_t>::min();
  for (const TPoint32& point : Points) {
    data->Vertices.emplace_back(point.x, point.y);
    data->RowTop = std::min<std::int64_t>(data->RowTop, point.y);
    data->RowBottom = std::max<std::int64_t>(data->RowBottom, point.y);
  }
  data->IndexEdges();
  return TRegion(std::move(data));
}

TRegion TRegion::Combine(const TRegion& First, const TRegion& Second, TRegionCombine Mode) {
  auto data = std::make_shared<TData>();
  data->Figure.Kind = TRegionFigureKind::Combined;
  data->Figure.Mode = Mode;
  data->First = First.FData;
  data->Second = Second.FData;
  data->Figure.First = std::shared_ptr<const TRegionFigure>(First.FData, &First.FData->Figure);
  data->Figure.Second = std::shared_ptr<const TRegionFigure>(Second.FData, &Second.FData->Figure);
  const TData& a = *First.FData;
  const TData& b = *Second.FData;
  const bool aEmpty = a.RowTop >= a.RowBottom, bEmpty = b.RowTop >= b.RowBottom;
  switch (Mode) {
    case TRegionCombine::And:
      // Operands with no row in common leave the range inverted: rows 0-10 and 20-30 give RowTop
      // 20 and RowBottom 10. Loops over the rows then do nothing, and the next Combine takes the
      // region as empty.
      data->RowTop = std::max(a.RowTop, b.RowTop);
      data->RowBottom = std::min(a.RowBottom, b.RowBottom);
      break;
    case TRegionCombine::Diff:
      data->RowTop = a.RowTop;
      data->RowBottom = a.RowBottom;
      break;
    default:
      // An empty operand must not stretch the range. A default region has rows 0 to 0, and a plain
      // minimum with a region at 1000-1010 would give 0-1010. If both are empty, the second one's
      // empty range is taken over.
      data->RowTop = aEmpty ? b.RowTop : bEmpty ? a.RowTop : std::min(a.RowTop, b.RowTop);
      data->RowBottom = aEmpty ? b.RowBottom : bEmpty ? a.RowBottom : std::max(a.RowBottom, b.RowBottom);
  }
  return TRegion(std::move(data));
}

std::span<const TRegionBand> TRegion::Bands() const {
  // Threads that share the node may ask at the same moment; call_once lets one build while the
  // others wait. The spans returned here and by Spans() look into the node, so they hold only
  // while some region keeps it alive.
  std::call_once(FData->BandsBuilt, [this] { FData->BuildBands(); });
  return FData->Bands;
}

std::span<const TRegionSpan> TRegion::Spans() const {
  // Called for its effect: without it the spans may not have been built yet.
  Bands();
  return FData->Spans;
}

// Stops at the first row with pixels, so a huge region need not be built.
bool TRegion::IsEmpty() const {
  if (TRect32 rect; FData->PlainRectangle(rect)) return false;
  for (std::int64_t y = FData->RowTop; y < FData->RowBottom; y = FData->NextChange(y))
    if (!FData->RowSpans(y).empty()) return false;
  return true;
}

TRect32 TRegion::BoundingBox() const {
  if (TRect32 rect; FData->PlainRectangle(rect)) return rect;
  const auto bands = Bands();
  if (bands.empty()) return {};
  const auto spans = Spans();
  // Bounds the pixels, not the figure. An ellipse in the box (0, 0)-(2, 10) has empty first and
  // last rows, so the answer is (0, 1)-(2, 9). Bands run downwards and spans to the right, so the
  // ends of each list suffice.
  TRect32 box{std::numeric_limits<std::int32_t>::max(), bands.front().Top, std::numeric_limits<std::int32_t>::min(),
              bands.back().Bottom};
  for (const TRegionBand& band : bands) {
    box.left = std::min(box.left, spans[band.FirstSpan].Left);
    box.right = std::max(box.right, spans[band.FirstSpan + band.SpanCount - 1].Right);
  }
  return box;
}

bool TRegion::Contains(TPoint32 Pixel) const {
  if (TRect32 rect; FData->PlainRectangle(rect))
    return rect.left <= Pixel.x && Pixel.x < rect.right && rect.top <= Pixel.y && Pixel.y < rect.bottom;
  for (const TRegionSpan& span : FData->RowSpans(Pixel.y))
    if (span.Left <= Pixel.x && Pixel.x < span.Right) return true;
  return false;
}

// Regions of up to this many rows answer rectangle tests from their bands, built once: a fill
// tests every cell of its grid against one region.
constexpr std::int64_t kBandedTestRows = 1 << 16;

TRegionOverlap TRegion::Test(const TRect32& Box) const {
  const TRect32 box = Ordered(Box);
  if (box.left == box.right || box.top == box.bottom) return TRegionOverlap::Outside;
  if (TRect32 rect; FData->PlainRectangle(rect)) {
    if (box.right <= rect.left || box.left >= rect.right || box.bottom <= rect.top || box.top >= rect.bottom)
      return TRegionOverlap::Outside;
    const bool within = rect.left <= box.left && box.right <= rect.right && rect.top <= box.top && box.bottom <= rect.bottom;
    return within ? TRegionOverlap::Inside : TRegionOverlap::Partly;
  }
  bool anyIn = false, anyOut = false;
  // Takes one row, or a band of equal rows, and notes whether it has box pixels inside and
  // outside. Since spans never touch, the box's width is covered only if a single span covers it.
  auto row = [&](std::span<const TRegionSpan> Spans) {
    bool rowWhole = false;
    for (const TRegionSpan& span : Spans) {
      if (span.Right <= box.left || span.Left >= box.right) continue;
      anyIn = true;
      rowWhole = rowWhole || (span.Left <= box.left && span.Right >= box.right);
    }
    anyOut = anyOut || !rowWhole;
  };
  if (FData->RowBottom - FData->RowTop <= kBandedTestRows) {
    const auto bands = Bands();
    const auto spans = Spans();
    // Rows without pixels have no band, so they show up as gaps. For a box over rows 0-10 and a
    // first band starting at 2, 2 > 0 marks pixels outside. The check after the loop does the same
    // for rows below the last band; after an early exit both flags are set already and it alters
    // nothing.
    std::int32_t covered = box.top;  // rows above this one were seen
    auto band = std::upper_bound(bands.begin(), bands.end(), box.top,
                                 [](std::int32_t Top, const TRegionBand& Band) { return Top < Band.Bottom; });
    for (; band != bands.end() && band->Top < box.bottom && !(anyIn && anyOut); ++band) {
      anyOut = anyOut || band->Top > covered;
      row(spans.subspan(band->FirstSpan, band->SpanCount));
      covered = band->Bottom;
    }
    anyOut = anyOut || covered < box.bottom;
  } else {
    // Row by row, jumping over rows that cannot differ, so it costs the box's changes.
    for (std::int64_t y = box.top; y < box.bottom && !(anyIn && anyOut);
         y = std::min<std::int64_t>(FData->NextChange(y), box.bottom))
      row(FData->RowSpans(y));
  }
  return !anyIn ? TRegionOverlap::Outside : anyOut ? TRegionOverlap::Partly : TRegionOverlap::Inside;
}

TRegion TRegion::Offset(std::int32_t DX, std::int32_t DY) const { return TRegion(FData->Shifted(DX, DY)); }

TRegion TRegion::ClippedTo(const TRect32& Box) const {
  // Only rows are compared. A region whose rows fit is returned as it is, even if its columns
  // reach beyond the box.
  if (FData->RowTop >= Box.top && FData->RowBottom <= Box.bottom) return *this;
  return Combine(*this, FromRect(Box), TRegionCombine::And);
}

TRegion TRegion::ShownPart(const TRect32& Box) const {
  constexpr std::int64_t kRowsWalkedOutside = 1 << 16;
  // Clipping makes a new node whose bands must be built afresh, so it is done only when many rows
  // would be walked for nothing. With a box over rows 0-1000, a region of rows 0-60000 has 59000
  // outside and stays whole, while one of rows 0-100000 has 99000, above 65536, and is clipped.
  const std::int64_t outside = std::max<std::int64_t>(0, std::int64_t{Box.top} - FData->RowTop) +
                               std::max<std::int64_t>(0, FData->RowBottom - Box.bottom);
  return outside <= kRowsWalkedOutside ? *this : ClippedTo(Box);
}

std::vector<TRect32> TRegion::Rects() const {
  std::vector<TRect32> rects;
  const auto spans = Spans();
  for (const TRegionBand& band : Bands())
    for (std::uint32_t i = 0; i < band.SpanCount; ++i)
      rects.push_back({spans[band.FirstSpan + i].Left, band.Top, spans[band.FirstSpan + i].Right, band.Bottom});
  return rects;
}

const TRegionFigure& TRegion::Figure() const { return FData->Figure; }

// Bands merge equal neighbouring rows, so equal pixel sets give equal bands.
bool TRegion::operator==(const TRegion& Other) const {
  const auto bands = Bands(), otherBands = Other.Bands();
  // FirstSpan need not be compared, as it is the sum of the counts before it. Left and right ends
  // follow below.
  if (!std::equal(bands.begin(), bands.end(), otherBands.begin(), otherBands.end(),
                  [](const TRegionBand& A, const TRegionBand& B) {
                    return A.Top == B.Top && A.Bottom == B.Bottom && A.SpanCount == B.SpanCount;
                  }))
    return false;
  const auto spans = Spans(), otherSpans = Other.Spans();
  return std::equal(spans.begin(), spans.end(), otherSpans.begin(), otherSpans.end());
}

// Visits rows downwards and spans left to right, with half-open column ranges. A null Region means
// no restriction, so the whole Box is visited. Box must have its corners in order: a reversed one
// visits nothing, whereas Test would turn it round.
void ForEachRowSpan(const TRegion* Region, const TRect32& Box,
                    const std::function<void(std::int32_t, std::int32_t, std::int32_t)>& Visit) {
  if (Box.left >= Box.right || Box.top >= Box.bottom) return;
  if (Region == nullptr) {
    for (std::int32_t y = Box.top; y < Box.bottom; ++y) Visit(y, Box.left, Box.right);
    return;
  }
  // Kept in a variable because spans and bands look into its node.
  const TRegion clipped = Region->ShownPart(Box);
  const auto spans = clipped.Spans();
  for (const TRegionBand& band : clipped.Bands()) {
    if (band.Bottom <= Box.top) continue;
    if (band.Top >= Box.bottom) break;
    for (std::int32_t y = std::max(band.Top, Box.top); y < std::min(band.Bottom, Box.bottom); ++y) {
      for (std::uint32_t i = 0; i < band.SpanCount; ++i) {
        const TRegionSpan& span = spans[band.FirstSpan + i];
        // ShownPart may leave columns and rows outside the box, so both are cut here.
        const std::int32_t left = std::max(span.Left, Box.left), right = std::min(span.Right, Box.right);
        if (left < right) Visit(y, left, right);
      }
    }
  }
}

// Adds one rectangle per span of each band to the current path without starting a new one. Work is
// limited to the rows around the current clip, since nothing beyond it can show.
void AppendRegionPath(cairo_t* Context, const TRegion& Region) {
  double left = 0, top = 0, right = 0, bottom = 0;
  cairo_clip_extents(Context, &left, &top, &right, &bottom);
  const auto whole = [](double Value) {
    // A double beyond the 32-bit range has no defined conversion, so it is clamped before the
    // cast. The edges are rounded outwards, so a partly covered pixel stays in.
    return static_cast<std::int32_t>(std::clamp(Value, -kCoordinateLimit, kCoordinateLimit));
  };
  const TRect32 shown{whole(std::floor(left)), whole(std::floor(top)), whole(std::ceil(right)),
                      whole(std::ceil(bottom))};
  for (const TRect32& rect : Region.ShownPart(shown).Rects()) AddCairoRectangle(Context, rect);
}

// Cairo intersects the new clip with the one in force, so a caller that wants the old one back
// must save and restore the context. An empty region leaves an empty path, which clips everything
// away.
void ClipToRegionPixels(cairo_t* Context, const TRegion& Region) {
  cairo_new_path(Context);
  AppendRegionPath(Context, Region);
  cairo_set_fill_rule(Context, CAIRO_FILL_RULE_WINDING);
  cairo_clip(Context);
}

namespace {

// Appends a simple figure's path.
void AppendFigurePath(cairo_t* Context, const TRegionFigure& Figure) {
  switch (Figure.Kind) {
    case TRegionFigureKind::Empty:
    case TRegionFigureKind::Combined: return;
    case TRegionFigureKind::Rectangle:
      AddCairoRectangle(Context, {Figure.Points[0].x, Figure.Points[0].y, Figure.Points[1].x, Figure.Points[1].y});
      return;
    case TRegionFigureKind::Ellipse: {
      const TPoint32 a = Figure.Points[0], b = Figure.Points[1];
      // Widened to double before adding, as the sum of two 32-bit coordinates can overflow.
      const TPointD centre{(double(a.x) + b.x) / 2, (double(a.y) + b.y) / 2};
      const std::vector<TPointD> corners{{double(a.x), double(a.y)}, {double(b.x), double(b.y)}};
      if (!WithinLimit(corners)) {
        AddCairoPath(Context, ClipEllipse(centre, (double(b.x) - a.x) / 2, (double(b.y) - a.y) / 2), true);
        return;
      }
      // A unit circle is drawn under a scaled matrix: a box (0, 0)-(4, 2) gives centre (2, 1) and
      // scale (2, 1). The restore brings back the matrix but leaves the path, whose points were
      // transformed as they were added. The new sub-path prevents a line from the previous point
      // to the start of the arc.
      cairo_save(Context);
      cairo_translate(Context, centre.x, centre.y);
      cairo_scale(Context, (double(b.x) - a.x) / 2, (double(b.y) - a.y) / 2);
      cairo_new_sub_path(Context);
      cairo_arc(Context, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(Context);
      return;
    }
    case TRegionFigureKind::Polygon: {
      std::vector<TPointD> points;
      points.reserve(Figure.Points.size());
      for (const TPoint32 p : Figure.Points) points.push_back({double(p.x), double(p.y)});
      AddCairoPath(Context, points, true);
      return;
    }
  }
}

// An intersection is two clips in turn; the other modes have no single path.
bool ClippableByFigure(const TRegionFigure& Figure) {
  return Figure.Kind != TRegionFigureKind::Combined ||
         (Figure.Mode == TRegionCombine::And && ClippableByFigure(*Figure.First) && ClippableByFigure(*Figure.Second));
}

// Successive cairo clips intersect, so clipping by both operands in turn gives the And. The mode
// is not looked at here, so ClippableByFigure must have accepted the figure first.
void ClipToFigure(cairo_t* Context, const TRegionFigure& Figure) {
  if (Figure.Kind == TRegionFigureKind::Combined) {
    ClipToFigure(Context, *Figure.First);
    ClipToFigure(Context, *Figure.Second);
    return;
  }
  cairo_new_path(Context);
  AppendFigurePath(Context, Figure);
  cairo_set_fill_rule(Context,
                      Figure.Rule == TRegionFillRule::Winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(Context);
}

}  // namespace

// Prefers the figure's own outline to the rectangles of its pixel rows. One Or, Xor or Diff
// anywhere in the tree sends the whole region to the pixel form.
void ClipToRegionFigure(cairo_t* Context, const TRegion& Region) {
  if (ClippableByFigure(Region.Figure()))
    ClipToFigure(Context, Region.Figure());
  else
    ClipToRegionPixels(Context, Region);
}

namespace {
// A count instead of a flag, so that TClipSelectionFailure objects can nest: success returns only
// when the last one is gone. It is kept per thread, so each object must be destroyed on the thread
// that made it.
thread_local int ClipFailures = 0;
}  // namespace

TClipSelectionFailure::TClipSelectionFailure() { ++ClipFailures; }
TClipSelectionFailure::~TClipSelectionFailure() { --ClipFailures; }
bool ClipSelectionSucceeds() { return ClipFailures == 0; }

}  // namespace varnik
