/*
 * Turns a legacy user palette into the current one, which ends up with sign, line, font and symbol
 * palettes of its own. TPALO_UserPals::ConvertIntoUserPalette picks the legacy palette at index 0
 * of each kind and hands its entries to RefillPalette, together with a lambda that converts one
 * entry's style. RefillPalette owns the order of emptying, adding, naming and filling, so the four
 * kinds differ only in their types and lambda. The caller's target is changed in place.
 */
#include <string>

#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/signs/UserPalettes.h"
#include "graphics/styles/ColorPalettes.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignReferences.h"
#include "legacy/graphics/LegacyStyleConversion.h"
#include "legacy/graphics/LegacyUserPalettes.h"

namespace varnik {
namespace {

// The palette emptied, one entry per legacy entry filled by AFill, then brought back to its
// minimum of entries (a palette never stays empty).
template <class TEntry, class TLegacyEntry, class TFill>
void RefillPalette(TNamedStylePalette* APalette, const TColl* AEntries, const std::string& AName, TFill AFill) {
  if (APalette == nullptr) return;
  APalette->FreeAll();
  // Without legacy entries the palette has still been emptied, so none of its former entries
  // survive the conversion.
  if (AEntries != nullptr) {
    for (const TLegacyEntry* legacy : AEntries->ItemsOf<TLegacyEntry>()) {
      auto* entry = dynamic_cast<TEntry*>(APalette->AddClassToCollection(TEntry::StaticVarnikClass()));
      if (entry == nullptr) continue;
      entry->SetEntryName(AName);
      AFill(*legacy, *entry);
    }
  }
  // Runs after the fill, so that the minimum is judged with the converted entries already in
  // place.
  APalette->AfterInitProperties();
}

}  // namespace

void TPALO_UserPals::ConvertIntoUserPalette(TGClass_UserPalette& target) const {
  target.SetPaletteName("USER");
  const std::string untitled = GetResourceText(kMsgUntitled);

  // A missing palette gives a null entry list, which RefillPalette treats like an empty one; the
  // same holds for the three kinds below.
  const TPALO_UsrFillPal* fills = GetFillPal(0);
  RefillPalette<TGClass_NamedGraphicSign, TPALO_UsrFillEntry>(
      target.SignPalette(), fills ? fills->Signaturen.get() : nullptr, untitled,
      [](const TPALO_UsrFillEntry& legacy, TGClass_NamedGraphicSign& entry) {
        if (auto* sign = dynamic_cast<TGClass_GraphicSign*>(entry.GraphicSign()))
          ConvertLegacyBaseFill(legacy.FillParam, *sign);
      });

  const TPALO_UsrLinePal* lines = GetLinePal(0);
  RefillPalette<TGClass_NamedLine, TPALO_UsrLineEntry>(
      target.LinePalette(), lines ? lines->Linien.get() : nullptr, untitled,
      [](const TPALO_UsrLineEntry& legacy, TGClass_NamedLine& entry) {
        if (TGClass_Line* line = entry.Line()) ConvertLegacyLine(legacy.LineParam, *line);
      });

  const TPALO_UsrFontPal* fonts = GetFontPal(0);
  RefillPalette<TGClass_NamedFont, TPALO_UsrFontEntry>(
      target.FontPalette(), fonts ? fonts->Texte.get() : nullptr, untitled,
      [](const TPALO_UsrFontEntry& legacy, TGClass_NamedFont& entry) {
        // The text colour lies beside the font in the legacy record, so both are passed.
        if (auto* font = dynamic_cast<TGClass_Font*>(entry.Font()))
          ConvertLegacyFont(legacy.TextParam.TheFont, legacy.TextParam.TextCol, *font);
      });

  const TPALO_UsrSymbPal* symbols = GetSymbPal(0);
  RefillPalette<TGClass_NamedSymbol, TPALO_UsrSymbEntry>(
      target.SymbolPalette(), symbols ? symbols->Symbole.get() : nullptr, untitled,
      [](const TPALO_UsrSymbEntry& legacy, TGClass_NamedSymbol& entry) {
        if (auto* symbol = dynamic_cast<TGClass_GraphicSymbol*>(entry.Symbol()))
          ConvertLegacySymbol(legacy.SymbParam, *symbol);
      });
}

}  // namespace varnik
