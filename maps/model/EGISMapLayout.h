// The stored map layout (884) and its parts: the extent (782), the north arrow (1247), the scale
// bar (957), the legend (783) and the overlay manager (1370), each the first child of its class
// in the layout; kept byte for byte. The layout answers IVarnikEGISMapLayout for the drawing
// elements that show a map.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "maps/model/MapItems.h"
#include "model/documents/DocumentItem.h"

namespace varnik {

class TGClass_EGIS_MapLayoutExtent : public TEGISPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    UseUserExtentIdent = 5,
    RoundMapLimitsIdent = 6,
    RoundStepIdent = 7,
    KeepScaleIdent = 8,
    UseUserCenterIdent = 9,  // also read as UseCurrentMapView
    XCoordMacroIdent = 14,
    YCoordMacroIdent = 15,
    EPSGMacroIdent = 16,
    // Without a stored number: items from 200 up.
    UserExtentXMinIdent = 200,
    UserExtentYMinIdent,
    UserExtentXMaxIdent,
    UserExtentYMaxIdent,
    CenterXIdent,
    CenterYIdent,
    UserCenterWidthIdent,
    UserCenterHeightIdent,
  };

  bool UseUserExtent() const;
  void SetUseUserExtent(bool AValue);
  bool RoundMapLimits() const;
  void SetRoundMapLimits(bool AValue);
  double RoundStep() const;
  void SetRoundStep(double AValue);
  bool KeepScale() const;
  void SetKeepScale(bool AValue);
  bool UseUserCenter() const;
  void SetUseUserCenter(bool AValue);
  bool UseCurrentMapView() const { return UseUserCenter(); }
  std::string XCoordMacro() const;
  void SetXCoordMacro(std::string_view AValue);
  std::string YCoordMacro() const;
  void SetYCoordMacro(std::string_view AValue);
  std::string EPSGMacro() const;
  void SetEPSGMacro(std::string_view AValue);

  TDocumentExtent UserExtent() const;
  void SetUserExtent(const TDocumentExtent& AExtent);
  double CenterX() const;
  double CenterY() const;
  double UserCenterWidth() const;
  double UserCenterHeight() const;
  // The extent of the user centre's width and height around (CenterX, CenterY).
  TDocumentExtent UserCenter() const;
  // The centre, width and height of AExtent become the user centre.
  void AdjustUserCenter(const TDocumentExtent& AExtent);
  // The same from the user extent.
  void AdjustUserCenter();
};

class TGClass_EGIS_MapNorthArrow : public TEGISPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DrawNorthArrowIdent = 1, X1Ident, Y1Ident, WidthIdent, HeightIdent, AngleIdent };

  bool DrawNorthArrow() const;
  void SetDrawNorthArrow(bool AValue);
  std::int32_t X1() const;
  std::int32_t Y1() const;
  std::int32_t Width() const;
  std::int32_t Height() const;
  double Angle() const;
  void SetPlacement(std::int32_t AX1, std::int32_t AY1, std::int32_t AWidth, std::int32_t AHeight, double AAngle);
};

// The scale bar; its parameters (963) are its first child of that class.
class TGClass_EGIS_MapScaleBar : public TEGISPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DrawIdent = 200, XIdent, YIdent, WidthPercentIdent };

  bool Draw() const;
  void SetDraw(bool AValue);
  std::int32_t X() const;
  std::int32_t Y() const;
  double WidthPercent() const;
  void SetPlacement(std::int32_t AX, std::int32_t AY, double AWidthPercent);
  TG_Varnik* ScaleBarParams() const;
};

class TGClass_EGIS_MapLegend : public TEGISPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DrawIdent = 200, XIdent, YIdent, WidthIdent };

  bool Draw() const;
  void SetDraw(bool AValue);
  std::int32_t X() const;
  std::int32_t Y() const;
  std::int32_t Width() const;
  void SetPlacement(std::int32_t AX, std::int32_t AY, std::int32_t AWidth);
};

// Kept whole: no item of it is read.
class TGClass_EGIS_OverlayManager : public TEGISPassThrough {
  VARNIK_CLASS_DECLARE()
};

class TGClass_EGIS_MapLayout : public TEGISPassThrough, public IVarnikEGISMapLayout {
  VARNIK_CLASS_DECLARE()

 public:
  // Null when the layout has no child of the class.
  TGClass_EGIS_MapLayoutExtent* Extent() const;
  TGClass_EGIS_MapNorthArrow* NorthArrow() const;
  TGClass_EGIS_MapScaleBar* ScaleBar() const;
  TGClass_EGIS_MapLegend* Legend() const;
  TGClass_EGIS_OverlayManager* OverlayManager() const;
  // The site-plan frames (781), kept as they are.
  TG_Varnik* Frames() const;

  // IVarnikEGISMapLayout: a missing part reads false or 0.
  bool DrawNorthArrow() const override;
  bool DrawScalebar() const override;
  bool DrawLegend() const override;
  std::int32_t ScalebarXPos() const override;
  std::int32_t ScalebarYPos() const override;
  double ScalebarWidthPercent() const override;
  std::int32_t LegendXPos() const override;
  std::int32_t LegendYPos() const override;
  std::int32_t LegendXWide() const override;
  bool UseUserExtent() const override;
  TDocumentExtent UserExtent() const override;
  bool UseUserCenter() const override;
  TDocumentExtent UserCenter() const override;
  bool RoundMapLimits() const override;
  double RoundStep() const override;
};

}  // namespace varnik
