// The system tables of a product database on every test engine: created and stamped, recognised
// at the next opening, a missing measurement registry made in check mode, text columns widened.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/util/VarnikError.h"
#include "core/text/TextCase.h"
#include "sql/DdlExecution.h"
#include "sql/DdlTypeNames.h"
#include "sql/StructureCheck.h"
#include "sql/tests/support/EngineServers.h"
#include "database/tests/support/ModelTestDatabase.h"

namespace varnik {
namespace {

// Each test hands a lambda to OnEveryEngineClosed and opens the database itself, because the state
// found at opening is part of what is tested. The lambda then changes tables through the
// VDODatabase connection and compares two views of them: the physical tables and the layouts
// registered in DatabaseStructures. The static helpers read the physical side, index names from
// the connection and a column length through a structure check. Steps inside a lambda build on one
// another, since tables left by one opening are the starting state of the next.
class SystemTablesTest : public TModelDatabaseTest {
 protected:
  SystemTablesTest() : TModelDatabaseTest("systables") {}

  // Upper case and sorting make two lists comparable with ==, whatever order or letter case an
  // engine reports; the widening test relies on this when it compares before and after.
  static std::vector<std::string> UpperIndexNames(TVDOBASDatabase& AConnection, std::string_view ATable) {
    TStringList indexes;
    VDO_TableGetIndexList(AConnection, ATable, indexes);
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < indexes.Count(); ++i) names.push_back(UpperCaseAscii(indexes[i]));
    std::sort(names.begin(), names.end());
    return names;
  }

  static bool Contains(const std::vector<std::string>& AList, std::string_view AName) {
    return std::find(AList.begin(), AList.end(), AName) != AList.end();
  }

  // The length the table's column has, as a check of the structure learns it.
  static std::int32_t ColumnLength(TGClass_Database& ADatabase, std::string_view ATable, std::string_view AColumn) {
    // The yardstick is LOCREG whatever ATable says, so the helper suits only tables laid out like
    // that registry.
    std::unique_ptr<sql::TVDOTable> table = ADatabase.TABLE_CreateFromSystemStructure("LOCREG");
    TVDO_DF_DDLCommandSet set;
    TVDO_DF_DDLCommand& command = set.Add(tddl_Check, std::string(ATable));
    command.CommandOptions = TCheckTableOptions{ctopt_RaiseException, ctopt_ExpandStructure};
    sql::AssignToDFTabDef(table->FieldDefs(), command.TabDef);
    // The check writes what it finds into command.TabDef: a column created with 80 reads back as
    // 80 although the structure put in beforehand says 254. Reading the entry before this call
    // would give the structure's length instead.
    VDO_DDLCommandSet(*ADatabase.VDODatabase, set, TStringList());
    const sql::TVDO_DF_FldEntry* entry = command.TabDef.FindField(AColumn);
    // A column that is not found gives -1, which matches neither 80 nor 254, so the comparison
    // fails instead of passing by accident.
    return entry != nullptr ? entry->FldLen : -1;
  }
};

TEST_F(SystemTablesTest, CreatesEverySystemTableAndRecognisesThemAtTheNextOpening) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    // Preparing acts only on an empty database; without this precondition the checks below could
    // be looking at tables from elsewhere.
    ASSERT_TRUE(database.INFO_IsEmptyDatabase());
    database.STRUCTURE_PrepareDatabase();
    TVDOBASDatabase& connection = *database.VDODatabase;
    // VARNIK_SYS_RIGHTS is passed over, so the test says nothing about whether it exists; every
    // other listed name must be there.
    for (const std::string& table : SystemTableNames())
      if (table != "VARNIK_SYS_RIGHTS") {
        EXPECT_TRUE(connection.TableInDBExists(table)) << table;
      }
    EXPECT_EQ(database.CheckedDBVersion, 9);
    // The version is kept twice, as a number in memory and as text in the row with INFO_TYPE 1.
    // Comparing with a one-element list also proves that there is exactly one such row.
    EXPECT_EQ(Values(connection, "SELECT INFO_VAL FROM VARNIK_SYS_SYSINFO WHERE INFO_TYPE = 1"),
              std::vector<std::string>{"9"});
    EXPECT_EQ(Values(connection, "SELECT INFO_DEF FROM VARNIK_SYS_SYSINFO WHERE INFO_TYPE = 1"),
              std::vector<std::string>{"Database version"});

    // The registered layouts: extension columns added, PRJ_ID left out where asked.
    const TDatabaseStructure* locreg = database.DatabaseStructures.TableStructureByDescriptor("locreg");
    // The descriptor was asked for in lower case, while other lookups use LOCREG, so a hit also
    // shows that letter case does not matter.
    ASSERT_NE(locreg, nullptr);
    EXPECT_TRUE(locreg->FieldDefs.HasField("EPSG"));
    EXPECT_TRUE(locreg->FieldDefs.HasField("PRJ_ID"));
    for (const char* descriptor : {"FILREG", "PRBREG"}) {
      const TDatabaseStructure* registry = database.DatabaseStructures.TableStructureByDescriptor(descriptor);
      ASSERT_NE(registry, nullptr) << descriptor;
      EXPECT_FALSE(registry->FieldDefs.HasField("PRJ_ID")) << descriptor;
      EXPECT_TRUE(registry->FieldDefs.HasField("INVID")) << descriptor;
    }
    const TDatabaseStructure* loctypes = database.DatabaseStructures.TableStructureByDescriptor("LOCTYPES");
    ASSERT_NE(loctypes, nullptr);
    EXPECT_EQ(database.LOCTYPESField_GENVERS, loctypes->FieldDefs.FindFieldIndex("GEN_VERS"));
    // The equality above would also hold if both sides were the same negative number; this makes
    // sure the remembered index is a real position.
    EXPECT_GE(database.LOCTYPESField_GENVERS, 0);
    const TDatabaseStructure* mesreg = database.DatabaseStructures.TableStructureByDescriptor("MESREG");
    ASSERT_NE(mesreg, nullptr);
    EXPECT_EQ(database.MESREGField_PARSMPID, mesreg->FieldDefs.FindFieldIndex("PARSMPID"));
    EXPECT_EQ(database.MESREGField_VARNIKGUID, mesreg->FieldDefs.FindFieldIndex("VARNIKGUID"));
    // The sample date holds its time; the registered structure stays the system's own.
    const sql::TVDOFieldDef* sampleDate =
        mesreg->FieldDefs.GetFieldDef_Intf(mesreg->FieldDefs.FindFieldIndex("SMPDATE"));
    ASSERT_NE(sampleDate, nullptr);
    EXPECT_EQ(sampleDate->GetFieldType(), varnft_Date);
    // The logical type is the same everywhere, but the physical one may be either of these two, as
    // the lambda runs on different engines.
    EXPECT_TRUE(sampleDate->GetPhysicalDataType() == ftDateTime || sampleDate->GetPhysicalDataType() == ftTimeStamp)
        << sampleDate->GetPhysicalDataType();
    EXPECT_TRUE(Contains(UpperIndexNames(connection, "VARNIK_MES_MESREG"), "VARNIK_MES_MESREG_C1"));

    database.VarnikClose();
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    EXPECT_EQ(database.CheckedDBVersion, 9);
    EXPECT_FALSE(database.INFO_IsEmptyDatabase());
    EXPECT_TRUE(database.DatabaseStructures.StructureChecked("MESSTRS"));
    // Not empty any more: preparing does nothing.
    const std::int32_t registered = database.DatabaseStructures.Count();
    database.STRUCTURE_PrepareDatabase();
    EXPECT_EQ(database.DatabaseStructures.Count(), registered);
  });
}

TEST_F(SystemTablesTest, AMissingMeasurementRegistryIsCreatedInCheckMode) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    // Brings the system tables into being first, so that the drop below leaves the measurement
    // registry as the one that is missing.
    database.STRUCTURE_CheckSystemTables(true);
    database.VDODatabase->DropTableInDB("VARNIK_MES_MESREG");
    database.VarnikClose();
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    EXPECT_TRUE(database.VDODatabase->TableInDBExists("VARNIK_MES_MESREG"));
    EXPECT_TRUE(database.DatabaseStructures.StructureChecked("MESREG"));
    // A table that does not match its structure stops the check and closes the database.
    database.VDODatabase->DropTableInDB("VARNIK_SYS_STFGRP");
    database.VarnikClose();
    // The opening that rebuilds a lost VARNIK_MES_MESREG refuses a lost VARNIK_SYS_STFGRP, and the
    // error reaches the caller of VarnikOpen.
    EXPECT_THROW(database.VarnikOpen(true, "", true), EVarnikError);
    EXPECT_FALSE(database.VDODatabase->IsOpen());
  });
}

TEST_F(SystemTablesTest, ShorterTextColumnsAreWidened) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    TVDOBASDatabase& connection = *database.VDODatabase;
    struct Case {
      const char* Name;
      bool ExtraIndexOnShortName;
    };
    for (const Case& c : {Case{"plain", false}, Case{"indexed", true}}) {
      SCOPED_TRACE(c.Name);
      std::unique_ptr<sql::TVDOTable> narrow = database.TABLE_CreateFromSystemStructure("LOCREG");
      sql::TVDOFieldDefs& defs = narrow->FieldDefs();
      // Only this length departs from the system structure, so the later check has a single
      // difference to act on.
      defs.GetFieldDef_Intf(defs.FindFieldIndex("SHORTNAME"))->SetFieldLen(80);
      connection.CreateTableInDB(defs, "VARNIK_LOC_LOCREG");
      // The row shows that widening keeps the data, including a character outside ASCII.
      connection.ExecuteSQL(
          "INSERT INTO VARNIK_LOC_LOCREG (PRJ_ID, LOCID, INVID, SHORTNAME) VALUES "
          "('P1', 1, 'INV1', 'Brunnen ä')");
      if (c.ExtraIndexOnShortName)
        connection.ExecuteSQL("CREATE INDEX VARNIK_X_SHORTNAME ON VARNIK_LOC_LOCREG (SHORTNAME)");
      // Taken after the extra index is made, so in the indexed case this list contains
      // VARNIK_X_SHORTNAME as well.
      const std::vector<std::string> before = UpperIndexNames(connection, "VARNIK_LOC_LOCREG");
      // If the column did not start at 80, finding 254 later would prove nothing.
      ASSERT_EQ(ColumnLength(database, "VARNIK_LOC_LOCREG", "SHORTNAME"), 80);

      database.STRUCTURE_CheckSystemTable("LOC_", "LOCREG", tddl_Check, {ctopt_AppendExtendedFields}, TStringList());
      EXPECT_EQ(ColumnLength(database, "VARNIK_LOC_LOCREG", "SHORTNAME"), 254);
      EXPECT_TRUE(connection.TableInDBExists("VARNIK_LOC_LOCREG"));
      EXPECT_EQ(Values(connection, "SELECT SHORTNAME FROM VARNIK_LOC_LOCREG"), std::vector<std::string>{"Brunnen ä"});
      const std::vector<std::string> after = UpperIndexNames(connection, "VARNIK_LOC_LOCREG");
      if (c.ExtraIndexOnShortName) {
        // Rebuilt from the structure: its own indexes back, the foreign one gone.
        EXPECT_FALSE(Contains(after, "VARNIK_X_SHORTNAME"));
        for (const std::string& name : before)
          if (name != "VARNIK_X_SHORTNAME") {
            EXPECT_TRUE(Contains(after, name)) << name;
          }
      } else {
        // Without a foreign index the whole list must be unchanged, neither losing nor gaining a
        // name.
        EXPECT_EQ(after, before);
      }
      const TDatabaseStructure* registered = database.DatabaseStructures.TableStructureByDescriptor("LOCREG");
      ASSERT_NE(registered, nullptr);
      EXPECT_EQ(
          registered->FieldDefs.GetFieldDef_Intf(registered->FieldDefs.FindFieldIndex("SHORTNAME"))->GetFieldLen(),
          254);
      // The layout and the table are both removed so that the indexed case starts afresh; a table
      // left behind would collide with its CreateTableInDB.
      database.DatabaseStructures.DeleteTableStructure("LOCREG");
      connection.DropTableInDB("VARNIK_LOC_LOCREG");
    }
  });
}

}  // namespace
}  // namespace varnik
