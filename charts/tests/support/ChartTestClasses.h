// The classes the chart tests stand on: the drawings' test classes and the charts' own,
// registered once per test process.
#pragma once

#include "charts/ChartClasses.h"
#include "drawings/tests/support/DrawingTestClasses.h"

namespace varnik {

inline void ProvideChartTestClasses() {
  ProvideDrawingTestClasses();
  ProvideChartClasses();
}

class TChartTest : public TDefinitionsTest {
 protected:
  explicit TChartTest(std::string_view prefix) : TDefinitionsTest(prefix, &ProvideChartTestClasses) {}
};

}  // namespace varnik
