// The contour-line generator (class 1379): lines of equal value through a grid at Base +
// k × Interval, their rounded value in an attribute field. Item numbers are stored formats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "maps/generators/GeneratorAbstract.h"
#include "maps/generators/GeneratorTasks.h"

namespace varnik {

class TGisRasterLayer;
class TGisVectorLayer;

// More levels than this between a grid's minimum and maximum refuse the run.
inline constexpr std::int64_t kMaxContourLevels = 100000;

// Class ID 1379.
class TGClass_EGIS_ContourLine : public TGClass_EGIS_GeneratorAbstract {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DecimalsIdent = 1, UseAttributeFieldIdent, AttributeFieldIdent, IntervalIdent, BaseIdent };

  ~TGClass_EGIS_ContourLine() override;
  void InitProperties() override;
  std::string GetUserClassName() const override;

  std::uint8_t Decimals() const { return GetPVByte(DecimalsIdent); }
  void SetDecimals(std::uint8_t AValue) { SetPVByte(DecimalsIdent, AValue); }
  bool UseAttributeField() const { return GetPVBoolean(UseAttributeFieldIdent); }
  void SetUseAttributeField(bool AValue) { SetPVBoolean(UseAttributeFieldIdent, AValue); }
  std::string AttributeField() const { return GetPVString(AttributeFieldIdent); }
  void SetAttributeField(std::string_view AValue) { SetPVString(AttributeFieldIdent, AValue); }
  double Interval() const { return GetPVReal(IntervalIdent); }
  void SetInterval(double AValue) { SetPVReal(IntervalIdent, AValue); }
  double Base() const { return GetPVReal(BaseIdent); }
  void SetBase(double AValue) { SetPVReal(BaseIdent, AValue); }
  // Item 4 came from a stream.
  bool WasLoaded() const { return FWasLoaded; }

  void MapPreview_InitByLayer(TGClass_EGIS_LayerElementar* ASourceLayer) override;
  void MapPreview_UpdateSources() override;
  std::string CanExecuteHint() const override;
  void Execute() override;
  bool CanSaveData() const override;
  std::string GetSaveDataDescription() const override;
  void GetSuggestionSaveFileNames(TFileSuggestions& AList) const override;
  void SaveData(std::int32_t AResultIndex, const std::string& AFileName) override;
  std::string GetDisplaySettings(std::int32_t AResultIndex) const override;

  // Proposes Interval and Base for the source grid.
  void CalculateInterval();
  // For a host without a map; MapPreview_InitByLayer sets it from the layer.
  void SetSourceLayer(const TGisRasterLayer* ALayer) { FSourceLayer = ALayer; }

 private:
  void WaitForSourceTask();

  const TGisRasterLayer* FSourceLayer = nullptr;
  TGeneratorTaskRef FSourceTask;
  bool FWasLoaded = false;
};

// The largest 1, 2 or 5 × 10ⁿ not above (AMax − AMin)/10 and the base Interval × ⌊AMin/Interval⌋;
// 0 and 0 for a flat grid or one without values.
void ProposeContourInterval(double AMin, double AMax, double& AInterval, double& ABase);
// AValue rounded to ADecimals places (halves to even); above 20 places unrounded.
double RoundContourValue(double AValue, std::int32_t ADecimals);
// Traces the lines of AGrid's band 1 at ABase + k × AInterval into the memory layer ALines,
// each line's level in AField (none when empty); cells without value carry no line. Raises
// 22803 when more than kMaxContourLevels levels lie between the grid's minimum and maximum.
void GenerateContourLines(const TGisRasterLayer& AGrid, double ABase, double AInterval, TGisVectorLayer& ALines,
                          std::string_view AField, const std::function<bool()>& AStop = {});
// Rounds AField of every line of ALines to ADecimals places.
void RoundContourField(TGisVectorLayer& ALines, std::string_view AField, std::int32_t ADecimals);

}  // namespace varnik
