// The drawing-style classes name their items for the JSON and XML forms, every one of them keeps
// its class stream, and the palettes of the core start survive a trip through the class JSON.
#include "graphics/styles/StyleClasses.h"

#include <gtest/gtest.h>

#include <cstdint>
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

// Each class built here replaces its placeholder: made by its class ID, a new object writes
// the bytes it reads, alone and as the child of a layout that is still a placeholder.
TEST_F(StyleClassesTest, EveryClassRoundTripsAloneAndInsideAPassThroughLayout) {
  const std::uint16_t classIDs[] = {100, 101, 102, 103, 104, 106, 107, 113, 114, 143, 144, 149, 150, 151,
                                    152, 153, 154, 155, 160, 165, 167, 190, 191, 283, 284, 286, 287, 288,
                                    289, 290, 291, 292, 293, 647, 727, 979, 980, 981, 982, 983, 984};
  for (const std::uint16_t classID : classIDs) {
    SCOPED_TRACE(classID);
    const std::unique_ptr<TG_Varnik> object = CreateRootByClassID(classID);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(dynamic_cast<const TG_PassThrough*>(object.get()), nullptr) << object->ClassName();
    EXPECT_EQ(object->GetVarnikClassRegGUID(), classID) << object->ClassName();
    ExpectByteExactRoundTrips(*object);
  }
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
