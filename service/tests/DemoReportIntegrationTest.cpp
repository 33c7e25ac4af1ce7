// The demonstration's report on the executable started with "-demo": the report "Logs" of
// "Reports" opens with the overview "DemoObjects.vlo" (a title, the project and a table of the
// boreholes), read from the PDF's words, then the logs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "service/tests/support/DemoServiceTest.h"
#include "service/tests/support/PortalAnswers.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// A row of the overview: the object's long name and its values with two decimals.
struct TOverviewRow {
  std::string LongName, Values;
};
const std::vector<TOverviewRow> kBoreholes = {
    {"Borehole B1", "3512530.00 5804180.50 51.70 12.00"},
    {"Borehole B2", "3512655.25 5804330.00 50.20 45.00"},
    {"Borehole B3", "3512440.00 5804455.75 54.40 20.00"},
};
const std::vector<TOverviewRow> kNorthern = {
    {"Borehole North 1", "3512480.50 5804120.25 52.30 12.50"},
    {"Borehole North 2", "3512610.00 5804275.50 49.80 8.00"},
};

std::string Joined(const std::vector<std::string>& AWords) {
  std::string text;
  for (const std::string& word : AWords) text += (text.empty() ? "" : " ") + word;
  return text;
}

// The words of the page's line that holds AFirst (their vertical centres inside its box), left
// to right, joined by blanks.
std::string LineOf(const TPdfPage& APage, const TPdfWord& AFirst) {
  std::vector<const TPdfWord*> line;
  for (const TPdfWord& word : APage.Words) {
    const double centre = (word.Top + word.Bottom) / 2;
    if (centre > AFirst.Top && centre < AFirst.Bottom) line.push_back(&word);
  }
  std::stable_sort(line.begin(), line.end(), [](const TPdfWord* A, const TPdfWord* B) { return A->Left < B->Left; });
  std::vector<std::string> texts;
  for (const TPdfWord* word : line) texts.push_back(word->Text);
  return Joined(texts);
}

// The line of the page that begins with the words of AStart; empty without one.
std::string LineStartingWith(const TPdfPage& APage, const std::string& AStart) {
  for (const TPdfWord& word : APage.Words)
    if (const std::string line = LineOf(APage, word); line == AStart || line.starts_with(AStart + " ")) return line;
  return {};
}

class DemoReportTest : public TDemoServiceTest<DemoReportTest> {
 public:
  static constexpr const char* kFolderPrefix = "varnik-demo-report";

 protected:
  static void SetUpTestSuite() {
    TDemoServiceTest::SetUpTestSuite();
    if (HasFatalFailure()) return;
    FIDs = ObjectIDsByLongName(Request("/GetData?WEBSITE=VarnikDemo&RequestData=ObjectMeta").Body);
  }
  // The PDF pages of ATarget with AObjects as the request's objects 1, 2 ... (empty when a
  // name is unknown or the answer is no PDF).
  static std::vector<TPdfPage> PdfOver(std::string ATarget, const std::vector<TOverviewRow>& AObjects,
                                       std::string_view AName) {
    for (std::size_t i = 0; i < AObjects.size(); ++i) {
      EXPECT_TRUE(FIDs.contains(AObjects[i].LongName)) << AObjects[i].LongName;
      ATarget += "&ObjectID" + std::to_string(i + 1) + "=" + FIDs[AObjects[i].LongName];
    }
    const TAnswer pdf = Request(ATarget);
    EXPECT_EQ(HeadValue(pdf.Head, "Content-Type"), "application/pdf") << pdf.Body << FService->Console();
    const fs::path file = FService->Folder().Root / std::string(AName);
    PutFileText(file, pdf.Body);
    return PdfPages(file);
  }

  static inline std::map<std::string, std::string> FIDs;
};

// The report of B1 to B3 as docs/demo.md asks for it: five pages, the first the overview with the
// title, the project and one row per borehole with its coordinates, ground level and end depth,
// every text inside a printer's margin and none over another; then the logs.
TEST_F(DemoReportTest, TheReportOpensWithATableOfTheBoreholes) {
  const std::vector<TPdfPage> pages =
      PdfOver("/GetPortalReport?WEBSITE=VarnikDemo&LAYOUTLIST=Reports&REPORTNAME=Logs", kBoreholes, "Logs.pdf");
  ASSERT_EQ(pages.size(), 5u);
  const TPdfPage& overview = pages.front();
  EXPECT_EQ(LineStartingWith(overview, "Borehole logs:"), "Borehole logs: overview");
  EXPECT_EQ(LineStartingWith(overview, "Project:"), "Project: Demo project North (N-01)");
  EXPECT_EQ(LineStartingWith(overview, "Borehole Easting"), "Borehole Easting X Northing Y Ground level End depth");
  EXPECT_EQ(LineStartingWith(overview, "(m)"), "(m) (m) (m a.s.l.) (m)");
  for (const TOverviewRow& row : kBoreholes)
    EXPECT_EQ(LineStartingWith(overview, row.LongName), row.LongName + " " + row.Values);
  EXPECT_EQ(WordsOutsideMargin(overview, 5.0), "");
  EXPECT_EQ(OverlappingWords(overview), "");
  // The logs follow in the request's order, B2's on two pages.
  const std::string order[] = {"B1", "B2", "B2", "B3"};
  for (std::size_t page = 1; page < pages.size(); ++page) {
    std::string text;
    for (const TPdfWord& word : pages[page].Words) text += word.Text + " ";
    EXPECT_NE(text.find("Borehole " + order[page - 1] + " "), std::string::npos) << page + 1 << ": " << text;
  }
}

// The same layout over fewer objects than it has rows, as docs/demo.md asks for the northern
// boreholes: their rows, and nothing of the empty ones (no macro left unresolved).
TEST_F(DemoReportTest, TheOverviewOfTwoObjectsShowsTwoRows) {
  const std::vector<TPdfPage> pages =
      PdfOver("/GetImage?WEBSITE=VarnikDemo&LAYOUT=DemoObjects&ImageType=PDF", kNorthern, "Objects.pdf");
  ASSERT_EQ(pages.size(), 1u);
  for (const TOverviewRow& row : kNorthern)
    EXPECT_EQ(LineStartingWith(pages[0], row.LongName), row.LongName + " " + row.Values);
  std::size_t numbers = 0;
  for (const TPdfWord& word : pages[0].Words) {
    EXPECT_EQ(word.Text.find('$'), std::string::npos) << DescribeWord(word);
    numbers += std::regex_match(word.Text, std::regex("[0-9]+\\.[0-9]{2}")) ? 1 : 0;
  }
  // Four values in each of the two rows, none in the ten empty ones.
  EXPECT_EQ(numbers, 8u);
  EXPECT_EQ(OverlappingWords(pages[0]), "");
}

}  // namespace
}  // namespace varnik
