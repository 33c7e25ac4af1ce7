// Objects and query results into the frames of a layout: the connections of the first frames,
// the clearing of all, and the distribution of a result over the single-object frames of a tiled
// layout page by page, each object tested by the layout overview's condition. Frames are sought
// among the top-level elements only (a frame inside a group is never assigned); unbinding walks
// every depth.
#include "graphics/document/GraphicFrames.h"

#include <utility>
#include <vector>

#include "core/util/RegisteredSlot.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicExtensions.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/document/LayoutPartInterfaces.h"
#include "graphics/document/ObjectFrameInterface.h"
#include "graphics/elements/FrameDataSource.h"
#include "model/documents/DocumentStructure.h"

namespace varnik {

std::vector<TG_Varnik*> TopLevelFrames(const TGClass_Graphic& AGraphic, TGL_OType AType) {
  std::vector<TG_Varnik*> frames;
  const TGClass_GraphicObjects* objects = AGraphic.GraphicObjects();
  for (std::int32_t i = 0; objects != nullptr && i < objects->Count(); ++i) {
    TG_Varnik* element = objects->ElementAt(i);
    if (element != nullptr && ElementIdent(*element) == AType) frames.push_back(element);
  }
  return frames;
}

namespace {

VARNIK_VALUE_SLOT(FrameConditionSlot, TFrameConditionHook, "ReplaceFrameConditionHook", kTestSeam);

TG_Varnik* FirstTopLevelFrame(const TGClass_Graphic& AGraphic, TGL_OType AType) {
  const std::vector<TG_Varnik*> frames = TopLevelFrames(AGraphic, AType);
  return frames.empty() ? nullptr : frames.front();
}

void Connect(TG_Varnik* AFrame, TG_Varnik* ADataClass, TG_Varnik* ASingleQuery) {
  if (IVarnikFrameConnection* connection = AFrame != nullptr ? FrameConnectionOf(*AFrame) : nullptr)
    connection->DATA_ConnectDataClassCalc(ADataClass, ASingleQuery, {});
}

void ClearFrame(TG_Varnik& AFrame) {
  if (IVarnikFrameConnection* connection = FrameConnectionOf(AFrame)) connection->DATA_Clear(true);
}

// A frame that takes its objects from the node's own database or project runs its master
// query and connects its draw elements; false when it does not take the node.
bool ConnectToNodeDatabase(TG_Varnik& AFrame, TG_Varnik* AVOMNode) {
  IVarnikFrameConnection* connection = FrameConnectionOf(AFrame);
  if (connection == nullptr || !connection->DATA_CheckConnectVOMDB(AVOMNode)) return false;
  connection->DATA_CheckExecuteMasterFrameQuery();
  connection->DATA_ConnectAndCalcDrawElements();
  return true;
}

void DisconnectEveryFrame(const TGClass_Graphic& AGraphic) {
  if (const TGClass_GraphicObjects* objects = AGraphic.GraphicObjects()) {
    objects->ForEachElementAtEveryDepth([](TG_Varnik& element) {
      if (TGClass_GraphicObjects::IsFrameElement(element)) Connect(&element, nullptr, nullptr);
    });
  }
}

// The master site plan and every sub-site-plan.
void SitePlansFromLayoutOverview(const TGClass_Graphic& AGraphic, TG_Varnik* AQueryResult) {
  if (IVarnikSitePlan* master = SitePlanOf(AGraphic.MasterSitePlan())) master->ObjectsFromLayoutOverview(AQueryResult);
  const TG_Varnik* subSitePlans = AGraphic.SubSiteplans();
  for (std::int32_t i = 0; subSitePlans != nullptr && i < subSitePlans->Count(); ++i) {
    if (IVarnikSitePlan* sitePlan = SitePlanOf(subSitePlans->At(i)->AsVarnik()))
      sitePlan->ObjectsFromLayoutOverview(AQueryResult);
  }
}

// Puts IsBadGraph back on every way out.
class TBadGraphKept {
 public:
  explicit TBadGraphKept(TGClass_Graphic& AGraphic) : FGraphic(AGraphic), FWas(AGraphic.IsBadGraph) {}
  ~TBadGraphKept() { FGraphic.IsBadGraph = FWas; }
  TBadGraphKept(const TBadGraphKept&) = delete;
  TBadGraphKept& operator=(const TBadGraphKept&) = delete;

 private:
  TGClass_Graphic& FGraphic;
  bool FWas;
};

// The final steps run also when the work fails; its error passes on.
template <class F, class G>
void WithFinalSteps(F&& AWork, G&& AFinalSteps) {
  try {
    AWork();
  } catch (...) {
    AFinalSteps();
    throw;
  }
  AFinalSteps();
}

template <class F>
void ThenRecountPages(TGClass_Graphic& AGraphic, F&& AWork) {
  WithFinalSteps(std::forward<F>(AWork), [&AGraphic] { AGraphic.SetGRLPagesC(); });
}

// The walk through a result for the single-object frames of one assignment.
class TValidObjectSearch {
 public:
  TValidObjectSearch(const TGClass_Graphic& AGraphic, const IFrameQueryResult& AResult, TPageInformation& AInfo,
                     std::int32_t AStartIndex, bool AStopAtInvalid)
      : FResult(AResult),
        FInfo(AInfo),
        FCondition(FrameAssignmentCondition(AGraphic)),
        FCount(FrameDataSource().FrameAssignment().ResultObjectCount(AResult)),
        FCursor(AStartIndex),
        FStopAtInvalid(AStopAtInvalid) {}

  // The next object that meets the condition, and the cursor behind it; null when the frames
  // are full, the result is at its end, or (stopping at an invalid object) the test failed.
  const TFrameResultObject* Next() {
    if (FInfo.QVPrint_ValidVOMObjects >= FInfo.Tiled_SingleFrameCount) return nullptr;
    while (FCursor >= 0 && FCursor < FCount) {
      ++FInfo.QVPrint_CheckedVOMObjects;
      const std::int32_t index = FCursor++;
      FCurrent = FrameDataSource().FrameAssignment().ResultObject(FResult, index);
      if (FCurrent.ProjectParams == nullptr) continue;
      const IFrameDatabase* database =
          FrameDataSource().FrameAssignment().ProjectDatabaseNeeded(*FCurrent.ProjectParams);
      if (Valid(database)) {
        if (FInfo.QVPrint_FirstValidVOMObject == -1) FInfo.QVPrint_FirstValidVOMObject = index;
        ++FInfo.QVPrint_ValidVOMObjects;
        return &FCurrent;
      }
      if (FStopAtInvalid) return nullptr;
    }
    return nullptr;
  }

  const TFrameResultObject& Current() const { return FCurrent; }

 private:
  bool Valid(const IFrameDatabase* ADatabase) const {
    if (!FCondition || FCondition->empty() || FCurrent.Object == nullptr) return true;
    return FrameDataSource().FrameAssignment().ObjectMeetsCondition(ADatabase, FCurrent, *FCondition);
  }

  const IFrameQueryResult& FResult;
  TPageInformation& FInfo;
  const std::optional<std::string> FCondition;
  const std::int32_t FCount;
  std::int32_t FCursor;
  const bool FStopAtInvalid;
  TFrameResultObject FCurrent;
};

void ResetPageCounters(TPageInformation& AInfo, std::int32_t ASingleFrameCount, std::int32_t AObjectCount,
                       std::int32_t AStartIndex) {
  AInfo.Tiled_SingleFrameCount = ASingleFrameCount;
  AInfo.Tiled_VOMObjectCount = AObjectCount;
  AInfo.Tiled_ObjectStartIndex = AStartIndex;
  // Without single-object frames the page counters of the last tiled assignment stay.
  if (ASingleFrameCount > 0) {
    AInfo.Tiled_MaxPageCount = (AObjectCount - 1) / ASingleFrameCount + 1;
    AInfo.Tiled_CurrentPage = AStartIndex / ASingleFrameCount + 1;
  }
  AInfo.QVPrint_CheckedVOMObjects = 0;
  AInfo.QVPrint_ValidVOMObjects = 0;
  AInfo.QVPrint_FirstValidVOMObject = -1;
}

}  // namespace

IVarnikFrameConnection* FrameConnectionOf(TG_Varnik& AElement) { return dynamic_cast<IVarnikFrameConnection*>(&AElement); }

std::optional<std::string> FrameAssignmentCondition(const TGClass_Graphic& AGraphic) {
  const TFrameConditionHook hook = FrameConditionSlot().Snapshot();
  return hook ? hook(AGraphic) : LayoutOverviewCondition(AGraphic);
}

TFrameConditionHook ReplaceFrameConditionHook(TFrameConditionHook AHook) {
  return FrameConditionSlot().Replace(std::move(AHook));
}

// ---- The graphic's operations ----

void TGClass_Graphic::SetQueryResultToLayout(TG_Varnik& GQResult) {
  Connect(FirstTopLevelFrame(*this, GLOT_SObjectFrame), &GQResult, nullptr);
  Connect(FirstTopLevelFrame(*this, GLOT_MObjectFrame), &GQResult, nullptr);
}

void TGClass_Graphic::SetObjectToFirstFrame(TG_Varnik* VOMClass) {
  const TBadGraphKept kept(*this);
  WithFinalSteps(
      [&] {
        DisconnectEveryFrame(*this);
        Connect(FirstTopLevelFrame(*this, GLOT_SObjectFrame), VOMClass, nullptr);
        Connect(FirstTopLevelFrame(*this, GLOT_MObjectFrame), VOMClass, nullptr);
      },
      [this] {
        G4_RefreshSelectedObjName();
        G4_CoordChangedUnknown();
        SetGRLPagesC();
      });
}

void TGClass_Graphic::DATA_ClearObjects() {
  const TBadGraphKept kept(*this);
  ThenRecountPages(*this, [&] {
    DisconnectEveryFrame(*this);
    if (FADCObjectsCache) FADCObjectsCache->Clear();
    SitePlansFromLayoutOverview(*this, nullptr);
  });
}

std::string TGClass_Graphic::AssignVOMObjects(TG_Varnik* VOMNode, const IFrameQueryResult& VOMObjects,
                                              std::int32_t StartIndex, bool AllowAssignStartObjectOnly) {
  std::string result;
  ThenRecountPages(*this, [&] {
    TGClass_GraphicPage* page = GraphicPage();
    if (page == nullptr) return;
    TPageInformation& info = page->PageInformation;
    const std::vector<TG_Varnik*> singleFrames = TopLevelFrames(*this, GLOT_SObjectFrame);
    ResetPageCounters(info, static_cast<std::int32_t>(singleFrames.size()),
                      FrameDataSource().FrameAssignment().ResultObjectCount(VOMObjects), StartIndex);
    TG_Varnik* parentQuery = FrameDataSource().FrameAssignment().ParentSingleQuery(VOMNode);
    const std::vector<TG_Varnik*> multiFrames = TopLevelFrames(*this, GLOT_MObjectFrame);
    SetActiveGraphPage(1);
    if (!multiFrames.empty()) {
      for (TG_Varnik* frame : multiFrames)
        if (!ConnectToNodeDatabase(*frame, VOMNode)) Connect(frame, &VOMObjects.Persistent(), parentQuery);
      const TBadGraphKept kept(*this);
      SitePlansFromLayoutOverview(*this, &VOMObjects.Persistent());
      result = Description();
      return;
    }
    TValidObjectSearch search(*this, VOMObjects, info, StartIndex, AllowAssignStartObjectOnly);
    for (TG_Varnik* frame : singleFrames) {
      if (IVarnikGraphicGroup* group = dynamic_cast<IVarnikGraphicGroup*>(frame))
        if (TFlexPages* flexPages = group->CALC_GetFlexPages()) flexPages->PageCount = 1;
      if (ConnectToNodeDatabase(*frame, VOMNode)) continue;
      if (AllowAssignStartObjectOnly && info.QVPrint_CheckedVOMObjects > 0) {
        // Every further frame shows the start object, or nothing when it was not valid.
        if (info.QVPrint_ValidVOMObjects > 0)
          Connect(frame, search.Current().Object, parentQuery);
        else
          ClearFrame(*frame);
        continue;
      }
      if (const TFrameResultObject* object = search.Next()) {
        result += "+" + object->VisName;
        Connect(frame, object->Object, parentQuery);
      } else {
        ClearFrame(*frame);
      }
    }
  });
  return result;
}

}  // namespace varnik
