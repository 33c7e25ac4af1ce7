// The layer-query operations as a log column uses them: the single query typed into a column
// built in memory, and the column's layer-query side (pictures, texts and sign table) that
// start-up registers with the layer column. The operations themselves are members of the layer
// query (LayerQueryObject.h).
#pragma once

#include <string>
#include <string_view>

namespace varnik {

class TGClass_LogLayerSingleQuery;
class TGClass_SVQ_LayerQuery;

// The single query's clause name: the field, " ", the word for "contains", " " and the
// definition in apostrophes.
std::string SingleQueryName(const TGClass_LogLayerSingleQuery& ASingle);
// Fills the empty AQuery as the single query of ASingle for objects of type ADescriptor; it
// runs as the classification with ID 1.
void BuildSingleQuery(const TGClass_LogLayerSingleQuery& ASingle, std::string_view ADescriptor,
                      TGClass_SVQ_LayerQuery& AQuery);

// Registers the layer column's layer-query side.
void RegisterLayerColumnQueryOperations();

}  // namespace varnik
