// Element order: the selected elements and a layer's elements sent to the back or brought to
// the front (groups included), and the simple elements program code creates, a text cut to a
// width among them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/ClassStream.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/BmpWriter.h"
#include "graphics/elements/PictureElement.h"
#include "graphics/elements/ShapeElements.h"
#include "graphics/pictures/PictureRecords.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/TextBundle.h"
#include "graphics/tests/GraphicDocumentTestSupport.h"

namespace varnik {
namespace {

class GraphicArrangeTest : public TGraphicTest {
 protected:
  GraphicArrangeTest() { FGraphic->GraphicLayers()->SetUseAllLayers(true); }

  // Elements named by one letter each; a capital letter is a selected one, the digit after a
  // letter its layer (1 without one). The extent of the element at text position i starts at 10 i.
  void Fill(TGClass_GraphicObjects& AObjects, std::string_view ASpec) {
    for (std::size_t i = 0; i < ASpec.size(); ++i) {
      const char c = ASpec[i];
      const auto left = 10 * static_cast<std::int32_t>(i);
      std::uint8_t layer = 1;
      if (i + 1 < ASpec.size() && ASpec[i + 1] >= '0' && ASpec[i + 1] <= '9') layer = static_cast<std::uint8_t>(ASpec[++i] - '0');
      const bool selected = c >= 'A' && c <= 'Z';
      TTestElement* element = Add<TTestElement>(AObjects, GLOT_DrawRectangle, layer, 0,
                                                std::string(1, static_cast<char>(selected ? c - 'A' + 'a' : c)), selected);
      element->ExtR = {left, 0, left + 5, 5};
    }
  }
  static std::string Order(const TGClass_GraphicObjects& AObjects) {
    std::string order;
    for (std::int32_t i = 0; i < AObjects.Count(); ++i) order += ElementName(*AObjects.ElementAt(i));
    return order;
  }
  static std::vector<std::int32_t> SortIDs(const TGClass_GraphicObjects& AObjects) {
    std::vector<std::int32_t> ids;
    for (std::int32_t i = 0; i < AObjects.Count(); ++i) ids.push_back(AObjects.ElementAt(i)->SortID);
    return ids;
  }
};

TEST_F(GraphicArrangeTest, SelectedElementsMoveByTheStepsOfEachDirection) {
  struct TCase {
    std::string Elements;
    bool ToFront;
    std::string Expected;
  };
  const TCase cases[] = {
      {"AbC", false, "cab"},  // a lies before the first unselected already; c moves to the start
      {"AbC", true, "bca"},
      {"aBcD", false, "dbac"},  // d moves twice: the moved elements follow the steps
      {"aBcD", true, "acbd"},
      {"abc", false, "abc"},  // nothing selected
      {"ABC", true, "abc"},   // all selected
      {"aB", false, "ba"},
      {"A", true, "a"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Elements + (c.ToFront ? " to front" : " to back"));
    Objects().FreeAll();
    Fill(Objects(), c.Elements);
    TRect32 invalid{};
    if (c.ToFront)
      FGraphic->OBJECTS_ArangeForward(invalid);
    else
      FGraphic->OBJECTS_ArangeBackward(invalid);
    EXPECT_EQ(Order(Objects()), c.Expected);
  }
}

TEST_F(GraphicArrangeTest, TheSelectionArrangesInsideUnselectedGroupsOnlyAndReportsTheSelectedExtent) {
  Fill(Objects(), "aB");
  TTestGroup* open = AddGroup(Objects());
  Fill(*open->GroupObjects(), "xY");
  TTestGroup* selected = AddGroup(Objects());
  selected->GetBasic()->SetPVBoolean(kPositionSelectedIdent, true);
  selected->GetBasic()->SetPVString(kPositionElementNameIdent, "S");
  Fill(*selected->GroupObjects(), "pQ");
  FGraphic->IsBadGraph = false;

  TRect32 invalid{};
  FGraphic->OBJECTS_ArangeBackward(invalid);

  EXPECT_EQ(Order(*open->GroupObjects()), "yx");
  EXPECT_EQ(Order(*selected->GroupObjects()), "pq");
  // The sort IDs follow the new order.
  EXPECT_EQ(SortIDs(*open->GroupObjects()), (std::vector<std::int32_t>{1, 2}));
  // b (10..15), y (10..15) and q (10..15) on the first row: their union.
  EXPECT_EQ(invalid, (TRect32{10, 0, 15, 5}));
  EXPECT_TRUE(FGraphic->IsBadGraph);
}

TEST_F(GraphicArrangeTest, LayerElementsKeepTheirFormerOrderAtEitherEnd) {
  struct TCase {
    std::string Elements;
    std::int32_t Layer;
    bool ToFront;
    std::string Expected;
    bool Moved;
  };
  const TCase cases[] = {
      {"a1b2c1", 1, true, "bac", true},
      {"a1b2c1", 1, false, "acb", true},
      {"a2b1c2d1", 1, false, "bdac", true},
      {"a2b1c2d1", 2, true, "bdac", true},
      {"a1", 1, true, "a", false},  // a list of one element is left alone
      {"a1b1", 3, false, "ab", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Elements + " layer " + std::to_string(c.Layer));
    Objects().FreeAll();
    Fill(Objects(), c.Elements);
    TRect32 invalid{};
    const bool moved = c.ToFront ? FGraphic->OBJECTS_ArangeElementsForward(Objects(), c.Layer, invalid)
                                 : FGraphic->OBJECTS_ArangeElementsBackward(Objects(), c.Layer, invalid);
    EXPECT_EQ(moved, c.Moved);
    EXPECT_EQ(Order(Objects()), c.Expected);
  }
}

TEST_F(GraphicArrangeTest, TheLayerOperationsTakeTheSelectedLayerOfTheListForMinusOneAndEnterGroups) {
  Layers().AddNewLayer("Second");
  FGraphic->GraphicLayers()->SetActLayer(1);
  FGraphic->GraphicLayers()->SelectedLayer = 2;
  Fill(Objects(), "a2b1c2");
  TTestGroup* group = AddGroup(Objects(), 1);
  Fill(*group->GroupObjects(), "x1y2");
  FGraphic->IsBadGraph = false;

  TRect32 invalid{1, 1, 2, 2};
  FGraphic->OBJECTS_ArangeLayerForward(invalid, -1);

  // Layer 2, not the active layer 1: the group (layer 1) ends up before a and c.
  EXPECT_EQ(ElementName(*Objects().ElementAt(0)), "b");
  EXPECT_EQ(ElementName(*Objects().ElementAt(2)), "a");
  EXPECT_EQ(ElementName(*Objects().ElementAt(3)), "c");
  EXPECT_EQ(Order(*group->GroupObjects()), "xy");
  // The repaint area starts empty: a (0..5), c (40..45) and the group's y (20..25).
  EXPECT_EQ(invalid, (TRect32{0, 0, 45, 5}));
  EXPECT_TRUE(FGraphic->IsBadGraph);

  // The graphic's own form discards the area and answers whether anything moved.
  EXPECT_TRUE(FGraphic->OBJECTS_ArangeElementsForward(1));
  EXPECT_EQ(ElementName(*Objects().ElementAt(0)), "a");
}

TEST_F(GraphicArrangeTest, SimpleElementsArePlacedFixedOnTheirLayerWithACopyOfTheGivenStyle) {
  const auto outline = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
  outline->OutLine()->SetColor(0x123456);
  TG_Varnik* rectangle = FGraphic->OBJECTS_AddRectangle(Objects(), 100, 200, 300, 400, 2, outline.get());
  const auto line = TG_Varnik::CreateRoot<TGClass_Line>();
  line->SetWidth(35);
  TG_Varnik* drawnLine = FGraphic->OBJECTS_AddLine(Objects(), 10, 20, 30, 40, 1, line.get());
  TG_Varnik* plain = FGraphic->OBJECTS_AddRectangle(Objects(), 0, 0, 10, 10, 1, nullptr);

  ASSERT_EQ(Objects().Count(), 3);
  auto* element = AsGraphicElement(rectangle);
  EXPECT_EQ(element->GetElementRectangle(), (TRect32{100, 200, 300, 400}));
  EXPECT_EQ(element->Layer(), 2);
  EXPECT_TRUE(element->IsFixed());
  EXPECT_EQ(element->GetSignOutLine()->OutLine()->Color(), 0x123456);
  EXPECT_NE(element->GetSignOutLine(), outline.get());
  EXPECT_EQ(AsGraphicElement(drawnLine)->GetOutLine()->Width(), 35);
  EXPECT_EQ(AsGraphicElement(plain)->GetSignOutLine()->OutLine()->Color(),
            TG_Varnik::CreateRoot<TGClass_SignOutLine>()->OutLine()->Color());
}

TEST_F(GraphicArrangeTest, AnImageElementEmbedsTheStreamsPictureAndIsCalculated) {
  const std::string bmp = EncodeBmp(TBitmap(7, 3));
  TVarnikStream stream;
  stream.Write(bmp.data(), static_cast<std::int64_t>(bmp.size()));
  stream.SetPosition(0);
  auto* picture = dynamic_cast<TGClass_DrawPicture*>(FGraphic->OBJECTS_AddImage(Objects(), 3, 10, 20, 700, 300, stream));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetElementRectangle(), (TRect32{10, 20, 700, 300}));
  EXPECT_EQ(picture->Layer(), 3);
  EXPECT_TRUE(picture->IsFixed());
  EXPECT_EQ(picture->DataSource()->PictureType(), gpt_mcm);
  EXPECT_EQ(picture->DataSource()->PictureData()->Size(), static_cast<std::int64_t>(bmp.size()));
}

TEST_F(GraphicArrangeTest, AClippedTextLosesCharactersUntilItFitsAndEndsWithDots) {
  const auto font = TG_Varnik::CreateRoot<TGClass_Font>();
  const auto textOf = [](TG_Varnik* AElement) {
    return static_cast<TGClass_DrawText*>(AElement)->TextParams()->Text();
  };
  EXPECT_EQ(FGraphic->OBJECTS_AddTextClipped(Objects(), 1, "", font.get(), 0, 0, 100), nullptr);
  EXPECT_EQ(Objects().Count(), 0);

  TG_Varnik* whole = FGraphic->OBJECTS_AddTextClipped(Objects(), 1, "Sandstein", font.get(), 0, 0, 100000);
  EXPECT_EQ(textOf(whole), "Sandstein");
  const std::int32_t wholeWidth = AsGraphicElement(whole)->XWide();
  Objects().FreeAll();

  TG_Varnik* cut = FGraphic->OBJECTS_AddTextClipped(Objects(), 1, "Sandstein", font.get(), 0, 0, wholeWidth);
  const std::string cutText = textOf(cut);
  EXPECT_TRUE(cutText.ends_with("...")) << cutText;
  EXPECT_LT(AsGraphicElement(cut)->XWide(), wholeWidth);
  EXPECT_EQ(Objects().Count(), 1);  // every attempt before it was freed
  Objects().FreeAll();

  // The first character alone is too wide: the dots alone remain.
  TG_Varnik* dots = FGraphic->OBJECTS_AddTextClipped(Objects(), 1, "Ä", font.get(), 0, 0, 1);
  EXPECT_EQ(textOf(dots), "...");
  EXPECT_EQ(Objects().Count(), 1);
}

}  // namespace
}  // namespace varnik
