// The JSON names of the table model's classes: each names exactly the items its declaration makes.
#include <gtest/gtest.h>

#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "model/tables/TableClasses.h"

namespace varnik {
namespace {

TEST(ModelClassAttributesTest, EveryRealClassNamesExactlyTheItemsItDeclares) {
  RegisterCoreClassesOnce(&ProvideTableClasses);
  // A record's persistent copy of its values exists only while it is stored or loaded.
  ExpectRealClassesNameTheirItems({"TGClass_FieldDef", "TGClass_FieldDefs", "TGClass_TableDescription",
                                   "TGClass_TableStructure", "TGClass_Invid", "TGClass_Record", "TGClass_Table",
                                   "TGClass_SystemStructures"},
                                  {{"TGClass_Record", 1}});
}

}  // namespace
}  // namespace varnik
