// The head of the kernel element of a ground model or a foundation: the result form with its
// variation and names, or the generator form, then name and GUID; every attribute written.
#pragma once

#include <string>

#include <pugixml.hpp>

namespace varnik {

template <class TObject>
pugi::xml_node AppendAnalysisObjectElement(const TObject& AObject, pugi::xml_node ParentNode, const char* AResultName,
                                           const char* AGeneratorName, bool UseInAnalysisName,
                                           bool WriteAnalysisResult) {
  pugi::xml_node element = ParentNode.append_child(WriteAnalysisResult ? AResultName : AGeneratorName);
  if (WriteAnalysisResult) {
    element.append_attribute("variation") = AObject.VariationName().c_str();
    element.append_attribute("tree-name") = AObject.TreeName().c_str();
    element.append_attribute("full-name") = AObject.FullName().c_str();
  } else if (UseInAnalysisName) {
    element.append_attribute("use-in-object-ids") = "yes";
  }
  element.append_attribute("name") = AObject.Name().c_str();
  element.append_attribute("guid") = AObject.GUID().c_str();
  return element;
}

}  // namespace varnik
