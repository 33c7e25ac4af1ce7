// The registered interfaces of the subsystems above the database model, with the neutral
// answers in force until each registers.
#include "database/model/SubsystemInterfaces.h"

#include <utility>

#include "database/model/Database.h"

namespace varnik {

bool TNoDocumentStore::CheckDocumentTables(TGClass_Database& ADatabase) { return ADatabase.HasDocumentTables; }

namespace {

// One registered implementation, the neutral one while none is.
template <class TInterface, class TNeutral>
class TRegistered {
 public:
  TInterface& Get() { return *FImpl; }
  std::unique_ptr<TInterface> Replace(std::unique_ptr<TInterface> AImpl) {
    if (!AImpl) AImpl = std::make_unique<TNeutral>();
    return std::exchange(FImpl, std::move(AImpl));
  }

 private:
  std::unique_ptr<TInterface> FImpl = std::make_unique<TNeutral>();
};

// Function-local, so a registration at static initialisation finds its slot built.
template <class TInterface, class TNeutral>
TRegistered<TInterface, TNeutral>& Slot() {
  static TRegistered<TInterface, TNeutral> slot;
  return slot;
}

}  // namespace

IObjectTypeDefinitions& ObjectTypeDefinitions() { return Slot<IObjectTypeDefinitions, TNoObjectTypeDefinitions>().Get(); }
std::unique_ptr<IObjectTypeDefinitions> RegisterObjectTypeDefinitions(std::unique_ptr<IObjectTypeDefinitions> AImpl) {
  return Slot<IObjectTypeDefinitions, TNoObjectTypeDefinitions>().Replace(std::move(AImpl));
}

IUnitSystems& UnitSystems() { return Slot<IUnitSystems, TNoUnitSystems>().Get(); }
std::unique_ptr<IUnitSystems> RegisterUnitSystems(std::unique_ptr<IUnitSystems> AImpl) {
  return Slot<IUnitSystems, TNoUnitSystems>().Replace(std::move(AImpl));
}

IMeasurementDescription& MeasurementDescription() { return Slot<IMeasurementDescription, TNoMeasurementDescription>().Get(); }
std::unique_ptr<IMeasurementDescription> RegisterMeasurementDescription(
    std::unique_ptr<IMeasurementDescription> AImpl) {
  return Slot<IMeasurementDescription, TNoMeasurementDescription>().Replace(std::move(AImpl));
}

IDictionaryService& DictionaryService() { return Slot<IDictionaryService, TNoDictionaryService>().Get(); }
std::unique_ptr<IDictionaryService> RegisterDictionaryService(std::unique_ptr<IDictionaryService> AImpl) {
  return Slot<IDictionaryService, TNoDictionaryService>().Replace(std::move(AImpl));
}

IDocumentStore& DocumentStore() { return Slot<IDocumentStore, TNoDocumentStore>().Get(); }
std::unique_ptr<IDocumentStore> RegisterDocumentStore(std::unique_ptr<IDocumentStore> AImpl) {
  return Slot<IDocumentStore, TNoDocumentStore>().Replace(std::move(AImpl));
}

ILayerQueries& LayerQueries() { return Slot<ILayerQueries, TNoLayerQueries>().Get(); }
std::unique_ptr<ILayerQueries> RegisterLayerQueries(std::unique_ptr<ILayerQueries> AImpl) {
  return Slot<ILayerQueries, TNoLayerQueries>().Replace(std::move(AImpl));
}

IObjectRegistry& ObjectRegistry() { return Slot<IObjectRegistry, TNoObjectRegistry>().Get(); }
std::unique_ptr<IObjectRegistry> RegisterObjectRegistry(std::unique_ptr<IObjectRegistry> AImpl) {
  return Slot<IObjectRegistry, TNoObjectRegistry>().Replace(std::move(AImpl));
}

IQueryModel& QueryModel() { return Slot<IQueryModel, TNoQueryModel>().Get(); }
std::unique_ptr<IQueryModel> RegisterQueryModel(std::unique_ptr<IQueryModel> AImpl) {
  return Slot<IQueryModel, TNoQueryModel>().Replace(std::move(AImpl));
}

void ResetSubsystemInterfaces() {
  RegisterObjectTypeDefinitions(nullptr);
  RegisterUnitSystems(nullptr);
  RegisterMeasurementDescription(nullptr);
  RegisterDictionaryService(nullptr);
  RegisterDocumentStore(nullptr);
  RegisterLayerQueries(nullptr);
  RegisterObjectRegistry(nullptr);
  RegisterQueryModel(nullptr);
}

}  // namespace varnik
