// The SQL builder (class ID 1330): finds the structures behind the table and field names of a
// query, builds select lists, FROM lists and user-template statements, and maps result columns
// back to field definitions. The executing query classes derive from it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "core/text/StringList.h"
#include "model/tables/TableTypes.h"
#include "query/QueryTypes.h"
#include "sql/BoundSql.h"

namespace varnik {

class TGClass_Database;
class TGClass_FieldDef;
class TGClass_GQAnd;
class TGClass_GQQuery;
class TGClass_GQSingleQuery;
class TGClass_GQTables;
class TGClass_MeasurementDescription;
class TGClass_Table;
class TGClass_TableStructure;
class TGClass_TableStructures;
class TGClass_VarnikTree;

// What the template builder hands to map queries. Where holds " :Pn" markers whose values are
// WhereValues; the other texts hold none.
struct TSQLGisParams {
  std::string Select;
  std::string From;
  std::string Where;
  std::string XField;
  std::string YField;
  std::string INVIDField;
  std::string EPSGField;
  TBoundSql WhereValues;
};

// Bits of the detect options of DetectResultTableStructure / DetectResultFieldDefs.
inline constexpr std::int32_t kDetectRenameLongNames = 1;
inline constexpr std::int32_t kDetectCopyParamViews = 2;

// The text sample of typed "%STRING" placeholders.
inline constexpr std::string_view kTypedParamTextSample = "AA";

class TGClass_GQQueryHelper : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_GQQueryHelper();
  ~TGClass_GQQueryHelper() override;

  void InitRuntime() override;
  void FreeRuntime() override;

  // ---- Structure cache ----
  void ClearExternalTableStrucs();
  // The cache itself, for inspection; change it only through ClearExternalTableStrucs.
  const TGClass_TableStructures* ExternalTableStrucs() const { return FExternalTableStrucs.get(); }

  // ---- Table and field look-ups ----
  // ATableStructure is assigned a copy of the structure found.
  bool FindQueryTableStructure(TGClass_Database* ADataBase, std::string_view ATableName,
                               TGQ_DetectTableStructureOptions AOptions, std::string& ADisplayName,
                               std::string& ADatTypeDesc, TGClass_TableStructure& ATableStructure);
  bool TableStructureNeeded(TGClass_Database* ADataBase, std::string_view ATableName,
                            TGQ_DetectTableStructureOptions AOptions, std::string& ADatTypeDesc,
                            TGClass_TableStructure& ATableStructure);
  // ADataField may be null.
  bool FindFieldInTables(TGClass_Database* ADataBase, std::string_view AFieldName, const TStringList& ATables,
                         TGQ_DetectTableStructureOptions AOptions, std::string& ATableName,
                         std::string& ADatTypeDesc, TGClass_FieldDef* ADataField);

  bool FieldDefNeeded(TGClass_Database* ADataBase, std::string_view ATabFieldName,
                      TGQ_DetectTableStructureOptions DetectTableStructureOptions, TGClass_FieldDef& DataField);
  bool FieldDefNeeded(TGClass_Database* ADataBase, const TGClass_GQSingleQuery& AGQSingleQuery,
                      std::string_view ATabFieldName, TGClass_FieldDef& DataField, bool& FieldFunctionDetected);
  bool FieldDefNeeded(TGClass_Database* ADataBase, const TGClass_GQSingleQuery& AGQSingleQuery,
                      std::string_view ATabFieldName, TGClass_FieldDef& DataField);

  // ---- Statements ----
  std::string BuildSelectList(TGClass_Database* ADataBase, const TGClass_GQSingleQuery& AGQSingleQuery,
                              bool AProjectLevel, TGQ_QueryResultType AResultType, TStringList& ASelectNames,
                              TGQ_QueryBuildSQLOptions AOptions);
  // EVarnikError 2414 for a measurement-point result without a table carrying INVID.
  void GetFromTables(TGClass_Database* ADataBase, const TGClass_GQSingleQuery& AGQSingleQuery,
                     TGQ_QueryResultType AResultType, TStringList& ATableNames);
  std::string BuildFromList(TGClass_Database* ADataBase, const TStringList& ATableNames);

  // The literal form: stored conditions and run-time values as literals (preview, display).
  std::string GetUserTemplateSQL(TGClass_Database* ADataBase, TGClass_GQSingleQuery& AGQSingleQuery,
                                 TGQ_QueryDestNodeLevel DestNodeLevel, TGQ_QueryBuildSQLOptions QueryBuildSQLOptions,
                                 TSQLGisParams* ASQLParamList, TStringList* AVarnikFieldNames);
  // The executed form: every value from outside stands as a marker whose value ABound receives.
  std::string GetUserTemplateSQL(TGClass_Database* ADataBase, TGClass_GQSingleQuery& AGQSingleQuery,
                                 TGQ_QueryDestNodeLevel DestNodeLevel, TGQ_QueryBuildSQLOptions QueryBuildSQLOptions,
                                 TSQLGisParams* ASQLParamList, TStringList* AVarnikFieldNames, TBoundSql& ABound);

  // ---- Result columns ----
  void DetectResultTableStructure(TGClass_Database* ADataBase, const TGClass_GQSingleQuery& AGQSingleQuery,
                                  std::string_view ASQL, TGClass_Table& AResultTable, std::int32_t ADetectOptions,
                                  std::string_view ASelectNames, std::string_view ASeparator);
  void DetectResultFieldDefs(TGClass_Database* ADataBase, TGClass_Table& AResultTable, const TStringList& ATables,
                             TGQ_DetectTableStructureOptions AOptions, std::int32_t ADetectOptions,
                             std::string_view ASelectNames, std::string_view ASeparator);
  bool UserSQLTableStructure(TGClass_Database* ADataBase, const TGClass_GQSingleQuery& AGQSingleQuery,
                             TGClass_TableStructure& ATableStructure);
  std::string ReplaceTypedParamsWithSamples(TGClass_Database* ADataBase, std::string_view ASQL);
  // EVarnikError 5931 for an INVID outside the object-ID rule (empty allowed).
  static std::string ReplaceObjectMacros(std::string_view ASQL, std::string_view AINVID);

  // ---- Publications and layouts ----
  void MakeGoodTableStructureSQL(TGClass_Database* ADataBase, const TGClass_GQTables& AGQTables,
                                 TGClass_Table& ADataBaseTable, TGoodTableStructureOptions AGoodTableStructureOptions);
  void BuildTableParameters(TGClass_Database* ADataBase, const TGClass_GQSingleQuery& AGQSingleQuery,
                            TGClass_VarnikTree& ATree, TLTO_BuildFieldListOptions ATVOptions,
                            std::string_view AUnitSystem);

  // ---- Query parameters and templates (QueryParameters.cpp, QueryTemplates.cpp) ----
  // (begin of the parameter and template block)
  // Run-time values of parameter conditions (QueryParameters.cpp). Without a host handler
  // (the server has none) every question to the host answers false.
  // True when the single query may run.
  bool ParamsNeeded(TGClass_Database* ADataBase, TGClass_GQSingleQuery& AGQSingleQuery,
                    TGQ_ParamsSourceOptions ParamsSourceOptions);
  // True when the sequence of the query may run.
  bool CheckSequenceParams(TGClass_Database* ADataBase, TGClass_GQQuery& AGQQuery,
                           TGQ_ParamsSourceOptions ParamsSourceOptions);
  // Gives the open parameter conditions, in order, the values of the lines ("name=value") by
  // position; a value that is refused raises and assigns nothing.
  void AssignExternalParams(TGClass_Database* ADataBase, TGClass_GQSingleQuery& AGQSingleQuery,
                            const TStringList& AQueryParams);
  // Gives one condition its value (UsedDefault unless it has one). A value that does not read as
  // VarnikFieldType, or an IN value that is no list of numbers and text literals, raises naming
  // the field and assigns nothing.
  void AssignDefaultParamValue(TGClass_Database* ADataBase, TGClass_GQAnd& AGQAnd, TVarnikFieldType VarnikFieldType,
                               std::string_view UsedDefault);
  // The executed form: each typed placeholder of a line becomes a marker whose value ABound
  // receives; the statement must be one statement (11181).
  std::string AssignUserSQLQueryParams(TGClass_Database* ADataBase, const TStringList& AQueryParams,
                                       std::string_view AUserSQL, TBoundSql& ABound);
  // The literal form of the same, for display.
  std::string AssignUserSQLQueryParams(TGClass_Database* ADataBase, const TStringList& AQueryParams,
                                       std::string_view AUserSQL);
  // The conditions as readable lines; "----" without any.
  std::string GetConditionDescription(TGClass_Database* ADataBase, TGClass_GQSingleQuery& AGQSingleQuery);
  // Default values (tsqps_DefaultValue) or last values and operators into the open conditions.
  void AssignSourceParamValues(TGClass_Database* ADataBase, TGClass_GQSingleQuery& AGQSingleQuery,
                               TGQ_ParamsSourceOptions ParamsSourceOptions);
  // The type of the field behind the name; text when unknown or under a field function.
  TVarnikFieldType GetParamFieldType(TGClass_Database* ADataBase, const TGClass_GQSingleQuery& AGQSingleQuery,
                                     std::string_view AFieldName);
  // The field of the first parameter condition that would enter the WHERE text without the value
  // it was filled from (required and open, or given as SQL text only); empty when none.
  static std::string OpenRequiredParamField(const TGClass_GQSingleQuery& AGQSingleQuery);
  // Raises 11162 naming that field: the executors call it before any statement is sent.
  static void CheckRequiredParams(const TGClass_GQSingleQuery& AGQSingleQuery);
  // (end of the parameter and template block)

 private:
  TGClass_TableStructure* CachedStructure(std::string_view AKey);
  TGClass_TableStructure* CacheStructure(const TGClass_TableStructure& AStructure);
  bool FindMeasurementTableStructure(const TGClass_MeasurementDescription& AMeasurements, std::string_view AUpperName,
                                     std::string_view ATail, std::string& ADisplayName, std::string& ADatTypeDesc,
                                     TGClass_TableStructure& ATableStructure);
  std::string BuildUserTemplateSQL(TGClass_Database* ADataBase, TGClass_GQSingleQuery& AGQSingleQuery,
                                   TGQ_QueryDestNodeLevel DestNodeLevel, TGQ_QueryBuildSQLOptions AOptions,
                                   TSQLGisParams* ASQLParamList, TStringList* AVarnikFieldNames, TBoundSql* ABound);
  void BuildPositionList(TGClass_Database* ADataBase, const TStringList& ATables,
                         TGQ_DetectTableStructureOptions AOptions, TStringList& APositions);
  void TakeSourceDefinition(TGClass_Database* ADataBase, TGClass_FieldDef& AField, const TGClass_FieldDef& ASource,
                            std::string_view ALongPrefix, bool ANegativeAllowed, std::int32_t ADetectOptions);

  std::unique_ptr<TGClass_TableStructures> FExternalTableStrucs;
};

// Offers the class for its class ID.
void ProvideQueryHelperClasses();

}  // namespace varnik
