// The location object's answers to the macro parser (IMacroObject): identity, tables, general
// data, data sequences and design profiles, its translation of text macros, and its parser
// messages.
#include "core/text/StringList.h"
#include "database/model/Database.h"
#include "sql/VDODatabase.h"
#include "model/tables/TableCatalogues.h"
#include "objects/records/DBDataObject.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

std::uint32_t TGClass_VarnikObject::MacroObject_GetObjectID() const { return ObjectID(); }

std::string TGClass_VarnikObject::MacroObject_GetProjectID() const { return ProjectID(); }

TGClass_Table* TGClass_VarnikObject::MacroObject_FindTable(std::string_view ATableDescriptor) const {
  return TABLES_FindTable(ATableDescriptor);
}

std::int32_t TGClass_VarnikObject::MacroObject_FindDataStructureType(std::string_view ATableDescriptor) const {
  return TABLES_FindDataStructureType(ATableDescriptor);
}

std::string TGClass_VarnikObject::MacroObject_GetGeneralDataContent(std::string_view AFieldName) {
  return GENDATA_GetFieldContent(AFieldName);
}

double TGClass_VarnikObject::MacroObject_GetMaxTableDepth(std::string_view ATableDescriptor) const {
  return TABLES_GetMaxTableDepth(ATableDescriptor);
}

void TGClass_VarnikObject::MacroObject_CheckLoadDataSequences() {
  // An object without a database (a scratch or test object) holds all it has.
  TGClass_Database* database = GetParentDatabase();
  if (database == nullptr || DataSeqDataLoaded) return;
  auto reader = TG_Varnik::CreateRuntime<TGClass_DBData_Object>();
  reader->OBJECT_CheckLoadDataSeqData(*database, *this);
}

TGClass_Table* TGClass_VarnikObject::MacroObject_PrepareDesignProfileTable(std::string_view ADataSequenceName) {
  DATASEQ_PrepareDesignProfileTable(ADataSequenceName);
  return DATASEQ_EditDesignProfileTableNeeded();
}

std::string TGClass_VarnikObject::MacroObject_TranslateGeneralData(std::string_view AMacro,
                                                                  TVarnikFieldType& AValueType) {
  return TRANSLATE_GeneralData(AMacro, 0, CurrentUnitSystem(), nullptr, AValueType, {}, {});
}

std::string TGClass_VarnikObject::MacroObject_TranslateRecordData(std::string_view AMacro, TGClass_Record& ARecord,
                                                                  TGClass_TableStructure& AStructure,
                                                                  TVarnikFieldType& AValueType) {
  return TRANSLATE_RecordData(AMacro, 0, CurrentUnitSystem(), &ARecord, &AStructure, nullptr, AValueType, {}, {});
}

void TGClass_VarnikObject::MacroObject_FireParserMessage(std::string_view AText) { FireParserMessage(AText); }

bool TGClass_VarnikObject::MacroObject_GetDatabaseSettings(TStringList& ASettings) const {
  const TGClass_Database* database = GetParentDatabase();
  if (database == nullptr || database->VDODatabase == nullptr) return false;
  ASettings.Assign(database->VDODatabase->ConfigParams());
  return true;
}

}  // namespace varnik
