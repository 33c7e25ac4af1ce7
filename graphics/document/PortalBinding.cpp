// A portal request's data bound to a layout, and the small services on its frames' queries.
#include <string>
#include <vector>

#include "core/model/ChildLookup.h"
#include "core/util/VarnikError.h"
#include "graphics/document/DrawingExtensions.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicExtensions.h"
#include "graphics/document/PortalData.h"
#include "graphics/document/PortalServices.h"
#include "graphics/elements/FrameDataSource.h"
#include "graphics/elements/ObjectFrameBase.h"

namespace varnik {

namespace {

bool IsFrameIdent(std::uint16_t AIdent) { return AIdent == GLOT_SObjectFrame || AIdent == GLOT_MObjectFrame; }

// The top-level frames in collection order; a frame whose class is still a placeholder takes
// no data and is left out.
std::vector<TGClass_ObjectFrameBase*> CollectFrames(const TGClass_Graphic& AGraphic) {
  std::vector<TGClass_ObjectFrameBase*> frames;
  const TGClass_GraphicObjects* objects = AGraphic.GraphicObjects();
  for (std::int32_t i = 0; objects != nullptr && i < objects->Count(); ++i) {
    TG_Varnik* element = objects->ElementAt(i);
    if (element == nullptr || !IsFrameIdent(ElementIdent(*element))) continue;
    if (auto* frame = dynamic_cast<TGClass_ObjectFrameBase*>(element)) frames.push_back(frame);
  }
  return frames;
}

TGClass_ObjectFrameBase* FirstFrameOfType(const TGClass_Graphic& AGraphic, std::uint16_t AIdent) {
  for (TGClass_ObjectFrameBase* frame : CollectFrames(AGraphic))
    if (ElementIdent(*frame) == AIdent) return frame;
  return nullptr;
}

bool HasFrameQueries(TGClass_ObjectFrameBase& AFrame) {
  const TG_Varnik* queries = AFrame.GetDATA_FrameQueries();
  return queries != nullptr && queries->Count() > 0;
}

void ApplyQuickViewSettings(TGClass_Graphic& AGraphic, const TGO_PortalData& PortalData) {
  DrawingExtensions().ExtensionConfig().SetPortalParams(AGraphic, PortalData.QLConfigs);
  AGraphic.QView_AllParamsToGraphic();
}

// Returns whether the frame took part: a multi-object frame needs object IDs in the request or
// a frame query of its own.
bool BindFrame(TGClass_ObjectFrameBase& AFrame, TGO_PortalData& PortalData) {
  if (ElementIdent(AFrame) == GLOT_MObjectFrame && PortalData.ObjectIDs.Count() == 0 && !HasFrameQueries(AFrame))
    return false;
  const IFrameDatabase* database =
      FrameDataSource().PortalDatabases().WebServiceDataBaseNeeded(PortalData.DataBase, PortalData.UserName,
                                                                   PortalData.Password);
  // The scale item is 32 bits: a request's scale arrives whole.
  if (PortalData.Scale > 0) AFrame.SetScale(static_cast<std::uint32_t>(PortalData.Scale));
  AFrame.DATA_ExecuteMasterFrameQuery(database, &PortalData);
  AFrame.DATA_ConnectAndCalcDrawElements();
  return true;
}

}  // namespace

bool TGClass_Graphic::PORTAL_DataToLayout(TGO_PortalData& PortalData) {
  bool result = false;
  ExceptionStack.Clear();
  const std::vector<TGClass_ObjectFrameBase*> frames = CollectFrames(*this);
  if (IsLayout()) {
    for (TGClass_ObjectFrameBase* frame : frames) frame->DATA_Clear(true);
    ApplyQuickViewSettings(*this, PortalData);
    SetCOM_VersionName(PortalData.VersionName);
    for (TGClass_ObjectFrameBase* frame : frames) {
      if (BindFrame(*frame, PortalData) && ElementIdent(*frame) == GLOT_MObjectFrame) result = true;
    }
  } else {
    if (!PortalData.PortalQueries.empty()) {
      for (TGClass_ObjectFrameBase* frame : frames) {
        frame->DATA_PortalParamsToFrameQueries(PortalData);
        DrawingExtensions().GroupData().DATA_Refresh(*frame, false);
      }
    }
    ApplyQuickViewSettings(*this, PortalData);
  }
  if (ExceptionStack.Count() > 0) throw EVarnikError::CreateList(ExceptionStack);
  SetGRLPagesC();
  return result;
}

void TGClass_Graphic::PORTAL_GetMFrameObjectIDs(TStringList& ObjectIDs) {
  if (TGClass_ObjectFrameBase* frame = FirstFrameOfType(*this, GLOT_MObjectFrame)) frame->DATA_GetObjectIDList(ObjectIDs);
}

void TGClass_Graphic::PORTAL_GetFrameQueryNames(TStringList& QueryNames) {
  TGClass_ObjectFrameBase* frame = FirstFrameOfType(*this, GLOT_SObjectFrame);
  if (frame == nullptr) frame = FirstFrameOfType(*this, GLOT_MObjectFrame);
  const TG_Varnik* queries = frame != nullptr ? frame->GetDATA_FrameQueries() : nullptr;
  for (std::int32_t i = 0; queries != nullptr && i < queries->Count(); ++i) {
    if (const TG_Varnik* query = MemberAs<TG_Varnik>(*queries, i)) QueryNames.Add(query->GetUserClassName());
  }
}

void TGClass_Graphic::DATA_HandleFrameQueryNames(std::string_view OldName, std::string_view NewName, TStringList& List) {
  const TGClass_GraphicObjects* objects = GraphicObjects();
  for (std::int32_t i = 0; objects != nullptr && i < objects->Count(); ++i) {
    if (TGClass_GraphicElementar* element = AsGraphicElement(objects->ElementAt(i)))
      element->DATA_HandleFrameQueryNames(OldName, NewName, List);
  }
}

bool TGClass_Graphic::PORTAL_ObjectIsSelectedVOMObject(std::string_view RequestParams) {
  return TGO_PortalData().ObjectIsSelectedVOMObject(RequestParams);
}

}  // namespace varnik
