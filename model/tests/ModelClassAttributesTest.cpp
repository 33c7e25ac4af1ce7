// The JSON names of the table model's classes: each names exactly the items its declaration makes.
#include <gtest/gtest.h>

#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "model/tables/TableClasses.h"

namespace varnik {
namespace {

TEST(ModelClassAttributesTest, EveryRealClassNamesExactlyTheItemsItDeclares) {
  RegisterCoreClassesOnce(&ProvideTableClasses);
  ExpectRealClassesNameTheirItems({"TGClass_FieldDef", "TGClass_FieldDefs", "TGClass_TableDescription",
                                   "TGClass_TableStructure", "TGClass_Invid"});
}

}  // namespace
}  // namespace varnik
