// The owners of documents: reading an owner's links, deleting every document of a project or
// object, the alias names of document paths and where documents are offered.
#include "database/model/DocumentStore.h"

#include <cstdio>

#include "core/app/VarnikConfig.h"
#include "core/text/StringBuild.h"
#include "core/text/TextCase.h"
#include "database/model/Database.h"
#include "database/model/ObjectDetails.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/documents/DocumentItem.h"
#include "model/documents/DocumentStructure.h"
#include "sql/DatabaseSettings.h"
#include "sql/DocumentSettings.h"
#include "sql/VDOTable.h"

namespace varnik {

namespace {

constexpr std::string_view kProgramDataToken = "$%VARNIKROOT$";
constexpr std::string_view kDatabaseRootAlias = "$%DBROOT$";
constexpr std::uint8_t kHighestDocumentNode = 8;

// The INVIDs of one object: its project ID, its number as four digits, then any six characters.
std::string ObjectINVIDPattern(std::string_view AProjectID, std::int32_t AObjectID) {
  char number[16];
  std::snprintf(number, sizeof number, "%04d", AObjectID);
  return std::string(AProjectID) + number + "______";
}

}  // namespace

std::string TDocumentStore::OwnerCondition(std::string_view AProjectID, std::int32_t AObjectID,
                                           TVDOParams& AParams) const {
  if (AObjectID == -1) {
    AParams.push_back({"P0", std::string(AProjectID)});
    return "(PRJ_ID = :P0)";
  }
  AParams.push_back({"P0", ObjectINVIDPattern(AProjectID, AObjectID)});
  return "(INVID LIKE :P0)";
}

std::int32_t TDocumentStore::DOCUMENTS_ReadDocumentLinks(std::string_view AProjectID, std::int32_t AObjectID,
                                                         TGClass_DocumentLinks& ALinks) {
  const TDatabaseStructure* structure = Checked("ADCLINK");
  if (structure == nullptr) return 0;
  TVDOParams params;
  std::string condition;
  if (AProjectID.empty()) {
    params.push_back({"P0", std::string(kDocumentDatabaseINVID)});
    condition = "(INVID = :P0)";
  } else if (AObjectID == -1) {
    params.push_back({"P0", std::string(AProjectID)});
    params.push_back({"P1", std::string(kDocumentProjectINVID)});
    condition = "(PRJ_ID = :P0) AND (INVID = :P1)";
  } else {
    condition = OwnerCondition(AProjectID, AObjectID, params);
  }
  sql::TVDOTable table;
  CopyFieldDefs(structure->FieldDefs, table.FieldDefs());
  Connection().ReadTableContent("SELECT * FROM " + FDatabase.SQL_GetTableName("ADC_ADCLINK") +
                                    " WHERE " + condition,
                                params, table, {});
  for (std::int32_t i = 0; i < table.GetRecordCount(); ++i) {
    auto* link = static_cast<TGClass_DocumentLink*>(ALinks.AddClassToCollection(TGClass_DocumentLink::StaticVarnikClass()));
    link->SetADC_ID(table.Record(i).GetValueInt(0));
    link->SetADC_PRJID(table.Record(i).GetValue(1));
    link->SetADC_INVID(table.Record(i).GetValue(2));
  }
  return table.GetRecordCount();
}

std::int32_t TDocumentStore::DOCUMENTS_ReadLinkedADCIDs(std::string_view ACondition,
                                                        const std::vector<std::string>& AParams, TStringList& AList) {
  if (!FDatabase.HasDocumentTables) return 0;
  TVDOParams params;
  for (std::size_t i = 0; i < AParams.size(); ++i) params.push_back({"P" + std::to_string(i), AParams[i]});
  const TVDOReadResult result = Connection().VDO_ReadSQL(
      "SELECT ADC_ID FROM " + FDatabase.SQL_GetTableName("ADC_ADCLINK") + " WHERE " +
          std::string(ACondition),
      params);
  for (const auto& row : result.Rows) {
    if (const auto* number = std::get_if<std::int64_t>(&row[0]))
      AList.Add(std::to_string(*number));
    else if (const auto* real = std::get_if<double>(&row[0]))
      AList.Add(std::to_string(static_cast<std::int64_t>(*real)));
    else if (const auto* text = std::get_if<std::string>(&row[0]))
      AList.Add(*text);
  }
  return static_cast<std::int32_t>(result.Rows.size());
}

void TDocumentStore::DOCUMENTS_PrepareDeleteDocumentsOfObject(std::string_view AProjectID, std::int32_t AObjectID) {
  if (!FDatabase.HasDocumentTables) return;
  TVDOParams params;
  const std::string condition = OwnerCondition(AProjectID, AObjectID, params);
  TStringList ids;
  DOCUMENTS_ReadLinkedADCIDs(condition, {std::get<std::string>(params[0].Value)}, ids);
  sql::TVDOTable table;
  if (ids.Count() == 0 || !PrepareADCDataTable(table)) return;
  DOCUMENTS_ReadADCData(table, ids);
  // The description tables are checked here: no DDL may run inside the delete's transaction.
  for (std::int32_t i = 0; i < table.GetRecordCount(); ++i) {
    const std::string descriptor = table.Record(i).GetValue(2);
    if (!descriptor.empty() && FDatabase.ObjectTypeDefinitions)
      FDatabase.OBJECTTYPE_CheckObjectTypeADCTables(descriptor);
  }
}

void TDocumentStore::DOCUMENTS_DeleteDocumentsOfObject(std::string_view AProjectID, std::int32_t AObjectID) {
  if (!FDatabase.HasDocumentTables) return;
  TVDOParams params;
  const std::string condition = OwnerCondition(AProjectID, AObjectID, params);
  TStringList ids;
  DOCUMENTS_ReadLinkedADCIDs(condition, {std::get<std::string>(params[0].Value)}, ids);
  if (ids.Count() > 0) {
    sql::TVDOTable table;
    if (!PrepareADCDataTable(table)) return;
    DOCUMENTS_ReadADCData(table, ids);
    for (std::int32_t i = 0; i < table.GetRecordCount(); ++i) {
      auto scratch = TG_Varnik::Create<TGClass_DocumentItem>();
      scratch->SetADC_ID(table.Record(i).GetValueInt(0));
      scratch->SetADC_DESC(table.Record(i).GetValue(2));
      DOCUMENTS_DeleteDocument(*scratch);
    }
  }
  if (Checked("ADCSTRUC") != nullptr)
    Connection().VDO_ExecuteSQL("DELETE FROM " + FDatabase.SQL_GetTableName("ADC_ADCSTRUC") +
                                    " WHERE " + condition,
                                params);
  Connection().VDO_AfterCommit([this, projectID = std::string(AProjectID), AObjectID] {
    DOCUMENTS_ForgetObjectDocuments(projectID, AObjectID);
  });
}

void TDocumentStore::DOCUMENTS_ForgetObjectDocuments(std::string_view AProjectID, std::int32_t AObjectID) {
  if (!FDatabase.ObjectDetailsDocuments) return;
  if (AObjectID == -1)
    FDatabase.ObjectDetailsDocuments->DeleteProject(AProjectID);
  else
    FDatabase.ObjectDetailsDocuments->DeleteObject(AProjectID, AObjectID);
}

void TDocumentStore::DOCUMENTS_ReadAliasNames(sql::TVDOTable& ATable) {
  Connection().ReadTableContent("SELECT * FROM " + FDatabase.SQL_GetTableName("ADC_ADCALIAS") +
                                    " ORDER BY ALIAS_ID",
                                ATable, TReadTableContentOptions{rtcoo_ExpandStructure});
}

void TDocumentStore::DOCUMENTS_GetAliasNames() {
  TADCAliasNames& aliases = FDatabase.DocumentAliasNames();
  aliases.FreeAll();
  if (Checked("ADCALIAS") == nullptr) return;
  sql::TVDOTable table;
  DOCUMENTS_ReadAliasNames(table);
  const std::string programData = VarnikConfig() != nullptr ? VarnikConfig()->ProgramDataFolder() : std::string();
  for (std::int32_t i = 0; i < table.GetRecordCount(); ++i) {
    const sql::TVDORecord& row = table.Record(i);
    if (row.GetValue(1).empty() || row.GetValue(2).empty()) continue;
    auto alias = std::make_unique<TADCAliasName>();
    alias->Alias = "$" + row.GetValue(1) + "$";
    alias->Param = ReplaceAllIgnoreCase(row.GetValue(2), kProgramDataToken, programData);
    std::string* folders[] = {&alias->RemoveFolders, &alias->RemoveFoldersD, &alias->RemoveFoldersP,
                              &alias->RemoveFoldersO, &alias->RemoveFoldersM};
    for (std::int32_t f = 0; f < 5 && 3 + f < table.FieldDefs().GetFieldCount(); ++f) *folders[f] = row.GetValue(3 + f);
    aliases.Insert(std::move(alias));
  }
  if (Connection().VDO_IsFileDataBase()) {
    auto root = std::make_unique<TADCAliasName>();
    root->Alias = std::string(kDatabaseRootAlias);
    root->Param = FDatabase.GetDBRootFolder();
    root->RemoveFolders = "0";
    aliases.Insert(std::move(root));
  }
}

std::string TDocumentStore::DOCUMENTS_GetAliasFileName(std::string_view AFileName) const {
  std::string result(AFileName);
  const TADCAliasNames& aliases = FDatabase.DocumentAliasNames();
  for (int i = 0; i < aliases.Count(); ++i) result = ReplaceAllIgnoreCase(result, aliases[i]->Param, aliases[i]->Alias);
  return result;
}

std::string TDocumentStore::DOCUMENTS_GetDocumentFileName(std::string_view AStoredFileName) const {
  return FDatabase.DocumentAliasNames().GetPhysicalFileName(AStoredFileName);
}

bool TDocumentStore::DOCUMENTS_AllowOnNode(TADCObjectNode ANode) const {
  const TGClass_DatabaseSettingsDocuments* settings = DOCUMENTS_GetObjectTypeDefs();
  return DOCUMENTS_CanUse() && static_cast<std::uint8_t>(ANode) < kHighestDocumentNode &&
         settings->ObjectNodes().Contains(ANode);
}

bool TDocumentStore::DOCUMENTS_ShowDocumentsOnNode(TADCObjectNode ANode) const {
  return FDatabase.INFO_DetailsInObjectManager() && DOCUMENTS_AllowOnNode(ANode) && FDatabase.ObjectTypeDefinitions &&
         FDatabase.ObjectTypeDefinitions->HasADCTypes();
}

bool TDocumentStore::DOCUMENTS_CheckDocumentRefresh() const {
  return DOCUMENTS_CanUse() && FDatabase.ObjectTypeDefinitions && FDatabase.ObjectTypeDefinitions->HasADCTypes() &&
         FDatabase.INFO_DetailsInObjectManager();
}

TStringList* TDocumentStore::DOCUMENTS_GetDefaultTree(TADC_TreeEntryType ALinkType) const {
  const TGClass_DatabaseSettingsDocuments* settings = DOCUMENTS_GetObjectTypeDefs();
  return settings != nullptr ? settings->GetDefTree(ALinkType) : nullptr;
}

}  // namespace varnik
