// User palettes (".PAL"): the named fill signs, colours, lines, fonts and symbols a user keeps,
// and the process's registry of them, loaded from the configured folders by the core start.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "graphics/GraphicTypes.h"
#include "graphics/SignTypes.h"

namespace varnik {

class TGClass_ColorPalette;
class TGClass_FontPalette;
class TGClass_GraphicSign;
class TGClass_GraphicSignPalette;
class TGClass_Line;
class TGClass_LinePalette;
class TGClass_SymbolPalette;
class TGClass_UserPalette;
class TStringList;

// A version-0 or version-1 palette file holds an older object: its legacy stream class (a layer
// above) implements this to convert itself into the palette being loaded.
class ILegacyUserPalette {
 public:
  virtual ~ILegacyUserPalette() = default;
  virtual void ConvertIntoUserPalette(TGClass_UserPalette& target) const = 0;
};

// Class ID 285: one user palette. Operations by sign style work on one of its palettes:
// sbsUsrFill the signs, sbsUsrLine the lines, sbsUsrFont the fonts, sbsUsrSymb the symbols,
// sbsUsrColor the colours; any other style has none.
class TGClass_UserPalette : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    PaletteNameIdent = 1, SignPaletteIdent, ColorPaletteIdent, LinePaletteIdent, FontPaletteIdent,
    SymbolPaletteIdent, AssignBackColorIdent, AssignSignColorIdent, AssignSymbolOutLineIdent
  };

  void InitProperties() override;
  // Loads the libraries the entries name after every load.
  void LoadVarnikClassFromStream(TVarnikStream& stream) override;
  void ConvertLegacyObject(TSObject& legacy) override;
  // The palette name, or 1042 "untitled" when it is empty.
  std::string GetUserClassName() const override;
  // The palette's file (PaletteFileName): loaded from or saved to.
  std::string GetClassFileName() const override { return FPaletteFileName; }
  void SetClassFileName(const std::string& value) override { FPaletteFileName = value; }

  std::string PaletteName() const { return GetPVString(PaletteNameIdent); }
  void SetPaletteName(std::string_view value) { SetPVString(PaletteNameIdent, value); }
  std::string PaletteFileName() const { return FPaletteFileName; }
  TGClass_GraphicSignPalette* SignPalette() const;
  TGClass_ColorPalette* ColorPalette() const;
  TGClass_LinePalette* LinePalette() const;
  TGClass_FontPalette* FontPalette() const;
  TGClass_SymbolPalette* SymbolPalette() const;
  bool AssignBackColor() const { return GetPVBoolean(AssignBackColorIdent); }
  void SetAssignBackColor(bool value) { SetPVBoolean(AssignBackColorIdent, value); }
  bool AssignSignColor() const { return GetPVBoolean(AssignSignColorIdent); }
  void SetAssignSignColor(bool value) { SetPVBoolean(AssignSignColorIdent, value); }
  bool AssignSymbolOutLine() const { return GetPVBoolean(AssignSymbolOutLineIdent); }
  void SetAssignSymbolOutLine(bool value) { SetPVBoolean(AssignSymbolOutLineIdent, value); }

  // 0 for a style without a palette.
  std::int32_t PaletteCount(TSignStyle ASgnStyle) const;
  // The entries' display names into List; List untouched for a style without a palette.
  void GetPaletteEntryNames(TSignStyle ASgnStyle, TStringList& List) const;
  // Empty outside the palette or for a style without one.
  std::string GetEntryNameByIdx(TSignStyle ASgnStyle, std::int32_t Index) const;
  // The first entry whose display name equals AName exactly (case-sensitive); -1 when none.
  std::int32_t GetEntryIndexByName(TSignStyle ASgnStyle, std::string_view AName) const;

  // The class stream to PaletteFileName, through a temporary file: a failed save keeps the old.
  void SaveChanges();
  // Loads the sign and symbol libraries the entries name, errors ignored (each logged once);
  // nothing while a registry is absent.
  void CheckLoadSgnSymTabs() const;

  // The entry at the selected entry index; null outside the palette.
  const TGClass_GraphicSign* SelectedGraphicSign() const;
  const TGClass_Line* SelectedLine() const;
  const TG_Varnik* SelectedFont() const;
  const TG_Varnik* SelectedSymbol() const;
  // White (0xFFFFFF) outside the palette.
  std::int32_t SelectedColor() const;
  // Copies the selected sign (and, by the assign switches, its colours) into DestSign; false
  // when nothing is selected. A symbol element keeps its sign against a vector fill.
  bool SelectedGraphicSignToSign(TGClass_GraphicSign& DestSign, TGL_OType ObjType) const;

 private:
  std::string FPaletteFileName;
};

// The process's user palettes in load order and the active one. Made by the core start, only
// read afterwards.
class TGRF_UserPalettesREG {
 public:
  // The *.PAL files of SearchPath's ";"-separated folders, sorted by full name, each once; a
  // file that fails to load, and a folder whose search fails (a name taken by a file too), is
  // skipped with a warning in the log while the others load. The last palette named ActivePal
  // (ignoring case) is active, else the first. Without any, one empty palette named for
  // SearchPath + "USER.PAL" takes their place (nothing is written).
  void LoadPalettes(std::string_view SearchPath, std::string_view ActivePal);

  std::int32_t Count() const { return static_cast<std::int32_t>(FPalettes.size()); }
  // Null outside 0 to Count - 1.
  TGClass_UserPalette* Palette(std::int32_t Index) const;
  // Null before LoadPalettes.
  TGClass_UserPalette* ActivePalette() const { return Palette(FActiveIndex); }
  std::int32_t ActiveIndex() const { return FActiveIndex; }

 private:
  std::vector<std::unique_ptr<TGClass_UserPalette>> FPalettes;
  std::int32_t FActiveIndex = -1;
};

// The registry of the core start; null before it and after its stop.
const TGRF_UserPalettesREG* UserPalettes();
// Its active palette; null without a registry.
const TGClass_UserPalette* ActiveUserPalette();
// The core start's step: "Directory" and "Active" of "UserPalOpt" under "ChildWindows\GRFMAIN"
// in the per-user settings, then LoadPalettes. The freer frees the registry.
void CreateUserPalettes();
void FreeUserPalettes();
// Registers CreateUserPalettes and FreeUserPalettes as the core start's user-palette step. Call
// once, before the core starts.
void RegisterUserPaletteServices();

// Offers class 285 for its class ID.
void ProvideUserPaletteClasses();

}  // namespace varnik
