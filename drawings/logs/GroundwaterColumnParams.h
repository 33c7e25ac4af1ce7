// The ground-water column's settings (classes 275 to 278): the data source, the texts and the
// graphic options under TGClass_GWater, item 2 of the column. Item numbers are stored formats.
#pragma once

#include <cstdint>
#include <string>

#include "drawings/logs/LogParameterNode.h"

namespace varnik {

class TGClass_Font;
class TGClass_Line;

// Class ID 277.
class TGClass_GWaterSource : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { DataSourceIdent = 1, MFrameObjIndexIdent };
  TGClass_GWaterSource() : TLogParameterNode(3141, 25, 203) {}
  void InitProperties() override;

  std::string DataSource() const { return GetPVString(DataSourceIdent); }
  void SetDataSource(std::string_view value) { SetPVString(DataSourceIdent, value); }
  // 1 is the frame's first object.
  std::uint16_t MFrameObjIndex() const { return GetPVWord16(MFrameObjIndexIdent); }
  void SetMFrameObjIndex(std::uint16_t value) { SetPVWord16(MFrameObjIndexIdent, value); }
};

// Class ID 276.
class TGClass_GWaterTextOptions : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    DrawDepthIdent = 1, AbsoluteDepthIdent, DecimalsIdent, DrawDataIdent, DrawDataExtIdent, SchriftartIdent,
    UseObjectAngleIdent
  };
  TGClass_GWaterTextOptions() : TLogParameterNode(1118, 21, 202) {}
  void InitProperties() override;
  // A font on the clipboard can be pasted into Schriftart.
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  void ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) override;

  bool DrawDepth() const { return GetPVBoolean(DrawDepthIdent); }
  void SetDrawDepth(bool value) { SetPVBoolean(DrawDepthIdent, value); }
  bool AbsoluteDepth() const { return GetPVBoolean(AbsoluteDepthIdent); }
  void SetAbsoluteDepth(bool value) { SetPVBoolean(AbsoluteDepthIdent, value); }
  std::uint8_t Decimals() const { return GetPVByte(DecimalsIdent); }
  void SetDecimals(std::uint8_t value) { SetPVByte(DecimalsIdent, value); }
  bool DrawData() const { return GetPVBoolean(DrawDataIdent); }
  void SetDrawData(bool value) { SetPVBoolean(DrawDataIdent, value); }
  bool DrawDataExt() const { return GetPVBoolean(DrawDataExtIdent); }
  void SetDrawDataExt(bool value) { SetPVBoolean(DrawDataExtIdent, value); }
  bool UseObjectAngle() const { return GetPVBoolean(UseObjectAngleIdent); }
  void SetUseObjectAngle(bool value) { SetPVBoolean(UseObjectAngleIdent, value); }
  TGClass_Font* Schriftart() const;

  bool DrawAText() const { return DrawDepth() || DrawData() || DrawDataExt(); }
};

// Class ID 275.
class TGClass_GWaterGraphicOptions : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    DrawTicksIdent = 1, AutoXWideIdent, SymbolsIdent, TicksIdent, DrawSymbolIdent, DrawToLeftIdent,
    SymbolColorFromDictionaryIdent, TickColorFromDictionaryIdent, TextColorFromDictionaryIdent, LanguageIdent,
    ShowInLegendIdent
  };
  TGClass_GWaterGraphicOptions() : TLogParameterNode(3240, 79, 203) {}
  void InitProperties() override;
  void InitHelp() override;

  bool DrawTicks() const { return GetPVBoolean(DrawTicksIdent); }
  void SetDrawTicks(bool value) { SetPVBoolean(DrawTicksIdent, value); }
  bool AutoXWide() const { return GetPVBoolean(AutoXWideIdent); }
  void SetAutoXWide(bool value) { SetPVBoolean(AutoXWideIdent, value); }
  bool DrawSymbol() const { return GetPVBoolean(DrawSymbolIdent); }
  void SetDrawSymbol(bool value) { SetPVBoolean(DrawSymbolIdent, value); }
  bool DrawToLeft() const { return GetPVBoolean(DrawToLeftIdent); }
  void SetDrawToLeft(bool value) { SetPVBoolean(DrawToLeftIdent, value); }
  bool SymbolColorFromDictionary() const { return GetPVBoolean(SymbolColorFromDictionaryIdent); }
  void SetSymbolColorFromDictionary(bool value) { SetPVBoolean(SymbolColorFromDictionaryIdent, value); }
  bool TickColorFromDictionary() const { return GetPVBoolean(TickColorFromDictionaryIdent); }
  void SetTickColorFromDictionary(bool value) { SetPVBoolean(TickColorFromDictionaryIdent, value); }
  bool TextColorFromDictionary() const { return GetPVBoolean(TextColorFromDictionaryIdent); }
  void SetTextColorFromDictionary(bool value) { SetPVBoolean(TextColorFromDictionaryIdent, value); }
  // 0: the translation type the data or the object give.
  std::uint8_t Language() const { return GetPVByte(LanguageIdent); }
  void SetLanguage(std::uint8_t value) { SetPVByte(LanguageIdent, value); }
  bool ShowInLegend() const { return GetPVBoolean(ShowInLegendIdent); }
  void SetShowInLegend(bool value) { SetPVBoolean(ShowInLegendIdent, value); }
  TGClass_Line* Symbols() const;
  TGClass_Line* Ticks() const;
};

// Class ID 278.
class TGClass_GWater : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { GWaterDataSourceIdent = 1, TextOptionsIdent, GraphicOptionsIdent };
  TGClass_GWater() : TLogParameterNode(2494, 33, 203) {}
  void InitProperties() override;
  // Sets the help topics of the whole tree.
  void InitHelp() override;

  TGClass_GWaterSource* GWaterDataSource() const;
  TGClass_GWaterTextOptions* TextOptions() const;
  TGClass_GWaterGraphicOptions* GraphicOptions() const;
};

void ProvideGroundwaterColumnParamsClasses();

}  // namespace varnik
