// The regression of a time-line series: the master's points in a work table, the sources
// merged onto its time stamps, the pair results, the multiple regression with its fitted line,
// bands, events and result values, and the warnings and log files of each calculation.
#include "charts/regression/TimeLineRegression.h"

#include <cmath>
#include <limits>

#include "charts/ChartDefinition.h"
#include "charts/regression/CurveFit.h"
#include "charts/regression/CurveVisualResults.h"
#include "charts/regression/Regression.h"
#include "charts/regression/RegressionTableInputs.h"
#include "charts/regression/RegressionTextResults.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassSearch.h"
#include "core/text/DateFormats.h"
#include "core/text/DateText.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/document/WebLayoutConfig.h"
#include "graphics/elements/ElementInterfaces.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {

namespace {

// Help class of the master link, which InitHelp sets on that one instance.
constexpr std::int32_t kHelpMasterLink = 8657;
// These positions follow the order in which BuildTableStructures adds the fields: DATUM, the
// master's value, SMPID. A field added before or between them would shift the columns that the
// whole calculation reads by these constants.
constexpr std::int32_t kDatumField = 0, kMasterField = 1, kSampleIDField = 2;
// Pair results are stored with four decimals.
constexpr std::int32_t kPairDecimals = 4;
// Marks a result as not calculated. NaN compares unequal to everything, itself included, so it has
// to be tested with std::isnan, as ValStatistics does.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The date-time in the locale's date order and long time form.
std::string LocalDateTimeText(double ADateTime) {
  const LocaleSettings& settings = CurrentLocaleSettings();
  return DateToLocalOrderText(ADateTime) + " " + FormatDateTimePattern(settings.LongTimeFormat, ADateTime, settings);
}

void AddNumberField(TGClass_FieldDefs& AFields, std::string_view AName) { AFields.AddField(AName, "N", 20, 0); }

std::string ResultText(std::uint16_t AMessage, double AValue) {
  return GetResourceText(AMessage) + " = " + FloatToStrPoint12(AValue);
}

// Climbs to the enclosing graphic and looks for the configuration among its children. The result
// is null when there is no such parent or no such child, and EventsWanted handles that.
const TGClass_GraphicExtConfig* GraphicExtConfigOf(const TG_Varnik& AObject) {
  const TG_Varnik* graphic = AObject.GetParentClass(kGraphicClassID);
  return graphic != nullptr ? dynamic_cast<const TGClass_GraphicExtConfig*>(
                                  graphic->FindChildClass(TGClass_GraphicExtConfig::StaticVarnikClass()))
                            : nullptr;
}

}  // namespace

// ---- Result values ----

TRegresionTextResultValues::TRegresionTextResultValues()
    : FRSquare(kNaN), FRSquareAdj(kNaN), FFStatistic(kNaN), FPValue(kNaN) {}

// The t-values are overwritten but the vector keeps its length, so TValues still writes one entry
// per former value after a clear.
void TRegresionTextResultValues::Clear() {
  FRSquare = FRSquareAdj = FFStatistic = FPValue = kNaN;
  for (double& t : FTValues) t = kNaN;
}

// ---- The class ----

VARNIK_CLASS_DEFINE(TGClass_GDTimeLineRegression, TG_Varnik, "TGClass_GDTimeLineRegression")

TGClass_GDTimeLineRegression::TGClass_GDTimeLineRegression() = default;
// Defined here rather than inline because the types held by the runtime members are complete in
// this place, which their deletion needs.
TGClass_GDTimeLineRegression::~TGClass_GDTimeLineRegression() = default;

// The calculation dereferences these children without asking whether they exist, so each of them
// has to be created here, the log options included, even while the detail protocol is switched
// off.
void TGClass_GDTimeLineRegression::InitProperties() {
  InitVarnikClass<TGClass_TimeLineSourceLink>(RegressionMasterSourceIdent, 1);
  InitVarnikClass<TGClass_TimeLineSourceLinks>(RegressionSourcesIdent, 2);
  InitVarnikClass<TGClass_CurveVisualResults>(CurveVisualResultsIdent, 3);
  InitVarnikClass<TGClass_RegressionTextResults>(RegressionTextResultsIdent, 4);
  InitProperty<TG_PropertyByte>(UseDetailProtocolIdent);
  InitVarnikClass<TGClass_RegressionLogOptions>(RegressionLogOptionsIdent);
}

// The base runtime comes first, then the objects this class owns. The log and both tables exist
// from here on, so CalcRegression can clear them without a check.
void TGClass_GDTimeLineRegression::InitRuntime() {
  TG_Varnik::InitRuntime();
  FRegrWorkTable = TG_Varnik::CreateRuntime<TGClass_Table>(this);
  FReportTable = TG_Varnik::CreateRuntime<TGClass_Table>(this);
  FRegressionLOG = TG_Varnik::CreateRuntime<TGClass_RegressionWarningList>(this);
  // The pair table stays empty until a calculation has got as far as finding a database; code that
  // uses it earlier has to test for null.
  FPairResults.reset();
  FRegrResult_KonstCoeff = kNaN;
  // NaN means that no start time is known yet; ValStatistics then gives the bare row count instead
  // of a period.
  FStartDateTime = kNaN;
  FRegrTextResultValues = std::make_unique<TRegresionTextResultValues>();
}

// Releases in the opposite direction to InitRuntime: the own objects first, the base runtime last.
// The result texts and the calculation need InitRuntime to have run again afterwards.
void TGClass_GDTimeLineRegression::FreeRuntime() {
  FRegrWorkTable.reset();
  FReportTable.reset();
  FRegressionLOG.reset();
  FPairResults.reset();
  FRegrTextResultValues.reset();
  TG_Varnik::FreeRuntime();
}

void TGClass_GDTimeLineRegression::InitHelp() {
  TG_Varnik::InitHelp();
  // The master link is of the same class as the links in the source list, so its help topic is set
  // on the instance and not on the class.
  if (TGClass_TimeLineSourceLink* master = GetRegressionMasterSource()) master->FHelpClassID = kHelpMasterLink;
}

std::string TGClass_GDTimeLineRegression::GetUserClassName() const {
  return GetResourceText(kMsgRegressionCalculation);
}

void TGClass_GDTimeLineRegression::TreeViewUI_CreateChildNodes() {
  TG_Varnik::TreeViewUI_CreateChildNodes();
  TreeViewUI_AddChildClass(GetRegressionMasterSource());
  TreeViewUI_AddChildClass(GetRegressionSources());
  TreeViewUI_AddChildClass(GetCurveVisualResults());
  TreeViewUI_AddChildClass(GetRegressionTextResults());
  // Only the tree node depends on the switch. CalcRegression and the merge handlers read the log
  // options in either case.
  if (UseDetailProtocol()) TreeViewUI_AddChildClass(GetRegressionLogOptions());
}

TG_Varnik* TGClass_GDTimeLineRegression::GetFrameInfoHandler() { return ChartPartFrameInfoHandler(*this); }

TGClass_TimeLineSourceLink* TGClass_GDTimeLineRegression::GetRegressionMasterSource() const {
  return ChildAs<TGClass_TimeLineSourceLink>(*this, RegressionMasterSourceIdent);
}

TGClass_TimeLineSourceLinks* TGClass_GDTimeLineRegression::GetRegressionSources() const {
  return ChildAs<TGClass_TimeLineSourceLinks>(*this, RegressionSourcesIdent);
}

TGClass_CurveVisualResults* TGClass_GDTimeLineRegression::GetCurveVisualResults() const {
  return ChildAs<TGClass_CurveVisualResults>(*this, CurveVisualResultsIdent);
}

TGClass_RegressionTextResults* TGClass_GDTimeLineRegression::GetRegressionTextResults() const {
  return ChildAs<TGClass_RegressionTextResults>(*this, RegressionTextResultsIdent);
}

TGClass_RegressionLogOptions* TGClass_GDTimeLineRegression::GetRegressionLogOptions() const {
  return ChildAs<TGClass_RegressionLogOptions>(*this, RegressionLogOptionsIdent);
}

// Null when the regression does not sit inside a series; the callers then skip the fitted line or
// the time range.
TGClass_GDTimeLineSerie* TGClass_GDTimeLineRegression::RegressionSerie() const {
  return GetParentClass<TGClass_GDTimeLineSerie>();
}

// ---- The calculation ----

void TGClass_GDTimeLineRegression::CalcRegression() {
  TGClass_RegressionLogOptions& options = *GetRegressionLogOptions();
  // Runs before InitNewCalulation, which receives the same options to start the log for this run.
  options.CheckGenerateLogFileName(UseDetailProtocol());
  FRegressionLOG->InitNewCalulation(options);
  // Everything from the last run is emptied before the first check, so a calculation that stops
  // early does not leave old points, fitted line or bands on display.
  FRegrWorkTable->ClearRecords();
  FReportTable->ClearRecords();
  // The table does not exist until the first run that reached a database.
  if (FPairResults != nullptr) FPairResults->ClearRecords();
  if (TGClass_GDTimeLineSerie* serie = RegressionSerie()) serie->ClearPictures();
  GetCurveVisualResults()->ClearDisplays();
  // CheckSources has already logged the reason. The lines below rely on its result: the master's
  // series is dereferenced for CollectMasterPoints without another test.
  if (!CheckSources()) return;
  // The columns must exist before rows are appended, and the master's rows must exist before
  // MergeSources, which lays the sources' values onto their time stamps.
  BuildTableStructures();
  CollectMasterPoints(*GetRegressionMasterSource()->GetSourceSerie(), EventsWanted());
  MergeSources();
  // Counted after the merge, because the merge works on this same table and only its outcome tells
  // how many rows the regression can use.
  const std::int32_t rows = FRegrWorkTable->RecordCount();
  if (rows == 0) {
    FRegressionLOG->AddError(ret_SourceData, GetResourceText(kMsgNoCommonRow));
    return;
  }
  // Catches one or two rows. With one source and the constant there are two coefficients: two rows
  // would be met exactly and leave 2 - 2 = 0 degrees of freedom, three rows leave 1.
  if (rows < 3) {
    FRegressionLOG->AddError(ret_SourceData, GetResourceTextFmt(kMsgFewCommonRows, {std::to_string(rows)}));
    return;
  }
  // Has to happen while DATUM still holds absolute times, since the report copies that column and
  // derives its own differences from it.
  if (options.CanLogInputValues()) LogReportTable();
  // The first row's time becomes the origin and must be read before the loop, which turns that
  // row's time into 0. Times 45000.25 and 45001.75 become 0 and 1.5. Whoever needs a date-time
  // later adds FStartDateTime again, as the fitted line, the bands and ValStatistics do.
  FStartDateTime = FRegrWorkTable->GetRecord(0)->GetValueReal(kDatumField);
  for (std::int32_t r = 0; r < rows; ++r) {
    TGClass_Record& record = *FRegrWorkTable->GetRecord(r);
    record.SetValueReal(kDatumField, record.GetValueReal(kDatumField) - FStartDateTime);
  }
  IVarnikObjectFrame* frame = nullptr;
  // Without a frame that has a database, neither the pair results nor the multiple regression is
  // calculated. The work table stays filled, with its times already relative.
  if (!ParentSupports(frame) || frame->GetDATA_Database() == nullptr) {
    // Silent in the first design; a clean warnings file would then report a failure as success.
    FRegressionLOG->AddError(ret_SourceData, GetResourceText(kMsgRegressionNoDatabase));
    return;
  }
  // Created once and kept for later runs; CalcPairResults empties it each time.
  if (FPairResults == nullptr) FPairResults = TGClass_Table::CreateFromSystemStructure("REGRPAIR");
  // The pair fits come first so that they read the columns as merged, before DoPrepareInputValues
  // gets the table for the multiple regression.
  CalcPairResults();
  GetRegressionSources()->DoPrepareInputValues(*FRegrWorkTable);
  CalcMultipleRegression();
}

// Stops at the first problem and logs exactly one error for it, in the order: no source link, no
// master series, a source without its series.
bool TGClass_GDTimeLineRegression::CheckSources() {
  const TGClass_TimeLineSourceLinks& sources = *GetRegressionSources();
  const TGClass_TimeLineSourceLink& master = *GetRegressionMasterSource();
  if (sources.LinkCount() == 0) {
    FRegressionLOG->AddError(ret_SourceData, GetResourceText(kMsgNoSourceLink));
    return false;
  }
  if (master.GetSourceSerie() == nullptr) {
    FRegressionLOG->AddError(ret_SourceSerie, GetResourceTextFmt(kMsgSerieMissing, {master.GetUserClassName()}));
    return false;
  }
  std::string missing;
  // SourcesOK hands back the name for the message through its argument.
  if (!sources.SourcesOK(missing)) {
    FRegressionLOG->AddError(ret_SourceSerie, GetResourceTextFmt(kMsgSerieMissing, {missing}));
    return false;
  }
  return true;
}

void TGClass_GDTimeLineRegression::BuildTableStructures() {
  TGClass_TimeLineSourceLink& master = *GetRegressionMasterSource();
  TGClass_FieldDefs& work = *FRegrWorkTable->GetFieldDefs();
  // The fields are built anew for each run, because their names come from the links and both names
  // and number of links may have changed since.
  work.FreeAll();
  AddNumberField(work, "DATUM");
  // CalcMultipleRegression finds the response column by this same name, and LogReportTable matches
  // columns by name too, so the table and its readers have to take it from the same method.
  AddNumberField(work, master.GetUserClassName());
  master.SetRegrTableFieldIndex(kMasterField);
  AddNumberField(work, "SMPID");
  // The source columns go behind the three fixed ones. CalcPairResults later asks each link for
  // its column index.
  GetRegressionSources()->AttachSourceStructuresToTable(*FRegrWorkTable);
  BuildReportTableFields();
}

// Uses the work table's field names and adds ZeitDiff, the time since the first row. Equal names
// are what lets LogReportTable copy the columns.
void TGClass_GDTimeLineRegression::BuildReportTableFields() {
  const TGClass_TimeLineSourceLink& master = *GetRegressionMasterSource();
  TGClass_FieldDefs& report = *FReportTable->GetFieldDefs();
  report.FreeAll();
  for (std::string_view name : {std::string_view("DATUM"), std::string_view("ZeitDiff")}) AddNumberField(report, name);
  AddNumberField(report, master.GetUserClassName());
  AddNumberField(report, "SMPID");
  const TGClass_TimeLineSourceLinks& sources = *GetRegressionSources();
  for (std::int32_t i = 0; i < sources.LinkCount(); ++i) AddNumberField(report, sources.Link(i)->GetUserClassName());
}

// Without a graphic configuration the answer is no, even when the detail protocol is on. The
// result decides whether CollectMasterPoints fills the sample IDs.
bool TGClass_GDTimeLineRegression::EventsWanted() const {
  const TGClass_GraphicExtConfig* config = GraphicExtConfigOf(*this);
  return config != nullptr && (SameTextAscii(config->GetExtParameter("RegressionEvents"), "1") || UseDetailProtocol());
}

void TGClass_GDTimeLineRegression::CollectMasterPoints(const TGClass_GDTimeLineSerie& AMasterSerie,
                                                       bool AWithSampleIDs) {
  const TGClass_TimeLineSourceLink& master = *GetRegressionMasterSource();
  const TGClass_GDTimeLineSerie* serie = RegressionSerie();
  // The range is that of the regression's own series, not of the master series whose points are
  // read.
  const TGClass_GDTimeLineSerieTimeRange* range = serie != nullptr ? serie->GetTimeRange() : nullptr;
  const bool useRange = range != nullptr && range->UseTimeRange();
  const TGClass_Table* points = AMasterSerie.Pictures();
  // Leaves the work table empty, which CalcRegression reports as having no common row.
  if (points == nullptr) return;
  for (std::int32_t i = 0; i < points->RecordCount(); ++i) {
    const TGClass_Record& point = *points->GetRecord(i);
    const double time = point.GetValueReal(kTimeLinePointTimeField);
    // Both ends belong to the range: a point exactly on the start or the end is kept.
    if (useRange && (time < range->StartAbsolute() || time > range->EndAbsolute())) continue;
    if (master.DateTimeInExcludeSlots(time)) continue;
    TGClass_Record& row = *FRegrWorkTable->AppendRecord();
    row.SetValueReal(kDatumField, time);
    row.SetValue(kMasterField, point.GetValue(kTimeLinePointValueField));
    // When the IDs are not wanted the column still exists, so the positions of the source columns
    // do not change, but it stays unfilled.
    if (AWithSampleIDs) row.SetValue(kSampleIDField, point.GetValue(kTimeLinePointSampleIDField));
  }
}

void TGClass_GDTimeLineRegression::MergeSources() {
  TGClass_TimeLineSourceLinks& sources = *GetRegressionSources();
  for (std::int32_t i = 0; i < sources.LinkCount(); ++i) {
    TGClass_TimeLineSourceLink& link = *sources.Link(i);
    // Both handlers must be set before Merge2Series, which is where the link reports. They hold a
    // plain pointer to this regression and remain set after the merge.
    link.OnMissingParam = [this](TGClass_Record& ARecord, const std::string& AName) { HandleMissingParam(ARecord, AName); };
    link.OnMergedParam = [this](TGClass_Record& ARecord, const std::string& AName, std::int32_t ACount,
                                const std::string& AComment, double AValue) {
      HandleMergedParam(ARecord, AName, ACount, AComment, AValue);
    };
    // The links work on the same table one after the other, so each one finds the rows as the
    // previous link left them.
    link.Merge2Series(*FRegrWorkTable);
  }
}

// Valid only during the merge, while DATUM is absolute. After CalcRegression has subtracted the
// start time, the same call would show a wrong date.
std::string TGClass_GDTimeLineRegression::MasterPointText(const TGClass_Record& ARecord) const {
  return LocalDateTimeText(ARecord.GetValueReal(kDatumField)) + "/" + ARecord.GetValue(kMasterField);
}

// The log option governs only the log. The event fires whenever a handler is assigned, even with
// logging off.
void TGClass_GDTimeLineRegression::HandleMissingParam(TGClass_Record& ARecord, const std::string& AMissingParamName) {
  if (GetRegressionLogOptions()->LogMissingInfluencingParam())
    FRegressionLOG->AddPreProcessMessage(
        GetResourceTextFmt(kMsgMissingParam, {MasterPointText(ARecord), AMissingParamName}));
  if (OnMissingInfluencingParamEvent)
    OnMissingInfluencingParamEvent(ARecord.GetValueInt(kSampleIDField), AMissingParamName);
}

// Log and event are independent here as well. The log text joins the name and the comment, whereas
// the event receives the bare name.
void TGClass_GDTimeLineRegression::HandleMergedParam(TGClass_Record& ARecord, const std::string& AParamName,
                                                     std::int32_t ARecordCount, const std::string& AComment,
                                                     double AMergedValue) {
  if (GetRegressionLogOptions()->LogMergedInfluencingParams())
    FRegressionLOG->AddPreProcessMessage(
        GetResourceTextFmt(kMsgMergedParam, {MasterPointText(ARecord), std::to_string(ARecordCount),
                                             AParamName + " (" + AComment + ")", FloatToStrPoint12(AMergedValue)}));
  if (OnMergedInfluencingParamValuesEvent)
    OnMergedInfluencingParamValuesEvent(ARecord.GetValueInt(kSampleIDField), AParamName, AMergedValue, ARecordCount);
}

void TGClass_GDTimeLineRegression::LogReportTable() {
  BuildReportTableFields();
  FReportTable->ClearRecords();
  const TGClass_FieldDefs& work = *FRegrWorkTable->GetFieldDefs();
  for (std::int32_t r = 0; r < FRegrWorkTable->RecordCount(); ++r) {
    const TGClass_Record& source = *FRegrWorkTable->GetRecord(r);
    TGClass_Record& dest = *FReportTable->AppendRecord();
    for (std::int32_t f = 0; f < work.FieldCount(); ++f) {
      // Matched by name because ZeitDiff shifts the positions: the master's value is field 1 in
      // the work table but field 2 in the report. A field that the report lacks is skipped.
      const std::int32_t destField = FReportTable->FindFieldIndex(work.FieldDef(f)->Field_Name());
      if (destField >= 0) dest.SetValue(destField, source.GetValue(f));
    }
  }
  const std::int32_t datum = FReportTable->FindFieldIndex("DATUM"), timeDiff = FReportTable->FindFieldIndex("ZeitDiff");
  if (FReportTable->RecordCount() > 1) {
    // The same value that CalcRegression takes from the work table right afterwards, as the
    // report's first row is a copy of the first work row.
    FStartDateTime = FReportTable->GetRecord(0)->GetValueReal(datum);
    for (std::int32_t r = 0; r < FReportTable->RecordCount(); ++r) {
      TGClass_Record& record = *FReportTable->GetRecord(r);
      record.SetValueReal(timeDiff, record.GetValueReal(datum) - FStartDateTime);
    }
  }
  FRegressionLOG->LogInvolvedMeasures(*FReportTable);
}

void TGClass_GDTimeLineRegression::CalcPairResults() {
  FPairResults->ClearRecords();
  TGClass_TimeLineSourceLinks& sources = *GetRegressionSources();
  const TGClass_Table& pairs = *FPairResults;
  const auto field = [&](std::string_view AName) { return pairs.FindFieldIndex(AName); };
  for (std::int32_t i = 0; i < sources.LinkCount(); ++i) {
    TGClass_TimeLineSourceLink& link = *sources.Link(i);
    const TGClass_GDTimeLineSerie* serie = link.GetSourceSerie();
    if (serie == nullptr) continue;
    // The master's column is fitted against this link's column alone; the other sources play no
    // part in the pair result.
    TCurveFitCalculator fit(*FRegrWorkTable, kMasterField, link.RegrTableFieldIndex(), false, 0, 0);
    // The straight line enters the points and gives the one-predictor analysis of variance.
    fit.CalcFit_Linear();
    TGClass_Record& row = *FPairResults->AppendRecord();
    // The link's index, not a running row number. If link 1 of three were skipped for want of a
    // series, the rows would carry 0 and 2.
    row.SetValueInt(field("REGRID"), i);
    // Without a data source the two fields that describe it stay unset and the row is still
    // written.
    if (const TGClass_GDTimeLineDataSource* source = serie->GetDataSource()) {
      row.SetValueInt(field("MFRMOBJIDX"), source->MFrameObjIndex());
      row.SetValue(field("MACROPAR"), source->Formula());
    }
    // These statistics belong to the straight line and are read before FitCurve_DoCalculate, which
    // gets the same calculator and may fit another curve with it.
    row.SetValueReal(field("CORRCOEF"), fit.CorrCoeff(), kPairDecimals);
    row.SetValueReal(field("SSE"), fit.SSE(), kPairDecimals);
    row.SetValueReal(field("FSTAT"), fit.FStat(), kPairDecimals);
    // Start values that are stored as they are if the link does not replace them.
    double fitValue = kNaN;
    TCurveFitType fitType = cft_LinearFit;
    link.FitCurve_DoCalculate(fit, fitValue, fitType);
    // The field's dictionary names the type by its ordinal.
    row.SetValueInt(field("FITCURVE"), fitType);
    row.SetValueReal(field("FITVALUE"), fitValue, kPairDecimals);
  }
}

void TGClass_GDTimeLineRegression::CalcMultipleRegression() {
  TGClass_TimeLineSourceLinks& sources = *GetRegressionSources();
  TStringList names;
  // The order of the names fixes the order of the design columns and with it the order of the
  // coefficients, so it has to be the link order used when they are handed back below.
  for (std::int32_t i = 0; i < sources.LinkCount(); ++i) names.Add(sources.Link(i)->GetUserClassName());
  auto design = TG_Varnik::CreateRoot<TGClass_SDL_Matrix>();
  design->InitFromTable(*FRegrWorkTable, names, true);
  auto response = TG_Varnik::CreateRoot<TGClass_SDL_Vector>();
  response->InitFromTable(*FRegrWorkTable, GetRegressionMasterSource()->GetUserClassName());
  std::unique_ptr<TRegression> regression =
      TRegression::CreateCustomRegression(*design->Matrix(), *response->Vector(), true);
  // Happens when sources depend on each other linearly, for example when one column is twice
  // another: no unique coefficients exist then. The line and bands were already emptied by
  // CalcRegression and stay empty.
  if (regression->NearSingular()) {
    // Silent in the first design; a clean warnings file would then report a failure as success.
    FRegressionLOG->AddError(ret_SourceData, GetResourceText(kMsgNearSingular));
    return;
  }
  const TVector& prediction = regression->Prediction();
  if (TGClass_GDTimeLineSerie* serie = RegressionSerie()) {
    serie->ClearPictures();
    for (std::int32_t r = 0; r < FRegrWorkTable->RecordCount(); ++r) {
      TGClass_Record& point = *serie->Pictures()->AppendRecord();
      // The work table holds relative times, so the start is added to get the point's real time
      // stamp.
      point.SetValueReal(kTimeLinePointTimeField, FRegrWorkTable->GetRecord(r)->GetValueReal(kDatumField) + FStartDateTime);
      // Records count from 0 but the vector's elements from 1, hence row 0 takes element 1.
      point.SetValueReal(kTimeLinePointValueField, prediction.Get(r + 1));
    }
  }
  FillBandsAndEvents(*regression);
  const TVector& coefficients = regression->Coefficients();
  // Coefficient j + 1 belongs to link j.
  for (std::int32_t j = 0; j < sources.LinkCount(); ++j) sources.Link(j)->SetMultiLineRegrCoeff(coefficients.Get(j + 1));
  // The constant is the last coefficient. With two links, elements 1 and 2 go to links 0 and 1 and
  // element 3 is the constant.
  FRegrResult_KonstCoeff = coefficients.Get(coefficients.Count());
  // The statistics objects may be absent; the values that depend on one are then left as they
  // were.
  if (const TRegression_ResidualStats* residuals = regression->GetResidualStatistic()) {
    FRegrTextResultValues->FRSquare = residuals->R_Squared();
    FRegrTextResultValues->FRSquareAdj = residuals->Corrected_R_Squared();
  }
  if (const TRegression_ANOVA* anova = regression->GetAnovaTable()) {
    FRegrTextResultValues->FFStatistic = anova->GetFStatistic();
    FRegrTextResultValues->FPValue = anova->GetPValue();
  }
  if (const TRegression_ParameterTable* parameters = regression->GetParameterTable())
    FRegrTextResultValues->FTValues = parameters->TStatistics().Elements();
  FillTestValues(*regression);
}

// Works once per visual result, since each has its own confidence level. It needs the work table
// still in the row order of the prediction, because both are read by the same index.
void TGClass_GDTimeLineRegression::FillBandsAndEvents(TRegression& ARegression) {
  TRegression_PredictionStats* prediction = ARegression.GetPredictionStatistic();
  TGClass_CurveVisualResults& results = *GetCurveVisualResults();
  const std::int32_t rows = FRegrWorkTable->RecordCount();
  for (std::int32_t k = 0; k < results.ResultCount(); ++k) {
    TGClass_CurveVisualResult& result = *results.Result(k);
    result.ClearDisplay();
    TVector bands;
    // Without prediction statistics the band vector stays empty, which makes each band width below
    // NaN.
    if (prediction != nullptr) prediction->CalcSinglePredictionConfidenceBand(result.LevelValue(), bands);
    const auto* events = dynamic_cast<const TGClass_RegressionMesValueEvents*>(result.MesValueEvents());
    const bool withEvents = events != nullptr && events->EventCount() > 0;
    const bool high = result.ShowHighBand(), low = result.ShowLowBand();
    for (std::int32_t r = 0; r < rows; ++r) {
      const TGClass_Record& row = *FRegrWorkTable->GetRecord(r);
      const double x = row.GetValueReal(kDatumField) + FStartDateTime;
      const double y = ARegression.Prediction().Get(r + 1);
      // Guards the read past the end: with 10 band values, row 9 reads element 10 and row 10 would
      // get NaN.
      const double band = r < bands.Count() ? bands.Get(r + 1) : kNaN;
      double highValue = kNaN, lowValue = kNaN;
      const auto append = [x](TGClass_Table& ATable, double AValue) {
        TGClass_Record& point = *ATable.AppendRecord();
        point.SetValueReal(0, x);
        point.SetValueReal(1, AValue);
      };
      // The inner assignment keeps the limit for the event check as well as storing it as a point.
      // With a fitted value of 10 and a band of 1.5 the limits are 11.5 and 8.5. A band that is
      // not shown leaves its limit at NaN, and the flags high and low tell the check so.
      if (high) append(*result.TABLE_HighBand(), highValue = y + band);
      if (low) append(*result.TABLE_LowBand(), lowValue = y - band);
      // The measured master value is checked against the limits, not the fitted one. Without
      // events NaN and -1 take the places of value and sample ID.
      const double checkValue = withEvents ? row.GetValueReal(kMasterField) : kNaN;
      const std::int32_t sampleID = withEvents ? row.GetValueInt(kSampleIDField) : -1;
      if (events != nullptr)
        events->CheckAndFireEvents(checkValue, highValue, lowValue, sampleID, high, low, OnConfidenceCheck);
    }
  }
}

void TGClass_GDTimeLineRegression::FillTestValues(TRegression& ARegression) {
  TGClass_RegressionTextResults& texts = *GetRegressionTextResults();
  for (std::int32_t k = 0; k < texts.ResultCount(); ++k) {
    TGClass_RegressionTextResult& text = *texts.Result(k);
    // Set first, so that a value which cannot be calculated this time does not keep the previous
    // run's number.
    text.SetBufferedValue(kNaN);
    const TRegression_ResidualStats* residuals = ARegression.GetResidualStatistic();
    if (residuals == nullptr) {
      // Logged once for each text result, with its name, so three results without residual
      // statistics give three errors.
      FRegressionLOG->AddError(ret_NoResidualStatAvail,
                               GetResourceTextFmt(kMsgNoResidualStats, {text.GetUserClassName()}));
      continue;
    }
    switch (text.TextType()) {
      case rrtt_ChiSquare:
        // A null result leaves the buffered value at NaN.
        if (auto chi = residuals->CreateChiSquareStats(text.ChiTestSettings()->BinCount()))
          text.SetBufferedValue(chi->ChiSquare());
        break;
      case rrtt_CriticalT: {
        const TGClass_RegressionTTestSettings& settings = *text.TTestSettings();
        // Any cutting type other than one-sided is calculated as two-sided.
        text.SetBufferedValue(settings.CuttingType() == Calc_OneSided
                                  ? residuals->CalcCriticalTOneSided(settings.Signifikanz())
                                  : residuals->CalcCriticalTTwoSided(settings.Signifikanz()));
        break;
      }
      case rrtt_CriticalF:
        if (const TRegression_ANOVA* anova = ARegression.GetAnovaTable())
          text.SetBufferedValue(anova->CalcCriticalFValue(text.FTestSettings()->Probability()));
        break;
      // Text types without a buffered test value stay at NaN.
      default: break;
    }
  }
}

// ---- Around the calculation ----

void TGClass_GDTimeLineRegression::SetDependentSeriesTimeRanges() {
  // Passes the range of the regression's series on to the series of its source links. The master
  // link is not visited here; its points are filtered in CollectMasterPoints instead.
  const TGClass_GDTimeLineSerie* serie = RegressionSerie();
  const TGClass_GDTimeLineSerieTimeRange* range = serie != nullptr ? serie->GetTimeRange() : nullptr;
  if (range == nullptr) return;
  const TGClass_TimeLineSourceLinks& sources = *GetRegressionSources();
  for (std::int32_t i = 0; i < sources.LinkCount(); ++i) {
    TGClass_GDTimeLineSerie* source = sources.Link(i)->GetSourceSerie();
    if (source == nullptr) continue;
    // The flag is copied even when it is off, so switching the range off at the regression also
    // switches it off at the sources.
    source->SetUseRegressionTimeRange(range->UseTimeRange());
    source->RegressionTimeRange()->AssignClass(range);
  }
}

// Resets the constant, the statistics, the displays and the links' fit coefficients. The work
// table, the pair table and the log are not touched, so ValStatistics still answers afterwards.
void TGClass_GDTimeLineRegression::ClearGraphicResults() {
  FRegrResult_KonstCoeff = kNaN;
  FRegrTextResultValues->Clear();
  GetCurveVisualResults()->ClearDisplays();
  GetRegressionTextResults()->ClearDisplays();
  const TGClass_TimeLineSourceLinks& sources = *GetRegressionSources();
  for (std::int32_t i = 0; i < sources.LinkCount(); ++i) sources.Link(i)->ClearFitCurveCoeff();
}

// ---- Result texts ----

std::string TGClass_GDTimeLineRegression::RegressionFormula() const {
  return GetRegressionSources()->GetRegressionFormula(FRegrResult_KonstCoeff);
}

std::string TGClass_GDTimeLineRegression::RSquare() const {
  return ResultText(kMsgRSquare, FRegrTextResultValues->FRSquare);
}

std::string TGClass_GDTimeLineRegression::RSquareAdj() const {
  return ResultText(kMsgRSquareAdj, FRegrTextResultValues->FRSquareAdj);
}

std::string TGClass_GDTimeLineRegression::FStatistic() const {
  return ResultText(kMsgFValue, FRegrTextResultValues->FFStatistic);
}

std::string TGClass_GDTimeLineRegression::PValue() const {
  return ResultText(kMsgPValue, FRegrTextResultValues->FPValue);
}

std::string TGClass_GDTimeLineRegression::TValues() const {
  // Tells a regression without sources apart from one that has not been calculated yet: the latter
  // has no t-values and gives an empty text.
  if (GetRegressionSources()->LinkCount() == 0) return GetResourceText(kMsgUnknown);
  std::string text;
  // Numbered from x1 in vector order, each entry followed by a blank. Two values give T(x1)=...
  // T(x2)=... with a trailing blank.
  const std::vector<double>& values = FRegrTextResultValues->FTValues;
  for (std::size_t i = 0; i < values.size(); ++i)
    text += "T(x" + std::to_string(i + 1) + ")=" + FloatToStrExponentLocal(values[i]) + " ";
  return text;
}

std::string TGClass_GDTimeLineRegression::ValStatistics() const {
  const std::int32_t rows = FRegrWorkTable->RecordCount();
  if (rows == 0 || std::isnan(FStartDateTime)) return std::to_string(rows);
  // Relative to the start, so adding FStartDateTime gives the end of the period: start 45000.25
  // and last value 1.5 give 45001.75. The last row is taken as the latest one, which holds as long
  // as the rows are in time order.
  const double last = FRegrWorkTable->GetRecord(rows - 1)->GetValueReal(kDatumField);
  return GetResourceTextFmt(kMsgValueStatistics, {LocalDateTimeText(FStartDateTime),
                                                  LocalDateTimeText(FStartDateTime + last), std::to_string(rows)});
}

std::int32_t TGClass_GDTimeLineRegression::DestDataSourceType() const {
  const TGClass_TimeLineSourceLink* master = GetRegressionMasterSource();
  // The same -1 convention as the DestDataSourceType of the generator.
  return master != nullptr ? master->SourceDataSourceType() : -1;
}

void ForEachRegression(const TGClass_GDTimeLineSeries& ASeries,
                       const std::function<void(TGClass_GDTimeLineRegression&)>& AAction) {
  for (std::int32_t i = 0; i < ASeries.SerieCount(); ++i) {
    TGClass_GDTimeLineSerie* serie = ASeries.Serie(i);
    // Other series types are passed over before the regression child is asked for; the cast below
    // also skips a series whose child is missing or of another class.
    if (serie == nullptr || serie->GetSerieType() != gdtlsRegression) continue;
    if (auto* regression = dynamic_cast<TGClass_GDTimeLineRegression*>(serie->GetRegression())) AAction(*regression);
  }
}

// Also provides the log and text result classes, which the regression needs for its children, so a
// caller does not have to do so separately.
void ProvideTimeLineRegressionClasses() {
  ProvideRegressionLogClasses();
  ProvideRegressionTextResultClasses();
  ProvideVarnikClass(kGDTimeLineRegressionClassID, TGClass_GDTimeLineRegression::StaticVarnikClass(),
                     {.ImageIndex = 319, .HelpClassID = 8653});
  RegisterVarnikAttributes(
      TGClass_GDTimeLineRegression::StaticVarnikClass(),
      {{2, "RegressionMasterSource", "TGClass_TimeLineSourceLink"},
       {3, "RegressionSources", "TGClass_TimeLineSourceLinks"},
       {4, "CurveVisualResults", "TGClass_CurveVisualResults"},
       {5, "RegressionTextResults", "TGClass_RegressionTextResults"},
       {7, "UseDetailProtocol", "TG_PropertyBoolean"},
       {8, "RegressionLogOptions", "TGClass_RegressionLogOptions"}});
}

}  // namespace varnik
