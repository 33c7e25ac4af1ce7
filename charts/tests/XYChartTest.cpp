// The XY chart's questions about its two formulas: when its axes count as defined, which data
// it takes from data sequences or dynamic measurement data, and which tables its macros use.
#include "charts/axes/XYChart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/tests/support/ChartTestClasses.h"
#include "core/text/StringList.h"
#include "graphics/axes/ChartParams.h"

namespace varnik {
namespace {

class XYChartTest : public TChartTest {
 protected:
  XYChartTest() : TChartTest("xychart") {}

  void Formulas(const char* X, const char* Y, bool Categories = false) {
    FChart->GetXAxis()->GetChartParameter()->SetFormula(X);
    FChart->GetYAxis()->GetChartParameter()->SetFormula(Y);
    FChart->GetXAxis()->GetChartParameter()->SetRecordsBuildXCategories(Categories);
  }

  std::unique_ptr<TGClass_GDChartXY> FChart = TG_Varnik::CreateRoot<TGClass_GDChartXY>();
};

TEST_F(XYChartTest, AxesAreDefinedByTheirTrimmedFormulas) {
  const struct {
    const char* X;
    const char* Y;
    bool Categories;
    bool Defined;
  } cases[] = {
      {"$WAS:CA$", "$WAS:MG$", false, true},
      {"", "$WAS:MG$", false, false},
      {"  \t", "$WAS:MG$", false, false},  // spaces and control characters only
      {"", "$WAS:MG$", true, true},        // categories need only the Y formula
      {"$WAS:CA$", " \r\n", true, false},
  };
  for (const auto& c : cases) {
    Formulas(c.X, c.Y, c.Categories);
    EXPECT_EQ(FChart->AxisDefined(), c.Defined) << "'" << c.X << "' '" << c.Y << "' " << c.Categories;
  }
}

TEST_F(XYChartTest, SequenceAndDynamicDataNeedTheMacroInBothFormulas) {
  const struct {
    const char* X;
    const char* Y;
    bool Sequences, Dynamic;
  } cases[] = {
      {"$>DS:POR$", "$>DS:DENS$", true, false},
      {"$>DS:POR$", "$WAS:CA$", false, false},
      {"$>DYM:T$", "$>DYM:P$", false, true},
  };
  for (const auto& c : cases) {
    Formulas(c.X, c.Y);
    EXPECT_EQ(FChart->UseDataSequenceData(), c.Sequences) << c.X << " " << c.Y;
    EXPECT_EQ(FChart->UseDynamicMeasurementData(), c.Dynamic) << c.X << " " << c.Y;
  }
}

TEST_F(XYChartTest, UsedTablesComeFromBothFormulasIntoAClearedList) {
  Formulas("$WAS:CA$ + $LAB:NA$", "$WAS:MG$");
  TStringList list;
  list.Add("OLD");
  FChart->GetUsedDatTypes(list);
  std::vector<std::string> tables;
  for (int i = 0; i < list.Count(); ++i) tables.push_back(list[i]);
  EXPECT_EQ(tables, (std::vector<std::string>{"WAS", "LAB"}));
}

}  // namespace
}  // namespace varnik
