// A record formula's "%LAYOUT" area classification answered by a layout file loaded as a graphic.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "catalogues/CatalogueServices.h"
#include "catalogues/evaluation/MacroParser.h"
#include "catalogues/measurements/Formulas.h"
#include "core/app/VarnikConfig.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/data/MacroLayoutService.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicClasses.h"
#include "graphics/styles/StyleClasses.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// Runs a record formula that calls %LAYOUT against layout files written to a temporary folder, and
// checks the state, error and field value it leaves behind. The fixture builds a table with one
// record; RunLayoutFormula wraps a file name in the macro, lets a macro parser calculate it for
// that record and hands back the outcome. Whether the macro can be answered depends on a service
// registered for the whole process, so each test registers it itself before the run that needs it,
// and the destructor withdraws it.
void ProvideLayoutMacroClasses() {
  ProvideTableClasses();
  ProvideCatalogueClasses();
  ProvideMacroParserClass();
  ProvideStyleClasses();
  ProvideGraphicClasses();
}

class MacroLayoutServiceTest : public TTempFolderTest {
 protected:
  MacroLayoutServiceTest() : TTempFolderTest("macro-layout") {
    RegisterCoreClassesOnce(&ProvideLayoutMacroClasses);
    // The comma expression in a static initialiser registers the services once per process,
    // however many tests construct the fixture.
    static const bool registered = (RegisterCatalogueServices(), true);
    (void)registered;
    StartVarnikConfig(Folder().string());
    Table = TG_Varnik::CreateRoot<TGClass_Table>();
    TGClass_TableStructure* structure = Table->GetTableStructure();
    structure->GetDescription()->SetTab_Desc("MESDAT");
    structure->GetFieldDefs()->AddField("INVID", "C", 20, 0);
    structure->GetFieldDefs()->AddField("TXT", "C", 80, 0);
    Record = Table->AppendRecord();
    // Index 1 is TXT, the formula's destination. The text shows later whether a run wrote the
    // field or left it alone.
    Record->SetValue(1, "before");
  }
  ~MacroLayoutServiceTest() override {
    // Registration outlives the fixture, so it is withdrawn here; the test that expects "function
    // not available" relies on starting without a service.
    RegisterMacroLayoutService(nullptr);
    StopVarnikConfig();
  }

  // The formula's state and error, and the value it wrote.
  struct TOutcome {
    TFormulaCalculationState State;
    std::string Error;
    std::string Value;
  };
  TOutcome RunLayoutFormula(std::string_view ALayout) {
    auto formulas = TG_Varnik::CreateRoot<TGClass_CalcFormulas>();
    TGClass_CalcFormula* formula = formulas->AddFormula("area");
    formula->SetFormula("$%LAYOUT(Method=AreaClassification LAYOUT=" + std::string(ALayout) + ")$");
    formula->SetDestination("TXT");
    formula->SetActive(true);
    formula->SetOverwrite(true);
    formula->SetProvideText(true);
    auto parser = TG_Varnik::CreateRoot<TGClass_MacroParser>();
    parser->CalculateRecordFormulas(*formulas, *Record, -1);
    // State and error are read from the parser's own Formulas(), not from the formula set up
    // above. The parser ends with this method, so the outcome carries copies.
    const TGClass_CalcFormula& ran = *parser->Formulas()->Formula(0);
    return {ran.CalculationState, ran.CalculationError, Record->GetValue(1)};
  }

  TMessageTableGuard Messages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_Table> Table;
  TGClass_Record* Record = nullptr;
};

TEST_F(MacroLayoutServiceTest, ALayoutWithoutChartGivesTheEmptyArea) {
  auto layout = TG_Varnik::CreateRoot<TGClass_Graphic>();
  layout->SetIsLayout(true);
  layout->SaveToFile(PathOf("Piper.vlo"));

  const TOutcome unregistered = RunLayoutFormula("Piper.vlo");
  EXPECT_EQ(unregistered.State, tfcalcs_CalculatedError);
  EXPECT_EQ(unregistered.Error, GetResourceText(kMsgFunctionNotAvailable));

  RegisterMacroLayoutServices();
  const TOutcome registered = RunLayoutFormula("Piper.vlo");
  EXPECT_EQ(registered.State, tfcalcs_Calculated) << registered.Error;
  // The field went from "before" to empty: a layout without a chart counts as a calculated result,
  // not as an error.
  EXPECT_EQ(registered.Value, "");
}

TEST_F(MacroLayoutServiceTest, AFileThatIsNoGraphicEndsTheFormulaWithItsError) {
  WriteBytes("Broken.vlo", "no graphic");
  RegisterMacroLayoutServices();
  const TOutcome outcome = RunLayoutFormula("Broken.vlo");
  EXPECT_EQ(outcome.State, tfcalcs_CalculatedError);
  // Only the file name is looked for, so the rest of the message may change freely.
  EXPECT_NE(outcome.Error.find("Broken.vlo"), std::string::npos) << outcome.Error;
  EXPECT_EQ(outcome.Value, "before");
}

}  // namespace
}  // namespace varnik
