// The position record and the small element records: defaults, the computed views, the anchor
// and origin tables, the page-size rule, the angle mapping, and their stored bytes.
#include "graphics/elements/ElementRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "core/model/Clipboard.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/StyleClasses.h"
#include "graphics/tests/StyleTestSupport.h"

namespace varnik {
namespace {

// Both sets are needed because the small records hold style objects such as fonts, backgrounds and
// outlines.
void ProvideElementRecordTestClasses() {
  ProvideStyleClasses();
  ProvideElementRecordClasses();
}

class ElementRecordsTest : public ::testing::Test {
 protected:
  // Members are initialized before this body runs, so FBasic is created ahead of the registration
  // call. It is made from its C++ type; a member made by class ID would be looked up too early in
  // the first test.
  ElementRecordsTest() { RegisterCoreClassesOnce(&ProvideElementRecordTestClasses); }

  std::unique_ptr<TGClass_GraphicBasic> FBasic = TG_Varnik::CreateRoot<TGClass_GraphicBasic>();
  // The tests compare user class names such as "Position" and "Data source", so the message
  // language has to be fixed to English.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(ElementRecordsTest, NewPositionRecordHoldsTheDefaults) {
  EXPECT_EQ(FBasic->Ident(), GLOT_GraphicBasic);
  EXPECT_FALSE(FBasic->Selected());
  EXPECT_EQ(FBasic->Layer(), 0);
  EXPECT_EQ(FBasic->Style(), 31);
  EXPECT_EQ(FBasic->ElementRectangle(), (TRect32{0, 0, 0, 0}));
  // The minimum sizes start at -1 while the other measures start at 0, so an unset minimum differs
  // from a minimum of zero.
  EXPECT_EQ(FBasic->MinXWide(), -1);
  EXPECT_EQ(FBasic->MinYWide(), -1);
  EXPECT_EQ(FBasic->RXPos(), 0);
  EXPECT_EQ(FBasic->RYWide(), 0);
  EXPECT_EQ(FBasic->BasePX(), 0);
  EXPECT_EQ(FBasic->BasePY(), 0);
  EXPECT_EQ(FBasic->ElementName(), "");
  // 3 is left (1) plus top (2); right is 4 and bottom is 8.
  EXPECT_EQ(FBasic->Anchors(), 3);
  EXPECT_FALSE(FBasic->AnchorDynamic());
  EXPECT_EQ(FBasic->CoordinateOrigin(), 0);
  EXPECT_EQ(FBasic->Count(), 20);
  EXPECT_EQ(FBasic->GetUserClassName(), "Position");
  EXPECT_EQ(FBasic->GetImageIndex(), 24);
  EXPECT_EQ(FBasic->GetHelpClassID(), 8971);
}

TEST_F(ElementRecordsTest, SetIdentKeepsTheLowEightBits) {
  // 0x0115 loses its high byte and leaves 0x15, which is 21, the same value as the rectangle ident
  // set next.
  FBasic->SetIdent(0x0115);
  EXPECT_EQ(FBasic->Ident(), 0x15);
  FBasic->SetIdent(GLOT_DrawRectangle);
  EXPECT_EQ(FBasic->Ident(), 21);
}

TEST_F(ElementRecordsTest, ComputedViewsHoldPositionAndSize) {
  FBasic->SetElementRectangle({100, 200, 50, 30});
  FBasic->SetBasePX(7);
  FBasic->SetBasePY(-4);
  EXPECT_EQ(FBasic->ElementRectangle(), (TRect32{100, 200, 50, 30}));
  EXPECT_EQ(FBasic->XYPos(), (TPoint32{100, 200}));
  // Position plus size: 100 + 50 and 200 + 30. The base offsets play no part here; they enter only
  // the Begin values, 100 + 7 = 107 and 200 - 4 = 196.
  EXPECT_EQ(FBasic->XYPosWide(), (TPoint32{150, 230}));
  EXPECT_EQ(FBasic->XRight(), 150);
  EXPECT_EQ(FBasic->YBottom(), 230);
  EXPECT_EQ(FBasic->BeginPX(), 107);
  EXPECT_EQ(FBasic->BeginPY(), 196);
  // Setting the right or bottom edge changes the size and not the position: 120 - 100 gives width
  // 20, and 190 - 200 gives height -10. An edge before the position is kept as a negative size,
  // not raised to zero.
  FBasic->SetXRight(120);
  FBasic->SetYBottom(190);
  EXPECT_EQ(FBasic->XWide(), 20);
  EXPECT_EQ(FBasic->YWide(), -10);
}

TEST_F(ElementRecordsTest, ViewsOfADamagedRecordSaturate) {
  // The sum would pass the largest 32-bit value by 10. Signed overflow is undefined in C++, so the
  // view must be limited rather than left to wrap round.
  FBasic->SetXPos(std::numeric_limits<std::int32_t>::max());
  FBasic->SetXWide(10);
  EXPECT_EQ(FBasic->XRight(), std::numeric_limits<std::int32_t>::max());
  FBasic->SetXPos(std::numeric_limits<std::int32_t>::min());
  // The width would be 10 + 2147483648 = 2147483658, which is 11 above the largest value, so the
  // stored width stops at that maximum.
  FBasic->SetXRight(10);
  EXPECT_EQ(FBasic->XWide(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(ElementRecordsTest, AnchorTypeMapsBothWays) {
  struct Case {
    TGraphicAnchorType Type;
    std::uint8_t Anchors;
  };
  // A type that is centred along an axis has both sides of that axis set. at_Left is left, top and
  // bottom, 1 + 2 + 8 = 11; at_Center has all four sides and so 15.
  const Case cases[] = {{at_LeftTop, 3}, {at_Left, 11},  {at_LeftBottom, 9}, {at_Top, 7},         {at_Center, 15},
                        {at_Bottom, 13}, {at_RightTop, 6}, {at_Right, 14},   {at_RightBottom, 12}};
  for (const Case& c : cases) {
    FBasic->SetAnchorType(c.Type);
    EXPECT_EQ(FBasic->Anchors(), c.Anchors) << int(c.Type);
    EXPECT_EQ(FBasic->AnchorType(), c.Type) << int(c.Anchors);
  }
  // With the nine values above, the first seven here complete 0 to 15; 16 and 255 stand for values
  // beyond the four bits. Each reads as at_LeftTop, so reading the type and setting it again would
  // turn such a value into 3.
  for (const std::uint8_t unlisted : {0, 1, 2, 4, 5, 8, 10, 16, 255}) {
    FBasic->SetAnchors(unlisted);
    EXPECT_EQ(FBasic->AnchorType(), at_LeftTop) << int(unlisted);
  }
}

TEST_F(ElementRecordsTest, AnchorBitsSetAndClearOneBit) {
  // Starting from 0 rather than the default 3 shows that each setter touches its own bit alone: 4
  // for right, then 8 for bottom, makes 12.
  FBasic->SetAnchors(0);
  FBasic->SetAnchorRight(true);
  FBasic->SetAnchorBottom(true);
  EXPECT_EQ(FBasic->Anchors(), 12);
  EXPECT_TRUE(FBasic->AnchorRight());
  EXPECT_FALSE(FBasic->AnchorLeft());
  // Clearing right takes 12 to 8, and adding top and left gives 8 + 2 + 1 = 11. Bottom, set
  // earlier, has to survive all three calls.
  FBasic->SetAnchorRight(false);
  FBasic->SetAnchorTop(true);
  FBasic->SetAnchorLeft(true);
  EXPECT_EQ(FBasic->Anchors(), 11);
  EXPECT_TRUE(FBasic->AnchorTop());
  EXPECT_TRUE(FBasic->AnchorBottom());
}

TEST_F(ElementRecordsTest, OriginTestsAndRemovals) {
  struct Case {
    std::uint8_t Origin;
    char Horizontal;  // l, c, r or -
    char Vertical;    // t, m, b or -
    std::uint8_t WithoutY;
    std::uint8_t WithoutX;
  };
  // Origins 0 to 8 are a grid, row times three plus column: 5 is row 1, column 2, so middle and
  // right. 9 to 14 fix one axis only, and 15 and 255 fix neither.
  const Case cases[] = {{0, 'l', 't', 11, 13},   {1, 'c', 't', 9, 13},    {2, 'r', 't', 12, 13},
                        {3, 'l', 'm', 11, 10},   {4, 'c', 'm', 9, 10},    {5, 'r', 'm', 12, 10},
                        {6, 'l', 'b', 11, 14},   {7, 'c', 'b', 9, 14},    {8, 'r', 'b', 12, 14},
                        {9, 'c', '-', 9, 255},   {10, '-', 'm', 255, 10}, {11, 'l', '-', 11, 255},
                        {12, 'r', '-', 12, 255}, {13, '-', 't', 255, 13}, {14, '-', 'b', 255, 14},
                        {15, '-', '-', 255, 255}, {255, '-', '-', 255, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Origin));
    FBasic->SetCoordinateOrigin(c.Origin);
    EXPECT_EQ(FBasic->OriginIsLeft(), c.Horizontal == 'l');
    EXPECT_EQ(FBasic->OriginIsCenterX(), c.Horizontal == 'c');
    EXPECT_EQ(FBasic->OriginIsRight(), c.Horizontal == 'r');
    EXPECT_EQ(FBasic->OriginIsTop(), c.Vertical == 't');
    EXPECT_EQ(FBasic->OriginIsCenterY(), c.Vertical == 'm');
    EXPECT_EQ(FBasic->OriginIsBottom(), c.Vertical == 'b');
    // Removing Y keeps the horizontal part as a one-axis origin: 5 (right, middle) becomes 12
    // (right only). An origin with no horizontal part, such as 10, has nothing left and becomes
    // 255.
    FBasic->RemoveOriginY();
    EXPECT_EQ(FBasic->CoordinateOrigin(), c.WithoutY);
    // RemoveOriginY has overwritten the origin, so it is set again before X is removed. From 5
    // this leaves 10, the middle without a horizontal part.
    FBasic->SetCoordinateOrigin(c.Origin);
    FBasic->RemoveOriginX();
    EXPECT_EQ(FBasic->CoordinateOrigin(), c.WithoutX);
  }
}

// A page grown by (XDiff, YDiff): the element at (1000, 2000) of 300 by 400 ends where the
// exact anchor value and the origin put it; halves truncate toward zero.
TEST_F(ElementRecordsTest, PositionFollowsThePageByAnchorsAndOrigin) {
  struct Case {
    std::uint8_t Anchors;
    std::uint8_t Origin;
    std::int32_t XDiff, YDiff;
    TRect32 Expected;  // position and size
  };
  // Opposite anchors on one axis stretch the element by the full difference; otherwise it keeps
  // its size and may move. Truncation shows in the odd differences: 101 / 2 gives 50, and -51 / 2
  // gives -25, so Y 2000 becomes 1975 and not 1974. Anchors 5 contain left and right, yet the
  // width stays 300, because the whole value is matched and not its single bits.
  const Case cases[] = {
      {3, 4, 101, 50, {1050, 2025, 300, 400}},    // origin centred: half
      {3, 8, 101, 50, {1101, 2050, 300, 400}},    // origin right and bottom: all
      {3, 0, 101, 50, {1000, 2000, 300, 400}},    // origin left and top: stays
      {15, 4, 100, 50, {1000, 2000, 400, 450}},   // all four anchors: grows
      {7, 0, 100, 50, {1000, 2000, 400, 400}},    // left and right: wider
      {13, 0, 100, 50, {1000, 2050, 400, 400}},   // left, right and bottom
      {11, 0, 100, 50, {1000, 2000, 300, 450}},   // top and bottom: higher
      {14, 0, 100, 50, {1100, 2000, 300, 450}},   // right alone horizontally
      {6, 4, 101, -51, {1050, 1975, 300, 400}},   // right anchored, centred origin: half, toward zero
      {12, 0, -101, -51, {899, 1949, 300, 400}},  // right and bottom: all
      {9, 7, 100, 51, {1050, 2051, 300, 400}},    // bottom anchored; the centred origin moves X
      {9, 4, 100, -51, {1050, 1975, 300, 400}},   // bottom anchored, origin centred
      {5, 2, 100, 50, {1100, 2000, 300, 400}},    // 5 and 10 are no anchor type: the origin rule
      {10, 5, 100, 50, {1100, 2025, 300, 400}},
      {4, 1, -101, 50, {950, 2000, 300, 400}},
      {8, 6, 100, 50, {1000, 2050, 300, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.Anchors) << "/" << int(c.Origin));
    // The calculation changes the stored rectangle in place, so each case must start from the same
    // one; otherwise the shifts would add up from case to case.
    FBasic->SetElementRectangle({1000, 2000, 300, 400});
    FBasic->SetAnchors(c.Anchors);
    FBasic->SetCoordinateOrigin(c.Origin);
    FBasic->CalculatePositionWithOrigin(c.XDiff, c.YDiff);
    EXPECT_EQ(FBasic->ElementRectangle(), c.Expected);
  }
}

TEST_F(ElementRecordsTest, SmallRecordsHoldTheirDefaults) {
  auto link = TG_Varnik::CreateRoot<TGClass_GraphicObjectLink>();
  EXPECT_EQ(link->MFrameObjIndex(), 1);
  EXPECT_EQ(link->QueryName(), "->UTQREP");
  EXPECT_EQ(link->GetClassChangeMsg(), 203);
  EXPECT_EQ(link->GetUserClassName(), "Data source");

  auto legend = TG_Varnik::CreateRoot<TGClass_GraphicLegend>();
  EXPECT_EQ(legend->LegendStartOffsetX(), -200);
  EXPECT_EQ(legend->LegendEndOffsetX(), 200);
  // The nested objects exist as soon as the record is created, so they can be used without being
  // set first.
  EXPECT_NE(legend->LegendOptions(), nullptr);
  EXPECT_NE(legend->LegendItemStructure(), nullptr);
  EXPECT_NE(legend->SignOutline(), nullptr);
  EXPECT_EQ(legend->GetClassChangeMsg(), 203);
  EXPECT_EQ(legend->GetUserClassName(), "Properties");

  auto cell = TG_Varnik::CreateRoot<TGClass_GraphicCellDesign>();
  EXPECT_EQ(cell->CellWide(), 0);
  ASSERT_NE(cell->Font(), nullptr);
  ASSERT_NE(cell->BackGround(), nullptr);
  // A new cell's background has outline style 0, the starting point for the stored border test
  // below.
  EXPECT_EQ(cell->BackGround()->OutLine()->Style(), 0);

  auto angle = TG_Varnik::CreateRoot<TGClass_AngleParam>();
  EXPECT_EQ(angle->ZeroPosition(), 270);
  EXPECT_EQ(angle->Direction(), rot_negativ);
  EXPECT_NE(angle->SegmentDef(), nullptr);
  EXPECT_EQ(angle->GetUserClassName(), "Angle");

  auto attributes = TG_Varnik::CreateRoot<TGClass_GraphicElementAttributes>();
  // The attribute record is present even though the object counts as empty, so a non-null pointer
  // does not tell whether there are attributes.
  EXPECT_NE(attributes->AttributeRecord(), nullptr);
  EXPECT_TRUE(attributes->IsEmpty());
  EXPECT_EQ(attributes->GetUserClassName(), "Attribute");
}

// A loaded cell keeps the border style it was stored with: only a new background loses it.
TEST_F(ElementRecordsTest, StoredCellBackgroundKeepsItsBorder) {
  auto cell = TG_Varnik::CreateRoot<TGClass_GraphicCellDesign>();
  // 2 differs from the 0 a new cell starts with, so the final check can pass only if loading
  // replaces that default.
  cell->BackGround()->OutLine()->SetStyle(2);
  TVarnikStream stream;
  cell->SaveVarnikClassToStream(stream);
  auto loaded = TG_Varnik::CreateRoot<TGClass_GraphicCellDesign>();
  TVarnikStream in(stream.Bytes());
  loaded->LoadVarnikClassFromStream(in);
  EXPECT_EQ(loaded->BackGround()->OutLine()->Style(), 2);
}

TEST_F(ElementRecordsTest, AttributeTypeIsCopiedNotStored) {
  auto attributes = TG_Varnik::CreateRoot<TGClass_GraphicElementAttributes>();
  // The value lives only in memory: AssignClass carries the 2 to the copy, while the save and load
  // below end with 0. Code that needs the type after loading has to set it again.
  attributes->AttributeType = 2;
  auto copy = TG_Varnik::CreateRoot<TGClass_GraphicElementAttributes>();
  copy->AssignClass(attributes.get());
  EXPECT_EQ(copy->AttributeType, 2);

  TVarnikStream stream;
  attributes->SaveVarnikClassToStream(stream);
  auto loaded = TG_Varnik::CreateRoot<TGClass_GraphicElementAttributes>();
  TVarnikStream in(stream.Bytes());
  loaded->LoadVarnikClassFromStream(in);
  EXPECT_EQ(loaded->AttributeType, 0);
}

// The angle's sign depends on whether a circle chart (1152) holds the record.
TEST_F(ElementRecordsTest, AngleMapsByDirectionAndEnclosingChart) {
  struct Case {
    bool InCircleChart;
    TRotationDir Direction;
    std::int32_t ZeroAngle;
    double AngleOf30;
  };
  // The zero position keeps its default of 270, and the angle is added before the sign is applied:
  // 270 + 30 = 300, or -300. Inside a circle chart the two directions swap signs.
  const Case cases[] = {{false, rot_negativ, -270, -300},
                        {false, rot_positiv, 270, 300},
                        {true, rot_negativ, 270, 300},
                        {true, rot_positiv, -270, -300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.InCircleChart << "/" << int(c.Direction));
    std::unique_ptr<TG_Varnik> chart = CreateRootByClassID(c.InCircleChart ? 1152 : kPlaceholderParentID);
    // The record is created with the chart as its parent and then inserted into it, since its
    // enclosing object decides the sign. The chart owns it, so the plain pointer is valid only
    // while the chart lives.
    auto* angle = chart->InsertItem(TG_Varnik::CreateWithParent<TGClass_AngleParam>(chart.get()));
    angle->SetDirection(c.Direction);
    EXPECT_EQ(angle->IsCircleChart(), c.InCircleChart);
    EXPECT_EQ(angle->ZeroAngle(), c.ZeroAngle);
    EXPECT_DOUBLE_EQ(angle->Angle(30), c.AngleOf30);
  }
}

TEST_F(ElementRecordsTest, PositionIsNeverPutOnTheClipboardAlone) {
  TTG_ClipboardInfo info;
  // Both fields are filled beforehand so the result means something: the call has to clear the
  // options, while the change message must still be 5 afterwards.
  info.ClipboardInfo = TClipInsertOptions{TClipInsertOption::tclpo_PasteClass};
  info.ClassChangeMsg = 5;
  FBasic->GetClipboardInfo(TGClass_GraphicBasic::StaticVarnikClass(), info);
  EXPECT_TRUE(info.ClipboardInfo.Empty());
  EXPECT_EQ(info.ClassChangeMsg, 5);
}

TEST_F(ElementRecordsTest, ClassesNameTheirItems) {
  // The check works from this list of names, so a record class added later has to be entered here.
  ExpectRealClassesNameTheirItems({"TGClass_GraphicBasic", "TGClass_GraphicElementAttributes",
                                   "TGClass_GraphicObjectLink", "TGClass_GraphicLegend",
                                   "TGClass_GraphicCellDesign", "TGClass_AngleParam"},
                                  // The styles' export list holds records of any class.
                                  {{"TGClass_GrfExpElements", 0}});
}

// Made by its class ID, each record writes the bytes it reads, alone and inside a placeholder.
TEST_F(ElementRecordsTest, EveryRecordRoundTripsAloneAndInsideAPassThroughLayout) {
  // The records are picked by number alone, so a new record class is covered only once its ID
  // joins this list.
  ExpectRecordsRoundTripByClassID({109, 390, 402, 472, 510, 1018});
}

}  // namespace
}  // namespace varnik
