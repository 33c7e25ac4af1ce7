// The single charts' records from a measurement list.
#include "charts/ChartSingleChartsValues.h"

#include "charts/ChartMeasurementSeries.h"
#include "charts/types/SingleCharts.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {

void CalculateSingleChartsValues(TGClass_MesdataInvidList& AList, const TGClass_VarnikObject* AVarnikObject,
                                 const TGClass_GQSingleQuery* ASourceSingleQuery,
                                 TGQResultObjectType AActFrameObjectType, std::string_view AActFrameObjectID,
                                 std::uint8_t AINVIDType, const TStringList& AINVIDList,
                                 const TStringList& ADATTYPESList, const TGClass_PreSelection* APreSelection,
                                 std::string_view ATableSelectionString, TGClass_SingleChartParams& AParamList,
                                 TGClass_Table& AResultTable) {
  const auto work = TG_Varnik::CreateRoot<TGClass_Table>();
  if (!LoadSeriesWorkTable(AList, AVarnikObject, ASourceSingleQuery, AActFrameObjectType, AActFrameObjectID,
                           AINVIDType, AINVIDList, ADATTYPESList, APreSelection, ATableSelectionString, {}, {}, *work) ||
      work->RecordCount() == 0)
    return;
  if (AParamList.PrepareStatisticTable(*work, AResultTable)) return;
  const TSingleChartFormulas formulas(AParamList, *work->GetFieldDefs());
  for (std::int32_t i = 0; i < work->RecordCount(); ++i) {
    AParamList.SetValuesFromRecord(*work->GetRecord(i), formulas);
    AParamList.AttachResultsToRecord(*AResultTable.AppendRecord());
  }
}

}  // namespace varnik
