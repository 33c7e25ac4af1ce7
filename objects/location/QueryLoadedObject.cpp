// The query model's view of a loaded location object.
#include "objects/location/QueryLoadedObject.h"

#include <variant>

#include "core/text/NumberText.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

// Answers a query's questions about one location object by forwarding them to FObject, using the
// current unit system for macros and turning registration values into text.
std::string TQueryLoadedVarnikObject::TranslateGeneralData(std::string_view AMacro, std::string_view AINVID) const {
  return FObject.Translate_GeneralData(AMacro, 0, CurrentUnitSystem(), AINVID, nullptr, {});
}

// Both the field and its table structure must be found. AIsClassDataTable is set to false first,
// so it is defined even when the result is false.
bool TQueryLoadedVarnikObject::FindGeneralDataField(std::string_view AFieldName, bool& AIsClassDataTable) const {
  TGClass_TableStructure* structure = nullptr;
  AIsClassDataTable = false;
  if (FObject.GENDATA_FindField(AFieldName, structure) == nullptr || structure == nullptr) return false;
  AIsClassDataTable = FObject.TABLES_TableIsClassData(structure->StructureDescriptor());
  return true;
}

std::string TQueryLoadedVarnikObject::GeneralDataFieldContent(std::string_view AFieldName) const {
  return FObject.GENDATA_GetFieldContent(AFieldName);
}

// Returns false for a value that is not set and leaves AValue untouched. An integer 42 becomes
// "42"; what is neither text nor integer must be a double.
bool TQueryLoadedVarnikObject::RegistrationFieldContent(std::string_view AFieldName, std::string& AValue) const {
  const TVDOValue value = FObject.LOCREG_GetFieldContent(AFieldName);
  if (std::holds_alternative<std::monostate>(value)) return false;
  if (const auto* text = std::get_if<std::string>(&value)) {
    AValue = *text;
  } else if (const auto* integer = std::get_if<std::int64_t>(&value)) {
    AValue = std::to_string(*integer);
  } else {
    AValue = FloatToStrPoint(std::get<double>(value));
  }
  return true;
}

}  // namespace varnik
