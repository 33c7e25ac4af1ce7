// Geotechnical-analysis objects found through their option table "LOC_G1GROOPT".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/text/SqlFragments.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"
#include "objects/records/KorvelResults.h"
#include "sql/BASDatabase.h"
#include "sql/SqlDialect.h"
#include "sql/VDOTable.h"

namespace varnik {

namespace {

constexpr std::string_view kOptionTable = "LOC_G1GROOPT";
constexpr std::string_view kRegistryTable = "LOC_LOCREG";
constexpr std::uint8_t kGeneralDataType = 1;

// The object's class data: the general-data class table's, else the first loaded class-data
// table's (a class table stored as a binary stream has its own table type).
TG_Varnik* LoadedClassData(const TGClass_VarnikObject& AObject, const TGClass_ObjectTypeDefinitions& ADefinitions) {
  // A general-data class table decides the result alone: its class data is returned even when that
  // is null, and the loop below is not reached. The callers therefore have to cope with null.
  if (TGClass_Table* table = AObject.GENDATA_GetVarnikClassTable()) return table->GetTableClassData();
  for (const TGClass_TableStructure* structure : ADefinitions.ObjectTypeCoreStructures(AObject.ObjectDescriptor())) {
    if (!structure->GetDescription()->IsClassData()) continue;
    TGClass_Table* table = AObject.TABLES_FindTable(structure->StructureDescriptor());
    // A structure of the type need not have a table in this object, and a table may be there with
    // empty class data; both are passed over so that a later structure can still supply the data.
    // The pointer returned is the table's own and must not be used after AObject is gone.
    if (table != nullptr && table->GetTableClassData() != nullptr && !table->EmptyTableClassData())
      return table->GetTableClassData();
  }
  return nullptr;
}

}  // namespace

// Selects the locations of type ADescriptor that have an option row and adds one entry for each to
// AObjects, in LONGNAME order: the whole object, or just a copy of its class data. Entries already
// in AObjects stay.
void TGClass_DBData_Object::KORVEL_ReadObjects(TGClass_Database& ADatabase, std::string_view AProjectID,
                                               std::string_view ADescriptor, TG_Varnik& AObjects,
                                               std::int32_t AKorvelObjectOpt, std::string_view AObjectGUID,
                                               bool AVarnikObjectsInResult) {
  const TGClass_ObjectTypeDefinitions* definitions = ADatabase.ObjectTypeDefinitions.get();
  // Without definitions or with an unknown type nothing is queried and AObjects stays as it was.
  if (definitions == nullptr || !definitions->HasObjectType(ADescriptor)) return;
  const std::string registry = Trim(ADatabase.SQL_GetTableName(kRegistryTable));
  const std::string options = Trim(ADatabase.SQL_GetTableName(kOptionTable));
  // Both tables hold a LONGNAME: every column of the registry is named with its table.
  const std::string column = VDO_GetPrefixTabName(kRegistryTable);
  // The values are bound and not written into the statement. Each condition added below brings its
  // own parameter, so the text and the list have to grow together.
  TVDOParams params{{"P1", std::string(ADescriptor)}};
  std::string statement = "SELECT " + column + ".PRJ_ID," + column + ".LOCID FROM " +
                          SQLInnerJoinOnLocation(registry, options) + " WHERE (LOCTYPE = :P1)";
  // A given GUID replaces the project condition, so AProjectID is then ignored and the row may
  // come from a different project.
  if (AObjectGUID.empty()) {
    statement += " AND (" + registry + ".PRJ_ID = :P2)";
    params.push_back({"P2", std::string(AProjectID)});
  } else {
    statement += " AND (OBJECTGUID = :P2)";
    params.push_back({"P2", std::string(AObjectGUID)});
  }
  // 0 stands for no restriction by option; other values must match OBJECTOPT exactly.
  if (AKorvelObjectOpt != 0) {
    statement += " AND (OBJECTOPT = :P3)";
    params.push_back({"P3", static_cast<std::int64_t>(AKorvelObjectOpt)});
  }
  statement += " ORDER BY " + column + ".LONGNAME";

  sql::TVDOTable rows;
  ADatabase.VDODatabase->ReadUnstructuredTableData(statement, params, rows, TReadTableContentOptions{});

  // For class data alone it is enough to load the general data and the type's class-data tables,
  // the two places LoadedClassData looks in. The set depends only on the type and is built once
  // for all rows.
  TLTO_TabSet loadTabs;
  loadTabs.Include(kGeneralDataType);
  for (const TGClass_TableStructure* structure : definitions->ObjectTypeCoreStructures(ADescriptor))
    if (structure->GetDescription()->IsClassData())
      loadTabs.Include(static_cast<std::uint8_t>(structure->GetDescription()->Tab_Type()));
  for (std::int32_t i = 0; i < rows.GetRecordCount(); ++i) {
    // The project is taken from the row and not from AProjectID, since a search by GUID is not
    // tied to that project.
    const std::string projectID = rows.Record(i).GetValue(0);
    std::int32_t locationID = 0;
    // A row whose LOCID is not a number is skipped, and the remaining rows are still read.
    if (!TryParseInt32(Trim(rows.Record(i).GetValue(1)), locationID)) continue;
    std::unique_ptr<TGClass_VarnikObject> object = TGClass_VarnikObject::Database_Create(&ADatabase);
    // Whole objects are loaded without a table set. release() ends the ownership held here, so
    // from then on the object belongs to the collector.
    if (AVarnikObjectsInResult) {
      OBJECT_LoadData(ADatabase, *object, projectID, static_cast<std::uint32_t>(locationID));
      AObjects.AddToCollector(object.release());
      continue;
    }
    // Each row starts from a fresh copy of the set and an empty skip set, so nothing a load might
    // do to them reaches the next row.
    TLTO_TabSet load = loadTabs;
    TLTO_TabSet skip;
    OBJECT_LoadData(ADatabase, *object, projectID, static_cast<std::uint32_t>(locationID), load, skip);
    const TG_Varnik* classData = LoadedClassData(*object, *definitions);
    // A location without class data adds no entry, so AObjects can grow by less than the number of
    // rows.
    if (classData == nullptr) continue;
    // The collection makes the new entry from the registered GUID of the class, so it has the same
    // class as the source. Its content must be assigned in this pass, because the loaded object
    // and its class data are destroyed when the pass ends.
    TG_Varnik* copy = AObjects.AddClassToCollection(classData->GetVarnikClassRegGUID());
    if (copy == nullptr) continue;
    copy->AssignClass(classData);
    // The number is taken after the entry was added and so follows the LONGNAME order: the first
    // entry of an empty collection gets 1, the first one added to four others gets 5.
    copy->SortID = AObjects.Count();
  }
}

// Asks by the object's own OBJECTGUID, while KORVEL_HasResults asks by the GUID of the parent. One
// matching option row is enough.
bool TGClass_DBData_Object::KORVEL_HasResultObject(TGClass_Database& ADatabase, std::string_view AResultGUID) {
  return ADatabase.VDODatabase->GetRecordCountPrefix(kOptionTable, "OBJECTGUID", "OBJECTGUID = :P1",
                                                     {{"P1", std::string(AResultGUID)}}) > 0;
}

}  // namespace varnik

namespace varnik {

bool KORVEL_TellsOfDelete(std::string_view ADescriptor) {
  return SameTextAscii(ADescriptor, "G1GRANLY") || SameTextAscii(ADescriptor, "G1GRPANL");
}

// Counts the option rows without reading them. True does not promise a row from
// KORVEL_ReadResults, which leaves out those with an unreadable LOCID.
bool KORVEL_HasResults(TGClass_Database& ADatabase, std::string_view AParentGUID) {
  return ADatabase.VDODatabase->GetRecordCountPrefix(kOptionTable, "LOCID", "PARENTGUID = :P1",
                                                     {{"P1", std::string(AParentGUID)}}) > 0;
}

std::vector<TKorvelResultRow> KORVEL_ReadResults(TGClass_Database& ADatabase, std::string_view AParentGUID) {
  sql::TVDOTable rows;
  ADatabase.VDODatabase->ReadUnstructuredTableData(VDO_GetPrefixTabName(kOptionTable), "LOCID,OBJECTGUID", "PARENTGUID = :P1", "", false,
                                                   {{"P1", std::string(AParentGUID)}}, rows,
                                                   TReadTableContentOptions{});
  std::vector<TKorvelResultRow> results;
  for (std::int32_t i = 0; i < rows.GetRecordCount(); ++i) {
    TKorvelResultRow row;
    // A row without a numeric LOCID cannot be traced to a location and is dropped; the others keep
    // their order.
    if (!TryParseInt32(Trim(rows.Record(i).GetValue(0)), row.LocationID)) continue;
    row.ObjectGUID = Trim(rows.Record(i).GetValue(1));
    results.push_back(std::move(row));
  }
  return results;
}

// Has to run while the object's rows still exist, because the class data that takes the notice is
// first loaded from them.
void TGClass_DBData_Object::KORVEL_TellObjectDeleted(TGClass_Database& ADatabase, std::string_view AProjectID,
                                                     std::int32_t ALocationID) {
  const TGClass_ObjectTypeDefinitions* definitions = ADatabase.ObjectTypeDefinitions.get();
  if (definitions == nullptr) return;
  // The class data belongs to this local object, which therefore has to live until the notice has
  // returned.
  std::unique_ptr<TGClass_VarnikObject> object = TGClass_VarnikObject::Database_Create(&ADatabase);
  OBJECT_LoadData(ADatabase, *object, AProjectID, static_cast<std::uint32_t>(ALocationID));
  // A dynamic_cast of null gives null, so an object without class data and class data that does
  // not take the notice both end here without a call.
  if (auto* notice = dynamic_cast<IObjectDeletedNotice*>(LoadedClassData(*object, *definitions)))
    notice->GObjectClassData_ObjectDeleted();
}

}  // namespace varnik
