// Map queries (class ID 1333): a user-template single query read into a table of object IDs,
// coordinates and result fields for a map layer; and the list of a single query's open
// parameters (1695, 1696) that a map layer asks its user for.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "core/model/Varnik.h"
#include "query/QueryHelper.h"

namespace varnik {

class TCollectionOptions;
class TGClass_Database;
class TGClass_GQSingleQuery;
class TGClass_Table;

// Class ID 1695: one open parameter of a single query.
class TGClass_QueryParameterInfo : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DataTypeIdent = 1, NameIdent, DisplayNameIdent, DefaultValueIdent, FilterOperatorIdent };

  void InitProperties() override;

  // The type letter of the parameter's field.
  std::string DataType() const { return GetPVString(DataTypeIdent); }
  void SetDataType(std::string_view value) { SetPVString(DataTypeIdent, value); }
  // The condition's field name (table + "." + field).
  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  std::string DisplayName() const { return GetPVString(DisplayNameIdent); }
  void SetDisplayName(std::string_view value) { SetPVString(DisplayNameIdent, value); }
  std::string DefaultValue() const { return GetPVString(DefaultValueIdent); }
  void SetDefaultValue(std::string_view value) { SetPVString(DefaultValueIdent, value); }
  // The condition text before ":?" ("=", ">=", …).
  std::string FilterOperator() const { return GetPVString(FilterOperatorIdent); }
  void SetFilterOperator(std::string_view value) { SetPVString(FilterOperatorIdent, value); }
};

// Class ID 1696.
class TGClass_QueryParameterInfos : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  // Null outside 0 to Count - 1.
  TGClass_QueryParameterInfo* ParameterInfo(std::int32_t index) const;
  TGClass_QueryParameterInfo* AddParameterInfo();
};

// Called with the final statement (markers in place, values bound apart); setting DoExecute
// to false keeps the rows from being read.
using TSQLExecuteEvent = std::function<void(const std::string& ASQLStatement, bool& DoExecute)>;

// Class ID 1333.
class TGClass_GQGISQuery : public TGClass_GQQueryHelper {
  VARNIK_CLASS_DECLARE()

 public:
  const TSQLExecuteEvent& OnBeforeExecuteSQL() const { return FOnBeforeExecuteSQL; }
  void SetOnBeforeExecuteSQL(TSQLExecuteEvent value) { FOnBeforeExecuteSQL = std::move(value); }

  // Fills ATable with the columns of the template's destination fields and result fields and,
  // unless the event vetoes, the rows. IsDBQuery: database level, else project level.
  // ProjectID is taken and not read: the parent query's TemplateObjID restricts. Default and
  // user joins raise; a user-SQL query, or one whose parameters are refused, has empty parts
  // and the database layer's error passes on. An open required parameter raises before
  // anything is sent. The answer is true whenever the operation returns.
  bool GetGISResultTable(TGClass_Database* ADataBase, TGClass_GQSingleQuery& AGQSingleQuery,
                         std::string_view ProjectID, TGClass_Table& ATable, bool IsDBQuery);

  // The values of the statement of the last call, which the single query's LastExecuteSQL
  // holds with its markers.
  const TBoundSql& LastExecuteValues() const { return FLastExecuteValues; }

  // The select names as the structure reads them: a name holding " AS " (ASCII case ignored)
  // cut to the text after its first one; joined with ",".
  static std::string SelectNamesForStructure(const TStringList& ASelectNames);

 private:
  // The parts stay empty without a parent query, for user SQL and for refused parameters.
  void BuildStatementParts(TGClass_Database* ADataBase, TGClass_GQSingleQuery& AGQSingleQuery, bool IsDBQuery,
                           TSQLGisParams& AParts, TStringList& ASelectNames);

  TSQLExecuteEvent FOnBeforeExecuteSQL;
  TBoundSql FLastExecuteValues;
};

// Offers the classes for their class IDs.
void ProvideGISQueryClasses();

}  // namespace varnik
