// The registry's checks on every engine of the test script: record GUIDs of the main tables,
// objects at the same coordinates, archive and submission numbers in use, and the GUIDs a source
// database shares with this one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "database/tests/support/DefinedObjectTypes.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/tables/GuidDifferences.h"

namespace varnik {
namespace {

class ObjectRegistryChecksTest : public TModelDatabaseTest {
 protected:
  ObjectRegistryChecksTest() : TModelDatabaseTest("objregchecks") {}

  static void Execute(TGClass_Database& ADatabase, const std::string& ASQL) { ADatabase.VDODatabase->ExecuteSQL(ASQL); }

  static void CreateRegistry(TGClass_Database& ADatabase) {
    Execute(ADatabase,
            "CREATE TABLE VARNIK_LOC_LOCREG (PRJ_ID VARCHAR(6), LOCID INTEGER, LOCTYPE VARCHAR(8), "
            "INVID VARCHAR(16), XCOORD NUMERIC(18,4), YCOORD NUMERIC(18,4), LONGNAME VARCHAR(254))");
  }

  static void AddObject(TGClass_Database& ADatabase, const std::string& AValues) {
    Execute(ADatabase, "INSERT INTO VARNIK_LOC_LOCREG VALUES (" + AValues + ")");
  }

  // Field types do not matter to the registry's checks: only the names and the kind.
  static void AddRegistryTable(TGClass_ObjectTypeDefinitions& ADefinitions, std::string ADescriptor,
                               std::uint16_t AKind, std::vector<std::string> AFields) {
    AddDefinedTable(ADefinitions,
                    {.Descriptor = std::move(ADescriptor), .Kind = AKind, .Fields = std::move(AFields), .FieldLength = 40});
  }

  // BOHR's main table carries GUIDs and archive numbers; PEGEL's main table has no GUIDs; the
  // layers of BOHR have GUIDs but are no main table.
  static void AddBoreholeTypes(TGClass_ObjectTypeDefinitions& ADefinitions) {
    AddTestObjectType(ADefinitions, "BOHR", {"BOHRHEAD", "BOHRLAY"});
    AddTestObjectType(ADefinitions, "PEGEL", {"PEGHEAD"});
    AddRegistryTable(ADefinitions, "BOHRHEAD", 1,
                     {"PRJ_ID", "LOCID", "LONGNAME", "VARNIKGUID", "TK25", "ARFACHEXT", "ARNUM", "EINWANDNR", "LFDNR"});
    AddRegistryTable(ADefinitions, "BOHRLAY", 2, {"PRJ_ID", "LOCID", "VARNIKGUID"});
    AddRegistryTable(ADefinitions, "PEGHEAD", 1, {"PRJ_ID", "LOCID", "LONGNAME"});
  }

  static void CreateBoreholeHead(TGClass_Database& ADatabase) {
    Execute(ADatabase,
            "CREATE TABLE VARNIK_LOC_BOHRHEAD (PRJ_ID VARCHAR(6), LOCID INTEGER, LONGNAME VARCHAR(254), "
            "VARNIKGUID VARCHAR(38), TK25 VARCHAR(10), ARFACHEXT VARCHAR(10), ARNUM INTEGER, "
            "EINWANDNR VARCHAR(20), LFDNR INTEGER)");
  }

  static std::vector<std::string> Keys(const std::unordered_map<std::string, std::uint8_t>& AValues) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : AValues) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
  }
};

TEST_F(ObjectRegistryChecksTest, HeadTableGUIDsComeFromMainTablesWithTheColumn) {
  OnEveryEngine([&](TGClass_Database& database) {
    AddBoreholeTypes(*database.ObjectTypeDefinitions);
    AddTestObjectType(*database.ObjectTypeDefinitions, "QUELLE", {"QUELLHEAD"});
    AddRegistryTable(*database.ObjectTypeDefinitions, "QUELLHEAD", 1, {"PRJ_ID", "LOCID", "LONGNAME", "VARNIKGUID"});
    CreateBoreholeHead(database);
    Execute(database, "CREATE TABLE VARNIK_LOC_QUELLHEAD (PRJ_ID VARCHAR(6), LOCID INTEGER, LONGNAME VARCHAR(254), "
                      "VARNIKGUID VARCHAR(38))");
    // Neither table is read: the layers are no main table, PEGHEAD has no GUID column.
    Execute(database, "CREATE TABLE VARNIK_LOC_BOHRLAY (PRJ_ID VARCHAR(6), LOCID INTEGER, VARNIKGUID VARCHAR(38))");
    Execute(database, "INSERT INTO VARNIK_LOC_BOHRLAY VALUES ('BG0001', 1, '{LAYER}')");
    for (const char* row : {"('BG0001', 1, 'B1', '{B1}')", "('BG0001', 2, 'B2', '{B2}')", "('BG0001', 3, 'B3', '')",
                            "('BG0002', 1, 'B4', NULL)", "('BG0002', 2, 'B5', '{B1}')"})
      Execute(database, std::string("INSERT INTO VARNIK_LOC_BOHRHEAD (PRJ_ID, LOCID, LONGNAME, VARNIKGUID) VALUES ") + row);
    Execute(database, "INSERT INTO VARNIK_LOC_QUELLHEAD VALUES ('BG0001', 4, 'Q1', '{Q1}')");

    std::unordered_map<std::string, std::uint8_t> guids{{"{KEPT}", 0}};
    database.OBJECT_GetHeadTabGUIDs(guids);
    EXPECT_EQ(Keys(guids), (std::vector<std::string>{"{B1}", "{B2}", "{KEPT}", "{Q1}"}));
  });
}

TEST_F(ObjectRegistryChecksTest, DuplicateCoordinatesIgnoreTheObjectItself) {
  struct Case {
    std::string INVID;
    double X;
    double Y;
    bool Duplicate;
    std::string LongName;
  };
  const std::vector<Case> cases{
      {"BG00010001", 3500000.5, 5800000.25, false, ""},           // only the object itself lies there
      {"BG00010009", 3500000.5, 5800000.25, true, "Bohrung Ä1"},  // a new object at its place
      {"BG00010009", 3500000.5, 5800000.5, false, ""},            // one coordinate differs
      {"BG'0001", 12.5, -7.0, true, "O'Brien's well"},            // apostrophes are values, not SQL
      {"BG00010002", 12.5, -7.0, false, ""},
  };
  OnEveryEngine([&](TGClass_Database& database) {
    CreateRegistry(database);
    AddObject(database, "'BG0001', 1, 'BOHR', 'BG00010001', 3500000.5, 5800000.25, 'Bohrung Ä1'");
    AddObject(database, "'BG0001', 2, 'BOHR', 'BG00010002', 12.5, -7, 'O''Brien''s well'");
    for (const Case& c : cases) {
      std::string longName = "stale";
      EXPECT_EQ(database.OBJECT_HasDuplicateCoordinates(c.INVID, c.X, c.Y, longName), c.Duplicate) << c.INVID;
      EXPECT_EQ(longName, c.LongName) << c.INVID;
    }
  });
}

TEST_F(ObjectRegistryChecksTest, ArchiveAndSubmissionNumbersOfOtherObjects) {
  struct NextCase {
    std::string ObjectType, INVID, TK25, ARFACHEXT;
    std::int32_t Next;
  };
  const std::vector<NextCase> nextCases{
      {"BOHR", "BG00010009", "3520", "A", 8},  // the largest of the sheet and subject is 7
      {"BOHR", "BG00010002", "3520", "A", 5},  // the object's own 7 does not count
      {"BOHR", "BG00010009", "3520", "B", 3},
      {"BOHR", "BG00010009", "9999", "A", 1},  // nothing on that sheet
      {"BOHR", "BG00010009", "O'1", "A", 2},
      {"UNBEKANNT", "BG00010009", "3520", "A", 1},
  };
  struct UsedCase {
    std::string INVID, TK25, ARFACHEXT;
    std::int32_t ARNUM;
    bool Used;
  };
  const std::vector<UsedCase> usedCases{
      {"BG00010009", "3520", "A", 7, true},
      {"BG00010002", "3520", "A", 7, false},  // it is the object's own number
      {"BG00010009", "3520", "B", 7, false},
      {"BG00010009", "O'1", "A", 1, true},
  };
  struct SubmissionCase {
    std::string INVID, EINWANDNR;
    std::int32_t LFDNR;
    bool Used;
  };
  const std::vector<SubmissionCase> submissionCases{
      {"BG00010009", "E-17", 2, true},
      {"BG00010001", "E-17", 2, false},
      {"BG00010009", "E-17", 3, false},
      {"BG00010009", "E'18", 1, true},
  };
  OnEveryEngine([&](TGClass_Database& database) {
    AddBoreholeTypes(*database.ObjectTypeDefinitions);
    CreateRegistry(database);
    CreateBoreholeHead(database);
    // Head values per object number: TK25, ARFACHEXT, ARNUM, EINWANDNR, LFDNR.
    const std::vector<std::string> heads{"'3520', 'A', 4, 'E-17', 2", "'3520', 'A', 7, NULL, NULL",
                                         "'3520', 'B', 2, 'E''18', 1", "'O''1', 'A', 1, NULL, NULL"};
    for (std::size_t i = 0; i < heads.size(); ++i) {
      const std::string id = std::to_string(i + 1);
      AddObject(database, "'BG0001', " + id + ", 'BOHR', 'BG0001000" + id + "', 0, 0, 'Objekt " + id + "'");
      Execute(database, "INSERT INTO VARNIK_LOC_BOHRHEAD (PRJ_ID, LOCID, TK25, ARFACHEXT, ARNUM, EINWANDNR, LFDNR) "
                        "VALUES ('BG0001', " + id + ", " + heads[i] + ")");
    }
    // A head row of project BG0002, whose object is missing from the registry: the join drops it.
    Execute(database, "INSERT INTO VARNIK_LOC_BOHRHEAD (PRJ_ID, LOCID, TK25, ARFACHEXT, ARNUM) "
                      "VALUES ('BG0002', 1, '3520', 'A', 90)");

    for (const NextCase& c : nextCases)
      EXPECT_EQ(database.OBJECT_GetNextARNUM(c.ObjectType, c.INVID, c.TK25, c.ARFACHEXT), c.Next)
          << c.ObjectType << " " << c.INVID << " " << c.TK25 << "/" << c.ARFACHEXT;
    for (const UsedCase& c : usedCases)
      EXPECT_EQ(database.OBJECT_HasARNUM("BOHR", c.INVID, c.TK25, c.ARFACHEXT, c.ARNUM), c.Used)
          << c.INVID << " " << c.TK25 << "/" << c.ARFACHEXT << " " << c.ARNUM;
    for (const SubmissionCase& c : submissionCases)
      EXPECT_EQ(database.OBJECT_HasENWNR("BOHR", c.INVID, c.EINWANDNR, c.LFDNR), c.Used)
          << c.INVID << " " << c.EINWANDNR << " " << c.LFDNR;
    EXPECT_FALSE(database.OBJECT_HasARNUM("UNBEKANNT", "BG00010009", "3520", "A", 7));
    EXPECT_FALSE(database.OBJECT_HasENWNR("UNBEKANNT", "BG00010009", "E-17", 2));
  });
}

TEST_F(ObjectRegistryChecksTest, GUIDsOfTheSourceThatExistHereAreListed) {
  struct TDiff {
    std::string GUID, SourceName, DestName;
    bool operator==(const TDiff&) const = default;
  };
  struct Case {
    std::string Name;
    bool ProjectTableChecked;
    std::string ProjectID;
    bool OK;
    std::vector<TDiff> Diffs;
  };
  const std::vector<Case> cases{
      {"all projects", true, "", false,
       {{"{P1}", "Quelle Projekt", "Ziel Projekt"}, {"{B1}", "Quelle B1", "Ziel B1"}, {"{B9}", "Quelle B9", "Ziel B9"}}},
      // Only BG0001's rows of the main table are compared; the project table is compared whole.
      {"one project", true, "BG0001", false, {{"{P1}", "Quelle Projekt", "Ziel Projekt"}, {"{B1}", "Quelle B1", "Ziel B1"}}},
      {"project table not checked", false, "BG0001", false, {{"{B1}", "Quelle B1", "Ziel B1"}}},
      {"no shared GUID", false, "BG0003", true, {}},
  };
  OnEveryEngine([&](TGClass_Database& database) {
    std::unique_ptr<TGClass_Database> source = SQLiteDatabase("Quelle ä.db");
    for (TGClass_Database* side : {&database, source.get()}) {
      const bool here = side == &database;
      AddBoreholeTypes(*side->ObjectTypeDefinitions);
      CreateBoreholeHead(*side);
      Execute(*side, "CREATE TABLE LOCPRMGR (PRJ_ID VARCHAR(6), PRJ_NAME VARCHAR(80), VARNIKGUID VARCHAR(38))");
      Execute(*side, std::string("INSERT INTO LOCPRMGR VALUES ('BG0001', '") + (here ? "Ziel" : "Quelle") +
                         " Projekt', '{P1}')");
      const std::vector<std::string> rows =
          here ? std::vector<std::string>{"'BG0001', 1, 'Ziel B1', '{B1}'", "'BG0002', 9, 'Ziel B9', '{B9}'",
                                          "'BG0003', 1, 'Ziel nur hier', '{HERE}'"}
               : std::vector<std::string>{"'BG0001', 1, 'Quelle B1', '{B1}'", "'BG0001', 2, 'Quelle leer', ''",
                                          "'BG0002', 9, 'Quelle B9', '{B9}'", "'BG0003', 1, 'Quelle neu', '{NEW}'"};
      for (const std::string& row : rows)
        Execute(*side, "INSERT INTO VARNIK_LOC_BOHRHEAD (PRJ_ID, LOCID, LONGNAME, VARNIKGUID) VALUES (" + row + ")");
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(c.Name);
      database.DatabaseStructures.DeleteTableStructure("PRJMGR");
      if (c.ProjectTableChecked) {
        sql::TVDOFieldDefs projectFields;
        for (const char* field : {"PRJ_ID", "PRJ_NAME", "VARNIKGUID"}) projectFields.AddTextFieldDef(field, 80);
        database.DatabaseStructures.AddDatabaseStructure("PRJMGR", projectFields, sql::TVDO_DF_TabDef{}, false);
      }
      auto diffs = TG_Varnik::CreateRoot<TGClass_CopyGUIDsDiffs>();
      EXPECT_EQ(database.OBJECT_VarnikGUIDSOK(*source, *diffs, c.ProjectID), c.OK);
      std::vector<TDiff> listed;
      for (std::int32_t i = 0; i < diffs->Count(); ++i)
        listed.push_back({diffs->Diff(i)->GUID(), diffs->Diff(i)->SourceName(), diffs->Diff(i)->DestName()});
      EXPECT_EQ(listed, c.Diffs);
    }
    // A source whose definitions lack the main table is not compared there.
    source->ObjectTypeDefinitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    database.DatabaseStructures.DeleteTableStructure("PRJMGR");
    auto diffs = TG_Varnik::CreateRoot<TGClass_CopyGUIDsDiffs>();
    EXPECT_TRUE(database.OBJECT_VarnikGUIDSOK(*source, *diffs, ""));
  });
}

}  // namespace
}  // namespace varnik
