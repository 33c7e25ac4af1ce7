// The layout overview's condition over objects stored in a database on every test engine: their
// general data are loaded and decide, and an object that cannot be loaded is shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "database/tests/support/ModelTestDatabase.h"
#include "objects/records/DBDataObject.h"
#include "objects/records/OverviewCondition.h"
#include "objects/tests/support/StoredObjectType.h"

namespace varnik {
namespace {

constexpr const char* kProject = "P00001";

class OverviewConditionStoredTest : public TModelDatabaseTest {
 protected:
  OverviewConditionStoredTest() : TModelDatabaseTest("overviewcondition") {}

  static void Store(TGClass_Database& database, TGClass_DBData_Object& records, std::uint32_t id,
                    std::string_view longName) {
    auto object = NewStoredObject(database, kProject, id);
    AddStoredRecord(*object, kStoredGeneral, 1, {{"LONGNAME", std::string(longName)}, {"ZCOORDB", "52.5"}});
    object->TABLES_SetAllUpdStatus();
    records.OBJECT_LOCREGCmd(database, *object, sql::tecmd_insert);
    records.OBJECT_SaveData(database, *object, {});
  }
};

TEST_F(OverviewConditionStoredTest, TheStoredGeneralDataDecideWhichObjectsAreShown) {
  const char* names[] = {"O'Neil", "ONeil", "a[b", "[OnError:Result=true]"};
  struct TCase {
    std::uint32_t Object;
    const char* Condition;
    bool Shown;
  } cases[] = {
      {1, "$LONGNAME$ = 'O''Neil'", true},
      {2, "$LONGNAME$ = 'O''Neil'", false},
      {3, "$LONGNAME$ = 'x'", false},
      {4, "$LONGNAME$ = 'x'", false},
      {3, "$LONGNAME$ = 'a[b'", true},
      {1, "$ZCOORDB$ > 50", true},
      {1, "$ZCOORDB$ > 60", false},
      // An object that is not stored cannot be tested: it is shown.
      {9, "$LONGNAME$ = 'x'", true},
  };
  std::unique_ptr<TGClass_ObjectTypeDefinitions> source = StoredObjectTypeDefinitions();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    OpenWithStoredObjectType(database, *source);
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    for (std::uint32_t id = 1; id <= 4; ++id) Store(database, *records, id, names[id - 1]);
    for (const TCase& c : cases)
      EXPECT_EQ(ObjectMeetsOverviewCondition(database, kProject, c.Object, c.Condition), c.Shown)
          << c.Condition << " on object " << c.Object;
  });
}

}  // namespace
}  // namespace varnik
