// The scale (class 387) and the tick labels (388) of a time axis. Class IDs and item idents are
// stored formats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "charts/TimeLineTypes.h"
#include "core/model/Varnik.h"

namespace varnik {

// Holds the settings that the axis reads when it computes and draws its ticks: one class for
// divisions and scale type, one for the labels. The values live in the base class's property store
// under the idents, so the accessors keep no state and a setter's change shows at the next read.
class TGClass_Font;

// Class ID 387.
class TGClass_GDTimeAxisScale : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // Numbered from 1 in this order, so SpiegelIdent is 4. Inserting an ident in the middle would
  // make stored items answer to the wrong accessor; add new ones at the end.
  enum : std::int32_t { AnzahlHauptIdent = 1, AnzahlTeilIdent, LogScaleIdent, SpiegelIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 202; }

  // In the logarithmic loop values from 3 up shift the first tick to shorter times, by a factor of
  // 10 for each step.
  std::uint8_t AnzahlHaupt() const { return GetPVByte(AnzahlHauptIdent); }
  void SetAnzahlHaupt(std::uint8_t value) { SetPVByte(AnzahlHauptIdent, value); }
  // Sub-ticks per main step; 0 turns them off. One sub-tick cuts a linear step into two parts.
  std::uint8_t AnzahlTeil() const { return GetPVByte(AnzahlTeilIdent); }
  void SetAnzahlTeil(std::uint8_t value) { SetPVByte(AnzahlTeilIdent, value); }
  bool LogScale() const { return GetPVBoolean(LogScaleIdent); }
  void SetLogScale(bool value) { SetPVBoolean(LogScaleIdent, value); }
  // Takes effect on the logarithmic scale only, where positions run from right to left.
  bool Spiegel() const { return GetPVBoolean(SpiegelIdent); }
  void SetSpiegel(bool value) { SetPVBoolean(SpiegelIdent, value); }
};

// Class ID 388.
class TGClass_GDTimeAxisText : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // The font is a child object, not a plain property, yet takes its ident, 7, from the same
  // sequence.
  enum : std::int32_t {
    DoDrawIdent = 1, TextModeIdent, DateTimeFormatIdent, DoDrawStartEndIdent, RelativeModeIdent, DecimalsIdent,
    FontIdent
  };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 202; }

  bool DoDraw() const { return GetPVBoolean(DoDrawIdent); }
  void SetDoDraw(bool value) { SetPVBoolean(DoDrawIdent, value); }
  TtatMode GetTextMode() const { return static_cast<TtatMode>(GetPVByte(TextModeIdent)); }
  void SetTextMode(TtatMode value) { SetPVByte(TextModeIdent, value); }
  std::string DateTimeFormat() const { return GetPVString(DateTimeFormatIdent); }
  void SetDateTimeFormat(std::string_view value) { SetPVString(DateTimeFormatIdent, value); }
  // The stored wish alone; drawing goes by FinalDrawStartEnd, which also looks at the text mode.
  bool DoDrawStartEnd() const { return GetPVBoolean(DoDrawStartEndIdent); }
  void SetDoDrawStartEnd(bool value) { SetPVBoolean(DoDrawStartEndIdent, value); }
  TTimeRange GetRelativeMode() const { return static_cast<TTimeRange>(GetPVByte(RelativeModeIdent)); }
  void SetRelativeMode(TTimeRange value) { SetPVByte(RelativeModeIdent, value); }
  std::uint8_t Decimals() const { return GetPVByte(DecimalsIdent); }
  void SetDecimals(std::uint8_t value) { SetPVByte(DecimalsIdent, value); }
  TGClass_Font* GetFont() const;

  // Absolute labels with DoDrawStartEnd; relative labels never get separate start and end labels.
  bool FinalDrawStartEnd() const;
  // LogScale of the nearest time axis's scale; false without one.
  bool IsLogScale() const;
};

}  // namespace varnik
