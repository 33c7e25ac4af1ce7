// The change statements of an object table: INSERT, UPDATE (with the Access split) and DELETE
// texts, values bound as ":Pn", blob fields never in them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/tables/FieldDefs.h"
#include "objects/records/DBDataObject.h"

namespace varnik {
namespace {

// LOCID, RECID, then the data fields as given ("B" marks a blob).
void FillFields(TGClass_FieldDefs& AFields, const std::vector<std::string>& ADataFields) {
  // LOCID and RECID take the indexes 0 and 1, so the first data field has index 2. The expected
  // texts rely on this: ":P1" is RECID and ":P2" the first data field.
  AFields.AddField_Intf("LOCID", varnft_Int, 0, TPhysicalDataType{}, -1);
  AFields.AddField_Intf("RECID", varnft_Int, 0, TPhysicalDataType{}, -1);
  for (const std::string& name : ADataFields) {
    AFields.AddField_Intf(name, name == "B" ? varnft_Blob : varnft_Text, 20, TPhysicalDataType{}, -1);
  }
}

TEST(DBDataObjectStatements, TextsOfInsertUpdateDelete) {
  TGClass_FieldDefs fields;
  FillFields(fields, {"DEPTH", "B", "NAME"});
  // The quote in the project "O'K" must appear doubled inside the literal, otherwise it would end
  // the literal early.
  const std::string condition = "(PRJ_ID = 'O''K') AND (LOCID = 12)";
  struct Case {
    std::string actual;
    std::string expected;
  };
  // A placeholder carries the field's index, not its position in the statement. DEPTH is 2, the
  // blob B is 3 and NAME is 4, so leaving B out gives ":P2" followed by ":P4".
  const Case cases[] = {
      {TGClass_DBData_Object::InsertStatement("LOC_SAMPLE", fields, "O'K", 12, -1),
       "INSERT INTO LOC_SAMPLE (PRJ_ID,LOCID,RECID,DEPTH,NAME) VALUES ('O''K',12,:P1,:P2,:P4)"},
      // A smaller last field cuts the list; a larger one does not extend it.
      {TGClass_DBData_Object::InsertStatement("T", fields, "O'K", 12, 2),
       "INSERT INTO T (PRJ_ID,LOCID,RECID,DEPTH) VALUES ('O''K',12,:P1,:P2)"},
      {TGClass_DBData_Object::InsertStatement("T", fields, "O'K", 12, 9),
       "INSERT INTO T (PRJ_ID,LOCID,RECID,DEPTH,NAME) VALUES ('O''K',12,:P1,:P2,:P4)"},
      {TGClass_DBData_Object::UpdateStatements("LOC_SAMPLE", fields, "O'K", 12, -1, false).at(0),
       "UPDATE LOC_SAMPLE SET DEPTH = :P2,NAME = :P4 WHERE " + condition + " AND (RECID = :P1)"},
      {TGClass_DBData_Object::DeleteStatement("LOC_SAMPLE", "O'K", 12, 7),
       "DELETE FROM LOC_SAMPLE WHERE " + condition + " AND RECID = 7"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(DBDataObjectStatements, AccessSplitsUpdatesIntoRunsOf127) {
  TGClass_FieldDefs fields;
  std::vector<std::string> names;
  // The names start at F2 so that the number in a name equals the field's index and its
  // placeholder.
  for (int i = 2; i <= 301; ++i) names.push_back("F" + std::to_string(i));
  FillFields(fields, names);  // fields 2 to 301

  struct Case {
    bool access;
    std::int32_t lastField;
    std::vector<std::pair<std::int32_t, std::int32_t>> runs;
  };
  // A last field of -1 takes all fields. The 300 assignments then split into 127 (2 to 128), 127
  // (129 to 255) and 46 (256 to 301).
  const Case cases[] = {
      {true, -1, {{2, 128}, {129, 255}, {256, 301}}},
      {false, -1, {{2, 301}}},
      {true, 129, {{2, 129}}},  // 128 assignments: L - 2 = 127 is not more than 127
      {true, 130, {{2, 128}, {129, 130}}},
  };
  for (const Case& c : cases) {
    const auto statements = TGClass_DBData_Object::UpdateStatements("T", fields, "P", 1, c.lastField, c.access);
    ASSERT_EQ(statements.size(), c.runs.size()) << c.lastField;
    for (std::size_t i = 0; i < statements.size(); ++i) {
      const auto [first, last] = c.runs[i];
      const std::string& sql = statements[i];
      // rfind from position 0 is a prefix test. The trailing comma needs at least two assignments
      // in a run, which the shortest run, 129 to 130, just has.
      EXPECT_EQ(sql.rfind("UPDATE T SET F" + std::to_string(first) + " = :P" + std::to_string(first) + ",", 0), 0u)
          << sql.substr(0, 40);
      const std::string lastAssignment =
          "F" + std::to_string(last) + " = :P" + std::to_string(last) + " WHERE (PRJ_ID = 'P') AND (LOCID = 1)";
      // The last assignment must run straight into WHERE, which pins the end of the run.
      EXPECT_NE(sql.find(lastAssignment), std::string::npos) << last;
      EXPECT_EQ(sql.find(" = :P" + std::to_string(last + 1) + " "), std::string::npos);
      // Each part of a split update must carry the record condition itself, or it would change all
      // records of the object.
      EXPECT_TRUE(sql.ends_with(" AND (RECID = :P1)"));
    }
  }
}

}  // namespace
}  // namespace varnik
