// The layer column picking its layers for the section tool: a new item from the layer under the
// point, a column with an item ignoring a plain click, and Shift cutting, removing or extending.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawings/logs/LayerColumn.h"
#include "drawings/tests/support/LayerColumnTestFrame.h"
#include "drawings/tests/support/PageDepths.h"
#include "graphics/document/SectionTool.h"

namespace varnik {
namespace {

const std::vector<std::vector<std::string>> kThreeLayers = {{"2", "G", "A"}, {"5", "S", "B"}, {"9", "U", "C"}};

class LayerColumnSectionToolTest : public TLayerColumnTest {
 protected:
  void SetUp() override {
    Bind("BOHRUNG", kThreeLayers);
    Calculate();
    ASSERT_TRUE(FColumn->CalcOK);
  }
  std::int32_t Y(double ADepth) { return PageDepthY(*FColumn, ADepth); }
  std::int32_t X() const { return FColumn->XPos() + FColumn->BasePX() + 1; }
  // The middle of layer 1 (0-2 m), 2 (2-5 m) or 3 (5-9 m).
  std::int32_t LayerY(std::int32_t ALayer) {
    const double middles[] = {1, 3.5, 7};
    return Y(middles[ALayer - 1]);
  }
  bool Pick(std::int32_t ALayer, bool AShift) {
    return FColumn->FindSectionToolLayer(FTool, FColumn->GetGraphicPage(), {X(), LayerY(ALayer)}, AShift);
  }
  TRect32 Range() const { return FTool.Item(0).RightInfo.RightRect; }

  TGO_SectionTool FTool;
};

TEST_F(LayerColumnSectionToolTest, AFirstPickMakesTheItemAndAPlainSecondIsIgnored) {
  EXPECT_FALSE(FColumn->FindSectionToolLayer(FTool, FColumn->GetGraphicPage(), {X(), Y(9) + 5}, false));
  EXPECT_EQ(FTool.Count(), 0);
  ASSERT_TRUE(Pick(2, false));
  ASSERT_EQ(FTool.Count(), 1);
  const TGO_SectionToolItem& item = FTool.Item(0);
  EXPECT_EQ(item.GraphicElement, FColumn);
  EXPECT_EQ(item.RightInfo.RightIParam, 2);
  EXPECT_EQ(Range().top, Y(2));
  EXPECT_EQ(Range().bottom, Y(5));
  EXPECT_EQ(item.SignMergeTRC, FColumn->FSignMergeTRC);
  EXPECT_FALSE(Pick(3, false));
  EXPECT_EQ(Range().bottom, Y(5));
}

TEST_F(LayerColumnSectionToolTest, ShiftCutsRemovesOrExtendsTheRange) {
  struct TCase {
    const char* Name;
    std::vector<std::int32_t> Extend;  // layers picked with Shift after layer 1
    std::int32_t ShiftOn;
    bool Removed;
    double Top, Bottom;  // depths of the range left
  };
  const TCase cases[] = {
      {"the top layer cuts from the top", {2, 3}, 1, false, 2, 9},
      {"the bottom layer cuts from the bottom", {2, 3}, 3, false, 0, 5},
      {"an inner layer removes the item", {2, 3}, 2, true, 0, 0},
      {"the only layer empties and removes it", {}, 1, true, 0, 0},
      {"a layer outside extends the range", {}, 3, false, 0, 9},
  };
  for (const TCase& c : cases) {
    FTool.Reset();
    ASSERT_TRUE(Pick(1, false));
    for (std::int32_t layer : c.Extend) ASSERT_TRUE(Pick(layer, true));
    EXPECT_TRUE(Pick(c.ShiftOn, true)) << c.Name;
    ASSERT_EQ(FTool.Count(), c.Removed ? 0 : 1) << c.Name;
    if (c.Removed) continue;
    EXPECT_EQ(Range().top, Y(c.Top)) << c.Name;
    EXPECT_EQ(Range().bottom, Y(c.Bottom)) << c.Name;
  }
}

}  // namespace
}  // namespace varnik
