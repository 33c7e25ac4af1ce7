// Pictures drawn into world rectangles: metafiles fitted, rasters with the draw options' copy
// modes, graphics with their own pass, layout-list pictures through the enclosing element,
// stored documents and their placeholder, and the bound on graphics nested as pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ChildLookup.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/ImageEncoders.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/TextRun.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicRendering.h"
#include "graphics/pictures/JPGImage.h"
#include "graphics/pictures/PictureRecords.h"
#include "graphics/tests/MetafileSamples.h"
#include "graphics/tests/RenderingTestSupport.h"
#include "model/documents/DocumentItem.h"

namespace varnik {
namespace {

constexpr std::uint16_t kPictureHolderClassID = 64140;

// An element that draws its picture into its rectangle, preparing it in its calculation or, with
// PrepareWhileDrawing, just before it draws it.
class TPictureHolder : public TDrawnArea {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { PictureIdent = 200 };

  // The base properties come first, then the picture is made as a child under PictureIdent, which
  // is the key Picture() looks it up by.
  void InitProperties() override {
    TDrawnArea::InitProperties();
    InitVarnikClass<TGClass_Picture>(PictureIdent);
  }
  TGClass_Picture* Picture() const { return ChildAs<TGClass_Picture>(*this, PictureIdent); }
  void CalcDraw(TDeviceContext* CalcDC) override {
    // The picture is decoded before the base calculation runs. For an embedded graphic this is
    // where the next nesting level is entered when PrepareWhileDrawing is off.
    if (!PrepareWhileDrawing) Picture()->PreparePicture();
    TDrawnArea::CalcDraw(CalcDC);
  }
  void DrawToDevice(TDeviceContext* DrawDC, TG_Varnik*, const TWO_System& World, const TGL_DrawOptions& Options) override {
    if (PrepareWhileDrawing) Picture()->PreparePicture();
    // The depth is noted even without a device context. It goes into a static member because the
    // nested holders are read from streams and the test has no pointer to them.
    DeepestLevel = std::max(DeepestLevel, TPictureGraphicLevel::Depth());
    if (DrawDC != nullptr) Picture()->WorldDrawDC(World, *DrawDC, Options, ExtR);
  }
  // The picture found in the layout list under a name: the test's list entries.
  TG_Varnik* GetLayoutListPictureByName(std::string_view PictureName) override {
    // With duplicate names the first entry wins; an unknown name gives null, which the drawing
    // takes as nothing to draw.
    for (const auto& [name, picture] : LayoutList) {
      if (name == PictureName) return picture;
    }
    return nullptr;
  }

  // The pointers are borrowed: the fixture's FListEntries owns the pictures.
  std::vector<std::pair<std::string, TGClass_Picture*>> LayoutList;
  // Static, so that the setting also reaches holders created while an embedded graphic is loaded.
  // It outlasts a test, which is why the fixture's constructor resets it.
  static inline bool PrepareWhileDrawing = false;
  static inline std::int32_t DeepestLevel = 0;
};

// The element classes need these two functions defined outside the class body, and both must lead
// to the same record.
inline const TVarnikClass& TPictureHolder::StaticVarnikClass() {
  return ElementTestClassRecord<TPictureHolder>("TPictureHolder");
}
inline const TVarnikClass& TPictureHolder::VarnikClass() const { return StaticVarnikClass(); }

// The Win32 raster operations: the first replaces the destination, the second combines both with
// AND, so white source pixels leave the background as it is.
constexpr std::uint32_t kSrcCopy = 0x00CC0020, kSrcAnd = 0x008800C6;
constexpr std::uint16_t kImageFileError = 2816;

void RegisterPictureDrawingTestClasses() {
  RegisterRenderingTestClasses();
  // The holder needs a registered ID because NestedGraphics writes it into class streams from
  // which the embedded graphics are read back.
  RegisterVarnikClass<TPictureHolder>(kPictureHolderClassID);
}

std::string PngOfSize(std::int32_t Width, std::int32_t Height) {
  return EncodePng(TBitmap(Width, Height, TPixelFormat::Rgb24, 0xFF2080C0), 0);
}

// Only stores the bytes and says what they are; nothing is decoded until PreparePicture is called.
// The stream is cleared first, so a second call replaces the picture instead of appending to it.
void Embed(TGClass_PictureDataSource& Source, TGraphPictureType Type, TVarnikImageFormat SubType,
           const std::vector<std::uint8_t>& Bytes) {
  TVarnikStream& data = Source.PictureDataNeeded();
  data.Clear();
  data.Write(Bytes.data(), static_cast<std::int64_t>(Bytes.size()));
  Source.SetPictureType(Type);
  Source.SetPictureSubType(SubType);
}

void Embed(TGClass_PictureDataSource& Source, TGraphPictureType Type, TVarnikImageFormat SubType,
           const std::string& Bytes) {
  Embed(Source, Type, SubType, std::vector<std::uint8_t>(Bytes.begin(), Bytes.end()));
}

std::vector<std::uint8_t> ClassStreamOf(TGClass_Graphic& Graphic) {
  TVarnikStream stream;
  Graphic.SaveVarnikClassToStream(stream);
  return stream.Bytes();
}

// The pointers lead into the list's own primitives and are valid only while that list lives. In
// the fixture each Draw replaces FList, so collect them again after every drawing.
template <class T>
std::vector<const T*> PrimitivesOf(const TDisplayList& List) {
  std::vector<const T*> found;
  for (const TPrimitive& primitive : List.Primitives()) {
    if (const T* body = std::get_if<T>(&primitive.Body)) found.push_back(body);
  }
  return found;
}

// A prepared document content that records how it is asked to draw.
class TRecordingContent final : public IDocumentPreparedContent {
 public:
  explicit TRecordingContent(TPreparedDocumentKind AKind) : FKind(AKind) {}
  TPreparedDocumentKind Kind() const override { return FKind; }
  bool DrawTo(IDocumentDrawTarget&, const TDocumentDrawRequest& Request) override {
    Requests.push_back(Request);
    // The answer is set by the test, which can then check that the picture hands the content's
    // result on unchanged.
    return Answer;
  }
  std::vector<TDocumentDrawRequest> Requests;
  bool Answer = true;

 private:
  TPreparedDocumentKind FKind;
};

// Registered before a fixture's members are made.
struct TPictureDrawingClasses {
  TPictureDrawingClasses() {
    RegisterCoreClassesOnce(&ProvideElementTestClasses, &RegisterPictureDrawingTestClasses);
    LoadDataFileMessagesOnce(gstr_english);
  }
};

// A prepared raster document that offers its picture, whose drawing settings the picture sets.
class TRasterDocumentContent final : public IDocumentPreparedContent, public IPreparedRasterPicture {
 public:
  TPreparedDocumentKind Kind() const override { return TPreparedDocumentKind::Raster; }
  bool DrawTo(IDocumentDrawTarget&, const TDocumentDrawRequest&) override { return true; }
  bool RasterSize(std::int32_t& Width, std::int32_t& Height) const override {
    Width = Image.Width();
    Height = Image.Height();
    return true;
  }
  // Hands out the content's own image, so settings made through the pointer stay visible in Image.
  // The pointer ends with the content.
  TSJPGImage* PreparedRasterPicture() override { return &Image; }
  TSJPGImage Image;
};

// The registration is a base class because bases are constructed before members: FPicture is
// created in a member initialiser and already needs the registered classes.
class PictureDrawingTest : public ::testing::Test, private TPictureDrawingClasses {
 protected:
  PictureDrawingTest() {
    // Both values are static and would otherwise carry over from the test that ran before.
    TPictureHolder::PrepareWhileDrawing = false;
    TPictureHolder::DeepestLevel = 0;
  }
  // The icon hook is global. Resetting it here also covers tests that stop early at a failed
  // ASSERT.
  ~PictureDrawingTest() override { ReplaceDocumentIconHook(nullptr); }

  TGClass_PictureDataSource& Source() { return *FPicture->PictureDataSource(); }
  TGClass_PictureDrawOptions& Options() { return *FPicture->PictureDrawOptions(); }
  // Draws the picture into OutRect of a page world of 1000 x 1000 units on 1000 x 1000 pixels.
  bool Draw(const TRect32& OutRect, const TGL_DrawOptions& Pass = TDrawingGraphic::Pass()) {
    return Draw(*FPicture, OutRect, Pass);
  }
  bool Draw(TGClass_Picture& Picture, const TRect32& OutRect, const TGL_DrawOptions& Pass = TDrawingGraphic::Pass()) {
    const bool result = Picture.WorldDrawDC(FWorld, FContext, Pass, OutRect);
    // The recording is finished even if the drawing failed, so FList is never null afterwards and
    // holds just the primitives of this one call.
    FList = FContext.Finish();
    return result;
  }

  TRenderingPalettes FPalettes;
  std::unique_ptr<TGClass_Picture> FPicture = TG_Varnik::CreateRoot<TGClass_Picture>();
  TWO_System FWorld = TWO_System::CreatePage(1000, 1000);
  TRecordingContext FContext{1000, 1000};
  TDisplayListPtr FList;
};

// ---- Metafiles and rasters ----

TEST_F(PictureDrawingTest, AMetafileIsFittedAndTheCoveredRectangleKeptInWorldUnits) {
  Embed(Source(), gpt_wmf, gifmt_unknown, metafile_samples::SamplePlaceableMetafile());
  EXPECT_FALSE(Draw({0, 0, 1000, 1000}));  // not decoded yet
  FPicture->PreparePicture();

  // The sample's box is 2 x 1 inches.
  EXPECT_TRUE(Draw({0, 0, 1000, 1000}));
  // Twice as wide as high, the picture takes the full 1000 units of width and 500 of height; the
  // remaining 500 are split evenly, giving 250 to 750.
  EXPECT_EQ(FPicture->LastDrawRectangle, (TRect32{0, 250, 1000, 750}));
  EXPECT_FALSE(FList->Primitives().empty());

  Options().SetKeepAspect(false);
  EXPECT_TRUE(Draw({0, 0, 1000, 1000}));
  EXPECT_EQ(FPicture->LastDrawRectangle, (TRect32{0, 0, 1000, 1000}));

  // In a world of two units a pixel the rectangle goes back to world units.
  FWorld = TWO_System(0, 2000, 2000, 0, 0, 1000, 1000, 0, false, UnFit);
  Options().SetKeepAspect(true);
  EXPECT_TRUE(Draw({0, 0, 2000, 2000}));
  // The fitted pixels are 0, 250, 1000, 750, and doubling them gives these world units. Keeping
  // the pixel values would pass in the first world, where both are the same.
  EXPECT_EQ(FPicture->LastDrawRectangle, (TRect32{0, 500, 2000, 1500}));
}

TEST_F(PictureDrawingTest, ARasterTakesItsCopyModeAndTransparentColourFromTheDrawOptions) {
  Embed(Source(), gpt_mcm, gifmt_png, PngOfSize(40, 20));
  EXPECT_FALSE(Draw({0, 0, 400, 400}));
  FPicture->PreparePicture();
  TSJPGImage& image = *Source().CurrentImage();
  // Switched on so that the check below proves that drawing switches it off.
  image.UseEffects = true;

  struct TCase {
    bool Transparent, ByColor;
    std::int32_t Color;
    std::uint32_t CopyMode;
  };
  // Transparent alone selects the copy mode. Transparency by colour keeps the plain copy mode on
  // the image but changes the kind of the recorded blit, so the raster operation is compared only
  // in the other cases.
  for (const TCase& c : std::vector<TCase>{{false, false, 0xFFFFFF, kSrcCopy},
                                            {true, false, 0xFFFFFF, kSrcAnd},
                                            {false, true, 0x00FF00, kSrcCopy}}) {
    SCOPED_TRACE(c.CopyMode);
    Options().SetTransparent(c.Transparent);
    Options().SetTransparentByColor(c.ByColor);
    Options().SetTransparentColor(c.Color);
    EXPECT_TRUE(Draw({0, 0, 400, 400}));
    EXPECT_EQ(image.CopyMode, c.CopyMode);
    EXPECT_EQ(image.UseTransparentColor, c.ByColor);
    EXPECT_EQ(image.TransparentColor, c.Color);
    EXPECT_FALSE(image.UseEffects);
    const std::vector<const TBitmapDraw*> blits = PrimitivesOf<TBitmapDraw>(*FList);
    ASSERT_EQ(blits.size(), 1u);
    if (c.ByColor) {
      EXPECT_EQ(blits[0]->Kind, TBitmapDrawKind::Transparent);
    } else {
      EXPECT_EQ(blits[0]->Rop, c.CopyMode);
    }
    // Fitted: 40 x 20 into a square.
    EXPECT_EQ(FPicture->LastDrawRectangle, (TRect32{0, 100, 400, 300}));
  }
}

TEST_F(PictureDrawingTest, TypesWithoutADrawingDrawNothing) {
  // The document and layout list types belong here because this source has neither a document nor
  // an enclosing element to ask.
  for (const TGraphPictureType type : {gpt_empty, gpt_bmp, gpt_classdata, gpt_BarCode, gpt_adc, gpt_Layoutlist}) {
    Source().SetPictureType(type);
    EXPECT_FALSE(Draw({0, 0, 100, 100})) << int(type);
    EXPECT_TRUE(FList->Primitives().empty()) << int(type);
  }
}

// A page written as an enhanced metafile draws back as the page's own bitmap, within a few
// pixels at the edges where the two rasterise differently.
TEST_F(PictureDrawingTest, APageWrittenAsMetafileDrawsLikeThePageItself) {
  TRenderingGraphic page;
  page.Area(200, 300, 900, 700, 0x0000FF);
  page.Area(1200, 1500, 600, 1200, 0xFF0000);
  page.Text(300, 2000, 120, "Bohrprofil");
  const TBitmap expected = page.Graphic->CreateBitmap(400);
  TImageDataAnswer answer;
  page.Graphic->GetImageData("", 21, 400, 70, 1, answer);
  // Enhanced metafiles use the same picture type as the placeable sample above, and the format is
  // left unknown in both cases.
  Embed(Source(), gpt_wmf, gifmt_unknown, answer.Bytes);
  FPicture->PreparePicture();
  // The metafile has to fill the bitmap exactly. Fitting could leave a narrow margin from rounded
  // page proportions and shift every edge.
  Options().SetKeepAspect(false);

  const std::int32_t w = expected.Width(), h = expected.Height();
  TRasterContext raster(w, h);
  ASSERT_TRUE(FPicture->WorldDrawDC(TWO_System::CreatePage(w, h), raster, TDrawingGraphic::Pass(), {0, 0, w, h}));
  const TBitmap& drawn = raster.Image();
  std::int32_t differing = 0;
  for (std::int32_t y = 0; y < h; ++y) {
    for (std::int32_t x = 0; x < w; ++x) {
      const std::uint32_t a = expected.Pixel(x, y), b = drawn.Pixel(x, y);
      // The colour channels are compared one by one and alpha is ignored. The break counts a pixel
      // once, however many of its channels differ.
      for (const int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 64) {
          ++differing;
          break;
        }
      }
    }
  }
  // At most one percent may differ: a bitmap of 400 x 566 pixels would allow fewer than 2264.
  EXPECT_LT(differing, w * h / 100) << differing << " of " << w * h;
  // Both areas are there.
  EXPECT_EQ(drawn.Pixel(w * 500 / 2100, h * 600 / 2970) & 0xFFFFFF, 0xFF0000u);
  // The point 1500, 2000 lies inside the second area, which spans 1200 to 1800 and 1500 to 2700.
  // Areas take their colour with red in the low byte while pixels have it in the high one, so
  // 0xFF0000 comes back as 0x0000FF.
  EXPECT_EQ(drawn.Pixel(w * 1500 / 2100, h * 2000 / 2970) & 0xFFFFFF, 0x0000FFu);
}

// ---- Graphics ----

TEST_F(PictureDrawingTest, AGraphicDrawsWithoutNoDataPlaceholdersAndGroups) {
  TRenderingGraphic inner(1000, 1000);
  inner.Area(100, 100, 400, 400, 0x0000FF);
  Embed(Source(), gpt_varnik, gifmt_unknown, ClassStreamOf(*inner.Graphic));
  FPicture->PreparePicture();
  ASSERT_TRUE(Source().IsVarnikGraphic());

  TGL_DrawOptions pass = TDrawingGraphic::Pass(GLDT_Printer);
  pass.NoDataScreen = true;
  pass.NoDataOther = true;
  pass.DrawGroup = true;
  EXPECT_TRUE(Draw({0, 0, 500, 500}, pass));
  // This is the element of the graphic decoded from the stream, not the one in inner, which was
  // never drawn. Its LastOptions show what the nested pass received.
  auto* area = dynamic_cast<TPagedArea*>(Source().CurrentGraphic()->GraphicObjects()->ElementAt(0));
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->LastOptions.OutDest, GLDT_Printer);
  // Just the screen placeholders and the groups are switched off for the nested pass; the
  // destination and NoDataOther go through as the caller set them.
  EXPECT_FALSE(area->LastOptions.NoDataScreen);
  EXPECT_TRUE(area->LastOptions.NoDataOther);
  EXPECT_FALSE(area->LastOptions.DrawGroup);
  EXPECT_FALSE(FList->Primitives().empty());
  EXPECT_EQ(TPictureGraphicLevel::Depth(), 0);
}

// Graphics drawn as pictures inside graphics, Levels deep; the innermost holds an empty picture.
std::vector<std::uint8_t> NestedGraphics(std::int32_t Levels) {
  // Built from the inside out. For two levels the first turn writes a graphic whose picture is
  // empty, and the second embeds those bytes in a new graphic and writes that, so each result
  // contains all deeper ones. Zero levels give an empty vector.
  std::vector<std::uint8_t> inner;
  for (std::int32_t level = Levels; level >= 1; --level) {
    TRenderingGraphic graphic(1000, 1000);
    TPictureHolder* holder = graphic.Add<TPictureHolder>(0, 0, 1000, 1000);
    if (!inner.empty()) Embed(*holder->Picture()->PictureDataSource(), gpt_varnik, gifmt_unknown, inner);
    inner = ClassStreamOf(*graphic.Graphic);
  }
  return inner;
}

TEST_F(PictureDrawingTest, GraphicsNestEightDeepAndTheNinthLevelIsRefused) {
  // The limit has to hold on both ways into a nested graphic: loading it during the calculation
  // and loading it in the middle of the drawing.
  for (const bool whileDrawing : {false, true}) {
    SCOPED_TRACE(whileDrawing ? "prepared while drawing" : "prepared in the calculation");
    TPictureHolder::PrepareWhileDrawing = whileDrawing;
    TPictureHolder::DeepestLevel = 0;
    Embed(Source(), gpt_varnik, gifmt_unknown, NestedGraphics(kMaxPictureGraphicDepth));
    FPicture->PreparePicture();
    EXPECT_TRUE(Draw({0, 0, 1000, 1000}));
    // The fixture's picture holds level one, so the innermost of the eight holders draws at depth
    // eight, exactly the limit.
    EXPECT_EQ(TPictureHolder::DeepestLevel, kMaxPictureGraphicDepth);
    EXPECT_EQ(TPictureGraphicLevel::Depth(), 0);

    Source().ClearPicture();
    Embed(Source(), gpt_varnik, gifmt_unknown, NestedGraphics(kMaxPictureGraphicDepth + 1));
    // Both calls are inside the lambda because the refusal may come from either, depending on
    // where the holders prepare their pictures.
    const EVarnikError error = RaisedError([&] {
      FPicture->PreparePicture();
      Draw({0, 0, 1000, 1000});
    });
    EXPECT_EQ(error.GDError(), kImageFileError);
    EXPECT_NE(error.Message().find("'VGF'"), std::string::npos) << error.Message();
    // The depth must also return to zero when the error unwinds through the levels. A leftover
    // count would make later, shallower graphics hit the limit.
    EXPECT_EQ(TPictureGraphicLevel::Depth(), 0);
    Source().ClearPicture();
  }
}

// ---- Layout lists ----

class PictureLayoutListTest : public PictureDrawingTest {
 protected:
  // This sets up the fixture's own picture, which lies in no element. The picture that can reach
  // the list is FReferring, and the tests set that one up themselves.
  PictureLayoutListTest() {
    Source().SetPictureType(gpt_Layoutlist);
    Source().SetDataSourceName("Logo");
  }
  // An entry of the list: a picture outside every element.
  TGClass_Picture* ListEntry(const std::string& Name) {
    // The vector holds owning pointers, so the raw pointers given to the layout list and the
    // caller stay valid when it grows.
    FListEntries.push_back(TG_Varnik::CreateRoot<TGClass_Picture>());
    FHolder->LayoutList.emplace_back(Name, FListEntries.back().get());
    return FListEntries.back().get();
  }

  std::unique_ptr<TPictureHolder> FHolder = TG_Varnik::CreateRoot<TPictureHolder>();
  std::vector<std::unique_ptr<TGClass_Picture>> FListEntries;
  // Bound to the holder's child, so it must be declared after FHolder: members are initialised in
  // the order of their declaration.
  TGClass_Picture& FReferring = *FHolder->Picture();
};

TEST_F(PictureLayoutListTest, ThePictureOfTheNameDrawsWithTheReferringDrawOptions) {
  FReferring.PictureDataSource()->SetPictureType(gpt_Layoutlist);
  FReferring.PictureDataSource()->SetDataSourceName("Logo");
  FReferring.PictureDrawOptions()->SetTransparent(true);
  FReferring.PictureDrawOptions()->SetKeepAspect(false);
  TGClass_Picture* entry = ListEntry("Logo");
  Embed(*entry->PictureDataSource(), gpt_mcm, gifmt_png, PngOfSize(40, 20));
  // Only the entry is prepared, since the referring picture holds a name and no image bytes of its
  // own.
  entry->PreparePicture();

  EXPECT_TRUE(Draw(FReferring, {0, 0, 400, 400}));
  // The referring options are written into the entry and remain there after the drawing, so an
  // entry's own settings do not survive being drawn through a reference.
  EXPECT_TRUE(entry->PictureDrawOptions()->Transparent());
  EXPECT_FALSE(entry->PictureDrawOptions()->KeepAspect());
  const std::vector<const TBitmapDraw*> blits = PrimitivesOf<TBitmapDraw>(*FList);
  ASSERT_EQ(blits.size(), 1u);
  EXPECT_EQ(blits[0]->Rop, kSrcAnd);
  // The entry's 40 x 20 image fills the whole square because the referring picture has KeepAspect
  // off; fitted it would cover 0, 100, 400, 300.
  EXPECT_EQ(FReferring.LastDrawRectangle, (TRect32{0, 0, 400, 400}));
}

TEST_F(PictureLayoutListTest, NoElementNoEntryOrAnEntryReferringToTheListDrawsNothing) {
  FReferring.PictureDataSource()->SetPictureType(gpt_Layoutlist);
  FReferring.PictureDataSource()->SetDataSourceName("Logo");
  EXPECT_FALSE(Draw(FReferring, {0, 0, 400, 400}));  // no entry of the name

  // The entry names itself: it lies outside every element, so it asks nobody.
  TGClass_Picture* entry = ListEntry("Logo");
  entry->PictureDataSource()->SetPictureType(gpt_Layoutlist);
  entry->PictureDataSource()->SetDataSourceName("Logo");
  // The search ends at the entry instead of looking up the same name again and again.
  EXPECT_FALSE(Draw(FReferring, {0, 0, 400, 400}));
  EXPECT_TRUE(FList->Primitives().empty());

  // A picture in no element.
  EXPECT_FALSE(Draw({0, 0, 400, 400}));

  // An element of a graphic without a layout list finds nothing.
  TRenderingGraphic graphic;
  TPagedArea* area = graphic.Area(0, 0, 100, 100, 0);
  const auto inArea = TG_Varnik::CreateWithParent<TGClass_Picture>(area);
  inArea->PictureDataSource()->SetPictureType(gpt_Layoutlist);
  inArea->PictureDataSource()->SetDataSourceName("Logo");
  EXPECT_FALSE(Draw(*inArea, {0, 0, 400, 400}));
}

// ---- Stored documents ----

class PictureDocumentTest : public PictureDrawingTest {
 protected:
  PictureDocumentTest() {
    Source().SetPictureType(gpt_adc);
    FDocument.SetADC_NAME("Bohrprotokoll.xyz");
    Source().SetCurrentADCObject(&FDocument);
  }
  void SetIcon() {
    // The hook answers for any document with the same small red icon and stays in force until it
    // is replaced.
    ReplaceDocumentIconHook([](const TGClass_DocumentItem&) -> std::optional<TBitmap> {
      return TBitmap(16, 16, TPixelFormat::Rgb24, 0xFFFF0000);
    });
  }
  TRecordingContent* Prepare(TPreparedDocumentKind Kind) {
    auto content = std::make_unique<TRecordingContent>(Kind);
    // The raw pointer is taken before the content is moved into the document. It is good until the
    // next SetPrepared.
    TRecordingContent* result = content.get();
    FDocument.SetPrepared(std::move(content));
    return result;
  }

  TGClass_DocumentItem FDocument;
};

TEST_F(PictureDocumentTest, ADisplayableDocumentDrawsItselfWithTheResolutionOfOneInch) {
  for (const TPreparedDocumentKind kind : {TPreparedDocumentKind::Raster, TPreparedDocumentKind::Metafile,
                                           TPreparedDocumentKind::Graphic}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TRecordingContent* content = Prepare(kind);
    FWorld = TWO_System(0, 2000, 2000, 0, 0, 1000, 1000, 0, false, UnFit);
    TGL_DrawOptions pass = TDrawingGraphic::Pass();
    pass.ClipRect = {0, 0, 2000, 1000};
    content->Answer = true;
    EXPECT_TRUE(Draw({200, 400, 1200, 1400}, pass));
    ASSERT_EQ(content->Requests.size(), 1u);
    const TDocumentDrawRequest& request = content->Requests[0];
    // Two world units make one pixel, so 200, 400, 1200, 1400 is halved.
    EXPECT_EQ(request.DestRect, (TDocumentRect{100, 200, 600, 700}));
    EXPECT_TRUE(request.Fit);
    EXPECT_TRUE(request.DisplayInGraph);
    // One unit is a tenth of a millimetre, so an inch has 254 units and, at two units a pixel, 127
    // pixels.
    EXPECT_EQ(request.PixelsPerInch, 127);
    // The clip rectangle is halved in the same way, 2000 x 1000 to 1000 x 500; it is compared for
    // rasters and metafiles only.
    if (kind != TPreparedDocumentKind::Graphic) {
      EXPECT_EQ(request.ClipRect, (TDocumentRect{0, 0, 1000, 500}));
    }

    // A refusal by the content must come back as the result of the drawing, and KeepAspect off
    // must reach the content as Fit off.
    content->Answer = false;
    Options().SetKeepAspect(false);
    EXPECT_FALSE(Draw({200, 400, 1200, 1400}, pass));
    EXPECT_FALSE(content->Requests.back().Fit);
    // Put back because the next kind expects Fit to be true again.
    Options().SetKeepAspect(true);
  }
  Source().SetCurrentADCObject(nullptr);
  EXPECT_FALSE(Draw({0, 0, 100, 100}));
}

TEST_F(PictureDocumentTest, ADocumentsRasterTakesTheDrawOptionsAndGivesItsSize) {
  auto content = std::make_unique<TRasterDocumentContent>();
  const std::string png = PngOfSize(30, 10);
  content->Image.LoadFromBytes({reinterpret_cast<const std::uint8_t*>(png.data()), png.size()}, gifmt_png);
  // Moving the owner below moves only the pointer, so this reference to the image stays valid.
  TSJPGImage& image = content->Image;
  FDocument.SetPrepared(std::move(content));
  Options().SetTransparent(true);
  Options().SetTransparentByColor(true);
  Options().SetTransparentColor(0x123456);

  EXPECT_EQ(Source().GetMCMImage(), &image);
  EXPECT_TRUE(Draw({0, 0, 300, 300}));
  // With both options on, the copy mode and the transparent colour are set together; neither
  // excludes the other.
  EXPECT_EQ(image.CopyMode, kSrcAnd);
  EXPECT_TRUE(image.UseTransparentColor);
  EXPECT_EQ(image.TransparentColor, 0x123456);
  std::int32_t w = 0, h = 0;
  EXPECT_TRUE(Source().GetImageSize(w, h));
  EXPECT_EQ(w, 30);
  EXPECT_EQ(h, 10);
}

// The placeholder shows on the screen when the document has an icon, elsewhere only with
// PrintIcon; the drawing counts as done either way.
TEST_F(PictureDocumentTest, ADocumentThatCannotBeShownDrawsItsPlaceholderWhereTheRulesSay) {
  struct TCase {
    const char* Label;
    bool Icon, PrintIcon, Info;
    TGL_DestType Dest;
    bool Drawn;
  };
  const std::vector<TCase> cases = {
      {"icon on the screen", true, false, true, GLDT_Screen, true},
      {"icon on a printer", true, false, true, GLDT_Printer, false},
      {"print icon on a printer", true, true, true, GLDT_Printer, true},
      {"no icon on the screen", false, false, true, GLDT_Screen, false},
      {"print icon without icon", false, true, false, GLDT_Screen, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    // Every case starts without an icon, so the hook of the case before cannot leak into it.
    ReplaceDocumentIconHook(nullptr);
    if (c.Icon) SetIcon();
    Source().SetPrintIcon(c.PrintIcon);
    if (c.Info) {
      FDocument.SetPrepared(std::make_unique<TADCInfo>());
    } else {
      FDocument.SetPrepared(nullptr);
    }
    EXPECT_TRUE(Draw({100, 100, 500, 300}, TDrawingGraphic::Pass(c.Dest)));
    EXPECT_EQ(!FList->Primitives().empty(), c.Drawn);
    // Without an icon a drawn placeholder still has primitives but no bitmap, as the last case
    // shows.
    EXPECT_EQ(PrimitivesOf<TBitmapDraw>(*FList).size(), c.Drawn && c.Icon ? 1u : 0u);
  }
}

TEST_F(PictureDocumentTest, ThePlaceholderFramesTheRectangleWithTheIconCentredAndTheNameBelow) {
  SetIcon();
  FDocument.SetPrepared(std::make_unique<TADCInfo>());
  EXPECT_TRUE(Draw({100, 100, 500, 300}));

  const std::vector<const TFigure*> figures = PrimitivesOf<TFigure>(*FList);
  ASSERT_FALSE(figures.empty());
  // The frame is expected as the first primitive: a dotted outline with an empty brush, so the
  // background shows through.
  const TDrawState& frameState = FList->StateOf(FList->Primitives().front());
  EXPECT_EQ(frameState.Pen->Style, PS_DOT);
  EXPECT_EQ(frameState.Brush->Style, BS_NULL);

  // The square of 150 units (the smaller of 150, 400 and 200) in the middle of the rectangle.
  const std::vector<const TBitmapDraw*> icons = PrimitivesOf<TBitmapDraw>(*FList);
  ASSERT_EQ(icons.size(), 1u);
  // The middle of the rectangle is 300, 200; 75 units to each side give 225 to 375 and 125 to 275.
  EXPECT_EQ(icons[0]->Dest, (TRect32{225, 125, 375, 275}));

  const std::vector<const TTextDraw*> texts = PrimitivesOf<TTextDraw>(*FList);
  ASSERT_EQ(texts.size(), 1u);
  // The name starts two units below the icon's lower edge and is clipped to the whole rectangle,
  // so a long name cannot run out of it.
  EXPECT_EQ(texts[0]->Origin.y, 275 + 2);
  EXPECT_TRUE((texts[0]->Options & ETO_CLIPPED) != 0);
  EXPECT_EQ(texts[0]->Box, (TRect32{100, 100, 500, 300}));
  for (const TPrimitive& primitive : FList->Primitives()) {
    if (std::holds_alternative<TTextDraw>(primitive.Body)) {
      EXPECT_EQ(FList->StateOf(primitive).Font->FaceName, "Arial");
    }
  }
  // Centred: as far from the left edge as from the right one.
  const std::int32_t width = texts[0]->Run != nullptr ? 500 - 100 - 2 * (texts[0]->Origin.x - 100) : 0;
  // The value is the width that centred text would have for its starting point: an origin at 260
  // gives 400 - 2 * 160 = 80. It is positive only if the text starts left of the middle, and zero
  // if there is no run.
  EXPECT_GT(width, 0);

  // A small rectangle takes a smaller square.
  EXPECT_TRUE(Draw({0, 0, 100, 60}));
  // The smaller of 150, 100 and 60 is 60, so the icon takes the full height and is centred across:
  // (100 - 60) / 2 = 20.
  EXPECT_EQ(PrimitivesOf<TBitmapDraw>(*FList).at(0)->Dest, (TRect32{20, 0, 80, 60}));
}

}  // namespace
}  // namespace varnik
