// The document store on SQLite, and its round trips on every engine: its tables, type rules,
// documents written and read back, and the documents of an object deleted inside the caller's
// transaction.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/util/ClassStream.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/DocumentStore.h"
#include "database/model/ObjectDetails.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/documents/DocumentItem.h"
#include "sql/DocumentSettings.h"
#include "sql/TransactionScope.h"

namespace varnik {
namespace {

// Fixture for the store tests. A test opens a fresh SQLite database, builds the document tables,
// and then drives TDocumentStore through writes, reads, updates and deletes. Results are checked
// from three sides: the items the store reads back, row counts in the tables, and the owner list
// the database holds in memory in ObjectDetailsDocuments. The last two must agree after a failure
// or rollback too. The final test repeats the main paths on the other engines.
class DocumentStoreTest : public TModelDatabaseTest {
 protected:
  DocumentStoreTest() : TModelDatabaseTest("docstore") {}

  // The order matters: the database is opened, then its system tables are checked, then the
  // document tables are built on top. EXPECT_TRUE is used because the ASSERT macros need a
  // function returning void. The caller owns the result and must keep it alive longer than any
  // store built on it.
  std::unique_ptr<TGClass_Database> OpenedWithDocumentTables() {
    std::unique_ptr<TGClass_Database> database = NewDatabase(NewSQLiteDatabase());
    EXPECT_TRUE(database->VarnikOpen(true, "", true));
    database->STRUCTURE_CheckSystemTables(true);
    TDocumentStore(*database).DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    return database;
  }

  // ADC_SIZE is the byte count of the content before any ZipData call, so an umlaut in UTF-8
  // counts as two. DOCUMENTS_AddDocument checks the written content against this size, so the two
  // must agree.
  static std::unique_ptr<TGClass_DocumentItem> NewItem(std::string_view AName, std::string_view APrjID,
                                                       std::string_view AINVID, std::string_view AContent) {
    auto item = TG_Varnik::Create<TGClass_DocumentItem>();
    item->SetADC_NAME(AName);
    item->SetADC_TYPE("txt");
    item->SetADCLink_PRJID(APrjID);
    item->SetADCLink_INVID(AINVID);
    item->SetADC_DATABytes(std::vector<std::uint8_t>(AContent.begin(), AContent.end()));
    item->SetADC_SIZE(static_cast<std::int32_t>(AContent.size()));
    return item;
  }

  // ATable comes without the prefix: "ADC_ADCDATA" becomes VARNIK_ADC_ADCDATA here. Counting by
  // ADC_ID works for the data and the link table, as both have that column.
  static std::int64_t Count(TGClass_Database& ADatabase, std::string_view ATable) {
    return ADatabase.VDODatabase->GetRecordCount(VDO_GetPrefixTabName(ATable), "ADC_ID", "");
  }
};

TEST_F(DocumentStoreTest, TablesAreCreatedWithTheGUIDColumnAndFoundAgainAtOpening) {
  std::unique_ptr<TGClass_Database> database = OpenedWithDocumentTables();
  EXPECT_TRUE(database->HasDocumentTables);
  const TDatabaseStructure* data = database->DatabaseStructures.TableStructureByDescriptor("ADCDATA");
  ASSERT_NE(data, nullptr);
  // Positions count from 0. The ten columns ADC_ID to ADC_DATA take 0 to 9, so the GUID column is
  // the eleventh.
  EXPECT_EQ(data->FieldDefs.FindFieldIndex("VARNIKGUID"), 10);
  for (const char* descriptor : {"ADCLINK", "ADCSTRUC", "ADCALIAS"})
    EXPECT_TRUE(database->DatabaseStructures.StructureChecked(descriptor)) << descriptor;
  // Closing must clear the flag; otherwise the check after the second opening would pass on the
  // old value.
  database->VarnikClose();
  EXPECT_FALSE(database->HasDocumentTables);
  // No call to DOCUMENTS_CheckOrCreateDatabaseTables follows, so the opening itself has to find
  // the tables.
  ASSERT_TRUE(database->VarnikOpen(true, "", true));
  EXPECT_TRUE(database->HasDocumentTables);

}

TEST_F(DocumentStoreTest, ATableWithoutTheGUIDColumnGetsItFromTheCheck) {
  std::unique_ptr<TGClass_Database> database = NewDatabase(NewSQLiteDatabase());
  ASSERT_TRUE(database->VarnikOpen(true, "", true));
  database->STRUCTURE_CheckSystemTables(true);
  // The ten columns stand in their usual order with VARNIKGUID left out, so the check has exactly
  // one column to add.
  database->VDODatabase->VDO_ExecuteSQL(
      "CREATE TABLE VARNIK_ADC_ADCDATA (ADC_ID INTEGER, ADC_TYPE VARCHAR(8), ADC_DESC VARCHAR(8), ADC_OPT INTEGER, "
      "ADC_NAME VARCHAR(254), ADC_FILE VARCHAR(254), ADC_DATE DATE, ADC_TIME VARCHAR(5), ADC_SIZE INTEGER, "
      "ADC_DATA BLOB)");
  TDocumentStore(*database).DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  EXPECT_EQ(database->DatabaseStructures.TableStructureByDescriptor("ADCDATA")->FieldDefs.FindFieldIndex("VARNIKGUID"),
            10);
  // The structure held in memory could name a column the table lacks. SQLite rejects a SELECT of
  // an unknown column, so this asks the table itself.
  database->VDODatabase->VDO_ExecuteSQL("SELECT VARNIKGUID FROM VARNIK_ADC_ADCDATA");
}

TEST_F(DocumentStoreTest, TypeRulesWithoutRegisteredTypes) {
  std::unique_ptr<TGClass_Database> database = OpenedWithDocumentTables();
  TDocumentStore store(*database);
  struct TCase {
    const char* Type;
    bool CanStoreInDB;
    bool FavouredLink;
  };
  // The built-in rules ignore case: SHP and shp both stay out of the database. ecw, CSV and Dng
  // may be stored there, but a link is favoured.
  for (const TCase& c : {TCase{"pdf", true, false}, TCase{"SHP", false, false}, TCase{"shp", false, false},
                         TCase{"ecw", true, true}, TCase{"CSV", true, true}, TCase{"Dng", true, true}}) {
    // A fresh record for each type keeps the answer for one type from leaking into the next.
    TADCAddObjectInfo info;
    store.DOCUMENTS_GetTypeInfo(c.Type, info);
    EXPECT_TRUE(info.CanAdd) << c.Type;
    EXPECT_EQ(info.CanStoreInDB, c.CanStoreInDB) << c.Type;
    EXPECT_EQ(info.FavouredLink, c.FavouredLink) << c.Type;
    EXPECT_EQ(info.MaxDBSize, 4096) << c.Type;
  }
}

TEST_F(DocumentStoreTest, TypeRulesWithRegisteredTypesOnly) {
  std::unique_ptr<TGClass_Database> database = OpenedWithDocumentTables();
  TDocumentStore store(*database);
  // The settings are changed in place through this pointer, and DOCUMENTS_GetTypeInfo goes by the
  // changed values afterwards. They must be set up before the cases run.
  TGClass_DatabaseSettingsDocuments* settings = store.DOCUMENTS_GetObjectTypeDefs();
  ASSERT_NE(settings, nullptr);
  settings->SetRegisteredDocTypesOnly(true);
  // Editing and the descriptor are the same for every registered type, so a case that comes back
  // without them shows that the rules stopped early.
  const auto registerType = [&](std::string_view extension, bool storeDB, bool storeLink, std::uint32_t maxSize) {
    TGClass_DatabaseSettingsDocType* type = settings->DatabaseSettingsDocTypes()->AddDocType();
    type->SetDocExtension(extension);
    type->SetAllowStoreDB(storeDB);
    type->SetAllowStoreLink(storeLink);
    type->SetMaxDBSize(maxSize);
    type->SetAllowEdit(true);
    type->SetPossibleDescriptors("AD_BILD");
  };
  registerType("pdf", true, false, 100);
  registerType("dwg", false, false, 50);  // neither way to store: stops before the other rules
  // Registered for both ways to store, yet expected with CanStoreInDB false: the built-in rule for
  // this type outranks the registration.
  registerType("SHP", true, true, 0);
  registerType("CSV", false, true, 10);
  struct TCase {
    const char* Type;
    bool CanAdd, CanStoreInDB, CanStoreLink, FavouredLink, EditDocument;
    const char* Descriptors;
    std::int32_t MaxDBSize;
  };
  // The dwg row shows the order of the rules. Its limit of 50 is already taken over when the
  // evaluation stops, while CanAdd, EditDocument and the descriptor are still unset.
  const std::vector<TCase> cases = {
      {"pdf", true, true, false, false, true, "AD_BILD", 100},
      {"PDF", false, false, false, false, false, "", 0},  // registered names match exactly
      {"txt", false, false, false, false, false, "", 0},  // not registered: stays cleared
      {"dwg", false, false, false, false, false, "", 50},
      {"SHP", true, false, true, false, true, "AD_BILD", 0},
      {"CSV", true, false, true, true, true, "AD_BILD", 10},
  };
  for (const TCase& c : cases) {
    TADCAddObjectInfo info;
    store.DOCUMENTS_GetTypeInfo(c.Type, info);
    EXPECT_EQ(info.CanAdd, c.CanAdd) << c.Type;
    EXPECT_EQ(info.CanStoreInDB, c.CanStoreInDB) << c.Type;
    EXPECT_EQ(info.CanStoreLink, c.CanStoreLink) << c.Type;
    EXPECT_EQ(info.FavouredLink, c.FavouredLink) << c.Type;
    EXPECT_EQ(info.EditDocument, c.EditDocument) << c.Type;
    EXPECT_EQ(info.Descriptors, c.Descriptors) << c.Type;
    EXPECT_EQ(info.MaxDBSize, c.MaxDBSize) << c.Type;
    // The limit asked for by type alone must match the one in the full record, even for types that
    // cannot be added: 50 for dwg, 0 for txt.
    EXPECT_EQ(store.DOCUMENTS_MaxDocumentSize(c.Type), c.MaxDBSize) << c.Type;
  }
}

TEST_F(DocumentStoreTest, AFailedCheckAtOpeningLeavesTheDatabaseOpenWithoutDocuments) {
  std::unique_ptr<TGClass_Database> database = NewDatabase(NewSQLiteDatabase());
  ASSERT_TRUE(database->VarnikOpen(true, "", true));
  database->STRUCTURE_CheckSystemTables(true);
  // A document table that no check accepts.
  database->VDODatabase->VDO_ExecuteSQL("CREATE TABLE VARNIK_ADC_ADCDATA (ADC_ID INTEGER)");
  // The faulty table was made while the database was open. It takes another opening for the check
  // to meet it.
  database->VarnikClose();
  ASSERT_TRUE(database->VarnikOpen(true, "", true));
  ASSERT_FALSE(database->INFO_IsEmptyDatabase());  // so the opening checked the tables
  EXPECT_FALSE(database->HasDocumentTables);
  EXPECT_EQ(database->DatabaseStructures.TableStructureByDescriptor("ADCDATA"), nullptr);
  // Without document tables a read gives null and does not throw, so callers must test the result.
  EXPECT_EQ(TDocumentStore(*database).DOCUMENTS_ReadDocumentItem(1), nullptr);
}

TEST_F(DocumentStoreTest, AFailedContentWriteLeavesNoRow) {
  std::unique_ptr<TGClass_Database> database = OpenedWithDocumentTables();
  TDocumentStore store(*database);
  // A size that the bytes read back never match: the verification fails.
  auto item = NewItem("Bericht", "ABCDEF", "ABCDEF0001000000", "Inhalt");
  // "Inhalt" has 6 bytes and the item now claims 7.
  item->SetADC_SIZE(item->ADC_SIZE() + 1);
  try {
    store.DOCUMENTS_AddDocument(*item, true);
    ADD_FAILURE() << "no error";
  } catch (const EVarnikError& e) {
    // The error carries several messages. They are looked up by whole text, so their order does
    // not matter.
    const std::vector<std::string> lines = ErrorLines(e);
    const auto has = [&](const std::string& text) {
      return std::find(lines.begin(), lines.end(), text) != lines.end();
    };
    EXPECT_TRUE(has(GetResourceText(2872))) << ErrorListText(e, true);
    // The message names the ID the item was given during the failed add, so ADC_ID can be set on
    // an item that has no row.
    EXPECT_TRUE(has(GetResourceTextFmt(2873, {"Bericht", item->ADC_ID()}))) << ErrorListText(e, true);
    EXPECT_EQ(e.ErrorCategorie(), EC_VDO_Error);
  }
  // The test opens no transaction of its own, so DOCUMENTS_AddDocument itself has to take back
  // both the data row and the link row.
  EXPECT_EQ(Count(*database, "ADC_ADCDATA"), 0);
  EXPECT_EQ(Count(*database, "ADC_ADCLINK"), 0);
  // The owner list in memory must not keep an owner whose only document was never stored.
  EXPECT_FALSE(database->ObjectDetailsDocuments->HasINVID("ABCDEF0001000000"));
}

TEST_F(DocumentStoreTest, AStoredCompressedDocumentReadsBackAndAnEmptyTypeIsNotFound) {
  std::unique_ptr<TGClass_Database> database = OpenedWithDocumentTables();
  TDocumentStore store(*database);
  auto item = NewItem("", "ABCDEF", "ABCDEF0001000000", "Inhalt äöü");
  // With an empty name the entry in the archive is called DATA, followed by the document's type.
  EXPECT_EQ(item->GetZipName(), "DATA.txt");
  item->ZipData();
  store.DOCUMENTS_AddDocument(*item, true);
  // The table was empty, so the first ID is 1. The read and the UPDATE below rely on that number.
  EXPECT_EQ(item->ADC_ID(), 1);
  // NewItem sets no GUID, so a filled one has come from elsewhere than the test.
  EXPECT_FALSE(item->ADC_GUID().empty());
  EXPECT_TRUE(database->ObjectDetailsDocuments->HasINVID("ABCDEF0001000000"));

  std::unique_ptr<TGClass_DocumentItem> read = store.DOCUMENTS_ReadDocumentItem(1);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->ADC_GUID(), item->ADC_GUID());
  EXPECT_TRUE(read->DataCompressed());
  EXPECT_EQ(read->ADCLink_DatabaseName(), database->DatabaseName());
  // The item is read first and its content fetched by this second call. Afterwards the bytes are
  // the original ones, although the item was stored compressed.
  store.DOCUMENTS_ReadDocumentData(*read, true);
  ASSERT_NE(read->ADC_DATA(), nullptr);
  EXPECT_EQ(std::string(read->ADC_DATA()->Bytes().begin(), read->ADC_DATA()->Bytes().end()), "Inhalt äöü");

  // Plain SQL goes around the store to produce a row with an empty type.
  database->VDODatabase->VDO_ExecuteSQL("UPDATE VARNIK_ADC_ADCDATA SET ADC_TYPE = '' WHERE ADC_ID = 1");
  try {
    store.DOCUMENTS_ReadDocumentItem(1);
    ADD_FAILURE() << "no error";
  } catch (const EVarnikError& e) {
    // Here the read throws instead of returning null, and the text names the ID so the row can be
    // found.
    EXPECT_NE(std::string(e.what()).find("ADC_ID=1"), std::string::npos);
  }
}

TEST_F(DocumentStoreTest, AnUpdateOverTheSizeLimitWritesNothing) {
  std::unique_ptr<TGClass_Database> database = OpenedWithDocumentTables();
  TDocumentStore store(*database);
  auto item = NewItem("klein", "ABCDEF", "PROJECT", "alt");
  store.DOCUMENTS_AddDocument(*item, true);
  // One byte over 4096 * 1024 = 4194304. The item is not zipped, so repeated bytes count at full
  // length; the zipped item in the test on every engine needs noise instead.
  TVarnikStream large(std::vector<std::uint8_t>(4096 * 1024 + 1, 'x'));
  // Too much content is reported by the return value, not by an exception.
  EXPECT_FALSE(store.DOCUMENTS_UpdateDocumentData(*item, large, 2.0));
  // The row is read again because the item in memory would not show what was written.
  std::unique_ptr<TGClass_DocumentItem> read = store.DOCUMENTS_ReadDocumentItem(item->ADC_ID());
  EXPECT_EQ(read->ADC_SIZE(), 3);
  TVarnikStream small(std::vector<std::uint8_t>{'n', 'e', 'u', '!'});
  EXPECT_TRUE(store.DOCUMENTS_UpdateDocumentData(*item, small, 2.0));
  EXPECT_EQ(store.DOCUMENTS_ReadDocumentItem(item->ADC_ID())->ADC_SIZE(), 4);
}

// Project "ABCDEF" and number 1 give the start "ABCDEF0001", which fits two of the four INVIDs.
// "ABCDEF0012000000" has another number and "XYZ'EF0001000000" another project. The whole INVID is
// also passed as PRJID, so the owners can't be found by comparing PRJID with "ABCDEF".
TEST_F(DocumentStoreTest, DeletingTheDocumentsOfAnObjectTouchesOnlyThatObjectAndRollsBack) {
  std::unique_ptr<TGClass_Database> database = OpenedWithDocumentTables();
  TDocumentStore store(*database);
  for (auto* invid : {"ABCDEF0001000000", "ABCDEF0001000001", "ABCDEF0012000000", "XYZ'EF0001000000"})
    store.DOCUMENTS_AddDocument(*NewItem(invid, invid, invid, "x"), true);
  ASSERT_EQ(Count(*database, "ADC_ADCLINK"), 4);

  {
    // A failure later in the caller's transaction leaves every row.
    TVDOTransactionScope transaction(*database->VDODatabase);
    store.DOCUMENTS_DeleteDocumentsOfObject("ABCDEF", 1);
  }
  EXPECT_EQ(Count(*database, "ADC_ADCDATA"), 4);
  // The owner list has to follow the rollback as well, or the object would seem to have no
  // documents while its rows still exist.
  EXPECT_TRUE(database->ObjectDetailsDocuments->HasINVID("ABCDEF0001000000"));

  {
    TVDOTransactionScope transaction(*database->VDODatabase);
    store.DOCUMENTS_DeleteDocumentsOfObject("ABCDEF", 1);
    transaction.Commit();
  }
  // Of 4 documents, the two starting with "ABCDEF0001" are gone from both tables.
  EXPECT_EQ(Count(*database, "ADC_ADCDATA"), 2);
  EXPECT_EQ(Count(*database, "ADC_ADCLINK"), 2);
  EXPECT_FALSE(database->ObjectDetailsDocuments->HasINVID("ABCDEF0001000000"));
  EXPECT_TRUE(database->ObjectDetailsDocuments->HasINVID("ABCDEF0012000000"));
}

TEST_F(DocumentStoreTest, StoreRoundTripsOnEveryEngine) {
  // The database arrives closed, so the lambda opens it and repeats the setup of the SQLite
  // fixture on each engine.
  OnEveryEngineClosed([&](TGClass_Database& database) {
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    database.STRUCTURE_CheckSystemTables(true);
    TDocumentStore store(database);
    store.DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    ASSERT_TRUE(database.HasDocumentTables);

    // A compressed document with bytes every engine must keep (NUL, umlauts, line breaks).
    const std::string content("Inhalt \xc3\xa4\0\r\n\xff", 14);
    // The explicit length of 14 carries the text past the inner NUL. It covers the 13 bytes
    // written out and the literal's closing NUL, so the content also ends in a NUL. The byte 0xFF
    // is not valid UTF-8, which would show any conversion to text.
    auto item = NewItem("Bericht", "ABCDEF", "ABCDEF0001000000", content);
    item->ZipData();
    store.DOCUMENTS_AddDocument(*item, true);
    std::unique_ptr<TGClass_DocumentItem> read = store.DOCUMENTS_ReadDocumentItem(item->ADC_ID());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->ADC_GUID(), item->ADC_GUID());
    EXPECT_FALSE(read->ADC_GUID().empty());
    store.DOCUMENTS_ReadDocumentData(*read, true);
    ASSERT_NE(read->ADC_DATA(), nullptr);
    EXPECT_EQ(std::string(read->ADC_DATA()->Bytes().begin(), read->ADC_DATA()->Bytes().end()), content);

    // Over the size limit after compression nothing is written (bytes that do not compress).
    std::vector<std::uint8_t> noise(4096 * 1024 + 1);
    std::uint32_t state = 1;
    // A fixed start value gives the same bytes on every run, and unsigned overflow simply wraps.
    // The top 8 bits are taken because the low bits of such a generator repeat after short cycles
    // and would compress. The first state is 1103527590, which gives the byte 65.
    for (std::uint8_t& b : noise) b = static_cast<std::uint8_t>((state = state * 1103515245u + 12345u) >> 24);
    // Kept from before the refused update, to compare with the row afterwards.
    const std::int32_t size = read->ADC_SIZE();
    EXPECT_FALSE(store.DOCUMENTS_UpdateDocumentData(*item, TVarnikStream(noise), 2.0));
    EXPECT_EQ(store.DOCUMENTS_ReadDocumentItem(item->ADC_ID())->ADC_SIZE(), size);

    // Deleting an object's documents: the owner values bound (one holds a quote), a rolled-back
    // transaction keeps every row.
    for (auto* invid : {"ABCDEF0001000001", "ABCDEF0012000000", "XYZ'EF0001000000"})
      store.DOCUMENTS_AddDocument(*NewItem(invid, invid, invid, "x"), true);
    {
      TVDOTransactionScope transaction(*database.VDODatabase);
      store.DOCUMENTS_DeleteDocumentsOfObject("ABCDEF", 1);
    }
    // The compressed document and the three just added.
    EXPECT_EQ(Count(database, "ADC_ADCDATA"), 4);
    {
      TVDOTransactionScope transaction(*database.VDODatabase);
      // Two deletes share one transaction. This one removes a single document, the next one
      // removes both starting with "ABCDEF0001", so 4 - 1 - 2 = 1 remains.
      store.DOCUMENTS_DeleteDocumentsOfObject("XYZ'EF", 1);
      store.DOCUMENTS_DeleteDocumentsOfObject("ABCDEF", 1);
      transaction.Commit();
    }
    EXPECT_EQ(Count(database, "ADC_ADCDATA"), 1);
    EXPECT_EQ(Count(database, "ADC_ADCLINK"), 1);
    EXPECT_TRUE(database.ObjectDetailsDocuments->HasINVID("ABCDEF0012000000"));
    EXPECT_FALSE(database.ObjectDetailsDocuments->HasINVID("XYZ'EF0001000000"));
  });
}

}  // namespace
}  // namespace varnik
