// Conversion between our UTF-8 text and the 8-bit Windows code pages of older files and
// outside systems (raw bytes in std::string), through iconv.
#pragma once

#include <string>
#include <string_view>

namespace varnik {

// The system's ANSI code page on this server.
constexpr int kSystemAnsiCodePage = 1252;
constexpr int kCyrillicCodePage = 1251;

// Bytes the code page does not define become the character of the same code, as the
// Windows tables do for them (WideToAnsi turns them back into the byte, so such files
// survive a load and save); a code page iconv does not know gives the empty text.
std::string AnsiToWide(std::string_view text, int codePage);
// Code page 1251 when cyrillic, else the system ANSI code page.
std::string AnsiToWideCyrillic(std::string_view text, bool cyrillic);
// Characters the code page lacks become its default character "?".
std::string WideToAnsi(std::string_view text, int codePage);

}  // namespace varnik
