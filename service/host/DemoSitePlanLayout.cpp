// The demonstration site plan and its layout, made by the site plan's and the graphics' classes.
#include "service/host/DemoSitePlanLayout.h"

#include <cmath>
#include <string>

#include "core/model/ProjectDefinitions.h"
#include "database/model/Database.h"
#include "database/model/DemoDatabase.h"
#include "drawings/siteplans/SitePlanMapFrame.h"
#include "drawings/siteplans/SitePlanModel.h"
#include "drawings/siteplans/SitePlanObjects.h"
#include "drawings/siteplans/SitePlanScenes.h"
#include "graphics/document/Graphic.h"
#include "graphics/styles/LineStyles.h"
#include "service/host/DemoLayout.h"
#include "service/host/DemoSectionLayout.h"

namespace varnik {

namespace {

// Left of and above the map: the northings beside the map are about 13 mm wide, and the title
// and scale text of the layout stand above the eastings.
constexpr TDemoSitePlanPlace kDemoSitePlanPlace{kDemoSitePlanScale, 50, 300, 500};
// The grid stays behind the boreholes: a hairline in light grey, the frame a black 0.5 mm line.
constexpr std::uint16_t kGridWidthHMM = 10, kBorderWidthHMM = 50;
constexpr std::int32_t kGridColour = 0xB4B4B4, kBorderColour = 0;
// The title and the scale text above the map, clear of the eastings over its top.
constexpr std::int32_t kTitleTop = 150, kTitleHeight = 100, kScaleTop = 260, kScaleHeight = 70, kTextWidth = 1500;

void SetDemoPen(TGClass_Line* ALine, std::uint16_t AWidthHMM, std::int32_t AColour) {
  if (ALine == nullptr) return;
  SetDemoSolidLine(*ALine, 1, AColour);
  ALine->SetExtendedPen(true);
  ALine->SetWidthHMM(AWidthHMM);
}

void SetDemoFrame(TGClass_SitePlanFrame& AFrame, double AGridStep) {
  if (TGClass_SitePlanGrid* grid = AFrame.Grid()) {
    grid->SetUseStepCount(false);
    grid->SetGridStep(AGridStep);
    SetDemoPen(grid->GridLine(), kGridWidthHMM, kGridColour);
  }
  if (TGClass_SitePlanBorders* borders = AFrame.Borders()) SetDemoPen(borders->BorderLine(), kBorderWidthHMM, kBorderColour);
}

}  // namespace

std::unique_ptr<TGClass_Graphic> MakeDemoSitePlanGraphicAt(TGClass_Database& ADatabase,
                                                           const TDemoSitePlanPlace& APlace) {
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
  // A fixed scale and the limits rounded outwards to whole grid steps: the grid texts are then
  // multiples of the step, which a frame fitted to a number of steps on the map does not give.
  TGClass_SitePlanParams* params = plan->SitePlanParams();
  params->SetDefineMapSize(false);
  params->SetAutoFrame(false);
  params->SetMapScale(APlace.Scale);
  params->SetRoundMapLimits(true);
  params->SetRoundStep(APlace.GridStep);
  params->SetXPosition(APlace.Left);
  params->SetYPosition(APlace.Top);
  if (TGClass_SitePlanScenes* scenes = plan->SitePlanScenes()) {
    for (std::int32_t i = 0; i < scenes->SceneCount(); ++i)
      if (auto* frame = dynamic_cast<TGClass_SitePlanFrame*>(scenes->SceneAt(i)->SceneObject())) SetDemoFrame(*frame, APlace.GridStep);
  }
  if (TGClass_SitePlanObjects* objects = plan->SitePlanObjects()) objects->HandleObjectsChange();
  plan->SetFrameToObjectMax();
  plan->SitePlanStartStop();
  plan->SitePlanStartStop();
  return graphic;
}

std::unique_ptr<TGClass_Graphic> MakeDemoSitePlanGraphic(TGClass_Database& ADatabase) {
  return MakeDemoSitePlanGraphicAt(ADatabase, kDemoSitePlanPlace);
}

std::unique_ptr<TGClass_Graphic> MakeDemoSitePlanLayout(TGClass_Graphic& APlan) {
  std::unique_ptr<TGClass_Graphic> layout =
      MakeDemoPictureLayout(APlan, "Varnik demonstration site plan", APlan.GetPageSizeX(), APlan.GetPageSizeY());
  const auto* plan = dynamic_cast<const TGClass_SitePlan*>(APlan.MasterSitePlan());
  const double scale = plan != nullptr ? plan->SitePlanParams()->MapScale() : kDemoSitePlanScale;
  const std::int32_t left = kDemoSitePlanPlace.Left;
  AddDemoText(*layout->GraphicObjects(), "Demo project North: site plan of the boreholes", 16, left, kTitleTop,
              kTextWidth, kTitleHeight);
  AddDemoText(*layout->GraphicObjects(),
              "Scale 1:" + std::to_string(std::lround(scale)) + ", grid " +
                  std::to_string(std::lround(kDemoSitePlanPlace.GridStep)) + " m, coordinates in metres",
              10, left, kScaleTop, kTextWidth, kScaleHeight);
  return layout;
}

bool CreateDemoSitePlanLayout(TGClass_VarnikService& AService) {
  return AddDemoPictureLayout(AService, kDemoSitePlanLayoutName, kDemoSitePlanGraphicFileName,
                              MakeDemoSitePlanGraphic, MakeDemoSitePlanLayout);
}

}  // namespace varnik
