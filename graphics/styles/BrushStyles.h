// The brush styles: the process-wide palette of named brush styles that brush fill signs index,
// the 8 x 8 pattern pictures of its pattern entries, and the brushes drawing code makes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "graphics/device/DeviceContext.h"

namespace varnik {

// Class ID 983.
class TGClass_NamedBrushStyle : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { EntryNameIdent = 1, WinBrushStyleIdent, WinBrushHatchIdent, HatchResourceNameIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override { return EntryName(); }

  std::string EntryName() const { return GetPVString(EntryNameIdent); }
  void SetEntryName(std::string_view value) { SetPVString(EntryNameIdent, value); }
  std::uint32_t WinBrushStyle() const { return GetPVWord32(WinBrushStyleIdent); }
  void SetWinBrushStyle(std::uint32_t value) { SetPVWord32(WinBrushStyleIdent, value); }
  std::uint32_t WinBrushHatch() const { return GetPVWord32(WinBrushHatchIdent); }
  void SetWinBrushHatch(std::uint32_t value) { SetPVWord32(WinBrushHatchIdent, value); }
  std::string HatchResourceName() const { return GetPVString(HatchResourceNameIdent); }
  void SetHatchResourceName(std::string_view value) { SetPVString(HatchResourceNameIdent, value); }
};

// Class ID 984: the position of an entry is its brush style index.
class TGClass_BrushStylePalette : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_NamedBrushStyle* EntryAt(std::int32_t index) const;
  TGClass_NamedBrushStyle* AddBrushStyle(std::string_view AName, std::uint32_t AWinBrushStyle,
                                         std::uint32_t AWinBrushHatch, std::string_view AHatchResourceName);
  // Empty outside the palette.
  std::string GetBrushStyleName(std::int32_t Index) const;
  // Ignoring case by the locale rule: the names are translated texts. -1 when none.
  std::int32_t GetBrushStyleIndexByName(std::string_view AName) const;
  // Replaces every entry by the 20 defaults, named in the current language.
  void AddDefaultBrushStyles();
};

// The process-wide palette: made by the core start, freed by its stop, only read in between.
// Null outside the core start.
const TGClass_BrushStylePalette* BrushStylePalette();
void CreateBrushStylePalette();
void FreeBrushStylePalette();

// The pattern picture of a pattern entry by its name, ignoring case: rows top to bottom, bit 7
// leftmost, a set bit in the sign colour. None for an unknown name.
std::optional<std::array<std::uint8_t, 8>> FindBrushPattern(std::string_view AName);

// A brush of the palette entry at BrushStyle (see CreateStyleBrush in the .cpp); the caller
// selects it, drops it after use and calls ReleaseStyleBrush. Null for a pattern entry whose
// picture is missing.
TBrush CreateStyleBrush(TDeviceContext& DC, std::int32_t BrushStyle, TColorRef FullColor, TColorRef SignColor,
                        TColorRef& OldBKC, TColorRef& OldTextC);
void ReleaseStyleBrush(TDeviceContext& DC, TColorRef OldBKC, TColorRef OldTextC);
// CreateStyleBrush's brush selected for a scope: on every way out, an exception's too, the brush
// before it and the two colours it changed are back.
class TStyleBrushSelection {
 public:
  TStyleBrushSelection(TDeviceContext& DC, std::int32_t BrushStyle, TColorRef FullColor, TColorRef SignColor);
  ~TStyleBrushSelection();
  TStyleBrushSelection(const TStyleBrushSelection&) = delete;
  TStyleBrushSelection& operator=(const TStyleBrushSelection&) = delete;

 private:
  TDeviceContext& FDC;
  TColorRef FOldBKC = 0;
  TColorRef FOldTextC = 0;
  std::optional<TBrushSelection> FBrush;
};
TBrush CreateHollowBrush();
TBrush CreateSolidBrush(TColorRef Color);
// Hollow for white when WhiteToHollow is set, else solid.
TBrush CreateColorBrush(TColorRef Color, bool WhiteToHollow);

void ProvideBrushStyleClasses();

}  // namespace varnik
