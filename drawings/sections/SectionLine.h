// The section line and the section parameters: the polyline a cross-section measures along,
// the scales and paper position of its origin, the coordinate handling, and the reference by
// which a map layer points at a stored cross-section. Class IDs, item numbers and the byte
// values of the coordinate handling are stored formats.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_ScaleParams;
class TGClass_ProjectionParams;

// Item 19 of the section parameters.
enum TCoordinateHandlingMode : std::uint8_t {
  chm_None = 0,
  chm_Meridian6,
  chm_Meridian9,
  chm_Meridian12,
  chm_Meridian15,
  chm_UseEPSG
};

// The central meridian of a meridian mode (6, 9, 12 or 15 degrees); 0 for the other modes.
double CoordinateHandlingMeridian(TCoordinateHandlingMode mode);

// Class ID 219: a point of the section line, free or bound to an object of the section.
class TGClass_SectionPoint : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { XCoordIdent = 1, YCoordIdent, ProjectIDIdent, LocationIDIdent };

  void InitProperties() override;
  void InitRuntime() override;

  double XCoord() const { return GetPVReal(XCoordIdent); }
  void SetXCoord(double value) { SetPVReal(XCoordIdent, value); }
  double YCoord() const { return GetPVReal(YCoordIdent); }
  void SetYCoord(double value) { SetPVReal(YCoordIdent, value); }
  std::string ProjectID() const { return GetPVString(ProjectIDIdent); }
  void SetProjectID(std::string_view value) { SetPVString(ProjectIDIdent, value); }
  // -1: a free point.
  std::int16_t LocationID() const { return GetPVInt16(LocationIDIdent); }
  void SetLocationID(std::int16_t value) { SetPVInt16(LocationIDIdent, value); }
  bool IsBound() const { return LocationID() != -1; }

  // Run-time: the overview map's pixel position and the length of the segment ending here.
  std::int32_t PapX = 0;
  std::int32_t PapY = 0;
  double StartDistance = 0;
};

// Class ID 220: the section line from its start to its end.
class TGClass_SectionPoints : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 2776
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  void TreeViewUI_CreateChildNodes() override {}

  TGClass_SectionPoint* Point(std::int32_t index) const;
  TGClass_SectionPoint* AddPoint(double X, double Y, std::int32_t PapX, std::int32_t PapY,
                                 std::string_view ProjectID, std::int16_t LocationID);
  // R over XCoord, H over YCoord; the sentinels 1e27 / -1e27 without points.
  void GetMaxLineKoord(double& MinR, double& MinH, double& MaxR, double& MaxH) const;
  // The first point at exactly (X, Y), or null.
  TGClass_SectionPoint* FindSectionPoint(double X, double Y) const;
  // "1", the points in world coordinates, "END", "END"; the old file stays when writing fails.
  void SaveAsUngenerateLin(const std::string& FileName) const;
};

// Class ID 988: a node of the editor tree only.
class TGClass_SectionElevationOptions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;  // 4297 " / " 5821
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
};

// Class ID 218: scales, paper position, cut and coordinate options of a section.
class TGClass_SectionParams : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    ScaleParamsIdent = 1,
    HorizontalScaleIdent,
    MeridianIdent,
    XPositionIdent,
    YPositionIdent,
    CutAbsoluteIdent,
    CutAbsoluteValueIdent,
    CalculateAbsoluteVarIdent,
    SouthernHemisphereIdent,
    KonfigurePageIdent,
    KonfigureProjectionIdent,
    KonfigureLayersIdent,
    CoordFactorIdent,
    LinkToObjectsIdent,
    UseGroundLevelScaleIdent,
    GroundLevelScaleIdent,
    CutGOKIdent,
    CutGOKValueIdent,
    CoordinateHandlingModeIdent,
    EPSGIdent
  };

  ~TGClass_SectionParams() override;

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;  // 3862 " / " 1256
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  void TreeViewUI_CreateChildNodes() override;

  TGClass_ScaleParams* GetScaleParams() const;
  double HorizontalScale() const { return GetPVReal(HorizontalScaleIdent); }
  void SetHorizontalScale(double value) { SetPVReal(HorizontalScaleIdent, value); }
  double Meridian() const { return GetPVReal(MeridianIdent); }
  void SetMeridian(double value) { SetPVReal(MeridianIdent, value); }
  std::int32_t XPosition() const { return GetPVInt32(XPositionIdent); }
  void SetXPosition(std::int32_t value) { SetPVInt32(XPositionIdent, value); }
  std::int32_t YPosition() const { return GetPVInt32(YPositionIdent); }
  void SetYPosition(std::int32_t value) { SetPVInt32(YPositionIdent, value); }
  bool CutAbsolute() const { return GetPVBoolean(CutAbsoluteIdent); }
  void SetCutAbsolute(bool value) { SetPVBoolean(CutAbsoluteIdent, value); }
  double CutAbsoluteValue() const { return GetPVReal(CutAbsoluteValueIdent); }
  void SetCutAbsoluteValue(double value) { SetPVReal(CutAbsoluteValueIdent, value); }
  std::string CalculateAbsoluteVar() const { return GetPVString(CalculateAbsoluteVarIdent); }
  void SetCalculateAbsoluteVar(std::string_view value) { SetPVString(CalculateAbsoluteVarIdent, value); }
  bool SouthernHemisphere() const { return GetPVBoolean(SouthernHemisphereIdent); }
  void SetSouthernHemisphere(bool value) { SetPVBoolean(SouthernHemisphereIdent, value); }
  bool KonfigurePage() const { return GetPVBoolean(KonfigurePageIdent); }
  void SetKonfigurePage(bool value) { SetPVBoolean(KonfigurePageIdent, value); }
  bool KonfigureProjection() const { return GetPVBoolean(KonfigureProjectionIdent); }
  void SetKonfigureProjection(bool value) { SetPVBoolean(KonfigureProjectionIdent, value); }
  bool KonfigureLayers() const { return GetPVBoolean(KonfigureLayersIdent); }
  void SetKonfigureLayers(bool value) { SetPVBoolean(KonfigureLayersIdent, value); }
  double CoordFactor() const { return GetPVReal(CoordFactorIdent); }
  void SetCoordFactor(double value) { SetPVReal(CoordFactorIdent, value); }
  bool LinkToObjects() const { return GetPVBoolean(LinkToObjectsIdent); }
  void SetLinkToObjects(bool value) { SetPVBoolean(LinkToObjectsIdent, value); }
  bool UseGroundLevelScale() const { return GetPVByte(UseGroundLevelScaleIdent) != 0; }
  void SetUseGroundLevelScale(bool value) { SetPVByte(UseGroundLevelScaleIdent, value ? 1 : 0); }
  std::uint32_t GroundLevelScale() const { return GetPVWord32(GroundLevelScaleIdent); }
  void SetGroundLevelScale(std::uint32_t value) { SetPVWord32(GroundLevelScaleIdent, value); }
  bool CutGOK() const { return GetPVBoolean(CutGOKIdent); }
  void SetCutGOK(bool value) { SetPVBoolean(CutGOKIdent, value); }
  double CutGOKValue() const { return GetPVReal(CutGOKValueIdent); }
  void SetCutGOKValue(double value) { SetPVReal(CutGOKValueIdent, value); }
  std::int32_t EPSG() const { return GetPVInt32(EPSGIdent); }
  void SetEPSG(std::int32_t value) { SetPVInt32(EPSGIdent, value); }

  TCoordinateHandlingMode GetCoordinateHandlingMode() const;
  // Keeps Meridian in step: 6, 9, 12 or 15 for the meridian modes, 0 for the others.
  void SetCoordinateHandlingMode(TCoordinateHandlingMode Value);
  // Without a mode, a meridian of 6, 9, 12 or 15 picks its mode and any other is dropped; what
  // an older stream's load does (and an older section's conversion, which then reloads alike).
  void CheckCoordinateHandlingFromMeridian();
  // The world-to-paper system of a page whose world X is the distance along the line and
  // world Y the elevation, both in centimetres.
  void PrepareProjectionParams(TGClass_ProjectionParams& AProjectionParams, double AMaxElevation) const;

  // Run-time.
  bool FWasLoaded = false;
  std::unique_ptr<TGClass_SectionElevationOptions> SectionElevationOptions;
};

// Class ID 969: a map layer's reference to a stored cross-section document.
class TGClass_CrossSectionRef : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ADCIDIdent = 1, CSTimeStampIdent, BufferedSectionPointsIdent, EPSGIdent };

  void InitProperties() override;

  std::uint32_t ADCID() const { return GetPVWord32(ADCIDIdent); }
  void SetADCID(std::uint32_t value) { SetPVWord32(ADCIDIdent, value); }
  double CSTimeStamp() const { return GetPVTDateTime(CSTimeStampIdent); }
  void SetCSTimeStamp(double value) { SetPVTDateTime(CSTimeStampIdent, value); }
  // The maps subsystem's class 1031; its placeholder keeps what was stored.
  TG_Varnik* GetBufferedSectionPoints() const;
  std::uint32_t EPSG() const { return GetPVWord32(EPSGIdent); }
  void SetEPSG(std::uint32_t value) { SetPVWord32(EPSGIdent, value); }
};

// Class ID 970.
class TGClass_CrossSectionRefs : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

// Offers the line and parameter classes and names their items.
void ProvideSectionLineClasses();

}  // namespace varnik
