// The object registry: look-ups by project and number and by inventory ID, duplicates,
// deleting items and projects, the item's option answers and the row record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/model/ObjectRegistry.h"

namespace varnik {
namespace {

// Checks the registry with rows from RowOf, which fills in the key fields and the options and
// leaves the rest at the row's defaults. The fixture makes a new registry for each test, so items
// added in one test are not seen in another. The tests keep the pointers that adding returns and
// compare them with later look-ups, which proves that the same object is found and not just an
// equal one. They never delete these pointers; items leave through the registry's delete calls or
// FreeRuntime. The option bits and the row record are tested without the registry.
TObjectLOCRegistry RowOf(const std::string& projectID, std::int32_t locID,
                         const std::string& invID = {}, std::int32_t options = 0) {
  TObjectLOCRegistry row;
  row.PRJ_ID = projectID;
  row.LOCID = locID;
  row.INVID = invID;
  row.OPT_PARAM = options;
  return row;
}

class ObjectRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { registry = TG_Varnik::CreateRuntime<TGClass_ObjectRegistry>(); }

  std::unique_ptr<TGClass_ObjectRegistry> registry;
};

TEST_F(ObjectRegistryTest, ItemTakesItsFieldsFromTheRow) {
  TObjectLOCRegistry row = RowOf("ABC001", 42, "ABC0010042BHL001", 5);
  row.LOCTYPE = "BHL";
  row.CREADATE = "Bohrung Süd.dat";
  row.XCOORD = 4468123.5;
  TObjectLOCRegistryItem* item = registry->AddObjectLOCRegistryItem(row);
  // Ends the test on null, because the checks below dereference the item.
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->ObjectID(), 42);
  EXPECT_EQ(item->INVID(), "ABC0010042BHL001");
  EXPECT_EQ(item->ObjectType(), "BHL");
  EXPECT_EQ(item->CreaDate(), "Bohrung Süd.dat");
  EXPECT_EQ(item->ObjectOpt(), 5);
  EXPECT_EQ(registry->FindObjectLOCRegistryItem("ABC001", 42), item);
  EXPECT_TRUE(registry->HasProject("ABC001"));
  EXPECT_EQ(registry->ClassName(), "TGClass_ObjectRegistry");
  EXPECT_EQ(registry->Count(), 0);  // no items declared
}

TEST_F(ObjectRegistryTest, FindByInventoryID) {
  // None of these rows carries an INVID, so a hit below comes from the project and number cut out
  // of the searched text, not from a stored inventory ID.
  TObjectLOCRegistryItem* item42 = registry->AddObjectLOCRegistryItem(RowOf("ABC001", 42));
  TObjectLOCRegistryItem* item7 = registry->AddObjectLOCRegistryItem(RowOf("ABC001", 7));
  // "Ä" takes two bytes in UTF-8. Cutting six bytes instead of six characters would give "ÄBC00"
  // and miss this project.
  TObjectLOCRegistryItem* umlaut = registry->AddObjectLOCRegistryItem(RowOf("ÄBC001", 42));
  TObjectLOCRegistryItem* shortID = registry->AddObjectLOCRegistryItem(RowOf("AB", 0));

  struct Case {
    const char* invID;
    TObjectLOCRegistryItem* expected;
  };
  // Characters 1 to 6 are the project and 7 to 10 the number: "ABC0010042BHL001" gives "ABC001"
  // and "0042", so item 42, and the tail plays no part. "ABC00142XY" fails because "42XY" is no
  // number, while "ABC0010043" reads well but has no item.
  const std::vector<Case> cases = {
      {"ABC0010042BHL001", item42},
      {"ABC0010042", item42},
      {"ABC001  42BHL001", item42},  // the integer parsing allows leading blanks
      {"ABC0010007", item7},
      {"ABC001007", item7},          // shorter: positions 7 to 9
      {"ÄBC0010042BHL001", umlaut},  // positions count characters
      {"ABC001XY42BHL001", nullptr},
      {"ABC00142XY", nullptr},
      {"ABC001", nullptr},
      {"ABC0010043", nullptr},
      {"abc0010042", nullptr},  // project IDs are case-sensitive
      {"ABC00", nullptr},
      {"", nullptr},
      {"AB", nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(registry->FindObjectLOCRegistryItem(std::string(c.invID)), c.expected) << c.invID;
  }
  // Project "AB" does hold a number 0, so the null for "AB" above comes from the short text and
  // not from a missing item.
  EXPECT_EQ(registry->FindObjectLOCRegistryItem("AB", 0), shortID);
}

TEST_F(ObjectRegistryTest, ProjectIDsAreCaseSensitive) {
  registry->AddObjectLOCRegistryItem(RowOf("ABC001", 1));
  EXPECT_TRUE(registry->HasProject("ABC001"));
  EXPECT_FALSE(registry->HasProject("abc001"));
  EXPECT_EQ(registry->FindObjectLOCRegistryItem("abc001", 1), nullptr);

  // The other case is a project of its own.
  TObjectLOCRegistryItem* lower = registry->AddObjectLOCRegistryItem(RowOf("abc001", 1));
  EXPECT_EQ(registry->FindObjectLOCRegistryItem("abc001", 1), lower);
  EXPECT_NE(registry->FindObjectLOCRegistryItem("ABC001", 1), lower);
}

TEST_F(ObjectRegistryTest, DuplicateNumberIsRefusedAndTheFirstItemStays) {
  TObjectLOCRegistryItem* first =
      registry->AddObjectLOCRegistryItem(RowOf("ABC001", 42, "ABC0010042ERST"));
  // The inventory IDs differ, so project and number alone make the duplicate.
  EXPECT_THROW(registry->AddObjectLOCRegistryItem(RowOf("ABC001", 42, "ABC0010042ZWEI")),
               std::invalid_argument);
  TObjectLOCRegistryItem* found = registry->FindObjectLOCRegistryItem("ABC001", 42);
  EXPECT_EQ(found, first);
  // Comparing pointers would not reveal a refused row that had overwritten the first item's
  // fields; the kept text does.
  EXPECT_EQ(found->INVID(), "ABC0010042ERST");
  // The same number in another project is no duplicate.
  EXPECT_NE(registry->AddObjectLOCRegistryItem(RowOf("ABC002", 42)), nullptr);
}

TEST_F(ObjectRegistryTest, DeletingItemsAndProjects) {
  // P1 has one item and goes with it, P2 has two and outlives the loss of one, and P3 must stay
  // untouched by the deletions in the others.
  registry->AddObjectLOCRegistryItem(RowOf("P1", 1));
  registry->AddObjectLOCRegistryItem(RowOf("P2", 1));
  registry->AddObjectLOCRegistryItem(RowOf("P2", 2));
  registry->AddObjectLOCRegistryItem(RowOf("P3", 1));

  // Unknown keys are no errors.
  registry->DeleteLOCRegistryItem("P9", 1);
  // Differs from "P1" only in case; a deletion that ignored case would remove the item checked
  // below.
  registry->DeleteLOCRegistryItem("p1", 1);
  registry->DeleteProject("P9");
  // An unknown number in a known project leaves the project and its items.
  registry->DeleteLOCRegistryItem("P1", 5);
  EXPECT_TRUE(registry->HasProject("P1"));
  EXPECT_NE(registry->FindObjectLOCRegistryItem("P1", 1), nullptr);

  // The only item of a project takes the project with it.
  registry->DeleteLOCRegistryItem("P1", 1);
  EXPECT_FALSE(registry->HasProject("P1"));
  EXPECT_EQ(registry->FindObjectLOCRegistryItem("P1", 1), nullptr);

  registry->DeleteLOCRegistryItem("P2", 1);
  EXPECT_TRUE(registry->HasProject("P2"));
  EXPECT_EQ(registry->FindObjectLOCRegistryItem("P2", 1), nullptr);
  EXPECT_NE(registry->FindObjectLOCRegistryItem("P2", 2), nullptr);

  registry->DeleteProject("P2");
  EXPECT_FALSE(registry->HasProject("P2"));
  EXPECT_EQ(registry->FindObjectLOCRegistryItem("P2", 2), nullptr);
  EXPECT_TRUE(registry->HasProject("P3"));

  // A deleted number can be registered again.
  registry->AddObjectLOCRegistryItem(RowOf("P3", 2));
  registry->DeleteLOCRegistryItem("P3", 2);
  // Adding throws for a number that is still registered, so a leftover of the deleted item would
  // fail the test here.
  EXPECT_NE(registry->AddObjectLOCRegistryItem(RowOf("P3", 2)), nullptr);

  // P3 still holds items at this point, so the project disappears through FreeRuntime alone.
  registry->FreeRuntime();
  EXPECT_FALSE(registry->HasProject("P3"));
}

TEST_F(ObjectRegistryTest, ItemOptionBits) {
  struct Case {
    std::int32_t options;
    bool readOnly;
    bool noDelete;
    bool canDelete;
  };
  // Bit 0 means read-only and bit 1 no-delete; either one forbids deletion. Higher bits have no
  // effect: 4 sets neither, and -4 has both low bits clear in two's complement, so it can be
  // deleted, while -1 has every bit set.
  const std::vector<Case> cases = {
      {0, false, false, true}, {1, true, false, false}, {2, false, true, false},
      {3, true, true, false},  {4, false, false, true}, {-4, false, false, true},
      {-1, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const TObjectLOCRegistryItem item(RowOf("P", 1, "", c.options));
    EXPECT_EQ(item.ObjectReadOnly(), c.readOnly);
    EXPECT_EQ(item.ObjectNoDelete(), c.noDelete);
    EXPECT_EQ(item.CanDeleteObject(), c.canDelete);
  }
}

TEST_F(ObjectRegistryTest, RowClearAndCoordinates) {
  TObjectLOCRegistry row = RowOf("ABC001", 42, "ABC0010042BHL001", 3);
  row.LOCTYPE = "BHL";
  row.XCOORD = 1;
  row.YCOORD = 2;
  row.ZCOORDB = 3;
  row.ZCOORDE = 4;
  row.SHORTNAME = "B1";
  row.LONGNAME = "Brunnen Öd";
  row.CREADATE = "x";
  row.EPSG = 25832;
  row.Clear();
  EXPECT_TRUE(row.PRJ_ID.empty() && row.LOCTYPE.empty() && row.INVID.empty() &&
              row.SHORTNAME.empty() && row.LONGNAME.empty() && row.CREADATE.empty());
  EXPECT_EQ(row.LOCID, 0);
  EXPECT_EQ(row.OPT_PARAM, 0);
  EXPECT_EQ(row.EPSG, 0);
  EXPECT_EQ(row.ZCOORDB, 0.0);
  EXPECT_EQ(row.ZCOORDE, 0.0);
  // X and Y were 1 and 2 before Clear, so this also shows that both went back to zero.
  EXPECT_FALSE(row.HasCoordinates());

  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double x;
    double y;
    bool expected;
  };
  // One value unequal to zero is enough. NaN compares unequal to zero and therefore counts as a
  // coordinate, while -0.0 equals zero and does not.
  const std::vector<Case> cases = {
      {0, 0, false},  {0, 5.5, true}, {-1, 0, true},
      {nan, 0, true}, {0, nan, true}, {-0.0, 0, false},
  };
  for (const Case& c : cases) {
    row.XCOORD = c.x;
    row.YCOORD = c.y;
    EXPECT_EQ(row.HasCoordinates(), c.expected) << c.x << " " << c.y;
  }
  // The Z values do not count.
  row.XCOORD = row.YCOORD = 0;
  row.ZCOORDB = 12.5;
  EXPECT_FALSE(row.HasCoordinates());
}

}  // namespace
}  // namespace varnik
