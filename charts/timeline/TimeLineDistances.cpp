// The margins and axis-title distances of a time-line chart, measured in paper units from the
// time axis's labels, the value axes' range texts and the titles.
#include <algorithm>
#include <string>

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/timeline/TimeAxisParts.h"
#include "charts/timeline/TimeLineChart.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "core/model/ClassCast.h"
#include "core/text/NumberText.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/styles/FontStyle.h"

namespace varnik {

namespace {

// Both are in paper units. kMargin goes twice into the chart offsets and title distances and once
// into the top offset; kGap separates a drawn text from what follows it.
constexpr std::int32_t kMargin = 20, kGap = 10;

// Null stands for "not drawn", whether the option is missing, switched off or without a font, so
// the code below needs a single test.
const TGClass_Font* FontWhenDrawn(const TGClass_TextDrawOption* AOption) {
  return AOption != nullptr && AOption->DoDraw() ? AOption->Font() : nullptr;
}

struct TExtent {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

TExtent NumberExtent(const TGClass_Font& AFont, const TWO_System& APage, double AValue, std::uint8_t ADecimals) {
  TExtent extent;
  AFont.GetTextExtend(APage, FloatToStrFixedLocal(AValue, ADecimals), extent.Width, extent.Height);
  return extent;
}

const TGClass_ValueAxisParams* AxisParamsOf(const TGClass_GDTimeLineYAxis* AAxis) {
  return AAxis != nullptr ? AAxis->GetAxisParams() : nullptr;
}

// The larger width of the axis's computed start and end values.
std::int32_t ComputedRangeWidth(const TGClass_Font& AFont, const TWO_System& APage,
                                const TGClass_ValueAxisParams* AParams) {
  if (AParams == nullptr) return 0;
  // Both ends are measured because the start can be the wider text: from -100 to 50 it is the
  // start value that needs the room.
  return std::max(NumberExtent(AFont, APage, AParams->StartValue, AParams->Decimals()).Width,
                  NumberExtent(AFont, APage, AParams->EndValue(), AParams->Decimals()).Width);
}

}  // namespace

// Null when the parameters, the draw series or its series are missing. Callers have to expect that
// even in a time-line chart.
TGClass_GDTimeLineSeries* TGClass_DrawGDChart::TimeLineSeries() const {
  const TGClass_GDChartParams* params = GDChartParams();
  auto* drawSeries =
      CachedDynamicCast<TGClass_GDTimeLineDrawSeries>(params != nullptr ? params->TimeLineDrawSeries() : nullptr);
  return drawSeries != nullptr ? drawSeries->GetSeries() : nullptr;
}

void TGClass_DrawGDChart::CalcTimeLineDistances(const TWO_System& APage) {
  const TGClass_GDChartParams* params = GDChartParams();
  const TGClass_GDChart* chart = GDChart();
  TGClass_GDTimeLineChart* timeLine = TimeLineLayoutOf(chart);
  // Leaves all the distance fields as they were.
  if (params == nullptr || timeLine == nullptr) return;
  const TGClass_GDChartTemplate* chartTemplate = params->ChartTemplate();
  const TGClass_Font* labels = chartTemplate != nullptr ? FontWhenDrawn(chartTemplate->Labels()) : nullptr;
  const TGClass_Font* parameters = chartTemplate != nullptr ? FontWhenDrawn(chartTemplate->Parameters()) : nullptr;
  TGClass_GDTimeLineAxis* timeAxis = timeLine->GetTimeAxis();
  const TGClass_GDTimeLineYAxis* left = timeLine->GetLeftYAxis();
  const TGClass_GDTimeLineYAxis* right = timeLine->GetRightYAxis();
  const TGClass_GDTimeAxisText* axisText = timeAxis != nullptr ? timeAxis->GetAxisText() : nullptr;
  const bool axisTextDrawn = axisText != nullptr && axisText->DoDraw();

  // m grows into the room needed outside the chart area. th keeps the height of the time labels on
  // its own, because the distance of the time axis's title needs it again at the end.
  std::int32_t m = 0, th = 0;
  FTimeLineYTopYOffset = kMargin;
  if (axisTextDrawn) {
    const TGClass_GDTimeLineSeries* series = TimeLineSeries();
    std::int32_t width = 0;
    // Without series the labels are measured for a range from 0 to 0. Of the result only the
    // height is used; width merely receives the other extent.
    timeAxis->GetTextExtend(APage, series != nullptr ? series->MinTimeStamp : 0,
                            series != nullptr ? series->MaxTimeStamp : 0, width, th);
    m = th;
  }
  if (labels != nullptr) {
    // Only the heights of the from-texts count; both extents of the to-texts do. Answers the
    // to-text's height.
    const auto widenByRange = [&](const TGClass_ValueAxisParams* AAxis) {
      if (AAxis == nullptr) return 0;
      const TExtent from = NumberExtent(*labels, APage, AAxis->UserVon(), AAxis->Decimals());
      const TExtent to = NumberExtent(*labels, APage, AAxis->UserBis(), AAxis->Decimals());
      m = std::max({m, from.Height, to.Width, to.Height});
      return to.Height;
    };
    widenByRange(AxisParamsOf(left));
    // The left axis's answer is dropped, though its extents still enter m. Only the right axis's
    // to-text raises the top offset: a height of 25 makes it 20 + 25 = 45.
    FTimeLineYTopYOffset += widenByRange(AxisParamsOf(right));
  }
  // One gap is enough for both kinds of text, since m holds the largest of their extents and not
  // the sum.
  if (axisTextDrawn || labels != nullptr) m += kGap;
  m += kMargin;
  if (parameters != nullptr) {
    // The same variables pass through all three calls and the height is added once, so the titles
    // share one reserved strip. The time axis's title is measured regardless, a value axis's only
    // when that axis is drawn.
    std::int32_t width = 0, height = 0;
    if (timeAxis != nullptr) parameters->GetMaxTextExtend(APage, timeAxis->GetTitle(), width, height);
    if (left != nullptr && left->DrawAxis()) parameters->GetMaxTextExtend(APage, left->GetTitle(), width, height);
    if (right != nullptr && right->DrawAxis()) parameters->GetMaxTextExtend(APage, right->GetTitle(), width, height);
    m += height;
  }
  m += kMargin;
  // Both directions get the same offset. With time labels 30 high, range texts up to 60 wide and
  // titles 35 high, m is 60, then 70 with the gap, 90 with the margin, 125 with the title and 145
  // in the end.
  FChartXOffset = m;
  FChartYOffset = m;
  // With time labels 30 high this is 20 + 30 + 10 + 20 = 80, and 40 without them.
  FXAxParamTextAbst = kMargin + (axisTextDrawn ? th + kGap : 0) + kMargin;
  // The titles of the value axes keep clear of the computed range's texts, while m above was
  // measured from UserVon and UserBis. A width of 50 gives 20 + 50 + 10 + 20 = 100; without labels
  // 40 remain.
  FLYAxParamTextAbst =
      kMargin + (labels != nullptr ? ComputedRangeWidth(*labels, APage, AxisParamsOf(left)) + kGap : 0) + kMargin;
  FRYAxParamTextAbst =
      kMargin + (labels != nullptr ? ComputedRangeWidth(*labels, APage, AxisParamsOf(right)) + kGap : 0) + kMargin;
}

}  // namespace varnik
