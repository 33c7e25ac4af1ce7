// The preparer of map documents ("VGM"): the drawings' document preparer hands them here.
#pragma once

#include "database/model/DocumentShow.h"

namespace varnik {

// With AdcPo_GraphicDisplay the map (684) loaded from the item's content, its database set,
// prepared with the item (the item's map information, when an element made one, connects it);
// without the option nothing (null).
class TMapDocumentPreparer final : public IDocumentContentPreparer {
 public:
  std::unique_ptr<IDocumentPreparedContent> PrepareContent(TGClass_Database& ADatabase, TGClass_DocumentItem& AItem,
                                                           std::string_view AType, std::int32_t APictureKind,
                                                           TADC_PrepareOptions AOptions) override;
};

// The project IDs of a map's query layers, changed through DATA_ChangePRJ_IDReferences on the
// map loaded from its class stream; the changed map is written back as a class stream.
class TMapProjectIDTranslator final : public IMapProjectIDTranslator {
 public:
  bool ChangeMapProjectIDs(const TVarnikStream& AContent, const TStringList& ATranslation,
                           TVarnikStream& AChanged) override;
};

}  // namespace varnik
