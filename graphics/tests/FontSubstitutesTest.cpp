// Substitute fonts: platform faces resolve to their metric-compatible or same-named faces, unknown
// faces fall to DejaVu Sans with one warning each, line heights match the platform's, and the
// symbol faces draw their glyphs from the Latin-1 codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/LogSink.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/TextRun.h"

using namespace varnik;

namespace {

TDeviceFontHandle Resolve(const std::string& Face, std::int32_t Height = -11, std::int32_t Weight = 400) {
  TLogFont font;
  font.FaceName = Face;
  font.Height = Height;
  font.Weight = Weight;
  return ResolveDeviceFont(font);
}

std::string FileName(const TDeviceFontHandle& Font) {
  const std::string& path = Font->Face().File;
  return path.substr(path.find_last_of('/') + 1);
}

// The glyphs a text shapes into in a face.
std::vector<std::uint32_t> Glyphs(const std::string& Face, const std::string& Text) {
  return ShapeText(Resolve(Face, -40), Text)->Glyphs;
}

// The pixels a text draws in a face, black on white.
std::vector<TColorRef> Drawn(const std::string& Face, const std::string& Text) {
  TRasterContext dc(80, 60);
  TLogFont font;
  font.FaceName = Face;
  font.Height = -40;
  dc.SelectFont(CreateFont(font));
  TextOut(dc, 10, 5, Text);
  std::vector<TColorRef> pixels;
  for (std::int32_t y = 0; y < 60; ++y)
    for (std::int32_t x = 0; x < 80; ++x) pixels.push_back(dc.Pixel(x, y));
  return pixels;
}

bool AnyInk(const std::vector<TColorRef>& Pixels) {
  for (TColorRef pixel : Pixels)
    if (pixel != 0xFFFFFF) return true;
  return false;
}

}  // namespace

TEST(FontSubstitutes, PlatformFacesResolveToTheirSubstitutes) {
  struct TCase {
    std::string Face;
    std::int32_t Weight;
    std::string File;
  };
  const TCase cases[] = {
      {"Arial", 400, "LiberationSans-Regular.ttf"},
      {"arial", 700, "LiberationSans-Bold.ttf"},  // names compare ignoring case
      {"Helvetica", 400, "LiberationSans-Regular.ttf"},
      {"Arial Narrow", 400, "LiberationSansNarrow-Regular.ttf"},
      {"Times New Roman", 400, "LiberationSerif-Regular.ttf"},
      {"Times", 700, "LiberationSerif-Bold.ttf"},
      {"Courier New", 400, "LiberationMono-Regular.ttf"},
      {"Courier", 400, "LiberationMono-Regular.ttf"},  // not fonts-wine's courier.ttf
      {"Calibri", 400, "Carlito-Regular.ttf"},
      {"Cambria", 400, "Caladea-Regular.ttf"},
      {"Tahoma", 400, "tahoma.ttf"},
      {"Tahoma", 700, "tahomabd.ttf"},
      {"MS Sans Serif", 400, "tahoma.ttf"},  // fonts-wine's own face has bitmap strikes alone
      {"MS Sans Serif", 700, "tahomabd.ttf"},
      {"Wingdings", 400, "wingding.ttf"},
      {"Webdings", 400, "webdings.ttf"},
      {"Marlett", 400, "marlett.ttf"},
      {"Symbol", 400, "DejaVuSans.ttf"},
      {"Liberation Sans", 400, "LiberationSans-Regular.ttf"},  // installed under its own name
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Face + " " + std::to_string(c.Weight));
    EXPECT_EQ(FileName(Resolve(c.Face, -11, c.Weight)), c.File);
  }
}

TEST(FontSubstitutes, UnknownFaceFallsToDejaVuSansWithOneWarning) {
  if (Resolve("DejaVu Sans")->Family() != "DejaVu Sans") GTEST_SKIP() << "DejaVu Sans is not installed";
  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  std::vector<std::string> log;
  SetLogSink([&log](const std::string& Message) { log.push_back(Message); });
  const TDeviceFontHandle first = Resolve("Verdana");
  if (first->Family() == "Verdana") {
    SetLogSink(nullptr);
    GTEST_SKIP() << "Verdana is installed";
  }
  // Other sizes, weights and a second lookup of the same description warn no more.
  Resolve("Verdana", -20);
  Resolve("Verdana", -11, 700);
  Resolve("Verdana");
  SetLogSink(nullptr);
  EXPECT_EQ(FileName(first), "DejaVuSans.ttf");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "The font \"Verdana\" is not installed and has no substitute; DejaVu Sans is used.");
}

TEST(FontSubstitutes, LineHeightsMatchThePlatform) {
  struct TCase {
    std::string Face;
    std::int32_t Height;
    std::int32_t LineHigh;
  };
  const TCase cases[] = {
      {"Arial", -11, 12},   // 8 pt without a transform
      {"Arial", -10, 11},   // 8 pt on the 707-pixel A4 page
      {"Tahoma", -11, 13},  // fonts-wine's Tahoma keeps the original's vertical metrics
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Face + " " + std::to_string(c.Height));
    TMeasuringContext dc;
    TLogFont font;
    font.FaceName = c.Face;
    font.Height = c.Height;
    dc.SelectFont(CreateFont(font));
    EXPECT_EQ(GetLineHighPixels(dc), c.LineHigh);
  }
}

TEST(FontSubstitutes, SymbolFacesTakeLatinCodesAtTheirPrivateCodes) {
  // Wingdings "l" is its filled circle, also reached at U+F06C; "a" is not in fonts-wine's face.
  const std::vector<std::uint32_t> circle = Glyphs("Wingdings", "l");
  ASSERT_EQ(circle.size(), 1u);
  EXPECT_NE(circle[0], 0u);
  EXPECT_EQ(Glyphs("Wingdings", "\uF06C"), circle);
  EXPECT_EQ(Glyphs("Wingdings", "a"), std::vector<std::uint32_t>{0});
  const std::vector<TColorRef> drawn = Drawn("Wingdings", "l");
  EXPECT_TRUE(AnyInk(drawn));
  EXPECT_NE(drawn, Drawn("Wingdings", "a"));  // not the missing-glyph box
  // Webdings and Marlett reach their digits the same way.
  EXPECT_NE(Glyphs("Webdings", "3")[0], 0u);
  EXPECT_NE(Glyphs("Marlett", "r")[0], 0u);
}

TEST(FontSubstitutes, SymbolTextGoesThroughTheSymbolEncoding) {
  struct TCase {
    std::string Symbol;
    std::string Unicode;
  };
  const TCase cases[] = {
      {"a", "\u03B1"},      {"\uF061", "\u03B1"}, {"D", "\u0394"},      {"W", "\u03A9"},
      {"p", "\u03C0"},      {"\"", "\u2200"},     {"\u00B0", "\u00B0"}, {"\u00B3", "\u2265"},
      {"\u00C6", "\u2205"}, {"1", "1"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Symbol);
    EXPECT_EQ(Glyphs("Symbol", c.Symbol), Glyphs("DejaVu Sans", c.Unicode));
  }
  // Codes the encoding leaves empty draw the missing glyph.
  EXPECT_EQ(Glyphs("Symbol", "\u0080"), std::vector<std::uint32_t>{0});
  // The plain face is not changed by its use for Symbol.
  EXPECT_NE(Glyphs("DejaVu Sans", "a"), Glyphs("DejaVu Sans", "\u03B1"));
  const std::vector<TColorRef> alpha = Drawn("Symbol", "a");
  EXPECT_TRUE(AnyInk(alpha));
  EXPECT_EQ(alpha, Drawn("DejaVu Sans", "\u03B1"));
  EXPECT_NE(Resolve("Symbol")->Key(), Resolve("DejaVu Sans")->Key());
}
