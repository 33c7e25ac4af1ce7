// The histogram's classes and its calculation: the class rule, the class walk over the sorted
// values and the axes fitted to the classes. A run counts up to 1,000,000 values: each is placed
// in exactly one class in record order, and only each class's values are sorted.
#include "charts/types/HistogramChart.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "charts/ChartDefinition.h"
#include "charts/timeline/TimeAxisRange.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/text/NumberText.h"
#include "core/util/FloatCompare.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/styles/SignOutline.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/Tables.h"

namespace varnik {

namespace {

// AnzahlHaupt is one byte: more classes keep the run-time step as the tick distance.
constexpr std::int32_t kMaxStoredMainSteps = 255;

// A value, the record that holds it and its text: the copy into the classes reads the text
// straight from here, in class order.
struct TClassValue {
  double Value;
  std::int32_t Record;
  std::string_view Text;
};

// Field 0 of every collected record, in record order.
std::vector<double> RecordValues(const TGClass_Table& ATable) {
  std::vector<double> values(static_cast<std::size_t>(ATable.GetRecordCount()));
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = ATable.GetRecord(static_cast<std::int32_t>(i))->GetValueReal(0);
  return values;
}

// The ends of the values in ascending order: a value that is no number sorts before every number.
void ValueRange(const std::vector<double>& AValues, double& AMin, double& AMax) {
  AMin = AMax = std::nan("");
  bool anyNaN = false;
  for (const double value : AValues) {
    if (std::isnan(value)) {
      anyNaN = true;
    } else {
      if (std::isnan(AMin) || value < AMin) AMin = value;
      if (std::isnan(AMax) || value > AMax) AMax = value;
    }
  }
  if (anyNaN) AMin = std::nan("");
}

// The values grouped by class, each class ascending with equal values in record order; AStarts
// gets each class's first position and the end. The walk over all values in ascending order
// puts a value in the first class whose upper border lies above it, the last class taking the
// rest (rounding UserVon may leave the largest values beyond the last border, and every value
// belongs to exactly one class); the borders rise with the class, so that class is a search
// among them. A value that is
// no number sorts first and stops the walk until the last class, which then takes every value.
// Grouping first sorts each class alone, a thousand values instead of a million.
std::vector<TClassValue> ValuesByClass(const std::vector<double>& AValues, const std::vector<std::string_view>& ATexts,
                                       double AFrom, double AWidth, std::int32_t ACount,
                                       std::vector<std::size_t>& AStarts) {
  const auto count = static_cast<std::size_t>(ACount);
  std::vector<double> borders(count - 1);
  for (std::size_t i = 0; i + 1 < count; ++i) borders[i] = AFrom + AWidth * static_cast<double>(i + 1);
  const bool allLast = std::any_of(AValues.begin(), AValues.end(), [](double v) { return std::isnan(v); }) ||
                       std::any_of(borders.begin(), borders.end(), [](double b) { return std::isnan(b); });
  std::vector<std::int32_t> classes(AValues.size());
  AStarts.assign(count + 1, 0);
  for (std::size_t i = 0; i < AValues.size(); ++i) {
    const std::size_t cls =
        allLast ? count - 1
                : static_cast<std::size_t>(std::upper_bound(borders.begin(), borders.end(), AValues[i]) - borders.begin());
    classes[i] = static_cast<std::int32_t>(cls);
    ++AStarts[cls + 1];
  }
  for (std::size_t i = 0; i < count; ++i) AStarts[i + 1] += AStarts[i];
  std::vector<TClassValue> grouped(AValues.size());
  std::vector<std::size_t> next(AStarts.begin(), AStarts.end() - 1);
  for (std::size_t i = 0; i < AValues.size(); ++i)
    grouped[next[static_cast<std::size_t>(classes[i])]++] = {AValues[i], static_cast<std::int32_t>(i), ATexts[i]};
  const auto ascending = [](const TClassValue& a, const TClassValue& b) {
    const int order = CompareExactNaN(a.Value, b.Value);
    return order != 0 ? order < 0 : a.Record < b.Record;
  };
  for (std::size_t i = 0; i < count; ++i)
    std::sort(grouped.begin() + static_cast<std::ptrdiff_t>(AStarts[i]),
              grouped.begin() + static_cast<std::ptrdiff_t>(AStarts[i + 1]), ascending);
  return grouped;
}

}  // namespace

// ---- X axis ----

VARNIK_CLASS_DEFINE(TGClass_XAxisHistogram, TG_Varnik, "TGClass_XAxisHistogram")

void TGClass_XAxisHistogram::InitProperties() {
  InitProperty<TG_PropertyReal>(IntervalWidthIdent);
  InitProperty<TG_PropertyInt32>(IntervalCountIdent);
  if (InitProperty<TG_PropertyByte>(IntervalTypeIdent)) SetIntervalType(GDHis_Auto);
  InitVarnikClass<TGClass_GDChartAxis>(GDChartAxisIdent);
  InitProperty<TG_PropertyByte>(SigDecimalsIdent);
}

std::string TGClass_XAxisHistogram::GetUserClassName() const { return GetResourceText(kMsgXAxis); }

void TGClass_XAxisHistogram::TreeViewUI_CreateChildNodes() {
  if (TreeViewUI_HasConnection()) AddStatisticAxisTitleNode(*this, GDChartAxis());
}

TGClass_GDChartAxis* TGClass_XAxisHistogram::GDChartAxis() const {
  return ChildAs<TGClass_GDChartAxis>(*this, GDChartAxisIdent);
}

// ---- Y axis ----

VARNIK_CLASS_DEFINE(TGClass_YAxisHistogram, TG_Varnik, "TGClass_YAxisHistogram")

void TGClass_YAxisHistogram::InitProperties() {
  InitProperty<TG_PropertyByte>(ValueTypeIdent);
  InitVarnikClass<TGClass_GDChartAxis>(GDChartAxisIdent);
}

std::string TGClass_YAxisHistogram::GetUserClassName() const { return GetResourceText(kMsgYAxis); }

void TGClass_YAxisHistogram::TreeViewUI_CreateChildNodes() {
  if (!TreeViewUI_HasConnection()) return;
  const TGClass_GDChartAxis* axis = GDChartAxis();
  AddStatisticAxisTitleNode(*this, axis);
  if (axis != nullptr) TreeViewUI_AddChildClass(axis->GetAxisParams());
}

TGClass_GDChartAxis* TGClass_YAxisHistogram::GDChartAxis() const {
  return ChildAs<TGClass_GDChartAxis>(*this, GDChartAxisIdent);
}

// ---- Histogram ----

VARNIK_CLASS_DEFINE(TGClass_GDChartHistogram, TG_Varnik, "TGClass_GDChartHistogram")

TGClass_GDChartHistogram::TGClass_GDChartHistogram() = default;
TGClass_GDChartHistogram::~TGClass_GDChartHistogram() = default;

void TGClass_GDChartHistogram::InitProperties() {
  InitVarnikClass<TGClass_GDChartDataSource>(GDChartDataSourceIdent, 1);
  InitVarnikClass<TGClass_XAxisHistogram>(XAxisHistogramIdent, 2);
  InitVarnikClass<TGClass_YAxisHistogram>(YAxisHistogramIdent, 3);
  InitVarnikClass<TGClass_GDTimeAxisRange>(GDTimeAxisRangeIdent, 4);
  InitVarnikClass<TGClass_GDChartParameter>(GDChartParameterIdent);
  InitVarnikClass<TGClass_SignOutLine>(SignOutLineIdent, 5);
}

void TGClass_GDChartHistogram::InitRuntime() {
  FIntervalTables = TG_Varnik::CreateRoot<TGClass_Tables>();
  FRun.Clear();
  FDigitsData = 255;
}

void TGClass_GDChartHistogram::FreeRuntime() { FIntervalTables.reset(); }

std::string TGClass_GDChartHistogram::GetUserClassName() const { return GetResourceText(kMsgHistogram); }

TGClass_GDChartDataSource* TGClass_GDChartHistogram::GDChartDataSource() const {
  return ChildAs<TGClass_GDChartDataSource>(*this, GDChartDataSourceIdent);
}
TGClass_XAxisHistogram* TGClass_GDChartHistogram::XAxisHistogram() const {
  return ChildAs<TGClass_XAxisHistogram>(*this, XAxisHistogramIdent);
}
TGClass_YAxisHistogram* TGClass_GDChartHistogram::YAxisHistogram() const {
  return ChildAs<TGClass_YAxisHistogram>(*this, YAxisHistogramIdent);
}
TGClass_GDTimeAxisRange* TGClass_GDChartHistogram::GDTimeAxisRange() const {
  return ChildAs<TGClass_GDTimeAxisRange>(*this, GDTimeAxisRangeIdent);
}
TGClass_GDChartParameter* TGClass_GDChartHistogram::GDChartParameter() const {
  return ChildAs<TGClass_GDChartParameter>(*this, GDChartParameterIdent);
}
TGClass_SignOutLine* TGClass_GDChartHistogram::SignOutLine() const {
  return ChildAs<TGClass_SignOutLine>(*this, SignOutLineIdent);
}

void TGClass_GDChartHistogram::AddToResultTable(const TGClass_Table& ATable, std::uint8_t ADigits) {
  FDigitsData = std::min(FDigitsData, ADigits);
  FRun.AppendValues(ATable);
}

bool TGClass_GDChartHistogram::UpdateTimeStamps(double AStart, double AEnd, double& AFinalRangeStart,
                                                double& AFinalRangeEnd) {
  return FRun.UpdateTimeStamps(GDTimeAxisRange(), AStart, AEnd, AFinalRangeStart, AFinalRangeEnd);
}

void TGClass_GDChartHistogram::ClearElementPictures() {
  if (FIntervalTables != nullptr) FIntervalTables->FreeAll();
  FRun.Clear();
  FDigitsData = 255;
}

void TGClass_GDChartHistogram::GetUsedDatTypes(TStringList& List) const {
  const TGClass_GDChartParameter* parameter = GDChartParameter();
  StatisticChartUsedDatTypes(parameter != nullptr ? parameter->Formula() : std::string(), List);
}

std::int32_t TGClass_GDChartHistogram::IntervalTableCount() const {
  return FIntervalTables != nullptr ? FIntervalTables->Count() : 0;
}

std::int32_t TGClass_GDChartHistogram::IntervalRecordCount(std::int32_t AIndex) const {
  const TGClass_Table* table = AIndex >= 0 && AIndex < IntervalTableCount() ? FIntervalTables->Table(AIndex) : nullptr;
  return table != nullptr ? table->GetRecordCount() : 0;
}

void TGClass_GDChartHistogram::Calculate() {
  if (!FRun.ElementPicturesCleared) return;
  TGClass_XAxisHistogram* xPart = XAxisHistogram();
  TGClass_ValueAxisParams* x = StatisticAxisParams(xPart != nullptr ? xPart->GDChartAxis() : nullptr);
  const TGClass_YAxisHistogram* yPart = YAxisHistogram();
  TGClass_ValueAxisParams* y = StatisticAxisParams(yPart != nullptr ? yPart->GDChartAxis() : nullptr);
  if (x == nullptr || y == nullptr) return;
  if (!y->UserRange()) y->SetGesamtMinMax(0, 0, false);
  const bool automatic = xPart->IntervalType() == GDHis_Auto;
  if (automatic) {
    x->SetUserRange(true);
    x->SetUserVon(0);
    x->SetUserBis(0);
    x->SetUseAnzahlHaupt(false);
    x->SetAnzahlTeil(0);
    x->SetStep(0);
  }
  const std::size_t n = static_cast<std::size_t>(FRun.ResultTable().GetRecordCount());
  if (n < 3) {
    FRun.AddInsufficientValues(n);
    return;
  }
  if (automatic) xPart->SetSigDecimals(FDigitsData);
  const std::vector<double> values = RecordValues(FRun.ResultTable());
  double min = 0, max = 0;
  ValueRange(values, min, max);
  const std::uint8_t d = xPart->SigDecimals();
  if (!DeriveClassRule(min, max, d, n)) return;
  const double w = xPart->IntervalWidth();
  const std::int32_t c = xPart->IntervalCount();
  const double pad = (w * c - (max - min)) / 2;
  x->SetUserRange(true);
  x->SetUserVon(RoundToDecimals(min - pad, d));
  x->SetUserBis(RoundToDecimals(max + pad, d));
  x->SetUseAnzahlHaupt(true);
  x->SetAnzahlHaupt(static_cast<std::uint8_t>(std::min(c, kMaxStoredMainSteps)));
  x->SetAnzahlTeil(0);
  x->StepValue = w;
  x->RoundToRange = -d;
  const std::int32_t largest = FillClasses(values, x->UserVon(), w, c);
  if (!y->UserRange()) y->SetGesamtMinMax(0, largest, true);
  FRun.ElementPicturesCleared = false;
}

bool TGClass_GDChartHistogram::DeriveClassRule(double AMin, double AMax, std::uint8_t d, std::size_t n) {
  TGClass_XAxisHistogram& xPart = *XAxisHistogram();
  const double range = AMax - AMin;
  const double addedWidth = (d + 1) / std::pow(10.0, d);
  const auto refuse = [this](const std::string& ARule) {
    FRun.Protokoll += GetResourceTextFmt(kMsgNoUsableClasses, {ARule});
    return false;
  };
  const auto widthFromCount = [&](std::int32_t count) {
    xPart.SetIntervalWidth(RoundToDecimals(range / count, d) + addedWidth);
  };
  switch (xPart.IntervalType()) {
    case GDHis_Auto: {
      const double root = std::sqrt(static_cast<double>(n));
      xPart.SetIntervalCount(root > 3 ? static_cast<std::int32_t>(RoundHalfEven(root)) : 3);
      widthFromCount(xPart.IntervalCount());
      return true;
    }
    case GDHis_Width: {
      const double w = xPart.IntervalWidth();
      // A width tiny against the range would make millions of class tables.
      const double count = w > 0 ? std::trunc(range / w) + 1 : 0;
      if (!(count >= 1 && count <= kMaxClassCount)) return refuse(FloatToStrPoint(w));
      xPart.SetIntervalCount(static_cast<std::int32_t>(count));
      return true;
    }
    case GDHis_Count:
      if (xPart.IntervalCount() <= 0 || xPart.IntervalCount() > kMaxClassCount)
        return refuse(std::to_string(xPart.IntervalCount()));
      widthFromCount(xPart.IntervalCount());
      return true;
    default:
      // An unknown stored rule keeps the stored width and count, within the same bounds.
      if (!(xPart.IntervalWidth() > 0) || xPart.IntervalCount() <= 0 || xPart.IntervalCount() > kMaxClassCount)
        return refuse(FloatToStrPoint(xPart.IntervalWidth()));
      return true;
  }
}

std::int32_t TGClass_GDChartHistogram::FillClasses(const std::vector<double>& AValues, double AFrom, double AWidth,
                                                   std::int32_t ACount) {
  if (FIntervalTables == nullptr) FIntervalTables = TG_Varnik::CreateRoot<TGClass_Tables>();
  FIntervalTables->FreeAll();
  // The texts in record order first: the walk in value order would otherwise look up records
  // all over the result table, and a million of them lie far beyond the caches.
  const TGClass_Table& source = FRun.ResultTable();
  std::vector<std::string_view> texts(static_cast<std::size_t>(source.GetRecordCount()));
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = source.GetRecord(static_cast<std::int32_t>(i))->GetValueView(0);
  std::vector<std::size_t> starts;
  const std::vector<TClassValue> grouped = ValuesByClass(AValues, texts, AFrom, AWidth, ACount, starts);
  std::int32_t largest = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(ACount); ++i) {
    auto* table = FIntervalTables->InsertItem(TG_Varnik::CreateWithParent<TGClass_Table>(FIntervalTables.get()));
    table->GetFieldDefs()->AddField("VALUE", "N", 20, 8);
    for (std::size_t k = starts[i]; k < starts[i + 1]; ++k)
      table->AppendRecord()->SetValue(0, grouped[k].Text);
    largest = std::max(largest, table->GetRecordCount());
  }
  return largest;
}

void ProvideHistogramClasses() {
  ProvideVarnikClass(kXAxisHistogramClassID, TGClass_XAxisHistogram::StaticVarnikClass(), {.ImageIndex = 124});
  ProvideVarnikClass(kYAxisHistogramClassID, TGClass_YAxisHistogram::StaticVarnikClass(), {.ImageIndex = 7});
  ProvideVarnikClass(kGDChartHistogramClassID, TGClass_GDChartHistogram::StaticVarnikClass(), {.ImageIndex = 519});
  RegisterVarnikAttributes(TGClass_XAxisHistogram::StaticVarnikClass(),
                           {{1, "IntervalWidth", "TG_PropertyReal"},
                            {2, "IntervalCount", "TG_PropertyInt32"},
                            {3, "IntervalType", "TG_PropertyByte"},
                            {4, "GDChartAxis", "TGClass_GDChartAxis"},
                            {5, "SigDecimals", "TG_PropertyByte"}});
  RegisterVarnikAttributes(TGClass_YAxisHistogram::StaticVarnikClass(),
                           {{1, "ValueType", "TG_PropertyByte"}, {2, "GDChartAxis", "TGClass_GDChartAxis"}});
  RegisterVarnikAttributes(TGClass_GDChartHistogram::StaticVarnikClass(),
                           {{1, "GDChartDataSource", "TGClass_GDChartDataSource"},
                            {2, "XAxisHistogram", "TGClass_XAxisHistogram"},
                            {3, "YAxisHistogram", "TGClass_YAxisHistogram"},
                            {4, "GDTimeAxisRange", "TGClass_GDTimeAxisRange"},
                            {5, "GDChartParameter", "TGClass_GDChartParameter"},
                            {6, "SignOutLine", "TGClass_SignOutLine"}});
}

}  // namespace varnik
