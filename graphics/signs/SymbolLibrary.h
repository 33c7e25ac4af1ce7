// The symbol library (".SYM"): a named table of point symbols with its number index, the ASCII
// symbol table reader and the conversion of version-1 tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model/Varnik.h"
#include "graphics/signs/BasicSigns.h"
#include "graphics/signs/LegacySigns.h"

namespace varnik {

// A version-1 symbol table (TAllSym) as the legacy readers hand it over: the legacy stream
// classes (a layer above) implement ILegacySymbolTable on the object they read.
struct TLegacySymbol {
  std::int16_t SymNumb = 0;
  std::string SymName;
  std::optional<TLegacyDrawCommands> EmptyDraw;
  std::optional<TLegacyDrawCommands> FullDraw;
};

struct TLegacySymbolTable {
  std::string Descriptor;
  std::string DisplayName;
  std::uint32_t SymOptions = 0;
  std::vector<TLegacySymbol> Symbole;
};

class ILegacySymbolTable {
 public:
  virtual ~ILegacySymbolTable() = default;
  virtual const TLegacySymbolTable& LegacySymbolTable() const = 0;
};

// Class ID 971: a symbol library, addressed in the registry by its descriptor.
class TGClass_SymbolLib : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DescriptorIdent = 1, DisplayNameIdent, SymbolsIdent };

  void InitProperties() override;
  void AfterInitProperties() override;
  void AssignRuntime(const TG_Varnik& source) override;
  void ConvertLegacyObject(TSObject& legacy) override;

  std::string Descriptor() const { return GetPVString(DescriptorIdent); }
  void SetDescriptor(std::string_view value) { SetPVString(DescriptorIdent, value); }
  std::string DisplayName() const { return GetPVString(DisplayNameIdent); }
  void SetDisplayName(std::string_view value) { SetPVString(DisplayNameIdent, value); }
  // Null only for a damaged object.
  TGClass_BasicSymbols* Symbols() const;
  std::int32_t SymbolCount() const;
  // Appends a symbol without commands; the index is left to CreateNumberIdxTab.
  TGClass_BasicSymbol* AddSymbol(std::uint16_t Number, std::string_view Name);

  // Rebuilds the number index in symbol order and completes the ident indexes, so that a listed
  // library is only read. WithExc: a repeated number raises 1615; without it the first symbol of
  // a number keeps it.
  void CreateNumberIdxTab(bool WithExc);

  // Numbers are taken by their low 16 bits, as they are stored.
  TGClass_BasicSymbol* GetSymbolByNumber(std::int32_t Number) const;
  // 0 when the number is unknown.
  std::int32_t GetSymbolIndexByNumber(std::int32_t Number) const;
  // -1 when there is no symbol at the index.
  std::int32_t GetSymbolNumberByIndex(std::int32_t Index) const;
  // Empty when there is no symbol at the index.
  std::string GetSymbolNameByIndex(std::int32_t Index) const;
  // The first symbol of that name ignoring case (locale rule); -1 when none.
  std::int32_t GetSymbolIndexByName(std::string_view AName) const;

  // Replaces the symbols by those of an ASCII symbol table. ActZeile returns the 1-based line
  // being read. A failure raises 1615, 1618, 1620 or 1621; the index then covers the symbols
  // that remain.
  void CreateFromASCII(const std::vector<std::string>& Lines, std::string_view ADescriptor, std::int32_t& ActZeile);

  // Replaces descriptor, display name and symbols by those of the version-1 table.
  void ConvertLegacySymbolTable(const TLegacySymbolTable& legacy);

  // Writes each symbol's clear-text CGM picture to RootFolder + Descriptor + "_" + the number in
  // five digits + ".cgm" (Windows-1252, CR LF), each through a temporary file. 2759 when the
  // folder part of RootFolder cannot be made; a descriptor that is no plain file name answers as
  // a missing file. In SymbolCgmExport.cpp.
  void CreateCGM(std::string_view RootFolder) const;

 private:
  std::unordered_map<std::uint16_t, std::int32_t> FNumb2Idx;
};

// The symbol's commands in either list.
bool SymbolHasCommands(const TGClass_BasicSymbol& symbol);

// Offers class 971 for its class ID.
void ProvideSymbolLibraryClasses();

}  // namespace varnik
