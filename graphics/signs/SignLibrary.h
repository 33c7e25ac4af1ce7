// The sign library (".SGN"): a named table of vector fill signs, its number index and colour
// tables, the reading of the ASCII sign table and the conversion of the older sign table.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model/Varnik.h"
#include "graphics/signs/BasicSigns.h"
#include "graphics/styles/ColorPalettes.h"

namespace varnik {

struct TLegacySignTable;

inline constexpr std::string_view kSignLibStreamID = "Varnik20-SGNLIB";
inline constexpr std::int16_t kSignLibOldStreamClassID = 1607;
inline constexpr std::string_view kSignLibExtension = ".SGN";
// What the ASCII reader names a library.
inline constexpr std::string_view kSignTableDisplayName = "VARNIK-SGNTAB";

// Class ID 976. Once listed by the registry a library is only read; its rebuilt tables leave
// nothing for a look-up to fill in, so look-ups may share a lock.
class TGClass_SignLib : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DescriptorIdent = 1, DisplayNameIdent, SignsIdent };

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitProperties() override;
  void AssignRuntime(const TG_Varnik& source) override;
  void ConvertLegacyObject(TSObject& legacy) override;

  std::string Descriptor() const { return GetPVString(DescriptorIdent); }
  void SetDescriptor(std::string_view value) { SetPVString(DescriptorIdent, value); }
  std::string DisplayName() const { return GetPVString(DisplayNameIdent); }
  void SetDisplayName(std::string_view value) { SetPVString(DisplayNameIdent, value); }
  TGClass_BasicSigns* Signs() const;
  std::int32_t SignCount() const;
  // Null outside 0 to SignCount - 1.
  TGClass_BasicSign* Sign(std::int32_t Index) const;

  // Rebuilds the number index, the first of several signs with one number winning. WithExc
  // raises 1616 at the first repeated number (the index then holds the signs before it).
  void CreateNumberIdxTab(bool WithExc);
  // One colour per sign (name, background), and the first sign of each distinct background.
  void CreateColorTab();
  void CreateUniqueColorTab();
  // The index and both palettes rebuilt without raising; the signs' ident indexes completed.
  void RebuildRuntimeTables();

  // Numbers are looked up by their low 16 bits, as stored: -1 finds 65535 and 40000 is found.
  TGClass_BasicSign* GetSignByNumber(std::int32_t Number) const;  // null when unknown
  std::int32_t GetSignIndexByNumber(std::int32_t Number) const;    // 0 when unknown
  std::int32_t GetSignNumberByIndex(std::int32_t Index) const;     // -1 when no sign there
  std::string GetSignNameByIndex(std::int32_t Index) const;        // empty when no sign there
  // The first sign whose name equals AName ignoring case by the locale rule; -1 when none.
  std::int32_t GetSignIndexByName(std::string_view AName) const;

  // Made by InitRuntime (and by the rebuilds when missing).
  TGClass_ColorPalette* Colors() const { return FColors.get(); }
  TGClass_ColorPalette* UniqueColors() const { return FUniqueColors.get(); }

  // Replaces the signs by those of an ASCII sign table. Off is added (modulo 65536) to the
  // number of every sign but SgnNull ones. ActZeile answers the line being read (1-based).
  // Errors 1616, 1618 to 1621; the signs read so far stay, and the index and palettes are
  // rebuilt from them. ADescriptor is not used: the library keeps its descriptor.
  void CreateFromASCII(const std::vector<std::string>& Lines, std::string_view ADescriptor, std::int32_t Off,
                       std::int32_t& ActZeile);

  // Replaces descriptor, display name and signs by those of the older sign table.
  void ConvertLegacySignTable(const TLegacySignTable& legacy);

 private:
  std::unordered_map<std::uint16_t, std::int32_t> FNumb2Idx;
  std::unique_ptr<TGClass_ColorPalette> FColors;
  std::unique_ptr<TGClass_ColorPalette> FUniqueColors;
};

// A new library read from the class file (header checked, older tables converted), its
// descriptor then set to Descriptor. Any error is raised again with the line 1614 naming the
// descriptor on top of the file loader's lines, category EC_IOError.
std::unique_ptr<TGClass_SignLib> LoadSignLibFromFile(const std::string& FileName, std::string_view Descriptor);

// Offers class 976 for its class ID.
void ProvideSignLibraryClasses();

}  // namespace varnik
