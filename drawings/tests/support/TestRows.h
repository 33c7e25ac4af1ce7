// A row appended to a location object's table by field names, for the picture tests.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

// Appends the record first, numbered from the current count (the first row of an empty table gets
// 1), then sets the named fields; fields not listed are not touched. An unknown field name throws,
// and the record appended by then stays in the table.
inline TGClass_Record* AppendTestRow(TGClass_VarnikObject& AObject, std::string_view ATable,
                                     const std::vector<std::pair<std::string, std::string>>& AValues) {
  TGClass_Table* table = AObject.TABLES_TableNeeded(ATable);
  TGClass_Record* record = table->GetTableData()->AppendRecord(table->RecordCount() + 1, false);
  for (const auto& [field, value] : AValues) {
    const std::int32_t index = table->FindFieldIndex(field);
    if (index < 0) throw std::logic_error("no test field " + field);
    record->SetValue(index, value);
  }
  return record;
}

}  // namespace varnik
