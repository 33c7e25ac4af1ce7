// The parameter tree of a data-sequence column: the root with its series, value axis, depth
// axis and layout (grid, background, heading). Class IDs and item numbers are stored formats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "drawings/logs/LogParameterNode.h"

namespace varnik {

class TGClass_AxisGraphic;
class TGClass_DataSeqSeries;
class TGClass_DataSeqSeriesExtOptions;
class TGClass_DataSeqSeriesOptions;
class TGClass_Font;
class TGClass_Line;
class TGClass_SignOutLine;
class TGClass_ValueAxis;

// Class ID 120: the steps of the depth scale.
class TGClass_DepthAxisParams : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { StepIdent = 1, AnzahlTeilIdent, UseAnzahlHauptIdent, AnzahlHauptIdent };
  TGClass_DepthAxisParams() : TLogParameterNode(1281, -1, 202) {}
  void InitProperties() override;

  double Step() const { return GetPVReal(StepIdent); }
  void SetStep(double value) { SetPVReal(StepIdent, value); }
  std::uint8_t AnzahlTeil() const { return GetPVByte(AnzahlTeilIdent); }
  void SetAnzahlTeil(std::uint8_t value) { SetPVByte(AnzahlTeilIdent, value); }
  bool UseAnzahlHaupt() const { return GetPVBoolean(UseAnzahlHauptIdent); }
  void SetUseAnzahlHaupt(bool value) { SetPVBoolean(UseAnzahlHauptIdent, value); }
  std::uint8_t AnzahlHaupt() const { return GetPVByte(AnzahlHauptIdent); }
  void SetAnzahlHaupt(std::uint8_t value) { SetPVByte(AnzahlHauptIdent, value); }
};

// Class ID 121: the depth labels. A pasted font loses its simple parameters.
class TGClass_DepthAxisText : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { DrawTextIdent = 1, AbsTiefeIdent, AnzKommaIdent, SchriftartIdent, UseObjectAngleIdent };
  TGClass_DepthAxisText() : TLogParameterNode(1118, -1, 202) {}
  void InitProperties() override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  void ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) override;

  bool DrawText() const { return GetPVBoolean(DrawTextIdent); }
  void SetDrawText(bool value) { SetPVBoolean(DrawTextIdent, value); }
  bool AbsTiefe() const { return GetPVBoolean(AbsTiefeIdent); }
  void SetAbsTiefe(bool value) { SetPVBoolean(AbsTiefeIdent, value); }
  std::uint8_t AnzKomma() const { return GetPVByte(AnzKommaIdent); }
  void SetAnzKomma(std::uint8_t value) { SetPVByte(AnzKommaIdent, value); }
  TGClass_Font* Schriftart() const;
  bool UseObjectAngle() const { return GetPVBoolean(UseObjectAngleIdent); }
  void SetUseObjectAngle(bool value) { SetPVBoolean(UseObjectAngleIdent, value); }
};

// Class ID 122: a new depth axis has ticks on its left side only.
class TGClass_DepthAxis : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { SkalaIdent = 1, BeschriftungIdent, DarstellungIdent };
  TGClass_DepthAxis() : TLogParameterNode(3043, -1, 202) {}
  void InitProperties() override;
  void AfterInitProperties() override;
  // The scale, the labels and the two axis lines.
  void TreeViewUI_CreateChildNodes() override;

  TGClass_DepthAxisParams* Skala() const;
  TGClass_DepthAxisText* Beschriftung() const;
  TGClass_AxisGraphic* Darstellung() const;
};

// Class ID 142: "Horizontal grid lines" under item 3 of its grid, else "Vertical grid lines".
class TGClass_DataSeqGridLines : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { MainLineIdent = 1, HelpLineIdent };
  TGClass_DataSeqGridLines() : TLogParameterNode(0, -1, 201) {}
  void InitProperties() override;
  std::string GetUserClassName() const override;

  TGClass_Line* MainLine() const;
  TGClass_Line* HelpLine() const;
};

// Class ID 133.
class TGClass_DataSeqGrid : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    BisEndtiefeIdent = 1, VordergrundIdent, GridHorIdent, GridVerIdent, BegrenzungslinieIdent, DrawWithOutDataIdent
  };
  TGClass_DataSeqGrid() : TLogParameterNode(1274, -1, 201) {}
  void InitProperties() override;

  bool BisEndtiefe() const { return GetPVBoolean(BisEndtiefeIdent); }
  void SetBisEndtiefe(bool value) { SetPVBoolean(BisEndtiefeIdent, value); }
  bool Vordergrund() const { return GetPVBoolean(VordergrundIdent); }
  void SetVordergrund(bool value) { SetPVBoolean(VordergrundIdent, value); }
  TGClass_DataSeqGridLines* GridHor() const;
  TGClass_DataSeqGridLines* GridVer() const;
  TGClass_Line* Begrenzungslinie() const;
  bool DrawWithOutData() const { return GetPVBoolean(DrawWithOutDataIdent); }
  void SetDrawWithOutData(bool value) { SetPVBoolean(DrawWithOutDataIdent, value); }
};

// Class ID 229: the heading. A pasted font keeps its simple parameters.
class TGClass_DataSeqCaption : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { DrawCaptionIdent = 1, SchriftartIdent, XOffsetIdent, YOffsetIdent };
  TGClass_DataSeqCaption() : TLogParameterNode(3171, -1, 202) {}
  void InitProperties() override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  void ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) override;

  bool DrawCaption() const { return GetPVBoolean(DrawCaptionIdent); }
  void SetDrawCaption(bool value) { SetPVBoolean(DrawCaptionIdent, value); }
  TGClass_Font* Schriftart() const;
  std::int16_t XOffset() const { return GetPVInt16(XOffsetIdent); }
  void SetXOffset(std::int16_t value) { SetPVInt16(XOffsetIdent, value); }
  std::int16_t YOffset() const { return GetPVInt16(YOffsetIdent); }
  void SetYOffset(std::int16_t value) { SetPVInt16(YOffsetIdent, value); }
};

// Class ID 230: grid, background fill and heading.
class TGClass_DataSeqLayout : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { GitterIdent = 1, BackFillIdent, SeqCaptionIdent };
  TGClass_DataSeqLayout() : TLogParameterNode(3167, -1, 202) {}
  void InitProperties() override;

  TGClass_DataSeqGrid* Gitter() const;
  TGClass_SignOutLine* BackFill() const;
  TGClass_DataSeqCaption* SeqCaption() const;
};

// Class ID 232: the series with their common options.
class TGClass_DataSeqDrawSeries : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { SeriesIdent = 1, SeriesOptionsIdent, SeriesExtOptionsIdent };
  TGClass_DataSeqDrawSeries() : TLogParameterNode(3051, -1, 203) {}
  void InitProperties() override;

  TGClass_DataSeqSeries* Series() const;
  TGClass_DataSeqSeriesOptions* SeriesOptions() const;
  TGClass_DataSeqSeriesExtOptions* SeriesExtOptions() const;
};

// Class ID 134: the root, item 2 of the data-sequence element. There is no item 1.
class TGClass_DataSeq : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { DrawSeriesIdent = 2, ParameterAchseIdent, TiefenAchseIdent, LayoutIdent };
  TGClass_DataSeq() : TLogParameterNode(2494, -1, 203) {}
  void InitProperties() override;
  // Runs after every load too, so the stored alignments of both label fonts never count and a
  // master scale reaches every series.
  void AfterInitProperties() override;
  // Inside a graphic the element's scale parameters first.
  void TreeViewUI_CreateChildNodes() override;

  TGClass_DataSeqDrawSeries* DrawSeries() const;
  TGClass_ValueAxis* ParameterAchse() const;
  TGClass_DepthAxis* TiefenAchse() const;
  TGClass_DataSeqLayout* Layout() const;
  TGClass_DataSeqSeries* Serien() const;

  // The sign and symbol libraries the column draws with; a non-empty ChangeVARNDEF first becomes
  // the sign table of every curve fill and of the background.
  void LoadSgnSymTabs(std::string_view ChangeVARNDEF);
};

class IAxisColumnOptions;

// Offers the column's classes.
void ProvideDataSequenceColumnClasses();
// The column's options for the value-axis parts inside it (a drawing extension).
IAxisColumnOptions& DataSeqColumnAxisOptions();

}  // namespace varnik
