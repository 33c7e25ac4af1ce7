// The run-time state that histograms and box plots share.
#include "charts/types/StatisticChartRun.h"

#include <algorithm>

#include "charts/timeline/TimeAxisRange.h"
#include "core/app/LocalizeStrings.h"
#include "core/text/MacroText.h"
#include "core/text/StringList.h"
#include "core/util/FloatCompare.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/axes/ChartParams.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {

TStatisticChartRun::TStatisticChartRun() : FResultTable(TG_Varnik::CreateRoot<TGClass_Table>()) {
  // This is field 0, the one SortedValues reads. AppendValues does not compare structures, so
  // appended tables need their value in the first field as well.
  FResultTable->GetFieldDefs()->AddField("VALUE", "N", 20, 8);
}

TStatisticChartRun::~TStatisticChartRun() = default;

void TStatisticChartRun::Clear() {
  FResultTable->ClearRecords();
  // NaN marks the span as not set, which is what HasTimeSpan tests. With 0 instead, the next start
  // time would be compared with a time nobody collected.
  MinTimeStamp = MaxTimeStamp = std::nan("");
  Protokoll.clear();
  ElementPicturesCleared = true;
}

void TStatisticChartRun::AppendValues(const TGClass_Table& ATable) { FResultTable->AppendTable(&ATable, false); }

bool TStatisticChartRun::UpdateTimeStamps(TGClass_GDTimeAxisRange* ARange, double AStart, double AEnd,
                                          double& AFinalRangeStart, double& AFinalRangeEnd) {
  // A first span of 5 .. 8 followed by 3 .. 6 gives 3 .. 8: each end moves outwards only.
  if (!HasTimeSpan()) {
    MinTimeStamp = AStart;
    MaxTimeStamp = AEnd;
  } else {
    if (AStart < MinTimeStamp) MinTimeStamp = AStart;
    if (AEnd > MaxTimeStamp) MaxTimeStamp = AEnd;
  }
  // The collected span is kept even if the range is null or can't be resolved; only the result is
  // then false.
  return ARange != nullptr && ARange->FinalStartEnd(MinTimeStamp, MaxTimeStamp, AFinalRangeStart, AFinalRangeEnd);
}

std::vector<TStatisticChartRun::TSortedValue> TStatisticChartRun::SortedValues() const {
  std::vector<TSortedValue> values;
  values.reserve(static_cast<std::size_t>(FResultTable->GetRecordCount()));
  // The index refers to the table's present order, so the sorted list is good only until the
  // records are cleared.
  for (std::int32_t i = 0; i < FResultTable->GetRecordCount(); ++i)
    values.push_back({FResultTable->GetRecord(i)->GetValueReal(0), i});
  // The stable sort keeps equal values in collection order. A plain < would give no consistent
  // order if a value were NaN.
  std::stable_sort(values.begin(), values.end(),
                   [](const TSortedValue& a, const TSortedValue& b) { return CompareExactNaN(a.Value, b.Value) < 0; });
  return values;
}

void TStatisticChartRun::AddInsufficientValues(std::size_t ACount) {
  Protokoll += GetResourceTextFmt(kMsgInsufficientValues, {static_cast<long long>(ACount)});
}

TGClass_ValueAxisParams* StatisticAxisParams(const TGClass_GDChartAxis* AAxis) {
  return AAxis != nullptr ? AAxis->GetAxisParams() : nullptr;
}

void AddStatisticAxisTitleNode(TG_Varnik& ANode, const TGClass_GDChartAxis* AAxis) {
  const TGClass_GDChartParameter* parameter = AAxis != nullptr ? AAxis->GetChartParameter() : nullptr;
  if (parameter != nullptr) ANode.TreeViewUI_AddChildClass(parameter->Title_LocalizeStrings());
}

void StatisticChartUsedDatTypes(const std::string& AFormula, TStringList& List) {
  List.Clear();
  CollectMacroTablePrefixes(AFormula, List);
}

}  // namespace varnik
