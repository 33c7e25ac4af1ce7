// The stored map layout and its parts, read for the drawing elements that show a map.
#include "maps/model/EGISMapLayout.h"

#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"

namespace varnik {

namespace {

// The scale-bar parameters and the site-plan frames belong to other libraries' classes: found
// by their registered class.
TG_Varnik* FirstChildOfClassID(const TG_Varnik& AOwner, std::uint16_t AClassID) {
  // The registry turns the number into a class at run time, so this code needs no header for that
  // class. An ID nobody registered gives null, the same answer as a missing child, and callers
  // cannot tell the two apart.
  const TVarnikClass* cls = VarnikClassRegistry().GetVarnikClass(AClassID);
  return cls != nullptr ? FirstChildOfClass(AOwner, *cls) : nullptr;
}

}  // namespace

// ---- Extent (782) ----

VARNIK_CLASS_DEFINE(TGClass_EGIS_MapLayoutExtent, TG_PassThrough, "TGClass_EGIS_MapLayoutExtent")

bool TGClass_EGIS_MapLayoutExtent::UseUserExtent() const { return ReadBooleanItem(*this, UseUserExtentIdent); }
void TGClass_EGIS_MapLayoutExtent::SetUseUserExtent(bool AValue) { WriteBooleanItem(*this, UseUserExtentIdent, AValue); }
bool TGClass_EGIS_MapLayoutExtent::RoundMapLimits() const { return ReadBooleanItem(*this, RoundMapLimitsIdent); }
void TGClass_EGIS_MapLayoutExtent::SetRoundMapLimits(bool AValue) { WriteBooleanItem(*this, RoundMapLimitsIdent, AValue); }
// The step comes back whether or not RoundMapLimits is set; the flag and the step are separate
// items and neither getter consults the other.
double TGClass_EGIS_MapLayoutExtent::RoundStep() const { return ReadRealItem(*this, RoundStepIdent); }
void TGClass_EGIS_MapLayoutExtent::SetRoundStep(double AValue) { WriteRealItem(*this, RoundStepIdent, AValue); }
bool TGClass_EGIS_MapLayoutExtent::KeepScale() const { return ReadBooleanItem(*this, KeepScaleIdent); }
void TGClass_EGIS_MapLayoutExtent::SetKeepScale(bool AValue) { WriteBooleanItem(*this, KeepScaleIdent, AValue); }
bool TGClass_EGIS_MapLayoutExtent::UseUserCenter() const { return ReadBooleanItem(*this, UseUserCenterIdent); }
void TGClass_EGIS_MapLayoutExtent::SetUseUserCenter(bool AValue) { WriteBooleanItem(*this, UseUserCenterIdent, AValue); }
// The three macro texts are handed out as stored. Nothing in this class evaluates them, and
// CenterX and CenterY read items of their own, so changing a macro does not move the stored
// centre.
std::string TGClass_EGIS_MapLayoutExtent::XCoordMacro() const { return ReadTextItem(*this, XCoordMacroIdent); }
void TGClass_EGIS_MapLayoutExtent::SetXCoordMacro(std::string_view AValue) { WriteTextItem(*this, XCoordMacroIdent, AValue); }
std::string TGClass_EGIS_MapLayoutExtent::YCoordMacro() const { return ReadTextItem(*this, YCoordMacroIdent); }
void TGClass_EGIS_MapLayoutExtent::SetYCoordMacro(std::string_view AValue) { WriteTextItem(*this, YCoordMacroIdent, AValue); }
std::string TGClass_EGIS_MapLayoutExtent::EPSGMacro() const { return ReadTextItem(*this, EPSGMacroIdent); }
void TGClass_EGIS_MapLayoutExtent::SetEPSGMacro(std::string_view AValue) { WriteTextItem(*this, EPSGMacroIdent, AValue); }

// The values fill TDocumentExtent by position, XMin, YMin, XMax, YMax, so this order has to follow
// the order of its members. The extent is returned even when UseUserExtent is false.
TDocumentExtent TGClass_EGIS_MapLayoutExtent::UserExtent() const {
  return {ReadRealItem(*this, UserExtentXMinIdent), ReadRealItem(*this, UserExtentYMinIdent),
          ReadRealItem(*this, UserExtentXMaxIdent), ReadRealItem(*this, UserExtentYMaxIdent)};
}

// Stores the four limits as given, without ordering or checking them. Neither the UseUserExtent
// flag nor the stored centre follows; AdjustUserCenter has to be called afterwards when the centre
// should match the new extent.
void TGClass_EGIS_MapLayoutExtent::SetUserExtent(const TDocumentExtent& AExtent) {
  WriteRealItem(*this, UserExtentXMinIdent, AExtent.XMin);
  WriteRealItem(*this, UserExtentYMinIdent, AExtent.YMin);
  WriteRealItem(*this, UserExtentXMaxIdent, AExtent.XMax);
  WriteRealItem(*this, UserExtentYMaxIdent, AExtent.YMax);
}

// The centre form is a second rectangle, kept as midpoint and size in four items apart from the
// user extent. AdjustUserCenter writes all four together, which keeps midpoint and size
// consistent.
double TGClass_EGIS_MapLayoutExtent::CenterX() const { return ReadRealItem(*this, CenterXIdent); }
double TGClass_EGIS_MapLayoutExtent::CenterY() const { return ReadRealItem(*this, CenterYIdent); }
double TGClass_EGIS_MapLayoutExtent::UserCenterWidth() const { return ReadRealItem(*this, UserCenterWidthIdent); }
double TGClass_EGIS_MapLayoutExtent::UserCenterHeight() const { return ReadRealItem(*this, UserCenterHeightIdent); }

// Rebuilds the limits from midpoint and size: centre 500, 300 with width 200 and height 100 gives
// X 400 to 600 and Y 250 to 350. With a width and height of 0 the result shrinks to the centre
// point.
TDocumentExtent TGClass_EGIS_MapLayoutExtent::UserCenter() const {
  const double halfWidth = UserCenterWidth() / 2;
  const double halfHeight = UserCenterHeight() / 2;
  return {CenterX() - halfWidth, CenterY() - halfHeight, CenterX() + halfWidth, CenterY() + halfHeight};
}

// The reverse of UserCenter: X 400 to 600 is stored as centre 400 + 200 / 2 = 500 and width 200.
// Swapped limits give a negative width, which UserCenter turns back into the same swapped limits.
// The UseUserCenter flag stays as it was.
void TGClass_EGIS_MapLayoutExtent::AdjustUserCenter(const TDocumentExtent& AExtent) {
  WriteRealItem(*this, CenterXIdent, AExtent.XMin + (AExtent.XMax - AExtent.XMin) / 2);
  WriteRealItem(*this, CenterYIdent, AExtent.YMin + (AExtent.YMax - AExtent.YMin) / 2);
  WriteRealItem(*this, UserCenterWidthIdent, AExtent.XMax - AExtent.XMin);
  WriteRealItem(*this, UserCenterHeightIdent, AExtent.YMax - AExtent.YMin);
}

// Copies the stored user extent into the centre form once, whether or not UseUserExtent is set.
// The two are not linked, so a later SetUserExtent leaves this centre behind.
void TGClass_EGIS_MapLayoutExtent::AdjustUserCenter() { AdjustUserCenter(UserExtent()); }

// ---- North arrow (1247) ----

VARNIK_CLASS_DEFINE(TGClass_EGIS_MapNorthArrow, TG_PassThrough, "TGClass_EGIS_MapNorthArrow")

bool TGClass_EGIS_MapNorthArrow::DrawNorthArrow() const { return ReadBooleanItem(*this, DrawNorthArrowIdent); }
void TGClass_EGIS_MapNorthArrow::SetDrawNorthArrow(bool AValue) { WriteBooleanItem(*this, DrawNorthArrowIdent, AValue); }
std::int32_t TGClass_EGIS_MapNorthArrow::X1() const { return ReadIntegerItem(*this, X1Ident); }
std::int32_t TGClass_EGIS_MapNorthArrow::Y1() const { return ReadIntegerItem(*this, Y1Ident); }
std::int32_t TGClass_EGIS_MapNorthArrow::Width() const { return ReadIntegerItem(*this, WidthIdent); }
std::int32_t TGClass_EGIS_MapNorthArrow::Height() const { return ReadIntegerItem(*this, HeightIdent); }
double TGClass_EGIS_MapNorthArrow::Angle() const { return ReadRealItem(*this, AngleIdent); }

// Position, size and angle are replaced together, while the draw flag is left alone: an arrow can
// be placed while hidden and keeps its place when it is switched off.
void TGClass_EGIS_MapNorthArrow::SetPlacement(std::int32_t AX1, std::int32_t AY1, std::int32_t AWidth,
                                              std::int32_t AHeight, double AAngle) {
  WriteIntegerItem(*this, X1Ident, AX1);
  WriteIntegerItem(*this, Y1Ident, AY1);
  WriteIntegerItem(*this, WidthIdent, AWidth);
  WriteIntegerItem(*this, HeightIdent, AHeight);
  WriteRealItem(*this, AngleIdent, AAngle);
}

// ---- Scale bar (957) ----

VARNIK_CLASS_DEFINE(TGClass_EGIS_MapScaleBar, TG_PassThrough, "TGClass_EGIS_MapScaleBar")

bool TGClass_EGIS_MapScaleBar::Draw() const { return ReadBooleanItem(*this, DrawIdent); }
void TGClass_EGIS_MapScaleBar::SetDraw(bool AValue) { WriteBooleanItem(*this, DrawIdent, AValue); }
std::int32_t TGClass_EGIS_MapScaleBar::X() const { return ReadIntegerItem(*this, XIdent); }
std::int32_t TGClass_EGIS_MapScaleBar::Y() const { return ReadIntegerItem(*this, YIdent); }
double TGClass_EGIS_MapScaleBar::WidthPercent() const { return ReadRealItem(*this, WidthPercentIdent); }

// The position is whole numbers but the width is a real, so fractions of a percent survive. No
// range is enforced here; a width below 0 or above 100 is stored as given.
void TGClass_EGIS_MapScaleBar::SetPlacement(std::int32_t AX, std::int32_t AY, double AWidthPercent) {
  WriteIntegerItem(*this, XIdent, AX);
  WriteIntegerItem(*this, YIdent, AY);
  WriteRealItem(*this, WidthPercentIdent, AWidthPercent);
}

// Returned as the base class because the parameters' own type is not known here; a caller has to
// cast it, and has to expect null.
TG_Varnik* TGClass_EGIS_MapScaleBar::ScaleBarParams() const { return FirstChildOfClassID(*this, kScaleBarParamsClassID); }

// ---- Legend (783) ----

VARNIK_CLASS_DEFINE(TGClass_EGIS_MapLegend, TG_PassThrough, "TGClass_EGIS_MapLegend")

bool TGClass_EGIS_MapLegend::Draw() const { return ReadBooleanItem(*this, DrawIdent); }
void TGClass_EGIS_MapLegend::SetDraw(bool AValue) { WriteBooleanItem(*this, DrawIdent, AValue); }
std::int32_t TGClass_EGIS_MapLegend::X() const { return ReadIntegerItem(*this, XIdent); }
std::int32_t TGClass_EGIS_MapLegend::Y() const { return ReadIntegerItem(*this, YIdent); }
std::int32_t TGClass_EGIS_MapLegend::Width() const { return ReadIntegerItem(*this, WidthIdent); }

// Only a width is stored with the position; this class keeps no height for the legend.
void TGClass_EGIS_MapLegend::SetPlacement(std::int32_t AX, std::int32_t AY, std::int32_t AWidth) {
  WriteIntegerItem(*this, XIdent, AX);
  WriteIntegerItem(*this, YIdent, AY);
  WriteIntegerItem(*this, WidthIdent, AWidth);
}

// ---- Overlay manager (1370) ----

VARNIK_CLASS_DEFINE(TGClass_EGIS_OverlayManager, TG_PassThrough, "TGClass_EGIS_OverlayManager")

// ---- Layout (884) ----

VARNIK_CLASS_DEFINE(TGClass_EGIS_MapLayout, TG_PassThrough, "TGClass_EGIS_MapLayout")

TGClass_EGIS_MapLayoutExtent* TGClass_EGIS_MapLayout::Extent() const { return FirstChildOf<TGClass_EGIS_MapLayoutExtent>(*this); }
// Each part is searched among the children on every call and not cached, so a part added or
// replaced later is found at once. A layout without the part gives null.
TGClass_EGIS_MapNorthArrow* TGClass_EGIS_MapLayout::NorthArrow() const { return FirstChildOf<TGClass_EGIS_MapNorthArrow>(*this); }
TGClass_EGIS_MapScaleBar* TGClass_EGIS_MapLayout::ScaleBar() const { return FirstChildOf<TGClass_EGIS_MapScaleBar>(*this); }
TGClass_EGIS_MapLegend* TGClass_EGIS_MapLayout::Legend() const { return FirstChildOf<TGClass_EGIS_MapLegend>(*this); }
TGClass_EGIS_OverlayManager* TGClass_EGIS_MapLayout::OverlayManager() const {
  return FirstChildOf<TGClass_EGIS_OverlayManager>(*this);
}
TG_Varnik* TGClass_EGIS_MapLayout::Frames() const { return FirstChildOfClassID(*this, kSitePlanFramesClassID); }

// A missing part counts as switched off. The null test must stay on the left of &&, since it is
// what keeps the second lookup from being dereferenced when there is no such child.
bool TGClass_EGIS_MapLayout::DrawNorthArrow() const { return NorthArrow() != nullptr && NorthArrow()->DrawNorthArrow(); }
bool TGClass_EGIS_MapLayout::DrawScalebar() const { return ScaleBar() != nullptr && ScaleBar()->Draw(); }
bool TGClass_EGIS_MapLayout::DrawLegend() const { return Legend() != nullptr && Legend()->Draw(); }
// 0 stands both for a missing scale bar and for one stored at 0; DrawScalebar tells whether there
// is one to draw.
std::int32_t TGClass_EGIS_MapLayout::ScalebarXPos() const { return ScaleBar() != nullptr ? ScaleBar()->X() : 0; }
std::int32_t TGClass_EGIS_MapLayout::ScalebarYPos() const { return ScaleBar() != nullptr ? ScaleBar()->Y() : 0; }
double TGClass_EGIS_MapLayout::ScalebarWidthPercent() const {
  return ScaleBar() != nullptr ? ScaleBar()->WidthPercent() : 0;
}
std::int32_t TGClass_EGIS_MapLayout::LegendXPos() const { return Legend() != nullptr ? Legend()->X() : 0; }
std::int32_t TGClass_EGIS_MapLayout::LegendYPos() const { return Legend() != nullptr ? Legend()->Y() : 0; }
std::int32_t TGClass_EGIS_MapLayout::LegendXWide() const { return Legend() != nullptr ? Legend()->Width() : 0; }
bool TGClass_EGIS_MapLayout::UseUserExtent() const { return Extent() != nullptr && Extent()->UseUserExtent(); }
// Without an extent child a default TDocumentExtent comes back. UseUserExtent is false in that
// case, so test it before using these limits; UseUserCenter guards UserCenter in the same way.
TDocumentExtent TGClass_EGIS_MapLayout::UserExtent() const {
  return Extent() != nullptr ? Extent()->UserExtent() : TDocumentExtent{};
}
bool TGClass_EGIS_MapLayout::UseUserCenter() const { return Extent() != nullptr && Extent()->UseUserCenter(); }
TDocumentExtent TGClass_EGIS_MapLayout::UserCenter() const {
  return Extent() != nullptr ? Extent()->UserCenter() : TDocumentExtent{};
}
bool TGClass_EGIS_MapLayout::RoundMapLimits() const { return Extent() != nullptr && Extent()->RoundMapLimits(); }
// The step is 0 without an extent child, and a stored step may be 0 as well even with
// RoundMapLimits set, so a caller must test the value before dividing by it.
double TGClass_EGIS_MapLayout::RoundStep() const { return Extent() != nullptr ? Extent()->RoundStep() : 0; }

}  // namespace varnik
