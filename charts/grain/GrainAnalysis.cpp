// The grain analysis classes: accessors over kept items and children, the legend macros they
// resolve and the analysis stored with a sample.
#include "charts/grain/GrainAnalysis.h"

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/text/StringBuild.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "drawings/legends/LegendMacros.h"
#include "graphics/styles/PointLists.h"
#include "model/tables/Table.h"
#include "objects/measurements/DBDataMeasurements.h"
#include "objects/measurements/LoadedDataTypes.h"
#include "objects/measurements/MeasurementList.h"

namespace varnik {

namespace {

// Gives typed access to a stored grain analysis, from the sample's text down to the single areas
// of a curve. GetGrainMain builds the analysis from one field of the loaded data; its getters then
// lead to the set-up and the calculations, and from the set-up to the curve areas.
// ReadGrainCurveAreas flattens such areas into a view for drawing. Legend macros are split between
// two classes, each clearing its own table, so a legend needs both calls.
constexpr std::string_view kGrainDataType = "G78";

// Every "$macro$" of the table in each legend text becomes the empty text, ignoring case.
void ClearGrainMacros(TGClass_LegendMacros& AMacros, std::span<const TLTO_RuntimeCalculatedParam> ATable) {
  for (std::int32_t i = 0; i < AMacros.Count(); ++i) {
    TGClass_LegendMacro* macro = AMacros.LegendMacro(i);
    if (macro == nullptr) continue;
    // The name is wrapped in dollar signs before the search, so plain words equal to a macro name
    // stay. For an entry named X, the text "a $x$ b" loses "$x$" but keeps both blanks around it.
    for (const TLTO_RuntimeCalculatedParam& entry : ATable)
      macro->LegendText = ReplaceAllIgnoreCase(macro->LegendText, "$" + std::string(entry.MacroVarName) + "$", "");
  }
}

}  // namespace

// ---- Curve areas ----

VARNIK_CLASS_DEFINE(TGClass_GrainConfArea, TG_PassThrough, "TGClass_GrainConfArea")

VARNIK_CLASS_DEFINE(TGClass_GrainConfAreas, TG_PassThrough, "TGClass_GrainConfAreas")

std::vector<TGClass_GrainConfArea*> TGClass_GrainConfAreas::Areas() const {
  return AllChildrenOf<TGClass_GrainConfArea>(*this);
}

// The values are stored as given, with no check of range or order. AddArea(2.0, 10, 30) later
// appears in the view of ReadGrainCurveAreas as {2.0, 10, 30}, after the areas added before it.
TGClass_GrainConfArea* TGClass_GrainConfAreas::AddArea(double ADiameter, double AFromA, double AToA) {
  TGClass_GrainConfArea* area = AppendChildOf<TGClass_GrainConfArea>(*this, 0);
  area->SetDiameter(ADiameter);
  area->SetFromA(AFromA);
  area->SetToA(AToA);
  return area;
}

VARNIK_CLASS_DEFINE(TGClass_GrainConfCurveAreas, TG_PassThrough, "TGClass_GrainConfCurveAreas")

TGClass_GrainConfAreas* TGClass_GrainConfCurveAreas::GrainConfAreas() const {
  return FirstChildOf<TGClass_GrainConfAreas>(*this);
}
TGClass_PolyCurve* TGClass_GrainConfCurveAreas::PolyCurve() const { return FirstChildOf<TGClass_PolyCurve>(*this); }
// The Need forms return a reference and are not const, so they suit code that builds the areas.
// Code that only reads uses the plain getters and must expect null.
TGClass_GrainConfAreas& TGClass_GrainConfCurveAreas::NeedGrainConfAreas() {
  return NeedChildOf<TGClass_GrainConfAreas>(*this);
}
TGClass_PolyCurve& TGClass_GrainConfCurveAreas::NeedPolyCurve() { return NeedChildOf<TGClass_PolyCurve>(*this); }

// The areas' numbers are copied, but the curve is taken from the child lookup, so keep the source
// object alive while the view's curve is in use. Curve and areas are independent: without an areas
// child the list is empty and the curve may still be set.
TGrainCurveAreasView ReadGrainCurveAreas(const TG_Varnik& ACurveAreas) {
  TGrainCurveAreasView view;
  const auto* curveAreas = dynamic_cast<const TGClass_GrainConfCurveAreas*>(&ACurveAreas);
  if (curveAreas == nullptr) return view;
  view.PolyCurve = curveAreas->PolyCurve();
  if (const TGClass_GrainConfAreas* areas = curveAreas->GrainConfAreas())
    for (const TGClass_GrainConfArea* area : areas->Areas())
      view.Areas.push_back({area->Diameter(), area->FromA(), area->ToA()});
  return view;
}

// ---- The analysis ----

VARNIK_CLASS_DEFINE(TGClass_GrainChartSetup, TG_PassThrough, "TGClass_GrainChartSetup")

TGClass_GrainConfCurveAreas* TGClass_GrainChartSetup::CurveAreas() const {
  return FirstChildOf<TGClass_GrainConfCurveAreas>(*this);
}
// Searched from the set-up itself, not through CurveAreas(), whose own curve is read separately.
TGClass_PolyCurve* TGClass_GrainChartSetup::PolyCurve() const { return FirstChildOf<TGClass_PolyCurve>(*this); }
TGClass_GrainConfCurveAreas& TGClass_GrainChartSetup::NeedCurveAreas() {
  return NeedChildOf<TGClass_GrainConfCurveAreas>(*this);
}

VARNIK_CLASS_DEFINE(TGClass_GrainCalcs, TG_PassThrough, "TGClass_GrainCalcs")

void TGClass_GrainCalcs::CalculateLegendMacros(TGClass_LegendMacros& AMacros,
                                               const TGClass_GrainChartSetup* /*AChartSetup*/) const {
  ClearGrainMacros(AMacros, GrainClassMacros);
}

VARNIK_CLASS_DEFINE(TGClass_GrainMain, TG_PassThrough, "TGClass_GrainMain")

TGClass_GrainChartSetup* TGClass_GrainMain::GrainChartSetup() const { return FirstChildOf<TGClass_GrainChartSetup>(*this); }
TGClass_GrainCalcs* TGClass_GrainMain::GrainCalcs() const { return FirstChildOf<TGClass_GrainCalcs>(*this); }

void TGClass_GrainMain::GetMessVals(TGClass_Table& /*AResultTable*/, bool /*ADrawSum*/) const {}

void TGClass_GrainMain::CalculateLegendMacros(TGClass_LegendMacros& AMacros) const {
  ClearGrainMacros(AMacros, GrainAnalysisMacros);
}

std::string GrainMacroCaption(const TLTO_RuntimeCalculatedParam& AMacro) {
  // Zero means that there is no message, so it is tested before the text lookup.
  if (AMacro.LongnameRes == 0) return std::string(AMacro.MacroVarName);
  return GetResourceText(AMacro.LongnameRes);
}

std::unique_ptr<TGClass_GrainMain> GetGrainMain(const TGClass_MesdataInvidList& AList, std::string_view INVID,
                                                std::int32_t AG78GRZResultIndex) {
  const TGClass_DBData_Measurements* entry = AList.GetInvidMesdataData(INVID);
  const TGClass_DBData_DataTypes* dataTypes = entry != nullptr ? entry->GetDBData_DataTypes() : nullptr;
  const TGClass_DBData_DataType* dataType =
      dataTypes != nullptr ? dataTypes->FindMesdataDataType(kGrainDataType) : nullptr;
  // The null checks above chain down to this one test: an unknown INVID, an entry without data
  // types or a missing "G78" type all end here. A negative field index is refused before it can
  // reach the table.
  if (dataType == nullptr || AG78GRZResultIndex < 0) return nullptr;
  // Only record 0 counts; an empty field there means no analysis, even if later records hold one.
  if (dataType->LoadedDataTypeTable()->GetRecordFieldData(0, AG78GRZResultIndex).empty()) return nullptr;
  auto main = TG_Varnik::CreateRoot<TGClass_GrainMain>();
  try {
    // Fills the new root in place. If this throws an EVarnikError, the partly filled object is
    // freed with its unique_ptr and the caller gets null; other exceptions pass through.
    dataType->VarnikClassNeeded(*main, AG78GRZResultIndex);
  } catch (const EVarnikError&) {
    // A text that is no class XML of an analysis is no analysis.
    return nullptr;
  }
  return main;
}

// Pairs the class IDs of the analysis and its parts with their classes. The grain configuration
// and the report plugins are paired in ProvideGrainClasses, which calls this first.
void ProvideGrainAnalysisClasses() {
  ProvideVarnikClass(kGrainConfAreaClassID, TGClass_GrainConfArea::StaticVarnikClass());
  ProvideVarnikClass(kGrainConfAreasClassID, TGClass_GrainConfAreas::StaticVarnikClass());
  ProvideVarnikClass(kGrainConfCurveAreasClassID, TGClass_GrainConfCurveAreas::StaticVarnikClass());
  ProvideVarnikClass(kGrainChartSetupClassID, TGClass_GrainChartSetup::StaticVarnikClass());
  ProvideVarnikClass(kGrainCalcsClassID, TGClass_GrainCalcs::StaticVarnikClass());
  ProvideVarnikClass(kGrainMainClassID, TGClass_GrainMain::StaticVarnikClass());
}

}  // namespace varnik
