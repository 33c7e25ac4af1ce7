// The result texts of regressions and trend lines (classes 1135, 1136) and the settings of
// their test values (1202 t test, 1203 chi-square test, 1241 F test). Class IDs and item
// idents are stored formats.
#pragma once

#include <cstdint>
#include <string>

#include "core/model/Varnik.h"

namespace varnik {

class TCollectionOptions;
class TGClass_Font;

// Stored as bytes: the ordinals never change.
enum TRegrResTextType : std::uint8_t {
  rrtt_RegressionFormula, rrtt_RSquare, rrtt_FValue, rrtt_AdjRSquare, rrtt_PValue, rrtt_ChiSquare, rrtt_CriticalT,
  rrtt_FitFormula, rrtt_FitCorrCoeff, rrtt_FitQuality, rrtt_FitFValue, rrtt_FitRSquare, rrtt_CriticalF,
  rrtt_TValues, rrtt_ValStatistics
};
enum TCuttingType : std::uint8_t { Calc_OneSided, Calc_TwoSided };

// Class ID 1202.
class TGClass_RegressionTTestSettings : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SignifikanzIdent = 1, CuttingTypeIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;

  double Signifikanz() const { return GetPVReal(SignifikanzIdent); }
  void SetSignifikanz(double value) { SetPVReal(SignifikanzIdent, value); }
  TCuttingType CuttingType() const { return static_cast<TCuttingType>(GetPVByte(CuttingTypeIdent)); }
  void SetCuttingType(TCuttingType value) { SetPVByte(CuttingTypeIdent, value); }
};

// Class ID 1203.
class TGClass_RegressionChiTestSettings : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { BinCountIdent = 1 };

  void InitProperties() override;
  std::string GetUserClassName() const override;

  std::int16_t BinCount() const { return GetPVInt16(BinCountIdent); }
  void SetBinCount(std::int16_t value) { SetPVInt16(BinCountIdent, value); }
};

// Class ID 1241.
class TGClass_RegressionFTestSettings : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ProbabilityIdent = 1 };

  void InitProperties() override;
  std::string GetUserClassName() const override;

  double Probability() const { return GetPVReal(ProbabilityIdent); }
  void SetProbability(double value) { SetPVReal(ProbabilityIdent, value); }
};

// Class ID 1135.
class TGClass_RegressionTextResult : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    TextTypeIdent = 1, RxPosIdent, RyPosIdent, ClipTextIdent, FontIdent, TTestSettingsIdent, ChiTestSettingsIdent,
    FTestSettingsIdent
  };

  void InitProperties() override;
  void InitRuntime() override;
  // By the type: the regression names of a time-line series' result, else the trend-line names.
  std::string GetUserClassName() const override;
  void TreeViewUI_CreateChildNodes() override;

  TRegrResTextType TextType() const { return static_cast<TRegrResTextType>(GetPVByte(TextTypeIdent)); }
  void SetTextType(TRegrResTextType value) { SetPVByte(TextTypeIdent, value); }
  // Fractions of the chart area.
  double RxPos() const { return GetPVReal(RxPosIdent); }
  void SetRxPos(double value) { SetPVReal(RxPosIdent, value); }
  double RyPos() const { return GetPVReal(RyPosIdent); }
  void SetRyPos(double value) { SetPVReal(RyPosIdent, value); }
  bool ClipText() const { return GetPVBoolean(ClipTextIdent); }
  void SetClipText(bool value) { SetPVBoolean(ClipTextIdent, value); }
  TGClass_Font* Font() const;
  TGClass_RegressionTTestSettings* TTestSettings() const;
  TGClass_RegressionChiTestSettings* ChiTestSettings() const;
  TGClass_RegressionFTestSettings* FTestSettings() const;

  double BufferedValue() const { return FBufferedValue; }
  void SetBufferedValue(double value) { FBufferedValue = value; }
  void ClearDisplay();
  // The text shown: the enclosing regression's texts, the enclosing special line's trend
  // texts, or the buffered test value; empty without the owner its type needs.
  std::string DisplayText() const;

 private:
  double FBufferedValue = 0;
};

// Class ID 1136.
class TGClass_RegressionTextResults : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  std::int32_t ResultCount() const { return Count(); }
  // Null outside 0 .. count - 1.
  TGClass_RegressionTextResult* Result(std::int32_t index) const;
  TGClass_RegressionTextResult& AddResult(TRegrResTextType AType);
  void ClearDisplays();
};

void ProvideRegressionTextResultClasses();

}  // namespace varnik
