// The layer-query side of the layer column: classifying the layers into pictures and their
// texts. The layer-query operations live above the drawings and register here at start-up;
// until they do, a column over a layer query gets no pictures and reports its classification
// file as not loaded.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "objects/location/LayerQueryTypes.h"
#include "objects/location/LogPictures.h"

namespace varnik {

class TGClass_DrawLog;
class TGClass_Table;
class TGClass_VarnikObject;

class ILayerColumnQueries {
 public:
  virtual ~ILayerColumnQueries() = default;
  // Classifies ATable of AObject (an object type that supports layer queries) into APictures by
  // the column's layer query; the classification's result.
  virtual TSVQ_ClassError CalcLayerPictures(TGClass_DrawLog& AColumn, TGClass_VarnikObject& AObject,
                                            TGClass_Table& ATable, TSVO_LayerPics& APictures) = 0;
  // Whether the column's layer texts come from the layer query's operation.
  virtual bool UsesLayerQueryTexts(const TGClass_DrawLog& AColumn) const = 0;
  // The layer-query texts of APictures into ATexts; false on failure.
  virtual bool CalcLayerTexts(TGClass_DrawLog& AColumn, TGClass_VarnikObject& AObject, std::string_view AMacro,
                              const TSVO_LayerPics* APictures, TSVO_LayerTexts& ATexts) = 0;
  // The sign table the column's layer query draws with (its query sign's, or its loaded
  // classification's); empty keeps the translation type's.
  virtual std::string QuerySignTable(TGClass_DrawLog& AColumn) {
    (void)AColumn;
    return {};
  }
};

// No layer-query operations: the classification file cannot be loaded.
class TNoLayerColumnQueries final : public ILayerColumnQueries {
 public:
  TSVQ_ClassError CalcLayerPictures(TGClass_DrawLog&, TGClass_VarnikObject&, TGClass_Table&,
                                    TSVO_LayerPics&) override {
    return vlqce_classfile;
  }
  bool UsesLayerQueryTexts(const TGClass_DrawLog&) const override { return false; }
  bool CalcLayerTexts(TGClass_DrawLog&, TGClass_VarnikObject&, std::string_view, const TSVO_LayerPics*,
                      TSVO_LayerTexts&) override {
    return false;
  }
};

ILayerColumnQueries& LayerColumnQueries();
// The replaced implementation is handed back; null puts the neutral one back.
std::unique_ptr<ILayerColumnQueries> RegisterLayerColumnQueries(std::unique_ptr<ILayerColumnQueries> impl);

}  // namespace varnik
