// Loaded measurement data types: the class records, the collection and the load of one data
// type's records (registry rows, then values placed through the ID map).
#include "objects/LoadedDataTypes.h"

#include "catalogues/measurements/MeasurementDataType.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ClassIdTable.h"
#include "database/model/Database.h"
#include "model/tables/Table.h"

namespace varnik {

// Registers the class for one loaded measurement data type and the class for its collection, and
// ties the two together. The collection names the item class in GetCollectionClassInfo, and
// DataType casts items back to that class. Load, refresh and unload calls return without changing
// anything, and the searches report that nothing is found.
VARNIK_CLASS_DEFINE(TGClass_DBData_DataType, TG_Varnik, "TGClass_DBData_DataType")
VARNIK_CLASS_DEFINE(TGClass_DBData_DataTypes, TG_Varnik, "TGClass_DBData_DataTypes")

TGClass_DBData_DataType::TGClass_DBData_DataType() = default;
// FreeRuntime is virtual, and once this destructor has finished, a call from the base destructor
// would reach only the base version; hence the call here.
TGClass_DBData_DataType::~TGClass_DBData_DataType() { FreeRuntime(); }

void TGClass_DBData_DataType::InitRuntime() {}
void TGClass_DBData_DataType::FreeRuntime() {}
// Copies no run-time state: the target keeps what it had, whatever the source holds.
void TGClass_DBData_DataType::AssignRuntime(const TG_Varnik&) {}
void TGClass_DBData_DataType::InitializeDataType(const TGClass_MeasurementDataType&, bool) {}
void TGClass_DBData_DataType::LoadDataType(TGClass_Database&, const TGClass_MeasurementDataType&, const TStringList&,
                                           TMESLoadOptions, const TGClass_MesdataDataTypeInfo*,
                                           const TMesLoadSelectors*, std::string_view) {}
void TGClass_DBData_DataType::LoadDataType(TGClass_Database&, const TGClass_MeasurementDataType&, std::string_view,
                                           TMESLoadOptions, const TGClass_MesdataDataTypeInfo*,
                                           const TMesLoadSelectors*, std::string_view) {}
bool TGClass_DBData_DataType::LoadMESREG(TGClass_Database&, const TGClass_MeasurementDataType&, const TStringList&,
                                         TMesIDMap&, TMESLoadOptions, const TGClass_MesdataDataTypeInfo*) {
  // True comes back with the ID map exactly as passed in, so the result alone does not tell a
  // caller that the map has entries.
  return true;
}
bool TGClass_DBData_DataType::LoadMESREG(TGClass_Database&, const TGClass_MeasurementDataType&, std::string_view,
                                         TMESLoadOptions, const TGClass_MesdataDataTypeInfo*) {
  return true;
}
// The output list is neither filled nor cleared, so strings it held before the call are still
// there afterwards.
void TGClass_DBData_DataType::GetChildSMPIDs(TGClass_Database&, std::string_view, std::string_view, TStringList&) {}
void TGClass_DBData_DataType::RefreshSMPIds(TGClass_Database&, const TGClass_MeasurementDataType&,
                                            const TStringList&, TMESLoadOptions) {}
void TGClass_DBData_DataType::UnLoadMesdataDataType(bool) {}
void TGClass_DBData_DataType::GetLoadedInvidList(TStringList&) const {}
void TGClass_DBData_DataType::VarnikClassNeeded(TG_Varnik&, std::int32_t) const {}
void TGClass_DBData_DataType::InitDataTypeInfoLoader(const TGClass_MeasurementDataType&, TGClass_Database&,
                                                     const TStringList&) {}
void TGClass_DBData_DataType::ReduceToRange(double, double) {}

void TGClass_DBData_DataTypes::GetCollectionClassInfo(TCollectionOptions& options) const {
  // Must name the same class that DataType casts to; with an unrelated item class, every DataType
  // call would yield null.
  options.CollectionClass = &TGClass_DBData_DataType::StaticVarnikClass();
}
TGClass_DBData_DataType* TGClass_DBData_DataTypes::DataType(std::int32_t index) const {
  // The cast yields null for a null item or one of another class, so callers check the result. The
  // index goes on unchecked, which leaves its range to CollectionItemClass.
  return dynamic_cast<TGClass_DBData_DataType*>(CollectionItemClass(index));
}
TGClass_DBData_DataType* TGClass_DBData_DataTypes::FindMesdataDataType(std::string_view) const { return nullptr; }
TGClass_DBData_DataType* TGClass_DBData_DataTypes::NeedMesdataDataType(const TGClass_MeasurementDataType&, bool) {
  // Null even for a data type that was not there before, so the result needs the same test as that
  // of FindMesdataDataType.
  return nullptr;
}
// Agrees with FindLoadedMesdataDataType: false here goes with null there for the same name, and a
// change to one has to keep the other in step.
bool TGClass_DBData_DataTypes::HasLoadedMesdataDataType(std::string_view) const { return false; }
TGClass_DBData_DataType* TGClass_DBData_DataTypes::FindLoadedMesdataDataType(std::string_view) const {
  return nullptr;
}
void TGClass_DBData_DataTypes::UnloadMesdataDataTypes() {}

// Offers item and collection class together, each under its own ID, since the collection refers to
// the item class.
void ProvideLoadedDataTypeClasses() {
  ProvideVarnikClass(kDBDataDataTypeClassID, TGClass_DBData_DataType::StaticVarnikClass());
  ProvideVarnikClass(kDBDataDataTypesClassID, TGClass_DBData_DataTypes::StaticVarnikClass());
}

}  // namespace varnik
