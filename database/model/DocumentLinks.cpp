// Photos and linked files added as documents of an open database: the new item, its rows and
// its place in the owner's folder structure.
#include "core/util/MessageIds.h"
#include "database/model/DocumentDescriptions.h"

#include "core/util/ClassStream.h"
#include "sql/CommandLog.h"
#include "core/util/FileFunctions.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/DocumentStore.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/documents/DocumentItem.h"
#include "model/documents/DocumentStructure.h"

namespace varnik {
// Builds a document item from picture bytes or from a file name or web address, has TDocumentStore
// write its row, and then enters its ID in the owner's folder structure. In both methods the row
// comes first, because the structure refers to the item by ADC_ID, and the changed structure is
// written last with tecmd_update. The photo goes into the owner's own item list, while a link is
// returned to the caller and filed under the database-wide owner.
void TDocumentDescriptions::DOCUMENTS_AddPhoto(TGClass_DocumentsOfObject& AOwner,
                                               TGClass_DocumentStructureNode* AParentNode, std::string_view AName,
                                               const TVarnikStream& APicture) {
  TGClass_DocumentItem* item = AOwner.DocumentItems()->AddItem();
  item->SetADC_TYPE("JPG");
  item->SetADC_FILE("");
  item->SetADC_NAME(AName);
  item->SetADC_DATETIME(LocalNowDateTime());
  TDocumentStore store(FDatabase);
  store.SetItemDatabase(*item);
  item->SetADCLink_PRJID(AOwner.PRJID);
  item->SetADCLink_INVID(AOwner.INVID);
  item->SetADC_DESC("AD_FOTO");
  item->SetADC_DATA(std::make_shared<const TVarnikStream>(APicture.Bytes()));
  item->SetADC_SIZE(static_cast<std::int32_t>(APicture.Size()));
  try {
    store.DOCUMENTS_AddDocument(*item, true);
  } catch (...) {
    // AddItem has already put the item in the owner's list, so a failed insert must take it out
    // again; the structure has not been touched yet.
    AOwner.DocumentItems()->FreeI(item);
    throw;
  }
  AOwner.DocumentStructure()->AddDocument(AParentNode, item->ADC_ID());
  store.DOCUMENTS_HandleStructure(sql::tecmd_update, AOwner);
}

std::unique_ptr<TGClass_DocumentItem> TDocumentDescriptions::DOCUMENTS_InsertLink(
    TGClass_DocumentsOfObject& ADatabaseDocuments, std::string_view AInputName, std::string_view ADescriptionType,
    bool AIsWebLink) {
  // Checked before anything is written, so an unknown description type leaves neither a row nor a
  // folder behind.
  if (!FDatabase.ObjectTypeDefinitions || FDatabase.ObjectTypeDefinitions->FindObjectType(ADescriptionType) == nullptr)
    throw EVarnikError::CreateResFmt(kMsgDescriptionTypeMissing, {std::string(ADescriptionType)});
  TDocumentStore store(FDatabase);
  auto item = TG_Varnik::CreateRoot<TGClass_DocumentItem>();
  if (AIsWebLink) {
    item->SetADC_TYPE("URL");
    item->SetADC_FILE(AInputName);
    item->SetADC_NAME(AInputName);
    item->SetADC_DATETIME(LocalNowDateTime());
  } else {
    item->SetADC_TYPE(ExtractFileExtNoDot(AInputName));
    item->SetADC_FILE(store.DOCUMENTS_GetAliasFileName(AInputName));
    item->SetADC_NAME(ExtractFileName(AInputName));
    item->SetADC_DATETIME(GetFileDateTime(AInputName));
  }
  store.SetItemDatabase(*item);
  // The same pair of IDs is the last place DOCUMENTS_ShowDocument searches, so the linked document
  // can be found by name from any object.
  item->SetADCLink_PRJID(kDocumentDatabasePrjID);
  item->SetADCLink_INVID(kDocumentDatabaseINVID);
  item->SetADC_DESC(ADescriptionType);
  store.DOCUMENTS_AddDocument(*item, false);
  // The structure is read first, so that the folder search sees the existing folders and the
  // update below writes them together with the new entry.
  store.DOCUMENTS_HandleStructure(sql::tecmd_select, ADatabaseDocuments);
  TGClass_DocumentStructure& structure = *ADatabaseDocuments.DocumentStructure();
  const std::string folderName = GetResourceText(kMsgLinkedDocuments);
  // The folder is recognised by its resource text alone; if that text changes, the next link
  // starts a second folder.
  TGClass_DocumentStructureNode* folder = structure.FindFolder(folderName);
  if (folder == nullptr) folder = structure.AddPath(folderName, AdcTet_Unknown, nullptr, AdcNode_User, "");
  structure.AddDocument(folder, item->ADC_ID());
  store.DOCUMENTS_HandleStructure(sql::tecmd_update, ADatabaseDocuments);
  return item;
}

}  // namespace varnik
