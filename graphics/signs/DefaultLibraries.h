// The small sign and symbol libraries our own code writes where a system folder has none: the
// demonstration start and the test system folders need "VARNDEF" to pass the core start.
#pragma once

#include <string_view>

namespace varnik {

inline constexpr std::string_view kDefaultLibraryDescriptor = "VARNDEF";

// ASystemFolder + ADescriptor + ".SGN" (".SYM") made from a few signs (symbols) of a small ASCII
// table; true when written. An existing file (found ignoring case) is left alone (false).
bool CreateSmallSignLibraryFile(std::string_view ASystemFolder, std::string_view ADescriptor);
bool CreateSmallSymbolLibraryFile(std::string_view ASystemFolder, std::string_view ADescriptor);
// Both files for kDefaultLibraryDescriptor; a missing folder gets nothing.
void CreateDefaultLibraryFiles(std::string_view ASystemFolder);

}  // namespace varnik
