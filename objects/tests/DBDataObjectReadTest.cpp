// Reading stored objects into fresh location objects on every test engine: values, record IDs,
// the table-type filters, and the refusal of an unknown unit system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/PassThrough.h"
#include "core/util/ClassStream.h"
#include "core/util/VarnikError.h"
#include "core/util/ZipArchive.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/records/DBDataObject.h"
#include "objects/location/VarnikObject.h"
#include "objects/tests/support/ObjectTypeTestDatabase.h"
#include "sql/BASDatabase.h"

namespace varnik {
namespace {

// Table types and option bits are passed as plain numbers to AddTable, which stores them as
// Tab_Type and Tab_Opt. G1GRANLY is the table declared with this type and with the class data bit,
// 1 << 10 = 1024.
constexpr std::uint16_t kBinaryClassDataType = 37;
constexpr std::uint32_t kIsClassData = 1U << 10;

// A placeholder's class stream as a store holds it: once loaded and written again.
std::vector<std::uint8_t> PlaceholderClassStream() {
  TVarnikStream fresh;
  // Save, load and save again: the result is what a loaded instance writes, so it can be compared
  // byte for byte with what the read test writes from its loaded table. The rewind between the two
  // steps matters because the load has to start at the first byte written.
  CreateRootByClassID(kKorvelO_AnalyseExecuteClassID)->SaveVarnikClassToStream(fresh);
  fresh.SetPosition(0);
  std::unique_ptr<TG_Varnik> classData = CreateRootByClassID(kKorvelO_AnalyseExecuteClassID);
  classData->LoadVarnikClassFromStream(fresh);
  TVarnikStream stream;
  classData->SaveVarnikClassToStream(stream);
  return std::vector<std::uint8_t>(stream.Data(), stream.Data() + stream.Size());
}

// The range constructor keeps zero bytes, so two binary streams can be compared in full as
// strings.
std::string Bytes(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Layer-kind rows, read in the order of their depths.
constexpr std::uint8_t kSampleType = 2;

// Each test builds the definitions with Source, lets Fill create and populate the database of the
// engine at hand, then loads into an empty location object. Rows turns the loaded tables into
// strings that can be compared in one expectation.
class DBDataObjectReadTest : public TModelDatabaseTest {
 protected:
  DBDataObjectReadTest() : TModelDatabaseTest("objread") {}

  // Derives each column's type, size and decimals from its name, so a table is declared by its
  // field list alone. The order of the list fixes the field indexes that the tests later pass to
  // GetValue and Rows: in BOHRPRB, INVID is index 3.
  static void AddTable(TGClass_ObjectTypeDefinitions& definitions, std::string_view descriptor, std::uint16_t kind,
                       std::initializer_list<const char*> fields, std::uint32_t options = 0) {
    TGClass_TableStructure* structure = definitions.AddCoreTableStructure(descriptor);
    structure->GetDescription()->SetTab_Type(kind);
    structure->GetDescription()->SetTab_Opt(options);
    std::uint16_t count = 1;
    // Taking each name as a std::string makes the comparisons below compare text rather than
    // pointers.
    for (const std::string field : fields) {
      const bool number =
          field == "LOCID" || field == "RECID" || field == "DEPTH" || field == "SNDID" || field == "GCLASSID";
      const bool blob = field == "SNDDATA" || field == "GCLASSDATA";
      // The first match wins, so the named columns must stand before the general number and blob
      // cases. DEPTH is a number but gets size 20 with 4 decimals instead of 4 with none; INVID
      // and SNDVALUE match nothing and become text of size 20.
      const std::uint16_t size = field == "DEPTH"     ? 20
                                 : field == "SNDID"   ? 3
                                 : field == "SNDNAME" ? 40
                                 : field == "GCLASSID" ? 10
                                 : number             ? 4
                                 : blob               ? 0
                                                      : 20;
      structure->GetFieldDefs()->AddField(field, blob ? "B" : number ? "N" : "C", size,
                                          field == "DEPTH" ? 4 : 0, count++, 0, "");
    }
  }

  // BOHR: general data and samples.
  static std::unique_ptr<TGClass_ObjectTypeDefinitions> Source() {
    auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    // The collection creates the object type from the class passed in and returns it as a more
    // general type, hence the cast. The definitions own the entry, so the raw pointer is used only
    // while they are being filled.
    auto* objectType = static_cast<TGClass_ObjectType*>(
        definitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    objectType->SetDescriptor("BOHR");
    objectType->SetOptions(3);
    objectType->AddCoreTableDescriptor("BOHRHEAD");
    objectType->AddCoreTableDescriptor("BOHRPRB");
    objectType->AddCoreTableDescriptor("BOHRSND");
    objectType->AddCoreTableDescriptor("BOHRSNV");
    objectType->AddCoreTableDescriptor("G1GRANLY");
    AddTable(*definitions, "BOHRHEAD", 1, {"LOCID", "RECID", "NAME"});
    AddTable(*definitions, "BOHRPRB", kSampleType, {"LOCID", "RECID", "DEPTH", "INVID"});
    // Data sequences stored as blobs: the register is a main table.
    AddTable(*definitions, "BOHRSND", 10, {"LOCID", "RECID", "SNDID", "SNDNAME", "SNDDATA"}, 1);
    // Type 11 holds the single values of a sequence. Fill inserts no rows here: the records the
    // tests find in this table come from the SNDDATA blob of BOHRSND.
    AddTable(*definitions, "BOHRSNV", 11, {"LOCID", "RECID", "SNDID", "DEPTH", "SNDVALUE"});
    // Class data of a class not built here (a placeholder), as a binary class stream.
    AddTable(*definitions, "G1GRANLY", kBinaryClassDataType, {"LOCID", "RECID", "GCLASSID", "GCLASSDATA"},
             kIsClassData);
    return definitions;
  }

  // Objects 1 and 2 of project P'0001 (an apostrophe, as project IDs may hold), each with its
  // own rows; rows of the other object must never reach a loaded one.
  static void Fill(TGClass_Database& database, const TGClass_ObjectTypeDefinitions& source) {
    // A fatal failure while opening ends Fill before any insert. The assertion returns without a
    // value, so this function has to stay void.
    ASSERT_NO_FATAL_FAILURE(OpenWithObjectType(database, "BOHR", source, true));
    TVDOBASDatabase& connection = *database.VDODatabase;
    // The project ID is bound as a parameter because its apostrophe would end a literal in the SQL
    // text. The object number is spliced in, which works because it is one of the digits listed
    // here. Only objects 1 and 2 get a registry row, and the failure test relies on object 5
    // having none.
    for (const auto& [id, invid] : std::vector<std::pair<std::string, std::string>>{{"1", "P'00010001"},
                                                                                  {"2", "P'00010002"}})
      connection.VDO_ExecuteSQL(
          "INSERT INTO VARNIK_LOC_LOCREG (PRJ_ID, LOCID, LOCTYPE, INVID, OPT_PARAM) VALUES (:P1, " + id +
              ", 'BOHR', :P2, 0)",
          {{"P1", "P'0001"}, {"P2", invid}});
    connection.VDO_ExecuteSQL("INSERT INTO VARNIK_LOC_BOHRHEAD (PRJ_ID, LOCID, RECID, NAME) VALUES (:P1, 1, 1, 'B Ä1')",
                              {{"P1", "P'0001"}});
    // Same record ID as object 1's row, so only the object number tells the two apart.
    connection.VDO_ExecuteSQL("INSERT INTO VARNIK_LOC_BOHRHEAD (PRJ_ID, LOCID, RECID, NAME) VALUES (:P1, 2, 1, 'B2')",
                              {{"P1", "P'0001"}});
    // Stored out of order, with gaps in the record IDs.
    for (const char* row : {"1, 7, 2.5, 'P''00010001S7'", "1, 3, 1.25, 'P''00010001S3'", "2, 1, 9, 'X'"})
      connection.VDO_ExecuteSQL(std::string("INSERT INTO VARNIK_LOC_BOHRPRB (PRJ_ID, LOCID, RECID, DEPTH, INVID) "
                                            "VALUES (:P1, ") + row + ")",
                                {{"P1", "P'0001"}});
    // Object 1's sequence 4 as a stored text: depth and value by tab, one line each.
    connection.VDO_ExecuteSQL(
        "INSERT INTO VARNIK_LOC_BOHRSND (PRJ_ID, LOCID, RECID, SNDID, SNDNAME) VALUES (:P1, 1, 1, 4, 'DPH')",
        {{"P1", "P'0001"}});
    // The row goes in without its GCLASSDATA; the blob is written into it afterwards, found by the
    // condition on project and object.
    connection.VDO_ExecuteSQL(
        "INSERT INTO VARNIK_LOC_G1GRANLY (PRJ_ID, LOCID, RECID, GCLASSID) VALUES (:P1, 1, 1, 811)",
        {{"P1", "P'0001"}});
    // Packing happens in place, so Data and Size must be read after it to store the packed bytes.
    TVarnikStream classStream(PlaceholderClassStream());
    ZipStreamInPlace(classStream, "GCLASSDATA");
    connection.VDO_PutBlobData("VARNIK_LOC_G1GRANLY", "GCLASSDATA",
                               TVDOBASDatabase::SQL_GetObjectIDCondition("P'0001", 1),
                               std::string(reinterpret_cast<const char*>(classStream.Data()),
                                           static_cast<std::size_t>(classStream.Size())));
    // Two lines give two value records: depth 0.1 with value 12, and depth 0.2 with value 15.
    const std::string text = "0.1\t12\r\n0.2\t15\r\n";
    TVarnikStream stream(std::vector<std::uint8_t>(text.begin(), text.end()));
    ZipStreamInPlace(stream, "SNDDATA");
    // The row with SNDID 4 must exist by now. That number reappears as field 2 of the values read
    // from this blob.
    connection.VDO_PutBlobData("VARNIK_LOC_BOHRSND", "SNDDATA",
                               TVDOBASDatabase::SQL_GetObjectIDCondition("P'0001", 1) + " AND (SNDID = 4)",
                               std::string(reinterpret_cast<const char*>(stream.Data()),
                                           static_cast<std::size_t>(stream.Size())));
  }

  // Gives "RecordID:value" for one field index, in table order. FindRecord takes the position, not
  // the record ID: position 0 of object 1's samples is record 3.
  static std::vector<std::string> Rows(const TGClass_Table& table, std::int32_t field) {
    std::vector<std::string> rows;
    for (std::int32_t i = 0; i < table.GetRecordCount(); ++i) {
      const auto* record = table.FindRecord(i);
      rows.push_back(std::to_string(record->RecordID) + ":" + record->GetValue(field));
    }
    return rows;
  }
};

TEST_F(DBDataObjectReadTest, ReadsTheObjectsRowsWithTheirRecordIDs) {
  // Built once and shared by the runs on the different engines; Fill takes it as const.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> source = Source();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Fill(database, *source);
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    auto object = TGClass_VarnikObject::Empty_Create();
    records->OBJECT_LoadData(database, *object, "P'0001", 1);

    EXPECT_EQ(object->ProjectID(), "P'0001");
    EXPECT_EQ(object->ObjectID(), 1U);
    EXPECT_EQ(object->ObjectDescriptor(), "BOHR");
    TGClass_Table* head = object->TABLES_FindTable("BOHRHEAD");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(Rows(*head, 2), (std::vector<std::string>{"1:B Ä1"}));
    TGClass_Table* samples = object->TABLES_FindTable("BOHRPRB");
    ASSERT_NE(samples, nullptr);
    // Inserted as 7, then 3, and expected as 3, then 7: the read orders by record ID and keeps the
    // gaps instead of renumbering.
    EXPECT_EQ(Rows(*samples, 3), (std::vector<std::string>{"3:P'00010001S3", "7:P'00010001S7"}));
    // The object's tables never carry PRJ_ID; LOCID and RECID stay out of the columns.
    EXPECT_LT(samples->FindFieldIndex("PRJ_ID"), 0);
    EXPECT_EQ(samples->FindRecord(0)->GetValue(0), "");
    EXPECT_EQ(samples->FindRecord(0)->GetValue(1), "");
    // Nor do the definitions' structures, once the read is over.
    EXPECT_FALSE(database.ObjectTypeDefinitions->FindDefinitionsCoreStructure("BOHRPRB")->GetFieldDefs()->HasField(
        "PRJ_ID"));
    EXPECT_TRUE(object->DataSeqDataLoaded);
    // The sequence's values come from its blob, under its ID.
    TGClass_Table* values = object->TABLES_FindTable("BOHRSNV");
    ASSERT_NE(values, nullptr);
    // Fatal on purpose: the checks below dereference the record at position 1.
    ASSERT_EQ(values->GetRecordCount(), 2);
    // Position 1 is the second text line, "0.2\t15". Field 2 is the sequence ID, 3 the depth and 4
    // the value.
    EXPECT_EQ(values->FindRecord(1)->GetValue(2), "4");
    EXPECT_EQ(values->FindRecord(1)->GetValue(3), "0.2");
    EXPECT_EQ(values->FindRecord(1)->GetValue(4), "15");
    // The placeholder's class data, written back, gives the bytes it was read from.
    TGClass_Table* classTable = object->TABLES_FindTable("G1GRANLY");
    ASSERT_NE(classTable, nullptr);
    ASSERT_NE(classTable->TableClassData(), nullptr);
    // The class is recognised from the stored data: the test never tells the loaded object which
    // one to create.
    EXPECT_EQ(classTable->TableClassData()->GetVarnikClassRegGUID(), kKorvelO_AnalyseExecuteClassID);
    // As a root: the table's own ident would stand in the header.
    TVarnikStream written;
    classTable->TableClassData()->CreateRootClassCopy()->SaveVarnikClassToStream(written);
    EXPECT_EQ(Bytes(std::vector<std::uint8_t>(written.Data(), written.Data() + written.Size())),
              Bytes(PlaceholderClassStream()));
  });
}

TEST_F(DBDataObjectReadTest, LoadAndSkipSetsChooseTheTables) {
  struct TCase {
    std::vector<std::uint8_t> Load;
    std::vector<std::uint8_t> Skip;
    bool Head;
    bool Samples;
  };
  // An empty load set means every type, and skip wins over load. In the last case load holds 1 and
  // 2 and skip holds 1, so the head is left out although it was asked for, and only the samples
  // arrive.
  const std::vector<TCase> cases = {
      {{}, {}, true, true},
      {{1}, {}, true, false},
      {{}, {kSampleType}, true, false},
      {{1, kSampleType}, {1}, false, true},
  };
  std::unique_ptr<TGClass_ObjectTypeDefinitions> source = Source();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Fill(database, *source);
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    for (std::size_t i = 0; i < cases.size(); ++i) {
      SCOPED_TRACE(i);
      TLTO_TabSet load;
      TLTO_TabSet skip;
      for (std::uint8_t type : cases[i].Load) load.Include(type);
      for (std::uint8_t type : cases[i].Skip) skip.Include(type);
      // A fresh object for each case, so that a table loaded by an earlier case cannot satisfy a
      // later one.
      auto object = TGClass_VarnikObject::Empty_Create();
      records->OBJECT_LoadData(database, *object, "P'0001", 2, load, skip);
      EXPECT_EQ(object->TABLES_FindTable("BOHRHEAD") != nullptr, cases[i].Head);
      EXPECT_EQ(object->TABLES_FindTable("BOHRPRB") != nullptr, cases[i].Samples);
      if (TGClass_Table* samples = object->TABLES_FindTable("BOHRPRB")) {
        // Object 2 has a single sample, record 1 with INVID X; object 1's records 3 and 7 would
        // show up here if the rows were mixed.
        EXPECT_EQ(Rows(*samples, 3), (std::vector<std::string>{"1:X"}));
      }
    }
  });
}

TEST_F(DBDataObjectReadTest, FailuresCarryTheOpeningMessage) {
  std::unique_ptr<TGClass_ObjectTypeDefinitions> source = Source();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Fill(database, *source);
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    // Turns the outcome into text: the error number followed by the message, or "loaded" when
    // nothing was thrown. An unexpected success therefore fails the searches below and is printed
    // with them.
    const auto lines = [&](std::uint32_t id, std::string_view unitSystem) {
      auto object = TGClass_VarnikObject::Empty_Create();
      TLTO_TabSet load;
      TLTO_TabSet skip;
      try {
        records->OBJECT_LoadData(database, *object, "P'0001", id, load, skip, {}, unitSystem);
      } catch (const EVarnikError& e) {
        return std::to_string(e.GDError()) + " " + e.what();
      }
      // An explicit std::string, since both returns of the lambda must deduce the same type.
      return std::string("loaded");
    };
    // Object 1 exists and loads in the other tests, so the unit system is the one thing that can
    // fail here. The specific reason and the general opening message must both be in the text.
    const std::string unknownUnits = lines(1, "No such system");
    EXPECT_NE(unknownUnits.find("8713"), std::string::npos) << unknownUnits;
    EXPECT_NE(unknownUnits.find("Unknown unit system No such system."), std::string::npos) << unknownUnits;
    EXPECT_NE(unknownUnits.find("The object could not be opened."), std::string::npos) << unknownUnits;
    // An object without a registry row.
    const std::string missing = lines(5, "");
    EXPECT_NE(missing.find("The object could not be opened."), std::string::npos) << missing;
  });
}

TEST_F(DBDataObjectReadTest, LeftOutSequenceValuesAndChangedGeneralDataAreReadLater) {
  std::unique_ptr<TGClass_ObjectTypeDefinitions> source = Source();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Fill(database, *source);
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    auto object = TGClass_VarnikObject::Empty_Create();
    TLTO_TabSet load;
    TLTO_TabSet skip;
    // 11 is the type of BOHRSNV. The register BOHRSND, type 10, is still loaded.
    skip.Include(11);
    records->OBJECT_LoadData(database, *object, "P'0001", 1, load, skip);
    EXPECT_FALSE(object->DataSeqDataLoaded);
    // A skipped table is absent from the object, not present and empty.
    EXPECT_EQ(object->TABLES_FindTable("BOHRSNV"), nullptr);

    // Fetches what the first load left out into the same object; the flag checked before and after
    // shows the change of state.
    records->OBJECT_CheckLoadDataSeqData(database, *object);
    EXPECT_TRUE(object->DataSeqDataLoaded);
    TGClass_Table* values = object->TABLES_FindTable("BOHRSNV");
    ASSERT_NE(values, nullptr);
    // Field 4 is the value. The record IDs 1 and 2 follow the order of the lines in the blob.
    EXPECT_EQ(Rows(*values, 4), (std::vector<std::string>{"1:12", "2:15"}));
    // The other tables stay as loaded.
    ASSERT_NE(object->TABLES_FindTable("BOHRPRB"), nullptr);
    EXPECT_EQ(object->TABLES_FindTable("BOHRPRB")->GetRecordCount(), 2);

    // Changed directly in the database, behind the loaded object, so the new name can reach it
    // only through the refresh.
    database.VDODatabase->VDO_ExecuteSQL("UPDATE VARNIK_LOC_BOHRHEAD SET NAME = 'B neu' WHERE LOCID = 1");
    records->OBJECT_RefreshGeneralDataFromDatabase(database, *object);
    TGClass_Table* head = object->TABLES_FindTable("BOHRHEAD");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(Rows(*head, 2), (std::vector<std::string>{"1:B neu"}));
    // The refresh must leave the project column out of both the object's table and the shared
    // definitions, just as the full load does.
    EXPECT_LT(head->FindFieldIndex("PRJ_ID"), 0);
    EXPECT_FALSE(database.ObjectTypeDefinitions->FindDefinitionsCoreStructure("BOHRHEAD")->GetFieldDefs()->HasField(
        "PRJ_ID"));
  });
}

}  // namespace
}  // namespace varnik
