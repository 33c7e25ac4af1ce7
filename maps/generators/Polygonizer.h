// The grid-to-polygon generator (class 1684): the areas of equal cell value of a grid as
// polygons, their rounded value in an attribute field. Item numbers are stored formats.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "maps/generators/GeneratorAbstract.h"
#include "maps/generators/GeneratorTasks.h"

namespace varnik {

class TGisRasterLayer;
class TGisVectorLayer;

// How the vectoriser turns cells into shapes.
struct TGridToPolygonOptions {
  // Cells without value make no polygon.
  bool IgnoreNoData = true;
  // Counted in cell widths; not above 0 simplifies nothing.
  float Tolerance = 2;
  // One shape per connected area instead of one multi-part shape per value.
  bool SplitShapes = false;
};

// Traces band 1 of AGrid (4-connected) into the polygon layer ATarget, each area's cell value
// in AField. With a tolerance the boundaries between areas are simplified once as one set of
// lines and the areas rebuilt from them, so neighbours keep sharing their edges.
void GenerateGridPolygons(const TGisRasterLayer& AGrid, TGisVectorLayer& ATarget, std::string_view AField,
                          const TGridToPolygonOptions& AOptions, const std::function<bool()>& AStop = {});

// Class ID 1684.
class TGClass_EGIS_Polygonizer : public TGClass_EGIS_GeneratorAbstract {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DecimalsIdent = 1, AttributeFieldIdent, ToleranceIdent, IgnoreNoDataIdent, SplitShapesIdent };

  ~TGClass_EGIS_Polygonizer() override;
  void InitProperties() override;
  std::string GetUserClassName() const override;

  std::uint8_t Decimals() const { return GetPVByte(DecimalsIdent); }
  void SetDecimals(std::uint8_t AValue) { SetPVByte(DecimalsIdent, AValue); }
  // "AREAVALUE" when the item is empty.
  std::string AttributeField() const;
  void SetAttributeField(std::string_view AValue) { SetPVString(AttributeFieldIdent, AValue); }
  double Tolerance() const { return GetPVReal(ToleranceIdent); }
  void SetTolerance(double AValue) { SetPVReal(ToleranceIdent, AValue); }
  bool IgnoreNoData() const { return GetPVBoolean(IgnoreNoDataIdent); }
  void SetIgnoreNoData(bool AValue) { SetPVBoolean(IgnoreNoDataIdent, AValue); }
  bool SplitShapes() const { return GetPVBoolean(SplitShapesIdent); }
  void SetSplitShapes(bool AValue) { SetPVBoolean(SplitShapesIdent, AValue); }

  void MapPreview_InitByLayer(TGClass_EGIS_LayerElementar* ASourceLayer) override;
  void MapPreview_UpdateSources() override;
  std::string CanExecuteHint() const override;
  void Execute() override;
  bool CanSaveData() const override;
  std::string GetSaveDataDescription() const override;
  void GetSuggestionSaveFileNames(TFileSuggestions& AList) const override;
  std::string GetSaveConfigExtension() const override { return {}; }
  void SaveData(std::int32_t AResultIndex, const std::string& AFileName) override;
  std::string GetDisplaySettings(std::int32_t AResultIndex) const override;

  // For a host without a map; MapPreview_InitByLayer sets it from the layer.
  void SetPixelSource(const TGisRasterLayer* ALayer) { FPixelSource = ALayer; }

 private:
  void WaitForSourceTask();

  const TGisRasterLayer* FPixelSource = nullptr;
  TGisRasterLayer* FPixelCopy = nullptr;
  TGeneratorTaskRef FSourceTask;
};

}  // namespace varnik
