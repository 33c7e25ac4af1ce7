// System queries: loading a query-definition folder recursively and sorted, saving, the
// look-ups, the query-definition records, and the process-wide collection of the core start
// with its reload.
#include "query/SystemQueries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app/CoreStart.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "query/ObjectQuery.h"
#include "query/QueryModel.h"

namespace varnik {
namespace {

class SystemQueriesTest : public TTempFolderTest {
 protected:
  // Registers the query classes alone; the tests below work on files in the temporary folder and
  // need no database.
  SystemQueriesTest() : TTempFolderTest("sysqueries") { RegisterClassesOnce(&ProvideQueryClasses); }

  // A query file named AName holding a query called AQueryName.
  void PutQueryFile(const std::string& AName, const std::string& AQueryName) {
    // AName may contain subfolders, as in "QD/sub/c.VSQ"; they have to exist before the file can
    // be saved.
    std::filesystem::create_directories(std::filesystem::path(PathOf(AName)).parent_path());
    std::unique_ptr<TGClass_GQQuery> query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    query->SetQueryName(AQueryName);
    query->SaveVarnikClassToFile(PathOf(AName));
  }

  // "file name without folder: query name" per entry, in collection order.
  static std::vector<std::string> Entries(const TGClass_GQSystemQueries& systemQueries) {
    std::vector<std::string> entries;
    for (std::int32_t i = 0; i < systemQueries.Count(); ++i) {
      const TGClass_GQSystemQuery* entry = systemQueries.SystemQuery(i);
      const TGClass_GQQuery* query = entry->GetGQQuery();
      // An entry without a query shows as "-", so it stays visible instead of crashing the
      // listing.
      entries.push_back(entry->GetUserClassName() + ": " + (query != nullptr ? query->QueryName() : "-"));
    }
    return entries;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

// Folder names sort without regard to case: "sub" comes before "Sub2", whereas a plain byte
// comparison would put the capital S first. Files that are not .VSQ, such as notes.txt, get no
// entry.
TEST_F(SystemQueriesTest, AFolderLoadsRecursivelyInSortedOrder) {
  PutQueryFile("QD/b.VSQ", "Second");
  PutQueryFile("QD/a.VSQ", "First");
  PutQueryFile("QD/sub/c.VSQ", "Nested");
  PutQueryFile("QD/Sub2/deeper/A0.VSQ", "Deeper");
  PutFileText(PathOf("QD/notes.txt"), "not a query");
  // A damaged file keeps its entry with what was read, and the load goes on.
  PutFileText(PathOf("QD/broken.VSQ"), "no class stream");

  std::unique_ptr<TGClass_GQSystemQueries> systemQueries = TG_Varnik::CreateRoot<TGClass_GQSystemQueries>();
  systemQueries->LoadSysQueries(PathOf("QD"));
  // The damaged file has the name of a new query, "Unnamed", because nothing could be read into
  // it.
  const std::vector<std::string> expected = {"a: First", "b: Second", "broken: Unnamed", "c: Nested",
                                             "A0: Deeper"};
  EXPECT_EQ(Entries(*systemQueries), expected);
  // The folder is kept with a trailing separator, although it was passed without one.
  EXPECT_EQ(systemQueries->Folder(), PathOf("QD") + "/");
  EXPECT_EQ(systemQueries->SystemQuery(0)->FileName(), PathOf("QD/a.VSQ"));

  // A second load replaces the content; a missing folder loads nothing and raises nothing.
  systemQueries->LoadSysQueries(PathOf("missing"));
  EXPECT_EQ(systemQueries->Count(), 0);
}

TEST_F(SystemQueriesTest, LookUpsChangesAndSaving) {
  PutQueryFile("QD/A.VSQ", "Alpha");
  PutQueryFile("QD/sub/B.VSQ", "Beta");
  std::unique_ptr<TGClass_GQSystemQueries> systemQueries = TG_Varnik::CreateRoot<TGClass_GQSystemQueries>();
  systemQueries->LoadSysQueries(PathOf("QD"));

  // File names compare by the locale rule.
  const TGClass_GQSystemQuery* found = systemQueries->FindSystemQueryByFileName(PathOf("qd/a.vsq"));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetGQQuery()->QueryName(), "Alpha");
  EXPECT_EQ(systemQueries->FindSystemQueryByFileName(PathOf("QD/C.VSQ")), nullptr);
  std::string compareID;
  EXPECT_TRUE(found->CollectionCompareItemID(compareID));
  // The compare ID is the file name without folder and extension, not the query name "Alpha".
  EXPECT_EQ(compareID, "A");

  TStringList changed;
  // Without an older collection to compare with, both files count as changed.
  systemQueries->GetChangedQueryFiles(changed, nullptr);
  EXPECT_EQ(changed.Count(), 2);
  std::unique_ptr<TG_Varnik> copy = systemQueries->CreateCopy();
  // Points into the copy, which owns the object, so it is valid as long as copy lives. The copy
  // holds the state before the edit below.
  const auto* old = static_cast<const TGClass_GQSystemQueries*>(copy.get());
  systemQueries->GetChangedQueryFiles(changed, old);
  // The list went from two entries to none, so the call replaces the list's content and does not
  // add to it.
  EXPECT_EQ(changed.Count(), 0);

  std::unique_ptr<TGClass_GQQuery> edited = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  edited->SetQueryName("Beta 2");
  // The path is spelled differently from the loaded one and still reaches the entry; the changed
  // file is later reported in its loaded spelling, QD/sub/B.VSQ.
  systemQueries->SysQueryChanged(*edited, PathOf("QD/SUB/b.vsq"));
  systemQueries->SysQueryChanged(*edited, PathOf("QD/none.VSQ"));  // no such entry: nothing
  systemQueries->GetChangedQueryFiles(changed, old);
  ASSERT_EQ(changed.Count(), 1);
  EXPECT_EQ(changed[0], PathOf("QD/sub/B.VSQ"));

  // Only the listed file is written; a listed name without a system query writes nothing.
  TStringList toSave;
  toSave.Add(PathOf("QD/sub/B.VSQ"));
  toSave.Add(PathOf("QD/new/none.VSQ"));
  systemQueries->SaveSysQueries(toSave);
  // The folder of a listed file is made before its entry is looked up, so it exists even though no
  // file follows.
  EXPECT_TRUE(std::filesystem::is_directory(PathOf("QD/new")));
  EXPECT_FALSE(std::filesystem::exists(PathOf("QD/new/none.VSQ")));
  std::unique_ptr<TGClass_GQSystemQueries> reloaded = TG_Varnik::CreateRoot<TGClass_GQSystemQueries>();
  reloaded->LoadSysQueries(PathOf("QD"));
  // "Beta 2" comes from the written file, since this collection was loaded afresh. The empty
  // folder QD/new adds no entry.
  EXPECT_EQ(Entries(*reloaded), (std::vector<std::string>{"A: Alpha", "B: Beta 2"}));
  // Written through a temporary file renamed into place: nothing else is left in the folder.
  EXPECT_EQ(FolderContent(PathOf("QD/sub")), (std::set<std::string>{"B.VSQ"}));
}

TEST_F(SystemQueriesTest, AFolderThatCannotBeMadeStopsTheSaveWith2759) {
  PutQueryFile("QD/A.VSQ", "Alpha");
  PutFileText(PathOf("blocker"), "a file where a folder should be");
  std::unique_ptr<TGClass_GQSystemQueries> systemQueries = TG_Varnik::CreateRoot<TGClass_GQSystemQueries>();
  systemQueries->LoadSysQueries(PathOf("QD"));
  TStringList toSave;
  // The blocked file has to stand first in the list: "blocker" is a regular file, so no folder can
  // be made below it, and the second name is the one that must not be reached.
  toSave.Add(PathOf("blocker/sub/X.VSQ"));
  toSave.Add(PathOf("QD/A.VSQ"));
  // Removed after loading, so the collection still holds the query. If the save went on, the file
  // would come back; had it been left in place, its existence would prove nothing.
  std::filesystem::remove(PathOf("QD/A.VSQ"));
  EXPECT_EQ(ExpectVarnikError([&] { systemQueries->SaveSysQueries(toSave); }).ID, 2759);
  EXPECT_FALSE(std::filesystem::exists(PathOf("QD/A.VSQ")));  // the save stopped before it
}

TEST_F(SystemQueriesTest, AQueryDefinitionHasItsQueryOnlyOnceSet) {
  std::unique_ptr<TGClass_GQQueryDefs> definitions = TG_Varnik::CreateRoot<TGClass_GQQueryDefs>();
  // The static_cast relies on class number 1077 creating a TGClass_GQQueryDef.
  auto* plain = static_cast<TGClass_GQQueryDef*>(definitions->AddClassToCollection(1077));
  plain->SetID(3);
  plain->SetName("Plain");
  auto* withQuery = static_cast<TGClass_GQQueryDef*>(definitions->AddClassToCollection(1077));
  EXPECT_EQ(withQuery->GQQuery(), nullptr);
  std::unique_ptr<TGClass_GQQuery> query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  query->SetQueryName("Inner");
  // Ownership passes to the definition; the local pointer is empty afterwards.
  withQuery->SetGQQuery(std::move(query));
  withQuery->SetOwner("dbo");

  TVarnikStream stream;
  definitions->SaveVarnikClassToStream(stream);
  // Saving leaves the position behind the last byte, so the stream must be rewound before it can
  // be read.
  stream.SetPosition(0);
  std::unique_ptr<TGClass_GQQueryDefs> loaded = TG_Varnik::CreateRoot<TGClass_GQQueryDefs>();
  loaded->LoadVarnikClassFromStream(stream);
  ASSERT_EQ(loaded->Count(), 2);
  const auto* loadedPlain = dynamic_cast<TGClass_GQQueryDef*>(loaded->At(0)->AsVarnik());
  const auto* loadedWithQuery = dynamic_cast<TGClass_GQQueryDef*>(loaded->At(1)->AsVarnik());
  ASSERT_NE(loadedPlain, nullptr);
  ASSERT_NE(loadedWithQuery, nullptr);
  EXPECT_EQ(loadedPlain->ID(), 3);
  EXPECT_EQ(loadedPlain->Name(), "Plain");
  // A missing query has to stay missing through the round trip and not come back as an empty one.
  EXPECT_EQ(loadedPlain->GQQuery(), nullptr);
  ASSERT_NE(loadedWithQuery->GQQuery(), nullptr);
  EXPECT_EQ(loadedWithQuery->GQQuery()->QueryName(), "Inner");
  EXPECT_EQ(loadedWithQuery->Owner(), "dbo");
}

// The core start with only the system queries' parts registered.
class SystemQueriesCoreStartTest : public SystemQueriesTest {
 protected:
  // Earlier file steps are cleared before the system queries add theirs, so the start runs no
  // others. QUERYDEF is not created here; a test that wants it puts files there.
  SystemQueriesCoreStartTest() {
    ResetCoreSystemFileStepsForTests();
    RegisterSystemQueryServices();
    std::filesystem::create_directories(DataFolder() + "SYSLIB");
    SetCoreDataFolderForTests(DataFolder());
  }
  ~SystemQueriesCoreStartTest() override {
    // The core is stopped before the data folder is reset and before the base class removes the
    // temporary files. Being in the destructor, this also happens when an assertion ends a test
    // early.
    StopCore();
    ResetCoreSystemFileStepsForTests();
    SetCoreDataFolderForTests({});
  }

  // Ends in a separator because folder names are appended to it directly, as in DataFolder() +
  // "SYSLIB".
  std::string DataFolder() const { return PathOf("Daten") + "/"; }

  TSettingsFileGuard FSettings{PathOf("settings.ini")};
};

TEST_F(SystemQueriesCoreStartTest, TheStartLoadsTheQueryDefFolderAndTheStopFreesIt) {
  PutQueryFile("Daten/QUERYDEF/one.VSQ", "One");
  PutQueryFile("Daten/QUERYDEF/more/two.VSQ", "Two");
  EXPECT_EQ(GlobalSystemQueries(), nullptr);
  StartCore();
  const std::shared_ptr<const TGClass_GQSystemQueries> loaded = GlobalSystemQueries();
  ASSERT_NE(loaded, nullptr);
  // Subfolders are sorted in among the files and do not follow them: "more" comes before
  // "one.VSQ", so the nested query is first.
  EXPECT_EQ(Entries(*loaded), (std::vector<std::string>{"two: Two", "one: One"}));
  StopCore();
  EXPECT_EQ(GlobalSystemQueries(), nullptr);
  // A reader that took the collection keeps it whole after the stop.
  EXPECT_EQ(loaded->Count(), 2);
}

TEST_F(SystemQueriesCoreStartTest, AMissingFolderLoadsNothingAndTheStartGoesOn) {
  EXPECT_NO_THROW(StartCore());
  EXPECT_TRUE(CoreSystemFilesLoaded());
  // A start without the folder still sets a collection, an empty one, so null means that the core
  // is not running.
  ASSERT_NE(GlobalSystemQueries(), nullptr);
  EXPECT_EQ(GlobalSystemQueries()->Count(), 0);
}

TEST_F(SystemQueriesCoreStartTest, AReloadSwapsInANewCollection) {
  PutQueryFile("Daten/QUERYDEF/one.VSQ", "One");
  StartCore();
  // Held across the reload for two reasons: its content can be checked afterwards, and its address
  // cannot be reused by the new collection, which makes the pointer comparison below meaningful.
  const std::shared_ptr<const TGClass_GQSystemQueries> before = GlobalSystemQueries();
  ASSERT_NE(before, nullptr);
  PutQueryFile("Daten/QUERYDEF/zwei.VSQ", "Zwei");
  ReloadGlobalSystemQueries();
  const std::shared_ptr<const TGClass_GQSystemQueries> after = GlobalSystemQueries();
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before);
  // The old collection is not touched by the reload; a reader holding it goes on seeing one entry
  // while new callers get two.
  EXPECT_EQ(Entries(*before), (std::vector<std::string>{"one: One"}));
  EXPECT_EQ(Entries(*after), (std::vector<std::string>{"one: One", "zwei: Zwei"}));
  // Another folder, given explicitly.
  PutQueryFile("other/x.VSQ", "X");
  // The given folder replaces the default one for this load, and the entries from QUERYDEF are
  // gone.
  ReloadGlobalSystemQueries(PathOf("other"));
  EXPECT_EQ(Entries(*GlobalSystemQueries()), (std::vector<std::string>{"x: X"}));
}

}  // namespace
}  // namespace varnik
