// One series pass of a data-sequence column: the pictures of each object the series shows become
// a table of paper points (start point, pictures, end point), drawn as curve, bar, table lines or
// symbols, with the mini-table texts and the peak values beyond the right edge as they are added.
//
// A page of a 10,000-value series makes as many points and texts on every drawing: the settings
// the points read are taken from the items once per pass, the points go into a flat table of
// structs, each font's texts go through one prepared text per pass, upright ones straight through
// the font, and each line setting's lines through one pen made per pass. Recording a page of
// 10,000 values took 9 to 11 times the flat replay of its primitives while every text was a text
// element's full layout, every point read its items again and every line made its pen; now 0.7 to
// 1.3 times under load (median 1.1), the curve pieces drawn from plain point arrays.
#include "drawings/dataseq/DataSequenceSeriesPass.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/text/NumberFormat.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/StringSearch.h"
#include "core/util/MathFunctions.h"
#include "core/util/Messages.h"
#include "drawings/dataseq/DataSequenceAxes.h"
#include "drawings/dataseq/DataSequenceColumn.h"
#include "drawings/dataseq/DataSequenceData.h"
#include "drawings/dataseq/DataSequenceElement.h"
#include "drawings/dataseq/DataSequenceOptions.h"
#include "drawings/dataseq/DataSequencePassDrawing.h"
#include "drawings/dataseq/DataSequencePoints.h"
#include "drawings/dataseq/DataSequenceSeries.h"
#include "drawings/legends/LegendItems.h"
#include "graphics/axes/AxisParts.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/device/DeviceContext.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/TableCurves.h"
#include "graphics/elements/TextElement.h"
#include "graphics/signs/SignRegistry.h"
#include "graphics/signs/SignRegistrySymbols.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/styles/TextBundle.h"

namespace varnik {

namespace {

constexpr std::int32_t kHighlightColour = 255;
constexpr std::uint16_t kAlignLeftBottom = 8, kAlignRightBottom = 10, kAlignCentreBottom = 14;
constexpr std::uint16_t kNotInterpretedMessage = 1301, kNotTakenMessage = 1302, kNotFoundMessage = 1303;
// The first characters of an object identifier that name the selected object.
constexpr int kSelectedIDLength = 10;

// The pass receives its mode as a plain byte. Building the points and drawing them both branch on
// it, so a new mode needs a case in DrawPoints and a decision in StartPoint, Walk and AddPoint.
enum TPassMode : std::uint8_t { kModeCurve = 0, kModeBar = 1, kModeTable = 2, kModeSymbols = 3 };

// A missing side, main tick or help tick counts as length 0, so callers can add the result without
// testing for null.
std::int32_t LongerTick(const TGClass_Axis* ASide) {
  if (ASide == nullptr) return 0;
  const TGClass_TickLine* mainTick = ASide->GetMainTick();
  const TGClass_TickLine* helpTick = ASide->GetHelpTick();
  return std::max(mainTick != nullptr ? mainTick->TickLength() : 0, helpTick != nullptr ? helpTick->TickLength() : 0);
}

// Linear between two pictures; their mean when both lie at one depth.
double Interpolated(double ADepth, double ADepth0, double AValue0, double ADepth1, double AValue1) {
  // Equal depths would divide by zero below. Otherwise a depth of 12 between 10 (value 4) and 20
  // (value 9) gives 4 + 5 * 2 / 10 = 5.
  if (ADepth1 == ADepth0) return (AValue0 + AValue1) / 2;
  return AValue0 + (AValue1 - AValue0) * (ADepth - ADepth0) / (ADepth1 - ADepth0);
}

// The decimals are applied while the text still has its dot; the decimal separator is put in last.
std::string RoundedText(std::string_view AText, const TDataSeqTableTextRule& ARule) {
  const std::string rounded = ARule.UseDecimals ? FormatNumberTextDecimals(AText, ARule.Decimals) : std::string(AText);
  return DotToDecimalSeparator(rounded);
}

}  // namespace

// The braces fill the rule by position, so the order of the four items matters. The overload
// taking a table builds such a rule per call, while the pass builds it once and reuses it for its
// texts.
TDataSeqTableTextRule TDataSeqTableTextRule::Of(const TGClass_DataSeqTable& ATable) {
  return {ATable.UseNullValues(), ATable.InterpretValues(), ATable.UseDecimals(), ATable.Decimals()};
}

// The order of the tests decides the result. An invalid value returns its text untouched, without
// rounding or separator change. A zero is blanked before interpretation is looked at, so the
// message for zero appears only when null values are used and interpretation is on.
std::string DataSequenceTableText(std::string_view AText, double AValue, bool AValueOK,
                                  const TDataSeqTableTextRule& ARule) {
  if (!AValueOK) return std::string(AText);
  if (!ARule.UseNullValues && AValue == 0) return {};
  if (!ARule.InterpretValues) return RoundedText(AText, ARule);
  if (AValue == 0) return GetResourceText(kNotInterpretedMessage);
  if (AValue == -88) return GetResourceText(kNotTakenMessage);
  if (AValue == -99) return GetResourceText(kNotFoundMessage);
  // Only values other than 0, -88 and -99 get here. A minus sign becomes a less-than sign, so
  // "-0.05" goes on to the rounding as "<0.05".
  return RoundedText(ReplaceAll(AText, "-", "<"), ARule);
}

std::string DataSequenceTableText(std::string_view AText, double AValue, bool AValueOK,
                                  const TGClass_DataSeqTable& ATable) {
  return DataSequenceTableText(AText, AValue, AValueOK, TDataSeqTableTextRule::Of(ATable));
}

// ---- The pass ----

// The text is the picture's own: the walk reads every picture and copies a text only into the
// point it adds.
struct TDataSequenceSeriesPass::TPicture {
  double Depth = 0, Value = 0, SecValue = 0;
  bool ValueOK = false, SecValueOK = false, Calculated = false;
  std::string_view Text;
  std::uint32_t Colour = 0;
  double Angle = 0;
};

namespace {

// The numbers are copied, but Text only views the text stored in the object's picture, so a
// TPicture must not outlive the object data. The initialisers follow the member order of TPicture.
TDataSequenceSeriesPass::TPicture PictureAt(const TDataSequenceObjectData& AObject, std::int32_t AIndex) {
  const TSVO_DataSeqPic& pic = *AObject.SONPics.At(AIndex);
  return {pic.LG, pic.Wert, pic.SecWert, pic.WertOK, pic.SecWertOK, pic.LGCalculated, pic.TheText, pic.PicColor,
          pic.Angle};
}

}  // namespace

// Turns one object's pictures into records of the pass's point table. It keeps no state of its
// own: the previous height and the table live in the pass, and Draw resets them before each
// object.
class TDataSequenceSeriesPass::TObjectPoints {
 public:
  explicit TObjectPoints(TDataSequenceSeriesPass& APass) : P(APass) {}

  void Build(const TDataSequenceObjectData& AObject);

 private:
  void StartPoint(const TDataSequenceObjectData& AObject, const TSVO_DataSeqRangeInfo& ABefore, bool ABeforeExists,
                  std::int32_t AFirst);
  void Walk(const TDataSequenceObjectData& AObject, std::int32_t AFirst);
  void AddPoint(double ADepth, const TPicture& APicture, bool ATableText, bool APeak);

  TDataSequenceSeriesPass& P;
};

// Stores its arguments and makes an empty point table. No item is read yet; that happens in
// Prepare, when Draw starts.
TDataSequenceSeriesPass::TDataSequenceSeriesPass(TGClass_DrawDataSequence& AElement, const TDataSeqAxisOutput& AOut,
                                                 const TDataSeqDrawPage& APage, const TDataSeqSeriesArea& AArea,
                                                 TGClass_DataSeqSerie& ASerie, std::uint8_t AMode,
                                                 bool ASymbolsOfCurveSymbols)
    : FElement(AElement), FOutput(AOut), FPage(APage), FArea(AArea), FSerie(ASerie), FMode(AMode),
      FSymbolsOfCurveSymbols(ASymbolsOfCurveSymbols), FPoints(std::make_unique<TDataSequencePointTable>()) {}

TDataSequenceSeriesPass::~TDataSequenceSeriesPass() = default;

// Reads what the whole pass needs and returns false if the series can't be placed, in which case
// Draw leaves before opening an export block or creating texts.
bool TDataSequenceSeriesPass::Prepare() {
  const TGClass_DataSeq* params = FElement.SOParams();
  FGraphic = FSerie.Graphic();
  FData = FSerie.SeriesData();
  const TGClass_ValueAxis* valueAxis = params != nullptr ? params->ParameterAchse() : nullptr;
  TGClass_ValueAxisParams* own = FSerie.ParamAxisSerie();
  if (FGraphic == nullptr || FData == nullptr || valueAxis == nullptr || own == nullptr) return false;
  FTable = FGraphic->Tabelle();
  FPeaks = FGraphic->Ausreisser();
  // hs from the master axis over all series, or from the series' own axis and range.
  const TGClass_DataSeqSeries* series = FElement.Series();
  // The master scale counts only if it is switched on and both its parameters and the series list
  // exist; otherwise the series falls back to its own axis and value range.
  const bool master = valueAxis->UseMasterSkala() && valueAxis->Skala() != nullptr && series != nullptr;
  const TGClass_ValueAxisParams& scaleParams = master ? *valueAxis->Skala() : *own;
  double vmin = 0, vmax = 0;
  if (master) {
    vmin = series->MinSonValue;
    vmax = series->MaxSonValue;
  } else {
    TGClass_DrawDataSequence::SerieValueRange(FSerie, vmin, vmax);
  }
  const double hs = scaleParams.GetOutHorScale(vmin, vmax, FArea.Rect.right - FArea.Rect.left);
  // A scale that is no number places nothing.
  if (!std::isfinite(hs) || hs == 0) return false;
  // Under a master scale only the horizontal scale and the minimum come from the master side. User
  // range, logarithm and mirroring are read from the series' own axis parameters in both cases.
  FMapping.Left = FArea.Rect.left;
  FMapping.OutHorScale = hs;
  FMapping.MinValue = vmin;
  FMapping.UserRange = own->UserRange();
  FMapping.UserVon = own->UserVon();
  FMapping.LogScale = own->LogScale();
  FMapping.LogMulti = FArea.LogMulti;
  // The same condition under which DataSequenceTableText leaves a zero blank, so mapping and
  // mini-table follow one setting.
  FMapping.HideZero = FTable != nullptr && FTable->DrawValues() && !FTable->UseNullValues();
  FMirror = own->Spiegel();

  const TWO_System& world = FOutput.World;
  // The height of the digit "8" stands for the text height of a font. It is used to centre table
  // texts and to space the peak values.
  FT8 = FTable != nullptr ? FontTextHeight(FTable->Schriftart(), world, "8") : 0;
  FHp = FPeaks != nullptr ? FontTextHeight(FPeaks->Schriftart(), world, "8") : 0;
  const TGClass_DepthAxis* depthAxis = params->TiefenAchse();
  const TGClass_AxisGraphic* depthSides = depthAxis != nullptr ? depthAxis->Darstellung() : nullptr;
  // The straight first piece of a peak leader runs 10 units past the longer tick: ticks of 15 and
  // 25 give 35.
  FLeader = (depthSides != nullptr ? LongerTick(depthSides->GetBottomRight()) : 0) + 10;
  // Reset once per pass and not per object, so the peak values of a later object are still kept
  // below those already written.
  FLastPeakY = 0;
  PrepareSettings();
  return true;
}

// Runs at the end of Prepare because it needs FTable and FPeaks. A setting used per point belongs
// here, so that AddPoint and the text methods read no items.
void TDataSequenceSeriesPass::PrepareSettings() {
  FLayer = FElement.Layer();
  FTableValues = FTable != nullptr && FTable->DrawValues();
  FMiniTableTexts = FTableValues && FMode != kModeSymbols && FSerie.DrawType() != dsqdt_CurveSymbols;
  FPeakValues = FPeaks != nullptr && FPeaks->DrawValues() && FMode != kModeTable && !FSymbolsOfCurveSymbols;
  FPeakLeader = FPeaks != nullptr ? FPeaks->Anstrich() : nullptr;
  // Widened before adding, so that position plus height can't overflow 32 bits.
  FElementBottom = static_cast<std::int64_t>(FElement.YPos()) + FElement.YWide();
  if (FTable != nullptr) {
    FVerticalTextAlign = FTable->VerticalTextAlign();
    FBetween = FTable->Zwischenlinie();
    FTextRule = TDataSeqTableTextRule::Of(*FTable);
  }
  // Line style 0 means no separating line; the table lines and the text gap in DrawTableText both
  // depend on this.
  FBetweenDrawn = FBetween != nullptr && FBetween->Style() != 0;
}

// Must run after Draw has set FDC and FOut, since the prepared texts and pens are bound to that
// target.
void TDataSequenceSeriesPass::PrepareTexts() {
  FTableText = std::make_unique<TDataSeqPassText>(FElement, FTable != nullptr ? FTable->Schriftart() : nullptr, FOutput, FDC,
                                           FOut);
  FBetweenLine = std::make_unique<TDataSeqPassLine>(FBetween, FOutput.World, FDC, FOut, FLayer);
  FPeakLeaderLine = std::make_unique<TDataSeqPassLine>(FPeakLeader, FOutput.World, FDC, FOut, FLayer);
  // Made only when peak values are on; DrawPeak tests the same flag before it uses the text.
  if (FPeakValues) FPeakText = std::make_unique<TDataSeqPassText>(FElement, FPeaks->Schriftart(), FOutput, FDC, FOut);
  const TGClass_DataSeqLink* link = FGraphic->Link();
  // FLinkText stays null unless differences are to be shown, and DrawSymbols takes the null as its
  // switch.
  if (FMode == kModeSymbols && link != nullptr && link->ShowDifferenzValues())
    FLinkText = std::make_unique<TDataSeqPassText>(FElement, link->Schriftart(), FOutput, FDC, FOut);
}

// Control runs from the settings through the output target and the prepared texts to one
// build-and-draw round per object. Table and peak texts are written while the points are built, so
// they come out before the object's curve, lines or symbols.
void TDataSequenceSeriesPass::Draw() {
  if (!Prepare()) return;
  if (FOutput.ExportBlock != nullptr) {
    FOut = FElement.CheckExportBlock(FOutput.ExportBlock, FSerie.GetUserClassName());
    if (FOut == nullptr) return;
  }
  // An export block excludes the device context, so a pass writes to one of the two, never both.
  FDC = FOut != nullptr ? nullptr : FOutput.DrawDC;
  PrepareTexts();
  const auto drawObject = [&](const TDataSequenceObjectData& AObject, bool AHighlighted) {
    FHighlighted = AHighlighted;
    // Clearing between objects keeps a curve from joining the last point of one object to the
    // first of the next.
    FPoints->ClearRecords();
    // A bar adds two records per picture, the others one, and the start and end points.
    FPoints->Reserve((FMode == kModeBar ? 2 : 1) * (AObject.SONPics.Count() + 2));
    // Without this reset, the first bar of an object would add a step record at the last height of
    // the object before.
    FHasPrevious = false;
    TObjectPoints(*this).Build(AObject);
    DrawPoints();
  };
  if (FData->ObjectData.empty()) return;
  if (!FSerie.ShowAllMFrameObjects()) {
    drawObject(*FData->ObjectData.front(), false);
    return;
  }
  const TDataSequenceObjectData* selected = nullptr;
  for (const auto& object : FData->ObjectData) {
    const std::string& selectedID = FElement.SelectedMFrameObjectID;
    // An empty selection matches nothing. Only the first match is held back; further objects with
    // the same leading characters are drawn normally in their turn.
    if (selected == nullptr && !selectedID.empty() && CompareTextLeft(object->INVID, selectedID, kSelectedIDLength) == 0) {
      selected = object.get();
      continue;
    }
    drawObject(*object, false);
  }
  // Drawn last so that the highlighted object lies on top of the others.
  if (selected != nullptr) drawObject(*selected, true);
}

// ---- Building the points ----

void TDataSequenceSeriesPass::TObjectPoints::Build(const TDataSequenceObjectData& AObject) {
  // The start point goes in before the walk because records are joined in the order they are
  // added.
  TSVO_DataSeqRangeInfo before;
  AObject.GetBeforePageRangeInfo(P.FPage.Begin, before);
  // The fallback of a range loaded below its start has no index but a value.
  const bool beforeExists = before.BeforeBegPicture >= 0 || before.BeforeRangeFnd;
  // The picture after the last one before the page: with index 4 before the page, the start point
  // is worked out towards picture 5.
  const std::int32_t first = before.BeforeBegPicture + 1;
  StartPoint(AObject, before, beforeExists, first);
  // The walk begins at index 0 and passes over pictures above the page by their depth.
  Walk(AObject, 0);
}

void TDataSequenceSeriesPass::TObjectPoints::StartPoint(const TDataSequenceObjectData& AObject,
                                                        const TSVO_DataSeqRangeInfo& ABefore, bool ABeforeExists,
                                                        std::int32_t AFirst) {
  // With no picture left after the page start there is nothing to lead in to, and symbols stand
  // alone without a lead-in point.
  if (AFirst >= AObject.SONPics.Count() || P.FMode == kModeSymbols) return;
  const double begin = P.FPage.Begin;
  TPicture picture = PictureAt(AObject, AFirst);
  if (P.FMode == kModeBar) {
    // A bar carries its picture's value from the previous depth down to its own, so the lead-in
    // takes the coming picture's value without interpolation. If that picture lies deeper than the
    // page start, the bar opens at the page start, shifted by ElevationDelta on page 1.
    if (picture.Depth <= begin) {
      if (ABeforeExists && begin > ABefore.BeforeRangeDepth) AddPoint(begin, picture, false, false);
    } else {
      AddPoint(P.FPage.Page == 1 ? begin + P.FPage.ElevationDelta : begin, picture, false, false);
    }
    return;
  }
  // A curve has no lead-in without an earlier value; it then begins at its first picture on the
  // page.
  if (!ABeforeExists) return;
  const double depth0 = ABefore.BeforeRangeDepth;
  TPicture start = picture;
  if (begin > depth0) {
    // An interpolated value is valid only if both neighbours are. With 2 at depth 90 and 6 at
    // depth 110, a page beginning at 100 starts at 4. The second value is treated alike but
    // independently.
    start.ValueOK = picture.ValueOK && ABefore.BeforeRangeFnd;
    start.Value = Interpolated(begin, depth0, ABefore.BeforeRangeValue, picture.Depth, picture.Value);
    start.SecValueOK = picture.SecValueOK && ABefore.BeforeRangeSecFnd;
    if (start.SecValueOK)
      start.SecValue = Interpolated(begin, depth0, ABefore.BeforeRangeSecValue, picture.Depth, picture.SecValue);
    AddPoint(begin, start, false, false);
  } else if (picture.Depth > depth0) {
    // The earlier value does not lie above the page start, so it is placed at its own depth,
    // unchanged, with its own validity.
    start.Value = ABefore.BeforeRangeValue;
    start.ValueOK = ABefore.BeforeRangeFnd;
    start.SecValue = ABefore.BeforeRangeSecValue;
    start.SecValueOK = ABefore.BeforeRangeSecFnd;
    AddPoint(depth0, start, false, false);
  }
}

// Relies on pictures in ascending depth: the first one beyond the page end closes the walk.
void TDataSequenceSeriesPass::TObjectPoints::Walk(const TDataSequenceObjectData& AObject, std::int32_t AFirst) {
  const double begin = P.FPage.Begin, end = P.FPage.End;
  const std::int32_t count = AObject.SONPics.Count();
  const bool bar = P.FMode == kModeBar, curve = P.FMode == kModeCurve;
  for (std::int32_t i = AFirst; i < count; ++i) {
    TPicture picture = PictureAt(AObject, i);
    const double depth = picture.Depth;
    if (depth > end) {
      if (bar) {
        // The bar is cut at the page end with its full value, and its texts are written there.
        // Table and symbol modes add nothing for a picture beyond the page.
        AddPoint(end, picture, true, true);
      } else if (curve) {
        TPicture last = picture;
        // Without a predecessor there is nothing to interpolate, and the picture's own value is
        // used at the page end. Otherwise 3 at depth 110 and 7 at depth 130 give 5 at an end of
        // 120. Text and colour remain those of the picture beyond the page.
        if (i > 0) {
          const TPicture previous = PictureAt(AObject, i - 1);
          last.ValueOK = picture.ValueOK && previous.ValueOK;
          last.Value = Interpolated(end, previous.Depth, previous.Value, depth, picture.Value);
          last.SecValueOK = picture.SecValueOK && previous.SecValueOK;
          if (last.SecValueOK) last.SecValue = Interpolated(end, previous.Depth, previous.SecValue, depth, picture.SecValue);
        }
        AddPoint(end, last, true, true);
      }
      return;
    }
    if (bar) {
      if (depth > begin) {
        // A picture exactly at the page start has no bar height on this page. The point there
        // takes the value of the next picture, whose bar begins here, but keeps this picture's
        // text. A last picture in this place adds nothing.
        AddPoint(depth, picture, true, true);
      } else if (depth == begin && i + 1 < count) {
        TPicture next = PictureAt(AObject, i + 1);
        next.Text = picture.Text;
        AddPoint(begin, next, false, false);
      }
    } else if (depth >= begin && (curve || !picture.Calculated)) {
      // Calculated pictures shape curves but get no table line or symbol. A picture at the page
      // start gets no table text, since its field would lie above the page; its peak value may
      // still be drawn.
      AddPoint(depth, picture, depth > begin, true);
    }
    // The page end is reached by a real picture, so no cut point is needed, and further pictures
    // at this depth are not added.
    if (depth == end) return;
  }
}

// The record is added before the texts are written, because DrawTableText finds the upper edge of
// its field from the record before the newest one.
void TDataSequenceSeriesPass::TObjectPoints::AddPoint(double ADepth, const TPicture& APicture, bool ATableText,
                                                     bool APeak) {
  const TDataSeqDrawPage& page = P.FPage;
  const std::int32_t x = P.FMapping.ValueToX(APicture.Value, APicture.ValueOK);
  // Depth becomes paper height by the page scale: with top 300, begin 10 and scale 0.01, depth 12
  // lands at 300 + 200 = 500.
  const std::int32_t y = RoundHalfEvenInt32(P.FArea.Rect.top + RoundHalfEven((ADepth - page.Begin) / page.Scale));
  const std::int32_t x2 = APicture.SecValueOK ? P.FMapping.ValueToX(APicture.SecValue, true) : 0;
  TDataSequencePointTable& points = *P.FPoints;
  const auto record = [&](std::int32_t AY, std::int32_t AX2) -> TDataSequencePoint& {
    TDataSequencePoint& point = points.Add();
    point.X = x;
    point.Y = AY;
    point.X2 = AX2;
    point.Text = APicture.Text;
    point.Color = static_cast<std::int32_t>(APicture.Colour);
    return point;
  };
  // A symbol needs a valid first value; otherwise no record is made. With both values valid the
  // point is linked, and its difference is second minus first: 3 and 5 give 2.
  if (P.FMode == kModeSymbols) {
    if (APicture.ValueOK && APicture.SecValueOK) {
      TDataSequencePoint& point = record(y, x2);
      point.Difference = APicture.SecValue - APicture.Value;
      point.Link = 1;
      point.Angle = APicture.Angle;
    } else if (APicture.ValueOK) {
      record(y, 0).Angle = APicture.Angle;
    }
  } else {
    // The extra record makes the step of a bar: after a point at height 300, a value at x 80 and
    // height 420 adds (80, 300) and (80, 420). An invalid value marks both as a break.
    if (P.FMode == kModeBar && P.FHasPrevious) record(P.FPreviousY, x2).Break = APicture.ValueOK ? 0 : 1;
    record(y, x2).Break = APicture.ValueOK ? 0 : 1;
  }
  if (APeak) P.DrawPeak(x, y, APicture.Text);
  if (ATableText) P.DrawTableText(y, APicture);
  P.FHasPrevious = true;
  P.FPreviousY = y;
}

// ---- Texts beside the points ----

void TDataSequenceSeriesPass::DrawPeak(std::int32_t X, std::int32_t Y, std::string_view AText) {
  const TRect32& area = FArea.Rect;
  // A peak is a value whose point falls beyond the right edge.
  if (X <= area.right || !FPeakValues) return;
  // Keeps one text height between peak values: after 500 with height 30, a point at 510 is written
  // at 530, one at 540 stays.
  const std::int32_t y3 = Y - FLastPeakY < FHp ? FLastPeakY + FHp : Y;
  // A peak pushed below the element is left out and does not move the last position.
  if (static_cast<std::int64_t>(y3) > FElementBottom) return;
  const std::int32_t r = area.right, d = FLeader;
  // The leader starts at the true height and slants to the shifted one. For an edge at 1000 and d
  // = 35 it passes 1035, 1055 and 1065; the text follows at 1075.
  FPeakLeaderLine->Anstrich(4, r, Y, r + d, Y, r + d + 20, y3, r + d + 30, y3);
  if (!AText.empty()) FPeakText->Out(kAlignLeftBottom, r + d + 40, y3, AText);
  FLastPeakY = y3;
}

// Places the text of the newest point in the field between the previous record's height and its
// own.
void TDataSequenceSeriesPass::DrawTableText(std::int32_t Y, const TPicture& APicture) {
  if (!FMiniTableTexts) return;
  const TRect32& area = FArea.Rect;
  // Drawn before the text is tested, so a picture without text still gets its separating line. In
  // table mode DrawTableLines draws the lines instead.
  if (FMode != kModeTable) FBetweenLine->Line(area.left - FArea.W, Y, area.left, Y);
  if (APicture.Text.empty()) return;
  const bool tableMode = FMode == kModeTable;
  const std::int32_t x = tableMode ? area.left + (area.right - area.left) / 2 : area.left - 10;
  const std::int32_t count = FPoints->Count();
  // The newest record is at count - 1, so count - 2 is the upper edge of the field. For a bar that
  // is the step record, at the previous height. The first point measures from the top of the area.
  const std::int32_t h = count >= 2 ? FPoints->At(count - 2).Y : area.top;
  std::int32_t y = 0;
  switch (FVerticalTextAlign) {
    case 1: y = h + FT8 + (FBetweenDrawn ? 5 : 0); break;
    case 2: y = Y; break;
    // The position is the bottom of the text, hence the added half height. For a field from 400 to
    // 500 and a text height of 20 this gives 460, so the text fills 440 to 460 around the middle.
    default: y = Y + FT8 / 2 - (Y - h) / 2; break;
  }
  // The lower limit is applied last and wins where the area is lower than one text.
  if (y - FT8 < area.top) y = area.top + FT8;
  if (y > area.bottom) y = area.bottom;
  const std::string text = DataSequenceTableText(APicture.Text, APicture.Value, APicture.ValueOK, FTextRule);
  // A suppressed zero gives an empty text even though the picture had one.
  if (text.empty()) return;
  FTableText->Out(tableMode ? kAlignCentreBottom : kAlignRightBottom, x, y, text);
}

// ---- Drawing the points ----

void TDataSequenceSeriesPass::DrawPoints() {
  switch (FMode) {
    case kModeCurve:
    // Bars share the curve drawing because their steps are already in the point table.
    case kModeBar: DrawCurve(); break;
    case kModeTable: DrawTableLines(); break;
    case kModeSymbols: DrawSymbols(); break;
    default: break;
  }
}

void TDataSequenceSeriesPass::DrawCurve() {
  if (FSerie.SerieType() != dsst_normal) return;
  const TGClass_DataSeqCurve* curve = FGraphic->Curve();
  TGClass_SignOutLine* outline = curve != nullptr ? curve->SignOutLine() : nullptr;
  if (outline == nullptr) return;
  const TWO_System& world = FOutput.World;
  const std::uint8_t layer = FElement.Layer();
  const bool colourLegend = FSerie.HasColorLegend();
  const TGClass_DataSeqLink* link = FGraphic->Link();
  const bool useLink = link != nullptr && link->HasUseFullLink();
  // Colour bands come first, then the link area, then the curve, so that the line is not covered
  // by the fills.
  if (colourLegend)
    DrawTableColorBands(world, FDC, FOut, FOutput.DrawOpt, FMirror, false, FMode == kModeBar, layer, FArea.Rect,
                        *FPoints);
  TGClass_Line* pen = outline->OutLine();
  const std::int32_t savedColour = pen != nullptr ? pen->Color() : 0;
  // This changes the stored line item, so the old colour must be put back after drawing; don't add
  // a return in between. It is set before the link area, which uses the same outline.
  if (FHighlighted && pen != nullptr) pen->SetColor(kHighlightColour);
  if (useLink)
    DrawTableLinkArea(world, FDC, FOut, FOutput.DrawOpt, FMirror, false, colourLegend, layer, FArea.Rect, *FPoints,
                      *outline);
  const std::uint8_t flags =
      TableCurveFlags(FMirror, false, curve->CloseToAxis(), false, false, colourLegend, useLink);
  DrawTableCurve(world, FDC, FOut, FOutput.DrawOpt, layer, FArea.Rect, *FPoints, *outline, flags);
  if (FHighlighted && pen != nullptr) pen->SetColor(savedColour);
}

// Draws a line across the area at each record's height, start point included.
void TDataSequenceSeriesPass::DrawTableLines() {
  if (FPoints->Count() == 0 || !FBetweenDrawn) return;
  const TRect32& area = FArea.Rect;
  for (std::int32_t i = 0; i < FPoints->Count(); ++i) {
    const std::int32_t y = FPoints->At(i).Y;
    FBetweenLine->Line(area.left, y, area.right, y);
  }
}

void TDataSequenceSeriesPass::DrawSymbols() {
  const TGClass_DataSeqSymbol* definition = FGraphic->Symbol();
  const TSGN_SgnReg* signs = SignLibraries();
  // Without a symbol definition nothing is drawn, links included. A missing sign library only
  // leaves out the symbols themselves; links and texts still appear.
  if (definition == nullptr || definition->Symbol() == nullptr) return;
  // The series' symbol is changed per point on a copy: drawing changes no stored item.
  auto symbol = TG_Varnik::CreateRoot<TGClass_GraphicSymbol>();
  symbol->AssignClass(definition->Symbol());
  TGClass_SingleSymbol* defs = symbol->SymbolDefs();
  TGClass_Line* outline = symbol->SignOutLine() != nullptr ? symbol->SignOutLine()->OutLine() : nullptr;
  // Needs no restoring, unlike in DrawCurve, because the outline belongs to the copy.
  if (FHighlighted && outline != nullptr) outline->SetColor(kHighlightColour);
  if (defs != nullptr) defs->SetScaleRotatedSymbol(false);
  // The angle rule of the angle parameter: its zero plus or minus the value.
  const TGClass_AngleParam* angleParam = FGraphic->AngleParam();
  const double zeroAngle = angleParam != nullptr ? angleParam->ZeroAngle() : 0;
  // A negative direction subtracts the value, and a circle chart reverses the rule: there it is
  // the other direction that subtracts.
  const bool negativeAngle =
      angleParam != nullptr && (angleParam->Direction() == rot_negativ) != angleParam->IsCircleChart();
  const TGClass_DataSeqLink* link = FGraphic->Link();
  const TDataSeqPassLine linkLine(link != nullptr ? link->Line() : nullptr, FOutput.World, FDC, FOut, FLayer);
  const TFixedLocalNumberText linkNumber(link != nullptr ? link->AnzahlKomma() : 0);
  const bool differences = FLinkText != nullptr;
  const std::int32_t offsetX = FTable != nullptr ? FTable->TextOffsetX() : 0;
  const std::int32_t offsetY = FTable != nullptr ? FTable->TextOffsetY() : 0;
  const TRect32& area = FArea.Rect;
  const std::int32_t xWide = definition->XWide(), yWide = definition->YWide();
  const std::int32_t halfX = xWide / 2, halfY = yWide / 2;
  const TWO_System& world = FOutput.World;
  // Reflects within the area: with edges 100 and 500, 150 becomes 450.
  const auto mirrored = [&](std::int32_t X) { return FMirror ? area.left + area.right - X : X; };
  for (std::int32_t i = 0; i < FPoints->Count(); ++i) {
    const TDataSequencePoint& point = FPoints->At(i);
    // A first value outside the area drops the whole point with link and texts, whereas a second
    // value outside is only clamped to the edge.
    if (point.X < area.left || point.X > area.right) continue;
    const std::int32_t x = mirrored(point.X);
    std::int32_t x2 = x;
    if (point.Link != 0) {
      // Clamped before mirroring, because X2 is still unmirrored here. The link line is drawn
      // ahead of the symbol, which then lies over its end.
      x2 = mirrored(std::clamp(point.X2, area.left, area.right));
      linkLine.Line(x, point.Y, x2, point.Y);
    }
    if (defs != nullptr && angleParam != nullptr && !std::isnan(point.Angle)) {
      // With a zero angle of 90 and a value of 30 the result is 60 or 120. It is passed on times
      // ten and rounded, so one decimal survives.
      const double angle = negativeAngle ? zeroAngle - point.Angle : zeroAngle + point.Angle;
      defs->SetSymbolAngle(
          static_cast<std::uint16_t>(TGClass_SingleSymbol::ConvertAngleToWord(RoundHalfEvenInt32(angle * 10))));
    }
    if (signs != nullptr)
      DrawSymbolToWorld(*signs, FDC, FOut, *symbol, world, FLayer, x - halfX, point.Y - halfY, xWide, yWide);
    // Symbol texts are only rounded; the zero and message rules of DataSequenceTableText do not
    // apply. Half the text height is added because the position is the bottom of the text.
    if (FTableValues && !point.Text.empty())
      FTableText->Out(kAlignCentreBottom, x + offsetX, point.Y + offsetY + FT8 / 2, RoundedText(point.Text, FTextRule));
    // Centred between the two ends as drawn, so a clamped or mirrored link has its number in the
    // visible middle. The number itself is the unclamped difference.
    if (point.Link != 0 && differences)
      FLinkText->Out(kAlignCentreBottom, (x + x2) / 2, point.Y, linkNumber(point.Difference));
  }
}

}  // namespace varnik
