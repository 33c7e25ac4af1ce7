// The interpolation generator (class 1385) and its parameter classes (1380-1384): the points of
// a vector layer gridded by inverse distance, kriging, spline or heat map into a grid of 400
// columns over the work extent. Class IDs, item numbers and ordinals are stored formats.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "maps/generators/GeneratorAbstract.h"
#include "maps/generators/Gridding.h"
#include "maps/gis/GisLayers.h"
#include "maps/gis/GisViewer.h"

namespace varnik {

class TStringList;

enum TEGIS_InterpolationType : std::uint8_t { eit_IDW, eit_Kriging, eit_Spline, eit_HeatMap };
enum TEGIS_WorkExtentType : std::uint8_t { wet_wholeMap, wet_currentView, wet_inputExtent };

// The grid's fixed width, and the bounds of its height and of the points a run takes.
inline constexpr std::int32_t kInterpolationGridColumns = 400;
inline constexpr std::int32_t kInterpolationMaxRows = 40000;
inline constexpr std::int32_t kInterpolationMaxObjects = 10000;

// Class ID 1381. Items 1 and 2 are not declared.
class TGClass_EGIS_InterpolIDW : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ExponentIdent = 3 };
  void InitProperties() override;
  std::string GetUserClassName() const override;
  double Exponent() const { return GetPVReal(ExponentIdent); }
  void SetExponent(double AValue) { SetPVReal(ExponentIdent, AValue); }
};

// Class ID 1380.
class TGClass_EGIS_InterpolKriging : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SemivarianceIdent = 1 };
  void InitProperties() override;
  std::string GetUserClassName() const override;
  TEGIS_InterpolationSemivariance Semivariance() const {
    return static_cast<TEGIS_InterpolationSemivariance>(GetPVByte(SemivarianceIdent));
  }
  void SetSemivariance(TEGIS_InterpolationSemivariance AValue) { SetPVByte(SemivarianceIdent, AValue); }
};

// Class ID 1382: no items.
class TGClass_EGIS_InterpolSpline : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;
};

// Class ID 1383: no items.
class TGClass_EGIS_InterpolHeatMap : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;
};

// Class ID 1384.
class TGClass_EGIS_GeneratorWorkExtent : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { BorderTypeIdent = 1 };
  void InitProperties() override;
  std::string GetUserClassName() const override;
  TEGIS_WorkExtentType BorderType() const { return static_cast<TEGIS_WorkExtentType>(GetPVByte(BorderTypeIdent)); }
  void SetBorderType(TEGIS_WorkExtentType AValue) { SetPVByte(BorderTypeIdent, AValue); }
  // The kinds a host may offer: bit 1 << kind.
  std::uint8_t PossibleOptions = 0;
};

// Class ID 1385; its settings files start with "Varnik-VarnikEmbeddedGISInterpolation" 1.0.
class TGClass_EGIS_Interpolation : public TGClass_EGIS_GeneratorAbstract {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    NumericFieldNameIdent = 1,
    InterpolationTypeIdent,
    WorkExtentIdent,
    InterpolIDWIdent,
    InterpolKrigingIdent,
    InterpolSplineIdent,
    InterpolHeatMapIdent
  };

  ~TGClass_EGIS_Interpolation() override;
  void InitProperties() override;
  void LoadVarnikClassFromStream(TVarnikStream& AStream) override;
  std::string GetUserClassName() const override;

  std::string NumericFieldName() const { return GetPVString(NumericFieldNameIdent); }
  void SetNumericFieldName(std::string_view AValue) { SetPVString(NumericFieldNameIdent, AValue); }
  TEGIS_InterpolationType InterpolationType() const {
    return static_cast<TEGIS_InterpolationType>(GetPVByte(InterpolationTypeIdent));
  }
  void SetInterpolationType(TEGIS_InterpolationType AValue) { SetPVByte(InterpolationTypeIdent, AValue); }
  TGClass_EGIS_GeneratorWorkExtent* WorkExtent() const;
  TGClass_EGIS_InterpolIDW* InterpolIDW() const;
  TGClass_EGIS_InterpolKriging* InterpolKriging() const;

  void MapPreview_InitByLayer(TGClass_EGIS_LayerElementar* ASourceLayer) override;
  void MapPreview_UpdateSources() override;
  std::string CanExecuteHint() const override;
  void Execute() override;
  void DoCancel() override;
  bool CanSaveData() const override;
  std::string GetSaveDataDescription() const override;
  void GetSuggestionSaveFileNames(TFileSuggestions& AList) const override;
  void SaveData(std::int32_t AResultIndex, const std::string& AFileName) override;
  std::string GetSaveConfigExtension() const override;
  std::string GetDisplaySettings(std::int32_t AResultIndex) const override;
  void GetPossibleFields(TStringList& AFieldList) const;

  // The source points for a host without a map; MapPreview_InitByLayer sets it from the layer.
  void SetSourceLayer(const TGisVectorLayer* ALayer) { FSourceLayer = ALayer; }
  std::int32_t ObjectCount() const { return FObjectCount; }
  // The work extent by BorderType; the extent counts as initialised afterwards.
  TGisExtent GetExtentToUse();

 private:
  const TGisVectorLayer* FSourceLayer = nullptr;
  bool FExtentInitialised = false;
  TGisViewerMode FSavedMode = TGisViewerMode::Select;
  std::int32_t FObjectCount = 0;
};

// The points of ALayer in AEPSG (0: as stored) and the values of AFieldName; values that are
// empty or no numbers are left out, and an empty field name counts each point as 1.
TGridPoints ReadGridPoints(const TGisVectorLayer& ALayer, std::int32_t AEPSG, std::string_view AFieldName);
// The grid's rows for an extent: RoundHalfEven(ratio × 400); raises 22802 for none or above 40,000.
std::int32_t InterpolationGridRows(const TGisExtent& AExtent);
// The ramp of a grid from AMin to AMax: 100 zones from AStartColor to red, one for a flat grid.
std::vector<TGisRampZone> InterpolationRamp(double AMin, double AMax, std::uint32_t AStartColor);

}  // namespace varnik
