// The per-user settings store that stands in for the registry: an ini-style file whose
// sections are key paths ("SOFTWARE\Varnik-System\System") holding typed values.
// Nothing is cached: every use loads the file afresh; changes are saved whole under a lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace varnik {

// The value kinds of the registry: string, DWORD and binary values.
enum class TSettingKind : std::uint8_t { Text, Integer, Binary };

struct TSettingValue {
  TSettingKind Kind = TSettingKind::Text;
  std::string Text;                  // Kind Text
  std::int32_t Integer = 0;          // Kind Integer
  std::vector<std::uint8_t> Bytes;   // Kind Binary

  static TSettingValue OfText(std::string_view text);
  static TSettingValue OfInteger(std::int32_t value);
  static TSettingValue OfBytes(std::vector<std::uint8_t> bytes);
  bool operator==(const TSettingValue&) const = default;
};

// A key path with its empty parts dropped ("A\\B\" gives "A\B"), as sections are stored.
std::string NormalizeSettingsPath(std::string_view path);

// The sections and values of one settings file. Key paths and value names compare without
// regard to ASCII case, as the registry's do; the first spelling written is kept.
class TUserSettings {
 public:
  // Malformed lines (and values outside any valid section header) are skipped.
  static TUserSettings Parse(std::string_view text);
  std::string Serialize() const;

  // Null when the section or the value is missing.
  const TSettingValue* Find(std::string_view section, std::string_view name) const;
  // The section is present itself or as the parent of a present sub-key.
  bool SectionExists(std::string_view section) const;
  // Creates the section when missing; replaces a value of any kind.
  void SetValue(std::string_view section, std::string_view name, TSettingValue value);
  // Removes the section with its values and all its sub-keys.
  void EraseSection(std::string_view section);
  // False when a section path holds a line break, which the file's line form cannot carry.
  bool PathsStorable() const;

 private:
  struct TSection {
    std::string Path;
    std::vector<std::pair<std::string, TSettingValue>> Values;
    std::unordered_map<std::string, std::size_t> ValueIndex;  // upper-cased name -> position
  };
  const TSection* FindSection(std::string_view normalizedPath) const;
  TSection& ObtainSection(std::string_view normalizedPath);
  static void PutValue(TSection& section, std::string_view name, TSettingValue value);

  std::vector<TSection> FSections;
  std::unordered_map<std::string, std::size_t> FSectionIndex;  // upper-cased path -> position
};

// VARNIK_SETTINGS_FILE when set, else $XDG_CONFIG_HOME (or $HOME/.config) +
// "/Varnik-System/settings.ini". Empty when no home folder can be found.
std::string UserSettingsFileName();

// The store as the file holds it; a missing or unreadable file gives an empty store.
TUserSettings LoadUserSettings(const std::string& fileName);

// Loads the file under an exclusive lock on fileName + ".lock", applies Change and saves the
// result through a temporary file renamed into place (mode 0600, missing folders 0700).
// Raises EVarnikError (EC_IOError) naming the file when the file cannot be read or written;
// the old file then stays as it was.
void ModifyUserSettings(const std::string& fileName, const std::function<void(TUserSettings&)>& Change);

}  // namespace varnik
