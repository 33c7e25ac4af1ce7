// The owner prefix of table names in SQL text; table names compare by the ASCII rule.
#include "query/OwnerNames.h"

#include <algorithm>

#include "core/text/TextCase.h"

namespace varnik {

namespace {

// The names that get the owner, sorted and without any that another one starts.
std::vector<std::string> NamesToPrefix(std::string_view ADBOwner, const std::vector<std::string>& ATableNames) {
  std::vector<std::string> names;
  for (const std::string& name : ATableNames)
    if (!name.empty() && !StartsTextAscii(name, ADBOwner)) names.push_back(name);
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return CompareTextAscii(a, b) < 0; });
  names.erase(std::unique(names.begin(), names.end(),
                          [](const std::string& a, const std::string& b) { return SameTextAscii(a, b); }),
              names.end());
  // A sorted list puts a prefix before the names it starts: walking up from the second entry
  // removes every name an earlier remaining one covers.
  std::vector<std::string> kept;
  for (const std::string& name : names) {
    const bool covered = std::any_of(kept.begin(), kept.end(),
                                     [&](const std::string& earlier) { return StartsTextAscii(name, earlier); });
    if (!covered) kept.push_back(name);
  }
  return kept;
}

// Inside a bound value's marker (":P" and its digits): such an occurrence is no table name.
bool InsideMarker(std::string_view AText, std::size_t APos) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t start = APos;
  while (start > 0 && isDigit(AText[start - 1])) --start;
  if (start == APos) {
    // At the "P": digits must follow.
    return start > 0 && AText[start - 1] == ':' && (AText[start] == 'P' || AText[start] == 'p') &&
           start + 1 < AText.size() && isDigit(AText[start + 1]);
  }
  return start >= 2 && (AText[start - 1] == 'P' || AText[start - 1] == 'p') && AText[start - 2] == ':';
}

// ASCII upper-casing keeps every byte position of UTF-8 text, so positions found in the
// upper-cased copies hold in the original.
std::string PrefixOccurrences(std::string_view AText, std::string_view AName, std::string_view ADBOwner) {
  const std::string upperText = UpperCaseAscii(AText);
  const std::string upperName = UpperCaseAscii(AName);
  const std::string upperOwner = UpperCaseAscii(ADBOwner);
  std::string result;
  std::size_t start = 0;
  for (std::size_t pos; (pos = upperText.find(upperName, start)) != std::string::npos; start = pos + AName.size()) {
    result.append(AText.substr(start, pos - start));
    const bool qualified = InsideMarker(AText, pos) || (pos >= ADBOwner.size() &&
                           std::string_view(upperText).substr(pos - ADBOwner.size(), ADBOwner.size()) == upperOwner);
    if (!qualified) result.append(ADBOwner);
    result.append(AText.substr(pos, AName.size()));
  }
  result.append(AText.substr(start));
  return result;
}

}  // namespace

std::string AddDBOwnerNames(std::string_view ADBOwner, const std::vector<std::string>& ATableNames,
                            std::string_view ASQL) {
  std::string sql(ASQL);
  if (ADBOwner.empty()) return sql;
  for (const std::string& name : NamesToPrefix(ADBOwner, ATableNames)) sql = PrefixOccurrences(sql, name, ADBOwner);
  return sql;
}

}  // namespace varnik
