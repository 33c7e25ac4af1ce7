// The registered interfaces of the subsystems above the database model, with the neutral
// answers in force until each registers.
#include "database/model/SubsystemInterfaces.h"

#include "core/model/QueryBase.h"
#include "core/util/RegisteredSlot.h"
#include "database/model/Database.h"

namespace varnik {

namespace {

VARNIK_INTERFACE_SLOT(QueryModelSlot, "RegisterQueryModel", "query model (query)", IQueryModel, TNoQueryModel);
VARNIK_INTERFACE_SLOT(DictionaryServiceSlot, "RegisterDictionaryService", "dictionaries (catalogues/dictionaries)",
                      IDictionaryService, TNoDictionaryService);
VARNIK_INTERFACE_SLOT(MeasurementDescriptionSlot, "RegisterMeasurementDescription",
                      "measurement description (catalogues/measurements)", IMeasurementDescription,
                      TNoMeasurementDescription);

}  // namespace

std::unique_ptr<TG_Varnik> IMeasurementDescription::CreateDatabaseDescription(TGClass_Database&) { return nullptr; }
void IMeasurementDescription::AddObjectTypeInvestigationTypes(TGClass_Database&, std::string_view) {}
void IMeasurementDescription::AddObjectTypeSystemDataTypes(TGClass_Database&, std::string_view) {}
void IMeasurementDescription::UpdateObjectTypeSystemDataTypes(TGClass_Database&, std::string_view) {}
void IMeasurementDescription::ConvertDataTypeDynamicUnits(TGClass_Database&) {}
void IMeasurementDescription::CompleteDataTypeFieldUnits(TGClass_Database&) {}

namespace {
// A stand-in query that carries only the descriptor the project definitions look up.
std::unique_ptr<TG_Varnik> DescribedQuery(std::string_view ADescriptor) {
  std::unique_ptr<TG_Varnik> query = CreateQueryObject();
  if (TQueryBase* face = AsQueryBase(query.get())) face->ObjectDescriptor = std::string(ADescriptor);
  return query;
}
}  // namespace

std::unique_ptr<TG_Varnik> IQueryModel::ObjectTypeQuery(TGClass_Database&, std::string_view ADescriptor, std::string&,
                                                        bool) {
  return DescribedQuery(ADescriptor);
}
std::unique_ptr<TG_Varnik> IQueryModel::InvTypeQuery(TGClass_Database&, std::string_view AInvType, std::string&,
                                                     bool) {
  return DescribedQuery(AInvType);
}
bool IQueryModel::IsNodeQuery(TGClass_Database&, const TG_Varnik&, std::int32_t) { return false; }
bool IQueryModel::HasNodeQueries(TGClass_Database&, std::int32_t) { return false; }
bool IQueryModel::CanAddQueryToVOM(TGClass_Database&, const TG_Varnik&, std::int32_t, std::uint8_t, std::string_view) {
  return false;
}
std::unique_ptr<TG_Varnik> IQueryModel::FindReplaceDefaultQuery(TGClass_Database&, std::uint8_t, std::string_view) {
  return nullptr;
}
bool IQueryModel::CheckAddGroupLocationObject(TGClass_Database&, TG_Varnik&, std::string_view, std::int32_t,
                                              std::string_view) {
  return false;
}
void IQueryModel::ChangeProjectID(TGClass_Database&, TG_Varnik&, bool, std::string_view, std::string_view) {}
std::string IQueryModel::VOMName(TGClass_Database&, const TG_Varnik&, std::string_view AName) {
  return std::string(AName);
}
std::unique_ptr<TG_Varnik> IQueryModel::VirtualProjectQuery(std::string_view, std::string_view, std::string_view,
                                                            std::string_view, std::string_view) {
  return nullptr;
}
void IQueryModel::ExecuteQuery(TGClass_Database&, TG_Varnik&, const TG_Varnik*, std::uint8_t, std::string_view,
                               std::uint8_t) {}


IMeasurementDescription& MeasurementDescription() { return MeasurementDescriptionSlot().Get(); }
std::unique_ptr<IMeasurementDescription> RegisterMeasurementDescription(
    std::unique_ptr<IMeasurementDescription> AImpl) {
  return MeasurementDescriptionSlot().Replace(std::move(AImpl));
}

IDictionaryService& DictionaryService() { return DictionaryServiceSlot().Get(); }
std::unique_ptr<IDictionaryService> RegisterDictionaryService(std::unique_ptr<IDictionaryService> AImpl) {
  return DictionaryServiceSlot().Replace(std::move(AImpl));
}

IQueryModel& QueryModel() { return QueryModelSlot().Get(); }
std::unique_ptr<IQueryModel> RegisterQueryModel(std::unique_ptr<IQueryModel> AImpl) {
  return QueryModelSlot().Replace(std::move(AImpl));
}

void ResetSubsystemInterfaces() {
  RegisterMeasurementDescription(nullptr);
  RegisterDictionaryService(nullptr);
  RegisterQueryModel(nullptr);
}

}  // namespace varnik
