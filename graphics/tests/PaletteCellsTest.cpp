// Palette cells: the white cell, the entries of the style lists and of a user palette, and the
// errors a cell swallows.
#include "graphics/signs/PaletteCells.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/Region.h"
#include "graphics/device/TextRun.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/signs/SignFill.h"
#include "graphics/signs/SignLibrary.h"
#include "graphics/signs/SignRegistry.h"
#include "graphics/signs/SymbolDrawing.h"
#include "graphics/signs/SymbolLibrary.h"
#include "graphics/signs/SymbolRegistry.h"
#include "graphics/signs/UserPalettes.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/ColorPalettes.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/tests/SignClassesTestSupport.h"
#include "graphics/tests/SignDrawingTestSupport.h"

namespace varnik {
namespace {

using TStrings = std::vector<std::string>;

// One sign of each world the cells give: 92 x 52, 200 x 100, its own 150 x 80, and an
// additional sign's 200 x 100. Colours: background green, sign blue.
const TStrings kSignTable = {
    "[A#1] [TYP1A] [00FF00] [100,100] [FF0000]", "Rectangle=-2,-2,2,2",
    "[Q#4] [TYP2]",                              "Rectangle=-3,-3,3,3",
    "[W#6] [TYP4A] [FFFFFF] [150,80]",           "Rectangle=10,10,140,70",
    "[D#7] [TYP5A]",                             "Rectangle=-1,-1,1,1",
};

// A world of W x H units drawn one unit a pixel from (Dx, Dy).
std::vector<TFigure> ShiftedFill(const TGClass_SignLib& Lib, std::int32_t W, std::int32_t H, const TDrawSign& S,
                                 std::int32_t Dx, std::int32_t Dy) {
  // The context is larger than any world the callers pass, so the whole fill stays inside it. Only
  // the figures are returned; other primitives in the recording are dropped.
  TRecordingContext dc(1000, 1000);
  // The target rectangle is as wide and high as the world, so the scale is 1 and only the offset
  // moves the points: with W = 92 and Dx = 3, world x 0..92 lands on 3..95.
  const TWO_System world(0, 0, W, H, Dx, Dy, Dx + W, Dy + H, false, UnFit);
  FillRectWithHatch(&dc, world, {0, 0, W, H}, Lib, S, false, true, 0, 1, 100, nullptr);
  return dc.Figures();
}

// First is an index into all primitives, not into the figures. Callers use it to step over the
// cell's leading fills; a First past the end gives an empty result.
std::vector<TFigure> FiguresAfter(const TDisplayList& List, std::size_t First) {
  std::vector<TFigure> figures;
  for (std::size_t i = First; i < List.Primitives().size(); ++i) {
    if (const auto* f = std::get_if<TFigure>(&List.Primitives()[i].Body)) figures.push_back(*f);
  }
  return figures;
}

// Reduces figures to their points, so a comparison judges the geometry alone and ignores whatever
// else a figure carries.
std::vector<std::vector<TPoint32>> PointsOf(const std::vector<TFigure>& Figures) {
  std::vector<std::vector<TPoint32>> points;
  for (const TFigure& f : Figures) points.push_back(f.Points);
  return points;
}

class PaletteCellsTest : public ::testing::Test {
 protected:
  // The class registration comes before the CreateRoot calls that build the palette and the two
  // libraries. Pen and brush style palettes are created here and released in the destructor, so
  // each test starts with its own pair.
  PaletteCellsTest() {
    RegisterCoreClassesOnce(&ProvideStyleAndSignClasses);
    CreatePenStylePalette();
    CreateBrushStylePalette();
    FPalette = TG_Varnik::CreateRoot<TGClass_UserPalette>();
    // Appended last, which is why tests find this colour at Count() - 1 rather than at a fixed
    // index.
    FPalette->ColorPalette()->AddColor("Green", 0x00FF00);
    std::int32_t line = 0;
    auto signs = TG_Varnik::CreateRoot<TGClass_SignLib>();
    signs->CreateFromASCII(kSignTable, "", 0, line);
    FSigns.RefreshSignLib("FILLS", std::move(signs));
    auto symbols = TG_Varnik::CreateRoot<TGClass_SymbolLib>();
    // Position and number differ on purpose: Box is at position 1 but carries number 9. List cells
    // address a symbol by position, a user palette entry by number.
    symbols->CreateFromASCII({"[Bar#3]", "Line=0,50,100,50", "[Box#9]", "Rectangle=0,0,100,100"}, "", line);
    FSymbols.RefreshSymbolLib("SYMS", std::move(symbols));
  }
  // The body runs before the members are destroyed, so the style palettes are freed while FPalette
  // and both registries still exist.
  ~PaletteCellsTest() override {
    FreeBrushStylePalette();
    FreePenStylePalette();
  }

  // For entries that need no library: the libraries and all table names are left empty. The cell
  // is fixed at 10,10..60,30, which the expected coordinates in the tests depend on.
  TDisplayListPtr Cell(TSignStyle Style, std::int32_t Index) {
    TRecordingContext dc(200, 200);
    DrawCell(TSignDrawingLibraries{}, FPalette.get(), dc, Style, "", "", "", Index, false, {10, 10, 60, 30});
    return dc.Finish();
  }

  // Draws with both registries at hand. SignTable can be replaced to ask for a library that isn't
  // registered, while the symbol table is SYMS for every call.
  TDisplayListPtr LibraryCell(TSignStyle Style, std::int32_t Index, const TRect32& R, bool DefaultColors = false,
                              std::string_view SignTable = "FILLS") {
    TRecordingContext dc(1000, 1000);
    DrawCell({&FSymbols, &FSigns}, FPalette.get(), dc, Style, SignTable, "SYMS", "", Index, DefaultColors, R);
    return dc.Finish();
  }
  // Dereferences the lookup directly, so it relies on the constructor having registered FILLS.
  const TGClass_SignLib& Library() const { return *FSigns.FindSignLib("FILLS"); }

  // Declared first, so it is constructed before the palette and the registries and destroyed after
  // them.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_UserPalette> FPalette;
  TSGN_SgnReg FSigns;
  TSGN_SymReg FSymbols;
};

// An index of -1 must leave exactly one primitive, the white region, and that region covers the
// full cell rather than the shrunk one the entries are drawn in.
TEST_F(PaletteCellsTest, NegativeIndexLeavesTheCellWhite) {
  for (const TSignStyle style : {sbsBitMap, sbsLine, sbsUsrColor, sbsUsrLine}) {
    const TDisplayListPtr list = Cell(style, -1);
    ASSERT_EQ(list->Primitives().size(), 1u) << int(style);
    const auto& fill = std::get<TRegionFill>(list->Primitives()[0].Body);
    EXPECT_EQ(fill.Brush->Color, 0xFFFFFF);
    EXPECT_EQ(fill.Region->BoundingBox(), (TRect32{10, 10, 60, 30}));
  }
}

TEST_F(PaletteCellsTest, EntriesInTheShrunkCell) {
  const std::int32_t green = FPalette->ColorPalette()->Count() - 1;
  // The cell 10,10..60,30 loses one pixel a side and becomes 11,11..59,29, 48 pixels wide. The pen
  // line's ends follow from that: 11 + 10 * 48 / 100 = 15.8 gives 16, and 11 + 90 * 48 / 100 =
  // 54.2 gives 54. World y 25 is the middle of 50 and lands on 20, halfway between 11 and 29.
  const struct {
    const char* Label;
    TSignStyle Style;
    std::int32_t Index;
    TStrings Expected;  // after the white fill
  } cases[] = {
      {"user colour", sbsUsrColor, green, {"Rectangle 11,11 59,29"}},
      // A world 100 x 50 on the whole cell 11..59 x 11..29: (10, 25)-(90, 25).
      {"pen style", sbsLine, 1, {"Line 16,20 54,20"}},
      {"beyond the pen styles", sbsLine, 200, {}},
      {"no such user colour", sbsUsrColor, 500, {}},
      {"nothing more", sbsNone, 0, {}},
  };
  for (const auto& c : cases) {
    const TDisplayListPtr list = Cell(c.Style, c.Index);
    TStrings drawn = DescribeList(*list);
    // Erasing the first element of an empty vector is undefined, so the test has to stop here if
    // not even the white fill was recorded.
    ASSERT_FALSE(drawn.empty()) << c.Label;
    drawn.erase(drawn.begin());
    EXPECT_EQ(drawn, c.Expected) << c.Label;
  }
  // The descriptions compared above hold only shape and coordinates, so the colour is checked
  // separately on primitive 1, the one after the white fill.
  const TDisplayListPtr colour = Cell(sbsUsrColor, green);
  EXPECT_EQ(colour->StateOf(colour->Primitives()[1]).Brush->Color, 0x00FF00);
}

TEST_F(PaletteCellsTest, LibrarySignsFillTheWorldOfTheirType) {
  TDrawSign main;
  main.MainSignC = 1;
  main.BackColor = 0xFFFFFF;
  // Starts as a copy of the main sign and then moves the count of one from the main to the
  // additional signs, so that only AddSign is in use.
  TDrawSign additional = main;
  additional.MainSignC = 0;
  additional.AddSignC = 1;
  // Index is the position in kSignTable, Number the one after the # there: position 2 is the entry
  // W#6. Mixing them up would fill the expected figures with another sign.
  const struct {
    const char* Label;
    std::int32_t Index;
    std::int32_t W, H;  // the world: each cell below is it plus 3 pixels a side, one unit a pixel
    std::int32_t Number;
    bool Additional;
  } cases[] = {
      {"Sgn12a", 0, 92, 52, 1, false},
      {"Sgn4", 1, 200, 100, 4, false},
      {"SgnWA, its own size", 2, 150, 80, 6, false},
      {"SgnAddA, as additional sign", 3, 200, 100, 7, true},
  };
  for (const auto& c : cases) {
    // For the first case the cell is 98 x 58. With 3 pixels of margin the 92 x 52 world starts at
    // 3,3, the same shift ShiftedFill gets below.
    const TDisplayListPtr list = LibraryCell(sbsVector, c.Index, {0, 0, c.W + 6, c.H + 6});
    TDrawSign s = c.Additional ? additional : main;
    if (c.Additional) {
      s.AddSign[0] = c.Number;
    } else {
      s.MainSign[0] = {c.Number, 1};
    }
    const std::vector<TFigure> expected = ShiftedFill(Library(), c.W, c.H, s, 3, 3);
    // Without this check two empty figure lists would compare equal and the case would pass with
    // nothing drawn.
    ASSERT_FALSE(expected.empty()) << c.Label;
    EXPECT_EQ(PointsOf(FiguresAfter(*list, 1)), PointsOf(expected)) << c.Label;
    // White and black unless the sign's own colours are asked for.
    EXPECT_EQ(list->StateOf(list->Primitives()[1]).Pen->Color, 0x000000) << c.Label;
  }
  // An unknown library or position draws nothing after the white fill.
  EXPECT_EQ(LibraryCell(sbsVector, 0, {0, 0, 98, 58}, false, "NOSUCH")->Primitives().size(), 1u);
  // The table holds four signs, so position 9 is past its end.
  EXPECT_EQ(LibraryCell(sbsVector, 9, {0, 0, 98, 58})->Primitives().size(), 1u);
}

TEST_F(PaletteCellsTest, DefaultVectorColoursFillTheCellWithTheSignsBackground) {
  const TDisplayListPtr list = LibraryCell(sbsVector, 0, {0, 0, 98, 58}, true);
  // Guards the direct access to primitives 1 and 2: after the white fill come the background
  // region and then the sign.
  ASSERT_GE(list->Primitives().size(), 3u);
  const auto& back = std::get<TRegionFill>(list->Primitives()[1].Body);
  EXPECT_EQ(back.Brush->Color, 0x00FF00);
  // The background covers the cell less one pixel a side, not just the sign's world, which would
  // start at 3,3.
  EXPECT_EQ(back.Region->BoundingBox(), (TRect32{1, 1, 97, 57}));
  EXPECT_EQ(list->StateOf(list->Primitives()[2]).Pen->Color, 0xFF0000);
}

TEST_F(PaletteCellsTest, UserPaletteSignsFontsAndSymbols) {
  // Sign entry 0 a vector fill of sign 1 (green on red), entry 1 a brush fill.
  auto* signs = FPalette->SignPalette();
  // One added entry has to be enough for positions 0 and 1, so the palette is expected to start
  // with an entry. The symbol and font parts below use their entry 0 without adding one.
  signs->AddClassToCollection(TGClass_NamedGraphicSign::StaticVarnikClass());
  auto* vectorSign = dynamic_cast<TGClass_GraphicSign*>(
      dynamic_cast<TGClass_NamedGraphicSign*>(signs->CollectionItemClass(0))->GraphicSign());
  ASSERT_NE(vectorSign, nullptr);
  vectorSign->SetVectorSign("FILLS", 1, 0x00FF00, 0x0000FF, 0);
  dynamic_cast<TGClass_GraphicSign*>(
      dynamic_cast<TGClass_NamedGraphicSign*>(signs->CollectionItemClass(1))->GraphicSign())
      ->Colors()->SetBackColor(0x00FFFF);

  // The world 101 x 101 on the cell 1..102: the rectangle in the sign's background, then the fill.
  TDisplayListPtr list = LibraryCell(sbsUsrFill, 0, {0, 0, 103, 103});
  TStrings drawn = DescribeList(*list);
  ASSERT_GE(drawn.size(), 2u);
  EXPECT_EQ(drawn[1], "Rectangle 1,1 102,102");
  EXPECT_EQ(list->StateOf(list->Primitives()[1]).Brush->Color, 0x0000FF);
  // The shift is 1 here, not 3: a fill entry has no extra margin, so its world begins at the edge
  // of the shrunk cell, and 102 - 1 gives the 101 units.
  const std::vector<TFigure> expected = ShiftedFill(Library(), 101, 101, vectorSign->GetDrawSign(), 1, 1);
  EXPECT_EQ(PointsOf(FiguresAfter(*list, 2)), PointsOf(expected));
  // "other" stands for the white region fill. The list must end after the rectangle, as a brush
  // entry has no sign figures.
  EXPECT_EQ(DescribeList(*LibraryCell(sbsUsrFill, 1, {0, 0, 103, 103})), (TStrings{"other", "Rectangle 1,1 102,102"}));

  // A symbol entry draws as the symbol list's cell of the same symbol.
  auto* symbol = dynamic_cast<TGClass_GraphicSymbol*>(
      dynamic_cast<TGClass_NamedSymbol*>(FPalette->SymbolPalette()->CollectionItemClass(0))->Symbol());
  ASSERT_NE(symbol, nullptr);
  symbol->SymbolDefs()->SetSymbTab("SYMS");
  // This is the number of Box, so the cell must match the one for position 1 in the symbol list.
  symbol->SymbolDefs()->SetIndex(9);
  symbol->SignOutLine()->SetSolidSingleColor(0);
  const TStrings symbolCell = DescribeList(*LibraryCell(sbsUsrSymb, 0, {0, 0, 60, 60}));
  // Two primitives mean something was drawn after the white fill; otherwise two bare cells would
  // satisfy the comparison that follows.
  EXPECT_EQ(symbolCell.size(), 2u);
  EXPECT_EQ(symbolCell, DescribeList(*LibraryCell(sbsSymbol, 1, {0, 0, 60, 60})));

  // A font entry writes its name 3 pixels in, clipped to the cell.
  auto* named = dynamic_cast<TGClass_NamedFont*>(FPalette->FontPalette()->CollectionItemClass(0));
  named->SetEntryName("Headline");
  dynamic_cast<TGClass_Font*>(named->Font())->SetFontColor(0x0000FF);
  list = LibraryCell(sbsUsrFont, 0, {10, 10, 110, 50});
  ASSERT_EQ(list->Primitives().size(), 2u);
  const auto& text = std::get<TTextDraw>(list->Primitives()[1].Body);
  // The shrunk cell starts at 11, and 11 + 3 = 14.
  EXPECT_EQ(text.Origin.x, 14);
  EXPECT_EQ(text.Options, static_cast<std::uint32_t>(ETO_CLIPPED));
  EXPECT_EQ(text.Box, (TRect32{11, 11, 109, 49}));
  EXPECT_EQ(list->StateOf(list->Primitives()[1]).TextColor, 0x0000FF);
  // Vertically centred: as far from the top as the text's bottom is from the cell's bottom.
  const std::int32_t top = text.Origin.y - 11;
  // One pixel of difference is allowed because an odd remainder can't be halved: 17 spare pixels
  // split into 8 and 9.
  EXPECT_LE(std::abs(top - (49 - (text.Origin.y + text.Run->Height()))), 1);

  // Positions outside the palettes draw nothing more.
  for (const TSignStyle style : {sbsUsrFill, sbsUsrFont, sbsUsrSymb}) {
    EXPECT_EQ(LibraryCell(style, 7, {0, 0, 60, 60})->Primitives().size(), 1u) << int(style);
  }
}

TEST_F(PaletteCellsTest, ErrorsAreSwallowed) {
  TRecordingContext dc(200, 200);
  // A copy, taken before drawing, so later changes to the context don't reach it.
  const TDeviceState before = dc.State();
  TPrimitiveFailure failure(1);
  EXPECT_NO_THROW(DrawCell(TSignDrawingLibraries{}, FPalette.get(), dc, sbsUsrColor,
                           "", "", "", FPalette->ColorPalette()->Count() - 1, false, {10, 10, 60, 30}));
  EXPECT_EQ(dc.State().Pen, before.Pen);
  EXPECT_EQ(dc.State().Brush, before.Brush);
  // The white fill was recorded before the failure and stays; the colour rectangle is missing.
  EXPECT_EQ(dc.Finish()->Primitives().size(), 1u);
}

TEST_F(PaletteCellsTest, AFailedTextKeepsTheWhiteCellAndPutsTheFontBack) {
  dynamic_cast<TGClass_NamedFont*>(FPalette->FontPalette()->CollectionItemClass(0))->SetEntryName("Headline");
  TRecordingContext dc(200, 200);
  const TDeviceState before = dc.State();
  {
    // The inner block limits the failure to this one call, so it is over before the state is
    // compared and the list is finished.
    const TPrimitiveFailure failure(1);
    EXPECT_NO_THROW(
        DrawCell({&FSymbols, &FSigns}, FPalette.get(), dc, sbsUsrFont, "", "", "", 0, false, {10, 10, 60, 30}));
  }
  // Compares the draw state as a whole, so a font left selected after the failed text would show
  // up here.
  EXPECT_EQ(TDrawState::Of(dc.State()), TDrawState::Of(before));
  EXPECT_EQ(dc.Finish()->Primitives().size(), 1u);
}

}  // namespace
}  // namespace varnik
