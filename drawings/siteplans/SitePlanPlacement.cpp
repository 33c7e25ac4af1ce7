// The direction table, the candidate tests and the search of a label's place, over all objects
// or over the objects a uniform grid finds near the candidate.
#include "drawings/siteplans/SitePlanPlacement.h"

#include <algorithm>
#include <cstdint>

#include "core/util/MathFunctions.h"
#include "core/util/WrappingArithmetic.h"
#include "drawings/siteplans/SitePlanObjects.h"

namespace varnik {

namespace {

using enum TSitePlanAnchorSide;

// A rectangle over more cells than this is tested by every candidate instead of being entered
// cell by cell: a huge symbol must not make the grid allocate without bound.
constexpr std::int64_t kMaxCellsPerRect = 4096;
constexpr std::int32_t kMinCellSize = 64, kMaxCellSize = 2048;

std::int32_t FloorDiv(std::int32_t a, std::int32_t b) {
  const std::int32_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::uint64_t CellKey(std::int32_t cx, std::int32_t cy) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) | static_cast<std::uint32_t>(cy);
}

// The cells a rectangle covers: right and bottom lie outside it.
struct TCellSpan {
  std::int32_t X0, Y0, X1, Y1;
  TCellSpan(const TRect32& R, std::int32_t ACell)
      : X0(FloorDiv(R.left, ACell)), Y0(FloorDiv(R.top, ACell)), X1(FloorDiv(WrapSub(R.right, 1), ACell)),
        Y1(FloorDiv(WrapSub(R.bottom, 1), ACell)) {}
  bool Empty() const { return X1 < X0 || Y1 < Y0; }
  std::int64_t Cells() const {
    return Empty() ? 0 : (static_cast<std::int64_t>(X1) - X0 + 1) * (static_cast<std::int64_t>(Y1) - Y0 + 1);
  }
};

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

TRect32 SitePlanLabelRect(std::int32_t ADirection, const TPoint32& AAnchor, std::int32_t W, std::int32_t H) {
  const TSitePlanLabelDirection& dir = kSitePlanLabelDirections.at(static_cast<std::size_t>(ADirection - 1));
  return {WrapAdd(AAnchor.x, RoundHalfEvenInt32(W * dir.X1)), WrapAdd(AAnchor.y, RoundHalfEvenInt32(H * dir.Y1)),
          WrapAdd(WrapAdd(AAnchor.x, RoundHalfEvenInt32(W * dir.X2)), 1),
          WrapAdd(WrapAdd(AAnchor.y, RoundHalfEvenInt32(H * dir.Y2)), 1)};
}

bool SitePlanPointInRect(const TPoint32& P, const TRect32& R) {
  return R.left <= P.x && P.x < R.right && R.top <= P.y && P.y < R.bottom;
}

bool SitePlanRectsIntersect(const TRect32& A, const TRect32& B) {
  return std::max(A.left, B.left) < std::min(A.right, B.right) && std::max(A.top, B.top) < std::min(A.bottom, B.bottom);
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
  FCellSize = std::clamp(largest, kMinCellSize, kMaxCellSize);
  FObstacles.reserve(FObjects.size());
  for (std::size_t i = 0; i < FObjects.size(); ++i) {
    const TGClass_SitePlanObject& object = *FObjects[i];
    FObstacles.push_back({object.SymbolRect, object.TextRect, object.IsInFinalPlan, object.TextPosCalculated});
    if (!object.IsInFinalPlan) continue;
    Insert(static_cast<std::int32_t>(i), object.SymbolRect);
    if (object.TextPosCalculated) Insert(static_cast<std::int32_t>(i), object.TextRect);
  }
}

void TSitePlanLabelPlacer::Insert(std::int32_t index, const TRect32& R) {
  const TCellSpan span(R, FCellSize);
  if (span.Empty()) return;
  if (span.Cells() > kMaxCellsPerRect) {
    FWide.push_back(index);
    return;
  }
  for (std::int32_t cx = span.X0; cx <= span.X1; ++cx)
    for (std::int32_t cy = span.Y0; cy <= span.Y1; ++cy) FCells[CellKey(cx, cy)].push_back(index);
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

TSitePlanLabelPlacer::TCandidateResult TSitePlanLabelPlacer::TestAgainst(const TObstacle& AOther,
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
  const TRect32 box = Union(Union(ALabel, PointBox(AAnchor)), PointBox(ATickEnd));
  const TCellSpan span(box, FCellSize);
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
    for (std::int32_t cy = span.Y0; cy <= span.Y1; ++cy)
      if (const auto cell = FCells.find(CellKey(cx, cy)); cell != FCells.end()) take(cell->second);
  return decided;
}

std::int32_t TSitePlanLabelPlacer::CalcPlace(TGClass_SitePlanObject& SitePlanObject,
                                             const TSitePlanPlaceRequest& ARequest, TSitePlanPlace& APlace) {
  const auto selfIt = FIndexOf.find(&SitePlanObject);
  const std::int32_t self = selfIt != FIndexOf.end() ? selfIt->second : -1;
  const TRect32& S = SitePlanObject.SymbolRect;
  const TSitePlanPlaceRequest& r = ARequest;
  std::array<bool, kSitePlanDirectionCount> usable;
  usable.fill(true);
  bool found = r.RH == 0 && r.RB == 0;
  std::int32_t direction = 1, distance = r.BegDiff;
  for (std::int32_t g = r.BegDiff; !found;) {
    for (std::int32_t i = 1; i <= kSitePlanDirectionCount && !found; ++i) {
      if (!usable[static_cast<std::size_t>(i - 1)]) continue;
      const TPoint32 anchor = SitePlanDirectionPoint(S, i, WrapAdd(g, r.LBDiff));
      const TRect32 label = SitePlanLabelRect(i, anchor, r.RB, r.RH);
      if (!r.IgnoreLimit && (label.left < r.MiniX || label.right - 1 > r.MaxiX || label.top < r.MiniY ||
                             label.bottom - 1 > r.MaxiY))
        continue;
      switch (TestCandidate(self, label, anchor, SitePlanDirectionPoint(S, i, r.ToFactor))) {
        case TCandidateResult::DirectionUnusable:
          usable[static_cast<std::size_t>(i - 1)] = false;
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
