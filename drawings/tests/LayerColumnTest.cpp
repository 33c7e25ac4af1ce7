// The layer column inside a test frame over objects the tests build: its class, the settings it
// reads, placement and the column width, the text space of a layer, which layers a page shows,
// and the pictures (variants of the sub layers, layer queries, merged neighbours, inclination and
// elevations).
#include "drawings/logs/LayerColumn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "drawings/logs/WellPictures.h"
#include "core/text/NumberText.h"
#include "core/util/MathFunctions.h"
#include "core/util/Messages.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/logs/LayerColumnQueries.h"
#include "drawings/logs/SubLayerParams.h"
#include "drawings/logs/VarnikObjectGraphics.h"
#include "drawings/tests/support/LayerColumnTestFrame.h"
#include "drawings/tests/support/LayerPicturesTestObject.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/elements/ElementDataServices.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/tests/ElementTestFrame.h"
#include "graphics/tests/RenderingTestSupport.h"

namespace varnik {
namespace {

// Binds test objects to a column in a test frame, lets it calculate and compares short strings:
// Pictures() gives the depth ranges, such as "0-2 2-5 5-9", and Texts() the layer texts joined by
// bars. Settings are made through Log(), Options(), Macro() and Scale() before the step that reads
// them. Calculate runs the whole calculation and leaves its result in CalcOK and CalcError, while
// CreateElementPictures just rebuilds the pictures and texts. Tests of the base line and of the
// pages set pictures by hand with SetPictures.
class LayerColumnTest : public TLayerColumnTest {
 protected:
  LayerColumnTest() : TLayerColumnTest("layer-column") {}
};

// A row holds the depth to which the layer reaches, its sign code and its text. A layer starts
// where the one before it ends, so these rows give 0-2, 2-5 and 5-9 m.
const std::vector<std::vector<std::string>> kThreeLayers = {{"2", "G", "A"}, {"5", "S", "B"}, {"9", "U", "C"}};

// ---- The class ----

TEST_F(LayerColumnTest, KeepsItsStoredBytesAndNamesItself) {
  static constexpr std::uint16_t kIDs[] = {178};
  ExpectEveryClassKeepsItsBytes(kIDs);
  EXPECT_EQ(FColumn->Ident(), GLOT_DrawLog);
  EXPECT_EQ(FColumn->GetImageIndex(), 23);
  EXPECT_EQ(FColumn->GetUserClassName(), "Borehole log (Master)");
  FColumn->IsMaster = false;
  EXPECT_EQ(FColumn->GetUserClassName(), "Borehole log");
  // A name given to the element takes the place of the class name, with or without the master
  // mark.
  FColumn->SetElementName("Bohrung");
  EXPECT_EQ(FColumn->GetUserClassName(), "Bohrung");
  FColumn->InitHelp();
  EXPECT_EQ(FColumn->HelpClassID(), 2454);
  EXPECT_EQ(FColumn->GetDefaultBasePX(), 150);
  EXPECT_EQ(FColumn->INFO_GetDepthUnitSymbol(), "m");
}

// Within a pass over the graphic the column looks its source's table up once for all its
// questions; another source, another object, a call outside a pass and the next pass look again.
TEST_F(LayerColumnTest, APassLooksTheSourceTableUpOnce) {
  Bind("BOHRUNG", kThreeLayers);
  // Returns the growth of the counter and not its value, so lookups made earlier in the test do
  // not matter.
  const auto lookups = [&](const auto& AQuestions) {
    const std::int32_t before = FServices->SourceLookups;
    AQuestions();
    return FServices->SourceLookups - before;
  };
  // Three questions that all need the source's table. The number of lookups therefore tells the
  // cases apart: 3 when nothing is kept, 1 when the first answer is kept, 0 when it was kept
  // already.
  const auto everyQuestion = [&] {
    EXPECT_EQ(FColumn->GetLogDataSourceDesc(), Log().LogDataSource()->DataSource());
    EXPECT_EQ(FColumn->GetLogDataTableDesc(), Log().LogDataSource()->DataSource());
    EXPECT_EQ(FColumn->INFO_GetDepthUnitSymbol(), "m");
  };
  // Has the same type as the bound object, so the new lookup below is caused by the object being
  // another one and not by its type. It is declared outside the block so that it outlives the
  // pass.
  const std::unique_ptr<TGClass_VarnikObject> other = NewObject("BOHRUNG");
  {
    const TGClass_Graphic::TPass pass(*FGraphic);
    EXPECT_EQ(lookups(everyQuestion), 1);
    EXPECT_EQ(lookups(everyQuestion), 0);
    // The column is not told of the change. The kept table has to be tied to the source name it
    // was found for, or the old table would go on answering.
    Log().LogDataSource()->SetDataSource("ROVU");
    EXPECT_EQ(lookups(everyQuestion), 1);
    FFrame->Objects = {other.get()};
    EXPECT_EQ(lookups(everyQuestion), 1);
    {
      // A pass opened inside another one joins it: it does not discard what the outer pass has
      // found, so no question leads to a lookup.
      const TGClass_Graphic::TPass joined(*FGraphic);
      EXPECT_EQ(lookups(everyQuestion), 0);
    }
  }
  // The block has ended and the pass with it. Nothing is kept now, and each of the three questions
  // looks the table up by itself.
  EXPECT_EQ(lookups(everyQuestion), 3);
  // A new pass starts without the table of the earlier one, although source and object are still
  // the same.
  const TGClass_Graphic::TPass next(*FGraphic);
  EXPECT_EQ(lookups(everyQuestion), 1);
}

TEST_F(LayerColumnTest, WithoutAnObjectNothingIsReadOrCalculated) {
  // A marker value: preparing without an object has to return 0 and must not touch the column
  // width.
  FColumn->TRCBSWide = 55;
  EXPECT_EQ(FColumn->PrepareCalculation(TWO_System::CreatePage(kPageWidth, kPageHeight)), 0);
  EXPECT_EQ(FColumn->TRCBSWide, 55);
  Calculate();
  EXPECT_EQ(Pictures(), "none");
  EXPECT_FALSE(FColumn->HasPict());
  EXPECT_FALSE(FColumn->CalcOK);
  struct TCase {
    double Got, Expected;
  };
  // The indices lie just outside the list, -1 before it and PictCount() behind it. Both give 0, so
  // callers at the ends of the list need no check of their own.
  const TCase cases[] = {{FColumn->PictHG(-1), 0}, {FColumn->PictLG(FColumn->PictCount()), 0},
                         {FColumn->GetMinTiefe(), 0}, {FColumn->GetMaxTiefe(), 0}, {FColumn->GetMaxTiefeParams(), 0}};
  for (const TCase& c : cases) EXPECT_EQ(c.Got, c.Expected);
  std::int32_t wide = 0, from = 0, to = 0;
  EXPECT_FALSE(FColumn->GetMinElWide(-1, wide, from, to));
  // The method writes a width even when it returns false: the 0 passed in has become 800.
  EXPECT_EQ(wide, 800);
  // The blue mark of no object, magenta with an object that has no layers.
  const auto markColour = [&] {
    TRecordingContext dc(kPageWidth, kPageHeight);
    FColumn->DrawToDevice(&dc, nullptr, TWO_System::CreatePage(kPageWidth, kPageHeight), TGL_DrawOptions{});
    const TDisplayListPtr list = dc.Finish();
    // The result is wider than a colour so that -1, for nothing drawn, cannot be mistaken for one.
    // The mark is expected to be the first thing drawn.
    return list->Primitives().empty() ? -1 : static_cast<std::int64_t>(list->StateOf(list->Primitives().front()).Pen->Color);
  };
  // Colours have red in the lowest byte, so 0xFF0000 is blue. The red mark of a failed
  // classification is accordingly 0x0000FF in a later test.
  EXPECT_EQ(markColour(), 0xFF0000);
  Bind("BOHRUNG");
  Calculate();
  EXPECT_EQ(markColour(), 0xFF00FF);
}

TEST_F(LayerColumnTest, TheGraphicAsksTheColumnForTheBoreholeVersion) {
  FFrame->BasicRecord()->SetIdent(GLOT_SObjectFrame);
  EXPECT_EQ(FGraphic->GetBoreholeVersionName(), "");
  // The frame has two columns from here on. The graphic gets its answer from the one
  // FFrame->Column names, so that has to be switched over as well.
  auto* column = FFrame->AddChild<TVersionedColumn>();
  FFrame->Column = column;
  EXPECT_EQ(FGraphic->GetBoreholeVersionName(), "V2");
  // A version name stored in the graphic goes before the column's "V2", and just the part up to
  // the tab is used.
  FGraphic->SetCOM_VersionName("V1\tW1");
  EXPECT_EQ(FGraphic->GetBoreholeVersionName(), "V1");
  // The column's own answer: no object, no version.
  EXPECT_EQ(FColumn->GetBoreholeVersionName(), "");
}

// ---- Settings, placement and the column width ----

TEST_F(LayerColumnTest, BoreholeAndTableFormPlaceTheColumnAndTexts) {
  Bind("BOHRUNG", kThreeLayers);
  Log().LogLayers()->SetLogWidth(150);
  Calculate();
  ASSERT_TRUE(FColumn->CalcOK) << int{FColumn->CalcError};
  EXPECT_EQ(Pictures(), "0-2 2-5 5-9");
  EXPECT_EQ(Texts(), "A|B|C");
  EXPECT_EQ(FColumn->TRCBSWide, 150);
  EXPECT_EQ(FColumn->BasePX(), SampleWidth() + 50);
  EXPECT_EQ(FColumn->InnerRight, FColumn->BasePX() + 150);
  // The texts start 70 to the right of the column, as the next line shows. Of the 120 taken off
  // here, 50 thus remain as a margin at the right edge.
  EXPECT_EQ(FColumn->WideForText(), FColumn->XWide() - FColumn->InnerRight - 120);
  EXPECT_EQ(FColumn->TextOriginX(), FColumn->XPos() + FColumn->InnerRight + 70);
  EXPECT_EQ(FColumn->MinXWide(), 400);
  // The depth-to field's display decimals.
  EXPECT_EQ(FColumn->FDepthDecimals,
            FObject->TABLES_FindDataStructure("SCHICHT")->GetDepthToFld()->GetLayoutUnitSystemDisplayDecimals());
  EXPECT_EQ(FFrame->Calls.back(), "CALC_ChildUpdated " + std::to_string(GLPU_Master));
  double sum = 0, thickest = 0;
  FColumn->GetSumAndMae(sum, thickest);
  // The thicknesses are 2, 3 and 4 m, which add up to 9, and the thickest is the layer from 5 to
  // 9.
  EXPECT_EQ(sum, 9);
  EXPECT_EQ(thickest, 4);
  std::int32_t wide = 0, from = 0, to = 0;
  EXPECT_TRUE(FColumn->GetMinElWide(300, wide, from, to));
  EXPECT_EQ(wide, 300);
  EXPECT_EQ(to, 9);

  // Two settings are needed: SetSetDecimals turns the user's own number on and SetDecimals gives
  // it. With the flag on, the 4 replaces the display decimals of the depth field.
  Options().SetSetDecimals(true);
  Options().SetDecimals(4);
  Log().LogGraphic()->SetDrawType(dlogdt_table);
  Calculate();
  ASSERT_TRUE(FColumn->CalcOK);
  // The table form has no sample column to the left, so just the margin of 50 remains. The texts
  // use the whole width less 20 on either side, hence XWide() - 40.
  EXPECT_EQ(FColumn->BasePX(), 50);
  EXPECT_EQ(FColumn->InnerRight, FColumn->XWide() - 20);
  EXPECT_EQ(FColumn->WideForText(), FColumn->XWide() - 40);
  EXPECT_EQ(FColumn->TextOriginX(), FColumn->XPos() + 20);
  EXPECT_EQ(FColumn->MinXWide(), 30);
  EXPECT_EQ(FColumn->FDepthDecimals, 4);
}

TEST_F(LayerColumnTest, SettingsStoredInTheTreeWinOverTheTables) {
  Bind("BOHRUNG", kThreeLayers);
  // The sign type ends up in FSignMergeTRC alone. FSignTRC and FTextTRC keep the language of the
  // layer signs, so the two must not be taken for one setting.
  Log().LogLayers()->MainLayers()->LayerSign()->SetSignType(dlogst_nen);
  Options().SetTextAlignTRC(2);
  Calculate();
  EXPECT_EQ(FColumn->FSignTRC, kLayerSignLanguage);
  EXPECT_EQ(FColumn->FTextTRC, kLayerSignLanguage);
  EXPECT_EQ(FColumn->FSignMergeTRC, dlogst_nen);
  EXPECT_EQ(FColumn->FTextAlignTC, 2);
  EXPECT_FALSE(FColumn->FNullBased);
  EXPECT_EQ(Macro().TextMacro(), "$NAME$");
  // A macro not of the user's own is the object's default one.
  Macro().SetTextType(Klartext);
  Calculate();
  // The default is read back from the macro parameter itself: the calculation writes it into the
  // tree and does not just use it in passing.
  EXPECT_EQ(Macro().TextMacro(), FColumn->GetDefaultTextMacro());
}

TEST_F(LayerColumnTest, ANewColumnWidthWidensAboutTheCentre) {
  Bind("BOHRUNG", kThreeLayers);
  Calculate();
  ASSERT_TRUE(FColumn->CalcOK);
  // The width has not changed since the calculation, so there is nothing to move and the answer is
  // false.
  EXPECT_FALSE(FColumn->SetNewBSWide());
  const std::int32_t x = FColumn->XPos(), w = FColumn->XWide(), basePX = FColumn->BasePX();
  const std::int32_t left = x + basePX, right = x + FColumn->InnerRight;
  // Cleared so that the list compared below holds just what SetNewBSWide reports, which is a
  // single move.
  FFrame->Calls.clear();
  Log().LogLayers()->SetLogWidth(115);
  EXPECT_TRUE(FColumn->SetNewBSWide());
  // The width grows from 100 to 115. The element moves 15 to the left and becomes 15 wider, so its
  // right edge stays where it was.
  EXPECT_EQ(FColumn->XPos(), x - 15);
  EXPECT_EQ(FColumn->XWide(), w + 15);
  // The 15 is odd and is split into 7 and 8. With the element 15 further left and the margin 8
  // larger, the column's left side moves by -15 + 8 = -7, and its right side by -7 + 15 = 8.
  EXPECT_EQ(FColumn->BasePX(), basePX + 8);
  EXPECT_EQ(FColumn->XPos() + FColumn->BasePX(), left - 7);
  EXPECT_EQ(FColumn->XPos() + FColumn->InnerRight, right + 8);
  EXPECT_EQ(FColumn->TRCBSWide, 115);
  EXPECT_EQ(FFrame->Calls, std::vector<std::string>{"CALC_ChildUpdated " + std::to_string(GLPU_Move)});

  // Switching to the table form keeps the texts in place: the margin shrinks to 50.
  const std::int32_t x2 = FColumn->XPos(), w2 = FColumn->XWide(), basePX2 = FColumn->BasePX();
  // The form has to be set first; SwitchDrawType then moves the element to suit the form it finds
  // in the settings.
  Log().LogGraphic()->SetDrawType(dlogdt_table);
  FColumn->SwitchDrawType();
  EXPECT_EQ(FColumn->XPos(), x2 + 50 - basePX2);
  // What the width gains, the position loses: the new right edge is x2 + w2, the same as before.
  EXPECT_EQ(FColumn->XWide(), w2 + basePX2 - 50);
}

TEST_F(LayerColumnTest, TheBaseLineFollowsTheFirstLayerOnlyInAnAutomaticRange) {
  struct TCase {
    bool AutoRange;
    double FirstTop;
    std::int32_t Expected;
  };
  // 1:100: 0.01 m per paper unit.
  const TCase cases[] = {{false, 2.5, 0}, {true, 2.5, 250}, {false, -1.5, 150}, {true, 0, 0}};
  // A first layer at 2.5 m gives 2.5 / 0.01 = 250, but just with the automatic range. One starting
  // above zero, at -1.5, needs its 150 even without it, or it would lie above the drawing's start.
  for (const TCase& c : cases) {
    SetPictures({svoldt_mainlayer});
    FColumn->FLayerPics->At(0)->HG = c.FirstTop;
    Scale().AutoRangeValue = c.AutoRange;
    EXPECT_EQ(FColumn->CalculateBasePY(TWO_System::CreatePage(kPageWidth, kPageHeight)), c.Expected)
        << c.AutoRange << " " << c.FirstTop;
  }
}

// ---- Text space and pages ----

TEST_F(LayerColumnTest, AWordWiderThanItsColumnRunsOverAndOnlyAColumnWithoutRoomFails) {
  Bind("BOHRUNG", kThreeLayers);
  Calculate();
  ASSERT_TRUE(FColumn->CalcOK);
  const TWO_System world = TWO_System::CreatePage(kPageWidth, kPageHeight);
  TMeasuringContext dc;
  std::string text;
  // The text comes back through the last argument. This first call with an ordinary text is the
  // measure for the wide and the narrow case below.
  EXPECT_TRUE(FColumn->CalculatePlace(&dc, world, 0, 0, text));
  EXPECT_EQ(text, "A");
  EXPECT_GT(FColumn->ScreenTextBlockHigh, 0);
  // One word wider than the column: the word break cannot help, the word runs over and the page
  // breaking goes on.
  FColumn->FLayerTexts->At(1)->TheText = std::string(400, 'W');
  EXPECT_TRUE(FColumn->CalculatePlace(&dc, world, 1, 0, text));
  EXPECT_GT(FColumn->RealMLineTextXWide, FColumn->WideForText());
  FColumn->CalcDraw(&dc);
  EXPECT_TRUE(FColumn->CalcOK) << int{FColumn->CalcError};
  // A column that leaves no width for texts places none: the page breaking stops at that layer.
  FColumn->SetXWide(FColumn->InnerRight + 120);
  // The element was made just 120 wider than InnerRight, which is exactly what the text width
  // takes off, so 0 is left.
  ASSERT_LE(FColumn->WideForText(), 0);
  EXPECT_FALSE(FColumn->CalculatePlace(&dc, world, 0, 0, text));
  FColumn->FLayerTexts->At(2)->TheText.clear();
  EXPECT_TRUE(FColumn->CalculatePlace(&dc, world, 2, 0, text)) << "an empty text needs no room";
  // The last text is empty by now, but the first two still need room, so breaking stops at the
  // first layer and reports error 3.
  FColumn->CalcDraw(&dc);
  EXPECT_FALSE(FColumn->CalcOK);
  EXPECT_EQ(FColumn->CalcError, 3);
}

TEST_F(LayerColumnTest, WhichLayersAPageShows) {
  Bind("BOHRUNG");
  SetPictures({svoldt_mainlayer, svoldt_mainlayer, svoldt_nodraw, svoldt_mainlayer});
  // Set by hand in place of a calculation, because the pictures come from SetPictures and no
  // calculation has run.
  FColumn->CalcOK = true;
  // A master breaking by its pictures: the flexible page's pictures, not drawn ones left out.
  FPages.PageCount = 2;
  // The pairs are the first and last picture of a page, both included. Page 1 has 0 to 2, of which
  // 2 is not drawn, and page 2 has just picture 3.
  FPages.PagePictures = {{0, 2}, {3, 3}};
  EXPECT_EQ(FColumn->PagePictures(1), (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(FColumn->PagePictures(2), (std::vector<std::int32_t>{3}));
  EXPECT_TRUE(FColumn->PagePictures(3).empty());
  // With user breaks of 5 m every picture clipped to the page: one that ends at the page start
  // or begins at its end is not shown.
  Scale().UserBreakValue = true;
  Scale().UserBreakByValue = 5;
  // Page n now covers the depths from 5 * (n - 1) to 5 * n. Page 3, from 10 to 15 m, stays empty
  // because the picture not drawn is left out here too. Page 4 has an answer although FPages
  // counts two pages, so its ranges are not used with user breaks.
  EXPECT_EQ(FColumn->PagePictures(2), (std::vector<std::int32_t>{1}));
  EXPECT_EQ(FColumn->PagePictures(3), (std::vector<std::int32_t>{}));
  EXPECT_EQ(FColumn->PagePictures(4), (std::vector<std::int32_t>{3}));
}

// ---- Pictures ----

TEST_F(LayerColumnTest, SubLayerVariantsByObjectType) {
  struct TCase {
    const char* Type;
    const char* CodeField;
    bool DrawSubLayers;
    bool Components;
  };
  // Components need the code field that belongs to the object type: SUBLAYTP for ENISOBOR and SART
  // for ABDBSEP3. Each type is also tried with the other's field, which gives none. The lower-case
  // "enisobor" shows that the type is compared without regard to case.
  const TCase cases[] = {
      {"enisobor", "SUBLAYTP", true, true},  {"ENISOBOR", "SART", true, false}, {"ABDBSEP3", "SART", true, true},
      {"ABDBSEP3", "SUBLAYTP", true, false}, {"BOVUDERO", "SART", true, false}, {"BOHRUNG", "SART", true, false},
      {"ENISOBOR", "SUBLAYTP", false, false},
  };
  Log().LogDataSource()->SetDataSource("ROVU");
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Type) + " " + c.CodeField);
    TGClass_VarnikObject& object = Bind(c.Type);
    // The row with LAYERCNTR 0 is the layer itself. The next one has the same LAYERID with counter
    // 1 and is a part of it from 3 to 4 m, so it must not appear as a picture of its own and the
    // result stays "0-10".
    Row(object, "ROVU", {{"LAYERID", "1"}, {"LAYERCNTR", "0"}, {"DEPTHTO", "10"}, {"PETRO", "G"}});
    Row(object, "ROVU", {{"LAYERID", "1"}, {"LAYERCNTR", "1"}, {"DEPTHFROM", "3"}, {"DEPTHTO", "4"}, {c.CodeField, "SY"}});
    SubLayers().SetDrawSubLayers(c.DrawSubLayers);
    FColumn->CreateElementPictures();
    EXPECT_EQ(Pictures(), "0-10");
    EXPECT_EQ(FColumn->FComponentPics != nullptr, c.Components);
    if (c.Components) {
      EXPECT_EQ(FColumn->FComponentPics->Count(), 1);
      EXPECT_EQ(FColumn->FComponentPics->ATRCDrv, kLayerSignLanguage);
    }
  }
}

TEST_F(LayerColumnTest, InterbeddingLimitsByObjectType) {
  TGClass_SubLayersVUDEROParams& vudero = *SubLayers().SubLayersVUDERO()->SubLayersVUDEROParams();
  vudero.SetMaxAnzahl(7);
  vudero.SetMinProzent(15);
  SubLayers().SubLayersG1()->SubLayersG1Interbedding()->SubLayersG1InterbeddingParams()->SetMaxAnzahl(5);
  struct TCase {
    const char* Type;
    std::uint8_t MaxInterCount, MinInterPercent;
  };
  // All the limits are set before the loop and stay set. The types must therefore read their own:
  // BOVUDERO takes 7 and 15, G1BORLOG takes 5 and keeps 10 percent, and BOHRUNG keeps 3 and 10
  // although the others were changed.
  const TCase cases[] = {{"bovudero", 7, 15}, {"G1BORLOG", 5, 10}, {"BOHRUNG", 3, 10}};
  for (const TCase& c : cases) {
    Bind(c.Type, kThreeLayers);
    FColumn->CreateElementPictures();
    ASSERT_NE(FColumn->FLayerPics, nullptr) << c.Type;
    EXPECT_EQ(FColumn->FLayerPics->MaxInterCount, c.MaxInterCount) << c.Type;
    EXPECT_EQ(FColumn->FLayerPics->MinInterPercent, c.MinInterPercent) << c.Type;
    EXPECT_EQ(FColumn->FLayerPics->ATRCDrv, kLayerSignLanguage);
  }
}

TEST_F(LayerColumnTest, LayerQueriesWithoutTheirOperationsGiveNoPictures) {
  Log().LogDataSource()->SetSignSourceType(dlogsst_query);
  struct TCase {
    const char* Type;
    TSVQ_ClassError Error;
  };
  // The object type is checked before the operations. BOHRUNG fails for its type, while the two
  // types that allow layer queries get further and fail because no operations are registered.
  const TCase cases[] = {{"BOHRUNG", vlqce_loctype}, {"ABDBSEP3", vlqce_classfile}, {"g1borlog", vlqce_classfile}};
  for (const TCase& c : cases) {
    Bind(c.Type, kThreeLayers);
    FColumn->CreateElementPictures();
    EXPECT_EQ(Pictures(), "none") << c.Type;
    EXPECT_EQ(FColumn->FClassError, c.Error) << c.Type;
  }
  // A calculation that fails on a classification draws the red mark.
  Calculate();
  TRecordingContext dc(kPageWidth, kPageHeight);
  FColumn->DrawToDevice(&dc, nullptr, TWO_System::CreatePage(kPageWidth, kPageHeight), TGL_DrawOptions{});
  const TDisplayListPtr list = dc.Finish();
  ASSERT_FALSE(list->Primitives().empty());
  EXPECT_EQ(list->StateOf(list->Primitives().front()).Pen->Color, 0x0000FFu);

  // Registered operations classify; another type still is no layer-query type.
  std::unique_ptr<ILayerColumnQueries> saved = RegisterLayerColumnQueries(std::make_unique<TCountingQueries>());
  Bind("ABDBSEP3", kThreeLayers);
  FColumn->CreateElementPictures();
  // The ranges come from the registered queries and not from the bound layers, which would give
  // 0-2, 2-5 and 5-9.
  EXPECT_EQ(Pictures(), "0-1 1-2 2-3");
  EXPECT_EQ(FColumn->FClassError, vlqce_OK);
  Bind("BOHRUNG", kThreeLayers);
  FColumn->CreateElementPictures();
  EXPECT_EQ(FColumn->FClassError, vlqce_loctype);
  // The registration is global, so the former queries are put back for the tests that follow.
  RegisterLayerColumnQueries(std::move(saved));
}

TEST_F(LayerColumnTest, EqualNeighboursMergeWhenReduced) {
  struct TCase {
    const char* Name;
    TLogDrawType Form;
    bool DrawData;
    std::vector<std::vector<std::string>> Layers;
    const char* Pictures;
    const char* Texts;
  };
  // Neighbours merge when nothing drawn tells them apart. In the first row the three G layers
  // become 0-9, while the last stays apart by its sign S despite the same text. With texts not
  // drawn, "B" no longer matters and "A" of the first layer is kept. The table form draws no
  // signs, so G and S merge there.
  const TCase cases[] = {
      {"equal signs and texts", dlogdt_Borhole, true, {{"2", "G", "A"}, {"5", "G", "A"}, {"9", "G", "A"}, {"10", "S", "A"}},
       "0-9 9-10", "A|A"},
      {"texts differ", dlogdt_Borhole, true, {{"2", "G", "A"}, {"5", "G", "B"}}, "0-2 2-5", "A|B"},
      {"texts not drawn", dlogdt_Borhole, false, {{"2", "G", "A"}, {"5", "G", "B"}}, "0-5", "A"},
      {"table form compares texts", dlogdt_table, true, {{"2", "G", "A"}, {"5", "S", "A"}}, "0-5", "A"},
  };
  Macro().SetReduce(true);
  for (const TCase& c : cases) {
    Bind("BOHRUNG", c.Layers);
    Log().LogGraphic()->SetDrawType(c.Form);
    Options().SetDrawData(c.DrawData);
    FColumn->CreateElementPictures();
    EXPECT_EQ(Pictures(), c.Pictures) << c.Name;
    EXPECT_EQ(Texts(), c.Texts) << c.Name;
  }
  // The check without reduction uses the layers of the first case, which then stay four separate
  // pictures.
  Macro().SetReduce(false);
  Bind("BOHRUNG", cases[0].Layers);
  Log().LogGraphic()->SetDrawType(dlogdt_Borhole);
  FColumn->CreateElementPictures();
  EXPECT_EQ(Pictures(), "0-2 2-5 5-9 9-10");
}

TEST_F(LayerColumnTest, InclinationScaleFactorAndElevations) {
  Bind("BOHRUNG", kThreeLayers);
  Scale().UseAngleInGraphicValue = true;
  // The depths 2, 5 and 9 are multiplied by 0.5 and give 1, 2.5 and 4.5.
  Scale().AngleFactorValue = 0.5;
  FColumn->CreateElementPictures();
  EXPECT_EQ(Pictures(), "0-1 1-2.5 2.5-4.5");
  // The angle factor keeps its 0.5 but no longer counts once its use is off. Otherwise the factor
  // 2 would be cancelled by it and the depths would stay as they were, not become 4, 10 and 18.
  Scale().UseAngleInGraphicValue = false;
  Scale().ScaleFactorValue = 2;
  FColumn->CreateElementPictures();
  EXPECT_EQ(Pictures(), "0-4 4-10 10-18");
  Scale().ScaleFactorValue = 1;

  // A reference elevation 2 m above the object's: an empty first picture and text.
  FColumn->CreateElementPictures();
  // Works on the lists that CreateElementPictures has just built and changes them in place, so
  // they are rebuilt before each call. The layers move down by 2 m: 0-2 becomes 2-4, 2-5 becomes
  // 4-7 and 5-9 becomes 7-11.
  FColumn->CalcElevations(102);
  EXPECT_EQ(Pictures(), "0-2 2-4 4-7 7-11");
  EXPECT_EQ(Texts(), "|A|B|C");
  EXPECT_EQ(FColumn->FLayerTexts->At(0)->LG, -1);
  // The added text stands for no layer and has no record, so code that walks FLayerTexts has to
  // expect null here. The real layers move up by one index.
  EXPECT_EQ(FColumn->FLayerTexts->At(0)->LayerRecord, nullptr);
  // Below the object's elevation no text is added.
  FColumn->CreateElementPictures();
  // The object lies at 100, as the 2 m for 102 show, so 99 is 1 m below it and leaves no gap to
  // fill at the top.
  FColumn->CalcElevations(99);
  EXPECT_EQ(Texts(), "A|B|C");
}

}  // namespace
}  // namespace varnik
