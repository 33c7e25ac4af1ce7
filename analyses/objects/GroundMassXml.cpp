// The kernel input's ground-model elements.
#include "analyses/objects/GroundMassXml.h"

#include <string>

#include "analyses/objects/AnalysisObjectXml.h"
#include "analyses/objects/KorvelGroundMass.h"
#include "analyses/values/InputPropertiesValues.h"
#include "analyses/values/InputPropertyValue.h"
#include "analyses/values/InputValuesXml.h"

namespace varnik {

namespace {

void EnumParameter(pugi::xml_node parent, const char* name, const std::string& value) {
  pugi::xml_node parameter = parent.append_child("parameter");
  parameter.append_attribute("name") = name;
  parameter.append_attribute("type") = "enum";
  parameter.append_attribute("value") = value.c_str();
}

}  // namespace

void KorvelXML(const TGClass_KorvelO_GroundMass& AGroundMass, pugi::xml_node ParentNode,
               bool UseGroundMassInAnalysisName, bool WriteAnalysisResult) {
  pugi::xml_node model = AppendAnalysisObjectElement(AGroundMass, ParentNode, "GroundmassModel", "GroundmassModelGenerator",
                                                    UseGroundMassInAnalysisName, WriteAnalysisResult);
  if (const TGClass_InputPropertiesValues* values = AGroundMass.GroundModelPropertiesValues()) KorvelXML(*values, model);
  const TGClass_KorvelO_GroundUnits* units = AGroundMass.KorvelO_GroundUnits();
  for (std::int32_t i = 0; units != nullptr && i < units->Count(); ++i) {
    const TGClass_KorvelO_GroundUnit* unit = units->Unit(i);
    if (unit == nullptr) continue;
    pugi::xml_node element = model.append_child(WriteAnalysisResult ? "GroundUnit" : "GroundUnitGenerator");
    EnumParameter(element, "groundType", unit->GroundType());
    EnumParameter(element, "groundBehaviour", unit->GroundBehaviourName());
    if (const TGClass_InputPropertyValue* bottom = unit->BottomVariant();
        bottom != nullptr && bottom->PropertyDefinitions() != nullptr)
      KorvelXML(*bottom, element);
    if (const TGClass_InputPropertiesValues* values = unit->InputPropertiesValues()) KorvelXML(*values, element);
  }
}

}  // namespace varnik
