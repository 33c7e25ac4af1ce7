// The Stiff chart on paper: the left half in a world mirrored at the centre line, then the right
// half, each with its frame and its side of the polygon.
#include <memory>

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/axes/ChartAxisDrawing.h"
#include "charts/types/StiffChart.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/elements/UserPolyLines.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/PointLists.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {

namespace {

// Draws the chart in two passes over one shared X axis. The axis's mirror flag says which half is
// current: DrawStiffChart sets it, creates a chart world while it stands, and draws that half's
// frame and polygon before the other half starts. MakeStiffPolyLine reads the same flag to pick
// the result table and the centre position, so a polygon built outside its half's pass would get
// the wrong side. The result tables and row positions must be ready beforehand, since nothing here
// calculates them.
std::uint16_t Options(Tvap_DrawOptions AOptions) { return static_cast<std::uint16_t>(AOptions.ToUInt()); }

// Clears the mirror of the X axis when the left half is done, also when it fails.
class TStiffMirror {
 public:
  // The flag sits on the chart's own axis object, so all code that reads this axis sees the mirror
  // while the guard lives.
  explicit TStiffMirror(TGClass_ValueAxisParams& AAxis) : FAxis(AAxis) { FAxis.SetSpiegel(true); }
  // Sets false rather than the former value, so the axis is unmirrored afterwards whatever it was
  // before.
  ~TStiffMirror() { FAxis.SetSpiegel(false); }
  // A copy would clear the flag in its own destructor while the left half is still being drawn.
  TStiffMirror(const TStiffMirror&) = delete;
  TStiffMirror& operator=(const TStiffMirror&) = delete;

 private:
  TGClass_ValueAxisParams& FAxis;
};

// The parts of one half's frame.
struct TStiffFrame {
  TGClass_GDChartParameter* Parameter;
  TGClass_ValueAxisParams* X;
  TGClass_ValueAxisParams* Y;
};

// Fills AFrame even when it returns false, with null for each missing part, so callers may use the
// frame only after a true result.
bool StiffFrame(const TGClass_GDChartStiff& AStiff, TStiffFrame& AFrame) {
  const TGClass_GDChartAxis* x = AStiff.GDChartAxisX();
  const TGClass_GDChartAxis* y = AStiff.GDChartAxisY();
  AFrame = {x != nullptr ? x->GetChartParameter() : nullptr, x != nullptr ? x->GetAxisParams() : nullptr,
            y != nullptr ? y->GetAxisParams() : nullptr};
  return AFrame.Parameter != nullptr && AFrame.X != nullptr && AFrame.Y != nullptr;
}

}  // namespace

void TGClass_DrawGDChart::DrawStiffChart(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, const TWO_System& AWorld,
                                         const TGL_DrawOptions& ADrawOpt) {
  TGClass_GDChartStiff* stiff = ChartTypeObjectAs<TGClass_GDChartStiff>();
  const TGClass_GDChartAxis* xAxis = stiff != nullptr ? stiff->GDChartAxisX() : nullptr;
  TGClass_ValueAxisParams* x = xAxis != nullptr ? xAxis->GetAxisParams() : nullptr;
  if (x == nullptr) return;
  TG_Varnik* block = CheckExportBlock(AParentClass, "ChartTemplate");
  // Without an export block the polygons go straight to the parent class.
  TG_Varnik* designTarget = block != nullptr ? block : AParentClass;
  {
    // The mirror must be set before CreateChartWorld and last until the polygon is drawn. The
    // inner scope ends it before the right half's world is made; without that scope both halves
    // would be drawn mirrored.
    const TStiffMirror mirror(*x);
    if (const std::unique_ptr<TWO_System> left = CreateChartWorld()) {
      DrawStiffTemplateLeft(ADrawDC, AParentClass, AWorld, *left, ADrawOpt);
      DrawChartDesignPolys(ADrawDC, designTarget, AWorld, *left, ADrawOpt);
    }
  }
  // A world that can't be created skips only its own half; the other is still drawn.
  if (const std::unique_ptr<TWO_System> right = CreateChartWorld()) {
    DrawStiffTemplateRight(ADrawDC, AParentClass, AWorld, *right, ADrawOpt);
    DrawChartDesignPolys(ADrawDC, designTarget, AWorld, *right, ADrawOpt);
  }
}

// One half's frame: its labels, the X axis at the top and the bottom as the flags say, with the
// side's title, and the Y axis on the side's edge with the row labels. The right half adds the
// contour across both halves and the centre line.
void TGClass_DrawGDChart::DrawStiffTemplate(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, const TWO_System& AWorld,
                                            const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt,
                                            bool ARight) {
  TGClass_GDChartStiff* stiff = ChartTypeObjectAs<TGClass_GDChartStiff>();
  TStiffFrame frame{};
  if (stiff == nullptr || !StiffFrame(*stiff, frame)) return;
  TG_Varnik* block = CheckExportBlock(AParentClass, "ChartTemplate");
  // The labels are prepared anew for each half, before the Y axis below is drawn with
  // CategorieLabels.
  if (ARight)
    stiff->PrepareCategoriesLabelsRight();
  else
    stiff->PrepareCategoriesLabelsLeft();
  // One X parameter serves both halves and carries two titles, so the left half needs its own
  // getter.
  const std::string title = ARight ? frame.Parameter->Title() : frame.Parameter->TitleStiffLeft();
  const bool top = frame.Parameter->DrawRightTop(), bottom = frame.Parameter->DrawLeftBottom();
  if (top)
    DrawValueAxis(ADrawDC, block, AWorld, AChartWorld, *frame.X,
                  Options({vapdo_AsTopXAxis, vapdo_Outerticks, vapdo_Innerticks}), title, ADrawOpt, nullptr, 0);
  if (bottom)
    DrawValueAxis(ADrawDC, block, AWorld, AChartWorld, *frame.X, Options({vapdo_Outerticks, vapdo_Innerticks}), title,
                  ADrawOpt, nullptr, 0);
  // The Y axis is drawn whatever the top and bottom flags say, with an empty title.
  DrawValueAxis(ADrawDC, block, AWorld, AChartWorld, *frame.Y,
                Options({ARight ? vapdo_AsRightYAxis : vapdo_AsLeftYAxis, vapdo_Outerticks, vapdo_Innerticks}), "",
                ADrawOpt, frame.Y->CategorieLabels(), 0);
  const TGClass_GDChartParams* params = GDChartParams();
  const TGClass_Line* contour = params->ChartTemplate() != nullptr ? params->ChartTemplate()->Contour() : nullptr;
  // The contour lines span both halves, so they are drawn once, in the right pass, and therefore
  // over the left half's frame. Without a contour the axes still stand.
  if (!ARight || contour == nullptr) return;
  const TWO_System& c = AChartWorld;
  // Takes chart coordinates of the right half, where 0 is the centre line and 1 the right edge,
  // and converts them with the chart world before drawing.
  auto line = [&](double X1, double Y1, double X2, double Y2) {
    contour->DrawWorld(ADrawDC, block, AWorld, Layer(), c.ConWX(X1), c.ConWY(Y1), c.ConWX(X2), c.ConWY(Y2));
  };
  // X from -1 to 1 reaches across the left half too, as -1 lies one half-width left of the centre.
  if (top) line(-1, 1, 1, 1);
  if (bottom) line(-1, 0, 1, 0);
  line(0, 0, 0, 1);
}

void TGClass_DrawGDChart::DrawStiffTemplateLeft(TDeviceContext* ADrawDC, TG_Varnik* AParentClass,
                                                const TWO_System& AWorld, const TWO_System& AChartWorld,
                                                const TGL_DrawOptions& ADrawOpt) {
  DrawStiffTemplate(ADrawDC, AParentClass, AWorld, AChartWorld, ADrawOpt, false);
}

void TGClass_DrawGDChart::DrawStiffTemplateRight(TDeviceContext* ADrawDC, TG_Varnik* AParentClass,
                                                 const TWO_System& AWorld, const TWO_System& AChartWorld,
                                                 const TGL_DrawOptions& ADrawOpt) {
  DrawStiffTemplate(ADrawDC, AParentClass, AWorld, AChartWorld, ADrawOpt, true);
}

// Adds the open outline of one side: out from the centre line at the first row, through each row's
// value, and back to the centre at the last row. With right values 0.2, 0.5 and 0.3 at heights
// 0.75, 0.5 and 0.25 the points are (0, 0.75), (0.2, 0.75), (0.5, 0.5), (0.3, 0.25) and (0, 0.25).
// No rows give no points.
void TGClass_DrawGDChart::MakeStiffPolyLine(TGClass_UserPolyLine& APolyLine) {
  const TGClass_GDChartStiff* stiff = ChartTypeObjectAs<TGClass_GDChartStiff>();
  const TGClass_GDChartAxis* xAxis = stiff != nullptr ? stiff->GDChartAxisX() : nullptr;
  const TGClass_ValueAxisParams* x = xAxis != nullptr ? xAxis->GetAxisParams() : nullptr;
  TGClass_PolyPoints* points = APolyLine.PolyPoints();
  if (x == nullptr || points == nullptr || stiff->ResultTableRight() == nullptr) return;
  const bool mirrored = x->Spiegel();
  // In the mirrored world the centre line lies at X 1, in the right one at X 0.
  const double centre = mirrored ? 1 : 0;
  const TGClass_Table* side = mirrored ? stiff->ResultTableLeft() : stiff->ResultTableRight();
  // The right table limits the left side as well, so left rows beyond its count are left out.
  const std::int32_t count = std::min(stiff->ResultTableRight()->GetRecordCount(), side->GetRecordCount());
  for (std::int32_t i = 0; i < count; ++i) {
    const TGClass_Record& record = *side->GetRecord(i);
    // Taken as chart X without scaling, so the value field must already hold the normalised
    // position.
    const double px = record.GetValueReal(TGClass_GDChartStiff::kValueField);
    const double py = record.GetValueReal(TGClass_GDChartStiff::kRowField);
    if (i == 0) points->AddPoint(0, 0, centre, py, false);
    points->AddPoint(0, 0, px, py, false);
    // Not an else branch: a single row is both first and last and gives three points, centre,
    // value, centre.
    if (i == count - 1) points->AddPoint(0, 0, centre, py, false);
  }
}

}  // namespace varnik
