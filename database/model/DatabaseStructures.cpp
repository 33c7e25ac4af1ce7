// The registry of the structures an open database checked against its tables.
#include "database/model/DatabaseStructures.h"

#include <algorithm>

#include "core/text/TextCase.h"

namespace varnik {

namespace {

// Appends one field with its name, type, length, options and physical data.
void AddCopy(const IVarnikFieldDef& ASource, sql::TVDOFieldDefs& ADest) {
  sql::TVDOFieldDef* field = ADest.AddField_Intf(ASource.GetFieldName(), ASource.GetFieldType(), ASource.GetFieldLen(),
                                                 ASource.GetPhysicalDataType(), ASource.GetPhysicalIndex());
  // A memo keeps its length too (AddField_Intf keeps it only for text).
  field->SetFieldLen(ASource.GetFieldLen());
  field->SetFieldOpt(ASource.GetFieldOpt());
}

}  // namespace

void CopyFieldDefs(const IVarnikFieldDefs& ASource, sql::TVDOFieldDefs& ADest) {
  // Source and destination can be the same object. Clearing it would then destroy the fields
  // before they are copied.
  if (static_cast<const void*>(&ASource) == static_cast<const void*>(&ADest)) return;
  ADest.Clear();
  // Missing fields are skipped, so positions in the copy can be lower than in the source.
  for (std::int32_t i = 0; i < ASource.GetFieldCount(); ++i)
    if (const IVarnikFieldDef* field = ASource.GetFieldDef_Intf(i)) AddCopy(*field, ADest);
}

// The registry keeps ownership. The pointer stays valid while further structures are added, since
// each one is allocated on its own, but not after its entry is deleted.
TDatabaseStructure* TDatabaseStructures::TableStructureByDescriptor(std::string_view ADescriptor) const {
  for (const auto& item : FItems)
    if (SameTextAscii(item->Descriptor, ADescriptor)) return item.get();
  return nullptr;
}

// Joins the expected structure with the columns really found. Example: fields A and B expected,
// columns A, B and X in the table: A and B keep their expected lengths, and X follows with the
// table's own. A descriptor already registered is returned unchanged, so a changed table needs
// DeleteTableStructure first.
TDatabaseStructure* TDatabaseStructures::AddDatabaseStructure(std::string_view ADescriptor,
                                                              const IVarnikFieldDefs& AStructure,
                                                              const sql::TVDO_DF_TabDef& APhysical, bool ARemovePrjID) {
  if (TDatabaseStructure* existing = TableStructureByDescriptor(ADescriptor)) return existing;
  auto item = std::make_unique<TDatabaseStructure>();
  item->Descriptor = std::string(ADescriptor);
  for (std::int32_t i = 0; i < AStructure.GetFieldCount(); ++i) {
    const IVarnikFieldDef* field = AStructure.GetFieldDef_Intf(i);
    if (field == nullptr || (ARemovePrjID && SameTextAscii(field->GetFieldName(), "PRJ_ID"))) continue;
    AddCopy(*field, item->FieldDefs);
    // AddCopy returns nothing, so the field just appended is fetched as the last one.
    sql::TVDOFieldDef* copy = item->FieldDefs.GetFieldDef_Intf(item->FieldDefs.GetFieldCount() - 1);
    // The physical type and position as the check found them; the length stays the structure's.
    if (const sql::TVDO_DF_FldEntry* entry = APhysical.FindField(copy->GetFieldName())) {
      copy->SetPhysicalDataType(entry->FldBDETyp);
      copy->SetPhysicalIndex(entry->PhysIndex);
    }
  }
  // The table's further columns (extended fields, columns of a newer layout).
  for (const sql::TVDO_DF_FldEntry& entry : APhysical) {
    if (item->FieldDefs.HasField(entry.FldName)) continue;
    // Needed here as well: the first loop left PRJ_ID out, so HasField does not find it and the
    // column would come back in.
    if (ARemovePrjID && SameTextAscii(entry.FldName, "PRJ_ID")) continue;
    sql::TVDOFieldDef* field =
        item->FieldDefs.AddField_Intf(entry.FldName, entry.FldType, entry.FldLen, entry.FldBDETyp, entry.PhysIndex);
    field->SetFieldLen(entry.FldLen);
    field->SetFieldOpt(static_cast<std::uint32_t>(entry.FldOpt));
  }
  FItems.push_back(std::move(item));
  return FItems.back().get();
}

// Destroys the structure, so pointers to it obtained earlier must not be used any more. An unknown
// descriptor changes nothing.
void TDatabaseStructures::DeleteTableStructure(std::string_view ADescriptor) {
  std::erase_if(FItems, [&](const auto& item) { return SameTextAscii(item->Descriptor, ADescriptor); });
}

void TDatabaseStructures::DeleteTableStructuresOfTabType(std::int32_t ATabType) {
  std::erase_if(FItems, [&](const auto& item) { return item->TabType == ATabType; });
}

// Returns copies of the names, so the caller can delete structures while going through the list.
std::vector<std::string> TDatabaseStructures::DescriptorsOfTabType(std::int32_t ATabType) const {
  std::vector<std::string> descriptors;
  for (const auto& item : FItems)
    if (item->TabType == ATabType) descriptors.push_back(item->Descriptor);
  return descriptors;
}

}  // namespace varnik
