// The layer preview graphic: built, bound to an object and a layer table, redrawn per record.
#include "drawings/logs/LayerPreview.h"

#include <exception>
#include <memory>

#include "core/app/MethodList.h"
#include "core/app/VarnikConfig.h"
#include "core/text/TextCase.h"
#include "core/util/FileFunctions.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "drawings/logs/LayerColumn.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/logs/ScaleParams.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "objects/location/ObjectsCache.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

constexpr std::int32_t kPageWidth = 200, kPageHeight = 202;
constexpr TColorRef kBackground = 0x00FFFFFE;  // red 254, green 255, blue 255
constexpr const char* kTemplateFile = "LAYERPREVIEW.VLO";

void Centre(TGClass_GraphicElementar& AElement) {
  if (TGClass_GraphicBasic* basic = AElement.BasicRecord()) basic->SetAnchorType(at_Center);
}

TGClass_SObjectFrame* FirstFrame(const TGClass_Graphic& AGraphic) {
  const TGClass_GraphicObjects* objects = AGraphic.GraphicObjects();
  for (std::int32_t i = 0; objects != nullptr && i < objects->Count(); ++i) {
    TG_Varnik* element = objects->ElementAt(i);
    if (element != nullptr && ElementIdent(*element) == GLOT_SObjectFrame)
      if (auto* frame = dynamic_cast<TGClass_SObjectFrame*>(element)) return frame;
  }
  return nullptr;
}

// The frame's first layer column whose element name is AName (ignoring case); any name when
// AName is null.
TGClass_DrawLog* ColumnOf(const TGClass_SObjectFrame& AFrame, const std::string_view* AName) {
  const TGClass_GraphicObjects* children = GroupObjectsOf(AFrame);
  for (std::int32_t i = 0; children != nullptr && i < children->Count(); ++i) {
    TG_Varnik* child = children->ElementAt(i);
    if (child == nullptr || ElementIdent(*child) != GLOT_DrawLog) continue;
    auto* column = dynamic_cast<TGClass_DrawLog*>(child);
    if (column != nullptr && (AName == nullptr || SameTextAscii(column->ElementName(), *AName))) return column;
  }
  return nullptr;
}

void SetTextTranslation(TGClass_DrawLog& AColumn, std::int32_t ATranslationID) {
  TGClass_LogText* text = AColumn.TextParams();
  if (TGClass_LogTextOptions* options = text != nullptr ? text->LogTextOptions() : nullptr)
    options->SetTextTRC(static_cast<std::uint8_t>(ATranslationID));
}

// The template layout, when it loads; else none.
std::unique_ptr<TGClass_Graphic> LoadTemplate() {
  const std::string folder = SystemLibraryFolder();
  if (folder.empty()) return nullptr;
  const std::string fileName = IncludeTrailingPathDelimiter(folder) + kTemplateFile;
  if (!FileExists(fileName)) return nullptr;
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  try {
    graphic->LoadFromFileExt(fileName);
  } catch (const std::exception&) {
    return nullptr;
  }
  return graphic;
}

}  // namespace

void LayerPreview_Prepare(TGClass_Graphic& AGraphic) {
  TGClass_GraphicObjects* objects = AGraphic.GraphicObjects();
  if (objects == nullptr) return;
  objects->FreeAll();
  AGraphic.SetNewPage(kPageWidth, kPageHeight);
  const std::uint8_t layer = AGraphic.ActLayer();

  auto sign = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
  sign->SetBrushSign(1, kBackground);
  if (TGClass_Line* outline = sign->OutLine()) outline->SetStyle(0);
  if (auto* background =
          AsGraphicElement(AGraphic.OBJECTS_AddRectangle(*objects, 0, -5, kPageWidth, 206, layer, sign.get())))
    Centre(*background);

  auto* frame = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_SObjectFrame>(objects));
  frame->AfterInsert(200, 200, 0, layer);
  Centre(*frame);
  if (TGClass_GraphicObjects* children = GroupObjectsOf(*frame)) {
    auto* column = children->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawLog>(children));
    column->SetElementPosition(15, 0, 200, 200);
    column->SetLayer(layer);
    Centre(*column);
  }
  AGraphic.CalcAllDraw();
}

void LayerPreview_Init(TGClass_Graphic& AGraphic, const TGClass_VarnikObject& AVarnikObject,
                       std::string_view ADrawTableDescriptor, std::int32_t ATranslationID) {
  const std::unique_ptr<TGClass_Graphic> templateGraphic = LoadTemplate();
  const TGClass_SObjectFrame* templateFrame = templateGraphic != nullptr ? FirstFrame(*templateGraphic) : nullptr;
  const TGClass_DrawLog* templateColumn =
      templateFrame != nullptr ? ColumnOf(*templateFrame, &ADrawTableDescriptor) : nullptr;

  TGClass_SObjectFrame* frame = FirstFrame(AGraphic);
  if (frame == nullptr) return;
  if (TGClass_SObjectFrameParams* params = frame->FrameParams())
    if (TGClass_ScaleParams* scale = params->ScaleParams()) {
      scale->SetAutoScale(false);
      scale->SetScale(100);
    }
  if (TGClass_DrawLog* column = ColumnOf(*frame, nullptr))
    column->LayerPreview_Init(AVarnikObject.ObjectDescriptor(), ADrawTableDescriptor,
                              static_cast<std::uint8_t>(ATranslationID), templateColumn);

  TGClass_VarnikObjectsCache* cache = frame->ObjectsCache();
  if (cache != nullptr) {
    cache->ClearCache();
    try {
      std::unique_ptr<TGClass_VarnikObject> object = TGClass_VarnikObject::Graphic_Create(&AGraphic);
      const TGClass_ObjectTypeDefinitions* definitions = AVarnikObject.VarnikObjectDefinitions();
      if (object != nullptr && definitions != nullptr) {
        object->RUNTIME_Initialisation(AVarnikObject.ProjectID(), AVarnikObject.ObjectID(), *definitions,
                                       AVarnikObject.ObjectDescriptor());
        cache->AddRuntimeFrameVarnikObject(std::move(object));
      }
      frame->FrameParams()->SetConnectionType(ZORCon_Data);
      frame->DATA_ConnectToDrawElements();
    } catch (const std::exception&) {
      cache->ClearCache();
    }
  }
  AGraphic.CalcAllDraw();
}

void LayerPreview_Change(TGClass_Graphic& AGraphic, const TGClass_VarnikObject& AVarnikObject,
                         std::string_view ADataTableDescriptor, std::string_view ADrawTableDescriptor,
                         const TG_Varnik* AUGLLayers, std::int32_t ARecordIndex, std::int32_t ATranslationID) {
  TGClass_SObjectFrame* frame = FirstFrame(AGraphic);
  if (frame == nullptr) return;
  // Released on every way out, an error's too.
  const TLongActionTokenScope token;
  auto* object = dynamic_cast<TGClass_VarnikObject*>(frame->DATA_GetObject(0));
  TGClass_DrawLog* column = ColumnOf(*frame, nullptr);
  if (object != nullptr && column != nullptr) {
    SetTextTranslation(*column, ATranslationID);
    const double layerHeight = (AGraphic.GetPageSizeY() - 2) / 100.0;
    object->LAYERS_LayerPreview_Change(AVarnikObject, ADataTableDescriptor, ADrawTableDescriptor, AUGLLayers,
                                       ARecordIndex, layerHeight);
    frame->CALC_CreateAllPictures();
  }
  AGraphic.CalcAllDraw();
}

std::string LayerPreview_GetMacro(TGClass_Graphic& AGraphic, std::int32_t ATranslationID) {
  TGClass_SObjectFrame* frame = FirstFrame(AGraphic);
  TGClass_DrawLog* column = frame != nullptr ? ColumnOf(*frame, nullptr) : nullptr;
  if (column == nullptr) return {};
  SetTextTranslation(*column, ATranslationID);
  column->PrepareCalculation(TWO_System::CreatePage(AGraphic.GetPageSizeX(), AGraphic.GetPageSizeY()));
  TGClass_LogText* text = column->TextParams();
  const TGClass_LogTextMacro* macro = text != nullptr ? text->LogTextMacro() : nullptr;
  return macro != nullptr ? macro->TextMacro() : std::string();
}

}  // namespace varnik
