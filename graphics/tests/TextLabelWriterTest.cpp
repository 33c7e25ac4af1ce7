// The label writer records exactly what the text element's aligned text out records, whether it
// draws a label itself or hands it to the element, over several labels in a row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/device/EmfWriter.h"
#include "graphics/elements/TextLabelWriter.h"
#include "graphics/tests/TextElementTestSupport.h"

namespace varnik {
namespace {

constexpr std::uint16_t kRightBottom = kTextAlignRightBit | kTextAlignBottomBit;

struct TLabel {
  std::uint16_t Align;
  std::int32_t X, Y;
  std::string Text;
};

const std::vector<TLabel> kLabels = {{kRightBottom, 150, 40, "-0.0"},
                                     {0, 20, 50, "12.50"},
                                     {kTextAlignCenterBits, 100, 60, ""},
                                     {kTextAlignBottomBit, 30, 90, "Ton\rSchluff"},
                                     {kRightBottom, 150, 95, "100.00"}};

class TextLabelWriterTest : public TextElementTestBase {
 protected:
  // A temporary element below the graphic with Font's settings, as the columns prepare one.
  std::unique_ptr<TGClass_DrawText> Element(const TGClass_Font& Font) {
    auto text = TG_Varnik::CreateRoot<TGClass_DrawText>();
    text->PrepareSimpleText(FGraphic.get(), 2, &Font);
    return text;
  }
  // The labels recorded by the element's aligned text out, or through a writer.
  std::string Recorded(const TGClass_Font& Font, bool ThroughWriter, TGL_DestType OutDest = GLDT_Printer) {
    const auto text = Element(Font);
    TRecordingContext page(kTextPageWidth, kTextPageHeight);
    const TWO_System world = PageWorld();
    const TGL_DrawOptions options = Pass(OutDest);
    TTextLabelWriter writer(*text, &page, nullptr, world, options);
    for (const TLabel& label : kLabels) {
      if (ThroughWriter)
        writer.Write(label.Align, label.X, label.Y, label.Text);
      else
        text->AlignedTextOut(&page, nullptr, world, options, label.Align, false, label.X, label.Y, label.Text, false);
    }
    return WriteEmf(*page.Finish(), {0, 0, kTextPageWidth, kTextPageHeight});
  }
};

TEST_F(TextLabelWriterTest, RecordsWhatTheElementRecords) {
  const struct {
    const char* Case;
    bool Transparent;
    TColorRef Back;
    std::uint16_t Angle;
    std::uint8_t OpaqueSwitch;
  } cases[] = {
      {"transparent", true, kTextWhite, 0, 1},
      {"background painted by the element", false, 0x00FFFF, 0, 1},
      {"background switch off", false, 0x00FFFF, 0, 0},
      {"turned", true, kTextWhite, 900, 1},
      {"slanted", true, kTextWhite, 450, 1},
  };
  const std::uint8_t saved = GlobalTextOpaqueRect();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    SetGlobalTextOpaqueRect(c.OpaqueSwitch);
    auto font = TG_Varnik::CreateRoot<TGClass_Font>();
    font->SetFontName("Arial");
    font->SetFontSize(8);
    font->SetFontColor(0x0000C0);
    font->SetTransparent(c.Transparent);
    font->SetBackColor(c.Back);
    font->SetFontAngle(c.Angle);
    const std::string expected = Recorded(*font, false);
    EXPECT_EQ(Recorded(*font, true), expected);
    EXPECT_EQ(Recorded(*font, true, GLDT_Screen), Recorded(*font, false, GLDT_Screen));
  }
  SetGlobalTextOpaqueRect(saved);
}

// Without a page the element draws nothing, nor does the writer.
TEST_F(TextLabelWriterTest, WithoutAPageNothingIsRecorded) {
  auto font = TG_Varnik::CreateRoot<TGClass_Font>();
  auto text = TG_Varnik::CreateRoot<TGClass_DrawText>();
  text->PrepareSimpleText(nullptr, 2, font.get());
  TRecordingContext page(kTextPageWidth, kTextPageHeight);
  const TGL_DrawOptions options = Pass(GLDT_Printer);
  TTextLabelWriter(*text, &page, nullptr, PageWorld(), options).Write(0, 10, 10, "1.00");
  EXPECT_TRUE(page.Finish()->Primitives().empty());
}

}  // namespace
}  // namespace varnik
