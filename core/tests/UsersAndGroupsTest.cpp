// Users, groups and restrictions: the password hashes, the web login, the membership test of
// restrictions, the display data and the users file with its upgrade of plain passwords.
#include "core/app/UsersAndGroups.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app/CoreStart.h"
#include "core/util/Messages.h"
#include "core/app/StringResources.h"
#include "core/app/VarnikConfig.h"
#include "core/util/VarnikError.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassRegistry.h"
#include "core/util/ClassStream.h"
#include "core/model/CollectionOptions.h"
#include "core/model/Property.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/DateText.h"
#include "core/text/LocaleSettings.h"
#include "core/text/StringList.h"
#include "core/text/Utf8.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Hashes made for the tests use few iterations: the stored count is read back, so they verify
// like any other, only faster.
constexpr std::uint32_t kTestIterations = 1000;

// The function-local static runs its initialiser at the first call only, so each test can call
// this while the classes and messages are registered once per process.
void PrepareOnce() {
  static const bool done = [] {
    ProvideCoreClasses();
    ProvideUserClasses();
    RegisterVarnikClasses();
    LoadDataFileMessagesOnce();
    return true;
  }();
  (void)done;
}

Bytes FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Turns UTF-8 text into UTF-16 with the low byte first, the form in which the streams hold text:
// "K" becomes 4B 00. A character outside the basic plane gives two units and so four bytes.
Bytes Utf16Bytes(std::string_view text) {
  Bytes bytes;
  for (char16_t unit : Utf8ToUtf16(text)) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return bytes;
}

// Stored text has to be searched in its UTF-16 form. A search for the UTF-8 bytes would find
// nothing, and the checks that a password is absent would pass for the wrong reason. An empty text
// counts as found in any non-empty haystack.
bool Contains(const Bytes& haystack, std::string_view text) {
  const Bytes needle = Utf16Bytes(text);
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) !=
         haystack.end();
}

// The tests fill this by position, so the order of the fields matters: swapping the two logins
// would still compile. Password is the plain text, which AddUser hashes.
struct TUserData {
  std::string DisplayName;
  std::string DesktopLogin;
  bool AllowWebLogin;
  std::string WebLogin;
  std::string Password;
};

// A fresh process-wide users and groups for each test, and a temporary folder.
class UsersAndGroupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Classes must be registered before the first object is made, and the language is set because
    // expected texts such as "unbenannt" are German.
    PrepareOnce();
    CurrentUILanguage = gstr_german;
    CreateGlobalUsersAndGroups();
    std::string pattern = (fs::temp_directory_path() / "varnik-users-XXXXXX").string();
    // mkdtemp replaces the six X in the string itself, so FRoot may take the path only after the
    // call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    FRoot = pattern;
  }
  void TearDown() override {
    FreeGlobalUsersAndGroups();
    std::error_code error;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    fs::remove_all(FRoot, error);
  }

  // Both accessors ask for the process-wide object at each call, so they follow a replacement by
  // CreateGlobalUsersAndGroups. They dereference without a check and must not be used after
  // FreeGlobalUsersAndGroups.
  static TGClass_Users& Users() { return *GlobalUsersAndGroups()->GetUsers(); }
  static TGClass_UserGroups& Groups() { return *GlobalUsersAndGroups()->GetUserGroups(); }

  static TGClass_User* AddUser(const TUserData& data) {
    TGClass_User* user = Users().AddUser();
    user->SetDisplayName(data.DisplayName);
    user->SetDesktopLogin(data.DesktopLogin);
    user->SetAllowWebLogin(data.AllowWebLogin);
    user->SetWebLogin(data.WebLogin);
    // The hash is written straight into the property to use the small test count. An empty
    // password is hashed too, so such a user holds a hash and not an empty value.
    user->SetPVString(TGClass_User::WebPasswordIdent, HashWebPassword(data.Password, kTestIterations));
    return user;
  }

  // Members are stored by GUID and not by pointer, so a user removed later leaves a reference
  // behind that names nothing.
  static TGClass_UserGroup* AddGroup(std::string_view name, std::vector<const TGClass_User*> members) {
    TGClass_UserGroup* group = Groups().AddUserGroup();
    group->SetGroupName(name);
    for (const TGClass_User* member : members) group->AddUserRef(member->GetGUID());
    return group;
  }

  // Builds a restriction without a parent, owned by the caller. Groups and users are entered as
  // GUID strings in the given order, with no check that they exist; tests add dangling references
  // the same way.
  static std::unique_ptr<TGClass_UserRestrictions> NewRestriction(
      bool enabled, std::vector<const TG_Varnik*> groups, std::vector<const TG_Varnik*> users) {
    auto restriction = TG_Varnik::CreateRoot<TGClass_UserRestrictions>();
    restriction->SetRestrictionsEnabled(enabled);
    for (const TG_Varnik* group : groups) restriction->GetUserGroupRefs()->AddString(group->GetGUID());
    for (const TG_Varnik* user : users) restriction->GetSingleUserRefs()->AddString(user->GetGUID());
    return restriction;
  }

  // Root of what a test writes to disk; TearDown deletes it with all its content.
  fs::path FRoot;
};

// ---- Password hashes ----

TEST_F(UsersAndGroupsTest, HashesAreSaltedPbkdf2TextsThatVerifyOnlyTheExactPassword) {
  const std::string first = HashWebPassword("Grüße", kTestIterations);
  const std::string second = HashWebPassword("Grüße", kTestIterations);
  EXPECT_NE(first, second) << "a new salt each time";
  for (const std::string& stored : {first, second}) {
    EXPECT_TRUE(stored.starts_with("pbkdf2-sha256$1000$")) << stored;
    // 16 bytes of salt and 32 of hash in base64.
    const std::string rest = stored.substr(std::string("pbkdf2-sha256$1000$").size());
    // Base64 makes 4 characters from each started group of 3 bytes: 16 bytes give 24 and 32 bytes
    // give 44. The separator therefore stands at index 24 and the rest is 69 characters long.
    EXPECT_EQ(rest.find('$'), 24u) << stored;
    EXPECT_EQ(rest.size(), 24u + 1u + 44u) << stored;
    EXPECT_TRUE(IsHashedWebPassword(stored));
    EXPECT_TRUE(VerifyWebPassword("Grüße", stored));
    EXPECT_FALSE(VerifyWebPassword("grüße", stored));
    // Neither case folding nor trimming may happen before hashing, so the upper-case spelling and
    // the added space both have to fail.
    EXPECT_FALSE(VerifyWebPassword("GRÜSSE", stored));
    EXPECT_FALSE(VerifyWebPassword("Grüße ", stored));
    EXPECT_FALSE(VerifyWebPassword("", stored));
  }
  // Without a count the default of 600000 is used and recorded in the text, which lets hashes with
  // different counts stand side by side.
  EXPECT_TRUE(HashWebPassword("x").starts_with("pbkdf2-sha256$600000$"));
  // Both ends of the range are refused with an exception: no iterations at all, and one more than
  // the maximum.
  EXPECT_THROW(HashWebPassword("x", 0), std::invalid_argument);
  EXPECT_THROW(HashWebPassword("x", kWebPasswordHashMaxIterations + 1), std::invalid_argument);
}

TEST_F(UsersAndGroupsTest, UnknownUserHashCostsWhatAFreshHashCostsAndMatchesNothing) {
  // The cost of a check is set by the count and the digest length: both as a new hash has them.
  const std::string& unknown = UnknownUserWebPasswordHash();
  const std::string fresh = HashWebPassword("x");
  const std::string prefix = "pbkdf2-sha256$600000$";
  ASSERT_TRUE(unknown.starts_with(prefix)) << unknown;
  // With the same prefix, equal total length and an equal place for the second separator mean that
  // salt and digest are as long as in a fresh hash.
  EXPECT_EQ(unknown.size(), fresh.size());
  EXPECT_EQ(unknown.find('$', prefix.size()), fresh.find('$', prefix.size()));
  // Comparing addresses shows that each call returns the same object, so the costly hashing is not
  // repeated.
  EXPECT_EQ(&unknown, &UnknownUserWebPasswordHash()) << "made once";
  for (const std::string password : {"", "x", "unknown", "pbkdf2"})
    EXPECT_FALSE(VerifyWebPassword(password, unknown)) << password;
}

TEST_F(UsersAndGroupsTest, StoredValuesVerifyByTheirFormAndParameters) {
  struct Case {
    std::string Stored;
    std::string Password;
    bool Expected;
  };
  // The prefix alone decides the form. With it, count, salt and digest must all parse: a count of
  // 0, one beyond 32 bits such as 99999999999, missing padding, a foreign character or a missing
  // digest each end in false. Without it the value is compared as plain text. The pair with 4096
  // and 4095 shows that the stored count is really used, since one iteration less gives another
  // digest.
  const std::vector<Case> cases = {
      // Published PBKDF2-HMAC-SHA-256 vector (password "passwd", salt "salt", one iteration).
      {"pbkdf2-sha256$1$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=", "passwd", true},
      {"pbkdf2-sha256$1$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=", "Passwd", false},
      // Another count read back from the text.
      {"pbkdf2-sha256$4096$TmFDbC11bmQtUGZlZmZlcg==$EWtpTlDZA00HjNe11Ct/boQIiyS2+VW3/dadK5YV0uY=",
       "Grüße", true},
      {"pbkdf2-sha256$4095$TmFDbC11bmQtUGZlZmZlcg==$EWtpTlDZA00HjNe11Ct/boQIiyS2+VW3/dadK5YV0uY=",
       "Grüße", false},
      // The plain form of older files: the text itself, case-sensitively.
      {"Geheimnis", "Geheimnis", true},
      {"Geheimnis", "geheimnis", false},
      {"Geheimnis", "Geheimnis2", false},
      {"Müller", "Müller", true},
      {"", "", true},
      {"", "x", false},
      // A value with the prefix is a hash; when it does not parse it matches nothing, not even
      // its own text.
      {"pbkdf2-sha256$", "pbkdf2-sha256$", false},
      {"pbkdf2-sha256$0$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=", "passwd", false},
      {"pbkdf2-sha256$99999999999$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=", "passwd",
       false},
      {"pbkdf2-sha256$x1$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=", "passwd", false},
      {"pbkdf2-sha256$1$c2FsdA$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=", "passwd", false},
      {"pbkdf2-sha256$1$c2FsdA==$Vaw*blbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=", "passwd", false},
      {"pbkdf2-sha256$1$c2FsdA==", "passwd", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VerifyWebPassword(c.Password, c.Stored), c.Expected) << c.Stored << " / " << c.Password;
}

TEST_F(UsersAndGroupsTest, UserKeepsOnlyTheHashAndUpgradesAPlainPassword) {
  TGClass_User* user = Users().AddUser();
  user->SetWebPassword("Kennwort-ä");
  // The raw property is read to see what is really stored; CheckWebPassword alone would pass for a
  // plain value as well.
  const std::string stored = user->GetPVString(TGClass_User::WebPasswordIdent);
  EXPECT_TRUE(IsHashedWebPassword(stored));
  EXPECT_EQ(stored.find("Kennwort"), std::string::npos);
  EXPECT_TRUE(user->CheckWebPassword("Kennwort-ä"));
  EXPECT_FALSE(user->HashPlainWebPassword()) << "a hash stays as it is";
  EXPECT_EQ(user->GetPVString(TGClass_User::WebPasswordIdent), stored);

  // An empty value stays empty and is not replaced by the hash of an empty text, so "no password
  // set" remains recognisable.
  user->SetPVString(TGClass_User::WebPasswordIdent, "");
  EXPECT_FALSE(user->HashPlainWebPassword()) << "no password: nothing to protect";

  // A plain value is hashed when the user is written, so no stream ever holds it.
  user->SetPVString(TGClass_User::WebPasswordIdent, "Klartext");
  TVarnikStream stream;
  // Saving changes the object too: the hash that goes into the stream also replaces the plain
  // value in memory, as the checks below show.
  user->SaveVarnikClassToStream(stream);
  EXPECT_FALSE(Contains(stream.Bytes(), "Klartext"));
  EXPECT_TRUE(IsHashedWebPassword(user->GetPVString(TGClass_User::WebPasswordIdent)));
  EXPECT_TRUE(user->CheckWebPassword("Klartext"));
}

TEST_F(UsersAndGroupsTest, SecretsStayOutOfTheExportForm) {
  TGClass_User* user = AddUser({"Jörg Müller", "jm", true, "joerg", "Sehr-Geheim"});
  const std::string hash = user->GetPVString(TGClass_User::WebPasswordIdent);
  // The export is tried on the user alone and on the whole tree, because the parent writes its
  // users as part of its own text.
  for (const std::string& text : {user->SaveToJSONExportString(),
                                  GlobalUsersAndGroups()->SaveToJSONExportString()}) {
    EXPECT_EQ(text.find("Sehr-Geheim"), std::string::npos) << text;
    EXPECT_EQ(text.find(hash), std::string::npos) << text;
    // The prefix is looked for separately: if the export escaped a character such as "/", the full
    // hash would not be found as a whole, but the prefix has none to escape.
    EXPECT_EQ(text.find("pbkdf2"), std::string::npos) << text;
  }
  TStringList names;
  // Not even the names of the user's properties are offered for export, so the list stays empty.
  user->GetJSONExportPropertyNames(names);
  EXPECT_TRUE(names.Empty());
  // The class form is a stored form: it holds the hash, never the password.
  EXPECT_EQ(user->SaveToClassJSONString().find("Sehr-Geheim"), std::string::npos);
}

// ---- Web login ----

TEST_F(UsersAndGroupsTest, LoginNameIgnoresCasePasswordIsExactAndTheLastEnabledUserDecides) {
  EXPECT_FALSE(TGClass_UsersAndGroups::CheckWebUserLogin("admin", "Passwort1")) << "no users";
  // The three users that share a login name in different case settle which one counts. The second
  // is the last enabled one, so "zweiter" logs in, "erster" no longer does, and the disabled third
  // neither logs in nor hides the second.
  AddUser({"Administrator", "adm", true, "admin", "Passwort1"});
  AddUser({"Gast", "gast", false, "gast", "gast"});
  AddUser({"Jörg Erster", "j1", true, "Jörg", "erster"});
  AddUser({"Jörg Zweiter", "j2", true, "jörg", "zweiter"});
  // Disabled users are passed over, even after the others.
  AddUser({"Jörg Dritter", "j3", false, "JÖRG", "dritter"});

  struct Case {
    std::string Name;
    std::string Password;
    bool Expected;
  };
  // The name is compared ignoring case, also for letters outside ASCII as in "JÖRG", while the
  // password has to match exactly. The right password of a user whose web login is off is refused.
  const std::vector<Case> cases = {
      {"admin", "Passwort1", true},
      {"ADMIN", "Passwort1", true},
      {"Admin", "passwort1", false},
      {"admin", "PASSWORT1", false},
      {"admin", "", false},
      {"gast", "gast", false},
      {"jörg", "erster", false},
      {"JÖRG", "zweiter", true},
      {"jörg", "dritter", false},
      {"niemand", "Passwort1", false},
      {"", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TGClass_UsersAndGroups::CheckWebUserLogin(c.Name, c.Password), c.Expected)
        << c.Name << " / " << c.Password;
  }

  // Without the process-wide object a login is answered with false and does not touch the missing
  // object.
  FreeGlobalUsersAndGroups();
  EXPECT_FALSE(TGClass_UsersAndGroups::CheckWebUserLogin("admin", "Passwort1"));
}

TEST_F(UsersAndGroupsTest, EmptyLoginNameOrPasswordNeverLogsIn) {
  // Stored empty values must not become a way in for requests that send none.
  AddUser({"Ohne Name", "o1", true, "", "geheim"});
  // AddUser stores the hash of an empty text here, so an enabled user exists for whom the empty
  // password is the one that was set. The login has to refuse it all the same.
  AddUser({"Ohne Passwort", "o2", true, "offen", ""});
  EXPECT_FALSE(TGClass_UsersAndGroups::CheckWebUserLogin("", "geheim"));
  EXPECT_FALSE(TGClass_UsersAndGroups::CheckWebUserLogin("offen", ""));
  // Both parts empty must fail as well, although one user has an empty name and another an empty
  // password.
  EXPECT_FALSE(TGClass_UsersAndGroups::CheckWebUserLogin("", ""));
}

// Unlike the login check, this lookup compares case and returns the first user that matches, not
// the last. It also passes over the web login switch: the first of the two users named "kühn" is
// disabled and is still the one found.
TEST_F(UsersAndGroupsTest, DisplayNameIsFoundByTheExactLoginOfTheGivenKind) {
  AddUser({"Administrator", "Admin.Desk", true, "admin", "a"});
  AddUser({"Martin Kühn", "mk", false, "kühn", "b"});
  AddUser({"Zweiter Kühn", "mk", true, "kühn", "c"});
  struct Case {
    std::string Login;
    TLoginType Type;
    std::string Expected;
  };
  // The kind of login selects the field that is searched, so "admin" is found as a web login and
  // not as a desktop login. An empty login gives an empty name.
  const std::vector<Case> cases = {
      {"admin", nt_WebLogin, "Administrator"},
      {"ADMIN", nt_WebLogin, ""},
      {"Admin.Desk", nt_DesktopLogin, "Administrator"},
      {"admin.desk", nt_DesktopLogin, ""},
      {"admin", nt_DesktopLogin, ""},
      {"kühn", nt_WebLogin, "Martin Kühn"},
      {"mk", nt_DesktopLogin, "Martin Kühn"},
      {"", nt_WebLogin, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TGClass_UsersAndGroups::GetUserDisplayName(c.Login, c.Type), c.Expected)
        << c.Login << " " << static_cast<int>(c.Type);
  }
}

// ---- Restrictions ----

TEST_F(UsersAndGroupsTest, RestrictionAdmitsTheWebUserThroughGroupsAndSingleUsers) {
  TGClass_User* anna = AddUser({"Anna Bär", "abaer", true, "Anna", "x"});
  TGClass_User* otto = AddUser({"Otto Öz", "ooez", true, "otto", "x"});
  // This member has an empty web login and still belongs to the group, which is what makes the
  // empty request below a real test.
  TGClass_User* nobody = AddUser({"Ohne Web", "ohne", false, "", "x"});
  TGClass_User* eve = AddUser({"Eve", "eve", true, "eve", "x"});
  TGClass_UserGroup* geologie = AddGroup("Geologie", {anna, nobody});
  const auto restriction = NewRestriction(true, {geologie}, {otto});

  struct Case {
    std::string User;
    TLoginType Type;
    bool Expected;
  };
  // A user gets in as a member of a listed group or by being listed singly. Logins ignore case
  // here, but only the field of the given kind is looked at: "abaer" is a member's desktop login
  // and is refused as a web login.
  const std::vector<Case> cases = {
      {"anna", nt_WebLogin, true},
      {"ANNA", nt_WebLogin, true},
      {"OTTO", nt_WebLogin, true},
      {"eve", nt_WebLogin, false},
      {"abaer", nt_WebLogin, false},
      {"ABAER", nt_DesktopLogin, true},
      {"ooez", nt_DesktopLogin, true},
      {"anna", nt_DesktopLogin, false},
      // A member whose web login is empty must not admit a request without a login.
      {"", nt_WebLogin, false},
      {"", nt_DesktopLogin, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(restriction->GetUserAllowed(c.User, c.Type), c.Expected)
        << c.User << " " << static_cast<int>(c.Type);
    // With the restriction switched on, the web variant must agree with the general test for web
    // logins.
    if (c.Type == nt_WebLogin) {
      EXPECT_EQ(restriction->GetWebUserAllowed(c.User), c.Expected) << c.User;
    }
  }
  (void)eve;

  // A reference the group marked invalid does not count.
  geologie->GetUserList()->UserRef(0)->UserRefOK = false;
  // The user still exists, so a fresh check of the reference would find it valid. The refusal
  // shows that the test reads the stored flag and does not work it out again.
  EXPECT_FALSE(restriction->GetWebUserAllowed("anna"));
}

TEST_F(UsersAndGroupsTest, DisabledRestrictionAdmitsEverybodyAndAnEmptyOneNobody) {
  TGClass_User* anna = AddUser({"Anna", "anna", true, "anna", "x"});
  // The switch is examined by GetWebUserAllowed alone: switched off, it admits even an empty name,
  // while GetUserAllowed goes on judging by the lists.
  const auto disabled = NewRestriction(false, {}, {anna});
  for (const char* user : {"anna", "fremd", ""}) EXPECT_TRUE(disabled->GetWebUserAllowed(user)) << user;
  EXPECT_FALSE(disabled->GetUserAllowed("fremd", nt_WebLogin)) << "the test itself ignores the switch";

  // Switched on with empty lists means that nobody is admitted; empty does not stand for "no
  // limit".
  const auto empty = NewRestriction(true, {}, {});
  for (const char* user : {"anna", ""}) EXPECT_FALSE(empty->GetWebUserAllowed(user)) << user;

  // Without users every enabled restriction refuses.
  Users().FreeAll();
  EXPECT_FALSE(NewRestriction(true, {}, {})->GetWebUserAllowed("anna"));
}

TEST_F(UsersAndGroupsTest, DanglingGroupReferenceRefusesUntilItIsRemoved) {
  TGClass_User* anna = AddUser({"Anna", "anna", true, "anna", "x"});
  TGClass_UserGroup* deleted = AddGroup("Gelöscht", {});
  TGClass_UserGroup* kept = AddGroup("Geologie", {});
  // The group that will be deleted is entered first, because the order of the references decides
  // how far the test gets.
  const auto restriction = NewRestriction(true, {deleted, kept}, {anna});
  // Both groups are without members, so this admission comes from the single users.
  EXPECT_TRUE(restriction->GetWebUserAllowed("anna"));

  // The GUID is copied before the removal, since the group object is not used after it.
  const std::string deletedGUID = deleted->GetGUID();
  deleted->RemoveFromCollection();
  // The first group names nothing: the single users are not even examined.
  EXPECT_FALSE(restriction->GetWebUserAllowed("anna"));

  // This step compares the references with the existing groups and users and drops those that name
  // nothing. The remaining group is then resolved and the test reaches the single users again.
  restriction->AfterInitProperties();
  EXPECT_FALSE(restriction->GetUserGroupRefs()->HasString(deletedGUID, true));
  EXPECT_EQ(restriction->GetUserGroupRefs()->Count(), 1);
  EXPECT_TRUE(restriction->GetWebUserAllowed("anna"));
}

TEST_F(UsersAndGroupsTest, LoadedRestrictionDropsGUIDsThatNameNothing) {
  TGClass_User* anna = AddUser({"Anna", "anna", true, "anna", "x"});
  TGClass_UserGroup* group = AddGroup("Geologie", {anna});
  auto original = NewRestriction(true, {group}, {anna});
  original->GetUserGroupRefs()->AddString("{00000000-0000-4000-8000-000000000001}");
  // One dangling GUID goes to the end of the groups and the other to the front of the users, so
  // removal is tried at both ends of a list.
  original->GetSingleUserRefs()->AtInsertString(0, "{00000000-0000-4000-8000-000000000002}");
  TVarnikStream stream;
  original->SaveVarnikClassToStream(stream);

  auto loaded = TG_Varnik::CreateRoot<TGClass_UserRestrictions>();
  // Writing leaves the position at the end of the stream; it has to go back to 0 before each load.
  stream.SetPosition(0);
  loaded->LoadVarnikClassFromStream(stream);
  EXPECT_TRUE(loaded->RestrictionsEnabled());
  // Exactly the valid entry is left in each list. Text ends every line with CR LF, the last one
  // included.
  EXPECT_EQ(loaded->GetUserGroupRefs()->Text(), group->GetGUID() + "\r\n");
  EXPECT_EQ(loaded->GetSingleUserRefs()->Text(), anna->GetGUID() + "\r\n");

  // Without the process-wide object nothing can be judged dangling.
  FreeGlobalUsersAndGroups();
  auto orphan = TG_Varnik::CreateRoot<TGClass_UserRestrictions>();
  stream.SetPosition(0);
  orphan->LoadVarnikClassFromStream(stream);
  // All entries are back, the dangling ones too. Saving therefore keeps them, and it is the load
  // with existing users and groups that removes them.
  EXPECT_EQ(orphan->GetUserGroupRefs()->Count(), 2);
  EXPECT_EQ(orphan->GetSingleUserRefs()->Count(), 2);
  // With nothing to resolve the references against, an enabled restriction refuses.
  EXPECT_FALSE(orphan->GetWebUserAllowed("anna"));
}

TEST_F(UsersAndGroupsTest, RestrictionListsNamesOfKnownGroupsAndUsers) {
  TGClass_User* anna = AddUser({"Anna Bär", "abaer", true, "anna", "x"});
  // This user has neither display name nor desktop login, so the list has to fall back to the text
  // for unnamed objects.
  TGClass_User* ohne = AddUser({"", "", true, "ohne", "x"});
  const std::vector<TGClass_UserGroup*> groups = {
      AddGroup("Geologie", {}), AddGroup("Büro Nord", {}), AddGroup("A,B", {}),
      AddGroup("Sag \"Hallo\"", {}), AddGroup("", {})};
  // The iterators convert each group pointer to the base class pointer that NewRestriction takes.
  // The users are given in another order than they were created in.
  auto restriction = NewRestriction(true, {groups.begin(), groups.end()}, {ohne, anna});
  // Added after the check on creation: skipped by the lists.
  restriction->GetUserGroupRefs()->AtInsertString(1, "{00000000-0000-4000-8000-000000000009}");
  restriction->GetSingleUserRefs()->AddString("{00000000-0000-4000-8000-000000000009}");

  TStringList names;
  std::vector<TGClass_UserGroup*> groupObjects;
  // Names and objects are filled in step: the entry at an index in one belongs to the same index
  // in the other. A GUID that names nothing is left out of both, so these indexes can differ from
  // those in the reference list.
  restriction->GetUserGroupNames(names, groupObjects);
  EXPECT_EQ(names.Lines(), (std::vector<std::string>{"Geologie", "Büro Nord", "A,B",
                                                     "Sag \"Hallo\"", "unbenannt"}));
  EXPECT_EQ(groupObjects, groups);

  std::vector<TGClass_User*> userObjects;
  restriction->GetSingleUserNames(names, userObjects);
  // The order is that of the references, and the group names from the call before are gone because
  // the list is emptied first.
  EXPECT_EQ(names.Lines(), (std::vector<std::string>{"unbenannt", "Anna Bär"}));
  EXPECT_EQ(userObjects, (std::vector<TGClass_User*>{ohne, anna}));

  // A name with a space, a comma or a quote is put in quotes, with inner quotes doubled, so the
  // text can be split again without doubt. Simple names stay bare.
  EXPECT_EQ(restriction->GetUserGroupNamesCommaSeparated(),
            R"(Geologie,"Büro Nord","A,B","Sag ""Hallo""",unbenannt)");
  // Switched off, the restriction reports no groups even though its references are still stored.
  restriction->SetRestrictionsEnabled(false);
  EXPECT_EQ(restriction->GetUserGroupNamesCommaSeparated(), "");
}

// ---- Groups ----

TEST_F(UsersAndGroupsTest, GroupReferencesAreUniqueVerifiedAndListedWithTheirUsers) {
  TGClass_User* anna = AddUser({"Anna Bär", "abaer", true, "anna", "x"});
  // Without a desktop login the name list shows empty brackets after the display name, not the
  // name alone.
  TGClass_User* otto = AddUser({"Otto Öz", "", true, "otto", "x"});
  TGClass_UserGroup* group = AddGroup("Geologie", {});
  EXPECT_TRUE(group->AddUserRef(anna->GetGUID()));
  // The result tells whether a reference was added: a second one to the same user is refused and
  // leaves the list unchanged.
  EXPECT_FALSE(group->AddUserRef(anna->GetGUID()));
  std::string lower = anna->GetGUID();
  // The parameter is unsigned char because tolower is undefined for negative values other than
  // EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  EXPECT_FALSE(group->AddUserRef(lower)) << "GUID letters compare ignoring case";
  // Adding does not look the user up: a GUID that names nobody is accepted and counts as valid
  // until the references are verified.
  EXPECT_TRUE(group->AddUserRef("{00000000-0000-4000-8000-000000000009}"));
  EXPECT_TRUE(group->AddUserRef(otto->GetGUID()));
  TGClass_UserList* list = group->GetUserList();
  // Five further calls added three references; the repeated GUID and its lower-case form were
  // refused.
  ASSERT_EQ(list->Count(), 3);
  for (std::int32_t i = 0; i < list->Count(); ++i) EXPECT_TRUE(list->UserRef(i)->UserRefOK);

  TStringList names;
  std::vector<TGClass_UserRef*> refs;
  // Collecting the names also verifies the references. The unknown one is left out and its flag
  // changes to false, while it stays in the list at index 1.
  group->GetUserNames(names, refs);
  EXPECT_EQ(names.Lines(), (std::vector<std::string>{"Anna Bär [abaer]", "Otto Öz []"}));
  EXPECT_EQ(refs, (std::vector<TGClass_UserRef*>{list->UserRef(0), list->UserRef(2)}));
  EXPECT_FALSE(list->UserRef(1)->UserRefOK);

  // The display text of a reference is that of its user.
  EXPECT_EQ(list->UserRef(0)->GetUserClassName(), "Anna Bär");
  // A reference to no user has an empty display text, not the text for unnamed objects.
  EXPECT_EQ(list->UserRef(1)->GetUserClassName(), "");
}

TEST_F(UsersAndGroupsTest, SavingDropsReferencesToDeletedUsersOnlyInsideUsersAndGroups) {
  TGClass_User* anna = AddUser({"Anna", "anna", true, "anna", "x"});
  TGClass_User* gone = AddUser({"Weg", "weg", true, "weg", "x"});
  TGClass_UserGroup* group = AddGroup("Geologie", {gone, anna});
  // Removing the user does not clean the groups, so the group still holds the user's GUID as its
  // first reference.
  gone->RemoveFromCollection();

  // A group outside any users and groups cannot tell: it keeps its references.
  auto loose = TG_Varnik::CreateRoot<TGClass_UserGroup>();
  loose->AddUserRef("{00000000-0000-4000-8000-000000000009}");
  // With no users above it to search, verifying must leave the flag alone; marking the reference
  // invalid would lose it at the next save.
  loose->VerifyUserRefs();
  EXPECT_TRUE(loose->GetUserList()->UserRef(0)->UserRefOK);
  TVarnikStream looseStream;
  loose->SaveVarnikClassToStream(looseStream);
  EXPECT_EQ(loose->GetUserList()->Count(), 1);

  TVarnikStream stream;
  // The whole tree is saved from its root, so the group can be compared with the users it belongs
  // to. After loading, just the reference to the remaining user is there.
  GlobalUsersAndGroups()->SaveVarnikClassToStream(stream);
  auto loaded = TG_Varnik::CreateRoot<TGClass_UsersAndGroups>();
  stream.SetPosition(0);
  loaded->LoadVarnikClassFromStream(stream);
  const TGClass_UserGroup* stored = loaded->GetUserGroups()->UserGroup(0);
  // The test must stop here if the group is missing, as the lines below read through the pointer.
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->GetGUID(), group->GetGUID());
  ASSERT_EQ(stored->GetUserList()->Count(), 1);
  EXPECT_EQ(stored->GetUserList()->UserRef(0)->GetGUID(), anna->GetGUID());
  EXPECT_TRUE(stored->GetUserList()->UserRef(0)->UserRefOK);
}

// ---- Classes and display data ----

TEST_F(UsersAndGroupsTest, ClassesAreRegisteredUnderTheirIDs) {
  struct Case {
    std::uint16_t ClassID;
    const TVarnikClass* Class;
  };
  // The IDs are written into the streams, so a changed number would make stored files unreadable
  // for their classes.
  const std::vector<Case> cases = {
      {1535, &TGClass_UsersAndGroups::StaticVarnikClass()},
      {1541, &TGClass_UserGroups::StaticVarnikClass()},
      {1556, &TGClass_User::StaticVarnikClass()},
      {1557, &TGClass_Users::StaticVarnikClass()},
      {1558, &TGClass_UserRef::StaticVarnikClass()},
      {1559, &TGClass_UserList::StaticVarnikClass()},
      {1560, &TGClass_UserGroup::StaticVarnikClass()},
      {1672, &TGClass_UserRestrictions::StaticVarnikClass()},
  };
  for (const Case& c : cases) {
    // Comparing pointers shows that the registry returns the very class object and not one that
    // merely has the same name.
    EXPECT_EQ(VarnikClassRegistry().GetVarnikClass(c.ClassID), c.Class) << c.ClassID;
    EXPECT_EQ(c.Class->Name(), FindClassIdEntry(c.ClassID)->ClassName) << c.ClassID;
  }
}

TEST_F(UsersAndGroupsTest, UsersFileStartsWithItsStreamIdentifier) {
  TVarnikStream stream;
  GlobalUsersAndGroups()->SaveVarnikClassToStream(stream);
  TVarnikStream expectedStream;
  // The expected bytes are built with the basic writer, independently of the classes, so a change
  // in the stored form shows up here.
  TSWriter expected(expectedStream);
  expected.WriteInt16(0);
  expected.WriteSTM_ID("VARNIK-USERSANDGROUPS");
  expected.WriteByte(2);
  expected.WriteByte(0);
  // The root with its two empty collections.
  for (const auto& [ident, classID, count] :
       std::vector<std::tuple<std::uint8_t, std::uint16_t, std::uint32_t>>{
           {0, 1535, 2}, {1, 1557, 0}, {2, 1541, 0}}) {
    // Each object starts with the same header: item type, its ident within the parent, a 16-bit
    // class ID and a 32-bit count of items. The root holds 2 items, the users with ident 1 and the
    // groups with ident 2, both empty.
    expected.WriteByte(kItemTypeObject);
    expected.WriteByte(ident);
    expected.WriteWord16(classID);
    expected.WriteWord32(count);
  }
  EXPECT_EQ(stream.Bytes(), expectedStream.Bytes());
}

TEST_F(UsersAndGroupsTest, NewObjectsGetGUIDsLoadedOnesKeepTheirs) {
  TGClass_User* user = Users().AddUser();
  TGClass_UserGroup* group = Groups().AddUserGroup();
  for (const std::string& guid : {user->GetGUID(), group->GetGUID()}) {
    // 32 hexadecimal digits, 4 hyphens and the two braces make 38 characters.
    EXPECT_EQ(guid.size(), 38u) << guid;
    EXPECT_EQ(guid.front(), '{');
    EXPECT_EQ(guid.back(), '}');
  }
  EXPECT_NE(user->GetGUID(), group->GetGUID());
  // A new user cannot log in by web: the switch is off and the password is empty until both are
  // set.
  EXPECT_FALSE(user->AllowWebLogin());
  EXPECT_EQ(user->GetPVByte(TGClass_User::AllowWebLoginIdent), 0);
  EXPECT_EQ(user->GetPVString(TGClass_User::WebPasswordIdent), "");

  TVarnikStream stream;
  GlobalUsersAndGroups()->SaveVarnikClassToStream(stream);
  auto loaded = TG_Varnik::CreateRoot<TGClass_UsersAndGroups>();
  stream.SetPosition(0);
  loaded->LoadVarnikClassFromStream(stream);
  // Objects made during a load get the stored GUIDs and not new ones. Group members and
  // restrictions refer to users by GUID, so a fresh one would cut those links.
  EXPECT_EQ(loaded->GetUsers()->User(0)->GetGUID(), user->GetGUID());
  EXPECT_EQ(loaded->GetUserGroups()->UserGroup(0)->GetGUID(), group->GetGUID());
}

TEST_F(UsersAndGroupsTest, DisplayTextsImagesAndCollectionOptions) {
  // The three users cover the order of the display text: the display name first, then the desktop
  // login, and at last the text for unnamed objects.
  TGClass_User* mk = AddUser({"", "mk", false, "", "x"});
  TGClass_User* named = AddUser({"Jörg", "jm", false, "", "x"});
  TGClass_User* untitled = AddUser({"", "", false, "", "x"});
  TGClass_UserGroup* group = AddGroup("", {mk});
  const auto restriction = NewRestriction(false, {}, {});
  struct Case {
    const TG_Varnik* Object;
    std::string Name;
    std::int32_t Image;
  };
  // A reference shows the text of the user it names, here the login "mk". The list inside a group
  // and the collection of all users share a name but not an image.
  const std::vector<Case> cases = {
      {mk, "mk", 334},
      {named, "Jörg", 334},
      {untitled, "unbenannt", 334},
      {group->GetUserList()->UserRef(0), "mk", 334},
      {group->GetUserList(), "Benutzer", 310},
      {group, "unbenannt", 129},
      {&Users(), "Benutzer", 334},
      {&Groups(), "Gruppen", 552},
      {GlobalUsersAndGroups(), "Benutzer und Gruppen", 310},
      {restriction.get(), "Benutzerverwaltung", 310},
  };
  // The calls go through base class pointers, so this also shows that each class overrides them.
  for (const Case& c : cases) {
    EXPECT_EQ(c.Object->GetUserClassName(), c.Name) << c.Object->ClassName();
    EXPECT_EQ(c.Object->GetImageIndex(), c.Image) << c.Object->ClassName();
  }

  struct CollectionCase {
    const TG_Varnik* Collection;
    const TVarnikClass* ItemClass;
  };
  // The item class differs with the collection, and a group's list holds references and not users.
  // The other options are the same for these three.
  for (const CollectionCase& c : std::vector<CollectionCase>{
           {group->GetUserList(), &TGClass_UserRef::StaticVarnikClass()},
           {&Users(), &TGClass_User::StaticVarnikClass()},
           {&Groups(), &TGClass_UserGroup::StaticVarnikClass()}}) {
    TCollectionOptions options;
    c.Collection->GetCollectionClassInfo(options);
    EXPECT_EQ(options.CollectionClass, c.ItemClass) << c.Collection->ClassName();
    EXPECT_EQ(options.CollectionFrameOption, TCollectionFrameOptions{tcfb_allbuttons});
    EXPECT_EQ(options.HintRes, 0);
    EXPECT_EQ(options.MinItemCount, 0);
  }
  EXPECT_EQ(mk->GetHelpClassID(), -1);
  EXPECT_EQ(group->GetHelpClassID(), -1);
}

TEST_F(UsersAndGroupsTest, RestrictionHelpTopicFollowsItsParent) {
  struct Case {
    std::uint16_t ParentClassID;  // 0: no parent
    std::int32_t Expected;
  };
  const std::vector<Case> cases = {
      {1667, 11348}, {416, 11350}, {1545, 11385}, {1557, 0}, {0, 0},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TG_Varnik> parent;
    // The parent is made from its class ID through the registry, so the test needs no headers of
    // the classes involved. ID 0 leaves the pointer null.
    if (c.ParentClassID != 0) parent = VarnikClassRegistry().GetVarnikClass(c.ParentClassID)->CreateRoot();
    // The restriction is declared after its parent and so is destroyed first, while the parent it
    // was created with still exists.
    const auto restriction = TG_Varnik::CreateWithParent<TGClass_UserRestrictions>(parent.get());
    // The topic depends on the class of the parent; a parent without a topic of its own gives 0,
    // as does no parent.
    EXPECT_EQ(restriction->GetHelpClassID(), c.Expected) << c.ParentClassID;
  }
}

// ---- The users file ----

// The users file of a configuration in its own folder; the process-wide configuration is
// started for the test and stopped again.
class UsersFileTest : public UsersAndGroupsTest {
 protected:
  void SetUp() override {
    // The base class must run first, since it creates the folder in FRoot on which the data folder
    // is built.
    UsersAndGroupsTest::SetUp();
    // Locale and data folder are noted before the configuration is started, so that TearDown can
    // put back what was there.
    FOldLocale = CurrentLocaleSettings();
    FOldModelFolder = ProgramDataFolder();
    // The blank and the umlaut make sure that paths with such characters work for loading and
    // saving.
    FDataFolder = FRoot / "Daten Süd";
    fs::create_directories(FDataFolder / "CONFIG");
    StartVarnikConfig(FDataFolder.string());
  }
  void TearDown() override {
    // The configuration is stopped and the process settings are restored before the base class
    // deletes the folder.
    StopVarnikConfig();
    InstallLocaleSettings(FOldLocale);
    InitProgramDateFormat();
    SetProgramDataFolder(FOldModelFolder);
    UsersAndGroupsTest::TearDown();
  }

  fs::path UsersFile() const { return FDataFolder / "CONFIG" / "UsersAndGroups.set"; }

  // A users file of the older plain form: one enabled user whose item 6 holds the password.
  void WritePlainUsersFile(std::string_view webLogin, std::string_view password) const {
    // The file is put together item by item because saving a user object would hash the password
    // and never give the plain form.
    TVarnikStream stream;
    TSWriter writer(stream);
    writer.WriteInt16(0);
    writer.WriteSTM_ID("VARNIK-USERSANDGROUPS");
    writer.WriteByte(2);
    writer.WriteByte(0);
    // Writes only the header of an object. As many items as count says have to follow directly, or
    // the reader would take what comes next for something else.
    auto object = [&](std::uint8_t ident, std::uint16_t classID, std::uint32_t count) {
      writer.WriteByte(kItemTypeObject);
      writer.WriteByte(ident);
      writer.WriteWord16(classID);
      writer.WriteWord32(count);
    };
    auto text = [&](std::uint8_t ident, std::string_view value) {
      TG_PropertyString item;
      item.SetIdent(ident);
      item.Value = std::string(value);
      item.TGStore(writer);
    };
    // The root announces two items: the users with one entry, and the groups, which are empty and
    // follow after the user's last item.
    object(0, 1535, 2);
    object(1, 1557, 1);
    // The count of 6 matches the items below: three texts, the byte that allows the web login,
    // then the login and the password. Adding an item means raising it.
    object(0, 1556, 6);
    text(1, "{11111111-2222-4333-8444-555555555555}");
    text(2, "Jörg Müller");
    text(3, "jm");
    TG_PropertyByte allow;
    allow.SetIdent(4);
    allow.Value = 1;
    allow.TGStore(writer);
    text(5, webLogin);
    text(6, password);
    object(2, 1541, 0);
    stream.SaveToFile(UsersFile().string());
  }

  // The process-wide settings as they were before the test, held from SetUp to TearDown.
  LocaleSettings FOldLocale;
  std::string FOldModelFolder;
  fs::path FDataFolder;
};

TEST_F(UsersFileTest, SavedUsersAreLoadedFromTheConfigFolder) {
  AddUser({"Jörg Müller", "jm", true, "joerg", "Grüße!"});
  // The old file's wider mode does not survive a save.
  WritePlainUsersFile("alt", "alt");
  // The old file is made readable for others on purpose, so the 0600 below must come from the save
  // and not from what was there.
  fs::permissions(UsersFile(), fs::perms(0644));
  TGClass_UsersAndGroups::SaveConfigFile();
  ASSERT_TRUE(fs::exists(UsersFile()));
  EXPECT_EQ(FileMode(UsersFile()), 0600u);
  // An added user has only the hash stored, so the plain text can appear in the file in no form
  // the users know.
  EXPECT_FALSE(Contains(FileBytes(UsersFile()), "Grüße!"));

  CreateGlobalUsersAndGroups();
  // A new, empty object must refuse the login first; only then does the success below prove that
  // the user came from the file.
  EXPECT_FALSE(TGClass_UsersAndGroups::CheckWebUserLogin("joerg", "Grüße!"));
  TGClass_UsersAndGroups::LoadConfigFile();
  EXPECT_EQ(Users().Count(), 1);
  EXPECT_TRUE(TGClass_UsersAndGroups::CheckWebUserLogin("JOERG", "Grüße!"));
  EXPECT_EQ(TGClass_UsersAndGroups::GetUserDisplayName("joerg", nt_WebLogin), "Jörg Müller");
}

TEST_F(UsersFileTest, MissingFileOrMissingObjectChangesNothing) {
  AddUser({"Anna", "anna", true, "anna", "x"});
  // A missing file is no error: the users in memory stay as they are, and loading does not create
  // the file.
  EXPECT_NO_THROW(TGClass_UsersAndGroups::LoadConfigFile());
  EXPECT_EQ(Users().Count(), 1);
  EXPECT_FALSE(fs::exists(UsersFile()));

  FreeGlobalUsersAndGroups();
  EXPECT_NO_THROW(TGClass_UsersAndGroups::LoadConfigFile());
  // Without the object there is nothing to write, so saving does nothing and leaves no empty file
  // behind.
  EXPECT_NO_THROW(TGClass_UsersAndGroups::SaveConfigFile());
  EXPECT_FALSE(fs::exists(UsersFile()));
}

TEST_F(UsersFileTest, PlainPasswordIsHashedAndTheFileRewrittenAtLoad) {
  WritePlainUsersFile("Jörg", "Klartext-Passwort");
  // This also proves that Contains finds text in such a file, without which its negative result
  // further down would mean nothing.
  ASSERT_TRUE(Contains(FileBytes(UsersFile()), "Klartext-Passwort"));

  // Loading hashes the plain value in memory and writes the file again in the same step; no
  // separate save is called here.
  TGClass_UsersAndGroups::LoadConfigFile();
  ASSERT_EQ(Users().Count(), 1);
  EXPECT_TRUE(IsHashedWebPassword(Users().User(0)->GetPVString(TGClass_User::WebPasswordIdent)));
  EXPECT_TRUE(TGClass_UsersAndGroups::CheckWebUserLogin("jörg", "Klartext-Passwort"));
  EXPECT_FALSE(TGClass_UsersAndGroups::CheckWebUserLogin("jörg", "klartext-passwort"));

  // The rewritten file holds the same item, now with the hash, and loads as before.
  const Bytes rewritten = FileBytes(UsersFile());
  EXPECT_FALSE(Contains(rewritten, "Klartext-Passwort"));
  // The upgrade uses the default count, not the small one of the tests.
  EXPECT_TRUE(Contains(rewritten, "pbkdf2-sha256$600000$"));
  EXPECT_EQ(FileMode(UsersFile()), 0600u);
  CreateGlobalUsersAndGroups();
  TGClass_UsersAndGroups::LoadConfigFile();
  ASSERT_EQ(Users().Count(), 1);
  // The GUID is the one from the hand-written file, so the upgrade replaced the password and left
  // the user's identity alone.
  EXPECT_EQ(Users().User(0)->GetGUID(), "{11111111-2222-4333-8444-555555555555}");
  EXPECT_TRUE(TGClass_UsersAndGroups::CheckWebUserLogin("JÖRG", "Klartext-Passwort"));
  // Each hashing takes a new salt, so hashing a second time would change the bytes; equal content
  // shows that the stored hash was left alone.
  EXPECT_EQ(FileBytes(UsersFile()), rewritten) << "a hashed file is not written again";
}

TEST_F(UsersFileTest, LoadSucceedsWhenThePlainFileCannotBeWritten) {
  WritePlainUsersFile("anna", "Unverändert");
  const Bytes before = FileBytes(UsersFile());
  // Root may write into any folder: a file size limit makes the rewrite fail instead.
  rlimit oldLimit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
  // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, the write
  // fails with an ordinary error that the program can handle.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = oldLimit;
  // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
  // without special rights.
  small.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  EXPECT_NO_THROW(TGClass_UsersAndGroups::LoadConfigFile());
  ::setrlimit(RLIMIT_FSIZE, &oldLimit);
  // The signal is given back after the limit, so no write can meet the small limit with the
  // default action in force.
  std::signal(SIGXFSZ, oldHandler);

  // The failed rewrite must leave the old file whole, neither cut to 16 bytes nor emptied.
  EXPECT_EQ(FileBytes(UsersFile()), before);
  ASSERT_EQ(Users().Count(), 1);
  // The users in memory are upgraded although the file is not, so logins work at once.
  EXPECT_TRUE(IsHashedWebPassword(Users().User(0)->GetPVString(TGClass_User::WebPasswordIdent)));
  EXPECT_TRUE(TGClass_UsersAndGroups::CheckWebUserLogin("ANNA", "Unverändert"));

  // The next save writes the hash.
  TGClass_UsersAndGroups::SaveConfigFile();
  EXPECT_FALSE(Contains(FileBytes(UsersFile()), "Unverändert"));
}

TEST_F(UsersFileTest, DamagedFileFailsWithoutShowingThePassword) {
  WritePlainUsersFile("anna", "Geheim-Wort");
  Bytes bytes = FileBytes(UsersFile());
  bytes.resize(bytes.size() - 6);  // cut inside the password
  {
    // The inner block closes the stream, which flushes the shortened bytes to disk before the load
    // reads them.
    std::ofstream out(UsersFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  try {
    TGClass_UsersAndGroups::LoadConfigFile();
    // Reached only if the load accepts the file. An exception of another type is not caught below
    // and fails the test as well.
    FAIL() << "a damaged file must fail";
  } catch (const EVarnikError& error) {
    // The whole error text is examined, not just its first message: it has to name the file, and
    // not even the first part of the password may appear in it.
    const std::string text = ErrorListText(error, true);
    EXPECT_NE(text.find("UsersAndGroups.set"), std::string::npos) << text;
    EXPECT_EQ(text.find("Geheim"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace varnik
