// The brush-style palette with its 20 default entries, the pattern pictures of its pattern
// entries and the brushes made from them.
#include "graphics/styles/BrushStyles.h"

#include <memory>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

namespace {

// Keeps the palette of brush styles and turns a style index into a brush for drawing. The default
// table fills the palette, and an entry either describes a plain or hatched brush or names an 8 x
// 8 picture that is looked up in a second table. CreateStyleBrush makes the brush and also changes
// the text and background colours of the device context, handing the old ones back for
// ReleaseStyleBrush. TStyleBrushSelection ties both calls to a scope. The palette itself sits in
// one process-wide slot that has to be filled before styles can be found.
struct TDefaultBrushStyle {
  std::uint32_t Style;
  std::uint32_t Hatch;
  const char* Pattern;
};

// The row number is the brush style index and also the offset of the name's message ID, so
// inserting or moving a row shifts both. Rows 0 and 1 are treated specially by CreateStyleBrush. A
// pattern name needs a row in kNamedPatterns, or no brush is made for it.
constexpr TDefaultBrushStyle kDefaultBrushStyles[] = {
    {BS_NULL, 0, ""},         {BS_SOLID, 0, ""},        {BS_HATCHED, 3, ""},      {BS_HATCHED, 4, ""},
    {BS_HATCHED, 5, ""},      {BS_HATCHED, 2, ""},      {BS_HATCHED, 0, ""},      {BS_HATCHED, 1, ""},
    {BS_PATTERN, 0, "Left2"}, {BS_PATTERN, 0, "Right2"}, {BS_PATTERN, 0, "Down2"}, {BS_PATTERN, 0, "Up2"},
    {BS_PATTERN, 0, "Dot1"},  {BS_PATTERN, 0, "Dot2"},  {BS_PATTERN, 0, "Dot3"},  {BS_PATTERN, 0, "Dot4"},
    {BS_PATTERN, 0, "Dot5"},  {BS_PATTERN, 0, "Dot6"},  {BS_PATTERN, 0, "Block"}, {BS_PATTERN, 0, "Wand"},
};

// Name is what an entry's HatchResourceName is compared with, and Rows is copied unchanged into
// the brush description.
struct TNamedPattern {
  const char* Name;
  std::array<std::uint8_t, 8> Rows;
};

// The program carries no pattern resources: these pictures match the default entries' names.
constexpr TNamedPattern kNamedPatterns[] = {
    {"Left2", {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11}},
    {"Right2", {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88}},
    {"Down2", {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88}},
    {"Up2", {0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00}},
    {"Dot1", {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {"Dot2", {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00}},
    {"Dot3", {0x88, 0x00, 0x00, 0x00, 0x22, 0x00, 0x00, 0x00}},
    {"Dot4", {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}},
    {"Dot5", {0xAA, 0x00, 0x55, 0x00, 0xAA, 0x00, 0x55, 0x00}},
    {"Dot6", {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}},
    {"Block", {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F}},
    {"Wand", {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08}},
};

// The slot is a function-local static, so it exists from the first call on, whichever function
// makes it. It is empty until CreateBrushStylePalette and again after FreeBrushStylePalette.
std::unique_ptr<TGClass_BrushStylePalette>& BrushStylePaletteInstance() {
  static std::unique_ptr<TGClass_BrushStylePalette> palette;
  return palette;
}

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_NamedBrushStyle, TG_Varnik, "TGClass_NamedBrushStyle")

void TGClass_NamedBrushStyle::InitProperties() {
  InitProperty<TG_PropertyString>(EntryNameIdent);
  InitProperty<TG_PropertyWord32>(WinBrushStyleIdent);
  InitProperty<TG_PropertyWord32>(WinBrushHatchIdent);
  InitProperty<TG_PropertyString>(HatchResourceNameIdent);
}

VARNIK_CLASS_DEFINE(TGClass_BrushStylePalette, TG_Varnik, "TGClass_BrushStylePalette")

void TGClass_BrushStylePalette::InitProperties() {
  LoadClassCollection(TGClass_NamedBrushStyle::StaticVarnikClass());
}

void TGClass_BrushStylePalette::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base class fills the options first, so the values set below take precedence.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_NamedBrushStyle::StaticVarnikClass();
  options.HintRes = kMsgDoubleClickToEdit;
  options.MinItemCount = 1;
}

// The range check is what lets callers pass an unchecked index, including the -1 that
// GetBrushStyleIndexByName returns for an unknown name.
TGClass_NamedBrushStyle* TGClass_BrushStylePalette::EntryAt(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return MemberAs<TGClass_NamedBrushStyle>(*this, index);
}

TGClass_NamedBrushStyle* TGClass_BrushStylePalette::AddBrushStyle(std::string_view AName,
                                                                  std::uint32_t AWinBrushStyle,
                                                                  std::uint32_t AWinBrushHatch,
                                                                  std::string_view AHatchResourceName) {
  auto* entry =
      static_cast<TGClass_NamedBrushStyle*>(AddClassToCollection(TGClass_NamedBrushStyle::StaticVarnikClass()));
  entry->SetEntryName(AName);
  entry->SetWinBrushStyle(AWinBrushStyle);
  entry->SetWinBrushHatch(AWinBrushHatch);
  entry->SetHatchResourceName(AHatchResourceName);
  return entry;
}

std::string TGClass_BrushStylePalette::GetBrushStyleName(std::int32_t Index) const {
  const TGClass_NamedBrushStyle* entry = EntryAt(Index);
  return entry != nullptr ? entry->EntryName() : std::string();
}

std::int32_t TGClass_BrushStylePalette::GetBrushStyleIndexByName(std::string_view AName) const {
  // With duplicate names the lowest index is returned.
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_NamedBrushStyle* entry = EntryAt(i);
    if (entry != nullptr && SameTextLocale(entry->EntryName(), AName)) return i;
  }
  return -1;
}

void TGClass_BrushStylePalette::AddDefaultBrushStyles() {
  // Clearing first makes the defaults start at position 0 again, so a repeated call does not
  // append a second set.
  FreeAll();
  std::uint16_t message = kMsgFirstBrushStyleName;
  for (const TDefaultBrushStyle& style : kDefaultBrushStyles) {
    // Names come from consecutive messages: the row at position 2 is named by
    // kMsgFirstBrushStyleName + 2.
    AddBrushStyle(GetResourceText(message++), style.Style, style.Hatch, style.Pattern);
  }
}

const TGClass_BrushStylePalette* BrushStylePalette() { return BrushStylePaletteInstance().get(); }

void CreateBrushStylePalette() {
  auto& palette = BrushStylePaletteInstance();
  // An existing palette object is kept and just refilled, so a pointer from BrushStylePalette
  // stays valid across a second call, though pointers to its entries should be fetched anew.
  if (!palette) palette = TG_Varnik::CreateRoot<TGClass_BrushStylePalette>();
  palette->AddDefaultBrushStyles();
}

void FreeBrushStylePalette() { BrushStylePaletteInstance().reset(); }

std::optional<std::array<std::uint8_t, 8>> FindBrushPattern(std::string_view AName) {
  for (const TNamedPattern& pattern : kNamedPatterns) {
    if (SameTextLocale(pattern.Name, AName)) return pattern.Rows;
  }
  return std::nullopt;
}

// Hatch lines and set pattern bits take the text colour, the gaps the background colour: so the
// text colour becomes SignColor, and the background FullColor except for "None" and "Full",
// whose background the caller keeps.
TBrush CreateStyleBrush(TDeviceContext& DC, std::int32_t BrushStyle, TColorRef FullColor, TColorRef SignColor,
                        TColorRef& OldBKC, TColorRef& OldTextC) {
  // A missing palette and an index outside it are handled alike: the brush is hollow, but the
  // colours below are still changed.
  const TGClass_BrushStylePalette* palette = BrushStylePalette();
  const TGClass_NamedBrushStyle* entry = palette != nullptr ? palette->EntryAt(BrushStyle) : nullptr;
  TBrush brush;
  if (entry == nullptr) {
    brush = CreateHollowBrush();
  } else {
    // The brush colour is SignColor, so the BS_SOLID entry at index 1 fills with SignColor and not
    // with FullColor.
    TLogBrush logBrush{entry->WinBrushStyle(), SignColor, static_cast<std::int32_t>(entry->WinBrushHatch()), {}};
    const std::string pictureName = entry->HatchResourceName();
    std::optional<std::array<std::uint8_t, 8>> picture;
    if (!pictureName.empty()) picture = FindBrushPattern(pictureName);
    // An entry without a picture name is used as stored. With a known name the picture replaces
    // the stored style and hatch, and with an unknown one the brush stays as default-constructed.
    // The colours are changed in that last case too, so ReleaseStyleBrush is still due.
    if (pictureName.empty()) {
      brush = CreateBrush(logBrush);
    } else if (picture) {
      logBrush.Style = BS_PATTERN;
      logBrush.Hatch = 0;
      logBrush.Pattern = *picture;
      brush = CreateBrush(logBrush);
    }
  }
  // For these two the current background is merely read, so OldBKC is set on both paths and
  // ReleaseStyleBrush can restore it without knowing the style.
  if (BrushStyle == 0 || BrushStyle == 1) {
    OldBKC = DC.State().BackgroundColor;
  } else {
    OldBKC = DC.SetBkColor(FullColor);
  }
  // The colours change after the brush has been made. If CreateBrush throws, the device context is
  // still as the caller left it.
  OldTextC = DC.SetTextColor(SignColor);
  return brush;
}

void ReleaseStyleBrush(TDeviceContext& DC, TColorRef OldBKC, TColorRef OldTextC) {
  DC.SetBkColor(OldBKC);
  DC.SetTextColor(OldTextC);
}

TStyleBrushSelection::TStyleBrushSelection(TDeviceContext& DC, std::int32_t BrushStyle, TColorRef FullColor,
                                           TColorRef SignColor)
    : FDC(DC) {
  TBrush brush = CreateStyleBrush(DC, BrushStyle, FullColor, SignColor, FOldBKC, FOldTextC);
  // The destructor does not run for an object whose constructor throws, so a failing selection has
  // to put the colours back here before the exception goes on.
  try {
    FBrush.emplace(DC, std::move(brush));
  } catch (...) {
    ReleaseStyleBrush(DC, FOldBKC, FOldTextC);
    throw;
  }
}

TStyleBrushSelection::~TStyleBrushSelection() {
  // Ends the selection before the colours are restored, the reverse of the constructor's order.
  // Left to itself the member would be destroyed after the destructor body.
  FBrush.reset();
  ReleaseStyleBrush(FDC, FOldBKC, FOldTextC);
}

TBrush CreateHollowBrush() { return CreateBrush({BS_NULL, 0, 0, {}}); }

TBrush CreateSolidBrush(TColorRef Color) { return CreateBrush({BS_SOLID, Color, 0, {}}); }

TBrush CreateColorBrush(TColorRef Color, bool WhiteToHollow) {
  // The value is compared as given: 0xFFFFFE is solid, and a system colour is not resolved first.
  return WhiteToHollow && Color == 0xFFFFFF ? CreateHollowBrush() : CreateSolidBrush(Color);
}

void ProvideBrushStyleClasses() {
  ProvideVarnikClass(kNamedBrushStyleClassID, TGClass_NamedBrushStyle::StaticVarnikClass());
  ProvideVarnikClass(kBrushStylePaletteClassID, TGClass_BrushStylePalette::StaticVarnikClass());
  // Numbers and types repeat the Ident enum and InitProperties of the entry class. Number 0 in the
  // palette's list stands for its collection members.
  RegisterVarnikAttributes(TGClass_NamedBrushStyle::StaticVarnikClass(),
                           {{1, "EntryName", "TG_PropertyString"},
                            {2, "WinBrushStyle", "TG_PropertyWord32"},
                            {3, "WinBrushHatch", "TG_PropertyWord32"},
                            {4, "HatchResourceName", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_BrushStylePalette::StaticVarnikClass(),
                           {{0, "NamedBrushStyle", "TGClass_NamedBrushStyle"}});
}

}  // namespace varnik
