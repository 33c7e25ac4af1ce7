// The demonstration quick view on the executable started with "-demo": "DemoQuickView" over
// "Borehole North 1" with request lines for its quick settings. The time interval narrows the
// time axis (PDF labels), the left axis parameter takes one of the entries its axis offers (the
// PNG changes, the legend names it) and refuses any other formula with the error form; the value
// axis runs in whole steps, and a reversed or empty interval keeps the axes and says it holds no data.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/tests/support/TestSupport.h"
#include "core/text/StringBuild.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "service/host/DemoQuickViewLayout.h"
#include "service/host/DemoTimeLineLayout.h"
#include "service/tests/support/DemoServiceTest.h"
#include "service/tests/support/PortalAnswers.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

class DemoQuickViewTest : public TDemoChartServiceTest<DemoQuickViewTest> {
 public:
  static constexpr const char* kFolderPrefix = "varnik-demo-quickview";
  static constexpr std::string_view kLayoutName = kDemoQuickViewLayoutName;

 protected:
  // The layout as AType with one quick-setting line, URL-encoded.
  static TAnswer WithSetting(std::string_view AType, std::string_view ALine) {
    return Request("/GetImage?WEBSITE=VarnikDemo&LAYOUT=" + std::string(kLayoutName) + "&ImageType=" +
                   std::string(AType) + "&ObjectID1=" + FObjectID + "&QLConfig1=" + EncodeURLQueryValue(ALine));
  }
};

TEST_F(DemoQuickViewTest, TheTimeIntervalNarrowsTheTimeAxis) {
  ASSERT_FALSE(FObjectID.empty()) << FService->Console();
  const TAnswer pdf = WithSetting("PDF", "TimeLineAxisRange~1=01.01.2004~2=01.01.2006");
  ASSERT_EQ(pdf.Status, 200) << pdf.Body << FService->Console();
  const fs::path file = FService->Folder().Root / "DemoQuickView.pdf";
  PutFileText(file, pdf.Body);
  const std::string text = PdfPageText(file, 1);
  EXPECT_NE(text.find("01.01.2004"), std::string::npos) << text;
  EXPECT_NE(text.find("01.01.2006"), std::string::npos) << text;
  for (const char* outside : {"2000", "2010"}) EXPECT_EQ(text.find(outside), std::string::npos) << outside << "\n" << text;
}

TEST_F(DemoQuickViewTest, TheLeftAxisTakesAnOfferedParameterAndRefusesAnyOtherFormula) {
  ASSERT_FALSE(FObjectID.empty()) << FService->Console();
  const TAnswer plain = Image("PNG");
  const TAnswer magnesium = WithSetting("PNG", "TimeLineLeftAxisParam~1=$WAS:MG$");
  ASSERT_EQ(plain.Status, 200) << plain.Body;
  ASSERT_EQ(magnesium.Status, 200) << magnesium.Body << FService->Console();
  ASSERT_EQ(HeadValue(magnesium.Head, "Content-Type"), "image/png")
      << magnesium.Body.substr(0, 300) << FileText(FService->Folder().Log() / "VarnikService.log");
  EXPECT_EQ(HeadValue(magnesium.Head, "Content-Type"), "image/png");
  EXPECT_NE(magnesium.Body, plain.Body);

  for (const char* formula : {"%LAYOUTNAME", "$WAS:MG$ * 2"}) {
    const TAnswer refused = WithSetting("PNG", std::string("TimeLineLeftAxisParam~1=") + formula);
    EXPECT_NE(refused.Body.find("Error page"), std::string::npos) << formula << "\n" << refused.Body.substr(0, 200);
  }
  const std::string log = FileText(FService->Folder().Log() / "VarnikService.log");
  EXPECT_NE(log.find("does not offer the formula '%LAYOUTNAME'"), std::string::npos) << log;
}

TEST_F(DemoQuickViewTest, TheLegendFollowsTheAxisParameter) {
  ASSERT_FALSE(FObjectID.empty()) << FService->Console();
  const TAnswer pdf = WithSetting("PDF", "TimeLineLeftAxisParam~1=$WAS:MG$");
  ASSERT_EQ(pdf.Status, 200) << pdf.Body << FService->Console();
  const fs::path file = SavedPdf(pdf, "DemoQuickViewMG.pdf");
  const std::string text = PdfPageText(file, 1);
  EXPECT_EQ(MissingTexts(text, {"MG (mg/l)", kDemoQuickViewAxisTitle}), "") << text;
  EXPECT_EQ(text.find("CA (mg/l)"), std::string::npos) << text;
}

// The automatic value range ends on multiples of the axis's step, also over a narrowed interval.
TEST_F(DemoQuickViewTest, ANarrowedIntervalKeepsWholeStepsAndAReversedOneSaysItHoldsNoData) {
  ASSERT_FALSE(FObjectID.empty()) << FService->Console();
  const TAnswer narrowed = WithSetting("PDF", "TimeLineAxisRange~1=01.01.2004~2=01.01.2006");
  ASSERT_EQ(narrowed.Status, 200) << narrowed.Body << FService->Console();
  const std::vector<TPdfPage> pages = PdfPages(SavedPdf(narrowed, "DemoQuickViewNarrowed.pdf"));
  ASSERT_EQ(pages.size(), 1U);
  const std::vector<std::int32_t> labels = WholeNumberWords(pages[0]);
  ASSERT_GE(labels.size(), 2U);
  for (const std::int32_t label : labels)
    EXPECT_EQ(label % static_cast<std::int32_t>(kDemoTimeLineValueStep), 0) << label;

  const std::string note = GetResourceText(kMsgTimeLineWithoutPoints);
  for (const char* line : {"TimeLineAxisRange~1=01.01.2006~2=01.01.2004", "TimeLineAxisRange~1=01.01.2015~2=01.01.2016"}) {
    SCOPED_TRACE(line);
    const TAnswer empty = WithSetting("PDF", line);
    ASSERT_EQ(empty.Status, 200) << empty.Body << FService->Console();
    const fs::path file = SavedPdf(empty, "DemoQuickViewEmpty.pdf");
    const std::string text = PdfPageText(file, 1);
    EXPECT_EQ(MissingTexts(text, {note, kDemoQuickViewAxisTitle, kDemoTimeAxisTitle}), "") << text;
    const std::vector<TPdfPage> emptyPages = PdfPages(file);
    ASSERT_EQ(emptyPages.size(), 1U);
    EXPECT_GE(WholeNumberWords(emptyPages[0]).size(), 2U) << "the value axis keeps its labels\n" << text;
    EXPECT_EQ(WordsOutsideMargin(emptyPages[0], 5.0), "");
  }
}

}  // namespace
}  // namespace varnik
