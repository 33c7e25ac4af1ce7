// The portal pages of the demonstration on the executable started with "-demo" and nothing
// configured: each page asked twice answers its HTML twice, each answer's picture link a PNG
// that decodes, served from the site's default temporary folder; the working folder stays empty.
// The start page leads to the log, the section, the site plan, the charts and the report.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "service/host/DemoLayout.h"
#include "service/host/DemoLogLayout.h"
#include "service/host/DemoPiperLayout.h"
#include "service/host/DemoQuickViewLayout.h"
#include "service/host/DemoRegressionLayout.h"
#include "service/host/DemoSectionLayout.h"
#include "service/host/DemoSitePlanLayout.h"
#include "service/host/DemoStart.h"
#include "service/host/DemoTimeLineLayout.h"
#include "service/host/DemoXYLayout.h"
#include "service/tests/support/DemoServiceTest.h"
#include "service/tests/support/LogTestSite.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

class DemoPortalPagesTest : public TDemoServiceTest<DemoPortalPagesTest> {
 public:
  static constexpr std::string_view kFolderPrefix = "varnik-demo-portal-pages";

 protected:
  static void SetUpTestSuite() {
    TDemoServiceTest::SetUpTestSuite();
    if (HasFatalFailure()) return;
    const std::map<std::string, std::string> ids =
        ObjectIDsByLongName(Request("/GetData?WEBSITE=VarnikDemo&RequestData=ObjectMeta").Body);
    for (const char* name : {"Borehole B1", "Borehole North 1"})
      if (ids.contains(name)) FObjectIDs[name] = ids.at(name);
  }

  // Every layout of the demonstration as a portal page over a borehole it draws, and the log
  // with a quick setting as docs/demo.md asks for it.
  static std::vector<std::string> PageTargets() {
    const auto page = [](std::string_view ALayout, const std::string& AMore) {
      return "/GetPortalPage?WEBSITE=" + std::string(kDemoWebSiteName) + "&LAYOUT=" + std::string(ALayout) + AMore;
    };
    const std::string b1 = "&ObjectID1=" + FObjectIDs["Borehole B1"];
    const std::string north = "&ObjectID1=" + FObjectIDs["Borehole North 1"];
    std::vector<std::string> targets = {page(kDemoLayoutName, ""), page(kDemoObjectLayoutName, b1),
                                        page(kDemoObjectsLayoutName, b1), page(kDemoLogLayoutName, b1),
                                        page(kDemoLogLayoutName, b1 + "&QLConfig1=447~Param1=200"),
                                        page(kDemoSectionLayoutName, ""), page(kDemoSitePlanLayoutName, "")};
    for (const std::string_view chart : {kDemoXYLayoutName, kDemoPiperLayoutName, kDemoQuickViewLayoutName,
                                         kDemoRegressionLayoutName, kDemoTimeLineLayoutName})
      targets.push_back(page(chart, north));
    return targets;
  }

  // The target of a page's picture link, empty without one.
  static std::string PictureTarget(const std::string& APage) {
    std::smatch image;
    if (!std::regex_search(APage, image, std::regex("<img src=\"http://[^/\"]*(/getportalfile\\?[^\"]*)\""))) return {};
    return image[1].str();
  }

  static inline std::map<std::string, std::string> FObjectIDs;
};

TEST_F(DemoPortalPagesTest, EachPageAskedTwiceAnswersItsPageAndItsPicture) {
  ASSERT_EQ(FObjectIDs.size(), 2u);
  const fs::path temp = FService->Folder().ProgramData() / "PORTAL" / "TEMP" / std::string(kDemoWebSiteName);
  ASSERT_TRUE(fs::is_directory(temp)) << FService->Console();
  EXPECT_EQ(fs::status(temp).permissions() & fs::perms::all, fs::perms::owner_all);
  for (const std::string& target : PageTargets()) {
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(target + " #" + std::to_string(i + 1));
      const TAnswer page = Request(target);
      ASSERT_EQ(page.Status, 200);
      ASSERT_EQ(HeadValue(page.Head, "Content-Type"), "text/html") << page.Body.substr(0, 200);
      EXPECT_EQ(page.Body.find("Error page"), std::string::npos) << page.Body.substr(0, 400);
      const std::string link = PictureTarget(page.Body);
      ASSERT_FALSE(link.empty()) << page.Body;
      const TAnswer picture = Request(link);
      EXPECT_EQ(HeadValue(picture.Head, "Content-Type"), "image/png") << picture.Body.substr(0, 400);
      const TPagePicture decoded = DecodePage(picture.Body);
      EXPECT_GT(decoded.Width, 0);
      EXPECT_GT(decoded.Height, 0);
    }
  }
  // Every page and picture request wrote its files into the temporary folder, none beside the service.
  EXPECT_TRUE(fs::is_empty(FService->Folder().Work()))
      << fs::directory_iterator(FService->Folder().Work())->path();
}

// Each link of the start page's portal page, as the browser follows it, answers its page or the
// report; the page as PDF names every link and shows the project's plan inside the margin.
TEST_F(DemoPortalPagesTest, TheStartPageLinksAnswerTheLogSectionSitePlanChartsAndReport) {
  const TAnswer page = Request("/GetPortalPage?WEBSITE=" + std::string(kDemoWebSiteName) + "&LAYOUT=Demo");
  ASSERT_EQ(page.Status, 200) << page.Body;
  std::vector<std::string> links;
  const std::regex area("<AREA SHAPE=RECT COORDS=\"[0-9,]+\" HREF=\"http://[^/\"]*(/[^\"]*)\"");
  for (auto it = std::sregex_iterator(page.Body.begin(), page.Body.end(), area); it != std::sregex_iterator(); ++it)
    links.push_back((*it)[1].str());
  ASSERT_EQ(links.size(), 6u) << page.Body;
  std::size_t pages = 0, reports = 0;
  for (const std::string& link : links) {
    SCOPED_TRACE(link);
    const TAnswer answer = Request(link);
    ASSERT_EQ(answer.Status, 200) << answer.Body.substr(0, 400);
    EXPECT_EQ(answer.Body.find("Error page"), std::string::npos) << answer.Body.substr(0, 400);
    if (link.starts_with("/getportalpage?")) {
      ++pages;
      const std::string picture = PictureTarget(answer.Body);
      ASSERT_FALSE(picture.empty()) << answer.Body;
      EXPECT_GT(DecodePage(Request(picture).Body).Width, 0);
    } else if (link.starts_with("/getportalreport?")) {
      ++reports;
      EXPECT_EQ(HeadValue(answer.Head, "Content-Type"), "application/pdf");
    }
  }
  EXPECT_EQ(pages, 5u);
  EXPECT_EQ(reports, 1u);

  const TAnswer pdf = Request("/GetImage?WEBSITE=" + std::string(kDemoWebSiteName) + "&LAYOUT=Demo&ImageType=PDF");
  ASSERT_EQ(pdf.Status, 200) << pdf.Body.substr(0, 400);
  const fs::path file = FService->Folder().Root / "Demo.pdf";
  PutFileText(file, pdf.Body);
  const std::vector<TPdfPage> sheets = PdfPages(file);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(WordsOutsideMargin(sheets.front(), 5.0), "");
  EXPECT_EQ(OverlappingWords(sheets.front()), "");
  const std::string shown = PdfPageText(file, 1);
  for (const char* text : {"Borehole log of B1", "Cross-section", "Site plan, 1:2000", "time line", "MG over CA",
                           "Report", "Borehole North 1", "Borehole North 2", "Borehole North 3", "1:4000"})
    EXPECT_NE(shown.find(text), std::string::npos) << text << "\n" << shown;
}

}  // namespace
}  // namespace varnik
