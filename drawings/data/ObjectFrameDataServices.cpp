// The object frames' questions answered by the query model, the databases and the objects cache.
// Request values reach SQL only through the query model's own binding: object IDs through
// MakeResultFromObjectIDs (its 5931 check), portal queries through SetFrameQueriesParams.
#include "drawings/data/ObjectFrameDataServices.h"

#include <memory>
#include <vector>

#include "core/model/ProjectDefinitions.h"
#include "core/text/StringList.h"
#include "database/model/Database.h"
#include "drawings/data/FrameObjectViews.h"
#include "graphics/document/PortalData.h"
#include "graphics/elements/FrameDatabase.h"
#include "graphics/elements/FrameObjectView.h"
#include "graphics/elements/ObjectFrameData.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/TableCatalogues.h"
#include "objects/location/ObjectsCache.h"
#include "objects/location/VarnikObject.h"
#include "query/FrameQuery.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"
#include "query/SingleQuery.h"

namespace varnik {

namespace {

// Translates the object frames' requests into calls on the query model and wraps the concrete
// query, cache and database types behind the frame interfaces. A frame asks FrameQueriesView for a
// view over its own queries, and ObjectFrameDataServices for scratch queries from object IDs and
// for its objects cache. Queries that must not touch the frame's own run in a TFrameScratchQuery,
// which owns its query. Portal parameters take one path into the queries, through
// ApplyFrameQueriesParams, which uses this conversion. Missing databases, entries or queries are
// mostly answered with null instead of an exception.
std::vector<TFramePortalQuery> FramePortalQueries(const std::vector<TGO_PortalQuery>& APortalQueries) {
  std::vector<TFramePortalQuery> queries;
  queries.reserve(APortalQueries.size());
  for (const TGO_PortalQuery& query : APortalQueries) queries.push_back({query.QueryName, query.QueryParams});
  return queries;
}

// Null and an empty list stay distinct: without portal queries the helper gets null, with an empty
// list it gets a pointer to an empty list. The converted list lives only until this call returns.
void ApplyFrameQueriesParams(TGClass_GQFrameQuery& AQueryHelper, TGClass_Database* ADataBase,
                             TGClass_GQSingleQueries& AFrameQueries,
                             const std::vector<TGO_PortalQuery>* APortalQueries) {
  std::vector<TFramePortalQuery> portalQueries;
  if (APortalQueries != nullptr) portalQueries = FramePortalQueries(*APortalQueries);
  AQueryHelper.SetFrameQueriesParams(ADataBase, AFrameQueries, APortalQueries != nullptr ? &portalQueries : nullptr);
}

// A scratch query held by its own type from the start.
class TFrameScratchQuery final : public IFrameScratchQuery {
 public:
  TFrameScratchQuery() : FQuery(TG_Varnik::CreateRoot<TGClass_GQQuery>()) {}

  // The reference is valid only as long as this scratch object, which destroys the query with
  // itself.
  TGClass_GQQuery& Query() const { return *FQuery; }
  TG_Varnik* Result() const override { return FQuery->QueryResult(); }

 private:
  std::unique_ptr<TGClass_GQQuery> FQuery;
};

// The frame's cache, made here so that it is held by its own type from the start.
class TFrameObjectsCache final : public IFrameObjectsCache {
 public:
  // The cache gets the frame's object as its parent, while FCache keeps the ownership.
  explicit TFrameObjectsCache(TG_Varnik& AOwner)
      : FCache(TG_Varnik::CreateWithParent<TGClass_VarnikObjectsCache>(&AOwner)) {}

  TG_Varnik* CacheObject() const override { return FCache.get(); }

  std::unique_ptr<IFrameObjectView> Find(std::string_view APrjID, std::int32_t ALocID) const override {
    TGClass_LoadedVarnikObjects* entries = FCache->VarnikObjects();
    // The ID is tested before the cast, because -1 would turn into 4294967295 and be searched as a
    // real location.
    if (entries == nullptr || ALocID < 0) return nullptr;
    return CacheEntryView(entries->FindLVarnikObject(APrjID, static_cast<std::uint32_t>(ALocID)));
  }

  std::unique_ptr<IFrameObjectView> Load(TG_Varnik* AGraphic, const IFrameDatabase& ADatabase,
                                         const TGClass_ProjectParams& AProjectParams, std::int32_t ALocID,
                                         std::string_view AUnitSystem) const override {
    TGClass_Database* database = ADatabase.ModelDatabase();
    // Both conditions are needed: the cache takes the database by reference, and a negative ID
    // would wrap to a huge unsigned one. Null here means nothing was loaded.
    if (database == nullptr || ALocID < 0) return nullptr;
    return CacheEntryView(FCache->LoadVarnikObjectToGraphic(AGraphic, *database, AProjectParams,
                                                    static_cast<std::uint32_t>(ALocID), AUnitSystem));
  }

  std::unique_ptr<IFrameObjectView> First() const override {
    TGClass_LoadedVarnikObjects* entries = FCache->VarnikObjects();
    // The count is tested first, so that entry 0 is asked for only when there is one.
    return entries != nullptr && entries->EntryCount() > 0 ? CacheEntryView(entries->Entry(0)) : nullptr;
  }

 private:
  std::unique_ptr<TGClass_VarnikObjectsCache> FCache;
};

// A frame's own frame queries, query helper and copy of the query it was connected with (null:
// none), held by their own types.
class TFrameQueriesView final : public IFrameQueries {
 public:
  // The view borrows the queries, the helper and the connected query, so it must not outlive the
  // frame that holds them.
  TFrameQueriesView(TGClass_GQSingleQueries& AQueries, TGClass_GQFrameQuery* AHelper,
                    TGClass_GQSingleQuery* AConnectedQuery)
      : FQueries(AQueries), FHelper(AHelper), FConnectedQuery(AConnectedQuery) {}

  void SetParams(const IFrameDatabase* ADataBase, const std::vector<TGO_PortalQuery>* APortalQueries) override {
    // Without a helper the call does nothing. A missing database is handed on as null, so the
    // portal parameters still reach the helper.
    if (FHelper != nullptr)
      ApplyFrameQueriesParams(*FHelper, ADataBase != nullptr ? ADataBase->ModelDatabase() : nullptr, FQueries,
                              APortalQueries);
  }

  TG_Varnik* FindSourceQuery(std::string_view ASourceName) const override {
    return FQueries.FindByGraphicDataSourceName(ASourceName);
  }

  void AddDataSourceNames(TStringList& AList) const override {
    // A query named Wells is listed as "-> Wells"; existing entries of the list stay in front.
    for (std::int32_t i = 0; i < FQueries.Count(); ++i) AList.Add("-> " + FQueries.SingleQueryAt(i)->QueryName());
  }

  // False also when there are no queries or the first one has no template, so callers need no
  // check of their own.
  bool FirstQueryDefinesDestination() const override {
    const TGClass_GQTemplateDef* templateDef = FirstTemplate();
    return templateDef != nullptr && templateDef->Dest_Fields_Defined();
  }

  // Runs a copy of the first frame query in a scratch query, so the parameters set here and the
  // result do not end up in the frame's own queries. Null without a database or a template.
  std::unique_ptr<IFrameScratchQuery> ExecuteFirst(const IFrameDatabase& ADataBase,
                                                   const std::vector<TGO_PortalQuery>* APortalQueries) const override {
    TGClass_Database* database = ADataBase.ModelDatabase();
    const TGClass_GQTemplateDef* templateDef = FirstTemplate();
    if (database == nullptr || templateDef == nullptr) return nullptr;
    auto scratch = std::make_unique<TFrameScratchQuery>();
    TGClass_GQQuery* query = &scratch->Query();
    // The template's destination decides the result type, and it is set before the query is filled
    // and executed.
    query->SetQueryResultType(templateDef->Dest_PRJIDLOCID_Defined() ? gqqrt_loc : gqqrt_mes);
    TGClass_GQSingleQuery* copy = query->SingleQueries()->AddSingleQuery();
    // Index 0 exists here, since FirstTemplate answers non-null only when there is at least one
    // query.
    copy->AssignClass(FQueries.SingleQueryAt(0));
    // The parameters go to the scratch query's list, so the copy must already be in it. Without a
    // helper it runs with what the assignment brought.
    if (FHelper != nullptr) ApplyFrameQueriesParams(*FHelper, database, *query->SingleQueries(), APortalQueries);
    // Only the first byte of the option set is passed, and the current unit system is used, while
    // FrameQueryResult takes its unit system from the caller. The result is read afterwards
    // through the scratch object's Result.
    database->QUERY_Execute(*query, nullptr, TGQ_ParamsSourceOptions{tsqps_DisableDialog}.ToBytes()[0], CurrentUnitSystem(), 0);
    return scratch;
  }

  TLoadedSingleQueryResult* FrameQueryResult(const IFrameDatabase& ADataBase, const TG_Varnik& ASingleQuery,
                                             TGQResultObjectType ActFrameObjectType, std::string_view ActFrameObjectID,
                                             const TStringList* AOptionalFieldList, bool UseDistinct,
                                             std::string_view AUnitSystem) const override {
    TGClass_GQSingleQuery* singleQuery = OwnQuery(ASingleQuery);
    TGClass_Database* database = ADataBase.ModelDatabase();
    // A query that is not one of this frame's gives null, just as a missing helper or database
    // does; the helper needs the query by its concrete type.
    if (FHelper == nullptr || singleQuery == nullptr || database == nullptr) return nullptr;
    return FHelper->CurrentFrameResultNeeded(database, *singleQuery, ActFrameObjectType, ActFrameObjectID,
                                             AOptionalFieldList, UseDistinct, AUnitSystem, {});
  }

 private:
  const TGClass_GQTemplateDef* FirstTemplate() const {
    // The count guards the access to index 0, so an empty list answers null.
    return FQueries.Count() > 0 ? FQueries.SingleQueryAt(0)->TemplateDef() : nullptr;
  }

  // The query the frame handed out as a data source, by its own type; null for one not its own.
  TGClass_GQSingleQuery* OwnQuery(const TG_Varnik& AQuery) const {
    // Queries are compared by address, not by content: an equal copy held elsewhere is not found.
    // The connected query is a copy kept beside the frame's list, so the loop below would miss it.
    if (FConnectedQuery != nullptr && FConnectedQuery == &AQuery) return FConnectedQuery;
    for (std::int32_t i = 0; i < FQueries.Count(); ++i)
      if (TGClass_GQSingleQuery* query = FQueries.SingleQueryAt(i); query == &AQuery) return query;
    return nullptr;
  }

  // Not owned either; as a reference it cannot be missing, which is why FrameQueriesView refuses
  // null queries.
  TGClass_GQSingleQueries& FQueries;
  TGClass_GQFrameQuery* FHelper;           // not owned
  TGClass_GQSingleQuery* FConnectedQuery;  // not owned
};

class TObjectFrameDataServices final : public IObjectFrameData {
 public:
  std::unique_ptr<IFrameScratchQuery> QueryFromObjectIDs(const IFrameDatabase* ADataBase,
                                                         const TStringList& AObjectIDs) override {
    auto scratch = std::make_unique<TFrameScratchQuery>();
    // Without a database the name stays empty and the result is still built, so the caller always
    // gets a scratch query and never null.
    const std::string databaseName = ADataBase != nullptr ? ADataBase->DatabaseObject().GetPVString(1) : std::string();
    scratch->Query().MakeResultFromObjectIDs(databaseName, AObjectIDs);
    return scratch;
  }

  std::unique_ptr<IFrameObjectsCache> CreateObjectsCache(TG_Varnik& AOwner) override {
    // The caller owns the wrapper, and with it the cache; AOwner serves as the cache's parent
    // only.
    return std::make_unique<TFrameObjectsCache>(AOwner);
  }

  void SetCalculatedVariable(TLTO_CalculatedLocTypeVars& CalcVars, std::uint32_t AID, std::string_view AValue) override {
    CalcVars.SetValue(AID, AValue);
  }
};

}  // namespace

std::unique_ptr<IFrameQueries> FrameQueriesView(TGClass_GQSingleQueries* AQueries, TGClass_GQFrameQuery* AHelper,
                                                TGClass_GQSingleQuery* AConnectedQuery) {
  // The caller owns the view, but not the queries behind it, which must stay alive as long as the
  // view is used.
  return AQueries != nullptr ? std::make_unique<TFrameQueriesView>(*AQueries, AHelper, AConnectedQuery) : nullptr;
}

IObjectFrameData& ObjectFrameDataServices() {
  static TObjectFrameDataServices services;
  return services;
}

}  // namespace varnik
