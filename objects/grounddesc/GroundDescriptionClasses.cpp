// Start-up of the ground descriptions: each area offers its classes here.
#include "objects/grounddesc/GroundDescriptionClasses.h"

namespace varnik {

void ProvideGroundDescriptionClasses() {
}

}  // namespace varnik
