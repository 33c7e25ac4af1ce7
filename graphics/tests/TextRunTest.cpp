// Text on the drawing device: the device font's metrics, widths that add up glyph by glyph, the
// alignments and escapements by where the ink falls, the opaque cell box, the current position,
// and the recorded glyph positions drawn on raster and PDF surfaces.
#include "graphics/device/TextRun.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "graphics/device/DisplayList.h"
#include "graphics/device/RasterPlayer.h"

using namespace varnik;

namespace {

TDeviceFontHandle Liberation(std::int32_t Height, std::int32_t Escapement = 0) {
  TLogFont font;
  font.FaceName = "Liberation Sans";
  font.Height = Height;
  font.Escapement = Escapement;
  return ResolveDeviceFont(font);
}

// A white image surface to draw on, and where its non-white pixels lie.
class TImage {
 public:
  TImage(int Width, int Height)
      : FSurface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height)), FCairo(cairo_create(FSurface)) {
    cairo_set_source_rgb(FCairo, 1, 1, 1);
    cairo_paint(FCairo);
  }
  ~TImage() {
    cairo_destroy(FCairo);
    cairo_surface_destroy(FSurface);
  }
  cairo_t* Cairo() { return FCairo; }

  std::uint32_t Pixel(int X, int Y) {
    cairo_surface_flush(FSurface);
    const unsigned char* row = cairo_image_surface_get_data(FSurface) + Y * cairo_image_surface_get_stride(FSurface);
    return reinterpret_cast<const std::uint32_t*>(row)[X] & 0xFFFFFF;
  }
  // The bounding box of pixels other than white, right and bottom excluded; empty when none.
  TRect32 Ink() {
    TRect32 box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    const int width = cairo_image_surface_get_width(FSurface), height = cairo_image_surface_get_height(FSurface);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (Pixel(x, y) != 0xFFFFFF) box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                                            std::max(box.bottom, y + 1)};
    return box.left == INT_MAX ? TRect32{} : box;
  }
  // Columns holding any non-white pixel.
  std::vector<int> InkColumns() {
    std::vector<int> columns;
    for (int x = 0; x < cairo_image_surface_get_width(FSurface); ++x)
      for (int y = 0; y < cairo_image_surface_get_height(FSurface); ++y)
        if (Pixel(x, y) != 0xFFFFFF) {
          columns.push_back(x);
          break;
        }
    return columns;
  }

 private:
  cairo_surface_t* FSurface;
  cairo_t* FCairo;
};

TEST(DeviceFont, MetricsFollowTheWinAndHheaTables) {
  // Liberation Sans: 2048 units per em, usWinAscent 1854, usWinDescent 434, hhea 1854/-434/67.
  struct TCase {
    std::int32_t Height;
    std::int32_t Ascent, Descent, ExternalLeading, InternalLeading;
  };
  const TCase cases[] = {
      {-11, 10, 2, 0, 1},     // em 11: the platform's 10, 2, 0
      {12, 10, 2, 0, 1},      // a positive height is the cell height: em = 12 x 2048 / 2288
      {-100, 91, 21, 3, 12},  // em 100: leading 67 units scale to 3
      {-2048, 1854, 434, 67, 240},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Height);
    const TFontMetrics m = Liberation(c.Height)->Metrics();
    EXPECT_EQ(m.Ascent, c.Ascent);
    EXPECT_EQ(m.Descent, c.Descent);
    EXPECT_EQ(m.Height, c.Ascent + c.Descent);
    EXPECT_EQ(m.ExternalLeading, c.ExternalLeading);
    EXPECT_EQ(m.InternalLeading, c.InternalLeading);
  }
  EXPECT_DOUBLE_EQ(Liberation(12)->EmSize(), 12.0 * 2048 / 2288);
}

TEST(DeviceFont, FaceWeightAndItalicChooseTheFile) {
  struct TCase {
    std::string Face;
    std::int32_t Weight;
    bool Italic;
    std::string FileEnd;
  };
  const TCase cases[] = {
      {"Liberation Sans", 400, false, "LiberationSans-Regular.ttf"},
      {"Liberation Sans", 700, false, "LiberationSans-Bold.ttf"},
      {"Liberation Sans", 400, true, "LiberationSans-Italic.ttf"},
      {"Liberation Sans", 0, false, "LiberationSans-Regular.ttf"},  // 0: the default weight
      {"Liberation Serif", 700, true, "LiberationSerif-BoldItalic.ttf"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Face + " " + std::to_string(c.Weight));
    TLogFont font;
    font.FaceName = c.Face;
    font.Height = -11;
    font.Weight = c.Weight;
    font.Italic = c.Italic;
    const TDeviceFontHandle resolved = ResolveDeviceFont(font);
    const std::string& file = resolved->Face().File;
    ASSERT_GE(file.size(), c.FileEnd.size());
    EXPECT_EQ(file.substr(file.size() - c.FileEnd.size()), c.FileEnd);
    EXPECT_EQ(resolved->Description(), font);
  }
  // Equal faces at different sizes share the face; the key tells the sizes apart.
  EXPECT_EQ(&Liberation(-11)->Face(), &Liberation(-20)->Face());
  EXPECT_NE(Liberation(-11)->Key(), Liberation(-20)->Key());
}

TEST(DeviceFont, MissingStylesAreDrawnSynthetically) {
  // A family with one regular face: italic slants it, bold emboldens it, both wider in ink.
  TLogFont plain{"DejaVu Math TeX Gyre", -60};
  TLogFont italic = plain, bold = plain;
  italic.Italic = true;
  bold.Weight = 700;
  const TDeviceFontHandle upright = ResolveDeviceFont(plain);
  if (upright->Family() != plain.FaceName) GTEST_SKIP() << "the one-face family is not installed";
  auto inkWidth = [](const TDeviceFontHandle& Font) {
    TImage image(150, 150);
    DrawTextRun(image.Cairo(), *ShapeText(Font, "H"), {{20, 100}, TA_LEFT | TA_BASELINE}, false);
    const TRect32 ink = image.Ink();
    return ink.right - ink.left;
  };
  for (const TLogFont& styled : {italic, bold}) {
    const TDeviceFontHandle font = ResolveDeviceFont(styled);
    EXPECT_EQ(font->Face().File, upright->Face().File);
    EXPECT_NE(font->Key(), upright->Key());
    EXPECT_GT(inkWidth(font), inkWidth(upright));
  }
}

TEST(TextShaper, WidthsAreSumsOfWholeUnitAdvances) {
  const TDeviceFontHandle font = Liberation(-11);
  auto width = [&](const std::string& Text) { return ShapeText(font, Text)->Width; };
  // "AV", "To" and "LT" are kerned pairs, "fi" and "fl" ligatures where kerning and ligatures are on.
  for (const std::string pair : {"AV", "To", "LT", "fi", "fl"}) {
    SCOPED_TRACE(pair);
    EXPECT_EQ(width(pair), width(pair.substr(0, 1)) + width(pair.substr(1)));
    const TGlyphRunHandle run = ShapeText(font, pair);
    EXPECT_EQ(run->Glyphs.size(), 2u);
    EXPECT_EQ(run->Clusters, (std::vector<std::uint32_t>{0, 1}));
  }
  const TGlyphRunHandle run = ShapeText(font, "Wäll");
  std::int32_t sum = 0;
  for (std::int32_t advance : run->Advances) sum += advance;
  EXPECT_EQ(run->Width, sum);
  EXPECT_EQ(run->Clusters, (std::vector<std::uint32_t>{0, 1, 3, 4}));  // byte offsets: "ä" takes two
  EXPECT_EQ(run->Height(), 12);
  EXPECT_EQ(ShapeText(font, "")->Width, 0);
}

TEST(TextShaper, ScriptsThatNeedShapingAreShaped) {
  TLogFont font;
  font.Height = -20;
  font.CharSet = 178;  // Arabic: asks for a face covering the script
  const TDeviceFontHandle arabic = ResolveDeviceFont(font);
  const TGlyphRunHandle alone = ShapeText(arabic, "\u0628");
  if (alone->Glyphs.empty() || alone->Glyphs[0] == 0) GTEST_SKIP() << "no face covers Arabic here";
  const TGlyphRunHandle joined = ShapeText(arabic, "\u0628\u0628\u0628");
  ASSERT_EQ(joined->Glyphs.size(), 3u);
  // Joined letters take their initial, medial and final forms, none the isolated one.
  EXPECT_EQ(std::count(joined->Glyphs.begin(), joined->Glyphs.end(), alone->Glyphs[0]), 0);
  std::int32_t sum = 0;
  for (std::int32_t advance : joined->Advances) sum += advance;
  EXPECT_EQ(joined->Width, sum);
  // Right to left: the glyphs come in visual order, the last letter first.
  EXPECT_EQ(joined->Clusters.front(), 4u);
}

// Mixed directions: each level run is shaped in its own direction and the runs are laid out in
// visual order, so digits and Latin words inside right-to-left labels keep their order.
TEST(TextShaper, MixedDirectionsAreShapedRunByRunInVisualOrder) {
  struct TCase {
    const char* Name;
    std::int32_t CharSet;
    std::string Text;
    std::vector<std::uint32_t> Clusters;  // byte offsets, left to right on the page
  };
  const TCase cases[] = {
      {"Hebrew word in a Latin line", 0, "AB \u05D0\u05D1 C", {0, 1, 2, 5, 3, 7, 8}},
      {"number in a Hebrew label", 177, "\u05D0\u05D1 12", {5, 6, 4, 2, 0}},
      {"Hebrew alone stays one run", 177, "\u05D0\u05D1", {2, 0}},
      {"Latin alone", 0, "Wäll", {0, 1, 3, 4}},
      {"number and Latin word in an Arabic label", 178, "\u0628\u0626\u0631 12 km", {10, 11, 9, 7, 8, 6, 4, 2, 0}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TLogFont description{"DejaVu Sans", -20};  // the fallback face covers Hebrew and Arabic
    description.CharSet = c.CharSet;
    const TDeviceFontHandle font = ResolveDeviceFont(description);
    const TGlyphRunHandle run = ShapeText(font, c.Text);
    if (std::count(run->Glyphs.begin(), run->Glyphs.end(), 0u) > 0) {
      GTEST_SKIP() << "no face covers " << c.Name;
    }
    EXPECT_EQ(run->Clusters, c.Clusters);
    std::int32_t sum = 0;
    for (std::int32_t advance : run->Advances) sum += advance;
    EXPECT_EQ(run->Width, sum);
  }
}

TEST(TextShaper, ContextAnswersExtentMetricsAndLineHeight) {
  TRecordingContext dc;
  dc.SelectFont(CreateFont({"Liberation Sans", -100}));
  const TDeviceFontHandle font = Liberation(-100);
  EXPECT_EQ(GetTextExtentPoint(dc, "Höhe"), (TTextExtent{ShapeText(font, "Höhe")->Width, 112}));
  EXPECT_EQ(GetTextMetrics(dc), font->Metrics());
  EXPECT_EQ(GetLineHighPixels(dc), 112 + 3);
}

TEST(TextRun, AlignmentsAndEscapementsPutTheInkOnTheirSides) {
  // Along: where the ink lies on the baseline's axis from the reference point; across: where it
  // lies below (+) or above (-) it, "below" turning with the text.
  enum TSide { After, Before, Both };
  struct TCase {
    std::uint32_t Align;
    TSide Along, Across;
  };
  const TCase cases[] = {
      {TA_LEFT | TA_TOP, After, After},      {TA_CENTER | TA_TOP, Both, After},
      {TA_RIGHT | TA_TOP, Before, After},    {TA_LEFT | TA_BASELINE, After, Both},
      {TA_CENTER | TA_BASELINE, Both, Both}, {TA_RIGHT | TA_BASELINE, Before, Both},
      {TA_LEFT | TA_BOTTOM, After, Before},  {TA_CENTER | TA_BOTTOM, Both, Before},
      {TA_RIGHT | TA_BOTTOM, Before, Before},
  };
  const TPoint32 reference{100, 100};
  for (std::int32_t escapement : {0, 900}) {
    const TGlyphRunHandle run = ShapeText(Liberation(-20, escapement), "Hg");
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::to_string(escapement) + " align " + std::to_string(c.Align));
      TImage image(200, 200);
      DrawTextRun(image.Cairo(), *run, {reference, c.Align});
      const TRect32 ink = image.Ink();
      // Along and across in the text's frame, ends included.
      int alongFirst, alongLast, acrossFirst, acrossLast;
      if (escapement == 0) {
        alongFirst = ink.left - reference.x, alongLast = ink.right - 1 - reference.x;
        acrossFirst = ink.top - reference.y, acrossLast = ink.bottom - 1 - reference.y;
      } else {  // turned a quarter counter-clockwise: the baseline runs up, "below" is right
        alongFirst = reference.y - (ink.bottom - 1), alongLast = reference.y - ink.top;
        acrossFirst = ink.left - reference.x, acrossLast = ink.right - 1 - reference.x;
      }
      auto check = [](TSide Side, int First, int Last) {
        switch (Side) {
          case After: EXPECT_GE(First, -1); EXPECT_GT(Last, 3); break;
          case Before: EXPECT_LE(Last, 1); EXPECT_LT(First, -3); break;
          case Both: EXPECT_LT(First, -2); EXPECT_GT(Last, 2); break;
        }
      };
      check(c.Along, alongFirst, alongLast);
      check(c.Across, acrossFirst, acrossLast);
      // The ink stays inside the turned cell box.
      const TGLBT_TextPol box = TextCellBox(*run, {reference, c.Align});
      int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
      for (const TPoint32& p : box) {
        minX = std::min(minX, p.x), minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
      }
      EXPECT_GE(ink.left, minX - 1);
      EXPECT_GE(ink.top, minY - 1);
      EXPECT_LE(ink.right, maxX + 1);
      EXPECT_LE(ink.bottom, maxY + 1);
    }
  }
}

TEST(TextRun, OpaqueModePaintsTheTurnedCellBox) {
  struct TCase {
    std::int32_t Escapement;
    std::uint32_t Align;
    TPoint32 Reference;
    // The expected box by width W and cell height H of the run, from the reference point.
    TRect32 (*Box)(TPoint32, std::int32_t, std::int32_t);
  };
  const TCase cases[] = {
      {0, TA_LEFT | TA_TOP, {20, 30}, [](TPoint32 p, std::int32_t w, std::int32_t h) {
         return TRect32{p.x, p.y, p.x + w, p.y + h};
       }},
      {0, TA_RIGHT | TA_BOTTOM, {150, 80}, [](TPoint32 p, std::int32_t w, std::int32_t h) {
         return TRect32{p.x - w, p.y - h, p.x, p.y};
       }},
      {900, TA_LEFT | TA_TOP, {40, 150}, [](TPoint32 p, std::int32_t w, std::int32_t h) {
         return TRect32{p.x, p.y - w, p.x + h, p.y};
       }},
      {1800, TA_LEFT | TA_TOP, {150, 100}, [](TPoint32 p, std::int32_t w, std::int32_t h) {
         return TRect32{p.x - w, p.y - h, p.x, p.y};
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Escapement);
    const TGlyphRunHandle run = ShapeText(Liberation(-20, c.Escapement), "Box");
    TImage image(200, 200);
    DrawTextRun(image.Cairo(), *run, {c.Reference, c.Align, 0x000000, 0x0000FF, true});
    const TRect32 expected = c.Box(c.Reference, run->Width, run->Height());
    EXPECT_EQ(image.Ink(), expected);
    // The box is the background colour where no glyph is: the cell's first column has no ink.
    EXPECT_EQ(image.Pixel(expected.left, expected.top), 0xFF0000u);  // red in the image's xRGB
    const TGLBT_TextPol corners = TextCellBox(*run, {c.Reference, c.Align});
    for (const TPoint32& corner : corners) {
      EXPECT_TRUE(corner.x == expected.left || corner.x == expected.right) << corner.x;
      EXPECT_TRUE(corner.y == expected.top || corner.y == expected.bottom) << corner.y;
    }
  }
}

TEST(TextRun, UnderlineAndStrikeOutSpanTheAdvance) {
  for (bool underline : {false, true}) {
    TLogFont font{"Liberation Sans", -40};
    font.Underline = underline;
    font.StrikeOut = !underline;
    const TGlyphRunHandle run = ShapeText(ResolveDeviceFont(font), "\u00A0\u00A0");  // spaces: no ink of their own
    TImage image(200, 100);
    DrawTextRun(image.Cairo(), *run, {{10, 50}, TA_LEFT | TA_BASELINE});
    const TRect32 ink = image.Ink();
    SCOPED_TRACE(std::to_string(underline) + " " + std::to_string(ink.top) + ".." + std::to_string(ink.bottom));
    EXPECT_EQ(ink.left, 10);
    EXPECT_EQ(ink.right, 10 + run->Width);
    if (underline) {
      EXPECT_GT(ink.top, 50);  // below the baseline
    } else {
      EXPECT_LT(ink.bottom, 50);
      EXPECT_GT(ink.top, 50 - run->Font->Metrics().Ascent);
    }
  }
}

TEST(TextRun, CurrentPositionMovesPastEachText) {
  TRecordingContext dc(400, 200);
  dc.SelectFont(CreateFont({"Liberation Sans", -20}));
  const TDeviceFontHandle font = Liberation(-20);
  const std::int32_t first = ShapeText(font, "First")->Width, second = ShapeText(font, "Second")->Width;
  dc.MoveTo(10, 50);
  dc.SetTextAlign(TA_UPDATECP);
  TextOut(dc, 999, 999, "First");  // the call's point is ignored
  TextOut(dc, 999, 999, "Second");
  EXPECT_EQ(dc.CurrentPosition(), (TPoint32{10 + first + second, 50}));
  dc.SetTextAlign(TA_UPDATECP | TA_RIGHT);
  TextOut(dc, 0, 0, "First");
  EXPECT_EQ(dc.CurrentPosition(), (TPoint32{10 + second, 50}));
  dc.SetTextAlign(TA_LEFT);
  TextOut(dc, 5, 6, "Second");
  EXPECT_EQ(dc.CurrentPosition(), (TPoint32{10 + second, 50}));

  const TDisplayListPtr list = dc.Finish();
  std::vector<TPoint32> origins;
  for (const TPrimitive& primitive : list->Primitives())
    if (const auto* text = std::get_if<TTextDraw>(&primitive.Body)) origins.push_back(text->Origin);
  EXPECT_EQ(origins, (std::vector<TPoint32>{{10, 50}, {10 + first, 50}, {10 + first + second, 50}, {5, 6}}));
}

TEST(TextRun, EscapedCurrentPositionFollowsTheBaseline) {
  const TGlyphRunHandle run = ShapeText(Liberation(-20, 900), "Up");
  EXPECT_EQ(TextNextPosition(*run, {{50, 100}, TA_LEFT}), (TPoint32{50, 100 - run->Width}));
  EXPECT_EQ(TextNextPosition(*run, {{50, 100}, TA_RIGHT}), (TPoint32{50, 100 + run->Width}));
  EXPECT_EQ(TextNextPosition(*run, {{50, 100}, TA_CENTER}), (TPoint32{50, 100}));
}

// A run of one glyph repeated at chosen advances, so its positions are known exactly.
TGlyphRun SpacedRun(const TDeviceFontHandle& Font, std::vector<std::int32_t> Advances) {
  const TGlyphRunHandle bar = ShapeText(Font, "I");
  TGlyphRun run;
  run.Font = Font;
  run.Text = std::string(Advances.size(), 'I');
  for (std::size_t i = 0; i < Advances.size(); ++i) {
    run.Glyphs.push_back(bar->Glyphs[0]);
    run.Clusters.push_back(static_cast<std::uint32_t>(i));
    run.Offsets.push_back({});
    run.Width += Advances[i];
  }
  run.Advances = std::move(Advances);
  return run;
}

TEST(TextRun, RasterDrawsTheRecordedPositions) {
  const TGlyphRun run = SpacedRun(Liberation(-20), {17, 31, 9, 40});
  TImage image(200, 60);
  DrawTextRun(image.Cairo(), run, {{10, 10}, TA_LEFT | TA_TOP}, false);
  // Unsmoothed, each bar starts a column run of its own; the starts are the recorded advances apart.
  const std::vector<int> columns = image.InkColumns();
  std::vector<int> starts;
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (i == 0 || columns[i] != columns[i - 1] + 1) starts.push_back(columns[i]);
  ASSERT_EQ(starts.size(), 4u);
  EXPECT_EQ(starts[1] - starts[0], 17);
  EXPECT_EQ(starts[2] - starts[1], 31);
  EXPECT_EQ(starts[3] - starts[2], 9);
}

// A glyph taller than any output can show draws nothing, and the context stays usable.
TEST(TextRun, GlyphsBeyondTheLargestEmDrawNothing) {
  const TGlyphRun run = SpacedRun(Liberation(-200000), {17});
  TImage image(200, 60);
  DrawTextRun(image.Cairo(), run, {{10, 10}, TA_LEFT | TA_TOP}, false);
  EXPECT_TRUE(image.InkColumns().empty());
  EXPECT_EQ(cairo_status(image.Cairo()), CAIRO_STATUS_SUCCESS);
}

cairo_status_t AppendBytes(void* Closure, const unsigned char* Data, unsigned int Length) {
  static_cast<std::string*>(Closure)->append(reinterpret_cast<const char*>(Data), Length);
  return CAIRO_STATUS_SUCCESS;
}

TEST(TextRun, PdfEmitsTheRunsGlyphs) {
  std::string pdf;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendBytes, &pdf, 200, 100);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, "2000-01-01T00:00:00Z");
  cairo_t* cairo = cairo_create(surface);
  const TGlyphRun run = SpacedRun(Liberation(-20), {17, 31, 9, 40});
  DrawTextRun(cairo, run, {{10, 10}, TA_LEFT | TA_TOP});
  cairo_destroy(cairo);
  cairo_surface_finish(surface);
  EXPECT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(surface);
  ASSERT_GT(pdf.size(), 100u);
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  // The face is embedded as a subset holding the glyph the run shows.
  EXPECT_NE(pdf.find("/FontFile2"), std::string::npos);
  EXPECT_NE(pdf.find("LiberationSans"), std::string::npos);
}

TEST(TextRun, SvgPlacesEachGlyphAtItsRecordedPosition) {
  std::string svg;
  cairo_surface_t* surface = cairo_svg_surface_create_for_stream(AppendBytes, &svg, 200, 100);
  cairo_t* cairo = cairo_create(surface);
  const TGlyphRun run = SpacedRun(Liberation(-20), {17, 31, 9, 40});
  DrawTextRun(cairo, run, {{10, 10}, TA_LEFT | TA_BASELINE});
  cairo_destroy(cairo);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  // Each glyph is a use of the glyph's outline at its pen position on the baseline.
  std::vector<std::string> uses;
  for (std::size_t at = svg.find("<use xlink:href=\"#glyph"); at != std::string::npos;
       at = svg.find("<use xlink:href=\"#glyph", at + 1)) {
    const std::size_t x = svg.find(" x=\"", at), end = svg.find("/>", at);
    uses.push_back(svg.substr(x + 1, end - x - 1));
  }
  EXPECT_EQ(uses, (std::vector<std::string>{R"(x="10" y="10")", R"(x="27" y="10")", R"(x="58" y="10")",
                                            R"(x="67" y="10")"}));
}

TEST(TextRun, RecordedTextIsPlayedWithItsOptionsBox) {
  TRecordingContext dc(200, 100);
  dc.SelectFont(CreateFont({"Liberation Sans", -20}));
  dc.SetBkMode(TRANSPARENT);
  ExtTextOut(dc, 20, 20, ETO_OPAQUE | ETO_CLIPPED, TRect32{10, 10, 30, 60}, "Wide text");
  const TDisplayListPtr list = dc.Finish();
  ASSERT_EQ(list->Primitives().size(), 1u);
  const TPrimitive& primitive = list->Primitives()[0];
  TImage image(200, 100);
  DrawTextDraw(image.Cairo(), list->StateOf(primitive), std::get<TTextDraw>(primitive.Body), 0x000000, 0x00FF00);
  // The box is filled and the text clipped to it.
  EXPECT_EQ(image.Ink(), (TRect32{10, 10, 30, 60}));
  EXPECT_EQ(image.Pixel(10, 10), 0x00FF00u);
}

TEST(TextRun, RecordedAndPlayedTextMatchesTheDirectDrawing) {
  TLogFont turned{"Liberation Sans", -18};
  turned.Escapement = 300;
  turned.Underline = true;
  TRecordingContext dc(160, 120);
  dc.SelectFont(CreateFont(turned));
  dc.SetTextColor(0x0000C0);
  dc.SetBkColor(0xC0FFC0);
  dc.SetTextAlign(TA_CENTER | TA_BASELINE);
  TextOut(dc, 80, 70, "Tiefe äg");
  TRasterPlayer player(160, 120);
  dc.Finish()->Play(player);

  TImage direct(160, 120);
  DrawTextRun(direct.Cairo(), *ShapeText(ResolveDeviceFont(turned), "Tiefe äg"),
              {{80, 70}, TA_CENTER | TA_BASELINE, 0x0000C0, 0xC0FFC0, true});
  int differing = 0, inked = 0;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 160; ++x) {
      const std::uint32_t rgb = direct.Pixel(x, y);
      const TColorRef expected = static_cast<TColorRef>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
      differing += player.Pixel(x, y) != expected;
      inked += rgb != 0xFFFFFF;
    }
  EXPECT_GT(inked, 500);
  EXPECT_EQ(differing, 0);
}

}  // namespace
