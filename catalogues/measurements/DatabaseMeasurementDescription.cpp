// The measurement description a product database owns, made with the database as its parent.
#include "catalogues/measurements/DatabaseMeasurementDescription.h"

#include "catalogues/measurements/MeasurementDescription.h"
#include "database/model/Database.h"

namespace varnik {

std::unique_ptr<TG_Varnik> CreateDatabaseMeasurementDescription(TGClass_Database& ADatabase) {
  return TG_Varnik::CreateRuntime<TGClass_MeasurementDescription>(&ADatabase);
}

TGClass_MeasurementDescription* DatabaseMeasurementDescription(const TGClass_Database& ADatabase) {
  return dynamic_cast<TGClass_MeasurementDescription*>(ADatabase.MeasurementDescription.get());
}

}  // namespace varnik
