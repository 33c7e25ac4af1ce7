// The direction table, the candidate tests and the search of a label's place, over all objects
// or over the objects a uniform grid finds near the candidate.
#include "drawings/siteplans/SitePlanPlacement.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/util/MathFunctions.h"
#include "core/util/WrappingArithmetic.h"
#include "drawings/siteplans/SitePlanObjects.h"

namespace varnik {

namespace {

using enum TSitePlanAnchorSide;

// A rectangle over more cells than this is tested by every candidate instead of being entered
// cell by cell: a huge symbol must not make the grid allocate without bound.
constexpr std::int64_t kMaxCellsPerRect = 4096;
// A cell a quarter of the largest label or symbol: a candidate then reads some ten cells of
// few entries each, where cells of a whole label hand it every symbol of a dense plan's
// neighbourhood (measured: 85 hits a candidate on 200 boreholes 4 mm apart, 25 with the quarter).
constexpr std::int64_t kCellsPerLargest = 4, kMinCellSize = 64, kMaxCellSize = 2048;
// Cells per object at most: a plan spread wide takes larger cells instead of a large grid.
constexpr std::int64_t kMaxCellsPerObject = 16, kMinGridCells = 1024;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

TRect32 PointBox(const TPoint32& P) { return {P.x, P.y, WrapAdd(P.x, 1), WrapAdd(P.y, 1)}; }

TRect32 Union(const TRect32& A, const TRect32& B) {
  return {std::min(A.left, B.left), std::min(A.top, B.top), std::max(A.right, B.right),
          std::max(A.bottom, B.bottom)};
}

}  // namespace

const std::array<TSitePlanLabelDirection, kSitePlanDirectionCount> kSitePlanLabelDirections = {{
    {After, Before, 0, 1, -1, 0, 8},          // 1
    {After, Before, -0.5, 0.5, -1, 0, 14},    // 2
    {After, After, 0, 1, 0, 1, 0},            // 3
    {After, After, -0.5, 0.5, 0, 1, 6},       // 4
    {After, Centre, 0, 1, -1, 0, 8},          // 5
    {After, Centre, 0, 1, 0, 1, 0},           // 6
    {Centre, Before, 0, 1, -1, 0, 8},         // 7
    {Centre, Before, -0.5, 0.5, -1, 0, 14},   // 8
    {Centre, Before, -1, 0, -1, 0, 10},       // 9
    {Centre, After, 0, 1, 0, 1, 0},           // 10
    {Centre, After, -0.5, 0.5, 0, 1, 6},      // 11
    {Centre, After, -1, 0, 0, 1, 2},          // 12
    {Before, After, -0.5, 0.5, 0, 1, 6},      // 13
    {Before, After, -1, 0, 0, 1, 2},          // 14
    {Before, Before, -0.5, 0.5, -1, 0, 14},   // 15
    {Before, Before, -1, 0, -1, 0, 10},       // 16
    {Before, Centre, -1, 0, 0, 1, 2},         // 17
    {Before, Centre, -1, 0, -1, 0, 10},       // 18
}};

TPoint32 SitePlanDirectionPoint(const TRect32& S, std::int32_t ADirection, std::int32_t d) {
  const TSitePlanLabelDirection& dir = kSitePlanLabelDirections.at(static_cast<std::size_t>(ADirection - 1));
  const std::int32_t cx = WrapAdd(S.left, WrapSub(S.right, S.left) / 2);
  const std::int32_t cy = WrapAdd(S.top, WrapSub(S.bottom, S.top) / 2);
  auto along = [d](TSitePlanAnchorSide side, std::int32_t low, std::int32_t centre, std::int32_t high) {
    return side == Before ? WrapSub(low, d) : side == After ? WrapAdd(high, d) : centre;
  };
  return {along(dir.Horizontal, S.left, cx, S.right), along(dir.Vertical, S.top, cy, S.bottom)};
}

namespace {

// A label's edges about its anchor in one direction: the same at every distance, so a search
// rounds them once per direction.
struct TLabelOffsets {
  std::int32_t X1, X2, Y1, Y2;
};

TLabelOffsets LabelOffsets(std::int32_t ADirection, std::int32_t W, std::int32_t H) {
  const TSitePlanLabelDirection& dir = kSitePlanLabelDirections.at(static_cast<std::size_t>(ADirection - 1));
  return {RoundHalfEvenInt32(W * dir.X1), RoundHalfEvenInt32(W * dir.X2), RoundHalfEvenInt32(H * dir.Y1),
          RoundHalfEvenInt32(H * dir.Y2)};
}

TRect32 LabelRectAt(const TLabelOffsets& AOffsets, const TPoint32& AAnchor) {
  return {WrapAdd(AAnchor.x, AOffsets.X1), WrapAdd(AAnchor.y, AOffsets.Y1),
          WrapAdd(WrapAdd(AAnchor.x, AOffsets.X2), 1), WrapAdd(WrapAdd(AAnchor.y, AOffsets.Y2), 1)};
}

// What a candidate is tested against: its label, anchor and tick end.
TRect32 CandidateBox(const TRect32& ALabel, const TPoint32& AAnchor, const TPoint32& ATickEnd) {
  return Union(Union(ALabel, PointBox(AAnchor)), PointBox(ATickEnd));
}

// The last distance a search reaches when it finds no place.
std::int32_t LastDistance(const TSitePlanPlaceRequest& r) {
  if (r.SFactor <= 0) return r.BegDiff;
  const std::int64_t steps = (static_cast<std::int64_t>(r.MaxDiff) - 1 - r.BegDiff) / r.SFactor;
  return steps > 0 ? static_cast<std::int32_t>(r.BegDiff + steps * r.SFactor) : r.BegDiff;
}

// Values within this bound keep every candidate's arithmetic from wrapping, so a direction's
// candidates lie on a line and the first and the last cover the ones between.
constexpr std::int64_t kSweepBound = std::int64_t{1} << 28;

bool SweepsWithoutWrapping(const TRect32& S, const TSitePlanPlaceRequest& r, std::int32_t ALast) {
  for (const std::int64_t value : {std::int64_t{S.left}, std::int64_t{S.top}, std::int64_t{S.right},
                                   std::int64_t{S.bottom}, std::int64_t{r.BegDiff}, std::int64_t{ALast},
                                   std::int64_t{r.LBDiff}, std::int64_t{r.ToFactor}, std::int64_t{r.RB},
                                   std::int64_t{r.RH}})
    if (value < -kSweepBound || value > kSweepBound) return false;
  return true;
}

// The box of one direction's candidates at every distance from AFirst to ALast.
TRect32 SweepBox(const TRect32& S, std::int32_t ADirection, const TLabelOffsets& AOffsets,
                 const TSitePlanPlaceRequest& r, std::int32_t AFirst, std::int32_t ALast) {
  const TPoint32 tickEnd = SitePlanDirectionPoint(S, ADirection, r.ToFactor);
  auto at = [&](std::int32_t g) {
    const TPoint32 anchor = SitePlanDirectionPoint(S, ADirection, WrapAdd(g, r.LBDiff));
    return CandidateBox(LabelRectAt(AOffsets, anchor), anchor, tickEnd);
  };
  return Union(at(AFirst), at(ALast));
}

}  // namespace

TRect32 SitePlanLabelRect(std::int32_t ADirection, const TPoint32& AAnchor, std::int32_t W, std::int32_t H) {
  return LabelRectAt(LabelOffsets(ADirection, W, H), AAnchor);
}

// ---- The placer ----

TSitePlanLabelPlacer::TSitePlanLabelPlacer(const TGClass_SitePlanObjects& AObjects, bool UseGrid)
    : FUseGrid(UseGrid) {
  const std::int32_t count = AObjects.ObjectCount();
  FObjects.reserve(static_cast<std::size_t>(count));
  std::int32_t largest = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    TGClass_SitePlanObject* object = AObjects.ObjectAt(i);
    if (object == nullptr) continue;
    FIndexOf.emplace(object, static_cast<std::int32_t>(FObjects.size()));
    FObjects.push_back(object);
    if (!object->IsInFinalPlan) continue;
    largest = std::max({largest, object->CurrentTextW, object->CurrentTextH,
                        WrapSub(object->SymbolRect.right, object->SymbolRect.left),
                        WrapSub(object->SymbolRect.bottom, object->SymbolRect.top)});
  }
  if (!FUseGrid) return;
  LayOutGrid(largest);
  FGatheredStamp.assign(FObjects.size(), 0);
  FObstacles.reserve(FObjects.size());
  for (std::size_t i = 0; i < FObjects.size(); ++i) {
    const TGClass_SitePlanObject& object = *FObjects[i];
    FObstacles.push_back({object.SymbolRect, object.TextRect, object.IsInFinalPlan, object.TextPosCalculated});
    if (!object.IsInFinalPlan) continue;
    Insert(static_cast<std::int32_t>(i), object.SymbolRect);
    if (object.TextPosCalculated) Insert(static_cast<std::int32_t>(i), object.TextRect);
  }
}

// The grid covers the symbols of the plan with a margin of the largest reach; candidates and
// labels beyond it fall into its border cells.
void TSitePlanLabelPlacer::LayOutGrid(std::int32_t ALargest) {
  std::int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
  std::int64_t objects = 0;
  for (const TGClass_SitePlanObject* object : FObjects) {
    if (!object->IsInFinalPlan) continue;
    const TRect32& S = object->SymbolRect;
    left = std::min<std::int64_t>(left, S.left);
    top = std::min<std::int64_t>(top, S.top);
    right = std::max<std::int64_t>(right, S.right);
    bottom = std::max<std::int64_t>(bottom, S.bottom);
    ++objects;
  }
  FCellSize = std::clamp<std::int64_t>(ALargest / kCellsPerLargest, kMinCellSize, kMaxCellSize);
  if (objects == 0) {
    FCells.resize(1);
    return;
  }
  const std::int64_t margin = ALargest;
  left -= margin, top -= margin, right += margin, bottom += margin;
  const std::int64_t maxCells = std::max(kMinGridCells, kMaxCellsPerObject * objects);
  auto cellsFor = [&](std::int64_t ACell) {
    return (FloorDiv(right - left, ACell) + 1) * (FloorDiv(bottom - top, ACell) + 1);
  };
  while (cellsFor(FCellSize) > maxCells) FCellSize *= 2;
  FOriginX = left;
  FOriginY = top;
  FColumns = static_cast<std::int32_t>(FloorDiv(right - left, FCellSize) + 1);
  FRows = static_cast<std::int32_t>(FloorDiv(bottom - top, FCellSize) + 1);
  FCells.resize(static_cast<std::size_t>(FColumns) * static_cast<std::size_t>(FRows));
}

// Right and bottom lie outside the rectangle.
TSitePlanLabelPlacer::TCellSpan TSitePlanLabelPlacer::SpanOf(const TRect32& R) const {
  if (R.right <= R.left || R.bottom <= R.top) return {};
  auto clamped = [this](std::int64_t value, std::int64_t origin, std::int32_t count) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(FloorDiv(value - origin, FCellSize), 0, count - 1));
  };
  return {clamped(R.left, FOriginX, FColumns), clamped(R.top, FOriginY, FRows),
          clamped(static_cast<std::int64_t>(R.right) - 1, FOriginX, FColumns),
          clamped(static_cast<std::int64_t>(R.bottom) - 1, FOriginY, FRows)};
}

void TSitePlanLabelPlacer::Insert(std::int32_t index, const TRect32& R) {
  const TCellSpan span = SpanOf(R);
  if (span.Empty()) return;
  if (span.Cells() > kMaxCellsPerRect) {
    FWide.push_back(index);
    return;
  }
  for (std::int32_t cx = span.X0; cx <= span.X1; ++cx)
    for (std::int32_t cy = span.Y0; cy <= span.Y1; ++cy) Cell(cx, cy).push_back(index);
}

void TSitePlanLabelPlacer::LabelPlaced(const TGClass_SitePlanObject& SitePlanObject) {
  if (!FUseGrid) return;
  const auto it = FIndexOf.find(&SitePlanObject);
  if (it == FIndexOf.end()) return;
  TObstacle& obstacle = FObstacles[static_cast<std::size_t>(it->second)];
  obstacle.Text = SitePlanObject.TextRect;
  obstacle.Placed = SitePlanObject.TextPosCalculated;
  // An earlier rectangle of the same object may stay entered: its hits are tested with the
  // current rectangle, so they cost a test and change no result.
  if (obstacle.Placed) Insert(it->second, obstacle.Text);
}

// Inline: run for every hit of every candidate.
inline TSitePlanLabelPlacer::TCandidateResult TSitePlanLabelPlacer::TestAgainst(const TObstacle& AOther,
                                                                        const TRect32& ALabel, const TPoint32& AAnchor,
                                                                        const TPoint32& ATickEnd) {
  if (SitePlanPointInRect(AAnchor, AOther.Symbol) || SitePlanPointInRect(ATickEnd, AOther.Symbol))
    return TCandidateResult::DirectionUnusable;
  if (SitePlanRectsIntersect(ALabel, AOther.Symbol)) return TCandidateResult::Fails;
  if (!AOther.Placed) return TCandidateResult::Passes;
  if (SitePlanRectsIntersect(ALabel, AOther.Text) || SitePlanPointInRect(AAnchor, AOther.Text) ||
      SitePlanPointInRect(ATickEnd, AOther.Text))
    return TCandidateResult::Fails;
  return TCandidateResult::Passes;
}

// The first object in collection order that a test fails on decides.
TSitePlanLabelPlacer::TCandidateResult TSitePlanLabelPlacer::TestCandidate(std::int32_t self, const TRect32& ALabel,
                                                                          const TPoint32& AAnchor,
                                                                          const TPoint32& ATickEnd) {
  auto test = [&](std::int32_t index, const TObstacle& AOther) {
    return index == self || !AOther.InFinalPlan ? TCandidateResult::Passes
                                                : TestAgainst(AOther, ALabel, AAnchor, ATickEnd);
  };
  if (!FUseGrid) {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(FObjects.size()); ++i) {
      const TGClass_SitePlanObject& other = *FObjects[static_cast<std::size_t>(i)];
      const TObstacle obstacle{other.SymbolRect, other.TextRect, other.IsInFinalPlan, other.TextPosCalculated};
      if (const TCandidateResult result = test(i, obstacle); result != TCandidateResult::Passes) return result;
    }
    return TCandidateResult::Passes;
  }
  const TRect32 box = CandidateBox(ALabel, AAnchor, ATickEnd);
  const TCellSpan span = SpanOf(box);
  if (span.Cells() > kMaxCellsPerRect) {
    // A candidate over that many cells reads every object: the cells would cost more.
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(FObstacles.size()); ++i)
      if (const TCandidateResult result = test(i, FObstacles[static_cast<std::size_t>(i)]);
          result != TCandidateResult::Passes)
        return result;
    return TCandidateResult::Passes;
  }
  // The hits are tested as the cells hand them out, and the failing one earliest in collection
  // order decides, as in the walk: cheaper than sorting them first. An object met again in
  // another cell gives the same result, and one behind the earliest failure needs no test.
  std::int32_t earliest = INT32_MAX;
  TCandidateResult decided = TCandidateResult::Passes;
  auto take = [&](const std::vector<std::int32_t>& indices) {
    for (std::int32_t index : indices) {
      if (index >= earliest) continue;
      if (const TCandidateResult result = test(index, FObstacles[static_cast<std::size_t>(index)]);
          result != TCandidateResult::Passes) {
        earliest = index;
        decided = result;
      }
    }
  };
  take(FWide);
  for (std::int32_t cx = span.X0; cx <= span.X1; ++cx)
    for (std::int32_t cy = span.Y0; cy <= span.Y1; ++cy) take(Cell(cx, cy));
  return decided;
}

// The list holds every object the candidate can fail on, in collection order: the first failure
// decides.
TSitePlanLabelPlacer::TCandidateResult TSitePlanLabelPlacer::TestCandidateAmong(
    const std::vector<std::int32_t>& AObstacles, const TRect32& ALabel, const TPoint32& AAnchor,
    const TPoint32& ATickEnd) const {
  for (const std::int32_t index : AObstacles)
    if (const TCandidateResult result = TestAgainst(FObstacles[static_cast<std::size_t>(index)], ALabel, AAnchor, ATickEnd);
        result != TCandidateResult::Passes)
      return result;
  return TCandidateResult::Passes;
}

// A candidate fails only on an object whose symbol, or placed label, meets the candidate's box,
// so the objects that meet the sweep are all its candidates need.
void TSitePlanLabelPlacer::GatherObstacles(std::int32_t self, const TRect32& ASweep,
                                           std::vector<std::int32_t>& AObstacles) {
  AObstacles.clear();
  auto wanted = [&](std::int32_t index) {
    const TObstacle& other = FObstacles[static_cast<std::size_t>(index)];
    return index != self && other.InFinalPlan &&
           (SitePlanRectsIntersect(ASweep, other.Symbol) || (other.Placed && SitePlanRectsIntersect(ASweep, other.Text)));
  };
  const TCellSpan span = SpanOf(ASweep);
  if (span.Cells() > kMaxCellsPerRect) {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(FObstacles.size()); ++i)
      if (wanted(i)) AObstacles.push_back(i);
    return;
  }
  if (++FStamp == 0) {
    std::fill(FGatheredStamp.begin(), FGatheredStamp.end(), 0);
    FStamp = 1;
  }
  auto take = [&](const std::vector<std::int32_t>& indices) {
    for (const std::int32_t index : indices) {
      // An object met again in another cell is gathered once.
      std::uint32_t& stamp = FGatheredStamp[static_cast<std::size_t>(index)];
      if (stamp == FStamp) continue;
      stamp = FStamp;
      if (wanted(index)) AObstacles.push_back(index);
    }
  };
  take(FWide);
  for (std::int32_t cx = span.X0; cx <= span.X1; ++cx)
    for (std::int32_t cy = span.Y0; cy <= span.Y1; ++cy) take(Cell(cx, cy));
  std::sort(AObstacles.begin(), AObstacles.end());
}

std::int32_t TSitePlanLabelPlacer::CalcPlace(TGClass_SitePlanObject& SitePlanObject,
                                             const TSitePlanPlaceRequest& ARequest, TSitePlanPlace& APlace) {
  const auto selfIt = FIndexOf.find(&SitePlanObject);
  const std::int32_t self = selfIt != FIndexOf.end() ? selfIt->second : -1;
  const TRect32& S = SitePlanObject.SymbolRect;
  const TSitePlanPlaceRequest& r = ARequest;
  std::array<bool, kSitePlanDirectionCount> usable;
  usable.fill(true);
  // Per direction the label's edges about its anchor, the same at every distance, and its
  // stage: from its second test on (a dense plan tests most directions at every distance) it
  // reads the grid's objects near the sweep of its remaining candidates, gathered once.
  enum TStage : std::uint8_t { Unseen, Seen, TestedInCells, Gathered };
  std::array<TLabelOffsets, kSitePlanDirectionCount> offsets;
  std::array<TPoint32, kSitePlanDirectionCount> tickEnds;
  std::array<TStage, kSitePlanDirectionCount> stage{};
  std::int32_t lastDistance = 0;
  std::int8_t sweeps = -1;  // unknown until a direction is tested again
  bool found = r.RH == 0 && r.RB == 0;
  std::int32_t direction = 1, distance = r.BegDiff;
  for (std::int32_t g = r.BegDiff; !found;) {
    for (std::int32_t i = 1; i <= kSitePlanDirectionCount && !found; ++i) {
      const auto d = static_cast<std::size_t>(i - 1);
      if (!usable[d]) continue;
      const TPoint32 anchor = SitePlanDirectionPoint(S, i, WrapAdd(g, r.LBDiff));
      if (stage[d] == Unseen) {
        offsets[d] = LabelOffsets(i, r.RB, r.RH);
        tickEnds[d] = SitePlanDirectionPoint(S, i, r.ToFactor);
        stage[d] = Seen;
      }
      const TRect32 label = LabelRectAt(offsets[d], anchor);
      if (!r.IgnoreLimit && (label.left < r.MiniX || label.right - 1 > r.MaxiX || label.top < r.MiniY ||
                             label.bottom - 1 > r.MaxiY))
        continue;
      const TPoint32& tickEnd = tickEnds[d];
      if (stage[d] == TestedInCells && FUseGrid) {
        if (sweeps < 0) {
          lastDistance = LastDistance(r);
          sweeps = SweepsWithoutWrapping(S, r, lastDistance) ? 1 : 0;
        }
        if (sweeps > 0) {
          GatherObstacles(self, SweepBox(S, i, offsets[d], r, g, lastDistance), FDirectionObstacles[d]);
          stage[d] = Gathered;
        }
      }
      if (stage[d] == Seen) stage[d] = TestedInCells;
      const TCandidateResult result = stage[d] == Gathered
                                          ? TestCandidateAmong(FDirectionObstacles[d], label, anchor, tickEnd)
                                          : TestCandidate(self, label, anchor, tickEnd);
      switch (result) {
        case TCandidateResult::DirectionUnusable:
          usable[d] = false;
          break;
        case TCandidateResult::Fails:
          break;
        case TCandidateResult::Passes:
          found = true;
          direction = i;
          distance = g;
          break;
      }
    }
    // Once found, the rest of the distance could only rule out directions no longer asked.
    if (found || std::none_of(usable.begin(), usable.end(), [](bool u) { return u; })) break;
    const std::int32_t next = WrapAdd(g, r.SFactor);
    if (next <= g || next >= r.MaxDiff) break;
    g = next;
  }
  if (!found) {
    direction = 1;
    distance = r.BegDiff;
  }
  const TPoint32 anchor = SitePlanDirectionPoint(S, direction, WrapAdd(distance, r.LBDiff));
  SitePlanObject.TextRect = SitePlanLabelRect(direction, anchor, r.RB, r.RH);
  if (FUseGrid && self >= 0) {
    TObstacle& obstacle = FObstacles[static_cast<std::size_t>(self)];
    obstacle.Text = SitePlanObject.TextRect;
    if (obstacle.Placed) Insert(self, obstacle.Text);
  }
  const TPoint32 tickStart = SitePlanDirectionPoint(S, direction, distance);
  const TPoint32 tickEnd = SitePlanDirectionPoint(S, direction, r.ToFactor);
  APlace = {tickStart.x, tickStart.y, tickEnd.x, tickEnd.y, anchor.x, anchor.y, direction};
  return found ? 2 : 0;
}

}  // namespace varnik
