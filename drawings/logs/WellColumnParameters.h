// The settings of the well-construction column: the tree of persistent classes under
// TGClass_Well (263) that the well pictures and the element read: horizontal scale, data source,
// graphic options with their lines, the five text columns and up to nine piezometers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "drawings/DrawingTypes.h"

namespace varnik {

class TGClass_Font;
class TGClass_Line;

// Class ID 265: diameters (mm) to paper units at a scale of their own.
class TGClass_WellHorScale : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    ScaleIdent = 1, UseConstantWideIdent, ConstantWideIdent, BoreHolePercentIdent, LastGraphicWidthIdent,
    UseCenterAxisIdent
  };

  void InitProperties() override;
  void AssignRuntime(const TG_Varnik& source) override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 212; }

  std::uint16_t Scale() const { return GetPVWord16(ScaleIdent); }
  void SetScale(std::uint16_t value) { SetPVWord16(ScaleIdent, value); }
  bool UseConstantWide() const { return GetPVBoolean(UseConstantWideIdent); }
  void SetUseConstantWide(bool value) { SetPVBoolean(UseConstantWideIdent, value); }
  std::uint16_t ConstantWide() const { return GetPVWord16(ConstantWideIdent); }
  void SetConstantWide(std::uint16_t value) { SetPVWord16(ConstantWideIdent, value); }
  std::int16_t BoreHolePercent() const { return GetPVInt16(BoreHolePercentIdent); }
  void SetBoreHolePercent(std::int16_t value) { SetPVInt16(BoreHolePercentIdent, value); }
  std::int16_t LastGraphicWidth() const { return GetPVInt16(LastGraphicWidthIdent); }
  void SetLastGraphicWidth(std::int16_t value) { SetPVInt16(LastGraphicWidthIdent, value); }
  bool UseCenterAxis() const { return GetPVBoolean(UseCenterAxisIdent); }
  void SetUseCenterAxis(bool value) { SetPVBoolean(UseCenterAxisIdent, value); }
  std::uint16_t OldScale() const { return FOldScale; }
  void SetOldScale(std::uint16_t value) { FOldScale = value; }

  // The factor that widens every diameter.
  double GetBlFactor() const;
  // Millimetres of diameter per paper unit, in the well table's width unit; a unit the
  // catalogue cannot convert from "mm" keeps the millimetre figure.
  double GetOutHorScaleUCS(std::string_view AUnitsymbol) const;
  std::int32_t CalculateCurrentWidth(std::int32_t AMaxDiameter) const;
  // The same with the values of the last SaveParams.
  std::int32_t CalculatePreviousWidth(std::int32_t AMaxDiameter) const;
  void SaveParams();
  // Items 1 to 4 against the last SaveParams; the width and the axis do not count.
  bool ParamsChanged() const;

 private:
  std::uint16_t FOldScale = 0;
  bool FOldUseConstantWide = false;
  std::uint16_t FOldConstantWide = 0;
  std::int16_t FOldBoreHolePercent = 0;
};

// Class ID 266: which object of a multi-object frame and which well version are drawn.
class TGClass_WellSourceOptions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { WellSource_VersionNameIdent = 1, MFrameObjIndexIdent, WellSource_IntvIdent, WellSource_UseForCOMIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }

  std::string WellSource_VersionName() const { return GetPVString(WellSource_VersionNameIdent); }
  void SetWellSource_VersionName(std::string_view value) { SetPVString(WellSource_VersionNameIdent, value); }
  std::uint16_t MFrameObjIndex() const { return GetPVWord16(MFrameObjIndexIdent); }
  void SetMFrameObjIndex(std::uint16_t value) { SetPVWord16(MFrameObjIndexIdent, value); }
  std::int32_t WellSource_Intv() const { return GetPVInt32(WellSource_IntvIdent); }
  void SetWellSource_Intv(std::int32_t value) { SetPVInt32(WellSource_IntvIdent, value); }
  bool WellSource_UseForCOM() const { return GetPVBoolean(WellSource_UseForCOMIdent); }
  void SetWellSource_UseForCOM(bool value) { SetPVBoolean(WellSource_UseForCOMIdent, value); }
};

// Class ID 282: the line styles of borehole, casing and centre line.
class TGClass_WellGraphicLines : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { BoreholeLineOptionsIdent = 1, CasingLineOptionsIdent, CenterLineOptionsIdent, DrawCenterLineIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 201; }

  TGClass_Line* BoreholeLineOptions() const;
  TGClass_Line* CasingLineOptions() const;
  TGClass_Line* CenterLineOptions() const;
  bool DrawCenterLine() const { return GetPVBoolean(DrawCenterLineIdent); }
  void SetDrawCenterLine(bool value) { SetPVBoolean(DrawCenterLineIdent, value); }
};

// Class ID 267: what is drawn and how.
class TGClass_WellGraphicOptions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    WellTRCIdent = 1, DrawColorsIdent, SignPenWidthIdent, DrawWallThicknessIdent, DrawBackfillIdent,
    DrawSpecialCasingIdent, WallColorIdent, LinesIdent, DrawCasingIdent, DrawBoreholeIdent, UseBLCODEIdent
  };
  static constexpr std::int32_t kDefaultWallColor = 13158600;  // red, green and blue 200

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }

  std::uint8_t WellTRC() const { return GetPVByte(WellTRCIdent); }
  void SetWellTRC(std::uint8_t value) { SetPVByte(WellTRCIdent, value); }
  bool DrawColors() const { return GetPVBoolean(DrawColorsIdent); }
  void SetDrawColors(bool value) { SetPVBoolean(DrawColorsIdent, value); }
  std::uint8_t SignPenWidth() const { return GetPVByte(SignPenWidthIdent); }
  void SetSignPenWidth(std::uint8_t value) { SetPVByte(SignPenWidthIdent, value); }
  bool DrawWallThickness() const { return GetPVBoolean(DrawWallThicknessIdent); }
  void SetDrawWallThickness(bool value) { SetPVBoolean(DrawWallThicknessIdent, value); }
  bool DrawBackfill() const { return GetPVBoolean(DrawBackfillIdent); }
  void SetDrawBackfill(bool value) { SetPVBoolean(DrawBackfillIdent, value); }
  bool DrawSpecialCasing() const { return GetPVBoolean(DrawSpecialCasingIdent); }
  void SetDrawSpecialCasing(bool value) { SetPVBoolean(DrawSpecialCasingIdent, value); }
  std::int32_t WallColor() const { return GetPVInt32(WallColorIdent); }
  void SetWallColor(std::int32_t value) { SetPVInt32(WallColorIdent, value); }
  TGClass_WellGraphicLines* Lines() const;
  bool DrawCasing() const { return GetPVBoolean(DrawCasingIdent); }
  void SetDrawCasing(bool value) { SetPVBoolean(DrawCasingIdent, value); }
  bool DrawBorehole() const { return GetPVBoolean(DrawBoreholeIdent); }
  void SetDrawBorehole(bool value) { SetPVBoolean(DrawBoreholeIdent, value); }
  bool UseBLCODE() const { return GetPVBoolean(UseBLCODEIdent); }
  void SetUseBLCODE(bool value) { SetPVBoolean(UseBLCODEIdent, value); }
};

// Class ID 268: the options of depth and element texts.
class TGClass_WellTextOptions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    TextTRCIdent = 1, DrawDepthIdent, AbsoluteDepthIdent, DrawDataIdent, UseObjectAngleIdent, DepthAlignIdent
  };

  void InitProperties() override;

  std::uint8_t TextTRC() const { return GetPVByte(TextTRCIdent); }
  void SetTextTRC(std::uint8_t value) { SetPVByte(TextTRCIdent, value); }
  bool DrawDepth() const { return GetPVBoolean(DrawDepthIdent); }
  void SetDrawDepth(bool value) { SetPVBoolean(DrawDepthIdent, value); }
  bool AbsoluteDepth() const { return GetPVBoolean(AbsoluteDepthIdent); }
  void SetAbsoluteDepth(bool value) { SetPVBoolean(AbsoluteDepthIdent, value); }
  bool DrawData() const { return GetPVBoolean(DrawDataIdent); }
  void SetDrawData(bool value) { SetPVBoolean(DrawDataIdent, value); }
  bool UseObjectAngle() const { return GetPVBoolean(UseObjectAngleIdent); }
  void SetUseObjectAngle(bool value) { SetPVBoolean(UseObjectAngleIdent, value); }
  TDepthAlign DepthAlign() const { return static_cast<TDepthAlign>(GetPVByte(DepthAlignIdent)); }
  void SetDepthAlign(TDepthAlign value) { SetPVByte(DepthAlignIdent, value); }
};

// Stored ordinals of how a text column's macro is kept.
enum TWellTextMacroType : std::uint8_t { wtmt_default, wtmt_user };

// Class ID 269: one text column of the well table; its item number in the parent names the
// table whose fields its macro uses.
class TGClass_WellTableText : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DrawTextIdent = 1, TextTypeIdent, TextMacroIdent, TickAlignIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }
  TG_Varnik* GetFrameInfoHandler() override;

  bool DrawText() const { return GetPVBoolean(DrawTextIdent); }
  void SetDrawText(bool value) { SetPVBoolean(DrawTextIdent, value); }
  TWellTextMacroType TextType() const { return static_cast<TWellTextMacroType>(GetPVByte(TextTypeIdent)); }
  void SetTextType(TWellTextMacroType value) { SetPVByte(TextTypeIdent, value); }
  std::string TextMacro() const { return GetPVString(TextMacroIdent); }
  void SetTextMacro(std::string_view value) { SetPVString(TextMacroIdent, value); }
  std::uint8_t TickAlign() const { return GetPVByte(TickAlignIdent); }
  void SetTickAlign(std::uint8_t value) { SetPVByte(TickAlignIdent, value); }

  // The object table type of the column: 4 to 8 for items 3 to 7 of a TGClass_WellText, else 0.
  std::uint8_t TabType() const;
  bool UseText() const;

 private:
  // The item number in a TGClass_WellText parent, else 0.
  std::int32_t ColumnIdent() const;
};

// Class ID 270: the text options, the font and the five text columns.
class TGClass_WellText : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    WellTextOptionsIdent = 1, SchriftartIdent, TextBoreholeIdent, TextBackfillIdent, TextWellDesignIdent,
    TextSpecialIdent, TextFilterIdent, TextTicksIdent
  };
  static constexpr std::int32_t kFirstColumnIdent = TextBoreholeIdent;
  static constexpr std::int32_t kLastColumnIdent = TextFilterIdent;

  void InitProperties() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }

  TGClass_WellTextOptions* WellTextOptions() const;
  TGClass_Font* Schriftart() const;
  // The column of item AIdent (3 to 7), else null.
  TGClass_WellTableText* Column(std::int32_t AIdent) const;
  TGClass_WellTableText* TextBorehole() const { return Column(TextBoreholeIdent); }
  TGClass_WellTableText* TextBackfill() const { return Column(TextBackfillIdent); }
  TGClass_WellTableText* TextWellDesign() const { return Column(TextWellDesignIdent); }
  TGClass_WellTableText* TextSpecial() const { return Column(TextSpecialIdent); }
  TGClass_WellTableText* TextFilter() const { return Column(TextFilterIdent); }
  TGClass_Line* TextTicks() const;

  bool DataTextOn() const;
};

// Class ID 271: one casing string.
class TGClass_Piezometer : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DrawPiezometerIdent = 1, PiezometerOffsetIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }

  bool DrawPiezometer() const { return GetPVBoolean(DrawPiezometerIdent); }
  void SetDrawPiezometer(bool value) { SetPVBoolean(DrawPiezometerIdent, value); }
  std::int16_t PiezometerOffset() const { return GetPVInt16(PiezometerOffsetIdent); }
  void SetPiezometerOffset(std::int16_t value) { SetPVInt16(PiezometerOffsetIdent, value); }
};

// Class ID 272: the automatic placing and nine casing strings.
class TGClass_Piezometers : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { AutoOffsetsIdent = 1, Piezometer1Ident };
  static constexpr std::int32_t kPiezometerCount = 9;

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }

  bool AutoOffsets() const { return GetPVBoolean(AutoOffsetsIdent); }
  void SetAutoOffsets(bool value) { SetPVBoolean(AutoOffsetsIdent, value); }
  // 1 to 8 give their own; every other index the ninth.
  TGClass_Piezometer* Piezometer(std::int32_t Index) const;
  bool HidePiezometer(std::int32_t Index) const;
};

// Class ID 263: the root of the well column's settings.
class TGClass_Well : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    WellHorScaleIdent = 2, WellSourceOptionsIdent, WellGraphicOptionsIdent, WellTextIdent, PiezometersIdent
  };

  void InitProperties() override;
  // The help IDs of the whole tree but the piezometers.
  void InitHelp() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }
  void TreeViewUI_CreateChildNodes() override;

  TGClass_WellHorScale* WellHorScale() const;
  TGClass_WellSourceOptions* WellSourceOptions() const;
  TGClass_WellGraphicOptions* WellGraphicOptions() const;
  TGClass_WellText* WellText() const;
  TGClass_Piezometers* Piezometers() const;

  // The sign and symbol libraries of translation type WellTRC; a library that does not load
  // leaves the column drawing with what the registries hold.
  void LoadSgnSymTabs() const;
};

// Offers the classes of the well column's settings to the class registry.
void ProvideWellColumnParameterClasses();

}  // namespace varnik
