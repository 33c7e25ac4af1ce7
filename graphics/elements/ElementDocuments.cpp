// The documents an element shows: the graphic's documents cache, the owner a document picture is
// linked to, and the document list of a source. A source names documents of the database's
// document structure only (a folder, an ID or a name): nothing here opens a file.

#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/elements/ElementDocumentPictures.h"
#include "graphics/elements/FrameDatabase.h"
#include "model/documents/DocumentItem.h"
#include "model/documents/DocumentStructure.h"

namespace varnik {

namespace {

// Compared with the upper-cased source, so this prefix must itself stay in upper case;
// "%adc_id=42" then matches too.
constexpr std::string_view kDocumentIDSource = "%ADC_ID";
// Two backslashes once the escapes are resolved: a source starting with them is a folder path in
// the document structure.
constexpr std::string_view kFolderSource = "\\\\";
constexpr std::size_t kProjectIDLength = 6;

// The number after the first "="; 0 when there is none or it is no number.
std::int32_t DocumentIDOfSource(std::string_view ADCSourceName) {
  const std::size_t equals = ADCSourceName.find('=');
  std::int32_t id = 0;
  // An "=" at the very end is fine: substr at the string's length gives an empty view and does not
  // throw. As 0 also reports failure, DOCUMENTS_PrepareADCList ignores a source naming ID 0.
  if (equals == std::string_view::npos || !TryParseInt32(ADCSourceName.substr(equals + 1), id)) return 0;
  return id;
}

void SetProblem(TADCGraphicADCs& GraphicADCs, std::uint16_t AMessageID) {
  GraphicADCs.ActProblemMsgID = AMessageID;
  GraphicADCs.ActProblem = GetResourceText(AMessageID);
}

}  // namespace

// Null when the element has no graphic; the cache operations below then do nothing.
TGClass_DocumentsOfObjects* TGClass_GraphicElementar::DOCUMENTS_GetADCObjectsCache() {
  IVarnikGraphic* graphic = nullptr;
  return GetGraphicInterface(graphic) ? graphic->GetADCObjectsCache() : nullptr;
}

void TGClass_GraphicElementar::DOCUMENTS_ClearDocumentsCache() {
  if (TGClass_DocumentsOfObjects* cache = DOCUMENTS_GetADCObjectsCache()) cache->FreeAll();
}

void TGClass_GraphicElementar::DOCUMENTS_CacheADCDATA(const TGClass_DocumentItem& ADCObject) {
  if (TGClass_DocumentsOfObjects* cache = DOCUMENTS_GetADCObjectsCache()) cache->CacheADCData(ADCObject);
}

void TGClass_GraphicElementar::DOCUMENTS_FindCachedADCDATA(TGClass_DocumentItem& ADCObject) {
  if (TGClass_DocumentsOfObjects* cache = DOCUMENTS_GetADCObjectsCache()) cache->FindCachedADCDATA(ADCObject);
}

// With BasicINVID "ABC123XYZ" a project link gives "ABC123" and "PROJECT", a location link
// "ABC123" and "ABC123XYZ". A link type without a case leaves INVID empty. Both results are
// written while the views are still being read, so neither may be the storage behind BasicINVID or
// MesINVID.
void TGClass_GraphicElementar::DOCUMENTS_GetADCLinkInfo(TGraphPictureADCLink ALinkType, std::string_view BasicINVID,
                                                        std::string_view MesINVID, std::string& PRJID,
                                                        std::string& INVID) {
  // A BasicINVID shorter than the length is taken whole; substr throws only for a start beyond the
  // end.
  PRJID = std::string(BasicINVID.substr(0, kProjectIDLength));
  INVID.clear();
  switch (ALinkType) {
    case gpadcl_database:
      PRJID = "DBDEF";
      INVID = "DATABASE";
      break;
    case gpadcl_project:
      INVID = "PROJECT";
      break;
    case gpadcl_location:
      INVID = std::string(BasicINVID);
      break;
    case gpadcl_invid:
      // Only INVID switches to MesINVID; PRJID still comes from BasicINVID.
      INVID = std::string(MesINVID.empty() ? BasicINVID : MesINVID);
      break;
  }
}

// Each problem is set before the test it belongs to, so a false return leaves the matching message
// behind. Without a cache it returns false and leaves the problem fields as they were.
bool TGClass_GraphicElementar::DOCUMENTS_PrepareADCObjects(TGraphPictureADCLink ALinkType,
                                                           TADCGraphicADCs& GraphicADCs) {
  TGClass_DocumentsOfObjects* cache = DOCUMENTS_GetADCObjectsCache();
  if (cache == nullptr) return false;
  SetProblem(GraphicADCs, kMsgNoDatabaseForDocuments);
  const IFrameDatabase* database = GetDATA_FrameDatabase();
  if (database == nullptr) return false;
  SetProblem(GraphicADCs, kMsgNoDocumentData);
  if (!database->HasDocumentTables()) return false;
  // The problem text stays: the picture shows it when the owner turns out to have no documents.
  const std::string basicINVID = DATA_GetObject() != nullptr ? GetDATA_ObjectINVID() : GetDATA_ProjectID();
  DOCUMENTS_GetADCLinkInfo(ALinkType, basicINVID, DATA_GetMesPointINVID(0), GraphicADCs.ADCObjectsPRJID,
                           GraphicADCs.ADCObjectsINVID);
  // The database is read only when the cache hands back an entry to fill; a null result skips the
  // read and still counts as success.
  if (TGClass_DocumentsOfObject* added =
          cache->AddDistinctADCObjects(GraphicADCs.ADCObjectsPRJID, GraphicADCs.ADCObjectsINVID))
    database->ReadDocumentsOfObject(*added);
  return true;
}

// Run DOCUMENTS_PrepareADCObjects first: the owner is looked up by the two keys it stores in
// GraphicADCs. Without an owner or a list nothing is added.
void TGClass_GraphicElementar::DOCUMENTS_PrepareADCList(std::string_view ADCSourceName, TADCGraphicADCs& GraphicADCs) {
  TGClass_DocumentsOfObjects* cache = DOCUMENTS_GetADCObjectsCache();
  const TGClass_DocumentsOfObject* owner =
      cache != nullptr ? cache->FindADCObjects(GraphicADCs.ADCObjectsPRJID, GraphicADCs.ADCObjectsINVID) : nullptr;
  if (owner == nullptr || GraphicADCs.ADCList == nullptr) return;
  TGClass_DocumentItems& list = *GraphicADCs.ADCList;
  // A folder source ends here even when the owner has no document structure; it is never tried as
  // a name.
  if (ADCSourceName.starts_with(kFolderSource)) {
    if (const TGClass_DocumentStructure* structure = owner->DocumentStructure())
      structure->GetFolderDocuments(ADCSourceName, &list, true);
    return;
  }
  // Only the test uses the upper-cased copy; the number is parsed from the source as given.
  if (UpperCaseAscii(ADCSourceName).starts_with(kDocumentIDSource)) {
    const std::int32_t id = DocumentIDOfSource(ADCSourceName);
    if (id == 0) return;
    if (const TGClass_DocumentItem* item = owner->FindADCObjectByID(id))
      list.AddClassCopyToCollection(item);
    else
      GraphicADCs.ForeignADCIDs.Add(std::to_string(id));
    return;
  }
  // A source with neither prefix is taken whole as a document name.
  if (const TGClass_DocumentItem* item = owner->FindFirstDokumentByName(ADCSourceName))
    list.AddClassCopyToCollection(item);
}

}  // namespace varnik
