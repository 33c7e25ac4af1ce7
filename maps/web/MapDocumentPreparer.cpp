// Map documents prepared as maps for drawing.
#include "maps/web/MapDocumentPreparer.h"

#include "maps/model/EGISMap.h"
#include "core/util/ClassStream.h"
#include "maps/web/EGISWebMapHelper.h"

namespace varnik {

// Both methods build a map of their own from stored bytes and keep nothing between calls.
// PrepareContent hands its map to the caller, who owns it. ChangeMapProjectIDs uses its map only
// to turn one stream into another, and drops it on return.
std::unique_ptr<IDocumentPreparedContent> TMapDocumentPreparer::PrepareContent(TGClass_Database& ADatabase,
                                                                             TGClass_DocumentItem& AItem,
                                                                             std::string_view /*AType*/,
                                                                             std::int32_t /*APictureKind*/,
                                                                             TADC_PrepareOptions AOptions) {
  // Tested before loading, so a request without graphic display never pays for reading the map.
  if ((AOptions & AdcPo_GraphicDisplay) == 0) return nullptr;
  std::unique_ptr<TGClass_EGIS_Map> map = LoadMapOfDocument(AItem);
  // Set before the preparation, so the database is already there for whatever that step reads.
  map->SetDatabase(&ADatabase);
  map->PrepareForDocument(AItem);
  return map;
}

bool TMapProjectIDTranslator::ChangeMapProjectIDs(const TVarnikStream& AContent, const TStringList& ATranslation,
                                                  TVarnikStream& AChanged) {
  auto map = TG_Varnik::CreateRoot<TGClass_EGIS_Map>();
  TVarnikStream content(AContent.Bytes());
  map->LoadVarnikClassFromStream(content);
  // On false AChanged keeps its old content, so a caller must look at the result before using it.
  if (!map->DATA_ChangePRJ_IDReferences(ATranslation)) return false;
  // Emptied first, so that bytes the caller left in it do not mix with the saved map.
  AChanged = TVarnikStream();
  map->SaveVarnikClassToStream(AChanged);
  return true;
}

}  // namespace varnik
