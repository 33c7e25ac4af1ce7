// Code matching of layer queries against the code nodes of a SEP3 code tree.
#include "catalogues/sep3/SEP3Matching.h"

#include <algorithm>

#include "catalogues/dictionaries/Dictionary.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"

namespace varnik {

namespace {

// Decides whether a code node satisfies a layer query clause: the code must fit the search string,
// then the quantity filter, then the sign filter. A search string starting with INTREE is answered
// from the dictionary's code tree, any other is compared as a wildcard pattern. The two list
// variants repeat that single test over many node infos or many search strings. Subtree codes are
// cached in the object, so the first query for a subtree pays for collecting and sorting it and
// later ones just search.
constexpr std::string_view kInTree = "INTREE";

}  // namespace

bool TSEP3CodeMatching::CodeMatching(const TSEP3_NodeCodeInfo& NodeCodeInfo, const TGClass_Dictionary* TheDic,
                                     std::string_view SearchString, const TStringList& ListQuant,
                                     const TStringList& ListFZ) {
  bool matches = false;
  if (StartsTextAscii(SearchString, kInTree)) {
    // What follows the prefix is the tree code as it stands: "INTREE12" asks for the subtree of
    // "12".
    matches = InTree(TheDic, SearchString.substr(kInTree.size()), NodeCodeInfo.TheCode);
  } else {
    matches = MatchesWildcard(NodeCodeInfo.TheCode, SearchString, U'%', U'_', true);
  }
  return matches && CodeQuantOK(NodeCodeInfo, ListQuant) && CodeFZOK(NodeCodeInfo, ListFZ);
}

bool TSEP3CodeMatching::CodeMatchingInList(const TSEP3_NodeCodeInfoList& CodeList, const TGClass_Dictionary* TheDic,
                                           std::string_view SearchString, const TStringList& ListQuant,
                                           const TStringList& ListFZ) {
  return std::any_of(CodeList.begin(), CodeList.end(), [&](const auto& info) {
    return info != nullptr && CodeMatching(*info, TheDic, SearchString, ListQuant, ListFZ);
  });
}

bool TSEP3CodeMatching::NodeCodeMatchingInList(const TSEP3_NodeCodeInfo& NodeCodeInfo,
                                               const TGClass_Dictionary* TheDic, const TStringList& ListDef,
                                               const TStringList& ListQuant, const TStringList& ListFZ) {
  return std::any_of(ListDef.begin(), ListDef.end(), [&](const std::string& searchString) {
    return CodeMatching(NodeCodeInfo, TheDic, searchString, ListQuant, ListFZ);
  });
}

bool TSEP3CodeMatching::CodeQuantOK(const TSEP3_NodeCodeInfo& NodeCodeInfo, const TStringList& ListQuant) {
  // Nodes that are not of type sct_Code carry no quantity to filter by, so they pass whatever the
  // list holds.
  if (ListQuant.Empty() || NodeCodeInfo.TheType != sct_Code) return true;
  const std::int32_t quantity = NodeCodeInfo.Zahl == 0 ? 3 : NodeCodeInfo.Zahl;
  return ListQuant.IndexOf(std::to_string(quantity)) >= 0;
}

bool TSEP3CodeMatching::CodeFZOK(const TSEP3_NodeCodeInfo& NodeCodeInfo, const TStringList& ListFZ) {
  if (ListFZ.Empty()) return true;
  return ListFZ.IndexOf(std::string(1, NodeCodeInfo.FZ == 0 ? ' ' : NodeCodeInfo.FZ)) >= 0;
}

bool TSEP3CodeMatching::InTree(const TGClass_Dictionary* TheDic, std::string_view TreeCode,
                               std::string_view TheCode) {
  if (TheDic == nullptr || !TheDic->TREE_HasTree()) return false;
  // The key holds the dictionary's address, so an entry holds only while that dictionary lives and
  // its tree stays unchanged.
  auto key = std::make_pair(TheDic, std::string(TreeCode));
  auto found = FInTreeCodes.find(key);
  if (found == FInTreeCodes.end()) {
    std::vector<std::string> codes;
    std::vector<TGClass_DictionaryCode*> nodeCodes;
    TheDic->TREE_GetTreeNodeCodes(TheDic->TREE_GetTreeNodeByCode(TreeCode), nodeCodes);
    codes.reserve(nodeCodes.size());
    for (const TGClass_DictionaryCode* code : nodeCodes) codes.push_back(code->Code());
    // binary_search below needs this order; an empty result is stored too, so it is not collected
    // again.
    std::sort(codes.begin(), codes.end());
    found = FInTreeCodes.emplace(std::move(key), std::move(codes)).first;
  }
  return std::binary_search(found->second.begin(), found->second.end(), TheCode);
}

}  // namespace varnik
