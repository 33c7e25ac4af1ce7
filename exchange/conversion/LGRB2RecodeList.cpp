// The recode list of the LGRB2 conversion.
#include "exchange/conversion/LGRB2RecodeList.h"

#include "core/app/VarnikConfig.h"
#include "core/text/CodePage.h"
#include "core/text/TextCase.h"
#include "core/util/PathResolver.h"
#include "core/util/SafeFile.h"

namespace varnik {

void TLGRB2RecodeList::LoadFromBytes(std::string_view ABytes) {
  std::unordered_map<std::string, std::string> targets;
  // Line breaks of any platform; an unterminated last line counts.
  while (!ABytes.empty()) {
    const std::size_t end = ABytes.find_first_of("\r\n");
    const std::string_view line = ABytes.substr(0, end);
    if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
      const std::string name = UpperCaseLocale(AnsiToWide(line.substr(0, equals), kSystemAnsiCodePage));
      targets.try_emplace(name, AnsiToWide(line.substr(equals + 1), kSystemAnsiCodePage));
    }
    if (end == std::string_view::npos) break;
    ABytes.remove_prefix(end + 1);
  }
  FTargets = std::move(targets);
}

void TLGRB2RecodeList::LoadFromSystemLibrary() {
  // Stored folder values may use backslashes and any letter case.
  LoadFromBytes(ReadWholeFile(ResolveStoredPath(SystemLibraryFolder() + std::string(kLGRB2RecodeFileName))));
}

bool TLGRB2RecodeList::Translate(std::string_view ACode, std::string& ATranslation) const {
  const auto found = FTargets.find(UpperCaseLocale(ACode));
  if (found == FTargets.end() || found->second.empty()) return false;
  ATranslation = found->second;
  return true;
}

}  // namespace varnik
