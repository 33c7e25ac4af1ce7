// Picture and graphic documents prepared from their bytes and drawn through the document item:
// each kind against its own rendering, a page written as EMF against the page's PNG, the
// graphic's first calculation, rotation, and bytes that do not load.
#include "graphics/pictures/DocumentPictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/ImageEncoders.h"
#include "graphics/device/RasterContext.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicRendering.h"
#include "graphics/documents/DocumentDrawTarget.h"
#include "graphics/pictures/RasterDecoders.h"
#include "graphics/tests/BitmapDifferences.h"
#include "graphics/tests/MetafileSamples.h"
#include "graphics/tests/RenderingTestSupport.h"

namespace varnik {
namespace {

constexpr TColorRef kRed = 0x0000FF;
constexpr TColorRef kBlue = 0xFF0000;
constexpr TColorRef kGreen = 0x00A000;

std::vector<std::uint8_t> BytesOf(const std::string& AText) { return {AText.begin(), AText.end()}; }

std::unique_ptr<TGClass_DocumentItem> Document(std::vector<std::uint8_t> ABytes) {
  auto item = TG_Varnik::CreateRoot<TGClass_DocumentItem>();
  item->SetADC_DATABytes(std::move(ABytes));
  return item;
}

// The item's StrBlt onto a white raster of Width x Height, into the whole of it.
struct TDrawn {
  bool Result = false;
  TBitmap Image;
};
TDrawn DrawItem(TGClass_DocumentItem& AItem, std::int32_t Width, std::int32_t Height, bool Fit = false) {
  TRasterContext dc(Width, Height);
  const TDocumentRect client{0, 0, Width, Height};
  TDocumentDrawTarget target(dc, client);
  target.FillRectWhite(client);
  const bool result = AItem.StrBlt(target, client, TDocumentRect{}, Fit, true, 96);
  return {result, dc.Image()};
}

class DocumentPicturesTest : public ::testing::Test, private TRenderingClasses {
 protected:
  DocumentPicturesTest() {
    FPage.Area(100, 200, 800, 700, kRed);
    FPage.Area(1000, 1200, 900, 1300, kBlue);
    FPage.Area(300, 2600, 1500, 250, kGreen);
    FPage.Text(200, 1100, 120, "Bohrung N1");
    FPage.Graphic->SetIsLayout(true);
  }

  TGClass_Graphic& Graphic() { return *FPage.Graphic; }
  std::vector<std::uint8_t> LayoutBytes() {
    TVarnikStream stream;
    Graphic().SaveVarnikClassToStream(stream);
    return stream.Bytes();
  }
  // The page as an image request answers it (types 11 PNG, 21 EMF).
  std::string PageBytes(std::int32_t AImageType, std::int32_t AMaxResolution) {
    Graphic().CalcAllDraw();
    return EncodeImageRecording(Graphic().RecordImageData(AImageType, AMaxResolution, 75, 1));
  }

  TRenderingPalettes FPalettes;
  TRenderingGraphic FPage;
};

// Each kind is prepared from the bytes the tests made and drawn where its own rendering draws.
TEST_F(DocumentPicturesTest, EachKindDrawsAsItsOwnRendering) {
  TBitmap photo(60, 40);
  for (std::int32_t y = 0; y < 40; ++y)
    for (std::int32_t x = 0; x < 60; ++x) photo.SetPixel(x, y, 0xFF000080u | std::uint32_t(x * 4) << 16 | std::uint32_t(y * 6) << 8);
  struct TCase {
    std::string Type;
    std::int32_t Kind;
    std::vector<std::uint8_t> Bytes;
    TPreparedDocumentKind Prepared;
    std::int32_t Tolerance;  // per channel; JPEG is lossy
  };
  const std::vector<TCase> cases = {
      {"JPG", gifmt_jpg, BytesOf(EncodeJpeg(photo, 95)), TPreparedDocumentKind::Raster, 8},
      {"PNG", gifmt_png, BytesOf(EncodePng(photo, 0)), TPreparedDocumentKind::Raster, 0},
  };
  for (const TCase& c : cases) {
    std::unique_ptr<TGClass_DocumentItem> item = Document(c.Bytes);
    item->SetPrepared(PrepareDocumentPicture(*item, c.Type, c.Kind, "Daten", true));
    ASSERT_EQ(item->ADC_PRDATA()->Kind(), c.Prepared) << c.Type;
    std::int32_t width = 0, height = 0;
    EXPECT_TRUE(item->GetImageSize(width, height));
    EXPECT_EQ(width, 60);
    EXPECT_EQ(height, 40);
    const TDrawn drawn = DrawItem(*item, 60, 40);
    EXPECT_TRUE(drawn.Result) << c.Type;
    // At its own size the picture is drawn pixel for pixel as decoded.
    EXPECT_EQ(DifferentPixels(drawn.Image, *static_cast<TDocumentRasterPicture&>(*item->ADC_PRDATA()).Picture.Pixels(), 0), 0)
        << c.Type;
    EXPECT_EQ(DifferentPixels(drawn.Image, photo, c.Tolerance), 0) << c.Type;
  }
}

// The case: a page written as EMF by the rendering, shown as a document, matches the
// page's PNG of the same size.
TEST_F(DocumentPicturesTest, APageWrittenAsEmfMatchesThePagesPng) {
  const std::string png = PageBytes(11, 420);
  TSJPGImage page;
  page.LoadFromBytes({reinterpret_cast<const std::uint8_t*>(png.data()), png.size()}, gifmt_png);
  ASSERT_EQ(page.Width(), 297);
  ASSERT_EQ(page.Height(), 420);

  std::unique_ptr<TGClass_DocumentItem> item = Document(BytesOf(PageBytes(21, 0)));
  item->SetPrepared(PrepareDocumentPicture(*item, "emf", 0, "Daten", true));
  ASSERT_EQ(item->ADC_PRDATA()->Kind(), TPreparedDocumentKind::Metafile);
  std::int32_t width = 0, height = 0;
  EXPECT_FALSE(item->GetImageSize(width, height)) << "a metafile is no raster picture";
  const TDrawn drawn = DrawItem(*item, 297, 420);
  EXPECT_TRUE(drawn.Result);
  // The edges of the areas and the glyphs may fall a pixel apart after the scaling.
  // The page's PNG has white transparent: compared over white.
  const std::int64_t differing = DifferentPixels(drawn.Image, page.CreateBitmap(), 24);
  EXPECT_LE(differing, 297 * 420 / 200);
  EXPECT_EQ(drawn.Image.Pixel(50, 60), 0xFFFF0000u);
  EXPECT_EQ(drawn.Image.Pixel(200, 300), 0xFF0000FFu);
}

TEST_F(DocumentPicturesTest, APlaceableMetafileDrawsItsRecords) {
  std::unique_ptr<TGClass_DocumentItem> item = Document(BytesOf(metafile_samples::SamplePlaceableMetafile()));
  item->SetPrepared(PrepareDocumentPicture(*item, "WMF", 0, "Daten", true));
  ASSERT_EQ(item->ADC_PRDATA()->Kind(), TPreparedDocumentKind::Metafile);
  const TDrawn drawn = DrawItem(*item, 200, 200);
  EXPECT_TRUE(drawn.Result);
  EXPECT_GT(DifferentPixels(drawn.Image, TBitmap(200, 200), 0), 0) << "nothing drawn";
}

// A stored layout draws like its own page: the same areas where its bitmap has them.
TEST_F(DocumentPicturesTest, ALayoutDocumentDrawsLikeItsOwnPage) {
  std::unique_ptr<TGClass_DocumentItem> item = Document(LayoutBytes());
  item->SetPrepared(PrepareDocumentPicture(*item, "VLO", 0, "Daten", true));
  ASSERT_EQ(item->ADC_PRDATA()->Kind(), TPreparedDocumentKind::Graphic);
  auto& prepared = static_cast<TDocumentGraphic&>(*item->ADC_PRDATA());
  EXPECT_TRUE(prepared.Graphic().IsLayout());
  const TBitmap own = prepared.Graphic().CreateBitmap(420);
  ASSERT_EQ(own.Width(), 297);
  const TDrawn drawn = DrawItem(*item, 297, 420);
  EXPECT_TRUE(drawn.Result);
  EXPECT_LE(DifferentPixels(drawn.Image, own, 24), 297 * 420 / 100);
  EXPECT_EQ(drawn.Image.Pixel(50, 60), 0xFFFF0000u);
  // Fit keeps the page's aspect ratio: in a square the page is centred, white beside it.
  const TDrawn fitted = DrawItem(*item, 420, 420, true);
  EXPECT_EQ(fitted.Image.Pixel(20, 210), 0xFFFFFFFFu);
  EXPECT_EQ(fitted.Image.Pixel(120, 60), 0xFFFF0000u);
}

// Without the first calculation the graphic is loaded, not calculated.
TEST_F(DocumentPicturesTest, TheFirstCalculationRunsUnlessLeftOut) {
  for (const bool firstCalc : {true, false}) {
    std::unique_ptr<TGClass_DocumentItem> item = Document(LayoutBytes());
    item->SetPrepared(PrepareDocumentPicture(*item, "vgf", 0, "Daten", firstCalc));
    auto& prepared = static_cast<TDocumentGraphic&>(*item->ADC_PRDATA());
    std::int32_t calculations = 0;
    prepared.Graphic().GraphicObjects()->ForEachElementAtEveryDepth([&](const TG_Varnik& element) {
      if (const auto* area = dynamic_cast<const TPagedArea*>(&element)) calculations += area->Calculations;
    });
    EXPECT_EQ(calculations > 0, firstCalc);
  }
}

// A picture element showing the document sets the drawing settings of the picture itself.
TEST_F(DocumentPicturesTest, ARasterDocumentOffersItsPicture) {
  std::unique_ptr<TGClass_DocumentItem> item = Document(BytesOf(EncodePng(TBitmap(4, 4), 0)));
  item->SetPrepared(PrepareDocumentPicture(*item, "PNG", gifmt_png, "Daten", true));
  auto* raster = dynamic_cast<IPreparedRasterPicture*>(item->ADC_PRDATA());
  ASSERT_NE(raster, nullptr);
  EXPECT_EQ(raster->PreparedRasterPicture(), &static_cast<TDocumentRasterPicture&>(*item->ADC_PRDATA()).Picture);
}

// A borehole picture's stored angle turns the prepared picture; other kinds stay as they are.
TEST_F(DocumentPicturesTest, RasterPicturesTurnByTheirAngle) {
  TBitmap photo(60, 40);
  std::unique_ptr<TGClass_DocumentItem> item = Document(BytesOf(EncodePng(photo, 0)));
  item->SetPrepared(PrepareDocumentPicture(*item, "PNG", gifmt_png, "Daten", true));
  item->ADC_PRDATA()->RotateImage(90);
  std::int32_t width = 0, height = 0;
  ASSERT_TRUE(item->GetImageSize(width, height));
  EXPECT_EQ(width, 40);
  EXPECT_EQ(height, 60);
  item->ADC_PRDATA()->RotateImage(0);  // refused by the picture: unchanged
  ASSERT_TRUE(item->GetImageSize(width, height));
  EXPECT_EQ(width, 40);
}

// A layout document takes one level of the graphics drawn as pictures while it loads and while
// it draws: at the bound both give 2816 "VGF", so a layout showing itself cannot recurse.
TEST_F(DocumentPicturesTest, LayoutDocumentsNestAtMostEightDeep) {
  std::unique_ptr<TGClass_DocumentItem> item = Document(LayoutBytes());
  item->SetPrepared(PrepareDocumentPicture(*item, "VLO", 0, "Daten", true));
  for (const std::int32_t open : {kMaxPictureGraphicDepth - 1, kMaxPictureGraphicDepth}) {
    std::vector<std::unique_ptr<TPictureGraphicLevel>> levels;
    for (std::int32_t i = 0; i < open; ++i) levels.push_back(std::make_unique<TPictureGraphicLevel>());
    const bool refused = open == kMaxPictureGraphicDepth;
    std::unique_ptr<TGClass_DocumentItem> nested = Document(LayoutBytes());
    if (refused) {
      const TRaisedVarnikError error = ExpectVarnikError([&] { PrepareDocumentPicture(*nested, "VLO", 0, "Daten", true); });
      EXPECT_EQ(error.ID, kImageFileErrorID);
      EXPECT_NE(error.Lines.find("VGF"), std::string::npos) << error.Lines;
      EXPECT_EQ(ExpectVarnikError([&] { DrawItem(*item, 30, 42); }).ID, kImageFileErrorID);
    } else {
      EXPECT_NO_THROW(PrepareDocumentPicture(*nested, "VLO", 0, "Daten", true));
      EXPECT_TRUE(DrawItem(*item, 30, 42).Result);
    }
    EXPECT_EQ(TPictureGraphicLevel::Depth(), open) << "every level is given back";
  }
}

// Only the documents' device target is drawn on; an info target of the model gets nothing.
TEST_F(DocumentPicturesTest, ATargetWithoutDeviceDrawsNothing) {
  struct TNoDevice final : IDocumentDrawTarget {
    TDocumentRect ClientRect() const override { return {0, 0, 10, 10}; }
    std::int32_t PixelsPerInchX() const override { return 96; }
    void FillRectWhite(const TDocumentRect&) override {}
    void DrawWrappedText(const TDocumentRect&, std::string_view) override { ++Texts; }
    int Texts = 0;
  };
  for (const auto& [type, bytes] : std::vector<std::pair<std::string, std::vector<std::uint8_t>>>{
           {"PNG", BytesOf(EncodePng(TBitmap(4, 4), 0))},
           {"WMF", BytesOf(metafile_samples::SamplePlaceableMetafile())},
           {"VLO", LayoutBytes()}}) {
    std::unique_ptr<TGClass_DocumentItem> item = Document(bytes);
    item->SetPrepared(PrepareDocumentPicture(*item, type, type == "PNG" ? gifmt_png : 0, "Daten", true));
    TNoDevice target;
    EXPECT_FALSE(item->StrBlt(target, {0, 0, 10, 10}, {}, false, false, 96)) << type;
    EXPECT_EQ(target.Texts, 0);
  }
}

// Bytes that are no picture of their type raise the picture's error; "VGM" and any other type
// are not prepared here.
TEST_F(DocumentPicturesTest, BytesThatDoNotLoadRaiseTheirError) {
  const std::string png = EncodePng(TBitmap(8, 8), 0);
  struct TCase {
    std::string Type;
    std::int32_t Kind;
    std::vector<std::uint8_t> Bytes;
    std::uint16_t Message;
  };
  const std::vector<TCase> cases = {
      {"PNG", gifmt_png, BytesOf(png.substr(0, png.size() / 2)), kImageFileErrorID},
      {"JPEG", gifmt_jpeg, BytesOf("kein Bild"), kImageFileErrorID},
      {"JPEG", gifmt_jpeg, {}, kImageFileErrorID},
      {"EMF", 0, BytesOf(std::string(200, 'x')), kMsgInvalidMetafile},
      {"WMF", 0, {}, kMsgInvalidMetafile},
      {"VGM", 0, BytesOf("Karte"), kMsgFunctionNotAvailable},
      {"RTF", 0, BytesOf("{\\rtf1}"), kMsgFunctionNotAvailable},
  };
  for (const TCase& c : cases) {
    std::unique_ptr<TGClass_DocumentItem> item = Document(c.Bytes);
    EXPECT_EQ(ExpectVarnikError([&] { PrepareDocumentPicture(*item, c.Type, c.Kind, "Daten", true); }).ID, c.Message)
        << c.Type << " of " << c.Bytes.size() << " bytes";
  }
  std::vector<std::uint8_t> layout = LayoutBytes();
  layout.resize(layout.size() / 2);
  std::unique_ptr<TGClass_DocumentItem> item = Document(layout);
  EXPECT_THROW(PrepareDocumentPicture(*item, "VLO", 0, "Daten", true), EVarnikError);
  item = Document(BytesOf("Varnik20-CADSHB, aber kein Strom"));
  EXPECT_THROW(PrepareDocumentPicture(*item, "VLO", 0, "Daten", true), EVarnikError);
}

}  // namespace
}  // namespace varnik
