// The demonstration's sample report on the executable started with "-demo": the collection's
// report as a PDF read by pdftotext, the layout's report rows as portal data and the same texts
// in the layout's PDF picture; the objects' samples in frame order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "service/host/DemoReportLayout.h"
#include "service/host/DemoStart.h"
#include "service/tests/support/DemoServiceTest.h"
#include "service/tests/support/PortalAnswers.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

class DemoSampleReportTest : public TDemoServiceTest<DemoSampleReportTest> {
 public:
  static constexpr std::string_view kFolderPrefix = "varnik-demo-sample-report";

 protected:
  static void SetUpTestSuite() {
    TDemoServiceTest::SetUpTestSuite();
    if (HasFatalFailure()) return;
    FObjectIDs = ObjectIDsByLongName(Request("/GetData?WEBSITE=VarnikDemo&RequestData=ObjectMeta").Body);
  }

  static std::string Objects(const std::vector<std::string>& ANames) {
    std::string query;
    for (std::size_t i = 0; i < ANames.size(); ++i)
      query += "&ObjectID" + std::to_string(i + 1) + "=" + FObjectIDs[ANames[i]];
    return query;
  }

  static std::string PdfText(const std::string& ABody, const std::string& AName) {
    const fs::path file = FService->Folder().Root / AName;
    PutFileText(file, ABody);
    return PdfPageText(file, 1);
  }

  // The words in the text in the order given, each after the one before.
  static void ExpectInOrder(const std::string& AText, const std::vector<std::string>& AWords) {
    std::size_t at = 0;
    for (const std::string& word : AWords) {
      const std::size_t found = AText.find(word, at);
      ASSERT_NE(found, std::string::npos) << word << "\n" << AText;
      at = found + word.size();
    }
  }

  static inline std::map<std::string, std::string> FObjectIDs;
};

const std::vector<std::string> kCaptions = {"Sample", "Top", "Bottom", "Soil"};

TEST_F(DemoSampleReportTest, TheCollectionsReportListsTheSamplesInFrameOrder) {
  const TAnswer answer =
      Request("/GetPortalReport?WEBSITE=" + std::string(kDemoWebSiteName) + "&LAYOUTLIST=SampleReports&REPORTNAME=Samples" +
              Objects({"Borehole North 1", "Borehole North 2", "Borehole North 3"}));
  ASSERT_EQ(answer.Status, 200);
  ASSERT_EQ(HeadValue(answer.Head, "Content-Type"), "application/pdf") << answer.Body.substr(0, 400);
  const std::string text = PdfText(answer.Body, "samples.pdf");
  std::vector<std::string> expected = kCaptions;
  for (const char* sample : {"N1-1", "N1-2", "N1-3", "N2-1", "N2-2", "N3-1", "N3-2", "N3-3"}) expected.push_back(sample);
  ExpectInOrder(text, expected);
}

TEST_F(DemoSampleReportTest, ThePortalDataAndThePictureShowTheRowsOfTheObject) {
  const std::string layout = "WEBSITE=" + std::string(kDemoWebSiteName) + "&LAYOUT=SampleReport" +
                             Objects({"Borehole North 2"});
  const TAnswer data = Request("/GetPortalData?" + layout);
  ASSERT_EQ(data.Status, 200);
  ASSERT_EQ(data.Body.rfind("\xEF\xBB\xBF", 0), 0u) << FileText(FService->Folder().Log() / "VarnikService.log");
  const std::string text = data.Body.substr(3);
  ExpectInOrder(text, {"Sample", "Top", "Bottom", "Soil\r\n", "N2-1", "Topsoil\r\n", "N2-2", "Silt\r\n"});
  EXPECT_EQ(text.find("N1-"), std::string::npos) << text;

  const TAnswer picture = Request("/GetImage?" + layout + "&ImageType=PDF");
  ASSERT_EQ(picture.Status, 200);
  ASSERT_EQ(HeadValue(picture.Head, "Content-Type"), "application/pdf") << picture.Body.substr(0, 400);
  ExpectInOrder(PdfText(picture.Body, "picture.pdf"), {"Sample", "Top", "Bottom", "Soil", "N2-1", "N2-2"});
}

// The statistic layout's report: the caption line and one row over the object's two samples.
TEST_F(DemoSampleReportTest, TheStatisticLayoutSumsUpTheSamplesOfTheObject) {
  const TAnswer data = Request("/GetPortalData?WEBSITE=" + std::string(kDemoWebSiteName) + "&LAYOUT=" +
                               std::string(kDemoStatisticLayoutName) + Objects({"Borehole North 2"}));
  ASSERT_EQ(data.Status, 200);
  ASSERT_EQ(data.Body.rfind("\xEF\xBB\xBF", 0), 0u) << FileText(FService->Folder().Log() / "VarnikService.log");
  const std::string text = data.Body.substr(3);
  ExpectInOrder(text, {"Samples", "Mean top", "Least top", "Greatest top\r\n", "2", "3.25", "0.50", "6.00\r\n"});
  // One row only: the caption line and the statistic's.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
}

// A second start with "-demo" adds nothing: the layout, the collection and the service's
// configuration keep their bytes, and the report still answers.
TEST_F(DemoSampleReportTest, ASecondStartAddsNothing) {
  const auto found = [](std::string_view AName) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(FService->Folder().Root))
      if (entry.is_regular_file() && entry.path().filename() == AName) return entry.path();
    return fs::path();
  };
  const fs::path layout = found(kDemoReportLayoutFileName);
  const fs::path reports = found(kDemoSampleReportsFileName);
  ASSERT_FALSE(layout.empty());
  ASSERT_FALSE(reports.empty());
  const fs::path config = FService->Folder().Bin() / "VarnikService.cfg";
  FService->Stop();
  const std::string layoutBytes = FileText(layout);
  const std::string reportsBytes = FileText(reports);
  const std::string configBytes = FileText(config);
  // Rewriting the same bytes is making them again: the files' times must stay as well.
  const fs::file_time_type layoutTime = fs::last_write_time(layout);
  const fs::file_time_type reportsTime = fs::last_write_time(reports);
  FService->Start("-demo");
  ASSERT_FALSE(HasFatalFailure());
  FToken = FService->DemoUserToken();
  EXPECT_EQ(FileText(layout), layoutBytes);
  EXPECT_EQ(FileText(reports), reportsBytes);
  EXPECT_EQ(FileText(config), configBytes);
  EXPECT_EQ(fs::last_write_time(layout), layoutTime);
  EXPECT_EQ(fs::last_write_time(reports), reportsTime);
  const TAnswer data = Request("/GetPortalData?WEBSITE=" + std::string(kDemoWebSiteName) + "&LAYOUT=SampleReport" +
                               Objects({"Borehole North 2"}));
  ASSERT_EQ(data.Status, 200);
  ExpectInOrder(data.Body, {"N2-1", "N2-2"});
}

}  // namespace
}  // namespace varnik
