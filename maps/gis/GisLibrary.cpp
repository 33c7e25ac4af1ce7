// The GIS library's process-wide set-up.
#include "maps/gis/GisLibrary.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include <mutex>

namespace varnik {

void EnsureGisLibrary() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Read-only use: no ".aux.xml" side files beside the administrator's rasters.
    CPLSetConfigOption("GDAL_PAM_ENABLED", "NO");
    // GML files name schemas and linked elements by URL; none is fetched.
    CPLSetConfigOption("GML_SKIP_RESOLVE_ELEMS", "ALL");
    CPLSetConfigOption("GML_DOWNLOAD_WFS_SCHEMA", "NO");
    CPLSetConfigOption("GDAL_HTTP_TIMEOUT", "1");
    // Files come from users' maps: a broken one is an answer, not a line on the console.
    CPLSetErrorHandler(CPLQuietErrorHandler);
    OSRSetPROJEnableNetwork(FALSE);
    GDALAllRegister();
  });
}

}  // namespace varnik
