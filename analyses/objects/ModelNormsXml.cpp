// The "parameter" element of a model norm: attributes in the kernels' fixed order, the norms as
// an enumeration of their XML names.
#include "analyses/objects/ModelNormsXml.h"

#include <string>

#include "analyses/objects/KorvelModelNorm.h"

namespace varnik {

namespace {

void Attribute(pugi::xml_node node, const char* name, const std::string& value) {
  node.append_attribute(name).set_value(value.c_str());
}

}  // namespace

void KorvelXML(const TGClass_KorvelO_ModelNorms& AModelNorms, pugi::xml_node ParentNode) {
  for (std::int32_t i = 0; i < AModelNorms.Count(); ++i) {
    const TGClass_KorvelO_ModelNorm* norm = AModelNorms.ModelNorm(i);
    if (norm == nullptr) continue;
    pugi::xml_node node = ParentNode.append_child("parameter");
    Attribute(node, "guid", norm->ModelGUID());
    Attribute(node, "name", norm->ModelNameXML());
    if (norm->UseNormInAnalysisName()) Attribute(node, "use-in-object-ids", "yes");
    const std::string names = norm->NormNamesXML();
    if (norm->NormCount() < 2) {
      Attribute(node, "value", names);
    } else {
      Attribute(node, "variation", "values");
      Attribute(node, "values", names);
    }
    Attribute(node, "type", "enum");
  }
}

}  // namespace varnik
