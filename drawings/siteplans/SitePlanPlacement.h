// Label placement of a site plan: the 18 directions around an object's symbol, tried at growing
// distances, each candidate tested against the symbols and placed labels of the other objects.
//
// Placement is the plan's cost: 18 directions × 15 distances per object, each tested against
// every other object in collection order, and labels placed earlier join the obstacles. A
// uniform grid over paper coordinates (symbols entered at the start, each label once placed)
// hands a candidate only the objects near its rectangle, anchor and tick end; the earliest of
// them in collection order that a test fails on decides, so the places equal the full walk's (a
// test compares both). A direction tested again gathers once, in collection order, the objects
// near the sweep of its remaining candidates and tests them in turn: on 200 boreholes 4 mm apart
// most labels find no place, some 26,000 candidates a start, and the grid's cells handed each
// some 50 entries where the direction's list fails it within about ten (half the instructions).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/util/Geometry.h"

namespace varnik {

class TGClass_SitePlanObject;
class TGClass_SitePlanObjects;

// Where a direction attaches its anchor on the symbol rectangle (L, T, R, B; centre cx, cy).
enum class TSitePlanAnchorSide : std::uint8_t { Before, Centre, After };

// One row of the constant direction table: the anchor's side per axis, the label's span about
// the anchor in units of its width and height, and the text alignment it gets with
// CTPTextAlignToTick (0 top-left, 2 top-right, 6 top-centre, 8 bottom-left, 10 bottom-right,
// 14 bottom-centre).
struct TSitePlanLabelDirection {
  TSitePlanAnchorSide Horizontal, Vertical;
  double X1, X2, Y1, Y2;
  std::uint16_t TextAlign;
};

inline constexpr std::int32_t kSitePlanDirectionCount = 18;
// Index 0 is direction 1.
extern const std::array<TSitePlanLabelDirection, kSitePlanDirectionCount> kSitePlanLabelDirections;

// The point at distance d from the symbol rectangle S in direction ADirection (1-18).
TPoint32 SitePlanDirectionPoint(const TRect32& S, std::int32_t ADirection, std::int32_t d);
// The label rectangle of width W and height H attached at AAnchor.
TRect32 SitePlanLabelRect(std::int32_t ADirection, const TPoint32& AAnchor, std::int32_t W, std::int32_t H);
// left <= x < right and top <= y < bottom. Inline: every candidate runs them against each hit.
inline bool SitePlanPointInRect(const TPoint32& P, const TRect32& R) {
  return R.left <= P.x && P.x < R.right && R.top <= P.y && P.y < R.bottom;
}
// The common part is not empty.
inline bool SitePlanRectsIntersect(const TRect32& A, const TRect32& B) {
  return std::max(A.left, B.left) < std::min(A.right, B.right) && std::max(A.top, B.top) < std::min(A.bottom, B.bottom);
}

// The inputs of CalcPlace; distances in tenths of a millimetre, the defaults those a plan uses
// (MaxDiff follows its CTPMaxTickLen).
struct TSitePlanPlaceRequest {
  std::int32_t RH = 0, RB = 0;  // label height and width
  std::int32_t MiniX = 0, MiniY = 0, MaxiX = 0, MaxiY = 0;
  bool IgnoreLimit = false;
  std::int32_t BegDiff = 6, MaxDiff = 150, SFactor = 10, ToFactor = 15, LBDiff = 5;
};

// The outputs of CalcPlace: the tick start (D), the tick end (DTo), the label's anchor (G) and
// the direction (1-18).
struct TSitePlanPlace {
  std::int32_t DXPos = 0, DYPos = 0, DXToPos = 0, DYToPos = 0, GXPos = 0, GYPos = 0;
  std::int32_t DRichtung = 1;
};

// The label placement of one pass over a plan's objects. The full walk reads the objects'
// SymbolRect, IsInFinalPlan, TextRect and TextPosCalculated as they stand; the grid takes them
// at its start and follows the labels through CalcPlace and LabelPlaced, so each label placed
// during the pass must be reported by LabelPlaced, and symbols must not move during the pass.
class TSitePlanLabelPlacer {
 public:
  // UseGrid false: every candidate walks all objects, as the plain algorithm does.
  TSitePlanLabelPlacer(const TGClass_SitePlanObjects& AObjects, bool UseGrid);

  // 2 when a place was found, else 0 with direction 1 at BegDiff; sets the object's TextRect.
  std::int32_t CalcPlace(TGClass_SitePlanObject& SitePlanObject, const TSitePlanPlaceRequest& ARequest,
                         TSitePlanPlace& APlace);
  // The object's TextRect joins the obstacles of later candidates.
  void LabelPlaced(const TGClass_SitePlanObject& SitePlanObject);

 private:
  enum class TCandidateResult : std::uint8_t { Passes, Fails, DirectionUnusable };
  // What a candidate is tested against of one other object.
  struct TObstacle {
    TRect32 Symbol, Text;
    bool InFinalPlan = false, Placed = false;
  };
  // Without the grid every object is read as it stands; with it, the cells of the candidate.
  TCandidateResult TestCandidate(std::int32_t self, const TRect32& ALabel, const TPoint32& AAnchor,
                                 const TPoint32& ATickEnd);
  TCandidateResult TestCandidateAmong(const std::vector<std::int32_t>& AObstacles, const TRect32& ALabel,
                                      const TPoint32& AAnchor, const TPoint32& ATickEnd) const;
  // The objects other than self that a candidate inside ASweep can fail on, in collection order.
  void GatherObstacles(std::int32_t self, const TRect32& ASweep, std::vector<std::int32_t>& AObstacles);
  static TCandidateResult TestAgainst(const TObstacle& AOther, const TRect32& ALabel, const TPoint32& AAnchor,
                                      const TPoint32& ATickEnd);
  // The cells a rectangle covers, clamped to the grid: a rectangle beyond its border lies in the
  // border cells, where every candidate reaching that far meets it.
  struct TCellSpan {
    std::int32_t X0 = 0, Y0 = 0, X1 = -1, Y1 = -1;
    bool Empty() const { return X1 < X0 || Y1 < Y0; }
    std::int64_t Cells() const {
      return Empty() ? 0 : (static_cast<std::int64_t>(X1) - X0 + 1) * (static_cast<std::int64_t>(Y1) - Y0 + 1);
    }
  };
  void LayOutGrid(std::int32_t ALargest);
  TCellSpan SpanOf(const TRect32& R) const;
  std::vector<std::int32_t>& Cell(std::int32_t cx, std::int32_t cy) {
    return FCells[static_cast<std::size_t>(cx) * static_cast<std::size_t>(FRows) + static_cast<std::size_t>(cy)];
  }
  void Insert(std::int32_t index, const TRect32& R);

  std::vector<TGClass_SitePlanObject*> FObjects;  // collection order
  std::unordered_map<const TGClass_SitePlanObject*, std::int32_t> FIndexOf;
  // With the grid, the objects' fields side by side: a candidate's hits are read from here, not
  // from objects scattered over the heap. Kept in step by CalcPlace and LabelPlaced.
  std::vector<TObstacle> FObstacles;
  bool FUseGrid;
  // A flat grid over the plan's symbols and their reach, FColumns × FRows cells from the origin,
  // column by column: a cell is found by its index, not hashed.
  std::int64_t FCellSize = 256;
  std::int64_t FOriginX = 0, FOriginY = 0;
  std::int32_t FColumns = 1, FRows = 1;
  std::vector<std::vector<std::int32_t>> FCells;
  std::vector<std::int32_t> FWide;  // rectangles over too many cells: read by every candidate
  // The obstacles per direction of the search under way; kept to reuse their memory.
  std::array<std::vector<std::int32_t>, kSitePlanDirectionCount> FDirectionObstacles;
  // An object's stamp is that of the last gathering that met it.
  std::vector<std::uint32_t> FGatheredStamp;
  std::uint32_t FStamp = 0;
};

}  // namespace varnik
