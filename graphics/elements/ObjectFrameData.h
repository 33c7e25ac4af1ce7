// What an object frame's calculation and data binding ask of the data road (query model,
// databases, location objects and their cache), which lies above graphics: a concern of the frame
// data source. Until drawings/data fills it no query runs, no object loads and every question
// answers none.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"

namespace varnik {

class IFrameDatabase;
class IFrameObjectsCache;
class TGO_PortalQuery;
class TLTO_CalculatedLocTypeVars;
class TStringList;

// A scratch query the data source made and runs; the caller owns it, the frame connects to its
// result (which the query keeps).
class IFrameScratchQuery {
 public:
  virtual ~IFrameScratchQuery() = default;
  virtual TG_Varnik* Result() const = 0;
};

class IObjectFrameData {
 public:
  virtual ~IObjectFrameData() = default;

  // ---- Frame queries (a single-query collection) and their helper ----
  // Parameters from the database and the portal queries (null: none); the query model binds them.
  virtual void SetFrameQueriesParams(TG_Varnik& /*AQueryHelper*/, const IFrameDatabase* /*ADataBase*/,
                                     TG_Varnik& /*AFrameQueries*/,
                                     const std::vector<TGO_PortalQuery>* /*APortalQueries*/) {}
  // The frame query whose graphic data-source name matches; null without one.
  virtual TG_Varnik* FindSourceQuery(TG_Varnik& /*AFrameQueries*/, std::string_view /*ASourceName*/) { return nullptr; }
  virtual void AddDataSourceNames(TG_Varnik& /*AFrameQueries*/, TStringList& /*AList*/) {}
  // Whether the template of the first frame query defines destination fields.
  virtual bool FirstFrameQueryDefinesDestination(TG_Varnik& /*AFrameQueries*/) { return false; }

  // ---- Scratch queries: the caller owns them; the frame connects to their result ----
  // The result of the object IDs; an ID that is no object ID raises 5931 before anything changes.
  virtual std::unique_ptr<IFrameScratchQuery> QueryFromObjectIDs(const IFrameDatabase* /*ADataBase*/,
                                                                 const TStringList& /*AObjectIDs*/) {
    return nullptr;
  }
  // A copy of the first frame query with its parameters set as SetFrameQueriesParams does, run
  // by the database without project parameters and without dialogs.
  virtual std::unique_ptr<IFrameScratchQuery> ExecuteFirstFrameQuery(
      const IFrameDatabase& /*ADataBase*/, TG_Varnik& /*AFrameQueries*/, TG_Varnik* /*AQueryHelper*/,
      const std::vector<TGO_PortalQuery>* /*APortalQueries*/) {
    return nullptr;
  }

  // ---- The objects cache ----
  // A new objects cache for the frame AOwner (its parent: the cache asks its ancestors for the
  // shared definitions). The neutral one holds the placeholder of the cache's class ID, finds
  // nothing and loads nothing.
  virtual std::unique_ptr<IFrameObjectsCache> CreateObjectsCache(TG_Varnik& AOwner);

  // ---- Calculated variables of text macros ----
  virtual void SetCalculatedVariable(TLTO_CalculatedLocTypeVars& /*CalcVars*/, std::uint32_t /*AID*/,
                                     std::string_view /*AValue*/) {}
};

}  // namespace varnik
