// Start-up of the time-line regressions: the classes of this folder for their class IDs and
// their JSON item names.
#include "charts/regression/RegressionClasses.h"

#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"

namespace varnik {

void ProvideRegressionClasses() {
}

}  // namespace varnik
