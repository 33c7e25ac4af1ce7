// The section's object frames: one drawing layer per object on the line, exactly one frame on
// it, one element per scene the object shows; the change sequence that keeps them in step with
// the objects and scenes, the start, stop and finish of the section work, and breaking off.
#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "core/app/MethodList.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ProjectDefinitions.h"
#include "core/model/ValueLists.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "drawings/logs/DepthScale.h"
#include "drawings/logs/DepthScaleParams.h"
#include "drawings/logs/LayerColumn.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/logs/ScaleParams.h"
#include "drawings/sections/SectionLine.h"
#include "drawings/sections/SectionModel.h"
#include "drawings/sections/SectionObjects.h"
#include "drawings/sections/SectionScenes.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/styles/LineStyles.h"
#include "model/documents/DocumentStructure.h"
#include "objects/location/ObjectsCache.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"

namespace varnik {

namespace {

// Brings the drawing back in step after a change to the section. SectionObjectsChanged is the way
// in: CheckSectionObjects first updates layers, frames, loaded data and elements, then
// SectionDimensionChanged calculates their places. Elements are found again by kind and scene name
// ident, so those still wanted survive a rebuild. FWorkStarted guards starting, stopping and
// breaking off, and the link setting decides whether frames refer to their objects or hold the
// data themselves.
constexpr std::uint16_t kStyleSectionElement = TGClass_GraphicBasic::kStyleFixed;

struct TSceneElementClass {
  TGL_OType Kind;
  std::uint16_t ClassID;
};

// The element class built for each scene kind, through the class registry. Chart scenes build
// none while their class is a placeholder: the scene itself stays stored as it is.
constexpr std::array<TSceneElementClass, 14> kSceneElementClasses{{
    {GLOT_DrawLog, 178},
    {GLOT_DrawWell, 264},
    {GLOT_DrawDepthScale, 228},
    {GLOT_DrawGWater, 279},
    {GLOT_DrawSamples, 262},
    {GLOT_DrawVarText, 209},
    {GLOT_DrawPolyLine, 115},
    {GLOT_DrawDataSequence, 138},
    {GLOT_DrawSymbol, 145},
    {GLOT_DrawSymbolLog, 199},
    {GLOT_DrawSectionHorScale, 1321},
    {GLOT_DrawGraphicLegend, 485},
    {GLOT_DrawSectionObjectInfo, 850},
    {GLOT_DrawReport, 250},
}};

// Null for a kind without an element class, and such a scene then builds nothing. The result
// points into the static table and is not to be freed.
const TSceneElementClass* ElementClassOf(TGL_OType AKind) {
  for (const TSceneElementClass& entry : kSceneElementClasses)
    if (entry.Kind == AKind) return &entry;
  return nullptr;
}

// These kinds are drawn for the section as a whole; at break-off those that are kept leave the
// frame and become plain elements.
bool IsSectionWideKind(std::uint16_t AIdent) {
  return AIdent == GLOT_DrawSectionObjectInfo || AIdent == GLOT_DrawGraphicLegend ||
         AIdent == GLOT_DrawSectionHorScale || AIdent == GLOT_DrawPolyLine;
}

TGClass_Databases& Databases() {
  TGClass_Databases* databases = ConfiguredDatabases();
  if (databases == nullptr) throw EVarnikError::CreateRes(2354);
  return *databases;
}

// The scene object copied into the element's parameters (the full object).
void CopySceneObject(TGClass_GraphicElementar& AElement, const TG_Varnik& ASceneObject) {
  // A ground level line hands over its line style and its curve one by one. Any other scene object
  // leaves the polyline as it was built.
  if (auto* polyLine = dynamic_cast<TGClass_DrawPolyLine*>(&AElement)) {
    const auto* groundLevel = dynamic_cast<const TGClass_SectionGroundLevel*>(&ASceneObject);
    if (groundLevel == nullptr) return;
    if (polyLine->GetOutLine() != nullptr) polyLine->GetOutLine()->AssignClass(groundLevel->LineStyle());
    if (polyLine->PolyCurve() != nullptr) polyLine->PolyCurve()->AssignClass(groundLevel->PolyCurve());
    return;
  }
  const TG_Varnik* source = &ASceneObject;
  // A symbol scene wraps the symbol, and the element needs the wrapped one. Parameters are copied
  // only between objects of exactly the same class; otherwise the element keeps its own.
  if (const auto* symbol = dynamic_cast<const TGClass_SectionSymbol*>(&ASceneObject)) source = symbol->GraphicSymbol();
  TG_Varnik* target = ChildOf(AElement, TGClass_GraphicElementar::GraphicPropertiesIdent);
  if (source != nullptr && target != nullptr && target->IsExactly(source->VarnikClass())) target->AssignClass(source);
  if (auto* log = dynamic_cast<TGClass_DrawLog*>(&AElement)) {
    const TGClass_Log* params = log->LogParams();
    const TGClass_LogGraphic* graphic = params != nullptr ? params->LogGraphic() : nullptr;
    // Goes together with LogBaseOffset in the calculation, which for draw type 0 or a missing
    // graphic adds another half of TRCBSWide to this base.
    log->SetBasePX(graphic != nullptr && graphic->DrawType() != 0 ? 50 : log->TRCBSWide / 2);
  }
}

// The frame's elements as plain drawing elements on the graphic's active layer.
void CopyAsPlainElements(IVarnikGraphic& AGraphic, TGClass_GraphicElementar& AElement) {
  TGClass_GraphicObjects* objects = AGraphic.GraphicObjects();
  if (objects == nullptr) return;
  AElement.DRAW_GetElementList(*objects, TWO_System::CreatePage(AGraphic.GetPageSizeX(), AGraphic.GetPageSizeY()),
                               AGraphic.LAYER_Active());
}

// A pass of the graphic, or the one already running.
void JoinGraphicPass(std::optional<TGClass_Graphic::TPass>& APass, IVarnikGraphic* AGraphic) {
  // A graphic of another class, or none, leaves the pass empty, and the work runs without one.
  if (auto* graphic = dynamic_cast<TGClass_Graphic*>(AGraphic)) APass.emplace(*graphic);
}

}  // namespace

// ---- The change sequence ----

// The frames' elements are built, placed and calculated again after the page is fitted: one pass
// of the graphic, so that a name text is produced once and a layer column reads its object's
// settings once. Each frame's object is loaded before any of its elements calculates.
void TGClass_Section::SectionObjectsChanged(TSectionObjectsChangeFlag ChangeFlag) {
  // Declared first so that the pass outlives both calls below; SectionDimensionChanged then joins
  // it.
  std::optional<TGClass_Graphic::TPass> pass;
  JoinGraphicPass(pass, Graphic());
  CheckSectionObjects(ChangeFlag);
  SectionDimensionChanged(ChangeFlag);
}

void TGClass_Section::SectionDimensionChanged(TSectionObjectsChangeFlag ChangeFlag) {
  std::optional<TGClass_Graphic::TPass> pass;
  JoinGraphicPass(pass, Graphic());
  CalculateSection();
  IVarnikGraphic* graphic = Graphic();
  if (graphic == nullptr) return;
  // Starting the work rebuilds the section from what is stored, so this step does not mark the
  // document as changed then.
  if (ChangeFlag != socfl_SectionStart) graphic->MarkChanged();
  graphic->PostRefreshNotification();
}

void TGClass_Section::CheckSectionObjects(TSectionObjectsChangeFlag ChangeFlag) {
  IVarnikGraphic* graphic = Graphic();
  if (graphic == nullptr) return;
  // Given back also when a frame's object cannot be loaded.
  TLongActionTokenScope token;
  // The handlers point at frame elements that may be freed below, so they are cleared first; each
  // scene then takes the first element found or built for it.
  if (TGClass_SectionScenes* scenes = SectionScenes()) scenes->ResetFrameInfoHandler();
  CalcObjectOrder();
  TGClass_SectionObjects* objects = SectionObjects();
  for (std::int32_t i = 0; objects != nullptr && i < objects->ObjectCount(); ++i) {
    TGClass_SectionObject* object = objects->ObjectAt(i);
    if (!object->IsOnLine()) {
      CheckRemoveGraphicObjects(*object);
      continue;
    }
    // Old elements could still match the loaded scenes by name and be kept, so the layer is
    // removed first and everything is built anew.
    if (ChangeFlag == socfl_ScenesLoaded) CheckRemoveGraphicObjects(*object);
    // The layer comes before the frame, which is searched for and created under the layer's
    // number.
    CheckSectionObjectLayer(*object);
    RefreshObjectFrame(*object, ChangeFlag);
  }
  graphic->SetGraphicObjectsSortIDsByOrder();
  BuildLegendItems();
}

void TGClass_Section::RefreshObjectFrame(TGClass_SectionObject& ASectionObject, TSectionObjectsChangeFlag ChangeFlag) {
  if (Graphic() == nullptr || GetParentGraphicObjects() == nullptr || GetParentGraphicPage() == nullptr) return;
  bool changed = CheckObjectFrame(ASectionObject);
  // The load stands to the left of the or, so that it runs even when the frame is new and changed
  // is already true. Break-off works with what is cached.
  if (ChangeFlag != socfl_BreakOff) changed = LoadObjectFrameData(ASectionObject, ChangeFlag) || changed;
  changed = changed || ChangeFlag == socfl_RecalcAllObjects || ChangeFlag == socfl_ScenesChanged ||
            ChangeFlag == socfl_ScenesLoaded;
  BuildObjectFrameElements(ASectionObject, ChangeFlag, changed);
}

bool TGClass_Section::CheckObjectFrame(TGClass_SectionObject& ASectionObject) {
  IVarnikGraphic* graphic = Graphic();
  TGClass_GraphicObjects* elements = GetParentGraphicObjects();
  const std::int32_t layer = ASectionObject.GraphicLayerID();
  TGClass_GraphicObjects::TCollector frames;
  elements->CollectObjects(frames, GLOT_SObjectFrame, layer);
  // Exactly one frame is reused, with false as the result. None, several or one of another class
  // empties the whole layer and starts again, so duplicates do not remain.
  if (frames.size() == 1) {
    if (auto* frame = dynamic_cast<TGClass_SObjectFrame*>(frames.front())) {
      ASectionObject.ObjectFrame = frame;
      return false;
    }
  }
  graphic->OBJECTS_DeleteByLayer(layer);
  auto frame = TG_Varnik::CreateWithParent<TGClass_SObjectFrame>(elements);
  frame->SetLayer(static_cast<std::uint8_t>(layer));
  frame->AddStyle(kStyleSectionElement);
  frame->SetElementPosition(0, 0, graphic->GetPageSizeX(), 2 * graphic->GetPageSizeY());
  // The list takes over the frame; the section object keeps a plain pointer, which must be reset
  // when the layer's contents are deleted.
  ASectionObject.ObjectFrame = elements->InsertItem(std::move(frame));
  return true;
}

// Returns true only when an object was loaded anew. A frame that already holds its object gives
// false, and so does an object whose project is not in the list.
bool TGClass_Section::LoadObjectFrameData(TGClass_SectionObject& ASectionObject, TSectionObjectsChangeFlag ChangeFlag) {
  TLongActionTokenScope token;
  IVarnikGraphic* graphic = Graphic();
  TGClass_SObjectFrame* frame = ASectionObject.ObjectFrame;
  TGClass_SObjectFrameParams* frameParams = frame != nullptr ? frame->FrameParams() : nullptr;
  TGClass_VarnikObjectsCache* cache = frame != nullptr ? frame->ObjectsCache() : nullptr;
  const TGClass_SectionParams* params = SectionParams();
  if (graphic == nullptr || frameParams == nullptr || cache == nullptr || params == nullptr) return false;
  const bool link = params->LinkToObjects();
  // Going from stored data to a link drops the cached object, so that it is loaded again as a
  // linked one. Going the other way changes the type and keeps the object at hand.
  if (frameParams->ConnectionType() == ZORCon_Data && link)
    cache->ClearCache();
  else if (frameParams->ConnectionType() != ZORCon_Data && !link)
    frameParams->SetConnectionType(ZORCon_Data);
  TGClass_ProjectList* projects = ProjectList();
  TGClass_ProjectParams* project = projects != nullptr ? projects->FindProjectParams(ASectionObject.ProjectID()) : nullptr;
  if (project == nullptr) return false;
  if (ChangeFlag == socfl_RefreshObjectData) cache->ClearCache();
  const TGClass_LoadedVarnikObjects* cached = cache->VarnikObjects();
  if (cached != nullptr && cached->EntryCount() == 1) {
    // The object is there: the database is only made available again.
    try {
      // A failure here is ignored: the frame still has its cached object to draw from.
      Databases().ProjectDatabaseNeeded(*project, {});
      if (project->DatabaseNameChanged) graphic->MarkChanged();
    } catch (const std::exception&) {
    }
    return false;
  }
  // Several cached objects would leave the frame showing a stale first one.
  cache->ClearCache();
  try {
    // Freed on every path: the cache takes it over only once it is loaded.
    std::unique_ptr<TGClass_VarnikObject> location = TGClass_VarnikObject::Graphic_Create(dynamic_cast<TG_Varnik*>(graphic));
    TGClass_Database* database = Databases().ProjectDatabaseNeeded(*project, {});
    if (database == nullptr) throw EVarnikError::CreateResFmt(2354, {project->PrjDatabaseName()});
    if (project->DatabaseNameChanged) graphic->MarkChanged();
    const std::string unitSystem = graphic->UnitSystemName();
    TGClass_DBData_Object loader;
    TLTO_TabSet loadTabs, skipTabs;
    loader.OBJECT_LoadData(*database, *location, ASectionObject.ProjectID(),
                           static_cast<std::uint32_t>(ASectionObject.LocationID()), loadTabs, skipTabs,
                           TObjectLoadOptions{oblopt_RemoveParameterViews}, unitSystem);
    frameParams->SetConnectionType(link ? ZORCon_Link : ZORCon_Data);
    // The frame's project and location are written after the load, so a failed load leaves these
    // two as they were.
    if (TGClass_ProjectParams* frameProject = frameParams->ProjectParams()) frameProject->AssignClass(project);
    frameParams->SetLocationID(ASectionObject.LocationID());
    // The raw pointer is taken before the move, as location is empty afterwards and the coordinate
    // update below still needs the object.
    TGClass_VarnikObject* loaded = location.get();
    cache->AddLoadedGraphicVarnikObject(*database, std::move(location), unitSystem);
    try {
      frame->DATA_CheckPrepareGroupMessData();
      if (ChangeFlag == socfl_RefreshObjectData) UpdateObjectCoordsFromLocation(ASectionObject, *loaded);
    } catch (...) {
      // Without this the next call would find one cached object and take the half-prepared frame
      // for a loaded one.
      cache->ClearCache();
      throw;
    }
  } catch (const std::exception& error) {
    RaiseErrorWithResourceContext(error, 1, kMsgObjectNotLoaded, {}, EC_DataStructureError);
  }
  return true;
}

// Left and right scenes go by the object's place and ignore its scene IDs; user scenes, and any
// other type, go by the IDs. When the section counts one object or none, a right scene shows
// whatever the object's place, as there is no second one to carry it.
bool TGClass_Section::ObjectShowsScene(const TGClass_SectionObject& ASectionObject,
                                       const TGClass_SectionScene& AScene) const {
  switch (AScene.SceneObjectsType()) {
    case ssot_left:
      return ASectionObject.ObjectHorPosition == sohp_left;
    case ssot_right: {
      const TGClass_SectionObjects* objects = SectionObjects();
      return ASectionObject.ObjectHorPosition == sohp_right || (objects != nullptr && objects->SchnittBrgC() <= 1);
    }
    case ssot_user:
    default: {
      const TGClass_IDList* ids = ASectionObject.GetSceneIDs();
      return ids != nullptr && ids->HasID(AScene.ID());
    }
  }
}

void TGClass_Section::InitSceneElement(TGClass_GraphicElementar& AElement, TGClass_SectionScene& AScene,
                                       TSectionObjectsChangeFlag ChangeFlag) const {
  // The name ident is what the next rebuild searches for. The rectangle below is a placeholder
  // until the section is calculated.
  AElement.SetElementName(ChangeFlag == socfl_BreakOff ? AScene.SceneName() : AScene.SceneElementNameIdent());
  AElement.SetElementPosition(0, 0, 100, 100);
  if (AScene.FrameInfoHandler == nullptr) AScene.FrameInfoHandler = &AElement;
}

// Elements still wanted move into a temporary list, whatever stays behind is freed, and the list
// then moves back in scene order. The result is true if Changed was true on entry or an element
// was built.
bool TGClass_Section::BuildObjectFrameElements(TGClass_SectionObject& ASectionObject,
                                               TSectionObjectsChangeFlag ChangeFlag, bool Changed) {
  IVarnikGraphic* graphic = Graphic();
  TGClass_SObjectFrame* frame = ASectionObject.ObjectFrame;
  TGClass_SObjectFrameParams* frameParams = frame != nullptr ? frame->FrameParams() : nullptr;
  TGClass_GraphicObjects* frameElements = frame != nullptr ? frame->GroupObjects() : nullptr;
  TGClass_SectionParams* params = SectionParams();
  if (graphic == nullptr || frameParams == nullptr || frameElements == nullptr || params == nullptr) return Changed;
  const bool breakOff = ChangeFlag == socfl_BreakOff;
  TGClass_ScaleParams* frameScale = frameParams->ScaleParams();
  if (frameScale != nullptr && params->GetScaleParams() != nullptr) {
    // The frame gets a copy of the section's scale with the automatic scale off, so that it cannot
    // choose a scale of its own beside the other frames.
    frameScale->AssignClass(params->GetScaleParams());
    frameScale->SetAutoScale(false);
  }

  // 2. The elements the object keeps, found or new, in scene order.
  auto kept = TG_Varnik::CreateRuntime<TGClass_GraphicObjects>(this);
  TGClass_SectionScenes* scenes = SectionScenes();
  for (std::int32_t i = 0; scenes != nullptr && i < scenes->SceneCount(); ++i) {
    TGClass_SectionScene* scene = scenes->SceneAt(i);
    if (!scene->Visible() || !ObjectShowsScene(ASectionObject, *scene)) continue;
    const TGL_OType kind = scene->SceneObjectType();
    if (auto* found = dynamic_cast<TGClass_GraphicElementar*>(
            frameElements->FindByName(kind, scene->SceneElementNameIdent()))) {
      if (scene->FrameInfoHandler == nullptr) scene->FrameInfoHandler = found;
      // At break-off the element gets the scene's own name, since no later rebuild has to find it
      // by its ident.
      if (breakOff) found->SetElementName(scene->SceneName());
      kept->MoveCollectionItemFrom(frameElements, found);
      continue;
    }
    // Break-off builds no elements; it works only with those that exist.
    const TSceneElementClass* elementClass = breakOff ? nullptr : ElementClassOf(kind);
    if (elementClass == nullptr || scene->SceneObject() == nullptr) continue;
    auto* element = dynamic_cast<TGClass_GraphicElementar*>(kept->AddClassToCollection(elementClass->ClassID));
    if (element == nullptr) continue;
    Changed = true;
    CopySceneObject(*element, *scene->SceneObject());
    InitSceneElement(*element, *scene, ChangeFlag);
  }
  // 3. A scene gone or hidden takes its element with it.
  frameElements->FreeAll();

  // 4. Into the frame in list order.
  while (kept->Count() > 0) {
    // Each branch takes item 0 out of the list, by freeing or by moving it, which is what ends the
    // loop.
    auto* element = dynamic_cast<TGClass_GraphicElementar*>(kept->CollectionItemClass(0));
    if (element == nullptr) {
      kept->AtFree(0);
      continue;
    }
    if (breakOff && !element->KeepInSectionBreakOff()) {
      kept->AtFree(0);
      continue;
    }
    frameElements->MoveCollectionItemFrom(kept.get(), element);
    element->SetLayer(static_cast<std::uint8_t>(ASectionObject.GraphicLayerID()));
    element->AddStyle(kStyleSectionElement);
    if (!breakOff) continue;
    // The scale stops following the section height, as the section gives up its objects at
    // break-off.
    if (auto* depthScale = dynamic_cast<TGClass_DrawDepthScale*>(element)) {
      if (TGClass_DepthScale* scale = depthScale->DrawParam(); scale != nullptr && scale->Axis() != nullptr)
        scale->Axis()->SetCrossSectionHeight(false);
    } else if (IsSectionWideKind(element->Ident())) {
      // The copy is made while the element still exists; only then is it freed from the frame.
      CopyAsPlainElements(*graphic, *element);
      frameElements->FreeI(element);
    }
  }
  frameElements->SetSortIDsByOrder();

  // 6. The cut range.
  if (frameScale != nullptr) {
    const TSectionCut cut{params->CutAbsolute(), params->CutAbsoluteValue(), params->CutGOK(), params->CutGOKValue()};
    const TGClass_LoadedVarnikObject* first = frame->FirstCachedObject();
    // An elevation is needed only for an absolute cut, since a ground cut is already a depth.
    const double elevation = first != nullptr && cut.CutAbsolute ? GetObjectElevation(*first) : 0;
    double rangeTo = frameScale->RangeTo();
    bool autoRange = frameScale->AutoRange();
    // Range and flag are written back only on true, so a cut without a cached object leaves the
    // frame's range as it is.
    if (ApplySectionCut(cut, first != nullptr, elevation, frameScale->RangeFrom(), rangeTo, autoRange)) {
      frameScale->SetRangeTo(rangeTo);
      frameScale->SetAutoRange(autoRange);
    }
  }
  frame->CALC_CheckScaleField();
  if (Changed) frame->SetGroupElementParams();
  if (breakOff) frame->SetElementName(graphic->LAYER_GetName(ASectionObject.GraphicLayerID()));
  return Changed;
}

// ---- Layers ----

std::string TGClass_Section::SectionObjectLayerName(const TGClass_SectionObject& ASectionObject) const {
  return GetUserClassName() + ": " + ASectionObject.LongName();
}

void TGClass_Section::CheckSectionObjectLayer(TGClass_SectionObject& ASectionObject) {
  IVarnikGraphic* graphic = Graphic();
  if (graphic == nullptr) return;
  // The graphic decides on the number, so what it returns replaces the one the object held.
  const std::int32_t number =
      graphic->LAYER_SetOrAdd(ASectionObject.GraphicLayerID(), SectionObjectLayerName(ASectionObject), 3);
  ASectionObject.SetGraphicLayerID(static_cast<std::int16_t>(number));
}

void TGClass_Section::CheckRemoveGraphicObjects(TGClass_SectionObject& SectionObject) {
  // Layer 0 means that the object has none. The contents go before the layer itself, and ID and
  // pointer are reset in either case, so that the object does not refer to a deleted frame.
  if (const std::int32_t layer = SectionObject.GraphicLayerID(); layer != 0) {
    if (IVarnikGraphic* graphic = Graphic()) {
      graphic->OBJECTS_DeleteByLayer(layer);
      graphic->LAYER_Delete(layer);
    }
  }
  SectionObject.SetGraphicLayerID(0);
  SectionObject.ObjectFrame = nullptr;
}

// Reconnects without rebuilding: unlike CheckObjectFrame it neither creates nor deletes a frame,
// but takes the first one on the layer and leaves ObjectFrame null if there is none.
void TGClass_Section::ConnectSectionObjectFrame(TGClass_SectionObject& ASectionObject) {
  TGClass_GraphicObjects* elements = GetParentGraphicObjects();
  const TGClass_SectionParams* params = SectionParams();
  if (elements == nullptr || params == nullptr) return;
  TGClass_GraphicObjects::TCollector frames;
  elements->CollectObjects(frames, GLOT_SObjectFrame, ASectionObject.GraphicLayerID());
  auto* frame = frames.empty() ? nullptr : dynamic_cast<TGClass_SObjectFrame*>(frames.front());
  ASectionObject.ObjectFrame = frame;
  if (frame != nullptr && frame->FrameParams() != nullptr)
    frame->FrameParams()->SetConnectionType(params->LinkToObjects() ? ZORCon_Link : ZORCon_Data);
}

void TGClass_Section::CheckSectionLayerNames() {
  TGClass_SectionObjects* objects = SectionObjects();
  for (std::int32_t i = 0; objects != nullptr && i < objects->ObjectCount(); ++i)
    if (objects->ObjectAt(i)->IsOnLine()) CheckSectionObjectLayer(*objects->ObjectAt(i));
}

void TGClass_Section::GetLayerNumbers(TGClass_IDList& ALayerNumbers) const {
  for (const std::int32_t number : SectionLayerNumbers()) ALayerNumbers.AddID(static_cast<std::uint32_t>(number));
}

// Objects off the line, and those still without a layer, are left out.
std::vector<std::int32_t> TGClass_Section::SectionLayerNumbers() const {
  std::vector<std::int32_t> numbers;
  const TGClass_SectionObjects* objects = SectionObjects();
  for (std::int32_t i = 0; objects != nullptr && i < objects->ObjectCount(); ++i) {
    const TGClass_SectionObject* object = objects->ObjectAt(i);
    if (object->IsOnLine() && object->GraphicLayerID() != 0) numbers.push_back(object->GraphicLayerID());
  }
  return numbers;
}

// AName is emptied first, so a false result leaves no old name in it. An object off the line
// counts as not found.
bool TGClass_Section::FindSectionSceneName(std::int32_t ALayer, std::int32_t ASceneID, std::string& AName) const {
  AName.clear();
  const TGClass_SectionObjects* objects = SectionObjects();
  const TGClass_SectionObject* object = objects != nullptr ? objects->FindSectionObjectByLayer(ALayer) : nullptr;
  const TGClass_SectionScenes* scenes = SectionScenes();
  const TGClass_SectionScene* scene =
      object != nullptr && object->IsOnLine() && scenes != nullptr ? scenes->FindSceneByID(ASceneID) : nullptr;
  if (scene == nullptr) return false;
  AName = scene->SceneName();
  return true;
}

// ---- Start, stop and finish ----

void TGClass_Section::SectionStart() {
  // A second start does nothing. Further down, IDs of scenes that no longer exist are removed
  // before the frames are built.
  if (FWorkStarted) return;
  FWorkStarted = true;
  TreeViewUI_RefreshChildNodes(false);
  RemoveUnknownSceneIDs();
  SectionObjectsChanged(socfl_SectionStart);
}

void TGClass_Section::SectionStop(const TSectionFinishCallback& ASectionFinishDialog) {
  if (!FWorkStarted) return;
  // A refused finish leaves the work started, so the section can be stopped again later.
  if (MustShowFinishSectionDialog() && !FinishSection(false, ASectionFinishDialog)) return;
  FWorkStarted = false;
  TreeViewUI_RefreshChildNodes(false);
}

// One side asking for the link is enough, be it the scenes or the objects with their table data.
bool TGClass_Section::NeedsObjectLink() const {
  const TGClass_SectionScenes* scenes = SectionScenes();
  const TGClass_SectionObjects* objects = SectionObjects();
  return (scenes != nullptr && scenes->RequiresObjectLink()) ||
         (objects != nullptr && objects->HasObjectsWithTableClassData());
}

// The question arises only if there is something to settle: work under way, objects present, and
// the link off although it is needed.
bool TGClass_Section::MustShowFinishSectionDialog() const {
  const TGClass_SectionObjects* objects = SectionObjects();
  const TGClass_SectionParams* params = SectionParams();
  return FWorkStarted && objects != nullptr && objects->SchnittBrgC() > 0 && params != nullptr &&
         !params->LinkToObjects() && NeedsObjectLink();
}

bool TGClass_Section::FinishSection(bool UserCallOptions, const TSectionFinishCallback& ASectionFinishDialog) {
  TGClass_SectionParams* params = SectionParams();
  TGClass_SectionObjects* objects = SectionObjects();
  if (params == nullptr || objects == nullptr) return false;
  const bool need = NeedsObjectLink();
  const bool old = params->LinkToObjects();
  // A needed link is switched on before the callback, which receives it preset; its second
  // argument is true only when the link is not needed. Without a callback the preset value holds.
  if (need) params->SetLinkToObjects(true);
  bool link = params->LinkToObjects();
  if (ASectionFinishDialog && !ASectionFinishDialog(*this, !need, link)) return false;
  objects->LoadedUsedObjectCount = objects->SchnittBrgC();
  params->SetLinkToObjects(link);
  // Only a change reaches the frames. If the link goes from off to on, the frames on the line
  // become ZORCon_Link and the graphic is marked as changed; the data are loaded afresh only when
  // UserCallOptions is set, so a plain stop does not reload.
  if (link != old) {
    for (std::int32_t i = 0; i < objects->ObjectCount(); ++i)
      if (objects->ObjectAt(i)->IsOnLine()) ConnectSectionObjectFrame(*objects->ObjectAt(i));
    if (IVarnikGraphic* graphic = Graphic()) graphic->MarkChanged();
    if (UserCallOptions && link) SectionObjectsChanged(socfl_RefreshObjectData);
  }
  return true;
}

// The server asks nothing: the finish follows from the section alone.
bool TGClass_Section::FinishSection(TSectionFinishDialog*) { return FinishSection(false, {}); }

// Break-off has to wait until the work is stopped, and there must be an object to break off.
bool TGClass_Section::CanBreakoff() const {
  const TGClass_SectionObjects* objects = SectionObjects();
  return !FWorkStarted && objects != nullptr && objects->SchnittBrgC() > 0;
}

void TGClass_Section::BeforeDelete() {
  // The line goes first, so that the change sequence runs on a section without one and can remove
  // what stood on it.
  ClearSchnittLine();
  SectionObjectsChanged(socfl_RecalcAllObjects);
}

// ---- Scene IDs ----

void TGClass_Section::SetFullSceneUsing() {
  TGClass_SectionObjects* objects = SectionObjects();
  const TGClass_SectionScenes* scenes = SectionScenes();
  if (objects == nullptr || scenes == nullptr) return;
  // Starting from empty lists drops the IDs of scenes that are gone and avoids doubles.
  objects->ResetSceneIDs();
  for (std::int32_t i = 0; i < scenes->SceneCount(); ++i) objects->AddSceneID(scenes->SceneAt(i)->ID());
}

void TGClass_Section::RemoveUnknownSceneIDs() {
  TGClass_SectionObjects* objects = SectionObjects();
  const TGClass_SectionScenes* scenes = SectionScenes();
  for (std::int32_t i = 0; objects != nullptr && scenes != nullptr && i < objects->ObjectCount(); ++i) {
    TGClass_SectionObject* object = objects->ObjectAt(i);
    TGClass_IDList* ids = object->GetSceneIDs();
    // Runs backwards, because deleting an ID moves up those after it; a missing list starts at -1
    // and skips the loop. The position stored for the scene goes with its ID.
    for (std::int32_t k = ids != nullptr ? ids->Count() - 1 : -1; k >= 0; --k) {
      const std::uint32_t id = ids->GetID(k);
      if (scenes->FindSceneByID(static_cast<std::int32_t>(id)) != nullptr) continue;
      ids->DeleteID(id);
      if (TGClass_SectionObjectScenePositions* positions = object->GetScenePositions()) positions->DeletePosition(id);
    }
  }
}

void TGClass_Section::DeleteSceneFromObjects(const TGClass_SectionScene& AScene) {
  if (TGClass_SectionObjects* objects = SectionObjects()) objects->DeleteSceneID(AScene.ID());
}

// Covers scenes deleted through their collection, so that objects do not keep the ID of a freed
// scene. The base class is called for every member.
void TGClass_Section::BeforeDeleteCollectionItem(TG_Varnik* member, bool& handled) {
  if (const auto* scene = dynamic_cast<const TGClass_SectionScene*>(member)) DeleteSceneFromObjects(*scene);
  TG_Varnik::BeforeDeleteCollectionItem(member, handled);
}

void TGClass_Section::RemoveSectionScene(TGClass_SectionScene& AScene) {
  TGClass_SectionScenes* scenes = SectionScenes();
  // A scene that is not in this section's list is left alone.
  if (scenes == nullptr || scenes->IndexOf(&AScene) < 0) return;
  // The ID has to be read before FreeI, after which AScene no longer exists; callers must not use
  // their reference afterwards either.
  DeleteSceneFromObjects(AScene);
  scenes->FreeI(&AScene);
  SectionObjectsChanged(socfl_ScenesChanged);
  scenes->TreeViewUI_RefreshChildNodes(false);
}

void TGClass_Section::BreakOffLegendScene(TGClass_SectionScene& AScene) {
  IVarnikGraphic* graphic = Graphic();
  if (AScene.SceneObjectType() != GLOT_DrawGraphicLegend || graphic == nullptr || GetParentGraphicObjects() == nullptr)
    return;
  TGClass_GraphicElementar* element = FindLastSceneElement(AScene);
  if (element == nullptr) return;
  // Copying comes before the removal, which takes the scene's element with it.
  CopyAsPlainElements(*graphic, *element);
  RemoveSectionScene(AScene);
}

void TGClass_Section::BreakOffSceneOf(TG_Varnik& ALegend) {
  TGClass_SectionScenes* scenes = SectionScenes();
  for (std::int32_t i = 0; scenes != nullptr && i < scenes->SceneCount(); ++i) {
    TGClass_SectionScene* scene = scenes->SceneAt(i);
    if (scene->SceneObjectType() == GLOT_DrawGraphicLegend && FindLastSceneElement(*scene) == &ALegend) {
      BreakOffLegendScene(*scene);
      // The scene may have been freed and the list shortened by the call above, so the loop must
      // not go on.
      return;
    }
  }
}

void TGClass_Section::BreakOffSection() {
  // The frames are converted while the objects and their layer numbers still exist; only then are
  // objects, projects and points emptied. The flag is reset directly, without the finish question
  // of SectionStop.
  CheckSectionObjects(socfl_BreakOff);
  if (TGClass_SectionObjects* objects = SectionObjects()) objects->FreeAll();
  if (TGClass_ProjectList* projects = ProjectList()) projects->FreeAll();
  if (TGClass_SectionPoints* points = SectionPoints()) points->FreeAll();
  FWorkStarted = false;
}

// ---- Document links ----

void TGClass_Section::ChangeInternalDocumentLinks(const TGClass_DocumentLinksChangeInfo& AChangeInfo) {
  TGClass_ProjectList* projects = ProjectList();
  if (projects == nullptr) return;
  const std::string oldID = AChangeInfo.SrcProjectID();
  const std::string newID = AChangeInfo.DstProjectID();
  // With either ID missing, only the database name changes, and it does so for each project in the
  // list. With both, just the projects that carry the old ID are changed.
  if (oldID.empty() || newID.empty()) {
    for (std::int32_t i = 0; i < projects->Count(); ++i)
      if (auto* project = dynamic_cast<TGClass_ProjectParams*>(projects->CollectionItemClass(i)))
        project->SetPrjDatabaseName(AChangeInfo.DstDatabasename());
    return;
  }
  TGClass_Databases* databases = ConfiguredDatabases();
  for (std::int32_t i = 0; databases != nullptr && i < projects->Count(); ++i) {
    auto* project = dynamic_cast<TGClass_ProjectParams*>(projects->CollectionItemClass(i));
    if (project != nullptr && project->PrjID() == oldID)
      databases->ChangeProjectParams(AChangeInfo.DstDatabasename(), newID, *project);
  }
  // The objects have to follow their project's ID, because LoadObjectFrameData looks the project
  // up by it and loads nothing when it is not found.
  TGClass_SectionObjects* objects = SectionObjects();
  for (std::int32_t i = 0; objects != nullptr && i < objects->ObjectCount(); ++i)
    if (objects->ObjectAt(i)->ProjectID() == oldID) objects->ObjectAt(i)->SetProjectID(newID);
}

}  // namespace varnik
