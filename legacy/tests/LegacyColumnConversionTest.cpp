// The column records of older graphics converted into the parameter trees of the current
// columns: the data-source rule, the widths and ranges that depend on a stored 0, the lines
// the samples table drops, the data sequence's axes and pre-selections, the well's table
// texts; each converted tree saved and reloaded unchanged.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "drawings/dataseq/DataSequenceColumn.h"
#include "drawings/dataseq/DataSequenceOptions.h"
#include "drawings/dataseq/DataSequenceSeries.h"
#include "drawings/layerqueries/LogLayerQuerySettings.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/logs/DepthScaleParams.h"
#include "drawings/logs/GroundwaterColumnParams.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/logs/SamplesColumnParams.h"
#include "drawings/logs/SymbolLog.h"
#include "drawings/logs/WellColumnParameters.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/axes/AxisParts.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/tests/StoredBytesCheck.h"
#include "legacy/LegacyStreamClasses.h"
#include "legacy/graphics/LegacyColumnConversion.h"
#include "legacy/graphics/LegacyColumnRecords.h"
#include "legacy/graphics/LegacyStyleConversion.h"
#include "legacy/tests/support/LegacyDrawRecordStreams.h"
#include "model/tables/Selectors.h"

namespace varnik {
namespace {

using namespace legacytest;

class LegacyColumnConversionTest : public TDrawingTest {
 protected:
  // Registration runs in the constructor, hence again for each test of this fixture and of the one
  // derived from it, and before a test body reads a record.
  LegacyColumnConversionTest() : TDrawingTest("legacy-columns") { RegisterLegacyStreamClasses(); }

  // The record read inline from the bytes, V set to minor as a graphic's header sets it.
  template <typename R>
  R ReadRecord(const std::string& bytes, std::uint8_t minor) {
    // The stream gets its own copy of the bytes, so the string passed in may be a temporary.
    TVarnikStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    TSReader reader(stream);
    // String mode and minor version must be set before Read. The record is read without the
    // graphic around it, so no header has supplied the version on which the stored layout depends.
    reader.StreamStringMode = 0;
    reader.LoadVersionLo = minor;
    R record;
    record.Read(reader);
    // Bytes left over mean that the record's reading and the test's writing disagree about the
    // layout. It is an EXPECT because gtest's fatal checks can be used only in functions that
    // return void; the record is returned even after a failure.
    EXPECT_EQ(reader.Remaining(), 0) << "bytes left unread";
    return record;
  }

  // Saved and loaded again, the converted tree writes the same bytes.
  template <typename T>
  void ExpectReloadedUnchanged(T& AParams) {
    // Comparing whole byte strings also covers values that the test does not check one by one. It
    // shows that saving and loading agree, not that the conversion was right, so the tests check
    // the converted values separately.
    const auto loaded = StreamRoundTrip(AParams);
    EXPECT_EQ(SavedBytes(*loaded), SavedBytes(AParams)) << AParams.ClassName();
  }
};

// A line as the shared line mapping makes it, to compare the column's lines with.
struct TLineForm {
  // A plain copy of three properties, so forms can be compared by value after the line they came
  // from is gone. The defaulted comparison needs all three to be equal.
  std::uint8_t Style;
  std::int32_t Color;
  std::uint8_t Width;
  bool operator==(const TLineForm&) const = default;
};

TLineForm FormOf(const TGClass_Line& line) { return {line.Style(), line.Color(), line.Width()}; }

// Runs one record line through the shared mapping and notes the result. Tests that compare with it
// check which stored line reaches which target, and need not change when the mapping of pens,
// colours or widths does.
TLineForm ConvertedForm(const TGLBT_BaseLineParam& legacy) {
  auto line = TG_Varnik::CreateRoot<TGClass_Line>();
  ConvertLegacyLine(legacy, *line);
  return FormOf(*line);
}

// Callers pass a different pen, colour and width for each line of a record, so that two lines that
// were mixed up cannot compare equal by chance through the colour.
TGLBT_BaseLineParam LegacyLine(std::int16_t penInd, std::uint32_t color, std::int16_t width) {
  TGLBT_BaseLineParam line;
  line.PenInd = penInd;
  line.PenColor = color;
  line.PenWidth = width;
  return line;
}

// The same rule holds for layer, groundwater and symbol columns: with ActTabAuto set, the data
// source is empty, and otherwise it is the stored table name.
TEST_F(LegacyColumnConversionTest, DataSourceIsEmptyWhenTheColumnFindsItsTable) {
  const struct {
    bool ActTabAuto;
    const char* expected;
  } cases[] = {{true, ""}, {false, "BOHRUNG"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ActTabAuto);
    TGLPG_EDinColDP layer;
    layer.ActTabAuto = c.ActTabAuto;
    // The name is filled in both cases, so an empty result is due to the flag and not to a missing
    // name.
    layer.ActTabDesc = "BOHRUNG";
    auto log = TG_Varnik::CreateRoot<TGClass_Log>();
    ConvertLegacyLogParams(layer, *log);
    EXPECT_EQ(log->LogDataSource()->DataSource(), c.expected);

    TGLPG_EGrundwDP water;
    water.ActTabAuto = c.ActTabAuto;
    water.ActTabDesc = "BOHRUNG";
    auto gwater = TG_Varnik::CreateRoot<TGClass_GWater>();
    ConvertLegacyGWaterParams(water, *gwater);
    EXPECT_EQ(gwater->GWaterDataSource()->DataSource(), c.expected);

    TGLPG_ESonderDP special;
    special.ActTabAuto = c.ActTabAuto;
    special.ActTabDesc = "BOHRUNG";
    auto symbols = TG_Varnik::CreateRoot<TGClass_SymbolLog>();
    ConvertLegacySymbolLogParams(special, *symbols);
    EXPECT_EQ(symbols->SymbolLogDataSource()->DataSource(), c.expected);
  }
}

TEST_F(LegacyColumnConversionTest, LayerLogWidthIsAutomaticOnlyForAStoredZero) {
  // Taken from a fresh tree instead of being written as a number, so the case of a stored 0
  // follows the default if that changes.
  const std::int16_t defaultWidth = TG_Varnik::CreateRoot<TGClass_LogLayers>()->LogWidth();
  // A stored 0 turns the automatic width on and leaves the default width in place. Other numbers
  // turn it off and are taken as they are, even -4: the test is for zero, not for a positive
  // width.
  const struct {
    std::int16_t TrcDrvBSWide;
    bool autoWidth;
    std::int16_t width;
  } cases[] = {{0, true, defaultWidth}, {35, false, 35}, {-4, false, -4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.TrcDrvBSWide);
    TGLPG_EDinColDP layer;
    layer.TrcDrvBSWide = c.TrcDrvBSWide;
    auto log = TG_Varnik::CreateRoot<TGClass_Log>();
    // Switched off beforehand, so that the automatic width expected for a stored 0 must have been
    // set by the conversion.
    log->LogLayers()->SetLogWidthAuto(false);
    ConvertLegacyLogParams(layer, *log);
    EXPECT_EQ(log->LogLayers()->LogWidthAuto(), c.autoWidth);
    EXPECT_EQ(log->LogLayers()->LogWidth(), c.width);
  }
}

TEST_F(LegacyColumnConversionTest, LayerLogKindsByTheirStoredNumbers) {
  // One number is put into four fields, each with its own range of known values. The last row
  // shows the fallbacks for an unknown number: 200 gives the same results as 0. The numbers 4 and
  // 5 are known to the sign type alone, so the other three results fall back there as well.
  const struct {
    std::uint8_t stored;
    TLayerSignType sign;
    TLogTableType table;
    TLayerQueryType query;
    TLayerQueryOperationType operation;
  } cases[] = {
      {0, dlogst_auto, dlogtt_table, dloglqt_operation, dloglct_classification},
      {1, dlogst_merge, dlogtt_rectangle, dloglqt_singlequery, dloglct_classification},
      {2, dlogst_nen, dlogtt_roundrectangle, dloglqt_operation, dloglct_generalisation},
      {3, dlogst_maincols, dlogtt_circle, dloglqt_operation, dloglct_profiletype},
      {4, dlogst_firstmainprozent, dlogtt_table, dloglqt_operation, dloglct_classification},
      {5, dlogst_mainprozent, dlogtt_table, dloglqt_operation, dloglct_classification},
      {200, dlogst_auto, dlogtt_table, dloglqt_operation, dloglct_classification},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.stored));
    TGLPG_EDinColDP layer;
    layer.TrcDrvBSArt = c.stored;
    layer.TabUmrType = c.stored;
    layer.SVQueryType = c.stored;
    layer.ColDrawType = c.stored;
    auto log = TG_Varnik::CreateRoot<TGClass_Log>();
    // A single query keeps the operation type the target had.
    log->LogDataSource()->LayerQuery()->LayerQueryOperation()->SetOperationType(dloglct_classification);
    ConvertLegacyLogParams(layer, *log);
    EXPECT_EQ(log->LogLayers()->MainLayers()->LayerSign()->SignType(), c.sign);
    EXPECT_EQ(log->LogGraphic()->LogTable()->TableType(), c.table);
    // The draw type has just two outcomes here: 1 gives the borehole and every other number of the
    // table, 200 included, gives the table.
    EXPECT_EQ(log->LogGraphic()->DrawType(), c.stored == 1 ? dlogdt_Borhole : dlogdt_table);
    TGClass_LogLayerQuery& query = *log->LogDataSource()->LayerQuery();
    EXPECT_EQ(query.LayerQueryType(), c.query);
    EXPECT_EQ(query.LayerQueryOperation()->OperationType(), c.operation);
  }
}

TEST_F(LegacyColumnConversionTest, LayerLogQueryLayersTextAndLines) {
  TGLPG_EDinColDP layer;
  layer.SignSVQuery = true;
  layer.SVQueryType = 1;
  layer.SVQueryField = "SCHICHT.PETRO";
  layer.SVQueryDef = "PETRO = 'G'";
  // The values are spread over the converted sign: the table name, 12 as the index of main sign 1,
  // 34 as that of main sign 2, then the sign colour and the background colour. Main signs are
  // counted from 1.
  layer.SVQuerySign = {"VARNDEF", 12, 34, 0x0000FF, 0x00FF00};
  // The placeholder at the start of the file name is carried over as text; the check further down
  // expects it unexpanded.
  layer.SVQueryFile = "$%VARNIKROOT$\\Q.VLQ";
  layer.SVQueryID = 7;
  layer.NoDrawCol = true;
  layer.TrcDrvBS = 4;
  layer.WhatSignUse = 2;
  layer.SignLineWide = 3;
  layer.BSTransparent = true;
  layer.KSDraw = true;
  layer.KSColor = 0x123456;
  layer.LNGrenze = LegacyLine(1, 0x0000AA, 2);
  layer.LNRand = LegacyLine(2, 0x00AA00, 1);
  layer.LNAnstrich = LegacyLine(3, 0xAA0000, 4);
  layer.TXWhat = static_cast<TWB_WhatText>(3);
  layer.TXFormel = "[PETRO]";
  layer.IgnDBBS = true;
  layer.TXReducEqual = true;
  layer.TXTeufeNN = true;
  layer.TrcDrvTxAlign = 2;
  auto log = TG_Varnik::CreateRoot<TGClass_Log>();
  ConvertLegacyLogParams(layer, *log);

  // The record has the single query selected, yet the operation's file and number are converted
  // too. Both halves of the query are filled whichever of them is in use.
  TGClass_LogDataSource& source = *log->LogDataSource();
  EXPECT_EQ(source.SignSourceType(), dlogsst_query);
  TGClass_LogLayerSingleQuery& single = *source.LayerQuery()->LayerSingleQuery();
  EXPECT_EQ(single.QueryField(), "SCHICHT.PETRO");
  EXPECT_EQ(single.QueryDefinition(), "PETRO = 'G'");
  TGClass_GraphicSign& sign = *single.QuerySign();
  EXPECT_EQ(sign.SignDefs()->SignTab(), "VARNDEF");
  EXPECT_EQ(sign.SignDefs()->MainSign(1)->Index(), 12);
  EXPECT_EQ(sign.SignDefs()->MainSign(1)->Intensity(), 1);
  EXPECT_EQ(sign.SignDefs()->MainSign(2)->Index(), 34);
  EXPECT_EQ(sign.SignDefs()->MainSign(2)->Intensity(), 1);
  EXPECT_EQ(sign.Colors()->SignColor(), 0x0000FF);
  EXPECT_EQ(sign.Colors()->BackColor(), 0x00FF00);
  // The stored sign names no such flag in its initialiser. The conversion has to mark the colours
  // as user-defined along with setting them.
  EXPECT_TRUE(sign.Colors()->UserDefined());
  EXPECT_EQ(source.LayerQuery()->LayerQueryOperation()->OperationFile(), "$%VARNIKROOT$\\Q.VLQ");
  EXPECT_EQ(source.LayerQuery()->LayerQueryOperation()->OperationID(), 7);

  TGClass_LogLayers& layers = *log->LogLayers();
  // The meaning is turned round: the record stores that the column is not drawn, the tree stores
  // that the layers are drawn.
  EXPECT_FALSE(layers.DrawLayers());
  EXPECT_EQ(layers.LogTRC(), 4);
  EXPECT_TRUE(layers.MainLayers()->Transparent());
  EXPECT_EQ(layers.MainLayers()->SignPenWidth(), 3);
  EXPECT_EQ(layers.MainLayers()->LayerSignLevel()->MergedLevel(), 2);
  TGClass_LogSpecialElements& special = *log->LogGraphic()->LogSpecialElements();
  EXPECT_TRUE(special.LogPlasticity()->DrawPlasticity());
  EXPECT_EQ(special.LogPlasticity()->LineType()->Color(), 0x123456);

  // Each line by the record's line the column reads it from.
  const TLineForm boundary = ConvertedForm(layer.LNGrenze), side = ConvertedForm(layer.LNRand),
                  tick = ConvertedForm(layer.LNAnstrich);
  const TGClass_LogTable& table = *log->LogGraphic()->LogTable();
  // Three stored lines feed eight targets. LNGrenze goes to both boundaries and the bottom line,
  // LNRand to both sides and the centre line, LNAnstrich to the ticks of the table and of the
  // text. A change to one stored line therefore shows in several places of the drawing.
  const struct {
    const TGClass_Line* line;
    TLineForm expected;
  } lines[] = {
      {layers.MainLayers()->LayerBorders()->Boundaries(), boundary},
      {layers.MainLayers()->LayerBorders()->Sides(), side},
      {special.LogLines()->CenterLine(), side},
      {special.LogLines()->BottomLine(), boundary},
      {table.Boundaries(), boundary},
      {table.Sides(), side},
      {table.Ticks(), tick},
      {log->LogText()->LogTextOptions()->TextTicks(), tick},
  };
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    // The table has no names, so the trace gives the row's index, counted from 0: 3 is the bottom
    // line.
    SCOPED_TRACE(i);
    EXPECT_EQ(FormOf(*lines[i].line), lines[i].expected);
  }

  // The text settings come from fields with quite different names: TXTeufeNN gives the absolute
  // depth, IgnDBBS the ignored backslashes and TXReducEqual the reduction. The stored text kind 3
  // is passed on as the same number.
  TGClass_LogText& text = *log->LogText();
  EXPECT_TRUE(text.LogTextOptions()->AbsoluteDepth());
  EXPECT_EQ(text.LogTextOptions()->TextAlignTRC(), 2);
  EXPECT_EQ(text.LogTextMacro()->TextType(), 3);
  EXPECT_EQ(text.LogTextMacro()->TextMacro(), "[PETRO]");
  EXPECT_TRUE(text.LogTextMacro()->IgnoreBackSlashInDBFields());
  EXPECT_TRUE(text.LogTextMacro()->Reduce());
  ExpectReloadedUnchanged(*log);
}

TEST_F(LegacyColumnConversionTest, LayerLogFontIsOpaqueByItsFlagAndCentredWhenRotated) {
  // The default alignment is read from a fresh tree, since an unrotated font must keep whatever
  // the target had.
  const std::uint16_t defaultAlign = TG_Varnik::CreateRoot<TGClass_LogText>()->Schriftart()->TextAlign();
  // lfEscapement counts tenths of a degree, as in the Windows LOGFONT. 900 is a quarter turn and
  // changes the alignment to 6; 3600 is a full turn, so the text is upright again and the
  // alignment stays. Testing for non-zero alone would get the last case wrong.
  const struct {
    std::int32_t escapement;
    bool opaque;
    std::uint16_t align;
  } cases[] = {{0, false, defaultAlign}, {900, true, 6}, {3600, false, defaultAlign}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.escapement);
    TGLPG_EDinColDP layer;
    layer.TXFont.lfEscapement = c.escapement;
    layer.TXFontOpaque = c.opaque;
    layer.TXFontC = 0x0000C0;
    auto log = TG_Varnik::CreateRoot<TGClass_Log>();
    ConvertLegacyLogParams(layer, *log);
    const TGClass_Font& font = *log->LogText()->Schriftart();
    EXPECT_EQ(font.FontColor(), 0x0000C0);
    // The record stores opaque and the tree stores transparent, so the flag is inverted on the
    // way.
    EXPECT_EQ(font.Transparent(), !c.opaque);
    EXPECT_EQ(font.TextAlign(), c.align);
  }
}

// Transfer options of the given table types, each with its own key "K<type>".
std::string TransferOptions(std::initializer_list<std::uint8_t> tabTypes) {
  // Writes the collection as the reader expects it: its class code, the number of options, then
  // the options themselves. The count has to match the options that follow.
  TLegacyStreamWriter w;
  w.Code(kLegacyCollectionCode).Int32(static_cast<std::int32_t>(tabTypes.size()));
  // The alignment is the option's position in the list, counted from 1. It is what tells two
  // options of the same type apart, because their keys are equal: in 4, 5, 6, 5 both fives have
  // the key K5, but the alignments 2 and 4.
  std::uint8_t align = 1;
  for (std::uint8_t tabType : tabTypes) {
    TWBO_DSTransOpt option;
    option.TabType = tabType;
    option.UseText = false;
    option.TransKey = "K" + std::to_string(tabType);
    option.TxAlign = align++;
    WriteTransOpt(w, option);
  }
  return w.Take();
}

TEST_F(LegacyColumnConversionTest, WellTableTextsTakeTheFirstOptionOfTheirTableType) {
  TGLPG_EAusbauDP stored;
  TLegacyStreamWriter w;
  // No option for the filter table (8); table 5 twice: the first counts.
  const auto well = ReadRecord<TGLPG_EAusbauDP>(
      WriteWellColumn(w, stored, 15, TransferOptions({4, 5, 6, 5, 7, 2})).Take(), 15);
  auto params = TG_Varnik::CreateRoot<TGClass_Well>();
  ConvertLegacyWellParams(well, *params);
  // An untouched tree to compare with: the column without a stored option must keep all its
  // defaults.
  const auto defaults = TG_Varnik::CreateRoot<TGClass_Well>();
  const TGClass_WellText& text = *params->WellText();
  // The macro alone could not show which of the two options of type 5 was used, as both say K5.
  // Alignment 2 is that of the first; the second would give 4. Type 7 stands fifth in the list,
  // hence its 5.
  const struct {
    std::int32_t ident;
    bool converted;
    const char* macro;
    std::uint8_t align;
  } cases[] = {
      {TGClass_WellText::TextBoreholeIdent, true, "K4", 1},   {TGClass_WellText::TextBackfillIdent, true, "K5", 2},
      {TGClass_WellText::TextWellDesignIdent, true, "K6", 3}, {TGClass_WellText::TextSpecialIdent, true, "K7", 5},
      {TGClass_WellText::TextFilterIdent, false, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ident);
    const TGClass_WellTableText& column = *text.Column(c.ident);
    if (!c.converted) {
      // SavedBytes takes a non-const reference, while the column is reached through a const one.
      // The cast is allowed because the tree itself was not created const. The saved bytes compare
      // the whole column, not just the four values checked below.
      EXPECT_EQ(SavedBytes(const_cast<TGClass_WellTableText&>(column)),
                SavedBytes(*defaults->WellText()->Column(c.ident)));
      continue;
    }
    // Follows UseText, which is false in all the stored options. The key is still taken over as
    // the macro although the text is not drawn.
    EXPECT_FALSE(column.DrawText());
    EXPECT_EQ(column.TextType(), wtmt_user);
    EXPECT_EQ(column.TextMacro(), c.macro);
    EXPECT_EQ(column.TickAlign(), c.align);
  }
  EXPECT_TRUE(text.WellTextOptions()->DrawData());
  ExpectReloadedUnchanged(*params);
}

TEST_F(LegacyColumnConversionTest, WellConstantWidthOnlyFromAStoredWidth) {
  // The stored width is multiplied by ten: 3 becomes 30 and 255 becomes 2550, which no longer fits
  // into the byte it came from. A stored 0 means no constant width and leaves the target's number
  // alone.
  const struct {
    std::uint8_t ASBHorConst;
    bool useConstant;
    std::uint16_t width;
  } cases[] = {{0, false, 55}, {3, true, 30}, {255, true, 2550}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.ASBHorConst));
    TGLPG_EAusbauDP stored;
    stored.ASBHorConst = c.ASBHorConst;
    stored.ASBHorScale = 25;
    stored.ASBHorScaleKorr = 20;
    TLegacyStreamWriter w;
    const auto well = ReadRecord<TGLPG_EAusbauDP>(WriteWellColumn(w, stored, 15).Take(), 15);
    auto params = TG_Varnik::CreateRoot<TGClass_Well>();
    // Both values are preset so that the outcome can be traced: 55 must survive a stored 0, and
    // the flag must be turned on by the conversion for 3 and 255.
    params->WellHorScale()->SetUseConstantWide(false);
    params->WellHorScale()->SetConstantWide(55);
    ConvertLegacyWellParams(well, *params);
    EXPECT_EQ(params->WellHorScale()->UseConstantWide(), c.useConstant);
    EXPECT_EQ(params->WellHorScale()->ConstantWide(), c.width);
    // Scale and percentage are taken over unchanged, without the factor of ten that applies to the
    // constant width.
    EXPECT_EQ(params->WellHorScale()->Scale(), 25);
    EXPECT_EQ(params->WellHorScale()->BoreHolePercent(), 20);
  }
}

TEST_F(LegacyColumnConversionTest, WellGraphicAndPiezometers) {
  TGLPG_EAusbauDP stored;
  stored.HideBohrl = true;
  stored.ASBLineWide = 3;
  stored.ASBWandColor = 0x808080;
  stored.ASBAutoDist = false;
  // All nine offsets differ, so an index that is off by one shows. The last is negative to prove
  // that the sign is kept.
  stored.ASBDistanzen = {1, 2, 3, 4, 5, 6, 7, 8, -9};
  // The record counts from 0 and the tree from 1, so HideRT[0] hides piezometer 1 and HideRT[8]
  // hides piezometer 9.
  stored.HideRT[0] = true;
  stored.HideRT[8] = true;
  TLegacyStreamWriter w;
  const auto well = ReadRecord<TGLPG_EAusbauDP>(WriteWellColumn(w, stored, 15).Take(), 15);
  auto params = TG_Varnik::CreateRoot<TGClass_Well>();
  // Set beforehand, so that the conversion has to clear it: an old record's line width belongs to
  // a simple pen.
  params->WellGraphicOptions()->Lines()->CasingLineOptions()->SetExtendedPen(true);
  ConvertLegacyWellParams(well, *params);
  const TGClass_WellGraphicOptions& graphic = *params->WellGraphicOptions();
  EXPECT_FALSE(graphic.DrawBorehole());
  EXPECT_TRUE(graphic.DrawSpecialCasing());
  EXPECT_EQ(graphic.WallColor(), 0x808080);
  EXPECT_FALSE(graphic.Lines()->CasingLineOptions()->ExtendedPen());
  EXPECT_EQ(graphic.Lines()->CasingLineOptions()->Width(), 3);
  EXPECT_EQ(params->WellSourceOptions()->WellSource_VersionName(), "");
  const TGClass_Piezometers& piezometers = *params->Piezometers();
  EXPECT_FALSE(piezometers.AutoOffsets());
  for (std::int32_t n = 1; n <= TGClass_Piezometers::kPiezometerCount; ++n) {
    SCOPED_TRACE(n);
    // Hiding is stored and drawing is converted, so the flag is inverted: numbers 1 and 9 are not
    // drawn, 2 to 8 are.
    EXPECT_EQ(piezometers.Piezometer(n)->DrawPiezometer(), n != 1 && n != 9);
    EXPECT_EQ(piezometers.Piezometer(n)->PiezometerOffset(), n == 9 ? -9 : n);
  }
  ExpectReloadedUnchanged(*params);
}

TEST_F(LegacyColumnConversionTest, SamplesTableLinesDrawOnlyWithDepthTicks) {
  TGLPG_EProbenDP stored;
  stored.LNGrenze = LegacyLine(1, 0x0000AA, 2);
  stored.LNRand = LegacyLine(2, 0x00AA00, 1);
  stored.LNAnstrich = LegacyLine(3, 0xAA0000, 4);
  // Converted once, before the loop, as the loop changes nothing but the tick flag. The order
  // boundaries, sides, ticks must be that of the array of target lines below.
  const std::array<TLineForm, 3> converted = {ConvertedForm(stored.LNGrenze), ConvertedForm(stored.LNRand),
                                              ConvertedForm(stored.LNAnstrich)};
  for (bool ticks : {true, false}) {
    SCOPED_TRACE(ticks);
    stored.TXAnstrich = ticks;
    auto samples = TG_Varnik::CreateRoot<TGClass_Samples>();
    ConvertLegacySamplesParams(stored, *samples);
    const TGClass_SampleTable& table = *samples->SampleTable();
    const std::array<const TGClass_Line*, 3> lines = {table.Boundaries(), table.Sides(), table.Ticks()};
    for (std::size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE(i);
      TLineForm expected = converted[i];
      // Without depth ticks the three table lines get style 0, while colour and width stay as
      // converted. Comparing the whole form also shows if more than the style is reset.
      if (!ticks) expected.Style = 0;
      EXPECT_EQ(FormOf(*lines[i]), expected);
    }
    // The graphic's ticks keep their style either way.
    EXPECT_EQ(FormOf(*samples->SampleGraphicOptions()->BottomTick()), converted[0]);
    EXPECT_EQ(FormOf(*samples->SampleGraphicOptions()->DepthTick()), converted[2]);
    // The same stored flag also decides whether the graphic draws its ticks, which is why their
    // lines can keep their style.
    EXPECT_EQ(samples->SampleGraphic()->DrawTicks(), ticks);
  }
}

TEST_F(LegacyColumnConversionTest, SamplesHeightFromTheIntervalForAStoredZero) {
  // A stored height of 0 stands for the height of the sampled interval. The rectangle height is
  // then left as it was, 77 here; with 12 the interval is switched off and 12 is used.
  const struct {
    std::int16_t TrcDrvPBHigh;
    bool useInterval;
    std::uint16_t height;
  } cases[] = {{0, true, 77}, {12, false, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.TrcDrvPBHigh);
    TGLPG_EProbenDP stored;
    stored.TrcDrvPBHigh = c.TrcDrvPBHigh;
    stored.TrcDrvPBWide = 20;
    stored.PrbDrawType = 1;
    stored.PBArten = "SP;KP";
    stored.PBArtenAsExcl = true;
    stored.TXText = 2;
    stored.TXFormel = "[PROBENR]";
    auto samples = TG_Varnik::CreateRoot<TGClass_Samples>();
    // A number that appears nowhere in the record, so finding it after the conversion proves that
    // a stored 0 was not written into the height.
    samples->SampleGraphic()->SetRectangleHeight(77);
    ConvertLegacySamplesParams(stored, *samples);
    EXPECT_EQ(samples->SampleGraphic()->UseIntervallHeight(), c.useInterval);
    EXPECT_EQ(samples->SampleGraphic()->RectangleHeight(), c.height);
    EXPECT_EQ(samples->SampleGraphic()->RectangleWidth(), 20);
    EXPECT_EQ(samples->SampleDrawType()->DrawType(), dsmpdt_graphic);
    // The sample kinds stay one string with its semicolon; the conversion does not split the list.
    // Whether they are meant as an exclusion is held in a separate flag.
    EXPECT_EQ(samples->SampleSourceOptions()->Probenarten(), "SP;KP");
    EXPECT_TRUE(samples->SampleSourceOptions()->ProbenartenExl());
    EXPECT_TRUE(samples->SampleTextOptions()->DrawData());
    EXPECT_EQ(samples->SampleTextMacro()->TextType(), dstmt_user);
    EXPECT_EQ(samples->SampleTextMacro()->TextMacro(), "[PROBENR]");
    ExpectReloadedUnchanged(*samples);
  }
}

TEST_F(LegacyColumnConversionTest, GroundWaterAndSymbolLog) {
  TGLPG_EGrundwDP water;
  water.GWNN = true;
  water.TXKomma = 3;
  water.GWText2 = true;
  water.GWAnstriche = true;
  water.GWDRColor = 0x0000FF;
  water.GWASColor = 0x00FF00;
  water.TXFontOpaque = true;
  water.GWTrc = 9;  // dropped
  auto gwater = TG_Varnik::CreateRoot<TGClass_GWater>();
  ConvertLegacyGWaterParams(water, *gwater);
  EXPECT_TRUE(gwater->TextOptions()->AbsoluteDepth());
  EXPECT_EQ(gwater->TextOptions()->Decimals(), 3);
  EXPECT_TRUE(gwater->TextOptions()->DrawDataExt());
  EXPECT_FALSE(gwater->TextOptions()->Schriftart()->Transparent());
  EXPECT_TRUE(gwater->GraphicOptions()->DrawTicks());
  // The record's two colours go to different lines: GWDRColor to the symbols and GWASColor to the
  // ticks. Different values make an exchange visible.
  EXPECT_EQ(gwater->GraphicOptions()->Symbols()->Color(), 0x0000FF);
  EXPECT_EQ(gwater->GraphicOptions()->Ticks()->Color(), 0x00FF00);
  ExpectReloadedUnchanged(*gwater);

  TGLPG_ESonderDP special;
  special.SpezCode = 22;
  special.DrawColor = 0x00C0C0;
  auto symbols = TG_Varnik::CreateRoot<TGClass_SymbolLog>();
  ConvertLegacySymbolLogParams(special, *symbols);
  // The symbol column picks its data by the stored SpezCode, which becomes the group code, and
  // takes its single drawing colour into the line type.
  EXPECT_EQ(symbols->SymbolLogDataSource()->GroupCode(), 22);
  EXPECT_EQ(symbols->LineType()->Color(), 0x00C0C0);
  ExpectReloadedUnchanged(*symbols);
}

TEST_F(LegacyColumnConversionTest, DepthScaleDirectionAndKinds) {
  // The numbers 0, 1 and 2 are the known directions, and 3 stands for an unknown one, which falls
  // back to absolute.
  const struct {
    std::uint8_t MSTyp;
    TDepthScaleDirection direction;
  } cases[] = {{0, dsc_absolute}, {1, dsc_down}, {2, dsc_up}, {3, dsc_absolute}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.MSTyp));
    TGLPG_EMSkalaDP stored;
    stored.MSTyp = c.MSTyp;
    // One case number fills several fields: MSOrient gets the same number, and MSMess is true only
    // for 2. Each row thus checks direction, tick side and draw type in one conversion. For 3 the
    // direction falls back, but the ticks are still on the left, since any orientation but 0 in
    // the table means left.
    stored.MSOrient = c.MSTyp;
    stored.MSMess = c.MSTyp == 2;
    stored.MSStep = 0.5;
    stored.MSUseO = true;
    stored.MSBeg = -2;
    stored.MSEnd = 30;
    stored.MSTeil = 4;
    stored.TXKomma = 2;
    stored.MSColSk = 0x111111;
    stored.MSColAn = 0x222222;
    auto scale = TG_Varnik::CreateRoot<TGClass_DepthScale>();
    ConvertLegacyDepthScaleParams(stored, *scale);
    EXPECT_EQ(scale->Axis()->Direction(), c.direction);
    EXPECT_DOUBLE_EQ(scale->Axis()->Step(), 0.5);
    EXPECT_TRUE(scale->Axis()->UserRange());
    EXPECT_DOUBLE_EQ(scale->Axis()->RangeFrom(), -2);
    EXPECT_DOUBLE_EQ(scale->Axis()->RangeTo(), 30);
    EXPECT_EQ(scale->Axis()->AnzahlTeil(), 4);
    EXPECT_EQ(scale->Text()->TickOrientation(), c.MSTyp != 0 ? dsto_left : dsto_right);
    EXPECT_EQ(scale->Text()->AnzKomma(), 2);
    EXPECT_EQ(scale->Graphic()->DrawType(), c.MSTyp == 2 ? dsdt_rectangles : dsdt_simple);
    EXPECT_EQ(scale->Graphic()->AxisLine()->Color(), 0x111111);
    // The record has one tick colour, which goes to the main and the help ticks alike; the axis
    // line has its own.
    EXPECT_EQ(scale->Graphic()->MainTick()->GetLine()->Color(), 0x222222);
    EXPECT_EQ(scale->Graphic()->HelpTick()->GetLine()->Color(), 0x222222);
    ExpectReloadedUnchanged(*scale);
  }
}

// A data-sequence record of minor 15 with these selections, read as a graphic reads it.
class LegacyDataSeqConversionTest : public LegacyColumnConversionTest {
 protected:
  // Writes the record and reads it back, because the pre-selections are handed over as finished
  // object bytes and come into the record only by reading. Tests that need no pre-selections fill
  // a record and convert it directly.
  TGLPG_ESondiDP Read(const TGLPG_ESondiDP& stored, const std::string& selections,
                      const std::string& secondSelections) {
    TLegacyStreamWriter w;
    return ReadRecord<TGLPG_ESondiDP>(WriteDataSeqColumn(w, stored, 15, selections, secondSelections).Take(), 15);
  }
};

TEST_F(LegacyDataSeqConversionTest, OneSeriesWithItsParametersAndPreSelections) {
  TGLPG_ESondiDP stored;
  stored.SondiName = "CPT";
  stored.PBArten = "A";
  stored.PBArtenAsExcl = true;
  stored.SecSondiName = "CPT2";
  stored.SecPBArten = "B";
  stored.SODiffKomma = 3;
  stored.SOTypVerb = 1;
  stored.SOWertWHor = true;
  stored.SOLineToNull = true;
  stored.SOPointWideX = 6;
  stored.SOPointWideY = 8;
  const TGLPG_ESondiDP legacy =
      Read(stored, SelectionsObject({"first", "second"}), SelectionsObject({"link"}));
  auto column = TG_Varnik::CreateRoot<TGClass_DataSeq>();
  // A new column already has one series, so adding another makes two. An old record describes
  // exactly one, and the conversion must therefore remove the surplus series instead of filling
  // the first and leaving the second.
  column->Serien()->AddClassToCollection(TGClass_DataSeqSerie::StaticVarnikClass());
  ASSERT_EQ(column->Serien()->Count(), 2);
  ConvertLegacyDataSeqParams(legacy, *column);

  ASSERT_EQ(column->Serien()->Count(), 1);
  const TGClass_DataSeqSerie& serie = *column->Serien()->Serie(0);
  EXPECT_EQ(serie.ParamDef()->ParamName(), "CPT");
  EXPECT_EQ(serie.ParamDef()->Probenarten(), "A");
  EXPECT_TRUE(serie.ParamDef()->ProbenartenExl());
  // Two selections were stored, but the series has room for one: the first is taken and the second
  // is dropped.
  EXPECT_EQ(serie.ParamDef()->PreSelection()->SelectionName(), "first");
  const TGClass_DataSeqGraphic& graphic = *serie.Graphic();
  EXPECT_EQ(graphic.DrawType(), dsqdt_Curve);
  // Comes from SOLineToNull, which closes the curve to the axis.
  EXPECT_TRUE(graphic.Curve()->CloseToAxis());
  EXPECT_TRUE(graphic.Tabelle()->DrawValues());
  EXPECT_EQ(graphic.Symbol()->XWide(), 6);
  EXPECT_EQ(graphic.Symbol()->YWide(), 8);
  const TGClass_DataSeqLink& link = *graphic.Link();
  // The second parameter becomes a link inside the same series, not a second series. It has its
  // own name, sample kinds and pre-selection, and its decimals come from SODiffKomma.
  EXPECT_TRUE(link.UseLink());
  EXPECT_TRUE(link.DrawValues());
  EXPECT_EQ(link.ParamDef()->ParamName(), "CPT2");
  EXPECT_EQ(link.ParamDef()->Probenarten(), "B");
  EXPECT_EQ(link.ParamDef()->PreSelection()->SelectionName(), "link");
  EXPECT_EQ(link.AnzahlKomma(), 3);
  ExpectReloadedUnchanged(*column);
}

TEST_F(LegacyDataSeqConversionTest, DrawTypesAndTheTableValuesOfSymbols) {
  // The numbers 0 and 4 both draw symbols; they differ in that 4 turns the table values off even
  // though the record asks for them. An unknown number such as 9 behaves like 0.
  const struct {
    std::uint8_t SOTypVerb;
    TDataSeqDrawType type;
    bool tableValues;
  } cases[] = {{0, dsqdt_symbols, true},  {1, dsqdt_Curve, true},    {2, dsqdt_bar, true},
               {3, dsqdt_table, true},    {4, dsqdt_symbols, false}, {9, dsqdt_symbols, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.SOTypVerb));
    TGLPG_ESondiDP legacy;
    legacy.SOTypVerb = c.SOTypVerb;
    legacy.SOWertWHor = true;
    // With the automatic table set, the stored name is not passed on, as with the data source of
    // the other columns.
    legacy.ActTabAuto = true;
    legacy.SondiName = "CPT";
    auto column = TG_Varnik::CreateRoot<TGClass_DataSeq>();
    ConvertLegacyDataSeqParams(legacy, *column);
    const TGClass_DataSeqSerie& serie = *column->Serien()->Serie(0);
    EXPECT_EQ(serie.Graphic()->DrawType(), c.type);
    EXPECT_EQ(serie.Graphic()->Tabelle()->DrawValues(), c.tableValues);
    EXPECT_EQ(serie.ParamDef()->ParamName(), "");  // the column finds its table
    // No second parameter is named in this record, so the link stays off.
    EXPECT_FALSE(serie.Graphic()->Link()->UseLink());
  }
}

TEST_F(LegacyDataSeqConversionTest, ALogarithmicAxisStepsByZeroAndTheSeriesTakeTheAxis) {
  // The stored step is 2.5 in both cases. On a logarithmic axis it is replaced by 0, so the stored
  // value is lost there.
  const struct {
    bool log;
    double step;
  } cases[] = {{false, 2.5}, {true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.log);
    TGLPG_ESondiDP legacy;
    legacy.SOHorStep = 2.5;
    legacy.SOHorLogScale = c.log;
    legacy.SOHorTeil = 5;
    legacy.SOHorUser = true;
    legacy.SOHorUserVon = 1;
    legacy.SOHorUserBis = 1000;
    // The distance is converted by a factor of ten: 7 gives 70 on the column's axis and on that of
    // the series.
    legacy.SOHorAbstand = 7;
    legacy.SOHorSpiegel = true;
    legacy.SOVerStep = 4;
    legacy.SOVerTeil = 2;
    legacy.SOVerNN = true;
    auto column = TG_Varnik::CreateRoot<TGClass_DataSeq>();
    ConvertLegacyDataSeqParams(legacy, *column);
    const TGClass_ValueAxisParams& axis = *column->ParameterAchse()->Skala();
    EXPECT_DOUBLE_EQ(axis.Step(), c.step);
    EXPECT_EQ(axis.LogScale(), c.log);
    EXPECT_EQ(axis.AnzahlTeil(), 5);
    EXPECT_DOUBLE_EQ(axis.UserBis(), 1000);
    EXPECT_EQ(axis.UserAbstCMM(), 70);
    EXPECT_TRUE(axis.Spiegel());
    // The series has a parameter axis of its own, which must match the column's, including the
    // step already set to 0 for a logarithmic scale.
    const TGClass_ValueAxisParams& own = *column->Serien()->Serie(0)->ParamAxisSerie();
    EXPECT_DOUBLE_EQ(own.Step(), c.step);
    EXPECT_EQ(own.LogScale(), c.log);
    EXPECT_EQ(own.UserAbstCMM(), 70);
    // The depth axis has its own stored step: it stays 4 in both cases, since the logarithmic flag
    // concerns the parameter axis.
    EXPECT_DOUBLE_EQ(column->TiefenAchse()->Skala()->Step(), 4);
    EXPECT_EQ(column->TiefenAchse()->Skala()->AnzahlTeil(), 2);
    EXPECT_TRUE(column->TiefenAchse()->Beschriftung()->AbsTiefe());
    ExpectReloadedUnchanged(*column);
  }
}

TEST_F(LegacyDataSeqConversionTest, AxisAndGridLinesCrossOver) {
  TGLPG_ESondiDP legacy;
  // The four lines differ in pen, colour and width, so each target below can be traced to one of
  // them.
  legacy.SOVerMainLine = LegacyLine(1, 0x000011, 1);
  legacy.SOVerHelpLine = LegacyLine(2, 0x000022, 2);
  legacy.SOHorMainLine = LegacyLine(3, 0x000033, 3);
  legacy.SOHorHelpLine = LegacyLine(4, 0x000044, 4);
  legacy.SOGittEndLen = 1;
  legacy.SOHeaderDraw = true;
  auto column = TG_Varnik::CreateRoot<TGClass_DataSeq>();
  ConvertLegacyDataSeqParams(legacy, *column);
  const TLineForm verMain = ConvertedForm(legacy.SOVerMainLine), verHelp = ConvertedForm(legacy.SOVerHelpLine),
                  horMain = ConvertedForm(legacy.SOHorMainLine), horHelp = ConvertedForm(legacy.SOHorHelpLine);
  const TGClass_AxisGraphic& parameter = *column->ParameterAchse()->Darstellung();
  const TGClass_AxisGraphic& depth = *column->TiefenAchse()->Darstellung();
  const TGClass_DataSeqGrid& grid = *column->Layout()->Gitter();
  // Four stored lines serve thirteen targets. The SOVer lines draw the parameter axis, the ticks
  // of the depth axis and the horizontal grid; the SOHor lines draw the depth axis, the ticks of
  // the parameter axis, the vertical grid and the border. Assigning them by the similar names
  // would swap axis lines and ticks.
  const struct {
    const char* name;
    const TGClass_Line* line;
    TLineForm expected;
  } lines[] = {
      {"parameter axis", parameter.GetTopLeft()->GetAxisLine(), verMain},
      {"parameter axis right", parameter.GetBottomRight()->GetAxisLine(), verMain},
      {"parameter main tick", parameter.GetBottomRight()->GetMainTick()->GetLine(), horMain},
      {"parameter help tick", parameter.GetTopLeft()->GetHelpTick()->GetLine(), horHelp},
      {"depth axis", depth.GetTopLeft()->GetAxisLine(), horMain},
      {"depth axis right", depth.GetBottomRight()->GetAxisLine(), horMain},
      {"depth main tick", depth.GetTopLeft()->GetMainTick()->GetLine(), verMain},
      {"depth help tick", depth.GetBottomRight()->GetHelpTick()->GetLine(), verHelp},
      {"horizontal grid", grid.GridHor()->MainLine(), verMain},
      {"horizontal help grid", grid.GridHor()->HelpLine(), verHelp},
      {"vertical grid", grid.GridVer()->MainLine(), horMain},
      {"vertical help grid", grid.GridVer()->HelpLine(), horHelp},
      {"grid border", grid.Begrenzungslinie(), horMain},
  };
  for (const auto& l : lines) {
    SCOPED_TRACE(l.name);
    EXPECT_EQ(FormOf(*l.line), l.expected);
  }
  EXPECT_TRUE(grid.BisEndtiefe());
  EXPECT_TRUE(column->Layout()->SeqCaption()->DrawCaption());
}

// Stored numbers that a narrower item cannot hold stop at its bounds instead of wrapping.
TEST_F(LegacyDataSeqConversionTest, NumbersBeyondAnItemsRangeHoldAtItsBounds) {
  // The distance is multiplied by ten before it is limited: 4000 gives 40000, held at 32767, where
  // wrapping would give -25536. The product therefore needs more than 16 bits. The casing width
  // ends at 255 and the sample width takes 4000 as it is; -4000 becomes 0 in both, as they are
  // unsigned. 12 passes through untouched apart from the factor.
  const struct {
    std::int16_t stored;
    std::int16_t distance;
    std::uint8_t casingWidth;
    std::uint16_t sampleWidth;
  } cases[] = {{4000, 32767, 255, 4000}, {-4000, -32768, 0, 0}, {12, 120, 12, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    TGLPG_ESondiDP sequence;
    sequence.SOHorAbstand = c.stored;
    auto column = TG_Varnik::CreateRoot<TGClass_DataSeq>();
    ConvertLegacyDataSeqParams(sequence, *column);
    EXPECT_EQ(column->ParameterAchse()->Skala()->UserAbstCMM(), c.distance);
    TGLPG_EAusbauDP well;
    well.ASBLineWide = c.stored;
    auto wellParams = TG_Varnik::CreateRoot<TGClass_Well>();
    ConvertLegacyWellParams(well, *wellParams);
    EXPECT_EQ(wellParams->WellGraphicOptions()->Lines()->CasingLineOptions()->Width(), c.casingWidth);
    TGLPG_EProbenDP samples;
    samples.TrcDrvPBWide = c.stored;
    auto sampleParams = TG_Varnik::CreateRoot<TGClass_Samples>();
    ConvertLegacySamplesParams(samples, *sampleParams);
    EXPECT_EQ(sampleParams->SampleGraphic()->RectangleWidth(), c.sampleWidth);
  }
}

}  // namespace
}  // namespace varnik
