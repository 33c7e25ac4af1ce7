// Start-up of the catalogues: the dictionary classes for the class-ID table; the expression
// evaluator registered behind the table model's interface.
#include "catalogues/CatalogueServices.h"

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/evaluation/FormelTree.h"

namespace varnik {

void ProvideCatalogueClasses() { ProvideDictionaryClasses(); }

void RegisterCatalogueServices() { RegisterFormelTreeEvaluator(); }

}  // namespace varnik
