// The object query's own result: its typed children, the result operations and their refusals,
// a group's moves between projects, the loaded frame results of single queries and the object
// types' answers.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app/UsersAndGroups.h"
#include "core/model/LegacyStream.h"
#include "core/model/ProjectDefinitions.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ActingUser.h"
#include "core/util/ClassStream.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableData.h"
#include "query/ObjectQuery.h"
#include "query/QueryConfiguration.h"
#include "query/QueryModel.h"
#include "query/QueryResults.h"
#include "query/SingleQuery.h"
#include "query/WhereConditions.h"

namespace varnik {
namespace {

// Bundles the class providers into one function, because RegisterCoreClassesOnce takes a single
// function pointer. A test that streams or creates a further class needs that class's provider
// added here.
void ProvideObjectQueryResultTestClasses() {
  ProvideTableClasses();
  ProvideRecordClasses();
  ProvideTableDataClasses();
  ProvideTableObjectClasses();
  ProvideDefinitionsClasses();
  ProvideUserClasses();
  ProvideQueryClasses();
}

using Idents = std::vector<std::string>;

// Googletest builds a new fixture object for every test, so the constructor runs again each time
// while the registration and message loading go through their "Once" helpers. Tests that walk a
// table of cases replace `query` themselves, since the fixture gives them just one per test.
class ObjectQueryResultTest : public ::testing::Test {
 protected:
  ObjectQueryResultTest() {
    RegisterCoreClassesOnce(&ProvideObjectQueryResultTestClasses);
    LoadDataFileMessagesOnce(gstr_english);
  }

  // The initializer runs before the constructor body, so this first query exists before the
  // registration calls made there by the same fixture object.
  std::unique_ptr<TGClass_GQQuery> query = TG_Varnik::CreateRoot<TGClass_GQQuery>();

  // A group of OLD001 (locations 7 and 12, a measuring point of 7) and of KEEP01.
  void FillGroup() {
    // The type is set before the result is made because later calls depend on it:
    // ChangeGroupProjectParams and HandleGroupDBName are exercised on groups, and the streaming
    // test needs a query that stores its result.
    query->SetQueryExecuteType(gqqet_group);
    query->MakeResultFromObjectIDs(
        "Erste", TStringList{"OLD0010007???000", "OLD0010012???000", "OLD0010007BOH001", "KEEP010003???000"});
  }

  // Takes the result as a parameter so that the same reading works for the fixture's query, a
  // reloaded query and a free-standing destination result. The idents come in index order, so
  // comparing the lists checks the order too.
  static Idents IdentsOf(const TGClass_GQResult& result) {
    Idents idents;
    for (std::int32_t i = 0; i < result.Objects()->ObjectCount(); ++i)
      idents.push_back(result.Objects()->ObjectAt(i)->ObjectIdent());
    return idents;
  }
  Idents ObjectIdents() const { return IdentsOf(*query->QueryResult()); }
  // Joins project ID and database name with "@", for instance "OLD001@Erste", so one string
  // comparison covers both parts and the order of the projects.
  static std::vector<std::string> ProjectsOf(const TGClass_GQResult& result) {
    std::vector<std::string> projects;
    for (std::int32_t i = 0; i < result.Projects()->Count(); ++i) {
      const auto* project = static_cast<const TGClass_ProjectParams*>(result.Projects()->At(i));
      projects.push_back(project->PrjID() + "@" + project->PrjDatabaseName());
    }
    return projects;
  }
  std::vector<std::string> Projects() const { return ProjectsOf(*query->QueryResult()); }
};

TEST_F(ObjectQueryResultTest, ChildrenAreTheRealClasses) {
  ASSERT_NE(query->QueryConfig(), nullptr);
  ASSERT_NE(query->QueryResult(), nullptr);
  EXPECT_EQ(query->QueryConfig()->SortID, 1);
  EXPECT_NE(query->QueryConfig()->ConfigSysExecute(), nullptr);
  EXPECT_EQ(query->ObjectCount(), 0);
  // Index 0 is already out of range in an empty result, and the access throws instead of returning
  // null.
  EXPECT_THROW(query->ObjectAt(0), std::out_of_range);

  // A group stores its result and configuration; they come back as the real classes.
  FillGroup();
  // An arbitrary marker: finding 42 again after loading shows that the nested configuration object
  // went through the stream and was not merely created anew.
  query->QueryConfig()->ConfigSysExecute()->SetOrderID(42);
  TVarnikStream stream;
  query->SaveVarnikClassToStream(stream);
  auto loaded = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  // A second stream is opened on the written bytes, so reading starts at the beginning and does
  // not depend on where writing left the first stream.
  TVarnikStream reading(stream.Bytes());
  loaded->LoadVarnikClassFromStream(reading);
  ASSERT_NE(loaded->QueryResult(), nullptr);
  EXPECT_EQ(IdentsOf(*loaded->QueryResult()), ObjectIdents());
  EXPECT_EQ(ProjectsOf(*loaded->QueryResult()), Projects());
  EXPECT_EQ(loaded->QueryConfig()->ConfigSysExecute()->OrderID(), 42);
}

// Every row starts from a query that already holds OLD001 from database "Erste". An accepted call
// replaces that content, and a refused one must leave objects, projects, type and Executed
// untouched.
TEST_F(ObjectQueryResultTest, ResultFromObjectIDs) {
  struct TCase {
    const char* Name;
    std::vector<std::string> IDs;
    Idents Expected;        // the result afterwards
    std::uint16_t Error;    // 0: accepted
    // The last ID in the list decides the type: a location followed by a measuring point gives
    // gqqrt_mes, the reverse order gives gqqrt_loc. Refused rows keep gqqrt_loc from the location
    // that was there before.
    TGQ_QueryResultType Type;
  };
  const Idents before{"OLD0010007???000"};
  const std::vector<TCase> cases = {
      {"location then measuring point", {"ABC1230007???000", "ABC1230007BOH001"},
       {"ABC1230007???000", "ABC1230007BOH001"}, 0, gqqrt_mes},
      {"measuring point then location", {"ABC1230007BOH001", "ABC1230008???000"},
       {"ABC1230007BOH001", "ABC1230008???000"}, 0, gqqrt_loc},
      // Refused IDs leave the result as it was, also behind an accepted one.
      {"15 characters", {"ABC1230007BOH00"}, before, 5931, gqqrt_loc},
      {"apostrophe", {"ABC1230007???000", "ABC12'0007BOH001"}, before, 5931, gqqrt_loc},
      {"macro", {"ABC1230007$OH001"}, before, 5931, gqqrt_loc},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    query->MakeResultFromObjectID("Erste", before[0], false);
    // Reset by hand, because making the starting result counts as an execution. Without this line
    // neither the expected true after acceptance nor the expected false after refusal would prove
    // anything.
    query->Executed = false;
    TStringList ids;
    for (const std::string& id : c.IDs) ids.Add(id);
    if (c.Error != 0) {
      // In the apostrophe row the first ID is valid and the second is not, so an unchanged result
      // shows that the whole list is checked before the old content is given up.
      const TRaisedVarnikError error = ExpectVarnikError([&] { query->MakeResultFromObjectIDs("Zweite", ids); });
      EXPECT_EQ(error.ID, c.Error);
      // The single-ID call passes true, which asks for clearing first. The old result has to
      // survive even then, so the check must come before the clearing. The last ID of every
      // refused row is the invalid one.
      EXPECT_EQ(ExpectVarnikError([&] { query->MakeResultFromObjectID("Zweite", c.IDs.back(), true); }).ID, c.Error);
      EXPECT_NE(error.Lines.find(c.IDs.back() + " is not a valid Object-ID."), std::string::npos) << error.Lines;
      EXPECT_FALSE(query->Executed);
      EXPECT_EQ(Projects(), (std::vector<std::string>{"OLD001@Erste"}));
    } else {
      query->MakeResultFromObjectIDs("Zweite", ids);
      EXPECT_TRUE(query->Executed);
      // Two IDs of project ABC123 leave one project entry, and the old OLD001 entry is gone
      // because the list form replaces the result.
      EXPECT_EQ(Projects(), (std::vector<std::string>{"ABC123@Zweite"}));
    }
    EXPECT_EQ(ObjectIdents(), c.Expected);
    EXPECT_EQ(query->QueryResultType(), c.Type);
  }

  // Without clearing, objects and projects are added.
  query->MakeResultFromObjectID("Dritte", "NEW0020001???000", false);
  // The query is still the one from the last table row. That row was refused and so left OLD001 in
  // place, which makes two projects and two objects here. Adding an accepted row at the end of the
  // table would change these expectations.
  EXPECT_EQ(Projects(), (std::vector<std::string>{"OLD001@Erste", "NEW002@Dritte"}));
  EXPECT_EQ(query->ObjectCount(), 2);
}

// DeleteResultObj with location -1 removes all of a project's objects and its project entry. With
// a location ID it removes the objects of that location, and the project stays while other objects
// of it remain.
TEST_F(ObjectQueryResultTest, DeletingObjectsAndClearing) {
  struct TCase {
    const char* PrjID;
    // Location 7 takes its measuring point BOH001 along, so two of the four objects go. Location
    // 12 has no measuring point and removes one. Location 99 matches nothing, so the call returns
    // false and the result stays complete.
    std::int32_t LocID;
    bool Freed;
    Idents Left;
    std::vector<std::string> Projects;
  };
  const std::vector<TCase> cases = {
      {"OLD001", -1, true, {"KEEP010003???000"}, {"KEEP01@Erste"}},
      {"OLD001", 12, true, {"OLD0010007???000", "OLD0010007BOH001", "KEEP010003???000"},
       {"OLD001@Erste", "KEEP01@Erste"}},
      {"OLD001", 7, true, {"OLD0010012???000", "KEEP010003???000"}, {"OLD001@Erste", "KEEP01@Erste"}},
      {"OLD001", 99, false, {"OLD0010007???000", "OLD0010012???000", "OLD0010007BOH001", "KEEP010003???000"},
       {"OLD001@Erste", "KEEP01@Erste"}},
      // Project IDs compare exactly.
      {"old001", -1, false, {"OLD0010007???000", "OLD0010012???000", "OLD0010007BOH001", "KEEP010003???000"},
       {"OLD001@Erste", "KEEP01@Erste"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.PrjID) + " " + std::to_string(c.LocID));
    query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    // Filled anew for every row, since a deletion would otherwise carry over into the next one.
    FillGroup();
    EXPECT_EQ(query->DeleteResultObj(c.PrjID, c.LocID), c.Freed);
    EXPECT_EQ(ObjectIdents(), c.Left);
    EXPECT_EQ(Projects(), c.Projects);
  }

  // Given a value other than zero so that the reset by ClearResult shows. The query comes from the
  // last row, which deleted nothing, so there are still four objects to clear, and Executed is
  // still true from filling the group.
  query->RecCnt = 4;
  query->ClearResult();
  EXPECT_EQ(query->ObjectCount(), 0);
  EXPECT_TRUE(Projects().empty());
  EXPECT_EQ(query->RecCnt, 0);
  EXPECT_TRUE(query->Executed) << "clearing leaves the execution state";
}

TEST_F(ObjectQueryResultTest, ObjectListsAndSorting) {
  FillGroup();
  TStringList locations;
  // The location form writes one "project,location" line for every object without merging
  // duplicates: the measuring point of location 7 yields a second "OLD001,7". The measuring point
  // form writes full idents, for locations as well.
  query->GetObjectList(gqqrt_loc, locations);
  EXPECT_EQ(locations.Text(), "OLD001,7\r\nOLD001,12\r\nOLD001,7\r\nKEEP01,3\r\n");
  TStringList idents;
  query->GetObjectList(gqqrt_mes, idents);
  EXPECT_EQ(idents.Text(), "OLD0010007???000\r\nOLD0010012???000\r\nOLD0010007BOH001\r\nKEEP010003???000\r\n");

  // One name per object, in index order: location 7 gets b, location 12 gets C, the measuring
  // point gets a and KEEP01 gets D. The loop indexes this list by object, so it needs at least as
  // many names as FillGroup creates objects.
  const std::vector<std::string> names = {"b", "C", "a", "D"};
  for (std::int32_t i = 0; i < query->ObjectCount(); ++i) query->ObjectAt(i)->SetVisName(names[i]);
  auto visNames = [&] {
    std::string text;
    for (std::int32_t i = 0; i < query->ObjectCount(); ++i) text += query->ObjectAt(i)->VisName();
    return text;
  };
  // The rows work one after the other on the same result. The unsorted row comes first, while the
  // objects still stand in the order in which they were added.
  struct TCase {
    TGQ_SingleQueriesSort Sort;
    std::string Expected;
  };
  // The display names compare with case: capitals first.
  for (const TCase& c : std::vector<TCase>{{gqsqs_NoSort, "bCaD"}, {gqsqs_AscSort, "CDab"}, {gqsqs_DescSort, "baDC"}}) {
    query->Queries()->SetSortType(c.Sort);
    query->ReSortResultObjects();
    EXPECT_EQ(visNames(), c.Expected) << c.Sort;
  }
  // The look-ups follow the new order.
  EXPECT_EQ(query->QueryResult()->Objects()->FindLocationObject("OLD001", 12)->VisName(), "C");
}

// AddResultObject puts an object of its own into the destination, together with the project entry
// it needs, and returns it. It returns null when the object is already there or when its project
// is missing from the source result.
TEST_F(ObjectQueryResultTest, AddingToAnotherResult) {
  FillGroup();
  auto destination = TG_Varnik::CreateRoot<TGClass_GQResult>();
  TGClass_GQResultObject* location = query->ObjectAt(0);
  // The returned pointer differs from the source object, so changing one does not rename or move
  // the other.
  TGClass_GQResultObject* added = query->AddResultObject(*location, *destination);
  ASSERT_NE(added, nullptr);
  EXPECT_NE(added, location);
  EXPECT_EQ(IdentsOf(*destination), (Idents{"OLD0010007???000"}));
  EXPECT_EQ(ProjectsOf(*destination), (std::vector<std::string>{"OLD001@Erste"}));
  EXPECT_EQ(query->AddResultObject(*location, *destination), nullptr) << "the location is there";

  // A location with the same project and location ID counts as there, whatever its suffix.
  auto other = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  other->MakeResultFromObjectID("Erste", "OLD0010007???000", false);
  // Changes just the suffix: project OLD001 and location 7 still match the location in the
  // destination, so the refusal cannot come from comparing whole idents.
  other->ObjectAt(0)->SetObjectIdent("OLD0010007BOH000");
  EXPECT_EQ(other->AddResultObject(*other->ObjectAt(0), *destination), nullptr);

  // Index 2 is the measuring point BOH001 of location 7. The location already in the destination
  // does not block it; a second attempt with the same measuring point is refused.
  EXPECT_NE(query->AddResultObject(*query->ObjectAt(2), *destination), nullptr) << "a measuring point of it";
  EXPECT_EQ(query->AddResultObject(*query->ObjectAt(2), *destination), nullptr);
  // An object whose project the source result lacks is not added.
  query->QueryResult()->Projects()->RemoveProjectParams("KEEP01");
  // The KEEP01 object is still at index 3, as removing the project entry leaves the objects alone.
  // The destination must gain neither the object nor a project.
  EXPECT_EQ(query->AddResultObject(*query->ObjectAt(3), *destination), nullptr);
  EXPECT_EQ(IdentsOf(*destination), (Idents{"OLD0010007???000", "OLD0010007BOH001"}));
  EXPECT_EQ(ProjectsOf(*destination), (std::vector<std::string>{"OLD001@Erste"}));
}

// A loaded object whose general data has every field, its value the field name in brackets.
class TFieldEchoObject : public IQueryLoadedObject {
 public:
  std::string TranslateGeneralData(std::string_view AMacro, std::string_view AINVID) const override {
    return std::string(AMacro) + "@" + std::string(AINVID);
  }
  // Accepts any field name and reports it as not belonging to a class data table, so the look-up
  // goes on to GeneralDataFieldContent.
  bool FindGeneralDataField(std::string_view, bool& AIsClassDataTable) const override {
    AIsClassDataTable = false;
    return true;
  }
  std::string GeneralDataFieldContent(std::string_view AFieldName) const override {
    return "[" + std::string(AFieldName) + "]";
  }
  bool RegistrationFieldContent(std::string_view, std::string&) const override { return false; }
};

// A result object names the single query that added it, also in a copy and with a single query
// of the same name in the sequence collection; the object is no child of it, so freeing the
// result leaves the single queries intact.
TEST_F(ObjectQueryResultTest, ResultObjectsFindTheSingleQueryThatAddedThem) {
  // Two ordinary single queries, A and B, and a sequence query that is also called A. The shared
  // name is intended: a link by name alone could not tell the first query from the step.
  TGClass_GQSingleQuery* first = query->SingleQueries()->AddSingleQuery();
  first->SetQueryName("A");
  // The second argument is text that follows the field value, and the table prefix is dropped
  // before the field is asked for. LOCREG.LONGNAME thus becomes "[LONGNAME] / ".
  first->Visuals()->AddVisual("LOCREG.LONGNAME", " / ", gqvs_NoSort);
  TGClass_GQSingleQuery* second = query->SingleQueries()->AddSingleQuery();
  second->SetQueryName("B");
  second->Visuals()->AddVisual("LOCREG.PRJ_ID", "", gqvs_NoSort);
  TGClass_GQSingleQuery* step = query->Queries()->SequenceQueries()->AddSingleQuery();
  step->SetQueryName("A");
  // With an update macro the name comes from translating the macro for the object's ident, not
  // from visual fields.
  step->SetVisualUpdateMacro("$NAME$");
  TGClass_GQResultObjects& objects = *query->QueryResult()->Objects();
  TGClass_GQResultObject* byFirst = objects.AddLocationObject("PRJ001", 7, "x");
  TGClass_GQResultObject* bySecond = objects.AddLocationObject("PRJ001", 8, "y");
  TGClass_GQResultObject* byStep = objects.AddLocationObject("PRJ001", 9, "z");
  // Gets no SetResultSingleQuery call. It covers the case without a link: a null query, an empty
  // name and `found` false.
  TGClass_GQResultObject* unlinked = objects.AddLocationObject("PRJ001", 10, "w");
  query->SetResultSingleQuery(*byFirst, *first);
  query->SetResultSingleQuery(*bySecond, *second);
  query->SetResultSingleQuery(*byStep, *step);

  struct TCase {
    TGClass_GQResultObject* Object;
    TGClass_GQSingleQuery* Expected;
    std::string Name;
  };
  const TFieldEchoObject loaded;
  for (const TCase& c : {TCase{byFirst, first, "[LONGNAME] / "}, TCase{bySecond, second, "PRJ001"},
                         TCase{byStep, step, "$NAME$@PRJ0010009???000"}, TCase{unlinked, nullptr, ""}}) {
    SCOPED_TRACE(c.Object->ObjectIdent());
    EXPECT_EQ(query->ResultSingleQuery(*c.Object), c.Expected);
    bool found = false;
    EXPECT_EQ(query->GetChangedObjectName(*c.Object, loaded, found), c.Name);
    EXPECT_EQ(found, c.Expected != nullptr);
  }
  auto copy = TG_Varnik::CreateRoot<TGClass_GQResultObject>();
  // Copying from the step's object tests the link where it is ambiguous: the copy must find the
  // sequence query A and not the ordinary one, so the name and the sequence flag both have to be
  // copied.
  copy->AssignClass(byStep);
  EXPECT_EQ(query->ResultSingleQuery(*copy), step);

  // Frees the result's objects, so byFirst, bySecond, byStep and unlinked must not be used from
  // here on. The copy is a root of its own and stays usable.
  query->ClearResult();
  EXPECT_EQ(query->SingleQueries()->Count(), 2);
  EXPECT_EQ(query->SingleQueries()->FindQuery("B"), second);
  // A renamed single query no longer answers for the objects it added.
  second->SetQueryName("C");
  // Sets the two parts of the link by hand: the name, and the flag that chooses between ordinary
  // and sequence queries. The name is looked up at the time of the call, so B finds nothing once
  // the query is called C.
  copy->SingleQueryName = "B";
  copy->AddedBySequenceQuery = false;
  EXPECT_EQ(query->ResultSingleQuery(*copy), nullptr);
}

TEST_F(ObjectQueryResultTest, GroupMovesToAnotherProject) {
  // Without a project nothing changes.
  query->SetQueryExecuteType(gqqet_group);
  // The group is still empty here. The call must neither fail nor add a project entry out of its
  // arguments.
  query->ChangeGroupProjectParams("Zweite", "NEW002");
  EXPECT_EQ(query->ObjectCount(), 0);

  query->MakeResultFromObjectIDs("Erste", TStringList{"OLD0010007???000", "OLD0010007BOH001"});
  // Replaces the project part of every ident and keeps the rest: OLD001 + 0007BOH001 becomes
  // NEW002 + 0007BOH001. The single project entry takes over both the new ID and the new database.
  query->ChangeGroupProjectParams("Zweite", "NEW002");
  EXPECT_EQ(ObjectIdents(), (Idents{"NEW0020007???000", "NEW0020007BOH001"}));
  EXPECT_EQ(Projects(), (std::vector<std::string>{"NEW002@Zweite"}));
  // The index follows the rewritten idents.
  EXPECT_NE(query->QueryResult()->Objects()->FindLocationObject("NEW002", 7), nullptr);
  // The old ident must be gone from the index as well, otherwise a look-up would return an object
  // that now carries another ident.
  EXPECT_EQ(query->QueryResult()->Objects()->FindMesPointObject("OLD0010007BOH001"), nullptr);

  // Changes the database name alone; the project ID NEW002 from the move before stays.
  query->HandleGroupDBName("Dritte");
  EXPECT_EQ(Projects(), (std::vector<std::string>{"NEW002@Dritte"}));
}

TEST_F(ObjectQueryResultTest, HiddenProjectsLeaveGroupsOnly) {
  TStringList hidden;
  hidden.SetSorted(true);
  hidden.Add("OLD001");
  // Matches no object in the group and must simply be ignored.
  hidden.Add("ZZZ999");
  for (const TGQ_QueryExecuteType type : {gqqet_group, gqqet_sqlselect}) {
    SCOPED_TRACE(type);
    query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    FillGroup();
    // Has to follow FillGroup, which sets the type to group itself; in the other order the
    // selection case would test a group again.
    query->SetQueryExecuteType(type);
    query->RemoveObjectsFromHiddenProjects(hidden);
    // Also depends on the type: the database becomes "Andere" for the group, while the selection
    // keeps "Erste" along with all four objects.
    query->HandleGroupDBName("Andere");
    if (type == gqqet_group) {
      EXPECT_EQ(ObjectIdents(), (Idents{"KEEP010003???000"}));
      EXPECT_EQ(Projects(), (std::vector<std::string>{"OLD001@Andere", "KEEP01@Andere"}))
          << "the projects stay; only the objects leave";
    } else {
      EXPECT_EQ(query->ObjectCount(), 4);
      EXPECT_EQ(Projects(), (std::vector<std::string>{"OLD001@Erste", "KEEP01@Erste"}));
    }
  }
}

TEST_F(ObjectQueryResultTest, ObjectTypesAnswerForLocationTypeQueries) {
  // The definitions are global to the process, so they are released again further down. The checks
  // in between are EXPECT and not ASSERT, so a failed one does not leave the test before that
  // release.
  CreateSystemObjectTypeDefinitions();
  auto* objectType = static_cast<TGClass_ObjectType*>(SystemObjectTypeDefinitions()->GetObjectTypes()->AddClassToCollection(
      TGClass_ObjectType::StaticVarnikClass()));
  objectType->SetDescriptor("BOHRUNG");
  objectType->SetCanCreate(true);
  auto* fixed = static_cast<TGClass_ObjectType*>(SystemObjectTypeDefinitions()->GetObjectTypes()->AddClassToCollection(
      TGClass_ObjectType::StaticVarnikClass()));
  fixed->SetDescriptor("PEGEL");
  // The counterpart to BOHRUNG: a type that exists but may not be created, as distinct from one
  // that is unknown.
  fixed->SetCanCreate(false);

  struct TCase {
    TGQ_QueryType Type;
    const char* Descriptor;
    bool CanCreate;
  };
  // For the two all-objects types the answer is yes without a descriptor. For location types the
  // definition with that descriptor decides, and an unknown one means no. User and measuring point
  // type queries answer no even for BOHRUNG, which is creatable.
  const std::vector<TCase> cases = {
      {gqgqt_AllObjects, "", true},        {gqgqt_AllObjectsReplace, "", true},
      {gqgqt_LocTypes, "BOHRUNG", true},   {gqgqt_LocTypes, "PEGEL", false},
      {gqgqt_LocTypes, "UNBEKANNT", false}, {gqgqt_User, "BOHRUNG", false},
      {gqgqt_InvTypes, "BOHRUNG", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Type) + " " + c.Descriptor);
    query->SetQueryType(c.Type);
    query->ObjectDescriptor = c.Descriptor;
    EXPECT_EQ(query->CanCreateLoc(), c.CanCreate);
    EXPECT_FALSE(query->HasGroundDescription()) << "no object type has a ground description";
  }
  FreeSystemObjectTypeDefinitions();
  // The loop ended with another query type, so type and descriptor are set back to the pair that
  // answered true above. The different answer then comes from the missing definitions alone.
  query->SetQueryType(gqgqt_LocTypes);
  query->ObjectDescriptor = "BOHRUNG";
  EXPECT_FALSE(query->CanCreateLoc()) << "without definitions";
}

TEST_F(ObjectQueryResultTest, RestrictionsAskTheRequestUser) {
  CreateGlobalUsersAndGroups();
  TGClass_User* anna = GlobalUsersAndGroups()->GetUsers()->AddUser();
  anna->SetWebLogin("anna");
  // The restriction stores the user's GUID, whereas the request user is set by web login. The
  // final check therefore passes through the global users, which connect the two.
  query->UserRestrictions()->GetSingleUserRefs()->AddString(anna->GetGUID());
  EXPECT_TRUE(query->CheckUserRestrictions()) << "restrictions off";
  query->UserRestrictions()->SetRestrictionsEnabled(true);
  EXPECT_FALSE(query->CheckUserRestrictions()) << "no request user";
  TActingUserScope scope;
  SetRequestUser("anna");
  EXPECT_TRUE(query->CheckUserRestrictions());
}

TEST_F(ObjectQueryResultTest, LoadedFrameResults) {
  TGClass_GQSingleQuery* single = query->SingleQueries()->AddSingleQuery();
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  // SMPDATE gets the type D and the other fields C, so that date and time can be joined into one
  // field below.
  for (const char* name : {"INVID", "SMPDATE", "SMPTIME", "VAL"})
    table->GetFieldDefs()->AddField(name, std::string_view(name) == "SMPDATE" ? "D" : "C", 20, 0);
  // The three records differ in VAL alone, which makes it visible which of them a frame returns.
  for (const char* value : {"1", "2", "3"}) {
    TGClass_Record* record = table->AppendRecord();
    record->SetValue(0, "ABC1230007BOH001");
    record->SetValue(1, "24.12.2020");
    record->SetValue(2, "08:15");
    record->SetValue(3, value);
  }
  // The table is moved into the loaded results, stored under object type and ID; `table` is null
  // afterwards.
  single->LoadedResults.Add(tmofot_mespoint, "ABC1230007BOH001", std::move(table));
  // An entry with an empty ID, needed for ClearEmptyINVIDResults at the end. It must not answer
  // for the location ID requested further down.
  single->LoadedResults.Add(tmofot_location, "", TG_Varnik::CreateRoot<TGClass_Table>());

  auto frame = TG_Varnik::CreateRoot<TGClass_Table>();
  // "%last" keeps the last of the three records, the one with VAL 3. The option joins SMPDATE and
  // SMPTIME into SMPDATTIM at index 1, so four fields become three and VAL moves from index 3 to
  // index 2.
  single->GetActFrameResult(tmofot_mespoint, "ABC1230007BOH001", nullptr, "%last", {tsvo_BuildSMPDATTIM}, *frame);
  ASSERT_EQ(frame->GetFieldDefs()->FieldCount(), 3);
  EXPECT_EQ(frame->GetFieldDefs()->GetFieldName(1), "SMPDATTIM");
  ASSERT_EQ(frame->GetRecordCount(), 1);
  EXPECT_EQ(frame->GetRecordFieldData(0, 2), "3");

  // Another object type, another ID or its letter case: no loaded result, an empty table.
  for (const auto& [type, id] : std::vector<std::pair<TGQResultObjectType, std::string>>{
           {tmofot_location, "ABC1230007BOH001"}, {tmofot_mespoint, "ABC1230007BOH002"},
           {tmofot_mespoint, "abc1230007boh001"}}) {
    // `frame` still holds a record and three fields before the first of these calls, so the zero
    // counts show that the target is emptied and not just left alone.
    single->GetActFrameResult(type, id, nullptr, "", {}, *frame);
    EXPECT_EQ(frame->GetRecordCount(), 0) << id;
    EXPECT_EQ(frame->GetFieldDefs()->FieldCount(), 0) << id;
  }

  auto structure = TG_Varnik::CreateRoot<TGClass_Table>();
  structure->GetFieldDefs()->AddField("OWN", "C", 5, 0);
  // Appends the fields of the loaded table behind those already there: OWN plus four makes five.
  // SMPDATE and SMPTIME count separately, so the earlier joining did not alter the stored table.
  // The next call finds no loaded result and adds nothing.
  single->AddActResultStructure(tmofot_mespoint, "ABC1230007BOH001", *structure);
  single->AddActResultStructure(tmofot_mespoint, "ABC1230007BOH002", *structure);
  ASSERT_EQ(structure->GetFieldDefs()->FieldCount(), 5);
  EXPECT_EQ(structure->GetFieldDefs()->GetFieldName(4), "VAL");

  single->LoadedResults.ClearEmptyINVIDResults();
  EXPECT_EQ(single->LoadedResults.Count(), 1);
  // Called on the collection, yet it empties the loaded results inside the single query.
  query->SingleQueries()->ClearLoadedResults();
  EXPECT_EQ(single->LoadedResults.Count(), 0);
}

TEST_F(ObjectQueryResultTest, ConditionErrorsCarryTheirMessages) {
  TGClass_GQAnd* condition = query->SingleQueries()->AddSingleQuery()->Where()->AddOr()->AddAnd("T.DEPTH", ":?", true);
  // The refusal text has to name both the operator and the field, so that a user can find the
  // condition concerned.
  const TRaisedVarnikError refused = ExpectVarnikError([&] { condition->SetFinalOperatorParam("; DROP"); });
  EXPECT_EQ(refused.ID, 11159);
  EXPECT_NE(refused.Lines.find("The operator ; DROP is not allowed for the field T.DEPTH."), std::string::npos)
      << refused.Lines;

  // In the distance form the run-time value takes part in arithmetic and must be a decimal number;
  // 12a starts like one but is refused as a whole.
  condition->SetAddDistanceValue(true);
  condition->RuntimeParam = "12a";
  const TRaisedVarnikError noNumber = ExpectVarnikError([&] { condition->GetConditionText({}, false); });
  EXPECT_EQ(noNumber.ID, 11160);
  EXPECT_NE(noNumber.Lines.find("The value 12a of the field T.DEPTH is no decimal number."), std::string::npos)
      << noNumber.Lines;
}

// A legacy stream object that records how it was read.
class TLegacyQueryProbe : public TSObject {
 public:
  // The mode is noted before anything is read. The embedded header stands in front of the field,
  // so it must be consumed first or the word would be taken from header bytes.
  void Load(TSReader& reader) override {
    LastMode = reader.StreamStringMode;
    ReadEmbeddedHeader(reader);
    LastValue = reader.ReadWord16();
  }
  // Static because the loader creates the object itself and the test has no pointer to it. The
  // value -1 stands for "Load has not run".
  static inline int LastMode = -1;
  static inline int LastValue = -1;
};

constexpr std::int16_t kProbeClassID = 31001;

// A version-2 query file: the legacy object of classID from the first byte, one field 77.
std::vector<std::uint8_t> LegacyQueryStream(std::uint16_t classID) {
  // The braces create a string of the two bytes 77 and 0, which is the 16-bit value 77 with the
  // low byte first. With parentheses it would be 77 zero characters instead.
  const std::string bytes = LegacyFileBytes(classID, "Varnik30-LOCMESQUERY", 2, 0, std::string{77, 0});
  return {bytes.begin(), bytes.end()};
}

TEST_F(ObjectQueryResultTest, VersionTwoIsReadAsALegacyObject) {
  // The static variable makes the registration happen once per process, even when the test is
  // repeated. The comma expression merely gives it a value to hold.
  static const bool registered = (RegisterStreamClass({"TLegacyQueryProbe", [] {
                                                         return std::unique_ptr<TSObject>(
                                                             std::make_unique<TLegacyQueryProbe>());
                                                       }},
                                                      kProbeClassID),
                                  true);
  ASSERT_TRUE(registered);
  // Expects loading to fail and returns the error number, so the two cases below differ just in
  // the class ID they put into the stream.
  auto load = [](const std::vector<std::uint8_t>& bytes) {
    return ExpectVarnikError([&] {
             auto loaded = TG_Varnik::CreateRoot<TGClass_GQQuery>();
             TVarnikStream stream(bytes);
             loaded->LoadVarnikClassFromStream(stream);
           })
        .ID;
  };
  // Read by its legacy class with 8-bit texts; an object that is no legacy query is refused.
  EXPECT_EQ(load(LegacyQueryStream(kProbeClassID)), 1631);
  // The probe was really read, field included, before the query refused it for being no legacy
  // query.
  EXPECT_EQ(TLegacyQueryProbe::LastMode, 0);
  EXPECT_EQ(TLegacyQueryProbe::LastValue, 77);
  // Without a legacy class for it the object is unreadable as well.
  TLegacyQueryProbe::LastValue = -1;
  // The ID 31002 is not registered, so no object can be created and Load does not run; LastValue
  // keeps the -1 set just before.
  EXPECT_EQ(load(LegacyQueryStream(31002)), 3208);
  EXPECT_EQ(TLegacyQueryProbe::LastValue, -1);
}

}  // namespace
}  // namespace varnik
