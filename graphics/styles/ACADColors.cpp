// The AutoCAD colour index table: built-in entries by the index hue wheel, the user file's
// overrides and the nearest-colour look-up.
#include "graphics/styles/ACADColors.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "core/app/VarnikConfig.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "core/util/FileFunctions.h"
#include "core/util/PathResolver.h"
#include "core/util/SafeFile.h"

namespace varnik {

// Builds the table that turns a 24-bit colour value into an AutoCAD colour index. Entries are
// collection members and their position matters, because the first nine are matched by stored
// index before the nearest-colour search runs. Creation adds the built-in entries, lays the user
// file over them and then takes a plain-value snapshot for the look-up. Adding a colour or
// applying a user line invalidates that snapshot, so PrepareLookup has to come after the last
// change. Readers get either the table made by CreateACADColors or a separate built-in one.
VARNIK_CLASS_DEFINE(TGClass_ACADColor, TG_Varnik, "TGClass_ACADColor")

void TGClass_ACADColor::InitProperties() {
  InitProperty<TG_PropertyInt32>(ColorIndexIdent);
  InitProperty<TG_PropertyByte>(RedIdent);
  InitProperty<TG_PropertyByte>(GreenIdent);
  InitProperty<TG_PropertyByte>(BlueIdent);
}

void TGClass_ACADColor::SetRGB(std::uint8_t ARed, std::uint8_t AGreen, std::uint8_t ABlue) {
  SetPVByte(RedIdent, ARed);
  SetPVByte(GreenIdent, AGreen);
  SetPVByte(BlueIdent, ABlue);
}

VARNIK_CLASS_DEFINE(TGClass_ACADColors, TG_Varnik, "TGClass_ACADColors")

void TGClass_ACADColors::InitProperties() { LoadClassCollection(TGClass_ACADColor::StaticVarnikClass()); }

TGClass_ACADColor* TGClass_ACADColors::AddColor(std::int32_t AIndex, std::uint8_t ARed, std::uint8_t AGreen,
                                                std::uint8_t ABlue) {
  FEntriesValid = false;
  auto* color = static_cast<TGClass_ACADColor*>(AddClassToCollection(TGClass_ACADColor::StaticVarnikClass()));
  color->SetColorIndex(AIndex);
  color->SetRGB(ARed, AGreen, ABlue);
  return color;
}

TGClass_ACADColor* TGClass_ACADColors::ColorAt(std::int32_t APosition) const {
  return MemberAs<TGClass_ACADColor>(*this, APosition);
}

namespace {

struct TRGB {
  std::uint8_t R, G, B;
};

// Index i is at position i - 1. Pure red is here as index 1 and comes out of the hue wheel again
// as index 10.
constexpr std::array<TRGB, 9> kFirstNine{{{255, 0, 0}, {255, 255, 0}, {0, 255, 0}, {0, 255, 255}, {0, 0, 255},
                                          {255, 0, 255}, {0, 0, 0}, {128, 128, 128}, {192, 192, 192}}};
// Index i is at position i - 250. White occurs in no other built-in range, so 0xFFFFFF looks up as
// 255 unless the user file changes that.
constexpr std::array<TRGB, 6> kGreys{{{51, 51, 51}, {91, 91, 91}, {130, 130, 130}, {173, 173, 173},
                                      {214, 214, 214}, {255, 255, 255}}};

// Indexes 10 to 249: 24 hues of 15 degrees, five values, full and half saturation.
TRGB HueWheelColor(std::int32_t AIndex) {
  static constexpr std::array<double, 5> kValues{255, 204, 153, 127, 76};
  // The tens choose the hue and the last digit the shade: even digits are fully saturated, odd
  // ones half. Index 30 gives h = 2, k = 0, so v = 255 and s = 1.
  const std::int32_t h = (AIndex - 10) / 10;
  const std::int32_t k = (AIndex - 10) % 10;
  const double v = kValues[static_cast<std::size_t>(k / 2)];
  const double s = k % 2 == 0 ? 1.0 : 0.5;
  auto channel = [&](double n) {
    // The hue circle is 6 units long, so one 15 degree step is a quarter unit, and fmod wraps sums
    // past the end. For index 30 the three calls give m = 5.5, 3.5 and 1.5, f = 0, 0.5 and 1, and
    // after truncation the colour (255, 127, 0).
    const double m = std::fmod(n + h / 4.0, 6.0);
    const double f = std::max(0.0, std::min({m, 4.0 - m, 1.0}));
    return static_cast<std::uint8_t>(std::trunc(v - v * s * f));
  };
  return {channel(5), channel(3), channel(1)};
}

// The range is checked on the 32-bit value, before the narrowing to a byte in ApplyUserLine, where
// 256 would otherwise turn into 0.
bool ByteValue(std::string_view AText, std::int32_t& AValue) {
  return TryParseInt32(Trim(AText), AValue) && AValue >= 0 && AValue <= 255;
}

std::unique_ptr<TGClass_ACADColors>& GACADColors() {
  static std::unique_ptr<TGClass_ACADColors> table;
  return table;
}

constexpr std::string_view kUserColorFile = "ACAD_COLORS.TXT";

}  // namespace

// Adds in ascending order so that index i lands at position i - 1, which the first loop of
// GetDXFColor builds on. It appends without clearing, so it belongs on an empty table.
void TGClass_ACADColors::AddBuiltInColors() {
  for (std::int32_t i = 1; i <= 255; ++i) {
    TRGB rgb{};
    if (i <= 9)
      rgb = kFirstNine[static_cast<std::size_t>(i - 1)];
    else if (i <= 249)
      rgb = HueWheelColor(i);
    else
      rgb = kGreys[static_cast<std::size_t>(i - 250)];
    AddColor(i, rgb.R, rgb.G, rgb.B);
  }
}

void TGClass_ACADColors::ApplyUserLine(std::string_view ALine) {
  if (ALine.starts_with(';')) return;
  const std::size_t equals = ALine.find('=');
  if (equals == std::string_view::npos) return;
  TStringList parts;
  // Spaces around the numbers do no harm, as ByteValue trims them, and parts after the third are
  // ignored.
  SplitAtChar(ALine.substr(0, equals), U',', parts, true, true);
  if (parts.Count() < 3) return;
  std::int32_t red = 0, green = 0, blue = 0, index = 0;
  if (!ByteValue(parts[0], red) || !ByteValue(parts[1], green) || !ByteValue(parts[2], blue) ||
      !ByteValue(ALine.substr(equals + 1), index))
    return;
  // Needed for the branch that changes an index in place, which does not pass through AddColor.
  // Rejected lines have returned by now and leave the snapshot valid.
  FEntriesValid = false;
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_ACADColor* color = ColorAt(i);
    // With "255,0,0=12" the entry at position 0 takes index 12 and keeps its position, while the
    // equal red of index 10 further on stays as it is.
    if (color != nullptr && color->Red() == red && color->Green() == green && color->Blue() == blue) {
      color->SetColorIndex(index);
      return;
    }
  }
  AddColor(index, static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(blue));
}

void TGClass_ACADColors::ApplyUserFile(const std::string& AFileName) {
  TStringList lines;
  lines.SetText(ReadWholeFile(AFileName));
  // Lines act in file order on the result of the earlier ones, so of two lines with the same RGB
  // the later index wins.
  for (int i = 0; i < lines.Count(); ++i) ApplyUserLine(lines[i]);
}

std::vector<TGClass_ACADColors::TEntry> TGClass_ACADColors::ReadEntries() const {
  std::vector<TEntry> entries;
  entries.reserve(static_cast<std::size_t>(Count()));
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (const TGClass_ACADColor* color = ColorAt(i))
      entries.push_back({color->ColorIndex(), color->Red(), color->Green(), color->Blue()});
  }
  return entries;
}

// Call it again after changing an entry directly through ColorAt, since a setter of the entry
// itself does not clear the flag.
void TGClass_ACADColors::PrepareLookup() {
  FEntries = ReadEntries();
  FEntriesValid = true;
}

std::uint8_t TGClass_ACADColors::GetDXFColor(std::int32_t AColorValue) const {
  std::vector<TEntry> read;
  // An outdated snapshot is replaced by a local copy, not refreshed, so this const method leaves
  // the shared table untouched at the cost of reading all entries on each call.
  if (!FEntriesValid) read = ReadEntries();
  const std::vector<TEntry>& entries = FEntriesValid ? FEntries : read;
  for (std::size_t i = 0; i < entries.size() && i < 9; ++i)
    if (entries[i].Index == AColorValue) return static_cast<std::uint8_t>(i + 1);
  // Red is the lowest byte, as in a Windows COLORREF, and the top byte is ignored.
  const std::int32_t red = AColorValue & 0xFF, green = (AColorValue >> 8) & 0xFF, blue = (AColorValue >> 16) & 0xFF;
  const TEntry* best = nullptr;
  std::int32_t bestDistance = 0;
  for (const TEntry& entry : entries) {
    const std::int32_t distance =
        std::abs(entry.Red - red) + std::abs(entry.Green - green) + std::abs(entry.Blue - blue);
    // The strict comparison keeps the earlier entry on a tie: 0x0000FF stops at position 0 with
    // distance 0 and gives index 1, not 10.
    if (best == nullptr || distance < bestDistance) {
      best = &entry;
      bestDistance = distance;
      if (distance == 0) break;
    }
  }
  return best != nullptr ? static_cast<std::uint8_t>(best->Index) : 0;
}

const TGClass_ACADColors& ACADColorTable() {
  if (const auto& table = GACADColors()) return *table;
  // Made at the first call that finds no table in the slot, and kept until the program ends.
  // FreeACADColors does not touch it. A reference to the slot's table, by contrast, must not be
  // held across CreateACADColors or FreeACADColors.
  static const std::unique_ptr<TGClass_ACADColors> builtIn = [] {
    auto table = TG_Varnik::CreateRoot<TGClass_ACADColors>();
    table->AddBuiltInColors();
    table->PrepareLookup();
    return table;
  }();
  return *builtIn;
}

void CreateACADColors() {
  // The table is completed in a local variable and moved into the slot last, so an exception on
  // the way leaves the previous one in place. Built-in entries go first because user lines look
  // for an existing RGB.
  auto table = TG_Varnik::CreateRoot<TGClass_ACADColors>();
  table->AddBuiltInColors();
  const std::string folder = SystemLibraryFolder();
  if (!folder.empty()) {
    const std::string path = ResolveStoredPath(kUserColorFile, folder);
    if (!path.empty() && FileExists(path)) table->ApplyUserFile(path);
  }
  table->PrepareLookup();
  GACADColors() = std::move(table);
}

void FreeACADColors() { GACADColors().reset(); }

void ProvideACADColorClasses() {
  ProvideVarnikClass(kACADColorClassID, TGClass_ACADColor::StaticVarnikClass());
  // The numbers are the values of the Ident enum and the types those of InitProperties, so a new
  // property has to be entered in all three places.
  RegisterVarnikAttributes(TGClass_ACADColor::StaticVarnikClass(), {{1, "ColorIndex", "TG_PropertyInt32"},
                                                                      {2, "Red", "TG_PropertyByte"},
                                                                      {3, "Green", "TG_PropertyByte"},
                                                                      {4, "Blue", "TG_PropertyByte"}});
  ProvideVarnikClass(kACADColorsClassID, TGClass_ACADColors::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_ACADColors::StaticVarnikClass(), {{0, "ACADColor", "TGClass_ACADColor"}});
}

}  // namespace varnik
