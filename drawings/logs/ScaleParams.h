// The scale parameters of a depth-bound drawing (class 108) and the node that carries their
// inclination page in the parameter tree (999): how depths map onto paper, found automatically
// or fixed, and how the drawing breaks into pages. Every depth-bound element reads them through
// the view of graphics/elements/ScaleParamsView.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "core/util/UnitTypes.h"
#include "drawings/DrawingTypes.h"
#include "graphics/elements/ScaleParamsView.h"

namespace varnik {

// Class ID 999: no items; a node of the tree only.
class TGClass_ScaleParamsAngle : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 207; }
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
};

// Class ID 108.
class TGClass_ScaleParams : public TG_Varnik, public IElementScaleParams {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    ScaleIdent = 1,
    AutoScaleIdent,
    FitToPageIdent,
    ScaleFieldIdent,
    RangeFromIdent,
    RangeToIdent,
    AutoRangeIdent,
    UserBreakIdent,
    UserBreakByIdent,
    AutoBreakIdent,
    AngleFieldIdent,
    UseAngleInGraphicIdent,
    AngleNullHorizontalIdent,
    StartOnDataSequenceIdent,
    MoveNullBaseIdent,
    ScaleFactorIdent,
    ScaleUnitFactorIdent,
    ScaleBaseFactorIdent,
    ScalePaperUnitSymbolIdent,
    ScaleUnitSymbolIdent
  };

  ~TGClass_ScaleParams() override;

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitProperties() override;
  void AssignRuntime(const TG_Varnik& source) override;
  void InitHelp() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 206; }
  void TreeViewUI_CreateChildNodes() override;

  // ---- Items (the view's and the rest) ----
  std::uint32_t Scale() const override { return GetPVWord32(ScaleIdent); }
  void SetScale(std::uint32_t Value) override { SetPVWord32(ScaleIdent, Value); }
  bool AutoScale() const override { return GetPVBoolean(AutoScaleIdent); }
  void SetAutoScale(bool Value) override { SetPVBoolean(AutoScaleIdent, Value); }
  bool FitToPage() const override { return GetPVBoolean(FitToPageIdent); }
  void SetFitToPage(bool Value) override { SetPVBoolean(FitToPageIdent, Value); }
  std::string ScaleField() const override { return GetPVString(ScaleFieldIdent); }
  void SetScaleField(std::string_view Value) { SetPVString(ScaleFieldIdent, Value); }
  double RangeFrom() const override { return GetPVReal(RangeFromIdent); }
  void SetRangeFrom(double Value) override { SetPVReal(RangeFromIdent, Value); }
  double RangeTo() const override { return GetPVReal(RangeToIdent); }
  void SetRangeTo(double Value) override { SetPVReal(RangeToIdent, Value); }
  bool AutoRange() const override { return GetPVBoolean(AutoRangeIdent); }
  void SetAutoRange(bool Value) override { SetPVBoolean(AutoRangeIdent, Value); }
  bool UserBreak() const override { return GetPVBoolean(UserBreakIdent); }
  void SetUserBreak(bool Value) { SetPVBoolean(UserBreakIdent, Value); }
  double UserBreakBy() const override { return GetPVReal(UserBreakByIdent); }
  void SetUserBreakBy(double Value) override { SetPVReal(UserBreakByIdent, Value); }
  bool AutoBreak() const override { return GetPVBoolean(AutoBreakIdent); }
  void SetAutoBreak(bool Value) { SetPVBoolean(AutoBreakIdent, Value); }
  std::string AngleField() const override { return GetPVString(AngleFieldIdent); }
  void SetAngleField(std::string_view Value) { SetPVString(AngleFieldIdent, Value); }
  bool UseAngleInGraphic() const override { return GetPVBoolean(UseAngleInGraphicIdent); }
  void SetUseAngleInGraphic(bool Value) { SetPVBoolean(UseAngleInGraphicIdent, Value); }
  bool AngleNullHorizontal() const override { return GetPVBoolean(AngleNullHorizontalIdent); }
  void SetAngleNullHorizontal(bool Value) { SetPVBoolean(AngleNullHorizontalIdent, Value); }
  bool StartOnDataSequence() const override { return GetPVBoolean(StartOnDataSequenceIdent); }
  void SetStartOnDataSequence(bool Value) { SetPVBoolean(StartOnDataSequenceIdent, Value); }
  bool MoveNullBase() const override { return GetPVBoolean(MoveNullBaseIdent); }
  void SetMoveNullBase(bool Value) { SetPVBoolean(MoveNullBaseIdent, Value); }
  double ScaleFactor() const override { return GetPVReal(ScaleFactorIdent); }
  void SetScaleFactor(double Value) { SetPVReal(ScaleFactorIdent, Value); }
  TScaleUnitFactor ScaleUnitFactor() const { return static_cast<TScaleUnitFactor>(GetPVByte(ScaleUnitFactorIdent)); }
  void SetScaleUnitFactor(TScaleUnitFactor Value) { SetPVByte(ScaleUnitFactorIdent, Value); }
  TScaleUnit ScaleBaseFactor() const { return static_cast<TScaleUnit>(GetPVByte(ScaleBaseFactorIdent)); }
  void SetScaleBaseFactor(TScaleUnit Value) { SetPVByte(ScaleBaseFactorIdent, Value); }
  std::string ScalePaperUnitSymbol() const override { return GetPVString(ScalePaperUnitSymbolIdent); }
  void SetScalePaperUnitSymbol(std::string_view Value) { SetPVString(ScalePaperUnitSymbolIdent, Value); }
  std::string ScaleUnitSymbol() const { return GetPVString(ScaleUnitSymbolIdent); }
  void SetScaleUnitSymbol(std::string_view Value) { SetPVString(ScaleUnitSymbolIdent, Value); }
  // "cm/cm", "cm/ft", "in/ft", "m/ft", and empty for scuf_ignore.
  std::string ScaleUnitFactorName() const;
  // "cm", "m", "in", "ft".
  std::string ScaleBaseFactorName() const;

  // ---- Derived values ----
  // Scale (times ScaleFactor when UseFactor) / centimetres of the base unit / 10000.
  double GraphicOutScale() const override;
  // Scale / metres of one depth unit / 10000, times 0.393701 on inch paper; the factor never
  // enters. This is the OutScale of the depth-bound elements.
  double GetGraphicOutScaleUCS(std::string_view ADepthUnitSymbol) const override;
  // The three are in metres whatever depth unit is passed.
  double GetUCSUserBreakBy(std::string_view ADepthUnitSymbol) const override;
  double RangeFinalFrom() const override;
  // Divided by ScaleFactor when UseFactor; RangeFinalFrom is not.
  double RangeFinalTo() const override;
  // Exact comparisons: a NaN factor is not used.
  bool UseFactor() const override;

  // ---- Run time ----
  TGClass_ScaleParamsAngle* AngleOptions() const { return FAngleOptions.get(); }
  double AngleFactor() const override { return FAngleFactor; }
  void SetAngleFactor(double Value) override { FAngleFactor = Value; }
  double MaxFrameDepth() const override { return FMaxFrameDepth; }
  void SetMaxFrameDepth(double Value) override { FMaxFrameDepth = Value; }

 private:
  // A length in ScaleUnitSymbol in metres; unchanged for "m" or a unit without conversion.
  double InMetres(double AValue) const;

  std::unique_ptr<TGClass_ScaleParamsAngle> FAngleOptions;
  double FAngleFactor = 1;
  double FMaxFrameDepth = 0;
};

// Offers classes 108 and 999 and names their items.
void ProvideScaleParamsClasses();

}  // namespace varnik
