// The objects cache of an object frame and its loaded objects as the drawing branch sees them:
// the data source makes the cache for the frame, and the cache and the frames hand out typed
// views of their objects, so nothing below drawings/data casts one back to the classes above it.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace varnik {

class IDocumentDrawTarget;
class TG_Varnik;
class TGClass_ProjectParams;
class TStringList;
struct TDocumentRect;

// One loaded object, valid while its entry stays in the cache. A cache entry whose object is not
// loaded answers as the defaults below do.
class IFrameDatabase;

class IFrameObjectView {
 public:
  virtual ~IFrameObjectView() = default;

  // What the view was made of: the cache entry, or the location object where it came by itself.
  // For the frame questions that still answer a persistent object.
  virtual TG_Varnik& Persistent() const = 0;
  // The entry's project; empty for an object that came without an entry.
  virtual std::string ProjectID() const { return {}; }
  // A macro text translated with the object data in the program's current unit system.
  virtual std::string TranslateText(std::string_view /*AText*/) const { return {}; }

  // NaN when the object has no elevation.
  virtual double Elevation() const { return std::nan(""); }
  virtual std::string ShortName() const { return "???"; }
  // The object type's descriptor ("ABDBSEP3" ...).
  virtual std::string Descriptor() const { return {}; }
  virtual TG_Varnik* ObjectTypeDefinitions() const { return nullptr; }
  // The layer-description table of a version name; empty when the object has none.
  virtual std::string LayerDescriptionTable(std::string_view /*AVersionName*/) const { return {}; }
  // The data-table descriptor a display data source resolves to.
  virtual std::string DataTableOfDisplayDataSource(std::string_view /*ADataSource*/) const { return {}; }
  // The layer table the object finds by itself; empty without one.
  virtual std::string AutomaticLayerTable() const { return {}; }
  virtual std::string SignLevelFieldNames(std::string_view /*ADataSource*/, std::uint8_t /*ALevel*/) const {
    return {};
  }
  // ---- The log data sources an editor offers: "display name [descriptor]" lines ----
  virtual void LayerTableNames(TStringList& /*AList*/, bool /*AAddUGLDescriptionTypes*/) const {}
  virtual bool HasAutomaticGroundwaterCalculation() const { return false; }
  virtual void GroundwaterTableNames(TStringList& /*AList*/) const {}
  // "version name [number]" per well-construction version.
  virtual void WellVersionNames(TStringList& /*AList*/) const {}
  virtual void PrepareINVIDs(std::int32_t /*AINVIDType*/, std::string_view /*AMesPointINVID*/,
                             std::string_view /*AINVArten*/, std::string_view /*AINVArtenField*/,
                             bool /*AINVArtenExcl*/, TStringList& /*AINVIDList*/) const {}
  // The object draws the class data ASource names into the rectangle; false when nothing was drawn.
  virtual bool DrawClassData(std::string_view /*ASource*/, IDocumentDrawTarget& /*DrawDC*/,
                             const TDocumentRect& /*DestinationRectangle*/) const {
    return false;
  }
};

class IFrameObjectsCache {
 public:
  virtual ~IFrameObjectsCache() = default;

  // The persistent cache the frames of drawings/ fill and clear themselves; null when none.
  virtual TG_Varnik* CacheObject() const = 0;
  virtual std::unique_ptr<IFrameObjectView> Find(std::string_view /*APrjID*/, std::int32_t /*ALocID*/) const {
    return nullptr;
  }
  // Loads the object into the graphic's cache; raises what the load raises.
  virtual std::unique_ptr<IFrameObjectView> Load(TG_Varnik* /*AGraphic*/, const IFrameDatabase& /*ADatabase*/,
                                                 const TGClass_ProjectParams& /*AProjectParams*/,
                                                 std::int32_t /*ALocID*/, std::string_view /*AUnitSystem*/) const {
    return nullptr;
  }
  virtual std::unique_ptr<IFrameObjectView> First() const { return nullptr; }
};

}  // namespace varnik
