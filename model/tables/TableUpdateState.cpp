// Update state of a table as the object writer consults it, what a table drops before its object
// is duplicated, and the recoding of dictionary input codes in changed records.
#include <cstdint>
#include <string>

#include "core/text/TextCase.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// Saved versions of the well construction: written back whole.
bool IsVersionedWellKind(std::int32_t kind) { return kind >= 26 && kind <= 32; }

bool IsWellKind(std::int32_t kind) { return (kind >= 3 && kind <= 8) || kind == 15; }

constexpr std::int32_t kDataSequenceValuesKind = 11;

}  // namespace

bool TGClass_Table::Edit_ReplaceTableContentInDB() const {
  return GetTableData()->DuplRecIDsLoaded || IsVersionedWellKind(TabType());
}

void TGClass_Table::STATE_ResetUpdateFlags(bool AHasASBVersions, bool ADataSeqHasBlobs) {
  TGClass_TableData* data = GetTableData();
  data->WasUpdateC = false;
  const std::int32_t kind = TabType();
  // Tables written whole keep no record-ID list to compare against.
  if (IsVersionedWellKind(kind) || (AHasASBVersions && IsWellKind(kind))) {
    data->ResetUpdateFlags();
    return;
  }
  data->RecordIDs_Create();
  if (ADataSeqHasBlobs && kind == kDataSequenceValuesKind) data->DuplRecIDsLoaded = false;
  data->ResetUpdateFlags();
}

void TGClass_Table::STATE_SetFullUpdateFlags() {
  TGClass_TableData* data = GetTableData();
  if (data->RecordCount() > 0) {
    for (std::int32_t i = 0; i < data->RecordCount(); ++i) data->Record(i)->SetRecordState(trst_update);
    data->RecordIDs().Clear();
  }
  data->WasUpdateC = true;
}

bool TGClass_Table::STATE_CalculateUpdated() {
  TGClass_TableData* data = GetTableData();
  const bool updated =
      GetTableStructure()->GetDescription()->AllowEdit() && data->RecordIDs_HasDelUpdIns();
  data->WasUpdateC = updated;
  return updated;
}

void TGClass_Table::BeforeDuplicateObject() {
  if (TG_Varnik* classData = GetTableClassData()) classData->GUID_GenerateNew();
  const TGClass_FieldDefs* defs = GetFieldDefs();
  for (std::int32_t i = 0; i < defs->FieldCount(); ++i) {
    const TGClass_FieldDef* field = defs->FieldDef(i);
    if (field == nullptr) continue;
    if (SameTextAscii(field->Field_Name(), "VARNIKGUID") || field->IsLocVarAutoCharID ||
        field->IsLocVarClearField)
      ClearColumn(i);
  }
}

void TGClass_Table::Edit_AfterRecordDuplicate(TGClass_Record& AEditRecord) const {
  const std::int32_t kind = TabType();
  if (kind == 6 || kind == 9) AEditRecord.SetValue(FindFieldIndex("INVID"), "");
  if (kind == 17) AEditRecord.SetValue(FindFieldIndex("SMPID"), "");
  const TGClass_FieldDefs* defs = GetFieldDefs();
  for (std::int32_t i = 0; i < defs->FieldCount(); ++i) {
    const TGClass_FieldDef* field = defs->FieldDef(i);
    if (field != nullptr && (SameTextAscii(field->Field_Name(), "VARNIKGUID") || field->IsLocVarAutoCharID))
      AEditRecord.SetValue(i, "");
  }
}

void TGClass_Table::Edit_AfterRecordsDuplicate() {
  for (std::int32_t i = 0; i < RecordCount(); ++i)
    if (TGClass_Record* record = FindRecord(i)) Edit_AfterRecordDuplicate(*record);
}

void TGClass_Table::RecodeInputCodes() {
  const TGClass_FieldDefs* defs = GetFieldDefs();
  if (!defs->HasRecodeDictionaries()) return;
  const TGClass_TableStructure* structure = GetTableStructure();
  TGClass_TableData* data = GetTableData();
  for (std::int32_t r = 0; r < data->RecordCount(); ++r) {
    TGClass_Record* record = data->Record(r);
    if (record->RecordState() != trst_update) continue;
    // Fields 0 and 1 are the object keys.
    for (std::int32_t i = 2; i < defs->FieldCount(); ++i) {
      if (record->GetValueEmpty(i)) continue;
      const TGClass_FieldDef* field = defs->FieldDef(i);
      const IFieldDictionary* dictionary = field != nullptr ? field->DICT_GetDictionary() : nullptr;
      if (dictionary == nullptr || !dictionary->UseRecode()) continue;
      record->SetValue(i, DictionaryCatalogue().RecodeCodes(record->GetValue(i), dictionary->Descriptor(),
                                                          structure->IsSEPCompatible(i),
                                                          structure->GetSEPDefWB(i)));
    }
  }
}

}  // namespace varnik
