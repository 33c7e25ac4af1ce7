// Design profiles: three estimate sequences of one parameter shown side by side in one edit table.
#include <array>
#include <string>

#include "core/app/LocalizeStrings.h"
#include "core/app/MethodList.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// Positions in a value table and in the edit table.
constexpr std::int32_t kDepthField = 3;
constexpr std::int32_t kValueField = 4;

struct TEstimate {
  const char* Prefix;
  std::int32_t Position;
};
constexpr std::array<TEstimate, 3> kEstimates = {{{"_DPBE:", 4}, {"_DPLE:", 5}, {"_DPHE:", 6}}};

TGClass_Record* FindByDepthText(const TGClass_Table& ATable, const std::string& ADepth) {
  for (std::int32_t i = 0; i < ATable.GetRecordCount(); ++i)
    if (ATable.FindRecord(i)->GetValue(kDepthField) == ADepth) return ATable.FindRecord(i);
  return nullptr;
}

// A row of the same depth text takes the value at the estimate's position; any other depth
// adds a copy of the sequence row with its value moved there.
void MergeEstimate(TGClass_Table& AEditTable, const TGClass_Table& ASequence, std::int32_t APosition) {
  for (std::int32_t i = 0; i < ASequence.GetRecordCount(); ++i) {
    const TGClass_Record* source = ASequence.FindRecord(i);
    const std::string value = source->GetValue(kValueField);
    if (TGClass_Record* row = FindByDepthText(AEditTable, source->GetValue(kDepthField))) {
      row->SetValue(APosition, value);
      continue;
    }
    TGClass_Record* row = AEditTable.AddRecord(source);
    if (APosition == kValueField) continue;
    row->SetValue(kValueField, "");
    row->SetValue(APosition, value);
  }
}

}  // namespace

void TGClass_VarnikObject::DATASEQ_PrepareDesignProfileTable(std::string_view AProfilName) {
  const TLongActionTokenScope longAction;
  TGClass_Table& editTable = *DATASEQ_EditDesignProfileTableNeeded();
  editTable.ClearRecords();
  editTable.GetTableStructure()->GetDescription()->DisplayName_LocalizeStrings()->SetupNew(AProfilName);
  for (const TEstimate& estimate : kEstimates)
    if (const TGClass_Table* sequence = DATASEQ_FindTableByName(std::string(estimate.Prefix) + std::string(AProfilName)))
      MergeEstimate(editTable, *sequence, estimate.Position);
  editTable.SortBySingleField(kDepthField, 'N');
  editTable.GetTableData()->RecordIDs_Create();
}

}  // namespace varnik
