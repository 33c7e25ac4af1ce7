// The regression equations: least-squares lines, their texts and tolerance band, NaN before a fit
// and where no line fits, and the two-line transform.
#include "objects/measurements/RegressionEquations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "objects/ObjectClasses.h"

namespace varnik {
namespace {

// The registration below takes a single function, so the table classes and the object classes are
// provided together here.
void ProvideEquationTestClasses() {
  ProvideTableClasses();
  ProvideObjectClasses();
}

class RegressionEquationsTest : public ::testing::Test {
 protected:
  // Both steps come before any test body: the equations and tables are made by class, and the
  // expected texts, such as "Linear equation", come from the English messages.
  RegressionEquationsTest() {
    RegisterCoreClassesOnce(&ProvideEquationTestClasses);
    LoadDataFileMessagesOnce(gstr_english);
  }

  // The order of the fields is the contract with the fit: x is field 0 and y is field 1. An empty
  // list gives a table that has its fields but no records.
  static std::unique_ptr<TGClass_Table> Points(const std::vector<std::pair<double, double>>& points) {
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    table->GetFieldDefs()->AddField("X", "N", 20, 4);
    table->GetFieldDefs()->AddField("Y", "N", 20, 4);
    for (const auto& [x, y] : points) {
      TGClass_Record* record = table->AppendRecord();
      record->SetValueReal(0, x);
      record->SetValueReal(1, y);
    }
    return table;
  }
};

TEST_F(RegressionEquationsTest, ALineThroughThePointsWithItsTextAndToleranceBand) {
  struct TCase {
    std::vector<std::pair<double, double>> Points;
    double M, N, YMin, YMax;
    std::string Text;
  };
  // First case: the means are x = 1 and y = 3, the slope is 4 / 2 = 2 and the intercept 3 - 2 * 1
  // = 1. Third case: (0 - 4) / (3 - 1) = -2 and 4 + 2 = 6. With slope 0 the text drops the x term.
  // YMin and YMax are the smallest and largest y of the points.
  const std::vector<TCase> cases = {
      {{{0, 1}, {1, 3}, {2, 5}}, 2, 1, 1, 5, "y=  2.0000x +   1.0000"},
      {{{0, 2}, {1, 2}, {2, 2}}, 0, 2, 2, 2, "y=  2.0000"},
      {{{1, 4}, {3, 0}}, -2, 6, 0, 4, "y= -2.0000x +   6.0000"},
  };
  for (const TCase& c : cases) {
    auto equation = TG_Varnik::CreateRoot<TGClass_Math_EquationLinear>();
    // The table is a temporary that ends with this statement, so all that is read afterwards must
    // be kept in the equation itself.
    equation->DetermineEquationFromValueTab(*Points(c.Points));
    EXPECT_DOUBLE_EQ(equation->m(), c.M) << c.Text;
    EXPECT_DOUBLE_EQ(equation->n(), c.N) << c.Text;
    EXPECT_EQ(equation->FYMin, c.YMin);
    EXPECT_EQ(equation->FYMax, c.YMax);
    EXPECT_EQ(equation->GetEquationString(), c.Text);
  }
  auto equation = TG_Varnik::CreateRoot<TGClass_Math_EquationLinear>();
  equation->DetermineEquationFromValueTab(*Points({{0, 1}, {1, 3}, {2, 5}}));
  EXPECT_DOUBLE_EQ(equation->GetY(1), 3);
  // The band is a percentage of the span of y, not of the value: 10 percent of 5 - 1 is 0.4, so 3
  // becomes 3.4. Ten percent of the value would give 3.3. A negative percentage gives the lower
  // edge, 2.6.
  EXPECT_DOUBLE_EQ(equation->GetTolerantY(1, 10), 3.4);
  EXPECT_DOUBLE_EQ(equation->GetTolerantY(1, -10), 2.6);
  EXPECT_EQ(equation->GetEquationString(), GetResourceTextFmt(4988, {2.0, 1.0}));
}

TEST_F(RegressionEquationsTest, NoFitAnswersNaN) {
  auto fresh = TG_Varnik::CreateRoot<TGClass_Math_EquationLinear>();
  EXPECT_TRUE(std::isnan(fresh->m()));
  EXPECT_TRUE(std::isnan(fresh->GetY(1)));
  EXPECT_TRUE(std::isnan(fresh->GetTolerantY(1, 10)));
  EXPECT_TRUE(std::isnan(TG_Varnik::CreateRoot<TGClass_Math_EquationElementar>()->GetY(0)));
  // No records, or every x equal: the slope's divisor is 0, so no line and no infinity.
  for (const auto& points : {std::vector<std::pair<double, double>>{}, {{2, 1}, {2, 5}}}) {
    auto equation = TG_Varnik::CreateRoot<TGClass_Math_EquationLinear>();
    equation->DetermineEquationFromValueTab(*Points(points));
    EXPECT_TRUE(std::isnan(equation->m()));
    EXPECT_TRUE(std::isnan(equation->n()));
    // Even at x = 2, where the points lie, there is no single y to answer.
    EXPECT_TRUE(std::isnan(equation->GetY(2)));
  }
}

TEST_F(RegressionEquationsTest, TheTransformAnswersTheSecondLineWhereTheFirstIsNotZero) {
  auto transform = TG_Varnik::CreateRoot<TGClass_Math_EquationTransform>();
  // Before any fit the transform has no lines and answers NaN.
  EXPECT_TRUE(std::isnan(transform->GetY(0)));
  // First line y1 = x - 1, second y2 = 3x + 2.
  transform->DetermineEquation(*Points({{0, -1}, {2, 1}}), *Points({{0, 2}, {1, 5}, {2, 8}}));
  // From (0, -1) to (2, 1) the slope is 2 / 2 = 1 and the intercept is -1.
  EXPECT_DOUBLE_EQ(transform->FA1, 1);
  EXPECT_DOUBLE_EQ(transform->FB1, -1);
  // At x = 10 the answer is 3 * 10 + 2 = 32. The tolerance leaves room for rounding, and x = 1 is
  // left out because the first line is 1 - 1 = 0 there.
  for (double x : {-3.0, 0.0, 0.5, 2.0, 10.0}) EXPECT_NEAR(transform->GetY(x), 3 * x + 2, 1e-9) << x;
  EXPECT_TRUE(std::isnan(transform->GetY(1)));  // y1 is 0 there
  // A second table without a line leaves the transform without one.
  transform->DetermineEquation(*Points({{0, -1}, {2, 1}}), *Points({}));
  EXPECT_TRUE(std::isnan(transform->GetY(0)));
}

TEST_F(RegressionEquationsTest, TheClassesAreRegisteredWithTheirIdentity) {
  EXPECT_NE(dynamic_cast<TGClass_Math_EquationElementar*>(CreateRootByClassID(kMath_EquationElementarClassID).get()), nullptr);
  auto linear = CreateRootByClassID(kMath_EquationLinearClassID);
  // ASSERT rather than EXPECT, because the static_cast further down relies on this type.
  ASSERT_NE(dynamic_cast<TGClass_Math_EquationLinear*>(linear.get()), nullptr);
  EXPECT_NE(dynamic_cast<TGClass_Math_EquationTransform*>(CreateRootByClassID(kMath_EquationTransformClassID).get()), nullptr);
  EXPECT_EQ(linear->GetUserClassName(), "Linear equation");
  for (std::uint16_t id : {kMath_EquationElementarClassID, kMath_EquationLinearClassID, kMath_EquationTransformClassID})
    EXPECT_EQ(CreateRootByClassID(id)->GetImageIndex(), 58) << id;
  auto* equation = static_cast<TGClass_Math_EquationLinear*>(linear.get());
  // An equation made by its class id alone already owns an empty value table and an error stack.
  ASSERT_NE(equation->FValueTab(), nullptr);
  EXPECT_EQ(equation->FValueTab()->RecordCount(), 0);
  ASSERT_NE(equation->FErrorStack(), nullptr);
}

}  // namespace
}  // namespace varnik
