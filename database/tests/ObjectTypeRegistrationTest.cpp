// Registering object types on every test engine: the rows of the four object-type system tables,
// table types shared between object types written once, the refusals, and the LOC_ tables
// created by the physical check and found again without creating anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/util/Messages.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "sql/Catalogue.h"
#include "sql/DdlExecution.h"

namespace varnik {
namespace {

// Registers object types from an in-memory set of definitions and compares the outcome with the
// system table rows, the list of physical tables and the database's own definitions. Source builds
// two object types through AddType and AddTable, and a test uses one such source for all engines.
// A database goes through PrepareDatabase before anything is registered, and an object type is
// registered before its physical check runs. Results are put in a fixed order by Sorted or by
// ORDER BY, so that one expected list fits all engines.
constexpr std::uint32_t kHasHistory = 1U << 9;

class ObjectTypeRegistrationTest : public TModelDatabaseTest {
 protected:
  ObjectTypeRegistrationTest() : TModelDatabaseTest("objtypereg") {}

  // Only the names of the tables are stored with the object type. Their structures are added
  // separately by AddTable, which is how two object types can name the same table type.
  static void AddType(TGClass_ObjectTypeDefinitions& definitions, std::string_view descriptor,
                      std::initializer_list<const char*> tables) {
    // The collection creates the object from the class reference and returns it under a base type,
    // hence the cast. Nothing here deletes it.
    auto* objectType = static_cast<TGClass_ObjectType*>(
        definitions.GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    objectType->SetDescriptor(descriptor);
    // The registration test expects this value back as GEN_OPT = 3.
    objectType->SetOptions(3);
    for (const char* table : tables) objectType->AddCoreTableDescriptor(table);
  }

  // Fields are numbered from 1 and PRJ_ID is not among them, so LOCID has number 1 here while its
  // row in VARNIK_SYS_LOCSTRS has FIELD_CNT 2.
  static void AddTable(TGClass_ObjectTypeDefinitions& definitions, std::string_view descriptor, std::uint16_t kind,
                       std::uint32_t options, std::initializer_list<const char*> fields) {
    TGClass_TableStructure* structure = definitions.AddCoreTableStructure(descriptor);
    structure->GetDescription()->SetTab_Type(kind);
    structure->GetDescription()->SetTab_Opt(options);
    std::uint16_t count = 1;
    // Taking the name as std::string makes the comparisons below compare text; with const char*
    // they would compare addresses.
    for (const std::string field : fields) {
      const bool number = field == "LOCID" || field == "RECID" || field == "DEPTH";
      // DEPTH becomes numeric with length 20 and 4 decimals, LOCID and RECID numeric with length
      // 4, and a name such as REMARK text with length 10.
      structure->GetFieldDefs()->AddField(field, number ? "N" : "C", field == "DEPTH" ? 20 : number ? 4 : 10,
                                          field == "DEPTH" ? 4 : 0, count++, 0, "");
    }
  }

  // BOHR: a main table keeping history and a table type shared with PEGEL.
  static std::unique_ptr<TGClass_ObjectTypeDefinitions> Source() {
    auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    AddType(*definitions, "BOHR", {"BOHRHEAD", "SHARED"});
    AddType(*definitions, "PEGEL", {"PEGHEAD", "SHARED"});
    // The history bit is set for this table type alone, so the physical check can be compared with
    // SHARED, which lacks it.
    AddTable(*definitions, "BOHRHEAD", 1, kHasHistory, {"LOCID", "RECID", "NAME"});
    AddTable(*definitions, "PEGHEAD", 1, 0, {"LOCID", "RECID", "NAME"});
    AddTable(*definitions, "SHARED", 2, 0, {"LOCID", "RECID", "DEPTH", "REMARK"});
    return definitions;
  }

  // ASSERT_TRUE leaves only this helper on failure; the calling test goes on with its next
  // statement.
  static void PrepareDatabase(TGClass_Database& database) {
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    database.STRUCTURE_PrepareDatabase();
  }

  // The options arrive by value, so the added flag does not reach the caller's set. The answer is
  // true for a newly registered type and false for a known type or an empty descriptor; refusals
  // arrive as EVarnikError.
  static bool Register(TGClass_Database& database, std::string_view descriptor,
                       const TGClass_ObjectTypeDefinitions* source, TObjectTypeRegisterOptions options = {}) {
    options.Include(otrop_WithoutLoadingDictionaries);
    return database.OBJECTTYPE_Register(descriptor, source, options, {}, {});
  }

  // Sorts by bytes in the test process, which keeps the order independent of an engine's
  // collation.
  static std::vector<std::string> Sorted(std::vector<std::string> values) {
    std::sort(values.begin(), values.end());
    return values;
  }

  // Names are put in upper case before sorting, so an engine that reports them in lower case gives
  // the same list. The physical check test needs the sorted result for std::set_difference.
  static std::vector<std::string> ProductTables(TGClass_Database& database) {
    TStringList names;
    sql::CatalogueTableNames(*database.VDODatabase, names);
    std::vector<std::string> tables;
    for (std::int32_t i = 0; i < names.Count(); ++i) tables.push_back(UpperCaseAscii(names[i]));
    return Sorted(tables);
  }
};

TEST_F(ObjectTypeRegistrationTest, RegisteringWritesTheRowsOnceAndSharedTableTypesOnce) {
  std::unique_ptr<TGClass_ObjectTypeDefinitions> source = Source();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    PrepareDatabase(database);
    TVDOBASDatabase& connection = *database.VDODatabase;
    EXPECT_TRUE(Register(database, "BOHR", source.get()));
    EXPECT_TRUE(database.ObjectTypeDefinitions->HasObjectType("BOHR"));
    // SHARED already has its rows from BOHR, so this call has to link PEGEL to it without writing
    // the table type again.
    EXPECT_TRUE(Register(database, "PEGEL", source.get()));
    // Known to the definitions now: nothing is written again.
    EXPECT_FALSE(Register(database, "BOHR", source.get()));

    EXPECT_EQ(Values(connection, "SELECT GEN_DESC FROM VARNIK_SYS_LOCTYPES ORDER BY GEN_DESC"),
              (std::vector<std::string>{"BOHR", "PEGEL"}));
    EXPECT_EQ(Values(connection, "SELECT GEN_OPT FROM VARNIK_SYS_LOCTYPES WHERE GEN_DESC = 'BOHR'"),
              std::vector<std::string>{"3"});
    EXPECT_EQ(Sorted(Values(connection, "SELECT TAB_DESC FROM VARNIK_SYS_LOCTABS WHERE GEN_DESC = 'BOHR'")),
              (std::vector<std::string>{"BOHRHEAD", "SHARED"}));
    EXPECT_EQ(Sorted(Values(connection, "SELECT TAB_DESC FROM VARNIK_SYS_LOCTABS WHERE GEN_DESC = 'PEGEL'")),
              (std::vector<std::string>{"PEGHEAD", "SHARED"}));
    // Four links exist by now, two for each object type, but SHARED is counted in both pairs,
    // which leaves three table types.
    EXPECT_EQ(Sorted(Values(connection, "SELECT TAB_DESC FROM VARNIK_SYS_LOCTABTY")),
              (std::vector<std::string>{"BOHRHEAD", "PEGHEAD", "SHARED"}));
    // The source defines three fields; the row of PRJ_ID comes on top and takes position 1, which
    // moves LOCID from 1 to 2.
    EXPECT_EQ(Values(connection,
                     "SELECT FIELD_NAME FROM VARNIK_SYS_LOCSTRS WHERE TAB_DESC = 'BOHRHEAD' ORDER BY TAB_DESC,FIELD_CNT"),
              (std::vector<std::string>{"PRJ_ID", "LOCID", "RECID", "NAME"}));
    EXPECT_EQ(Values(connection, "SELECT FIELD_CNT FROM VARNIK_SYS_LOCSTRS WHERE TAB_DESC = 'BOHRHEAD' "
                                 "ORDER BY TAB_DESC,FIELD_CNT"),
              (std::vector<std::string>{"1", "2", "3", "4"}));
    // Five rows rather than ten show that the second registration did not repeat the fields.
    EXPECT_EQ(Values(connection, "SELECT FIELD_NAME FROM VARNIK_SYS_LOCSTRS WHERE TAB_DESC = 'SHARED' "
                                 "ORDER BY TAB_DESC,FIELD_CNT"),
              (std::vector<std::string>{"PRJ_ID", "LOCID", "RECID", "DEPTH", "REMARK"}));

    // The project column lives only in the rows, neither in the database's nor the source's lists.
    for (const TGClass_ObjectTypeDefinitions* definitions : {database.ObjectTypeDefinitions.get(), source.get()}) {
      const TGClass_TableStructure* head = definitions->FindDefinitionsCoreStructure("BOHRHEAD");
      ASSERT_NE(head, nullptr);
      EXPECT_FALSE(head->GetFieldDefs()->HasField("PRJ_ID"));
    }
  });
}

TEST_F(ObjectTypeRegistrationTest, RefusalsNameTheObjectTypeAndWriteNothing) {
  struct TCase {
    const char* Name;
    const char* Descriptor;
    TObjectTypeRegisterOptions Options;
    std::uint16_t Message;
  };
  // NONE is not in Source. BOHR is, but the freshly prepared database has no row for it, so
  // otrop_MustExist turns it down.
  const std::vector<TCase> cases{
      {"unknown to the source", "NONE", {}, 1928},
      {"must exist in the database", "BOHR", {otrop_MustExist}, 1911},
  };
  std::unique_ptr<TGClass_ObjectTypeDefinitions> source = Source();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    PrepareDatabase(database);
    for (const TCase& entry : cases) {
      SCOPED_TRACE(entry.Name);
      try {
        Register(database, entry.Descriptor, source.get(), entry.Options);
        // Reached only when no error was raised. The failure is recorded and the checks below
        // still run.
        ADD_FAILURE() << "no error";
      } catch (const EVarnikError& error) {
        const std::vector<std::string> lines = ErrorLines(error);
        // Looks for a whole line anywhere in the error, so the order of the lines and further
        // lines do not matter.
        const auto has = [&lines](const std::string& text) {
          return std::find(lines.begin(), lines.end(), text) != lines.end();
        };
        EXPECT_TRUE(has(GetResourceTextFmt(entry.Message, {entry.Descriptor}))) << ErrorListText(error, true);
        EXPECT_TRUE(has(GetResourceTextFmt(2010, {entry.Descriptor}))) << ErrorListText(error, true);
      }
      EXPECT_FALSE(database.ObjectTypeDefinitions->HasObjectType(entry.Descriptor));
      // Nothing was registered successfully on this database, so the table must be empty as a
      // whole, after the second case too.
      EXPECT_TRUE(Values(*database.VDODatabase, "SELECT GEN_DESC FROM VARNIK_SYS_LOCTYPES").empty());
    }
    // An empty descriptor is answered with false and not with an error.
    EXPECT_FALSE(database.OBJECTTYPE_Register("", source.get(), {}, {}, {}));
  });
}

TEST_F(ObjectTypeRegistrationTest, PhysicalCheckCreatesTheTablesOnceWithTheProjectColumn) {
  std::unique_ptr<TGClass_ObjectTypeDefinitions> source = Source();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    PrepareDatabase(database);
    ASSERT_TRUE(Register(database, "BOHR", source.get()));
    // Taken after registering, so that the difference below holds what the physical check created
    // and leaves out the system tables.
    const std::vector<std::string> before = ProductTables(database);
    database.OBJECTTYPE_CheckObjectTypeLOCTables("BOHR");
    std::vector<std::string> created;
    const std::vector<std::string> after = ProductTables(database);
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(created));
    // BOHRHEAD gets a DEF, a HIS and a LOC table, SHARED only a LOC table. PEGHEAD is in the
    // source as well but gets none, because PEGEL was not registered here.
    EXPECT_EQ(created, (std::vector<std::string>{"VARNIK_DEF_BOHRHEAD", "VARNIK_HIS_BOHRHEAD",
                                                 "VARNIK_LOC_BOHRHEAD", "VARNIK_LOC_SHARED"}));
    EXPECT_TRUE(VDO_FieldExists(*database.VDODatabase, "VARNIK_LOC_BOHRHEAD", "PRJ_ID"));
    EXPECT_TRUE(VDO_FieldExists(*database.VDODatabase, "VARNIK_LOC_SHARED", "REMARK"));
    EXPECT_TRUE(database.ObjectTypeDefinitions->ObjectTypeStructuresPhysicalChecked("BOHR"));
    TGClass_TableStructure* head = database.ObjectTypeDefinitions->FindDefinitionsCoreStructure("BOHRHEAD");
    ASSERT_NE(head, nullptr);
    // The physical table has the project column, yet the definition's own field list must stay
    // without it even after the tables were created from it.
    EXPECT_FALSE(head->GetFieldDefs()->HasField("PRJ_ID"));
    EXPECT_NE(head->DefaultTableFieldDefs, nullptr);
    EXPECT_NE(head->HistoryTableFieldDefs, nullptr);

    // A second session's check finds every table as it is and creates nothing.
    for (TGClass_TableStructure* structure : database.ObjectTypeDefinitions->ObjectTypeCoreStructures("BOHR"))
      structure->StructurePhysicalChecked = false;
    database.OBJECTTYPE_CheckObjectTypeLOCTables("BOHR");
    // Comparing the full list catches a table that disappeared as well as one that was added.
    EXPECT_EQ(ProductTables(database), after);
    EXPECT_TRUE(database.ObjectTypeDefinitions->ObjectTypeStructuresPhysicalChecked("BOHR"));
  });
}

}  // namespace
}  // namespace varnik
