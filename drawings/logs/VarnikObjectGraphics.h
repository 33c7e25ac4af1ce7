// The object graphics (class 1041): the stateless service that turns the records of one location
// object into the picture records the log columns draw. Every graphic group holds one; the
// objects cache prepares each object loaded for a graphic through the same operations.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "objects/location/LogPictures.h"
#include "core/model/Varnik.h"
#include "core/util/TranslateOptions.h"
#include "model/tables/FieldDef.h"

namespace varnik {

class TGClass_DADOGeothermic;
class TGClass_Database;
class TGClass_GraphicElementar;
class TGClass_Piezometers;
class TGClass_Record;
class TGClass_Table;
class TGClass_VarnikObject;
class TGClass_WellTableText;
class TGClass_WellText;
class TLTO_CalculatedLocTypeVars;
class TSVO_DrawWellElements;
class TSVO_WellPics;
class TStringList;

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

  // Symbol-log, well, sample and data-sequence pictures (SymbolLogPictures.h,
  // WellConstructionPictures.h, SamplePictures.h, DataSequenceLoading.h).
  bool LAYERS_CalcSymbolLogPictures(const TGClass_VarnikObject& AObject, std::string_view ADataSourceDesc,
                                    std::int32_t ASymbolLogGroup, bool AUseComponentData,
                                    TGOG_SymbolLogPictures& ASymbolLogPictures, std::int32_t ASymbolLogTRC) const;
  void WELL_CalcPictures(TGClass_VarnikObject& AObject, std::int32_t AWellVersion,
                         TSVO_DrawWellElements& ADrawWellElements, const TGClass_Piezometers* APiezometersSettings,
                         const TGClass_WellText* AWellText, double AAngleFactor, std::string_view AUnitSystem) const;
  bool WELL_CalcFILPics(const TGClass_VarnikObject& AObject, std::int32_t AWellVersion, std::int32_t ATRCDrv,
                        TSVO_WellPics& ResFILPics) const;
  void WELL_CreateDefaultTranslations(const TGClass_VarnikObject& AObject, std::int32_t ATRCDrv,
                                      TGClass_WellTableText& WellTableText) const;
  std::int32_t SAMPLES_CalculatePictures(TGClass_VarnikObject& AObject, std::int32_t ATRCDrv, std::int32_t TRCTx,
                                         std::string_view AUnitSystem, double Von, double Bis, double Angle,
                                         bool Auto, std::string_view SymbolField, std::string_view Macro,
                                         std::string_view PBArten, std::string_view PBArtenField,
                                         bool PBArtenAsExcl, std::string_view OptionalSelection,
                                         TSVO_SamplePics& ResPRBPic, std::string_view SampleBegField,
                                         std::string_view SampleEndField) const;
  void DATASEQ_CheckLoadData(TGClass_VarnikObject& AObject, TGClass_Database& ADatabase, bool AddToDataTable,
                             std::string_view AUnitSystem, std::string_view ADateSequenceName) const;
  void DATASEQ_CheckLoadData(TGClass_VarnikObject& AObject, TGClass_Database& ADatabase, bool AddToDataTable,
                             std::string_view AUnitSystem, const TStringList& ADateSequenceNames) const;
  void DATASEQ_CreateFromSamples(const TGClass_VarnikObject& AObject, std::string_view AGraphicParamName,
                                 const TStringList& AINVIDList, std::int32_t APunktDarstellung,
                                 TGClass_Table& ADestTable) const;
  void DATASEQ_CreateFromGenData(const TGClass_VarnikObject& AObject, std::string_view GraphicParamName,
                                 TGClass_Table& FinalParamValues) const;
  void DATASEQ_CreateFromLayers(const TGClass_VarnikObject& AObject, std::string_view GraphicParamName,
                                TGClass_Table& FinalParamValues) const;
  // Layer pictures and signs, sub-layer components and layer texts (LayerPictures.h,
  // ComponentPictures.h, LayerTexts.h).
  bool LAYERS_CalculateMergedTablePictures(const TGClass_VarnikObject& AObject, std::string_view ADataSourceDesc,
                                           TSVO_LayerPics& AResDINPic) const;
  bool LAYERS_ComponentsG1(const TGClass_VarnikObject& AObject, std::string_view ADataSourceDesc,
                           TSVO_ComponentPics& AComponents) const;
  bool LAYERS_ComponentsROVU_Z1(const TGClass_VarnikObject& AObject, std::string_view ATableDesc,
                                std::string_view ALayerTypeField, TSVO_ComponentPics& AComponents) const;
  void LAYERS_CalculateMacro(TGClass_VarnikObject& AObject, TGClass_Table* ADataTable, std::string_view ATabDesc,
                             std::int32_t ATranslationID, std::string_view AUnitSystem, double AVon, double ABis,
                             bool AAuto, TSVO_TransOpts ATransOpts, std::string_view AMacro, double AAngleFactor,
                             TSVO_LayerTexts& AResTxte, TSVO_SubLayerTexts* AResSubs) const;
  void LAYERS_CalculateRecordMacro(TGClass_VarnikObject& AObject, TGClass_Table& ATable, TGClass_Record& ARecord,
                                   double AHG, double ALG, std::string_view AMacro, std::int32_t ATranslationID,
                                   std::string_view AUnitSystem, const TLTO_CalculatedLocTypeVars& ACalcVars,
                                   TSVO_TransOpts ATransOpts, TSVO_LayerTexts& AResTxte,
                                   TSVO_SubLayerTexts* AResSubs) const;
  std::string LAYERS_CalculateRecordMacro(TGClass_VarnikObject& AObject,
                                          TGClass_FieldDef::TFieldUnitType AFieldUnitType,
                                          std::string_view AUnitSystem, TGClass_Table& ATable,
                                          TGClass_Record& ARecord, std::string_view AMacro,
                                          std::int32_t ATranslationID, TSVO_TransOpts ATransOpts) const;
  // The geothermal log of a search point (GeothermalLog.h): the boreholes around the point
  // into "%SEARCHRESULT", their mean conductivities per depth interval into "%GEOTHERMICLOG".
  void DADO_CalculateGeothermic_PrepareForGraphic(TGClass_VarnikObject& AObject, TGClass_Database& ADatabase,
                                                  const TGClass_DADOGeothermic& ADADOGeothermic) const;
};

// The object graphics of the element's graphic group, or null: an element without a group, or a
// group whose 1041 is not this class, prepares no pictures.
TGClass_VarnikObjectGraphics* VarnikObjectGraphicsOf(TGClass_GraphicElementar& AElement);

// Offers class 1041, the well column's settings (WellColumnParameters.h) and the parameter
// classes of the columns (scale, layer column, sub-layers) to the class registry.
void ProvideLogColumnClasses();

}  // namespace varnik
