// A graphic as the design sheet of a fill pattern: the sign and its text built from the cell
// rectangle, lines and symbols, and the run-time library and preview fills each undo step renews.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "core/util/RegistrySettings.h"
#include "core/util/SignRegistries.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicBackSteps.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/elements/PictureElement.h"
#include "graphics/pictures/PictureRecords.h"
#include "graphics/signs/BasicSigns.h"
#include "graphics/signs/SignLibrary.h"
#include "graphics/signs/SignRegistry.h"
#include "graphics/signs/SymbolLibrary.h"
#include "graphics/signs/SymbolRegistry.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {
namespace {

// Keeps posted messages only; sent ones go to the default of the interface and are not recorded.
struct TRecordingTarget final : IGraphicMessageTarget {
  void PostGraphicMessage(std::int32_t ACode, std::int32_t AParam) override { Posted.emplace_back(ACode, AParam); }
  std::vector<std::pair<std::int32_t, std::int32_t>> Posted;
};

// Puts registries of its own in place of the global ones for each test, so libraries registered by
// one test cannot be found by the next. The graphic counts as a sign design through its layers for
// the cell and the symbols; the preview layer is added only by the test that needs it.
class GraphicSignDesignTest : public TDrawingTest {
 protected:
  GraphicSignDesignTest() : TDrawingTest("signdesign") {
    // Registering returns the registry in use until then, which is kept for the destructor.
    FPreviousSigns = RegisterSignRegistry(std::make_unique<TSGN_SgnReg>());
    FPreviousSymbols = RegisterSymbolRegistry(std::make_unique<TSGN_SymReg>());
    // Has to follow the registration above, because the symbols go into whatever registry
    // SymbolLibraries() finds at that moment.
    RegisterTestSymbols();
    FGraphic->SetNewPage(4000, 4000);
    // Becomes the head of the sign's text, followed by the cell size: "Muster[100,50]".
    FGraphic->SetDescription("Muster");
    FCellLayer = FGraphic->LAYER_SetOrAdd(0, "fill pattern rectangle", -1);
    FSymbolLayer = FGraphic->LAYER_SetOrAdd(0, "fill pattern symbols", -1);
  }
  // Runs before the members are destroyed, so the graphic goes when the previous registries are
  // already back.
  ~GraphicSignDesignTest() override {
    RegisterSymbolRegistry(std::move(FPreviousSymbols));
    RegisterSignRegistry(std::move(FPreviousSigns));
  }

  // Symbol 7: an empty rectangle and polyline over the whole box and a full circle in its middle;
  // symbol 8: the full circle alone.
  static void RegisterTestSymbols() {
    auto library = TG_Varnik::CreateRoot<TGClass_SymbolLib>();
    TGClass_BasicSymbol* seven = library->AddSymbol(7, "Sieben");
    // Points are given in a box of 100 by 100 and scaled to the size of the symbol element later.
    TGClass_BasicDrawCommand* rectangle = seven->EmptyDrawCommands()->AddCommand(SymRectangle);
    rectangle->Points()->AddPoint(0, 0);
    rectangle->Points()->AddPoint(100, 100);
    TGClass_BasicDrawCommand* poly = seven->EmptyDrawCommands()->AddCommand(SymPoly);
    poly->Points()->AddPoint(0, 0);
    poly->Points()->AddPoint(50, 100);
    poly->Points()->AddPoint(100, 0);
    // The first point of a circle is its centre, the second holds its two radii. Being in the fill
    // commands is what makes it a full circle.
    for (TGClass_BasicSymbol* symbol : {seven, library->AddSymbol(8, "Acht")}) {
      TGClass_BasicDrawCommand* circle = symbol->FillDrawCommands()->AddCommand(SymCircle);
      circle->Points()->AddPoint(50, 50);
      circle->Points()->AddPoint(50, 50);
    }
    // The numbers are indexed only after both symbols are in.
    library->CreateNumberIdxTab(true);
    // The registry takes the library over; the tests reach it from here on by its name alone.
    SymbolLibraries()->RefreshSymbolLib("TESTSYM", std::move(library));
  }

  TGClass_GraphicElementar* Add(std::uint16_t AClassID, std::int32_t ALayer, const TRect32& R,
                                TGClass_GraphicObjects* AIn = nullptr) {
    auto* element =
        AsGraphicElement((AIn != nullptr ? *AIn : *FGraphic->GraphicObjects()).AddClassToCollection(AClassID));
    element->SetLayer(static_cast<std::uint8_t>(ALayer));
    // R holds position, width and height here, not two corners: {1100, 2100, 100, 100} ends at
    // (1200, 2200). A width may be negative, for a line drawn from right to left.
    element->SetElementPosition(R.left, R.top, R.right, R.bottom);
    element->SetExtention();
    return element;
  }
  // Centred on (X, Y), 200 by 200.
  TGClass_GraphicElementar* AddSymbol(std::int32_t ALayer, std::uint16_t ANumber, std::int32_t X, std::int32_t Y) {
    TGClass_GraphicElementar* symbol = Add(kDrawSymbolClassID, ALayer, {X, Y, 200, 200});
    // A symbol element refers to its symbol by library name and number and holds no drawing
    // itself, so a number the library lacks can be set without an error here.
    symbol->GetSymbol()->SymbolDefs()->SetSymbTab("TESTSYM");
    symbol->GetSymbol()->SymbolDefs()->SetIndex(ANumber);
    return symbol;
  }
  // The cell: 100 by 50 mm from (1000, 2000).
  TGClass_GraphicElementar* AddCell() { return Add(kDrawRectangleClassID, FCellLayer, {1000, 2000, 1000, 500}); }

  static std::vector<std::string> Lines(const TStringList& AList) {
    std::vector<std::string> lines;
    for (int i = 0; i < AList.Count(); ++i) lines.push_back(AList[i]);
    return lines;
  }

  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  std::int32_t FCellLayer = 0, FSymbolLayer = 0;
  // Texts such as the step name "Change VARNDEF signs to" are compared in English.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};

 private:
  std::unique_ptr<ISignRegistry> FPreviousSigns;
  std::unique_ptr<ISymbolRegistry> FPreviousSymbols;
};

// World units become millimetres from the cell's corner, ten units to one: the line from (1100,
// 2050) with 200 by 200 is 10,5 to 30,25. An element that passes the cell's edge is left out whole
// and not cut.
TEST_F(GraphicSignDesignTest, LinesAndSymbolsInsideTheCellBecomeTheSignAndItsText) {
  // A rectangle on the symbols layer draws nothing into the sign.
  Add(kDrawRectangleClassID, FSymbolLayer, {1100, 2100, 100, 100});
  AddCell();
  Add(kDrawLineClassID, FSymbolLayer, {1100, 2050, 200, 200});
  // Ending on the cell's right and bottom edges is inside; one world unit more is not.
  Add(kDrawLineClassID, FSymbolLayer, {1500, 2250, 500, 250});
  // Ends at x 2001, one past the cell's right edge at 2000.
  Add(kDrawLineClassID, FSymbolLayer, {1500, 2250, 501, 10});
  // Centred at 50,25 mm and 20 mm wide, so the symbol's box of 100 covers 40 to 60 and 15 to 35.
  // Its point (50, 100) becomes 50,35. The other symbol, centred at 45 mm with a radius of 10,
  // would reach 55 and is left out.
  AddSymbol(FSymbolLayer, 7, 1500, 2250);
  // The circle's centre is inside, its radius crosses the lower edge.
  AddSymbol(FSymbolLayer, 8, 1500, 2450);
  // Unknown symbol: skipped.
  AddSymbol(FSymbolLayer, 99, 1500, 2250);
  // A group's children follow it.
  TGClass_GraphicElementar* group = Add(kGraphicGroupClassID, FSymbolLayer, {1000, 2000, 100, 100});
  // A child has page coordinates and not ones relative to its group, so this line starts at 0,0 of
  // the cell.
  Add(kDrawLineClassID, FSymbolLayer, {1000, 2000, 100, 0}, GroupObjectsOf(*group));
  // Elements of other layers are not read.
  Add(kDrawLineClassID, 1, {1100, 2050, 10, 10});

  TStringList ascii;
  // The sign's text is appended; a line already in the list stays in front.
  ascii.Add("davor");
  const std::unique_ptr<TGClass_BasicSign> sign = FGraphic->CreateSignFromGraphic(ascii);
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(Lines(ascii), (std::vector<std::string>{"davor", "Muster[100,50]", "Symbol1:", "Line=10,5,30,25",
                                                     "Line=50,25,100,50", "Rectangle=40,15,60,35",
                                                     "PolyLine=40,15, 50,35, 60,15", "FullCircle=50,25,10",
                                                     "Line=0,0,10,0"}));
  EXPECT_EQ(sign->SignNumber(), 1);
  EXPECT_EQ(sign->SignName(), "Signatur");
  EXPECT_EQ(sign->SignType(), SgnWA);
  EXPECT_EQ(sign->SignHWide(), 100);
  EXPECT_EQ(sign->SignVWide(), 50);
  // The two lists separate outlines from fills: three lines, the rectangle and the polyline here,
  // the circle alone in the other.
  const TGClass_BasicDrawCommands* empty = sign->GetCommands(0, false);
  const TGClass_BasicDrawCommands* fill = sign->GetCommands(0, true);
  ASSERT_EQ(empty->Count(), 5);
  ASSERT_EQ(fill->Count(), 1);
  // Counted from 0, in the order of the text: line, line, rectangle, polyline, line.
  EXPECT_EQ(empty->Command(3)->CommandType(), SymPoly);
  EXPECT_EQ(empty->Command(3)->PointCount(), 3);
  const TGClass_BasicDrawCommand* circle = fill->Command(0);
  EXPECT_EQ(circle->CommandType(), SymCircle);
  // The command keeps a radius for each direction, while the text gives the single value 10.
  EXPECT_EQ((std::vector<std::int32_t>{circle->X1(), circle->Y1(), circle->X2(), circle->Y2()}),
            (std::vector<std::int32_t>{50, 25, 10, 10}));
}

TEST_F(GraphicSignDesignTest, ALineIsPutInDrawingOrder) {
  AddCell();
  // Drawn from right to left along the top: the sign's line starts at its left end.
  Add(kDrawLineClassID, FSymbolLayer, {1800, 2100, -600, 0});
  TStringList ascii;
  ASSERT_NE(FGraphic->CreateSignFromGraphic(ascii), nullptr);
  // The head, the "Symbol1:" line and the one drawing line.
  ASSERT_EQ(ascii.Count(), 3);
  EXPECT_EQ(ascii[2], "Line=20,10,80,10");
}

TEST_F(GraphicSignDesignTest, WithoutTheLayersOrTheCellThereIsNoSign) {
  TStringList ascii;
  // The two layers are enough for a design, even while they are empty.
  EXPECT_TRUE(FGraphic->IsSignGraphic());
  // No rectangle on the cell layer: a rectangle elsewhere does not count.
  Add(kDrawRectangleClassID, FSymbolLayer, {1000, 2000, 1000, 500});
  Add(kDrawLineClassID, FSymbolLayer, {1100, 2050, 200, 200});
  EXPECT_EQ(FGraphic->CreateSignFromGraphic(ascii), nullptr);
  // A failed attempt leaves the list alone and does not write the head either.
  EXPECT_TRUE(ascii.Empty());

  AddCell();
  // Now the cell is there, so the missing layer is the only reason for the result.
  FGraphic->LAYER_Delete(FSymbolLayer);
  EXPECT_FALSE(FGraphic->IsSignGraphic());
  EXPECT_EQ(FGraphic->CreateSignFromGraphic(ascii), nullptr);
  EXPECT_TRUE(ascii.Empty());
}

// Storing a step builds the sign anew, replaces the library under the session's name, points the
// previews at it and posts one message. The test goes through it three times: first step, changed
// cell, cell removed.
TEST_F(GraphicSignDesignTest, EveryUndoStepRenewsTheLibraryAndEveryPreviewKind) {
  const std::int32_t preview = FGraphic->LAYER_SetOrAdd(0, "fill pattern preview", -1);
  TGClass_GraphicElementar* cell = AddCell();
  Add(kDrawLineClassID, FSymbolLayer, {1100, 2050, 200, 200});
  std::vector<TGClass_GraphicElementar*> targets{
      Add(kDrawRectangleClassID, preview, {0, 0, 500, 500}), Add(kDrawEllipseClassID, preview, {0, 0, 500, 500}),
      Add(kDrawCircleClassID, preview, {0, 0, 500, 500}), Add(kDrawPolyLineClassID, preview, {0, 0, 500, 500}),
      AddSymbol(preview, 8, 300, 300)};
  TGClass_GraphicElementar* group = Add(kGraphicGroupClassID, preview, {0, 0, 500, 500});
  // A shape inside a group on the preview layer is filled like one at the top level.
  targets.push_back(Add(kDrawEllipseClassID, preview, {0, 0, 100, 100}, GroupObjectsOf(*group)));
  // Not a preview: another layer.
  TGClass_GraphicElementar* elsewhere = Add(kDrawRectangleClassID, 1, {0, 0, 500, 500});

  // A picture showing a graphic: its rectangles on any layer are filled too.
  {
    // Lives only in this block; the picture loads a copy of its own from the saved file.
    auto inner = TG_Varnik::CreateRoot<TGClass_Graphic>();
    inner->SetNewPage(1000, 1000);
    auto* rectangle = AsGraphicElement(inner->GraphicObjects()->AddClassToCollection(kDrawRectangleClassID));
    rectangle->SetLayer(1);
    rectangle->SetElementPosition(10, 10, 100, 100);
    inner->SaveToFile(PathOf("inner.VGF"));
  }
  auto* picture = dynamic_cast<TGClass_DrawPicture*>(Add(kDrawPictureClassID, preview, {0, 0, 1000, 1000}));
  ASSERT_NE(picture, nullptr);
  picture->DataSource()->NewPictureFromFile(PathOf("inner.VGF"));
  picture->DataSource()->PreparePictureClass();
  ASSERT_NE(picture->DataSource()->CurrentGraphic(), nullptr);
  // The rectangle of the loaded copy. It is on layer 1, which would keep it out if it stood in the
  // design itself, as the next-to-last check on "elsewhere" shows.
  targets.push_back(AsGraphicElement(picture->DataSource()->CurrentGraphic()->GraphicObjects()->ElementAt(0)));

  TRecordingTarget view;
  FGraphic->SetMsgWinHandle(&view);
  // Set before the first step, because the library's name is made from it, filled up to five
  // digits: 42 gives "$MS00042".
  FGraphic->SessionID = 42;
  FGraphic->PrepareBackFunction();
  // Holding the pointer keeps the first library alive after its replacement, so the later
  // comparison of addresses cannot meet a reused one.
  const std::shared_ptr<const TGClass_SignLib> first = SignLibraries()->FindSignLib("$MS00042");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->DisplayName(), "$MS00042");
  ASSERT_EQ(first->SignCount(), 1);
  EXPECT_EQ(first->Sign(0)->SignHWide(), 100);
  for (TGClass_GraphicElementar* target : targets) {
    const TGClass_MergedSign* defs = target->GetSignOutLine()->Sign()->SignDefs();
    EXPECT_EQ(defs->SignTab(), "$MS00042") << target->GetObjName();
    EXPECT_EQ(defs->SignType(), FTGL_Vector);
    EXPECT_EQ(defs->MainSign(1)->Index(), 1);
    EXPECT_EQ(defs->MainSign(1)->Intensity(), 1);
  }
  EXPECT_NE(elsewhere->GetSignOutLine()->Sign()->SignDefs()->SignTab(), "$MS00042");
  // One message for the whole renewal and not one for each preview.
  EXPECT_EQ(view.Posted, (std::vector<std::pair<std::int32_t, std::int32_t>>{{16, 1}}));

  // The edit narrows the cell: the next step replaces the library.
  cell->SetXWide(800);
  FGraphic->StoreToBackStream("", 0);
  const std::shared_ptr<const TGClass_SignLib> second = SignLibraries()->FindSignLib("$MS00042");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  ASSERT_EQ(second->SignCount(), 1);
  EXPECT_EQ(second->Sign(0)->SignHWide(), 80);
  EXPECT_EQ(view.Posted.size(), 2u);

  // Without the cell only the empty library stays, and the previews keep their sign.
  FGraphic->GraphicObjects()->FreeCollectionItem(cell);
  FGraphic->StoreToBackStream("", 0);
  const std::shared_ptr<const TGClass_SignLib> emptied = SignLibraries()->FindSignLib("$MS00042");
  ASSERT_NE(emptied, nullptr);
  // An empty library replaces the old one under the same name, so a lookup still succeeds but
  // finds no sign.
  EXPECT_EQ(emptied->SignCount(), 0);
  // Without a sign the previews are not changed, and no further message is posted.
  EXPECT_EQ(view.Posted.size(), 2u);
  // The target is local to the test and the graphic is a member that outlives it, so it is
  // detached here.
  FGraphic->SetMsgWinHandle(nullptr);
}

TEST_F(GraphicSignDesignTest, AGraphicThatIsNoDesignRegistersNothing) {
  auto plain = TG_Varnik::CreateRoot<TGClass_Graphic>();
  plain->SessionID = 7;
  // Called directly, without storing a step, to test the renewal alone.
  plain->SIG_Change();
  EXPECT_EQ(SignLibraries()->FindSignLib("$MS00007"), nullptr);
  // The design layers without a preview layer: nothing either.
  FGraphic->SessionID = 8;
  // Cell and symbols layers are there, so only the missing preview layer can keep the library from
  // being registered.
  AddCell();
  FGraphic->SIG_Change();
  EXPECT_EQ(SignLibraries()->FindSignLib("$MS00008"), nullptr);
}

TEST_F(GraphicSignDesignTest, TheUsersStandardLibraryIsLoadedIntoEveryElementWithAnUndoStep) {
  TSettingsFileGuard settings{PathOf("settings.ini")};
  FGraphic->PrepareBackFunction();
  // The count to compare with, taken after the first step is stored.
  const std::int32_t steps = FGraphic->GetBackStepCount();
  // Cleared so that the two checks of the flag below depend on ChangeVARNDEFSign alone.
  FGraphic->IsBadGraph = false;
  // No setting: nothing changes.
  FGraphic->ChangeVARNDEFSign();
  EXPECT_EQ(FGraphic->GetBackStepCount(), steps);
  EXPECT_FALSE(FGraphic->IsBadGraph);

  // A library already loaded under that name stands for the file.
  auto library = TG_Varnik::CreateRoot<TGClass_SignLib>();
  SignLibraries()->RefreshSignLib("EIGEN", std::move(library));
  // The setting names the library that takes the place of VARNDEF.
  RegWriteString("ChildWindows\\GRFMAIN", "UserPalOpt", "ChangeVARNDEF", "EIGEN");
  TGClass_GraphicElementar* rectangle = Add(kDrawRectangleClassID, 1, {0, 0, 100, 100});
  // Given the old name explicitly, so the change to "EIGEN" can be seen on this element.
  rectangle->GetSignOutLine()->Sign()->SignDefs()->SetSignTab("VARNDEF");
  FGraphic->ChangeVARNDEFSign();
  EXPECT_EQ(rectangle->GetSignOutLine()->Sign()->SignDefs()->SignTab(), "EIGEN");
  EXPECT_TRUE(FGraphic->IsBadGraph);
  // One step for the whole exchange, and only when a setting is there: the first call left the
  // count as it was.
  EXPECT_EQ(FGraphic->GetBackStepCount(), steps + 1);
  EXPECT_EQ(FGraphic->BackSteps->TheSteps.back()->StepName, "Change VARNDEF signs to");
}

}  // namespace
}  // namespace varnik
