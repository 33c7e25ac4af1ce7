// The persistent parts of a drawn axis: the tick line, one axis side with its main and help
// ticks, the pair of sides, the label settings and the value axis of data-sequence columns and
// sections. Plain property bags: their defaults, names and tree nodes; the drawing is elsewhere.
#pragma once

#include <cstdint>
#include <string>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_Font;
class TGClass_Line;
class TGClass_ValueAxisParams;

// Class ID 105. TickLength is in tenths of a millimetre; as the tick line of a point label,
// TickAnchor picks the direction of the label's leader line.
class TGClass_TickLine : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { LineIdent = 1, TickLengthIdent, AutoLengthIdent, TickAnchorIdent };

  void InitProperties() override;
  void InitRuntime() override;
  // 3056 "Main help tags" (ident 4) or 3057 "Minor help tags" under a depth-scale graphic,
  // else 1467 "Tag line".
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 202; }

  TGClass_Line* GetLine() const;
  std::uint8_t TickLength() const { return GetPVByte(TickLengthIdent); }
  void SetTickLength(std::uint8_t value) { SetPVByte(TickLengthIdent, value); }
  bool AutoLength() const { return GetPVBoolean(AutoLengthIdent); }
  void SetAutoLength(bool value) { SetPVBoolean(AutoLengthIdent, value); }
  std::uint8_t TickAnchor() const { return GetPVByte(TickAnchorIdent); }
  void SetTickAnchor(std::uint8_t value) { SetPVByte(TickAnchorIdent, value); }

  // Not stored: the length its owner draws by default; 10 until the owner sets its own.
  std::uint8_t DefaultLength = 10;
};

// Class ID 118: one side of an axis.
class TGClass_Axis : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { AxisLineIdent = 1, MainTickIdent, HelpTickIdent };

  void InitProperties() override;
  // 3038 "Top axis" / 3039 "Bottom axis" under a value axis, 3040 "Left axis" / 3041 "Right
  // axis" under a depth axis (the first for ident 1), else 3058 "Axis".
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 202; }

  TGClass_Line* GetAxisLine() const;
  TGClass_TickLine* GetMainTick() const;
  TGClass_TickLine* GetHelpTick() const;
};

// Class ID 119: the two sides of an axis.
class TGClass_AxisGraphic : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { TopLeftIdent = 1, BottomRightIdent };

  void InitProperties() override;
  std::uint16_t GetClassChangeMsg() const override { return 202; }

  TGClass_Axis* GetTopLeft() const;
  TGClass_Axis* GetBottomRight() const;

  // A new axis shows ticks on its top or left side only: BottomRight's stored lengths are 0.
  void HideBottomRightTicks();
  // Run-time default lengths to match: TopLeft's main tick 10, the other three 0.
  void SetTopLeftDefaultLengths();
};

// Class ID 124: the label settings of a value axis.
class TGClass_ValueAxisText : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DrawTextIdent = 1, AnzKommaIdent, SchriftartIdent, CutDecIdent, UseExponentIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 1118 "Text"
  std::uint16_t GetClassChangeMsg() const override { return 202; }

  bool DrawText() const { return GetPVBoolean(DrawTextIdent); }
  void SetDrawText(bool value) { SetPVBoolean(DrawTextIdent, value); }
  std::uint8_t AnzKomma() const { return GetPVByte(AnzKommaIdent); }
  void SetAnzKomma(std::uint8_t value) { SetPVByte(AnzKommaIdent, value); }
  TGClass_Font* Schriftart() const;
  bool CutDec() const { return GetPVBoolean(CutDecIdent); }
  void SetCutDec(bool value) { SetPVBoolean(CutDecIdent, value); }
  bool UseExponent() const { return GetPVBoolean(UseExponentIdent); }
  void SetUseExponent(bool value) { SetPVBoolean(UseExponentIdent, value); }

  // Whether each series of the enclosing data-sequence column draws its own axis; false
  // outside a column.
  bool SeparateAxisOnSeries() const;
};

// Class ID 125: the value axis of data-sequence columns and sections.
class TGClass_ValueAxis : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    UseMasterSkalaIdent = 1, SkalaIdent, BeschriftungIdent, DarstellungIdent, AllowQuickConfigIdent
  };

  void InitProperties() override;
  // Only TopLeft's main tick draws by default: 10, the other three ticks 0.
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;  // 3063 "Parameter axis"
  std::uint16_t GetClassChangeMsg() const override { return 213; }
  // Inside a data-sequence column: the scale when the column's options call for it, then
  // the labels and both sides. Elsewhere as the base.
  void TreeViewUI_CreateChildNodes() override;

  bool UseMasterSkala() const { return GetPVBoolean(UseMasterSkalaIdent); }
  void SetUseMasterSkala(bool value) { SetPVBoolean(UseMasterSkalaIdent, value); }
  TGClass_ValueAxisParams* Skala() const;
  TGClass_ValueAxisText* Beschriftung() const;
  TGClass_AxisGraphic* Darstellung() const;
  bool AllowQuickConfig() const { return GetPVBoolean(AllowQuickConfigIdent); }
  void SetAllowQuickConfig(bool value) { SetPVBoolean(AllowQuickConfigIdent, value); }
};

void ProvideAxisPartClasses();

}  // namespace varnik
