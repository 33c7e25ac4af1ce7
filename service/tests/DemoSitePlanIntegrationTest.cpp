// The demonstration site plan on the executable started with "-demo": "DemoSitePlan.vgf" over the
// three northern boreholes and its layout "DemoSitePlan", as PDF words placed by the grid texts,
// the title and the scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "service/HttpServerObject.h"
#include "service/VarnikServiceCore.h"
#include "service/data/WebSites.h"
#include "service/host/DemoSitePlanLayout.h"
#include "service/host/DemoStart.h"
#include "service/tests/support/DemoServiceTest.h"
#include "service/tests/support/PortalAnswers.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

constexpr double kPointsPerMM = 72 / 25.4;

// Whole metres of the demonstration area: eastings 35..., northings 58....
std::optional<double> GridValue(const std::string& AText, double ALow, double AHigh) {
  if (AText.empty() || AText.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const double value = std::stod(AText);
  if (value < ALow || value > AHigh) return std::nullopt;
  return value;
}

// Paper = Offset + Factor * world, fitted through the grid texts by least squares.
struct TAxis {
  double Offset = 0, Factor = 0;
  double Paper(double AWorld) const { return Offset + Factor * AWorld; }
};
TAxis FitAxis(const std::vector<std::pair<double, double>>& AWorldPaper) {
  double sw = 0, sp = 0, sww = 0, swp = 0;
  const double n = static_cast<double>(AWorldPaper.size());
  for (const auto& [w, p] : AWorldPaper) {
    sw += w;
    sp += p;
    sww += w * w;
    swp += w * p;
  }
  const double mean = sw / n;
  const double factor = (swp - sw * sp / n) / (sww - sw * mean);
  return {sp / n - factor * mean, factor};
}

// The distinct values are consecutive multiples of the smallest distance between two of them.
void ExpectMultiplesOfOneStep(std::vector<double> AValues, const std::string& AWhat) {
  std::sort(AValues.begin(), AValues.end());
  AValues.erase(std::unique(AValues.begin(), AValues.end()), AValues.end());
  ASSERT_GE(AValues.size(), 2U) << AWhat;
  const double step = AValues[1] - AValues[0];
  ASSERT_GT(step, 0) << AWhat;
  for (std::size_t i = 0; i < AValues.size(); ++i) {
    EXPECT_DOUBLE_EQ(std::fmod(AValues[i], step), 0) << AWhat << " " << AValues[i] << " step " << step;
    if (i > 0) {
      EXPECT_DOUBLE_EQ(AValues[i] - AValues[i - 1], step) << AWhat;
    }
  }
}

struct TBox {
  double Left, Top, Right, Bottom;
};

class DemoSitePlanTest : public TDemoServiceTest<DemoSitePlanTest> {
 public:
  static constexpr const char* kFolderPrefix = "varnik-demo-siteplan";
};

TEST_F(DemoSitePlanTest, TheNamesStandBesideTheirBoreholesOnTheGrid) {
  ASSERT_FALSE(FToken.empty());
  const TAnswer pdf = Request("/GetImage?WEBSITE=VarnikDemo&LAYOUT=DemoSitePlan&ImageType=PDF");
  ASSERT_EQ(pdf.Status, 200) << pdf.Body << FService->Console();
  const fs::path file = FService->Folder().Root / "DemoSitePlan.pdf";
  PutFileText(file, pdf.Body);
  const std::vector<TPdfPage> pages = PdfPages(file);
  ASSERT_EQ(pages.size(), 1U);
  const std::vector<TPdfWord>& words = pages.front().Words;
  const std::string shown = PdfPageText(file, 1);
  // Every text on the paper and within a printer's margin; the title and the scale above the map.
  EXPECT_EQ(WordsOutsideMargin(pages.front(), 5.0), "");
  EXPECT_NE(shown.find("site plan of the boreholes"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Scale 1:2000, grid 50 m"), std::string::npos) << shown;

  // Grid texts: eastings above and below the map (by their centre across), northings beside it
  // (by their centre down).
  std::vector<double> eastings, northings;
  std::vector<std::pair<double, double>> eastingPaper, northingPaper;
  for (const TPdfWord& word : words) {
    if (const auto e = GridValue(word.Text, 3500000, 3530000)) {
      eastings.push_back(*e);
      eastingPaper.emplace_back(*e, (word.Left + word.Right) / 2);
    } else if (const auto n = GridValue(word.Text, 5790000, 5820000)) {
      northings.push_back(*n);
      northingPaper.emplace_back(*n, (word.Top + word.Bottom) / 2);
    }
  }
  ASSERT_FALSE(HasFatalFailure());
  ExpectMultiplesOfOneStep(eastings, "eastings");
  ExpectMultiplesOfOneStep(northings, "northings");
  for (const double value : eastings) EXPECT_EQ(std::fmod(value, 50), 0) << value;
  for (const double value : northings) EXPECT_EQ(std::fmod(value, 50), 0) << value;
  ASSERT_FALSE(HasFailure()) << shown;
  const TAxis x = FitAxis(eastingPaper), y = FitAxis(northingPaper);
  // One scale both ways, north up. The texts beside the map are aligned to their lines by their
  // top or bottom, not their centre: their centres run up to a text height short of the lines.
  ASSERT_GT(x.Factor, 0);
  EXPECT_NEAR(-y.Factor, x.Factor, 0.03 * x.Factor);
  // The scale the title names: a metre of the world is 1000 / 2000 mm on the paper.
  EXPECT_NEAR(x.Factor, 1000 / kDemoSitePlanScale * kPointsPerMM, 0.01 * x.Factor);

  // Each long name "Borehole North n" as three words.
  std::map<std::string, TBox> names;
  for (std::size_t i = 0; i + 2 < words.size(); ++i) {
    if (words[i].Text != "Borehole" || words[i + 1].Text != "North") continue;
    const TPdfWord &first = words[i], &last = words[i + 2];
    names[last.Text] = {first.Left, std::min(first.Top, last.Top), last.Right, std::max(first.Bottom, last.Bottom)};
  }
  ASSERT_EQ(names.size(), 3U) << shown;

  const struct {
    std::string Number;
    double Easting, Northing;
  } boreholes[] = {{"1", 3512480.5, 5804120.25}, {"2", 3512610.0, 5804275.5}, {"3", 3512395.75, 5804390.0}};
  // The symbols are at most 2 mm: the default size where the data gives none.
  constexpr double kReach = (15 + 2) * kPointsPerMM;
  for (const auto& borehole : boreholes) {
    const TBox& box = names[borehole.Number];
    const double px = x.Paper(borehole.Easting), py = y.Paper(borehole.Northing);
    const double width = box.Right - box.Left, height = box.Bottom - box.Top;
    // The farthest corner of the box.
    const double dx = std::max(std::abs(box.Left - px), std::abs(box.Right - px));
    const double dy = std::max(std::abs(box.Top - py), std::abs(box.Bottom - py));
    EXPECT_LE(std::hypot(dx, dy), kReach + std::hypot(width, height)) << borehole.Number << "\n" << shown;
  }
  for (const auto& [a, boxA] : names) {
    for (const auto& [b, boxB] : names) {
      if (a >= b) continue;
      const bool apart = boxA.Right <= boxB.Left || boxB.Right <= boxA.Left || boxA.Bottom <= boxB.Top ||
                         boxB.Bottom <= boxA.Top;
      EXPECT_TRUE(apart) << a << " and " << b;
    }
  }
}

// Below ARoot, the one file of that name; empty without it.
fs::path FindFile(const fs::path& ARoot, std::string_view AName) {
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(ARoot))
    if (entry.is_regular_file() && entry.path().filename() == AName) return entry.path();
  return {};
}

// A later start makes only what is missing: the user's plan stays, the lost layout comes back,
// and the site lists it once.
TEST_F(DemoSitePlanTest, ALaterStartKeepsTheUsersPlanAndMakesOnlyTheMissingLayout) {
  const fs::path plan = FindFile(FService->Folder().Root, kDemoSitePlanGraphicFileName);
  ASSERT_FALSE(plan.empty()) << FService->Console();
  const fs::path layout = plan.parent_path() / (std::string(kDemoSitePlanLayoutName) + ".vlo");
  ASSERT_TRUE(fs::is_regular_file(layout));
  const auto listings = [&] {
    auto stored = TG_Varnik::CreateRoot<TGClass_VarnikService>();
    stored->LoadVarnikClassFromFile((FService->Folder().Bin() / "VarnikService.cfg").string(), true);
    const auto* sites =
        dynamic_cast<const TGClass_VarnikConfigWebSites*>(stored->HTTP_Server()->ServerConfig()->ConfigWebSites());
    std::size_t count = 0;
    for (std::int32_t i = 0; sites != nullptr && i < sites->Count(); ++i) {
      const TGClass_VarnikConfigWebLayouts& layouts = *sites->WebSite(i)->GetLayouts();
      for (std::int32_t j = 0; j < layouts.Count(); ++j) count += layouts.Layout(j)->URLName() == kDemoSitePlanLayoutName;
    }
    return count;
  };
  const std::size_t listed = listings();
  EXPECT_EQ(listed, 1U);
  const std::string layoutBytes = FileText(layout);

  FService->Stop();
  PutFileText(plan, "the user's");
  fs::remove(layout);
  FService->Start("-demo");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(FileText(plan), "the user's");
  ASSERT_TRUE(fs::is_regular_file(layout)) << FService->Console();
  EXPECT_EQ(FileText(layout).size(), layoutBytes.size());
  EXPECT_EQ(listings(), listed);
}

}  // namespace
}  // namespace varnik
