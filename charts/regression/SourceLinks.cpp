// The source links and their collection: names, the source series, the link fields of a work
// table, the regression formula and the generator value.
#include "charts/regression/SourceLinks.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "charts/ChartElement.h"
#include "charts/regression/ExcludeSlots.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassSearch.h"
#include "core/model/CollectionOptions.h"
#include "core/model/TableInterfaces.h"
#include "core/text/Format.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// The limit only reaches the collection's options as MaxItemCount in GetCollectionClassInfo; the
// loops over links run to LinkCount() and do not depend on it.
constexpr std::int32_t kMaxLinkCount = 6;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The term of a link in the regression formula; the links whose input enters untransformed
// (the exponential and second logarithmic kinds) write the linear term.
std::string FormulaTerm(const TGClass_TimeLineSourceLink& ALink, const std::string& AVariable) {
  // The cases mirror TransformedInputValue: a new curve type has to be added in both places, or
  // the printed formula no longer describes the values written to the table.
  switch (ALink.CurveFitType()) {
    case cft_ParabolFit: return " " + AVariable + "²";
    case cft_PolyFit: {
      std::string term;
      // Powers run from the best degree down to 1. There is no power 0, because
      // GetRegressionFormula appends one constant for the whole formula. Degree 2 with
      // coefficients 2 and 3 on x1 gives "2 x1^2 + 3 x1^1"; degree 0 gives an empty term. Rounding
      // affects the text only, since TransformedInputValue takes the coefficients unrounded.
      for (std::int32_t i = ALink.GetBestPolynomGrad(); i >= 1; --i) {
        if (!term.empty()) term += " + ";
        term += FloatToStrLocal(RoundToPowerOfTen(ALink.GetFitCurve_Coeff(i), -4)) + " " + AVariable + "^" +
                std::to_string(i);
      }
      return term;
    }
    case cft_HyperbolFit: return " 1/" + AVariable;
    case cft_LogFit: return " ln(" + AVariable + ")";
    default: return " " + AVariable;
  }
}

}  // namespace

// AppendUsableRecord registers one outcome per master row, not per source point: three rows that
// find 0, 1 and 4 points raise the ignored, matching and merged counters by one each.
void TInputValueInfo::RegisterInputValue(TValueType AValueType) {
  switch (AValueType) {
    case vt_Ignore: ++FIgnoredValueCount; break;
    case vt_Match: ++FMatchingValueCount; break;
    case vt_Merge: ++FMergedValueCount; break;
  }
}

VARNIK_CLASS_DEFINE(TGClass_TimeLineSourceLink, TG_Varnik, "TGClass_TimeLineSourceLink")
VARNIK_CLASS_DEFINE(TGClass_TimeLineSourceLinks, TG_Varnik, "TGClass_TimeLineSourceLinks")

TGClass_TimeLineSourceLink::TGClass_TimeLineSourceLink() = default;
TGClass_TimeLineSourceLink::~TGClass_TimeLineSourceLink() = default;

// Defaults depend on the result of InitProperty, because setting them unconditionally would
// overwrite the item's value on each call. With no shift, the default slot of one day in both
// directions gives a master time of 100 the frame 99 to 101.
void TGClass_TimeLineSourceLink::InitProperties() {
  InitProperty<TG_PropertyString>(SourceSeriesNameIdent);
  InitProperty<TG_PropertyInt32>(TimeShiftIdent);
  if (InitProperty<TG_PropertyByte>(TimeShiftTypeIdent)) SetTimeShiftType(tiaxrt_days);
  if (InitProperty<TG_PropertyByte>(CurveFitTypeIdent)) SetCurveFitType(cft_LinearFit);
  InitProperty<TG_PropertyByte>(AutoCurveFitIdent);
  if (InitProperty<TG_PropertyByte>(PolynomGradIdent)) SetPolynomGrad(3);
  if (InitProperty<TG_PropertyByte>(MaxPolynomGradIdent)) SetMaxPolynomGrad(5);
  if (InitProperty<TG_PropertyInt32>(TimeSlotIdent)) SetTimeSlot(1);
  if (InitProperty<TG_PropertyByte>(TimeSlotTypeIdent)) SetTimeSlotType(tiaxrt_days);
  if (InitProperty<TG_PropertyByte>(TimeSlotDirectionIdent)) SetTimeSlotDirection(tisldir_both);
  InitProperty<TG_PropertyInt32>(TimeSlotLastMesExtendIdent);
  if (InitProperty<TG_PropertyByte>(TimeSlotLastMesExtendTypeIdent)) SetTimeSlotLastMesExtendType(tiaxrt_days);
  InitVarnikClass<TGClass_Regression_ExcludeSettings>(ExcludeSettingsIdent, 1);
  // NaN marks a coefficient that has not been set. GetGeneratorValue multiplies by it, so such a
  // link turns the whole sum into NaN instead of quietly adding 0.
  if (InitProperty<TG_PropertyReal>(MultiLineRegrCoeffIdent)) SetMultiLineRegrCoeff(kNaN);
}

void TGClass_TimeLineSourceLink::InitRuntime() {
  FFittingResults = TFittingResults{};
  // InputValueInfo() dereferences this pointer without a test, so a merge may only run between
  // InitRuntime and FreeRuntime.
  FInputValueInfo = std::make_unique<TInputValueInfo>();
  // -1 stands for "no table field yet" and makes DoPrepareInputValues pass over the link;
  // AttachSourceStructuresToTable sets the real index.
  FRegrTableFieldIndex = -1;
  FSourceObjectInfo.reset();
}

void TGClass_TimeLineSourceLink::FreeRuntime() {
  FInputValueInfo.reset();
  FSourceObjectInfo.reset();
}

// More than a label: GetSourceSerie searches by this text and AttachSourceStructuresToTable names
// the table field with it, so a change here also changes which series is found.
std::string TGClass_TimeLineSourceLink::GetUserClassName() const {
  std::string name = SourceSeriesName();
  if (!name.empty()) return name;
  return GetResourceText(IsMasterSource() ? kMsgMasterSeries : kMsgUnknownDataSource);
}

TGClass_Regression_ExcludeSettings* TGClass_TimeLineSourceLink::GetExcludeSettings() const {
  return ChildAs<TGClass_Regression_ExcludeSettings>(*this, ExcludeSettingsIdent);
}

// Decided by the position in the tree alone, with no stored flag; the same unnamed link gets a
// different fallback name inside a collection than outside one.
bool TGClass_TimeLineSourceLink::IsMasterSource() const { return GetParentClass(kTimeLineSourceLinksClassID) == nullptr; }

// The series is searched anew on each call and no pointer is kept, so a changed link name takes
// effect at the next call.
TGClass_GDTimeLineSerie* TGClass_TimeLineSourceLink::GetSourceSerie() const {
  const auto* series = GetParentClass<TGClass_GDTimeLineSeries>();
  return series != nullptr ? series->SERIES_GetSerieByTypeAndCaption(gdtlsData, GetUserClassName()) : nullptr;
}

std::int32_t TGClass_TimeLineSourceLink::SourceDataSourceType() const {
  const TGClass_GDTimeLineSerie* serie = GetSourceSerie();
  const TGClass_GDTimeLineDataSource* source = serie != nullptr ? serie->GetDataSource() : nullptr;
  return source != nullptr ? source->DataSourceType() : -1;
}

void TGClass_TimeLineSourceLink::GetAllPossibleSourceSeriesNames(TStringList& AList) const {
  AList.Clear();
  if (const auto* series = GetParentClass<TGClass_GDTimeLineSeries>()) series->SERIES_GetNamesByType(gdtlsData, AList);
}

TG_Varnik* TGClass_TimeLineSourceLink::GetRegression() const { return GetParentClass(kGDTimeLineRegressionClassID); }

// A stored 12 gives 9, the last index of CoeffArray, and a stored 0 stays 0. The item itself keeps
// its stored value.
std::int32_t TGClass_TimeLineSourceLink::UsedPolynomGrad() const {
  return std::min<std::int32_t>(PolynomGrad(), kMaxPolynomGrad);
}

std::int32_t TGClass_TimeLineSourceLink::UsedMaxPolynomGrad() const {
  return std::min<std::int32_t>(MaxPolynomGrad(), kMaxPolynomGrad);
}

// A fresh info object replaces the old one first, so a false result never leaves the data of an
// earlier call behind. ProblemText is filled only when the series is missing; the other failures
// return false without a text.
bool TGClass_TimeLineSourceLink::CollectSourceObjectInfo() {
  FSourceObjectInfo = std::make_unique<TSourceObjectInfo>();
  const TGClass_GDTimeLineSerie* serie = GetSourceSerie();
  if (serie == nullptr) {
    FSourceObjectInfo->ProblemText = FormatText(GetResourceText(kMsgParameterNotInModel), {SourceSeriesName()});
    return false;
  }
  auto* element = GetParentClass<TGClass_DrawGDChart>();
  if (element == nullptr) return false;
  const TGClass_GDTimeLineDataSource* source = serie->GetDataSource();
  TG_Varnik* object = nullptr;
  std::string name;
  std::string invid;
  if (element->INFO_IsPartOfMFrame()) {
    const std::int32_t k = source != nullptr ? source->MFrameObjIndex() : 0;
    // The index counts from 1, and 0, also used when there is no data source, means no object.
    // Index 3 reads entry 2; an index above the object count leaves the object null and ends at
    // the cast below.
    if (k == 0) return false;
    if (k >= 1 && k <= element->GetDATA_ObjectCount()) {
      object = element->DATA_GetObject(k - 1);
      name = element->DATA_GetObjectName(k - 1);
      invid = element->DATA_GetMesPointINVID(k - 1);
    }
  } else {
    object = element->DATA_GetObject();
    name = element->GetObjName();
    invid = element->DATA_GetMesPointINVID();
  }
  // The project ID can only be read from this class. The fields are filled after this last check,
  // so they are never partly set.
  const auto* location = dynamic_cast<const TGClass_VarnikObject*>(object);
  if (location == nullptr) return false;
  FSourceObjectInfo->INVID = invid;
  FSourceObjectInfo->PRJID = location->ProjectID();
  FSourceObjectInfo->ObjName = name;
  FSourceObjectInfo->UsedParam = source != nullptr ? source->Formula() : std::string();
  return true;
}

void TGClass_TimeLineSourceLinks::InitProperties() {
  LoadClassCollection(TGClass_TimeLineSourceLink::StaticVarnikClass());
}

std::string TGClass_TimeLineSourceLinks::GetUserClassName() const { return GetResourceText(kMsgInfluencingFactor); }

void TGClass_TimeLineSourceLinks::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base class goes first so that the settings below have the last word.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_TimeLineSourceLink::StaticVarnikClass();
  options.CollectionFrameOption = TCollectionFrameOptions{tcfb_allbuttons};
  options.PropsMsg = kMsgPropertiesChanged;
  options.HintRes = 0;
  options.MinItemCount = 0;
  options.MaxItemCount = kMaxLinkCount;
}

TGClass_TimeLineSourceLink* TGClass_TimeLineSourceLinks::Link(std::int32_t index) const {
  return index < 0 || index >= Count() ? nullptr : MemberAs<TGClass_TimeLineSourceLink>(*this, index);
}

TGClass_TimeLineSourceLink& TGClass_TimeLineSourceLinks::AddLink(std::string_view ASourceSeriesName) {
  // The static_cast relies on the class requested here being the class cast to; change both
  // together.
  auto& link = static_cast<TGClass_TimeLineSourceLink&>(
      *AddClassToCollection(TGClass_TimeLineSourceLink::StaticVarnikClass()));
  link.SetSourceSeriesName(ASourceSeriesName);
  return link;
}

// An empty collection passes, and on success the name argument is left untouched.
bool TGClass_TimeLineSourceLinks::SourcesOK(std::string& ARegressionSouceName) const {
  for (std::int32_t i = 0; i < LinkCount(); ++i) {
    const TGClass_TimeLineSourceLink* link = Link(i);
    if (link != nullptr && link->GetSourceSerie() == nullptr) {
      ARegressionSouceName = link->GetUserClassName();
      return false;
    }
  }
  return true;
}

// Has to run before the links are merged, because AppendUsableRecord writes to the index stored
// here. A link holds a single index, so attaching it to a second table with another layout
// redirects it away from the first.
void TGClass_TimeLineSourceLinks::AttachSourceStructuresToTable(TGClass_Table& ATable) {
  TGClass_FieldDefs& fields = *ATable.GetFieldDefs();
  for (std::int32_t i = 0; i < LinkCount(); ++i) {
    TGClass_TimeLineSourceLink* link = Link(i);
    if (link == nullptr) continue;
    const std::string name = link->GetUserClassName();
    fields.AddField(name, "N", 20, 0);
    // Two links of one caption both write into the first field of that name.
    link->SetRegrTableFieldIndex(fields.FindFieldIndex(name));
  }
}

double TGClass_TimeLineSourceLink::TransformedInputValue(double AValue) const {
  switch (CurveFitType()) {
    case cft_ParabolFit: return AValue * AValue;
    case cft_PolyFit: {
      double sum = 0;
      // The constant coefficient is left out, as the regression has its own. With degree 2 and
      // coefficients 3 and 1, an input of 2 gives 3 * 4 + 1 * 2 = 14. Without a fit the degree is
      // 0 and so is the sum.
      for (std::int32_t i = GetBestPolynomGrad(); i >= 1; --i) sum += GetFitCurve_Coeff(i) * std::pow(AValue, i);
      return sum;
    }
    // Inputs are not checked against the domain: 0 gives an infinity here, while the logarithm
    // below gives minus infinity for 0 and NaN for negative values. These results go into the
    // table as they are.
    case cft_HyperbolFit: return 1 / AValue;
    case cft_LogFit: return std::log(AValue);
    default: return AValue;
  }
}

// Overwrites the merged values in place, so it may run only once per filling of the table: a
// second run would turn a parabola input of 3 into 9 and then 81.
void TGClass_TimeLineSourceLinks::DoPrepareInputValues(TGClass_Table& AInputTable) const {
  for (std::int32_t i = 0; i < LinkCount(); ++i) {
    const TGClass_TimeLineSourceLink* link = Link(i);
    if (link == nullptr || link->CurveFitType() == cft_LinearFit) continue;
    const std::int32_t field = link->RegrTableFieldIndex();
    if (field < 0) continue;
    for (std::int32_t row = 0; row < AInputTable.RecordCount(); ++row)
      if (TGClass_Record* record = AInputTable.GetRecord(row))
        record->SetValueReal(field, link->TransformedInputValue(record->GetValueReal(field)));
  }
}

std::string TGClass_TimeLineSourceLinks::GetRegressionFormula(double AConstantCoefficent) const {
  if (LinkCount() == 0) return "NaN";
  std::string formula = "y = ";
  for (std::int32_t i = 0; i < LinkCount(); ++i) {
    const TGClass_TimeLineSourceLink* link = Link(i);
    if (link == nullptr) continue;
    // Variables are numbered by position in the collection, so a skipped link leaves a gap in the
    // numbers. Each term ends with a plus sign, which the constant after the loop completes.
    formula += FloatToStrExponentLocal(link->MultiLineRegrCoeff()) + " " +
               FormulaTerm(*link, "x" + std::to_string(i + 1)) + " + ";
  }
  return formula + " " + FloatToStrPoint12(AConstantCoefficent);
}

// Sums coefficient times table value over the links, then adds the constant. Coefficients 2 and
// 0.5 with values 10 and 4 and a constant of 3 give 20 + 2 + 3 = 25.
double TGClass_TimeLineSourceLinks::GetGeneratorValue(const IVarnikRecord& ARecord, double AConstantCoefficent) const {
  if (LinkCount() == 0) return 0;
  double value = 0;
  for (std::int32_t i = 0; i < LinkCount(); ++i) {
    const TGClass_TimeLineSourceLink* link = Link(i);
    if (link == nullptr) continue;
    // A single link that is not linear makes the whole result NaN, whatever the other links
    // contribute.
    if (link->CurveFitType() != cft_LinearFit) return kNaN;
    value += link->MultiLineRegrCoeff() * ARecord.GetValueReal(link->RegrTableFieldIndex());
  }
  // A NaN constant means none is set; adding it would wipe out the sum.
  if (!std::isnan(AConstantCoefficent)) value += AConstantCoefficent;
  return value;
}

}  // namespace varnik
