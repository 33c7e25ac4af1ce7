// Checking, creating and dropping a data type's value tables. Every check registers the table
// as the engine has it, so later reads use the physical types without asking again.
#include "catalogues/measurements/DataTypeTables.h"

#include <exception>

#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "sql/DdlCommands.h"
#include "sql/DdlExecution.h"
#include "sql/SqlDialect.h"

namespace varnik {

namespace {

// Maps a measurement data type to its value tables and runs the DDL that checks, creates or drops
// them. Checking, creating, dropping and tidying start from the list MEASUREMENTS_DataTypeTables
// returns for the current data model. Checking and creating build a field list per table, run a
// command set on the connection and end in Register, which files the structure under the table's
// descriptor. The structure list knows tables without the prefix, while names that go to the
// engine carry it. MEASUREMENTS_RemoveUselessStructures later finds the registered entries again
// by their tab type.
constexpr std::string_view kTablePrefix = "MES_";
// A memo column some engines refuse in these tables; the check retries without it.
constexpr std::string_view kCommentField = "MESCOMMENT";

std::unique_ptr<TGClass_FieldDefs> TableFields(const TGClass_MeasurementDataType& ADataType,
                                               const TDataTypeTable& ATable) {
  // Each call makes a fresh list, so the retry in MEASUREMENTS_CheckDataTypeStructures can take a
  // column out of it and pass the shortened list on.
  auto fields = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  ADataType.FIELDDEFS_DATTYPE_GetDataTypeTableFieldDefs(ATable.TableType, *fields);
  return fields;
}

void Register(TGClass_Database& ADatabase, const TDataTypeTable& ATable, const IVarnikFieldDefs& AFields,
              const sql::TVDO_DF_TabDef& APhysical) {
  TDatabaseStructure* structure =
      ADatabase.DatabaseStructures.AddDatabaseStructure(ATable.Descriptor, AFields, APhysical, false);
  // MEASUREMENTS_RemoveUselessStructures selects by this type; an entry without it would not be
  // looked at there.
  structure->TabType = kDataTypeTableTabType;
}

// One tddl_CheckOrCreate of the table; the command's table definition comes back with the
// physical types and any further columns.
void CheckTable(TGClass_Database& ADatabase, const TDataTypeTable& ATable, TGClass_FieldDefs& AFields,
                std::string_view ACombinedIndex) {
  TCheckTableOptions options{ctopt_AllowAlternateOrder, ctopt_RaiseException};
  // TAB01 alone is checked without the expand option. TAB02 does get it, because it is listed with
  // the type dttt_val.
  if (ATable.TableType != dttt_tab01) options.Include(ctopt_ExpandStructure);
  TVDO_DF_DDLCommandSet set;
  ADatabase.VDODatabase->AddDDLCommand(set, tddl_CheckOrCreate, std::string(kTablePrefix) + ATable.Descriptor,
                                       AFields, options, nullptr, ACombinedIndex);
  VDO_DDLCommandSet(*ADatabase.VDODatabase, set, TStringList());
  // The set holds just the command added above, so front() belongs to this table. Its TabDef has
  // to be read after the execution, which brings the physical types.
  Register(ADatabase, ATable, AFields, set.CommandSet.front()->TabDef);
}

}  // namespace

void MEASUREMENTS_RequireColumnName(const TGClass_Database& ADatabase, std::string_view AName) {
  // The provider of the open connection takes part in the test, so a name is judged for the engine
  // that will receive it.
  if (!IsDDLIdentifierFor(ADatabase.VDODatabase->ProviderType(), AName))
    throw EVarnikError::CreateStr("Invalid SQL name: " + std::string(AName), EC_VDO_Error);
}

std::vector<TDataTypeTable> MEASUREMENTS_DataTypeTables(const TGClass_MeasurementDataType& ADataType) {
  // MEASUREMENTS_ParameterTableDescriptor makes the same choice by Option_SDM and has to name a
  // table of this list; change both together.
  if (ADataType.Option_SDM())
    return {{ADataType.INFO_TableTab01(), dttt_tab01, "INVID,SMPDATE"}, {ADataType.INFO_TableTab02(), dttt_val, ""}};
  return {{ADataType.INFO_TableTabVal(), dttt_val, ""},
          {ADataType.INFO_TableTabTxt(), dttt_txt, ""},
          {ADataType.INFO_TableTabDat(), dttt_dat, ""}};
}

void MEASUREMENTS_CheckDataTypeStructures(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType) {
  const std::vector<TDataTypeTable> tables = MEASUREMENTS_DataTypeTables(ADataType);
  bool allChecked = true;
  // A single unchecked table sends all tables of the data type through the check again, the ones
  // already checked included.
  for (const TDataTypeTable& table : tables)
    allChecked = allChecked && ADatabase.DatabaseStructures.StructureChecked(table.Descriptor);
  if (allChecked) return;

  for (const TDataTypeTable& table : tables) {
    std::unique_ptr<TGClass_FieldDefs> fields = TableFields(ADataType, table);
    try {
      CheckTable(ADatabase, table, *fields, table.CombinedIndex);
    } catch (const std::exception&) {
      // Only a list that still has the comment column gets a second try; otherwise the first error
      // goes on unchanged. The second try also passes no combined index, and its own failure
      // leaves the function.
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
  // The lists are kept beyond the loop because the registration after the execution still reads
  // them.
  std::vector<std::unique_ptr<TGClass_FieldDefs>> fields;
  TVDO_DF_DDLCommandSet set;
  for (const TDataTypeTable& table : tables) {
    fields.push_back(TableFields(ADataType, table));
    ADatabase.VDODatabase->AddDDLCommand(set, tddl_Create, std::string(kTablePrefix) + table.Descriptor,
                                         *fields.back(), TCheckTableOptions{ctopt_RaiseException}, nullptr,
                                         table.CombinedIndex);
  }
  // An exception here leaves the function before the first registration, so no structure is
  // entered for a failed set.
  VDO_DDLCommandSet(*ADatabase.VDODatabase, set, TStringList());
  // The set was empty and got one command per table in list order, so command i, field list i and
  // table i belong together.
  for (std::size_t i = 0; i < tables.size(); ++i)
    Register(ADatabase, tables[i], *fields[i], set.CommandSet[i]->TabDef);
}

void MEASUREMENTS_DeleteDataTypeTables(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType) {
  // Option_SDM at the time of the call decides which tables are dropped. After a change of the
  // model the former tables are no longer named here, so dropping has to come before the change.
  for (const TDataTypeTable& table : MEASUREMENTS_DataTypeTables(ADataType))
    ADatabase.VDODatabase->DropTableInDB(
        VDO_GetPrefixTabName(std::string(kTablePrefix) + table.Descriptor));
}

void MEASUREMENTS_RemoveUselessStructures(TGClass_Database& ADatabase) {
  // Without a description no data type can be found, and every registered structure of this tab
  // type is deleted.
  const TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(ADatabase);
  for (const std::string& descriptor : ADatabase.DatabaseStructures.DescriptorsOfTabType(kDataTypeTableTabType)) {
    // Descriptors are three characters, so the suffix starts at the fourth.
    const TGClass_MeasurementDataType* dataType =
        description != nullptr && descriptor.size() > 3
            ? description->DATATYPE_COMPLEX_FindDataType(std::string_view(descriptor).substr(0, 3))
            : nullptr;
    // Only the suffix is compared, as the data type was already found by the first three
    // characters. For example, ABCVAL01 stays while ABC uses the large model; once ABC uses the
    // small one, its suffixes are TAB01 and TAB02, nothing matches and the entry goes.
    bool used = false;
    if (dataType != nullptr)
      for (const TDataTypeTable& table : MEASUREMENTS_DataTypeTables(*dataType))
        used = used || SameTextAscii(std::string_view(table.Descriptor).substr(3), std::string_view(descriptor).substr(3));
    if (!used) ADatabase.DatabaseStructures.DeleteTableStructure(descriptor);
  }
}

std::string MEASUREMENTS_ParameterDescriptor(const TGClass_MeasurementDataType& ADataType,
                                             const TGClass_FieldDef& AFieldDef) {
  // Descriptor LAB with Param_ID 42 gives LAB00042.
  return ADataType.Descriptor() + IntToStrZeroPad(static_cast<std::int32_t>(AFieldDef.Param_ID()), 5);
}

std::string MEASUREMENTS_ParameterTableDescriptor(const TGClass_MeasurementDataType& ADataType,
                                                  const TGClass_FieldDef& AFieldDef) {
  if (ADataType.Option_SDM()) return ADataType.INFO_TableTab01();
  const std::string fieldType = AFieldDef.Field_Type();
  // Only the first character of the type counts. An empty type becomes a blank, matches none of
  // the letters and so ends in the DAT01 table.
  const char kind = fieldType.empty() ? ' ' : fieldType.front();
  if (kind == 'N') return ADataType.INFO_TableTabVal();
  if (kind == 'C' || kind == 'M') return ADataType.INFO_TableTabTxt();
  return ADataType.INFO_TableTabDat();
}

std::string MEASUREMENTS_GetParameterTableName(const TGClass_MeasurementDataType& ADataType,
                                               const TGClass_FieldDef& AFieldDef) {
  return VDO_GetPrefixTabName(std::string(kTablePrefix) + MEASUREMENTS_ParameterTableDescriptor(ADataType, AFieldDef));
}

}  // namespace varnik
