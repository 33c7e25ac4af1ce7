// The grain analyses behind the grain chart: the curve areas it draws and the series of one
// sample, and the registration of the classes and core start steps.
#include "charts/grain/GrainServices.h"

#include <memory>

#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "charts/grain/GrainAnalysis.h"
#include "charts/grain/GrainConfiguration.h"
#include "charts/grain/ReportPlugins.h"
#include "charts/types/GrainChart.h"
#include "core/app/CoreStart.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/util/TranslateOptions.h"
#include "drawings/legends/LegendMacros.h"
#include "graphics/styles/PointLists.h"
#include "model/tables/Table.h"
#include "objects/location/VarnikObject.h"
#include "objects/measurements/MeasurementList.h"

namespace varnik {

namespace {

// Connects the grain chart to the stored analyses and hooks the grain classes into the core start.
// For one sample, the operations object loads the measurement data, builds the analysis from its
// result field, hands over curve areas and curve, and then resolves the legend. The analysis lives
// only for that call, so results go into objects the caller supplies. The two functions at the end
// register the classes, the operations object and the load and free steps.
constexpr std::int32_t kGrainSubsystem = 26;
constexpr std::int32_t kSampleTableType = 9;
// GetGrainMain searches the loaded list with a constant of its own. Both must hold the same text,
// or the data loaded here would not be found there.
constexpr std::string_view kGrainDataType = "G78";
constexpr std::string_view kGrainResultField = "GRZRESULT";

// Each legend text translated against the sample record, then the analysis' macros resolved,
// then the object's general data.
void ResolveGrainLegend(TGClass_VarnikObject& AVarnikObject, std::string_view AUnitSystem, TGClass_Table& ASamples,
                        TGClass_Record& ASample, const TGClass_GrainMain& AMain, TGClass_LegendMacros& AMacros) {
  // This pass starts from Macro() and overwrites LegendText, so it has to run before the macros
  // are cleared; the other way round, the cleared texts would be lost.
  for (std::int32_t i = 0; i < AMacros.Count(); ++i)
    if (TGClass_LegendMacro* macro = AMacros.LegendMacro(i))
      macro->LegendText =
          AVarnikObject.TRANSLATE_RecordData(macro->Macro(), macro->Translation(), AUnitSystem, &ASample,
                                             ASamples.GetTableStructure(), {to_UseChar13, to_WithOutCalc});
  if (const TGClass_GrainCalcs* calcs = AMain.GrainCalcs()) calcs->CalculateLegendMacros(AMacros, AMain.GrainChartSetup());
  AMain.CalculateLegendMacros(AMacros);
  // Unlike the first pass, this one reads LegendText itself and so builds on the translated and
  // cleared text.
  for (std::int32_t i = 0; i < AMacros.Count(); ++i)
    if (TGClass_LegendMacro* macro = AMacros.LegendMacro(i))
      macro->LegendText = AVarnikObject.TRANSLATE_GeneralData(macro->LegendText, macro->Translation(), AUnitSystem, {});
}

// Holds no state of its own: what a call needs comes in as arguments, and its methods are const.
class TGrainAnalysisOperations final : public IGrainAnalysisOperations {
 public:
  TGrainCurveAreasView CurveAreas(const TG_Varnik& ACurveAreas) const override {
    return ReadGrainCurveAreas(ACurveAreas);
  }

  void MakeGrainSerie(TGClass_MesdataInvidList& AList, TGClass_VarnikObject& AVarnikObject,
                      std::string_view AUnitSystem, std::string_view ADatabaseName, std::string_view AINVID,
                      TGClass_LegendMacros* ALegendMacros, TGClass_Table& AResultTable, TG_Varnik& ACurveAreas,
                      TGClass_PolyCurve& APolyCurve, bool ADrawSum) const override {
    TGClass_Table* samples = AVarnikObject.TABLES_FindTableByType(kSampleTableType);
    TGClass_Record* sample = samples != nullptr ? samples->FindRecordByINVID(AINVID) : nullptr;
    // Also covers a missing sample table, so both pointers can be dereferenced below. This and the
    // later early returns leave the curve areas, the curve, the result table and the legend
    // untouched.
    if (sample == nullptr) return;
    // Has to come before MesDescription() and GetGrainMain, which both read from this list.
    AList.LoadDataGraphic(ADatabaseName, AINVID, kGrainDataType, {}, "");
    const TGClass_MeasurementDescription* description = AList.MesDescription();
    const TGClass_MeasurementDataType* dataType =
        description != nullptr ? description->DATATYPE_ROOT_FindDataType(kGrainDataType) : nullptr;
    if (dataType == nullptr) return;
    const std::unique_ptr<TGClass_GrainMain> main =
        GetGrainMain(AList, AINVID, dataType->FIELDDEFS_DATTYPE_FindFieldIndex(kGrainResultField));
    if (main == nullptr) return;
    // Set-up, areas and curve are each optional, and a missing one leaves the caller's object as
    // it was. Since the analysis is freed on return, its content is assigned to the caller's
    // objects instead of handing out pointers into it.
    if (const TGClass_GrainChartSetup* setup = main->GrainChartSetup()) {
      if (const TGClass_GrainConfCurveAreas* areas = setup->CurveAreas()) ACurveAreas.AssignClass(areas);
      if (const TGClass_PolyCurve* curve = setup->PolyCurve()) APolyCurve.AssignClass(curve);
    }
    main->GetMessVals(AResultTable, ADrawSum);
    // The legend step of the other makers only sets each text to its macro here; the sample's
    // translation below replaces it anyway.
    if (ALegendMacros != nullptr)
      ResolveGrainLegend(AVarnikObject, AUnitSystem, *samples, *sample, *main, *ALegendMacros);
  }
};

}  // namespace

void ProvideGrainClasses() {
  ProvideGrainAnalysisClasses();
  ProvideVarnikClass(kGrainConfigurationClassID, TGClass_GrainConfiguration::StaticVarnikClass());
  ProvideVarnikClass(kReportPluginClassID, TGClass_ReportPlugin::StaticVarnikClass());
  ProvideVarnikClass(kReportPluginsClassID, TGClass_ReportPlugins::StaticVarnikClass());
}

void RegisterGrainServices() {
  RegisterGrainAnalysisOperations(std::make_unique<TGrainAnalysisOperations>());
  // Only the function pointers are handed over here; nothing is loaded yet. Each step pairs a load
  // with the free function that empties the same process-wide slot.
  RegisterCoreSystemFileStep(TCoreSystemFileStep::GrainConfiguration, kGrainSubsystem, LoadGrainConfiguration,
                             FreeGrainConfiguration);
  RegisterCoreSystemFileStep(TCoreSystemFileStep::ReportPlugins, kGrainSubsystem, LoadReportPlugins,
                             FreeReportPlugins);
}

}  // namespace varnik
