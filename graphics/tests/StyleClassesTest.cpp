// The drawing-style classes name their items for the JSON and XML forms, and the palettes of
// the core start survive a trip through the class JSON byte for byte.
#include "graphics/styles/StyleClasses.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/ColorPalettes.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/tests/StyleTestSupport.h"

namespace varnik {
namespace {

class StyleClassesTest : public ::testing::Test {
 protected:
  StyleClassesTest() {
    RegisterCoreClassesOnce(&ProvideStyleClasses);
    CreateStandardColorPalette();
    CreatePenStylePalette();
    CreateBrushStylePalette();
  }
  ~StyleClassesTest() override {
    FreeBrushStylePalette();
    FreePenStylePalette();
    FreeStandardColorPalette();
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(StyleClassesTest, ClassesNameTheirItems) {
  ExpectRealClassesNameTheirItems(
      {"TGClass_NamedBrushStyle", "TGClass_BrushStylePalette", "TGClass_Line", "TGClass_OutLine",
       "TGClass_UserPenStyleItem", "TGClass_UserPenStyleItems", "TGClass_NamedPenStyle", "TGClass_PenStylePalette",
       "TGClass_NamedColor", "TGClass_ColorPalette", "TGClass_NamedGraphicSign", "TGClass_GraphicSignPalette",
       "TGClass_NamedLine", "TGClass_LinePalette", "TGClass_NamedFont", "TGClass_FontPalette",
       "TGClass_NamedSymbol", "TGClass_SymbolPalette", "TGClass_Font", "TGClass_TextOut"},
      // The export model's element list holds records of any class, which no one member name
      // can describe.
      {{"TGClass_GrfExpElements", 0}});
}

// Written as JSON and read back, each object writes the same class stream as before.
TEST_F(StyleClassesTest, PalettesRoundTripThroughClassJson) {
  auto lines = TG_Varnik::CreateRoot<TGClass_LinePalette>();
  auto* line = static_cast<TGClass_NamedLine*>(lines->At(0)->AsVarnik())->Line();
  line->SetWidthHMM(35);
  line->SetColor(0x0000FF);
  std::vector<std::unique_ptr<TG_Varnik>> objects;
  objects.push_back(StandardColorPalette()->CreateRootClassCopy());
  objects.push_back(PenStylePalette()->CreateRootClassCopy());
  objects.push_back(BrushStylePalette()->CreateRootClassCopy());
  objects.push_back(std::move(lines));
  objects.push_back(TG_Varnik::CreateRoot<TGClass_GraphicSignPalette>());
  objects.push_back(TG_Varnik::CreateRoot<TGClass_FontPalette>());
  objects.push_back(TG_Varnik::CreateRoot<TGClass_SymbolPalette>());
  for (const auto& object : objects) {
    SCOPED_TRACE(object->ClassName());
    const std::string json = object->SaveToClassJSONString();
    auto loaded = CreateRootByClassID(object->GetVarnikClassRegGUID());
    loaded->LoadFromClassJSONString(json);
    EXPECT_EQ(ClassStreamBytes(*loaded), ClassStreamBytes(*object)) << json;
  }
}

}  // namespace
}  // namespace varnik
