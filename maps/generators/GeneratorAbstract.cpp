// The generator base: the binding to a map, the shared preview operations and the task protocol.
#include "maps/generators/GeneratorAbstract.h"

#include <filesystem>

#include "core/model/ClassRegistry.h"
#include "core/model/ClassSearch.h"
#include "maps/gis/GisExport.h"
#include "maps/gis/GisFileAccess.h"
#include "maps/gis/GisViewer.h"
#include "maps/gis/GisWebTiles.h"
#include "maps/model/EGISBehavior.h"
#include "maps/model/EGISLayers.h"
#include "maps/model/EGISMap.h"

namespace varnik {

// Ties a generator to a map and to a viewer it does not own, copies layers into and out of that
// viewer, and runs one piece of work at a time in the pool. Binding passes the map's settings to
// whichever viewer is set at that moment, so SetPreviewGIS has to come first. A run goes from
// StartTask to a pool thread and comes back to the main thread through Synchronize, where EndTask
// resets the shared FRunning and FTask and stores the error text. Cancelling and destruction end
// in the same EndTask.
VARNIK_CLASS_DEFINE(TGClass_EGIS_GeneratorAbstract, TG_Varnik, "TGClass_EGIS_GeneratorAbstract")

TGClass_EGIS_GeneratorAbstract::TGClass_EGIS_GeneratorAbstract() = default;

TGClass_EGIS_GeneratorAbstract::~TGClass_EGIS_GeneratorAbstract() {
  // Set before the wait because EndTask can run inside it: the flag makes it skip the finish step
  // and both notifications, which would otherwise reach a half-destroyed object.
  FDestroying = true;
  CancelAndWaitTask();
}

// ---- Binding ----

namespace {

void SetPreviewSystem(TVarnik_GisViewerWnd* viewer, const TGClass_EGIS_Map& map) {
  const TGClass_EGIS_MapSettings* settings = map.GetMapSettings();
  if (viewer != nullptr && settings != nullptr) viewer->SetEPSGCode(settings->EPSGCode());
}

}  // namespace

// A layer without a parent map sets FParentMap to null and so drops an earlier binding; only a
// null layer leaves it as it was. Unlike binding by map, this does not pass on the mouse wheel
// setting.
void TGClass_EGIS_GeneratorAbstract::MapPreview_InitByLayer(TGClass_EGIS_LayerElementar* ASourceLayer) {
  if (ASourceLayer == nullptr) return;
  FParentMap = ASourceLayer->GetParentClass<TGClass_EGIS_Map>();
  if (FParentMap != nullptr) SetPreviewSystem(FPreviewGIS, *FParentMap);
}

void TGClass_EGIS_GeneratorAbstract::MapPreview_InitByMap(TGClass_EGIS_Map* ASourceMap) {
  if (ASourceMap == nullptr) return;
  FParentMap = ASourceMap;
  SetPreviewSystem(FPreviewGIS, *ASourceMap);
  if (FPreviewGIS != nullptr) FPreviewGIS->SetInvertMouseWheel(ASourceMap->GISUserSettings().InvertMouseWheel());
}

// ---- Preview operations ----

TGisVectorLayer* TGClass_EGIS_GeneratorAbstract::MapPreview_AddVectorCopy(const TGisVectorLayer& ASource,
                                                                          const std::string& AName,
                                                                          const std::string& AFieldName,
                                                                          std::int32_t& ACount) {
  ACount = 0;
  if (FPreviewGIS == nullptr) return nullptr;
  // Deleting comes before ASource is read, so ASource must not itself be the viewer's layer of
  // that name.
  FPreviewGIS->Delete(AName);
  TGisViewerLock lock(*FPreviewGIS);
  // The fields copied, by their index in the source.
  std::vector<TGisField> fields;
  std::vector<std::size_t> sourceIndexes;
  const std::vector<TGisField>& sourceFields = ASource.Fields();
  for (std::size_t i = 0; i < sourceFields.size(); ++i) {
    // With source fields ID, Name, Depth and AFieldName "Depth", only i = 2 passes: fields holds
    // Depth alone, sourceIndexes is {2}, and each copied shape takes its values[0] from
    // feature.Values[2]. If no index matches, the shapes are copied without attributes.
    if (!AFieldName.empty() && static_cast<std::int32_t>(i) != ASource.FieldIndex(AFieldName)) continue;
    fields.push_back(sourceFields[i]);
    sourceIndexes.push_back(i);
  }
  auto layer = TGisVectorLayer::CreateMemoryLayer(AName, ASource.EffectiveEPSG(), ASource.GeometryKind(), fields);
  // One buffer serves all features. Every slot is assigned for each feature, with an empty value
  // where a feature has too few, so nothing carries over from the one before.
  std::vector<TGisValue> values(fields.size());
  ASource.ForEachFeature({}, 0, [&](const TGisFeature& feature) {
    for (std::size_t i = 0; i < sourceIndexes.size(); ++i)
      values[i] = sourceIndexes[i] < feature.Values.size() ? feature.Values[sourceIndexes[i]] : TGisValue{};
    // Only shapes the new layer accepts are counted, so ACount can be lower than the number of
    // source features.
    if (layer->AddShape(feature.Shape, values) >= 0) ++ACount;
    return true;
  });
  layer->Params() = ASource.Params();
  // Must follow the copying of the parameters, which would overwrite the label field with the
  // source's own.
  if (!AFieldName.empty()) layer->Params().SetValue(kGisLabelFieldParam, AFieldName);
  // Ownership moves to the viewer; the returned pointer is only borrowed from it.
  TGisVectorLayer* added = FPreviewGIS->AddLayer(std::move(layer));
  FPreviewGIS->Update();
  return added;
}

TGisVectorLayer* TGClass_EGIS_GeneratorAbstract::MapPreview_AddVectorCopy(const TGisVectorLayer& ASource,
                                                                          const std::string& AName,
                                                                          const std::string& AFieldName) {
  std::int32_t count = 0;
  return MapPreview_AddVectorCopy(ASource, AName, AFieldName, count);
}

TGisRasterLayer* TGClass_EGIS_GeneratorAbstract::MapPreview_AddPixelCopy(const TGisRasterLayer& ASource,
                                                                         const std::string& AName) {
  if (FPreviewGIS == nullptr || ASource.Path().empty()) return nullptr;
  TGisViewerLock lock(*FPreviewGIS);
  // The file was opened before: its own folder is the root it opens from again.
  const std::filesystem::path path(ASource.Path());
  auto layer = TGisRasterLayer::Open(TGisFileRoots({path.parent_path().string()}), ASource.Path());
  if (!layer) return nullptr;
  layer->Params() = ASource.Params();
  layer->SetName(AName);
  layer->SetAssumedEPSG(ASource.EffectiveEPSG());
  return FPreviewGIS->AddLayer(std::move(layer));
}

TGisLayer* TGClass_EGIS_GeneratorAbstract::MapPreview_AddOSMLayer() {
  if (FPreviewGIS == nullptr) return nullptr;
  // The configuration object lives only for this call, to supply the service name and
  // configuration string; the defaults have to be filled in before either is read.
  auto config = TG_Varnik::CreateRoot<TGClass_EGIS_TMSConfig>();
  config->InitOSMDefaults();
  TGisViewerLock lock(*FPreviewGIS);
  return FPreviewGIS->AddLayer(
      std::make_unique<TGisLayerWebTiles>(config->ServiceName(), config->ServiceConfigString()));
}

void TGClass_EGIS_GeneratorAbstract::MapPreview_SavePixelLayer(const std::string& AFileName,
                                                               const std::string& ALayerName,
                                                               const TGisExtent& AExtent) {
  if (FPreviewGIS == nullptr) return;
  TGisViewerLock lock(*FPreviewGIS);
  TGisLayer* layer = FPreviewGIS->Get(ALayerName);
  const TGisRasterLayer* pixel = layer != nullptr ? layer->AsPixelLayer() : nullptr;
  if (pixel != nullptr) WriteGisRasterWindow(*pixel, AFileName, AExtent);
}

void TGClass_EGIS_GeneratorAbstract::MapPreview_SaveVectorLayer(const std::string& AFileName,
                                                                const std::string& ALayerName) {
  if (FPreviewGIS == nullptr) return;
  TGisViewerLock lock(*FPreviewGIS);
  const TGisVectorLayer* layer = FPreviewGIS->GetVectorLayer(ALayerName);
  if (layer == nullptr) return;
  // The export gets a local copy, so a change it makes to the name does not reach the caller.
  std::string fileName = AFileName;
  ExportMapLayerToFile(*layer, kGisExportShapeFileAsk, fileName, layer->EffectiveEPSG());
}

std::string TGClass_EGIS_GeneratorAbstract::MapPreview_GetLayerParams(const std::string& ALayerName) const {
  if (FPreviewGIS == nullptr) return {};
  TGisViewerLock lock(*FPreviewGIS);
  TGisLayer* layer = FPreviewGIS->Get(ALayerName);
  if (layer == nullptr || (layer->AsPixelLayer() == nullptr && layer->AsVectorLayer() == nullptr)) return {};
  std::string text;
  for (const std::string& line : layer->Params().SaveToStrings()) {
    // The separator goes in front of every line but the first: A=1 and B=2 give "A=1\r\nB=2" with
    // no line break at the end.
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}

// ---- Task protocol ----

bool TGClass_EGIS_GeneratorAbstract::StartTask(TGeneratorTask::TWork AWork, std::function<void()> AFinish) {
  // A second task would add a second result.
  if (FRunning) return false;
  FRunning = true;
  FTaskErrorText.clear();
  // The work captures this, so the generator has to outlive the task; that is why destruction
  // waits for it.
  FTask = GeneratorTaskPool().Run([this, work = std::move(AWork), finish = std::move(AFinish)](TGeneratorTask& task) {
    std::string errorText;
    try {
      work(task);
    } catch (const EVarnikError& error) {
      errorText = error.Message();
    } catch (const std::exception& error) {
      errorText = error.what();
    }
    // Failures have become text by now, so a failed work reaches EndTask as well. The captured
    // references stay valid because Synchronize returns only after the call has run, and
    // cancellation is read as late as that moment.
    task.Synchronize([&] { EndTask(errorText, task.IsCancelled(), finish); });
  });
  return true;
}

void TGClass_EGIS_GeneratorAbstract::CancelAndWaitTask() {
  if (!FTask) return;
  // This second reference keeps the task alive when EndTask resets FTask during the wait. It also
  // allows the comparison below, which leaves a new run alone if OnDone started one meanwhile.
  TGeneratorTaskRef task = FTask;
  task->Cancel();
  task->Wait();
  // A task cancelled before a worker took it never ran its end step.
  if (FRunning && FTask == task) EndTask({}, true, {});
}

// Runs the finish step first, while Running is still true, then resets the state, then notifies.
// An EVarnikError from the finish step becomes the run's message just like a failure of the work.
void TGClass_EGIS_GeneratorAbstract::EndTask(const std::string& AErrorText, bool ACancelled,
                                             const std::function<void()>& AFinish) {
  std::string errorText = AErrorText;
  if (errorText.empty() && !ACancelled && !FDestroying && AFinish) {
    try {
      AFinish();
    } catch (const EVarnikError& error) {
      errorText = error.Message();
    }
  }
  // The state is reset before the notifications, so an OnDone handler sees Running as false and
  // can start the next run.
  FRunning = false;
  FTaskErrorText = errorText;
  FTask.reset();
  if (FDestroying) return;
  if (OnDone) OnDone(*this);
  if (OnUpdateUIControls) OnUpdateUIControls(*this);
}

}  // namespace varnik
