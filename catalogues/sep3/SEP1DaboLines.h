// The DABO conversion lines of a converted layer: for each code of the SEP3 tree the line of
// the caller's conversion table that says where the code goes, with the quantity digits.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/text/StringList.h"

namespace varnik {

class TVarnikTreeSEP3;

// One list of a header code's attribute lines, named by the header line's column 1.
struct TDABONamedList {
  std::string Name;
  std::unique_ptr<TStringList> Lines;  // never null
};
// Owned by the caller; the lists stay valid while more are added.
using TDABONamedLists = std::vector<TDABONamedList>;

// Conversion table lines are columns separated by "|", counted from 0; column 0 is the code.
inline constexpr char32_t kDABOColumnDelimiter = U'|';

// AModus 1 collects the lines of all codes unchanged; any other value applies the full rules
// (quantity digits, header codes with their own lists). Both result lists are cleared first.
void GetDABOText(const TVarnikTreeSEP3& ATree, TStringList& ASVList, TDABONamedLists& ASubSVList,
                 const TStringList& AConvertList, std::uint8_t AModus);

}  // namespace varnik
