// Start-up of the catalogues: no persistent classes for the class-ID table so far; the
// expression evaluator registered behind the table model's interface.
#include "catalogues/CatalogueServices.h"

#include "catalogues/evaluation/FormelTree.h"

namespace varnik {

void ProvideCatalogueClasses() {}

void RegisterCatalogueServices() { RegisterFormelTreeEvaluator(); }

}  // namespace varnik
