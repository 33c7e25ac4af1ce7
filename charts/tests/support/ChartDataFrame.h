// A multi-object frame for the chart collection tests: its objects, measurement list and the
// one source query "Q" a test gives; object i is the location "OBJ<i>". And a picture column.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/timeline/TimeAxisRange.h"
#include "charts/timeline/TimeLineChart.h"
#include "core/util/ResultObjectTypes.h"
#include "drawings/tests/support/ObjectListFrame.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/GroupMeasurementData.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {

class TChartDataMFrame : public TObjectListFrame {
 public:
  IGroupMeasurementList* MesData = nullptr;  // not owned
  TG_Varnik* Query = nullptr;                // not owned
  IGroupMeasurementList* GetDATA_MeasurementList() override { return MesData; }
  TG_Varnik* DATA_GetSourceQuery(std::string_view SourceName) override {
    return SourceName == "Q" ? Query : nullptr;
  }
  void DATA_GetObjectIdentifiers(std::int32_t ObjectIndex, TGQResultObjectType& ObjectType, std::string& ObjectID,
                                 std::string& MesPointINVID) override {
    ObjectType = tmofot_location;
    ObjectID = "OBJ" + std::to_string(ObjectIndex);
    MesPointINVID.clear();
  }
};

// A time-line chart in the frame whose axis has two relative ends: an unresolved axis leaves the
// collected times and values as they are.
inline TGClass_DrawGDChart& InsertUnresolvedTimeLineChart(TChartDataMFrame& AFrame) {
  TGClass_GraphicObjects* members = AFrame.GroupObjects();
  TGClass_DrawGDChart* chart = members->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawGDChart>(members));
  chart->GDChart()->SetChartType(gdtTimeLine);
  TGClass_GDTimeAxisRange& range =
      *static_cast<TGClass_GDTimeLineChart*>(chart->GDChart()->TimeLineChart())->GetTimeAxis()->GetAxisRange();
  range.SetStartType(tiaxt_relativ);
  range.SetEndType(tiaxt_relativ);
  return *chart;
}

// Field AColumn of every record.
inline std::vector<std::string> TableColumn(const TGClass_Table& ATable, std::int32_t AColumn) {
  std::vector<std::string> values;
  for (std::int32_t i = 0; i < ATable.GetRecordCount(); ++i) values.push_back(ATable.GetRecord(i)->GetValue(AColumn));
  return values;
}

}  // namespace varnik
