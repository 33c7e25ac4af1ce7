// The polyline element (115): an open polyline or a closed polygon of page points, drawn with a
// fill sign and an outline, optionally smoothed into a spline or Bezier curve, and the node
// editing the graphic's mouse handling calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/elements/ElementBase.h"
#include "graphics/elements/ShapeSupport.h"
#include "graphics/styles/Curves.h"

namespace varnik {

class TGClass_PolyCurve;
class TGClass_PolyPoints;

class TGClass_DrawPolyLine final : public TGClass_GraphicElementar {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SignOutLineIdent = 2, PolyPointsIdent = 3, AttributesIdent = 4, PolyCurveIdent = 5 };
  // Attribute types: a closed polygon, an open polyline.
  static constexpr std::int32_t kClosedAttributeType = 1, kOpenAttributeType = 2;

  void InitProperties() override;
  void InitRuntime() override;
  void AfterInitProperties() override;
  void InitHelp() override;
  // An empty attribute record is not written; it is back afterwards.
  void BeforeTGStore() override;
  void AfterTGStore() override;
  std::string GetUserClassName() const override;
  // "Polygon (n)" with the number of points.
  std::string GetObjName() const override;
  // The sign definitions of the fill sign.
  TG_Varnik* TreeViewUI_DefaultClass() override;

  TGClass_GraphicElementAttributes* GetAttributes() const override;
  TGClass_SignOutLine* GetSignOutLine() const override;
  TGClass_Line* GetOutLine() const override;
  TGClass_PolyPoints* PolyPoints() const;
  TGClass_PolyCurve* PolyCurve() const;

  TRegion GetObjectContureRegion(TGL_DestType OutDest, const TWO_System& World, std::int32_t& ShadeFactor) override;
  void DrawObjectContureToDevice(TDeviceContext* DrawDC, const TWO_System& World, TGL_DrawFillOptions Options) override;
  // The curve points when a curve is made, else the nodes.
  void DrawObjectContureToIO(TG_Varnik* ParentClass, TGL_DrawFillOptions Options) override;
  void DrawObjectHatchToIO(TG_Varnik* ParentClass) override;
  void DRAW_GetElementList(TGClass_GraphicObjects& ElementList, const TWO_System& World, std::int32_t ALayer) override;
  void DrawFaks(TDeviceContext* FaksDC, TGL_FaxMode FaxMode, const TWO_System& World, std::uint8_t ActCorner,
                std::int32_t ByX, std::int32_t ByY) override;
  void DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) override;
  void SetExtention() override;
  void CalcWorldCoord() override;
  void ShiftKorr(std::uint8_t ActCorner, bool DrawNewPoly, std::int32_t& ByX, std::int32_t& ByY) override;
  void MoveBy(std::int32_t ByX, std::int32_t ByY) override;
  void CornerMove(TDeviceContext* CalcDC, std::uint8_t ActCorner, bool CtrlPressed, std::int32_t ByX, std::int32_t ByY,
                  std::int32_t World2) override;
  void ScaleToNewGroupSize(const TRect32& ANewRect) override;
  bool KeepInSectionBreakOff() override;
  // The nearest node within the snap tolerance; on equal distance the later one.
  bool SnapPoint(TGClass_GraphicPage* ThePage, const TPoint32& MousePnt, TPoint32& SPoint) override;
  std::int32_t ATTRIBUTES_GetType() override;

  // More than 2 points and a fill: main sign 1 set or a background other than white.
  bool IsClosed() const;
  TVarnikPolyCurveType CurrentCurveType() const;
  // The spline quality for spline and Bezier, 0 for linear.
  std::int32_t CurrentCurveQuality() const;
  // Closed when Options force it, else open when they force that, else IsClosed.
  bool ClosedFor(TGL_DrawFillOptions Options) const;

  // ---- Node editing ----
  // The first node whose handle (half size SelRWide device pixels) holds MousePnt becomes the
  // selected one, and MousePnt moves onto it.
  bool FoundSelKnoten(TPoint32& MousePnt, const TWO_System& World);
  void MoveKnoten(std::int32_t ByX, std::int32_t ByY);
  // The drag of the selected node kept inside the group.
  void KorrPolyEdit(std::int32_t& ByX, std::int32_t& ByY);
  // Needs 2 nodes; inside a group MousePnt within it.
  bool InsertKnoten(const TPoint32& MousePnt, TRect32& UpdateRect);
  // Needs a selected node and more than 2 nodes.
  bool DeleteActKnoten(TRect32& UpdateRect);
  void CalcWorldExt();
  // The editor's feedback, drawn with the context's pen and mode: the last segment of a polyline
  // being drawn; the segments at the selected node moved by (ByX, ByY) (a node beyond the last:
  // the one being added); the node handles (half size SelRWide) in R2_NOTXORPEN.
  void DrawNewTeil(TDeviceContext& DrawDC, const TWO_System& World);
  void KnotenFaks(TDeviceContext& FaksDC, const TWO_System& World, std::int32_t ByX, std::int32_t ByY);
  void DrawSelKnoten(TDeviceContext& DrawDC, const TWO_System& World, const TGL_DrawOptions& DrawOpt,
                     std::int32_t SelRWide = 3);
  // A curve type other than linear flattens the nodes into its curve points.
  void CheckSplinePoints(const TGClass_PolyCurve& APolyCurve);
  bool GetPoint(std::int32_t Ind, TPoint32& P) const;

  // Points drawn on a device as SimpleSignOutLineOut draws the nodes, without making them point
  // objects: the table curves draw thousands of pieces a page through one polyline. A curve type
  // other than linear smooths point objects, so there the points become the nodes.
  void SimplePointsOutToDevice(TDeviceContext& DrawDC, const TWO_System& World, TGL_DestType OutDest,
                               TGL_DrawFillOptions Options, const std::vector<TPoint32>& Points);

  // Not stored: the 1-based index of the selected node, 0 none.
  std::int32_t ActSelPunkt = 0;

 private:
  // The points exported: the curve made with Closed when there is one, else the nodes.
  std::unique_ptr<TGClass_PolyPoints> ExportPoints(bool Closed) const;
  // Nodes moved (corner 0) or resized by a corner of the extent as the drag (ByX, ByY) says.
  void TransformNodes(TGClass_PolyPoints& Nodes, std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY) const;

  TStoredAttributes FSavedAttributes;
  // While SimplePointsOutToDevice draws: the linear nodes in place of the point objects.
  const std::vector<TPoint32>* FPlainNodes = nullptr;
};

}  // namespace varnik
