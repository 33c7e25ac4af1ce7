// The open database's object registry over LOC_LOCREG, free numeric object IDs and the duplicate
// check of data-sequence registrations, on every engine of the test script.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "core/model/ObjectRegistry.h"
#include "core/util/Messages.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "database/tests/support/DefinedObjectTypes.h"

namespace varnik {
namespace {

class ObjectRegistryOperationsTest : public TModelDatabaseTest {
 protected:
  ObjectRegistryOperationsTest() : TModelDatabaseTest("objregistry") {}

  static void Execute(TGClass_Database& ADatabase, const std::string& ASQL) { ADatabase.VDODatabase->ExecuteSQL(ASQL); }

  static void CreateRegistry(TGClass_Database& ADatabase) {
    Execute(ADatabase,
            "CREATE TABLE VARNIK_LOC_LOCREG (PRJ_ID VARCHAR(6), LOCID INTEGER, LOCTYPE VARCHAR(8), "
            "INVID VARCHAR(16), OPT_PARAM INTEGER, XCOORD DOUBLE PRECISION, YCOORD DOUBLE PRECISION, "
            "SHORTNAME VARCHAR(254), LONGNAME VARCHAR(254), PHYSFILE VARCHAR(12))");
  }

  static std::int32_t ErrorID(const std::function<void()>& ABody) {
    try {
      ABody();
    } catch (const EVarnikError& e) {
      return e.GDError();
    }
    return 0;
  }
};

TEST_F(ObjectRegistryOperationsTest, LookUpsLoadTheProjectOrReadOneRow) {
  OnEveryEngine([&](TGClass_Database& database) {
    CreateRegistry(database);
    Execute(database,
            "INSERT INTO VARNIK_LOC_LOCREG VALUES ('BG0001', 1, 'BOHRUNG', 'BG00010001', 3, 3500000.5, 5800000.25, "
            "'B1', 'Bohrung Ä1', '20240101')");
    Execute(database,
            "INSERT INTO VARNIK_LOC_LOCREG VALUES ('BG0001', 2, 'PEGEL', 'BG00010002', 0, 0, 0, 'P2', 'Pegel Ö2', '')");
    // Its INVID does not split: the project load passes it by.
    Execute(database,
            "INSERT INTO VARNIK_LOC_LOCREG VALUES ('BG0001', 7, 'QUELLE', 'BG0001xxxx', 0, 0, 0, 'Q', 'Quelle', '')");

    // The first look-up loads the whole project.
    EXPECT_EQ(database.OBJECT_GetObjectTypeDesc("BG0001", 2), "PEGEL");
    const TObjectLOCRegistryItem* item = database.ObjectRegistry->FindObjectLOCRegistryItem("BG0001", 1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->INVID(), "BG00010001");
    EXPECT_EQ(item->ObjectOpt(), 3);
    EXPECT_EQ(item->CreaDate(), "20240101");
    EXPECT_EQ(database.ObjectRegistry->FindObjectLOCRegistryItem("BG0001", 7), nullptr);

    // A number the project load passed by is read alone.
    EXPECT_EQ(database.OBJECT_GetObjectTypeDesc("BG0001", 7), "QUELLE");

    struct Case {
      std::string INVID;
      std::string ObjectType;
    };
    const std::vector<Case> cases{{"BG00010001BOR001", "BOHRUNG"}, {"BG00010000", ""}, {"", ""}, {"BG01", ""}};
    for (const Case& c : cases) EXPECT_EQ(database.OBJECT_GetObjectTypeDesc(c.INVID), c.ObjectType) << c.INVID;

    EXPECT_EQ(ErrorID([&] { database.OBJECT_GetObjectTypeDesc("BG0001", 9); }), 2025);
    EXPECT_EQ(ErrorID([&] { database.OBJECT_GetObjectTypeDesc("XX0001", 1); }), 2025);

    TObjectLOCRegistry row;
    database.OBJECT_ReadLOCREG("", 0, row, "BG00010001");
    EXPECT_EQ(row.LOCID, 1);
    EXPECT_EQ(row.LONGNAME, "Bohrung Ä1");
    EXPECT_DOUBLE_EQ(row.XCOORD, 3500000.5);
    EXPECT_DOUBLE_EQ(row.YCOORD, 5800000.25);
    EXPECT_EQ(row.EPSG, 0);  // the column is missing
  });
}

TEST_F(ObjectRegistryOperationsTest, ManyRowsReadTogetherEqualEachReadAlone) {
  OnEveryEngine([&](TGClass_Database& database) {
    CreateRegistry(database);
    for (const char* values :
         {"'BG0001', 1, 'BOHRUNG', 'BG00010001', 3, 3500000.5, 5800000.25, 'B1', 'Bohrung Ä1', '20240101'",
          "'BG0001', 2, 'PEGEL', 'BG00010002', 0, 0, 0, 'P2', 'Pegel Ö2', ''",
          "'BG0001', 1100, 'QUELLE', 'BG00011100', 1, 3500100, 5800100, 'Q', 'Quelle', ''",
          "'BG0002', 3, 'BOHRUNG', 'BG00020003', 0, 1, 2, 'B3', 'Other project', ''"})
      Execute(database, std::string("INSERT INTO VARNIK_LOC_LOCREG VALUES (") + values + ")");
    // Over two statements' worth of numbers, most without a row; 2 listed twice.
    std::vector<std::int32_t> ids{2, 3};
    for (std::int32_t id = 1; id <= 1200; ++id) ids.push_back(id);
    std::unordered_map<std::int32_t, TObjectLOCRegistry> rows;
    database.OBJECT_ReadLOCREGs("BG0001", ids, rows);

    auto fields = [](const TObjectLOCRegistry& r) {
      return std::tuple(r.PRJ_ID, r.LOCID, r.LOCTYPE, r.INVID, r.OPT_PARAM, r.XCOORD, r.YCOORD, r.ZCOORDB, r.ZCOORDE,
                        r.SHORTNAME, r.LONGNAME, r.CREADATE, r.EPSG);
    };
    ASSERT_EQ(rows.size(), 3u);
    for (std::int32_t id : {1, 2, 1100}) {
      ASSERT_TRUE(rows.contains(id)) << id;
      TObjectLOCRegistry alone;
      database.OBJECT_ReadLOCREG("BG0001", id, alone);
      EXPECT_EQ(fields(rows.at(id)), fields(alone)) << id;
    }
    EXPECT_EQ(rows.at(1).LONGNAME, "Bohrung Ä1");
    EXPECT_DOUBLE_EQ(rows.at(1100).XCOORD, 3500100);
  });
}

TEST_F(ObjectRegistryOperationsTest, FreeUniqueIDFollowsTheLargestINVID) {
  struct Case {
    std::vector<std::string> INVIDs;
    std::int32_t Number;
    std::string ProjectID;
    std::int32_t ObjectID;
    std::int32_t Error;
  };
  const std::vector<Case> cases{
      {{}, 1, "000000", 1, 0},
      {{"0000010001BOR001", "0000000005"}, 10002, "000001", 2, 0},
      {{"0000019999"}, 20000, "000002", 0, 0},
      {{"0000010001", "AB00010001"}, 0, "", 0, 1608},
  };
  OnEveryEngine([&](TGClass_Database& database) {
    CreateRegistry(database);
    for (const Case& c : cases) {
      Execute(database, "DELETE FROM VARNIK_LOC_LOCREG");
      for (const std::string& invID : c.INVIDs)
        Execute(database, "INSERT INTO VARNIK_LOC_LOCREG (PRJ_ID, INVID) VALUES ('X', '" + invID + "')");
      std::string projectID;
      std::int32_t objectID = -1;
      if (c.Error != 0) {
        EXPECT_EQ(ErrorID([&] { database.OBJECT_GetFreeUniqueID(projectID, objectID); }), c.Error);
        continue;
      }
      EXPECT_EQ(database.OBJECT_GetFreeUniqueID(projectID, objectID), c.Number);
      EXPECT_EQ(projectID, c.ProjectID);
      EXPECT_EQ(objectID, c.ObjectID);
    }
  });
}

TEST_F(ObjectRegistryOperationsTest, DuplicateDataSequencesAreListedThreeLinesEach) {
  OnEveryEngine([&](TGClass_Database& database) {
    // Two object types share the registration table LOC_SNDREG: it is checked once.
    for (const char* type : {"SONDE", "PEGEL"})
      AddDefinedObjectType(*database.ObjectTypeDefinitions, type, type,
                           {{"SNDREG", 10, {"PRJ_ID", "LOCID", "SNDID", "SNDNAME"}}, {"SNDHEAD", 1, {"LOCID"}}});
    CreateRegistry(database);
    Execute(database, "CREATE TABLE LOCPRMGR (PRJ_ID VARCHAR(6), PRJ_NAME VARCHAR(80))");
    Execute(database, "INSERT INTO LOCPRMGR VALUES ('BG0001', 'Baugrund Süd')");
    Execute(database,
            "INSERT INTO VARNIK_LOC_LOCREG (PRJ_ID, LOCID, INVID, LONGNAME) VALUES ('BG0001', 1, 'BG00010001', 'B Ä1')");
    Execute(database,
            "CREATE TABLE VARNIK_LOC_SNDREG (PRJ_ID VARCHAR(6), LOCID INTEGER, SNDID INTEGER, SNDNAME VARCHAR(40))");
    TStringList lines;
    EXPECT_TRUE(database.OBJECT_CheckDataSequenceRegistrations(lines));
    for (const char* row : {"('BG0001', 1, 1, 'S1')", "('BG0001', 1, 2, '')", "('BG0001', 1, 3, 'S3')"})
      Execute(database, std::string("INSERT INTO VARNIK_LOC_SNDREG VALUES ") + row);
    EXPECT_TRUE(database.OBJECT_CheckDataSequenceRegistrations(lines));
    EXPECT_EQ(lines.Count(), 0);

    Execute(database, "INSERT INTO VARNIK_LOC_SNDREG VALUES ('BG0001', 1, 1, 'S1')");
    Execute(database, "INSERT INTO VARNIK_LOC_SNDREG VALUES ('BG0001', 1, 2, '')");
    EXPECT_FALSE(database.OBJECT_CheckDataSequenceRegistrations(lines));
    std::vector<std::string> listed;
    for (std::int32_t i = 0; i < lines.Count(); ++i) listed.push_back(lines[i]);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"B Ä1", "B Ä1", "Baugrund Süd", "Baugrund Süd", "S1", "SNDNAME2"}));

    // With a project-list data source the project ID stands in for the name.
    database.VDODatabase->SetProjectListDataSource("NULL");
    lines.Clear();
    EXPECT_FALSE(database.OBJECT_CheckDataSequenceRegistrations(lines));
    ASSERT_EQ(lines.Count(), 6);
    EXPECT_EQ(lines[0], "BG0001");
  });
}

}  // namespace
}  // namespace varnik
