// The record an element's portal link reads for a frame object comes from the frame query's
// result on the data road, which the drawing branch does not reach.
#pragma once

namespace varnik {

class IPortalLinkRecordSource;

// The frame data source's portal-link records.
IPortalLinkRecordSource& DrawingPortalLinkRecords();

}  // namespace varnik
