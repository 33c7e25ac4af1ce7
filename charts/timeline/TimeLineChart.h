// The layout of a time-line chart (class 383): the time axis (384) and the left and right value
// axes (385). Class IDs and item idents are stored formats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "charts/TimeLineTypes.h"
#include "core/model/Varnik.h"

namespace varnik {

class TGClass_GDChart;
class TGClass_GDTimeAxisRange;
class TGClass_GDTimeAxisScale;
class TGClass_GDTimeAxisText;
class TGClass_GLConditionLinks;
class TGClass_LinkMapItems;
class TGClass_LocalizeStrings;
class TGClass_ValueAxisParams;
class TDeviceContext;
class TStringList;
class TWO_System;
struct TGL_DrawOptions;

// Class ID 384.
class TGClass_GDTimeLineAxis : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    TitleIdent = 1, AxisRangeIdent, AxisScaleIdent, AxisTextIdent, DrawUpperAxisIdent, ConditionLinksIdent,
    TitleLocalizeStringsIdent
  };

  void InitProperties() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 202; }
  void TreeViewUI_CreateChildNodes() override;

  // The current language's text when the localised list holds any, else item 1.
  std::string GetTitle() const;
  void SetTitle(std::string_view Value);
  bool DrawUpperAxis() const { return GetPVBoolean(DrawUpperAxisIdent); }
  void SetDrawUpperAxis(bool value) { SetPVBoolean(DrawUpperAxisIdent, value); }
  TGClass_GDTimeAxisRange* GetAxisRange() const;
  TGClass_GDTimeAxisScale* GetAxisScale() const;
  TGClass_GDTimeAxisText* GetAxisText() const;
  TGClass_GLConditionLinks* GetConditionLinks() const;
  TGClass_LocalizeStrings* GetTitle_LocalizeStrings() const;

  // ---- Ticks and drawing (TimeAxisDrawing.cpp) ----
  // Resolves the range and chooses the tick unit into the run-time fields; false, and nothing
  // changed, when the range cannot be resolved or leaves the calendar.
  bool CalculateDrawing(double MinAutoValue, double MaxAutoValue);
  // The date of tick I and its label; NaN and an empty label outside the calendar.
  double GetBetterTickDate(std::int32_t I, std::string& TickText) const;
  // The extent of the widest label in the label font at its angle.
  void GetTextExtend(const TWO_System& World, double MinAutoValue, double MaxAutoValue, std::int32_t& AW,
                     std::int32_t& AH);
  // Draws ticks, labels and grid lines; with LinkMapItems instead one link-map item per visible
  // label through the first condition link, the frame's ObjectIDList lent to its portal page.
  void HandleCalcAndDraw(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                         const TWO_System& ChartWorld, const TGL_DrawOptions& DrawOpt,
                         TGClass_LinkMapItems* LinkMapItems, const TStringList* ObjectIDList);

  // Run-time, written by the axis calculation and read by the tick drawing: the resolved range,
  // the span between sub-ticks, the tick unit, its multiple and the last tick index.
  double StartValue = 0;
  double EndValue = 0;
  double HelpStep = 0;
  TTimeAxisRounder AxisRounder = tar_Year;
  std::int32_t Stepper = 1;
  std::int32_t EndCounter = 0;
};

// Class ID 385: the left (item 2 of the chart) or right (item 3) value axis.
class TGClass_GDTimeLineYAxis : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DrawAxisIdent = 1, DrawTicksIdent, TitleIdent, AxisParamsIdent, TitleLocalizeStringsIdent };

  void InitProperties() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override { return IsLeftAxis() ? 7 : 135; }
  std::uint16_t GetClassChangeMsg() const override { return 202; }

  bool DrawAxis() const { return GetPVBoolean(DrawAxisIdent); }
  void SetDrawAxis(bool value) { SetPVBoolean(DrawAxisIdent, value); }
  bool DrawTicks() const { return GetPVBoolean(DrawTicksIdent); }
  void SetDrawTicks(bool value) { SetPVBoolean(DrawTicksIdent, value); }
  std::string GetTitle() const;
  void SetTitle(std::string_view Value);
  TGClass_ValueAxisParams* GetAxisParams() const;
  TGClass_LocalizeStrings* GetTitle_LocalizeStrings() const;
  // Item 2 of its parent.
  bool IsLeftAxis() const;

  void SetForStackPercent(bool AGetOldScale);
};

// Class ID 383.
class TGClass_GDTimeLineChart : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { TimeAxisIdent = 1, LeftYAxisIdent, RightYAxisIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }

  TGClass_GDTimeLineAxis* GetTimeAxis() const;
  TGClass_GDTimeLineYAxis* GetLeftYAxis() const;
  TGClass_GDTimeLineYAxis* GetRightYAxis() const;

  // The stacked-percent scale on the left, then the right axis.
  void SetYAxisScaleForStackPercent(bool AGetOldScale);
};

// The time-line layout of a chart definition; null without one.
TGClass_GDTimeLineChart* TimeLineLayoutOf(const TGClass_GDChart* AChart);

}  // namespace varnik
