#include "catalogues/CatalogueServices.h"

#include "catalogues/evaluation/FormelTree.h"

namespace varnik {

void ProvideCatalogueClasses() {}

void RegisterCatalogueServices() { RegisterFormelTreeEvaluator(); }

}  // namespace varnik
