// Making an object type known to a database: its rows in the four object-type system tables,
// and the check or creation of its physical LOC_ (or ADC_) tables.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/SubsystemInterfaces.h"
#include "core/util/Messages.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "sql/CommandSets.h"
#include "sql/DdlExecution.h"
#include "sql/SqlDialect.h"
#include "sql/StructureCheck.h"

namespace varnik {

namespace {

// Registers object types in a database and checks or creates their physical tables. Registration
// touches the database only for a type the in-memory definitions lack: rows already stored cause a
// full reload, otherwise a copy of the source definitions is written to the system tables and then
// added in memory. The physical check is a separate entry that builds one DDL set for the type's
// structures, runs it, and carries the physical data types back into the field lists. Writing rows
// and checking LOC_ tables both need the project column in the definitions, which scope objects
// add and take out again.
constexpr std::uint8_t kUniqueIDPrjIdLength = 30;

// The source definitions carry the project column and a cleared negative-allowed flag only
// while they are written, whatever happens.
class TPrjIDWriteScope {
 public:
  explicit TPrjIDWriteScope(TGClass_ObjectTypeDefinitions& ADefinitions) : FDefinitions(ADefinitions) {
    FDefinitions.AddFieldPrjID();
    FDefinitions.SetIsNegativeAllowedFlag(false);
  }
  // The flag is set to true rather than put back to a remembered value, so the definitions leave
  // the scope with negative values allowed whatever they held before.
  ~TPrjIDWriteScope() {
    FDefinitions.RemoveFieldPrjID();
    FDefinitions.SetIsNegativeAllowedFlag(true);
  }
  // Not copyable, since a second destructor would remove the project column twice.
  TPrjIDWriteScope(const TPrjIDWriteScope&) = delete;
  TPrjIDWriteScope& operator=(const TPrjIDWriteScope&) = delete;

 private:
  TGClass_ObjectTypeDefinitions& FDefinitions;
};

// The project column exists in the definitions only during the physical check.
class TPrjIDCheckScope {
 public:
  // With AActive false both ends do nothing, which lets the ADC_ check share the code of the LOC_
  // check.
  TPrjIDCheckScope(TGClass_ObjectTypeDefinitions& ADefinitions, bool AActive)
      : FDefinitions(ADefinitions), FActive(AActive) {
    if (FActive) FDefinitions.AddFieldPrjID();
  }
  ~TPrjIDCheckScope() {
    if (FActive) FDefinitions.RemoveFieldPrjID();
  }
  TPrjIDCheckScope(const TPrjIDCheckScope&) = delete;
  TPrjIDCheckScope& operator=(const TPrjIDCheckScope&) = delete;

 private:
  TGClass_ObjectTypeDefinitions& FDefinitions;
  bool FActive;
};

// The reference points into ASet, and callers keep it while adding further commands. TabDef takes
// its columns from AColumns, the same list the statement is built from, so record values are set
// by position in that list.
sql::TVDO_DF_ExecuteCommand& AddInsertCommand(TVDOBASDatabase& ADatabase, sql::TVDO_DF_ExecuteCommandSet& ASet,
                                              std::string_view ASystemTable, const IVarnikFieldDefs& AColumns) {
  sql::TVDO_DF_ExecuteCommand& command = ASet.Add({});
  ADatabase.IDCMD_RecordActionSQL(sql::tecmd_insert, command, VDO_GetPrefixTabName(ASystemTable), {}, AColumns, -1,
                                  -1);
  sql::AssignToDFTabDef(AColumns, command.TabDef);
  return command;
}

// The default or history table of a main table: its first "LOC_" (any case) replaced; empty
// when the name has none, so a document table never checks itself under other columns.
std::string CompanionTableName(const std::string& AMainTable, std::string_view AReplacement) {
  // The search runs on an upper-cased copy, but the replacement is made in the original, so the
  // rest of the name keeps its case. For example "P.loc_D4022" with "HIS_" matches at 2 and gives
  // "P.HIS_D4022".
  const std::size_t at = UpperCaseAscii(AMainTable).find("LOC_");
  if (at == std::string::npos) return {};
  std::string name = AMainTable;
  name.replace(at, 4, AReplacement);
  return name;
}

// What one structure added to the DDL set, so the second walk takes the commands in order.
struct TCheckedStructure {
  // None of these pointers own anything: the structure belongs to the definitions and the commands
  // to the DDL set, so an entry is usable only while both live. Default and History stay null when
  // no such table is checked.
  TGClass_TableStructure* Structure = nullptr;
  TVDO_DF_DDLCommand* Main = nullptr;
  TVDO_DF_DDLCommand* Default = nullptr;
  TVDO_DF_DDLCommand* History = nullptr;
};

}  // namespace

// Returns true only when the type was missing from the definitions and has been reloaded or
// written here. An empty descriptor gives false at once, while a type already known also gives
// false but still has its dictionaries loaded.
bool TGClass_Database::OBJECTTYPE_Register(std::string_view AObjectTypeDesc,
                                           const TGClass_ObjectTypeDefinitions* ASource,
                                           TObjectTypeRegisterOptions AOptions, const TLTO_TabSet& ALoadTabs,
                                           const TLTO_TabSet& ASkipTabs) {
  if (AObjectTypeDesc.empty()) return false;
  ObjectTypeDefinitions->CheckInstallObjectType(AObjectTypeDesc);
  bool result = false;
  if (!ObjectTypeDefinitions->HasObjectType(AObjectTypeDesc)) {
    result = true;
    const std::string descriptor(AObjectTypeDesc);
    try {
      if (OBJECTTYPE_ExistsInDatabase(AObjectTypeDesc)) {
        // Written by another session: read all object types again rather than write it twice.
        ObjectTypeDefinitions = TG_Varnik::CreateRuntime<TGClass_ObjectTypeDefinitions>(this);
        // The reload has to follow the replacement so that it fills the new object. Structures and
        // field lists obtained from the former definitions do not belong to the new ones.
        OBJECTTYPE_ReloadObjectTypes();
      } else {
        // With this option an absent type is an error and nothing is written. The exception passes
        // through the handler below, which adds the descriptor to the message.
        if (AOptions.Contains(otrop_MustExist))
          throw EVarnikError(0, GetResourceTextFmt(kMsgNotDefinedInProject, {descriptor}), EC_DataStructureError);
        const TGClass_ObjectTypeDefinitions* source = ASource != nullptr ? ASource : SystemObjectTypeDefinitions();
        // A private copy is needed because the source is const, while writing the rows adds and
        // removes the project column in the definitions it is given.
        auto copy = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
        if (source != nullptr) copy->AssignClass(source);
        // Only definitions supplied by the caller go through this step; the system definitions are
        // used as copied.
        if (ASource != nullptr) copy->CheckStructureUpdate();
        if (!copy->HasObjectType(AObjectTypeDesc))
          throw EVarnikError(0, GetResourceTextFmt(kMsgNotDefinedInSystem, {descriptor}), EC_DataStructureError);
        // The rows are written before the type is added in memory. If the write throws, the
        // definitions still lack the type and a later call tries again.
        OBJECTTYPE_WriteObjectType(AObjectTypeDesc, *copy);
        ObjectTypeDefinitions->AddObjectType(*copy, AObjectTypeDesc, false, false);
        ObjectTypeDefinitions->AddSystemObjectTypeParameters();
      }
    } catch (const std::exception& e) {
      RaiseErrorWithResourceContext(e, 2, kMsgNotAddedToProject, {descriptor}, EC_DataStructureError);
    }
  }
  if (AOptions.Contains(otrop_WithoutLoadingDictionaries)) return result;
  TDictionaryLoadOptions dictionaryOptions;
  if (AOptions.Contains(otrop_LoadTabsDictionaries)) dictionaryOptions.Include(dilopt_LoadTabsDictionaries);
  DICTIONARY_LoadObjectTypeDictionaries(AObjectTypeDesc, dictionaryOptions, ALoadTabs, ASkipTabs);
  return result;
}

// Gathers the rows for all four system tables in one command set and runs it once at the end. A
// type that ASource does not have is skipped silently, so callers that need an error must test for
// it first, as the registration does.
void TGClass_Database::OBJECTTYPE_WriteObjectType(std::string_view AObjectTypeDesc,
                                                  TGClass_ObjectTypeDefinitions& ASource) {
  const TGClass_ObjectType* objectType = ASource.FindObjectType(AObjectTypeDesc);
  if (objectType == nullptr) return;
  const TDatabaseStructure* loctypes = DatabaseStructures.TableStructureByDescriptor("LOCTYPES");
  const TDatabaseStructure* loctabs = DatabaseStructures.TableStructureByDescriptor("LOCTABS");
  const TDatabaseStructure* loctabty = DatabaseStructures.TableStructureByDescriptor("LOCTABTY");
  const TDatabaseStructure* locstrs = DatabaseStructures.TableStructureByDescriptor("LOCSTRS");
  const std::string descriptor(AObjectTypeDesc);
  // Opened before the field lists are read, so PRJ_ID gets its own row. It sits outside the try
  // block and therefore lasts until the method ends, including the data type step after the write.
  TPrjIDWriteScope scope(ASource);
  try {
    // Tested inside the try block so that the error names the object type, and before the first of
    // these pointers is used.
    if (loctypes == nullptr || loctabs == nullptr || loctabty == nullptr || locstrs == nullptr)
      throw EVarnikError(0, "The object-type system tables are not checked.", EC_VDO_Error);
    TStringList stored;
    VDODatabase->ReadFieldValues("SELECT TAB_DESC FROM " + SQL_GetTableName("SYS_LOCTABTY"), stored);
    // Compared as the load attaches rows: padded CHAR values and case do not make a new type.
    std::set<std::string> known;
    for (std::int32_t i = 0; i < stored.Count(); ++i) known.insert(UpperCaseAscii(TrimRight(stored[i])));

    sql::TVDO_DF_ExecuteCommandSet set;
    sql::TVDO_DF_ExecuteCommand& types = AddInsertCommand(*VDODatabase, set, "SYS_LOCTYPES", loctypes->FieldDefs);
    sql::TVDO_DF_ExecuteCommand& tabs = AddInsertCommand(*VDODatabase, set, "SYS_LOCTABS", loctabs->FieldDefs);
    sql::TVDO_DF_DataRecord& typeRow = types.AppendRecord();
    typeRow.SetStringValue(loctypes->FieldDefs.FindFieldIndex("GEN_DESC"), objectType->Descriptor());
    typeRow.SetStringValue(loctypes->FieldDefs.FindFieldIndex("GEN_NAME"), objectType->DisplayNameCLDefault());
    typeRow.SetIntValue(loctypes->FieldDefs.FindFieldIndex("GEN_OPT"), objectType->Options());
    // An index of -1 means there is no version column to fill, so the value is left out.
    if (LOCTYPESField_GENVERS != -1) typeRow.SetStringValue(LOCTYPESField_GENVERS, objectType->VersionStr());

    std::vector<const TGClass_TableStructure*> newTypes;
    for (const TGClass_TableStructure* structure : ASource.ObjectTypeCoreStructures(AObjectTypeDesc)) {
      const std::string tabDesc = structure->StructureDescriptor();
      sql::TVDO_DF_DataRecord& tabRow = tabs.AppendRecord();
      tabRow.SetStringValue(0, objectType->Descriptor());
      tabRow.SetStringValue(1, tabDesc);
      // Each structure gets its row linking it to the type, but only a descriptor not seen before
      // is described. If D4022 is stored and the type has D4022 and D4023, two link rows are
      // written and only D4023 enters newTypes. The insert also catches a descriptor repeated
      // within the type.
      if (known.insert(UpperCaseAscii(tabDesc)).second) newTypes.push_back(structure);
    }
    // These two commands are added only when there are rows for them.
    if (!newTypes.empty()) {
      sql::TVDO_DF_ExecuteCommand& tabTypes =
          AddInsertCommand(*VDODatabase, set, "SYS_LOCTABTY", loctabty->FieldDefs);
      sql::TVDO_DF_ExecuteCommand& fieldRows = AddInsertCommand(*VDODatabase, set, "SYS_LOCSTRS", locstrs->FieldDefs);
      for (const TGClass_TableStructure* structure : newTypes) {
        OBJECTTYPE_LOCTABTYRecord(*structure, tabTypes.AppendRecord());
        const TGClass_FieldDefs& fields = *structure->GetFieldDefs();
        // The list carries PRJ_ID first: positions 1, 2, 3 ... as every other writer stores them.
        for (std::int32_t i = 0; i < fields.FieldCount(); ++i) {
          // The number is set on a copy, leaving the field in the definitions unchanged. It counts
          // from 0 because the row builder adds 1, so PRJ_ID at index 0 is stored as position 1.
          auto field = TG_Varnik::CreateRoot<TGClass_FieldDef>();
          field->AssignClass(fields.FieldDef(i));
          field->SetField_Cnt(static_cast<std::uint16_t>(i));
          field->GetDFRecordLocStrs(structure->StructureDescriptor(), fieldRows.AppendRecord());
        }
      }
    }
    // Up to here the database has only been read.
    sql::VDO_ExecuteCommandSet(*VDODatabase, set);
  } catch (const std::exception& e) {
    RaiseErrorWithResourceContext(e, 2, kMsgObjectTypeNotCreated, {descriptor}, EC_VDO_Error);
  }
  varnik::MeasurementDescription().AddObjectTypeSystemDataTypes(*this, descriptor);
}

void TGClass_Database::OBJECTTYPE_CheckObjectTypeLOCTables(std::string_view AObjectTypeDesc) {
  OBJECTTYPE_CheckObjectTypeTables(AObjectTypeDesc, "LOC_", true);
}

void TGClass_Database::OBJECTTYPE_CheckObjectTypeADCTables(std::string_view AObjectTypeDesc) {
  OBJECTTYPE_CheckObjectTypeTables(AObjectTypeDesc, "ADC_", false);
}

// Works in two walks: the first adds the commands for main, default and history tables, the second
// takes over their results. The checked mark belongs to the structure and not to the prefix, so a
// structure checked under LOC_ is skipped under ADC_ and the reverse.
void TGClass_Database::OBJECTTYPE_CheckObjectTypeTables(std::string_view AObjectTypeDesc, std::string_view APrefix,
                                                        bool AWithFieldPrjID) {
  TGClass_ObjectTypeDefinitions& definitions = *ObjectTypeDefinitions;
  if (definitions.ObjectTypeStructuresPhysicalChecked(AObjectTypeDesc)) return;
  // Must span both walks, so that the field lists receiving the physical types still hold the
  // project column that was sent with the commands.
  TPrjIDCheckScope scope(definitions, AWithFieldPrjID);
  const TCheckTableOptions mainOptions{ctopt_AllowAlternateOrder, ctopt_RaiseException};
  // Without ctopt_RaiseException a default table that fails its check is reported in the command's
  // result, which the second walk evaluates.
  const TCheckTableOptions defaultOptions{ctopt_AllowAlternateOrder};

  TVDO_DF_DDLCommandSet set;
  std::vector<TCheckedStructure> checked;
  for (TGClass_TableStructure* structure : definitions.ObjectTypeCoreStructures(AObjectTypeDesc)) {
    if (structure->StructurePhysicalChecked) continue;
    TCheckedStructure entry;
    entry.Structure = structure;
    const std::string mainTable = VDO_GetPrefixTabName(std::string(APrefix) + structure->StructureDescriptor());
    const TGClass_TableDescription* description = structure->GetDescription();
    const IVarnikFieldDefs* mainFields = structure->GetFieldDefs();
    if (description->IsClassData()) {
      // The main table of class data takes its columns from VARNIKCL instead of the structure's
      // own fields. The default and history lists below are still built from the structure's own
      // fields.
      structure->ClassTableFieldDefs = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
      if (const TGClass_TableStructure* classFields = GetSystemStructure("VARNIKCL"))
        structure->ClassTableFieldDefs->AssignClass(classFields->GetFieldDefs());
      mainFields = structure->ClassTableFieldDefs.get();
    }
    entry.Main = &set.Add(tddl_CheckOrCreate, mainTable);
    sql::AssignToDFTabDef(*mainFields, entry.Main->TabDef);
    entry.Main->CommandOptions = mainOptions;

    const std::string defaultTable = structure->HasDEFTable() ? CompanionTableName(mainTable, "DEF_") : "";
    if (!defaultTable.empty()) {
      structure->DefaultTableFieldDefs = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
      // Copied while the scope is active, so for LOC_ tables this list keeps PRJ_ID after the
      // scope has removed it from the structure.
      structure->DefaultTableFieldDefs->AssignClass(structure->GetFieldDefs());
      entry.Default = &set.Add(tddl_CheckOrCreate, defaultTable);
      sql::AssignToDFTabDef(*structure->DefaultTableFieldDefs, entry.Default->TabDef);
      entry.Default->CommandOptions = defaultOptions;
      // Changes only the column list of the default table's command; the main and history commands
      // keep the length from their field lists.
      if (VDODatabase->UniqueLocationID())
        for (std::int32_t i = 0; i < entry.Default->TabDef.Count(); ++i)
          if (SameTextAscii(entry.Default->TabDef[i].FldName, "PRJ_ID"))
            entry.Default->TabDef[i].FldLen = kUniqueIDPrjIdLength;
    }
    const std::string historyTable = description->HasHistory() ? CompanionTableName(mainTable, "HIS_") : "";
    if (!historyTable.empty()) {
      structure->HistoryTableFieldDefs = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
      structure->HistoryTableFieldDefs->PrepareForHistory(*structure->GetFieldDefs());
      entry.History = &set.Add(tddl_CheckOrCreate, historyTable);
      sql::AssignToDFTabDef(*structure->HistoryTableFieldDefs, entry.History->TabDef);
      entry.History->CommandOptions = mainOptions;
    }
    checked.push_back(entry);
  }
  if (set.Count() == 0) return;
  // If this throws, no structure of this run has been marked yet, so the next call checks them
  // again.
  VDO_DDLCommandSet(*VDODatabase, set, TStringList());
  for (const TCheckedStructure& entry : checked) {
    TGClass_TableStructure& structure = *entry.Structure;
    structure.StructurePhysicalChecked = true;
    if (structure.ClassTableFieldDefs)
      sql::GetPhysDataTypesFromDFTabDef(*structure.ClassTableFieldDefs, entry.Main->TabDef);
    else
      sql::GetPhysDataTypesFromDFTabDef(*structure.GetFieldDefs(), entry.Main->TabDef);
    // Has to run before the scope ends, while the project column is still in the field list.
    structure.SaveFieldPrjIDIndex();
    if (entry.Default != nullptr) {
      // A default table that is absent or does not match is no error: its field list is dropped,
      // and the lookup below then returns null for it.
      if (entry.Default->TabExists && entry.Default->StrCheckOK)
        sql::GetPhysDataTypesFromDFTabDef(*structure.DefaultTableFieldDefs, entry.Default->TabDef);
      else
        structure.DefaultTableFieldDefs.reset();
    }
    // No such test for the history table, because its command was given the raising options.
    if (entry.History != nullptr)
      sql::GetPhysDataTypesFromDFTabDef(*structure.HistoryTableFieldDefs, entry.History->TabDef);
  }
}

// Null when there are no definitions, the table is unknown, it has not been checked yet, or it has
// no usable default table. The list stays owned by the structure, so the pointer must not outlive
// it.
const TGClass_FieldDefs* TGClass_Database::OBJECTTYPE_DefaultTableFieldDefs(std::string_view ATableDesc) const {
  const TGClass_TableStructure* structure =
      ObjectTypeDefinitions != nullptr ? ObjectTypeDefinitions->FindDefinitionsCoreStructure(ATableDesc) : nullptr;
  return structure != nullptr ? structure->DefaultTableFieldDefs.get() : nullptr;
}

}  // namespace varnik
