// Depth selection by layers: which selectors are depth selectors, where they are evaluated, and
// whether a depth passes all of them.
#include <gtest/gtest.h>

#include <string>

#include "catalogues/evaluation/FormelTree.h"
#include "model/tables/ExpressionEvaluator.h"
#include "model/tables/Selectors.h"
#include "objects/tests/support/LayerTestObject.h"

using namespace varnik;

namespace {

class LayerDepthSelectionTest : public TLayerObjectTest {
 protected:
  // Selection expressions are evaluated by the formula evaluator.
  LayerDepthSelectionTest() : TLayerObjectTest("LayerDepthSelection") { RegisterFormelTreeEvaluator(); }
  ~LayerDepthSelectionTest() override { UnregisterExpressionEvaluator(); }

  // Sand to 2, clay to 5, sand to 9.
  void SetUp() override {
    FObject = NewLayerObject();
    AddLayers(*FObject, kLayerTable, {{"2", "S"}, {"5", "T"}, {"9", "S"}});
    FPreSelection = TG_Varnik::CreateRoot<TGClass_PreSelection>();
  }

  TGClass_Selector* Add(std::string_view ATable, std::string_view AMacro, std::string_view AParam = {}) {
    TGClass_Selector* selector = FPreSelection->GetSelectors()->AddSelector(AMacro, ATable);
    selector->SetSelectorDefaultParam(AParam);
    return selector;
  }

  std::unique_ptr<TGClass_VarnikObject> FObject;
  std::unique_ptr<TGClass_PreSelection> FPreSelection;
};

TEST_F(LayerDepthSelectionTest, WhichSelectorsSelectByLayers) {
  struct Case {
    const char* Table;
    const char* Macro;
    const char* UsedTable;  // nullptr: no depth selector, the name left as it was
  };
  const Case cases[] = {
      {"SCHICHT", "$PETRO$ = 'S'", "SCHICHT"},
      {"SCHKOMP", "$PETRO$ = %STRINGPARAM", "SCHKOMP"},
      {"PEGEL", "$PETRO$ = 'S'", nullptr},            // no layer table
      {"NOTABLE", "$PETRO$ = 'S'", nullptr},          // no such structure
      {"BOD", "$PETRO$ = 'S'", nullptr},              // a data-type selection
      {"   ", "$PETRO$ = 'S'", nullptr},              // any object
      {"SCHICHT", "", nullptr},                       // no expression
      {"SCHICHT", "$PETRO$ HAS %ANY('S')", nullptr},  // HAS with %ANY
      // An empty "G1SRCLAS" is read on the ground description, named by the selector's table.
      {"g1srclas", "$PETRO$ = 'S'", "g1srclas"},
      // The ground description has no layers: its names lead to "G1SRCLAS".
      {"UGLDESC:Bohrung 1", "$PETRO$ = 'S'", "G1SRCLAS"},
  };
  for (const Case& c : cases) {
    FPreSelection = TG_Varnik::CreateRoot<TGClass_PreSelection>();
    const TGClass_Selector* selector = Add(c.Table, c.Macro, "S");
    std::string used = "unchanged";
    const TGClass_TableStructure* structure = FObject->LAYERS_IsDepthSelector(*selector, used);
    EXPECT_EQ(structure != nullptr, c.UsedTable != nullptr) << c.Table << " " << c.Macro;
    EXPECT_EQ(used, c.UsedTable != nullptr ? c.UsedTable : used) << c.Table << " " << c.Macro;
    EXPECT_EQ(FObject->LAYERS_HasDepthSelection(FPreSelection.get()), c.UsedTable != nullptr) << c.Table;
  }
  EXPECT_FALSE(FObject->LAYERS_HasDepthSelection(nullptr));
  EXPECT_TRUE(FObject->LAYERS_CheckDepthSelection(nullptr, 100));
}

TEST_F(LayerDepthSelectionTest, DepthPassesTheLayerHoldingIt) {
  Add("SCHICHT", "$PETRO$ = %STRINGPARAM", "S");
  Add("PEGEL", "$PETRO$ = 'T'");  // no depth selector: never consulted
  struct Case {
    double Depth;
    bool Passes;
  };
  const Case cases[] = {
      {0, true},  // the surface lies in the first layer
      {2, true},      {2.0001, false}, {5, false}, {5.5, true}, {9, true},
      {9.5, false},  // below the deepest layer: no layer row
      {-1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(FObject->LAYERS_CheckDepthSelection(FPreSelection.get(), c.Depth), c.Passes) << c.Depth;
}

TEST_F(LayerDepthSelectionTest, ApostropheInTheParameterStaysInsideTheLiteral) {
  FObject = NewLayerObject();
  AddLayers(*FObject, kLayerTable, {{"2", "O'Neil"}, {"5", "O"}, {"7", "Neil"}, {"9", "x' OR 'a'='a"}});
  struct Case {
    const char* Param;
    double Depth;
    bool Passes;
  };
  const Case cases[] = {
      // Only the layer holding the parameter itself passes.
      {"O'Neil", 1, true}, {"O'Neil", 3, false}, {"O'Neil", 6, false}, {"O'Neil", 8, false},
      // A parameter that would read as "or true" if its apostrophes ended the literal.
      {"x' OR 'a'='a", 1, false}, {"x' OR 'a'='a", 3, false}, {"x' OR 'a'='a", 8, true},
  };
  for (const Case& c : cases) {
    FPreSelection = TG_Varnik::CreateRoot<TGClass_PreSelection>();
    Add("SCHICHT", "$PETRO$ = %STRINGPARAM", c.Param);
    EXPECT_EQ(FObject->LAYERS_CheckDepthSelection(FPreSelection.get(), c.Depth), c.Passes)
        << c.Param << " at " << c.Depth;
  }
}

TEST_F(LayerDepthSelectionTest, EverySelectorMustHold) {
  Add("SCHICHT", "$PETRO$ = 'S'");
  Add("G1SRCLAS", "$PETRO$ = 'K'");
  // "G1SRCLAS" empty: the ground description (a placeholder without boreholes) passes it over.
  EXPECT_TRUE(FObject->LAYERS_CheckDepthSelection(FPreSelection.get(), 1));
  EXPECT_FALSE(FObject->LAYERS_CheckDepthSelection(FPreSelection.get(), 3));
  // With rows it is read itself.
  AddLayers(*FObject, kFallbackLayerTable, {{"1", "K"}, {"10", "S"}});
  EXPECT_TRUE(FObject->LAYERS_CheckDepthSelection(FPreSelection.get(), 1));
  EXPECT_FALSE(FObject->LAYERS_CheckDepthSelection(FPreSelection.get(), 1.5));
}

}  // namespace
