// Pending object-type updates (critical types, database against system), their error question,
// the process-wide updates of the core start, and the list of online object-type versions.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/app/CoreStart.h"
#include "core/tests/support/TestSupport.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/ObjectTypeUpdates.h"
#include "model/definitions/VersionOptionSets.h"
#include "model/tables/TableClasses.h"

namespace varnik {
namespace {

// Both fixtures hand this to RegisterCoreClassesOnce, so whichever test runs first, the table and
// definitions classes are registered before a root object is created.
void ProvideModelClasses() {
  ProvideTableClasses();
  ProvideDefinitionsClasses();
}

// Version is a borrowed C string. The rows below hold literals, and the Add helper of the second
// fixture stores a pointer into its argument, so the text must outlive the call that reads the
// row.
struct TVersionRow {
  const char* Version;
  TErrorType Error;
};

// An object type with one version option set per row ("1.0.0" without rows).
TGClass_ObjectType* AddObjectType(TGClass_ObjectTypeDefinitions& definitions, std::string_view descriptor,
                                  const std::vector<TVersionRow>& versions = {}) {
  // The cast relies on the class passed on the next line: the collection creates an instance of
  // exactly that class. The collection keeps the object, so the pointer returned at the end is
  // usable while `definitions` lives and must not be deleted.
  auto* objectType = static_cast<TGClass_ObjectType*>(
      definitions.GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
  objectType->SetDescriptor(descriptor);
  objectType->SetDisplayName(std::string(descriptor) + " name");
  TGClass_ObjectTypeVersionOptionSets* sets = objectType->ObjectTypeVersionOptionSets();
  for (const TVersionRow& row : versions) {
    auto* set = static_cast<TGClass_ObjectTypeVersionOptionSet*>(
        sets->AddClassToCollection(TGClass_ObjectTypeVersionOptionSet::StaticVarnikClass()));
    set->SetVersionStr(row.Version);
    set->SetErrorType(row.Error);
  }
  // The rows are written in ascending order, so the sets are put in order once, after the last one
  // has been added. A test that adds further sets to the returned object type has to sort again.
  sets->SortVersionsDown();
  return objectType;
}

// GoogleTest builds a new fixture for each test, so the three roots start empty every time.
// Registration stands first in the constructor because CreateRoot works on registered classes.
class ObjectTypeUpdatesTest : public ::testing::Test {
 protected:
  ObjectTypeUpdatesTest() {
    RegisterCoreClassesOnce(&ProvideModelClasses);
    FSystem = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    FDatabase = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    FUpdates = TG_Varnik::CreateRoot<TGClass_ObjectTypeUpdates>();
  }

  std::unique_ptr<TGClass_ObjectTypeDefinitions> FSystem;
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDatabase;
  std::unique_ptr<TGClass_ObjectTypeUpdates> FUpdates;
};

TEST_F(ObjectTypeUpdatesTest, NewUpdatesStartEmptyAndCopyTheirRuntimeFlags) {
  ASSERT_NE(FUpdates->UpdateList, nullptr);
  EXPECT_EQ(FUpdates->UpdateList->Count(), 0);
  EXPECT_FALSE(FUpdates->AbortDownload);
  EXPECT_FALSE(FUpdates->ForceUpdate);

  auto update = TG_Varnik::CreateRoot<TGClass_ObjectTypeUpdate>();
  EXPECT_FALSE(update->WasUpdated);
  EXPECT_FALSE(update->NeedSndConvert);
  // Source and destination exist from the start, which lets callers fill them in place with
  // AssignClass instead of supplying objects of their own.
  ASSERT_NE(update->SourceObjectType(), nullptr);
  ASSERT_NE(update->DestObjectType(), nullptr);
  update->WasUpdated = true;
  update->NeedSndConvert = true;
  update->SetURLFile("package.zip");
  auto copy = TG_Varnik::CreateRoot<TGClass_ObjectTypeUpdate>();
  // The copy was created with both flags false, so finding them true below shows that AssignClass
  // carries these plain fields over along with the URL file.
  copy->AssignClass(update.get());
  EXPECT_TRUE(copy->WasUpdated);
  EXPECT_TRUE(copy->NeedSndConvert);
  EXPECT_EQ(copy->URLFile(), "package.zip");
}

TEST_F(ObjectTypeUpdatesTest, TheFixedCriticalRowsYieldNothing) {
  EXPECT_EQ(LTO_CriticalObjectTypes[0].Descriptor, "DSEEMBRK");
  EXPECT_EQ(LTO_CriticalObjectTypes[1].URLFile, "Varnik-Standard_-_SEP1.zip");
  EXPECT_EQ(LTO_CriticalObjectTypes[2].Descriptor, "ABDBHLUG");
  for (const TObjectTypeUpdate& row : LTO_CriticalObjectTypes) EXPECT_EQ(row.CurrentVersion, "1.0.0");

  // Missing from the system: false, and an update already held stays the only one.
  FUpdates->UpdateList->Add("stale");
  FUpdates->AddClassToCollection(TGClass_ObjectTypeUpdate::StaticVarnikClass());
  // The two containers are treated differently by this call: UpdateList is cleared, going from one
  // string to none, while the entries of the collection stay, so Count() remains 1.
  EXPECT_FALSE(FUpdates->CheckCriticalObjectTypes(*FSystem));
  EXPECT_EQ(FUpdates->UpdateList->Count(), 0);
  EXPECT_EQ(FUpdates->Count(), 1);

  // Present at "1.0.0": every object type has at least that version, so still nothing.
  AddObjectType(*FSystem, "shstdagd");
  // The descriptor is added in lower case and without version sets. Such a type counts as "1.0.0",
  // which equals the CurrentVersion of the fixed rows and is therefore not older than any of them.
  EXPECT_FALSE(FUpdates->CheckCriticalObjectTypes(*FSystem));
  EXPECT_EQ(FUpdates->Count(), 1);
}

TEST_F(ObjectTypeUpdatesTest, ARowThatAppliesListsOnceButAppendsEachTime) {
  // Installed is 1.1.0 and the first row asks for 1.2.0, so that row applies. The second row names
  // a type the system does not have and is skipped, although its version is higher still.
  AddObjectType(*FSystem, "ShStdAgd", {{"1.1.0", et_Warning}});
  const std::array<TObjectTypeUpdate, 2> rows = {{{"SHSTDAGD", "1.2.0", "standard.zip"},
                                                  {"DSEEMBRK", "2.0.0", "extended.zip"}}};
  // UpdateList is rebuilt by each call and stays at one name, whereas the collection grows:
  // Count() is 1 after the first round and 2 after the second. A caller that wants a fresh
  // collection must empty it first.
  for (int round = 1; round <= 2; ++round) {
    EXPECT_TRUE(FUpdates->CheckCriticalObjectTypes(*FSystem, rows)) << round;
    ASSERT_EQ(FUpdates->UpdateList->Count(), 1) << round;
    // The row spells the descriptor in capitals. The match ignores case, and the list receives the
    // spelling of the system's object type, not that of the row.
    EXPECT_EQ(FUpdates->UpdateList->Strings(0), "ShStdAgd");
    ASSERT_EQ(FUpdates->Count(), round);
  }
  // Indexes start at 0, so this is the entry appended in the second round.
  const TGClass_ObjectTypeUpdate* update = FUpdates->Update(1);
  EXPECT_EQ(update->URLFile(), "standard.zip");
  EXPECT_EQ(update->SourceObjectType()->Descriptor(), "ShStdAgd");
  // The source carries the installed version 1.1.0; the 1.2.0 of the row is what triggered the
  // update and is not written into it.
  EXPECT_EQ(update->SourceObjectType()->VersionStr(), "1.1.0");
  // A copy: the system's object type is not the one held.
  EXPECT_NE(update->SourceObjectType(), FSystem->FindObjectType("SHSTDAGD"));
  // This check fills the source and the URL file. The destination stays blank, unlike in
  // CheckDatabaseUpdates, which knows both object types.
  EXPECT_EQ(update->DestObjectType()->Descriptor(), "");
}

TEST_F(ObjectTypeUpdatesTest, DatabaseUpdatesCollectEveryNewerTypeAndReportErrorsSinceTheDatabaseVersion) {
  struct TCase {
    const char* Name;
    std::vector<TVersionRow> SystemVersions;  // of "AAA"; "BBB" is always newer by a warning
    const char* DatabaseVersion;
    bool Result;
    int Updates;
    bool AnyErrorSet;  // the collection's question: an error-type set in some newer form
  };
  // The last two cases separate the two answers. With the database at 1.0.0, the error at 1.2.0
  // lies ahead of it and both are true. With the database at 1.1.0, the error at 1.1.0 is already
  // reached and just the warning at 1.2.0 remains, so the check returns false while HasError() of
  // the collection still finds the error set.
  const std::vector<TCase> cases = {
      {"same version: only BBB", {}, "", false, 1, false},
      {"newer by a warning", {{"1.1.0", et_Warning}}, "", false, 2, false},
      {"newer by an error", {{"1.1.0", et_Warning}, {"1.2.0", et_Error}}, "", true, 2, true},
      {"the error is older than the database", {{"1.1.0", et_Error}, {"1.2.0", et_Warning}}, "1.1.0", false, 2, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto system = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    auto database = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    AddObjectType(*system, "AAA", c.SystemVersions);
    AddObjectType(*system, "BBB", {{"1.5.0", et_Warning}});
    // A type known to one side alone yields no update. The error at 9.0.0 would otherwise turn the
    // result of the first case to true and raise its count; DBONLY below covers the other
    // direction.
    AddObjectType(*system, "SYSONLY", {{"9.0.0", et_Error}});
    // An empty DatabaseVersion leaves "aaa" without version sets, which makes it 1.0.0. That is
    // why the first case, where AAA has no sets either, finds no difference.
    if (*c.DatabaseVersion != '\0')
      AddObjectType(*database, "aaa", {{c.DatabaseVersion, et_Warning}});
    else
      AddObjectType(*database, "aaa");
    AddObjectType(*database, "bbb");
    AddObjectType(*database, "DBONLY");
    // FUpdates is shared by the cases and gets an extra entry before each check. The expected
    // counts hold because CheckDatabaseUpdates empties the collection, where
    // CheckCriticalObjectTypes appends to it.
    FUpdates->AddClassToCollection(TGClass_ObjectTypeUpdate::StaticVarnikClass());  // emptied first

    EXPECT_EQ(FUpdates->CheckDatabaseUpdates(*database, *system), c.Result);
    ASSERT_EQ(FUpdates->Count(), c.Updates);
    // BBB was added after AAA, so its update comes last whether or not AAA has one. The spelling
    // tells the sides apart: the source "bbb" is from the database and the destination "BBB" from
    // the system.
    const TGClass_ObjectTypeUpdate* last = FUpdates->Update(c.Updates - 1);
    EXPECT_EQ(last->SourceObjectType()->Descriptor(), "bbb");
    EXPECT_EQ(last->DestObjectType()->Descriptor(), "BBB");
    EXPECT_EQ(last->DestObjectType()->VersionStr(), "1.5.0");
    EXPECT_EQ(FUpdates->HasError(), c.AnyErrorSet);
  }
}

TEST_F(ObjectTypeUpdatesTest, ErrorQuestionsOfOneUpdateAndOfTheCollection) {
  struct TCase {
    const char* Name;
    std::vector<TVersionRow> Destination;
    const char* SourceVersion;
    bool UpdateHasError;   // since the source's version
    bool UpdatesHaveError; // any error-type set of a newer form
  };
  // The last row is where the answers part. The source stands at 1.1.0, so the error set of 1.1.0
  // no longer concerns this update, but the collection does not compare with the source's version
  // and reports it.
  const std::vector<TCase> cases = {
      {"no sets", {}, "1.0.0", false, false},
      {"a warning only", {{"1.1.0", et_Warning}}, "1.0.0", false, false},
      {"an error since the source", {{"1.1.0", et_Error}}, "1.0.0", true, true},
      {"an error the source already has", {{"1.1.0", et_Error}, {"1.2.0", et_Warning}}, "1.1.0", false, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto sets = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    // Source and destination can share one definitions root here, because the update receives them
    // through AssignClass and does not look them up by descriptor.
    const TGClass_ObjectType* destination = AddObjectType(*sets, "DEST", c.Destination);
    const TGClass_ObjectType* source = AddObjectType(*sets, "SRC", {{c.SourceVersion, et_Warning}});
    auto updates = TG_Varnik::CreateRoot<TGClass_ObjectTypeUpdates>();
    auto* update = static_cast<TGClass_ObjectTypeUpdate*>(
        updates->AddClassToCollection(TGClass_ObjectTypeUpdate::StaticVarnikClass()));
    update->SourceObjectType()->AssignClass(source);
    update->DestObjectType()->AssignClass(destination);
    EXPECT_EQ(update->HasError(), c.UpdateHasError);
    EXPECT_EQ(updates->HasError(), c.UpdatesHaveError);
  }
}

TEST_F(ObjectTypeUpdatesTest, DownloadEventReachesItsListenerWithTheCollection) {
  FUpdates->FireAddDownloadUpdate();  // no listener: nothing happens
  std::vector<const TGClass_ObjectTypeUpdates*> senders;
  // The listener holds `senders` by reference, and FUpdates outlives that local variable. Nothing
  // may fire the event after the test body has ended.
  FUpdates->AddDownloadUpdate = [&](TGClass_ObjectTypeUpdates& sender) { senders.push_back(&sender); };
  FUpdates->FireAddDownloadUpdate();
  // One entry shows that the call made without a listener was not kept for later delivery.
  // Comparing addresses shows that the sender is the collection itself and not a copy.
  EXPECT_EQ(senders, (std::vector<const TGClass_ObjectTypeUpdates*>{FUpdates.get()}));
}

TEST_F(ObjectTypeUpdatesTest, CoreStartMakesAndFreesTheProcessWideUpdates) {
  // The updates are process-wide, so this also clears what an earlier test may have left. The
  // matching call at the end leaves null behind for the tests that follow.
  FreeObjectTypeUpdates();  // freeing what was never made is no error
  EXPECT_EQ(SystemObjectTypeUpdates(), nullptr);
  CreateObjectTypeUpdates();
  ASSERT_NE(SystemObjectTypeUpdates(), nullptr);
  EXPECT_EQ(SystemObjectTypeUpdates()->Count(), 0);
  ASSERT_NE(SystemObjectTypeUpdates()->UpdateList, nullptr);
  // Without system definitions no critical type can be found.
  ASSERT_EQ(SystemObjectTypeDefinitions(), nullptr);
  // The overload without arguments works on the process-wide definitions. With those at null it
  // answers false, which is why the assertion above has to hold first.
  EXPECT_FALSE(SystemObjectTypeUpdates()->CheckCriticalObjectTypes());
  FreeObjectTypeUpdates();
  EXPECT_EQ(SystemObjectTypeUpdates(), nullptr);
}

class OnlineObjectTypeVersionsTest : public TTempFolderTest {
 protected:
  OnlineObjectTypeVersionsTest() : TTempFolderTest("online-versions") {
    RegisterCoreClassesOnce(&ProvideModelClasses);
    FHolder = TG_Varnik::CreateRoot<TGClass_OnlineObjectTypeVersionsHolder>();
    // The third entry repeats the first descriptor in another case and with a higher version, so a
    // lookup that preferred the newest version would give a different result from one that takes
    // the first match. The second entry has no version and stands for the 1.0.0 default.
    Add("ABDBSEP3", "1.2.0", "sep3.zip");
    Add("KA5LOKAT", "", "ka5.zip");
    Add("abdbsep3", "2.0.0", "sep3-new.zip");
  }

  void Add(std::string_view descriptor, std::string_view version, std::string_view file) {
    TGClass_OnlineObjectTypeVersions* versions = FHolder->OnlineObjectTypeVersions();
    auto* entry = static_cast<TGClass_OnlineObjectTypeVersion*>(
        versions->AddClassToCollection(TGClass_OnlineObjectTypeVersion::StaticVarnikClass()));
    entry->SetURLFile(file);
    auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    std::vector<TVersionRow> versionRows;
    // A row holds a C string, so `version` has to view null-terminated text, as the literals
    // passed by the constructor do. An empty version adds no row at all.
    if (!version.empty()) versionRows.push_back({version.data(), et_Warning});
    // The definitions are a throwaway root that exists to build one object type. They are
    // destroyed at the end of this function, so the entry must take the content over through
    // AssignClass and not keep the pointer.
    entry->ObjectType()->AssignClass(AddObjectType(*definitions, descriptor, versionRows));
  }

  std::unique_ptr<TGClass_OnlineObjectTypeVersionsHolder> FHolder;
};

TEST_F(OnlineObjectTypeVersionsTest, LookUpsByDescriptor) {
  const TGClass_OnlineObjectTypeVersions& versions = *FHolder->OnlineObjectTypeVersions();
  struct TCase {
    const char* Descriptor;
    const char* Version;
    const char* File;
  };
  // The first entry of a descriptor wins, whatever its case.
  const std::vector<TCase> cases = {
      {"AbdbSep3", "1.2.0", "sep3.zip"},
      {"ka5lokat", "1.0.0", "ka5.zip"},
      {"MISSING", "", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Descriptor);
    // The File column doubles as the marker for a hit: an empty file name means that no entry is
    // expected.
    EXPECT_EQ(versions.GetByDescriptor(c.Descriptor) != nullptr, *c.File != '\0');
    // An unknown descriptor gives an empty version, while a known one without version sets gives
    // "1.0.0". Callers can tell the two apart by that.
    EXPECT_EQ(versions.GetVersionStr(c.Descriptor), c.Version);
    EXPECT_EQ(versions.GetURLFile(c.Descriptor), c.File);
  }
  // The spelling asked for is exactly that of the third entry, yet the first one is returned:
  // position decides, not the closer match.
  EXPECT_EQ(versions.GetByDescriptor("abdbsep3"), versions.Version(0));

  TStringList list;
  TStringList duplicates;
  list.Add("KA5LOKAT");  // already there: goes to the duplicates
  // The entries are taken in order. ABDBSEP3 is new and is appended behind the existing name,
  // KA5LOKAT is already listed, and abdbsep3 equals the first entry apart from case, so the last
  // two go to the duplicates in their own spelling.
  versions.GetDescriptors(list, duplicates);
  EXPECT_EQ(list.Text(), "KA5LOKAT\r\nABDBSEP3\r\n");
  EXPECT_EQ(duplicates.Text(), "KA5LOKAT\r\nabdbsep3\r\n");
}

TEST_F(OnlineObjectTypeVersionsTest, TheListIsAClassStreamFileOfItsOwn) {
  const std::string file = PathOf("versions.bin");
  FHolder->SaveVarnikClassToFile(file);
  // The identifier is stored as readable text in the file. It is what lets another kind of root
  // refuse the file at the end of this test.
  EXPECT_NE(ReadBytes("versions.bin").find("VARNIK-ONLINEOTVERSIONS"), std::string::npos);

  auto loaded = TG_Varnik::CreateRoot<TGClass_OnlineObjectTypeVersionsHolder>();
  loaded->LoadVarnikClassFromFile(file, true);
  EXPECT_EQ(loaded->VarnikClass().ClassID(), 1398);
  const TGClass_OnlineObjectTypeVersions* versions = loaded->OnlineObjectTypeVersions();
  ASSERT_NE(versions, nullptr);
  EXPECT_EQ(versions->VarnikClass().ClassID(), 1397);
  ASSERT_EQ(versions->Count(), 3);
  // The class numbers are checked on three levels (holder, list, entry) because a reader of the
  // stream finds the classes by them; changing one would make stored lists unreadable.
  EXPECT_EQ(versions->Version(2)->VarnikClass().ClassID(), 1396);
  EXPECT_EQ(versions->GetVersionStr("ABDBSEP3"), "1.2.0");
  EXPECT_EQ(versions->Version(2)->URLFile(), "sep3-new.zip");
  EXPECT_EQ(versions->Version(2)->ObjectType()->VersionStr(), "2.0.0");

  // Another file kind is refused by its header.
  auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  // The file itself is intact and was loaded above. The error comes from reading it into a root
  // whose stream identifier differs.
  const TRaisedVarnikError raised = ExpectVarnikError([&] { definitions->LoadVarnikClassFromFile(file, true); });
  EXPECT_EQ(raised.ID, 1633);  // another stream identifier
}

}  // namespace
}  // namespace varnik
