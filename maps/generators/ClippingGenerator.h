// The clipping generator (class 1386): a grid of the map cut to one polygon picked by a click
// in the preview from a polygon layer of the same map. Item numbers are stored formats.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "core/text/StringList.h"
#include "maps/generators/GeneratorAbstract.h"
#include "maps/generators/GeneratorTasks.h"

namespace varnik {

class TGisRasterLayer;
class TGisVectorLayer;

// Class ID 1386.
class TGClass_EGIS_Clipping : public TGClass_EGIS_GeneratorAbstract {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { PolygonLayerNameIdent = 1, SHPIDIdent };

  ~TGClass_EGIS_Clipping() override;
  void InitProperties() override;
  std::string GetUserClassName() const override;

  std::string PolygonLayerName() const { return GetPVString(PolygonLayerNameIdent); }
  void SetPolygonLayerName(std::string_view AValue) { SetPVString(PolygonLayerNameIdent, AValue); }
  // Stored with the settings, never used.
  std::int32_t SHPID() const { return GetPVInt32(SHPIDIdent); }
  void SetSHPID(std::int32_t AValue) { SetPVInt32(SHPIDIdent, AValue); }
  const TStringList& PolygonLayerNames() const { return FPolygonLayerNames; }

  void MapPreview_InitByLayer(TGClass_EGIS_LayerElementar* ASourceLayer) override;
  void MapPreview_UpdateSources() override;
  std::string CanExecuteHint() const override;
  void Execute() override;
  bool CanSaveData() const override;
  std::string GetSaveDataDescription() const override;
  void GetSuggestionSaveFileNames(TFileSuggestions& AList) const override;
  void SaveData(std::int32_t AResultIndex, const std::string& AFileName) override;
  std::string GetDisplaySettings(std::int32_t AResultIndex) const override;

  // The click of the preview's mouse-down handler, in screen pixels.
  void ClickAt(std::int32_t X, std::int32_t Y);
  // The selected shape's UID in the preview copy of the polygon layer; none without one.
  std::optional<std::int64_t> SelectedPolygon() const { return FSelectedUID; }
  // Waits for a source preparation still running (running main-thread calls).
  void WaitForSources();

 private:
  const TGisRasterLayer* FSourcePixelLayer = nullptr;
  TGisRasterLayer* FPixelCopy = nullptr;
  const TGisVectorLayer* FSourcePolygonLayer = nullptr;
  TGisVectorLayer* FPolygonCopy = nullptr;
  // Kept as the copy's FID: a copy the preparation replaces leaves no dangling shape.
  std::optional<std::int64_t> FSelectedUID;
  TStringList FPolygonLayerNames;
  TGeneratorTaskRef FSourceTask;
};

}  // namespace varnik
