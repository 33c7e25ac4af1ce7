// The layer export over the headless viewer, the map's export layers and the converter.
#include "maps/services/MapLayerExport.h"

#include <memory>
#include <string>
#include <vector>

#include "maps/gis/GisExport.h"
#include "maps/gis/GisViewer.h"
#include "maps/model/EGISMap.h"
#include "objects/exports/LayerExport.h"

namespace varnik {

namespace {

// Plugs the maps' classes into the layer-export interfaces: the factory makes a viewer, then a map
// bound to that viewer and to a database. The map builds a layer from query result objects or from
// documents, and that layer goes back to the map to be written by the converter. The downcasts
// hold only for views and layers made here. Keep the view alive as long as the map, which is given
// its viewer's address, and drop the layer pointers with the map that owns them.
class TLayerExportView final : public ILayerExportView {
 public:
  TVarnik_GisViewerWnd Viewer;
};

class TLayerExportLayer final : public ILayerExportLayer {
 public:
  explicit TLayerExportLayer(const TGClass_EGIS_LayerElementar& ALayer) : FLayer(ALayer) {}

  std::string DisplayName() const override { return FLayer.GetDisplayName(); }
  std::int64_t ShapeCount() const override {
    const TGisVectorLayer* vector = FLayer.AsVectorLayer();
    // A layer that is not a vector layer reports 0 shapes, just like an empty vector layer, so the
    // count alone does not tell them apart.
    return vector != nullptr ? vector->FeatureCount() : 0;
  }
  const TGisVectorLayer* Vector() const { return FLayer.AsVectorLayer(); }

 private:
  const TGClass_EGIS_LayerElementar& FLayer;
};

class TLayerExportMap final : public ILayerExportMap {
 public:
  TLayerExportMap(TLayerExportView& AView, TGClass_Database* ADatabase) : FMap(TG_Varnik::CreateRoot<TGClass_EGIS_Map>()) {
    FMap->SetGISView(&AView.Viewer);
    FMap->SetDatabase(ADatabase);
  }

  ILayerExportLayer* PrepareVarnikQueryLayerFromVOMNode(const std::vector<const TGClass_GQResultObject*>& AObjects) override {
    return Keep(FMap->PrepareVarnikQueryLayerFromVOMNode(AObjects));
  }
  ILayerExportLayer* PrepareCrossSectionFromMultiDoc(const std::vector<TGClass_DocumentItem*>& ADocuments) override {
    return Keep(FMap->PrepareCrossSectionFromMultiDoc(ADocuments));
  }
  bool ExportLayer(const ILayerExportLayer& ALayer, std::int32_t AExportCode, std::string& AFileName) override {
    const TGisVectorLayer* vector = static_cast<const TLayerExportLayer&>(ALayer).Vector();
    if (vector == nullptr) return false;
    TEGISFormatConverterExport converter;
    return converter.ExportLayer(*vector, AExportCode, AFileName);
  }

 private:
  ILayerExportLayer* Keep(const TGClass_EGIS_LayerElementar* ALayer) {
    if (ALayer == nullptr) return nullptr;
    // The wrapper refers to the map's layer and does not copy it. Each wrapper has its own
    // allocation, so pointers returned earlier stay valid when the vector grows.
    FLayers.push_back(std::make_unique<TLayerExportLayer>(*ALayer));
    return FLayers.back().get();
  }

  std::unique_ptr<TGClass_EGIS_Map> FMap;
  // Declared after FMap and so destroyed before it: no wrapper outlives the layer it refers to.
  std::vector<std::unique_ptr<TLayerExportLayer>> FLayers;
};

class TMapLayerExport final : public ILayerExport {
 public:
  std::unique_ptr<ILayerExportView> CreateView() override { return std::make_unique<TLayerExportView>(); }
  std::unique_ptr<ILayerExportMap> CreateMap(ILayerExportView& AView, TGClass_Database* ADatabase) override {
    return std::make_unique<TLayerExportMap>(static_cast<TLayerExportView&>(AView), ADatabase);
  }
};

}  // namespace

void RegisterLayerExport() { LayerExportSlot().Replace(std::make_unique<TMapLayerExport>()); }

}  // namespace varnik
