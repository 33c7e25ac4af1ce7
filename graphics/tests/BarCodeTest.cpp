// Bar codes on the device: recorded into a page, played into PNGs and read back by zbar
// (zbar-tools, which shares no code with zint) in every rotation; the display list shows what
// was drawn where: bars, texts turned with the symbol, error texts instead of bad symbols.
#include "graphics/pictures/BarCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/ImageEncoders.h"
#include "graphics/device/RasterPlayer.h"
#include "graphics/device/TextRun.h"

namespace varnik {
namespace {

// Draws bar codes into a recorded page and checks them in two ways: by picking rectangles, texts
// and their drawing states out of the display list, and by playing the page into a PNG that
// zbarimg decodes. RecordBarCode makes the page for nearly every test, and TextsOf and BarsOf take
// it apart again. The read-back tests are skipped where zbarimg is not installed; the others need
// no tool.
constexpr std::int32_t kPageSize = 480;
constexpr TColorRef kBlack = 0x000000;
constexpr TColorRef kWhite = 0xFFFFFF;
// A TColorRef has blue in its high byte and red in its low one, so this is a blue and not a red.
constexpr TColorRef kDarkBlue = 0x800000;

const std::vector<TBarCodeRotation> kRotations{ra0, raPlus90, raMinus90, ra180};

const char* RotationName(TBarCodeRotation Rotation) {
  switch (Rotation) {
    case raPlus90: return "raPlus90";
    case raMinus90: return "raMinus90";
    case ra180: return "ra180";
    default: return "ra0";
  }
}

// A rectangle of Width x Height centred on the page, its sides exchanged for quarter turns.
TRect32 CentredRect(std::int32_t Width, std::int32_t Height, TBarCodeRotation Rotation) {
  // For 400 x 160 and a quarter turn the sides become 160 x 400, so left is (480 - 160) / 2 = 160,
  // top is 40 and the result is {160, 40, 320, 440}.
  if (Rotation == raPlus90 || Rotation == raMinus90) std::swap(Width, Height);
  const std::int32_t left = (kPageSize - Width) / 2, top = (kPageSize - Height) / 2;
  return {left, top, left + Width, top + Height};
}

TDisplayListPtr RecordBarCode(const TRect32& Rect, std::string_view Text, TBarCodeSymbology Symbology,
                              TBarCodeRotation Rotation = ra0, bool ShowText = true, TColorRef Color = kBlack) {
  TRecordingContext page(kPageSize, kPageSize);
  DrawBarCode(page, Rect, Text, Symbology, ShowText, Rotation, Color);
  return page.Finish();
}

// Holds copies and no references into the list, because tests call TextsOf on a temporary list
// that is gone after the statement.
struct TRecordedText {
  TPoint32 Origin;
  std::string Text;
  std::int32_t Escapement = 0;
  std::string FaceName;
  TColorRef Color = 0;
};

std::vector<TRecordedText> TextsOf(const TDisplayList& List) {
  std::vector<TRecordedText> texts;
  for (const TPrimitive& primitive : List.Primitives())
    if (const auto* text = std::get_if<TTextDraw>(&primitive.Body)) {
      // Font and colour belong to the state the text was drawn in, not to the text primitive, so
      // they are looked up through the list.
      const TDrawState& state = List.StateOf(primitive);
      texts.push_back({text->Origin, text->Run->Text, state.Font->Escapement, state.Font->FaceName, state.TextColor});
    }
  return texts;
}

// The filled boxes after the background, each as [left, right) x [top, bottom).
std::vector<TRect32> BarsOf(const TDisplayList& List) {
  // The second point of a rectangle figure lies one past the right and bottom edge, so 1 is taken
  // off: points (20, 40) and (301, 201) become {20, 40, 300, 200}.
  std::vector<TRect32> bars;
  for (const TPrimitive& primitive : List.Primitives())
    if (const auto* figure = std::get_if<TFigure>(&primitive.Body))
      if (figure->Kind == TFigureKind::Rectangle)
        bars.push_back({figure->Points[0].x, figure->Points[0].y, figure->Points[1].x - 1, figure->Points[1].y - 1});
  // The background is the first rectangle on the page. Left in, it would make the bounds of the
  // bars equal to the whole symbol rectangle and hide an error page's lack of bars.
  if (!bars.empty()) bars.erase(bars.begin());
  return bars;
}

TRect32 BoundsOf(const std::vector<TRect32>& Boxes) {
  // The first box seeds the bounds, so Boxes must not be empty; the caller asserts that
  // beforehand.
  TRect32 bounds = Boxes.front();
  for (const TRect32& box : Boxes)
    bounds = {std::min(bounds.left, box.left), std::min(bounds.top, box.top), std::max(bounds.right, box.right),
              std::max(bounds.bottom, box.bottom)};
  return bounds;
}

// Runs the command through the shell and returns its standard output without the line ends at the
// tail, so that one decoded symbol compares equal to plain "TYPE:data". A command that cannot be
// started gives an empty string, just like one that prints nothing.
std::string RunTool(const std::string& Command) {
  std::string output;
  if (FILE* pipe = ::popen((Command + " 2>/dev/null").c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    ::pclose(pipe);
  }
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
  return output;
}

class BarCodeTest : public ::testing::Test {
 protected:
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

class BarCodeReadBackTest : public BarCodeTest {
 protected:
  void SetUp() override {
    // The shell prints where it finds the tool and nothing if it does not. Skipping in SetUp keeps
    // the test body from running at all.
    if (RunTool("command -v zbarimg").empty()) GTEST_SKIP() << "zbarimg is not installed (scripts/setup.sh installs zbar-tools)";
  }

  // What zbar reads from the page as a PNG: "TYPE:data" per symbol.
  std::string ReadBack(const TDisplayList& List, const std::string& Name) {
    TRasterPlayer player(List.Width(), List.Height());
    List.Play(player);
    // The name becomes part of a file name and of a quoted shell argument. Blanks as in "Code 39
    // raPlus90" are fine, but it must hold no slash and no single quote.
    const std::string path = FFolder.PathOf(Name + ".png");
    PutFileText(path, EncodePng(player.Image(), 0));
    // The cases expect the types UPC-A and UPC-E by name, and the two options turn these on.
    return RunTool("zbarimg -q -Supca.enable=1 -Supce.enable=1 '" + path + "'");
  }

  TTempFolder FFolder{"BarCodeTest"};
};

struct TReadBackCase {
  TBarCodeSymbology Symbology;
  std::string Text;
  std::string Read;  // zbar's type and data
  std::int32_t Width = 400;
  std::int32_t Height = 160;
};

TEST_F(BarCodeReadBackTest, EverySymbologyReadsBackInEveryRotation) {
  // The EAN rows give the same number with and without its check digit. For 400638133393, weights
  // 1 and 3 in turn add up to 89, so the digit that completes the next ten is 1. The 13 digits of
  // the ITF row likewise gain a final 1, from a sum of 109 with the weights starting at 3.
  const std::vector<TReadBackCase> cases{
      {CodeEAN13, "400638133393", "EAN-13:4006381333931"},
      {CodeEAN13, "4006381333931", "EAN-13:4006381333931"},
      {CodeEAN8, "1234567", "EAN-8:12345670"},
      {CodeEAN8, "12345670", "EAN-8:12345670"},
      {CodeUPCA, "03600029145", "UPC-A:036000291452"},
      {CodeUPCE, "0123456", "UPC-E:01234565"},
      {Code128, "Varnik-42 ok", "CODE-128:Varnik-42 ok"},
      {CodeInterleaved2Of5, "123456", "I2/5:123456"},
      {CodeITFType, "1234567890123", "I2/5:12345678901231"},
      {Code39, "BH-17 $/+%", "CODE-39:BH-17 $/+%"},
      {Code93, "NORTH 1", "CODE-93:NORTH 1"},
      {Code93Extended, "North 1", "CODE-93:North 1"},
      {CodeQRCode, "Borehole North 1", "QR-Code:Borehole North 1", 200, 200},
  };
  for (const TReadBackCase& c : cases)
    for (const TBarCodeRotation rotation : kRotations) {
      const std::string name = BarCodeSymbologyDisplayName(c.Symbology) + " " + RotationName(rotation);
      SCOPED_TRACE(name + " " + c.Text);
      // Quarter turns get the rectangle with its sides exchanged, so the symbol has the same
      // length to fill in every rotation.
      const TDisplayListPtr list = RecordBarCode(CentredRect(c.Width, c.Height, rotation), c.Text, c.Symbology, rotation);
      EXPECT_EQ(ReadBack(*list, name), c.Read);
    }
}

TEST_F(BarCodeReadBackTest, InputIsCleanedAndUnknownSymbologiesAreEan13) {
  // Short numbers are padded with zeros in front before the check digit is worked out: "123"
  // becomes 000000000123, whose weighted sum 3 + 2 + 9 = 14 asks for a 6. The two casts are values
  // outside the known symbologies, the first one past the last and the largest a byte can hold.
  const std::vector<TReadBackCase> cases{
      {CodeEAN13, "4006381\t33393\r\n", "EAN-13:4006381333931"},  // control characters removed
      {CodeEAN13, "123", "UPC-A:000000001236"},  // padded, never an add-on alone; a leading 0 reads as UPC-A
      {CodeEAN8, "123", "EAN-8:00001236"},
      {static_cast<TBarCodeSymbology>(kBarCodeSymbologyCount), "400638133393", "EAN-13:4006381333931"},
      {static_cast<TBarCodeSymbology>(255), "400638133393", "EAN-13:4006381333931"},
      {Code128, "Probe\x01 7\x1F", "CODE-128:Probe 7"},
  };
  for (const TReadBackCase& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(ReadBack(*RecordBarCode(CentredRect(c.Width, c.Height, ra0), c.Text, c.Symbology), "case"), c.Read);
  }
}

TEST_F(BarCodeReadBackTest, ColouredBarsWithoutTextReadBack) {
  const TDisplayListPtr list = RecordBarCode(CentredRect(300, 100, ra0), "Probe 7", Code128, ra0, false, kDarkBlue);
  EXPECT_TRUE(TextsOf(*list).empty());
  for (const TPrimitive& primitive : list->Primitives()) {
    // The background is a figure too but has its own brush, so it is left out by its address;
    // every other figure must carry the colour passed in.
    if (std::holds_alternative<TFigure>(primitive.Body) && &primitive != &list->Primitives().front()) {
      EXPECT_EQ(list->StateOf(primitive).Brush->Color, kDarkBlue);
    }
  }
  EXPECT_EQ(ReadBack(*list, "blue"), "CODE-128:Probe 7");
}

struct TErrorCase {
  TBarCodeSymbology Symbology;
  std::string Text;
  std::string Error;  // the start of the text drawn instead
};

TEST_F(BarCodeTest, TextThatCannotBeEncodedDrawsTheErrorTextCentred) {
  const std::string code39Only = GetResourceText(kMsgBarCodeCode39CharactersOnly);
  // Rows that expect just "Error" leave the wording open, while the others pin the number or the
  // message. 4006381333932 fails because its digits call for a 1 at the end. "\x01\x02" gives the
  // same error as the empty text, since control characters are removed first and nothing remains.
  const std::vector<TErrorCase> cases{
      {CodeEAN13, "40063813a339", "Error 284: Invalid character in data"},
      {CodeEAN13, "4006381333932", "Error 275: Invalid check digit"},
      {CodeEAN8, "123456789", GetResourceText(kMsgBarCodeEan8Length)},
      {CodeUPCA, "ABC", "Error"},
      {Code93, "North", code39Only},
      {Code39, "bh-17", code39Only},
      {Code39, "BH*17", code39Only},
      {Code39Extended, "Gr\xC3\xBCn", "Error 329: Invalid character in data"},
      {Code128, "", "Error 778: No input data"},
      {Code128, "\x01\x02", "Error 778: No input data"},
      {Code128, "\xFF\xFE", "Error"},
      {CodeInterleaved2Of5, "12A4", "Error"},
      {CodeMSI, "12.5", "Error"},
      {Code11, "12/3", "Error"},
  };
  // An empty message would count as the start of any text, and the Code 39 rows would then pass
  // whatever was drawn.
  ASSERT_FALSE(code39Only.empty());
  for (const TBarCodeRotation rotation : {ra0, raPlus90})
    for (const TErrorCase& c : cases) {
      SCOPED_TRACE(BarCodeSymbologyDisplayName(c.Symbology) + " '" + c.Text + "' " + RotationName(rotation));
      const TRect32 rect = CentredRect(300, 120, rotation);
      const TDisplayListPtr list = RecordBarCode(rect, c.Text, c.Symbology, rotation);
      // BarsOf drops the background, so empty here means that no bar was drawn, not that the page
      // is blank.
      EXPECT_TRUE(BarsOf(*list).empty());
      const std::vector<TRecordedText> texts = TextsOf(*list);
      ASSERT_EQ(texts.size(), 1U);
      EXPECT_EQ(texts[0].Text.rfind(c.Error, 0), 0U) << texts[0].Text;
      // No line break or other control character may reach the drawn text. Where char is signed,
      // bytes from 0x80 up are negative and fail as well.
      EXPECT_TRUE(std::all_of(texts[0].Text.begin(), texts[0].Text.end(), [](char ch) { return ch >= 32; }));
      // Centred across the symbol's width, which a quarter turn lays along the height.
      const std::int32_t across = rotation == ra0 ? texts[0].Origin.x : texts[0].Origin.y;
      EXPECT_NEAR(across, kPageSize / 2, 1);
    }
}

TEST_F(BarCodeTest, TextAndSymbolTurnTogether) {
  // The EAN digits stand under the bars: raPlus90 turns counter-clockwise, so they go right.
  struct TTurn {
    TBarCodeRotation Rotation;
    std::int32_t Escapement;
  };
  // Escapement counts tenths of a degree counter-clockwise, so the quarter turn clockwise is 2700
  // and not -900.
  for (const TTurn turn : {TTurn{ra0, 0}, TTurn{raPlus90, 900}, TTurn{raMinus90, 2700}, TTurn{ra180, 1800}}) {
    SCOPED_TRACE(RotationName(turn.Rotation));
    const TRect32 rect = CentredRect(400, 160, turn.Rotation);
    const std::vector<TRecordedText> texts = TextsOf(*RecordBarCode(rect, "400638133393", CodeEAN13, turn.Rotation));
    ASSERT_EQ(texts.size(), 3U);  // the first digit and the two halves
    for (const TRecordedText& text : texts) {
      EXPECT_EQ(text.Escapement, turn.Escapement);
      EXPECT_EQ(text.FaceName, "Tahoma");
      // How far the text origin lies inside the edge that the symbol's bottom has turned to: the
      // right edge for raPlus90, the left for raMinus90, the top for ra180. Under 10 of the 160
      // units means the digits turned with the bars and did not stay at the bottom of the page.
      const std::int32_t depth = [&] {
        switch (turn.Rotation) {
          case raPlus90: return rect.right - text.Origin.x;
          case raMinus90: return text.Origin.x - rect.left;
          case ra180: return text.Origin.y - rect.top;
          default: return rect.bottom - text.Origin.y;
        }
      }();
      EXPECT_LT(depth, 10) << "digits stand at the symbol's bottom edge";
    }
    // Texts come in drawing order: the lone first digit, then six and six, with the worked-out
    // check digit 1 as the last.
    const std::vector<std::string> digits{texts[0].Text, texts[1].Text, texts[2].Text};
    EXPECT_EQ(digits, (std::vector<std::string>{"4", "006381", "333931"}));
  }
}

// The two bytes C3 BC are one letter in UTF-8. Code 128 takes it and the text under the bars must
// show it unchanged, while the same word is an error for Code 39 Extended in the table above.
TEST_F(BarCodeTest, HumanReadableTextKeepsItsLettersInTheModuleColour) {
  const std::vector<TRecordedText> texts =
      TextsOf(*RecordBarCode(CentredRect(300, 100, ra0), "Gr\xC3\xBCn 7", Code128, ra0, true, kDarkBlue));
  ASSERT_EQ(texts.size(), 1U);
  EXPECT_EQ(texts[0].Text, "Gr\xC3\xBCn 7");
  EXPECT_EQ(texts[0].Color, kDarkBlue);
}

TEST_F(BarCodeTest, SymbolsFillTheirRectangleAsTheirKindAllows) {
  // One side of the rectangle decides how large a symbol can get; FillsHeight names the side to
  // measure, and MinFillPercent says how much of it the bars must cover.
  struct TFitCase {
    TBarCodeSymbology Symbology;
    std::string Text;
    TRect32 Rect;
    bool FillsHeight = true;  // else the width
    std::int32_t MinFillPercent = 90;
  };
  // A QR symbol grows in whole units a module, so it can fall well short of 90 percent. With the
  // quiet zones it is 29 modules wide: 160 / 29 gives 5 units, so 105 of 160 or 65 percent, and
  // 100 / 29 gives 3 units, so 63 percent.
  const std::vector<TFitCase> cases{
      {Code128, "ABC", {20, 40, 420, 200}},
      {Code128, "ABC", {20, 40, 420, 60}},  // flat: scaled down to the height
      {Code128, "A", {200, 5, 260, 475}},  // narrow: below one unit a module
      // 21 modules and quiet zones of 4, each side whole units: 5 units a module in 160.
      {CodeQRCode, "ABC", {20, 40, 420, 200}, true, 21 * 5 * 100 / 160},
      {CodeQRCode, "ABC", {100, 10, 200, 400}, false, 21 * 3 * 100 / 100},
  };
  for (const TFitCase& c : cases) {
    SCOPED_TRACE(BarCodeSymbologyDisplayName(c.Symbology) + " " + std::to_string(c.Rect.right - c.Rect.left) + "x" +
                 std::to_string(c.Rect.bottom - c.Rect.top));
    const TDisplayListPtr list = RecordBarCode(c.Rect, c.Text, c.Symbology, ra0, false);
    const std::vector<TRect32> bars = BarsOf(*list);
    ASSERT_FALSE(bars.empty());
    const TRect32 bounds = BoundsOf(bars);
    // Bars may touch the edges but not cross them, as both boxes leave out their right and bottom
    // edge.
    EXPECT_GE(bounds.left, c.Rect.left);
    EXPECT_GE(bounds.top, c.Rect.top);
    EXPECT_LE(bounds.right, c.Rect.right);
    EXPECT_LE(bounds.bottom, c.Rect.bottom);
    const std::int32_t width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    // Centred in the rectangle, within the quiet zones' rounding.
    EXPECT_NEAR(bounds.left - c.Rect.left, c.Rect.right - bounds.right, 2);
    EXPECT_NEAR(bounds.top - c.Rect.top, c.Rect.bottom - bounds.bottom, 2);
    if (c.Symbology == CodeQRCode) {
      EXPECT_NEAR(width, height, 1) << "a QR code stays square";
    }
    const std::int32_t filled = c.FillsHeight ? height : width;
    // Both sides are scaled by 100 to stay in whole numbers. In the flat case the height is 20, so
    // the bars need 20 * 90 = 1800 on the right, that is at least 18 units.
    EXPECT_GE(filled * 100, (c.FillsHeight ? c.Rect.bottom - c.Rect.top : c.Rect.right - c.Rect.left) * c.MinFillPercent);
  }
}

TEST_F(BarCodeTest, BackgroundStateAndEmptyRectangles) {
  TRecordingContext page(kPageSize, kPageSize);
  // This pen and the right alignment are set before the call and compared after it, to show that
  // DrawBarCode leaves the caller's drawing state as it found it.
  const TPen pen = CreatePen({PS_DASH, 3, 0x00FF00, {}});
  page.SelectPen(pen);
  page.SetTextAlign(TA_RIGHT);
  DrawBarCode(page, {300, 200, 20, 40}, "ABC", Code128, true, ra0, kBlack);  // corners swapped
  EXPECT_EQ(page.State().Pen, pen);
  EXPECT_EQ(page.State().TextAlign, static_cast<std::uint32_t>(TA_RIGHT));
  const TDisplayListPtr list = page.Finish();
  const auto& background = std::get<TFigure>(list->Primitives().front().Body);
  // The swapped corners come out in order, 20, 40 to 300, 200, and the second point of the figure
  // lies one further, at 301, 201.
  EXPECT_EQ(background.Points, (std::vector<TPoint32>{{20, 40}, {301, 201}}));
  EXPECT_EQ(list->StateOf(list->Primitives().front()).Brush->Color, kWhite);
  EXPECT_EQ(TextsOf(*list).size(), 1U);

  // No width or no height means nothing is recorded, not even the background or an error text.
  for (const TRect32 empty : {TRect32{10, 10, 10, 200}, TRect32{10, 10, 200, 10}})
    EXPECT_TRUE(RecordBarCode(empty, "ABC", Code128)->Primitives().empty());
}

TEST(BarCodeNames, DisplayNames) {
  const std::vector<std::string> expected{"EAN-13", "EAN-8", "UPC-A", "UPC-E", "Code 128", "ITF-Code",
                                          "Interleaved 2 of 5", "Code 39", "Code 39 Extended", "Code 93",
                                          "Code 93 Extended", "MSI", "Code 11", "QR-Code"};
  std::vector<std::string> names;
  // Walks the numeric values from 0 up, so the list above also fixes the order of the symbologies;
  // a new or moved one makes the comparison fail.
  for (std::uint8_t value = 0; value < kBarCodeSymbologyCount; ++value)
    names.push_back(BarCodeSymbologyDisplayName(static_cast<TBarCodeSymbology>(value)));
  EXPECT_EQ(names, expected);
  // The 14 names belong to the values 0 to 13, which makes 14 the first value outside. It gets the
  // name of EAN-13, matching what is drawn for an unknown symbology.
  EXPECT_EQ(BarCodeSymbologyDisplayName(static_cast<TBarCodeSymbology>(14)), "EAN-13");
}

}  // namespace
}  // namespace varnik
