// Point symbols and the symbol library (".SYM"): the symbol and its commands, the library with
// its number index, the ASCII symbol table reader and the conversion of version-1 tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model/Varnik.h"
#include "core/text/StringList.h"

namespace varnik {

class TGClass_BasicDrawCommands;

// Class ID 949: one point symbol, drawn in the square 0 to 100 on both axes.
class TGClass_BasicSymbol : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SymbolNumberIdent = 1, SymbolNameIdent, FillDrawCommandsIdent, EmptyDrawCommandsIdent };

  void InitProperties() override;

  std::uint16_t SymbolNumber() const { return GetPVWord16(SymbolNumberIdent); }
  void SetSymbolNumber(std::uint16_t value) { SetPVWord16(SymbolNumberIdent, value); }
  std::string SymbolName() const { return GetPVString(SymbolNameIdent); }
  void SetSymbolName(std::string_view value) { SetPVString(SymbolNameIdent, value); }
  // Null only for a damaged object.
  TGClass_BasicDrawCommands* FillDrawCommands() const;
  TGClass_BasicDrawCommands* EmptyDrawCommands() const;
  bool HasCommands() const;
};

// Class ID 950: the symbols of a library in file order.
class TGClass_BasicSymbols : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_BasicSymbol* AddSymbol(std::uint16_t Number, std::string_view Name);
  // Null outside 0 to Count - 1.
  TGClass_BasicSymbol* Symbol(std::int32_t Index) const;
};

// A version-1 symbol table as the legacy readers hand it over: the legacy stream classes
// (a layer above) implement ILegacySymbolTable on the object they read.
struct TLegacySymCommand {
  std::uint8_t DrawType = 0;  // TSymDrawType; other values carry no points
  // X1, Y1 .. X4, Y4 of the rectangle, circle and arc commands.
  std::int16_t Coords[8] = {};
  // The polygon's declared count and the pairs read; a missing pair reads as (0, 0).
  std::int16_t PCount = 0;
  std::vector<std::int16_t> PPolP;
};

struct TLegacySymDraw {
  std::int16_t SymNumb = 0;
  std::string SymName;
  std::optional<std::vector<TLegacySymCommand>> EmptyDraw;
  std::optional<std::vector<TLegacySymCommand>> FullDraw;
};

struct TLegacyAllSym {
  std::string Descriptor;
  std::string DisplayName;
  std::int32_t SymOptions = 0;
  std::vector<TLegacySymDraw> Symbole;
};

class ILegacySymbolTable {
 public:
  virtual TLegacyAllSym LegacySymbolTable() const = 0;

 protected:
  ~ILegacySymbolTable() = default;
};

// Class ID 971: a symbol library, addressed in the registry by its descriptor.
class TGClass_SymbolLib : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DescriptorIdent = 1, DisplayNameIdent, SymbolsIdent };

  void InitProperties() override;
  void AfterInitProperties() override;
  void AssignRuntime(const TG_Varnik& source) override;
  void GetStmIdf(TSTMIdf& idf, std::int16_t& oldStreamClassID) const override;
  // A version-1 stream holds a legacy table, converted here.
  void LoadVarnikClassFromStream(TVarnikStream& stream) override;

  std::string Descriptor() const { return GetPVString(DescriptorIdent); }
  void SetDescriptor(std::string_view value) { SetPVString(DescriptorIdent, value); }
  std::string DisplayName() const { return GetPVString(DisplayNameIdent); }
  void SetDisplayName(std::string_view value) { SetPVString(DisplayNameIdent, value); }
  // Null only for a damaged object.
  TGClass_BasicSymbols* Symbols() const;
  std::int32_t SymbolCount() const;

  // Rebuilds the number index in symbol order. WithExc: a repeated number raises 1615; without
  // it the first symbol of a number keeps it.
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
  void CreateFromASCII(const TStringList& Lines, std::string_view ADescriptor, std::int32_t& ActZeile);

  void ConvertLegacy(const TLegacyAllSym& legacy);

 private:
  std::unordered_map<std::uint16_t, std::int32_t> FNumb2Idx;
};

// Offers classes 949, 950 and 971 for their class IDs.
void ProvideSymbolLibraryClasses();

}  // namespace varnik
