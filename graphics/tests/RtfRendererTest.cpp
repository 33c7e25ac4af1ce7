// The documents' RTF renderer and drawing target on the device: RTF read into runs, measured in
// twips through the holder, drawn into a recording; previews filled and info texts wrapped.
#include "graphics/documents/RtfRenderer.h"

#include <gtest/gtest.h>

#include "graphics/device/DisplayList.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/TextRun.h"
#include "graphics/documents/DocumentDrawTarget.h"
#include "graphics/documents/GraphicsServices.h"
#include "graphics/documents/RtfRuns.h"

namespace varnik {
namespace {

std::string PlainOf(const TRtfParagraph& Paragraph) {
  std::string text;
  for (const TRtfRun& run : Paragraph.Runs) text += run.Text;
  return text;
}

TEST(RtfRendererTest, ReadsParagraphsOfFormattedRuns) {
  const struct {
    const char* Rtf;
    std::vector<std::string> Paragraphs;
  } cases[] = {
      {R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}\f0\fs20 one line})", {"one line"}},
      {R"({\rtf1 first\par second\par})", {"first", "second"}},  // the last \par adds no paragraph
      {R"({\rtf1 a\line b})", {"a", "b"}},
      {R"({\rtf1\uc1 S\u252?d \'fc\'e4 \{x\}})", {"S\u00FCd \u00FC\u00E4 {x}"}},
      {R"({\rtf1 {\*\generator Writer 1;}{\info{\title T}}{\colortbl;\red255\green0\blue0;}Text})", {"Text"}},
      {R"({\rtf1\ansi\ansicpg1252\deff0\deflang1031{\fonttbl{\f0\fswiss\fcharset0 Verdana;}}\viewkind4\uc1\pard\f0\fs20\par})",
       {""}},  // the new RTF document: one empty paragraph
      {"plain text", {"plain text"}},
      // Bytes that are no UTF-8, and a surrogate without its pair, read as U+FFFD.
      {"{\\rtf1 caf\xC3\xA9 a\xFF" "b \\u-10179?\\u65?}", {"caf\u00E9 a\uFFFDb \uFFFDA"}},
  };
  for (const auto& c : cases) {
    const std::vector<TRtfParagraph> paragraphs = ReadRtfParagraphs(c.Rtf);
    std::vector<std::string> texts;
    for (const TRtfParagraph& paragraph : paragraphs) texts.push_back(PlainOf(paragraph));
    EXPECT_EQ(texts, c.Paragraphs) << c.Rtf;
  }
}

TEST(RtfRendererTest, RunsCarryFontSizeAndStyle) {
  const std::vector<TRtfParagraph> paragraphs = ReadRtfParagraphs(
      R"({\rtf1\deff1{\fonttbl{\f0 Courier New;}{\f1\fcharset204 Arial;}}\fs20 Hallo {\b\i Welt}\ul !\ulnone\par\plain\f0 x})");
  ASSERT_EQ(paragraphs.size(), 2u);
  const std::vector<TRtfRun>& runs = paragraphs[0].Runs;
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].Text, "Hallo ");
  EXPECT_EQ(runs[0].Format, (TRtfFormat{"Arial", 20, false, false, false, false, 204}));
  EXPECT_EQ(runs[1].Text, "Welt");
  EXPECT_EQ(runs[1].Format, (TRtfFormat{"Arial", 20, true, true, false, false, 204}));
  EXPECT_EQ(runs[2].Format, (TRtfFormat{"Arial", 20, false, false, true, false, 204}));
  ASSERT_EQ(paragraphs[1].Runs.size(), 1u);
  EXPECT_EQ(paragraphs[1].Runs[0].Format, (TRtfFormat{"Courier New", 24, false, false, false, false, 1}));
  EXPECT_EQ(RtfFont(runs[1].Format, 1440).Height, -200);  // 10 pt: 200 twips
  EXPECT_EQ(RtfFont(runs[1].Format, 96).Height, -13);
  EXPECT_EQ(RtfFont(runs[1].Format, 1440).Weight, 700);
}

// An empty paragraph is one line as high as its mark's font.
TEST(RtfRendererTest, EmptyParagraphsTakeTheHeightOfTheirMark) {
  for (const char* rtf : {R"({\rtf1\fs20\par})", R"({\rtf1\fs72 a\par\fs20\par b})"}) {
    const std::vector<TRtfParagraph> paragraphs = ReadRtfParagraphs(rtf);
    const std::vector<TRtfLine> lines = WrapRtfParagraphs(paragraphs, 2000, 1440);
    ASSERT_EQ(lines.size(), paragraphs.size()) << rtf;
    const TRtfLine& empty = lines[lines.size() == 1 ? 0 : 1];
    ASSERT_TRUE(empty.Pieces.empty()) << rtf;
    TRtfFormat mark;
    mark.HalfPoints = 20;
    const TFontMetrics metrics = ResolveDeviceFont(RtfFont(mark, 1440))->Metrics();
    EXPECT_EQ(empty.Height, metrics.Height) << rtf;
    EXPECT_EQ(empty.Ascent, metrics.Ascent) << rtf;
  }
}

class RtfRenderTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterGraphicsServices(); }
  void TearDown() override { RegisterRtfRenderer(nullptr); }

  // The height PerformRender answers in tenths of a millimetre at a width.
  static std::int32_t Height(std::string_view Rtf, std::int32_t Width) {
    TVarnikRTF holder;
    TRect32 rect{0, 0, Width, 0};
    holder.PerformRender(nullptr, Rtf, false, nullptr, false, rect);
    EXPECT_EQ(rect.right, Width);
    return rect.bottom;
  }
};

// Arial (the metric twin Liberation Sans) at 10 pt: a cell of 2288/2048 em, 223 twips, 3.9 mm.
TEST_F(RtfRenderTest, OneLineAnswersItsLineHeight) {
  const std::string font = R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}\f0\fs20 )";
  EXPECT_EQ(Height(font + "Bohrung B 12: Tonstein}", 1000), 39);
  EXPECT_EQ(Height(font + "first\\par second}", 1000), 79);  // 446 twips
  // Wrapped at 2 cm the sentence needs several lines; at 20 cm it fits on one.
  const std::string sentence = font + "Tonstein, schluffig, grau, mit Feinsandlagen und Pflanzenresten}";
  EXPECT_EQ(Height(sentence, 2000), 39);
  EXPECT_GE(Height(sentence, 200), 3 * 39);
}

TEST_F(RtfRenderTest, DrawsIntoARecordingAtTheDevicesResolution) {
  TVarnikRTF holder;
  TRecordingContext target(0, 0);
  TRect32 rect{0, 0, 1000, 0};
  holder.PerformRender(nullptr, R"({\rtf1{\fonttbl{\f0 Arial;}}\f0\fs20 Kies\par Sand})", false, &target, false, rect);
  const TDisplayListPtr list = target.Finish();
  std::vector<TPoint32> origins;
  for (const TPrimitive& primitive : list->Primitives()) {
    const auto* text = std::get_if<TTextDraw>(&primitive.Body);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(list->StateOf(primitive).BackgroundMode, TRANSPARENT);
    EXPECT_EQ(text->Run->Font->Description().Height, -13);  // 10 pt at 96 pixels per inch
    origins.push_back(text->Origin);
  }
  ASSERT_EQ(origins.size(), 2u);
  const TFontMetrics metrics = ResolveDeviceFont({"Arial", -13, 0, 400, false, false, false, 1})->Metrics();
  EXPECT_EQ(origins[0], (TPoint32{0, metrics.Ascent}));  // baselines one cell apart
  EXPECT_EQ(origins[1], (TPoint32{0, metrics.Height + metrics.Ascent}));
  EXPECT_EQ(target.State().BackgroundMode, OPAQUE);  // the target's own state is back
}

TEST(DocumentDrawTargetTest, PreviewBackgroundIsWhiteInsideOnly) {
  TRasterContext dc(20, 20);
  {
    TBrushSelection brush(dc, StockBrush(BLACK_BRUSH));
    dc.Rectangle(0, 0, 20, 20);
  }
  TDocumentDrawTarget target(dc, {2, 3, 12, 15});
  EXPECT_EQ(target.ClientRect(), (TDocumentRect{2, 3, 12, 15}));
  EXPECT_EQ(target.PixelsPerInchX(), 96);
  target.FillRectWhite(target.ClientRect());
  const struct {
    std::int32_t X, Y;
    TColorRef Color;
  } pixels[] = {{2, 3, 0xFFFFFF}, {11, 14, 0xFFFFFF}, {12, 14, 0}, {11, 15, 0}, {1, 3, 0}, {2, 2, 0}};
  for (const auto& p : pixels) EXPECT_EQ(dc.Pixel(p.X, p.Y), p.Color) << p.X << "," << p.Y;
}

TEST(DocumentDrawTargetTest, InfoTextWrapsInsideItsRectangle) {
  TRecordingContext dc(400, 400);
  TFontSelection font(dc, CreateFont({"Liberation Sans", -12, 0, 400, false, false, false, 1}));
  const std::int32_t lineHeight = GetTextMetrics(dc).Height;
  const TDocumentRect box{10, 20, 10 + GetTextExtentPoint(dc, "Dokument nicht").Width, 20 + 2 * lineHeight};
  TDocumentDrawTarget target(dc, box);
  target.DrawWrappedText(box, "Dokument nicht gefunden: Anlage 7");
  const TDisplayListPtr list = dc.Finish();
  std::vector<std::string> lines;
  for (const TPrimitive& primitive : list->Primitives()) {
    const auto& text = std::get<TTextDraw>(primitive.Body);
    EXPECT_EQ(text.Origin, (TPoint32{10, 20 + lineHeight * static_cast<std::int32_t>(lines.size())}));
    EXPECT_EQ(list->StateOf(primitive).ClipRect, (TRect32{box.Left, box.Top, box.Right, box.Bottom}));
    lines.push_back(text.Run->Text);
  }
  // The third line would start below the rectangle.
  EXPECT_EQ(lines, (std::vector<std::string>{"Dokument nicht ", "gefunden: "}));
  EXPECT_FALSE(dc.State().Clip.has_value());
}

}  // namespace
}  // namespace varnik
