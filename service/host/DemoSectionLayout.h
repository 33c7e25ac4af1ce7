// The demonstration cross-section: "DemoSection.vgf" over the three northern demonstration
// boreholes, built by the section's own code, and the layout "DemoSection.vlo" whose one picture
// element holds it, each made only when absent.
#pragma once

#include <memory>
#include <string_view>

namespace varnik {

class TGClass_Database;
class TGClass_Graphic;
class TGClass_VarnikService;

inline constexpr std::string_view kDemoSectionLayoutName = "DemoSection";
inline constexpr std::string_view kDemoSectionGraphicFileName = "DemoSection.vgf";

// A graphic whose master section runs west to east through "Borehole North 3", "Borehole
// North 1" and "Borehole North 2" of ADatabase with the default scenes, its frames linked to the
// objects; the section work started and stopped, so the frames stand placed.
std::unique_ptr<TGClass_Graphic> MakeDemoSectionGraphic(TGClass_Database& ADatabase);

// An A4 layout with one picture element over the page holding ASection.
std::unique_ptr<TGClass_Graphic> MakeDemoSectionLayout(TGClass_Graphic& ASection);

// After the demonstration database and site exist: kDemoSectionGraphicFileName in the site's
// root and the layout kDemoSectionLayoutName, each when absent; true when anything was made.
// Nothing without the demonstration site or database.
bool CreateDemoSectionLayout(TGClass_VarnikService& AService);

}  // namespace varnik
