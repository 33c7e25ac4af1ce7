// The symbol registry: the loaded symbol libraries by descriptor, the four built into it, and the
// library files offered for choice. One per process, from the core start to its stop.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/SignRegistries.h"
#include "graphics/signs/LoadedLibraries.h"

namespace varnik {

class TGClass_SymbolLib;

// Look-ups take the registry's lock shared, loads take it exclusively. A listed library never
// changes; one taken off by UnLoadSymbolLib or RefreshSymbolLib lives while a caller holds it.
class TSGN_SymReg final : public ISymbolRegistry {
 public:
  // With "$TSISYTB", "$Consistency", "$Sampletypes" and "$Groundwater", in this order.
  TSGN_SymReg();
  ~TSGN_SymReg() override;
  TSGN_SymReg(const TSGN_SymReg&) = delete;
  TSGN_SymReg& operator=(const TSGN_SymReg&) = delete;

  // The descriptors of the *.SYM files of the system library folder (1 to 8 characters, sorted
  // ignoring case), then the three special libraries.
  void ReadSymbList();
  std::vector<std::string> SYM_List() const;

  // SYSLIB + Descriptor + ".SYM", unless Descriptor is empty or loaded already. A failure
  // leaves the registry as it was; raised with the line 1614 (EC_IOError) unless IgnoreException.
  void LoadSymbolLib(std::string_view Descriptor, bool IgnoreException) override;
  void UnLoadSymbolLib(std::string_view Descriptor);
  // The loaded library as a class file, through a temporary file; nothing when not loaded.
  void StoreSymbolLib(std::string_view Descriptor, const std::string& FileName) const;
  // The first library whose descriptor equals the text (ASCII rule); null when none.
  std::shared_ptr<const TGClass_SymbolLib> FindSymbolLib(std::string_view Descriptor) const;
  // Replaces the library of the descriptor by SymbolLib, which takes the descriptor.
  void RefreshSymbolLib(std::string_view Descriptor, std::unique_ptr<TGClass_SymbolLib> SymbolLib);

  // As the library's operations; a library that is not loaded answers 0, empty and -1.
  std::int32_t GetSymbolCount(std::string_view Descriptor) const;
  std::string GetSymbolName(std::string_view Descriptor, std::int32_t Index) const;
  std::int32_t GetSymbolIndexByName(std::string_view Descriptor, std::string_view AName) const;
  std::int32_t GetSymbolIndexByNumber(std::string_view Descriptor, std::int32_t Number) const;
  std::int32_t GetSymbolNumberByIndex(std::string_view Descriptor, std::int32_t Index) const;

 private:
  TLoadedLibraries<TGClass_SymbolLib> FLibraries;
};

// The registry of the core start; null before it and after its stop.
TSGN_SymReg* SymbolLibraries();

// The core start's step: makes the registry, lists the library files and loads "VARNDEF"
// (raising), then registers it as the process's symbol registry. The freer removes it.
void CreateSymbolRegistry();
void FreeSymbolRegistry();

}  // namespace varnik
