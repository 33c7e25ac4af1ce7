// Start-up of the ground descriptions: each area offers its classes here.
#include "objects/grounddesc/GroundDescriptionClasses.h"

#include "objects/grounddesc/GroundDescBorehole.h"

namespace varnik {

void ProvideGroundDescriptionClasses() {
  ProvideGroundDescBoreholeClasses();
}

}  // namespace varnik
