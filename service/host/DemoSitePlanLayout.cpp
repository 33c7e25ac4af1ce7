// The demonstration site plan and its layout, made by the site plan's and the graphics' classes.
#include "service/host/DemoSitePlanLayout.h"

#include <string>

#include "core/model/ProjectDefinitions.h"
#include "database/model/Database.h"
#include "database/model/DemoDatabase.h"
#include "drawings/siteplans/SitePlanMapFrame.h"
#include "drawings/siteplans/SitePlanModel.h"
#include "drawings/siteplans/SitePlanObjects.h"
#include "drawings/siteplans/SitePlanScenes.h"
#include "graphics/document/Graphic.h"
#include "service/host/DemoSectionLayout.h"

namespace varnik {

namespace {

// Tenths of a millimetre left of and above the map, for the grid texts.
constexpr std::int32_t kDemoSitePlanMargin = 150;

}  // namespace

std::unique_ptr<TGClass_Graphic> MakeDemoSitePlanGraphic(TGClass_Database& ADatabase) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  graphic->SetDescription("Varnik demonstration site plan");
  auto* plan = dynamic_cast<TGClass_SitePlan*>(graphic->MasterSitePlan());
  if (plan == nullptr) return graphic;
  for (const std::string_view name : {"N1", "N2", "N3"}) {
    std::string projectID;
    std::int32_t locationID = 0;
    if (!FindDemoObject(ADatabase, name, projectID, locationID)) continue;
    auto project = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
    project->SetPrjID(projectID);
    project->SetPrjDatabaseName(ADatabase.DatabaseName());
    plan->AddSitePlanObject(*project, locationID);
  }
  // The scale follows from the objects: the smallest of the constraints whose whole grid steps
  // on the fixed map cover them.
  TGClass_SitePlanParams* params = plan->SitePlanParams();
  params->SetDefineMapSize(true);
  params->SetMapSizeX(kDemoSitePlanMapSize);
  params->SetMapSizeY(kDemoSitePlanMapSize);
  params->SetAutoFrame(true);
  // Room for the grid texts outside the frame.
  params->SetXPosition(kDemoSitePlanMargin);
  params->SetYPosition(kDemoSitePlanMargin);
  // The auto frame fits whole grid steps of the map size.
  if (TGClass_SitePlanScenes* scenes = plan->SitePlanScenes()) {
    for (std::int32_t i = 0; i < scenes->SceneCount(); ++i) {
      const auto* frame = dynamic_cast<const TGClass_SitePlanFrame*>(scenes->SceneAt(i)->SceneObject());
      if (TGClass_SitePlanGrid* grid = frame != nullptr ? frame->Grid() : nullptr) grid->SetUseStepCount(true);
    }
  }
  if (TGClass_SitePlanObjects* objects = plan->SitePlanObjects()) objects->HandleObjectsChange();
  plan->SetFrameToObjectMax();
  plan->SitePlanStartStop();
  plan->SitePlanStartStop();
  return graphic;
}

std::unique_ptr<TGClass_Graphic> MakeDemoSitePlanLayout(TGClass_Graphic& APlan) {
  return MakeDemoPictureLayout(APlan, "Varnik demonstration site plan", APlan.GetPageSizeX(), APlan.GetPageSizeY());
}

bool CreateDemoSitePlanLayout(TGClass_VarnikService& AService) {
  return AddDemoPictureLayout(AService, kDemoSitePlanLayoutName, kDemoSitePlanGraphicFileName,
                              MakeDemoSitePlanGraphic, MakeDemoSitePlanLayout);
}

}  // namespace varnik
