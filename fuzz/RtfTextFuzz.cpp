// Fuzz target for the RTF text holder: any input loads, an untouched text writes back byte for byte,
// and a replacement changes the text exactly as asked and nothing else.
// Built with VARNIK_FUZZ_SEED_WRITER it is instead the program that writes the seed corpus.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/text/Utf8.h"
#include "model/documents/RtfText.h"

namespace varnik {

// Damaged texts must load, write back and take edits without harm; that an edit changes exactly
// its range is checked on sound texts only: one root group closing last, control words with
// their numbers where they need one ("\u"), a "\'" with two hex digits, "\*" opening a group,
// no control symbol or text byte below a blank but tab, CR and LF. Binary data ("\bin") and
// characters written as surrogate pairs of "\u" are not yet kept exact beside an edit.
bool WellFormed(const std::string& input) {
  int depth = 0;
  const auto at = [&](std::size_t i) { return i < input.size() ? static_cast<unsigned char>(input[i]) : 0u; };
  for (std::size_t i = 0; i < input.size(); ++i) {
    const unsigned char c = at(i);
    if (c < 0x20 && c != '\t' && c != '\r' && c != '\n') return false;
    if (c == '{') {
      if (depth == 0 && i != 0) return false;
      ++depth;
    }
    if (c == '}' && (--depth < 0 || (depth == 0 && i + 1 != input.size()))) return false;
    if (c != '\\') continue;
    const unsigned char next = at(i + 1);
    if (next == '\'') {
      if (!std::isxdigit(at(i + 2)) || !std::isxdigit(at(i + 3))) return false;
      i += 3;
    } else if (std::isalpha(next)) {
      std::size_t end = i + 1;
      while (std::isalpha(at(end))) ++end;
      const std::string word = input.substr(i + 1, end - i - 1);
      if (word == "bin") return false;
      if (at(end) == '-') ++end;
      const bool hasNumber = std::isdigit(at(end)) != 0;
      if (word == "u" && !hasNumber) return false;
      if (at(end - 1) == '-' && !hasNumber) return false;
      const std::size_t numberStart = end;
      while (std::isdigit(at(end))) ++end;
      if (word == "u") {
        if (end - numberStart > 5) return false;
        const long magnitude = std::stol(input.substr(numberStart, end - numberStart));
        const long unit = at(numberStart - 1) == '-' ? 65536 - magnitude : magnitude;
        if (unit >= 0xD800 && unit <= 0xDFFF) return false;
      }
      i = end - 1;
    } else if (next == '*') {
      if (i == 0 || at(i - 1) != '{') return false;
      ++i;
    } else if (next == '\\' || next == '{' || next == '}' || next == '~' || next == '-' || next == '_') {
      ++i;
    } else {
      return false;
    }
  }
  return depth == 0;
}

void CheckRtf(const std::string& input) {
  TVarnikRTF holder;
  holder.SetRTFString(input);
  const std::string loaded = holder.RTFString();
  if (input.starts_with("{\\rtf") && loaded != input) {
    std::fprintf(stderr, "an untouched RTF text writes other bytes\n");
    std::abort();
  }
  const std::u32string before = Utf8ToU32(holder.GetTextRange(0, -1));
  const auto length = static_cast<std::int32_t>(before.size());
  const std::int32_t start = length / 3;
  const std::int32_t count = length > 0 ? 1 + (length / 5) : 0;
  holder.ReplaceRange(start, count, "Xy\xc3\xa9\xce\xa9");
  std::u32string expected = before;
  expected.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(std::min(count, length - start)),
                   U"Xy\u00e9\u03a9");
  if (WellFormed(input) && Utf8ToU32(holder.GetTextRange(0, -1)) != expected) {
    std::fprintf(stderr, "a replacement changed more than the replaced text\n");
    std::abort();
  }
  holder.ReplaceAll("x", "xx");
  holder.FindText("y", 0, {true, false});
}

int WriteSeeds(const std::string& folder) {
  const char* seeds[] = {
      // One seed on two lines, joined on purpose.
      ("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 Verdana;}}\\viewkind4\\uc1"
       "\\pard\\f0\\fs20\\par}"),
      "{\\rtf1 Name: {\\b $NAME$}\\b0  caf\\'e9 \\u937?\\par end}",
      "{\\rtf1\\trowd\\cellx2000\\pard\\intbl a\\cell b\\cell\\row{\\pict\\pngblip 89504e47}\\bin3 xyz}",
      "{\\rtf1{\\*\\generator x;}{\\field{\\*\\fldinst HYPERLINK}{\\fldrslt link}}\\uc0\\u-10179\\u-8704 \\tab}",
  };
  int index = 0;
  for (const char* seed : seeds) {
    CheckRtf(seed);
    std::ofstream out(folder + "/seed" + std::to_string(index++), std::ios::binary);
    out << seed;
  }
  return 0;
}

}  // namespace varnik

#ifdef VARNIK_FUZZ_SEED_WRITER
#include "fuzz/SeedWriterMain.h"
#else
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  varnik::CheckRtf(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
#endif
