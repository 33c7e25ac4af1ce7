// The element base's drawing: which elements a pass draws, areas with brush-style and library
// fills on the screen and on vector destinations, the device left as it was on every path, the
// export blocks, the error marking, sub-elements, the screen buffer, the clipboard copy and the
// display list's limit met by an element that draws along a huge stored height.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/tests/support/BytesHash.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/MessageIds.h"
#include "core/util/SignRegistries.h"
#include "core/util/VarnikError.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/EmfWriter.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/RasterOps.h"
#include "graphics/document/DrawingLayers.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/signs/LayerFill.h"
#include "graphics/signs/SignFill.h"
#include "graphics/signs/SignLibrary.h"
#include "graphics/signs/SignRegistry.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/tests/ElementDrawingTestSupport.h"

namespace varnik {
namespace {

// Checks what drawing elements leave behind on a recording context, whose primitives and states
// are inspected, on a raster context, whose pixels are read back, and in an export group, whose
// records are turned into text. The fixture prepares the class registration, the style palettes
// and a library with one sign, and holds the page to which most tests add elements. A test gives
// an element a brush-style or library fill and enters the drawing at the level it is about, from a
// single fill or region up to DrawAll for a whole page. Palettes, sign registry, primitive limit
// and clip setting are shared by the whole process, so whatever is changed has to be put back
// before the next test.
constexpr TColorRef kRed = 0x0000FF;
// Colour values hold red in the low byte, then green, then blue, so 0x0000FF is red and 0xFF0000
// is blue.
constexpr TColorRef kGreen = 0x00FF00;
constexpr TColorRef kBlue = 0xFF0000;
constexpr TColorRef kWhite = 0xFFFFFF;
constexpr TColorRef kBlack = 0x000000;
// Brush styles of the palette: 1 solid, 2 hatched (horizontal lines).
constexpr std::int32_t kSolid = 1;
constexpr std::int32_t kHatched = 2;

// One sign of the library: a filled 4 x 4 square in the middle of each 100-unit cell.
const std::vector<std::string> kFillLibrary = {"[A#1] [TYP1A]", "FullRectangle=-2,-2,2,2"};

// Registered before the fixture's members are made.
struct TDrawingTestClasses {
  TDrawingTestClasses() {
    RegisterCoreClassesOnce(&ProvideElementTestClasses, &RegisterElementDrawingTestClasses);
    LoadDataFileMessagesOnce(gstr_english);
  }
};

// The registration is a base class and not a call in the constructor body because bases are
// constructed before members: FPage creates its graphic with the classes already registered.
// Moving the call into the body would run it after FPage is made.
class ElementDrawingTest : public ::testing::Test, private TDrawingTestClasses {
 protected:
  // The body runs after FPage exists, so the palettes and the library are there for drawing, not
  // for the construction of the page. The registry that was in force is kept in FPreviousRegistry
  // and handed back by the destructor.
  ElementDrawingTest() {
    CreatePenStylePalette();
    CreateBrushStylePalette();
    auto registry = std::make_unique<TSGN_SgnReg>();
    auto library = TG_Varnik::CreateRoot<TGClass_SignLib>();
    std::int32_t line = 0;
    // The two text lines become sign 1 of the library, which the fills below address by the name
    // TFILL and the number 1.
    library->CreateFromASCII(kFillLibrary, "", 0, line);
    registry->RefreshSignLib("TFILL", std::move(library));
    FPreviousRegistry = RegisterSignRegistry(std::move(registry));
  }
  // The body runs before the members are destroyed, so FPage and its elements outlive the registry
  // and the palettes and must not need them while they are freed. The limit is set back here and
  // not at the end of the one test that lowers it to 1000, because a failed ASSERT or FAIL leaves
  // a test body early while the destructor still runs.
  ~ElementDrawingTest() override {
    RegisterSignRegistry(std::move(FPreviousRegistry));
    FreeBrushStylePalette();
    FreePenStylePalette();
    SetMaxDisplayListPrimitivesForTest(0);
  }

  // A library fill of the test library: back colour, sign colour, transparency.
  static void SetLibraryFill(TGClass_GraphicElementar& AElement, TColorRef Back, TColorRef Sign, bool Transparent,
                             std::uint8_t LineStyle = 1) {
    TGClass_SignOutLine& outline = *AElement.GetSignOutLine();
    // SetVectorSign takes the sign colour before the back colour, the reverse of this helper's own
    // parameters. Both have the same type, so a swap would compile and show up only as wrong
    // colours.
    outline.Sign()->SetVectorSign("TFILL", 1, Sign, Back, 0);
    outline.Sign()->Colors()->SetTransparent(Transparent);
    // Line style 0 means no outline. Tests that count pixels or tiles of the fill pass it so that
    // the contour line does not mix in.
    outline.OutLine()->SetStyle(LineStyle);
    outline.OutLine()->SetColor(kBlack);
  }

  TDrawingGraphic FPage;
  // World units are device pixels.
  const TWO_System FWorld = TWO_System::CreatePage(200, 200);

 private:
  std::unique_ptr<ISignRegistry> FPreviousRegistry;
};

// ---- Which elements a pass draws ----

TEST_F(ElementDrawingTest, APassDrawsOnlyWhatItsSixTestsLet) {
  TGClass_Layer* hidden = FPage.Graphic->GraphicLayers()->Layers()->AddNewLayer("Hidden");
  hidden->SetVisible(false);
  TGClass_Layer* screenOnly = FPage.Graphic->GraphicLayers()->Layers()->AddNewLayer("Screen only");
  screenOnly->SetNoPrinter(true);
  TGClass_Layer* third = FPage.Graphic->GraphicLayers()->Layers()->AddNewLayer("Third");
  // The table is built after the layers have been added and their flags set; the other tests that
  // hide a layer keep the same order.
  FPage.Graphic->GraphicLayers()->Layers()->CreateVisTab();
  // Two cases below write layer 3 as a literal, and rely on it being a visible layer that differs
  // from layer 2.
  ASSERT_EQ(screenOnly->Number(), 3);

  // Set changes the element, the options or both just before the pass, so one row describes one
  // reason to draw or to skip.
  struct TCase {
    const char* Label;
    std::function<void(TDrawnArea&, TGL_DrawOptions&)> Set;
    bool Drawn;
  };
  const std::vector<TCase> cases = {
      {"plain", [](TDrawnArea&, TGL_DrawOptions&) {}, true},
      {"only polygons, an area", [](TDrawnArea&, TGL_DrawOptions& o) { o.OnlyPolys = true; }, false},
      {"only polygons, a line",
       [](TDrawnArea& e, TGL_DrawOptions& o) {
         o.OnlyPolys = true;
         e.GetBasic()->SetPVWord16(TGClass_GraphicBasic::IdentIdent, GLOT_DrawLine);
       },
       true},
      {"a hidden layer", [&](TDrawnArea& e, TGL_DrawOptions&) { e.SetLayer(hidden->Number()); }, false},
      {"only layer 2, the element on layer 3",
       [&](TDrawnArea& e, TGL_DrawOptions& o) {
         e.SetLayer(3);
         o.OnlyLayer = 2;
       },
       false},
      {"every layer, the element on layer 3", [&](TDrawnArea& e, TGL_DrawOptions&) { e.SetLayer(3); }, true},
      {"only its own layer",
       [&](TDrawnArea& e, TGL_DrawOptions& o) {
         e.SetLayer(third->Number());
         o.OnlyLayer = third->Number();
       },
       true},
      {"only selected, not selected", [](TDrawnArea&, TGL_DrawOptions& o) { o.DrawOnlySelected = true; }, false},
      {"only selected, selected",
       [](TDrawnArea& e, TGL_DrawOptions& o) {
         o.DrawOnlySelected = true;
         e.SetSelectionFlag(true);
       },
       true},
      {"the clip rectangle touches the right edge",
       [](TDrawnArea&, TGL_DrawOptions& o) { o.ClipRect = {150, 0, 300, 300}; }, false},
      {"the clip rectangle touches the bottom edge",
       [](TDrawnArea&, TGL_DrawOptions& o) { o.ClipRect = {0, 150, 300, 300}; }, false},
      {"the clip rectangle overlaps one unit",
       [](TDrawnArea&, TGL_DrawOptions& o) { o.ClipRect = {149, 149, 300, 300}; }, true},
      {"not for the printer",
       [&](TDrawnArea& e, TGL_DrawOptions& o) {
         e.SetLayer(screenOnly->Number());
         o.OutDest = GLDT_Printer;
       },
       false},
      {"not for the printer, on the screen",
       [&](TDrawnArea& e, TGL_DrawOptions&) { e.SetLayer(screenOnly->Number()); }, true},
  };
  for (const TCase& c : cases) {
    // A new element for each case, because Set may change its layer, its ident or its selection.
    // It covers 50 to 150 in both directions, and the far edge does not count as covered: a clip
    // rectangle starting at 150 misses it, while one starting at 149 shares one unit and lets it
    // draw.
    TDrawnArea* element = FPage.Add(50, 50, 100, 100);
    SetBrushFill(*element, kSolid, kRed, kRed, false);
    TGL_DrawOptions options = TDrawingGraphic::Pass();
    c.Set(*element, options);
    TRecordingContext dc(200, 200);
    EXPECT_EQ(element->CheckDraw(&dc, nullptr, FWorld, options), c.Drawn) << c.Label;
    // The return value and the record have to agree: a refused element records nothing at all, and
    // an accepted one records at least one primitive.
    EXPECT_EQ(dc.Finish()->Primitives().empty(), !c.Drawn) << c.Label;
    TGClass_GraphicObjects::TCollector collected;
    // Collecting for output has to choose the same elements as drawing does, so the same options
    // are put to both.
    element->CreateOutPutCollection(options, collected);
    EXPECT_EQ(collected.size(), c.Drawn ? 1u : 0u) << c.Label;
    FPage.Graphic->GraphicObjects()->FreeI(element);
  }
}

TEST_F(ElementDrawingTest, AnElementOutsideAGraphicIsNotDrawn) {
  // Created as a root, the element has no graphic above it. The pass options are the ones that let
  // the plain case above draw, so the refusal comes from the absent graphic alone.
  auto element = TG_Varnik::CreateRoot<TDrawnArea>();
  element->Place(0, 0, 100, 100);
  TRecordingContext dc(200, 200);
  EXPECT_FALSE(element->CheckDraw(&dc, nullptr, FWorld, TDrawingGraphic::Pass()));
  EXPECT_TRUE(dc.Finish()->Primitives().empty());
}

// ---- Areas on rendered pixels ----

// A red page, then the element drawn over it.
TColorRef PixelAfterDrawing(TGClass_GraphicElementar& AElement, const TWO_System& World, TGL_DestType OutDest,
                            TPoint32 At, const std::function<void(TDeviceContext&)>& Before = {}) {
  // Each call paints a whole new page and reads one pixel, so samples cannot influence each other.
  // The red background is what shows through wherever the element paints nothing.
  TRasterContext dc(200, 200);
  dc.SelectBrush(CreateSolidBrush(kRed));
  dc.SelectPen(StockPen(NULL_PEN));
  // With a null pen a rectangle is filled one pixel short on the right and at the bottom, so 201
  // is needed to cover the pixels 0 to 199.
  dc.Rectangle(0, 0, 201, 201);
  if (Before) Before(dc);
  AElement.DrawSignOutlineToDevice(dc, World, OutDest, {GLDT_BackFill, GLDT_OutLine});
  return dc.Pixel(At.x, At.y);
}

TEST_F(ElementDrawingTest, ATransparentBrushStyleLeavesTheBackgroundBetweenItsLines) {
  TDrawnArea* element = FPage.Add(20, 20, 160, 160);
  // Horizontal hatch lines on every eighth row: inside the outline, rows with and without them.
  for (const bool transparent : {true, false}) {
    SetBrushFill(*element, kHatched, kWhite, kBlue, transparent);
    std::vector<TColorRef> column;
    // Rows 22 to 37 are 16 rows, two full periods of the eight-row hatch. Wherever the pattern
    // starts, two rows are hatch lines and 14 lie between them. Row 22 keeps clear of the outline
    // along the top edge at 20.
    for (std::int32_t y = 22; y < 38; ++y) column.push_back(PixelAfterDrawing(*element, FWorld, GLDT_Screen, {100, y}));
    const auto count = [&](TColorRef Colour) { return std::count(column.begin(), column.end(), Colour); };
    EXPECT_EQ(count(kBlue), 2) << transparent;
    EXPECT_EQ(count(transparent ? kRed : kWhite), 14) << transparent;
  }
}

TEST_F(ElementDrawingTest, ALibraryFillOnTheScreenStaysInsideTheContourEveryWay) {
  TDrawnArea* element = FPage.Add(30, 30, 100, 100);
  SetLibraryFill(*element, kGreen, kBlue, false, 0);
  struct TCase {
    const char* Label;
    bool ClipSetting;
    bool ClipFails;
  };
  // The fill has two ways to stay inside the contour: selecting a clip region, or combining with
  // xor. The xor way is taken when the setting is off, and also when the setting is on but the
  // region cannot be selected, so the third case covers the fallback.
  for (const TCase& c : {TCase{"clipped by the region", true, false}, TCase{"xor, setting off", false, false},
                         TCase{"xor, the clip cannot be selected", true, true}}) {
    const bool previous = SetClipRegionSettingForTest(c.ClipSetting);
    // The failure is in force only while its object lives. The optional lets a case go without it,
    // and ends it with the loop turn so that the next case starts with working clip selection.
    std::optional<TClipSelectionFailure> failure;
    if (c.ClipFails) failure.emplace();
    TRasterContext dc(200, 200);
    dc.SelectBrush(CreateSolidBrush(kRed));
    dc.SelectPen(StockPen(NULL_PEN));
    dc.Rectangle(0, 0, 201, 201);
    element->DrawSignOutlineToDevice(dc, FWorld, GLDT_Screen, {GLDT_BackFill});
    // The setting is global and is put back before the checks, so nothing below can leave it
    // changed for later tests.
    SetClipRegionSettingForTest(previous);
    std::int32_t inside = 0, green = 0;
    for (std::int32_t y = 0; y < 200; ++y)
      for (std::int32_t x = 0; x < 200; ++x) {
        const TColorRef pixel = dc.Pixel(x, y);
        // The region is the device rectangle one larger: the contour's rectangle as drawn.
        const bool in = x >= 30 && x <= 130 && y >= 30 && y <= 130;
        if (!in) {
          EXPECT_EQ(pixel, kRed) << c.Label << " at " << x << "," << y;
        }
        inside += in;
        green += in && pixel == kGreen;
      }
    // The inside has 101 x 101 = 10201 pixels, so more than 5100 must be green. This shows that
    // the fill really happened, since the check of the outside would also pass if nothing were
    // drawn. Half is a loose bound: the blue sign takes only a small square of each cell.
    EXPECT_GT(green, inside / 2) << c.Label;
  }
}

TEST_F(ElementDrawingTest, ALibraryFillAHundredPagesWideDrawsOnlyTheTilesOnThePage) {
  // The element reaches from -105000 to 105000, which is 2100 columns of 100-unit cells and
  // thousands of tiles over its height, while the page shows only 200 units of it.
  TDrawnArea* element = FPage.Add(-105000, 0, 210000, 200);
  SetLibraryFill(*element, kGreen, kBlue, false, 0);
  for (const bool clipSetting : {true, false}) {
    const bool previous = SetClipRegionSettingForTest(clipSetting);
    TRecordingContext dc(200, 200);
    element->DrawSignOutlineToDevice(dc, FWorld, GLDT_Screen, {GLDT_BackFill});
    SetClipRegionSettingForTest(previous);
    std::size_t tiles = 0;
    const TDisplayListPtr list = dc.Finish();
    for (const TPrimitive& p : list->Primitives()) tiles += std::holds_alternative<TBitmapDraw>(p.Body);
    // 100-unit cells: at most three columns and three rows meet the page, twice for the xor method.
    EXPECT_GT(tiles, 0u) << clipSetting;
    // A 200-unit page meets two cells in each direction when the grid starts on its edge and three
    // when it is shifted, hence 3 x 3 = 9 tiles. The xor method lays them twice, which gives 18.
    EXPECT_LE(tiles, clipSetting ? 9u : 18u) << clipSetting;
  }
}

TEST_F(ElementDrawingTest, APatternOfNoSizeDrawsNoFill) {
  // A null tile, one without width and one without height must each end the call at the start: no
  // primitive is recorded, and the callback that would paint the contour is not run either.
  for (const auto& tile : {std::shared_ptr<const TBitmap>(), std::make_shared<const TBitmap>(0, 5),
                           std::make_shared<const TBitmap>(5, 0)}) {
    TRecordingContext dc(200, 200);
    bool painted = false;
    TilePattern(dc, nullptr, {0, 0, 100, 100}, tile, false, [&] { painted = true; });
    EXPECT_TRUE(dc.Finish()->Primitives().empty());
    EXPECT_FALSE(painted);
  }
}

TEST_F(ElementDrawingTest, OnAVectorDestinationTheLibrarySignIsHatchedAsVectors) {
  TDrawnArea* element = FPage.Add(0, 0, 100, 100);
  SetLibraryFill(*element, kGreen, kBlue, false);
  TRecordingContext dc(200, 200);
  element->DrawSignOutlineToDevice(dc, FWorld, GLDT_Printer, {GLDT_BackFill, GLDT_OutLine});
  const TDisplayListPtr list = dc.Finish();
  ASSERT_GE(list->Primitives().size(), 2u);
  // The contour with the outline's pen and the background brush, then the signs.
  const TDrawState& first = list->StateOf(list->Primitives()[0]);
  EXPECT_EQ(first.Brush->Color, kGreen);
  EXPECT_NE(first.Pen->Style, PS_NULL);
  // A bitmap among the primitives would mean that the fill took the way used for the screen.
  for (const TPrimitive& p : list->Primitives()) EXPECT_TRUE(std::holds_alternative<TFigure>(p.Body));
  EXPECT_GT(list->Primitives().size(), 1u);
}

TEST_F(ElementDrawingTest, TheVectorRegionIsInPaperUnitsDividedBelow32000) {
  TDrawnArea* element = FPage.Add(10, 20, 100, 200);
  struct TCase {
    TRect32 ExtR;
    TGL_DestType OutDest;
    std::int32_t ShadeFactor;
    TRect32 Box;
  };
  // 400 world units map to 200 device units, so a box in paper units and one in device units come
  // out with different numbers and cannot be confused.
  const TWO_System halfScale(0, 0, 400, 400, 0, 0, 200, 200, false, UnFit);
  // Printer and HTML keep paper units and divide them until they are below 32000. For a width of
  // 64000 a factor of 2 gives exactly 32000, which is not below, so the factor is 3 and the box is
  // 64000 / 3 = 21333 by 100 / 3 = 33. Screen and DXF use device units with one added at the right
  // and bottom: 110 / 2 + 1 = 56 and 220 / 2 + 1 = 111.
  for (const TCase& c : {TCase{{10, 20, 110, 220}, GLDT_Printer, 1, {10, 20, 110, 220}},
                         TCase{{10, 20, 110, 220}, GLDT_HTML, 1, {10, 20, 110, 220}},
                         TCase{{0, 0, 64000, 100}, GLDT_Printer, 3, {0, 0, 21333, 33}},
                         TCase{{10, 20, 110, 220}, GLDT_Screen, 1, {5, 10, 56, 111}},
                         TCase{{10, 20, 110, 220}, GLDT_DXF, 1, {5, 10, 56, 111}}}) {
    // The stored rectangle is set directly, so the place given to Add does not matter for the
    // results.
    element->ExtR = c.ExtR;
    std::int32_t shadeFactor = 0;
    const TRegion region = element->GetObjectContureRegion(c.OutDest, halfScale, shadeFactor);
    EXPECT_EQ(shadeFactor, c.ShadeFactor);
    EXPECT_EQ(region.BoundingBox(), c.Box);
  }
}

// ---- The device as it was, on every path ----

TEST_F(ElementDrawingTest, EveryBranchLeavesPensBrushesAndModesAsTheyWereAlsoWhenAPrimitiveFails) {
  TDrawnArea* element = FPage.Add(20, 20, 100, 100);
  struct TCase {
    const char* Label;
    std::function<void()> Fill;
    TGL_DestType OutDest;
  };
  const std::vector<TCase> cases = {
      {"brush style", [&] { SetBrushFill(*element, kHatched, kWhite, kBlue, true); }, GLDT_Screen},
      {"library sign on the printer", [&] { SetLibraryFill(*element, kGreen, kBlue, false); }, GLDT_Printer},
      {"transparent library sign on the printer", [&] { SetLibraryFill(*element, kGreen, kBlue, true); },
       GLDT_HTML},
      {"library sign on the screen", [&] { SetLibraryFill(*element, kGreen, kBlue, true); }, GLDT_Screen},
  };
  for (const TCase& c : cases) {
    c.Fill();
    for (const bool clipFails : {false, true}) {
      // A higher skip lets more primitives through before one fails, so the drawing is left at
      // different points of the same branch. A branch that records fewer primitives than that
      // simply runs to its end. With both clip settings each fill is drawn eight times.
      for (std::uint32_t skip = 0; skip < 4; ++skip) {
        TRecordingContext dc(200, 200);
        // The device starts with its own pen, brush, raster operation, colours and clip. A branch
        // that put stock objects back instead of the caller's would therefore be noticed.
        dc.SelectPen(CreatePen({PS_DASH, 3, kRed, {}}));
        dc.SelectBrush(CreateSolidBrush(kGreen));
        dc.SetROP2(R2_XORPEN);
        dc.SetBkMode(OPAQUE);
        dc.SetBkColor(0x123456);
        dc.SetTextColor(0x654321);
        dc.SelectClipRect(TRect32{1, 1, 199, 199});
        const TDrawState before = TDrawState::Of(dc.State());
        std::optional<TClipSelectionFailure> failure;
        if (clipFails) failure.emplace();
        {
          // The block ends the forced failure before the states are compared, on the normal way as
          // well as after a caught error.
          const TPrimitiveFailure fails(skip);
          try {
            element->DrawSignOutlineToDevice(dc, FWorld, c.OutDest, {GLDT_BackFill, GLDT_OutLine});
          } catch (const EVarnikError&) {
            // Errors of the primitives pass on; the device must still be as it was.
          }
        }
        EXPECT_TRUE(TDrawState::Of(dc.State()) == before) << c.Label << ", skip " << skip << ", clip fails " << clipFails;
      }
    }
  }
}

// ---- Into the export model ----

// The export record kinds under a group, in order: "outline", "hatch", or a block by its name
// with what it holds.
std::string Describe(const TG_Varnik& AGroup) {
  // Walks the records in their stored order and calls itself for nested blocks. A group without an
  // element list gives an empty text, so an empty block reads as its name with empty brackets.
  std::string text;
  const TGClass_GrfExpElements* elements = FindGrfExpElements(&AGroup);
  for (std::int32_t i = 0; elements != nullptr && i < elements->Count(); ++i) {
    const TG_Object* item = elements->At(i);
    if (!text.empty()) text += ", ";
    if (dynamic_cast<const TGClass_GrfExpOutLine*>(item) != nullptr) {
      text += "outline";
    } else if (dynamic_cast<const TGClass_GrfExpHatch*>(item) != nullptr) {
      text += "hatch";
    } else if (const auto* group = dynamic_cast<const TGClass_GrfExpGroup*>(item)) {
      // The signs of a vector fill are the sign fill's business: only whether there are any.
      const std::string name = group->GrfExpBaseInfo()->Name();
      const TGClass_GrfExpElements* inner = FindGrfExpElements(group);
      // A sign block is not opened up, because the number of its records depends on the cell grid.
      // It reads VARNIKSIGN(signs) when it holds something and plain VARNIKSIGN, without brackets,
      // when it is empty.
      if (name == "VARNIKSIGN")
        text += name + (inner != nullptr && inner->Count() > 0 ? "(signs)" : "");
      else
        text += name + "(" + Describe(*group) + ")";
    }
  }
  return text;
}

TEST_F(ElementDrawingTest, TheExportTakesOnePartDirectlyAndSeveralInABlockInTheirOrder) {
  TDrawnArea* element = FPage.Add(0, 0, 1000, 1000, 4);
  struct TCase {
    const char* Label;
    std::function<void()> Fill;
    TGL_DrawFillOptions Options;
    std::string Expected;
  };
  // Brush style 0 stands for no fill and line style 0 for no outline. A single remaining part goes
  // directly under the parent; two or more are wrapped in a block with the element's name. Within
  // it the background hatch comes first, then the signs, then the outline. A transparent sign has
  // no background hatch, and without GLDT_BackFill the sign is left out too.
  const std::vector<TCase> cases = {
      {"only the outline", [&] { SetBrushFill(*element, 0, kWhite, kBlack, false); }, {GLDT_BackFill, GLDT_OutLine},
       "outline"},
      {"a solid hatch alone", [&] { SetBrushFill(*element, kSolid, kRed, kRed, false, 0); },
       {GLDT_BackFill, GLDT_OutLine}, "hatch"},
      {"hatch and outline", [&] { SetBrushFill(*element, kSolid, kRed, kRed, false); },
       {GLDT_BackFill, GLDT_OutLine}, "Test element(hatch, outline)"},
      {"a transparent vector sign and the outline", [&] { SetLibraryFill(*element, kGreen, kBlue, true); },
       {GLDT_BackFill, GLDT_OutLine}, "Test element(VARNIKSIGN(signs), outline)"},
      {"an opaque vector sign and the outline", [&] { SetLibraryFill(*element, kGreen, kBlue, false); },
       {GLDT_BackFill, GLDT_OutLine}, "Test element(hatch, VARNIKSIGN(signs), outline)"},
      {"a vector sign without the fill option", [&] { SetLibraryFill(*element, kGreen, kBlue, false); },
       {GLDT_OutLine}, "outline"},
      {"nothing: no fill asked and no outline", [&] { SetLibraryFill(*element, kGreen, kBlue, false, 0); },
       {GLDT_OutLine}, ""},
  };
  for (const TCase& c : cases) {
    c.Fill();
    // A new root for each case, since the export adds to its parent and the text would otherwise
    // grow from case to case.
    auto root = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
    element->DrawSignOutlineToIO(root.get(), FWorld, c.Options);
    EXPECT_EQ(Describe(*root), c.Expected) << c.Label;
  }
}

TEST_F(ElementDrawingTest, AnExportBlockCarriesTheElementsRectangleLayerAndName) {
  TDrawnArea* element = FPage.Add(10, 20, 30, 40, 7);
  // Without an export parent there is nothing to hang a block on, and the call answers null.
  // Callers can use this to tell that they are not exporting.
  EXPECT_EQ(element->CheckExportBlock(nullptr, "X"), nullptr);
  auto root = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
  // An empty name is replaced by the element's own, a given one is used as it stands.
  for (const auto& [name, expected] : {std::pair{"", "Test element"}, std::pair{"VARNIKSIGN", "VARNIKSIGN"}}) {
    TGClass_GrfExpGroup* block = element->CheckExportBlock(root.get(), name);
    ASSERT_NE(block, nullptr);
    const TGClass_GrfExpBaseInfo& info = *block->GrfExpBaseInfo();
    EXPECT_EQ(info.Name(), expected);
    EXPECT_EQ(info.Layer(), 7);
    ASSERT_EQ(info.Points()->ValueCount(), 4);
    EXPECT_EQ(info.Points()->GetPointValue(0), 10);
    // The four values are left, top, right and bottom, not a width and a height: the last one is
    // 20 + 40 = 60.
    EXPECT_EQ(info.Points()->GetPointValue(3), 60);
  }
  EXPECT_EQ(Describe(*root), "Test element(), VARNIKSIGN");
}

TEST_F(ElementDrawingTest, TheBaseDrawsAnAreaOntoTheDeviceOrIntoTheExportParent) {
  TDrawnArea* element = FPage.Add(0, 0, 100, 100);
  SetBrushFill(*element, kSolid, kRed, kRed, false);
  TRecordingContext dc(200, 200);
  auto root = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
  // The target follows from which pointer is given: without a device the parts go into the export
  // parent, and without a parent they go to the device.
  element->DrawToDevice(nullptr, root.get(), FWorld, TDrawingGraphic::Pass(GLDT_DXF));
  EXPECT_EQ(Describe(*root), "Test element(hatch, outline)");
  element->DrawToDevice(&dc, nullptr, FWorld, TDrawingGraphic::Pass());
  ASSERT_EQ(dc.Figures().size(), 1u);
  EXPECT_EQ(dc.Figures()[0].Kind, TFigureKind::Rectangle);
}

// ---- Sub-elements and the error marking ----

TEST_F(ElementDrawingTest, SubElementsAreDrawnBelowTheGraphicWithoutTheSelectedOnlyRule) {
  auto* drawer = FPage.Add<TSubElementDrawer>(0, 0, 100, 100);
  drawer->CalcOK = true;
  // Only the drawer is selected, its sub-elements are not. The option therefore has to be answered
  // once for the element of the graphic; applied again below it, both sub-elements would disappear
  // and the figure count would be 0.
  drawer->SetSelectionFlag(true);
  TGL_DrawOptions options = TDrawingGraphic::Pass();
  options.DrawOnlySelected = true;
  TRecordingContext dc(200, 200);
  EXPECT_TRUE(drawer->CheckDraw(&dc, nullptr, FWorld, options));
  // The sub-elements' default sign draws the contour with a hollow brush each.
  EXPECT_EQ(dc.Figures().size(), 2u);

  auto root = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
  drawer->DrawToDevice(nullptr, root.get(), FWorld, TDrawingGraphic::Pass(GLDT_DXF));
  EXPECT_EQ(Describe(*root), "Drawer(outline, outline)");
  // The temporary collection is gone with its elements.
  EXPECT_EQ(FPage.Graphic->GraphicObjects()->Count(), 1);
}

TEST_F(ElementDrawingTest, AFailedCalculationIsMarkedDottedBlueOnlyWhenThePassAsks) {
  auto* drawer = FPage.Add<TSubElementDrawer>(0, 0, 100, 100);
  drawer->CalcOK = false;
  struct TCase {
    TGL_DestType OutDest;
    bool NoDataScreen, NoDataOther;
    bool Marked;
  };
  // NoDataScreen speaks for the screen and NoDataOther for the other destinations. Each
  // destination is tried with only its own flag set and with only the other one set, so mixing the
  // two up fails in both directions.
  for (const TCase& c : {TCase{GLDT_Screen, false, true, false}, TCase{GLDT_Screen, true, false, true},
                         TCase{GLDT_Printer, true, false, false}, TCase{GLDT_Printer, false, true, true}}) {
    // The same drawer serves all four cases and adds a state for each marking, so the list must be
    // empty before each pass for the count to be 0 or 1.
    drawer->FaksStates.clear();
    TGL_DrawOptions options = TDrawingGraphic::Pass(c.OutDest);
    options.NoDataScreen = c.NoDataScreen;
    options.NoDataOther = c.NoDataOther;
    TRecordingContext dc(200, 200);
    const TDrawState before = TDrawState::Of(dc.State());
    drawer->DrawToDevice(&dc, nullptr, FWorld, options);
    ASSERT_EQ(drawer->FaksStates.size(), c.Marked ? 1u : 0u) << c.OutDest << c.NoDataScreen;
    EXPECT_TRUE(TDrawState::Of(dc.State()) == before);
    if (!c.Marked) continue;
    const TDeviceState& marking = drawer->FaksStates[0];
    EXPECT_EQ(*marking.Pen, (TLogPen{PS_DOT, 1, kBlue, {}}));
    EXPECT_EQ(marking.Brush->Style, BS_NULL);
  }
  // On pixels: the element's rectangle dotted in blue, its inside left as it was.
  for (const bool noDataScreen : {false, true}) {
    TGL_DrawOptions options = TDrawingGraphic::Pass();
    options.NoDataScreen = noDataScreen;
    TRasterContext dc(200, 200);
    drawer->DrawToDevice(&dc, nullptr, FWorld, options);
    std::int32_t blue = 0;
    for (std::int32_t x = 0; x <= 100; ++x) blue += dc.Pixel(x, 0) == kBlue;
    // The top edge has 101 pixels. A solid line would colour all of them and no marking would
    // colour none, so a count between 20 and 80 can only come from a broken line. When the pass
    // does not ask for the marking, the condition has to be false.
    EXPECT_EQ(blue > 20 && blue < 80, noDataScreen) << blue;
    EXPECT_EQ(dc.Pixel(50, 50), kWhite);
  }
}

// ---- Screen buffer ----

TEST_F(ElementDrawingTest, TheScreenBufferIsRecordedOnceAtTenTimesTheScreenPixels) {
  struct TCountingArea : TDrawnArea {
    std::int32_t Draws = 0;
    // Counts how often the element is really asked to draw, which is how the test tells a new
    // recording from the reuse of the buffer.
    void IntDrawToDevice(TDeviceContext* DrawDC, TG_Varnik*, const TWO_System& World, const TGL_DrawOptions&) override {
      ++Draws;
      if (DrawDC != nullptr) World.Rectangle(*DrawDC, ExtR);
    }
  };
  // The element stands outside a graphic. That is enough here, because EMFDrawToDevice is called
  // directly and not through CheckDraw, which would refuse it.
  const auto made = TG_Varnik::CreateRoot<TCountingArea>();
  TCountingArea& element = *made;
  element.Place(0, 0, 508, 286);
  TRecordingContext dc(200, 200);
  // A printer pass draws straight to the device and leaves no buffer behind.
  element.EMFDrawToDevice(&dc, nullptr, FWorld, TDrawingGraphic::Pass(GLDT_Printer));
  EXPECT_EQ(element.Draws, 1);
  EXPECT_FALSE(element.ScreenBuffer());
  for (int i = 0; i < 2; ++i) element.EMFDrawToDevice(&dc, nullptr, FWorld, TDrawingGraphic::Pass());
  // One draw came from the printer pass and one from the first screen pass; the second screen pass
  // takes the buffer as it is.
  EXPECT_EQ(element.Draws, 2);
  ASSERT_TRUE(element.ScreenBuffer());
  // 50.8 by 28.6 mm of the reference screen's 508 by 286 mm at 1920 by 1080 pixels: 192 by 108.
  EXPECT_EQ(element.ScreenBuffer()->Width(), 1920);
  EXPECT_EQ(element.ScreenBuffer()->Height(), 1080);
  ASSERT_EQ(element.ScreenBuffer()->Primitives().size(), 1u);
  const auto& buffered = std::get<TFigure>(element.ScreenBuffer()->Primitives()[0].Body);
  EXPECT_EQ(buffered.Points[0], (TPoint32{0, 0}));
  element.ClearScreenBuffer();
  EXPECT_FALSE(element.ScreenBuffer());
}

TEST_F(ElementDrawingTest, AnElementFarBeyondTheScreenKeepsItsBufferSizeADeviceCoordinate) {
  struct TQuietArea : TDrawnArea {
    void IntDrawToDevice(TDeviceContext*, TG_Varnik*, const TWO_System&, const TGL_DrawOptions&) override {}
  };
  const auto made = TG_Varnik::CreateRoot<TQuietArea>();
  TQuietArea& element = *made;
  // By the scale of the test above, 508 units give 1920 buffer pixels, so 2'000'000'000 units
  // would give about 7.6 thousand million, far more than 32 bits hold. A wrapped size could be
  // zero or negative, which the two checks rule out. The right edge is -2'000'000'000 +
  // 2'000'000'000 = 0, so the rectangle itself does not overflow.
  element.Place(-2'000'000'000, 0, 2'000'000'000, 2'000'000'000);
  element.EMFDrawToDevice(nullptr, nullptr, FWorld, TDrawingGraphic::Pass());
  ASSERT_TRUE(element.ScreenBuffer());
  EXPECT_GT(element.ScreenBuffer()->Width(), 0);
  EXPECT_GT(element.ScreenBuffer()->Height(), 0);
}

TEST_F(ElementDrawingTest, TheBufferIsCopiedToTheMovedRectangleWithTheRasterOperation) {
  TDrawnArea* element = FPage.Add(10, 10, 40, 40);
  TRect32 elementRect, outRect;
  // The first rectangle is the element where it stands, the second the same one moved by 5 and -3:
  // 10 + 5 = 15, 10 - 3 = 7, 50 + 5 = 55, 50 - 3 = 47. The size stays 40 by 40.
  element->GetElementOutRect(FWorld, 5, -3, elementRect, outRect);
  EXPECT_EQ(elementRect, (TRect32{10, 10, 50, 50}));
  EXPECT_EQ(outRect, (TRect32{15, 7, 55, 47}));
  // An empty buffer of another size is put in by hand, so the element is not drawn and the one
  // recorded primitive is the copy itself. The buffer is 10 by 10, yet the target is the element's
  // moved rectangle.
  element->SetScreenBuffer(TRecordingContext(10, 10).Finish());
  TRecordingContext dc(200, 200);
  element->OutBufferBMPToDevice(dc, FWorld, 5, -3, SRCINVERT);
  const TDisplayListPtr list = dc.Finish();
  ASSERT_EQ(list->Primitives().size(), 1u);
  const auto& blit = std::get<TBitmapDraw>(list->Primitives()[0].Body);
  EXPECT_EQ(blit.Dest, outRect);
  EXPECT_EQ(blit.Rop, SRCINVERT);
}

// ---- Clipboard ----

TEST_F(ElementDrawingTest, TheClipboardTakesSelectedElementsOrThoseOnVisibleLayers) {
  TGClass_Layer* hidden = FPage.Graphic->GraphicLayers()->Layers()->AddNewLayer("Hidden");
  hidden->SetVisible(false);
  FPage.Graphic->GraphicLayers()->Layers()->CreateVisTab();
  TDrawnArea* visible = FPage.Add(0, 0, 10, 10);
  TDrawnArea* selectedHidden = FPage.Add(0, 0, 10, 10, hidden->Number());
  selectedHidden->SetSelectionFlag(true);
  struct TCase {
    TDrawnArea* Element;
    bool CopyAll;
    bool Copied;
  };
  // With CopyAll the layer decides and the selection is ignored; without it the selection decides
  // and the layer is ignored. The two elements are opposites in both respects, so each one is
  // taken in exactly one of the modes.
  for (const TCase& c : {TCase{visible, true, true}, TCase{visible, false, false}, TCase{selectedHidden, true, false},
                         TCase{selectedHidden, false, true}}) {
    auto clipboard = TG_Varnik::CreateRoot<TGClass_GraphicObjects>();
    c.Element->DoCopyToClipBoard(c.CopyAll, *clipboard);
    ASSERT_EQ(clipboard->Count(), c.Copied ? 1 : 0);
    if (c.Copied) {
      // The clipboard gets an element of its own, not the page's pointer, and the copy keeps the
      // layer number.
      EXPECT_NE(clipboard->ElementAt(0), c.Element);
      EXPECT_EQ(ElementLayer(*clipboard->ElementAt(0)), c.Element->Layer());
    }
  }
}

// ---- The display list's limit ----

TEST_F(ElementDrawingTest, ADecorationAlongAHugeStoredHeightStopsAtTheLimitAndTheNextElementRaises) {
  SetMaxDisplayListPrimitivesForTest(1000);
  // Stepping along 2'000'000'000 units would go on practically without end if only the stored
  // height stopped the loop. The decoration ends quietly when the list is full, and the error is
  // left to the element that draws next.
  FPage.Add<TDecoratedElement>(100, 0, 10, 2'000'000'000);
  TDrawnArea* next = FPage.Add(0, 0, 100, 100);
  SetBrushFill(*next, kSolid, kRed, kRed, false);
  TRecordingContext dc(2100, 2970);
  const TDrawState before = TDrawState::Of(dc.State());
  try {
    FPage.Graphic->GraphicObjects()->DrawAll(dc, nullptr, TWO_System::CreatePage(2100, 2970), TDrawingGraphic::Pass());
    // Reached only when DrawAll returns normally. An error with another message number is caught
    // below as well and fails the comparison there.
    FAIL() << "the next element drew";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.GDError(), kMsgDisplayListFull);
  }
  EXPECT_TRUE(TDrawState::Of(dc.State()) == before);
  // The list stays usable after the error and holds exactly the limit: the primitive that raised
  // was not added.
  EXPECT_EQ(dc.Finish()->Primitives().size(), 1000u);
}

TEST_F(ElementDrawingTest, APageOfTenThousandAreasRecordsAsBefore) {
  for (std::int32_t i = 0; i < 10'000; ++i) {
    // The areas start at x 0 to 1999 in five rows at y 0, 500, 1000, 1500 and 2000, so they
    // overlap but all begin on the 2100 x 2970 page. The styles run from 2 to 7, and one primitive
    // is expected for each area whether it is transparent or not. The total also shows that the
    // limit of 1000 from the test above is no longer in force.
    TDrawnArea* element = FPage.Add(i % 2000, (i / 2000) * 500, 100, 100);
    SetBrushFill(*element, 2 + i % 6, kWhite, kBlue, i % 2 == 0);
  }
  TRecordingContext dc(2100, 2970);
  FPage.Graphic->GraphicObjects()->DrawAll(dc, nullptr, TWO_System::CreatePage(2100, 2970), TDrawingGraphic::Pass());
  EXPECT_EQ(dc.Finish()->Primitives().size(), 10'000u);
}


// ---- The recorded bytes ----

// FNV-1a over the bytes: the pinned figures below stand for whole metafiles.
std::uint64_t Fingerprint(const std::string& Bytes) { return RecordedBytesHash(Bytes); }

// The states each primitive is drawn with, in order: the interning must not renumber them.
std::uint64_t StateSequence(const TDisplayList& List) {
  std::string indexes;
  // The comma keeps neighbouring numbers apart: without it the states 1, 12 and 11, 2 would give
  // the same text and the same hash.
  for (const TPrimitive& p : List.Primitives()) indexes += std::to_string(p.State) + ",";
  return Fingerprint(indexes);
}

// A page of brush styles (opaque and transparent, colours repeating), outlines only, fills only,
// library fills and a hidden layer, drawn for the screen and for the printer: the metafile and
// the state of every primitive are pinned.
TEST_F(ElementDrawingTest, AMixedPageRecordsTheSameMetafileForTheScreenAndThePrinter) {
  TGClass_Layer* hidden = FPage.Graphic->GraphicLayers()->Layers()->AddNewLayer("Hidden");
  hidden->SetVisible(false);
  FPage.Graphic->GraphicLayers()->Layers()->CreateVisTab();
  for (std::int32_t i = 0; i < 60; ++i) {
    // The elements 5, 16, 27, 38 and 49 go to the hidden layer and must leave no trace in the
    // record, so 55 of the 60 are drawn.
    const std::uint8_t layer = i % 11 == 5 ? static_cast<std::uint8_t>(hidden->Number()) : 1;
    // Steps of 200 and 300 against sizes of at most 150 by 150 keep the areas apart. The modulus
    // differs from property to property, so the looks combine in many ways while colours and pens
    // still repeat and can share states.
    TDrawnArea* element = FPage.Add((i % 10) * 200, (i / 10) * 300, 150, 120 + i % 4 * 10, layer);
    if (i % 7 == 3)
      SetLibraryFill(*element, i % 2 == 0 ? kWhite : kGreen, kBlue, i % 3 == 0);
    else
      SetBrushFill(*element, 1 + i % 7, i % 5 == 0 ? kWhite : kGreen, (i % 4) * 0x3F0000 + kRed, i % 2 == 0,
                   static_cast<std::uint8_t>(i % 9 == 4 ? 0 : 1 + i % 3), i % 3 == 0 ? kBlack : kBlue);
  }
  struct TCase {
    TGL_DestType OutDest;
    std::size_t States;
    std::uint64_t Emf;
    std::uint64_t Sequence;
  };
  // The figures depend on the drawing order, on the primitives and on how equal states are shared,
  // so a change in one of these shows here even if the page looks the same. The number of states
  // is compared first and helps to tell a change in sharing from a change in the bytes.
  for (const TCase& c : {TCase{GLDT_Screen, 56, 2268685617598826389ull, 1193628657930186214ull},
                        TCase{GLDT_Printer, 53, 16414467302827725113ull, 5130365074722642216ull}}) {
    TRecordingContext dc(2100, 2970);
    FPage.Graphic->GraphicObjects()->DrawAll(dc, nullptr, TWO_System::CreatePage(2100, 2970),
                                             TDrawingGraphic::Pass(c.OutDest));
    const TDisplayListPtr list = dc.Finish();
    EXPECT_EQ(list->States().size(), c.States) << c.OutDest;
    // The page is counted in tenths of a millimetre and a metafile frame in hundredths, so 2100 by
    // 2970 becomes 21000 by 29700.
    EXPECT_EQ(Fingerprint(WriteEmf(*list, {0, 0, 21000, 29700})), c.Emf) << c.OutDest;
    EXPECT_EQ(StateSequence(*list), c.Sequence) << c.OutDest;
  }
}

// A page drawn again records what it recorded the first time, and once its signs and outlines
// have changed (fill, colours, transparency, pen style, width and the extended pen, a library
// fill in place of a brush style and back) what a page made with the new looks records.
TEST_F(ElementDrawingTest, APageDrawnAgainAfterItsLooksChangedRecordsAsAFreshPage) {
  struct TLook {
    std::int32_t BrushStyle;  // 0: the library fill
    TColorRef Back, Sign;
    bool Transparent;
    std::uint8_t LineStyle, LineWidth;
    bool Extended;
  };
  const auto firstLook = [](std::int32_t i) {
    return TLook{1 + i % 7, i % 3 == 0 ? kWhite : kGreen, kRed + i * 0x10, i % 2 == 0, static_cast<std::uint8_t>(1 + i % 3),
                 1, false};
  };
  // Differs from the first look in fill, colours and pen for the same index. For i = 1 it gives
  // brush style 1 + 4 % 7 = 5, line style 1, width 3 and the extended pen; for i = 8 it gives the
  // library fill, since 8 % 6 is 2, and no outline, since 8 % 4 is 0.
  const auto secondLook = [](std::int32_t i) {
    TLook look{1 + (i + 3) % 7, kBlue, kGreen + i * 0x100, i % 3 == 0, static_cast<std::uint8_t>(i % 4), 1, i % 5 == 1};
    if (i % 6 == 2) look.BrushStyle = 0;
    if (i % 4 == 1) look.LineWidth = 3;
    return look;
  };
  // Sets width, extended pen and its width in each call, also when they go back to the plain
  // values, so an element dressed again keeps nothing of an earlier look in its own fields. What
  // could still differ is something kept from an earlier drawing, and that is what the test looks
  // for.
  const auto dress = [](TGClass_GraphicElementar& element, const TLook& look) {
    if (look.BrushStyle == 0)
      SetLibraryFill(element, look.Back, look.Sign, look.Transparent, look.LineStyle);
    else
      SetBrushFill(element, look.BrushStyle, look.Back, look.Sign, look.Transparent, look.LineStyle, look.Sign);
    element.GetSignOutLine()->OutLine()->SetWidth(look.LineWidth);
    element.GetSignOutLine()->OutLine()->SetExtendedPen(look.Extended);
    element.GetSignOutLine()->OutLine()->SetWidthHMM(look.Extended ? 5 : 0);
  };
  constexpr std::int32_t kElements = 30;
  std::vector<TDrawnArea*> elements;
  for (std::int32_t i = 0; i < kElements; ++i) {
    elements.push_back(FPage.Add((i % 6) * 300, (i / 6) * 400, 200, 150));
    dress(*elements.back(), firstLook(i));
  }
  const auto metafile = [](TDrawingGraphic& page, TGL_DestType OutDest) {
    // A new context for each drawing, so a difference between two metafiles comes from the
    // elements and not from what the device still had selected.
    TRecordingContext dc(2100, 2970);
    page.Graphic->GraphicObjects()->DrawAll(dc, nullptr, TWO_System::CreatePage(2100, 2970),
                                            TDrawingGraphic::Pass(OutDest));
    return WriteEmf(*dc.Finish(), {0, 0, 21000, 29700});
  };
  // Drawing the page for both destinations before the looks change also gives the elements the
  // chance to keep something from the first looks, which the next step would then uncover.
  for (const TGL_DestType outDest : {GLDT_Screen, GLDT_Printer}) {
    const std::string first = metafile(FPage, outDest);
    EXPECT_EQ(metafile(FPage, outDest), first) << outDest;
  }
  // The reference page has the same rectangles in the same order but never carried the first
  // looks. It shares the palettes and the sign registry with FPage, so the history of the elements
  // is the only difference.
  TDrawingGraphic fresh;
  for (std::int32_t i = 0; i < kElements; ++i) {
    dress(*elements[static_cast<std::size_t>(i)], secondLook(i));
    dress(*fresh.Add((i % 6) * 300, (i / 6) * 400, 200, 150), secondLook(i));
  }
  for (const TGL_DestType outDest : {GLDT_Screen, GLDT_Printer})
    EXPECT_EQ(metafile(FPage, outDest), metafile(fresh, outDest)) << outDest;
  // Back to the first looks: nothing of the second stays behind.
  TDrawingGraphic original;
  for (std::int32_t i = 0; i < kElements; ++i) {
    dress(*elements[static_cast<std::size_t>(i)], firstLook(i));
    dress(*original.Add((i % 6) * 300, (i / 6) * 400, 200, 150), firstLook(i));
  }
  EXPECT_EQ(metafile(FPage, GLDT_Screen), metafile(original, GLDT_Screen));
}

}  // namespace
}  // namespace varnik
