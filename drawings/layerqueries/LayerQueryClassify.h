// The classification run of layer queries: which layer classifications hold on each layer of a
// layer table, and their result values. The run's member functions belong to the layer query
// (LayerQueryObject.h); the formula substitution they share is declared here.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

class TStringList;

// Formulas with the names of the translated entries (name, tab, value) replaced by their
// values, ignoring case, in one pass: at each position the entries are tried in list order and
// a value put in is never searched again, so a record value holding another entry's name stays
// as it is. An entry without a value is left in the formula; UsesRefused tells that the formula
// names an entry of RefusedEntries. Made once per layer for all its formulas.
class TLayerParamReplacer {
 public:
  TLayerParamReplacer(const TStringList& ParamList, std::span<const std::int32_t> RefusedEntries);
  std::string Replace(std::string_view Formula, bool& UsesRefused) const;

 private:
  struct TName {
    std::u32string Upper;
    std::string Value;
    bool Refused = false;
  };
  std::vector<TName> FNames;
};

inline std::string ReplaceLayerParams(std::string_view Formula, const TStringList& ParamList,
                                      std::span<const std::int32_t> RefusedEntries, bool& UsesRefused) {
  return TLayerParamReplacer(ParamList, RefusedEntries).Replace(Formula, UsesRefused);
}

}  // namespace varnik
