#include "model/tables/TableClasses.h"

#include "model/tables/FieldDef.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {

void ProvideTableClasses() {
  ProvideFieldClasses();
  ProvideTableDescriptionClasses();
  ProvideTableStructureClasses();
}

}  // namespace varnik
