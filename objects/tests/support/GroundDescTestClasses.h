// The classes the ground-description tests register: the table model's, the catalogues' and
// the objects library's, so that mask labels and table structures are real.
#pragma once

#include "catalogues/CatalogueServices.h"
#include "model/tables/TableClasses.h"
#include "objects/ObjectClasses.h"

namespace varnik {

inline void ProvideGroundDescTestClasses() {
  ProvideTableClasses();
  ProvideCatalogueClasses();
  ProvideObjectClasses();
}

}  // namespace varnik
