// Copying the documents of the database, a project or an object into another owner or database:
// rows, owners' folder structures, the links that stored graphics and maps hold to other
// documents, and alias names. No transaction: what was inserted before a failure stays.
#include "database/model/DocumentStore.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "core/app/MethodList.h"
#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
#include "core/model/ValueLists.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/DocumentDescriptions.h"
#include "database/model/DocumentShow.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/documents/DocumentItem.h"
#include "model/documents/DocumentStructure.h"
#include "sql/TransactionScope.h"
#include "sql/VDOTable.h"

namespace varnik {

namespace {

// Copies document rows from one owner and database to another and keeps what points at them
// consistent. DOCUMENTS_CopyADCs builds one TDocumentCopy, whose Run reads the source rows,
// refuses what it cannot re-target, and then updates or inserts row by row. Each insert adds a
// pair of old and new ID to the shared change info. Folder structures and VGM maps are rewritten
// from these pairs after the loop, so both passes have to stay behind it. VGF content is
// re-targeted earlier, while its row is prepared.
bool IsLinkedClassDocument(const TGClass_DocumentItem& AItem) {
  return AItem.StoredInDB() && (AItem.IsFileType("VGF") || AItem.IsFileType("VGM"));
}

// Replaces the item's content by its re-targeted class stream (uncompressed).
void RetargetContent(TGClass_DocumentItem& AItem, std::string_view AType,
                     const TGClass_DocumentLinksChangeInfo& AChangeInfo) {
  // Fails when no retargeter is registered; Run checks for that up front, so a copy stops before
  // its first insert.
  IDocumentLinkRetargeter* retargeter = DocumentLinkRetargeter();
  if (retargeter == nullptr) throw EVarnikError::CreateRes(kMsgFunctionNotAvailable);
  const TVarnikStream empty;
  const TVarnikStream& content = AItem.ADC_DATA() != nullptr ? *AItem.ADC_DATA() : empty;
  AItem.SetADC_DATABytes(retargeter->RetargetDocumentLinks(AType, content, AChangeInfo));
}

// The working state of one copy; freed with the call, also on failure.
class TDocumentCopy {
 public:
  // Holds both databases by reference, so they must outlive the copy; the project name is copied
  // into a string.
  TDocumentCopy(TGClass_Database& ASource, TGClass_Database& ADestination, std::string_view AQ, std::int32_t AN,
                TDocumentCopyOptions AOptions)
      : FSource(ASource), FDestination(ADestination), FSourceStore(ASource), FDestinationStore(ADestination),
        FQ(AQ), FN(AN), FOptions(AOptions) {}

  void Run(std::string_view AP, std::int32_t AO);

 private:
  TGClass_DocumentsOfObject* DestinationOwner(const TGClass_DocumentLink& ALink) const;
  TGClass_DocumentsOfObject* DestinationOwner(const TGClass_DocumentsOfObject& ASourceOwner) const;
  void PrepareItem(TGClass_DocumentItem& AItem);
  // Step c: false when the row is done with (updated, skipped or left alone).
  bool Synchronise(TGClass_DocumentItem& AItem, const TGClass_DocumentLink& ALink,
                   TGClass_DocumentStructureNode*& ANewNode);
  void InsertNew(TGClass_DocumentItem& AItem, TGClass_DocumentStructureNode* ANewNode);
  void CarryOverStructure(TGClass_DocumentsOfObject& ASourceOwner);
  void StoreStructures();
  void RetargetMaps();

  TGClass_Database& FSource;
  TGClass_Database& FDestination;
  TDocumentStore FSourceStore;
  TDocumentStore FDestinationStore;
  std::string FQ;
  std::int32_t FN;
  TDocumentCopyOptions FOptions;
  bool FSame = false;
  std::unique_ptr<TGClass_DocumentLinksChangeInfo> FChangeInfo = TG_Varnik::CreateRoot<TGClass_DocumentLinksChangeInfo>();
  std::unique_ptr<TGClass_DocumentLinks> FSourceLinks = TG_Varnik::CreateRoot<TGClass_DocumentLinks>();
  std::unique_ptr<TGClass_DocumentsOfObjects> FSourceOwners = TG_Varnik::CreateRoot<TGClass_DocumentsOfObjects>();
  std::unique_ptr<TGClass_DocumentLinks> FDestinationLinks = TG_Varnik::CreateRoot<TGClass_DocumentLinks>();
  std::unique_ptr<TGClass_DocumentsOfObjects> FDestinationOwners =
      TG_Varnik::CreateRoot<TGClass_DocumentsOfObjects>();
  sql::TVDOTable FSourceTable;
  sql::TVDOTable FDestinationTable;
  // The items inserted or updated in the destination, for the maps' pass.
  std::vector<std::unique_ptr<TGClass_DocumentItem>> FWritten;
  // More than statistics: FAdded decides whether synchronised structures are saved, and a rise of
  // FUpdated tells Run that Synchronise wrote the row.
  std::int32_t FAdded = 0;
  std::int32_t FUpdated = 0;
};

TGClass_DocumentsOfObject* TDocumentCopy::DestinationOwner(const TGClass_DocumentLink& ALink) const {
  // Without a destination project nothing is re-based: a database-level owner stays "DBDEF".
  if (FQ.empty()) return FDestinationOwners->FindADCObjects(ALink.ADC_PRJID(), ALink.ADC_INVID());
  return FDestinationOwners->FindDestinationADCObjects(ALink.ADC_PRJID(), ALink.ADC_INVID(), FQ, FN);
}

TGClass_DocumentsOfObject* TDocumentCopy::DestinationOwner(const TGClass_DocumentsOfObject& ASourceOwner) const {
  if (FQ.empty()) return FDestinationOwners->FindADCObjects(ASourceOwner.PRJID, ASourceOwner.INVID);
  return FDestinationOwners->FindDestinationADCObjects(ASourceOwner.PRJID, ASourceOwner.INVID, FQ, FN);
}

// Reads through the source store under the source ID, so it must run before the item gets its
// destination ID. The owner is changed last for the same reason.
void TDocumentCopy::PrepareItem(TGClass_DocumentItem& AItem) {
  TDocumentDescriptions(FSource).DOCUMENTS_LoadDocumentDescription(AItem);
  if (AItem.StoredInDB()) {
    if (AItem.IsFileType("VGF")) {
      // Re-targeting leaves plain content, so the flag is noted first and the data packed again at
      // the end. The size is set in between because new links can change the length and it counts
      // unpacked bytes.
      const bool compressed = AItem.DataCompressed();
      FSourceStore.DOCUMENTS_ReadDocumentData(AItem, true);
      RetargetContent(AItem, "VGF", *FChangeInfo);
      AItem.SetADC_SIZE(static_cast<std::int32_t>(AItem.ADC_DATA()->Size()));
      if (compressed) AItem.ZipData();
    } else {
      FSourceStore.DOCUMENTS_ReadDocumentData(AItem, false);
    }
  }
  if (!FQ.empty()) AItem.ChangeADCLink(FQ, FN);
}

// Looks for the document under its folder path in the matching destination owner; without such an
// owner it counts as new. A match that is unchanged, or changed without the Update option, is left
// alone. A missing document goes on to InsertNew only with AddNew.
bool TDocumentCopy::Synchronise(TGClass_DocumentItem& AItem, const TGClass_DocumentLink& ALink,
                                TGClass_DocumentStructureNode*& ANewNode) {
  TGClass_DocumentsOfObject* sourceOwner = FSourceOwners->FindADCObjects(ALink.ADC_PRJID(), ALink.ADC_INVID());
  TGClass_DocumentsOfObject* destinationOwner = sourceOwner != nullptr ? DestinationOwner(ALink) : nullptr;
  bool isNew = true;
  if (sourceOwner != nullptr && destinationOwner != nullptr) {
    const std::string path = sourceOwner->GetFullDocumentPath(AItem.ADC_ID());
    std::int32_t destinationID = 0;
    bool changed = false;
    if (destinationOwner->HasDocument(path, AItem, destinationID, changed, false)) {
      isNew = false;
      if (changed && FOptions.Update) {
        PrepareItem(AItem);
        // From here the item stands for the destination row; the source ID was needed until
        // PrepareItem had loaded the data.
        AItem.SetADC_ID(destinationID);
        if (AItem.StoredInDB() && AItem.ADC_DATA() != nullptr) {
          if (AItem.DataCompressed()) AItem.UnZip(false);
          const TDocumentBytes content = AItem.SharedADC_DATA();
          // The row counts as updated only when the store reports success; the description is sent
          // in either case.
          if (FDestinationStore.DOCUMENTS_UpdateDocumentData(AItem, *content, AItem.ADC_DATETIME())) ++FUpdated;
        } else {
          FDestinationStore.DOCUMENTS_HandleDocumentData(sql::tecmd_update, AItem, false);
          ++FUpdated;
        }
        AItem.UnLoadData();
        FDestinationStore.DOCUMENTS_HandleDescription(sql::tecmd_update, AItem);
        return false;
      }
    } else if (FOptions.AddNew && !destinationOwner->DocumentStructure()->NewDocTree) {
      // An owner whose tree is new gets no node here, since StoreStructures carries over the whole
      // source structure for it.
      TGClass_DocumentStructureNode* folder = destinationOwner->AddFullDocumentPath(path);
      // The node carries the source ID for now; InsertNew replaces it once the new ID is known.
      ANewNode = destinationOwner->DocumentStructure()->AddDocument(folder, AItem.ADC_ID());
    }
  }
  return FOptions.AddNew && isNew;
}

void TDocumentCopy::InsertNew(TGClass_DocumentItem& AItem, TGClass_DocumentStructureNode* ANewNode) {
  PrepareItem(AItem);
  const std::string descriptor = AItem.ADC_DESC();
  if (!descriptor.empty() && FDestination.ObjectTypeDefinitions) {
    // A descriptor the destination does not know is registered from the source's definitions, so
    // that its tables can be checked below.
    if (!FDestination.ObjectTypeDefinitions->HasObjectType(descriptor))
      FDestination.OBJECTTYPE_Register(descriptor, FSource.ObjectTypeDefinitions.get(), {}, {}, {});
    // Checked before the document's transaction: no DDL inside it.
    FDestination.OBJECTTYPE_CheckObjectTypeADCTables(descriptor);
  }
  // DOCUMENTS_AddDocument puts the new ID into the item, so the old one is saved before it. Source
  // document 12 stored as 57 adds the pair 12=57.
  const std::int32_t oldID = AItem.ADC_ID();
  {
    // One commit per document, not one per row and blob: a document copied stays copied when a
    // later one fails, as without a transaction, at a fraction of the file syncs.
    TVDOTransactionScope transaction(*FDestination.VDODatabase);
    FDestinationStore.DOCUMENTS_AddDocument(AItem, AItem.StoredInDB());
    transaction.Commit();
  }
  // Content is dropped after each document, so the items kept in FWritten do not hold their blobs
  // in memory; RetargetMaps reads back what it needs.
  AItem.UnLoadData();
  FChangeInfo->ADCIDMap()->AddString(std::to_string(oldID) + "=" + std::to_string(AItem.ADC_ID()));
  if (ANewNode != nullptr) ANewNode->SetNodeName(std::to_string(AItem.ADC_ID()));
  ++FAdded;
}

// Turns the source owner object into the destination's: in memory it gets the new owner, if a
// project is given, and the new document IDs, and is then inserted there. Afterwards it no longer
// describes the source.
void TDocumentCopy::CarryOverStructure(TGClass_DocumentsOfObject& ASourceOwner) {
  if (!FQ.empty()) ASourceOwner.ChangeADCLink(FQ, FN);
  ASourceOwner.DocumentStructure()->ChangeInternalDocumentLinks(*FChangeInfo);
  FDestinationStore.DOCUMENTS_HandleStructure(sql::tecmd_insert, ASourceOwner);
}

void TDocumentCopy::StoreStructures() {
  for (std::int32_t i = 0; i < FSourceOwners->Count(); ++i) {
    TGClass_DocumentsOfObject& sourceOwner = *FSourceOwners->Owner(i);
    if (!FOptions.Synchronize) {
      CarryOverStructure(sourceOwner);
      continue;
    }
    // The look-up takes the source owner's keys, so it has to come before CarryOverStructure
    // changes them. A structure the destination already had is saved only when this run added
    // documents, since updates leave its nodes as they are.
    TGClass_DocumentsOfObject* destinationOwner = DestinationOwner(sourceOwner);
    if (destinationOwner == nullptr || destinationOwner->DocumentStructure()->NewDocTree)
      CarryOverStructure(sourceOwner);
    else if (FAdded > 0)
      FDestinationStore.DOCUMENTS_HandleStructure(sql::tecmd_update, *destinationOwner);
  }
}

// Maps wait for the end because they can refer to documents inserted after them, and the ID pairs
// are complete only now. The items carry destination IDs by then, so the content is read from and
// written to the destination.
void TDocumentCopy::RetargetMaps() {
  for (const std::unique_ptr<TGClass_DocumentItem>& item : FWritten) {
    if (!item->IsFileType("VGM") || !item->StoredInDB()) continue;
    FDestinationStore.DOCUMENTS_ReadDocumentData(*item, true);
    RetargetContent(*item, "VGM", *FChangeInfo);
    const TDocumentBytes content = item->SharedADC_DATA();
    FDestinationStore.DOCUMENTS_UpdateDocumentData(*item, *content, item->ADC_DATETIME());
    item->UnLoadData();
  }
}

void TDocumentCopy::Run(std::string_view AP, std::int32_t AO) {
  if (!FSource.TABLE_SetStructureFromDatabaseStructure("ADCDATA", FSourceTable)) return;
  FSame = &FSource == &FDestination;
  FChangeInfo->SetDstDatabasename(FDestination.DatabaseName());
  FChangeInfo->SetSrcProjectID(AP);
  FChangeInfo->SetDstProjectID(FQ);
  FChangeInfo->SetSrcObjectID(AO);
  FChangeInfo->SetDstObjectID(FN);
  FSourceStore.DOCUMENTS_ReadLinkedDocuments(AP, AO, *FSourceLinks, FSourceTable, *FSourceOwners, false);
  const std::int32_t rowCount = FSourceTable.GetRecordCount();
  // An empty source ends here, before tables are created in the destination and without copying
  // the alias names.
  if (rowCount == 0) return;
  const TGActionScope progress(kMsgCopyDocumentData, rowCount + 1);

  FDestinationStore.DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  if (!FDestination.TABLE_SetStructureFromDatabaseStructure("ADCDATA", FDestinationTable)) return;
  const std::int32_t guidIndex =
      FSource.DatabaseStructures.TableStructureByDescriptor("ADCDATA")->FieldDefs.FindFieldIndex("VARNIKGUID");

  // The rows' links found once: a project holds thousands of documents.
  std::unordered_map<std::int32_t, const TGClass_DocumentLink*> linksByID;
  // try_emplace keeps the first link of an ID that occurs twice. The pointers belong to
  // FSourceLinks, which must stay unchanged while they are used.
  for (std::int32_t i = 0; i < FSourceLinks->Count(); ++i)
    linksByID.try_emplace(FSourceLinks->Link(i)->ADC_ID(), FSourceLinks->Link(i));
  std::vector<const TGClass_DocumentLink*> rowLinks;
  std::vector<std::unique_ptr<TGClass_DocumentItem>> items;
  for (std::int32_t r = 0; r < rowCount; ++r) {
    // Column 0 is the document ID. A row without a link still gets an empty item, so rowLinks,
    // items and the table share one index.
    const auto found = linksByID.find(FSourceTable.Record(r).GetValueInt(0));
    const TGClass_DocumentLink* link = found != linksByID.end() ? found->second : nullptr;
    rowLinks.push_back(link);
    auto item = TG_Varnik::CreateRoot<TGClass_DocumentItem>();
    if (link != nullptr)
      FSourceStore.DOCUMENTS_DocumentItemFromRecord(*item, FSourceTable.Record(r), link->ADC_PRJID(),
                                                    link->ADC_INVID(), guidIndex);
    items.push_back(std::move(item));
  }
  // Links pointing into the source must not be left behind: refuse before the first insert.
  if (DocumentLinkRetargeter() == nullptr)
    for (std::int32_t r = 0; r < rowCount; ++r)
      if (rowLinks[static_cast<std::size_t>(r)] != nullptr && IsLinkedClassDocument(*items[static_cast<std::size_t>(r)]))
        throw EVarnikError::CreateRes(kMsgFunctionNotAvailable);

  if (FOptions.Synchronize)
    FDestinationStore.DOCUMENTS_ReadLinkedDocuments(FQ, FN, *FDestinationLinks, FDestinationTable,
                                                    *FDestinationOwners, true);

  for (std::int32_t r = 0; r < rowCount; ++r) {
    progress.Action().IncProgressPosition();
    const TGClass_DocumentLink* link = rowLinks[static_cast<std::size_t>(r)];
    if (link == nullptr) continue;
    std::unique_ptr<TGClass_DocumentItem>& item = items[static_cast<std::size_t>(r)];
    // Within one database the insert gives a new GUID; into another the GUID travels.
    if (FSame) item->SetADC_GUID("");
    progress.Action().ActionTxtInc = item->ADC_NAME();
    TGClass_DocumentStructureNode* newNode = nullptr;
    if (FOptions.Synchronize) {
      // Synchronise returns false for a skipped row too; only a risen count marks a written one,
      // which the maps' pass needs.
      const std::int32_t updatedBefore = FUpdated;
      if (!Synchronise(*item, *link, newNode)) {
        if (FUpdated > updatedBefore) FWritten.push_back(std::move(item));
        continue;
      }
    }
    InsertNew(*item, newNode);
    FWritten.push_back(std::move(item));
  }

  if (FAdded > 0 || FUpdated > 0) {
    StoreStructures();
    RetargetMaps();
  }
  // Alias names are copied even when no document was added or updated.
  FSourceStore.DOCUMENTS_CopyAliasNames(FDestination, FSource.DocumentAliasNames());
}

}  // namespace

void TDocumentStore::DOCUMENTS_CopyADCs(TGClass_Database& ADestination, std::string_view ASourceProjectID,
                                        std::string_view ADestinationProjectID, std::int32_t ASourceObjectID,
                                        std::int32_t ADestinationObjectID, TDocumentCopyOptions AOptions) {
  TDocumentCopy(FDatabase, ADestination, ADestinationProjectID, ADestinationObjectID, AOptions)
      .Run(ASourceProjectID, ASourceObjectID);
}

// Empty project names and -1 as object IDs stand for the database level; with no destination
// project the owners stay unchanged. Returns silently when the source has no documents or the
// destination cannot take them.
void TDocumentStore::DOCUMENTS_CopyDataBaseADCs(TGClass_Database& ADestination) {
  if (!FDatabase.INFO_DataBaseHasADC() || !TDocumentStore(ADestination).DOCUMENTS_CanUse()) return;
  DOCUMENTS_CopyADCs(ADestination, {}, {}, -1, -1, {});
}

}  // namespace varnik
