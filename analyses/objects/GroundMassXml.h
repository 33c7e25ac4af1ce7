// The kernel input's ground-model elements. Narrow on purpose: only the writers of kernel
// documents include it, and with it pugixml.
#pragma once

#include <pugixml.hpp>

namespace varnik {

class TGClass_KorvelO_GroundMass;

// Appends "GroundmassModel" (result form) or "GroundmassModelGenerator" with its parameters and
// its units, top first; every attribute is written, also when empty.
void KorvelXML(const TGClass_KorvelO_GroundMass& AGroundMass, pugi::xml_node ParentNode,
               bool UseGroundMassInAnalysisName, bool WriteAnalysisResult);

}  // namespace varnik
