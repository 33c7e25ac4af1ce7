// The layer column's texts of one page, drawn into the export model of a test frame: the text
// cursor by alignment, where texts, depth texts and their leaders stand, the table form's lines
// and frames, the paged layout that lifts stacked texts, the text filter of layers split over
// pages, and the opaque-text switch around the texts.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "drawings/logs/LayerColumn.h"
#include "drawings/tests/support/ExportedRecords.h"
#include "drawings/tests/support/LayerColumnTestFrame.h"
#include "drawings/tests/support/PageDepths.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/EmfWriter.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/ExportModel.h"
#include "core/tests/support/BytesHash.h"

namespace varnik {

class LayerColumnTextsTest : public TLayerColumnTest {
 protected:
  LayerColumnTextsTest() {
    Options().SetDrawData(true);
    Options().SetDrawDepth(true);
    Options().SetTextAlignTRC(1);
    Options().SetSetDecimals(true);
    Options().SetDecimals(2);
  }

  TWO_System World() const { return TWO_System::CreatePage(kPageWidth, kPageHeight); }

  // Draws page OnPage into a new export root; its sub-groups by name.
  void Draw(std::int32_t OnPage = 1, TGL_DestType ADest = GLDT_Printer) {
    FRoot = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
    TGL_DrawOptions options;
    options.OutDest = ADest;
    TRecordingContext dc(kPageWidth, kPageHeight);
    FColumn->DrawLayerTexts(dc, FRoot.get(), World(), options, OnPage, FColumn->GetPageBeg(OnPage),
                            FColumn->GetPageEnd(OnPage));
  }
  void DrawOn(TDeviceContext& DC, TGL_DestType ADest = GLDT_Printer) {
    TGL_DrawOptions options;
    options.OutDest = ADest;
    FColumn->DrawLayerTexts(DC, nullptr, World(), options, 1, FColumn->GetPageBeg(1), FColumn->GetPageEnd(1));
  }
  TExported Group(std::string_view AName) const {
    const TGClass_GrfExpElements* elements = FRoot->Elements();
    for (std::int32_t i = 0; i < elements->Count(); ++i) {
      const auto* group = dynamic_cast<const TGClass_GrfExpGroup*>(elements->CollectionItemClass(i));
      if (group != nullptr && group->GrfExpBaseInfo()->Name() == AName) return TExported::Of(*group);
    }
    return AName.empty() ? TExported::Of(*FRoot) : TExported{};
  }
  std::vector<std::string> GroupNames() const {
    std::vector<std::string> names;
    const TGClass_GrfExpElements* elements = FRoot->Elements();
    for (std::int32_t i = 0; i < elements->Count(); ++i) {
      if (const auto* group = dynamic_cast<const TGClass_GrfExpGroup*>(elements->CollectionItemClass(i)))
        names.push_back(group->GrfExpBaseInfo()->Name());
    }
    return names;
  }

  // The paper Y of a depth on page 1.
  std::int32_t Y(double ADepth) { return PageDepthY(*FColumn, ADepth); }
  std::int32_t R() const { return FColumn->XPos() + FColumn->InnerRight; }
  std::int32_t L() const { return FColumn->XPos() + FColumn->BasePX(); }
  std::int32_t BlockHigh(const std::string& AText) {
    std::int32_t widest = 0;
    TMeasuringContext dc;
    return FColumn->MeasureTextBlock(&dc, World(), AText, widest);
  }
  std::int32_t Widest(const std::string& AText) {
    std::int32_t widest = 0;
    TMeasuringContext dc;
    FColumn->MeasureTextBlock(&dc, World(), AText, widest);
    return widest;
  }
  std::int32_t LineHigh() { return Log().LogText()->Schriftart()->GetLineHighWorld(World()); }
  static std::int32_t CircleRadius(std::int32_t AWidth, std::int32_t AHeight) {
    return TGClass_DrawLog::FrameCircleRadius(AWidth, AHeight);
  }
  // A text breaking into several lines in the text column.
  std::string LongText(char AWord) {
    std::string text;
    const std::string word(12, AWord);
    while (Widest(text) < FColumn->WideForText() / 2 || BlockHigh(text) < 3 * LineHigh()) text += word + " ";
    return text;
  }

  // The same long text for the layers given.
  std::string SetLongTexts(char AWord, std::initializer_list<std::int32_t> ALayers) {
    const std::string text = LongText(AWord);
    for (const std::int32_t layer : ALayers) FColumn->FLayerTexts->At(layer)->TheText = text;
    return text;
  }

  // Layers A (0 to 3 m), B (3 to 7 m) and C (7 to 9 m) on pages of 5 m: B is split by the page.
  void BindLayerSplitAtFive() {
    Bind("BOHRUNG", {{"3", "G", "A"}, {"7", "S", "B"}, {"9", "U", "C"}});
    Scale().UserBreakValue = true;
    Scale().UserBreakByValue = 5;
    Calculate();
  }

  std::unique_ptr<TGClass_GrfExpGroup> FRoot;
};

namespace {

const std::vector<std::vector<std::string>> kThreeLayers = {{"2", "G", "A"}, {"5", "S", "B"}, {"9", "U", "C"}};

TEST_F(LayerColumnTextsTest, TheCursorPlacesABlockByAlignment) {
  struct TCase {
    std::int32_t Align, Cursor, LayerTop, LayerBottom, High;
    std::int32_t BlockTop, CursorAfter;
  };
  const TCase cases[] = {
      {1, 0, 100, 300, 50, 100, 300},    // top: the cursor moves down to the layer first
      {1, 250, 100, 300, 80, 250, 330},  // a text longer than what is left pushes the cursor
      {2, 100, 100, 300, 50, 175, 300},  // centre: halfway in what is left of the layer
      {2, 280, 100, 300, 50, 280, 330},  // centre, no room: right below the previous text
      {3, 100, 100, 300, 50, 250, 300},  // bottom: against the layer's bottom
      {3, 280, 100, 300, 50, 280, 330},
      {7, 120, 100, 300, 50, -1, 120},   // any other value places nothing
  };
  for (const TCase& c : cases) {
    FColumn->ScreenActTextBegin = c.Cursor;
    FColumn->ScreenRealPictureBegin = c.LayerTop;
    FColumn->ScreenActTextEnd = c.LayerBottom;
    FColumn->AlignedTextBlockTop = -1;
    FColumn->CheckTextAlign(c.Align, false, c.High, c.High, FColumn->AlignedTextBlockTop);
    EXPECT_EQ(FColumn->AlignedTextBlockTop, c.BlockTop) << c.Align << " " << c.Cursor;
    EXPECT_EQ(FColumn->ScreenActTextBegin, c.CursorAfter) << c.Align << " " << c.Cursor;
  }
}

TEST_F(LayerColumnTextsTest, TopAlignedTextsAndDepthsStandBesideTheColumn) {
  Bind("BOHRUNG", kThreeLayers);
  Calculate();
  ASSERT_TRUE(FColumn->CalcOK) << int{FColumn->CalcError};
  Draw();
  EXPECT_EQ(GroupNames(), (std::vector<std::string>{"DepthText", "DataText"}));
  const TExported data = Group("DataText"), depth = Group("DepthText");
  const std::int32_t r = R(), l = L();
  for (const auto& [text, top] : {std::pair{"A", 0.0}, {"B", 2.0}, {"C", 5.0}}) {
    const TExported::TText* written = data.Find(text);
    ASSERT_NE(written, nullptr) << text;
    // The text engine pads a block's box by a unit and a half: its lines start up to one unit left.
    EXPECT_NEAR(written->X, r + 70, 1) << text;
    // A text as short as these starts at its layer's top: its leader is flat.
    EXPECT_TRUE(data.HasLine({r + 10, Y(top), r + 45, Y(top)})) << text;
    EXPECT_TRUE(data.HasLine({r + 55, Y(top), r + 65, Y(top)})) << text;
  }
  ASSERT_NE(depth.Find("2.00"), nullptr);
  EXPECT_TRUE(depth.HasLine({l - 10, Y(2), l - 30, Y(2)}));
  EXPECT_TRUE(depth.HasLine({l - 40, Y(2), l - 50, Y(2)}));
  // The top depth of the first layer, and the closing depth below the last.
  EXPECT_NE(depth.Find("0.00"), nullptr);
  EXPECT_NE(depth.Find("9.00"), nullptr);
  EXPECT_TRUE(Group("").Texts.empty());
}

TEST_F(LayerColumnTextsTest, ALongTextPushesTheNextAndItsLeaderBends) {
  Bind("BOHRUNG", {{"0.1", "G", "A"}, {"0.2", "S", "B"}, {"9", "U", "C"}});
  Calculate();
  const std::string longText = SetLongTexts('W', {0, 1});
  Draw();
  const TExported data = Group("DataText");
  const std::int32_t high = BlockHigh(longText), r = R();
  ASSERT_GT(high, Y(0.1) - Y(0));
  // The second text begins where the first ended; its leader bends from its layer top down.
  EXPECT_TRUE(data.HasLine({r + 10, Y(0.1), r + 45, Y(0.1)}));
  EXPECT_TRUE(data.HasLine({r + 45, Y(0.1), r + 55, Y(0) + high}));
  EXPECT_TRUE(data.HasLine({r + 55, Y(0) + high, r + 65, Y(0) + high}));
  // The third follows the second.
  EXPECT_TRUE(data.HasLine({r + 55, Y(0) + 2 * high, r + 65, Y(0) + 2 * high}));
}

// A word wider than the text column stands on a line of its own between its neighbours and runs
// over; the log is drawn, on flexible pages and with a page break alike.
TEST_F(LayerColumnTextsTest, AWordWiderThanTheColumnIsWrittenOnALineOfItsOwn) {
  for (const bool paged : {false, true}) {
    SCOPED_TRACE(paged ? "page break every 5 m" : "flexible pages");
    Bind("BOHRUNG", kThreeLayers);
    Scale().UserBreakValue = paged;
    Scale().UserBreakByValue = 5;
    Calculate();
    std::string word = "W";
    while (Widest(word) <= FColumn->WideForText()) word += 'W';
    FColumn->FLayerTexts->At(1)->TheText = "fine " + word + " sand";
    TMeasuringContext dc;
    FColumn->CalcDraw(&dc);
    ASSERT_TRUE(FColumn->CalcOK) << int{FColumn->CalcError};
    Draw();
    const TExported data = Group("DataText");
    const TExported::TText* before = data.Find("fine");
    const TExported::TText* wide = data.Find(word);
    const TExported::TText* after = data.Find("sand");
    ASSERT_NE(before, nullptr);
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(after, nullptr);
    EXPECT_NEAR(wide->X, R() + 70, 1);
    EXPECT_LT(before->Y, wide->Y);
    EXPECT_LT(wide->Y, after->Y);
    EXPECT_NE(data.Find("A"), nullptr);
  }
}

TEST_F(LayerColumnTextsTest, CentredAndBottomAlignedDepthTexts) {
  Bind("BOHRUNG", kThreeLayers);
  Calculate();
  struct TCase {
    std::uint8_t Align;
    std::vector<std::string> Depths;
  };
  const TCase cases[] = {
      // The top depth of the page's first layer, then the bottoms; the last bottom once more at
      // the end of the log, where the cursor stands.
      {2, {"0.00", "2.00", "5.00", "9.00", "9.00"}},
      {3, {"2.00", "5.00", "9.00"}},
  };
  for (const TCase& c : cases) {
    FColumn->FTextAlignTC = c.Align;
    Draw();
    std::vector<std::string> depths;
    for (const TExported::TText& text : Group("DepthText").Texts) depths.push_back(text.Text);
    EXPECT_EQ(depths, c.Depths) << int{c.Align};
  }
}

TEST_F(LayerColumnTextsTest, TheFlatTopTickOfACentredLogGoesIntoTheParentGroup) {
  Bind("BOHRUNG", kThreeLayers);
  Calculate();
  FColumn->FTextAlignTC = 2;
  Draw();
  const std::int32_t l = L();
  EXPECT_TRUE(Group("").HasLine({l - 10, Y(0), l - 30, Y(0)}));
  EXPECT_FALSE(Group("DepthText").HasLine({l - 10, Y(0), l - 30, Y(0)}));
}

TEST_F(LayerColumnTextsTest, ANullBasedLogWritesItsLastTextAndDepthAtTheCursor) {
  Bind("BOHRUNG", kThreeLayers);
  Calculate();
  FColumn->FNullBased = true;
  FColumn->FLayerTexts->Add(new TSVO_LayerText(9, nullptr));
  FColumn->FLayerTexts->At(3)->TheText = "END";
  Draw();
  const TExported data = Group("DataText"), depth = Group("DepthText");
  const TExported::TText* last = data.Find("END");
  ASSERT_NE(last, nullptr);
  const std::int32_t cursor = Y(9), r = R(), l = L();
  EXPECT_NEAR(last->X, r + 70, 1);
  EXPECT_TRUE(data.HasLine({r + 10, Y(9), r + 45, Y(9)}));
  EXPECT_TRUE(data.HasLine({r + 55, cursor, r + 65, cursor}));
  EXPECT_NE(depth.Find("9.00"), nullptr);
  EXPECT_TRUE(depth.HasLine({l - 40, cursor, l - 50, cursor}));
}

TEST_F(LayerColumnTextsTest, SubLayerTextsStandAtTheirDepthBelowTheLayerText) {
  Bind("BOHRUNG", kThreeLayers);
  Calculate();
  Options().SetDepthRelatedComponents(true);
  FColumn->FSubLayerTexts = std::make_unique<TSVO_SubLayerTexts>();
  const auto add = [&](double ADepth, std::string_view AText) {
    auto* text = new TSVO_SubLayerText(0, 0, ADepth, ADepth);
    text->TheText = AText;
    FColumn->FSubLayerTexts->Add(text);
  };
  add(2.01, "near the top");  // would overlap B's text: moved below it
  add(4, "at four");
  add(9, "at the end");       // the log's greatest depth belongs to the last layer
  add(12, "below");
  Draw();
  const TExported data = Group("DataText");
  const std::int32_t half = LineHigh() / 2;
  ASSERT_NE(data.Find("near the top"), nullptr);
  EXPECT_EQ(data.Find("near the top")->Y, Y(2) + BlockHigh("B"));
  ASSERT_NE(data.Find("at four"), nullptr);
  EXPECT_EQ(data.Find("at four")->Y, Y(4) - half);
  EXPECT_NE(data.Find("at the end"), nullptr);
  EXPECT_EQ(data.Find("below"), nullptr);
}

TEST_F(LayerColumnTextsTest, TableLinesOpenAtTheFirstLayerAndCloseAfterTheLast) {
  Bind("BOHRUNG", kThreeLayers);
  Log().LogGraphic()->SetDrawType(dlogdt_table);
  Log().LogGraphic()->LogTable()->SetTableType(dlogtt_table);
  Calculate();
  ASSERT_TRUE(FColumn->CalcOK);
  Draw();
  EXPECT_TRUE(GroupNames().empty());
  const TExported table = Group("");
  const std::int32_t x = FColumn->XPos(), right = x + FColumn->XWide();
  ASSERT_NE(table.Find("A"), nullptr);
  EXPECT_NEAR(table.Find("A")->X, x + 20, 1);
  EXPECT_TRUE(table.HasLine({x + 20, Y(0), right - 20, Y(0)}));
  EXPECT_TRUE(table.HasLine({x + 20, Y(9), right - 20, Y(9)}));
  // A row's sides and the ticks between rows.
  EXPECT_TRUE(table.HasLine({x, Y(2), x, Y(5)}));
  EXPECT_TRUE(table.HasLine({right, Y(2), right, Y(5)}));
  EXPECT_TRUE(table.HasLine({x, Y(2), x + 10, Y(2)}));
  // No depth texts in table form.
  EXPECT_EQ(table.Find("2.00"), nullptr);
}

TEST_F(LayerColumnTextsTest, TableFramesAroundTheBlock) {
  struct TRadius {
    std::int32_t Width, Height, Radius;
  };
  // A block 32 by 22 gets a frame 40 by 30 and a circle of radius 25.
  for (const TRadius& c : {TRadius{40, 30, 25}, {8, 8, 6}, {3, 4, 2}, {100, 0, 50}})
    EXPECT_EQ(CircleRadius(c.Width, c.Height), c.Radius) << c.Width << "x" << c.Height;

  Bind("BOHRUNG", kThreeLayers);
  Log().LogGraphic()->SetDrawType(dlogdt_table);
  Log().LogGraphic()->LogTable()->SetTableType(dlogtt_circle);
  Calculate();
  Draw();
  const TExported table = Group("");
  const std::int32_t width = Widest("A") + 8, height = BlockHigh("A") + 8;
  const std::int32_t left = FColumn->XPos() + 20 - 4, top = Y(0) - 4;
  bool found = false;
  for (const TExported::TLine& line : table.Lines) {
    if (line.Points.size() >= 3 && line.Points[0] == left + width / 2 && line.Points[1] == top + height / 2) {
      EXPECT_EQ(line.Points[2], CircleRadius(width, height));
      found = true;
    }
  }
  EXPECT_TRUE(found);

  Log().LogGraphic()->LogTable()->SetTableType(dlogtt_rectangle);
  Draw();
  EXPECT_TRUE(Group("").HasLine({left, top, left + width, top, left + width, top + height, left, top + height}));
}

TEST_F(LayerColumnTextsTest, ThePagedLayoutLiftsStackedTextsIntoTheLowestGap) {
  Bind("BOHRUNG", {{"1", "G", "A"}, {"1.1", "S", "B"}, {"1.2", "U", "C"}});
  Scale().UserBreakValue = true;
  Scale().UserBreakByValue = 5;
  Calculate();
  const std::string longText = SetLongTexts('M', {1, 2});
  Draw();
  const TExported data = Group("DataText");
  const std::int32_t shortHigh = BlockHigh("A");
  ASSERT_LT(Y(0) + shortHigh, Y(1));
  ASSERT_GT(Y(1) + 2 * BlockHigh(longText), Y(1.2));
  // B is lifted from its layer's top to right below A, closing the only gap; C follows B.
  const TExported::TText* a = data.Find("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Y, Y(0));
  bool liftedB = false;
  for (const TExported::TText& text : data.Texts) liftedB = liftedB || text.Y == Y(0) + shortHigh;
  EXPECT_TRUE(liftedB);
  const std::int32_t r = R();
  EXPECT_TRUE(data.HasLine({r + 45, Y(1), r + 55, Y(0) + shortHigh}));

  // Without a gap the texts stay where they were stacked.
  FColumn->FLayerTexts->At(0)->TheText = longText;
  Draw();
  bool stacked = false;
  for (const TExported::TText& text : Group("DataText").Texts) stacked = stacked || text.Y == Y(0) + BlockHigh(longText);
  EXPECT_TRUE(stacked);
}

TEST_F(LayerColumnTextsTest, TextOnLayerBottomOnlyLabelsASplitLayerOnce) {
  BindLayerSplitAtFive();
  ASSERT_TRUE(FColumn->CalcOK) << int{FColumn->CalcError};
  struct TCase {
    bool OnlyOnce;
    std::int32_t Page;
    bool HasB;
    bool HasBTop;
  };
  const TCase cases[] = {
      {true, 1, true, true},    // B starts on page 1
      {true, 2, false, false},  // and is neither written nor its depth on page 2
      {false, 2, true, false},  // without the filter it is written again
  };
  for (const TCase& c : cases) {
    Options().SetTextOnLayerBottomOnly(c.OnlyOnce);
    Draw(c.Page);
    EXPECT_EQ(Group("DataText").Find("B") != nullptr, c.HasB) << c.OnlyOnce << " " << c.Page;
    EXPECT_EQ(Group("DepthText").Find("3.00") != nullptr, c.HasBTop) << c.OnlyOnce << " " << c.Page;
    EXPECT_NE(Group("DataText").Find(c.Page == 1 ? "A" : "C"), nullptr) << c.OnlyOnce << " " << c.Page;
  }
}

// A page break inside a layer is no boundary: neither page writes the depth of the cut, at
// whatever alignment, while the layer's own boundaries keep their depths.
TEST_F(LayerColumnTextsTest, APageBreakInsideALayerGetsNoDepthText) {
  BindLayerSplitAtFive();
  ASSERT_TRUE(FColumn->CalcOK) << int{FColumn->CalcError};
  struct TCase {
    std::uint8_t Align;
    std::int32_t Page;
    std::vector<std::string> Present;
  };
  const TCase cases[] = {
      {1, 1, {"0.00", "3.00"}}, {1, 2, {"7.00"}},         {2, 1, {"0.00", "3.00"}},
      {2, 2, {"7.00", "9.00"}}, {3, 1, {"3.00"}},         {3, 2, {"7.00", "9.00"}},
  };
  for (const TCase& c : cases) {
    FColumn->FTextAlignTC = c.Align;
    Draw(c.Page);
    const TExported depths = Group("DepthText");
    EXPECT_EQ(depths.Find("5.00"), nullptr) << int{c.Align} << " page " << c.Page;
    for (const std::string& depth : c.Present)
      EXPECT_NE(depths.Find(depth), nullptr) << depth << ", " << int{c.Align} << " page " << c.Page;
  }
}

TEST_F(LayerColumnTextsTest, OnTheScreenNothingBelowTheElement) {
  Bind("BOHRUNG", kThreeLayers);
  Calculate();
  FColumn->SetYWide(Y(2) + 1);
  const auto texts = [&](TGL_DestType ADest) {
    Draw(1, ADest);
    std::string written;
    for (const TExported::TText& text : Group("DataText").Texts) written += text.Text;
    return written;
  };
  EXPECT_EQ(texts(GLDT_Screen), "A");
  EXPECT_EQ(texts(GLDT_Printer), "ABC");
}

// A recording context that notes the opaque switch at every text it records.
class TOpaqueNotingContext : public TRecordingContext {
 public:
  using TRecordingContext::TRecordingContext;
  std::vector<std::uint8_t> Seen;
  void Record(TPrimitiveBody Body) override {
    if (std::holds_alternative<TTextDraw>(Body)) Seen.push_back(GlobalTextOpaqueRect());
    TRecordingContext::Record(std::move(Body));
  }
};

TEST_F(LayerColumnTextsTest, TheOpaqueSwitchIsOffWhileDrawingAndBackAfterAFailure) {
  Bind("BOHRUNG", kThreeLayers);
  Calculate();
  for (const std::uint8_t before : {std::uint8_t{1}, std::uint8_t{0}}) {
    SetGlobalTextOpaqueRect(before);
    TOpaqueNotingContext dc(kPageWidth, kPageHeight);
    DrawOn(dc);
    ASSERT_FALSE(dc.Seen.empty());
    for (const std::uint8_t seen : dc.Seen) EXPECT_EQ(seen, 0);
    EXPECT_EQ(GlobalTextOpaqueRect(), before);
    {
      const TPrimitiveFailure failure(1);
      TRecordingContext failing(kPageWidth, kPageHeight);
      EXPECT_THROW(DrawOn(failing), EVarnikError);
    }
    EXPECT_EQ(GlobalTextOpaqueRect(), before);
  }
  SetGlobalTextOpaqueRect(1);
}

// A whole page as the recording holds it, byte for byte: drawing keeps measurements and shaped
// runs between calls, and what it records must not depend on what an earlier call left behind.
TEST_F(LayerColumnTextsTest, APageRecordsTheSameBytesEveryTime) {
  Bind("BOHRUNG", {{"2", "G", "A"}, {"5", "S", "Sand, fine"}, {"9", "U", "C"}, {"9.5", "G", "Gravel"}});
  Calculate();
  ASSERT_TRUE(FColumn->CalcOK) << int{FColumn->CalcError};
  SetLongTexts('w', {1});
  const auto recorded = [&] {
    TRecordingContext dc(kPageWidth, kPageHeight);
    TGL_DrawOptions options;
    options.OutDest = GLDT_Printer;
    FColumn->DrawToDevice(&dc, nullptr, World(), options);
    return WriteEmf(*dc.Finish(), {0, 0, kPageWidth, kPageHeight});
  };
  const std::string first = recorded();
  EXPECT_EQ(recorded(), first);
  // FNV-1a of the bytes as recorded before the drawing kept anything between calls.
  EXPECT_EQ(RecordedBytesHash(first), 3892952953559185595ull) << first.size();
}


// Every page of a column that pages by itself, with texts of one to several lines, byte for byte:
// the calculation's measuring and the pages' drawing may keep what they like between layers and
// calls, never change a page's range or what it records.
TEST_F(LayerColumnTextsTest, EveryPageOfAPagedColumnRecordsTheSameBytes) {
  static const char* const kPetro[] = {"G", "S", "U"};
  std::vector<std::vector<std::string>> layers;
  for (std::int32_t i = 1; i <= 64; ++i) {
    std::string name = "Layer " + std::to_string(i);
    for (std::int32_t k = 0; k < i % 5; ++k) name += " with a longer description, part " + std::to_string(k);
    layers.push_back({std::to_string(i), kPetro[i % 3], name});
  }
  Bind("BOHRUNG", layers);
  const auto pages = [&] {
    Calculate();
    EXPECT_TRUE(FColumn->CalcOK) << int{FColumn->CalcError};
    std::string all;
    TGClass_GraphicPage* page = FColumn->GetGraphicPage();
    for (std::int32_t p = 1; p <= FColumn->CALC_GetPageCount(); ++p) {
      if (page != nullptr) page->PageInformation.CurrentPage = p;
      TRecordingContext dc(kPageWidth, kPageHeight);
      TGL_DrawOptions options;
      options.OutDest = GLDT_Printer;
      FColumn->DrawToDevice(&dc, nullptr, World(), options);
      all += FloatToStrPoint(FColumn->GetPageBeg(p)) + "-" + FloatToStrPoint(FColumn->GetPageEnd(p)) + ":";
      all += WriteEmf(*dc.Finish(), {0, 0, kPageWidth, kPageHeight});
    }
    return all;
  };
  const std::string first = pages();
  EXPECT_GE(FColumn->CALC_GetPageCount(), 2);
  EXPECT_EQ(pages(), first);
  EXPECT_EQ(RecordedBytesHash(first), 10874504251569415350ull) << first.size();
}


// A stored alignment other than top, centre or bottom takes the translation type's, as 0 does:
// else no block is placed and the texts stand where an earlier drawing left the block top.
TEST_F(LayerColumnTextsTest, AnUnknownStoredAlignmentTakesTheTranslationTypesOnEveryDrawing) {
  Bind("BOHRUNG", kThreeLayers);
  const auto drawn = [&] {
    Draw();
    std::vector<std::string> placed;
    for (const TExported::TText& text : Group("DataText").Texts)
      placed.push_back(text.Text + "@" + std::to_string(text.X) + "," + std::to_string(text.Y));
    return placed;
  };
  const auto texts = [&](std::uint8_t AStored) {
    Options().SetTextAlignTRC(AStored);
    Calculate();
    EXPECT_TRUE(FColumn->CalcOK) << int{FColumn->CalcError};
    return drawn();
  };
  const std::vector<std::string> standard = texts(0);
  ASSERT_EQ(standard.size(), 3u);
  for (const std::uint8_t stored : {4, 255}) {
    texts(1);  // top-aligned first: its block tops stay behind in the element
    EXPECT_EQ(texts(stored), standard) << int{stored};
    EXPECT_EQ(drawn(), standard) << int{stored} << ", drawn again";
  }
}

}  // namespace
}  // namespace varnik
