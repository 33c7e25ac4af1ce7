// The object graphics: class 1041 in the registry, the graphic group's instance as the columns
// reach it, and the preparation it answers with the objects' own.
#include <gtest/gtest.h>

#include <memory>

#include "core/model/ClassRegistry.h"
#include "core/tests/support/TestSupport.h"
#include "database/model/Database.h"
#include "drawings/logs/VarnikObjectGraphics.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/elements/GroupElement.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

// Checks that the object graphics are reached as one shared instance and that preparing an object
// through them changes that object. The first test goes from class numbers to a group and its
// graphics, comparing addresses. The second builds definitions, an object and a database in
// memory, then looks for the result in the object's own field definitions.
class VarnikObjectGraphicsTest : public TDrawingTest {
 protected:
  VarnikObjectGraphicsTest() : TDrawingTest("object-graphics") {}
};

TEST_F(VarnikObjectGraphicsTest, TheGroupMakesOursThroughTheRegistry) {
  EXPECT_EQ(&RegisteredClassOf(kVarnikObjectGraphicsClassID), &TGClass_VarnikObjectGraphics::StaticVarnikClass());
  auto made = CreateRootByClassID(117);
  auto* group = dynamic_cast<TGClass_GraphicGroup*>(made.get());
  ASSERT_NE(group, nullptr);
  TGClass_VarnikObjectGraphics* graphics = VarnikObjectGraphicsOf(*group);
  ASSERT_NE(graphics, nullptr);
  // Pointer equality: the helper and the group's own method must give the same instance, so
  // creating a new one per call would fail here.
  EXPECT_EQ(graphics, group->CALC_GetVarnikObjectGraphics());
}

TEST_F(VarnikObjectGraphicsTest, PreparesAnObjectWithTheObjectsOwnOperations) {
  const TMessageTableGuard messages(TMessageSource::DataFile, gstr_english);
  auto definitions = NewDefinitions();
  AddType(*definitions, "BOHRUNG", {"GEN"});
  AddTable(*definitions, "GEN", 1, {"PRJ_ID", "LOCID", "LONGNAME"}, kTestMainTab);
  auto object = TGClass_VarnikObject::Empty_Create();
  object->RUNTIME_Initialisation("PRJ001", 3, *definitions, "BOHRUNG");
  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  // The same project key the object was initialised with above.
  database->PROJECT_Add("PRJ001");
  auto graphics = TG_Varnik::CreateRoot<TGClass_VarnikObjectGraphics>();
  graphics->GENDATA_AddProjectInfo(*object, *database);
  // GEN was declared with the plain PRJ_ID only; the prefixed name is not among its three columns.
  EXPECT_TRUE(object->TABLES_FindGenDataStructure()->GetFieldDefs()->HasField("%Project_PRJ_ID"));
}

}  // namespace
}  // namespace varnik
