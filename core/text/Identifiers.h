// The small identifiers and codes many subsystems produce or test: GUID texts, typed
// investigation IDs (INVID), time-stamp IDs, version texts, content types, colour and
// soil-colour codes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnik {

// ---- GUIDs and typed identifiers ----

// A new random (version 4) GUID: "{" 8-4-4-4-12 upper-case hexadecimal digits "}".
// Raises EVarnikError "Error creating GUID" when the system's random source fails.
std::string NewGUIDString();
// 8-4-4-4-12 hexadecimal digits (either case), bare or inside both braces, nothing else.
bool IsGUIDText(std::string_view S);

// The 16-character INVID: project ID (6), location number (4), type code (3), counter (3).
std::string BuildTypedID(std::string_view Prefix, std::int32_t Number, std::string_view TypeCode,
                         std::int32_t Counter);
// Characters 11 to 13 (fewer when ID is shorter).
std::string GetIDTypeCode(std::string_view ID);
// Prefix: the first six characters; Number: characters 7 to 10 read as a whole number (0
// when unreadable). True for a six-character prefix and a number other than 0.
bool SplitPrefixAndNumber(std::string_view ID, std::string& Prefix, std::int32_t& Number);
// The Number of SplitPrefixAndNumber when it succeeds, else -1.
std::int32_t GetIDNumber(std::string_view ID);

// ---- Time-stamp identifiers ----

// Base-35 digits ("0".."9", "A".."Y"), least significant first; empty for N <= 0.
std::string IntToBase35Reversed(std::int64_t N);
// The local-time milliseconds since 01.01.2000 00:00 in that form, cut or filled with "0"
// on the right to 10 characters.
std::string NewTimeStampID();
// NewTimeStampID until it differs from Last; Last receives it. Callers sharing Last
// serialise their calls.
std::string NewUniqueTimeStampID(std::string& Last);
// NewUniqueTimeStampID on one process-wide last ID under a lock: unique across threads.
std::string NewAutoCharID();

// ---- Versions ----

// "Major[.Minor[.Release]]", each a whole number; false for anything else (see the source).
bool SplitVersionNumbers(std::string_view S, std::int32_t& Major, std::int32_t& Minor, std::int32_t& Release);
// 3 when either text is no version; else 0 (A lower), 1 (equal) or 2 (A higher), comparing
// the major numbers only or, with AllParts, major, minor and release.
int CompareVersionText(std::string_view A, std::string_view B, bool AllParts);
// -1, 0 or 1 over the "."-separated numbers of A, each against B's number at the same place
// (0 when B has fewer); parts only B has are not compared.
int CompareDottedNumbers(std::string_view A, std::string_view B);

// ---- Small codes ----

// "127.0.0.1", "::1" or "0:0:0:0:0:0:0:1" (ASCII case rule).
bool IsLocalHostAddress(std::string_view S);
// The content type of a file served over HTTP, from its extension.
std::string MimeTypeFromFileExt(std::string_view FileName);
// "#RRGGBB" of a Windows colour value (red in the low byte).
std::string ColorToHtmlHex(std::uint32_t Color);
// A Munsell soil-colour notation ("10YR5.4", "N7.5"); Complete when the whole text has the
// full shape, not just the start of a code.
bool IsMunsellColorCode(std::string_view S, bool& Complete);
// S without a trailing grade digit from MinDigit to MaxDigit ("Gr2" gives "Gr" and 2); S
// itself and 0 when the last character is no such digit or follows ".", ":" or a digit.
std::string SplitTrailingDigit(std::string_view S, int MinDigit, int MaxDigit, int& Digit);
// The ground-water level symbol: 30 x 20 for draw kind 2, 15 x 30 for the others.
std::int32_t GroundWaterSymbolWidth(std::int32_t DrawKind);
std::int32_t GroundWaterSymbolHeight(std::int32_t DrawKind);

}  // namespace varnik
