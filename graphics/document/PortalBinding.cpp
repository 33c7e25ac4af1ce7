// A portal request's data bound to a layout, and the small services on its frames' queries.
#include "graphics/document/Graphic.h"
#include "graphics/document/PortalData.h"

namespace varnik {

bool TGClass_Graphic::PORTAL_DataToLayout(TGO_PortalData&) { return false; }
void TGClass_Graphic::PORTAL_GetMFrameObjectIDs(TStringList&) {}
void TGClass_Graphic::PORTAL_GetFrameQueryNames(TStringList&) {}
void TGClass_Graphic::DATA_HandleFrameQueryNames(std::string_view, std::string_view, TStringList&) {}
bool TGClass_Graphic::PORTAL_ObjectIsSelectedVOMObject(std::string_view) { return false; }

}  // namespace varnik
