// Symbol, sample and consistency drawing: the symbol geometry with and without rotation, the
// three built-in symbol libraries, sample pictograms, consistency bars, the export model, and
// which of the three swallow primitive errors.
#include "graphics/signs/SymbolDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/util/SymbolPictures.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/VarnikError.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/Region.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/signs/GroundwaterMarks.h"
#include "graphics/signs/SymbolLibrary.h"
#include "graphics/signs/SymbolRegistry.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/tests/SignClassesTestSupport.h"
#include "graphics/tests/SignDrawingTestSupport.h"

namespace varnik {
namespace {

using TStrings = std::vector<std::string>;

class SymbolDrawingTest : public ::testing::Test {
 protected:
  SymbolDrawingTest() {
    RegisterCoreClassesOnce(&ProvideStyleAndSignClasses);
    CreatePenStylePalette();
    CreateBrushStylePalette();
    auto library = TG_Varnik::CreateRoot<TGClass_SymbolLib>();
    std::int32_t line = 0;
    library->CreateFromASCII({"[Bar#3]", "Line=0,50,100,50", "Circle=50,50,20", "[Oval#7]", "FullEllipse=0,20,100,80",
                              "[Box#9]", "FullRectangle=0,0,100,100", "Line=0,0,100,100", "[Frame#11]",
                              "Rectangle=20,30,80,70", "[Block#12]", "FullRectangle=20,30,80,70", "[Bow#13]",
                              "Arc=20,40,60,80,20,60,60,60", "[Dot#15]", "Circle=30,40,20"},
                             "", line);
    FSymbols.RefreshSymbolLib("TEST", std::move(library));
    FLine->SetColor(0x0000FF);
  }
  ~SymbolDrawingTest() override {
    FreeBrushStylePalette();
    FreePenStylePalette();
  }

  std::unique_ptr<TGClass_GraphicSymbol> Symbol(const char* Table, std::uint16_t Number, std::uint16_t Angle = 0,
                                                bool Scale = false) const {
    auto symbol = TG_Varnik::CreateRoot<TGClass_GraphicSymbol>();
    symbol->SymbolDefs()->SetSymbTab(Table);
    symbol->SymbolDefs()->SetIndex(Number);
    symbol->SymbolDefs()->SetSymbolAngle(Angle);
    symbol->SymbolDefs()->SetScaleRotatedSymbol(Scale);
    symbol->SignOutLine()->OutLine()->SetColor(0x0000FF);
    return symbol;
  }

  TDisplayListPtr DrawnList(const TGClass_GraphicSymbol& Symbol, std::int32_t X, std::int32_t Y, std::int32_t XWide,
                            std::int32_t YWide) const {
    TRecordingContext dc(2000, 2000);
    DrawSymbolToWorld(Libraries(), &dc, nullptr, Symbol, FWorld, 0, X, Y, XWide, YWide);
    return dc.Finish();
  }
  TStrings Drawn(const TGClass_GraphicSymbol& Symbol, std::int32_t XWide, std::int32_t YWide) const {
    return DescribeList(*DrawnList(Symbol, 0, 0, XWide, YWide));
  }
  TSignDrawingLibraries Libraries() const { return {&FSymbols, nullptr}; }

  TStrings Kons(std::int32_t Type, std::int32_t Y2, std::int32_t Breite) const {
    TConsistencyRefs refs;
    ResetConsistencyRefs(refs);
    refs[0].DrawType = Type;
    TRecordingContext dc(2000, 2000);
    DrawKons(Libraries(), &dc, nullptr, FWorld, 0, "", false, 100, 0, Y2, Breite, 0, refs, "", "", *FLine);
    return DescribeList(*dc.Finish());
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TSGN_SymReg FSymbols;
  std::unique_ptr<TGClass_Line> FLine = TG_Varnik::CreateRoot<TGClass_Line>();
  const TWO_System FWorld = TWO_System::CreatePage(2000, 2000);
};

TEST_F(SymbolDrawingTest, RotationAndItsFitFactor) {
  const struct {
    const char* Label;
    std::uint16_t Angle;
    bool Scale;
    TStrings Expected;
  } cases[] = {
      // Box 1000 x 1000: ten world units a symbol unit. The circle of radius 20 shrinks by
      // k = 1/sqrt 2 whenever the symbol turns; the line only with ScaleRotatedSymbol.
      {"unrotated", 0, false, {"Line 0,500 1000,500", "Ellipse 300,300 701,701"}},
      {"45 degrees", 450, false, {"Line 150,150 850,850", "Ellipse 359,359 642,642"}},
      {"45 degrees scaled", 450, true, {"Line 250,250 750,750", "Ellipse 359,359 642,642"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Drawn(*Symbol("TEST", 3, c.Angle, c.Scale), 1000, 1000), c.Expected) << c.Label;
}

TEST_F(SymbolDrawingTest, RotatedEllipseBecomesAPolygon) {
  const struct {
    std::int32_t Wide;
    std::size_t Points;
  } cases[] = {{1000, 201}, {50, 21}, {100, 21}, {5000, 501}};
  for (const auto& c : cases) {
    const TDisplayListPtr list = DrawnList(*Symbol("TEST", 7, 300), 0, 0, c.Wide, c.Wide);
    ASSERT_EQ(list->Primitives().size(), 1u) << c.Wide;
    const TFigure& figure = std::get<TFigure>(list->Primitives()[0].Body);
    EXPECT_EQ(figure.Kind, TFigureKind::Polygon) << c.Wide;
    EXPECT_EQ(figure.Points.size(), c.Points) << c.Wide;
  }
  // Unrotated it stays the outline's ellipse.
  EXPECT_EQ(Drawn(*Symbol("TEST", 7), 100, 100), (TStrings{"Ellipse 0,20 101,81"}));
}

// Rotated rectangles turn corner by corner into polygons (closed only when filled); an arc's box
// keeps its shape, its centre turned and its sides scaled by k, while its start and end turn; a
// circle's radius is the smaller of the box's two scales, times k.
TEST_F(SymbolDrawingTest, RotatedShapesInBoxesThatAreNotSquare) {
  const struct {
    const char* Label;
    std::uint16_t Number, Angle;
    bool Scale;
    TRect32 Box;  // X, Y, XWide, YWide
    TStrings Expected;  // the device takes the right and bottom edges of boxes in
  } cases[] = {
      {"rectangle", 11, 0, false, {10, 20, 200, 100}, {"Rectangle 50,50 171,91"}},
      {"rectangle 90", 11, 900, false, {10, 20, 200, 100}, {"Polyline 150,40 150,100 70,100 70,40 150,40"}},
      // (20,30) turns to (42.9, 14.6), rounded to (43, 15) before the box's x scale of 2.
      {"rectangle 45", 11, 450, false, {10, 20, 200, 100}, {"Polyline 96,35 180,77 124,105 40,63 96,35"}},
      {"rectangle 45 scaled", 11, 450, true, {10, 20, 200, 100}, {"Polyline 100,45 160,75 120,95 60,65 100,45"}},
      {"filled rectangle 45", 12, 450, false, {10, 20, 200, 100}, {"Polygon 96,35 180,77 124,105 40,63 96,35"}},
      {"arc", 13, 0, false, {0, 0, 1000, 1000}, {"Arc 200,400 601,801 200,600 600,600"}},
      // The centre (40, 60) turns to (35.86, 50); the box's half side 20 becomes 14.14.
      {"arc 45", 13, 450, false, {0, 0, 1000, 1000}, {"Arc 217,359 501,642 220,360 500,640"}},
      {"arc 45 scaled", 13, 450, true, {0, 0, 1000, 1000}, {"Arc 259,359 542,642 300,400 500,600"}},
      // k = 1 / (cos 30 + sin 30) = 0.732.
      {"arc 30", 13, 300, false, {0, 0, 1000, 1000}, {"Arc 217,390 511,684 190,440 540,640"}},
      {"circle in a wide box", 15, 0, false, {10, 20, 200, 100}, {"Ellipse 50,40 91,81"}},
      {"circle in a tall box", 15, 0, false, {10, 20, 100, 300}, {"Ellipse 20,120 61,161"}},
      // Radius min(40, 20) x 0.7071 = 14; the centre (30, 40) turns to (43, 29).
      {"circle 45", 15, 450, false, {10, 20, 200, 100}, {"Ellipse 82,35 111,64"}},
      {"circle 45 scaled", 15, 450, true, {10, 20, 200, 100}, {"Ellipse 86,41 115,70"}},
      // Radius min(26, 14) x 0.7071 = 9.9, rounded to 10.
      {"circle 45 in 130 x 70", 15, 450, false, {10, 20, 130, 70}, {"Ellipse 56,30 77,51"}},
  };
  for (const auto& c : cases) {
    const TRect32& b = c.Box;
    EXPECT_EQ(DescribeList(*DrawnList(*Symbol("TEST", c.Number, c.Angle, c.Scale), b.left, b.top, b.right, b.bottom)),
              c.Expected)
        << c.Label;
  }
}

TEST_F(SymbolDrawingTest, LibrarySymbolsAndTheWhiteBox) {
  // An unknown number draws the library's first symbol; an unknown library nothing.
  EXPECT_EQ(Drawn(*Symbol("TEST", 99), 100, 100), Drawn(*Symbol("TEST", 3), 100, 100));
  EXPECT_TRUE(Drawn(*Symbol("NOSUCH", 3), 100, 100).empty());

  // A sign that is not transparent gets a white box under the symbol, drawn without an outline.
  auto opaque = Symbol("TEST", 9);
  opaque->SignOutLine()->Sign()->Colors()->SetTransparent(false);
  opaque->SignOutLine()->SetBrushSign(1, 0x00FF00);
  const TDisplayListPtr list = DrawnList(*opaque, 10, 20, 100, 50);
  EXPECT_EQ(DescribeList(*list), (TStrings{"Rectangle 10,20 111,71", "Rectangle 10,20 111,71", "Line 10,20 110,70"}));
  const TDrawState& white = list->StateOf(list->Primitives()[0]);
  EXPECT_EQ(white.Pen->Style, PS_NULL);
  EXPECT_EQ(white.Brush->Color, 0xFFFFFF);
  EXPECT_EQ(list->StateOf(list->Primitives()[1]).Brush->Color, 0x00FF00);
}

TEST_F(SymbolDrawingTest, BuiltInLibraries) {
  // "$Groundwater" 11 is style 0, kind 7 at SX = 0 + 50 - 20, SY = 0 + 50 - 30 + 15.
  auto groundwater = Symbol("$Groundwater", 11);
  TRecordingContext direct(2000, 2000);
  DrawGW(*groundwater->SignOutLine(), &direct, nullptr, FWorld, 0, 0, 7, 30, 35, true);
  const TStrings expected = DescribeList(*direct.Finish());
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(Drawn(*groundwater, 100, 100), expected);

  // "$Consistency" 21: dashes 30 wide down the middle of the box (0, 0, 40, 45).
  EXPECT_EQ(Drawn(*Symbol("$Consistency", 21), 40, 45),
            (TStrings{"Rectangle 5,0 36,16", "Rectangle 5,20 36,36", "Rectangle 5,40 36,46"}));

  // "$Sampletypes" 1: the crossed frame of the box.
  EXPECT_EQ(Drawn(*Symbol("$Sampletypes", 1), 60, 80),
            (TStrings{"Rectangle 0,0 61,81", "Line 0,0 60,80", "Line 60,0 0,80"}));
}

// A "$Sampletypes" symbol passes its sign table on as the symbol table too, and the number of its
// main sign 1 as the symbol number: type 8 draws that symbol in the line's colour, just as a
// sample prepared for type 8 stores them there.
TEST_F(SymbolDrawingTest, SampleTypeEightFindsItsSymbolThroughTheSignTable) {
  const struct {
    const char* SignTable;
    std::uint16_t MainSign;
    TStrings Expected;
  } cases[] = {
      {"TEST", 9, {"Rectangle 10,20 71,101", "Line 10,20 70,100"}},
      {"TEST", 3, {"Line 10,60 70,60", "Ellipse 28,48 53,73"}},
      {"NOSUCH", 9, {}},
  };
  for (const auto& c : cases) {
    auto symbol = Symbol("$Sampletypes", 8);
    TGClass_MergedSign& defs = *symbol->SignOutLine()->Sign()->SignDefs();
    defs.SetSignTab(c.SignTable);
    defs.MainSign(1)->SetIndex(c.MainSign);
    const TDisplayListPtr list = DrawnList(*symbol, 10, 20, 60, 80);
    EXPECT_EQ(DescribeList(*list), c.Expected) << c.SignTable << " " << c.MainSign;
    if (c.MainSign == 9 && !list->Primitives().empty()) {
      EXPECT_EQ(list->StateOf(list->Primitives()[0]).Brush->Color, 0x0000FF);
    }
  }

  TSVO_SamplePic sample;
  sample.DrawType = 8;
  sample.SymbolNr = 9;
  auto prepared = TG_Varnik::CreateRoot<TGClass_GraphicSymbol>();
  prepared->PrepareFromSample(sample, "SIGNS", "TEST", *FLine);
  TRecordingContext direct(2000, 2000);
  DrawSample(Libraries(), &direct, nullptr, FWorld, 0, false, sample, *FLine, {10, 20, 70, 100}, "SIGNS", "TEST", true);
  const TStrings expected = DescribeList(*direct.Finish());
  EXPECT_EQ(expected, cases[0].Expected);
  EXPECT_EQ(DescribeList(*DrawnList(*prepared, 10, 20, 60, 80)), expected);
}

TEST_F(SymbolDrawingTest, ConsistencyBars) {
  const struct {
    std::int32_t Type, Y2;
    TStrings Expected;  // the device takes right and bottom edges in
  } cases[] = {
      {21, 56, {"Rectangle 85,0 116,16", "Rectangle 85,20 116,36", "Rectangle 85,40 116,56"}},
      {21, 45, {"Rectangle 85,0 116,16", "Rectangle 85,20 116,36", "Rectangle 85,40 116,46"}},
      {20, 25, {"Rectangle 85,3 116,7", "Rectangle 85,13 116,17"}},
      {30, 25, {"Rectangle 85,0 116,26"}},
      {0, 25, {}},
      {45, 25, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Kons(c.Type, c.Y2, 30), c.Expected) << c.Type << " " << c.Y2;
}

TEST_F(SymbolDrawingTest, SamplePictograms) {
  const struct {
    std::uint8_t Type;
    TRect32 Box;
    TStrings Expected;
  } cases[] = {
      // B - 100 lies above the top: the horizontal line runs along the top edge.
      {2,
       {0, 0, 60, 80},
       {"Rectangle 0,0 61,81", "Line 30,0 30,80", "Line 0,0 60,0", "Line 0,0 30,80", "Line 60,0 30,80"}},
      {2,
       {0, 0, 60, 300},
       {"Rectangle 0,0 61,301", "Line 30,0 30,300", "Line 0,200 60,200", "Line 0,200 30,300", "Line 60,200 30,300"}},
      // k = max((60 - 10) div 2, 10) = 25.
      {5, {0, 0, 60, 80}, {"Rectangle 0,0 61,81", "Line 30,0 30,80", "Polygon 30,80 55,30 5,30"}},
      {19, {0, 0, 60, 80}, {"Rectangle 0,0 61,81", "Line 60,0 0,80"}},
      {22, {0, 0, 60, 80}, {}},
  };
  for (const auto& c : cases) {
    TSVO_SamplePic sample;
    sample.DrawType = c.Type;
    TRecordingContext dc(2000, 2000);
    DrawSample(Libraries(), &dc, nullptr, FWorld, 0, false, sample, *FLine, c.Box, "", "", true);
    EXPECT_EQ(DescribeList(*dc.Finish()), c.Expected) << int(c.Type);
  }
}

TEST_F(SymbolDrawingTest, LayerFillsOfConsistencyAndSample) {
  // Without a sign library the fills draw their background and borders: the rectangles show.
  TDrawSign fill;
  fill.MainSign[0] = {0, 1};
  fill.MainSignC = 1;
  fill.BackColor = 0x00FF00;
  const TStrings entry1{"Polygon 118,0 145,0 145,50 118,50 118,0", "Line 118,0 118,50", "Line 145,0 145,50",
                        "Line 118,0 145,0", "Line 118,50 145,50"};
  TConsistencyRefs refs;
  ResetConsistencyRefs(refs);
  refs[1].DrawType = 43;
  refs[1].FillSign = fill;
  TRecordingContext kons(2000, 2000);
  DrawKons(Libraries(), &kons, nullptr, FWorld, 0, "", false, 100, 0, 50, 30, 0, refs, "", "", *FLine);
  EXPECT_EQ(DescribeList(*kons.Finish()), entry1);

  // Sample type 0: a black-on-white fill without sign takes the line's colour as background.
  TSVO_SamplePic sample;
  sample.FillSign = fill;
  sample.FillSign.BackColor = 0xFFFFFF;
  TRecordingContext dc(2000, 2000);
  DrawSample(Libraries(), &dc, nullptr, FWorld, 0, false, sample, *FLine, {0, 0, 50, 50}, "", "", true);
  const TDisplayListPtr list = dc.Finish();
  ASSERT_FALSE(list->Primitives().empty());
  EXPECT_EQ(DescribeList(*list)[0], "Polygon 0,0 50,0 50,50 0,50 0,0");
  EXPECT_EQ(list->StateOf(list->Primitives()[0]).Brush->Color, 0x0000FF);
}

TEST_F(SymbolDrawingTest, ExportAddsElementsInsteadOfDrawing) {
  auto group = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
  TRecordingContext dc(2000, 2000);
  DrawSymbolToWorld(Libraries(), &dc, group.get(), *Symbol("TEST", 3, 450, true), FWorld, 2, 0, 0, 1000, 1000);
  EXPECT_TRUE(dc.Finish()->Primitives().empty());
  EXPECT_EQ(DescribeExport(*group), (TStrings{"outline 250 250 750 750", "outline 500 500 141"}));
}

TEST_F(SymbolDrawingTest, ExportedConsistencyLinesFollowTheDevicesFigures) {
  // Types 1-19 and 44 draw decorated lines: into a group as outlines on the group's layer, arcs
  // by box and radials as on the device, filled circles as centre and rings.
  const struct {
    std::int32_t Type;
    std::size_t Count;
    TStrings First;
  } cases[] = {
      {4, 1, {"outline 100 0 100 100"}},
      {1, 12, {"outline 92 -1 112 19 97 0 97 18", "outline 82 17 102 37 97 36 97 18"}},
      {44, 12, {"outline 92 -1 112 19 97 0 97 18"}},
      {10, 16, {"outline 98 0 98 100", "outline 105 15 3", "outline 105 15 2", "outline 105 15 1"}},
  };
  for (const auto& c : cases) {
    TConsistencyRefs refs;
    ResetConsistencyRefs(refs);
    refs[0].DrawType = c.Type;
    auto group = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
    TRecordingContext dc(2000, 2000);
    DrawKons(Libraries(), &dc, group.get(), FWorld, 3, "", false, 100, 0, 100, 30, 0, refs, "", "", *FLine);
    EXPECT_TRUE(dc.Finish()->Primitives().empty()) << c.Type;
    TStrings exported = DescribeExport(*group);
    EXPECT_EQ(exported.size(), c.Count) << c.Type;
    exported.resize(std::min(exported.size(), c.First.size()));
    EXPECT_EQ(exported, c.First) << c.Type;
    for (std::int32_t i = 0; i < group->Elements()->Count(); ++i) {
      const auto* element = dynamic_cast<const TGClass_GrfExpElement*>(group->Elements()->CollectionItemClass(i));
      EXPECT_EQ(element->GrfExpBaseInfo()->Layer(), 3) << c.Type;
    }
  }
}

// Samples and consistency marks let a failed primitive pass, but their layer fills (sample type 0,
// consistency type 43) and symbols swallow their own: the fill ends, the next entry still draws.
// Either way what was recorded stays and the device is as before.
TEST_F(SymbolDrawingTest, FailuresPassOrAreSwallowedByWhoDrawsThem) {
  TDrawSign fill;
  fill.Reset();
  fill.BackColor = 0x00FF00;
  const auto sample = [&](std::uint8_t Type) {
    return [this, Type, fill](TDeviceContext& DC) {
      TSVO_SamplePic picture;
      picture.DrawType = Type;
      picture.FillSign = fill;
      picture.SymbolNr = 9;
      DrawSample(Libraries(), &DC, nullptr, FWorld, 0, false, picture, *FLine, {0, 0, 50, 50}, "", "TEST", true);
    };
  };
  const auto kons = [&](std::int32_t First, std::int32_t Second) {
    return [this, First, Second, fill](TDeviceContext& DC) {
      TConsistencyRefs refs;
      ResetConsistencyRefs(refs);
      refs[0].DrawType = First;
      refs[1].DrawType = Second;
      refs[0].FillSign = fill;
      refs[0].SymbolNr = 9;
      DrawKons(Libraries(), &DC, nullptr, FWorld, 0, "", false, 100, 0, 50, 30, 0, refs, "TEST", "", *FLine);
    };
  };
  const TStrings fillRect{"Polygon 85,0 112,0 112,50 85,50 85,0", "Line 85,0 85,50", "Line 112,0 112,50",
                          "Line 85,0 112,0", "Line 85,50 112,50"};
  const struct {
    const char* Label;
    std::function<void(TDeviceContext&)> Draw;
    std::uint32_t Skip;  // primitives recorded before the failure; every later one fails too
    bool Raises;
    TStrings Recorded;
  } cases[] = {
      {"sample 21: its circle", sample(21), 1, true, {"Rectangle 0,0 51,51"}},
      {"sample 1: its second line", sample(1), 2, true, {"Rectangle 0,0 51,51", "Line 0,0 50,50"}},
      {"sample 0: a border of its fill", sample(0), 1, false, {"Polygon 0,0 50,0 50,50 0,50 0,0"}},
      {"sample 8: a line of its symbol", sample(8), 1, false, {"Rectangle 0,0 51,51"}},
      {"consistency 21: its second dash", kons(21, 0), 1, true, {"Rectangle 85,0 116,16"}},
      {"consistency 43: a border of the fill", kons(43, 0), 1, false, {fillRect[0]}},
      {"consistency 43, 21: a dash after the fill", kons(43, 21), 5, true, fillRect},
      // The symbol in the box of side 15 at (93, 43): its filled rectangle stands, its line fails.
      {"consistency 42: the symbol's line", kons(42, 0), 1, false, {"Rectangle 93,43 109,59"}},
      // A decorated line swallows its own errors.
      {"consistency 4: its line", kons(4, 0), 0, false, {}},
  };
  const TPen pen = CreatePen({PS_DASH, 3, 0xFF0000, {}});
  const TBrush brush = CreateSolidBrush(0x00FF00);
  const auto clip = std::make_shared<const TRegion>(TRegion::FromRect({0, 0, 1500, 1500}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    TRecordingContext dc(2000, 2000);
    dc.SelectPen(pen);
    dc.SelectBrush(brush);
    dc.SetROP2(R2_XORPEN);
    dc.SetTextColor(0x123456);
    dc.SetBkColor(0x654321);
    dc.SelectClipRegion(clip);
    {
      TPrimitiveFailure failure(c.Skip);
      if (c.Raises)
        EXPECT_THROW(c.Draw(dc), EVarnikError);
      else
        EXPECT_NO_THROW(c.Draw(dc));
    }
    EXPECT_EQ(dc.State().Pen, pen);
    EXPECT_EQ(dc.State().Brush, brush);
    EXPECT_EQ(dc.State().Mix, R2_XORPEN);
    EXPECT_EQ(dc.State().TextColor, 0x123456u);
    EXPECT_EQ(dc.State().BackgroundColor, 0x654321u);
    EXPECT_EQ(dc.State().ClipRegion, clip);
    EXPECT_EQ(DescribeList(*dc.Finish()), c.Recorded);
  }
}

TEST_F(SymbolDrawingTest, FailingPrimitives) {
  // The symbol swallows the error, keeps what was drawn and puts the device back.
  {
    TRecordingContext dc(2000, 2000);
    const TDeviceState before = dc.State();
    TPrimitiveFailure failure(1);
    EXPECT_NO_THROW(DrawSymbolToWorld(Libraries(), &dc, nullptr, *Symbol("TEST", 3), FWorld, 0, 0, 0, 100, 100));
    EXPECT_EQ(dc.State().Pen, before.Pen);
    EXPECT_EQ(dc.State().Brush, before.Brush);
    EXPECT_EQ(DescribeList(*dc.Finish()), (TStrings{"Line 0,50 100,50"}));
  }
  // Samples and consistency marks let it pass, the device put back all the same.
  TRecordingContext dc(2000, 2000);
  const TDeviceState before = dc.State();
  TSVO_SamplePic sample;
  sample.DrawType = 21;
  TConsistencyRefs refs;
  ResetConsistencyRefs(refs);
  refs[0].DrawType = 21;
  TPrimitiveFailure failure(0);
  EXPECT_THROW(DrawSample(Libraries(), &dc, nullptr, FWorld, 0, false, sample, *FLine, {0, 0, 50, 50}, "", "", true),
               EVarnikError);
  EXPECT_THROW(DrawKons(Libraries(), &dc, nullptr, FWorld, 0, "", false, 100, 0, 50, 30, 0, refs, "", "", *FLine),
               EVarnikError);
  EXPECT_EQ(dc.State().Pen, before.Pen);
  EXPECT_EQ(dc.State().Brush, before.Brush);
  EXPECT_EQ(dc.State().BackgroundColor, before.BackgroundColor);
  EXPECT_EQ(dc.State().TextColor, before.TextColor);
}

}  // namespace
}  // namespace varnik
