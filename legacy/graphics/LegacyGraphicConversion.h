// Older graphics (TGL_Coll) and layout lists into the current graphic and layout-list classes:
// the page, layers, element tree, master section and site plan and attribute definition, with
// positions and sizes kept (both forms use paper units of a tenth of a millimetre).
#pragma once

#include <string>

#include "graphics/document/GraphicSlots.h"

namespace varnik {

class TGClass_Graphic;
class TGClass_LayoutList;
class TGL_Coll;
class TGL_LayoutList;
class TSObject;

// Fills target in place: layers, page, elements, master section and site plan, attributes. The
// report elements, whose classes are not built, are left out with one warning (23200) naming
// the target's file (else its description).
void ConvertLegacyGraphic(const TGL_Coll& source, TGClass_Graphic& target);
// One layout per stored graphic, then the pictures, groups and reports in order.
void ConvertLegacyLayoutList(const TGL_LayoutList& source, TGClass_LayoutList& target);

// The graphic document's converter of version-2 streams, registered by the server.
class TLegacyGraphicConverter final : public ILegacyGraphicConverter {
 public:
  // A legacy object that is no graphic collection fails as a bad block (1631).
  void ConvertLegacyGraphic(TSObject& ALegacy, TGClass_Graphic& AGraphic) const override;
};

}  // namespace varnik
