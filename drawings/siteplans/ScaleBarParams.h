// The settings of a map's graphic scale bar: the bar options, the label font and their container
// with the styles of the alternating bars. The map's scale-bar element draws from them. Class IDs
// and item numbers are stored formats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_Font;
class TGClass_SignOutLine;

enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };

// Class ID 965: dividers, map units and alignment.
class TGClass_ScaleBar : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { DividersIdent = 1, MapUnitsIdent, AlignmentIdent };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 1117

  // The bar has Dividers + 1 segments.
  std::uint8_t Dividers() const { return GetPVByte(DividersIdent); }
  void SetDividers(std::uint8_t value) { SetPVByte(DividersIdent, value); }
  std::string MapUnits() const { return GetPVString(MapUnitsIdent); }
  void SetMapUnits(std::string_view value) { SetPVString(MapUnitsIdent, value); }
  TAlignment Alignment() const { return static_cast<TAlignment>(GetPVByte(AlignmentIdent)); }
  void SetAlignment(TAlignment value) { SetPVByte(AlignmentIdent, value); }
};

// Class ID 966: the label font.
class TGClass_ScaleBarText : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { FontIdent = 1 };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 1118
  std::uint16_t GetClassChangeMsg() const override { return 202; }

  TGClass_Font* Font() const;
};

// Class ID 963: the container.
class TGClass_ScaleBarParams : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { ScaleBarIdent = 1, ScaleBarTextIdent, FirstBarIdent, SecondBarIdent };
  void InitProperties() override;
  // A bar style created new gets its colours; one read from a stream keeps its own.
  void AfterInitProperties() override;
  void InitHelp() override;
  std::string GetUserClassName() const override;  // 2494
  std::uint16_t GetClassChangeMsg() const override { return 203; }

  TGClass_ScaleBar* ScaleBar() const;
  TGClass_ScaleBarText* ScaleBarText() const;
  // Segments at even positions (0, 2, ...).
  TGClass_SignOutLine* FirstBar() const;
  // Segments at odd positions.
  TGClass_SignOutLine* SecondBar() const;
  // The style of segment i.
  TGClass_SignOutLine* BarOfSegment(std::int32_t ASegment) const {
    return ASegment % 2 == 0 ? FirstBar() : SecondBar();
  }

  // ---- Run-time: the bar style was created by the declaration ----
  bool InitFirstBar = false;
  bool InitSecondBar = false;
};

void ProvideScaleBarClasses();

}  // namespace varnik
