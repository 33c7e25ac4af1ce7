// The single charts' records from a measurement list: one statistic record over all samples, or
// one result record per sample.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/util/ResultObjectTypes.h"

namespace varnik {

class TGClass_GQSingleQuery;
class TGClass_MesdataInvidList;
class TGClass_PreSelection;
class TGClass_SingleChartParams;
class TGClass_Table;
class TGClass_VarnikObject;
class TStringList;

// The working table as for every series (no interpretation); when it has records, AParamList's
// statistic record goes into AResultTable, or, when its formulas ask for no statistic, one
// result record per working record in order.
void CalculateSingleChartsValues(TGClass_MesdataInvidList& AList, const TGClass_VarnikObject* AVarnikObject,
                                 const TGClass_GQSingleQuery* ASourceSingleQuery,
                                 TGQResultObjectType AActFrameObjectType, std::string_view AActFrameObjectID,
                                 std::uint8_t AINVIDType, const TStringList& AINVIDList,
                                 const TStringList& ADATTYPESList, const TGClass_PreSelection* APreSelection,
                                 std::string_view ATableSelectionString, TGClass_SingleChartParams& AParamList,
                                 TGClass_Table& AResultTable);

}  // namespace varnik
