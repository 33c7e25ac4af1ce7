// The request manager in process: admission, the history of executed requests, the response
// cache (its key, its timer purge, its temporary files) and the HTTP module's dispatch.
#include "service/http/RequestManager.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/app/UsersAndGroups.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/Identifiers.h"
#include "core/text/TextLists.h"
#include "database/DatabaseClasses.h"
#include "graphics/document/WebLayoutConfig.h"
#include "model/tables/TableClasses.h"
#include "sql/CommandLog.h"
#include "service/ErrorStack.h"
#include "service/HttpServerObject.h"
#include "service/RequestHistory.h"
#include "service/ServiceClasses.h"
#include "service/VarnikServiceCore.h"
#include "service/data/WebSites.h"
#include "service/host/HttpServerAdapter.h"
#include "service/http/HttpModule.h"
#include "service/http/LoginCheck.h"
#include "service/http/PermissionToken.h"
#include "service/http/RequestWorker.h"
#include "service/tests/support/HookGate.h"
#include "service/tests/support/MapRequestSupport.h"

namespace varnik {
namespace {

// The two literals join into one line without a break, and the admission test compares the whole
// body with it, so a single blank changed in the server's answer fails that test.
constexpr std::string_view kMethodNotAllowed =
    "<body>Method not allowed. User authentication is enabled. Please login to Varnik Server before requesting "
    "data.</body>";
// Times are doubles that count days, so a minute is 1/1440 of one. The purge test adds multiples
// of this to a clock reading.
constexpr double kMinute = 1.0 / 1440.0;

// Passed to RegisterCoreClassesOnce, which the fixture calls before it creates the service; the
// server gets its request manager from these registered classes.
void ProvideClassesForManagerTests() {
  ProvideServiceHostClasses();
  ProvideDatabaseClasses();
  ProvideTableClasses();
  ProvideRequestWorkerClasses();
  ProvideRequestManagerClasses();
}

// Fills both forms of the query: {"a","1"} and {"b","2"} give the text "a=1&b=2" and two field
// pairs. Nothing is escaped, so a name or value with '&' or '=' in it would make the two forms
// disagree.
THTTPRequest MakeRequest(std::string path, const std::vector<std::pair<std::string, std::string>>& fields,
                         std::string authorization = {}) {
  THTTPRequest request;
  request.Method = "GET";
  request.PathInfo = std::move(path);
  for (const auto& [name, value] : fields) {
    if (!request.Query.empty()) request.Query += '&';
    request.Query += name + "=" + value;
    request.QueryFields.emplace_back(name, value);
  }
  // An empty authorization means no header at all, which is a different case from a header without
  // a token. Otherwise the request gets the raw header and is also passed through
  // ParseAuthorization.
  if (!authorization.empty()) {
    request.Headers.emplace_back("Authorization", authorization);
    ParseAuthorization(authorization, request);
  }
  return request;
}

// What the map producer of the data helper did, and what it should do next.
struct TMapProducerState {
  // Guards the fields below, since the producer can run on a thread started by std::async while
  // the test thread reads them.
  std::mutex Lock;
  int Calls = 0;
  bool DoCaching = true;
  // In minutes; the producer passes it on to the cache configuration of the request.
  std::uint32_t ExpirationTime = 5;
  // Path given to the latest producer call. A cache hit leaves it unchanged, because the producer
  // does not run then.
  std::string LastTempFile;
};

// One state for the whole process, created on first use. It outlives each test, so MapCacheTest
// resets the counter and the options in its constructor; the last path stays until the producer
// runs again.
TMapProducerState& MapProducer() {
  static TMapProducerState state;
  return state;
}

// Builds a service with one web site whose folders lie in the test's temporary folder. Tests hand
// requests straight to the manager through Run, without a network, and then look at the answer,
// the history, the error stack and the cache.
class RequestManagerTest : public TTempFolderTest {
 protected:
  RequestManagerTest() : TTempFolderTest("reqmgr") {
    RegisterCoreClassesOnce(&ProvideClassesForManagerTests, &RegisterTableServices);
    FService = TG_Varnik::CreateRoot<TGClass_VarnikService>();
    // Logs go to the temporary folder. ExecuteFailureFinishesTheItemAndReleasesTheLock changes
    // this setting to make the writing of an error report fail.
    Config().SetLogFileFolder(Folder().string());
    std::filesystem::create_directories(Folder() / "tmp");
    auto* sites = dynamic_cast<TGClass_VarnikConfigWebSites*>(Config().ConfigWebSites());
    // The static_cast holds because the collection is asked to add exactly this class.
    auto* site = static_cast<TGClass_VarnikConfigWebSite*>(
        sites->AddClassToCollection(TGClass_VarnikConfigWebSite::StaticVarnikClass()));
    site->SetName("Grundwasser");
    site->SetWebSiteRoot(PathOf("site") + "/");
    site->SetTmpFileFolder(PathOf("tmp") + "/");
  }

  TGClass_HTTP_Server& Server() const { return *FService->HTTP_Server(); }
  TGClass_HTTP_ServerConfig& Config() const { return *Server().ServerConfig(); }
  // The tests need the concrete class for ManageRequest, CachedEntryCount and
  // PurgeExpiredCacheEntries, so this accessor requires that the registered manager is of that
  // class.
  TGClass_HTTP_RequestManager& Manager() const {
    return *dynamic_cast<TGClass_HTTP_RequestManager*>(Server().RequestManager());
  }
  std::int32_t HistoryCount() const { return Server().RequestHistory()->ItemCount(); }
  // The newest item by start, not by finish: a login that starts first and ends last is not the
  // one returned. Needs a history that is not empty. The item belongs to the history, so fetch it
  // again after further requests instead of keeping the pointer.
  TGClass_HTTP_RequestHistoryItem* LastHistoryItem() const {
    const TGClass_HTTP_RequestHistoryItems* items = Server().RequestHistory()->HTTP_RequestHistoryItems();
    return items->Item(items->Count() - 1);
  }
  int MapCalls() const {
    const std::lock_guard lock(MapProducer().Lock);
    return MapProducer().Calls;
  }
  // Returns a copy made under the lock, so the caller can use the path while another request runs
  // the producer.
  std::string LastTempFile() const {
    const std::lock_guard lock(MapProducer().Lock);
    return MapProducer().LastTempFile;
  }
  // Starts with a new response each time, so nothing of an earlier answer can show up in a later
  // one. The caller chooses the type, and the path does not decide it here. What ManageRequest
  // throws reaches the test.
  THTTPResponse Run(const THTTPRequest& request, TVarnikHTTPRequestType type) const {
    THTTPResponse response;
    Manager().ManageRequest(request, response, type);
    return response;
  }
  // Two calls with the same arguments give the same path, query and requester, and so the same
  // cache key. The map name is the one that MapCacheTest's database is set up with.
  static THTTPRequest MapRequest(std::string path = "/GetMap", std::string authorization = {}) {
    return MakeRequest(std::move(path), {{"MapName", "Übersicht"}, {"LAYER", "Brunnen"}}, std::move(authorization));
  }
  // Signs with the key of the server's own configuration. The default time is read anew at each
  // call; a time two days back yields an expired token.
  std::string Bearer(const std::string& permission, double now = LocalNowDateTime()) const {
    return "Bearer " + BuildBearerToken(Config(), permission, now);
  }

  // Fixes the message language, because tests compare message text such as the line of a cancelled
  // request. Declared before FService, it is destroyed after it.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  // Owns the server and with it the configuration, the history and the manager; resetting it also
  // ends the cache and its files.
  std::unique_ptr<TGClass_VarnikService> FService;
};

// The map requests of a configured database as the cache's subject: its producer writes the
// temporary file and sets the cache option as the state says, counting its calls.
class MapCacheTest : public RequestManagerTest {
 protected:
  MapCacheTest() {
    {
      // The state is shared by all tests of the process, so counts and options left by an earlier
      // one are cleared here. The block lets go of the lock before the rest of the setup.
      TMapProducerState& state = MapProducer();
      const std::lock_guard lock(state.Lock);
      state.Calls = 0;
      state.DoCaching = true;
      state.ExpirationTime = 5;
    }
    // The same alias is given to FMaps below, which ties the web site to the test database.
    dynamic_cast<TGClass_VarnikConfigWebSites*>(Config().ConfigWebSites())->WebSite(0)->SetDBAlias("Karten");
    // Captures nothing and reaches its state through MapProducer(), so it does not depend on the
    // lifetime of the fixture object.
    FProducer.Result = [](std::string_view, const std::string& ATempFile, bool& ADoCaching, TG_Varnik& ACacheConfig) {
      TMapProducerState& state = MapProducer();
      const std::lock_guard lock(state.Lock);
      ++state.Calls;
      state.LastTempFile = ATempFile;
      // The file deliberately holds other text than the returned string. An answer with "Karte"
      // therefore came from the cached file, and one with "Ergebnis" from a producer run.
      PutFileText(ATempFile, "{\"Karte\":\"Müll\"}");
      ADoCaching = state.DoCaching;
      dynamic_cast<TGClass_WebCacheConfig&>(ACacheConfig).SetExpirationTime(state.ExpirationTime);
      return std::string("{\"Ergebnis\":\"Größe\"}");
    };
  }

  TMapRequestDatabase FMaps{Folder() / "karten", "Karten", {"Übersicht"}};
  TTestPortalMapProducer FProducer;
};

// The fixture never creates a manager itself; it must be there once the service exists, point back
// to the same server and start with an empty cache.
TEST_F(RequestManagerTest, ServerHoldsTheManagerThroughTheClassRegistry) {
  ASSERT_NE(Server().RequestManager(), nullptr);
  EXPECT_EQ(Server().RequestManager()->GetVarnikClassRegGUID(), 1229);
  EXPECT_EQ(Manager().Server(), &Server());
  EXPECT_EQ(Manager().CachedEntryCount(), 0u);
}

// Ten bad headers times seven types make 70 requests, all refused before a history item or an
// error entry is created. The path stays the same throughout, so the type alone selects the
// admission check.
TEST_F(RequestManagerTest, AdmissionRefusesTheSevenTypesWithoutAValidToken) {
  Config().SetUseAuthentication(true);
  // Used only for its signing key: the token built from it has the same permission and time as the
  // valid one, so the signature is the only reason to refuse it.
  auto otherKey = TG_Varnik::CreateRoot<TGClass_HTTP_ServerConfig>();
  const double now = LocalNowDateTime();
  const std::string valid = BuildBearerToken(Config(), "Zugang-ä", now);
  struct TCase {
    std::string Authorization;
    const char* What;
  };
  const std::vector<TCase> refused = {
      {"", "no header"},
      {"Bearer 'null'", "null token"},
      {"Bearer 'NULL'", "null token, upper case"},
      {"bearer " + valid, "scheme in lower case"},
      {"Bearer  " + valid, "two blanks"},
      {"Bearer " + BuildBearerToken(*otherKey, "Zugang-ä", now), "signed with another key"},
      {"Bearer " + BuildBearerToken(Config(), "Zugang-ä", now - 2.0), "expired"},
      {"Bearer abc.def.ghi", "malformed"},
      {"Bearer ", "empty token"},
      {"Basic QWRtaW46Z2VoZWlt", "Basic credentials"},
  };
  const std::vector<TVarnikHTTPRequestType> tokenTypes = {hrt_GetImage,      hrt_GetImageTools,   hrt_GetPortalPage,
                                                          hrt_GetPortalFile, hrt_GetPortalData,   hrt_GetPortalReport,
                                                          hrt_ShowDocument};
  for (const TCase& c : refused) {
    for (TVarnikHTTPRequestType type : tokenTypes) {
      THTTPRequest request = MakeRequest("/GetImage", {{"Ort", "Köln"}});
      // Appended by hand, without the parsing that MakeRequest does, so admission has only the raw
      // header to go by.
      if (!c.Authorization.empty()) request.Headers.emplace_back("Authorization", c.Authorization);
      const THTTPResponse response = Run(request, type);
      EXPECT_EQ(response.StatusCode, 405) << c.What << " type " << type;
      EXPECT_EQ(response.ContentType, "text/html") << c.What;
      EXPECT_EQ(response.Content, kMethodNotAllowed) << c.What;
    }
  }
  // Checked before the admitted request below, which raises both counts to 1.
  EXPECT_EQ(HistoryCount(), 0);
  EXPECT_EQ(Server().ServerErrorStack()->HTTPServerErrors()->Count(), 0);

  // A valid token passes admission: the worker runs and answers its own error page.
  const THTTPResponse admitted = Run(MakeRequest("/GetImageTools", {}, "Bearer " + valid), hrt_GetImageTools);
  EXPECT_NE(admitted.StatusCode, 405);
  EXPECT_EQ(HistoryCount(), 1);
  EXPECT_EQ(Server().ServerErrorStack()->HTTPServerErrors()->Count(), 1);  // OnError reached the stack
}

TEST_F(RequestManagerTest, EncodedBlockDecodingToNulIsRefusedBeforeTheWorkerRuns) {
  // A block travels as a field without "=": the server's decoding gives it an empty value.
  const auto withBlock = [](const std::string& plain) {
    // The block is added to the query text and to the field list, so both forms of the request
    // carry it as they would after the server has parsed it.
    THTTPRequest request = MakeRequest("/RawData", {{"a", "1"}});
    const std::string block = ScrambleLinkParams(plain);
    request.Query += "&" + block;
    request.QueryFields.emplace_back(block, "");
    return request;
  };
  struct TCase {
    std::string Plain;
    int Status;
  };
  // Built by length, because a plain "\0" literal converted to std::string would end at once and
  // add nothing to the cases.
  const std::string nul(1, '\0');
  // The NUL is looked for in values, in names and in a block nested inside another, so decoding
  // has to go on until no block is left. A trailing NUL is trimmed away: "b=2" plus NUL counts as
  // "b=2", passes this check and gets the worker's 403 like the last case.
  const std::vector<TCase> cases = {
      {"b=2&c=x" + nul + "y", 400},
      {"b" + nul + "=2", 400},
      {"b=2&" + ScrambleLinkParams("c=" + nul + "x"), 400},
      // Ends are trimmed off a decoded entry, NUL with them.
      {"b=2" + nul, 403},
      {"b=2&c=3", 403},
  };
  for (const TCase& c : cases) {
    const THTTPResponse response = Run(withBlock(c.Plain), hrt_RawData);
    EXPECT_EQ(response.StatusCode, c.Status) << ScrambleLinkParams(c.Plain);
    EXPECT_TRUE(response.Content.empty());
  }
  // Only the admitted requests reach the history.
  EXPECT_EQ(HistoryCount(), 2);
}

// These types run although authentication is on and no token is sent; the three history items show
// that the worker was reached. A raw data request also passes admission, but the worker then
// refuses it, hence 403 and not 405.
TEST_F(RequestManagerTest, TypesWithoutAdmissionRunWithoutAToken) {
  Config().SetUseAuthentication(true);
  for (TVarnikHTTPRequestType type : {hrt_SetData, hrt_NewData, hrt_Admin}) {
    const THTTPResponse response = Run(MakeRequest("/SetData", {}), type);
    EXPECT_NE(response.StatusCode, 405) << type;
    EXPECT_TRUE(response.Content.empty()) << type;
  }
  EXPECT_EQ(HistoryCount(), 3);
  // The worker checks these itself: 403 with no content.
  const THTTPResponse raw = Run(MakeRequest("/RawData", {{"a", "1"}}), hrt_RawData);
  EXPECT_EQ(raw.StatusCode, 403);
  EXPECT_TRUE(raw.Content.empty());
}

// Run returns only after the request is done, so the item can be checked as finished at once. The
// parameters are searched for within ParamInfo, which leaves their order and line ends open.
TEST_F(RequestManagerTest, HistoryRecordsEachExecutedRequest) {
  Config().SetUseAuthentication(false);
  Run(MakeRequest("/SetData", {{"Ort", "Köln"}, {"Tiefe", "12,5"}}), hrt_SetData);
  ASSERT_EQ(HistoryCount(), 1);
  const TGClass_HTTP_RequestHistoryItem* item = LastHistoryItem();
  EXPECT_EQ(item->RequestName(), "/SetData");
  EXPECT_NE(item->ParamInfo().find("Ort=Köln"), std::string::npos);
  EXPECT_NE(item->ParamInfo().find("Tiefe=12,5"), std::string::npos);
  EXPECT_FALSE(item->Running());
  EXPECT_GE(item->FinishTime(), item->StartTime());
  EXPECT_NE(item->HashCode(), 0);
}

// Requests n=0 to n=1000 fill the history exactly. One more drops n=0, so n=1 becomes the oldest
// and the new request the last.
TEST_F(RequestManagerTest, HistoryKeepsAtMost1001Items) {
  Config().SetUseAuthentication(false);
  for (int i = 0; i < 1001; ++i) Run(MakeRequest("/SetData", {{"n", std::to_string(i)}}), hrt_SetData);
  ASSERT_EQ(HistoryCount(), 1001);
  Run(MakeRequest("/NewData", {{"n", "letzte"}}), hrt_NewData);
  EXPECT_EQ(HistoryCount(), 1001);
  const TGClass_HTTP_RequestHistoryItems* items = Server().RequestHistory()->HTTP_RequestHistoryItems();
  const std::string oldest = items->Item(0)->ParamInfo();
  // The line end belongs to the comparison: with "n=1" alone, n=10 or n=100 would pass as well.
  EXPECT_TRUE(oldest.starts_with("n=1\r") || oldest.starts_with("n=1\n")) << oldest;
  EXPECT_EQ(LastHistoryItem()->RequestName(), "/NewData");
}

// A drawing whose client has gone answers nothing: no error page, nothing in the error stack, and
// its history item says it was cancelled. With its client there the same request is answered
// its error page.
TEST_F(RequestManagerTest, ACancelledDrawingAnswersNothingAndItsHistorySaysSo) {
  Config().SetUseAuthentication(false);
  const auto errorCount = [&] { return Server().ServerErrorStack()->HTTPServerErrors()->Count(); };
  const std::string cancelledLine = "cancelled: the client closed the connection\r\n";
  for (const auto& [path, type] : {std::pair{"/GetImage", hrt_GetImage}, std::pair{"/GetPortalReport", hrt_GetPortalReport}}) {
    // Counts are compared with this value because the error stack keeps the entries of the
    // previous loop round.
    const std::int32_t errorsBefore = errorCount();
    THTTPRequest request = MakeRequest(path, {{"WEBSITE", "Grundwasser"}});
    const THTTPResponse answered = Run(request, type);
    EXPECT_FALSE(answered.Content.empty()) << path;
    EXPECT_EQ(errorCount(), errorsBefore + 1) << path;
    EXPECT_FALSE(LastHistoryItem()->ParamInfo().ends_with(cancelledLine)) << path;

    // The flag is set before the run, so the client counts as gone from the start. Otherwise the
    // request is the one answered above, and any difference comes from the flag.
    request.Cancel = std::make_shared<std::atomic<bool>>(true);
    const THTTPResponse cancelled = Run(request, type);
    EXPECT_TRUE(cancelled.Content.empty()) << path << ": " << cancelled.Content;
    // Still one more than before: that entry is from the answered run, and the cancelled one added
    // none.
    EXPECT_EQ(errorCount(), errorsBefore + 1) << path;
    EXPECT_FALSE(LastHistoryItem()->Running()) << path;
    EXPECT_TRUE(LastHistoryItem()->ParamInfo().ends_with(cancelledLine)) << LastHistoryItem()->ParamInfo();
  }
}

TEST_F(RequestManagerTest, ExecuteFailureFinishesTheItemAndReleasesTheLock) {
  Config().SetUseAuthentication(false);
  // A log folder that is a file: the error page's report fails to write and escapes Execute.
  PutFileText(PathOf("keinordner"), "x");
  Config().SetLogFileFolder(PathOf("keinordner"));
  EXPECT_ANY_THROW(Run(MakeRequest("/GetImageTools", {}), hrt_GetImageTools));
  ASSERT_EQ(HistoryCount(), 1);
  // The exception left ManageRequest, yet the item must not stay open: it would be shown as
  // running for good.
  EXPECT_FALSE(LastHistoryItem()->Running());
  // Succeeds only if the failed request gave the lock back. The temporary lock is released at the
  // end of this expression, so the next request can take it.
  EXPECT_TRUE(std::unique_lock(GlobalRequestLock(), std::try_to_lock).owns_lock());
  // Restored first, so the following request shows that the manager still works after the failure.
  Config().SetLogFileFolder(Folder().string());
  Run(MakeRequest("/SetData", {}), hrt_SetData);
  EXPECT_EQ(HistoryCount(), 2);
}

// The key is made of path, query and requester. A hit returns the file's text with a content type
// taken from the file's extension, and neither runs the producer nor adds a history item.
TEST_F(MapCacheTest, CachedFileIsServedOnlyForTheSameKey) {
  Config().SetUseAuthentication(false);
  const THTTPResponse first = Run(MapRequest(), hrt_GetMap);
  EXPECT_EQ(first.Content, "{\"Ergebnis\":\"Größe\"}");
  ASSERT_EQ(MapCalls(), 1);
  EXPECT_TRUE(std::filesystem::exists(LastTempFile()));
  EXPECT_EQ(Manager().CachedEntryCount(), 1u);
  EXPECT_EQ(HistoryCount(), 1);

  // Same path, query and requester: answered from the file, nothing executed or recorded.
  const THTTPResponse hit = Run(MapRequest(), hrt_GetMap);
  EXPECT_EQ(MapCalls(), 1);
  EXPECT_EQ(hit.Content, "{\"Karte\":\"Müll\"}");
  EXPECT_EQ(hit.ContentType, MimeTypeFromFileExt(LastTempFile()));
  EXPECT_EQ(HistoryCount(), 1);

  // The hash alone never serves: another path or another requester runs the request.
  struct TCase {
    THTTPRequest Request;
    const char* What;
  };
  // The last two differ only in the permission inside the token. The requester is part of the key
  // even though authentication is off here.
  const std::vector<TCase> misses = {
      {MapRequest("/GetMapAndere"), "other path"},
      {MapRequest("/GetMap", Bearer("Nutzer-Ä")), "with a token"},
      {MapRequest("/GetMap", Bearer("Nutzer-Ö")), "with another token"},
  };
  int calls = 1;
  for (const TCase& c : misses) {
    Run(c.Request, hrt_GetMap);
    // Each case must run the producer once more, so the count goes to 2, 3 and 4.
    EXPECT_EQ(MapCalls(), ++calls) << c.What;
  }
  // The first entry plus three misses: each got an entry of its own and replaced no other.
  EXPECT_EQ(Manager().CachedEntryCount(), 4u);
}

TEST_F(MapCacheTest, WithAuthenticationAHitNeedsTheChecksOfAMiss) {
  Config().SetUseAuthentication(true);
  // Makes the permission text for a token: a user and the one web site that user may open, in the
  // class's JSON form.
  const auto permissionOf = [](const char* user, const char* site) {
    auto token = TG_Varnik::CreateRoot<TGClass_Permission_Token>();
    token->SetUserLoginName(user);
    token->GetPermission_Websites()->AddWebsite()->SetName(site);
    return token->SaveToClassJSONString();
  };
  // Built once and used for both requests, because a token built later could differ in its time
  // and would then be another requester.
  const std::string permitted = Bearer(permissionOf("jürgen", "Grundwasser"));
  Run(MapRequest("/GetMap", permitted), hrt_GetMap);
  ASSERT_EQ(MapCalls(), 1);
  EXPECT_EQ(Run(MapRequest("/GetMap", permitted), hrt_GetMap).Content, "{\"Karte\":\"Müll\"}");
  EXPECT_EQ(MapCalls(), 1);

  struct TCase {
    std::string Authorization;
    const char* What;
  };
  // A matching map is already cached, yet these requesters get neither the file nor a new run: the
  // producer count stays at 1. The answer is 403, as this type is not among those that admission
  // refuses with 405.
  const std::vector<TCase> refused = {
      {"", "no token"},
      {"Bearer 'null'", "null token"},
      {Bearer(permissionOf("jürgen", "Grundwasser"), LocalNowDateTime() - 2.0), "expired"},
  };
  for (const TCase& c : refused) {
    const THTTPResponse response = Run(MapRequest("/GetMap", c.Authorization), hrt_GetMap);
    EXPECT_EQ(response.StatusCode, 403) << c.What;
    EXPECT_TRUE(response.Content.empty()) << c.What;
  }
  EXPECT_EQ(MapCalls(), 1);
}

// With caching turned down by the producer, the file is gone by the time Run returns. The path
// that is not empty shows that there was a file, and the second run shows that no entry was kept.
TEST_F(MapCacheTest, TemporaryFileIsDeletedUnlessCached) {
  Config().SetUseAuthentication(false);
  MapProducer().DoCaching = false;
  Run(MapRequest(), hrt_GetMap);
  ASSERT_EQ(MapCalls(), 1);
  EXPECT_FALSE(LastTempFile().empty());
  EXPECT_FALSE(std::filesystem::exists(LastTempFile()));
  EXPECT_EQ(Manager().CachedEntryCount(), 0u);
  Run(MapRequest(), hrt_GetMap);
  EXPECT_EQ(MapCalls(), 2);
}

// The file is removed without the manager's knowledge, so its entry is still there. The lookup
// must check the file as well and run the request again.
TEST_F(MapCacheTest, MissingCachedFileIsNotServed) {
  Config().SetUseAuthentication(false);
  Run(MapRequest(), hrt_GetMap);
  std::filesystem::remove(LastTempFile());
  Run(MapRequest(), hrt_GetMap);
  EXPECT_EQ(MapCalls(), 2);
}

// The entry's own time lies between the two clock readings. Cases that must keep it, apart from
// the first, count from the earlier reading and the one that must drop it from the later, so the
// result does not depend on how long the request took.
TEST_F(MapCacheTest, PurgeDropsEntriesOlderThanTheirLiveTime) {
  Config().SetUseAuthentication(false);
  const double before = LocalNowDateTime();
  Run(MapRequest(), hrt_GetMap);
  const double after = LocalNowDateTime();
  const std::string file = LastTempFile();
  struct TCase {
    double Now;
    bool Kept;
  };
  // Live time 5 minutes: kept while at most 5 whole minutes have elapsed.
  const std::vector<TCase> cases = {
      {after, true},
      {before + 5 * kMinute, true},
      {before + 5.9 * kMinute, true},
      {after + 6 * kMinute + 1.0 / 86400.0, false},
  };
  for (const TCase& c : cases) {
    // The time is passed in, so minutes can go by without waiting.
    Manager().PurgeExpiredCacheEntries(c.Now);
    EXPECT_EQ(Manager().CachedEntryCount(), c.Kept ? 1u : 0u) << (c.Now - before) / kMinute;
    EXPECT_EQ(std::filesystem::exists(file), c.Kept);
  }
  Run(MapRequest(), hrt_GetMap);
  EXPECT_EQ(MapCalls(), 2);
}

TEST_F(MapCacheTest, CacheHitDoesNotWaitForTheGlobalLock) {
  Config().SetUseAuthentication(false);
  // Fills the cache before the lock is taken; a miss would need the lock itself.
  Run(MapRequest(), hrt_GetMap);
  const std::lock_guard busy(GlobalRequestLock());
  auto hit = std::async(std::launch::async, [this] { return Run(MapRequest(), hrt_GetMap); });
  // Ready while this thread still holds the lock, which a hit that waited for it could not be.
  ASSERT_EQ(hit.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(hit.get().Content, "{\"Karte\":\"Müll\"}");
}

// The information page is made after the global lock is let go, from values copied under it,
// while other requests run under the lock: every page is whole, every request has its history
// item and each item is finished. (Run under ThreadSanitizer as well.)
TEST_F(RequestManagerTest, InformationPagesAnswerBesideLockedRequests) {
  Config().SetUseAuthentication(false);
  // This text must come back as the title of every information page.
  Config().SetPVString(9, "Messnetz Ölfeld");
  auto* site = dynamic_cast<TGClass_VarnikConfigWebSites*>(Config().ConfigWebSites())->WebSite(0);
  auto* layout = static_cast<TGClass_VarnikConfigWebLayout*>(
      site->GetLayouts()->AddClassToCollection(TGClass_VarnikConfigWebLayout::StaticVarnikClass()));
  layout->SetIsStartLayout(true);
  // 4 times 60 pages and 60 locked requests make 300 history items. That is below the bound of
  // 1001, so none is dropped and the total can be compared exactly.
  constexpr int kPageThreads = 4;
  constexpr int kPagesEach = 60;
  constexpr int kLockedRequests = 60;
  std::vector<std::future<std::vector<THTTPResponse>>> pages;
  for (int t = 0; t < kPageThreads; ++t) {
    pages.push_back(std::async(std::launch::async, [this] {
      std::vector<THTTPResponse> answers;
      for (int i = 0; i < kPagesEach; ++i) answers.push_back(Run(MakeRequest("/Info", {}), hrt_GetInfoPage));
      return answers;
    }));
  }
  // Runs on the test's own thread while the page threads are at work.
  for (int i = 0; i < kLockedRequests; ++i) Run(MakeRequest("/SetData", {{"n", std::to_string(i)}}), hrt_SetData);
  for (auto& thread : pages) {
    // get() waits for the thread, so the history is read below only when no request is running any
    // more.
    for (const THTTPResponse& answer : thread.get()) {
      EXPECT_EQ(answer.ContentType, "text/html");
      EXPECT_NE(answer.Content.find("<title>Messnetz Ölfeld</title>"), std::string::npos);
      EXPECT_NE(answer.Content.find("getportalpage?WEBSITE=Grundwasser"), std::string::npos) << answer.Content;
      EXPECT_EQ(answer.Content.find("<#"), std::string::npos);
    }
  }
  ASSERT_EQ(HistoryCount(), kPageThreads * kPagesEach + kLockedRequests);
  const TGClass_HTTP_RequestHistoryItems* items = Server().RequestHistory()->HTTP_RequestHistoryItems();
  for (std::int32_t i = 0; i < items->Count(); ++i) EXPECT_FALSE(items->Item(i)->Running()) << i;
}

TEST_F(MapCacheTest, FreeingTheManagerDeletesCachedFiles) {
  Config().SetUseAuthentication(false);
  Run(MapRequest(), hrt_GetMap);
  const std::string file = LastTempFile();
  ASSERT_TRUE(std::filesystem::exists(file));
  FService.reset();  // also stops the cache timer
  EXPECT_FALSE(std::filesystem::exists(file));
  // The fixture's accessors rely on FService being set, so it gets a service again.
  FService = TG_Varnik::CreateRoot<TGClass_VarnikService>();
}

// ---- Logins ----

// Holds every password check at the hook until released, counting the checks held at once.
class TPasswordCheckGate : public THookGate {
 public:
  // Create the gate before starting any login, so that the first password check already meets it.
  TPasswordCheckGate() : THookGate(PasswordCheckHook()) {}
};

// Adds one user who may log in through the web. Users and groups are global to the process, so the
// destructor frees them and the next test starts without them.
class LoginManagerTest : public RequestManagerTest {
 protected:
  LoginManagerTest() {
    Config().SetUseAuthentication(true);
    CreateGlobalUsersAndGroups();
    TGClass_User* user = GlobalUsersAndGroups()->GetUsers()->AddUser();
    user->SetWebLogin("jürgen");
    user->SetAllowWebLogin(true);
    // A cheap hash: the gate holds the check, not the iteration count.
    user->SetPVString(TGClass_User::WebPasswordIdent, HashWebPassword("Gehëim!", 1000));
  }
  ~LoginManagerTest() override { FreeGlobalUsersAndGroups(); }

  // "jürgen:Gehëim!" and "jürgen:falsch" in Base64.
  static constexpr const char* kRightPassword = "Basic asO8cmdlbjpHZWjDq2ltIQ==";
  // The same user as above, so a 401 comes from the password and not from an unknown name.
  static constexpr const char* kWrongPassword = "Basic asO8cmdlbjpmYWxzY2g=";
};

TEST_F(LoginManagerTest, RequestIsAnsweredWhileALoginChecksItsPassword) {
  TPasswordCheckGate gate;
  auto login = std::async(std::launch::async, [this] { return Run(MakeRequest("/Login", {}, kRightPassword), hrt_Login); });
  // Without this wait the second request could be finished before the login has reached its
  // password check, and the test would show nothing.
  ASSERT_TRUE(gate.WaitForHeld(1));

  // The login is executing, its check held; another request still runs under the global lock.
  auto info = std::async(std::launch::async, [this] { return Run(MakeRequest("/Info", {}), hrt_GetInfoPage); });
  const bool answered = info.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
  // Opened before the result is asserted: a failed ASSERT leaves the test, and a future from
  // std::async waits in its destructor for a login that would still be held.
  gate.Open();
  ASSERT_TRUE(answered);
  EXPECT_EQ(info.get().ContentType, "text/html");

  const THTTPResponse token = login.get();
  EXPECT_EQ(token.StatusCode, 200);
  THTTPRequest withToken = MakeRequest("/GetMap", {}, "Bearer " + token.Content);
  // The body of a successful login is the bare token, which must be accepted as it stands in a
  // later request.
  EXPECT_TRUE(TGClass_HTTP_RequestWorker::CheckBearerToken(withToken, Config()).has_value());
  // Both executed; the login started first and finished last.
  ASSERT_EQ(HistoryCount(), 2);
  EXPECT_EQ(LastHistoryItem()->RequestName(), "/Info");
}

TEST_F(LoginManagerTest, PasswordChecksRunAtMostTheirBoundAtOnceAndFailuresAnswer401) {
  const int slots = static_cast<int>(PasswordChecksAtOnce());
  // hardware_concurrency may return 0 when the number is unknown; that counts as one core.
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // Examples: 1 core gives 1 slot, 4 cores give 2 + 1 = 3, and 16 cores give 2 + 2 = 4.
  EXPECT_EQ(slots, std::min(cores, 2 + std::max(1, cores / 8))) << cores << " cores";
  TPasswordCheckGate gate;
  std::vector<std::future<THTTPResponse>> logins;
  // Two more logins than slots, so there are some that have to wait.
  for (int i = 0; i < slots + 2; ++i) {
    logins.push_back(std::async(std::launch::async, [this] {
      return Run(MakeRequest("/Login", {}, kWrongPassword), hrt_Login);
    }));
  }
  ASSERT_TRUE(gate.WaitForHeld(slots));
  // Two at the requests' priority; the others only take a core that no request wants.
  EXPECT_EQ(gate.InsideIdle(), slots - std::min(slots, 2));
  gate.Open();
  for (auto& login : logins) {
    const THTTPResponse response = login.get();
    EXPECT_EQ(response.StatusCode, 401);
    EXPECT_TRUE(response.Content.empty());
  }
  // Read after all logins have ended, so it also covers the two that came in after the gate was
  // opened.
  EXPECT_EQ(gate.Most(), slots);
  EXPECT_EQ(HistoryCount(), slots + 2);
}

TEST_F(LoginManagerTest, FailedLoginsOfOneAddressArePacedAndOthersAreNot) {
  // Returns the status and the time taken, so that a delayed login can be told from a refused one.
  const auto login = [this](const char* AAddress, const char* ACredentials) {
    THTTPRequest request = MakeRequest("/Login", {}, ACredentials);
    request.RemoteAddr = AAddress;
    const auto start = std::chrono::steady_clock::now();
    const int status = Run(request, hrt_Login).StatusCode;
    return std::pair(status, std::chrono::steady_clock::now() - start);
  };
  const auto start = std::chrono::steady_clock::now();
  // Five failures in a row are the allowance of one address.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(login("192.0.2.56", kWrongPassword).first, 401);
  // The address's allowance is used up: even the right password waits its turn; another
  // address does not.
  const auto [otherStatus, otherTime] = login("192.0.2.57", kRightPassword);
  EXPECT_EQ(otherStatus, 200);
  // Half a second is well below the one second that a paced login would have to wait.
  EXPECT_LT(otherTime, std::chrono::milliseconds(500));
  // Pacing delays but does not refuse: the right password is still accepted once its turn has
  // come.
  EXPECT_EQ(login("192.0.2.56", kRightPassword).first, 200);
  // Its turn came a second after the first five, however long their checks took.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(990));
}

// ---- The HTTP module ----

class HttpModuleTest : public RequestManagerTest {
 protected:
  // The module's handler takes no service as an argument and works on the global one, so the log
  // folder and the web app are set there and not in FService.
  HttpModuleTest() {
    CreateVarnikService({});
    VarnikService()->HTTP_Server()->ServerConfig()->SetLogFileFolder(Folder().string());
    auto* settings =
        dynamic_cast<TGClass_HTTP_JScriptSettings*>(VarnikService()->HTTP_Server()->ServerConfig()->JScriptSettings());
    auto* app = static_cast<TGClass_HTTP_WebApp*>(
        settings->GetHTTP_WebApps()->AddClassToCollection(TGClass_HTTP_WebApp::StaticVarnikClass()));
    app->SetURLPathInfo("MyApp");
  }
  // After NothingHappensWithoutAService this is the second call, so freeing must also work when
  // there is no service left.
  ~HttpModuleTest() override { FreeVarnikService(); }

  static THTTPResponse Dispatch(const std::string& path) {
    THTTPResponse response;
    // 0 is no HTTP status, so finding it afterwards means that nothing set one.
    response.StatusCode = 0;
    VarnikHTTPModuleDefaultHandlerAction(MakeRequest(path, {}), response);
    return response;
  }
};

TEST_F(HttpModuleTest, PathReachesItsRequestType) {
  // A precondition of the table: the 405 entries appear only while authentication is on, which a
  // new service must have by default.
  ASSERT_TRUE(VarnikService()->HTTP_Server()->ServerConfig()->UseAuthentication());
  struct TCase {
    std::string Path;
    int Status;  // 405: a token type; 403: refused by the worker (web app); 0: nothing answered
  };
  // Paths match regardless of case but only as a whole: a trailing slash or a further part after
  // the name must not reach the type. Those cases carry -1, which accepts every status except 405
  // and 403.
  const std::vector<TCase> cases = {
      {"/GetImage", 405}, {"/getimage", 405}, {"/SHOWDOCUMENT", 405}, {"/GetImage/", -1},
      {"/myapp", 403},    {"/MyApp/index.html", -1}, {"/SetData", 0},     {"/newdata", 0},
  };
  for (const TCase& c : cases) {
    const THTTPResponse response = Dispatch(c.Path);
    if (c.Status >= 0)
      EXPECT_EQ(response.StatusCode, c.Status) << c.Path;
    else
      EXPECT_TRUE(response.StatusCode != 405 && response.StatusCode != 403) << c.Path;
  }
}

// The handler must return with the response untouched, so the status is still the 0 that Dispatch
// put there.
TEST_F(HttpModuleTest, NothingHappensWithoutAService) {
  FreeVarnikService();
  const THTTPResponse response = Dispatch("/GetImage");
  EXPECT_EQ(response.StatusCode, 0);
  EXPECT_TRUE(response.Content.empty());
}

}  // namespace
}  // namespace varnik
