// The classes the drawings tests stand on: the definitions' test classes, the database, the
// objects, the catalogues, the graphics and the drawings' own, registered once per test process.
#pragma once

#include "catalogues/CatalogueServices.h"
#include "database/DatabaseClasses.h"
#include "drawings/DrawingClasses.h"
#include "drawings/data/FrameObjectViews.h"
#include "drawings/tests/support/PortalLinkStandIns.h"
#include "graphics/axes/AxisClasses.h"
#include "graphics/document/GraphicClasses.h"
#include "graphics/signs/SignClasses.h"
#include "graphics/styles/StyleClasses.h"
#include "graphics/tests/ObjectAnswersFakes.h"
#include "model/tests/support/TestDefinitions.h"
#include "objects/ObjectClasses.h"
#include "objects/location/ObjectsCache.h"
#include "objects/location/VarnikObject.h"
#include "query/QueryModel.h"

namespace varnik {

// A test frame holds location objects or cache entries; they are read as the frames' own are.
inline std::unique_ptr<IFrameObjectView> DrawingTestObjectView(TG_Varnik& AObject) {
  if (auto* entry = dynamic_cast<TGClass_LoadedVarnikObject*>(&AObject))
    return entry->LoadedObject() != nullptr ? ReadingObjectView(entry, *entry->LoadedObject()) : nullptr;
  auto* object = dynamic_cast<TGClass_VarnikObject*>(&AObject);
  return object != nullptr ? ReadingObjectView(nullptr, *object) : nullptr;
}

inline void ProvideDrawingTestClasses() {
  TestObjectReadingViews() = &DrawingTestObjectView;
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
