// The parameter names of a publication's definitions and the repeated-name rule.
#include "exchange/publications/PublicationParameterNames.h"

#include "core/text/StringList.h"
#include "exchange/publications/SQLParams.h"

namespace varnik {

std::vector<std::string> SQLParamNamesOf(const TG_Varnik* ADefinition) {
  std::vector<std::string> names;
  if (const auto* definition = dynamic_cast<const TGClass_SQLParamsDef*>(ADefinition))
    for (const TGClass_SQLParam* param : definition->TakingPart()) names.push_back(param->GetParamName());
  return names;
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
