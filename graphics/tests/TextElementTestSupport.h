// The text tests' surroundings: text elements on the page of a graphic, drawn into a recording of
// a 200 x 100 unit page at one pixel per unit and played into a raster to look at the ink.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "core/tests/support/TestSupport.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/RasterPlayer.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/Graphic.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/TextBundle.h"
#include "graphics/tests/ElementDrawingTestSupport.h"

namespace varnik {

constexpr std::int32_t kTextPageWidth = 200;
constexpr std::int32_t kTextPageHeight = 100;
constexpr TColorRef kTextWhite = 0xFFFFFF;

// Registered before the fixture's members are made.
struct TTextTestClasses {
  TTextTestClasses() {
    RegisterCoreClassesOnce(&ProvideElementTestClasses, &RegisterElementTestClasses);
    LoadDataFileMessagesOnce(gstr_english);
  }
};

class TextElementTestBase : public ::testing::Test, private TTextTestClasses {
 protected:
  TextElementTestBase() {
    CreatePenStylePalette();
    CreateBrushStylePalette();
  }
  ~TextElementTestBase() override {
    FreeBrushStylePalette();
    FreePenStylePalette();
  }

  // A text element on the graphic's page: Arial 8 pt, black, transparent, left and top aligned.
  TGClass_DrawText* AddText(std::string_view AText, std::int32_t X = 20, std::int32_t Y = 10, std::int32_t W = 100,
                            std::int32_t H = 20) {
    TGClass_GraphicObjects* objects = FGraphic->GraphicObjects();
    TGClass_DrawText* text = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawText>(objects));
    text->SetLayer(1);
    text->TextParams()->SetText(AText);
    TGClass_Font& font = *text->GetFont();
    font.SetFontName("Arial");
    font.SetFontSize(8);
    font.SetFontColor(0);
    font.SetTransparent(true);
    text->SetElementPosition(X, Y, W, H);
    return text;
  }

  static TGL_DrawOptions Pass(TGL_DestType OutDest = GLDT_Screen) { return TDrawingGraphic::Pass(OutDest); }

  static TWO_System PageWorld() { return TWO_System::CreatePage(kTextPageWidth, kTextPageHeight); }

  // The element drawn alone into a recording of the test page.
  static TDisplayListPtr Recorded(TGClass_DrawText& AText, TGL_DestType OutDest = GLDT_Screen) {
    TRecordingContext page(kTextPageWidth, kTextPageHeight);
    AText.DrawToDevice(&page, nullptr, PageWorld(), Pass(OutDest));
    return page.Finish();
  }

  static std::unique_ptr<TRasterPlayer> Played(const TDisplayList& List) {
    auto player = std::make_unique<TRasterPlayer>(kTextPageWidth, kTextPageHeight);
    List.Play(*player);
    return player;
  }

  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
};

// The smallest rectangle holding every pixel of Color (or, with Color none, every pixel that is
// not white); none when there is no such pixel. Right and bottom exclusive.
inline std::optional<TRect32> InkBox(const TRasterPlayer& Raster, std::optional<TColorRef> Color = std::nullopt) {
  std::optional<TRect32> box;
  for (std::int32_t y = 0; y < Raster.Height(); ++y) {
    for (std::int32_t x = 0; x < Raster.Width(); ++x) {
      const TColorRef pixel = Raster.Pixel(x, y);
      if (Color ? pixel != *Color : pixel == kTextWhite) continue;
      if (!box) box = TRect32{x, y, x + 1, y + 1};
      box->left = std::min(box->left, x);
      box->top = std::min(box->top, y);
      box->right = std::max(box->right, x + 1);
      box->bottom = std::max(box->bottom, y + 1);
    }
  }
  return box;
}

}  // namespace varnik
