// The sign registry: the loaded sign libraries by descriptor, the built-in "$TSISYTB", the library
// files offered for choice and the default sign table. One per process, from the core start to its stop.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/SignRegistries.h"
#include "graphics/SignTypes.h"
#include "graphics/signs/LoadedLibraries.h"

namespace varnik {

class TGClass_BasicSign;
class TGClass_ColorPalette;
class TGClass_GraphicSign;
class TGClass_SignLib;

// Look-ups take the registry's lock shared, loads take it exclusively. A listed library never
// changes; one taken off by UnLoadSignLib or RefreshSignLib lives while a caller holds it.
class TSGN_SgnReg final : public ISignRegistry {
 public:
  // With "$TSISYTB": one sign 0 of type SgnNull on white, named "Empty" in the current language.
  TSGN_SgnReg();
  ~TSGN_SgnReg() override;
  TSGN_SgnReg(const TSGN_SgnReg&) = delete;
  TSGN_SgnReg& operator=(const TSGN_SgnReg&) = delete;

  // The descriptors of the *.SGN files of the system library folder (1 to 8 characters, sorted
  // ignoring case); nothing else.
  void ReadSignList();
  std::vector<std::string> SGN_List() const;

  // SYSLIB + Descriptor + ".SGN", unless Descriptor is empty or loaded already. A failure leaves
  // the registry as it was; raised with the line 1614 (EC_IOError) unless IgnoreException, which
  // logs it once per descriptor instead.
  void LoadSignLib(std::string_view Descriptor, bool IgnoreException) override;
  void UnLoadSignLib(std::string_view Descriptor);
  // The loaded library as a class file, through a temporary file; nothing when not loaded.
  void StoreSignLib(std::string_view Descriptor, const std::string& FileName) const;
  // The first library whose descriptor equals the text (ASCII rule); null when none.
  std::shared_ptr<const TGClass_SignLib> FindSignLib(std::string_view Descriptor) const;
  // Replaces the library of the descriptor by SignLib, which takes the descriptor.
  void RefreshSignLib(std::string_view Descriptor, std::unique_ptr<TGClass_SignLib> SignLib);

  // As the library's operations; a library that is not loaded answers 0, empty, -1, 0, null, -1.
  std::int32_t GetSignCount(std::string_view Descriptor) const;
  std::string GetSignName(std::string_view Descriptor, std::int32_t Index) const;
  std::int32_t GetSignIndexByName(std::string_view Descriptor, std::string_view SignName) const;
  std::int32_t GetSignIndexByNumber(std::string_view Descriptor, std::int32_t Number) const;
  // Keeps its library alive while held.
  std::shared_ptr<const TGClass_BasicSign> GetSignByNumber(std::string_view Descriptor, std::int32_t Number) const;
  std::int32_t GetSignNumberByIndex(std::string_view Descriptor, std::int32_t Index) const;
  // SgnNull when there is no sign at the index or the library is not loaded.
  TSgnDrawType GetSignType(std::string_view Descriptor, std::int32_t Index) const;
  // An unknown number answers the type of the first sign.
  TSgnDrawType GetSignTypeByNumber(std::string_view Descriptor, std::int32_t Number) const;

  // The library's colours; a library that is not loaded answers the standard palette (null
  // outside the core start, when the operations answer 0, empty, -1 and 0).
  std::shared_ptr<const TGClass_ColorPalette> GetColorTable(std::string_view Descriptor) const;
  std::int32_t GetColorCount(std::string_view Descriptor) const;
  std::string GetColorName(std::string_view Descriptor, std::int32_t Index) const;
  std::int32_t GetColorIndexByName(std::string_view Descriptor, std::string_view ColorName) const;
  std::int32_t GetColorIndexByColor(std::string_view Descriptor, std::int32_t AColor) const;
  std::int32_t GetColorByIndex(std::string_view Descriptor, std::int32_t Index) const;
  std::shared_ptr<const TGClass_ColorPalette> GetUniqueColorTable(std::string_view Descriptor) const;
  std::int32_t GetUniqueColorCount(std::string_view Descriptor) const;
  std::int32_t GetUniqueColorIndexByColor(std::string_view Descriptor, std::int32_t AColor) const;
  std::int32_t GetUniqueColorByIndex(std::string_view Descriptor, std::int32_t Index) const;

  // A library fill: BackColor the colour, in its sign table, of main sign 1's number; a brush
  // fill: white. SignColor is always 0.
  void GetDefaultSignColors(const TGClass_GraphicSign& AGraphicSign, std::int32_t& BackColor,
                            std::int32_t& SignColor) const;

  // Decides the default sign table (the user's "DefaultSignLIB", else the sign table of the UI
  // language, falling back to "VARNDEF" when unlisted or unloadable), makes it the one new merged
  // signs take and writes it back. Never fails: a dropped load error or an unwritable settings
  // store costs a warning. Returns the name.
  std::string InitializeDefaultSignTable();

 private:
  TLoadedLibraries<TGClass_SignLib> FLibraries;
};

// The registry of the core start; null before it and after its stop.
TSGN_SgnReg* SignLibraries();

// The sign part of the core start's library step: makes the registry, lists the library files,
// loads "VARNDEF" (raising) and decides the default table, then registers it as the process's
// sign registry. The freer removes it and gives the default table back to "VARNDEF".
void CreateSignRegistry();
void FreeSignRegistry();

}  // namespace varnik
