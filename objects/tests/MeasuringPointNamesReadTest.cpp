// Measuring-point names read from a small database on every test engine: the object's own line,
// its samples with padded names and depths, one selected INVID, and the registry reader.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text/StringList.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/tables/Table.h"
#include "objects/records/DBDataObject.h"
#include "objects/tests/support/StoredObjectType.h"

namespace varnik {
namespace {

// Stores one object with two samples through the record classes, then reads it back in two ways:
// as lists of display names and as registry rows. Both tests run their body once per engine on a
// database that Store has filled, so a difference between engines shows up as a failing case. The
// project id contains an apostrophe, which makes every statement built from it depend on proper
// quoting or binding.
constexpr const char* kProject = "P'0001";

class MeasuringPointNamesReadTest : public TModelDatabaseTest {
 protected:
  MeasuringPointNamesReadTest() : TModelDatabaseTest("mespointnames") {}

  // Object 1 with samples named "3" (1.5 - 2.5) and "P2" (3 - 4.25), mirrored into LOC_PRBREG.
  static void Store(TGClass_Database& database, TGClass_DBData_Object& records) {
    auto object = NewStoredObject(database, kProject, 1);
    FillStoredObject(*object, 1);
    TGClass_Table* samples = object->TABLES_FindTable(kStoredSamples);
    // Replaces the first sample's name by a bare digit, the case in which the display name is
    // padded.
    samples->FindRecord(0)->SetValue(samples->FindFieldIndex("INVNAME"), "3");
    records.OBJECT_LOCREGCmd(database, *object, sql::tecmd_insert);
    records.OBJECT_SaveData(database, *object, {});
  }

  // Copies into a vector so that a failed comparison prints the lines themselves.
  static std::vector<std::string> Lines(const TStringList& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
    return lines;
  }
};

TEST_F(MeasuringPointNamesReadTest, NamesOfTheObjectAndItsSamples) {
  // The object's INVID is the project followed by its number in four digits; a sample adds S and
  // three digits, as in S001.
  const std::string invid = std::string(kProject) + "0001";
  struct TCase {
    std::string Name;
    TMesPointRegType Kind;
    std::vector<std::string> Selecting;  // INVIDs on entry
    TMesPointNameListType ListType;
    std::vector<std::string> INVIDs;
    std::vector<std::string> Names;
  };
  // A name made of digits is padded to three places, "3" to "003", while "P2" stays. The
  // dictionary form sets INVID, display name and short name apart by tabs, and its last column
  // keeps the sample's name unpadded.
  const std::vector<TCase> cases = {
      {"the object, simple", mprt_LocReg, {}, mponlt_simple, {invid}, {"Bohrung 1 Nord"}},
      {"the object, dictionary form", mprt_LocReg, {}, mponlt_dictionary, {invid}, {invid + "\tBohrung 1 Nord\tB1"}},
      {"samples: a digit name padded",
       mprt_PrbReg,
       {},
       mponlt_simple,
       {invid + "S001", invid + "S002"},
       {"B1 : 003 (1.5 - 2.5)", "B1 : P2 (3 - 4.25)"}},
      {"one selected sample, dictionary form with the name unpadded",
       mprt_PrbReg,
       {invid + "S001"},
       mponlt_dictionary,
       {invid + "S001"},
       {invid + "S001\tB1 : 003 (1.5 - 2.5)\t3"}},
      {"no filters", mprt_FilReg, {}, mponlt_simple, {}, {}},
      {"an unknown kind leaves the list", mprt_Unknown, {"keep"}, mponlt_simple, {"keep"}, {}},
  };
  std::unique_ptr<TGClass_ObjectTypeDefinitions> source = StoredObjectTypeDefinitions();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    OpenWithStoredObjectType(database, *source);
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    Store(database, *records);
    // Runs after Store, since there has to be a row to update. Without a WHERE it changes every
    // registered object, here just the one. B1 then reappears in front of each sample name.
    database.VDODatabase->VDO_ExecuteSQL("UPDATE VARNIK_LOC_LOCREG SET SHORTNAME = 'B1', LONGNAME = 'Bohrung 1 Nord'");
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.Name);
      TStringList invids;
      for (const std::string& line : c.Selecting) invids.Add(line);
      // Starts with an old entry, so the cases that expect no names also prove that the list is
      // emptied, even for an unknown kind.
      TStringList names{"stale"};
      // The INVID list works both ways: entries on the way in restrict the reading, and on return
      // it holds the INVIDs that belong to the names.
      records->OBJECT_ReadMesPointNames(database, kProject, 1, c.Kind, 0, invids, names, c.ListType);
      EXPECT_EQ(Lines(invids), c.INVIDs);
      EXPECT_EQ(Lines(names), c.Names);
    }
  });
}

TEST_F(MeasuringPointNamesReadTest, TheRegistryReaderTakesTheObjectsRowsOrOneINVID) {
  std::unique_ptr<TGClass_ObjectTypeDefinitions> source = StoredObjectTypeDefinitions();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    OpenWithStoredObjectType(database, *source);
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    Store(database, *records);
    const std::string invid = std::string(kProject) + "0001";
    TReadTableContentOptions options;
    options.Include(rtcoo_ExpandStructure);
    // With an empty INVID the object number decides: two samples for object 1, none for object 2.
    // With one given, a single row is left. The text with the apostrophe matches no INVID and
    // gives 0 rows; read as SQL it could have given more.
    struct TCase {
      std::string INVID;
      std::int32_t Object;
      std::int32_t Rows;
    };
    // An INVID is bound: an apostrophe in it reaches no SQL text.
    for (const TCase& c : std::vector<TCase>{
             {"", 1, 2}, {invid + "S002", 1, 1}, {"x' OR '1'='1", 1, 0}, {"", 2, 0}}) {
      SCOPED_TRACE(c.INVID);
      // A new table per case, so rows of one reading cannot add to the count of the next.
      auto table = TGClass_Table::CreateFromSystemStructure({});
      EXPECT_EQ(records->OBJECT_ReadREGTable(database, "LOC_PRBREG", *table, kProject, c.Object, options, c.INVID),
                c.Rows);
      EXPECT_EQ(table->RecordCount(), c.Rows);
    }
  });
}

}  // namespace
}  // namespace varnik
