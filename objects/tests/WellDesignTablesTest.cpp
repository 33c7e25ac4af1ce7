// Which table of an object is its well-design table, and the sign language of that table and of
// the sample table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/tests/support/GeneralDataObject.h"

namespace varnik {
namespace {

// Checks which table an object picks as its well-design table and which sign languages it reports
// for that table and the sample table. ObjectWith turns a list of descriptor, type and language
// into definitions and an object without rows, so the answers rest on the definitions alone.
class WellDesignTablesTest : public TGeneralDataObjectTest {
 protected:
  WellDesignTablesTest() : TGeneralDataObjectTest("well-design-tables") {}

  struct TTable {
    const char* Descriptor;
    std::uint16_t Type;
    std::uint16_t Language;
  };

  // GEN is part of every object, so an empty list still gives a valid object with a main table.
  std::unique_ptr<TGClass_VarnikObject> ObjectWith(const std::vector<TTable>& ATables) {
    FDefinitions = NewDefinitions();
    TGClass_ObjectType* type = AddType(*FDefinitions, "WELLTYPE", {"GEN"});
    AddTable(*FDefinitions, "GEN", 1, {"PRJ_ID", "LOCID", "LONGNAME"}, kTestMainTab);
    for (const TTable& table : ATables) {
      type->AddCoreTableDescriptor(table.Descriptor);
      AddTable(*FDefinitions, table.Descriptor, table.Type, {"PRJ_ID", "LOCID"})
          ->GetDescription()
          ->SetTab_Language(table.Language);
    }
    auto object = TGClass_VarnikObject::Empty_Create();
    object->RUNTIME_Initialisation("PRJ001", 1, *FDefinitions, "WELLTYPE");
    return object;
  }
};

TEST_F(WellDesignTablesTest, TheDesignTableByTypeOrder) {
  struct Case {
    std::vector<TTable> Tables;
    const char* Expected;
  };
  // Together the cases rank type 26 before 4, then 15, 5 and 6, with 6 and 7 each ahead of 3. The
  // order is not numeric: FILL (5) beats ELEM (6), yet SEAL (15) beats FILL. GEN is never chosen,
  // so the first case gives an empty name.
  const std::vector<Case> cases = {
      {{}, ""},
      {{{"MAIN", 3, 1}, {"ELEM", 6, 2}}, "ELEM"},
      {{{"MAIN", 3, 1}, {"MORE", 7, 2}}, "MORE"},
      {{{"ELEM", 6, 1}, {"FILL", 5, 2}}, "FILL"},
      {{{"FILL", 5, 1}, {"SEAL", 15, 2}, {"BORE", 4, 3}}, "BORE"},
      {{{"FILL", 5, 1}, {"SEAL", 15, 2}}, "SEAL"},
      {{{"BORE", 4, 1}, {"VERS", 26, 2}}, "VERS"},  // versions: the register first
      {{{"MAIN", 3, 1}}, "MAIN"},
  };
  for (const Case& c : cases) {
    auto object = ObjectWith(c.Tables);
    EXPECT_EQ(object->WELL_FindWellDesignTableDesc(), c.Expected);
  }
}

TEST_F(WellDesignTablesTest, SignLanguagesOfTheDesignAndSampleTables) {
  auto object = ObjectWith({{"ELEM", 6, 4}, {"SAMPLES", 9, 7}});
  EXPECT_EQ(object->TRC_GetASBDrvNumb(), 4);
  EXPECT_EQ(object->TRC_GetPRBDrvNumb(), 7);
  auto bare = ObjectWith({});
  // With neither table present, both calls fall back to the object's own language, compared here
  // as an 8-bit value.
  const auto own = static_cast<std::uint8_t>(bare->GetLanguageID());
  EXPECT_EQ(bare->TRC_GetASBDrvNumb(), own);
  EXPECT_EQ(bare->TRC_GetPRBDrvNumb(), own);
}

}  // namespace
}  // namespace varnik
