// Start-up of the cross-sections: each area offers its classes here.
#include "drawings/sections/SectionClasses.h"

#include "drawings/sections/SectionHorScale.h"
#include "drawings/sections/SectionLine.h"
#include "drawings/sections/SectionModel.h"
#include "drawings/sections/SectionObjectInfo.h"
#include "drawings/sections/SectionObjects.h"
#include "drawings/sections/SectionScenes.h"
#include "drawings/sections/SectionTin.h"

namespace varnik {

// Calls the Provide function of each section area in a fixed order, from the line classes to the
// horizontal scale. Nothing is discovered automatically, so an area added to the list needs its
// own call.
void ProvideSectionClasses() {
  ProvideSectionLineClasses();
  ProvideSectionModelClass();
  ProvideSectionObjectClasses();
  ProvideSectionSceneClasses();
  ProvideSectionTinClasses();
  ProvideSectionObjectInfoClasses();
  ProvideSectionHorScaleClasses();
}

}  // namespace varnik
