// A small unit catalogue of our own making: the seven base units and the units the tests and the
// demonstration configuration need, with the catalogue file written from it.
#pragma once

#include <string_view>

namespace varnik {

class TGClass_GUnitSystem;

// Fills an empty catalogue with the small catalogue's groups and units.
void BuildTestUnitCatalogue(TGClass_GUnitSystem& catalogue);

// Writes the small catalogue as "VARNIKUNITCONVERSION.SYS" into the folder (made when missing);
// false, nothing written, when the file exists already.
bool WriteTestUnitCatalogueFile(std::string_view configFolder);

}  // namespace varnik
