// The document store's content preparer through the graphics' document pictures.
#include "drawings/data/DocumentPicturePreparer.h"

#include <memory>

#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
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

class TDocumentLinkRetargeter final : public IDocumentLinkRetargeter {
 public:
  std::vector<std::uint8_t> RetargetDocumentLinks(std::string_view AType, const TVarnikStream& AContent,
                                                  const TGClass_DocumentLinksChangeInfo& AChangeInfo) override {
    if (SameTextAscii(AType, "VGF")) return RetargetGraphicDocumentLinks(AContent, AChangeInfo);
    // A map keeps its stream byte for byte and its links need no change: written again, it is
    // the same stream.
    return AContent.Bytes();
  }
};

}  // namespace

void RegisterDocumentPictureServices() {
  static TDocumentPicturePreparer preparer;
  static TDocumentLinkRetargeter retargeter;
  RegisterDocumentContentPreparer(&preparer);
  RegisterDocumentLinkRetargeter(&retargeter);
}

void RegisterMapDocumentPreparer(IDocumentContentPreparer* APreparer) { MapDocumentPreparerSlot().Replace(APreparer); }

}  // namespace varnik
