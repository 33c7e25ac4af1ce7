// The measurement lists of the groups: the drawings link both the objects' lists and the groups,
// so they register the groups' service at start-up.
#pragma once

namespace varnik {

void RegisterFrameMeasurementLists();

}  // namespace varnik
