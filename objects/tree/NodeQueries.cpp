// The query operations of every node: finding, loading and executing its query, the query nodes
// of a project, a database and the system queries, and copying its objects into a query result.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/app/MethodList.h"
#include "core/app/MethodRestrictions.h"
#include "core/model/ClassIds.h"
#include "core/model/ProjectDefinitions.h"
#include "core/text/TextCase.h"
#include "core/util/RequestCancel.h"
#include "core/util/MessageIds.h"
#include "database/model/Database.h"
#include "database/model/DatabaseProjects.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableTypes.h"
#include "objects/tree/DatabaseNode.h"
#include "objects/tree/MesPointNodes.h"
#include "objects/tree/ObjectNodes.h"
#include "objects/tree/ProjectNode.h"
#include "objects/tree/QueryNodes.h"
#include "query/ObjectQuery.h"
#include "query/QueryConfiguration.h"
#include "query/QueryResults.h"
#include "query/SingleQuery.h"
#include "query/SystemQueries.h"

namespace varnik {

namespace {

// Gives tree nodes access to their queries and builds the query nodes below projects and
// databases. A request goes from the node's definition to its query, loads the definition if no
// query is there yet, and then executes it; GetObjectQuery, ObjectQueryNeeded and
// ExecutedObjectQueryNeeded are these three stages. Nodes are created from stored definitions,
// which the node does not own, or from run-time definitions handed over to it afterwards. Some
// system and project queries are executed right after their node is attached, and the node is
// removed again if there is nothing to show. The remaining functions copy result objects, check
// rights and walk over results.
constexpr std::int32_t kSystemObjectQueryImage = 235;
constexpr std::int32_t kSystemMesQueryImage = 236;
constexpr std::int32_t kUniqueLocationQueryImage = 222;

// Gives null for a missing definition, for one without data yet and for data of another class.
// ObjectQueryNeeded takes that null as the sign to load.
TGClass_GQQuery* QueryOf(const TGClass_PrjDefItem* AItem) {
  return AItem != nullptr ? dynamic_cast<TGClass_GQQuery*>(AItem->Obj_Data()) : nullptr;
}

// Separates the nodes that stand for a whole query from those for one result, which can also
// return a query from GetObjectQuery.
bool IsQueryNode(const TVOM_Elementar& ANode) {
  return dynamic_cast<const TVOMDB_ObjectQuery*>(&ANode) != nullptr ||
         dynamic_cast<const TVOMDB_MesQuery*>(&ANode) != nullptr;
}

// A new run-time definition owned by the node that shows it.
std::unique_ptr<TGClass_PrjDefItem> RuntimeDefinition(std::string_view AName, const TG_Varnik& AQuery) {
  auto item = TG_Varnik::CreateRoot<TGClass_PrjDefItem>();
  // The ident -1 matters later: QueryNodeImage chooses a different set of images for it than for
  // other idents.
  item->SetObj_Ident(-1);
  item->SetObj_Name(AName);
  item->InitializeQuery(&AQuery);
  item->Obj_Free = true;
  return item;
}

}  // namespace

const TGClass_GQConfigVOM* QueryConfigVOM(const TGClass_GQQuery* AQuery) {
  return AQuery != nullptr && AQuery->QueryConfig() != nullptr ? AQuery->QueryConfig()->ConfigVOM() : nullptr;
}

// Returns the query without loading it, so null can simply mean not loaded yet. Although const, it
// writes the template object ID into the query on the way.
TGClass_GQQuery* TVOM_Elementar::GetObjectQuery() const {
  TGClass_GQQuery* query = QueryOf(GetObjectPrjDef());
  if (query == nullptr) return nullptr;
  // The search goes from the most specific level to the most general. Below an object inside a
  // project, for example, the object supplies the ID and the project is not asked.
  const TVOM_Elementar* source = NearestOfClass<TVOMDB_MesPoint>();
  if (source == nullptr) source = NearestOfClass<TVOMDB_Object>();
  if (source == nullptr) source = NearestOfClass<TVOMDB_Project>();
  // Written on each call and cleared when no source is found, so an ID left by an earlier call
  // does not stay in the query.
  query->TemplateObjID = source != nullptr ? source->GetQueryTemplateObjectID() : std::string();
  return query;
}

TGClass_GQQuery* TVOM_Elementar::ReadObjectQueryDef(TGClass_PrjDefItem& APrjDefItem) {
  TGClass_Database* database = GetDatabase();
  if (database == nullptr) return nullptr;
  // The same load call serves both levels; the pool decides whether the definition is read from
  // the database's queries or from those of the project.
  const std::string pool = IsChildOfDatabase() ? std::string(kDatabaseQueryPool) : PRJ_ID();
  database->QUERY_LoadData(pool, APrjDefItem);
  // Groups need a correction after loading: they are given the current database name, and objects
  // from projects hidden from this user are taken out before anyone reads the group.
  if (TGClass_GQQuery* query = QueryOf(&APrjDefItem); query != nullptr &&
                                                      (APrjDefItem.IsDBLocGroup() || APrjDefItem.IsDBMesGroup())) {
    query->HandleGroupDBName(database->DatabaseName());
    if (database->UserRights) query->RemoveObjectsFromHiddenProjects(database->UserRights->HiddenProjects);
  }
  // Goes through GetObjectQuery again instead of returning the loaded query directly, so that the
  // template object ID is set as well.
  return GetObjectQuery();
}

// Loads at most when the definition has no query yet. Null remains possible, for a node without a
// definition or when loading brings no query, and callers have to test for it.
TGClass_GQQuery* TVOM_Elementar::ObjectQueryNeeded() {
  if (TGClass_GQQuery* query = GetObjectQuery()) return query;
  TGClass_PrjDefItem* item = GetObjectPrjDef();
  return item != nullptr ? ReadObjectQueryDef(*item) : nullptr;
}

void TVOM_Elementar::ExecutedObjectQuery(TGClass_GQQuery& TheQuery) {
  TGClass_Database* database = GetDatabase();
  // A group is not run through QUERY_Execute; its objects are not the outcome of a selection.
  if (database == nullptr || TheQuery.QueryExecuteType() == gqqet_group) return;
  // The parameters stay null outside a project and for queries that allow foreign objects, so such
  // a query is not tied to the current project's parameters.
  TGClass_ProjectParams* params = nullptr;
  if (TGClass_DatabaseProject* project = GetProjekt(); project != nullptr && !TheQuery.AllowForeignObjects())
    params = project->ProjectParams();
  // The query model runs it once: an executed query returns at once.
  database->QUERY_Execute(TheQuery, params, 0, CurrentUnitSystem(),
                          TConvertValuesOptions{usccvop_FormatValues}.ToBytes()[0]);
}

TGClass_GQQuery* TVOM_Elementar::ExecutedObjectQueryNeeded() {
  TGClass_GQQuery* query = ObjectQueryNeeded();
  if (query == nullptr) return nullptr;
  ExecutedObjectQuery(*query);
  // Comes after the execution so that the node's detail text is refreshed with the new state of
  // the query.
  TreeViewUI_RefreshDetailText();
  return query;
}

// Can trigger loading and execution. A result of 0 covers an empty query, one that did not execute
// and a node that is no query node.
std::int32_t TVOM_Elementar::QueryObjectCount() {
  if (!IsQueryNode(*this)) return 0;
  TGClass_GQQuery* query = ExecutedObjectQueryNeeded();
  return query != nullptr && query->IsExecuted() ? query->ObjectCount() : 0;
}

// Reads the query only if it is already loaded; before that the result is empty, and nothing is
// loaded just to answer.
std::string TVOM_Elementar::QueryObjectDescriptor() const {
  const TGClass_GQQuery* query = GetObjectQuery();
  return query != nullptr ? query->ObjectDescriptor : std::string();
}

std::string TVOM_Elementar::GetQueryName() const {
  const TGClass_GQQuery* query = GetObjectQuery();
  return query != nullptr ? query->QueryName() : std::string();
}

// Tests the query of this node's own definition; a query that is not loaded counts as no group.
bool TVOM_Elementar::ParentIsGroup() const {
  const TGClass_GQQuery* query = GetObjectQuery();
  return query != nullptr && query->QueryExecuteType() == gqqet_group;
}

bool TVOM_Elementar::CanDuplicateQuery() const {
  TGClass_Database* database = GetDatabase();
  if (database == nullptr || database->INFO_StateIsReadOnly()) return false;
  // The project right is checked only when the node lies in a project, because a node at database
  // level has no project to ask about.
  if (GetProjekt() != nullptr && !database->PROJECT_CanEditQueries(PRJ_ID())) return false;
  const TGClass_GQQuery* query = GetObjectQuery();
  // System queries and other types that are not gqgqt_User are refused, and so is a query that is
  // not loaded.
  return query != nullptr && query->QueryType() == gqgqt_User;
}

// A node without a definition counts as modifiable; with one, the conditions for duplicating
// apply.
bool TVOM_Elementar::CanModifyQuery() const { return GetObjectPrjDef() == nullptr || CanDuplicateQuery(); }

// The list and CurrentPool belong together: the project's list comes with its ID, the database's
// list with the database pool name. When null is returned the pool is empty.
TGClass_PrjDefItems* TVOM_Elementar::GetObjectPrjDefs(std::string& CurrentPool) const {
  if (TGClass_DatabaseProject* project = GetProjekt()) {
    CurrentPool = project->ProjectID();
    return project->ProjectQueries();
  }
  if (TGClass_Database* database = GetDatabase(); database != nullptr && database->DatabaseQueries) {
    CurrentPool = std::string(kDatabaseQueryPool);
    return database->DatabaseQueries.get();
  }
  CurrentPool.clear();
  return nullptr;
}

// Examples: ident -1 with Obj_Config set gives 236 for measurements, a stored system location
// query gives 224, and a stored location group that is not a system one gives 193.
std::int32_t QueryNodeImage(const TGClass_PrjDefItem& APrjDefItem, bool AIsMes) {
  if (APrjDefItem.Obj_Ident() == -1) {
    if (APrjDefItem.Obj_Config) return AIsMes ? 236 : 235;
    return AIsMes ? 226 : 222;
  }
  const bool isQuery = AIsMes ? APrjDefItem.IsMesQuery() : APrjDefItem.IsLocQuery();
  if (isQuery) return APrjDefItem.Obj_System ? 224 : 90;
  return APrjDefItem.Obj_System ? 225 : 193;
}

namespace {

template <class TNode>
TNode* AddQueryNode(TVOM_Elementar& AParent, TGClass_PrjDefItem* APrjDefItem, std::int32_t DefImage, bool AIsMes) {
  if (APrjDefItem == nullptr) return nullptr;
  // A query the user may not see gets no node. A definition whose query is not loaded yet passes,
  // because there is nothing to check.
  if (const TGClass_GQQuery* query = QueryOf(APrjDefItem); query != nullptr && !query->CheckUserRestrictions())
    return nullptr;
  auto node = TG_Varnik::CreateWithParent<TNode>(&AParent);
  // The definition and image are set before the node is attached, so the parent receives a
  // complete node. The node stores only the pointer; ownership stays with the caller until
  // OwnPrjDefItem is called.
  node->QPrjDefItem = APrjDefItem;
  node->QueryImageIndex = DefImage == -1 ? QueryNodeImage(*APrjDefItem, AIsMes) : DefImage;
  // Taken before the move, after which node is empty.
  TNode* result = node.get();
  AParent.AddOwnedChildNode(std::move(node));
  return result;
}

}  // namespace

TVOMDB_ObjectQuery* TVOM_Elementar::AddLocQueryKnoten(TGClass_PrjDefItem* APrjDefItem, std::int32_t DefImage) {
  return AddQueryNode<TVOMDB_ObjectQuery>(*this, APrjDefItem, DefImage, false);
}

TVOMDB_MesQuery* TVOM_Elementar::AddMesQueryKnoten(TGClass_PrjDefItem* APrjDefItem, std::int32_t DefImage) {
  return AddQueryNode<TVOMDB_MesQuery>(*this, APrjDefItem, DefImage, true);
}

// Chooses one of three sources in a fixed order: the enclosing project, a run-time project, or the
// database. The first match ends the method, so queries of the database level are not repeated
// inside a project.
void TVOM_Elementar::AddObjectsQueries() {
  std::vector<TGClass_PrjDefItem*> items;
  auto collect = [&](const TGClass_PrjDefItems* list) {
    items.clear();
    // A null list gives an empty vector, and entries that are not definitions are skipped.
    for (std::int32_t i = 0; list != nullptr && i < list->Count(); ++i)
      if (auto* item = dynamic_cast<TGClass_PrjDefItem*>(list->At(i)->AsVarnik())) items.push_back(item);
  };
  if (TGClass_DatabaseProject* project = GetProjekt()) {
    collect(project->ProjectQueries());
    // Definitions with ident -1 come first. Their node has to exist before CheckAddQueryToVOM can
    // execute the query through it, so it is added and then removed if the check fails.
    for (TGClass_PrjDefItem* item : items)
      if (item->IsDBLocQueryOrGroup() && item->Obj_Ident() == -1)
        if (TVOMDB_ObjectQuery* node = AddLocQueryKnoten(item, -1)) {
          TGClass_GQQuery* query = node->GetObjectQuery();
          if (query != nullptr && !node->CheckAddQueryToVOM(*query)) RemoveChildNode(node);
        }
    AddSystemQueriesNodes(gqqn_ProjectQueries, TGQ_QueryResultTypes{gqqrt_loc}, {});
    // The other stored definitions follow the system queries and need a loaded query to be shown;
    // they are not executed here.
    for (TGClass_PrjDefItem* item : items)
      if (item->IsDBLocQueryOrGroup() && item->Obj_Ident() != -1 && QueryOf(item) != nullptr)
        AddLocQueryKnoten(item, -1);
    return;
  }
  if (auto* runtime = NearestOfClass<TVOMDB_RuntimeProject>()) {
    AddUniqueLocationDBQueries(runtime->FDBCode);
    return;
  }
  TGClass_Database* database = GetDatabase();
  // Without an open connection the database level shows no queries, not even the system ones.
  if (database == nullptr || !database->VDODatabase || !database->VDODatabase->Connected()) return;
  AddSystemQueriesNodes(gqqn_DatabaseQueries, TGQ_QueryResultTypes{gqqrt_loc}, {});
  collect(database->DatabaseQueries.get());
  for (TGClass_PrjDefItem* item : items)
    if (item->IsDBLocQueryOrGroup()) AddLocQueryKnoten(item, -1);
}

void TVOM_Elementar::AddUniqueLocationDBQueries(std::string_view AProjectName) {
  TGClass_Database* database = GetDatabase();
  if (database == nullptr) return;
  std::vector<std::unique_ptr<TG_Varnik>> queries;
  database->UNIQUE_BuildQueriesForRegisteredMainTables(AProjectName, queries);
  for (const std::unique_ptr<TG_Varnik>& built : queries) {
    const auto* query = dynamic_cast<const TGClass_GQQuery*>(built.get());
    // The cast may give null, in which case the definition gets an empty name.
    std::unique_ptr<TGClass_PrjDefItem> item = RuntimeDefinition(query != nullptr ? query->QueryName() : "", *built);
    // The node already points to the item when ownership moves; moving a unique_ptr leaves the
    // object at the same address. If no node is created, the item is released at the end of the
    // loop step.
    if (TVOMDB_ObjectQuery* node = AddLocQueryKnoten(item.get(), kUniqueLocationQueryImage))
      node->OwnPrjDefItem(std::move(item));
  }
}

// Works in two passes: it first collects the permitted queries with a sort key, then sorts and
// adds nodes. Definitions are thus created only for queries that pass the filters.
void TVOM_Elementar::AddSystemQueriesNodes(TGQ_QueryParentNodeType ParentNodeType, TGQ_QueryResultTypes ResultTypes,
                                           std::string_view ACondition) {
  TGClass_Database* database = GetDatabase();
  const std::shared_ptr<const TGClass_GQSystemQueries> systemQueries = GlobalSystemQueries();
  if (database == nullptr || !systemQueries) return;
  std::vector<std::pair<std::string, const TGClass_GQSystemQuery*>> collected;
  for (std::int32_t i = 0; i < systemQueries->Count(); ++i) {
    const TGClass_GQSystemQuery* systemQuery = systemQueries->SystemQuery(i);
    const TGClass_GQQuery* query = systemQuery != nullptr ? systemQuery->GetGQQuery() : nullptr;
    if (query == nullptr || !query->CheckUserRestrictions() || query->ReplaceDefaultVarnikQuery()) continue;
    if (!database->QUERY_CanAddQueryToVOM(*query, ParentNodeType, ResultTypes.ToBytes()[0], ACondition)) continue;
    const TGClass_GQConfigSysExecute* execute =
        query->QueryConfig() != nullptr ? query->QueryConfig()->ConfigSysExecute() : nullptr;
    std::string key = std::to_string(execute != nullptr ? execute->OrderID() : 0);
    // Padding to ten digits makes the text order match the number order. Orders 9 and 10 become
    // 0000000009 and 0000000010; unpadded, 10 would sort before 9. The name behind it orders
    // queries with equal numbers.
    if (key.size() < 10) key.insert(0, 10 - key.size(), '0');
    key += query->QueryName();
    // A key equal to an earlier one, ignoring case, is dropped.
    const bool repeated = std::any_of(collected.begin(), collected.end(),
                                      [&](const auto& entry) { return SameTextAscii(entry.first, key); });
    if (!repeated) collected.emplace_back(std::move(key), systemQuery);
  }
  std::stable_sort(collected.begin(), collected.end(),
                   [](const auto& a, const auto& b) { return CompareTextAscii(a.first, b.first) < 0; });
  for (const auto& entry : collected) AddSystemQueryKnoten(*entry.second);
}

TVOM_Elementar* TVOM_Elementar::AddSystemQueryKnoten(const TGClass_GQSystemQuery& ASystemQuery) {
  const TGClass_GQQuery* source = ASystemQuery.GetGQQuery();
  if (source == nullptr) return nullptr;
  // Only measurement and location results have a node class here; other result types are not
  // shown.
  const bool isMes = source->QueryResultType() == gqqrt_mes;
  if (!isMes && source->QueryResultType() != gqqrt_loc) return nullptr;
  std::unique_ptr<TGClass_PrjDefItem> item = RuntimeDefinition(source->QueryName(), *source);
  item->Obj_EnhDesc = ASystemQuery.FileName();
  item->Obj_System = true;
  TVOM_Elementar* node = nullptr;
  try {
    if (isMes) {
      // The local pointer still owns the definition while the node is created, so a refused query
      // frees it on return. Once the node exists it takes over, because it would otherwise point
      // to a definition destroyed at the end of this method.
      TVOMDB_MesQuery* mes = AddMesQueryKnoten(item.get(), kSystemMesQueryImage);
      if (mes != nullptr) mes->OwnPrjDefItem(std::move(item));
      node = mes;
    } else {
      TVOMDB_ObjectQuery* loc = AddLocQueryKnoten(item.get(), kSystemObjectQueryImage);
      if (loc != nullptr) loc->OwnPrjDefItem(std::move(item));
      node = loc;
    }
    if (node == nullptr) return nullptr;
    TGClass_GQQuery* query = node->GetObjectQuery();
    // Done last because the check may execute the query through the attached node.
    if (query == nullptr || !node->CheckAddQueryToVOM(*query)) {
      RemoveChildNode(node);
      return nullptr;
    }
    return node;
  } catch (const std::exception&) {
    // One system query that fails is not shown; the others are.
    if (node != nullptr) RemoveChildNode(node);
    return nullptr;
  }
}

// Answers true without executing unless the configuration demands existing results. A query with
// parameters is also accepted unexecuted, as its results depend on values still to be given.
bool TVOM_Elementar::CheckAddQueryToVOM(TGClass_GQQuery& GQQuery) {
  const TGClass_GQConfigSysExecute* execute =
      GQQuery.QueryConfig() != nullptr ? GQQuery.QueryConfig()->ConfigSysExecute() : nullptr;
  if (execute == nullptr || !execute->OnlyIfResultsExists() || GQQuery.HasParams()) return true;
  TGClass_GQQuery* query = ExecutedObjectQueryNeeded();
  return query != nullptr && query->ObjectCount() > 0;
}

// A node for one result gets the single query that produced its object; other nodes get the first
// one. The template ID is passed on, as GetObjectQuery has just set it on the enclosing query.
TGClass_GQSingleQuery* TVOM_Elementar::GetParentSingleQuery() {
  TGClass_GQQuery* query = GetObjectQuery();
  if (query == nullptr) return nullptr;
  TGClass_GQSingleQuery* single = nullptr;
  if (TGClass_GQResultObject* result = GetQueryResultObject())
    single = query->ResultSingleQuery(*result);
  else
    single = query->FirstSingleQuery();
  if (single != nullptr) single->ParentTemplateObjID = query->TemplateObjID;
  return single;
}

bool TVOM_Elementar::AddObjectsToQueryResult(TGClass_GQResult& QueryResult, TGQResultObjectTypes ResultTypes,
                                             std::string_view OnlyFromPRJ) {
  TGClass_GQResultObject* own = GetQueryResultObject();
  const bool objectNode = dynamic_cast<TVOMDB_Object*>(this) != nullptr;
  const bool mesPointNode = dynamic_cast<TVOMDB_MesPoint*>(this) != nullptr;
  if (objectNode || mesPointNode) {
    // An object node answers only to tmofot_location and a measuring-point node only to
    // tmofot_mespoint, so a request for the other kind adds nothing.
    if (!ResultTypes.Contains(objectNode ? tmofot_location : tmofot_mespoint)) return false;
    TGClass_GQQuery* query = GetObjectQuery();
    if (own == nullptr || query == nullptr) return false;
    if (!OnlyFromPRJ.empty() && own->PRJID() != OnlyFromPRJ) return false;
    return query->AddResultObject(*own, QueryResult) != nullptr;
  }
  const bool objects = dynamic_cast<TVOMDB_ObjectQuery*>(this) != nullptr && ResultTypes.Contains(tmofot_location);
  const bool points = dynamic_cast<TVOMDB_MesQuery*>(this) != nullptr && ResultTypes.Contains(tmofot_mespoint);
  // Tested before the query is needed, so a node of the wrong kind does not cause an execution.
  if (!objects && !points) return false;
  TGClass_GQQuery* query = ExecutedObjectQueryNeeded();
  if (query == nullptr || !query->IsExecuted()) return false;
  TGActionScope progress(2393, query->ObjectCount());
  bool added = false;
  for (std::int32_t i = 0; i < query->ObjectCount(); ++i) {
    TGClass_GQResultObject* result = query->ObjectAt(i);
    if (result == nullptr) continue;
    if (RequestCancelled() || (!OnlyFromPRJ.empty() && result->PRJID() != OnlyFromPRJ)) break;
    progress.Action().ActionTxt = result->VisName();
    // One accepted object is enough for true; the value does not say that all were added.
    if (query->AddResultObject(*result, QueryResult) != nullptr) added = true;
  }
  return added;
}

// Appending keeps the present content and reports whether something was added. Replacing clears
// the result first and reports true even if it stays empty.
bool TVOM_Elementar::AddObjectsToQueryResult(TGClass_GQResult& QueryResult, bool AppendData) {
  const TGQResultObjectTypes both{tmofot_location, tmofot_mespoint};
  if (AppendData) {
    const bool added = AddObjectsToQueryResult(QueryResult, both, {});
    QueryResult.DeleteUnUsedProjects();
    return added;
  }
  QueryResult.Clear();
  AddObjectsToQueryResult(QueryResult, both, {});
  return true;
}

void TVOM_Elementar::ProcessClass_RefreshExecutedQuery(TVOM_Elementar& AVarnikClass) {
  if (!IsQueryNode(AVarnikClass)) return;
  TGClass_GQQuery* query = AVarnikClass.GetObjectQuery();
  if (query == nullptr || query->QueryExecuteType() != gqqet_sqlselect || !query->Executed) return;
  // Must be reset before Refresh, because a query still marked as executed would return at once
  // with its old results. Queries not yet executed are left alone, so a refresh does not start
  // them.
  query->Executed = false;
  AVarnikClass.Refresh(true, false);
}

// Without a loaded query or a configuration nothing is hidden.
bool TVOM_Elementar::QueryConfigHidesMethod(std::int32_t MethodVUID) const {
  const TGClass_GQConfigVOM* config = QueryConfigVOM(GetObjectQuery());
  return config != nullptr && config->IsHiddenQueryMethod(static_cast<std::uint32_t>(MethodVUID));
}

// Loads the definition if necessary but does not execute it, since the execution type alone
// decides. The cheaper check for a hidden method comes first.
bool TVOM_Elementar::QueryAllowsSHPExport() {
  if (IsHiddenMethod(CWT_SHP_Export)) return false;
  TGClass_GQQuery* query = ObjectQueryNeeded();
  return query != nullptr && query->QueryExecuteType() == gqqet_sqlselect;
}

// Expects a query that has already been executed, as it only walks over the objects present. AAdd
// is called in query order, and null entries are skipped.
void TVOM_Elementar::ForEachResultObject(TGClass_GQQuery& AQuery, bool AProgress, std::int32_t AMessageID,
                                         const std::function<void(TGClass_GQResultObject&)>& AAdd) {
  std::unique_ptr<TGActionScope> action;
  if (AProgress) action = std::make_unique<TGActionScope>(AMessageID, AQuery.RecCnt + 1);
  for (std::int32_t i = 0; i < AQuery.ObjectCount(); ++i) {
    TGClass_GQResultObject* result = AQuery.ObjectAt(i);
    if (result == nullptr) continue;
    // The action exists only with AProgress, so both the text and the cancel test depend on it;
    // without progress the loop runs to the end. After a cancel, objects already passed to AAdd
    // stay added.
    if (AProgress) {
      action->Action().ActionTxt = result->VisName();
      if (RequestCancelled()) break;
    }
    AAdd(*result);
  }
}

}  // namespace varnik
