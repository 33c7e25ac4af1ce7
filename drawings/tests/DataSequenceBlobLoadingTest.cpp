// Data sequences stored as blobs loaded on demand on a SQLite database the test fills: each blob
// is read once, a name picks one sequence, an empty name every one not loaded yet.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/util/ClassStream.h"
#include "core/util/ZipArchive.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "drawings/logs/DataSequenceLoading.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"
#include "objects/tests/support/ObjectTypeTestDatabase.h"
#include "sql/BASDatabase.h"

namespace varnik {
namespace {

class DataSequenceBlobLoadingTest : public TModelDatabaseTest {
 protected:
  DataSequenceBlobLoadingTest() : TModelDatabaseTest("dataseq-blobs") {}

  static void AddTable(TGClass_ObjectTypeDefinitions& definitions, std::string_view descriptor, std::uint16_t kind,
                       std::initializer_list<const char*> fields, std::uint32_t options = 0) {
    TGClass_TableStructure* structure = definitions.AddCoreTableStructure(descriptor);
    structure->GetDescription()->SetTab_Type(kind);
    structure->GetDescription()->SetTab_Opt(options);
    std::uint16_t count = 1;
    for (const std::string field : fields) {
      const bool number = field == "LOCID" || field == "RECID" || field == "DEPTH" || field == "SNDID";
      const bool blob = field == "SNDDATA";
      const std::uint16_t size = blob ? 0 : field == "SNDID" ? 3 : field == "SNDNAME" ? 40 : number ? 4 : 20;
      structure->GetFieldDefs()->AddField(field, blob ? "B" : number ? "N" : "C", field == "DEPTH" ? 20 : size,
                                          field == "DEPTH" ? 4 : 0, count++, 0, "");
    }
  }

  // "BOHR": general data, the register of sequences stored as blobs (a main table) and the values.
  static std::unique_ptr<TGClass_ObjectTypeDefinitions> Definitions() {
    auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    auto* objectType = static_cast<TGClass_ObjectType*>(
        definitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    objectType->SetDescriptor("BOHR");
    objectType->SetOptions(3);
    for (const char* table : {"BOHRHEAD", "BOHRSND", "BOHRSNV"}) objectType->AddCoreTableDescriptor(table);
    AddTable(*definitions, "BOHRHEAD", 1, {"LOCID", "RECID", "NAME"}, 1);
    AddTable(*definitions, "BOHRSND", 10, {"LOCID", "RECID", "SNDID", "SNDNAME", "TYPEGUID", "SNDDATA"}, 1);
    AddTable(*definitions, "BOHRSNV", 11, {"LOCID", "RECID", "SNDID", "DEPTH", "SNDVALUE"});
    return definitions;
  }

  // Sequence AID of object 1 with its stored text of "depth<TAB>value" lines.
  static void StoreSequence(TVDOBASDatabase& connection, std::int32_t AID, std::string_view AName,
                            std::string_view AText, bool AInsert) {
    if (AInsert)
      connection.VDO_ExecuteSQL("INSERT INTO VARNIK_LOC_BOHRSND (PRJ_ID, LOCID, RECID, SNDID, SNDNAME) VALUES (:P1, 1, " +
                                    std::to_string(AID) + ", " + std::to_string(AID) + ", :P2)",
                                {{"P1", "PRJ001"}, {"P2", std::string(AName)}});
    TVarnikStream stream(std::vector<std::uint8_t>(AText.begin(), AText.end()));
    ZipStreamInPlace(stream, "SNDDATA");
    connection.VDO_PutBlobData("VARNIK_LOC_BOHRSND", "SNDDATA",
                               TVDOBASDatabase::SQL_GetObjectIDCondition("PRJ001", 1) + " AND (SNDID = " +
                                   std::to_string(AID) + ")",
                               std::string(reinterpret_cast<const char*>(stream.Data()),
                                           static_cast<std::size_t>(stream.Size())));
  }

  static void Register(TGClass_VarnikObject& AObject, std::int32_t AID, std::string_view AName) {
    TGClass_Table* registerTable = AObject.TABLES_TableNeeded("BOHRSND");
    TGClass_Record* record = registerTable->GetTableData()->AppendRecord(registerTable->RecordCount() + 1, false);
    record->SetValueInt(2, AID);
    record->SetValue(3, AName);
  }

  static std::vector<std::string> Values(const TGClass_Table* ATable) {
    std::vector<std::string> rows;
    if (ATable == nullptr) return rows;
    for (std::int32_t i = 0; i < ATable->RecordCount(); ++i)
      rows.push_back(ATable->GetRecord(i)->GetValue(3) + "=" + ATable->GetRecord(i)->GetValue(4));
    return rows;
  }
};

TEST_F(DataSequenceBlobLoadingTest, EachBlobIsReadOnce) {
  std::unique_ptr<TGClass_ObjectTypeDefinitions> definitions = Definitions();
  std::unique_ptr<TGClass_Database> database = NewDatabase(NewSQLiteDatabase());
  ASSERT_NO_FATAL_FAILURE(OpenWithObjectType(*database, "BOHR", *definitions, true));
  TVDOBASDatabase& connection = *database->VDODatabase;
  StoreSequence(connection, 4, "DPH", "0.1\t12\r\n0.2\t15\r\n", true);
  StoreSequence(connection, 5, "SPT", "1.0\t7\r\n", true);

  auto object = TGClass_VarnikObject::Empty_Create();
  object->RUNTIME_Initialisation("PRJ001", 1, *definitions, "BOHR");
  ASSERT_TRUE(object->DATASEQ_HasBlobs());
  Register(*object, 4, "DPH");
  Register(*object, 5, "SPT");

  DATASEQ_CheckLoadData(*object, *database, true, "", "dph");
  EXPECT_EQ(Values(object->TTABS_FindTempTable(CatT_DataSequence, 4)), (std::vector<std::string>{"0.1=12", "0.2=15"}));
  EXPECT_EQ(object->TTABS_FindTempTable(CatT_DataSequence, 5), nullptr);
  EXPECT_TRUE(object->TABLES_FindTable("BOHRSND")->GetRecord(0)->RecordSelected);
  EXPECT_EQ(object->TABLES_FindTable("BOHRSNV")->RecordCount(), 2);

  // A changed blob is not read again for a loaded sequence.
  StoreSequence(connection, 4, "DPH", "9.9\t99\r\n", false);
  DATASEQ_CheckLoadData(*object, *database, true, "", "DPH");
  EXPECT_EQ(Values(object->TTABS_FindTempTable(CatT_DataSequence, 4)), (std::vector<std::string>{"0.1=12", "0.2=15"}));
  EXPECT_EQ(object->TABLES_FindTable("BOHRSNV")->RecordCount(), 2);

  // No name: every sequence not loaded yet; without AddToDataTable the value table stays.
  DATASEQ_CheckLoadData(*object, *database, false, "", "");
  EXPECT_EQ(Values(object->TTABS_FindTempTable(CatT_DataSequence, 5)), (std::vector<std::string>{"1.0=7"}));
  EXPECT_EQ(Values(object->TTABS_FindTempTable(CatT_DataSequence, 4)), (std::vector<std::string>{"0.1=12", "0.2=15"}));
  EXPECT_EQ(object->TABLES_FindTable("BOHRSNV")->RecordCount(), 2);
  database->VarnikClose();
}

}  // namespace
}  // namespace varnik
