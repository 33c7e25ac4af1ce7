// What a layer query needs to know about an object before it runs, the layer table of a
// structured ground description, and the texts of the layers a query produced.
#include <string>

#include "objects/location/LogPictures.h"
#include "core/text/TextCase.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/Record.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableStructure.h"
#include "objects/grounddesc/GroundDescBorehole.h"
#include "objects/grounddesc/GroundDescLayers.h"
#include "objects/location/GroundwaterPictures.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// Objects of this type keep their ground-water level in a general-data field when it is set.
constexpr std::string_view kGISGroundwaterType = "LGRBSTV2";
constexpr std::string_view kGISGroundwaterField = "GISGW";
// The parameter record of a query picture holds top and bottom in these fields.
constexpr std::int32_t kParamTopField = 3;
constexpr std::int32_t kParamBottomField = 4;

}  // namespace

TVarnikObjectLayerQueryInfo TGClass_VarnikObject::SVQ_GetLayerQueryInfo(std::string_view LayerTableDesc) {
  TVarnikObjectLayerQueryInfo info;
  info.ObjectID = static_cast<std::int32_t>(ObjectID());
  info.ObjectDescriptor = ObjectDescriptor();
  info.BoreholeElevation = GENDATA_GetElevation();
  std::string source(LayerTableDesc);
  if (SameTextAscii(info.ObjectDescriptor, kGISGroundwaterType) &&
      !GENDATA_GetFieldContent(kGISGroundwaterField).empty())
    source = "$" + std::string(kGISGroundwaterField) + "$";
  double level = 0;
  info.HasGroundWaterLevel = GWATER_GetHighestValue(*this, source, level);
  info.GroundWaterLevel = level;
  info.OnTranslateRecordData = [this](std::string_view TextMacro, std::int32_t TranslateLanguage,
                                      std::string_view AUnitSystem, const TGClass_Record* TranslateRecord,
                                      const TGClass_TableStructure& TableStructure,
                                      const TLTO_CalculatedLocTypeVars& TheValueList, TVarnikFieldType& CalcVarType,
                                      std::string_view AnInvid, TSVO_TransOpts TransOpts) {
    // The translation reads record and structure only; its signature predates const.
    return TRANSLATE_RecordData(TextMacro, TranslateLanguage, AUnitSystem, const_cast<TGClass_Record*>(TranslateRecord),
                                const_cast<TGClass_TableStructure*>(&TableStructure), &TheValueList, CalcVarType,
                                AnInvid, TransOpts);
  };
  return info;
}

void TGClass_VarnikObject::SVQ_GroundDescriptionPrepareTable(std::string_view DataSource, TGClass_Table& LayerTable) {
  const auto* borehole = dynamic_cast<const TGClass_UGL_Borehole*>(TABLES_FindLayerDataClass(DataSource));
  const TGClass_UGL_LayerData* layers = borehole != nullptr ? borehole->LayerData() : nullptr;
  if (layers != nullptr) layers->CreateVarnikLayerTable(LayerTable);
}

bool TGClass_VarnikObject::SVQ_CalcVLQTexte(std::string_view ATXFormel, const TSVO_LayerPics* ALayerPics,
                                            TSVO_LayerTexts& AResTxte) {
  if (ALayerPics == nullptr || ALayerPics->Count() == 0) return false;
  const double elevation = GENDATA_GetElevation();
  TLTO_CalculatedLocTypeVars values;
  auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
  const std::string unitSystem = CurrentUnitSystem();
  for (const TSVO_LayerPic* picture : *ALayerPics) {
    auto text = std::make_unique<TSVO_LayerText>(picture->LG, nullptr);
    if (auto* params = dynamic_cast<TGClass_Record*>(picture->VLQParams.get())) {
      try {
        values.SetLAYERInfo(params->GetValueReal(kParamTopField), params->GetValueReal(kParamBottomField), elevation,
                            1.0, 2);
      } catch (const std::exception&) {
        // The depths are only an offer to the formula: a record without them still translates.
      }
      text->TheText = TRANSLATE_RecordData(ATXFormel, 0, unitSystem, params, structure.get(), &values, TSVO_TransOpts{});
    }
    AResTxte.Add(text.release());
  }
  return AResTxte.Count() > 0;
}

}  // namespace varnik
