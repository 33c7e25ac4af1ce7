// A layout holding every shape class saves and loads byte for byte; lines and polylines with
// empty attribute records are written without them and have them again once loaded.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "graphics/styles/SignOutline.h"
#include "graphics/tests/ShapeTestSupport.h"
#include "graphics/tests/StoredBytesCheck.h"

namespace varnik {
namespace {

// Builds a layout of six elements, saves it to bytes, loads those bytes into a second layout and
// saves that again, expecting identical bytes. Put adds an element to the layout's object list,
// and the test then gives fill, nodes or attribute values to those that need them before the first
// save. The loaded elements are reached by insertion order, so a shape added in between would
// shift the indexes checked afterwards. The first layout must stay alive to the end, because its
// polyline is compared with the loaded one.
class ShapeLayoutTest : public ShapeTestBase {
 protected:
  // The object list is made the element's parent first and then receives it through InsertItem.
  // The plain pointer returned lets the test go on setting up the element inside the layout.
  template <class T>
  T* Put(TGClass_Graphic& Layout, const TRect32& Position, std::string_view Name) {
    TGClass_GraphicObjects* objects = Layout.GraphicObjects();
    T* element = objects->InsertItem(TG_Varnik::CreateWithParent<T>(objects));
    element->SetElementRectangle(Position);
    element->SetElementName(Name);
    return element;
  }
};

TEST_F(ShapeLayoutTest, EveryShapeClassRoundTripsByteForByte) {
  auto layout = TG_Varnik::CreateRoot<TGClass_Graphic>();
  layout->SetIsLayout(true);
  auto* rectangle = Put<TGClass_DrawRectangle>(*layout, {100, 100, 400, 120}, "Kasten");
  rectangle->GetSignOutLine()->SetBrushSign(1, 0x00FF00);
  Put<TGClass_DrawCircle>(*layout, {500, 400, 100, 0}, "Kreis");
  Put<TGClass_DrawEllipse>(*layout, {500, 400, 101, 51}, "Ellipse");
  // Given from (100, 500) to (300, 200), so the start is the lower point. Normalising swaps the
  // ends, which is why the loaded rectangle is expected as (300, 200) with the vector (-200, 300).
  Put<TGClass_DrawLine>(*layout, {100, 500, 200, -300}, "leer");
  auto* attributed = Put<TGClass_DrawLine>(*layout, {0, 0, 50, 50}, "mit Attributen");
  attributed->GetAttributes()->AttributeRecord()->InsertItem(TG_Varnik::CreateRoot<TGClass_PolyPoint>())->SetIdent(1);
  auto* poly = Put<TGClass_DrawPolyLine>(*layout, {}, "Fläche");
  for (const TPoint32& p : std::vector<TPoint32>{{10, 10}, {200, 30}, {120, 300}}) poly->PolyPoints()->AddSimplePoint(p);
  poly->GetSignOutLine()->SetBrushSign(1, 0x0000FF);
  // The polyline was put in with an empty rectangle and got its nodes later, so its extent has to
  // be worked out from them before saving.
  poly->SetExtention();

  const std::vector<std::uint8_t> stored = SavedBytes(*layout);
  auto loaded = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TVarnikStream in(stored);
  loaded->LoadVarnikClassFromStream(in);
  EXPECT_TRUE(loaded->IsLayout());
  EXPECT_EQ(SavedBytes(*loaded), stored);

  // Equal bytes would not reveal something the first save had already dropped, so count, classes
  // and values are checked one by one as well.
  TGClass_GraphicObjects& objects = *loaded->GraphicObjects();
  ASSERT_EQ(objects.Count(), 6);
  EXPECT_NE(dynamic_cast<TGClass_DrawRectangle*>(objects.ElementAt(0)), nullptr);
  EXPECT_NE(dynamic_cast<TGClass_DrawCircle*>(objects.ElementAt(1)), nullptr);
  EXPECT_NE(dynamic_cast<TGClass_DrawEllipse*>(objects.ElementAt(2)), nullptr);
  auto* emptyLine = dynamic_cast<TGClass_DrawLine*>(objects.ElementAt(3));
  auto* fullLine = dynamic_cast<TGClass_DrawLine*>(objects.ElementAt(4));
  auto* loadedPoly = dynamic_cast<TGClass_DrawPolyLine*>(objects.ElementAt(5));
  ASSERT_NE(emptyLine, nullptr);
  ASSERT_NE(fullLine, nullptr);
  ASSERT_NE(loadedPoly, nullptr);
  EXPECT_EQ(emptyLine->GetElementRectangle(), (TRect32{300, 200, -200, 300}));
  EXPECT_EQ(emptyLine->ElementName(), "leer");
  // Both empty records are back, each in its place; the one with values was stored.
  ASSERT_NE(emptyLine->GetAttributes(), nullptr);
  EXPECT_TRUE(emptyLine->GetAttributes()->IsEmpty());
  ASSERT_NE(loadedPoly->GetAttributes(), nullptr);
  EXPECT_EQ(loadedPoly->IndexOf(loadedPoly->GetAttributes()), 3);
  EXPECT_EQ(loadedPoly->GetAttributes()->AttributeType, 1);
  ASSERT_NE(fullLine->GetAttributes(), nullptr);
  EXPECT_FALSE(fullLine->GetAttributes()->IsEmpty());
  EXPECT_EQ(loadedPoly->ExtR, poly->ExtR);
  EXPECT_TRUE(loadedPoly->IsClosed());

  // Written without the empty records: what a line and a polyline without the item would write.
  const std::pair<TGClass_GraphicElementar*, std::int32_t> withEmptyRecords[] = {
      {emptyLine, TGClass_DrawLine::AttributesIdent}, {loadedPoly, TGClass_DrawPolyLine::AttributesIdent}};
  for (const auto& [element, attributesIdent] : withEmptyRecords) {
    // The record is removed from a separate copy, so the loaded layout keeps its own. Equal bytes
    // then show that an empty record adds nothing to the stored form, not even a marker.
    const std::unique_ptr<TG_Varnik> copy = element->CreateRootClassCopy();
    copy->FreeObject(attributesIdent);
    EXPECT_EQ(SavedBytes(*copy), SavedBytes(*element)) << element->GetUserClassName();
  }
}

}  // namespace
}  // namespace varnik
