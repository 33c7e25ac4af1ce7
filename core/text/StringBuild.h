// Building texts: enclosing and stripping, appending and shortening, replacing and cleaning,
// HTML and URL encoding, trimming and filling, safe names, wildcard matching and edit distance.
// Lengths count characters; every function returns a new text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnik {

// Enclosing and stripping. With onlyIfMissing a side is only added when s lacks it
// (an empty s always gets both).
std::string EncloseWithPair(std::string_view s, char32_t openCh, char32_t closeCh,
                            bool onlyIfMissing);
std::string EncloseInParentheses(std::string_view s, bool onlyIfMissing);
std::string EncloseInBrackets(std::string_view s, bool onlyIfMissing);
std::string EncloseInDollars(std::string_view s, bool onlyIfMissing);
// ch + s + ch with every ch inside doubled: with the apostrophe, an SQL text literal.
std::string EncloseWithChar(std::string_view s, char32_t ch);
std::string EncloseInDoubleQuotes(std::string_view s);
// One leading ch, then one trailing ch, each removed independently.
std::string StripEnclosingChar(std::string_view s, char32_t ch);
std::string StripQuotes(std::string_view s);  // apostrophes, then double quotes

// Appending and shortening.
std::string AppendIfNotEmpty(std::string_view s, std::string_view suffix);
std::string ConcatWithSeparator(std::string_view s, std::string_view separator,
                                std::string_view item);
std::string AppendInBrackets(std::string_view s, std::string_view extra);        // s + " [x]"
std::string AppendInBracketsSpaced(std::string_view s, std::string_view extra);  // s + "   [x]"
std::string AppendNumberIfPositive(std::string_view s, std::int32_t n);
// "%MACRON" (any ASCII case) draws a bar over s with combining characters; any other
// suffix is appended.
std::string AppendSuffixOrMacron(std::string_view s, std::string_view suffix);
// The first maxLen characters + "..." when s is longer.
std::string TruncateWithEllipsis(std::string_view s, int maxLen);

// Replacing and cleaning.
std::string ReplaceChar(std::string_view s, char32_t oldCh, char32_t newCh);
std::string ReplaceChars(std::string_view s, std::u32string_view oldChars, char32_t newCh);
// Left to right, the inserted text not searched again; s unchanged for an empty oldText.
std::string ReplaceAll(std::string_view s, std::string_view oldText, std::string_view newText);
// Matches under locale upper-casing, inserts newText as written.
std::string ReplaceAllIgnoreCase(std::string_view s, std::string_view oldText,
                                 std::string_view newText);
// Removes those characters of chars that are one of ",;-+():"; others are ignored.
std::string RemoveListedSeparators(std::string_view s, std::u32string_view chars);
std::string RemoveControlChars(std::string_view s);  // codes 0 to 31
// A blank after "," and ";" unless one follows already or digits stand on both sides.
std::string InsertBlankAfterSeparators(std::string_view s);
// Text for an HTML page: "&", "<", ">", '"' and "'" as entities, so that it is safe between
// elements and inside a quoted attribute alike; all other characters stay as they are.
std::string HtmlEscape(std::string_view s);
// HtmlEscape, and the German umlauts and "ß" as entities too.
std::string EncodeHtmlEntities(std::string_view s);
// A URL query name or value percent-encoded: every byte but A-Z, a-z, 0-9 and "-._~" as "%XX"
// (RFC 3986, the UTF-8 bytes of the text), so that it survives any URL and attribute it lands in.
std::string EncodeURLQueryValue(std::string_view value);
// A link target for an HREF attribute or a link macro (which may hand it to a script): '"', "'",
// "<", ">", codes below 32 and an "&" that begins a character reference ("&#", "&name;",
// "&quot") percent-encoded, which the server decodes before reading parameters; all other bytes
// stay. Entities would be decoded before a script runs; percent escapes are not.
std::string EncodeLinkTarget(std::string_view target);
// Every "%" followed by two hex digits as its byte; any other "%" and every "+" stay.
std::string DecodePercentEscapes(std::string_view text);
// A request field whose value may be a secret (names holding PASSW, PWD or TOKEN, ignoring
// case, or AUTHORIZATION): kept out of error texts and of links that copy a request.
bool IsSecretFieldName(std::string_view name);
// Plain names for downloaded files: blanks to "_", umlauts and accents spelled out.
std::string ReplaceUmlautsAndBlanks(std::string_view s);
// At most 30 characters of 0-9, A-Z, a-z and codes 192 to 255, others become "_";
// a trailing "_<number>" survives shortening.
std::string MakeShortIdentifier(std::string_view s);

// Trimming and filling.
std::string TrimLeftChar(std::string_view s, char32_t ch);
std::string TrimLeftChars(std::string_view s, std::u32string_view chars);
std::string TrimRightChar(std::string_view s, char32_t ch);
std::string TrimRightChars(std::string_view s, std::u32string_view chars);
// Never cuts s.
std::string PadLeftChar(std::string_view s, char32_t ch, int width);
std::string RepeatChar(char32_t ch, int count);

// Matching and distance.
// Without caseSensitive both texts are locale-upper-cased. A manyChar matches any run, also
// none, so a used-up text matches a remaining pattern of manyChars only ("a" matches "a**").
bool MatchesWildcard(std::string_view text, std::string_view pattern, char32_t manyChar,
                     char32_t oneChar, bool caseSensitive);
bool MatchesMask(std::string_view text, std::string_view mask, bool caseSensitive);  // * and ?
// Insertion, deletion and substitution cost 1; characters compared by code.
std::int32_t LevenshteinDistance(std::string_view a, std::string_view b);

}  // namespace varnik
