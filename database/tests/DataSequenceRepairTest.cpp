// The repair of duplicate data-sequence registrations: the merged row of a group, the groups of
// a table rewritten on every engine of the test script, and a group whose write fails kept whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "database/model/SqlValueText.h"
#include "database/tests/support/DefinedObjectTypes.h"
#include "database/tests/support/ModelTestDatabase.h"

namespace varnik {
namespace {

using TRow = std::vector<TVDOValue>;
const TVDOValue kNull{};

// Builds a result set by hand, so the merge can be tested without an engine. The field type
// follows the column name alone: SNDDATA and PICTURE are blobs, and the rest count as text even
// where a cell holds an integer.
TVDOReadResult Duplicates(const std::vector<std::string>& AColumns, std::vector<TRow> ARows) {
  TVDOReadResult result;
  for (const std::string& column : AColumns)
    result.Fields.push_back({column, column == "SNDDATA" || column == "PICTURE" ? ftBlob : ftWideString, 0});
  result.Rows = std::move(ARows);
  return result;
}

TEST(DataSequenceMergeTest, LargestDataAndFirstNonBlankValues) {
  struct Case {
    std::string Name;
    TVDOReadResult Rows;
    TRow Merged;
  };
  const std::vector<std::string> columns{"PRJ_ID", "SNDID", "SNDNAME", "RECID", "REMARK", "SNDDATA", "PICTURE"};
  // In the first case the data sizes are 3, 6 and 6, so abcdef wins as the first of the largest.
  // S1 and erste are the first values that are neither null nor empty, RECID takes the value of
  // SNDID, and PICTURE ends as null although two rows have one. In the second case the missing
  // name is built from SNDID 2 as SNDNAME2, and empty data becomes null. Columns absent from the
  // result are not added, as the third case shows.
  const std::vector<Case> cases{
      {"the first of the largest data, the first value of each column",
       Duplicates(columns, {{"BG0001", std::int64_t{1}, kNull, std::int64_t{10}, std::string(), "abc", "p10"},
                            {"BG0001", std::int64_t{1}, "S1", std::int64_t{11}, "erste", "abcdef", "p11"},
                            {"BG0001", std::int64_t{1}, "S1b", std::int64_t{12}, "zweite", "uvwxyz", kNull}}),
       {"BG0001", std::int64_t{1}, "S1", std::int64_t{1}, "erste", "abcdef", kNull}},
      {"no data and no name",
       Duplicates(columns, {{"BG0001", std::int64_t{2}, std::string(), std::int64_t{20}, kNull, std::string(), kNull},
                            {"BG0001", std::int64_t{2}, kNull, std::int64_t{21}, kNull, kNull, kNull}}),
       {"BG0001", std::int64_t{2}, "SNDNAME2", std::int64_t{2}, kNull, kNull, kNull}},
      {"without RECID and SNDNAME columns",
       Duplicates({"SNDID", "REMARK"}, {{std::int64_t{3}, kNull}, {std::int64_t{3}, "dritte"}}),
       {std::int64_t{3}, "dritte"}},
  };
  for (const Case& c : cases) {
    TRow merged;
    TGClass_Database::OBJECT_MergeDataSequenceRows(merged, c.Rows);
    EXPECT_EQ(merged, c.Merged) << c.Name;
  }
}

class DataSequenceRepairTest : public TModelDatabaseTest {
 protected:
  DataSequenceRepairTest() : TModelDatabaseTest("sndrepair") {}

  static void Execute(TGClass_Database& ADatabase, const std::string& ASQL) { ADatabase.VDODatabase->ExecuteSQL(ASQL); }

  static std::string BlobType(const TGClass_Database& ADatabase) {
    switch (ADatabase.VDODatabase->ProviderType()) {
      case ProviderType_PostGre: return "BYTEA";
      case ProviderType_MySQL: return "LONGBLOB";
      // Sub type 0 is Firebird's binary blob; the text sub type would not suit arbitrary bytes.
      case ProviderType_Firebird: return "BLOB SUB_TYPE 0";
      default: return "BLOB";
    }
  }

  // A registration table of the object type SONDE; AExtra is appended to its column list.
  static void CreateRegistrations(TGClass_Database& ADatabase, const std::string& ADescriptor,
                                  const std::string& AExtra = {}) {
    AddTestObjectType(*ADatabase.ObjectTypeDefinitions, "SONDE" + ADescriptor, {ADescriptor.c_str()});
    AddDefinedTable(*ADatabase.ObjectTypeDefinitions,
                    {.Descriptor = ADescriptor,
                     .Kind = 10,
                     .Fields = {"PRJ_ID", "LOCID", "SNDID", "SNDNAME", "RECID", "REMARK", "SNDDATA"},
                     .FieldLength = 40});
    // The columns repeat the Fields of the definition above, so change both together. AExtra
    // follows the last column directly and has to bring its own leading comma.
    Execute(ADatabase, "CREATE TABLE VARNIK_LOC_" + ADescriptor +
                           " (PRJ_ID VARCHAR(6), LOCID INTEGER, SNDID INTEGER, SNDNAME VARCHAR(40), RECID INTEGER, "
                           "REMARK VARCHAR(40), SNDDATA " + BlobType(ADatabase) + AExtra + ")");
  }

  struct TRegistration {
    std::string PRJ_ID;
    std::int32_t SNDID;
    std::string SNDNAME;  // "NULL" for none
    std::int32_t RECID;
    std::string REMARK;  // "NULL" for none
    std::string SNDDATA;  // empty: none written
    bool operator==(const TRegistration&) const = default;
    // Prints the size of the data instead of the data, which may hold zero bytes and other
    // unprintable ones.
    friend std::ostream& operator<<(std::ostream& AOut, const TRegistration& ARow) {
      return AOut << ARow.PRJ_ID << "/" << ARow.SNDID << " " << ARow.SNDNAME << " RECID " << ARow.RECID << " "
                  << ARow.REMARK << " (" << ARow.SNDDATA.size() << " bytes)";
    }
  };

  // The text goes between the quotes unchanged, so the test rows use texts without an apostrophe.
  // The word NULL stays unquoted and becomes a real null.
  static std::string Literal(const std::string& AText) { return AText == "NULL" ? AText : "'" + AText + "'"; }

  // Writes the row first and its data in a second step that finds the row by RECID alone, so a
  // RECID may occur once per table. Empty data skips that step and leaves the column null.
  static void Insert(TGClass_Database& ADatabase, const std::string& ATable, const TRegistration& ARow) {
    Execute(ADatabase, "INSERT INTO " + ATable + " (PRJ_ID, LOCID, SNDID, SNDNAME, RECID, REMARK) VALUES ('" +
                           ARow.PRJ_ID + "', 1, " + std::to_string(ARow.SNDID) + ", " + Literal(ARow.SNDNAME) + ", " +
                           std::to_string(ARow.RECID) + ", " + Literal(ARow.REMARK) + ")");
    if (!ARow.SNDDATA.empty())
      ADatabase.VDODatabase->VDO_PutBlobData(ATable, "SNDDATA", "RECID = :P2", {{"P2", std::int64_t{ARow.RECID}}},
                                             ARow.SNDDATA);
  }

  // The rows in project and sequence order; a null text reads as "NULL".
  static std::vector<TRegistration> Rows(TGClass_Database& ADatabase, const std::string& ATable) {
    const TVDOReadResult rows = ADatabase.VDODatabase->VDO_ReadSQL(
        "SELECT PRJ_ID, SNDID, SNDNAME, RECID, REMARK FROM " + ATable + " ORDER BY PRJ_ID, SNDID, RECID");
    std::vector<TRegistration> result;
    for (const TRow& row : rows.Rows) {
      const auto text = [](const TVDOValue& AValue) {
        return std::holds_alternative<std::monostate>(AValue) ? std::string("NULL") : SqlValueText(AValue);
      };
      TRegistration registration{SqlValueText(row[0]), std::stoi(SqlValueText(row[1])), text(row[2]),
                                 std::stoi(SqlValueText(row[3])), text(row[4]), {}};
      // The data is also looked up by RECID without the project, so the numbers must stay distinct
      // after the repair too: the expected rows have 1, 2, 30 and 40.
      ADatabase.VDODatabase->VDO_GetBlobData("SELECT SNDDATA FROM " + ATable + " WHERE RECID = :P1",
                                             {{"P1", std::int64_t{registration.RECID}}}, registration.SNDDATA);
      result.push_back(registration);
    }
    return result;
  }
};

TEST_F(DataSequenceRepairTest, EachDuplicateGroupBecomesItsMergedRow) {
  // The length is given because the literal contains a zero byte. Without it the string would end
  // after ab, and with 2 bytes it would lose to uvwxyz; with 6 it ties and wins by coming first.
  const std::string largest("ab\0d\xff\x01", 6);  // bytes, not text
  const std::vector<TRegistration> before{
      {"BG0001", 1, "NULL", 10, "NULL", "abc"},
      {"BG0001", 1, "S1", 11, "erste", largest},
      {"BG0001", 1, "S1b", 12, "zweite", "uvwxyz"},
      {"BG0001", 2, "", 20, "NULL", ""},
      {"BG0001", 2, "NULL", 21, "Ä zwei", ""},
      {"BG0001", 3, "S3", 30, "allein", "s3"},
      {"BG0002", 1, "NULL", 40, "anderes Projekt", ""},
  };
  // A group shares PRJ_ID and SNDID, so seven rows become four. Sequence 1 of BG0002 is not merged
  // with sequence 1 of BG0001, and rows without a duplicate keep their RECID and even a null name.
  const std::vector<TRegistration> after{
      {"BG0001", 1, "S1", 1, "erste", largest},
      {"BG0001", 2, "SNDNAME2", 2, "Ä zwei", ""},
      {"BG0001", 3, "S3", 30, "allein", "s3"},
      {"BG0002", 1, "NULL", 40, "anderes Projekt", ""},
  };
  OnEveryEngine([&](TGClass_Database& database) {
    CreateRegistrations(database, "SNDREG");
    CreateRegistrations(database, "SNDLEER");
    for (const TRegistration& row : before) Insert(database, "VARNIK_LOC_SNDREG", row);
    database.OBJECT_RepairDataSequences();
    EXPECT_EQ(Rows(database, "VARNIK_LOC_SNDREG"), after);
    EXPECT_TRUE(Rows(database, "VARNIK_LOC_SNDLEER").empty());
    // A second run finds nothing to merge.
    database.OBJECT_RepairDataSequences();
    EXPECT_EQ(Rows(database, "VARNIK_LOC_SNDREG"), after);
  });
}

TEST_F(DataSequenceRepairTest, AGroupWhoseWriteFailsKeepsItsRows) {
  // The merged row sets RECID to SNDID, which the table refuses: the delete before it must be
  // undone with it.
  const std::vector<TRegistration> before{
      {"BG0001", 1, "A", 10, "erste", "aaaa"},
      {"BG0001", 1, "B", 11, "zweite", "bb"},
  };
  OnEveryEngine([&](TGClass_Database& database) {
    // The check accepts the original rows, whose RECID 10 and 11 differ from SNDID 1, and refuses
    // the merged row, where both are 1. The failure therefore comes in the middle of the repair.
    CreateRegistrations(database, "SNDFEST", ", CHECK (RECID <> SNDID)");
    for (const TRegistration& row : before) Insert(database, "VARNIK_LOC_SNDFEST", row);
    EXPECT_THROW(database.OBJECT_RepairDataSequences(), EVarnikError);
    EXPECT_EQ(Rows(database, "VARNIK_LOC_SNDFEST"), before);
    // A transaction left open would take in whatever the connection does next.
    EXPECT_FALSE(database.VDODatabase->VDO_InTransaction());
  });
}

}  // namespace
}  // namespace varnik
