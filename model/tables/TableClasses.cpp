#include "model/tables/TableClasses.h"

namespace varnik {

void ProvideTableClasses() {}

}  // namespace varnik
