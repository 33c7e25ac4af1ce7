// A portal site whose one layout holds a single-object frame with one variable text of the
// object manager's query: what the frame tests serve on the executable.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/app/UsersAndGroups.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "drawings/frames/VariableText.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/WebLayoutConfig.h"
#include "graphics/elements/ElementRecords.h"
#include "service/data/WebSites.h"
#include "service/HttpServerObject.h"
#include "service/VarnikServiceCore.h"

namespace varnik {

// An A4 portal layout: a single-object frame over the page with one variable text of ATemplate.
inline std::unique_ptr<TGClass_Graphic> SingleObjectTextLayout(const std::string& ATemplate) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  graphic->SetIsLayout(true);
  dynamic_cast<TGClass_GraphicExtConfig*>(graphic->GraphicExtConfig())->SetEnablePortalFunctions(true);
  TGClass_GraphicObjects* objects = graphic->GraphicObjects();
  auto* frame = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_SObjectFrame>(objects));
  frame->SetLayer(1);
  frame->SetElementPosition(0, 0, 2100, 2970);
  TGClass_GraphicObjects* children = frame->GroupObjects();
  auto* text = children->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawVarText>(children));
  text->SetLayer(1);
  text->SetTemplateText(ATemplate);
  text->GraphicObjectLink()->SetQueryName(TGClass_GraphicObjectLink::kFrameQueryName);
  text->SetElementPosition(200, 300, 1500, 100);
  return graphic;
}

// The site ASite on the database alias ADatabase, rooted in ARoot, without user restrictions,
// serving the layout file ALayoutFile as ALayout.
inline void AddFrameTestSite(TGClass_VarnikService& AService, std::string_view ASite, std::string_view ADatabase,
                             const std::filesystem::path& ARoot, std::string_view ALayout,
                             const std::string& ALayoutFile) {
  auto* sites = dynamic_cast<TGClass_VarnikConfigWebSites*>(AService.HTTP_Server()->ServerConfig()->ConfigWebSites());
  ASSERT_NE(sites, nullptr);
  auto* site = dynamic_cast<TGClass_VarnikConfigWebSite*>(
      sites->AddClassToCollection(TGClass_VarnikConfigWebSite::StaticVarnikClass()));
  site->SetName(ASite);
  site->SetDBAlias(ADatabase);
  site->SetWebSiteRoot(ARoot.string() + "/");
  site->GetUserRestrictions()->SetRestrictionsEnabled(false);
  auto* layout = dynamic_cast<TGClass_VarnikConfigWebLayout*>(
      site->GetLayouts()->AddClassToCollection(TGClass_VarnikConfigWebLayout::StaticVarnikClass()));
  layout->SetURLName(ALayout);
  layout->SetFileName(ALayoutFile);
}

}  // namespace varnik
