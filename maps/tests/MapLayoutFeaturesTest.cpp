// The features a map layout draws over a variable picture's map: the north arrow's angle, the
// scale bar's rounded length and placement, and the elements of a layout with every part.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/model/Varnik.h"
#include "drawings/siteplans/ScaleBarParams.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/ShapeElements.h"
#include "graphics/elements/SymbolElement.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "maps/MapClasses.h"
#include "maps/model/EGISMapLayout.h"
#include "maps/model/MapLayoutFeatures.h"
#include "maps/services/MapFormatLayout.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "drawings/frames/VariablePicture.h"
#include "drawings/siteplans/SitePlanMapFrame.h"
#include "graphics/document/MapFormatLayoutSlot.h"
#include "graphics/pictures/PictureRecords.h"
#include "drawings/quickview/QuickViewSelectorClasses.h"

namespace varnik {
namespace {

// Checks map layout features first as plain calculations and then through the layout objects that
// use them. The rule tests fix the arrow's angle, the rounded scale length and the bar's placement
// by number. The fixture tests build a layout with child parts, let it add elements for a map area
// and inspect the resulting list by element type. Further tests cover the user-defined centre, the
// quick view's way of changing the arrow and the page that is prepared for a single map. The same
// angles and bar sizes recur in both groups, so a failure in only one of them tells the rule from
// its use.
TEST(MapLayoutRulesTest, TheNorthArrowTurnsAgainstItsAngleWithinOneTurn) {
  // The result is in tenths of a degree, counted against the input: 90 gives 360 - 90 = 270, so
  // 2700; 400 is first reduced to 40 and gives 3200; -90 gives 900. Full turns give 0 and not
  // 3600, and NAN gives 0 too.
  const struct {
    double Angle;
    std::uint16_t Expected;
  } cases[] = {
      {90, 2700}, {0, 0},     {360, 0},    {400, 3200},  // above a turn: no negative angle
      {720, 0},   {-90, 900}, {45.5, 3145}, {NAN, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(NorthArrowSymbolAngle(c.Angle), c.Expected) << c.Angle;
}

TEST(MapLayoutRulesTest, TheScaleLengthRoundsDownToOneTwoOrFive) {
  // The result is 1, 2 or 5 times a power of ten and not above the input: 2345 is 2.345 × 1000 and
  // becomes 2000, 0.03 becomes 0.02. Zero and negative lengths, which have no such power, give 0.
  const struct {
    double Length, Expected;
  } cases[] = {
      {1, 1},       {1.9, 1},    {2, 2},     {4.99, 2},  {5, 5},    {9.99, 5},
      {10, 10},     {1000, 1000}, {2345, 2000}, {0.03, 0.02}, {0, 0}, {-5, 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(RoundedScaleLength(c.Length), c.Expected) << c.Length;
}

TEST(MapLayoutRulesTest, TheScaleBarLiesAgainstItsAnchorByItsAlignment) {
  // 10 km over 1000 paper units, at most 300 of them: 3 km rounded to 2 km, 200 units wide.
  const struct {
    TAlignment Alignment;
    std::int32_t Left;
  } cases[] = {{taLeftJustify, 500}, {taRightJustify, 300}, {taCenter, 400}};
  // The anchor is 500 and the bar 200 wide: left alignment starts at 500, right alignment ends
  // there and starts at 300, centring starts at 500 - 100 = 400. Four dividers cut the bar into
  // five segments.
  for (const auto& c : cases) {
    const TScaleBarPlacement placement = PlaceScaleBar(0, 10000, 1000, 300, 4, c.Alignment, 500);
    EXPECT_EQ(placement.Length, 2000);
    EXPECT_EQ(placement.Width, 200);
    EXPECT_EQ(placement.Segments, 5);
    EXPECT_EQ(placement.Left, c.Left) << c.Alignment;
  }
  EXPECT_EQ(PlaceScaleBar(0, 10000, 1000, 300, 0, taLeftJustify, 0).Segments, 1);  // no divider: one segment
  // An extent without width, or no room for the bar, gives a placement that isn't valid; callers
  // must ask Valid() before drawing.
  EXPECT_FALSE(PlaceScaleBar(5, 5, 1000, 300, 4, taLeftJustify, 0).Valid());
  EXPECT_FALSE(PlaceScaleBar(0, 10000, 1000, 0, 4, taLeftJustify, 0).Valid());
}

void ProvideLayoutTestClasses() {
  ProvideDrawingTestClasses();
  RegisterMapClasses();
}

// The helpers pick elements out of a mixed list by dynamic_cast and keep the list's order, so the
// vectors they return can be compared as a whole.
class MapLayoutFeaturesTest : public TDefinitionsTest {
 protected:
  MapLayoutFeaturesTest() : TDefinitionsTest("map-layout-features", &ProvideLayoutTestClasses) {}

  // The symbol angles of the north arrows among the elements.
  static std::vector<std::uint16_t> ArrowAngles(const TGClass_GraphicObjects& AList) {
    std::vector<std::uint16_t> angles;
    for (std::int32_t i = 0; i < AList.Count(); ++i)
      if (const auto* symbol = dynamic_cast<const TGClass_DrawSymbol*>(AList.ElementAt(i))) {
        const TGClass_SingleSymbol* definition = symbol->GetSymbol()->SymbolDefs();
        // Every symbol in the list has to be the north arrow; another one would fail here and
        // still add its angle.
        EXPECT_EQ(definition->Index(), kNorthArrowSymbol);
        angles.push_back(definition->SymbolAngle());
      }
    return angles;
  }
  // The fill colours of the scale bar's segments, left to right.
  static std::vector<std::int32_t> SegmentColors(const TGClass_GraphicObjects& AList) {
    // Any rectangle counts as a segment, so an additional rectangle in the list would show up as
    // an additional colour.
    std::vector<std::int32_t> colors;
    for (std::int32_t i = 0; i < AList.Count(); ++i)
      if (const auto* segment = dynamic_cast<const TGClass_DrawRectangle*>(AList.ElementAt(i)))
        colors.push_back(segment->GetSignOutLine()->Sign()->Colors()->SignColor());
    return colors;
  }
  template <class TElement>
  static int CountOf(const TGClass_GraphicObjects& AList) {
    int count = 0;
    // The comparison adds 1 or 0; elements of classes derived from TElement count as well.
    for (std::int32_t i = 0; i < AList.Count(); ++i) count += dynamic_cast<const TElement*>(AList.ElementAt(i)) != nullptr;
    return count;
  }
};

TEST_F(MapLayoutFeaturesTest, ALayoutAddsItsNorthArrowAndScaleBar) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  auto layout = TG_Varnik::CreateRoot<TGClass_EGIS_MapLayout>();
  // The parts become children of the layout, so the references taken here are good only while the
  // layout lives.
  auto& arrow = *AppendChildOf<TGClass_EGIS_MapNorthArrow>(*layout, 0);
  arrow.SetDrawNorthArrow(true);
  arrow.SetPlacement(50, 60, 200, 300, 90);
  auto& bar = *AppendChildOf<TGClass_EGIS_MapScaleBar>(*layout, 0);
  bar.SetDraw(true);
  bar.SetPlacement(100, 900, 30);
  // Nothing is set on these parameters: the four dividers expected below are their default.
  AppendChildOf<TGClass_ScaleBarParams>(bar, 0);

  TVariablePictureMapArea area;
  area.Layer = 2;
  area.ElementX = 1000;
  area.ElementY = 2000;
  // The map is 1000 units wide and the extent 10 km. With at most 300 units for the bar, these are
  // the figures of the placement test: 2 km, 200 units wide.
  area.MapRect = {1000, 2000, 2000, 3000};
  area.DisplayExtent = {3500000, 5600000, 3510000, 5610000};
  area.MapScale = 100000;
  area.ScalebarWidth = 300;
  area.MapUnits = "m";
  for (const auto& [angle, expected] : std::vector<std::pair<double, std::uint16_t>>{{90, 2700}, {400, 3200}}) {
    SCOPED_TRACE(angle);
    // Replaces the angle given to SetPlacement, so both turns of the loop use the same arrow.
    arrow.SetAngle(angle);
    // A new list for each angle, otherwise the elements of the first turn would be counted again.
    auto elements = TG_Varnik::CreateRuntime<TGClass_GraphicObjects>(graphic.get());
    layout->EGIS_AddFeatureElements(*graphic, *elements, area, nullptr);
    EXPECT_EQ(ArrowAngles(*elements), std::vector<std::uint16_t>{expected});
    // Four dividers: five segments, black first, then white and black by turns.
    EXPECT_EQ(SegmentColors(*elements), (std::vector<std::int32_t>{0, 0xFFFFFF, 0, 0xFFFFFF, 0}));
    EXPECT_EQ(CountOf<TGClass_DrawText>(*elements), 1);       // the length label
  }
  // Without the switches nothing is added.
  arrow.SetDrawNorthArrow(false);
  bar.SetDraw(false);
  auto none = TG_Varnik::CreateRuntime<TGClass_GraphicObjects>(graphic.get());
  layout->EGIS_AddFeatureElements(*graphic, *none, area, nullptr);
  EXPECT_EQ(none->Count(), 0);
}

TEST_F(MapLayoutFeaturesTest, TheUserCenterKeepsItsScaleOrTakesTheExtent) {
  auto layout = TG_Varnik::CreateRoot<TGClass_EGIS_MapLayout>();
  auto& extent = *AppendChildOf<TGClass_EGIS_MapLayoutExtent>(*layout, 0);
  extent.SetUseUserCenter(true);
  // Unset: the extent's centre and size.
  const TDocumentExtent first{100, 200, 300, 600};
  layout->EGIS_AdjustUserCenter(&first, 0, {});
  EXPECT_EQ(extent.UserCenter(), first);
  // Set: only the size goes round it.
  layout->EGIS_SetCenter(1000, 2000);
  // Only the size, 50 by 20, is taken from this extent. Round the centre (1000, 2000) it gives 975
  // to 1025 and 1990 to 2010; its own position at the origin plays no part.
  const TDocumentExtent other{0, 0, 50, 20};
  layout->EGIS_AdjustUserCenter(&other, 0, {});
  EXPECT_EQ(extent.UserCenter(), (TDocumentExtent{975, 1990, 1025, 2010}));
  // Without an extent: 1:10,000 over 2000 by 1000 tenths of a millimetre is 2 km by 1 km.
  layout->EGIS_AdjustUserCenter(nullptr, 10000, {0, 0, 2000, 1000});
  // The centre is still (1000, 2000), so 2000 by 1000 metres reach from 0 to 2000 and from 1500 to
  // 2500.
  EXPECT_EQ(extent.UserCenter(), (TDocumentExtent{0, 1500, 2000, 2500}));
  layout->EGIS_SetNorthArrowAngle(45);  // no north arrow: nothing to turn
  // The getter answers 0 when the layout has no north arrow, so the 45 set before leaves no trace.
  EXPECT_EQ(layout->EGIS_NorthArrowAngle(), 0);
}

TEST_F(MapLayoutFeaturesTest, TheQuickViewTurnsTheNorthArrowOfAVariablePicture) {
  auto picture = TG_Varnik::CreateRoot<TGClass_DrawVarPicture>();
  auto* layout = dynamic_cast<TGClass_EGIS_MapLayout*>(picture->GetEGISMapLayout());
  ASSERT_NE(layout, nullptr);
  auto rotation = TG_Varnik::CreateRoot<TGClass_QVC_MapRotation>();
  // The picture names itself as the handler for the rotation class; the two calls below then carry
  // the angle to the settings object and back.
  EXPECT_EQ(picture->QView_IAmQVClassHandler(*rotation), picture.get());
  auto& arrow = *AppendChildOf<TGClass_EGIS_MapNorthArrow>(*layout, 0);
  arrow.SetPlacement(0, 0, 100, 100, 90);
  // Copies the arrow's angle into the rotation object, so the arrow with its 90 degrees has to be
  // in the layout before this call.
  ASSERT_TRUE(picture->QView_PrepareConfigClass(*rotation));
  EXPECT_EQ(rotation->GetPVWord16(TGClass_QVC_MapRotation::AngleIdent), 90);
  rotation->SetPVWord16(TGClass_QVC_MapRotation::AngleIdent, 400);
  picture->QView_DoPropChange(*rotation, 0);
  // The arrow keeps the 400 as entered; the reduction to one turn happens only when the symbol
  // angle is calculated.
  EXPECT_EQ(arrow.Angle(), 400);
  EXPECT_EQ(NorthArrowSymbolAngle(arrow.Angle()), 3200);
  // Without a map document shown nothing asks for a print recalculation.
  EXPECT_FALSE(picture->INFO_NeedPrintReCalc());
  EXPECT_EQ(picture->EGIS_GetMapInfo(), nullptr);
}

TEST_F(MapLayoutFeaturesTest, TheLayoutForOneMapPlacesItsPicture200InsideThePage) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  graphic->EGIS_PrepareFormatLayout(2970, 2100, true, "Map A4", true);  // nothing before the maps register
  ASSERT_EQ(graphic->GraphicObjects()->Count(), 0);
  const TMapFormatLayoutPreparer before = MapFormatLayoutPreparer().Replace(&PrepareMapFormatLayout);
  graphic->EGIS_PrepareFormatLayout(2970, 2100, true, "Map A4", true);
  // The former preparer goes back before the first ASSERT that follows, since a failing ASSERT
  // leaves the test at once and would leave the slot changed for others.
  MapFormatLayoutPreparer().Replace(before);
  EXPECT_EQ(graphic->GetPageSizeX(), 2970);
  EXPECT_EQ(graphic->GetPageSizeY(), 2100);
  EXPECT_EQ(graphic->Description(), "Map A4");
  ASSERT_EQ(graphic->GraphicObjects()->Count(), 1);
  // The page holds one object frame and the picture lies in that frame's group, hence the two
  // steps down.
  auto* frame = dynamic_cast<TGClass_SObjectFrame*>(graphic->GraphicObjects()->ElementAt(0));
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(frame->GroupObjects()->Count(), 1);
  auto* picture = dynamic_cast<TGClass_DrawVarPicture*>(frame->GroupObjects()->ElementAt(0));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->XPos(), 200);
  EXPECT_EQ(picture->YPos(), 200);
  // 200 units are left free on both sides: 2970 - 400 = 2570 wide and 2100 - 400 = 1700 high.
  EXPECT_EQ(picture->XWide(), 2570);
  EXPECT_EQ(picture->YWide(), 1700);
  const TGClass_PictureDataSource* source = picture->DataSource();
  EXPECT_EQ(source->PictureType(), gpt_adc);
  EXPECT_EQ(source->VarPictureSource(), gvps_adc);
  EXPECT_EQ(source->PictureSourceMacro(), "Map");
  auto* layout = dynamic_cast<TGClass_EGIS_MapLayout*>(picture->GetEGISMapLayout());
  ASSERT_NE(layout, nullptr);
  EXPECT_TRUE(layout->UseUserCenter());
  const auto* frames = dynamic_cast<const TGClass_SitePlanFrames*>(layout->Frames());
  ASSERT_NE(frames, nullptr);
  // The layout has one frame, with the grid lines and left-hand grid text checked here switched
  // off; asking for a second gives null.
  const TGClass_SitePlanFrame* border = frames->FrameAt(0);
  ASSERT_NE(border, nullptr);
  EXPECT_FALSE(border->Grid()->DrawHorizontalGrid());
  EXPECT_FALSE(border->GridText()->LeftGridText());
  EXPECT_EQ(frames->FrameAt(1), nullptr);
}

}  // namespace
}  // namespace varnik
