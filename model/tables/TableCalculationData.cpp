// The copy of a table that a statistic or chart calculates on: rows outside an INVID list
// removed, selector texts applied.
#include <string>
#include <vector>

#include "core/text/StringList.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "model/tables/TableStatistics.h"

namespace varnik {

void RemoveRecordsNotInINVIDList(TGClass_Table& ATable, const TStringList* AINVIDList,
                                 std::string_view ALocationINVID) {
  if (AINVIDList == nullptr) return;
  const std::int32_t kind = ATable.GetTableStructure()->GetDescription()->Tab_Type();
  if (kind == 1) {
    if (AINVIDList->IndexOf(ALocationINVID) < 0) ATable.ClearRecords();
    return;
  }
  if (kind != 8 && kind != 9) return;
  const std::int32_t invidField = ATable.FindFieldIndex("INVID");
  for (std::int32_t i = ATable.GetRecordCount() - 1; i >= 0; --i) {
    const std::string invid = invidField < 0 ? std::string() : ATable.GetRecord(i)->GetValue(invidField);
    if (AINVIDList->IndexOf(invid) < 0) ATable.DeleteRecord(i);
  }
}

void PrepareDataForCalulation(TGClass_Table& ATable, const TGClass_Table& ASourceTable,
                              const TStringList* AINVIDList, std::string_view ALocationINVID,
                              const std::vector<std::string>& ASelectors) {
  ATable.AssignClass(&ASourceTable);
  ATable.ParentVarnik = ASourceTable.ParentVarnik;
  RemoveRecordsNotInINVIDList(ATable, AINVIDList, ALocationINVID);
  for (const std::string& selector : ASelectors) ATable.TryMakeSelection(selector, U'%', U'_');
}

void PrepareDataForCalulation(TGClass_Table& ATable, const TGClass_Table& ASourceTable,
                              const std::vector<std::string>& ASelectors) {
  PrepareDataForCalulation(ATable, ASourceTable, nullptr, {}, ASelectors);
}

}  // namespace varnik
