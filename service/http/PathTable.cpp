// The path table of the HTTP module and the look-up of a request path's type.
#include "service/http/PathTable.h"

#include "core/text/TextCase.h"
#include "service/data/WebSites.h"

namespace varnik {

const std::array<TPathInfoMapping, 16> kPathInfoMappings{{
    {"/Info", hrt_GetInfoPage},
    {"/GetImage", hrt_GetImage},
    {"/GetImageTools", hrt_GetImageTools},
    {"/GetPortalPage", hrt_GetPortalPage},
    {"/GetPortalFile", hrt_GetPortalFile},
    {"/GetPortalReport", hrt_GetPortalReport},
    {"/GetPortalData", hrt_GetPortalData},
    {"/ShowDocument", hrt_ShowDocument},
    {"/GetMap", hrt_GetMap},
    {"/RawData", hrt_RawData},
    {"/SystemData", hrt_SystemData},
    {"/Login", hrt_Login},
    {"/GetPage", hrt_GetPage},
    {"/GetData", hrt_GetData},
    {"/SetData", hrt_SetData},
    {"/NewData", hrt_NewData},
}};

// A linear scan that stops at the first match. On a miss requestType keeps the caller's value. The
// whole text has to match, so "/info" finds its row but "/Info/" does not.
bool FindPathInfoRequestType(std::string_view pathInfo, TVarnikHTTPRequestType& requestType) {
  for (const TPathInfoMapping& row : kPathInfoMappings) {
    if (SameTextAscii(pathInfo, row.PathInfo)) {
      requestType = row.RequestType;
      return true;
    }
  }
  return false;
}

TVarnikHTTPRequestType RequestTypeOfPathInfo(std::string_view pathInfo,
                                             const TGClass_HTTP_WebApps* webApps) {
  // The table is asked before the web apps, so a web app named "Login" cannot take over the path
  // "/Login". The web apps are searched just for paths without a row.
  TVarnikHTTPRequestType requestType = hrt_GetDefaultPage;
  if (FindPathInfoRequestType(pathInfo, requestType)) return requestType;
  // A null webApps skips this step, and the path ends at the default page like any unknown one.
  if (webApps != nullptr && webApps->FindWebApp(pathInfo) != nullptr) return hrt_WebApp;
  return hrt_GetDefaultPage;
}

}  // namespace varnik
