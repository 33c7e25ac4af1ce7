// The record an element's portal link reads for a frame object comes from the frame query's
// result on the data road, which the drawing branch does not reach.
#pragma once

namespace varnik {

// Fills the element portal links' record slot; at start-up, before the core starts.
void RegisterPortalLinkRecordServices();

}  // namespace varnik
