// Loading a database's object types from SYS_LOCTYPES, SYS_LOCTABTY, SYS_LOCTABS and SYS_LOCSTRS
// into its own object-type definitions, with the consistency checks that guard that load.
#include <string>
#include <vector>

#include "core/app/LocalizeStrings.h"
#include "core/text/Trim.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "sql/CommandSets.h"
#include "sql/DatabaseSettings.h"
#include "sql/SqlDialect.h"

namespace varnik {

namespace {

// The read commands, in the order the checks and the build refer to them.
enum : std::int32_t { kLocTypes, kLocTabTy, kLocTabs, kLocStrs };

// Column positions in the checked structures of the four tables.
constexpr std::int32_t kGenDesc = 0, kGenName = 1, kGenOpt = 2;
// LOCTABS links a type, in column 0, to a table, in column 1. The other tables have their
// descriptor in column 0, so kGenDesc also serves as the position of the table descriptor in
// LOCTABTY and LOCSTRS.
constexpr std::int32_t kTabDescOfLocTabs = 1;
constexpr std::int32_t kTabName = 1, kTabType = 2, kTabOpt = 3, kTabTrc = 4, kInvType = 5;

// One read of all columns of the checked structure, in its column order.
void AddRead(const TGClass_Database& ADatabase, sql::TVDO_DF_ReadCommandSet2& ASet, sql::TVDOTable& ATable,
             std::string_view ADescriptor, std::string_view ATableName, std::string_view AOrder) {
  // Fails before a statement is built if the structure cannot be set up, since the column list
  // below is made from it.
  if (!ADatabase.TABLE_SetStructureFromDatabaseStructure(ADescriptor, ATable))
    throw EVarnikError::CreateResFmt(kMsgStructureErrors, {std::string(ADescriptor)});
  std::string columns;
  // Naming the columns in structure order is what makes the fixed positions above valid: field 0
  // of the structure is value 0 of each record, whatever the column order in the database. Whoever
  // changes the order in a structure must change the positions too.
  for (std::int32_t i = 0; i < ATable.FieldDefs().GetFieldCount(); ++i)
    columns += (i == 0 ? "" : ", ") + ATable.FieldDefs().GetFieldDef_Intf(i)->GetFieldName();
  std::string statement = "SELECT " + columns + " FROM " + std::string(ATableName);
  if (!AOrder.empty()) statement += " ORDER BY " + std::string(AOrder);
  // The statement is only queued here. ATable gets its rows when the set is read, so it must live
  // until then.
  sql::TVDO_DF_ReadCommand2& command = ASet.Add(statement, ATable);
  command.RecIDField = -1;
  command.ReadColumns = ATable.FieldDefs().GetFieldCount();
}

// Both directions of one relation; the message names the table that holds the stray value first.
void CheckRelation(const sql::TVDO_DF_ReadCommandSet2& ASet, std::int32_t ACommand1, std::int32_t AField1,
                   std::string_view AName1, std::int32_t ACommand2, std::int32_t AField2, std::string_view AName2,
                   std::uint16_t AIdent) {
  // Receives the stray value, which does not go into the message; that names the two tables only.
  std::string entry;
  switch (ASet.TestRelation(ACommand1, AField1, ACommand2, AField2, entry)) {
    case 1:
      throw EVarnikError::CreateResFmt(AIdent, {std::string(AName1), std::string(AName2)});
    case 2:
      throw EVarnikError::CreateResFmt(AIdent, {std::string(AName2), std::string(AName1)});
    default:
      break;
  }
}

// Creates one object type per LOCTYPES row and gives it the descriptors of its tables from the
// LOCTABS rows that match. The table structures themselves follow in AddTableTypes.
void AddObjectTypes(TGClass_Database& ADatabase, const sql::TVDOTable& ALocTypes, const sql::TVDOTable& ALocTabs) {
  TGClass_ObjectTypes& objectTypes = *ADatabase.ObjectTypeDefinitions->GetObjectTypes();
  for (std::int32_t r = 0; r < ALocTypes.GetRecordCount(); ++r) {
    const sql::TVDORecord& row = ALocTypes.Record(r);
    auto* objectType =
        static_cast<TGClass_ObjectType*>(objectTypes.AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    // Fixed-width columns are padded with blanks, which would otherwise become part of the
    // descriptor and spoil later comparisons.
    const std::string descriptor = TrimRight(row.GetValue(kGenDesc));
    objectType->SetDescriptor(descriptor);
    objectType->DisplayName_LocalizeStrings()->SetupNew(TrimRight(row.GetValue(kGenName)));
    objectType->SetOptions(static_cast<std::uint32_t>(row.GetValueInt(kGenOpt)));
    // -1 means that the table has no version column; the position must then not be used to read a
    // value.
    if (ADatabase.LOCTYPESField_GENVERS != -1)
      objectType->PrepareVersionStrFromDB(TrimRight(row.GetValue(ADatabase.LOCTYPESField_GENVERS)));
    for (std::int32_t t = 0; t < ALocTabs.GetRecordCount(); ++t) {
      const sql::TVDORecord& link = ALocTabs.Record(t);
      if (!TGClass_Database::OBJECTTYPE_TabDescMatches(link.GetValue(kGenDesc), descriptor)) continue;
      const std::string tabDesc = TrimRight(link.GetValue(kTabDescOfLocTabs));
      // A link without a table descriptor ends the whole load, and the message names the object
      // type it belongs to.
      if (tabDesc.empty()) throw EVarnikError::CreateResFmt(kMsgInvalidReference, {descriptor});
      objectType->AddCoreTableDescriptor(tabDesc);
    }
  }
}

void AddTableTypes(TGClass_Database& ADatabase, const sql::TVDOTable& ALocTabTy, const sql::TVDOTable& ALocStrs,
                   std::string_view ALocStrsName) {
  for (std::int32_t r = 0; r < ALocTabTy.GetRecordCount(); ++r) {
    const sql::TVDORecord& row = ALocTabTy.Record(r);
    const std::string descriptor = TrimRight(row.GetValue(kGenDesc));
    // The structure joins the definitions first and is then filled in place, so an error in its
    // fields leaves it there half filled while the exception ends the load.
    TGClass_TableStructure* structure = ADatabase.ObjectTypeDefinitions->AddCoreTableStructure(descriptor);
    TGClass_TableDescription* description = structure->GetDescription();
    description->DisplayName_LocalizeStrings()->SetupNew(TrimRight(row.GetValue(kTabName)));
    description->SetTab_Type(static_cast<std::uint16_t>(row.GetValueInt(kTabType)));
    description->SetTab_Opt(static_cast<std::uint32_t>(row.GetValueInt(kTabOpt)));
    description->SetTab_Language(static_cast<std::uint16_t>(row.GetValueInt(kTabTrc)));
    description->SetTab_InvestigationType(TrimRight(row.GetValue(kInvType)));
    try {
      // The rows come ordered by TAB_DESC and FIELD_CNT, so the fields arrive in their order.
      for (std::int32_t f = 0; f < ALocStrs.GetRecordCount(); ++f) {
        const sql::TVDORecord& fieldRow = ALocStrs.Record(f);
        // The field rows of all tables lie in one list, which is run through once per table; rows
        // of other tables are passed over.
        if (!TGClass_Database::OBJECTTYPE_TabDescMatches(fieldRow.GetValue(kGenDesc), descriptor)) continue;
        auto field = TG_Varnik::CreateRoot<TGClass_FieldDef>();
        field->SetFromRecord(fieldRow);
        TGClass_FieldDefs& fields = *structure->GetFieldDefs();
        // Inserting at the current count appends: the first field goes to 0, the next to 1. A copy
        // is stored, so the local field may be released at the end of each pass.
        fields.InsertFieldDefCopy(fields.FieldCount(), *field);
      }
    } catch (const std::exception& e) {
      // Adds which table failed and where its fields were read from. The handler in
      // OBJECTTYPE_LoadSystemData then adds its own context around this.
      RaiseErrorWithResourceContext(e, 2, kMsgStructureNotLoaded, {descriptor, std::string(ALocStrsName)},
                                    EC_DataStructureError);
    }
  }
}

}  // namespace

// Works in three stages: read all four tables, check them against each other, then build the
// definitions. Errors from each stage leave through the one handler at the end.
void TGClass_Database::OBJECTTYPE_LoadSystemData(std::string_view APathRoot, bool ACallFromLTPCreator) {
  try {
    const std::string schema = VDODatabase->DatabaseSettings().Schema();
    const std::string root(APathRoot);
    sql::TVDOTable locTypes, locTabTy, locTabs, locStrs;
    sql::TVDO_DF_ReadCommandSet2 set;
    // The four calls must keep the order of the enum, LOCTYPES, LOCTABTY, LOCTABS, LOCSTRS,
    // because the checks below address each read by its index.
    AddRead(*this, set, locTypes, "LOCTYPES", VDO_GetSchemaTabName(schema, root + "LOCTYPES"), "GEN_NAME");
    AddRead(*this, set, locTabTy, "LOCTABTY", VDO_GetSchemaTabName(schema, root + "LOCTABTY"), "");
    AddRead(*this, set, locTabs, "LOCTABS", VDO_GetSchemaTabName(schema, root + "LOCTABS"), "");
    AddRead(*this, set, locStrs, "LOCSTRS", VDO_GetSchemaTabName(schema, root + "LOCSTRS"), "TAB_DESC,FIELD_CNT");
    sql::VDO_ReadCommandSet2(*VDODatabase, set);

    // All checks run before the first object type is added, so data that fails one of them leaves
    // the definitions untouched. Doubled descriptors are refused first, as the later matching by
    // descriptor would give both rows the same links or fields.
    set.CheckUniqueEntries(kLocTypes, kGenDesc, VDO_GetSchemaTabName(schema, root + "LOCTYPES"), "GEN_DESC");
    set.CheckUniqueEntries(kLocTabTy, kGenDesc, VDO_GetSchemaTabName(schema, root + "LOCTABTY"), "TAB_DESC");
    // Each relation is tested both ways: a type without tables is refused just like a link to an
    // unknown type. The next two calls do the same for tables and links, and for tables and
    // fields.
    CheckRelation(set, kLocTabs, kGenDesc, "LOCTABS", kLocTypes, kGenDesc, "LOCTYPES", kMsgGenDescMissing);
    CheckRelation(set, kLocTabTy, kGenDesc, "LOCTABTY", kLocTabs, kTabDescOfLocTabs, "LOCTABS", kMsgTabDescMissing);
    CheckRelation(set, kLocTabTy, kGenDesc, "LOCTABTY", kLocStrs, kGenDesc, "LOCSTRS", kMsgTabDescMissing);

    AddObjectTypes(*this, locTypes, locTabs);
    AddTableTypes(*this, locTabTy, locStrs, root + "LOCSTRS");
    // With ACallFromLTPCreator set the field stays in the structures. The removal comes before the
    // structure check, which therefore sees the final fields.
    if (!ACallFromLTPCreator) ObjectTypeDefinitions->RemoveFieldPrjID();
    ObjectTypeDefinitions->CheckObjectTypeStructures();
    ObjectTypeDefinitions->SetIsNegativeAllowedFlag(true);
  } catch (const std::exception& e) {
    RaiseErrorWithResourceContext(e, 1, kMsgObjectTypeTablesUnreadable, {}, EC_VDO_Error);
  }
}

void TGClass_Database::OBJECTTYPE_ReloadObjectTypes() {
  // An exception from the load passes through, so the system parameters are added only to a
  // complete set of object types.
  OBJECTTYPE_LoadSystemData(VDO_GetPrefixTabName("SYS_"), false);
  ObjectTypeDefinitions->AddSystemObjectTypeParameters();
}

}  // namespace varnik
