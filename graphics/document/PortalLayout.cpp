// A graphic prepared for a portal request, and its image, text and data answers.
#include "graphics/document/PortalOutput.h"

#include "core/model/Variant.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicExtensions.h"

namespace varnik {

std::string EncodePortalImage(const TPortalImageRecording&) { return {}; }

void TGClass_Graphic::PORTAL_PrepareLayout(std::string_view, bool, bool) {}
TVarValue TGClass_Graphic::PORTAL_ProduceImage(std::string_view) { return TVarValue(); }
TPortalImageRecording TGClass_Graphic::PORTAL_RecordImage(std::string_view) { return {}; }
bool TGClass_Graphic::PORTAL_ProduceText(std::string_view, std::string&) { return false; }
TVarValue TGClass_Graphic::PORTAL_ProduceData(std::string_view, bool) { return TVarValue(); }
TGraphicWebSettings TGClass_Graphic::PORTAL_WebSettings() const { return {}; }

}  // namespace varnik
