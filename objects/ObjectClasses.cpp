// Start-up of the objects library: the classes of its three areas and the services it lends to
// the query model and the database model's demonstration database.
#include "objects/ObjectClasses.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "database/model/DemoDatabase.h"
#include "model/tables/Record.h"
#include "objects/compare/CompareTree.h"
#include "objects/editing/VarnikEditObject.h"
#include "objects/grounddesc/GroundDescRegistry.h"
#include "objects/grounddesc/GroundDescriptionClasses.h"
#include "objects/location/DataSeqImportFilters.h"
#include "objects/location/ObjectsCache.h"
#include "objects/location/VarnikObject.h"
#include "objects/measurements/DBDataMeasurements.h"
#include "objects/measurements/LoadedDataTypes.h"
#include "objects/measurements/MeasurementList.h"
#include "objects/measurements/RegressionEquations.h"
#include "objects/records/DBDataObject.h"
#include "objects/records/DatabaseObject.h"
#include "objects/records/DemoObjects.h"
#include "objects/tree/VOMElementar.h"
#include "query/VOMQuery.h"

namespace varnik {

namespace {

// A query row's visible name through a scratch location object of the database.
class TObjectRecordMacroTranslator final : public IQueryRecordMacroTranslator {
 public:
  std::string TranslateRecordData(TGClass_Database& ADataBase, std::string_view AMacro, std::string_view AUnitSystem,
                                  const IVarnikRecord& ARecord, const TGClass_TableStructure* ATableStructure,
                                  std::int32_t ATransOpts) override {
    auto* record = dynamic_cast<TGClass_Record*>(const_cast<IVarnikRecord*>(&ARecord));
    if (record == nullptr) return {};
    auto scratch = TGClass_VarnikObject::Database_Create(&ADataBase);
    TSVO_TransOpts options;
    for (std::uint8_t bit = 0; bit <= to_SymboltoGK; ++bit)
      if ((ATransOpts >> bit) & 1) options.Include(static_cast<TSVO_TransOpt>(bit));
    // The row's structure is only read: the translator takes it as the record's schema.
    return scratch->TRANSLATE_RecordData(AMacro, 0, AUnitSystem, record,
                                         const_cast<TGClass_TableStructure*>(ATableStructure), options);
  }
};

}  // namespace

void ProvideObjectClasses() {
  ProvideLocationObjectClasses();
  ProvideEditObjectClasses();
  ProvideObjectsCacheClasses();
  ProvideDBDataObjectClass();
  ProvideDatabaseObjectClass();
  ProvideLoadedDataTypeClasses();
  ProvideDBDataMeasurementsClass();
  ProvideMesdataInvidListClass();
  ProvideRegressionEquationClasses();
  ProvideGroundDescriptionClasses();
  ProvideDataSeqImportFilterClasses();
  ProvideObjectTreeClasses();
  ProvideCompareTreeClasses();
}

void RegisterObjectServices() {
  RegisterQueryRecordMacroTranslator(std::make_unique<TObjectRecordMacroTranslator>());
  RegisterGroundDescriptionServices();
  RegisterDataSeqImportFilterServices();
}

void RegisterDemoObjects() { SetDemoDatabaseFiller(&CreateDemoObjects); }

}  // namespace varnik
