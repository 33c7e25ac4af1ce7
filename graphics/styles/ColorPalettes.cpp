// Named colours and the colour palette with its standard and gradient fillings, and the named
// sign, line, font and symbol palettes.
#include "graphics/styles/ColorPalettes.h"

#include <array>
#include <cstdio>
#include <memory>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/CollectionOptions.h"
#include "core/text/TextCase.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "graphics/device/SystemColors.h"
#include "graphics/styles/LineStyles.h"

namespace varnik {

namespace {

// Implements palettes of named entries, where an entry pairs a name with a colour value or with a
// child object such as a line or font. The shared base code loads the collection, guarantees a
// first entry and supplies display names, while the concrete classes provide the entry class,
// messages and minimum count. The colour palette adds look-ups by index, name and value, and can
// be refilled with the standard colours or with samples of a gradient. One process-wide standard
// palette is created, refilled and freed through its own slot.
constexpr std::int32_t kPaletteHelpID = 3231;

// The order is tied to the messages from kMsgFirstStandardColor on, which name the colours one by
// one. Red is the lowest byte, so 0x0000FF is pure red.
constexpr std::array<TColorRef, 16> kStandardColors = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
    0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

// The slot is constructed at its first use and holds null before CreateStandardColorPalette and
// after FreeStandardColorPalette.
std::unique_ptr<TGClass_ColorPalette>& StandardColorPaletteInstance() {
  static std::unique_ptr<TGClass_ColorPalette> palette;
  return palette;
}

// Each channel round(a + (b - a) * u), halves to even, in its 8 bits.
TColorRef InterpolateColor(TColorRef AFrom, TColorRef ATo, double u) {
  // System colour values have to become real RGB values first, since mixing the bytes of an
  // unresolved one would give a meaningless colour.
  const TColorRef from = ResolveSystemColor(AFrom);
  const TColorRef to = ResolveSystemColor(ATo);
  TColorRef result = 0;
  // Shifts of 0, 8 and 16 visit red, green and blue, and the top byte of the result stays 0.
  // Halfway from 0 to 255 a channel is 127.5 and rounds to 128, while halfway from 0 to 1 it is
  // 0.5 and rounds to 0.
  for (int shift = 0; shift <= 16; shift += 8) {
    const double a = (from >> shift) & 0xFF;
    const double b = (to >> shift) & 0xFF;
    result |= (RoundHalfEvenInt32(a + (b - a) * u) & 0xFF) << shift;
  }
  return result;
}

// Treats the colours as equally spaced stops over 0 to 1 and mixes the two around t. With three
// colours and t = 0.75, n is 2, step 0.5, k 1 and u 0.5, so the result lies midway between the
// second and third colour.
TColorRef GradientColor(std::span<const TColorRef> AColors, double t) {
  // This check comes first because front and back need a non-empty span, and a single colour would
  // make n zero and the step a division by it.
  if (AColors.size() < 2) throw EVarnikError::CreateRes(kMsgGradientNeedsTwoColors);
  if (t <= 0) return AColors.front();
  // Returning here for t >= 1 keeps k at n - 1 or less, so that k + 1 below is still a valid
  // position.
  if (t >= 1) return AColors.back();
  const auto n = static_cast<std::int32_t>(AColors.size() - 1);
  const double step = 1.0 / n;
  const auto k = static_cast<std::int32_t>(n * t);
  const double u = (t - k * step) / step;
  return InterpolateColor(AColors[static_cast<std::size_t>(k)], AColors[static_cast<std::size_t>(k) + 1], u);
}

// The digits show the stored value, blue first and red last: pure red is named "0x0000FFh". The
// mask limits the number to six digits, so the text takes 10 of the 16 bytes with its terminator.
std::string GradientColorName(TColorRef AColor) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%06Xh", static_cast<unsigned>(AColor) & 0xFFFFFFu);
  return text;
}

}  // namespace

// The device owns the standard scheme, so gradients and drawings resolve alike.
TColorRef ResolveSystemColor(TColorRef AColor) { return ResolveColor(AColor); }

// ---- Named entries ----

std::string TNamedStyleEntry::GetUserClassName() const {
  // A placeholder is shown for an empty name but not stored. Message 0 means the entry class has
  // none, and then the empty name is returned.
  const std::string name = EntryName();
  const std::uint16_t message = EmptyNameMessage();
  return name.empty() && message != 0 ? GetResourceText(message) : name;
}

void TNamedStyleEntry::SetUserClassName(const std::string& value) {
  // Here, unlike in the getter, the placeholder becomes the stored name, so it does not follow a
  // later change of language.
  SetEntryName(value.empty() ? GetResourceText(kMsgUntitled) : value);
}

VARNIK_CLASS_DEFINE(TGClass_NamedColor, TG_Varnik, "TGClass_NamedColor")

void TGClass_NamedColor::InitProperties() {
  InitProperty<TG_PropertyString>(EntryNameIdent);
  // StyleIdent holds the entry's content in all these classes. For a colour that is a plain
  // number, for the others a child object.
  InitProperty<TG_PropertyInt32>(StyleIdent);
}

VARNIK_CLASS_DEFINE(TGClass_NamedGraphicSign, TG_Varnik, "TGClass_NamedGraphicSign")

void TGClass_NamedGraphicSign::InitProperties() {
  InitProperty<TG_PropertyString>(EntryNameIdent);
  // The class is found by its ID in the registry at run time, not by its C++ type, so it has to be
  // registered before such an entry is created. This is also why GraphicSign returns the base
  // type. Fonts and symbols work the same way.
  InitVarnikClass(RegisteredClassOf(kGraphicSignClassID), StyleIdent);
}

TG_Varnik* TGClass_NamedGraphicSign::GraphicSign() const { return ChildOf(*this, StyleIdent); }

VARNIK_CLASS_DEFINE(TGClass_NamedLine, TG_Varnik, "TGClass_NamedLine")

void TGClass_NamedLine::InitProperties() {
  InitProperty<TG_PropertyString>(EntryNameIdent);
  // The line class is known here by type, so no registry look-up is needed and Line can return a
  // typed pointer.
  InitVarnikClass<TGClass_Line>(StyleIdent);
}

TGClass_Line* TGClass_NamedLine::Line() const { return ChildAs<TGClass_Line>(*this, StyleIdent); }

VARNIK_CLASS_DEFINE(TGClass_NamedFont, TG_Varnik, "TGClass_NamedFont")

void TGClass_NamedFont::InitProperties() {
  InitProperty<TG_PropertyString>(EntryNameIdent);
  InitVarnikClass(RegisteredClassOf(kFontClassID), StyleIdent);
}

TG_Varnik* TGClass_NamedFont::Font() const { return ChildOf(*this, StyleIdent); }

VARNIK_CLASS_DEFINE(TGClass_NamedSymbol, TG_Varnik, "TGClass_NamedSymbol")

void TGClass_NamedSymbol::InitProperties() {
  InitProperty<TG_PropertyString>(EntryNameIdent);
  InitVarnikClass(RegisteredClassOf(kGraphicSymbolClassID), StyleIdent);
}

TG_Varnik* TGClass_NamedSymbol::Symbol() const { return ChildOf(*this, StyleIdent); }

// ---- Palettes ----

void TNamedStylePalette::InitProperties() { LoadClassCollection(EntryClass()); }

// A palette never stays empty: pickers and user palettes take its first entry.
void TNamedStylePalette::AfterInitProperties() {
  // Runs after the properties are set up and adds an entry just when there is none, so an already
  // filled collection keeps its entries. The cast requires that EntryClass names a class derived
  // from TNamedStyleEntry.
  if (Count() == 0) {
    auto* entry = static_cast<TNamedStyleEntry*>(AddClassToCollection(EntryClass()));
    entry->SetEntryName(GetResourceText(kMsgUntitled));
  }
  SetSortIDsByOrder();
}

void TNamedStylePalette::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base class goes first so that the entry class, hint and minimum set below are the values
  // that remain.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &EntryClass();
  options.HintRes = kMsgDoubleClickToEdit;
  options.MinItemCount = MinEntries();
}

std::string TNamedStylePalette::GetUserClassName() const { return GetResourceText(NameMessage()); }

VARNIK_CLASS_DEFINE(TGClass_ColorPalette, TG_Varnik, "TGClass_ColorPalette")

std::uint16_t TGClass_ColorPalette::MinEntries() const {
  // The minimum depends on where the palette sits: two colours under a parent of the coloured
  // segment class, otherwise one. It is evaluated whenever GetCollectionClassInfo asks, so it
  // follows the palette's current parent.
  return GetParentClass(kColoredSegmentDefClassID) != nullptr ? 2 : 1;
}

TGClass_NamedColor* TGClass_ColorPalette::EntryAt(std::int32_t index) const {
  // Out-of-range positions give null, and the look-ups below turn that into their own defaults, so
  // an index read from a drawing needs no check beforehand.
  if (index < 0 || index >= Count()) return nullptr;
  return MemberAs<TGClass_NamedColor>(*this, index);
}

TGClass_NamedColor* TGClass_ColorPalette::AddColor(std::string_view AName, std::int32_t AColor) {
  auto* entry = static_cast<TGClass_NamedColor*>(AddClassToCollection(TGClass_NamedColor::StaticVarnikClass()));
  entry->SetEntryName(AName);
  entry->SetColor(AColor);
  return entry;
}

std::int32_t TGClass_ColorPalette::GetColor(std::int32_t Index) const {
  const TGClass_NamedColor* entry = EntryAt(Index);
  // The 0 for a missing entry is also the value of black. A caller that must tell them apart has
  // to use EntryAt.
  return entry != nullptr ? entry->Color() : 0;
}

std::string TGClass_ColorPalette::GetColorName(std::int32_t Index) const {
  const TGClass_NamedColor* entry = EntryAt(Index);
  return entry != nullptr ? entry->EntryName() : std::string();
}

std::int32_t TGClass_ColorPalette::GetColorIndexByName(std::string_view AName) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_NamedColor* entry = EntryAt(i);
    // The first match wins among equal names.
    if (entry != nullptr && SameTextLocale(entry->EntryName(), AName)) return i;
  }
  return -1;
}

std::int32_t TGClass_ColorPalette::GetColorIndexByColor(std::int32_t AColor) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_NamedColor* entry = EntryAt(i);
    // Values are compared exactly as stored, without tolerance and without resolving system
    // colours. The first of several equal colours is returned.
    if (entry != nullptr && entry->Color() == AColor) return i;
  }
  return -1;
}

// The last entry is taken at (ACount - 1) / ACount, never at the gradient's end.
void TGClass_ColorPalette::AddGradientColors(std::span<const TColorRef> AColors, std::int32_t ACount) {
  // The old entries go before the new ones are computed. AColors needs at least two colours when
  // ACount is positive, and an ACount of 0 or less leaves the palette empty.
  FreeAll();
  for (std::int32_t i = 0; i < ACount; ++i) {
    // Black to white with ACount 4 samples t = 0, 0.25, 0.5 and 0.75, giving channel values of 0,
    // 64, 128 and 191, so the last entry is named "0xBFBFBFh".
    const TColorRef color = GradientColor(AColors, static_cast<double>(i) / ACount);
    AddColor(GradientColorName(color), color);
  }
}

void TGClass_ColorPalette::AddStandardColors() {
  FreeAll();
  std::uint16_t message = kMsgFirstStandardColor;
  // The message number advances with the table, so each colour gets the text at its own offset.
  for (const TColorRef color : kStandardColors) AddColor(GetResourceText(message++), color);
  SetSortIDsByOrder();
}

VARNIK_CLASS_DEFINE(TGClass_GraphicSignPalette, TG_Varnik, "TGClass_GraphicSignPalette")
VARNIK_CLASS_DEFINE(TGClass_LinePalette, TG_Varnik, "TGClass_LinePalette")
VARNIK_CLASS_DEFINE(TGClass_FontPalette, TG_Varnik, "TGClass_FontPalette")
VARNIK_CLASS_DEFINE(TGClass_SymbolPalette, TG_Varnik, "TGClass_SymbolPalette")

const TGClass_ColorPalette* StandardColorPalette() { return StandardColorPaletteInstance().get(); }

void CreateStandardColorPalette() {
  auto& palette = StandardColorPaletteInstance();
  // A second call keeps the palette object and refills it, so pointers to the palette remain
  // usable until it is freed. Changes made to its entries are lost.
  if (!palette) palette = TG_Varnik::CreateRoot<TGClass_ColorPalette>();
  palette->AddStandardColors();
}

void FreeStandardColorPalette() { StandardColorPaletteInstance().reset(); }

void ProvideColorPaletteClasses() {
  // The entry classes share one help ID, while the palette classes are provided without one.
  ProvideVarnikClass(kNamedGraphicSignClassID, TGClass_NamedGraphicSign::StaticVarnikClass(),
                     {.ImageIndex = 84, .HelpClassID = kPaletteHelpID});
  ProvideVarnikClass(kGraphicSignPaletteClassID, TGClass_GraphicSignPalette::StaticVarnikClass(), {.ImageIndex = 30});
  ProvideVarnikClass(kNamedColorClassID, TGClass_NamedColor::StaticVarnikClass(),
                     {.ImageIndex = 86, .HelpClassID = kPaletteHelpID});
  ProvideVarnikClass(kColorPaletteClassID, TGClass_ColorPalette::StaticVarnikClass(), {.ImageIndex = 68});
  ProvideVarnikClass(kNamedLineClassID, TGClass_NamedLine::StaticVarnikClass(),
                     {.ImageIndex = 87, .HelpClassID = kPaletteHelpID});
  ProvideVarnikClass(kLinePaletteClassID, TGClass_LinePalette::StaticVarnikClass(), {.ImageIndex = 31});
  ProvideVarnikClass(kNamedFontClassID, TGClass_NamedFont::StaticVarnikClass(),
                     {.ImageIndex = 26, .HelpClassID = kPaletteHelpID});
  ProvideVarnikClass(kFontPaletteClassID, TGClass_FontPalette::StaticVarnikClass(), {.ImageIndex = 88});
  ProvideVarnikClass(kNamedSymbolClassID, TGClass_NamedSymbol::StaticVarnikClass(),
                     {.ImageIndex = 19, .HelpClassID = kPaletteHelpID});
  ProvideVarnikClass(kSymbolPaletteClassID, TGClass_SymbolPalette::StaticVarnikClass(), {.ImageIndex = 32});
  // Registers an entry class together with its palette: name as attribute 1, content as attribute
  // 2, and the palette's members under number 0. The content type given as text has to match what
  // the entry's InitProperties creates.
  const auto named = [](const TVarnikClass& entry, const char* item, const char* itemClass,
                        const TVarnikClass& palette, const char* member, const char* memberClass) {
    RegisterVarnikAttributes(entry, {{1, "EntryName", "TG_PropertyString"}, {2, item, itemClass}});
    RegisterVarnikAttributes(palette, {{0, member, memberClass}});
  };
  named(TGClass_NamedColor::StaticVarnikClass(), "Color", "TG_PropertyInt32",
        TGClass_ColorPalette::StaticVarnikClass(), "NamedColor", "TGClass_NamedColor");
  named(TGClass_NamedGraphicSign::StaticVarnikClass(), "GraphicSign", "TGClass_GraphicSign",
        TGClass_GraphicSignPalette::StaticVarnikClass(), "NamedGraphicSign", "TGClass_NamedGraphicSign");
  named(TGClass_NamedLine::StaticVarnikClass(), "Line", "TGClass_Line", TGClass_LinePalette::StaticVarnikClass(),
        "NamedLine", "TGClass_NamedLine");
  named(TGClass_NamedFont::StaticVarnikClass(), "Font", "TGClass_Font", TGClass_FontPalette::StaticVarnikClass(),
        "NamedFont", "TGClass_NamedFont");
  named(TGClass_NamedSymbol::StaticVarnikClass(), "Symbol", "TGClass_GraphicSymbol",
        TGClass_SymbolPalette::StaticVarnikClass(), "NamedSymbol", "TGClass_NamedSymbol");
}

}  // namespace varnik
