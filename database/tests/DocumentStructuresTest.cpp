// Owners' folder structures on every test engine: storing and reading an owner's tree, the
// documents and links of owners, moving documents between owners and copying alias names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app/VarnikConfig.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "database/model/Database.h"
#include "database/model/DocumentStore.h"
#include "database/model/ObjectDetails.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/documents/DocumentItem.h"
#include "model/documents/DocumentStructure.h"
#include "sql/DocumentSettings.h"
#include "sql/SqlDialect.h"
#include "sql/VDOTable.h"

namespace varnik {
namespace {

// The apostrophe shows the owner values are bound, never spliced into a statement.
constexpr std::string_view kProject = "AB'DEF";
// An INVID here is the project's 6 characters, a four-digit object number and a location:
// "AB'DEF0001LOC001". The number 1 passed to DOCUMENTS_ReadLinkedDocuments below picks out this
// object.
const std::string kObject = std::string(kProject) + "0001LOC001";
// Same project and location but object number 2, so a lookup that went by the project alone would
// mix up the two owners.
const std::string kOtherObject = std::string(kProject) + "0002LOC001";

// Fixture for the folder structure tests. Its helpers store one-byte documents, build owners that
// carry just their keys, and turn rows or item lists into plain names to compare. The tests write
// through one owner object and mostly read through a fresh one, so that a result comes from the
// tables and not from memory. Links, trees and aliases are also checked with direct SQL, since the
// store keeps lists in memory beside its tables.
class DocumentStructuresTest : public TModelDatabaseTest {
 protected:
  DocumentStructuresTest() : TModelDatabaseTest("docstructures") {}

  // The database must already be open. A failing ASSERT_TRUE leaves just this helper, not the test
  // that called it.
  static void PrepareStore(TGClass_Database& database) {
    TDocumentStore(database).DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    ASSERT_TRUE(database.HasDocumentTables);
  }

  // Returns the ID the store gave the document. The store object is a temporary: the rows and the
  // list of known owners belong to the database and outlive it.
  static std::int32_t Add(TGClass_Database& database, std::string_view name, std::string_view prjID,
                          std::string_view invID) {
    auto item = TG_Varnik::Create<TGClass_DocumentItem>();
    item->SetADC_NAME(name);
    item->SetADC_TYPE("txt");
    item->SetADCLink_PRJID(prjID);
    item->SetADCLink_INVID(invID);
    item->SetADC_DATABytes({'x'});
    item->SetADC_SIZE(1);
    TDocumentStore(database).DOCUMENTS_AddDocument(*item, true);
    return item->ADC_ID();
  }

  // Only the keys are filled in. The owner already has an empty tree with a root and an empty item
  // list, so folders can be added before anything is read.
  static std::unique_ptr<TGClass_DocumentsOfObject> Owner(std::string_view prjID, std::string_view invID) {
    auto owner = TG_Varnik::CreateRoot<TGClass_DocumentsOfObject>();
    owner->PRJID = prjID;
    owner->INVID = invID;
    owner->LinkType = AdcTet_Location;
    return owner;
  }

  // The rows come in a fixed order only if the statement has an ORDER BY.
  static std::vector<std::string> Column(TGClass_Database& database, const std::string& sql) {
    return Values(*database.VDODatabase, sql);
  }

  static std::vector<std::string> ItemNames(const TGClass_DocumentsOfObject& owner) {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < owner.DocumentItems()->Count(); ++i)
      names.push_back(owner.DocumentItems()->Item(i)->ADC_NAME());
    return names;
  }
};

TEST_F(DocumentStructuresTest, AnOwnersTreeIsStoredOnceAndReadBack) {
  OnEveryEngine([&](TGClass_Database& database) {
    PrepareStore(database);
    TDocumentStore store(database);
    const std::string rows = "SELECT INVID FROM " + VDO_GetPrefixTabName("ADC_ADCSTRUC");

    // Nothing stored yet: an empty tree, new.
    auto owner = Owner(kProject, kObject);
    // Selecting a tree that has no row is not an error; NewDocTree tells the caller that none is
    // stored.
    store.DOCUMENTS_HandleStructure(sql::tecmd_select, *owner);
    EXPECT_TRUE(owner->DocumentStructure()->NewDocTree);

    // The first store of a new tree inserts its row, a second one only rewrites the blob.
    TGClass_DocumentStructure& tree = *owner->DocumentStructure();
    tree.AddFolder(tree.RootNode(), "Berichte");
    // An update of a tree still marked new has to insert, as there is no row to change. Clearing
    // NewDocTree afterwards is what makes the next store an update.
    store.DOCUMENTS_HandleStructure(sql::tecmd_update, *owner);
    EXPECT_FALSE(tree.NewDocTree);
    tree.AddFolder(tree.RootNode(), "Pläne");
    store.DOCUMENTS_HandleStructure(sql::tecmd_update, *owner);
    // Exactly one row after two stores: a second insert would list the object twice.
    EXPECT_EQ(Column(database, rows), std::vector<std::string>{kObject});

    // Another owner of the same project sees nothing of it.
    auto other = Owner(kProject, kOtherObject);
    store.DOCUMENTS_HandleStructure(sql::tecmd_select, *other);
    EXPECT_TRUE(other->DocumentStructure()->NewDocTree);
    EXPECT_EQ(other->DocumentStructure()->FindFolder("Berichte"), nullptr);

    // A new owner object, so both folders can only come from the stored tree.
    auto again = Owner(kProject, kObject);
    store.DOCUMENTS_HandleStructure(sql::tecmd_select, *again);
    EXPECT_FALSE(again->DocumentStructure()->NewDocTree);
    EXPECT_NE(again->DocumentStructure()->FindFolder("Berichte"), nullptr);
    EXPECT_NE(again->DocumentStructure()->FindFolder("Pläne"), nullptr);

    // A stored tree that does not load: empty, but no longer new, so the next store updates.
    database.VDODatabase->VDO_PutBlobData(VDO_GetPrefixTabName("ADC_ADCSTRUC"), "STRUCDEF", "INVID = :P2",
                                          {{"P2", kObject}}, "kein Baum");
    // This owner still holds the folders read above. The failed load must drop them, or the old
    // tree would pass for the stored one.
    store.DOCUMENTS_HandleStructure(sql::tecmd_select, *again);
    // The row exists even though its content is unusable. Were the tree marked new, the next store
    // would insert a second row for the same owner.
    EXPECT_FALSE(again->DocumentStructure()->NewDocTree);
    EXPECT_EQ(again->DocumentStructure()->FindFolder("Berichte"), nullptr);
    // The root must survive a failed load, because new folders are hung below it.
    ASSERT_NE(again->DocumentStructure()->RootNode(), nullptr);

    // Deleting goes by the owner's keys and does not need a readable tree.
    store.DOCUMENTS_HandleStructure(sql::tecmd_delete, *again);
    EXPECT_EQ(Column(database, rows), std::vector<std::string>{});
  });
}

TEST_F(DocumentStructuresTest, OwnersReadTheirOwnDocumentsAndLinks) {
  OnEveryEngine([&](TGClass_Database& database) {
    PrepareStore(database);
    TDocumentStore store(database);
    Add(database, "Bohrprofil", kProject, kObject);
    Add(database, "Foto", kProject, kObject);
    Add(database, "Fremd", kProject, kOtherObject);
    // The INVID "PROJECT" marks a document that belongs to the project itself and not to one of
    // its objects.
    Add(database, "Projektplan", kProject, "PROJECT");
    auto stored = Owner(kProject, kObject);
    stored->DocumentStructure()->AddFolder(stored->DocumentStructure()->RootNode(), "Berichte");
    store.DOCUMENTS_HandleStructure(sql::tecmd_insert, *stored);

    // One owner's items, filled with its values; its stored tree completed with them.
    auto owner = Owner(kProject, kObject);
    // Fills the item list and the tree in one call. "Fremd" and "Projektplan" share the project
    // but have another INVID, so they stay out.
    store.DOCUMENTS_ReadDocumentsOfObject(*owner);
    EXPECT_EQ(ItemNames(*owner), (std::vector<std::string>{"Bohrprofil", "Foto"}));
    EXPECT_EQ(owner->DocumentItems()->Item(0)->ADCLink_INVID(), kObject);
    EXPECT_FALSE(owner->DocumentStructure()->NewDocTree);
    EXPECT_NE(owner->DocumentStructure()->FindFolder("Berichte"), nullptr);

    // The links of one object: each owner once, its structure read, the items with the links' values.
    auto links = TG_Varnik::CreateRoot<TGClass_DocumentLinks>();
    auto owners = TG_Varnik::CreateRoot<TGClass_DocumentsOfObjects>();
    sql::TVDOTable table;
    // Object number 1 selects the two links of kObject. The last argument asks for the items as
    // well; the second read below passes false and gets none.
    store.DOCUMENTS_ReadLinkedDocuments(kProject, 1, *links, table, *owners, true);
    EXPECT_EQ(links->Count(), 2);
    EXPECT_EQ(table.GetRecordCount(), 2);
    // Two links, one owner: links with the same owner are gathered under a single entry.
    ASSERT_EQ(owners->Count(), 1);
    EXPECT_FALSE(owners->Owner(0)->DocumentStructure()->NewDocTree);
    EXPECT_EQ(ItemNames(*owners->Owner(0)), (std::vector<std::string>{"Bohrprofil", "Foto"}));

    // The project's own documents, read without items.
    auto projectLinks = TG_Varnik::CreateRoot<TGClass_DocumentLinks>();
    auto projectOwners = TG_Varnik::CreateRoot<TGClass_DocumentsOfObjects>();
    sql::TVDOTable projectTable;
    // The number -1 stands for the project itself in place of an object.
    store.DOCUMENTS_ReadLinkedDocuments(kProject, -1, *projectLinks, projectTable, *projectOwners, false);
    ASSERT_EQ(projectOwners->Count(), 1);
    EXPECT_EQ(projectOwners->Owner(0)->INVID, "PROJECT");
    // No tree was stored for the project; the one stored above belongs to kObject and must not
    // turn up here.
    EXPECT_TRUE(projectOwners->Owner(0)->DocumentStructure()->NewDocTree);
    // "Projektplan" is linked to this owner, but without items the list stays empty.
    EXPECT_EQ(projectOwners->Owner(0)->DocumentItems()->Count(), 0);
  });
}

TEST_F(DocumentStructuresTest, MovingTheLastDocumentAwayForgetsTheOwner) {
  OnEveryEngine([&](TGClass_Database& database) {
    PrepareStore(database);
    TDocumentStore store(database);
    const std::int32_t first = Add(database, "Eins", kProject, kObject);
    const std::int32_t second = Add(database, "Zwei", kProject, kObject);
    auto source = Owner(kProject, kObject);
    auto destination = Owner(kProject, kOtherObject);
    // The IDs to move are looked up among the source's items, so these must be read first.
    store.DOCUMENTS_ReadOwnerDocumentItems(*source);
    // Sorted by ID, the first value belongs to "Eins" and the second to "Zwei".
    const std::string linkOf = "SELECT INVID FROM " + VDO_GetPrefixTabName("ADC_ADCLINK") + " ORDER BY ADC_ID";

    // An ID the source does not hold moves nothing.
    TStringList ids;
    ids.Add(std::to_string(first));
    ids.Add("999");
    // "999" is skipped without an error and does not stop the valid ID beside it.
    store.DOCUMENTS_ChangeDocumentsLinks(ids, *source, *destination);
    EXPECT_EQ(Column(database, linkOf), (std::vector<std::string>{kOtherObject, kObject}));
    // Both owners' item lists follow the move at once, without being read again.
    EXPECT_EQ(ItemNames(*source), std::vector<std::string>{"Zwei"});
    EXPECT_EQ(ItemNames(*destination), std::vector<std::string>{"Eins"});
    // The source still has "Zwei", so it must remain a known owner.
    EXPECT_TRUE(database.ObjectDetailsDocuments->HasINVID(kObject));
    EXPECT_TRUE(database.ObjectDetailsDocuments->HasINVID(kOtherObject));

    ids.Clear();
    ids.Add(std::to_string(second));
    store.DOCUMENTS_ChangeDocumentsLinks(ids, *source, *destination);
    EXPECT_EQ(Column(database, linkOf), (std::vector<std::string>{kOtherObject, kOtherObject}));
    // With its last document gone the source is no longer a known owner. A leftover entry would
    // claim documents that do not exist.
    EXPECT_FALSE(database.ObjectDetailsDocuments->HasINVID(kObject));
    // "Zwei" was appended after "Eins", and its link values in memory now name the new owner.
    EXPECT_EQ(destination->DocumentItems()->Item(1)->ADCLink_INVID(), kOtherObject);
  });
}

TEST_F(DocumentStructuresTest, AliasesAreCopiedOnceAndNeverTheDatabaseRoot) {
  OnEveryEngine([&](TGClass_Database& database) {
    PrepareStore(database);
    TADCAliasNames aliases;
    // The list takes over ownership of each alias.
    const auto add = [&](std::string_view token, std::string_view folder) {
      auto alias = std::make_unique<TADCAliasName>();
      alias->Alias = token;
      alias->Param = folder;
      aliases.Insert(std::move(alias));
    };
    add("$ARCHIV$", "/daten/archiv");
    // Written in lower case on purpose: the token for the database's root must be recognised in
    // any case and left out of the copy.
    add("$%dbroot$", "/daten/db");
    // A second path for the same token. The first entry wins, so "/daten/archiv" is expected
    // further down.
    add("$ARCHIV$", "/anderswo");
    TDocumentStore store(database);
    const bool fileDatabase = database.VDODatabase->VDO_IsFileDataBase();
    store.DOCUMENTS_CopyAliasNames(database, aliases);
    // The second run meets the row left by the first and must not add it again.
    store.DOCUMENTS_CopyAliasNames(database, aliases);
    // The table holds the name without its dollar signs; they are put back when the aliases are
    // read.
    EXPECT_EQ(Column(database, "SELECT ALIAS_NAME FROM " + VDO_GetPrefixTabName("ADC_ADCALIAS")),
              std::vector<std::string>{"ARCHIV"});

    // Read back as the database's aliases: the copied one first, a file database's root last.
    store.DOCUMENTS_GetAliasNames();
    const TADCAliasNames& held = database.DocumentAliasNames();
    // A file database adds its own root to the one copied alias, a server database does not. The
    // count must hold before the entries are indexed.
    ASSERT_EQ(held.Count(), fileDatabase ? 2 : 1);
    EXPECT_EQ(held[0]->Alias, "$ARCHIV$");
    EXPECT_EQ(held[0]->Param, "/daten/archiv");
    if (fileDatabase) {
      // This entry is supplied by the database, in upper case. The one added above in lower case
      // was never stored.
      EXPECT_EQ(held[1]->Alias, "$%DBROOT$");
    }
  });
}

TEST_F(DocumentStructuresTest, AliasRowsWithoutTextAreIgnoredAndTheProgramDataTokenIsReplacedInAnyCase) {
  std::filesystem::create_directories(Folder() / "Daten" / "CONFIG");
  PutFileText(Folder() / "Daten" / "VARNIK.INI", "");
  // The program data folder is state shared by the whole process, so the old value is kept and put
  // back at the end.
  const std::string formerProgramData = ProgramDataFolder();
  StartVarnikConfig((Folder() / "Daten").string());
  const std::string programData = VarnikConfig()->ProgramDataFolder();
  // With an empty folder, a token that was replaced could not be told from one that was merely
  // removed.
  ASSERT_FALSE(programData.empty());
  OnEveryEngine([&](TGClass_Database& database) {
    PrepareStore(database);
    struct TRow {
      std::int64_t ID;
      std::string Name, Text;
    };
    // The rows go in by plain SQL, so they reach the reader exactly as written: one without text,
    // one token in lower case, one text with two tokens in different case.
    const std::vector<TRow> rows = {{1, "LEER", ""},
                                    {2, "KLEIN", "$%varnikroot$Dokumente"},
                                    {3, "GEMISCHT", "/mnt/$%VarnikRoot$/Karten/$%VARNIKROOT$"},
                                    {4, "ARCHIV", "/daten/archiv"}};
    for (const TRow& row : rows)
      database.VDODatabase->VDO_ExecuteSQL("INSERT INTO " + VDO_GetPrefixTabName("ADC_ADCALIAS") +
                                               " (ALIAS_ID, ALIAS_NAME, ALIAS_TEXT) VALUES (:P1, :P2, :P3)",
                                           {{"P1", row.ID}, {"P2", row.Name}, {"P3", row.Text}});
    TDocumentStore store(database);
    store.DOCUMENTS_GetAliasNames();
    const TADCAliasNames& held = database.DocumentAliasNames();
    struct TExpected {
      std::string Alias, Param;
    };
    // LEER is missing, so the list starts with KLEIN. Replacement is plain text: both tokens in
    // GEMISCHT are exchanged, and no separator is added or removed around them.
    const std::vector<TExpected> expected = {{"$KLEIN$", programData + "Dokumente"},
                                             {"$GEMISCHT$", "/mnt/" + programData + "/Karten/" + programData},
                                             {"$ARCHIV$", "/daten/archiv"}};
    // Guards the indexing in the loop. A failure here leaves the lambda only, so the configuration
    // is still stopped and the folder restored below.
    ASSERT_GE(held.Count(), static_cast<std::int32_t>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(held[static_cast<std::int32_t>(i)]->Alias, expected[i].Alias);
      EXPECT_EQ(held[static_cast<std::int32_t>(i)]->Param, expected[i].Param);
    }
    // Only a file database's own root follows.
    EXPECT_EQ(held.Count(), static_cast<std::int32_t>(expected.size()) +
                                (database.VDODatabase->VDO_IsFileDataBase() ? 1 : 0));
    // The alias is found although the path writes it in lower case. "$klein$" gives way to the
    // text already expanded, and "/Plan.pdf" follows unchanged.
    EXPECT_EQ(store.DOCUMENTS_GetDocumentFileName("$klein$/Plan.pdf"), programData + "Dokumente/Plan.pdf");
  });
  StopVarnikConfig();
  // Later tests in the same process must find the folder they would have had without this one.
  SetProgramDataFolder(formerProgramData);
}

}  // namespace
}  // namespace varnik
