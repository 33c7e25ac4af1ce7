// The layers of a stored map: the layer list (683), the layer (685) with its basic settings
// (687), the vector layer (1210) and the query layer (686), whose points are the registry rows
// of a project. Each keeps every stored item and child verbatim; the named items are read and
// written through MapItems.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/VarnikClass.h"
#include "maps/MapLayerTypes.h"
#include "maps/gis/GisLayers.h"
#include "maps/gis/MapDrawing.h"
#include "maps/model/MapItems.h"

namespace varnik {

class TGClass_EGIS_Map;
class TStringList;

// A layer's basic settings, the first child of class 687 in a layer. Item 3 is the display name;
// our values have no stored number elsewhere and take the items from 200 up.
class TGClass_EGIS_LayerBasic : public TEGISPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    DisplayNameIdent = 3,
    LayerTypeIdent = 200,
    SourceFileIdent,
    VisibleIdent,
    LabelFieldIdent,
    PenColorIdent,
    PenWidthIdent,   // 0.1 mm
    FillColorIdent,  // -1: not filled
    PointSizeIdent,  // 0.1 mm
  };

  std::string GetDisplayName() const;
  void SetDisplayName(std::string_view AName);
  // lt_ALL when the type is missing, unreadable or no known type.
  TEGISLayerType LayerType() const;
  void SetLayerType(TEGISLayerType AType);
  std::string SourceFile() const;
  void SetSourceFile(std::string_view AFileName);
  // A layer without the item is visible.
  bool Visible() const;
  void SetVisible(bool AVisible);
  std::string LabelField() const;
  void SetLabelField(std::string_view AFieldName);
  // How the layer is drawn, with the defaults of TMapLayerStyle for missing items.
  TMapLayerStyle Style() const;
  void SetStyle(const TMapLayerStyle& AStyle);
};

// A map layer. Its GIS layer is opened on first use and kept while the object lives (run-time,
// never copied): vector and raster files only below the map's file roots.
class TGClass_EGIS_LayerElementar : public TEGISPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_EGIS_LayerElementar();
  ~TGClass_EGIS_LayerElementar() override;

  // The first child of class 687; null when the layer has none.
  TGClass_EGIS_LayerBasic* BasicSettings() const;
  // The basic settings, appended when missing.
  TGClass_EGIS_LayerBasic& NeedBasicSettings();

  // Display name (item 3 of the basic settings) and layer type; lt_ALL without settings.
  std::string GetDisplayName() const;
  virtual TEGISLayerType LayerType() const;
  bool IsVectorLayer() const;
  // Web-service and graphic layers are listed, not drawn: no request makes the server fetch
  // tiles, and under the global lock it must not.
  bool IsDrawnLayer() const;

  // The map the layer belongs to; null for a layer outside a map.
  TGClass_EGIS_Map* Map() const;

  // The GIS layer of a vector or raster layer; null for the other kind, a layer that is not
  // drawn, and a file that is refused, outside the map's roots or unreadable.
  const TGisVectorLayer* AsVectorLayer() const;
  const TGisRasterLayer* AsPixelLayer() const;
  // Forgets the opened GIS layer: the next use opens it again (a changed source or database).
  void ResetGisLayer();
  // A vector layer the map built in memory (an export's layer) in place of one the layer opens.
  void SetPreparedVectorLayer(std::unique_ptr<TGisVectorLayer> ALayer);

  // The names of the numeric fields of a vector layer into AList; nothing for other layers.
  void GetNumericFieldNames(TStringList& AList) const;
  // The values of AFieldName for the features not disjoint from the shape (WKT in AShapeEPSG,
  // 0: the map's system), joined with ";"; empty when none or for no vector layer.
  std::string GetFieldValuesByMatchingShape(std::string_view AShapeWKT, std::string_view AFieldName,
                                            std::int32_t AShapeEPSG = 0) const;
  // The layer's extent in AEPSG; invalid without a GIS layer.
  TGisExtent ProjectedExtent(std::int32_t AEPSG) const;
  // The layer as the drawing takes it: its GIS layer and its style.
  TMapDrawLayer DrawLayer() const;

  void AssignRuntime(const TG_Varnik& ASource) override;

 protected:
  // Opens the vector layer; the query layer builds its points instead.
  virtual std::unique_ptr<TGisVectorLayer> OpenVectorLayer() const;
  // The field the points are labelled with when the settings name none.
  virtual std::string DefaultLabelField() const { return {}; }
  std::int32_t MapEPSG() const;

 private:
  mutable std::unique_ptr<TGisVectorLayer> FVectorLayer;
  mutable std::unique_ptr<TGisRasterLayer> FPixelLayer;
  mutable bool FOpened = false;
};

// A vector file layer.
class TGClass_EGIS_LayerElementarVector : public TGClass_EGIS_LayerElementar {
  VARNIK_CLASS_DECLARE()
};

// A query layer: a point for each registry row of its project (item 3) that has coordinates,
// read from the map's database, in the map's system; labelled "SHORTNAME" unless the settings
// name another field.
class TGClass_EGIS_LayerQuery : public TGClass_EGIS_LayerElementar {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ProjectIDIdent = 3 };

  std::string ProjectID() const;
  void SetProjectID(std::string_view AProjectID);
  // A query layer whatever type its settings hold.
  TEGISLayerType LayerType() const override { return lt_VarnikQuery; }
  // Takes the translation of its project ID from the lines old=new when that is not empty;
  // true when the ID changed.
  bool ChangePRJ_IDReference(const TStringList& ATranslation);

 protected:
  std::unique_ptr<TGisVectorLayer> OpenVectorLayer() const override;
  std::string DefaultLabelField() const override;
};

// The field names of a query layer's points, as the layer's features show them.
inline constexpr std::string_view kQueryLayerObjectIDField = "ObjectID";
inline constexpr std::string_view kQueryLayerShortNameField = "SHORTNAME";
inline constexpr std::string_view kQueryLayerLongNameField = "LONGNAME";

// The map's layer list (child 1 of the map): its members are the layers, first on top; any
// other child is kept and passed over.
class TGClass_EGIS_Layers : public TEGISPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  std::vector<TGClass_EGIS_LayerElementar*> Layers() const;
  // A new layer of ALayerClass (685 or a descendant) appended with its basic settings.
  TGClass_EGIS_LayerElementar& AddLayer(const TVarnikClass& ALayerClass, std::string_view ADisplayName,
                                        TEGISLayerType AType);
};

}  // namespace varnik
