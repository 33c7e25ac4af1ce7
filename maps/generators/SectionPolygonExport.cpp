// The cross-section polygon export.
#include "maps/generators/SectionPolygonExport.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "core/model/ChildLookup.h"
#include "core/text/StringSearch.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/DocumentShow.h"
#include "database/model/DocumentStore.h"
#include "drawings/sections/SectionModel.h"
#include "graphics/SignTypes.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/pictures/DocumentPictures.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "maps/gis/GisHelper.h"
#include "maps/gis/GisViewer.h"
#include "maps/model/EGISLayers.h"
#include "maps/model/EGISMap.h"
#include "model/documents/DocumentItem.h"

namespace varnik {

namespace {

// Walks the features of a section-line layer, opens the document each one names in its ADC_ID
// attribute, and turns closed polylines of that document's cross-section graphic into polygons on
// a preview layer. Execute drives the run and AddPolygon builds one shape, taking map coordinates
// from the section's CalcWorldVertex. MapPreview_InitByLayer has to set the line layer first,
// otherwise Execute returns at once. The 2D/3D settings decide whether a vertex keeps x, y and z
// or is reduced to two chosen, scaled axes. The result layer and the counters are members, and a
// new run replaces them.
constexpr const char* kPolygonsLayer = "Polygons";
// Prepared as a graphic, raising, without the graphic's first calculation.
constexpr TADC_PrepareOptions kPrepareAsGraphic = AdcPo_RaiseException | AdcPo_WithOutGraphicFirstCalc;
// The store's answer for a document ID it does not hold.
constexpr std::uint16_t kDocumentIDNotFound = 2132;

// The setting is a stored byte cast to the enumeration, so a value such as 7 matches no case and
// falls through to X.
double Chosen(TValueToUse AUse, double X, double Y, double Z) {
  switch (AUse) {
    case useX: return X;
    case useY: return Y;
    case useZ: return Z;
  }
  return X;
}

// Seventeen significant digits bring a double back unchanged when the text is parsed. Identical
// doubles also give identical text, which the ring-closing test in AddPolygon relies on.
std::string Number(double AValue) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", AValue);
  return text;
}

// Any missing link on the way from outline to sign definition counts as "no brush", so such a
// polyline is kept for the export.
bool HasBrushFill(const TGClass_DrawPolyLine& APolyLine) {
  const TGClass_SignOutLine* outline = APolyLine.GetSignOutLine();
  const TGClass_GraphicSign* sign = outline != nullptr ? outline->Sign() : nullptr;
  const TGClass_MergedSign* defs = sign != nullptr ? sign->SignDefs() : nullptr;
  return defs != nullptr && defs->SignType() == FTGL_Brush;
}

// Releases the item's prepared data on every way out.
struct TPreparedRelease {
  // Held by reference: the item must outlive this object. Execute declares it after the item's
  // unique_ptr, so it is destroyed first.
  TGClass_DocumentItem& Item;
  ~TPreparedRelease() { Item.UnPrepareData(); }
};

}  // namespace

// ---- 2D / 3D settings ----

VARNIK_CLASS_DEFINE(TGClass_EGIS_ExportOption2D3D, TG_Varnik, "TGClass_EGIS_ExportOption2D3D")

void TGClass_EGIS_ExportOption2D3D::InitProperties() {
  // A default is written only where InitProperty returns true. Together the defaults turn the
  // world vertex (100, 200, 30) into the 2D point (100, -30): x times 1 and z times -1.
  if (InitProperty<TG_PropertyByte>(DimensionIdent)) SetDimension(ed_2D);
  if (InitProperty<TG_PropertyByte>(SourceXIdent)) SetSourceX(useX);
  if (InitProperty<TG_PropertyByte>(SourceYIdent)) SetSourceY(useZ);
  if (InitProperty<TG_PropertyReal>(FactorXIdent)) SetFactorX(1.0);
  if (InitProperty<TG_PropertyReal>(FactorYIdent)) SetFactorY(-1.0);
}

std::string TGClass_EGIS_ExportOption2D3D::GetUserClassName() const {
  return GetResourceText(kMsgExportSettings2D3D);
}

// ---- The export ----

VARNIK_CLASS_DEFINE(TGClass_EGIS_ExportCrossSection3d, TGClass_EGIS_GeneratorAbstract,
                    "TGClass_EGIS_ExportCrossSection3d")

void TGClass_EGIS_ExportCrossSection3d::InitProperties() {
  TGClass_EGIS_GeneratorAbstract::InitProperties();
  if (InitProperty<TG_PropertyByte>(ExportOptionIdent)) SetExportOption(teo_ExportSelected);
  if (InitProperty<TG_PropertyByte>(SplitModeIdent)) SetSplitMode(psm_Difference);
  if (InitProperty<TG_PropertyByte>(IgnoreRasterPolygonsIdent)) SetIgnoreRasterPolygons(true);
  InitVarnikClass<TGClass_EGIS_ExportOption2D3D>(ExportOption2D3DIdent);
}

std::string TGClass_EGIS_ExportCrossSection3d::GetUserClassName() const {
  return GetResourceText(kMsgExportCrossSection);
}

// Can be null. Execute and AddPolygon then work in 2D with x and -z, which is what the default
// settings give as well.
TGClass_EGIS_ExportOption2D3D* TGClass_EGIS_ExportCrossSection3d::ExportOption2D3D() const {
  return ChildAs<TGClass_EGIS_ExportOption2D3D>(*this, ExportOption2D3DIdent);
}

void TGClass_EGIS_ExportCrossSection3d::MapPreview_InitByLayer(TGClass_EGIS_LayerElementar* ASourceLayer) {
  TGClass_EGIS_GeneratorAbstract::MapPreview_InitByLayer(ASourceLayer);
  // A count of zero keeps CanSaveData false until Execute has met a closed polyline.
  FCounter_Poly = 0;
  if (ASourceLayer == nullptr || PreviewGIS() == nullptr) return;
  // Borrowed, not owned: the source layer has to live as long as this generator uses it.
  FSectionLineLayer = ASourceLayer->AsVectorLayer();
  // The map's layer is only read: its caption is kept here.
  FSectionLineCaption = ASourceLayer->GetDisplayName();
}

void TGClass_EGIS_ExportCrossSection3d::MapPreview_UpdateSources() {
  TVarnik_GisViewerWnd* preview = PreviewGIS();
  if (preview == nullptr || FSectionLineLayer == nullptr) return;
  // The extent is requested in the preview's EPSG code, which may differ from the layer's own.
  preview->SetVisibleExtent(FSectionLineLayer->Extent(preview->EPSGCode()));
  preview->Update();
  preview->ZoomBy(0.95);
  if (OnUpdateUIControls) OnUpdateUIControls(*this);
}

std::string TGClass_EGIS_ExportCrossSection3d::CanExecuteHint() const {
  // Only the "selected" mode needs a selection. With teo_ExportAll the hint stays empty.
  if (ExportOption() == teo_ExportSelected &&
      (FSectionLineLayer == nullptr || FSectionLineLayer->SelectedUIDs().empty()))
    return GetResourceText(kMsgNoSectionLineSelected);
  return {};
}

std::string TGClass_EGIS_ExportCrossSection3d::GetSaveDataDescription() const {
  return GetResourceText(kMsgSavePolygons) + "...";
}

void TGClass_EGIS_ExportCrossSection3d::GetSuggestionSaveFileNames(TFileSuggestions& AList) const {
  AList.push_back(std::make_unique<TFileSuggestion>(ExtractFileNameNoExt(FSectionLineCaption) + "_polygons",
                                                    GetResourceText(kMsgShapeFileFilter)));
}

// The index is ignored because there is a single result, found in the preview by its layer name.
void TGClass_EGIS_ExportCrossSection3d::SaveData(std::int32_t /*AResultIndex*/, const std::string& AFileName) {
  MapPreview_SaveVectorLayer(AFileName, kPolygonsLayer);
}

void TGClass_EGIS_ExportCrossSection3d::Execute() {
  TVarnik_GisViewerWnd* preview = PreviewGIS();
  if (preview == nullptr || FSectionLineLayer == nullptr) return;
  const TGClass_EGIS_ExportOption2D3D* options = ExportOption2D3D();
  const bool in3D = options != nullptr && options->Dimension() == ed_3D;
  preview->SetView3D(in3D);

  // The viewer owns the old layer, so the pointer is cleared together with the delete. The
  // counters are reset before the new layer is created, so a failed creation leaves nothing to
  // save.
  preview->Delete(kPolygonsLayer);
  FSectionPolygons = nullptr;
  FCounter_Poly = 0;
  FCounter_Line = 0;
  const std::int32_t epsg = FSectionLineLayer->EffectiveEPSG();
  auto layer = TGisVectorLayer::CreateMemoryLayer(
      kPolygonsLayer, epsg, TGisGeometryKind::Polygon,
      {{"Layer", TGisFieldKind::String, 255, 0}, {"Element", TGisFieldKind::String, 255, 0}});
  if (!layer) return;
  // Ownership passes to the viewer. The raw pointer stays usable until the next run deletes the
  // layer by name.
  FSectionPolygons = preview->AddLayer(std::move(layer));

  TGClass_Database* database = ParentMap() != nullptr ? ParentMap()->Database() : nullptr;
  const std::int32_t idField = FSectionLineLayer->FieldIndex("ADC_ID");
  const std::vector<std::int64_t> uids =
      ExportOption() == teo_ExportSelected ? FSectionLineLayer->SelectedUIDs() : FSectionLineLayer->UIDs();
  // Without a database or an ADC_ID field no document can be found, and the run ends with an empty
  // polygon layer.
  if (database != nullptr && idField >= 0) {
    TDocumentStore store(*database);
    TDocumentShow show(*database);
    for (const std::int64_t uid : uids) {
      const std::optional<TGisFeature> shape = FSectionLineLayer->GetShape(uid);
      if (!shape) continue;
      const TGisValue& value = shape->Values[static_cast<std::size_t>(idField)];
      std::int32_t documentID = 0;
      // A null attribute, or text that is not a 32-bit integer, skips this line and the run goes
      // on.
      if (!value || !TryParseInt32(*value, documentID)) continue;
      std::unique_ptr<TGClass_DocumentItem> item;
      try {
        item = store.DOCUMENTS_ReadDocumentItem(documentID);
      } catch (const EVarnikError& error) {
        // Only "document not found" is swallowed, so a line pointing to a deleted document is
        // passed over. Any other error ends the run.
        if (error.GDError() != kDocumentIDNotFound) throw;
      }
      if (!item) continue;
      if (!item->StoredInDB()) {
        // A linked file that is gone ends the run with its name, before the gate's own refusal.
        const std::string physical = store.DOCUMENTS_GetDocumentFileName(item->ADC_FILE());
        std::string resolved;
        std::error_code error;
        // An empty file name skips this check. The error_code overload of exists does not throw,
        // so a path that cannot be examined counts as missing too.
        if (!physical.empty() &&
            (!item->ResolveLinkedFile(physical, resolved) || !std::filesystem::exists(resolved, error)))
          throw EVarnikError::CreateResFmt(kMsgFileDoesNotExist, {physical});
        show.DOCUMENTS_ADCPrepareOLE(*item, false);
      }
      // Set up before the prepare call, so an exception in it and each continue below still
      // release the item.
      TPreparedRelease release{*item};
      show.DOCUMENTS_ADCPrepare(*item, kPrepareAsGraphic);
      // Prepared data of another kind, or a graphic whose master cross is no section, has no world
      // coordinates to offer and is skipped.
      const auto* prepared = dynamic_cast<const TDocumentGraphic*>(item->ADC_PRDATA());
      if (prepared == nullptr) continue;
      const TGClass_Graphic& graphic = prepared->Graphic();
      const auto* section = dynamic_cast<const TGClass_Section*>(graphic.MasterCross());
      if (section == nullptr || graphic.GraphicObjects() == nullptr) continue;
      section->CalcSectionPointsDistance();
      TGClass_GraphicObjects::TAllElementsEnumerator elements(*graphic.GraphicObjects());
      while (elements.MoveNext()) {
        const auto* polyLine = dynamic_cast<const TGClass_DrawPolyLine*>(elements.Current());
        if (polyLine == nullptr) continue;
        // Tested before the closed/open split, so an ignored polygon appears in neither counter.
        if (IgnoreRasterPolygons() && HasBrushFill(*polyLine)) continue;
        if (polyLine->IsClosed()) {
          AddPolygon(*polyLine, *section);
          ++FCounter_Poly;
        } else {
          ++FCounter_Line;
        }
      }
    }
  }

  // Left out in 3D, where shapes at different heights can share x and y without touching.
  if (SplitMode() == psm_Difference && !in3D) TGisHelper::RemoveOverlappings(*FSectionPolygons);
  // Taken after the overlaps are removed, so the view fits the final shapes. An invalid extent
  // leaves the view where it is.
  const TGisExtent extent = FSectionPolygons->Extent(preview->EPSGCode());
  preview->Update();
  if (in3D) {
    preview->SetView3D(true);
    if (extent.Valid) preview->SetVisibleExtent(extent);
    preview->Update();
  } else {
    if (extent.Valid) preview->SetVisibleExtent(extent);
    preview->ZoomBy(0.95);
    preview->SetView3D(false);
  }
}

// Builds the shape as WKT text, vertex by vertex. A point the section cannot place is dropped and
// its neighbours are joined directly. FSectionPolygons must be set, which Execute ensures before
// its loop.
void TGClass_EGIS_ExportCrossSection3d::AddPolygon(const TGClass_DrawPolyLine& APolyLine,
                                                   const TGClass_Section& ASection) {
  const TGClass_EGIS_ExportOption2D3D* options = ExportOption2D3D();
  const bool in3D = options != nullptr && options->Dimension() == ed_3D;
  const TGClass_PolyPoints* points = APolyLine.PolyPoints();
  std::vector<std::string> vertices;
  if (points != nullptr) {
    for (std::int32_t i = 0; i < points->Count(); ++i) {
      const auto* point = dynamic_cast<const TGClass_PolyPoint*>(points->At(i));
      double x = 0, y = 0, z = 0;
      if (point == nullptr || !ASection.CalcWorldVertex(point->X(), point->Y(), x, y, z)) continue;
      if (in3D) {
        // The height changes sign and the trailing 0 is the M value that "POLYGON ZM" requires:
        // (10, 20, 30) becomes "10 20 -30 0".
        vertices.push_back(Number(x) + " " + Number(y) + " " + Number(-z) + " 0");
      } else {
        // Source and factor are independent for each axis: with SourceX useY and FactorX 0.5, the
        // vertex (10, 20, 30) gets px = 10.
        const double px = options != nullptr ? options->FactorX() * Chosen(options->SourceX(), x, y, z) : x;
        const double py = options != nullptr ? options->FactorY() * Chosen(options->SourceY(), x, y, z) : -z;
        vertices.push_back(Number(px) + " " + Number(py));
      }
    }
  }
  // A shape without points is not kept.
  if (vertices.empty()) return;
  // A WKT ring must end on its first point. A, B, C becomes A, B, C, A, while a ring that is
  // already closed gets no duplicate.
  if (vertices.front() != vertices.back()) vertices.push_back(vertices.front());
  std::string wkt = in3D ? "POLYGON ZM ((" : "POLYGON ((";
  for (std::size_t i = 0; i < vertices.size(); ++i) wkt += (i > 0 ? "," : "") + vertices[i];
  wkt += "))";
  std::int32_t layerNumber = 0;
  // The values must stand in the order of the fields Execute created: Layer, then Element. The
  // layer number is only an out parameter of the call and is not used.
  FSectionPolygons->AddShapeWKT(wkt, {APolyLine.GetLayerName(layerNumber), APolyLine.ElementName()});
}

}  // namespace varnik
