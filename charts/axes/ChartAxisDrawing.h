// The value axes of rectangular charts on paper: main and help ticks, grid lines, tick labels
// and the axis title of one axis side, and the X and Y axes of a rectangular chart with its
// contour. Everything is placed through the chart world (normalised 0..1 onto paper).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/util/EnumSet.h"
#include "graphics/GraphicTypes.h"

namespace varnik {

class TCategorieLabels;
class TDeviceContext;
class TG_Varnik;
class TGClass_GDChartAxis;
class TGClass_Line;
class TGClass_TextDrawOption;
class TGClass_ValueAxisParams;
class TWO_System;

// The axis options (a 16-bit set, bit n = value n).
enum Tvap_DrawOption : std::uint8_t {
  vapdo_AsLeftYAxis, vapdo_AsRightYAxis, vapdo_AsTopXAxis, vapdo_Outerticks, vapdo_Innerticks, vapdo_WithoutLabels,
  vapdo_DrawNullMainInnerTick, vapdo_NoAxisTick, vapdo_DurovXYRight, vapdo_DurovXYBottom
};
using Tvap_DrawOptions = TEnumSet<Tvap_DrawOption, 16>;

// The template's pens and text options an axis draws with; any may be missing.
struct TChartAxisStyles {
  const TGClass_Line* MainOuterLine = nullptr;
  const TGClass_Line* HelpOuterLine = nullptr;
  const TGClass_Line* MainDivisions = nullptr;
  const TGClass_Line* HelpDivisions = nullptr;
  const TGClass_Line* Contour = nullptr;
  const TGClass_TextDrawOption* Labels = nullptr;
  const TGClass_TextDrawOption* Parameters = nullptr;
};

// Where and with what one chart draws its axes.
struct TChartAxisOutput {
  TG_Varnik* Element = nullptr;  // the chart element: parent of the temporary texts
  std::string ElementName;       // names the element in the log
  std::uint8_t Layer = 0;
  TDeviceContext* DrawDC = nullptr;
  TG_Varnik* ParentClass = nullptr;  // the export group, or none
  const TWO_System* World = nullptr;
  const TWO_System* ChartWorld = nullptr;
  TGL_DrawOptions DrawOpt{};
  TChartAxisStyles Styles;
  // The title distances the element computed for its X axes, left and right Y axes.
  std::int32_t XAxParamTextAbst = 0;
  std::int32_t LYAxParamTextAbst = 0;
  std::int32_t RYAxParamTextAbst = 0;
};

// Fixed sizes on paper (tenths of a millimetre).
inline constexpr std::int32_t kChartMainOuterTick = 20;
inline constexpr std::int32_t kChartHelpOuterTick = 10;
inline constexpr std::int32_t kChartAxisLabelDistance = 30;

// One main position of an axis and its label.
struct TChartAxisMainPosition {
  double Position = 0;
  std::string Text;
};

// The label of an axis value: grouped thousands or the locale form, trailing fraction zeros cut
// with CutDec.
std::string ChartAxisLabelText(const TGClass_ValueAxisParams& AAxisParams, double Value);

// The main positions and the help step of a scale already calculated (CalculateDrawing) with
// AxisScale. Returns false, and nothing, when the axis is beyond the drawing limit.
bool ChartAxisMainPositions(TGClass_ValueAxisParams& AAxisParams, double AxisScale,
                            const TCategorieLabels* AOptionalLables, std::vector<TChartAxisMainPosition>& Positions,
                            double& HelpStep);

// One axis side. Errors end the axis, each logged as one line naming the element; the chart
// goes on. An axis beyond the drawing limit draws its title only and logs the limit warning.
void DrawValueAxis(const TChartAxisOutput& Out, TGClass_ValueAxisParams& AAxisParams, Tvap_DrawOptions AVapOp,
                   const std::string& AAxisTitle, const TCategorieLabels* AOptionalLables,
                   std::uint16_t AOptionalFontAngle);

// The X and Y axes of a rectangular chart and its contour. ACategoryChart: the X axis shows its
// scale's category labels at the angle of its chart parameter.
void DrawXYAchsen(const TChartAxisOutput& Out, TGClass_GDChartAxis& AXAxis, TGClass_GDChartAxis& AYAxis,
                  bool ACategoryChart);

}  // namespace varnik
