// The sign outline: its set-up, the pen and brush it selects and puts back also when drawing
// raises, the shapes on a device and in the export model, the arrow, pasting, names and streams.
#include "core/model/Clipboard.h"
#include "graphics/styles/SignOutline.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/VarnikError.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/StyleClasses.h"
#include "graphics/tests/SignTestSupport.h"
#include "graphics/tests/StyleTestSupport.h"

namespace varnik {
namespace {

// World units are device units.
TWO_System Identity() { return TWO_System::CreatePage(1000, 1000); }

// Each test gets a fresh outline, an empty export group and newly created palettes, because
// GoogleTest builds a new fixture object for every TEST_F. Tests may therefore change FOutline
// freely, but within one test its settings carry over from one table row to the next.
class SignOutlineTest : public ::testing::Test {
 protected:
  // The member initialisers run before this body, so the outline and the group are built before
  // the palettes are created. Whatever needs a pen or brush from a palette belongs in the test
  // body, not in another member initialiser.
  SignOutlineTest() {
    RegisterCoreClassesOnce(&ProvideSignTestClasses);
    CreatePenStylePalette();
    CreateBrushStylePalette();
  }
  // The palettes go in reverse order of their creation. This body runs before the members are
  // destroyed, so FOutline and FGroup briefly outlive the palettes.
  ~SignOutlineTest() override {
    FreeBrushStylePalette();
    FreePenStylePalette();
  }

  // Declared first so that the message table is in place while the members below are built and is
  // released after them. The display names expected further down are the English ones.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_SignOutLine> FOutline = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
  std::unique_ptr<TGClass_GrfExpGroup> FGroup = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
  const TWO_System FWorld = Identity();
};

// The exported elements in order: "hatch" or "outline", the values, and Closed for outlines.
struct TExported {
  std::string Kind;
  std::vector<std::int32_t> Values;
  bool Closed = false;
  // Compares Kind, Values and Closed, so an expected list matches only if the order, every number
  // and the closed flag agree.
  bool operator==(const TExported&) const = default;
};

// GoogleTest uses this to print a mismatch readably. It has to stay in the namespace of TExported
// to be found. A closed outline with the values 1 and 2 prints as "outline closed (1 2 )".
std::ostream& operator<<(std::ostream& out, const TExported& e) {
  out << e.Kind << (e.Closed ? " closed" : "") << " (";
  for (const std::int32_t v : e.Values) out << v << " ";
  return out << ")";
}

// Flattens the group's element list into plain values, so that a whole export can be compared with
// one EXPECT_EQ. The group must have an element list, since Elements() is dereferenced without a
// check.
std::vector<TExported> Exported(const TGClass_GrfExpGroup& group) {
  std::vector<TExported> result;
  const TGClass_GrfExpElements& elements = *group.Elements();
  for (std::int32_t i = 0; i < elements.Count(); ++i) {
    const auto* element = dynamic_cast<const TGClass_GrfExpElement*>(elements.CollectionItemClass(i));
    TExported e;
    const auto* outline = dynamic_cast<const TGClass_GrfExpOutLine*>(element);
    // Whatever is not an outline element is reported as a hatch, so a further element class would
    // also show up under that name. Closed stays false for those.
    e.Kind = outline != nullptr ? "outline" : "hatch";
    e.Closed = outline != nullptr && outline->Closed;
    const TGClass_GrfExpPoints& points = *element->GrfExpBaseInfo()->Points();
    // The coordinates come as one flat run, x before y. A polygon of three points gives six
    // values, while a circle gives only its centre and radius.
    for (std::int32_t k = 0; k < points.ValueCount(); ++k) e.Values.push_back(points.GetPointValue(k));
    result.push_back(e);
  }
  return result;
}

// A device state that differs from the defaults in everything a sign outline touches.
void SetCallerState(TDeviceContext& dc) {
  dc.SelectPen(CreatePen({PS_DOT, 3, 0x00AA00, {}}));
  dc.SelectBrush(CreateBrush({BS_HATCHED, 0x0000AA, 2, {}}));
  dc.SelectFont(CreateFont({"Arial", -11}));
  dc.SetBkColor(0x445566);
  dc.SetTextColor(0x778899);
}

// Compares with a copy of the state taken after SetCallerState. The label names the table row, as
// the same five checks run for many rows.
void ExpectCallerState(const TDeviceContext& dc, const TDeviceState& before, const std::string& label) {
  EXPECT_EQ(dc.State().Pen, before.Pen) << label;
  EXPECT_EQ(dc.State().Brush, before.Brush) << label;
  EXPECT_EQ(dc.State().Font, before.Font) << label;
  EXPECT_EQ(dc.State().BackgroundColor, before.BackgroundColor) << label;
  EXPECT_EQ(dc.State().TextColor, before.TextColor) << label;
}

// The vector sign is set first so that SetSolidSingleColor has something to replace: the type must
// turn to FTGL_Brush and the main sign from 12 to 1. The single colour has to reach both the sign
// and the outline's pen.
TEST_F(SignOutlineTest, SettingUp) {
  FOutline->Sign()->SetVectorSign("VARNDEF", 12, 0, 0x00FF00, 5);
  FOutline->SetSolidSingleColor(0x0000FF);
  const TGClass_GraphicSign& sign = *FOutline->Sign();
  EXPECT_EQ(sign.SignDefs()->SignType(), FTGL_Brush);
  EXPECT_EQ(sign.MainSignIndex(), 1);
  EXPECT_EQ(sign.SignDefs()->MainSign(1)->Intensity(), 1);
  EXPECT_EQ(sign.Colors()->SignColor(), 0x0000FF);
  EXPECT_EQ(sign.Colors()->BackColor(), 0xFFFFFF);
  EXPECT_TRUE(sign.Colors()->UserDefined());
  EXPECT_EQ(FOutline->OutLine()->Color(), 0x0000FF);

  // SetBrushSign touches the sign only. The outline must still have the 0x0000FF that the earlier
  // call gave it.
  FOutline->SetBrushSign(7, 0x123456);
  EXPECT_EQ(sign.MainSignIndex(), 7);
  EXPECT_EQ(sign.Colors()->SignColor(), 0x123456);
  EXPECT_EQ(FOutline->OutLine()->Color(), 0x0000FF);

  // A new object is needed here, since FOutline no longer has its starting values. The checks
  // before PrepareSymbolSignOutLine show that the call itself changes the index from 0 to 1 and
  // makes the sign transparent.
  auto fresh = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
  EXPECT_EQ(fresh->Sign()->MainSignIndex(), 0);
  EXPECT_FALSE(fresh->Sign()->Colors()->Transparent());
  fresh->PrepareSymbolSignOutLine();
  EXPECT_EQ(fresh->Sign()->MainSignIndex(), 1);
  EXPECT_TRUE(fresh->Sign()->Colors()->Transparent());
}

TEST_F(SignOutlineTest, SelectionChoosesTheBrushAndPutsEverythingBack) {
  // Four ways to a brush. A vector sign fills with the back colour and leaves both device colours
  // alone. A solid brush sets the text colour only. A hatched one sets text and background. Index
  // 200 has no palette entry and yields the null brush, yet the two colours are still set.
  const struct {
    const char* Label;
    TGLBT_FillType Type;
    std::uint16_t Main1;
    // Only Style and Color are compared with the device, so the remaining values in these rows
    // have no effect on the result.
    TLogBrush Brush;
    TColorRef Background, Text;  // while selected; caller's background 0x445566
  } cases[] = {
      {"vector", FTGL_Vector, 12, {BS_SOLID, 0x00FF00, 0, {}}, 0x445566, 0x778899},
      {"solid", FTGL_Brush, 1, {BS_SOLID, 0x0000FF, 0, {}}, 0x445566, 0x0000FF},
      {"hatched", FTGL_Brush, 2, {BS_HATCHED, 0x0000FF, 0, {}}, 0x00FF00, 0x0000FF},
      {"beyond the palette", FTGL_Brush, 200, {BS_NULL, 0, 0, {}}, 0x00FF00, 0x0000FF},
  };
  for (const auto& c : cases) {
    // Every row sets the type, index and all three colours again because FOutline is shared by the
    // rows. Leaving one out would make a row depend on the one before it.
    FOutline->Sign()->SignDefs()->SetSignType(c.Type);
    FOutline->Sign()->SignDefs()->MainSign(1)->SetIndex(c.Main1);
    FOutline->Sign()->Colors()->SetBackColor(0x00FF00);
    FOutline->Sign()->Colors()->SetSignColor(0x0000FF);
    FOutline->OutLine()->SetColor(0x0000FF);
    TRecordingContext dc;
    SetCallerState(dc);
    // A copy, not a reference: it has to keep the caller's values while the selection changes the
    // device.
    const TDeviceState before = dc.State();
    {
      // The selection puts the old state back when it goes out of scope, so it needs a name and a
      // block of its own. As an unnamed temporary it would end with this statement, and the checks
      // below would see the caller's state again.
      const TPenAndBrushSelection selection = FOutline->SelectPenAndBrush(dc, FWorld);
      EXPECT_EQ(dc.State().Pen->Color, 0x0000FF) << c.Label;
      EXPECT_EQ(dc.State().Brush->Style, c.Brush.Style) << c.Label;
      // The null brush paints nothing, so its colour is not compared.
      if (c.Brush.Style != BS_NULL) {
        EXPECT_EQ(dc.State().Brush->Color, c.Brush.Color) << c.Label;
      }
      EXPECT_EQ(dc.State().BackgroundColor, c.Background) << c.Label;
      EXPECT_EQ(dc.State().TextColor, c.Text) << c.Label;
    }
    // Runs after the block has closed, which is the moment at which the pen, brush and colours
    // must be back.
    ExpectCallerState(dc, before, c.Label);
  }
}

TEST_F(SignOutlineTest, DrawingThatRaisesLeavesTheDeviceAsItWas) {
  auto points = TG_Varnik::CreateRoot<TGClass_PolyPoints>();
  for (const TPoint32 p : {TPoint32{0, 0}, TPoint32{50, 0}, TPoint32{50, 50}}) points->AddSimplePoint(p);
  FOutline->SetBrushSign(3, 0x0000FF);  // a style brush: colours change while it is selected
  // The lambdas take the device as a parameter, so that the same call can first fail and then
  // succeed on one and the same context.
  const struct {
    const char* Label;
    std::function<void(TDeviceContext&)> Draw;
  } cases[] = {
      {"rectangle",
       [&](TDeviceContext& dc) { FOutline->DrawRectangle(&dc, nullptr, FWorld, 0, 10, 10, 90, 90, false); }},
      {"triangle",
       [&](TDeviceContext& dc) { FOutline->DrawDreieck(&dc, nullptr, FWorld, 0, 50, 90, 20, 40, 1, true); }},
      {"circle", [&](TDeviceContext& dc) { FOutline->DrawCircle(&dc, nullptr, FWorld, 0, 50, 50, 20, true); }},
      {"polygon", [&](TDeviceContext& dc) { FOutline->DrawPoly(&dc, nullptr, FWorld, 0, *points, true); }},
      {"pie", [&](TDeviceContext& dc) { FOutline->DrawPie(&dc, nullptr, FWorld, 0, 0, 0, 90, 90, 90, 45, 45, 0); }},
  };
  for (const auto& c : cases) {
    TStateRecordingContext dc;
    SetCallerState(dc);
    const TDeviceState before = dc.State();
    {
      // Drawing raises only while this object lives. The block ends it before the same call is
      // repeated below, which is then expected to draw.
      const TPrimitiveFailure failure(0);
      EXPECT_THROW(c.Draw(dc), EVarnikError) << c.Label;
    }
    // The failed call must not have recorded a figure. The count of exactly one after the second
    // call relies on this too.
    EXPECT_TRUE(dc.Drawn.empty()) << c.Label;
    ExpectCallerState(dc, before, c.Label);
    // Drawn for real, with the outline's pen and the sign's brush.
    c.Draw(dc);
    ASSERT_EQ(dc.Drawn.size(), 1u) << c.Label;
    // The state recorded with the figure is the one in force while it was drawn. It shows the
    // sign's hatched brush, although the device itself is already back to the caller's by now.
    EXPECT_EQ(dc.Drawn[0].State.Brush->Style, BS_HATCHED) << c.Label;
    EXPECT_EQ(dc.Drawn[0].State.TextColor, 0x0000FF) << c.Label;
    ExpectCallerState(dc, before, c.Label);
  }
}

TEST_F(SignOutlineTest, TrianglesOnTheDevice) {
  // The point passed, 100,200, is the apex; 15 is half the base and 30 the height. Orient says
  // where the base lies: 1 at smaller y (170), 2 at smaller x (70), 3 at greater y (230), 4 at
  // greater x (130). Unfilled, the figure is a polyline that repeats the apex to close itself.
  const struct {
    std::int32_t Orient;
    bool Filled;
    TFigure Figure;
  } cases[] = {
      {1, true, {TFigureKind::Polygon, {{100, 200}, {115, 170}, {85, 170}}}},
      {2, true, {TFigureKind::Polygon, {{100, 200}, {70, 185}, {70, 215}}}},
      {3, true, {TFigureKind::Polygon, {{100, 200}, {115, 230}, {85, 230}}}},
      {4, true, {TFigureKind::Polygon, {{100, 200}, {130, 185}, {130, 215}}}},
      {1, false, {TFigureKind::Polyline, {{100, 200}, {115, 170}, {85, 170}, {100, 200}}}},
  };
  for (const auto& c : cases) {
    TStateRecordingContext dc;
    FOutline->DrawDreieck(&dc, nullptr, FWorld, 0, 100, 200, 15, 30, c.Orient, c.Filled);
    ASSERT_EQ(dc.Drawn.size(), 1u) << c.Orient;
    EXPECT_EQ(dc.Drawn[0].Figure, c.Figure) << c.Orient << " " << c.Filled;
  }
  TStateRecordingContext half;
  // The half triangle keeps the apex and the corner at x + 15 but puts the third point straight in
  // line with the apex, at 100,170 instead of 85,170.
  FOutline->MakeHalfDreieck(&half, nullptr, FWorld, 0, 100, 200, 15, 30, true);
  ASSERT_EQ(half.Drawn.size(), 1u);
  EXPECT_EQ(half.Drawn[0].Figure, (TFigure{TFigureKind::Polygon, {{100, 200}, {115, 170}, {100, 170}}}));

  // On the raster the filled triangle covers its corners and inside, nothing below the apex.
  FOutline->SetSolidSingleColor(0x0000FF);
  TRasterContext raster(300, 300);
  FOutline->DrawDreieck(&raster, nullptr, FWorld, 0, 100, 200, 15, 30, 1, true);
  // The three corners and one inner point. At y 180 the triangle is 20 away from the apex, so it
  // reaches 15 * 20 / 30 = 10 to either side of x 100.
  for (const TPoint32 p : {TPoint32{100, 200}, TPoint32{115, 170}, TPoint32{85, 170}, TPoint32{100, 180}}) {
    EXPECT_EQ(raster.Pixel(p.x, p.y), 0x0000FF) << p.x << "," << p.y;
  }
  // Points just outside: past the apex, past a corner, past the base, and beside the slanted edge.
  // At y 195 the half width is only 15 * 5 / 30 = 2.5, so x 112 lies well outside.
  for (const TPoint32 p : {TPoint32{100, 202}, TPoint32{118, 170}, TPoint32{100, 167}, TPoint32{112, 195}}) {
    EXPECT_EQ(raster.Pixel(p.x, p.y), 0xFFFFFF) << p.x << "," << p.y;
  }
}

// On a device ForceFill fills only what has an outline-only form: triangles and polygons. A
// rectangle and a circle are filled by the sign's brush either way, so they draw the same.
TEST_F(SignOutlineTest, ForceFillOnTheDevice) {
  auto points = TG_Varnik::CreateRoot<TGClass_PolyPoints>();
  for (const TPoint32 p : {TPoint32{0, 0}, TPoint32{50, 0}, TPoint32{50, 50}}) points->AddSimplePoint(p);
  FOutline->SetBrushSign(3, 0x0000FF);
  const struct {
    const char* Label;
    std::function<void(TDeviceContext&, bool)> Draw;
    TFigureKind Filled, Unfilled;
  } cases[] = {
      {"rectangle",
       [&](TDeviceContext& dc, bool fill) { FOutline->DrawRectangle(&dc, nullptr, FWorld, 0, 10, 20, 90, 80, fill); },
       TFigureKind::Rectangle, TFigureKind::Rectangle},
      {"rectangle of a TRect32",
       [&](TDeviceContext& dc, bool fill) {
         FOutline->DrawRectangle(&dc, nullptr, FWorld, 0, TRect32{10, 20, 90, 80}, fill);
       },
       TFigureKind::Rectangle, TFigureKind::Rectangle},
      {"circle", [&](TDeviceContext& dc, bool fill) { FOutline->DrawCircle(&dc, nullptr, FWorld, 0, 50, 50, 20, fill); },
       TFigureKind::Ellipse, TFigureKind::Ellipse},
      {"triangle",
       [&](TDeviceContext& dc, bool fill) { FOutline->DrawDreieck(&dc, nullptr, FWorld, 0, 50, 90, 20, 40, 1, fill); },
       TFigureKind::Polygon, TFigureKind::Polyline},
      {"polygon", [&](TDeviceContext& dc, bool fill) { FOutline->DrawPoly(&dc, nullptr, FWorld, 0, *points, fill); },
       TFigureKind::Polygon, TFigureKind::Polyline},
  };
  for (const auto& c : cases) {
    TStateRecordingContext filled, unfilled;
    c.Draw(filled, true);
    c.Draw(unfilled, false);
    ASSERT_EQ(filled.Drawn.size(), 1u) << c.Label;
    ASSERT_EQ(unfilled.Drawn.size(), 1u) << c.Label;
    EXPECT_EQ(filled.Drawn[0].Figure.Kind, c.Filled) << c.Label;
    EXPECT_EQ(unfilled.Drawn[0].Figure.Kind, c.Unfilled) << c.Label;
    // Where the kind does not depend on the flag, the points must agree as well. For a triangle or
    // polygon they are not compared, as the unfilled form is another kind of figure.
    if (c.Filled == c.Unfilled) {
      EXPECT_EQ(filled.Drawn[0].Figure, unfilled.Drawn[0].Figure) << c.Label;
    }
    // The sign's brush in both.
    for (const TStateRecordingContext* dc : {&filled, &unfilled}) {
      // The unfilled form still has the hatched brush selected. It stays empty because a polyline
      // is drawn, not because another brush is chosen.
      EXPECT_EQ(dc->Drawn[0].State.Brush->Style, BS_HATCHED) << c.Label;
      EXPECT_EQ(dc->Drawn[0].State.TextColor, 0x0000FF) << c.Label;
    }
  }
}

TEST_F(SignOutlineTest, ShapesIntoTheExportModel) {
  auto twoPoints = TG_Varnik::CreateRoot<TGClass_PolyPoints>();
  twoPoints->AddSimplePoint(0, 0);
  twoPoints->AddSimplePoint(10, 0);
  auto threePoints = TG_Varnik::CreateRoot<TGClass_PolyPoints>();
  for (const TPoint32 p : {TPoint32{0, 0}, TPoint32{10, 0}, TPoint32{10, 10}}) threePoints->AddSimplePoint(p);
  FOutline->SetBrushSign(1, 0x0000FF);  // a filled sign: the ellipse still gets no hatch
  // The lambdas below capture this pointer by reference. That lets the loop direct them to a new
  // group for each row just by assigning it.
  TGClass_GrfExpGroup* group = FGroup.get();
  // World units of two device units: R 4 is 2 device units, so one inner circle of radius 2.
  const TWO_System halfScale(0, 0, 2000, 2000, 0, 0, 1000, 1000, false, UnFit);
  // A filled shape exports its hatch first and then its outline. Exceptions are the ellipse and
  // the polygon of two points, which give an outline only, the filled circle, which adds an inner
  // circle of radius 2 instead of a hatch, and the pie, which exports nothing.
  const struct {
    const char* Label;
    std::function<void(TDeviceContext*)> Draw;
    std::vector<TExported> Expected;
  } cases[] = {
      {"rectangle filled", [&](TDeviceContext* dc) { FOutline->DrawRectangle(dc, group, FWorld, 3, 1, 2, 3, 4, true); },
       {{"hatch", {1, 2, 3, 2, 3, 4, 1, 4}}, {"outline", {1, 2, 3, 2, 3, 4, 1, 4}, true}}},
      {"rectangle", [&](TDeviceContext* dc) { FOutline->DrawRectangle(dc, group, FWorld, 3, 1, 2, 3, 4, false); },
       {{"outline", {1, 2, 3, 2, 3, 4, 1, 4}, true}}},
      {"triangle up",
       [&](TDeviceContext* dc) { FOutline->DrawDreieck(dc, group, FWorld, 3, 100, 200, 15, 30, 3, true); },
       {{"hatch", {100, 200, 115, 230, 85, 230}}, {"outline", {100, 200, 115, 230, 85, 230}, true}}},
      {"triangle left",
       [&](TDeviceContext* dc) { FOutline->DrawDreieck(dc, group, FWorld, 3, 100, 200, 15, 30, 4, false); },
       {{"outline", {100, 200, 130, 185, 130, 215}, true}}},
      {"half triangle",
       [&](TDeviceContext* dc) { FOutline->MakeHalfDreieck(dc, group, FWorld, 3, 100, 200, 15, 30, true); },
       {{"hatch", {100, 200, 115, 170, 100, 170}}, {"outline", {100, 200, 115, 170, 100, 170}, true}}},
      {"ellipse", [&](TDeviceContext* dc) { FOutline->MakeEllipse(dc, group, FWorld, 3, 1, 2, 30, 40); },
       {{"outline", {1, 2, 30, 40}}}},
      {"polygon of two points", [&](TDeviceContext* dc) { FOutline->DrawPoly(dc, group, FWorld, 3, *twoPoints, true); },
       {{"outline", {0, 0, 10, 0}, true}}},
      {"polygon", [&](TDeviceContext* dc) { FOutline->DrawPoly(dc, group, FWorld, 3, *threePoints, true); },
       {{"hatch", {0, 0, 10, 0, 10, 10}}, {"outline", {0, 0, 10, 0, 10, 10}, true}}},
      {"polyline", [&](TDeviceContext* dc) { FOutline->MakePoly(dc, group, FWorld, 3, *threePoints, false); },
       {{"outline", {0, 0, 10, 0, 10, 10}}}},
      {"circle", [&](TDeviceContext* dc) { FOutline->DrawCircle(dc, group, halfScale, 3, 50, 60, 4, false); },
       {{"outline", {50, 60, 4}}}},
      {"filled circle", [&](TDeviceContext* dc) { FOutline->DrawCircle(dc, group, halfScale, 3, 50, 60, 4, true); },
       {{"outline", {50, 60, 4}}, {"outline", {50, 60, 2}}}},
      {"pie", [&](TDeviceContext* dc) { FOutline->DrawPie(dc, group, FWorld, 3, 0, 0, 9, 9, 9, 4, 4, 0); }, {}},
  };
  for (const auto& c : cases) {
    // Replacing FGroup destroys the previous group, so the raw pointer has to be renewed before
    // the row draws. Otherwise the lambda would write into a deleted object.
    FGroup = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
    group = FGroup.get();
    // A real device is passed along with the group, to show that the group takes precedence over
    // it.
    TStateRecordingContext dc;
    const TDeviceState before = dc.State();
    c.Draw(&dc);
    EXPECT_EQ(Exported(*FGroup), c.Expected) << c.Label;
    // Exporting neither draws nor selects anything.
    EXPECT_TRUE(dc.Drawn.empty()) << c.Label;
    EXPECT_EQ(dc.State().Pen, before.Pen) << c.Label;
    EXPECT_EQ(dc.State().Brush, before.Brush) << c.Label;
    EXPECT_EQ(dc.State().TextColor, before.TextColor) << c.Label;
    for (std::int32_t i = 0; i < FGroup->Elements()->Count(); ++i) {
      const auto* element = dynamic_cast<const TGClass_GrfExpElement*>(FGroup->Elements()->CollectionItemClass(i));
      EXPECT_EQ(element->GrfExpBaseInfo()->Layer(), 3) << c.Label;
      // The line is checked on outlines only; a hatch element fails this cast and is skipped. The
      // layer above is checked on both.
      if (const auto* outline = dynamic_cast<const TGClass_GrfExpOutLine*>(element)) {
        EXPECT_EQ(static_cast<const TGClass_Line*>(outline->Line())->Color(), FOutline->OutLine()->Color());
      }
    }
  }
  // The last row was the pie, so the group is empty here. Asking for item 0 must not produce an
  // outline; a null result passes, as dynamic_cast of null gives null.
  EXPECT_EQ(dynamic_cast<const TGClass_GrfExpOutLine*>(FGroup->Elements()->CollectionItemClass(0)), nullptr);

  // A parent without an element list, or no device at all, takes nothing and does not fail.
  auto noList = TG_Varnik::CreateRoot<TGClass_GrfExpPoints>();
  FOutline->DrawRectangle(nullptr, noList.get(), FWorld, 3, 1, 2, 3, 4, true);
  FOutline->DrawRectangle(nullptr, nullptr, FWorld, 3, 1, 2, 3, 4, true);
  EXPECT_EQ(noList->Count(), 0);
}

TEST_F(SignOutlineTest, Arrows) {
  const struct {
    std::uint8_t DrawTRC;
    std::int32_t WohinY, WohinX;
    bool ToDown, Unten;
    std::vector<TPoint32> Points;
  } cases[] = {
      {0, 100, 50, true, false, {{35, 70}, {50, 100}, {65, 70}}},
      {4, 100, 50, true, false, {{40, 85}, {50, 100}, {60, 85}}},
      {24, 100, 50, true, false, {{40, 85}, {50, 100}, {60, 85}}},
      {0, 100, 50, true, true, {{35, 100}, {50, 130}, {65, 100}}},
      {0, 100, 50, false, false, {{35, 100}, {50, 70}, {65, 100}}},
      {4, 100, 50, false, true, {{40, 115}, {50, 100}, {60, 115}}},
  };
  for (const auto& c : cases) {
    const std::string label = std::to_string(c.DrawTRC) + (c.ToDown ? " down" : " up") + (c.Unten ? " below" : "");
    TStateRecordingContext dc;
    FOutline->DrawPfeil(&dc, nullptr, FWorld, 0, c.DrawTRC, c.WohinY, c.WohinX, c.ToDown, c.Unten);
    // Joins the separate lines into one run of points: the first line gives both ends, later ones
    // only their far end. Two lines thus make the three points of the table.
    std::vector<TPoint32> drawn;
    for (const auto& figure : dc.Drawn) {
      ASSERT_EQ(figure.Figure.Kind, TFigureKind::Line) << label;
      if (drawn.empty()) drawn.push_back(figure.Figure.Points[0]);
      drawn.push_back(figure.Figure.Points[1]);
    }
    EXPECT_EQ(drawn, c.Points) << label;

    FGroup = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
    // Exported without a device, so the path into the model must not depend on one.
    FOutline->DrawPfeil(nullptr, FGroup.get(), FWorld, 2, c.DrawTRC, c.WohinY, c.WohinX, c.ToDown, c.Unten);
    // The model gets two open strokes that meet at the tip, not one outline of three points.
    const std::vector<TExported> strokes = {
        {"outline", {c.Points[0].x, c.Points[0].y, c.Points[1].x, c.Points[1].y}},
        {"outline", {c.Points[1].x, c.Points[1].y, c.Points[2].x, c.Points[2].y}}};
    EXPECT_EQ(Exported(*FGroup), strokes) << label;
  }
  // Without an outline nothing is drawn or exported.
  FOutline->OutLine()->SetStyle(0);
  TStateRecordingContext dc;
  FGroup = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
  FOutline->DrawPfeil(&dc, nullptr, FWorld, 0, 0, 100, 50, true, false);
  FOutline->DrawPfeil(nullptr, FGroup.get(), FWorld, 0, 0, 100, 50, true, false);
  EXPECT_TRUE(dc.Drawn.empty());
  EXPECT_TRUE(Exported(*FGroup).empty());
}

TEST_F(SignOutlineTest, PastingIntoASymbolsOutline) {
  auto copied = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
  copied->OutLine()->SetColor(0x0000FF);
  // Inside a symbol a copied brush sign is taken but a copied vector sign is refused. An outline
  // that stands alone takes the vector sign too.
  const struct {
    bool InSymbol;
    TGLBT_FillType CopiedType;
    bool SignTaken;
  } cases[] = {{true, FTGL_Brush, true}, {true, FTGL_Vector, false}, {false, FTGL_Vector, true}};
  for (const auto& c : cases) {
    copied->Sign()->SignDefs()->SetSignType(c.CopiedType);
    copied->Sign()->SignDefs()->MainSign(1)->SetIndex(9);
    auto symbol = TG_Varnik::CreateRoot<TGClass_GraphicSymbol>();
    auto alone = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
    TGClass_SignOutLine& target = c.InSymbol ? *symbol->SignOutLine() : *alone;
    // Read before pasting, since a refused sign must leave the index exactly as it was, whatever a
    // new symbol starts with.
    const std::uint16_t mainBefore = static_cast<std::uint16_t>(target.Sign()->MainSignIndex());
    target.ExecutePasteFromClipboard(copied.get(), TG_Varnik::tclpo_PasteClass);
    const std::string label = std::string(c.InSymbol ? "symbol " : "alone ") + std::to_string(c.CopiedType);
    // The outline part is pasted in every row, even where the sign is refused.
    EXPECT_EQ(target.OutLine()->Color(), 0x0000FF) << label;
    EXPECT_EQ(target.Sign()->MainSignIndex(), c.SignTaken ? 9 : mainBefore) << label;
    EXPECT_EQ(target.Sign()->SignDefs()->SignType(), c.SignTaken ? c.CopiedType : FTGL_Brush) << label;
  }
}

TEST_F(SignOutlineTest, DisplayNamesByTheEnclosingClass) {
  // The name depends on the class of the parent and, for some classes, on the item number: under
  // 386 the items 2, 3 and 7 give three different names. With no parent, or under class 246, it is
  // the plain "Properties".
  const struct {
    std::uint16_t ParentID;  // 0: none
    std::uint8_t Item;
    const char* Name;
  } cases[] = {
      {0, 0, "Properties"}, {230, 1, "Background"}, {386, 2, "Curve"}, {386, 7, "Bar chart"},
      {386, 3, "Batch"}, {722, 1, "Area curve"}, {963, 3, "1. Filling pattern"}, {963, 4, "2. Filling pattern"},
      {477, 1, "Fill"}, {1100, 1, "Frame"}, {472, 1, "Frame"}, {144, 2, "Fill / Color / Outline"},
      {175, 5, "Fill / Color / Outline"}, {667, 1, "Fill / Color / Outline"}, {1289, 1, "Fill / Color / Outline"},
      {246, 1, "Properties"},
  };
  for (const auto& c : cases) {
    std::unique_ptr<TG_Varnik> parent = c.ParentID != 0 ? CreateRootByClassID(c.ParentID) : nullptr;
    auto outline = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
    // Insert takes over ownership and leaves the unique_ptr empty, so the raw pointer is kept
    // beforehand to reach the outline afterwards.
    TGClass_SignOutLine* shown = outline.get();
    if (parent) {
      parent->Insert(std::move(outline));
      shown->SetIdent(c.Item);
      // The test sets the item number and the parent link by hand after Insert, as the name is
      // looked up through them.
      shown->ParentVarnik = parent.get();
    }
    EXPECT_EQ(shown->GetUserClassName(), c.Name) << c.ParentID << "/" << int{c.Item};
  }
  // Deeper down: the time line counts as direct parent only, the scale bar by the item under it.
  auto timeLine = CreateRootByClassID(386);
  auto scaleBar = CreateRootByClassID(963);
  // Builds holder, sign, outline, with item 3 for the sign and 2 for the outline. Directly under
  // 386 item 2 would be "Curve", but one level down it is "Properties". Under 963 the sign's item
  // 3 decides, which gives "1. Filling pattern".
  for (TG_Varnik* holder : {timeLine.get(), scaleBar.get()}) {
    auto middle = TG_Varnik::CreateRoot<TGClass_GraphicSign>();
    TG_Varnik* between = middle.get();
    holder->Insert(std::move(middle));
    between->SetIdent(3);
    between->ParentVarnik = holder;
    auto outline = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
    TGClass_SignOutLine* shown = outline.get();
    between->Insert(std::move(outline));
    shown->SetIdent(2);
    shown->ParentVarnik = between;
    EXPECT_EQ(shown->GetUserClassName(), holder == timeLine.get() ? "Properties" : "1. Filling pattern");
  }
}

TEST_F(SignOutlineTest, ClassStreams) {
  FOutline->SetSolidSingleColor(0x00FF00);
  FOutline->OutLine()->SetWidthHMM(35);
  // Equal bytes alone would not reveal a field that is neither written nor read, so the values set
  // above are also checked on the loaded object.
  ExpectByteExactRoundTrips(*FOutline);
  const auto loaded = StreamRoundTrip(*FOutline);
  EXPECT_EQ(loaded->OutLine()->WidthHMM(), 35);
  EXPECT_EQ(loaded->Sign()->Colors()->SignColor(), 0x00FF00);
  EXPECT_EQ(loaded->Sign()->MainSignIndex(), 1);
}

}  // namespace
}  // namespace varnik
