// The data of a site plan apart from its scenes: one located object with its coordinates and
// paper position, the collection of them with their extent, and the plan's parameters (scale,
// meridian, map limits and size, label options, coordinate fields, quick-view state). Class IDs,
// item numbers and the change flags' values are stored formats.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "core/util/Geometry.h"

namespace varnik {

class TGClass_VarnikObject;
class TGClass_DrawSymbol;
class TGClass_DrawText;
class TGClass_DrawLine;
class TGClass_SitePlanScene;
class TDeviceContext;

// What changed, as the site plan is told.
enum TSitePlanChangeFlag : std::uint8_t {
  sitecfl_SitePlanStart,
  sitecfl_ScaleChanged,
  sitecfl_DeleteObjects,
  sitecfl_AddObjects,
  sitecfl_CoordFrame,
  sitecfl_ChangeHemisphere,
  sitecfl_ChangeMeridian,
  sitecfl_OffsetFrame,
  sitecfl_OffsetObjects,
  sitecfl_SceneVisibleFlag,
  sitecfl_SceneAddDelete,
  sitecfl_SceneProperties,
  sitecfl_CalculationOptions
};

// Class ID 294: one object of a plan.
class TGClass_SitePlanObject : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    ProjectIDIdent = 1, LocationIDIdent, ShortNameIdent, LongNameIdent, XCoordIdent, YCoordIdent,
    XCalcCoordIdent, YCalcCoordIdent
  };
  ~TGClass_SitePlanObject() override;

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  std::string GetUserClassName() const override { return LongName(); }
  // XCoord: the collection sorts by easting.
  TVarValue GetSortValue() const override;

  std::string ProjectID() const { return GetPVString(ProjectIDIdent); }
  void SetProjectID(std::string_view value) { SetPVString(ProjectIDIdent, value); }
  std::int16_t LocationID() const { return GetPVInt16(LocationIDIdent); }
  void SetLocationID(std::int16_t value) { SetPVInt16(LocationIDIdent, value); }
  std::string ShortName() const { return GetPVString(ShortNameIdent); }
  void SetShortName(std::string_view value) { SetPVString(ShortNameIdent, value); }
  std::string LongName() const { return GetPVString(LongNameIdent); }
  void SetLongName(std::string_view value) { SetPVString(LongNameIdent, value); }
  double XCoord() const { return GetPVReal(XCoordIdent); }
  void SetXCoord(double value) { SetPVReal(XCoordIdent, value); }
  double YCoord() const { return GetPVReal(YCoordIdent); }
  void SetYCoord(double value) { SetPVReal(YCoordIdent, value); }
  double XCalcCoord() const { return GetPVReal(XCalcCoordIdent); }
  void SetXCalcCoord(double value) { SetPVReal(XCalcCoordIdent, value); }
  double YCalcCoord() const { return GetPVReal(YCalcCoordIdent); }
  void SetYCalcCoord(double value) { SetPVReal(YCalcCoordIdent, value); }

  // Names and coordinates from the loaded location object; nothing without one.
  void RefreshDataFromLocation(double Meridian, std::string_view XCoordField, std::string_view YCoordField);
  // Scale is the map scale number / 10000. A failed computation leaves the object outside.
  bool CheckObjectInFinalPlan(double MiR, double MiH, double MaR, double MaH, double Scale, double CoordFactor,
                              std::int32_t PlanXPos, std::int32_t PlanYPos, bool SouthernHemisphere);
  void ChangeSitePlanPosition(std::int32_t OffsetX, std::int32_t OffsetY);

  // Filling one element from its scene and the object's data.
  void CheckSymbolScene(TGClass_DrawSymbol& DrawSymbol, const TGClass_SitePlanScene& SitePlanScene, TDeviceContext* CalcDC);
  void CheckTextScene(TGClass_DrawText& DrawText, const TGClass_SitePlanScene& SitePlanScene, TDeviceContext* CalcDC);
  void CheckLineScene(TGClass_DrawLine& DrawLine, const TGClass_SitePlanScene& SitePlanScene);

  // ---- Run-time fields, in declaration order ----
  std::int32_t MapPapX = 0, MapPapY = 0;
  std::unique_ptr<TGClass_VarnikObject> VarnikObject;
  // The object's elements; the graphic owns them. Null until the first is made.
  std::unique_ptr<std::vector<TG_Varnik*>> GraphicObjects;
  bool IsInFinalPlan = false;
  bool TextPosCalculated = false;
  bool HasRemovedGraphicElements = false;
  TRect32 SymbolDimension{};
  TRect32 SymbolRect{};
  TRect32 TextRect{};
  std::int32_t CurrentTextW = 0, CurrentTextH = 0;
  std::int32_t FinalPapX = 0, FinalPapY = 0;

 private:
  // Origin + round(Offset) into Result; false (Result kept) when it is no 32-bit number.
  static bool PaperOffset(std::int32_t Origin, double Offset, std::int32_t& Result);
};

// Class ID 295: the objects of a plan.
class TGClass_SitePlanObjects : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;  // 1408
  void TreeViewUI_CreateChildNodes() override {}

  std::int32_t ObjectCount() const { return Count(); }
  TGClass_SitePlanObject* ObjectAt(std::int32_t index) const;
  TGClass_SitePlanObject* AddObject();

  // Descending XCoord, then the extent.
  void HandleObjectsChange();
  // False without objects (the extent then stays at 1e27 / -1e27); a flat dimension widens by 50.
  bool CalcObjectsMinMax();
  TGClass_SitePlanObject* FirstInRect(TPoint32 MPoint, std::int32_t W, std::int32_t& Idx) const;
  // The project ID compares exactly.
  TGClass_SitePlanObject* ReturnBrg(std::string_view APrjID, std::int16_t ALocID) const;
  void CalcFinalPosition(double MiR, double MiH, double MaR, double MaH, double Scale, double CoordFactor,
                         std::int32_t PlanXPos, std::int32_t PlanYPos, bool SouthernHemisphere);
  void ChangeSitePlanPosition(std::int32_t OffsetX, std::int32_t OffsetY);

  // ---- Run-time fields ----
  double ObjectsMinR = 1e27, ObjectsMinH = 1e27, ObjectsMaxR = -1e27, ObjectsMaxH = -1e27;
};

// Class ID 990: the run-time node "Processing options" below the parameters; no items.
class TGClass_SiteplanCalculationOptions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  std::string GetUserClassName() const override;  // 1469
};

// Class ID 298: the parameters of a plan.
class TGClass_SitePlanParams : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    MapScaleIdent = 1, MeridianIdent, RoundMapLimitsIdent, RoundStepIdent, SouthernHemisphereIdent,
    CTPIgnoreLimitsIdent, CTPIgnoreOverlappingIdent, CTPMaxTickLenIdent, CTPTickToSymbolCenterIdent,
    XPositionIdent, YPositionIdent, KonfigurePageIdent, KonfigureProjectionIdent, CTPTextAlignToTickIdent,
    MinRPIdent, MaxRPIdent, MinHPIdent, MaxHPIdent, CoordFactorIdent, DefineMapSizeIdent, MapSizeXIdent,
    MapSizeYIdent, AutoFrameIdent, MapScaleConstrainsIdent, XCoordFieldNameIdent, YCoordFieldNameIdent
  };
  ~TGClass_SitePlanParams() override;

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  std::string GetUserClassName() const override;  // 1120 " / " 1256

  double MapScale() const { return GetPVReal(MapScaleIdent); }
  void SetMapScale(double value) { SetPVReal(MapScaleIdent, value); }
  double Meridian() const { return GetPVReal(MeridianIdent); }
  void SetMeridian(double value) { SetPVReal(MeridianIdent, value); }
  bool RoundMapLimits() const { return GetPVBoolean(RoundMapLimitsIdent); }
  void SetRoundMapLimits(bool value) { SetPVBoolean(RoundMapLimitsIdent, value); }
  double RoundStep() const { return GetPVReal(RoundStepIdent); }
  void SetRoundStep(double value) { SetPVReal(RoundStepIdent, value); }
  bool SouthernHemisphere() const { return GetPVBoolean(SouthernHemisphereIdent); }
  void SetSouthernHemisphere(bool value) { SetPVBoolean(SouthernHemisphereIdent, value); }
  bool CTPIgnoreLimits() const { return GetPVBoolean(CTPIgnoreLimitsIdent); }
  void SetCTPIgnoreLimits(bool value) { SetPVBoolean(CTPIgnoreLimitsIdent, value); }
  bool CTPIgnoreOverlapping() const { return GetPVBoolean(CTPIgnoreOverlappingIdent); }
  void SetCTPIgnoreOverlapping(bool value) { SetPVBoolean(CTPIgnoreOverlappingIdent, value); }
  std::uint16_t CTPMaxTickLen() const { return GetPVWord16(CTPMaxTickLenIdent); }
  void SetCTPMaxTickLen(std::uint16_t value) { SetPVWord16(CTPMaxTickLenIdent, value); }
  bool CTPTickToSymbolCenter() const { return GetPVBoolean(CTPTickToSymbolCenterIdent); }
  void SetCTPTickToSymbolCenter(bool value) { SetPVBoolean(CTPTickToSymbolCenterIdent, value); }
  std::int32_t XPosition() const { return GetPVInt32(XPositionIdent); }
  void SetXPosition(std::int32_t value) { SetPVInt32(XPositionIdent, value); }
  std::int32_t YPosition() const { return GetPVInt32(YPositionIdent); }
  void SetYPosition(std::int32_t value) { SetPVInt32(YPositionIdent, value); }
  bool KonfigurePage() const { return GetPVBoolean(KonfigurePageIdent); }
  void SetKonfigurePage(bool value) { SetPVBoolean(KonfigurePageIdent, value); }
  bool KonfigureProjection() const { return GetPVBoolean(KonfigureProjectionIdent); }
  void SetKonfigureProjection(bool value) { SetPVBoolean(KonfigureProjectionIdent, value); }
  bool CTPTextAlignToTick() const { return GetPVBoolean(CTPTextAlignToTickIdent); }
  void SetCTPTextAlignToTick(bool value) { SetPVBoolean(CTPTextAlignToTickIdent, value); }
  double MinRP() const { return GetPVReal(MinRPIdent); }
  void SetMinRP(double value) { SetPVReal(MinRPIdent, value); }
  double MaxRP() const { return GetPVReal(MaxRPIdent); }
  void SetMaxRP(double value) { SetPVReal(MaxRPIdent, value); }
  double MinHP() const { return GetPVReal(MinHPIdent); }
  void SetMinHP(double value) { SetPVReal(MinHPIdent, value); }
  double MaxHP() const { return GetPVReal(MaxHPIdent); }
  void SetMaxHP(double value) { SetPVReal(MaxHPIdent, value); }
  double CoordFactor() const { return GetPVReal(CoordFactorIdent); }
  void SetCoordFactor(double value) { SetPVReal(CoordFactorIdent, value); }
  bool DefineMapSize() const { return GetPVBoolean(DefineMapSizeIdent); }
  void SetDefineMapSize(bool value) { SetPVBoolean(DefineMapSizeIdent, value); }
  std::int32_t MapSizeX() const { return GetPVInt32(MapSizeXIdent); }
  void SetMapSizeX(std::int32_t value) { SetPVInt32(MapSizeXIdent, value); }
  std::int32_t MapSizeY() const { return GetPVInt32(MapSizeYIdent); }
  void SetMapSizeY(std::int32_t value) { SetPVInt32(MapSizeYIdent, value); }
  bool AutoFrame() const { return GetPVBoolean(AutoFrameIdent); }
  void SetAutoFrame(bool value) { SetPVBoolean(AutoFrameIdent, value); }
  std::string MapScaleConstrains() const { return GetPVString(MapScaleConstrainsIdent); }
  void SetMapScaleConstrains(std::string_view value) { SetPVString(MapScaleConstrainsIdent, value); }
  std::string XCoordFieldName() const { return GetPVString(XCoordFieldNameIdent); }
  void SetXCoordFieldName(std::string_view value) { SetPVString(XCoordFieldNameIdent, value); }
  std::string YCoordFieldName() const { return GetPVString(YCoordFieldNameIdent); }
  void SetYCoordFieldName(std::string_view value) { SetPVString(YCoordFieldNameIdent, value); }

  // The smallest allowed scale at which the world extent fits the map size.
  double CalculateMinScale(double MinX, double MaxX, double MinY, double MaxY) const;
  // False (nothing changed) for a scale <= 0.
  bool SetQVCMapScale(double Value);
  void SetQVCMapStart(double MinX, double MinY);
  // The comma-separated integers of AText, ascending; other entries are skipped.
  static std::vector<std::int32_t> ScaleConstraints(std::string_view AText);
  // The first f x e >= AScale for f = 1, 10, ... 1e20 and the entries e in order; else AScale.
  static double RaisedToConstraint(double AScale, const std::vector<std::int32_t>& AConstraints);

  // ---- Run-time fields ----
  std::unique_ptr<TGClass_SiteplanCalculationOptions> SiteplanCalculationOptions;
  double FinalMinR = 0, FinalMaxR = 0, FinalMinH = 0, FinalMaxH = 0;
  double FitFinalMinR = 0, FitFinalMaxR = 0, FitFinalMinH = 0, FitFinalMaxH = 0;
  double FitStepWide = 0;
  bool FinalValuesFited = false;
  bool QVScaleSetting = false;
  bool QVStartSetting = false;
};

void ProvideSitePlanObjectClasses();

}  // namespace varnik
