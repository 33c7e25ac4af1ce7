// Tests of the query configuration and results: identifiers and their parts, the indexed
// look-ups in list order, projects, the object-ID rule with its refusals, frame results and the
// request user's restriction check.
#include "query/QueryResults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/UsersAndGroups.h"
#include "core/model/ProjectDefinitions.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/ConvertError.h"
#include "core/util/ActingUser.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableData.h"
#include "query/FrameQueries.h"
#include "query/ObjectIdRule.h"
#include "query/QueryConfiguration.h"

namespace varnik {
namespace {

// Names the class groups the tests below create and use. A test that creates an object of a
// further group needs that group's provider added here.
void ProvideQueryResultTestClasses() {
  ProvideTableClasses();
  ProvideRecordClasses();
  ProvideTableDataClasses();
  ProvideTableObjectClasses();
  ProvideUserClasses();
  ProvideQueryConfigurationClasses();
  ProvideQueryResultClasses();
  ProvideFrameQueriesClasses();
}

class QueryResultsTest : public ::testing::Test {
 protected:
  // The messages are loaded in English because tests compare English wording, such as "is not a
  // valid Object-ID." and the class name "Requirements".
  QueryResultsTest() {
    RegisterCoreClassesOnce(&ProvideQueryResultTestClasses);
    LoadDataFileMessagesOnce(gstr_english);
  }

  // Declared before objects, since members are initialised in declaration order and the reference
  // below is bound through this pointer. Replacing the result within a test would leave objects
  // referring to the old one.
  std::unique_ptr<TGClass_GQResult> result = TG_Varnik::CreateRoot<TGClass_GQResult>();
  TGClass_GQResultObjects& objects = *result->Objects();

  // Reads the identifiers in list order, so comparing the returned vector checks both the content
  // and the sequence.
  std::vector<std::string> Idents() const {
    std::vector<std::string> idents;
    for (std::int32_t i = 0; i < objects.ObjectCount(); ++i)
      idents.push_back(objects.ObjectAt(i)->ObjectIdent());
    return idents;
  }
  // The cast is unchecked and relies on the project list holding nothing but
  // TGClass_ProjectParams.
  std::vector<std::string> ProjectIDs() const {
    std::vector<std::string> ids;
    for (std::int32_t i = 0; i < result->Projects()->Count(); ++i)
      ids.push_back(static_cast<TGClass_ProjectParams*>(result->Projects()->At(i))->PrjID());
    return ids;
  }
};

TEST_F(QueryResultsTest, ClassesNameTheirItemsWithTheirDefaults) {
  ExpectRealClassesNameTheirItems({"TGClass_GQResultObject", "TGClass_GQResultObjects",
                                   "TGClass_GQResult", "TGClass_GQConfig",
                                   "TGClass_GQConfigSysExecute", "TGClass_GQConfigVOM",
                                   "TGClass_GQFrameQueries"},
                                  {{"TGClass_Record", 1}, {"TGClass_Record", 3}});
  auto config = TG_Varnik::CreateRoot<TGClass_GQConfig>();
  EXPECT_EQ(config->ConfigSysExecute()->ParentNodeType(), gqqn_Database);
  EXPECT_FALSE(config->ConfigSysExecute()->OnlyIfResultsExists());
  EXPECT_EQ(config->ConfigSysExecute()->OrderID(), 0);
  EXPECT_TRUE(config->ConfigVOM()->AllowOpenChildNodes());
  EXPECT_TRUE(config->ConfigVOM()->DetailsForChildsNodes());
  EXPECT_EQ(config->UserClassName(), "Requirements");
  EXPECT_EQ(config->ConfigSysExecute()->UserClassName(), "Display conditions");
  EXPECT_EQ(config->ConfigVOM()->UserClassName(), "Display options");

  auto frameQueries = TG_Varnik::CreateRoot<TGClass_GQFrameQueries>();
  EXPECT_EQ(frameQueries->UserClassName(), "Queries");
  // An assertion that stops the test, because the next line dereferences the pointer.
  ASSERT_NE(frameQueries->Queries(), nullptr);
  EXPECT_EQ(frameQueries->Queries()->GetVarnikClassRegGUID(), 414);
}

// The method list names what stays visible. While it is empty nothing is hidden; once it holds 5,
// method 5 stays visible and 7 is hidden.
TEST_F(QueryResultsTest, MethodListsHideOnlyWhenTheyNameOtherMethods) {
  auto vom = TG_Varnik::CreateRoot<TGClass_GQConfigVOM>();
  EXPECT_FALSE(vom->IsHiddenQueryMethod(7));
  EXPECT_FALSE(vom->IsHiddenResultObjectsMethod(7));
  vom->MethodListQuery()->AddID(5);
  EXPECT_FALSE(vom->IsHiddenQueryMethod(5));
  EXPECT_TRUE(vom->IsHiddenQueryMethod(7));
  EXPECT_FALSE(vom->IsHiddenResultObjectsMethod(7)) << "the lists are independent";
}

TEST_F(QueryResultsTest, IdentifierPartsOfAddedObjects) {
  struct TCase {
    TGClass_GQResultObject* Object;
    const char* Ident;
    const char* PrjID;
    std::int32_t LocationID;
    const char* InvType;
    bool Full;
  };
  // Braced initialisers run from left to right, so the four objects enter the list at indexes 0 to
  // 3 while the table is built. The pointers refer to entries of that list and are valid only
  // while those stay in it.
  const std::vector<TCase> cases = {
      {objects.AddLocationObject("ABC123", 7, "L7"), "ABC1230007???000", "ABC123", 7, "???", false},
      {objects.AddLocationObject("ABC123", 12345, "wide"), "ABC12312345???000", "ABC123", 1234, "5??",
       true},
      {objects.AddLocationObject("XYZ0010012BOH000", "whole"), "XYZ0010012BOH000", "XYZ001", 12,
       "BOH", true},
      {objects.AddMesPointObject("XYZ0010012GWM003", "P3"), "XYZ0010012GWM003", "XYZ001", 12, "GWM",
       true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Ident);
    EXPECT_EQ(c.Object->ObjectIdent(), c.Ident);
    EXPECT_EQ(c.Object->PRJID(), c.PrjID);
    EXPECT_EQ(c.Object->LocationID(), c.LocationID);
    EXPECT_EQ(c.Object->INVTYPE(), c.InvType);
    EXPECT_EQ(c.Object->FullLocationIDCalulated(), c.Full);
  }
  // The first ten characters, project plus location number, without type and running number.
  EXPECT_EQ(cases[0].Object->SVObjectID(), "ABC1230007");
  EXPECT_EQ(cases[3].Object->GetImageIndex(), 98);
  EXPECT_EQ(cases[0].Object->GetImageIndex(), 97);
  // The location part here is XY12. Adding the object succeeds; the conversion fails only when the
  // number is read. This is the fifth object, hence index 4.
  objects.AddLocationObject("ABC123XY12???000", "bad");
  EXPECT_THROW(objects.ObjectAt(4)->LocationID(), EConvertError);
}

TEST_F(QueryResultsTest, LookUpsFindTheFirstMatchAndFollowChanges) {
  objects.AddLocationObject("ABC123", 7, "first");
  objects.AddMesPointObject("ABC1230007BOH001", "point");
  objects.AddLocationObject("ABC1230007BOH000", "second");
  objects.AddLocationObject("ABC123", 8, "eight");

  // A location added with a whole ID is found by its first ten characters; the first wins.
  EXPECT_EQ(objects.FindLocationObject("ABC123", 7)->VisName(), "first");
  EXPECT_EQ(objects.FindObject(tmofot_location, "ABC1230007BOH000")->VisName(), "second");
  EXPECT_EQ(objects.FindMesPointObject("ABC1230007BOH001")->VisName(), "point");
  EXPECT_EQ(objects.FindObject(tmofot_location, "ABC1230007BOH001"), nullptr) << "type counts";
  // Cutting 70007 to its last four digits would give 0007 and wrongly hit the first location.
  EXPECT_EQ(objects.FindLocationObject("ABC123", 70007), nullptr) << "a wider number is no match";

  // Freeing the first hands the look-up to the next in order.
  objects.AtFree(0);
  EXPECT_EQ(objects.FindLocationObject("ABC123", 7)->VisName(), "second");
  // Objects added meanwhile are found, after the earlier ones.
  objects.AddLocationObject("ABC123", 7, "third");
  EXPECT_EQ(objects.FindLocationObject("ABC123", 7)->VisName(), "second");
  // A changed identifier moves the object to its new key.
  objects.ObjectAt(1)->SetObjectIdent("ABC1230009???000");
  // The list is now point, second, third's predecessor eight, third; index 1 was "second", which
  // now answers to location 9 and no longer to 7.
  EXPECT_EQ(objects.FindLocationObject("ABC123", 9)->VisName(), "second");
  EXPECT_EQ(objects.FindLocationObject("ABC123", 7)->VisName(), "third");
  // Sorting by display name changes which one comes first.
  objects.ObjectAt(3)->SetObjectIdent("ABC1230008???000");
  // "eight" at index 2 and "third" at index 3 now share the key for location 8, and the lower
  // index wins.
  EXPECT_EQ(objects.FindLocationObject("ABC123", 8)->VisName(), "eight");
  // Descending by name puts "third" before "eight". No identifier changes here, so the look-up has
  // to follow a pure change of order as well.
  objects.SortDown(false);
  EXPECT_EQ(objects.FindLocationObject("ABC123", 8)->VisName(), "third");
}

// CheckAddProject returns the position of the project in the list, whether it was just added or
// already there: 0, 1, then 0 again. The same project object is passed each time with another ID,
// so the list must keep its own data for both IDs to survive.
TEST_F(QueryResultsTest, ProjectsEnterOnceAndLeaveWhenUnused) {
  auto project = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
  project->SetPrjID("ABC123");
  EXPECT_EQ(result->CheckAddProject(*project), 0);
  project->SetPrjID("XYZ001");
  EXPECT_EQ(result->CheckAddProject(*project), 1);
  project->SetPrjID("ABC123");
  EXPECT_EQ(result->CheckAddProject(*project), 0);
  EXPECT_EQ(ProjectIDs(), (std::vector<std::string>{"ABC123", "XYZ001"}));

  objects.AddLocationObject("XYZ001", 1, "x");
  // A project stays if an object carries its ID as the first six characters. Only XYZ001 has one,
  // so ABC123 goes.
  result->DeleteUnUsedProjects();
  EXPECT_EQ(ProjectIDs(), (std::vector<std::string>{"XYZ001"}));
  objects.FreeAll();
  result->DeleteUnUsedProjects();
  EXPECT_TRUE(ProjectIDs().empty()) << "without objects every project goes";
}

TEST_F(QueryResultsTest, ObjectIDListsAndKeptSequences) {
  objects.AddLocationObject("ABC123", 7, "L7");
  objects.AddMesPointObject("ABC1230007GWM001", "G1");
  objects.AddMesPointObject("ABC1230007BOH001", "B1");
  struct TCase {
    const char* InvType;
    std::vector<std::string> Expected;
  };
  for (const TCase& c : std::vector<TCase>{
           {"", {"ABC1230007???000", "ABC1230007GWM001", "ABC1230007BOH001"}},
           {"gwm", {"ABC1230007GWM001"}},
           {"???", {"ABC1230007???000"}}}) {
    TStringList items;
    TStringList names;
    objects.GetObjectIDs(items, &names, c.InvType);
    EXPECT_EQ(items.Lines(), c.Expected) << c.InvType;
    // The names list runs parallel to the identifiers, so an index is valid in both.
    EXPECT_EQ(names.Count(), items.Count());
  }
  TStringList types;
  objects.GetObjectINVTypes(types);
  // Types come in the order of the objects, not sorted: GWM stands before BOH.
  EXPECT_EQ(types.Lines(), (std::vector<std::string>{"???", "GWM", "BOH"}));
  // A mixed list is neither: both questions answer false.
  EXPECT_FALSE(objects.OnlyLocations());
  EXPECT_FALSE(objects.OnlyMesPoints());

  // Marking and removing work as a pair: unmarked objects are dropped, and the survivor's mark is
  // cleared. Objects must therefore be marked anew before another removal. The kept object moves
  // from index 1 to 0.
  objects.ObjectAt(1)->KeepSequence = true;
  objects.RemoveUnkeepedSequenceObjects();
  EXPECT_EQ(Idents(), (std::vector<std::string>{"ABC1230007GWM001"}));
  EXPECT_FALSE(objects.ObjectAt(0)->KeepSequence);
  EXPECT_TRUE(objects.OnlyMesPoints());
}

TEST_F(QueryResultsTest, ObjectIDRule) {
  struct TCase {
    const char* ID;
    bool Safe;
  };
  // Accepted are exactly 16 characters made of letters in either case, digits, underscore and
  // question mark. The rows with $, the quote, the space and the hyphen have the right length and
  // fail by that one character. The row with Ö would pass a check that merely counted bytes.
  const std::vector<TCase> cases = {
      {"ABC1230007???000", true}, {"ABC1230007BOH001", true}, {"abc_230007gwm001", true},
      {"ABC1230007BOH00", false},   // 15 characters
      {"ABC1230007BOH0011", false}, // 17 characters
      {"ABC1230007$OH001", false},  {"ABC12'0007BOH001", false}, {"ABC1230007BOH 01", false},
      {"ABC1230007BÖH01", false},   // 15 characters, 16 bytes
      {"ABC1230007BOH-01", false},  {"", false},
  };
  for (const TCase& c : cases) EXPECT_EQ(IsSafeObjectID(c.ID), c.Safe) << c.ID;
}

TEST_F(QueryResultsTest, ObjectsFromIDsAreCheckedBeforeTheResultChanges) {
  // One object and its project are put in first, so that an unchanged result can be told from one
  // that was emptied.
  result->AddObjectFromID("DB", "OLD0010001???000");
  const std::vector<std::string> before = Idents();
  for (const char* refused : {"ABC1230007BOH00", "ABC12'0007BOH001", "ABC1230007$OH001"}) {
    SCOPED_TRACE(refused);
    const TRaisedVarnikError error = ExpectVarnikError([&] { result->AddObjectFromID("DB", refused); });
    EXPECT_EQ(error.ID, 5931);
    EXPECT_NE(error.Lines.find(std::string(refused) + " is not a valid Object-ID."), std::string::npos)
        << error.Lines;
    // The refused ID stands second, after a valid one. Checking and adding one by one would
    // already have replaced the old object when the error was raised.
    EXPECT_EQ(ExpectVarnikError([&] {
                result->SetObjectsFromIDs("DB", TStringList{"ABC1230007???000", refused});
              }).ID,
              5931);
    EXPECT_EQ(Idents(), before) << "the plural form checks every ID before clearing";
    // The project list is untouched too: ABC123, the project of the valid ID, was not entered.
    EXPECT_EQ(ProjectIDs(), (std::vector<std::string>{"OLD001"}));
  }

  const auto type =
      result->SetObjectsFromIDs("DB", TStringList{"ABC1230007???000", "ABC1230007BOH001"});
  // The return value is empty when there are no IDs, so it is tested before it is dereferenced.
  ASSERT_TRUE(type.has_value());
  EXPECT_EQ(*type, gqqrt_mes) << "the type of the last ID";
  EXPECT_EQ(Idents(), (std::vector<std::string>{"ABC1230007???000", "ABC1230007BOH001"}));
  EXPECT_EQ(objects.ObjectAt(0)->ObjectType(), tmofot_location);
  EXPECT_EQ(objects.ObjectAt(1)->VisName(), "ABC1230007BOH001");
  // Both IDs belong to one project, which is entered once with the given database name; OLD001 has
  // left.
  EXPECT_EQ(ProjectIDs(), (std::vector<std::string>{"ABC123"}));
  EXPECT_EQ(static_cast<TGClass_ProjectParams*>(result->Projects()->At(0))->PrjDatabaseName(), "DB");
  EXPECT_FALSE(result->SetObjectsFromIDs("DB", TStringList{}).has_value());
}

TEST_F(QueryResultsTest, FrameResultCopiesBuildsTheTimeStampAndSelects) {
  auto loaded = TG_Varnik::CreateRoot<TGClass_Table>();
  for (const char* name : {"INVID", "SMPDATE", "SMPTIME", "VAL"})
    loaded->GetFieldDefs()->AddField(name, std::string_view(name) == "SMPDATE" ? "D" : "C", 20, 0);
  for (const char* value : {"1", "2", "3"}) {
    TGClass_Record* record = loaded->AppendRecord();
    record->SetValue(0, "ABC1230007BOH001");
    record->SetValue(1, "24.12.2020");
    record->SetValue(2, "08:15");
    record->SetValue(3, value);
  }
  // The target starts with a field and a record of its own, to show that both are replaced rather
  // than added to.
  auto frame = TG_Varnik::CreateRoot<TGClass_Table>();
  frame->GetFieldDefs()->AddField("OLD", "C", 5, 0);
  frame->AppendRecord()->SetValue(0, "x");

  // The pre-selection runs before the final %last: without it the result would be record "3", with
  // it "2". The unreadable second expression is passed over without an error, and keywords work in
  // either case.
  const TStringList preSelection{"%FIRST+1", "no such expression (("};
  FillActFrameResult(loaded.get(), &preSelection, "%last", {tsvo_BuildSMPDATTIM}, *frame);
  // SMPDATE and SMPTIME merge into one field in place of the date, so four fields become three and
  // VAL moves from index 3 to 2.
  ASSERT_EQ(frame->GetFieldDefs()->FieldCount(), 3);
  EXPECT_EQ(frame->GetFieldDefs()->GetFieldName(1), "SMPDATTIM");
  ASSERT_EQ(frame->GetRecordCount(), 1);
  EXPECT_EQ(frame->GetRecordFieldData(0, 2), "2");
  EXPECT_DOUBLE_EQ(frame->GetRecord(0)->GetValueTimeStamp(1), TestDateTime(2020, 12, 24, 8, 15));
  EXPECT_EQ(loaded->GetRecordCount(), 3) << "the loaded result stays as it was";
  EXPECT_EQ(loaded->GetFieldDefs()->FieldCount(), 4);

  // The frame still holds the previous selection, so this call has to clear records and fields.
  FillActFrameResult(nullptr, nullptr, "", {}, *frame);
  EXPECT_EQ(frame->GetRecordCount(), 0) << "no loaded result: an empty table, no error";
  EXPECT_EQ(frame->GetFieldDefs()->FieldCount(), 0);
}

TEST_F(QueryResultsTest, RestrictionsAskTheRequestUser) {
  // The user list is global state shared beyond this test. It has to exist before anna is added
  // and is freed at the end, after which the pointer to her is no longer valid.
  CreateGlobalUsersAndGroups();
  TGClass_User* anna = GlobalUsersAndGroups()->GetUsers()->AddUser();
  anna->SetWebLogin("anna");
  auto restrictions = TG_Varnik::CreateRoot<TGClass_UserRestrictions>();
  // The restriction refers to a user by GUID, while the request names a login, so the check has to
  // find the user by login first.
  restrictions->GetSingleUserRefs()->AddString(anna->GetGUID());

  // No restrictions object means access for everyone, even without a request.
  EXPECT_TRUE(CheckQueryUserRestrictions(nullptr));
  EXPECT_TRUE(CheckQueryUserRestrictions(restrictions.get())) << "restrictions off";
  restrictions->SetRestrictionsEnabled(true);
  EXPECT_FALSE(CheckQueryUserRestrictions(restrictions.get())) << "no request: no user";
  {
    // The request user lives as long as this scope, which ends before the global users are freed.
    TActingUserScope scope;
    EXPECT_FALSE(CheckQueryUserRestrictions(restrictions.get())) << "a request without login";
    // No user has the login bert, so an unknown login is refused like a missing one.
    SetRequestUser("bert");
    EXPECT_FALSE(CheckQueryUserRestrictions(restrictions.get()));
    SetRequestUser("anna");
    EXPECT_TRUE(CheckQueryUserRestrictions(restrictions.get()));
  }
  FreeGlobalUsersAndGroups();
}

}  // namespace
}  // namespace varnik
