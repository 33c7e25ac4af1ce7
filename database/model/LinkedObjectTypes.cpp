// Making an object type usable in a database: it and the object types it links registered with
// their tables; and the steps of the object-type update that check tables and document GUIDs.
#include "core/text/Identifiers.h"
#include "core/text/StringList.h"
#include "database/model/Database.h"
#include "database/model/DatabaseProjects.h"
#include "database/model/SubsystemInterfaces.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "sql/SqlDialect.h"
#include "sql/VDOTable.h"

namespace varnik {

void TGClass_Database::OBJECT_PrepareLinkedObjectTypes(std::string_view AObjectTypeDesc,
                                                       const TGClass_ObjectTypeDefinitions* ASource,
                                                       std::string_view AProjectID, TObjectTypeRegisterOptions AOptions,
                                                       const TLTO_TabSet& ALoadTabs, const TLTO_TabSet& ASkipTabs) {
  const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
  TStringList types;
  types.Add(std::string(AObjectTypeDesc));
  // The links always come from the system definitions, whatever the source of the types.
  if (system != nullptr) system->GetLinkedObjectTypes(AObjectTypeDesc, types);
  const TGClass_ObjectTypeDefinitions* chosen = ASource != nullptr ? ASource : system;
  for (std::int32_t i = 0; i < types.Count(); ++i) {
    const std::string& descriptor = types[i];
    const TGClass_ObjectTypeDefinitions* definitions =
        chosen != nullptr && chosen->HasObjectType(descriptor) ? chosen : system;
    if (definitions != nullptr && definitions->ObjectTypeIsDocumentDescription(descriptor)) {
      OBJECTTYPE_Register(descriptor, definitions, {}, {}, {});
      OBJECTTYPE_CheckObjectTypeADCTables(descriptor);
    } else {
      OBJECT_RegisterLinkedObjectType(descriptor, definitions, AProjectID, AOptions, ALoadTabs, ASkipTabs);
    }
  }
}

void TGClass_Database::OBJECT_RegisterLinkedObjectType(std::string_view AObjectTypeDesc,
                                                       const TGClass_ObjectTypeDefinitions* ASource,
                                                       std::string_view AProjectID, TObjectTypeRegisterOptions AOptions,
                                                       const TLTO_TabSet& ALoadTabs, const TLTO_TabSet& ASkipTabs) {
  const bool registered = OBJECTTYPE_Register(AObjectTypeDesc, ASource, AOptions, ALoadTabs, ASkipTabs);
  if (registered && !AProjectID.empty()) {
    if (TGClass_DatabaseProject* project = PROJECT_Needed(AProjectID); project != nullptr) {
      PROJECT_AddObjectTypeQuery(AObjectTypeDesc, *project->ProjectQueries());
      PROJECT_AddObjectTypeInvTypeQueries(AObjectTypeDesc, *project->ProjectQueries());
    }
  }
  OBJECTTYPE_CheckObjectTypeLOCTables(AObjectTypeDesc);
  varnik::MeasurementDescription().AddObjectTypeInvestigationTypes(*this, AObjectTypeDesc);
}

void TGClass_Database::STRUCTURE_CheckObjectTypeTables(std::string_view AObjectTypeDesc) {
  if (ObjectTypeDefinitions != nullptr && ObjectTypeDefinitions->ObjectType_StructureNeedsUpdate(AObjectTypeDesc))
    OBJECTTYPE_CheckObjectTypeLOCTables(AObjectTypeDesc);
}

void TGClass_Database::DOCUMENTS_CheckDocumentGUIDs() {
  sql::TVDOTable documents;
  if (!TABLE_SetStructureFromDatabaseStructure("ADCDATA", documents)) return;
  const std::int32_t guidIndex = documents.FieldDefs().FindFieldIndex("VARNIKGUID");
  if (guidIndex < 0) return;
  const std::string table = VDO_GetPrefixTabName("ADC_ADCDATA");
  VDODatabase->ReadFullTableContent(table, documents, {});
  for (std::int32_t i = 0; i < documents.GetRecordCount(); ++i) {
    sql::TVDORecord& record = documents.Record(i);
    if (!record.GetValue(guidIndex).empty()) continue;
    record.SetValue(guidIndex, NewGUIDString());
    VDODatabase->IDCMD_RecordActionExecute(sql::tecmd_update, &record, table, "ADC_ID", documents.FieldDefs(), -1,
                                           false);
  }
}

}  // namespace varnik
