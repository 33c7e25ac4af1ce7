// The published properties of the ground-description classes.
#include "objects/grounddesc/GroundDescPublish.h"

#include <string>

namespace varnik {

// Turns a list of items into published properties whose values are read through callbacks, not
// stored at registration. The callbacks hold the bare address of AObject, so the object must
// outlive their use; the name is copied and the ident is captured by value.
void PublishGroundDescItems(const TG_Varnik& AObject, TPublishedProperties& AProperties,
                            std::initializer_list<TGroundDescPublishedItem> AItems) {
  const TG_Varnik* object = &AObject;
  for (const TGroundDescPublishedItem& item : AItems) {
    const std::int32_t ident = item.Ident;
    if (item.Type == TPublishedType::Object) {
      AProperties.AddObject(std::string(item.Name), [object, ident] {
        TG_Object* child = object->GetObject(ident);
        return child != nullptr ? child->AsVarnik() : nullptr;
      });
    } else {
      AProperties.Add(std::string(item.Name), item.Type,
                      [object, ident] { return object->GetPropertyValueVariant(ident); });
    }
  }
}

}  // namespace varnik
