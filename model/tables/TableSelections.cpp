// Whole-table selection, interpretation and the merge of sample date and time into one
// time-stamp column: what the frame results of single queries need of a loaded table.
#include <string>

#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"

namespace varnik {

void TGClass_Table::MakeSelection(std::string_view ASelection, char32_t AMultiJoker,
                                  char32_t ASingleJoker) {
  GetTableData()->MakeSelection(*GetFieldDefs(), ASelection, AMultiJoker, ASingleJoker);
}

void TGClass_Table::TryMakeSelection(std::string_view ASelection, char32_t AMultiJoker,
                                     char32_t ASingleJoker) noexcept {
  if (ASelection.empty()) return;
  try {
    MakeSelection(ASelection, AMultiJoker, ASingleJoker);
  } catch (...) {
    // The callers apply optional selectors: a selector that does not fit the table is ignored.
  }
}

void TGClass_Table::MakeInterpretation(TSVO_InterpretationTypes AWhatToDo) {
  const TGClass_FieldDefs& fieldDefs = *GetFieldDefs();
  for (std::int32_t r = 0; r < GetRecordCount(); ++r)
    FindRecord(r)->MakeInterpretation(fieldDefs, AWhatToDo);
}

void TGClass_Table::MakeMesLoadInterpretation() {
  const TGClass_FieldDefs& fieldDefs = *GetFieldDefs();
  for (std::int32_t r = 0; r < GetRecordCount(); ++r) FindRecord(r)->MakeMesLoadInterpretation(fieldDefs);
}

void TGClass_Table::BuildSMPDATTIM() {
  TGClass_FieldDefs* fieldDefs = GetFieldDefs();
  TStringList prefixes{""};
  TStringList tableNames;
  fieldDefs->GetTableNames(tableNames);
  for (const std::string& tableName : tableNames) prefixes.Add(tableName + ":");

  std::string prefix;
  std::int32_t dateField = -1;
  std::int32_t timeField = -1;
  for (const std::string& candidate : prefixes) {
    dateField = fieldDefs->FindFieldIndex(candidate + "SMPDATE");
    timeField = fieldDefs->FindFieldIndex(candidate + "SMPTIME");
    if (dateField >= 0 && timeField >= 0) {
      prefix = candidate;
      break;
    }
  }
  if (dateField < 0 || timeField < 0) return;

  const TGClass_FieldDef* stampDef = fieldDefs->AddField(prefix + "SMPDATTIM", "S", 20, 10, 0, 0,
                                                         GetResourceText(kMsgKindTimestamp));
  const std::int32_t stampField = fieldDefs->FieldCount() - 1;
  for (std::int32_t r = 0; r < GetRecordCount(); ++r) {
    TGClass_Record* record = FindRecord(r);
    record->SetValueTimeStamp(stampField, record->GetValueTimeStamp(dateField, timeField));
  }

  // The time stamp takes the date's place; date and time columns go.
  auto kept = CreateRoot<TGClass_FieldDefs>();
  for (std::int32_t i = 0; i < stampField; ++i) {
    if (i == timeField) continue;
    kept->InsertFieldDefCopy(kept->FieldCount(), i == dateField ? *stampDef : *fieldDefs->FieldDef(i));
  }
  AdoptFieldDefs(*kept);
}

}  // namespace varnik
