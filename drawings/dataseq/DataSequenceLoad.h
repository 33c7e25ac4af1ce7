// Free helpers of loading a data-sequence column's series: the simple parameter formula on one
// field of a raw table, and whether an object holds a registered sequence a column's series name.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnik {

class TGClass_DataSeqSeries;
class TGClass_Table;
class TGClass_VarnikObject;

// "$PARAM$" (any case) in AFormel stands for the field's stored text; a record whose expression
// cannot be computed keeps its value. An empty formula changes nothing.
void CalculateSimpleParamFormel(TGClass_Table& ATable, std::string_view AFormel, std::int32_t AParamField);

// True when a series' first parameter, or the second of a series whose link is in use, names a
// data-sequence table registered with the object.
bool UseLocSondData(const TGClass_DataSeqSeries& ASeries, TGClass_VarnikObject& AVarnikObject);

}  // namespace varnik
