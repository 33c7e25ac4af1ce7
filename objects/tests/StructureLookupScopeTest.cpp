// The look-ups a translation keeps: inside a scope the object answers as it does without one,
// and work that may change the definitions suspends the scope and makes it read them again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/TableStructure.h"
#include "objects/location/StructureLookupScope.h"
#include "objects/tests/support/GeneralDataObject.h"

namespace varnik {
namespace {

class StructureLookupScopeTest : public TGeneralDataObjectTest {
 protected:
  StructureLookupScopeTest() : TGeneralDataObjectTest("StructureLookupScope") {}

  // Every look-up of the cases, as descriptors ("-" for none) in one line.
  static std::string Answers(const TGClass_VarnikObject& AObject) {
    const auto name = [](const TGClass_TableStructure* AStructure) {
      return AStructure != nullptr ? AStructure->StructureDescriptor() : std::string("-");
    };
    std::string answers = AObject.ObjectDescriptor();
    for (const char* descriptor : {"GEN2", "gen2", "PROBE:SAMPLES", "EXTRA", "NOWHERE"})
      answers += " " + name(AObject.TABLES_FindDataStructure(descriptor));
    for (const std::int32_t kind : {1, 9, 40}) {
      answers += " " + name(AObject.TABLES_FindDataStructure(kind, false));
      for (const TGClass_TableStructure* structure : AObject.ObjectTypeDataStructures(kind))
        answers += "," + name(structure);
    }
    return answers;
  }
};

TEST_F(StructureLookupScopeTest, AScopeAnswersAsTheDefinitionsDo) {
  auto object = NewObject();
  const std::string expected = "BOHRUNG GEN2 GEN2 PROBE - - GEN1,GEN1,GEN2 PROBE,PROBE -";
  ASSERT_EQ(Answers(*object), expected);
  const TStructureLookupScope scope(*object);
  EXPECT_EQ(Answers(*object), expected);  // looked up
  EXPECT_EQ(Answers(*object), expected);  // kept
  const TStructureLookupScope nested(*object);
  EXPECT_EQ(Answers(*object), expected);
}

TEST_F(StructureLookupScopeTest, ChangesWhileSuspendedAreReadAfterwards) {
  auto object = NewObject();
  TGClass_ObjectTypeDefinitions& definitions = *object->VarnikObjectDefinitions();
  const TStructureLookupScope scope(*object);
  EXPECT_EQ(object->TABLES_FindDataStructure("EXTRA"), nullptr);
  {
    const TStructureLookupScope::TSuspended changing;
    AddTable(definitions, "EXTRA", 40, {"PRJ_ID", "LOCID"});
    definitions.FindObjectType(kTestObjectType)->AddCoreTableDescriptor("EXTRA");
    EXPECT_NE(object->TABLES_FindDataStructure("EXTRA"), nullptr);
  }
  EXPECT_EQ(Answers(*object), "BOHRUNG GEN2 GEN2 PROBE EXTRA - GEN1,GEN1,GEN2 PROBE,PROBE EXTRA,EXTRA");
}

// A scope of another object neither answers for this one nor hides its scope.
TEST_F(StructureLookupScopeTest, ScopesBelongToTheirObject) {
  auto object = NewObject();
  auto other = NewObject("PRJ002", 13);
  const TStructureLookupScope scope(*object);
  EXPECT_EQ(TStructureLookupScope::Of(*other), nullptr);
  {
    const TStructureLookupScope otherScope(*other);
    EXPECT_EQ(TStructureLookupScope::Of(*object), &scope);
    EXPECT_EQ(TStructureLookupScope::Of(*other), &otherScope);
    const TStructureLookupScope::TSuspended suspended;
    EXPECT_EQ(TStructureLookupScope::Of(*object), nullptr);
  }
  EXPECT_EQ(TStructureLookupScope::Of(*object), &scope);
  EXPECT_EQ(TStructureLookupScope::Of(*other), nullptr);
}

}  // namespace
}  // namespace varnik
