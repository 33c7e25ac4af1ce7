// The object-manager query (class ID 1331): runs an object query against a database and fills its
// result with the locations or measurement points found, and writes the SQL of a single query by
// its type, with every value from outside bound.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/tables/TableTypes.h"
#include "query/QueryHelper.h"
#include "query/QueryTypes.h"
#include "sql/BoundSql.h"

namespace varnik {

class IVarnikRecord;
class TGClass_Database;
class TGClass_GQQuery;
class TGClass_GQSingleQuery;
class TGClass_ObjectTypeDefinitions;
class TGClass_ProjectParams;
class TGClass_Table;
class TGClass_TableStructure;

// The record-macro translation of a result row onto a location object of the database; the
// location object registers it. Until then every macro answers empty, and the visible name of a
// row falls back to its last key column.
class IQueryRecordMacroTranslator {
 public:
  virtual ~IQueryRecordMacroTranslator() = default;
  virtual std::string TranslateRecordData(TGClass_Database& ADataBase, std::string_view AMacro,
                                          std::string_view AUnitSystem, const IVarnikRecord& ARecord,
                                          const TGClass_TableStructure* ATableStructure, std::int32_t ATransOpts) = 0;
};
// Null puts the neutral translator back; returns the one replaced.
std::unique_ptr<IQueryRecordMacroTranslator> RegisterQueryRecordMacroTranslator(
    std::unique_ptr<IQueryRecordMacroTranslator> ATranslator);
IQueryRecordMacroTranslator& QueryRecordMacroTranslator();

// The option value of the record translation for visible names.
inline constexpr std::int32_t kVisualMacroTransOpts = 16384;

class TGClass_GQVOMQuery : public TGClass_GQQueryHelper {
  VARNIK_CLASS_DECLARE()

 public:
  // The executed form: values from outside stand as " :Pn" markers whose values ABound receives.
  // AProjectID empty: database level.
  std::string GetExecuteSQL(TGClass_Database* ADataBase, TGClass_GQSingleQuery& AGQSingleQuery,
                            std::string_view AProjectID, TGQ_QueryResultType AResultType,
                            TGQ_QueryBuildSQLOptions QueryBuildSQLOptions, TBoundSql& ABound);
  // The literal form (display): the executed form with each marker replaced by its literal.
  std::string GetExecuteSQL(TGClass_Database* ADataBase, TGClass_GQSingleQuery& AGQSingleQuery,
                            std::string_view AProjectID, TGQ_QueryResultType AResultType,
                            TGQ_QueryBuildSQLOptions QueryBuildSQLOptions);

  // Whether a row must look for an object already in the result. ASQL is the statement.
  static bool NeedsDuplicateCheck(const TGClass_GQSingleQuery& AGQSingleQuery, std::string_view ASQL);

  // Runs one single query and adds its objects to the parent query's result. ProjectParams null:
  // database level.
  void ExecuteVOMSingleQuery(TGClass_Database& ADataBase, TGClass_GQSingleQuery& AGQSingleQuery,
                             const TGClass_ProjectParams* ProjectParams, TGQ_ParamsSourceOptions ParamsSourceOptions,
                             std::string_view AUnitSystem, TConvertValuesOptions ConvertValuesOptions);
  // Runs the whole query once (nothing when it ran already).
  void ExecuteVOMQuery(TGClass_Database& ADataBase, TGClass_GQQuery& AGQQuery,
                       const TGClass_ProjectParams* ProjectParams, TGQ_ParamsSourceOptions ParamsSourceOptions,
                       std::string_view AUnitSystem, TConvertValuesOptions ConvertValuesOptions);

  // A multi-line explanation of a single query: its road, the object types and tables it uses
  // and the fields it may ask; empty without parent query.
  static std::string GetHint(const TGClass_GQSingleQuery& AGQSingleQuery,
                             const TGClass_ObjectTypeDefinitions& ObjectTypeDefinitions);

  // The visible name of row ARow of a single query's result table; AKeyCount leading key columns.
  static std::string GetResultVisName(TGClass_Database& ADataBase, const TGClass_GQSingleQuery& AGQSingleQuery,
                                      TGClass_Table& ATable, std::int32_t ARow, std::int32_t AKeyCount,
                                      std::string_view AUnitSystem);

 private:
  void AddRows(TGClass_Database& ADataBase, TGClass_GQSingleQuery& AGQSingleQuery, TGClass_GQQuery& AQuery,
               const TGClass_ProjectParams* ProjectParams, TGClass_Table& ATable, bool ADuplicateCheck,
               bool ASequenceFollower, std::string_view AUnitSystem);
};

// QUERY_Execute's road (the query model's IQueryModel::ExecuteQuery): a temporary object-manager
// query runs AQuery, an object query, with the bits of the option sets. Anything else is refused.
void ExecuteObjectQuery(TGClass_Database& ADataBase, TG_Varnik& AQuery, const TG_Varnik* AProjectParams,
                        std::uint8_t AParamsSourceOptions, std::string_view AUnitSystem,
                        std::uint8_t AConvertValuesOptions);

// Offers the class for its class ID.
void ProvideVOMQueryClasses();

}  // namespace varnik
