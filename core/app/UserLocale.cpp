// Maps POSIX locale names to Windows primary language IDs.
#include "core/app/UserLocale.h"

#include <cstdlib>
#include <string>

#include "core/text/TextCase.h"

namespace varnik {
namespace {

struct LanguageCode {
  std::string_view Code;  // ISO 639-1
  std::int32_t PrimaryLanguageID;
};

constexpr LanguageCode kLanguageCodes[] = {
    {"de", 7},  {"en", 9},  {"fr", 12}, {"ru", 25}, {"it", 16}, {"pt", 22},
    {"tr", 31}, {"es", 10}, {"nl", 19}, {"pl", 21}, {"sv", 29},
};

}  // namespace

std::int32_t PrimaryLanguageIDOfLocaleName(std::string_view localeName) {
  const std::string code = LowerCaseAscii(localeName.substr(0, localeName.find_first_of("_.@")));
  for (const auto& entry : kLanguageCodes)
    if (entry.Code == code) return entry.PrimaryLanguageID;
  return 0;
}

std::int32_t UserPrimaryLanguageID() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return PrimaryLanguageIDOfLocaleName(value);
  }
  return 0;
}

}  // namespace varnik
