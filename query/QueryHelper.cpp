// The SQL builder: table structures behind query names, select and FROM lists, user-template
// statements and the mapping of result columns.
#include "query/QueryHelper.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassSearch.h"
#include "core/model/NamedTree.h"
#include "core/text/NumberText.h"
#include "core/text/SqlFragments.h"
#include "core/text/StringBuild.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/ParameterViews.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "query/ObjectIdRule.h"
#include "query/ObjectQuery.h"
#include "query/QueryConfiguration.h"
#include "query/SingleQuery.h"
#include "query/WhereConditions.h"
#include "sql/BASDatabase.h"

namespace varnik {

namespace {

// Upper case on purpose: it is compared with a name that FindQueryTableStructure has upper-cased
// before.
constexpr std::string_view kVarnikPrefix = "VARNIK";

// One kind of typed placeholder. The full placeholder is Prefix + "PARAM" + a number from 1 to 9,
// such as "%NUMERICPARAM1"; Sample is the text formatted as FieldType and put in its place when
// only the column structure of a statement is wanted.
struct TTypedParam {
  std::string_view Prefix;
  TVarnikFieldType FieldType;
  std::string_view Sample;
};
// In the order they are tried: "%DATE" before "%DATETIME" is harmless, as "PARAM" follows.
constexpr std::array<TTypedParam, 4> kTypedParams = {{{"%NUMERIC", varnft_Double, "0"},
                                                      {"%STRING", varnft_Text, kTypedParamTextSample},
                                                      {"%DATE", varnft_Date, "03.01.1964"},
                                                      {"%DATETIME", varnft_TimeStamp, "03.01.1964"}}};

// Null without a database or when its description has another class. FindQueryTableStructure then
// gives up, while DetectResultFieldDefs carries on and only leaves out the time stamp step.
TGClass_MeasurementDescription* MeasurementDescriptionOf(const TGClass_Database* ADataBase) {
  return ADataBase != nullptr ? dynamic_cast<TGClass_MeasurementDescription*>(ADataBase->MeasurementDescription.get())
                              : nullptr;
}

// A cached structure is keyed by its display name.
void SetStructureDisplayName(TGClass_TableStructure& AStructure, std::string_view AName) {
  // The name has to be set before CacheStructure takes its copy, because CachedStructure searches
  // by name. Localized names are overwritten only where some exist; a structure without
  // description has no place for a name and stays as it is.
  TGClass_TableDescription* description = AStructure.GetDescription();
  if (description == nullptr) return;
  description->SetTab_Name(AName);
  if (TGClass_LocalizeStrings* names = description->DisplayName_LocalizeStrings(); names != nullptr && names->Count() > 0)
    names->SetString(gstr_automatic, AName);
}

// Empty parts are dropped: "A.X, ,B.Y" gives "A.X" and "B.Y". The loop condition includes the end
// position, so an empty text runs through once and adds nothing, which makes DetectResultFieldDefs
// fall back to column positions.
void SplitSelectNames(std::string_view ASelectNames, TStringList& AList) {
  std::size_t start = 0;
  while (start <= ASelectNames.size()) {
    std::size_t comma = ASelectNames.find(',', start);
    if (comma == std::string_view::npos) comma = ASelectNames.size();
    const std::string part = Trim(ASelectNames.substr(start, comma - start));
    if (!part.empty()) AList.Add(part);
    start = comma + 1;
  }
}

// Template destination fields may be unset and come in as empty entries. Skipping them, and adding
// the separator only behind existing text, keeps stray commas out of the select list.
std::string JoinNonEmpty(const TStringList& AList, std::string_view ASeparator) {
  std::string result;
  for (int i = 0; i < AList.Count(); ++i) {
    if (AList[i].empty()) continue;
    if (!result.empty()) result += ASeparator;
    result += AList[i];
  }
  return result;
}

// A query without destination fields gives an empty name, which JoinNonEmpty later leaves out of
// the SQL text.
std::string DestField(const TGClass_GQSingleQuery& AQuery, std::int32_t AIdent) {
  const TGClass_GQTemplateDestFields* fields = AQuery.TemplateDestFields();
  return fields != nullptr ? fields->Field(AIdent) : std::string();
}

// N with an integer behind its last "_": the part before that "_" (a renamed duplicate column).
bool StripNumberSuffix(std::string_view AName, std::string& AStripped) {
  // "LOCREG.PRJ_ID_1" becomes "LOCREG.PRJ_ID"; "PRJ_ID" fails because "ID" is no number. On false
  // AStripped keeps its old value.
  const std::size_t underscore = AName.rfind('_');
  if (underscore == std::string_view::npos) return false;
  std::int32_t number = 0;
  if (!TryParseInt32(AName.substr(underscore + 1), number)) return false;
  AStripped = std::string(AName.substr(0, underscore));
  return true;
}

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_GQQueryHelper, TG_Varnik, "TGClass_GQQueryHelper")

TGClass_GQQueryHelper::TGClass_GQQueryHelper() = default;
TGClass_GQQueryHelper::~TGClass_GQQueryHelper() = default;

// Calling this first is not required, as both cache accessors do so on demand. A repeated call
// replaces the cache with an empty one, and structure pointers handed out before are no longer
// valid.
void TGClass_GQQueryHelper::InitRuntime() {
  FExternalTableStrucs = TG_Varnik::CreateRoot<TGClass_TableStructures>();
}

// Frees the cached structures together with their container; the next access to the cache builds a
// new one.
void TGClass_GQQueryHelper::FreeRuntime() { FExternalTableStrucs.reset(); }

// Cached entries do not expire by themselves. FindQueryTableStructure reads an external table
// once, so a change of its columns shows up only after the cache has been emptied.
void TGClass_GQQueryHelper::ClearExternalTableStrucs() {
  if (FExternalTableStrucs != nullptr) FExternalTableStrucs->Clear();
}

// Three kinds of keys share this cache: upper-cased external table names, the names of data type
// tables, and the complete SQL text of user statements. The result belongs to the cache and may be
// null; callers assign it to their own structure instead of keeping the pointer.
TGClass_TableStructure* TGClass_GQQueryHelper::CachedStructure(std::string_view AKey) {
  if (FExternalTableStrucs == nullptr) InitRuntime();
  return FExternalTableStrucs->TableStructureByName(AKey);
}

// The cache stores a copy, so the caller's structure may go out of scope. The returned pointer is
// the cached copy, not the argument.
TGClass_TableStructure* TGClass_GQQueryHelper::CacheStructure(const TGClass_TableStructure& AStructure) {
  if (FExternalTableStrucs == nullptr) InitRuntime();
  return static_cast<TGClass_TableStructure*>(FExternalTableStrucs->AddClassCopyToCollection(&AStructure));
}

// Resolves a table name in fixed steps: without dtsopt_LongTableNames only location and VLQ tables
// are tried; with it the "VARNIK_" groups come first, then, if allowed, an external table read
// through the connection. The structure is meaningful only when the answer is true.
bool TGClass_GQQueryHelper::FindQueryTableStructure(TGClass_Database* ADataBase, std::string_view ATableName,
                                                    TGQ_DetectTableStructureOptions AOptions, std::string& ADisplayName,
                                                    std::string& ADatTypeDesc, TGClass_TableStructure& ATableStructure) {
  // Cleared before the first exit, so names from an earlier call never survive in the caller's
  // variables.
  ADisplayName.clear();
  ADatTypeDesc.clear();
  TGClass_MeasurementDescription* measurements = MeasurementDescriptionOf(ADataBase);
  if (ADataBase == nullptr || ADataBase->ObjectTypeDefinitions == nullptr || measurements == nullptr) return false;
  // No name is no table (a field name without table part): nothing to ask the engine.
  if (ATableName.empty()) return false;
  const TGClass_ObjectTypeDefinitions& definitions = *ADataBase->ObjectTypeDefinitions;
  const std::string upper = UpperCaseAscii(ATableName);
  // Short names carry no group, so the order decides: a name known as both a location and a VLQ
  // table is answered as a location table. External tables are out of reach in this mode.
  if (!AOptions.Contains(dtsopt_LongTableNames))
    return definitions.FindVarnikLOCTab(upper, ATableStructure) || definitions.FindVarnikVLQTab(upper, ATableStructure);

  // The text behind "VARNIK" + group, or nothing when the name has another group.
  const auto rest = [&](std::string_view group, std::string& tail) {
    // For the group "_LOC_" the name "VARNIK_LOC_ABC" leaves "ABC" in tail. Another group leaves
    // tail untouched, so rest has to stand before the lookup that uses it.
    const std::string prefix = std::string(kVarnikPrefix) + std::string(group);
    if (!upper.starts_with(prefix)) return false;
    tail = upper.substr(prefix.size());
    return true;
  };
  std::string tail;
  // A matching group whose table is unknown does not end the search. The name falls through the
  // remaining steps and may still be found as an external table.
  if (rest("_LOC_", tail) && definitions.FindVarnikLOCTab(tail, ATableStructure)) return true;
  if (rest("_HIS_", tail) && definitions.FindVarnikHISTab(tail, ATableStructure)) return true;
  if (rest("_VLQ_", tail) && definitions.FindVarnikVLQTab(tail, ATableStructure)) return true;
  if (rest("_ADC_", tail) && definitions.FindVarnikADCTab(tail, ATableStructure)) return true;
  if (rest("_MES_", tail) && FindMeasurementTableStructure(*measurements, upper, tail, ADisplayName, ADatTypeDesc,
                                                           ATableStructure))
    return true;
  // The database's own StructureChecked is asked before the general system structure is used, so a
  // system table this database does not confirm is not answered from here.
  if (rest("_SYS_", tail) && ADataBase->DatabaseStructures.StructureChecked(tail)) {
    if (const TGClass_TableStructure* system = GetSystemStructure(tail)) {
      ATableStructure.AssignClass(system);
      return true;
    }
  }
  // Last step before the engine is involved. MakeGoodTableStructureSQL sets this option and so
  // resolves its fields without reading any external table.
  if (AOptions.Contains(dtsopt_DetectVarnikTablesOnly)) return false;
  // An external table: read once, then served from the cache.
  const TGClass_TableStructure* cached = CachedStructure(upper);
  if (cached == nullptr) {
    if (ADataBase->VDODatabase == nullptr) return false;
    auto created = TG_Varnik::CreateRoot<TGClass_TableStructure>();
    TReadTableContentOptions readOptions;
    // The option matters only for the read that fills the cache, since the key is the table name
    // alone. Later requests get the structure as it was first read, whatever their options, until
    // the cache is cleared.
    if (AOptions.Contains(dtsopt_DetectExternalTimeStampFields)) readOptions.Include(rtcoo_DetectDateTimeFields);
    // The connection checks the name: "AB'" or "X;DROP" never reach the engine.
    ADataBase->VDODatabase->CreateTabStructureFromTable(upper, *created->GetFieldDefs(), readOptions);
    SetStructureDisplayName(*created, upper);
    cached = CacheStructure(*created);
  }
  // Only external and data type tables set ADisplayName. For the other groups it stays empty, and
  // BuildTableParameters then takes the name from the table description.
  ATableStructure.AssignClass(cached);
  ADisplayName = upper;
  return true;
}

// AUpperName is the full name and serves as cache key; ATail is what follows "VARNIK_MES_". It is
// either "MESREG" or a three-character data type with one of four kinds behind it.
bool TGClass_GQQueryHelper::FindMeasurementTableStructure(const TGClass_MeasurementDescription& AMeasurements,
                                                          std::string_view AUpperName, std::string_view ATail,
                                                          std::string& ADisplayName, std::string& ADatTypeDesc,
                                                          TGClass_TableStructure& ATableStructure) {
  if (ATail == "MESREG") {
    if (const TGClass_TableStructure* mesreg = GetSystemStructure("MESREG")) {
      ATableStructure.AssignClass(mesreg);
      // The extension is optional: without it the registration table is answered with its basic
      // fields only.
      const TGClass_TableStructure* extension = GetSystemStructure("MESREGEXT");
      if (extension != nullptr && extension->GetFieldDefs() != nullptr)
        ATableStructure.GetFieldDefs()->AppendFields(*extension->GetFieldDefs(), TAppendFieldsOptions{}, "");
      return true;
    }
  }
  // "ABCTAB01" splits into the data type "ABC" and the kind "TAB01". The length test also keeps
  // both substr calls within the text.
  if (CharLength(ATail) != 8) return false;
  const std::string kind(ATail.substr(3));
  if (kind != "TAB01" && kind != "VAL01" && kind != "TXT01" && kind != "DAT01") return false;
  // The data type stays in the output even when a later step answers.
  ADatTypeDesc = std::string(ATail.substr(0, 3));
  // An unknown data type answers false although ADatTypeDesc is already filled, so a caller has to
  // look at the answer before it trusts the data type.
  const TGClass_MeasurementDataType* dataType = AMeasurements.DATATYPE_COMPLEX_FindDataType(ADatTypeDesc);
  if (dataType == nullptr) return false;
  // Only this kind has columns that depend on the data type. They are built from its field
  // definitions once and cached under the full table name, so two data types never share an entry.
  if (kind == "TAB01") {
    const TGClass_TableStructure* cached = CachedStructure(AUpperName);
    if (cached == nullptr) {
      auto created = TG_Varnik::CreateRoot<TGClass_TableStructure>();
      dataType->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*created->GetFieldDefs(), dtfltp_DatabaseTable);
      SetStructureDisplayName(*created, AUpperName);
      cached = CacheStructure(*created);
    }
    ATableStructure.AssignClass(cached);
    ADisplayName = dataType->DisplayNameCLDefault();
    return true;
  }
  // The other kinds share one system structure for all data types: "VAL01" leads to "LDMVAL",
  // "TXT01" to "LDMTXT" and "DAT01" to "LDMDAT". No display name is set for them.
  const std::string systemName = "LDM" + kind.substr(0, 3);
  const TGClass_TableStructure* system = GetSystemStructure(systemName);
  if (system == nullptr) return false;
  ATableStructure.AssignClass(system);
  return true;
}

// For callers that need the data type but not the display name.
bool TGClass_GQQueryHelper::TableStructureNeeded(TGClass_Database* ADataBase, std::string_view ATableName,
                                                 TGQ_DetectTableStructureOptions AOptions, std::string& ADatTypeDesc,
                                                 TGClass_TableStructure& ATableStructure) {
  std::string displayName;
  return FindQueryTableStructure(ADataBase, ATableName, AOptions, displayName, ADatTypeDesc, ATableStructure);
}

// The tables are tried in list order, and the first one that has the field wins. ATableName and
// ADatTypeDesc are written for each table tried, so after a false answer they describe the last
// attempt and not a match.
bool TGClass_GQQueryHelper::FindFieldInTables(TGClass_Database* ADataBase, std::string_view AFieldName,
                                              const TStringList& ATables, TGQ_DetectTableStructureOptions AOptions,
                                              std::string& ATableName, std::string& ADatTypeDesc,
                                              TGClass_FieldDef* ADataField) {
  for (int i = 0; i < ATables.Count(); ++i) {
    ATableName = ATables[i];
    auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
    if (!TableStructureNeeded(ADataBase, ATableName, AOptions, ADatTypeDesc, *structure)) continue;
    std::string field(AFieldName);
    if (const std::size_t dot = field.find('.'); dot != std::string::npos) {
      // A qualified name counts only in its own table: "LOCREG.LOCID" is skipped for FILREG even
      // if that table has a LOCID. The split is at the first dot, and the table part is compared
      // without ASCII case.
      if (!SameTextAscii(field.substr(0, dot), ATableName)) continue;
      field = field.substr(dot + 1);
    }
    const TGClass_FieldDefs* fields = structure->GetFieldDefs();
    const TGClass_FieldDef* found = fields != nullptr ? fields->FindFieldDef(field) : nullptr;
    if (found == nullptr) continue;
    if (ADataField != nullptr) ADataField->AssignClass(found);
    return true;
  }
  return false;
}

// Needs a qualified name. "LOCREG.LOCID" asks LOCREG for LOCID; a plain "LOCID" leaves the table
// part empty, which FindQueryTableStructure answers with false. DataField is assigned only on
// success.
bool TGClass_GQQueryHelper::FieldDefNeeded(TGClass_Database* ADataBase, std::string_view ATabFieldName,
                                           TGQ_DetectTableStructureOptions DetectTableStructureOptions,
                                           TGClass_FieldDef& DataField) {
  const std::size_t dot = ATabFieldName.find('.');
  const std::string table = dot == std::string_view::npos ? std::string() : std::string(ATabFieldName.substr(0, dot));
  const std::string field = dot == std::string_view::npos ? std::string() : std::string(ATabFieldName.substr(dot + 1));
  std::string datType;
  auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
  if (!TableStructureNeeded(ADataBase, table, DetectTableStructureOptions, datType, *structure)) return false;
  const TGClass_FieldDefs* fields = structure->GetFieldDefs();
  const TGClass_FieldDef* found = fields != nullptr ? fields->FindFieldDef(field) : nullptr;
  if (found == nullptr) return false;
  DataField.AssignClass(found);
  return true;
}

// The name first goes through the query's CheckFieldFunction, which also sets
// FieldFunctionDetected; the lookup then uses the name it returns and the query's own detection
// options.
bool TGClass_GQQueryHelper::FieldDefNeeded(TGClass_Database* ADataBase, const TGClass_GQSingleQuery& AGQSingleQuery,
                                           std::string_view ATabFieldName, TGClass_FieldDef& DataField,
                                           bool& FieldFunctionDetected) {
  const std::string name = AGQSingleQuery.CheckFieldFunction(ATabFieldName, FieldFunctionDetected);
  return FieldDefNeeded(ADataBase, name, AGQSingleQuery.DetectTableStructureOptions(), DataField);
}

bool TGClass_GQQueryHelper::FieldDefNeeded(TGClass_Database* ADataBase, const TGClass_GQSingleQuery& AGQSingleQuery,
                                           std::string_view ATabFieldName, TGClass_FieldDef& DataField) {
  bool detected = false;
  return FieldDefNeeded(ADataBase, AGQSingleQuery, ATabFieldName, DataField, detected);
}

// Fills ASelectNames and returns the same names as SQL text. Identifying columns come first, then
// the visual ones. The list is appended to, so names already in it appear in the text too; empty
// names are missing from the text but stay in the list.
std::string TGClass_GQQueryHelper::BuildSelectList(TGClass_Database* ADataBase,
                                                   const TGClass_GQSingleQuery& AGQSingleQuery, bool AProjectLevel,
                                                   TGQ_QueryResultType AResultType, TStringList& ASelectNames,
                                                   TGQ_QueryBuildSQLOptions AOptions) {
  switch (AGQSingleQuery.QueryType()) {
    case gqsqt_DefaultJoin:
    case gqsqt_UserJoin: {
      if (ADataBase == nullptr) break;
      TStringList tables;
      GetFromTables(ADataBase, AGQSingleQuery, AResultType, tables);
      // Without a table there is nothing to qualify the identifying columns with, and tables[0]
      // below would have no entry.
      if (tables.Count() == 0) throw EVarnikError::CreateResFmt(kMsgNoTable, {AGQSingleQuery.QueryName()});
      const std::string& first = tables[0];
      // For gqqrt_mes GetFromTables has moved a table that carries the INVID to the front or
      // thrown, so the first table can be used here without another test.
      if (AResultType == gqqrt_mes) {
        ASelectNames.Add(first + ".INVID");
      } else {
        if (!AProjectLevel) ASelectNames.Add(first + ".PRJ_ID");
        ASelectNames.Add(first + ".LOCID");
      }
      AGQSingleQuery.GetVisualSelectList(ASelectNames);
      break;
    }
    // A user statement brings its own select list, so nothing is added.
    case gqsqt_UserSQL: break;
    case gqsqt_UserTemplate: {
      using Dest = TGClass_GQTemplateDestFields;
      // The map form has a fixed column order: OID, X, Y and EPSG, then WKT and INVID where they
      // apply, then the result fields. It ends the case early, so visual and sort columns are not
      // part of it.
      if (AOptions.Contains(qbusqlo_GIS)) {
        const std::string oid = DestField(AGQSingleQuery, Dest::DestOIDFieldIdent);
        ASelectNames.Add(oid);
        ASelectNames.Add(DestField(AGQSingleQuery, Dest::DestXCOORDFieldIdent));
        ASelectNames.Add(DestField(AGQSingleQuery, Dest::DestYCOORDFieldIdent));
        ASelectNames.Add(DestField(AGQSingleQuery, Dest::DestEPSGFieldIdent));
        if (const std::string wkt = DestField(AGQSingleQuery, Dest::DestWKTFieldIdent); !wkt.empty())
          ASelectNames.Add(wkt);
        // Where the INVID is also the OID it is already selected; adding it again would give the
        // same column twice.
        if (const std::string invid = DestField(AGQSingleQuery, Dest::DestINVIDFieldIdent); invid != oid)
          ASelectNames.Add(invid);
        if (const TGClass_GQResultFields* results = AGQSingleQuery.ResultFields())
          results->AddToSelectList(ASelectNames);
        break;
      }
      if (AResultType == gqqrt_mes) {
        ASelectNames.Add(DestField(AGQSingleQuery, Dest::DestINVIDFieldIdent));
      } else {
        if (!AProjectLevel) ASelectNames.Add(DestField(AGQSingleQuery, Dest::DestPRJIDFieldIdent));
        ASelectNames.Add(DestField(AGQSingleQuery, Dest::DestLOCIDFieldIdent));
      }
      AGQSingleQuery.GetVisualSelectList(ASelectNames);
      // With SELECT DISTINCT, SQL engines commonly accept only ORDER BY columns that are also
      // selected, so the sort columns have to join the list.
      if (AGQSingleQuery.VOMDistinct() && AGQSingleQuery.Orders() != nullptr)
        AGQSingleQuery.Orders()->AddToSelectList(true, ASelectNames);
      break;
    }
  }
  return JoinNonEmpty(ASelectNames, ", ");
}

// Collects the tables for the FROM list. A user join keeps only the tables it uses, a default join
// nearly all of them. For gqqrt_mes the order matters as well, since BuildSelectList takes the
// identifying column from entry 0.
void TGClass_GQQueryHelper::GetFromTables(TGClass_Database* ADataBase, const TGClass_GQSingleQuery& AGQSingleQuery,
                                          TGQ_QueryResultType AResultType, TStringList& ATableNames) {
  TStringList names;
  if (const TGClass_GQTables* tables = AGQSingleQuery.Tables()) tables->GetTableNames(names);
  const TGClass_GQWhere* where = AGQSingleQuery.Where();
  const TGClass_GQVisuals* visuals = AGQSingleQuery.Visuals();
  if (AGQSingleQuery.QueryType() == gqsqt_UserJoin) {
    const TGClass_GQOrders* orders = AGQSingleQuery.Orders();
    const TGClass_GQResultFields* results = AGQSingleQuery.ResultFields();
    // A table stays when a condition, visual, sort or result field refers to it. An unused table
    // without a join condition would multiply the rows of the others.
    for (int i = 0; i < names.Count(); ++i) {
      const std::string& name = names[i];
      if ((where != nullptr && where->HasTable(name)) || (visuals != nullptr && visuals->HasTable(name)) ||
          (orders != nullptr && orders->HasTable(name)) || (results != nullptr && results->HasTable(name)))
        ATableNames.Add(name);
    }
    // A query that uses no table in any clause still needs one for its FROM list, so the first
    // listed table steps in.
    if (ATableNames.Count() == 0 && names.Count() > 0) ATableNames.Add(names[0]);
  } else {
    ATableNames.AddStrings(names);
    const bool usesLOCREG =
        (where != nullptr && where->HasTable("LOCREG")) || (visuals != nullptr && visuals->HasTable("LOCREG"));
    // Entry 0 goes by position and not by name; the rule relies on the table list starting with
    // LOCREG. With LOCREG and one object table, and no condition or visual on LOCREG, only the
    // object table is left. A single table is never removed.
    if (AResultType == gqqrt_loc && ATableNames.Count() > 1 && !usesLOCREG) ATableNames.Delete(0);
  }
  // The remaining steps only find the table that delivers the INVID; other result types are
  // finished here.
  if (AResultType != gqqrt_mes) return;
  const TGClass_ObjectTypeDefinitions* definitions =
      ADataBase != nullptr ? ADataBase->ObjectTypeDefinitions.get() : nullptr;
  // The three registration tables are recognised by name, others by the table type in their
  // description. Without a database or its definitions only the three names count.
  const auto carriesINVID = [&](const std::string& name) {
    for (std::string_view known : {"LOCREG", "FILREG", "PRBREG"})
      if (SameTextAscii(name, known)) return true;
    const TGClass_TableStructure* core =
        definitions != nullptr ? definitions->FindDefinitionsCoreStructure(name) : nullptr;
    const TGClass_TableDescription* description = core != nullptr ? core->GetDescription() : nullptr;
    if (description == nullptr) return false;
    const std::int32_t type = description->Tab_Type();
    return type == 6 || type == 8 || type == 9;
  };
  for (int i = 0; i < ATableNames.Count(); ++i) {
    if (!carriesINVID(ATableNames[i])) continue;
    // An exchange and not an insertion: A, B, FILREG becomes FILREG, B, A, so the former first
    // table takes the freed place.
    if (i > 0) ATableNames.Exchange(0, i);
    return;
  }
  // Failing here is better than a statement that selects INVID from a table without such a column.
  throw EVarnikError::CreateRes(kMsgNoINVIDTable);
}

// Each entry is the real table name, with the owner's schema where there is one, followed by the
// query's name for it as alias. The alias is what lets qualified columns such as LOCREG.LOCID in
// the other clauses refer to it.
std::string TGClass_GQQueryHelper::BuildFromList(TGClass_Database* ADataBase, const TStringList& ATableNames) {
  const std::string owner =
      ADataBase != nullptr && ADataBase->VDODatabase != nullptr ? ADataBase->VDODatabase->DBOwner() : std::string();
  std::string result;
  for (int i = 0; i < ATableNames.Count(); ++i) {
    std::string pool, table;
    TGClass_ObjectTypeDefinitions::GetPoolAndTabVar(ATableNames[i], pool, table);
    if (!result.empty()) result += ", ";
    result += VDO_GetSchemaPrefixTabName(owner, pool + table) + " " + ATableNames[i];
  }
  return result;
}

// Without a bound value list the conditions are written by the overloads that take none.
std::string TGClass_GQQueryHelper::GetUserTemplateSQL(TGClass_Database* ADataBase,
                                                      TGClass_GQSingleQuery& AGQSingleQuery,
                                                      TGQ_QueryDestNodeLevel DestNodeLevel,
                                                      TGQ_QueryBuildSQLOptions QueryBuildSQLOptions,
                                                      TSQLGisParams* ASQLParamList, TStringList* AVarnikFieldNames) {
  return BuildUserTemplateSQL(ADataBase, AGQSingleQuery, DestNodeLevel, QueryBuildSQLOptions, ASQLParamList,
                              AVarnikFieldNames, nullptr);
}

std::string TGClass_GQQueryHelper::GetUserTemplateSQL(TGClass_Database* ADataBase,
                                                      TGClass_GQSingleQuery& AGQSingleQuery,
                                                      TGQ_QueryDestNodeLevel DestNodeLevel,
                                                      TGQ_QueryBuildSQLOptions QueryBuildSQLOptions,
                                                      TSQLGisParams* ASQLParamList, TStringList* AVarnikFieldNames,
                                                      TBoundSql& ABound) {
  // A refusal leaves ABound as it was.
  TBoundSql bound = ABound;
  std::string result = BuildUserTemplateSQL(ADataBase, AGQSingleQuery, DestNodeLevel, QueryBuildSQLOptions,
                                            ASQLParamList, AVarnikFieldNames, &bound);
  // Reached only when the statement was built without an exception; until then new values go into
  // the local copy, so the caller's list matches a statement that really exists.
  ABound = std::move(bound);
  return result;
}

// Puts the statement together in the order SELECT, FROM, WHERE, ORDER BY and, on request, hands
// out the same parts separately for map use. It also sets ParentNodeType of the single query,
// which is why that parameter is not const.
std::string TGClass_GQQueryHelper::BuildUserTemplateSQL(TGClass_Database* ADataBase,
                                                        TGClass_GQSingleQuery& AGQSingleQuery,
                                                        TGQ_QueryDestNodeLevel DestNodeLevel,
                                                        TGQ_QueryBuildSQLOptions AOptions, TSQLGisParams* ASQLParamList,
                                                        TStringList* AVarnikFieldNames, TBoundSql* ABound) {
  const TGClass_GQQuery* query = AGQSingleQuery.GetParentClass<TGClass_GQQuery>();
  // A single query outside a TGClass_GQQuery has no result type, template object or configuration
  // to build from; the text stays empty and ABound is untouched.
  if (query == nullptr) return {};
  const bool noDistinct = AOptions.Contains(qbusqlo_NoDistinct);
  std::string result = "SELECT ";
  if (AGQSingleQuery.VOMDistinct() && !noDistinct) result += "DISTINCT ";
  TStringList selectNames;
  const std::string select = BuildSelectList(ADataBase, AGQSingleQuery, DestNodeLevel == gqqnl_project,
                                             query->QueryResultType(), selectNames, AOptions);
  result += select;
  // Appended, not replaced, and including names that are empty and so missing from the SQL text.
  if (AVarnikFieldNames != nullptr) AVarnikFieldNames->AddStrings(selectNames);
  const std::string join = AGQSingleQuery.TemplateJoin() != nullptr ? AGQSingleQuery.TemplateJoin()->From() : "";
  result += " FROM " + join;

  const TGClass_GQConfig* config = query->QueryConfig();
  // Has to be settled before the conditions are built, because GetUserTemplateObjIDWhere receives
  // it. A system query uses its configured parent node; for all others the destination level
  // chooses between project and database queries.
  if (query->QueryType() == gqgqt_SysExecute && config != nullptr && config->ConfigSysExecute() != nullptr)
    AGQSingleQuery.ParentNodeType = config->ConfigSysExecute()->ParentNodeType();
  else
    AGQSingleQuery.ParentNodeType = DestNodeLevel == gqqnl_project ? gqqn_ProjectQueries : gqqn_DatabaseQueries;
  const bool preview = AOptions.Contains(qbusqlo_Preview);
  std::string where;
  // Both branches build the condition in the same two steps: first the restriction to the template
  // object, then AppendWhere extends that text. With ABound both steps use the same list, so the
  // values of the whole condition end up together.
  if (ABound != nullptr) {
    where = AGQSingleQuery.GetUserTemplateObjIDWhere(AGQSingleQuery.ParentNodeType, query->TemplateObjID, preview,
                                                     *ABound);
    where = AGQSingleQuery.AppendWhere(where, AOptions, *ABound);
  } else {
    where = AGQSingleQuery.GetUserTemplateObjIDWhere(AGQSingleQuery.ParentNodeType, query->TemplateObjID, preview);
    where = AGQSingleQuery.AppendWhere(where, AOptions);
  }
  // An empty condition must not leave a bare WHERE behind.
  if (!where.empty()) result += " WHERE " + where;

  if (ASQLParamList != nullptr) {
    using Dest = TGClass_GQTemplateDestFields;
    TSQLGisParams& params = *ASQLParamList;
    // Here DISTINCT depends on qbusqlo_NoDistinct alone, while the statement built above also asks
    // for VOMDistinct. The two can therefore differ for the same query.
    params.Select = (noDistinct ? "" : "DISTINCT ") + select;
    params.From = join;
    params.Where = where;
    params.XField = DestField(AGQSingleQuery, Dest::DestXCOORDFieldIdent);
    params.YField = DestField(AGQSingleQuery, Dest::DestYCOORDFieldIdent);
    // INVIDField takes the OID destination field, the same column that leads the qbusqlo_GIS
    // select list.
    params.INVIDField = DestField(AGQSingleQuery, Dest::DestOIDFieldIdent);
    params.EPSGField.clear();
    params.WhereValues = ABound != nullptr ? *ABound : TBoundSql();
    const TGClass_GQTables* tables = AGQSingleQuery.Tables();
    const std::string owner =
        ADataBase != nullptr && ADataBase->VDODatabase != nullptr ? ADataBase->VDODatabase->DBOwner() : std::string();
    // Only these six separate texts get the owner in front of their table names here; the
    // statement in result is returned without this step.
    if (tables != nullptr)
      for (std::string* text : {&params.Select, &params.From, &params.Where, &params.XField, &params.YField,
                                &params.INVIDField})
        *text = tables->AddDBOwnerNames(owner, *text);
  }
  // Comes after the parameter block, so the sort order is part of the returned statement but not
  // of ASQLParamList.
  const std::string order = AGQSingleQuery.GetVisualAndOrderOrderBy(true);
  if (!order.empty()) result += std::string(" ") + " ORDER BY " + order;
  return result;
}

// Reads only the columns of a result and then gives them the definitions of their source fields.
// Without a connection AResultTable stays as it was.
void TGClass_GQQueryHelper::DetectResultTableStructure(TGClass_Database* ADataBase,
                                                       const TGClass_GQSingleQuery& AGQSingleQuery,
                                                       std::string_view ASQL, TGClass_Table& AResultTable,
                                                       std::int32_t ADetectOptions, std::string_view ASelectNames,
                                                       std::string_view ASeparator) {
  if (ADataBase == nullptr || ADataBase->VDODatabase == nullptr) return;
  TReadTableContentOptions options;
  options.Include(rtcoo_ExpandStructure);
  options.Include(rtcoo_GetStructureOnly);
  // The condition is never true, so the engine reports columns but no rows. ASQL must end before
  // any WHERE or ORDER BY, since the text is simply appended.
  ADataBase->VDODatabase->ReadTableContent(std::string(ASQL) + " WHERE " + "1=2", AResultTable, options);
  TStringList tables;
  if (const TGClass_GQTables* queryTables = AGQSingleQuery.Tables()) queryTables->GetTableNames(tables);
  DetectResultFieldDefs(ADataBase, AResultTable, tables, AGQSingleQuery.DetectTableStructureOptions(), ADetectOptions,
                        ASelectNames, ASeparator);
}

// The engine knows only names and plain types of the result columns; this finds the source field
// of each one and takes over its definition. A column without a match keeps what the engine
// reported.
void TGClass_GQQueryHelper::DetectResultFieldDefs(TGClass_Database* ADataBase, TGClass_Table& AResultTable,
                                                  const TStringList& ATables, TGQ_DetectTableStructureOptions AOptions,
                                                  std::int32_t ADetectOptions, std::string_view ASelectNames,
                                                  std::string_view ASeparator) {
  TStringList selectNames;
  SplitSelectNames(ASelectNames, selectNames);
  TStringList positions;
  // Positions are needed only when no select names are given. Column i is then taken as the i-th
  // field of all tables in order.
  if (selectNames.Count() == 0) BuildPositionList(ADataBase, ATables, AOptions, positions);
  TGClass_FieldDefs* fields = AResultTable.GetFieldDefs();
  if (fields == nullptr) return;
  bool timeStamps = false;
  TGClass_MeasurementDescription* measurements = MeasurementDescriptionOf(ADataBase);
  for (std::int32_t i = 0; i < fields->FieldCount(); ++i) {
    TGClass_FieldDef& field = *fields->FieldDef(i);
    // Select names replace the engine's names by position, which brings back the table part that a
    // result column usually lacks. Columns beyond the list keep their names.
    if (i < selectNames.Count()) field.SetField_Name(selectNames[i]);
    auto source = TG_Varnik::CreateRoot<TGClass_FieldDef>();
    std::string table, datType;
    bool found = FindFieldInTables(ADataBase, field.Field_Name(), ATables, AOptions, table, datType, source.get());
    if (!found) {
      std::string name = field.Field_Name();
      if (name.find('.') == std::string::npos) {
        // An unqualified name without a position gives no hint of its table, so the column is left
        // alone.
        if (i >= positions.Count()) continue;
        // The position supplies the missing table. If entry i is "FILREG.LOCID" and the engine has
        // renamed the column to "LOCID_1", the name becomes "FILREG.LOCID_1"; that is not found,
        // but without its number suffix "FILREG.LOCID" is.
        name = TablePartIfQualified(positions[i]) + "." + name;
      }
      found = FindFieldInTables(ADataBase, name, ATables, AOptions, table, datType, source.get());
      std::string stripped;
      if (!found && StripNumberSuffix(name, stripped))
        found = FindFieldInTables(ADataBase, stripped, ATables, AOptions, table, datType, source.get());
    }
    if (!found) continue;
    // The prefix for long names is the data type where there is one, otherwise the table. Negative
    // values are marked as allowed only for fields that do not come from a data type table.
    TakeSourceDefinition(ADataBase, field, *source, (datType.empty() ? table : datType) + std::string(ASeparator),
                         datType.empty(), ADetectOptions);
    if (!datType.empty() && measurements != nullptr) {
      const TGClass_MeasurementDataType* dataType = measurements->DATATYPE_COMPLEX_FindDataType(datType);
      // One data type that uses time stamps is enough; later columns cannot switch this off again.
      timeStamps = timeStamps || (dataType != nullptr && dataType->INFO_UseTimeStamp());
    }
  }
  if (!timeStamps) return;
  // Runs after the loop because it looks for the final column names. The ":" is fixed here, so the
  // column is found only if its name already has this form, for example after
  // kDetectRenameLongNames with ":" as ASeparator.
  if (TGClass_FieldDef* smpDate = fields->FindFieldDef(VDO_GetPrefixTabName("MES_MESREG") + ":" + "SMPDATE"))
    smpDate->MES_SMPDateToTimeStamp();
}

// Lists every field as "table.field" in table order. A with X and Y followed by B with Z gives
// A.X, A.Y, B.Z, so index 2 points to table B.
void TGClass_GQQueryHelper::BuildPositionList(TGClass_Database* ADataBase, const TStringList& ATables,
                                              TGQ_DetectTableStructureOptions AOptions, TStringList& APositions) {
  for (int t = 0; t < ATables.Count(); ++t) {
    auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
    std::string datType;
    // One unknown table makes every position meaningless.
    if (!TableStructureNeeded(ADataBase, ATables[t], AOptions, datType, *structure)) {
      // Entries of earlier tables go too; with an empty list DetectResultFieldDefs works by the
      // column names alone.
      APositions.Clear();
      return;
    }
    const TGClass_FieldDefs* fields = structure->GetFieldDefs();
    for (std::int32_t f = 0; fields != nullptr && f < fields->FieldCount(); ++f)
      APositions.Add(ATables[t] + "." + fields->GetFieldName(f));
  }
}

// Copies the definition property by property, so the column keeps its own name unless renaming is
// asked for.
void TGClass_GQQueryHelper::TakeSourceDefinition(TGClass_Database* ADataBase, TGClass_FieldDef& AField,
                                                 const TGClass_FieldDef& ASource, std::string_view ALongPrefix,
                                                 bool ANegativeAllowed, std::int32_t ADetectOptions) {
  if ((ADetectOptions & kDetectRenameLongNames) != 0) AField.SetField_Name(std::string(ALongPrefix) + ASource.Field_Name());
  AField.SetField_Type(ASource.Field_Type());
  AField.SetField_Opt(ASource.Field_Opt());
  AField.SetField_LongPlain(ASource.Field_LongPlain());
  if (AField.Field_LongLocalizeStrings() != nullptr && ASource.Field_LongLocalizeStrings() != nullptr)
    AField.Field_LongLocalizeStrings()->AssignClass(ASource.Field_LongLocalizeStrings());
  AField.SetField_Dic(ASource.Field_Dic());
  // The dictionary named by the source is loaded at once. dilopt_IgnoreException is passed so that
  // a dictionary that cannot be loaded does not stop the detection of the other columns.
  if (!ASource.Field_Dic().empty() && ADataBase != nullptr)
    ADataBase->DICTIONARY_LoadDictionary(ASource.Field_Dic(), TDictionaryLoadOptions{dilopt_IgnoreException});
  AField.SetField_Grp(ASource.Field_Grp());
  AField.SetField_Unit(ASource.Field_Unit());
  AField.SetField_FmtText(ASource.Field_Fmt());
  AField.SetField_Def(ASource.Field_Def());
  // Only ever switched on; for data type fields the setting already in AField stays.
  if (ANegativeAllowed) AField.SetMesParamNegativeAllowed(true);
  if ((ADetectOptions & kDetectCopyParamViews) != 0 && AField.Field_ParameterViews() != nullptr &&
      ASource.Field_ParameterViews() != nullptr)
    AField.Field_ParameterViews()->AssignClass(ASource.Field_ParameterViews());
}

// Finds the columns of a free SQL statement without running it for data: the placeholders are
// filled in, the owner is added, and the finished text is both the cache key and what the engine
// gets.
bool TGClass_GQQueryHelper::UserSQLTableStructure(TGClass_Database* ADataBase,
                                                  const TGClass_GQSingleQuery& AGQSingleQuery,
                                                  TGClass_TableStructure& ATableStructure) {
  std::string sql = AGQSingleQuery.CheckAlternateSQL();
  sql = ReplaceAllIgnoreCase(sql, "$INVID$", "");
  sql = ReplaceAllIgnoreCase(sql, "$PRJID$", "");
  // The number stands in for the location ID, so a comparison such as LOCID = $LOCID$ stays valid
  // SQL. Only the structure is read, so the value itself does not matter.
  sql = ReplaceAllIgnoreCase(sql, "$LOCID$", "0");
  sql = ReplaceTypedParamsWithSamples(ADataBase, sql);
  const std::string owner =
      ADataBase != nullptr && ADataBase->VDODatabase != nullptr ? ADataBase->VDODatabase->DBOwner() : std::string();
  if (const TGClass_GQTables* tables = AGQSingleQuery.Tables()) sql = tables->AddDBOwnerNames(owner, sql);
  // Looked up after all replacements, since entries are stored under the final text, and before
  // the connection test, so a known statement is answered even without a connection.
  if (const TGClass_TableStructure* cached = CachedStructure(sql)) {
    ATableStructure.AssignClass(cached);
    return true;
  }
  if (ADataBase == nullptr || ADataBase->VDODatabase == nullptr) return false;
  // A user can write any text here, so it is checked to be one single statement before it goes to
  // the engine.
  VDO_CheckSingleStatement(sql);
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  TReadTableContentOptions options;
  options.Include(rtcoo_ExpandStructure);
  options.Include(rtcoo_GetStructureOnly);
  ADataBase->VDODatabase->ReadTableContent(sql, *table, options);
  TGClass_TableStructure* structure = table->GetTableStructure();
  if (structure == nullptr) return false;
  // Renamed before caching, so a first call and later calls from the cache give the same field
  // names.
  if (TGClass_FieldDefs* fields = structure->GetFieldDefs()) fields->RenameDotFieldNames();
  SetStructureDisplayName(*structure, sql);
  ATableStructure.AssignClass(CacheStructure(*structure));
  return true;
}

// Each placeholder becomes a literal written for the connection's dialect, or for the default
// dialect without a connection. This serves structure reads, where any value of the right type
// will do.
std::string TGClass_GQQueryHelper::ReplaceTypedParamsWithSamples(TGClass_Database* ADataBase, std::string_view ASQL) {
  const TSqlDialect dialect = ADataBase != nullptr && ADataBase->VDODatabase != nullptr
                                  ? ADataBase->VDODatabase->Dialect()
                                  : TSqlDialect{};
  std::string sql(ASQL);
  for (int n = 1; n <= 9; ++n) {
    // The first type found for a number ends the search for it, so one number stands for one
    // parameter of one type.
    for (const TTypedParam& param : kTypedParams) {
      const std::string placeholder = std::string(param.Prefix) + "PARAM" + std::to_string(n);
      if (!ContainsTextIgnoreCase(placeholder, sql)) continue;
      std::string literal;
      VDO_FormatPortalParameter(dialect, param.Sample, param.FieldType, literal, placeholder);
      sql = ReplaceAllIgnoreCase(sql, placeholder, literal);
      break;
    }
  }
  return sql;
}

// Fills the macros with the parts of a real object ID: the first six characters are the project,
// the next four the location number.
std::string TGClass_GQQueryHelper::ReplaceObjectMacros(std::string_view ASQL, std::string_view AINVID) {
  // The rule keeps the ID from ending the author's literal it stands in.
  CheckObjectIDChars(AINVID);
  std::string locationID = "0";
  std::int32_t number = 0;
  // "ABCDEF0012" gives the location "12", as parsing drops the leading zeros. A shorter ID, or one
  // without a number in this place, keeps "0", so the macro still becomes a valid number.
  if (CharLength(AINVID) >= 10 && TryParseInt32(AINVID.substr(6, 4), number)) locationID = std::to_string(number);
  std::string sql = ReplaceAllIgnoreCase(ASQL, "$INVID$", ReplaceAll(AINVID, "'", "''"));
  // The project is cut out before its quotes are doubled; the other way round a doubled quote
  // would count as two of the six characters and could be split.
  sql = ReplaceAllIgnoreCase(sql, "$PRJID$", ReplaceAll(CopyLeft(AINVID, 6), "'", "''"));
  // No quotes to double here: the text comes from a parsed integer.
  return ReplaceAllIgnoreCase(sql, "$LOCID$", locationID);
}

// Replaces the engine's field definitions by those of the query's tables. Fields that no table
// knows stay unchanged.
void TGClass_GQQueryHelper::MakeGoodTableStructureSQL(TGClass_Database* ADataBase, const TGClass_GQTables& AGQTables,
                                                      TGClass_Table& ADataBaseTable,
                                                      TGoodTableStructureOptions /*AGoodTableStructureOptions*/) {
  TGQ_DetectTableStructureOptions options;
  options.Include(dtsopt_LongTableNames);
  options.Include(dtsopt_DetectVarnikTablesOnly);
  TGClass_FieldDefs* fields = ADataBaseTable.GetFieldDefs();
  TStringList tables;
  AGQTables.GetTableNames(tables);
  for (std::int32_t i = 0; fields != nullptr && i < fields->FieldCount(); ++i) {
    TGClass_FieldDef& field = *fields->FieldDef(i);
    const std::string name = field.Field_Name();
    auto found = TG_Varnik::CreateRoot<TGClass_FieldDef>();
    // A qualified name is looked up only in its own table; there is no second try in the others.
    if (name.find('.') != std::string::npos) {
      if (FieldDefNeeded(ADataBase, name, options, *found)) field.AssignClass(found.get());
      continue;
    }
    for (int t = 0; t < tables.Count(); ++t) {
      // The first table that has the field wins, so the order of the query's tables decides for
      // names that occur in several.
      if (!FieldDefNeeded(ADataBase, tables[t] + "." + name, options, *found)) continue;
      field.AssignClass(found.get());
      break;
    }
  }
}

namespace {

constexpr std::int32_t kUserSQLNodeImage = 163;
constexpr std::int32_t kFieldNodeImage = 110;

// The field entries of a structure below ANode: long name and (prefixed) field name, sorted on
// the long name.
void AddFieldNodes(TGClass_VarnikTree& ATree, TGClass_VarnikTreeNode* ANode, const TGClass_TableStructure& AStructure,
                   TLTO_BuildFieldListOptions AOptions, std::string_view APrefix) {
  const TGClass_FieldDefs* fields = AStructure.GetFieldDefs();
  if (fields == nullptr) return;
  // Both lists pass the same filters, so their entries pair up by position.
  AOptions.Exclude(lbtvo_FieldNames);
  // The caller's own name options would make the two lists differ in more than the one option
  // added to each below.
  AOptions.Exclude(lbtvo_FieldNamesDollar);
  AOptions.Exclude(lbtvo_FieldLongOnly);
  TLTO_BuildFieldListOptions longOptions = AOptions, nameOptions = AOptions;
  longOptions.Include(lbtvo_FieldLongOnly);
  nameOptions.Include(lbtvo_FieldNames);
  TStringList longNames, names;
  fields->GetFieldNamesExt(longNames, longOptions, APrefix, -1, -1);
  fields->GetFieldNamesExt(names, nameOptions, APrefix, -1, -1);
  std::vector<std::pair<std::string, std::string>> entries;
  for (std::int32_t i = 0; i < longNames.Count() && i < names.Count(); ++i) entries.emplace_back(longNames[i], names[i]);
  // Names and long names are sorted as pairs so that they stay together. The stable sort keeps the
  // structure's order for fields with the same long name.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return CompareTextLocale(a.first, b.first) < 0; });
  for (const auto& [longName, name] : entries) ATree.AddNameDescriptorNode(ANode, longName, name, kFieldNodeImage, nullptr);
}

}  // namespace

// Fills ATree with one node per table and its fields below. A user statement has no table list, so
// it gets a single node under the query's name.
void TGClass_GQQueryHelper::BuildTableParameters(TGClass_Database* ADataBase, const TGClass_GQSingleQuery& AGQSingleQuery,
                                                 TGClass_VarnikTree& ATree, TLTO_BuildFieldListOptions ATVOptions,
                                                 std::string_view AUnitSystem) {
  if (AGQSingleQuery.QueryType() == gqsqt_UserSQL) {
    auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
    // Without a structure the tree stays as it is, not even an empty node is added.
    if (!UserSQLTableStructure(ADataBase, AGQSingleQuery, *structure)) return;
    TGClass_VarnikTreeNode* node = ATree.AddNameNode(nullptr, AGQSingleQuery.QueryName(), kUserSQLNodeImage, nullptr);
    AddFieldNodes(ATree, node, *structure, ATVOptions, "");
    return;
  }
  TStringList tables;
  AGQSingleQuery.Tables()->GetTableNames(tables);
  for (const std::string& table : tables) {
    auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
    std::string displayName, datType;
    if (!FindQueryTableStructure(ADataBase, table, AGQSingleQuery.DetectTableStructureOptions(), displayName, datType,
                                 *structure))
      continue;
    // FindMeasurementTableStructure is the one place that fills the data type, so a non-empty text
    // marks a measurement table. The two options below then keep only these tables or leave them
    // out.
    const bool dataTypeTable = !datType.empty();
    if (!dataTypeTable && ATVOptions.Contains(lbtvo_DatTypeTabsOnly)) continue;
    if (dataTypeTable && ATVOptions.Contains(lbtvo_DatTypeTabsExcluse)) continue;
    // The units are adapted on this pass's own structure object, before the field nodes are made
    // from it.
    if (AGQSingleQuery.QueryType() == gqsqt_UserTemplate && !AUnitSystem.empty())
      structure->UNITSYSTEM_PrepareGraphicStructure(AUnitSystem);
    if (displayName.empty() && structure->GetDescription() != nullptr)
      displayName = structure->GetDescription()->DisplayNameCLDefault();
    TGClass_VarnikTreeNode* node =
        ATree.AddNameDescriptorNode(nullptr, displayName, table, structure->GetImageIndex(), nullptr);
    // A copy for each table: the prefix option set below must not carry over to the next table.
    TLTO_BuildFieldListOptions options = ATVOptions;
    std::string prefix;
    // The data type goes before the table name. A data type table gets the table name only if
    // lbtvo_AppendDatTypeDesc is not set, and any other table gets it only with
    // lbtvo_AppendTabDesc.
    if (dataTypeTable && ATVOptions.Contains(lbtvo_AppendDatTypeDesc))
      prefix = datType;
    else if (ATVOptions.Contains(lbtvo_AppendTabDesc))
      prefix = table;
    if (!prefix.empty()) options.Include(lbtvo_PrefixDelCharDD);
    AddFieldNodes(ATree, node, *structure, options, prefix);
  }
}

void ProvideQueryHelperClasses() { ProvideVarnikClass(kGQQueryHelperClassID, TGClass_GQQueryHelper::StaticVarnikClass()); }

}  // namespace varnik
