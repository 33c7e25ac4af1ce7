// The GIS library's process-wide set-up.
#include "maps/gis/GisLibrary.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <charconv>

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

int OgrFieldTypeOf(TGisFieldKind Kind) {
  switch (Kind) {
    case TGisFieldKind::Integer:
      return OFTInteger64;
    case TGisFieldKind::Real:
      return OFTReal;
    default:
      return OFTString;
  }
}

void SetFeatureValue(void* Feature, int Index, TGisFieldKind Kind, const std::string& Text) {
  auto* feature = static_cast<OGRFeatureH>(Feature);
  const char* first = Text.data();
  const char* last = Text.data() + Text.size();
  if (Kind == TGisFieldKind::Integer) {
    long long value = 0;
    if (std::from_chars(first, last, value).ec == std::errc()) OGR_F_SetFieldInteger64(feature, Index, value);
  } else if (Kind == TGisFieldKind::Real) {
    double value = 0;
    if (std::from_chars(first, last, value).ec == std::errc()) OGR_F_SetFieldDouble(feature, Index, value);
  } else {
    OGR_F_SetFieldString(feature, Index, Text.c_str());
  }
}

}  // namespace varnik
