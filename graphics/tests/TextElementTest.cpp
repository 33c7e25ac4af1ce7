// The text element: the text it shows, its classification and style bits, how its size follows
// the text while the anchor of its alignment stays, the anchor itself, the legacy correction of
// vertical texts, its names, and its stored form.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "core/model/LegacyStream.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/device/RasterContext.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/document/GraphicSlots.h"
#include "graphics/elements/QuickViewSelectorViews.h"
#include "graphics/tests/StoredBytesCheck.h"
#include "graphics/tests/TextElementTestSupport.h"

namespace varnik {
namespace {

// Checks a text element by setting it up, running one step of its work and comparing the text,
// box, anchor or bytes that result. Most tests walk a table of cases and add a new element for
// each row, so no row inherits the state of another. The output text is made before lines are
// counted or the box is moved, and CalcDraw measures the text and corrects the position in one go.
// The later tests cover what lies around the geometry: names, pasting, storing, and the changes a
// selector makes. Positions and sizes are whole page units, while font angles are tenths of a
// degree.
constexpr std::uint16_t kLeft = 0, kRight = kTextAlignRightBit, kCentre = kTextAlignCenterBits;
// Left and top have no bit of their own, so kLeft alone means left and top, and kBottom alone
// means left and bottom.
constexpr std::uint16_t kBottom = kTextAlignBottomBit;

// The fixture is built anew for each test, so the elements of one test never share a graphic with
// those of another.
class TextElementTest : public TextElementTestBase {};

TEST_F(TextElementTest, TheOutputTextTurnsBackslashesIntoLineBreaksAndKeepsMarkedBackslashes) {
  // A plain backslash becomes a carriage return, while the characters 0x10 and 0x11 become
  // backslashes that are not turned into breaks again: a, backslash, 0x10, backslash, b gives a,
  // return, backslash, return, b. The literal after \x11 is split because D and a are hex digits
  // and would otherwise be read as part of the escape. A text with nothing to show, plain or RTF,
  // gives a question mark marked for the screen only.
  const struct {
    std::string Text;
    bool AsRTF;
    std::string Expected;
    bool ScreenOnly;
  } cases[] = {
      {"", false, "?", true},
      {"Ton\\Schluff", false, "Ton\rSchluff", false},
      {"C:\x11" "Daten\x10x", false, "C:\\Daten\\x", false},
      {"a\\\x10\\b", false, "a\r\\\rb", false},
      {R"({\rtf1\ansi Kies})", true, "please do not use RTF texts for web purpose", false},
      {R"({\rtf1\ansi })", true, "?", true},
  };
  for (const auto& c : cases) {
    TGClass_DrawText& text = *AddText(c.Text);
    text.TextParams()->SetAsRTF(c.AsRTF);
    // False makes the text anew from the parameters, including the RTF flag set just before.
    text.GetOutPutText(false);
    EXPECT_EQ(text.OutPutText, c.Expected) << c.Text;
    EXPECT_EQ(text.OutScreenOnly, c.ScreenOnly) << c.Text;
  }
  // Drawing keeps a text already made; the portal's text is the output text.
  TGClass_DrawText& text = *AddText("stored");
  // The output text is given a value that differs from the stored text, so a remake would show up
  // as "stored" in the next check.
  text.OutPutText = "made";
  text.GetOutPutText(true);
  EXPECT_EQ(text.PORTAL_RenderText(), "made");
  // Nothing has made the output text of this new element, so the portal call has to make it
  // itself.
  EXPECT_EQ(AddText("")->PORTAL_RenderText(), "?");
}

TEST_F(TextElementTest, ClassificationAndStyleBits) {
  // Word break alone makes a text count as several lines, even "one" without any break. A single
  // line can use the rectangle extension at 0 and 900 but not at 450; several lines can use it at
  // 0 only.
  const struct {
    std::string Text;
    bool WordBreak;
    std::uint16_t Angle;
    bool SingleLine, RectangleExtension;
    std::uint16_t StyleBit8;
  } cases[] = {
      {"one", false, 0, true, true, 0},       {"one", false, 900, true, true, 0},
      {"one", false, 450, true, false, 0},    {"one\\two", false, 0, false, true, 0},
      {"one\\two", false, 450, false, false, 0}, {"one", true, 0, false, true, 8},
      {"one", true, 900, false, false, 0},
  };
  for (const auto& c : cases) {
    TGClass_DrawText& text = *AddText(c.Text);
    text.TextParams()->SetWordBreak(c.WordBreak);
    text.GetFont()->SetFontAngle(c.Angle);
    text.SetStyle(16 | 8);
    text.GetOutPutText(false);
    EXPECT_EQ(text.IstEinzeilig(), c.SingleLine) << c.Text << " " << c.Angle;
    EXPECT_EQ(text.UseRectangleExtension(), c.RectangleExtension) << c.Text << " " << c.Angle;
    text.CheckStyle();
    EXPECT_EQ(text.Style(), c.StyleBit8) << c.Text << " " << c.Angle;
  }
}

// XPos and YPos after the size went from (100, 40) to (NewX, NewY).
TEST_F(TextElementTest, KorrAlignKeepsTheAnchorOfEveryAlignmentAndAngle) {
  // The anchor turns with a single line. At 900 a left-aligned text hangs on the bottom edge of
  // its box, so growing from 40 to 55 gives YPos 300 + 40 - 55 = 285 while XPos stays. At 1800
  // left alignment holds the right edge, 500 + 100 - 130 = 470, and top alignment holds the bottom
  // edge. At 450, and for several lines at 900, the box is corrected as if unrotated. Centred
  // cases halve with whole numbers.
  const struct {
    std::uint16_t Align, Angle;
    bool SingleLine;
    std::int32_t NewX, NewY, XPos, YPos;
  } cases[] = {
      {kLeft, 0, true, 130, 50, 500, 300},
      {kRight, 0, true, 130, 40, 470, 300},   // the right edge stays
      {kCentre, 0, true, 121, 40, 490, 300},  // 50 - 60
      {kBottom, 0, true, 100, 55, 500, 285},
      {kRight, 450, true, 130, 40, 470, 300},
      {kRight | kBottom, 900, false, 130, 55, 470, 285},  // several lines: as unrotated
      {kLeft, 900, true, 100, 55, 500, 285},
      {kCentre, 900, true, 100, 55, 500, 293},  // 20 - 27
      {kBottom, 900, true, 130, 40, 470, 300},
      {kLeft | kBottom, 900, true, 130, 55, 470, 285},
      {kRight, 1800, true, 130, 40, 500, 300},
      {kLeft, 1800, true, 130, 55, 470, 285},
      {kCentre, 1800, true, 121, 40, 490, 300},
      {kLeft | kBottom, 1800, true, 130, 55, 470, 300},
      {kRight, 2700, true, 130, 55, 470, 285},
      {kCentre, 2700, true, 100, 55, 500, 293},
      {kLeft, 2700, true, 130, 40, 470, 300},  // top-aligned moves X
      {kLeft | kBottom, 2700, true, 130, 40, 500, 300},
  };
  for (const auto& c : cases) {
    TGClass_DrawText& text = *AddText(c.SingleLine ? "one" : "one\\two", 500, 300, 100, 40);
    text.GetFont()->SetTextAlign(c.Align);
    text.GetFont()->SetFontAngle(c.Angle);
    text.GetOutPutText(false);
    // The new size is set first and KorrAlign gets the old one, since it needs both to work out
    // the shift. The setters must leave the position alone, or the shift would be counted twice.
    text.SetXWide(c.NewX);
    text.SetYWide(c.NewY);
    text.KorrAlign(100, 40);
    EXPECT_EQ(text.XPos(), c.XPos) << c.Align << " " << c.Angle;
    EXPECT_EQ(text.YPos(), c.YPos) << c.Align << " " << c.Angle;
  }
}

TEST_F(TextElementTest, TheAnchorPointAndItsInverse) {
  // DX and DY are the distance of the anchor from the box's top left corner, for a box of 100 by
  // 40. A line at 900 runs upwards, so its horizontal alignment picks the height and its vertical
  // alignment the side: centred and bottom-aligned gives 100, 20.
  const struct {
    std::uint16_t Align, Angle;
    std::int32_t DX, DY;
  } cases[] = {
      {kLeft, 0, 0, 0},      {kRight | kBottom, 0, 100, 40}, {kCentre, 0, 50, 0},
      {kLeft, 900, 0, 40},  // the box's bottom left
      {kCentre | kBottom, 900, 100, 20}, {kLeft, 1800, 100, 40}, {kRight, 2700, 100, 40},
      {kCentre, 2700, 100, 20},
  };
  for (const auto& c : cases) {
    TGClass_DrawText& text = *AddText("one", 500, 300, 100, 40);
    text.GetFont()->SetTextAlign(c.Align);
    text.GetFont()->SetFontAngle(c.Angle);
    text.GetOutPutText(false);
    // The world coordinates are brought up to date first, because the point's world position is
    // compared with RXPos and RXWide below.
    text.CalcWorldCoord();
    text.SetPosPoint(1, 0, 0, 0);
    // SetPosPoint returns nothing here; its result is read from the page the element lies on.
    const TGL_ObjPKoord& point = text.GetGraphicPage()->ObjPosPoint;
    EXPECT_EQ(point.ObjPointX1, 500 + c.DX) << c.Align << " " << c.Angle;
    EXPECT_EQ(point.ObjPointY1, 300 + c.DY) << c.Align << " " << c.Angle;
    // The box is 100 units wide, so DX / 100 is the share of the world width: a centred text with
    // DX 50 lies half of RXWide from the left.
    EXPECT_DOUBLE_EQ(point.ObjPointWX1 - text.RXPos(), c.DX * text.RXWide() / 100) << c.Align << " " << c.Angle;
    std::int32_t x = 0, y = 0;
    // Going back from the anchor must give the top left corner again, 500 and 300, whatever the
    // alignment and angle.
    text.PosPoint2XY(point.ObjPointX1, point.ObjPointY1, x, y);
    EXPECT_EQ(x, 500);
    EXPECT_EQ(y, 300);
  }
}

TEST_F(TextElementTest, ACalculationSizesTheTextAndKeepsARightEdge) {
  // The box starts with its right edge at 600 + 100 = 700. Its size of 100 by 40 is a mere
  // placeholder that the calculation replaces with the measured one.
  TGClass_DrawText& text = *AddText("Bohrung", 600, 300, 100, 40);
  text.GetFont()->SetTextAlign(kRight);
  text.CalcDraw(nullptr);
  // The text is measured on a page of the graphic's own size, so that w and h come out in the
  // units CalcDraw uses.
  const TWO_System page = TWO_System::CreatePage(text.GetGraphPageFX(), text.GetGraphPageFY());
  std::int32_t w = 0, h = 0;
  text.GetFont()->GetTextExtend(page, "Bohrung", w, h);
  EXPECT_EQ(text.XWide(), w);
  EXPECT_EQ(text.YWide(), h);
  EXPECT_EQ(text.XPos() + text.XWide(), 700);
  EXPECT_EQ(text.MinXWide(), w);
  EXPECT_EQ(text.ExtR, (TRect32{700 - w, 300, 700, 300 + h}));

  // Longer, it grows to the left.
  text.TextParams()->SetText("Bohrung B 12");
  text.CalcDraw(nullptr);
  EXPECT_GT(text.XWide(), w);
  EXPECT_EQ(text.XPos() + text.XWide(), 700);
}

TEST_F(TextElementTest, WrappedTextsTakeTheirWidthAndOnlyUnrotatedOnesAMinimumOf10) {
  const TWO_System page = TWO_System::CreatePage(2100, 2970);
  const std::int32_t line = TG_Varnik::CreateRoot<TGClass_Font>()->GetLineHighWorld(page);
  const struct {
    std::uint16_t Angle;
    bool WordBreak;
    std::int32_t MinXWide;  // -1: the width
  } cases[] = {{0, true, 10}, {0, false, -1}, {900, true, -1}};
  // The block is 400 wide at angle 0, the width of the box, but 300 when turned, the value of
  // WordBreakBy. Either leaves room for "Schluff", so the one backslash gives two lines in every
  // case.
  for (const auto& c : cases) {
    TGClass_DrawText& text = *AddText("Ton\\Schluff", 100, 100, 400, 40);
    text.GetFont()->SetFontAngle(c.Angle);
    text.TextParams()->SetWordBreak(c.WordBreak);
    text.TextParams()->SetWordBreakBy(300);
    text.CalcDraw(nullptr);
    EXPECT_EQ(text.MinXWide(), c.MinXWide < 0 ? text.XWide() : c.MinXWide) << c.Angle;
    EXPECT_EQ(text.RTextYWide, 2 * line) << c.Angle;
    if (c.WordBreak) {
      EXPECT_EQ(text.RTextXWide, c.Angle == 0 ? 400 : 300) << c.Angle;
    }
  }
  // Turned by 90 degrees the box is the block's turned bounding box.
  TGClass_DrawText& turned = *AddText("Ton\\Schluff", 100, 100, 400, 40);
  turned.GetFont()->SetFontAngle(900);
  turned.CalcDraw(nullptr);
  // Width and height change places at 90 degrees, and the box is about 3 units larger than the
  // block each way; the tolerance of 1 leaves room for rounding.
  EXPECT_NEAR(turned.XWide(), turned.RTextYWide + 3, 1);
  EXPECT_NEAR(turned.YWide(), turned.RTextXWide + 3, 1);
}

// A version-2 graphic with nothing in it, for a file of an older minor version.
class TTestEmptyLegacyGraphic : public TSObject {
 public:
  // Reads the header and nothing more, since the graphic has no content to follow.
  void Load(TSReader& reader) override { ReadEmbeddedHeader(reader); }
};

// Loading an old graphic calls for a converter; with an empty graphic there is nothing to carry
// over, so this one leaves the target as it is.
class TTestNoConversion : public ILegacyGraphicConverter {
 public:
  void ConvertLegacyGraphic(TSObject&, TGClass_Graphic&) const override {}
};

TEST_F(TextElementTest, VerticalTextsOfFilesBeforeVersion13AreMovedInTheFirstCalculation) {
  constexpr std::int16_t kLegacyGraphicCode = 31600;
  // The static keeps the class from being registered a second time when the test is run repeatedly
  // in one process.
  [[maybe_unused]] static const bool registered = [] {
    RegisterStreamClass(
        {"TTestEmptyLegacyGraphic", [] { return std::unique_ptr<TSObject>(new TTestEmptyLegacyGraphic); }},
        kLegacyGraphicCode);
    return true;
  }();
  // Places a text in a graphic loaded from a file of the given minor version, calculates it and
  // returns its position. Minor 0 skips the loading and leaves the new graphic as it is.
  const auto placed = [&](std::uint8_t Minor, bool FirstCalculation, std::uint16_t Align, std::uint16_t Angle) {
    if (Minor != 0) {
      const std::string file = LegacyFileBytes(kLegacyGraphicCode, "Varnik20-CADGRF", 0, Minor);
      TVarnikStream in(std::vector<std::uint8_t>(file.begin(), file.end()));
      auto previous = RegisterLegacyGraphicConverter(std::make_unique<TTestNoConversion>());
      FGraphic->LoadVarnikClassFromStream(in);
      // The converter that was registered before is put back at once, so other tests in the
      // process don't get the one that does nothing.
      RegisterLegacyGraphicConverter(std::move(previous));
    }
    // Set after loading and before CalcDraw, which is where the state has to be seen.
    if (FirstCalculation) FGraphic->GraphicStates.Include(gsta_InFirstCalculation);
    TGClass_DrawText& text = *AddText("Sand", 500, 300, 10, 10);
    text.GetFont()->SetTextAlign(Align);
    text.GetFont()->SetFontAngle(Angle);
    text.CalcDraw(nullptr);
    const std::pair position{text.XPos(), text.YPos()};
    // The position has been copied out by now. A new graphic keeps the version and the calculation
    // state from reaching the next call, and the text must not be used after this.
    FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    return position;
  };
  // CalcDraw also moves the box to keep its anchor. Taking the same alignment and angle in a new
  // graphic as the base leaves just the legacy shift in DX and DY.
  const auto reference = [&](std::uint16_t Align, std::uint16_t Angle) { return placed(0, false, Align, Angle); };
  // The measured width and height, not yet swapped.
  std::int32_t w = 0, h = 0;
  {
    auto font = TG_Varnik::CreateRoot<TGClass_Font>();
    font->SetFontSize(8);
    font->GetTextExtend(TWO_System::CreatePage(2100, 2970), "Sand", w, h);
  }
  // Each half is rounded down before subtracting, so the result can differ from halving the
  // difference: with w 70 and h 35, a is 35 - 17 = 18, not 17. b is exactly -a.
  const std::int32_t a = w / 2 - h / 2, b = h / 2 - w / 2;
  const struct {
    std::uint16_t Align, Angle;
    std::int32_t DX, DY;
  } cases[] = {
      {kLeft, 900, a, a},   {kLeft | kBottom, 900, b, a}, {kCentre, 900, a, 0},
      {kRight, 900, a, b},  {kLeft, 2700, b, b},          {kCentre | kBottom, 2700, a, 0},
      {kRight, 2700, b, a}, {kRight | kBottom, 2700, a, a},
  };
  for (const auto& c : cases) {
    const auto [x0, y0] = reference(c.Align, c.Angle);
    EXPECT_EQ(placed(12, true, c.Align, c.Angle), std::pair(x0 + c.DX, y0 + c.DY)) << c.Align << " " << c.Angle;
    // Not outside the first calculation, not for version 13, not for horizontal texts.
    EXPECT_EQ(placed(12, false, c.Align, c.Angle), std::pair(x0, y0));
    EXPECT_EQ(placed(13, true, c.Align, c.Angle), std::pair(x0, y0));
  }
  EXPECT_EQ(placed(12, true, kLeft, 0), reference(kLeft, 0));
}

TEST_F(TextElementTest, NamesAndClassValues) {
  // A given name wins over the text. Without one, a backslash and a tab each become a space, and a
  // long text is cut after 30 characters plus three dots. The cut counts characters, not bytes:
  // the ü before it takes two bytes in UTF-8, yet "drei" is still complete.
  const struct {
    std::string Name, Text, Expected;
  } cases[] = {
      {"Titel", "Bohrung", "Titel"},
      {"", "Ton\\Schluff\tgrau", "Ton Schluff grau"},
      {"", "Ein sehr langer Text über dreißig Zeichen", "Ein sehr langer Text über drei..."},
  };
  for (const auto& c : cases) {
    TGClass_DrawText& text = *AddText(c.Text);
    text.SetElementName(c.Name);
    EXPECT_EQ(text.GetUserClassName(), c.Expected);
  }
  TGClass_DrawText& text = *AddText("x");
  EXPECT_EQ(text.GetObjName(), GetResourceText(kMsgText));
  EXPECT_EQ(text.Ident(), GLOT_DrawText);
  EXPECT_EQ(text.GetImageIndex(), 21);
  EXPECT_EQ(text.HelpClassID(), 1110);
  EXPECT_EQ(text.TreeViewUI_DefaultClass(), text.TextParams());
  EXPECT_TRUE(text.BuildExpGroup);
  EXPECT_EQ(text.TextRenderOptions()->TextRenderType(), ptro_image);
  EXPECT_EQ(text.TextRenderOptions()->GetUserClassName(), "Portal options");
  // Compares addresses, so the class made from the number must be the very same class record, not
  // merely one with an equal name.
  EXPECT_EQ(&CreateRootByClassID(166)->VarnikClass(), &TGClass_DrawText::StaticVarnikClass());
  EXPECT_EQ(&CreateRootByClassID(887)->VarnikClass(), &TGClass_GLTextRenderOptions::StaticVarnikClass());
}

TEST_F(TextElementTest, APasteTakesTheOtherTextsBundleAndPortalOptions) {
  TGClass_DrawText& text = *AddText("mine");
  TGClass_DrawText& other = *AddText("theirs");
  other.GetFont()->SetFontSize(20);
  other.TextRenderOptions()->SetTextRenderType(ptro_html);
  other.SetElementName("other");
  text.ExecutePasteFromClipboard(&other, TG_Varnik::tclpo_PasteClass);
  EXPECT_EQ(text.TextParams()->Text(), "theirs");
  EXPECT_EQ(text.GetFont()->FontSize(), 20);
  EXPECT_EQ(text.TextRenderOptions()->TextRenderType(), ptro_html);
  EXPECT_EQ(text.ElementName(), "");  // the position record stays
}

TEST_F(TextElementTest, TheClassesKeepTheirStoredBytes) {
  TGClass_DrawText& text = *AddText("Ton\\Schluff", 120, 340, 560, 78);
  text.SetElementName("Titel");
  text.GetFont()->SetFontAngle(900);
  text.TextParams()->SetWordBreak(true);
  // The four margins differ from each other, as do the four numbers of the box, so exchanged
  // fields cannot give the same bytes.
  text.TextFrame()->SetMargins(1, 2, 3, 4);
  text.TextRenderOptions()->SetTextRenderType(ptro_html);
  ExpectStoredBytesKept(text);
  auto options = TG_Varnik::CreateRoot<TGClass_GLTextRenderOptions>();
  options->SetTextRenderType(ptro_html);
  ExpectStoredBytesKept(*options);
}

TEST_F(TextElementTest, ALayoutWithTextsSavesAndLoadsByteForByte) {
  AddText("Ton\\Schluff", 100, 200, 300, 60)->TextRenderOptions()->SetTextRenderType(ptro_html);
  // An empty, turned text goes along, so that a text without content is stored and read back as
  // well.
  AddText("")->GetFont()->SetFontAngle(900);
  FGraphic->SetIsLayout(true);
  const std::vector<std::uint8_t> bytes = SavedBytes(*FGraphic);
  auto loaded = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TVarnikStream in(bytes);
  loaded->LoadVarnikClassFromStream(in);
  // Saving the loaded graphic again must give the same bytes. A field that was never written would
  // pass this too, which is why the text and the render type are read from the loaded element
  // below.
  EXPECT_EQ(SavedBytes(*loaded), bytes);
  const auto* text = dynamic_cast<const TGClass_DrawText*>(loaded->GraphicObjects()->ElementAt(0));
  // Stops the test here if the first element is missing or of another class, before the pointer is
  // used.
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->TextParams()->Text(), "Ton\\Schluff");
  EXPECT_EQ(text->TextRenderOptions()->TextRenderType(), ptro_html);
}

// A text selector standing in for the layouts' class: the element it names, its text.
class TTestTextSelector : public TG_Varnik, public IQVCTextSelector {
 public:
  TGClass_GraphicElementar* Element = nullptr;
  std::string Text;
  bool AsRTF = false;
  TGClass_GraphicElementar* ReferencedElement() const override { return Element; }
  std::string SelectorText() const override { return Text; }
  // Keeps what a text element hands over, so a test can look at it afterwards.
  void SetSelectorText(std::string_view AText, bool AAsRTF) override {
    Text = AText;
    AsRTF = AAsRTF;
  }
};

TEST_F(TextElementTest, ATextSelectorChangesOnlyTheElementItNames) {
  TGClass_DrawText* named = AddText("Sand");
  TGClass_DrawText* other = AddText("Kies");
  TTestTextSelector selector;
  EXPECT_EQ(named->QView_IAmQVClassHandler(selector), nullptr);  // quick configuration not allowed
  // The permission belongs to the element's text parameters; once it is given, the element names
  // itself as the handler for a selector. An object that is no text selector is still turned down.
  named->TextParams()->SetAllowQuickConfig(true);
  EXPECT_EQ(named->QView_IAmQVClassHandler(selector), named);
  TG_Varnik plain;
  EXPECT_EQ(named->QView_IAmQVClassHandler(plain), nullptr);

  // No reference yet: nothing is prepared or changed.
  EXPECT_FALSE(named->QView_PrepareConfigClass(selector));
  selector.Text = "Ton";
  named->QView_DoPropChange(selector, 0);
  EXPECT_EQ(named->TextParams()->Text(), "Sand");

  selector.Element = named;
  EXPECT_TRUE(named->QView_PrepareConfigClass(selector));
  // "Ton" was in the selector before, so finding "Sand" shows that preparing copies the element's
  // text into the selector. DoPropChange goes the other way.
  EXPECT_EQ(selector.Text, "Sand");
  EXPECT_FALSE(selector.AsRTF);
  EXPECT_FALSE(other->QView_PrepareConfigClass(selector));
  selector.Text = "Ton";
  named->QView_DoPropChange(selector, 0);
  // The same change is sent to both elements; the other one must ignore it because the selector
  // refers to the first.
  other->QView_DoPropChange(selector, 0);
  EXPECT_EQ(named->TextParams()->Text(), "Ton");
  EXPECT_EQ(other->TextParams()->Text(), "Kies");
}

}  // namespace
}  // namespace varnik
