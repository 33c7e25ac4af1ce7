// The JSON names of the table model's and the definitions' classes: each names exactly the items
// its declaration makes.
#include <gtest/gtest.h>

#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/tables/TableClasses.h"

namespace varnik {
namespace {

void ProvideModelClasses() {
  ProvideTableClasses();
  ProvideDefinitionsClasses();
}

TEST(ModelClassAttributesTest, EveryRealClassNamesExactlyTheItemsItDeclares) {
  RegisterCoreClassesOnce(&ProvideModelClasses);
  // A record's persistent copy of its values exists only while it is stored or loaded; its class
  // data only when it was stored with some.
  ExpectRealClassesNameTheirItems({"TGClass_FieldDef", "TGClass_FieldDefs", "TGClass_FieldValidate", "TGClass_TableDescription",
                                   "TGClass_TableStructure", "TGClass_Invid", "TGClass_Record", "TGClass_Table",
                                   "TGClass_SystemStructures", "TGClass_ObjectTypeDefinitions", "TGClass_ObjectType",
                                   "TGClass_ObjectTypeVar", "TGClass_ObjectTypeVersionOptionSet",
                                   "TGClass_ObjectTypeDefinitionsCache", "TGClass_PreSelection",
                                   "TGClass_PreSelections"},
                                  {{"TGClass_Record", 1}, {"TGClass_Record", 3}});
}

}  // namespace
}  // namespace varnik
