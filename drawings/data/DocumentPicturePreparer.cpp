// The document store's content preparer through the graphics' document pictures.
#include "drawings/data/DocumentPicturePreparer.h"

#include <memory>

#include "database/model/Database.h"
#include "database/model/DocumentShow.h"
#include "graphics/pictures/DocumentPictures.h"

namespace varnik {

namespace {

class TDocumentPicturePreparer final : public IDocumentContentPreparer {
 public:
  std::unique_ptr<IDocumentPreparedContent> PrepareContent(TGClass_Database& ADatabase, TGClass_DocumentItem& AItem,
                                                           std::string_view AType, std::int32_t APictureKind,
                                                           TADC_PrepareOptions AOptions) override {
    return PrepareDocumentPicture(AItem, AType, APictureKind, ADatabase.DatabaseName(),
                                  (AOptions & AdcPo_WithOutGraphicFirstCalc) == 0);
  }
};

}  // namespace

void RegisterDocumentPictureServices() {
  static TDocumentPicturePreparer preparer;
  RegisterDocumentContentPreparer(&preparer);
}

}  // namespace varnik
