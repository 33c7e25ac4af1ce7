// The element's side of the portal links: the link that holds for one object of its frame, the
// page-jump link as a link-map item, and the page information the links read. Which condition
// holds and how a link builds its request is the portal-link model's (PortalLinkModel.h).
#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "core/model/Varnik.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/DrawingExtensions.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/document/LinkMap.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/elements/FrameDataSource.h"
#include "graphics/elements/ObjectFrameData.h"
#include "graphics/elements/PortalLinkModel.h"
#include "graphics/styles/FontStyle.h"

namespace varnik {

namespace {

// The record a link is computed with: a location object of no ID until the frame says more.
struct TFrameObjectRecord {
  TGQResultObjectType ObjectType = tmofot_location;
  std::string ObjectID;
  TG_Varnik* DataObject = nullptr;
  TG_Varnik* TableStructure = nullptr;
  TG_Varnik* Record = nullptr;
};

std::string GraphicUnitSystem(const TGClass_GraphicElementar& AElement) {
  IVarnikGraphic* graphic = nullptr;
  return AElement.GetGraphicInterface(graphic) ? graphic->UnitSystemName() : std::string();
}

}  // namespace

bool TGClass_GraphicElementar::PORTAL_GetGraphicPageInfo(TPageInformation& PageInformation) {
  const TGClass_GraphicPage* page = GetGraphicPage();
  if (page == nullptr) return false;
  PageInformation = page->PageInformation;
  return true;
}

void TGClass_GraphicElementar::PORTAL_CalculateLink(std::string_view DataSourceQueryName, std::int32_t MFrameObjIndex,
                                                    TG_Varnik* ConditionLinks, std::string_view ConditionText,
                                                    std::unique_ptr<TG_Varnik>& GLLinkParams,
                                                    std::int32_t& ConditionFontColor) {
  if (!PortalEnabled()) return;
  TFrameObjectRecord current;
  const IFrameDatabase* database = GetDATA_FrameDatabase();
  if (database != nullptr) {
    const std::int32_t objectIndex = MFrameObjIndex - 1;
    std::string mesPointINVID;
    DATA_GetObjectIdentifiers(objectIndex, current.ObjectType, current.ObjectID, mesPointINVID);
    current.DataObject = DATA_GetObject(objectIndex);
    TG_Varnik* sourceQuery = DATA_GetSourceQuery(DataSourceQueryName);
    IVarnikObjectFrame* frame = nullptr;
    const std::unique_ptr<IFrameQueries> queries =
        GetObjectFrameInterface(frame) ? frame->GetDATA_FrameQueriesView() : nullptr;
    if (sourceQuery != nullptr && queries != nullptr) {
      // A failing query leaves the link without record: links that need no data still work.
      try {
        TG_Varnik* structure = nullptr;
        TG_Varnik* record = nullptr;
        if (FrameDataSource().PortalLinkRecords().FirstFrameQueryRecord(
                *database, *queries, *sourceQuery, current.ObjectType, current.ObjectID, GraphicUnitSystem(*this),
                structure, record)) {
          current.TableStructure = structure;
          current.Record = record;
        }
      } catch (const std::exception& error) {
        INFO_AddGraphicException(error);
      }
    }
  }

  GLLinkParams.reset();
  if (ConditionLinks == nullptr) return;
  const IPortalLinkModel& model = DrawingExtensions().PortalLinkModel();
  TG_Varnik* condition = model.FindTrueCondition(*ConditionLinks, ConditionText, current.Record,
                                                 current.TableStructure, GetDATA_ObjectCount());
  if (condition == nullptr) return;
  ConditionFontColor = model.GetConditionFontColor(*condition);
  GLLinkParams = model.CreateLinkParams();
  TG_Varnik* dataObject = current.DataObject != nullptr ? current.DataObject : DATA_GetDBVarnikObject();
  if (GLLinkParams == nullptr || !model.GetLinkParams(*condition, *GLLinkParams, current.ObjectID, dataObject,
                                                      current.Record, current.TableStructure))
    GLLinkParams.reset();
}

void TGClass_GraphicElementar::PORTAL_BasicLinkMap(TG_Varnik* ConditionLinks, std::string_view HintText,
                                                   const TWO_System& World, TGClass_LinkMapItems& LinkMapItems,
                                                   std::unique_ptr<TG_Varnik>& GLLinkParams,
                                                   std::int32_t& ConditionFontColor) {
  if (!PortalEnabled()) return;
  const IPortalLinkModel& model = DrawingExtensions().PortalLinkModel();
  const std::int32_t linkCount = ConditionLinks != nullptr ? ConditionLinks->Count() : 0;
  for (std::int32_t i = 0; i < linkCount; ++i) {
    TG_Varnik* link = ConditionLinks->CollectionItemClass(i);
    if (link == nullptr || model.GetLinkType(*link) != glinkt_GoToPage) continue;
    if (model.CheckCanGoToPage(*link)) {
      if (GLLinkParams == nullptr) GLLinkParams = model.CreateLinkParams();
      if (GLLinkParams != nullptr && model.GetLinkParams(*link, *GLLinkParams, {}, nullptr, nullptr, nullptr))
        ConditionFontColor = model.GetConditionFontColor(*link);
      else
        GLLinkParams.reset();
    } else {
      // A jump that leads nowhere takes a link computed before it away with it.
      GLLinkParams.reset();
      if (const TGClass_Font* font = GetFont()) ConditionFontColor = font->FontColor();
    }
  }
  if (GLLinkParams == nullptr) return;

  const TPortalLinkParams params = model.ReadLinkParams(*GLLinkParams);
  TGClass_LinkMapItem* item = LinkMapItems.AddItem();
  if (item == nullptr) return;
  item->SetRectangle(World.ConWX(ExtR.left), World.ConWY(ExtR.top), World.ConWX(ExtR.right),
                     World.ConWY(ExtR.bottom));
  item->SetVarnikServiceAction(params.VarnikServiceAction);
  item->SetURLParams(params.URLParams);
  item->SetHREFMacro(params.HREFMacro);
  item->SetHintText(HintText);
  // The item stores the page in 16 bits; the pages of a layout stay far below that.
  const std::int32_t jumpPage =
      std::clamp<std::int32_t>(params.ClientJumpPageNumber, 0, std::numeric_limits<std::uint16_t>::max());
  item->SetClientJumpPageNumber(static_cast<std::uint16_t>(jumpPage));
}

}  // namespace varnik
