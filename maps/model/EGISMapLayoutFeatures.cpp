// What the map layout draws over a variable picture's map: its site-plan frames, the north
// arrow (symbol 129), the scale bar and the legend, as elements of the picture's temporary list;
// and the user centre the picture places on its object.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/text/NumberText.h"
#include "drawings/siteplans/SitePlanMapFrame.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/elements/SymbolElement.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "maps/model/EGISLayers.h"
#include "maps/model/EGISMap.h"
#include "maps/model/EGISMapLayout.h"
#include "maps/model/MapLayoutFeatures.h"

namespace varnik {

namespace {

// The bar's height and the gap to its label (paper units, tenths of a millimetre).
constexpr std::int32_t kScaleBarHeight = 30;
constexpr std::int32_t kScaleBarLabelGap = 10;
// A legend row: the sample's size and the gap to the name.
constexpr std::int32_t kLegendSampleWidth = 60;
// A row is 10 units taller than its 40-unit sample, which keeps neighbouring samples apart.
// GetElementList advances by this height and Rect multiplies by it, so the drawn rows and the
// reported rectangle agree as long as both use it.
constexpr std::int32_t kLegendRowHeight = 50;
constexpr std::int32_t kLegendSampleHeight = 40;
constexpr std::int32_t kLegendTextGap = 20;
// Paper units are tenths of a millimetre; a map scale compares metres with metres.
constexpr double kPaperUnitsPerMetre = 10000;

// The cast also turns a null AMap into an empty list, so a picture without a map of this class
// gets a legend with no rows.
std::vector<const TGClass_EGIS_LayerElementar*> VisibleLayers(const TG_Varnik* AMap) {
  std::vector<const TGClass_EGIS_LayerElementar*> layers;
  const auto* map = dynamic_cast<const TGClass_EGIS_Map*>(AMap);
  if (map == nullptr) return layers;
  for (const TGClass_EGIS_LayerElementar* layer : map->Layers()) {
    const TGClass_EGIS_LayerBasic* basic = layer->BasicSettings();
    // A layer without basic settings counts as visible. Such layers reach the legend, which is why
    // it tests BasicSettings again before taking the style.
    if (basic == nullptr || basic->Visible()) layers.push_back(layer);
  }
  return layers;
}

// Whole lengths go through an integer so that they show no decimals: 500.0 becomes "500", while
// 0.5 takes the general number format.
std::string LengthText(double ALength) {
  return ALength == std::floor(ALength) ? std::to_string(static_cast<std::int64_t>(ALength))
                                         : FloatToStrPoint12(ALength);
}

void AddFrames(const TG_Varnik* AFrames, TGClass_GraphicObjects& AList, const TVariablePictureMapArea& AArea) {
  const auto* frames = dynamic_cast<const TGClass_SitePlanFrames*>(AFrames);
  if (frames == nullptr) return;
  // The first null from FrameAt ends the loop, so there is no separate count to keep in step.
  for (std::int32_t i = 0; TGClass_SitePlanFrame* frame = frames->FrameAt(i); ++i) {
    TSitePlanFrameArea area;
    area.Layer = AArea.Layer;
    area.MinRE = AArea.DisplayExtent.XMin;
    area.MaxRE = AArea.DisplayExtent.XMax;
    area.MinHE = AArea.DisplayExtent.YMin;
    area.MaxHE = AArea.DisplayExtent.YMax;
    area.MapScale = AArea.MapScale;
    area.MapXPos = AArea.MapRect.Left;
    area.MapYPos = AArea.MapRect.Top;
    area.MapWidth = AArea.MapRect.Width();
    area.MapHeight = AArea.MapRect.Height();
    // Layer, extent, scale and map rectangle are the same for each frame; only these two offsets
    // come from the frame itself.
    area.FrameOffsetX = frame->OffsetX();
    area.FrameOffsetY = frame->OffsetY();
    frame->GetElementList(AList, area);
  }
}

void AddNorthArrow(const TGClass_EGIS_MapNorthArrow& AArrow, IVarnikGraphic& AGraphic, TGClass_GraphicObjects& AList,
                   const TVariablePictureMapArea& AArea, TDeviceContext* CalcDC) {
  // The arrow is placed from the picture element's corner (ElementX, ElementY), whereas the scale
  // bar and the legend are placed from the map rectangle. The two differ whenever the map does not
  // start at the element's corner.
  auto* symbol = dynamic_cast<TGClass_DrawSymbol*>(AGraphic.OBJECTS_AddSymbol(
      AList, AArea.ElementX + AArrow.X1(), AArea.ElementY + AArrow.Y1(), AArrow.Width(), AArrow.Height(),
      static_cast<std::uint8_t>(AArea.Layer), nullptr));
  if (symbol == nullptr) return;
  if (TGClass_GraphicSymbol* graphicSymbol = symbol->GetSymbol())
    if (TGClass_SingleSymbol* definition = graphicSymbol->SymbolDefs()) {
      definition->SetIndex(kNorthArrowSymbol);
      definition->SetSymbolAngle(NorthArrowSymbolAngle(AArrow.Angle()));
    }
  // Calculated last, after the symbol number and angle have been set, so that the calculation
  // works with the final symbol.
  symbol->CalcDraw(CalcDC);
}

}  // namespace

// Turns the stored angle round and counts it in tenths: 90 degrees gives 3600 - 900 = 2700, and 0
// gives 3600, which fmod brings back to 0. A value that is not finite gives 0, because converting
// it to an integer would be undefined.
std::uint16_t NorthArrowSymbolAngle(double Angle) {
  if (!std::isfinite(Angle)) return 0;
  const double tenths = std::fmod(3600 - std::round(10 * Angle), 3600);
  // fmod keeps the sign of its first operand, so large angles need one more turn: 400 degrees
  // gives 3600 - 4000 = -400, then 3200.
  return static_cast<std::uint16_t>(tenths < 0 ? tenths + 3600 : tenths);
}

// Splits the length into a power of ten and a factor, then lowers the factor to a step. 730 gives
// power 100 and factor 7.3, so 500; 180 gives factor 1.8, so 100.
double RoundedScaleLength(double ALength) {
  if (!std::isfinite(ALength) || ALength <= 0) return 0;
  const double power = std::pow(10, std::floor(std::log10(ALength)));
  // The factor from its own division: log10 can round a power of ten just below it.
  const double factor = ALength / power;
  // The steps run downwards so that the first one that fits is the largest. The tiny tolerance
  // keeps a factor that division left just under 5, 2 or 1 from dropping a whole step.
  for (const double step : {5.0, 2.0, 1.0})
    if (factor >= step * (1 - 1e-12)) return step * power;
  // Reached when log10 rounded up to the next power and the factor came out below 1. The next
  // lower step is then 5 times the power below, which is half of this one.
  return power / 2;
}

// With a map 2000 wide showing 0 to 1000, a bar limit of 1000 and 4 dividers, the length is 1000 *
// 1000 / 2000 = 500. It is split into 5 segments of 200, giving a width of 1000. Centred on anchor
// 1500, the bar starts at 1000.
TScaleBarPlacement PlaceScaleBar(double AMinX, double AMaxX, std::int32_t AMapWidth, std::int32_t AScaleWidth,
                                 std::uint8_t ADividers, TAlignment AAlignment, std::int32_t AAnchorX) {
  TScaleBarPlacement placement;
  const double worldWidth = AMaxX - AMinX;
  // Written as a negated comparison so that a NaN width is caught too. The untouched placement has
  // Width 0 and therefore fails Valid().
  if (!(worldWidth > 0) || AMapWidth <= 0 || AScaleWidth <= 0) return placement;
  placement.Length = RoundedScaleLength(worldWidth * AScaleWidth / AMapWidth);
  placement.Segments = ADividers + 1;
  // One segment is rounded and then multiplied, so all segments are equally wide in whole units
  // and meet without gaps. The total may differ from the exact length by up to half a unit per
  // segment. A segment that rounds to 0 makes the placement invalid.
  const std::int32_t segment =
      static_cast<std::int32_t>(std::lround(placement.Length / worldWidth * AMapWidth / placement.Segments));
  placement.Width = segment * placement.Segments;
  switch (AAlignment) {
    case taRightJustify: placement.Left = AAnchorX - placement.Width; break;
    case taCenter: placement.Left = AAnchorX - placement.Width / 2; break;
    default: placement.Left = AAnchorX;
  }
  return placement;
}

// ---- Scale bar, legend and overlay manager ----

void TGClass_EGIS_MapScaleBar::GetElementList(IVarnikGraphic& AGraphic, TGClass_GraphicObjects& AList,
                                              std::uint8_t ALayer, double AMinX, double AMaxX, std::int32_t AMapWidth,
                                              std::int32_t AScaleWidth, std::string_view AMapUnits, std::int32_t AX,
                                              std::int32_t AY, TDeviceContext* CalcDC) const {
  // Parameters and bar may each be missing. The bar then falls back to 4 dividers, hence five
  // segments, starting at AX, and segments without parameters get no style of their own.
  const auto* params = dynamic_cast<const TGClass_ScaleBarParams*>(ScaleBarParams());
  const TGClass_ScaleBar* bar = params != nullptr ? params->ScaleBar() : nullptr;
  const TScaleBarPlacement placement =
      PlaceScaleBar(AMinX, AMaxX, AMapWidth, AScaleWidth, bar != nullptr ? bar->Dividers() : 4,
                    bar != nullptr ? bar->Alignment() : taLeftJustify, AX);
  if (!placement.Valid()) return;
  // Divides without remainder, because PlaceScaleBar built the width as segment times count.
  const std::int32_t segment = placement.Width / placement.Segments;
  for (std::int32_t i = 0; i < placement.Segments; ++i)
    AGraphic.OBJECTS_AddRectangle(AList, placement.Left + i * segment, AY, segment, kScaleBarHeight, ALayer,
                                  params != nullptr ? params->BarOfSegment(i) : nullptr);
  // The map's own units first; the bar's stored units for a map that names none.
  const std::string units = !AMapUnits.empty() ? std::string(AMapUnits) : bar != nullptr ? bar->MapUnits() : "";
  const TGClass_ScaleBarText* text = params != nullptr ? params->ScaleBarText() : nullptr;
  // The label is centred on the bar's middle, 40 units below its top. It shows the rounded length
  // that the bar stands for, not the width requested.
  AGraphic.OBJECTS_AddText(AList, placement.Left + placement.Width / 2, AY + kScaleBarHeight + kScaleBarLabelGap,
                           ALayer, LengthText(placement.Length) + " " + units, kTextAlignCenterBits,
                           text != nullptr ? text->Font() : nullptr, CalcDC);
}

void TGClass_EGIS_MapLegend::GetElementList(IVarnikGraphic& AGraphic, TGClass_GraphicObjects& AList,
                                            std::uint8_t ALayer, const TG_Varnik* AMap, std::int32_t AX,
                                            std::int32_t AY, TDeviceContext* CalcDC) const {
  std::int32_t y = AY;
  for (const TGClass_EGIS_LayerElementar* layer : VisibleLayers(AMap)) {
    const TMapLayerStyle style = layer->BasicSettings() != nullptr ? layer->BasicSettings()->Style() : TMapLayerStyle{};
    // If the rectangle is not of the expected class, only its colouring is skipped; the name is
    // still written and the row still counts.
    auto* sample = dynamic_cast<TGClass_GraphicElementar*>(
        AGraphic.OBJECTS_AddRectangle(AList, AX, y, kLegendSampleWidth, kLegendSampleHeight, ALayer, nullptr));
    if (sample != nullptr)
      if (TGClass_SignOutLine* sign = sample->GetSignOutLine()) {
        // A negative fill colour means the layer has no fill, and its sample is shown white.
        sign->SetSolidSingleColor(style.FillColor >= 0 ? style.FillColor : 0xFFFFFF);
        if (TGClass_Line* outline = sign->OutLine()) outline->SetColor(style.PenColor);
      }
    AGraphic.OBJECTS_AddText(AList, AX + kLegendSampleWidth + kLegendTextGap, y, ALayer, layer->GetDisplayName(), 0,
                             nullptr, CalcDC);
    // Rows advance by a fixed height whatever the name's length, so the third visible layer starts
    // at AY + 100.
    y += kLegendRowHeight;
  }
}

// The width never falls below sample plus gap, 80 units, even when the stored width is smaller or
// 0. Three layers give a height of 150; no layers give an empty rectangle.
TDocumentRect TGClass_EGIS_MapLegend::Rect(std::int32_t AX, std::int32_t AY, std::int32_t ALayerCount) const {
  if (ALayerCount <= 0) return {};
  return {AX, AY, AX + std::max(Width(), kLegendSampleWidth + kLegendTextGap), AY + ALayerCount * kLegendRowHeight};
}

void TGClass_EGIS_OverlayManager::RemovePictureElement(TGClass_DrawPicture&) {}

// ---- The layout over a variable picture's map ----

void TGClass_EGIS_MapLayout::EGIS_AddFeatureElements(IVarnikGraphic& AGraphic, TGClass_GraphicObjects& AList,
                                                     const TVariablePictureMapArea& AArea, TDeviceContext* CalcDC) {
  const auto layer = static_cast<std::uint8_t>(AArea.Layer);
  // The order of these calls is the order in the list: frames first, then arrow, scale bar and
  // legend.
  AddFrames(Frames(), AList, AArea);
  // The part is dereferenced without a test of its own because the Draw... methods answer false
  // when it is missing. That guarantee must hold for the scale bar and legend below as well.
  if (DrawNorthArrow()) AddNorthArrow(*NorthArrow(), AGraphic, AList, AArea, CalcDC);
  if (DrawScalebar())
    ScaleBar()->GetElementList(AGraphic, AList, layer, AArea.DisplayExtent.XMin, AArea.DisplayExtent.XMax,
                               AArea.MapRect.Width(), AArea.ScalebarWidth, AArea.MapUnits,
                               AArea.MapRect.Left + ScalebarXPos(), AArea.MapRect.Top + ScalebarYPos(), CalcDC);
  if (DrawLegend())
    Legend()->GetElementList(AGraphic, AList, layer, AArea.Map, AArea.MapRect.Left + LegendXPos(),
                             AArea.MapRect.Top + LegendYPos(), CalcDC);
  // The overlays (none readable) come last, over everything else.
  if (const TGClass_EGIS_OverlayManager* overlays = OverlayManager()) overlays->HandleOverlays();
}

// Callers can rely on left, top and width; the bottom covers a single row and says nothing about
// the legend's real height.
TDocumentRect TGClass_EGIS_MapLayout::EGIS_LegendRect(const TDocumentRect& AMapRect) const {
  if (!DrawLegend()) return {};
  // The rows are not known here: one row stands for the legend's top and width.
  return Legend()->Rect(AMapRect.Left + LegendXPos(), AMapRect.Top + LegendYPos(), 1);
}

void TGClass_EGIS_MapLayout::EGIS_CenterMacros(std::string& AXMacro, std::string& AYMacro,
                                               std::string& AEPSGMacro) const {
  // All three texts are overwritten in every case, so a layout without an extent leaves no earlier
  // macro behind.
  const TGClass_EGIS_MapLayoutExtent* extent = Extent();
  AXMacro = extent != nullptr ? extent->XCoordMacro() : std::string();
  AYMacro = extent != nullptr ? extent->YCoordMacro() : std::string();
  AEPSGMacro = extent != nullptr ? extent->EPSGMacro() : std::string();
}

void TGClass_EGIS_MapLayout::EGIS_SetCenter(double X, double Y) {
  if (TGClass_EGIS_MapLayoutExtent* extent = Extent()) extent->SetCenter(X, Y);
}

// A given extent takes precedence; the scale and the map rectangle are used only without one, and
// they change the size but never the centre.
void TGClass_EGIS_MapLayout::EGIS_AdjustUserCenter(const TDocumentExtent* AExtent, double AMapScale,
                                                   const TDocumentRect& AMapRect) {
  TGClass_EGIS_MapLayoutExtent* extent = Extent();
  if (extent == nullptr) return;
  if (AExtent != nullptr) {
    // Both coordinates at 0 are taken as a centre not yet set, so centre and size come from
    // AExtent. Otherwise the existing centre stays and only the size follows the extent.
    if (extent->CenterX() == 0 && extent->CenterY() == 0)
      extent->AdjustUserCenter(*AExtent);
    else
      extent->SetUserCenterSize(AExtent->XMax - AExtent->XMin, AExtent->YMax - AExtent->YMin);
    return;
  }
  if (!(AMapScale > 0) || AMapRect.IsEmpty()) return;
  // Paper size times scale, brought to metres: 2000 units at a scale of 5000 cover 2000 * 5000 /
  // 10000 = 1000 metres.
  extent->SetUserCenterSize(AMapRect.Width() * AMapScale / kPaperUnitsPerMetre,
                            AMapRect.Height() * AMapScale / kPaperUnitsPerMetre);
}

double TGClass_EGIS_MapLayout::EGIS_NorthArrowAngle() const {
  return NorthArrow() != nullptr ? NorthArrow()->Angle() : 0;
}

void TGClass_EGIS_MapLayout::EGIS_SetNorthArrowAngle(double AAngle) {
  if (TGClass_EGIS_MapNorthArrow* arrow = NorthArrow()) arrow->SetAngle(AAngle);
}

}  // namespace varnik
