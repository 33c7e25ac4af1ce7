// Start-up of the ground descriptions: each area offers its classes here.
#include "objects/grounddesc/GroundDescriptionClasses.h"

#include "objects/grounddesc/GroundDescBorehole.h"
#include "objects/grounddesc/GroundDescConfig.h"
#include "objects/grounddesc/GroundDescLayers.h"
#include "objects/grounddesc/GroundDescSamples.h"
#include "objects/grounddesc/GroundDescStyles.h"
#include "objects/grounddesc/GroundDescText.h"
#include "objects/grounddesc/GroundDescXslt.h"

namespace varnik {

// Runs the start-up step of each ground-description area in a fixed order, configuration first and
// text last, and ends with the set-up call for XSLT. An exception from one step keeps the later
// ones from running.
void ProvideGroundDescriptionClasses() {
  ProvideGroundDescConfigClasses();
  ProvideGroundDescStyleClasses();
  ProvideGroundDescLayerClasses();
  ProvideGroundDescSampleClasses();
  ProvideGroundDescBoreholeClasses();
  ProvideGroundDescTextClasses();
  InitXsltLibraries();
}

}  // namespace varnik
