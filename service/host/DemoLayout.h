// The demonstration layout "Demo.vlo" of the demonstration web site: made by the graphics' own
// classes, only when the site's root has none, and configured as the site's start layout.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace varnik {

class TGClass_Graphic;
class TGClass_VarnikService;

inline constexpr std::string_view kDemoLayoutName = "Demo";
inline constexpr std::string_view kDemoLayoutFileName = "Demo.vlo";

// An A4 layout with a title and a filled rectangle, portal functions and the web cache on.
std::unique_ptr<TGClass_Graphic> MakeDemoLayout();

// After the core start (the web-sites folder is known then): "Demo.vlo" written into the root
// of the demonstration web site when absent, and the site's layout "Demo" (its start layout
// unless it has one) added when absent, saved in "VarnikService.cfg"; true when anything was
// made. Nothing without the demonstration site.
bool CreateDemoLayout(TGClass_VarnikService& AService);

}  // namespace varnik
