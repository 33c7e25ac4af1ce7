// Checking, creating and dropping a data type's value tables. Every check registers the table
// as the engine has it, so later reads use the physical types without asking again.
#include "catalogues/measurements/DataTypeTables.h"

#include <exception>

#include "catalogues/measurements/MeasurementDataType.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "model/tables/FieldDefs.h"
#include "sql/DdlExecution.h"
#include "sql/SqlDialect.h"

namespace varnik {

namespace {

constexpr std::string_view kTablePrefix = "MES_";
// A memo column some engines refuse in these tables; the check retries without it.
constexpr std::string_view kCommentField = "MESCOMMENT";

std::unique_ptr<TGClass_FieldDefs> TableFields(const TGClass_MeasurementDataType& ADataType,
                                               const TDataTypeTable& ATable) {
  auto fields = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  ADataType.FIELDDEFS_DATTYPE_GetDataTypeTableFieldDefs(ATable.TableType, *fields);
  return fields;
}

void Register(TGClass_Database& ADatabase, const TDataTypeTable& ATable, const IVarnikFieldDefs& AFields,
              const sql::TVDO_DF_TabDef& APhysical) {
  TDatabaseStructure* structure =
      ADatabase.DatabaseStructures.AddDatabaseStructure(ATable.Descriptor, AFields, APhysical, false);
  structure->TabType = kDataTypeTableTabType;
}

// One tddl_CheckOrCreate of the table; the command's table definition comes back with the
// physical types and any further columns.
void CheckTable(TGClass_Database& ADatabase, const TDataTypeTable& ATable, TGClass_FieldDefs& AFields,
                std::string_view ACombinedIndex) {
  TCheckTableOptions options{ctopt_AllowAlternateOrder, ctopt_RaiseException};
  if (ATable.TableType != dttt_tab01) options.Include(ctopt_ExpandStructure);
  TVDO_DF_DDLCommandSet set;
  ADatabase.VDODatabase->AddDDLCommand(set, tddl_CheckOrCreate, std::string(kTablePrefix) + ATable.Descriptor,
                                       AFields, options, nullptr, ACombinedIndex);
  VDO_DDLCommandSet(*ADatabase.VDODatabase, set, TStringList());
  Register(ADatabase, ATable, AFields, set.CommandSet.front()->TabDef);
}

}  // namespace

std::vector<TDataTypeTable> MEASUREMENTS_DataTypeTables(const TGClass_MeasurementDataType& ADataType) {
  if (ADataType.Option_SDM())
    return {{ADataType.INFO_TableTab01(), dttt_tab01, "INVID,SMPDATE"}, {ADataType.INFO_TableTab02(), dttt_val, ""}};
  return {{ADataType.INFO_TableTabVal(), dttt_val, ""},
          {ADataType.INFO_TableTabTxt(), dttt_txt, ""},
          {ADataType.INFO_TableTabDat(), dttt_dat, ""}};
}

void MEASUREMENTS_CheckDataTypeStructures(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType) {
  const std::vector<TDataTypeTable> tables = MEASUREMENTS_DataTypeTables(ADataType);
  bool allChecked = true;
  for (const TDataTypeTable& table : tables)
    allChecked = allChecked && ADatabase.DatabaseStructures.StructureChecked(table.Descriptor);
  if (allChecked) return;

  for (const TDataTypeTable& table : tables) {
    std::unique_ptr<TGClass_FieldDefs> fields = TableFields(ADataType, table);
    try {
      CheckTable(ADatabase, table, *fields, table.CombinedIndex);
    } catch (const std::exception&) {
      if (fields->FindFieldIndex(kCommentField) < 0) throw;
      fields->RemoveField(kCommentField);
      CheckTable(ADatabase, table, *fields, "");
    }
  }
  for (const TDataTypeTable& table : tables)
    if (!ADatabase.DatabaseStructures.StructureChecked(table.Descriptor))
      throw EVarnikError::CreateStr("IERR:20120130");
}

void MEASUREMENTS_CreateDataTypeTables(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType) {
  const std::vector<TDataTypeTable> tables = MEASUREMENTS_DataTypeTables(ADataType);
  std::vector<std::unique_ptr<TGClass_FieldDefs>> fields;
  TVDO_DF_DDLCommandSet set;
  for (const TDataTypeTable& table : tables) {
    fields.push_back(TableFields(ADataType, table));
    ADatabase.VDODatabase->AddDDLCommand(set, tddl_Create, std::string(kTablePrefix) + table.Descriptor,
                                         *fields.back(), TCheckTableOptions{ctopt_RaiseException}, nullptr,
                                         table.CombinedIndex);
  }
  VDO_DDLCommandSet(*ADatabase.VDODatabase, set, TStringList());
  for (std::size_t i = 0; i < tables.size(); ++i)
    Register(ADatabase, tables[i], *fields[i], set.CommandSet[i]->TabDef);
}

void MEASUREMENTS_DeleteDataTypeTables(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType) {
  for (const TDataTypeTable& table : MEASUREMENTS_DataTypeTables(ADataType))
    ADatabase.VDODatabase->DropTableInDB(
        VDO_GetPrefixTabName(std::string(kTablePrefix) + table.Descriptor));
}

}  // namespace varnik
