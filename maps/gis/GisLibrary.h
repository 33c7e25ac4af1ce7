// The GIS library's process-wide set-up, made once before the first use: the drivers, quiet
// errors, no side files written, no network for coordinate systems.
#pragma once

namespace varnik {

void EnsureGisLibrary();

}  // namespace varnik
