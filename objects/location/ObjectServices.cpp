// Small services of a location object: unit systems, tables sharing cached structures, handing
// tables to a new object, analysis result objects, registry fields, samples and parser messages.
#include "core/model/ClassIds.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectType.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"
#include "model/tables/Tables.h"
#include "objects/grounddesc/GroundDescBorehole.h"
#include "objects/location/VarnikObject.h"
#include "sql/BASDatabase.h"
#include "sql/DatabaseSettings.h"
#include "sql/SqlDialect.h"

namespace varnik {

namespace {

constexpr std::uint16_t kUnknownRegistryFieldMessage = 11178;
constexpr std::uint16_t kNoRegistryStructureMessage = 11179;

// Categories whose tables may share cached structures; saved well designs keep their own.
constexpr TCategorieTableType kSharingCategories[] = {CatT_Piezometer, CatT_DataSequence, CatT_LayerDescription,
                                                      CatT_Pumpingtest};

// The database's checked "LOCREG" structure; a connected database that has not checked it yet
// checks it now (a missing table raises there). Null without a connection to check on.
const TDatabaseStructure* CheckedRegistryStructure(TGClass_Database& ADatabase) {
  if (const TDatabaseStructure* structure = ADatabase.DatabaseStructures.TableStructureByDescriptor("LOCREG"))
    return structure;
  if (ADatabase.VDODatabase == nullptr || !ADatabase.VDODatabase->Connected()) return nullptr;
  ADatabase.STRUCTURE_CheckSystemTable("LOC_", "LOCREG", tddl_Check, {ctopt_AppendExtendedFields}, TStringList());
  return ADatabase.DatabaseStructures.TableStructureByDescriptor("LOCREG");
}

// The field of the structure named AName (ASCII case ignored), as the structure spells it;
// empty when there is none.
std::string RegistryFieldName(const TDatabaseStructure& AStructure, std::string_view AName) {
  const std::int32_t index = AStructure.FieldDefs.FindFieldIndex(AName);
  return index < 0 ? std::string() : AStructure.FieldDefs.GetFieldDef_Intf(index)->GetFieldName();
}

}  // namespace

void TGClass_VarnikObject::UNITSYSTEM_ConvertValues(std::string_view AUnitSystem) {
  if (AUnitSystem.empty()) return;
  // Other class data holds no depths in a unit system.
  for (TGClass_Table* table : ObjectDataTables()) {
    if (table->EmptyTableClassData())
      table->UNITSYSTEM_ConvertValues(AUnitSystem, {});
    else if (auto* ground = dynamic_cast<TGClass_UGL_ObjectGroundDescription*>(table->TableClassData()))
      ground->UNITS_UnitSystemConvert(AUnitSystem);
  }
}

void TGClass_VarnikObject::UNITSYSTEM_PrepareGraphicStructure(std::string_view AUnitSystem) {
  for (TGClass_TableStructure* structure : ObjectTypeDataStructures(-1))
    structure->UNITSYSTEM_PrepareGraphicStructure(AUnitSystem);
  for (TGClass_Table* table : ObjectDataTables()) table->GetTableStructure()->UNITSYSTEM_PrepareGraphicStructure(AUnitSystem);
}

void TGClass_VarnikObject::CacheDataTableStructures() {
  const auto share = [this](TGClass_Table& table) {
    // A pending structure counts as the table's own; its descriptor is read without making it.
    if (table.GetObject(TGClass_Table::TableStructureIdent) == nullptr && !table.TableStructurePending()) return;
    const std::string structureDescriptor = table.StructureDescriptor();
    // A detail table's descriptor names its version, not a structure: it keeps both.
    const std::string own = table.DataDescriptor();
    if (!own.empty() && !SameTextAscii(own, structureDescriptor)) return;
    if (FindCachedDataStructure(structureDescriptor) != nullptr) {
      table.SetDataDescriptor(structureDescriptor);
      table.ClearTableStructureInstance();
    } else {
      table.SetDataDescriptor("");
    }
  };
  for (TGClass_Table* table : ObjectDataTables()) share(*table);
  for (const TCategorieTableType category : kSharingCategories)
    if (const TGClass_Tables* list = CategoryTables(category))
      for (std::int32_t i = 0; i < list->Count(); ++i) share(*list->Table(i));
}

bool TGClass_VarnikObject::KORVEL_IsResultObject() {
  static constexpr std::string_view kAnalysisTypes[] = {"G1GRACTN", "G1GRANLY", "G1GRPANL", "G1GRGRM"};
  const std::string descriptor = ObjectDescriptor();
  bool isAnalysis = false;
  for (const std::string_view type : kAnalysisTypes) isAnalysis = isAnalysis || SameTextAscii(descriptor, type);
  if (!isAnalysis) return false;
  std::int32_t option = 0;
  return TryParseInt32(Trim(GENDATA_GetFieldContent("OBJECTOPT")), option) && option == 2;
}

void TGClass_VarnikObject::KORVEL_SetCoords(const TGClass_Table& ASourceTable) {
  if (ASourceTable.RecordCount() == 0) return;
  const TGClass_Record* record = ASourceTable.FindRecord(0);
  const TGClass_FieldDefs* fields = ASourceTable.GetFieldDefs();
  for (std::int32_t i = 0; i < fields->FieldCount(); ++i)
    if (fields->FieldDef(i)->MesParamLastValueDefault())
      GENDATA_SetFieldContent(fields->GetFieldName(i), record->GetValue(i), true, false);
}

std::string TGClass_VarnikObject::KORVEL_ConfigVersion() const {
  const TGClass_Table* table = GENDATA_GetVarnikClassTable();
  return table != nullptr ? table->GetTableClassData()->GObjectClassData_GetVersion() : std::string();
}

bool TGClass_VarnikObject::UGL_Borehole_InvalidConfigFile() const {
  const auto* groundDescription = dynamic_cast<const TGClass_UGL_ObjectGroundDescription*>(
      TABLES_FindTableClassData(kUGL_ObjectGroundDescriptionClassID));
  return groundDescription != nullptr && groundDescription->InvalidConfigFile();
}

TVDOValue TGClass_VarnikObject::LOCREG_GetFieldContent(std::string_view AField_Name) const {
  TGClass_Database* database = GetParentDatabase();
  if (database == nullptr) return {};
  // The column name enters SQL as text, so only a column of the database's own registry table
  // is let through: the built-in structure may name columns the table lacks.
  const TDatabaseStructure* registry = CheckedRegistryStructure(*database);
  if (registry == nullptr) throw EVarnikError::CreateResFmt(kNoRegistryStructureMessage, {std::string(AField_Name)});
  const std::string field = RegistryFieldName(*registry, AField_Name);
  if (field.empty()) throw EVarnikError::CreateResFmt(kUnknownRegistryFieldMessage, {std::string(AField_Name)});
  std::string paramSQL;
  const std::string select =
      VDO_CreateSimpleSelect(database->VDODatabase->DatabaseSettings().Schema(), VDO_GetPrefixTabName("LOC_LOCREG"),
                             true, field, "(PRJ_ID = :P1) AND (LOCID = :P2)", "", paramSQL);
  const TVDOParams params = {{"P1", TVDOValue(ProjectID())}, {"P2", TVDOValue(std::int64_t{ObjectID()})}};
  const TVDOReadResult result = database->VDODatabase->VDO_ReadSQL(select, params, 1);
  if (result.Rows.empty() || result.Rows.front().empty()) return {};
  return result.Rows.front().front();
}

void TGClass_VarnikObject::FireParserMessage(std::string_view AMessage) const {
  if (!OnParserMessage) return;
  if (IsSEP3()) {
    const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
    const TGClass_ObjectType* objectType = system == nullptr ? nullptr : system->FindObjectType(ObjectDescriptor());
    // Older layer-description types report messages their users cannot act on.
    if (objectType != nullptr && objectType->VersionIsLower("3.4.3")) return;
  }
  OnParserMessage(std::string(AMessage));
}

bool TGClass_VarnikObject::SAMPLES_FindSampleByInvID(std::string_view ASearchInvID, TGClass_Record*& AnPRBDS,
                                                     TGClass_TableStructure*& ASampleTabDef) const {
  constexpr std::int32_t kSampleType = 9;
  constexpr std::int32_t kSampleInvidField = 2;
  const TGClass_Table* samples = TABLES_FindTableByType(kSampleType);
  TGClass_TableStructure* structure = TABLES_FindDataStructure(kSampleType, false);
  if (samples == nullptr || structure == nullptr) return false;
  ASampleTabDef = structure;
  AnPRBDS = nullptr;
  for (std::int32_t i = 0; i < samples->RecordCount() && AnPRBDS == nullptr; ++i)
    if (samples->FindRecord(i)->GetValueView(kSampleInvidField) == ASearchInvID) AnPRBDS = samples->FindRecord(i);
  return AnPRBDS != nullptr;
}

}  // namespace varnik
