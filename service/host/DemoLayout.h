// The demonstration layouts of the demonstration web site: "Demo.vlo" (its start layout) and the
// object frames "DemoObjects.vlo" and "DemoObject.vlo", made by the graphics' own classes, each
// only when the site's root has none, and configured among the site's layouts.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace varnik {

class TGClass_Graphic;
class TGClass_VarnikService;

inline constexpr std::string_view kDemoLayoutName = "Demo";
inline constexpr std::string_view kDemoObjectsLayoutName = "DemoObjects";
inline constexpr std::string_view kDemoObjectLayoutName = "DemoObject";
inline constexpr std::string_view kDemoLongNameTemplate = "$LONGNAME$";

// An A4 layout with a title and a filled rectangle, portal functions and the web cache on.
std::unique_ptr<TGClass_Graphic> MakeDemoLayout();

// An A4 layout with a multi-object frame whose variable texts show the long names of the
// request's objects 1, 2 and 3 left to right.
std::unique_ptr<TGClass_Graphic> MakeDemoObjectsLayout();

// An A4 layout with a single-object frame whose variable text shows its object's long name.
std::unique_ptr<TGClass_Graphic> MakeDemoObjectLayout();

// After the core start (the web-sites folder is known then): each layout file written into the
// root of the demonstration web site when absent, and each of the site's layouts "Demo" (its
// start layout unless it has one), "DemoObjects" and "DemoObject" added when absent, saved in
// "VarnikService.cfg"; true when anything was made. Nothing without the demonstration site.
bool CreateDemoLayout(TGClass_VarnikService& AService);

}  // namespace varnik
