// Spell marks drawn on a device context: underlines start where the word starts in the selected
// font, are cut at the right edge, take their colour, and leave the previous pen selected.
#include "graphics/device/SpellCanvas.h"

#include <gtest/gtest.h>

#include "graphics/device/DisplayList.h"
#include "graphics/device/TextRun.h"

namespace varnik {
namespace {

TEST(SpellCanvasTest, UnderlinesFollowTheWordsInTheSelectedFont) {
  TRecordingContext dc(400, 50);
  TFontSelection font(dc, CreateFont({"Liberation Sans", -13, 0, 400, false, false, false, 1}));
  const TPen before = dc.State().Pen;
  const auto width = [&](std::string_view text) { return GetTextExtentPoint(dc, text).Width; };
  TVarnikEditSpellChecker checker;
  checker.Content = "Tonstein, schluffig, Süd-Hang Kies";
  checker.SpellElements = {{0, mispct_Error, "Tonstein"},
                           {10, mispct_InputCategoryWarning, "schluffig"},
                           {21, mispct_Error, "Süd-Hang"},
                           {30, mispct_Error, "Kies"}};
  // The right edge runs through "Süd-Hang": it is cut there, "Kies" lies beyond and is left out.
  const std::int32_t left = 5;
  const TRect32 bounds{left, 20, left + width("Tonstein, schluffig, Süd"), 40};
  TDeviceSpellCanvas canvas(dc);
  checker.DrawSpellElements(canvas, bounds);
  EXPECT_EQ(dc.State().Pen, before);

  const struct {
    std::int32_t X1, X2;
    TColorRef Color;
  } expected[] = {{left, left + width("Tonstein"), 0x0000FF},
                  {left + width("Tonstein, "), left + width("Tonstein, ") + width("schluffig"), 0xC6AC4B},
                  {left + width("Tonstein, schluffig, "), bounds.right, 0x0000FF}};
  const TDisplayListPtr list = dc.Finish();
  ASSERT_EQ(list->Primitives().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const TPrimitive& primitive = list->Primitives()[i];
    const auto* line = std::get_if<TFigure>(&primitive.Body);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Points, (std::vector<TPoint32>{{expected[i].X1, 21}, {expected[i].X2, 21}}));  // one below the top
    const TDrawState& state = list->StateOf(primitive);
    EXPECT_EQ(*state.Pen, (TLogPen{PS_SOLID, 1, expected[i].Color, {}}));
  }
}

}  // namespace
}  // namespace varnik
