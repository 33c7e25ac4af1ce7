// The demonstration regression on the executable started with "-demo": "DemoRegression" over
// "Borehole North 1" as PDF shows "R² = " with the square of the magnesium-calcium correlation
// and the equation of the line that Python's own statistics compute over the object's samples of
// equal time; that correlation lies between 0.3 and 0.99.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/text/NumberText.h"
#include "objects/records/DemoWaterAnalyses.h"
#include "service/host/DemoRegressionLayout.h"
#include "service/tests/support/DemoServiceTest.h"
#include "service/tests/support/PortalAnswers.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kCA = 0, kMG = 1;

// N1's samples as "date,MG,CA" words, the way the demonstration writes them: both values of a
// word share the sample's time.
std::string SampleArguments() {
  std::string arguments;
  for (std::int32_t i = 0; i < kDemoWaterSampleCount; ++i)
    arguments += " " + DemoWaterSampleDate(i) + "," + FloatToStrPoint(DemoWaterValue(kMG, i, 0)) + "," +
                 FloatToStrPoint(DemoWaterValue(kCA, i, 0));
  return arguments;
}

// What Python finds: "correlation R slope B intercept A shown S C0 C1", R, B and A by its own
// statistics over the samples' pairs (MG explained by CA), S the number after "R² = " in the
// page text and C1, C0 the equation's "y = C1 x1 + C0" ("none" each when missing).
std::string RegressionFacts(const fs::path& ATextFile) {
  const std::string script =
      "import re, statistics, sys\n"
      "text = open(sys.argv[1], encoding='utf-8').read()\n"
      "samples = [word.split(',') for word in sys.argv[2:]]\n"
      "mg = [float(s[1]) for s in samples]\n"
      "ca = [float(s[2]) for s in samples]\n"
      "r = statistics.correlation(mg, ca)\n"
      "fit = statistics.linear_regression(ca, mg)\n"
      "num = '([-+0-9.Ee]+)'\n"
      "shown = re.search('R\\u00b2 = ' + num, text)\n"
      "line = re.search('y = ' + num + ' +x1 \\+ +' + num, text)\n"
      "print('correlation %r slope %r intercept %r shown %s %s %s' % (r, fit.slope, fit.intercept,\n"
      "  shown.group(1) if shown else 'none', line.group(2) if line else 'none', line.group(1) if line else 'none'))\n";
  return PythonOutput(script, ATextFile, SampleArguments());
}

class DemoRegressionChartTest : public TDemoChartServiceTest<DemoRegressionChartTest> {
 public:
  static constexpr const char* kFolderPrefix = "varnik-demo-regression";
  static constexpr std::string_view kLayoutName = kDemoRegressionLayoutName;

 protected:
  // The facts of N1's regression as PDF, split into words (10 when all were found).
  static std::vector<std::string> PdfFacts(std::string& AAnswer) {
    EXPECT_FALSE(FObjectID.empty()) << FService->Console();
    const TAnswer pdf = Image("PDF");
    EXPECT_EQ(pdf.Status, 200) << pdf.Body << FService->Console();
    const fs::path file = FService->Folder().Root / "DemoRegression.pdf";
    PutFileText(file, pdf.Body);
    const fs::path textFile = FService->Folder().Root / "DemoRegression.txt";
    const std::string text = PdfPageText(file, 1);
    PutFileText(textFile, text);
    AAnswer = RegressionFacts(textFile) + "\n" + text;
    return Words(AAnswer.substr(0, AAnswer.find('\n')));
  }
};

TEST_F(DemoRegressionChartTest, TheRSquareAndEquationShownAreThoseOfTheSamples) {
  std::string answer;
  const std::vector<std::string> facts = PdfFacts(answer);
  ASSERT_EQ(facts.size(), 10U) << answer;
  for (std::size_t i : {7U, 8U, 9U}) ASSERT_NE(facts[i], "none") << answer;
  const double r = std::stod(facts[1]), slope = std::stod(facts[3]), intercept = std::stod(facts[5]);
  EXPECT_NEAR(std::stod(facts[7]), r * r, 1e-9) << answer;
  // The coefficient is shown in exponent form with 15 digits, the constant with 12.
  EXPECT_NEAR(std::stod(facts[9]), slope, 1e-12 * std::abs(slope)) << answer;
  EXPECT_NEAR(std::stod(facts[8]), intercept, 1e-9 * std::abs(intercept)) << answer;
}

// A degenerate pair (no or a perfect relation) would pass the comparison above trivially.
TEST_F(DemoRegressionChartTest, TheSamplesCorrelationIsNeitherNoneNorPerfect) {
  std::string answer;
  const std::vector<std::string> facts = PdfFacts(answer);
  ASSERT_GE(facts.size(), 2U) << answer;
  const double r = std::stod(facts[1]);
  EXPECT_GE(r, 0.3) << answer;
  EXPECT_LE(r, 0.99) << answer;
}

// The texts themselves keep the number forms the regression gives them: 12 digits for R² and the
// constant, the exponent form for the coefficients.
TEST_F(DemoRegressionChartTest, TheAxisTitleAndLegendNameTheSeriesInsideThePrintersMargin) {
  ASSERT_FALSE(FObjectID.empty()) << FService->Console();
  const TAnswer pdf = Image("PDF");
  ASSERT_EQ(pdf.Status, 200) << pdf.Body << FService->Console();
  const fs::path file = SavedPdf(pdf, "DemoRegressionLegend.pdf");
  const std::vector<TPdfPage> pages = PdfPages(file);
  ASSERT_EQ(pages.size(), 1U);
  EXPECT_EQ(WordsOutsideMargin(pages[0], 5.0), "");
  const std::string text = PdfPageText(file, 1);
  EXPECT_EQ(MissingTexts(text, {kDemoRegressionAxisTitle, "MG (mg/l)", "CA (mg/l)", "Regression of MG on CA"}), "")
      << text;
}

}  // namespace
}  // namespace varnik
