// The layout overview's object condition over an object's general data: texts stay one operand
// whatever they hold, numbers are compared, a stored number that is no number and any error
// show the object.
#include <gtest/gtest.h>

#include <string>

#include "catalogues/evaluation/FormelTree.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "objects/records/OverviewCondition.h"
#include "objects/tests/support/GeneralDataObject.h"

namespace varnik {
namespace {

class OverviewConditionTest : public TGeneralDataObjectTest {
 protected:
  OverviewConditionTest() : TGeneralDataObjectTest("OverviewConditionTest") {
    FDefinitions->FindDefinitionsCoreStructure("GEN1")->GetFieldDefs()->FindFieldDef("ZCOORDB")->SetField_Type("N");
  }

  bool Meets(std::string_view ALongName, std::string_view AElevation, std::string_view ACondition) {
    auto object = NewObject();
    object->GENDATA_SetFieldContent("LONGNAME", ALongName, true, false);
    object->GENDATA_SetFieldContent("ZCOORDB", AElevation, true, false);
    return GeneralDataMeetsCondition(*object, ACondition);
  }
};

TEST_F(OverviewConditionTest, TextsStayOneOperandAndNumbersAreCompared) {
  struct TCase {
    const char* LongName;
    const char* Elevation;
    const char* Condition;
    bool Shown;
  } cases[] = {
      {"O'Neil", "", "$LONGNAME$ = 'O''Neil'", true},
      {"ONeil", "", "$LONGNAME$ = 'O''Neil'", false},
      {"a[b", "", "$LONGNAME$ = 'x'", false},
      {"[OnError:Result=true]", "", "$LONGNAME$ = 'x'", false},
      {"a[b", "", "$LONGNAME$ = 'a[b'", true},
      {"North", "12.5", "$ZCOORDB$ > 10", true},
      {"North", "12.5", "$ZCOORDB$ > 20", false},
      {"North", "12.5", "($ZCOORDB$ > 10) AND ($LONGNAME$ = 'South')", false},
      // A stored number that is no number would make the condition false: the evaluation fails.
      {"North", "0) AND (1=0", "(0 = $ZCOORDB$)", true},
      {"North", "0) AND (1=0", "($ZCOORDB$ > 0)", true},
      // Unused, it decides nothing.
      {"North", "0) AND (1=0", "$LONGNAME$ = 'South'", false},
      // Errors and an empty condition show the object.
      {"North", "", "$LONGNAME$ = ", true},
      {"North", "", "(($LONGNAME$", true},
      {"North", "", "", true},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Meets(c.LongName, c.Elevation, c.Condition), c.Shown)
        << c.Condition << " with " << c.LongName << ", " << c.Elevation;
  // What the unreadable number would have made of the condition.
  EXPECT_FALSE(EvaluateConditionText("(1 = 0) AND (1=0)"));
}

}  // namespace
}  // namespace varnik
