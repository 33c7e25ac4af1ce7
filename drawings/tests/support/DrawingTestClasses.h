// The classes the drawings tests stand on: the definitions' test classes, the database, the
// objects, the catalogues, the graphics and the drawings' own, registered once per test process.
#pragma once

#include "catalogues/CatalogueServices.h"
#include "database/DatabaseClasses.h"
#include "drawings/DrawingClasses.h"
#include "drawings/tests/support/PortalLinkStandIns.h"
#include "graphics/axes/AxisClasses.h"
#include "graphics/document/GraphicClasses.h"
#include "graphics/signs/SignClasses.h"
#include "graphics/styles/StyleClasses.h"
#include "model/tests/support/TestDefinitions.h"
#include "objects/ObjectClasses.h"
#include "query/QueryModel.h"

namespace varnik {

inline void ProvideDrawingTestClasses() {
  ProvideDefinitionsTestClasses();
  ProvideDatabaseClasses();
  ProvideObjectClasses();
  // The object frames hold frame queries and query results.
  ProvideQueryClasses();
  ProvideCatalogueClasses();
  ProvideStyleClasses();
  ProvideSignClasses();
  ProvideGraphicClasses();
  ProvideAxisClasses();
  ProvideDrawingClasses();
  if (ProvidePortalLinkStandInsHook != nullptr) ProvidePortalLinkStandInsHook();
}

// A test of the drawings: every class registered before its members are made.
class TDrawingTest : public TDefinitionsTest {
 protected:
  explicit TDrawingTest(std::string_view prefix) : TDefinitionsTest(prefix, &ProvideDrawingTestClasses) {}
};

}  // namespace varnik
