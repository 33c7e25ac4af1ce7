// What an element asks of the data road about its frame's objects and the application's database
// list (all lying above graphics): a concern of the frame data source, neutral until
// drawings/data fills it; the frame's own database answers through its view (FrameDatabase.h).
// The element base keeps the rules (which object, which name, when to mark the graphic); the
// concern only reaches the objects.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/util/ResultObjectTypes.h"

namespace varnik {

class TG_Varnik;
class TGClass_ProjectParams;
class TStringList;

class IElementDataServices {
 public:
  virtual ~IElementDataServices() = default;

  // ---- A loaded object of a frame ----
  // NaN when the object has no elevation.
  virtual double ObjectElevation(TG_Varnik& /*AObject*/) const { return std::nan(""); }
  virtual std::string ObjectShortName(TG_Varnik& /*AObject*/) const { return "???"; }
  // The object type's descriptor ("ABDBSEP3" ...).
  virtual std::string ObjectDescriptor(TG_Varnik& /*AObject*/) const { return {}; }
  virtual TG_Varnik* ObjectTypeDefinitions(TG_Varnik& /*AObject*/) const { return nullptr; }
  // The layer-description table of a version name; empty when the object has none.
  virtual std::string LayerDescriptionTable(TG_Varnik& /*AObject*/, std::string_view /*AVersionName*/) const {
    return {};
  }
  // The data-table descriptor a display data source resolves to.
  virtual std::string DataTableOfDisplayDataSource(TG_Varnik& /*AObject*/, std::string_view /*ADataSource*/) const {
    return {};
  }
  // The layer table the object finds by itself; empty without one.
  virtual std::string AutomaticLayerTable(TG_Varnik& /*AObject*/) const { return {}; }
  virtual std::string SignLevelFieldNames(TG_Varnik& /*AObject*/, std::string_view /*ADataSource*/,
                                          std::uint8_t /*ALevel*/) const {
    return {};
  }
  virtual void PrepareINVIDs(TG_Varnik& /*AObject*/, std::int32_t /*AINVIDType*/, std::string_view /*AMesPointINVID*/,
                             std::string_view /*AINVArten*/, std::string_view /*AINVArtenField*/,
                             bool /*AINVArtenExcl*/, TStringList& /*AINVIDList*/) const {}

  // Empties a record of its values (an element's attribute record).
  virtual void ClearRecord(TG_Varnik& /*ARecord*/) const {}

  // ---- Databases and projects of the application's database list ----
  // Makes the project available, a database of the list chosen when its own is not configured.
  virtual void ProjectNeeded(TGClass_ProjectParams& /*AProjectParams*/) const {}
  // Whether PrjDatabaseName was replaced by a chosen database.
  virtual bool CheckChooseDatabaseName(TGClass_ProjectParams& /*AProjectParams*/) const { return false; }
  virtual void DatabaseNeeded(std::string_view /*ADatabaseName*/) const {}
};

}  // namespace varnik
