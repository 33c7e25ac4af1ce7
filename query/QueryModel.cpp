// Start-up of the query model: class IDs, JSON names of the items, and its services.
#include "query/QueryModel.h"

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "query/DatabaseQueryModel.h"
#include "query/FrameQueries.h"
#include "query/FrameQuery.h"
#include "query/GISQuery.h"
#include "query/ObjectQuery.h"
#include "query/QueryConfiguration.h"
#include "query/QueryHelper.h"
#include "query/QueryResults.h"
#include "query/SingleQuery.h"
#include "query/DatabaseActions.h"
#include "query/SystemQueries.h"
#include "query/VOMQuery.h"
#include "query/WhereConditions.h"

namespace varnik {

namespace {

// Fills two start-up tables for the query items: which class stands behind a class ID, and which
// numbered names with which value types a class carries in JSON. ProvideQueryClasses is the entry
// point; it offers the item classes itself, lets the neighbouring units offer theirs, and calls
// this function last. Value types are given as class names in text, so the nesting of a stored
// query, from the query down to its single conditions, can be read from these lists.
// RegisterQueryServices is a separate step that only passes control on.
void RegisterQueryAttributes() {
  // An entry is number, name and type name. The last two are plain strings, so a misspelling still
  // compiles, and a changed name changes the JSON.
  RegisterVarnikAttributes(TGClass_GQAnd::StaticVarnikClass(),
                           {{1, "FieldName", "TG_PropertyString"}, {2, "Condition", "TG_PropertyString"},
                            {3, "DefaultValue", "TG_PropertyString"}, {4, "ParamRequired", "TG_PropertyBoolean"},
                            {5, "LastParamValue", "TG_PropertyString"}, {6, "LastOperator", "TG_PropertyString"},
                            {7, "AddDistanceValue", "TG_PropertyBoolean"}, {8, "DistanceValue", "TG_PropertyReal"}});
  // The conditions sit one level deeper than the group: a path through the JSON runs Where, Items,
  // Ands, Items, and then FieldName or Condition.
  RegisterVarnikAttributes(TGClass_GQOr::StaticVarnikClass(), {{1, "Ands", "TGClass_GQAnds"}});
  // Pure list classes have the single entry 0, "Items", whose type is the class of one element.
  // Classes with fields of their own count from 1.
  RegisterVarnikAttributes(TGClass_GQAnds::StaticVarnikClass(), {{0, "Items", "TGClass_GQAnd"}});
  // The WHERE object is itself the list of OR groups, so there is no separate class for that list.
  RegisterVarnikAttributes(TGClass_GQWhere::StaticVarnikClass(), {{0, "Items", "TGClass_GQOr"}});
  RegisterVarnikAttributes(TGClass_GQTable::StaticVarnikClass(), {{1, "TableName", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_GQTables::StaticVarnikClass(), {{0, "Items", "TGClass_GQTable"}});
  RegisterVarnikAttributes(TGClass_GQVisual::StaticVarnikClass(),
                           {{1, "FieldName", "TG_PropertyString"}, {2, "ExtendText", "TG_PropertyString"},
                            {3, "SortType", "TG_PropertyByte"}});
  RegisterVarnikAttributes(TGClass_GQVisuals::StaticVarnikClass(), {{0, "Items", "TGClass_GQVisual"}});
  RegisterVarnikAttributes(TGClass_GQOrder::StaticVarnikClass(),
                           {{1, "FieldName", "TG_PropertyString"}, {2, "SortType", "TG_PropertyByte"},
                            {3, "UseVOM", "TG_PropertyBoolean"}, {4, "UseDB", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(TGClass_GQOrders::StaticVarnikClass(), {{0, "Items", "TGClass_GQOrder"}});
  RegisterVarnikAttributes(TGClass_GQResultField::StaticVarnikClass(), {{1, "FieldName", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_GQResultFields::StaticVarnikClass(), {{0, "Items", "TGClass_GQResultField"}});
  RegisterVarnikAttributes(TGClass_GQTemplateJoin::StaticVarnikClass(), {{1, "From", "TG_PropertyString"}});
  // The names with PRJID, LOCID and INVID recur in the where fields below with another prefix; the
  // two sets are registered separately and may name different columns.
  RegisterVarnikAttributes(TGClass_GQTemplateDestFields::StaticVarnikClass(),
                           {{1, "DestPRJIDField", "TG_PropertyString"}, {2, "DestLOCIDField", "TG_PropertyString"},
                            {3, "DestINVIDField", "TG_PropertyString"}, {4, "DestXCOORDField", "TG_PropertyString"},
                            {5, "DestYCOORDField", "TG_PropertyString"}, {6, "DestOIDField", "TG_PropertyString"},
                            {7, "DestEPSGField", "TG_PropertyString"}, {8, "DestWKTField", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_GQTemplateWhereFields::StaticVarnikClass(),
                           {{1, "WherePRJIDField", "TG_PropertyString"}, {2, "WhereLOCIDField", "TG_PropertyString"},
                            {3, "WhereINVIDField", "TG_PropertyString"}});
  // Entries 1 to 3 are nested objects whose classes are registered just above; only the two flags
  // are stored directly in the definition.
  RegisterVarnikAttributes(TGClass_GQTemplateDef::StaticVarnikClass(),
                           {{1, "TemplateJoin", "TGClass_GQTemplateJoin"},
                            {2, "TemplateDestFields", "TGClass_GQTemplateDestFields"},
                            {3, "TemplateWhereFields", "TGClass_GQTemplateWhereFields"},
                            {4, "VOMDistinct", "TG_PropertyBoolean"}, {5, "IgnoreSQLError", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(TGClass_GQUserSQL::StaticVarnikClass(), {{1, "SQL", "TG_PropertyString"}});
  // Tables, template, conditions and user SQL are all entries of the same object. QueryType is
  // what the parameter code reads to treat a user SQL query differently from the others.
  RegisterVarnikAttributes(
      TGClass_GQSingleQuery::StaticVarnikClass(),
      {{1, "QueryName", "TG_PropertyString"}, {2, "QueryType", "TG_PropertyByte"}, {3, "Tables", "TGClass_GQTables"},
       {4, "TemplateDef", "TGClass_GQTemplateDef"}, {5, "Where", "TGClass_GQWhere"},
       {6, "Visuals", "TGClass_GQVisuals"}, {7, "UserSQL", "TGClass_GQUserSQL"},
       {8, "PreviewTableValues", "TG_PropertyBoolean"}, {9, "QueryDescription", "TG_PropertyString"},
       {10, "Orders", "TGClass_GQOrders"}, {11, "ResultFields", "TGClass_GQResultFields"},
       {12, "AndTree", "TG_PropertyBoolean"}, {13, "VisualMacro", "TG_PropertyString"},
       {14, "VisualUpdateMacro", "TG_PropertyString"}, {15, "DetectDateTimeFields", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(TGClass_GQSingleQueries::StaticVarnikClass(), {{0, "Items", "TGClass_GQSingleQuery"}});
  // Despite its plural name this is no pure list: it holds the same list class twice, under
  // entries 1 and 4, beside its own settings. CheckSequenceParams walks the list of entry 4.
  RegisterVarnikAttributes(TGClass_GQQueries::StaticVarnikClass(),
                           {{1, "SingleQueries", "TGClass_GQSingleQueries"}, {2, "SortType", "TG_PropertyByte"},
                            {3, "ExecuteSequence", "TG_PropertyBoolean"},
                            {4, "SequenceQueries", "TGClass_GQSingleQueries"}});
  // Numbers are written out and do not follow from the position: ReplaceDefaultVarnikQuery is the
  // twelfth entry but carries number 13, because 12 is not used. Take care to keep the existing
  // numbers when adding or moving an entry.
  RegisterVarnikAttributes(
      TGClass_GQQuery::StaticVarnikClass(),
      {{1, "QueryName", "TG_PropertyString"}, {2, "QueryType", "TG_PropertyByte"},
       {3, "QueryExecuteType", "TG_PropertyByte"}, {4, "QueryResultType", "TG_PropertyByte"},
       {5, "QueryConfig", "TGClass_GQConfig"}, {6, "Queries", "TGClass_GQQueries"},
       {7, "QueryResult", "TGClass_GQResult"}, {8, "QuerySelections", "TGClass_PreSelections"},
       {9, "FavouredQueryLayouts", "TGClass_FavouredQueryLayouts"}, {10, "AllowForeignObjects", "TG_PropertyBoolean"},
       {11, "EGIS_LayerConfig", "TGClass_EGIS_LayerConfig"}, {13, "ReplaceDefaultVarnikQuery", "TG_PropertyBoolean"},
       {14, "DefaultVarnikQueryName", "TG_PropertyString"}, {15, "UserRestrictions", "TGClass_UserRestrictions"}});
}

}  // namespace

// The classes offered directly here are exactly those that RegisterQueryAttributes gives names to,
// so a new item class needs a line in both functions. Nothing at a call ties the ID constant to
// the class beside it; a mixed-up pair has to be found by reading.
void ProvideQueryClasses() {
  ProvideVarnikClass(kGQAndClassID, TGClass_GQAnd::StaticVarnikClass());
  ProvideVarnikClass(kGQAndsClassID, TGClass_GQAnds::StaticVarnikClass());
  ProvideVarnikClass(kGQOrClassID, TGClass_GQOr::StaticVarnikClass());
  ProvideVarnikClass(kGQWhereClassID, TGClass_GQWhere::StaticVarnikClass());
  ProvideVarnikClass(kGQSingleQueryClassID, TGClass_GQSingleQuery::StaticVarnikClass());
  ProvideVarnikClass(kGQSingleQueriesClassID, TGClass_GQSingleQueries::StaticVarnikClass());
  ProvideVarnikClass(kGQQueriesClassID, TGClass_GQQueries::StaticVarnikClass());
  ProvideVarnikClass(kGQQueryClassID, TGClass_GQQuery::StaticVarnikClass());
  ProvideVarnikClass(kGQTableClassID, TGClass_GQTable::StaticVarnikClass());
  ProvideVarnikClass(kGQTablesClassID, TGClass_GQTables::StaticVarnikClass());
  ProvideVarnikClass(kGQVisualClassID, TGClass_GQVisual::StaticVarnikClass());
  ProvideVarnikClass(kGQVisualsClassID, TGClass_GQVisuals::StaticVarnikClass());
  ProvideVarnikClass(kGQTemplateDefClassID, TGClass_GQTemplateDef::StaticVarnikClass());
  ProvideVarnikClass(kGQTemplateJoinClassID, TGClass_GQTemplateJoin::StaticVarnikClass());
  ProvideVarnikClass(kGQTemplateDestFieldsClassID, TGClass_GQTemplateDestFields::StaticVarnikClass());
  ProvideVarnikClass(kGQTemplateWhereFieldsClassID, TGClass_GQTemplateWhereFields::StaticVarnikClass());
  ProvideVarnikClass(kGQUserSQLClassID, TGClass_GQUserSQL::StaticVarnikClass());
  ProvideVarnikClass(kGQOrderClassID, TGClass_GQOrder::StaticVarnikClass());
  ProvideVarnikClass(kGQOrdersClassID, TGClass_GQOrders::StaticVarnikClass());
  ProvideVarnikClass(kGQResultFieldClassID, TGClass_GQResultField::StaticVarnikClass());
  ProvideVarnikClass(kGQResultFieldsClassID, TGClass_GQResultFields::StaticVarnikClass());
  // From here on other units offer their own classes. The SQL builder, for example, comes in
  // through ProvideQueryHelperClasses and needs no ID constant in this function.
  ProvideQueryConfigurationClasses();
  ProvideQueryResultClasses();
  ProvideFrameQueriesClasses();
  ProvideQueryHelperClasses();
  ProvideFrameQueryClasses();
  ProvideSystemQueryClasses();
  ProvideGISQueryClasses();
  ProvideVOMQueryClasses();
  ProvideDatabaseActionClasses();
  // Runs after all the offers above, so the names are attached when the item classes already have
  // their IDs.
  RegisterQueryAttributes();
}

// Kept apart from the class table: neither call here offers a class ID or registers a name
// directly, so start-up can run this step at its own point.
void RegisterQueryServices() {
  RegisterSystemQueryServices();
  RegisterDatabaseQueryModel();
}

}  // namespace varnik
