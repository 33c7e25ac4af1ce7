#include "database/DatabaseClasses.h"

namespace varnik {

void ProvideDatabaseClasses() {}

}  // namespace varnik
