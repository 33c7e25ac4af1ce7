// The extended Durov chart's classes: items and names, the check of its formulas, the data types
// they read and the point of one sample in a triangle.
#include "charts/hydrochemistry/ExtendedDurovChart.h"

#include <cmath>
#include <initializer_list>

#include "catalogues/evaluation/MacroParser.h"
#include "charts/ChartDefinition.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/text/MacroText.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/axes/ChartParams.h"
#include "model/tables/Record.h"

namespace varnik {

namespace {

// Picture columns of one sample.
constexpr std::int32_t kSquareX = 0, kSquareY = 1, kTopX = 3, kTopY = 4, kLeftX = 5, kLeftY = 6, kBottomX = 7,
                       kRightY = 10;

// A null parameter gives the same empty string as an unset formula, so callers treat a missing
// corner or axis parameter and one without a formula alike.
std::string FormulaOf(const TGClass_GDChartParameter* AParameter) {
  return AParameter != nullptr ? AParameter->Formula() : std::string();
}

// Passes null on for a missing axis, so UsedParameters still gets an entry for it.
TGClass_GDChartParameter* AxisParameter(const TGClass_GDChartAxis* AAxis) {
  return AAxis != nullptr ? AAxis->GetChartParameter() : nullptr;
}

}  // namespace

// ---- XY parts ----

void TGClass_GDChartDurovXYPart::InitProperties() { InitVarnikClass<TGClass_GDChartAxis>(GDChartAxisIdent, 1); }

TGClass_GDChartAxis* TGClass_GDChartDurovXYPart::GDChartAxis() const {
  return ChildAs<TGClass_GDChartAxis>(*this, GDChartAxisIdent);
}

// The parent named here is TG_Varnik, although the C++ base is TGClass_GDChartDurovXYPart. That
// base only shares the axis code and has no class declaration of its own.
VARNIK_CLASS_DEFINE(TGClass_GDChartDurovXYRight, TG_Varnik, "TGClass_GDChartDurovXYRight")

std::string TGClass_GDChartDurovXYRight::GetUserClassName() const {
  return GetResourceText(kMsgRight) + " " + GetResourceText(kMsgXYDiagram);
}

VARNIK_CLASS_DEFINE(TGClass_GDChartDurovXYBottom, TG_Varnik, "TGClass_GDChartDurovXYBottom")

std::string TGClass_GDChartDurovXYBottom::GetUserClassName() const {
  return GetResourceText(kMsgBottom) + " " + GetResourceText(kMsgXYDiagram);
}

// ---- Extension ----

VARNIK_CLASS_DEFINE(TGClass_GDChartDurovExt, TG_Varnik, "TGClass_GDChartDurovExt")

void TGClass_GDChartDurovExt::InitProperties() {
  InitVarnikClass<TGClass_GDChartDurovXYRight>(GDChartDurovXYRightIdent, 1);
  InitVarnikClass<TGClass_GDChartDurovXYBottom>(GDChartDurovXYBottomIdent, 2);
  // Created as a byte property but read and written through GetPVBoolean and SetPVBoolean. The
  // same holds for RevertAxis of the triangle.
  InitProperty<TG_PropertyByte>(UseExtIdent);
}

std::string TGClass_GDChartDurovExt::GetUserClassName() const { return GetResourceText(kMsgExtended); }

void TGClass_GDChartDurovExt::TreeViewUI_CreateChildNodes() {
  // With the extension off, the node stays without children, but the XY parts and their axes
  // remain in the model and are still reachable through the getters.
  if (!TreeViewUI_HasConnection() || !UseExt()) return;
  TreeViewUI_AddChildClass(GDChartDurovXYRight());
  TreeViewUI_AddChildClass(GDChartDurovXYBottom());
}

TGClass_GDChartDurovXYRight* TGClass_GDChartDurovExt::GDChartDurovXYRight() const {
  return ChildAs<TGClass_GDChartDurovXYRight>(*this, GDChartDurovXYRightIdent);
}
TGClass_GDChartDurovXYBottom* TGClass_GDChartDurovExt::GDChartDurovXYBottom() const {
  return ChildAs<TGClass_GDChartDurovXYBottom>(*this, GDChartDurovXYBottomIdent);
}

// ---- Triangle ----

VARNIK_CLASS_DEFINE(TGClass_GDChartTriangleDurov, TG_Varnik, "TGClass_GDChartTriangleDurov")

void TGClass_GDChartTriangleDurov::InitProperties() {
  InitVarnikClass<TGClass_GDChartParameter>(GDChartParameterTopIdent, 1);
  InitVarnikClass<TGClass_GDChartParameter>(GDChartParameterBottomIdent, 2);
  InitVarnikClass<TGClass_GDChartParameter>(GDChartParameterRightIdent, 3);
  InitProperty<TG_PropertyByte>(RevertAxisIdent);
}

std::string TGClass_GDChartTriangleDurov::GetUserClassName() const {
  // One class serves both triangles, so the name comes from the ident under the parent chart. Any
  // ident other than the left one is named as the top triangle.
  return GetResourceText(Ident() == TGClass_GDChartDurovN::GDChartTriangleDurovLeftIdent ? kMsgLeftTriangle
                                                                                          : kMsgTopTriangle);
}

TGClass_GDChartParameter* TGClass_GDChartTriangleDurov::GDChartParameterTop() const {
  return ChildAs<TGClass_GDChartParameter>(*this, GDChartParameterTopIdent);
}
TGClass_GDChartParameter* TGClass_GDChartTriangleDurov::GDChartParameterBottom() const {
  return ChildAs<TGClass_GDChartParameter>(*this, GDChartParameterBottomIdent);
}
TGClass_GDChartParameter* TGClass_GDChartTriangleDurov::GDChartParameterRight() const {
  return ChildAs<TGClass_GDChartParameter>(*this, GDChartParameterRightIdent);
}

// Evaluates the three corner formulas on the input record, turns the results into shares of their
// sum and the shares into plane coordinates. One call fills only half of a sample's row: the top
// triangle gives the x of the square, the left triangle its y. Both calls must therefore go to the
// same result record. On an error text, this call has written nothing.
std::string TGClass_GDChartTriangleDurov::AddToResultRecord(TGClass_Record& AInputRecord,
                                                            TGClass_Record& AResultRecord,
                                                            const TGClass_FieldDefs& AFieldDefs, bool AIsTop) const {
  double values[3] = {0, 0, 0};  // a (right), b (bottom), c (top)
  const TGClass_GDChartParameter* parameters[3] = {GDChartParameterRight(), GDChartParameterBottom(),
                                                   GDChartParameterTop()};
  // The order right, bottom, top must match the meaning of the value slots below. It also decides
  // which formula is reported when several fail.
  for (int i = 0; i < 3; ++i) {
    const std::string formula = FormulaOf(parameters[i]);
    bool ok = false;
    values[i] = TGClass_MacroParser::CalculateFormulaOnRecord(formula, AInputRecord, AFieldDefs, ok, {});
    if (!ok) return GetResourceTextFmt(kMsgFormulaNotProcessed, {formula});
  }
  // Zero is reached not only by three zeros but also by values that cancel out, such as 5, -5 and
  // 0.
  const double sum = values[0] + values[1] + values[2];
  // The shares are undefined then: a point would land at infinity.
  if (sum == 0) return GetResourceText(kMsgDurovSharesZero);
  // Only the ratio of the values counts: right 30, bottom 50 and top 20 give r = 0.3, b = 0.5 and
  // t = 0.2, as would 3, 5 and 2.
  const double r = values[0] / sum, b = values[1] / sum, t = values[2] / sum;
  // This is 1 apart from rounding; dividing by it below takes out that remainder.
  const double shares = r + b + t;
  // Height of an equilateral triangle with side 1, about 0.866. The sides have the length of the
  // square's edge.
  const double halfRoot3 = std::sqrt(3.0) / 2;
  const bool revert = RevertAxis();
  if (AIsTop) {
    // Normally a pure right share lands at x = 1, a pure top share at 0 and a pure bottom share at
    // the apex above 0.5. Reverting moves the bottom share to x = 1, the right share to 0 and the
    // top share to the apex. Shares r = 0.3, b = 0.5, t = 0.2 give x = 0.55 and y = 0.433,
    // reverted x = 0.6 and y = 0.173.
    const double x = revert ? (t + 2 * b) / shares * 0.5 : (b + 2 * r) / shares * 0.5;
    const double y = halfRoot3 * (revert ? t : b) / shares;
    // The same x goes to the square, the bottom part and the top triangle, so a sample's points
    // stand on one vertical line.
    for (std::int32_t column : {kSquareX, kBottomX, kTopX}) AResultRecord.SetValueReal(column, x);
    // The square spans 0 to 1, so adding 1 sets the triangle on its upper edge.
    AResultRecord.SetValueReal(kTopY, y + 1);
  } else {
    // Here the triangle lies on its side: x is the distance from the square's left edge and y runs
    // along that edge. Shares r = 0.3, b = 0.5, t = 0.2 give x = 0.173 and y = 0.4, reverted x =
    // 0.433 and y = 0.45.
    const double x = halfRoot3 * (revert ? b : t) / shares;
    const double y = revert ? (b + 2 * t) / shares * 0.5 : (t + 2 * r) / shares * 0.5;
    AResultRecord.SetValueReal(kSquareY, y);
    // The right part takes the y of the square, which keeps a sample's points on one horizontal
    // line.
    AResultRecord.SetValueReal(kRightY, y);
    // The negative sign puts the triangle to the left of the square, with its apex at about
    // -0.866.
    AResultRecord.SetValueReal(kLeftX, -x);
    AResultRecord.SetValueReal(kLeftY, y);
  }
  return {};
}

// ---- Chart ----

VARNIK_CLASS_DEFINE(TGClass_GDChartDurovN, TG_Varnik, "TGClass_GDChartDurovN")

void TGClass_GDChartDurovN::InitProperties() {
  InitVarnikClass<TGClass_GDChartTriangleDurov>(GDChartTriangleDurovLeftIdent, 1);
  InitVarnikClass<TGClass_GDChartTriangleDurov>(GDChartTriangleDurovTopIdent, 2);
  InitVarnikClass<TGClass_GDChartDurovExt>(GDChartDurovExtIdent, 3);
}

std::string TGClass_GDChartDurovN::GetUserClassName() const { return GetResourceText(kMsgDurovDiagram2020); }

TGClass_GDChartTriangleDurov* TGClass_GDChartDurovN::GDChartTriangleDurovLeft() const {
  return ChildAs<TGClass_GDChartTriangleDurov>(*this, GDChartTriangleDurovLeftIdent);
}
TGClass_GDChartTriangleDurov* TGClass_GDChartDurovN::GDChartTriangleDurovTop() const {
  return ChildAs<TGClass_GDChartTriangleDurov>(*this, GDChartTriangleDurovTopIdent);
}
TGClass_GDChartDurovExt* TGClass_GDChartDurovN::GDChartDurovExt() const {
  return ChildAs<TGClass_GDChartDurovExt>(*this, GDChartDurovExtIdent);
}

// True implies that GDChartDurovExt() is not null. Callers use the extension without a further
// null check after this test, so both conditions must stay.
bool TGClass_GDChartDurovN::UseExt() const {
  const TGClass_GDChartDurovExt* ext = GDChartDurovExt();
  return ext != nullptr && ext->UseExt();
}

// The one list behind both CheckParameters and GetUsedDatTypes, so a parameter added here is
// checked and has its data types collected. It has six entries, or eight with the extension on.
std::vector<TGClass_GDChartParameter*> TGClass_GDChartDurovN::UsedParameters() const {
  std::vector<TGClass_GDChartParameter*> parameters;
  for (const TGClass_GDChartTriangleDurov* triangle : {GDChartTriangleDurovLeft(), GDChartTriangleDurovTop()}) {
    // Null is pushed for a missing triangle instead of skipping it; otherwise CheckParameters
    // would accept an incomplete chart.
    parameters.push_back(triangle != nullptr ? triangle->GDChartParameterTop() : nullptr);
    parameters.push_back(triangle != nullptr ? triangle->GDChartParameterBottom() : nullptr);
    parameters.push_back(triangle != nullptr ? triangle->GDChartParameterRight() : nullptr);
  }
  // With the extension off, its axis parameters are left out, so an empty axis formula doesn't
  // block the chart and its tables aren't requested.
  if (!UseExt()) return parameters;
  const TGClass_GDChartDurovExt* ext = GDChartDurovExt();
  const TGClass_GDChartDurovXYPart* bottom = ext->GDChartDurovXYBottom();
  const TGClass_GDChartDurovXYPart* right = ext->GDChartDurovXYRight();
  for (const TGClass_GDChartDurovXYPart* part : {bottom, right})
    parameters.push_back(AxisParameter(part != nullptr ? part->GDChartAxis() : nullptr));
  return parameters;
}

// A single empty formula or missing parameter is enough to fail.
bool TGClass_GDChartDurovN::CheckParameters() const {
  for (const TGClass_GDChartParameter* parameter : UsedParameters())
    if (FormulaOf(parameter).empty()) return false;
  return true;
}

void TGClass_GDChartDurovN::GetUsedDatTypes(TStringList& List) const {
  List.Clear();
  for (const TGClass_GDChartParameter* parameter : UsedParameters()) CollectMacroTablePrefixes(FormulaOf(parameter), List);
}

// Makes the classes known under their stored class IDs, then describes their attributes by number,
// name and type. The numbers repeat the ident enums of the header and what InitProperties creates,
// so the three places must be changed together.
void ProvideExtendedDurovChartClasses() {
  ProvideVarnikClass(kGDChartDurovExtClassID, TGClass_GDChartDurovExt::StaticVarnikClass(), {.ImageIndex = 123});
  ProvideVarnikClass(kGDChartTriangleDurovClassID, TGClass_GDChartTriangleDurov::StaticVarnikClass(),
                     {.ImageIndex = 115});
  ProvideVarnikClass(kGDChartDurovNClassID, TGClass_GDChartDurovN::StaticVarnikClass(), {.ImageIndex = 137});
  ProvideVarnikClass(kGDChartDurovXYBottomClassID, TGClass_GDChartDurovXYBottom::StaticVarnikClass(),
                     {.ImageIndex = 123});
  ProvideVarnikClass(kGDChartDurovXYRightClassID, TGClass_GDChartDurovXYRight::StaticVarnikClass(),
                     {.ImageIndex = 123});
  RegisterVarnikAttributes(TGClass_GDChartDurovN::StaticVarnikClass(),
                           {{1, "GDChartTriangleDurovLeft", "TGClass_GDChartTriangleDurov"},
                            {2, "GDChartTriangleDurovTop", "TGClass_GDChartTriangleDurov"},
                            {3, "GDChartDurovExt", "TGClass_GDChartDurovExt"}});
  RegisterVarnikAttributes(TGClass_GDChartTriangleDurov::StaticVarnikClass(),
                           {{1, "GDChartParameterTop", "TGClass_GDChartParameter"},
                            {2, "GDChartParameterBottom", "TGClass_GDChartParameter"},
                            {3, "GDChartParameterRight", "TGClass_GDChartParameter"},
                            {4, "RevertAxis", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(TGClass_GDChartDurovExt::StaticVarnikClass(),
                           {{1, "GDChartDurovXYRight", "TGClass_GDChartDurovXYRight"},
                            {2, "GDChartDurovXYBottom", "TGClass_GDChartDurovXYBottom"},
                            {3, "UseExt", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(TGClass_GDChartDurovXYRight::StaticVarnikClass(), {{1, "GDChartAxis", "TGClass_GDChartAxis"}});
  RegisterVarnikAttributes(TGClass_GDChartDurovXYBottom::StaticVarnikClass(),
                           {{1, "GDChartAxis", "TGClass_GDChartAxis"}});
}

}  // namespace varnik
