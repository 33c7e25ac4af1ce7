// The map frame: defaults and older switches, the step, and the borders, grid lines, ticks and
// texts it adds for an extent.
#include "drawings/siteplans/SitePlanMapFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/util/Messages.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/ShapeLine.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/TextBundle.h"
#include "graphics/tests/StoredBytesCheck.h"

namespace varnik {
namespace {

// Builds a map frame for a given extent and compares the elements it produces, written as short
// text rows, with rows worked out by hand. Each test changes an area or the frame's switches, and
// Rows then asks the frame to fill a run-time element list. Row order counts: borders come first,
// then the northings from the bottom up, then the eastings from left to right. The frame is
// created on first use and keeps its settings until the test ends or FFrame is reset.
class SitePlanMapFrameTest : public TDrawingTest {
 protected:
  SitePlanMapFrameTest() : TDrawingTest("siteplan-frame") {}

  // A frame inside the graphic, all texts on.
  TGClass_SitePlanFrame& Frame() {
    // The graphic is passed as parent because a frame outside a graphic adds nothing. After
    // FFrame.reset() the next call gives a new frame with default switches.
    if (FFrame == nullptr) FFrame = TG_Varnik::CreateWithParent<TGClass_SitePlanFrame>(FGraphic.get());
    return *FFrame;
  }

  // One row per element: "line x y wxh", or "text 'v' x y aN" (the anchor of its alignment; a
  // turned text gives its angle instead of a point).
  std::vector<std::string> Rows(const TSitePlanFrameArea& AArea, TGClass_SitePlanFrame* AFrame = nullptr) {
    auto list = TG_Varnik::CreateRuntime<TGClass_GraphicObjects>(FGraphic.get());
    TSitePlanFrameArea area = AArea;
    // Replaces the caller's layer, so the check in the loop proves that each element takes its
    // layer from the area.
    area.Layer = 3;
    (AFrame != nullptr ? *AFrame : Frame()).GetElementList(*list, area);
    std::vector<std::string> rows;
    for (std::int32_t i = 0; i < list->Count(); ++i) {
      auto* element = dynamic_cast<TGClass_GraphicElementar*>(list->ElementAt(i));
      EXPECT_EQ(element->Layer(), 3);
      if (auto* text = dynamic_cast<TGClass_DrawText*>(element)) {
        const TGClass_Font& font = *text->GetFont();
        std::string at;
        // The alignment is still printed for a turned text, so the row shows more than the angle.
        if (font.FontAngle() != 0) {
          at = "angle " + std::to_string(font.FontAngle());
        } else {
          // Undoes the alignment to get back to the anchor: a right-aligned text at 60 with a
          // width of 20 gives 80, the outer end of its tick.
          const std::int32_t x = font.TextAlignRight()    ? text->XPos() + text->XWide()
                                 : font.TextAlignCenter() ? text->XPos() + text->XWide() / 2
                                                          : text->XPos();
          const std::int32_t y = font.TextAlignBottom() ? text->YPos() + text->YWide() : text->YPos();
          at = std::to_string(x) + " " + std::to_string(y);
        }
        rows.push_back("text '" + text->TextParams()->Text() + "' " + at + " a" + std::to_string(font.TextAlign()));
      } else if (dynamic_cast<TGClass_DrawLine*>(element) != nullptr) {
        rows.push_back("line " + std::to_string(element->XPos()) + " " + std::to_string(element->YPos()) + " " +
                       std::to_string(element->XWide()) + "x" + std::to_string(element->YWide()));
      } else {
        rows.push_back("other");
      }
    }
    return rows;
  }

  // Searching backwards from position 0 can only match at the start of a row. The order of the
  // rows is kept.
  static std::vector<std::string> Starting(const std::vector<std::string>& ARows, std::string_view APrefix) {
    std::vector<std::string> kept;
    for (const std::string& row : ARows)
      if (row.rfind(APrefix, 0) == 0) kept.push_back(row);
    return kept;
  }

  // Eastings 3000-5000, northings 1000-3000 on a map of 400 × 400 at (100, 200): 1:50000.
  static TSitePlanFrameArea Area() {
    TSitePlanFrameArea area;
    // 2000 across 400 map units makes 5 per unit, so the default step of 1000 is 200 units wide. Y
    // grows downwards: northing 3000 lies at y 200 and northing 1000 at y 600.
    area.MinRE = 3000, area.MaxRE = 5000, area.MinHE = 1000, area.MaxHE = 3000;
    area.MapScale = 50000;
    area.MapXPos = 100, area.MapYPos = 200, area.MapWidth = 400, area.MapHeight = 400;
    return area;
  }

  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  // Declared after FGraphic and so destroyed before it, while the frame's parent still exists.
  std::unique_ptr<TGClass_SitePlanFrame> FFrame;
};

TEST_F(SitePlanMapFrameTest, EveryClassNamesItsItems) {
  ExpectRealClassesNameTheirItems({"TGClass_SitePlanFrame", "TGClass_SitePlanBorders", "TGClass_SitePlanGrid",
                                   "TGClass_SitePlanGridText", "TGClass_SitePlanFrames"},
                                  {}, true);
}

TEST_F(SitePlanMapFrameTest, DefaultsAndTheNewerTextSwitchesFollowTheOlderOnes) {
  const TGClass_SitePlanFrame& frame = Frame();
  ASSERT_NE(frame.Borders(), nullptr);
  EXPECT_TRUE(frame.Borders()->DrawLeftBorder() && frame.Borders()->DrawRightBorder() &&
              frame.Borders()->DrawTopBorder() && frame.Borders()->DrawBottomBorder());
  EXPECT_DOUBLE_EQ(frame.Grid()->GridStep(), 1000);
  EXPECT_EQ(frame.Grid()->StepCount(), 5);
  EXPECT_FALSE(frame.Grid()->UseStepCount());
  const TGClass_SitePlanGridText& text = *frame.GridText();
  EXPECT_TRUE(text.TopGridText() && text.BottomGridText() && text.LeftGridText() && text.RightGridText());
  EXPECT_FALSE(text.TopGridTextRotate() || text.LeftGridTextRotate());
  EXPECT_EQ(frame.GetUserClassName(), GetResourceText(1476));
  EXPECT_EQ(frame.Grid()->GetUserClassName(), GetResourceText(1479));
  EXPECT_EQ(frame.HelpClassID(), 7460);

  // An older stream without items 7-14: they take the older switches' stored values.
  auto older = TG_Varnik::CreateRoot<TGClass_SitePlanGridText>();
  for (std::int32_t ident = TGClass_SitePlanGridText::RightGridTextRotateIdent;
       ident >= TGClass_SitePlanGridText::TopGridTextIdent; --ident)
    older->FreeObject(ident);
  // Both values are the opposite of what the newer switches default to, so a loaded object that
  // merely kept its defaults would fail below.
  older->SetPVBoolean(TGClass_SitePlanGridText::DrawHorizontalGridText_DeprecatedIdent, false);
  older->SetPVBoolean(TGClass_SitePlanGridText::RotateVerticalGridText_DeprecatedIdent, true);
  const std::vector<std::uint8_t> stored = SavedBytes(*older);
  auto gridText = TG_Varnik::CreateRoot<TGClass_SitePlanGridText>();
  TVarnikStream in(stored);
  gridText->LoadVarnikClassFromStream(in);
  // The horizontal switch decides the left and right texts, the vertical one the top and bottom
  // texts. The left rotation stays off because only the vertical rotation was set.
  EXPECT_FALSE(gridText->LeftGridText());
  EXPECT_FALSE(gridText->RightGridText());
  EXPECT_TRUE(gridText->TopGridText());
  EXPECT_TRUE(gridText->TopGridTextRotate());
  EXPECT_TRUE(gridText->BottomGridTextRotate());
  EXPECT_FALSE(gridText->LeftGridTextRotate());
}

TEST_F(SitePlanMapFrameTest, TheStepFromACount) {
  struct TCase {
    bool UseCount;
    std::int16_t Count;
    double Width, Height, Step;
  };
  // The shorter side is divided by the count and the step is a whole number: 6000 / 4 = 1500, and
  // 1000 / 3 gives 333. With the count switched off the fixed step of 1000 applies, and a count of
  // 0 or less gives step 0.
  const std::vector<TCase> cases = {
      {false, 4, 10000, 6000, 1000}, {true, 4, 10000, 6000, 1500}, {true, 4, 1500, 1000, 250},
      {true, 3, 1000, 1000, 333},    {true, 0, 10000, 6000, 0},    {true, -2, 10000, 6000, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Count) + " " + std::to_string(c.Width));
    // The same grid serves all the cases, so both the switch and the count are set on every pass.
    TGClass_SitePlanGrid& grid = *Frame().Grid();
    grid.SetUseStepCount(c.UseCount);
    grid.SetStepCount(c.Count);
    EXPECT_DOUBLE_EQ(grid.EffectiveStep(0, c.Width, 0, c.Height), c.Step);
  }
}

TEST_F(SitePlanMapFrameTest, BordersGridLinesTicksAndTexts) {
  // Northing 2000 lies at y 200 + (3000 - 2000) / 5 = 400, easting 4000 at x 100 + 1000 / 5 = 300.
  // Ticks run 20 units outwards from the frame, and each text is anchored at the outer end of its
  // tick. The texts of the lowest northing have an alignment of their own, a10 and a8 instead of
  // a2 and a0.
  const std::vector<std::string> expected = {
      "line 100 200 400x0", "line 100 600 400x0", "line 100 200 0x400", "line 500 200 0x400",
      // northings 1000, 2000, 3000 from the bottom up; the edges get texts, no lines
      "line 80 600 20x0", "text '1000' 80 600 a10", "line 500 600 20x0", "text '1000' 520 600 a8",
      "line 100 400 400x0", "line 80 400 20x0", "text '2000' 80 400 a2", "line 500 400 20x0",
      "text '2000' 520 400 a0", "line 80 200 20x0", "text '3000' 80 200 a2", "line 500 200 20x0",
      "text '3000' 520 200 a0",
      // eastings 3000, 4000, 5000
      "line 100 180 0x20", "text '3000' 100 180 a14", "line 100 600 0x20", "text '3000' 100 620 a6",
      "line 300 200 0x400", "line 300 180 0x20", "text '4000' 300 180 a14", "line 300 600 0x20",
      "text '4000' 300 620 a6", "line 500 180 0x20", "text '5000' 500 180 a14", "line 500 600 0x20",
      "text '5000' 500 620 a6"};
  EXPECT_EQ(Rows(Area()), expected);
}

TEST_F(SitePlanMapFrameTest, WhatTheFrameAddsForAnExtent) {
  struct TCase {
    const char* Name;
    void (*Change)(TSitePlanFrameArea&, TGClass_SitePlanFrame&);
    std::vector<std::string> Lines, Texts;  // grid lines only; texts only
  };
  // The change functions are lambdas without captures, which is what lets them convert to the
  // plain function pointer in TCase.
  const std::vector<TCase> cases = {
      {"3000 to 8000 by 1000: lines inside, texts inclusive",
       [](TSitePlanFrameArea& a, TGClass_SitePlanFrame& f) {
         // 5000 across 1000 units keeps 5 per unit. 3000 and 8000 fall on the borders, so they get
         // a text but no line.
         a.MinRE = 3000, a.MaxRE = 8000, a.MapWidth = 1000;
         f.Grid()->SetDrawHorizontalGrid(false);
         f.GridText()->SetLeftGridText(false), f.GridText()->SetRightGridText(false);
         f.GridText()->SetTopGridText(false);
       },
       {"line 300 200 0x400", "line 500 200 0x400", "line 700 200 0x400", "line 900 200 0x400"},
       {"text '3000' 100 620 a6", "text '4000' 300 620 a6", "text '5000' 500 620 a6", "text '6000' 700 620 a6",
        "text '7000' 900 620 a6", "text '8000' 1100 620 a6"}},
      {"southern hemisphere: rows kept, northing texts read MaxHE - e",
       [](TSitePlanFrameArea& a, TGClass_SitePlanFrame& f) {
         // Only the wording is mirrored: the row at y 600 reads 3000 instead of 1000, the one at y
         // 200 reads 1000, and 2000 in the middle stays.
         a.SouthernHemisphere = true;
         f.Grid()->SetDrawVerticalGrid(false), f.GridText()->SetRightGridText(false);
         f.GridText()->SetTopGridText(false), f.GridText()->SetBottomGridText(false);
       },
       {"line 100 400 400x0"},
       {"text '3000' 80 600 a10", "text '2000' 80 400 a2", "text '1000' 80 200 a2"}},
      {"turned texts",
       [](TSitePlanFrameArea&, TGClass_SitePlanFrame& f) {
         // Turned left and right texts take the alignments that unturned top and bottom texts
         // have, and the lowest northing is no exception here.
         f.Grid()->SetDrawVerticalGrid(false), f.Grid()->SetDrawHorizontalGrid(false);
         TGClass_SitePlanGridText& t = *f.GridText();
         t.SetLeftGridTextRotate(true), t.SetRightGridTextRotate(true);
         t.SetTopGridTextRotate(true), t.SetBottomGridTextRotate(true);
       },
       {},
       {"text '1000' angle 900 a14", "text '1000' angle 900 a6", "text '2000' angle 900 a14",
        "text '2000' angle 900 a6", "text '3000' angle 900 a14", "text '3000' angle 900 a6",
        "text '3000' angle 900 a8", "text '3000' angle 900 a10", "text '4000' angle 900 a8",
        "text '4000' angle 900 a10", "text '5000' angle 900 a8", "text '5000' angle 900 a10"}},
      {"two decimals with the locale's separator",
       [](TSitePlanFrameArea& a, TGClass_SitePlanFrame& f) {
         // Height and extent are halved together, so the scale stays at 5 per unit. No northing
         // lies between the two edges, hence no grid line although the horizontal grid is on.
         a.MaxHE = 2000, a.MapHeight = 200;
         f.GridText()->SetTextDecimals(2);
         f.Grid()->SetDrawVerticalGrid(false), f.GridText()->SetRightGridText(false);
         f.GridText()->SetTopGridText(false), f.GridText()->SetBottomGridText(false);
       },
       {},
       {"text '1000.00' 80 400 a10", "text '2000.00' 80 200 a2"}},
      {"500 steps east: that direction skipped, the other kept",
       [](TSitePlanFrameArea& a, TGClass_SitePlanFrame& f) {
         // The top and bottom texts are still switched on, so the empty text list shows that a
         // skipped direction loses its texts as well as its lines.
         a.MaxRE = 3000 + 500 * 1000.0;
         f.GridText()->SetLeftGridText(false), f.GridText()->SetRightGridText(false);
       },
       {"line 100 400 400x0"},
       {}},
      {"499 steps east are drawn",
       [](TSitePlanFrameArea& a, TGClass_SitePlanFrame& f) {
         a.MinRE = 0, a.MaxRE = 499 * 1000.0 + 1, a.MinHE = 0, a.MaxHE = 1;
         f.Grid()->SetDrawHorizontalGrid(false), f.GridText()->SetLeftGridText(false);
         f.GridText()->SetRightGridText(false), f.GridText()->SetTopGridText(false);
         f.GridText()->SetBottomGridText(false);
       },
       std::vector<std::string>(499, "line"),
       {}},
      {"a count of 4 on 1500 × 1000: steps of 250, 6 × 4",
       [](TSitePlanFrameArea& a, TGClass_SitePlanFrame& f) {
         // 1000 / 4 = 250 is 50 map units. Six columns and four rows leave five vertical and three
         // horizontal lines inside.
         a.MinRE = 0, a.MaxRE = 1500, a.MinHE = 0, a.MaxHE = 1000, a.MapWidth = 300, a.MapHeight = 200;
         f.Grid()->SetUseStepCount(true), f.Grid()->SetStepCount(4);
         f.GridText()->SetLeftGridText(false), f.GridText()->SetRightGridText(false);
         f.GridText()->SetTopGridText(false), f.GridText()->SetBottomGridText(false);
       },
       {"line 100 350 300x0", "line 100 300 300x0", "line 100 250 300x0", "line 150 200 0x200",
        "line 200 200 0x200", "line 250 200 0x200", "line 300 200 0x200", "line 350 200 0x200"},
       {}},
      {"a step count of 0: borders only",
       [](TSitePlanFrameArea&, TGClass_SitePlanFrame& f) {
         // The texts are left on, yet a step of 0 brings neither lines nor texts.
         f.Grid()->SetUseStepCount(true), f.Grid()->SetStepCount(0);
       },
       {},
       {}},
      {"an infinite extent counts as 500 lines or more",
       [](TSitePlanFrameArea& a, TGClass_SitePlanFrame&) {
         // Each ordered comparison with NaN is false, so a plain "count >= 500" would let the NaN
         // height through. Both directions have to be skipped.
         a.MaxRE = std::numeric_limits<double>::infinity(), a.MaxHE = std::numeric_limits<double>::quiet_NaN();
       },
       {},
       {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new frame for each case, since a change function sets only what differs from the defaults.
    FFrame.reset();
    TSitePlanFrameArea area = Area();
    c.Change(area, Frame());
    const std::vector<std::string> rows = Rows(area);
    std::vector<std::string> lines;
    // The first four rows are the borders, which no case switches off. They span the map like grid
    // lines and would be counted as such.
    for (std::size_t i = 4; i < rows.size(); ++i) {
      const std::string& row = rows[i];
      // grid lines span the map; ticks are 20 long
      if (row.rfind("line", 0) == 0 && !row.ends_with(" 0x20") && !row.ends_with(" 20x0"))
        lines.push_back(c.Lines.size() == 499 ? "line" : row);
    }
    EXPECT_EQ(lines, c.Lines);
    EXPECT_EQ(Starting(rows, "text"), c.Texts);
    // What remains after the grid lines and the four borders are the ticks. The first case has 14
    // lines: 14 - 4 - 4 = 6 ticks for 6 texts.
    EXPECT_EQ(Starting(rows, "line").size() - lines.size() - 4, Starting(rows, "text").size()) << "a tick per text";
  }
}

TEST_F(SitePlanMapFrameTest, NothingForScaleZeroOrOutsideAGraphic) {
  TSitePlanFrameArea area = Area();
  area.MapScale = 0;
  EXPECT_TRUE(Rows(area).empty());
  // A root has no parent. The element list still belongs to a graphic, so it is the frame's own
  // place that decides.
  auto alone = TG_Varnik::CreateRoot<TGClass_SitePlanFrame>();
  EXPECT_TRUE(Rows(Area(), alone.get()).empty());
  // A NaN scale is not 0: the borders stand.
  area.MapScale = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(Starting(Rows(area), "line").size() >= 4, true);
}

TEST_F(SitePlanMapFrameTest, TheFontKeepsTheAngleOfTheLastText) {
  Frame().GridText()->SetBottomGridTextRotate(true);
  // Called for its effect on the font, which all the texts share. The bottom text of the last
  // easting comes last, so its angle is the one that stays.
  Rows(Area());
  EXPECT_EQ(Frame().GridText()->Font()->FontAngle(), 900);
  Frame().GridText()->SetBottomGridTextRotate(false);
  // A second run has to set the angle back to 0, not keep the 900 of the run before.
  Rows(Area());
  EXPECT_EQ(Frame().GridText()->Font()->FontAngle(), 0);
}

TEST_F(SitePlanMapFrameTest, BordersOutsideTheMapByTheOffsets) {
  TSitePlanFrameArea area = Area();
  // Offsets count on both sides: x 100 - 10 = 90 with width 400 + 20, y 200 - 30 = 170 with height
  // 400 + 60. The right border is at 510, the bottom one at 630.
  area.FrameOffsetX = 10, area.FrameOffsetY = 30;
  Frame().Borders()->SetDrawLeftBorder(false);
  const std::vector<std::string> rows = Rows(area);
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 3),
            (std::vector<std::string>{"line 90 170 420x0", "line 90 630 420x0", "line 510 170 0x460"}));
  // The ticks sit on the frame, not on the map.
  EXPECT_NE(std::find(rows.begin(), rows.end(), "line 70 600 20x0"), rows.end());
  // The top tick starts at 170 - 20 = 150, but its x is still that of easting 3000 on the map.
  EXPECT_NE(std::find(rows.begin(), rows.end(), "line 100 150 0x20"), rows.end());
}

}  // namespace
}  // namespace varnik
