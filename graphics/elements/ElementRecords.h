// The position record every element holds as its item 1 (109) and the small records elements
// keep as children: attributes (510), data-source link (390), legend options (472), report cell
// design (402) and the angle parameters of circular charts and series (1018).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "core/util/Geometry.h"
#include "graphics/GraphicTypes.h"

namespace varnik {

class IVarnikRecord;
class TGClass_Font;
class TGClass_SignOutLine;

// Paper sums and differences of stored values saturate at the 32-bit limits: a damaged file
// must not overflow them.
std::int32_t PaperSum(std::int32_t a, std::int32_t b);
std::int32_t PaperDifference(std::int32_t a, std::int32_t b);

// A named view of the anchor bits; the ordinals are those of the enumeration, not stored.
enum TGraphicAnchorType : std::uint8_t {
  at_LeftTop, at_Left, at_LeftBottom, at_Top, at_Center, at_Bottom, at_RightTop, at_Right, at_RightBottom
};

// The stored ordinals of the angle parameters' direction.
enum TRotationDir : std::uint8_t { rot_positiv, rot_negativ };

// Class ID 109: an element's type, layer, option bits, paper rectangle, minimum size, world
// coordinates, drawing-origin offsets, user name and page-size behaviour.
class TGClass_GraphicBasic : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    IdentIdent = 1, SelectedIdent, LayerIdent, StyleIdent, XPosIdent, YPosIdent, XWideIdent, YWideIdent,
    MinXWideIdent, MinYWideIdent, RXPosIdent, RYPosIdent, RXWideIdent, RYWideIdent, BasePXIdent, BasePYIdent,
    ElementNameIdent, AnchorsIdent, AnchorDynamicIdent, CoordinateOriginIdent
  };
  // The option bits of Style.
  enum : std::uint16_t {
    kStyleCanDeleteInGroup = 1, kStyleCanMoveH = 2, kStyleCanMoveV = 4, kStyleCanScaleH = 8, kStyleCanScaleV = 16,
    kStyleFixed = 32, kStyleNotSelectable = 64
  };
  // The bits of Anchors.
  enum : std::uint8_t { kAnchorLeft = 1, kAnchorTop = 2, kAnchorRight = 4, kAnchorBottom = 8 };
  static constexpr std::uint16_t kDefaultStyle = 31;
  static constexpr std::uint8_t kDefaultAnchors = 3;
  static constexpr std::uint8_t kOriginNone = 255;

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::int32_t GetHelpClassID() const override { return 8971; }
  // Never copied to the clipboard on its own.
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  // The position frame the owning element names, else the plain element's.
  const TVarnikClass& GetFrameClass() const override;

  std::uint16_t Ident() const { return GetPVWord16(IdentIdent); }
  // Only the low 8 bits are stored.
  void SetIdent(std::uint32_t value) { SetPVWord16(IdentIdent, static_cast<std::uint16_t>(value & 0xFF)); }
  bool Selected() const { return GetPVBoolean(SelectedIdent); }
  void SetSelected(bool value) { SetPVBoolean(SelectedIdent, value); }
  std::uint8_t Layer() const { return GetPVByte(LayerIdent); }
  void SetLayer(std::uint8_t value) { SetPVByte(LayerIdent, value); }
  std::uint16_t Style() const { return GetPVWord16(StyleIdent); }
  void SetStyle(std::uint16_t value) { SetPVWord16(StyleIdent, value); }
  std::int32_t XPos() const { return GetPVInt32(XPosIdent); }
  void SetXPos(std::int32_t value) { SetPVInt32(XPosIdent, value); }
  std::int32_t YPos() const { return GetPVInt32(YPosIdent); }
  void SetYPos(std::int32_t value) { SetPVInt32(YPosIdent, value); }
  std::int32_t XWide() const { return GetPVInt32(XWideIdent); }
  void SetXWide(std::int32_t value) { SetPVInt32(XWideIdent, value); }
  std::int32_t YWide() const { return GetPVInt32(YWideIdent); }
  void SetYWide(std::int32_t value) { SetPVInt32(YWideIdent, value); }
  std::int32_t MinXWide() const { return GetPVInt32(MinXWideIdent); }
  void SetMinXWide(std::int32_t value) { SetPVInt32(MinXWideIdent, value); }
  std::int32_t MinYWide() const { return GetPVInt32(MinYWideIdent); }
  void SetMinYWide(std::int32_t value) { SetPVInt32(MinYWideIdent, value); }
  double RXPos() const { return GetPVReal(RXPosIdent); }
  void SetRXPos(double value) { SetPVReal(RXPosIdent, value); }
  double RYPos() const { return GetPVReal(RYPosIdent); }
  void SetRYPos(double value) { SetPVReal(RYPosIdent, value); }
  double RXWide() const { return GetPVReal(RXWideIdent); }
  void SetRXWide(double value) { SetPVReal(RXWideIdent, value); }
  double RYWide() const { return GetPVReal(RYWideIdent); }
  void SetRYWide(double value) { SetPVReal(RYWideIdent, value); }
  std::int32_t BasePX() const { return GetPVInt32(BasePXIdent); }
  void SetBasePX(std::int32_t value) { SetPVInt32(BasePXIdent, value); }
  std::int32_t BasePY() const { return GetPVInt32(BasePYIdent); }
  void SetBasePY(std::int32_t value) { SetPVInt32(BasePYIdent, value); }
  std::string ElementName() const { return GetPVString(ElementNameIdent); }
  void SetElementName(std::string_view value) { SetPVString(ElementNameIdent, value); }
  std::uint8_t Anchors() const { return GetPVByte(AnchorsIdent); }
  void SetAnchors(std::uint8_t value) { SetPVByte(AnchorsIdent, value); }
  bool AnchorDynamic() const { return GetPVBoolean(AnchorDynamicIdent); }
  void SetAnchorDynamic(bool value) { SetPVBoolean(AnchorDynamicIdent, value); }
  std::uint8_t CoordinateOrigin() const { return GetPVByte(CoordinateOriginIdent); }
  void SetCoordinateOrigin(std::uint8_t value) { SetPVByte(CoordinateOriginIdent, value); }

  // ---- Computed views (paper units); sums saturate, a damaged file must not overflow ----
  TPoint32 XYPos() const { return {XPos(), YPos()}; }
  TPoint32 XYPosWide() const { return {XRight(), YBottom()}; }
  std::int32_t BeginPX() const;
  std::int32_t BeginPY() const;
  std::int32_t XRight() const;
  void SetXRight(std::int32_t value);
  std::int32_t YBottom() const;
  void SetYBottom(std::int32_t value);
  // Position and size in left, top, right, bottom: not two corners.
  TRect32 ElementRectangle() const { return {XPos(), YPos(), XWide(), YWide()}; }
  void SetElementRectangle(const TRect32& value);

  bool AnchorLeft() const { return (Anchors() & kAnchorLeft) != 0; }
  void SetAnchorLeft(bool value) { SetAnchorBit(kAnchorLeft, value); }
  bool AnchorTop() const { return (Anchors() & kAnchorTop) != 0; }
  void SetAnchorTop(bool value) { SetAnchorBit(kAnchorTop, value); }
  bool AnchorRight() const { return (Anchors() & kAnchorRight) != 0; }
  void SetAnchorRight(bool value) { SetAnchorBit(kAnchorRight, value); }
  bool AnchorBottom() const { return (Anchors() & kAnchorBottom) != 0; }
  void SetAnchorBottom(bool value) { SetAnchorBit(kAnchorBottom, value); }
  TGraphicAnchorType AnchorType() const { return AnchorTypeOf(Anchors()); }
  void SetAnchorType(TGraphicAnchorType value) { SetAnchors(AnchorsOf(value)); }
  static TGraphicAnchorType AnchorTypeOf(std::uint8_t anchors);
  static std::uint8_t AnchorsOf(TGraphicAnchorType anchorType);

  // ---- Coordinate origin ----
  bool OriginIsLeft() const;
  bool OriginIsRight() const;
  bool OriginIsCenterX() const;
  bool OriginIsTop() const;
  bool OriginIsBottom() const;
  bool OriginIsCenterY() const;
  // Keeps the horizontal part (11 left, 12 right, 9 centre, 255 none).
  void RemoveOriginY();
  // Keeps the vertical part (13 top, 14 bottom, 10 middle, 255 none).
  void RemoveOriginX();
  // Moves or stretches the element for a page grown by XDiff and YDiff, by the exact Anchors.
  void CalculatePositionWithOrigin(std::int32_t XDiff, std::int32_t YDiff);

 private:
  void SetAnchorBit(std::uint8_t bit, bool value);
};

// Class ID 510: one record of free attribute values of an element (item 1, class 333).
class TGClass_GraphicElementAttributes : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { AttributeRecordIdent = 1 };

  void InitProperties() override;
  void AssignRuntime(const TG_Varnik& source) override;
  std::string GetUserClassName() const override;

  TG_Varnik* AttributeRecord() const;
  // The record through the kernel's record interface; null without one or for a record class
  // not built here.
  IVarnikRecord* AttributeValues() const;
  // True when the record holds no value (or there is none).
  bool IsEmpty() const;

  // Not stored: set by the owning element (the line sets 2), copied on assignment.
  std::int32_t AttributeType = 0;
};

// Class ID 390: which object of a multi-object frame, and which of its data sources, an
// element shows.
class TGClass_GraphicObjectLink : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { MFrameObjIndexIdent = 1, QueryNameIdent };
  // The frame's own object-manager query.
  static constexpr std::string_view kFrameQueryName = "->UTQREP";

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }
  TG_Varnik* GetFrameInfoHandler() override;

  std::uint16_t MFrameObjIndex() const { return GetPVWord16(MFrameObjIndexIdent); }
  void SetMFrameObjIndex(std::uint16_t value) { SetPVWord16(MFrameObjIndexIdent, value); }
  std::string QueryName() const { return GetPVString(QueryNameIdent); }
  void SetQueryName(std::string_view value) { SetPVString(QueryNameIdent, value); }
};

// Class ID 472: a legend element's options (471), item structure (470), sign outline and the
// start and end offsets in paper units.
class TGClass_GraphicLegend : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    LegendOptionsIdent = 1, LegendItemStructureIdent, SignOutlineIdent, LegendStartOffsetXIdent, LegendEndOffsetXIdent
  };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::int32_t GetHelpClassID() const override { return 2701; }
  std::uint16_t GetClassChangeMsg() const override { return 203; }

  TG_Varnik* LegendOptions() const;
  TG_Varnik* LegendItemStructure() const;
  TGClass_SignOutLine* SignOutline() const;
  std::int16_t LegendStartOffsetX() const { return GetPVInt16(LegendStartOffsetXIdent); }
  void SetLegendStartOffsetX(std::int16_t value) { SetPVInt16(LegendStartOffsetXIdent, value); }
  std::int16_t LegendEndOffsetX() const { return GetPVInt16(LegendEndOffsetXIdent); }
  void SetLegendEndOffsetX(std::int16_t value) { SetPVInt16(LegendEndOffsetXIdent, value); }
};

// Class ID 402: the width, font and background of one report cell.
class TGClass_GraphicCellDesign : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { CellWideIdent = 1, FontIdent, BackGroundIdent };

  void InitProperties() override;

  std::uint16_t CellWide() const { return GetPVWord16(CellWideIdent); }
  void SetCellWide(std::uint16_t value) { SetPVWord16(CellWideIdent, value); }
  TGClass_Font* Font() const;
  TGClass_SignOutLine* BackGround() const;
};

// Class ID 1018: the formula, title, segments (1020) and zero position and direction of the
// angles of a circular chart or a data-sequence series.
class TGClass_AngleParam : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { FormulaIdent = 1, TitleIdent, SegmentDefIdent, ZeroPositionIdent, DirectionIdent };
  static constexpr std::uint16_t kCircleChartID = 1152;

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::int32_t GetHelpClassID() const override { return 8647; }
  TG_Varnik* GetFrameInfoHandler() override;

  std::string Formula() const { return GetPVString(FormulaIdent); }
  void SetFormula(std::string_view value) { SetPVString(FormulaIdent, value); }
  std::string Title() const { return GetPVString(TitleIdent); }
  void SetTitle(std::string_view value) { SetPVString(TitleIdent, value); }
  TG_Varnik* SegmentDef() const;
  std::uint16_t ZeroPosition() const { return GetPVWord16(ZeroPositionIdent); }
  void SetZeroPosition(std::uint16_t value) { SetPVWord16(ZeroPositionIdent, value); }
  TRotationDir Direction() const;
  void SetDirection(TRotationDir value);

  // Inside a circle chart (an ancestor of class 1152).
  bool IsCircleChart() const;
  std::int32_t ZeroAngle() const;
  double Angle(double AAngleValue) const;
};

// Offers the classes of this file for their class IDs; called from the graphic classes'
// registration.
void ProvideElementRecordClasses();

}  // namespace varnik
