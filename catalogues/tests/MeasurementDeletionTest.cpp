// Conditions on the sample register and the deletion of measurement data: the condition texts
// as a table, and on every engine an object's rows removed from every table of its data types
// while other objects and projects keep theirs.
#include "catalogues/measurements/MeasurementDeletion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/measurements/DataTypeAdding.h"
#include "catalogues/measurements/DataTypeTables.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/MeasurementSystemData.h"
#include "catalogues/measurements/ParameterGroups.h"
#include "catalogues/tests/support/CatalogueTestSupport.h"
#include "catalogues/tests/support/DataTypeTestSupport.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "core/util/VarnikError.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "sql/BASDatabase.h"

namespace varnik {
namespace {

// Checks the measurement deletion calls by comparing complete table contents before and after each
// call. A plain table test first covers the condition texts, without a database. The other tests
// share a fixture that builds source data types and object types in memory, writes them with a
// fixed set of objects and rows to a fresh database on each engine, and reads the INVIDs back as a
// sorted list of text lines. Prepare has to run first in every database test, because the row
// snapshots and lookups use the description it loads. Expected lists are derived from the snapshot
// taken before the call, so a row lost or kept by mistake in any member table shows up.
TEST(MeasurementConditionTest, TheRegisterConditionFollowsTheFirstID) {
  struct TCase {
    std::vector<std::string> IDs;
    // True compares SMPID with unquoted integers, false compares INVID with quoted text.
    bool SampleIDs;
    std::string Expected;
  };
  // Without IDs the result is empty, so not even the data type is compared. In the second case the
  // first entry consists of wildcards alone: it restricts nothing, the INVID clause is dropped and
  // the exact ID after it is ignored. Exact IDs are joined with OR inside parentheses, so that the
  // AND with DAT_TYPE applies to all of them. Quotes are doubled, a backslash stays as it is, and
  // the sample ID " 7" comes out as the number 7.
  const std::vector<TCase> cases = {
      {{}, false, ""},
      {{"________________", "P000010001BOR001"}, false, "(DAT_TYPE = 'D''1')"},
      // A pattern uses only the first entry.
      {{"P00001____BOR___", "P000020001BOR001"}, false, "(DAT_TYPE = 'D''1') AND (INVID LIKE 'P00001____BOR___')"},
      {{"P000010001BOR001", "O'NEIL0001BOR00\\"},
       false,
       "(DAT_TYPE = 'D''1') AND (INVID = 'P000010001BOR001' OR INVID = 'O''NEIL0001BOR00\\')"},
      {{"12", " 7"}, true, "(DAT_TYPE = 'D''1') AND (SMPID = 12 OR SMPID = 7)"},
  };
  for (const TCase& c : cases) {
    TStringList ids;
    for (const std::string& id : c.IDs) ids.Add(id);
    EXPECT_EQ(MEASUREMENTS_GetIDConditionMESREG(ids, "D'1", c.SampleIDs), c.Expected) << ids.Text();
  }
  // An SMPID that is no integer is refused: an empty clause would select every sample.
  EXPECT_THROW(MEASUREMENTS_GetIDConditionMESREG(TStringList{"12", "1 OR 1=1"}, "D40", true), EVarnikError);
}

// Bases are constructed in the order listed and before the members. TCatalogueClassesProvided is
// therefore in place before FSource and FDefinitions call CreateRoot, and it is destroyed after
// them.
class MeasurementDeletionTest : private TCatalogueClassesProvided, public TModelDatabaseTest {
 protected:
  MeasurementDeletionTest() : TModelDatabaseTest("mesdelete") {}

  // D40 (small model) and L50 (large model) flat, K10 complex with K11 below it; all listed
  // for the investigation type "BOH".
  static std::unique_ptr<TGClass_MeasurementDescription> SourceDescription() {
    auto source = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
    TGClass_MeasurementInvType* invType = source->GetInvTypes()->AddInvType("BOH");
    invType->GetDisplayName_LocalizeStrings()->SetupNew("Bohrung");
    // Gives each data type the same single Double parameter WERT in group G01, so the tests can
    // use one field name for the small and the large model.
    const auto add = [&](TGClass_MeasurementDataTypes& dataTypes, const char* descriptor) -> TGClass_MeasurementDataType& {
      TGClass_MeasurementDataType* dataType = dataTypes.AddDataType(descriptor);
      dataType->DisplayName_LocalizeStrings()->SetString(gstr_automatic, std::string("Typ ") + descriptor);
      TGClass_FieldDef* def = dataType->ImportFromXLSGetFieldDefAndGroup("G01", "WERT");
      def->SetField_Name("WERT");
      def->SetFieldTypeType(varnft_Double);
      def->SetField_Grp("G01");
      return *dataType;
    };
    // The roots must be added before the lookups by descriptor below, whose results are
    // dereferenced at once. Only these three are entered in the investigation type's own list; K11
    // is reached through K10's group.
    for (const char* flat : {"D40", "L50", "K10"}) {
      add(*source->GetDataTypes(), flat);
      invType->GetDataTypes()->AddString(flat);
    }
    // Switches L50 to the large model, which gives it three tables where the other data types have
    // two.
    source->GetDataTypes()->FindByDescriptor("L50")->TABLE_SetLDM();
    TGClass_MeasurementDataTypeGroup* group =
        source->GetDataTypes()->FindByDescriptor("K10")->MeasurementDataTypeGroups()->AddGroup("Schichten");
    group->SetGUID("{5B0C1F66-2E7A-4C3D-9A41-0D8E6F1B2C33}");
    add(*group->MeasurementDataTypes(), "K11");
    return source;
  }

  // BOHR: its main table has the investigation type "BOH"; PEGEL's has none.
  static std::unique_ptr<TGClass_ObjectTypeDefinitions> SourceDefinitions() {
    auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    for (const char* descriptor : {"BOHR", "PEGEL"}) {
      auto* objectType = static_cast<TGClass_ObjectType*>(
          definitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
      objectType->SetDescriptor(descriptor);
      objectType->SetOptions(3);
      const std::string table = std::string(descriptor) + "HEAD";
      objectType->AddCoreTableDescriptor(table);
      TGClass_TableStructure* structure = definitions->AddCoreTableStructure(table);
      structure->GetDescription()->SetTab_Type(1);
      // This is the one difference between the two object types. It decides whether an object type
      // has data types at all, and so which member tables a deletion or an INVID change touches.
      if (std::string(descriptor) == "BOHR") structure->GetDescription()->SetTab_InvestigationType("BOH");
      structure->GetFieldDefs()->AddField("LOCID", "N", 4, 0, 1, 0, "");
      structure->GetFieldDefs()->AddField("RECID", "N", 4, 0, 2, 0, "");
    }
    return definitions;
  }

  // Objects P00001/1 and P00001/2 and P00002/1 of BOHR and P00001/3 of PEGEL, each with one
  // sample per data type and a row in every table of it.
  void Prepare(TGClass_Database& database) {
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    database.STRUCTURE_PrepareDatabase();
    MEASUREMENTS_LoadSystemData(database);
    const TObjectTypeRegisterOptions options{otrop_WithoutLoadingDictionaries};
    for (const char* objectType : {"BOHR", "PEGEL"})
      ASSERT_TRUE(database.OBJECTTYPE_Register(objectType, FDefinitions.get(), options, {}, {}));
    // Only roots are passed. K11 comes along with K10, which is why the loop over
    // DataTypesPreOrder below meets four data types.
    for (const char* root : {"D40", "L50", "K10"})
      ASSERT_TRUE(
          MEASUREMENTS_ROOT_AddDataType(database, *FSource->GetDataTypes()->FindByDescriptor(root), 0, nullptr, nullptr));
    // Loaded again now that the data types have been added: the loops below take them from the
    // database's own description, not from FSource.
    MEASUREMENTS_LoadSystemData(database);
    std::int64_t smpid = 0;
    for (const auto& [project, location, objectType] : kObjects) {
      InsertRow(database, "LOC_LOCREG", "PRJ_ID,LOCID,LOCTYPE,OPT_PARAM",
                {{"P1", std::string(project)}, {"P2", std::int64_t{location}}, {"P3", std::string(objectType)},
                 {"P4", std::int64_t{0}}});
      // P00001 with location 1 gives P000010001BOH001. The fixed "000" keeps the ID at 16
      // characters only for locations of one digit.
      const std::string invid = std::string(project) + "000" + std::to_string(location) + "BOH001";
      for (const TGClass_MeasurementDataType* dataType : DatabaseMeasurementDescription(database)->DataTypesPreOrder()) {
        // Counts on across objects and data types, so the 4 objects with 4 data types use the
        // SMPIDs 1 to 16 without a repeat.
        ++smpid;
        InsertRow(database, "MES_MESREG", "SMPID,INVID,DAT_TYPE,INV_TYPE",
                  {{"P1", smpid}, {"P2", invid}, {"P3", dataType->Descriptor()}, {"P4", std::string("BOH")}});
        // The TAB01 table takes one row per sample and has no PARAM_DESC here. The other tables
        // also get a parameter descriptor, for example D4000001 for D40.
        for (const TDataTypeTable& table : MEASUREMENTS_DataTypeTables(*dataType))
          InsertRow(database, "MES_" + table.Descriptor,
                    table.TableType == dttt_tab01 ? "INVID,SMPID" : "INVID,SMPID,PARAM_DESC",
                    table.TableType == dttt_tab01
                        ? std::vector<TVDOParam>{{"P1", invid}, {"P2", smpid}}
                        : std::vector<TVDOParam>{{"P1", invid}, {"P2", smpid}, {"P3", dataType->Descriptor() + "00001"}});
      }
    }
  }

  // Every table's INVIDs as "table INVID", sorted.
  static std::vector<std::string> Rows(TGClass_Database& database) {
    std::vector<std::string> rows;
    std::vector<std::string> tables{"MESREG"};
    for (const TGClass_MeasurementDataType* dataType : DatabaseMeasurementDescription(database)->DataTypesPreOrder())
      for (const TDataTypeTable& table : MEASUREMENTS_DataTypeTables(*dataType)) tables.push_back(table.Descriptor);
    for (const std::string& table : tables)
      for (const std::string& invid :
           Values(*database.VDODatabase, "SELECT INVID FROM " + database.SQL_GetTableName("MES_" + table)))
        rows.push_back(table + " " + invid);
    std::sort(rows.begin(), rows.end());
    return rows;
  }

  // The leading blank ties the search to the start of the INVID, because rows have the form "table
  // INVID". The list is taken by value, so the caller's snapshot stays as it was.
  static std::vector<std::string> Without(std::vector<std::string> rows, const std::string& invidStart) {
    std::erase_if(rows, [&](const std::string& row) { return row.find(" " + invidStart) != std::string::npos; });
    return rows;
  }

  struct TObject {
    const char* Project;
    std::int32_t Location;
    const char* ObjectType;
  };
  // P00001/1 shares its project with two objects and its location number with P00002/1. A deletion
  // that looked at the project alone or the location alone would remove too much and be noticed.
  static constexpr TObject kObjects[] = {
      {"P00001", 1, "BOHR"}, {"P00001", 2, "BOHR"}, {"P00002", 1, "BOHR"}, {"P00001", 3, "PEGEL"}};

  std::unique_ptr<TGClass_MeasurementDescription> FSource = SourceDescription();
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = SourceDefinitions();
};

TEST_F(MeasurementDeletionTest, DeletingAnObjectReachesEveryTableOfItsDataTypesOnly) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Prepare(database);
    const std::vector<std::string> before = Rows(database);
    // Per object there are 4 register rows, then 2 rows for D40, 3 for L50, 2 for K10 and 2 for
    // K11. That makes 13, and 52 for the four objects. The check keeps later comparisons from
    // passing on empty tables.
    ASSERT_EQ(before.size(), 4U * (4 + 2 + 3 + 2 + 2));

    MEASUREMENTS_DeleteObject(database, "P00001", 1);
    const std::vector<std::string> afterFirst = Rows(database);
    // 13 of the 52 rows must go, one object's share, and the other 39 stay.
    EXPECT_EQ(afterFirst, Without(before, "P000010001"));

    // An object type without data types still loses its register rows, and only those.
    MEASUREMENTS_DeleteObject(database, "P00001", 3);
    std::vector<std::string> expected = afterFirst;
    // std::erase removes all four equal register lines. The object's 9 rows in the member tables
    // stay in the expected list, as PEGEL names no investigation type that would lead to them.
    std::erase(expected, "MESREG P000010003BOH001");
    EXPECT_EQ(Rows(database), expected);

    // A project ID that is no project ID never reaches the pattern.
    for (const char* invalid : {"P_0001", "P0000%", "p00002", "P0002"}) {
      SCOPED_TRACE(invalid);
      EXPECT_THROW(MEASUREMENTS_DeleteObject(database, invalid, 1), EVarnikError);
    }
    EXPECT_EQ(Rows(database), expected);
  });
}

TEST_F(MeasurementDeletionTest, SubDataTypesAreDeletedBeforeTheirRoot) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Prepare(database);
    // The root's first table fails its statement: the sub data type was deleted already.
    database.VDODatabase->DropTableInDB(VDO_GetPrefixTabName("MES_K10TAB01"));
    database.VDODatabase->VDO_ExecuteSQL("CREATE TABLE " + database.SQL_GetTableName("MES_K10TAB01") +
                                         " (OTHER INTEGER)");
    // Covers the three objects of P00001, so an untouched table still returns 3 rows.
    const std::string where = "INVID LIKE 'P00001%'";
    EXPECT_THROW(MEASUREMENTS_ROOT_DeleteData(database, *DatabaseMeasurementDescription(database)->
                                                             DATATYPE_ROOT_FindDataType("K10"),
                                              where),
                 EVarnikError);
    const auto count = [&](const char* table) {
      return Values(*database.VDODatabase,
                    "SELECT INVID FROM " + database.SQL_GetTableName(std::string("MES_") + table) + " WHERE " + where)
          .size();
    };
    EXPECT_EQ(count("K11TAB01"), 0U);
    EXPECT_EQ(count("K11TAB02"), 0U);
    // The failure at K10TAB01 leaves the root's second table and the register as they were: 3 rows
    // here, and 3 objects with 4 data types, 12 rows, in MESREG. The register still lists the
    // samples whose data could not be removed.
    EXPECT_EQ(count("K10TAB02"), 3U);
    EXPECT_EQ(count("MESREG"), 3U * 4U);
  });
}

TEST_F(MeasurementDeletionTest, CountsReadTheRegisterAndTheParametersTables) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Prepare(database);
    TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(database);
    TGClass_MeasurementDataType& flat = *description->DATATYPE_ROOT_FindDataType("D40");
    TGClass_MeasurementDataType& large = *description->DATATYPE_ROOT_FindDataType("L50");
    // Each of the four objects has one sample per data type, so a root and a sub data type both
    // count 4.
    EXPECT_EQ(MEASUREMENTS_CountRecords(database, flat), 4);
    EXPECT_EQ(MEASUREMENTS_CountRecords(database, "K11", "BOH"), 4);
    // The quote must be escaped: the expected answer is a count of 0, not a failed statement. The
    // same holds for K'1 below.
    EXPECT_EQ(MEASUREMENTS_CountRecords(database, "K11", "B'H"), 0);
    EXPECT_TRUE(MEASUREMENTS_DataTypeExist(database, "K11"));
    EXPECT_FALSE(MEASUREMENTS_DataTypeExist(database, "K'1"));

    // Small model: the filled cells of the column; large model: the rows of the parameter.
    EXPECT_EQ(MEASUREMENTS_CountFieldValues(database, flat, "WERT"), 0);
    database.VDODatabase->VDO_ExecuteSQL("UPDATE " + database.SQL_GetTableName("MES_D40TAB01") +
                                         " SET WERT = 2 WHERE INVID = 'P000010001BOH001'");
    EXPECT_EQ(MEASUREMENTS_CountFieldValues(database, flat, "WERT"), 1);
    const TGClass_FieldDef& value = *large.MESPARAM_DATTYPE_FindFieldDef("WERT");
    // Starts at 0 even though Prepare has filled L50's tables: the descriptor it wrote, L5000001,
    // does not count as the parameter WERT.
    EXPECT_EQ(MEASUREMENTS_CountFieldValues(database, large, "WERT"), 0);
    // 901 and 902 lie clear of the SMPIDs 1 to 16 that Prepare has used. The descriptor comes from
    // MEASUREMENTS_ParameterDescriptor, so these two rows do belong to WERT.
    for (std::int64_t smpid : {901, 902})
      InsertRow(database, "MES_L50VAL01", "INVID,SMPID,PARAM_DESC",
                {{"P1", std::string("P000010001BOH001")}, {"P2", smpid},
                 {"P3", MEASUREMENTS_ParameterDescriptor(large, value)}});
    EXPECT_EQ(MEASUREMENTS_CountFieldValues(database, large, "WERT"), 2);
    // A parameter the data type lacks asks nothing: not even a missing table fails.
    database.VDODatabase->DropTableInDB(VDO_GetPrefixTabName("MES_D40TAB01"));
    EXPECT_EQ(MEASUREMENTS_CountFieldValues(database, flat, "FEHLT"), 0);
  });
}

TEST_F(MeasurementDeletionTest, AnINVIDChangeMovesEveryMemberTableAndTheRegister) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Prepare(database);
    const std::vector<std::string> before = Rows(database);
    // PEGEL uses no data type: nothing moves, not even its register rows.
    MEASUREMENTS_ChangeINVID(database, "PEGEL", "P000010003BOH001", "P000090003BOH001");
    EXPECT_EQ(Rows(database), before);

    MEASUREMENTS_ChangeINVID(database, "BOHR", "P000010001BOH001", "P000090009BOH001");
    std::vector<std::string> expected;
    // Both INVIDs are 16 characters long, so the text is replaced in place. This touches 13 of the
    // 52 lines: 4 from the register and 9 from the member tables.
    for (std::string row : before) {
      if (const std::size_t at = row.find("P000010001BOH001"); at != std::string::npos)
        row.replace(at, 16, "P000090009BOH001");
      expected.push_back(row);
    }
    // The changed lines now sort behind those of P00001 and P00002 in their table, while Rows
    // returns a sorted list.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Rows(database), expected);
    // Looks directly at the second table of the sub data type, which is reached only through K10.
    // One row is right, since the object has one K11 sample.
    EXPECT_EQ(Values(*database.VDODatabase, "SELECT INVID FROM " + database.SQL_GetTableName("MES_K11TAB02") +
                                                " WHERE INVID = 'P000090009BOH001'")
                  .size(),
              1U);
  });
}

TEST_F(MeasurementDeletionTest, RemovingAComplexTakesItsSubDataTypesSamplesAndRows) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Prepare(database);
    TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(database);
    // K11 is found but lies below K10, and a sub data type is refused for deletion on its own. The
    // root has to be deleted, as is done next.
    EXPECT_EQ(RaisedError([&] { MEASUREMENTS_DeleteDataType(database, *description->DATATYPE_COMPLEX_FindDataType("K11")); })
                  .what(),
              std::string("IERR:20120320"));
    // Has K11TAB01 noted as checked first; otherwise the later expectation that the deletion
    // forgets this structure would hold without proving anything.
    MEASUREMENTS_CheckDataTypeStructures(database, *description->DATATYPE_COMPLEX_FindDataType("K11"));
    ASSERT_TRUE(database.DatabaseStructures.StructureChecked("K11TAB01"));

    MEASUREMENTS_DeleteDataType(database, *description->DATATYPE_ROOT_FindDataType("K10"));
    for (const char* table : {"MES_K10TAB01", "MES_K10TAB02", "MES_K11TAB01", "MES_K11TAB02"})
      EXPECT_FALSE(database.VDODatabase->TableInDBExists(database.SQL_GetTableName(table))) << table;
    // Cuts values to their first three characters, the length of the data type descriptors here.
    // DISTINCT works on the full values, so two different values with the same start would give
    // two entries and fail the comparison.
    const auto column = [&](std::string_view table, std::string_view name) {
      std::vector<std::string> values = Values(
          *database.VDODatabase, "SELECT DISTINCT " + std::string(name) + " FROM " + database.SQL_GetTableName(table));
      for (std::string& value : values) value = value.substr(0, 3);
      std::sort(values.begin(), values.end());
      return values;
    };
    EXPECT_EQ(column("MES_MESREG", "DAT_TYPE"), (std::vector<std::string>{"D40", "L50"}));
    EXPECT_EQ(column("SYS_DATTYPES", "DAT_TYPE"), (std::vector<std::string>{"D40", "L50"}));
    EXPECT_EQ(column("SYS_STFGRP", "DAT_TYPE"), (std::vector<std::string>{"D40", "L50"}));
    EXPECT_EQ(column("SYS_MESSTRS", "TAB_DESC"), (std::vector<std::string>{"D40", "L50"}));
    EXPECT_EQ(column("SYS_INVTABS", "DAT_TYPE"), (std::vector<std::string>{"D40", "L50"}));
    // K10 with K11 is the only nesting in the source, so no relation may remain.
    EXPECT_TRUE(column("SYS_DATRELAT", "DAT_TYPE").empty());
    // Looks at the description in memory before it is loaded again: the deletion itself must have
    // taken the sub data type out.
    EXPECT_EQ(description->DATATYPE_COMPLEX_FindDataType("K11"), nullptr);
    EXPECT_FALSE(database.DatabaseStructures.StructureChecked("K11TAB01"));
    // After loading from the database, K10 must still be missing, which shows that its system rows
    // are gone and not just the object in memory.
    MEASUREMENTS_LoadSystemData(database);
    EXPECT_EQ(DatabaseMeasurementDescription(database)->DATATYPE_COMPLEX_FindDataType("K10"), nullptr);
  });
}

TEST_F(MeasurementDeletionTest, TheObjectTypesOfAProjectAreListedOnceInTheirOrder) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Prepare(database);
    // AQUA was never registered as an object type, so it can only come from this register row. It
    // is inserted last but expected first, which shows that the order does not follow insertion.
    InsertRow(database, "LOC_LOCREG", "PRJ_ID,LOCID,LOCTYPE,OPT_PARAM",
              {{"P1", std::string("P00002")}, {"P2", std::int64_t{7}}, {"P3", std::string("AQUA")},
               {"P4", std::int64_t{0}}});
    // BOHR has two objects in P00001 but is listed once. An empty project stands for all projects,
    // and a project ID with a quote finds nothing instead of breaking the statement.
    const struct {
      const char* Project;
      std::vector<std::string> Expected;
    } cases[] = {{"P00001", {"BOHR", "PEGEL"}}, {"P00002", {"AQUA", "BOHR"}}, {"", {"AQUA", "BOHR", "PEGEL"}},
                 {"P'0001", {}}};
    TStringList types;
    // The entry must vanish on the first call, and each later call must replace the previous
    // result: the list is filled anew, not appended to.
    types.Add("stale");
    for (const auto& c : cases) {
      database.OBJECTTYPE_GetObjectTypes(types, c.Project);
      EXPECT_EQ(types.Lines(), c.Expected) << c.Project;
    }
  });
}

TEST_F(MeasurementDeletionTest, StructuresOfAnotherModelAreForgotten) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Prepare(database);
    TGClass_MeasurementDataType& flat = *DatabaseMeasurementDescription(database)->DATATYPE_ROOT_FindDataType("D40");
    MEASUREMENTS_CheckDataTypeStructures(database, flat);
    // Changes the model after the structures were checked for the small one, so what is remembered
    // for D40's tables no longer fits the data type.
    flat.TABLE_SetLDM();
    MEASUREMENTS_RemoveUselessStructures(database);
    EXPECT_FALSE(database.DatabaseStructures.StructureChecked("D40TAB01"));
    EXPECT_FALSE(database.DatabaseStructures.StructureChecked("D40TAB02"));
    // The table name follows the current model of the data type: D40VAL01 in the large model and
    // D40TAB01 after switching back. The call gets no database, so neither table needs to exist
    // for it.
    const TGClass_FieldDef& value = *flat.MESPARAM_DATTYPE_FindFieldDef("WERT");
    EXPECT_EQ(MEASUREMENTS_GetParameterTableName(flat, value), VDO_GetPrefixTabName("MES_D40VAL01"));
    flat.TABLE_SetSDM();
    EXPECT_EQ(MEASUREMENTS_GetParameterTableName(flat, value), VDO_GetPrefixTabName("MES_D40TAB01"));
  });
}

}  // namespace
}  // namespace varnik
