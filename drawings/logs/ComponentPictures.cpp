// Component pictures of layer tables and layer descriptions. The display range only decides
// whether a component is drawn: a drawn component keeps its own depths.
#include "drawings/logs/ComponentPictures.h"

#include <memory>
#include <string>
#include <utility>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "objects/grounddesc/GroundLayerInfo.h"
#include "core/text/TextCase.h"
#include "core/util/MathFunctions.h"
#include "drawings/logs/LayerPictures.h"
#include "drawings/logs/LayerSigns.h"
#include "drawings/logs/LayerTableIndex.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

constexpr std::string_view kG1ObjectTypes[] = {"G1BORLOG", "GTBORLOG", "V3BORLOG",
                                               "MEBORLOG", "R1BORLOG", "UGBORLOG"};

bool InDisplayRange(const TSVO_ColumnSignSettings& ASettings, double ATop, double ABottom) {
  if (ASettings.AutoRange) return true;
  double top = 0;
  double bottom = 0;
  return GetIntervalOverlap(ATop, ABottom, ASettings.Von, ASettings.Bis, top, bottom);
}

std::unique_ptr<TSVO_ComponentPic> LayerComponent(double ATop, double ABottom, const TLayerSign& ASign) {
  auto component = std::make_unique<TSVO_ComponentPic>();
  component->DrawType = svocdt_layer;
  component->HG = ATop;
  component->LG = ABottom;
  component->FillSign = ASign;
  component->BuildLegendTextFromFillSign();
  return component;
}

// A layer component of a record, made even when its sign is empty.
void AddLayerComponent(const TGClass_VarnikObject& AObject, const TGClass_Record& ARecord,
                       const TGClass_TableStructure& AStructure, double ATop, double ABottom, bool ATransparent,
                       TSVO_ComponentPics& AComponents) {
  if (!InDisplayRange(AComponents, ATop, ABottom)) return;
  TLayerSign sign;
  LAYERS_ComposeMergedRecordSign(AObject, ARecord, AStructure, AComponents, sign);
  auto component = LayerComponent(ATop, ABottom, sign);
  component->Transparent = ATransparent;
  AComponents.Insert(std::move(component));
}

void AddG1TableComponents(const TGClass_VarnikObject& AObject, const TGClass_Table& ATable,
                          TSVO_ComponentPics& AComponents) {
  const TGClass_TableStructure& structure = *ATable.GetTableStructure();
  if (ATable.GetRecordCount() == 0 || !structure.GetDescription()->LayerHasComponents()) return;
  const std::int32_t layerCntFld = structure.GetDepthLayerCntFld();
  const std::int32_t plotFld = structure.GetPlotLayerFld();
  const std::int32_t domFractFld = structure.GetFieldDefs()->FindFieldIndex("DOMFRACT");
  // "R1BORLOG" marks a component as uncertain by leaving a depth to be calculated.
  const bool byCalculatedDepths = SameTextAscii(AObject.ObjectDescriptor(), "R1BORLOG");
  const TLayerTableIndex index(ATable);
  for (std::int32_t i = 0; i < ATable.GetRecordCount(); ++i) {
    const TGClass_Record* row = ATable.FindRecord(i);
    if (row == nullptr || row->GetValueInt(layerCntFld) == 0 || row->GetValue(plotFld) != "1") continue;
    double top = 0;
    double bottom = 0;
    bool topCalculated = false;
    bool bottomCalculated = false;
    index.GetLayerTopBottom(*row, top, bottom, topCalculated, bottomCalculated);
    bool transparent = false;
    if (byCalculatedDepths)
      transparent = topCalculated || bottomCalculated;
    else if (domFractFld >= 0)
      transparent = row->GetValueEmpty(domFractFld);
    AddLayerComponent(AObject, *row, structure, top, bottom, transparent, AComponents);
  }
}

void AddG1DescriptionComponents(const TGClass_VarnikObject& AObject, const TG_Varnik& ABorehole,
                                TSVO_ComponentPics& AComponents) {
  const std::int32_t layerCount = ABorehole.GObjectClassData_GetLayerCount();
  for (std::int32_t layerIndex = 0; layerIndex < layerCount; ++layerIndex) {
    const std::int32_t subCount = ABorehole.GObjectClassData_GetSubLayerCount(layerIndex);
    for (std::int32_t subIndex = 0; subIndex < subCount; ++subIndex) {
      TGroundSubLayerInfo sub;
      if (!ABorehole.GObjectClassData_GetSubLayer(layerIndex, subIndex, sub)) continue;
      if (sub.GroundTypeCount < 1 || !sub.PlotToGraphic) continue;
      std::unique_ptr<TG_Varnik> structure;
      std::unique_ptr<TG_Varnik> record;
      ABorehole.GObjectClassData_CreateStructureAndRuntimeRecord(layerIndex, subIndex, 0, structure, record);
      const auto* tableStructure = dynamic_cast<const TGClass_TableStructure*>(structure.get());
      const auto* runtimeRecord = dynamic_cast<const TGClass_Record*>(record.get());
      if (tableStructure == nullptr || runtimeRecord == nullptr ||
          tableStructure->GetFieldDefs()->GetDictionaryList(nullptr) == 0)
        continue;
      AddLayerComponent(AObject, *runtimeRecord, *tableStructure, sub.TopCalculated, sub.BottomCalculated,
                        sub.TransparentGraphic, AComponents);
    }
  }
}

// A symbol sits in the middle of its row; a row with only one calculated depth puts it at the
// stored one.
double SymbolDepth(double ATop, double ABottom, bool ATopCalculated, bool ABottomCalculated) {
  if (ATopCalculated && !ABottomCalculated) return ABottom;
  if (ABottomCalculated && !ATopCalculated) return ATop;
  return MidValue(ATop, ABottom);
}

}  // namespace

bool LAYERS_ComponentsG1(const TGClass_VarnikObject& AObject, std::string_view ADataSourceDesc,
                         TSVO_ComponentPics& AComponents) {
  const std::string objectType = AObject.ObjectDescriptor();
  bool known = false;
  for (std::string_view type : kG1ObjectTypes) known = known || SameTextAscii(objectType, type);
  if (!known) return false;
  const TG_Varnik* data = LayerDataOfSource(AObject, ADataSourceDesc);
  if (data == nullptr) return false;
  if (const auto* table = dynamic_cast<const TGClass_Table*>(data))
    AddG1TableComponents(AObject, *table, AComponents);
  else
    AddG1DescriptionComponents(AObject, *data, AComponents);
  return AComponents.Count() > 0;
}

bool LAYERS_ComponentsROVU_Z1(const TGClass_VarnikObject& AObject, std::string_view ATableDesc,
                              std::string_view ALayerTypeField, TSVO_ComponentPics& AComponents) {
  const TGClass_Table* table = AObject.TABLES_FindTable(ATableDesc);
  if (table == nullptr || table->GetRecordCount() == 0) return false;
  const TGClass_TableStructure& structure = *table->GetTableStructure();
  if (!structure.GetDescription()->LayerHasComponents()) return false;
  const std::int32_t typeFld = structure.GetFieldDefs()->FindFieldIndex(ALayerTypeField);
  const TGClass_FieldDef* field = typeFld >= 0 ? structure.GetFieldDefs()->FieldDef(typeFld) : nullptr;
  std::string dictionaryDesc;
  if (field == nullptr || !field->DICT_HasLoadedDictionary(dictionaryDesc) || SystemDictionaryRegistration() == nullptr)
    return false;
  const TGClass_Dictionary* dictionary = SystemDictionaryRegistration()->GetDictionaryByDescriptor(dictionaryDesc);
  if (dictionary == nullptr) return false;
  const TLayerTableIndex index(*table);
  for (std::int32_t i = 0; i < table->GetRecordCount(); ++i) {
    const TGClass_Record* row = table->FindRecord(i);
    const std::string code = row != nullptr ? row->GetValue(typeFld) : std::string();
    if (code.empty()) continue;
    const TGClass_DictionaryCodeDef* definition = dictionary->SEARCH_CodeDef(code, AComponents.ATRCDrv);
    const std::int32_t graphicType = definition != nullptr ? definition->Graphic()->GraphicType() : 0;
    if (graphicType != 1 && graphicType != 2) continue;
    double top = 0;
    double bottom = 0;
    bool topCalculated = false;
    bool bottomCalculated = false;
    index.GetLayerTopBottom(*row, top, bottom, topCalculated, bottomCalculated);
    if (graphicType == 1) {
      const std::int32_t symbol = definition->Graphic()->SymbolNumber();
      if (symbol == 0) continue;
      const double depth = SymbolDepth(top, bottom, topCalculated, bottomCalculated);
      if (!AComponents.AutoRange &&
          (CompareDepth(depth, AComponents.Von) < 0 || CompareDepth(depth, AComponents.Bis) > 0))
        continue;
      auto component = std::make_unique<TSVO_ComponentPic>();
      component->DrawType = svocdt_symbol;
      component->HG = top;
      component->LG = bottom;
      component->Mitte = depth;
      component->SymbolNr = symbol;
      component->LegendText = definition->LongWithoutComment();
      AComponents.Insert(std::move(component));
      continue;
    }
    if (!InDisplayRange(AComponents, top, bottom)) continue;
    TLayerSign sign;
    LAYERS_ComposeMergedRecordSign(AObject, *row, structure, AComponents, sign);
    if (sign.MainSignsC == 0 && sign.AddSignsC == 0) continue;
    AComponents.Insert(LayerComponent(top, bottom, sign));
  }
  return AComponents.Count() > 0;
}

}  // namespace varnik
