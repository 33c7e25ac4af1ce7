// The request worker: bearer tokens, login, the answers of the request types, the JSON error
// object and the error page with its report.
#include "service/http/RequestWorker.h"

#include <Poco/JWT/Signer.h>
#include <Poco/JWT/Token.h>
#include <Poco/Timestamp.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/util/Messages.h"
#include "core/app/UsersAndGroups.h"
#include "core/model/ValueLists.h"
#include "core/text/TextLists.h"
#include "core/tests/support/TestSupport.h"
#include "database/DatabaseClasses.h"
#include "graphics/document/WebLayoutConfig.h"
#include "model/tables/TableClasses.h"
#include "sql/CommandLog.h"
#include "exchange/publications/SQLPublication.h"
#include "service/ErrorStack.h"
#include "service/HttpServerObject.h"
#include "service/ServiceClasses.h"
#include "service/data/DataPublisher.h"
#include "service/data/WebSites.h"
#include "service/host/HttpServerAdapter.h"
#include "service/http/LoginCheck.h"
#include "service/http/PermissionToken.h"
#include "service/http/RequestParams.h"
#include "service/tests/support/MapRequestSupport.h"

namespace varnik {
namespace {

// The key holds multi-byte UTF-8 characters, so signing and checking must both use its exact
// bytes. The fixture sets it on the server, which is why a token signed with it here passes the
// server's check.
constexpr const char* kKey = "Schlüssel-äöü-1234";

// Handed to RegisterCoreClassesOnce as a function pointer by the fixture's constructor, before
// that constructor creates its first object.
void ProvideClasses() {
  ProvideServiceHostClasses();
  ProvideRequestWorkerClasses();
  ProvideDatabaseClasses();
  ProvideTableClasses();
}

// Gives the time as a count of days in which the Unix epoch is 25569.0, so 43200 seconds after the
// epoch would be 25569.5. One unit is a day: a test that passes now - 0.5 to BuildBearerToken
// means twelve hours ago.
double NowDateTime() {
  const auto seconds = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  return 25569.0 + seconds / 86400.0;
}

// Encodes with "-" and "_" as the last two digits and appends no "=" padding, as the segments of a
// JWT need it. For the single byte "x" (0x78) the loop emits digit 30, "e"; the two bits left are
// zero and give "A", so the result is "eA".
std::string Base64Url(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string result;
  std::uint32_t buffer = 0;
  int bits = 0;
  for (unsigned char c : bytes) {
    // The buffer is never cleared. Bits already emitted move up and fall out of the unsigned
    // 32-bit value, which is well defined, and the mask 0x3F below picks only the six wanted. At
    // most 12 bits are pending at a time.
    buffer = (buffer << 8) | c;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      result += kDigits[(buffer >> bits) & 0x3F];
    }
  }
  // Two or four bits can be left over. They are shifted to the top of a last digit and filled up
  // with zero bits.
  if (bits > 0) result += kDigits[(buffer << (6 - bits)) & 0x3F];
  return result;
}

// Joins a token by hand, for headers and payloads that no signer would produce. The signature is
// appended as given and not encoded, so an empty one leaves a token that ends in a dot.
std::string RawToken(std::string_view header, std::string_view payload, std::string_view signature) {
  return Base64Url(header) + "." + Base64Url(payload) + "." + std::string(signature);
}

// Signs a token whose key, algorithm, issuer and lifetime the caller picks, so that a test can get
// exactly one of them wrong. A negative lifetime gives a token that has already expired.
std::string SignedToken(const std::string& key, const std::string& algorithm, const std::string& issuer,
                        double expiresInDays, const std::string& subject) {
  Poco::JWT::Token token;
  token.setType("JWT");
  token.setIssuedAt(Poco::Timestamp());
  token.setIssuer(issuer);
  // Poco counts time differences in microseconds: 1.0 day becomes 86,400,000,000, and -1 day puts
  // the expiry 24 hours into the past.
  token.setExpiration(Poco::Timestamp() + static_cast<Poco::Timestamp::TimeDiff>(expiresInDays * 86400.0 * 1e6));
  token.setSubject(subject);
  Poco::JWT::Signer signer(key);
  return signer.sign(token, algorithm);
}

// Holds its own copy of what a test compares from a server error, so the checks don't depend on
// the entry in the server's error stack.
struct TReport {
  TVarnikErrorCategorie Categorie;
  std::string Message;
  std::string Source;
};

// One server with a web site "Öffentlich", the user "jürgen" and recorded error reports.
class RequestWorkerTest : public TTempFolderTest {
 protected:
  // The order matters: classes are registered before the server is created, and the server exists
  // before Config() is called, because Config() dereferences FServer. The login name and password
  // set here are the ones behind the accepted "Basic" headers in the tests.
  RequestWorkerTest() : TTempFolderTest("requestworker") {
    RegisterCoreClassesOnce(&ProvideClasses, &RegisterTableServices);
    FServer = TG_Varnik::CreateRoot<TGClass_HTTP_Server>();
    Config().SetJWTKey(kKey);
    Config().SetLogFileFolder(Folder().string());
    CreateGlobalUsersAndGroups();
    TGClass_User* user = GlobalUsersAndGroups()->GetUsers()->AddUser();
    user->SetGUID("{A1B2C3D4-0000-0000-0000-000000000001}");
    user->SetWebLogin("jürgen");
    user->SetDisplayName("Jürgen Müller");
    user->SetAllowWebLogin(true);
    user->SetWebPassword("Gehëim!");
    auto* webSites = dynamic_cast<TGClass_VarnikConfigWebSites*>(Config().ConfigWebSites());
    FSite = static_cast<TGClass_VarnikConfigWebSite*>(
        webSites->AddClassToCollection(TGClass_VarnikConfigWebSite::StaticVarnikClass()));
    FSite->SetName("Öffentlich");
    FSite->SetTmpFileFolder(Folder().string());
  }
  // Undoes CreateGlobalUsersAndGroups. The body runs before the members are destroyed, so the
  // global users are gone while FServer and FWorker still exist.
  ~RequestWorkerTest() override {
    FreeGlobalUsersAndGroups();
  }

  // Returns a changeable configuration from a const method, since the constness of the fixture
  // doesn't reach through the pointer. That lets the const helpers below add publications and lets
  // tests switch settings between two runs.
  TGClass_HTTP_ServerConfig& Config() const { return *FServer->ServerConfig(); }

  // A publication of the server's publisher, open to every user, with its style text.
  void AddPublication(std::string_view name, std::string_view style) const {
    // A failing ASSERT leaves only this helper, not the test that called it, and it compiles only
    // because the helper returns void.
    auto* publisher = dynamic_cast<TGClass_HTTP_DataPublisher*>(Config().DataPublisher());
    ASSERT_NE(publisher, nullptr);
    auto* publication = dynamic_cast<TGClass_PublicationElementSQLExecute*>(
        publisher->GetHTTP_DataPublications()->AddClassToCollection(
            TGClass_PublicationElementSQLExecute::StaticVarnikClass()));
    ASSERT_NE(publication, nullptr);
    publication->SetName(name);
    publication->UserRestrictions()->SetRestrictionsEnabled(false);
    publication->GetWebConfig()->SetStyleDescription(style);
  }

  // Packs a permission token, saved as JSON, into the subject of a signed token.
  // RawDataToken("Pegel") is therefore correctly signed but permits another data set than
  // "Bohrungen", while RawDataToken("Bohrungen", -1) permits the right one but has expired.
  std::string RawDataToken(const std::string& dataSet, double expiresInDays = 1.0) const {
    auto token = TG_Varnik::CreateRoot<TGClass_Permission_Token>();
    token->SetUserLoginName("jürgen");
    token->GetPermission_RawDataSets()->AddString(dataSet);
    // The only configured site is selected by every request, so the token must name it.
    token->GetPermission_Websites()->AddWebsite()->SetName("Öffentlich");
    return SignedToken(kKey, Poco::JWT::Signer::ALGO_HS256, "VarnikWebServer", expiresInDays,
                       token->SaveToClassJSONString());
  }

  // Sends one request through a new worker and returns its response. The worker stays in FWorker
  // afterwards, so a test can ask it for the request type, hash or permission. New reports are
  // appended to FReports and never cleared here: a test that counts them per request has to clear
  // the list itself.
  THTTPResponse Run(TVarnikHTTPRequestType type, const std::string& path, THTTPFields query = {},
                    const std::string& authorization = {}) {
    // Starts from an empty request, as the member would otherwise still carry the Authorization
    // header of the previous run.
    FRequest = THTTPRequest();
    FRequest.Method = "GET";
    FRequest.PathInfo = path;
    FRequest.QueryFields = std::move(query);
    FRequest.Host = "localhost";
    if (!authorization.empty()) FRequest.Headers.emplace_back("Authorization", authorization);
    THTTPResponse response;
    response.StatusCode = 0;  // shows whether the worker set a status
    FWorker = TG_Varnik::CreateRoot<TGClass_HTTP_RequestWorker>();
    TRequestContext context = MakeRequestContext(FRequest, response, type, FServer.get());
    context.Cache = &FCache;
    FWorker->Setup(std::move(context));
    const TGClass_HTTPServerErrors* errors = FServer->ServerErrorStack()->HTTPServerErrors();
    // The server's error stack outlives a single run. Remembering its count first means that the
    // loop below copies only the errors added by this request.
    const std::int32_t known = errors->Count();
    FWorker->Execute();
    // Comes after Execute and before the reports are collected, so errors raised while the
    // deferred answer is written are counted too.
    FWorker->WriteDeferredAnswer();
    // The worker reports to the server's error stack.
    for (std::int32_t i = known; i < errors->Count(); ++i) {
      const TGClass_HTTPServerError* error = errors->Error(i);
      FReports.push_back({error->ErrorType(), error->EMessage(), error->ESource()});
    }
    return response;
  }

  // Declared first, so it is set up before the server and released after everything else. The
  // tests compare English message texts and depend on it.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_HTTP_Server> FServer;
  // Not owned: the site belongs to the collection in the server's configuration. It is the only
  // site unless a test adds another.
  TGClass_VarnikConfigWebSite* FSite = nullptr;
  THTTPRequest FRequest;
  std::unique_ptr<TGClass_HTTP_RequestWorker> FWorker;
  std::vector<TReport> FReports;
  // Shared by all runs of one test, so what one request registers can be looked up after its
  // worker has answered.
  TResponseCache FCache;
};

// Each case changes one thing about an otherwise good header. The scheme must be spelled "Bearer"
// and be followed by exactly one space. The two aged tokens bracket the lifetime: issued half a
// day ago is accepted, two days ago is refused.
TEST_F(RequestWorkerTest, CheckBearerTokenAcceptsOnlyValidHS256Tokens) {
  const double now = NowDateTime();
  const std::string valid = BuildBearerToken(Config(), "Erlaubnis für Jürgen", now);
  // The expiry lies in the year 2100, so the unsigned token built from this payload can't be
  // refused for its age.
  const std::string goodPayload = R"({"iss":"VarnikWebServer","exp":4102444800,"sub":"x"})";
  struct TCase {
    std::string Authorization;
    // No value means that the token is refused, which is different from an accepted token with an
    // empty subject.
    std::optional<std::string> Subject;
  };
  const std::vector<TCase> cases = {
      {"Bearer " + valid, "Erlaubnis für Jürgen"},
      {"Bearer " + BuildBearerToken(Config(), "alt", now - 0.5), "alt"},
      {"bearer " + valid, std::nullopt},
      {"Bearer  " + valid, std::nullopt},
      {"", std::nullopt},
      {"Bearer 'null'", std::nullopt},
      {"Bearer 'NULL'", std::nullopt},
      {"Bearer null", std::nullopt},
      {"Bearer abc.def", std::nullopt},
      {"Bearer " + valid.substr(0, valid.size() - 2), std::nullopt},
      {"Bearer " + BuildBearerToken(Config(), "alt", now - 2.0), std::nullopt},  // expired
      {"Bearer " + SignedToken("anderer Schlüssel", "HS256", "VarnikWebServer", 1, "x"), std::nullopt},
      {"Bearer " + SignedToken(kKey, "HS384", "VarnikWebServer", 1, "x"), std::nullopt},
      {"Bearer " + SignedToken(kKey, "HS256", "Fremder", 1, "x"), std::nullopt},
      {"Bearer " + RawToken(R"({"alg":"none","typ":"JWT"})", goodPayload, ""), std::nullopt},
      {"Bearer " + RawToken(R"({"alg":"HS256","typ":"JWT"})", R"({"iss":"VarnikWebServer","sub":"x"})", "AAAA"),
       std::nullopt},
  };
  for (const TCase& c : cases) {
    THTTPRequest request;
    // The empty case stands for a request without the header, not for one with an empty header.
    if (!c.Authorization.empty()) request.Headers.emplace_back("Authorization", c.Authorization);
    EXPECT_EQ(TGClass_HTTP_RequestWorker::CheckBearerToken(request, Config()), c.Subject) << c.Authorization;
  }
}

// Checks the same header twice, then under another key, then under the first key again. An
// accepted result may be reused only while the key is unchanged, and the refusal in between must
// not stick once the old key is back.
TEST_F(RequestWorkerTest, ATokenCheckedOnceCountsOnlyForTheKeyItWasSignedWith) {
  THTTPRequest request;
  request.Headers.emplace_back("Authorization", "Bearer " + BuildBearerToken(Config(), "einmal", NowDateTime()));
  for (int i = 0; i < 2; ++i) EXPECT_EQ(TGClass_HTTP_RequestWorker::CheckBearerToken(request, Config()), "einmal") << i;
  Config().SetJWTKey("neuer Schlüssel");
  EXPECT_EQ(TGClass_HTTP_RequestWorker::CheckBearerToken(request, Config()), std::nullopt);
  Config().SetJWTKey(kKey);
  EXPECT_EQ(TGClass_HTTP_RequestWorker::CheckBearerToken(request, Config()), "einmal");
}

// A token signed with the right key whose claims the caller sets one by one.
std::string TokenWithClaims(const std::function<void(Poco::JSON::Object&)>& setClaims) {
  Poco::JWT::Token token;
  token.setType("JWT");
  token.setIssuer("VarnikWebServer");
  token.setSubject("x");
  token.setIssuedAt(Poco::Timestamp());
  token.setExpiration(Poco::Timestamp() + static_cast<Poco::Timestamp::TimeDiff>(86400.0 * 1e6));
  // Runs after the defaults are set, so the caller can overwrite or remove any of them, and before
  // signing, so the signature covers the changed claims. A refusal is then due to the claim and
  // not to a broken signature.
  setClaims(token.payload());
  Poco::JWT::Signer signer(kKey);
  return signer.sign(token, Poco::JWT::Signer::ALGO_HS256);
}

// The same token in the standard base64 alphabet: a signature with at least one "-" or "_".
std::string StandardAlphabetSignature(const TGClass_HTTP_ServerConfig& config, double now) {
  // Not every signature contains one of the two special digits. An HS256 signature has 43 digits,
  // so about a quarter of the tokens have neither. Each round changes the subject ("s0", "s1" and
  // so on), which changes the signature, until one fits.
  for (int i = 0;; ++i) {
    const std::string token = BuildBearerToken(config, "s" + std::to_string(i), now);
    // Only the part after the last dot is respelled. Changing the header or payload would change
    // the signed text, and the token would fail for another reason.
    const std::size_t signature = token.rfind('.') + 1;
    if (token.find_first_of("-_", signature) == std::string::npos) continue;
    std::string changed = token;
    for (std::size_t j = signature; j < changed.size(); ++j) {
      // "-" and "+" both stand for digit 62, "_" and "/" for 63, so a decoder that accepts either
      // alphabet would get the same signature bytes from both spellings.
      if (changed[j] == '-') changed[j] = '+';
      if (changed[j] == '_') changed[j] = '/';
    }
    return changed;
  }
}

// Takes valid tokens and alters only their spelling or the JSON type of a claim. Many of the
// refused ones would pass if decoding or number conversion were lenient.
TEST_F(RequestWorkerTest, CheckBearerTokenRefusesLenientSpellingsAndTypes) {
  const double now = NowDateTime();
  const std::string valid = BuildBearerToken(Config(), "x", now);
  // One day ahead in whole seconds since the Unix epoch, the unit of "exp" and "iat". Subtracting
  // 86400 again gives the present for "iat".
  const std::int64_t later = static_cast<std::int64_t>(std::time(nullptr)) + 86400;
  struct TCase {
    std::string Name;
    std::string Token;
    bool Accepted;
  };
  const std::vector<TCase> cases = {
      {"as issued", valid, true},
      {"numbers set explicitly", TokenWithClaims([&](Poco::JSON::Object& claims) {
         // The counterpart to the text cases below: the same values set as numbers are accepted,
         // so those cases fail because of the type alone.
         claims.set("exp", later);
         claims.set("iat", later - 86400);
       }), true},
      {"no iat", TokenWithClaims([](Poco::JSON::Object& claims) { claims.remove("iat"); }), true},
      {"fourth segment", valid + ".x", false},
      {"empty fourth segment", valid + ".", false},
      {"padded signature", valid + "=", false},
      {"padded signature twice", valid + "==", false},
      {"standard alphabet", StandardAlphabetSignature(Config(), now), false},
      {"empty header", valid.substr(valid.find('.')), false},
      {"space inside", valid.substr(0, 5) + " " + valid.substr(5), false},
      {"exp as text", TokenWithClaims([&](Poco::JSON::Object& claims) {
         claims.set("exp", " " + std::to_string(later));
       }), false},
      {"exp as digits only", TokenWithClaims([&](Poco::JSON::Object& claims) {
         claims.set("exp", std::to_string(later));
       }), false},
      {"exp as boolean", TokenWithClaims([](Poco::JSON::Object& claims) { claims.set("exp", true); }), false},
      {"iat as text", TokenWithClaims([&](Poco::JSON::Object& claims) {
         claims.set("iat", std::to_string(later - 86400));
       }), false},
  };
  for (const TCase& c : cases) {
    THTTPRequest request;
    request.Headers.emplace_back("Authorization", "Bearer " + c.Token);
    // Compares acceptance only, because the subjects differ: "x" in most tokens, a counted one in
    // the token from StandardAlphabetSignature.
    EXPECT_EQ(TGClass_HTTP_RequestWorker::CheckBearerToken(request, Config()).has_value(), c.Accepted) << c.Name;
  }
}

// Key, algorithm and issuer are right. "iat" is missing as well, but the "no iat" case above shows
// that this alone is accepted, so it is the absent expiry that counts.
TEST_F(RequestWorkerTest, TokenWithoutExpiryIsRefused) {
  Poco::JWT::Token token;
  token.setIssuer("VarnikWebServer");
  token.setSubject("x");
  Poco::JWT::Signer signer(kKey);
  THTTPRequest request;
  request.Headers.emplace_back("Authorization", "Bearer " + signer.sign(token, "HS256"));
  EXPECT_EQ(TGClass_HTTP_RequestWorker::CheckBearerToken(request, Config()), std::nullopt);
}

TEST_F(RequestWorkerTest, RawDataAnswersOnlyPermittedTokens) {
  // The server's own data helper answers the publication's style, which needs no database.
  AddPublication("Bohrungen", "[\"Bohrungen\"]");
  // Has to be on, since without authentication a request is served even if it carries no token.
  Config().SetUseAuthentication(true);
  struct TCase {
    std::string Authorization;
    int Status;
    std::string Content;
  };
  const std::vector<TCase> cases = {
      {"Bearer " + RawDataToken("Bohrungen"), 200, "[\"Bohrungen\"]"},
      {"Bearer " + RawDataToken("Pegel"), 403, ""},
      {"Bearer " + RawDataToken("Bohrungen", -1), 403, ""},
      {"Bearer 'Null'", 403, ""},
      {"Bearer " + SignedToken("falsch", "HS256", "VarnikWebServer", 1, "{}"), 403, ""},
      {"", 403, ""},
  };
  for (const TCase& c : cases) {
    const THTTPResponse response =
        Run(hrt_RawData, "/RawData", {{"RequestData", "Bohrungen"}, {"Style", "1"}}, c.Authorization);
    EXPECT_EQ(response.StatusCode, c.Status) << c.Authorization;
    EXPECT_EQ(response.Content, c.Content) << c.Authorization;
  }
  // Refers to the last case, the request without a header, whose worker is still held. None of the
  // refusals may leave an entry in the server's error stack.
  EXPECT_EQ(FWorker->RequestPermitted(), false);
  EXPECT_TRUE(FReports.empty());
}

TEST_F(RequestWorkerTest, APermissionOnceDecidedHoldsOnlyForTheSameRequestFields) {
  AddPublication("Bohrungen", "[\"Bohrungen\"]");
  AddPublication("Pegel", "[\"Pegel\"]");
  Config().SetUseAuthentication(true);
  const std::string bearer = "Bearer " + RawDataToken("Bohrungen");
  // All four requests carry the same token. The second repeats the first, the third must not
  // profit from their permission, and the fourth must not inherit the third one's refusal.
  for (const auto& [publication, status] :
       {std::pair{"Bohrungen", 200}, std::pair{"Bohrungen", 200}, std::pair{"Pegel", 403}, std::pair{"Bohrungen", 200}}) {
    const THTTPResponse response = Run(hrt_RawData, "/RawData", {{"RequestData", publication}, {"Style", "1"}}, bearer);
    EXPECT_EQ(response.StatusCode, status) << publication;
  }
}

TEST_F(RequestWorkerTest, WithoutAuthenticationTheMapRunsWithoutToken) {
  Config().SetUseAuthentication(false);
  const TMapRequestDatabase maps(Folder() / "karten", "Karten", {"Karte Süd"});
  // The producer isn't passed to Run. It takes effect by existing, as the tests that set its
  // callbacks show, so it has to stay alive until the request is done.
  const TTestPortalMapProducer producer;
  FSite->SetDBAlias("Karten");
  const THTTPResponse response = Run(hrt_GetMap, "/GetMap");
  EXPECT_EQ(response.StatusCode, 200);
  EXPECT_EQ(response.ContentType, "text/json");
  EXPECT_NE(response.Content.find("\"Name\":\"Karte Süd\""), std::string::npos) << response.Content;
  EXPECT_TRUE(FWorker->RequestPermitted());
}

// The list holds the maps the user may see, by GUID and name; a preview or a result needs a map's
// name, and a map the user may not see is not found.
TEST_F(RequestWorkerTest, TheMapListHoldsTheAllowedMapsAndAMapNeedsItsName) {
  Config().SetUseAuthentication(false);
  const TMapRequestDatabase maps(Folder() / "karten", "Karten", {"Karte Süd", "Intern"});
  TTestPortalMapProducer producer;
  // Hides "Intern" from the user although the database holds it. The list then has one row, and
  // asking for "Intern" by name gives the message of a map that doesn't exist.
  producer.Allowed = [](const TGClass_DocumentItem& AMapDoc, std::string_view) { return AMapDoc.ADC_NAME() != "Intern"; };
  FSite->SetDBAlias("Karten");
  const THTTPResponse list = Run(hrt_GetMap, "/GetMap");
  const nlohmann::json answer = nlohmann::json::parse(list.Content);
  const nlohmann::json& table = answer["FDBS"]["Manager"]["TableList"][0];
  EXPECT_EQ(table["ColumnList"], nlohmann::json::parse(R"([{"class":"Column","Name":"ID","DataType":"WideString","Size":40},
      {"class":"Column","Name":"Name","DataType":"WideString","Size":255}])")) << list.Content;
  ASSERT_EQ(table["RowList"].size(), 1u) << list.Content;
  EXPECT_EQ(table["RowList"][0]["Original"]["Name"], "Karte Süd");
  // A GUID with braces: 32 hex digits, 4 hyphens and 2 braces make 38 characters, which fits the
  // column size of 40.
  EXPECT_EQ(table["RowList"][0]["Original"]["ID"].get<std::string>().size(), 38u);
  EXPECT_TRUE(FReports.empty());

  struct TCase {
    THTTPFields Query;
    std::string Message;
  };
  const std::vector<TCase> refusals = {
      {{{"Thumb", "1"}}, "The following code was expected by the request, but couldn't be found: MapName"},
      {{{"MapName", "Intern"}}, "The map Intern could not be found."},
      {{{"MapName", "Intern"}, {"Thumb", "1"}}, "The map Intern could not be found."},
  };
  for (const TCase& c : refusals) {
    // Without this the count of one report would hold only for the first case.
    FReports.clear();
    Run(hrt_GetMap, "/GetMap", c.Query);
    ASSERT_EQ(FReports.size(), 1u) << c.Message;
    EXPECT_NE(FReports[0].Message.find(c.Message), std::string::npos) << FReports[0].Message;
  }
}

TEST_F(RequestWorkerTest, JSONErrorObjectWithStatus200AndNoReport) {
  Config().SetUseAuthentication(false);
  // The data helper's own error, its quotes escaped; the password masked in the source.
  THTTPResponse response =
      Run(hrt_GetData, "/GetData", {{"RequestData", "Größe \"unbekannt\""}, {"Password", "Gehëim!"}},
          "Basic asO8cmdlbjpHZWjDq2ltIQ==");
  EXPECT_EQ(response.StatusCode, 200);
  EXPECT_EQ(response.ContentType, "text/json");
  // No DBAlias is set on the site in this test, and the message has nothing between "database" and
  // "could". The literal spells out the escaped JSON: quotes as \" and line breaks as \r\n, with
  // the password value replaced by three asterisks.
  EXPECT_EQ(response.Content,
            "{\"jSONVarnikError\":{\"code\":400,\"errormessage\":\"The database  could not be found.\","
            "\"sourcerequest\":\"/GetData?RequestData=Größe \\\"unbekannt\\\"\\r\\nPassword=***\\r\\n\"}}");
  response = Run(hrt_RawData, "/RawData", {{"RequestData", "Größe \"unbekannt\""}});
  EXPECT_EQ(response.Content, JSONErrorText(400, "The publication element [Größe \"unbekannt\"] could not be found.",
                                            "/RawData?RequestData=Größe \"unbekannt\"\r\n"));
  EXPECT_TRUE(FReports.empty());
}

TEST_F(RequestWorkerTest, LoginIssuesTokenOrRefuses) {
  Config().SetUseAuthentication(true);
  // "jürgen:Gehëim!" and "jürgen:falsch" in Base64.
  THTTPResponse response = Run(hrt_Login, "/Login", {}, "Basic asO8cmdlbjpHZWjDq2ltIQ==");
  // A successful login writes the token as plain content and sets neither status nor content type,
  // so the 0 that Run put there is still present.
  ASSERT_EQ(response.StatusCode, 0);
  EXPECT_EQ(response.ContentType, "");
  THTTPRequest withToken;
  withToken.Headers.emplace_back("Authorization", "Bearer " + response.Content);
  // Takes the way of a later request: the issued token must pass the bearer check, and its subject
  // must load as a permission token naming the user.
  const std::optional<std::string> subject = TGClass_HTTP_RequestWorker::CheckBearerToken(withToken, Config());
  ASSERT_TRUE(subject.has_value());
  auto token = TG_Varnik::CreateRoot<TGClass_Permission_Token>();
  token->LoadFromTokenJSONString(*subject);
  EXPECT_EQ(token->UserLoginName(), "jürgen");
  EXPECT_EQ(token->UserDisplayName(), "Jürgen Müller");

  response = Run(hrt_Login, "/Login", {}, "Basic asO8cmdlbjpmYWxzY2g=");
  EXPECT_EQ(response.StatusCode, 401);
  EXPECT_EQ(response.Content, "");
  EXPECT_TRUE(FReports.empty());
}

// The status is 401 in every case, so only the number of password checks can show a difference
// between an unknown name and a wrong password. It must be one for each.
TEST_F(RequestWorkerTest, UnknownUserCostsOnePasswordCheckLikeAWrongPassword) {
  Config().SetUseAuthentication(true);
  int checks = 0;
  PasswordCheckHook().Replace([&checks] { ++checks; });
  struct TCase {
    std::string Name;
    std::string Authorization;
  };
  // "jürgen:falsch", "niemand:falsch" and "JÜRGEN:falsch" in Base64.
  const std::vector<TCase> cases = {
      {"wrong password", "Basic asO8cmdlbjpmYWxzY2g="},
      {"unknown user", "Basic bmllbWFuZDpmYWxzY2g="},
      {"known user in other case", "Basic SsOcUkdFTjpmYWxzY2g="},
  };
  for (const TCase& c : cases) {
    // Starts the count afresh, so that each case is measured alone.
    checks = 0;
    const THTTPResponse response = Run(hrt_Login, "/Login", {}, c.Authorization);
    EXPECT_EQ(response.StatusCode, 401) << c.Name;
    EXPECT_EQ(checks, 1) << c.Name;
  }
  // The hook's function holds a reference to the local counter and must be removed before the test
  // returns. The loop uses EXPECT rather than ASSERT, so this line is reached even when a check
  // fails.
  PasswordCheckHook().Reset();
}

TEST_F(RequestWorkerTest, LoginWithoutCredentialsAnswersLoginPageOrErrorPage) {
  Config().SetUseAuthentication(true);
  // With no login page configured the answer is still status 200, but it holds the error page, and
  // the server gets one report whose source is the path followed by each query field on its own
  // line.
  THTTPResponse response = Run(hrt_Login, "/Login", {{"Sprache", "Deutsch"}});
  EXPECT_EQ(response.StatusCode, 200);
  EXPECT_EQ(response.ContentType, "text/html");
  EXPECT_NE(response.Content.find("Error page"), std::string::npos);
  ASSERT_EQ(FReports.size(), 1u);
  EXPECT_EQ(FReports[0].Categorie, EC_WebService_Config_Error);
  EXPECT_NE(FReports[0].Message.find("There is no login page configured"), std::string::npos);
  EXPECT_EQ(FReports[0].Source, "/Login?Sprache=Deutsch\r\n");

  // The file starts with a UTF-8 byte order mark. The answer must begin with "<p>" at position 0,
  // so the mark has to be dropped, and the placeholder must be replaced by the title.
  WriteBytes("anmeldung.html", "\xEF\xBB\xBF<p>Anmeldung für <#MainPageTitle></p>");
  Config().SetPVPathString(15, PathOf("anmeldung.html"));
  response = Run(hrt_Login, "/Login");
  EXPECT_EQ(response.Content.find("<p>Anmeldung für Varnik Server</p>"), 0u);
  // Still the one report from the first request: the configured page added none.
  EXPECT_EQ(FReports.size(), 1u);
}

TEST_F(RequestWorkerTest, FailingHTMLHandlersAnswerTheErrorPageAndReport) {
  Config().SetUseAuthentication(false);
  auto* layout = static_cast<TGClass_VarnikConfigWebLayout*>(
      FSite->GetLayouts()->AddClassToCollection(TGClass_VarnikConfigWebLayout::StaticVarnikClass()));
  // Gives the portal page request a start layout to open. It then fails because the core is not
  // started, which is the message its case expects.
  layout->SetURLName("Übersicht");
  layout->SetIsStartLayout(true);
  struct TCase {
    TVarnikHTTPRequestType Type;
    std::string Path;
    THTTPFields Query;
    TVarnikErrorCategorie Categorie;
    std::string Message;
  };
  const std::vector<TCase> cases = {
      {hrt_GetImageTools, "/GetImageTools", {{"Maßstab", "500"}}, EC_WebService_Config_Error,
       "GetImageTools is no longer supported."},
      {hrt_GetPortalPage, "/GetPortalPage", {}, EC_Unknown, "Application not fully initialised"},
      {hrt_GetPortalFile, "/GetPortalFile", {{"FILE", "../außen.png"}}, EC_WebService_Config_Error,
       "does not exist"},
      {hrt_ShowDocument, "/ShowDocument", {{"WEBSITE", "Geheim"}}, EC_WebService_URL_Error, "Geheim"},
  };
  for (const TCase& c : cases) {
    FReports.clear();
    const THTTPResponse response = Run(c.Type, c.Path, c.Query, "Basic asO8cmdlbjpHZWjDq2ltIQ==");
    EXPECT_EQ(response.StatusCode, 200) << c.Path;
    EXPECT_EQ(response.ContentType, "text/html") << c.Path;
    EXPECT_NE(response.Content.find("Error page"), std::string::npos) << c.Path;
    ASSERT_EQ(FReports.size(), 1u) << c.Path;
    EXPECT_EQ(FReports[0].Categorie, c.Categorie) << c.Path;
    EXPECT_NE(FReports[0].Message.find(c.Message), std::string::npos) << FReports[0].Message;
    // The question mark is expected even for the portal page case, which has no query fields.
    EXPECT_TRUE(FReports[0].Source.starts_with(c.Path + "?")) << FReports[0].Source;
    // The text is the start of the credentials sent with each request; they must not turn up in
    // the report's source.
    EXPECT_EQ(FReports[0].Source.find("asO8"), std::string::npos);
  }
}

TEST_F(RequestWorkerTest, PortalFileAnswersFilesOfTheTemporaryFolder) {
  // The fixture's folder is also the site's folder for temporary files, which is where the request
  // looks for the name given in FILE.
  WriteBytes("Bild ä.png", "PNG-Daten");
  // A temporary file that is not cached: unregistered by its answer, which deletes it.
  FCache.RegisterTempFile(PathOf("Bild ä.png"), 0, {});
  Config().SetUseAuthentication(false);  // admission and site rights are tested elsewhere
  THTTPResponse response = Run(hrt_GetPortalFile, "/GetPortalFile", {{"FILE", "Bild ä.png"}});
  EXPECT_EQ(response.ContentType, "image/png");
  EXPECT_EQ(response.Content, "PNG-Daten");
  EXPECT_EQ(FCache.Count(), 0u);
  EXPECT_FALSE(std::filesystem::exists(PathOf("Bild ä.png")));
  // A request that names no file gets an empty answer and is not reported as an error.
  response = Run(hrt_GetPortalFile, "/GetPortalFile");
  EXPECT_EQ(response.Content, "");
  EXPECT_TRUE(FReports.empty());
}

// Every request that selects a web site needs that site in the token, not only pages.
TEST_F(RequestWorkerTest, WebSitesOutsideTheTokenAreRefusedForEveryType) {
  WriteBytes("Bild.png", "PNG-Daten");
  auto* webSites = dynamic_cast<TGClass_VarnikConfigWebSites*>(Config().ConfigWebSites());
  auto* closed = static_cast<TGClass_VarnikConfigWebSite*>(
      webSites->AddClassToCollection(TGClass_VarnikConfigWebSite::StaticVarnikClass()));
  closed->SetName("Intern");
  // Both sites use the same folder, so the picture can be found through either, and only the
  // site's name decides between answer and refusal.
  closed->SetTmpFileFolder(Folder().string());
  Config().SetUseAuthentication(true);

  auto token = TG_Varnik::CreateRoot<TGClass_Permission_Token>();
  token->SetUserLoginName("jürgen");
  token->GetPermission_Websites()->AddWebsite()->SetName("Öffentlich");
  const std::string bearer =
      "Bearer " + SignedToken(kKey, Poco::JWT::Signer::ALGO_HS256, "VarnikWebServer", 1, token->SaveToClassJSONString());

  struct TCase {
    TVarnikHTTPRequestType Type;
    std::string Path;
    THTTPFields Query;
  };
  const std::vector<TCase> cases = {
      {hrt_GetPortalFile, "/GetPortalFile", {{"FILE", "Bild.png"}}},
      {hrt_GetMap, "/GetMap", {}},
  };
  for (const TCase& c : cases) {
    THTTPFields open = c.Query;
    open.emplace_back("WEBSITE", "Öffentlich");
    THTTPFields internal = c.Query;
    internal.emplace_back("WEBSITE", "Intern");
    // For the permitted site it only matters that the answer isn't 403. No map database is set up
    // here, so the map request may well end in an error of its own.
    EXPECT_EQ(Run(c.Type, c.Path, open, bearer).StatusCode == 403, false) << c.Path;
    const THTTPResponse refused = Run(c.Type, c.Path, internal, bearer);
    EXPECT_EQ(refused.StatusCode, 403) << c.Path;
    EXPECT_EQ(refused.Content, "") << c.Path;
  }
}

TEST_F(RequestWorkerTest, MapResultRegistersItsTemporaryFileAndCacheOption) {
  Config().SetUseAuthentication(false);
  const TMapRequestDatabase maps(Folder() / "karten", "Karten", {"Süd"});
  TTestPortalMapProducer producer;
  FSite->SetDBAlias("Karten");
  std::string producedFile;
  producer.Result = [&](std::string_view layer, const std::string& file, bool& caching, TG_Varnik& cacheConfig) {
    // The worker chooses the file name and passes it in; it is kept for the checks below. The
    // file's text differs from the returned text on purpose of comparison: the direct answer is
    // the returned string, a later cache hit the file's content.
    producedFile = file;
    PutFileText(file, "{\"Datei\":1}");
    caching = true;
    dynamic_cast<TGClass_WebCacheConfig&>(cacheConfig).SetExpirationTime(5);
    return "{\"Karte\":\"Süd\",\"Ebene\":\"" + std::string(layer) + "\"}";
  };
  const THTTPResponse response = Run(hrt_GetMap, "/GetMap", {{"MapName", "Süd"}, {"LAYER", "Pegel"}});
  EXPECT_EQ(response.StatusCode, 200);
  EXPECT_EQ(response.ContentType, "text/json");
  EXPECT_EQ(response.Content, "{\"Karte\":\"Süd\",\"Ebene\":\"Pegel\"}");
  ASSERT_TRUE(producedFile.starts_with(PathOf("VARNIK_"))) << producedFile;
  EXPECT_TRUE(producedFile.ends_with(".json"));
  // Registered under the request's hash and key, kept by its cache option after the answer.
  EXPECT_EQ(FCache.Count(), 1u);
  THTTPResponse hit;
  ASSERT_TRUE(FCache.Serve(FWorker->RequestHash(), FWorker->Context().CacheKey(), hit));
  EXPECT_EQ(hit.Content, "{\"Datei\":1}");
  // 1440 minutes make a day, so this purges as if five and a half minutes had passed. The cache is
  // given local time here, not the UTC value of NowDateTime.
  FCache.PurgeExpired(LocalNowDateTime() + 5.5 / 1440.0);
  EXPECT_EQ(FCache.Count(), 1u);  // live time 5 minutes
  EXPECT_TRUE(FWorker->CacheOption().DoCaching);
  EXPECT_EQ(FWorker->CacheOption().ExpirationTime, 5);
}

TEST_F(RequestWorkerTest, RequestTypesWithoutAnswerLeaveTheResponseUntouched) {
  for (const TVarnikHTTPRequestType type : {hrt_SetData, hrt_NewData, hrt_Admin}) {
    // The type passed in decides what the worker does, not the path, which stays "/SetData" for
    // all three. The expected status 0 is the value Run sets beforehand.
    const THTTPResponse response = Run(type, "/SetData", {{"Wert", "ä"}});
    EXPECT_EQ(response.StatusCode, 0);
    EXPECT_EQ(response.ContentType, "");
    EXPECT_EQ(response.Content, "");
    EXPECT_TRUE(response.CustomHeaders.empty());
  }
  EXPECT_TRUE(FReports.empty());
}

TEST_F(RequestWorkerTest, RequestHashCoversThePathAndTheRawQueryFields) {
  Run(hrt_SetData, "/SetData", {{"Wert", "ä"}, {"b", "2"}});
  EXPECT_EQ(FWorker->QueryFieldsText(), "Wert=ä\r\nb=2\r\n");
  // The hash input is the path, a line break and the query text, with the fields in the order they
  // were sent and their values not encoded. The type used has no answer of its own, yet the hash
  // is available.
  EXPECT_EQ(FWorker->RequestHash(), StringHash("/SetData\r\nWert=ä\r\nb=2\r\n"));
}

// The default page has no handler result of its own to check, so the test looks at the type the
// worker ends up with: login while authentication is on, the portal page of the default site when
// it is off.
TEST_F(RequestWorkerTest, DefaultPageSwitchesToLoginOrPortalPage) {
  Config().SetUseAuthentication(true);
  Run(hrt_GetDefaultPage, "/");
  EXPECT_EQ(FWorker->RequestType(), hrt_Login);
  ASSERT_EQ(FReports.size(), 1u);
  EXPECT_NE(FReports[0].Message.find("There is no login page configured"), std::string::npos);

  Config().SetUseAuthentication(false);
  FSite->SetIsDefaultWebsite(true);
  auto* layout = static_cast<TGClass_VarnikConfigWebLayout*>(
      FSite->GetLayouts()->AddClassToCollection(TGClass_VarnikConfigWebLayout::StaticVarnikClass()));
  layout->SetURLName("Übersicht");
  layout->SetIsStartLayout(true);
  FReports.clear();
  const THTTPResponse response = Run(hrt_GetDefaultPage, "/");
  EXPECT_EQ(FWorker->RequestType(), hrt_GetPortalPage);
  // The core is not started in this test: the portal page answers its error page.
  EXPECT_EQ(response.ContentType, "text/html");
  ASSERT_EQ(FReports.size(), 1u);
  EXPECT_NE(FReports[0].Message.find("Application not fully initialised"), std::string::npos);
  // The request had no query fields. The default site's name was added on the way and shows up in
  // the report as if it had been sent.
  EXPECT_EQ(FReports[0].Source, "/?WEBSITE=Öffentlich\r\n");
}

}  // namespace
}  // namespace varnik
