// Operations on text lists and delimited texts: splitting and joining, Name=Value entries
// and switches, whole text files, the string hash of the response cache and the scrambler
// of encoded link parameter blocks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/StringList.h"

namespace varnik {

// Splitting and joining. A text ending in a delimiter gives a final empty part.
int SplitAtChars(std::string_view text, std::u32string_view delims, TStringList& list, bool ignoreEmpty,
                 bool trimItems);
int SplitAtChar(std::string_view text, char32_t delim, TStringList& list, bool ignoreEmpty, bool trimItems);
void AddSplitParts(TStringList& list, std::string_view text, char32_t delim, bool ignoreEmpty, bool trimItems);
// Non-blank trimmed lines; list may be null when only the answer is wanted.
bool SplitLines(std::string_view text, TStringList* list = nullptr);
// The growing prefixes of text at delim: "a b c" gives "a", "a b", "a b c".
void SplitToPrefixes(std::string_view text, char32_t delim, TStringList& list);
std::string JoinNonEmptyLines(const TStringList& list, std::string_view separator);
// Comma text: entries holding a blank (or another code up to 32), a comma or a double quote
// are enclosed in double quotes, a quote inside doubled.
std::string CommaText(const TStringList& list);
// Unlike SplitAtChar, no part follows a final delimiter here.
std::string GetDelimitedItem(std::string_view text, char32_t delim, int index);
// The index is taken as an unsigned 16-bit number; missing parts up to it are added empty.
std::string SetDelimitedItem(std::string_view text, std::string_view item, char32_t delim, int index);
// Each line wrapped at the last blank, "-" or TAB before column maxCol (not inside quoted
// passages), the lines joined by CR LF.
std::string WrapTextLines(std::string_view text, int maxCol);

// Names and values. Unlike TStringList::SetValue, SetListValue appends a missing name even
// with an empty value.
void SetListValue(TStringList& list, std::string_view name, std::string_view value);
void AddListValue(TStringList& list, std::string_view name, std::string_view value);
void DeleteListName(TStringList& list, std::string_view name);
void ReduceListToValues(TStringList& list);
bool GetListBool(const TStringList& list, std::string_view name, bool defaultValue);
bool GetListBoolNotFalse(const TStringList& list, std::string_view name, bool defaultValue);
bool IsListValueFalse(const TStringList& list, std::string_view name);
std::string GetDelimitedValue(std::string_view text, std::string_view name, char32_t delim);
std::string GetDelimitedValueOrEmpty(std::string_view text, std::string_view name, char32_t delim);
std::string SetDelimitedValue(std::string_view text, std::string_view name, std::string_view value,
                              char32_t delim);

// List positions and lists.
int IndexOfCaseSensitive(const TStringList& list, std::string_view text);
void AddUniqueColonToDot(const TStringList& source, TStringList& target);
void ReverseStringList(TStringList& list);
// Sorted, duplicates ignored, case-sensitive.
TStringList CreateSortedStringList();

// Whole files. Reading takes the encoding from the byte-order mark (none: the system ANSI
// code page); saving replaces the file through a temporary file beside it. A missing or
// unreadable file, or one that cannot be written, raises std::system_error naming it.
enum TTextEncoding : unsigned char { teAnsi, teUtf8, teUtf16LE, teUtf16BE };

// Broken UTF-8 becomes U+FFFD, as everywhere else text enters the system.
std::string CleanUtf8(std::string_view bytes);
std::string LoadTextFromFile(const std::string& fileName);
std::string LoadTextFromFileUTF8(const std::string& fileName);
TTextEncoding LoadListDetectEncoding(const std::string& fileName, TStringList& list);
void SaveTextToFile(const std::string& fileName, std::string_view text);
void SaveTextToFileUTF8(const std::string& fileName, std::string_view text);
// The lines, each followed by CR LF, in the system ANSI code page.
std::vector<std::uint8_t> StringListToByteArray(const TStringList& list);

// Rotate-left-5 xor hash over the UTF-16 code units; keys the HTTP response cache, so its
// values must never change.
std::int32_t StringHash(std::string_view text);

// Encoded parameter blocks of portal links. The output uses only URL-unreserved
// characters; the inverse gives the empty text for a block that is not well-formed.
std::string ScrambleLinkParams(std::string_view text);
std::string UnscrambleLinkParams(std::string_view block);

}  // namespace varnik
