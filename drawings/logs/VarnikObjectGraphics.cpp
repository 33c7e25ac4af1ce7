// The object graphics: the preparation of an object loaded for a graphic, and the group's
// instance as the log columns reach it.
#include "drawings/logs/VarnikObjectGraphics.h"

#include "core/model/ClassIdTable.h"
#include "drawings/logs/ComponentPictures.h"
#include "drawings/logs/LayerPictures.h"
#include "drawings/logs/LayerTexts.h"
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

bool TGClass_VarnikObjectGraphics::LAYERS_CalculateMergedTablePictures(const TGClass_VarnikObject& AObject,
                                                                       std::string_view ADataSourceDesc,
                                                                       TSVO_LayerPics& AResDINPic) const {
  return varnik::LAYERS_CalculateMergedTablePictures(AObject, ADataSourceDesc, AResDINPic);
}

bool TGClass_VarnikObjectGraphics::LAYERS_ComponentsG1(const TGClass_VarnikObject& AObject,
                                                       std::string_view ADataSourceDesc,
                                                       TSVO_ComponentPics& AComponents) const {
  return varnik::LAYERS_ComponentsG1(AObject, ADataSourceDesc, AComponents);
}

bool TGClass_VarnikObjectGraphics::LAYERS_ComponentsROVU_Z1(const TGClass_VarnikObject& AObject,
                                                            std::string_view ATableDesc,
                                                            std::string_view ALayerTypeField,
                                                            TSVO_ComponentPics& AComponents) const {
  return varnik::LAYERS_ComponentsROVU_Z1(AObject, ATableDesc, ALayerTypeField, AComponents);
}

void TGClass_VarnikObjectGraphics::LAYERS_CalculateMacro(TGClass_VarnikObject& AObject, TGClass_Table* ADataTable,
                                                         std::string_view ATabDesc, std::int32_t ATranslationID,
                                                         std::string_view AUnitSystem, double AVon, double ABis,
                                                         bool AAuto, TSVO_TransOpts ATransOpts,
                                                         std::string_view AMacro, double AAngleFactor,
                                                         TSVO_LayerTexts& AResTxte,
                                                         TSVO_SubLayerTexts* AResSubs) const {
  varnik::LAYERS_CalculateMacro(AObject, ADataTable, ATabDesc, ATranslationID, AUnitSystem, AVon, ABis, AAuto,
                                ATransOpts, AMacro, AAngleFactor, AResTxte, AResSubs);
}

void TGClass_VarnikObjectGraphics::LAYERS_CalculateRecordMacro(
    TGClass_VarnikObject& AObject, TGClass_Table& ATable, TGClass_Record& ARecord, double AHG, double ALG,
    std::string_view AMacro, std::int32_t ATranslationID, std::string_view AUnitSystem,
    const TLTO_CalculatedLocTypeVars& ACalcVars, TSVO_TransOpts ATransOpts, TSVO_LayerTexts& AResTxte,
    TSVO_SubLayerTexts* AResSubs) const {
  varnik::LAYERS_CalculateRecordMacro(AObject, ATable, ARecord, AHG, ALG, AMacro, ATranslationID, AUnitSystem,
                                      ACalcVars, ATransOpts, AResTxte, AResSubs);
}

std::string TGClass_VarnikObjectGraphics::LAYERS_CalculateRecordMacro(
    TGClass_VarnikObject& AObject, TGClass_FieldDef::TFieldUnitType AFieldUnitType, std::string_view AUnitSystem,
    TGClass_Table& ATable, TGClass_Record& ARecord, std::string_view AMacro, std::int32_t ATranslationID,
    TSVO_TransOpts ATransOpts) const {
  return varnik::LAYERS_CalculateRecordMacro(AObject, AFieldUnitType, AUnitSystem, ATable, ARecord, AMacro,
                                             ATranslationID, ATransOpts);
}

TGClass_VarnikObjectGraphics* VarnikObjectGraphicsOf(TGClass_GraphicElementar& AElement) {
  return dynamic_cast<TGClass_VarnikObjectGraphics*>(AElement.CALC_GetVarnikObjectGraphics());
}

void ProvideLogColumnClasses() {
  ProvideVarnikClass(kVarnikObjectGraphicsClassID, TGClass_VarnikObjectGraphics::StaticVarnikClass());
}

}  // namespace varnik
