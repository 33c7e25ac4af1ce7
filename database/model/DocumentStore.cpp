// The document store's tables, rows and content: checking and creating the four tables,
// the type rules, rows to items and back, and the stored content of one document.
#include "database/model/DocumentStore.h"

#include <array>
#include <exception>

#include "core/text/Identifiers.h"
#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/ObjectDetails.h"
#include "model/documents/DocumentItem.h"
#include "model/documents/DocumentStructure.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "sql/DatabaseSettings.h"
#include "sql/DdlExecution.h"
#include "sql/DocumentSettings.h"
#include "sql/VDOTable.h"

namespace varnik {

namespace {

constexpr std::int32_t kDefaultMaxDBSize = 4096;
constexpr std::uint16_t kDescriptionTableType = 33;

struct TDocumentTable {
  std::string_view TableName;
  std::string_view Descriptor;
  std::string_view Extension;
};

constexpr std::array<TDocumentTable, 4> kDocumentTables{{
    {"ADC_ADCDATA", "ADCDATA", "ADCDATASYSEXTSTR"},
    {"ADC_ADCLINK", "ADCLINK", ""},
    {"ADC_ADCSTRUC", "ADCSTRUC", ""},
    {"ADC_ADCALIAS", "ADCALIAS", ""},
}};

const IVarnikFieldDefs& SystemStructure(std::string_view ADescriptor) {
  const IVarnikFieldDefs* structure = SystemStructureFieldDefs(ADescriptor);
  if (structure == nullptr)
    throw EVarnikError::CreateStr("Unknown system table structure: " + std::string(ADescriptor), EC_VDO_Error);
  return *structure;
}

// Any failure of a content read or write goes on as EVarnikError with its context line.
[[noreturn]] void RaiseWithContext(std::uint16_t AIdent, const TGClass_DocumentItem& AItem) {
  EVarnikError error = EVarnikError::CreateStr("");
  try {
    throw;
  } catch (const EVarnikError& e) {
    error = EVarnikError::CreateEResFmt(e, AIdent, {AItem.ADC_NAME(), AItem.ADC_ID()});
  } catch (const std::exception& e) {
    error = EVarnikError::CreateEResFmt(EVarnikError::CreateStr(e.what()), AIdent, {AItem.ADC_NAME(), AItem.ADC_ID()});
  }
  error.SetErrorCategorie(EC_VDO_Error);
  throw error;
}

std::string IDCondition(std::int32_t AID) { return "(ADC_ID = " + std::to_string(AID) + ")"; }

}  // namespace

TVDOBASDatabase& TDocumentStore::Connection() const { return *FDatabase.VDODatabase; }

const TDatabaseStructure* TDocumentStore::Checked(std::string_view ADescriptor) const {
  return FDatabase.DatabaseStructures.TableStructureByDescriptor(ADescriptor);
}

TGClass_DatabaseSettingsDocuments* TDocumentStore::DOCUMENTS_GetObjectTypeDefs() const {
  if (!FDatabase.VDODatabase) return nullptr;
  return dynamic_cast<TGClass_DatabaseSettingsDocuments*>(Connection().DatabaseSettings().DocumentSettings());
}

bool TDocumentStore::DOCUMENTS_CanUse() const {
  const TGClass_DatabaseSettingsDocuments* settings = DOCUMENTS_GetObjectTypeDefs();
  return settings != nullptr && settings->Enabled();
}

std::vector<std::string> TDocumentStore::DocumentRoots() const {
  const TGClass_DatabaseSettingsDocuments* settings = DOCUMENTS_GetObjectTypeDefs();
  return settings != nullptr ? settings->DocumentRoots : std::vector<std::string>{};
}

void TDocumentStore::SetItemDatabase(TGClass_DocumentItem& AItem) const {
  AItem.SetADCLink_DatabaseName(FDatabase.DatabaseName());
  AItem.SetDocumentRoots(DocumentRoots());
}

void TDocumentStore::DOCUMENTS_CheckOrCreateDatabaseTables(TDDLAction ADDLAction) {
  if (FDatabase.HasDocumentTables) return;
  if (ADDLAction == tddl_CheckOrCreate && FDatabase.INFO_IsEmptyDatabase()) FDatabase.STRUCTURE_CheckSystemTables(true);
  TVDO_DF_DDLCommandSet set;
  for (const TDocumentTable& table : kDocumentTables) {
    TCheckTableOptions options{ctopt_RaiseException};
    const IVarnikFieldDefs* extension = nullptr;
    // A table found without VARNIKGUID gets it appended by the check as well.
    if (!table.Extension.empty()) {
      options.Include(ctopt_AppendExtendedFields);
      extension = &SystemStructure(table.Extension);
    }
    Connection().AddDDLCommand(set, ADDLAction, table.TableName, SystemStructure(table.Descriptor), options, extension,
                               {});
  }
  VDO_DDLCommandSet(Connection(), set, TStringList());
  for (std::size_t i = 0; i < kDocumentTables.size(); ++i)
    FDatabase.DatabaseStructures.AddDatabaseStructure(kDocumentTables[i].Descriptor,
                                                      SystemStructure(kDocumentTables[i].Descriptor),
                                                      set.CommandSet[i]->TabDef, false);
  FDatabase.HasDocumentTables = true;
  DOCUMENTS_GetAliasNames();
}

void TDocumentStore::DOCUMENTS_CheckTablesAtOpen(bool AEmptyDatabase) {
  if (AEmptyDatabase) return;
  try {
    DOCUMENTS_CheckOrCreateDatabaseTables(tddl_Check);
  } catch (const std::exception&) {
    // A database whose document tables fail their check opens without document functions.
    FDatabase.HasDocumentTables = false;
  }
}

void TDocumentStore::DOCUMENTS_GetTypeInfo(std::string_view AType, TADCAddObjectInfo& AInfo) const {
  AInfo = TADCAddObjectInfo{};
  const TGClass_DatabaseSettingsDocuments* settings = DOCUMENTS_GetObjectTypeDefs();
  if (settings != nullptr && settings->RegisteredDocTypesOnly()) {
    const auto* type = dynamic_cast<const TGClass_DatabaseSettingsDocType*>(settings->GetDocTypeIntf(AType));
    if (type == nullptr) return;
    AInfo.CanStoreInDB = type->AllowStoreDB();
    AInfo.CanStoreLink = type->AllowStoreLink();
    AInfo.MaxDBSize = static_cast<std::int32_t>(type->MaxDBSize());
    AInfo.CanAdd = AInfo.CanStoreInDB || AInfo.CanStoreLink;
    if (!type->CanAdd()) return;
    AInfo.ZipOption = type->ZipType();
    AInfo.Descriptors = type->PossibleDescriptors();
    AInfo.EditDocument = type->AllowEdit();
  } else {
    AInfo.CanAdd = AInfo.CanStoreInDB = AInfo.CanStoreLink = AInfo.EditDocument = true;
    AInfo.MaxDBSize = kDefaultMaxDBSize;
  }
  if (SameTextAscii(AType, "SHP")) AInfo.CanStoreInDB = false;
  for (std::string_view favoured : {"ECW", "IMG", "DNG", "CSV"})
    if (SameTextAscii(AType, favoured)) AInfo.FavouredLink = true;
}

std::int32_t TDocumentStore::DOCUMENTS_MaxDocumentSize(std::string_view AType) const {
  TADCAddObjectInfo info;
  DOCUMENTS_GetTypeInfo(AType, info);
  return info.MaxDBSize;
}

void TDocumentStore::DOCUMENTS_DocumentItemFromRecord(TGClass_DocumentItem& AItem, const sql::TVDORecord& ARecord,
                                                      std::string_view AProjectID, std::string_view AINVID,
                                                      std::int32_t AGUIDIndex) const {
  AItem.SetADC_ID(ARecord.GetValueInt(0));
  AItem.SetADC_TYPE(ARecord.GetValue(1));
  AItem.SetADC_DESC(ARecord.GetValue(2));
  AItem.SetADC_OPT(ARecord.GetValueInt(3));
  AItem.SetADC_NAME(ARecord.GetValue(4));
  AItem.SetADC_FILE(ARecord.GetValue(5));
  AItem.SetADC_DATETIME(ARecord.GetValueTimeStamp(6, 7));
  AItem.SetADC_SIZE(ARecord.GetValueInt(8));
  if (AGUIDIndex != -1) AItem.SetADC_GUID(ARecord.GetValue(AGUIDIndex));
  SetItemDatabase(AItem);
  AItem.SetADCLink_PRJID(AProjectID);
  AItem.SetADCLink_INVID(AINVID);
}

std::int32_t TDocumentStore::GUIDIndex() const {
  const TDatabaseStructure* structure = Checked("ADCDATA");
  return structure != nullptr ? structure->FieldDefs.FindFieldIndex("VARNIKGUID") : -1;
}

bool TDocumentStore::PrepareADCDataTable(sql::TVDOTable& ATable) const {
  return FDatabase.TABLE_SetStructureFromDatabaseStructure("ADCDATA", ATable);
}

void TDocumentStore::DOCUMENTS_ReadADCData(sql::TVDOTable& ATable, const TStringList& AIDs) {
  if (AIDs.Count() == 0) return;
  for (const std::string& id : AIDs) ATable.AppendRecord_Intf(-1)->SetValue(0, id);
  DOCUMENTS_ReadADCDataRows(ATable);
}

void TDocumentStore::DOCUMENTS_ReadADCDataRows(sql::TVDOTable& ATable) {
  const std::string table = FDatabase.SQL_GetTableName("ADC_ADCDATA");
  if (ATable.GetRecordCount() == 0) {
    Connection().ReadTableContent("SELECT * FROM " + table, ATable, {});
    return;
  }
  // One bound statement per pre-filled record; the rows found replace the records.
  std::vector<std::string> ids;
  for (std::int32_t i = 0; i < ATable.GetRecordCount(); ++i) ids.push_back(ATable.Record(i).GetValue(0));
  sql::TVDOTable found;
  CopyFieldDefs(ATable.FieldDefs(), found.FieldDefs());
  ATable.ClearRecords();
  const std::string statement = "SELECT * FROM " + table + " WHERE ADC_ID = :P0";
  for (const std::string& id : ids) {
    Connection().ReadTableContent(statement, {{"P0", TVDOValue(static_cast<std::int64_t>(std::stoll(id)))}}, found,
                                  {});
    for (std::int32_t r = 0; r < found.GetRecordCount(); ++r) {
      sql::TVDORecord* target = ATable.AppendRecord_Intf(-1);
      for (std::int32_t f = 0; f < found.FieldDefs().GetFieldCount(); ++f)
        target->SetValue(f, found.Record(r).GetValue(f));
    }
  }
}

void TDocumentStore::DOCUMENTS_ReadDocumentItems(const TStringList& AIDs, TGClass_DocumentItems& AItems) {
  sql::TVDOTable table;
  if (!PrepareADCDataTable(table)) return;
  DOCUMENTS_ReadADCData(table, AIDs);
  const std::int32_t guid = GUIDIndex();
  for (std::int32_t i = 0; i < table.GetRecordCount(); ++i) {
    if (table.Record(i).GetValue(1).empty()) continue;
    DOCUMENTS_DocumentItemFromRecord(*AItems.AddItem(), table.Record(i), "", "", guid);
  }
}

std::unique_ptr<TGClass_DocumentItem> TDocumentStore::DOCUMENTS_ReadDocumentItem(std::int32_t AID) {
  sql::TVDOTable table;
  if (!PrepareADCDataTable(table)) return nullptr;
  TStringList ids;
  ids.Add(std::to_string(AID));
  DOCUMENTS_ReadADCData(table, ids);
  if (table.GetRecordCount() == 0 || table.Record(0).GetValue(1).empty())
    throw EVarnikError::CreateResFmt(2132, {AID});
  auto item = TG_Varnik::Create<TGClass_DocumentItem>();
  DOCUMENTS_DocumentItemFromRecord(*item, table.Record(0), "", "", GUIDIndex());
  return item;
}

void TDocumentStore::DOCUMENTS_ReadDocumentData(TGClass_DocumentItem& AItem, bool ADoUnZip) {
  try {
    AItem.SetADC_DATA(nullptr);
    std::string blob;
    const bool found = Connection().VDO_GetBlobData("SELECT ADC_DATA FROM " +
                                                        FDatabase.SQL_GetTableName("ADC_ADCDATA") +
                                                        " WHERE " + IDCondition(AItem.ADC_ID()),
                                                    blob);
    if (!found || blob.empty()) throw EVarnikError::CreateRes(2886);
    AItem.SetADC_DATABytes(std::vector<std::uint8_t>(blob.begin(), blob.end()));
    if (ADoUnZip && AItem.DataCompressed()) AItem.UnZip(false);
  } catch (...) {
    AItem.SetADC_DATA(nullptr);
    RaiseWithContext(2859, AItem);
  }
}

void TDocumentStore::DOCUMENTS_WriteDocumentData(TGClass_DocumentItem& AItem) {
  const TDatabaseStructure* structure = Checked("ADCDATA");
  if (structure == nullptr || structure->FieldDefs.FindFieldIndex("ADC_DATA") < 0) return;
  try {
    const TDocumentBytes written = AItem.SharedADC_DATA();
    const std::string bytes = written ? std::string(written->Bytes().begin(), written->Bytes().end()) : std::string();
    Connection().VDO_PutBlobData(VDO_GetPrefixTabName("ADC_ADCDATA"), "ADC_DATA", IDCondition(AItem.ADC_ID()), bytes);
    try {
      DOCUMENTS_ReadDocumentData(AItem, false);
      if (AItem.ADC_DATA() == nullptr || AItem.ADC_DATA()->Size() != AItem.ADC_SIZE())
        throw EVarnikError::CreateRes(2872);
    } catch (...) {
      AItem.SetADC_DATA(written);
      throw;
    }
  } catch (...) {
    RaiseWithContext(2873, AItem);
  }
}

namespace {

// One row of a store table keyed by the document's ID, its fields those of the checked table.
sql::TVDORecord& DocumentRow(const TDatabaseStructure& AStructure, sql::TVDOTable& ATable, std::int32_t AID) {
  CopyFieldDefs(AStructure.FieldDefs, ATable.FieldDefs());
  sql::TVDORecord& record = *ATable.AppendRecord_Intf(-1);
  record.SetValueInt(0, AID);
  return record;
}

}  // namespace

void TDocumentStore::DOCUMENTS_HandleDocumentData(sql::TExeCmdAction AAction, TGClass_DocumentItem& AItem,
                                                  bool AAddData) {
  const TDatabaseStructure* structure = Checked("ADCDATA");
  if (structure == nullptr) return;
  sql::TVDOTable table;
  sql::TVDORecord& record = DocumentRow(*structure, table, AItem.ADC_ID());
  if (AAction == sql::tecmd_insert || AAction == sql::tecmd_update) {
    record.SetValue(1, AItem.ADC_TYPE());
    record.SetValue(2, AItem.ADC_DESC());
    record.SetValueInt(3, AItem.ADC_OPT());
    record.SetValue(4, AItem.ADC_NAME());
    if (AItem.ADC_DATETIME() != 0) record.SetValueTimeStamp(6, 7, AItem.ADC_DATETIME());
    if (AAddData) {
      record.SetValueInt(8, AItem.ADC_SIZE());
    } else {
      record.SetValueInt(8, 0);
      record.SetValue(5, AItem.ADC_FILE());
    }
    const std::int32_t guid = structure->FieldDefs.FindFieldIndex("VARNIKGUID");
    if (guid >= 0) {
      if (AItem.ADC_GUID().empty()) AItem.SetADC_GUID(NewGUIDString());
      record.SetValue(guid, AItem.ADC_GUID());
    }
  }
  Connection().IDCMD_RecordActionExecute(AAction, &record, VDO_GetPrefixTabName("ADC_ADCDATA"), "ADC_ID",
                                         table.FieldDefs(), -1, false);
}

void TDocumentStore::DOCUMENTS_HandleLink(sql::TExeCmdAction AAction, TGClass_DocumentItem& AItem) {
  const TDatabaseStructure* structure = Checked("ADCLINK");
  if (structure == nullptr) return;
  sql::TVDOTable table;
  sql::TVDORecord& record = DocumentRow(*structure, table, AItem.ADC_ID());
  if (AAction == sql::tecmd_insert || AAction == sql::tecmd_update) {
    record.SetValue(1, AItem.ADCLink_PRJID());
    record.SetValue(2, AItem.ADCLink_INVID());
  }
  Connection().IDCMD_RecordActionExecute(AAction, &record, VDO_GetPrefixTabName("ADC_ADCLINK"), "ADC_ID",
                                         table.FieldDefs(), -1, false);
  if (AAction == sql::tecmd_insert || AAction == sql::tecmd_update) {
    const std::string invid = AItem.ADCLink_INVID();
    // The register mirrors rows: inside a transaction it changes only with the commit.
    Connection().VDO_AfterCommit([this, invid] { FDatabase.ObjectDetailsDocuments->CheckAddINVID(invid); });
  }
}

void TDocumentStore::DOCUMENTS_HandleDescription(sql::TExeCmdAction AAction, TGClass_DocumentItem& AItem) {
  const std::string descriptor = AItem.ADC_DESC();
  if (descriptor.empty() || !FDatabase.ObjectTypeDefinitions) return;
  FDatabase.OBJECTTYPE_CheckObjectTypeADCTables(descriptor);
  const TGClass_TableStructure* structure = nullptr;
  for (TGClass_TableStructure* core : FDatabase.ObjectTypeDefinitions->ObjectTypeCoreStructures(descriptor))
    if (core->GetDescription() != nullptr && core->GetDescription()->Tab_Type() == kDescriptionTableType)
      structure = core;
  if (structure == nullptr) return;
  sql::TVDOTable table;
  CopyFieldDefs(*structure->GetFieldDefs(), table.FieldDefs());
  // The item's description row is written as it stands: an update of one column keeps the others.
  if (AItem.ADC_DESCRecord() == nullptr) AItem.SetADC_DESCRecord(TG_Varnik::CreateRoot<TGClass_Record>());
  TGClass_Record& record = *AItem.ADC_DESCRecord();
  record.SetValueInt(0, AItem.ADC_ID());
  if (const std::optional<TADCDepthInfo>& depth = AItem.ADC_DepthInfo()) {
    record.SetValueReal(2, depth->DepthTop);
    record.SetValueReal(3, depth->DepthBottom);
  }
  Connection().IDCMD_RecordActionExecute(AAction, &record,
                                         VDO_GetPrefixTabName("ADC_" + structure->StructureDescriptor()), "ADC_ID",
                                         table.FieldDefs(), -1, false);
}

void TDocumentStore::DOCUMENTS_AddDocument(TGClass_DocumentItem& AItem, bool AAddData) {
  AItem.SetADC_ID(static_cast<std::int32_t>(Connection().GetFreeID(VDO_GetPrefixTabName("ADC_ADCDATA"), "ADC_ID")));
  DOCUMENTS_HandleDocumentData(sql::tecmd_insert, AItem, AAddData);
  if (AAddData) {
    try {
      DOCUMENTS_WriteDocumentData(AItem);
    } catch (...) {
      DOCUMENTS_HandleDocumentData(sql::tecmd_delete, AItem, AAddData);
      throw;
    }
  }
  DOCUMENTS_HandleLink(sql::tecmd_insert, AItem);
  DOCUMENTS_HandleDescription(sql::tecmd_insert, AItem);
}

bool TDocumentStore::DOCUMENTS_UpdateDocumentData(TGClass_DocumentItem& AItem, const TVarnikStream& ANewData,
                                                  double ANewDateTime) {
  TDocumentBytes stored = std::make_shared<TVarnikStream>(ANewData);
  if (AItem.DataCompressed()) {
    auto scratch = TG_Varnik::Create<TGClass_DocumentItem>();
    scratch->SetADC_NAME(AItem.ADC_NAME());
    scratch->SetADC_TYPE(AItem.ADC_TYPE());
    scratch->SetADC_DATA(stored);
    scratch->ZipData();
    stored = scratch->SharedADC_DATA();
  }
  const std::int32_t limit = DOCUMENTS_MaxDocumentSize(AItem.ADC_TYPE());
  // The server cannot ask: the non-interactive answer is Cancel, nothing written.
  if (limit != 0 && stored->Size() > static_cast<std::int64_t>(limit) * 1024) return false;
  const TDocumentBytes previous = AItem.SharedADC_DATA();
  const std::int32_t previousSize = AItem.ADC_SIZE();
  const double previousDateTime = AItem.ADC_DATETIME();
  try {
    AItem.SetADC_DATA(stored);
    AItem.SetADC_SIZE(static_cast<std::int32_t>(stored->Size()));
    AItem.SetADC_DATETIME(ANewDateTime);
    DOCUMENTS_WriteDocumentData(AItem);
    DOCUMENTS_HandleDocumentData(sql::tecmd_update, AItem, true);
    if (AItem.DataCompressed()) AItem.SetADC_DATA(std::make_shared<TVarnikStream>(ANewData));
    return true;
  } catch (const std::exception&) {
    if (previous) {
      AItem.SetADC_DATA(previous);
      AItem.SetADC_SIZE(previousSize);
      AItem.SetADC_DATETIME(previousDateTime);
      try {
        DOCUMENTS_WriteDocumentData(AItem);
      } catch (const std::exception&) {
        // The question below reports the failure; the restore is best effort.
      }
    }
    // Again the server's answer is Cancel.
    return false;
  }
}

void TDocumentStore::DOCUMENTS_DeleteDocument(TGClass_DocumentItem& AItem) {
  DOCUMENTS_HandleDescription(sql::tecmd_delete, AItem);
  DOCUMENTS_HandleLink(sql::tecmd_delete, AItem);
  DOCUMENTS_HandleDocumentData(sql::tecmd_delete, AItem, false);
}

}  // namespace varnik
