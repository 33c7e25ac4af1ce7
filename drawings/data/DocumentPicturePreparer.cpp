// The document store's content preparer through the graphics' document pictures.
#include "drawings/data/DocumentPicturePreparer.h"

#include <memory>

#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/RegisteredSlot.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/DocumentShow.h"
#include "graphics/pictures/DocumentPictures.h"

namespace varnik {

namespace {

VARNIK_VALUE_SLOT(MapDocumentPreparerSlot, IDocumentContentPreparer*, "RegisterMapDocumentPreparer",
                  "map documents (maps)");

class TDocumentPicturePreparer final : public IDocumentContentPreparer {
 public:
  std::unique_ptr<IDocumentPreparedContent> PrepareContent(TGClass_Database& ADatabase, TGClass_DocumentItem& AItem,
                                                           std::string_view AType, std::int32_t APictureKind,
                                                           TADC_PrepareOptions AOptions) override {
    if (SameTextAscii(AType, "VGM")) {
      IDocumentContentPreparer* maps = MapDocumentPreparerSlot().Get();
      if (maps == nullptr) throw EVarnikError::CreateRes(kMsgFunctionNotAvailable);
      return maps->PrepareContent(ADatabase, AItem, AType, APictureKind, AOptions);
    }
    return PrepareDocumentPicture(AItem, AType, APictureKind, ADatabase.DatabaseName(),
                                  (AOptions & AdcPo_WithOutGraphicFirstCalc) == 0);
  }
};

}  // namespace

void RegisterDocumentPictureServices() {
  static TDocumentPicturePreparer preparer;
  RegisterDocumentContentPreparer(&preparer);
}

void RegisterMapDocumentPreparer(IDocumentContentPreparer* APreparer) { MapDocumentPreparerSlot().Replace(APreparer); }

}  // namespace varnik
