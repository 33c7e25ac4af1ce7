// The demonstration map layout: the maps' layout for one map on an A4 landscape page, its
// picture naming the database's map document "DemoMap", its map layout with the features.
#include "service/host/DemoMapLayout.h"

#include "database/model/DemoDatabase.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "core/model/ProjectDefinitions.h"
#include "drawings/frames/VariablePicture.h"
#include "drawings/siteplans/ScaleBarParams.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/pictures/PictureRecords.h"
#include "maps/model/EGISMapLayout.h"
#include "maps/model/MapItems.h"
#include "maps/services/MapFormatLayout.h"
#include "maps/web/DemoMap.h"
#include "service/host/DemoLayout.h"

namespace varnik {

namespace {

constexpr std::int32_t kPageWidth = 2970;
constexpr std::int32_t kPageHeight = 2100;

TGClass_DrawVarPicture* MapPicture(TGClass_Graphic& AGraphic) {
  auto* frame = dynamic_cast<TGClass_SObjectFrame*>(AGraphic.GraphicObjects()->ElementAt(0));
  return frame != nullptr ? dynamic_cast<TGClass_DrawVarPicture*>(frame->GroupObjects()->ElementAt(0)) : nullptr;
}

// North arrow top left, the scale bar at the bottom over a third of the map, the legend top right.
void AddDemoMapFeatures(TGClass_EGIS_MapLayout& ALayout) {
  auto& arrow = *AppendChildOf<TGClass_EGIS_MapNorthArrow>(ALayout, 0);
  arrow.SetDrawNorthArrow(true);
  arrow.SetPlacement(100, 100, 200, 300, kDemoMapNorthArrowAngle);
  auto& bar = *AppendChildOf<TGClass_EGIS_MapScaleBar>(ALayout, 0);
  bar.SetDraw(true);
  bar.SetPlacement(100, 1500, 33);
  AppendChildOf<TGClass_ScaleBarParams>(bar, 0);
  auto& legend = *AppendChildOf<TGClass_EGIS_MapLegend>(ALayout, 0);
  legend.SetDraw(true);
  legend.SetPlacement(1900, 100, 500);
}

}  // namespace

std::unique_ptr<TGClass_Graphic> MakeDemoMapLayout() {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  PrepareMapFormatLayout(*graphic, kPageWidth, kPageHeight, true, "Varnik demonstration map", false);
  TGClass_DrawVarPicture* picture = MapPicture(*graphic);
  if (picture == nullptr) return graphic;
  // The frame reads the map document from the demonstration database.
  auto* frame = dynamic_cast<TGClass_SObjectFrame*>(graphic->GraphicObjects()->ElementAt(0));
  if (TGClass_SObjectFrameParams* params = frame->FrameParams()) {
    params->SetConnectionType(ZORCon_Database);
    params->ProjectParams()->SetPrjDatabaseName(kDemoDatabaseName);
  }
  if (TGClass_PictureDataSource* source = picture->DataSource()) {
    source->SetPictureADCLink(gpadcl_database);
    source->SetPictureSourceMacro(kDemoMapName);
  }
  if (auto* layout = dynamic_cast<TGClass_EGIS_MapLayout*>(picture->GetEGISMapLayout())) AddDemoMapFeatures(*layout);
  graphic->CalcAllDraw();
  return graphic;
}

bool CreateDemoMapLayout(TGClass_VarnikService& AService) {
  return AddDemoSiteLayout(AService, kDemoMapLayoutName, DemoLayoutFileName(kDemoMapLayoutName), &MakeDemoMapLayout);
}

}  // namespace varnik
