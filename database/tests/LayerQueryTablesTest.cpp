// The layer-query tables at opening, objects in imperial units and the refusal of dynamic
// units they cause, and the height and district look-ups of the configured statements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/VarnikConfig.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/model/SubsystemInterfaces.h"
#include "sql/tests/support/EngineServers.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "database/tests/support/DefinedObjectTypes.h"

namespace varnik {
namespace {

// The configuration is started on demand by SpecialFunctions, so tests that do not need it run
// without one, and the destructor cleans up according to whether it exists.
class LayerQueryTablesTest : public TModelDatabaseTest {
 protected:
  LayerQueryTablesTest() : TModelDatabaseTest("vlqtables") {}
  ~LayerQueryTablesTest() override {
    // Without a started configuration FFormerDataFolder was never filled, and restoring it would
    // set an empty program data folder.
    if (VarnikConfig() == nullptr) return;
    StopVarnikConfig();
    SetProgramDataFolder(FFormerDataFolder);
  }

  // Opens the database with its system tables created.
  static void OpenWithSystemTables(TGClass_Database& ADatabase) {
    // ASSERT_TRUE leaves just this helper when it fails; the calling test goes on.
    ASSERT_TRUE(ADatabase.VarnikOpen(true, "", true));
    ADatabase.STRUCTURE_CheckSystemTables(true);
    // The second opening runs with the system tables already in place, which is the state the
    // tests want to start from.
    ADatabase.VarnikClose();
    ASSERT_TRUE(ADatabase.VarnikOpen(true, "", true));
  }

  static void AddObject(TGClass_Database& ADatabase, int ALocID, int AOptParam) {
    ADatabase.VDODatabase->ExecuteSQL("INSERT INTO VARNIK_LOC_LOCREG (PRJ_ID, LOCID, OPT_PARAM) VALUES ('000001', " +
                                      std::to_string(ALocID) + ", " + std::to_string(AOptParam) + ")");
  }

  // The special functions of a configuration of the test's own folder.
  TGClass_VarnikConfigSpecialFunctions& SpecialFunctions() {
    // Starts the configuration at most once per test. Later calls return the functions of the same
    // configuration, so a statement assigned earlier stays set until it is overwritten.
    if (VarnikConfig() == nullptr) {
      // The former folder has to be saved before StartVarnikConfig is given the new one, or the
      // destructor could not restore it.
      FFormerDataFolder = ProgramDataFolder();
      PutFileText(Folder() / "Daten" / "VARNIK.INI", "");
      StartVarnikConfig((Folder() / "Daten").string());
    }
    return *VarnikConfig()->ConfigSpecialFunctions();
  }

 private:
  std::string FFormerDataFolder;
};

TEST_F(LayerQueryTablesTest, OpeningChecksTheTablesAndToleratesTheirAbsence) {
  OnEveryEngineClosed([this](TGClass_Database& database) {
    OpenWithSystemTables(database);
    EXPECT_FALSE(database.HasLayerQueryTables);
    // Missing layer-query tables are no error at opening: the flag stays false and the descriptor
    // has no structure.
    EXPECT_EQ(database.DatabaseStructures.TableStructureByDescriptor("VLQEXEC"), nullptr);

    database.LAYERQUERIES_PrepareTables(tddl_CheckOrCreate);
    EXPECT_TRUE(database.HasLayerQueryTables);
    database.VarnikClose();
    // The flag describes the open connection, so closing resets it even though the tables still
    // exist.
    EXPECT_FALSE(database.HasLayerQueryTables);

    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    // This time LAYERQUERIES_PrepareTables is not called by the test; the opening itself finds the
    // existing tables and registers their structures.
    EXPECT_TRUE(database.HasLayerQueryTables);
    for (const char* descriptor : {"VLQEXEC", "VLQDESC", "VLQLAYER"})
      EXPECT_NE(database.DatabaseStructures.TableStructureByDescriptor(descriptor), nullptr) << descriptor;
    EXPECT_TRUE(database.VDODatabase->TableInDBExists("VARNIK_VLQ_EXECUTE"));
  });
}

TEST_F(LayerQueryTablesTest, ImperialObjectsAreThoseOfTheImperialUnitOptions) {
  OnEveryEngineClosed([this](TGClass_Database& database) {
    OpenWithSystemTables(database);
    // An empty registry counts as having no imperial objects.
    EXPECT_FALSE(database.HasImperialObjects());
    int locID = 1;
    // The value 31 contains bit 4, as the imperial values do, and still counts as metric, so
    // testing that bit alone would give a wrong answer. The ten objects take the numbers 1 to 10
    // and leave 100 free for the next loop.
    for (int metric : {0, 1, 2, 3, 8, 9, 10, 11, 16, 31}) AddObject(database, locID++, metric);
    EXPECT_FALSE(database.HasImperialObjects());
    for (int imperial : {4, 5, 6, 7, 12, 13, 14, 15}) {
      AddObject(database, 100, imperial);
      EXPECT_TRUE(database.HasImperialObjects()) << imperial;
      // Each imperial object is removed again, so the next value has to be recognised by itself.
      database.VDODatabase->ExecuteSQL("DELETE FROM VARNIK_LOC_LOCREG WHERE LOCID = 100");
    }
  });
}

TEST_F(LayerQueryTablesTest, DynamicUnitsAreConvertedUnlessTheDatabaseHoldsImperialObjects) {
  // Option bit 6 of an object type: its definitions still hold dynamic units.
  constexpr std::uint32_t kDynamicUnits = 1U << 6;
  // Reads the column directly, so the check sees what was stored and not what the model holds in
  // memory.
  auto storedOptions = [](TGClass_Database& ADatabase) {
    return Values(*ADatabase.VDODatabase, "SELECT GEN_OPT FROM VARNIK_SYS_LOCTYPES WHERE GEN_DESC = 'BOHR'");
  };
  std::unique_ptr<TGClass_Database> database = NewDatabase(NewSQLiteDatabase());
  OpenWithSystemTables(*database);
  // The value 3 is metric, so this object does not stand in the way of the conversion.
  AddObject(*database, 1, 3);
  StoreDefinedObjectType(*database->VDODatabase, "BOHR", "1.0.0", {}, kDynamicUnits);
  database->VarnikClose();

  // The conversion writes the object type back without the bit.
  ASSERT_TRUE(database->VarnikOpen(true, "", true));
  EXPECT_FALSE(database->STRUCTURE_HasDynamicUnits());
  EXPECT_EQ(storedOptions(*database), std::vector<std::string>{"0"});
  // The value 12 is one of the imperial options. Together with the bit set again below (64 is 1
  // shifted by 6) it creates the state in which opening is refused.
  AddObject(*database, 2, 12);
  database->VDODatabase->ExecuteSQL("UPDATE VARNIK_SYS_LOCTYPES SET GEN_OPT = 64");
  database->VarnikClose();

  const EVarnikError error = RaisedError([&] { database->VarnikOpen(true, "", true); });
  EXPECT_EQ(error.GDError(), 8694);
  EXPECT_FALSE(database->VDODatabase->IsOpen());
  // Opens the connection without the check that refused before, so that the stored options can be
  // read.
  database->VDODatabase->VDO_OpenConfigDataBase(true);
  // The refusal must come before any conversion is written: the bit is still there.
  EXPECT_EQ(storedOptions(*database), std::vector<std::string>{"64"});
}

TEST_F(LayerQueryTablesTest, HeightLookUpAnswersValuesAndFailureCodes) {
  std::unique_ptr<TGClass_Database> database = NewDatabase(NewSQLiteDatabase());
  ASSERT_TRUE(database->VarnikOpen(true, "", true));
  std::string message = "alt";
  try {
    // SpecialFunctions has not been called yet in this test, so no statement is configured. This
    // check therefore has to stay ahead of the first assignment.
    database->RARAV_GetHoehe("1", "2", message);
    ADD_FAILURE() << "no error";
  } catch (const EVarnikError& e) {
    EXPECT_EQ(std::string(e.what()), GetResourceTextFmt(5607, {"RARAVGetHoehe"}));
  }

  // The statement answers a height of its own making from the coordinates it was given.
  SpecialFunctions().RARAVGetHoehe = "SELECT %s - %s";
  const std::string error = GetResourceText(2787);
  struct TCase {
    std::string X, Y;
    double Value;
    std::string Message;
  };
  // Heights are rounded to two places, 123.456 to 123.46, and a decimal comma is accepted.
  // Negative results serve as failure codes: -2000 - 6 gives -2006 and its own text, while -2001.5
  // has no text and leaves the message ending after the number.
  const std::vector<TCase> cases{
      {"123.456", "0", 123.46, ""},
      {"100,5", "0.25", 100.25, ""},
      {"-2000", "2", -2002, error + "-2002: " + GetResourceText(9150)},
      {"-2000", "6", -2006, error + "-2006: " + GetResourceText(9154)},
      {"-2000", "7", -2007, error + "-2007: " + GetResourceText(2893)},
      {"-2000", "1.5", -2001.5, error + "-2001.5: "},
      // An unparsable coordinate never reaches the statement.
      {"1); DROP TABLE X; --", "0", -2001, error + "-2001: " + GetResourceText(9149)},
      {"NaN", "0", -2001, error + "-2001: " + GetResourceText(9149)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.X + " / " + c.Y);
    EXPECT_DOUBLE_EQ(database->RARAV_GetHoehe(c.X, c.Y, message), c.Value);
    // The message is shared by all cases, so a successful look-up must also empty what an earlier
    // call left there.
    EXPECT_EQ(message, c.Message);
  }

  // 5 < 1 is false, so the statement returns no row; that gives the same code as an unparsable
  // coordinate.
  SpecialFunctions().RARAVGetHoehe = "SELECT 1 WHERE %s < %s";
  EXPECT_DOUBLE_EQ(database->RARAV_GetHoehe("5", "1", message), -2001);
  EXPECT_EQ(message, error + "-2001: " + GetResourceText(9149));
}

TEST_F(LayerQueryTablesTest, DistrictLookUpAnswersTheFirstValueOrFails) {
  std::unique_ptr<TGClass_Database> database = NewDatabase(NewSQLiteDatabase());
  ASSERT_TRUE(database->VarnikOpen(true, "", true));
  // The casts make the inserted values visible: "4,5" arrives in the statement as 4.5.
  SpecialFunctions().RARAVGetGemarkung = "SELECT 'Gemarkung ' || CAST(%s AS TEXT) || '/' || CAST(%s AS TEXT) WHERE 1 = 1";
  EXPECT_EQ(database->RARAV_GetGemarkung("4,5", "7"), "Gemarkung 4.5/7");

  struct TCase {
    std::string X, Y;
    std::string Text;
  };
  // With 1 and 2 the condition is false and no row comes back, which raises an error here instead
  // of returning a code. Unparsable coordinates are named in the error text.
  SpecialFunctions().RARAVGetGemarkung = "SELECT 'A' WHERE %s > %s";
  const std::vector<TCase> failures{
      {"1", "2", GetResourceText(9137)},
      {"x1", "2", "x1"},
      {"1", "'2'", "'2'"},
  };
  for (const TCase& c : failures) {
    SCOPED_TRACE(c.X + " / " + c.Y);
    try {
      database->RARAV_GetGemarkung(c.X, c.Y);
      ADD_FAILURE() << "no error";
    } catch (const EVarnikError& e) {
      // Searches for a part of the message, as the expected text may be surrounded by other words.
      EXPECT_NE(std::string(e.what()).find(c.Text), std::string::npos) << e.what();
    }
  }
  // The configuration is running at this point, so it is the empty statement itself that must
  // raise the error.
  SpecialFunctions().RARAVGetGemarkung.clear();
  EXPECT_THROW(database->RARAV_GetGemarkung("1", "2"), EVarnikError);
}

}  // namespace
}  // namespace varnik
