// The fixed templates' drawing means: grid families, contour and texts in the chart world.
#include "charts/hydrochemistry/ChartTemplateDrawing.h"

#include <memory>

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/LineStyles.h"

namespace varnik {

namespace {

// A missing parameter set and a missing template both come out as null, so the drawer has only one
// pointer to test.
const TGClass_GDChartTemplate* TemplateOf(const TGClass_DrawGDChart& AElement) {
  const TGClass_GDChartParams* params = AElement.GDChartParams();
  return params != nullptr ? params->ChartTemplate() : nullptr;
}

}  // namespace

// The element, both worlds and the draw options are kept as references, so they must outlive the
// drawer; it suits a local object within one drawing call. The template is looked up once here and
// not again later.
TChartTemplateDrawer::TChartTemplateDrawer(TGClass_DrawGDChart& AElement, TDeviceContext* ADrawDC,
                                           TG_Varnik* ATemplateBlock, const TWO_System& AWorld,
                                           const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt)
    : FElement(AElement),
      FTemplate(TemplateOf(AElement)),
      FDrawDC(ADrawDC),
      FTemplateBlock(ATemplateBlock),
      FWorld(AWorld),
      FChartWorld(AChartWorld),
      FDrawOpt(ADrawOpt) {}

void TChartTemplateDrawer::Line(const TGClass_Line* Pen, const TChartSegment& Segment) const {
  if (Pen == nullptr) return;
  // The end points pass through the chart world first, and the pen then gets the converted values
  // together with the outer world. Handing over raw chart values such as 0.5 would skip the
  // chart's own placement.
  Pen->DrawWorld(FDrawDC, FTemplateBlock, FWorld, FElement.Layer(), FChartWorld.ConWX(Segment.P1.X),
                 FChartWorld.ConWY(Segment.P1.Y), FChartWorld.ConWX(Segment.P2.X), FChartWorld.ConWY(Segment.P2.Y));
}

void TChartTemplateDrawer::GridFamilies(const TGClass_GDChartTemplate& ATemplate,
                                        std::span<const TGridFamily> Families) const {
  const TGClass_Line* mainPen = ATemplate.MainDivisions();
  const TGClass_Line* helpPen = ATemplate.HelpDivisions();
  for (const TGridFamily& family : Families)
    for (std::int32_t i = 1; i <= family.Steps; ++i)
      Line(i % 5 == 0 ? mainPen : helpPen, family.Line(0.1 * i, 0.05 * i, 0.0866 * i));
}

void TChartTemplateDrawer::Contour(const TGClass_GDChartTemplate& ATemplate,
                                   std::span<const TChartSegment> Segments) const {
  for (const TChartSegment& segment : Segments) Line(ATemplate.Contour(), segment);
}

void TChartTemplateDrawer::GridContourTitlesMarks(std::span<const TGridFamily> Families,
                                                  std::span<const TChartSegment> Segments,
                                                  std::span<const TTemplateText> ATitles,
                                                  std::span<const TTemplateText> AMarks) const {
  // This is the one null test for the template: the two calls below take it by reference.
  if (FTemplate == nullptr) return;
  GridFamilies(*FTemplate, Families);
  Contour(*FTemplate, Segments);
  Texts(FTemplate->Parameters(), ATitles);
  Texts(FTemplate->Labels(), AMarks);
}

void TChartTemplateDrawer::Texts(const TGClass_TextDrawOption* AOption, std::span<const TTemplateText> ATexts) const {
  if (AOption == nullptr || !AOption->DoDraw()) return;
  // One text element with the option's font serves the whole list. It is created only after the
  // test above, so a switched-off option costs nothing.
  auto text = TG_Varnik::CreateRoot<TGClass_DrawText>();
  text->PrepareSimpleText(&FElement, FElement.Layer(), AOption->Font());
  for (const TTemplateText& item : ATexts) {
    if (item.Text.empty()) continue;
    // Item positions are chart coordinates and are converted here, so the text tables need no
    // knowledge of the output size.
    text->AlignedTextOut(FDrawDC, FTemplateBlock, FWorld, FDrawOpt, item.Align, false, FChartWorld.ConWX(item.X),
                         FChartWorld.ConWY(item.Y), item.Text, false);
  }
}

}  // namespace varnik
