// Start-up of the data-sequence columns.
#include "drawings/dataseq/DataSequenceClasses.h"

#include "core/model/ClassIdTable.h"

namespace varnik {

void ProvideDataSequenceClasses() {
}

}  // namespace varnik
