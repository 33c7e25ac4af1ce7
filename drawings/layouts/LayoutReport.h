// The report PDF of a layout collection ("/GetPortalReport"): the layouts of one report, each
// filled from the request's portal data, appended page after page to one PDF built in memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

class TGClass_LayoutReferenceList;
class TGO_PortalData;
class TVarnikSynPDFDocument;
struct TPortalRequest;

// The PDF bytes of the request's report ReportName (ignoring case). A collection
// without references raises 1590, an unknown report 3304 (both EC_LayoutEngine_Error); errors of
// the layouts' filling and of the PDF writer propagate, the document ended in any case. Under an
// answer bounds scope the report stops between its layouts, objects and pages: 20310 once its
// pages (counted across the whole report) would pass "MaxAnswerPages" or its seconds are over,
// EAnswerAborted once its request is cancelled.
std::string PORTAL_ProduceReport(TGClass_LayoutReferenceList& AList, const TPortalRequest& ARequest);

// The working copies a report over these entries may draw, made before any layout is filled:
// those of the entries after the first multi-object layout; the other positions hold an empty
// graphic (a copy costs a stream round trip of its layout).
void PrepareReportWorkingCopies(TGClass_LayoutReferenceList& AList, const std::vector<std::uint32_t>& AEntries);

// Appends the layouts the report entries name (reference IDs) to APdf from page 1; answers the
// next page number. After a filled multi-object layout the entries up to the next multi-object
// layout repeat once per object of its frame, on the working copies, which
// PrepareReportWorkingCopies (or PrepareRuntimeLayouts, all of them) must have made.
std::int32_t DrawLayoutReport(TGClass_LayoutReferenceList& AList, const std::vector<std::uint32_t>& AEntries,
                              TGO_PortalData& APortalData, TVarnikSynPDFDocument& APdf);

}  // namespace varnik
