// Rendering and outputs of a graphic: the metafile's size and divisor, bitmaps, the image
// request's answer, PDF documents, the file writers, the drawing of a whole graphic into
// another picture, and the recalculation with its page count.
#include "graphics/document/GraphicRendering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/VarnikConfig.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "core/util/SafeFile.h"
#include "core/util/VarnikError.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/ImageEncoders.h"
#include "graphics/device/PdfDocument.h"
#include "graphics/device/RasterContext.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/tests/RenderingTestSupport.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// A TColorRef keeps red in its lowest byte, while a bitmap pixel is alpha, red, green, blue from
// the top. The same red is therefore 0x0000FF here and 0xFFFF0000 as a pixel.
constexpr TColorRef kRed = 0x0000FF;
constexpr TColorRef kBlue = 0xFF0000;
constexpr std::uint32_t kRedPixel = 0xFFFF0000, kBluePixel = 0xFF0000FF;

// Records what the graphic posts.
struct TRecordingTarget final : IGraphicMessageTarget {
  void PostGraphicMessage(std::int32_t ACode, std::int32_t AParam) override { Posted.push_back({ACode, AParam}); }
  std::vector<std::pair<std::int32_t, std::int32_t>> Posted;
};

// Bases are constructed before members, so whatever TRenderingClasses sets up is ready when FPage
// creates its graphic, and it outlasts that graphic.
class GraphicRenderingTest : public ::testing::Test, private TRenderingClasses {
 protected:
  // Runs for tests that never started a configuration too, and before the members are destroyed,
  // so the configuration is stopped while its temporary folder still exists.
  void TearDown() override { StopVarnikConfig(); }

  TGClass_Graphic& Graphic() { return *FPage.Graphic; }
  std::int32_t PageCount() { return Graphic().GraphicPage()->PageInformation.PageCount; }
  // A configuration whose "ImageCopyFolders" names the given folders.
  void ConfigureCopyFolders(const std::string& Lines) {
    WriteFileAtomically((FFolder / "VARNIK.INI").string(), "[ImageCopyFolders]\n" + Lines + "\n");
    StartVarnikConfig(FFolder.string() + "/");
  }

  // Must stay ahead of FFolder, which is initialised from its path; members are initialised in the
  // order of their declaration.
  TTempFolder FTemp{"rendering"};
  const fs::path FFolder = FTemp.Path();
  TRenderingPalettes FPalettes;
  TRenderingGraphic FPage;
};

// Gives the message ID of the error the action raises, so a test can compare refusals by number
// and not by text.
std::uint16_t MessageIdOf(const std::function<void()>& Action) { return ExpectVarnikError(Action).ID; }

// ---- Sizes ----

TEST_F(GraphicRenderingTest, TheLargestSideGivesThePictureSizeAndItsPixelsPerMetre) {
  struct TCase {
    std::int32_t PageX, PageY, MaxExtend, W, H, DPM;
  };
  // A page unit is a tenth of a millimetre. The longer side takes MaxExtend and the density
  // follows from the rounded width: for the third case 3000 x 2100 / 2970 gives 2121 pixels, over
  // 0.21 m that is 10100, where the height would have given 10101.
  const TCase cases[] = {
      {2100, 2970, 1000, 707, 1000, 3367},  // A4: c = 2.97
      {4200, 2970, 1000, 1000, 707, 2381},  // A3 landscape
      {2100, 2970, 3000, 2121, 3000, 10100},
      {1000, 1000, 1, 1, 1, 10},
  };
  for (const TCase& c : cases) {
    Graphic().SetNewPage(c.PageX, c.PageY);
    std::int32_t w = 0, h = 0, dpm = 0;
    Graphic().GetMaxExtendSize(c.MaxExtend, w, h, dpm);
    EXPECT_EQ((std::vector<std::int32_t>{w, h, dpm}), (std::vector<std::int32_t>{c.W, c.H, c.DPM}))
        << c.PageX << " x " << c.PageY << " at " << c.MaxExtend;
  }
  // The smallest size accepted above is 1. Zero and negative sizes raise an error instead of
  // giving an empty picture.
  for (const std::int32_t below : {0, -1000}) {
    std::int32_t w = 0, h = 0, dpm = 0;
    EXPECT_EQ(MessageIdOf([&] { Graphic().GetMaxExtendSize(below, w, h, dpm); }), 21681) << below;
  }
}

TEST_F(GraphicRenderingTest, TheMetafileIsSizedOnTheReferenceScreenAfterTheDivisor) {
  // A factor of 1.5 that is switched on; the cases show when it is applied and when it is passed
  // over.
  TPictureExportSettings scaled;
  scaled.MetafileScaleEnabled = true;
  scaled.MetafileScaleFactor = 1.5;
  struct TCase {
    const char* Label;
    std::int32_t PageX, PageY;
    TCreateMetaFileOptions Options;
    std::int32_t XResolution;
    TPictureExportSettings Settings;
    std::int32_t W, H, Divisor;
  };
  // The two axes of the reference screen have slightly different scales, so 1000 pixels of width
  // give 1413 of height, not the 1414 of the paper. For the 40001 page, 40001 / 2 is cut to 20000
  // and then times 1.5 is 30000; a fractional division would have ended at 30001. A page without
  // width offers nothing to scale by, so its height stays 1122.
  const TCase cases[] = {
      // 2100 x 1920 / 5080 = 793.7, 2970 x 1080 / 2860 = 1121.5
      {"A4 at the screen's scale", 2100, 2970, {CrMO_DrawAll}, 0, {}, 794, 1122, 1},
      {"A4 1000 pixels wide", 2100, 2970, {CrMO_DrawAll}, 1000, {}, 1000, 1413, 1},
      {"paper units", 2100, 2970, {CrMO_CreateWMF}, 1000, {}, 2100, 2970, 1},
      {"a page 40000 wide", 40000, 2970, {CrMO_CreateWMF}, 0, {}, 20000, 1485, 2},
      {"integer division before the factor", 40001, 2970, {CrMO_CreateWMF}, 0, scaled, 30000, 2228, 2},
      {"no factor with the page's extent", 2100, 2970, {CrMO_CreateWMF, CrMO_UsePageExtend}, 0, scaled, 2100, 2970, 1},
      {"no width", 0, 2970, {}, 1000, {}, 0, 1122, 1},
  };
  for (const TCase& c : cases) {
    const TMetaFileGeometry g = MetaFileGeometry(c.PageX, c.PageY, c.Options, c.XResolution, c.Settings);
    EXPECT_EQ((std::vector<std::int32_t>{g.Width, g.Height, g.Divisor}), (std::vector<std::int32_t>{c.W, c.H, c.Divisor}))
        << c.Label;
  }
}

TEST_F(GraphicRenderingTest, TheActivePageIsRecordedWithItsOptions) {
  // Wide enough to need a divisor of 2, which separates the size of the metafile from the size of
  // the page in the checks below.
  Graphic().SetNewPage(40000, 2970);
  TPagedArea* area = FPage.Area(1000, 1000, 2000, 1000, kRed);
  const TGraphicMetaFile wmf = Graphic().GetMetaFile({CrMO_DrawAll, CrMO_CreateWMF}, 0);
  EXPECT_EQ(wmf.Divisor, 2);
  EXPECT_EQ(wmf.Width(), 20000);
  EXPECT_FALSE(wmf.Frame.has_value());
  EXPECT_FALSE(wmf.List->Primitives().empty());
  // Making a metafile recalculates the elements once unless the options say otherwise.
  EXPECT_EQ(area->Calculations, 1);
  EXPECT_EQ(area->LastOptions.OutDest, GLDT_Printer);
  EXPECT_FALSE(area->LastOptions.DrawGroup);
  EXPECT_FALSE(area->LastOptions.DrawOnlySelected);
  // The clip rectangle stays in page units and is not divided, although the metafile itself is
  // only 20000 wide.
  EXPECT_EQ(area->LastOptions.ClipRect, (TRect32{0, 0, 40000, 2970}));

  // Without CrMO_DrawAll only selected elements are drawn, and the second option keeps the
  // calculation count at 1.
  const TGraphicMetaFile selected = Graphic().GetMetaFile({CrMO_UsePageExtend, CrMo_WithOutNewCalsDraw}, 0);
  EXPECT_EQ(area->Calculations, 1);
  EXPECT_TRUE(area->LastOptions.DrawOnlySelected);
  // The frame exists only with the page's extent and counts hundredths of a millimetre, ten to a
  // page unit: 40000 becomes 400000.
  EXPECT_EQ(selected.Frame, (TRect32{0, 0, 400000, 29700}));
}

TEST_F(GraphicRenderingTest, ARebuiltMetafileIsThePrintersOnlyWhileItIsMade) {
  TPagedArea* area = FPage.Area(0, 0, 100, 100, kRed);
  area->Pages = 3;
  // The page count has to be known before page 2 can be chosen, so the graphic is calculated
  // first.
  Graphic().CalcAllDraw();
  const TGraphicMetaFile metaFile = Graphic().RebuildMetaFile(2, true);
  EXPECT_EQ(Graphic().GetActiveGraphPage(), 2);
  // The printer mark holds only during the rebuild. If it remained, later drawing would still
  // count as printing.
  EXPECT_FALSE(Graphic().FForPrinter);
  EXPECT_EQ(metaFile.Frame, (TRect32{0, 0, 21000, 29700}));
  // No page carries the number -1, but with it the area fails here whichever page is drawn.
  area->FailOnPage = -1;
  EXPECT_THROW(Graphic().RebuildMetaFile(3, true), std::exception);
  // The mark must be taken back on the way out of an exception as well.
  EXPECT_FALSE(Graphic().FForPrinter);
}

// ---- Recalculation and pages ----

TEST_F(GraphicRenderingTest, TheWholeGraphicIsCalculatedAndItsPagesCounted) {
  TRecordingTarget target;
  Graphic().SetMsgWinHandle(&target);
  Graphic().CalcAllDraw();
  // A graphic never has fewer pages than one, even when no element asks for any.
  EXPECT_EQ(PageCount(), 1) << "without elements";

  TPagedArea* first = FPage.Area(0, 0, 100, 100, kRed);
  TPagedArea* second = FPage.Area(200, 0, 100, 100, kBlue);
  first->Pages = 5;
  // An element may report no pages. The graphic takes the largest number among its elements, so 5
  // and 0 give 5.
  second->Pages = 0;
  Graphic().SetActiveGraphPage(1);
  Graphic().CalcAllDraw();
  EXPECT_EQ(PageCount(), 5);
  Graphic().SetActiveGraphPage(5);
  Graphic().G4_UpdRectNew = {1, 2, 3, 4};
  // The last page was active and now ceases to exist, so the active page has to follow the count
  // down from 5 to 3.
  first->Pages = 3;
  TMeasuringContext display;
  // The second argument marks this as the first calculation; the elements can see that state while
  // they are calculated, and it is gone once the call returns.
  Graphic().CalcAllDraw(&display, true);
  EXPECT_EQ(PageCount(), 3);
  EXPECT_EQ(Graphic().GetActiveGraphPage(), 3) << "the active page lowered to the last";
  EXPECT_TRUE(first->SawFirstCalculation);
  EXPECT_TRUE(second->SawFirstCalculation);
  EXPECT_FALSE(Graphic().InFirstCalculation());
  // The very first calculation ran before these elements were added, so each has seen two of the
  // three.
  EXPECT_EQ((std::vector<std::int32_t>{first->Calculations, second->Calculations}), (std::vector<std::int32_t>{2, 2}));
  // One message for each of the three calculations, the one of the empty graphic included.
  EXPECT_EQ(target.Posted, (std::vector<std::pair<std::int32_t, std::int32_t>>(3, {4, 0})));

  Graphic().CalcAllDraw();
  // The state belongs to a single call: a calculation without the argument does not show it to the
  // elements.
  EXPECT_FALSE(first->SawFirstCalculation);
}

TEST_F(GraphicRenderingTest, AFailingElementStillLeavesThePagesRecountedAndTheStateRemoved) {
  TPagedArea* failing = FPage.Area(0, 0, 100, 100, kRed);
  TPagedArea* later = FPage.Area(200, 0, 100, 100, kRed);
  later->Pages = 4;
  // The first element fails, so the second is never calculated, yet its four pages must still be
  // counted.
  failing->FailOnPage = -1;
  TMeasuringContext display;
  EXPECT_THROW(Graphic().CalcAllDraw(&display, true), std::runtime_error);
  // If the state outlived the exception, the next ordinary calculation would be taken for the
  // first one.
  EXPECT_FALSE(Graphic().InFirstCalculation());
  EXPECT_EQ(later->Calculations, 0);
  EXPECT_EQ(PageCount(), 4);
}

TEST_F(GraphicRenderingTest, AnInsertedPictureCountsItsPagesWithoutNotifying) {
  auto holder = TG_Varnik::CreateRoot<TDrawnArea>();
  // Having an element as its parent is what makes this graphic an inserted picture.
  auto inserted = TG_Varnik::CreateWithParent<TGClass_Graphic>(holder.get());
  ASSERT_TRUE(inserted->IsInsertedPicture());
  TRecordingTarget target;
  inserted->SetMsgWinHandle(&target);
  inserted->SetGRLPagesC();
  EXPECT_EQ(inserted->GraphicPage()->PageInformation.PageCount, 1);
  // The count is still set, but a target registered on the inserted graphic hears nothing of it.
  EXPECT_TRUE(target.Posted.empty());
}

// ---- Bitmaps ----

TEST_F(GraphicRenderingTest, BitmapsAreMadeInTwoPixelFormatsAndRefusedInTheOthers) {
  // Covers the left half of the page, so at 21 pixels of width column 2 must be red and column 18
  // white.
  FPage.Area(0, 0, 1050, 2970, kRed);
  struct TCase {
    std::int32_t Code;
    std::uint16_t Error;
    TPixelFormat Format;
  };
  // Codes 0 to 3 are refused, 5 gives pixels with alpha, and the others tried, -1 included, give
  // 24 bits.
  const TCase cases[] = {{0, 21680, {}},
                         {1, 21680, {}},
                         {2, 21680, {}},
                         {3, 21680, {}},
                         {4, 0, TPixelFormat::Rgb24},
                         {5, 0, TPixelFormat::Argb32},
                         {6, 0, TPixelFormat::Rgb24},
                         {-1, 0, TPixelFormat::Rgb24}};
  for (const TCase& c : cases) {
    if (c.Error != 0) {
      try {
        Graphic().CreateBitmap(Graphic().GetFullPageRect(), 21, 30, c.Code, 1, false, GLDT_Printer);
        // Reached only when no error was raised, which would otherwise pass unnoticed.
        ADD_FAILURE() << "code " << c.Code;
      } catch (const EVarnikError& error) {
        EXPECT_EQ(error.GDError(), c.Error);
        // The message has to name the refused code, so the person reading it can see what was
        // asked for.
        EXPECT_NE(std::string(error.what()).find(std::to_string(c.Code)), std::string::npos) << error.what();
      }
      continue;
    }
    const TBitmap bitmap = Graphic().CreateBitmap(Graphic().GetFullPageRect(), 21, 30, c.Code, 1, false, GLDT_Printer);
    EXPECT_EQ(bitmap.Format(), c.Format) << c.Code;
    EXPECT_EQ((std::vector<std::uint32_t>{bitmap.Pixel(2, 15), bitmap.Pixel(18, 15)}),
              (std::vector<std::uint32_t>{kRedPixel, kWhitePixel}))
        << c.Code;
  }
}

TEST_F(GraphicRenderingTest, ABitmapShowsItsRegionCentredAndLeavesTheRequestedPageActive) {
  TPagedArea* area = FPage.Area(0, 0, 1000, 1000, kBlue);
  // The count is raised without a calculation beforehand, so CreateBitmap must bring it up to date
  // itself before it can accept page 2.
  area->Pages = 3;
  // The square region in a wide bitmap: 10 pixels a 100 units, 50 white pixels either side (a
  // rectangle takes the pixels of both its edges).
  const TBitmap bitmap = Graphic().CreateBitmap({0, 0, 1000, 1000}, 200, 100, 4, 2, false, GLDT_Printer);
  EXPECT_EQ(Graphic().GetActiveGraphPage(), 2);
  EXPECT_EQ((std::vector<std::uint32_t>{bitmap.Pixel(49, 50), bitmap.Pixel(50, 50), bitmap.Pixel(150, 50),
                                        bitmap.Pixel(151, 50)}),
            (std::vector<std::uint32_t>{kWhitePixel, kBluePixel, kBluePixel, kWhitePixel}));
  Graphic().CreateBitmap({0, 0, 1000, 1000}, 20, 20, 4, 7, false, GLDT_Printer);
  EXPECT_EQ(Graphic().GetActiveGraphPage(), 1) << "a page beyond the count selects page 1";
  // The elements are clipped to the requested region, not to the larger area that the wide bitmap
  // would show around it.
  EXPECT_EQ(area->LastOptions.ClipRect, (TRect32{0, 0, 1000, 1000}));
  EXPECT_EQ(area->LastOptions.OutDest, GLDT_Printer);
  EXPECT_FALSE(area->LastOptions.DrawGroup);
}

TEST_F(GraphicRenderingTest, ALoadedLayoutRendersTheRectanglesOfItsElements) {
  struct TBox {
    std::int32_t X, Y, W, H;
    TColorRef Color;
    std::uint32_t Pixel;
  };
  // The second box overlaps the first and the third touches the right and bottom page edges, so
  // drawing order and clipping at the border are both covered.
  const TBox boxes[] = {{100, 200, 400, 400, kRed, kRedPixel}, {300, 500, 1500, 800, kBlue, kBluePixel},
                        {1800, 2500, 300, 470, kRed, kRedPixel}};
  for (const TBox& box : boxes) FPage.Area(box.X, box.Y, box.W, box.H, box.Color);
  const std::string fileName = (FFolder / "Boxes.vlo").string();
  Graphic().SetIsLayout(true);
  Graphic().SaveToFile(fileName);
  // A separate root graphic, so everything it draws must have come through the file.
  auto loaded = TG_Varnik::CreateRoot<TGClass_Graphic>();
  loaded->LoadFromFileExt(fileName);
  ASSERT_EQ(loaded->GraphicObjects()->Count(), 3);

  // 297 pixels high: one pixel is ten units, so every rectangle covers whole pixels, those of
  // its right and bottom edges too.
  const TBitmap picture = loaded->CreateBitmap(297);
  ASSERT_EQ(picture.Width(), 210);
  ASSERT_EQ(picture.Height(), 297);
  TBitmap reference(210, 297);
  // Both edges are included, hence the <=. The limits 296 and 209 hold back the third box, whose
  // edges would fall at pixel 297 and 210. Painting in the order of the boxes lets blue win in the
  // overlap, as in the picture.
  for (const TBox& box : boxes)
    for (std::int32_t y = box.Y / 10; y <= std::min((box.Y + box.H) / 10, 296); ++y)
      for (std::int32_t x = box.X / 10; x <= std::min((box.X + box.W) / 10, 209); ++x) reference.SetPixel(x, y, box.Pixel);
  // Differences are counted and checked once, so a wrong picture gives one number and not
  // thousands of failures.
  std::int32_t differing = 0;
  for (std::int32_t y = 0; y < 297; ++y)
    for (std::int32_t x = 0; x < 210; ++x) differing += picture.Pixel(x, y) != reference.Pixel(x, y);
  EXPECT_EQ(differing, 0);
}

// ---- Image requests ----

TEST_F(GraphicRenderingTest, TheImageTypeChoosesTheOutputAndOnlyTwoTypesDrawPlaceholders) {
  TPagedArea* area = FPage.Area(0, 0, 1000, 1000, kRed);
  area->Pages = 3;
  struct TCase {
    std::int32_t ImageType;
    std::string Magic;
    std::size_t MagicAt;
    bool NoData;
    std::int32_t W, H;
  };
  // The size 1000 means the longest side for PNG and JPEG (707 x 1000) but the width for EMF (1000
  // x 1413). Types 31 and 32 give no bytes, 41 gives a PDF without a pixel size, and the unlisted
  // 0 and 99 fall back to JPEG. An EMF carries its signature at byte 40.
  const TCase cases[] = {
      {11, "\x89PNG", 0, false, 707, 1000},   {12, "\x89PNG", 0, true, 707, 1000},
      {21, " EMF", 40, false, 1000, 1413},    {22, " EMF", 40, false, 1000, 1413},
      {31, "", 0, false, 0, 0},               {32, "", 0, false, 0, 0},
      {41, "%PDF", 0, false, 0, 0},           {2, "\xFF\xD8\xFF", 0, true, 707, 1000},
      {99, "\xFF\xD8\xFF", 0, false, 707, 1000}, {0, "\xFF\xD8\xFF", 0, false, 707, 1000},
  };
  for (const TCase& c : cases) {
    area->LastOptions = {};
    // Set to the opposite of what is expected, so the check fails if the request never passes the
    // option on.
    area->LastOptions.NoDataOther = !c.NoData;
    TImageDataAnswer answer;
    // An old error code must not survive a request that succeeds.
    answer.ErrorCode = 5;
    Graphic().GetImageData("", c.ImageType, 1000, 70, 1, answer);
    if (c.Magic.empty()) {
      EXPECT_TRUE(answer.Bytes.empty()) << c.ImageType;
    } else {
      EXPECT_EQ(answer.Bytes.substr(c.MagicAt, c.Magic.size()), c.Magic) << c.ImageType;
      EXPECT_EQ(area->LastOptions.NoDataOther, c.NoData) << c.ImageType;
    }
    EXPECT_EQ((std::vector<std::int32_t>{answer.Width, answer.Height, answer.ErrorCode, answer.PageCount}),
              (std::vector<std::int32_t>{c.W, c.H, 0, 3}))
        << c.ImageType;
  }
}

TEST_F(GraphicRenderingTest, TheEmfHeaderCoversTheDeviceAreaWhateverIsDrawn) {
  FPage.Area(1000, 1000, 10, 10, kRed);
  // Reads the eight little-endian numbers in bytes 8 to 39: four for the bounds, four for the
  // frame.
  const auto header = [](const std::string& Emf) {
    std::vector<std::int32_t> values;
    for (std::size_t at = 8; at < 40; at += 4) {
      std::uint32_t value = 0;
      // Goes from the highest byte down. Without the cast to an unsigned byte, values from 0x80 up
      // would be sign-extended and spoil the bytes above.
      for (int byte = 3; byte >= 0; --byte) value = value << 8 | static_cast<std::uint8_t>(Emf[at + byte]);
      values.push_back(static_cast<std::int32_t>(value));
    }
    return values;
  };
  TImageDataAnswer answer;
  Graphic().GetImageData("", 21, 1000, 70, 1, answer);
  // Bounds in device units, both edges in; the frame in 0.01 mm of the reference screen.
  EXPECT_EQ(header(answer.Bytes), (std::vector<std::int32_t>{0, 0, 999, 1412, 0, 0, 26458, 37418}));
  const TGraphicMetaFile extent = Graphic().GetMetaFile({CrMO_DrawAll, CrMO_UsePageExtend}, 0);
  // With the page's extent the frame is the paper itself, 210 x 297 mm, while the bounds still
  // follow the 794 x 1122 pixels of the screen's scale.
  EXPECT_EQ(header(EmfBytesOf(extent)), (std::vector<std::int32_t>{0, 0, 793, 1121, 0, 0, 21000, 29700}));
}

TEST_F(GraphicRenderingTest, JpegQualityOutsideZeroToHundredIsSeventyFive) {
  FPage.Area(100, 100, 1200, 1500, kBlue);
  const auto jpeg = [this](std::int32_t Compression) {
    TImageDataAnswer answer;
    Graphic().GetImageData("", 2, 300, Compression, 1, answer);
    return answer.Bytes;
  };
  const std::string standard = jpeg(75);
  EXPECT_EQ(jpeg(101), standard);
  EXPECT_EQ(jpeg(-1), standard);
  // Shows that the quality does reach the encoder; without this, the equal results above would
  // prove nothing.
  EXPECT_NE(jpeg(30), standard);
  EXPECT_EQ(jpeg(0), jpeg(1)) << "the encoder takes 0 as 1";
}

TEST_F(GraphicRenderingTest, SizesAnImageRequestCannotHaveAreRefused) {
  FPage.Area(0, 0, 100, 100, kRed);
  TImageDataAnswer answer;
  EXPECT_EQ(MessageIdOf([&] { Graphic().GetImageData("", 11, 0, 70, 1, answer); }), 21681) << "PNG";
  EXPECT_EQ(MessageIdOf([&] { Graphic().GetImageData("", 2, -5, 70, 1, answer); }), 21681) << "JPEG";
  // The EMF request has its own message, since its size is a width and not a longest side.
  EXPECT_EQ(MessageIdOf([&] { Graphic().GetImageData("", 21, -1, 70, 1, answer); }), 21682) << "EMF";
  // For an EMF zero is a valid request and means that no width is asked for, whereas PNG refuses
  // it.
  Graphic().GetImageData("", 21, 0, 70, 1, answer);
  EXPECT_EQ((std::vector<std::int32_t>{answer.Width, answer.Height}), (std::vector<std::int32_t>{794, 1122}))
      << "EMF at the screen's scale";
  // Positive, but larger than a raster may be. The size passes the first check and is refused
  // later.
  EXPECT_THROW(Graphic().GetImageData("", 11, 6000, 70, 1, answer), EVarnikError) << "beyond the raster limit";
}

TEST_F(GraphicRenderingTest, ACopyIsWrittenOnlyInsideTheImageCopyFolders) {
  FPage.Area(0, 0, 100, 100, kRed);
  fs::create_directories(FFolder / "copies");
  fs::create_directories(FFolder / "elsewhere");
  // The link lies inside the permitted folder but leads out of it, so comparing the written path
  // alone would not be enough to refuse it.
  fs::create_symlink(FFolder / "elsewhere", FFolder / "copies" / "link");
  // The root is replaced by the folder the configuration was started with, which makes this the
  // "copies" folder just created.
  ConfigureCopyFolders("$%VARNIKROOT$copies");
  struct TCase {
    const char* Label;
    fs::path Name;
    bool Written;
  };
  const TCase cases[] = {
      {"inside", FFolder / "copies" / "page.png", true},
      {"a relative name below the folder", "relative.png", true},
      {"outside", FFolder / "elsewhere" / "page.png", false},
      {"up and out", FFolder / "copies" / ".." / "elsewhere" / "up.png", false},
      {"through a link out", FFolder / "copies" / "link" / "linked.png", false},
      {"the folder itself", FFolder / "copies", false},
  };
  for (const TCase& c : cases) {
    TImageDataAnswer answer;
    if (c.Written) {
      Graphic().GetImageData(c.Name.string(), 11, 100, 70, 1, answer);
      // A relative name is looked for below the copy folder and not in the working directory.
      const fs::path written = c.Name.is_absolute() ? c.Name : FFolder / "copies" / c.Name;
      EXPECT_EQ(ReadWholeFile(written.string()), answer.Bytes) << c.Label;
      EXPECT_EQ(answer.ErrorCode, 0) << c.Label;
      continue;
    }
    // A refused copy shows in two ways, as an error with this message and as code 8 in the answer.
    // The picture was made before the copy was tried, so its bytes are still there.
    EXPECT_EQ(MessageIdOf([&] { Graphic().GetImageData(c.Name.string(), 11, 100, 70, 1, answer); }), 21683) << c.Label;
    EXPECT_EQ(answer.ErrorCode, 8) << c.Label;
    EXPECT_FALSE(answer.Bytes.empty()) << c.Label;
  }
  EXPECT_TRUE(fs::is_empty(FFolder / "elsewhere"));
}

TEST_F(GraphicRenderingTest, WithoutCopyFoldersNoCopyIsWritten) {
  FPage.Area(0, 0, 100, 100, kRed);
  // The first round runs with no configuration started, the second with a section that names no
  // folder. Both mean that no place is permitted.
  for (const bool configured : {false, true}) {
    if (configured) ConfigureCopyFolders("");
    TImageDataAnswer answer;
    EXPECT_EQ(MessageIdOf([&] { Graphic().GetImageData((FFolder / "page.png").string(), 11, 100, 70, 1, answer); }),
              21683);
    EXPECT_EQ(answer.ErrorCode, 8);
    EXPECT_FALSE(fs::exists(FFolder / "page.png"));
  }
}

// ---- PDF ----

TEST_F(GraphicRenderingTest, EveryPageGoesIntoThePdfDocumentAndTheCounterGoesOn) {
  TPagedArea* area = FPage.Area(0, 0, 100, 100, kRed);
  area->Pages = 2;
  TVarnikSynPDFDocument pdf;
  // The counter returned is the starting number plus the pages added: 5 + 2 = 7, which the second
  // call takes up and carries to 9.
  EXPECT_EQ(Graphic().AttachToPDFDocument(pdf, 5, false), 7);
  EXPECT_EQ(pdf.PageCount(), 2);
  EXPECT_TRUE(pdf.IsOpen()) << "left open for the next graphic";
  EXPECT_EQ(Graphic().GetActiveGraphPage(), 2) << "left at the last page";
  EXPECT_EQ(Graphic().AttachToPDFDocument(pdf, 7, true), 9);
  // The last argument closes the document after this graphic. All four pages, two from each call,
  // remain counted.
  EXPECT_FALSE(pdf.IsOpen());
  EXPECT_EQ(pdf.PageCount(), 4);
}

TEST_F(GraphicRenderingTest, AFailingPageStillEndsAnAutoClosedDocument) {
  TPagedArea* area = FPage.Area(0, 0, 100, 100, kRed);
  area->Pages = 3;
  // Calculated before the failure is switched on, so three pages are known and the error comes
  // while page 2 is being drawn, not during the calculation.
  Graphic().CalcAllDraw();
  area->FailOnPage = 2;
  TVarnikSynPDFDocument pdf;
  EXPECT_THROW(Graphic().AttachToPDFDocument(pdf, 1, true), std::runtime_error);
  EXPECT_FALSE(pdf.IsOpen());
  // Page 1 was finished and stays in the document; the page that failed is not counted.
  EXPECT_EQ(pdf.PageCount(), 1);
  EXPECT_EQ(Graphic().G4_ActPrnPage, 2);
}

// ---- Files ----

TEST_F(GraphicRenderingTest, PagesAreWrittenToNumberedFilesAndTheActivePageIsKept) {
  TPagedArea* area = FPage.Area(0, 0, 1000, 1000, kRed);
  area->Pages = 3;
  Graphic().CalcAllDraw();
  // Neither the first nor the last page, so a writer that leaves the page where it started or
  // stopped is noticed.
  Graphic().SetActiveGraphPage(2);
  struct TCase {
    const char* Extension;
    void (TGClass_Graphic::*Write)(const std::string&);
    std::string Magic;
  };
  const TCase cases[] = {{".png", &TGClass_Graphic::WriteToPNG, "\x89PNG"},
                         {".jpg", &TGClass_Graphic::WriteToJPG, "\xFF\xD8\xFF"},
                         {".bmp", &TGClass_Graphic::WriteToBMP, "BM"}};
  for (const TCase& c : cases) {
    (Graphic().*c.Write)((FFolder / (std::string("Report") + c.Extension)).string());
    // The first page keeps the plain name and the following ones carry their number. With three
    // pages there must be no fourth file.
    for (const char* name : {"Report", "Report (2)", "Report (3)"})
      EXPECT_EQ(ReadWholeFile((FFolder / (name + std::string(c.Extension))).string()).substr(0, c.Magic.size()), c.Magic)
          << name << c.Extension;
    EXPECT_FALSE(fs::exists(FFolder / (std::string("Report (4)") + c.Extension)));
    EXPECT_EQ(Graphic().GetActiveGraphPage(), 2) << c.Extension;
  }
  // The failure comes in the middle of writing, when the writer has already taken over the active
  // page.
  area->FailOnPage = -1;
  EXPECT_THROW(Graphic().WriteToPNG((FFolder / "Failed.png").string()), std::runtime_error);
  EXPECT_EQ(Graphic().GetActiveGraphPage(), 2) << "also after a failure";
}

TEST_F(GraphicRenderingTest, TheBitmapFileIsTwentyFourBitsWithThePicturesDensity) {
  // A strip along the top edge over the full width, so the top row is blue and the bottom row
  // white, which reveals a picture stored upside down.
  FPage.Area(0, 0, 2100, 100, kBlue);
  Graphic().WriteToBMP((FFolder / "Plan.bmp").string());
  const std::string bmp = ReadWholeFile((FFolder / "Plan.bmp").string());
  // Puts four little-endian bytes together. The unsigned casts prevent sign extension of bytes
  // from 0x80 up.
  const auto word = [&bmp](std::size_t At) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bmp[At]) | static_cast<std::uint8_t>(bmp[At + 1]) << 8 |
                                      static_cast<std::uint8_t>(bmp[At + 2]) << 16 |
                                      static_cast<std::uint8_t>(bmp[At + 3]) << 24);
  };
  // 707 pixels of 3 bytes padded to 2124 a row.
  EXPECT_EQ((std::vector<std::uint32_t>{word(2), word(18), word(22), word(28) & 0xFFFF, word(38)}),
            (std::vector<std::uint32_t>{54 + 2124 * 1000, 707, 1000, 24, 3367}));
  // The last row in the file is the top one: blue, stored blue first.
  const std::size_t top = 54 + 2124 * 999;
  // The length is given because the zero bytes would otherwise end the string after its first
  // character.
  EXPECT_EQ(bmp.substr(top, 3), std::string("\xFF\x00\x00", 3));
  // The first row in the file is the bottom of the page, which the strip does not reach.
  EXPECT_EQ(bmp.substr(54, 3), std::string("\xFF\xFF\xFF", 3));
}

TEST_F(GraphicRenderingTest, ThePdfFileIsReplacedAndTheActivePageKept) {
  TPagedArea* area = FPage.Area(0, 0, 100, 100, kRed);
  area->Pages = 2;
  Graphic().CalcAllDraw();
  const std::string fileName = (FFolder / "Plan.pdf").string();
  // An older file of the same name must be replaced completely, not added to.
  WriteFileAtomically(fileName, "old");
  Graphic().WriteToPDF(fileName);
  EXPECT_EQ(ReadWholeFile(fileName).substr(0, 4), "%PDF");
  // Attaching to a document ends on the last page, so the writer has to set the earlier page again
  // itself.
  EXPECT_EQ(Graphic().GetActiveGraphPage(), 1);
  TVarnikStream stream;
  Graphic().WriteToPDFStream(stream);
  EXPECT_GT(stream.Size(), 0);
  Graphic().WriteToEMF((FFolder / "Plan.emf").string());
  EXPECT_EQ(ReadWholeFile((FFolder / "Plan.emf").string()).substr(40, 4), " EMF");
}

TEST_F(GraphicRenderingTest, PageFilesTakeTheirNumberBeforeTheExtension) {
  struct TCase {
    std::string FileName;
    std::int32_t Page;
    std::string Expected;
  };
  // Page 1 gets no number. Only a dot in the file's own name starts an extension: the one in the
  // folder "Plans.2026" does not, so the number goes to the end, and in "a.b.jpg" the last dot
  // counts.
  const TCase cases[] = {{"Plan.png", 1, "Plan.png"},
                         {"Plan.png", 2, "Plan (2).png"},
                         {"/srv/out/Report.png", 3, "/srv/out/Report (3).png"},
                         {"C:\\Plans.2026\\Plan", 2, "C:\\Plans.2026\\Plan (2)"},
                         {"a.b.jpg", 10, "a.b (10).jpg"}};
  for (const TCase& c : cases) EXPECT_EQ(PageFileName(c.FileName, c.Page), c.Expected) << c.FileName << " " << c.Page;
}

// ---- A graphic drawn into another picture ----

TEST_F(GraphicRenderingTest, OnlyExtendedOptionsDrawTheGraphicIntoAnotherPicture) {
  FPage.Area(0, 0, 2100, 2970, kRed);
  Graphic().CalcAllDraw();
  const TRect32 destination{10, 10, 110, 60};
  const TVarnikDrawOptions plain;
  // Neither missing nor ordinary options are enough. The cast gives both entries one type, which
  // the list needs because a bare nullptr has another.
  for (const TVarnikDrawOptions* options : {static_cast<const TVarnikDrawOptions*>(nullptr), &plain}) {
    TRecordingContext dc(200, 100);
    // A false answer must also mean that nothing was drawn, so the recording is checked for being
    // empty.
    EXPECT_FALSE(Graphic().DrawVarnikClass(dc, 96, destination, destination, options));
    EXPECT_TRUE(dc.Finish()->Primitives().empty());
  }
  TGL_ExtendedDrawOptions extended;
  extended.DrawOptions.OutDest = GLDT_Printer;
  extended.DrawOptions.ClipRect = {0, 0, 1, 1};  // replaced by the whole page
  // The destination spans x from 10 to 110 around the centre 60. Kept in proportion, 50 x 2100 /
  // 2970 is about 35 pixels, roughly 42 to 78, so columns 12 and 108 stay white; stretched, both
  // are red. Column 150 lies outside in either case.
  for (const bool keepAspect : {false, true}) {
    extended.KeepAspect = keepAspect;
    TRasterContext dc(200, 100);
    EXPECT_TRUE(Graphic().DrawVarnikClass(dc, 96, destination, destination, &extended));
    // Kept, the A4 page is 35 pixels wide in the 100 x 50 rectangle, centred.
    EXPECT_EQ((std::vector<TColorRef>{dc.Pixel(12, 35), dc.Pixel(60, 35), dc.Pixel(108, 35), dc.Pixel(150, 35)}),
              (std::vector<TColorRef>{keepAspect ? 0xFFFFFF : kRed, kRed, keepAspect ? 0xFFFFFF : kRed, 0xFFFFFF}))
        << keepAspect;
  }
}

}  // namespace
}  // namespace varnik
