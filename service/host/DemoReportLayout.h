// The demonstration reports: the layout "SampleReport.VLO" whose multi-object frame lists the
// samples of its objects, the layout "SampleStatistic.VLO" with a statistic of their depths, and
// the collection "SampleReports.VLC" with the report "Samples", each made only when absent.
#pragma once

#include <memory>
#include <string_view>

namespace varnik {

class TGClass_Graphic;
class TGClass_LayoutReferenceList;
class TGClass_VarnikService;

inline constexpr std::string_view kDemoReportLayoutName = "SampleReport";
inline constexpr std::string_view kDemoReportLayoutFileName = "SampleReport.VLO";
inline constexpr std::string_view kDemoSampleReportsName = "SampleReports";
inline constexpr std::string_view kDemoSampleReportsFileName = "SampleReports.VLC";
inline constexpr std::string_view kDemoSampleReportName = "Samples";
inline constexpr std::string_view kDemoStatisticLayoutName = "SampleStatistic";
inline constexpr std::string_view kDemoStatisticLayoutFileName = "SampleStatistic.VLO";

// An A4 layout with a multi-object frame over the page holding a report over the samples table:
// name, top, bottom and soil of each sample, a row each, the objects in frame order.
std::unique_ptr<TGClass_Graphic> MakeDemoReportLayout();
// An A4 layout with a multi-object frame holding a statistic report over the samples' top
// depths: one row per object with count, mean, minimum and maximum.
std::unique_ptr<TGClass_Graphic> MakeDemoStatisticLayout();
// The collection of that layout with its one report.
std::unique_ptr<TGClass_LayoutReferenceList> MakeDemoSampleReports(std::string_view ALayoutFileName);

// After the demonstration site exists: the layout and the collection in its root, configured
// among the site's layouts, each when absent; true when anything was made.
bool CreateDemoReportLayout(TGClass_VarnikService& AService);

}  // namespace varnik
