// The user palettes of older releases (".PAL" of version 1 or lower): named fills, lines, texts
// and symbols, each kind in palettes of its own. Read only; the palette converts itself into a
// current user palette (LegacyPaletteConversion.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/LegacyStream.h"
#include "graphics/signs/UserPalettes.h"
#include "legacy/graphics/LegacyDrawRecords.h"
#include "legacy/stream/LegacyCollections.h"

namespace varnik {

inline constexpr std::string_view kLegacyUserPaletteIdentifier = "Varnik-USRPAL";

class TPALO_UsrFillEntry : public TSObject {
 public:
  void Load(TSReader& reader) override;

  std::string FillName;
  TGLBT_BaseFillParam FillParam;
};

class TPALO_UsrLineEntry : public TSObject {
 public:
  void Load(TSReader& reader) override;

  std::string LineName;
  TGLBT_BaseLineParam LineParam;
};

class TPALO_UsrFontEntry : public TSObject {
 public:
  void Load(TSReader& reader) override;

  TGLBT_TextParam TextParam;
};

class TPALO_UsrSymbEntry : public TSObject {
 public:
  void Load(TSReader& reader) override;

  std::string SymbName;
  TGLBT_SymbolParam SymbParam;
};

// What the four palette kinds store before their entries.
class TLegacyUserPaletteHead : public TSObject {
 public:
  void Load(TSReader& reader) override;

  std::string Descriptor;
  std::string DisplayName;
  std::int32_t Options = 0;
};

class TPALO_UsrFillPal : public TLegacyUserPaletteHead {
 public:
  void Load(TSReader& reader) override;

  std::unique_ptr<TColl> Signaturen;  // of TPALO_UsrFillEntry
};

class TPALO_UsrLinePal : public TLegacyUserPaletteHead {
 public:
  void Load(TSReader& reader) override;

  std::unique_ptr<TColl> Linien;  // of TPALO_UsrLineEntry
};

class TPALO_UsrFontPal : public TLegacyUserPaletteHead {
 public:
  void Load(TSReader& reader) override;

  std::unique_ptr<TColl> Texte;  // of TPALO_UsrFontEntry
};

class TPALO_UsrSymbPal : public TLegacyUserPaletteHead {
 public:
  void Load(TSReader& reader) override;

  std::unique_ptr<TColl> Symbole;  // of TPALO_UsrSymbEntry
};

class TPALO_UserPals : public TSObject, public ILegacyUserPalette {
 public:
  // Its records read with the supported graphic version, whatever another load left.
  void Load(TSReader& reader) override;

  // The palette at the index of its collection; none for a negative index, one not below the
  // count, an absent collection or an item of another class.
  TPALO_UsrFillPal* GetFillPal(std::int32_t index) const;
  TPALO_UsrLinePal* GetLinePal(std::int32_t index) const;
  TPALO_UsrFontPal* GetFontPal(std::int32_t index) const;
  TPALO_UsrSymbPal* GetSymbPal(std::int32_t index) const;

  // Named "USER"; each kind from its first palette, every entry named "untitled" in the current
  // language (the stored names are dropped), each palette then holding at least one entry.
  void ConvertIntoUserPalette(TGClass_UserPalette& target) const override;

  std::unique_ptr<TColl> FillPals;
  std::unique_ptr<TColl> LinePals;
  std::unique_ptr<TColl> TextPals;
  std::unique_ptr<TColl> SymbPals;
};

}  // namespace varnik
