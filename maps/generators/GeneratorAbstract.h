// The base of every map generator (class 1387): the protocol a host drives (bind, preview, hint,
// run, cancel, save), the preview operations the generators share, and the task protocol every
// generator keeps: no second run while one is running, and every run ends in a main-thread step.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/model/Varnik.h"
#include "maps/generators/GeneratorTasks.h"
#include "maps/gis/GisLayers.h"

namespace varnik {

class TGClass_EGIS_LayerElementar;
class TGClass_EGIS_Map;
class TGisLayer;
class TVarnik_GisViewerWnd;

// One proposed result file: a name without folder and a file-dialog filter.
class TFileSuggestion {
 public:
  TFileSuggestion(std::string AFileName, std::string AFileFilter)
      : FFileName(std::move(AFileName)), FFileFilter(std::move(AFileFilter)) {}
  const std::string& FileName() const { return FFileName; }
  const std::string& FileFilter() const { return FFileFilter; }

 private:
  std::string FFileName;
  std::string FFileFilter;
};

// The position of a suggestion is the result index SaveData and GetDisplaySettings receive.
using TFileSuggestions = std::vector<std::unique_ptr<TFileSuggestion>>;

class TGClass_EGIS_GeneratorAbstract : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  using TNotifyEvent = std::function<void(TGClass_EGIS_GeneratorAbstract& Sender)>;
  // Handed to the computing steps: they report Position of Total and may be told to stop.
  using TBusyEvent = std::function<void(TGClass_EGIS_GeneratorAbstract& Sender, std::int64_t Position,
                                        std::int64_t Total, bool& Abort)>;

  TGClass_EGIS_GeneratorAbstract();
  // Cancels a running task and waits for it, running main-thread calls meanwhile. A generator
  // whose task uses its own members calls CancelAndWaitTask from its own destructor.
  ~TGClass_EGIS_GeneratorAbstract() override;

  // ---- The protocol (base behaviours) ----
  virtual void MapPreview_InitByLayer(TGClass_EGIS_LayerElementar* ASourceLayer);
  virtual void MapPreview_InitByMap(TGClass_EGIS_Map* ASourceMap);
  virtual void MapPreview_UpdateSources() {}
  virtual std::string CanExecuteHint() const { return {}; }
  virtual std::string GetSaveDataDescription() const { return {}; }
  virtual void GetSuggestionSaveFileNames(TFileSuggestions& /*AList*/) const {}
  virtual std::string GetSaveConfigExtension() const { return {}; }
  virtual void SaveData(std::int32_t /*AResultIndex*/, const std::string& /*AFileName*/) {}
  virtual std::string GetDisplaySettings(std::int32_t /*AResultIndex*/) const { return {}; }
  virtual void Execute() {}
  virtual bool CanSaveData() const { return false; }
  // The error text of the last run's task when it failed; empty otherwise.
  virtual std::string GetFinishedMessage() const { return FTaskErrorText; }
  virtual void DoCancel() {}
  virtual void DoResizeUI() {}

  bool CanExecute() const { return CanExecuteHint().empty(); }

  // ---- Run-time state ----
  TGClass_EGIS_Map* ParentMap() const { return FParentMap; }
  TVarnik_GisViewerWnd* PreviewGIS() const { return FPreviewGIS; }
  void SetPreviewGIS(TVarnik_GisViewerWnd* AViewer) { FPreviewGIS = AViewer; }
  // The host's image control; not used by the base.
  void* MapImage = nullptr;
  bool Running() const { return FRunning; }
  TBusyEvent OnBusyEvent;
  TNotifyEvent OnDone;
  TNotifyEvent OnUpdateUIControls;

  // ---- Shared preview operations (all on PreviewGIS; null or nothing without one) ----
  // A memory copy of ASource named AName (an older layer of the name deleted): all fields, or
  // only AFieldName when ASource has it; every shape with its values; ASource's rendering
  // parameters; labelled by AFieldName when it is not empty (even when ASource lacks it).
  TGisVectorLayer* MapPreview_AddVectorCopy(const TGisVectorLayer& ASource, const std::string& AName,
                                            const std::string& AFieldName, std::int32_t& ACount);
  TGisVectorLayer* MapPreview_AddVectorCopy(const TGisVectorLayer& ASource, const std::string& AName,
                                            const std::string& AFieldName);
  // ASource's file opened again under AName with ASource's parameters; no layer is removed.
  // Null when the file cannot be opened (a memory grid has none).
  TGisRasterLayer* MapPreview_AddPixelCopy(const TGisRasterLayer& ASource, const std::string& AName);
  // The default tile service's layer.
  TGisLayer* MapPreview_AddOSMLayer();
  // The whole source cells covering AExtent written to AFileName at the source's cell size,
  // format by extension (".grd", ".tif"/".tiff", ".png", ".asc"; another raises 1709); nothing
  // when the viewer has no pixel layer ALayerName.
  void MapPreview_SavePixelLayer(const std::string& AFileName, const std::string& ALayerName,
                                 const TGisExtent& AExtent);
  // The vector layer ALayerName as a shape file (1152) in its own system; nothing without it.
  void MapPreview_SaveVectorLayer(const std::string& AFileName, const std::string& ALayerName);
  // The layer's rendering parameters as "Name=Value" lines in the order they were set; empty
  // without the layer or for a layer that is neither pixel nor vector.
  std::string MapPreview_GetLayerParams(const std::string& ALayerName) const;

 protected:
  // Starts AWork in the generators' pool unless a run is going on (false then). AFinish runs on
  // the main thread after a work that neither failed nor was cancelled; then, in every case,
  // Running becomes false, the error text becomes the finished message, OnDone and
  // OnUpdateUIControls are called. The work must not hold the viewer's lock when it ends.
  bool StartTask(TGeneratorTask::TWork AWork, std::function<void()> AFinish);
  // Cancels the running task, waits for it (running main-thread calls) and has run its end step.
  void CancelAndWaitTask();
  const TGeneratorTaskRef& Task() const { return FTask; }

 private:
  void EndTask(const std::string& AErrorText, bool ACancelled, const std::function<void()>& AFinish);

  TGClass_EGIS_Map* FParentMap = nullptr;
  TVarnik_GisViewerWnd* FPreviewGIS = nullptr;
  bool FRunning = false;
  bool FDestroying = false;
  std::string FTaskErrorText;
  TGeneratorTaskRef FTask;
};

}  // namespace varnik
