// Reading the older user palettes.
#include "legacy/graphics/LegacyUserPalettes.h"

#include "legacy/graphics/LegacySymbolsSigns.h"
#include "legacy/stream/LegacyFields.h"

namespace varnik {

namespace {

// Loads user palettes of four kinds and hands out single palettes by index. TPALO_UserPals::Load
// opens the body scope and reads four collections in a fixed order; each palette reads the common
// head and then its entries, which in turn read their drawing parameters. The getters share the
// template below, which checks bounds and class, so callers only have to test for null.
template <typename T>
T* PaletteAt(const std::unique_ptr<TColl>& palettes, std::int32_t index) {
  if (palettes == nullptr || index < 0 || index >= palettes->Count()) return nullptr;
  // The pointer is borrowed: the collection stays with the palette object, so callers must not
  // delete it.
  return dynamic_cast<T*>(palettes->At(index));
}

}  // namespace

void TPALO_UsrFillEntry::Load(TSReader& reader) {
  FillName = reader.ReadString();
  FillParam.Read(reader);
}

void TPALO_UsrLineEntry::Load(TSReader& reader) {
  LineName = reader.ReadString();
  LineParam.Read(reader);
}

// Unlike the other three entry kinds, this one stores no name, and reading one would shift the
// fields after it.
void TPALO_UsrFontEntry::Load(TSReader& reader) { TextParam.Read(reader); }

void TPALO_UsrSymbEntry::Load(TSReader& reader) {
  SymbName = reader.ReadString();
  SymbParam.Read(reader);
}

void TLegacyUserPaletteHead::Load(TSReader& reader) {
  Descriptor = reader.ReadDescriptor();
  DisplayName = reader.ReadString();
  Options = reader.ReadInt32();
}

void TPALO_UsrFillPal::Load(TSReader& reader) {
  TLegacyUserPaletteHead::Load(reader);
  Signaturen = GetLegacyCollection(reader);
}

void TPALO_UsrLinePal::Load(TSReader& reader) {
  TLegacyUserPaletteHead::Load(reader);
  Linien = GetLegacyCollection(reader);
}

void TPALO_UsrFontPal::Load(TSReader& reader) {
  TLegacyUserPaletteHead::Load(reader);
  Texte = GetLegacyCollection(reader);
}

void TPALO_UsrSymbPal::Load(TSReader& reader) {
  TLegacyUserPaletteHead::Load(reader);
  Symbole = GetLegacyCollection(reader);
}

void TPALO_UserPals::Load(TSReader& reader) {
  // Must come before the first collection, because it reads the header stored there, and must last
  // until the fourth, because the entries load inside these calls.
  TLegacyLibraryBodyScope body(reader, kLegacyUserPaletteIdentifier);
  FillPals = GetLegacyCollection(reader);
  LinePals = GetLegacyCollection(reader);
  TextPals = GetLegacyCollection(reader);
  SymbPals = GetLegacyCollection(reader);
}

TPALO_UsrFillPal* TPALO_UserPals::GetFillPal(std::int32_t index) const { return PaletteAt<TPALO_UsrFillPal>(FillPals, index); }
TPALO_UsrLinePal* TPALO_UserPals::GetLinePal(std::int32_t index) const { return PaletteAt<TPALO_UsrLinePal>(LinePals, index); }
TPALO_UsrFontPal* TPALO_UserPals::GetFontPal(std::int32_t index) const { return PaletteAt<TPALO_UsrFontPal>(TextPals, index); }
TPALO_UsrSymbPal* TPALO_UserPals::GetSymbPal(std::int32_t index) const { return PaletteAt<TPALO_UsrSymbPal>(SymbPals, index); }

}  // namespace varnik
