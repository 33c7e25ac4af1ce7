// The image log's settings and its picture log: defaults and storage, the used columns, the fits,
// the depth-sorted overlap search, the page bitmap's size within the raster limit, filling a page
// from test JPEGs and the header strip's height.
#include "drawings/logs/PictureLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/util/Messages.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "drawings/tests/support/PictureLogTestSupport.h"
#include "graphics/elements/ElementDocumentPictures.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"

namespace varnik {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class PictureLogTest : public TDrawingTest {
 protected:
  PictureLogTest() : TDrawingTest("picture-log") {}

  TGClass_DocumentItem& Add(double ATop, double ABottom, std::int32_t AWidth = 100,
                            std::vector<TColourBand> ABands = {{500, kBandRed}}) {
    TGClass_DocumentItem& item = AddLogImage(*FItems, ATop, ABottom, BandedJpeg(AWidth, ABands));
    FLog.Insert(&item);
    return item;
  }
  TADCPicLogInfo& Info(TGClass_DocumentItem& AItem) { return *AItem.ADC_PicLogInfo(); }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_DocumentItems> FItems = TG_Varnik::CreateRoot<TGClass_DocumentItems>();
  std::unique_ptr<TGClass_LogBoreholeDocuments> FDocuments = TG_Varnik::CreateRoot<TGClass_LogBoreholeDocuments>();
  // Declared after the items: it goes first and leaves them to their list.
  TADCSortedPictureLog FLog;
};

// ---- Settings ----

TEST_F(PictureLogTest, NewSettingsHoldTheirDefaultsAndComeBackFromALayout) {
  const TGClass_LogBoreholeDocuments& d = *FDocuments;
  EXPECT_FALSE(d.MaxWidthScale());
  EXPECT_FALSE(d.DisplayStatic());
  EXPECT_EQ(d.PosLeft(), 0);
  EXPECT_EQ(d.CutLeft(), 0);
  EXPECT_EQ(d.Align(), LeftLower);
  EXPECT_FALSE(d.AlignFull());
  EXPECT_EQ(d.MaxCutLeft, 0);
  ASSERT_NE(d.SignOutLine(), nullptr);
  const TGClass_LogBoreholeDocumentsHeader& header = *d.LogBoreholeDocumentsHeader();
  EXPECT_FALSE(header.DrawHeader());
  EXPECT_TRUE(header.RepeatHeader());
  EXPECT_FALSE(header.UserSelection());
  EXPECT_EQ(d.GetUserClassName(), "Document settings");
  EXPECT_EQ(header.GetUserClassName(), "Header");
  EXPECT_EQ(d.GetImageIndex(), 47);
  EXPECT_EQ(header.GetImageIndex(), 188);
  EXPECT_EQ(CreateRootByClassID(729)->ClassName(), "TGClass_LogBoreholeDocuments");
  EXPECT_EQ(CreateRootByClassID(728)->ClassName(), "TGClass_LogBoreholeDocumentsHeader");

  FDocuments->SetAlign(Center);
  FDocuments->SetCutLeft(-7);
  FDocuments->SetAlignFull(true);
  FDocuments->LogBoreholeDocumentsHeader()->SetRepeatHeader(false);
  FDocuments->LogBoreholeDocumentsHeader()->SetPosBottom(33);
  std::unique_ptr<TGClass_Graphic> layout;
  auto* loaded = dynamic_cast<TGClass_LogBoreholeDocuments*>(ExpectRoundTripInsideLayout(*FDocuments, layout));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Align(), Center);
  EXPECT_EQ(loaded->CutLeft(), -7);
  EXPECT_TRUE(loaded->AlignFull());
  EXPECT_FALSE(loaded->LogBoreholeDocumentsHeader()->RepeatHeader());
  EXPECT_EQ(loaded->LogBoreholeDocumentsHeader()->PosBottom(), 33);
}

TEST_F(PictureLogTest, TheRunTimeWidthsCopyWithTheSettings) {
  FDocuments->MaxCutLeft = 250;
  FDocuments->LogBoreholeDocumentsHeader()->Pixel = 40;
  const auto copy = FDocuments->CreateRootClassCopy();
  const auto& documents = dynamic_cast<const TGClass_LogBoreholeDocuments&>(*copy);
  EXPECT_EQ(documents.MaxCutLeft, 250);
  EXPECT_EQ(documents.LogBoreholeDocumentsHeader()->Pixel, 40);
}

TEST_F(PictureLogTest, TheEditorShowsTheHeaderThenTheFrameLine) {
  FDocuments->TreeViewUI_CreateChildNodes();
  FDocuments->InitHelp();
  EXPECT_EQ(FDocuments->HelpClassID(), 6816);
  EXPECT_EQ(FDocuments->SignOutLine()->OutLine()->HelpClassID(), 7078);
  EXPECT_EQ(FDocuments->LogBoreholeDocumentsHeader()->HelpClassID(), 6826);
}

// ---- Used columns and fits ----

TEST_F(PictureLogTest, GetLeftRightCutsOnlyWhatLeavesSomething) {
  struct TCase {
    std::int32_t PixLeft, PixRight;
    bool DisplayStatic;
    std::int32_t PosLeft, PosRight;
    std::int32_t Left, Right, PixRightAfter;
  } cases[] = {
      {0, 0, false, 0, 0, 0, 100, 100},       // PixRight 0 becomes the width
      {10, 80, false, 0, 0, 10, 80, 80},      // the stored columns
      {120, 150, false, 0, 0, 0, 100, 150},   // starting beyond the image: the whole width
      {50, 40, false, 0, 0, 0, 100, 40},      // nothing between them: the whole width
      {10, 80, true, 5, 15, 15, 65, 80},      // cut at both sides
      {10, 80, true, 40, 30, 10, 80, 80},     // the cuts take everything: uncut
      {10, 80, true, 35, 35, 10, 80, 80},     // exactly the used width: uncut
      {10, 80, true, 35, 34, 45, 46, 80},     // one column left
  };
  for (const TCase& c : cases) {
    TGClass_DocumentItem& item = Add(0, 1);
    Info(item).PixLeft = c.PixLeft;
    Info(item).PixRight = c.PixRight;
    FDocuments->SetDisplayStatic(c.DisplayStatic);
    FDocuments->SetPosLeft(c.PosLeft);
    FDocuments->SetPosRight(c.PosRight);
    std::int32_t left = -1, right = -1;
    FDocuments->GetLeftRight(item, left, right, 100);
    EXPECT_EQ(left, c.Left) << c.PixLeft << ".." << c.PixRight;
    EXPECT_EQ(right, c.Right) << c.PixLeft << ".." << c.PixRight;
    EXPECT_EQ(Info(item).PixRight, c.PixRightAfter);
  }
}

TEST_F(PictureLogTest, FitHorizontalPlacesThePieceByFitType) {
  struct TCase {
    bool MaxWidthScale;
    FitType Align;
    std::int32_t TempWidth;
    double Ratio;  // rows 0..200 of the rectangle: h = 200 / Ratio
    std::int32_t Left, Right;
  } cases[] = {
      {false, LeftLower, 100, 4, 0, 50},
      {false, UnFit, 100, 4, 0, 50},
      {false, RightUpper, 100, 4, 250, 300},
      {false, Center, 100, 4, 125, 175},
      {true, RightUpper, 100, 4, 0, 300},     // full width whatever the fit
      {false, Center, 301, 4, 0, 300},         // a wider piece takes the full width
      {false, Center, 100, 0.5, 0, 300},       // h 400 > 300: c limited to m
      {false, LeftLower, 100, 0.5, 0, 300},    // at most the width
      {false, RightUpper, 100, 0.5, 0, 300},   // at least 0
      {false, Center, 100, 0, 0, 300},         // ratio 0: h unbounded
      {false, LeftLower, 100, 1.6, 0, 125},    // h 125
  };
  for (const TCase& c : cases) {
    FDocuments->SetMaxWidthScale(c.MaxWidthScale);
    FDocuments->SetAlign(c.Align);
    TRect32 rect{-1, 0, -1, 200};
    FDocuments->FitHorizontal(300, c.TempWidth, c.Ratio, rect);
    EXPECT_EQ(rect.left, c.Left) << int{c.Align} << " ratio " << c.Ratio;
    EXPECT_EQ(rect.right, c.Right) << int{c.Align} << " ratio " << c.Ratio;
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.bottom, 200);
  }
}

TEST_F(PictureLogTest, FitVerticalPlacesTheOverlapOnThePageRows) {
  TGClass_DocumentItem& item = Add(2, 6);
  Info(item).OverFrom = 2.5;
  Info(item).OverTo = 6;
  TRect32 rect{7, -1, 9, -1};
  FDocuments->FitVertical(item, 1000, 0, 10, rect);
  EXPECT_EQ(rect, (TRect32{7, 250, 9, 600}));
}

// ---- The sorted log ----

TEST_F(PictureLogTest, ItemsSortByTopThenBottomWithUndefinedDepthsFirst) {
  TGClass_DocumentItem &a = Add(4, 9), &b = Add(0, 5), &c = Add(kNaN, 3), &d = Add(0, 3);
  EXPECT_EQ(FLog.ToArray(), (std::vector<TGClass_DocumentItem*>{&c, &d, &b, &a}));
}

TEST_F(PictureLogTest, FindPictureTakesDoublyCoveredDepthsFromTheFirstImage) {
  TGClass_DocumentItem &first = Add(0, 5), &second = Add(4, 9);
  Add(3, 3);         // no depth span: never on a page
  Add(kNaN, kNaN);   // undefined: never on a page
  double begin = 0;
  EXPECT_EQ(FLog.FindPicture(begin, 10), &first);
  EXPECT_EQ(begin, 5);
  EXPECT_EQ(Info(first).OverFrom, 0);
  EXPECT_EQ(Info(first).OverTo, 5);
  EXPECT_EQ(FLog.FindPicture(begin, 10), &second);
  EXPECT_EQ(begin, 9);
  EXPECT_EQ(Info(second).OverFrom, 5);
  EXPECT_EQ(Info(second).OverTo, 9);
  EXPECT_EQ(FLog.FindPicture(begin, 10), nullptr);
  EXPECT_EQ(begin, 9);

  // An empty or reversed page finds nothing; the first picture leaves the start where it was.
  double same = 4;
  EXPECT_EQ(FLog.FindPicture(same, 4), nullptr);
  begin = 4.5;
  EXPECT_EQ(FLog.GetFirstPicture(begin, 10), &first);
  EXPECT_EQ(Info(first).OverFrom, 4.5);
  EXPECT_EQ(begin, 4.5);
  EXPECT_EQ(FLog.GetFirstPicture(10, 0), nullptr);
}

TEST_F(PictureLogTest, OverlapComparesExactly) {
  struct TCase {
    double B, E, T, D;
    bool Overlaps;
    double From, To;
  } cases[] = {
      {0, 10, 2, 4, true, 2, 4},     // inside the page
      {3, 10, 2, 4, true, 3, 4},     // the page starts inside
      {0, 3, 2, 4, true, 2, 3},      // the page ends inside
      {4, 10, 2, 4, false, 0, 0},    // touching the bottom is outside
      {0, 2, 2, 4, false, 0, 0},     // touching the top is outside
      {4 - 1e-13, 10, 2, 4, true, 4 - 1e-13, 4},  // no tolerance
      {0, 10, 4, 4, false, 0, 0},    // no span
      {0, 10, 5, 4, false, 0, 0},
      {kNaN, 10, 2, 4, false, 0, 0},
      {0, 10, 2, kNaN, false, 0, 0},
  };
  for (const TCase& c : cases) {
    double from = 0, to = 0;
    EXPECT_EQ(PictureLogOverlap(c.B, c.E, c.T, c.D, from, to), c.Overlaps) << c.B << " " << c.E << " " << c.T;
    if (!c.Overlaps) continue;
    EXPECT_EQ(from, c.From);
    EXPECT_EQ(to, c.To);
  }
}

TEST_F(PictureLogTest, TheWidestImageIsTheFirstOfEqualWidths) {
  EXPECT_EQ(FLog.GetMaxWidthImage(*FDocuments), nullptr);
  TGClass_DocumentItem& narrow = Add(0, 1, 80);
  TGClass_DocumentItem& wide = Add(1, 2, 120);
  Add(2, 3, 120);
  EXPECT_EQ(FLog.GetMaxWidthImage(*FDocuments), &wide);
  // Its used width counts, not the image's.
  Info(wide).PixLeft = 60;
  Info(wide).PixRight = 120;
  EXPECT_EQ(FLog.GetMaxWidthImage(*FDocuments)->ADC_PicLogInfo()->DepthTop, 2);
  Info(narrow).DepthBottom = 0;
  TGClass_DocumentItem& widest = Add(3, 3, 300);
  EXPECT_EQ(FLog.GetMaxWidthImage(*FDocuments), &widest);
  // Without a depth span an image cannot size a page.
  EXPECT_EQ(FLog.GetMaxWidthImage(*FDocuments, true)->ADC_PicLogInfo()->DepthTop, 2);
}

// ---- The page bitmap ----

TEST_F(PictureLogTest, ThePageBitmapTakesTheWidestImagesScale) {
  TBitmap page;
  FLog.PreparePageImage(page, *FDocuments, 0, 10);
  EXPECT_TRUE(page.IsEmpty());  // an empty log
  Add(0, 5, 100);                 // 500 rows over 5 m: 100 rows a metre
  TGClass_DocumentItem& wide = Add(5, 9, 160, {{400, kBandBlue}});
  Info(wide).PixTop = 80;         // 320 rows over 4 m
  FLog.PreparePageImage(page, *FDocuments, 0, 10);
  EXPECT_EQ(page.Width(), 160);
  EXPECT_EQ(page.Height(), 800);

  // Stored pixel spans that make no size compose nothing.
  for (const std::int32_t top : {400, 900}) {
    Info(wide).PixTop = top;
    FLog.PreparePageImage(page, *FDocuments, 0, 10);
    EXPECT_TRUE(page.IsEmpty()) << top;
  }
}

TEST_F(PictureLogTest, APageAboveTheRasterLimitIsScaledDownToIt) {
  // 1000 rows a metre of an image 40,000 wide: a 90 m page would be 40,000 x 90,000 pixels.
  Add(0, 0.1, 40000, {{100, kBandGreen}});
  TBitmap page;
  FLog.PreparePageImage(page, *FDocuments, 0, 90);
  ASSERT_FALSE(page.IsEmpty());
  EXPECT_LE(std::int64_t{page.Width()} * page.Height(), kMaxRasterPixels);
  EXPECT_EQ(page.Height(), 7500);
  EXPECT_EQ(page.Width(), 3333);
}

// The Part's case: images over 0-5 m and 4-9 m on a page of 0-10 m.
TEST_F(PictureLogTest, TwoOverlappingImagesFillThePageRowsFromTheFirst) {
  Add(0, 5, 100, {{500, kBandRed}});
  Add(4, 9, 100, {{100, kBandGreen}, {400, kBandBlue}});  // its 4-5 m are green
  TBitmap page;
  FLog.PreparePageImage(page, *FDocuments, 0, 10);
  ASSERT_EQ(page.Width(), 100);
  ASSERT_EQ(page.Height(), 1000);
  double begin = 0;
  std::int32_t pieces = 0;
  while (TGClass_DocumentItem* picture = FLog.FindPicture(begin, 10)) {
    FDocuments->FillImage(*picture, page, 0, 10);
    ++pieces;
  }
  EXPECT_EQ(pieces, 2);
  const struct {
    std::int32_t Row;
    std::uint32_t Colour;
  } rows[] = {{5, kBandRed},   {250, kBandRed},  {492, kBandRed},   {508, kBandBlue},
              {700, kBandBlue}, {892, kBandBlue}, {905, kBandWhite}, {995, kBandWhite}};
  for (const auto& row : rows)
    for (const std::int32_t x : {0, 50, 99})
      EXPECT_TRUE(NearColour(page.Pixel(x, row.Row), row.Colour))
          << x << "," << row.Row << ": " << std::hex << page.Pixel(x, row.Row);
}

TEST_F(PictureLogTest, TheHeaderKeepsThePagesVerticalScale) {
  TGClass_DocumentItem& first = Add(0, 5, 100, {{100, kBandYellow}, {500, kBandRed}});
  Info(first).PixHeaderBottom = 100;
  Info(first).PixTop = 100;
  TGClass_LogBoreholeDocumentsHeader& header = *FDocuments->LogBoreholeDocumentsHeader();
  TADCPictureLogPages pages;
  // On a page of 500 rows for 10 m the image's 500 rows take 250: the strip's 100 become 50.
  FDocuments->AddHeader(FLog.GetFirstPicture(0, 10), pages, 100, 500, 0, 10);
  ASSERT_NE(pages.Header, nullptr);
  const auto* picture = dynamic_cast<TDocumentRasterPicture*>(pages.Header->HeaderImage.get());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Picture.Width(), 100);
  EXPECT_EQ(picture->Picture.Height(), 50);
  // At that scale the strip is 50 wide, as the image is on the page.
  EXPECT_TRUE(NearColour(picture->Picture.Pixels()->Pixel(20, 25), kBandYellow));
  EXPECT_TRUE(NearColour(picture->Picture.Pixels()->Pixel(60, 25), kBandWhite));
  EXPECT_EQ(header.Pixel, 100);

  // A second header replaces the image of the header object.
  const TADCPictureLogHeader* object = pages.Header.get();
  FDocuments->AddHeader(&first, pages, 100, 1000, 0, 10);
  EXPECT_EQ(pages.Header.get(), object);
  EXPECT_EQ(dynamic_cast<TDocumentRasterPicture&>(*pages.Header->HeaderImage).Picture.Height(), 100);

  // A selection that leaves no row makes no header, though the strip's height is noted.
  TADCPictureLogPages none;
  header.SetUserSelection(true);
  header.SetPosTop(60);
  header.SetPosBottom(40);
  header.Pixel = 0;
  FDocuments->AddHeader(&first, none, 100, 500, 0, 10);
  EXPECT_EQ(none.Header, nullptr);
  EXPECT_EQ(header.Pixel, 100);
  // Nothing for a missing picture, a page of no width or a strip of no rows.
  FDocuments->AddHeader(nullptr, none, 100, 500, 0, 10);
  FDocuments->AddHeader(&first, none, 0, 500, 0, 10);
  Info(first).PixHeaderBottom = 0;
  FDocuments->AddHeader(&first, none, 100, 500, 0, 10);
  EXPECT_EQ(none.Header, nullptr);
}

}  // namespace
}  // namespace varnik
