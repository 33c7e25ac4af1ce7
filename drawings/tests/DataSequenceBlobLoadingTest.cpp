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
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "objects/location/VarnikObject.h"
#include "objects/tests/support/StoredObjectType.h"
#include "sql/BASDatabase.h"

namespace varnik {
namespace {

// Each test sequence exists twice under one id: StoreSequence writes its row and packed blob to
// the database, and Register adds the matching record to the object's table in memory.
// DATASEQ_CheckLoadData then brings the two together, and Values turns the loaded table into
// strings that can be compared.
class DataSequenceBlobLoadingTest : public TModelDatabaseTest {
 protected:
  DataSequenceBlobLoadingTest() : TModelDatabaseTest("dataseq-blobs") {}

  // Sequence AID of object 1 with its stored text of "depth<TAB>value" lines.
  static void StoreSequence(TVDOBASDatabase& connection, std::int32_t AID, std::string_view AName,
                            std::string_view AText, bool AInsert) {
    const std::string table = "VARNIK_LOC_" + std::string(kStoredSequences);
    // With AInsert false only the blob is overwritten, so the row of AID must already be there.
    // AID serves as both RECID and SNDID.
    if (AInsert)
      connection.VDO_ExecuteSQL("INSERT INTO " + table + " (PRJ_ID, LOCID, RECID, SNDID, SNDNAME) VALUES (:P1, 1, " +
                                    std::to_string(AID) + ", " + std::to_string(AID) + ", :P2)",
                                {{"P1", "PRJ001"}, {"P2", std::string(AName)}});
    TVarnikStream stream(std::vector<std::uint8_t>(AText.begin(), AText.end()));
    // Changes the stream itself, so Data() and Size() may only be taken after this call.
    ZipStreamInPlace(stream, "SNDDATA");
    // The string is built with an explicit length because packed bytes may contain zeros.
    connection.VDO_PutBlobData(
        table, "SNDDATA",
        TVDOBASDatabase::SQL_GetObjectIDCondition("PRJ001", 1) + " AND (SNDID = " + std::to_string(AID) + ")",
        std::string(reinterpret_cast<const char*>(stream.Data()), static_cast<std::size_t>(stream.Size())));
  }

  static void Register(TGClass_VarnikObject& AObject, std::int32_t AID, std::string_view AName) {
    TGClass_Table* registerTable = AObject.TABLES_TableNeeded(kStoredSequences);
    TGClass_Record* record = registerTable->GetTableData()->AppendRecord(registerTable->RecordCount() + 1, false);
    record->SetValueInt(2, AID);
    record->SetValue(3, AName);
  }

  // A missing table gives an empty list, so it fails a comparison instead of crashing the test.
  // The stored line "0.1<TAB>12" comes back as "0.1=12".
  static std::vector<std::string> Values(const TGClass_Table* ATable) {
    std::vector<std::string> rows;
    if (ATable == nullptr) return rows;
    for (std::int32_t i = 0; i < ATable->RecordCount(); ++i)
      rows.push_back(ATable->GetRecord(i)->GetValue(3) + "=" + ATable->GetRecord(i)->GetValue(4));
    return rows;
  }
};

TEST_F(DataSequenceBlobLoadingTest, EachBlobIsReadOnce) {
  std::unique_ptr<TGClass_ObjectTypeDefinitions> definitions = StoredObjectTypeDefinitions();
  std::unique_ptr<TGClass_Database> database = NewDatabase(NewSQLiteDatabase());
  // A fatal failure inside the helper only leaves the helper; without this wrapper the test would
  // go on with a database that did not open.
  ASSERT_NO_FATAL_FAILURE(OpenWithStoredObjectType(*database, *definitions));
  TVDOBASDatabase& connection = *database->VDODatabase;
  StoreSequence(connection, 4, "DPH", "0.1\t12\r\n0.2\t15\r\n", true);
  StoreSequence(connection, 5, "SPT", "1.0\t7\r\n", true);

  auto object = TGClass_VarnikObject::Empty_Create();
  object->RUNTIME_Initialisation("PRJ001", 1, *definitions, kStoredType);
  ASSERT_TRUE(object->DATASEQ_HasBlobs());
  Register(*object, 4, "DPH");
  Register(*object, 5, "SPT");

  // The lower-case name has to find the sequence registered as "DPH".
  DATASEQ_CheckLoadData(*object, *database, true, "", "dph");
  EXPECT_EQ(Values(object->TTABS_FindTempTable(CatT_DataSequence, 4)), (std::vector<std::string>{"0.1=12", "0.2=15"}));
  // Sequence 5 is registered and stored too, so a null table here proves that the name limited the
  // load.
  EXPECT_EQ(object->TTABS_FindTempTable(CatT_DataSequence, 5), nullptr);
  // Record 0 is sequence 4, the first one registered.
  EXPECT_TRUE(object->TABLES_FindTable(kStoredSequences)->GetRecord(0)->RecordSelected);
  EXPECT_EQ(object->TABLES_FindTable(kStoredSequenceValues)->RecordCount(), 2);

  // A changed blob is not read again for a loaded sequence.
  StoreSequence(connection, 4, "DPH", "9.9\t99\r\n", false);
  // A second read would show "9.9=99" below, and a second append would raise the count of the
  // value table above 2.
  DATASEQ_CheckLoadData(*object, *database, true, "", "DPH");
  EXPECT_EQ(Values(object->TTABS_FindTempTable(CatT_DataSequence, 4)), (std::vector<std::string>{"0.1=12", "0.2=15"}));
  EXPECT_EQ(object->TABLES_FindTable(kStoredSequenceValues)->RecordCount(), 2);

  // No name: every sequence not loaded yet; without AddToDataTable the value table stays.
  DATASEQ_CheckLoadData(*object, *database, false, "", "");
  EXPECT_EQ(Values(object->TTABS_FindTempTable(CatT_DataSequence, 5)), (std::vector<std::string>{"1.0=7"}));
  EXPECT_EQ(Values(object->TTABS_FindTempTable(CatT_DataSequence, 4)), (std::vector<std::string>{"0.1=12", "0.2=15"}));
  // Sequence 5 has one row, so adding it to the value table would have made this 3.
  EXPECT_EQ(object->TABLES_FindTable(kStoredSequenceValues)->RecordCount(), 2);
  database->VarnikClose();
}

}  // namespace
}  // namespace varnik
