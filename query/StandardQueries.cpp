// The standard query builders: each fills a query with one single query of a fixed shape,
// which the SQL builder turns into SQL like any other query.
#include "query/StandardQueries.h"

#include <string>

#include "core/text/DateFormats.h"
#include "core/text/SqlFragments.h"
#include "sql/CommandLog.h"
#include "query/ObjectQuery.h"
#include "query/SingleQuery.h"
#include "query/WhereConditions.h"

namespace varnik {
namespace {

// Investigation types sit at characters 11-13 of an INVID: ten "_" before, three after.
constexpr std::string_view kInvIDTypePrefix = "__________";
constexpr std::string_view kInvIDTypeSuffix = "___";
// Fixed tables of the layer-query objects; they carry no table-set prefix.
constexpr std::string_view kVLQLocRegTable = "VARNIK_LOC_LOCREG";
constexpr std::string_view kVLQLayerTable = "VARNIK_VLQ_LAYER";

// Plain joining with a dot and no check on either part, so the table text may also be a record
// expression, as in "FILREG(%INVID)" + "." + "INVNAME".
std::string Field(std::string_view table, std::string_view field) {
  return std::string(table) + "." + std::string(field);
}

// Adds to whatever the query already holds, so running a builder twice on one query leaves two
// single queries unless the list was freed between. The reference belongs to the query's list and
// must not outlive it.
TGClass_GQSingleQuery& AppendSingleQuery(TGClass_GQQuery& query, TGQ_SingleQueryType type) {
  TGClass_GQSingleQuery& singleQuery = *query.SingleQueries()->AddSingleQuery();
  singleQuery.SetQueryType(type);
  return singleQuery;
}

// A new group of required conditions.
TGClass_GQOr& AddConditionGroup(TGClass_GQSingleQuery& singleQuery) { return *singleQuery.Where()->AddOr(); }

// The condition text brings its own operator: callers pass "=...", "<>0" or " LIKE ...", the last
// with a leading space because the operator is a word.
void AddRequiredCondition(TGClass_GQOr& group, std::string_view field, std::string_view condition) {
  group.AddAnd(field, condition, true);
}

// The text is either one table name or a whole join expression from SQLInnerJoinOnLocation.
void SetJoin(TGClass_GQSingleQuery& singleQuery, std::string_view from) { singleQuery.TemplateJoin()->SetFrom(from); }

void SetWhereFields(TGClass_GQSingleQuery& singleQuery, std::string_view table, bool withINVID) {
  TGClass_GQTemplateWhereFields* where = singleQuery.TemplateWhereFields();
  where->SetField(TGClass_GQTemplateWhereFields::WherePRJIDFieldIdent, Field(table, "PRJ_ID"));
  where->SetField(TGClass_GQTemplateWhereFields::WhereLOCIDFieldIdent, Field(table, "LOCID"));
  // Without the flag the INVID where field is not touched, so it keeps whatever the template
  // already had.
  if (withINVID) where->SetField(TGClass_GQTemplateWhereFields::WhereINVIDFieldIdent, Field(table, "INVID"));
}

// Sets just the two keys of a location. Builders that stop here leave the coordinate, INVID,
// object ID and EPSG destinations as they were.
void SetDestLocation(TGClass_GQSingleQuery& singleQuery, std::string_view table) {
  TGClass_GQTemplateDestFields* dest = singleQuery.TemplateDestFields();
  dest->SetField(TGClass_GQTemplateDestFields::DestPRJIDFieldIdent, Field(table, "PRJ_ID"));
  dest->SetField(TGClass_GQTemplateDestFields::DestLOCIDFieldIdent, Field(table, "LOCID"));
}

// Location fields of L; the measuring-point fields of I (empty I gives ".INVID").
void SetDestLocationAndInv(TGClass_GQSingleQuery& singleQuery, std::string_view locTable,
                           std::string_view invTable) {
  SetDestLocation(singleQuery, locTable);
  TGClass_GQTemplateDestFields* dest = singleQuery.TemplateDestFields();
  dest->SetField(TGClass_GQTemplateDestFields::DestXCOORDFieldIdent, Field(locTable, "XCOORD"));
  dest->SetField(TGClass_GQTemplateDestFields::DestYCOORDFieldIdent, Field(locTable, "YCOORD"));
  dest->SetField(TGClass_GQTemplateDestFields::DestINVIDFieldIdent, Field(invTable, "INVID"));
  // The object ID is read from the same column as INVID, so both destinations must name the same
  // table.
  dest->SetField(TGClass_GQTemplateDestFields::DestOIDFieldIdent, Field(invTable, "INVID"));
  dest->SetField(TGClass_GQTemplateDestFields::DestEPSGFieldIdent, Field(locTable, "EPSG"));
}

// The measuring-point table of a registration kind and its join with L; empty for none.
struct TInvTables {
  // An empty value is also the signal InitInvTypeQuery uses to leave out the measuring-point table
  // and its four display fields.
  std::string RegKind;  // "FILREG" or "PRBREG"; empty for locations and unknown kinds
  std::string InvTable;
  std::string Join;
};

// For the prefix "ABC" and mprt_FilReg this gives RegKind "FILREG", InvTable "ABC_LOC_FILREG" and
// a join of "ABC_LOC_LOCREG" with that table. The members are strings of their own, so the result
// does not depend on the prefix staying alive.
TInvTables InvTablesOf(TMesPointRegType regType, std::string_view prefix, const std::string& locTable) {
  TInvTables tables;
  switch (regType) {
    // A location acts as its own measuring point: INVID comes from the location table itself, so
    // the join is that one table name and RegKind stays empty.
    case mprt_LocReg:
      tables.InvTable = locTable;
      tables.Join = locTable;
      break;
    case mprt_FilReg:
    case mprt_PrbReg:
      tables.RegKind = regType == mprt_FilReg ? "FILREG" : "PRBREG";
      tables.InvTable = std::string(prefix) + "_LOC_" + tables.RegKind;
      tables.Join = SQLInnerJoinOnLocation(locTable, tables.InvTable);
      break;
    default:
      break;
  }
  return tables;
}

// Short name, the point's name and its depth range with the unit of the end depth, over the
// tables (VisualMacro) and over the loaded object's record of the point (VisualUpdateMacro).
void AddMeasuringPointDisplay(TGClass_GQSingleQuery& singleQuery, const std::string& locTable,
                              const TInvTables& tables) {
  const std::string& inv = tables.InvTable;
  TGClass_GQVisuals* visuals = singleQuery.Visuals();
  // The same four fields go to the visuals and to the result fields in the same order. The macros
  // below name exactly these fields, so a field added to a macro belongs in this list too.
  for (const std::string& field :
       {Field(locTable, "SHORTNAME"), Field(inv, "INVNAME"), Field(inv, "INVZBEG"), Field(inv, "INVZEND")}) {
    visuals->AddVisual(field, "", gqvs_AscSort);
    singleQuery.ResultFields()->AddResultField(field);
  }
  // With the tables "ABC_LOC_LOCREG" and "ABC_LOC_FILREG" the depth part reads
  // "($ABC_LOC_FILREG.INVZBEG$ - $ABC_LOC_FILREG.INVZEND$$ABC_LOC_FILREG.INVZEND~US$)". The double
  // "$" in the middle closes the end depth and opens its unit, so neither may be dropped.
  singleQuery.SetVisualMacro("$" + Field(locTable, "SHORTNAME") + "$ : " + "$" + Field(inv, "INVNAME") + "$ (" + "$" +
                             Field(inv, "INVZBEG") + "$ - " + "$" + Field(inv, "INVZEND") + "$" + "$" +
                             Field(inv, "INVZEND") + "~US" + "$)");
  // For "FILREG" the name placeholder becomes "$FILREG(%INVID).INVNAME$", while SHORTNAME stands
  // without a table. This needs a non-empty RegKind, which the caller tests before it calls.
  const std::string record = tables.RegKind + "(%INVID)";
  singleQuery.SetVisualUpdateMacro("$SHORTNAME$ : $" + Field(record, "INVNAME") + "$ (" + "$" +
                                   Field(record, "INVZBEG") + "$ - " + "$" + Field(record, "INVZEND") + "$" + "$" +
                                   Field(record, "INVZEND") + "~US" + "$)");
}

}  // namespace

std::string LocRegTableName(std::string_view ATableSetPrefix) {
  return std::string(ATableSetPrefix) + "_LOC_" + "LOCREG";
}

void SetDefaultTemplateFieldsToTable(TGClass_GQSingleQuery& ASingleQuery, std::string_view ATableName,
                                     TWhatFields WhatFields) {
  // Every value other than templateFields_Where takes the destination branch. That branch reads
  // INVID from the same table as the location, so a query with a separate measuring-point table
  // must call SetDestLocationAndInv itself.
  if (WhatFields == templateFields_Where)
    SetWhereFields(ASingleQuery, ATableName, true);
  else
    SetDestLocationAndInv(ASingleQuery, ATableName, ATableName);
}

// Works on a single query the caller already holds. It adds to the tables, visuals and result
// fields without emptying them first, and the result and execute types of the owning query remain
// the caller's business.
void InitLocRegQuery(TGClass_GQSingleQuery& ASingleQuery, std::string_view ATableSetPrefix) {
  const std::string locTable = LocRegTableName(ATableSetPrefix);
  ASingleQuery.SetQueryType(gqsqt_UserTemplate);
  ASingleQuery.Tables()->AddTable(locTable);
  ASingleQuery.Visuals()->AddVisual(Field(locTable, "LONGNAME"), "");
  ASingleQuery.ResultFields()->AddResultField(Field(locTable, "LONGNAME"));
  SetJoin(ASingleQuery, locTable);
  SetDefaultTemplateFieldsToTable(ASingleQuery, locTable, templateFields_Where);
  SetDefaultTemplateFieldsToTable(ASingleQuery, locTable, templateFields_Dest);
}

void InitSimpleLocQuery(TGClass_GQQuery& AQuery, std::string_view ATableName, std::string_view AConditionField,
                        std::string_view ACondition, bool AddVisual) {
  // Has to come before AppendSingleQuery, which would otherwise have its new single query freed
  // again. References to the earlier single queries are dead after this.
  AQuery.SingleQueries()->FreeAll();
  AQuery.SetQueryResultType(gqqrt_loc);
  AQuery.SetQueryExecuteType(gqqet_sqlselect);
  TGClass_GQSingleQuery& singleQuery = AppendSingleQuery(AQuery, gqsqt_UserTemplate);
  singleQuery.Tables()->AddTable(ATableName);
  SetJoin(singleQuery, ATableName);
  // The field is passed on as given, not run through Field, so the caller qualifies it with a
  // table where needed. An empty field adds no group at all and ACondition is then ignored.
  if (!AConditionField.empty()) AddRequiredCondition(AddConditionGroup(singleQuery), AConditionField, ACondition);
  SetDestLocation(singleQuery, ATableName);
  if (AddVisual) singleQuery.Visuals()->AddVisual(Field(ATableName, "LONGNAME"));
}

void InitLocTypeQuery(TGClass_GQQuery& AQuery, std::string_view ALocType, std::string_view ATableSetPrefix) {
  const std::string locTable = LocRegTableName(ATableSetPrefix);
  AQuery.SetQueryResultType(gqqrt_loc);
  AQuery.SetQueryExecuteType(gqqet_sqlselect);
  TGClass_GQSingleQuery& singleQuery = AppendSingleQuery(AQuery, gqsqt_UserTemplate);
  singleQuery.Tables()->AddTable(locTable);
  SetJoin(singleQuery, locTable);
  SetDefaultTemplateFieldsToTable(singleQuery, locTable, templateFields_Where);
  SetDefaultTemplateFieldsToTable(singleQuery, locTable, templateFields_Dest);
  // The type passes through SqlTextLiteral and becomes a text literal after "=". The group is
  // created only inside this test, so an empty type leaves no empty group in the where part.
  if (!ALocType.empty())
    AddRequiredCondition(AddConditionGroup(singleQuery), Field(locTable, "LOCTYPE"), "=" + SqlTextLiteral(ALocType));
  singleQuery.Visuals()->AddVisual(Field(locTable, "LONGNAME"));
  singleQuery.ResultFields()->AddResultField(Field(locTable, "LONGNAME"));
}

void InitInvTypeQuery(TGClass_GQQuery& AQuery, std::string_view AInvType, TMesPointRegType RegTyp,
                      std::string_view ATableSetPrefix) {
  const std::string locTable = LocRegTableName(ATableSetPrefix);
  AQuery.SetQueryResultType(gqqrt_mes);
  AQuery.SetQueryExecuteType(gqqet_sqlselect);
  TGClass_GQSingleQuery& singleQuery = AppendSingleQuery(AQuery, gqsqt_UserTemplate);
  // Worked out once and used for the table list, the join, the destination fields and the INVID
  // condition, which keeps all four on the same measuring-point table.
  const TInvTables tables = InvTablesOf(RegTyp, ATableSetPrefix, locTable);
  // Locations show their LONGNAME and add no table here, because InvTable equals locTable and the
  // common line below adds it. The other known kinds put their own table in front of the location
  // table.
  if (RegTyp == mprt_LocReg) {
    singleQuery.Visuals()->AddVisual(Field(locTable, "LONGNAME"), "");
    singleQuery.ResultFields()->AddResultField(Field(locTable, "LONGNAME"));
  } else if (!tables.RegKind.empty()) {
    singleQuery.Tables()->AddTable(tables.InvTable);
    AddMeasuringPointDisplay(singleQuery, locTable, tables);
  }
  singleQuery.Tables()->AddTable(locTable);
  SetJoin(singleQuery, tables.Join);
  // The where fields stay on the location table for every kind; just the INVID and object ID
  // destinations move to the measuring-point table.
  SetDefaultTemplateFieldsToTable(singleQuery, locTable, templateFields_Where);
  SetDestLocationAndInv(singleQuery, locTable, tables.InvTable);
  if (!AInvType.empty()) {
    // In LIKE each "_" stands for exactly one character. The type "ABC" gives ten "_", "ABC" and
    // three "_", 16 characters in all, so it finds INVIDs of that length with "ABC" at characters
    // 11 to 13.
    const std::string pattern = std::string(kInvIDTypePrefix) + std::string(AInvType) + std::string(kInvIDTypeSuffix);
    AddRequiredCondition(AddConditionGroup(singleQuery), Field(tables.InvTable, "INVID"),
                         " LIKE " + SqlTextLiteral(pattern));
  }
}

void InitVLQQuery(TGClass_GQQuery& AQuery, std::int32_t AVLQID, bool WithResID) {
  TGClass_GQSingleQuery& singleQuery = AppendSingleQuery(AQuery, gqsqt_UserTemplate);
  singleQuery.Tables()->AddTable(kVLQLocRegTable);
  singleQuery.Tables()->AddTable(kVLQLayerTable);
  // The where part gets PRJ_ID and LOCID only, although INVID is still delivered as a destination
  // and a result field.
  SetWhereFields(singleQuery, kVLQLocRegTable, false);
  SetDestLocationAndInv(singleQuery, kVLQLocRegTable, kVLQLocRegTable);
  singleQuery.Visuals()->AddVisual(Field(kVLQLocRegTable, "LONGNAME"));
  for (const char* field : {"PRJ_ID", "LOCID", "INVID", "LONGNAME", "SHORTNAME"})
    singleQuery.ResultFields()->AddResultField(Field(kVLQLocRegTable, field));
  SetJoin(singleQuery, SQLInnerJoinOnLocation(kVLQLocRegTable, kVLQLayerTable));
  // Both conditions go into this one group, so with WithResID a row has to meet the two together.
  // A second AddConditionGroup call would open a separate group instead.
  TGClass_GQOr& group = AddConditionGroup(singleQuery);
  AddRequiredCondition(group, Field(kVLQLayerTable, "VLQ_ID"), "=" + std::to_string(AVLQID));
  // SQL compares NULL with 0 as unknown, so rows without a RES_ID drop out along with those
  // holding 0.
  if (WithResID) AddRequiredCondition(group, Field(kVLQLayerTable, "RES_ID"), "<>0");
}

void InitVAVOProjectQuery(TGClass_GQQuery& AQuery, std::int32_t PNR, std::string_view OneTableSetPrefix,
                          std::string_view VisNameField) {
  const std::string table = std::string(OneTableSetPrefix) + "_VAVO_PRJLOC";
  // Joined without Field because the dot is already in VisNameField: ".NAME" gives
  // "ABC_VAVO_PRJLOC.NAME" for the prefix "ABC".
  const std::string visName = table + std::string(VisNameField);
  AQuery.SetQueryType(gqgqt_VirtualProjekt);
  TGClass_GQSingleQuery& singleQuery = AppendSingleQuery(AQuery, gqsqt_UserSQL);
  // The SQL is complete in itself, so no tables, join or template fields are set. PNR 12 ends it
  // with "WHERE ABC_VAVO_PRJLOC.PNR = 12". The visual added next uses the same visName text as the
  // select list, so the displayed column is among those selected.
  singleQuery.UserSQL()->SetSQL("SELECT " + Field(table, "PRJ_ID") + "," + Field(table, "LOCID") + "," + visName +
                                " FROM " + table + " WHERE " + Field(table, "PNR") + " = " + std::to_string(PNR));
  singleQuery.Visuals()->AddVisual(visName);
}

// Takes the full table name, not a table-set prefix as InitLocTypeQuery does.
void InitCreateLocNowQuery(TGClass_GQQuery& AQuery, std::string_view LocRegTabName) {
  AQuery.SetQueryResultType(gqqrt_loc);
  AQuery.SetQueryExecuteType(gqqet_sqlselect);
  TGClass_GQSingleQuery& singleQuery = AppendSingleQuery(AQuery, gqsqt_UserTemplate);
  singleQuery.Tables()->AddTable(LocRegTabName);
  SetJoin(singleQuery, LocRegTabName);
  // The day is fixed when the query is built, not when it runs: a query kept past midnight still
  // asks for the day before, so build it anew for each use.
  AddRequiredCondition(AddConditionGroup(singleQuery), Field(LocRegTabName, "PHYSFILE"),
                       "=" + DateToYYYYMMDDText(LocalNowDateTime(), true));
  SetDestLocation(singleQuery, LocRegTabName);
  singleQuery.Visuals()->AddVisual(Field(LocRegTabName, "LONGNAME"));
}

}  // namespace varnik
