// The request kinds of the HTTP server.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

namespace varnik {

enum TVarnikHTTPRequestType : std::uint8_t {
  hrt_GetImage, hrt_GetImageTools, hrt_GetInfoPage, hrt_GetPortalPage, hrt_GetPortalFile,
  hrt_GetPortalData, hrt_GetPortalReport, hrt_ShowDocument, hrt_GetDefaultPage, hrt_GetMap,
  hrt_Admin, hrt_RawData, hrt_SystemData, hrt_WebApp, hrt_Login, hrt_GetPage, hrt_GetData,
  hrt_SetData, hrt_NewData
};

}  // namespace varnik
