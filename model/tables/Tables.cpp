// The tables collection of a location object, and the table services it relies on: the GUID
// check before copying between databases, clearing, the field-list interface, tree and compare.
#include "model/tables/Tables.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/GuidDifferences.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {

VARNIK_CLASS_DEFINE(TGClass_Tables, TG_Varnik, "TGClass_Tables")

// ---- TGClass_Tables ----

TGClass_Table* TGClass_Tables::Table(std::int32_t index) const {
  return dynamic_cast<TGClass_Table*>(CollectionItemClass(index));
}

TGClass_Table* TGClass_Tables::FindTableByDescriptor(std::string_view Descriptor) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_Table* table = Table(i);
    if (table != nullptr && SameTextAscii(table->TableDescriptor(), Descriptor)) return table;
  }
  return nullptr;
}

bool TGClass_Tables::HasTable(std::string_view ADescriptor) const {
  return FindTableByDescriptor(ADescriptor) != nullptr;
}

void TGClass_Tables::GetTableDescriptors(TStringList& AList) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_Table* table = Table(i)) AList.Add(table->StructureDescriptor());
}

void TGClass_Tables::DeleteTableByDescriptor(std::string_view Descriptor) {
  if (TGClass_Table* table = FindTableByDescriptor(Descriptor)) FreeCollectionItem(table);
}

void TGClass_Tables::InitProperties() { LoadClassCollection(TGClass_Table::StaticVarnikClass()); }

void TGClass_Tables::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_Table::StaticVarnikClass();
  options.OrderImportant = false;
}

void TGClass_Tables::TreeViewUI_CreateChildNodes() {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_Table* table = Table(i)) TreeViewUI_AddChildClass(table);
}

// ---- Services of TGClass_Table ----

namespace {

struct TGuidEntry {
  std::string GUID;
  std::string Name;
};

std::vector<TGuidEntry> GuidEntries(const TGClass_Table& table, std::string_view nameField) {
  std::vector<TGuidEntry> entries;
  const std::int32_t guidField = table.FindFieldIndex("VARNIKGUID");
  const std::int32_t nameIndex = table.FindFieldIndex(nameField);
  if (guidField < 0) return entries;
  for (std::int32_t r = 0; r < table.GetRecordCount(); ++r) {
    const TGClass_Record* record = table.FindRecord(r);
    std::string guid = record->GetValue(guidField);
    if (!guid.empty()) entries.push_back({std::move(guid), record->GetValue(nameIndex)});
  }
  return entries;
}

}  // namespace

bool TGClass_Table::VarnikGUIDSOK(const TGClass_Table& ASourceTable,
                                  TGClass_CopyGUIDsDiffs& ADiffs) const {
  const auto bothHave = [&](std::string_view field) {
    return FindFieldIndex(field) >= 0 && ASourceTable.FindFieldIndex(field) >= 0;
  };
  std::string_view nameField;
  std::uint8_t typeObject = 0;
  if (bothHave("LONGNAME")) {
    nameField = "LONGNAME";
    typeObject = 1;
  } else if (bothHave("PRJ_NAME")) {
    nameField = "PRJ_NAME";
  } else {
    return true;
  }
  // Destination GUID -> its collected difference; the first one of a GUID wins.
  auto collected = CreateRoot<TGClass_CopyGUIDsDiffs>();
  std::unordered_map<std::string, TGClass_CopyGUIDsDiff*> byGUID;
  for (const TGuidEntry& entry : GuidEntries(*this, nameField)) {
    TGClass_CopyGUIDsDiff* diff = collected->AddDiff();
    diff->SetGUID(entry.GUID);
    diff->SetDestName(entry.Name);
    diff->SetTypeObject(typeObject);
    byGUID.emplace(entry.GUID, diff);
  }
  for (const TGuidEntry& entry : GuidEntries(ASourceTable, nameField)) {
    auto found = byGUID.find(entry.GUID);
    if (found == byGUID.end()) continue;
    found->second->SetSourceName(entry.Name);
    found->second->IsEqualGUID = true;
  }
  bool passed = true;
  for (std::int32_t i = 0; i < collected->Count(); ++i) {
    const TGClass_CopyGUIDsDiff* diff = collected->Diff(i);
    if (diff == nullptr || !diff->IsEqualGUID) continue;
    ADiffs.AddClassCopyToCollection(diff);
    passed = false;
  }
  return passed;
}

void TGClass_Table::ClearRecords() { GetTableData()->ClearRecords(); }

std::int32_t TGClass_Table::GetFieldDefsCount_Intf() const { return GetFieldDefs()->FieldCount(); }

IVarnikFieldDefs* TGClass_Table::GetFieldDefs_Intf() { return GetFieldDefs(); }

bool TGClass_Table::CollectionCompareItemID(std::string& id) const {
  id = TableDescriptor();
  return true;
}

void TGClass_Table::TreeViewUI_CreateChildNodes() {
  const std::int32_t kind = TabType();
  if (kind == 1 || kind == 11 || kind == 36) return;
  for (std::int32_t r = 0; r < GetRecordCount(); ++r) {
    TGClass_Record* record = FindRecord(r);
    if (kind == 10 || kind == 18) {
      if (TG_Varnik* classData = record->RecordClassData()) TreeViewUI_AddChildClass(classData);
    } else {
      TreeViewUI_AddChildClass(record);
    }
  }
}

// ---- Registration ----

namespace {

void RegisterTableAttributes() {
  RegisterVarnikAttributes(TGClass_Table::StaticVarnikClass(),
                           {{1, "TableStructure", "TGClass_TableStructure"},
                            {2, "TableData", "TGClass_TableData"},
                            {3, "TableClassData", "TG_Varnik"},
                            {4, "DataDescriptor", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_Tables::StaticVarnikClass(),
                           {{0, "Table", "TGClass_Table"}});
  RegisterVarnikAttributes(TGClass_CopyGUIDsDiff::StaticVarnikClass(),
                           {{1, "TypeObject", "TG_PropertyByte"},
                            {2, "GUID", "TG_PropertyString"},
                            {3, "SourceName", "TG_PropertyString"},
                            {4, "DestName", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_CopyGUIDsDiffs::StaticVarnikClass(),
                           {{0, "CopyGUIDsDiff", "TGClass_CopyGUIDsDiff"}});
}

}  // namespace

void ProvideTableObjectClasses() {
  ProvideVarnikClass(kTableClassID, TGClass_Table::StaticVarnikClass());
  ProvideVarnikClass(kTablesClassID, TGClass_Tables::StaticVarnikClass(), {.ImageIndex = 461});
  ProvideVarnikClass(kCopyGUIDsDiffClassID, TGClass_CopyGUIDsDiff::StaticVarnikClass());
  ProvideVarnikClass(kCopyGUIDsDiffsClassID, TGClass_CopyGUIDsDiffs::StaticVarnikClass());
  RegisterTableAttributes();
}

}  // namespace varnik
