// Least-squares lines over value tables and the two-line transform built from them.
#include "objects/measurements/RegressionEquations.h"

#include <cmath>
#include <limits>
#include <vector>

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {

// Fits straight lines to value tables by least squares and evaluates them. FitLine does the
// arithmetic; the linear equation stores its result, and the transform runs two temporary linear
// equations and keeps their coefficients. A NaN coefficient means that no line is known and makes
// GetY answer NaN, so a determine call has to come before evaluation.
VARNIK_CLASS_DEFINE(TGClass_Math_EquationElementar, TG_Varnik, "TGClass_Math_EquationElementar")
VARNIK_CLASS_DEFINE(TGClass_Math_EquationLinear, TGClass_Math_EquationElementar, "TGClass_Math_EquationLinear")
VARNIK_CLASS_DEFINE(TGClass_Math_EquationTransform, TGClass_Math_EquationElementar, "TGClass_Math_EquationTransform")

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Only the printed equation treats slopes this small as flat; GetY still multiplies by them.
constexpr double kZeroSlope = 1e-12;

struct TLineFit {
  double M = kNaN;
  double N = kNaN;
  double YMin = 0;
  double YMax = 0;
};

// Without records, or with every x equal, the slope's divisor is 0: no line, m and n stay NaN.
TLineFit FitLine(const TGClass_Table& ATable) {
  TLineFit fit;
  const std::int32_t count = ATable.RecordCount();
  if (count == 0) return fit;
  std::vector<double> x(count);
  std::vector<double> y(count);
  double sumX = 0;
  double sumY = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    const TGClass_Record* record = ATable.GetRecord(i);
    x[i] = record->GetValueReal(0);
    y[i] = record->GetValueReal(1);
    // The first record seeds both limits; starting from the default 0 would give the values 5 and
    // 8 a minimum of 0.
    if (i == 0 || y[i] < fit.YMin) fit.YMin = y[i];
    if (i == 0 || y[i] > fit.YMax) fit.YMax = y[i];
    sumX += x[i];
    sumY += y[i];
  }
  const double meanX = sumX / count;
  const double meanY = sumY / count;
  double products = 0;
  double squares = 0;
  // The deviations need the finished means, hence a second pass. For (0,1), (1,3), (2,5) the means
  // are 1 and 3, products is 4 and squares is 2, giving M = 2 and N = 3 - 2 * 1 = 1.
  for (std::int32_t i = 0; i < count; ++i) {
    products += (x[i] - meanX) * (y[i] - meanY);
    squares += (x[i] - meanX) * (x[i] - meanX);
  }
  if (squares == 0) return fit;
  fit.M = products / squares;
  fit.N = meanY - fit.M * meanX;
  return fit;
}

}  // namespace

// ---- TGClass_Math_EquationElementar ----

TGClass_Math_EquationElementar::TGClass_Math_EquationElementar() = default;
// Defined here because unique_ptr needs the complete table and string list types to delete them,
// and the header only declares those.
TGClass_Math_EquationElementar::~TGClass_Math_EquationElementar() = default;

void TGClass_Math_EquationElementar::InitRuntime() {
  FValueTabObject = TG_Varnik::CreateRuntime<TGClass_Table>();
  FErrorStackList = std::make_unique<TStringList>();
}

void TGClass_Math_EquationElementar::FreeRuntime() {
  FValueTabObject.reset();
  FErrorStackList.reset();
}

double TGClass_Math_EquationElementar::GetY(double /*AXVal*/) const { return kNaN; }

// The offset is a share of the y range, not of y: with FYMin 2, FYMax 12 and 10 percent it is 1. A
// negative percentage lowers the line, and a NaN from GetY stays NaN.
double TGClass_Math_EquationElementar::GetTolerantY(double AXVal, std::int32_t APercentVal) const {
  return GetY(AXVal) + (FYMax - FYMin) / 100.0 * APercentVal;
}

// ---- TGClass_Math_EquationLinear ----

void TGClass_Math_EquationLinear::InitRuntime() {
  TGClass_Math_EquationElementar::InitRuntime();
  // With the members' initial 0 an undetermined equation would answer y = 0 instead of NaN.
  FM = kNaN;
  FN = kNaN;
}

std::string TGClass_Math_EquationLinear::GetUserClassName() const { return GetResourceText(kMsgLinearEquation); }

void TGClass_Math_EquationLinear::GetPublishedProperties(TPublishedProperties& properties) const {
  TGClass_Math_EquationElementar::GetPublishedProperties(properties);
  // The getters capture this and read the value when called, so they must not outlive the
  // equation.
  properties.Add("m", TPublishedType::Float, [this] { return TVarValue(FM); });
  properties.Add("n", TPublishedType::Float, [this] { return TVarValue(FN); });
}

// All four results are overwritten even when no line fits, so nothing of an earlier table remains.
void TGClass_Math_EquationLinear::DetermineEquationFromValueTab(const TGClass_Table& ATable) {
  const TLineFit fit = FitLine(ATable);
  FYMin = fit.YMin;
  FYMax = fit.YMax;
  FM = fit.M;
  FN = fit.N;
}

double TGClass_Math_EquationLinear::GetY(double AXVal) const {
  if (std::isnan(FM) || std::isnan(FN)) return kNaN;
  return FM * AXVal + FN;
}

std::string TGClass_Math_EquationLinear::GetEquationString() const {
  if (std::abs(FM) <= kZeroSlope) return GetResourceTextFmt(kMsgEquationConstant, {FN});
  return GetResourceTextFmt(kMsgEquationWithSlope, {FM, FN});
}

// ---- TGClass_Math_EquationTransform ----

void TGClass_Math_EquationTransform::InitRuntime() {
  TGClass_Math_EquationElementar::InitRuntime();
  FA1 = FB1 = FA2 = FB2 = kNaN;
}

// The tables are fitted independently, and one without a line is enough to make GetY answer NaN.
// FYMin and FYMax are not set here, so GetTolerantY gets no range from these tables.
void TGClass_Math_EquationTransform::DetermineEquation(const TGClass_Table& AFirstTable,
                                                       const TGClass_Table& ASecondTable) {
  auto first = TG_Varnik::CreateRuntime<TGClass_Math_EquationLinear>();
  auto second = TG_Varnik::CreateRuntime<TGClass_Math_EquationLinear>();
  first->DetermineEquationFromValueTab(AFirstTable);
  second->DetermineEquationFromValueTab(ASecondTable);
  FA1 = first->m();
  FB1 = first->n();
  FA2 = second->m();
  FB2 = second->n();
}

double TGClass_Math_EquationTransform::GetY(double AXVal) const {
  if (std::isnan(FA1) || std::isnan(FB1) || std::isnan(FA2) || std::isnan(FB2)) return kNaN;
  const double y1 = FA1 * AXVal + FB1;
  if (y1 == 0) return kNaN;
  return ((FA2 * AXVal + FB2) / y1) * y1;
}

void ProvideRegressionEquationClasses() {
  const TVarnikClassMetadata image{.ImageIndex = 58};
  ProvideVarnikClass(kMath_EquationElementarClassID, TGClass_Math_EquationElementar::StaticVarnikClass(), image);
  ProvideVarnikClass(kMath_EquationLinearClassID, TGClass_Math_EquationLinear::StaticVarnikClass(), image);
  ProvideVarnikClass(kMath_EquationTransformClassID, TGClass_Math_EquationTransform::StaticVarnikClass(), image);
}

}  // namespace varnik
