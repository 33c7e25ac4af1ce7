// The dictionary's code table for the lookup links of the query wrapper.
#include "catalogues/dictionaries/DictionaryTableExport.h"

#include "catalogues/dictionaries/Dictionary.h"

namespace varnik {

void TDictionaryTableExport::GetDictionaryAsTable(TVarnikMemTable& ATable, std::string_view AValueFieldName) const {
  FDictionary.GetDictionaryAsTable(ATable, AValueFieldName, "DisplayName");
}

}  // namespace varnik
