// The object graphics: the preparation of an object loaded for a graphic, and the group's
// instance as the log columns reach it.
#include "drawings/logs/VarnikObjectGraphics.h"

#include "core/model/ClassIdTable.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/logs/ScaleParams.h"
#include "drawings/logs/SubLayerParams.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/elements/GroupElement.h"
#include "objects/location/GraphicPreparation.h"

namespace varnik {

VARNIK_CLASS_DEFINE(TGClass_VarnikObjectGraphics, TG_Varnik, "TGClass_VarnikObjectGraphics")

void TGClass_VarnikObjectGraphics::GENDATA_AddProjectInfo(TGClass_VarnikObject& AObject,
                                                          TGClass_Database& ADatabase) const {
  varnik::GENDATA_AddProjectInfo(AObject, ADatabase);
}

void TGClass_VarnikObjectGraphics::CLASSDATA_PrepareForGraphic(TGClass_VarnikObject& AObject,
                                                               TGClass_Database& ADatabase,
                                                               std::string_view AUnitSystem) const {
  varnik::CLASSDATA_PrepareForGraphic(AObject, ADatabase, AUnitSystem);
}

TGClass_VarnikObjectGraphics* VarnikObjectGraphicsOf(TGClass_GraphicElementar& AElement) {
  return dynamic_cast<TGClass_VarnikObjectGraphics*>(AElement.CALC_GetVarnikObjectGraphics());
}

void ProvideLogColumnClasses() {
  ProvideVarnikClass(kVarnikObjectGraphicsClassID, TGClass_VarnikObjectGraphics::StaticVarnikClass());
  ProvideScaleParamsClasses();
  ProvideLayerColumnParamsClasses();
  ProvideSubLayerClasses();
}

}  // namespace varnik
