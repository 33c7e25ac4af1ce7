// The scale of a value axis (class 123): the user's settings, the data range gathered from the
// series, the computed range, step and tick counters, and the mapping of values onto normalised
// axis positions (0 the start of the axis, 1 its end) that charts and columns draw with.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/model/Object.h"
#include "core/model/ObjectCollection.h"
#include "core/model/Varnik.h"

namespace varnik {

class IVarnikTable;
class TGClass_PolyPoints;
class TSummaryStatisticResults;

// The range values a series' macros give the scale (class 740's run-time fields). The extended
// range options derive from this view, so the scale reads them without knowing their class;
// all zero and false until a series fills them.
struct TExtValueAxisRangeValues {
  virtual ~TExtValueAxisRangeValues() = default;
  double UpperRange = 0;
  double LowerRange = 0;
  bool UpperRangeOK = false;
  bool LowerRangeOK = false;
};

// How a series' macro value bounds the axis (the ordinals are stored).
enum TRangeDataType : std::uint8_t { trdt_MacroAbsolut, trdt_MacroMax, trdt_Difference };

// One label of a category axis.
class TCategorieLabel : public TObject {
 public:
  TCategorieLabel(double Position, std::string Caption)
      : LabelPosition(Position), LabelCaption(std::move(Caption)) {}
  double LabelPosition = 0;  // a normalised axis position
  std::string LabelCaption;
};

class TCategorieLabels : public TVarnikObjectCollection {
 public:
  void AddLabel(double Position, const std::string& Caption);
  const TCategorieLabel& Label(int index) const { return static_cast<const TCategorieLabel&>(*At(index)); }
};

// Class ID 123.
class TGClass_ValueAxisParams : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    StepIdent = 1,
    AnzahlTeilIdent,
    UserRangeIdent,
    UserVonIdent,
    UserBisIdent,
    UserAbstCMMIdent,
    LogScaleIdent,
    SpiegelIdent,
    UseAnzahlHauptIdent,
    AnzahlHauptIdent,
    DecimalsIdent,
    RoundAutoIdent,
    RoundPercentIdent,
    CutDecIdent,
    ExtValueAxisRangeIdent,
    UseExponentIdent,
    UseThousandSeparatorIdent,
    YDrawOffsetIdent,
    DrawAxisIdent
  };

  ~TGClass_ValueAxisParams() override;

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override;
  std::uint16_t GetClassChangeMsg() const override { return 213; }
  void TreeViewUI_CreateChildNodes() override;
  // The scale frame under a chart axis, a circle or Schoeller chart or a time-line Y axis; on a
  // series of a vertical column the range frame, or the per-series frame after the first series.
  const TVarnikClass& GetFrameClass() const override;

  // ---- Items ----
  double Step() const { return GetPVReal(StepIdent); }
  void SetStep(double value) { SetPVReal(StepIdent, value); }
  std::uint8_t AnzahlTeil() const { return GetPVByte(AnzahlTeilIdent); }
  void SetAnzahlTeil(std::uint8_t value) { SetPVByte(AnzahlTeilIdent, value); }
  bool UserRange() const { return GetPVBoolean(UserRangeIdent); }
  void SetUserRange(bool value) { SetPVBoolean(UserRangeIdent, value); }
  double UserVon() const { return GetPVReal(UserVonIdent); }
  void SetUserVon(double value) { SetPVReal(UserVonIdent, value); }
  double UserBis() const { return GetPVReal(UserBisIdent); }
  void SetUserBis(double value) { SetPVReal(UserBisIdent, value); }
  std::int16_t UserAbstCMM() const { return GetPVInt16(UserAbstCMMIdent); }
  void SetUserAbstCMM(std::int16_t value) { SetPVInt16(UserAbstCMMIdent, value); }
  bool LogScale() const { return GetPVBoolean(LogScaleIdent); }
  void SetLogScale(bool value) { SetPVBoolean(LogScaleIdent, value); }
  bool Spiegel() const { return GetPVBoolean(SpiegelIdent); }
  void SetSpiegel(bool value) { SetPVBoolean(SpiegelIdent, value); }
  bool UseAnzahlHaupt() const { return GetPVBoolean(UseAnzahlHauptIdent); }
  void SetUseAnzahlHaupt(bool value) { SetPVBoolean(UseAnzahlHauptIdent, value); }
  std::uint8_t AnzahlHaupt() const { return GetPVByte(AnzahlHauptIdent); }
  void SetAnzahlHaupt(std::uint8_t value) { SetPVByte(AnzahlHauptIdent, value); }
  std::uint8_t Decimals() const { return GetPVByte(DecimalsIdent); }
  void SetDecimals(std::uint8_t value) { SetPVByte(DecimalsIdent, value); }
  bool RoundAuto() const { return GetPVBoolean(RoundAutoIdent); }
  void SetRoundAuto(bool value) { SetPVBoolean(RoundAutoIdent, value); }
  std::uint8_t RoundPercent() const { return GetPVByte(RoundPercentIdent); }
  void SetRoundPercent(std::uint8_t value) { SetPVByte(RoundPercentIdent, value); }
  bool CutDec() const { return GetPVBoolean(CutDecIdent); }
  void SetCutDec(bool value) { SetPVBoolean(CutDecIdent, value); }
  bool UseExponent() const { return GetPVBoolean(UseExponentIdent); }
  void SetUseExponent(bool value) { SetPVBoolean(UseExponentIdent, value); }
  bool UseThousandSeparator() const { return GetPVBoolean(UseThousandSeparatorIdent); }
  void SetUseThousandSeparator(bool value) { SetPVBoolean(UseThousandSeparatorIdent, value); }
  std::int16_t YDrawOffset() const { return GetPVInt16(YDrawOffsetIdent); }
  void SetYDrawOffset(std::int16_t value) { SetPVInt16(YDrawOffsetIdent, value); }
  bool DrawAxis() const { return GetPVBoolean(DrawAxisIdent); }
  void SetDrawAxis(bool value) { SetPVBoolean(DrawAxisIdent, value); }
  // Class 740, or its placeholder while that class is not built.
  TG_Varnik* GetExtValueAxisRange() const;

  // ---- Run-time results ----
  double EndValue() const { return FEndValue; }
  double GesamtMax() const { return FGesamtMax; }
  const TCategorieLabels* CategorieLabels() const { return FCategorieLabels.get(); }
  TCategorieLabels* CategorieLabels() { return FCategorieLabels.get(); }

  double GesamtMin = 0;
  std::int32_t ActGraphicWide = -1;
  double StartValue = 0;
  double StepValue = 0;
  double LogMulti = 1;
  std::int32_t StartCounter = 0;
  std::int32_t EndCounter = 0;
  std::int32_t RoundToRange = 0;

  // ---- Scale ----
  // The chart defaults of a chart axis's scale.
  void PrepareForCharts();
  void ResetGesamtMinMax();
  void SetGesamtMinMax(double ASeriesMin, double ASeriesMax, bool AForceAdjust);
  void AlignGesamtMinMax(double AMin, double AMax);
  void CheckGesamtMinMax();
  void CalcAnzahlHauptStep(double UsedMinValue, double UsedMaxValue, double& UsedStep);
  void CalcGraphicParams(double MinSonValue, double MaxSonValue);
  // StartValue, FEndValue, StepValue, RoundToRange, StartCounter and EndCounter.
  void CalculateDrawing();
  double GetOutHorScale(double MinSonValue, double MaxSonValue, double UsedGraphicWide) const;
  double GetOutHorScale01();

  // ---- Normalisation ----
  double NormiereWert(double AxisScale, double Value) const;
  double ReNormiereWert(double AxisScale, double Value) const;
  double NormiereEinzelWert(double Value);
  double ReNormiereEinzelWert(double Value);
  void NormiereWerte(IVarnikTable& APictures, std::int32_t FieldIndex, double AAddNormValue);
  // AAngleParam gives the drawing angle in degrees of an angle value (the circle chart's
  // angle parameter).
  void NormiereKreisWerte(IVarnikTable& Pictures, std::int32_t ColumnRadius, std::int32_t ColumnAngle,
                          const std::function<double(double)>& AAngleParam);
  void NormierePolyPointsX(TGClass_PolyPoints& PolyPoints);
  void NormierePolyPointsY(TGClass_PolyPoints& PolyPoints);
  void ReNormierePolyPointsX(TGClass_PolyPoints& PolyPoints);
  void ReNormierePolyPointsY(TGClass_PolyPoints& PolyPoints);
  void NormiereStatisticResults(TSummaryStatisticResults& StatisticResults);

  // ---- Categories ----
  void SetAxisCategories(std::int32_t CatCount, bool StartOnAxis, bool EndOnAxis);
  void PrepareAxisCategories(std::int32_t CatCount, bool UseRealDistances);
  void ClearCategoriesLabels();

  // Sets the scale for percentages, keeping a copy; with AGetOldScale the copy is assigned back.
  void SetForStackPercent(bool AGetOldScale);

 private:
  bool ApplyRangeData();
  void ApplyMinRange(bool nonNegative, bool nonPositive);
  void CalculateFixedStep(double margin, bool nonNegative, bool nonPositive);
  void CalculateDivisions(double margin, bool changed, bool nonNegative, bool nonPositive);
  double DecadeMultiplier(std::int32_t n) const;
  bool UnderHistogramXAxis() const;

  std::unique_ptr<TGClass_ValueAxisParams> FOldAxisParams;
  std::unique_ptr<TCategorieLabels> FCategorieLabels;
  double FEndValue = 0;
  double FGesamtMax = 0;
};

// Offers class 123 for its class ID and names its items for the XML and JSON forms.
void ProvideValueAxisClasses();

}  // namespace varnik
