// The SQL builder: table structures behind query names, select and FROM lists, user-template
// statements and the mapping of result columns.
#include "query/QueryHelper.h"

#include "core/model/ClassIdTable.h"
#include "model/tables/TableStructure.h"

namespace varnik {

VARNIK_CLASS_DEFINE(TGClass_GQQueryHelper, TG_Varnik, "TGClass_GQQueryHelper")

TGClass_GQQueryHelper::TGClass_GQQueryHelper() = default;
TGClass_GQQueryHelper::~TGClass_GQQueryHelper() = default;

void TGClass_GQQueryHelper::InitRuntime() {}
void TGClass_GQQueryHelper::FreeRuntime() {}
void TGClass_GQQueryHelper::ClearExternalTableStrucs() {}

bool TGClass_GQQueryHelper::FindQueryTableStructure(TGClass_Database*, std::string_view,
                                                    TGQ_DetectTableStructureOptions, std::string&, std::string&,
                                                    TGClass_TableStructure&) {
  return false;
}
bool TGClass_GQQueryHelper::TableStructureNeeded(TGClass_Database*, std::string_view,
                                                 TGQ_DetectTableStructureOptions, std::string&,
                                                 TGClass_TableStructure&) {
  return false;
}
bool TGClass_GQQueryHelper::FindFieldInTables(TGClass_Database*, std::string_view, const TStringList&,
                                              TGQ_DetectTableStructureOptions, std::string&, std::string&,
                                              TGClass_FieldDef*) {
  return false;
}
bool TGClass_GQQueryHelper::FieldDefNeeded(TGClass_Database*, std::string_view, TGQ_DetectTableStructureOptions,
                                           TGClass_FieldDef&) {
  return false;
}
bool TGClass_GQQueryHelper::FieldDefNeeded(TGClass_Database*, const TGClass_GQSingleQuery&, std::string_view,
                                           TGClass_FieldDef&, bool&) {
  return false;
}
bool TGClass_GQQueryHelper::FieldDefNeeded(TGClass_Database*, const TGClass_GQSingleQuery&, std::string_view,
                                           TGClass_FieldDef&) {
  return false;
}
std::string TGClass_GQQueryHelper::BuildSelectList(TGClass_Database*, const TGClass_GQSingleQuery&, bool,
                                                   TGQ_QueryResultType, TStringList&, TGQ_QueryBuildSQLOptions) {
  return {};
}
void TGClass_GQQueryHelper::GetFromTables(TGClass_Database*, const TGClass_GQSingleQuery&, TGQ_QueryResultType,
                                          TStringList&) {}
std::string TGClass_GQQueryHelper::BuildFromList(TGClass_Database*, const TStringList&) { return {}; }
std::string TGClass_GQQueryHelper::GetUserTemplateSQL(TGClass_Database*, TGClass_GQSingleQuery&,
                                                      TGQ_QueryDestNodeLevel, TGQ_QueryBuildSQLOptions,
                                                      TSQLGisParams*, TStringList*) {
  return {};
}
std::string TGClass_GQQueryHelper::GetUserTemplateSQL(TGClass_Database*, TGClass_GQSingleQuery&,
                                                      TGQ_QueryDestNodeLevel, TGQ_QueryBuildSQLOptions,
                                                      TSQLGisParams*, TStringList*, TBoundSql&) {
  return {};
}
void TGClass_GQQueryHelper::DetectResultTableStructure(TGClass_Database*, const TGClass_GQSingleQuery&,
                                                       std::string_view, TGClass_Table&, std::int32_t,
                                                       std::string_view, std::string_view) {}
void TGClass_GQQueryHelper::DetectResultFieldDefs(TGClass_Database*, TGClass_Table&, const TStringList&,
                                                  TGQ_DetectTableStructureOptions, std::int32_t, std::string_view,
                                                  std::string_view) {}
bool TGClass_GQQueryHelper::UserSQLTableStructure(TGClass_Database*, const TGClass_GQSingleQuery&,
                                                  TGClass_TableStructure&) {
  return false;
}
std::string TGClass_GQQueryHelper::ReplaceTypedParamsWithSamples(TGClass_Database*, std::string_view ASQL) {
  return std::string(ASQL);
}
std::string TGClass_GQQueryHelper::ReplaceObjectMacros(std::string_view ASQL, std::string_view) {
  return std::string(ASQL);
}
void TGClass_GQQueryHelper::MakeGoodTableStructureSQL(TGClass_Database*, const TGClass_GQTables&, TGClass_Table&,
                                                      TGoodTableStructureOptions) {}
void TGClass_GQQueryHelper::BuildTableParameters(TGClass_Database*, const TGClass_GQSingleQuery&,
                                                 TGClass_VarnikTree&, TLTO_BuildFieldListOptions, std::string_view) {}

void ProvideQueryHelperClasses() { ProvideVarnikClass(1330, TGClass_GQQueryHelper::StaticVarnikClass()); }

}  // namespace varnik
