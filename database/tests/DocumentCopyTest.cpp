// Copying documents between owners and databases on SQLite: new IDs and GUIDs, re-based links
// and structures, synchronising, the re-targeting of stored graphics, description types
// registered in the destination and the database-level copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/ClassStream.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/DocumentShow.h"
#include "database/model/DocumentStore.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/documents/DocumentItem.h"
#include "model/documents/DocumentStructure.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "core/model/ValueLists.h"
#include "sql/DocumentSettings.h"

namespace varnik {
namespace {

// Stands in for the graphics: the re-targeted content is the old content, "|" and the ID map.
class TRecordingRetargeter final : public IDocumentLinkRetargeter {
 public:
  // Makes the call visible in the stored content: "G" with the map entry "1=3" becomes "G|1=3;".
  // Without a map only the "|" is added.
  std::vector<std::uint8_t> RetargetDocumentLinks(std::string_view AType, const TVarnikStream& AContent,
                                                  const TGClass_DocumentLinksChangeInfo& AChangeInfo) override {
    Types.emplace_back(AType);
    std::string text(AContent.Bytes().begin(), AContent.Bytes().end());
    text += "|";
    const TGClass_StringList* map = AChangeInfo.ADCIDMap();
    for (std::int32_t i = 0; map != nullptr && i < map->Count(); ++i) text += map->GetString(i) + ";";
    return {text.begin(), text.end()};
  }
  std::vector<std::string> Types;
};

// Each test opens its own databases as files in the test folder. The store objects are made
// briefly for each call, since what has to last is kept in the database object and its tables.
class DocumentCopiesTest : public TModelDatabaseTest {
 protected:
  DocumentCopiesTest() : TModelDatabaseTest("doccopy") {}
  // The registration is a bare pointer to an object local to a test. Clearing it here keeps the
  // next test from reaching an object that is gone, and lets every test start without a
  // retargeter.
  ~DocumentCopiesTest() override { RegisterDocumentLinkRetargeter(nullptr); }

  std::unique_ptr<TGClass_Database> Opened(std::string_view AFile, const std::string& AName) {
    std::unique_ptr<TGClass_Database> database = NewDatabase(NewSQLiteDatabase(AFile), AName);
    EXPECT_TRUE(database->VarnikOpen(true, "", true));
    // The order matters: the system tables first, then the document definitions are enabled, then
    // the document tables are checked or created from them.
    database->STRUCTURE_CheckSystemTables(true);
    TDocumentStore store(*database);
    store.DOCUMENTS_GetObjectTypeDefs()->SetEnabled(true);
    store.DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    // Only when opening has not provided definitions; AddDescriptionType and the checks with
    // HasObjectType use them without testing for null.
    if (!database->ObjectTypeDefinitions)
      database->ObjectTypeDefinitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    return database;
  }

  // Builds a description type in three steps: the object type with its core table, the structure
  // of that table, and the table in the database. ADC_ID is the field that ties a description row
  // to its document.
  static void AddDescriptionType(TGClass_Database& ADatabase, std::string_view ADescriptor) {
    TGClass_ObjectTypeDefinitions& definitions = *ADatabase.ObjectTypeDefinitions;
    auto* objectType = static_cast<TGClass_ObjectType*>(
        definitions.GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    objectType->SetDescriptor(ADescriptor);
    objectType->AddCoreTableDescriptor(ADescriptor);
    TGClass_TableStructure* structure = definitions.AddCoreTableStructure(ADescriptor);
    structure->GetDescription()->SetTab_Type(33);
    structure->GetFieldDefs()->AddField("ADC_ID", "N", 20, 0, 1, 0, "");
    structure->GetFieldDefs()->AddField("REMARK", "C", 40, 0, 2, 0, "");
    // Comes last because the tables are made from the definitions completed above.
    ADatabase.OBJECTTYPE_CheckObjectTypeADCTables(ADescriptor);
  }

  // A stored document of the owner, with a folder path in the owner's structure when given.
  static std::int32_t AddDocument(TGClass_Database& ADatabase, TGClass_DocumentsOfObject& AOwner,
                                  std::string_view AName, std::string_view AType, std::string_view AContent,
                                  std::string_view AFolder = "Berichte", double ADateTime = 45000.5,
                                  std::string_view ADesc = "") {
    auto item = TG_Varnik::Create<TGClass_DocumentItem>();
    item->SetADC_NAME(AName);
    item->SetADC_TYPE(AType);
    item->SetADC_DESC(ADesc);
    item->SetADC_DATETIME(ADateTime);
    item->SetADCLink_PRJID(AOwner.PRJID);
    item->SetADCLink_INVID(AOwner.INVID);
    item->SetADC_DATABytes(std::vector<std::uint8_t>(AContent.begin(), AContent.end()));
    item->SetADC_SIZE(static_cast<std::int32_t>(AContent.size()));
    // The store gives the item its ID here, so ADC_ID may be read only after this call, as the
    // structure below does.
    TDocumentStore(ADatabase).DOCUMENTS_AddDocument(*item, true);
    TGClass_DocumentStructure& structure = *AOwner.DocumentStructure();
    // An existing folder is used again, so documents with the same folder name share one node. The
    // structure is changed in memory only; StoreStructure has to be called to write it.
    TGClass_DocumentStructureNode* folder = structure.RootNode()->FindChildFolder(AFolder);
    if (folder == nullptr) folder = structure.AddFolder(structure.RootNode(), AFolder);
    structure.AddDocument(folder, item->ADC_ID());
    return item->ADC_ID();
  }

  // An owner is the pair of project ID and INVID, with "PROJECT" as INVID for the project itself.
  static std::unique_ptr<TGClass_DocumentsOfObject> Owner(std::string_view APrjID, std::string_view AINVID) {
    auto owner = TG_Varnik::CreateRoot<TGClass_DocumentsOfObject>();
    owner->PRJID = APrjID;
    owner->INVID = AINVID;
    return owner;
  }

  static void StoreStructure(TGClass_Database& ADatabase, TGClass_DocumentsOfObject& AOwner) {
    TDocumentStore(ADatabase).DOCUMENTS_HandleStructure(sql::tecmd_insert, AOwner);
  }

  // Project "P00001": two documents on the project, one on object 3 (an object's documents
  // travel with the object, not with its project).
  void FillSourceProject(TGClass_Database& ADatabase) {
    auto project = Owner("P00001", "PROJECT");
    AddDocument(ADatabase, *project, "Plan", "txt", "Inhalt eins");
    AddDocument(ADatabase, *project, "Bild", "txt", "Inhalt zwei", "Fotos");
    StoreStructure(ADatabase, *project);
    // The INVID starts with the project ID "P00001", followed by the object number in four digits,
    // "0003", and the rest "BOR001". Each of the two owners stores a structure of its own.
    auto object = Owner("P00001", "P000010003BOR001");
    AddDocument(ADatabase, *object, "Profil", "txt", "Inhalt drei");
    StoreStructure(ADatabase, *object);
  }

  struct TRow {
    std::int32_t ID;
    std::string Name, GUID, PrjID, INVID;
  };
  // Reads the documents linked to a project, whoever their owner within it is, so documents of
  // objects are included. Ordered by ID, which is the order of adding; the tests rely on that when
  // they compare rows by index. std::get throws if a column holds another type than expected, for
  // example a null GUID.
  static std::vector<TRow> Rows(TGClass_Database& ADatabase, std::string_view APrjID) {
    const TVDOReadResult result = ADatabase.VDODatabase->VDO_ReadSQL(
        "SELECT D.ADC_ID, D.ADC_NAME, D.VARNIKGUID, L.PRJ_ID, L.INVID FROM " +
            ADatabase.SQL_GetTableName("ADC_ADCDATA") + " D INNER JOIN " + ADatabase.SQL_GetTableName("ADC_ADCLINK") +
            " L ON D.ADC_ID = L.ADC_ID WHERE L.PRJ_ID = :P0 ORDER BY D.ADC_ID",
        {{"P0", std::string(APrjID)}});
    std::vector<TRow> rows;
    for (const auto& row : result.Rows)
      rows.push_back({static_cast<std::int32_t>(std::get<std::int64_t>(row[0])), std::get<std::string>(row[1]),
                      std::get<std::string>(row[2]), std::get<std::string>(row[3]), std::get<std::string>(row[4])});
    return rows;
  }

  // Counts the whole table. The key must be a column of that table, so structures need "PRJ_ID"
  // and aliases "ALIAS_ID" in place of the default.
  static std::int64_t Count(TGClass_Database& ADatabase, std::string_view ATable, std::string_view AKey = "ADC_ID") {
    return ADatabase.VDODatabase->GetRecordCount(VDO_GetPrefixTabName(ATable), AKey, "");
  }

  // The item is read first and its content then loaded into the same item by a second call.
  static std::string Content(TGClass_Database& ADatabase, std::int32_t AID) {
    std::unique_ptr<TGClass_DocumentItem> item = TDocumentStore(ADatabase).DOCUMENTS_ReadDocumentItem(AID);
    TDocumentStore(ADatabase).DOCUMENTS_ReadDocumentData(*item, true);
    return std::string(item->ADC_DATA()->Bytes().begin(), item->ADC_DATA()->Bytes().end());
  }

  static void AddAlias(TGClass_Database& ADatabase, std::string_view AName, std::string_view AText) {
    ADatabase.VDODatabase->VDO_ExecuteSQL(
        "INSERT INTO " + ADatabase.SQL_GetTableName("ADC_ADCALIAS") +
            " (ALIAS_ID, ALIAS_NAME, ALIAS_TEXT) VALUES (:P0, :P1, :P2)",
        {{"P0", std::int64_t{1}}, {"P1", std::string(AName)}, {"P2", std::string(AText)}});
    // The row is inserted past the store, so the alias names held by the database object have to
    // be read again.
    TDocumentStore(ADatabase).DOCUMENTS_GetAliasNames();
  }
};

TEST_F(DocumentCopiesTest, WithinOneDatabaseEveryDocumentGetsANewIDAndGUIDUnderTheNewProject) {
  std::unique_ptr<TGClass_Database> database = Opened("eins.db", "Eins");
  FillSourceProject(*database);
  const std::vector<TRow> before = Rows(*database, "P00001");
  ASSERT_EQ(before.size(), 3u);
  // The two numbers are the object's number in source and destination; -1 for both copies the
  // project's own documents. The braces at the end hold three switches: synchronise, update
  // changed documents, add new ones.
  TDocumentStore(*database).DOCUMENTS_CopyADCs(*database, "P00001", "P00002", -1, -1, {});
  const std::vector<TRow> after = Rows(*database, "P00002");
  // Three rows in the source, two in the copy: "Profil" belongs to object 3 and stays behind. As
  // it was added last, the first two rows of both lists still match by index.
  ASSERT_EQ(after.size(), 2u);
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].Name, before[i].Name);
    // The rows are sorted by ID, so the last one has the highest ID in use before the copy.
    EXPECT_GT(after[i].ID, before.back().ID);
    EXPECT_FALSE(after[i].GUID.empty());
    EXPECT_NE(after[i].GUID, before[i].GUID);
  }
  EXPECT_EQ(after[0].INVID, "PROJECT");
  // The owner's structure is inserted again, re-based and pointing at the new IDs.
  EXPECT_EQ(Count(*database, "ADC_ADCSTRUC", "PRJ_ID"), 3);
  auto copied = Owner("P00002", "PROJECT");
  TDocumentStore(*database).DOCUMENTS_HandleStructure(sql::tecmd_select, *copied);
  // Checked first, because the lookups below are meaningful only for a structure read from the
  // database.
  ASSERT_FALSE(copied->DocumentStructure()->NewDocTree);
  EXPECT_NE(copied->DocumentStructure()->FindDocument(after[0].ID), nullptr);
  EXPECT_EQ(copied->DocumentStructure()->FindDocument(before[0].ID), nullptr);
  EXPECT_EQ(Content(*database, after[1].ID), "Inhalt zwei");
}

TEST_F(DocumentCopiesTest, IntoAnotherDatabaseTheGUIDsTravelAndAnObjectCopyTakesOnlyItsDocuments) {
  std::unique_ptr<TGClass_Database> source = Opened("quelle.db", "Quelle");
  std::unique_ptr<TGClass_Database> destination = Opened("ziel.db", "Ziel");
  FillSourceProject(*source);
  TDocumentStore(*source).DOCUMENTS_CopyADCs(*destination, "P00001", "Q00009", -1, -1, {});
  const std::vector<TRow> before = Rows(*source, "P00001");
  const std::vector<TRow> after = Rows(*destination, "Q00009");
  ASSERT_EQ(after.size(), 2u);
  // The opposite of a copy within one database, where keeping the GUID would give two documents
  // the same one.
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].GUID, before[i].GUID);

  std::unique_ptr<TGClass_Database> other = Opened("andere.db", "Andere");
  // Copies object 3 to object number 7 of the new project. In the INVID both parts are exchanged
  // and the rest is kept: "P00001" "0003" "BOR001" becomes "R00001" "0007" "BOR001".
  TDocumentStore(*source).DOCUMENTS_CopyADCs(*other, "P00001", "R00001", 3, 7, {});
  const std::vector<TRow> object = Rows(*other, "R00001");
  ASSERT_EQ(object.size(), 1u);
  EXPECT_EQ(object[0].Name, "Profil");
  EXPECT_EQ(object[0].INVID, "R000010007BOR001");
}

TEST_F(DocumentCopiesTest, SynchronisingWithoutUpdateOrAddNewWritesNothingButCopiesTheAliases) {
  std::unique_ptr<TGClass_Database> source = Opened("quelle.db", "Quelle");
  std::unique_ptr<TGClass_Database> destination = Opened("ziel.db", "Ziel");
  FillSourceProject(*source);
  AddAlias(*source, "ABLAGE", "/srv/ablage");
  // Only the first switch is set, so synchronising is on but may neither update nor add; the
  // aliases are copied regardless.
  TDocumentStore(*source).DOCUMENTS_CopyADCs(*destination, "P00001", "P00001", -1, -1, {true, false, false});
  EXPECT_EQ(Count(*destination, "ADC_ADCDATA"), 0);
  EXPECT_EQ(Count(*destination, "ADC_ADCSTRUC", "PRJ_ID"), 0);
  EXPECT_EQ(Count(*destination, "ADC_ADCALIAS", "ALIAS_ID"), 1);
  // Stored as "ABLAGE", but looked up between dollar signs. The database object must know the
  // alias at once, without being opened again.
  EXPECT_TRUE(destination->DocumentAliasNames().HasAlias("$ABLAGE$"));
}

TEST_F(DocumentCopiesTest, SynchronisingUpdatesChangedDocumentsAndAddsNewOnesIntoTheExistingTree) {
  std::unique_ptr<TGClass_Database> source = Opened("quelle.db", "Quelle");
  std::unique_ptr<TGClass_Database> destination = Opened("ziel.db", "Ziel");
  auto sourceOwner = Owner("P00001", "PROJECT");
  // Dated one day after its counterpart in the destination, which makes it the changed document.
  // "Alt" has the same date on both sides and "Zusatz" exists only here.
  AddDocument(*source, *sourceOwner, "Plan", "txt", "neu", "Berichte", 45001.0);
  AddDocument(*source, *sourceOwner, "Alt", "txt", "gleich", "Berichte", 45000.0);
  AddDocument(*source, *sourceOwner, "Zusatz", "txt", "dazu", "Anlagen", 45000.0);
  StoreStructure(*source, *sourceOwner);
  auto destinationOwner = Owner("P00001", "PROJECT");
  // Name, type and folder differ from the source in case only, and the document must still be
  // recognised as the same one.
  const std::int32_t plan = AddDocument(*destination, *destinationOwner, "plan", "TXT", "alt", "berichte", 45000.0);
  // The content differs from the source although the date is equal, so a replacement by mistake
  // would show.
  const std::int32_t same = AddDocument(*destination, *destinationOwner, "Alt", "txt", "bleibt", "Berichte", 45000.0);
  StoreStructure(*destination, *destinationOwner);

  // Update alone replaces the changed one and leaves the unchanged and the new one alone.
  TDocumentStore(*source).DOCUMENTS_CopyADCs(*destination, "P00001", "P00001", -1, -1, {true, true, false});
  EXPECT_EQ(Content(*destination, plan), "neu");
  EXPECT_EQ(Content(*destination, same), "bleibt");
  EXPECT_EQ(Count(*destination, "ADC_ADCDATA"), 2);

  // Now only adding is allowed: "Zusatz" brings the two documents to three.
  TDocumentStore(*source).DOCUMENTS_CopyADCs(*destination, "P00001", "P00001", -1, -1, {true, false, true});
  const std::vector<TRow> rows = Rows(*destination, "P00001");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].Name, "Zusatz");
  auto stored = Owner("P00001", "PROJECT");
  TDocumentStore(*destination).DOCUMENTS_HandleStructure(sql::tecmd_select, *stored);
  // The destination had no folder "Anlagen", so it must have been created in the existing tree and
  // the new document placed in it.
  EXPECT_EQ(stored->GetFullDocumentPath(rows[2].ID), stored->DocumentStructure()->GetFullFolderName(
                                                         stored->DocumentStructure()->FindFolder("Anlagen")));
  // The stored structure was updated in place; a second row would mean that it had been inserted
  // again.
  EXPECT_EQ(Count(*destination, "ADC_ADCSTRUC", "PRJ_ID"), 1);
}

TEST_F(DocumentCopiesTest, AStoredGraphicIsRetargetedToTheNewIDsAndRefusedWithoutTheGraphics) {
  std::unique_ptr<TGClass_Database> database = Opened("eins.db", "Eins");
  auto owner = Owner("P00001", "PROJECT");
  const std::int32_t plan = AddDocument(*database, *owner, "Plan", "txt", "Inhalt");
  AddDocument(*database, *owner, "Grafik", "vgf", "G");
  StoreStructure(*database, *owner);

  // No retargeter is registered yet. The graphic cannot be copied with its old document IDs, so
  // the whole copy is refused, and not even "Plan", which needs no change, may arrive under the
  // new project.
  EXPECT_EQ(ExpectVarnikError([&] {
              TDocumentStore(*database).DOCUMENTS_CopyADCs(*database, "P00001", "P00002", -1, -1, {});
            }).ID,
            1094);
  EXPECT_TRUE(Rows(*database, "P00002").empty());

  TRecordingRetargeter retargeter;
  RegisterDocumentLinkRetargeter(&retargeter);
  TDocumentStore(*database).DOCUMENTS_CopyADCs(*database, "P00001", "P00002", -1, -1, {});
  const std::vector<TRow> rows = Rows(*database, "P00002");
  ASSERT_EQ(rows.size(), 2u);
  // The graphic's map pairs old with new IDs: if "Plan" had ID 1 and its copy has 3, the content
  // is "G|1=3;". The copy of "Plan" must therefore be known before the graphic is written. The
  // graphic itself is not in the map.
  EXPECT_EQ(Content(*database, rows[1].ID), "G|" + std::to_string(plan) + "=" + std::to_string(rows[0].ID) + ";");
  // The type arrives in upper case although it was stored as "vgf". The text document is not
  // passed to the retargeter at all.
  EXPECT_EQ(retargeter.Types, std::vector<std::string>{"VGF"});
}

TEST_F(DocumentCopiesTest, AMissingDescriptionTypeIsRegisteredInTheDestinationFirst) {
  std::unique_ptr<TGClass_Database> source = Opened("quelle.db", "Quelle");
  std::unique_ptr<TGClass_Database> destination = Opened("ziel.db", "Ziel");
  AddDescriptionType(*source, "AD_NOTIZ");
  auto owner = Owner("P00001", "PROJECT");
  AddDocument(*source, *owner, "Notiz", "txt", "Text", "Berichte", 45000.0, "AD_NOTIZ");
  StoreStructure(*source, *owner);
  // Makes sure that the type really is missing, as otherwise the check after the copy would prove
  // nothing.
  ASSERT_FALSE(destination->ObjectTypeDefinitions->HasObjectType("AD_NOTIZ"));
  TDocumentStore(*source).DOCUMENTS_CopyADCs(*destination, "P00001", "P00001", -1, -1, {});
  EXPECT_TRUE(destination->ObjectTypeDefinitions->HasObjectType("AD_NOTIZ"));
  // The type's table exists in the destination too and holds one row, for the one document that
  // was copied.
  EXPECT_EQ(Count(*destination, "ADC_AD_NOTIZ"), 1);
}

TEST_F(DocumentCopiesTest, ADatabaseLevelCopyKeepsTheDatabaseOwner) {
  std::unique_ptr<TGClass_Database> source = Opened("quelle.db", "Quelle");
  std::unique_ptr<TGClass_Database> destination = Opened("ziel.db", "Ziel");
  // Nothing is stored at the database level yet: the copy must then do nothing and raise no error.
  TDocumentStore(*source).DOCUMENTS_CopyDataBaseADCs(*destination);
  EXPECT_EQ(Count(*destination, "ADC_ADCDATA"), 0);
  auto owner = Owner(kDocumentDatabasePrjID, kDocumentDatabaseINVID);
  AddDocument(*source, *owner, "Handbuch", "txt", "Text");
  StoreStructure(*source, *owner);
  TDocumentStore(*source).DOCUMENTS_CopyDataBaseADCs(*destination);
  const std::vector<TRow> rows = Rows(*destination, "DBDEF");
  ASSERT_EQ(rows.size(), 1u);
  // Unlike in a project copy, project ID and INVID are not re-based, since a database has just
  // this one owner at its own level.
  EXPECT_EQ(rows[0].INVID, "DATABASE");
  auto copied = Owner(kDocumentDatabasePrjID, kDocumentDatabaseINVID);
  TDocumentStore(*destination).DOCUMENTS_HandleStructure(sql::tecmd_select, *copied);
  // The stored structure must point to the document's ID in the destination.
  EXPECT_NE(copied->DocumentStructure()->FindDocument(rows[0].ID), nullptr);
}

}  // namespace
}  // namespace varnik
