// Pictures, portal pages and reports of the demonstration drawn by eight clients at once on the
// executable started with "-demo", raw data and "/Info" in between: every answer is the one the
// same request gets alone, and the service's console holds no ThreadSanitizer report (the
// ThreadSanitizer build of scripts/tsan-drawing.sh; the normal build checks the answers only).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/text/StringBuild.h"
#include "core/text/TextLists.h"
#include "service/tests/support/PortalAnswers.h"
#include "service/tests/support/SpawnedService.h"
#include "service/tests/support/TestWebSite.h"

namespace varnik {
namespace {

constexpr std::size_t kClients = 8;

// What an answer must repeat: a portal page's HTML with its picture's file name normalised (each
// page names a temporary file of its own) and that picture's bytes; "/Info" without its clock.
struct TComparable {
  int Status = 0;
  std::string Type, Disposition, Body, Picture;

  bool operator==(const TComparable&) const = default;
};

// A PDF names the second it was made in: blanked, as everything else must repeat.
std::string WithoutPdfDates(std::string AText) {
  for (const std::string_view key : {"/CreationDate (", "/ModDate ("}) {
    for (std::size_t at = AText.find(key); at != std::string::npos; at = AText.find(key, at + key.size())) {
      const std::size_t end = AText.find(')', at);
      if (end != std::string::npos) AText.erase(at + key.size(), end - at - key.size());
    }
  }
  return AText;
}

class ParallelDrawingTest : public ::testing::Test {
 protected:
  // The demonstration's own site, its pictures in its default temporary folder.
  static void SetUpTestSuite() {
    RegisterCoreClassesOnce(&ProvideLayoutTestClasses);
    FService = std::make_unique<TSpawnedService>("varnik-parallel-drawing");
    FService->NewConfiguration()->SaveVarnikClassToFile((FService->Folder().Bin() / "VarnikService.cfg").string());
    FService->Start("-demo");
    if (HasFatalFailure()) return;
    FToken = FService->DemoUserToken();
    const std::map<std::string, std::string> ids =
        ObjectIDsByLongName(Request("/GetData?WEBSITE=VarnikDemo&RequestData=ObjectMeta").Body);
    for (const char* name : {"B1", "B2", "B3"}) {
      const auto it = ids.find(std::string("Borehole ") + name);
      ASSERT_NE(it, ids.end()) << name;
      ASSERT_EQ(it->second.size(), 16u) << it->second;
      FObjectIDs[name] = it->second;
    }
  }
  static void TearDownTestSuite() {
    if (FService) FService->Stop();
    FService.reset();
  }
  static TAnswer Request(std::string_view ATarget) { return Get(FService->HTTPPort(), ATarget, "Bearer " + FToken); }

  // The mix of the clients, each request as docs/demo.md writes it.
  static std::vector<std::string> Targets() {
    const auto site = [](std::string_view APath, const std::string& AQuery) {
      return std::string(APath) + "?WEBSITE=VarnikDemo&" + AQuery;
    };
    std::vector<std::string> targets;
    for (const char* name : {"B1", "B2", "B3"}) {
      const std::string& id = FObjectIDs.at(name);
      const std::string log = "LAYOUT=Log&PRJID=" + id.substr(0, 6) + "&LOCID=" + std::to_string(std::stoi(id.substr(6, 4)));
      targets.push_back(site("/GetImage", log));
      targets.push_back(site("/GetImage", log + "&ImageType=PDF"));
    }
    targets.push_back(site("/GetPortalPage", "LAYOUT=Log&ObjectID1=" + FObjectIDs.at("B3") + "&QLConfig1=447~Param1=200"));
    targets.push_back(site("/GetPortalPage", "LAYOUT=Demo"));
    targets.push_back(site("/GetPortalReport", "LAYOUTLIST=Reports&REPORTNAME=Logs&ObjectID1=" + FObjectIDs.at("B1") +
                                                   "&ObjectID2=" + FObjectIDs.at("B2") + "&ObjectID3=" + FObjectIDs.at("B3")));
    targets.push_back(site("/GetImage", "LAYOUT=DemoSection"));
    targets.push_back("/Info");
    targets.push_back("/RawData?RequestData=DemoProjects&Dataformat=csv");
    return targets;
  }

  static TComparable Comparable(const TAnswer& AAnswer) {
    TComparable result{AAnswer.Status, HeadValue(AAnswer.Head, "Content-Type"),
                       HeadValue(AAnswer.Head, "Content-Disposition"), WithoutPdfDates(AAnswer.Body), {}};
    result.Body = std::regex_replace(result.Body, std::regex("<div id=\"footer\">[^<]*</div>"), "<div id=\"footer\"></div>");
    std::smatch image;
    if (!std::regex_search(AAnswer.Body, image, std::regex("src=\"http://[^/\"]*(/getportalfile\\?)([^\"]*)\""))) return result;
    result.Picture = Request(image[1].str() + image[2].str()).Body;
    const std::string block = std::regex_replace(UnscrambleLinkParams(image[2].str()), std::regex("FILE=[^&]*"), "FILE=*");
    result.Body = ReplaceAll(result.Body, image[2].str(), block);
    return result;
  }

  // The blocks of the running (or last) process's console that ThreadSanitizer wrote, each with
  // its stacks.
  static std::vector<std::string> RaceReports() {
    const std::string console = FService->Console();
    std::vector<std::string> reports;
    const std::string separator = "==================\n";
    for (std::size_t at = console.find("WARNING: ThreadSanitizer:"); at != std::string::npos;
         at = console.find("WARNING: ThreadSanitizer:", at + 1)) {
      const std::size_t end = console.find(separator, at);
      reports.push_back(console.substr(at, end == std::string::npos ? std::string::npos : end - at));
    }
    return reports;
  }

  static inline std::unique_ptr<TSpawnedService> FService;
  static inline std::string FToken;
  static inline std::map<std::string, std::string> FObjectIDs;
};

TEST_F(ParallelDrawingTest, EightClientsGetTheAnswersOfOneAlone) {
  const std::vector<std::string> targets = Targets();
  std::vector<TComparable> alone;
  for (const std::string& target : targets) {
    alone.push_back(Comparable(Request(target)));
    const TComparable& answer = alone.back();
    ASSERT_EQ(answer.Status, 200) << target;
    // An error page would repeat as well: each request must answer what it asks for.
    EXPECT_EQ(answer.Body.find("Error page"), std::string::npos) << target << "\n" << answer.Body.substr(0, 400);
    if (answer.Type == "text/html" && target.starts_with("/GetPortalPage")) {
      EXPECT_EQ(answer.Picture.substr(1, 3), "PNG") << target;
    }
  }

  // A fresh process for the clients: what the drawing builds or caches on first use (fonts,
  // signs, definitions) is then built while eight requests ask for it. The token stays valid:
  // the key is the configuration's.
  std::vector<std::string> reports = RaceReports();
  FService->Start("-demo");
  ASSERT_FALSE(HasFatalFailure());

  // Each client starts at a request of its own, so different drawings meet.
  std::vector<std::vector<std::string>> differences(kClients);
  std::vector<std::thread> clients;
  for (std::size_t client = 0; client < kClients; ++client)
    clients.emplace_back([&, client] {
      for (std::size_t i = 0; i < targets.size(); ++i) {
        const std::size_t k = (client * 5 + i) % targets.size();
        const TComparable answer = Comparable(Request(targets[k]));
        if (answer == alone[k]) continue;
        differences[client].push_back(targets[k] + ": status " + std::to_string(answer.Status) + ", " +
                                      std::to_string(answer.Body.size()) + " bytes, picture " +
                                      std::to_string(answer.Picture.size()) + " bytes (alone: " +
                                      std::to_string(alone[k].Body.size()) + ", " + std::to_string(alone[k].Picture.size()) +
                                      ")\n" + answer.Body.substr(0, 300));
      }
    });
  for (std::thread& client : clients) client.join();
  for (std::size_t client = 0; client < kClients; ++client)
    for (const std::string& target : differences[client]) ADD_FAILURE() << "client " << client << ": " << target;

  // Stopped first: a race of the service's end is reported too.
  FService->Stop();
  for (std::string& report : RaceReports()) reports.push_back(std::move(report));
  for (const std::string& report : reports) ADD_FAILURE() << report;
  EXPECT_TRUE(reports.empty()) << reports.size() << " ThreadSanitizer reports";
}

}  // namespace
}  // namespace varnik
