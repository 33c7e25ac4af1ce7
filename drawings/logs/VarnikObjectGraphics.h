// The object graphics (class 1041): the stateless service that turns the records of one location
// object into the picture records the log columns draw. Every graphic group holds one; the
// objects cache prepares each object loaded for a graphic through the same operations.
#pragma once

#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_Database;
class TGClass_GraphicElementar;
class TGClass_VarnikObject;

// Class ID 1041 (kVarnikObjectGraphicsClassID of the graphic group). No items and no state:
// every operation works on its arguments alone.
class TGClass_VarnikObjectGraphics : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // The project fields of the object's general data (GENDATA_AddProjectInfo of the objects).
  void GENDATA_AddProjectInfo(TGClass_VarnikObject& AObject, TGClass_Database& ADatabase) const;
  // The class data's preparation and the project-details table (the objects' own).
  void CLASSDATA_PrepareForGraphic(TGClass_VarnikObject& AObject, TGClass_Database& ADatabase,
                                   std::string_view AUnitSystem) const;
};

// The object graphics of the element's graphic group, or null: an element without a group, or a
// group whose 1041 is not this class, prepares no pictures.
TGClass_VarnikObjectGraphics* VarnikObjectGraphicsOf(TGClass_GraphicElementar& AElement);

// Offers class 1041 and the parameter classes of the columns (scale, layer column, sub-layers)
// to the class registry.
void ProvideLogColumnClasses();

}  // namespace varnik
