// Code-page conversion through glibc's iconv; Windows code page N is iconv's "CP<N>".
#include "core/text/CodePage.h"

#include <iconv.h>

#include <cerrno>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/text/Utf8.h"

namespace varnik {
namespace {

constexpr char kDefaultChar = '?';

class TIconv {
 public:
  TIconv(const char* to, const char* from) : FHandle(iconv_open(to, from)) {}
  ~TIconv() {
    if (Valid()) iconv_close(FHandle);
  }
  TIconv(const TIconv&) = delete;
  TIconv& operator=(const TIconv&) = delete;

  bool Valid() const { return FHandle != reinterpret_cast<iconv_t>(-1); }

  // Converts as much of input as iconv accepts, appending to output; returns false on a
  // byte sequence iconv refuses or an incomplete one at the end, with input advanced to it.
  bool Convert(std::string_view& input, std::string& output) {
    char buffer[4096];
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    bool ok = true;
    while (inLeft > 0) {
      char* out = buffer;
      size_t outLeft = sizeof buffer;
      const size_t rc = iconv(FHandle, &in, &inLeft, &out, &outLeft);
      output.append(buffer, static_cast<size_t>(out - buffer));
      if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
        ok = false;
        break;
      }
    }
    input.remove_prefix(input.size() - inLeft);
    return ok;
  }

  void Reset() { iconv(FHandle, nullptr, nullptr, nullptr, nullptr); }

  // Writes out what the converter still holds: the CP1258 decoder keeps the last base
  // letter back to compose it with a following accent.
  void Finish(std::string& output) {
    char buffer[64];
    char* out = buffer;
    size_t outLeft = sizeof buffer;
    iconv(FHandle, nullptr, nullptr, &out, &outLeft);
    output.append(buffer, static_cast<size_t>(out - buffer));
  }

 private:
  iconv_t FHandle;
};

std::string CodePageName(int codePage) { return "CP" + std::to_string(codePage); }

// iconv_open loads the converter's tables on every call, which dominated reading files of many
// short texts: each thread keeps one converter per direction, set back to its initial state
// before each use. Null when iconv knows no such code page.
TIconv* CachedConverter(const char* to, const std::string& from) {
  thread_local std::unordered_map<std::string, std::unique_ptr<TIconv>> converters;
  std::unique_ptr<TIconv>& converter = converters[std::string(to) + '\0' + from];
  if (!converter) converter = std::make_unique<TIconv>(to, from.c_str());
  if (!converter->Valid()) return nullptr;
  converter->Reset();
  return converter.get();
}

}  // namespace

std::string AnsiToWide(std::string_view text, int codePage) {
  if (text.empty()) return {};
  TIconv* converter = CachedConverter("UTF-8", CodePageName(codePage));
  if (converter == nullptr) return {};
  std::string result;
  result.reserve(text.size() + text.size() / 2);
  while (!converter->Convert(text, result)) {
    converter->Finish(result);
    AppendUtf8(result, static_cast<unsigned char>(text.front()));
    text.remove_prefix(1);
  }
  converter->Finish(result);
  return result;
}

std::string AnsiToWideCyrillic(std::string_view text, bool cyrillic) {
  return AnsiToWide(text, cyrillic ? kCyrillicCodePage : kSystemAnsiCodePage);
}

// True when the code page leaves byte undefined; AnsiToWide reads such a byte as the
// character of the same code, and writing that character back gives the byte again.
bool IsUndefinedByte(const std::string& codePageName, unsigned char byte) {
  TIconv decoder("UTF-8", codePageName.c_str());
  const char bytes[] = {static_cast<char>(byte)};
  std::string_view input(bytes, 1);
  std::string ignored;
  return decoder.Valid() && !decoder.Convert(input, ignored);
}

std::string WideToAnsi(std::string_view text, int codePage) {
  if (text.empty()) return {};
  const std::string codePageName = CodePageName(codePage);
  TIconv* converter = CachedConverter(codePageName.c_str(), "UTF-8");
  if (converter == nullptr) return {};
  // Broken UTF-8 becomes U+FFFD first, so every refusal below is a whole character the
  // code page lacks, never a partial sequence.
  const std::string clean = U32ToUtf8(Utf8ToU32(text));
  std::string_view input = clean;
  std::string result;
  result.reserve(clean.size());
  while (!converter->Convert(input, result)) {
    converter->Finish(result);
    size_t length = 1;
    while (length < input.size() && (static_cast<unsigned char>(input[length]) & 0xC0) == 0x80) ++length;
    const char32_t refused = Utf8ToU32(input.substr(0, length)).front();
    const bool undefinedByte = refused >= 0x80 && refused <= 0xFF &&
                               IsUndefinedByte(codePageName, static_cast<unsigned char>(refused));
    result.push_back(undefinedByte ? static_cast<char>(refused) : kDefaultChar);
    input.remove_prefix(length);
  }
  converter->Finish(result);
  return result;
}

}  // namespace varnik
