// The horizontal scale of a cross-section (classes 1320 to 1323): a bar of a rounded ground length
// drawn at the section's horizontal scale, with ticks, labels and, in the rectangle style,
// alternating empty and filled segments. The section writes the denominator and the unit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "graphics/elements/ElementBase.h"

namespace varnik {

class TGClass_Font;
class TGClass_Line;

enum TSectionHorScaleStyle : std::uint8_t { shscales_simple, shscales_rectangles };
enum TSectionHorScaleLabelPos : std::uint8_t { shscalel_top, shscalel_bottom };
enum TSectionHorScaleUnitType : std::uint8_t { shscalelu_auto, shscalelu_manual };

// Class ID 1322: denominator, extent, minimum bar length and where the bar sits.
class TGClass_SectionHorScalePosition : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    SectionHorScaleIdent = 1, StartOffsetXIdent, EndOffsetXIdent, MinWidthIdent, RelativeHorPositionIdent
  };
  void InitProperties() override;

  double SectionHorScale() const { return GetPVReal(SectionHorScaleIdent); }
  void SetSectionHorScale(double value) { SetPVReal(SectionHorScaleIdent, value); }
  std::int16_t StartOffsetX() const { return GetPVInt16(StartOffsetXIdent); }
  void SetStartOffsetX(std::int16_t value) { SetPVInt16(StartOffsetXIdent, value); }
  std::int16_t EndOffsetX() const { return GetPVInt16(EndOffsetXIdent); }
  void SetEndOffsetX(std::int16_t value) { SetPVInt16(EndOffsetXIdent, value); }
  std::int16_t MinWidth() const { return GetPVInt16(MinWidthIdent); }
  void SetMinWidth(std::int16_t value) { SetPVInt16(MinWidthIdent, value); }
  std::int16_t RelativeHorPosition() const { return GetPVInt16(RelativeHorPositionIdent); }
  void SetRelativeHorPosition(std::int16_t value) { SetPVInt16(RelativeHorPositionIdent, value); }
};

// Class ID 1323: divisions, ticks, style, labels, unit, pen and font.
class TGClass_SectionHorScaleGraphic : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    DivisionsIdent = 1, TickLengthIdent, ScaleStyleIdent, RectangleHeightIdent, LabelPosIdent, UnitTypeIdent,
    UnitSymbolIdent, LineIdent, FontIdent
  };
  void InitProperties() override;
  void InitHelp() override;
  std::string GetUserClassName() const override;  // 1117

  std::int16_t Divisions() const { return GetPVInt16(DivisionsIdent); }
  void SetDivisions(std::int16_t value) { SetPVInt16(DivisionsIdent, value); }
  std::int16_t TickLength() const { return GetPVInt16(TickLengthIdent); }
  void SetTickLength(std::int16_t value) { SetPVInt16(TickLengthIdent, value); }
  TSectionHorScaleStyle ScaleStyle() const { return static_cast<TSectionHorScaleStyle>(GetPVByte(ScaleStyleIdent)); }
  void SetScaleStyle(TSectionHorScaleStyle value) { SetPVByte(ScaleStyleIdent, value); }
  std::int16_t RectangleHeight() const { return GetPVInt16(RectangleHeightIdent); }
  void SetRectangleHeight(std::int16_t value) { SetPVInt16(RectangleHeightIdent, value); }
  TSectionHorScaleLabelPos LabelPos() const { return static_cast<TSectionHorScaleLabelPos>(GetPVByte(LabelPosIdent)); }
  void SetLabelPos(TSectionHorScaleLabelPos value) { SetPVByte(LabelPosIdent, value); }
  TSectionHorScaleUnitType UnitType() const { return static_cast<TSectionHorScaleUnitType>(GetPVByte(UnitTypeIdent)); }
  void SetUnitType(TSectionHorScaleUnitType value) { SetPVByte(UnitTypeIdent, value); }
  std::string UnitSymbol() const { return GetPVString(UnitSymbolIdent); }
  void SetUnitSymbol(std::string_view value) { SetPVString(UnitSymbolIdent, value); }
  TGClass_Line* Line() const;
  TGClass_Font* Font() const;

  // Run-time: the section's coordinate reference code, written with the unit symbol.
  std::int32_t SectionEPSG = 0;
};

// Class ID 1320: the scene object and the element's item 2.
class TGClass_SectionHorScale : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { SectionHorScalePositionIdent = 1, SectionHorScaleGraphicIdent };
  void InitProperties() override;
  void InitHelp() override;
  std::string GetUserClassName() const override;  // 3239

  TGClass_SectionHorScalePosition* SectionHorScalePosition() const;
  TGClass_SectionHorScaleGraphic* SectionHorScaleGraphic() const;
  // Ground length per paper unit (tenth of a millimetre).
  double DrawScale() const;
};

// Class ID 1321: the horizontal-scale element.
class TGClass_DrawSectionHorScale : public TGClass_GraphicElementar {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { SectionHorScaleIdent = 2 };

  void InitProperties() override;
  void AfterInitProperties() override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  // The bar's labels reach beyond the element: 100 left and right, 50 above and below.
  TRect32 CalculateScreenRefreshRectangle() override;
  bool DRAW_UseDrawElements() override;
  void DRAW_GetElementList(TGClass_GraphicObjects& ElementList, const TWO_System& World, std::int32_t Layer) override;
  bool GetMinElWide(std::int32_t AUserWide, std::int32_t& ObjXWide, std::int32_t& ObjYBeg,
                    std::int32_t& ObjYEnd) override;
  using TGClass_GraphicElementar::GetMinElWide;
  void CalcDraw(TDeviceContext* CalcDC) override;
  std::string GetObjName() const override;  // 3239

  TGClass_SectionHorScale* SectionHorScale() const;
  // The bar's ground length, unit and paper length from the parameters.
  void CalculateBar();

  // ---- Run-time fields ----
  double FDisplayWorldUnits = 0;
  std::string FFinalUnitSymbol;
  std::int32_t FDisplayLength = 0;
};

void ProvideSectionHorScaleClasses();

}  // namespace varnik
