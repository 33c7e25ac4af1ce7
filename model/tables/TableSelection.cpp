// GetSelection: records of one table into another as shared references, parents kept.
#include "model/tables/TableSelection.h"

#include <exception>
#include <memory>

#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/RequestCancel.h"
#include "core/util/VarnikError.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Selection.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"

namespace varnik {

namespace {

// Insert appends without touching the record's parent: the source keeps owning the record.
void AppendShared(TGClass_TableData& ATarget, TGClass_Record* ARecord) {
  ATarget.Insert(std::unique_ptr<TG_Object>(ARecord));
}

void SelectMatching(const TGClass_Table& ASource, std::string_view ASelection, TGClass_TableData& ATarget,
                    char32_t AMultiJoker, char32_t ASingleJoker) {
  const TGClass_TableData& data = *ASource.GetTableData();
  if (StartsTextAscii(ASelection, "%FIRST") || StartsTextAscii(ASelection, "%LAST")) {
    const std::int32_t index = data.CalculateFirstLastRecordIndex(ASelection);
    if (index >= 0 && index < data.RecordCount()) AppendShared(ATarget, data.Record(index));
    return;
  }
  std::string reduced;
  try {
    TSelectionParams params;
    const std::string prepared = BuildSelectionParameters(ASource.GetFieldDefs(), varnft_Text, ASelection, params);
    // The server shows no progress, so the per-record progress text is not built.
    for (std::int32_t i = 0; i < data.RecordCount(); ++i) {
      // The running request's own flag: an abort elsewhere never cuts this selection short.
      if (RequestCancelled()) break;
      reduced.clear();
      bool valueMissing = false;
      TGClass_Record* record = data.Record(i);
      if (EvaluateSelectionParameters(prepared, params, record, {}, reduced, false, false, valueMissing,
                                      AMultiJoker, ASingleJoker))
        AppendShared(ATarget, record);
    }
  } catch (const std::exception&) {
    std::string text = GetResourceText(kMsgLogicalConditionError) + ":\r\n\r\n" + std::string(ASelection);
    if (!reduced.empty()) text += "\r\n\r\n" + GetResourceText(kMsgReducedTo) + ":\r\n\r\n" + reduced;
    throw EVarnikError(kMsgLogicalConditionError, text);
  }
}

}  // namespace

void GetSelection(const TGClass_Table& ASource, std::string_view ASelection, TGClass_Table& ADstTable,
                  char32_t AMultiJoker, char32_t ASingleJoker) {
  if (ASelection.empty() || ASource.GetRecordCount() == 0) return;
  // Selecting a table into itself would list each record twice in one owning list.
  if (&ASource == &ADstTable) throw EVarnikError(kMsgSelectedIntoItself, GetResourceText(kMsgSelectedIntoItself));
  ReleaseSharedRecords(ADstTable);
  SelectMatching(ASource, ASelection, *ADstTable.GetTableData(), AMultiJoker, ASingleJoker);
}

bool TryGetSelection(const TGClass_Table& ASource, std::string_view ASelection, TGClass_Table& ADstTable,
                     std::string& AErrorText, char32_t AMultiJoker, char32_t ASingleJoker) {
  AErrorText.clear();
  try {
    GetSelection(ASource, ASelection, ADstTable, AMultiJoker, ASingleJoker);
    return true;
  } catch (const std::exception& error) {
    ReleaseSharedRecords(ADstTable);
    AErrorText = error.what();
    return false;
  }
}

void ReleaseSharedRecords(TGClass_Table& ATable) noexcept {
  for (std::unique_ptr<TG_Object>& record : ATable.GetTableData()->DeleteAll()) static_cast<void>(record.release());
}

}  // namespace varnik
