// The kernel input's "parameter" elements of input property values. Narrow on purpose: only the
// writers of kernel documents include it, and with it pugixml.
#pragma once

#include <pugixml.hpp>

namespace varnik {

class TGClass_InputPropertyValue;
class TGClass_InputPropertiesValues;

// Appends the value's "parameter" element as the last child of ParentNode; the value must be
// bound to its definition.
void KorvelXML(const TGClass_InputPropertyValue& AValue, pugi::xml_node ParentNode);
// The elements of the set's values in order, passing over values without a visible reference
// and values a dependency hides.
void KorvelXML(const TGClass_InputPropertiesValues& AValues, pugi::xml_node ParentNode);

}  // namespace varnik
