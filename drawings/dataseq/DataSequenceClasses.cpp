// Start-up of the data-sequence columns.
#include "drawings/dataseq/DataSequenceClasses.h"

#include "drawings/dataseq/DataSequenceColumn.h"
#include "drawings/dataseq/DataSequenceElement.h"
#include "drawings/dataseq/DataSequenceOptions.h"
#include "drawings/dataseq/DataSequenceSeries.h"
#include "drawings/dataseq/DataSequenceStatistics.h"

namespace varnik {

void ProvideDataSequenceClasses() {
  ProvideDataSequenceOptionClasses();
  ProvideDataSequenceSeriesClasses();
  ProvideDataSequenceStatisticClasses();
  ProvideDataSequenceColumnClasses();
  ProvideDataSequenceElementClasses();
}

}  // namespace varnik
