// The per-user settings functions of every subsystem: texts, integers, Booleans, binary
// streams, numbered text lists and whole sections below the product's key.
// Each call loads the settings store, does one thing and (for writes) saves it; nothing is
// cached. Reads never fail; a write that cannot be saved raises EVarnikError (EC_IOError).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnik {

class TStringList;
class TVarnikStream;

// The product key; the key used is root + Key + "\" + Section.
inline constexpr std::string_view kProductSettingsRoot = "SOFTWARE\\Varnik-System\\";

std::string RegReadString(std::string_view Key, std::string_view Section, std::string_view Name,
                          std::string_view Default);
void RegWriteString(std::string_view Key, std::string_view Section, std::string_view Name, std::string_view Value);
std::string RegReadStringFixedRoot(std::string_view Key, std::string_view Section, std::string_view Name,
                                   std::string_view Default);
void RegWriteStringFixedRoot(std::string_view Key, std::string_view Section, std::string_view Name,
                             std::string_view Value);

// A text value that is a decimal integer is converted; Default when missing or not a number.
std::int32_t RegReadInteger(std::string_view Key, std::string_view Section, std::string_view Name,
                            std::int32_t Default);
void RegWriteInteger(std::string_view Key, std::string_view Section, std::string_view Name, std::int32_t Value);

// Only an integer value 0 or 1 counts; anything else (a text value included) gives Default.
bool RegReadBool(std::string_view Key, std::string_view Section, std::string_view Name, bool Default);
void RegWriteBool(std::string_view Key, std::string_view Section, std::string_view Name, bool Value);

// Writes the whole content of Stream, whatever its position.
void RegWriteBinaryStream(std::string_view Key, std::string_view Section, std::string_view Name,
                          const TVarnikStream& Stream);
// Writes the binary value into Stream at its position; the number of bytes (0 when missing).
std::int64_t RegReadBinaryStream(std::string_view Key, std::string_view Section, std::string_view Name,
                                 TVarnikStream& Stream);

// Strings gets NamePrefix + "0", "1", ... up to MaxCount values; the first missing or empty
// value ends the list.
void RegReadStringList(std::string_view Key, std::string_view Section, std::string_view NamePrefix,
                       TStringList& Strings, std::uint8_t MaxCount);
// Erases the Section with its sub-keys, then writes Strings as a numbered list from 0.
void RegWriteStringList(std::string_view Key, std::string_view Section, std::string_view NamePrefix,
                        const TStringList& Strings);
// Erases the Section and leaves it holding only the empty text value "Empty".
void RegClearSection(std::string_view Key, std::string_view Section);
bool RegSectionExists(std::string_view Key, std::string_view Section);

// The directory-service user name that a login component stores.
std::string GetActiveDSUserName();

}  // namespace varnik
