// A record formula's "%LAYOUT" area classification on a layout whose single-object frame holds a
// Piper chart with two design areas: the record gets the area of its diamond point.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "catalogues/CatalogueServices.h"
#include "catalogues/evaluation/MacroParser.h"
#include "catalogues/measurements/Formulas.h"
#include "charts/ChartClasses.h"
#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/design/ChartDesign.h"
#include "charts/hydrochemistry/DiagParams.h"
#include "core/app/VarnikConfig.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "drawings/DrawingClasses.h"
#include "drawings/data/MacroLayoutService.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "graphics/axes/AxisClasses.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicClasses.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/UserPolyLines.h"
#include "graphics/signs/SignClasses.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/StyleClasses.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/ObjectClasses.h"

namespace varnik {
namespace {

// Checks that a macro formula reading a saved layout returns the name of the polygon around a
// record's diamond point. The fixture fills a one-record table with an analysis, computes the
// point from that record and writes a layout file whose areas are placed relative to it. The
// formula then names that file and puts its answer into the record's AREA field, where the test
// reads it. Since the areas are built from the computed point, no chart coordinates are fixed in
// the test.
void ProvidePiperLayoutClasses() {
  ProvideTableClasses();
  ProvideCatalogueClasses();
  ProvideMacroParserClass();
  ProvideObjectClasses();
  ProvideStyleClasses();
  ProvideSignClasses();
  ProvideGraphicClasses();
  ProvideAxisClasses();
  ProvideDrawingClasses();
  ProvideChartClasses();
  RegisterChartServices();
}

const char* const kAnalysisFields[] = {"CA", "MG", "NA", "K", "HCO3", "CL", "SO4"};
// Paired by index with kAnalysisFields: "40" belongs to CA, "48" to SO4. The fixture's loop bound
// of 7 must change with both arrays.
const char* const kAnalysis[] = {"40", "12", "23", "4", "128", "35", "48"};

class PiperLayoutAreaTest : public TTempFolderTest {
 protected:
  PiperLayoutAreaTest() : TTempFolderTest("piper-layout") {
    RegisterCoreClassesOnce(&ProvidePiperLayoutClasses);
    // A function-local static runs its initializer once per process, so later fixtures skip this
    // registration although each test constructs a new one.
    static const bool registered = (RegisterCatalogueServices(), true);
    (void)registered;
    StartVarnikConfig(Folder().string());
    Table = TG_Varnik::CreateRoot<TGClass_Table>();
    TGClass_TableStructure* structure = Table->GetTableStructure();
    structure->GetDescription()->SetTab_Desc("MESDAT");
    // The analysis fields come first so that they take indices 0 to 6, which the loop filling the
    // record relies on; AREA follows as index 7.
    for (const char* field : kAnalysisFields) structure->GetFieldDefs()->AddField(field, "N", 10, 2);
    structure->GetFieldDefs()->AddField("AREA", "C", 80, 0);
    Record = Table->AppendRecord();
    for (std::int32_t i = 0; i < 7; ++i) Record->SetValue(i, kAnalysis[i]);
    RegisterMacroLayoutServices();
  }
  ~PiperLayoutAreaTest() override {
    // Takes back the service registered at the end of the constructor, and does so before the
    // configuration stops, in reverse order of the setup.
    RegisterMacroLayoutService(nullptr);
    StopVarnikConfig();
  }

  // The record's diamond point, as the chart's parameter set computes it.
  void DiamondPoint(double& X, double& Y) const {
    // ASSERT_TRUE needs a function returning void, hence the reference parameters. The field
    // indices must be known before the record's values can be read, and the values before the
    // calculation.
    auto params = TG_Varnik::CreateRoot<TGClass_DiagParams>();
    params->InitFieldIndices(*Table->GetFieldDefs(), true);
    params->SetValuesFromRecord(*Record);
    params->CalculatePiper(true);
    ASSERT_TRUE(params->Durchfuehrbar());
    X = params->PiperResults().x_Vierstoff;
    Y = params->PiperResults().y_Vierstoff;
  }

  // A layout with a single-object frame holding a Piper chart with areas "Elsewhere" (first)
  // and "Sample", a square of side 0.02 around (X, Y).
  void SaveLayout(const std::string& AName, double X, double Y) const {
    auto layout = TG_Varnik::CreateRoot<TGClass_Graphic>();
    layout->SetIsLayout(true);
    TGClass_GraphicObjects* objects = layout->GraphicObjects();
    auto* frame = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_SObjectFrame>(objects));
    TGClass_GraphicObjects* members = frame->GroupObjects();
    auto* chart = members->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawGDChart>(members));
    chart->GDChart()->SetChartType(gdtPiper);
    TGClass_UserPolyLines& areas = *chart->GDChartParams()->ChartDesign()->UserPolyLines();
    const auto add = [&](const char* AName, double ACentreX, double ACentreY) {
      TGClass_UserPolyLine& area = *areas.AddUserPolyLine();
      area.SetName(AName);
      // Walks the corners in order around the square. A centre of (0.5, 0.4) gives (0.49, 0.39),
      // (0.51, 0.39), (0.51, 0.41) and (0.49, 0.41).
      for (const auto& [dx, dy] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
        area.PolyPoints()->AddPoint(0, 0, ACentreX + dx * 0.01, ACentreY + dy * 0.01, false);
    };
    // Added first and half a unit away, so a lookup that merely took the first area would return
    // the wrong name.
    add("Elsewhere", X + 0.5, Y);
    add("Sample", X, Y);
    layout->SaveToFile(PathOf(AName));
  }

  // Both calls of the test work on the same record, so the second starts with "Sample" in AREA;
  // its empty result shows that the field was written again.
  std::string Area(const std::string& ALayout) {
    auto formulas = TG_Varnik::CreateRoot<TGClass_CalcFormulas>();
    TGClass_CalcFormula* formula = formulas->AddFormula("area");
    formula->SetFormula("$%LAYOUT(Method=AreaClassification LAYOUT=" + ALayout + ")$");
    formula->SetDestination("AREA");
    formula->SetActive(true);
    formula->SetOverwrite(true);
    formula->SetProvideText(true);
    auto parser = TG_Varnik::CreateRoot<TGClass_MacroParser>();
    parser->CalculateRecordFormulas(*formulas, *Record, -1);
    // The outcome is read from the parser's own formula collection, not from the local one. EXPECT
    // is used because ASSERT cannot stand in a function that returns a value.
    const TGClass_CalcFormula& ran = *parser->Formulas()->Formula(0);
    EXPECT_EQ(ran.CalculationState, tfcalcs_Calculated) << ran.CalculationError;
    return Record->GetValue(Table->FindFieldIndex("AREA"));
  }

  TMessageTableGuard Messages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_Table> Table;
  TGClass_Record* Record = nullptr;
};

TEST_F(PiperLayoutAreaTest, TheRecordGetsTheAreaOfItsDiamondPoint) {
  double x = 0, y = 0;
  DiamondPoint(x, y);
  SaveLayout("Piper.vlo", x, y);
  EXPECT_EQ(Area("Piper.vlo"), "Sample");
  // The same analysis on a layout whose areas lie elsewhere: no area.
  SaveLayout("Apart.vlo", x + 0.3, y + 0.3);
  EXPECT_EQ(Area("Apart.vlo"), "");
}

}  // namespace
}  // namespace varnik
