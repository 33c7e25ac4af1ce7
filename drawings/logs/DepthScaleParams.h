// The depth scale's parameter tree (classes 224 to 227): range and step of the axis, its labels,
// and its lines and rectangles. The element (DepthScale.h) reads them at every calculation.
#pragma once

#include <cstdint>
#include <string>

#include "core/model/Varnik.h"
#include "core/util/UnitTypes.h"

namespace varnik {

// Forward declarations are enough because this header only hands out pointers to these classes;
// code that reaches through such a pointer must include the class's own header.
class TGClass_Font;
class TGClass_Line;
class TGClass_TickLine;

// The setters store an enumerator as its number and the getters cast that byte back, so the order
// here is part of the stored data: dsc_down is 0, dsc_up 1, dsc_absolute 2. Inserting a value
// before an existing one changes the meaning of bytes already stored.
enum TDepthScaleDirection : std::uint8_t { dsc_down, dsc_up, dsc_absolute };
enum TDepthScaleTickOrientation : std::uint8_t { dsto_right, dsto_left };
enum TDepthScaleDrawType : std::uint8_t { dsdt_simple, dsdt_rectangles };

// "cm", "m", "in", "ft"; "m" beyond them.
std::string DepthScaleUnitSymbol(std::uint8_t AScaleAxisUnit);

// Class ID 224. Item 7 is not declared: older files skip it.
class TGClass_DepthScaleAxis : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // Item numbers count up from 1 to AnzahlTeilIdent = 6, then restart explicitly at 8 so that the
  // gap at 7 stays; ScaleAxisUnitIdent ends up as 13. The getters and setters find their values by
  // these numbers, so a new item belongs at the end, where it renumbers nothing.
  enum : std::int32_t {
    DirectionIdent = 1,
    UserRangeIdent,
    RangeFromIdent,
    RangeToIdent,
    StepIdent,
    AnzahlTeilIdent,
    UseAnzahlHauptIdent = 8,
    AnzahlHauptIdent,
    UseObjectAngleIdent,
    StartByNullIdent,
    CrossSectionHeightIdent,
    ScaleAxisUnitIdent
  };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  // The four parameter classes return the same number, so a receiver of this message cannot tell
  // from it which part of the tree changed.
  std::uint16_t GetClassChangeMsg() const override { return 202; }

  // The cast does not check the byte. A stored 3 or more gives a value that matches none of the
  // enumerators, so a switch over the direction needs to cope with that.
  TDepthScaleDirection Direction() const { return static_cast<TDepthScaleDirection>(GetPVByte(DirectionIdent)); }
  void SetDirection(TDepthScaleDirection Value) { SetPVByte(DirectionIdent, Value); }
  bool UserRange() const { return GetPVBoolean(UserRangeIdent); }
  void SetUserRange(bool Value) { SetPVBoolean(UserRangeIdent, Value); }
  double RangeFrom() const { return GetPVReal(RangeFromIdent); }
  // Each end is stored by itself, without comparing it to the other or touching UserRange. From
  // may therefore be larger than To, and readers must not assume ascending order.
  void SetRangeFrom(double Value) { SetPVReal(RangeFromIdent, Value); }
  double RangeTo() const { return GetPVReal(RangeToIdent); }
  void SetRangeTo(double Value) { SetPVReal(RangeToIdent, Value); }
  double Step() const { return GetPVReal(StepIdent); }
  void SetStep(double Value) { SetPVReal(StepIdent, Value); }
  std::uint8_t AnzahlTeil() const { return GetPVByte(AnzahlTeilIdent); }
  // The value is one byte wide: a caller passing the int 300 would store 44 (300 - 256), so larger
  // counts have to be limited before the call.
  void SetAnzahlTeil(std::uint8_t Value) { SetPVByte(AnzahlTeilIdent, Value); }
  bool UseAnzahlHaupt() const { return GetPVBoolean(UseAnzahlHauptIdent); }
  void SetUseAnzahlHaupt(bool Value) { SetPVBoolean(UseAnzahlHauptIdent, Value); }
  std::uint8_t AnzahlHaupt() const { return GetPVByte(AnzahlHauptIdent); }
  // Setting the count leaves UseAnzahlHaupt as it was; a caller who wants both has to set both.
  void SetAnzahlHaupt(std::uint8_t Value) { SetPVByte(AnzahlHauptIdent, Value); }
  bool UseObjectAngle() const { return GetPVBoolean(UseObjectAngleIdent); }
  void SetUseObjectAngle(bool Value) { SetPVBoolean(UseObjectAngleIdent, Value); }
  bool StartByNull() const { return GetPVBoolean(StartByNullIdent); }
  void SetStartByNull(bool Value) { SetPVBoolean(StartByNullIdent, Value); }
  bool CrossSectionHeight() const { return GetPVBoolean(CrossSectionHeightIdent); }
  void SetCrossSectionHeight(bool Value) { SetPVBoolean(CrossSectionHeightIdent, Value); }
  // Kept as a plain byte rather than an enum, so values beyond the four known units can occur;
  // DepthScaleUnitSymbol answers those with "m".
  std::uint8_t ScaleAxisUnit() const { return GetPVByte(ScaleAxisUnitIdent); }
  void SetScaleAxisUnit(std::uint8_t Value) { SetPVByte(ScaleAxisUnitIdent, Value); }

  // A cross-section's elevation range as the user range, highest first.
  void CheckCrossSectionHeight(double SectionMinNN, double SectionMaxNN);
};

// Class ID 225.
class TGClass_DepthScaleText : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // Numbered 1 to 4 within this class alone; the same numbers mean other items in the sibling
  // classes, so an Ident must be used with the class that declares it.
  enum : std::int32_t { TickOrientationIdent = 1, AnzKommaIdent, SchriftartIdent, StartValueAtTopIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 202; }
  // A font on the clipboard can be pasted onto the label font.
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  void ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) override;

  TDepthScaleTickOrientation TickOrientation() const {
    return static_cast<TDepthScaleTickOrientation>(GetPVByte(TickOrientationIdent));
  }
  void SetTickOrientation(TDepthScaleTickOrientation Value) { SetPVByte(TickOrientationIdent, Value); }
  std::uint8_t AnzKomma() const { return GetPVByte(AnzKommaIdent); }
  void SetAnzKomma(std::uint8_t Value) { SetPVByte(AnzKommaIdent, Value); }
  // There is no setter for the font: it is changed through the returned pointer. The method is
  // const but the pointer is not, so a const text object does not keep its font from being
  // changed.
  TGClass_Font* Schriftart() const;
  bool StartValueAtTop() const { return GetPVBoolean(StartValueAtTopIdent); }
  void SetStartValueAtTop(bool Value) { SetPVBoolean(StartValueAtTopIdent, Value); }
};

// Class ID 226.
class TGClass_DepthScaleGraphic : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DrawTypeIdent = 1, RectangleWidthIdent, AxisLineIdent, MainTickIdent, HelpTickIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 202; }

  TDepthScaleDrawType DrawType() const { return static_cast<TDepthScaleDrawType>(GetPVByte(DrawTypeIdent)); }
  void SetDrawType(TDepthScaleDrawType Value) { SetPVByte(DrawTypeIdent, Value); }
  // A whole number from 0 to 255; fractions cannot be stored.
  std::uint8_t RectangleWidth() const { return GetPVByte(RectangleWidthIdent); }
  void SetRectangleWidth(std::uint8_t Value) { SetPVByte(RectangleWidthIdent, Value); }
  // Like the font, the axis line and the two ticks are parts of the tree that callers edit in
  // place through the pointer.
  TGClass_Line* AxisLine() const;
  TGClass_TickLine* MainTick() const;
  TGClass_TickLine* HelpTick() const;
};

// Class ID 227: the element's parameters.
class TGClass_DepthScale : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { AxisIdent = 1, TextIdent, GraphicIdent };

  void InitProperties() override;
  // Its own help ID and those of every descendant.
  void InitHelp() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 202; }

  // The three branches are reached through non-const pointers even from a const
  // TGClass_DepthScale, so code that only reads the parameters has to keep from writing by itself.
  TGClass_DepthScaleAxis* Axis() const;
  TGClass_DepthScaleText* Text() const;
  TGClass_DepthScaleGraphic* Graphic() const;
};

void ProvideDepthScaleParamsClasses();

}  // namespace varnik
