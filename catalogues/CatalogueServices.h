// Start-up of the catalogues: their classes for the class-ID table and the services they lend
// to the lower layers (the expression evaluator behind the table model's interface).
#pragma once

namespace varnik {

void ProvideCatalogueClasses();
void RegisterCatalogueServices();

}  // namespace varnik
