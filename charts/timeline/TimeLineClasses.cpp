// Start-up of the time-line folder: the classes of its series, special lines and axes.
#include "charts/timeline/TimeLineClasses.h"

#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "charts/timeline/TimeLineSpecials.h"

namespace varnik {

void ProvideTimeLineClasses() {
  ProvideTimeLineSerieClasses();
  ProvideTimeLineSeriesClasses();
  ProvideTimeLineSpecialClasses();
}

}  // namespace varnik
