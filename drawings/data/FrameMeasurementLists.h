// The measurement lists of the groups: the drawings link both the objects' lists and the groups,
// so the frame data source answers the groups' measurement data with them.
#pragma once

namespace varnik {

class IGroupMeasurementData;

IGroupMeasurementData& FrameMeasurementLists();

}  // namespace varnik
