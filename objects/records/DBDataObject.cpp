// Reading and writing one location object's records: the object condition, the change
// statements, the load and save procedures and the registry row.
#include "objects/records/DBDataObject.h"

#include <algorithm>

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/text/SqlFragments.h"
#include "core/text/StringList.h"
#include "core/util/VarnikError.h"
#include "model/definitions/DefinitionsCache.h"
#include "sql/BASDatabase.h"

namespace varnik {

// Supplies the short forms of loading an object and builds the INSERT, UPDATE and DELETE texts for
// its records. The builders are static and only return text; running it and binding the values is
// the caller's part. They rely on one field order: field 0 is the location ID, field 1 the record
// ID, and data fields start at 2. Parameter numbers follow the field index, so whoever binds
// values must use the same field list.
VARNIK_CLASS_DEFINE(TGClass_DBData_Object, TG_Varnik, "TGClass_DBData_Object")

TGClass_DBData_Object::TGClass_DBData_Object() = default;
TGClass_DBData_Object::~TGClass_DBData_Object() = default;

void TGClass_DBData_Object::OBJECT_LoadData(TGClass_Database& ADatabase, TGClass_VarnikObject& AVarnikObject,
                                            std::string_view AProjectID, std::uint32_t AObjectID,
                                            TLTO_TabSet& ALoadTabs, TLTO_TabSet& ASkipTabs) {
  // The caller's sets are passed on by reference, so changes the full overload makes to them reach
  // the caller.
  OBJECT_LoadData(ADatabase, AVarnikObject, AProjectID, AObjectID, ALoadTabs, ASkipTabs, {}, {});
}

void TGClass_DBData_Object::OBJECT_LoadData(TGClass_Database& ADatabase, TGClass_VarnikObject& AVarnikObject,
                                            std::string_view AProjectID, std::uint32_t AObjectID) {
  // Named locals are needed because the sets are taken by non-const reference; whatever the load
  // puts into them is dropped here.
  TLTO_TabSet loadTabs;
  TLTO_TabSet skipTabs;
  OBJECT_LoadData(ADatabase, AVarnikObject, AProjectID, AObjectID, loadTabs, skipTabs);
}

// ---- Statement texts ----

namespace {

// The field's last index: the list's, or the given one when it is set and smaller.
std::int32_t LastFieldIndex(const IVarnikFieldDefs& AFields, std::int32_t ALastField) {
  // For 10 fields, -1 and 20 both give 9, while 4 gives 4. An empty field list gives -1, and the
  // callers' loops then do not run.
  const std::int32_t last = AFields.GetFieldCount() - 1;
  return (ALastField != -1 && ALastField < last) ? ALastField : last;
}

bool IsBlobField(const IVarnikFieldDefs& AFields, std::int32_t AIndex) {
  return AFields.GetFieldDef_Intf(AIndex)->GetFieldType() == varnft_Blob;
}

// The number is the field index, not the position in the statement: if field 3 is a blob, :P2 is
// followed by :P4.
std::string Parameter(std::int32_t AIndex) { return ":P" + std::to_string(AIndex); }

// Shared by the update and delete texts, so both address an object's rows by the same condition.
std::string ObjectCondition(std::string_view AProjectID, std::uint32_t ALocationID) {
  return TVDOBASDatabase::SQL_GetObjectIDCondition(AProjectID, static_cast<std::int32_t>(ALocationID));
}

}  // namespace

// PRJ_ID is named separately and must not be in AFields. With the fields LOCID, RECID, NAME and
// location 7, the columns are PRJ_ID, LOCID, RECID, NAME and the values the project literal, 7,
// :P1, :P2.
std::string TGClass_DBData_Object::InsertStatement(std::string_view ATableName, const IVarnikFieldDefs& AFields,
                                                   std::string_view AProjectID, std::uint32_t ALocationID,
                                                   std::int32_t ALastField) {
  const std::int32_t last = LastFieldIndex(AFields, ALastField);
  std::string names = "INSERT INTO " + std::string(ATableName) + " (" + "PRJ_ID";
  std::string values = " VALUES (" + SqlTextLiteral(AProjectID) + "," + std::to_string(ALocationID);
  for (std::int32_t i = 0; i <= last; ++i) {
    if (IsBlobField(AFields, i)) continue;
    names += "," + AFields.GetFieldDef_Intf(i)->GetFieldName();
    // Field 0 is LOCID, given above as a literal.
    if (i >= 1) values += "," + Parameter(i);
  }
  return names + ")" + values + ")";
}

std::vector<std::string> TGClass_DBData_Object::UpdateStatements(std::string_view ATableName,
                                                                 const IVarnikFieldDefs& AFields,
                                                                 std::string_view AProjectID,
                                                                 std::uint32_t ALocationID, std::int32_t ALastField,
                                                                 bool AAccessSplit) {
  // Access refuses more than 127 assignments in one statement.
  constexpr std::int32_t kAccessRun = 127;
  const std::int32_t last = LastFieldIndex(AFields, ALastField);
  const std::int32_t run = (AAccessSplit && last - 2 > kAccessRun) ? kAccessRun : std::max(last - 1, 1);
  // Every statement repeats this condition, so :P1, the record ID, has to be bound for each of
  // them.
  const std::string where = " WHERE " + ObjectCondition(AProjectID, ALocationID) + " AND " + "(" + "RECID" +
                            " = " + Parameter(1) + ")";
  std::vector<std::string> statements;
  // Runs count field indexes, blobs included. With AAccessSplit and last = 200 they cover fields 2
  // to 128 and 129 to 200; the record is fully updated only after both statements have run.
  for (std::int32_t first = 2; first <= last; first += run) {
    std::string assignments;
    for (std::int32_t i = first; i <= std::min(last, first + run - 1); ++i) {
      if (IsBlobField(AFields, i)) continue;
      // Testing the text rather than i == first avoids a leading comma when a run begins with a
      // blob field.
      if (!assignments.empty()) assignments += ",";
      assignments += AFields.GetFieldDef_Intf(i)->GetFieldName() + " = " + Parameter(i);
    }
    // A run of blob fields only has nothing to set.
    if (!assignments.empty()) statements.push_back("UPDATE " + std::string(ATableName) + " SET " + assignments + where);
  }
  // Empty when there is no field to set, for example when last is below 2.
  return statements;
}

std::string TGClass_DBData_Object::DeleteStatement(std::string_view ATableName, std::string_view AProjectID,
                                                   std::uint32_t ALocationID, std::int32_t ARecordID) {
  // The record ID is written as a number, so unlike the update this text has no :Pn parameter of
  // its own. Without the RECID part the condition would cover all of the object's rows in the
  // table.
  return "DELETE FROM " + std::string(ATableName) + " WHERE " + ObjectCondition(AProjectID, ALocationID) + " AND " +
         "RECID" + " = " + std::to_string(ARecordID);
}

void ProvideDBDataObjectClass() {
  ProvideVarnikClass(kDBData_ObjectClassID, TGClass_DBData_Object::StaticVarnikClass());
}

}  // namespace varnik
