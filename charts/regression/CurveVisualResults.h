// The confining bands of a curve (1134) and their collection (1137): settings stored with the
// trend line, regression or generator that owns them, and run-time point tables of the upper
// and lower band (field 0 x, field 1 y), never stored.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/model/Varnik.h"

namespace varnik {

class TCollectionOptions;
class TGClass_DataSeqSymbol;
class TGClass_Line;
class TGClass_Table;
class TGClass_ValueAxisParams;

// Stored as bytes: the ordinals never change.
enum TLevelType : std::uint8_t { tlt_LowBand, tlt_HighBand, tlt_BothBand };
enum TCalculationMode : std::uint8_t {
  clm_ConfidenceNormal, clm_ConfidenceBand, clm_PredictionBand, clm_ToleranceBand
};

// Class ID 1134.
class TGClass_CurveVisualResult : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    ShowLineIdent = 1, ShowSymbolIdent, CurveLineIdent, CurveSymbolIdent, ShowInLegendIdent, LevelValueIdent,
    LevelTypeIdent, DisplayNameIdent, MesValueEventsIdent, CalculationModeIdent
  };

  TGClass_CurveVisualResult();
  ~TGClass_CurveVisualResult() override;
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  // The creation defaults by the enclosing regression, generator or other owner.
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;
  TVarValue GetSortValue() const override;
  void TreeViewUI_CreateChildNodes() override;

  bool ShowLine() const { return GetPVBoolean(ShowLineIdent); }
  void SetShowLine(bool value) { SetPVBoolean(ShowLineIdent, value); }
  bool ShowSymbol() const { return GetPVBoolean(ShowSymbolIdent); }
  void SetShowSymbol(bool value) { SetPVBoolean(ShowSymbolIdent, value); }
  TGClass_Line* CurveLine() const;
  TGClass_DataSeqSymbol* CurveSymbol() const;
  bool ShowInLegend() const { return GetPVBoolean(ShowInLegendIdent); }
  void SetShowInLegend(bool value) { SetPVBoolean(ShowInLegendIdent, value); }
  // A confidence level for the confidence modes, a distance in the curve's y unit for the
  // tolerance band.
  double LevelValue() const { return GetPVReal(LevelValueIdent); }
  void SetLevelValue(double value) { SetPVReal(LevelValueIdent, value); }
  TLevelType LevelType() const { return static_cast<TLevelType>(GetPVByte(LevelTypeIdent)); }
  void SetLevelType(TLevelType value) { SetPVByte(LevelTypeIdent, value); }
  std::string DisplayName() const { return GetPVString(DisplayNameIdent); }
  void SetDisplayName(std::string_view value) { SetPVString(DisplayNameIdent, value); }
  // Class 1139.
  TG_Varnik* MesValueEvents() const;
  TCalculationMode CalculationMode() const { return static_cast<TCalculationMode>(GetPVByte(CalculationModeIdent)); }
  void SetCalculationMode(TCalculationMode value) { SetPVByte(CalculationModeIdent, value); }

  bool ShowHighBand() const { return LevelType() == tlt_HighBand || LevelType() == tlt_BothBand; }
  bool ShowLowBand() const { return LevelType() == tlt_LowBand || LevelType() == tlt_BothBand; }
  // Created empty on first access while the band is shown; otherwise whatever exists (maybe none).
  TGClass_Table* TABLE_HighBand();
  TGClass_Table* TABLE_LowBand();
  void ClearDisplay();

 private:
  TGClass_Table* BandTable(std::unique_ptr<TGClass_Table>& ATable, bool AShown);

  std::unique_ptr<TGClass_Table> FHighBandPics;
  std::unique_ptr<TGClass_Table> FLowBandPics;
  bool FNewCreated = false;
};

// Class ID 1137.
class TGClass_CurveVisualResults : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  std::int32_t ResultCount() const { return Count(); }
  TGClass_CurveVisualResult* Result(std::int32_t index) const;

  // Field 1 of each shown band by the y axis's scale.
  void NormiereDisplayYResults(TGClass_ValueAxisParams& YAxis);
  // Field 0 of each shown band becomes (x − StartDTValue) / AxisScale.
  void NormiereDisplayXResults(double StartDTValue, double AxisScale);
  void ClearDisplays();
};

void ProvideCurveVisualResultClasses();

}  // namespace varnik
