// The demonstration cross-section and its layout, made by the section's and the graphics' classes.
#include "service/host/DemoSectionLayout.h"

#include <string>
#include <variant>
#include <vector>

#include "core/model/ObjectRegistry.h"
#include "core/model/ProjectDefinitions.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/SharedRecords.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "database/model/DemoDatabase.h"
#include "drawings/logs/DepthScaleParams.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/logs/ScaleParams.h"
#include "drawings/sections/SectionLine.h"
#include "drawings/sections/SectionModel.h"
#include "drawings/sections/SectionObjects.h"
#include "drawings/sections/SectionScenes.h"
#include "graphics/GraphicTypes.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/WebLayoutConfig.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/TextBundle.h"
#include "graphics/elements/PictureElement.h"
#include "graphics/elements/TextElement.h"
#include "graphics/pictures/PictureRecords.h"
#include "service/host/DemoLayout.h"
#include "service/host/DemoStart.h"
#include "service/data/WebSites.h"
#include "service/VarnikServiceCore.h"
#include "sql/VDODatabase.h"

namespace varnik {

namespace {

// The columns start 50 mm from the left and 45 mm from the top: room for the left elevation
// axis and for the title above the highest borehole's name.
constexpr std::int32_t kSectionLeft = 500, kSectionTop = 450;
// A column with its layer texts takes 40 mm; the right elevation axis stands clear of B2's
// texts; the unit, centred, keeps clear of the paper's edge.
constexpr std::int16_t kColumnWidth = 400, kRightAxisOffset = 300, kAxisUnitOffset = -330,
                         kAxisUnitOffsetY = -90;
// The soil field of the demonstration boreholes' layer table (objects/records/DemoBoreholes.cpp).
constexpr std::string_view kSoilTextMacro = "$PETRO$";
constexpr std::int32_t kTitleLeft = 150, kTitleTop = 120, kTitleLineStep = 90;

// West to east along the line: the layered boreholes.
const std::vector<std::string_view>& DemoSectionObjects() {
  static const std::vector<std::string_view> names{"B3", "B1", "B2"};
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

// Beside the default scenes (layer column, name, the elevation axes left and right): the layer
// texts in the columns, the ground line through the column tops and the distance axis below.
void AddDemoScenes(TGClass_SectionScenes& AScenes) {
  for (std::int32_t i = 0; i < AScenes.SceneCount(); ++i) {
    TGClass_SectionScene* scene = AScenes.SceneAt(i);
    if (scene->SceneObjectType() == GLOT_DrawDepthScale) {
      if (scene->SceneObjectsType() == ssot_right) scene->SetOffsetX(kRightAxisOffset);
      // The top label stays at its tick: moved below it, it would run into the next one.
      auto* scale = dynamic_cast<TGClass_DepthScale*>(scene->SceneObject());
      if (TGClass_DepthScaleText* labels = scale != nullptr ? scale->Text() : nullptr) labels->SetStartValueAtTop(true);
    }
    auto* log = scene->SceneObjectType() == GLOT_DrawLog ? dynamic_cast<TGClass_Log*>(scene->SceneObject()) : nullptr;
    if (log == nullptr) continue;
    scene->SetUserWide(kColumnWidth);
    TGClass_LogText* text = log->LogText();
    // The soil's text only: the elevation axes give the depths, and a section has no room for both.
    if (TGClass_LogTextOptions* options = text != nullptr ? text->LogTextOptions() : nullptr) {
      options->SetDrawData(true);
      options->SetDrawDepth(false);
    }
    if (TGClass_LogTextMacro* macro = text != nullptr ? text->LogTextMacro() : nullptr) {
      macro->SetTextType(UserDef);
      macro->SetTextMacro(kSoilTextMacro);
    }
  }
  // The elevation axes' unit above the left axis, whose top is the section's.
  TGClass_SectionScene* unit = AScenes.AddScene(GetResourceText(kMsgMetresAboveSeaLevel), GLOT_DrawVarText, ssot_left);
  unit->SetOffsetX(kAxisUnitOffset);
  unit->SetOffsetY(kAxisUnitOffsetY);
  if (auto* text = dynamic_cast<TGClass_TextOut*>(unit->SceneObject()); text != nullptr && text->TextParams() != nullptr)
    text->TextParams()->SetText(GetResourceText(kMsgMetresAboveSeaLevel));
  AScenes.AddScene(GetResourceText(kMsgDemoSectionGroundLine), GLOT_DrawPolyLine, ssot_right);
  AScenes.AddScene(GetResourceText(kMsgHorizontalScale), GLOT_DrawSectionHorScale, ssot_right)
      ->SetSectionSceneYPosition(ssyp_bottom);
}

// A line of the title above the section, left-aligned on the section's left edge.
void AddDemoTitleText(TGClass_Graphic& ALayout, const std::string& AText, std::int32_t ATop, std::int32_t ASize) {
  auto* text = InsertDemoElement<TGClass_DrawText>(*ALayout.GraphicObjects());
  text->TextParams()->SetText(AText);
  SetDemoTextFont(*text->GetFont(), ASize);
  text->SetElementPosition(kTitleLeft, ATop, ALayout.GetPageSizeX() - 2 * kTitleLeft, kTitleLineStep);
}

}  // namespace

std::unique_ptr<TGClass_Graphic> MakeDemoSectionGraphic(TGClass_Database& ADatabase) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  graphic->SetDescription("Varnik demonstration cross-section");
  auto* section = dynamic_cast<TGClass_Section*>(graphic->MasterCross());
  if (section == nullptr) return graphic;
  // The scenes come first: each object added makes its frame from them.
  if (TGClass_SectionScenes* scenes = section->SectionScenes()) AddDemoScenes(*scenes);
  // 485 m along the line and the 49 m from B3's ground level to B2's end fit the A4 page at
  // these scales.
  TGClass_SectionParams* params = section->SectionParams();
  params->SetXPosition(kSectionLeft);
  params->SetYPosition(kSectionTop);
  params->SetHorizontalScale(kDemoSectionHorizontalScale);
  if (TGClass_ScaleParams* scale = params->GetScaleParams()) scale->SetScale(kDemoSectionVerticalScale);
  params->SetLinkToObjects(true);
  for (const std::string_view name : DemoSectionObjects()) AddDemoObject(*section, ADatabase, name);
  section->SectionStart();
  section->SectionStop();
  return graphic;
}

std::unique_ptr<TGClass_Graphic> MakeDemoPictureLayout(TGClass_Graphic& AContent, std::string_view ADescription,
                                                       std::int32_t AWidth, std::int32_t AHeight) {
  std::unique_ptr<TGClass_Graphic> graphic = NewDemoLayout(ADescription);
  // An element larger than the A4 page gets a page of its size, set while there is no element to
  // move with it.
  if (AWidth > graphic->GetPageSizeX() || AHeight > graphic->GetPageSizeY()) graphic->SetNewPage(AWidth, AHeight);
  AddDemoPicture(*graphic->GraphicObjects(), AContent, AWidth, AHeight);
  return graphic;
}

// The section's own page, fitted to the section by its page option: the picture element at
// that size keeps the section's scales (stretched over a page of another size it would not).
std::unique_ptr<TGClass_Graphic> MakeDemoSectionLayout(TGClass_Graphic& ASection) {
  std::unique_ptr<TGClass_Graphic> layout = MakeDemoPictureLayout(ASection, "Varnik demonstration cross-section",
                                                                  ASection.GetPageSizeX(), ASection.GetPageSizeY());
  std::string names;
  for (const std::string_view name : DemoSectionObjects()) names += (names.empty() ? "" : " – ") + std::string(name);
  AddDemoTitleText(*layout, GetResourceTextFmt(kMsgDemoSectionTitle, {names}), kTitleTop, 14);
  AddDemoTitleText(*layout,
                   GetResourceTextFmt(kMsgDemoSectionScales, {std::to_string(kDemoSectionHorizontalScale),
                                                              std::to_string(kDemoSectionVerticalScale)}),
                   kTitleTop + kTitleLineStep, 10);
  return layout;
}

bool AddDemoPictureLayout(TGClass_VarnikService& AService, std::string_view ALayoutName,
                          std::string_view AGraphicFileName, const TDemoGraphicMaker& AMakeGraphic,
                          const std::function<std::unique_ptr<TGClass_Graphic>(TGClass_Graphic&)>& AMakeLayout) {
  TGClass_Database* database = OpenDemoDatabase();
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
