// The demonstration section's layout: its picture element takes the section graphic's own page,
// which the section fits to its extent, so the section keeps its scales on paper.
#include "service/host/DemoSectionLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "core/tests/support/TestSupport.h"
#include "drawings/DrawingClasses.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicClasses.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/elements/PictureElement.h"
#include "graphics/signs/SignClasses.h"
#include "graphics/styles/StyleClasses.h"

namespace varnik {
namespace {

void ProvideSectionLayoutTestClasses() {
  ProvideStyleClasses();
  ProvideSignClasses();
  ProvideGraphicClasses();
  ProvideDrawingClasses();
}

class DemoSectionLayoutTest : public ::testing::Test {
 protected:
  DemoSectionLayoutTest() { RegisterCoreClassesOnce(ProvideSectionLayoutTestClasses); }
};

TEST_F(DemoSectionLayoutTest, ThePictureTakesTheSectionsOwnPageAndThePageGrowsToHoldIt) {
  struct TCase {
    std::pair<std::int32_t, std::int32_t> SectionPage, LayoutPage;
  };
  // A section on A5 stretched over A4 came out 1.41 times its scales; on A3 it needs an A3 page.
  const TCase cases[] = {
      {{1480, 2100}, {2100, 2970}},
      {{2100, 2970}, {2100, 2970}},
      {{2970, 2100}, {2970, 2100}},
      {{2970, 4200}, {2970, 4200}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.SectionPage.first) + " x " + std::to_string(c.SectionPage.second));
    auto section = TG_Varnik::CreateRoot<TGClass_Graphic>();
    section->SetNewPage(c.SectionPage.first, c.SectionPage.second);
    const std::unique_ptr<TGClass_Graphic> layout = MakeDemoSectionLayout(*section);
    EXPECT_EQ(std::pair(layout->GetPageSizeX(), layout->GetPageSizeY()), c.LayoutPage);
    TGClass_DrawPicture* picture = nullptr;
    const TGClass_GraphicObjects& elements = *layout->GraphicObjects();
    for (std::int32_t i = 0; picture == nullptr && i < elements.Count(); ++i)
      picture = dynamic_cast<TGClass_DrawPicture*>(elements.ElementAt(i));
    ASSERT_NE(picture, nullptr);
    const TRect32 rectangle = picture->GetElementRectangle();
    EXPECT_EQ(rectangle.left, 0);
    EXPECT_EQ(rectangle.top, 0);
    EXPECT_EQ(std::pair(rectangle.right, rectangle.bottom), c.SectionPage);
  }
}

}  // namespace
}  // namespace varnik
