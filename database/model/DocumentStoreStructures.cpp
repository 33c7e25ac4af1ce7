// Owners' folder structures and the reads built on them: the links and rows of an owner, its
// stored tree, moving documents between owners and copying alias names to another database.
// Owner values are always bound; names come only from the checked structures.
#include "database/model/DocumentStore.h"

#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/ObjectDetails.h"
#include "model/documents/DocumentItem.h"
#include "model/documents/DocumentStructure.h"
#include "model/tables/TableStructure.h"
#include "sql/DocumentSettings.h"
#include "sql/SqlDialect.h"
#include "sql/VDOTable.h"

namespace varnik {

namespace {

constexpr std::string_view kDatabaseRootAlias = "$%DBROOT$";

// The owner's structure row; "P1" is left free for the bytes of a blob write.
std::string StructureCondition(const TGClass_DocumentsOfObject& AOwner, TVDOParams& AParams) {
  AParams = {{"P2", AOwner.PRJID}, {"P3", AOwner.INVID}};
  return "(PRJ_ID = :P2) AND (INVID = :P3)";
}

std::string StructureBytes(TGClass_DocumentStructure& AStructure) {
  TVarnikStream stream;
  AStructure.SaveVarnikClassToStream(stream);
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

}  // namespace

void TDocumentStore::DOCUMENTS_ReadADCDataOfLinks(sql::TVDOTable& ATable, const TGClass_DocumentLinks& ALinks) {
  if (ALinks.Count() == 0) return;
  for (std::int32_t i = 0; i < ALinks.Count(); ++i) ATable.AppendRecord_Intf(-1)->SetValueInt(0, ALinks.Link(i)->ADC_ID());
  DOCUMENTS_ReadADCDataRows(ATable);
}

void TDocumentStore::DOCUMENTS_ReadLinkedDocuments(std::string_view AProjectID, std::int32_t AObjectID,
                                                   TGClass_DocumentLinks& ALinks, sql::TVDOTable& ATable,
                                                   TGClass_DocumentsOfObjects& AOwners, bool AWithItems) {
  if (DOCUMENTS_ReadDocumentLinks(AProjectID, AObjectID, ALinks) == 0) return;
  if (ATable.FieldDefs().GetFieldCount() == 0 && !PrepareADCDataTable(ATable)) return;
  DOCUMENTS_ReadADCDataOfLinks(ATable, ALinks);
  for (std::int32_t i = 0; i < ALinks.Count(); ++i) {
    const TGClass_DocumentLink& link = *ALinks.Link(i);
    if (AOwners.FindADCObjects(link.ADC_PRJID(), link.ADC_INVID()) != nullptr) continue;
    DOCUMENTS_HandleStructure(sql::tecmd_select, *AOwners.AddDocumentsOfObject(link.ADC_PRJID(), link.ADC_INVID()));
  }
  if (!AWithItems) return;
  const std::int32_t guid = GUIDIndex();
  for (std::int32_t r = 0; r < ATable.GetRecordCount(); ++r) {
    const TGClass_DocumentLink* link = ALinks.FindLink(ATable.Record(r).GetValueInt(0));
    if (link == nullptr) continue;
    TGClass_DocumentsOfObject* owner = AOwners.FindADCObjects(link->ADC_PRJID(), link->ADC_INVID());
    DOCUMENTS_DocumentItemFromRecord(*owner->DocumentItems()->AddItem(), ATable.Record(r), link->ADC_PRJID(),
                                     link->ADC_INVID(), guid);
  }
}

void TDocumentStore::DOCUMENTS_ReadOwnerDocumentItems(TGClass_DocumentsOfObject& AOwner) {
  const TDatabaseStructure* structure = Checked("ADCDATA");
  if (structure == nullptr) return;
  std::string columns;
  for (std::int32_t i = 0; i < structure->FieldDefs.GetFieldCount(); ++i) {
    if (!columns.empty()) columns += ", ";
    columns += "D." + structure->FieldDefs.GetFieldDef_Intf(i)->GetFieldName();
  }
  sql::TVDOTable table;
  CopyFieldDefs(structure->FieldDefs, table.FieldDefs());
  Connection().ReadTableContent("SELECT " + columns + " FROM " + FDatabase.SQL_GetTableName("ADC_ADCDATA") +
                                    " D INNER JOIN " + FDatabase.SQL_GetTableName("ADC_ADCLINK") +
                                    " L ON D.ADC_ID = L.ADC_ID WHERE L.PRJ_ID = :P0 AND L.INVID = :P1",
                                {{"P0", AOwner.PRJID}, {"P1", AOwner.INVID}}, table, {});
  const std::int32_t guid = GUIDIndex();
  for (std::int32_t i = 0; i < table.GetRecordCount(); ++i) {
    if (table.Record(i).GetValue(1).empty()) continue;
    DOCUMENTS_DocumentItemFromRecord(*AOwner.DocumentItems()->AddItem(), table.Record(i), AOwner.PRJID, AOwner.INVID,
                                     guid);
  }
}

void TDocumentStore::DOCUMENTS_ReadDocumentsOfObject(TGClass_DocumentsOfObject& AOwner) {
  DOCUMENTS_HandleStructure(sql::tecmd_select, AOwner);
  DOCUMENTS_ReadOwnerDocumentItems(AOwner);
  DOCUMENTS_InitializeDocumentStructure(AOwner);
}

void TDocumentStore::DOCUMENTS_HandleStructure(sql::TExeCmdAction AAction, TGClass_DocumentsOfObject& AOwner) {
  if (Checked("ADCSTRUC") == nullptr) return;
  TGClass_DocumentStructure& structure = *AOwner.DocumentStructure();
  TVDOParams params;
  const std::string condition = StructureCondition(AOwner, params);
  const std::string table = VDO_GetPrefixTabName("ADC_ADCSTRUC");
  const auto store = [&] { Connection().VDO_PutBlobData(table, "STRUCDEF", condition, params, StructureBytes(structure)); };
  const auto insert = [&] {
    Connection().VDO_ExecuteSQL("INSERT INTO " + table + " (PRJ_ID, INVID) VALUES (:P2, :P3)", params);
    store();
    structure.NewDocTree = false;
  };
  switch (AAction) {
    case sql::tecmd_insert:
      insert();
      break;
    case sql::tecmd_update:
      if (structure.NewDocTree)
        insert();
      else
        store();
      break;
    case sql::tecmd_delete:
      Connection().VDO_ExecuteSQL("DELETE FROM " + table + " WHERE " + condition, params);
      break;
    case sql::tecmd_select:
      structure.ResetProperties();
      structure.NewDocTree = true;
      try {
        std::string bytes;
        if (!Connection().VDO_GetBlobData(
                "SELECT STRUCDEF FROM " + FDatabase.SQL_GetTableName("ADC_ADCSTRUC") + " WHERE " + condition, params,
                bytes))
          return;
        structure.NewDocTree = false;
        try {
          TVarnikStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
          structure.LoadVarnikClassFromStream(stream);
        } catch (const std::exception&) {
          // A stored tree that no longer loads leaves an empty one, stored over at the next save.
          structure.ResetProperties();
        }
      } catch (const std::exception&) {
        // Reading a structure never fails the caller: the owner shows its documents unsorted.
      }
      break;
    default:
      break;
  }
}

void TDocumentStore::DOCUMENTS_InitializeDocumentStructure(TGClass_DocumentsOfObject& AOwner) {
  AOwner.CheckDocumentStructure(&FDatabase.DocumentAliasNames(), DOCUMENTS_GetDefaultTree(AOwner.LinkType));
}

void TDocumentStore::DOCUMENTS_ChangeDocumentsLinks(const TStringList& AIDs, TGClass_DocumentsOfObject& ASource,
                                                    TGClass_DocumentsOfObject& ADestination) {
  if (Checked("ADCLINK") == nullptr) return;
  std::vector<TGClass_DocumentItem*> moved;
  TVDOParamColumn ids{"P0", {}}, projects{"P1", {}}, invids{"P2", {}};
  for (const std::string& id : AIDs) {
    std::int32_t number = 0;
    if (!TryParseInt32(id, number)) continue;
    TGClass_DocumentItem* item = ASource.FindADCObjectByID(number);
    if (item == nullptr) continue;
    moved.push_back(item);
    ids.Values.emplace_back(static_cast<std::int64_t>(number));
    projects.Values.emplace_back(ADestination.PRJID);
    invids.Values.emplace_back(ADestination.INVID);
  }
  if (moved.empty()) return;
  Connection().VDO_ExecuteArraySQL("UPDATE " + VDO_GetPrefixTabName("ADC_ADCLINK") +
                                       " SET PRJ_ID = :P1, INVID = :P2 WHERE ADC_ID = :P0",
                                   {ids, projects, invids}, moved.size());
  // The items follow the rows only once the rows are written.
  for (TGClass_DocumentItem* item : moved) {
    item->SetADCLink_PRJID(ADestination.PRJID);
    item->SetADCLink_INVID(ADestination.INVID);
    ADestination.DocumentItems()->MoveCollectionItemFrom(ASource.DocumentItems(), item);
  }
  const bool sourceEmpty = ASource.DocumentItems()->Count() == 0;
  Connection().VDO_AfterCommit([this, sourceEmpty, source = ASource.INVID, destination = ADestination.INVID] {
    if (!FDatabase.ObjectDetailsDocuments) return;
    if (sourceEmpty) FDatabase.ObjectDetailsDocuments->DeleteINVID(source);
    FDatabase.ObjectDetailsDocuments->CheckAddINVID(destination);
  });
}

void TDocumentStore::DOCUMENTS_CopyAliasNames(TGClass_Database& ADestination, const TADCAliasNames& AAliases) {
  if (AAliases.Count() == 0) return;
  TDocumentStore destination(ADestination);
  if (destination.Checked("ADCALIAS") == nullptr) return;
  TADCAliasNames& held = ADestination.DocumentAliasNames();
  const std::string table = VDO_GetPrefixTabName("ADC_ADCALIAS");
  for (std::int32_t i = 0; i < AAliases.Count(); ++i) {
    const TADCAliasName& alias = *AAliases[i];
    if (held.HasAlias(alias.Alias) || SameTextAscii(alias.Alias, kDatabaseRootAlias) || alias.Alias.size() < 2)
      continue;
    const std::int64_t id = destination.Connection().GetFreeID(table, "ALIAS_ID");
    destination.Connection().VDO_ExecuteSQL(
        "INSERT INTO " + table + " (ALIAS_ID, ALIAS_NAME, ALIAS_TEXT) VALUES (:P0, :P1, :P2)",
        {{"P0", id}, {"P1", alias.Alias.substr(1, alias.Alias.size() - 2)}, {"P2", alias.Param}});
    auto copy = std::make_unique<TADCAliasName>();
    copy->Alias = alias.Alias;
    copy->Param = alias.Param;
    held.Insert(std::move(copy));
  }
}

}  // namespace varnik
