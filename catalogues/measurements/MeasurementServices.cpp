// The measurement description's start-up registrations: its parts of the core start over the
// process-wide system description and what the database model asks of it.
#include "catalogues/measurements/MeasurementServices.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/measurements/DataTypeAdding.h"
#include "catalogues/measurements/DataTypeExtension.h"
#include "catalogues/measurements/DataTypeUnitMaintenance.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/MeasurementSystemData.h"
#include "catalogues/measurements/MeasurementTables.h"
#include "core/app/CoreStart.h"
#include "core/text/StringList.h"
#include "database/model/SubsystemInterfaces.h"
#include "model/definitions/ObjectTypeDefinitions.h"

namespace varnik {
namespace {

// Connects the measurement description to the core start and the database model, which call it
// later through what is registered here. RegisterMeasurementServices hands over three pairs of
// start and stop functions and one object. The pairs create, load and free the system description
// and set or clear the dictionary question, which this function passes on to the description
// class. The object answers from the system description or from the given database's own
// description, and forwards the rest to the MEASUREMENTS_ functions.
bool SystemDescriptionUsesDictionary(const TGClass_DictionaryRegistrationItem& AItem) {
  return TGClass_MeasurementDescription::GLOBAL_Event_DictionaryUsed(AItem);
}

// Without a dictionary registration there is nothing to link, and the step ends quietly.
void LinkDictionaryUsage() {
  if (TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration())
    registration->OnGLOBAL_MeasurementDescription_DictionaryUsed = &SystemDescriptionUsesDictionary;
}

// Counterpart of LinkDictionaryUsage: the handler is cleared so that the registration no longer
// holds a pointer to the function above.
void UnlinkDictionaryUsage() {
  if (TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration())
    registration->OnGLOBAL_MeasurementDescription_DictionaryUsed = nullptr;
}

// A database's own description is read from its tables with the database definitions; until
// then the system description answers what it knows.
class TSystemMeasurementDescription final : public TNoMeasurementDescription {
 public:
  std::optional<std::string> InvestigationTypeDisplayName(TGClass_Database& /*ADatabase*/,
                                                          std::string_view AInvType) override {
    // Null when no system description exists; the lookup below then yields null as well, so both
    // cases end in the same answer.
    const TGClass_MeasurementDescription* description = SystemMeasurementDescription();
    const TGClass_MeasurementInvType* invType =
        description != nullptr ? description->GetInvTypes()->FindInvType(AInvType) : nullptr;
    // No value means the type is unknown, which a caller can tell apart from a known type whose
    // display name is empty.
    if (invType == nullptr) return std::nullopt;
    return invType->GetDisplayNameCLDefault();
  }
  std::unique_ptr<TG_Varnik> CreateDatabaseDescription(TGClass_Database& ADatabase) override {
    return CreateDatabaseMeasurementDescription(ADatabase);
  }
  void LoadMeasurementSystemData(TGClass_Database& ADatabase) override { MEASUREMENTS_LoadSystemData(ADatabase); }
  void AddObjectTypeSystemDataTypes(TGClass_Database& ADatabase, std::string_view AObjectType) override {
    MEASUREMENTS_AddObjectTypeSystemDataTypes(ADatabase, AObjectType);
  }
  void UpdateObjectTypeSystemDataTypes(TGClass_Database& ADatabase, std::string_view AObjectType) override {
    MEASUREMENTS_UpdateSystemDataTypes(ADatabase, AObjectType);
  }
  void ConvertDataTypeDynamicUnits(TGClass_Database& ADatabase) override { MEASUREMENTS_ConvertDynamicUnits(ADatabase); }
  void CompleteDataTypeFieldUnits(TGClass_Database& ADatabase) override { MEASUREMENTS_CompleteFieldUnits(ADatabase); }
  // The links are rewritten only when an added investigation type kept a data type the database
  // has: one without any is not worth a row.
  void AddObjectTypeInvestigationTypes(TGClass_Database& ADatabase, std::string_view AObjectType) override {
    // Two sources meet here: the candidate types come from the system's object type definitions,
    // but they are added to the description this database owns. If either is absent, nothing
    // changes.
    TGClass_MeasurementDescription* own = DatabaseMeasurementDescription(ADatabase);
    const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
    if (own == nullptr || system == nullptr) return;
    TStringList invTypes;
    system->GetObjectTypeInvTypes(AObjectType, invTypes);
    // The count is tested first, so an empty list never reaches AddPossibleInvTypes. The update
    // with an empty data type rewrites the links of every data type, not just those of the added
    // types.
    if (invTypes.Count() > 0 && own->GetInvTypes()->AddPossibleInvTypes(invTypes))
      MEASUREMENTS_INVTYPESTABS(ADatabase, sql::tecmd_update, "");
  }
  std::vector<std::string> DescriptionDictionaries(TGClass_Database& ADatabase) override {
    const TGClass_MeasurementDescription* own = DatabaseMeasurementDescription(ADatabase);
    // A database without a description yields an empty list, not an error.
    if (own == nullptr) return {};
    TStringList dictionaries;
    own->DICT_COMPLEX_GetList(dictionaries);
    return dictionaries.Lines();
  }
};

}  // namespace

void RegisterMeasurementServices() {
  // The null last argument means this step registers no function for the way back; freeing the
  // description is registered with the load step below.
  RegisterCoreSystemFileStep(TCoreSystemFileStep::EmptyRegistries, kMeasurementSubsystem,
                             CreateSystemMeasurementDescription, nullptr);
  RegisterCoreSystemFileStep(TCoreSystemFileStep::MeasurementDescription, kMeasurementSubsystem,
                             LoadSystemMeasurementDescription, FreeSystemMeasurementDescription);
  RegisterCoreSystemFileStep(TCoreSystemFileStep::RegistrationEvents, kMeasurementSubsystem, LinkDictionaryUsage,
                             UnlinkDictionaryUsage);
  // Ownership of the object moves to the registry with the unique_ptr.
  RegisterMeasurementDescription(std::make_unique<TSystemMeasurementDescription>());
}

}  // namespace varnik
