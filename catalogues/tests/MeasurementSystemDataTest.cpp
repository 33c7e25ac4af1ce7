// Reading a database's measurement description back from its six system tables, and the
// messages of damaged tables.
#include "catalogues/measurements/MeasurementSystemData.h"

#include <gtest/gtest.h>

#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/MeasurementServices.h"
#include "core/app/CoreStart.h"
#include "database/model/SubsystemInterfaces.h"
#include "catalogues/measurements/ParameterGroups.h"
#include "catalogues/tests/support/CatalogueTestSupport.h"
#include "core/model/ValueLists.h"
#include "core/util/Messages.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"

namespace varnik {
namespace {

// The data-type classes must be offered before the database fixture registers the classes.
struct TDataTypeClassesProvided {
  TDataTypeClassesProvided() {
    // A function-local static is initialised once per process, so the classes are offered a single
    // time however many fixtures are built.
    static const bool provided = [] {
      ProvideMeasurementDataTypeClasses();
      return true;
    }();
    (void)provided;
  }
};

// Base classes are constructed in the order listed, so TDataTypeClassesProvided runs before
// TModelDatabaseTest. Swapped, the database fixture would register its classes without the
// data-type ones.
class MeasurementSystemDataTest : private TDataTypeClassesProvided, public TModelDatabaseTest {
 protected:
  MeasurementSystemDataTest() : TModelDatabaseTest("mesload") {}

  // Opening comes first, and the check has to run before the first InsertRow(), which needs the
  // system tables.
  static void OpenWithSystemTables(TGClass_Database& database) {
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    database.STRUCTURE_CheckSystemTables(true);
  }

  // The end of tabDesc carries the parameter's number: "A_B00002" belongs to data type "A_B" and
  // has number 2. The count goes into FIELD_CNT, which orders the rows within their group.
  static void AddParameter(TGClass_Database& database, std::string_view tabDesc, std::string_view name,
                           std::string_view group, std::int64_t count) {
    // A row needs its long name: the field definition refuses one without (1896).
    InsertRow(database, "SYS_MESSTRS",
           "TAB_DESC,FIELD_NAME,FIELD_TYPE,FIELD_LEN,FIELD_DEC,FIELD_CNT,FIELD_GRP,FIELD_LONG",
           {{"P1", std::string(tabDesc)}, {"P2", std::string(name)}, {"P3", std::string("N")},
            {"P4", std::int64_t{10}}, {"P5", std::int64_t{2}}, {"P6", count}, {"P7", std::string(group)},
            {"P8", std::string(name) + " long"}});
  }

  // Gives name and number as one text, for example "PH#7", group by group in stored order, so that
  // one comparison covers membership, order and numbers.
  static std::vector<std::string> ParameterNames(const TGClass_MeasurementDataType& dataType) {
    std::vector<std::string> names;
    auto* groups = static_cast<TGClass_MeasurementParameterGroups*>(dataType.MeasurementParameterGroups());
    for (std::int32_t g = 0; g < groups->GroupCount(); ++g) {
      const TGClass_FieldDefs* params = groups->Group(g)->GetParamDefs();
      for (std::int32_t i = 0; i < params->FieldCount(); ++i)
        names.push_back(params->FieldDef(i)->Field_Name() + "#" + std::to_string(params->FieldDef(i)->Param_ID()));
    }
    return names;
  }
};

TEST_F(MeasurementSystemDataTest, TablesReadBackIntoTheDescription) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    OpenWithSystemTables(database);
    InsertRow(database, "SYS_INVTYPES", "INV_TYPE,INV_NAME,INV_OPT", {{"P1", std::string("BOH")},
                                                                  {"P2", std::string("Bohrung")},
                                                                  {"P3", std::int64_t{5}}});
    // Written in lower case on purpose: the row must still reach the investigation type "BOH".
    InsertRow(database, "SYS_INVTABS", "INV_TYPE,DAT_TYPE", {{"P1", std::string("boh")}, {"P2", std::string("A_B")}});
    // "_" stands for any one character in a LIKE pattern, so a pattern made from "A_B" would match
    // "AXB" as well. Both data types get a group "G01", so a mix-up would show as parameters under
    // "AXB".
    for (const char* dataType : {"A_B", "AXB"})
      InsertRow(database, "SYS_DATTYPES", "DAT_TYPE,DAT_NAME,DAT_OPT",
             {{"P1", std::string(dataType)}, {"P2", std::string("Typ ") + dataType}, {"P3", std::int64_t{0}}});
    for (const char* dataType : {"A_B", "AXB"})
      InsertRow(database, "SYS_STFGRP", "DAT_TYPE,FIELD_GRP,GRP_NAME,GRP_CNT,GRP_OPT,TAB_DESC",
             {{"P1", std::string(dataType)}, {"P2", std::string("G01")}, {"P3", std::string("Werte")},
              {"P4", std::int64_t{1}}, {"P5", std::int64_t{1}}, {"P6", std::string(dataType) + "TAB01"}});
    // Rows of one group come in FIELD_CNT order; "AXB" has no row of its own, and the lower-case
    // key still belongs to "A_B" by the load's rule.
    AddParameter(database, "A_B00002", "TEMP", "G01", 2);
    AddParameter(database, "a_b00007", "PH", "G01", 1);
    AddParameter(database, "A_Bxxxxx", "LF", "G01", 3);
    MEASUREMENTS_LoadSystemData(database);
    const TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(database);
    ASSERT_NE(description, nullptr);

    const TGClass_MeasurementInvType* invType = description->GetInvTypes()->FindInvType("BOH");
    ASSERT_NE(invType, nullptr);
    EXPECT_EQ(invType->GetDataTypes()->Count(), 1);
    EXPECT_TRUE(invType->HasDataType("A_B"));

    // Without SYS_DATRELAT the data types load flat.
    ASSERT_EQ(description->GetDataTypes()->Count(), 2);
    const TGClass_MeasurementDataType* root = description->GetDataTypes()->FindByDescriptor("A_B");
    ASSERT_NE(root, nullptr);
    // The rows went in as "TEMP", "PH", "LF" with counts 2, 1 and 3 and come out by count. The
    // numbers are taken from the keys: "00007" gives 7, "00002" gives 2, and "xxxxx", which is no
    // number, gives 0 without the row being dropped.
    EXPECT_EQ(ParameterNames(*root), (std::vector<std::string>{"PH#7", "TEMP#2", "LF#0"}));
    const TGClass_MeasurementDataType* other = description->GetDataTypes()->FindByDescriptor("AXB");
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(ParameterNames(*other).empty());
  });
}

// With the measurement services registered, opening a database runs the load.
TEST_F(MeasurementSystemDataTest, OpeningLoadsTheDescription) {
  // Registered steps outlive a single test, so the list is emptied before the measurement services
  // add theirs.
  ResetCoreSystemFileStepsForTests();
  RegisterMeasurementServices();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    OpenWithSystemTables(database);
    InsertRow(database, "SYS_DATTYPES", "DAT_TYPE,DAT_NAME,DAT_OPT",
           {{"P1", std::string("D40")}, {"P2", std::string("Typ")}, {"P3", std::int64_t{0}}});
    InsertRow(database, "SYS_STFGRP", "DAT_TYPE,FIELD_GRP,GRP_NAME,GRP_CNT,GRP_OPT,TAB_DESC",
           {{"P1", std::string("D40")}, {"P2", std::string("G01")}, {"P3", std::string("Werte")},
            {"P4", std::int64_t{1}}, {"P5", std::int64_t{1}}, {"P6", std::string("D40TAB01")}});
    AddParameter(database, "D4000003", "TEMP", "G01", 1);
    // The rows were added after the first open had finished, so only closing and opening again
    // brings them into the description.
    database.VarnikClose();
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    const TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(database);
    ASSERT_NE(description, nullptr);
    const TGClass_MeasurementDataType* dataType = description->GetDataTypes()->FindByDescriptor("D40");
    ASSERT_NE(dataType, nullptr);
    EXPECT_EQ(ParameterNames(*dataType), (std::vector<std::string>{"TEMP#3"}));
  });
  // Takes the registration back; otherwise databases opened by later tests in the same process
  // would run the load as well.
  ResetCoreSystemFileStepsForTests();
  ResetSubsystemInterfaces();
}

TEST_F(MeasurementSystemDataTest, EmptyReferencesFailWithTheirOwner) {
  // Damage inserts a row with one reference column left out, and Owner is the descriptor that the
  // message must name so that the user can find the row.
  struct TCase {
    const char* Name;
    std::function<void(TGClass_Database&)> Damage;
    const char* Owner;
  };
  // The first case omits DAT_TYPE from SYS_INVTABS, the second FIELD_GRP from SYS_STFGRP. The
  // investigation type or data type they belong to is present, so the empty reference is the only
  // damage.
  const std::vector<TCase> cases = {
      {"investigation type without data type",
       [](TGClass_Database& database) {
         InsertRow(database, "SYS_INVTYPES", "INV_TYPE,INV_NAME", {{"P1", std::string("BOH")}, {"P2", std::string("B")}});
         InsertRow(database, "SYS_INVTABS", "INV_TYPE", {{"P1", std::string("BOH")}});
       },
       "BOH"},
      {"parameter group without descriptor",
       [](TGClass_Database& database) {
         InsertRow(database, "SYS_DATTYPES", "DAT_TYPE,DAT_NAME", {{"P1", std::string("D40")}, {"P2", std::string("D")}});
         InsertRow(database, "SYS_STFGRP", "DAT_TYPE,GRP_NAME", {{"P1", std::string("D40")}, {"P2", std::string("G")}});
       },
       "D40"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    OnEveryEngineClosed([&](TGClass_Database& database) {
      OpenWithSystemTables(database);
      c.Damage(database);
      // The load is called directly, so the error comes from it and not from opening the database.
      const EVarnikError error = RaisedError([&] { MEASUREMENTS_LoadSystemData(database); });
      EXPECT_EQ(error.GDError(), 1886);
      const std::vector<std::string> lines = ErrorLines(error);
      // Text 6864 has to be a line of its own, while the owner may stand anywhere in the message.
      EXPECT_NE(std::find(lines.begin(), lines.end(), GetResourceText(6864)), lines.end());
      EXPECT_NE(error.Message().find(c.Owner), std::string::npos);
      EXPECT_EQ(error.ErrorCategorie(), EC_DataStructureError);
    });
  }
}

}  // namespace
}  // namespace varnik
