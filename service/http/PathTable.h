// The path table of the HTTP module: which request type a request path reaches.
#pragma once

#include <array>
#include <string_view>

#include "service/http/RequestTypes.h"

namespace varnik {

class TGClass_HTTP_WebApps;

struct TPathInfoMapping {
  std::string_view PathInfo;
  TVarnikHTTPRequestType RequestType;
};

// The 16 rows in search order; hrt_Admin, hrt_GetDefaultPage and hrt_WebApp have none.
extern const std::array<TPathInfoMapping, 16> kPathInfoMappings;

// The request type of the first row whose path equals pathInfo ignoring case (whole text);
// false when no row does.
bool FindPathInfoRequestType(std::string_view pathInfo, TVarnikHTTPRequestType& requestType);

// The request type of a request path: a table row first, else hrt_WebApp when the text after
// the first "/" is not empty and names one of webApps (may be null) ignoring case, else
// hrt_GetDefaultPage.
TVarnikHTTPRequestType RequestTypeOfPathInfo(std::string_view pathInfo,
                                             const TGClass_HTTP_WebApps* webApps);

}  // namespace varnik
