// Opening reads the object types back from the SYS_LOC tables on every test engine, in the field
// order the row writers stored, and refuses damaged tables with the load's own messages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/util/VarnikError.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

class ObjectTypeLoadTest : public TModelDatabaseTest {
 protected:
  ObjectTypeLoadTest() : TModelDatabaseTest("objtypeload") {}

  // Object type BOHR with the table type LOCHEAD (a kind without template) of three fields,
  // written by the row writers as registration writes them.
  static void StoreObjectType(TGClass_Database& database) {
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    database.STRUCTURE_PrepareDatabase();
    auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
    structure->GetDescription()->SetTab_Desc("LOCHEAD");
    structure->GetDescription()->SetTab_Type(17);
    std::uint16_t number = 1;
    for (const char* field : {"LOCID", "NAME", "DEPTH"})
      structure->GetFieldDefs()->AddField(field, "C", 10, 0, number++, 0, std::string("Feld ") + field);
    database.VDODatabase->ExecuteSQL(
        "INSERT INTO VARNIK_SYS_LOCTYPES (GEN_DESC, GEN_NAME, GEN_OPT) VALUES ('BOHR', 'Bohrung ä', 3)");
    database.OBJECTTYPE_InsertLOCTABS("BOHR", "LOCHEAD");
    database.OBJECTTYPE_LOCTABTY(sql::tecmd_insert, *structure);
    database.OBJECTTYPE_LOCSTRS(sql::tecmd_insert, *structure);
    database.VarnikClose();
  }
};

TEST_F(ObjectTypeLoadTest, OpeningReadsTheStoredObjectTypesInFieldOrder) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    StoreObjectType(database);
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    const TGClass_ObjectType* objectType = database.ObjectTypeDefinitions->FindObjectType("BOHR");
    ASSERT_NE(objectType, nullptr);
    EXPECT_EQ(objectType->Options(), 3u);
    EXPECT_EQ(objectType->DisplayNameCLDefault(), "Bohrung ä");
    const TGClass_TableStructure* structure = database.ObjectTypeDefinitions->FindObjectTypeCoreStructure("BOHR", "LOCHEAD");
    ASSERT_NE(structure, nullptr);
    // PRJ_ID, stored as field 1, is gone again; the others keep their order.
    std::vector<std::string> fields;
    for (std::int32_t i = 0; i < structure->GetFieldDefs()->FieldCount(); ++i)
      fields.push_back(structure->GetFieldDefs()->FieldDef(i)->Field_Name());
    EXPECT_EQ(fields, (std::vector<std::string>{"LOCID", "NAME", "DEPTH"}));
    EXPECT_EQ(structure->GetFieldDefs()->FindFieldDef("DEPTH")->Field_Long(), "Feld DEPTH");
  });
}

TEST_F(ObjectTypeLoadTest, DamagedTablesFailTheOpenWithTheLoadsMessage) {
  struct TCase {
    const char* Damage;
    const char* Line;  // expected under the line of 1907
  };
  const std::vector<TCase> cases{
      {"INSERT INTO VARNIK_SYS_LOCTYPES (GEN_DESC, GEN_NAME, GEN_OPT) VALUES ('BOHR', 'Doppelt', 0)",
       "SYS_LOCTYPES contains a double entry in the column GEN_DESC."},
      {"INSERT INTO VARNIK_SYS_LOCTABTY (TAB_DESC, TAB_NAME, TAB_TYPE) VALUES ('LOCHEAD', 'Doppelt', 17)",
       "SYS_LOCTABTY contains a double entry in the column TAB_DESC."},
      {"INSERT INTO VARNIK_SYS_LOCTYPES (GEN_DESC, GEN_NAME, GEN_OPT) VALUES ('WELL', 'Brunnen', 0)",
       "The table LOCTYPES contains entries in the column GEN_DESC, that are missing in the table LOCTABS ."},
      {"INSERT INTO VARNIK_SYS_LOCTABS (GEN_DESC, TAB_DESC) VALUES ('WELL', 'LOCHEAD')",
       "The table LOCTABS contains entries in the column GEN_DESC, that are missing in the table LOCTYPES ."},
      {"INSERT INTO VARNIK_SYS_LOCTABTY (TAB_DESC, TAB_NAME, TAB_TYPE) VALUES ('LOCX', 'X', 17)",
       "The table LOCTABTY contains entries in the column TAB_DESC, that are missing in the table  LOCTABS."},
      {"INSERT INTO VARNIK_SYS_LOCSTRS (TAB_DESC, FIELD_NAME, FIELD_TYPE, FIELD_LEN, FIELD_DEC, FIELD_CNT, FIELD_OPT, "
       "FIELD_LONG) VALUES ('LOCY', 'A', 'C', 10, 0, 1, 0, 'A')",
       "The table LOCSTRS contains entries in the column TAB_DESC, that are missing in the table  LOCTABTY."},
      {"UPDATE VARNIK_SYS_LOCSTRS SET FIELD_LONG = NULL WHERE FIELD_NAME = 'NAME'",
       "The structure definition LOCHEAD from the table VARNIK_SYS_LOCSTRS could not be loaded."},
  };
  OnEveryEngineClosed([&](TGClass_Database& database) {
    for (const TCase& entry : cases) {
      SCOPED_TRACE(entry.Damage);
      StoreObjectType(database);
      database.VDODatabase->VDO_OpenConfigDataBase(true);
      database.VDODatabase->ExecuteSQL(entry.Damage);
      database.VDODatabase->VDO_CloseDataBase();
      try {
        database.VarnikOpen(true, "", true);
        ADD_FAILURE() << "opened";
      } catch (const EVarnikError& e) {
        const std::string text = ErrorListText(e, true);
        EXPECT_EQ(text.rfind("The system tables for object type definition could not be read.", 0), 0u) << text;
        EXPECT_NE(text.find(entry.Line), std::string::npos) << text;
        EXPECT_EQ(e.ErrorCategorie(), EC_VDO_Error);
      }
      EXPECT_FALSE(database.VDODatabase->IsOpen());
      database.VDODatabase->VDO_OpenConfigDataBase(true);
      DropProductTables(*database.VDODatabase);
      database.VDODatabase->VDO_CloseDataBase();
    }
  });
}

}  // namespace
}  // namespace varnik
