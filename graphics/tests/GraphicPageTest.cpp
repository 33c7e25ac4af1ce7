// The page of a graphic: paper sizes and what is stored of them, the projection and the
// coordinate texts, the zoom history, the graphic's page operations and the flexible pages.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/app/PaperSizes.h"
#include "graphics/tests/GraphicDocumentTestSupport.h"

namespace varnik {
namespace {

class GraphicPageTest : public TGraphicTest {
 protected:
  TGClass_GraphicPage& Page() const { return *FGraphic->GraphicPage(); }
  TGClass_PageParams& Params() const { return *Page().PageParams(); }

  // The projection (still a placeholder class here) as a stored record.
  void SetProjection(std::int32_t paperPosX, double worldPosX, double scaleX, bool right, bool useProjection) {
    TRecordWriter w;
    w.Object(0, 169, 9).Int32(1, paperPosX).Int32(2, 0).Real(3, worldPosX).Real(4, 0).Real(5, scaleX).Real(6, 1);
    w.Byte(7, right ? 1 : 0).Byte(8, 1).Byte(9, useProjection ? 1 : 0);
    Page().SetObject(TGClass_GraphicPage::ProjectionParamsIdent, Loaded(169, w));
  }
  std::unique_ptr<TG_Varnik> StoredUnits(const std::vector<std::pair<double, const char*>>& units) {
    TRecordWriter w;
    w.Object(0, 171, static_cast<std::int32_t>(units.size()));
    for (const auto& [factor, name] : units) w.Object(0, 170, 2).Real(1, factor).Text(2, name);
    return Loaded(171, w);
  }
  static std::unique_ptr<TG_Varnik> Loaded(std::uint16_t classID, const TRecordWriter& w) {
    auto object = CreateRootByClassID(classID);
    TVarnikStream in(w.Result());
    object->LoadVarnikClassFromStream(in);
    return object;
  }
  std::unique_ptr<TGClass_GraphicPage> Reloaded() {
    return StreamRoundTrip(Page());
  }
};

TEST_F(GraphicPageTest, ANewPageIsA4PortraitWithOneViewOnItsCentre) {
  EXPECT_EQ(Params().PageSizeX(), 2100);
  EXPECT_EQ(Params().PageSizeY(), 2970);
  EXPECT_EQ(FGraphic->GetPageSizeX(), 2100);
  EXPECT_EQ(FGraphic->GetFullPageRect(), (TRect32{0, 0, 2100, 2970}));
  ASSERT_EQ(Page().PageViews()->ViewCount(), 1);
  EXPECT_EQ(Page().PageViews()->View(0)->CenterX(), 1050);
  EXPECT_EQ(Page().PageViews()->View(0)->CenterY(), 1485);
  EXPECT_EQ(Page().PageViews()->View(0)->Zoom(), 1.0);
  EXPECT_EQ(Page().DefaultUnitName(), "cm");
  EXPECT_EQ(Page().DefaultUnitFactor(), 100);
  EXPECT_EQ(Page().PageInformation.PageCount, 1);
  EXPECT_EQ(Page().PageInformation.CurrentPage, 1);
  EXPECT_TRUE(Params().QVC_AllowOrientationChange());
  EXPECT_EQ(Params().GetUserClassName(), "Page layout");
  EXPECT_EQ(Params().HelpClassID(), 1895);
}

TEST_F(GraphicPageTest, ThePaperInCentimetresReadsAsTenthsOfAMillimetreHalvesToEven) {
  struct TCase {
    double WidthCm;
    std::int32_t PageSizeX;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const TCase& c : {TCase{21.004, 2100}, TCase{0.125, 12}, TCase{0.375, 38}, TCase{-0.125, -12},
                         TCase{nan, 0}, TCase{1e30, std::numeric_limits<std::int32_t>::max()}}) {
    Params().PaperSize()->SetWidth(c.WidthCm);
    EXPECT_EQ(Params().PageSizeX(), c.PageSizeX) << c.WidthCm;
  }
  Params().SetPageSizeX(2101);
  EXPECT_DOUBLE_EQ(Params().PaperSize()->Width(), 21.01);
}

TEST_F(GraphicPageTest, StandardSizesAreTheFirstSixFormatsTurnedForLandscape) {
  Params().SetDefaultPageSizes(2, true);
  EXPECT_EQ(Params().PageSizeX(), 4200);
  EXPECT_EQ(Params().PageSizeY(), 2970);
  for (std::int32_t outside : {6, -1}) {
    Params().SetDefaultPageSizes(outside, false);
    EXPECT_EQ(Params().PageSizeX(), 4200) << outside;
    EXPECT_EQ(Params().PageSizeY(), 2970) << outside;
  }
  Params().SetDefaultPageSizes(0, false);
  EXPECT_EQ(Params().PageSizeX(), 1480);
  EXPECT_EQ(Params().PageSizeY(), 2100);
}

TEST_F(GraphicPageTest, StoringRewritesThePaperCodeOrientationAndSize) {
  struct TCase {
    std::int32_t X, Y;
    std::uint8_t Code;
    bool Landscape;
  };
  for (const TCase& c : {TCase{1000, 1000, 255, false}, TCase{2970, 2100, 9, true}, TCase{2100, 2970, 9, false}}) {
    Params().SetPageSizeX(c.X);
    Params().SetPageSizeY(c.Y);
    const std::unique_ptr<TGClass_GraphicPage> loaded = Reloaded();
    const TGClass_PageParams& stored = *loaded->PageParams();
    EXPECT_EQ(stored.GetPVByte(TGClass_PageParams::OldPageFormatIdent), c.Code) << c.X << "x" << c.Y;
    EXPECT_EQ(stored.GetPVBoolean(TGClass_PageParams::OldPageLandscapeIdent), c.Landscape) << c.X;
    EXPECT_EQ(stored.GetPVInt32(TGClass_PageParams::PrevPageSizeXIdent), c.X);
    EXPECT_EQ(stored.GetPVInt32(TGClass_PageParams::PrevPageSizeYIdent), c.Y);
    EXPECT_EQ(stored.DefaultPageFormat(), c.Code == 255 ? -1 : c.Code);
  }
}

TEST_F(GraphicPageTest, APaperWidthThatIsNoNumberLoadsAsZero) {
  Params().PaperSize()->SetWidth(std::numeric_limits<double>::quiet_NaN());
  const std::unique_ptr<TGClass_GraphicPage> loaded = Reloaded();
  EXPECT_EQ(loaded->PageParams()->PageSizeX(), 0);
  EXPECT_EQ(loaded->PageParams()->GetPVInt32(TGClass_PageParams::PrevPageSizeXIdent), 0);
  EXPECT_EQ(loaded->PageParams()->PageSizeY(), 2970);
}

TEST_F(GraphicPageTest, TheZoomHistoryKeepsSixteenViewsAndForgetsTheViewsAhead) {
  Page().AddView(1050, 1485, 1.0);  // the same as the first view: nothing added
  EXPECT_EQ(Page().PageViews()->ViewCount(), 1);
  for (std::int32_t i = 1; i <= 16; ++i) Page().AddView(i, i, 2.0);
  ASSERT_EQ(Page().PageViews()->ViewCount(), 16);
  EXPECT_EQ(Page().PageViews()->View(0)->CenterX(), 1);
  EXPECT_EQ(Page().ActivePageView(), 15);

  std::int32_t x = 0, y = 0;
  double zoom = 0;
  ASSERT_TRUE(Page().GetViewPrev(x, y, zoom));
  ASSERT_TRUE(Page().GetViewPrev(x, y, zoom));
  EXPECT_EQ(x, 14);
  Page().AddView(500, 600, 3.0);
  ASSERT_EQ(Page().PageViews()->ViewCount(), 15);
  EXPECT_EQ(Page().PageViews()->View(14)->CenterX(), 500);
  EXPECT_FALSE(Page().GetViewNext(x, y, zoom));
  ASSERT_TRUE(Page().GetViewPrev(x, y, zoom));
  ASSERT_TRUE(Page().GetViewNext(x, y, zoom));
  EXPECT_EQ(x, 500);
  EXPECT_EQ(zoom, 3.0);
}

TEST_F(GraphicPageTest, ALoadedActiveViewBeyondTheViewsBecomesTheLast) {
  Page().AddView(10, 10, 2.0);
  Page().SetActivePageView(9);
  EXPECT_EQ(Reloaded()->ActivePageView(), 1);
  Page().PageViews()->FreeAll();
  const std::unique_ptr<TGClass_GraphicPage> empty = Reloaded();
  EXPECT_EQ(empty->ActivePageView(), 0);
  std::int32_t x = 0, y = 0;
  double zoom = 0;
  EXPECT_FALSE(empty->GetViewPrev(x, y, zoom));
  EXPECT_FALSE(empty->GetViewNext(x, y, zoom));
}

TEST_F(GraphicPageTest, TheProjectionMapsPaperAndWorldRoundingHalvesToEven) {
  SetProjection(100, 5000.0, 0.5, true, true);
  EXPECT_DOUBLE_EQ(Page().GetWX(300), 5100.0);
  struct TCase {
    double World;
    std::int32_t Paper;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const TCase& c : {TCase{5100, 300}, TCase{5000.25, 100}, TCase{5000.75, 102}, TCase{nan, 100},
                         TCase{1e300, std::numeric_limits<std::int32_t>::max()}})
    EXPECT_EQ(Page().GetPX(c.World), c.Paper) << c.World;
  SetProjection(100, 5000.0, 0.5, false, true);
  EXPECT_DOUBLE_EQ(Page().GetWX(300), 4900.0);
  EXPECT_EQ(Page().GetPX(4900.0), 300);
  // A zero scale gives the paper position.
  SetProjection(100, 5000.0, 0.0, true, true);
  EXPECT_EQ(Page().GetPX(123456.0), 100);
}

TEST_F(GraphicPageTest, CoordinateTextsUseTheFirstSmallerUnitOrTheDefaultUnit) {
  EXPECT_EQ(Page().GetPagePosXTxt(1050), " Pos X: 10.50 cm");
  {
    TLocaleGuard comma(CommaLocale());
    EXPECT_EQ(Page().GetPageSizeYTxt(-25), " Height: -0,25 cm");
  }
  SetProjection(0, 0.0, 1.0, true, true);
  const std::unique_ptr<TG_Varnik> units = StoredUnits({{100000, "km"}, {100, "m"}, {1, "cm"}});
  struct TCase {
    double World;
    const char* Text;
  };
  for (const TCase& c : {TCase{250000, ": 2.50 km"}, TCase{-250000, ": -2.50 km"}, TCase{5000, ": 50.00 m"},
                         TCase{50, ": 50.00 cm"}, TCase{0.5, ": 0.50 cm"}})
    EXPECT_EQ(Page().GetKoordTxt(0, c.World, units.get()), c.Text) << c.World;
  const std::unique_ptr<TG_Varnik> noUnits = StoredUnits({});
  EXPECT_EQ(Page().GetKoordTxt(7, 12.345, noUnits.get()), ": 12.35 cm");
}

TEST_F(GraphicPageTest, StatusTextsFollowTheKindOfPointEdited) {
  struct TCase {
    TGL_ObjPType Type;
    const char* PosX;
    const char* WideX;
    const char* WideY;
  };
  Page().ObjPosPoint.ObjPointX1 = 200;
  Page().ObjPosPoint.ObjPointY1 = 300;
  Page().ObjPosPoint.ObjPointX2 = 400;
  Page().ObjPosPoint.ObjPointY2 = 500;
  for (const TCase& c : {TCase{PPT_Curs, " Cur X: 2.00 cm", "", ""},
                         TCase{PPT_Line, " Pos X: 2.00 cm", " End X: 4.00 cm", " End Y: 5.00 cm"},
                         TCase{PPT_Rect, " Pos X: 2.00 cm", " Width: 4.00 cm", " Height: 5.00 cm"},
                         TCase{PPT_Circ, " Pos X: 2.00 cm", " Radius: 4.00 cm", ""}}) {
    Page().ObjPosPoint.ObjPointType = c.Type;
    EXPECT_EQ(Page().GetPosXTxt(), c.PosX) << c.Type;
    EXPECT_EQ(Page().GetPosYTxt(), std::string(c.Type == PPT_Curs ? " Cur Y" : " Pos Y") + ": 3.00 cm");
    EXPECT_EQ(Page().GetWideXTxt(), c.WideX) << c.Type;
    EXPECT_EQ(Page().GetWideYTxt(), c.WideY) << c.Type;
  }
}

TEST_F(GraphicPageTest, TheActivePageStaysWithinThePageCountAndClearsTheScreenBuffers) {
  TTestElement* element = Add(GLOT_DrawRectangle);
  TTestGroup* group = AddGroup(Objects());
  TTestElement* child = Add(*group->GroupObjects(), GLOT_DrawLine, 1, 0);
  Page().PageInformation.PageCount = 3;
  struct TCase {
    std::int32_t Asked, Active;
  };
  for (const TCase& c : {TCase{2, 2}, TCase{3, 3}, TCase{0, 1}, TCase{4, 1}, TCase{-5, 1}}) {
    FGraphic->SetActiveGraphPage(c.Asked);
    EXPECT_EQ(FGraphic->GetActiveGraphPage(), c.Active) << c.Asked;
    EXPECT_EQ(FGraphic->LinkMapItems->PageNumber, c.Active) << c.Asked;
  }
  EXPECT_EQ(element->ScreenBufferClears, 5);
  EXPECT_EQ(child->ScreenBufferClears, 5);
}

TEST_F(GraphicPageTest, ANewPageSizeIsToldToTheTopLevelElements) {
  TTestElement* element = Add(GLOT_DrawRectangle);
  TTestGroup* group = AddGroup(Objects());
  TTestElement* child = Add(*group->GroupObjects(), GLOT_DrawLine, 1, 0);
  Objects().InsertItem(PlaceholderElement(GLOT_DrawRectangle, 1, 0, ""));
  Params().OldPageSizeX = 2100;
  Params().OldPageSizeY = 2970;
  EXPECT_TRUE(FGraphic->CanSetNewPage());
  group->AcceptsPageSize = false;
  EXPECT_FALSE(FGraphic->CanSetNewPage());

  FGraphic->SetNewPage(2970, 2100);
  EXPECT_EQ(element->PageChanges, (std::vector<TRect32>{{2100, 2970, 2970, 2100}}));
  EXPECT_EQ(group->PageChanges.size(), 1u);
  EXPECT_TRUE(child->PageChanges.empty());
  EXPECT_EQ(Params().OldPageSizeX, 2970);
  EXPECT_EQ(Params().OldPageSizeY, 2100);
  EXPECT_TRUE(FGraphic->IsBadGraph);
}

TEST_F(GraphicPageTest, TheFittedRectangleKeepsThePagesAspectRatioCentred) {
  EXPECT_EQ(FGraphic->GetFittedGraphicRect(0, 0, 1000, 1000), (TRect32{146, 0, 853, 1000}));
}

TEST_F(GraphicPageTest, FlexiblePagesAnswerZeroOutsideTheirEntries) {
  TFlexPages pages;
  EXPECT_EQ(pages.PageCount, 1);
  pages.PagePictures = {{1, 4}, {5, 9}};
  pages.PageDepths = {{0.0, 12.5}, {12.5, 30.0}};
  pages.PageCount = 2;
  EXPECT_EQ(pages.BeginPic(0), 0);
  EXPECT_EQ(pages.BeginPic(2), 5);
  EXPECT_EQ(pages.EndPic(1), 4);
  EXPECT_EQ(pages.BeginDepth(3), 0.0);
  EXPECT_EQ(pages.EndDepth(2), 30.0);
  pages.Clear();
  EXPECT_EQ(pages.PageCount, 1);
  EXPECT_EQ(pages.EndPic(1), 0);
}

}  // namespace
}  // namespace varnik
