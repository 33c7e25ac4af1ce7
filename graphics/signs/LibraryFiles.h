// What the sign and symbol registries share about library files: the system library folder, the
// list of library files offered for choice, and the one warning a dropped load error leaves.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

// The configured system library folder with a trailing delimiter; empty without a configuration.
std::string SystemLibraryFolder();
// The system library folder + Descriptor + Extension; a descriptor that would leave the folder
// raises what a missing file raises.
std::string LibraryFileName(std::string_view Descriptor, std::string_view Extension);
// The names without extension of the files matching "*" + Extension (ignoring case) in the system
// library folder, 1 to 8 characters long, sorted ignoring case (ASCII rule).
std::vector<std::string> ListLibraryDescriptors(std::string_view Extension);
// Logs the message (descriptor, error lines) once per message and descriptor: libraries are asked
// for again whenever a page is drawn.
void WarnDroppedLoadOnce(std::uint16_t MessageID, std::string_view Descriptor, const std::exception& Error);

}  // namespace varnik
