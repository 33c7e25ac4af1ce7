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
#include "core/util/ResultObjectTypes.h"

namespace varnik {

class IFrameDatabase;
class IFrameObjectsCache;
class TGO_PortalQuery;
class TLTO_CalculatedLocTypeVars;
class TStringList;
struct TLoadedSingleQueryResult;

// A scratch query the data source made and runs; the caller owns it, the frame connects to its
// result (which the query keeps).
class IFrameScratchQuery {
 public:
  virtual ~IFrameScratchQuery() = default;
  virtual TG_Varnik* Result() const = 0;
};

// A frame's frame queries (a single-query collection) with its query helper, held by their own
// types: the frame hands it out, made by the data source over what the frame stores.
class IFrameQueries {
 public:
  virtual ~IFrameQueries() = default;
  // Parameters from the database and the portal queries (null: none); the query model binds
  // them. Without a query helper nothing changes.
  virtual void SetParams(const IFrameDatabase* ADataBase, const std::vector<TGO_PortalQuery>* APortalQueries) = 0;
  // The frame query whose graphic data-source name matches; null without one.
  virtual TG_Varnik* FindSourceQuery(std::string_view ASourceName) const = 0;
  virtual void AddDataSourceNames(TStringList& AList) const = 0;
  // Whether the template of the first frame query defines destination fields.
  virtual bool FirstQueryDefinesDestination() const = 0;
  // A copy of the first frame query with its parameters set as SetParams does, run by the
  // database without project parameters and without dialogs; the caller owns it.
  virtual std::unique_ptr<IFrameScratchQuery> ExecuteFirst(
      const IFrameDatabase& ADataBase, const std::vector<TGO_PortalQuery>* APortalQueries) const = 0;
  // The query helper's current-frame result of ASingleQuery for the object, kept by the helper.
  // ASingleQuery is one of these frame queries or the frame's copy of the query it was connected
  // with, found by identity; null for any other query, without query helper or database model.
  virtual TLoadedSingleQueryResult* FrameQueryResult(const IFrameDatabase& /*ADataBase*/,
                                                     const TG_Varnik& /*ASingleQuery*/,
                                                     TGQResultObjectType /*ActFrameObjectType*/,
                                                     std::string_view /*ActFrameObjectID*/,
                                                     const TStringList* /*AOptionalFieldList*/, bool /*UseDistinct*/,
                                                     std::string_view /*AUnitSystem*/) const {
    return nullptr;
  }
};

class IObjectFrameData {
 public:
  virtual ~IObjectFrameData() = default;

  // ---- Scratch queries: the caller owns them; the frame connects to their result ----
  // The result of the object IDs; an ID that is no object ID raises 5931 before anything changes.
  virtual std::unique_ptr<IFrameScratchQuery> QueryFromObjectIDs(const IFrameDatabase* /*ADataBase*/,
                                                                 const TStringList& /*AObjectIDs*/) {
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
