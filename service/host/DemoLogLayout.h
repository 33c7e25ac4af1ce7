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
// columns' top is depth 0 of the frame at 1:100, so a metre is 100 units down from it. Every text
// keeps 5 mm from the paper's edge: the legend ends at 204 mm.
struct TLogLayoutPlaces {
  static constexpr std::int32_t FrameX = 50, FrameY = 50, FrameW = 2000, FrameH = 2870;
  static constexpr std::int32_t ColumnsY = 560, ColumnsH = 2300;  // B2's 45 m take two pages
  static constexpr std::int32_t ScaleX = 100, ScaleW = 150;
  // The bar from LogX, the layer texts right of it; the depths of the boundaries stand left of
  // LogX, between the depth scale's labels and the bar.
  static constexpr std::int32_t LogX = 420, LogW = 420, LogBarW = 150;
  static constexpr std::int32_t SamplesX = 850, SamplesW = 300;
  static constexpr std::int32_t WaterX = 1160, WaterW = 150;
  // The well's depths stand left of WellX, its element texts right of the bar.
  static constexpr std::int32_t WellX = 1380, WellW = 280, WellBarW = 150;
  static constexpr std::int32_t LegendX = 1680, LegendY = 560, LegendW = 360, LegendH = 1200;
  // The legend's texts break at this width; its symbol and spaces (two beside the symbol, two at
  // the frame) take the rest of LegendW.
  static constexpr std::int32_t LegendTextW = 220, LegendSymbolW = 60, LegendSpace = 20;
  // The header block: the long name, the page number right of it, three lines of the object's
  // data below, and the report button (not printed) at its right end.
  static constexpr std::int32_t HeaderX = 100, HeaderY = 100, HeaderW = 1940, HeaderH = 360;
  static constexpr std::int32_t NameX = 130, NameY = 120, NameW = 1400, NameH = 90;
  static constexpr std::int32_t PageX = 1680, PageY = 130, PageW = 340, PageH = 60;
  static constexpr std::int32_t LineX = 130, LineY = 240, LineW = 1450, LineH = 60, LineStep = 65;
  static constexpr std::int32_t LinkX = 1680, LinkY = 300, LinkW = 340, LinkH = 130;
  static constexpr std::int32_t HeadingY = 490, HeadingH = 50;
};
// An A4 portrait layout: a single-object frame at 1:100 holding a depth scale labelled for the
// scale, the layer column kLogColumnName (the frame's master, the deepest column; depths with two
// decimals), the samples (name, kind and depth range), ground-water and well columns under their
// headings, a header of variable texts (the object's long name, project, coordinates, ground
// level, end depth, scale, date and "Page n / m"), a legend of the layer column and a button on a
// layer that is not printed, whose portal link answers the report kDemoLogReportName of
// AReportCollection for the frame's object; portal functions on, web resolution
// kLogLayoutWebResolution, the vertical scale (447) offered as a quick setting.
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
