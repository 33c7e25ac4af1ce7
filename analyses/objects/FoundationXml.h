// The kernel input's action element of a foundation. Narrow on purpose: only the writers of
// kernel documents include it, and with it pugixml.
#pragma once

#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace varnik {

class TGClass_KorvelO_Foundation;

// The element name of the sections: blanks removed, and in the result form "Generator" as well.
std::string FoundationSectionElementName(std::string_view ASectionsName, bool WriteAnalysisResult);

// Appends "Action" (result form) or "ActionGenerator", its type parameter first, its values and its
// sections; nothing without a foundation type. Every attribute is written, also when empty.
void KorvelXML(const TGClass_KorvelO_Foundation& AFoundation, pugi::xml_node ParentNode, bool UseActionInAnalysisName,
               bool WriteAnalysisResult);

}  // namespace varnik
