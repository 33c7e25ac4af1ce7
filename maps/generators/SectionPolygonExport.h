// The closed polygons of the cross-section graphics a section-line layer links to, as one
// polygon layer: placed in the map along the line (3D) or in a plane of their coordinates (2D).
// Class IDs, item numbers and the enumerations' ordinals are stored formats.
#pragma once

#include <cstdint>
#include <string>

#include "maps/generators/GeneratorAbstract.h"
#include "maps/gis/GisLayers.h"

namespace varnik {

// Declares the export of cross-section polygons and its separate 2D/3D settings object. Both keep
// their settings as numbered property items, and the typed getters and setters only convert to and
// from the stored bytes, booleans and reals. The generator owns neither the line layer it reads
// nor the polygon layer it fills: the first comes from the source layer, the second belongs to the
// preview viewer. Execute produces the polygons and the counters, and CanSaveData then decides
// from the polygon counter whether there is something to save.
class TGClass_DrawPolyLine;
class TGClass_Section;

enum TExportDimension : std::uint8_t { ed_2D, ed_3D };
enum TValueToUse : std::uint8_t { useX, useY, useZ };
enum TExportOption : std::uint8_t { teo_ExportAll, teo_ExportSelected };
// psm_Difference removes overlaps between the polygons after a 2D run. In 3D both modes leave the
// shapes as they are.
enum TPolygonSplitmode : std::uint8_t { psm_Difference, psm_Keep };

// Class ID 1679.
class TGClass_EGIS_ExportOption2D3D : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // The values run on from 1, so FactorYIdent is 5. An item inserted in the middle would renumber
  // those after it and misread stored data.
  enum : std::int32_t { DimensionIdent = 1, SourceXIdent, SourceYIdent, FactorXIdent, FactorYIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;

  // The byte is cast without a range check. The export compares with ed_3D only, so any other
  // value acts as 2D.
  TExportDimension Dimension() const { return static_cast<TExportDimension>(GetPVByte(DimensionIdent)); }
  void SetDimension(TExportDimension AValue) { SetPVByte(DimensionIdent, AValue); }
  TValueToUse SourceX() const { return static_cast<TValueToUse>(GetPVByte(SourceXIdent)); }
  void SetSourceX(TValueToUse AValue) { SetPVByte(SourceXIdent, AValue); }
  TValueToUse SourceY() const { return static_cast<TValueToUse>(GetPVByte(SourceYIdent)); }
  void SetSourceY(TValueToUse AValue) { SetPVByte(SourceYIdent, AValue); }
  // The factors apply in 2D only; a 3D vertex ignores them along with the axis choice.
  double FactorX() const { return GetPVReal(FactorXIdent); }
  void SetFactorX(double AValue) { SetPVReal(FactorXIdent, AValue); }
  double FactorY() const { return GetPVReal(FactorYIdent); }
  void SetFactorY(double AValue) { SetPVReal(FactorYIdent, AValue); }
};

// Class ID 1678.
class TGClass_EGIS_ExportCrossSection3d : public TGClass_EGIS_GeneratorAbstract {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ExportOptionIdent = 1, SplitModeIdent, IgnoreRasterPolygonsIdent, ExportOption2D3DIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;

  TExportOption ExportOption() const { return static_cast<TExportOption>(GetPVByte(ExportOptionIdent)); }
  void SetExportOption(TExportOption AValue) { SetPVByte(ExportOptionIdent, AValue); }
  TPolygonSplitmode SplitMode() const { return static_cast<TPolygonSplitmode>(GetPVByte(SplitModeIdent)); }
  void SetSplitMode(TPolygonSplitmode AValue) { SetPVByte(SplitModeIdent, AValue); }
  bool IgnoreRasterPolygons() const { return GetPVBoolean(IgnoreRasterPolygonsIdent); }
  void SetIgnoreRasterPolygons(bool AValue) { SetPVBoolean(IgnoreRasterPolygonsIdent, AValue); }
  TGClass_EGIS_ExportOption2D3D* ExportOption2D3D() const;

  const TGisVectorLayer* SectionLineLayer() const { return FSectionLineLayer; }
  // Null before the first run. Each run deletes the former layer, so a pointer kept from an
  // earlier call is no longer valid.
  TGisVectorLayer* SectionPolygons() const { return FSectionPolygons; }
  // Counts the closed polylines handed to AddPolygon, while CounterLine counts the open ones,
  // which are not exported.
  std::int32_t CounterPoly() const { return FCounter_Poly; }
  std::int32_t CounterLine() const { return FCounter_Line; }

  void MapPreview_InitByLayer(TGClass_EGIS_LayerElementar* ASourceLayer) override;
  void MapPreview_UpdateSources() override;
  std::string CanExecuteHint() const override;
  std::string GetSaveDataDescription() const override;
  void GetSuggestionSaveFileNames(TFileSuggestions& AList) const override;
  void SaveData(std::int32_t AResultIndex, const std::string& AFileName) override;
  // Raises EVarnikError (3692) for a linked graphic file that is missing.
  void Execute() override;
  bool CanSaveData() const override { return FCounter_Poly > 0; }

 private:
  void AddPolygon(const TGClass_DrawPolyLine& APolyLine, const TGClass_Section& ASection);

  const TGisVectorLayer* FSectionLineLayer = nullptr;
  std::string FSectionLineCaption;
  TGisVectorLayer* FSectionPolygons = nullptr;
  std::int32_t FCounter_Poly = 0;
  std::int32_t FCounter_Line = 0;
};

}  // namespace varnik
