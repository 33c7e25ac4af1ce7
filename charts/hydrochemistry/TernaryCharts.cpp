// The ternary chart types' classes: items and defaults of the triangle, Piper and genesis parts.
#include "charts/hydrochemistry/TernaryCharts.h"

#include "charts/ChartDefinition.h"
#include "charts/hydrochemistry/DiagParams.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/text/StringList.h"
#include "core/text/Trim.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/axes/ChartParams.h"

namespace varnik {

namespace {

// Holds the contents of three ternary charts: a triangle with three corner parameters, and the
// Piper and genesis charts with one hydrochemical parameter set apiece. ProvideTernaryChartClasses
// ties the classes to their stored IDs and names their items, and InitProperties sets up those
// items under the same ident numbers. The getters keep no pointer of their own but look the child
// up by ident at each call, and the result is tested for null where it is used. EdgesDefined and
// GetUsedDatTypes are built on the triangle's getters, so both cope with an absent corner.
bool FormulaDefined(const TGClass_GDChartParameter* AParameter) {
  return AParameter != nullptr && !Trim(AParameter->Formula()).empty();
}

}  // namespace

// ---- Triangle ----

VARNIK_CLASS_DEFINE(TGClass_GDChartTriangle, TG_Varnik, "TGClass_GDChartTriangle")

void TGClass_GDChartTriangle::InitProperties() {
  InitVarnikClass<TGClass_GDChartParameter>(LeftEdgeIdent, 1);
  InitVarnikClass<TGClass_GDChartParameter>(UpperEdgeIdent, 2);
  InitVarnikClass<TGClass_GDChartParameter>(RightEdgeIdent, 3);
}

std::string TGClass_GDChartTriangle::GetUserClassName() const { return GetResourceText(kMsgTriangle); }

TGClass_GDChartParameter* TGClass_GDChartTriangle::LeftEdge() const {
  return ChildAs<TGClass_GDChartParameter>(*this, LeftEdgeIdent);
}
TGClass_GDChartParameter* TGClass_GDChartTriangle::UpperEdge() const {
  return ChildAs<TGClass_GDChartParameter>(*this, UpperEdgeIdent);
}
TGClass_GDChartParameter* TGClass_GDChartTriangle::RightEdge() const {
  return ChildAs<TGClass_GDChartParameter>(*this, RightEdgeIdent);
}

// An absent corner counts as undefined, just like one with a blank formula: two filled corners and
// a third holding only spaces give false.
bool TGClass_GDChartTriangle::EdgesDefined() const {
  return FormulaDefined(LeftEdge()) && FormulaDefined(UpperEdge()) && FormulaDefined(RightEdge());
}

void TGClass_GDChartTriangle::GetUsedDatTypes(TStringList& List) const {
  List.Clear();
  // The order left, right, upper differs from the ident order left, upper, right. Absent corners
  // are passed over, so a triangle without corners returns an empty list.
  for (const TGClass_GDChartParameter* parameter : {LeftEdge(), RightEdge(), UpperEdge()})
    if (parameter != nullptr) parameter->GetUsedDatTypes(List);
}

// ---- Piper ----

VARNIK_CLASS_DEFINE(TGClass_GDChartPiper, TG_Varnik, "TGClass_GDChartPiper")

void TGClass_GDChartPiper::InitProperties() {
  InitVarnikClass<TGClass_DiagParams>(ParamsIdent, 1);
  // The default is written only when InitProperty returns true; otherwise the present value is
  // left as it is.
  if (InitProperty<TG_PropertyByte>(UseIonBalanceIdent)) SetUseIonBalance(true);
}

std::string TGClass_GDChartPiper::GetUserClassName() const { return GetResourceText(kMsgPiperDiagram); }

TGClass_DiagParams* TGClass_GDChartPiper::GetParams() const { return ChildAs<TGClass_DiagParams>(*this, ParamsIdent); }

// ---- Genesis ----

VARNIK_CLASS_DEFINE(TGClass_GDChartGenese, TG_Varnik, "TGClass_GDChartGenese")

void TGClass_GDChartGenese::InitProperties() { InitVarnikClass<TGClass_DiagParams>(ParamsIdent, 1); }

std::string TGClass_GDChartGenese::GetUserClassName() const { return GetResourceText(kMsgFormationDiagram); }

TGClass_DiagParams* TGClass_GDChartGenese::GetParams() const { return ChildAs<TGClass_DiagParams>(*this, ParamsIdent); }

void ProvideTernaryChartClasses() {
  ProvideVarnikClass(kGDChartTriangleClassID, TGClass_GDChartTriangle::StaticVarnikClass(), {.ImageIndex = 115});
  ProvideVarnikClass(kGDChartPiperClassID, TGClass_GDChartPiper::StaticVarnikClass(), {.ImageIndex = 136});
  ProvideVarnikClass(kGDChartGeneseClassID, TGClass_GDChartGenese::StaticVarnikClass(), {.ImageIndex = 138});
  // These numbers must equal the ident enums, because InitProperties and the getters address the
  // items by them: 2 is UpperEdge here and UpperEdgeIdent in the class.
  RegisterVarnikAttributes(TGClass_GDChartTriangle::StaticVarnikClass(),
                           {{1, "LeftEdge", "TGClass_GDChartParameter"},
                            {2, "UpperEdge", "TGClass_GDChartParameter"},
                            {3, "RightEdge", "TGClass_GDChartParameter"}});
  RegisterVarnikAttributes(TGClass_GDChartPiper::StaticVarnikClass(),
                           {{1, "Params", "TGClass_DiagParams"}, {2, "UseIonBalance", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(TGClass_GDChartGenese::StaticVarnikClass(), {{1, "Params", "TGClass_DiagParams"}});
}

}  // namespace varnik
