// Taking texts apart: single characters, membership and counting, cutting at a character or
// a sub-text, and the content of brackets, tags and bracketed list lines.
// Positions count characters from 1, indexes from 0; every function returns a new value.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace varnik {

class TStringList;

// Characters. An empty text gives the character with code 0.
char32_t FirstChar(std::string_view s);
char32_t LastChar(std::string_view s);
char32_t FirstCharUpper(std::string_view s);  // ASCII rule
std::string UpperFirstChar(std::string_view s);  // locale rule, first character only
std::string LowerFirstChar(std::string_view s);
std::string IncludeTrailingChar(std::string_view s, char32_t ch);

// Membership, counting and comparison.
bool CharInArray(char32_t ch, std::u32string_view chars);
bool IntegerInArray(std::int32_t value, std::span<const std::int32_t> values);
bool ConsistsOfChars(std::string_view s, std::u32string_view chars);
std::int32_t CountCharInText(std::string_view s, char32_t ch);
// Each match is removed before the next search, so matches the removal joins count too
// ("aabb" holds "ab" twice). With ignoreCase both texts are locale-upper-cased.
std::int32_t CountSubstring(std::string_view s, std::string_view subText, bool ignoreCase);
bool ContainsTextIgnoreCase(std::string_view subText, std::string_view text);
// ASCII case-insensitive comparison of the first count characters of each text.
std::int32_t CompareTextLeft(std::string_view s1, std::string_view s2, int count);

// Cutting at a character or a sub-text.
std::string CopyLeft(std::string_view s, int count);
std::string CopyBeforeChar(std::string_view s, char32_t ch, bool wholeIfMissing);
std::string CopyAfterChar(std::string_view s, char32_t ch, bool wholeIfMissing);
// Right-trimmed; empty when subText does not occur. Without caseSensitive the search runs
// on the locale-upper-cased texts, the result is cut from s as written.
std::string CopyBeforeText(std::string_view s, std::string_view subText, bool caseSensitive);
// Not trimmed; s itself when subText does not occur.
std::string CopyAfterText(std::string_view s, std::string_view subText, bool caseSensitive);
// The text before the first (or last) ch, else before the first (or last) TAB, else s;
// always right-trimmed.
std::string GetTextBeforeCharOrTab(std::string_view s, char32_t ch, bool first);
std::string GetTextAfterTab(std::string_view s);
std::string GetTextAfterLastDot(std::string_view s);
// Index of ch when only blanks stand between index start and it; -1 otherwise.
std::int32_t IndexOfCharAfterBlanks(std::string_view s, int start, char32_t ch);

// Brackets, tags and bracketed list lines.
// Content of the last bracket pair, nesting respected ("Sand [fine [1]]" gives "fine [1]").
std::string GetLastBracketContent(std::string_view s, char32_t openCh, char32_t closeCh);
// That content read as a 32-bit integer; -1 when it is not one.
std::int32_t GetLastBracketInteger(std::string_view s, char32_t openCh, char32_t closeCh);
// Position (from 1) of the first openCh whose pair closes, content between them; -1 and
// content untouched otherwise.
std::int32_t GetFirstBracketContent(std::string_view s, std::string& content, char32_t openCh,
                                    char32_t closeCh);
// The text from startTag to the following endTag, trimmed. An empty tag is never found.
std::string ExtractBetweenTags(std::string_view s, std::string_view startTag,
                               std::string_view endTag, bool trimIfNoStart, bool includeTags);
// Removes the " [...]" that AppendInBrackets writes: the last "[", what follows it and the
// one character before it.
std::string RemoveBracketSuffix(std::string_view s);
std::int32_t IndexOfNameBeforeBracket(const TStringList& list, std::string_view name,
                                      bool caseSensitive);
std::int32_t IndexOfBracketContent(const TStringList& list, std::string_view s);
std::int32_t IndexOfTextAfterTab(const TStringList& list, std::string_view s);

// Read an optional sign and decimal digits that fit the type, nothing else (no blanks, no
// "+-"); value is left as it was when they fail.
bool TryParseInt32(std::string_view text, std::int32_t& value);
bool TryParseInt64(std::string_view text, std::int64_t& value);
bool TryParseUInt32(std::string_view text, std::uint32_t& value);

}  // namespace varnik
