// Palettes a user picks styles from: named colours and the colour palette (with the standard
// palette of the core start and gradient palettes), and the named sign, line, font and symbol
// palettes that user palettes are made of.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "graphics/device/DeviceContext.h"

namespace varnik {

class TGClass_Line;

// The shared form of the named entries: item 1 the name, item 2 the style. Not a stored class
// of its own: each entry's class has TG_Varnik as its parent.
class TNamedStyleEntry : public TG_Varnik {
 public:
  enum : std::int32_t { EntryNameIdent = 1, StyleIdent };

  std::string EntryName() const { return GetPVString(EntryNameIdent); }
  void SetEntryName(std::string_view value) { SetPVString(EntryNameIdent, value); }
  // The name, or the entry kind's text when it is empty.
  std::string GetUserClassName() const override;
  // An empty text stores 1042 "untitled".
  void SetUserClassName(const std::string& value) override;

 protected:
  // The text shown for an empty name; 0: the empty name itself.
  virtual std::uint16_t EmptyNameMessage() const = 0;
};

// Class ID 286.
class TGClass_NamedColor : public TNamedStyleEntry {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;

  std::int32_t Color() const { return GetPVInt32(StyleIdent); }
  void SetColor(std::int32_t value) { SetPVInt32(StyleIdent, value); }

 protected:
  std::uint16_t EmptyNameMessage() const override { return 1031; }
};

// Class ID 283; the sign is class 103.
class TGClass_NamedGraphicSign : public TNamedStyleEntry {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  TG_Varnik* GraphicSign() const;

 protected:
  std::uint16_t EmptyNameMessage() const override { return 1561; }
};

// Class ID 288.
class TGClass_NamedLine : public TNamedStyleEntry {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  TGClass_Line* Line() const;

 protected:
  std::uint16_t EmptyNameMessage() const override { return 1025; }
};

// Class ID 290; the font is class 107.
class TGClass_NamedFont : public TNamedStyleEntry {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  TG_Varnik* Font() const;

 protected:
  std::uint16_t EmptyNameMessage() const override { return 1022; }
};

// Class ID 292; the symbol is class 144.
class TGClass_NamedSymbol : public TNamedStyleEntry {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  TG_Varnik* Symbol() const;

 protected:
  std::uint16_t EmptyNameMessage() const override { return 0; }
};

// The shared form of the palettes: an ordered collection of one kind of entry that never stays
// empty after creation or load, its members' sort numbers their positions. Not a stored class.
class TNamedStylePalette : public TG_Varnik {
 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  std::string GetUserClassName() const override;

 protected:
  virtual const TVarnikClass& EntryClass() const = 0;
  virtual std::uint16_t NameMessage() const = 0;
  virtual std::uint16_t MinEntries() const { return 1; }
};

// Class ID 287.
class TGClass_ColorPalette : public TNamedStylePalette {
  VARNIK_CLASS_DECLARE()

 public:

  TGClass_NamedColor* EntryAt(std::int32_t index) const;
  TGClass_NamedColor* AddColor(std::string_view AName, std::int32_t AColor);
  // 0 when there is no such entry.
  std::int32_t GetColor(std::int32_t Index) const;
  // Empty when there is no such entry.
  std::string GetColorName(std::int32_t Index) const;
  // Ignoring case by the locale rule ("GRÜN" finds "Grün"); -1 when none.
  std::int32_t GetColorIndexByName(std::string_view AName) const;
  // Exactly that value; -1 when none.
  std::int32_t GetColorIndexByColor(std::int32_t AColor) const;
  // Replaces every entry by ACount colours along the gradient through AColors, named by value.
  // Fewer than two colours raise 11121 once the palette is emptied (unless ACount is 0).
  void AddGradientColors(std::span<const TColorRef> AColors, std::int32_t ACount);
  // Replaces every entry by the 16 standard colours, named in the current language.
  void AddStandardColors();

 protected:
  const TVarnikClass& EntryClass() const override { return TGClass_NamedColor::StaticVarnikClass(); }
  std::uint16_t NameMessage() const override { return 1233; }
  // Two inside a coloured segment definition: a gradient needs both ends.
  std::uint16_t MinEntries() const override;
};

// Class ID 284.
class TGClass_GraphicSignPalette : public TNamedStylePalette {
  VARNIK_CLASS_DECLARE()

 public:

 protected:
  const TVarnikClass& EntryClass() const override { return TGClass_NamedGraphicSign::StaticVarnikClass(); }
  std::uint16_t NameMessage() const override { return 1172; }
};

// Class ID 289.
class TGClass_LinePalette : public TNamedStylePalette {
  VARNIK_CLASS_DECLARE()

 public:

 protected:
  const TVarnikClass& EntryClass() const override { return TGClass_NamedLine::StaticVarnikClass(); }
  std::uint16_t NameMessage() const override { return 1164; }
};

// Class ID 291.
class TGClass_FontPalette : public TNamedStylePalette {
  VARNIK_CLASS_DECLARE()

 public:

 protected:
  const TVarnikClass& EntryClass() const override { return TGClass_NamedFont::StaticVarnikClass(); }
  std::uint16_t NameMessage() const override { return 3261; }
};

// Class ID 293.
class TGClass_SymbolPalette : public TNamedStylePalette {
  VARNIK_CLASS_DECLARE()

 public:

 protected:
  const TVarnikClass& EntryClass() const override { return TGClass_NamedSymbol::StaticVarnikClass(); }
  std::uint16_t NameMessage() const override { return 2557; }
};

// A colour as plain RGB: a system colour (negative) resolved through the standard scheme by
// its low byte, any other value kept in its low 24 bits.
TColorRef ResolveSystemColor(TColorRef AColor);

// The standard palette: made by the core start before the system files, freed by its stop,
// only read in between. Null outside the core start.
const TGClass_ColorPalette* StandardColorPalette();
void CreateStandardColorPalette();
void FreeStandardColorPalette();

void ProvideColorPaletteClasses();

}  // namespace varnik
