// Graphic attributes from the program's object-type definitions: the object type of a
// descriptor and its core structures of the attribute table type, read at each call since the
// core start makes and replaces the definitions.
#include "drawings/data/GraphicAttributeObjectTypes.h"

#include <memory>

#include "graphics/document/GraphicAttributes.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// The table type of the attribute tables of lines and polylines.
constexpr std::int32_t kGraphicAttributesTableType = 25;

class TDefinitionsAttributeObjectTypes final : public IGraphicAttributeObjectTypes {
 public:
  std::optional<TGraphicAttributeObjectType> FindObjectType(std::string_view descriptor) const override {
    TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
    if (definitions == nullptr) return {};
    const TGClass_ObjectType* objectType = definitions->FindObjectType(descriptor);
    if (objectType == nullptr) return {};
    return AttributeObjectTypeOf(*definitions, *objectType);
  }
};

}  // namespace

TGraphicAttributeObjectType AttributeObjectTypeOf(const TGClass_ObjectTypeDefinitions& definitions,
                                                  const TGClass_ObjectType& objectType) {
  TGraphicAttributeObjectType answer{objectType.Descriptor(), objectType.DisplayNameCLDefault(), objectType.Options(),
                                     {}};
  for (const TGClass_TableStructure* structure :
       definitions.ObjectTypeCoreStructures(answer.Descriptor, kGraphicAttributesTableType)) {
    const TGClass_TableDescription* tableDescription = structure->GetDescription();
    answer.AttributeStructures.push_back({tableDescription != nullptr ? tableDescription->Tab_Opt() : 0, structure});
  }
  return answer;
}

IGraphicAttributeObjectTypes& DefinitionsAttributeObjectTypes() {
  static TDefinitionsAttributeObjectTypes answer;
  return answer;
}

}  // namespace varnik
