// The assignment of objects to the frames of a layout (graphics) reads query results, opens the
// projects' databases and tests each object by the layout overview's condition through the
// data road, which the drawing branch does not reach.
#pragma once

namespace varnik {

class IFrameAssignmentData;

// The frame data source's frame assignment.
IFrameAssignmentData& DrawingFrameAssignment();

}  // namespace varnik
