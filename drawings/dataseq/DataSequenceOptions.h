// The option sets a data-sequence series is drawn with: segment definitions of the symbol
// angle, the draw type and its curve, table, peak-value and link options. Property bags with
// defaults and the few decisions they take themselves. Class IDs and item numbers are stored
// formats.
#pragma once

#include <cstdint>
#include <string>

#include "core/model/Varnik.h"
#include "drawings/logs/LogParameterNode.h"
#include "graphics/styles/ColorPalettes.h"

namespace varnik {

// A boolean item and its default for a new tree; a loaded item keeps its value.
void InitBooleanDefault(TG_Varnik& AObject, std::int32_t AIdent, bool ADefault);

class TGClass_AngleParam;
class TGClass_DataSeqParam;
class TGClass_DataSeqSymbol;
class TGClass_Font;
class TGClass_Line;
class TGClass_SignOutLine;

// Class ID 1019: a circle divided into plain segments.
class TGClass_SimpleSegmentDef : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { SegmentCountIdent = 1 };
  TGClass_SimpleSegmentDef() : TLogParameterNode(8206, -1, 0) {}
  void InitProperties() override;

  std::uint8_t SegmentCount() const { return GetPVByte(SegmentCountIdent); }
  void SetSegmentCount(std::uint8_t value) { SetPVByte(SegmentCountIdent, value); }
};

// Class ID 1022: coloured segments whose colours run as a gradient through the source colours.
class TGClass_ColoredSegmentDef : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { SegmentCountIdent = 1, SourceColorsIdent };
  TGClass_ColoredSegmentDef() : TLogParameterNode(8205, -1, 0) {}
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;

  std::int32_t SegmentCount() const { return GetPVInt32(SegmentCountIdent); }
  void SetSegmentCount(std::int32_t value) { SetPVInt32(SegmentCountIdent, value); }
  TGClass_ColorPalette* SourceColors() const;
  // The segments' colours of the last CalculateGradient; never stored.
  TGClass_ColorPalette* GradienColors() const { return FNamedGradienColors.get(); }
  // Colour k lies at k / SegmentCount along the source colours.
  void CalculateGradient();

 private:
  std::unique_ptr<TGClass_ColorPalette> FNamedGradienColors;
};

// Class ID 1020: item 3 of the angle parameter.
class TGClass_SegmentDef : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { SimpleSegmentDefIdent = 1, ColoredSegmentDefIdent };
  TGClass_SegmentDef() : TLogParameterNode(0, -1, 0) {}
  void InitProperties() override;

  TGClass_SimpleSegmentDef* SimpleSegmentDef() const;
  TGClass_ColoredSegmentDef* ColoredSegmentDef() const;
};

enum TDataSeqDrawType : std::uint8_t { dsqdt_Curve, dsqdt_bar, dsqdt_table, dsqdt_symbols, dsqdt_CurveSymbols };
enum TColorLegendType : std::uint8_t { tclt_chart, tclt_serie };

class TGClass_DataSeqCurve;
class TGClass_DataSeqTable;
class TGClass_DataSeqPeakValues;
class TGClass_DataSeqLink;

// Class ID 127: item 2 of a series.
class TGClass_DataSeqGraphic : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    DrawTypeIdent = 1, CurveIdent, TabelleIdent, SymbolIdent, AusreisserIdent, LinkIdent, AngleParamIdent
  };
  TGClass_DataSeqGraphic() : TLogParameterNode(1152, -1, 203) {}
  void InitProperties() override;
  // Exactly the option sets that apply to the draw type.
  void TreeViewUI_CreateChildNodes() override;

  TDataSeqDrawType DrawType() const { return static_cast<TDataSeqDrawType>(GetPVByte(DrawTypeIdent)); }
  void SetDrawType(TDataSeqDrawType value) { SetPVByte(DrawTypeIdent, value); }
  TGClass_DataSeqCurve* Curve() const;
  TGClass_DataSeqTable* Tabelle() const;
  TGClass_DataSeqSymbol* Symbol() const;
  TGClass_DataSeqPeakValues* Ausreisser() const;
  TGClass_DataSeqLink* Link() const;
  TGClass_AngleParam* AngleParam() const;

  bool DrawsSymbols() const { return DrawType() == dsqdt_symbols || DrawType() == dsqdt_CurveSymbols; }
  // Curve or bars with their values written beside them.
  bool DrawMiniTable() const;
  bool LinkAsBand() const { return DrawType() == dsqdt_Curve || DrawType() == dsqdt_bar; }
};

// Class ID 406: colours the pictures of a series from a legend instead of the fill sign.
class TGClass_DataSeqCurveLegend : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    UseLegendIdent = 1, ChartNameIdent, ChartSerieIdent, ColorLegendTypeIdent, DataSequenceParamIdent
  };
  TGClass_DataSeqCurveLegend() : TLogParameterNode(0, -1, 0) {}
  void InitProperties() override;

  bool UseLegend() const { return GetPVBoolean(UseLegendIdent); }
  void SetUseLegend(bool value) { SetPVBoolean(UseLegendIdent, value); }
  std::string ChartName() const { return GetPVString(ChartNameIdent); }
  void SetChartName(std::string_view value) { SetPVString(ChartNameIdent, value); }
  std::uint16_t ChartSerie() const { return GetPVWord16(ChartSerieIdent); }
  TColorLegendType ColorLegendType() const { return static_cast<TColorLegendType>(GetPVByte(ColorLegendTypeIdent)); }
  void SetColorLegendType(TColorLegendType value) { SetPVByte(ColorLegendTypeIdent, value); }
  std::string DataSequenceParam() const { return GetPVString(DataSequenceParamIdent); }
  void SetDataSequenceParam(std::string_view value) { SetPVString(DataSequenceParamIdent, value); }
};

// Class ID 141: "Bar chart" while its graphic draws bars, else "Curve".
class TGClass_DataSeqCurve : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { CloseToAxisIdent = 1, SignOutLineIdent, CutCurveIdent, CutCurveDistanceIdent, CurveLegendIdent };
  TGClass_DataSeqCurve() : TLogParameterNode(1289, -1, 203) {}
  void InitProperties() override;
  std::string GetUserClassName() const override;
  // The fill sign only while no legend colours the curve.
  void TreeViewUI_CreateChildNodes() override;

  bool CloseToAxis() const { return GetPVBoolean(CloseToAxisIdent); }
  TGClass_SignOutLine* SignOutLine() const;
  bool CutCurve() const { return GetPVBoolean(CutCurveIdent); }
  void SetCutCurve(bool value) { SetPVBoolean(CutCurveIdent, value); }
  double CutCurveDistance() const { return GetPVReal(CutCurveDistanceIdent); }
  void SetCutCurveDistance(double value) { SetPVReal(CutCurveDistanceIdent, value); }
  TGClass_DataSeqCurveLegend* CurveLegend() const;
};

// Class ID 128: "Values" for a symbol series, else "Table".
class TGClass_DataSeqTable : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    DrawValuesIdent = 1, UseNullValuesIdent, InterpretValuesIdent, SchriftartIdent, ZwischenlinieIdent,
    TextOffsetXIdent, TextOffsetYIdent, VerticalTextAlignIdent, UseDecimalsIdent, DecimalsIdent, OptionalMacroIdent
  };
  TGClass_DataSeqTable() : TLogParameterNode(1173, -1, 202) {}
  void InitProperties() override;
  std::string GetUserClassName() const override;

  bool DrawValues() const { return GetPVBoolean(DrawValuesIdent); }
  void SetDrawValues(bool value) { SetPVBoolean(DrawValuesIdent, value); }
  bool UseNullValues() const { return GetPVBoolean(UseNullValuesIdent); }
  bool InterpretValues() const { return GetPVBoolean(InterpretValuesIdent); }
  TGClass_Font* Schriftart() const;
  TGClass_Line* Zwischenlinie() const;
  std::int16_t TextOffsetX() const { return GetPVInt16(TextOffsetXIdent); }
  std::int16_t TextOffsetY() const { return GetPVInt16(TextOffsetYIdent); }
  std::uint8_t VerticalTextAlign() const { return GetPVByte(VerticalTextAlignIdent); }
  bool UseDecimals() const { return GetPVBoolean(UseDecimalsIdent); }
  std::uint8_t Decimals() const { return GetPVByte(DecimalsIdent); }
  std::string OptionalMacro() const { return GetPVString(OptionalMacroIdent); }
  void SetOptionalMacro(std::string_view value) { SetPVString(OptionalMacroIdent, value); }
  // Only a series from measurements or a query fills a macro in place of the value.
  bool OptionalMacroAllowed() const;
};

// Class ID 130.
class TGClass_DataSeqPeakValues : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { DrawValuesIdent = 1, SchriftartIdent, AnstrichIdent };
  TGClass_DataSeqPeakValues() : TLogParameterNode(3062, -1, 202) {}
  void InitProperties() override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  void ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) override;

  bool DrawValues() const { return GetPVBoolean(DrawValuesIdent); }
  TGClass_Font* Schriftart() const;
  TGClass_Line* Anstrich() const;
};

// Class ID 129: a second series; a band between both with curves and bars, a connection with
// symbols.
class TGClass_DataSeqLink : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { UseLinkIdent = 1, DrawValuesIdent, ParamDefIdent, LineIdent, SchriftartIdent, AnzahlKommaIdent };
  TGClass_DataSeqLink() : TLogParameterNode(4576, -1, 203) {}
  void InitProperties() override;
  std::string GetUserClassName() const override;
  // The parameter once linked; line and font only when not drawn as a band.
  void TreeViewUI_CreateChildNodes() override;

  bool UseLink() const { return GetPVBoolean(UseLinkIdent); }
  void SetUseLink(bool value) { SetPVBoolean(UseLinkIdent, value); }
  bool DrawValues() const { return GetPVBoolean(DrawValuesIdent); }
  void SetDrawValues(bool value) { SetPVBoolean(DrawValuesIdent, value); }
  TGClass_DataSeqParam* ParamDef() const;
  TGClass_Line* Line() const;
  TGClass_Font* Schriftart() const;
  std::uint8_t AnzahlKomma() const { return GetPVByte(AnzahlKommaIdent); }
  // A blank link parameter links nothing, whatever UseLink says.
  bool HasUseFullLink() const;
  bool ShowDifferenzValues() const { return HasUseFullLink() && DrawValues(); }
};

void ProvideDataSequenceOptionClasses();

}  // namespace varnik
