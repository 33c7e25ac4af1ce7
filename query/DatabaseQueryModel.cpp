// The query model registered with the database model: the default queries of a project, the
// system queries that belong below a node or replace a default query, group locations, project
// IDs of copied queries, object-manager names and the queries of virtual projects.
#include "query/DatabaseQueryModel.h"

#include <memory>
#include <optional>
#include <string>

#include "catalogues/dictionaries/DictionaryConditionText.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/model/ProjectDefinitions.h"
#include "core/model/ValueLists.h"
#include "core/text/SqlFragments.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "database/model/Database.h"
#include "database/model/DatabaseProjects.h"
#include "database/model/SubsystemInterfaces.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "query/ObjectQuery.h"
#include "query/QueryConfiguration.h"
#include "query/QueryResults.h"
#include "query/SingleQuery.h"
#include "query/StandardQueries.h"
#include "query/SystemQueries.h"
#include "query/VOMQuery.h"
#include "query/WhereConditions.h"

namespace varnik {

namespace {

// The table set of the default queries.
constexpr std::string_view kDefaultTableSet = "VARNIK";

// The pointer form of the cast gives null for an object of another class, so the methods below
// answer such an object with false or the unchanged name instead of an exception.
const TGClass_GQQuery* AsGQQuery(const TG_Varnik& AQuery) { return dynamic_cast<const TGClass_GQQuery*>(&AQuery); }

TGClass_GQConfig* ConfigOf(const TGClass_GQQuery& AQuery) { return AQuery.QueryConfig(); }
TGClass_GQResult* ResultOf(const TGClass_GQQuery& AQuery) { return AQuery.QueryResult(); }

// Sets the option that hides a query without results. A query with no configuration is left as it
// is.
void SetOnlyIfResultsExists(const TGClass_GQQuery& AQuery) {
  if (TGClass_GQConfig* config = ConfigOf(AQuery)) config->ConfigSysExecute()->SetOnlyIfResultsExists(true);
}

// The source is const and stays untouched; the caller owns the new root object and may rename or
// retype it freely.
std::unique_ptr<TGClass_GQQuery> CopyOf(const TGClass_GQQuery& AQuery) {
  auto copy = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  copy->AssignClass(&AQuery);
  return copy;
}

// AResultTypes is a bit set in which bit n stands for the enumerator with the value n. With a type
// of value 2, the set 5 (binary 101) gives 5 >> 2 = 1, so true, while the set 3 gives 0, so false.
// Eight bits leave room for the values 0 to 7 only.
bool ResultTypeIn(std::uint8_t AResultTypes, TGQ_QueryResultType AType) {
  return (AResultTypes >> static_cast<unsigned>(AType) & 1u) != 0;
}

// The registration type of an investigation type: the database's description, else the system's.
TMesPointRegType InvestigationRegType(TGClass_Database& ADatabase, std::string_view AInvType) {
  // The order decides: a type listed by the database's own description wins over the system's
  // entry of the same name. A null pointer in the list survives the cast as null and is skipped.
  for (const TG_Varnik* owner : {static_cast<const TG_Varnik*>(ADatabase.MeasurementDescription.get()),
                                 static_cast<const TG_Varnik*>(SystemMeasurementDescription())}) {
    const auto* description = dynamic_cast<const TGClass_MeasurementDescription*>(owner);
    if (description == nullptr || description->GetInvTypes() == nullptr) continue;
    // The type is looked up before its registration type is read, so a description that does not
    // list it passes the question on to the next one.
    if (description->GetInvTypes()->FindInvType(AInvType) != nullptr)
      return description->GetInvTypes()->GetRegType(AInvType);
  }
  return mprt_Unknown;
}

// Keeps no state of its own: each call gets its database as an argument and reads the system
// queries from the global collection. The default queries and their replacements both rest on the
// private FindReplacing, which in turn applies the same node test as the public methods.
class TDatabaseQueryModel final : public IQueryModel {
 public:
  // AName works both ways: on entry it is the default name, used to look for a replacement and to
  // name a new query; on return it is the name of the query handed back. An empty ADescriptor asks
  // for the query over all objects.
  std::unique_ptr<TG_Varnik> ObjectTypeQuery(TGClass_Database& ADatabase, std::string_view ADescriptor,
                                             std::string& AName, bool AOnlyIfResultsExists) override {
    std::unique_ptr<TGClass_GQQuery> query = ReplacingQuery(ADatabase, gqqrt_loc, AName);
    const bool replaced = query != nullptr;
    // Only a newly built query is named and initialised here. A replacement keeps the name and
    // definition it was copied with.
    if (!replaced) {
      query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
      query->SetQueryName(AName);
      InitLocTypeQuery(*query, ADescriptor, kDefaultTableSet);
    }
    AName = query->QueryName();
    // The type is set on a replacement too, because FindReplacing only finds queries of type
    // gqgqt_SysExecute and VOMName chooses the display name by type. For all objects no descriptor
    // is stored and AOnlyIfResultsExists has no effect.
    if (ADescriptor.empty()) {
      query->SetQueryType(replaced ? gqgqt_AllObjectsReplace : gqgqt_AllObjects);
    } else {
      query->SetQueryType(gqgqt_LocTypes);
      query->ObjectDescriptor = std::string(ADescriptor);
      if (AOnlyIfResultsExists) SetOnlyIfResultsExists(*query);
    }
    return query;
  }

  // Uses AName in both directions as ObjectTypeQuery does, but looks for replacements with the
  // result type gqqrt_mes.
  std::unique_ptr<TG_Varnik> InvTypeQuery(TGClass_Database& ADatabase, std::string_view AInvType,
                                          std::string& AName, bool AOnlyIfResultsExists) override {
    std::unique_ptr<TGClass_GQQuery> query = ReplacingQuery(ADatabase, gqqrt_mes, AName);
    if (query == nullptr) {
      query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
      query->SetQueryName(AName);
      query->SetQueryType(gqgqt_InvTypes);
      // An investigation type that neither description lists arrives here as mprt_Unknown; the
      // query is built all the same.
      InitInvTypeQuery(*query, AInvType, InvestigationRegType(ADatabase, AInvType), kDefaultTableSet);
    }
    AName = query->QueryName();
    // The copy of a system query brings its own descriptor (none); the project's list finds its
    // investigation-type query by this one, so that it is added once.
    query->ObjectDescriptor = std::string(AInvType);
    // Runs for new queries and replacements alike, after either branch has settled which query is
    // returned.
    if (AOnlyIfResultsExists) SetOnlyIfResultsExists(*query);
    return query;
  }

  // Three tests must all hold: the query is an executed system query, its configured parent node
  // type equals ANodeType, and its configured conditions are met by this database. The database is
  // asked last, when the tests on the query alone have passed.
  bool IsNodeQuery(TGClass_Database& ADatabase, const TG_Varnik& AQuery, std::int32_t ANodeType) override {
    const TGClass_GQQuery* query = AsGQQuery(AQuery);
    if (query == nullptr || query->QueryType() != gqgqt_SysExecute) return false;
    const TGClass_GQConfig* config = ConfigOf(*query);
    if (config == nullptr) return false;
    if (static_cast<std::int32_t>(config->ConfigSysExecute()->ParentNodeType()) != ANodeType) return false;
    return ADatabase.INFO_CheckConfigConditions(*config->QueryConditions());
  }

  bool HasNodeQueries(TGClass_Database& ADatabase, std::int32_t ANodeType) override {
    // The local shared pointer keeps the collection alive during the loop, which works with raw
    // pointers into it.
    const std::shared_ptr<const TGClass_GQSystemQueries> queries = GlobalSystemQueries();
    if (queries == nullptr) return false;
    for (std::int32_t i = 0; i < queries->Count(); ++i) {
      const TGClass_GQSystemQuery* systemQuery = queries->SystemQuery(i);
      if (systemQuery != nullptr && systemQuery->GetGQQuery() != nullptr &&
          IsNodeQuery(ADatabase, *systemQuery->GetGQQuery(), ANodeType))
        return true;
    }
    // Reached when no entry fits; the loop stops at the first one that does, so the answer says
    // nothing about how many there are.
    return false;
  }

  // Narrows IsNodeQuery by result type and, for two node types, by the node's own value.
  // FindReplacing calls it as well, so a change here also alters which default queries get
  // replaced.
  bool CanAddQueryToVOM(TGClass_Database& ADatabase, const TG_Varnik& AQuery, std::int32_t ANodeType,
                        std::uint8_t AResultTypes, std::string_view ACondition) override {
    const TGClass_GQQuery* query = AsGQQuery(AQuery);
    if (query == nullptr || !ResultTypeIn(AResultTypes, query->QueryResultType())) return false;
    if (!IsNodeQuery(ADatabase, AQuery, ANodeType)) return false;
    // ACondition matters only below location and gqqn_Mespoint nodes; for other node types it is
    // ignored.
    if (ANodeType != gqqn_Location && ANodeType != gqqn_Mespoint) return true;
    // The configuration needs no null test here, since IsNodeQuery has already returned false for
    // a query without one. ACondition is held against the node conditions on LOCTYPE.
    return ConfigOf(*query)->ConfigSysExecute()->NodeConditions()->ConditionOR("LOCTYPE", ACondition);
  }

  // Takes a whole set of result types, where ReplacingQuery passes a single one. The result is a
  // copy owned by the caller, or null when no system query fits.
  std::unique_ptr<TG_Varnik> FindReplaceDefaultQuery(TGClass_Database& ADatabase, std::uint8_t AResultTypes,
                                                     std::string_view AName) override {
    return FindReplacing(ADatabase, AResultTypes, AName);
  }

  // True means that the location was added. An object that is no query, a group without a result
  // and a location already in the group all give false.
  bool CheckAddGroupLocationObject(TGClass_Database& ADatabase, TG_Varnik& AGroup, std::string_view AProjectID,
                                   std::int32_t ALocationID, std::string_view AName) override {
    auto* group = dynamic_cast<TGClass_GQQuery*>(&AGroup);
    if (group == nullptr) return false;
    TGClass_GQResult* result = ResultOf(*group);
    if (result == nullptr) return false;
    // The duplicate test comes before the project is fetched, so a repeated location changes
    // nothing in the result, not even its projects.
    if (result->Objects()->FindLocationObject(AProjectID, ALocationID) != nullptr) return false;
    TGClass_DatabaseProject* project = ADatabase.PROJECT_Needed(AProjectID);
    // The project is entered first, so that the result knows it by the time one of its locations
    // is added.
    result->CheckAddProject(*project->ProjectParams());
    result->Objects()->AddLocationObject(AProjectID, ALocationID, AName);
    return true;
  }

  // A group takes the destination's database name and the new ID, and AOldProjectID plays no part.
  // A query has the old ID exchanged for the new one, so there AOldProjectID must be the ID it was
  // stored with.
  void ChangeProjectID(TGClass_Database& ADestination, TG_Varnik& AQuery, bool AIsGroup,
                       std::string_view AOldProjectID, std::string_view ANewProjectID) override {
    auto* query = dynamic_cast<TGClass_GQQuery*>(&AQuery);
    if (query == nullptr) return;
    if (AIsGroup)
      query->ChangeGroupProjectParams(ADestination.DatabaseName(), ANewProjectID);
    else
      query->ChangeQueryPrjID(AOldProjectID, ANewProjectID);
  }

  // Gives default queries a localised name from their type and descriptor instead of their stored
  // name. AName is the fallback for other types and for objects that are no query.
  std::string VOMName(TGClass_Database& ADatabase, const TG_Varnik& AQuery, std::string_view AName) override {
    const TGClass_GQQuery* query = AsGQQuery(AQuery);
    if (query == nullptr) return std::string(AName);
    std::optional<std::string> name;
    switch (query->QueryType()) {
      case gqgqt_AllObjects:
      case gqgqt_AllObjectsReplace: return GetResourceText(kMsgAllObjects);
      case gqgqt_LocTypes:
        // The descriptor is checked first, so an object type missing from this database's
        // definitions leaves the name empty and AName is returned.
        if (ADatabase.ObjectTypeDefinitions->HasObjectType(query->ObjectDescriptor))
          name = ADatabase.ObjectTypeDefinitions->ObjectTypeDisplayNameUILocalized(query->ObjectDescriptor);
        break;
      case gqgqt_InvTypes:
        name = MeasurementDescription().InvestigationTypeDisplayName(ADatabase, query->ObjectDescriptor);
        break;
      default: break;
    }
    return name.value_or(std::string(AName));
  }

  // Takes no database: the query is only put together in memory, and the table and field names are
  // not checked against a schema.
  std::unique_ptr<TG_Varnik> VirtualProjectQuery(std::string_view AMainTable, std::string_view ARegistryTable,
                                                 std::string_view AProjectField, std::string_view AValue,
                                                 std::string_view AName) override {
    auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    InitVirtualProjectQuery(*query, AMainTable, ARegistryTable, AProjectField, AValue, AName);
    return query;
  }

  // QUERY_Execute: a temporary object-manager query runs it.
  void ExecuteQuery(TGClass_Database& ADatabase, TG_Varnik& AQuery, const TG_Varnik* AProjectParams,
                    std::uint8_t AParamsSourceOptions, std::string_view AUnitSystem,
                    std::uint8_t AConvertValuesOptions) override {
    ExecuteObjectQuery(ADatabase, AQuery, AProjectParams, AParamsSourceOptions, AUnitSystem, AConvertValuesOptions);
  }

 private:
  // The system query replacing the default query of that name may be added below the project
  // queries node (3) with no condition.
  std::unique_ptr<TGClass_GQQuery> FindReplacing(TGClass_Database& ADatabase, std::uint8_t AResultTypes,
                                                 std::string_view AName) {
    const std::shared_ptr<const TGClass_GQSystemQueries> queries = GlobalSystemQueries();
    if (queries == nullptr) return nullptr;
    // The first match in collection order wins, so with two system queries replacing the same
    // default query the later one is never used.
    for (std::int32_t i = 0; i < queries->Count(); ++i) {
      const TGClass_GQSystemQuery* systemQuery = queries->SystemQuery(i);
      const TGClass_GQQuery* query = systemQuery != nullptr ? systemQuery->GetGQQuery() : nullptr;
      if (query == nullptr || !query->ReplaceDefaultVarnikQuery()) continue;
      // The replaced name may be stored as a message number, so it is turned into text before the
      // comparison. AName must therefore be the displayed text, not the number.
      if (!SameTextLocale(DefaultQueryNameText(query->DefaultVarnikQueryName()), AName)) continue;
      if (!CanAddQueryToVOM(ADatabase, *query, gqqn_ProjectQueries, AResultTypes, {})) continue;
      // The loaded collection stays as it was loaded: the copy carries the message text.
      std::unique_ptr<TGClass_GQQuery> copy = CopyOf(*query);
      // Callers pass this name on as the query's name, so a message number is resolved here.
      copy->SetQueryName(DefaultQueryNameText(copy->QueryName()));
      return copy;
    }
    return nullptr;
  }

  // Turns one result type into the bit set that ResultTypeIn reads: a type of value 2 becomes 1 <<
  // 2 = 4.
  std::unique_ptr<TGClass_GQQuery> ReplacingQuery(TGClass_Database& ADatabase, TGQ_QueryResultType AResultType,
                                                  std::string_view AName) {
    return FindReplacing(ADatabase, static_cast<std::uint8_t>(1u << static_cast<unsigned>(AResultType)), AName);
  }
};

// Dictionary conditions read as written: the preview form, field names without dollars for the
// database, in dollars for rows a table holds.
class TDictionaryConditionText final : public IDictionaryConditionText {
 public:
  // An OR group without AND terms does not count, so a where object holding only empty groups
  // reports no conditions. Condition classes other than TGClass_GQWhere are left to the base
  // class.
  bool HasConditions(const TG_Varnik& AConditions) override {
    const auto* where = dynamic_cast<const TGClass_GQWhere*>(&AConditions);
    if (where == nullptr) return IDictionaryConditionText::HasConditions(AConditions);
    for (std::int32_t i = 0; i < where->OrCount(); ++i)
      if (const TGClass_GQOr* group = where->OrAt(i); group != nullptr && group->AndCount() > 0) return true;
    return false;
  }
  // No value means that the conditions are of another class, which differs from an empty text. The
  // database argument is not used.
  std::optional<std::string> WhereText(TGClass_Database&, const TG_Varnik& AConditions) override {
    const auto* where = dynamic_cast<const TGClass_GQWhere*>(&AConditions);
    if (where == nullptr) return std::nullopt;
    return where->GetWhereClausel(TGQ_QueryBuildSQLOptions{qbusqlo_Preview}, false);
  }
  // Differs from WhereText only in the last argument, which puts the field names in dollars.
  std::optional<std::string> SelectionText(const TG_Varnik& AConditions) override {
    const auto* where = dynamic_cast<const TGClass_GQWhere*>(&AConditions);
    if (where == nullptr) return std::nullopt;
    return where->GetWhereClausel(TGQ_QueryBuildSQLOptions{qbusqlo_Preview}, true);
  }
};

}  // namespace

// A name that is a number from 0 to 65535 is taken as a message ID: "11030" gives the text of
// message 11030. "70000" and "-5" come back unchanged, as does a name that is no number. The range
// is tested before the cast, which would otherwise turn 70000 into 4464 and fetch another message.
std::string DefaultQueryNameText(std::string_view AName) {
  std::int32_t id = 0;
  if (TryParseInt32(AName, id) && id >= 0 && id <= 0xFFFF) return GetResourceText(static_cast<std::uint16_t>(id));
  return std::string(AName);
}

// Fills AQuery with one template query over the main table joined to the registry table. It adds
// to what AQuery holds, so it expects a new query. Table and field names enter the SQL as given
// and must be valid identifiers; only AValue is turned into a literal.
void InitVirtualProjectQuery(TGClass_GQQuery& AQuery, std::string_view AMainTable, std::string_view ARegistryTable,
                             std::string_view AProjectField, std::string_view AValue, std::string_view AName) {
  const std::string T(AMainTable);
  const std::string R(ARegistryTable);
  AQuery.SetQueryResultType(gqqrt_loc);
  AQuery.SetQueryExecuteType(gqqet_sqlselect);
  AQuery.SetQueryName(AName);
  TGClass_GQSingleQuery* single = AQuery.Queries()->SingleQueries()->AddSingleQuery();
  single->SetQueryType(gqsqt_UserTemplate);
  single->Tables()->AddTable(T);
  single->Tables()->AddTable(R);
  TGClass_GQTemplateDef* templateDef = single->TemplateDef();
  // Both tables are joined on the location, because the destination fields below draw on each:
  // project and location ID from the main table, INVID and coordinates from the registry table.
  templateDef->TemplateJoin()->SetFrom(SQLInnerJoinOnLocation(T, R));
  // This condition alone limits the query to the virtual project: with the main table T, the field
  // F and a value v it compares T.F with v as a text literal.
  single->Where()->AddOr()->AddAnd(T + "." + std::string(AProjectField), " = " + SqlTextLiteral(AValue), true);
  TGClass_GQTemplateDestFields* dest = templateDef->TemplateDestFields();
  dest->SetField(TGClass_GQTemplateDestFields::DestPRJIDFieldIdent, T + ".PRJ_ID");
  dest->SetField(TGClass_GQTemplateDestFields::DestLOCIDFieldIdent, T + ".LOCID");
  dest->SetField(TGClass_GQTemplateDestFields::DestINVIDFieldIdent, R + ".INVID");
  dest->SetField(TGClass_GQTemplateDestFields::DestXCOORDFieldIdent, R + ".XCOORD");
  dest->SetField(TGClass_GQTemplateDestFields::DestYCOORDFieldIdent, R + ".YCOORD");
  // The object ID is filled from INVID too, so both destination fields carry the same value.
  dest->SetField(TGClass_GQTemplateDestFields::DestOIDFieldIdent, R + ".INVID");
  dest->SetField(TGClass_GQTemplateDestFields::DestEPSGFieldIdent, R + "." + "EPSG");
  // LONGNAME is the one visual; SHORTNAME is added below as a result field only.
  single->Visuals()->AddVisual(T + ".LONGNAME");
  single->ResultFields()->AddResultField(R + ".INVID");
  single->ResultFields()->AddResultField(T + ".LONGNAME");
  single->ResultFields()->AddResultField(T + ".SHORTNAME");
}

// Both classes are local to this source file, so other code reaches them only through these
// registrations, which take over ownership.
void RegisterDatabaseQueryModel() {
  RegisterQueryModel(std::make_unique<TDatabaseQueryModel>());
  RegisterDictionaryConditionText(std::make_unique<TDictionaryConditionText>());
}

}  // namespace varnik
