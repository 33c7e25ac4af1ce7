// The classes the chart tests stand on: the drawings' test classes and the charts' own,
// registered once per test process.
#pragma once

#include <memory>

#include "charts/ChartClasses.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/tests/StoredBytesCheck.h"

namespace varnik {

inline void ProvideChartTestClasses() {
  ProvideDrawingTestClasses();
  ProvideChartClasses();
  RegisterChartServices();
}

// The charts' classes offered before a measurement database's fixture registers its own: a
// fixture lists it as its first base.
struct TChartClassesFirst {
  TChartClassesFirst() {
    static const bool provided = (ProvideChartTestClasses(), true);
    (void)provided;
  }
};

class TChartTest : public TDefinitionsTest {
 protected:
  explicit TChartTest(std::string_view prefix) : TDefinitionsTest(prefix, &ProvideChartTestClasses) {}
};

// A new object of T loaded from the bytes of AObject.
template <class T>
std::unique_ptr<T> ReloadedFromBytes(TG_Varnik& AObject) {
  auto loaded = TG_Varnik::CreateRoot<T>();
  TVarnikStream in(SavedBytes(AObject));
  loaded->LoadVarnikClassFromStream(in);
  return loaded;
}

}  // namespace varnik
