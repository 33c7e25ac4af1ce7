// The contour-line generator: the interval proposal, the tracing by GDAL's contour generator
// into a memory layer of the preview, and the rounding of the stored line values.
#include "maps/generators/ContourLineGenerator.h"

#include <gdal.h>
#include <gdal_alg.h>
#include <ogr_api.h>

#include <charconv>
#include <cmath>
#include <filesystem>

#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "maps/gis/GisOgr.h"
#include "maps/gis/GisViewer.h"
#include "maps/model/EGISLayers.h"

namespace varnik {
namespace {

// Traces lines of equal value through a raster grid and shows them as a vector layer in a preview.
// MapPreview_InitByLayer takes the source grid and proposes Interval and Base unless they were
// loaded, MapPreview_UpdateSources puts a copy of the grid into the viewer, and Execute traces
// that copy in a background task. The task calls GenerateContourLines first and RoundContourField
// second, so the lines run at the exact levels and just the stored values are rounded. Two fixed
// layer names link these steps with saving and display settings.
constexpr const char* kInputGrid = "InputGrid";
constexpr const char* kContourLines = "ContourLines";

// std::to_chars writes the shortest text that reads back as the same double, with a point whatever
// the locale, so 0.5 doesn't turn into "0,5" in a GDAL option. A failed conversion gives an empty
// string.
std::string PointText(double AValue) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, AValue);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

// GDAL goes on while its progress callback returns TRUE and stops at FALSE. AStop points to the
// caller's std::function; an empty one means no stop is wanted.
int ContourProgress(double /*complete*/, const char* /*message*/, void* AStop) {
  const auto* stop = static_cast<const std::function<bool()>*>(AStop);
  return (*stop && (*stop)()) ? FALSE : TRUE;
}

}  // namespace

void ProposeContourInterval(double AMin, double AMax, double& AInterval, double& ABase) {
  AInterval = 0;
  ABase = 0;
  const double span = (AMax - AMin) / 10;
  // A flat grid has span 0, and missing values give a span that isn't finite; both leave interval
  // and base at 0.
  if (!std::isfinite(span) || !(span > 0)) return;
  // The power of ten at or below the span. For heights 103 to 487 the span is 38.4 and the decade
  // 10; 50 is too large, 20 fits, and the base becomes 20 × ⌊5.15⌋ = 100.
  const double decade = std::pow(10.0, std::floor(std::log10(span)));
  for (const double step : {5.0, 2.0, 1.0}) {
    // The small tolerance keeps 10ⁿ itself from falling to the step below through rounding.
    if (step * decade <= span * (1 + 1e-12)) {
      AInterval = step * decade;
      break;
    }
  }
  // Reached when rounding in the logarithm or power put the decade itself above the span.
  if (AInterval == 0) AInterval = decade;
  // floor, not truncation, keeps the base at or below a negative minimum: -37 with interval 20
  // gives -40.
  ABase = AInterval * std::floor(AMin / AInterval);
}

double RoundContourValue(double AValue, std::int32_t ADecimals) {
  // A negative number of places also returns the value unrounded.
  if (ADecimals < 0 || ADecimals > 20) return AValue;
  const double factor = std::pow(10.0, -ADecimals);
  // With 2 places the factor is 0.01, so 12.346 becomes 1234.6, then 1235, then 12.35. With 0
  // places 2.5 goes to 2 and 3.5 to 4.
  return RoundHalfEven(AValue / factor) * factor;
}

void GenerateContourLines(const TGisRasterLayer& AGrid, double ABase, double AInterval, TGisVectorLayer& ALines,
                          std::string_view AField, const std::function<bool()>& AStop) {
  const auto [minimum, maximum] = AGrid.HeightRange();
  // Written as !(AInterval > 0) so that NaN is refused along with zero and negative intervals. The
  // layer is then left as it was.
  if (!std::isfinite(minimum) || !std::isfinite(maximum) || !(AInterval > 0)) return;
  // A stored interval of 1e-9 would otherwise trace for hours.
  const double levels = std::floor((maximum - ABase) / AInterval) - std::ceil((minimum - ABase) / AInterval) + 1;
  // The negated comparison also catches a count that is NaN.
  if (!(levels <= static_cast<double>(kMaxContourLevels)))
    throw EVarnikError::CreateResFmt(kMsgTooManyContourLines,
                                     {PointText(AInterval), std::to_string(kMaxContourLevels)});
  GDALRasterBandH band = GDALGetRasterBand(static_cast<GDALDatasetH>(AGrid.Impl().Dataset.get()), 1);
  if (band == nullptr) return;
  std::vector<std::string> texts = {"LEVEL_BASE=" + PointText(ABase), "LEVEL_INTERVAL=" + PointText(AInterval)};
  if (!AField.empty()) texts.push_back("ELEV_FIELD=" + std::string(AField));
  if (const std::optional<double> noData = AGrid.NoData(); noData && std::isfinite(*noData))
    texts.push_back("NODATA=" + PointText(*noData));
  // These pointers refer into texts, which must not change or go away until GDAL has returned.
  std::vector<const char*> options;
  for (const std::string& text : texts) options.push_back(text.c_str());
  // GDAL finds the end of an option list by its null entry.
  options.push_back(nullptr);
  const CPLErr error = GDALContourGenerateEx(band, ALines.Impl().Layer, options.data(), ContourProgress,
                                             const_cast<std::function<bool()>*>(&AStop));
  // A stop makes GDAL report an error as well, so the stop function is asked again and a wanted
  // stop isn't raised.
  if (error != CE_None && !(AStop && AStop())) throw EVarnikError::CreateStr(CPLGetLastErrorMsg());
}

void RoundContourField(TGisVectorLayer& ALines, std::string_view AField, std::int32_t ADecimals) {
  const std::int32_t field = ALines.FieldIndex(AField);
  if (field < 0) return;
  OGRLayerH layer = ALines.Impl().Layer;
  // Starts the reading at the first feature, wherever an earlier pass ended.
  OGR_L_ResetReading(layer);
  while (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) {
    // Unset and null fields are skipped; reading them as a double would turn them into 0.
    if (OGR_F_IsFieldSetAndNotNull(feature, field)) {
      OGR_F_SetFieldDouble(feature, field, RoundContourValue(OGR_F_GetFieldAsDouble(feature, field), ADecimals));
      // A memory layer takes every rewrite of its own feature.
      if (OGR_L_SetFeature(layer, feature) != OGRERR_NONE) {
        // The feature belongs to this loop, so it is destroyed on the throwing path as well as at
        // the end of each round.
        OGR_F_Destroy(feature);
        throw EVarnikError::CreateStr(CPLGetLastErrorMsg());
      }
    }
    OGR_F_Destroy(feature);
  }
}

// ---- The generator ----

VARNIK_CLASS_DEFINE(TGClass_EGIS_ContourLine, TGClass_EGIS_GeneratorAbstract, "TGClass_EGIS_ContourLine")

TGClass_EGIS_ContourLine::~TGClass_EGIS_ContourLine() {
  // The preparation reads FSourceLayer through this, so it has to end before the members are
  // destroyed. The tracing task is ended after it.
  if (FSourceTask) {
    FSourceTask->Cancel();
    FSourceTask->Wait();
  }
  CancelAndWaitTask();
}

void TGClass_EGIS_ContourLine::InitProperties() {
  TGClass_EGIS_GeneratorAbstract::InitProperties();
  // InitProperty returns true for an item that wasn't loaded, so the defaults don't overwrite
  // stored settings. The same result, negated, fills FWasLoaded below.
  if (InitProperty<TG_PropertyByte>(DecimalsIdent)) SetDecimals(2);
  if (InitProperty<TG_PropertyByte>(UseAttributeFieldIdent)) SetUseAttributeField(true);
  if (InitProperty<TG_PropertyString>(AttributeFieldIdent)) SetAttributeField("LINEVALUE");
  FWasLoaded = !InitProperty<TG_PropertyReal>(IntervalIdent);
  InitProperty<TG_PropertyReal>(BaseIdent);
}

std::string TGClass_EGIS_ContourLine::GetUserClassName() const { return GetResourceText(kMsgContourLines); }

void TGClass_EGIS_ContourLine::MapPreview_InitByLayer(TGClass_EGIS_LayerElementar* ASourceLayer) {
  // No base call: the map and the preview's system stay as they are.
  if (ASourceLayer != nullptr) FSourceLayer = ASourceLayer->AsPixelLayer();
  if (!FWasLoaded) CalculateInterval();
}

void TGClass_EGIS_ContourLine::CalculateInterval() {
  if (FSourceLayer == nullptr) return;
  double interval = 0;
  double base = 0;
  ProposeContourInterval(FSourceLayer->MinHeight(), FSourceLayer->MaxHeight(), interval, base);
  // A flat grid stores 0 for both, and CanExecuteHint then asks for a positive interval.
  SetBase(base);
  SetInterval(interval);
}

void TGClass_EGIS_ContourLine::MapPreview_UpdateSources() {
  if (PreviewGIS() == nullptr || FSourceLayer == nullptr) return;
  WaitForSourceTask();
  FSourceTask = GeneratorTaskPool().Run([this](TGeneratorTask& ATask) {
    // The copy is looked up by name, so repeated updates don't add the grid again.
    if (PreviewGIS()->Get(kInputGrid) == nullptr) MapPreview_AddPixelCopy(*FSourceLayer, kInputGrid);
    ATask.Synchronize([this] { PreviewGIS()->FullExtent(); });
  });
}

void TGClass_EGIS_ContourLine::WaitForSourceTask() {
  if (FSourceTask) FSourceTask->Wait();
  FSourceTask.reset();
}

std::string TGClass_EGIS_ContourLine::CanExecuteHint() const {
  if (Running()) return GetResourceText(kMsgProcessAlreadyRunning);
  if (!(Interval() > 0)) return GetResourceText(kMsgLineSpacingPositive);
  return {};
}

void TGClass_EGIS_ContourLine::Execute() {
  TVarnik_GisViewerWnd* viewer = PreviewGIS();
  if (viewer == nullptr || Running()) return;
  // The grid copy may still be on its way; without this wait the lookup below could miss it.
  WaitForSourceTask();
  viewer->Delete(kContourLines);
  TGisRasterLayer* grid = viewer->Get(kInputGrid) != nullptr ? viewer->Get(kInputGrid)->AsPixelLayer() : nullptr;
  // Width 0 takes the shape writer's default width, so the values survive a save.
  auto lines = TGisVectorLayer::CreateMemoryLayer(kContourLines, grid != nullptr ? grid->EffectiveEPSG() : 0,
                                                  TGisGeometryKind::Line,
                                                  {TGisField{AttributeField(), TGisFieldKind::Real, 0, 0}});
  // The viewer takes ownership, and the task works with the plain pointer it returns.
  TGisVectorLayer* layer = viewer->AddLayer(std::move(lines));
  // The settings are read into locals here, so edits made during the run don't reach the task. An
  // empty field name means that no level is to be written.
  const std::string field = UseAttributeField() ? AttributeField() : std::string();
  const double base = Base();
  const double interval = Interval();
  const std::int32_t decimals = Decimals();
  const bool useField = UseAttributeField();
  StartTask(
      [viewer, grid, layer, field, base, interval, decimals, useField](TGeneratorTask& ATask) {
        if (grid == nullptr) return;
        // Held through tracing, rounding and label settings, so other holders of the viewer's lock
        // wait until the layer is complete.
        TGisViewerLock lock(*viewer);
        try {
          GenerateContourLines(*grid, base, interval, *layer, field, [&ATask] { return ATask.IsCancelled(); });
        } catch (...) {
          // A failed run leaves no partial layer behind.
          viewer->Delete(kContourLines);
          throw;
        }
        if (useField) {
          RoundContourField(*layer, field, decimals);
          TGisRenderParams& params = layer->Params();
          params.SetValue(kGisLabelFieldParam, field);
          params.SetValue("Labels.Position", "MiddleCenter,Flow");
          params.SetValue("Labels.Duplicates", "1");
          params.SetValue("Labels.Alignment", "Follow");
        }
        // Written in both cases, so labels are switched off explicitly when no field is used.
        layer->Params().SetValue("Labels.Visible", useField ? "1" : "0");
        viewer->Update();
      },
      [viewer] { viewer->FullExtent(); });
}

bool TGClass_EGIS_ContourLine::CanSaveData() const {
  return PreviewGIS() != nullptr && PreviewGIS()->Get(kContourLines) != nullptr;
}

std::string TGClass_EGIS_ContourLine::GetSaveDataDescription() const { return GetResourceText(kMsgSaveLines) + "..."; }

void TGClass_EGIS_ContourLine::GetSuggestionSaveFileNames(TFileSuggestions& AList) const {
  const std::string stem =
      FSourceLayer != nullptr ? std::filesystem::path(FSourceLayer->Path()).stem().string() : std::string();
  // A source file dem.tif suggests dem_contour.
  AList.push_back(std::make_unique<TFileSuggestion>(stem + "_contour", GetResourceText(kMsgShapeFileFilter)));
}

void TGClass_EGIS_ContourLine::SaveData(std::int32_t /*AResultIndex*/, const std::string& AFileName) {
  MapPreview_SaveVectorLayer(AFileName, kContourLines);
}

std::string TGClass_EGIS_ContourLine::GetDisplaySettings(std::int32_t /*AResultIndex*/) const {
  return MapPreview_GetLayerParams(kContourLines);
}

}  // namespace varnik
