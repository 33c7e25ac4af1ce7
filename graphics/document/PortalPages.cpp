// The portal pages of a graphic: the picture, the link map over it and the HTML around both.
#include "graphics/document/PortalOutput.h"

#include "graphics/document/Graphic.h"

namespace varnik {

void WritePortalImage(const TPortalPageRecording&) {}

TPortalPageRecording TGClass_Graphic::PORTAL_RecordPortalPage(TGClass_LinkMapItems*) { return {}; }
std::string TGClass_Graphic::PORTAL_GetPortalPage(TGClass_LinkMapItems*) { return {}; }
std::string TGClass_Graphic::PORTAL_GetPortalPageClassic(TGClass_LinkMapItems*) { return {}; }
std::string TGClass_Graphic::PORTAL_GetPortalPageBody(std::int32_t, std::int32_t, TGClass_LinkMapItems*) { return {}; }
std::string TGClass_Graphic::PORTAL_RenderDivs(std::int32_t, std::int32_t) { return {}; }
void TGClass_Graphic::PORTAL_GetLinkMap(std::int32_t, std::int32_t) {}
void TGClass_Graphic::PORTAL_GetLinkMapFullPage() {}
void TGClass_Graphic::PORTAL_SetLinkMapParams() {}
void TGClass_Graphic::PORTAL_GetPageSizeForPortalResolution(std::int32_t& PortalW, std::int32_t& PortalH) const {
  PortalW = PortalH = 0;
}

}  // namespace varnik
