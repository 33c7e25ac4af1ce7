// The generator and the checked fixed line: items, the generated line with its tolerance bands
// and value events, the copy of a regression's settings and the check against a fixed value.
#include "charts/regression/TimeLineGenerator.h"

#include <cmath>
#include <limits>

#include "charts/ChartDefinition.h"
#include "charts/regression/CurveVisualResults.h"
#include "charts/regression/SourceLinks.h"
#include "charts/regression/TimeLineRegression.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassSearch.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {

namespace {

// NaN stands for "no value" here: an unset constant, an unknown start time, a band that is
// switched off or a missing limit. It compares unequal even to itself, so test for it with
// std::isnan and not with ==.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr const char* kDateField = "DATUM";
constexpr const char* kSampleField = "SMPID";

// A missing link and a link without a source series both give -1, so callers cannot tell the two
// apart.
std::int32_t DataSourceTypeOf(const TGClass_TimeLineSourceLink* ALink) {
  return ALink != nullptr ? ALink->SourceDataSourceType() : -1;
}

// A point is used when it lies inside the series' own time filter and outside the link's
// exclusion slots.
bool PointInUse(const TGClass_GDTimeLineSerie& AOwnSerie, const TGClass_TimeLineSourceLink& ALink,
                double ADateTime) {
  // Both ends belong to the range: from 100 to 110, points at exactly 100 and 110 are kept. The
  // range comes from the series being calculated, the exclusion slots from the link that supplies
  // the points.
  const TGClass_GDTimeLineSerieTimeRange* range = AOwnSerie.GetTimeRange();
  if (range != nullptr && range->UseTimeRange() &&
      (ADateTime < range->StartAbsolute() || ADateTime > range->EndAbsolute()))
    return false;
  return !ALink.DateTimeInExcludeSlots(ADateTime);
}

// Band tables take x in field 0 and y in field 1. A null table is passed over, so callers need not
// test for one.
void AppendBandPoint(TGClass_Table* ATable, double x, double y) {
  if (ATable == nullptr) return;
  TGClass_Record& record = *ATable->AppendRecord();
  record.SetValueReal(0, x);
  record.SetValueReal(1, y);
}

}  // namespace

// ---- Generator ----

VARNIK_CLASS_DEFINE(TGClass_GDTimeLineGenerator, TG_Varnik, "TGClass_GDTimeLineGenerator")

TGClass_GDTimeLineGenerator::TGClass_GDTimeLineGenerator() : FStartDateTime(kNaN) {}
TGClass_GDTimeLineGenerator::~TGClass_GDTimeLineGenerator() = default;

void TGClass_GDTimeLineGenerator::InitProperties() {
  if (InitProperty<TG_PropertyByte>(GeneratorTypeIdent)) SetGeneratorType(tlgt_Polynom);
  InitVarnikClass<TGClass_TimeLineSourceLinks>(GeneratorSourcesIdent, 2);
  // NaN means no constant: GetGeneratorValue then returns the plain sum of the links.
  if (InitProperty<TG_PropertyReal>(ConstCoefficientIdent)) SetConstCoefficient(kNaN);
  InitVarnikClass<TGClass_TimeLineSourceLink>(GeneratorMasterSourceIdent, 1);
  InitVarnikClass<TGClass_CurveVisualResults>(CurveVisualResultsIdent, 3);
}

void TGClass_GDTimeLineGenerator::InitRuntime() {
  TG_Varnik::InitRuntime();
  FWorkTable = TG_Varnik::CreateRuntime<TGClass_Table>(this);
  // -1 makes CalcGeneratorLines stop before it writes output, until RebuildWorkTable has found the
  // date field.
  FFieldIndex_Date = -1;
  FStartDateTime = kNaN;
}

// Undoes InitRuntime in reverse order: the work table goes before the base class does its part.
// CalcGeneratorLines tests for the missing table and returns.
void TGClass_GDTimeLineGenerator::FreeRuntime() {
  FWorkTable.reset();
  TG_Varnik::FreeRuntime();
}

std::string TGClass_GDTimeLineGenerator::GetUserClassName() const { return GetResourceText(kMsgPreferences); }

TG_Varnik* TGClass_GDTimeLineGenerator::GetFrameInfoHandler() { return ChartPartFrameInfoHandler(*this); }

TGClass_TimeLineSourceLinks* TGClass_GDTimeLineGenerator::GetGeneratorSources() const {
  return ChildAs<TGClass_TimeLineSourceLinks>(*this, GeneratorSourcesIdent);
}

TGClass_TimeLineSourceLink* TGClass_GDTimeLineGenerator::GetGeneratorMasterSource() const {
  return ChildAs<TGClass_TimeLineSourceLink>(*this, GeneratorMasterSourceIdent);
}

TGClass_CurveVisualResults* TGClass_GDTimeLineGenerator::GetCurveVisualResults() const {
  return ChildAs<TGClass_CurveVisualResults>(*this, CurveVisualResultsIdent);
}

// Found through the parents on each call; null when the generator does not sit inside a series
// collection, which the callers test.
TGClass_GDTimeLineSeries* TGClass_GDTimeLineGenerator::SeriesCollection() const {
  return GetParentClass<TGClass_GDTimeLineSeries>();
}

void TGClass_GDTimeLineGenerator::GetAllRegressionSeriesNames(TStringList& AList) const {
  AList.Clear();
  if (const TGClass_GDTimeLineSeries* series = SeriesCollection()) series->SERIES_GetNamesByType(gdtlsRegression, AList);
}

void TGClass_GDTimeLineGenerator::GetAllDataSeriesNames(TStringList& AList) const {
  AList.Clear();
  if (const TGClass_GDTimeLineSeries* series = SeriesCollection()) series->SERIES_GetNamesByType(gdtlsData, AList);
}

// Without a sources collection the text is the same "NaN" that GetRegressionFormula returns for an
// empty one.
std::string TGClass_GDTimeLineGenerator::GeneratorFormula() const {
  const TGClass_TimeLineSourceLinks* sources = GetGeneratorSources();
  return sources != nullptr ? sources->GetRegressionFormula(ConstCoefficient()) : std::string("NaN");
}

std::int32_t TGClass_GDTimeLineGenerator::DestDataSourceType() const {
  return DataSourceTypeOf(GetGeneratorMasterSource());
}

// Runs in a fixed order: build the table layout, add the master points, let each link fill its
// field, make the times relative, transform the inputs, then write line and bands. Each merge
// removes rows it finds no value for, so a later link sees only the rows left by the earlier ones,
// and the final line has points only where all links delivered a value.
void TGClass_GDTimeLineGenerator::CalcGeneratorLines() {
  const TGClass_GDTimeLineSeries* series = SeriesCollection();
  TGClass_TimeLineSourceLink* master = GetGeneratorMasterSource();
  TGClass_TimeLineSourceLinks* sources = GetGeneratorSources();
  // These early returns come before the own series is touched, so its previous points and bands
  // stay as they were.
  if (series == nullptr || master == nullptr || sources == nullptr || FWorkTable == nullptr) return;
  const TGClass_GDTimeLineSerie* masterSerie = series->SERIES_GetSerieByTypeAndCaption(gdtlsData, master->GetUserClassName());
  if (masterSerie == nullptr || masterSerie->Pictures() == nullptr) return;
  RebuildWorkTable();
  AppendMasterPoints(*masterSerie);
  // The generator hands the links no missing/merged handlers: nothing is logged.
  for (std::int32_t i = 0; i < sources->LinkCount(); ++i)
    if (TGClass_TimeLineSourceLink* link = sources->Link(i)) link->Merge2Series(*FWorkTable);
  // Must follow the merges: Merge2Series compares the date field with the absolute time stamps of
  // the source points, and relative times would fall into the wrong slots.
  MakeTimesRelative();
  // Needs the merged values in place, since the transformation reads and overwrites the link
  // fields row by row.
  sources->DoPrepareInputValues(*FWorkTable);
  auto* ownSerie = GetParentClass<TGClass_GDTimeLineSerie>();
  if (FFieldIndex_Date < 0 || ownSerie == nullptr) return;
  CalcLineAndBands(*ownSerie);
}

// The order of the AddField calls is a contract: date, master value and sample ID become fields 0,
// 1 and 2, and AppendMasterPoints and CalcLineAndBands use 1 and 2 as constants. A field inserted
// before or between them would shift those values.
void TGClass_GDTimeLineGenerator::RebuildWorkTable() {
  FWorkTable->ClearRecords();
  TGClass_FieldDefs& fields = *FWorkTable->GetFieldDefs();
  fields.ClearFields();
  fields.AddField(kDateField, "N", 20, 0);
  fields.AddField(GetGeneratorMasterSource()->GetUserClassName(), "N", 20, 0);
  fields.AddField(kSampleField, "N", 20, 0);
  // Comes after the fixed fields, so the link fields start at index 3. Since the fields were
  // cleared above, the links need their indexes set again for this layout.
  GetGeneratorSources()->AttachSourceStructuresToTable(*FWorkTable);
  FFieldIndex_Date = fields.FindFieldIndex(kDateField);
}

// Copies the master points that pass the filters; they define the rows, and the links can only
// fill or remove them, never add any.
void TGClass_GDTimeLineGenerator::AppendMasterPoints(const TGClass_GDTimeLineSerie& AMasterSerie) {
  const auto* ownSerie = GetParentClass<TGClass_GDTimeLineSerie>();
  const TGClass_TimeLineSourceLink& master = *GetGeneratorMasterSource();
  const TGClass_Table& points = *AMasterSerie.Pictures();
  // The master value is field 1 of the work table whatever the master link is called: two
  // fields of one name would otherwise find the first.
  constexpr std::int32_t masterField = 1, sampleField = 2;
  for (std::int32_t i = 0; i < points.RecordCount(); ++i) {
    const TGClass_Record* point = points.GetRecord(i);
    const double time = point->GetValueReal(kTimeLinePointTimeField);
    // Without an own series there is no time range to apply, and only the master link's exclusion
    // slots decide.
    if (ownSerie != nullptr ? !PointInUse(*ownSerie, master, time) : master.DateTimeInExcludeSlots(time)) continue;
    TGClass_Record& row = *FWorkTable->AppendRecord();
    row.SetValueReal(FFieldIndex_Date, time);
    row.SetValueReal(masterField, point->GetValueReal(kTimeLinePointValueField));
    // The sample ID travels as a real number like the other fields and is cast back to an integer
    // when the events are checked.
    row.SetValueReal(sampleField, point->GetValueReal(kTimeLinePointSampleIDField));
  }
}

// Subtracts the time of the first remaining row: 45000 and 45001.5 become 0 and 1.5, with 45000
// kept in FStartDateTime. An empty table leaves the old start value, which does no harm because
// CalcLineAndBands then has no row to read it for.
void TGClass_GDTimeLineGenerator::MakeTimesRelative() {
  if (FWorkTable->RecordCount() == 0) return;
  // Read before the loop, because the loop sets the first row to 0; reading it from the table
  // inside would subtract 0 from the rows that follow.
  FStartDateTime = FWorkTable->GetRecord(0)->GetValueReal(FFieldIndex_Date);
  for (std::int32_t i = 0; i < FWorkTable->RecordCount(); ++i) {
    TGClass_Record& row = *FWorkTable->GetRecord(i);
    row.SetValueReal(FFieldIndex_Date, row.GetValueReal(FFieldIndex_Date) - FStartDateTime);
  }
}

// Writes one line point per work table row, and for each visible tolerance band its high and low
// points. With a generated value of 25 and a level of 1.5, the bands lie at 26.5 and 23.5. A NaN
// from GetGeneratorValue is written as the point's value and carries over into the bands.
void TGClass_GDTimeLineGenerator::CalcLineAndBands(TGClass_GDTimeLineSerie& AOwnSerie) {
  TGClass_Table* pictures = AOwnSerie.Pictures();
  if (pictures == nullptr) return;
  // Line and displays are emptied before the loop because it only appends; otherwise each
  // calculation would add to the points of the last one.
  pictures->ClearRecords();
  TGClass_CurveVisualResults* results = GetCurveVisualResults();
  if (results != nullptr) results->ClearDisplays();
  const TGClass_TimeLineSourceLinks& sources = *GetGeneratorSources();
  constexpr std::int32_t masterField = 1, sampleField = 2;
  for (std::int32_t i = 0; i < FWorkTable->RecordCount(); ++i) {
    const TGClass_Record& row = *FWorkTable->GetRecord(i);
    // Undoes MakeTimesRelative, so line and bands stand on the absolute time axis.
    const double x = row.GetValueReal(FFieldIndex_Date) + FStartDateTime;
    const double v = sources.GetGeneratorValue(row, ConstCoefficient());
    TGClass_Record& point = *pictures->AppendRecord();
    point.SetValueReal(kTimeLinePointTimeField, x);
    point.SetValueReal(kTimeLinePointValueField, v);
    if (results == nullptr) continue;
    for (std::int32_t r = 0; r < results->ResultCount(); ++r) {
      TGClass_CurveVisualResult* result = results->Result(r);
      // Only the tolerance band has a meaning around a fixed formula.
      if (result == nullptr || !result->ShowLine() || result->CalculationMode() != clm_ToleranceBand) continue;
      const bool high = result->ShowHighBand(), low = result->ShowLowBand();
      // A band that is switched off gets NaN as its value and no points; the high and low flags
      // passed to the event check say which of the two limits counts.
      const double highValue = high ? v + result->LevelValue() : kNaN;
      const double lowValue = low ? v - result->LevelValue() : kNaN;
      if (high) AppendBandPoint(result->TABLE_HighBand(), x, highValue);
      if (low) AppendBandPoint(result->TABLE_LowBand(), x, lowValue);
      // The cast yields null for a missing or different object, and the check is then left out.
      // What is checked is the measured master value of the row against the bands, not the
      // generated value, which only sets where the bands lie.
      const auto* events = dynamic_cast<const TGClass_RegressionMesValueEvents*>(result->MesValueEvents());
      if (events != nullptr && events->EventCount() > 0)
        events->CheckAndFireEvents(row.GetValueReal(masterField), highValue, lowValue,
                                   static_cast<std::int32_t>(row.GetValueReal(sampleField)), high, low,
                                   OnToleranceCheckEvent);
    }
  }
}

// Takes over the regression's links with their coefficients, its master link, its constant and the
// calculation settings of its series. Each part is copied only if both sides have it, so a
// generator lacking one child still receives the rest. An unknown name changes nothing.
void TGClass_GDTimeLineGenerator::AssignFromRegression(std::string_view ARegressionName) {
  const TGClass_GDTimeLineSeries* series = SeriesCollection();
  const auto* regression = dynamic_cast<const TGClass_GDTimeLineRegression*>(
      series != nullptr ? series->SERIES_GetRegression(ARegressionName) : nullptr);
  // Past this point the series collection cannot be null, since the regression was found through
  // it; the lookup further down relies on that.
  if (regression == nullptr) return;
  if (const TGClass_TimeLineSourceLinks* sources = regression->GetRegressionSources(); sources && GetGeneratorSources())
    GetGeneratorSources()->AssignClass(sources);
  if (const TGClass_TimeLineSourceLink* master = regression->GetRegressionMasterSource();
      master && GetGeneratorMasterSource())
    GetGeneratorMasterSource()->AssignClass(master);
  // Belongs to the copied links: their coefficients were determined together with this constant,
  // so replacing only one of the two would shift the line.
  SetConstCoefficient(regression->RegrResult_KonstCoeff());
  const TGClass_GDTimeLineSerie* regressionSerie = series->SERIES_GetSerieByTypeAndCaption(gdtlsRegression, ARegressionName);
  auto* ownSerie = GetParentClass<TGClass_GDTimeLineSerie>();
  if (regressionSerie != nullptr && ownSerie != nullptr && ownSerie->GetCalculation() != nullptr &&
      regressionSerie->GetCalculation() != nullptr)
    ownSerie->GetCalculation()->AssignClass(regressionSerie->GetCalculation());
}

// ---- Checked fixed line ----

VARNIK_CLASS_DEFINE(TGClass_GDTimeLineCheckedFixedLine, TG_Varnik, "TGClass_GDTimeLineCheckedFixedLine")

void TGClass_GDTimeLineCheckedFixedLine::InitProperties() {
  InitVarnikClass<TGClass_TimeLineSourceLink>(TimeLineSourceLinkIdent, 1);
  InitVarnikClass<TGClass_RegressionMesValueEvents>(MesValueEventsIdent, 2);
}

std::string TGClass_GDTimeLineCheckedFixedLine::GetUserClassName() const {
  return GetResourceText(kMsgPreferences);
}

TG_Varnik* TGClass_GDTimeLineCheckedFixedLine::GetFrameInfoHandler() { return ChartPartFrameInfoHandler(*this); }

TGClass_TimeLineSourceLink* TGClass_GDTimeLineCheckedFixedLine::GetTimeLineSourceLink() const {
  return ChildAs<TGClass_TimeLineSourceLink>(*this, TimeLineSourceLinkIdent);
}

TGClass_RegressionMesValueEvents* TGClass_GDTimeLineCheckedFixedLine::GetMesValueEvents() const {
  return ChildAs<TGClass_RegressionMesValueEvents>(*this, MesValueEventsIdent);
}

std::int32_t TGClass_GDTimeLineCheckedFixedLine::DestDataSourceType() const {
  return DataSourceTypeOf(GetTimeLineSourceLink());
}

// Draws nothing itself: it compares the points of the linked data series with the fixed value and
// fires events. If the checked series is missing it returns before clearing, and the own points
// stay.
void TGClass_GDTimeLineCheckedFixedLine::CalcCheckedFixedLine() {
  const auto* series = GetParentClass<TGClass_GDTimeLineSeries>();
  auto* ownSerie = GetParentClass<TGClass_GDTimeLineSerie>();
  const TGClass_TimeLineSourceLink* link = GetTimeLineSourceLink();
  if (series == nullptr || ownSerie == nullptr || link == nullptr) return;
  const TGClass_GDTimeLineSerie* checked = series->SERIES_GetSerieByTypeAndCaption(gdtlsData, link->GetUserClassName());
  if (checked == nullptr || checked->Pictures() == nullptr) return;
  const TGClass_GDTimeLineFixedLine* fixedLine = ownSerie->GetFixedLine();
  // Without fixed-line settings the limit is NaN, and the event check still receives it for each
  // point.
  const double limit = fixedLine != nullptr ? fixedLine->FixedValue() : kNaN;
  // The line itself is drawn from the fixed-line settings, not from points.
  if (TGClass_Table* own = ownSerie->Pictures()) own->ClearRecords();
  // Tested only after the own points are cleared, so stale points disappear even when there are no
  // events to check.
  const TGClass_RegressionMesValueEvents* events = GetMesValueEvents();
  if (events == nullptr) return;
  const TGClass_Table& points = *checked->Pictures();
  for (std::int32_t i = 0; i < points.RecordCount(); ++i) {
    const TGClass_Record* point = points.GetRecord(i);
    // The time range is that of the fixed line's own series, while the exclusion slots come from
    // the link to the checked series.
    if (!PointInUse(*ownSerie, *link, point->GetValueReal(kTimeLinePointTimeField))) continue;
    const auto sampleID = static_cast<std::int32_t>(point->GetValueReal(kTimeLinePointSampleIDField));
    // Without a sample there is nothing an event could be written to.
    if (sampleID == 0) continue;
    events->CheckAndFireEvents(point->GetValueReal(kTimeLinePointValueField), limit, sampleID, OnValueCheckEvent);
  }
}

// Chooses by series type, and the cast then confirms the class of the child. Other types, or a
// child that is missing or of another class, are left alone without an error.
void CalcGeneratorOrCheckedLine(TGClass_GDTimeLineSerie& ASerie) {
  if (ASerie.GetSerieType() == gdtlsGenerator) {
    if (auto* generator = dynamic_cast<TGClass_GDTimeLineGenerator*>(ASerie.GetGenerator()))
      generator->CalcGeneratorLines();
  } else if (ASerie.GetSerieType() == gdtlsCheckedFixedLine) {
    if (auto* checked = dynamic_cast<TGClass_GDTimeLineCheckedFixedLine*>(ASerie.GetCheckedFixedLine()))
      checked->CalcCheckedFixedLine();
  }
}

void ProvideTimeLineGeneratorClasses() {
  ProvideVarnikClass(kGDTimeLineGeneratorClassID, TGClass_GDTimeLineGenerator::StaticVarnikClass(),
                     {.ImageIndex = 514});
  ProvideVarnikClass(kGDTimeLineCheckedFixedLineClassID, TGClass_GDTimeLineCheckedFixedLine::StaticVarnikClass(),
                     {.ImageIndex = 515});
  // The class names listed here must match what InitProperties creates for the same items; a new
  // item needs an entry in both places.
  RegisterVarnikAttributes(TGClass_GDTimeLineGenerator::StaticVarnikClass(),
                           {{1, "GeneratorType", "TG_PropertyByte"},
                            {2, "GeneratorSources", "TGClass_TimeLineSourceLinks"},
                            {3, "ConstCoefficient", "TG_PropertyReal"},
                            {5, "GeneratorMasterSource", "TGClass_TimeLineSourceLink"},
                            {6, "CurveVisualResults", "TGClass_CurveVisualResults"}});
  // The same pairing holds for the two children of the checked fixed line.
  RegisterVarnikAttributes(TGClass_GDTimeLineCheckedFixedLine::StaticVarnikClass(),
                           {{1, "TimeLineSourceLink", "TGClass_TimeLineSourceLink"},
                            {2, "MesValueEvents", "TGClass_RegressionMesValueEvents"}});
}

}  // namespace varnik
