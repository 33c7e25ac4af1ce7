// The demonstration cross-section: "DemoSection.vgf" through the layered boreholes B3, B1 and
// B2, built by the section's own code, and the layout "DemoSection.vlo" whose picture element
// holds it under a title with its scales, each made only when absent.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace varnik {

class TGClass_Database;
class TGClass_Graphic;
class TGClass_VarnikService;

inline constexpr std::string_view kDemoSectionLayoutName = "DemoSection";
inline constexpr std::string_view kDemoSectionGraphicFileName = "DemoSection.vgf";
// Along the line and in height; the layout's title names both.
inline constexpr std::int32_t kDemoSectionHorizontalScale = 5000, kDemoSectionVerticalScale = 250;

// A graphic whose master section runs west to east through "Borehole B3", "Borehole B1" and
// "Borehole B2" of ADatabase with the default scenes (the layer column showing its soils' texts),
// the unit of the elevation axes, a ground line and a distance axis, its frames linked to the
// objects; the section work started and stopped, so the frames stand placed and the page fits.
std::unique_ptr<TGClass_Graphic> MakeDemoSectionGraphic(TGClass_Database& ADatabase);

// A layout on ASection's page with one picture element over it holding ASection, and a title
// naming the boreholes and both scales.
std::unique_ptr<TGClass_Graphic> MakeDemoSectionLayout(TGClass_Graphic& ASection);

// A layout with one picture element of AWidth x AHeight at the page's origin holding AContent;
// its page A4, or AWidth x AHeight where the element is larger than A4.
std::unique_ptr<TGClass_Graphic> MakeDemoPictureLayout(TGClass_Graphic& AContent, std::string_view ADescription,
                                                       std::int32_t AWidth, std::int32_t AHeight);

// The step the picture layouts share: after the demonstration database and site exist, the
// graphic AMakeGraphic builds written as AGraphicFileName into the site's root when absent, and
// the site's layout ALayoutName holding it (made by AMakeLayout) when absent; true when anything
// was made. The graphic is built at most once, and only when a file needs it.
using TDemoGraphicMaker = std::function<std::unique_ptr<TGClass_Graphic>(TGClass_Database&)>;
bool AddDemoPictureLayout(TGClass_VarnikService& AService, std::string_view ALayoutName,
                          std::string_view AGraphicFileName, const TDemoGraphicMaker& AMakeGraphic,
                          const std::function<std::unique_ptr<TGClass_Graphic>(TGClass_Graphic&)>& AMakeLayout);

// After the demonstration database and site exist: kDemoSectionGraphicFileName in the site's
// root and the layout kDemoSectionLayoutName, each when absent; true when anything was made.
// Nothing without the demonstration site or database.
bool CreateDemoSectionLayout(TGClass_VarnikService& AService);

}  // namespace varnik
