// The classes the sign and symbol tests build on: the styles, the export model, point lists
// and the sign references themselves; every other class stays a placeholder.
#pragma once

#include "graphics/styles/ExportModel.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/styles/StyleClasses.h"

namespace varnik {

inline void ProvideSignTestClasses() {
  ProvideStyleClasses();
  ProvideExportModelClasses();
  ProvidePointListClasses();
  ProvideSignReferenceClasses();
}

}  // namespace varnik
