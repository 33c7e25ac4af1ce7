// The RTF text holder (reading, finding, replacing with everything else kept byte for byte,
// measuring through the renderer) and the new-document templates 741 and 1004.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "core/util/LogSink.h"
#include "model/documents/RtfText.h"

namespace varnik {
namespace {

std::string PlainOf(std::string_view rtf) {
  TVarnikRTF holder;
  holder.SetRTFString(rtf);
  return holder.PlainText();
}

TEST(RtfTextTest, ReadsTheVisibleTextAndSkipsWhatIsNoText) {
  struct TCase {
    const char* Rtf;
    const char* Plain;
  } const cases[] = {
      {R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}{\colortbl;\red255\green0\blue0;}\f0 Hello\par World})",
       "Hello\r\nWorld"},
      {R"({\rtf1 caf\'e9 \'80 10\~m a\tab b})", "café € 10\u00a0m a\tb"},
      {R"({\rtf1\uc1 \u937?\u-4064?x})", "Ω\uf020x"},
      {R"({\rtf1\uc2 \u937\'3f\'3fx})", "Ωx"},
      {R"({\rtf1\uc0 \u937 x})", "Ωx"},
      {R"({\rtf1 \u-10179?\u-8704?!})", "\U0001F600!"},
      {R"({\rtf1 a{\*\generator Word;}b{\pict\pngblip 89504e47}c})", "abc"},
      {R"({\rtf1 \{x\}\\y})", "{x}\\y"},
      {R"({\rtf1 {\b bold}\b0  plain})", "bold plain"},
      {R"({\rtf1 x\bin3 {}\par y})", "xpar y"},
      {R"({\rtf1 x\bin2 ab\par y})", "x\r\ny"},
      {"{\\rtf1 Grüße Ω}", "Grüße Ω"},
      {"plain text, no RTF", "plain text, no RTF"},
      {"", ""},
  };
  // \bin3 makes the next three bytes data, braces and backslash included, so of "{}\par" just
  // "par" is left and shows as text. With \bin2 the data is "ab" and \par still ends the
  // paragraph.
  for (const TCase& c : cases) EXPECT_EQ(PlainOf(c.Rtf), c.Plain) << c.Rtf;
}

TEST(RtfTextTest, TextRangesCountCharactersAndAParagraphEndOnce) {
  TVarnikRTF holder;
  holder.SetRTFString(R"({\rtf1 Grüße\par Welt})");
  ASSERT_EQ(holder.TextLength(), 10);
  struct TCase {
    int Start;
    int End;
    const char* Text;
  } const cases[] = {
      {0, -1, "Grüße\rWelt"}, {5, 5, ""}, {-1, 3, ""}, {2, 4, "üß"}, {4, 7, "e\rW"}, {8, 100, "lt"}, {10, 12, ""},
  };
  // End is exclusive and -1 means the end of the text. An End past the text is cut, so 8 to 100
  // gives "lt", while a negative Start gives nothing.
  for (const TCase& c : cases)
    EXPECT_EQ(holder.GetTextRange(c.Start, c.End), c.Text) << c.Start << ", " << c.End;
  // The paragraph end is two characters here but one in a range, so offsets into PlainText don't
  // fit GetTextRange after the first paragraph.
  EXPECT_EQ(holder.PlainText(), "Grüße\r\nWelt");
}

TEST(RtfTextTest, PlainTextWithoutLineFeedsJoinsParagraphsByCarriageReturn) {
  EXPECT_EQ(RTFToPlainText(R"({\rtf1\ansi one\par two})", true), "one\rtwo");
  EXPECT_EQ(RTFToPlainText(R"({\rtf1\ansi one\par two})", false), "one\r\ntwo");
}

TEST(RtfTextTest, FindTextIgnoresCaseUnlessAskedAndCountsCharacters) {
  TVarnikRTF holder;
  holder.SetRTFString(R"({\rtf1 Über {\b Maß}\par maß mass})");
  // The visible text is "Über Maß", a paragraph end at 8, and "maß mass" from 9. The options are
  // whole word first, then match case. ß isn't folded to ss, so "MASS" passes over both earlier
  // words and is found at 13.
  struct TCase {
    const char* Search;
    int Start;
    int Length;
    TRtfSearchOptions Options;
    int Hit;
  } const cases[] = {
      {"maß", 0, -1, {}, 5},
      {"maß", 0, -1, {false, true}, 9},
      {"MASS", 0, -1, {}, 13},
      {"maß", 6, -1, {}, 9},
      {"maß", 0, 7, {}, -1},
      {"ß\r", 0, -1, {}, 7},
      {"mas", 0, -1, {true, false}, -1},
      {"mass", 0, -1, {true, false}, 13},
      {"", 0, -1, {}, -1},
      {"x", 50, -1, {}, -1},
  };
  // A hit must end within Length: 7 characters from 0 stop before the ß at 7, so "Maß" at 5 isn't
  // found.
  for (const TCase& c : cases) EXPECT_EQ(holder.FindText(c.Search, c.Start, c.Length, c.Options), c.Hit) << c.Search;
}

TEST(RtfTextTest, AFilledMacroKeepsItsFormattingAndNothingElseChanges) {
  TVarnikRTF holder;
  holder.SetRTFString(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 Name: {\b $NAME$}\b0  end\par})");
  // The result is the position of the hit, behind the 6 characters of "Name: ". The caret ends
  // after the 7 inserted characters, at 6 + 7 = 13.
  EXPECT_EQ(holder.ReplaceText("$name$", "B12 Süd", 0, -1), 6);
  EXPECT_EQ(holder.RTFString(), R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 Name: {\b B12 S\'fcd}\b0  end\par})");
  EXPECT_EQ(holder.CaretPos(), 13);
  EXPECT_EQ(holder.ReplaceText("$NAME$", "x", 0, -1), -1);
}

TEST(RtfTextTest, ReplacedTextSpanningGroupsTakesTheFirstCharactersFormatting) {
  // The new text goes where the first replaced character stood, so "xy" becomes italic and the
  // bold group is left empty. The blank in "\b 5" is vital: \b5 would be read as the control word
  // \b with the number 5, and the inserted text would vanish.
  struct TCase {
    const char* Rtf;
    const char* Search;
    const char* Replace;
    const char* Result;
  } const cases[] = {
      // The inner braces stay: deleting characters never unbalances the groups.
      {R"({\rtf1 {\i $A}{\b B$} z})", "$AB$", "xy", R"({\rtf1 {\i xy}{\b } z})"},
      // A control word that lost its delimiter gets a blank.
      {R"({\rtf1 a\b\tab x})", "a\t", "", R"({\rtf1 \b x})"},
      {R"({\rtf1 a\b\tab x})", "a\t", "1", R"({\rtf1 1\b x})"},
      {R"({\rtf1 \b\'e9t\'e9})", "été", "5", R"({\rtf1 \b 5})"},
      // Characters Windows-1252 lacks are written as \uN with the fallback count in force.
      {R"({\rtf1\uc1 $X$})", "$X$", "Ω{\\}", R"({\rtf1\uc1 \u937?\{\\\}})"},
      {R"({\rtf1\uc0 $X$})", "$X$", "Ω\U0001F600", R"({\rtf1\uc0 \u937\u-10179\u-8704})"},
      {R"({\rtf1 \u937?$X$})", "$X$", "a\r\nb", R"({\rtf1 \u937?a\par b})"},
      // Deleting a \uN character deletes its fallback too.
      {R"({\rtf1 a\u937?b})", "Ωb", "c", R"({\rtf1 ac})"},
  };
  for (const TCase& c : cases) {
    TVarnikRTF holder;
    holder.SetRTFString(c.Rtf);
    EXPECT_GE(holder.ReplaceText(c.Search, c.Replace, 0, -1), 0) << c.Rtf;
    EXPECT_EQ(holder.RTFString(), c.Result) << c.Rtf;
  }
}

TEST(RtfTextTest, ATableAndAPictureRoundTripUnchanged) {
  const std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl ;\\red0\\green0\\blue255;}\r\n"
      "{\\*\\generator Writer 5.1;}\\viewkind4\\uc1\r\n"
      "\\trowd\\trgaph108\\cellx2000\\cellx4000\\pard\\intbl Depth\\cell $DEPTH$\\cell\\row\r\n"
      "\\pard{\\pict\\pngblip\\picw10\\pich10 89504e470d0a1a0a0000000d49484452}\\par\r\n"
      "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}\\unknownword42 \\par}";
  TVarnikRTF holder;
  holder.SetRTFString(rtf);
  EXPECT_EQ(holder.RTFString(), rtf);
  // \cell reads as a tab, \row and \par as one paragraph end each. The field instruction stays
  // hidden, but its result "link" is visible.
  EXPECT_EQ(holder.GetTextRange(0, -1), "Depth\t$DEPTH$\t\r\rlink\r");
  EXPECT_EQ(holder.ReplaceAll("$depth$", "12.5 m"), 1);
  std::string expected = rtf;
  expected.replace(expected.find("$DEPTH$"), 7, "12.5 m");
  EXPECT_EQ(holder.RTFString(), expected);
}

TEST(RtfTextTest, ReplaceAllEndsWhenTheReplacementHoldsTheSearchText) {
  TVarnikRTF holder;
  holder.SetRTFString(R"({\rtf1 banana {\b Aha}})");
  // Case is ignored, so the A of "Aha" is a hit too: three in "banana" and two in "Aha". Text that
  // lies wholly inside a replacement isn't searched again, or "a" to "A" would never end.
  EXPECT_EQ(holder.ReplaceAll("a", "A"), 5);
  EXPECT_EQ(holder.RTFString(), R"({\rtf1 bAnAnA {\b AhA}})");
  EXPECT_EQ(holder.ReplaceAll("an", "xanx"), 2);
  EXPECT_EQ(holder.PlainText(), "bxanxxanxA AhA");
  // Hits the replacements form with their neighbours are replaced too.
  holder.SetRTFString(R"({\rtf1 aaab})");
  // "aaab" becomes "aab", then "ab", then "b": each inserted b forms the next hit with the a
  // before it.
  EXPECT_EQ(holder.ReplaceAll("ab", "b"), 3);
  EXPECT_EQ(holder.PlainText(), "b");
  EXPECT_EQ(holder.ReplaceAll("zz", "y"), 0);
}

TEST(RtfTextTest, ReplaceAllThatGrowsForEverStopsWithAWarning) {
  std::vector<std::string> log;
  SetLogSink([&log](const std::string& message) { log.push_back(message); });
  TVarnikRTF holder;
  holder.SetRTFString(R"({\rtf1 aab})");
  // Each step takes out 2 characters and puts in 4, whose outer letters form new hits with their
  // neighbours. The cap ends the loop, and the length has grown by 2 per step from the 3 at the
  // start.
  EXPECT_EQ(holder.ReplaceAll("ab", "bbaa"), kMaxRtfReplacements);
  // The sink holds a reference to the local log, so it is taken off before the test ends.
  SetLogSink(nullptr);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(holder.TextLength(), 3 + 2 * kMaxRtfReplacements);
  EXPECT_EQ(holder.FindText("{", 0), -1);
}

TEST(RtfTextTest, SetPlainTextTakesTheFormattingOfTheStart) {
  // All visible text is replaced, the closing \par included, while the font table and the settings
  // before it stay.
  EXPECT_EQ(RTFSetPlainText(kNewRtfDocumentText, "Hi"),
            "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 "
            "Verdana;}}\\viewkind4\\uc1\\pard\\f0\\fs20 Hi}");
  EXPECT_EQ(RTFSetPlainText(R"({\rtf1{\b old}})", "new\r\nline"), R"({\rtf1{\b new\par line}})");
  EXPECT_EQ(RTFSetPlainText(R"({\rtf1\b })", "x"), R"({\rtf1\b x})");
  TVarnikRTF empty;
  // A holder without any RTF gets a document of its own, with the braces escaped so that they read
  // back as text.
  empty.SetPlainText("a{b}");
  EXPECT_EQ(RTFToPlainText(empty.RTFString(), false), "a{b}");
}

TEST(RtfTextTest, DamagedInputIsSurvived) {
  const std::string deep = "{\\rtf1 " + std::string(100000, '{') + "x" + std::string(100000, '}') + "y}";
  const std::string cases[] = {
      deep,
      "{\\rtf1 a}}}}b{{",
      "{\\rtf1 \\'zz\\'4",
      "{\\rtf1 \\u",
      "{\\rtf1 \\bin999999999 abc",
      "{\\rtf1 \\uc99999999999999 \\u99999999999 x",
      "{\\rtf1 \\" + std::string(1000, 'a') + "123456789012345 z}",
      std::string("{\\rtf1 \xff\xfe\xc3 a}"),
  };
  for (const std::string& rtf : cases) {
    TVarnikRTF holder;
    holder.SetRTFString(rtf);
    // Loading repairs nothing: even damaged source comes back byte for byte until something is
    // replaced.
    EXPECT_EQ(holder.RTFString(), rtf);
    holder.ReplaceAll("a", "b");
    holder.SetPlainText("new");
    EXPECT_EQ(holder.GetTextRange(0, -1).substr(0, 3), "new");
  }
  TVarnikRTF holder;
  holder.SetRTFString(deep);
  // The x lies 100000 groups deep, beyond what is read. The braces are still counted, so the y is
  // back at the outer level and visible.
  EXPECT_EQ(holder.PlainText(), "y");
}

// Inputs the fuzzer found where a replacement changed more than the replaced range.
TEST(RtfTextTest, AReplacementChangesExactlyTheReplacedRange) {
  struct TCase {
    std::string Rtf;
    int Start;
    int Count;
    const char* Text;
    const char* Expected;
    const char* Result = nullptr;  // the RTF afterwards, where it matters
  } const cases[] = {
      // No visible text and the source ends inside a hidden group that never closes.
      {std::string("{\\rtf1{\\*\\generator x;t\xde" "4 \\rtf1{\\*}{\\field{\\*\\fldinst HYPERLINK}"
                   "{\\f\xff\xff\xff" "ldr)slt\xde" "4 \\rtf1{\\*\\getab}"),
       0, 0, "Xy\u00e9\u03a9", "Xy\u00e9\u03a9"},
      {R"({\rtf1\ansi\ansicpg1252\defb0\deflang1031{\filetbl{\f0\fswiss\fchd\f0\fs20\par})", 0, 0, "Xy",
       "Xy"},
      {R"({\rtf1{\*e'\\g9:ME$}{\)", 0, 0, "Xy", "Xy"},
      // No visible text where \uc0 is in force: a fallback would be read as text.
      {R"({\rtf1\uc0 })", 0, 0, "\u03a9x", "\u03a9x"},
      // A high surrogate with text after it pairs with no later low one.
      {R"({\rtf1 \u-10179?x\u-8704?yz})", 1, 1, "Q", "xQyz", R"({\rtf1 \u-10179?xQyz})"},
      // Nor across a brace: deleting the pair's character would unbalance the groups.
      {R"({\rtf1 a\u-10179?{\u-8704?}b})", 1, 1, "X", "aXb", R"({\rtf1 a\u-10179?{X}b})"},
      {R"({\rtf1 a{\u-10179?}\u-8704?b})", 1, 1, "X", "aXb", R"({\rtf1 a{\u-10179?}Xb})"},
      // A high surrogate whose fallback a \uN cut short goes with that character, or it swallows "a".
      {R"({\rtf1 k\u-10179\u-87n4 \:ab})", 1, 3, "X", "kXab", R"({\rtf1 kX\:ab})"},
      {R"({\rtf1 k\u-10179?\u-10179?\u-8704?ab})", 1, 1, "", "kab", R"({\rtf1 kab})"},
      // A \uN that ended the fallback of the one before it: without it, that fallback swallows text.
      {R"({\rtf1 a\u937\u938?04})", 2, 1, "X", "a\u03a9X04", R"({\rtf1 a\u937{}X04})"},
      {R"({\rtf1 a\u937\u938?04})", 2, 1, "", "a\u03a904", R"({\rtf1 a\u937{}04})"},
      {R"({\rtf1 a\u937\u-10179\u-8704?04})", 2, 1, "", "a\u03a904", R"({\rtf1 a\u937{}04})"},
      // Nor may a high surrogate pair with the low one that follows the removed text.
      {R"({\rtf1\uc0 a\u-10179 C\u-8704 b})", 1, 1, "", "a\ufffdb", R"({\rtf1\uc0 a\u-10179 {}\u-8704 b})"},
      // A letter after a control word's number ends it: the digits that follow need no blank.
      {R"({\rtf1 ac\u-10179bd8})", 1, 2, "X", "aX8", R"({\rtf1 aX\u-10179b{}8})"},
      // A \' without hex digits stands for nothing, and must not take the text that comes after it.
      {R"({\rtf1 a\'zbe9})", 1, 1, "", "abe9", R"({\rtf1 abe9})"},
      {R"({\rtf1 \'4z})", 0, 1, "ab", "abz", R"({\rtf1 abz})"},
      {R"({\rtf1 \'4z})", 0, 1, "a", "az", R"({\rtf1 \'az})"},
      {R"({\rtf1 x\'4zy})", 3, 1, "Q", "x4zQ", R"({\rtf1 x\'4zQ})"},
      {R"({\rtf1 \d\'k04})", 0, 1, "", "04", R"({\rtf1 \d 04})"},
      {R"({\rtf1 \d\'k04})", 0, 1, "e", "e04", R"({\rtf1 \d e04})"},
  };
  for (const TCase& c : cases) {
    TVarnikRTF holder;
    holder.SetRTFString(c.Rtf);
    holder.ReplaceRange(c.Start, c.Count, c.Text);
    EXPECT_EQ(holder.GetTextRange(0, -1), c.Expected) << c.Rtf << " -> " << holder.RTFString();
    if (c.Result != nullptr) {
      EXPECT_EQ(holder.RTFString(), c.Result) << c.Rtf;
    }
  }
}

// Answers fixed sizes and records what it was asked.
class TFixedRenderer : public IRtfRenderer {
 public:
  TRect32 Measure(const TVarnikRTF& text, void*, const TRect32& layout) override {
    Layout = layout;
    Text = text.PlainText();
    return {0, 0, layout.right, 567};
  }
  // The two resolutions differ so that mixed-up axes show in the pixel sizes.
  void PixelsPerInch(void*, std::int32_t& horizontal, std::int32_t& vertical) override {
    horizontal = 300;
    vertical = 150;
  }
  void Draw(const TVarnikRTF&, void*, void*, const TRect32& page, std::int32_t width, std::int32_t height,
            bool transparent) override {
    Page = page;
    Width = width;
    Height = height;
    Transparent = transparent;
    ++Draws;
  }
  TRect32 Layout;
  TRect32 Page;
  std::string Text;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  bool Transparent = false;
  int Draws = 0;
};

TEST(RtfTextTest, PerformRenderMeasuresInTenthsOfAMillimetreThroughTheRenderer) {
  TVarnikRTF holder;
  TRect32 rect{0, 0, 1000, 50};
  // Empty RTF gives an empty rectangle without needing a renderer; none is registered yet, and no
  // error comes.
  holder.PerformRender(nullptr, "", false, nullptr, false, rect);
  EXPECT_EQ(rect, TRect32{});

  rect = {0, 0, 1000, 0};
  EXPECT_EQ(ExpectVarnikError([&] { holder.PerformRender(nullptr, R"({\rtf1 x})", false, nullptr, false, rect); }).ID,
            11170);

  TFixedRenderer renderer;
  // The renderer is a local object registered by its address, so it must be taken off again before
  // the test returns.
  RegisterRtfRenderer(&renderer);
  rect = {0, 0, 1000, 0};
  holder.PerformRender(nullptr, R"({\rtf1 one line})", false, nullptr, false, rect);
  // 1000 tenths of a millimetre are 100 mm, and 100 / 25.4 * 1440 gives 5669 twips. The measured
  // height of 567 twips is 10 mm, so the rectangle comes back with a bottom of 100.
  EXPECT_EQ(renderer.Layout, (TRect32{0, 0, 5669, 0}));
  EXPECT_EQ(renderer.Text, "one line");
  EXPECT_EQ(rect, (TRect32{0, 0, 1000, 100}));
  EXPECT_EQ(renderer.Draws, 0);

  int target = 0;
  holder.PerformRender(nullptr, R"({\rtf1 one line})", true, &target, false, rect);
  EXPECT_EQ(renderer.Draws, 1);
  EXPECT_EQ(renderer.Page, (TRect32{0, 0, 5669, 567}));
  // Pixels come from twips and resolution: 5669 / 1440 * 300 = 1181 across and 567 / 1440 * 150 =
  // 59 down.
  EXPECT_EQ(renderer.Width, 1181);
  EXPECT_EQ(renderer.Height, 59);
  // The call passes false as its fifth argument, yet the renderer is told true, so the two must
  // not be taken for the same flag.
  EXPECT_TRUE(renderer.Transparent);
  RegisterRtfRenderer(nullptr);
}

// Loads the English messages as well, since the tests compare display names such as "RTF
// document".
class RtfTemplateTest : public TCoreClassesTest {
 protected:
  RtfTemplateTest() : TCoreClassesTest(&ProvideRtfDocumentClasses) { LoadDataFileMessagesOnce(gstr_english); }
};

TEST_F(RtfTemplateTest, ANewRtfDocumentHoldsTheDefaultTextExactly) {
  auto document = CreateRootByClassID(1004);
  auto* rtf = dynamic_cast<TGClass_ADC_NewRTFTemplate*>(document.get());
  ASSERT_NE(rtf, nullptr);
  const std::vector<std::uint8_t>& bytes = rtf->RTFTemplateData()->Bytes();
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(text, kNewRtfDocumentText);
  // The stored bytes end with the closing brace, with no terminating zero behind it.
  EXPECT_EQ(text.back(), '}');
  EXPECT_EQ(rtf->GetDocumentType(), "RTF");
  EXPECT_EQ(rtf->GetUserClassName(), "RTF document");
  EXPECT_EQ(rtf->GetImageIndex(), 356);
  EXPECT_EQ(PlainOf(text), "\r\n");

  // Empties the data first, so that the text written next replaces the default instead of
  // following it.
  rtf->PrepareRTFTemplateData();
  EXPECT_EQ(rtf->RTFTemplateData()->Size(), 0);
  rtf->RTFTemplateData()->WriteSingleAnsiString("{\\rtf1 x}");
  // The loaded object must hold the written bytes and not the default text a new one starts with.
  EXPECT_EQ(StreamRoundTrip(*rtf)->RTFTemplateData()->Bytes(), rtf->RTFTemplateData()->Bytes());
}

TEST_F(RtfTemplateTest, TheNewDocumentsAreAMapAGraphicAndAnRtfDocument) {
  auto created = CreateRootByClassID(741);
  auto* offer = dynamic_cast<TGClass_ADC_NewDocument*>(created.get());
  ASSERT_NE(offer, nullptr);
  std::vector<std::unique_ptr<TG_Varnik>> classes;
  EXPECT_EQ(offer->ListViewUI_SelectNewClass(classes), "Create document");
  // Stops the test on a wrong count, because the checks below index the list; they fix the order
  // too.
  ASSERT_EQ(classes.size(), 3u);
  EXPECT_EQ(classes[0]->GetVarnikClassRegGUID(), 684);
  EXPECT_EQ(classes[1]->GetVarnikClassRegGUID(), 135);
  EXPECT_EQ(classes[2]->GetVarnikClassRegGUID(), 1004);
  EXPECT_EQ(offer->GetUserClassName(), "Create document");
  EXPECT_EQ(offer->GetImageIndex(), 100);
}

}  // namespace
}  // namespace varnik
