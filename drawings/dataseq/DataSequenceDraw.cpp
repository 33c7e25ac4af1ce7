// The drawing areas of a data-sequence column on one page: one common area for all series or one
// area per series side by side, each drawn in the order its options ask (background, grid, axes,
// series passes by draw-type mask, captions and the separate value axes).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "core/util/MathFunctions.h"
#include "drawings/dataseq/DataSequenceAxes.h"
#include "drawings/dataseq/DataSequenceColumn.h"
#include "drawings/dataseq/DataSequenceElement.h"
#include "drawings/dataseq/DataSequenceOptions.h"
#include "drawings/dataseq/DataSequenceSeries.h"
#include "drawings/dataseq/DataSequenceSeriesPass.h"
#include "graphics/axes/AxisParts.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/ExportModel.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// These values travel as the same number as a draw type: DrawSeries hands a draw type straight
// over as the mode, except for curves with symbols, which it splits into these two. Renumbering
// them would separate them from the draw types.
enum TPassMode : std::uint8_t { kModeCurve = 0, kModeSymbols = 3 };

// Positions are summed in 64 bits and saturate here instead of wrapping: 2147483000 + 1000 becomes
// 2147483647, so an area far off the page stays on its own side.
std::int32_t Clamped(std::int64_t AValue) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(AValue, INT32_MIN, INT32_MAX));
}

// One drawing area and what it shows.
struct TDrawingArea {
  TDataSeqAxisArea Axes;           // axes and grid from the top with the elevation offset
  TDataSeqSeriesArea Series;       // the series from the top without it
  TGClass_DataSeqSerie* Serie = nullptr;  // null: the common area of all series
};

// What one page's areas draw with; lives during DrawDataAreas only.
struct TAreaDrawing {
  // DrawDataAreas fills the members by position, so their order matters. The methods are const,
  // yet they still change the element's axis parameters through this reference.
  TGClass_DrawDataSequence& Element;
  const TDataSeqAxisOutput Out;
  const TDataSeqDrawPage& Page;
  // Set by DrawDataAreas after construction and read by MakeArea, so they must hold their final
  // values before the first area is made.
  std::int32_t Top = 0, TopNoElev = 0, Bottom = 0;

  // Dereferenced without a test here and in AllSeries; DrawDataAreas has returned before this
  // point when either pointer is null.
  TGClass_DataSeq& Params() const { return *Element.SOParams(); }
  TGClass_DataSeqSeries& AllSeries() const { return *Element.Series(); }

  // Builds both views of one area, which share the left, right and bottom edges and differ in the
  // top. A null ASerie marks the common area, which later decides the series drawn, the grid test
  // and the captions.
  TDrawingArea MakeArea(std::int32_t ALeft, std::int32_t ARight, std::int32_t AW, TGClass_ValueAxisParams* AParams,
                        double AMin, double AMax, TGClass_DataSeqSerie* ASerie) const {
    TDrawingArea area;
    area.Axes.Rect = {ALeft, Top, ARight, Bottom};
    area.Axes.Params = AParams;
    area.Axes.Min = AMin;
    area.Axes.Max = AMax;
    area.Axes.Begin = Page.Begin;
    area.Axes.End = Page.End;
    area.Axes.W = AW;
    area.Series.Rect = {ALeft, TopNoElev, ARight, Bottom};
    area.Series.W = AW;
    if (AParams != nullptr) {
      // The scale is computed for this range before LogMulti is copied. Areas under a master scale
      // share one parameter object, so each area is drawn before the next is made.
      AParams->CalcGraphicParams(AMin, AMax);
      area.Series.LogMulti = AParams->LogMulti;
    }
    area.Serie = ASerie;
    return area;
  }

  // The series of one pass in drawing order: the area's own, or all of them.
  template <class F>
  void ForEachSerie(const TDrawingArea& AArea, F&& AFunction) const {
    if (AArea.Serie != nullptr) {
      AFunction(*AArea.Serie);
      return;
    }
    for (std::int32_t i = 0; i < AllSeries().Count(); ++i)
      if (TGClass_DataSeqSerie* serie = AllSeries().Serie(i)) AFunction(*serie);
  }

  // Draws the series whose draw type has its bit in AMask: draw type 2 needs bit value 4 (1 << 2).
  // DrawArea may call this twice with different masks to put axis lines between the two groups.
  void DrawSeries(const TDrawingArea& AArea, std::uint8_t AMask) const {
    ForEachSerie(AArea, [&](TGClass_DataSeqSerie& ASerie) {
      if (ASerie.SerieType() != dsst_normal) return;
      const auto pass = [&](std::uint8_t AMode, bool ASymbolsOfCurveSymbols) {
        TDataSequenceSeriesPass(Element, Out, Page, AArea.Series, ASerie, AMode, ASymbolsOfCurveSymbols).Draw();
      };
      const TDataSeqDrawType drawType = ASerie.DrawType();
      // A curve with symbols answers to the curve bit and the symbol bit, not to one of its own.
      // With both set, the symbols land on their curve; with split masks, each half is drawn in
      // its own group.
      if (drawType == dsqdt_CurveSymbols) {
        if ((AMask & kDataSeqMaskCurves) != 0) pass(kModeCurve, false);
        if ((AMask & kDataSeqMaskSymbols) != 0) pass(kModeSymbols, true);
      } else if ((AMask & (1u << drawType)) != 0) {
        pass(drawType, false);
      }
    });
  }

  void DrawCaption(const TDrawingArea& AArea, TGClass_DataSeqSerie& ASerie, std::int32_t Y0) const {
    const TGClass_DataSeqLayout* layout = Params().Layout();
    const TGClass_DataSeqCaption* caption = layout != nullptr ? layout->SeqCaption() : nullptr;
    if (caption == nullptr || !caption->DrawCaption()) return;
    const std::string text = ASerie.GetCaptionParamName(Element.SeriesObject(ASerie));
    if (text.empty()) return;
    const TGClass_DataSeqGraphic* graphic = ASerie.Graphic();
    const bool miniTable = graphic != nullptr && graphic->DrawMiniTable();
    // The vertical position starts from the element, not from the area's rectangle, so the
    // elevation offset is added here. Y0 moves the caption down to a separate value axis and is 0
    // for the area's own caption.
    const std::int64_t top = std::int64_t{Element.YPos()} + Page.ElevationOffset + Y0 + caption->YOffset();
    // With a mini table the caption also spans the table left of the graphic. For an area 500 to
    // 900, WertWide 120 and XOffset 10 it runs from 390 to 910, without the table from 510 to 910.
    const TRect32 rect{Clamped(std::int64_t{AArea.Series.Rect.left} - (miniTable ? Element.WertWide : 0) +
                               caption->XOffset()),
                       Clamped(top), Clamped(std::int64_t{AArea.Series.Rect.right} + caption->XOffset()),
                       Clamped(top + Element.CaptionPlaceHigh)};
    auto textObject = TG_Varnik::CreateRoot<TGClass_DrawText>();
    textObject->PrepareSimpleText(&Element, Element.Layer(), caption->Schriftart());
    textObject->RectangleTextOutFontAlign(Out.DrawDC, Out.ExportBlock, Out.World, Out.DrawOpt, false, rect, text);
  }

  // Common area: the first series' caption, then the separate value axes with their captions.
  void DrawCaptions(const TDrawingArea& AArea) const {
    // An area with its own series has its own scale or the master scale, so separate value axes
    // belong to the common area alone.
    if (AArea.Serie != nullptr) {
      DrawCaption(AArea, *AArea.Serie, 0);
      return;
    }
    if (AllSeries().Count() > 0 && AllSeries().Serie(0) != nullptr) DrawCaption(AArea, *AllSeries().Serie(0), 0);
    DrawDataSeqSeparateValueAxes(Element, Out, AArea.Axes, Page.BaseOffset,
                                 [&](TGClass_DataSeqSerie& ASerie, std::int32_t AYDrawOffset) {
                                   DrawCaption(AArea, ASerie, AYDrawOffset);
                                 });
  }

  void DrawArea(const TDrawingArea& AArea) const {
    const TRect32& rect = AArea.Axes.Rect;
    // Controls ticks, labels and grid lines; the background and the axis lines are drawn even for
    // a table. The common area loses its grid when the list reports all series as tables.
    const bool drawGrid = AArea.Serie != nullptr ? AArea.Serie->DrawType() != dsqdt_table
                                                 : !AllSeries().AllSeriesAsTabelle();
    const TGClass_DataSeqLayout* layout = Params().Layout();
    const TGClass_DataSeqGrid* grid = layout != nullptr ? layout->Gitter() : nullptr;
    const TGClass_DataSeqDrawSeries* drawSeries = Params().DrawSeries();
    const TGClass_DataSeqSeriesExtOptions* extOptions = drawSeries != nullptr ? drawSeries->SeriesExtOptions() : nullptr;
    DrawDataSeqBackground(Element, Out, rect);
    const auto axesThenSeries = [&] {
      if (drawGrid) DrawDataSeqTicksAndLabels(Element, Out, AArea.Axes, Page.BaseOffset);
      DrawDataSeqRightBottomAxisLines(Element, Out, rect, AArea.Axes.W);
      if (drawGrid) DrawDataSeqGridLines(Element, Out, AArea.Axes);
      DrawDataSeqTopLeftAxisLines(Element, Out, rect, AArea.Axes.W);
    };
    // Later output covers earlier output, so the order is the effect. A foreground grid is tested
    // first and wins over the original draw order when both are set.
    if (grid != nullptr && grid->Vordergrund()) {
      DrawSeries(AArea, kDataSeqMaskAll);
      DrawCaptions(AArea);
      axesThenSeries();
    } else if (extOptions != nullptr && extOptions->OriginalDrawOrder()) {
      axesThenSeries();
      DrawSeries(AArea, kDataSeqMaskAll);
      DrawCaptions(AArea);
    } else {
      if (drawGrid) {
        DrawDataSeqGridLines(Element, Out, AArea.Axes);
        DrawDataSeqTicksAndLabels(Element, Out, AArea.Axes, Page.BaseOffset);
      }
      DrawDataSeqRightBottomAxisLines(Element, Out, rect, AArea.Axes.W);
      // Curves and bars go under the top and left axis lines, tables and symbols over them.
      // Between them the two masks must name each draw type once: one in neither would vanish, one
      // in both would be drawn twice.
      DrawSeries(AArea, kDataSeqMaskCurvesAndBars);
      DrawDataSeqTopLeftAxisLines(Element, Out, rect, AArea.Axes.W);
      DrawSeries(AArea, kDataSeqMaskTablesAndSymbols);
      DrawCaptions(AArea);
    }
  }

  void DrawCommonArea(const TGClass_DataSeqSeriesOptions* AOptions) const {
    TGClass_DataSeqSeries& series = AllSeries();
    const TGClass_ValueAxis* valueAxis = Params().ParameterAchse();
    TGClass_ValueAxisParams* params = Element.MasterValueAxisParams();
    double min = series.MinSonValue, max = series.MaxSonValue;
    TGClass_DataSeqSerie* first = series.Count() > 0 ? series.Serie(0) : nullptr;
    // A master scale overrides the setting for one axis per series. Otherwise the first series
    // supplies the axis and range of the common area; min and max enter SerieValueRange preset
    // with the range of the whole list.
    if ((valueAxis == nullptr || !valueAxis->UseMasterSkala()) && AOptions != nullptr &&
        AOptions->ParameterAxisEachSerie() && first != nullptr) {
      params = first->ParamAxisSerie();
      TGClass_DrawDataSequence::SerieValueRange(*first, min, max);
    }
    const std::int32_t left = Clamped(std::int64_t{Element.GetBasic()->BeginPX()} + Element.WertWide);
    const std::int32_t right = Clamped(std::int64_t{Element.XPos()} + Element.InnerRight);
    DrawArea(MakeArea(left, right, Element.WertWide, params, min, max, nullptr));
  }

  // Walks x from slot to slot. A series skipped as null, empty or without axis parameters leaves x
  // unchanged, so the next one takes its place without a gap.
  void DrawSideBySide(const TGClass_DataSeqSeriesOptions& AOptions) const {
    TGClass_DataSeqSeries& series = AllSeries();
    const TGClass_ValueAxis* valueAxis = Params().ParameterAchse();
    const bool master = valueAxis != nullptr && valueAxis->UseMasterSkala();
    // Divides the automatic width, so the slots fill the element when this count equals the number
    // of series that pass the checks in the loop: XWide 1000 with 3 series gives 333 each.
    const std::int32_t count = Element.UsedArangedSeriesCount;
    // The remainder of the division is dropped.
    const std::int64_t width = AOptions.AutoHorizontalWide() ? (count == 0 ? Element.XWide() : Element.XWide() / count)
                                                            : std::int64_t{AOptions.UserHorizontalWide()};
    const std::int64_t basePX = Element.BasePX();
    std::int64_t x = Element.XPos();
    for (std::int32_t i = 0; i < series.Count(); ++i) {
      TGClass_DataSeqSerie* serie = series.Serie(i);
      if (serie == nullptr || (!AOptions.DrawEmptySeries() && TGClass_DrawDataSequence::SerieIsEmpty(*serie)))
        continue;
      TGClass_ValueAxisParams* params = master ? Element.MasterValueAxisParams() : serie->ParamAxisSerie();
      double min = series.MinSonValue, max = series.MaxSonValue;
      if (!master) TGClass_DrawDataSequence::SerieValueRange(*serie, min, max);
      if (params == nullptr) continue;
      // Needed before MakeArea repeats it, because ActGraphicWide is read for the right edge just
      // below.
      params->CalcGraphicParams(min, max);
      const TGClass_DataSeqGraphic* graphic = serie->Graphic();
      const bool miniTable = graphic != nullptr && graphic->DrawMiniTable();
      const std::int64_t left = x + basePX + (miniTable ? Element.WertWide : 0);
      // -1 means the scale fixes no width, and the area fills its slot: x 1000, width 600 and
      // MinRightPlace 20 end at 1580. A fixed width of 400 is counted from the left edge instead.
      const std::int64_t right = params->ActGraphicWide == -1 ? x + width - Element.MinRightPlace
                                                              : left + params->ActGraphicWide;
      DrawArea(MakeArea(Clamped(left), Clamped(right), miniTable ? Element.WertWide : 0, params, min, max, serie));
      // basePX is taken off because the next pass adds it again: right 1580, distance 30 and
      // basePX 50 give x 1560, and the next slot starts at 1610. With automatic distance the slot
      // width counts, even if the scale fixed another graphic width.
      x = AOptions.AutoHorizontalDistance() ? x + width : right + AOptions.UserHorizontalDistance() - basePX;
    }
  }
};

}  // namespace

void TGClass_DrawDataSequence::DrawDataAreas(TDeviceContext* DrawDC, const TWO_System& World,
                                             const TGL_DrawOptions& DrawOpt, const TDataSeqDrawPage& Page) {
  const TGClass_DataSeq* params = SOParams();
  const TGClass_GraphicBasic* basic = GetBasic();
  if (params == nullptr || Series() == nullptr || basic == nullptr) return;
  const TGClass_DataSeqDrawSeries* drawSeries = params->DrawSeries();
  const TGClass_DataSeqSeriesOptions* options = drawSeries != nullptr ? drawSeries->SeriesOptions() : nullptr;
  // With an export block the device context is passed as null, so the output has one target.
  TAreaDrawing drawing{*this, {World, Page.ExportBlock != nullptr ? nullptr : DrawDC, Page.ExportBlock, DrawOpt}, Page};
  const std::int64_t top = std::int64_t{basic->BeginPY()} + Page.BaseOffset;
  drawing.TopNoElev = Clamped(top);
  // Measured from the top without the elevation offset, so the offset shortens the axis area
  // instead of moving its end. A depth range of 2.25 at scale 0.5 gives 4.5, which rounds to the
  // even 4.
  drawing.Bottom = Clamped(top + RoundHalfEvenInt32((Page.End - Page.Begin) / Page.Scale));
  drawing.Top = Clamped(top + Page.ElevationOffset);
  // Without options the common area is drawn; DrawCommonArea accepts the null pointer.
  if (options != nullptr && options->ArangeHorizontal())
    drawing.DrawSideBySide(*options);
  else
    drawing.DrawCommonArea(options);
}

}  // namespace varnik
