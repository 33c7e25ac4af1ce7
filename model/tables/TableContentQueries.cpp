// Queries over a table's contents: values added to every record, spreadsheet dates turned into
// text, which fields hold values, look-ups by a field's content and the detail records of a key.
#include <algorithm>
#include <cmath>

#include "core/text/StringList.h"
#include "core/util/FieldTypes.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"

namespace varnik {

namespace {

// A timestamp is a whole day when it equals its day within 1e-12 of the smaller magnitude, and
// at least within 1e-12.
bool IsWholeDay(double AValue) {
  const double day = std::round(AValue);
  const double tolerance = std::max(1e-12, 1e-12 * std::min(std::fabs(AValue), std::fabs(day)));
  return std::fabs(AValue - day) <= tolerance;
}

}  // namespace

void TGClass_Table::AddValuesToAllRecords(const TGClass_Record& ASource, std::int32_t ASourceCount,
                                          std::int32_t AStartIndex, bool ACopyExtMesData) {
  for (std::int32_t i = 0; i < GetRecordCount(); ++i)
    GetRecord(i)->AddValues(ASource, ASourceCount, AStartIndex, ACopyExtMesData);
}

void TGClass_Table::ConvertXLSDates() {
  TGClass_FieldDefs& fields = *GetFieldDefs();
  for (std::int32_t f = 0; f < fields.FieldCount(); ++f) {
    TGClass_FieldDef& field = *fields.FieldDef(f);
    const TVarnikFieldType type = field.FieldTypeType();
    if (type != varnft_Date && type != varnft_TimeStamp) continue;
    if (type == varnft_TimeStamp)
      for (std::int32_t r = 0; r < GetRecordCount(); ++r) {
        TGClass_Record& record = *GetRecord(r);
        if (record.GetValue(f).empty()) continue;
        const double stamp = record.GetValueTimeStamp(f);
        if (!std::isnan(stamp) && IsWholeDay(stamp)) record.SetValueDate(f, std::round(stamp));
      }
    field.SetField_Type("C");
  }
}

std::int32_t TGClass_Table::GetFieldValueCount(std::int32_t AFieldNr) const {
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < GetRecordCount(); ++i)
    if (!GetRecord(i)->GetValue(AFieldNr).empty()) ++count;
  return count;
}

bool TGClass_Table::HasFieldValue(std::int32_t AFieldNr, std::string_view AValue) const {
  for (std::int32_t i = 0; i < GetRecordCount(); ++i)
    if (GetRecord(i)->GetValue(AFieldNr) == AValue) return true;
  return false;
}

void TGClass_Table::GetFieldsWithContent(TStringList& AFieldList, std::int32_t ParameterStart) const {
  AFieldList.Clear();
  const TGClass_FieldDefs& fields = *GetFieldDefs();
  for (std::int32_t f = std::max(ParameterStart, 0); f < fields.FieldCount(); ++f)
    if (GetFieldValueCount(f) > 0) AFieldList.Add(fields.FieldDef(f)->Field_Name());
}

void TGClass_Table::GetUsedFieldsValue(TStringList& AFieldList, std::string_view AValue,
                                       std::int32_t AParameterStart) const {
  AFieldList.Clear();
  const TGClass_FieldDefs& fields = *GetFieldDefs();
  for (std::int32_t f = std::max(AParameterStart, 0); f < fields.FieldCount(); ++f)
    if (HasFieldValue(f, AValue)) AFieldList.Add(fields.FieldDef(f)->Field_Name());
}

std::string TGClass_Table::GetFieldContentByFieldContent(std::string_view AResult, std::string_view AField,
                                                         double AContent) const {
  const std::int32_t result = FindFieldIndex(AResult);
  const std::int32_t field = FindFieldIndex(AField);
  if (result < 0 || field < 0) return {};
  const TGClass_Record* record = GetTableData()->FindRecordByFieldValue(field, AContent);
  return record != nullptr ? record->GetValue(result) : std::string();
}

std::int32_t TGClass_Table::DetailRecordCount(std::int32_t ADetailKeyIndex, std::string_view AMasterKey) const {
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < GetRecordCount(); ++i)
    if (GetRecord(i)->GetValue(ADetailKeyIndex) == AMasterKey) ++count;
  return count;
}

TGClass_Record* TGClass_Table::FindDetailRecord(std::int32_t ARecordIndex, std::int32_t ADetailKeyIndex,
                                                std::string_view AMasterKey) const {
  std::int32_t position = 0;
  for (std::int32_t i = 0; i < GetRecordCount(); ++i) {
    TGClass_Record* record = GetRecord(i);
    if (record->GetValue(ADetailKeyIndex) != AMasterKey) continue;
    if (position++ == ARecordIndex) return record;
  }
  return nullptr;
}

std::int32_t TGClass_Table::GetDetailRecordIndex(const TGClass_Record* ADetailARecord, std::int32_t ADetailKeyIndex,
                                                 std::string_view AMasterKey) const {
  std::int32_t position = 0;
  for (std::int32_t i = 0; i < GetRecordCount(); ++i) {
    const TGClass_Record* record = GetRecord(i);
    if (record->GetValue(ADetailKeyIndex) != AMasterKey) continue;
    if (record == ADetailARecord) return position;
    ++position;
  }
  return -1;
}

}  // namespace varnik
