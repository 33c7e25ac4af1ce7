// The kernel input's action element.
#include "analyses/objects/FoundationXml.h"

#include "analyses/config/KorvelCatalogue.h"
#include "analyses/objects/AnalysisObjectXml.h"
#include "analyses/objects/KorvelFoundation.h"
#include "analyses/values/InputPropertiesValues.h"
#include "analyses/values/InputValuesXml.h"

namespace varnik {

namespace {

void RemoveAll(std::string& text, std::string_view what) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
}

}  // namespace

std::string FoundationSectionElementName(std::string_view ASectionsName, bool WriteAnalysisResult) {
  std::string name(ASectionsName);
  RemoveAll(name, " ");
  if (WriteAnalysisResult) RemoveAll(name, "Generator");
  return name;
}

void KorvelXML(const TGClass_KorvelO_Foundation& AFoundation, pugi::xml_node ParentNode, bool UseActionInAnalysisName,
               bool WriteAnalysisResult) {
  const TGClass_Korvel_FoundationType* type = AFoundation.GetFoundationType();
  if (type == nullptr) return;
  pugi::xml_node action = AppendAnalysisObjectElement(AFoundation, ParentNode, "Action", "ActionGenerator",
                                                     UseActionInAnalysisName, WriteAnalysisResult);
  pugi::xml_node parameter = action.append_child("parameter");
  parameter.append_attribute("guid") = type->GUID().c_str();
  parameter.append_attribute("name") = type->XMLParameterName().c_str();
  parameter.append_attribute("type") = "enum";
  parameter.append_attribute("value") = type->XMLName().c_str();
  if (const TGClass_InputPropertiesValues* values = AFoundation.InputPropertiesValues()) KorvelXML(*values, action);
  if (!type->HasSections()) return;
  const std::string element = FoundationSectionElementName(type->SectionsName(), WriteAnalysisResult);
  const TGClass_InputPropertiesValuesCollection* sections = AFoundation.SubInputPropertyValues();
  for (std::int32_t i = 0; sections != nullptr && i < sections->Count(); ++i) {
    pugi::xml_node section = action.append_child(element.c_str());
    if (const TGClass_InputPropertiesValues* values = sections->Values(i)) KorvelXML(*values, section);
  }
}

}  // namespace varnik
