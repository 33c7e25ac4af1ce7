// The frame-query executor: frame statements, their object condition and the post-processing
// of a frame result.
#include "query/FrameQuery.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/text/ConvertError.h"
#include "core/text/SqlFragments.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "query/ObjectQuery.h"
#include "database/model/Database.h"
#include "core/app/MethodRestrictions.h"
#include "core/model/NamedTree.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStructure.h"
#include "query/ObjectIdRule.h"
#include "query/SingleQuery.h"
#include "query/WhereConditions.h"
#include "sql/DdlCommands.h"

namespace varnik {

namespace {

constexpr std::size_t kProjectIDLength = 6;
constexpr std::size_t kLocationIDOffset = 6;
constexpr std::size_t kLocationIDLength = 4;

std::string FieldPart(std::string_view name) {
  const std::size_t dot = name.find('.');
  return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

std::string DotsToColons(std::string text) {
  std::replace(text.begin(), text.end(), '.', ':');
  return text;
}

std::string ColonsToDots(std::string text) {
  std::replace(text.begin(), text.end(), ':', '.');
  return text;
}

std::int32_t ResultFieldIndex(const TGClass_Table& table, std::string_view name) {
  const TGClass_FieldDefs* fields = table.GetFieldDefs();
  for (std::int32_t i = 0; i < fields->FieldCount(); ++i)
    if (SameTextAscii(fields->FieldDef(i)->Field_Name(), name)) return i;
  return -1;
}

bool ContainsAscii(const TStringList& list, std::string_view name) {
  for (std::int32_t i = 0; i < list.Count(); ++i)
    if (SameTextAscii(list[i], name)) return true;
  return false;
}

constexpr std::int32_t kDataSequenceRegister = 10;
constexpr std::int32_t kDataSequenceValues = 11;

// The generic register table of table types 8 to 10; empty for other types.
std::string RegisterTableName(std::int32_t ATableType) {
  switch (ATableType) {
    case 8: return VDO_GetPrefixTabName("LOC_FILREG");
    case 9: return VDO_GetPrefixTabName("LOC_PRBREG");
    case 10: return VDO_GetPrefixTabName("LOC_SNDREG");
    default: return {};
  }
}

std::string ObjectTypeTableDesc(TGClass_Database* ADataBase, std::string_view AObjectType, std::int32_t ATableType) {
  if (ADataBase == nullptr || ADataBase->ObjectTypeDefinitions == nullptr || AObjectType.empty()) return {};
  return ADataBase->ObjectTypeDefinitions->FindObjectTypeDataStructureDesc(AObjectType, ATableType);
}

// The object type's own table of that type ("LOC_" + descriptor, prefixed); empty without one.
std::string ObjectTypeTableName(TGClass_Database* ADataBase, std::string_view AObjectType, std::int32_t ATableType) {
  const std::string desc = ObjectTypeTableDesc(ADataBase, AObjectType, ATableType);
  return desc.empty() ? std::string() : VDO_GetPrefixTabName("LOC_" + desc);
}

// The data-sequence ID field of the object type's sequence register, or "SNDID" without one;
// ASeparator "." names it in SQL, ":" as a result column.
std::string SequenceIDField(TGClass_Database* ADataBase, std::string_view AObjectType, std::string_view ASeparator) {
  const std::string table = ObjectTypeTableName(ADataBase, AObjectType, kDataSequenceRegister);
  return table.empty() ? std::string("SNDID") : table + std::string(ASeparator) + "SNDID";
}

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_GQFrameQuery, TGClass_GQQueryHelper, "TGClass_GQFrameQuery")

// ---- Object condition ----

std::string FrameObjectCondition(const TGClass_GQTemplateDef& ATemplate, TGQResultObjectType AObjectType,
                                 std::string_view AObjectID, TBoundSql& ABound) {
  if (AObjectID.empty()) return {};
  CheckObjectIDChars(AObjectID);
  const TGClass_GQTemplateDestFields* dest = ATemplate.TemplateDestFields();
  // " = " and the marker's own blank: the literal form reads "F = 'X'", as the stored texts do.
  if (AObjectType == tmofot_location && ATemplate.Dest_PRJIDLOCID_Defined()) {
    const std::string digits(AObjectID.substr(std::min(AObjectID.size(), kLocationIDOffset), kLocationIDLength));
    std::int32_t locID = 0;
    if (!TryParseInt32(digits, locID)) throw EConvertError("'" + digits + "' is not a valid integer value");
    const std::string prjMarker = ABound.AddText(AObjectID.substr(0, kProjectIDLength), varnft_Text, "PRJ_ID");
    const std::string locMarker = ABound.AddText(std::to_string(locID), varnft_Int, "LOCID");
    return "(" + dest->Field(TGClass_GQTemplateDestFields::DestPRJIDFieldIdent) + " = " + prjMarker + ") AND (" +
           dest->Field(TGClass_GQTemplateDestFields::DestLOCIDFieldIdent) + " = " + locMarker + ")";
  }
  if (ATemplate.Dest_INVID_Defined())
    return "(" + dest->Field(TGClass_GQTemplateDestFields::DestINVIDFieldIdent) + " = " +
           ABound.AddText(AObjectID, varnft_Text, "INVID") + ")";
  return {};
}

// ---- The executor ----

void TGClass_GQFrameQuery::SetFrameQueriesParams(TGClass_Database* ADataBase, TGClass_GQSingleQueries& AFrameQueries,
                                                 const std::vector<TFramePortalQuery>* APortalQueries) {
  if (APortalQueries != nullptr)
    for (const TFramePortalQuery& portal : *APortalQueries) {
      CheckPortalTableNamePart("BuildMesdataQuery", portal.QueryParams.Values("BuildMesdataQuery"));
      CheckPortalTableNamePart("QueryExt", portal.QueryParams.Values("QueryExt"));
    }
  // Nothing of an earlier request carries over.
  for (std::int32_t i = 0; i < AFrameQueries.Count(); ++i) {
    TGClass_GQSingleQuery* query = AFrameQueries.SingleQueryAt(i);
    if (query == nullptr) continue;
    query->PortalFieldList.reset();
    query->PortalQueryParams.reset();
    query->PortalObjectType.clear();
    query->PortalObjectQueryType = -1;
    query->ClearLoadedResults();
    if (TGClass_GQWhere* where = query->Where()) {
      where->ClearParams();
      for (std::int32_t o = 0; o < where->OrCount(); ++o)
        for (std::int32_t a = 0; a < where->OrAt(o)->AndCount(); ++a)
          if (TGClass_GQAnd* condition = where->OrAt(o)->AndAt(a)) condition->FinalOperator.clear();
    }
  }
  if (APortalQueries != nullptr) {
    const TSqlDialect dialect =
        ADataBase != nullptr && ADataBase->VDODatabase ? ADataBase->VDODatabase->Dialect() : TSqlDialect{};
    for (const TFramePortalQuery& portal : *APortalQueries) {
      TGClass_GQSingleQuery* query = AFrameQueries.FindQuery(portal.QueryName);
      if (query == nullptr) continue;
      PreparePortalObjectQuery(ADataBase, *query, portal.QueryParams);
      SetPortalFieldList(*query, portal.QueryParams);
      SetPortalParams(*query, portal.QueryParams, dialect, [&](const std::string& fieldName) {
        return GetParamFieldType(ADataBase, *query, fieldName);
      });
    }
  }
  for (std::int32_t i = 0; i < AFrameQueries.Count(); ++i)
    if (TGClass_GQSingleQuery* query = AFrameQueries.SingleQueryAt(i))
      AssignSourceParamValues(ADataBase, *query, TGQ_ParamsSourceOptions{tsqps_DefaultValue});
}

void TGClass_GQFrameQuery::PreparePortalObjectQuery(TGClass_Database* ADataBase, TGClass_GQSingleQuery& AQuery,
                                                    const TStringList& AParams) {
  AQuery.PortalObjectQueryType = -1;
  AQuery.PortalObjectType = AParams.Values("BuildObjectQuery");
  if (!AQuery.PortalObjectType.empty()) {
    PrepareObjectTemplateQuery(ADataBase, AQuery, AParams);
    return;
  }
  const std::string dataType = AParams.Values("BuildMesdataQuery");
  // Checked to ASCII before: bytes are characters.
  if (dataType.size() != 3) return;
  const std::string table = VDO_GetPrefixTabName("MES_" + dataType + "TAB01") + AParams.Values("QueryExt");
  bool timeSort = false;
  if (ADataBase != nullptr)
    if (const auto* description = dynamic_cast<const TGClass_MeasurementDescription*>(ADataBase->MeasurementDescription.get()))
      if (const TGClass_MeasurementDataType* found = description->DATATYPE_COMPLEX_FindDataType(dataType))
        timeSort = !found->INFO_UseTimeStamp();
  PrepareMesdataQuery(AQuery, table, timeSort);
}

void TGClass_GQFrameQuery::PrepareObjectTemplateQuery(TGClass_Database* ADataBase, TGClass_GQSingleQuery& AQuery,
                                                      const TStringList& AParams) {
  std::int32_t tableType = 1;
  if (!TryParseInt32(AParams.Values("ObjectQueryType"), tableType)) tableType = 1;
  AQuery.PortalObjectQueryType = tableType;
  // The standard templates live in a scratch query and tree, freed on leaving.
  auto scratch = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  scratch->SetQueryResultType(gqqrt_loc);
  auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  PrepareTemplates(ADataBase, *scratch, *tree, {});
  const std::string& objectType = AQuery.PortalObjectType;
  const TGClass_GQSingleQuery* found =
      tableType == kDataSequenceValues
          ? scratch->FindObjectDataQueryTemplate(objectType, "", kDataSequenceRegister)
          : scratch->FindObjectDataQueryTemplate(objectType, AParams.Values("TAB_DESC"), tableType);
  if (found == nullptr) return;
  AQuery.Tables()->AssignClass(found->Tables());
  AQuery.TemplateDef()->AssignClass(found->TemplateDef());
  const std::string registry = VDO_GetPrefixTabName("LOC_LOCREG");
  AQuery.Where()->Clear();
  TGClass_GQOr* group = AQuery.Where()->AddOr();
  group->AddAnd(registry + ".PRJ_ID", "=:?", false);
  group->AddAnd(registry + ".INVID", "=:?", false);
  if (tableType != kDataSequenceValues) return;
  std::int32_t sequenceID = 1;
  if (!TryParseInt32(AParams.Values("SNDID"), sequenceID)) sequenceID = 1;
  group->AddAnd(SequenceIDField(ADataBase, objectType, "."), "=" + std::to_string(sequenceID), true);
}

void TGClass_GQFrameQuery::ResolvePortalFields(TGClass_Database* ADataBase, TGClass_GQSingleQuery& AQuery,
                                               TStringList& ASelectNames, TStringList& ARequested) {
  if (!AQuery.PortalFieldList.has_value()) return;
  TStringList& fields = *AQuery.PortalFieldList;
  TStringList tables;
  AQuery.Tables()->GetTableNames(tables);
  for (std::int32_t i = 0; i < fields.Count(); ++i) {
    const std::string name = fields[i];
    std::string entry = name;
    if (name.find('.') != std::string::npos) {
      ARequested.Add(name);
      const std::string generic = RegisterTableName(AQuery.PortalObjectQueryType);
      if (!generic.empty() && SameTextAscii(TablePartOrName(name), generic)) {
        const std::string own = ObjectTypeTableName(ADataBase, AQuery.PortalObjectType, AQuery.PortalObjectQueryType);
        if (!own.empty()) entry = own + "." + FieldPart(name);
      }
    } else {
      std::string table;
      std::string dataType;
      if (FindFieldInTables(ADataBase, name, tables, AQuery.DetectTableStructureOptions(), table, dataType, nullptr)) {
        if (!table.empty()) entry = table + "." + name;
        ARequested.Add(dataType.empty() ? entry : dataType + "." + name);
      }
    }
    fields.Put(i, entry);
    if (!ContainsAscii(ASelectNames, entry)) ASelectNames.Add(entry);
  }
}

TFrameSelect TGClass_GQFrameQuery::BuildFrameSelectList(TGClass_Database* ADataBase, TGClass_GQSingleQuery& AQuery,
                                                        TStringList* ANames) {
  TFrameSelect result;
  if (ANames == nullptr || AQuery.QueryType() == gqsqt_UserSQL) return result;
  AQuery.Orders()->AddToSelectList(false, *ANames);
  TStringList remembered;
  for (std::int32_t i = 0; i < ANames->Count(); ++i) {
    std::string table = TablePartOrName((*ANames)[i]);
    const std::string field = FieldPart((*ANames)[i]);
    if (table.size() == 3)
      if (std::string full = AQuery.Tables()->GetFullMESTableName("VARNIK", table); !full.empty()) table = full;
    // Only a table of the single query with a known structure lets a name in.
    if (!AQuery.Tables()->HasTable(table)) continue;
    auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
    if (!StructureOf(ADataBase, AQuery, table, *structure)) continue;
    const TGClass_FieldDefs* defs = structure->GetFieldDefs();
    for (std::int32_t f = 0; f < defs->FieldCount(); ++f) {
      const std::string name = defs->FieldDef(f)->Field_Name();
      if (field != "*" && !SameTextAscii(name, field)) continue;
      const std::string entry = table + "." + name;
      result.Select += (result.Select.empty() ? "" : ",") + entry;
      remembered.Add(entry);
    }
  }
  if (!result.Select.empty()) {
    result.Order = AQuery.GetVisualAndOrderOrderBy(false, remembered);
    return result;
  }
  result.Select = "*";
  if (AQuery.Tables()->Count() > 0) {
    const std::string first = AQuery.Tables()->TableAt(0)->TableName();
    auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
    if (StructureOf(ADataBase, AQuery, first, *structure) && structure->GetFieldDefs()->FieldCount() > 0)
      result.Select = first + "." + structure->GetFieldDefs()->FieldDef(0)->Field_Name();
  }
  return result;
}

bool TGClass_GQFrameQuery::StructureOf(TGClass_Database* ADataBase, const TGClass_GQSingleQuery& AQuery,
                                       std::string_view ATable, TGClass_TableStructure& AStructure) {
  std::string dataType;
  // A table the engine cannot describe is dropped from the select text, not an error.
  try {
    return TableStructureNeeded(ADataBase, ATable, AQuery.DetectTableStructureOptions(), dataType, AStructure);
  } catch (const std::exception&) {
    return false;
  }
}

std::string TGClass_GQFrameQuery::BuildFrameSQL(TGClass_Database* ADataBase, TGClass_GQSingleQuery& AQuery,
                                                TGQResultObjectType ActFrameObjectType,
                                                std::string_view ActFrameObjectID, const TFrameSelect& ASelect,
                                                bool UseDistinct, bool AStructureOnly, TBoundSql& ABound) {
  CheckObjectIDChars(ActFrameObjectID);
  std::string sql = "SELECT ";
  if (ASelect.Select.empty())
    sql += AQuery.Tables()->TablesSelectAll();
  else
    sql += (UseDistinct ? "DISTINCT " : "") + ASelect.Select;
  sql += " FROM " + AQuery.TemplateJoin()->From();
  if (!AStructureOnly) {
    std::string where =
        AQuery.GetUserTemplateObjIDWhere(AQuery.ParentNodeType, AQuery.ParentTemplateObjID, false, ABound);
    const std::string condition =
        FrameObjectCondition(*AQuery.TemplateDef(), ActFrameObjectType, ActFrameObjectID, ABound);
    if (!condition.empty()) where = where.empty() ? condition : where + " AND " + condition;
    TGQ_QueryBuildSQLOptions options;
    options.Include(qbusqlo_Execute);
    where = AQuery.AppendWhere(where, options, ABound);
    if (!where.empty()) sql += " WHERE " + where;
    const std::string order = ASelect.Select.empty() ? AQuery.GetVisualAndOrderOrderBy(false) : ASelect.Order;
    if (!order.empty()) sql += "  ORDER BY " + order;
  }
  const std::string owner =
      ADataBase != nullptr && ADataBase->VDODatabase ? ADataBase->VDODatabase->DBOwner() : std::string();
  if (!owner.empty()) sql = AQuery.Tables()->AddDBOwnerNames(owner, sql);
  return ReplaceObjectMacros(sql, ActFrameObjectID);
}

// ---- The result for an object ----

TLoadedSingleQueryResult* TGClass_GQFrameQuery::CurrentFrameResultNeeded(
    TGClass_Database* ADataBase, TGClass_GQSingleQuery& AGQSingleQuery, TGQResultObjectType ActFrameObjectType,
    std::string_view ActFrameObjectID, const TStringList* AFieldList, bool UseDistinct, std::string_view AUnitSystem,
    TConvertValuesOptions AConvertValuesOptions) {
  const TGQ_SingleQueryType type = AGQSingleQuery.QueryType();
  if (type != gqsqt_UserSQL && type != gqsqt_UserTemplate) return nullptr;
  if (TLoadedSingleQueryResult* loaded = AGQSingleQuery.LoadedResults.FindResult(ActFrameObjectType, ActFrameObjectID))
    return loaded;
  CheckObjectIDChars(ActFrameObjectID);
  TStringList requested;
  TStringList names;
  TFrameSelect select;
  if (AGQSingleQuery.PortalFieldList.has_value()) {
    ResolvePortalFields(ADataBase, AGQSingleQuery, names, requested);
    select = BuildFrameSelectList(ADataBase, AGQSingleQuery, &names);
  } else if (AGQSingleQuery.ResultFields()->Count() == 0) {
    if (AFieldList != nullptr) names = *AFieldList;
    select = BuildFrameSelectList(ADataBase, AGQSingleQuery, AFieldList != nullptr ? &names : nullptr);
  } else {
    AGQSingleQuery.ResultFields()->AddToSelectList(names);
    select = BuildFrameSelectList(ADataBase, AGQSingleQuery, &names);
  }
  AssignSourceParamValues(ADataBase, AGQSingleQuery, TGQ_ParamsSourceOptions{tsqps_DefaultValue});
  AGQSingleQuery.Where()->CheckFinalConditions();
  // "(F )" of an open required parameter would filter silently on some engines.
  CheckRequiredParams(AGQSingleQuery);
  std::unique_ptr<TGClass_Table> table = ReadFrameResult(ADataBase, AGQSingleQuery, ActFrameObjectType,
                                                         ActFrameObjectID, select, UseDistinct, AUnitSystem,
                                                         AConvertValuesOptions);
  RemoveHiddenRows(ADataBase, AGQSingleQuery, ActFrameObjectID, *table);
  AddRegistrationFields(*table, AGQSingleQuery.PortalObjectQueryType,
                        ObjectTypeTableName(ADataBase, AGQSingleQuery.PortalObjectType,
                                            AGQSingleQuery.PortalObjectQueryType),
                        requested);
  LoadDataSequenceResult(ADataBase, AGQSingleQuery, *table);
  RemoveUnrequestedFields(*table, requested);
  return &AGQSingleQuery.LoadedResults.Add(ActFrameObjectType, ActFrameObjectID, std::move(table));
}

std::unique_ptr<TGClass_Table> TGClass_GQFrameQuery::ReadFrameResult(
    TGClass_Database* ADataBase, TGClass_GQSingleQuery& AQuery, TGQResultObjectType ActFrameObjectType,
    std::string_view ActFrameObjectID, const TFrameSelect& ASelect, bool UseDistinct, std::string_view AUnitSystem,
    TConvertValuesOptions AConvertValuesOptions) {
  if (ADataBase == nullptr || ADataBase->VDODatabase == nullptr) throw EVarnikError::CreateResFmt(kMsgNoConnection, {FormatArg(AQuery.QueryName())});
  TVDOBASDatabase& connection = *ADataBase->VDODatabase;
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  TBoundSql bound;
  if (AQuery.QueryType() == gqsqt_UserTemplate) {
    TBoundSql structureValues;
    const std::string structure = BuildFrameSQL(ADataBase, AQuery, ActFrameObjectType, ActFrameObjectID, ASelect,
                                                UseDistinct, true, structureValues);
    DetectResultTableStructure(ADataBase, AQuery, structure, *table, kDetectRenameLongNames | kDetectCopyParamViews,
                               ASelect.Select, ":");
    AQuery.LastExecuteSQL =
        BuildFrameSQL(ADataBase, AQuery, ActFrameObjectType, ActFrameObjectID, ASelect, UseDistinct, false, bound);
    connection.ReadTableContent(AQuery.LastExecuteSQL, bound.Params(), *table, {});
    if (!AUnitSystem.empty()) {
      table->UNITSYSTEM_ConvertValues(AUnitSystem, AConvertValuesOptions);
      table->GetTableStructure()->UNITSYSTEM_PrepareGraphicStructure(AUnitSystem);
    }
    return table;
  }
  AQuery.LastExecuteSQL = BuildFrameUserSQL(ADataBase, AQuery, ActFrameObjectID, bound);
  TReadTableContentOptions options;
  options.Include(rtcoo_ExpandStructure);
  if (AQuery.DetectDateTimeFields()) options.Include(rtcoo_DetectDateTimeFields);
  connection.ReadTableContent(AQuery.LastExecuteSQL, bound.Params(), *table, options);
  table->GetFieldDefs()->RenameDotFieldNames();
  return table;
}

std::string TGClass_GQFrameQuery::BuildFrameUserSQL(TGClass_Database* ADataBase, const TGClass_GQSingleQuery& AQuery,
                                                    std::string_view ActFrameObjectID, TBoundSql& ABound) {
  std::string sql = ReplaceObjectMacros(AQuery.CheckAlternateSQL(), ActFrameObjectID);
  if (AQuery.PortalQueryParams.has_value())
    sql = AssignUserSQLQueryParams(ADataBase, *AQuery.PortalQueryParams, sql, ABound);
  else
    VDO_CheckSingleStatement(sql);
  const std::string owner =
      ADataBase != nullptr && ADataBase->VDODatabase ? ADataBase->VDODatabase->DBOwner() : std::string();
  return owner.empty() ? sql : AQuery.Tables()->AddDBOwnerNames(owner, sql);
}

void TGClass_GQFrameQuery::RemoveHiddenRows(TGClass_Database* ADataBase, const TGClass_GQSingleQuery& AQuery,
                                            std::string_view ActFrameObjectID, TGClass_Table& AResult) {
  const TGClass_UserRights* rights = ADataBase != nullptr ? ADataBase->UserRights.get() : nullptr;
  if (rights == nullptr || rights->HiddenProjects.Empty()) return;
  // User SQL is not filtered by rows, so the object's own project decides for every type.
  if (!ActFrameObjectID.empty() && rights->IsHiddenProject(ActFrameObjectID.substr(0, kProjectIDLength))) {
    AResult.ClearRecords();
    return;
  }
  if (AQuery.QueryType() == gqsqt_UserSQL) return;
  const TGClass_GQTemplateDestFields* dest = AQuery.TemplateDestFields();
  RemoveHiddenProjectRows(AResult, dest->Field(TGClass_GQTemplateDestFields::DestPRJIDFieldIdent),
                          dest->Field(TGClass_GQTemplateDestFields::DestINVIDFieldIdent), rights->HiddenProjects);
}

void TGClass_GQFrameQuery::LoadDataSequenceResult(TGClass_Database* ADataBase, const TGClass_GQSingleQuery& AQuery,
                                                  TGClass_Table& AResult) {
  if (AQuery.PortalObjectQueryType != kDataSequenceValues) return;
  const std::string& objectType = AQuery.PortalObjectType;
  std::string blob;
  std::int32_t sequenceID = 0;
  if (AResult.RecordCount() > 0) {
    const std::string registry = VDO_GetPrefixTabName("LOC_LOCREG");
    const std::int32_t projectColumn = ResultFieldIndex(AResult, registry + ":PRJ_ID");
    const std::int32_t locationColumn = ResultFieldIndex(AResult, registry + ":LOCID");
    const std::int32_t sequenceColumn = ResultFieldIndex(AResult, SequenceIDField(ADataBase, objectType, ":"));
    std::int32_t locationID = 0;
    if (projectColumn >= 0 && locationColumn >= 0 && sequenceColumn >= 0 &&
        TryParseInt32(AResult.GetRecordFieldData(0, locationColumn), locationID) &&
        TryParseInt32(AResult.GetRecordFieldData(0, sequenceColumn), sequenceID))
      blob = ADataBase->OBJECT_ReadDataSequenceBlob(AResult.GetRecordFieldData(0, projectColumn), locationID,
                                                    sequenceID,
                                                    ObjectTypeTableDesc(ADataBase, objectType, kDataSequenceRegister));
  }
  AResult.ClearRecords();
  const TGClass_TableStructure* values =
      ADataBase != nullptr && ADataBase->ObjectTypeDefinitions != nullptr
          ? ADataBase->ObjectTypeDefinitions->FindObjectTypeDataStructure(objectType, kDataSequenceValues)
          : nullptr;
  if (values == nullptr) return;
  AResult.GetTableStructure()->AssignClass(values);
  AResult.AddDataSequenceBlobString(sequenceID, blob);
  AResult.RemoveFields({0, 1, 2});
}

// ---- Post-processing of a result ----

void RemoveHiddenProjectRows(TGClass_Table& AResult, std::string_view ADestPRJIDField,
                             std::string_view ADestINVIDField, const TStringList& AHiddenProjects) {
  if (AHiddenProjects.Empty()) return;
  const bool fromPRJID = !ADestPRJIDField.empty();
  const std::string columnName = DotsToColons(std::string(fromPRJID ? ADestPRJIDField : ADestINVIDField));
  if (columnName.empty()) return;
  const std::int32_t column = ResultFieldIndex(AResult, columnName);
  if (column < 0) return;
  for (std::int32_t row = AResult.RecordCount() - 1; row >= 0; --row) {
    std::string project = AResult.GetRecordFieldData(row, column);
    if (!fromPRJID) project = project.substr(0, kProjectIDLength);
    int index = 0;
    if (AHiddenProjects.Find(project, index)) AResult.TableData()->DeleteRecord(row);
  }
}

void AddRegistrationFields(TGClass_Table& AResult, std::int32_t ATableType, std::string_view AObjectTable,
                           const TStringList& ARequested) {
  static const TStringList kInvestigationFields{"INVID", "INVZBEG", "INVZEND", "INVNAME"};
  static const TStringList kSequenceFields{"SNDID", "SNDNAME"};
  const std::string generic = RegisterTableName(ATableType);
  if (generic.empty()) return;
  const TStringList& fields = ATableType == 10 ? kSequenceFields : kInvestigationFields;
  TGClass_FieldDefs* defs = AResult.GetFieldDefs();
  for (std::int32_t i = 0; i < fields.Count(); ++i) {
    if (!ARequested.Empty() && !ContainsAscii(ARequested, generic + "." + fields[i])) continue;
    const std::int32_t source = ResultFieldIndex(AResult, std::string(AObjectTable) + ":" + fields[i]);
    if (source < 0) continue;
    const std::string name = generic + ":" + fields[i];
    if (ATableType == 10 && ResultFieldIndex(AResult, name) >= 0) continue;
    TGClass_FieldDef* added = defs->InsertFieldDefCopy(defs->FieldCount(), *defs->FieldDef(source));
    added->SetField_Name(name);
    AResult.TableData()->CopyFieldValues(source, defs->FieldCount() - 1);
  }
}

void RemoveUnrequestedFields(TGClass_Table& AResult, const TStringList& ARequested) {
  if (ARequested.Empty()) return;
  const TGClass_FieldDefs* defs = AResult.GetFieldDefs();
  std::vector<std::int32_t> unrequested;
  for (std::int32_t i = 0; i < defs->FieldCount(); ++i)
    if (!ContainsAscii(ARequested, ColonsToDots(defs->FieldDef(i)->Field_Name()))) unrequested.push_back(i);
  if (!unrequested.empty()) AResult.RemoveFields(unrequested);
}

// ---- Portal parameters ----

void CheckPortalTableNamePart(std::string_view AParamName, std::string_view AValue) {
  const bool plain = std::all_of(AValue.begin(), AValue.end(), [](char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_';
  });
  if (!plain) throw EVarnikError::CreateResFmt(kMsgPortalTableNamePart, {FormatArg(std::string(AParamName))});
}

void SetPortalFieldList(TGClass_GQSingleQuery& AQuery, const TStringList& AParams) {
  TStringList fields;
  for (std::int32_t i = 0; i < AParams.Count(); ++i) {
    if (!StartsTextAscii(AParams.Names(i), "Fld")) continue;
    const std::string value = AParams.ValueFromIndex(i);
    if (!value.empty()) fields.Add(value);
  }
  if (fields.Empty())
    AQuery.PortalFieldList.reset();
  else
    AQuery.PortalFieldList = std::move(fields);
}

void SetPortalParams(TGClass_GQSingleQuery& AQuery, const TStringList& AParams, const TSqlDialect& ADialect,
                     const std::function<TVarnikFieldType(const std::string&)>& AFieldType) {
  TGClass_GQWhere* where = AQuery.Where();
  // Every value is formatted (and so checked) before any condition changes.
  struct TPortalValue {
    TGClass_GQAnd* Condition;
    TPortalParamValue Value;
  };
  std::vector<TPortalValue> values;
  for (std::int32_t o = 0; where != nullptr && o < where->OrCount(); ++o) {
    TGClass_GQOr* group = where->OrAt(o);
    std::int32_t k = 0;
    for (std::int32_t a = 0; group != nullptr && a < group->AndCount(); ++a) {
      TGClass_GQAnd* condition = group->AndAt(a);
      if (condition == nullptr || !condition->IsParam()) continue;
      const std::string value = AParams.Values("Param" + std::to_string(++k));
      if (value.empty()) continue;
      values.push_back({condition, TGClass_GQQueryHelper::PortalParamValue(ADialect, condition->FieldName(),
                                                                           AFieldType(condition->FieldName()), value)});
    }
  }
  if (where != nullptr) {
    where->ClearParams();
    for (std::int32_t o = 0; o < where->OrCount(); ++o)
      for (std::int32_t a = 0; a < where->OrAt(o)->AndCount(); ++a)
        if (TGClass_GQAnd* condition = where->OrAt(o)->AndAt(a)) condition->FinalCondition = condition->Condition();
  }
  // Each condition keeps the value it was filled from: the bound WHERE needs it.
  for (const TPortalValue& entry : values) TGClass_GQQueryHelper::AssignPortalParamValue(*entry.Condition, entry.Value);
  if (AQuery.QueryType() == gqsqt_UserSQL && AParams.Count() > 0)
    AQuery.PortalQueryParams = AParams;
  else if (AQuery.QueryType() == gqsqt_UserSQL)
    AQuery.PortalQueryParams.reset();
}

void PrepareMesdataQuery(TGClass_GQSingleQuery& AQuery, std::string_view ATableName, bool AAddTimeSort) {
  const std::string table(ATableName);
  AQuery.Tables()->Clear();
  AQuery.Tables()->AddTable(table);
  AQuery.TemplateJoin()->SetFrom(table);
  AQuery.Where()->Clear();
  TGClass_GQOr* group = AQuery.Where()->AddOr();
  group->AddAnd(table + ".INVID", "=:?", true);
  group->AddAnd(table + ".SMPDATE", ">=:?", false);
  group->AddAnd(table + ".SMPDATE", "<=:?", false);
  AQuery.Orders()->Clear();
  AQuery.Orders()->AddOrder(table + ".SMPDATE");
  if (AAddTimeSort) AQuery.Orders()->AddOrder(table + ".SMPTIME");
}

void ProvideFrameQueryClasses() { ProvideVarnikClass(kGQFrameQueryClassID, TGClass_GQFrameQuery::StaticVarnikClass()); }

}  // namespace varnik
