// The update of one object type's tables and definition rows towards the system definitions:
// column changes of its core tables, the check whether a column holds values, and the effort
// estimate before an update.
#include "database/model/Database.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/model/ValueLists.h"
#include "core/text/TextCase.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/model/SubsystemInterfaces.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "sql/DdlExecution.h"
#include "sql/SqlDialect.h"

namespace varnik {

namespace {

// Compares the database's own definitions with the system definitions and carries over what the
// system side has in addition or in another form. STRUCTURE_DoUpdate fixes the order: missing
// table entries first, then the columns of the tables known before, and the entry of the object
// type near the end. STRUCTURE_UpdateTableFields works on the physical tables and adds new fields
// to the loaded definitions as well. STRUCTURE_CheckEffort is meant to run beforehand; it only
// reads and counts, and returns a rough number plus action bits.
constexpr std::uint16_t kDocumentTableType = 33;
constexpr std::uint16_t kSoundingTableType = 10;
constexpr std::int32_t kSoundingDataKind = 11;
// Tables with fewer rows cost nothing worth counting.
constexpr std::int64_t kEffortRowThreshold = 10;
// Applied by integer division: 2500 rows give 2 units and 999 rows give 0.
constexpr std::int64_t kEffortRowsPerUnit = 1000;

// The fields in Field_Cnt order; the definitions themselves keep their order.
std::vector<TGClass_FieldDef*> FieldsByCount(const TGClass_FieldDefs& AFields) {
  std::vector<TGClass_FieldDef*> fields;
  for (std::int32_t i = 0; i < AFields.FieldCount(); ++i) fields.push_back(AFields.FieldDef(i));
  // The sort is stable, so fields sharing a Field_Cnt stay in list order and columns are added in
  // a repeatable sequence. The pointers still belong to AFields.
  std::stable_sort(fields.begin(), fields.end(),
                   [](const TGClass_FieldDef* a, const TGClass_FieldDef* b) { return a->Field_Cnt() < b->Field_Cnt(); });
  return fields;
}

// Treats a missing structure and one without fields alike, so callers can skip both with one test.
bool HasFields(const TGClass_TableStructure* AStructure) {
  return AStructure != nullptr && AStructure->GetFieldDefs()->FieldCount() > 0;
}

// Appends a copy of AField numbered like the field before it, unless the list has the name.
void AppendFieldCopy(TGClass_FieldDefs& AFields, const TGClass_FieldDef& AField) {
  if (AFields.HasField(AField.Field_Name())) return;
  // Taken before the insert, while the last field is still the predecessor. If that one has number
  // 7 the copy gets 7 as well, not 8; in an empty list it gets 0.
  const std::uint16_t count = AFields.FieldCount() > 0 ? AFields.FieldDef(AFields.FieldCount() - 1)->Field_Cnt() : 0;
  // The number is set on the inserted copy, so AField keeps its own in the system definitions.
  AFields.InsertFieldDefCopy(AFields.FieldCount(), AField)->SetField_Cnt(count);
}

// Returns names and not structures, so the result stays usable when the definitions it came from
// are read again.
std::vector<std::string> CoreTableNames(const TGClass_ObjectTypeDefinitions& ADefinitions, std::string_view ADescriptor) {
  std::vector<std::string> names;
  for (TGClass_TableStructure* structure : ADefinitions.ObjectTypeCoreStructures(ADescriptor))
    names.push_back(structure->GetDescription()->Tab_Desc());
  return names;
}

// Compares without regard to ASCII case.
bool ContainsName(const std::vector<std::string>& ANames, std::string_view AName) {
  return std::any_of(ANames.begin(), ANames.end(), [AName](const std::string& name) { return SameTextAscii(name, AName); });
}

}  // namespace

// Updates one object type, which must exist in both the system and the database definitions;
// otherwise the method ends after writing the database version. An empty descriptor does nothing
// at all.
void TGClass_Database::STRUCTURE_DoUpdate(std::string_view ADescriptor) {
  if (ADescriptor.empty()) return;
  SYSINFO_WriteDBVersion(kVarnikDatabaseVersion);
  const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
  const TGClass_ObjectType* systemType = system != nullptr ? system->FindObjectType(ADescriptor) : nullptr;
  if (systemType == nullptr || ObjectTypeDefinitions == nullptr || !ObjectTypeDefinitions->HasObjectType(ADescriptor))
    return;
  STRUCTURE_CheckObjectTypeTables(ADescriptor);
  // Taken before the linked types are prepared, because that step may replace the definitions. The
  // list also marks which tables count as existing: tables added below are not in it and skip the
  // column update.
  const std::vector<std::string> ownNames = CoreTableNames(*ObjectTypeDefinitions, ADescriptor);
  OBJECT_PrepareLinkedObjectTypes(ADescriptor, nullptr, {}, {}, {}, {});
  // Registering a linked type another session wrote reads the definitions anew: look up again.
  TGClass_ObjectTypeDefinitions* own = ObjectTypeDefinitions.get();
  // Pointers into the database's definitions may only be fetched from here on. systemType was
  // found in the system definitions and remains in use.
  const TGClass_ObjectType* ownType = own->FindObjectType(ADescriptor);
  if (ownType == nullptr) return;
  const std::vector<std::string> systemNames = CoreTableNames(*system, ADescriptor);
  // First links the object type to each table it lacks. The table's own definition follows in
  // STRUCTURE_InsertNewTableTypes, which is given all system names and sorts out the known ones
  // itself.
  for (const std::string& name : systemNames)
    if (!ContainsName(ownNames, name)) OBJECTTYPE_InsertLOCTABS(ownType->Descriptor(), name);
  STRUCTURE_InsertNewTableTypes(systemNames);
  for (const std::string& name : ownNames) {
    TGClass_TableStructure* ownStructure = own->FindDefinitionsCoreStructure(name);
    const TGClass_TableStructure* systemStructure = system->FindDefinitionsCoreStructure(name);
    // A table that the system definitions do not have, or have without fields, is left as it is.
    if (ownStructure == nullptr || !HasFields(systemStructure)) continue;
    OBJECTTYPE_LOCTABTY(sql::tecmd_update, *systemStructure);
    // Comes before the field definition rows are written. If a column cannot be changed this
    // throws, and the LOCSTRS step for the table is not reached.
    STRUCTURE_UpdateTableFields(*ownStructure, *systemStructure);
    OBJECTTYPE_LOCSTRS(sql::tecmd_update, *systemStructure);
  }
  // The investigation types the system type brings reach the database's description through it.
  varnik::MeasurementDescription().AddObjectTypeInvestigationTypes(*this, ADescriptor);
  DOCUMENTS_CheckDocumentGUIDs();
  // Placed after the table work, so an exception there keeps the new version text from being
  // recorded for the object type.
  OBJECTTYPE_UpdateLOCTYPES(systemType->Descriptor(), systemType->Options(), systemType->VersionStr(),
                            systemType->DisplayName());
  OBJECTTYPE_UpdateSystemDataTypes(ADescriptor);
}

// Skips a name the database definitions already have, even if it was new to the object type being
// updated. The system definitions must be available, which STRUCTURE_DoUpdate has checked.
void TGClass_Database::STRUCTURE_InsertNewTableTypes(const std::vector<std::string>& ASystemTableNames) {
  const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
  for (const std::string& name : ASystemTableNames) {
    const TGClass_TableStructure* systemStructure = system->FindDefinitionsCoreStructure(name);
    if (systemStructure == nullptr || ObjectTypeDefinitions->HasDefinitionsCoreStructure(name)) continue;
    OBJECTTYPE_LOCTABTY(sql::tecmd_insert, *systemStructure);
    // The insert writer numbers a working list that carries PRJ_ID in front.
    auto fields = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
    // PRJ_ID is added to this local list, so the system definitions do not gain the field.
    fields->AssignClass(systemStructure->GetFieldDefs());
    fields->AddFieldPrjID();
    for (std::int32_t i = 0; i < fields->FieldCount(); ++i) OBJECTTYPE_InsertLOCSTRS(name, *fields->FieldDef(i));
  }
}

void TGClass_Database::OBJECTTYPE_UpdateSystemDataTypes(std::string_view ADescriptor) {
  varnik::MeasurementDescription().UpdateObjectTypeSystemDataTypes(*this, ADescriptor);
}

// Without loaded definitions the result is 0 and ARequiredActions stays unchanged.
std::int32_t TGClass_Database::STRUCTURE_CheckEffort(std::string_view ADescriptor, bool AIncludeFormulas,
                                                     std::uint32_t& ARequiredActions) {
  if (ObjectTypeDefinitions == nullptr) return 0;
  return STRUCTURE_CheckEffort(*ObjectTypeDefinitions, ADescriptor, AIncludeFormulas, ARequiredActions);
}

// Asks for a count on the column itself, where STRUCTURE_CheckEffort passes "*" to count rows. The
// name is handed over without the table prefix, for example ADC_X for a document table X and LOC_X
// otherwise.
bool TGClass_Database::STRUCTURE_FieldHasValues(bool ADocumentTable, std::string_view ADescriptor,
                                                std::string_view AColumn) {
  const std::string table = std::string(ADocumentTable ? "ADC_" : "LOC_") + std::string(ADescriptor);
  return VDODatabase->GetRecordCountPrefix(table, AColumn, {}) > 0;
}

// Walks the system fields in Field_Cnt order and either adds a field or changes its column. Fields
// found only in the database are not touched. Default and history tables take part only if the
// structure has field lists for them.
void TGClass_Database::STRUCTURE_UpdateTableFields(TGClass_TableStructure& ADatabaseStructure,
                                                   const TGClass_TableStructure& ASystemStructure) {
  const std::string descriptor = ADatabaseStructure.GetDescription()->Tab_Desc();
  const bool documentTable = ADatabaseStructure.GetDescription()->Tab_Type() == kDocumentTableType;
  const bool classData = ADatabaseStructure.GetDescription()->IsClassData();
  const std::string mainTable = VDO_GetPrefixTabName((documentTable ? "ADC_" : "LOC_") + descriptor);
  const std::string defaultTable = VDO_GetPrefixTabName("DEF_" + descriptor);
  const std::string historyTable = VDO_GetPrefixTabName("HIS_" + descriptor);
  // Null means that the structure has no such table; each use below tests for it.
  TGClass_FieldDefs* defaultFields = ADatabaseStructure.DefaultTableFieldDefs.get();
  TGClass_FieldDefs* historyFields = ADatabaseStructure.HistoryTableFieldDefs.get();
  TGClass_FieldDefs& databaseFields = *ADatabaseStructure.GetFieldDefs();
  TVDOBASDatabase& connection = *VDODatabase;

  const auto addMissingColumn = [&connection](const std::string& table, const TGClass_FieldDef& field) {
    // The column may be there although the definitions lack it, for example after an update that
    // stopped halfway. Testing first lets the update run again without adding a column twice.
    if (!VDO_FieldExists(connection, table, field.Field_Name())) connection.AlterTableAddField(table, field);
  };

  for (TGClass_FieldDef* systemField : FieldsByCount(*ASystemStructure.GetFieldDefs())) {
    TGClass_FieldDef* databaseField = databaseFields.FindFieldDef(systemField->Field_Name());
    if (databaseField == nullptr) {
      // The loaded definitions get the field along with the tables, so later lookups in this
      // structure find it.
      AppendFieldCopy(databaseFields, *systemField);
      if (defaultFields != nullptr) {
        AppendFieldCopy(*defaultFields, *systemField);
        addMissingColumn(defaultTable, *systemField);
      }
      if (historyFields != nullptr) {
        AppendFieldCopy(*historyFields, *systemField);
        addMissingColumn(historyTable, *systemField);
      }
      addMissingColumn(mainTable, *systemField);
      continue;
    }
    if (!databaseField->DB_FieldNeedsUpdate(*systemField)) continue;
    // Three outcomes: a change the field allows is applied to the default and history tables here
    // and to the main table below; a change it does not allow throws if the column holds values;
    // with no values in it, the main column is changed all the same.
    if (databaseField->DB_CanUpdateField(*systemField)) {
      if (defaultFields != nullptr) connection.AlterTableModifyField(defaultTable, *systemField);
      if (historyFields != nullptr) connection.AlterTableModifyField(historyTable, *systemField);
    } else if (STRUCTURE_FieldHasValues(documentTable, descriptor, systemField->Field_Name())) {
      // Ends the update at this field. Fields earlier in the order have already been processed.
      throw EVarnikError(0,
                         GetResourceText(8604) + GetResourceText(7019) + ". " +
                             GetResourceTextFmt(10503, {descriptor + "." + systemField->Field_Name()}) + " " +
                             GetResourceText(8645),
                         EC_DataStructureError);
    }
    // For class data the main column keeps its form, while missing columns are still added to that
    // table above.
    if (!classData) connection.AlterTableModifyField(mainTable, *systemField);
  }
}

// Sums work units over the tables that have fields on both sides, so a table new to the database
// costs nothing here. Bits are only ever added to ARequiredActions, so the caller has to
// initialise it.
std::int32_t TGClass_Database::STRUCTURE_CheckEffort(const TGClass_ObjectTypeDefinitions& ADatabaseDefinitions,
                                                     std::string_view ADescriptor, bool AIncludeFormulas,
                                                     std::uint32_t& ARequiredActions) {
  const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
  if (system == nullptr) return 0;
  std::int64_t effort = 0;
  TVDOBASDatabase& connection = *VDODatabase;
  for (TGClass_TableStructure* systemStructure : system->ObjectTypeCoreStructures(ADescriptor)) {
    const std::string tableDescriptor = systemStructure->GetDescription()->Tab_Desc();
    TGClass_TableStructure* databaseStructure =
        ADatabaseDefinitions.FindObjectTypeCoreStructure(ADescriptor, tableDescriptor);
    if (!HasFields(systemStructure) || !HasFields(databaseStructure)) continue;
    const TGClass_FieldDefs& systemFields = *systemStructure->GetFieldDefs();
    const TGClass_FieldDefs& databaseFields = *databaseStructure->GetFieldDefs();
    const std::string table = "LOC_" + databaseStructure->GetDescription()->Tab_Desc();

    const TGClass_TableDescription& systemDescription = *systemStructure->GetDescription();
    // Applies when the system's sounding table gains a blob field or becomes the main table and
    // the database's is not there yet. It has to precede the blob test further down, which leaves
    // the loop pass.
    if (systemDescription.Tab_Type() == kSoundingTableType &&
        ((systemFields.HasField(varnft_Blob) && !databaseFields.HasField(varnft_Blob)) ||
         (systemDescription.IsMainTab() && !databaseStructure->GetDescription()->IsMainTab()))) {
      const TGClass_TableStructure* sounding = system->FindObjectTypeDataStructure(ADescriptor, kSoundingDataKind);
      if (sounding != nullptr) {
        TStringList locationIDs;
        connection.ReadFieldValues(VDO_GetPrefixTabName("LOC_" + sounding->GetDescription()->Tab_Desc()), "LOCID", {},
                                   locationIDs);
        std::set<std::string> distinct;
        // The column repeats a location for each of its rows, but the cost is per location: 40
        // rows for 3 locations add 2 * 3 = 6.
        for (std::int32_t i = 0; i < locationIDs.Count(); ++i) distinct.insert(locationIDs[i]);
        effort += 2 * static_cast<std::int64_t>(distinct.size());
      }
      // Set even if no sounding structure was found and nothing was added to the effort.
      ARequiredActions |= 1U;
    }

    // Binary and sounding data make a row count meaningless as an estimate.
    if (databaseFields.HasField(varnft_Blob) || databaseFields.HasField("SNDDATA")) continue;
    for (std::int32_t i = 0; i < systemFields.FieldCount(); ++i) {
      const TGClass_FieldDef& field = *systemFields.FieldDef(i);
      const bool missing = !databaseFields.HasField(field.Field_Name());
      // A field counts in two cases: it is missing and is either VARNIKGUID or has a Field_Def
      // text, or formulas are included and it has one. Other missing fields add nothing.
      const bool examined = (missing && (field.Field_Name() == "VARNIKGUID" || !field.Field_Def().empty())) ||
                            (AIncludeFormulas && systemStructure->FieldDef_HasFormula(field.Field_Name()));
      if (!examined) continue;
      // Counted for each examined field, so the table weighs in once per field: with 2500 rows and
      // three such fields the sum grows by 3 * 2 = 6.
      const std::int64_t rows = connection.GetRecordCountPrefix(table, "*", {});
      if (rows > kEffortRowThreshold) effort += rows / kEffortRowsPerUnit;
    }
  }
  // Each system data type of the object type adds one unit, whatever the tables hold.
  if (const TGClass_ObjectType* objectType = system->FindObjectType(ADescriptor); objectType != nullptr)
    effort += objectType->SystemDataTypes()->Count();
  // The sum is kept in 64 bits while adding and is narrowed only here.
  return static_cast<std::int32_t>(effort);
}

}  // namespace varnik
