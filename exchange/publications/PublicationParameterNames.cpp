// The parameter names of a publication's definitions and the repeated-name rule.
#include "exchange/publications/PublicationParameterNames.h"

#include "core/text/StringList.h"

namespace varnik {

std::vector<std::string> SQLParamNamesOf(const TG_Varnik*) {
  // The parameter definition is stored as it was read until its class is built: it names none.
  return {};
}

std::string RepeatedParameterName(const std::vector<std::vector<std::string>>& ANamesPerDefinition) {
  // As a sorted string list compares: ignoring case.
  TStringList seen;
  seen.SetCaseSensitive(false);
  seen.SetSorted(true);
  for (const std::vector<std::string>& names : ANamesPerDefinition) {
    std::string repeated;
    for (const std::string& name : names) {
      if (seen.IndexOf(name) >= 0)
        repeated = name;
      else
        seen.Add(name);
    }
    if (!repeated.empty()) return repeated;
  }
  return {};
}

}  // namespace varnik
