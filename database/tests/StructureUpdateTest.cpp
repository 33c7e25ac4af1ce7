// The column steps of an object type's update on every test engine: changes a column may take are
// applied, a forbidden type change is applied only while the column is empty, missing fields are added.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/model/ValueLists.h"

#include "database/tests/support/ModelTestDatabase.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "model/tests/support/TestDefinitions.h"
#include "sql/DdlExecution.h"
#include "sql/StructureCheck.h"
#include "sql/VDOTable.h"

namespace varnik {
namespace {

// Two levels of the structure update are run on each engine: STRUCTURE_UpdateTableFields for the
// columns of one table, and STRUCTURE_DoUpdate for an object type with its tables and linked
// types. Both compare the database's own definitions with the system's and bring the former up to
// the latter. A change has to reach three places: the definitions in memory, the rows of the SYS_
// tables and the physical table, and the tests look at each. The system definitions are shared by
// the whole process, so the second fixture sets them per test and removes them at its end. The
// last test fills in missing document GUIDs.
class StructureUpdateTest : public TModelDatabaseTest {
 protected:
  StructureUpdateTest() : TModelDatabaseTest("structupd") {}

  // Builds either side of the comparison. The sides differ only in type and length of WERT and in
  // whether BEMERK exists. The fifth argument of AddField is the field's number, counted from 1.
  static std::unique_ptr<TGClass_TableStructure> Structure(const char* valueType, std::uint8_t valueLen,
                                                           bool withRemark) {
    auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
    // The descriptor and table type 1 lead to the physical name VARNIK_LOC_TSTWELL, under which
    // the tests create and drop the table.
    structure->GetDescription()->SetTab_Desc("TSTWELL");
    structure->GetDescription()->SetTab_Type(1);
    TGClass_FieldDefs& fields = *structure->GetFieldDefs();
    fields.AddField("LOCID", "N", 4, 0, 1, 0, "Location");
    fields.AddField("WERT", valueType, valueLen, 0, 2, 0, "Value");
    if (withRemark) fields.AddField("BEMERK", "C", 40, 0, 3, 0, "Remark");
    return structure;
  }

  // Reads the type from the physical table and not from a definition, so it shows what the engine
  // really did. A column that does not exist gives varnft_Unknown.
  static TVarnikFieldType ColumnType(TVDOBASDatabase& connection, std::string_view column) {
    sql::TVDOFieldDefs physical;
    connection.CreateTabStructureFromTable("VARNIK_LOC_TSTWELL", physical, {});
    const std::int32_t index = physical.FindFieldIndex(column);
    return index < 0 ? varnft_Unknown : physical.GetFieldDef_Intf(index)->GetFieldType();
  }
};

TEST_F(StructureUpdateTest, ColumnsFollowTheSystemStructureUnlessAForbiddenChangeMeetsValues) {
  OnEveryEngine([&](TGClass_Database& database) {
    TVDOBASDatabase& connection = *database.VDODatabase;
    struct Case {
      const char* Name;
      const char* SystemType;  // the database column is C 10
      std::uint8_t SystemLen;
      bool WithValue;
      bool Raises;
      TVarnikFieldType Expected;
    };
    // Widening text from 10 to 40 is allowed with values present. Turning text into a number is a
    // forbidden change that passes only while the column is empty; with a value it must raise and
    // leave the column as text.
    const Case cases[] = {
        {"wider text with a value", "C", 40, true, false, varnft_Text},
        {"text to number, empty column", "N", 10, false, false, varnft_Int},
        {"text to number, column with a value", "N", 10, true, true, varnft_Text},
    };
    // These two engines refuse to turn a text column into a number even when it is empty.
    const bool castsTextToNumber = connection.ProviderType() != ProviderType_PostGre &&
                                   connection.ProviderType() != ProviderType_Firebird;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.Name);
      // Only the case that really converts a column is left out on those engines. The one with a
      // value stays, because it is refused on every engine.
      if (!c.WithValue && !castsTextToNumber) continue;
      // The table is created anew for each case from the database's side: WERT as text of length
      // 10, no BEMERK.
      std::unique_ptr<TGClass_TableStructure> own = Structure("C", 10, false);
      connection.CreateTableInDB(*own->GetFieldDefs(), "VARNIK_LOC_TSTWELL");
      // The value is not a number, so no engine could convert it by accident.
      if (c.WithValue) connection.ExecuteSQL("INSERT INTO VARNIK_LOC_TSTWELL (LOCID, WERT) VALUES (1, 'x7')");
      // The update decides by this same question, so the answer is checked before the table is
      // changed.
      EXPECT_EQ(database.STRUCTURE_FieldHasValues(false, "TSTWELL", "WERT"), c.WithValue);
      std::unique_ptr<TGClass_TableStructure> system = Structure(c.SystemType, c.SystemLen, true);
      if (c.Raises) {
        // The error is caught by hand because its text matters: it has to name table and column as
        // TSTWELL.WERT.
        try {
          database.STRUCTURE_UpdateTableFields(*own, *system);
          ADD_FAILURE() << "no error";
        } catch (const EVarnikError& e) {
          EXPECT_EQ(std::string(e.what()),
                    "Table structure  is false. Field type change not supported [TSTWELL.WERT] "
                    "Please contact the Varnik Support Team");
        }
      } else {
        database.STRUCTURE_UpdateTableFields(*own, *system);
        // The missing field reaches the structure and the table.
        EXPECT_TRUE(own->GetFieldDefs()->HasField("BEMERK"));
        EXPECT_TRUE(VDO_FieldExists(connection, "VARNIK_LOC_TSTWELL", "BEMERK"));
      }
      // Only text or not text is compared, so the test does not depend on which numeric type an
      // engine reports for a number of length 10.
      EXPECT_EQ(ColumnType(connection, "WERT") == varnft_Text, c.Expected == varnft_Text);
      // The next case creates the table under the same name, so it must be gone by then, also
      // after a refused update.
      connection.DropTableInDB("VARNIK_LOC_TSTWELL");
    }
  });
}

// The definitions classes must be offered before the database fixture registers the classes.
struct TDefinitionsClassesProvided {
  TDefinitionsClassesProvided() {
    // The static local runs its initialiser once, however many tests construct the fixture. As the
    // first base of the fixture below, this type is constructed before the database fixture.
    static const bool provided = [] {
      ProvideDefinitionsClasses();
      return true;
    }();
    (void)provided;
  }
};

// Database and system definitions of one object type "BOHRUNG" with its main table "KOPF".
class ObjectTypeUpdateTest : private TDefinitionsClassesProvided, public TModelDatabaseTest {
 protected:
  ObjectTypeUpdateTest() : TModelDatabaseTest("otupdate") {}
  // The system definitions outlive a single test, so they are taken away here and the next test
  // cannot see them.
  ~ObjectTypeUpdateTest() override { ReplaceSystemObjectTypeDefinitions(nullptr); }

  static TGClass_ObjectType* AddType(TGClass_ObjectTypeDefinitions& definitions, std::string_view descriptor,
                                     std::initializer_list<const char*> tables) {
    return AddTestObjectType(definitions, descriptor, tables);
  }
  // Fields (name, type letter, length) numbered from 1.
  static TGClass_TableStructure* AddTable(TGClass_ObjectTypeDefinitions& definitions, std::string_view descriptor,
                                          std::initializer_list<std::tuple<const char*, const char*, int>> fields) {
    // The structure stays with the definitions; the returned pointer is for further changes.
    // Lengths are given as int for the short lists in the calls and narrowed to eight bits, so
    // they must not exceed 255.
    TGClass_TableStructure* structure = definitions.AddCoreTableStructure(descriptor);
    structure->GetDescription()->SetTab_Type(1);
    std::uint16_t number = 1;
    for (const auto& [name, type, length] : fields)
      structure->GetFieldDefs()->AddField(name, type, static_cast<std::uint8_t>(length), 0, number++, 0, "");
    return structure;
  }

  // The database knows "BOHRUNG" and "NURDB", the system "BOHRUNG" (with a wider WERT, a new
  // field and a new table) and "NURSYS".
  void PrepareDefinitions(TGClass_Database& database,
                          const std::function<void(TGClass_ObjectTypeDefinitions&)>& extendSystem = {}) {
    // The database gets fresh definitions, so nothing that an earlier step loaded takes part in
    // the comparison.
    database.ObjectTypeDefinitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    TGClass_ObjectTypeDefinitions& own = *database.ObjectTypeDefinitions;
    AddType(own, "BOHRUNG", {"KOPF"});
    AddType(own, "NURDB", {"KOPF"});
    AddTable(own, "KOPF", {{"LOCID", "N", 4}, {"WERT", "C", 10}});
    auto system = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    TGClass_ObjectType* bohrung = AddType(*system, "BOHRUNG", {"KOPF", "NEUTAB"});
    // These two data types are what STRUCTURE_CheckEffort counts for "BOHRUNG" in the test on
    // effort.
    bohrung->SystemDataTypes()->AddString("DT1");
    bohrung->SystemDataTypes()->AddString("DT2");
    AddType(*system, "NURSYS", {"KOPF"});
    AddTable(*system, "KOPF", {{"LOCID", "N", 4}, {"WERT", "C", 40}, {"BEMERK", "C", 20}});
    AddTable(*system, "NEUTAB", {{"LOCID", "N", 4}, {"X", "C", 5}});
    // The extension runs after all tables are added, because it looks them up by name, and before
    // the definitions are handed over, because the local pointer is empty after the move.
    if (extendSystem) extendSystem(*system);
    ReplaceSystemObjectTypeDefinitions(std::move(system));
  }

  // The logical table name is turned into the physical one here. Without an ORDER BY the engine
  // chooses the order, so a caller expecting several rows has to sort or search them.
  static std::vector<std::string> Rows(TGClass_Database& database, std::string_view select, std::string_view table) {
    return Values(*database.VDODatabase, std::string(select) + " FROM " + database.SQL_GetTableName(table));
  }

  // LOC_KOPF as registering "BOHRUNG" made it: with the project column.
  static void CreateKopfTable(TGClass_Database& database) {
    // The fields are copied first: adding the project column directly would change the database's
    // definition of KOPF, which the update is about to compare.
    auto kopf = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
    kopf->AssignClass(database.ObjectTypeDefinitions->FindDefinitionsCoreStructure("KOPF")->GetFieldDefs());
    kopf->AddFieldPrjID();
    database.VDODatabase->CreateTableInDB(*kopf, "VARNIK_LOC_KOPF");
  }

  // The system's "BOHRUNG" links "PEGEL", whose one table is "PEGTAB". Registering a type checks
  // the definitions' tables against the templates of their table types: these tables take a
  // type without a template.
  static void LinkPegel(TGClass_ObjectTypeDefinitions& system) {
    system.FindObjectType("BOHRUNG")->LinkedObjectTypes()->AddString("PEGEL");
    AddType(system, "PEGEL", {"PEGTAB"});
    AddTable(system, "PEGTAB", {{"LOCID", "N", 4}, {"STAND", "N", 8}});
    // KOPF and NEUTAB are in the system's definitions before this runs, and PEGTAB was added just
    // above, so all three lookups succeed.
    for (const char* table : {"KOPF", "NEUTAB", "PEGTAB"})
      system.FindDefinitionsCoreStructure(table)->GetDescription()->SetTab_Type(kUntemplatedTableType);
  }
  static constexpr std::uint16_t kUntemplatedTableType = 17;
  void PrepareLinkedDefinitions(TGClass_Database& database) {
    // The database's own KOPF gets the same table type as the system's, so the two sides do not
    // differ in it.
    PrepareDefinitions(database, LinkPegel);
    database.ObjectTypeDefinitions->FindDefinitionsCoreStructure("KOPF")->GetDescription()->SetTab_Type(
        kUntemplatedTableType);
  }
};

TEST_F(ObjectTypeUpdateTest, ADescriptorUnknownOnEitherSideOnlyStampsTheVersion) {
  OnEveryEngine([&](TGClass_Database& database) {
    database.STRUCTURE_CheckSystemTables(true);
    PrepareDefinitions(database);
    // The three names stand for the three ways to miss: known to the database only, to the system
    // only, and to neither.
    for (const char* descriptor : {"NURDB", "NURSYS", "KEINER"}) {
      SCOPED_TRACE(descriptor);
      // The old version is written again for each name, so the 9 found below comes from this very
      // update and not from the previous round.
      database.SYSINFO_WriteDBVersion(7);
      database.STRUCTURE_DoUpdate(descriptor);
      EXPECT_EQ(database.CheckedDBVersion, 9);
      for (const char* table : {"SYS_LOCTABS", "SYS_LOCTABTY", "SYS_LOCSTRS"})
        EXPECT_TRUE(Rows(database, "SELECT TAB_DESC", table).empty()) << table;
    }
  });
}

TEST_F(ObjectTypeUpdateTest, AKnownObjectTypeTakesTheSystemTablesAndFields) {
  OnEveryEngine([&](TGClass_Database& database) {
    database.STRUCTURE_CheckSystemTables(true);
    PrepareDefinitions(database);
    TVDOBASDatabase& connection = *database.VDODatabase;
    // The update adds BEMERK to the physical table, so that table has to exist beforehand; NEUTAB
    // is left for the update to create.
    CreateKopfTable(database);
    database.STRUCTURE_DoUpdate("BOHRUNG");
    // The database's "BOHRUNG" already had KOPF, so only NEUTAB is entered as a new table of the
    // type. The table types and field rows below are written for both.
    EXPECT_EQ(Rows(database, "SELECT TAB_DESC", "SYS_LOCTABS"), (std::vector<std::string>{"NEUTAB"}));
    std::vector<std::string> tableTypes = Rows(database, "SELECT TAB_DESC", "SYS_LOCTABTY");
    std::sort(tableTypes.begin(), tableTypes.end());
    EXPECT_EQ(tableTypes, (std::vector<std::string>{"KOPF", "NEUTAB"}));
    const auto fieldsOf = [&](const char* descriptor) {
      return Values(connection, "SELECT FIELD_NAME FROM " + database.SQL_GetTableName("SYS_LOCSTRS") +
                                    " WHERE TAB_DESC = '" + descriptor + "' ORDER BY FIELD_CNT");
    };
    // PRJ_ID stands first in both lists although neither definition names it: the update puts the
    // project column in front of the defined fields.
    EXPECT_EQ(fieldsOf("KOPF"), (std::vector<std::string>{"PRJ_ID", "LOCID", "WERT", "BEMERK"}));
    EXPECT_EQ(fieldsOf("NEUTAB"), (std::vector<std::string>{"PRJ_ID", "LOCID", "X"}));
    EXPECT_TRUE(VDO_FieldExists(connection, "VARNIK_LOC_KOPF", "BEMERK"));
    EXPECT_TRUE(database.ObjectTypeDefinitions->FindDefinitionsCoreStructure("KOPF")->GetFieldDefs()->HasField("BEMERK"));
    // The system data types DT1 and DT2 are not added yet: that arrives with the data-type
    // extension of the maintenance side.
    EXPECT_TRUE(Rows(database, "SELECT DAT_TYPE", "SYS_DATTYPES").empty());
    EXPECT_EQ(database.CheckedDBVersion, 9);
    connection.DropTableInDB("VARNIK_LOC_KOPF");
  });
}

TEST_F(ObjectTypeUpdateTest, TheEffortOfMatchingTablesWithoutFormulasIsTheNumberOfSystemDataTypes) {
  OnEveryEngine([&](TGClass_Database& database) {
    PrepareDefinitions(database);
    std::uint32_t actions = 0;
    // KOPF differs only in ways that need no row scan; NEUTAB is not in the database.
    EXPECT_EQ(database.STRUCTURE_CheckEffort("BOHRUNG", false, actions), 2);
    EXPECT_EQ(actions, 0u);
    // A type that the system does not know has nothing to be compared with, so its effort is 0.
    EXPECT_EQ(database.STRUCTURE_CheckEffort("NURDB", false, actions), 0);
  });
}

TEST_F(ObjectTypeUpdateTest, LinkedObjectTypesAreRegisteredWithTheirTables) {
  OnEveryEngine([&](TGClass_Database& database) {
    database.STRUCTURE_CheckSystemTables(true);
    PrepareLinkedDefinitions(database);
    CreateKopfTable(database);
    database.STRUCTURE_DoUpdate("BOHRUNG");
    // Only the presence of PEGEL is checked, since the order and the other entries are not of
    // interest. The two checks after it cover the definitions in memory and the physical table.
    std::vector<std::string> types = Rows(database, "SELECT GEN_DESC", "SYS_LOCTYPES");
    EXPECT_NE(std::find(types.begin(), types.end(), "PEGEL"), types.end());
    EXPECT_TRUE(database.ObjectTypeDefinitions->HasObjectType("PEGEL"));
    EXPECT_TRUE(VDO_FieldExists(*database.VDODatabase, "VARNIK_LOC_PEGTAB", "STAND"));
  });
}

TEST_F(ObjectTypeUpdateTest, ALinkedTypeWhoseTableDoesNotMatchStopsTheUpdateAfterTheVersionStamp) {
  OnEveryEngine([&](TGClass_Database& database) {
    database.STRUCTURE_CheckSystemTables(true);
    PrepareLinkedDefinitions(database);
    CreateKopfTable(database);
    // PEGTAB exists before the update with a single column that its definition does not know, so
    // registering the linked type cannot accept it.
    auto foreign = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
    foreign->AddField("ANDERS", "C", 10, 0, 1, 0, "");
    database.VDODatabase->CreateTableInDB(*foreign, "VARNIK_LOC_PEGTAB");
    // Starting from 7 shows that the stamp 9 was written before the error and is not undone by it.
    database.SYSINFO_WriteDBVersion(7);
    EXPECT_THROW(database.STRUCTURE_DoUpdate("BOHRUNG"), EVarnikError);
    EXPECT_EQ(database.CheckedDBVersion, 9);
    // The update stopped before the new tables of "BOHRUNG".
    EXPECT_TRUE(Rows(database, "SELECT TAB_DESC", "SYS_LOCTABS").size() <= 1);
    EXPECT_FALSE(database.ObjectTypeDefinitions->HasDefinitionsCoreStructure("NEUTAB"));
  });
}

TEST_F(ObjectTypeUpdateTest, DocumentsWithoutAGuidGetOneOnceTheDocumentTableIsRegistered) {
  OnEveryEngine([&](TGClass_Database& database) {
    TVDOBASDatabase& connection = *database.VDODatabase;
    auto fields = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
    fields->AddField("ADC_ID", "N", 10, 0, 1, 0, "");
    fields->AddField("VARNIKGUID", "C", 40, 0, 2, 0, "");
    fields->AddField("ADC_NAME", "C", 20, 0, 3, 0, "");
    connection.CreateTableInDB(*fields, "VARNIK_ADC_ADCDATA");
    // The GUID column is left out, so it is NULL and reads back as an empty text; the second row
    // has a value that must survive.
    connection.ExecuteSQL("INSERT INTO VARNIK_ADC_ADCDATA (ADC_ID, ADC_NAME) VALUES (1, 'ohne')");
    connection.ExecuteSQL("INSERT INTO VARNIK_ADC_ADCDATA (ADC_ID, VARNIKGUID, ADC_NAME) VALUES (2, '{ALT}', 'mit')");
    const auto guids = [&] {
      return Values(connection, "SELECT VARNIKGUID FROM VARNIK_ADC_ADCDATA ORDER BY ADC_ID");
    };
    // Until the document tables register their structure nothing is read or written.
    database.DOCUMENTS_CheckDocumentGUIDs();
    EXPECT_EQ(guids(), (std::vector<std::string>{"", "{ALT}"}));

    // The registration needs the field definitions and the description of the real table, so the
    // latter is read from the engine and converted first.
    sql::TVDOFieldDefs physical;
    connection.CreateTabStructureFromTable("VARNIK_ADC_ADCDATA", physical, {});
    sql::TVDO_DF_TabDef tabDef;
    sql::AssignToDFTabDef(physical, tabDef);
    database.DatabaseStructures.AddDatabaseStructure("ADCDATA", *fields, tabDef, false);
    database.DOCUMENTS_CheckDocumentGUIDs();
    const std::vector<std::string> after = guids();
    ASSERT_EQ(after.size(), 2u);
    // A GUID in braces has 38 characters: 32 hexadecimal digits, 4 hyphens and 2 braces.
    EXPECT_EQ(after[0].size(), 38u);
    EXPECT_EQ(after[0].front(), '{');
    EXPECT_EQ(after[1], "{ALT}");
    // Writing the GUID must leave the other columns and the order of the documents by ID as they
    // were.
    EXPECT_EQ(Values(connection, "SELECT ADC_NAME FROM VARNIK_ADC_ADCDATA ORDER BY ADC_ID"),
              (std::vector<std::string>{"ohne", "mit"}));
  });
}

}  // namespace
}  // namespace varnik
