// The metrics cache answers what the device's measuring calls answer: extents, metrics, every
// prefix width and the longest fitting prefix, for simple and shaped texts, cold, warm and from
// several threads at once; a drawn text's glyph run is the one shaping gives.
#include "graphics/styles/FontMetricsCache.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "graphics/device/RasterContext.h"
#include "graphics/device/TextRun.h"

using namespace varnik;

namespace {

// The first test pairs each face with each text, so a face added here brings 72 more extent
// comparisons: three fonts, two passes, twelve texts.
const std::vector<std::string> Faces{"Arial", "Times New Roman", "Courier New", "Tahoma", "Calibri", "Symbol",
                                     "Wingdings", "Verdana"};

const std::vector<std::string> Texts{
    "",
    "Borehole B-12",
    "Grundwasserstand 3,25 m unter GOK",
    "AVAVAV To Wa fi fl ffi",  // kerning and ligatures stay off in both
    "Çalışma süresi: ğüşıöç",
    "Литология и стратиграфия",
    "Ωμέγα – “quoted” … € ‰ → ≤ ∑",
    "l n \uF06C \uF020",                  // the symbol faces' codes
    "e\u0301 a\u0308 combining marks",     // shaped whole
    "\u0645\u0631\u062D\u0628\u0627 abc",  // Arabic: contextual forms
    "tab\there\r\nline",
    "\xFF\xFE malformed",
};

// The default height of -13 is what 10 pt comes to at 96 dpi: 10 x 96 / 72 = 13.33. The minus sign
// asks for character height, a positive value for cell height, as in a GDI LOGFONT.
TLogFont Font(const std::string& Face, std::int32_t Height = -13, std::int32_t Weight = 400) {
  TLogFont font;
  font.FaceName = Face;
  font.Height = Height;
  font.Weight = Weight;
  return font;
}

// The byte offset after each code point of a text, as a wrap asks for them.
std::vector<std::size_t> CodePointEnds(const std::string& Text) {
  std::vector<std::size_t> ends;
  // A byte of the form 10xxxxxx continues a code point, so an offset before one is skipped. "aé"
  // is 61 C3 A9: offset 1 is kept, 2 falls before A9 and is dropped, 3 is the end, giving {1, 3}.
  // The empty text gives no offsets.
  for (std::size_t i = 1; i <= Text.size(); ++i)
    if (i == Text.size() || (static_cast<unsigned char>(Text[i]) & 0xC0) != 0x80) ends.push_back(i);
  return ends;
}

}  // namespace

TEST(FontMetricsCache, AnswersEqualTheDevicesCold) {
  // The cold pass clears before each font, so its answers start from nothing. The second pass
  // clears nothing and lets the entries of all 24 fonts gather, so an answer kept for one font and
  // given for another would show.
  for (bool cold : {true, false}) {
    for (const std::string& face : Faces) {
      for (const TLogFont& font : {Font(face), Font(face, -40, 700), Font(face, 16)}) {
        TMeasuringContext dc;
        dc.SelectFont(CreateFont(font));
        if (cold) ClearFontMetricsCache();
        EXPECT_EQ(CachedTextMetrics(dc), GetTextMetrics(dc)) << face;
        EXPECT_EQ(CachedLineHighPixels(dc), GetLineHighPixels(dc)) << face;
        for (const std::string& text : Texts) {
          SCOPED_TRACE(face + " " + std::to_string(font.Height) + ": " + text);
          EXPECT_EQ(CachedTextExtent(dc, text), GetTextExtentPoint(dc, text));
        }
      }
    }
  }
}

TEST(FontMetricsCache, GlyphRunsEqualTheShapedRunOfTheirOwnFont) {
  TLogFont turned = Font("Arial"), underlined = Font("Arial");
  turned.Escapement = 900;
  underlined.Underline = true;
  // One byte over the limit, this text has to give the same run as ShapeText on both passes,
  // whether or not it is kept.
  const std::string longText(MaxCachedShapedTextBytes + 1, 'x');
  ClearFontMetricsCache();
  // Pass 0 starts from the cleared cache, pass 1 asks for the same runs again.
  for (int pass = 0; pass < 2; ++pass) {
    // The same face and size under three descriptions: each run keeps its own.
    for (const TLogFont& font : {Font("Arial"), turned, underlined, Font("Arial", -40, 700)}) {
      TMeasuringContext dc;
      dc.SelectFont(CreateFont(font));
      std::vector<std::string> texts = Texts;
      texts.push_back(longText);
      for (const std::string& text : texts) {
        SCOPED_TRACE(std::to_string(pass) + " " + std::to_string(font.Escapement) + ": " + text.substr(0, 30));
        const TGlyphRunHandle cached = CachedGlyphRun(dc, text), shaped = ShapeText(ResolveDeviceFont(font), text);
        // A run kept for plain Arial and handed out for the turned or underlined font would fail
        // here even if its glyphs and advances were equal.
        EXPECT_EQ(cached->Font->Description(), font);
        EXPECT_EQ(cached->Font->Key(), shaped->Font->Key());
        EXPECT_EQ(cached->Text, shaped->Text);
        EXPECT_EQ(cached->Glyphs, shaped->Glyphs);
        EXPECT_EQ(cached->Advances, shaped->Advances);
        EXPECT_EQ(cached->Offsets, shaped->Offsets);
        EXPECT_EQ(cached->Width, shaped->Width);
      }
    }
  }
}

TEST(FontMetricsCache, PrefixWidthsEqualEachPrefixMeasuredAlone) {
  for (const char* face : {"Arial", "Tahoma", "Symbol"}) {
    TMeasuringContext dc;
    dc.SelectFont(CreateFont(Font(face)));
    for (const std::string& text : Texts) {
      SCOPED_TRACE(std::string(face) + ": " + text);
      std::vector<std::size_t> ends = CodePointEnds(text);
      // Offset 0 asks for the empty prefix too, so even the empty text has one width to answer.
      ends.insert(ends.begin(), 0);
      const std::vector<std::int32_t> widths = CachedPrefixWidths(dc, text, ends);
      ASSERT_EQ(widths.size(), ends.size());
      // Each prefix is cut out and measured afresh because widths need not add up in shaped text:
      // an Arabic letter that ends the prefix may take another form than it has inside the word.
      for (std::size_t i = 0; i < ends.size(); ++i)
        EXPECT_EQ(widths[i], GetTextExtentPoint(dc, text.substr(0, ends[i])).Width) << "prefix " << ends[i];
    }
  }
}

TEST(FontMetricsCache, LongestFittingPrefixMatchesASearchOfTheDevicesWidths) {
  TMeasuringContext dc;
  dc.SelectFont(CreateFont(Font("Arial", -11)));
  const std::vector<std::string> texts{"Sand, schluffig, schwach kiesig, braun", "e\u0301t\u00E9 \u00E9te\u0301 \u00E9t\u00E9",
                                       "\u0645\u0631\u062D\u0628\u0627 \u0645\u0631\u062D\u0628\u0627 abc"};
  for (const std::string& text : texts) {
    // Word ends, as the wrap offers them: before each blank and the whole text.
    std::vector<std::size_t> ends;
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] == ' ') ends.push_back(i);
    ends.push_back(text.size());
    // Limit 0 lets no prefix fit, the answer being ends.size(); 1000 is wide enough for the whole
    // text.
    for (std::int32_t limit : {0, 5, 20, 40, 60, 100, 150, 1000}) {
      SCOPED_TRACE(text + " within " + std::to_string(limit));
      // The answer is an index into ends, not a byte offset. The first text has ends {5, 16, 24,
      // 32, 38}; if only "Sand," and "Sand, schluffig," fit, 1 is expected. Going through all ends
      // and keeping the last that fits makes no assumption that widths grow with length.
      std::size_t expected = ends.size();
      for (std::size_t i = 0; i < ends.size(); ++i)
        if (GetTextExtentPoint(dc, text.substr(0, ends[i])).Width <= limit) expected = i;
      EXPECT_EQ(LongestFittingPrefix(dc, text, ends, [limit](std::int32_t Width) { return Width <= limit; }), expected);
    }
  }
}

TEST(FontMetricsCache, WhichTextsNeedShaping) {
  struct TCase {
    std::string Text;
    bool Shaped;
  };
  // Letters outside ASCII and private-use codes count as simple; combining marks, joiners,
  // right-to-left letters, codes beyond the 16-bit range and malformed bytes do not.
  const TCase cases[] = {
      {"", false},           {"Plain ASCII 123", false}, {"Grüße, Ελλάδα, Москва", false},
      {"€ … → ≤", false},    {"\uF06C", false},          {"e\u0301", true},
      {"\u0483", true},      {"a\u200Db", true},         {"\u05E9\u05DC\u05D5\u05DD", true},
      {"\U0001F600", true},  {"\xC3", true},             {"\xC0\x80", true},  // cut and overlong sequences
  };
  for (const TCase& c : cases) EXPECT_EQ(TextNeedsShaping(c.Text), c.Shaped) << c.Text;
}

TEST(FontMetricsCache, ThreadsMeasuringAtOnceAgree) {
  TMeasuringContext reference;
  reference.SelectFont(CreateFont(Font("Times New Roman")));
  std::vector<std::int32_t> expected;
  // The expected widths come from the device on one thread before any other starts, so the cache
  // has no part in them.
  for (const std::string& text : Texts) expected.push_back(GetTextExtentPoint(reference, text).Width);
  ClearFontMetricsCache();
  // Each thread writes only its own slot, so the counters need no lock.
  std::vector<int> mismatches(4, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      // Context and font belong to the thread; the metrics cache is what the threads share.
      TMeasuringContext dc;
      dc.SelectFont(CreateFont(Font("Times New Roman")));
      for (int round = 0; round < 50; ++round) {
        // Thread 0 empties the cache in rounds 0, 10, 20, 30 and 40 while the others may be
        // reading it, so entries can vanish between any two of their calls.
        if (t == 0 && round % 10 == 0) ClearFontMetricsCache();
        for (std::size_t i = 0; i < Texts.size(); ++i)
          if (CachedTextExtent(dc, Texts[i]).Width != expected[i]) ++mismatches[t];
      }
    });
  // The threads hold references to the locals above, so they must all end before the counters are
  // read and the test returns.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}
