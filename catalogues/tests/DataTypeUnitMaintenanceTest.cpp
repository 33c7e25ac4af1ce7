// The data types' half of the unit maintenance at opening on every engine: one parameter row
// rewritten alone, dynamic units converted into SYS_MESSTRS, missing units completed.
#include "catalogues/measurements/DataTypeUnitMaintenance.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "catalogues/CatalogueServices.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/MeasurementServices.h"
#include "catalogues/measurements/MeasurementTables.h"
#include "catalogues/measurements/ParameterGroups.h"
#include "catalogues/tests/support/DataTypeTestSupport.h"
#include "catalogues/tests/support/CatalogueTestSupport.h"
#include "core/app/CoreStart.h"
#include "core/text/Trim.h"
#include "model/tables/FieldDefs.h"
#include "core/util/Messages.h"
#include "database/model/SubsystemInterfaces.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "sql/SqlDialect.h"

namespace varnik {
namespace {

// The private base comes first, so the catalogue classes are there before the test database is
// built and until after it is gone.
class DataTypeUnitMaintenanceTest : private TCatalogueClassesProvided, public TModelDatabaseTest {
 protected:
  DataTypeUnitMaintenanceTest() : TModelDatabaseTest("mesunits") {
    // The registrations are shared by the whole process. Resetting before registering, and again
    // in the destructor, lets each test start from what its own constructor registers.
    ResetCoreSystemFileStepsForTests();
    RegisterMeasurementServices();
  }
  ~DataTypeUnitMaintenanceTest() override {
    // Runs after each test, although only the completion test creates a system description itself.
    // The destructor body comes before the base destructors, so the catalogue classes are still
    // provided here.
    FreeSystemMeasurementDescription();
    ResetCoreSystemFileStepsForTests();
    ResetSubsystemInterfaces();
  }

  // A database with system tables, one object type (GEN_OPT as given) and the data type "D40"
  // whose group G01 holds TEMP with the given unit and PH without one; left closed.
  static void PrepareDatabase(TGClass_Database& database, std::int64_t objectTypeOptions, std::string_view unit) {
    // ASSERT_TRUE returns from the function it stands in, so this helper has to keep its void
    // return type.
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    // The SYS_ tables must exist before the rows below can be inserted.
    database.STRUCTURE_CheckSystemTables(true);
    // GEN_OPT is the switch between the tests: with bit 6 set the next opening converts dynamic
    // units, with 0 it has none to convert. The rows that follow complete the object type: BOHR
    // points to the table LOCHEAD, which has the single field LOCID.
    InsertRow(database, "SYS_LOCTYPES", "GEN_DESC,GEN_NAME,GEN_OPT",
            {{"P1", std::string("BOHR")}, {"P2", std::string("Bohrung")}, {"P3", objectTypeOptions}});
    InsertRow(database, "SYS_LOCTABS", "GEN_DESC,TAB_DESC", {{"P1", std::string("BOHR")}, {"P2", std::string("LOCHEAD")}});
    InsertRow(database, "SYS_LOCTABTY", "TAB_DESC,TAB_NAME,TAB_TYPE,TAB_OPT,TAB_TRC,INV_TYPE",
            {{"P1", std::string("LOCHEAD")}, {"P2", std::string("Kopf")}, {"P3", std::int64_t{17}},
             {"P4", std::int64_t{0}}, {"P5", std::int64_t{0}}, {"P6", std::string()}});
    InsertRow(database, "SYS_LOCSTRS", "TAB_DESC,FIELD_NAME,FIELD_TYPE,FIELD_LEN,FIELD_DEC,FIELD_CNT,FIELD_OPT,FIELD_LONG",
            {{"P1", std::string("LOCHEAD")}, {"P2", std::string("LOCID")}, {"P3", std::string("C")},
             {"P4", std::int64_t{10}}, {"P5", std::int64_t{0}}, {"P6", std::int64_t{1}}, {"P7", std::int64_t{0}},
             {"P8", std::string("Objekt")}});
    // The data type is linked by its keys: D40 owns the group G01, the group names the table
    // D40TAB01, and the parameters refer back to G01 through FIELD_GRP.
    InsertRow(database, "SYS_DATTYPES", "DAT_TYPE,DAT_NAME,DAT_OPT",
            {{"P1", std::string("D40")}, {"P2", std::string("Typ")}, {"P3", std::int64_t{0}}});
    InsertRow(database, "SYS_STFGRP", "DAT_TYPE,FIELD_GRP,GRP_NAME,GRP_CNT,GRP_OPT,TAB_DESC",
            {{"P1", std::string("D40")}, {"P2", std::string("G01")}, {"P3", std::string("Werte")},
             {"P4", std::int64_t{1}}, {"P5", std::int64_t{1}}, {"P6", std::string("D40TAB01")}});
    // A parameter's key is the data type's descriptor followed by a five-digit number, so D40 and
    // 1 give D4000001.
    AddParameter(database, "D4000001", "TEMP", unit, 1);
    AddParameter(database, "D4000002", "PH", "", 2);
    // The maintenance runs while a database is opened, so the rows have to be in place and the
    // database closed before a test opens it again.
    database.VarnikClose();
  }

  static void AddParameter(TGClass_Database& database, std::string_view tabDesc, std::string_view name,
                           std::string_view unit, std::int64_t count) {
    // The long text is built from the name, for example "TEMP lang", so a text taken over from the
    // system description can be told from the stored one.
    InsertRow(database, "SYS_MESSTRS",
            "TAB_DESC,FIELD_NAME,FIELD_TYPE,FIELD_LEN,FIELD_DEC,FIELD_CNT,FIELD_GRP,FIELD_LONG,FIELD_UNIT",
            {{"P1", std::string(tabDesc)}, {"P2", std::string(name)}, {"P3", std::string("N")},
             {"P4", std::int64_t{10}}, {"P5", std::int64_t{2}}, {"P6", count}, {"P7", std::string("G01")},
             {"P8", std::string(name) + " lang"}, {"P9", std::string(unit)}});
  }

  // The stored unit of each parameter row, by its key (blanks of CHAR columns dropped).
  static std::vector<std::string> StoredUnits(TGClass_Database& database, std::initializer_list<const char*> keys) {
    // The results follow the order of the keys passed in, which lets the tests compare them with a
    // plain list.
    std::vector<std::string> units;
    for (const char* key : keys) {
      const TVDOReadResult rows = database.VDODatabase->VDO_ReadSQL(
          "SELECT FIELD_UNIT FROM " + database.SQL_GetTableName("SYS_MESSTRS") + " WHERE TAB_DESC = :P1",
          {{"P1", std::string(key)}});
      // Exactly one row is expected for each key. One row with a text gives the trimmed unit, one
      // row without a text gives an empty unit, and any other number gives a text such as "rows:
      // 0", so a lost or doubled row shows up in the failed comparison.
      const std::string* unit = rows.Rows.size() == 1 ? std::get_if<std::string>(&rows.Rows[0].at(0)) : nullptr;
      units.push_back(unit != nullptr ? TrimRight(*unit) : rows.Rows.size() == 1 ? "" : "rows: " + std::to_string(rows.Rows.size()));
    }
    return units;
  }

  static TGClass_MeasurementDataType& OwnDataType(TGClass_Database& database) {
    // Reads the description held by the open database, not the system's, so the tests can compare
    // what is in memory with the stored rows.
    TGClass_MeasurementDataType* dataType =
        DatabaseMeasurementDescription(database)->GetDataTypes()->FindByDescriptor("D40");
    EXPECT_NE(dataType, nullptr);
    return *dataType;
  }
};

TEST_F(DataTypeUnitMaintenanceTest, FieldUpdateRewritesExactlyOneParameterRow) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    database.STRUCTURE_CheckSystemTables(true);
    // "A_B" and its LIKE neighbour "AXB" share a parameter name.
    auto own = NumericDataType("A_B", {"PH", "TEMP"});
    // In a LIKE pattern the underscore stands for any one character, so a pattern built from A_B
    // would also match the key AXB00001. With PH in both types, such a match would change the
    // neighbour's row as well.
    auto neighbour = NumericDataType("AXB", {"PH"});
    MEASUREMENTS_MESSTRS(database, sql::tecmd_insert, *own);
    MEASUREMENTS_MESSTRS(database, sql::tecmd_insert, *neighbour);

    TGClass_FieldDef* old = own->MESPARAM_DATTYPE_FindFieldDef("PH");
    // The change is made on a copy: the update gets the old definition and the new one separately,
    // and the old one must keep its unit until the row is written.
    auto changed = TG_Varnik::CreateRoot<TGClass_FieldDef>();
    changed->AssignClass(old);
    changed->SetField_Unit("mS/cm");
    MEASUREMENTS_MESSTRS_FIELDUPDATE(database, *own, old, *changed);
    // Only A_B00001, the PH row, may change; A_B00002 is another parameter of the same type and
    // AXB00001 the same parameter of another type.
    EXPECT_EQ(StoredUnits(database, {"A_B00001", "A_B00002", "AXB00001"}),
              (std::vector<std::string>{"mS/cm", "", ""}));
    // After a successful write the definition in memory carries the new unit too, so it agrees
    // with the row without a reload.
    EXPECT_EQ(old->Field_Unit(), "mS/cm");

    // A failed write names the parameter and the table and leaves the old definition alone.
    database.VDODatabase->DropTableInDB(VDO_GetPrefixTabName("SYS_MESSTRS"));
    changed->SetField_Unit("µS/cm");
    const EVarnikError error = RaisedError([&] { MEASUREMENTS_MESSTRS_FIELDUPDATE(database, *own, old, *changed); });
    const std::vector<std::string> lines = ErrorLines(error);
    // The message may stand at any place among the error's lines, because other lines can come
    // with it; only its exact text matters.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        GetResourceTextFmt(5247, {"PH", VDO_GetPrefixTabName("SYS_MESSTRS")})),
              lines.end());
    EXPECT_EQ(error.ErrorCategorie(), EC_VDO_Error);
    // The unit of the first, successful update is still there, which shows that memory follows the
    // database and not the other way round.
    EXPECT_EQ(old->Field_Unit(), "mS/cm");
  });
}

// Bit 6 of an object type's options marks definitions that still hold dynamic units.
constexpr std::int64_t kDynamicUnitsOption = 64;

TEST_F(DataTypeUnitMaintenanceTest, OpeningConvertsDynamicUnitsIntoTheParameterRows) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    PrepareDatabase(database, kDynamicUnitsOption, "m_ft");
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    // The dynamic unit "m_ft" becomes the fixed unit "m", while PH, which had no unit, stays
    // without one.
    EXPECT_EQ(StoredUnits(database, {"D4000001", "D4000002"}), (std::vector<std::string>{"m", ""}));
    // The description loaded by the same opening must show the converted unit as well, not the one
    // that was stored before.
    const TGClass_FieldDef* temp = OwnDataType(database).MESPARAM_DATTYPE_FindFieldDef("TEMP");
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->Field_Unit(), "m");
    // The converted rows load as they were written.
    database.VarnikClose();
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    EXPECT_EQ(OwnDataType(database).MESPARAM_DATTYPE_FindFieldDef("TEMP")->Field_Unit(), "m");
  });
}

TEST_F(DataTypeUnitMaintenanceTest, ImperialObjectsRefuseTheConversion) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    PrepareDatabase(database, kDynamicUnitsOption, "m_ft");
    // Opened through the inner database object, because VarnikOpen would already start the
    // conversion before the object row is in place.
    database.VDODatabase->VDO_OpenConfigDataBase(true);
    // This row is the only difference from the data of the conversion test, so the refusal below
    // is due to it.
    InsertRow(database, "LOC_LOCREG", "PRJ_ID,LOCID,OPT_PARAM",
            {{"P1", std::string("000001")}, {"P2", std::int64_t{1}}, {"P3", std::int64_t{5}}});
    database.VDODatabase->VDO_CloseDataBase();
    EXPECT_EQ(RaisedError([&] { database.VarnikOpen(true, "", true); }).GDError(), 8694);
    // A refused opening must not leave the connection open; the test opens it again itself to look
    // at the rows.
    EXPECT_FALSE(database.VDODatabase->IsOpen());
    database.VDODatabase->VDO_OpenConfigDataBase(true);
    // The dynamic unit is still stored as it was, so a refused conversion leaves no partly
    // converted rows behind.
    EXPECT_EQ(StoredUnits(database, {"D4000001", "D4000002"}), (std::vector<std::string>{"m_ft", ""}));
    database.VDODatabase->VDO_CloseDataBase();
  });
}

TEST_F(DataTypeUnitMaintenanceTest, OpeningCompletesMissingUnitsFromTheSystemDescription) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    // The system's D40 gives TEMP a unit and leaves PH without one.
    CreateSystemMeasurementDescription();
    // The descriptor D40, the group G01 and the parameter names repeat those of PrepareDatabase,
    // so that the system's definitions correspond to the stored rows.
    TGClass_MeasurementDataType* system = SystemMeasurementDescription()->GetDataTypes()->AddDataType("D40");
    TGClass_FieldDefs* params = DataTypeParameterGroups(*system)->AddGroup("G01", "Werte")->GetParamDefs();
    params->AddDoubleFieldDef("TEMP", "Temperatur")->SetField_Unit("°C");
    params->AddDoubleFieldDef("PH", "pH-Wert");
    // With the options 0 no conversion takes part, so a unit that appears after the opening can
    // only come from the completion.
    PrepareDatabase(database, 0, "");
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    EXPECT_EQ(StoredUnits(database, {"D4000001", "D4000002"}), (std::vector<std::string>{"°C", ""}));
    // The completion brings the system's long text along with the unit: "TEMP lang" has become
    // "Temperatur".
    EXPECT_EQ(Values(*database.VDODatabase, "SELECT FIELD_LONG FROM " + database.SQL_GetTableName("SYS_MESSTRS") +
                                                " WHERE FIELD_NAME = 'TEMP'"),
              (std::vector<std::string>{"Temperatur"}));
  });
}

}  // namespace
}  // namespace varnik
