// The steps that the measurement and the general-data runs of the import engine share: where a
// source field goes, which import fields are linked, the writing loop. Only the engine's sources
// use it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "catalogues/units/UnitAlgebra.h"
#include "exchange/imports/ImportLinks.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/RequestCancel.h"
#include "exchange/imports/MesImport.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/ImportRecordInfo.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {

// The general data's values begin after LOCID and RECID: the protocol counts from there.
inline constexpr std::int32_t kGenDataParameterStart = 2;

struct TGClass_GMesImport::TDestinationInfo {
  // The linked database field; empty without a link.
  std::string FieldName;
  std::int32_t FieldIndex = -1;
  std::unique_ptr<TAffineConstant> Converter;
};

// Every field counts one value when a link reaches it, none otherwise; no column stays fixed.
inline void MarkLinkedFields(const TGClass_GMesImportParameterLink& ALinks, TGClass_FieldDefs& AFields) {
  for (std::int32_t i = 0; i < AFields.FieldCount(); ++i) {
    TGClass_FieldDef& field = *AFields.FieldDef(i);
    field.ValueCount = ALinks.HasDatabaseParameter(field.Field_Name()) ? 1 : 0;
    field.SetIsLastFixedCol(false);
  }
}

// Each source record with values in order, after the progress report of its position; the
// walk ends when the request is cancelled.
inline void ForEachSourceRecord(TGClass_Table& ASource,
                                const std::function<void(std::int32_t, std::int32_t)>& AOnProgress,
                                const std::function<void(TGClass_Record&)>& ABody) {
  const std::int32_t count = ASource.RecordCount();
  for (std::int32_t n = 0; n < count; ++n) {
    if (AOnProgress) AOnProgress(n + 1, count);
    if (RequestCancelled()) break;
    TGClass_Record& source = *ASource.GetRecord(n);
    if (!source.IsEmpty()) ABody(source);
  }
}

// The import record of a source record: read, with a record info of its own and the source
// record as its tag, which the protocol shows.
inline TGClass_Record& AppendImportRecord(TGClass_Table& AImportData, TGClass_Record& ASource) {
  TGClass_Record& record = *AImportData.AppendRecord();
  record.SetRecordState(trst_read);
  record.SetRecordClassData(TG_Varnik::CreateRoot<TGClass_GMesImportRecordInfo>());
  record.VarnikTag = &ASource;
  return record;
}

// Every import record gets its protocol entry in order; the importable new and updated ones are
// written, with their invalid values cleared, each followed by the running text "Data record %d
// of %d" and the cancel check. False when the request was cancelled.
inline bool WriteImportRecords(TGClass_Table& AImportData, const TGMesImportRecordCounts& ACounts,
                               const std::function<void(const std::string&)>& AOnProgressText,
                               const std::function<void(std::int32_t, TGClass_Record&)>& AProtocol,
                               const std::function<void(TGClass_Record&, TRecordState)>& AWrite) {
  const std::int32_t total = ACounts.CountNewRecords + ACounts.CountUpdateRecords;
  std::int32_t written = 0;
  for (std::int32_t r = 0; r < AImportData.RecordCount(); ++r) {
    TGClass_Record& record = *AImportData.GetRecord(r);
    AProtocol(r + 1, record);
    const TGClass_GMesImportRecordInfo* info = record.GMesImportRecordInfo();
    const TRecordState state = record.RecordState();
    if (info == nullptr || !info->IsImportable() || (state != trst_new && state != trst_update)) continue;
    record.ClearInvalidValues();
    AWrite(record, state);
    ++written;
    if (AOnProgressText) AOnProgressText(GetResourceTextFmt(kMsgDataRecordOfCount, {written, total}));
    if (RequestCancelled()) return false;
  }
  return true;
}

}  // namespace varnik
