// The object graphics: the preparation of an object loaded for a graphic, and the group's
// instance as the log columns reach it.
#include "drawings/logs/VarnikObjectGraphics.h"

#include "core/model/ClassIdTable.h"
#include "drawings/logs/ComponentPictures.h"
#include "drawings/logs/DataSequenceLoading.h"
#include "drawings/logs/DepthScale.h"
#include "drawings/logs/GroundwaterColumn.h"
#include "drawings/logs/LayerColumn.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/logs/LayerPictures.h"
#include "drawings/logs/LayerTexts.h"
#include "drawings/logs/SamplePictures.h"
#include "drawings/logs/SamplesColumn.h"
#include "drawings/logs/ScaleParams.h"
#include "drawings/logs/SubLayerParams.h"
#include "drawings/logs/SymbolLog.h"
#include "drawings/logs/SymbolLogPictures.h"
#include "drawings/logs/WellColumn.h"
#include "drawings/logs/WellColumnParameters.h"
#include "drawings/logs/WellConstructionPictures.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/elements/GroupElement.h"
#include "objects/location/GraphicPreparation.h"

namespace varnik {

// Offers the calculations behind the log columns as methods of one object, so that drawing
// elements can reach them through a class instance. The methods hold no logic: each passes its
// arguments, in the same order, to the function of the same name in the namespace and hands back
// its result, if it has one. VarnikObjectGraphicsOf gets the instance from an element, and
// ProvideLogColumnClasses registers this class together with the column classes. A change in what
// is calculated therefore belongs in the namespace function, while a change of parameters has to
// be made in both places.
VARNIK_CLASS_DEFINE(TGClass_VarnikObjectGraphics, TG_Varnik, "TGClass_VarnikObjectGraphics")

void TGClass_VarnikObjectGraphics::GENDATA_AddProjectInfo(TGClass_VarnikObject& AObject,
                                                          TGClass_Database& ADatabase) const {
  // The varnik:: prefix is needed here and in the other forwarding methods. Without it the name
  // would be found in the class first, and the method would call itself without end.
  varnik::GENDATA_AddProjectInfo(AObject, ADatabase);
}

// The const covers this object alone. AObject and ADatabase are passed as changeable references,
// so a caller must expect that the preparation can alter them.
void TGClass_VarnikObjectGraphics::CLASSDATA_PrepareForGraphic(TGClass_VarnikObject& AObject,
                                                               TGClass_Database& ADatabase,
                                                               std::string_view AUnitSystem) const {
  varnik::CLASSDATA_PrepareForGraphic(AObject, ADatabase, AUnitSystem);
}

// Pictures are added to ASymbolLogPictures without clearing it, so pass an empty collection if the
// result is to speak for this call alone. The result is false when no layer data is found for
// ADataSourceDesc. ASymbolLogGroup is the data source's number, with the 15 included: 18 selects
// codes of group 3.
bool TGClass_VarnikObjectGraphics::LAYERS_CalcSymbolLogPictures(const TGClass_VarnikObject& AObject,
                                                                std::string_view ADataSourceDesc,
                                                                std::int32_t ASymbolLogGroup, bool AUseComponentData,
                                                                TGOG_SymbolLogPictures& ASymbolLogPictures,
                                                                std::int32_t ASymbolLogTRC) const {
  return varnik::LAYERS_CalcSymbolLogPictures(AObject, ADataSourceDesc, ASymbolLogGroup, AUseComponentData,
                                              ASymbolLogPictures, ASymbolLogTRC);
}

// There is no return value; the outcome reaches the caller through the reference
// ADrawWellElements. The two settings are pointers and are handed on as they are, null included.
void TGClass_VarnikObjectGraphics::WELL_CalcPictures(TGClass_VarnikObject& AObject, std::int32_t AWellVersion,
                                                     TSVO_DrawWellElements& ADrawWellElements,
                                                     const TGClass_Piezometers* APiezometersSettings,
                                                     const TGClass_WellText* AWellText,
                                                     double AAngleFactor, std::string_view AUnitSystem) const {
  varnik::WELL_CalcPictures(AObject, AWellVersion, ADrawWellElements, APiezometersSettings, AWellText, AAngleFactor,
                            AUnitSystem);
}

// AObject is const here, unlike in WELL_CalcPictures, so this can be called where just read access
// to the object is at hand. The bool comes unchanged from the namespace function.
bool TGClass_VarnikObjectGraphics::WELL_CalcFILPics(const TGClass_VarnikObject& AObject, std::int32_t AWellVersion,
                                                    std::int32_t ATRCDrv, TSVO_WellPics& ResFILPics) const {
  return varnik::WELL_CalcFILPics(AObject, AWellVersion, ATRCDrv, ResFILPics);
}

// The caller supplies WellTableText, and the texts go into that object; nothing is returned.
void TGClass_VarnikObjectGraphics::WELL_CreateDefaultTranslations(const TGClass_VarnikObject& AObject,
                                                                  std::int32_t ATRCDrv,
                                                                  TGClass_WellTableText& WellTableText) const {
  varnik::WELL_CreateDefaultTranslations(AObject, ATRCDrv, WellTableText);
}

// Several neighbouring parameters share a type: the two translation numbers, the three doubles,
// and the run of string views from SymbolField to PBArtenField. Swapped arguments would still
// compile, so compare the order with the namespace function whenever the list changes. The two
// sample field names come after the result parameter.
std::int32_t TGClass_VarnikObjectGraphics::SAMPLES_CalculatePictures(
    TGClass_VarnikObject& AObject, std::int32_t ATRCDrv, std::int32_t TRCTx, std::string_view AUnitSystem, double Von,
    double Bis, double Angle, bool Auto, std::string_view SymbolField, std::string_view Macro,
    std::string_view PBArten, std::string_view PBArtenField, bool PBArtenAsExcl, std::string_view OptionalSelection,
    TSVO_SamplePics& ResPRBPic, std::string_view SampleBegField, std::string_view SampleEndField) const {
  return varnik::SAMPLES_CalculatePictures(AObject, ATRCDrv, TRCTx, AUnitSystem, Von, Bis, Angle, Auto, SymbolField,
                                           Macro, PBArten, PBArtenField, PBArtenAsExcl, OptionalSelection, ResPRBPic,
                                           SampleBegField, SampleEndField);
}

// Overload for a single sequence name. The type of the last argument picks the overload here and
// again in the namespace, so both pairs must keep matching signatures.
void TGClass_VarnikObjectGraphics::DATASEQ_CheckLoadData(TGClass_VarnikObject& AObject, TGClass_Database& ADatabase,
                                                         bool AddToDataTable, std::string_view AUnitSystem,
                                                         std::string_view ADateSequenceName) const {
  varnik::DATASEQ_CheckLoadData(AObject, ADatabase, AddToDataTable, AUnitSystem, ADateSequenceName);
}

// Overload for a list of names, passed on whole and not split into single calls here.
void TGClass_VarnikObjectGraphics::DATASEQ_CheckLoadData(TGClass_VarnikObject& AObject, TGClass_Database& ADatabase,
                                                         bool AddToDataTable, std::string_view AUnitSystem,
                                                         const TStringList& ADateSequenceNames) const {
  varnik::DATASEQ_CheckLoadData(AObject, ADatabase, AddToDataTable, AUnitSystem, ADateSequenceNames);
}

// Reads from a const object and delivers into a table the caller has already created, as the two
// methods after it do. This one also takes a list of IDs and a number for the point display.
void TGClass_VarnikObjectGraphics::DATASEQ_CreateFromSamples(const TGClass_VarnikObject& AObject,
                                                             std::string_view AGraphicParamName,
                                                             const TStringList& AINVIDList,
                                                             std::int32_t APunktDarstellung,
                                                             TGClass_Table& ADestTable) const {
  varnik::DATASEQ_CreateFromSamples(AObject, AGraphicParamName, AINVIDList, APunktDarstellung, ADestTable);
}

// Has the same parameter types as DATASEQ_CreateFromLayers, so the compiler cannot notice if one
// is called in place of the other.
void TGClass_VarnikObjectGraphics::DATASEQ_CreateFromGenData(const TGClass_VarnikObject& AObject,
                                                             std::string_view GraphicParamName,
                                                             TGClass_Table& FinalParamValues) const {
  varnik::DATASEQ_CreateFromGenData(AObject, GraphicParamName, FinalParamValues);
}

// Differs from DATASEQ_CreateFromGenData in the function it calls, not in its parameters.
void TGClass_VarnikObjectGraphics::DATASEQ_CreateFromLayers(const TGClass_VarnikObject& AObject,
                                                            std::string_view GraphicParamName,
                                                            TGClass_Table& FinalParamValues) const {
  varnik::DATASEQ_CreateFromLayers(AObject, GraphicParamName, FinalParamValues);
}

// The pictures go into AResDINPic, and the bool is passed back unread, so its meaning is set by
// the namespace function.
bool TGClass_VarnikObjectGraphics::LAYERS_CalculateMergedTablePictures(const TGClass_VarnikObject& AObject,
                                                                       std::string_view ADataSourceDesc,
                                                                       TSVO_LayerPics& AResDINPic) const {
  return varnik::LAYERS_CalculateMergedTablePictures(AObject, ADataSourceDesc, AResDINPic);
}

// Shares the result type TSVO_ComponentPics with LAYERS_ComponentsROVU_Z1, so code that uses the
// components can handle the output of either.
bool TGClass_VarnikObjectGraphics::LAYERS_ComponentsG1(const TGClass_VarnikObject& AObject,
                                                       std::string_view ADataSourceDesc,
                                                       TSVO_ComponentPics& AComponents) const {
  return varnik::LAYERS_ComponentsG1(AObject, ADataSourceDesc, AComponents);
}

// Needs the name of the layer type field besides the table. Both are string views side by side, so
// their order is not checked by the compiler.
bool TGClass_VarnikObjectGraphics::LAYERS_ComponentsROVU_Z1(const TGClass_VarnikObject& AObject,
                                                            std::string_view ATableDesc,
                                                            std::string_view ALayerTypeField,
                                                            TSVO_ComponentPics& AComponents) const {
  return varnik::LAYERS_ComponentsROVU_Z1(AObject, ATableDesc, ALayerTypeField, AComponents);
}

// ADataTable and AResSubs are pointers and are forwarded without a test, so null arrives in the
// namespace function as null. AResTxte is a reference and must exist. AVon and ABis are
// neighbouring doubles whose order has to be kept.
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

// Works on one given record, so table and record are references and cannot be left out, unlike
// ADataTable in LAYERS_CalculateMacro. The depth pair AHG and ALG and the calculated variables
// come from the caller. Texts are delivered through AResTxte and AResSubs.
void TGClass_VarnikObjectGraphics::LAYERS_CalculateRecordMacro(
    TGClass_VarnikObject& AObject, TGClass_Table& ATable, TGClass_Record& ARecord, double AHG, double ALG,
    std::string_view AMacro, std::int32_t ATranslationID, std::string_view AUnitSystem,
    const TLTO_CalculatedLocTypeVars& ACalcVars, TSVO_TransOpts ATransOpts, TSVO_LayerTexts& AResTxte,
    TSVO_SubLayerTexts* AResSubs) const {
  varnik::LAYERS_CalculateRecordMacro(AObject, ATable, ARecord, AHG, ALG, AMacro, ATranslationID, AUnitSystem,
                                      ACalcVars, ATransOpts, AResTxte, AResSubs);
}

// Overload that returns the text as a string in place of filling text collections. It takes a
// field unit type as its second argument and needs neither depths nor calculated variables; that
// difference in the argument list selects it.
std::string TGClass_VarnikObjectGraphics::LAYERS_CalculateRecordMacro(
    TGClass_VarnikObject& AObject, TGClass_FieldDef::TFieldUnitType AFieldUnitType, std::string_view AUnitSystem,
    TGClass_Table& ATable, TGClass_Record& ARecord, std::string_view AMacro, std::int32_t ATranslationID,
    TSVO_TransOpts ATransOpts) const {
  return varnik::LAYERS_CalculateRecordMacro(AObject, AFieldUnitType, AUnitSystem, ATable, ARecord, AMacro,
                                             ATranslationID, ATransOpts);
}

// The result is null when the element supplies no graphics object or one of another class, so
// callers have to test it before use.
TGClass_VarnikObjectGraphics* VarnikObjectGraphicsOf(TGClass_GraphicElementar& AElement) {
  return dynamic_cast<TGClass_VarnikObjectGraphics*>(AElement.CALC_GetVarnikObjectGraphics());
}

// Registers this class under its ID first and then calls one function for each family of column
// classes. A class added to an existing family is registered in that family's function, while a
// new family needs its own call here.
void ProvideLogColumnClasses() {
  ProvideVarnikClass(kVarnikObjectGraphicsClassID, TGClass_VarnikObjectGraphics::StaticVarnikClass());
  ProvideWellColumnParameterClasses();
  ProvideScaleParamsClasses();
  ProvideLayerColumnParamsClasses();
  ProvideSubLayerClasses();
  ProvideDepthScaleClasses();
  ProvideLayerColumnClasses();
  ProvideGroundwaterColumnClasses();
  ProvideWellColumnClasses();
  ProvideSymbolLogClasses();
  ProvideSamplesColumnClasses();
}

}  // namespace varnik
