// What the fixed templates of the ternary and square charts (triangle, Piper, Durov, genesis)
// are made of: grid families of 10 % steps, contour segments and texts at chart-world points,
// drawn with the template's pens and fonts on the element's layer.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/util/MathFunctions.h"
#include "graphics/GraphicTypes.h"

namespace varnik {

class TDeviceContext;
class TG_Varnik;
class TGClass_DrawGDChart;
class TGClass_GDChartTemplate;
class TGClass_Line;
class TGClass_TextDrawOption;
class TWO_System;

struct TChartSegment {
  TDoublePoint P1, P2;
};

// One grid line of step i from s = 0.1 i, h = 0.05 i and c = 0.0866 i (the side of a 10 %
// step, its half and its height).
using TGridLineOfStep = TChartSegment (*)(double s, double h, double c);

struct TGridFamily {
  TGridLineOfStep Line;
  std::int32_t Steps;  // i = 1 .. Steps
};

struct TTemplateText {
  std::string_view Text;
  double X, Y;
  std::uint16_t Align;  // the font's TextAlign value
};

// Where a template draws: lines into the device, the export group and the world with the pens
// of the element's chart template; texts through a temporary text element of the chart element.
class TChartTemplateDrawer {
 public:
  TChartTemplateDrawer(TGClass_DrawGDChart& AElement, TDeviceContext* ADrawDC, TG_Varnik* ATemplateBlock,
                       const TWO_System& AWorld, const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt);

  // The chart template of the element's chart parameters; null without.
  const TGClass_GDChartTemplate* Template() const { return FTemplate; }
  void Line(const TGClass_Line* Pen, const TChartSegment& Segment) const;
  // Family after family, steps 1 .. Steps; every fifth step with MainDivisions, the others with
  // HelpDivisions.
  void GridFamilies(const TGClass_GDChartTemplate& ATemplate, std::span<const TGridFamily> Families) const;
  void Contour(const TGClass_GDChartTemplate& ATemplate, std::span<const TChartSegment> Segments) const;
  // Nothing unless the option has DoDraw; empty texts are skipped.
  void Texts(const TGClass_TextDrawOption* AOption, std::span<const TTemplateText> ATexts) const;
  // The order of the hydrochemical templates: grid, contour, the titles in the Parameters font,
  // then the marks in the Labels font. Nothing without chart template.
  void GridContourTitlesMarks(std::span<const TGridFamily> Families, std::span<const TChartSegment> Segments,
                              std::span<const TTemplateText> ATitles, std::span<const TTemplateText> AMarks) const;

 private:
  TGClass_DrawGDChart& FElement;
  const TGClass_GDChartTemplate* FTemplate;
  TDeviceContext* FDrawDC;
  TG_Varnik* FTemplateBlock;
  const TWO_System& FWorld;
  const TWO_System& FChartWorld;
  const TGL_DrawOptions& FDrawOpt;
};

}  // namespace varnik
