// Layer pictures of a layer table (main rows, "BOVUDERO" component rows) or of a layer
// description (ground types as components), then trimmed to the column's component limits.
#include "drawings/logs/LayerPictures.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "objects/grounddesc/GroundLayerInfo.h"
#include "core/text/StringKeyHash.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/util/MathFunctions.h"
#include "drawings/logs/LayerTableIndex.h"
#include "drawings/logs/LayerSigns.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

constexpr std::int32_t kTableBreakProz = 60;
constexpr std::int32_t kDescriptionBreakProz = 73;

bool IsLayerTableType(std::int32_t ATabType) { return ATabType == 2 || ATabType == 19 || ATabType == 40; }

// The "BOVUDERO" standard: the field after the depth-to field codes a layer's kind of
// interbedding, its component rows carry their share and order.
class TBovuderoComponents {
 public:
  TBovuderoComponents(const TGClass_Table& ATable, const TLayerTableIndex& AIndex, std::uint8_t ALanguage)
      : FIndex(AIndex), FStructure(*ATable.GetTableStructure()), FLanguage(ALanguage) {
    FCodeFld = FStructure.GetDepthToFldNr() + 1;
    const TGClass_FieldDef* field = FStructure.GetFieldDefs()->FieldDef(FCodeFld);
    std::string dictionaryDesc;
    if (field != nullptr && field->DICT_HasLoadedDictionary(dictionaryDesc) &&
        SystemDictionaryRegistration() != nullptr)
      FDictionary = SystemDictionaryRegistration()->GetDictionaryByDescriptor(dictionaryDesc);
    FShareFld = FStructure.GetFieldDefs()->FindFieldIndex("SBESTPROZ");
    FOrderFld = FStructure.GetFieldDefs()->FindFieldIndex("SBESTFOLGE");
    FLayerIDFld = FStructure.GetDepthLayerIDFld();
  }

  void Add(const TLayerSignComposer& ASigns, const TGClass_Record& AMainRow, TSVO_LayerPic& APicture) const {
    const TGClass_DictionaryCodeDef* definition = CodeOf(AMainRow);
    if (definition == nullptr) return;
    switch (definition->Graphic()->GraphicType()) {
      case 1: APicture.DrawType = svoldt_interbedding; break;
      case 2: APicture.DrawType = svoldt_sequence; break;
      case 3: APicture.DrawType = svoldt_merge; break;
      default: APicture.DrawType = svoldt_mainlayer; break;
    }
    if (APicture.DrawType == svoldt_mainlayer || AMainRow.GetValueEmpty(FLayerIDFld)) return;
    for (TGClass_Record* row : FIndex.RowsOf(AMainRow.GetValueInt(FLayerIDFld))) {
      if (row == &AMainRow) continue;
      const TGClass_DictionaryCodeDef* rowCode = CodeOf(*row);
      const std::int32_t type = rowCode != nullptr ? rowCode->Graphic()->GraphicType() : 0;
      if (type != 1 && type != 2) continue;
      auto component = std::make_unique<TSVO_ComponentPic>();
      component->DrawType = type == 1 ? svocdt_symbol : svocdt_layer;
      FIndex.GetLayerTopBottom(*row, component->HG, component->LG);
      component->SymbolNr = rowCode->Graphic()->SymbolNumber();
      TConsistencyRefs konsistenz;
      ASigns.ComposeNew(*row, component->FillSign, konsistenz);
      component->BuildLegendTextFromFillSign();
      component->Anteil = ShareOf(*row);
      component->Folge = row->GetValueInt(FOrderFld);
      APicture.SubPicsNeeded().Insert(std::move(component));
    }
  }

 private:
  // A kind field holds a few codes over thousands of rows: each is searched once per build.
  const TGClass_DictionaryCodeDef* CodeOf(const TGClass_Record& ARow) const {
    if (FDictionary == nullptr) return nullptr;
    const std::string_view code = ARow.GetValueView(FCodeFld);
    if (code.empty()) return nullptr;
    if (const auto found = FCodeDefs.find(code); found != FCodeDefs.end()) return found->second;
    const TGClass_DictionaryCodeDef* definition = FDictionary->SEARCH_CodeDef(code, FLanguage);
    FCodeDefs.emplace(code, definition);
    return definition;
  }

  // A share that is no whole number is unknown, as one outside 0..100 is.
  std::int32_t ShareOf(const TGClass_Record& ARow) const {
    std::int32_t share = -1;
    if (FShareFld < 0 || !TryParseInt32(Trim(ARow.GetValue(FShareFld)), share)) return -1;
    return share >= 0 && share <= 100 ? share : -1;
  }

  const TLayerTableIndex& FIndex;
  const TGClass_TableStructure& FStructure;
  std::uint8_t FLanguage;
  std::int32_t FCodeFld = -1;
  std::int32_t FShareFld = -1;
  std::int32_t FOrderFld = -1;
  std::int32_t FLayerIDFld = -1;
  const TGClass_Dictionary* FDictionary = nullptr;
  mutable TStringKeyMap<const TGClass_DictionaryCodeDef*> FCodeDefs;
};

// Components below MinInterPercent go, then all but the MaxInterCount largest, the rest scaled
// to 100. Done as each picture is made, while it is in the caches: a second walk over thousands
// of pictures finds them evicted.
void TrimComponents(const TSVO_LayerPics& ASettings, TSVO_LayerPic& APicture) {
  if (!APicture.SubPics || APicture.SubPics->Count() == 0) return;
  TSVO_ComponentPicsWeight& components = *APicture.SubPics;
  if (components.EntferneAnteile(ASettings.MinInterPercent) == 0) return;
  components.Truncate(ASettings.MaxInterCount);
  components.NormiereZu100();
}

// The depths a row is drawn with: its own under AutoRange, else clipped to Von..Bis.
bool DrawnRange(const TSVO_ColumnSignSettings& ASettings, double ATop, double ABottom, double& ADrawnTop,
                double& ADrawnBottom) {
  ADrawnTop = ATop;
  ADrawnBottom = ABottom;
  if (ASettings.AutoRange) return true;
  return GetIntervalOverlap(ATop, ABottom, ASettings.Von, ASettings.Bis, ADrawnTop, ADrawnBottom);
}

bool BuildTablePictures(const TGClass_VarnikObject& AObject, const TGClass_Table& ATable, std::uint8_t ALevel,
                        TSVO_LayerPics& APictures, std::int32_t& ABreakProz) {
  const TGClass_TableStructure& structure = *ATable.GetTableStructure();
  const TGClass_TableDescription& description = *structure.GetDescription();
  const bool nullBased = description.NullBasedLayers();
  const std::int32_t depthFromFld = structure.GetDepthFromFldNr();
  const std::int32_t depthToFld = structure.GetDepthToFldNr();
  ABreakProz = structure.CalcBreakProz(ALevel);
  const TLayerTableIndex index(ATable);
  std::unique_ptr<TBovuderoComponents> components;
  if (SameTextAscii(AObject.ObjectDescriptor(), "BOVUDERO"))
    components = std::make_unique<TBovuderoComponents>(ATable, index, APictures.ATRCDrv);

  const std::vector<TGClass_Record*>& rows = index.MainRows();
  if (rows.empty()) return false;
  const TLayerSignComposer signs(AObject, structure, APictures.ATRCDrv, APictures.TextTrc, ALevel,
                                 APictures.BSDrawTrc);
  double previousBottom = 0;
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(rows.size()); ++i) {
    const TGClass_Record* row = rows[static_cast<std::size_t>(i)];
    double top = previousBottom;
    double bottom = previousBottom;
    double drawnTop = 0;
    double drawnBottom = 0;
    if (ATable.CheckLayerRecordRange(row, i, nullBased, false, depthFromFld, depthToFld, top, bottom) &&
        DrawnRange(APictures, top, bottom, drawnTop, drawnBottom)) {
      // Composed in place: no copy of the sign and its ten legend texts per layer.
      auto picture = std::make_unique<TSVO_LayerPic>(drawnTop, drawnBottom);
      picture->DrawType = svoldt_mainlayer;
      signs.ComposeNew(*row, picture->FillSign, picture->Konsistenz);
      if (components) components->Add(signs, *row, *picture);
      TrimComponents(APictures, *picture);
      APictures.Insert(std::move(picture));
    }
    previousBottom = bottom;
  }
  if (!IsLayerTableType(description.Tab_Type())) {
    APictures.SortUp();
    APictures.AdjustHG();
  }
  return true;
}

// The sign of one ground type of a description layer; empty when it has no structure or record.
void GroundTypeSign(const TGClass_VarnikObject& AObject, const TG_Varnik& ABorehole, std::int32_t ALayer,
                    std::int32_t AGroundType, const TSVO_LayerPics& ASettings, std::uint8_t ALevel,
                    TLayerSign& ASign, TConsistencyRefs& AKonsistenz) {
  ASign = TLayerSign{};
  ResetConsistencyRefs(AKonsistenz);
  std::unique_ptr<TG_Varnik> structure;
  std::unique_ptr<TG_Varnik> record;
  ABorehole.GObjectClassData_CreateStructureAndRuntimeRecord(ALayer, -1, AGroundType, structure, record);
  const auto* tableStructure = dynamic_cast<const TGClass_TableStructure*>(structure.get());
  const auto* runtimeRecord = dynamic_cast<const TGClass_Record*>(record.get());
  if (tableStructure == nullptr || runtimeRecord == nullptr) return;
  LAYERS_ComposeRecordSign(AObject, *runtimeRecord, *tableStructure, ASettings.ATRCDrv, ASettings.TextTrc, ALevel,
                           ASettings.BSDrawTrc, ASign, AKonsistenz);
}

void AddGroundTypeComponent(TSVO_LayerPic& APicture, const TLayerSign& ASign) {
  auto component = std::make_unique<TSVO_ComponentPic>();
  component->DrawType = svocdt_layer;
  component->HG = APicture.HG;
  component->LG = APicture.LG;
  component->FillSign = ASign;
  component->BuildLegendTextFromFillSign();
  APicture.SubPicsNeeded().Insert(std::move(component));
}

void BuildDescriptionPictures(const TGClass_VarnikObject& AObject, const TG_Varnik& ABorehole, std::uint8_t ALevel,
                              TSVO_LayerPics& APictures) {
  const std::int32_t layerCount = ABorehole.GObjectClassData_GetLayerCount();
  for (std::int32_t layerIndex = 0; layerIndex < layerCount; ++layerIndex) {
    double top = 0;
    double bottom = 0;
    if (!ABorehole.GObjectClassData_CheckInsertToGraphic(layerIndex, APictures.AutoRange, APictures.Von,
                                                        APictures.Bis, top, bottom))
      continue;
    TGroundLayerInfo layer;
    ABorehole.GObjectClassData_GetLayer(layerIndex, layer);
    const bool several = layer.GroundTypeCount > 1;
    TSVO_LayerPic* picture = nullptr;
    for (std::int32_t groundType = 0; groundType < layer.GroundTypeCount; ++groundType) {
      TLayerSign sign;
      TConsistencyRefs konsistenz;
      GroundTypeSign(AObject, ABorehole, layerIndex, groundType, APictures, ALevel, sign, konsistenz);
      if (picture == nullptr) {
        picture = new TSVO_LayerPic(top, bottom, sign, konsistenz);
        APictures.Insert(picture);
        if (!several) continue;
        picture->DrawType = svoldt_interbedding;
        picture->FillSign = TLayerSign{};
      }
      AddGroundTypeComponent(*picture, sign);
    }
    if (picture != nullptr) TrimComponents(APictures, *picture);
  }
}

// One build at one description level; the break percentage of the source goes to ABreakProz.
bool BuildLayerPictures(const TGClass_VarnikObject& AObject, std::string_view ADataSourceDesc, std::uint8_t ALevel,
                        TSVO_LayerPics& APictures, std::int32_t& ABreakProz) {
  ABreakProz = kTableBreakProz;
  const TG_Varnik* data = LayerDataOfSource(AObject, ADataSourceDesc);
  if (data == nullptr) return false;
  if (const auto* table = dynamic_cast<const TGClass_Table*>(data)) {
    if (!BuildTablePictures(AObject, *table, ALevel, APictures, ABreakProz)) return false;
  } else {
    ABreakProz = kDescriptionBreakProz;
    BuildDescriptionPictures(AObject, *data, ALevel, APictures);
  }
  return APictures.Count() > 0;
}

std::uint32_t MainBackColorAt(const TSVO_LayerPics& APictures, std::int32_t AIndex) {
  return AIndex < APictures.Count() ? APictures.At(AIndex)->FillSign.GetMainBackColor() : SignColorWhite;
}

}  // namespace

void MergeLayerBackColors(TSVO_LayerPics& APictures, const TSVO_LayerPics& ABackground) {
  for (std::int32_t i = 0; i < APictures.Count(); ++i) {
    TSVO_LayerPic& picture = *APictures.At(i);
    picture.FillSign.MergeSignAndBackColor(MainBackColorAt(ABackground, i));
    const TSVO_LayerPic* background = i < ABackground.Count() ? ABackground.At(i) : nullptr;
    if (!picture.SubPics || background == nullptr || !background->SubPics) continue;
    const TSVO_ComponentPicsWeight& backgroundComponents = *background->SubPics;
    for (std::int32_t j = 0; j < picture.SubPics->Count(); ++j) {
      const std::uint32_t color = j < backgroundComponents.Count()
                                      ? backgroundComponents.At(j)->FillSign.GetMainBackColor()
                                      : SignColorWhite;
      picture.SubPics->At(j)->FillSign.MergeSignAndBackColor(color);
    }
  }
}

const TG_Varnik* LayerDataOfSource(const TGClass_VarnikObject& AObject, std::string_view ADataSourceDesc) {
  if (const TG_Varnik* data = AObject.TABLES_FindLayerDataClass(ADataSourceDesc)) return data;
  // A layer description lies in a table as that table's class data.
  const TGClass_Table* table = AObject.TABLES_FindTable(ADataSourceDesc);
  return table != nullptr ? table->GetTableClassData() : nullptr;
}

bool LAYERS_CalculateMergedTablePictures(const TGClass_VarnikObject& AObject, std::string_view ADataSourceDesc,
                                         TSVO_LayerPics& AResDINPic) {
  std::int32_t breakProz = 0;
  if (!AResDINPic.DoMerge) {
    const bool made = BuildLayerPictures(AObject, ADataSourceDesc, AResDINPic.MergeLevel, AResDINPic, breakProz);
    AResDINPic.BreakProz = breakProz;
    return made;
  }
  const bool made = BuildLayerPictures(AObject, ADataSourceDesc, AResDINPic.SignLevel, AResDINPic, breakProz);
  AResDINPic.BreakProz = breakProz;
  if (!made) return false;
  TSVO_LayerPics background;
  background.AssignProperties(AResDINPic);
  std::int32_t backgroundBreakProz = 0;
  BuildLayerPictures(AObject, ADataSourceDesc, AResDINPic.BackColorLevel, background, backgroundBreakProz);
  MergeLayerBackColors(AResDINPic, background);
  return true;
}

}  // namespace varnik
