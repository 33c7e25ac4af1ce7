// Permission tokens: what a login grants from the configured web sites, layouts, web apps and
// publications, the class JSON text, and the check of later requests against it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/LocalizeStrings.h"
#include "core/app/UsersAndGroups.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "service/HttpServerObject.h"
#include "service/ServiceClasses.h"
#include "exchange/publications/SQLPublication.h"
#include "service/data/DataPublisher.h"
#include "service/data/WebSites.h"
#include "service/http/PermissionToken.h"

namespace varnik {
namespace {

// These GUIDs are the only link between users, group and permissions: the same text goes into
// SetGUID and into the reference lists, so a differing character would silently drop a user from
// every entry that lists him.
constexpr const char* kJuergenGUID = "{A1B2C3D4-0000-0000-0000-000000000001}";
constexpr const char* kAnnaGUID = "{A1B2C3D4-0000-0000-0000-000000000002}";
constexpr const char* kGroupGUID = "{A1B2C3D4-0000-0000-0000-0000000000AA}";

// Nobody and Everybody both add no reference. They differ in the switch alone: restrictions on
// with empty lists let nobody in, restrictions off let everybody in.
enum class TAllowed { Nobody, Everybody, Juergen, Anna, JuergensGroup };

// Adds to the lists without clearing them, so a second call for another user would widen the
// permission rather than replace it. The function must return void because ASSERT_NE leaves it
// with a plain return.
void Restrict(TGClass_UserRestrictions* restrictions, TAllowed allowed) {
  ASSERT_NE(restrictions, nullptr);
  restrictions->SetRestrictionsEnabled(allowed != TAllowed::Everybody);
  if (allowed == TAllowed::Juergen) restrictions->GetSingleUserRefs()->AddString(kJuergenGUID);
  if (allowed == TAllowed::Anna) restrictions->GetSingleUserRefs()->AddString(kAnnaGUID);
  if (allowed == TAllowed::JuergensGroup) restrictions->GetUserGroupRefs()->AddString(kGroupGUID);
}

// Users "jürgen" (in a group) and "anna"; web sites, layouts, web apps and publications with
// and without restrictions.
class PermissionTokenTest : public ::testing::Test {
 protected:
  // The global users and groups must exist before AddUser and the group are used, and FConfig
  // before any site, web app or publication is added. The order of the calls below is also the
  // order the tests expect in a token.
  PermissionTokenTest() {
    RegisterCoreClassesOnce(&ProvideServiceHostClasses);
    FConfig = TG_Varnik::CreateRoot<TGClass_HTTP_ServerConfig>();
    CreateGlobalUsersAndGroups();
    AddUser(kJuergenGUID, "jürgen", "Jürgen Müller");
    AddUser(kAnnaGUID, "anna", "Anna Schön");
    TGClass_UserGroup* group = GlobalUsersAndGroups()->GetUserGroups()->AddUserGroup();
    group->SetGUID(kGroupGUID);
    group->SetGroupName("Geologen");
    // Membership is a reference to the user's GUID. It is jürgen's only way to "Projekte", since
    // that site lists the group and not him.
    group->AddUserRef(kJuergenGUID);

    // The site is open to all while its layouts are not, which shows that layouts are filtered one
    // by one: jürgen gets "Übersicht" and "Karte", anna "Übersicht" and "Geheim".
    TGClass_VarnikConfigWebSite* open = AddWebSite("Öffentlich", TAllowed::Everybody);
    open->GetDescriptionLocalizeStrings()->SetString(gstr_german, "Für alle");
    AddLayout(open, "Übersicht", TAllowed::Everybody);
    AddLayout(open, "Geheim", TAllowed::Anna);
    AddLayout(open, "Karte", TAllowed::Juergen);
    AddWebSite("Intern", TAllowed::Anna);
    // The reverse case: the group may use the site, but its one layout allows nobody. The site
    // still enters jürgen's token, so a request for the site alone passes and one for its
    // "Übersicht" is refused.
    TGClass_VarnikConfigWebSite* projects = AddWebSite("Projekte", TAllowed::JuergensGroup);
    AddLayout(projects, "Übersicht", TAllowed::Nobody);

    TGClass_HTTP_WebApp* profile = AddWebApp("Bohrprofil", TAllowed::Everybody);
    profile->GetDescriptionLocalizeStrings()->SetString(gstr_german, "Schöne Profile");
    AddWebApp("Verwaltung", TAllowed::Anna);

    LoadPublications();
  }
  // FConfig is a member and so is destroyed after this body, when the global users are already
  // gone.
  ~PermissionTokenTest() override { FreeGlobalUsersAndGroups(); }

  static void AddUser(const char* guid, const char* login, const char* displayName) {
    TGClass_User* user = GlobalUsersAndGroups()->GetUsers()->AddUser();
    user->SetGUID(guid);
    user->SetWebLogin(login);
    user->SetDisplayName(displayName);
    user->SetAllowWebLogin(true);
  }

  // The returned pointer is for further settings, such as descriptions and layouts; callers do not
  // delete it.
  TGClass_VarnikConfigWebSite* AddWebSite(const char* name, TAllowed allowed) {
    auto* webSites = dynamic_cast<TGClass_VarnikConfigWebSites*>(FConfig->ConfigWebSites());
    auto* webSite = static_cast<TGClass_VarnikConfigWebSite*>(
        webSites->AddClassToCollection(TGClass_VarnikConfigWebSite::StaticVarnikClass()));
    webSite->SetName(name);
    Restrict(webSite->GetUserRestrictions(), allowed);
    return webSite;
  }

  static void AddLayout(TGClass_VarnikConfigWebSite* webSite, const char* name, TAllowed allowed) {
    auto* layout = static_cast<TGClass_VarnikConfigWebLayout*>(
        webSite->GetLayouts()->AddClassToCollection(
            TGClass_VarnikConfigWebLayout::StaticVarnikClass()));
    // This is the name a token lists under "Layouts" and the one a request's layout is compared
    // with, including upper and lower case.
    layout->SetURLName(name);
    Restrict(layout->GetUserRestrictions(), allowed);
  }

  TGClass_HTTP_WebApp* AddWebApp(const char* name, TAllowed allowed) {
    auto* settings = dynamic_cast<TGClass_HTTP_JScriptSettings*>(FConfig->JScriptSettings());
    auto* webApp = static_cast<TGClass_HTTP_WebApp*>(
        settings->GetHTTP_WebApps()->AddClassToCollection(
            TGClass_HTTP_WebApp::StaticVarnikClass()));
    // Stored without a slash, while a request's path has one: "/Bohrprofil" matches, "Bohrprofil"
    // and "/Bohrprofil/" do not.
    webApp->SetURLPathInfo(name);
    Restrict(webApp->GetUserRestrictions(), allowed);
    return webApp;
  }

  // Publications (class 1193) as a publisher file stores them: one whose restrictions are on
  // with nobody allowed, one for Jürgen, one with restrictions off, one for Anna.
  void LoadPublications() {
    TRecordWriter w;
    w.Header("Varnik-HTTP-SQLPublications", 1, 0, 0).Object(0, 1524, 1);
    // In these Object calls the last number equals the count of entries written beneath: 4 for the
    // publications, 2 for a name with its restrictions, 1 for the single byte. Keep them in step
    // when adding or removing an entry.
    w.Object(1, 1523, 4);
    w.Object(0, 1193, 2).Text(1, "Bohrungen");
    // No Restrict call follows for "Bohrungen", so its restrictions stay on with empty lists and
    // it appears in no token.
    w.Object(9, 1672, 1).Byte(1, 1);
    w.Object(0, 1193, 2).Text(1, "Pegel");
    w.Object(9, 1672, 1).Byte(1, 1);
    w.Object(0, 1193, 2).Text(1, "Offen");
    w.Object(9, 1672, 1).Byte(1, 0);
    w.Object(0, 1193, 2).Text(1, "Geheim");
    w.Object(9, 1672, 1).Byte(1, 1);
    TVarnikStream stream(w.Result());
    TG_Varnik* publisher = FConfig->DataPublisher();
    // A failure here leaves only this helper, but GoogleTest does not run the test body after a
    // fatal failure in the fixture's constructor.
    ASSERT_NE(publisher, nullptr);
    publisher->LoadVarnikClassFromStream(stream);
    const TGClass_HTTP_DataPublications* publications =
        dynamic_cast<TGClass_HTTP_DataPublisher*>(publisher)->GetHTTP_DataPublications();
    // The stream carries just the on/off switch, so the allowed users are added after loading.
    // FindPublication takes the names exactly as written above.
    Restrict(publications->FindPublication("Pegel")->UserRestrictions(), TAllowed::Juergen);
    Restrict(publications->FindPublication("Geheim")->UserRestrictions(), TAllowed::Anna);
  }

  // Writes the token as JSON text and reads it back into a new object, so the tests that use it
  // check both directions at once.
  std::unique_ptr<TGClass_Permission_Token> TokenOf(const std::string& userName) {
    auto token = TG_Varnik::CreateRoot<TGClass_Permission_Token>();
    token->LoadFromTokenJSONString(BuildPermissionToken(FConfig.get(), userName));
    return token;
  }

  std::unique_ptr<TGClass_HTTP_ServerConfig> FConfig;  // made once the classes are registered
};

// A null list gives an empty vector, so a missing list compares as an empty one instead of
// crashing the test.
std::vector<std::string> Strings(const TGClass_StringList* list) {
  std::vector<std::string> result;
  for (std::int32_t i = 0; list != nullptr && i < list->Count(); ++i)
    result.push_back(list->GetString(i));
  return result;
}

// Keeps the index order, so that comparing the vectors checks the order of the sites as well as
// their names.
std::vector<std::string> WebsiteNames(const TGClass_Permission_Token& token) {
  std::vector<std::string> result;
  const TGClass_Permission_Websites* websites = token.GetPermission_Websites();
  for (std::int32_t i = 0; i < websites->Count(); ++i) result.push_back(websites->Website(i)->Name());
  return result;
}

std::vector<std::string> WebAppNames(const TGClass_Permission_Token& token) {
  std::vector<std::string> result;
  const TGClass_Permission_WebApps* webApps = token.GetPermission_WebApps();
  for (std::int32_t i = 0; i < webApps->Count(); ++i) result.push_back(webApps->WebApp(i)->URLPathInfo());
  return result;
}

// For anna, "Öffentlich" is unrestricted, "Intern" lists her, and "Projekte" is left out because
// she is not in the group. An unknown or empty login gets just the unrestricted entries and an
// empty display name, but its login name is still stored as given.
TEST_F(PermissionTokenTest, TokenListsWhatTheRestrictionsAllowInConfigurationOrder) {
  using TNames = std::vector<std::string>;
  const struct {
    const char* User;
    const char* DisplayName;
    TNames Websites;
    TNames OpenLayouts;  // of "Öffentlich"
    TNames WebApps;
    TNames RawDataSets;
  } cases[] = {
      // "Bohrungen" allows nobody: in nobody's token.
      {"jürgen", "Jürgen Müller", {"Öffentlich", "Projekte"}, {"Übersicht", "Karte"},
       {"Bohrprofil"}, {"Pegel", "Offen"}},
      {"anna", "Anna Schön", {"Öffentlich", "Intern"}, {"Übersicht", "Geheim"},
       {"Bohrprofil", "Verwaltung"}, {"Offen", "Geheim"}},
      // A site whose restrictions are off is in every token, with only the allowed layouts.
      {"unbekannt", "", {"Öffentlich"}, {"Übersicht"}, {"Bohrprofil"}, {"Offen"}},
      {"", "", {"Öffentlich"}, {"Übersicht"}, {"Bohrprofil"}, {"Offen"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.User);
    const auto token = TokenOf(c.User);
    EXPECT_EQ(token->UserLoginName(), c.User);
    EXPECT_EQ(token->UserDisplayName(), c.DisplayName);
    EXPECT_EQ(WebsiteNames(*token), c.Websites);
    const TGClass_Permission_Website* open = token->GetPermission_Websites()->FindWebsite("Öffentlich");
    // Stops the test before the null pointer is used below. The site must stay unrestricted, since
    // the unknown users are checked against it too.
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(Strings(open->GetLayouts()), c.OpenLayouts);
    EXPECT_EQ(open->GetDescriptionLocalizeStrings()->GetString(gstr_german), "Für alle");
    EXPECT_EQ(WebAppNames(*token), c.WebApps);
    // Index 0 is "Bohrprofil" in every case because it is added first and open to all. A web app
    // added before it in the fixture would break this check.
    EXPECT_EQ(token->GetPermission_WebApps()->WebApp(0)->GetDescriptionLocalizeStrings()->GetString(
                  gstr_german),
              "Schöne Profile");
    EXPECT_EQ(Strings(token->GetPermission_RawDataSets()), c.RawDataSets);
  }
}

TEST_F(PermissionTokenTest, ClassJSONNamesEveryItem) {
  // Replaces the fixture's configuration, dropping its sites, web apps and publications. The users
  // are global and remain, which is why the display name "Jürgen Müller" is still found.
  FConfig = TG_Varnik::CreateRoot<TGClass_HTTP_ServerConfig>();
  TGClass_VarnikConfigWebSite* site = AddWebSite("Größe", TAllowed::Everybody);
  site->GetDescriptionLocalizeStrings()->SetString(gstr_german, "Maße");
  AddLayout(site, "Übersicht", TAllowed::Everybody);
  AddWebApp("App", TAllowed::Everybody);
  // Compares the whole text, so key order, four-space indents and the missing final line break all
  // count. Umlauts stand unescaped, and empty lists are written as [] rather than left out.
  EXPECT_EQ(BuildPermissionToken(FConfig.get(), "jürgen"), R"({
    "Permission_Token": {
        "Permission_Websites": [
            {
                "Name": "Größe",
                "Layouts": [
                    "Übersicht"
                ],
                "DescriptionLocalizeStrings": [
                    {
                        "Language": 1,
                        "Content": "Maße"
                    }
                ]
            }
        ],
        "Permission_WebApps": [
            {
                "URLPathInfo": "App",
                "DescriptionLocalizeStrings": []
            }
        ],
        "Permission_RawDataSets": [],
        "UserDisplayName": "Jürgen Müller",
        "UserLoginName": "jürgen"
    }
})");
}

// Raw data is matched by RequestData, a web app by its path, a page by site and layout. A page
// request without a site passes even when it names "Geheim", since there is no site to look the
// layout up in. The image and portal page requests pass although "Intern" is not in jürgen's
// token.
TEST_F(PermissionTokenTest, RequestsAreCheckedExactlyAgainstTheToken) {
  const std::string token = BuildPermissionToken(FConfig.get(), "jürgen");
  using std::nullopt;
  const struct {
    TVarnikHTTPRequestType Type;
    const char* PathInfo;
    const char* RequestData;
    // An empty optional means that the request names no site, which is a different case from a
    // name that is not in the token.
    std::optional<std::string> WebSite;
    std::optional<std::string> Layout;
    bool Expected;
  } cases[] = {
      {hrt_RawData, "/RawData", "Pegel", nullopt, nullopt, true},
      {hrt_RawData, "/RawData", "Offen", nullopt, nullopt, true},
      {hrt_RawData, "/RawData", "pegel", nullopt, nullopt, false},
      {hrt_RawData, "/RawData", "Pegel ", nullopt, nullopt, false},
      {hrt_RawData, "/RawData", "Bohrungen", nullopt, nullopt, false},  // nobody allowed
      {hrt_RawData, "/RawData", "Geheim", nullopt, nullopt, false},
      {hrt_RawData, "/RawData", "", nullopt, nullopt, false},
      {hrt_WebApp, "/Bohrprofil", "", nullopt, nullopt, true},
      {hrt_WebApp, "/bohrprofil", "", nullopt, nullopt, false},
      {hrt_WebApp, "/Bohrprofil/", "", nullopt, nullopt, false},
      {hrt_WebApp, "Bohrprofil", "", nullopt, nullopt, false},
      {hrt_WebApp, "/Verwaltung", "", nullopt, nullopt, false},
      {hrt_GetPage, "/GetPage", "", nullopt, nullopt, true},
      {hrt_GetPage, "/GetPage", "", nullopt, "Geheim", true},
      {hrt_GetPage, "/GetPage", "", "Öffentlich", nullopt, true},
      {hrt_GetPage, "/GetPage", "", "Öffentlich", "Karte", true},
      {hrt_GetPage, "/GetPage", "", "Öffentlich", "Geheim", false},
      {hrt_GetPage, "/GetPage", "", "Öffentlich", "karte", false},
      {hrt_GetPage, "/GetPage", "", "öffentlich", nullopt, false},
      {hrt_GetPage, "/GetPage", "", "Intern", nullopt, false},
      {hrt_GetPage, "/GetPage", "", "Projekte", nullopt, true},
      {hrt_GetPage, "/GetPage", "", "Projekte", "Übersicht", false},
      {hrt_GetImage, "/GetImage", "Geheim", "Intern", "Geheim", true},
      {hrt_GetPortalPage, "/GetPortalPage", "", "Intern", nullopt, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.PathInfo) + " " + c.RequestData + " " + c.WebSite.value_or("-") +
                 " " + c.Layout.value_or("-"));
    const TPermissionRequest request{c.PathInfo, c.RequestData, c.WebSite, c.Layout};
    // The starting value shows that the user is really written. It is replaced by the token's
    // login name even where the request is refused.
    std::string jwtUser = "vorher";
    EXPECT_EQ(CheckPermissionToken(token, c.Type, request, jwtUser), c.Expected);
    EXPECT_EQ(jwtUser, "jürgen");
  }
}

// A null configuration is accepted and the login name is kept. A page request is refused once it
// names a site, whereas a data request naming the same site passes.
TEST_F(PermissionTokenTest, EmptyTokenRefusesEveryRequestThatNeedsAPermission) {
  // No configuration at all: the names alone, empty lists.
  const std::string token = BuildPermissionToken(nullptr, "niemand");
  const struct {
    TVarnikHTTPRequestType Type;
    TPermissionRequest Request;
    bool Expected;
  } cases[] = {
      {hrt_RawData, {"/RawData", "Offen", std::nullopt, std::nullopt}, false},
      {hrt_WebApp, {"/Bohrprofil", "", std::nullopt, std::nullopt}, false},
      {hrt_GetPage, {"/GetPage", "", "Öffentlich", std::nullopt}, false},
      {hrt_GetPage, {"/GetPage", "", std::nullopt, std::nullopt}, true},
      {hrt_GetData, {"/GetData", "", "Öffentlich", std::nullopt}, true},
  };
  for (const auto& c : cases) {
    std::string jwtUser;
    EXPECT_EQ(CheckPermissionToken(token, c.Type, c.Request, jwtUser), c.Expected) << c.Type;
    EXPECT_EQ(jwtUser, "niemand");
  }
}

// An image request passes with a readable token even for a site outside it, so the refusals here
// come from the token text and not from the request.
TEST_F(PermissionTokenTest, UnreadableTokenIsRefusedAndSetsNoUser) {
  const TPermissionRequest request{"/GetImage", "", std::nullopt, std::nullopt};
  // Balanced brackets nested 100 deep: this text is refused although nothing in it is cut off.
  const std::string deep = std::string(100, '[') + std::string(100, ']');
  // The braces need one element type, hence deep.c_str() beside the literals; each is then copied
  // into a string.
  for (const std::string text : {"", "kein JSON", "{\"Permission_Token\": {", "{\"a\":}", deep.c_str()}) {
    std::string jwtUser = "vorher";
    EXPECT_FALSE(CheckPermissionToken(text, hrt_GetImage, request, jwtUser)) << text;
    // Unlike a refused request with a readable token, the caller's user name stays untouched.
    EXPECT_EQ(jwtUser, "vorher") << text;
  }
}

}  // namespace
}  // namespace varnik
