// The frame-query executor (class ID 1332): applies a request's portal parameters to the frame
// queries of a layout and reads the result of a frame query for the object a frame shows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/StringList.h"
#include "core/util/FieldTypes.h"
#include "model/tables/TableTypes.h"
#include "query/LoadedResults.h"
#include "query/QueryHelper.h"
#include "query/QueryTypes.h"
#include "sql/BoundSql.h"
#include "sql/SqlDialect.h"

namespace varnik {

class TGClass_GQSingleQueries;
class TGClass_GQSingleQuery;
class TGClass_GQTemplateDef;
class TGClass_Table;
class TGClass_TableStructure;

// One portal query of a request: the name of a frame query and its "name=value" lines.
struct TFramePortalQuery {
  std::string QueryName;
  TStringList QueryParams;
};

// The texts of a frame statement: Select and Order from the select building, Where the object
// condition and the conditions (markers bound in Values).
struct TFrameSelect {
  std::string Select;
  std::string Order;
};

class TGClass_GQFrameQuery : public TGClass_GQQueryHelper {
  VARNIK_CLASS_DECLARE()

 public:
  // Clears the portal members, run-time values and loaded results of every frame query, then
  // applies the portal queries (may be null) and the default values. "BuildMesdataQuery" and
  // "QueryExt" are checked for all portal queries before anything changes (11171).
  void SetFrameQueriesParams(TGClass_Database* ADataBase, TGClass_GQSingleQueries& AFrameQueries,
                             const std::vector<TFramePortalQuery>* APortalQueries);

  // The result of the frame query for the object, read once and kept in LoadedResults; null for
  // single queries that are neither user SQL nor user templates. An object ID outside the
  // object-ID rule (5931) and an open required parameter (11162) refuse before anything is sent.
  // A result for an object of a hidden project has no rows. Errors leave LoadedResults as it was.
  TLoadedSingleQueryResult* CurrentFrameResultNeeded(TGClass_Database* ADataBase, TGClass_GQSingleQuery& AGQSingleQuery,
                                                     TGQResultObjectType ActFrameObjectType,
                                                     std::string_view ActFrameObjectID, const TStringList* AFieldList,
                                                     bool UseDistinct, std::string_view AUnitSystem,
                                                     TConvertValuesOptions AConvertValuesOptions);

  // "BuildMesdataQuery" and "BuildObjectQuery": the single query becomes a data-type or
  // object-type query. Values are checked by the caller.
  void PreparePortalObjectQuery(TGClass_Database* ADataBase, TGClass_GQSingleQuery& AQuery,
                                const TStringList& AParams);

  // The portal field names resolved into ASelectNames; ARequested receives the names the
  // result keeps.
  void ResolvePortalFields(TGClass_Database* ADataBase, TGClass_GQSingleQuery& AQuery,
                           TStringList& ASelectNames, TStringList& ARequested);
  // Select and order texts from the names (the orders are appended to them); a name enters only
  // through a structure of the single query's tables.
  TFrameSelect BuildFrameSelectList(TGClass_Database* ADataBase, TGClass_GQSingleQuery& AQuery,
                                    TStringList* ANames);

  // The statement of a user-template frame query; the structure form stops before the WHERE.
  // The object condition and the values of the conditions stand as markers bound in ABound.
  std::string BuildFrameSQL(TGClass_Database* ADataBase, TGClass_GQSingleQuery& AQuery,
                            TGQResultObjectType ActFrameObjectType, std::string_view ActFrameObjectID,
                            const TFrameSelect& ASelect, bool UseDistinct, bool AStructureOnly,
                            TBoundSql& ABound);
  // The user statement with the object macros replaced and the typed placeholders as markers
  // bound in ABound; one statement only (11181).
  std::string BuildFrameUserSQL(TGClass_Database* ADataBase, const TGClass_GQSingleQuery& AQuery,
                                std::string_view ActFrameObjectID, TBoundSql& ABound);
  // Table type 11: the result becomes the rows of the data sequence its first row names.
  void LoadDataSequenceResult(TGClass_Database* ADataBase, const TGClass_GQSingleQuery& AQuery, TGClass_Table& AResult);

 private:
  // "BuildObjectQuery": the single query becomes the object type's standard template.
  void PrepareObjectTemplateQuery(TGClass_Database* ADataBase, TGClass_GQSingleQuery& AQuery,
                                  const TStringList& AParams);
  // Hidden projects: rows of hidden projects, and every row for an object of one, go.
  void RemoveHiddenRows(TGClass_Database* ADataBase, const TGClass_GQSingleQuery& AQuery,
                        std::string_view ActFrameObjectID, TGClass_Table& AResult);
  std::unique_ptr<TGClass_Table> ReadFrameResult(TGClass_Database* ADataBase, TGClass_GQSingleQuery& AQuery,
                                                 TGQResultObjectType ActFrameObjectType,
                                                 std::string_view ActFrameObjectID, const TFrameSelect& ASelect,
                                                 bool UseDistinct, std::string_view AUnitSystem,
                                                 TConvertValuesOptions AConvertValuesOptions);
  bool StructureOf(TGClass_Database* ADataBase, const TGClass_GQSingleQuery& AQuery, std::string_view ATable,
                   TGClass_TableStructure& AStructure);
};

// EVarnikError 11171 naming AParamName unless AValue holds only ASCII letters, digits and "_":
// these values become part of a table name.
void CheckPortalTableNamePart(std::string_view AParamName, std::string_view AValue);

// PortalFieldList := the values of the lines whose name starts with "Fld" (any case); none when
// there is no such value.
void SetPortalFieldList(TGClass_GQSingleQuery& AQuery, const TStringList& AParams);

// Run-time values from "Param" + k, k counting the parameter conditions of each group from 1;
// AFieldType gives a condition's field type. A value that does not read as its type raises
// before this query's values change. User SQL keeps the lines for its typed placeholders.
void SetPortalParams(TGClass_GQSingleQuery& AQuery, const TStringList& AParams, const TSqlDialect& ADialect,
                     const std::function<TVarnikFieldType(const std::string&)>& AFieldType);

// The single query reads ATableName of a measurement data type: INVID required, SMPDATE range
// open, sorted by SMPDATE (and SMPTIME when AAddTimeSort).
void PrepareMesdataQuery(TGClass_GQSingleQuery& AQuery, std::string_view ATableName, bool AAddTimeSort);

// The object condition of a frame statement for the destination fields of ATemplate, empty when
// they do not define one; the ID is checked by the object-ID rule, the LOCID part read as an
// integer (EConvertError otherwise). Values stand as markers bound in ABound.
std::string FrameObjectCondition(const TGClass_GQTemplateDef& ATemplate, TGQResultObjectType AObjectType,
                                 std::string_view AObjectID, TBoundSql& ABound);

// Deletes the rows of a project in AHiddenProjects (sorted); the project column is named like
// ADestPRJIDField, else like ADestINVIDField (its first 6 characters), "." read as ":".
void RemoveHiddenProjectRows(TGClass_Table& AResult, std::string_view ADestPRJIDField,
                             std::string_view ADestINVIDField, const TStringList& AHiddenProjects);

// The generic register columns (G + ":" + field) of table type 8, 9 or 10 copied from the object
// type's own table AObjectTable; only fields in ARequested unless it is empty.
void AddRegistrationFields(TGClass_Table& AResult, std::int32_t ATableType, std::string_view AObjectTable,
                           const TStringList& ARequested);

// Removes the columns whose name, ":" read as ".", is not in ARequested (nothing when empty).
void RemoveUnrequestedFields(TGClass_Table& AResult, const TStringList& ARequested);

// Offers the class for its class ID.
void ProvideFrameQueryClasses();

}  // namespace varnik
