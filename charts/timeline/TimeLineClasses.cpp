// Start-up of the time-line charts: the classes of this folder for their class IDs, their JSON
// item names, and the time-line answers of the chart frame's hooks.
#include "charts/timeline/TimeLineClasses.h"

#include <memory>
#include <utility>

#include "charts/ChartTypeHooks.h"
#include "charts/regression/SerieRegressionResults.h"
#include "charts/timeline/MesFrequency.h"
#include "charts/timeline/TimeAxisParts.h"
#include "charts/timeline/TimeAxisRange.h"
#include "charts/timeline/TimeLineChart.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "charts/timeline/TimeLineSpecials.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"

namespace varnik {

namespace {

// The time-line answers; the others stay with the implementation registered before.
class TTimeLineChartTypeOperations final : public IChartTypeOperations {
 public:
  // Takes ownership of the earlier implementation, which may be null when none was registered.
  explicit TTimeLineChartTypeOperations(std::unique_ptr<IChartTypeOperations> AOthers) : FOthers(std::move(AOthers)) {}
  void SetTimeLineYAxisScaleForStackPercent(TG_Varnik& ATimeLineChart, bool AGetOldScale) const override {
    // The hook hands over the general base class, so the cast decides whether there is anything to
    // do. An object of another class is ignored and not passed on to FOthers.
    if (auto* chart = dynamic_cast<TGClass_GDTimeLineChart*>(&ATimeLineChart))
      chart->SetYAxisScaleForStackPercent(AGetOldScale);
  }
  // This hook does not concern time lines, so it goes on to the earlier implementation. Without
  // one, the call does nothing.
  void SetSchoellerXAxis(TG_Varnik& ASchoellerChart) const override {
    if (FOthers) FOthers->SetSchoellerXAxis(ASchoellerChart);
  }
  std::vector<TChartWorldPoint> RegressionTextPositions(const TG_Varnik& ATimeLineDrawSeries) const override {
    const auto* drawSeries = dynamic_cast<const TGClass_GDTimeLineDrawSeries*>(&ATimeLineDrawSeries);
    const TGClass_GDTimeLineSeries* series = drawSeries != nullptr ? drawSeries->GetSeries() : nullptr;
    // The qualification is needed: inside the class the plain name finds this member first and
    // hides the free function of the same name. An argument of another class, or one without
    // series, gives an empty list.
    return series != nullptr ? varnik::RegressionTextPositions(*series) : std::vector<TChartWorldPoint>{};
  }

 private:
  // Owned here because registering this object displaces it from the hook slot; it has to live as
  // long as calls are forwarded to it.
  std::unique_ptr<IChartTypeOperations> FOthers;
};

// The numbers must agree with the ident enums of the classes, since they tie a JSON name to a
// stored item. LeftYAxisIdent, for example, follows TimeAxisIdent = 1 and so is 2 here. A number
// that drifted from its enum would put the name on a different item.
void RegisterTimeLineAttributes() {
  RegisterVarnikAttributes(TGClass_GDTimeLineChart::StaticVarnikClass(),
                           {{1, "TimeAxis", "TGClass_GDTimeLineAxis"},
                            {2, "LeftYAxis", "TGClass_GDTimeLineYAxis"},
                            {3, "RightYAxis", "TGClass_GDTimeLineYAxis"}});
  // Title and Title_LocalizeStrings are the two places of one title, so both are listed.
  // DrawUpperAxis is named as a Boolean although InitProperties creates a byte item, in line with
  // the GetPVBoolean and SetPVBoolean that access it.
  RegisterVarnikAttributes(
      TGClass_GDTimeLineAxis::StaticVarnikClass(),
      {{1, "Title", "TG_PropertyString"}, {2, "AxisRange", "TGClass_GDTimeAxisRange"},
       {3, "AxisScale", "TGClass_GDTimeAxisScale"}, {4, "AxisText", "TGClass_GDTimeAxisText"},
       {5, "DrawUpperAxis", "TG_PropertyBoolean"}, {6, "ConditionLinks", "TGClass_GLConditionLinks"},
       {7, "Title_LocalizeStrings", "TGClass_LocalizeStrings"}});
  // One table covers both value axes: left and right share the class and differ only in their
  // number in the chart's table.
  RegisterVarnikAttributes(TGClass_GDTimeLineYAxis::StaticVarnikClass(),
                           {{1, "DrawAxis", "TG_PropertyBoolean"}, {2, "DrawTicks", "TG_PropertyBoolean"},
                            {3, "Title", "TG_PropertyString"}, {4, "AxisParams", "TGClass_ValueAxisParams"},
                            {5, "Title_LocalizeStrings", "TGClass_LocalizeStrings"}});
  RegisterVarnikAttributes(TGClass_GDTimeAxisScale::StaticVarnikClass(),
                           {{1, "AnzahlHaupt", "TG_PropertyByte"}, {2, "AnzahlTeil", "TG_PropertyByte"},
                            {3, "LogScale", "TG_PropertyBoolean"}, {4, "Spiegel", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(
      TGClass_GDTimeAxisText::StaticVarnikClass(),
      {{1, "DoDraw", "TG_PropertyBoolean"}, {2, "TextMode", "TG_PropertyByte"},
       {3, "DateTimeFormat", "TG_PropertyString"}, {4, "DoDrawStartEnd", "TG_PropertyBoolean"},
       {5, "RelativeMode", "TG_PropertyByte"}, {6, "Decimals", "TG_PropertyByte"}, {7, "Font", "TGClass_Font"}});
  // The end items repeat the start items in the same order, five numbers higher: StartType 1 and
  // EndType 6, StartRelativeRound 5 and EndRelativeRound 10. Item 11 belongs to neither side.
  RegisterVarnikAttributes(
      TGClass_GDTimeAxisRange::StaticVarnikClass(),
      {{1, "StartType", "TG_PropertyByte"}, {2, "StartAbsolute", "TG_PropertyDateTime"},
       {3, "StartRelativeType", "TG_PropertyByte"}, {4, "StartRelative", "TG_PropertyByte"},
       {5, "StartRelativeRound", "TG_PropertyBoolean"}, {6, "EndType", "TG_PropertyByte"},
       {7, "EndAbsolute", "TG_PropertyDateTime"}, {8, "EndRelativeType", "TG_PropertyByte"},
       {9, "EndRelative", "TG_PropertyByte"}, {10, "EndRelativeRound", "TG_PropertyBoolean"},
       {11, "StiffRecordType", "TG_PropertyByte"}});
  // The same pairing with a distance of three: the start condition takes items 2 to 4, the stop
  // condition 5 to 7, and item 1 stands before both.
  RegisterVarnikAttributes(
      TGClass_GDMesFrequency::StaticVarnikClass(),
      {{1, "CheckMesFrequency", "TG_PropertyBoolean"}, {2, "StartGreaterEqual", "TG_PropertyBoolean"},
       {3, "StartValue", "TG_PropertyWord32"}, {4, "StartTimeType", "TG_PropertyByte"},
       {5, "StopLessEqual", "TG_PropertyBoolean"}, {6, "StopValue", "TG_PropertyWord32"},
       {7, "StopTimeType", "TG_PropertyByte"}});
}

}  // namespace

void ProvideTimeLineClasses() {
  ProvideVarnikClass(kGDTimeLineChartClassID, TGClass_GDTimeLineChart::StaticVarnikClass(), {.ImageIndex = 134});
  ProvideVarnikClass(kGDTimeLineAxisClassID, TGClass_GDTimeLineAxis::StaticVarnikClass(), {.ImageIndex = 124});
  // No image index is given because one number could not serve both sides; the class answers
  // GetImageIndex itself, with 7 for the left axis and 135 for the right.
  ProvideVarnikClass(kGDTimeLineYAxisClassID, TGClass_GDTimeLineYAxis::StaticVarnikClass());
  ProvideVarnikClass(kGDTimeAxisScaleClassID, TGClass_GDTimeAxisScale::StaticVarnikClass(), {.ImageIndex = 55});
  ProvideVarnikClass(kGDTimeAxisTextClassID, TGClass_GDTimeAxisText::StaticVarnikClass(), {.ImageIndex = 21});
  ProvideVarnikClass(kGDTimeAxisRangeClassID, TGClass_GDTimeAxisRange::StaticVarnikClass(), {.ImageIndex = 139});
  ProvideVarnikClass(kGDMesFrequencyClassID, TGClass_GDMesFrequency::StaticVarnikClass(), {.ImageIndex = 308});
  RegisterTimeLineAttributes();
  ProvideTimeLineSerieClasses();
  ProvideTimeLineSeriesClasses();
  ProvideTimeLineSpecialClasses();
  // The registration below wraps whatever is registered. If the time-line answers are already in
  // place, a repeated call would wrap them in a second copy of themselves, so it stops here.
  if (dynamic_cast<const TTimeLineChartTypeOperations*>(&ChartTypeHooks()) != nullptr) return;
  // The inner call runs first: it empties the slot and returns the implementation that was there,
  // which the new object then owns. The outer call puts the new object into the slot. Between the
  // two nothing is registered, so no hook may be asked in that moment.
  RegisterChartTypeOperations(
      std::make_unique<TTimeLineChartTypeOperations>(RegisterChartTypeOperations(nullptr)));
}

}  // namespace varnik
