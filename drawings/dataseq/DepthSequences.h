// Depth sequences of data-sequence columns from measurements or query rows: values over a depth
// interval become steps, single depths points. Destination columns: 0 depth, 1 value, 2 label,
// 3 angle; rows are appended, never cleared.
#pragma once

#include <cstdint>
#include <string_view>

#include "catalogues/EvaluationTypes.h"
#include "core/util/ResultObjectTypes.h"

namespace varnik {

class TGClass_GQSingleQuery;
class TGClass_LegendMacros;
class TGClass_MesdataInvidList;
class TGClass_PreSelection;
class TGClass_Table;
class TGClass_VarnikObject;
class TStringList;

void MakeQuerySondi(TGClass_MesdataInvidList& AList, TGClass_VarnikObject* AVarnikObject,
                    const TGClass_GQSingleQuery& ASourceSingleQuery, TGQResultObjectType AActFrameObjectType,
                    std::string_view AActFrameObjectID, std::string_view AMesParamName,
                    std::string_view ADepthFieldName, std::string_view AOptionalZBegFieldName,
                    std::string_view AOptionalLabelMacro, TSV_DataSequenceSource ADataSequenceSource,
                    const TGClass_PreSelection* APreSelection, TGClass_LegendMacros* ALegendMacros,
                    TGClass_Table& ADestTable);

// APunktDarstellung: 1 plots an interval at its middle, 2 at its top, anything else as a step.
void MakeMesSondi(TGClass_MesdataInvidList& AList, TGClass_VarnikObject* AVarnikObject,
                  std::string_view AMesParamName, std::string_view AOptionalZEndFieldName,
                  std::string_view AOptionalZBegFieldName, std::string_view AAngleParam,
                  std::string_view AOptionalLabelMacro, TSV_DataSequenceSource ADataSequenceSource,
                  const TStringList& AINVIDList, const TStringList& ADATTYPESList,
                  const TGClass_PreSelection* APreSelection, std::uint8_t APunktDarstellung, TGClass_Table& ADestTable);

}  // namespace varnik
