// The query helper's lists, their filling from a dictionary and the norm-text uniqueness test.
#include "catalogues/dictionaries/DictionaryQueryHelper.h"

#include <algorithm>

#include "catalogues/dictionaries/Dictionary.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/util/Messages.h"

namespace varnik {

namespace {

// Fills a query helper's parallel line and object lists from a dictionary and copies the lines
// that match the typed text into a destination list. SEARCH_FillQueryHelper picks the candidate
// codes by prefix or class selection, drops those outside the input category and feeds the code,
// long-text and norm-text lists in one pass. GetVisibleList then reads the one list that the
// process-wide settings select. SEARCH_UniqueDinCodes runs the same filling on a fresh helper and
// keeps just the duplicate flag and whether norm texts exist.
bool StartsTextLocale(std::string_view text, std::string_view prefix) {
  const std::string upperText = UpperCaseLocale(text);
  return upperText.starts_with(UpperCaseLocale(prefix));
}

}  // namespace

void TDictionaryQueryList::Add(std::string line, TG_Varnik* object) {
  // The string list decides the position, and a sorted one may insert in the middle, so the object
  // goes in at the same index. A negative index means the line was not taken; adding the object
  // anyway would shift every later pair.
  const int index = Lines.Add(std::move(line));
  if (index < 0) return;
  Objects.insert(Objects.begin() + std::min<std::ptrdiff_t>(index, static_cast<std::ptrdiff_t>(Objects.size())), object);
}

TDictionaryQueryListSettings& DictionaryQueryListSettings() {
  static TDictionaryQueryListSettings settings;
  return settings;
}

TDictionaryQueryHelper::TDictionaryQueryHelper() : ListLanguage(UserDataInputLanguage) {
  LongCodes.Lines.SetDuplicates(dupAccept);
  LongCodes.Lines.SetSorted(true);
}

void TDictionaryQueryHelper::Clear() {
  LongCodes.Clear();
  ShortCodes.Clear();
  DINCodes.Clear();
  DuplDinCodes = false;
}

void TDictionaryQueryHelper::GetVisibleList(std::string_view SearchText, TDictionaryQueryList& DestList) const {
  DestList.Clear();
  const TDictionaryQueryListSettings& settings = DictionaryQueryListSettings();
  const TDictionaryQueryList* shown = settings.ShownList == 0   ? &LongCodes
                                      : settings.ShownList == 1 ? &ShortCodes
                                      : settings.ShownList == 2 ? &DINCodes
                                                                : nullptr;
  // DestList is already cleared, so an unknown ShownList gives an empty result, not the previous
  // one.
  if (shown == nullptr) return;
  for (int i = 0; i < shown->Lines.Count(); ++i) {
    const std::string& line = shown->Lines[i];
    // Every line contains the empty text: nothing typed shows the whole list.
    const bool matches = SearchText.empty() || (settings.MatchContains ? ContainsTextIgnoreCase(SearchText, line)
                                                                       : StartsTextLocale(line, SearchText));
    if (matches) DestList.Add(line, shown->Objects[static_cast<std::size_t>(i)]);
  }
}

void TGClass_Dictionary::SEARCH_FillQueryHelper(TDictionaryQueryHelper& QueryHelper) const {
  const TResourceLanguage language =
      QueryHelper.ListLanguage == gstr_automatic ? CurrentUILanguage : QueryHelper.ListLanguage;
  // Search IDs are looked up only when a list language is defined and differs from the
  // dictionary's default standard.
  const bool useDefault = !QueryHelper.DefineListLanguage ||
                          DictionaryResourceLanguage(Description()->DefaultStandard()) == language;
  const std::vector<std::int32_t> searchIDs = useDefault ? std::vector<std::int32_t>{} : DictionarySearchIDs(language);
  QueryHelper.Clear();

  const TDictionaryQueryRestriction& restriction = QueryHelper.Restriction;
  std::vector<TGClass_DictionaryCode*> candidates;
  if (restriction.ClassNodes.empty()) {
    for (std::int32_t i = 0; i < Codes()->Count(); ++i)
      if (TGClass_DictionaryCode* code = Codes()->CodeAt(i); code->Code().starts_with(restriction.CodeStartsWith))
        candidates.push_back(code);
  } else {
    // The class selection replaces the prefix filter.
    TREE_GetCodesForClassData(restriction.ClassNodes, candidates);
  }
  for (TGClass_DictionaryCode* code : candidates) {
    if (!restriction.InputCategory.empty() && !code->CodeHasInputCategory(restriction.InputCategory)) continue;
    QueryHelper.ShortCodes.Add(code->Code(), code);
    code->AddLongToList(useDefault, searchIDs, QueryHelper.LongCodes.Lines, QueryHelper.LongCodes.Objects);
    const std::string norm = code->DefaultNormText();
    if (norm.empty()) continue;
    const std::vector<std::string>& norms = QueryHelper.DINCodes.Lines.Lines();
    // Norm texts are compared exactly, case included. If codes A and B share one, the list keeps
    // A's line, B is left out and the flag is raised; empty norm texts were skipped above and
    // never count as duplicates.
    if (std::find(norms.begin(), norms.end(), norm) != norms.end())
      QueryHelper.DuplDinCodes = true;
    else
      QueryHelper.DINCodes.Add(norm, code);
  }
}

bool TGClass_Dictionary::SEARCH_UniqueDinCodes(bool& DinCodesEmpty) const {
  TDictionaryQueryHelper helper;
  SEARCH_FillQueryHelper(helper);
  // Without any norm text the result is true as well, so callers need both values.
  DinCodesEmpty = helper.DINCodes.Lines.Empty();
  return !helper.DuplDinCodes;
}

}  // namespace varnik
