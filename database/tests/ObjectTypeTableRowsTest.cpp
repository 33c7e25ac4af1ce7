// The row writers of the object-type system tables on every test engine: field rows numbered with
// PRJ_ID first whichever writer wrote them, and deletes that touch exactly the rows the load
// attaches to a table type.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "database/tests/support/ModelTestDatabase.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// Writes, updates and deletes rows of the object-type system tables through the single OBJECTTYPE_
// writers and reads them back with plain SQL. Structure supplies the table type that goes in, and
// FieldRows turns the stored field rows into short texts that one expected list can describe for
// all engines. PrepareDatabase has to run first in each test, since it opens the database and sets
// up its structures. The tests then build on their own earlier rows, so the order of the
// statements within a test matters.
class ObjectTypeTableRowsTest : public TModelDatabaseTest {
 protected:
  ObjectTypeTableRowsTest() : TModelDatabaseTest("objtyperows") {}

  // Text fields of length 10, numbered from 1 as a loaded list without PRJ_ID is.
  static std::unique_ptr<TGClass_TableStructure> Structure(std::string_view descriptor,
                                                           const std::vector<std::string>& fields) {
    auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
    structure->GetDescription()->SetTab_Desc(descriptor);
    structure->GetDescription()->SetTab_Type(1);
    // The table type test later replaces this 5 with 12, so the update there is visible in
    // TAB_OPT.
    structure->GetDescription()->SetTab_Opt(5);
    std::uint16_t number = 1;
    for (const std::string& field : fields) structure->GetFieldDefs()->AddField(field, "C", 10, 0, number++, 0, "");
    return structure;
  }

  static void PrepareDatabase(TGClass_Database& database) {
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    database.STRUCTURE_PrepareDatabase();
  }

  // "name:position" of the table type's rows in load order.
  static std::vector<std::string> FieldRows(TGClass_Database& database, std::string_view descriptor) {
    std::vector<std::string> rows;
    // The descriptor is bound as a parameter, and the sort by FIELD_CNT makes the list show the
    // stored positions and not the order of insertion.
    const TVDOReadResult result = database.VDODatabase->VDO_ReadSQL(
        "SELECT FIELD_NAME, FIELD_CNT FROM VARNIK_SYS_LOCSTRS WHERE TAB_DESC = :P1 ORDER BY TAB_DESC,FIELD_CNT",
        {{"P1", std::string(descriptor)}});
    for (const std::vector<TVDOValue>& row : result.Rows) {
      std::string count;
      // Engines may deliver the number as integer, floating point or text. All three end as the
      // same text, for example 2.0 as "2"; a value of another kind leaves the count empty and the
      // comparison fails.
      if (const auto* i = std::get_if<std::int64_t>(&row.at(1))) count = std::to_string(*i);
      if (const auto* d = std::get_if<double>(&row.at(1))) count = std::to_string(static_cast<std::int64_t>(*d));
      if (const auto* s = std::get_if<std::string>(&row.at(1))) count = *s;
      // The name has to arrive as text; std::get throws for another type.
      rows.push_back(std::get<std::string>(row.at(0)) + ":" + count);
    }
    return rows;
  }
};

TEST_F(ObjectTypeTableRowsTest, EveryWriterNumbersTheFieldsWithPrjIdFirst) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    PrepareDatabase(database);
    std::unique_ptr<TGClass_TableStructure> structure = Structure("LOCHEAD", {"LOCID", "NAME", "DEPTH"});
    // The list holds LOCID, NAME and DEPTH as 1 to 3. The writer adds the PRJ_ID row at 1 and
    // moves the others up by one.
    database.OBJECTTYPE_LOCSTRS(sql::tecmd_insert, *structure);
    const std::vector<std::string> written{"PRJ_ID:1", "LOCID:2", "NAME:3", "DEPTH:4"};
    EXPECT_EQ(FieldRows(database, "LOCHEAD"), written);

    // A loaded field rewritten alone keeps its place, and the definition takes the new one.
    TGClass_FieldDef* name = structure->GetFieldDefs()->FindFieldDef("NAME");
    // The change is made on a copy, so the update can tell the old definition from the new one.
    // name still points into structure, which must stay alive.
    auto changed = TG_Varnik::CreateRoot<TGClass_FieldDef>();
    changed->AssignClass(name);
    changed->SetField_Len(40);
    // NAME has number 2 in the list without PRJ_ID, but its row must remain at 3 when it is
    // rewritten by itself.
    database.OBJECTTYPE_UpdateLOCSTRS("LOCHEAD", name, *changed);
    EXPECT_EQ(FieldRows(database, "LOCHEAD"), written);
    EXPECT_EQ(name->Field_Len(), 40);
    EXPECT_EQ(database.VDODatabase->GetFieldValueUserSQL(
                  "SELECT FIELD_LEN FROM VARNIK_SYS_LOCSTRS WHERE TAB_DESC = 'LOCHEAD' AND FIELD_NAME = 'NAME'"),
              "40");

    // A rewrite of the whole table type after that gives the same rows.
    database.OBJECTTYPE_LOCSTRS(sql::tecmd_update, *structure);
    // Shifting an already shifted number would show here as NAME:4.
    EXPECT_EQ(FieldRows(database, "LOCHEAD"), written);

    // A field appended to a working list that carries PRJ_ID.
    std::unique_ptr<TGClass_TableStructure> working = Structure("LOCHEAD", {"LOCID", "NAME", "DEPTH", "REMARK"});
    working->GetFieldDefs()->AddFieldPrjID();
    // This list does contain PRJ_ID, so REMARK, the fourth field given to Structure, is stored at
    // 5 and must not be moved once more.
    database.OBJECTTYPE_InsertLOCSTRS("LOCHEAD", *working->GetFieldDefs()->FindFieldDef("REMARK"));
    EXPECT_EQ(FieldRows(database, "LOCHEAD"),
              (std::vector<std::string>{"PRJ_ID:1", "LOCID:2", "NAME:3", "DEPTH:4", "REMARK:5"}));
  });
}

TEST_F(ObjectTypeTableRowsTest, DeletingATableTypeTouchesOnlyItsOwnRows) {
  struct TCase {
    const char* Descriptor;
    std::vector<std::string> Kept;  // sorted
  };
  // The underscore counts as itself and not as the single-character wildcard of LIKE, while upper
  // and lower case count as equal. Deleting D4022_01 therefore removes d4022_01 too but keeps
  // D4022X01, which leaves four of the six; deleting AXB leaves five.
  const std::vector<TCase> cases{
      {"D4022_01", {"A_B", "AXB", "D4022X01", "a_b"}},
      {"A_B", {"D4022X01", "D4022_01", "AXB", "d4022_01"}},
      {"AXB", {"A_B", "D4022X01", "D4022_01", "a_b", "d4022_01"}},
  };
  const std::vector<std::string> descriptors{"D4022_01", "D4022X01", "d4022_01", "A_B", "AXB", "a_b"};
  OnEveryEngineClosed([&](TGClass_Database& database) {
    PrepareDatabase(database);
    for (const TCase& entry : cases) {
      SCOPED_TRACE(entry.Descriptor);
      // The previous case has removed some rows, so each case starts from an empty table and the
      // full set of six.
      database.VDODatabase->ExecuteSQL("DELETE FROM VARNIK_SYS_LOCSTRS");
      for (const std::string& descriptor : descriptors)
        database.OBJECTTYPE_LOCSTRS(sql::tecmd_insert, *Structure(descriptor, {"LOCID"}));
      database.OBJECTTYPE_LOCSTRS(sql::tecmd_delete, *Structure(entry.Descriptor, {"LOCID"}));
      // Read without DISTINCT: MariaDB's collation would fold the case pairs.
      std::vector<std::string> kept =
          Values(*database.VDODatabase, "SELECT TAB_DESC FROM VARNIK_SYS_LOCSTRS WHERE FIELD_NAME = 'LOCID'");
      std::sort(kept.begin(), kept.end());
      std::vector<std::string> expected = entry.Kept;
      // Both sides are sorted with the same byte comparison, so the order written in Kept has no
      // effect.
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(kept, expected);
    }
  });
}

TEST_F(ObjectTypeTableRowsTest, TableTypeAndObjectTypeRowsAreWrittenAndUpdated) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    PrepareDatabase(database);
    EXPECT_FALSE(database.OBJECTTYPE_ExistsInDatabase("BOHR"));
    database.VDODatabase->ExecuteSQL(
        "INSERT INTO VARNIK_SYS_LOCTYPES (GEN_DESC, GEN_NAME, GEN_OPT) VALUES ('BOHR', 'Bohrung', 1)");
    EXPECT_TRUE(database.OBJECTTYPE_ExistsInDatabase("BOHR"));
    // BOH_ would find BOHR if the descriptor were used as a LIKE pattern.
    EXPECT_FALSE(database.OBJECTTYPE_ExistsInDatabase("BOH_"));

    database.OBJECTTYPE_UpdateLOCTYPES("BOHR", 6, "", "ignored");
    // No object type has this descriptor. The apostrophe and dashes must be matched as plain text,
    // so GEN_OPT stays at the 6 of the call before and does not become 9.
    database.OBJECTTYPE_UpdateLOCTYPES("BO'--", 9, "2.1.0", "Bohrung 'alt'");
    EXPECT_EQ(Values(*database.VDODatabase, "SELECT GEN_OPT FROM VARNIK_SYS_LOCTYPES"),
              std::vector<std::string>{"6"});
    // The apostrophes in the name have to reach the column unchanged.
    database.OBJECTTYPE_UpdateLOCTYPES("BOHR", 7, "2.1.0", "Bohrung 'neu'");
    EXPECT_EQ(Values(*database.VDODatabase, "SELECT GEN_NAME FROM VARNIK_SYS_LOCTYPES"),
              std::vector<std::string>{"Bohrung 'neu'"});

    database.OBJECTTYPE_InsertLOCTABS("BOHR", "LOCHEAD");
    EXPECT_EQ(Values(*database.VDODatabase, "SELECT TAB_DESC FROM VARNIK_SYS_LOCTABS WHERE GEN_DESC = 'BOHR'"),
              std::vector<std::string>{"LOCHEAD"});

    std::unique_ptr<TGClass_TableStructure> structure = Structure("LOCHEAD", {"LOCID"});
    database.OBJECTTYPE_LOCTABTY(sql::tecmd_insert, *structure);
    structure->GetDescription()->SetTab_Opt(12);
    // The row is found again by its descriptor. The query below needs no condition because this is
    // the table's single row.
    database.OBJECTTYPE_LOCTABTY(sql::tecmd_update, *structure);
    EXPECT_EQ(Values(*database.VDODatabase, "SELECT TAB_OPT FROM VARNIK_SYS_LOCTABTY"),
              std::vector<std::string>{"12"});
    database.OBJECTTYPE_LOCTABTY(sql::tecmd_delete, *structure);
    EXPECT_TRUE(Values(*database.VDODatabase, "SELECT TAB_DESC FROM VARNIK_SYS_LOCTABTY").empty());
  });
}

}  // namespace
}  // namespace varnik
