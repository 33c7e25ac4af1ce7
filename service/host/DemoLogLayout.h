// The borehole log layout of the demonstration web site ("Log.VLO") and of the tests' sites: one
// builder, so the demonstration and the tests draw the same page.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace varnik {

class TGClass_Graphic;
class TGClass_LayoutReferenceList;
class TGClass_VarnikService;

inline constexpr std::string_view kDemoLogLayoutName = "Log";
inline constexpr std::string_view kDemoLogLayoutFileName = "Log.VLO";
// The report collection of the demonstration and the report its log links to.
inline constexpr std::string_view kDemoReportCollectionName = "Reports";
inline constexpr std::string_view kDemoReportCollectionFileName = "Reports.VLC";
inline constexpr std::string_view kDemoLogReportName = "Logs";
// The collection's references: the log and the overview of the objects.
inline constexpr std::uint16_t kLogReferenceID = 1, kOverviewReferenceID = 3;
// The layer column's name, which the legend names as its source.
inline constexpr std::string_view kLogColumnName = "Log";
inline constexpr std::int32_t kLogLayoutWebResolution = 1000;

// Where the log layout puts its parts, in paper units (0.1 mm) of the A4 portrait page; the
// columns' top is depth 0 of the frame at 1:100, so a metre is 100 units down from it.
struct TLogLayoutPlaces {
  static constexpr std::int32_t FrameX = 50, FrameY = 50, FrameW = 2000, FrameH = 2870;
  static constexpr std::int32_t ColumnsY = 300, ColumnsH = 2300;  // B2's 45 m take two pages
  static constexpr std::int32_t ScaleX = 100, ScaleW = 200;
  static constexpr std::int32_t LogX = 350, LogW = 420, LogBarW = 150;  // the bar from LogX, texts beside
  static constexpr std::int32_t SamplesX = 780, SamplesW = 160;
  static constexpr std::int32_t WaterX = 960, WaterW = 140;
  static constexpr std::int32_t WellX = 1300, WellW = 450, WellBarW = 150;
  static constexpr std::int32_t LegendX = 1790, LegendY = 300, LegendW = 250, LegendH = 1200;
  static constexpr std::int32_t NameX = 100, NameY = 100, NameW = 1500, NameH = 120;
  static constexpr std::int32_t LinkX = 1600, LinkY = 2650, LinkW = 420, LinkH = 200;
};

// An A4 portrait layout: a single-object frame at 1:100 holding a depth scale, the layer column
// kLogColumnName (the frame's master, the deepest column), the samples, ground-water and well
// columns, a variable text with the object's long name, a legend of the layer column and a
// rectangle whose portal link answers the report kDemoLogReportName of AReportCollection for the
// frame's object; portal functions on, web resolution kLogLayoutWebResolution, the vertical scale
// (447) offered as a quick setting.
std::unique_ptr<TGClass_Graphic> MakeLogLayout(std::string_view AReportCollection);

// A layout collection referring to the log layout (kLogReferenceID) and an overview of the
// objects (kOverviewReferenceID), both by file names relative to the collection's folder; its
// report kDemoLogReportName shows the overview, then the log.
std::unique_ptr<TGClass_LayoutReferenceList> MakeLogReports(std::string_view ALogFileName,
                                                            std::string_view AOverviewFileName);

// After the core start (and after the demonstration layouts, whose "DemoObjects" is the
// overview): kDemoLogLayoutFileName and kDemoReportCollectionFileName written into the
// demonstration web site's root when absent, and their layouts kDemoLogLayoutName and
// kDemoReportCollectionName added when absent, saved in "VarnikService.cfg"; true when anything
// was made. Nothing without the demonstration site.
bool CreateDemoLogLayout(TGClass_VarnikService& AService);

}  // namespace varnik
