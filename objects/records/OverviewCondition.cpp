// The layout overview's object condition over the object's general data.
#include "objects/records/OverviewCondition.h"

#include <exception>
#include <string>

#include "catalogues/evaluation/FormelTree.h"
#include "core/text/NumberText.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"

namespace varnik {

namespace {

constexpr std::uint8_t kGeneralDataTableType = 1;
// Stands in for a stored number that does not read as one; no condition holds it.
constexpr std::string_view kUnreadableNumber = "\x01";

// Every non-empty value of a numeric general-data field that is no number becomes the mark;
// whether any was.
bool MarkUnreadableNumbers(TGClass_VarnikObject& AObject) {
  bool marked = false;
  for (const TGClass_TableStructure* structure : AObject.ObjectTypeDataStructures(kGeneralDataTableType)) {
    const TGClass_Table* table = AObject.TABLES_FindTable(structure->StructureDescriptor());
    const TGClass_TableData* data = table != nullptr ? table->GetTableData() : nullptr;
    const TGClass_FieldDefs* fields = table != nullptr ? table->GetFieldDefs() : nullptr;
    if (data == nullptr || fields == nullptr) continue;
    for (std::int32_t field = 0; field < fields->FieldCount(); ++field) {
      if (!fields->FieldDef(field)->FieldTypeNumeric()) continue;
      for (std::int32_t row = 0; row < data->RecordCount(); ++row) {
        TGClass_Record* record = data->Record(row);
        const std::string value = record->GetValue(field);
        bool isNumber = false;
        TextToFloatNaNOk(value, isNumber);
        if (value.empty() || isNumber) continue;
        record->SetValue(field, kUnreadableNumber);
        marked = true;
      }
    }
  }
  return marked;
}

}  // namespace

bool GeneralDataMeetsCondition(TGClass_VarnikObject& AObject, std::string_view ACondition) {
  if (ACondition.empty()) return true;
  try {
    const bool marked = MarkUnreadableNumbers(AObject);
    const std::string condition = AObject.TRANSLATE_GeneralData(ACondition, 0, CurrentUnitSystem(),
                                                                TSVO_TransOpts{to_WithOutReformat, to_StringInApostroph});
    if (marked && condition.find(kUnreadableNumber) != std::string::npos) return true;
    return EvaluateConditionText(condition);
  } catch (const std::exception&) {
    return true;
  }
}

bool ObjectMeetsOverviewCondition(TGClass_Database& ADatabase, std::string_view APrjID, std::uint32_t ALocationID,
                                  std::string_view ACondition) {
  if (ACondition.empty()) return true;
  try {
    auto object = TGClass_VarnikObject::Database_Create(&ADatabase);
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    TLTO_TabSet loadTabs;
    loadTabs.Include(kGeneralDataTableType);
    TLTO_TabSet skipTabs;
    records->OBJECT_LoadData(ADatabase, *object, APrjID, ALocationID, loadTabs, skipTabs, {}, "");
    return GeneralDataMeetsCondition(*object, ACondition);
  } catch (const std::exception&) {
    return true;
  }
}

}  // namespace varnik
