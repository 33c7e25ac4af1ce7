// What a time-line series does with its points between the measurement evaluation and the final
// calculation (axis-range macros, NULL breaks, period statistics), its legend texts and the
// questions the collection, the legend and the drawing ask of it.
#include <algorithm>

#include "charts/ChartDefinition.h"
#include "charts/timeline/TimeLineChart.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "charts/timeline/TimeLineSpecials.h"
#include "charts/timeline/TimeUnits.h"
#include "charts/timeline/MesFrequency.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassSearch.h"
#include "core/model/ValueLists.h"
#include "core/text/MacroText.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "drawings/legends/LegendMacros.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/document/WebLayoutConfig.h"
#include "model/tables/Table.h"
#include "model/tables/TableStatistics.h"

namespace varnik {

namespace {

// The equals sign belongs to the entry: a fixed value of 12 makes the list line
// %FIXEDLINEVALUE=12.
constexpr const char* kFixedLineValueEntry = "%FIXEDLINEVALUE=";

// The extended ranges of the left and then the right Y axis that take their bounds from
// ASerie's macros.
std::vector<TGClass_ExtValueAxisRange*> TiedRanges(const TGClass_GDTimeLineSerie& ASerie) {
  // PrepareSpecialMacros and ExtValueAxisRangeFromMacros each build this list anew and match it by
  // position. The ties must therefore stay the same between the two calls, or a range would read
  // another range's bound.
  std::vector<TGClass_ExtValueAxisRange*> ranges;
  const auto* params = ASerie.GetParentClass<TGClass_GDChartParams>();
  const TGClass_GDTimeLineChart* timeLine = TimeLineLayoutOf(params != nullptr ? params->GDChart() : nullptr);
  // A series outside a time-line chart has no tied ranges, which turns both macro steps into
  // no-ops.
  if (timeLine == nullptr) return ranges;
  for (const TGClass_GDTimeLineYAxis* axis : {timeLine->GetLeftYAxis(), timeLine->GetRightYAxis()}) {
    const TGClass_ValueAxisParams* axisParams = axis != nullptr ? axis->GetAxisParams() : nullptr;
    auto* range = axisParams != nullptr ? dynamic_cast<TGClass_ExtValueAxisRange*>(axisParams->GetExtValueAxisRange())
                                        : nullptr;
    // The tie is the series' SortID stored in the range, and it counts only while RangeData is on.
    // Renumbering the series without updating the range would tie it to a different one.
    if (range != nullptr && range->RangeData() && range->RangeDataSerie() == ASerie.SortID) ranges.push_back(range);
  }
  return ranges;
}

// A bound of another type keeps the value it has; macros supply only these two.
bool IsMacroRangeType(TRangeDataType AType) { return AType == trdt_MacroAbsolut || AType == trdt_MacroMax; }

// NULL is an empty field text. A stored "0" is a value and keeps its point.
bool HasValue(const TGClass_Table& ATable, std::int32_t ARecordIndex) {
  return !ATable.GetRecordFieldData(ARecordIndex, kTimeLinePointValueField).empty();
}

}  // namespace

// ---- Data preparation ----

void TGClass_GDTimeLineSerie::PrepareSpecialMacros() {
  if (FSpecialMacros == nullptr) return;
  // Clearing first keeps the pairs starting at index 0 when the step is repeated.
  FSpecialMacros->Clear();
  for (const TGClass_ExtValueAxisRange* range : TiedRanges(*this)) {
    // Upper before lower is the order the reader expects. Both entries are written even when a
    // bound does not come from a macro, so each range takes exactly two places.
    for (const std::string& macro : {range->UpperRangeMacro(), range->LowerRangeMacro()}) {
      auto* entry = dynamic_cast<TGClass_LegendMacro*>(
          FSpecialMacros->AddClassToCollection(TGClass_LegendMacro::StaticVarnikClass()));
      if (entry != nullptr) entry->SetMacro(macro);
    }
  }
}

// Works on the LegendText of the entries, which PrepareSpecialMacros does not set: it writes only
// the macros. The texts must be filled in between the two steps for the bounds to be of use.
void TGClass_GDTimeLineSerie::ExtValueAxisRangeFromMacros() {
  if (FSpecialMacros == nullptr) return;
  // Each tied range reads the pair PrepareSpecialMacros wrote for it: with both axes tied to
  // this series the right range takes the third and fourth entries.
  std::int32_t first = 0;
  for (TGClass_ExtValueAxisRange* range : TiedRanges(*this)) {
    const auto readBound = [&](std::int32_t AIndex, double& AValue, bool& AOK) {
      const TGClass_LegendMacro* entry = FSpecialMacros->LegendMacro(AIndex);
      // Without an entry, the bound and its OK flag keep their former values.
      if (entry == nullptr) return;
      AValue = TextToFloatNaNOk(entry->LegendText, AOK);
    };
    // The type is tested for each bound, so a range may take its upper bound from a macro and keep
    // a lower bound set in another way.
    if (IsMacroRangeType(range->UpperRangeDataType())) readBound(first, range->UpperRange, range->UpperRangeOK);
    if (IsMacroRangeType(range->LowerRangeDataType())) readBound(first + 1, range->LowerRange, range->LowerRangeOK);
    // Advances past the pair even if neither bound was read, matching the two entries written for
    // every range.
    first += 2;
  }
}

// Removes points without a value and marks the point before them. Values 5, NULL, NULL, 7 become 5
// and 7 with a break after 5. Leading NULLs vanish without a mark, and a series of nothing but
// NULLs ends up empty.
void TGClass_GDTimeLineSerie::CheckLineBreakNULL() {
  if (FPictures == nullptr) return;
  TGClass_Table& points = *FPictures;
  std::int32_t index = 0;
  while (index < points.RecordCount()) {
    if (HasValue(points, index)) {
      ++index;
      continue;
    }
    // The index stays put because the next record moves into the freed place. Advancing here would
    // skip the second of two adjacent NULLs.
    points.DeleteObjectRecord(points.GetRecord(index));
    // The same number that MarkBreaks uses for a line end. That later step writes only at long
    // gaps and at the last point, so this mark otherwise survives it.
    if (index > 0) points.ChangeRecordFieldData(index - 1, kTimeLinePointBreakField, "1");
  }
}

// The filter works on the point table itself. With no frequency, no points or a check that answers
// false, the points stay unchanged.
void TGClass_GDTimeLineSerie::CheckMesFrequency() {
  const TGClass_GDTimeLineDataSource* source = GetDataSource();
  const TGClass_GDMesFrequency* frequency = source != nullptr ? source->GetMesFrequency() : nullptr;
  if (frequency != nullptr && FPictures != nullptr && frequency->CheckMesFrequency())
    frequency->ApplyFilter(*FPictures);
}

void TGClass_GDTimeLineSerie::CheckCalcStatistic() {
  const TGClass_GDTimeLineCalculation* calculation = GetCalculation();
  // Aggregations are left out whatever their calculation item says, so their points pass through
  // as they are.
  if (GetSerieType() == gdtlsAggregation || calculation == nullptr || FPictures == nullptr ||
      calculation->GetCalcType() != tlca_CStatistic)
    return;
  // Built aside: a failing computation leaves the points as they were.
  std::unique_ptr<TGClass_Table> periods = TG_Varnik::CreateRuntime<TGClass_Table>(this);
  CalculateTimeStatistic(*FPictures, TStatisticMethods{calculation->GetStatisticType()},
                         calculation->GetTimeRangeType(), calculation->GetTimePosType(), 0, *periods,
                         kTimeLinePointTimeField, kTimeLinePointValueField, 1, 1, 1, -1, 1, -1, 1);
  // Frees the single values; every later step sees only the period points.
  FPictures = std::move(periods);
}

// Looks for the layout configuration among the children of the enclosing graphic. Without either
// one, or with a parameter text other than "1", the answer is no.
bool TGClass_GDTimeLineSerie::GetNeedSMPIds() const {
  const TG_Varnik* graphic = GetParentClass(kGraphicClassID);
  const auto* config = graphic != nullptr ? dynamic_cast<const TGClass_GraphicExtConfig*>(
                                                graphic->FindChildClass(TGClass_GraphicExtConfig::StaticVarnikClass()))
                                          : nullptr;
  return config != nullptr && SameTextAscii(config->GetExtParameter("RegressionEvents"), "1");
}

void TGClass_GDTimeLineSerie::CalculateSummaryStatistic(double& MinTimeStamp, double& MaxTimeStamp) {
  // Both limits stay as passed in, so the caller must set them beforehand and can hand the same
  // pair to one series after another.
  if (FPictures == nullptr) return;
  CalculateParameterStatistic(*FPictures, kTimeLinePointTimeField, kTimeLinePointValueField, FullStatisticResults,
                              MinTimeStamp, MaxTimeStamp);
}

// ---- Legend texts ----

std::string TGClass_GDTimeLineSerie::GetMasterLegendText() const {
  const TGClass_LegendMacros* macros = GetLegendMacros();
  switch (GetSerieType()) {
    case gdtlsData: return macros != nullptr ? macros->GetMasterLegendText() : std::string();
    case gdtlsFixedLine:
    case gdtlsCheckedFixedLine: return GetFixedLineLegendText();
    // The remaining kinds return the macro text unfilled, whereas fixed lines above have their
    // value inserted.
    default: return macros != nullptr ? macros->GetMasterLegendMacro() : std::string();
  }
}

std::string TGClass_GDTimeLineSerie::GetFixedLineLegendText() const {
  const TGClass_LegendMacros* macros = GetLegendMacros();
  const TGClass_GDTimeLineFixedLine* fixedLine = GetFixedLine();
  const std::string macro = macros != nullptr ? macros->GetMasterLegendMacro() : std::string();
  TStringList values;
  // Without a fixed-line item the list stays empty and the macro text gets no value from here.
  if (fixedLine != nullptr) values.Add(kFixedLineValueEntry + FloatToStrLocal(fixedLine->FixedValue()));
  return FillMacrosFromList(macro, values);
}

TGClass_GDTimeLineSpecial* TGClass_GDTimeLineSerie::GetFixedLineByLegendText(std::string_view AText) const {
  const TGClass_GDTimeLineSpecials* lines = GetCalculatedLines();
  if (lines == nullptr) return nullptr;
  for (std::int32_t i = 0; i < lines->LineCount(); ++i) {
    TGClass_GDTimeLineSpecial* line = lines->Line(i);
    // The comparison is exact, including case. If two lines share a text, the first one wins.
    if (line != nullptr && line->GetLegendText() == AText) return line;
  }
  return nullptr;
}

// ---- Queries ----

bool TGClass_GDTimeLineSerie::IsInStack() const {
  // A series does not know its own stack membership, so this searches the sister series for a
  // stacking aggregation that lists this one as a source.
  const auto* series = GetParentClass<TGClass_GDTimeLineSeries>();
  if (series == nullptr) return false;
  for (std::int32_t i = 0; i < series->SerieCount(); ++i) {
    const TGClass_GDTimeLineSerie* serie = series->Serie(i);
    const TGClass_GDTimeLineAggregation* aggregation = serie != nullptr ? serie->GetAggregation() : nullptr;
    if (aggregation == nullptr || aggregation->GetStatisticType() != tsm_Stack) continue;
    const TGClass_IDList* sources = aggregation->GetSourceSeries();
    // The sign is tested before the cast because an ID of -1 would turn into 4294967295 and be
    // looked up as a real one.
    if (sources != nullptr && SortID >= 0 && sources->HasID(static_cast<std::uint32_t>(SortID))) return true;
  }
  return false;
}

bool TGClass_GDTimeLineSerie::IsBar() const {
  // By the items, whatever the kind of the series.
  const TGClass_GDTimeLineAggregation* aggregation = GetAggregation();
  const TGClass_GDTimeLineStackGraphic* stack = GetStackGraphic();
  return aggregation != nullptr && stack != nullptr && aggregation->GetStatisticType() == tsm_Stack &&
         stack->GetStackGraphicType() == gdtsBar;
}

void TGClass_GDTimeLineSerie::ClearPictures() { FPictures = TG_Varnik::CreateRuntime<TGClass_Table>(this); }

bool TGClass_GDTimeLineSerie::HasPictures() const { return FPictures != nullptr && FPictures->RecordCount() > 0; }

void TGClass_GDTimeLineSerie::GetUsedDatTypes(TStringList& List) const {
  const TGClass_GDTimeLineDataSource* source = GetDataSource();
  if (GetSerieType() == gdtlsData && source != nullptr) source->GetUsedDatTypes(List);
}

void TGClass_GDTimeLineSerie::GetUsedFieldNames(TStringList& List) const {
  const TGClass_GDTimeLineDataSource* source = GetDataSource();
  if (GetSerieType() != gdtlsData || source == nullptr) return;
  TStringList names;
  // Upper case makes two spellings of the same field one name, so addOnce can recognise the
  // repetition.
  ExtractMacros(UpperCaseAscii(source->Formula()), names, nullptr, true, false, false);
  const auto addOnce = [&List](std::string AName) {
    if (List.IndexOf(AName) < 0) List.Add(std::move(AName));
  };
  // Each name is copied because its colons are replaced below.
  for (std::string name : names) {
    const std::size_t colon = name.find(':');
    // Taken before the replacement, while the colon still marks where the prefix ends. ABC:VALUE
    // adds ABC.VALUE, ABC.SMPDATE and ABC.SMPTIME; a name without a colon adds only itself.
    std::string prefix = colon == std::string::npos ? std::string() : name.substr(0, colon);
    std::replace(name.begin(), name.end(), ':', '.');
    addOnce(name);
    if (colon == std::string::npos) continue;
    addOnce(prefix + ".SMPDATE");
    addOnce(prefix + ".SMPTIME");
  }
}

// Does not look at the kind of the series; the series' method of the same name makes that test
// first.
void TGClass_GDTimeLineDataSource::GetUsedDatTypes(TStringList& List) const {
  CollectMacroTablePrefixes(Formula(), List);
}

double TGClass_GDTimeLineGraphic::GetBreakTimeDiff() const {
  // The result is in days because MarkBreaks compares it with differences of time stamps that are
  // still in days.
  return TimeRangeSpanInDays(GetBreakCurveTime(), BreakCurveValue());
}

}  // namespace varnik
