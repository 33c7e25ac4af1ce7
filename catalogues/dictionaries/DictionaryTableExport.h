// A dictionary as the lookup links of the SQL layer's query wrapper see it: its codes with their
// default long texts as a two-column memory table.
#pragma once

#include <string_view>

#include "sql/QueryWrapper.h"

namespace varnik {

class TGClass_Dictionary;

// Kept apart from the dictionary class so that the dictionary header stays free of the SQL layer.
class TDictionaryTableExport final : public IVarnikDictionaryTableExport {
 public:
  explicit TDictionaryTableExport(const TGClass_Dictionary& dictionary) : FDictionary(dictionary) {}
  // The code in AValueFieldName, its default long text in "DisplayName", in code order.
  void GetDictionaryAsTable(TVarnikMemTable& ATable, std::string_view AValueFieldName) const override;

 private:
  const TGClass_Dictionary& FDictionary;
};

}  // namespace varnik
