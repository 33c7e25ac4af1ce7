// The legend element: its classes and stored form, the grid layout of the items (with stored
// spaces that make the cell width 0 or lie near the 32-bit limits), the calculation from a
// source element of its frame, the simple elements it is drawn with, and its problems.
#include "drawings/legends/LegendElement.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "drawings/legends/LegendElementParams.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/Graphic.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/ShapeElements.h"
#include "graphics/elements/ShapeLine.h"
#include "graphics/elements/SymbolElement.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/styles/TextBundle.h"
#include "graphics/tests/ElementTestFrame.h"

namespace varnik {
namespace {

// The class IDs whose stored bytes are checked by the first test.
constexpr std::uint16_t kLegendElementClassIDs[] = {470, 471, 485};
// The frame, the world and the recording context share this size, so positions in the layout can
// be compared directly with those on the device.
constexpr std::int32_t kPageWidth = 2100, kPageHeight = 2970;

// A column of the frame whose legend items a test fills.
class TLegendSourceElement : public TTestAreaElement {
 public:
  std::unique_ptr<TGClass_LegendItems> Items = TG_Varnik::CreateRoot<TGClass_LegendItems>();
  // False makes the source answer with no list at all, which is a different case from an empty
  // list: without a list the legend keeps its previous copy, while an empty one replaces it.
  bool ListsItems = true;
  TG_Varnik* LEGEND_GetItems() override { return ListsItems ? Items.get() : nullptr; }
};

// A frame that asks its legends to calculate again when a test says so.
class TLegendRecalcFrame : public TTestElementFrame {
 public:
  bool NeedLegendReCalc = false;
  // CheckLegendCalcDraw depends on this answer, so a test can switch the recalculation on between
  // two calls.
  bool INFO_NeedLegendReCalc() override { return NeedLegendReCalc; }
};

class LegendElementTest : public TDrawingTest {
 protected:
  LegendElementTest() : TDrawingTest("legend-element") {
    TGClass_GraphicObjects* objects = FGraphic->GraphicObjects();
    // The legend and its source are both children of this frame, which is what lets the legend
    // find the source by name. A legend placed directly in the graphic finds nothing.
    FFrame = objects->InsertItem(TG_Varnik::CreateWithParent<TTestElementFrame>(objects));
    FFrame->SetElementPosition(0, 0, kPageWidth, kPageHeight);
    FSource = FFrame->AddChild<TLegendSourceElement>();
    FSource->SetElementPosition(100, 100, 300, 1000);
    FSource->SetElementName("LOG1");
    FLegend = FFrame->AddChild<TGClass_DrawGraphicLegend>();
    // The corner 500, 200 and the width 900 return as plain numbers in the expected values below,
    // so moving the legend here means changing them too.
    FLegend->SetElementPosition(500, 200, 900, 100);
    // Written in another case than the element's name "LOG1", so the tests that keep this setting
    // also rely on names being matched without regard to case.
    Options().SetSourceElementName("log1");
  }

  TGClass_LegendOptions& Options() const { return *FLegend->LegendOptions(); }
  TGClass_LegendItemStructure& Structure() const { return *FLegend->LegendItemStructure(); }

  // A source item with one sign outline.
  TGClass_LegendItem& AddSourceItem(const std::string& text) {
    // The item goes into the source's own list. The legend works on a copy, so a test has to
    // calculate again before the legend shows it.
    TGClass_LegendItem& item = FSource->Items->AddItem(text, legit_LayerMainSign);
    item.LegendSymbols()->AddClassToCollection(TGClass_SignOutLine::StaticVarnikClass());
    return item;
  }

  // The simple elements of the legend, one row each: kind, position and, but for texts, size.
  std::vector<std::string> DrawnElements() {
    // Kept in a member rather than a local, so that a test can look at the elements themselves
    // after the call. The next call replaces them.
    FElements = TG_Varnik::CreateRuntime<TGClass_GraphicObjects>(FGraphic.get());
    FLegend->DRAW_GetElementList(*FElements, FWorld, FLegend->Layer());
    std::vector<std::string> rows;
    for (std::int32_t i = 0; i < FElements->Count(); ++i) {
      auto* element = dynamic_cast<TGClass_GraphicElementar*>(FElements->ElementAt(i));
      // A symbol of 60 by 20 at 530, 240 gives the row "symbol 530 240 60x20".
      const std::string at = std::to_string(element->XPos()) + " " + std::to_string(element->YPos());
      const std::string size = " " + std::to_string(element->XWide()) + "x" + std::to_string(element->YWide());
      if (auto* text = dynamic_cast<TGClass_DrawText*>(element))
        rows.push_back("text " + text->TextParams()->Text() + " " + at);
      else if (dynamic_cast<TGClass_DrawRectangle*>(element))
        rows.push_back("rectangle " + at + size);
      else if (dynamic_cast<TGClass_DrawLine*>(element))
        rows.push_back("line " + at + size);
      else if (dynamic_cast<TGClass_DrawSymbol*>(element))
        rows.push_back("symbol " + at + size);
      else
        rows.push_back("other");
    }
    return rows;
  }

  const TWO_System FWorld = TWO_System::CreatePage(kPageWidth, kPageHeight);
  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  // Declared after the graphic it is created with, so it is destroyed before it.
  std::unique_ptr<TGClass_GraphicObjects> FElements;
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  // These three point to elements that live in FGraphic's tree; the fixture does not own them. The
  // member initialisers run before the constructor's body, so the graphic already exists when the
  // elements are inserted.
  TTestElementFrame* FFrame = nullptr;
  TLegendSourceElement* FSource = nullptr;
  TGClass_DrawGraphicLegend* FLegend = nullptr;
};

// ---- Classes and stored form ----

TEST_F(LegendElementTest, ClassesKeepTheirBytesAndShowThemselves) {
  ExpectEveryClassKeepsItsBytes(kLegendElementClassIDs);
  const TClassNameCase names[] = {{470, "Legend elements", 187, 202}, {471, "Options", 70, 202}};
  // The expected names are English. They are compared just when resource 2253 reads "Options", so
  // resources in another language do not fail the test.
  if (GetResourceText(2253) == "Options") ExpectClassNames(names);
  EXPECT_EQ(FLegend->Ident(), GLOT_DrawGraphicLegend);
  EXPECT_EQ(FLegend->GetCalculationLevel(), 1);
  EXPECT_EQ(FLegend->GetImageIndex(), 186);
  EXPECT_EQ(FLegend->GetUserClassName(), GetResourceText(1335));
  FLegend->SetElementName("Key");
  // The element's own name takes the place of the class text in GetUserClassName, whereas
  // GetObjName keeps the class text.
  EXPECT_EQ(FLegend->GetUserClassName(), "Key");
  EXPECT_EQ(FLegend->GetObjName(), GetResourceText(1335));
  EXPECT_EQ(FLegend->TreeViewUI_DefaultClass(), &Options());
  EXPECT_EQ(FLegend->HelpClassID(), 2698);
}

TEST_F(LegendElementTest, DefaultsAndARoundTripInsideALayout) {
  // Later tests count on these defaults without setting them: with a symbol 100 wide and 50 on
  // either side of the text, a cell is 200 plus the text width, and the side margins are 2 * 30 =
  // 60.
  EXPECT_EQ(Options().ElementSpaceX(), 50);
  EXPECT_EQ(Options().ElementSpaceY(), 50);
  EXPECT_EQ(Options().Align(), 1);
  EXPECT_EQ(Options().BorderSpaceX(), 30);
  EXPECT_EQ(Options().BorderSpaceY(), 20);
  EXPECT_FALSE(Options().UseFixedWidth());
  EXPECT_EQ(Options().FixedWidth(), 500);
  EXPECT_EQ(Structure().TextAlign(), 1);
  EXPECT_EQ(Structure().SymbolWidth(), 100);
  EXPECT_EQ(Structure().SymbolHeight(), 50);
  ASSERT_NE(Structure().Font(), nullptr);
  ASSERT_NE(Structure().TextFrame(), nullptr);

  auto legend = TG_Varnik::CreateRoot<TGClass_DrawGraphicLegend>();
  TGClass_LegendOptions& options = *legend->LegendOptions();
  options.SetSourceElementName("%ObjectFrameLegend");
  // A negative space and values at the 32-bit limits must come back unchanged: storing and loading
  // neither clamps nor rejects them. The layout tests below show what the calculation does with
  // such values.
  options.SetElementSpaceX(-7);
  options.SetBorderSpaceY(INT_MAX);
  options.SetAlign(2);
  options.SetUseFixedWidth(true);
  options.SetFixedWidth(65535);
  legend->LegendItemStructure()->SetTextAlign(3);
  legend->LegendItemStructure()->SetSymbolHeight(INT_MIN);
  std::unique_ptr<TGClass_Graphic> layout;
  auto* loaded = dynamic_cast<TGClass_DrawGraphicLegend*>(ExpectRoundTripInsideLayout(*legend, layout));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Ident(), GLOT_DrawGraphicLegend);
  const TGClass_LegendOptions& back = *loaded->LegendOptions();
  EXPECT_EQ(back.SourceElementName(), "%ObjectFrameLegend");
  EXPECT_EQ(back.ElementSpaceX(), -7);
  EXPECT_EQ(back.BorderSpaceY(), INT_MAX);
  EXPECT_EQ(back.Align(), 2);
  EXPECT_TRUE(back.UseFixedWidth());
  EXPECT_EQ(back.FixedWidth(), 65535);
  EXPECT_EQ(loaded->LegendItemStructure()->TextAlign(), 3);
  EXPECT_EQ(loaded->LegendItemStructure()->SymbolHeight(), INT_MIN);
}

TEST_F(LegendElementTest, TheObjectFrameShowsAsObjectFrameAndThatTextStoresIt) {
  // The display text comes from the resources, and the test requires it not to be empty, since an
  // empty source name has to stay empty.
  const std::string shown = GetResourceText(1032);
  ASSERT_FALSE(shown.empty());
  struct TCase {
    const char* Written;
    const char* Stored;
  };
  // The display text is recognised in any case and stored as the placeholder, but just as a whole:
  // "Object frames" is one letter longer and is kept as an ordinary element name.
  const TCase cases[] = {
      {"Object frame", "%ObjectFrameLegend"}, {"OBJECT FRAME", "%ObjectFrameLegend"},
      {"Object frames", "Object frames"},     {"LOG1", "LOG1"},
      {"", ""},
  };
  for (const TCase& c : cases) {
    Options().SetDisplaySourceElementName(c.Written);
    EXPECT_EQ(Options().SourceElementName(), c.Stored) << c.Written;
  }
  Options().SetSourceElementName("%ObjectFrameLegend");
  EXPECT_EQ(Options().DisplaySourceElementName(), shown);
  Options().SetSourceElementName("%objectframelegend");
  // In this direction the case counts: a placeholder in other letters is not recognised and is
  // shown as it is stored.
  EXPECT_EQ(Options().DisplaySourceElementName(), "%objectframelegend");
}

TEST_F(LegendElementTest, IsLinkedToItsSourceNameIgnoringCase) {
  EXPECT_EQ(FLegend->GetLink_LinkToName(), "log1");
  EXPECT_TRUE(FLegend->Link_IsLinkedTo("LOG1"));
  EXPECT_TRUE(FLegend->Link_IsLinkedTo("Log1"));
  EXPECT_FALSE(FLegend->Link_IsLinkedTo("LOG2"));
  Options().SetSourceElementName("");
  // An empty source name links to nothing, not even to an element whose name is empty too.
  EXPECT_FALSE(FLegend->Link_IsLinkedTo(""));
  // The source answers to its name in any case; the enclosing frame to its own name.
  Options().SetSourceElementName("Log1");
  // This is the source's own list, not a copy. The copy is made when the legend is calculated.
  EXPECT_EQ(FLegend->FindLegendItems(), FSource->Items.get());
  Options().SetSourceElementName("%ObjectFrameLegend");
  EXPECT_EQ(FLegend->Link_GetLinkTo(), FFrame);
}

// ---- Layout of the items ----

struct TLayoutCase {
  const char* Label;
  // The place of the text: 0 left of the symbol, 1 right of it, 2 above and 3 below. Other values
  // place neither rectangle, yet the size is still computed, as the case with 7 shows.
  std::uint8_t TextAlign;
  std::int32_t Items;
  // The width available for the columns. It is passed in as sizeX and comes back as the width of
  // the legend.
  std::int32_t ElementWidth;
  std::int32_t SpaceX, SpaceY, BorderX, BorderY, SymbolWidth, SymbolHeight;
  std::int32_t TextWidth;  // every item's, MaxX; texts are 40 high
  // For the first case a cell is 100 + 200 + 2 * 50 = 400 wide and 50 + 50 = 100 high. (900 - 60 +
  // 50) / 400 gives two columns, so five items need three rows. The width is 2 * 400 + 60 - 50 =
  // 810 and the height 3 * 100 + 40 - 50 = 290, as the space after the last column and row is
  // taken off. With one column the width keeps that space: 400 + 60 = 460.
  std::int32_t SizeX, SizeY;
  // In the first case the fifth item starts the third row: its symbol is at 30, 20 + 2 * 100 and
  // its text at 30 + 100 + 50 = 180, moved down by (50 - 40) / 2 = 5 to stand centred beside the
  // symbol.
  TRect32 LastText, LastSymbol;
};

// The last item's rectangles.
const TLayoutCase kLayoutCases[] = {
    {"five items in two columns: three rows, the last holding one", 1, 5, 900, 50, 50, 30, 20, 100, 50, 200,
     810, 290, {180, 225, 380, 265}, {30, 220, 130, 270}},
    {"one item in a wide element: one cell and the margins", 1, 1, 2000, 50, 50, 30, 20, 100, 50, 200,
     460, 90, {180, 25, 380, 65}, {30, 20, 130, 70}},
    {"an element narrower than a cell: one column", 1, 3, 100, 50, 50, 30, 20, 100, 50, 200,
     460, 290, {180, 225, 380, 265}, {30, 220, 130, 270}},
    {"an empty list: the margins and one row", 1, 0, 900, 50, 50, 30, 20, 100, 50, 200, 60, 90, {}, {}},
    {"text left of the symbol: texts right-aligned in their column", 0, 2, 900, 50, 50, 30, 20, 100, 50, 200,
     810, 90, {430, 25, 630, 65}, {680, 20, 780, 70}},
    {"texts taller than the symbol: the symbol centred on the row", 1, 1, 900, 50, 50, 30, 20, 100, 30, 200,
     460, 80, {180, 20, 380, 60}, {30, 25, 130, 55}},
    {"text above the symbol", 2, 3, 900, 50, 50, 30, 20, 100, 50, 200,
     760, 180, {530, 20, 730, 60}, {580, 110, 680, 160}},
    {"symbol above the text", 3, 3, 900, 50, 50, 30, 20, 100, 50, 200,
     760, 180, {530, 120, 730, 160}, {580, 20, 680, 70}},
    {"a text alignment beyond the four places nothing", 7, 1, 900, 50, 50, 30, 20, 100, 50, 200,
     460, 90, {}, {}},
    // SW + MaxX + 2 EX = 100 + 0 + 2 * -50: the cell width 0 counts as 1 for the columns.
    {"cell width 0", 1, 3, 900, -50, 50, 30, 20, 100, 50, 0, 110, 90, {80, 25, 80, 65}, {30, 20, 130, 70}},
    // 2 BX wraps to -2; the second column starts at 400 + BX, wrapped.
    {"border near the upper limit", 1, 3, 900, 50, 50, INT_MAX, 20, 100, 50, 200,
     748, 190, {INT_MIN + 149, 125, INT_MIN + 349, 165}, {INT_MAX, 120, INT_MIN + 99, 170}},
    // 2 EX wraps to 0, so the cell is 300 wide; the columns' numerator is negative: one column.
    {"space at the lower limit", 1, 3, 900, INT_MIN, 50, 30, 20, 100, 50, 200,
     360, 290, {INT_MIN + 130, 225, INT_MIN + 330, 265}, {30, 220, 130, 270}},
    // Cell width -1 and a numerator of the smallest value: the quotient wraps to itself.
    {"the one overflowing quotient", 1, 2, 900, -50, 50, 1073742249, 20, 99, 50, 0,
     INT_MIN + 849, 190, {1073742298, 125, 1073742298, 165}, {1073742249, 120, 1073742348, 170}},
};

// Items measured TextWidth by 40, as the element's calculation leaves them.
std::unique_ptr<TGClass_LegendItems> MeasuredItems(std::int32_t ACount, std::int32_t TextWidth) {
  auto items = TG_Varnik::CreateRoot<TGClass_LegendItems>();
  for (std::int32_t i = 0; i < ACount; ++i) {
    TGClass_LegendItem& item = items->AddItem("T", legit_LayerMainSign);
    // The sizes are set by hand because CalculatePositions works from measured texts. The expected
    // positions therefore do not depend on a font.
    item.TextSizeX = TextWidth;
    item.TextSizeY = 40;
  }
  return items;
}

TEST_F(LegendElementTest, CalculatePositionsLaysTheItemsOutInCells) {
  for (const TLayoutCase& c : kLayoutCases) {
    SCOPED_TRACE(c.Label);
    auto params = TG_Varnik::CreateRoot<TGClass_GraphicLegend>();
    auto& options = *dynamic_cast<TGClass_LegendOptions*>(params->LegendOptions());
    auto& structure = *dynamic_cast<TGClass_LegendItemStructure*>(params->LegendItemStructure());
    options.SetElementSpaceX(c.SpaceX);
    options.SetElementSpaceY(c.SpaceY);
    options.SetBorderSpaceX(c.BorderX);
    options.SetBorderSpaceY(c.BorderY);
    structure.SetTextAlign(c.TextAlign);
    structure.SetSymbolWidth(c.SymbolWidth);
    structure.SetSymbolHeight(c.SymbolHeight);
    const auto items = MeasuredItems(c.Items, c.TextWidth);
    // Both sizes go in and come out. The width decides how many columns fit, and the results
    // replace both values.
    std::int32_t sizeX = c.ElementWidth, sizeY = 100;
    items->CalculatePositions(*params, sizeX, sizeY, c.TextWidth, 40);
    EXPECT_EQ(sizeX, c.SizeX);
    EXPECT_EQ(sizeY, c.SizeY);
    // An empty list has no last item to look at; its size has been checked above.
    if (c.Items == 0) continue;
    EXPECT_EQ(items->Item(c.Items - 1)->TextRect, c.LastText);
    EXPECT_EQ(items->Item(c.Items - 1)->SymbolRect, c.LastSymbol);
  }
}

TEST_F(LegendElementTest, FiveItemsFillTwoColumnsRowByRow) {
  auto params = TG_Varnik::CreateRoot<TGClass_GraphicLegend>();
  const auto items = MeasuredItems(5, 200);
  std::int32_t sizeX = 900, sizeY = 0;
  items->CalculatePositions(*params, sizeX, sizeY, 200, 40);
  // Item i stands in column i % 2 and row i / 2. Item 3 is therefore at 30 + 400 = 430 and 20 +
  // 100 = 120.
  const std::int32_t symbolLefts[] = {30, 430, 30, 430, 30};
  const std::int32_t symbolTops[] = {20, 20, 120, 120, 220};
  for (std::int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(items->Item(i)->SymbolRect.left, symbolLefts[i]) << i;
    EXPECT_EQ(items->Item(i)->SymbolRect.top, symbolTops[i]) << i;
  }
}

TEST_F(LegendElementTest, TextSymbolsSetTheBoxOfEverySymbol) {
  auto params = TG_Varnik::CreateRoot<TGClass_GraphicLegend>();
  const auto items = MeasuredItems(2, 200);
  TGClass_LegendItem& withText = *items->Item(0);
  // One item with a text symbol is enough: the box of 70 by 30 set below then replaces the
  // structure's 100 by 50 for the plain item too, so all the symbols line up.
  withText.LegendSymbols()->AddClassToCollection(TGClass_SymbolText::StaticVarnikClass());
  withText.LegendSymbols()->AddClassToCollection(TGClass_SignOutLine::StaticVarnikClass());
  TGClass_LegendItem& plain = *items->Item(1);
  plain.LegendSymbols()->AddClassToCollection(TGClass_SignOutLine::StaticVarnikClass());
  items->TextSymbolX = 70;
  items->TextSymbolY = 30;
  std::int32_t sizeX = 2000, sizeY = 0;
  items->CalculatePositions(*params, sizeX, sizeY, 200, 40);
  // Cells of 70 + 200 + 100 by 40 + 50.
  EXPECT_EQ(sizeX, 370 * 2 + 60 - 50);
  EXPECT_EQ(sizeY, 90 + 40 - 50);
  // The second cell starts at 30 + 370 = 400. The box is 30 high in a row of 40, so it moves down
  // by 5 to 25, and the text begins at 400 + 70 + 50 = 520.
  EXPECT_EQ(plain.SymbolRect, (TRect32{400, 25, 470, 55}));
  EXPECT_EQ(plain.TextRect, (TRect32{520, 20, 720, 60}));
}

// ---- Calculation ----

TEST_F(LegendElementTest, CalculationTakesTheSourcesItemsAndOnlyWidensTheElement) {
  for (const char* text : {"Clay", "Sand", "Silt"}) AddSourceItem(text);
  FLegend->CalcDrawDC();
  ASSERT_TRUE(FLegend->CalcOK);
  const TGClass_LegendItems& items = *FLegend->RuntimeLegendItems();
  ASSERT_EQ(items.Count(), 3);
  // The legend holds its own copy, so later changes to the source's list do not reach it before
  // the next calculation.
  EXPECT_NE(&items, FSource->Items.get());
  std::int32_t maxX = 0, maxY = 0;
  for (std::int32_t i = 0; i < 3; ++i) {
    EXPECT_GT(items.Item(i)->TextSizeX, 0);
    EXPECT_GT(items.Item(i)->TextSizeY, 0);
    maxX = std::max(maxX, items.Item(i)->TextSizeX);
    maxY = std::max(maxY, items.Item(i)->TextSizeY);
  }
  // Cells of 100 + maxX + 100: as many as fit into 900 - 60 + 50.
  const std::int32_t cell = 200 + maxX, columns = std::min(std::max(890 / cell, 1), 3);
  // Division rounded up: three items in two columns need (3 + 2 - 1) / 2 = 2 rows.
  const std::int32_t rows = (3 + columns - 1) / columns;
  const std::int32_t width = columns * cell + 60 - (columns > 1 ? 50 : 0);
  EXPECT_EQ(FLegend->XWide(), std::max(900, width));
  EXPECT_EQ(FLegend->YWide(), rows * (std::max(50, maxY) + 50) + 40 - 50);
  // The frame rectangle has the legend's own width, while XWide keeps the wider element's 900. The
  // free width between the two is what the alignment distributes.
  EXPECT_EQ(FLegend->m_Rahmen, (TRect32{500, 200, 500 + width, 200 + FLegend->YWide()}));
  // Centred: the left edge moves by half the free width, the right edge back by as much.
  EXPECT_EQ(FLegend->m_XDiff1, (900 - width) / 2);
  EXPECT_EQ(FLegend->m_XDiff2, -FLegend->m_XDiff1);

  // A narrow element widens to the legend; its height follows the legend both ways.
  FLegend->SetXWide(10);
  FLegend->SetYWide(5000);
  FLegend->CalcDrawDC();
  const std::int32_t oneColumn = cell + 60;
  EXPECT_EQ(FLegend->XWide(), oneColumn);
  EXPECT_EQ(FLegend->YWide(), 3 * (std::max(50, maxY) + 50) + 40 - 50);
  EXPECT_EQ(FLegend->m_XDiff1, 0);
}

TEST_F(LegendElementTest, AlignmentShiftsTheLegendInsideAWideElement) {
  AddSourceItem("Clay");
  FLegend->SetXWide(1001);
  struct TCase {
    std::uint8_t Align;
    bool Centred, Right;
  };
  // 0, 1 and 2 stand for left, centred and right; the unknown value 9 behaves like left.
  for (const TCase c : {TCase{0, false, false}, TCase{1, true, false}, TCase{2, false, true}, TCase{9, false, false}}) {
    Options().SetAlign(c.Align);
    FLegend->CalcDrawDC();
    const std::int32_t L = FLegend->m_Rahmen.right - FLegend->m_Rahmen.left, W = FLegend->XWide();
    // One short item fits into 1001, so the calculation must not have changed the width. The
    // differences below depend on this.
    ASSERT_EQ(W, 1001);
    if (c.Centred) {
      EXPECT_EQ(FLegend->m_XDiff1, (W - L) / 2);
      EXPECT_EQ(FLegend->m_XDiff2, -((W - L) / 2));
    } else if (c.Right) {
      EXPECT_EQ(FLegend->m_XDiff1, W - L);
      EXPECT_EQ(FLegend->m_XDiff2, 0);
    } else {
      EXPECT_EQ(FLegend->m_XDiff1, 0);
      EXPECT_EQ(FLegend->m_XDiff2, L - W);
    }
    // The background is the legend's width wherever it stands.
    EXPECT_EQ(W + FLegend->m_XDiff2 - FLegend->m_XDiff1, L) << int(c.Align);
  }
}

TEST_F(LegendElementTest, AnEmptyListGivesTheMarginsAndNoItems) {
  FLegend->CalcDrawDC();
  // The source does answer with a list, but it is empty. The size is still laid out with the
  // margins and one row, while CalcOK stays false.
  EXPECT_FALSE(FLegend->CalcOK);
  EXPECT_EQ(FLegend->RuntimeLegendItems()->Count(), 0);
  EXPECT_EQ(FLegend->m_Rahmen.right - FLegend->m_Rahmen.left, 60);
  EXPECT_EQ(FLegend->XWide(), 900);
  EXPECT_EQ(FLegend->YWide(), 100 + 40 - 50);
}

TEST_F(LegendElementTest, WithoutASourceListThePreviousCopyStays) {
  AddSourceItem("Clay");
  FLegend->CalcDrawDC();
  ASSERT_TRUE(FLegend->CalcOK);
  const std::int32_t height = FLegend->YWide();
  // From here on the source answers with null. The calculation reports failure through CalcOK, yet
  // the one item copied before and the height computed from it remain.
  FSource->ListsItems = false;
  FLegend->CalcDrawDC();
  EXPECT_FALSE(FLegend->CalcOK);
  EXPECT_EQ(FLegend->RuntimeLegendItems()->Count(), 1);
  EXPECT_EQ(FLegend->YWide(), height);
}

TEST_F(LegendElementTest, FixedWidthGivesEveryTextThatWidthAndBreaksItsWords) {
  AddSourceItem("Clay");
  AddSourceItem("Sand, fine to medium, with gravel");
  Options().SetUseFixedWidth(true);
  Options().SetFixedWidth(300);
  // Narrower than a cell, so the two items stand in one column.
  FLegend->SetXWide(100);
  FLegend->CalcDrawDC();
  const TGClass_LegendItems& items = *FLegend->RuntimeLegendItems();
  // The short text gets the full 300 as well, so the fixed width is not merely an upper limit for
  // long texts.
  EXPECT_EQ(items.Item(0)->TextSizeX, 300);
  EXPECT_EQ(items.Item(1)->TextSizeX, 300);
  // One column of 100 + 300 + 100 and the margins.
  EXPECT_EQ(FLegend->XWide(), 560);
  // Called for its effect on FElements, which the loop goes through; the rows it returns are not
  // needed here.
  DrawnElements();
  std::int32_t texts = 0;
  for (std::int32_t i = 0; i < FElements->Count(); ++i) {
    auto* text = dynamic_cast<TGClass_DrawText*>(FElements->ElementAt(i));
    if (text == nullptr) continue;
    ++texts;
    EXPECT_TRUE(text->TextParams()->WordBreak());
    EXPECT_EQ(text->XWide(), 300);
  }
  EXPECT_EQ(texts, 2);
}

TEST_F(LegendElementTest, CalculatesAgainOnlyWhenItsGroupAsks) {
  TGClass_GraphicObjects* objects = FGraphic->GraphicObjects();
  auto* frame = objects->InsertItem(TG_Varnik::CreateWithParent<TLegendRecalcFrame>(objects));
  auto* source = frame->AddChild<TLegendSourceElement>();
  source->SetElementName("LOG1");
  source->Items->AddItem("Clay", legit_LayerMainSign);
  auto* legend = frame->AddChild<TGClass_DrawGraphicLegend>();
  legend->LegendOptions()->SetSourceElementName("LOG1");
  // CheckLegendCalcDraw asks the enclosing frame first and leaves the legend alone while the
  // answer is no. CalcDrawDC, used in the other tests, calculates without asking.
  legend->CheckLegendCalcDraw();
  EXPECT_FALSE(legend->CalcOK);
  frame->NeedLegendReCalc = true;
  legend->CheckLegendCalcDraw();
  EXPECT_TRUE(legend->CalcOK);

  // Outside any group nothing is linked: no items, and nothing fails.
  auto* alone = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawGraphicLegend>(objects));
  alone->LegendOptions()->SetSourceElementName("LOG1");
  alone->CalcDrawDC();
  alone->CheckLegendCalcDraw();
  EXPECT_FALSE(alone->CalcOK);
  EXPECT_EQ(alone->FindLegendItems(), nullptr);
}

// ---- Drawing ----

TEST_F(LegendElementTest, DrawsTheBackgroundThenEachItemsTextAndSymbols) {
  // Left alignment leaves the legend unshifted, so the expected positions are simply the item's
  // rectangles plus 500 and 200.
  Options().SetAlign(0);
  Structure().SetSymbolWidth(60);
  Structure().SetSymbolHeight(40);
  TGClass_LegendItem& sign = AddSourceItem("A sign");
  sign.LegendSymbols()->AddClassToCollection(TGClass_Line::StaticVarnikClass());
  TGClass_LegendItem& symbols = FSource->Items->AddItem("", legit_LayerComponent);
  // The two sizes of -1 are replaced separately by the box of 60 by 40, giving symbols of 60 by 20
  // and 10 by 40.
  symbols.AddDataSeqSymbol(-1, 20);
  symbols.AddDataSeqSymbol(10, -1);
  // A symbol of this class produces no element, and neither does the item's empty text, so both
  // are absent from the expected rows.
  symbols.LegendSymbols()->AddClassToCollection(TGClass_String::StaticVarnikClass());
  FLegend->CalcDrawDC();
  ASSERT_TRUE(FLegend->CalcOK);
  const TGClass_LegendItems& items = *FLegend->RuntimeLegendItems();
  const TRect32 box0 = items.Item(0)->SymbolRect, box1 = items.Item(1)->SymbolRect;
  const TRect32 text0 = items.Item(0)->TextRect;
  const std::int32_t X = 500, Y = 200;
  const auto at = [](std::int32_t x, std::int32_t y) { return std::to_string(x) + " " + std::to_string(y); };
  // The order matters because later elements cover earlier ones. The background comes first, then
  // the first item's text, its outline and its line at half the box's height, and last the second
  // item's symbols.
  const std::vector<std::string> expected = {
      "rectangle " + at(X, Y) + " " + std::to_string(FLegend->m_Rahmen.right - FLegend->m_Rahmen.left) + "x" +
          std::to_string(FLegend->YWide()),
      "text A sign " + at(X + text0.left, Y + text0.top),
      "rectangle " + at(X + box0.left, Y + box0.top) + " 60x40",
      "line " + at(X + box0.left, Y + box0.top + 20) + " 60x0",
      // Data-sequence symbols at the box's corner plus half the structure's box; -1 the box's size.
      "symbol " + at(X + box1.left + 30, Y + box1.top + 20) + " 60x20",
      "symbol " + at(X + box1.left + 30, Y + box1.top + 20) + " 10x40",
  };
  EXPECT_EQ(DrawnElements(), expected);
  // The symbols' rotation scaling is off in the copy drawn.
  auto* symbol = dynamic_cast<TGClass_DataSeqSymbol*>(items.Item(1)->LegendSymbols()->CollectionItemClass(0));
  EXPECT_FALSE(symbol->Symbol()->SymbolDefs()->ScaleRotatedSymbol());
}

TEST_F(LegendElementTest, TextSymbolsDrawAsTextsAndSymbolOffsetsKeepTheStructuresBox) {
  Options().SetAlign(0);
  TGClass_LegendItem& item = FSource->Items->AddItem("Water", legit_Groundwater);
  auto* textSymbol = dynamic_cast<TGClass_SymbolText*>(
      item.LegendSymbols()->AddClassToCollection(TGClass_SymbolText::StaticVarnikClass()));
  // Long enough to be wider than the structure's 100, which is asserted below. Otherwise the test
  // could not tell a box measured from the text from the default one.
  textSymbol->SymbolString()->SetStringValue("WWWWWWWWWWWW");
  item.AddDataSeqSymbol(-1, -1);
  FLegend->CalcDrawDC();
  const TGClass_LegendItems& items = *FLegend->RuntimeLegendItems();
  ASSERT_EQ(items.Count(), 1);
  const TRect32 box = items.Item(0)->SymbolRect;
  EXPECT_EQ(box.right - box.left, items.TextSymbolX);
  EXPECT_EQ(box.bottom - box.top, items.TextSymbolY);
  EXPECT_GT(items.TextSymbolX, 100);
  const std::vector<std::string> rows = DrawnElements();
  // Background, item text, text symbol and data-sequence symbol. The assertion stops the test
  // before rows that do not exist are read.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[2], "text WWWWWWWWWWWW " + std::to_string(500 + box.left) + " " + std::to_string(200 + box.top));
  // The offset is half the structure's box of 100 by 50, that is 50 and 25, while the size comes
  // from the larger box of the text symbol.
  EXPECT_EQ(rows[3], "symbol " + std::to_string(500 + box.left + 50) + " " + std::to_string(200 + box.top + 25) +
                         " " + std::to_string(items.TextSymbolX) + "x" + std::to_string(items.TextSymbolY));
}

TEST_F(LegendElementTest, DrawsOntoADeviceThroughItsElements) {
  Options().SetAlign(0);
  AddSourceItem("Clay");
  // Gives the background a solid fill, so that there is a figure to find in the display list.
  FLegend->GraphicLegend()->SignOutline()->SetSolidSingleColor(0x0000FF);
  FLegend->SetLayer(1);  // a visible layer
  FLegend->CalcDrawDC();
  TRecordingContext dc(kPageWidth, kPageHeight);
  TGL_DrawOptions options;
  options.ClipRect = {0, 0, kPageWidth, kPageHeight};
  FLegend->DrawToDevice(&dc, nullptr, FWorld, options);
  const TDisplayListPtr list = dc.Finish();
  // The background first, the item's text after it, within the legend.
  std::int32_t background = -1, text = -1, index = 0;
  for (const TPrimitive& p : list->Primitives()) {
    const auto* figure = std::get_if<TFigure>(&p.Body);
    // The background is recognised by its first point, the legend's upper left corner. The first
    // match is kept; later figures are ignored.
    if (figure != nullptr && background < 0 && !figure->Points.empty() && figure->Points[0] == TPoint32{500, 200})
      background = index;
    const auto* drawn = std::get_if<TTextDraw>(&p.Body);
    if (drawn != nullptr && text < 0) {
      text = index;
      EXPECT_GT(drawn->Origin.x, 500);
      EXPECT_LT(drawn->Origin.x, 500 + FLegend->XWide());
    }
    // Counted for all kinds of primitives, so the two positions can be compared as drawing order.
    ++index;
  }
  EXPECT_GE(background, 0);
  EXPECT_GT(text, background);
}

TEST_F(LegendElementTest, StoredSpacesNearTheLimitsLayOutWithoutFailing) {
  AddSourceItem("Clay");
  AddSourceItem("Sand");
  // INT_MAX / 2 + 1 is the smallest positive value whose double no longer fits into 32 bits, so it
  // tests the wrapping apart from the limits themselves.
  for (const std::int32_t space : {INT_MAX, INT_MIN, -50, INT_MAX / 2 + 1}) {
    Options().SetElementSpaceX(space);
    Options().SetElementSpaceY(space);
    Options().SetBorderSpaceX(space);
    Structure().SetSymbolWidth(space);
    // A calculation can widen the element, so the width is set back to give each value the same
    // start.
    FLegend->SetXWide(900);
    FLegend->CalcDrawDC();
    // No positions are checked here, as the wrapped results have no useful meaning. What counts is
    // that the calculation succeeds and something is still drawn.
    EXPECT_TRUE(FLegend->CalcOK) << space;
    EXPECT_FALSE(DrawnElements().empty()) << space;
  }
}

// ---- Problems ----

TEST_F(LegendElementTest, ReportsAMissingSourceOrAnEmptyList) {
  struct TCase {
    const char* Source;
    bool ListsItems;
    bool WithItem;
    std::uint16_t Problem, Solution;
  };
  // A missing name has its own message. An unknown name, a source without a list and a source with
  // an empty list share the second one.
  const TCase cases[] = {
      {"", true, true, 3868, 3869},
      {"LOG2", true, true, 3870, 3871},
      {"LOG1", false, true, 3870, 3871},
      {"LOG1", true, false, 3870, 3871},
  };
  for (const TCase& c : cases) {
    Options().SetSourceElementName(c.Source);
    FSource->ListsItems = c.ListsItems;
    // Empties the list left by the previous case, so that WithItem alone decides whether there is
    // an item.
    FSource->Items->FreeAll();
    if (c.WithItem) AddSourceItem("Clay");
    TGL_ProblemInfo problem;
    FLegend->GetProblemInfo(problem);
    EXPECT_EQ(problem.TheProblem, c.Problem) << c.Source;
    EXPECT_EQ(problem.TheLoesung, c.Solution) << c.Source;
  }
  // Ties two of the numbers compared above to their texts, so an ID that points to another message
  // is noticed.
  EXPECT_EQ(GetResourceTextInLanguage(3868, gstr_english), "No graphic element was chosen or it is not available.");
  EXPECT_EQ(GetResourceTextInLanguage(3870, gstr_english), "No legend items could be generated.");

  // With items the frame's own report stands.
  Options().SetSourceElementName("LOG1");
  FSource->ListsItems = true;
  // The last case left the source's list empty, so an item has to be added again.
  AddSourceItem("Clay");
  TGL_ProblemInfo problem;
  FLegend->GetProblemInfo(problem);
  EXPECT_NE(problem.TheProblem, 3870);
  EXPECT_NE(problem.TheProblem, 3868);
}

}  // namespace
}  // namespace varnik
