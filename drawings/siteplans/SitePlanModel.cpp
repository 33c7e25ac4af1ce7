// The site-plan model: its items, run-time fields, the graphic it lives in, the objects it
// takes in and the change sequence that keeps its elements in step.
#include "drawings/siteplans/SitePlanModel.h"

#include <exception>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ClassSearch.h"
#include "core/model/Clipboard.h"
#include "core/model/ObjectRegistry.h"
#include "core/model/ProjectDefinitions.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/net/GaussKrueger.h"
#include "core/util/LogSink.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/RequestCancel.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/TableKinds.h"
#include "core/model/NamedTree.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/quickview/QuickViewSelectorClasses.h"
#include "drawings/siteplans/SitePlanMapFrameInterface.h"
#include "drawings/siteplans/SitePlanScenes.h"
#include "graphics/device/RasterContext.h"
#include "graphics/document/DrawingLayers.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/elements/SymbolElement.h"
#include "graphics/styles/SignReferences.h"
#include "model/documents/DocumentStructure.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"
#include "objects/records/ObjectRecordTypes.h"
#include "query/QueryResults.h"

namespace varnik {

namespace {

// The general-data table: the only one a plan loads.
constexpr std::uint8_t kGeneralDataTableType = 1;

// The objects a call has added to the plan it emptied first: a listed object found again is
// looked up here, not by a walk over the plan's objects.
using TAddedObjects = std::set<std::pair<std::string, std::int32_t>>;

// Quick-view actions of the scale selector; every other action sets the scale.
constexpr std::int32_t kQVActionReset = 245, kQVActionStart = 246;

// Turns a missing database list into an exception, so the callers can use the result without a
// test. Code that has to cope without databases calls ConfiguredDatabases itself, as
// FirstProjectDefinitions does.
TGClass_Databases& Databases() {
  TGClass_Databases* databases = ConfiguredDatabases();
  if (databases == nullptr) throw EVarnikError::CreateResFmt(kMsgDatabaseNotFound, {std::string()});
  return *databases;
}

bool FitsLocationItem(std::int32_t ALocID) {
  // Has to be asked before the ID is narrowed to 16 bits: 40000 would come out as -25536.
  return ALocID >= std::numeric_limits<std::int16_t>::min() && ALocID <= std::numeric_limits<std::int16_t>::max();
}

// Scenes that make one element per object: labels, tick lines and symbols.
bool IsObjectScene(TGL_OType AType) {
  return AType == GLOT_DrawText || AType == GLOT_DrawLine || AType == GLOT_DrawSymbol;
}

// A null list is accepted and visits nothing. The walk goes by index and asks for the count again
// in each round, so a visitor must not take scenes out of the list, or the next one would be
// passed over. RemoveScene leaves its scene in the list for the collection to delete.
template <class F>
void ForEachScene(const TGClass_SitePlanScenes* AScenes, F&& AVisit) {
  for (std::int32_t i = 0; AScenes != nullptr && i < AScenes->SceneCount(); ++i) {
    if (TGClass_SitePlanScene* scene = AScenes->SceneAt(i)) AVisit(*scene);
  }
}

// One item per symbol definition found on the scene's layer, with the description and draw order
// the data-driven symbols stored under its number.
void AddSceneLegendItems(const TGClass_SitePlanScene& AScene, const TGClass_GraphicObjects& AElements,
                         TGClass_LegendItems& AItems) {
  // The legend shows its symbols in the size set for the scene. Without a symbol object or a size
  // of its own, 20 by 20 is used.
  const auto* symbolObject = dynamic_cast<const TGClass_SitePlanSymbol*>(AScene.SceneObject());
  const TGClass_SitePlanSizeType* size = symbolObject != nullptr ? symbolObject->SizeType() : nullptr;
  const auto sizeX = static_cast<std::int16_t>(size != nullptr ? size->SizeX() : 20);
  const auto sizeY = static_cast<std::int16_t>(size != nullptr ? size->SizeY() : 20);
  TGClass_GraphicObjects::TCollector symbols;
  AElements.CollectObjects(symbols, GLOT_DrawSymbol, AScene.GraphicLayerID());
  for (TG_Varnik* element : symbols) {
    const auto* drawSymbol = CachedDynamicCast<TGClass_DrawSymbol>(element);
    const TGClass_GraphicSymbol* symbol = drawSymbol != nullptr ? drawSymbol->GetSymbol() : nullptr;
    const TGClass_SingleSymbol* defs = symbol != nullptr ? symbol->SymbolDefs() : nullptr;
    // The test on HasSymbol makes one item out of many elements: thirty objects drawn with the
    // same definition give one legend line. Elements without a symbol definition give none.
    if (defs == nullptr || AItems.HasSymbol(*defs)) continue;
    TGClass_LegendItem& item = AItems.AddItem("", legit_NotSpecified);
    item.AddLegendSymbol(*symbol, sizeX, sizeY);
    // Both lists are keyed by the index of the definition written as text, so index 12 is looked
    // up under "12".
    const std::string key = std::to_string(defs->Index());
    if (AScene.SymbolLegendDescriptions) item.SetText(AScene.SymbolLegendDescriptions->Values(key));
    std::int32_t order = 0;
    // An entry that is not a number leaves the DrawOrder the item was created with.
    if (AScene.SymbolLegendOrders && TryParseInt32(AScene.SymbolLegendOrders->Values(key), order))
      item.DrawOrder = order;
  }
}

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_SitePlan, TG_Varnik, "TGClass_SitePlan")

TGClass_SitePlan::~TGClass_SitePlan() { FreeRuntime(); }

void TGClass_SitePlan::InitProperties() {
  InitVarnikClass<TGClass_SitePlanObjects>(SitePlanObjectsIdent);
  InitVarnikClass<TGClass_ProjectList>(ProjectListIdent);
  InitVarnikClass<TGClass_SitePlanParams>(SitePlanParamsIdent);
  InitVarnikClass<TGClass_SitePlanScenes>(SitePlanScenesIdent);
  InitProperty<TG_PropertyString>(SitePlanNameIdent);
  InitProperty<TG_PropertyByte>(UseInLayoutOverviewIdent);
  InitVarnikClass<TGClass_LegendItems>(LegendItemsIdent);
}

void TGClass_SitePlan::InitRuntime() {
  // The base class sets up its part first. The fields below are run-time state, and FWorkStarted
  // starts as false, so a plan just loaded shows no child nodes and makes no layers until
  // SitePlanStartStop.
  TG_Varnik::InitRuntime();
  PrevShowGitt = false;
  PrevShowNames = true;
  PlanLR = PlanHR = 0;
  PlanLCMM = PlanHCMM = 0;
  MaxScOffX = MaxScOffY = 0;
  MapScreenScale = 1.0;
  MapScaleFactor = 1;
  MapScrollX = MapScrollY = 0;
  FWorkStarted = false;
  ToolScreenRect = TRect32{};
}

void TGClass_SitePlan::FreeRuntime() {
  // Between BeforeTGStore and AfterTGStore these two own the parts taken out of the plan. If the
  // plan is destroyed in between, they are freed here.
  SaveSitePlanObjects.reset();
  SaveProjectList.reset();
}

void TGClass_SitePlan::BeforeTGStore() {
  // A layout never stores the objects of a query result; they stay in memory meanwhile.
  if (!IsLayoutOverviewPlan()) return;
  // Both places are noted before either part is taken out. With the objects at 0 and the project
  // list at 1, removing the objects first would move the project list to 0 and it would come back
  // in the wrong place.
  SaveObjectsIndex = IndexOf(GetObject(SitePlanObjectsIdent));
  SaveProjectsIndex = IndexOf(GetObject(ProjectListIdent));
  SaveSitePlanObjects = DeleteChildObject(SitePlanObjectsIdent);
  SaveProjectList = DeleteChildObject(ProjectListIdent);
}

void TGClass_SitePlan::AfterTGStore() {
  // Back in their places, the lower first, so that the next store writes the same bytes.
  const auto restore = [this](std::unique_ptr<TG_Object>& saved, std::int32_t index) {
    // Nothing was saved when the plan is not a layout overview, or when it had no such part. The
    // call then changes nothing.
    if (!saved) return;
    // A place that is negative or past the end puts the part last, so it is never lost.
    AtInsert(index >= 0 && index <= Count() ? index : Count(), std::move(saved));
  };
  // With the objects from 0 and the projects from 1, inserting the projects first would put them
  // behind the parameters, and the objects inserted at 0 would then push them on to 2. The lower
  // place first gives 0 and 1 again.
  if (SaveProjectsIndex < SaveObjectsIndex) {
    restore(SaveProjectList, SaveProjectsIndex);
    restore(SaveSitePlanObjects, SaveObjectsIndex);
  } else {
    restore(SaveSitePlanObjects, SaveObjectsIndex);
    restore(SaveProjectList, SaveProjectsIndex);
  }
  SaveObjectsIndex = SaveProjectsIndex = -1;
}

std::string TGClass_SitePlan::GetUserClassName() const { return NameOrResourceText(SitePlanName(), kMsgSitePlan); }

void TGClass_SitePlan::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  // Clears whatever the caller had in the record, for any class asked about.
  clipboardInfo = TTG_ClipboardInfo{};
}

void TGClass_SitePlan::TreeViewUI_CreateChildNodes() {
  // SitePlanStartStop refreshes the node right after it changes the flag, which is when the
  // children appear or go.
  if (!FWorkStarted) return;
  TreeViewUI_AddChildClass(SitePlanObjects());
  TreeViewUI_AddChildClass(SitePlanParams());
  TreeViewUI_AddChildClass(SitePlanScenes());
}

TGClass_SitePlanObjects* TGClass_SitePlan::SitePlanObjects() const {
  return ChildAs<TGClass_SitePlanObjects>(*this, SitePlanObjectsIdent);
}
namespace {

// The definitions of the first project's database, when that database is in the list; the
// editor's lists open no database.
const TGClass_ObjectTypeDefinitions* FirstProjectDefinitions(const TGClass_SitePlan& ASitePlan) {
  // Any gap in the chain, be it no project list, an empty one, no database list or a database not
  // in it, ends in a null result. The definitions stay owned by their database; the pointer is for
  // use at once and not for keeping.
  const TGClass_ProjectList* projects = ASitePlan.ProjectList();
  const auto* first = projects != nullptr && projects->Count() > 0
                          ? dynamic_cast<const TGClass_ProjectParams*>(projects->At(0))
                          : nullptr;
  const TGClass_Databases* databases = ConfiguredDatabases();
  const TGClass_Database* database =
      first != nullptr && databases != nullptr ? databases->FindDataBase(first->PrjDatabaseName()) : nullptr;
  return database != nullptr ? database->ObjectTypeDefinitions.get() : nullptr;
}

}  // namespace

bool TGClass_SitePlan::BuildParameterTree(TG_Varnik*, std::int32_t, TGClass_VarnikTree& Tree, std::string& InfoHint) {
  // A hint from an earlier call must not remain. The answer is true even when no definitions were
  // found; the tree then stays as it came.
  InfoHint.clear();
  if (const TGClass_ObjectTypeDefinitions* definitions = FirstProjectDefinitions(*this))
    definitions->BuildObjectTypeParameters(Tree, nullptr, {}, {}, -1, -1, {lbtvo_addallheadtables}, {});
  return true;
}

void TGClass_SitePlan::GetGenDataFieldNames(TStringList& List) const {
  // Table type 1 is the general-data table, the one LoadObjectData reads, so the names offered are
  // those of the table the plan loads.
  if (const TGClass_ObjectTypeDefinitions* definitions = FirstProjectDefinitions(*this))
    definitions->GetFieldNamesExt({}, TLTO_TabSet{1}, List, {}, -1);
}

TGClass_ProjectList* TGClass_SitePlan::ProjectList() const {
  return ChildAs<TGClass_ProjectList>(*this, ProjectListIdent);
}
TGClass_SitePlanParams* TGClass_SitePlan::SitePlanParams() const {
  return ChildAs<TGClass_SitePlanParams>(*this, SitePlanParamsIdent);
}
TGClass_SitePlanScenes* TGClass_SitePlan::SitePlanScenes() const {
  return ChildAs<TGClass_SitePlanScenes>(*this, SitePlanScenesIdent);
}
TGClass_LegendItems* TGClass_SitePlan::LegendItems() const {
  return ChildAs<TGClass_LegendItems>(*this, LegendItemsIdent);
}

// ---- The graphic ----

IVarnikGraphic* TGClass_SitePlan::Graphic() const { return GraphicOf(*this); }

TGClass_GraphicObjects* TGClass_SitePlan::GetParentGraphicObjects() const {
  IVarnikGraphic* graphic = Graphic();
  return graphic != nullptr ? CachedDynamicCast<TGClass_GraphicObjects>(graphic->GraphicObjects()) : nullptr;
}

bool TGClass_SitePlan::IsLayoutOverviewPlan() const {
  const IVarnikGraphic* graphic = Graphic();
  return graphic != nullptr && graphic->IsLayout() && UseInLayoutOverview();
}

bool TGClass_SitePlan::NotInSitePlanList() const { return GetParentClass(kSiteplansClassID) == nullptr; }

bool TGClass_SitePlan::AllowPreparePage() const {
  // A plan inside a site-plan list leaves the page alone. A plan outside one also gives way as
  // soon as the sub plans of the graphic have objects. Without a graphic the answer is true, and
  // PreparePage tests for the graphic itself.
  if (!NotInSitePlanList()) return false;
  const IVarnikGraphic* graphic = Graphic();
  return graphic == nullptr || !graphic->SITEPLAN_SubSitePlansHaveObjects();
}

std::string TGClass_SitePlan::GetObjectElementName(const TGClass_SitePlanObject& AObject) {
  // This name ties an object to its graphic elements: CheckRemoveSceneGraphicObjects finds them by
  // it. It comes from the loaded data, so an object that has not been loaded has the bare "$".
  return "$" + (AObject.VarnikObject ? AObject.VarnikObject->INVID_GetLocationINVID() : std::string());
}

// ---- Objects ----

TGClass_SitePlanObject* TGClass_SitePlan::AddSitePlanObject(const TGClass_ProjectParams& ProjectParams,
                                                            std::int32_t ALocID,
                                                            const TObjectLOCRegistry* ARegistryRow) {
  // A null result means the object cannot be placed, and then neither the objects nor the project
  // list has been touched; errors while loading come as exceptions. Duplicates are not looked for
  // here. The two callers in this class keep a TAddedObjects set for that.
  TGClass_SitePlanObjects* objects = SitePlanObjects();
  if (Graphic() == nullptr || objects == nullptr) return nullptr;
  // Item 2 is 16-bit: a wider ID would wrap onto another object of the project.
  if (!FitsLocationItem(ALocID)) {
    LogWarning(GetResourceTextFmt(kMsgLocationIDOutsideSection, {ProjectParams.PrjID(), std::to_string(ALocID)}));
    return nullptr;
  }
  TGClass_Database* database = Databases().DataBaseNeed(ProjectParams.PrjDatabaseName());
  if (database == nullptr) return nullptr;
  // Declared outside the branch because ARegistryRow may point to it until the coordinates are
  // tested.
  TObjectLOCRegistry row;
  if (ARegistryRow == nullptr) {
    database->OBJECT_ReadLOCREG(ProjectParams.PrjID(), ALocID, row);
    ARegistryRow = &row;
  }
  // Tested before anything is added, so an object without coordinates leaves no trace in the plan.
  if (!ARegistryRow->HasCoordinates()) return nullptr;
  if (TGClass_ProjectList* projects = ProjectList()) projects->CheckAddProjectParams(&ProjectParams);
  TGClass_SitePlanObject* object = objects->AddObject();
  object->SetProjectID(ProjectParams.PrjID());
  object->SetLocationID(static_cast<std::int16_t>(ALocID));
  try {
    // The object is already in the collection at this point, since loading reads its project and
    // location from it. If loading fails it is freed again, so no empty object remains, and the
    // caller gets the error.
    LoadObjectData(*object, *database);
  } catch (...) {
    objects->FreeCollectionItem(object);
    throw;
  }
  return object;
}

void TGClass_SitePlan::LoadObjectData(TGClass_SitePlanObject& AObject, TGClass_Database& ADatabase) {
  const IVarnikGraphic* graphic = Graphic();
  // The loaded data also serves as the mark that an object is loaded: LoadSitePlanObjects passes
  // over objects that have it.
  AObject.VarnikObject = TGClass_VarnikObject::Database_Create(&ADatabase);
  try {
    auto reader = CreateRoot<TGClass_DBData_Object>();
    TLTO_TabSet loadTabs{kGeneralDataTableType};
    TLTO_TabSet skipTabs;
    reader->OBJECT_LoadData(ADatabase, *AObject.VarnikObject, AObject.ProjectID(),
                            static_cast<std::uint32_t>(AObject.LocationID()), loadTabs, skipTabs,
                            {oblopt_RemoveParameterViews}, graphic != nullptr ? graphic->UnitSystemName() : "");
  } catch (...) {
    // Half-read data must not stay, or the object would count as loaded and a later start would
    // not try it again.
    AObject.VarnikObject.reset();
    throw;
  }
  const TGClass_SitePlanParams* params = SitePlanParams();
  // Runs after the data is there, since it takes the coordinates from it. Without parameters the
  // meridian is 0, which means no change of zone, and the usual field names are used.
  AObject.RefreshDataFromLocation(params != nullptr ? params->Meridian() : 0,
                                  params != nullptr ? params->XCoordFieldName() : "XCOORD",
                                  params != nullptr ? params->YCoordFieldName() : "YCOORD");
}

void TGClass_SitePlan::LoadSitePlanObjects() {
  IVarnikGraphic* graphic = Graphic();
  TGClass_SitePlanObjects* objects = SitePlanObjects();
  TGClass_ProjectList* projects = ProjectList();
  if (graphic == nullptr || objects == nullptr || projects == nullptr) return;
  TStringList errors;
  // A cancelled request ends the walk quietly; the objects loaded so far stay in the plan.
  for (std::int32_t i = 0; i < objects->ObjectCount() && !RequestCancelled(); ++i) {
    TGClass_SitePlanObject* object = objects->ObjectAt(i);
    // Objects with data are left alone, so a second start reads just the ones still missing.
    if (object == nullptr || object->VarnikObject) continue;
    TGClass_ProjectParams* params = projects->FindProjectParams(object->ProjectID());
    // An object whose project is not in the list stays unloaded and adds no error.
    if (params == nullptr) continue;
    // One object that does not load must not keep the others out of the plan.
    try {
      TGClass_Database* database = Databases().ProjectDatabaseNeeded(*params, {});
      // Finding the database can change the name stored in the project parameters. The drawing
      // then differs from its stored state and has to be saved, even if the object itself fails to
      // load.
      if (params->DatabaseNameChanged) graphic->MarkChanged();
      if (database != nullptr) LoadObjectData(*object, *database);
    } catch (const std::exception& error) {
      // Also covers a failure in RefreshDataFromLocation, which comes after LoadObjectData's own
      // clean-up and would leave the data in place.
      object->VarnikObject.reset();
      ErrorListToStrings(error, errors);
    }
  }
  // Raised after the walk, with all failures in one error. By then the other objects are loaded,
  // which lets SitePlanStartStop draw them before it passes the error on.
  if (errors.Count() > 0) throw EVarnikError::CreateList(errors);
}

void TGClass_SitePlan::ClearSitePlanObjects() {
  if (IVarnikGraphic* graphic = Graphic()) {
    ForEachScene(SitePlanScenes(), [graphic](TGClass_SitePlanScene& scene) {
      // Frame scenes are left out, since CheckFrameScenes clears and redraws their layers itself.
      // Layer 0 must be spared because it holds the user's own elements.
      if (IsObjectScene(scene.SceneType()) && scene.GraphicLayerID() != 0)
        graphic->OBJECTS_DeleteByLayer(scene.GraphicLayerID());
    });
  }
  if (TGClass_SitePlanObjects* objects = SitePlanObjects()) objects->FreeAll();
  if (TGClass_ProjectList* projects = ProjectList()) projects->FreeAll();
}

void TGClass_SitePlan::ObjectsFromLayoutOverview(TG_Varnik* AQueryResult) {
  if (TGClass_SitePlanParams* params = SitePlanParams()) {
    // Dropped even when the plan is not used in the layout overview: a scale or start chosen for
    // earlier objects must not hold for the next query result.
    params->QVScaleSetting = false;
    params->QVStartSetting = false;
  }
  // Leaves before the clearing below, so a plan with objects of its own keeps them.
  if (!UseInLayoutOverview()) return;
  ClearSitePlanObjects();
  const auto* result = CachedDynamicCast<TGClass_GQResult>(AQueryResult);
  const TGClass_GQResultObjects* resultObjects = result != nullptr ? result->Objects() : nullptr;
  const TGClass_ProjectList* resultProjects = result != nullptr ? result->Projects() : nullptr;
  TAddedObjects added;
  for (std::int32_t i = 0; resultObjects != nullptr && i < resultObjects->Count() && !RequestCancelled(); ++i) {
    const TGClass_GQResultObject* location = resultObjects->ObjectAt(i);
    if (location == nullptr) continue;
    const std::string prjID = location->PRJID();
    const std::int32_t locID = location->LocationID();
    // A result can name the same location several times. The set holds the ones that were added,
    // so one that could not be added is tried again when it comes up again.
    if (added.contains({prjID, locID})) continue;
    const TGClass_ProjectParams* params = resultProjects != nullptr ? resultProjects->FindProjectParams(prjID) : nullptr;
    if (params != nullptr && AddSitePlanObject(*params, locID) != nullptr) added.emplace(prjID, locID);
  }
  if (TGClass_SitePlanObjects* objects = SitePlanObjects()) objects->HandleObjectsChange();
  // The frame has to be set to the new objects first, because CheckSitePlanObjects decides by the
  // final frame which of them lie in the plan. With an empty or missing result the same steps run
  // on an emptied plan.
  SetFrameToObjectMax();
  CheckSitePlanObjects(sitecfl_AddObjects);
}

void TGClass_SitePlan::ObjectsFromTable(TGClass_Database& DataBase, TGClass_Table& Objects) {
  // The plan is emptied before the columns are looked up, so a table without PRJ_ID or LOCID
  // leaves it empty. Unlike ObjectsFromLayoutOverview, this method neither sets the frame nor
  // draws; it ends with HandleObjectsChange.
  ClearSitePlanObjects();
  const std::int32_t prjField = Objects.FindFieldIndex("PRJ_ID");
  const std::int32_t locField = Objects.FindFieldIndex("LOCID");
  if (prjField >= 0 && locField >= 0) {
    // The registry rows of all listed objects first, a few statements per project instead of
    // one per object; an object the read did not find reads its own row and raises its error.
    std::map<std::string, std::vector<std::int32_t>> idsByProject;
    // Groups the IDs by project: rows P1/5, P1/7 and P2/5 give two calls of the bulk read below,
    // one for P1 with 5 and 7 and one for P2 with 5.
    for (const TGClass_Record* record : Objects.Records())
      if (record != nullptr) idsByProject[record->GetValue(prjField)].push_back(record->GetValueInt(locField));
    std::map<std::string, std::unordered_map<std::int32_t, TObjectLOCRegistry>> registryRows;
    for (const auto& [prjID, ids] : idsByProject) DataBase.OBJECT_ReadLOCREGs(prjID, ids, registryRows[prjID]);
    TAddedObjects added;
    for (const TGClass_Record* record : Objects.Records()) {
      if (record == nullptr) continue;
      const std::string prjID = record->GetValue(prjField);
      const std::int32_t locID = record->GetValueInt(locField);
      if (added.contains({prjID, locID})) continue;
      auto params = CreateRoot<TGClass_ProjectParams>();
      params->SetPrjID(prjID);
      params->SetPrjDatabaseName(DataBase.DatabaseName());
      const auto& projectRows = registryRows[prjID];
      const auto row = projectRows.find(locID);
      // A null row makes AddSitePlanObject read the registry for this object alone.
      if (AddSitePlanObject(*params, locID, row != projectRows.end() ? &row->second : nullptr) != nullptr)
        added.emplace(prjID, locID);
    }
  }
  if (TGClass_SitePlanObjects* objects = SitePlanObjects()) objects->HandleObjectsChange();
}

void TGClass_SitePlan::TransGauss() {
  const TGClass_SitePlanParams* params = SitePlanParams();
  TGClass_SitePlanObjects* objects = SitePlanObjects();
  if (params == nullptr || objects == nullptr) return;
  const double meridian = params->Meridian();
  for (std::int32_t i = 0; i < objects->ObjectCount(); ++i) {
    TGClass_SitePlanObject* object = objects->ObjectAt(i);
    // The result starts as the raw coordinates, so with a meridian of 0 the calculated ones are
    // simply equal to them.
    double x = object->XCoord(), y = object->YCoord();
    // A NaN meridian counts as given, as in RefreshDataFromLocation.
    if (!(meridian == 0)) GaussKruegerChangeZone(object->XCoord(), object->YCoord(), meridian, x, y);
    object->SetXCalcCoord(x);
    object->SetYCalcCoord(y);
  }
}

// ---- Change sequence ----

void TGClass_SitePlan::CheckSitePlanObjects(TSitePlanChangeFlag ChangeFlag) {
  IVarnikGraphic* graphic = Graphic();
  TGClass_SitePlanObjects* objects = SitePlanObjects();
  const TGClass_SitePlanParams* params = SitePlanParams();
  if (graphic == nullptr || objects == nullptr || params == nullptr) return;
  // Has to come first: the loop and the positions afterwards use the final extent in the
  // parameters.
  CheckFinalFrame();
  TMeasuringContext display;
  // For a new scale or a deletion the objects keep their state in or out of the plan. Just those
  // in the plan that had lost graphic elements get them back, since there may now be room;
  // CheckSitePlanPositions then places all labels anew.
  const bool onlyRemovedLabels = ChangeFlag == sitecfl_ScaleChanged || ChangeFlag == sitecfl_DeleteObjects;
  // Given a name so that it lives through the loop; an unnamed object would be gone before the
  // first round.
  const TElementPass pass(*this);
  for (std::int32_t i = 0; i < objects->ObjectCount(); ++i) {
    TGClass_SitePlanObject* object = objects->ObjectAt(i);
    if (onlyRemovedLabels) {
      if (object->IsInFinalPlan && object->HasRemovedGraphicElements) RefreshObjectElements(*object, &display);
    } else if (object->CheckObjectInFinalPlan(params->FinalMinR, params->FinalMinH, params->FinalMaxR,
                                              params->FinalMaxH, params->MapScale() / 10000, params->CoordFactor(),
                                              params->XPosition(), params->YPosition(),
                                              params->SouthernHemisphere())) {
      RefreshObjectElements(*object, &display);
    } else {
      // The object stays in the collection and loses its drawn elements, so a wider frame can
      // bring it back later.
      CheckRemoveSceneGraphicObjects(*object);
    }
  }
  graphic->SetGraphicObjectsSortIDsByOrder();
  CheckSitePlanPositions(ChangeFlag);
  // Comes last because the legend is built from the symbol elements that now stand on the layer.
  BuildLegendItems();
}

void TGClass_SitePlan::CheckSitePlanPositions(TSitePlanChangeFlag ChangeFlag) {
  // The size comes before the frames, as CheckFrameScenes passes PlanLCMM and PlanHCMM on as the
  // width and height of the map.
  CalcPlanSize();
  PreparePage();
  CheckFrameScenes();
  TGClass_SitePlanObjects* objects = SitePlanObjects();
  const TGClass_SitePlanParams* params = SitePlanParams();
  // Moving just the offset of a frame changes no object position, so the objects and their labels
  // are left as they are.
  if (ChangeFlag != sitecfl_OffsetFrame && objects != nullptr && params != nullptr) {
    // All positions are worked out before the first label is placed, in a walk of their own,
    // because a label has to avoid others and needs their final places.
    objects->CalcFinalPosition(params->FinalMinR, params->FinalMinH, params->FinalMaxR, params->FinalMaxH,
                               params->MapScale() / 10000, params->CoordFactor(), params->XPosition(),
                               params->YPosition(), params->SouthernHemisphere());
    // Collection order (descending easting): an earlier label keeps its place, later ones avoid it.
    BeginLabelPlacement();
    for (std::int32_t i = 0; i < objects->ObjectCount(); ++i) {
      if (TGClass_SitePlanObject* object = objects->ObjectAt(i); object->IsInFinalPlan) PlaceObjectElements(*object);
    }
    EndLabelPlacement();
  }
  if (IVarnikGraphic* graphic = Graphic()) {
    // Starting a plan draws what is already stored, so by itself it must not make the drawing
    // count as changed. The refresh is posted in either case.
    if (ChangeFlag != sitecfl_SitePlanStart) graphic->MarkChanged();
    graphic->PostRefreshNotification();
  }
}

void TGClass_SitePlan::CheckSitePlanObjectsProperties() {
  TMeasuringContext display;
  // The shorter way for a changed look: the extent, the plan size and the positions are not worked
  // out again. It relies on IsInFinalPlan from the last CheckSitePlanObjects, so a change of the
  // frame has to go through that method instead.
  CheckFrameScenes();
  if (TGClass_SitePlanObjects* objects = SitePlanObjects()) {
    const TElementPass pass(*this);
    for (std::int32_t i = 0; i < objects->ObjectCount(); ++i) {
      if (TGClass_SitePlanObject* object = objects->ObjectAt(i); object->IsInFinalPlan)
        RefreshObjectElements(*object, &display);
    }
  }
  BuildLegendItems();
  if (IVarnikGraphic* graphic = Graphic()) {
    graphic->MarkChanged();
    graphic->PostRefreshNotification();
  }
}

void TGClass_SitePlan::CheckRemoveSceneGraphicObjects(TGClass_SitePlanObject& ASitePlanObject) {
  TGClass_GraphicObjects* elements = GetParentGraphicObjects();
  const TGClass_SitePlanScenes* scenes = SitePlanScenes();
  if (!ASitePlanObject.GraphicObjects || elements == nullptr || scenes == nullptr) return;
  // The result is a list of its own, so the loop can go on while the object's list shrinks.
  const TGClass_GraphicObjects::TCollector found = TakeObjectElements(GetObjectElementName(ASitePlanObject));
  std::vector<TG_Varnik*>& own = *ASitePlanObject.GraphicObjects;
  for (TG_Varnik* element : found) {
    // The pointer leaves the object's list before the element is freed; in the other order the
    // list would hold a dangling pointer. The element is freed through its parent collection.
    std::erase(own, element);
    if (element->ParentVarnik != nullptr) element->ParentVarnik->FreeCollectionItem(element);
  }
}

void TGClass_SitePlan::PreparePage() {
  if (!AllowPreparePage()) return;
  if (IVarnikGraphic* graphic = Graphic()) graphic->SITEPLAN_FitPage();
}

void TGClass_SitePlan::CheckFrameScenes() {
  IVarnikGraphic* graphic = Graphic();
  TGClass_GraphicObjects* elements = GetParentGraphicObjects();
  const TGClass_SitePlanParams* params = SitePlanParams();
  if (graphic == nullptr || elements == nullptr || params == nullptr) return;
  ForEachScene(SitePlanScenes(), [&](TGClass_SitePlanScene& scene) {
    // A frame without a layer of its own yet is left alone: layer 0 holds the user's elements.
    if (scene.SceneType() != GLOT_DrawRectangle || scene.GraphicLayerID() == 0) return;
    // Comes before the test on visibility, so that hiding a frame also removes what it had drawn.
    // It also makes each call replace the elements, since GetElementList just adds.
    graphic->OBJECTS_DeleteByLayer(scene.GraphicLayerID());
    auto* frame = dynamic_cast<ISitePlanMapFrame*>(scene.SceneObject());
    if (!scene.Visible() || frame == nullptr) return;
    TSitePlanFrameArea area;
    area.Layer = scene.GraphicLayerID();
    area.MinRE = params->FinalMinR;
    area.MaxRE = params->FinalMaxR;
    area.MinHE = params->FinalMinH;
    area.MaxHE = params->FinalMaxH;
    area.MapScale = params->MapScale();
    area.CoordFactor = params->CoordFactor();
    area.SouthernHemisphere = params->SouthernHemisphere();
    area.MapXPos = params->XPosition();
    area.MapYPos = params->YPosition();
    // The size on paper, not the world extent; both go in, and the frame relates them through the
    // scale.
    area.MapWidth = PlanLCMM;
    area.MapHeight = PlanHCMM;
    // The offsets are those of the scene and not the offset items of the frame object.
    area.FrameOffsetX = scene.OffsetX();
    area.FrameOffsetY = scene.OffsetY();
    frame->GetElementList(*elements, area);
  });
  // The object elements lie above the frame.
  ForEachScene(SitePlanScenes(), [graphic](TGClass_SitePlanScene& scene) {
    // Has to follow the redrawing above, because that adds the frame's elements after the existing
    // object elements.
    if (scene.Visible() && IsObjectScene(scene.SceneType()) && scene.GraphicLayerID() != 0)
      graphic->OBJECTS_ArangeElementsForward(scene.GraphicLayerID());
  });
}

void TGClass_SitePlan::SetSitePlanPosition(std::int32_t NewPositionX, std::int32_t NewPositionY) {
  TGClass_SitePlanParams* params = SitePlanParams();
  if (params == nullptr) return;
  // The differences must be taken before the new position overwrites the old one. A move from 200
  // to 250 shifts the object elements by 50.
  const std::int32_t offsetX = NewPositionX - params->XPosition();
  const std::int32_t offsetY = NewPositionY - params->YPosition();
  params->SetXPosition(NewPositionX);
  params->SetYPosition(NewPositionY);
  PreparePage();
  // The frame is made again at the new place, while the objects below are shifted by the
  // difference and keep their label arrangement.
  CheckFrameScenes();
  if (TGClass_SitePlanObjects* objects = SitePlanObjects()) objects->ChangeSitePlanPosition(offsetX, offsetY);
  if (IVarnikGraphic* graphic = Graphic()) {
    graphic->MarkChanged();
    graphic->PostRefreshNotification();
  }
}

// ---- Layers ----

void TGClass_SitePlan::CheckSitePlanLayers(TGClass_SitePlanScene* AScene) {
  IVarnikGraphic* graphic = Graphic();
  // Before the start a plan has no layers to keep, so a scene changed earlier gets its layer when
  // SitePlanStartStop calls this for all scenes.
  if (!FWorkStarted || graphic == nullptr) return;
  const std::string planName = GetUserClassName();
  auto check = [&](TGClass_SitePlanScene& scene) {
    // The layer is named after the plan and the scene, such as "Plan: Labels". The number that
    // comes back is stored in the scene, which is how a scene with 0 gets its layer and later
    // calls reach the same one.
    const std::int32_t layer =
        graphic->LAYER_SetOrAdd(scene.GraphicLayerID(), planName + ": " + scene.SceneName(), kLayerSitePlanBit);
    scene.SetGraphicLayerID(static_cast<std::int16_t>(layer));
  };
  if (AScene != nullptr) {
    check(*AScene);
  } else {
    ForEachScene(SitePlanScenes(), check);
  }
}

void TGClass_SitePlan::RemoveScene(TGClass_SitePlanScene& Scene) {
  // The scene is hidden first, so that the pass below treats it as gone while it still has its
  // layer number. The elements and the layer are deleted after that.
  Scene.SetVisible(false);
  CheckSitePlanObjects(sitecfl_SceneAddDelete);
  const std::int32_t layer = Scene.GraphicLayerID();
  if (IVarnikGraphic* graphic = Graphic(); graphic != nullptr && layer != 0) {
    graphic->OBJECTS_DeleteByLayer(layer);
    graphic->LAYER_Delete(layer);
  }
  // With 0 the scene is skipped by the methods that work on layers, so none of them touches a
  // layer number that may be given out again.
  Scene.SetGraphicLayerID(0);
}

void TGClass_SitePlan::BeforeDeleteCollectionItem(TG_Varnik* member, bool& /*handled*/) {
  // Members that are not scenes need no preparation. The handled flag is left as it came, and the
  // deletion itself is up to the caller.
  if (auto* scene = CachedDynamicCast<TGClass_SitePlanScene>(member)) RemoveScene(*scene);
}

void TGClass_SitePlan::BeforeDelete() {
  // Without this the layers and elements of the scenes would stay in the graphic after the plan is
  // gone.
  ForEachScene(SitePlanScenes(), [this](TGClass_SitePlanScene& scene) { RemoveScene(scene); });
}

void TGClass_SitePlan::GetLayerNumbers(TGClass_IDList& ALayerNumbers) const {
  for (const std::int32_t layer : SitePlanLayerNumbers()) ALayerNumbers.AddID(static_cast<std::uint32_t>(layer));
}

std::vector<std::int32_t> TGClass_SitePlan::SitePlanLayerNumbers() const {
  std::vector<std::int32_t> layers;
  ForEachScene(SitePlanScenes(), [&layers](const TGClass_SitePlanScene& scene) {
    // Scenes that have no layer yet are left out, so layer 0 is never reported as belonging to the
    // plan.
    if (scene.GraphicLayerID() != 0) layers.push_back(scene.GraphicLayerID());
  });
  return layers;
}

// ---- Legend ----

void TGClass_SitePlan::BuildLegendItems() {
  TGClass_LegendItems* items = LegendItems();
  if (items == nullptr) return;
  // Cleared before the other tests, so a plan without a linked legend ends up with no items and
  // not with old ones.
  items->FreeAll();
  auto* graphic = dynamic_cast<TGClass_Graphic*>(Graphic());
  const TGClass_GraphicObjects* elements = GetParentGraphicObjects();
  if (graphic == nullptr || elements == nullptr) return;
  // The link goes by the stored plan name, not by the substitute text GetUserClassName can give.
  // Renaming the plan can therefore change which legend is found.
  auto* legend = CachedDynamicCast<TGClass_GraphicElementar>(graphic->LEGEND_LinkedToName(SitePlanName()));
  if (legend == nullptr) return;
  TGClass_SitePlanScene* symbolScene = nullptr;
  ForEachScene(SitePlanScenes(), [&symbolScene](TGClass_SitePlanScene& scene) {
    // The first visible symbol scene supplies the items; further symbol scenes add nothing to the
    // legend.
    if (symbolScene == nullptr && scene.Visible() && scene.SceneType() == GLOT_DrawSymbol) symbolScene = &scene;
  });
  if (symbolScene != nullptr) AddSceneLegendItems(*symbolScene, *elements, *items);
  items->SortUp(false);
  // Done after the items are complete and sorted, since the legend is calculated from them.
  legend->CalcDrawDC();
}

// ---- Start, break-off, deletion ----

void TGClass_SitePlan::SitePlanStartStop() {
  // One method for both directions: the second call ends the work and leaves objects and elements
  // as they are.
  FWorkStarted = !FWorkStarted;
  TreeViewUI_RefreshNodeName();
  if (!FWorkStarted) return;
  // The layers come before loading and drawing, because the new elements are put on the layer
  // number stored in their scene.
  CheckSitePlanLayers(nullptr);
  // Objects that load are drawn even when others fail; the failures are raised afterwards.
  std::exception_ptr loadFailure;
  try {
    LoadSitePlanObjects();
  } catch (const EVarnikError&) {
    loadFailure = std::current_exception();
  }
  CheckSitePlanObjects(sitecfl_SitePlanStart);
  if (loadFailure) std::rethrow_exception(loadFailure);
}

// Objects in a plan whose work is not started can be dropped. While the work runs the answer is
// false.
bool TGClass_SitePlan::CanBreakoff() const { return !FWorkStarted && ObjectCount() > 0; }

void TGClass_SitePlan::BreakOffSitePlan() {
  // Empties the lists without deleting elements from the layers, in contrast to
  // ClearSitePlanObjects.
  if (TGClass_SitePlanObjects* objects = SitePlanObjects()) objects->FreeAll();
  if (TGClass_ProjectList* projects = ProjectList()) projects->FreeAll();
  FWorkStarted = false;
}

// ---- Quick view ----

TG_Varnik* TGClass_SitePlan::QView_IAmQVClassHandler(TG_Varnik& AConfig) {
  // Null tells the caller that this plan does not handle the selector. Plans in a site-plan list
  // stay out, so the selector reaches the plan that stands on its own in the layout.
  if (CachedDynamicCast<TGClass_QVC_SiteplanScale>(&AConfig) == nullptr) return nullptr;
  return UseInLayoutOverview() && NotInSitePlanList() ? this : nullptr;
}

bool TGClass_SitePlan::QView_PrepareConfigClass(TG_Varnik& AConfig) {
  auto* selector = CachedDynamicCast<TGClass_QVC_SiteplanScale>(&AConfig);
  if (selector == nullptr) return false;
  // Fills the selector with the values in force now, so it opens on the scale and start the plan
  // is drawn with.
  selector->SetParams(MapScale(), FinalMinR(), FinalMinH(), FitStepWide());
  return true;
}

void TGClass_SitePlan::QView_DoPropChange(TG_Varnik& AConfig, std::int32_t TheAction) {
  const auto* selector = CachedDynamicCast<TGClass_QVC_SiteplanScale>(&AConfig);
  TGClass_SitePlanParams* params = SitePlanParams();
  if (selector == nullptr || params == nullptr) return;
  switch (TheAction) {
    case kQVActionReset:
      // Both marks must be off before FrameChanged works out the frame again, so that the chosen
      // scale and start no longer count.
      params->QVScaleSetting = false;
      params->QVStartSetting = false;
      FrameChanged();
      break;
    case kQVActionStart:
      params->SetQVCMapStart(selector->GetPVReal(TGClass_QVC_SiteplanScale::MinXIdent),
                             selector->GetPVReal(TGClass_QVC_SiteplanScale::MinYIdent));
      break;
    default:
      // Also action 0 of a request binding: the plan's own scale is applied again.
      if (!params->SetQVCMapScale(selector->GetPVReal(TGClass_QVC_SiteplanScale::MapScaleIdent))) return;
      QView_ParametersChanged();
      break;
  }
  // Two passes with different work: the first sorts the objects in or out by the new frame and
  // rebuilds their elements, the second restores elements that were removed in the first and
  // places the labels once more.
  CheckSitePlanObjects(sitecfl_CoordFrame);
  CheckSitePlanObjects(sitecfl_ScaleChanged);
}

void TGClass_SitePlan::QView_ParametersChanged() {
  IVarnikGraphic* graphic = Graphic();
  // Scaling the page to the quick view is for a plan that stands alone; a plan in a list would
  // change the page for its neighbours.
  if (UseInLayoutOverview() && NotInSitePlanList() && graphic != nullptr) graphic->SITEPLAN_ScaleToQuickView(*this);
}

// ---- Interfaces ----

void TGClass_SitePlan::CheckSceneLayer(TG_Varnik& Scene) {
  if (auto* scene = CachedDynamicCast<TGClass_SitePlanScene>(&Scene)) CheckSitePlanLayers(scene);
}

TG_Varnik* TGClass_SitePlan::LEGEND_GetItems() { return LegendItems(); }

void TGClass_SitePlan::ChangeInternalDocumentLinks(const TGClass_DocumentLinksChangeInfo& AChangeInfo) {
  TGClass_ProjectList* projects = ProjectList();
  if (projects == nullptr) return;
  const std::string srcProjectID = AChangeInfo.SrcProjectID(), dstProjectID = AChangeInfo.DstProjectID();
  for (std::int32_t i = 0; i < projects->Count(); ++i) {
    auto* params = MemberAs<TGClass_ProjectParams>(*projects, i);
    if (params == nullptr) continue;
    // Without a source or target project just the database has moved, so all projects get the new
    // name. With both given, the project that matches the source is changed: from A to B, entries
    // for C stay as they are.
    if (srcProjectID.empty() || dstProjectID.empty()) {
      params->SetPrjDatabaseName(AChangeInfo.DstDatabasename());
    } else if (params->PrjID() == srcProjectID) {
      Databases().ChangeProjectParams(AChangeInfo.DstDatabasename(), dstProjectID, *params);
    }
  }
  // The objects store a project ID and no database name, so a move of the database alone does not
  // concern them.
  if (srcProjectID.empty() || dstProjectID.empty()) return;
  if (TGClass_SitePlanObjects* objects = SitePlanObjects()) {
    for (std::int32_t i = 0; i < objects->ObjectCount(); ++i) {
      if (TGClass_SitePlanObject* object = objects->ObjectAt(i); object->ProjectID() == srcProjectID)
        object->SetProjectID(dstProjectID);
    }
  }
}

std::int32_t TGClass_SitePlan::ObjectCount() const {
  const TGClass_SitePlanObjects* objects = SitePlanObjects();
  return objects != nullptr ? objects->ObjectCount() : 0;
}

// This getter and those below answer 0 or false when the plan has no parameters, so callers need
// no test of their own. A 0 can thus also mean that there is nothing to show.
double TGClass_SitePlan::MapScale() const {
  const TGClass_SitePlanParams* params = SitePlanParams();
  return params != nullptr ? params->MapScale() : 0;
}
std::int32_t TGClass_SitePlan::XPosition() const {
  const TGClass_SitePlanParams* params = SitePlanParams();
  return params != nullptr ? params->XPosition() : 0;
}
std::int32_t TGClass_SitePlan::YPosition() const {
  const TGClass_SitePlanParams* params = SitePlanParams();
  return params != nullptr ? params->YPosition() : 0;
}
bool TGClass_SitePlan::KonfigurePage() const {
  const TGClass_SitePlanParams* params = SitePlanParams();
  return params != nullptr && params->KonfigurePage();
}
bool TGClass_SitePlan::KonfigureProjection() const {
  const TGClass_SitePlanParams* params = SitePlanParams();
  return params != nullptr && params->KonfigureProjection();
}
double TGClass_SitePlan::FinalMinR() const {
  const TGClass_SitePlanParams* params = SitePlanParams();
  return params != nullptr ? params->FinalMinR : 0;
}
double TGClass_SitePlan::FinalMaxH() const {
  const TGClass_SitePlanParams* params = SitePlanParams();
  return params != nullptr ? params->FinalMaxH : 0;
}
double TGClass_SitePlan::FinalMinH() const {
  const TGClass_SitePlanParams* params = SitePlanParams();
  return params != nullptr ? params->FinalMinH : 0;
}
double TGClass_SitePlan::FitStepWide() const {
  const TGClass_SitePlanParams* params = SitePlanParams();
  return params != nullptr ? params->FitStepWide : 0;
}

// ---- Registration ----

void ProvideSitePlanModelClass() {
  // The item numbers in the table have to match the idents InitProperties uses for the same parts.
  ProvideVarnikClass(kSitePlanClassID, TGClass_SitePlan::StaticVarnikClass(), {.ImageIndex = 94, .HelpClassID = 7432});
  RegisterVarnikAttributes(TGClass_SitePlan::StaticVarnikClass(), {{1, "SitePlanObjects", "TGClass_SitePlanObjects"},
                                                                   {2, "ProjectList", "TGClass_ProjectList"},
                                                                   {3, "SitePlanParams", "TGClass_SitePlanParams"},
                                                                   {4, "SitePlanScenes", "TGClass_SitePlanScenes"},
                                                                   {5, "SitePlanName", "TG_PropertyString"},
                                                                   {6, "UseInLayoutOverview", "TG_PropertyBoolean"},
                                                                   {7, "LegendItems", "TGClass_LegendItems"}});
}

}  // namespace varnik
