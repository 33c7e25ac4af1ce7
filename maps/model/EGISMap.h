// The stored map (684) with its settings (778) and web-map settings (1350): kept byte for byte,
// drawn into a device rectangle, offered to documents as prepared content and to drawing
// elements through IVarnikEGISMapPrint.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/util/Geometry.h"
#include "maps/gis/GisFileAccess.h"
#include "maps/gis/GisLayers.h"
#include "maps/model/EGISLayers.h"
#include "maps/model/MapItems.h"
#include "model/documents/DocumentItem.h"

namespace varnik {

class TDeviceContext;
class TGClass_Database;
class TGClass_EGIS_Behavior;
class TVarnik_GisViewerWnd;
class TGClass_UserRestrictions;
class TGClass_WebCacheConfig;
class TStringList;

// The map settings, child 2 of the map.
class TGClass_EGIS_MapSettings : public TEGISPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { EPSGCodeIdent = 5 };

  // 0: none given (the map then takes its first layer's system).
  std::int32_t EPSGCode() const;
  void SetEPSGCode(std::int32_t AEPSGCode);
};

// The web-map settings, the first child of class 1350 in the map; its cache configuration (1360)
// and restrictions (1672) are its first children of their classes.
class TGClass_EGIS_WebMapSettings : public TEGISPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { UseMapInPortalServerIdent = 200, UseWebCacheIdent };

  // False too when the item is of another writer's kind: unpublished is the safe answer.
  bool UseMapInPortalServer() const;
  void SetUseMapInPortalServer(bool AValue);
  bool UseWebCache() const;
  void SetUseWebCache(bool AValue);
  TGClass_WebCacheConfig* WebCacheConfig() const;
  TGClass_WebCacheConfig& NeedWebCacheConfig();
  TGClass_UserRestrictions* UserRestrictions() const;
  TGClass_UserRestrictions& NeedUserRestrictions();
};

// The program-data folder and the folder of each configured GIS file ("GISTK25" ...).
void AddConfiguredGisFolders(TGisFileRoots& ARoots);

// Checks the stream header ahead of AObject's load (1627 for a newer version, 1633 for another
// identifier) and leaves the stream where it was: a newer file could hold items of another
// meaning, and the loads of these classes check it outside a file load as well.
void CheckStreamHeaderAhead(const TG_Varnik& AObject, TVarnikStream& AStream);

class TGClass_EGIS_Map : public TEGISPassThrough, public IVarnikEGISMapPrint, public IDocumentPreparedContent {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { EGIS_LayersIdent = 1, MapSettingsIdent = 2 };

  TGClass_EGIS_Map();
  ~TGClass_EGIS_Map() override;

  // A newer version of the header raises 1627, another identifier 1633.
  void LoadVarnikClassFromStream(TVarnikStream& AStream) override;

  // Children: null when missing or of another class; the Need forms append them.
  TGClass_EGIS_Layers* GetEGIS_Layers() const;
  TGClass_EGIS_Layers& NeedEGIS_Layers();
  TGClass_EGIS_MapSettings* GetMapSettings() const;
  TGClass_EGIS_MapSettings& NeedMapSettings();
  TGClass_EGIS_WebMapSettings* GetWebMapSettings() const;
  TGClass_EGIS_WebMapSettings& NeedWebMapSettings();

  // The layers in list order (first on top); empty without a layer list.
  std::vector<TGClass_EGIS_LayerElementar*> Layers() const;
  // The layer of that display name, ASCII case ignored; null when none.
  TGClass_EGIS_LayerElementar* FindLayer(std::string_view ADisplayName) const;
  // The vector layer of that display name, or null.
  TGClass_EGIS_LayerElementar* GetVarnikLayerVector(std::string_view ADisplayName) const;
  // The active vector layer a host set; null until then.
  TGClass_EGIS_LayerElementar* ActiveVarnikLayerVector() const { return FActiveVarnikLayerVector; }
  void SetActiveVarnikLayerVector(TGClass_EGIS_LayerElementar* ALayer) { FActiveVarnikLayerVector = ALayer; }
  // The display names of the polygon layers into AList.
  void LAYERS_GetPolygonLayerNames(TStringList& AList) const;

  // The map's system: item 5 of the settings, else (0) the first layer's own.
  std::int32_t MapEPSG() const;
  // The union of the layers' extents in the map's system; invalid when no layer has one.
  TGisExtent ProjectedExtent() const;

  // The database the query layers read (run-time, not owned); setting it forgets the layers'
  // opened points.
  TGClass_Database* Database() const { return FDatabase; }
  void SetDatabase(TGClass_Database* ADatabase);
  // Where the layers' files may be opened from: the program-data folder, the database's
  // document roots and the configured GIS folders, unless set otherwise.
  TGisFileRoots GisFileRoots() const;
  void SetGisFileRoots(TGisFileRoots ARoots);

  // Draws the map's world AWorld into ADeviceRect (white, aspect kept, centred, clipped).
  void DrawMap(TDeviceContext& ADC, const TRect32& ADeviceRect, const TGisExtent& AWorld) const;
  // The world a document shows: the map information's display extent when an element made one
  // for the item, else PRINT_MapExtent.
  TGisExtent DisplayWorld(const TADC_EGISMapInfo* AMapInfo) const;
  // A "VGM" document prepared with its item: the item's map information, when there is one,
  // connects this map.
  void PrepareForDocument(TGClass_DocumentItem& AItem);

  // Replaces the project ID of each query layer whose ID has a non-empty translation in the
  // lines old=new; true when one was replaced.
  bool DATA_ChangePRJ_IDReferences(const TStringList& ATranslation);

  // IVarnikEGISMapPrint
  TDocumentExtent PRINT_MapExtent() const override;
  std::string PRINT_MapUnits() const override;
  std::int32_t PRINT_MapEPSG() const override;

  // IDocumentPreparedContent
  TPreparedDocumentKind Kind() const override { return TPreparedDocumentKind::Map; }
  bool DrawTo(IDocumentDrawTarget& ATarget, const TDocumentDrawRequest& ARequest) override;

  void AssignRuntime(const TG_Varnik& ASource) override;

  // ---- Run-time members a host sets (the service sets none) ----
  // The viewer the map is shown on; not owned, null until set.
  TVarnik_GisViewerWnd* GetGISView() const { return FGISView; }
  void SetGISView(TVarnik_GisViewerWnd* AView) { FGISView = AView; }
  // The user's map settings, made on first use.
  TGClass_EGIS_Behavior& GISUserSettings();
  // The selection rectangle last drawn with the mouse.
  struct TMouseSelRect {
    TGisExtent MapRect;
  };
  TMouseSelRect FMouseSelRect;

 private:
  TVarnik_GisViewerWnd* FGISView = nullptr;
  TGClass_EGIS_LayerElementar* FActiveVarnikLayerVector = nullptr;
  std::unique_ptr<TGClass_EGIS_Behavior> FGISUserSettings;
  TGClass_Database* FDatabase = nullptr;
  bool FHasGisFileRoots = false;
  TGisFileRoots FGisFileRoots;
};

}  // namespace varnik
