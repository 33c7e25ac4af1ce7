// The three table-curve routines. Points are collected in paper units, then handed piece by
// piece to one temporary polyline element, drawn by the element base's area drawing (fill pieces
// forced closed, line pieces forced open), on a device or into the export model. A data-sequence
// page of 10,000 values draws thousands of pieces: on a device the piece draws them as one plain
// array, where point objects written per piece took two fifths of the page's recording.
#include "graphics/elements/TableCurves.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "core/model/TableInterfaces.h"
#include "core/util/MathFunctions.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {

namespace {

// Turns table records into fill and line pieces clipped to an area, in three ways: one curve
// against a base line, coloured bands, and the area between two curves. ReadRecords first copies
// the table into plain records; TTableCurve, TColorBands or TLinkArea then collects points and
// hands finished pieces to a TPieceDrawer. That drawer reuses one polyline element for its pieces,
// so style set on it stays until changed. X is measured from the area's left edge, which serves as
// the base, and a quarter turn about that edge is applied last, after clipping and mirroring.
const TGL_DrawFillOptions kFillPieceOptions{GLDT_BackFill, GLDT_ForceClosePoly};
// Without the force flag the polyline would decide by its own fill whether it is closed, and a
// line piece with a filled sign could get a closing edge.
const TGL_DrawFillOptions kLinePieceOptions{GLDT_OutLine, GLDT_ForceOpenPoly};

// States 1 and 2 both interrupt the curve; other values mark an ordinary point.
bool IsBreakState(std::int32_t State) { return State == 1 || State == 2; }

// One record of the table as the routines read it.
struct TCurveRecord {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  // The second curve's X at the same Y; read by TLinkArea alone.
  std::int32_t X2 = 0;
  bool Break = false;
  // Read by TColorBands alone, as the fill of the band that the record starts or stands in.
  TColorRef Color = 0;
};

// Null records are left out, so the result can be shorter than the table's count or even empty.
// Callers that go on to use front() have to test for that.
std::vector<TCurveRecord> ReadRecords(IVarnikTable& Table) {
  std::vector<TCurveRecord> records;
  const std::int32_t count = Table.GetRecordCount();
  // A negative count would turn into a huge size_t, so it is raised to 0 first.
  records.reserve(static_cast<size_t>(std::max(count, 0)));
  for (std::int32_t i = 0; i < count; ++i) {
    const IVarnikRecord* record = Table.GetRecord_Intf(i);
    if (record == nullptr) continue;
    // The values are matched by position, so their order has to follow the field order of
    // TCurveRecord.
    records.push_back({record->GetValueInt(kTableCurveXField), record->GetValueInt(kTableCurveYField),
                       record->GetValueInt(kTableCurveX2Field),
                       IsBreakState(record->GetValueInt(kTableCurveStateField)),
                       static_cast<TColorRef>(record->GetValueInt(kTableCurveColorField))});
  }
  return records;
}

// The Y where the segment (X1, Y1)-(X2, Y2) crosses X, within the area's Y range; none where
// the segment has no such crossing.
std::optional<std::int32_t> CrossingY(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                                      std::int32_t X, const TRect32& AreaRect) {
  double y = 0;
  if (!SegmentYAtX(X1, Y1, X2, Y2, X, AreaRect.top, AreaRect.bottom, y)) return std::nullopt;
  return RoundHalfEvenInt32(y);
}

enum class TSide { Left, Inside, Right };

// Points exactly on an edge count as inside: with an area of 0 to 100, X = 100 is Inside and 101
// is Right. This way a point on the edge needs no crossing.
TSide SideOf(std::int32_t X, const TRect32& AreaRect) {
  if (X < AreaRect.left) return TSide::Left;
  return X > AreaRect.right ? TSide::Right : TSide::Inside;
}

// The temporary element of one routine with the drawing pass it draws into.
class TPieceDrawer {
 public:
  // World and DrawOpt are kept as references and have to outlive the drawer. SignOutLine may be
  // null, as for the colour bands, which set their own colour before drawing.
  TPieceDrawer(const TWO_System& World, TDeviceContext* DrawDC, TG_Varnik* ExportGroup, const TGL_DrawOptions& DrawOpt,
               std::uint8_t Layer, const TGClass_SignOutLine* SignOutLine)
      : FWorld(World), FDrawDC(DrawDC), FExportGroup(ExportGroup), FDrawOpt(DrawOpt),
        FPiece(TG_Varnik::CreateRoot<TGClass_DrawPolyLine>()) {
    if (SignOutLine != nullptr) FPiece->GetSignOutLine()->AssignClass(SignOutLine);
    FPiece->SetLayer(Layer);
  }

  // Gives access to the style of the reused piece; a change here affects the pieces drawn after
  // it.
  TGClass_SignOutLine& SignOutLine() { return *FPiece->GetSignOutLine(); }

  // A filled piece with more than 2 points; turned about the base first when SwitchBase is set.
  template <class TPoints>
  void DrawFill(const TPoints& Points, std::optional<std::int32_t> SwitchBase) {
    if (Points.size() > 2) Draw(Points, SwitchBase, kFillPieceOptions);
  }
  // A line piece with more than 1 point.
  void DrawLine(const std::vector<TPoint32>& Points, std::optional<std::int32_t> SwitchBase) {
    if (Points.size() > 1) Draw(Points, SwitchBase, kLinePieceOptions);
  }

 private:
  // On a device the points go to the piece as one array; the export model takes point objects.
  template <class TPoints>
  void Draw(const TPoints& Points, std::optional<std::int32_t> SwitchBase, TGL_DrawFillOptions Options) {
    // Copied into one buffer because callers pass a vector or a deque, while the device call takes
    // a vector, and because the turn must not alter the caller's points. The buffer is kept
    // between pieces to reuse its memory.
    FBuffer.assign(Points.begin(), Points.end());
    // The export group takes precedence: the device is used just when there is none, and with
    // neither target nothing is drawn.
    if (FExportGroup == nullptr) {
      if (FDrawDC == nullptr) return;
      // On this path the turn is done on the plain points, in the export path on the nodes. Both
      // have to give the same result, or screen and export would differ.
      if (SwitchBase)
        for (TPoint32& p : FBuffer) p = SwitchedAbout(p, *SwitchBase);
      FPiece->SimplePointsOutToDevice(*FDrawDC, FWorld, FDrawOpt.OutDest, Options, FBuffer);
      return;
    }
    TGClass_PolyPoints& nodes = *FPiece->PolyPoints();
    nodes.AssignSimplePoints(FBuffer);
    // Comes after the points are assigned, since it turns the nodes in place.
    if (SwitchBase) nodes.SwitchXY(*SwitchBase);
    FPiece->SimpleSignOutLineOut(nullptr, FExportGroup, FWorld, FDrawOpt, Options);
  }
  // TGClass_PolyPoints::SwitchXY's quarter turn of one point.
  static TPoint32 SwitchedAbout(const TPoint32& P, std::int32_t Base) {
    // With base 10 the point (30, 5) becomes (5, 20 - 30) = (5, -10), and a point on the base,
    // (10, 5), becomes (5, 10). The doubled base is formed in 64 bits so that it cannot overflow.
    return {P.y, static_cast<std::int32_t>(2 * static_cast<std::int64_t>(Base) - P.x)};
  }

  const TWO_System& FWorld;
  TDeviceContext* FDrawDC;
  TG_Varnik* FExportGroup;
  const TGL_DrawOptions& FDrawOpt;
  std::unique_ptr<TGClass_DrawPolyLine> FPiece;
  // Holds the points while the device call runs; the next piece overwrites them.
  std::vector<TPoint32> FBuffer;
};

bool HasSign(const TGClass_SignOutLine& SignOutLine) {
  return SignOutLine.Sign() != nullptr && !SignOutLine.Sign()->IsEmptySign();
}

// ---- DrawTableCurve ----

class TTableCurve {
 public:
  TTableCurve(TPieceDrawer& Drawer, const TRect32& AreaRect, std::uint8_t Flags, bool Fill, bool Line,
              std::optional<double> LogRange)
      : FDrawer(Drawer), FArea(AreaRect), FFlags(Flags), FFill(Fill), FLine(Line), FLogRange(LogRange) {
    // Mirroring happens before the quarter turn, when X and Y are still the table's axes. With the
    // axes switched the two mirror flags therefore trade places, so that each still acts on the
    // same axis of the finished picture.
    const bool switched = Has(kTableCurveSwitchXY);
    FMirrorX = Has(switched ? kTableCurveMirror1 : kTableCurveMirror0);
    FMirrorY = Has(switched ? kTableCurveMirror0 : kTableCurveMirror1);
  }

  void Run(const std::vector<TCurveRecord>& Records);

 private:
  bool Has(std::uint8_t Bit) const { return (FFlags & Bit) != 0; }
  bool WithBase() const { return Has(kTableCurveLineAlongBase); }
  std::int32_t XMin() const { return FArea.left; }
  std::int32_t XMax() const { return FArea.right; }

  TPoint32 Transformed(std::int32_t X, std::int32_t Y) const;
  void AddFill(std::int32_t X, std::int32_t Y);
  void AddLine(std::int32_t X, std::int32_t Y);
  void AddBoth(std::int32_t X, std::int32_t Y) {
    AddFill(X, Y);
    AddLine(X, Y);
  }
  // A base point: into the fill, and into the line when it runs along the base.
  void AddBase(std::int32_t X, std::int32_t Y) {
    // The fill needs its base points to enclose an area, whatever the flag says; the line takes
    // them just when it is to run along the base.
    AddFill(X, Y);
    if (WithBase()) AddLine(X, Y);
  }
  void AddBreak() {
    // The marker separates line pieces without drawing them yet. The fill gets none, since it may
    // continue where the line is interrupted.
    if (FLine) FLinePoints.push_back(std::nullopt);
  }
  // AddBoth at the crossing of the segment with X, when there is one.
  void AddCrossing(const TCurveRecord& P, const TCurveRecord& C, std::int32_t X) {
    if (const std::optional<std::int32_t> y = CrossingY(P.X, P.Y, C.X, C.Y, X, FArea)) AddBoth(X, *y);
  }
  void Segment(const TCurveRecord& P, const TCurveRecord& C);
  void Flush();
  void FlushFill();
  void FlushLine();
  std::optional<std::int32_t> SwitchBase() const {
    // The turn is about the area's left edge, the same value that serves as the base before
    // mirroring.
    return Has(kTableCurveSwitchXY) ? std::optional<std::int32_t>(XMin()) : std::nullopt;
  }

  TPieceDrawer& FDrawer;
  TRect32 FArea;
  std::uint8_t FFlags;
  bool FFill;
  bool FLine;
  std::optional<double> FLogRange;
  bool FMirrorX = false;
  bool FMirrorY = false;
  // Holds points already transformed and mirrored, without consecutive duplicates.
  std::vector<TPoint32> FFillPoints;
  // A break marker is an empty entry.
  std::vector<std::optional<TPoint32>> FLinePoints;
};

// The logarithmic transform of Y (bit 7), then the mirroring. Where the range gives no
// logarithm (a range of 1 or less, an area without height) Y is kept: the transform would
// divide by zero.
TPoint32 TTableCurve::Transformed(std::int32_t X, std::int32_t Y) const {
  if (FLogRange) {
    const double height = static_cast<double>(FArea.bottom) - FArea.top;
    const double logRange = Log10OrZero(*FLogRange);
    if (height != 0 && logRange != 0) {
      // Example with top 0, height 200 and range 100, whose logarithm is 2: Y = 20 gives 20 / 200
      // * 100 = 10, logarithm 1, so Y becomes 1 / 2 * 200 = 100. Y = 200 gives 100, logarithm 2,
      // and stays at 200.
      const double fraction = (Y - static_cast<double>(FArea.top)) / height * *FLogRange;
      Y = RoundHalfEvenInt32(FArea.top + Log10OrZero(fraction) / logRange * height);
    }
  }
  const auto mirror = [](std::int32_t V, std::int32_t Low, std::int32_t High) {
    // Reflects about the middle of the range: in 10 to 110 the value 30 becomes 90. The sum is
    // formed in 64 bits because two large edges could overflow 32.
    return static_cast<std::int32_t>(std::int64_t{Low} + High - V);
  };
  if (FMirrorX) X = mirror(X, FArea.left, FArea.right);
  if (FMirrorY) Y = mirror(Y, FArea.top, FArea.bottom);
  return {X, Y};
}

void TTableCurve::AddFill(std::int32_t X, std::int32_t Y) {
  if (!FFill) return;
  const TPoint32 p = Transformed(X, Y);
  // Compared after the transform, so neighbouring records that round to the same point add it
  // once.
  if (FFillPoints.empty() || FFillPoints.back() != p) FFillPoints.push_back(p);
}

void TTableCurve::AddLine(std::int32_t X, std::int32_t Y) {
  if (!FLine) return;
  const TPoint32 p = Transformed(X, Y);
  // A break marker differs from a point, so after a break the same point is added again and the
  // new piece keeps its start.
  if (FLinePoints.empty() || FLinePoints.back() != p) FLinePoints.push_back(p);
}

// Adds what the step from P to C contributes, with crossings in the direction of travel. Past the
// left edge the curve is below its base, so the piece ends there. Past the right edge just the
// line is interrupted, while the fill follows that edge until the curve returns.
void TTableCurve::Segment(const TCurveRecord& P, const TCurveRecord& C) {
  const TSide previous = SideOf(P.X, FArea), current = SideOf(C.X, FArea);
  switch (current) {
    case TSide::Inside:
      // After a break no segment leads to this point, so no crossing with the edge is added.
      if (!P.Break && previous != TSide::Inside) AddCrossing(P, C, previous == TSide::Left ? XMin() : XMax());
      AddBoth(C.X, C.Y);
      return;
    case TSide::Left:
      if (previous == TSide::Left) return;
      // Coming from the right the curve passes the whole area, so the right crossing has to be
      // added before the left one; the other order would twist the polygon.
      if (previous == TSide::Right) AddCrossing(P, C, XMax());
      AddCrossing(P, C, XMin());
      AddBreak();
      // The marker closes the line piece first, then both lists are drawn and emptied.
      Flush();
      return;
    case TSide::Right:
      if (previous == TSide::Right) {
        // Keeps the fill on the right edge at this Y. With right = 100, records (120, 10) and
        // (130, 20) add (100, 20); the line adds nothing.
        AddFill(XMax(), C.Y);
        return;
      }
      if (previous == TSide::Left) AddCrossing(P, C, XMin());
      AddCrossing(P, C, XMax());
      // No Flush here: the fill piece goes on along the right edge, and flushing would cut it in
      // two.
      AddBreak();
      return;
  }
}

void TTableCurve::Run(const std::vector<TCurveRecord>& Records) {
  // Needs at least one record; DrawTableCurve returns earlier when there is none.
  const TCurveRecord& first = Records.front();
  if (!first.Break) {
    switch (SideOf(first.X, FArea)) {
      case TSide::Inside:
        // The fill starts on the base at the first Y: with left = 0 a first record (40, 10) adds
        // (0, 10), then (40, 10).
        AddBase(XMin(), first.Y);
        AddBoth(first.X, first.Y);
        break;
      case TSide::Right:
        AddBase(XMin(), first.Y);
        AddBase(XMax(), first.Y);
        // The curve starts beyond the right edge, so the fill gets its start along that edge while
        // the line is interrupted until the curve comes back.
        AddBreak();
        break;
      case TSide::Left:
        // Nothing to add yet; Segment adds the crossing when the curve enters the area.
        break;
    }
  }
  for (size_t i = 1; i < Records.size(); ++i) {
    const TCurveRecord& p = Records[i - 1];
    const TCurveRecord& c = Records[i];
    // The first record after a break opens its piece on the base at its own Y.
    if (p.Break) AddBase(XMin(), c.Y);
    if (!c.Break) {
      Segment(p, c);
      continue;
    }
    // A break directly after another has no open piece to close.
    if (p.Break) continue;
    // Decides where the piece ends. For P (40, 10), a break record at (60, 30) and left = 0, the
    // flag leads the curve to (60, 30) and then to (0, 30); without it the curve goes from (40,
    // 10) straight to (0, 10) and the break's own position is unused.
    if (Has(kTableCurveSegmentToBreak)) {
      Segment(p, c);
      AddBase(XMin(), c.Y);
    } else {
      AddBase(XMin(), p.Y);
    }
    AddBreak();
    Flush();
  }
  const TCurveRecord& last = Records.back();
  switch (SideOf(last.X, FArea)) {
    case TSide::Right:
      // The fill ran along the right edge, so it first reaches that edge at the last Y and then
      // returns to the base.
      AddBase(XMax(), last.Y);
      AddBase(XMin(), last.Y);
      break;
    case TSide::Inside:
      AddBase(XMin(), last.Y);
      break;
    case TSide::Left:
      // Segment has already flushed the piece when the curve went past the left edge, so no end is
      // needed.
      return;
  }
  AddBreak();
  Flush();
}

// Fill before line, so that the line lies on top of the area it borders.
void TTableCurve::Flush() {
  FlushFill();
  FlushLine();
}

// Pieces split where two consecutive points lie on the base line: the area touches the base
// there, and a polygon along it would cover the base with its outline.
void TTableCurve::FlushFill() {
  if (FFillPoints.size() >= 3) {
    // The stored points are already mirrored, so a base point is then found at the right edge: in
    // an area of 0 to 100, (0, 10) was stored as (100, 10).
    const std::int32_t base = FMirrorX ? XMax() : XMin();
    std::vector<TPoint32> piece;
    for (size_t i = 0; i < FFillPoints.size(); ++i) {
      const TPoint32& p = FFillPoints[i];
      // For (0, 10), (40, 10), (40, 30), (0, 30), (0, 50), (20, 60), (0, 70) with base 0, the
      // split falls at (0, 50): the first four points form one polygon and the last three the
      // next.
      if (i > 0 && p.x == base && FFillPoints[i - 1].x == base) {
        FDrawer.DrawFill(piece, SwitchBase());
        piece.clear();
      }
      piece.push_back(p);
    }
    FDrawer.DrawFill(piece, SwitchBase());
  }
  // Cleared even when too few points were collected, so that leftovers do not join the next piece.
  FFillPoints.clear();
}

void TTableCurve::FlushLine() {
  if (FLinePoints.size() >= 2) {
    std::vector<TPoint32> piece;
    for (const std::optional<TPoint32>& p : FLinePoints) {
      if (p) {
        piece.push_back(*p);
        continue;
      }
      // A piece of fewer than two points is refused by DrawLine, so markers in a row or at the
      // start draw nothing.
      FDrawer.DrawLine(piece, SwitchBase());
      piece.clear();
    }
    // Draws what follows the last marker; when the list ends with one, the piece is empty and is
    // passed over.
    FDrawer.DrawLine(piece, SwitchBase());
  }
  FLinePoints.clear();
}

// ---- DrawTableColorBands ----

class TColorBands {
 public:
  TColorBands(TPieceDrawer& Drawer, const TRect32& AreaRect, bool Mirror, bool Rotate)
      : FDrawer(Drawer), FArea(AreaRect), FMirror(Mirror), FRotate(Rotate) {}

  void RunBars(const std::vector<TCurveRecord>& Records);
  void RunContinuous(const std::vector<TCurveRecord>& Records);

 private:
  std::int32_t XMin() const { return FArea.left; }
  void Add(std::int32_t X, std::int32_t Y) {
    // std::clamp requires its low bound not to exceed the high one, hence min and max of the two
    // edges. Clamping comes before mirroring, so it works on the table's own X.
    X = std::clamp(X, std::min(FArea.left, FArea.right), std::max(FArea.left, FArea.right));
    if (FMirror) X = static_cast<std::int32_t>(std::int64_t{FArea.left} + FArea.right - X);
    const TPoint32 p{X, Y};
    // RunContinuous may add the same point twice in a row and relies on this test to drop the
    // second.
    if (FPoints.empty() || FPoints.back() != p) FPoints.push_back(p);
  }
  void Add(const TPoint32& P) { Add(P.x, P.y); }
  TPoint32 Join(const TCurveRecord& A, const TCurveRecord& B) const;
  void DrawBand(TColorRef Color) {
    // The piece is reused, so the colour has to be set before the fill is drawn, or the band would
    // take that of the band before.
    FDrawer.SignOutLine().SetSolidSingleColor(static_cast<std::int32_t>(Color));
    FDrawer.DrawFill(FPoints, FRotate ? std::optional<std::int32_t>(XMin()) : std::nullopt);
    // Emptied here, so that the next band starts with no points.
    FPoints.clear();
  }

  TPieceDrawer& FDrawer;
  TRect32 FArea;
  bool FMirror;
  bool FRotate;
  std::vector<TPoint32> FPoints;
};

TPoint32 TColorBands::Join(const TCurveRecord& A, const TCurveRecord& B) const {
  const std::int32_t xMax = FArea.right;
  // The segment passes strictly through the right edge, so the bands meet at that crossing. For
  // xMax 100, A (80, 0) and B (120, 40), Y is 0 + 20 * 40 / 40 = 20, giving (100, 20). The strict
  // comparisons also rule out A.X equal to B.X, so the division below is never by zero.
  if ((A.X < xMax && xMax < B.X) || (B.X < xMax && xMax < A.X)) {
    const double y = A.Y + (static_cast<double>(xMax) - A.X) * (static_cast<double>(B.Y) - A.Y) /
                               (static_cast<double>(B.X) - A.X);
    return {xMax, RoundHalfEvenInt32(y)};
  }
  const auto middle = [](std::int32_t From, std::int32_t To) {
    return static_cast<std::int32_t>(From + (std::int64_t{To} - From) / 2);
  };
  // Otherwise the bands meet halfway: (20, 10) and (40, 31) give (30, 20), as half of 21 is cut to
  // 10.
  return {middle(A.X, B.X), middle(A.Y, B.Y)};
}

void TColorBands::RunBars(const std::vector<TCurveRecord>& Records) {
  // Records are taken in pairs from index 1, so record 0 draws nothing and a last record without a
  // partner is left out: five records give the pairs 1, 2 and 3, 4. Written as k + 1 < size so
  // that an empty list does not underflow.
  for (size_t k = 1; k + 1 < Records.size(); k += 2) {
    const TCurveRecord& a = Records[k];
    const TCurveRecord& b = Records[k + 1];
    // Goes from the base out to a, along to b and back to the base, a four-cornered bar in the
    // colour of a.
    Add(XMin(), a.Y);
    Add(a.X, a.Y);
    Add(b.X, b.Y);
    Add(XMin(), b.Y);
    DrawBand(a.Color);
  }
}

// Gives a record its own band, reaching from the join with its predecessor to the join with its
// successor. With left = 0 and records (20, 0), (40, 10), (60, 20), the middle band is (0, 5),
// (30, 5), (40, 10), (50, 15), (0, 15).
void TColorBands::RunContinuous(const std::vector<TCurveRecord>& Records) {
  bool first = true;
  for (size_t k = 0; k < Records.size(); ++k) {
    const TCurveRecord& r = Records[k];
    if (r.Break) {
      FPoints.clear();
      // The next record has no usable predecessor and has to start at its own Y.
      first = true;
      continue;
    }
    if (first) {
      Add(XMin(), r.Y);
      Add(r.X, r.Y);
    } else {
      // Index k - 1 is valid: first is false just after a record that was no break.
      const TPoint32 j = Join(Records[k - 1], r);
      Add(XMin(), j.y);
      Add(j);
      Add(r.X, r.Y);
    }
    first = false;
    // The end test stands first, so the next record is not read past the end of the list.
    if (k + 1 == Records.size() || Records[k + 1].Break) {
      // Often repeats the point added above, in which case Add drops it; the band then closes at
      // the record's own Y.
      Add(r.X, r.Y);
      Add(XMin(), r.Y);
    } else {
      const TPoint32 j = Join(r, Records[k + 1]);
      Add(j);
      Add(XMin(), j.y);
    }
    DrawBand(r.Color);
  }
}

// ---- DrawTableLinkArea ----

class TLinkArea {
 public:
  TLinkArea(TPieceDrawer& Drawer, const TRect32& AreaRect, bool Mirror, bool Rotate)
      : FDrawer(Drawer), FArea(AreaRect), FMirror(Mirror), FRotate(Rotate) {}

  void Run(const std::vector<TCurveRecord>& Records);

 private:
  // Front takes the curve of X, Back that of X2. Growing the list at both ends keeps the polygon
  // in order without a second list.
  enum class TEnd { Front, Back };
  std::int32_t Clamp(std::int32_t X) const {
    return std::clamp(X, std::min(FArea.left, FArea.right), std::max(FArea.left, FArea.right));
  }
  void Add(TEnd End, std::int32_t X, std::int32_t Y) {
    // Works on X values already brought into the area by the callers, so the mirrored value lies
    // in it too.
    if (FMirror) X = static_cast<std::int32_t>(std::int64_t{FArea.left} + FArea.right - X);
    if (End == TEnd::Front)
      FPoints.push_front({X, Y});
    else
      FPoints.push_back({X, Y});
  }
  // Expects an empty list. The X end goes in first and the X2 end behind it, forming the edge from
  // which both curves then grow outwards.
  void AddStart(const TCurveRecord& R) {
    Add(TEnd::Back, Clamp(R.X), R.Y);
    Add(TEnd::Back, Clamp(R.X2), R.Y);
  }
  void Extend(TEnd End, std::int32_t B, std::int32_t PY, std::int32_t A, std::int32_t Y, bool PreviousBreak);
  void AddCrossing(TEnd End, std::int32_t B, std::int32_t PY, std::int32_t A, std::int32_t Y, std::int32_t X) {
    if (const std::optional<std::int32_t> iy = CrossingY(B, PY, A, Y, X, FArea)) Add(End, X, *iy);
  }
  void DrawBand() {
    FDrawer.DrawFill(FPoints, FRotate ? std::optional<std::int32_t>(FArea.left) : std::nullopt);
    FPoints.clear();
  }

  TPieceDrawer& FDrawer;
  TRect32 FArea;
  bool FMirror;
  bool FRotate;
  // Backwards along the first curve, then forwards along the second.
  std::deque<TPoint32> FPoints;
};

// One curve from its previous X (B, at PY) to its current X (A, at Y).
void TLinkArea::Extend(TEnd End, std::int32_t B, std::int32_t PY, std::int32_t A, std::int32_t Y, bool PreviousBreak) {
  const std::int32_t xMin = FArea.left, xMax = FArea.right;
  const TSide previous = SideOf(B, FArea);
  switch (SideOf(A, FArea)) {
    case TSide::Inside:
      // After a break the previous position belongs to no segment, so no crossing is added.
      if (!PreviousBreak && previous != TSide::Inside)
        AddCrossing(End, B, PY, A, Y, previous == TSide::Left ? xMin : xMax);
      Add(End, A, Y);
      return;
    case TSide::Left:
      if (previous == TSide::Right) AddCrossing(End, B, PY, A, Y, xMax);
      if (previous != TSide::Left) AddCrossing(End, B, PY, A, Y, xMin);
      // Outside the area the curve follows the edge, so the band stays whole, unlike the fill of
      // TTableCurve, which ends at the left edge.
      Add(End, xMin, Y);
      return;
    case TSide::Right:
      if (previous == TSide::Left) AddCrossing(End, B, PY, A, Y, xMin);
      // With right = 100, going from 50 at Y 10 to 150 at Y 30 adds the crossing (100, 20) if 20
      // lies in the area's Y range, then (100, 30) along the edge.
      if (previous != TSide::Right) AddCrossing(End, B, PY, A, Y, xMax);
      Add(End, xMax, Y);
      return;
  }
}

void TLinkArea::Run(const std::vector<TCurveRecord>& Records) {
  if (!Records.front().Break) AddStart(Records.front());
  for (size_t i = 1; i < Records.size(); ++i) {
    const TCurveRecord& p = Records[i - 1];
    const TCurveRecord& c = Records[i];
    if (c.Break) {
      // Draws and empties the band before the break; AddStart begins a new one at the next
      // ordinary record.
      DrawBand();
      continue;
    }
    if (p.Break) AddStart(c);
    // Example: records with X 10, X2 60, Y 0 and X 20, X2 70, Y 10 give (20, 10), (10, 0), (60,
    // 0), (70, 10), one closed outline around the area between the curves.
    Extend(TEnd::Front, p.X, p.Y, c.X, c.Y, p.Break);
    Extend(TEnd::Back, p.X2, p.Y, c.X2, c.Y, p.Break);
  }
  // Draws the band still open at the end; after a final break the list is empty and DrawFill
  // passes over it.
  DrawBand();
}

}  // namespace

std::uint8_t TableCurveFlags(bool b0, bool b1, bool b2, bool b3, bool b4, bool b5, bool b6) {
  std::uint8_t flags = 0;
  const bool bits[] = {b0, b1, b2, b3, b4, b5, b6};
  // Parameter bN sets bit N, so b0 and b3 give 1 + 8 = 9. Bit 7, the logarithmic transform, has no
  // parameter and has to be added to the result by the caller.
  for (int i = 0; i < 7; ++i)
    if (bits[i]) flags = static_cast<std::uint8_t>(flags | (1u << i));
  return flags;
}

void DrawTableCurve(const TWO_System& World, TDeviceContext* DrawDC, TG_Varnik* ExportGroup,
                    const TGL_DrawOptions& DrawOpt, std::uint8_t Layer, const TRect32& AreaRect, IVarnikTable& Table,
                    const TGClass_SignOutLine& SignOutLine, std::uint8_t Flags) {
  // Counts the record with the logarithmic range too, as it is still in the table here.
  if (Table.GetRecordCount() <= 1) return;
  std::optional<double> logRange;
  if ((Flags & kTableCurveLogarithmic) != 0) {
    // The chart appended this record for the drawing; it goes from the chart's table too.
    const std::int32_t last = Table.GetRecordCount() - 1;
    // Without this record logRange stays unset and Y is drawn linearly.
    if (const IVarnikRecord* record = Table.GetRecord_Intf(last)) logRange = record->GetValueReal(kTableCurveLogRangeField);
    // Has to happen before ReadRecords, or the range record would be drawn as a curve point. It
    // also precedes the test for fill and line, so the record is removed even when neither is
    // drawn.
    Table.DeleteRecord(last);
  }
  const bool fill = (Flags & (kTableCurveNoFill5 | kTableCurveNoFill6)) == 0 && HasSign(SignOutLine);
  // A line of style 0 counts as no line.
  const bool line = SignOutLine.OutLine() != nullptr && SignOutLine.OutLine()->Style() != 0;
  if (!fill && !line) return;
  const std::vector<TCurveRecord> records = ReadRecords(Table);
  // Run reads the first and last record without a test of its own.
  if (records.empty()) return;
  TPieceDrawer drawer(World, DrawDC, ExportGroup, DrawOpt, Layer, &SignOutLine);
  TTableCurve(drawer, AreaRect, Flags, fill, line, logRange).Run(records);
}

void DrawTableColorBands(const TWO_System& World, TDeviceContext* DrawDC, TG_Varnik* ExportGroup,
                         const TGL_DrawOptions& DrawOpt, bool Mirror, bool Rotate, bool Bars, std::uint8_t Layer,
                         const TRect32& AreaRect, IVarnikTable& Table) {
  if (Table.GetRecordCount() <= 1) return;
  const std::vector<TCurveRecord> records = ReadRecords(Table);
  // The bands carry the caller's layer as the other two routines' pieces do.
  TPieceDrawer drawer(World, DrawDC, ExportGroup, DrawOpt, Layer, nullptr);
  // No test for an empty list is needed here, as the loops of both runs then do nothing.
  TColorBands bands(drawer, AreaRect, Mirror, Rotate);
  if (Bars)
    bands.RunBars(records);
  else
    bands.RunContinuous(records);
}

void DrawTableLinkArea(const TWO_System& World, TDeviceContext* DrawDC, TG_Varnik* ExportGroup,
                       const TGL_DrawOptions& DrawOpt, bool Mirror, bool Rotate, bool HasColorLegend,
                       std::uint8_t Layer, const TRect32& AreaRect, IVarnikTable& Table,
                       const TGClass_SignOutLine& SignOutLine) {
  // With a colour legend this routine draws nothing, and without a sign there would be no fill to
  // show.
  if (Table.GetRecordCount() <= 1 || HasColorLegend || !HasSign(SignOutLine)) return;
  const std::vector<TCurveRecord> records = ReadRecords(Table);
  // Run reads the first record unconditionally, so an empty list has to stop here.
  if (records.empty()) return;
  TPieceDrawer drawer(World, DrawDC, ExportGroup, DrawOpt, Layer, &SignOutLine);
  TLinkArea(drawer, AreaRect, Mirror, Rotate).Run(records);
}

}  // namespace varnik
