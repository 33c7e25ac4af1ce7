// Whether a code node of a SEP3 code tree matches a layer query's pattern, code list or subtree
// of the dictionary's code tree ("INTREE"), filtered by quantity and sign suffix.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogues/sep3/SEP3Tree.h"

namespace varnik {

class TGClass_Dictionary;
class TStringList;

// One object per tree in use: the codes below an "INTREE" node are collected once per
// dictionary and code, since layer queries match every node against every clause.
class TSEP3CodeMatching {
 public:
  // A pattern with "%" and "_" (case-sensitive), or "INTREE" (any case) followed by a code.
  bool CodeMatching(const TSEP3_NodeCodeInfo& NodeCodeInfo, const TGClass_Dictionary* TheDic,
                    std::string_view SearchString, const TStringList& ListQuant, const TStringList& ListFZ);
  // Any node information of the list, in order, stopping at the first that matches.
  bool CodeMatchingInList(const TSEP3_NodeCodeInfoList& CodeList, const TGClass_Dictionary* TheDic,
                          std::string_view SearchString, const TStringList& ListQuant, const TStringList& ListFZ);
  // Any search string of ListDef, in order, stopping at the first that matches.
  bool NodeCodeMatchingInList(const TSEP3_NodeCodeInfo& NodeCodeInfo, const TGClass_Dictionary* TheDic,
                              const TStringList& ListDef, const TStringList& ListQuant, const TStringList& ListFZ);

  // An empty list passes; a quantity of 0 is looked up as "3".
  static bool CodeQuantOK(const TSEP3_NodeCodeInfo& NodeCodeInfo, const TStringList& ListQuant);
  // An empty list passes; a code without sign suffix is looked up as a blank.
  static bool CodeFZOK(const TSEP3_NodeCodeInfo& NodeCodeInfo, const TStringList& ListFZ);

 private:
  bool InTree(const TGClass_Dictionary* TheDic, std::string_view TreeCode, std::string_view TheCode);

  // Sorted codes of the subtree, per dictionary and tree code.
  std::map<std::pair<const TGClass_Dictionary*, std::string>, std::vector<std::string>> FInTreeCodes;
};

}  // namespace varnik
