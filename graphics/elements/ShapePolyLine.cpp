// The polyline element: closedness, contour and export of the nodes or their curve, extent,
// world coordinates of the nodes, drags, group scaling, snapping and node editing.
#include "graphics/elements/ShapePolyLine.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/util/Messages.h"
#include "core/util/MathFunctions.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/elements/ElementGeometry.h"
#include "graphics/styles/LineExport.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {

// The nodes hold the shape, and position, size and ExtR are derived from them. Node edits change
// the PolyPoints record, call SetExtention for the new extent and then refresh world coordinates.
// Drags and group scaling change the nodes first and then hand over to the base class. Curve type,
// quality and closedness are worked out from the child records at each use. While FPlainNodes is
// set, that borrowed list takes the place of the node records for closedness, region, contour and
// extent. Node editing shares ActSelPunkt, a one-based node number in which 0 means that no node
// is selected.
VARNIK_CLASS_DEFINE(TGClass_DrawPolyLine, TGClass_GraphicElementar, "TGClass_DrawPolyLine")

namespace {

constexpr std::uint16_t kPolygonNameMessage = 1005;
constexpr TSignOutLineHelp kPolyLineHelp{1955, 1957, 1959, 1961, 1963, 1965, 1967};
constexpr std::int32_t kCurveHelp = 6162;
// A sign with this background colour does not count as filled by colour, which is what IsClosed
// compares against.
constexpr TColorRef kWhite = 0xFFFFFF;
// The half size of a node's handle in device pixels.
constexpr std::int32_t kSelRWide = 3;

// Together with IsTopCorner this fixes the corner numbering: 1 is top left, 2 top right, 3 bottom
// left and 4 bottom right. Corner 0 is neither left nor top and stands for moving the whole shape.
bool IsLeftCorner(std::uint8_t ActCorner) { return ActCorner == 1 || ActCorner == 3; }
bool IsTopCorner(std::uint8_t ActCorner) { return ActCorner == 1 || ActCorner == 2; }

// The resize factor of one axis: an axis of no size keeps its nodes.
double CornerFactor(std::int32_t Wide, std::int32_t By, bool LowEdgeMoves) {
  // This also avoids a division by zero. With Wide 100 and By 20 the factor is 1.2 when the high
  // edge moves and 0.8 when the low edge moves, because pulling the low edge upwards in value
  // makes the shape smaller. The sums are made in double, so they cannot overflow 32 bits.
  if (Wide == 0) return 1;
  return (LowEdgeMoves ? static_cast<double>(Wide) - By : static_cast<double>(Wide) + By) / Wide;
}

// A coordinate resized about the fixed edge: the high edge stays when the low one moves.
std::int32_t Resized(std::int32_t V, std::int32_t Low, std::int32_t High, double Factor, bool LowEdgeMoves) {
  // For an extent of 100 to 200 whose low edge moves by 20, the factor is 0.8: V = 100 becomes
  // 120, V = 150 becomes 200 - 50 * 0.8 = 160, and V = 200 stays.
  if (LowEdgeMoves) return RoundHalfEvenInt32(High - (static_cast<double>(High) - V) * Factor);
  return RoundHalfEvenInt32((static_cast<double>(V) - Low) * Factor + Low);
}

TRect32 Union(const TRect32& A, const TRect32& B) {
  return {std::min(A.left, B.left), std::min(A.top, B.top), std::max(A.right, B.right), std::max(A.bottom, B.bottom)};
}

// ±c with the sign of the value before; 0 counts as negative.
std::int32_t WithSignOf(std::int32_t Before, std::int32_t C) { return Before > 0 ? C : PaperDifference(0, C); }

// The absolute value of INT32_MIN does not fit into 32 bits, so it is limited to INT32_MAX.
std::int32_t Magnitude(std::int32_t V) { return V == INT32_MIN ? INT32_MAX : std::abs(V); }

}  // namespace

// ---- Items and names ----

void TGClass_DrawPolyLine::InitProperties() {
  InitVarnikClass(RegisteredClassOf(kGraphicBasicClassID), BasicIdent, 1);
  InitVarnikClass<TGClass_SignOutLine>(SignOutLineIdent, 2);
  InitVarnikClass<TGClass_PolyPoints>(PolyPointsIdent);
  InitVarnikClass<TGClass_GraphicElementAttributes>(AttributesIdent);
  InitVarnikClass<TGClass_PolyCurve>(PolyCurveIdent);
}

void TGClass_DrawPolyLine::InitRuntime() {
  TGClass_GraphicElementar::InitRuntime();
  ActSelPunkt = 0;
}

void TGClass_DrawPolyLine::AfterInitProperties() {
  TGClass_GraphicElementar::AfterInitProperties();
  // The attribute type set on the next line depends on IsClosed, so the child records have to be
  // in place before this method runs.
  if (TGClass_GraphicBasic* basic = BasicRecord()) basic->SetIdent(GLOT_DrawPolyLine);
  if (TGClass_GraphicElementAttributes* attributes = GetAttributes()) attributes->AttributeType = ATTRIBUTES_GetType();
}

void TGClass_DrawPolyLine::InitHelp() {
  SetSignOutLineHelp(*this, GetSignOutLine(), kPolyLineHelp);
  if (TGClass_PolyCurve* curve = PolyCurve()) curve->FHelpClassID = kCurveHelp;
}

void TGClass_DrawPolyLine::BeforeTGStore() {
  TGClass_GraphicElementar::BeforeTGStore();
  // The type check comes before the detaching, while the attribute record can still be found as a
  // child.
  ATTRIBUTES_CheckType();
  FSavedAttributes.DetachWhenEmpty(*this, AttributesIdent);
}

void TGClass_DrawPolyLine::AfterTGStore() {
  // The record goes back first, so that the base class already meets the full set of children
  // again.
  FSavedAttributes.Restore(*this);
  TGClass_GraphicElementar::AfterTGStore();
}

std::string TGClass_DrawPolyLine::GetUserClassName() const { return ShapeDisplayName(*this, kPolygonNameMessage); }

std::string TGClass_DrawPolyLine::GetObjName() const {
  const TGClass_PolyPoints* points = PolyPoints();
  return GetResourceText(kPolygonNameMessage) + " (" + std::to_string(points != nullptr ? points->Count() : 0) + ")";
}

TG_Varnik* TGClass_DrawPolyLine::TreeViewUI_DefaultClass() { return FillSignDefinitions(GetSignOutLine()); }

TGClass_GraphicElementAttributes* TGClass_DrawPolyLine::GetAttributes() const {
  return ChildAs<TGClass_GraphicElementAttributes>(*this, AttributesIdent);
}

TGClass_SignOutLine* TGClass_DrawPolyLine::GetSignOutLine() const {
  return ChildAs<TGClass_SignOutLine>(*this, SignOutLineIdent);
}

TGClass_Line* TGClass_DrawPolyLine::GetOutLine() const { return OutLineOf(GetSignOutLine()); }

TGClass_PolyPoints* TGClass_DrawPolyLine::PolyPoints() const {
  return ChildAs<TGClass_PolyPoints>(*this, PolyPointsIdent);
}

TGClass_PolyCurve* TGClass_DrawPolyLine::PolyCurve() const { return ChildAs<TGClass_PolyCurve>(*this, PolyCurveIdent); }

// Open and closed polylines have attribute definitions of their own.
std::int32_t TGClass_DrawPolyLine::ATTRIBUTES_GetType() {
  // The result can change with an edit: deleting one node of a filled triangle leaves two nodes,
  // and the type turns from closed to open.
  return IsClosed() ? kClosedAttributeType : kOpenAttributeType;
}

bool TGClass_DrawPolyLine::KeepInSectionBreakOff() {
  const TGClass_PolyPoints* points = PolyPoints();
  // At least two nodes are needed for a single segment; a missing node record counts as none.
  return points != nullptr && points->Count() > 1;
}

// ---- Closedness and curve ----

bool TGClass_DrawPolyLine::IsClosed() const {
  // Closedness is not stored but follows from the filling. It takes more than two points and a
  // sign with either a main sign whose index is not 0 or a background other than white. A triangle
  // with a white background and no main sign is therefore open, and giving it a coloured
  // background closes it.
  const TGClass_PolyPoints* points = PolyPoints();
  const TGClass_SignOutLine* signOutLine = GetSignOutLine();
  const TGClass_GraphicSign* sign = signOutLine != nullptr ? signOutLine->Sign() : nullptr;
  // The borrowed plain points take precedence, since the node records may hold a different number
  // of points while those are being drawn. The lower limit of 0 keeps a negative count from
  // turning into a huge unsigned one.
  const std::size_t count = FPlainNodes != nullptr ? FPlainNodes->size()
                            : points != nullptr  ? static_cast<std::size_t>(std::max(points->Count(), 0))
                                                 : 0;
  if (count <= 2 || sign == nullptr) return false;
  const TGClass_MergedSign* defs = sign->SignDefs();
  const TGClass_SignColors* colors = sign->Colors();
  const bool mainSign = defs != nullptr && defs->MainSign(1) != nullptr && defs->MainSign(1)->Index() != 0;
  // A missing colour record counts like a white background.
  return mainSign || (colors != nullptr && colors->BackColor() != static_cast<std::int32_t>(kWhite));
}

TVarnikPolyCurveType TGClass_DrawPolyLine::CurrentCurveType() const {
  const TGClass_PolyCurve* curve = PolyCurve();
  return curve != nullptr ? curve->PolyCurveType() : tgpdt_linear;
}

std::int32_t TGClass_DrawPolyLine::CurrentCurveQuality() const {
  const TGClass_PolyCurve* curve = PolyCurve();
  if (curve == nullptr) return 0;
  const TVarnikPolyCurveType type = curve->PolyCurveType();
  // Only these two types use a quality; for all others callers get 0, as they do without a curve
  // record.
  return type == tgpdt_spline || type == tgpdt_bezier ? curve->SplineQuality() : 0;
}

bool TGClass_DrawPolyLine::ClosedFor(TGL_DrawFillOptions Options) const {
  // Closing wins when both options are set. The sign's records are consulted only when neither is.
  if (Options.Contains(GLDT_ForceClosePoly)) return true;
  if (Options.Contains(GLDT_ForceOpenPoly)) return false;
  return IsClosed();
}

// ---- Drawing and export ----

TRegion TGClass_DrawPolyLine::GetObjectContureRegion(TGL_DestType OutDest, const TWO_System& World,
                                                     std::int32_t& ShadeFactor) {
  // Set before the first return, so that the caller has a usable factor even when there are no
  // nodes and the region is empty.
  ShadeFactor = 1;
  if (FPlainNodes != nullptr) return PagePointsRegion(*FPlainNodes, OutDest, World, ShadeFactor).value_or(TRegion());
  const TGClass_PolyPoints* points = PolyPoints();
  if (points == nullptr) return TRegion();
  return points->GetDrawRegionExt(OutDest, World, CurrentCurveType(), CurrentCurveQuality(), ShadeFactor)
      .value_or(TRegion());
}

void TGClass_DrawPolyLine::DrawObjectContureToDevice(TDeviceContext* DrawDC, const TWO_System& World,
                                                     TGL_DrawFillOptions Options) {
  // Plain points are drawn without a curve type, because SimplePointsOutToDevice sets them only
  // for the straight type.
  if (DrawDC != nullptr && FPlainNodes != nullptr)
    return DrawPagePoints(*DrawDC, World, *FPlainNodes, ClosedFor(Options));
  const TGClass_PolyPoints* points = PolyPoints();
  if (DrawDC != nullptr && points != nullptr)
    points->DrawExt(*DrawDC, World, CurrentCurveType(), ClosedFor(Options), CurrentCurveQuality());
}

std::unique_ptr<TGClass_PolyPoints> TGClass_DrawPolyLine::ExportPoints(bool Closed) const {
  const TGClass_PolyPoints* nodes = PolyPoints();
  // The result belongs to the caller, whether it is the computed curve or a copy of the nodes, so
  // it can be used without touching the element's own records. A missing node record gives null.
  if (nodes == nullptr) return nullptr;
  const TVarnikPolyCurveType type = CurrentCurveType();
  if (type == tgpdt_spline || type == tgpdt_bezier) {
    auto curve = TG_Varnik::CreateRoot<TGClass_PolyPoints>();
    // When no curve can be computed, control falls through to the copy, and the export shows the
    // straight nodes instead of nothing.
    if (nodes->Spline_NeedPoly(Closed, CurrentCurveQuality(), *curve, type)) return curve;
  }
  return std::unique_ptr<TGClass_PolyPoints>(static_cast<TGClass_PolyPoints*>(nodes->CreateRootClassCopy().release()));
}

void TGClass_DrawPolyLine::DrawObjectContureToIO(TG_Varnik* ParentClass, TGL_DrawFillOptions Options) {
  const TGClass_Line* line = GetOutLine();
  // Worked out once and used twice: the curve is computed for the same closedness that the
  // exported polyline is given, so the two cannot disagree.
  const bool closed = ClosedFor(Options);
  const std::unique_ptr<TGClass_PolyPoints> points = ExportPoints(closed);
  if (line != nullptr && points != nullptr) GRFIO_AddPolyline(*line, ParentClass, Layer(), *points, closed);
}

void TGClass_DrawPolyLine::DrawObjectHatchToIO(TG_Varnik* ParentClass) {
  const TGClass_SignOutLine* signOutLine = GetSignOutLine();
  // A hatch needs a closed boundary, so the curve is computed as closed whatever IsClosed says.
  const std::unique_ptr<TGClass_PolyPoints> points = ExportPoints(true);
  if (signOutLine != nullptr && signOutLine->Sign() != nullptr && points != nullptr)
    signOutLine->Sign()->GRFIO_AddPolylineHatch(ParentClass, Layer(), *points);
}

void TGClass_DrawPolyLine::DRAW_GetElementList(TGClass_GraphicObjects& ElementList, const TWO_System&,
                                               std::int32_t ALayer) {
  // The layer is set on this element before copying, so that the copy carries it; the element
  // itself keeps the new layer too.
  SetLayer(static_cast<std::uint8_t>(ALayer));
  std::unique_ptr<TG_Varnik> copy = CreateRootClassCopy();
  // The copy gets its parent before the list takes over ownership; after the move the local
  // pointer is empty.
  copy->ParentVarnik = &ElementList;
  ElementList.Insert(std::move(copy));
}

void TGClass_DrawPolyLine::TransformNodes(TGClass_PolyPoints& Nodes, std::uint8_t ActCorner, std::int32_t ByX,
                                          std::int32_t ByY) const {
  // Corner 0 moves every node, corners 1 to 4 resize about the two opposite edges, and higher
  // numbers change nothing. XWide, YWide and ExtR must still describe the shape as it was before
  // the drag, because factors and fixed edges are taken from them.
  if (ActCorner > 4) return;
  const bool left = IsLeftCorner(ActCorner), top = IsTopCorner(ActCorner);
  const double fx = CornerFactor(XWide(), ByX, left), fy = CornerFactor(YWide(), ByY, top);
  for (std::int32_t i = 0; i < Nodes.Count(); ++i) {
    TGClass_PolyPoint* node = Nodes.PointAt(i);
    if (node == nullptr) continue;
    if (ActCorner == 0) {
      node->SetX(PaperSum(node->X(), ByX));
      node->SetY(PaperSum(node->Y(), ByY));
    } else {
      node->SetX(Resized(node->X(), ExtR.left, ExtR.right, fx, left));
      node->SetY(Resized(node->Y(), ExtR.top, ExtR.bottom, fy, top));
    }
  }
}

void TGClass_DrawPolyLine::DrawFaks(TDeviceContext* FaksDC, TGL_FaxMode, const TWO_System& World,
                                    std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY) {
  const TGClass_PolyPoints* points = PolyPoints();
  if (FaksDC == nullptr || points == nullptr) return;
  // The drag outline is made from a copy, so the stored nodes stay unchanged until the drag is
  // carried out by MoveBy or CornerMove.
  const std::unique_ptr<TG_Varnik> copy = points->CreateRootClassCopy();
  auto& nodes = static_cast<TGClass_PolyPoints&>(*copy);
  TransformNodes(nodes, ActCorner, ByX, ByY);
  nodes.DrawExt(*FaksDC, World, CurrentCurveType(), IsClosed(), CurrentCurveQuality());
}

// The nodes fitted into each typed rectangle (position and size) as the extent maps onto it.
void TGClass_DrawPolyLine::DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) {
  const TGClass_PolyPoints* points = PolyPoints();
  if (FaksDC == nullptr || points == nullptr) return;
  for (const TPositionFaks& p : PositionFaksPoints()) {
    // Each rectangle starts from a fresh copy; reusing one would add the scaling of one rectangle
    // to the next.
    const std::unique_ptr<TG_Varnik> copy = points->CreateRootClassCopy();
    auto& nodes = static_cast<TGClass_PolyPoints&>(*copy);
    // X1 and Y1 are the wanted position, X2 and Y2 the wanted size. With XPos and ExtR.left at
    // 100, XWide 200, X1 500 and X2 400, the factor is 2 and the offset 400, so a node at 150
    // lands on 50 * 2 + 100 + 400 = 600. An axis of no size is only shifted.
    const double fx = XWide() != 0 ? static_cast<double>(p.X2) / XWide() : 1.0;
    const double fy = YWide() != 0 ? static_cast<double>(p.Y2) / YWide() : 1.0;
    const double offsetX = static_cast<double>(p.X1) - XPos(), offsetY = static_cast<double>(p.Y1) - YPos();
    for (std::int32_t i = 0; i < nodes.Count(); ++i) {
      TGClass_PolyPoint* node = nodes.PointAt(i);
      if (node == nullptr) continue;
      node->SetX(RoundHalfEvenInt32((static_cast<double>(node->X()) - ExtR.left) * fx + ExtR.left + offsetX));
      node->SetY(RoundHalfEvenInt32((static_cast<double>(node->Y()) - ExtR.top) * fy + ExtR.top + offsetY));
    }
    nodes.DrawExt(*FaksDC, World, CurrentCurveType(), IsClosed(), CurrentCurveQuality());
  }
}

// ---- Geometry ----

void TGClass_DrawPolyLine::SetExtention() {
  const TGClass_PolyPoints* points = PolyPoints();
  if (points == nullptr) return;
  TRect32 r = ExtR;
  if (FPlainNodes != nullptr) {
    r = PagePointsExtent(*FPlainNodes);
  } else {
    // Only a curve's extent depends on closedness, which reads the sign's records.
    const TVarnikPolyCurveType type = CurrentCurveType();
    points->CalculateExtentionExt(type != tgpdt_linear && IsClosed(), type, CurrentCurveQuality(), r);
  }
  // Position and size are taken from the extent before it is widened below, so the position stays
  // at the smallest node or curve coordinate.
  SetXPos(r.left);
  SetYPos(r.top);
  SetXWide(PaperDifference(r.right, r.left));
  SetYWide(PaperDifference(r.bottom, r.top));
  // A straight polyline keeps a minimum size round its position, so that it can be hit.
  const std::int32_t m = MinWorldExtent();
  // For a vertical line at x = 50 and a minimum of 10, XPos stays 50, XWide becomes 10 and ExtR
  // runs from 40 to 60.
  if (XWide() < m) {
    SetXWide(m);
    r.left = PaperDifference(XPos(), m);
    r.right = PaperSum(XPos(), m);
  }
  if (YWide() < m) {
    SetYWide(m);
    r.top = PaperDifference(YPos(), m);
    r.bottom = PaperSum(YPos(), m);
  }
  // ExtR is stored before the refresh rectangle is recalculated, so that both describe the same
  // shape.
  ExtR = r;
  CalculateScreenRefreshRectangle();
}

void TGClass_DrawPolyLine::CalcWorldCoord() {
  TGClass_GraphicElementar::CalcWorldCoord();
  TGClass_PolyPoints* points = PolyPoints();
  if (points == nullptr) return;
  const TGClass_GraphicPage* page = GetGraphicPage();
  for (std::int32_t i = 0; i < points->Count(); ++i) {
    if (TGClass_PolyPoint* node = points->PointAt(i)) {
      // Without a page there is no scale to convert with, so the world values become 0 instead of
      // keeping old ones.
      node->SetRX(page != nullptr ? page->GetWX(node->X()) : 0.0);
      node->SetRY(page != nullptr ? page->GetWY(node->Y()) : 0.0);
    }
  }
}

void TGClass_DrawPolyLine::ShiftKorr(std::uint8_t ActCorner, bool DrawNewPoly, std::int32_t& ByX, std::int32_t& ByY) {
  if (ActCorner == 0) return;
  // Only the drawing of a new polyline is handled here; resizing an existing one follows the base
  // class, and a plain move is not corrected at all.
  if (!DrawNewPoly) {
    TGClass_GraphicElementar::ShiftKorr(ActCorner, DrawNewPoly, ByX, ByY);
    return;
  }
  const std::int32_t a = Magnitude(ByX), b = Magnitude(ByY), c = std::max(a, b);
  // The drag becomes diagonal unless one distance is below a third of the other. (90, -40) gives
  // (90, -90), since 40 is at least 30; (90, 20) gives (90, 0); (20, 90) gives (0, 90).
  if (b >= a / 3 && a >= b / 3) {
    ByX = WithSignOf(ByX, c);
    ByY = WithSignOf(ByY, c);
  } else if (b < a / 3) {
    ByY = 0;
  } else {
    ByX = 0;
  }
}

void TGClass_DrawPolyLine::MoveBy(std::int32_t ByX, std::int32_t ByY) {
  // Corner 0 selects the pure shift in TransformNodes. The nodes have to move along with the base
  // class's position, or the next SetExtention would put the element back where the nodes are.
  if (TGClass_PolyPoints* points = PolyPoints()) TransformNodes(*points, 0, ByX, ByY);
  TGClass_GraphicElementar::MoveBy(ByX, ByY);
}

void TGClass_DrawPolyLine::CornerMove(TDeviceContext* CalcDC, std::uint8_t ActCorner, bool CtrlPressed,
                                      std::int32_t ByX, std::int32_t ByY, std::int32_t World2) {
  // The nodes are resized before the base class is called, because TransformNodes works with the
  // size and extent from before the drag. In the opposite order the factors would come from a size
  // that may already have changed.
  if (TGClass_PolyPoints* points = PolyPoints(); points != nullptr && ActCorner != 0)
    TransformNodes(*points, ActCorner, ByX, ByY);
  TGClass_GraphicElementar::CornerMove(CalcDC, ActCorner, CtrlPressed, ByX, ByY, World2);
}

void TGClass_DrawPolyLine::ScaleToNewGroupSize(const TRect32& ANewRect) {
  TRect32 group{};
  TGClass_PolyPoints* points = PolyPoints();
  // Without a group rectangle or a scale derived from it, neither the nodes nor the element
  // change.
  if (points == nullptr || !GroupINFO_ExtRectangle(group)) return;
  const std::optional<TGroupScale> scale = GroupScaleOf(group, ANewRect);
  if (!scale) return;
  try {
    for (std::int32_t i = 0; i < points->Count(); ++i) {
      if (TGClass_PolyPoint* node = points->PointAt(i)) {
        // Old group edge, scale and new edge are the same for all nodes, which keeps their
        // positions relative to one another.
        node->SetX(ScaledIntoGroup(node->X(), group.left, scale->X, ANewRect.left));
        node->SetY(ScaledIntoGroup(node->Y(), group.top, scale->Y, ANewRect.top));
      }
    }
    TGClass_GraphicElementar::ScaleToNewGroupSize(ANewRect);
  } catch (const std::exception&) {
    // A group resize goes on with the other elements.
  }
}

bool TGClass_DrawPolyLine::SnapPoint(TGClass_GraphicPage*, const TPoint32& MousePnt, TPoint32& SPoint) {
  const TGClass_PolyPoints* points = PolyPoints();
  if (points == nullptr) return false;
  bool found = false;
  std::int64_t best = 0;
  for (std::int32_t i = 0; i < points->Count(); ++i) {
    const TGClass_PolyPoint* node = points->PointAt(i);
    if (node == nullptr) continue;
    // A node is tested as a rectangle without size, so that it uses the same snap tolerance as the
    // corners of other elements.
    const TPoint32 p{node->X(), node->Y()};
    if (!SnapToCorner({p.x, p.y, p.x, p.y}, MousePnt)) continue;
    // The differences are widened before squaring, since the square of anything above 46340 no
    // longer fits into a signed 32-bit number.
    const std::int64_t dx = std::int64_t{p.x} - MousePnt.x, dy = std::int64_t{p.y} - MousePnt.y;
    const std::int64_t distance = dx * dx + dy * dy;
    // On equal distance the later node wins. SPoint is written only for a node within tolerance,
    // so it keeps its value when the result is false.
    if (!found || distance <= best) {
      SPoint = p;
      best = distance;
      found = true;
    }
  }
  return found;
}

// ---- Node editing ----

bool TGClass_DrawPolyLine::FoundSelKnoten(TPoint32& MousePnt, const TWO_System& World) {
  // The selection is cleared first, so a click that misses every node also deselects.
  ActSelPunkt = 0;
  const TGClass_PolyPoints* points = PolyPoints();
  if (points == nullptr) return false;
  // The handle's half size is converted from device pixels into page units, so the area that can
  // be hit keeps its size on the screen at any zoom.
  const std::int32_t h = RoundHalfEvenInt32(World.ConToW(kSelRWide));
  for (std::int32_t i = 0; i < points->Count(); ++i) {
    const TGClass_PolyPoint* node = points->PointAt(i);
    if (node == nullptr) continue;
    const std::int64_t x = node->X(), y = node->Y();
    // With a node at 100 and h = 5, positions 95 to 105 hit. The 64-bit coordinates keep the sums
    // from overflowing near the limits. Where handles overlap, the node with the lowest index is
    // taken.
    if (MousePnt.x >= x - h && MousePnt.x < x + h + 1 && MousePnt.y >= y - h && MousePnt.y < y + h + 1) {
      ActSelPunkt = i + 1;
      // The caller's point is moved onto the node, so a following drag is measured from the node
      // and not from the spot that was clicked.
      MousePnt = {node->X(), node->Y()};
      return true;
    }
  }
  return false;
}

void TGClass_DrawPolyLine::MoveKnoten(std::int32_t ByX, std::int32_t ByY) {
  TGClass_PolyPoints* points = PolyPoints();
  TGClass_PolyPoint* node = points != nullptr && ActSelPunkt > 0 ? points->PointAt(ActSelPunkt - 1) : nullptr;
  if (node == nullptr) return;
  node->SetX(PaperSum(node->X(), ByX));
  node->SetY(PaperSum(node->Y(), ByY));
  const TGClass_GraphicPage* page = GetGraphicPage();
  // The moved node's world values are set here because CalcWorldExt updates the element's own
  // values but not those of the nodes.
  node->SetRX(page != nullptr ? page->GetWX(node->X()) : 0.0);
  node->SetRY(page != nullptr ? page->GetWY(node->Y()) : 0.0);
  // This recalculates ScreenRefreshRectangle, so it must run before that rectangle is added to the
  // update area; otherwise the node's new place would not be covered.
  SetExtention();
  AddRectToUpdNew(ScreenRefreshRectangle);
  CalcWorldExt();
}

void TGClass_DrawPolyLine::KorrPolyEdit(std::int32_t& ByX, std::int32_t& ByY) {
  const TGClass_GraphicBasic* basic = BasicRecord();
  // The general correction comes first and may change both distances; the group limits are then
  // applied to its result.
  if (basic == nullptr || !BasicByXByY(*basic, 0, ByX, ByY)) return;
  const TGClass_PolyPoints* points = PolyPoints();
  const TGClass_PolyPoint* node = points != nullptr && ActSelPunkt > 0 ? points->PointAt(ActSelPunkt - 1) : nullptr;
  TRect32 group{};
  if (node == nullptr || !GroupINFO_ExtRectangle(group)) return;
  // The distance is cut so that the node stops at the group's edge: a node at 90 with the right
  // edge at 100 and ByX = 25 would reach 115, so ByX becomes 10. Each test uses the distance left
  // by the one before.
  if (PaperSum(node->X(), ByX) < group.left) ByX = PaperDifference(group.left, node->X());
  if (PaperSum(node->X(), ByX) > group.right) ByX = PaperDifference(group.right, node->X());
  if (PaperSum(node->Y(), ByY) < group.top) ByY = PaperDifference(group.top, node->Y());
  if (PaperSum(node->Y(), ByY) > group.bottom) ByY = PaperDifference(group.bottom, node->Y());
}

bool TGClass_DrawPolyLine::InsertKnoten(const TPoint32& MousePnt, TRect32& UpdateRect) {
  TGClass_PolyPoints* points = PolyPoints();
  // With fewer than two nodes there is no segment into which a node could be inserted.
  if (points == nullptr || points->Count() < 2) return false;
  // Inside a group, points on the edge are still accepted. UpdateRect is not touched when the
  // insertion is refused.
  if (TRect32 group; GroupINFO_ExtRectangle(group)) {
    if (MousePnt.x < group.left || MousePnt.x > group.right || MousePnt.y < group.top || MousePnt.y > group.bottom)
      return false;
  }
  // The old extent is kept before the change and later united with the new one, so the repainted
  // area covers the shape before and after.
  UpdateRect = ExtR;
  // An index equal to the count appends the node at the end.
  const std::int32_t index = std::clamp(points->FindBestAddPolyPoint(MousePnt.x, MousePnt.y), 0, points->Count());
  const TGClass_GraphicPage* page = GetGraphicPage();
  points->AddPointAt(index, MousePnt.x, MousePnt.y, page != nullptr ? page->GetWX(MousePnt.x) : 0.0,
                     page != nullptr ? page->GetWY(MousePnt.y) : 0.0, false);
  // The new node becomes the selected one; index is zero-based, the selection one-based.
  ActSelPunkt = index + 1;
  SetExtention();
  UpdateRect = Union(UpdateRect, ExtR);
  CalcWorldExt();
  return true;
}

bool TGClass_DrawPolyLine::DeleteActKnoten(TRect32& UpdateRect) {
  TGClass_PolyPoints* points = PolyPoints();
  // Two nodes must remain, so a polyline with only two refuses the deletion.
  if (points == nullptr || ActSelPunkt < 1 || ActSelPunkt > points->Count() || points->Count() <= 2) return false;
  UpdateRect = ExtR;
  points->AtFree(ActSelPunkt - 1);
  // The selection passes to the node that moves up into the gap. Deleting node 2 of 5 leaves
  // number 2 selected, formerly node 3; deleting node 5 of 5 selects the new last node 4.
  if (ActSelPunkt > points->Count()) --ActSelPunkt;
  SetExtention();
  UpdateRect = Union(UpdateRect, ExtR);
  CalcWorldExt();
  return true;
}

void TGClass_DrawPolyLine::CalcWorldExt() {
  // The qualified call bypasses this class's CalcWorldCoord and its loop over all nodes. That is
  // enough after an edit, because inserting and moving set the world values of the affected node
  // themselves.
  if (GetGraphicPage() != nullptr) TGClass_GraphicElementar::CalcWorldCoord();
}

void TGClass_DrawPolyLine::CheckSplinePoints(const TGClass_PolyCurve& APolyCurve) {
  TGClass_PolyPoints* points = PolyPoints();
  const TVarnikPolyCurveType type = APolyCurve.PolyCurveType();
  if (points == nullptr || type == tgpdt_linear) return;
  // The curve is built in a list of its own, because the nodes are its source and are freed only
  // once it has succeeded. On failure they stay as they were. Type and quality come from the
  // record passed in, not from the element's own.
  auto curve = TG_Varnik::CreateRoot<TGClass_PolyPoints>();
  if (!points->Spline_NeedPoly(IsClosed(), APolyCurve.SplineQuality(), *curve, type)) return;
  points->FreeAll();
  for (std::int32_t i = 0; i < curve->Count(); ++i) {
    if (const TGClass_PolyPoint* p = curve->PointAt(i)) points->AddSimplePoint(p->X(), p->Y(), p->Unstetig());
  }
}

void TGClass_DrawPolyLine::DrawNewTeil(TDeviceContext& DrawDC, const TWO_System& World) {
  const TGClass_PolyPoints* points = PolyPoints();
  TPoint32 from, to;
  // With fewer than two nodes the first index is negative, GetPoint fails and nothing is drawn.
  if (points == nullptr || !GetPoint(points->Count() - 2, from) || !GetPoint(points->Count() - 1, to)) return;
  World.Line(DrawDC, from.x, from.y, to.x, to.y);
}

void TGClass_DrawPolyLine::KnotenFaks(TDeviceContext& FaksDC, const TWO_System& World, std::int32_t ByX,
                                      std::int32_t ByY) {
  const TGClass_PolyPoints* points = PolyPoints();
  if (points == nullptr || ActSelPunkt <= 0) return;
  const std::int32_t count = points->Count();
  const std::int32_t index = ActSelPunkt - 1;
  const TVarnikPolyCurveType type = CurrentCurveType();
  // Moving one node can change a curve beyond its neighbouring segments, so the whole curve is
  // drawn from a copy. A straight polyline, or a node still being added, needs only the lines that
  // touch the node.
  if ((type == tgpdt_spline || type == tgpdt_bezier) && index < count) {
    const std::unique_ptr<TG_Varnik> copy = points->CreateRootClassCopy();
    auto& nodes = static_cast<TGClass_PolyPoints&>(*copy);
    if (TGClass_PolyPoint* node = nodes.PointAt(index)) {
      node->SetX(PaperSum(node->X(), ByX));
      node->SetY(PaperSum(node->Y(), ByY));
    }
    nodes.DrawExt(FaksDC, World, type, IsClosed(), CurrentCurveQuality());
    return;
  }
  const auto segment = [&](std::int32_t Neighbour, const TPoint32& Moved) {
    TPoint32 p;
    if (GetPoint(Neighbour, p)) World.Line(FaksDC, p.x, p.y, Moved.x, Moved.y);
  };
  TPoint32 node;
  // While a node is being added, ActSelPunkt lies beyond the stored nodes, and the distance counts
  // from the last of them.
  if (index >= count) {
    // The node being added follows the last one.
    if (!GetPoint(count - 1, node)) return;
    segment(count - 1, {PaperSum(node.x, ByX), PaperSum(node.y, ByY)});
    return;
  }
  if (!GetPoint(index, node)) return;
  const TPoint32 moved{PaperSum(node.x, ByX), PaperSum(node.y, ByY)};
  // An end node has a neighbour on one side only, an inner node gets both lines.
  if (index > 0) segment(index - 1, moved);
  if (index < count - 1) segment(index + 1, moved);
}

void TGClass_DrawPolyLine::DrawSelKnoten(TDeviceContext& DrawDC, const TWO_System& World,
                                         const TGL_DrawOptions& DrawOpt, std::int32_t SelRWide) {
  const TGClass_PolyPoints* points = PolyPoints();
  if (points == nullptr) return;
  constexpr TColorRef kDarkGrey = 0x00808080;
  // With this mix, drawing the same handles a second time brings the old pixels back. That works
  // only if selection, options and nodes are unchanged between the two calls.
  const TSelection<TRop2, &TDeviceContext::SetROP2> mix(DrawDC, R2_NOTXORPEN);
  const TBrushSelection brush(DrawDC, CreateBrush({BS_SOLID, kDarkGrey, 0, {}}));
  const TPenSelection pen(DrawDC, CreatePen({PS_SOLID, 0, DrawOpt.PolyKnoten ? 0x00FF0000 : 0x00C0C0C0, {}}));
  const auto square = [&](const TPoint32& P, std::int32_t Low, std::int32_t High) {
    const std::int32_t x = World.ConWX(P.x), y = World.ConWY(P.y);
    // Windows leaves out the right and bottom edge of a rectangle, so 2 and 3 give a square of
    // five pixels centred on the point.
    DrawDC.Rectangle(x - Low, y - Low, x + High, y + High);
  };
  for (std::int32_t i = 0; i < points->Count(); ++i) {
    const TGClass_PolyPoint* node = points->PointAt(i);
    if (node == nullptr) continue;
    // The loop index is zero-based and ActSelPunkt one-based, so a selection of 0 matches no node.
    if (i + 1 == ActSelPunkt) {
      const TBrushSelection selected(DrawDC, node->Unstetig() ? StockBrush(NULL_BRUSH) : StockBrush(BLACK_BRUSH));
      const TPenSelection black(DrawDC, StockPen(BLACK_PEN));
      square({node->X(), node->Y()}, SelRWide, SelRWide);
    } else {
      square({node->X(), node->Y()}, SelRWide, SelRWide);
    }
  }
  const TVarnikPolyCurveType type = CurrentCurveType();
  if (type != tgpdt_spline && type != tgpdt_bezier) return;
  std::vector<TPoint32> curve;
  if (!points->Spline_NeedPoly(IsClosed(), CurrentCurveQuality(), curve, type)) return;
  const TPenSelection red(DrawDC, CreatePen({PS_SOLID, 0, 0x000000FF, {}}));
  // Curve points that coincide with a node are skipped; in the inverting mix their squares would
  // disturb the node's handle.
  for (const TPoint32& p : curve)
    if (points->HasPoint(p.x, p.y) == nullptr) square(p, 2, 3);
}

bool TGClass_DrawPolyLine::GetPoint(std::int32_t Ind, TPoint32& P) const {
  const TGClass_PolyPoints* points = PolyPoints();
  // The range check lets callers pass -1 or the count without testing first. P keeps its value
  // when the result is false.
  const TGClass_PolyPoint* node = points != nullptr && Ind >= 0 && Ind < points->Count() ? points->PointAt(Ind) : nullptr;
  if (node == nullptr) return false;
  P = {node->X(), node->Y()};
  return true;
}

void TGClass_DrawPolyLine::SimplePointsOutToDevice(TDeviceContext& DrawDC, const TWO_System& World,
                                                   TGL_DestType OutDest, TGL_DrawFillOptions Options,
                                                   const std::vector<TPoint32>& Points) {
  // For the straight type the points are only borrowed, and the node records stay as they are. Any
  // other type replaces the stored nodes, because the curve is computed from them.
  if (CurrentCurveType() == tgpdt_linear)
    FPlainNodes = &Points;
  else if (TGClass_PolyPoints* points = PolyPoints())
    points->AssignSimplePoints(Points);
  try {
    // The extent must match the points about to be drawn, so it is recalculated while FPlainNodes
    // is still set.
    SetExtention();
    DrawSignOutlineToDevice(DrawDC, World, OutDest, Options);
  } catch (...) {
    // The list belongs to the caller, so the pointer must not outlive this call. It is cleared on
    // an exception as well, or later calls would read a list that may be gone.
    FPlainNodes = nullptr;
    throw;
  }
  FPlainNodes = nullptr;
}

}  // namespace varnik
