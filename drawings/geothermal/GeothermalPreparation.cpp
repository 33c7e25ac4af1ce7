// The geothermal preparation of a graphic. It runs from the frame's connect step, and its own
// calculation of the graphic would reach that step again: the first-calculation state is
// suspended around it, and a second request for the same graphic answers nothing meanwhile.
#include "drawings/geothermal/GeothermalPreparation.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "database/model/Database.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "drawings/layerqueries/LayerQueryGeothermic.h"
#include "drawings/logs/GeothermalLog.h"
#include "drawings/logs/VarnikObjectGraphics.h"
#include "drawings/siteplans/SitePlanModel.h"
#include "drawings/siteplans/SitePlanObjects.h"
#include "graphics/GraphicTypes.h"
#include "graphics/device/RasterContext.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/LayoutPartInterfaces.h"
#include "graphics/document/WebLayoutConfig.h"
#include "graphics/document/GraphicObjects.h"
#include "objects/location/ObjectsCache.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// The graphics being prepared on this thread.
thread_local std::vector<const TGClass_Graphic*> tPreparing;

// Marks a graphic as being prepared for as long as the scope lives. The destructor also runs when
// an exception leaves the preparation, so a failed attempt does not block later requests. The list
// is thread-local, so Running sees only preparations begun on the calling thread.
class TPreparingScope {
 public:
  explicit TPreparingScope(const TGClass_Graphic& AGraphic) : FGraphic(&AGraphic) { tPreparing.push_back(FGraphic); }
  // The constructor's entry guarantees that find hits; erasing at end() would be undefined. A
  // copied scope would remove the entry twice, which is why copying is deleted.
  ~TPreparingScope() { tPreparing.erase(std::find(tPreparing.begin(), tPreparing.end(), FGraphic)); }
  TPreparingScope(const TPreparingScope&) = delete;
  TPreparingScope& operator=(const TPreparingScope&) = delete;
  static bool Running(const TGClass_Graphic& AGraphic) {
    return std::find(tPreparing.begin(), tPreparing.end(), &AGraphic) != tPreparing.end();
  }

 private:
  const TGClass_Graphic* FGraphic;
};

// Outside the first calculation the frame keeps its cache instead of reconnecting.
class TFirstCalculationSuspended {
 public:
  // The initialiser list reads the state before the body excludes it; the other way round, the
  // flag would be false every time.
  explicit TFirstCalculationSuspended(TGClass_Graphic& AGraphic)
      : FGraphic(AGraphic), FWasInFirst(AGraphic.HasGraphicState(gsta_InFirstCalculation)) {
    FGraphic.GraphicStates.Exclude(gsta_InFirstCalculation);
  }
  ~TFirstCalculationSuspended() {
    // A graphic that was not in its first calculation is not put into it here.
    if (FWasInFirst) FGraphic.GraphicStates.Include(gsta_InFirstCalculation);
  }
  TFirstCalculationSuspended(const TFirstCalculationSuspended&) = delete;
  TFirstCalculationSuspended& operator=(const TFirstCalculationSuspended&) = delete;

 private:
  TGClass_Graphic& FGraphic;
  bool FWasInFirst;
};

// The first match in element order wins. The result is null when the graphic has no object list or
// no such frame in it.
TGClass_SObjectFrame* FirstSingleObjectFrame(const TGClass_Graphic& AGraphic) {
  const TGClass_GraphicObjects* objects = AGraphic.GraphicObjects();
  for (std::int32_t i = 0; objects != nullptr && i < objects->Count(); ++i)
    if (auto* frame = dynamic_cast<TGClass_SObjectFrame*>(objects->ElementAt(i))) return frame;
  return nullptr;
}

// Copies the configured lines into a fresh list for InitParameters. Without a configuration or
// lines the list is empty, yet the parameters are still initialised and returned, so the result is
// not null.
std::unique_ptr<TGClass_DADOGeothermic> GeothermalParameters(const TGClass_Graphic& AGraphic) {
  auto parameters = TG_Varnik::CreateRoot<TGClass_DADOGeothermic>();
  const auto* config = dynamic_cast<const TGClass_GraphicExtConfig*>(AGraphic.GraphicExtConfig());
  const TGClass_StringList* lines = config != nullptr ? config->GetGraphicExtParameters() : nullptr;
  TStringList list;
  for (std::int32_t i = 0; lines != nullptr && i < lines->Count(); ++i) list.Add(lines->GetString(i));
  parameters->InitParameters(list);
  return parameters;
}

// Step 2: the run-time object in the frame's cache and the frame's elements connected to it.
// A failure leaves the cache empty.
TGClass_VarnikObject* ConnectRuntimeObject(TGClass_Graphic& AGraphic, TGClass_SObjectFrame& AFrame,
                                           const TGClass_VarnikObjectGraphics& AObjectGraphics,
                                           TGClass_Database& ADatabase, const TGClass_DADOGeothermic& AParameters) {
  TGClass_VarnikObjectsCache* cache = AFrame.ObjectsCache();
  TGClass_SObjectFrameParams* frameParams = AFrame.FrameParams();
  // This return comes before the clearing, so the cache keeps what it held. The caller still
  // calculates the graphic and only skips the site plan.
  if (cache == nullptr || frameParams == nullptr || ADatabase.ObjectTypeDefinitions == nullptr) return nullptr;
  cache->ClearCache();
  try {
    std::unique_ptr<TGClass_VarnikObject> object = TGClass_VarnikObject::Graphic_Create(&AGraphic);
    object->RUNTIME_Initialisation(*ADatabase.ObjectTypeDefinitions, AParameters.ObjectTypeDescriptor());
    AObjectGraphics.DADO_CalculateGeothermic_PrepareForGraphic(*object, ADatabase, AParameters);
    // The address is taken before the move empties the unique_ptr. From then on the pointer is a
    // borrowed one and must not be used after the cache drops the object.
    TGClass_VarnikObject* prepared = object.get();
    cache->AddRuntimeFrameVarnikObject(std::move(object));
    // The data connection applies only while the elements are connected. Both ways out set
    // ZORCon_Database, so an exception cannot leave the frame in data mode.
    frameParams->SetConnectionType(ZORCon_Data);
    try {
      AFrame.DATA_ConnectToDrawElements();
    } catch (...) {
      frameParams->SetConnectionType(ZORCon_Database);
      throw;
    }
    frameParams->SetConnectionType(ZORCon_Database);
    return prepared;
  } catch (...) {
    // Reached from creation, calculation and connecting alike; an object already added to the
    // cache is dropped before the exception goes on.
    cache->ClearCache();
    throw;
  }
}

// Step 4: the site plan shows the result's boreholes in the window of the search distance.
void ShowSearchResult(TGClass_Graphic& AGraphic, TGClass_VarnikObject& AObject, TGClass_Database& ADatabase,
                      const TGClass_DADOGeothermic& AParameters) {
  auto* sitePlan = dynamic_cast<TGClass_SitePlan*>(AGraphic.MasterSitePlan());
  TGClass_Table* result = AObject.TABLES_FindTable(kGeothermalSearchResultTable);
  if (sitePlan == nullptr || result == nullptr) return;
  if (TGClass_SitePlanParams* params = sitePlan->SitePlanParams()) {
    params->SetXCoordFieldName(AParameters.SearchXField());
    params->SetYCoordFieldName(AParameters.SearchYField());
  }
  sitePlan->ObjectsFromTable(ADatabase, *result);
  if (TGClass_SitePlanParams* params = sitePlan->SitePlanParams()) {
    const double distance = AParameters.MaxDistance();
    // The window is a square around the search point, with X giving the RP limits and Y the HP
    // limits. A search X of 1000 with a distance of 250 gives 750 to 1250.
    params->SetMinRP(AParameters.SearchX() - distance);
    params->SetMinHP(AParameters.SearchY() - distance);
    params->SetMaxRP(AParameters.SearchX() + distance);
    params->SetMaxHP(AParameters.SearchY() + distance);
  }
  sitePlan->FrameChanged();
  sitePlan->CheckSitePlanObjects(sitecfl_AddObjects);
}

class TGeothermalPreparation final : public IGeothermalPreparation {
 public:
  void DADO_PrepareGeothermicGraphic(TGClass_Graphic& AGraphic) const override {
    // A nested request during CalcAllDraw ends here, which stops the recursion.
    if (!AGraphic.AdHocSpecialFunctionDADOGeothermic() || TPreparingScope::Running(AGraphic)) return;
    TGClass_SObjectFrame* frame = FirstSingleObjectFrame(AGraphic);
    if (frame == nullptr) return;
    const auto* objectGraphics = dynamic_cast<const TGClass_VarnikObjectGraphics*>(frame->CALC_GetVarnikObjectGraphics());
    auto* database = dynamic_cast<TGClass_Database*>(frame->GetDATA_Database());
    if (objectGraphics == nullptr || database == nullptr) return;

    // Entered after the checks but before any step that may calculate, and held until the site
    // plan is done.
    const TPreparingScope preparing(AGraphic);
    const std::unique_ptr<TGClass_DADOGeothermic> parameters = GeothermalParameters(AGraphic);
    // Put back on both the normal and the exception path, so preparing the graphic does not alter
    // its changed mark.
    const bool wasChanged = AGraphic.IsBadGraph;
    try {
      TGClass_VarnikObject* object = ConnectRuntimeObject(AGraphic, *frame, *objectGraphics, *database, *parameters);
      {
        const TFirstCalculationSuspended suspended(AGraphic);
        TMeasuringContext display;
        AGraphic.CalcAllDraw(&display, false);
      }
      if (parameters->CreateSitePlan() && object != nullptr) ShowSearchResult(AGraphic, *object, *database, *parameters);
    } catch (...) {
      AGraphic.IsBadGraph = wasChanged;
      throw;
    }
    AGraphic.IsBadGraph = wasChanged;
  }
};

}  // namespace

IGeothermalPreparation& GeothermalGraphicPreparation() {
  // Created on the first call and shared by all callers; the class has no fields, so calls share
  // no state through it.
  static TGeothermalPreparation preparation;
  return preparation;
}

}  // namespace varnik
