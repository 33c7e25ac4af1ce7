// The state fields of an import preview: what each record will do, filled from the record and
// value states the build left in the records.
#include "exchange/imports/ImportStateFields.h"

#include <algorithm>
#include <vector>

#include "core/util/MessageIds.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/ImportRecordInfo.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {

// The codes must agree with the texts SetRecordStateFields writes: 1 to 4 in the write state, 1
// and 2 in the other two. The first entry has no field and stands for all records.
const std::array<TGMesImportRecStateFilter, 9> MesImportRecStateFilters{{
    {"", 0, kMsgWithoutFilter},
    {kImportWriteStateField, 1, kMsgNewRecords},
    {kImportWriteStateField, 2, kMsgRecordsUpdated},
    {kImportWriteStateField, 3, kMsgRecordsNotUpdated},
    {kImportWriteStateField, 4, kMsgRecordsNotImported},
    {kImportValidStateField, 1, kMsgRecordsWithErrors},
    {kImportValidStateField, 2, kMsgRecordsWithMissingInformation},
    {kImportUpdateStateField, 1, kMsgRecordsWithOverwrittenContents},
    {kImportUpdateStateField, 2, kMsgRecordsWithIgnoredContents},
}};

void AddStateFields(TGClass_Table& AImportData) {
  TGClass_FieldDefs& fields = *AImportData.GetFieldDefs();
  // The new name has to match the one RemoveStateFields looks for. A table without the field is
  // left as it is.
  if (TGClass_FieldDef* time = fields.FieldDef(fields.FindFieldIndex("SMPTIME"))) time->SetField_Name("_SMPTIME");
  fields.SetDateFieldDefToString();
  // The fields go behind the existing ones, so the indexes of the data fields stay valid.
  for (std::string_view name : {kImportValidStateField, kImportUpdateStateField, kImportWriteStateField})
    fields.AddFieldRes(name, "C", 5, 0, 0, 0, kMsgState);
}

void RemoveStateFields(TGClass_Table& AImportData, const TGClass_FieldDefs& ADataFields) {
  TGClass_FieldDefs& fields = *AImportData.GetFieldDefs();
  // Has to come before the loop below, which looks fields up in ADataFields by name and would not
  // find the time field under its changed name.
  if (TGClass_FieldDef* time = fields.FieldDef(fields.FindFieldIndex("_SMPTIME"))) time->SetField_Name("SMPTIME");
  for (std::int32_t i = 0; i < fields.FieldCount(); ++i) {
    TGClass_FieldDef& field = *fields.FieldDef(i);
    const TGClass_FieldDef* data = ADataFields.FieldDef(ADataFields.FindFieldIndex(field.Field_Name()));
    // The type is taken from the data field of the same name, since AddStateFields keeps no record
    // of the former types. A field without such a partner keeps its present type.
    if (data != nullptr && (data->IsDateField() || data->IsTimeStampField())) field.SetField_Type(data->Field_Type());
  }
  // All positions are collected before anything is removed, because removing one field would shift
  // those behind it. They are sorted since the names need not be found in table order; names not
  // found are left out.
  std::vector<std::int32_t> stateFields;
  for (std::string_view name : {kImportValidStateField, kImportUpdateStateField, kImportWriteStateField})
    if (const std::int32_t index = fields.FindFieldIndex(name); index >= 0) stateFields.push_back(index);
  std::sort(stateFields.begin(), stateFields.end());
  AImportData.RemoveFields(stateFields);
}

namespace {

std::int32_t ValidStateCode(const TGClass_GMesImportRecordValueInfos* AInfos) {
  if (AInfos == nullptr) return 0;
  // An invalid value outranks a missing one: a record with both gets 1 and is found by the error
  // filter, not by the one for missing information. Code 0 matches no filter.
  if (AInfos->HasValidState(gmivs_IsInValid)) return 1;
  return AInfos->HasValidState(gmivs_IsInValidEmpty) ? 2 : 0;
}

// Empty when no value is updated or ignored.
std::string UpdateStateCode(const TGClass_GMesImportRecordValueInfos* AInfos) {
  if (AInfos == nullptr) return {};
  // One overwritten value decides the code, so "2" marks records that have ignored values and no
  // overwritten ones.
  if (AInfos->HasUpdateState(gmius_Update)) return "1";
  return AInfos->HasUpdateState(gmius_NoUpdate) ? "2" : "";
}

}  // namespace

// Needs the fields from AddStateFields. The counts are added to and not reset here, so the caller
// must start with zeros to get the totals of one run.
void SetRecordStateFields(TGClass_Table& AImportData, TGMesImportRecordCounts& ACounts) {
  const std::int32_t validField = AImportData.FindFieldIndex(kImportValidStateField);
  const std::int32_t updateField = AImportData.FindFieldIndex(kImportUpdateStateField);
  const std::int32_t writeField = AImportData.FindFieldIndex(kImportWriteStateField);
  for (std::int32_t r = 0; r < AImportData.RecordCount(); ++r) {
    TGClass_Record* record = AImportData.FindRecord(r);
    if (record == nullptr) continue;
    const TGClass_GMesImportRecordInfo* info = record->GMesImportRecordInfo();
    // A record without import information counts as not importable, so from here on info is not
    // null.
    if (info == nullptr || !info->IsImportable()) {
      record->SetValue(writeField, "4");
      ++ACounts.CountNoImportRecords;
      // Puts an implausible record under the error filter as well. For other refused records the
      // valid state is not written.
      if (info != nullptr && info->RecordState() == gmirs_NotPlausible) record->SetValue(validField, "1");
      continue;
    }
    switch (record->RecordState()) {
      case trst_read:
        // Importable but nothing changed: kept, not updated.
        record->SetValue(writeField, "3");
        ++ACounts.CountKeepRecords;
        break;
      case trst_new:
      case trst_update: {
        const bool isNew = record->RecordState() == trst_new;
        record->SetValue(writeField, isNew ? "1" : "2");
        ++(isNew ? ACounts.CountNewRecords : ACounts.CountUpdateRecords);
        // A new record with a missing value and no updates gets write state "1", valid state "2"
        // and an empty update state. One without problems gets the valid state "0".
        record->SetValue(validField, std::to_string(ValidStateCode(info->ValueInfos())));
        record->SetValue(updateField, UpdateStateCode(info->ValueInfos()));
        break;
      }
      // Records in any other state get no codes and are not counted, so the four counts can add up
      // to less than the number of records.
      default: break;
    }
  }
}

}  // namespace varnik
