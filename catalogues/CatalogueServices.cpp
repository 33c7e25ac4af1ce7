#include "catalogues/CatalogueServices.h"

namespace varnik {

void ProvideCatalogueClasses() {}

void RegisterCatalogueServices() {}

}  // namespace varnik
