// Elements keep their position record and small records through the graphic's file, byte for
// byte: built elements inside a frame, and stored elements of classes not built yet.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/tests/ElementTestFrame.h"

namespace varnik {
namespace {

// The section object information, not built yet: its placeholder keeps what it holds.
constexpr std::uint16_t kUnbuiltElementID = 850;

// Saves the object through a stream of its own and hands back the stored bytes, so two objects can
// be compared by what they would write.
std::vector<std::uint8_t> Bytes(TG_Varnik& object) {
  TVarnikStream stream;
  object.SaveVarnikClassToStream(stream);
  return stream.Bytes();
}

// Reads the bytes into a fresh graphic that the caller owns. The input stays untouched, so a test
// can save the result again and compare it with the same bytes.
std::unique_ptr<TGClass_Graphic> Loaded(const std::vector<std::uint8_t>& bytes) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TVarnikStream in(bytes);
  graphic->LoadVarnikClassFromStream(in);
  return graphic;
}

// The base class is constructed before FGraphic, so the base's constructor has finished by the
// time the graphic is created.
class ElementRecordsInGraphicTest : public ::testing::Test, private TElementClassesRegistered {
 protected:
  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
};

TEST_F(ElementRecordsInGraphicTest, ABuiltElementKeepsItsPositionRecord) {
  TGClass_GraphicObjects* objects = FGraphic->GraphicObjects();
  auto* frame = objects->InsertItem(TG_Varnik::CreateWithParent<TTestElementFrame>(objects));
  TTestAreaElement* element = frame->AddChild();
  TGClass_GraphicBasic* basic = element->BasicRecord();
  ASSERT_NE(basic, nullptr);
  basic->SetIdent(GLOT_DrawRectangle);
  // The four numbers are X, Y, width and height, not two corners; the checks on the loaded element
  // depend on that reading.
  basic->SetElementRectangle({120, 340, 560, 78});
  basic->SetMinXWide(20);
  basic->SetElementName("Rahmen Süd");
  basic->SetAnchorType(at_Bottom);
  basic->SetAnchorDynamic(true);
  basic->SetCoordinateOrigin(7);
  basic->SetBasePY(15);
  // 3456.25 has an exact binary form, so the loaded value can be compared with plain equality.
  basic->SetRXPos(3456.25);

  const std::vector<std::uint8_t> stored = Bytes(*FGraphic);
  const std::unique_ptr<TGClass_Graphic> loaded = Loaded(stored);
  // Comparing the bytes also covers stored values that are not read back singly below. It could
  // not notice a value dropped by both saves, which is why the single checks follow.
  EXPECT_EQ(Bytes(*loaded), stored);
  TG_Varnik* loadedFrame = loaded->GraphicObjects()->ElementAt(0);
  ASSERT_NE(loadedFrame, nullptr);
  // The frame is the only item inserted, so index 0 must be it and the static cast relies on that.
  // The inner dynamic cast gives null for an element of another class, which the next assertion
  // catches.
  auto* loadedElement = dynamic_cast<TTestAreaElement*>(
      static_cast<TTestElementFrame*>(loadedFrame)->GroupObjects()->ElementAt(0));
  ASSERT_NE(loadedElement, nullptr);
  const TGClass_GraphicBasic* loadedBasic = loadedElement->BasicRecord();
  ASSERT_NE(loadedBasic, nullptr);
  EXPECT_EQ(loadedBasic->ElementRectangle(), (TRect32{120, 340, 560, 78}));
  EXPECT_EQ(loadedBasic->ElementName(), "Rahmen Süd");
  EXPECT_EQ(loadedBasic->AnchorType(), at_Bottom);
  // Y position 340 plus base offset 15.
  EXPECT_EQ(loadedBasic->BeginPY(), 355);
  EXPECT_EQ(loadedBasic->RXPos(), 3456.25);
  // The loaded element's extent follows its stored position at once.
  EXPECT_EQ(loadedElement->ExtR, (TRect32{120, 340, 680, 418}));
}

TEST_F(ElementRecordsInGraphicTest, AnUnbuiltElementKeepsItsRecordsAsStored) {
  auto basic = TG_Varnik::CreateRoot<TGClass_GraphicBasic>();
  basic->SetIdent(GLOT_DrawRectangle);
  basic->SetElementRectangle({10, 20, 30, 40});
  auto link = TG_Varnik::CreateRoot<TGClass_GraphicObjectLink>();
  link->SetMFrameObjIndex(3);
  link->SetQueryName("Proben");
  auto legend = TG_Varnik::CreateRoot<TGClass_GraphicLegend>();
  legend->SetLegendEndOffsetX(350);
  auto cell = TG_Varnik::CreateRoot<TGClass_GraphicCellDesign>();
  cell->SetCellWide(250);
  auto attributes = TG_Varnik::CreateRoot<TGClass_GraphicElementAttributes>();
  auto angle = TG_Varnik::CreateRoot<TGClass_AngleParam>();
  angle->SetFormula("[Cl]/[Na]");
  angle->SetDirection(rot_positiv);

  // The placeholder element holds each record under its own item number.
  TRecordWriter w;
  // The 6 is the number of records written after this header and must match the length of the list
  // below.
  w.Object(0, kUnbuiltElementID, 6);
  std::uint8_t ident = 1;
  // The list type is spelled out because the pointers have different classes and no common type
  // could be deduced. The order decides the item numbers: the link becomes 2 and the angle 6, the
  // numbers asked for after loading.
  for (TG_Varnik* record : std::initializer_list<TG_Varnik*>{basic.get(), link.get(), legend.get(), cell.get(),
                                                              attributes.get(), angle.get()}) {
    std::vector<std::uint8_t> bytes = Bytes(*record);
    // The second byte of a saved record is its item number, here replaced by 1 to 6 in turn. A
    // record shorter than two bytes would make at() throw.
    bytes.at(1) = ident++;
    for (const std::uint8_t byte : bytes) w.Raw(byte);
  }
  auto element = CreateRootByClassID(kUnbuiltElementID);
  TVarnikStream in(w.Result());
  element->LoadVarnikClassFromStream(in);
  // Ownership moves to the graphic here, so the element pointer must not be used afterwards.
  FGraphic->GraphicObjects()->InsertItem(std::move(element));

  const std::vector<std::uint8_t> stored = Bytes(*FGraphic);
  const std::unique_ptr<TGClass_Graphic> loaded = Loaded(stored);
  EXPECT_EQ(Bytes(*loaded), stored);
  const TG_Varnik* loadedElement = loaded->GraphicObjects()->ElementAt(0);
  ASSERT_NE(loadedElement, nullptr);
  EXPECT_EQ(loadedElement->GetVarnikClassRegGUID(), kUnbuiltElementID);
  const auto* loadedLink = dynamic_cast<const TGClass_GraphicObjectLink*>(loadedElement->GetObject(2)->AsVarnik());
  ASSERT_NE(loadedLink, nullptr);
  EXPECT_EQ(loadedLink->QueryName(), "Proben");
  const auto* loadedAngle = dynamic_cast<const TGClass_AngleParam*>(loadedElement->GetObject(6)->AsVarnik());
  ASSERT_NE(loadedAngle, nullptr);
  EXPECT_EQ(loadedAngle->Direction(), rot_positiv);
  // The ident comes from the position record inside the element, set to the rectangle above,
  // although the element itself has another class ID.
  EXPECT_EQ(ElementIdent(*loadedElement), GLOT_DrawRectangle);
}

}  // namespace
}  // namespace varnik
