// The layer column's pictures: layer pictures from the object's data or a layer query, the
// sub-layer components of the description standard, filters, layer texts, the merge of equal
// neighbours, and their adjustment to inclined boreholes, scale factors and elevations; or the
// image log's document pictures.
#include <algorithm>
#include <array>
#include <string_view>

#include "drawings/logs/WellPictures.h"
#include "core/text/TextCase.h"
#include "database/model/Database.h"
#include "database/model/DocumentDescriptions.h"
#include "database/model/DocumentShow.h"
#include "drawings/logs/LayerColumn.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/logs/LayerColumnQueries.h"
#include "drawings/logs/LayerPictures.h"
#include "drawings/logs/SubLayerParams.h"
#include "drawings/logs/VarnikObjectGraphics.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/elements/ElementDocumentPictures.h"
#include "graphics/elements/ScaleParamsView.h"
#include "model/definitions/ObjectType.h"
#include "model/documents/DocumentStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// The layer pictures of a column; a layer that is merged keeps 60 % of a sign's share.
constexpr std::int32_t kColumnBreakProz = 60;
constexpr std::int32_t kFilterWellVersion = 1;
// Items' data prepared to level 2: the pictures themselves.
constexpr TADC_PrepareOptions kImageDataLevel = 2;

// Names the parameter block that supplies the sign levels, not the producer. The Z1 block, for
// instance, serves three rows of the table with three different layer-type fields.
enum class TSubLayerLevel { ROVU, Z1, G1, V3, R1 };

// A sub-layer variant: which level parameters and which producer an object type uses.
struct TSubLayerVariant {
  // A row with fewer than four names leaves the rest as empty views, which the lookup has to skip.
  // A fifth name in one row needs a larger array.
  std::array<std::string_view, 4> ObjectTypes;
  // Read only by LevelOf; the producer depends on LayerTypeField alone.
  TSubLayerLevel Level;
  // Empty: the G1 producer; else the ROVU/Z1 producer with this layer-type field.
  std::string_view LayerTypeField;
};

// In this order; the first row naming the type wins.
constexpr TSubLayerVariant kSubLayerVariants[] = {
    {{"ABDBHLUG", "ALGBRLP"}, TSubLayerLevel::ROVU, "EGART"},
    {{"Z1BORLOG"}, TSubLayerLevel::Z1, "LAYERTYPE"},
    {{"GSANHA", "ABDBSEP3"}, TSubLayerLevel::Z1, "SART"},
    {{"YEMENOBJ", "ENISOBOR", "ENISO002", "OENB4400"}, TSubLayerLevel::Z1, "SUBLAYTP"},
    {{"G1BORLOG", "GTBORLOG", "UGBORLOG"}, TSubLayerLevel::G1, ""},
    {{"V3BORLOG", "MEBORLOG"}, TSubLayerLevel::V3, ""},
    {{"R1BORLOG"}, TSubLayerLevel::R1, ""},
};

// Compares without regard to ASCII case and returns a pointer into the static table, so nobody
// frees it. Null means that the object type gets no component pictures. "GSANHA" ends at the
// second Z1 row and so brings the field "SART".
const TSubLayerVariant* SubLayerVariantOf(std::string_view AObjectType) {
  for (const TSubLayerVariant& variant : kSubLayerVariants) {
    for (std::string_view type : variant.ObjectTypes) {
      // Without the test for empty, an object with an empty type would match the padding of the
      // first row and be drawn as a ROVU type.
      if (!type.empty() && SameTextAscii(type, AObjectType)) return &variant;
    }
  }
  return nullptr;
}

// Repeats the three names of the G1 row in kSubLayerVariants. That row selects the component
// pictures, while this test selects the interbedding limit of the main layers, so a new type of
// this kind has to be considered in both places.
bool IsG1InterbeddingType(std::string_view AObjectType) {
  return SameTextAscii(AObjectType, "G1BORLOG") || SameTextAscii(AObjectType, "GTBORLOG") ||
         SameTextAscii(AObjectType, "UGBORLOG");
}

// Walks from the sub-layer parameters to the sign levels of one block. Null if a link is missing;
// ConfigureSignSettings then leaves the level fields as they are. The result belongs to the
// parameter tree.
const TGClass_LayerSignLevel* LevelOf(const TGClass_SubLayers& ASubLayers, TSubLayerLevel ALevel) {
  const TSubLayerAreaComponent* area = nullptr;
  switch (ALevel) {
    case TSubLayerLevel::ROVU:
      area = ASubLayers.SubLayersROVU() != nullptr ? ASubLayers.SubLayersROVU()->SubLayersROVULayers() : nullptr;
      break;
    case TSubLayerLevel::Z1:
      area = ASubLayers.SubLayersZ1() != nullptr ? ASubLayers.SubLayersZ1()->SubLayersZ1Layers() : nullptr;
      break;
    case TSubLayerLevel::G1:
      area = ASubLayers.SubLayersG1() != nullptr ? ASubLayers.SubLayersG1()->SubLayersG1Layers() : nullptr;
      break;
    case TSubLayerLevel::V3:
      area = ASubLayers.SubLayersV3() != nullptr ? ASubLayers.SubLayersV3()->SubLayersV3Layers() : nullptr;
      break;
    case TSubLayerLevel::R1:
      area = ASubLayers.SubLayersR1() != nullptr ? ASubLayers.SubLayersR1()->SubLayersR1Layers() : nullptr;
      break;
  }
  return area != nullptr ? area->LayerSignLevel() : nullptr;
}

// Accepts null parameters and passes a missing link on as null, so callers test only the result.
TGClass_SubLayers* SubLayersOf(const TGClass_Log* AParams) {
  const TGClass_LogLayers* layers = AParams != nullptr ? AParams->LogLayers() : nullptr;
  return layers != nullptr ? layers->SubLayers() : nullptr;
}

}  // namespace

// The picture and text lists are destroyed and rebuilt on demand, but FGraphicADCs is only
// emptied: CreateDocumentPictures fills the existing container and gives up without one.
void TGClass_DrawLog::ClearElementPictures() {
  FLayerPics.reset();
  FWellPics.reset();
  FComponentPics.reset();
  FLayerTexts.reset();
  FSubLayerTexts.reset();
  if (FGraphicADCs) FGraphicADCs->Clear();
}

// Builds everything anew, either as an image log or as a layer column, then applies the shared
// adjustments. The order matters: the steps below work on the lists left by the steps before them.
void TGClass_DrawLog::CreateElementPictures() {
  ClearElementPictures();
  if (IsImageLog()) {
    CreateDocumentPictures();
  } else {
    CreateLayerPictures();
    // Comes after the pictures because texts of a layer query are calculated from FLayerPics.
    CreateLayerTexts();
    // Needs both lists, and has to be done before CalcElevations puts an empty entry at index 0,
    // which would otherwise be compared with the first real layer.
    ReduceEqualLayers();
  }
  LEGEND_FinalCalculation();
  // Runs before the elevation shift, so the offset added there is not itself recalculated with the
  // angle or scale factor.
  RecalcBoreholeAngle();
  if (double elevation = 0; DATA_MFrameUseElevation(elevation)) CalcElevations(elevation);
  CorrectBasePY(TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY()));
}

// ---- The image log ----

void TGClass_DrawLog::CreateDocumentPictures() {
  TGClass_VarnikObject* object = LoadedObject();
  // A database of another class gives null here, and the column then stays without document
  // pictures.
  auto* database = dynamic_cast<TGClass_Database*>(GetDATA_Database());
  const TGClass_Log* params = LogParams();
  if (object == nullptr || database == nullptr || params == nullptr || params->LogDataSource() == nullptr ||
      !FGraphicADCs)
    return;
  DOCUMENTS_PrepareADCObjects(gpadcl_location, *FGraphicADCs);
  const std::string unitSystem = INFO_UnitSystem();
  // The document source is an expression that is translated for this object first; its result, not
  // the stored string, selects the documents.
  const std::string source =
      object->TRANSLATE_GeneralData(params->LogDataSource()->DocumentSource(), 0, unitSystem, TSVO_TransOpts{});
  DOCUMENTS_PrepareADCList(source, *FGraphicADCs);
  // Narrows the list before descriptions and image data are loaded, so that work is spent only on
  // entries that can be shown.
  FGraphicADCs->KeepImagesOnly();
  if (FGraphicADCs->ADCList) {
    TDocumentDescriptions(*database).DOCUMENTS_LoadBoreholeImageDescriptions(*FGraphicADCs->ADCList, unitSystem);
    TDocumentShow(*database).DOCUMENTS_PrepareDocumentItemsData(*FGraphicADCs->ADCList, kImageDataLevel);
  }
  // Follows the loading of the items' data and precedes the rotation, so only the pictures that
  // remain are rotated.
  FGraphicADCs->RemoveEmptyPictures();
  FGraphicADCs->RotateImages();
}

// ---- Layer pictures ----

void TGClass_DrawLog::ConfigureSignSettings(TSVO_ColumnSignSettings& ASettings, const TGClass_LayerSignLevel* ALevel) {
  IElementScaleParams* scale = INFO_GetScaleParams();
  ASettings.ATRCDrv = FSignTRC;
  ASettings.TextTrc = FTextTRC;
  ASettings.BSDrawTrc = FSignMergeTRC;
  // Without levels these four fields keep the values the settings object was created with. The
  // same holds for the range below when there are no scale parameters.
  if (ALevel != nullptr) {
    ASettings.MergeLevel = ALevel->MergedLevel();
    ASettings.BackColorLevel = ALevel->BackColorLevel();
    ASettings.SignLevel = ALevel->SignLevel();
    ASettings.DoMerge = ALevel->DoMerge();
  }
  if (scale != nullptr) {
    ASettings.Von = scale->RangeFinalFrom();
    ASettings.Bis = scale->RangeFinalTo();
    ASettings.AutoRange = scale->AutoRange();
  }
}

void TGClass_DrawLog::CreateLayerPictures() {
  TGClass_VarnikObject* object = LoadedObject();
  if (object == nullptr || VarnikObjectGraphicsOf(*this) == nullptr || INFO_GetScaleParams() == nullptr) return;
  // A source without layer data ends the method before anything is created, so there are no
  // component or filter pictures either.
  if (LayerDataOfSource(*object, GetLogDataSourceDesc()) == nullptr) return;
  // May be null. Only the query path uses the table; the data path finds its layers through the
  // source description.
  TGClass_Table* table = object->TABLES_FindTable(GetLogDataTableDesc());
  ReadObjectSettings();
  // Created empty here because both producers write through the pointer without testing it. They
  // reset it when they have no result, so later steps must test it again.
  FLayerPics = std::make_unique<TSVO_LayerPics>();
  // Clears the result of an earlier query; on the data path the value stays vlqce_OK.
  FClassError = vlqce_OK;
  const TGClass_LogDataSource* source = DataSourceParams();
  // Missing source parameters count as the data path. Components and filters follow in both cases,
  // even if the main pictures were dropped.
  if (source != nullptr && source->SignSourceType() == dlogsst_query)
    CreatePicturesByLayerQuery(*object, table);
  else
    CreatePicturesFromData(*object);
  CreateComponentPictures(*object);
  CreateFilterPictures(*object);
}

void TGClass_DrawLog::CreatePicturesFromData(TGClass_VarnikObject& AObject) {
  const TGClass_Log* params = LogParams();
  const TGClass_LogLayers* layers = params != nullptr ? params->LogLayers() : nullptr;
  const TGClass_MainLayers* main = layers != nullptr ? layers->MainLayers() : nullptr;
  ConfigureSignSettings(*FLayerPics, main != nullptr ? main->LayerSignLevel() : nullptr);
  // Outlives this calculation: EqualLayers reads it back from FLayerPics when it compares the fill
  // signs of neighbours.
  FLayerPics->BreakProz = kColumnBreakProz;
  const std::string objectType = AObject.ObjectDescriptor();
  if (const TGClass_SubLayers* subLayers = SubLayersOf(params)) {
    // BOVUDERO sets a maximum count and a minimum percentage, the G1 types only the maximum count.
    // Other types, and missing parameter blocks, keep the values of the new picture list.
    if (SameTextAscii(objectType, "BOVUDERO")) {
      const TGClass_SubLayersVUDERO* vudero = subLayers->SubLayersVUDERO();
      if (const TGClass_SubLayersVUDEROParams* limits = vudero != nullptr ? vudero->SubLayersVUDEROParams() : nullptr) {
        FLayerPics->MaxInterCount = limits->MaxAnzahl();
        FLayerPics->MinInterPercent = limits->MinProzent();
      }
    } else if (IsG1InterbeddingType(objectType)) {
      const TGClass_SubLayersG1* g1 = subLayers->SubLayersG1();
      const TGClass_SubLayersG1Interbedding* interbedding = g1 != nullptr ? g1->SubLayersG1Interbedding() : nullptr;
      if (const TGClass_SubLayersG1InterbeddingParams* limits =
              interbedding != nullptr ? interbedding->SubLayersG1InterbeddingParams() : nullptr)
        FLayerPics->MaxInterCount = limits->MaxAnzahl();
    }
  }
  const TGClass_VarnikObjectGraphics* graphics = VarnikObjectGraphicsOf(*this);
  // A failed calculation drops the list, so a null FLayerPics stands for no pictures. The texts
  // are still calculated, but ReduceEqualLayers then has nothing to do.
  if (graphics == nullptr || !graphics->LAYERS_CalculateMergedTablePictures(AObject, GetLogDataSourceDesc(), *FLayerPics))
    FLayerPics.reset();
}

void TGClass_DrawLog::CreatePicturesByLayerQuery(TGClass_VarnikObject& AObject, TGClass_Table* ATable) {
  if (ATable == nullptr) return;
  // An unsupported object type is recorded as vlqce_loctype without asking the query module.
  if (IsLayerQueryObjectType(AObject.ObjectDescriptor()))
    FClassError = LayerColumnQueries().CalcLayerPictures(*this, AObject, *ATable, *FLayerPics);
  else
    FClassError = vlqce_loctype;
  // Depends on the count, not on FClassError: pictures delivered together with an error code are
  // kept.
  if (FLayerPics->Count() == 0) FLayerPics.reset();
}

void TGClass_DrawLog::CreateComponentPictures(TGClass_VarnikObject& AObject) {
  const TGClass_SubLayers* subLayers = SubLayersOf(LogParams());
  // With sub-layers switched off FComponentPics stays null, which the later recalculations accept.
  if (subLayers == nullptr || !subLayers->DrawSubLayers()) return;
  const TSubLayerVariant* variant = SubLayerVariantOf(AObject.ObjectDescriptor());
  const TGClass_VarnikObjectGraphics* graphics = VarnikObjectGraphicsOf(*this);
  if (variant == nullptr || graphics == nullptr) return;
  FComponentPics = std::make_unique<TSVO_ComponentPics>();
  ConfigureSignSettings(*FComponentPics, LevelOf(*subLayers, variant->Level));
  const std::string source = GetLogDataSourceDesc();
  // Level and producer are independent. "ALGBRLP" takes the ROVU levels and the ROVU/Z1 producer
  // with "EGART"; "MEBORLOG" takes the V3 levels, but its empty field leads to the G1 producer.
  const bool made = variant->LayerTypeField.empty()
                        ? graphics->LAYERS_ComponentsG1(AObject, source, *FComponentPics)
                        : graphics->LAYERS_ComponentsROVU_Z1(AObject, source, variant->LayerTypeField, *FComponentPics);
  if (!made) FComponentPics.reset();
}

// Does not consult DrawFilters, so the pictures exist whether or not that setting is on.
void TGClass_DrawLog::CreateFilterPictures(TGClass_VarnikObject& AObject) {
  const TGClass_VarnikObjectGraphics* graphics = VarnikObjectGraphicsOf(*this);
  if (graphics == nullptr) return;
  FWellPics = std::make_unique<TSVO_WellPics>();
  if (!graphics->WELL_CalcFILPics(AObject, kFilterWellVersion, FSignTRC, *FWellPics)) FWellPics.reset();
}

// ---- Layer texts ----

void TGClass_DrawLog::CreateLayerTexts() {
  // Cleared here as well, so each early return below leaves no texts from an earlier call.
  FLayerTexts.reset();
  FSubLayerTexts.reset();
  IElementScaleParams* scale = INFO_GetScaleParams();
  TGClass_VarnikObject* object = LoadedObject();
  const TGClass_VarnikObjectGraphics* graphics = VarnikObjectGraphicsOf(*this);
  const TGClass_LogText* text = TextParams();
  if (scale == nullptr || object == nullptr || graphics == nullptr || text == nullptr) return;
  const TGClass_LogTextMacro* macro = text->LogTextMacro();
  const TGClass_LogTextOptions* options = text->LogTextOptions();
  if (macro == nullptr || options == nullptr) return;
  // On this path the query module gets the macro and the pictures, which may be null. The
  // translation options below are not applied, and no sub-layer texts are made.
  if (ILayerColumnQueries& queries = LayerColumnQueries(); queries.UsesLayerQueryTexts(*this)) {
    FLayerTexts = std::make_unique<TSVO_LayerTexts>();
    if (!queries.CalcLayerTexts(*this, *object, macro->TextMacro(), FLayerPics.get(), *FLayerTexts)) FLayerTexts.reset();
    return;
  }
  ReadObjectSettings();
  FLayerTexts = std::make_unique<TSVO_LayerTexts>();
  // Stays null unless depth-related components are wanted; the calculation below then receives a
  // null pointer for them.
  if (options->DepthRelatedComponents()) FSubLayerTexts = std::make_unique<TSVO_SubLayerTexts>();
  TSVO_TransOpts transOpts{to_UseChar13};
  if (macro->IgnoreBackSlashInDBFields()) transOpts.Include(to_DBBackSlashTag);
  if (macro->IgnoreUnknownFields()) transOpts.Include(to_IgnoreUnknownFields);
  // The angle factor is passed in here because RecalcBoreholeAngle leaves FLayerTexts out.
  graphics->LAYERS_CalculateMacro(*object, nullptr, GetLogDataSourceDesc(), FTextTRC, INFO_UnitSystem(),
                                  scale->RangeFinalFrom(), scale->RangeFinalTo(), scale->AutoRange(), transOpts,
                                  macro->TextMacro(), scale->AngleFactor(), *FLayerTexts, FSubLayerTexts.get());
}

// ---- Merging equal neighbours ----

bool TGClass_DrawLog::EqualLayers(std::int32_t i) const {
  // Compares layer i with the one before it, so i must be at least 1 and below the count of both
  // lists.
  const std::string& text = FLayerTexts->At(i)->TheText;
  const std::string& previousText = FLayerTexts->At(i - 1)->TheText;
  // The table form compares texts only; differing signs or consistencies do not keep its rows
  // apart.
  if (IsTableForm()) return text == previousText;
  const TSVO_LayerPic& layer = *FLayerPics->At(i);
  const TSVO_LayerPic& previous = *FLayerPics->At(i - 1);
  if (!layer.FillSign.EqualWith(previous.FillSign, FLayerPics->BreakProz, FSignMergeTRC)) return false;
  const TGClass_Log* params = LogParams();
  const TGClass_LogGraphic* graphic = params != nullptr ? params->LogGraphic() : nullptr;
  const TGClass_LogSpecialElements* special = graphic != nullptr ? graphic->LogSpecialElements() : nullptr;
  const TGClass_LogPlasticity* plasticity = special != nullptr ? special->LogPlasticity() : nullptr;
  // Consistency separates layers only while plasticity is drawn; otherwise the difference would
  // not be visible.
  if (plasticity != nullptr && plasticity->DrawPlasticity() &&
      !ConsistencyRefsEqual(layer.Konsistenz, previous.Konsistenz))
    return false;
  const TGClass_LogTextOptions* options = TextOptionsParams();
  const bool drawData = options != nullptr && options->DrawData();
  // Texts count only if they are drawn. Two layers with equal signs but the texts "sand" and
  // "silt" merge when DrawData is off and stay apart when it is on.
  return !drawData || text == previousText;
}

// Merges runs of equal layers into their first entry, if the macro's Reduce option is set.
// Component pictures, filters and sub-layer texts are not touched.
void TGClass_DrawLog::ReduceEqualLayers() {
  const TGClass_LogText* text = TextParams();
  if (text == nullptr || text->LogTextMacro() == nullptr || !text->LogTextMacro()->Reduce()) return;
  if (!FLayerPics || !FLayerTexts) return;
  // A null-based table has one text more than pictures: the last text has no picture to merge.
  std::int32_t i = 1;
  // Both counts are read again on each pass because merging shortens the lists. After a merge i
  // stays put, so the next layer meets the same kept one: three equal layers with LG 3, 5 and 8
  // become one, whose LG goes from 3 to 5 to 8.
  while (i < FLayerTexts->Count() && i < FLayerPics->Count()) {
    if (!EqualLayers(i)) {
      ++i;
      continue;
    }
    // Must be copied before the entry is freed. Picture and text are then removed at the same
    // index, which keeps the two lists aligned.
    FLayerPics->At(i - 1)->LG = FLayerPics->At(i)->LG;
    FLayerPics->AtFree(i);
    FLayerTexts->AtFree(i);
  }
}

// ---- Inclination, scale factor and elevations ----

void TGClass_DrawLog::RecalcBoreholeAngle() {
  IElementScaleParams* scale = INFO_GetScaleParams();
  if (scale == nullptr) return;
  // Each list may be null, depending on the kind of column and on what could be calculated.
  const auto recalc = [this](double factor) {
    if (FLayerPics) FLayerPics->RecalcBoreholeAngle(factor);
    if (FComponentPics) FComponentPics->RecalcBoreholeAngle(factor);
    if (FWellPics) FWellPics->RecalcBoreholeAngle(factor);
    if (FSubLayerTexts) FSubLayerTexts->RecalcBoreholeAngle(factor);
  };
  // The two settings are independent. With both on, the lists are recalculated twice, first with
  // the angle factor and then with the scale factor.
  if (scale->UseAngleInGraphic()) recalc(scale->AngleFactor());
  if (scale->UseFactor()) recalc(scale->ScaleFactor());
}

void TGClass_DrawLog::CalcElevations(double MaxElevation) {
  if (DATA_GetObject() == nullptr) return;
  // The distance of this object below the given maximum: 120 against an elevation of 112.5 gives
  // 7.5. An object at the maximum gets 0, and then no empty text is inserted.
  const double offset = MaxElevation - DATA_GetElevation();
  if (FLayerPics) FLayerPics->RecalcElevation(offset);
  // The empty top picture gets an empty text: texts and pictures stay aligned by index.
  if (FLayerTexts && offset > 0) FLayerTexts->AtInsert(0, new TSVO_LayerText(-1, nullptr));
  // These lists are shifted by the same offset as the layer pictures, so that they stay level with
  // them.
  if (FComponentPics) FComponentPics->RecalcElevation(offset);
  if (FWellPics) FWellPics->RecalcElevation(offset);
  if (FSubLayerTexts) FSubLayerTexts->RecalcElevation(offset);
}

}  // namespace varnik
