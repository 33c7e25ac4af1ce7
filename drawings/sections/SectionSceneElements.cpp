// The section-wide scene elements after every placement: the ground-level line through the
// frames' tops, the distance ruler's texts, the horizontal scale's denominator and unit, the
// legend's extent; and the section's legend items gathered from its frames.
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "core/net/CoordinateService.h"
#include "core/text/NumberText.h"
#include "core/util/WrappingArithmetic.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/sections/SectionHorScale.h"
#include "drawings/sections/SectionLine.h"
#include "drawings/sections/SectionModel.h"
#include "drawings/sections/SectionObjectInfo.h"
#include "drawings/sections/SectionObjects.h"
#include "drawings/sections/SectionScenes.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/styles/PointLists.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/TableCatalogues.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// Calculated location-type variables the ruler's macro can use.
constexpr std::uint32_t kVarDistance = 74, kVarObjectDistance = 78, kVarProjectionDistance = 80;
// Start and end of a section with one object are this far apart.
constexpr std::int32_t kSingleObjectWidth = 10;

// One row of the legend table: the item type to collect and the scene kinds whose elements are
// asked for it. BuildLegendItems works through the rows in order, so their order is that of the
// groups in the legend.
struct TLegendGroup {
  TLegendItemType ItemType;
  TGL_OTypes ElementTypes;
};

// The scene's kind and its name ident together are the key under which an object's frame holds the
// element.
TGClass_GraphicElementar* SceneElementIn(const TGClass_SectionObject& AObject, const TGClass_SectionScene& AScene) {
  // Must come first, because ObjectFrame is used below without a test of its own.
  if (!AObject.CanUsedForConstruction()) return nullptr;
  const TGClass_GraphicObjects* elements = AObject.ObjectFrame->GroupObjects();
  if (elements == nullptr) return nullptr;
  // Finding nothing and finding an element of another class both end as null.
  return dynamic_cast<TGClass_GraphicElementar*>(
      elements->FindByName(AScene.SceneObjectType(), AScene.SceneElementNameIdent()));
}

// Above the columns the element ends at the highest column top, below it starts at the lowest end.
std::int32_t SceneYPos(const TGClass_Section& ASection, const TGClass_SectionScene& AScene, std::int32_t AHeight) {
  // Y grows downwards. Below the columns, an inner height of 1500 and an offset of 20 put the top
  // at 1520. Above them, a highest top of 100, an offset of -10 and a height of 50 give 40, so the
  // element covers 40 to 90.
  if (AScene.SectionSceneYPosition() == ssyp_bottom) return WrapAdd(ASection.FSectionInnerHeight, AScene.OffsetY());
  return WrapSub(WrapAdd(ASection.FMinElementY, AScene.OffsetY()), AHeight);
}

}  // namespace

// Searches from the last object backwards, and where that one is unusable or has no such element,
// the one before it counts. The section-wide calculations below change just this one element for a
// scene.
TGClass_GraphicElementar* TGClass_Section::FindLastSceneElement(const TGClass_SectionScene& AScene) const {
  const TGClass_SectionObjects* objects = SectionObjects();
  if (objects == nullptr) return nullptr;
  for (std::int32_t i = objects->ObjectCount() - 1; i >= 0; --i) {
    const TGClass_SectionObject* object = objects->ObjectAt(i);
    if (object == nullptr) continue;
    if (TGClass_GraphicElementar* element = SceneElementIn(*object, AScene)) return element;
  }
  return nullptr;
}

namespace {

// Start and End of the objects on the line, End one centimetre on when they meet.
void SectionStartEnd(const TGClass_Section& ASection, std::int32_t& Start, std::int32_t& End) {
  Start = 0;
  End = 0;
  // Without an object list both stay 0 and the result is 0 to 10. A start and end both at 250 give
  // 250 to 260, so a section-wide element does not collapse to no width.
  if (const TGClass_SectionObjects* objects = ASection.SectionObjects()) objects->GetObjectsStartEnd(Start, End);
  if (Start == End) End = WrapAdd(Start, kSingleObjectWidth);
}

// Each visible scene of AType with an element: the old extent refreshed, the element changed by
// AChange, then calculated again.
void ForEachSceneElement(const TGClass_Section& ASection, TGL_OType AType,
                         const std::function<void(TGClass_SectionScene&, TGClass_GraphicElementar&)>& AChange) {
  const TGClass_SectionScenes* scenes = ASection.SectionScenes();
  if (scenes == nullptr) return;
  IVarnikGraphic* graphic = ASection.Graphic();
  for (std::int32_t i = 0; i < scenes->SceneCount(); ++i) {
    TGClass_SectionScene* scene = scenes->SceneAt(i);
    // A hidden scene's element is passed over and keeps its last state, so the calculation has to
    // run again once the scene is shown.
    if (scene == nullptr || !scene->Visible() || scene->SceneObjectType() != AType) continue;
    TGClass_GraphicElementar* element = ASection.FindLastSceneElement(*scene);
    if (element == nullptr) continue;
    // Has to come before AChange and CalcDrawDC: it records the area of the old picture, which
    // could otherwise remain on screen once the element has moved.
    if (graphic != nullptr) graphic->AddToUpdateRectangle(element->ScreenRefreshRectangle);
    AChange(*scene, *element);
    // Runs even when AChange gave up early, since the callback has no way to report that.
    element->CalcDrawDC();
  }
}

// AVisit receives the index in the whole object list, not a count of the usable ones;
// ObjectInfoText needs it in that form to look up the next object.
template <typename F>
void ForEachUsableObject(const TGClass_Section& ASection, F&& AVisit) {
  const TGClass_SectionObjects* objects = ASection.SectionObjects();
  if (objects == nullptr) return;
  for (std::int32_t i = 0; i < objects->ObjectCount(); ++i) {
    TGClass_SectionObject* object = objects->ObjectAt(i);
    if (object != nullptr && object->CanUsedForConstruction()) AVisit(i, *object);
  }
}

// The ruler's text of one object: its macro against the frame's location object, with the
// distances to the next object on the line.
std::string ObjectInfoText(const TGClass_SectionObjects& AObjects, std::int32_t AIndex,
                           const TGClass_SectionObject& AObject, const TGClass_SectionObjectInfoOptions& AOptions) {
  // The cache entry is the frame's first data object; the macro runs on the location object it holds.
  auto* location = dynamic_cast<TGClass_VarnikObject*>(AObject.ObjectFrame->DATA_GetObject(0));
  // The caller still adds the empty text, so the ruler keeps an entry at this object's position.
  if (location == nullptr) return {};
  TLTO_CalculatedLocTypeVars vars;
  // The last object has no successor. Its two distances are then set to empty text explicitly, as
  // the projection distance is for an object that is not projected.
  const TGClass_SectionObject* next = AObjects.FindNextObjectInSection(AIndex);
  // The difference of the start distances along the section, so 120 and 200 give 80; the next
  // variable takes the distance between the two objects themselves, which can differ from it.
  vars.SetValue(kVarDistance, next != nullptr ? FloatToStrLocal12(next->StartDistance - AObject.StartDistance) : "");
  vars.SetValue(kVarObjectDistance, next != nullptr ? FloatToStrLocal12(AObject.CalcDistanceBetween(*next)) : "");
  vars.SetValue(kVarProjectionDistance, AObject.GetPositionType() == spt_projection
                                            ? FloatToStrLocal12(AObject.GetProjectionDistance())
                                            : "");
  return location->TRANSLATE_GeneralData(AOptions.TextMacro(), AOptions.TranslateTRC(), CurrentUnitSystem(), &vars,
                                         TSVO_TransOpts{});
}

}  // namespace

// Uses PapX and PapY of the objects, so it must run after they are placed. The points follow the
// order of the object list, and an unusable object leaves no gap: the line joins its neighbours
// directly.
void TGClass_Section::CalcGroundLevelLines() {
  ForEachSceneElement(*this, GLOT_DrawPolyLine, [this](TGClass_SectionScene&, TGClass_GraphicElementar& AElement) {
    auto* line = dynamic_cast<TGClass_DrawPolyLine*>(&AElement);
    TGClass_PolyPoints* points = line != nullptr ? line->PolyPoints() : nullptr;
    if (points == nullptr) return;
    // Without this, each recalculation would append the same points once more.
    points->Clear();
    ForEachUsableObject(*this, [points](std::int32_t, const TGClass_SectionObject& AObject) {
      points->AddSimplePoint(AObject.PapX, AObject.PapY);
    });
  });
}

// Rebuilds the ruler from scratch: its extent from the section's start and end, then one text for
// each usable object at that object's PapX. Start and end are found once, as they are the same for
// all ruler scenes.
void TGClass_Section::CalcObjectInfoScenes() {
  std::int32_t start = 0, end = 0;
  SectionStartEnd(*this, start, end);
  ForEachSceneElement(*this, GLOT_DrawSectionObjectInfo,
                      [&](TGClass_SectionScene& AScene, TGClass_GraphicElementar& AElement) {
    auto* ruler = dynamic_cast<TGClass_DrawSectionObjectInfo*>(&AElement);
    const TGClass_SectionObjectInfo* info = ruler != nullptr ? ruler->SectionObjectInfo() : nullptr;
    const TGClass_SectionObjectInfoOptions* options = info != nullptr ? info->SectionObjectInfoOptions() : nullptr;
    TGClass_SectionObjectTexts* texts = info != nullptr ? info->SectionObjectTexts() : nullptr;
    TGClass_GraphicBasic* basic = AElement.GetBasic();
    // All parts are tested before the first change, so an element that lacks one keeps its old
    // texts and extent.
    if (options == nullptr || texts == nullptr || basic == nullptr) return;
    texts->Clear();
    // Offsets shift each end on its own: a section from 100 to 900 with offsets -20 and 30 gives a
    // ruler from 80 to 930.
    basic->SetXPos(WrapAdd(start, options->TextLineStartOffsetX()));
    basic->SetXRight(WrapAdd(end, options->TextLineEndOffsetX()));
    basic->SetYPos(SceneYPos(*this, AScene, AScene.UserHeight()));
    basic->SetYWide(AScene.UserHeight());
    // The object list exists at this point, because the element at hand was found through it.
    const TGClass_SectionObjects& objects = *SectionObjects();
    ForEachUsableObject(*this, [&](std::int32_t AIndex, const TGClass_SectionObject& AObject) {
      texts->AddText(AObject.PapX, ObjectInfoText(objects, AIndex, AObject, *options));
    });
  });
}

// An empty result is the signal for CalcHorScaleScenes to switch to a manual unit. It comes back
// without parameters, in another coordinate mode or with EPSG code 0, and an empty symbol from the
// lookup has the same effect.
std::string TGClass_Section::GetSectionUnitName() const {
  const TGClass_SectionParams* params = SectionParams();
  if (params == nullptr || params->GetCoordinateHandlingMode() != chm_UseEPSG || params->EPSG() == 0) return {};
  return GetEPSGUnitSymbol(params->EPSG());
}

// Works on two sets of parameters: those of the element, which is drawn, and those of the scene's
// own object. Both receive the unit, while the scale itself and the extent go to the element
// alone.
void TGClass_Section::CalcHorScaleScenes() {
  const std::string unit = GetSectionUnitName();
  const TGClass_SectionParams* params = SectionParams();
  const std::int32_t epsg = params != nullptr ? params->EPSG() : 0;
  std::int32_t start = 0, end = 0;
  SectionStartEnd(*this, start, end);
  ForEachSceneElement(*this, GLOT_DrawSectionHorScale,
                      [&](TGClass_SectionScene& AScene, TGClass_GraphicElementar& AElement) {
    auto* scale = dynamic_cast<TGClass_DrawSectionHorScale*>(&AElement);
    const TGClass_SectionHorScale* elementParams = scale != nullptr ? scale->SectionHorScale() : nullptr;
    TGClass_SectionHorScalePosition* position =
        elementParams != nullptr ? elementParams->SectionHorScalePosition() : nullptr;
    TGClass_SectionHorScaleGraphic* graphic = elementParams != nullptr ? elementParams->SectionHorScaleGraphic() : nullptr;
    TGClass_GraphicBasic* basic = AElement.GetBasic();
    if (position == nullptr || graphic == nullptr || basic == nullptr) return;
    position->SetSectionHorScale(HorizontalScale());
    const auto* sceneParams = dynamic_cast<const TGClass_SectionHorScale*>(AScene.SceneObject());
    TGClass_SectionHorScaleGraphic* sceneGraphic =
        sceneParams != nullptr ? sceneParams->SectionHorScaleGraphic() : nullptr;
    // Without a unit only the type changes. The stored symbol is left alone, so a symbol entered
    // by hand is not overwritten.
    if (unit.empty()) {
      if (sceneGraphic != nullptr) sceneGraphic->SetUnitType(shscalelu_manual);
      graphic->SetUnitType(shscalelu_manual);
    } else {
      if (sceneGraphic != nullptr) {
        sceneGraphic->SetUnitType(shscalelu_auto);
        sceneGraphic->SetUnitSymbol(unit);
        sceneGraphic->SectionEPSG = epsg;
      }
      graphic->SetUnitType(shscalelu_auto);
      graphic->SetUnitSymbol(unit);
    }
    basic->SetXPos(WrapAdd(start, position->StartOffsetX()));
    basic->SetXRight(WrapAdd(end, position->EndOffsetX()));
    // The height follows from the graphic's own parts and not from the scene's UserHeight: a
    // rectangle of 10 and ticks of 5 give 60. It must be known before the next line, since
    // SceneYPos subtracts it for a scene above the columns.
    const std::int32_t height = WrapAdd(WrapAdd(graphic->RectangleHeight(), graphic->TickLength()), 45);
    basic->SetYPos(SceneYPos(*this, AScene, height));
    basic->SetYWide(height);
  });
}

// Sets the left, right and upper edge. UserHeight enters only into the upper edge of a legend
// above the columns; YWide is not written here.
void TGClass_Section::CalcLegendScenes() {
  std::int32_t start = 0, end = 0;
  SectionStartEnd(*this, start, end);
  ForEachSceneElement(*this, GLOT_DrawGraphicLegend,
                      [&](TGClass_SectionScene& AScene, TGClass_GraphicElementar& AElement) {
    const auto* legend = dynamic_cast<const TGClass_GraphicLegend*>(AScene.SceneObject());
    TGClass_GraphicBasic* basic = AElement.GetBasic();
    if (legend == nullptr || basic == nullptr) return;
    basic->SetXPos(WrapAdd(start, legend->LegendStartOffsetX()));
    basic->SetXRight(WrapAdd(end, legend->LegendEndOffsetX()));
    basic->SetYPos(SceneYPos(*this, AScene, AScene.UserHeight()));
  });
}

void TGClass_Section::BuildLegendItems() {
  TGClass_LegendItems* items = LegendItems();
  if (items == nullptr) return;
  // Cleared before the scenes are looked up, so a section without scenes ends with an empty legend
  // and not with the previous one.
  items->Clear();
  const TGClass_SectionScenes* scenes = SectionScenes();
  if (scenes == nullptr) return;
  static const TLegendGroup kGroups[] = {
      {legit_LayerMainSign, {GLOT_DrawLog}},
      {legit_LayerSubSign, {GLOT_DrawLog}},
      {legit_LayerComponent, {GLOT_DrawLog}},
      {legit_Consistency, {GLOT_DrawLog, GLOT_DrawSymbolLog}},
      {legit_MeasurementPoint, {GLOT_DrawLog}},
      {legit_Samples, {GLOT_DrawSamples}},
      {legit_Groundwater, {GLOT_DrawGWater}},
  };
  // A scene's elements in object order, found once for the five groups of the layer column.
  std::vector<std::optional<std::vector<TGClass_GraphicElementar*>>> sceneElements(
      static_cast<std::size_t>(std::max(scenes->SceneCount(), 0)));
  // The optional separates a scene not searched yet from one searched without result, so an empty
  // result is not looked for again. The outer vector has its full size from the start, which keeps
  // the returned references valid.
  const auto elementsOf = [&](std::int32_t ASceneIndex, const TGClass_SectionScene& AScene)
      -> const std::vector<TGClass_GraphicElementar*>& {
    std::optional<std::vector<TGClass_GraphicElementar*>>& found = sceneElements[static_cast<std::size_t>(ASceneIndex)];
    if (!found) {
      found.emplace();
      ForEachUsableObject(*this, [&](std::int32_t, const TGClass_SectionObject& AObject) {
        if (TGClass_GraphicElementar* element = SceneElementIn(AObject, AScene)) found->push_back(element);
      });
    }
    return *found;
  };
  auto group = TG_Varnik::CreateRoot<TGClass_LegendItems>();
  for (const TLegendGroup& legendGroup : kGroups) {
    const TLegendItemTypes itemTypes{legendGroup.ItemType};
    for (std::int32_t i = 0; i < scenes->SceneCount(); ++i) {
      const TGClass_SectionScene* scene = scenes->SceneAt(i);
      // Hidden scenes contribute nothing, so showing or hiding a scene can change the legend.
      if (scene == nullptr || !scene->Visible() || !legendGroup.ElementTypes.Contains(scene->SceneObjectType())) continue;
      for (TGClass_GraphicElementar* element : elementsOf(i, *scene)) element->LEGEND_CollectItems(itemTypes, *group);
    }
    // Compacted before it is appended, one group at a time; the section's own list is not
    // compacted here.
    group->Compact();
    items->AppendItems(*group);
  }
}

}  // namespace varnik
