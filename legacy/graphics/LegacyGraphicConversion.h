// Older graphics (TGL_Coll) and layout lists into the current graphic and layout-list classes.
#pragma once

namespace varnik {

class TGClass_Graphic;
class TGClass_LayoutList;
class TGL_Coll;
class TGL_LayoutList;

// Fills Target in place: layers, page, elements, master section and site plan, attributes.
void ConvertLegacyGraphic(const TGL_Coll& source, TGClass_Graphic& target);
void ConvertLegacyLayoutList(const TGL_LayoutList& source, TGClass_LayoutList& target);

}  // namespace varnik
