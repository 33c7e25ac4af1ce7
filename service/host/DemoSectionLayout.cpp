// The demonstration cross-section and its layout, made by the section's and the graphics' classes.
#include "service/host/DemoSectionLayout.h"

#include <string>
#include <variant>
#include <vector>

#include "core/model/ObjectRegistry.h"
#include "core/model/ProjectDefinitions.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/SharedRecords.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "database/model/DemoDatabase.h"
#include "drawings/logs/ScaleParams.h"
#include "drawings/sections/SectionLine.h"
#include "drawings/sections/SectionModel.h"
#include "drawings/sections/SectionObjects.h"
#include "graphics/GraphicTypes.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/WebLayoutConfig.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/PictureElement.h"
#include "graphics/pictures/PictureRecords.h"
#include "service/host/DemoLayout.h"
#include "service/host/DemoStart.h"
#include "service/data/WebSites.h"
#include "service/VarnikServiceCore.h"
#include "sql/VDODatabase.h"

namespace varnik {

namespace {

constexpr std::int32_t kPageWidth = 2100, kPageHeight = 2970;
constexpr double kDemoHorizontalScale = 7500;
constexpr std::uint32_t kDemoVerticalScale = 200;

// West to east along the line.
const std::vector<std::string_view>& DemoSectionObjects() {
  static const std::vector<std::string_view> names{"N3", "N1", "N2"};
  return names;
}

// The object of a demonstration short name on the line.
void AddDemoObject(TGClass_Section& ASection, TGClass_Database& ADatabase, std::string_view AShortName) {
  std::string projectID;
  std::int32_t locationID = 0;
  if (!FindDemoObject(ADatabase, AShortName, projectID, locationID)) return;
  auto project = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
  project->SetPrjID(projectID);
  project->SetPrjDatabaseName(ADatabase.DatabaseName());
  TObjectLOCRegistry row;
  ADatabase.OBJECT_ReadLOCREG(projectID, locationID, row);
  TGClass_SectionObject* object = ASection.AddSectionObject(*project, locationID, row, "");
  if (object == nullptr) return;
  object->SetPositionType(spt_direct);
  ASection.SectionPoints()->AddPoint(object->XCalcCoord(), object->YCalcCoord(), 0, 0, projectID, object->LocationID());
}

}  // namespace

std::unique_ptr<TGClass_Graphic> MakeDemoSectionGraphic(TGClass_Database& ADatabase) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  graphic->SetDescription("Varnik demonstration cross-section");
  auto* section = dynamic_cast<TGClass_Section*>(graphic->MasterCross());
  if (section == nullptr) return graphic;
  for (const std::string_view name : DemoSectionObjects()) AddDemoObject(*section, ADatabase, name);
  // 485 m along the line and 20 m of the deepest borehole fit the A4 page at these scales.
  TGClass_SectionParams* params = section->SectionParams();
  params->SetHorizontalScale(kDemoHorizontalScale);
  if (TGClass_ScaleParams* scale = params->GetScaleParams()) scale->SetScale(kDemoVerticalScale);
  params->SetLinkToObjects(true);
  section->SectionStart();
  section->SectionStop();
  return graphic;
}

std::unique_ptr<TGClass_Graphic> MakeDemoPictureLayout(TGClass_Graphic& AContent, std::string_view ADescription,
                                                       std::int32_t AWidth, std::int32_t AHeight) {
  std::unique_ptr<TGClass_Graphic> graphic = NewDemoLayout(ADescription);
  AddDemoPicture(*graphic->GraphicObjects(), AContent, AWidth, AHeight);
  return graphic;
}

std::unique_ptr<TGClass_Graphic> MakeDemoSectionLayout(TGClass_Graphic& ASection) {
  return MakeDemoPictureLayout(ASection, "Varnik demonstration cross-section", kPageWidth, kPageHeight);
}

bool AddDemoPictureLayout(TGClass_VarnikService& AService, std::string_view ALayoutName,
                          std::string_view AGraphicFileName, const TDemoGraphicMaker& AMakeGraphic,
                          const std::function<std::unique_ptr<TGClass_Graphic>(TGClass_Graphic&)>& AMakeLayout) {
  TGClass_Databases* databases = ConfiguredDatabases();
  TGClass_Database* database =
      databases != nullptr ? databases->WebServiceDataBaseNeeded(kDemoDatabaseName, "", "", false) : nullptr;
  if (database == nullptr) return false;
  std::unique_ptr<TGClass_Graphic> content;
  const auto contentGraphic = [&]() -> TGClass_Graphic& {
    if (!content) content = AMakeGraphic(*database);
    return *content;
  };
  TGClass_VarnikConfigWebSite* site = DemoWebSite(AService);
  if (site == nullptr) return false;
  // A graphic the user already has is never changed.
  const std::string graphicFile = site->GetWebSiteRoot() + std::string(AGraphicFileName);
  const bool graphicMade = !FileExists(graphicFile);
  if (graphicMade) {
    ForceFileFolder(graphicFile);
    contentGraphic().SaveToFile(graphicFile);
  }
  const bool layoutMade = AddDemoSiteLayout(AService, ALayoutName, DemoLayoutFileName(ALayoutName),
                                            [&] { return AMakeLayout(contentGraphic()); });
  return graphicMade || layoutMade;
}

bool CreateDemoSectionLayout(TGClass_VarnikService& AService) {
  return AddDemoPictureLayout(AService, kDemoSectionLayoutName, kDemoSectionGraphicFileName, MakeDemoSectionGraphic,
                              MakeDemoSectionLayout);
}

}  // namespace varnik
