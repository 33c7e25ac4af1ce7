// The assignment of objects to the frames of a layout (graphics) reads query results, opens the
// projects' databases and tests each object by the layout overview's condition through the
// data road, which the drawing branch does not reach.
#pragma once

#include <memory>

namespace varnik {

class IFrameAssignmentData;
class IFrameQueryResult;
class TGClass_GQResult;

// The frame data source's frame assignment.
IFrameAssignmentData& DrawingFrameAssignment();
// The query result as a caller hands it to a layout's assignment; the result outlives the view.
std::unique_ptr<IFrameQueryResult> FrameQueryResultView(TGClass_GQResult& AResult);

}  // namespace varnik
