// The document store of an open database: its four tables, the description tables, reading and
// writing document rows and content, owners with their folder structures, and the alias names
// of document paths. A light view over one TGClass_Database; the state lives on the database.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/StringList.h"
#include "sql/CommandSets.h"
#include "sql/VDODatabase.h"
#include "sql/DdlCommands.h"
#include "sql/DocumentTypes.h"

namespace varnik {

class TGClass_Database;
class TGClass_DatabaseSettingsDocuments;
class TGClass_DocumentItem;
class TGClass_DocumentItems;
class TGClass_DocumentLinks;
class TGClass_DocumentsOfObject;
class TGClass_DocumentsOfObjects;
class TADCAliasNames;
class TVarnikStream;

class TVDOBASDatabase;
struct TDatabaseStructure;

namespace sql {
class TVDOTable;
class TVDORecord;
}

// The rules for adding a document of one type.
struct TADCAddObjectInfo {
  bool CanAdd = false;
  bool CanStoreInDB = false;
  bool CanStoreLink = false;
  bool FavouredLink = false;
  TADCZipOption ZipOption = zo_Userdefined;
  std::string Descriptors;
  bool EditDocument = false;
  std::int32_t MaxDBSize = 0;  // kilobytes; 0 means no limit
};

// The owner values of ADC_ADCLINK for a database-level document.
inline constexpr std::string_view kDocumentDatabasePrjID = "DBDEF";
inline constexpr std::string_view kDocumentDatabaseINVID = "DATABASE";
inline constexpr std::string_view kDocumentProjectINVID = "PROJECT";

// The members of the object copy's options that a document copy reads.
struct TDocumentCopyOptions {
  bool Synchronize = false;
  bool Update = false;
  bool AddNew = false;
};

class TDocumentStore {
 public:
  explicit TDocumentStore(TGClass_Database& ADatabase) : FDatabase(ADatabase) {}

  // ---- Tables and items (DocumentStore.cpp) ----
  bool DOCUMENTS_CanUse() const;
  // Null when the connection has no document settings.
  TGClass_DatabaseSettingsDocuments* DOCUMENTS_GetObjectTypeDefs() const;
  void DOCUMENTS_CheckOrCreateDatabaseTables(TDDLAction ADDLAction);
  // Never raises: a failed check leaves the database without document functions.
  void DOCUMENTS_CheckTablesAtOpen(bool AEmptyDatabase);
  void DOCUMENTS_GetTypeInfo(std::string_view AType, TADCAddObjectInfo& AInfo) const;
  std::int32_t DOCUMENTS_MaxDocumentSize(std::string_view AType) const;
  void DOCUMENTS_DocumentItemFromRecord(TGClass_DocumentItem& AItem, const sql::TVDORecord& ARecord,
                                        std::string_view AProjectID, std::string_view AINVID,
                                        std::int32_t AGUIDIndex) const;
  void DOCUMENTS_ReadADCData(sql::TVDOTable& ATable, const TStringList& AIDs);
  void DOCUMENTS_ReadADCDataRows(sql::TVDOTable& ATable);
  void DOCUMENTS_ReadDocumentItems(const TStringList& AIDs, TGClass_DocumentItems& AItems);
  std::unique_ptr<TGClass_DocumentItem> DOCUMENTS_ReadDocumentItem(std::int32_t AID);
  void DOCUMENTS_ReadDocumentData(TGClass_DocumentItem& AItem, bool ADoUnZip);
  void DOCUMENTS_WriteDocumentData(TGClass_DocumentItem& AItem);
  void DOCUMENTS_HandleDocumentData(sql::TExeCmdAction AAction, TGClass_DocumentItem& AItem, bool AAddData);
  void DOCUMENTS_HandleLink(sql::TExeCmdAction AAction, TGClass_DocumentItem& AItem);
  void DOCUMENTS_HandleDescription(sql::TExeCmdAction AAction, TGClass_DocumentItem& AItem);
  void DOCUMENTS_AddDocument(TGClass_DocumentItem& AItem, bool AAddData);
  // Over the size limit the server's answer is Cancel: nothing is written, false.
  bool DOCUMENTS_UpdateDocumentData(TGClass_DocumentItem& AItem, const TVarnikStream& ANewData,
                                    double ANewDateTime);
  void DOCUMENTS_DeleteDocument(TGClass_DocumentItem& AItem);

  // ---- Owners, folder structures, alias names (DocumentStoreOwners.cpp) ----
  std::int32_t DOCUMENTS_ReadDocumentLinks(std::string_view AProjectID, std::int32_t AObjectID,
                                           TGClass_DocumentLinks& ALinks);
  void DOCUMENTS_ReadADCDataOfLinks(sql::TVDOTable& ATable, const TGClass_DocumentLinks& ALinks);
  void DOCUMENTS_ReadLinkedDocuments(std::string_view AProjectID, std::int32_t AObjectID,
                                     TGClass_DocumentLinks& ALinks, sql::TVDOTable& ATable,
                                     TGClass_DocumentsOfObjects& AOwners, bool AWithItems);
  void DOCUMENTS_ReadOwnerDocumentItems(TGClass_DocumentsOfObject& AOwner);
  void DOCUMENTS_ReadDocumentsOfObject(TGClass_DocumentsOfObject& AOwner);
  void DOCUMENTS_HandleStructure(sql::TExeCmdAction AAction, TGClass_DocumentsOfObject& AOwner);
  void DOCUMENTS_InitializeDocumentStructure(TGClass_DocumentsOfObject& AOwner);
  // Null without document settings.
  TStringList* DOCUMENTS_GetDefaultTree(TADC_TreeEntryType ALinkType) const;
  void DOCUMENTS_ChangeDocumentsLinks(const TStringList& AIDs, TGClass_DocumentsOfObject& ASource,
                                      TGClass_DocumentsOfObject& ADestination);
  // ACondition comes from the store's own builders, never from a request; AParams bind its ":Pn".
  std::int32_t DOCUMENTS_ReadLinkedADCIDs(std::string_view ACondition, const std::vector<std::string>& AParams,
                                          TStringList& AList);
  // Checks the description tables of those documents: call it before the delete's transaction.
  void DOCUMENTS_PrepareDeleteDocumentsOfObject(std::string_view AProjectID, std::int32_t AObjectID);
  // AObjectID -1: the whole project. The caller runs it inside its delete transaction; the
  // register of INVIDs with documents changes after the commit.
  void DOCUMENTS_DeleteDocumentsOfObject(std::string_view AProjectID, std::int32_t AObjectID);
  // The register update that belongs after the commit of such a delete.
  void DOCUMENTS_ForgetObjectDocuments(std::string_view AProjectID, std::int32_t AObjectID);
  void DOCUMENTS_ReadAliasNames(sql::TVDOTable& ATable);
  void DOCUMENTS_GetAliasNames();
  std::string DOCUMENTS_GetAliasFileName(std::string_view AFileName) const;
  std::string DOCUMENTS_GetDocumentFileName(std::string_view AStoredFileName) const;
  void DOCUMENTS_CopyAliasNames(TGClass_Database& ADestination, const TADCAliasNames& AAliases);
  bool DOCUMENTS_AllowOnNode(TADCObjectNode ANode) const;
  bool DOCUMENTS_ShowDocumentsOnNode(TADCObjectNode ANode) const;
  bool DOCUMENTS_CheckDocumentRefresh() const;

  // ---- Copying to another owner or database (DocumentCopy.cpp) ----
  // Empty project IDs: the database's documents; object ID -1: a project's. Without the
  // link re-targeting of graphics and maps, a copy holding one raises 1094 before writing.
  void DOCUMENTS_CopyADCs(TGClass_Database& ADestination, std::string_view ASourceProjectID,
                          std::string_view ADestinationProjectID, std::int32_t ASourceObjectID,
                          std::int32_t ADestinationObjectID, TDocumentCopyOptions AOptions);
  void DOCUMENTS_CopyDataBaseADCs(TGClass_Database& ADestination);

  // The database's document roots ("DocumentRoots" of its "Documents" settings).
  std::vector<std::string> DocumentRoots() const;
  // The database's name and document roots into an item the store fills or makes: without
  // the roots the linked-file gate refuses the item's file.
  void SetItemDatabase(TGClass_DocumentItem& AItem) const;
  TGClass_Database& Database() const { return FDatabase; }

 private:
  TVDOBASDatabase& Connection() const;
  // The database's checked structure of a document table, or null.
  const TDatabaseStructure* Checked(std::string_view ADescriptor) const;
  std::int32_t GUIDIndex() const;
  bool PrepareADCDataTable(sql::TVDOTable& ATable) const;
  // The owner condition of a project (AObjectID -1) or an object, with its bound values.
  std::string OwnerCondition(std::string_view AProjectID, std::int32_t AObjectID, TVDOParams& AParams) const;

  TGClass_Database& FDatabase;
};

}  // namespace varnik
