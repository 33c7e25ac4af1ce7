// The legacy log-column parameter records into the current column parameter objects. Only the
// items a record carries are set; lines, fills, symbols and fonts go through the shared
// drawing-parameter mappings.
#include "legacy/graphics/LegacyColumnConversion.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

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
#include "graphics/axes/AxisParts.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignReferences.h"
#include "legacy/graphics/LegacyColumnRecords.h"
#include "legacy/graphics/LegacyDrawRecords.h"
#include "legacy/graphics/LegacyStyleConversion.h"
#include "legacy/queries/LegacyObjectQuery.h"
#include "model/tables/Selectors.h"
#include "query/LegacyObjectQuery.h"

namespace varnik {
namespace {

// Where a record has ActTabAuto the column finds its table itself: an empty data source.
std::string LegacyDataSource(bool ActTabAuto, std::string_view ActTabDesc) {
  // The automatic flag wins over a stored name: with ActTabAuto true and a description still in
  // the record, the result is empty and the description is dropped. The log, ground-water and
  // symbol columns share this rule; the data-sequence column applies it to its parameter name
  // itself.
  return ActTabAuto ? std::string() : std::string(ActTabDesc);
}

// The bits stay as stored and just the sign of the type changes, so a colour from 0x80000000
// upwards comes out negative: 0xFFFFFFFF becomes -1. Treat the result as a bit pattern, not as a
// number to compare by size.
std::int32_t LegacyColor(std::uint32_t color) { return static_cast<std::int32_t>(color); }

// A stored number into a narrower item, held at the item's bounds rather than wrapped.
template <typename T>
T ClampedTo(std::int64_t value) {
  // The comparison runs in 64 bits, before anything is narrowed. For std::uint8_t, 300 gives 255
  // and -5 gives 0; for std::int16_t, 40000 gives 32767. Both bounds of T must themselves fit into
  // std::int64_t, which rules out an unsigned 64-bit T.
  return static_cast<T>(std::clamp<std::int64_t>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// The first selection of a legacy selection list into a pre-selection; none leaves it as it is.
void ConvertFirstLegacySelection(const TIVO_Selections* ASelections, TGClass_PreSelection* APreSelection) {
  // A parameter without a pre-selection object is passed over silently.
  if (APreSelection == nullptr) return;
  const std::vector<TLegacyDatSelection> selections = LegacyDatSelections(ASelections);
  // A list with three selections hands on the first and drops the other two.
  if (!selections.empty()) ConvertLegacyDatSelection(selections.front(), *APreSelection);
}

// Zero and every value above 5 become the automatic kind. The record's reader already resets kinds
// above 2 to 0 for graphic versions before 0.9, so those arrive here as automatic too.
TLayerSignType LegacyLayerSignType(std::uint8_t TrcDrvBSArt) {
  switch (TrcDrvBSArt) {
    case 1: return dlogst_merge;
    case 2: return dlogst_nen;
    case 3: return dlogst_maincols;
    case 4: return dlogst_firstmainprozent;
    case 5: return dlogst_mainprozent;
    default: return dlogst_auto;
  }
}

// Zero and values above 3 fall back to the plain table outline.
TLogTableType LegacyLogTableType(std::uint8_t TabUmrType) {
  switch (TabUmrType) {
    case 1: return dlogtt_rectangle;
    case 2: return dlogtt_roundrectangle;
    case 3: return dlogtt_circle;
    default: return dlogtt_table;
  }
}

// Value 4 has no case of its own and ends as dsqdt_symbols, just like 0. The two still differ
// later: ConvertDataSeqGraphic tests the raw SOTypVerb for 4, because the mapped type no longer
// tells them apart.
TDataSeqDrawType LegacyDataSeqDrawType(std::uint8_t SOTypVerb) {
  switch (SOTypVerb) {
    case 1: return dsqdt_Curve;
    case 2: return dsqdt_bar;
    case 3: return dsqdt_table;
    default: return dsqdt_symbols;
  }
}

// The query type chooses between a single query and an operation, but both sub-objects are filled
// from the record whichever is chosen. For records stored before the query items existed, the
// values come from the record's own initial state.
void ConvertLogDataSource(const TGLPG_EDinColDP& ALegacy, TGClass_LogDataSource& ASource) {
  ASource.SetDataSource(LegacyDataSource(ALegacy.ActTabAuto, ALegacy.ActTabDesc));
  ASource.SetSignSourceType(ALegacy.SignSVQuery ? dlogsst_query : dlogsst_data);
  TGClass_LogLayerQuery& query = *ASource.LayerQuery();
  // Type 1 is the single query, and the operation type then keeps its default. Anything else is an
  // operation: 2 is the generalisation, 3 the profile type, and 0 or an unknown number ends as the
  // classification.
  if (ALegacy.SVQueryType == 1) {
    query.SetLayerQueryType(dloglqt_singlequery);
  } else {
    query.SetLayerQueryType(dloglqt_operation);
    query.LayerQueryOperation()->SetOperationType(ALegacy.SVQueryType == 2   ? dloglct_generalisation
                                                  : ALegacy.SVQueryType == 3 ? dloglct_profiletype
                                                                             : dloglct_classification);
  }
  TGClass_LogLayerSingleQuery& single = *query.LayerSingleQuery();
  single.SetQueryField(ALegacy.SVQueryField);
  single.SetQueryDefinition(ALegacy.SVQueryDef);
  TGClass_GraphicSign& sign = *single.QuerySign();
  sign.SignDefs()->SetSignTab(ALegacy.SVQuerySign.SignTab);
  // Main signs are counted from 1, so SignNr1 belongs to MainSign(1) and SignNr2 to MainSign(2).
  sign.SignDefs()->MainSign(1)->SetSign(ALegacy.SVQuerySign.SignNr1, 1);
  sign.SignDefs()->MainSign(2)->SetSign(ALegacy.SVQuerySign.SignNr2, 1);
  sign.Colors()->SetBackColor(LegacyColor(ALegacy.SVQuerySign.BackCol));
  sign.Colors()->SetSignColor(LegacyColor(ALegacy.SVQuerySign.PenCol));
  sign.Colors()->SetUserDefined(true);
  TGClass_LogLayerQueryOperation& operation = *query.LayerQueryOperation();
  operation.SetOperationFile(ALegacy.SVQueryFile);
  operation.SetOperationID(ALegacy.SVQueryID);
}

void ConvertLogLayers(const TGLPG_EDinColDP& ALegacy, TGClass_LogLayers& ALayers) {
  // The record stores the negative flag, so it is inverted here.
  ALayers.SetDrawLayers(!ALegacy.NoDrawCol);
  ALayers.SetLogTRC(ALegacy.TrcDrvBS);
  // A stored width of 0 stands for an automatic width. In that case the width item is left at its
  // default instead of being set to 0; a stored 25 switches the automatic width off and sets 25.
  ALayers.SetLogWidthAuto(ALegacy.TrcDrvBSWide == 0);
  if (ALegacy.TrcDrvBSWide != 0) ALayers.SetLogWidth(ALegacy.TrcDrvBSWide);
  TGClass_MainLayers& main = *ALayers.MainLayers();
  main.SetDrawColors(ALegacy.BSColDraw);
  main.SetTransparent(ALegacy.BSTransparent);
  main.SetSignPenWidth(ALegacy.SignLineWide);
  main.LayerSign()->SetSignType(LegacyLayerSignType(ALegacy.TrcDrvBSArt));
  main.LayerSignLevel()->SetMergedLevel(ALegacy.WhatSignUse);
  // The same two record lines are used again in ConvertLogGraphic. LNGrenze also becomes the
  // bottom line and the table's boundaries, LNRand the centre line and the table's sides, so a
  // change to how either is converted shows in three places.
  ConvertLegacyLine(ALegacy.LNGrenze, *main.LayerBorders()->Boundaries());
  ConvertLegacyLine(ALegacy.LNRand, *main.LayerBorders()->Sides());
}

void ConvertLogGraphic(const TGLPG_EDinColDP& ALegacy, TGClass_LogGraphic& AGraphic) {
  // Just value 1 selects the borehole; every other value selects the table. The items of both
  // forms are converted below in either case, so the form that is not selected also holds the
  // record's values.
  AGraphic.SetDrawType(ALegacy.ColDrawType == 1 ? dlogdt_Borhole : dlogdt_table);
  ConvertLogLayers(ALegacy, *AGraphic.LogBorhole()->LogLayers());
  TGClass_LogSpecialElements& special = *AGraphic.LogSpecialElements();
  special.LogPlasticity()->SetDrawPlasticity(ALegacy.KSDraw);
  // The record has a colour for the plasticity line and nothing else, so its width and style stay
  // at their defaults.
  special.LogPlasticity()->LineType()->SetColor(LegacyColor(ALegacy.KSColor));
  special.LogLines()->SetDrawLines(ALegacy.DrawVertLine);
  ConvertLegacyLine(ALegacy.LNRand, *special.LogLines()->CenterLine());
  ConvertLegacyLine(ALegacy.LNGrenze, *special.LogLines()->BottomLine());
  special.LogFilters()->SetDrawFilters(ALegacy.BSDrawFilter);
  TGClass_LogTable& table = *AGraphic.LogTable();
  table.SetTableType(LegacyLogTableType(ALegacy.TabUmrType));
  ConvertLegacyLine(ALegacy.LNGrenze, *table.Boundaries());
  ConvertLegacyLine(ALegacy.LNRand, *table.Sides());
  // LNAnstrich serves twice: here for the table's ticks and in ConvertLogText for the ticks beside
  // the layer texts.
  ConvertLegacyLine(ALegacy.LNAnstrich, *table.Ticks());
  ConvertLegacyRasterFill(ALegacy.TabUmrFill, *table.SignOutLine());
}

void ConvertLogText(const TGLPG_EDinColDP& ALegacy, TGClass_LogText& AText) {
  TGClass_LogTextOptions& options = *AText.LogTextOptions();
  options.SetTextTRC(ALegacy.TrcDrvTxArt);
  options.SetDrawDepth(ALegacy.TXTeufe);
  options.SetAbsoluteDepth(ALegacy.TXTeufeNN);
  options.SetDrawData(ALegacy.TXGeologie);
  options.SetDepthRelatedComponents(ALegacy.DepthRelSubs);
  options.SetTextAlignTRC(ALegacy.TrcDrvTxAlign);
  ConvertLegacyLine(ALegacy.LNAnstrich, *options.TextTicks());
  TGClass_LogTextMacro& macro = *AText.LogTextMacro();
  macro.SetTextType(ALegacy.TXWhat);
  macro.SetTextMacro(ALegacy.TXFormel);
  macro.SetIgnoreBackSlashInDBFields(ALegacy.IgnDBBS);
  macro.SetReduce(ALegacy.TXReducEqual);
  TGClass_Font& font = *AText.Schriftart();
  // The font has to be converted before the two steps that follow. Transparency is then set from
  // the record's own opaque flag, and the angle test needs the angle of the converted font, not
  // the one the target started with.
  ConvertLegacyFont(ALegacy.TXFont, ALegacy.TXFontC, font);
  font.SetTransparent(!ALegacy.TXFontOpaque);
  // A rotated layer text is placed by its centre.
  if (font.FontAngle() != 0) font.SetTextAlign(6);
}

// The well's table texts take their transfer option by table type; without one a text keeps
// its defaults.
void ConvertWellTableTexts(const TColl* ATransOpts, TGClass_WellText& AText) {
  if (ATransOpts == nullptr) return;
  const std::vector<TWBO_DSTransOpt*> options = ATransOpts->ItemsOf<TWBO_DSTransOpt>();
  // The loop runs over the target's text columns and not over the options, so an option whose
  // table type matches no column is ignored.
  for (std::int32_t ident = TGClass_WellText::kFirstColumnIdent; ident <= TGClass_WellText::kLastColumnIdent;
       ++ident) {
    TGClass_WellTableText* column = AText.Column(ident);
    // An ident inside the range may have no text column behind it.
    if (column == nullptr) continue;
    for (const TWBO_DSTransOpt* option : options) {
      // The first option with the column's table type wins, because the loop stops there. If the
      // list holds two options for the same type, the second has no effect.
      if (option->TabType != column->TabType()) continue;
      column->SetDrawText(option->UseText);
      // The user text type goes with the macro from TransKey, and both are set on a match even
      // when UseText is false or TransKey is empty.
      column->SetTextType(wtmt_user);
      column->SetTextMacro(option->TransKey);
      column->SetTickAlign(option->TxAlign);
      break;
    }
  }
}

void ConvertAxisLines(const TGLBT_BaseLineParam& AAxisLine, const TGLBT_BaseLineParam& AMainTick,
                      const TGLBT_BaseLineParam& AHelpTick, TGClass_AxisGraphic& AGraphic) {
  // The record holds one set of lines for an axis, so the sides at the top left and the bottom
  // right are given the same three.
  for (TGClass_Axis* axis : {AGraphic.GetTopLeft(), AGraphic.GetBottomRight()}) {
    ConvertLegacyLine(AAxisLine, *axis->GetAxisLine());
    ConvertLegacyLine(AMainTick, *axis->GetMainTick()->GetLine());
    ConvertLegacyLine(AHelpTick, *axis->GetHelpTick()->GetLine());
  }
}

// Serves both the series' own parameter and the second parameter of the link. An empty name is
// passed on as it is; in the series it stands for an automatic source, in the link for a link that
// is switched off.
void ConvertDataSeqParam(std::string_view AName, std::string_view APBArten, bool AExclude,
                         const TIVO_Selections* ASelections, TGClass_DataSeqParam& AParam) {
  AParam.SetParamName(AName);
  AParam.SetPVString(TGClass_DataSeqParam::ProbenartenIdent, APBArten);
  AParam.SetPVBoolean(TGClass_DataSeqParam::ProbenartenExlIdent, AExclude);
  ConvertFirstLegacySelection(ASelections, AParam.PreSelection());
}

void ConvertDataSeqGraphic(const TGLPG_ESondiDP& ALegacy, TGClass_DataSeqGraphic& AGraphic) {
  // The draw type picks one form, yet curve, table, symbol, peak values and link all receive their
  // items. SOWertFont, SOWertFontC and SOWertLine are shared by the table, the peak values and the
  // link.
  AGraphic.SetDrawType(LegacyDataSeqDrawType(ALegacy.SOTypVerb));
  TGClass_DataSeqCurve& curve = *AGraphic.Curve();
  curve.SetPVBoolean(TGClass_DataSeqCurve::CloseToAxisIdent, ALegacy.SOLineToNull);
  ConvertLegacyRasterFill(ALegacy.SOFill, *curve.SignOutLine());
  TGClass_DataSeqTable& table = *AGraphic.Tabelle();
  // Draw type 4 suppresses the table values even when SOWertWHor is set. The link further down
  // takes SOWertWHor without this condition: with type 4 and the flag set, the table's values are
  // off and the link's are on.
  table.SetDrawValues(ALegacy.SOWertWHor && ALegacy.SOTypVerb != 4);
  table.SetPVBoolean(TGClass_DataSeqTable::UseNullValuesIdent, ALegacy.SOWertDNull);
  table.SetPVBoolean(TGClass_DataSeqTable::InterpretValuesIdent, ALegacy.SOWertINull);
  ConvertLegacyFont(ALegacy.SOWertFont, ALegacy.SOWertFontC, *table.Schriftart());
  ConvertLegacyLine(ALegacy.SOWertLine, *table.Zwischenlinie());
  TGClass_DataSeqSymbol& symbol = *AGraphic.Symbol();
  ConvertLegacySymbol(ALegacy.SymbParam, *symbol.Symbol());
  // The record's reader has already replaced an x width below 1 by 10. The y width arrives as it
  // was stored.
  symbol.SetXWide(ALegacy.SOPointWideX);
  symbol.SetYWide(ALegacy.SOPointWideY);
  TGClass_DataSeqPeakValues& peaks = *AGraphic.Ausreisser();
  peaks.SetPVBoolean(TGClass_DataSeqPeakValues::DrawValuesIdent, ALegacy.SOWertOverX);
  ConvertLegacyFont(ALegacy.SOWertFont, ALegacy.SOWertFontC, *peaks.Schriftart());
  ConvertLegacyLine(ALegacy.SOWertLine, *peaks.Anstrich());
  TGClass_DataSeqLink& link = *AGraphic.Link();
  // The link is in use exactly when a second parameter name is stored. Its other items are set in
  // either case and have no separate switch in the record.
  link.SetUseLink(!ALegacy.SecSondiName.empty());
  link.SetDrawValues(ALegacy.SOWertWHor);
  ConvertDataSeqParam(ALegacy.SecSondiName, ALegacy.SecPBArten, ALegacy.SecPBArtenAsExcl,
                      ALegacy.SecMessSelections.get(), *link.ParamDef());
  ConvertLegacyLine(ALegacy.SOWertLine, *link.Line());
  ConvertLegacyFont(ALegacy.SOWertFont, ALegacy.SOWertFontC, *link.Schriftart());
  link.SetPVByte(TGClass_DataSeqLink::AnzahlKommaIdent, ALegacy.SODiffKomma);
}

void ConvertDataSeqParameterAxis(const TGLPG_ESondiDP& ALegacy, TGClass_ValueAxis& AAxis) {
  TGClass_ValueAxisParams& scale = *AAxis.Skala();
  scale.SetStep(ALegacy.SOHorStep);
  scale.SetAnzahlTeil(ALegacy.SOHorTeil);
  // The bounds are copied even when the user range is off, so the stored values are kept beside
  // the flag.
  scale.SetUserRange(ALegacy.SOHorUser);
  scale.SetUserVon(ALegacy.SOHorUserVon);
  scale.SetUserBis(ALegacy.SOHorUserBis);
  // The stored distance is multiplied by 10 and the product can leave the 16-bit range: 250 gives
  // 2500, while 4000 gives 40000 and is held at 32767.
  scale.SetUserAbstCMM(ClampedTo<std::int16_t>(ALegacy.SOHorAbstand * 10));
  // This has to precede the test on LogScale below, which reads the flag back from the target.
  // SetStep above has to precede that test as well, or the stored step would overwrite the 0 given
  // to a logarithmic axis.
  scale.SetLogScale(ALegacy.SOHorLogScale);
  scale.SetSpiegel(ALegacy.SOHorSpiegel);
  // A logarithmic axis steps by decades: a stored step means nothing there.
  if (scale.LogScale()) scale.SetStep(0);
  TGClass_ValueAxisText& text = *AAxis.Beschriftung();
  text.SetDrawText(ALegacy.SOHorText);
  text.SetAnzKomma(ALegacy.SOHorKomma);
  ConvertLegacyFont(ALegacy.SOGittFont, ALegacy.SOGittFontC, *text.Schriftart());
  // The directions are crossed on purpose. The parameter axis runs horizontally, so its axis line
  // is drawn like the horizontal lines, which the record keeps under SOVer, while its ticks are
  // vertical strokes and take the SOHor lines.
  ConvertAxisLines(ALegacy.SOVerMainLine, ALegacy.SOHorMainLine, ALegacy.SOHorHelpLine, *AAxis.Darstellung());
}

// Unlike the parameter axis, the depth axis has no user range, logarithmic scale or mirroring in
// the record, so just the step and its subdivision reach the scale.
void ConvertDataSeqDepthAxis(const TGLPG_ESondiDP& ALegacy, TGClass_DepthAxis& AAxis) {
  AAxis.Skala()->SetStep(ALegacy.SOVerStep);
  AAxis.Skala()->SetAnzahlTeil(ALegacy.SOVerTeil);
  TGClass_DepthAxisText& text = *AAxis.Beschriftung();
  text.SetDrawText(ALegacy.SOVerText);
  text.SetAbsTiefe(ALegacy.SOVerNN);
  text.SetAnzKomma(ALegacy.SOVerKomma);
  ConvertLegacyFont(ALegacy.SOGittFont, ALegacy.SOGittFontC, *text.Schriftart());
  // The mirror image of the parameter axis: the axis line takes SOHorMainLine and the ticks take
  // the SOVer lines.
  ConvertAxisLines(ALegacy.SOHorMainLine, ALegacy.SOVerMainLine, ALegacy.SOVerHelpLine, *AAxis.Darstellung());
}

void ConvertDataSeqLayout(const TGLPG_ESondiDP& ALegacy, TGClass_DataSeqLayout& ALayout) {
  TGClass_DataSeqGrid& grid = *ALayout.Gitter();
  // The stored byte serves as a flag: every value but 0 extends the grid to the final depth.
  grid.SetBisEndtiefe(ALegacy.SOGittEndLen != 0);
  grid.SetVordergrund(ALegacy.SOGittVorder);
  // Steps along the vertical axis are drawn as horizontal grid lines, hence SOVer goes to GridHor
  // and SOHor to GridVer. Swapping them would give each grid direction the other one's line style.
  ConvertLegacyLine(ALegacy.SOVerMainLine, *grid.GridHor()->MainLine());
  ConvertLegacyLine(ALegacy.SOVerHelpLine, *grid.GridHor()->HelpLine());
  ConvertLegacyLine(ALegacy.SOHorMainLine, *grid.GridVer()->MainLine());
  ConvertLegacyLine(ALegacy.SOHorHelpLine, *grid.GridVer()->HelpLine());
  // The border has no line of its own in the record and borrows the main line of the vertical
  // grid.
  ConvertLegacyLine(ALegacy.SOHorMainLine, *grid.Begrenzungslinie());
  ConvertLegacyRasterFill(ALegacy.GittFill, *ALayout.BackFill());
  ALayout.SeqCaption()->SetDrawCaption(ALegacy.SOHeaderDraw);
  // In records without a stored caption font, the reader has put the grid font here, so no version
  // check is needed.
  ConvertLegacyFont(ALegacy.SOCaptFont, ALegacy.SOCaptFontC, *ALayout.SeqCaption()->Schriftart());
}

}  // namespace

// Each of the three parts reads the record and writes into its own sub-object of the target.
void ConvertLegacyLogParams(const TGLPG_EDinColDP& ALegacy, TGClass_Log& AParams) {
  ConvertLogDataSource(ALegacy, *AParams.LogDataSource());
  ConvertLogGraphic(ALegacy, *AParams.LogGraphic());
  ConvertLogText(ALegacy, *AParams.LogText());
}

void ConvertLegacyWellParams(const TGLPG_EAusbauDP& ALegacy, TGClass_Well& AParams) {
  TGClass_WellHorScale& scale = *AParams.WellHorScale();
  scale.SetScale(ALegacy.ASBHorScale);
  scale.SetBoreHolePercent(ALegacy.ASBHorScaleKorr);
  // A constant of 0 means that the width follows the scale, and both constant-width items then
  // keep their defaults. The value is stored as one byte, so the largest product is 255 * 10 =
  // 2550 and the cast loses nothing.
  if (ALegacy.ASBHorConst != 0) {
    scale.SetUseConstantWide(true);
    scale.SetConstantWide(static_cast<std::uint16_t>(ALegacy.ASBHorConst * 10));
  }
  // The record's reader clears DrawVersion, so a record that has just been read passes an empty
  // name.
  AParams.WellSourceOptions()->SetWellSource_VersionName(ALegacy.DrawVersion);
  TGClass_WellGraphicOptions& graphic = *AParams.WellGraphicOptions();
  graphic.SetWellTRC(ALegacy.TrcDrvASB);
  graphic.SetDrawColors(ALegacy.ASBColDraw);
  graphic.SetSignPenWidth(ALegacy.SignLineWide);
  graphic.SetDrawWallThickness(ALegacy.ASBDrawWand);
  graphic.SetWallColor(LegacyColor(ALegacy.ASBWandColor));
  // The hide flags of the record become draw flags, here and for the piezometers below, so each
  // one is inverted.
  graphic.SetDrawBorehole(!ALegacy.HideBohrl);
  graphic.SetDrawSpecialCasing(!ALegacy.HideSEinb);
  TGClass_Line& casing = *graphic.Lines()->CasingLineOptions();
  casing.SetExtendedPen(false);
  // The stored width is a signed 16-bit number and the target holds one byte: 300 becomes 255 and
  // -1 becomes 0.
  casing.SetWidth(ClampedTo<std::uint8_t>(ALegacy.ASBLineWide));
  TGClass_WellText& text = *AParams.WellText();
  TGClass_WellTextOptions& options = *text.WellTextOptions();
  options.SetTextTRC(ALegacy.TrcDrvTxArt);
  options.SetDrawDepth(ALegacy.TXTeufe);
  options.SetAbsoluteDepth(ALegacy.TXTeufeNN);
  // Switched on whatever the record holds. The UseText flags that ConvertWellTableTexts hands on
  // then act on the single table texts.
  options.SetDrawData(true);
  ConvertLegacyFont(ALegacy.TXFont, ALegacy.TXFontC, *text.Schriftart());
  ConvertWellTableTexts(ALegacy.TXTransOpt.get(), text);
  TGClass_Piezometers& piezometers = *AParams.Piezometers();
  piezometers.SetAutoOffsets(ALegacy.ASBAutoDist);
  // Piezometers are counted from 1 and the record's arrays from 0, so piezometer 1 takes HideRT[0]
  // and ASBDistanzen[0]. Both arrays need at least kPiezometerCount entries.
  for (std::int32_t n = 1; n <= TGClass_Piezometers::kPiezometerCount; ++n) {
    TGClass_Piezometer& piezometer = *piezometers.Piezometer(n);
    piezometer.SetDrawPiezometer(!ALegacy.HideRT[n - 1]);
    piezometer.SetPiezometerOffset(ALegacy.ASBDistanzen[n - 1]);
  }
}

void ConvertLegacySamplesParams(const TGLPG_EProbenDP& ALegacy, TGClass_Samples& AParams) {
  AParams.SampleSourceOptions()->SetProbenarten(ALegacy.PBArten);
  AParams.SampleSourceOptions()->SetProbenartenExl(ALegacy.PBArtenAsExcl);
  // Just value 1 selects the graphic. Both the graphic and the table are filled below, whichever
  // is selected.
  AParams.SampleDrawType()->SetDrawType(ALegacy.PrbDrawType == 1 ? dsmpdt_graphic : dsmpdt_table);
  AParams.SampleDrawType()->SetAutoXWide(ALegacy.PBCorrBreite);
  TGClass_SampleGraphic& graphic = *AParams.SampleGraphic();
  graphic.SetSampleTRC(ALegacy.TrcDrvPB);
  graphic.SetDrawColors(ALegacy.PBColDraw);
  graphic.SetDrawTicks(ALegacy.TXAnstrich);
  graphic.SetDrawIntervall(ALegacy.PBDrawInt);
  // The reader has already turned a stored width of 0 into 20. A negative width is held at 0 here.
  graphic.SetRectangleWidth(ClampedTo<std::uint16_t>(ALegacy.TrcDrvPBWide));
  // A height of 0 means that the rectangle is as high as the sample's interval, and the height
  // item then keeps its default. A stored 30 turns this off and sets 30; a negative height also
  // counts as given and is held at 0.
  graphic.SetUseIntervallHeight(ALegacy.TrcDrvPBHigh == 0);
  if (ALegacy.TrcDrvPBHigh != 0) graphic.SetRectangleHeight(ClampedTo<std::uint16_t>(ALegacy.TrcDrvPBHigh));
  ConvertLegacyLine(ALegacy.LNGrenze, *AParams.SampleGraphicOptions()->BottomTick());
  ConvertLegacyLine(ALegacy.LNAnstrich, *AParams.SampleGraphicOptions()->DepthTick());
  TGClass_SampleTable& table = *AParams.SampleTable();
  // The three table lines have to be converted before the TXAnstrich test below, which sets their
  // style to 0. A conversion placed after it could bring the stored style back. The graphic's
  // ticks above use two of the same record lines but are not touched by that test.
  ConvertLegacyLine(ALegacy.LNGrenze, *table.Boundaries());
  ConvertLegacyLine(ALegacy.LNRand, *table.Sides());
  ConvertLegacyLine(ALegacy.LNAnstrich, *table.Ticks());
  // The older table drew its lines only together with the depth ticks.
  if (!ALegacy.TXAnstrich)
    for (TGClass_Line* line : {table.Boundaries(), table.Sides(), table.Ticks()}) line->SetStyle(0);
  TGClass_SampleTextOptions& options = *AParams.SampleTextOptions();
  options.SetTextTRC(ALegacy.TrcDrvTxArt);
  // The stored byte is used as a flag. With 0 the text is off, but the macro in TXFormel is still
  // copied.
  options.SetDrawData(ALegacy.TXText != 0);
  options.SetTextAlignTRC(ALegacy.TrcDrvTxAlign);
  options.SetAllowOverlapping(ALegacy.PBIgnoreLapp);
  AParams.SampleTextMacro()->SetTextType(dstmt_user);
  AParams.SampleTextMacro()->SetTextMacro(ALegacy.TXFormel);
  ConvertLegacyFont(ALegacy.TXFont, ALegacy.TXFontC, *AParams.SampleText()->Schriftart());
}

void ConvertLegacyGWaterParams(const TGLPG_EGrundwDP& ALegacy, TGClass_GWater& AParams) {
  AParams.GWaterDataSource()->SetDataSource(LegacyDataSource(ALegacy.ActTabAuto, ALegacy.ActTabDesc));
  TGClass_GWaterTextOptions& text = *AParams.TextOptions();
  text.SetDrawDepth(ALegacy.GWTiefe);
  text.SetAbsoluteDepth(ALegacy.GWNN);
  text.SetDecimals(ALegacy.TXKomma);
  text.SetDrawData(ALegacy.GWText);
  text.SetDrawDataExt(ALegacy.GWText2);
  ConvertLegacyFont(ALegacy.TXFont, ALegacy.TXFontC, *text.Schriftart());
  // Set after the font conversion, because the opaque flag is stored apart from the font and has
  // the opposite sense.
  text.Schriftart()->SetTransparent(!ALegacy.TXFontOpaque);
  TGClass_GWaterGraphicOptions& graphic = *AParams.GraphicOptions();
  graphic.SetDrawTicks(ALegacy.GWAnstriche);
  graphic.SetAutoXWide(ALegacy.GWCorrBreite);
  // The record carries colours for the symbols and ticks and no further line attributes, so the
  // rest of each line stays at its default.
  graphic.Symbols()->SetColor(LegacyColor(ALegacy.GWDRColor));
  graphic.Ticks()->SetColor(LegacyColor(ALegacy.GWASColor));
}

void ConvertLegacyDepthScaleParams(const TGLPG_EMSkalaDP& ALegacy, TGClass_DepthScale& AParams) {
  TGClass_DepthScaleAxis& axis = *AParams.Axis();
  // 1 runs down and 2 runs up; 0 and every other value give the absolute scale.
  axis.SetDirection(ALegacy.MSTyp == 1 ? dsc_down : ALegacy.MSTyp == 2 ? dsc_up : dsc_absolute);
  axis.SetStep(ALegacy.MSStep);
  // From and to are set regardless of this flag, so a range that is switched off still keeps its
  // bounds.
  axis.SetUserRange(ALegacy.MSUseO);
  axis.SetRangeFrom(ALegacy.MSBeg);
  axis.SetRangeTo(ALegacy.MSEnd);
  axis.SetAnzahlTeil(ALegacy.MSTeil);
  TGClass_DepthScaleText& text = *AParams.Text();
  text.SetTickOrientation(ALegacy.MSOrient != 0 ? dsto_left : dsto_right);
  ConvertLegacyFont(ALegacy.TXFont, ALegacy.TXFontC, *text.Schriftart());
  text.SetAnzKomma(ALegacy.TXKomma);
  TGClass_DepthScaleGraphic& graphic = *AParams.Graphic();
  graphic.SetDrawType(ALegacy.MSMess ? dsdt_rectangles : dsdt_simple);
  graphic.AxisLine()->SetColor(LegacyColor(ALegacy.MSColSk));
  // Main and help ticks share the one tick colour of the record; the axis line has its own.
  graphic.MainTick()->GetLine()->SetColor(LegacyColor(ALegacy.MSColAn));
  graphic.HelpTick()->GetLine()->SetColor(LegacyColor(ALegacy.MSColAn));
}

void ConvertLegacyDataSeqParams(const TGLPG_ESondiDP& ALegacy, TGClass_DataSeq& AParams) {
  TGClass_DataSeqSeries& series = *AParams.Serien();
  // Emptying the collection first makes the result independent of what the target held: there is
  // exactly one series afterwards, also when the conversion runs twice on the same object.
  series.FreeAll();
  // The static_cast relies on the class handed to AddClassToCollection being that of
  // TGClass_DataSeqSerie. The two have to be changed together.
  auto* serie = static_cast<TGClass_DataSeqSerie*>(
      series.AddClassToCollection(TGClass_DataSeqSerie::StaticVarnikClass()));
  // The name is passed as a view into the record, which outlives the call. With ActTabAuto set,
  // the view is empty and a stored SondiName is ignored.
  ConvertDataSeqParam(ALegacy.ActTabAuto ? std::string_view() : std::string_view(ALegacy.SondiName),
                      ALegacy.PBArten, ALegacy.PBArtenAsExcl, ALegacy.MessSelections.get(), *serie->ParamDef());
  ConvertDataSeqGraphic(ALegacy, *serie->Graphic());
  TGClass_ValueAxis& parameterAxis = *AParams.ParameterAchse();
  ConvertDataSeqParameterAxis(ALegacy, parameterAxis);
  // The series take the finished parameter axis before the depth axis is set.
  series.ParamAxisChange(*parameterAxis.Skala());
  ConvertDataSeqDepthAxis(ALegacy, *AParams.TiefenAchse());
  ConvertDataSeqLayout(ALegacy, *AParams.Layout());
}

void ConvertLegacySymbolLogParams(const TGLPG_ESonderDP& ALegacy, TGClass_SymbolLog& AParams) {
  TGClass_SymbolLogDataSource& source = *AParams.SymbolLogDataSource();
  source.SetDataSource(LegacyDataSource(ALegacy.ActTabAuto, ALegacy.ActTabDesc));
  source.SetGroupCode(ALegacy.SpezCode);
  // Just the colour is taken for the line. The record's DrawText, TXFont and TXFontC are not used
  // by this conversion.
  AParams.LineType()->SetColor(LegacyColor(ALegacy.DrawColor));
}

}  // namespace varnik
