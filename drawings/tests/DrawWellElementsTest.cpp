// The well column's picture set: what Clear resets and keeps, and the depth conversions reaching
// every list and the depth range.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "drawings/logs/DrawWellElements.h"
#include "drawings/logs/WellColumnParameters.h"
#include "drawings/tests/support/DrawingTestClasses.h"

namespace varnik {
namespace {

// Both tests start from the same filled picture set, so the figures in their expectations all
// trace back to Fill.
class DrawWellElementsTest : public TDrawingTest {
 protected:
  DrawWellElementsTest() : TDrawingTest("draw-well-elements") {}

  // Puts at least one entry in each list and a value in the figures, so that Clear has something
  // to remove. The depths 0.5 and 14 are chosen for the conversion test: the first ends up above
  // ground, the second stays below.
  static void Fill(TSVO_DrawWellElements& AElements) {
    AElements.MinDepth = 0;
    AElements.MaxDepth = 20;
    AElements.BackFillElements.Insert(std::make_unique<TSVO_BackFillPic>(0, 20, 300, TDrawSign{}, -1));
    AElements.BoreholeElements.Insert(std::make_unique<TSVO_BackFillPic>(0, 20, 300, TDrawSign{}, -1));
    AElements.DepthTexts.Add(0.5);
    AElements.DepthTexts.Add(14);
    AElements.ElementTexts.Insert(std::make_unique<TSVO_WellTextPic>(0.5, 0, 125, 62.5, "Casing", false));
    AElements.CasingElements.Insert(
        std::make_unique<TSVO_WellPic>(1, 0, 14, 125, 300, 5, TDrawSign{}, 1, 1, 1, 0));
    AElements.SpecialElements.Insert(TSVO_WellPic::CreateGW(1, 3, 300));
    AElements.MaxBoreholeDiameter = 300;
    AElements.MaxWellDiameter = 125;
    AElements.MaxCasingDiameter = 125;
    AElements.MaxSpecialDiameter = 50;
    AElements.CasingLeftStart = 10;
    AElements.CasingDistance = 4;
    // These three are settings and not results of a build, and they are expected to outlast Clear.
    AElements.SignLanguageID = 1;
    AElements.TextLanguageID = 2;
    AElements.BoreHolePercent = 15;
    AElements.HasWellDesignElements = true;
  }
};

TEST_F(DrawWellElementsTest, CreateAndClear) {
  TSVO_DrawWellElements elements;
  EXPECT_DOUBLE_EQ(elements.MaxDepth, 0);
  ASSERT_NE(elements.WellGraphicOptions, nullptr);
  ASSERT_NE(elements.WellTextOptions, nullptr);
  // Compares addresses: the options must be of the very class that is registered under the id, not
  // merely of a similar one.
  EXPECT_EQ(&elements.WellGraphicOptions->VarnikClass(), &RegisteredClassOf(kWellGraphicOptionsClassID));
  EXPECT_EQ(&elements.WellTextOptions->VarnikClass(), &RegisteredClassOf(kWellTextOptionsClassID));
  // Kept as a plain pointer to show later that Clear leaves the same options object in place and
  // does not create a new one.
  const TG_Varnik* graphicOptions = elements.WellGraphicOptions.get();

  Fill(elements);
  elements.Clear();
  EXPECT_DOUBLE_EQ(elements.MinDepth, 0);
  // Differs from the 0 of a new set: after Clear the maximum lies far below any depth in use, so
  // the first one compared with it becomes the new maximum.
  EXPECT_DOUBLE_EQ(elements.MaxDepth, -1.7e38);
  EXPECT_EQ(elements.BackFillElements.Count(), 0);
  EXPECT_EQ(elements.BoreholeElements.Count(), 0);
  EXPECT_EQ(elements.DepthTexts.Count(), 0);
  EXPECT_EQ(elements.ElementTexts.Count(), 0);
  EXPECT_EQ(elements.CasingElements.Count(), 0);
  EXPECT_EQ(elements.SpecialElements.Count(), 0);
  for (const double figure : {elements.MaxBoreholeDiameter, elements.MaxWellDiameter, elements.MaxCasingDiameter,
                              elements.MaxSpecialDiameter, elements.CasingLeftStart, elements.CasingDistance})
    EXPECT_DOUBLE_EQ(figure, 0);
  EXPECT_FALSE(elements.HasWellDesignElements);
  EXPECT_EQ(elements.SignLanguageID, 1);
  EXPECT_EQ(elements.TextLanguageID, 2);
  EXPECT_EQ(elements.BoreHolePercent, 15);
  EXPECT_EQ(elements.WellGraphicOptions.get(), graphicOptions);
}

TEST_F(DrawWellElementsTest, ConversionsReachEveryListAndTheDepthRange) {
  TSVO_DrawWellElements elements;
  Fill(elements);
  // The order matters: depths are first doubled and then shifted by -2, so 20 becomes 40 and then
  // 38. Shifting first would give (20 - 2) * 2 = 36.
  elements.RecalcBoreholeAngle(2);
  elements.RecalcElevation(-2);
  EXPECT_DOUBLE_EQ(elements.MinDepth, -2);  // the range itself is not clipped
  EXPECT_DOUBLE_EQ(elements.MaxDepth, 38);
  // The upper edge goes from 0 to -2 and is then clipped to the surface, unlike MinDepth above.
  EXPECT_DOUBLE_EQ(elements.BackFillElements.At(0)->DepthFrom, 0);
  EXPECT_DOUBLE_EQ(elements.BackFillElements.At(0)->DepthTo, 38);
  EXPECT_DOUBLE_EQ(elements.BoreholeElements.At(0)->DepthTo, 38);
  // 0.5 becomes 1 and then -1, above ground; its entry stays in the list but is marked with -9999.
  // 14 becomes 28 and then 26.
  EXPECT_EQ(std::vector<double>(elements.DepthTexts.begin(), elements.DepthTexts.end()),
            (std::vector<double>{-9999.0, 26}));
  // The text at 0.5 also ends at -1. Its depth is set to 0 and its type to svowpdt_nodraw, so the
  // element is kept but no longer drawn.
  EXPECT_DOUBLE_EQ(elements.ElementTexts.At(0)->Teufe, 0);
  EXPECT_EQ(elements.ElementTexts.At(0)->DrawElType, svowpdt_nodraw);
  EXPECT_DOUBLE_EQ(elements.CasingElements.At(0)->HG, 0);
  EXPECT_DOUBLE_EQ(elements.CasingElements.At(0)->LG, 26);
  // The lower edge 3 becomes 6 and then 4.
  EXPECT_DOUBLE_EQ(elements.SpecialElements.At(0)->LG, 4);
}

}  // namespace
}  // namespace varnik
