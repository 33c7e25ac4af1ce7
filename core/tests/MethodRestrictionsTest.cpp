// User rights of a database user and the method restrictions of "MethodRestrictions.set": the
// classes, the right look-ups, the restrictions file and the check against the web user.
#include "core/app/MethodRestrictions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/util/Messages.h"
#include "core/app/UsersAndGroups.h"
#include "core/app/VarnikConfig.h"
#include "core/util/VarnikError.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/CollectionOptions.h"
#include "core/util/StreamIdentifiers.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/UserDesktop.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// Joins the two providers into one function, because the registration takes a single one.
void ProvideTestClasses() {
  ProvideUserClasses();
  ProvideRightsClasses();
}

// With the default user only the rows for all users are loaded, so tests that don't care about
// users write their rows for "ALLUSERS".
std::unique_ptr<TGClass_UserRights> RightsOf(const std::vector<TUserRightRow>& rows,
                                             std::string_view databaseUser = "ALLUSERS") {
  auto rights = TG_Varnik::CreateRoot<TGClass_UserRights>();
  rights->LoadRights(rows, databaseUser);
  return rights;
}

// The ID comes last and defaults to 0 because only the tests on order and storage look at it. The
// remaining columns keep their defaults.
TUserRightRow Row(std::string user, std::int32_t typ, std::string val, std::int32_t id = 0) {
  TUserRightRow row;
  row.Id = id;
  row.User = std::move(user);
  row.Typ = typ;
  row.Val = std::move(val);
  return row;
}

class MethodRestrictionsTest : public ::testing::Test {
 protected:
  // Google Test runs this before the first test of this suite and again for each suite derived
  // from it, so the registration has to cope with being called several times in one process.
  static void SetUpTestSuite() { RegisterCoreClassesOnce(ProvideTestClasses); }

  // Every test starts with the English texts of the data file. Tests that need German create a
  // second guard in an inner scope.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

// ---- Classes ----

TEST_F(MethodRestrictionsTest, ClassesAreRegisteredUnderTheirIDs) {
  struct Case {
    std::uint16_t ClassID;
    const TVarnikClass* Class;
    std::vector<std::string> JsonNames;  // by ident; a collection names its members under 0
  };
  const std::vector<Case> cases = {
      {421, &TGClass_UserRight::StaticVarnikClass(),
       {"1 Id", "2 User", "3 Typ", "4 Opt", "5 Val", "6 Des", "7 Sel"}},
      {422, &TGClass_UserRights::StaticVarnikClass(), {"0 UserRight"}},
      {1675, &TGClass_MethodRestriction::StaticVarnikClass(), {"1 MethodID", "2 UserRestrictions"}},
      {1676, &TGClass_MethodRestrictions::StaticVarnikClass(), {"0 MethodRestriction"}},
      {1677, &TGClass_MethodRestrictionConfig::StaticVarnikClass(), {"1 MethodRestrictions"}},
  };
  // For each class, three sources have to agree: the registry, which maps the ID to the class, the
  // class ID table, which holds its name, and the attributes, which give idents and property
  // names.
  for (const Case& c : cases) {
    EXPECT_EQ(VarnikClassRegistry().GetVarnikClass(c.ClassID), c.Class) << c.ClassID;
    // The entry is dereferenced directly, so each ID listed above must be in the class ID table.
    EXPECT_EQ(c.Class->Name(), FindClassIdEntry(c.ClassID)->ClassName) << c.ClassID;
    std::vector<std::string> names;
    for (const TVarnikAttribute& attribute : VarnikAttributes(*c.Class))
      names.push_back(std::to_string(attribute.StreamIdent()) + " " + attribute.PropertyName());
    EXPECT_EQ(names, c.JsonNames) << c.ClassID;
    // Every declared item is named.
    const auto object = c.Class->CreateRoot();
    for (const TG_Object* item : *object) {
      // The space closes the number, so that an item with ident 1 is not taken as named by an
      // attribute with ident 10.
      const std::string prefix = std::to_string(item->Ident()) + " ";
      EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                              [&](const std::string& name) { return name.starts_with(prefix); }))
          << c.ClassID << " item " << item->Ident();
    }
  }
}

TEST_F(MethodRestrictionsTest, ConfigIsAStreamDocumentWithItsDisplayData) {
  auto config = TG_Varnik::CreateRoot<TGClass_MethodRestrictionConfig>();
  TSTMIdf idf;
  // The start value -1 makes it visible that GetStmIdf really writes the 0 checked below.
  std::int16_t oldStreamClassID = -1;
  config->GetStmIdf(idf, oldStreamClassID);
  EXPECT_EQ(idf.STM_ID, "Varnik Method Restriction Config");
  EXPECT_EQ(idf.STM_SVHi, 1);
  EXPECT_EQ(idf.STM_LVHi, 1);
  EXPECT_EQ(idf.STM_SVLo, 0);
  EXPECT_EQ(idf.STM_LVLo, 0);
  EXPECT_EQ(oldStreamClassID, 0);
  EXPECT_EQ(config->GetImageIndex(), 33);
  EXPECT_EQ(config->UserClassName(), "Restricted methods");
  {
    // The same object answers in German inside this block, so the caption is looked up at each
    // call and not stored in the object.
    const TMessageTableGuard german(TMessageSource::DataFile, gstr_german);
    EXPECT_EQ(config->UserClassName(), "Eingeschränkte Methoden");
  }
  // A new configuration has no message handler, and callers may leave it so.
  EXPECT_FALSE(config->OnRestrictionMessageEvent);
  ASSERT_NE(config->GetMethodRestrictions(), nullptr);
  EXPECT_EQ(config->GetMethodRestrictions()->Count(), 0);

  TCollectionOptions options;
  config->GetMethodRestrictions()->GetCollectionClassInfo(options);
  EXPECT_EQ(options.CollectionClass, &TGClass_MethodRestriction::StaticVarnikClass());
  EXPECT_EQ(options.CollectionFrameOption.ToUInt(), 1u);
  EXPECT_EQ(options.MinItemCount, 0);
}

TEST_F(MethodRestrictionsTest, NewRestrictionHasNoMethodAndADisabledUserRestriction) {
  auto restriction = TG_Varnik::CreateRoot<TGClass_MethodRestriction>();
  // The ID is unsigned and the ident is signed, so the same "no method" value reads as 0xFFFFFFFF
  // here and as -1 in the next line.
  EXPECT_EQ(restriction->MethodID(), 0xFFFFFFFFu);
  EXPECT_EQ(restriction->MethodIdent(), -1);
  ASSERT_NE(restriction->UserRestrictions(), nullptr);
  // The ident 2 is the one under which the attribute "UserRestrictions" is listed in the class
  // test above.
  EXPECT_EQ(restriction->UserRestrictions()->Ident(), 2);
  EXPECT_FALSE(restriction->UserRestrictions()->RestrictionsEnabled());
  EXPECT_EQ(restriction->MethodImageIndex(), -1) << "the server has no method registry";
  EXPECT_EQ(restriction->GetImageIndex(), -1);
  // Without a method there is no row in the table of restrictable methods, and so the caption is
  // empty.
  EXPECT_EQ(restriction->UserClassName(), "");
}

// The caption comes from the table of restrictable methods by way of its caption ID, in the
// current language. Two methods can share a caption, as "Publish and export" shows, so it does not
// identify a method.
TEST_F(MethodRestrictionsTest, DisplayTextIsTheCaptionOfTheRestrictableMethod) {
  struct Case {
    std::uint32_t MethodID;
    TResourceLanguage Language;
    std::string Expected;
  };
  const std::vector<Case> cases = {
      {CWT_DBPropertys, gstr_english, "Display options for database"},
      {CWT_DBPropertys, gstr_german, "Darstellungsoptionen für Datenbank"},
      {CWT_ProjectDelete, gstr_german, "Projekt löschen"},
      {CWT_SendData, gstr_english, "Publish and export"},
      {CWT_Publication, gstr_english, "Publish and export"},
      {CWT_SystemDatabaseConfig, gstr_english, "System database connections"},
      {CWT_ProjectAddObj, gstr_english, ""},  // shares another's restriction: not in the table
      {CWT_MethodRestrictionConfig, gstr_english, ""},
      {200, gstr_english, ""},
  };
  // One object is reused for all cases, so the caption has to follow every change of the method ID
  // and of the language.
  auto restriction = TG_Varnik::CreateRoot<TGClass_MethodRestriction>();
  for (const Case& c : cases) {
    const TMessageTableGuard messages(TMessageSource::DataFile, c.Language);
    restriction->SetMethodID(c.MethodID);
    EXPECT_EQ(restriction->UserClassName(), c.Expected) << c.MethodID;
  }
}

TEST_F(MethodRestrictionsTest, TablesHoldEveryRowInOrderWithItsCaption) {
  // The size is asserted before front() and back() are called, since both are undefined on an
  // empty list.
  ASSERT_EQ(RestrictableMethods().size(), 74u);
  EXPECT_EQ(RestrictableMethods().front().MethodIdent, CWT_DBPropertys);
  EXPECT_EQ(RestrictableMethods().back().MethodIdent, CWT_SystemDatabaseConfig);
  // Every caption the table quotes has its English text.
  for (const TRestrictableMethod& method : RestrictableMethods())
    EXPECT_NE(GetResourceTextInLanguage(method.CaptionID, gstr_english), "") << method.CaptionID;

  // Each entry of this second table sends a method to the one whose restriction it shares. It has
  // to be kept apart from the table above: a method found here need not have a restriction of its
  // own.
  ASSERT_EQ(SharedMethodRestrictions().size(), 34u);
  struct Case {
    std::int32_t MethodID;
    std::int32_t Expected;
  };
  // An ID that is not in the table of shared restrictions comes back unchanged, and this holds for
  // CWT_Unknown and -1 as well.
  const std::vector<Case> cases = {
      {CWT_ProjectCreateVAVO, CWT_ProjectCreate},
      {CWT_ProjectAddObjF, CWT_ProjectAddObj},  // mapped once: not on to 11
      {CWT_ProjectAddObj, CWT_DatabaseAddObjects},
      {CWT_ImortSystemDatabaseConfigs, CWT_SystemDatabaseConfig},
      {CWT_DatabaseAddObjects, CWT_DatabaseAddObjects},
      {CWT_Unknown, CWT_Unknown},
      {-1, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(RestrictionMethodID(c.MethodID), c.Expected) << c.MethodID;
}

// ---- User rights ----

TEST_F(MethodRestrictionsTest, RightsAreTheRowsOfAllUsersAndThenOfTheDatabaseUser) {
  const std::vector<TUserRightRow> rows = {
      Row("märta", 10, "eigene Laborwerte", 1),  Row("ALLUSERS", 10, "Labor für alle", 2),
      Row("anderer", 8, "17", 3),                Row("MÄRTA", 8, "18", 4),
      Row("allusers", 9, "37", 5),               Row("Märta", 9, "38", 6),
  };
  struct Case {
    std::string DatabaseUser;
    std::vector<std::int32_t> ExpectedIds;
    bool UserEntries;
  };
  // The flag is set only when the user has rows of their own. Logging in as "ALLUSERS" does not
  // load the common rows twice and does not count as having own entries.
  const std::vector<Case> cases = {
      // The ASCII rule: "MÄRTA" is not "märta", "Märta" is.
      {"MäRTA", {2, 5, 1, 6}, true},
      {"anderer", {2, 5, 3}, true},
      {"niemand", {2, 5}, false},
      {"", {2, 5}, false},
      {"ALLUSERS", {2, 5}, false},
  };
  for (const Case& c : cases) {
    auto rights = RightsOf(rows, c.DatabaseUser);
    std::vector<std::int32_t> ids;
    for (std::int32_t i = 0; i < rights->RightCount(); ++i) ids.push_back(rights->Right(i)->Id());
    EXPECT_EQ(ids, c.ExpectedIds) << c.DatabaseUser;
    EXPECT_EQ(rights->DatabaseHasUserConfigEntries, c.UserEntries) << c.DatabaseUser;
  }

  // Loading again replaces the rights and the hidden projects.
  auto rights = RightsOf(rows, "anderer");
  // The option value 32 marks the project as hidden and puts it on the list, so that there is
  // something for the next load to clear.
  rights->CheckProjectHidden("P1", 32);
  rights->LoadRights({}, "anderer");
  EXPECT_EQ(rights->RightCount(), 0);
  EXPECT_FALSE(rights->IsHiddenProject("P1"));
  EXPECT_FALSE(rights->DatabaseHasUserConfigEntries);
}

// When several rights have the same type, GetValByTyp gives the value of the first, here "Körnung;
// Dichte" and not "zweite". GetLabParams gives that same value of type 10, and both are empty when
// there is no such right.
TEST_F(MethodRestrictionsTest, ValuesAreFoundByTypeAndByNumber) {
  auto rights = RightsOf({Row("ALLUSERS", 5, "1"), Row("ALLUSERS", 10, "Körnung; Dichte"),
                          Row("ALLUSERS", 10, "zweite"), Row("ALLUSERS", 8, "0042")});
  EXPECT_EQ(rights->GetValByTyp(5), "1");
  EXPECT_EQ(rights->GetValByTyp(10), "Körnung; Dichte");
  EXPECT_EQ(rights->GetLabParams(), "Körnung; Dichte");
  EXPECT_EQ(rights->GetValByTyp(6), "");
  EXPECT_TRUE(rights->HasRightVal(1));
  // The number 42 becomes "42", which is not equal to the stored "0042".
  EXPECT_FALSE(rights->HasRightVal(42)) << "the decimal text is compared, not the number";
  EXPECT_FALSE(rights->HasRightVal(0));
  EXPECT_EQ(RightsOf({})->GetLabParams(), "");
}

// A right of type 7 holds "project=number". The first right with the wanted name decides, so
// "P00001" gives 35 and the later 36 is never reached, nor is the 99 of type 6.
TEST_F(MethodRestrictionsTest, ProjectOptionsComeFromTheFirstRightNamingTheProject) {
  auto rights = RightsOf({
      Row("ALLUSERS", 6, "P00001=99"),  // not a project-options right
      Row("ALLUSERS", 7, "P00001=35"),
      Row("ALLUSERS", 7, "P00001=36"),
      Row("ALLUSERS", 7, "Süd=12abc"),
      Row("ALLUSERS", 7, "Nord=x1"),
      Row("ALLUSERS", 7, "Ost=-3"),
      Row("ALLUSERS", 7, "West=+7"),
      Row("ALLUSERS", 7, "Teil=a=5"),
      Row("ALLUSERS", 7, "ohne Gleichheitszeichen"),
      Row("ALLUSERS", 7, "Groß=99999999999"),
  });
  struct Case {
    std::string ProjectID;
    std::int32_t Expected;
  };
  // Two kinds of failure have to be told apart. If no right names the project, the caller's
  // default 1000 comes back; if one does but its value is no usable number, the result is 0.
  // "Teil=a=5" has the value "a=5" and so gives 0, not 5.
  const std::vector<Case> cases = {
      {"P00001", 35},
      {"p00001", 1000},  // compared exactly
      {"Süd", 12},       // leading digits
      {"SÜD", 1000},
      {"Nord", 0},  // no leading digit
      {"Ost", -3},
      {"West", 7},
      {"Teil", 0},  // split at the first "="
      {"", 0},      // a right without "=" names the empty project
      {"ohne Gleichheitszeichen", 1000},
      {"Groß", 0},  // too large for a 32-bit number
      {"P00002", 1000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rights->CheckProjectOptions(c.ProjectID, 1000), c.Expected) << c.ProjectID;
}

// CheckProjectHidden does two things: it answers from the options and, when the project is hidden,
// remembers its ID for IsHiddenProject. The second question therefore finds nothing for a project
// that was never checked.
TEST_F(MethodRestrictionsTest, HiddenProjectsAreKeptOnceAndFoundInAnyCase) {
  auto rights = RightsOf({});
  struct Case {
    std::string ProjectID;
    std::int32_t Options;
    bool Hidden;
  };
  // Only the bit with the value 32 counts. 32 | 1 | 64 is 97 and hides the project, while 31 has
  // all five lower bits set and does not.
  const std::vector<Case> cases = {
      {"P00001", 32, true}, {"Prüfung", 32 | 1 | 64, true}, {"P00002", 31, false},
      {"P00003", 0, false}, {"p00001", 32, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rights->CheckProjectHidden(c.ProjectID, c.Options), c.Hidden) << c.ProjectID;
  // Five checks ran and three of them answered "hidden", but "p00001" differs from "P00001" in
  // case only, so two IDs are kept.
  EXPECT_EQ(rights->HiddenProjects.Count(), 2) << "a second insertion of an ID is ignored";
  // Unlike the user names of the rights, project IDs are compared without regard to case for
  // letters such as "Ü" too.
  for (const char* id : {"P00001", "p00001", "PRÜFUNG", "prüfung"})
    EXPECT_TRUE(rights->IsHiddenProject(id)) << id;
  for (const char* id : {"P00002", "P00003", ""}) EXPECT_FALSE(rights->IsHiddenProject(id)) << id;
}

// Rights of type 8 hide a method and rights of type 9 mark a user method. Their text is read as a
// number before comparing, where "$" starts a hexadecimal value: "$26" is 2 * 16 + 6 = 38.
TEST_F(MethodRestrictionsTest, HiddenAndUserMethodsCompareTheNumberOfTheirType) {
  auto rights = RightsOf({Row("ALLUSERS", 8, "-1"), Row("ALLUSERS", 8, "17"),
                          Row("ALLUSERS", 8, "kein Wert"), Row("ALLUSERS", 9, "$26"),
                          Row("ALLUSERS", 9, "4711"), Row("ALLUSERS", 7, "99")});
  struct Case {
    std::int32_t MethodVUID;
    bool Hidden;
    bool User;
  };
  // A text that is no number is read as 0, so one such right hides method 0. The ID -1 stands for
  // no method and is refused before the rights can match it.
  const std::vector<Case> cases = {
      {-1, false, false},  // never, even with a right of value -1
      {17, true, false},
      {0, true, false},  // "kein Wert" counts as 0
      {38, false, true},  // hexadecimal "$26"
      {4711, false, true},
      {99, false, false},  // a right of another type
      {18, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rights->IsHiddenMethod(c.MethodVUID), c.Hidden) << c.MethodVUID;
    EXPECT_EQ(rights->IsUserMethod(c.MethodVUID), c.User) << c.MethodVUID;
  }
}

TEST_F(MethodRestrictionsTest, RightsKeepTheirItemsThroughTheClassStream) {
  // The user "jörg" matches the row of "Jörg", since only an ASCII letter differs. That row
  // follows the one for all users and so has index 1 below.
  auto rights = RightsOf({Row("ALLUSERS", 7, "P1=32", 5), Row("Jörg", 10, "Öl", 6)}, "jörg");
  rights->Right(1)->SetOpt(3);
  rights->Right(1)->SetDes("Beschreibung");
  rights->Right(1)->SetSel("Auswahl ä");
  // The hidden project and the flag for own entries are both set before storing, so their absence
  // after loading shows that the stream leaves them out.
  rights->CheckProjectHidden("P1", 32);
  auto loaded = StreamRoundTrip(*rights);
  // The count is asserted because the second right is dereferenced in the next step.
  ASSERT_EQ(loaded->RightCount(), 2);
  const TGClass_UserRight& right = *loaded->Right(1);
  EXPECT_EQ(right.Id(), 6);
  EXPECT_EQ(right.User(), "Jörg");
  EXPECT_EQ(right.Typ(), 10);
  EXPECT_EQ(right.Opt(), 3);
  EXPECT_EQ(right.Val(), "Öl");
  EXPECT_EQ(right.Des(), "Beschreibung");
  EXPECT_EQ(right.Sel(), "Auswahl ä");
  // The run-time members are not stored.
  EXPECT_FALSE(loaded->IsHiddenProject("P1"));
  EXPECT_FALSE(loaded->DatabaseHasUserConfigEntries);
}

// ---- Method restrictions against the web user ----

// Users and groups: "anna" in group "Planung" (desktop login: the service's own account),
// "bernd" a single user, "ohne" in "Planung" with an empty web login, "Jörg" in "Planung".
class MethodAvailabilityTest : public MethodRestrictionsTest {
 protected:
  // The order matters: the group refers to users by GUID, so the users have to exist first.
  void SetUp() override {
    CreateGlobalUsersAndGroups();
    TGClass_UsersAndGroups& users = *GlobalUsersAndGroups();
    // Anna's desktop login is the account the tests run under. This lets a test show that being
    // logged in on the machine gives nobody access through the web.
    FAnna = AddUser(users, "anna", GetWindowsUserName());
    FBernd = AddUser(users, "bernd", "bernd.desk");
    FOhne = AddUser(users, "", "ohne.desk");
    FJoerg = AddUser(users, "Jörg", "joerg.desk");
    TGClass_UserGroup* group = users.GetUserGroups()->AddUserGroup();
    group->SetGroupName("Planung");
    // Bernd is left out of the group, so he passes only where he is entered as a single user.
    for (const std::string& guid : {FAnna, FOhne, FJoerg}) group->AddUserRef(guid);
    FGroup = group->GetGUID();

    FConfig = TG_Varnik::CreateRoot<TGClass_MethodRestrictionConfig>();
    // Adds a disabled restriction for every method of the table, so that Restrict below finds one
    // to switch on.
    FConfig->AddMissingRestrictions();
  }
  // Takes down in the reverse order of SetUp, the configuration first and then the global users
  // its restrictions refer to.
  void TearDown() override {
    FConfig.reset();
    FreeGlobalUsersAndGroups();
  }

  // Gives back the GUID and not the user, because groups and restrictions store GUIDs. Web login
  // is allowed for every user, so a refusal in the tests comes from the restriction and not from
  // this setting.
  static std::string AddUser(TGClass_UsersAndGroups& users, std::string_view webLogin,
                             std::string_view desktopLogin) {
    TGClass_User* user = users.GetUsers()->AddUser();
    user->SetWebLogin(webLogin);
    user->SetDesktopLogin(desktopLogin);
    user->SetAllowWebLogin(true);
    return user->GetGUID();
  }

  // Switches the restriction on and returns its user lists still empty, so until the caller adds
  // somebody the method is closed to all. The method must have a row of its own in the table,
  // because the result of the search is dereferenced.
  TGClass_UserRestrictions& Restrict(std::int32_t methodID) {
    TGClass_MethodRestriction* restriction =
        FConfig->GetMethodRestrictions()->FindRestriction(methodID);
    EXPECT_NE(restriction, nullptr) << methodID;
    TGClass_UserRestrictions& users = *restriction->UserRestrictions();
    users.SetRestrictionsEnabled(true);
    return users;
  }

  std::string FAnna, FBernd, FOhne, FJoerg, FGroup;
  std::unique_ptr<TGClass_MethodRestrictionConfig> FConfig;
};

// MethodAvailable first maps the method to the one whose restriction it shares, then looks at that
// restriction. If it is enabled, the web login must belong to a listed single user or to a member
// of a listed group.
TEST_F(MethodAvailabilityTest, TheWebLoginOfTheRequestDecidesWithSharedRestrictionsMappedOnce) {
  Restrict(CWT_DatabaseAddObjects).GetUserGroupRefs()->AddString(FGroup);
  Restrict(CWT_ProjectCreate).GetSingleUserRefs()->AddString(FBernd);
  // The lists stay empty, so the enabled restriction refuses everybody, which differs from a
  // disabled one, which lets everybody pass.
  Restrict(CWT_ProjectDelete);  // enabled for nobody

  struct Case {
    std::int32_t MethodID;
    std::string WebUser;
    bool Expected;
  };
  // Logins are compared without regard to case, also for "Ö". The expected value for the service
  // account is computed, because on a machine whose account is called "anna" that name is a valid
  // web login too.
  const std::vector<Case> cases = {
      {CWT_DatabaseAddObjects, "anna", true},
      {CWT_DatabaseAddObjects, "ANNA", true},
      {CWT_DatabaseAddObjects, "JÖRG", true},  // locale case rule
      {CWT_DatabaseAddObjects, "bernd", false},
      {CWT_DatabaseAddObjects, "unbekannt", false},
      // An empty name matches nobody, not even a member whose web login is empty.
      {CWT_DatabaseAddObjects, "", false},
      // The desktop login is no web login: not even the service's own account passes.
      {CWT_DatabaseAddObjects, GetWindowsUserName(), GetWindowsUserName() == "anna"},
      {CWT_DatabaseAddObjects, "bernd.desk", false},
      // 21 maps to 11; 22 maps to 21 and no further, and 21 has no restriction of its own.
      {CWT_ProjectAddObj, "bernd", false},
      {CWT_ProjectAddObj, "anna", true},
      {CWT_ProjectAddObjF, "bernd", true},
      {CWT_ProjectCreate, "bernd", true},
      {CWT_ProjectCreate, "anna", false},
      {CWT_ProjectCreateVAVO, "BERND", true},
      {CWT_ProjectCreateVAVO, "anna", false},
      {CWT_ProjectDelete, "anna", false},
      {CWT_ProjectDelete, "", false},
      // Not enabled, or no restriction at all: everybody, also without a login.
      {CWT_DBPropertys, "", true},
      {CWT_DBPropertys, "bernd", true},
      {CWT_MethodRestrictionConfig, "", true},
      {-1, "", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FConfig->MethodAvailable(c.MethodID, c.WebUser), c.Expected)
        << c.MethodID << " for '" << c.WebUser << "'";
}

TEST_F(MethodAvailabilityTest, TheCheckRunsWhenTheMethodIsCalled) {
  // A list built while the method was free says nothing about the call: the check reads the
  // restriction as it stands at the call.
  EXPECT_NO_THROW(FConfig->CheckMethodAvailable(CWT_ProjectDelete, "bernd"));
  // The reference points into the live configuration, so each change made through it below counts
  // for the very next check, without a reload.
  TGClass_UserRestrictions& restriction = Restrict(CWT_ProjectDelete);
  try {
    FConfig->CheckMethodAvailable(CWT_ProjectDelete, "bernd");
    // Reached only if nothing was thrown; without it the test would pass silently in that case.
    ADD_FAILURE() << "no error";
  } catch (const EVarnikError& error) {
    // The message joins the caption of the configuration and that of the method with a colon, both
    // in the current language.
    EXPECT_EQ(error.Message(), "Restricted methods: Delete project");
    EXPECT_EQ(error.GDError(), 11078);
    EXPECT_EQ(error.ErrorCategorie(), EC_WebRequestError);
  }
  restriction.GetSingleUserRefs()->AddString(FBernd);
  EXPECT_NO_THROW(FConfig->CheckMethodAvailable(CWT_ProjectDelete, "bernd"));
  EXPECT_THROW(FConfig->CheckMethodAvailable(CWT_ProjectDelete, "anna"), EVarnikError);
  EXPECT_THROW(FConfig->CheckMethodAvailable(CWT_ProjectDelete, ""), EVarnikError);
  // Bernd is still entered in the list, but a disabled restriction ignores its lists, so even an
  // empty login passes.
  restriction.SetRestrictionsEnabled(false);
  EXPECT_NO_THROW(FConfig->CheckMethodAvailable(CWT_ProjectDelete, ""));
}

TEST_F(MethodAvailabilityTest, FeedbackNamesARefusedMethodOfTheTableOnce) {
  Restrict(CWT_DatabaseAddObjects);
  std::vector<std::string> messages;
  // Without a handler the refusal is still returned, just without a message, so callers must use
  // the result and not rely on the handler.
  EXPECT_FALSE(FConfig->MethodAvailableFeedbackMessage(CWT_DatabaseAddObjects, "anna"))
      << "no handler set";
  // The handler writes to a local vector by reference, so it must not be called once this test
  // body has ended.
  FConfig->OnRestrictionMessageEvent = [&](const std::string& text) { messages.push_back(text); };

  struct Case {
    std::int32_t MethodID;
    bool Expected;
    std::vector<std::string> Messages;
  };
  // A method that shares another's restriction is refused like that one but has no caption of its
  // own, so no message is sent. An allowed method sends none either.
  const std::vector<Case> cases = {
      {CWT_DatabaseAddObjects, false, {"Restricted methods: Add objects"}},
      {CWT_ProjectAddObj, false, {}},  // refused through 11, but not in the table
      {CWT_DBPropertys, true, {}},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so that a message from the case before is not counted.
    messages.clear();
    EXPECT_EQ(FConfig->MethodAvailableFeedbackMessage(c.MethodID, "anna"), c.Expected)
        << c.MethodID;
    EXPECT_EQ(messages, c.Messages) << c.MethodID;
  }
  const TMessageTableGuard german(TMessageSource::DataFile, gstr_german);
  EXPECT_EQ(MethodRestrictionMessage(CWT_ProjectDelete), "Eingeschränkte Methoden: Projekt löschen");
}

// ---- The restrictions file ----

class MethodRestrictionsFileTest : public MethodAvailabilityTest {
 protected:
  // The folder for the configuration has to exist before the program configuration is started on
  // it. From then on the restrictions file is read from and written to this temporary folder.
  void SetUp() override {
    MethodAvailabilityTest::SetUp();
    fs::create_directories(FFolder.Path() / "Config");
    StartVarnikConfig(FFolder.Path().string());
  }
  // The restrictions are freed before the configuration is stopped. The old program data folder is
  // put back because it is a process-wide setting that later tests would otherwise inherit.
  void TearDown() override {
    FreeGlobalMethodRestrictionConfig();
    StopVarnikConfig();
    SetProgramDataFolder(FOldProgramData);
    MethodAvailabilityTest::TearDown();
  }

  fs::path ConfigFile() const { return FFolder.Path() / "Config" / "MethodRestrictions.set"; }

  // Reads the idents in list order, so a comparison checks the order as well as the content.
  std::vector<std::int64_t> GlobalIdents() const {
    std::vector<std::int64_t> idents;
    const TGClass_MethodRestrictions& list = *GlobalMethodRestrictionConfig()->GetMethodRestrictions();
    for (std::int32_t i = 0; i < list.RestrictionCount(); ++i)
      idents.push_back(list.Restriction(i)->MethodIdent());
    return idents;
  }

  // Uses the same 64-bit type as GlobalIdents, so that the two lists can be compared directly.
  static std::vector<std::int64_t> TableIdents() {
    std::vector<std::int64_t> idents;
    for (const TRestrictableMethod& method : RestrictableMethods())
      idents.push_back(method.MethodIdent);
    return idents;
  }

  TTempFolder FFolder{"varnik-rights"};
  // Read when the fixture is constructed, which is before SetUp starts the configuration on the
  // temporary folder, so it holds the setting to go back to.
  std::string FOldProgramData = ProgramDataFolder();
  TLocaleGuard FLocale;
};

// Loading and saving act on the global object. While there is none, both return without an error,
// and saving creates no file. Freeing it twice is allowed too.
TEST_F(MethodRestrictionsFileTest, GlobalConfigurationLivesFromCreateToFree) {
  EXPECT_EQ(GlobalMethodRestrictionConfig(), nullptr);
  TGClass_MethodRestrictionConfig::LoadConfigFile();  // nothing to load into
  TGClass_MethodRestrictionConfig::SaveConfigFile();  // nothing to save
  EXPECT_FALSE(fs::exists(ConfigFile()));

  CreateGlobalMethodRestrictionConfig();
  ASSERT_NE(GlobalMethodRestrictionConfig(), nullptr);
  // Creating gives an empty list; the restrictions for the table's methods come with the load.
  EXPECT_EQ(GlobalMethodRestrictionConfig()->GetMethodRestrictions()->Count(), 0);
  FreeGlobalMethodRestrictionConfig();
  EXPECT_EQ(GlobalMethodRestrictionConfig(), nullptr);
  FreeGlobalMethodRestrictionConfig();
}

// With no file on disk the load raises nothing and fills the list from the table, in table order.
// All entries are disabled, so a new installation lets everybody call every method.
TEST_F(MethodRestrictionsFileTest, MissingFileGivesADisabledRestrictionForEveryMethod) {
  CreateGlobalMethodRestrictionConfig();
  TGClass_MethodRestrictionConfig::LoadConfigFile();
  EXPECT_EQ(GlobalIdents(), TableIdents());
  const TGClass_MethodRestrictions& list = *GlobalMethodRestrictionConfig()->GetMethodRestrictions();
  for (std::int32_t i = 0; i < list.RestrictionCount(); ++i)
    EXPECT_FALSE(list.Restriction(i)->UserRestrictions()->RestrictionsEnabled()) << i;
  for (const TRestrictableMethod& method : RestrictableMethods())
    EXPECT_TRUE(GlobalMethodRestrictionConfig()->MethodAvailable(method.MethodIdent, ""));
}

TEST_F(MethodRestrictionsFileTest, LoadedFileIsCompletedAndItsForeignIdentsApply) {
  // A file holding the restriction of method 5 for "Planung" and one of ident 200.
  auto stored = TG_Varnik::CreateRoot<TGClass_MethodRestrictionConfig>();
  TGClass_MethodRestrictions& list = *stored->GetMethodRestrictions();
  // Each added restriction is enabled at once, and its user lists are returned for the caller to
  // fill. The collection returns a general type, which the cast turns into the class that was just
  // asked for.
  auto add = [&](std::uint32_t methodID) -> TGClass_UserRestrictions& {
    auto* restriction = static_cast<TGClass_MethodRestriction*>(
        list.AddClassToCollection(TGClass_MethodRestriction::StaticVarnikClass()));
    restriction->SetMethodID(methodID);
    restriction->UserRestrictions()->SetRestrictionsEnabled(true);
    return *restriction->UserRestrictions();
  };
  add(CWT_DBPropertys).GetUserGroupRefs()->AddString(FGroup);
  add(200).GetSingleUserRefs()->AddString(FBernd);
  // Saved straight from this local object, so the file exists before a global configuration does.
  stored->SaveVarnikClassToFile(ConfigFile().string());

  CreateGlobalMethodRestrictionConfig();
  TGClass_MethodRestrictionConfig::LoadConfigFile();
  // Entries from the file keep their place at the front, and the methods it does not name follow
  // in table order. Method 5 is already there and is not added again, so the result has 2 + 73 =
  // 75 entries.
  std::vector<std::int64_t> expected = {CWT_DBPropertys, 200};
  for (std::int64_t ident : TableIdents())
    if (ident != CWT_DBPropertys) expected.push_back(ident);
  EXPECT_EQ(GlobalIdents(), expected);

  const TGClass_MethodRestrictionConfig& config = *GlobalMethodRestrictionConfig();
  EXPECT_TRUE(config.MethodAvailable(CWT_DBPropertys, "anna"));
  EXPECT_FALSE(config.MethodAvailable(CWT_DBPropertys, "bernd"));
  // Ident 200 is not in the table of methods, yet its stored restriction is kept and enforced.
  EXPECT_TRUE(config.MethodAvailable(200, "bernd"));
  EXPECT_FALSE(config.MethodAvailable(200, "anna"));
  EXPECT_EQ(config.GetMethodRestrictions()->Restriction(1)->UserClassName(), "");
  // This method was added by the completion, so its restriction is disabled and an empty login
  // passes.
  EXPECT_TRUE(config.MethodAvailable(CWT_DatabaseConfig, ""));
}

TEST_F(MethodRestrictionsFileTest, SavedFileStartsWithItsHeaderAndLoadsBack) {
  CreateGlobalMethodRestrictionConfig();
  TGClass_MethodRestrictionConfig::LoadConfigFile();
  GlobalMethodRestrictionConfig()
      ->GetMethodRestrictions()
      ->FindRestriction(CWT_EGIS)
      ->UserRestrictions()
      ->SetRestrictionsEnabled(true);
  // Saving writes the whole list, so the enabled entry and the disabled ones are all in the file.
  TGClass_MethodRestrictionConfig::SaveConfigFile();

  const std::string bytes = FileText(ConfigFile());
  const std::string id = "Varnik Method Restriction Config";
  // Asserted first, because substr throws when the start lies beyond the end of the string.
  ASSERT_GT(bytes.size(), 4 + id.size());
  EXPECT_EQ(bytes.substr(4, id.size()), id);

  // The object is thrown away and built anew, so the restriction checked below can only come from
  // the file.
  FreeGlobalMethodRestrictionConfig();
  CreateGlobalMethodRestrictionConfig();
  TGClass_MethodRestrictionConfig::LoadConfigFile();
  EXPECT_EQ(GlobalIdents(), TableIdents());
  EXPECT_FALSE(GlobalMethodRestrictionConfig()->MethodAvailable(CWT_EGIS, "anna"));
  // This method has no entry that was switched on here; it is refused through the restriction of
  // CWT_EGIS, which it shares.
  EXPECT_FALSE(GlobalMethodRestrictionConfig()->MethodAvailable(CWT_RebuildEGIS, "anna"));
  EXPECT_TRUE(GlobalMethodRestrictionConfig()->MethodAvailable(CWT_WebMap, "anna"));
}

TEST_F(MethodRestrictionsFileTest, DamagedFileRaisesAndNamesTheFile) {
  // The length 11 is given because the data contains zero bytes; without it the string would end
  // at the first one. The ID in these bytes is "Other", not that of a restrictions file.
  PutFileText(ConfigFile(), std::string("\x00\x00\x05\x00Other\x01\x00", 11));
  CreateGlobalMethodRestrictionConfig();
  try {
    TGClass_MethodRestrictionConfig::LoadConfigFile();
    ADD_FAILURE() << "no error";
  } catch (const EVarnikError& error) {
    // Bad content is not treated like an absent file: the load raises an error instead of falling
    // back to open methods, and the error list names the file for whoever has to repair it.
    EXPECT_NE(ErrorListText(error, true).find("MethodRestrictions.set"), std::string::npos)
        << ErrorListText(error, true);
  }
}

TEST_F(MethodRestrictionsFileTest, ClassJsonFormKeepsTheRestrictions) {
  auto config = TG_Varnik::CreateRoot<TGClass_MethodRestrictionConfig>();
  config->AddMissingRestrictions();
  // Position 3 of the completed list belongs to CWT_EGIS, as the check after loading confirms, so
  // reordering the table would break this test.
  config->GetMethodRestrictions()->Restriction(3)->UserRestrictions()->SetRestrictionsEnabled(true);
  config->GetMethodRestrictions()
      ->Restriction(3)
      ->UserRestrictions()
      ->GetSingleUserRefs()
      ->AddString(FJoerg);
  const std::string json = config->SaveToClassJSONString();
  EXPECT_NE(json.find("\"MethodRestrictions\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"MethodID\""), std::string::npos) << json;

  auto loaded = TG_Varnik::CreateRoot<TGClass_MethodRestrictionConfig>();
  loaded->LoadFromClassJSONString(json);
  // All 74 restrictions go through the JSON text, the disabled ones included. The count is
  // asserted before an entry is accessed by its position.
  ASSERT_EQ(loaded->GetMethodRestrictions()->RestrictionCount(), 74);
  EXPECT_EQ(loaded->GetMethodRestrictions()->Restriction(3)->MethodIdent(), CWT_EGIS);
  // The user is stored by GUID and the login is looked up in the global users, again without
  // regard to case.
  EXPECT_TRUE(loaded->MethodAvailable(CWT_EGIS, "jörg"));
  EXPECT_FALSE(loaded->MethodAvailable(CWT_EGIS, "anna"));
}

}  // namespace
}  // namespace varnik
