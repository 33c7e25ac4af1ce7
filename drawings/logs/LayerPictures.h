// The layer column's pictures: one per layer of a layer table or a structured layer description,
// filled with the layer's composed sign, with its components inside (interbedding, sequences).
#pragma once

#include <string_view>

#include "objects/location/LogPictures.h"

namespace varnik {

class TGClass_VarnikObject;

// Builds the pictures into AResDINPic with its settings; with DoMerge the sign-level pictures
// take the main background of the background level's pictures (white where one is missing).
// True when the first build made pictures.
bool LAYERS_CalculateMergedTablePictures(const TGClass_VarnikObject& AObject, std::string_view ADataSourceDesc,
                                         TSVO_LayerPics& AResDINPic);

// Each picture i takes the main background of ABackground's picture i, each of its components j
// that of component j there; white where ABackground has no such picture or component.
void MergeLayerBackColors(TSVO_LayerPics& APictures, const TSVO_LayerPics& ABackground);

// The layer data a data source names: its layer table, or the layer description a table holds as
// class data; null for neither.
const TG_Varnik* LayerDataOfSource(const TGClass_VarnikObject& AObject, std::string_view ADataSourceDesc);

}  // namespace varnik
