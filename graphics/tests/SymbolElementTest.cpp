// The symbol element: its box around the centre, drawing through the sign registry (and the
// display list's limit for a symbol drawn along a huge stored height), snapping to the centre,
// names and the stored bytes of it and the charts' user records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/MessageIds.h"
#include "core/util/SignRegistries.h"
#include "core/util/VarnikError.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/Graphic.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/elements/SymbolElement.h"
#include "graphics/elements/UserPolyLines.h"
#include "graphics/signs/SignRegistry.h"
#include "graphics/signs/SignRegistrySymbols.h"
#include "graphics/signs/SymbolRegistry.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/tests/ElementTestFrame.h"
#include "graphics/tests/SignDrawingTestSupport.h"
#include "graphics/tests/StoredBytesCheck.h"

namespace varnik {
namespace {

// Serves as a base class of the fixture so that its constructor finishes before the fixture's own
// members and constructor body run; class registration and message loading therefore come ahead of
// the palettes, the registries and each CreateRoot call in a test.
struct TSymbolTestClasses {
  TSymbolTestClasses() {
    RegisterCoreClassesOnce(&ProvideElementTestClasses, &RegisterElementTestClasses);
    LoadDataFileMessagesOnce(gstr_english);
  }
};

class SymbolElementTest : public ::testing::Test, private TSymbolTestClasses {
 protected:
  // Installs a fresh sign registry and symbol registry for each test. Registering hands back the
  // registry that was in place, and the fixture owns that one until the destructor puts it back.
  SymbolElementTest() {
    CreatePenStylePalette();
    CreateBrushStylePalette();
    FPreviousSigns = RegisterSignRegistry(std::make_unique<TSGN_SgnReg>());
    FPreviousSymbols = RegisterSymbolRegistry(std::make_unique<TSGN_SymReg>());
  }
  // Undoes the constructor in reverse order: symbol registry, sign registry, brush palette, pen
  // palette. The call with 0 clears the primitive limit that one test lowers to 1000; it stands
  // here rather than in that test so that it also runs when an assertion ends the test early.
  ~SymbolElementTest() override {
    RegisterSymbolRegistry(std::move(FPreviousSymbols));
    RegisterSignRegistry(std::move(FPreviousSigns));
    FreeBrushStylePalette();
    FreePenStylePalette();
    SetMaxDisplayListPrimitivesForTest(0);
  }

  // A "$Consistency" symbol (dashes down the middle of its box) centred on (X, Y).
  static std::unique_ptr<TGClass_DrawSymbol> Consistency(std::int32_t X, std::int32_t Y, std::int32_t W,
                                                         std::int32_t H) {
    auto element = TG_Varnik::CreateRoot<TGClass_DrawSymbol>();
    element->GetSymbol()->SymbolDefs()->SetSymbTab("$Consistency");
    element->GetSymbol()->SymbolDefs()->SetIndex(21);
    element->SetLayer(3);
    element->SetElementPosition(X, Y, W, H);
    return element;
  }

  // The page has the same size as the recording contexts, so one world unit is one device unit and
  // the expected strings can be read as world coordinates, apart from the extra 1 on the right and
  // bottom edges of boxes.
  TWO_System FWorld = TWO_System::CreatePage(2100, 2970);

 private:
  std::unique_ptr<ISignRegistry> FPreviousSigns;
  std::unique_ptr<ISymbolRegistry> FPreviousSymbols;
};

// The extent is the centre minus and plus half the size, with the half cut as an integer: width 15
// gives 7, so 100 becomes 93 to 107, and width 1 gives 0, so both edges fall on the centre. At
// -100 the same 7 is used on both sides, giving -107 to -93.
TEST_F(SymbolElementTest, TheExtentCutsHalvesTowardZeroOnBothSides) {
  const struct {
    std::int32_t Pos, Wide, Low, High;
  } cases[] = {{100, 15, 93, 107}, {100, 16, 92, 108}, {100, 1, 100, 100}, {100, 0, 100, 100}, {-100, 15, -107, -93}};
  for (const auto& c : cases) {
    auto element = Consistency(c.Pos, 2 * c.Pos, c.Wide, c.Wide);
    // Y sits at twice the X position with the same size, so its edges are derived from the X half:
    // for 100 and 15 they are 200 - 7 = 193 and 200 + 7 = 207. A mix-up of the two axes would
    // show.
    EXPECT_EQ(element->ExtR, (TRect32{c.Low, 2 * c.Pos - (c.Pos - c.Low), c.High, 2 * c.Pos + (c.High - c.Pos)}))
        << c.Pos << " " << c.Wide;
    EXPECT_EQ(element->ScreenRefreshRectangle, element->ExtR);
    // SymbolBox keeps the full size where the extent loses the odd unit: its right field holds the
    // width, not an edge. For width 15 the extent spans only 14, while the box still says 15.
    const TRect32 box = element->SymbolBox();
    EXPECT_EQ(box.left, c.Low);
    EXPECT_EQ(box.right, c.Wide);
  }
}

TEST_F(SymbolElementTest, ItDrawsTheSymbolIntoItsBoxOnTheDeviceAndIntoTheExportModel) {
  auto element = Consistency(100, 200, 15, 41);
  TRecordingContext direct(2100, 2970);
  // The corner is worked out by hand from centre and size: 100 - 15 div 2 = 93 and 200 - 41 div 2
  // = 180. Width and height go in uncut.
  DrawSymbolToWorld(*SignLibraries(), &direct, nullptr, *element->GetSymbol(), FWorld, 3, 93, 180, 15, 41);
  const std::vector<std::string> expected = DescribeList(*direct.Finish());
  // Without this check two empty drawings would compare equal and the test would prove nothing.
  ASSERT_FALSE(expected.empty());
  TRecordingContext dc(2100, 2970);
  element->DrawToDevice(&dc, nullptr, FWorld, TGL_DrawOptions{});
  EXPECT_EQ(DescribeList(*dc.Finish()), expected);

  auto group = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
  // With no device and only a group, the element must take the export path alone.
  element->DrawToDevice(nullptr, group.get(), FWorld, TGL_DrawOptions{});
  // One block of the element holding what the registry exports for the box.
  ASSERT_EQ(group->Elements()->Count(), 1);
  const auto* block = dynamic_cast<const TGClass_GrfExpGroup*>(group->Elements()->At(0));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->GrfExpBaseInfo()->Name(), "Symbol");
  EXPECT_EQ(block->GrfExpBaseInfo()->Layer(), 3);
  auto directGroup = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
  DrawSymbolToWorld(*SignLibraries(), nullptr, directGroup.get(), *element->GetSymbol(), FWorld, 3, 93, 180, 15, 41);
  EXPECT_EQ(DescribeExport(*block), DescribeExport(*directGroup));
}

// The registry's symbol drawing ends quietly at the limit; the page's next drawing raises.
TEST_F(SymbolElementTest, ASymbolTwoBillionUnitsHighEndsInTheDisplayListLimit) {
  SetMaxDisplayListPrimitivesForTest(1000);
  // The top edge is 1,000,000,000 - 1,000,000,000 = 0 and the bottom 2,000,000,000, which still
  // fits in 32 bits. Dashes 20 units apart would make about 100 million primitives, so the drawing
  // has to stop at the limit instead of running to the end.
  auto element = Consistency(100, 1'000'000'000, 40, 2'000'000'000);
  TRecordingContext dc(2100, 2970);
  // Stands outside the try block on purpose: an error that escaped from the symbol itself would
  // fail the test instead of being taken for the expected one.
  element->DrawToDevice(&dc, nullptr, FWorld, TGL_DrawOptions{});
  try {
    FWorld.Rectangle(dc, {0, 0, 10, 10});
    FAIL() << "the next figure was recorded";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.GDError(), kMsgDisplayListFull);
  }
  // Exactly the limit is kept: neither the dash that hit it nor the refused rectangle was added.
  EXPECT_EQ(dc.Finish()->Primitives().size(), 1000u);
}

TEST_F(SymbolElementTest, ItSnapsToTheCentreWithinTheSnapDistanceBordersIncluded) {
  auto element = Consistency(100, 200, 30, 50);
  // The distance is 20 on each axis separately: (120, 180) snaps although it lies about 28 away in
  // a straight line, and 121 misses by one. The symbol's box plays no part: (100, 179) is inside
  // its height of 175 to 225 and still does not snap.
  const struct {
    TPoint32 Mouse;
    bool Snaps;
  } cases[] = {{{100, 200}, true}, {{120, 220}, true},  {{80, 180}, true},  {{121, 200}, false},
               {{100, 179}, false}, {{79, 221}, false}, {{120, 180}, true}};
  for (const auto& c : cases) {
    // The preset shows that a miss leaves the caller's point untouched.
    TPoint32 snapped{-1, -1};
    EXPECT_EQ(element->SnapPoint(nullptr, c.Mouse, snapped), c.Snaps) << c.Mouse.x << "," << c.Mouse.y;
    EXPECT_EQ(snapped, (c.Snaps ? TPoint32{100, 200} : TPoint32{-1, -1}));
  }
}

TEST_F(SymbolElementTest, ItsTypeNamesAndMinimumWidth) {
  auto element = Consistency(100, 200, 30, 50);
  EXPECT_EQ(element->Ident(), 38);
  EXPECT_EQ(element->GetUserClassName(), "Symbol");
  EXPECT_EQ(element->GetObjName(), "Symbol");
  // A name given to the element replaces the user class name, while the object name stays that of
  // the type.
  element->SetElementName("North arrow");
  EXPECT_EQ(element->GetUserClassName(), "North arrow");
  EXPECT_EQ(element->GetObjName(), "Symbol");
  // These compare pointers, not contents: the element hands out its symbol's own style objects, so
  // a change made through either path is seen by the other.
  EXPECT_EQ(element->GetSignOutLine(), element->GetSymbol()->SignOutLine());
  EXPECT_EQ(element->GetOutLine(), element->GetSymbol()->SignOutLine()->OutLine());
  EXPECT_EQ(element->TreeViewUI_DefaultClass(), element->GetSymbol()->SymbolDefs());
  std::int32_t wide = -1, begin = -1, end = -1;
  EXPECT_TRUE(element->GetMinElWide(500, wide, begin, end));
  EXPECT_EQ(wide, 20);
  EXPECT_EQ(begin, 0);
  EXPECT_EQ(end, 0);
}

TEST_F(SymbolElementTest, AMoveFeedbackIsTheShiftedBoxAndACornerDragTheNewSizeAroundTheCentre) {
  auto element = Consistency(100, 200, 30, 50);
  const auto feedback = [&](std::uint8_t Corner, std::int32_t ByX, std::int32_t ByY) {
    TRecordingContext dc(2100, 2970);
    element->DrawFaks(&dc, fm_draw, FWorld, Corner, ByX, ByY);
    return DescribeList(*dc.Finish());
  };
  // Corner 0 moves the box: its corner (85, 175) shifted by (10, -5) is (95, 170), and the size
  // stays 30 x 50.
  EXPECT_EQ(feedback(0, 10, -5), (std::vector<std::string>{"Rectangle 95,170 126,221"}));
  // For corner 2 the two values act as the new width and height, not as a shift: 40 x 20 around
  // (100, 200) runs from (80, 190) to (120, 210).
  EXPECT_EQ(feedback(2, 40, 20), (std::vector<std::string>{"Rectangle 80,190 121,211"}));
}

// What a chart hands its user records: a symbol centred on its point with the sizes made
// positive, a text at its anchor with its font.
TEST_F(SymbolElementTest, UserRecordsDrawAtThePointTheChartGives) {
  auto userSymbol = TG_Varnik::CreateRoot<TGClass_UserSymbol>();
  userSymbol->Symbol()->SymbolDefs()->SetSymbTab("$Consistency");
  userSymbol->Symbol()->SymbolDefs()->SetIndex(21);
  TRecordingContext direct(2100, 2970);
  // The point (500, 300) less half of 40 x 50 gives the corner (480, 275). DrawAt below gets the
  // width as -40 and must produce the same list.
  DrawSymbolToWorld(*SignLibraries(), &direct, nullptr, *userSymbol->Symbol(), FWorld, 4, 480, 275, 40, 50);
  const std::vector<std::string> expected = DescribeList(*direct.Finish());
  ASSERT_FALSE(expected.empty());
  TRecordingContext dc(2100, 2970);
  userSymbol->DrawAt(&dc, nullptr, FWorld, 4, 500, 300, -40, 50);
  EXPECT_EQ(DescribeList(*dc.Finish()), expected);

  auto userText = TG_Varnik::CreateRoot<TGClass_UserText>();
  userText->SetText("Zone A");
  // The chart element stands in a graphic; here the graphic itself is the text's parent.
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  auto group = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
  userText->DrawAt(graphic.get(), nullptr, group.get(), FWorld, TGL_DrawOptions{}, 4, 500, 300);
  ASSERT_EQ(group->Elements()->Count(), 1);
  const auto* text = dynamic_cast<const TGClass_GrfExpText*>(group->Elements()->At(0));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text(), "Zone A");
  EXPECT_EQ(text->GrfExpBaseInfo()->Layer(), 4);
  EXPECT_EQ(DescribeExport(*group), (std::vector<std::string>{"text 500 300"}));
}

TEST_F(SymbolElementTest, ALayoutHoldingASymbolRoundTripsByteForByte) {
  auto layout = TG_Varnik::CreateRoot<TGClass_Graphic>();
  layout->SetIsLayout(true);
  TGClass_GraphicObjects* objects = layout->GraphicObjects();
  auto* symbol = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawSymbol>(objects));
  symbol->GetSymbol()->SymbolDefs()->SetSymbTab("$Consistency");
  symbol->GetSymbol()->SymbolDefs()->SetIndex(21);
  symbol->SetElementPosition(100, 200, 15, 41);
  symbol->SetElementName("Mark");
  const std::vector<std::uint8_t> stored = SavedBytes(*layout);
  auto loaded = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TVarnikStream in(stored);
  loaded->LoadVarnikClassFromStream(in);
  // Equal bytes alone could hide a value lost on both the saving and the loading side, so the
  // extent and the symbol number are checked on the loaded object as well.
  EXPECT_EQ(SavedBytes(*loaded), stored);
  ASSERT_EQ(loaded->GraphicObjects()->Count(), 1);
  const auto* loadedSymbol = dynamic_cast<const TGClass_DrawSymbol*>(loaded->GraphicObjects()->ElementAt(0));
  ASSERT_NE(loadedSymbol, nullptr);
  EXPECT_EQ(loadedSymbol->ExtR, (TRect32{93, 180, 107, 220}));
  EXPECT_EQ(loadedSymbol->GetSymbol()->SymbolDefs()->Index(), 21);
}

TEST_F(SymbolElementTest, TheClassesSaveAndLoadByteForByte) {
  auto symbol = Consistency(100, 200, 30, 50);
  symbol->SetElementName("Mark");
  ExpectStoredBytesKept(*symbol);

  auto texts = TG_Varnik::CreateRoot<TGClass_UserTexts>();
  TGClass_UserText* text = texts->AddUserText();
  text->SetName("Note");
  // 0.25, like the other fractions in this test, is exact in binary, so storing it in a narrower
  // floating-point type would not change it.
  text->SetRXPos(0.25);
  text->SetText("Zone A\rZone B");
  text->Font()->SetFontBold(true);
  text->SetClipText(true);
  // A second entry with different settings makes the list store more than one item. The pointer to
  // the first is used again below, so adding an entry must not move the existing ones.
  texts->AddUserText()->SetAbsoluteCoords(true);
  ExpectStoredBytesKept(*texts);
  // The item is also saved on its own, apart from the list that holds it.
  ExpectStoredBytesKept(*text);

  auto symbols = TG_Varnik::CreateRoot<TGClass_UserSymbols>();
  TGClass_UserSymbol* userSymbol = symbols->AddUserSymbol();
  userSymbol->SetRXWide(0.125);
  userSymbol->Symbol()->SymbolDefs()->SetIndex(7);
  userSymbol->SetClipSymbol(true);
  ExpectStoredBytesKept(*symbols);
  ExpectStoredBytesKept(*userSymbol);

  auto option = TG_Varnik::CreateRoot<TGClass_TextDrawOption>();
  option->SetDoDraw(false);
  option->Font()->SetFontSize(9);
  ExpectStoredBytesKept(*option);

  auto symbolText = TG_Varnik::CreateRoot<TGClass_SymbolText>();
  symbolText->SetUseRTFText(true);
  symbolText->SymbolString()->SetStringValue("$Consistency 21");
  ExpectStoredBytesKept(*symbolText);

  auto areas = TG_Varnik::CreateRoot<TGClass_UserPolyLines>();
  TGClass_UserPolyLine* area = areas->AddUserPolyLine();
  area->SetName("Field 1");
  // The two points differ in their last flag as well as in their coordinates, so both of its
  // values pass through the stream.
  area->PolyPoints()->AddPoint(0, 0, 0.5, 0.25, false);
  area->PolyPoints()->AddPoint(10, 0, 1.0, 0.25, true);
  area->SetFormula("[Ca]+[Mg]");
  area->SetDecimals(3);
  area->SetClipPoly(true);
  ExpectStoredBytesKept(*areas);
  ExpectStoredBytesKept(*area);
}

}  // namespace
}  // namespace varnik
