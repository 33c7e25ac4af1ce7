// A data sequence of a test object with (depth, value) rows; the object's sequences count as
// loaded, so that nothing is read from a database.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "core/util/BoreholeTypes.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

inline TGClass_Table& AddTestSequence(TGClass_VarnikObject& AObject, std::string_view AName,
                                      const std::vector<std::pair<const char*, const char*>>& ARows) {
  if (AObject.TABLES_FindTable("SNDREG") == nullptr) AObject.TTABS_CreateTempTableSet(CatT_DataSequence);
  AObject.DataSeqDataLoaded = true;
  TGClass_Table& table = *AObject.DATASEQ_TableNeeded(AName);
  for (const auto& [depth, value] : ARows) {
    TGClass_Record* record = table.AppendRecord();
    record->SetValue(3, depth);
    record->SetValue(4, value);
  }
  return table;
}

}  // namespace varnik
