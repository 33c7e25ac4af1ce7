// Start-up of the catalogues: their classes for the class-ID table and the services they lend
// to the lower layers (the expression evaluator behind the table model's interface).
#pragma once

namespace varnik {

void ProvideCatalogueClasses();
void RegisterCatalogueServices();
// The catalogue files of a definitions folder, lent to the definitions holder.
void RegisterDefinitionsFolderServices();

}  // namespace varnik
