// The input values of OpenDocument templates as analysis input values.
#include <gtest/gtest.h>

#include <memory>

#include "analyses/AnalysisClasses.h"
#include "analyses/values/InputValueServices.h"
#include "core/tests/support/TestSupport.h"
#include "exchange/odt/OpenDocumentText.h"

namespace varnik {
namespace {

// Checks that template fields added through the registered OdtInputValuesFactory behave as
// analysis input values of their kind. The fixture swaps the process-wide factory for the
// registered one and puts the earlier one back afterwards, so other tests see no change. The test
// then adds three fields, reads their starting values, sets new ones and clears the list.
class OdtInputValuesTest : public ::testing::Test {
 protected:
  OdtInputValuesTest() {
    RegisterCoreClassesOnce(&ProvideAnalysisClasses);
    // The earlier factory is kept before registration overwrites it; in the other order it would
    // be lost and the destructor could not restore it.
    FPrevious = OdtInputValuesFactory().Replace({});
    RegisterOdtInputValues();
  }
  ~OdtInputValuesTest() override { OdtInputValuesFactory().Replace(FPrevious); }

  TOdtInputValuesFactory FPrevious;
};

TEST_F(OdtInputValuesTest, FieldsBecomeAnalysisValuesOfTheirKind) {
  ASSERT_FALSE(OdtInputValuesFactory().IsNeutral());
  std::unique_ptr<IOdtInputValues> values = OdtInputValuesFactory().Get()();
  values->Add(TOdtInputKind::Numeric, "NumParam?Count|", "Count");
  values->Add(TOdtInputKind::Date, "DateParam?When|", "When");
  values->Add(TOdtInputKind::Text, "TextParam?Name|", "Name <1>");
  ASSERT_EQ(values->Count(), 3);
  const TOdtInputKind kinds[] = {TOdtInputKind::Numeric, TOdtInputKind::Date, TOdtInputKind::Text};
  for (std::int32_t i = 0; i < 3; ++i) EXPECT_EQ(values->Kind(i), kinds[i]);
  // A number starts at its definition's default; a date and a text wait for the user.
  EXPECT_EQ(values->InputValue(0), "0");
  EXPECT_TRUE(values->InputValue(1).empty());
  EXPECT_TRUE(values->InputValue(2).empty());
  EXPECT_EQ(values->MacroName(2), "TextParam?Name|");
  EXPECT_EQ(values->Caption(2), "Name <1>");

  // The markup characters must come back unescaped, both as input and as result.
  values->SetInputValue(2, "Bohrung <B&1>");
  EXPECT_EQ(values->InputValue(2), "Bohrung <B&1>");
  EXPECT_EQ(values->ResultValue(2), "Bohrung <B&1>");
  values->SetInputValue(0, "3");
  EXPECT_EQ(values->ResultValue(0), "3");
  values->SetInputValue(1, "31.12.2026");
  EXPECT_EQ(values->ResultValue(1), "31.12.2026");

  values->Clear();
  EXPECT_EQ(values->Count(), 0);
}

}  // namespace
}  // namespace varnik
