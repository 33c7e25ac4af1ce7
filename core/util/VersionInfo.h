// Version information of executables, the program's own version, the computer name and the
// maker-machine test. Executables on this server (ELF) carry no version resource: TVerInfo
// reports none with a clear error text; the program version comes from the build.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

// The fixed file-information record of a version resource (52 bytes, as Windows defines it).
struct TFixedFileInfo {
  std::uint32_t dwSignature = 0;
  std::uint32_t dwStrucVersion = 0;
  std::uint32_t dwFileVersionMS = 0;
  std::uint32_t dwFileVersionLS = 0;
  std::uint32_t dwProductVersionMS = 0;
  std::uint32_t dwProductVersionLS = 0;
  std::uint32_t dwFileFlagsMask = 0;
  std::uint32_t dwFileFlags = 0;
  std::uint32_t dwFileOS = 0;
  std::uint32_t dwFileType = 0;
  std::uint32_t dwFileSubtype = 0;
  std::uint32_t dwFileDateMS = 0;
  std::uint32_t dwFileDateLS = 0;
};
static_assert(sizeof(TFixedFileInfo) == 52, "the stored record size");

struct TTransRec {
  std::uint16_t Lang = 0;
  std::uint16_t CharSet = 0;
};

class TVerInfo {
 public:
  // A missing or unreadable file sets the error "Can't load version information"; a file
  // without a version resource (every executable of this server) leaves HasVerInfo false
  // with an error text saying so.
  explicit TVerInfo(std::string_view FileName);

  bool HasVerInfo() const { return FHasVerInfo; }
  const TFixedFileInfo& FixedFileInfo() const { return FFixedFileInfo; }
  int TranslationCount() const { return static_cast<int>(FTransTable.size()); }
  // Language and code page as eight lower-case hexadecimal digits; empty without version
  // information or for an index out of range.
  std::string GetTranslation(int Idx) const;
  // The value "\StringFileInfo\" + Trans + "\" + Name; empty when missing.
  std::string GetString(std::string_view Trans, std::string_view Name) const;
  std::string GetError() const { return FError; }

 private:
  TFixedFileInfo FFixedFileInfo;
  std::vector<TTransRec> FTransTable;
  bool FHasVerInfo = false;
  std::vector<std::uint8_t> FVerInfo;
  std::string FError;
};

// The program's version as the build defines it, every "," replaced by ".".
std::string GetProgramFileVersion();
// The host name without its domain, or the fully qualified name when Qualified (the host
// name itself when no domain is known); empty when the system gives none or it is longer
// than 260 characters.
std::string GetComputerNameText(bool Qualified);

// The maker machines: a network folder the program file may lie in and a list of computer
// names. Empty by default, so IsMakerMachine is false. Set at start-up.
void SetMakerMachineSettings(std::string NetworkFolder, std::vector<std::string> ComputerNames);
// True when the program file's path starts (ignoring case) with the network folder or the
// computer name equals (ignoring case) one of the names.
bool IsMakerMachine();

}  // namespace varnik
