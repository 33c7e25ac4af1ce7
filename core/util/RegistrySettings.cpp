// The settings functions over the per-user settings store; the registry's key paths are the
// store's section names.
#include "core/util/RegistrySettings.h"

#include <utility>

#include "core/text/StringSearch.h"
#include "core/util/ClassStream.h"
#include "core/text/StringList.h"
#include "core/util/UserSettings.h"

namespace varnik {

namespace {

// Maps registry-style reads and writes onto the user settings store, where a section name and a
// value name address a typed value. A read loads the store anew and gives the caller's default, or
// nothing, when the value is missing or of an unsuitable kind. A write goes through
// ModifyUserSettings, which hands a callback the store to change. Both sides build the section
// name with the same helper, so a value is found again under the Key and Section it was written
// with.
std::string KeyPath(std::string_view Key, std::string_view Section) {
  std::string path(kProductSettingsRoot);
  // Key follows the root with no separator between them, while Section always gets a backslash
  // before it. An empty Key therefore gives the root, a backslash and the section.
  path += Key;
  path += '\\';
  path += Section;
  return path;
}

const TSettingValue* FindValue(const TUserSettings& store, std::string_view Key, std::string_view Section,
                               std::string_view Name) {
  return store.Find(KeyPath(Key, Section), Name);
}

void WriteValue(std::string_view Key, std::string_view Section, std::string_view Name, TSettingValue value) {
  ModifyUserSettings(UserSettingsFileName(), [&](TUserSettings& store) {
    store.SetValue(KeyPath(Key, Section), Name, std::move(value));
  });
}

std::string NumberedName(std::string_view NamePrefix, int index) {
  std::string name(NamePrefix);
  name += std::to_string(index);
  return name;
}

}  // namespace

std::string RegReadString(std::string_view Key, std::string_view Section, std::string_view Name,
                          std::string_view Default) {
  const TUserSettings store = LoadUserSettings(UserSettingsFileName());
  const TSettingValue* value = FindValue(store, Key, Section, Name);
  // A value of another kind reads as missing: the registry refuses it as a text.
  if (value == nullptr || value->Kind != TSettingKind::Text) return std::string(Default);
  return value->Text;
}

void RegWriteString(std::string_view Key, std::string_view Section, std::string_view Name, std::string_view Value) {
  WriteValue(Key, Section, Name, TSettingValue::OfText(Value));
}

// Reads the same place as RegReadString, so a value written through either pair of functions is
// seen by the other.
std::string RegReadStringFixedRoot(std::string_view Key, std::string_view Section, std::string_view Name,
                                   std::string_view Default) {
  return RegReadString(Key, Section, Name, Default);
}

void RegWriteStringFixedRoot(std::string_view Key, std::string_view Section, std::string_view Name,
                             std::string_view Value) {
  RegWriteString(Key, Section, Name, Value);
}

// More lenient than RegReadBool: a text that parses as a 32-bit number counts too, so a stored
// text "42" reads as 42. Binary values and texts that do not parse give Default.
std::int32_t RegReadInteger(std::string_view Key, std::string_view Section, std::string_view Name,
                            std::int32_t Default) {
  const TUserSettings store = LoadUserSettings(UserSettingsFileName());
  const TSettingValue* value = FindValue(store, Key, Section, Name);
  if (value == nullptr) return Default;
  if (value->Kind == TSettingKind::Integer) return value->Integer;
  std::int32_t number = 0;
  if (value->Kind == TSettingKind::Text && TryParseInt32(value->Text, number)) return number;
  return Default;
}

void RegWriteInteger(std::string_view Key, std::string_view Section, std::string_view Name, std::int32_t Value) {
  WriteValue(Key, Section, Name, TSettingValue::OfInteger(Value));
}

bool RegReadBool(std::string_view Key, std::string_view Section, std::string_view Name, bool Default) {
  const TUserSettings store = LoadUserSettings(UserSettingsFileName());
  const TSettingValue* value = FindValue(store, Key, Section, Name);
  // Booleans are integer values only; a text "1" is not one.
  if (value == nullptr || value->Kind != TSettingKind::Integer) return Default;
  // Only 0 and 1 are booleans: a stored 2 gives Default, not true.
  if (value->Integer == 0) return false;
  if (value->Integer == 1) return true;
  return Default;
}

void RegWriteBool(std::string_view Key, std::string_view Section, std::string_view Name, bool Value) {
  WriteValue(Key, Section, Name, TSettingValue::OfInteger(Value ? 1 : 0));
}

void RegWriteBinaryStream(std::string_view Key, std::string_view Section, std::string_view Name,
                          const TVarnikStream& Stream) {
  WriteValue(Key, Section, Name, TSettingValue::OfBytes(Stream.Bytes()));
}

// Answers the number of bytes written to Stream. A result of 0 stands for a missing value, one of
// another kind and an empty binary value alike; in the first two cases Stream is left untouched.
std::int64_t RegReadBinaryStream(std::string_view Key, std::string_view Section, std::string_view Name,
                                 TVarnikStream& Stream) {
  const TUserSettings store = LoadUserSettings(UserSettingsFileName());
  const TSettingValue* value = FindValue(store, Key, Section, Name);
  if (value == nullptr || value->Kind != TSettingKind::Binary) return 0;
  const auto count = static_cast<std::int64_t>(value->Bytes.size());
  Stream.Write(value->Bytes.data(), count);
  return count;
}

void RegReadStringList(std::string_view Key, std::string_view Section, std::string_view NamePrefix,
                       TStringList& Strings, std::uint8_t MaxCount) {
  // Cleared before the lookup, so a missing list leaves Strings empty instead of keeping its
  // former lines.
  Strings.Clear();
  const TUserSettings store = LoadUserSettings(UserSettingsFileName());
  // One loaded store and one path serve the whole loop, so all lines come from the same state of
  // the settings.
  const std::string path = KeyPath(Key, Section);
  for (int index = 0; index < MaxCount; ++index) {
    const TSettingValue* value = store.Find(path, NumberedName(NamePrefix, index));
    // The first gap, non-text value or empty text ends the list. With prefix "File" and values
    // File0, File1 and File3, two strings are read and File3 is never looked up. MaxCount bounds
    // the loop; 0 reads nothing.
    if (value == nullptr || value->Kind != TSettingKind::Text || value->Text.empty()) break;
    Strings.Add(value->Text);
  }
}

void RegWriteStringList(std::string_view Key, std::string_view Section, std::string_view NamePrefix,
                        const TStringList& Strings) {
  ModifyUserSettings(UserSettingsFileName(), [&](TUserSettings& store) {
    const std::string path = KeyPath(Key, Section);
    // Without this, a shorter list would keep the tail of a longer one: after five lines, writing
    // three would leave numbers 3 and 4 to be read back. The whole section goes, including values
    // under other names, so a list needs a section of its own.
    store.EraseSection(path);
    for (int index = 0; index < Strings.Count(); ++index) {
      store.SetValue(path, NumberedName(NamePrefix, index), TSettingValue::OfText(Strings[index]));
    }
  });
}

void RegClearSection(std::string_view Key, std::string_view Section) {
  ModifyUserSettings(UserSettingsFileName(), [&](TUserSettings& store) {
    const std::string path = KeyPath(Key, Section);
    store.EraseSection(path);
    // Set after the erase, so the cleared section still holds one entry, named "Empty".
    store.SetValue(path, "Empty", TSettingValue::OfText(""));
  });
}

bool RegSectionExists(std::string_view Key, std::string_view Section) {
  return LoadUserSettings(UserSettingsFileName()).SectionExists(KeyPath(Key, Section));
}

std::string GetActiveDSUserName() {
  // The fallback is itself a display text, so a caller gets "ActiveDS not available" as the name
  // when no text value is stored. The section name carries its own trailing backslash, which stays
  // part of the path.
  return RegReadStringFixedRoot("", "System\\", "ActiveDSUserName", "ActiveDS not available");
}

}  // namespace varnik
