// The measurement lists of the groups: the drawings link both the objects' lists and the groups,
// so the frame data source answers the groups' measurement data with them.
#pragma once

#include <memory>

namespace varnik {

class IGroupMeasurementData;
class IGroupMeasurementList;
class TGClass_MesdataInvidList;

IGroupMeasurementData& FrameMeasurementLists();

// AList as a frame hands it to its elements; AList must outlive the handle.
std::unique_ptr<IGroupMeasurementList> MeasurementListHandle(TGClass_MesdataInvidList& AList);

}  // namespace varnik
