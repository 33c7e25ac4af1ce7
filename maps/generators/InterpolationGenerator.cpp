// The interpolation generator: settings classes, the preview protocol and the gridding run.
#include "maps/generators/InterpolationGenerator.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "core/model/ChildLookup.h"
#include "core/text/StringList.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/StreamIdentifiers.h"
#include "core/util/VarnikError.h"
#include "maps/model/EGISLayers.h"
#include "maps/model/EGISMap.h"

namespace varnik {
namespace {

// Holds the interpolation settings and runs the gridding behind a map preview. The preview
// receives a copy of the source layer under one fixed name; Execute reads the points from that
// copy on the main thread, fills a raster in a pool task and lets an end step put it into the
// viewer under the second name. Saving and the display settings find the result by that name, so
// both names are the link between the steps. The order is therefore initialising by layer,
// updating the sources, executing, then saving. The extent is worked out afresh at each step and
// depends on whether it was asked for before.
constexpr const char* kSrcLayer = "SrcLayer";
constexpr const char* kResultGrid = "ResultGrid";
// ARGB: alpha 0, blue 255.
constexpr std::uint32_t kRampStartColor = 0x000000FF;
// The same byte order as the start colour but with full alpha, so the ramp goes from transparent
// at the lowest values to opaque at the highest.
constexpr std::uint32_t kRampEndColor = 0xFFFF0000;

std::optional<double> NumberOf(const TGisValue& AValue) {
  // Null and empty text both mean no value, which is different from 0.
  if (!AValue || AValue->empty()) return std::nullopt;
  double value = 0;
  const char* first = AValue->data();
  const char* last = first + AValue->size();
  const auto [end, error] = std::from_chars(first, last, value);
  // The whole text has to be a number: 12 is taken, while 12 m and 1,5 are refused. Infinity and
  // NaN parse without an error and are excluded separately, as one such value would spoil every
  // cell it reaches.
  if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::uint32_t Blend(std::uint32_t AFrom, std::uint32_t ATo, double t) {
  std::uint32_t color = 0;
  // Mixes the four bytes separately, alpha included. t has to lie between 0 and 1, or a byte would
  // spill into its neighbour. Halfway from alpha 0 to 255 gives 127.5, rounded to 128.
  for (int shift = 0; shift < 32; shift += 8) {
    const double a = (AFrom >> shift) & 0xFF;
    const double b = (ATo >> shift) & 0xFF;
    color |= static_cast<std::uint32_t>(std::lround(a + (b - a) * t)) << shift;
  }
  return color;
}

}  // namespace

// ---- Parameter classes ----

VARNIK_CLASS_DEFINE(TGClass_EGIS_InterpolIDW, TG_Varnik, "TGClass_EGIS_InterpolIDW")

void TGClass_EGIS_InterpolIDW::InitProperties() {
  // Execute falls back to the same exponent, 3, when this settings object is absent; the two
  // should change together.
  if (InitProperty<TG_PropertyReal>(ExponentIdent)) SetExponent(3);
}

std::string TGClass_EGIS_InterpolIDW::GetUserClassName() const { return GetResourceText(kMsgInverseDistanceWeighted); }

VARNIK_CLASS_DEFINE(TGClass_EGIS_InterpolKriging, TG_Varnik, "TGClass_EGIS_InterpolKriging")

void TGClass_EGIS_InterpolKriging::InitProperties() {
  // Execute uses the same model when there is no kriging settings object.
  if (InitProperty<TG_PropertyByte>(SemivarianceIdent)) SetSemivariance(sv_PowerLaw);
}

std::string TGClass_EGIS_InterpolKriging::GetUserClassName() const { return GetResourceText(kMsgKriging); }

VARNIK_CLASS_DEFINE(TGClass_EGIS_InterpolSpline, TG_Varnik, "TGClass_EGIS_InterpolSpline")

std::string TGClass_EGIS_InterpolSpline::GetUserClassName() const { return GetResourceText(kMsgSpline); }

VARNIK_CLASS_DEFINE(TGClass_EGIS_InterpolHeatMap, TG_Varnik, "TGClass_EGIS_InterpolHeatMap")

std::string TGClass_EGIS_InterpolHeatMap::GetUserClassName() const { return GetResourceText(kMsgHeatMap); }

VARNIK_CLASS_DEFINE(TGClass_EGIS_GeneratorWorkExtent, TG_Varnik, "TGClass_EGIS_GeneratorWorkExtent")

void TGClass_EGIS_GeneratorWorkExtent::InitProperties() {
  if (InitProperty<TG_PropertyByte>(BorderTypeIdent)) SetBorderType(wet_currentView);
  // One bit for each border type, at the position of its enum value.
  PossibleOptions = (1u << wet_wholeMap) | (1u << wet_currentView) | (1u << wet_inputExtent);
}

std::string TGClass_EGIS_GeneratorWorkExtent::GetUserClassName() const { return GetResourceText(kMsgCutting); }

// ---- Free helpers ----

TGridPoints ReadGridPoints(const TGisVectorLayer& ALayer, std::int32_t AEPSG, std::string_view AFieldName) {
  TGridPoints points;
  // An empty name means no field, and each point then counts as 1. A name the layer does not have
  // gives an empty point set, so a missing field is not mistaken for a plain count.
  const std::int32_t field = AFieldName.empty() ? -1 : ALayer.FieldIndex(AFieldName);
  if (!AFieldName.empty() && field < 0) return points;
  ALayer.ForEachFeature(TGisExtent{}, AEPSG, [&](const TGisFeature& AFeature) {
    // Features that are not plain points are passed over, and the true lets the walk go on.
    if (AFeature.Shape.Kind != TGisGeometryKind::Point) return true;
    double value = 1;
    if (field >= 0) {
      // A feature may hold fewer values than the layer has fields, so the index is checked first.
      const std::optional<double> number =
          static_cast<std::size_t>(field) < AFeature.Values.size() ? NumberOf(AFeature.Values[field]) : std::nullopt;
      // A point without a readable number is left out; taking it as 0 would pull the surface down
      // around it.
      if (!number) return true;
      value = *number;
    }
    // A feature with several points adds each of them with the same value.
    for (const auto& part : AFeature.Shape.Parts)
      for (const TGisPoint& point : part) points.Add(point.X, point.Y, value);
    return true;
  });
  return points;
}

std::int32_t InterpolationGridRows(const TGisExtent& AExtent) {
  const double width = AExtent.Width();
  // Divides before the extent is checked: zero width gives infinity or NaN, and the test below
  // refuses both.
  const double ratio = AExtent.Height() / width;
  // Rows follow the shape of the extent, so cells come out nearly square: with 400 columns, 1,000
  // by 500 units give 200 rows. A very flat extent rounds to 0 rows and is refused.
  const double rows = RoundHalfEven(ratio * kInterpolationGridColumns);
  // Without the bound a narrow extent would allocate gigabytes.
  if (!AExtent.Valid || !(width > 0) || !(rows >= 1) || rows > kInterpolationMaxRows)
    throw EVarnikError::CreateRes(kMsgWorkExtentCannotHoldGrid);
  // The cast comes after the bounds check, as a double outside the integer's range must not be
  // converted.
  return static_cast<std::int32_t>(rows);
}

std::vector<TGisRampZone> InterpolationRamp(double AMin, double AMax, std::uint32_t AStartColor) {
  // Without a finite minimum and maximum there is nothing to colour, and the ramp is empty.
  if (!std::isfinite(AMin) || !std::isfinite(AMax)) return {};
  // When all values are equal the interval would be 0, so a single zone takes the start colour.
  if (!(AMax > AMin)) return {TGisRampZone{AMin, AStartColor}};
  std::vector<TGisRampZone> zones;
  // From 0 to 200 the zones start at 0, 2 and so on up to 198. The colour divides by 99 and not by
  // 100, so the hundredth zone reaches the full end colour.
  const double interval = (AMax - AMin) / 100;
  for (int i = 0; i < 100; ++i) zones.push_back({AMin + i * interval, Blend(AStartColor, kRampEndColor, i / 99.0)});
  return zones;
}

// ---- The generator ----

VARNIK_CLASS_DEFINE_STREAM(TGClass_EGIS_Interpolation, TGClass_EGIS_GeneratorAbstract, "TGClass_EGIS_Interpolation",
                           TVarnikStreamMetadata{.StreamIdentifier =
                                                     *FindStreamIdentifier("Varnik-VarnikEmbeddedGISInterpolation")})

TGClass_EGIS_Interpolation::~TGClass_EGIS_Interpolation() { CancelAndWaitTask(); }

void TGClass_EGIS_Interpolation::InitProperties() {
  // The inherited properties come first, then those of this class.
  TGClass_EGIS_GeneratorAbstract::InitProperties();
  InitProperty<TG_PropertyString>(NumericFieldNameIdent);
  if (InitProperty<TG_PropertyByte>(InterpolationTypeIdent)) SetInterpolationType(eit_IDW);
  InitVarnikClass<TGClass_EGIS_GeneratorWorkExtent>(WorkExtentIdent);
  InitVarnikClass<TGClass_EGIS_InterpolIDW>(InterpolIDWIdent);
  InitVarnikClass<TGClass_EGIS_InterpolKriging>(InterpolKrigingIdent);
  InitVarnikClass<TGClass_EGIS_InterpolSpline>(InterpolSplineIdent);
  InitVarnikClass<TGClass_EGIS_InterpolHeatMap>(InterpolHeatMapIdent);
}

void TGClass_EGIS_Interpolation::LoadVarnikClassFromStream(TVarnikStream& AStream) {
  CheckStreamHeaderAhead(*this, AStream);
  TGClass_EGIS_GeneratorAbstract::LoadVarnikClassFromStream(AStream);
}

std::string TGClass_EGIS_Interpolation::GetUserClassName() const { return GetResourceText(kMsgInterpolation); }

TGClass_EGIS_GeneratorWorkExtent* TGClass_EGIS_Interpolation::WorkExtent() const {
  return ChildAs<TGClass_EGIS_GeneratorWorkExtent>(*this, WorkExtentIdent);
}
TGClass_EGIS_InterpolIDW* TGClass_EGIS_Interpolation::InterpolIDW() const {
  return ChildAs<TGClass_EGIS_InterpolIDW>(*this, InterpolIDWIdent);
}
TGClass_EGIS_InterpolKriging* TGClass_EGIS_Interpolation::InterpolKriging() const {
  return ChildAs<TGClass_EGIS_InterpolKriging>(*this, InterpolKrigingIdent);
}

void TGClass_EGIS_Interpolation::MapPreview_InitByLayer(TGClass_EGIS_LayerElementar* ASourceLayer) {
  TGClass_EGIS_GeneratorAbstract::MapPreview_InitByLayer(ASourceLayer);
  // A null layer leaves an earlier source in place.
  if (ASourceLayer != nullptr) FSourceLayer = ASourceLayer->AsVectorLayer();
  TVarnik_GisViewerWnd* viewer = PreviewGIS();
  if (viewer == nullptr) return;
  // Both handlers capture this object, so the viewer may call them only while the generator
  // exists.
  viewer->OnMouseDown = [this](TVarnik_GisViewerWnd& AViewer, TGisMouseButton AButton, std::int32_t, std::int32_t) {
    // The mode is saved at the press of any button, because the release handler restores it for
    // any button. Only the right one switches to dragging in between.
    FSavedMode = AViewer.Mode();
    if (AButton == TGisMouseButton::Right) AViewer.SetMode(TGisViewerMode::Drag);
  };
  viewer->OnMouseUp = [this](TVarnik_GisViewerWnd& AViewer, TGisMouseButton, std::int32_t, std::int32_t) {
    AViewer.SetMode(FSavedMode);
  };
}

void TGClass_EGIS_Interpolation::MapPreview_UpdateSources() {
  TVarnik_GisViewerWnd* viewer = PreviewGIS();
  if (viewer == nullptr) return;
  // Copies the source into the preview under the name Execute looks for. FObjectCount goes along
  // with the call and is what CanExecuteHint compares with the limit.
  if (FSourceLayer != nullptr) MapPreview_AddVectorCopy(*FSourceLayer, kSrcLayer, NumericFieldName(), FObjectCount);
  // Asked after the copy is made, since the input extent type reads the copied layer.
  const TGisExtent extent = GetExtentToUse();
  if (extent.Valid) viewer->SetVisibleExtent(extent);
  viewer->Update();
  if (OnUpdateUIControls) OnUpdateUIControls(*this);
}

std::string TGClass_EGIS_Interpolation::CanExecuteHint() const {
  // An empty hint means that nothing stands in the way. The heat map can do without a field and
  // skips these checks.
  if (InterpolationType() != eit_HeatMap) {
    if (NumericFieldName().empty()) return GetResourceText(kMsgNoInterpolationField);
    const TGisVectorLayer* source = PreviewGIS() != nullptr ? PreviewGIS()->GetVectorLayer(kSrcLayer) : nullptr;
    // Without a copy in the preview the field cannot be checked, and no hint is given; Execute
    // raises its own error in that case.
    if (source == nullptr) return {};
    if (source->FieldIndex(NumericFieldName()) < 0)
      return GetResourceTextFmt(kMsgFieldNotPresent, {NumericFieldName()});
  }
  // The placeholder is filled with the text the stored message expects, not a formatted count.
  if (FObjectCount > kInterpolationMaxObjects) return GetResourceTextFmt(kMsgSourceLayerTooManyObjects, {"10000"});
  return {};
}

TGisExtent TGClass_EGIS_Interpolation::GetExtentToUse() {
  TVarnik_GisViewerWnd* viewer = PreviewGIS();
  const std::int32_t epsg = viewer != nullptr ? viewer->EPSGCode() : 0;
  TGisExtent extent;
  const TGClass_EGIS_GeneratorWorkExtent* work = WorkExtent();
  // Without a work extent object the current view is used.
  const TEGIS_WorkExtentType type = work != nullptr ? work->BorderType() : wet_currentView;
  switch (type) {
    case wet_wholeMap:
      if (ParentMap() != nullptr) extent = ParentMap()->ProjectedExtent();
      break;
    case wet_currentView:
      // On the first call the view does not show the data yet, so the source layer's extent stands
      // in for it. Later calls take what the viewer shows.
      if (!FExtentInitialised) {
        if (FSourceLayer != nullptr) extent = FSourceLayer->Extent(epsg);
      } else if (viewer != nullptr) {
        extent = viewer->VisibleExtent();
      }
      break;
    case wet_inputExtent:
      if (viewer != nullptr)
        if (const TGisVectorLayer* source = viewer->GetVectorLayer(kSrcLayer)) extent = source->Extent(epsg);
      break;
    default:
      if (viewer != nullptr) extent = viewer->VisibleExtent();
  }
  // Set for every border type, so only the first call can take the source layer's extent. If no
  // case found an extent, the result is the default one, and callers have to check it.
  FExtentInitialised = true;
  return extent;
}

void TGClass_EGIS_Interpolation::Execute() {
  TVarnik_GisViewerWnd* viewer = PreviewGIS();
  // A second start during a run is ignored without an error.
  if (viewer == nullptr || Running()) return;
  const TGisVectorLayer* source = viewer->GetVectorLayer(kSrcLayer);
  if (source == nullptr) throw EVarnikError::CreateRes(kMsgPreviewHoldsNoSourceObjects);
  TGridSpec spec;
  spec.Extent = GetExtentToUse();
  // Throws for an unsuitable extent before the old result is deleted, so the earlier grid stays
  // visible.
  spec.Rows = InterpolationGridRows(spec.Extent);
  spec.Columns = kInterpolationGridColumns;
  // Read here, on the main thread, so the task never touches a preview layer.
  const bool heatMap = InterpolationType() == eit_HeatMap;
  // Shared ownership keeps the points alive for the task after this method has returned.
  auto points = std::make_shared<TGridPoints>(ReadGridPoints(*source, viewer->EPSGCode(),
                                                             heatMap && NumericFieldName().empty() ? "" : NumericFieldName()));
  viewer->Delete(kResultGrid);
  // Shared by the work and the end step; a failed or cancelled run frees it with them.
  auto holder = std::make_shared<std::unique_ptr<TGisRasterLayer>>(
      TGisRasterLayer::CreateMemory(kResultGrid, viewer->EPSGCode(), spec.Extent, spec.Columns, spec.Rows,
                                    std::numeric_limits<double>::quiet_NaN()));
  if (!*holder) throw EVarnikError::CreateRes(kMsgWorkExtentCannotHoldGrid);
  // The settings are copied into plain values here, so changing them during the run does not
  // affect the task.
  const TEGIS_InterpolationType type = InterpolationType();
  const double power = InterpolIDW() != nullptr ? InterpolIDW()->Exponent() : 3;
  const TEGIS_InterpolationSemivariance model = InterpolKriging() != nullptr ? InterpolKriging()->Semivariance() : sv_PowerLaw;
  StartTask(
      [holder, points, spec, type, power, model](TGeneratorTask& ATask) {
        TGisRasterLayer* grid = holder->get();
        // Handed down to the gridding, which calls it from its row threads; the token is atomic,
        // so that is allowed.
        const TGridStop stop = [&ATask] { return ATask.IsCancelled(); };
        std::vector<double> values;
        switch (type) {
          case eit_Kriging: values = GridKriging(*points, spec, model, stop); break;
          case eit_Spline: values = GridSpline(*points, spec, stop); break;
          case eit_HeatMap: values = GridHeatMap(*points, spec, stop); break;
          case eit_IDW:
          default: values = GridInverseDistance(*points, spec, power, stop); break;
        }
        // After a cancel the values may be incomplete, so the raster is not filled from them.
        if (ATask.IsCancelled()) return;
        for (std::int32_t row = 0; row < spec.Rows; ++row)
          for (std::int32_t column = 0; column < spec.Columns; ++column) {
            const double value = values[static_cast<std::size_t>(row) * spec.Columns + column];
            // Cells without a finite value are not written and keep the NaN the raster was created
            // with.
            if (std::isfinite(value)) grid->SetCellValue(column, row, value);
          }
        // Comes after the cells, as the ramp spans the lowest to the highest height in the filled
        // grid.
        grid->RampZones() = InterpolationRamp(grid->MinHeight(), grid->MaxHeight(), kRampStartColor);
      },
      [holder, viewer] {
        // Held over delete, add and move together, so that no other holder of the lock sees the
        // grid missing or in the wrong place.
        TGisViewerLock lock(*viewer);
        // The grid goes beneath the points, the only other layer.
        viewer->Delete(kResultGrid);
        // Ownership passes to the viewer and the shared holder is left empty, so this step can run
        // only once for each holder.
        viewer->Add(std::move(*holder));
        // The new layer is taken from the last position and put at position 0.
        viewer->Move(viewer->LayerCount() - 1, 0);
      });
}

void TGClass_EGIS_Interpolation::DoCancel() {
  // Only a running task is cancelled. The status changes at once, while the work itself ends when
  // it next asks its token.
  if (Task() && Task()->Status() == TGeneratorTaskStatus::Running) Task()->Cancel();
}

bool TGClass_EGIS_Interpolation::CanSaveData() const {
  // A result counts as present when the preview holds a layer of that name, so deleting it in
  // Execute also withdraws saving until the new grid is in place.
  return PreviewGIS() != nullptr && PreviewGIS()->Get(kResultGrid) != nullptr;
}

std::string TGClass_EGIS_Interpolation::GetSaveDataDescription() const {
  return GetResourceText(kMsgSaveGridData) + "...";
}

void TGClass_EGIS_Interpolation::GetSuggestionSaveFileNames(TFileSuggestions& AList) const {
  AList.push_back(std::make_unique<TFileSuggestion>("Interpolation (" + NumericFieldName() + ")",
                                                    GetResourceText(kMsgGridFileFilter)));
}

void TGClass_EGIS_Interpolation::SaveData(std::int32_t /*AResultIndex*/, const std::string& AFileName) {
  // The extent is asked for anew: with the current view type it is what the viewer shows at the
  // time of saving, not the extent the grid was calculated for.
  MapPreview_SavePixelLayer(AFileName, kResultGrid, GetExtentToUse());
}

std::string TGClass_EGIS_Interpolation::GetSaveConfigExtension() const {
  return GetResourceText(kMsgInterpolationConfigFilter);
}

std::string TGClass_EGIS_Interpolation::GetDisplaySettings(std::int32_t /*AResultIndex*/) const {
  return MapPreview_GetLayerParams(kResultGrid);
}

void TGClass_EGIS_Interpolation::GetPossibleFields(TStringList& AFieldList) const {
  if (ParentMap() == nullptr) return;
  // Takes the map's active vector layer and not the preview copy, so the fields can be listed
  // before a preview exists.
  const TGClass_EGIS_LayerElementar* active = ParentMap()->ActiveVarnikLayerVector();
  const TGisVectorLayer* layer = active != nullptr ? active->AsVectorLayer() : nullptr;
  if (layer == nullptr) return;
  // Names are added to what the list already holds; it is not cleared here, and the early returns
  // leave it untouched.
  for (const std::string& name : layer->NumericFieldNames()) AFieldList.Add(name);
}

}  // namespace varnik
