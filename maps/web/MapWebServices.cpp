// Start-up of the maps the portal serves.
#include "maps/web/MapWebServices.h"

#include "database/model/DemoDatabase.h"
#include "drawings/data/DocumentPicturePreparer.h"
#include "maps/web/DemoMap.h"
#include "maps/web/EGISWebMapHelper.h"
#include "maps/web/MapDocumentPreparer.h"

namespace varnik {

void RegisterMapWebServices() {
  // Stateless: one of each serves every request.
  static TEGISWebMapHelper webMap;
  static TMapDocumentPreparer preparer;
  static TMapProjectIDTranslator projectIDs;
  RegisterPortalMapProducer(&webMap);
  RegisterMapDocumentPreparer(&preparer);
  RegisterMapProjectIDTranslator(&projectIDs);
  SetDemoDatabaseMapFiller(&AddDemoMap);
}

}  // namespace varnik
