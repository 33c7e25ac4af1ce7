// The sign-table field of a cut code.
#include "catalogues/dictionaries/DictionaryConstants.h"

namespace varnik {

std::string_view SignTableFieldNameOfCutCode(std::int32_t cutCode) {
  if (cutCode < 4 || cutCode > 12) return {};
  return SignTableFieldNames[static_cast<std::size_t>(cutCode - 4)];
}

}  // namespace varnik
