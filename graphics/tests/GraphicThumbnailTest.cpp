// Thumbnails of a graphic: the box the page is fitted into, the sheet and the elements drawn once,
// and the stored PNG of the quick-view configuration, which goes through the layout's class
// stream with the configuration's other items kept as stored.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "graphics/device/Bitmap.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/QuickViewConfig.h"
#include "graphics/pictures/PictureRecords.h"
#include "graphics/tests/RenderingTestSupport.h"
#include "graphics/tests/StoredBytesCheck.h"

namespace varnik {
namespace {

constexpr TColorRef kRed = 0x0000FF, kBlue = 0xFF0000;
constexpr std::uint32_t kRedPixel = 0xFFFF0000, kBluePixel = 0xFF0000FF, kBlackPixel = 0xFF000000,
                        kWhite = 0xFFFFFFFF;
enum : std::uint16_t {
  kGraphicQVClassesID = 445,
  kGraphicQVConfigID = 446
};

struct TThumbnailClasses {
  TThumbnailClasses() {
    RegisterCoreClassesOnce(&ProvideElementTestClasses, &RegisterRenderingTestClasses);
    LoadDataFileMessagesOnce(gstr_english);
  }
};

class GraphicThumbnailTest : public ::testing::Test, private TThumbnailClasses {
 protected:
  TGClass_Graphic& Graphic() { return *FPage.Graphic; }
  static TGClass_GraphicQVConfig& Config(const TGClass_Graphic& AGraphic) {
    return dynamic_cast<TGClass_GraphicQVConfig&>(*AGraphic.QVConfig());
  }
  static TGClass_PictureDataSource& StoredThumb(const TGClass_Graphic& AGraphic) {
    return *Config(AGraphic).GetThumb()->PictureDataSource();
  }

  TRenderingPalettes FPalettes;
  TRenderingGraphic FPage;
};

TEST_F(GraphicThumbnailTest, ThePageIsFittedIntoTheBoxWithAMarginOfFive) {
  struct TCase {
    std::int32_t PageX, PageY, Width, Height;
  };
  const TCase cases[] = {
      {2100, 2970, 144, 200},  // A4: a page area of 134 x 190
      {2970, 2100, 235, 169},  // landscape: the box's width decides
      {1000, 1000, 200, 200},
  };
  for (const TCase& c : cases) {
    Graphic().SetNewPage(c.PageX, c.PageY);
    Graphic().QView_CreateThumb();
    const TBitmap* thumb = Graphic().ThumbBitmap();
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->Width(), c.Width) << c.PageX << " x " << c.PageY;
    EXPECT_EQ(thumb->Height(), c.Height) << c.PageX << " x " << c.PageY;
    EXPECT_EQ(thumb->Format(), TPixelFormat::Rgb24);
  }
}

// The sheet's edge at the page area, an element where the page holds it, white beyond the page.
TEST_F(GraphicThumbnailTest, SheetAndElementsAreDrawnIntoThePageArea) {
  TPagedArea* area = FPage.Area(0, 0, 1050, 1485, kRed);
  const TBitmap& thumb = Graphic().QView_ThumbNeeded();
  ASSERT_EQ(thumb.Width(), 144);
  struct TCase {
    std::int32_t X, Y;
    std::uint32_t Pixel;
  };
  const TCase cases[] = {
      {2, 2, kWhite},      {2, 100, kWhite},     {20, 20, kRedPixel},  {100, 150, kWhite},
      {5, 150, kBlackPixel}, {70, 5, kRedPixel},  {139, 100, kBlackPixel},
  };
  for (const TCase& c : cases) EXPECT_EQ(thumb.Pixel(c.X, c.Y), c.Pixel) << c.X << ", " << c.Y;
  EXPECT_FALSE(area->LastOptions.DrawGroup);
  EXPECT_EQ(area->LastOptions.ClipRect, (TRect32{0, 0, 2100, 2970}));
}

TEST_F(GraphicThumbnailTest, TheThumbnailIsComputedOnceUntilCleared) {
  TPagedArea* area = FPage.Area(0, 0, 2100, 2970, kRed);
  const TBitmap* first = &Graphic().QView_ThumbNeeded();
  area->Fill(kBlue);
  area->LastOptions.ActLayer = 77;  // a second drawing would put the active layer back
  Graphic().QView_CallThumbNeeded();
  EXPECT_EQ(&Graphic().QView_ThumbNeeded(), first);
  EXPECT_EQ(area->LastOptions.ActLayer, 77);
  EXPECT_EQ(first->Pixel(50, 50), kRedPixel);
  Graphic().QView_ClearThumb();
  EXPECT_EQ(Graphic().ThumbBitmap(), nullptr);
  EXPECT_EQ(Graphic().QView_ThumbNeeded().Pixel(50, 50), kBluePixel);
}

// The stored thumbnail goes through the layout's stream with the configuration's offered classes
// kept byte for byte; the loaded layout shows the stored picture, not a new drawing of its page.
TEST_F(GraphicThumbnailTest, AStoredThumbnailRoundTripsAndIsUsed) {
  TRecordWriter classes;
  // One offered class, 500, as an unsigned 16-bit item (kind 6).
  classes.Object(1, kGraphicQVClassesID, 1).Object(0, kGraphicQVClassClassID, 1).Head(6, 1).Raw(0xF4).Raw(0x01);
  TRecordWriter config;
  config.Object(0, kGraphicQVConfigID, 2);
  const std::vector<std::uint8_t> classesBytes = classes.Result();
  for (const std::uint8_t byte : classesBytes) config.Raw(byte);
  config.Text(3, "AGSEXPORT=yes\r\nLocations=A;B\r\nlocations=C");
  TVarnikStream configIn(config.Result());
  Graphic().QVConfig()->LoadVarnikClassFromStream(configIn);
  EXPECT_EQ(Config(Graphic()).GetCommentParam("LOCATIONS"), "A;B");

  FPage.Area(0, 0, 2100, 2970, kRed);
  EXPECT_FALSE(Graphic().QView_HasStoredThumbNeeded());
  Graphic().QView_MakeStoredThumb();
  ASSERT_TRUE(Graphic().QView_HasStoredThumbNeeded());
  EXPECT_EQ(StoredThumb(Graphic()).PictureSubType(), gifmt_png);
  EXPECT_EQ(StoredThumb(Graphic()).CurrentImage(), nullptr) << "read again from the stream";
  const TBitmap made = *Graphic().ThumbBitmap();

  TVarnikStream out;
  Graphic().SaveVarnikClassToStream(out);
  auto loaded = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TVarnikStream in(out.Bytes());
  loaded->LoadVarnikClassFromStream(in);
  TVarnikStream again;
  loaded->SaveVarnikClassToStream(again);
  EXPECT_EQ(again.Bytes(), out.Bytes());
  const std::vector<std::uint8_t> itemOne = SavedBytes(*Config(*loaded).GetGraphicQVClasses());
  EXPECT_EQ(std::vector<std::uint8_t>(itemOne.begin() + 2, itemOne.end()),
            std::vector<std::uint8_t>(classesBytes.begin() + 2, classesBytes.end()));
  EXPECT_EQ(Config(*loaded).GetCommentParam("agsexport"), "yes");
  ASSERT_EQ(Config(*loaded).GetGraphicQVClasses()->Count(), 1);
  EXPECT_EQ(Config(*loaded).GetGraphicQVClasses()->Entry(0)->QVClassID(), 500);

  // A drawing of the loaded page now would be blue.
  dynamic_cast<TPagedArea&>(*loaded->GraphicObjects()->ElementAt(0)).Fill(kBlue);
  ASSERT_TRUE(loaded->QView_HasStoredThumbNeeded());
  const TBitmap& shown = loaded->QView_ThumbNeeded();
  ASSERT_EQ(shown.Width(), made.Width());
  ASSERT_EQ(shown.Height(), made.Height());
  EXPECT_EQ(shown.Pixel(50, 50), kRedPixel);
  for (std::int32_t y = 0; y < made.Height(); y += 7)
    for (std::int32_t x = 0; x < made.Width(); x += 5) ASSERT_EQ(shown.Pixel(x, y), made.Pixel(x, y)) << x << ", " << y;

  loaded->QView_ClearThumbFull();
  EXPECT_EQ(loaded->ThumbBitmap(), nullptr);
  EXPECT_FALSE(loaded->QView_HasStoredThumbNeeded());
  EXPECT_EQ(loaded->QView_ThumbNeeded().Pixel(50, 50), kBluePixel);
}

// A stored thumbnail that does not read gives way to a computed one.
TEST_F(GraphicThumbnailTest, AnUnreadableStoredThumbnailIsComputedInstead) {
  FPage.Area(0, 0, 2100, 2970, kRed);
  TGClass_PictureDataSource& stored = StoredThumb(Graphic());
  stored.PictureDataNeeded().Write("\x89PNG broken", 11);
  stored.SetPictureType(gpt_mcm);
  stored.SetPictureSubType(gifmt_png);
  EXPECT_EQ(Graphic().QView_ThumbNeeded().Width(), 144);
  EXPECT_EQ(Graphic().ThumbBitmap()->Pixel(50, 50), kRedPixel);
}

TEST_F(GraphicThumbnailTest, TheConfigurationKeepsItsStoredBytes) {
  TGClass_GraphicQVConfig& config = Config(Graphic());
  config.SetComments("AGSEXPORT=1");
  config.SetSaveQVWriteProtect(true);
  EXPECT_EQ(config.GetUserClassName(), "Layout interfaces");
  ExpectStoredBytesKept(config);
  auto fresh = TG_Varnik::CreateRoot<TGClass_GraphicQVConfig>();
  EXPECT_EQ(fresh->Comments(), "");
  EXPECT_FALSE(fresh->SaveQVWriteProtect());
  EXPECT_EQ(fresh->GetThumb()->PictureDataSource()->PictureType(), gpt_empty);
  EXPECT_EQ(fresh->GetCommentParam("AGSEXPORT"), "");
}

}  // namespace
}  // namespace varnik
