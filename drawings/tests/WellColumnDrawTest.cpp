// The well column's page drawing through a recording canvas: every element recipe on a fixed
// element, the page's passes and orders, the kind-21 alternation, the casing style that stays,
// and a size that is not a number.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/util/FileFunctions.h"
#include "core/util/MathFunctions.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "drawings/logs/DrawWellElements.h"
#include "drawings/logs/WellConstructionPictures.h"
#include "drawings/logs/WellRecipes.h"
#include "drawings/tests/support/DemoWellDictionaries.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/WellColumnTestFrame.h"
#include "graphics/styles/ExportModel.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DemoBoreholes.h"
#include "objects/tests/support/ClassesProvided.h"
#include "objects/tests/support/FreshDemoDatabase.h"

namespace varnik {
namespace {

std::string Coords(const TRect32& R) {
  return std::to_string(R.left) + "," + std::to_string(R.top) + "," + std::to_string(R.right) + "," +
         std::to_string(R.bottom);
}

std::string Figure(const TWellFigureStyle& S) {
  auto colour = [](std::int32_t c) {
    return c == TWellFigureStyle::kCasingColour ? std::string("casing")
           : c == TWellFigureStyle::kStyleDefault ? std::string("default")
                                                   : std::to_string(c);
  };
  return " fill=" + colour(S.FillColour) + (S.Filled ? "" : "(no)") + " out=" + colour(S.OutlineColour) + " s" +
         std::to_string(S.OutlineStyle);
}

// Depth in metres to paper: 100 units a metre, the page from PageBeg to PageEnd at Y 0.
class TRecordingCanvas : public IWellCanvas {
 public:
  double PageBeg = 0, PageEnd = 10;
  TRect32 Area{0, 0, 100000, 100000};
  std::uint8_t Style = 1;
  std::vector<std::string> Calls;

  bool PageY(double Top, double Bottom, std::int32_t& Y1, std::int32_t& Y2) override {
    if (!(Bottom > PageBeg) || !(Top < PageEnd)) return false;
    Y1 = RoundHalfEvenInt32((std::max(Top, PageBeg) - PageBeg) * 100);
    Y2 = RoundHalfEvenInt32((std::min(Bottom, PageEnd) - PageBeg) * 100);
    return true;
  }
  TRect32 PaperArea() override { return Area; }
  void FillInterval(const TRect32& R, const TDrawSign& Sign, std::int32_t LineType, bool Borehole) override {
    Calls.push_back(std::string(Borehole ? "Borehole(" : "BackFill(") + Coords(R) + " lt" + std::to_string(LineType) +
                    " c" + std::to_string(Sign.BackColor) + ")");
  }
  void Fill(const TRect32& R, const TDrawSign&, bool Transparent, bool Fill0) override {
    Calls.push_back(std::string(Fill0 ? "Fill0(" : "Fill(") + Coords(R) + (Transparent ? " t" : "") + " s" +
                    std::to_string(Style) + ")");
  }
  void SetCasingStyle(std::uint8_t S) override {
    Style = S;
    Calls.push_back("Style(" + std::to_string(S) + ")");
  }
  void Line(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override {
    Calls.push_back("Line(" + Coords({X1, Y1, X2, Y2}) + " s" + std::to_string(Style) + ")");
  }
  void Arc(const TRect32& Box, const TPoint32& S, const TPoint32& E) override {
    Calls.push_back("Arc(" + Coords(Box) + "; " + Coords({S.x, S.y, E.x, E.y}) + ")");
  }
  void Rect(const TRect32& R, const TWellFigureStyle& S) override {
    Calls.push_back("Rect(" + Coords(R) + Figure(S) + ")");
  }
  void Triangle(std::int32_t X, std::int32_t Y, std::int32_t a, std::int32_t b, std::int32_t o,
                const TWellFigureStyle& S) override {
    Calls.push_back("Tri(" + Coords({X, Y, a, b}) + "," + std::to_string(o) + Figure(S) + ")");
  }
  void Circle(std::int32_t X, std::int32_t Y, std::int32_t R, const TWellFigureStyle& S) override {
    Calls.push_back("Circle(" + std::to_string(X) + "," + std::to_string(Y) + "," + std::to_string(R) + Figure(S) +
                    ")");
  }
  void Polygon(std::span<const TPoint32> Points, const TDrawSign&, bool Outline) override {
    std::string text = "Poly(";
    for (const TPoint32& p : Points) text += std::to_string(p.x) + " " + std::to_string(p.y) + ";";
    Calls.push_back(text + (Outline ? " outline" : "") + ")");
  }
  void GroundwaterMark(std::int32_t X, std::int32_t Y, std::int32_t Colour) override {
    Calls.push_back("GW(" + std::to_string(X) + "," + std::to_string(Y) + "," + std::to_string(Colour) + ")");
  }
  void Symbol(const TRect32& LTWH, std::uint8_t SymbolNr, const TDrawSign&) override {
    Calls.push_back("Sym(" + Coords(LTWH) + " #" + std::to_string(SymbolNr) + " s" + std::to_string(Style) +
                    ")");
  }
  void CenterLine(std::int32_t X, std::int32_t Y1, std::int32_t Y2) override {
    Calls.push_back("Center(" + std::to_string(X) + "," + std::to_string(Y1) + "," + std::to_string(Y2) + ")");
  }
};

// XPos 1000, the axis at 100, one paper unit per millimetre; string n lies 20 units further
// right per string.
TWellPageGeometry Geometry() {
  TWellPageGeometry g;
  g.XPos = 1000;
  g.CenterX = 100;
  g.WellLeft = 1020;
  g.WellRight = 1180;
  g.BlFactor = 1;
  g.HorUCS = 1;
  g.StringAxis = [](std::int32_t n, double o) { return 100 + 20 * (n - 1) + RoundHalfEvenInt32(o); };
  g.WallColor = 777;
  return g;
}

TDrawSign Sign(bool Transparent, std::uint32_t SignColor = 4242) {
  TDrawSign sign{};
  sign.Transparent = Transparent;
  sign.SignColor = SignColor;
  return sign;
}

std::unique_ptr<TSVO_WellPic> Pic(std::uint8_t DrawType, double HG, double LG, double Dum, double Ws,
                                  std::uint8_t Order = 1, std::uint8_t Folge = 1, double HGBLDum = 0) {
  return std::make_unique<TSVO_WellPic>(Folge, HG, LG, Dum, HGBLDum, Ws, Sign(true), DrawType, Order, 2, 9);
}

// The fixed element: string 1 from 1 m to 3 m, 40 mm wide, wall 4 mm: (1080, 100, 1120, 300).
std::vector<std::string> DrawFixed(std::uint8_t DrawType, double Ws = 4, bool WallThickness = false,
                                   double Dum = 40, double LG = 3, double HGBLDum = 0) {
  TRecordingCanvas canvas;
  TWellPageGeometry g = Geometry();
  g.DrawWallThickness = WallThickness;
  TWellPageState state;
  auto pic = Pic(DrawType, 1, LG, Dum, Ws, 1, 1, HGBLDum);
  TRect32 r{};
  canvas.PageY(pic->HG, pic->LG, r.top, r.bottom);
  const std::int32_t half = RoundHalfEvenInt32(Dum / 2);
  r.left = 1100 - half;
  r.right = 1100 + half;
  DrawWellElement(canvas, g, state, *pic, r);
  return canvas.Calls;
}

using TCalls = std::vector<std::string>;

TEST(WellColumnDrawTest, RecipeTable) {
  struct TRow {
    std::uint8_t DrawType;
    double Ws;
    bool WallThickness;
    TCalls Expected;
  };
  const std::vector<TRow> rows = {
      {0, 4, false, {}},
      {22, 4, false, {}},
      {1, 4, false, {"Style(2)", "Fill(1080,100,1120,300 t s2)"}},
      {1, 4, true, {"Rect(1080,100,1120,300 fill=777 out=casing s1)", "Style(2)", "Fill(1084,100,1116,300 t s2)"}},
      // A negative thickness is paper units, whatever the scale.
      {1, -3, true, {"Rect(1080,100,1120,300 fill=777 out=casing s1)", "Style(2)", "Fill(1083,100,1117,300 t s2)"}},
      {2, 4, false, {"Style(2)", "Line(1080,100,1080,300 s2)", "Line(1120,100,1120,300 s2)"}},
      {3, 4, false, {"Style(2)", "Fill(1080,100,1084,300 s2)", "Fill(1116,100,1120,300 t s2)"}},
      {4, 4, false, {"GW(1080,100,4242)"}},
      {5, 4, false, {"Style(2)", "Poly(1080 100;1120 100;1102 300;1098 300;1080 100; outline)"}},
      {6, 4, false, {"Style(2)", "Poly(1080 100;1120 100;1100 300;1080 100; outline)"}},
      {7, 4, false, {"Style(2)", "Sym(1080,100,40,200 #9 s2)"}},
      {8, 4, false,
       {"Style(2)", "Poly(1080 100;1120 100;1102 300;1098 300;1080 100;)", "Line(1080,100,1098,300 s2)",
        "Line(1120,100,1102,300 s2)"}},
      {10, 4, false,
       {"Poly(1080 279;1096 300;1120 279; outline)", "Poly(1080 279;1096 300;1120 279;1096 300;1104 300;1120 279;)",
        "Line(1100,279,1100,280 s1)", "Line(1100,283,1100,284 s1)", "Line(1100,287,1100,288 s1)",
        "Line(1100,291,1100,292 s1)", "Line(1100,295,1100,296 s1)", "Style(2)", "Line(1080,279,1096,300 s2)",
        "Line(1120,279,1104,300 s2)", "Line(1096,300,1104,300 s2)", "Fill(1080,100,1120,279 s2)",
        "Line(1100,100,1100,279 s2)"}},
      {11, 4, false,
       {"Rect(1080,100,1120,300 fill=16777215 out=casing s1)", "Style(2)", "Line(1080,100,1120,100 s2)",
        "Line(1080,300,1120,300 s2)", "Fill(1080,100,1084,300 s2)", "Fill(1116,100,1120,300 s2)"}},
      {11, 0, false,
       {"Rect(1080,100,1120,300 fill=16777215 out=casing s1)", "Style(2)", "Line(1080,100,1120,100 s2)",
        "Line(1080,300,1120,300 s2)", "Fill(1080,100,1085,300 s2)", "Fill(1115,100,1120,300 s2)"}},
      {12, 4, false,
       {"Style(2)", "Arc(1120,100,1020,200; 1120,150,1070,100)", "Line(1120,150,1120,300 s2)",
        "Line(1080,150,1080,300 s2)", "Line(1080,300,1120,300 s2)", "Arc(1080,140,1060,160; 1080,150,1070,140)",
        "Line(1070,100,1058,100 s2)", "Line(1070,140,1058,140 s2)", "Line(1058,100,1058,140 s2)",
        "Fill(1054,96,1058,144 s2)", "Fill(1058,96,1062,100 s2)", "Fill(1058,140,1062,144 s2)"}},
      {13, 4, false,
       {"Style(2)", "Fill(1080,100,1084,300 s2)", "Fill(1116,100,1120,300 s2)", "Fill(1076,100,1124,104 s2)",
        "Fill(1080,296,1120,300 s2)", "Rect(1100,167,1110,67 fill=777 out=casing s1)",
        "Tri(1105,34,10,33,3 fill=777 out=casing s1)"}},
      {14, 4, false,
       {"Rect(1080,100,1084,300 fill=16711680 out=casing s1)", "Rect(1120,100,1116,300 fill=255 out=255 s1)"}},
      {14, 0, false,
       {"Rect(1080,100,1093,300 fill=16711680 out=casing s1)", "Rect(1120,100,1107,300 fill=255 out=255 s1)"}},
      {15, 4, false,
       {"Tri(1100,200,20,100,1 fill=0 out=0 s1)", "Tri(1100,200,20,100,3 fill=0 out=0 s1)"}},
      // r = 100: three radii do not fit into 40 units, no circle.
      {16, 4, false, {"Fill(1080,100,1120,300 s1)"}},
      {17, 4, false,
       {"Fill(1080,100,1120,300 s1)", "Fill(1080,225,1120,200 s1)", "Line(1082,225,1082,200 s1)",
        "Line(1086,225,1086,200 s1)", "Line(1090,225,1090,200 s1)", "Line(1094,225,1094,200 s1)",
        "Line(1098,225,1098,200 s1)", "Line(1102,225,1102,200 s1)", "Line(1106,225,1106,200 s1)",
        "Line(1110,225,1110,200 s1)", "Line(1114,225,1114,200 s1)", "Line(1118,225,1118,200 s1)"}},
      {18, 4, false, {"Fill(1084,100,1124,300 t s1)"}},
      {19, 4, false, {"Fill(1076,100,1116,300 t s1)"}},
      {18, 0, false, {"Fill(1080,100,1120,300 t s1)"}},
      {21, 4, false,
       {"Line(1046,60,1096,60 s1)", "Style(2)", "Fill(1036,100,1056,300 t s2)", "Line(1046,100,1046,60 s2)"}},
  };
  for (const TRow& row : rows)
    EXPECT_EQ(DrawFixed(row.DrawType, row.Ws, row.WallThickness), row.Expected)
        << "kind " << int(row.DrawType) << " Ws " << row.Ws;
}

TEST(WellColumnDrawTest, TrianglePairsAndBars) {
  // Ws 40: hw 40, a 10, n = 180 / 30 = 6, p = 30: the ends, then five between.
  TCalls expected;
  for (const std::int32_t y : {110, 290, 140, 170, 200, 230, 260}) {
    expected.push_back("Tri(1040," + std::to_string(y) + ",10,40,4 fill=default out=casing s1)");
    expected.push_back("Tri(1160," + std::to_string(y) + ",10,40,2 fill=default out=casing s1)");
  }
  EXPECT_EQ(DrawFixed(9, 40), expected);
  // Too short for two pairs: one in the middle.
  EXPECT_EQ(DrawFixed(9, 40, false, 40, 1.25),
            (TCalls{"Tri(1040,112,10,40,4 fill=default out=casing s1)", "Tri(1160,112,10,40,2 fill=default out=casing s1)"}));

  // Ws 4: hw = 4 × 10 = 40, k 5, n = 200 / 15 = 13 bars centred on the left edge, then the bottom.
  const TCalls bars = DrawFixed(20, 4);
  ASSERT_EQ(bars.size(), 14u);
  EXPECT_EQ(bars[0], "Fill0(1060,100,1100,105 t s1)");
  EXPECT_EQ(bars[12], "Fill0(1060,280,1100,285 t s1)");
  EXPECT_EQ(bars[13], "Fill0(1060,295,1100,300 t s1)");
  // Without Ws the borehole's diameter at the top: 160 / 2 = 80, k 10, n 6.
  const TCalls byBorehole = DrawFixed(20, 0, false, 40, 3, 160);
  ASSERT_EQ(byBorehole.size(), 7u);
  EXPECT_EQ(byBorehole[1], "Fill0(1060,130,1100,140 t s1)");
}

TEST(WellColumnDrawTest, ZeroSizeKinds) {
  // a = 0, r = 0 and k = 0 would divide by zero: no triangles, the band without circles, no bars.
  EXPECT_EQ(DrawFixed(9, 3), TCalls{});
  EXPECT_EQ(DrawFixed(16, 4, false, 40, 1.001), TCalls{"Fill(1080,100,1120,100 s1)"});
  EXPECT_EQ(DrawFixed(20, 0, false, 6), TCalls{});
  // Kind 12 only when narrower than tall.
  EXPECT_EQ(DrawFixed(12, 4, false, 300), TCalls{});
  // Kind 21 without a diameter draws nothing.
  EXPECT_EQ(DrawFixed(21, 4, false, 0), TCalls{});
}

TEST(WellColumnDrawTest, GroundwaterMarkIsBlackWithoutColours) {
  TRecordingCanvas canvas;
  TWellPageGeometry g = Geometry();
  g.DrawColors = false;
  TWellPageState state;
  DrawWellElement(canvas, g, state, *Pic(4, 1, 3, 40, 4), {1080, 100, 1120, 300});
  EXPECT_EQ(canvas.Calls, TCalls{"GW(1080,100,0)"});
}

TEST(WellColumnDrawTest, CircleRowVisitsOnlyThePaper) {
  // H 10: r 5, three radii 15 a circle; the first at L + Round(7.5), the i-th at L + 15 i - 8.
  EXPECT_EQ(DrawFixed(16, 4, false, 40, 1.1),
            (TCalls{"Fill(1080,100,1120,110 s1)", "Circle(1088,105,5 fill=default(no) out=default s1)",
                    "Circle(1102,105,5 fill=default(no) out=default s1)"}));
  // A stored diameter of 6 km: a million circles, of which those on the paper are drawn.
  TRecordingCanvas canvas;
  canvas.Area = {0, 0, 2000, 3000};
  TWellPageGeometry g = Geometry();
  TWellPageState state;
  auto pic = Pic(16, 1, 1.1, 6e6, 4);
  DrawWellElement(canvas, g, state, *pic, {-2'999'000, 100, 3'001'000, 110});
  ASSERT_EQ(canvas.Calls.size(), 1u + 2000 / 15 + 1);
  EXPECT_EQ(canvas.Calls[1], "Circle(2,105,5 fill=default(no) out=default s1)");
  // Kind 17's hatch lines likewise.
  canvas.Calls.clear();
  auto band = Pic(17, 1, 3, 6e6, 4);
  DrawWellElement(canvas, g, state, *band, {-2'999'000, 100, 3'001'000, 300});
  EXPECT_EQ(canvas.Calls.size(), 2u + 2000 / 4);
  EXPECT_EQ(canvas.Calls[2], "Line(2,225,2,200 s1)");
}

TSVO_BackFillPic* AddInterval(TSVO_BackFillPics& List, double From, double To, double Diameter,
                              bool NoDraw = false, std::uint32_t Colour = 0) {
  TDrawSign sign{};
  sign.BackColor = Colour;
  TSVO_BackFillPic* p = List.Insert(std::make_unique<TSVO_BackFillPic>(From, To, Diameter, sign, 3));
  if (NoDraw) p->DrawElType = svowpdt_nodraw;
  return p;
}

TEST(WellColumnDrawTest, PagePasses) {
  TSVO_DrawWellElements e;
  AddInterval(e.BoreholeElements, 0, 2, 200, false, 1);
  // Without a diameter: the casing it overlaps (string 2, axis 120, 40 wide) ± 10.
  AddInterval(e.BoreholeElements, 2, 4, 0, false, 2);
  // Neither diameter nor casing: the well drawing.
  AddInterval(e.BoreholeElements, 8, 9, 0, false, 3);
  AddInterval(e.BoreholeElements, 9, 9.5, 100, true, 4);
  AddInterval(e.BoreholeElements, 9.5, 10, 100, false, 5);
  AddInterval(e.BackFillElements, 0, 1, 150, true, 6);
  AddInterval(e.BackFillElements, 1, 2, 150, false, 7);
  e.CasingElements.Insert(Pic(2, 3, 5, 40, 4, 3, 2));
  e.CasingElements.Insert(Pic(2, 3, 5, 40, 4, 0, 2));
  e.CasingElements.Insert(Pic(2, 3, 5, 40, 4, 8, 2));
  e.SpecialElements.Insert(Pic(14, 3, 3, 0, 1, 3));
  e.SpecialElements.Insert(Pic(14, 1, 2, 10, 1, 1));
  TSVO_WellPic* hidden = e.SpecialElements.Insert(Pic(14, 1, 2, 10, 1, 1));
  hidden->DrawElType = svowpdt_nodraw;
  TRecordingCanvas canvas;
  TWellPageGeometry g = Geometry();
  g.DrawCenterLine = true;
  bool texts = false;
  DrawWellPage(canvas, g, e, [&] {
    texts = true;
    canvas.Calls.push_back("Texts");
  });
  EXPECT_TRUE(texts);
  const TCalls expected = {
      "Borehole(1000,0,1200,200 lt3 c1)",
      "Borehole(1090,200,1150,400 lt3 c2)",
      "Borehole(1020,800,1180,900 lt3 c3)",
      // The back fill ends at its first interval: nothing.
      // Order 1: the special element on the axis.
      "Rect(1095,100,1096,200 fill=16711680 out=casing s1)",
      "Rect(1105,100,1104,200 fill=255 out=255 s1)",
      // Order 3: special (0 wide, 0 high: widened to 1 × 1) before casing.
      "Rect(1100,300,1101,301 fill=16711680 out=casing s1)",
      "Rect(1101,300,1100,301 fill=255 out=255 s1)",
      "Style(2)",
      "Line(1100,300,1100,500 s2)",
      "Line(1140,300,1140,500 s2)",
      "Texts",
      // Every interval's centre line, also the one not drawn.
      "Center(1100,0,200)",
      "Center(1120,200,400)",
      "Center(1100,800,900)",
      "Center(1100,900,950)",
      "Center(1100,950,1000)",
  };
  EXPECT_EQ(canvas.Calls, expected);
}

TEST(WellColumnDrawTest, SideTubesAlternateAndCasingStyleStays) {
  TSVO_DrawWellElements e;
  e.CasingElements.Insert(Pic(21, 1, 3, 40, 4));
  // Counted though not drawn (no diameter): the third goes left again.
  e.CasingElements.Insert(Pic(21, 4, 5, 0, 4));
  e.CasingElements.Insert(Pic(21, 6, 7, 40, 4));
  // A second page starts its count anew.
  TRecordingCanvas canvas;
  DrawWellPage(canvas, Geometry(), e, {});
  const TCalls expected = {
      "Line(1046,60,1096,60 s1)",  "Style(2)", "Fill(1036,100,1056,300 t s2)", "Line(1046,100,1046,60 s2)",
      "Line(1046,560,1096,560 s2)", "Style(2)", "Fill(1036,600,1056,700 t s2)", "Line(1046,600,1046,560 s2)",
  };
  EXPECT_EQ(canvas.Calls, expected);
  canvas.Calls.clear();
  canvas.PageBeg = 3.5;
  DrawWellPage(canvas, Geometry(), e, {});
  ASSERT_FALSE(canvas.Calls.empty());
  EXPECT_EQ(canvas.Calls.front(), "Line(1154,210,1104,210 s2)");

  // Kind 10's dashes and kind 17's hatch take the style the element before them left.
  TSVO_DrawWellElements styled;
  auto first = Pic(2, 1, 3, 40, 4);
  first->LineType = 5;
  styled.CasingElements.Insert(std::move(first));
  styled.CasingElements.Insert(Pic(10, 4, 6, 40, 4));
  TRecordingCanvas second;
  DrawWellPage(second, Geometry(), styled, {});
  ASSERT_GE(second.Calls.size(), 6u);
  EXPECT_EQ(second.Calls[5], "Line(1100,579,1100,580 s5)");
}

TEST(WellColumnDrawTest, NotFiniteStopsThePage) {
  TSVO_DrawWellElements e;
  AddInterval(e.BoreholeElements, 0, 2, 200);
  e.CasingElements.Insert(Pic(2, 1, 2, 40, 4));
  e.CasingElements.Insert(Pic(2, 3, 4, std::numeric_limits<double>::quiet_NaN(), 4));
  e.CasingElements.Insert(Pic(2, 5, 6, 40, 4));
  TRecordingCanvas canvas;
  EXPECT_THROW(DrawWellPage(canvas, Geometry(), e, {}), EWellNotFinite);
  // What came before stays; nothing after.
  EXPECT_EQ(canvas.Calls, (TCalls{"Borehole(1000,0,1200,200 lt3 c0)", "Style(2)", "Line(1080,100,1080,200 s2)",
                                  "Line(1120,100,1120,200 s2)"}));
  // A horizontal scale that is no number stops before anything is drawn.
  TWellPageGeometry g = Geometry();
  g.HorUCS = std::numeric_limits<double>::infinity();
  canvas.Calls.clear();
  EXPECT_THROW(DrawWellPage(canvas, g, e, {}), EWellNotFinite);
  EXPECT_TRUE(canvas.Calls.empty());
  // A thickness that is no number, within a recipe.
  TWellPageState state;
  auto pipe = Pic(1, 1, 2, 40, std::numeric_limits<double>::infinity());
  TWellPageGeometry wall = Geometry();
  wall.DrawWallThickness = true;
  EXPECT_THROW(DrawWellElement(canvas, wall, state, *pipe, {1080, 100, 1120, 200}), EWellNotFinite);
}

}  // namespace
}  // namespace varnik

// ---- The element in the test frame, drawn at one pixel per paper unit ----

namespace varnik {
namespace {

constexpr TColorRef kWhitePixel = 0xFFFFFF, kBoreColour = 0x00C000, kCasingColour = 0x0000C0,
                    kScreenColour = 0xC00000, kMagenta = 0xFF00FF;

TDrawSign SolidDrawSign(std::uint32_t Colour) {
  TDrawSign sign{};
  sign.MainSignC = 1;
  sign.BackColor = Colour;
  return sign;
}

class WellColumnPageTest : public TWellColumnTest {
 protected:
  // The shape of demonstration borehole B3: a 300 mm hole to 20 m, a 125 mm casing to 14 m and
  // its screen from 14 m to 19 m on string 1, at 1:10 across (a paper unit a millimetre).
  void SetB3Shape() {
    HorScale().SetScale(10);
    SetWell(0, 20, 300);
    TSVO_DrawWellElements& e = Elements();
    // B3's strings: the first 150 mm from the hole's left side.
    e.CasingLeftStart = 150;
    e.CasingDistance = 212.5;
    e.BoreholeElements.Insert(std::make_unique<TSVO_BackFillPic>(0, 20, 300, SolidDrawSign(kBoreColour), -1));
    e.CasingElements.Insert(
        std::make_unique<TSVO_WellPic>(1, 0, 14, 125, 300, 0, SolidDrawSign(kCasingColour), 1, 2, 1, 0));
    e.CasingElements.Insert(
        std::make_unique<TSVO_WellPic>(1, 14, 19, 125, 300, 0, SolidDrawSign(kScreenColour), 1, 2, 1, 0));
    Calculate();
  }
  const TWO_System FWorld = TWO_System::CreatePage(kWellPageWidth, kWellPageHeight);
};

TEST_F(WellColumnPageTest, B3ShapeAtItsRowsAndColumns) {
  SetB3Shape();
  ASSERT_TRUE(FColumn->CalcOK);
  TRasterContext dc(kWellPageWidth, kWellPageHeight);
  FColumn->DrawToDevice(&dc, nullptr, FWorld, TGL_DrawOptions{});
  const std::int32_t top = FColumn->GetNullBaseLine();
  // The axis at XPos 100 + BasePX 150 + 150; the hole 300 wide, the casing Round(62.5) = 62 each side.
  const std::int32_t axis = 400;
  struct TProbe {
    std::int32_t X, Y;
    TColorRef Colour;
  };
  const TProbe probes[] = {
      {axis - 140, top + 50, kBoreColour},        {axis + 140, top + 1950, kBoreColour},
      {axis - 160, top + 50, kWhitePixel},        {axis + 160, top + 1000, kWhitePixel},
      {axis - 55, top + 10, kCasingColour},       {axis + 55, top + 1390, kCasingColour},
      {axis, top + 1410, kScreenColour},          {axis + 55, top + 1890, kScreenColour},
      {axis, top + 1910, kBoreColour},            {axis - 70, top + 1600, kBoreColour},
      {axis, top + 2010, kWhitePixel},
  };
  for (const TProbe& p : probes) EXPECT_EQ(dc.Pixel(p.X, p.Y), p.Colour) << p.X << "," << p.Y;
}

TEST_F(WellColumnPageTest, ANotFiniteDiameterDrawsTheMagentaMarkAndStops) {
  SetB3Shape();
  ASSERT_TRUE(FColumn->CalcOK);
  Elements().CasingElements.Insert(std::make_unique<TSVO_WellPic>(1, 5, 6, std::numeric_limits<double>::quiet_NaN(),
                                                                   300, 0, SolidDrawSign(kScreenColour), 1, 3, 1, 0));
  Elements().CasingElements.Insert(
      std::make_unique<TSVO_WellPic>(1, 8, 9, 125, 300, 0, SolidDrawSign(kScreenColour), 1, 4, 1, 0));
  TRasterContext dc(kWellPageWidth, kWellPageHeight);
  EXPECT_NO_THROW(FColumn->DrawToDevice(&dc, nullptr, FWorld, TGL_DrawOptions{}));
  const std::int32_t top = FColumn->GetNullBaseLine();
  // Orders 1 and 2 are on the paper; order 4 after the failure is not.
  EXPECT_EQ(dc.Pixel(400, top + 50), kCasingColour);
  EXPECT_EQ(dc.Pixel(400, top + 850), kCasingColour);
  std::int32_t magenta = 0;
  for (std::int32_t y = 0; y < kWellPageHeight; ++y)
    for (std::int32_t x = 0; x < 1200; ++x) magenta += dc.Pixel(x, y) == kMagenta ? 1 : 0;
  EXPECT_GT(magenta, 0);
  // The layout's next element draws on: an uncalculated one, its error mark.
  TGClass_DrawWell* next = FFrame->AddChild<TGClass_DrawWell>();
  next->SetElementPosition(1200, 0, 600, 1000);
  next->DrawToDevice(&dc, nullptr, FWorld, TGL_DrawOptions{});
  std::int32_t drawn = 0;
  for (std::int32_t y = 0; y <= 1000; ++y)
    for (std::int32_t x = 1200; x <= 1800; ++x) drawn += dc.Pixel(x, y) != kWhitePixel ? 1 : 0;
  EXPECT_GT(drawn, 0);
}

TEST_F(WellColumnPageTest, IntoTheExportBlockAndAcrossAHugeDiameter) {
  SetB3Shape();
  // A row of circles 6 km wide: only those on the paper are visited.
  Elements().SpecialElements.Insert(
      std::make_unique<TSVO_WellPic>(1, 2, 2.1, 6e6, 0, 0, SolidDrawSign(kScreenColour), 16, 5, 1, 0));
  TRasterContext dc(kWellPageWidth, kWellPageHeight);
  FColumn->DrawToDevice(&dc, nullptr, FWorld, TGL_DrawOptions{});
  const std::int32_t top = FColumn->GetNullBaseLine();
  EXPECT_EQ(dc.Pixel(1000, top + 201), kScreenColour);
  EXPECT_EQ(dc.Pixel(400, top + 1950), kBoreColour);

  // The export model: one block for the element holding the fills, and no device needed.
  auto exported = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
  FColumn->DrawToDevice(nullptr, exported.get(), FWorld, TGL_DrawOptions{});
  ASSERT_EQ(exported->Elements()->Count(), 1);
  const auto* block = dynamic_cast<const TGClass_GrfExpGroup*>(exported->Elements()->CollectionItemClass(0));
  ASSERT_NE(block, nullptr);
  EXPECT_GE(block->Elements()->Count(), 4);
}

TEST_F(WellColumnPageTest, ScaleZeroDrawsAtTheConstantWidth) {
  SetB3Shape();
  HorScale().SetScale(0);
  Calculate();
  ASSERT_TRUE(FColumn->CalcOK);
  TRasterContext dc(kWellPageWidth, kWellPageHeight);
  FColumn->DrawToDevice(&dc, nullptr, FWorld, TGL_DrawOptions{});
  const std::int32_t top = FColumn->GetNullBaseLine();
  // 300 mm over 10 units: the hole from 250 to 260 about the axis 255.
  EXPECT_EQ(dc.Pixel(251, top + 1950), kBoreColour);
  EXPECT_EQ(dc.Pixel(258, top + 1950), kBoreColour);
  EXPECT_EQ(dc.Pixel(262, top + 1950), kWhitePixel);
  EXPECT_EQ(dc.Pixel(248, top + 1950), kWhitePixel);
}

}  // namespace
}  // namespace varnik

// ---- Demonstration borehole B3 ----

namespace varnik {
namespace {

using TDemoDrawClassesProvided = TClassesProvided<&ProvideDrawingTestClasses>;

class DemoBoreholeWellDrawTest : private TDemoDrawClassesProvided, public TModelDatabaseTest {
 protected:
  DemoBoreholeWellDrawTest() : TModelDatabaseTest("demo-well-draw") {
    LoadDemoWellDictionaries(PathOf(""));
    TGClass_GraphicObjects* objects = FGraphic->GraphicObjects();
    FFrame = objects->InsertItem(TG_Varnik::CreateWithParent<TWellColumnFrame>(objects));
    FFrame->ScaleParams.emplace();
    FFrame->ScaleParams->AutoScaleValue = false;
    FFrame->SetElementPosition(0, 0, kWellPageWidth, kWellPageHeight);
    FFrame->ObjectGraphics = FObjectGraphics.get();
    FFrame->FlexPages = &FPages;
    FColumn = FFrame->AddChild<TGClass_DrawWell>();
    FColumn->SetElementPosition(100, 0, 1000, 2500);
    FColumn->SetBasePX(150);
    FColumn->IsMaster = true;
    FFrame->Master = FColumn;
    FFrame->Column = FColumn;
  }
  ~DemoBoreholeWellDrawTest() override { FreeSystemDictionaryRegistration(); }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TRenderingPalettes FPalettes;
  TFreshDemoDatabase FDemo{NewDatabase(NewSQLiteDatabase("Demo.db"))};
  std::unique_ptr<TGClass_VarnikObjectGraphics> FObjectGraphics =
      TG_Varnik::CreateRoot<TGClass_VarnikObjectGraphics>();
  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TFlexPages FPages;
  TWellColumnFrame* FFrame = nullptr;
  TGClass_DrawWell* FColumn = nullptr;
};

TEST_F(DemoBoreholeWellDrawTest, B3AtTheRowsAndColumnsOfItsDepthsAndDiameters) {
  std::unique_ptr<TGClass_VarnikObject> b3 = FDemo.Load("B3");
  FFrame->Objects = {b3.get()};
  TGClass_WellText* text = FColumn->WellParams()->WellText();
  for (std::int32_t item = TGClass_WellText::kFirstColumnIdent; item <= TGClass_WellText::kLastColumnIdent; ++item)
    text->Column(item)->SetDrawText(false);
  text->WellTextOptions()->SetDrawDepth(false);
  FColumn->WellParams()->WellHorScale()->SetScale(10);
  FColumn->CreateElementPictures();
  TSVO_DrawWellElements& e = *FColumn->FWellElements;
  ASSERT_EQ(e.CasingElements.Count(), 2);
  // The demonstration dictionary draws casing and screen as pipes in order 1.
  for (const TSVO_WellPic* casing : e.CasingElements) {
    EXPECT_EQ(casing->DrawType, 1);
    EXPECT_EQ(casing->DrawOrder, 1);
  }
  TMeasuringContext measuring;
  FColumn->CalcDraw(&measuring);
  ASSERT_TRUE(FColumn->CalcOK);
  const TWO_System world = TWO_System::CreatePage(kWellPageWidth, kWellPageHeight);
  TRasterContext dc(kWellPageWidth, kWellPageHeight);
  FColumn->DrawToDevice(&dc, nullptr, world, TGL_DrawOptions{});
  const std::int32_t top = FColumn->GetNullBaseLine();
  // At 1:100 a metre is 100 rows; at 1:10 across a millimetre a column. The axis at XPos 100 +
  // BasePX 150 + 150; the 300 mm back fill from 250 to 550, the 125 mm string Round(62.5) = 62
  // each side of it; casing to 14 m, screen 14 to 19 m, back fill to 12 m and on to 20 m.
  const std::int32_t axis = 400;
  const TColorRef upperFill = dc.Pixel(300, top + 50), lowerFill = dc.Pixel(300, top + 1950);
  const TColorRef casing = dc.Pixel(axis, top + 50), screen = dc.Pixel(axis, top + 1450);
  EXPECT_NE(upperFill, kWhitePixel);
  EXPECT_NE(lowerFill, upperFill);
  EXPECT_NE(casing, upperFill);
  EXPECT_NE(screen, lowerFill);
  struct TProbe {
    std::int32_t X, Y;
    TColorRef Colour;
  };
  const TProbe probes[] = {
      {252, top + 5, upperFill},   {548, top + 1195, upperFill}, {252, top + 1205, lowerFill},
      {548, top + 1995, lowerFill}, {247, top + 500, kWhitePixel}, {553, top + 500, kWhitePixel},
      {300, top + 2005, kWhitePixel}, {axis - 60, top + 1395, casing}, {axis + 60, top + 5, casing},
      {axis - 66, top + 700, upperFill}, {axis + 66, top + 700, upperFill}, {axis - 60, top + 1405, screen},
      {axis + 60, top + 1895, screen}, {axis, top + 1905, lowerFill}, {axis - 66, top + 1600, lowerFill},
  };
  for (const TProbe& p : probes) EXPECT_EQ(dc.Pixel(p.X, p.Y), p.Colour) << p.X << "," << p.Y - top;
}

}  // namespace
}  // namespace varnik
