// The shapes drawn on a page of 200 x 100 units at one pixel per unit, recorded and played by the
// raster player, against reference rasters built from each shape's geometry and the device's
// edge rule (boxes include the right and bottom unit with a pen, fill one less without one;
// lines leave out their last pixel; wide pens are stroked through the pixel centres). Boxes and
// straight lines are exact; curves, rounded corners, slanted lines and polygons are exact outside
// a one-pixel band round their analytic outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "graphics/device/DisplayList.h"
#include "graphics/device/RasterPlayer.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/tests/ShapeTestSupport.h"

namespace varnik {
namespace {

constexpr std::int32_t kPageWidth = 200, kPageHeight = 100;
constexpr TColorRef kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00;
// Brush styles of the palette: 1 solid, 6 horizontal hatch lines.
constexpr std::int32_t kSolid = 1, kHorizontalHatch = 6;

// The colour a pixel must have; none inside the band where either may be.
using TReference = std::function<std::optional<TColorRef>(std::int32_t X, std::int32_t Y)>;

class ShapeGoldenTest : public ShapeTestBase {
 protected:
  const TWO_System FWorld = TWO_System::CreatePage(kPageWidth, kPageHeight);

  // The elements drawn in order onto the screen page.
  std::unique_ptr<TRasterPlayer> Render(const std::vector<TGClass_GraphicElementar*>& Elements) {
    TRecordingContext dc(kPageWidth, kPageHeight);
    TGL_DrawOptions options;
    options.OutDest = GLDT_Screen;
    for (TGClass_GraphicElementar* element : Elements) element->DrawToDevice(&dc, nullptr, FWorld, options);
    auto player = std::make_unique<TRasterPlayer>(kPageWidth, kPageHeight);
    dc.Finish()->Play(*player);
    return player;
  }

  static void ExpectRaster(const std::unique_ptr<TRasterPlayer>& Player, const TReference& Reference, const std::string& Label) {
    std::int32_t wrong = 0, checked = 0;
    for (std::int32_t y = 0; y < kPageHeight; ++y)
      for (std::int32_t x = 0; x < kPageWidth; ++x) {
        const std::optional<TColorRef> expected = Reference(x, y);
        if (!expected) continue;
        ++checked;
        if (Player->Pixel(x, y) == *expected) continue;
        if (++wrong <= 5) {
          ADD_FAILURE() << Label << ": (" << x << ", " << y << ") is " << std::hex << Player->Pixel(x, y) << ", not "
                        << *expected;
        }
      }
    EXPECT_EQ(wrong, 0) << Label;
    EXPECT_GT(checked, kPageWidth * kPageHeight / 2) << Label;
  }

  // A solid fill in Fill with a one-pixel outline in Line, or none (LineStyle 0).
  static void SetSolid(TGClass_GraphicElementar& AElement, TColorRef Fill, std::uint8_t LineStyle,
                       TColorRef Line = kBlack) {
    TGClass_SignOutLine& outline = *AElement.GetSignOutLine();
    outline.SetBrushSign(kSolid, Fill);
    outline.OutLine()->SetStyle(LineStyle);
    outline.OutLine()->SetColor(Line);
    outline.OutLine()->SetWidthHMM(10);
  }
};

// Inside the box [Left, Right) x [Top, Bottom) of pixels.
bool InBox(std::int32_t X, std::int32_t Y, std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom) {
  return X >= Left && X < Right && Y >= Top && Y < Bottom;
}

// A filled figure with an outline, from a signed distance (negative inside) of a pixel centre.
TReference BandedFigure(std::function<double(double, double)> SignedDistance, TColorRef Fill) {
  return [=](std::int32_t X, std::int32_t Y) -> std::optional<TColorRef> {
    const double d = SignedDistance(X + 0.5, Y + 0.5);
    if (d < -1) return Fill;
    if (d > 1) return kWhite;
    return std::nullopt;
  };
}

// The ellipse of a device box [L, R) x [T, B): the outline runs through the centres of the box's
// edge pixels.
std::function<double(double, double)> EllipseDistance(double L, double T, double R, double B) {
  const double cx = (L + R) / 2, cy = (T + B) / 2, a = (R - L - 1) / 2, b = (B - T - 1) / 2;
  return [=](double X, double Y) {
    // The distance along the ray from the centre: within the band's accuracy for these axes.
    const double f = std::hypot((X - cx) / a, (Y - cy) / b);
    return (f - 1) * std::min(a, b);
  };
}

double SegmentDistance(double X, double Y, const TPoint32& P, const TPoint32& Q) {
  const double dx = Q.x - P.x, dy = Q.y - P.y;
  const double t = std::clamp(((X - P.x) * dx + (Y - P.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(X - (P.x + t * dx), Y - (P.y + t * dy));
}

// A closed polygon of device points: the distance to its nearest edge, negative inside (even-odd
// rule). Its outline runs through the centres of its corners' pixels.
std::function<double(double, double)> PolygonDistance(std::vector<TPoint32> Corners) {
  return [Corners = std::move(Corners)](double CentreX, double CentreY) {
    const double X = CentreX - 0.5, Y = CentreY - 0.5;
    double d = 1e9;
    bool inside = false;
    for (std::size_t i = 0, j = Corners.size() - 1; i < Corners.size(); j = i++) {
      const TPoint32& p = Corners[i];
      const TPoint32& q = Corners[j];
      d = std::min(d, SegmentDistance(X, Y, p, q));
      if ((p.y > Y) != (q.y > Y) && X < p.x + (Y - p.y) * (q.x - p.x) / static_cast<double>(q.y - p.y))
        inside = !inside;
    }
    return inside ? -d : d;
  };
}

TEST_F(ShapeGoldenTest, RectanglesWithSolidFillsAndOnePixelOrNoOutlines) {
  auto* framed = Add<TGClass_DrawRectangle>();
  framed->SetElementRectangle({20, 10, 60, 40});
  SetSolid(*framed, kRed, 1);
  auto* bare = Add<TGClass_DrawRectangle>();
  bare->SetElementRectangle({110, 30, 70, 50});
  SetSolid(*bare, kGreen, 0);
  ExpectRaster(Render({framed, bare}),
               [](std::int32_t x, std::int32_t y) -> std::optional<TColorRef> {
                 // With a pen the box takes the right and bottom unit: the outline on 20 and 80.
                 if (InBox(x, y, 20, 10, 81, 51)) return x == 20 || x == 80 || y == 10 || y == 50 ? kBlack : kRed;
                 // Without one the fill is the size's units.
                 if (InBox(x, y, 110, 30, 180, 80)) return kGreen;
                 return kWhite;
               },
               "rectangles");
}

TEST_F(ShapeGoldenTest, ATransparentHatchOverAColouredRectangle) {
  auto* ground = Add<TGClass_DrawRectangle>();
  ground->SetElementRectangle({10, 5, 180, 90});
  SetSolid(*ground, kRed, 0);
  auto* hatch = Add<TGClass_DrawRectangle>();
  hatch->SetElementRectangle({30, 13, 100, 50});
  TGClass_SignOutLine& outline = *hatch->GetSignOutLine();
  outline.SetBrushSign(kHorizontalHatch, kBlue);
  outline.Sign()->Colors()->SetTransparent(true);
  outline.OutLine()->SetStyle(0);
  ExpectRaster(Render({ground, hatch}),
               [](std::int32_t x, std::int32_t y) -> std::optional<TColorRef> {
                 // The hatch cells repeat from the brush origin: a line on every eighth row.
                 if (InBox(x, y, 30, 13, 130, 63) && y % 8 == 0) return kBlue;
                 if (InBox(x, y, 10, 5, 190, 95)) return kRed;
                 return kWhite;
               },
               "hatch");
}

TEST_F(ShapeGoldenTest, ABackgroundBoxHasNoBorderWhateverTheRectangleHad) {
  auto background = TG_Varnik::CreateRoot<TGClass_GraphicSign>();
  auto solid = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
  solid->SetBrushSign(kSolid, kBlue);
  background->AssignClass(solid->Sign());
  auto box = TG_Varnik::CreateRoot<TGClass_DrawRectangle>();
  box->GetOutLine()->SetStyle(1);
  box->GetOutLine()->SetColor(kBlack);
  TRecordingContext dc(kPageWidth, kPageHeight);
  box->SimpleBackGroundOut(FGraphic.get(), 1, &dc, nullptr, FWorld, background.get(), TGL_DrawOptions{},
                           {40, 20, 160, 70});
  box->ParentVarnik = nullptr;
  auto player = std::make_unique<TRasterPlayer>(kPageWidth, kPageHeight);
  dc.Finish()->Play(*player);
  ExpectRaster(player,
               [](std::int32_t x, std::int32_t y) -> std::optional<TColorRef> {
                 return InBox(x, y, 40, 20, 160, 70) ? kBlue : kWhite;
               },
               "background box");
}

TEST_F(ShapeGoldenTest, HorizontalAndVerticalLinesOfOneAndThreePixels) {
  struct TCase {
    const char* Label;
    TPoint32 From, To;
    std::uint8_t Width;
    TRect32 Ink;    // the pixels away from the caps
    TRect32 Caps;   // where the caps may reach
  };
  const std::vector<TCase> cases = {
      {"horizontal, 1 pixel", {20, 30}, {180, 30}, 1, {21, 30, 179, 31}, {19, 30, 182, 31}},
      {"drawn from the right: normalised to the same", {180, 30}, {20, 30}, 1, {21, 30, 179, 31}, {19, 30, 182, 31}},
      {"vertical, 1 pixel", {100, 10}, {100, 90}, 1, {100, 11, 101, 89}, {100, 9, 101, 92}},
      {"horizontal, 3 pixels", {20, 30}, {180, 30}, 3, {22, 29, 178, 32}, {18, 29, 182, 32}},
      {"vertical, 3 pixels", {100, 10}, {100, 90}, 3, {99, 12, 102, 88}, {99, 8, 102, 92}},
  };
  for (const TCase& c : cases) {
    auto* line = Add<TGClass_DrawLine>();
    line->SetElementRectangle({c.From.x, c.From.y, c.To.x - c.From.x, c.To.y - c.From.y});
    line->GetOutLine()->SetStyle(1);
    // Widths are hundredths of a millimetre: ten per paper unit, and a unit is a pixel here.
    line->GetOutLine()->SetWidthHMM(static_cast<std::uint16_t>(c.Width * 10));
    ExpectRaster(Render({line}),
                 [&](std::int32_t x, std::int32_t y) -> std::optional<TColorRef> {
                   if (InBox(x, y, c.Ink.left, c.Ink.top, c.Ink.right, c.Ink.bottom)) return kBlack;
                   if (InBox(x, y, c.Caps.left, c.Caps.top, c.Caps.right, c.Caps.bottom)) return std::nullopt;
                   return kWhite;
                 },
                 c.Label);
  }
}

TEST_F(ShapeGoldenTest, CirclesEllipsesAndRoundedCornersOutsideAOnePixelBand) {
  auto* circle = Add<TGClass_DrawCircle>();
  circle->SetElementRectangle({50, 50, 30, 0});
  SetSolid(*circle, kRed, 1);
  ExpectRaster(Render({circle}), BandedFigure(EllipseDistance(20, 20, 81, 81), kRed), "circle");

  auto* ellipse = Add<TGClass_DrawEllipse>();
  ellipse->SetElementRectangle({100, 50, 121, 61});
  SetSolid(*ellipse, kGreen, 1);
  ExpectRaster(Render({ellipse}), BandedFigure(EllipseDistance(40, 20, 161, 81), kGreen), "ellipse");

  auto* rounded = Add<TGClass_DrawRectangle>();
  rounded->SetElementRectangle({20, 10, 160, 80});
  rounded->Rounded = true;
  SetSolid(*rounded, kBlue, 1);
  // min(160, 80) / 4 = 20 paper units: corners of radius 10 in the box [20, 181) x [10, 91), the
  // outline through the centres of its edge pixels.
  const auto roundedDistance = [](double X, double Y) {
    const double r = 10, cx = 100.5, cy = 50.5, hx = 80, hy = 40;
    const double qx = std::fabs(X - cx) - (hx - r), qy = std::fabs(Y - cy) - (hy - r);
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
  };
  ExpectRaster(Render({rounded}), BandedFigure(roundedDistance, kBlue), "rounded rectangle");
  // The corners are cut: the box's corner pixel stays white.
  EXPECT_EQ(Render({rounded})->Pixel(21, 11), kWhite);
}

TEST_F(ShapeGoldenTest, SlantedLinesPolygonsAndSplinesOutsideAOnePixelBand) {
  auto* line = Add<TGClass_DrawLine>();
  line->SetElementRectangle({180, 20, -160, 60});
  line->GetOutLine()->SetStyle(1);
  const TPoint32 from{20, 80}, to{180, 20};
  const std::unique_ptr<TRasterPlayer> drawn = Render({line});
  ExpectRaster(drawn,
               [&](std::int32_t x, std::int32_t y) -> std::optional<TColorRef> {
                 // The pixel centres against the line through its end pixels' centres.
                 if (SegmentDistance(x, y, from, to) > 1) return kWhite;
                 return std::nullopt;
               },
               "slanted line");
  // Every column between the ends holds ink.
  for (std::int32_t x = 21; x < 179; ++x) {
    std::int32_t ink = 0;
    for (std::int32_t y = 0; y < kPageHeight; ++y) ink += drawn->Pixel(x, y) == kBlack;
    EXPECT_GE(ink, 1) << x;
  }

  const std::vector<TPoint32> corners{{20, 90}, {100, 10}, {180, 90}};
  auto* polygon = Add<TGClass_DrawPolyLine>();
  for (const TPoint32& p : corners) polygon->PolyPoints()->AddSimplePoint(p);
  SetSolid(*polygon, kRed, 1);
  polygon->SetExtention();
  ASSERT_TRUE(polygon->IsClosed());
  ExpectRaster(Render({polygon}), BandedFigure(PolygonDistance(corners), kRed), "polygon");

  // A spline polygon: the closed curve its nodes make.
  auto* spline = Add<TGClass_DrawPolyLine>();
  for (const TPoint32& p : std::vector<TPoint32>{{30, 20}, {170, 15}, {150, 85}, {40, 80}})
    spline->PolyPoints()->AddSimplePoint(p);
  spline->PolyCurve()->SetPolyCurveType(tgpdt_spline);
  spline->PolyCurve()->SetSplineQuality(8);
  SetSolid(*spline, kGreen, 1);
  spline->SetExtention();
  std::vector<TPoint32> curve;
  ASSERT_TRUE(spline->PolyPoints()->Spline_NeedPoly(true, 8, curve, tgpdt_spline));
  ExpectRaster(Render({spline}), BandedFigure(PolygonDistance(curve), kGreen), "spline");
}

}  // namespace
}  // namespace varnik
