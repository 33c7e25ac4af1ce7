// What the shape-file export needs of the maps that lie above the objects: a map viewer, a map
// made on it that builds the point layer of query objects or the line layer of cross-section
// documents, and the layer's write. The maps library registers the implementation at start-up;
// until then every step raises 1094, so nothing is written.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/util/RegisteredSlot.h"

namespace varnik {

class TGClass_Database;
class TGClass_DocumentItem;
class TGClass_GQResultObject;

// The viewer a host hands to CreateLayer; only the implementation looks inside.
class ILayerExportView {
 public:
  virtual ~ILayerExportView() = default;
};

// A layer built for writing; it belongs to the map that built it.
class ILayerExportLayer {
 public:
  virtual ~ILayerExportLayer() = default;
  virtual std::string DisplayName() const = 0;
  virtual std::int64_t ShapeCount() const = 0;
};

// A map on a viewer, reading its database.
class ILayerExportMap {
 public:
  virtual ~ILayerExportMap() = default;

  // A point per object that has coordinates in its registry row, with the fields "PRJ_ID",
  // "LOCID", "SHORTNAME" and "LONGNAME"; the project and object IDs are bound, never spliced.
  virtual ILayerExportLayer* PrepareVarnikQueryLayerFromVOMNode(
      const std::vector<const TGClass_GQResultObject*>& AObjects) = 0;
  // A line per document from its graphic's master cross-section points, with "ADCID" and "NAME".
  virtual ILayerExportLayer* PrepareCrossSectionFromMultiDoc(const std::vector<TGClass_DocumentItem*>& ADocuments) = 0;
  // The layer's fields prepared for the file format, then the layer written: export code 1156
  // into AFileName, 1152 into AFileName or, when empty, a name asked of the user. True when
  // written; the format follows the extension (another raises 1709).
  virtual bool ExportLayer(const ILayerExportLayer& ALayer, std::int32_t AExportCode, std::string& AFileName) = 0;
};

class ILayerExport {
 public:
  virtual ~ILayerExport() = default;

  // Neutral: 1094.
  virtual std::unique_ptr<ILayerExportView> CreateView();
  // A new map on AView whose current database is ADatabase (may be null). Neutral: 1094.
  virtual std::unique_ptr<ILayerExportMap> CreateMap(ILayerExportView& AView, TGClass_Database* ADatabase);
};

// Export codes of the GIS writer: a shape file the user chooses, and a file of a given name.
inline constexpr std::int32_t kLayerExportShapeFileAsk = 1152;
inline constexpr std::int32_t kLayerExportToFile = 1156;

TRegisteredSlot<ILayerExport>& LayerExportSlot();

}  // namespace varnik
