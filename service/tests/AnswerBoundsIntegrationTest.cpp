// Drawn answers on the executable with a 1,000 m borehole: a long PDF beside "/Info", the page
// bounds of a PDF and a report, a client that hangs up, "RELOADCONFIG" during a long report and a
// burst of large PNGs against the memory budget.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/util/ClassStream.h"
#include "service/RequestHistory.h"
#include "service/tests/support/LongBoreholeService.h"

namespace varnik {
namespace {

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;

constexpr std::int64_t kMemoryBudget = std::int64_t{512} << 20;
constexpr int kRequestFinishTimeout = 2;

double SecondsSince(TClock::time_point AStart) {
  return std::chrono::duration<double>(TClock::now() - AStart).count();
}

// "/Info" every 100 ms from a thread of its own until stopped: each answer's status and seconds.
class TInfoPoller {
 public:
  explicit TInfoPoller(std::uint16_t APort)
      : FThread([this, APort] {
          while (!FStop) {
            const auto start = TClock::now();
            const int status = Get(APort, "/Info").Status;
            const double seconds = SecondsSince(start);
            {
              std::lock_guard<std::mutex> guard(FLock);
              FStatuses.push_back(status);
              FSeconds.push_back(seconds);
            }
            std::this_thread::sleep_for(100ms);
          }
        }) {}
  ~TInfoPoller() { Stop(); }

  void Stop() {
    FStop = true;
    if (FThread.joinable()) FThread.join();
  }
  std::vector<int> Statuses() const { return FStatuses; }
  // The answers other than 200: refused, timed out or 503.
  std::ptrdiff_t Unanswered() const {
    return std::count_if(FStatuses.begin(), FStatuses.end(), [](int AStatus) { return AStatus != 200; });
  }
  double WorstSeconds() const { return FSeconds.empty() ? 0 : *std::max_element(FSeconds.begin(), FSeconds.end()); }

 private:
  std::atomic<bool> FStop{false};
  std::mutex FLock;
  std::vector<int> FStatuses;
  std::vector<double> FSeconds;
  std::thread FThread;
};

// One suite per set of settings: CTest runs each test in a process of its own, with its own
// service.
template <class TSuite>
class TLongBoreholeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterCoreClassesOnce(&ProvideLayoutTestClasses);
    FService = std::make_unique<TLongBoreholeService>(TSuite::kFolderPrefix, TSuite::Settings());
    FService->StartWithLongBorehole();
  }
  static void TearDownTestSuite() { FService.reset(); }
  void SetUp() override {
    if (FService == nullptr || FService->Pid() <= 0) GTEST_SKIP() << "the service did not start";
  }

  static TLongBoreholeService& Service() { return *FService; }
  static bool LoggedLimit(const std::string& ALimit, std::string_view APath) {
    return Service().Logged({"The answer exceeds the limit of " + ALimit, " |" + std::string(APath) + "?"});
  }
  static void ExpectErrorPage(const TAnswer& AAnswer) {
    EXPECT_EQ(AAnswer.Status, 200);
    ASSERT_FALSE(AAnswer.Body.starts_with("%PDF")) << "a PDF of " << AAnswer.Body.size() << " bytes";
    EXPECT_NE(AAnswer.Body.find("Error page"), std::string::npos) << AAnswer.Body.substr(0, 300);
  }

  static inline std::unique_ptr<TLongBoreholeService> FService;
};

// The default page and time bounds.
class LongBoreholeTest : public TLongBoreholeTest<LongBoreholeTest> {
 public:
  static constexpr std::string_view kFolderPrefix = "varnik-long-borehole";
  static std::vector<std::string> Settings() {
    return {"ImageMemoryBudget=" + std::to_string(kMemoryBudget),
            "RequestFinishTimeout=" + std::to_string(kRequestFinishTimeout)};
  }
};

// Pages per object of the report "Logs" with the long B2: its log at 1:100 takes 46 pages.
class SmallPageBoundTest : public TLongBoreholeTest<SmallPageBoundTest> {
 public:
  static constexpr std::string_view kFolderPrefix = "varnik-page-bound";
  static std::vector<std::string> Settings() { return {"MaxAnswerPages=300"}; }
};

// The finished and running items of the request history, read over the administration channel;
// a transmission frees the finished items it sent, so the items seen are gathered by the caller.
std::vector<std::unique_ptr<TGClass_HTTP_RequestHistoryItem>> HistoryItems(std::uint16_t AAdminPort) {
  std::vector<std::unique_ptr<TGClass_HTTP_RequestHistoryItem>> items;
  TAdminClient admin(AAdminPort);
  if (!admin.Send("GET_RequestHistory\n")) return items;
  const std::optional<std::string> stream = admin.ReadObject();
  if (!stream) return items;
  TVarnikStream bytes(std::vector<std::uint8_t>(stream->begin(), stream->end()));
  auto history = TG_Varnik::CreateRoot<TGClass_HTTP_RequestHistory>();
  history->LoadVarnikClassFromStream(bytes);
  const TGClass_HTTP_RequestHistoryItems& loaded = *history->HTTP_RequestHistoryItems();
  for (std::int32_t i = 0; i < loaded.Count(); ++i) {
    auto item = TG_Varnik::CreateRoot<TGClass_HTTP_RequestHistoryItem>();
    item->SetRequestName(loaded.Item(i)->RequestName());
    item->SetParamInfo(loaded.Item(i)->ParamInfo());
    item->SetStartTime(loaded.Item(i)->StartTime());
    item->SetFinishTime(loaded.Item(i)->FinishTime());
    items.push_back(std::move(item));
  }
  return items;
}

// A GET on a connection of its own that the caller closes when it likes.
int SendRequest(std::uint16_t APort, const std::string& ATarget, const std::string& AAuthorization) {
  const int s = ConnectLoopback(APort);
  const std::string request =
      "GET " + ATarget + " HTTP/1.0\r\nHost: localhost\r\nAuthorization: " + AAuthorization + "\r\n\r\n";
  if (s >= 0) ::send(s, request.data(), request.size(), MSG_NOSIGNAL);
  return s;
}

TEST_F(LongBoreholeTest, ANineHundredPagePdfLeavesInfoAnsweringWithinHalfASecond) {
  std::atomic<bool> drawn{false};
  TAnswer pdf;
  const auto start = TClock::now();
  std::thread drawing([&] {
    pdf = Service().Request(Service().LogImage(5, "ImageType=PDF&Scale=5"));
    drawn = true;
  });
  TInfoPoller info(Service().HTTPPort());
  while (!drawn) std::this_thread::sleep_for(10ms);
  const double drawingSeconds = SecondsSince(start);
  info.Stop();
  drawing.join();

  ASSERT_EQ(pdf.Status, 200);
  ASSERT_TRUE(pdf.Body.starts_with("%PDF")) << pdf.Body.substr(0, 300);
  const std::filesystem::path file = Service().Folder().Root / "long.pdf";
  PutFileText(file, pdf.Body);
  const int pages = PdfPageCount(file);
  EXPECT_GE(pages, 900);
  EXPECT_LE(pages, 1000);
  // Seconds of drawing, so "/Info" was asked many times while the pages were made.
  EXPECT_GE(info.Statuses().size(), 10u) << drawingSeconds << " s";
  EXPECT_EQ(info.Unanswered(), 0) << "of " << info.Statuses().size();
  EXPECT_LT(info.WorstSeconds(), 0.5) << "over " << info.Statuses().size() << " answers, " << drawingSeconds << " s";
}

// The well column stops at 1,000 pages; at 1:1 the borehole would need far more.
TEST_F(LongBoreholeTest, ScaleOneAnswersTheThousandPageErrorAndNoPdf) {
  const TAnswer answer = Service().Request(Service().LogImage(5, "ImageType=PDF&Scale=1"));
  ExpectErrorPage(answer);
  EXPECT_TRUE(Service().Logged({"The answer exceeds the limit of", "1000", " |/GetImage?"})) << Service().EventLog();
}

TEST_F(LongBoreholeTest, AClientThatHangsUpLeavesTheProcessIdleAndItsEntryCancelled) {
  const double cpuBefore = Service().CpuSeconds();
  // At 1:10 the borehole takes some 470 pages, seconds of work.
  const int s = SendRequest(Service().HTTPPort(), Service().LogImage(5, "ImageType=PDF&Scale=10"),
                            Service().Authorization());
  ASSERT_GE(s, 0);
  std::this_thread::sleep_for(500ms);
  ::close(s);
  std::this_thread::sleep_for(1s);
  const double cpuAfterASecond = Service().CpuSeconds();
  EXPECT_GT(cpuAfterASecond - cpuBefore, 0.1) << "the drawing did not run";
  // The drawing notices the hang-up at its next page; on a loaded machine a page takes longer,
  // so idleness is waited for, within a bound far below the drawing's own seconds.
  double busy = 0;
  EXPECT_TRUE(WaitFor(
      [&] {
        const double from = Service().CpuSeconds();
        std::this_thread::sleep_for(500ms);
        busy = Service().CpuSeconds() - from;
        return busy < 0.03;
      },
      4s))
      << "the process still works after the client left: " << busy << " s of CPU in half a second";

  std::optional<std::string> params;
  EXPECT_TRUE(WaitFor(
      [&] {
        for (const auto& item : HistoryItems(Service().AdminPort()))
          if (item->RequestName() == "/GetImage" && !item->Running() &&
              item->ParamInfo().find("Scale=10") != std::string::npos)
            params = item->ParamInfo();
        return params.has_value();
      },
      5s));
  ASSERT_TRUE(params.has_value()) << "no finished /GetImage of the request in the history";
  EXPECT_NE(params->find("cancelled: the client closed the connection"), std::string::npos) << *params;
}

TEST_F(LongBoreholeTest, ThirtyTwoLargePngsStayWithinTheBudgetAndMemoryComesBack) {
  // The first drawing's lasting state (fonts, signs, the layout) is no part of the burst.
  ASSERT_EQ(Service().Request(Service().LogImage(4, "")).Status, 200);
  const std::int64_t beforeKB = Service().ResetPeakKB();
  const std::string target = Service().LogImage(4, "Resolution=5000");
  std::vector<TAnswer> answers(32);
  {
    std::vector<std::jthread> clients;
    for (TAnswer& answer : answers) clients.emplace_back([&] { answer = Service().Request(target); });
  }
  const std::int64_t peakKB = Service().StatusKB("VmHWM");
  for (const TAnswer& answer : answers) {
    ASSERT_EQ(answer.Status, 200) << answer.Body.substr(0, 300);
    EXPECT_EQ(PngSize(answer.Body), (std::pair<std::uint32_t, std::uint32_t>{3535, 5000}));
  }
  EXPECT_LE(static_cast<double>(peakKB - beforeKB) * 1024, 1.5 * static_cast<double>(kMemoryBudget))
      << "peak growth " << (peakKB - beforeKB) / 1024 << " MiB";
  std::int64_t residentKB = 0;
  EXPECT_TRUE(WaitFor(
      [&] {
        residentKB = Service().StatusKB("VmRSS");
        return residentKB - beforeKB <= 100 * 1024;
      },
      5s))
      << "resident " << residentKB / 1024 << " MiB against " << beforeKB / 1024 << " MiB before the burst";
}

// Last of its suite: the reload leaves the report running.
TEST_F(LongBoreholeTest, AReloadDuringALongReportAnswersWithinItsBoundAndInfoIsServed) {
  // 40 times B2: some 1,800 pages, many seconds of drawing.
  const int report = SendRequest(Service().HTTPPort(), Service().B2Report(40), Service().Authorization());
  ASSERT_GE(report, 0);
  std::this_thread::sleep_for(1s);
  char byte = 0;
  ASSERT_LT(::recv(report, &byte, 1, MSG_PEEK | MSG_DONTWAIT), 0) << "the report is not running any longer";
  TInfoPoller info(Service().HTTPPort());
  TAdminClient admin(Service().AdminPort());
  const auto start = TClock::now();
  const std::string reply = admin.Command("RELOADCONFIG");
  const double seconds = SecondsSince(start);
  // Requests that arrived during the reload are answered after it.
  std::this_thread::sleep_for(500ms);
  info.Stop();
  ::close(report);

  EXPECT_FALSE(reply.empty());
  EXPECT_LT(seconds, kRequestFinishTimeout + 2.0) << reply;
  ASSERT_FALSE(info.Statuses().empty());
  EXPECT_EQ(info.Unanswered(), 0) << "of " << info.Statuses().size();
  EXPECT_EQ(Get(Service().HTTPPort(), "/Info").Status, 200);
}

// 8 times B2: 369 pages over the bound of 300.
TEST_F(SmallPageBoundTest, AReportOverTheBoundAnswersTheLimitMessage) {
  const TAnswer answer = Service().Request(Service().B2Report(8));
  ExpectErrorPage(answer);
  EXPECT_TRUE(LoggedLimit("MaxAnswerPages = 300.", "/GetPortalReport")) << Service().EventLog();
}

}  // namespace
}  // namespace varnik
