// The kernel input's "parameter" elements of model norms. Narrow on purpose: only the writers of
// kernel documents include it, and with it pugixml.
#pragma once

#include <pugixml.hpp>

namespace varnik {

class TGClass_KorvelO_ModelNorms;

// One "parameter" element per model norm, in order, appended to ParentNode.
void KorvelXML(const TGClass_KorvelO_ModelNorms& AModelNorms, pugi::xml_node ParentNode);

}  // namespace varnik
