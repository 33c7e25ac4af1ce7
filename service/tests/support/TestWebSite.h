// The web site of a test's service configuration: on the demonstration database, restrictions
// off, its root and temporary folder the test's own; its configured web layouts; and the classes
// a test needs to write the layouts it serves.
#pragma once

#include <string>
#include <string_view>

#include "core/app/UsersAndGroups.h"
#include "drawings/DrawingClasses.h"
#include "graphics/axes/AxisClasses.h"
#include "graphics/document/GraphicClasses.h"
#include "graphics/signs/SignClasses.h"
#include "graphics/styles/StyleClasses.h"
#include "service/ServiceClasses.h"
#include "service/HttpServerObject.h"
#include "service/VarnikServiceCore.h"
#include "service/data/WebSites.h"

namespace varnik {

// For RegisterCoreClassesOnce: the service host's classes and every drawing class of a layout.
inline void ProvideLayoutTestClasses() {
  ProvideServiceHostClasses();
  ProvideStyleClasses();
  ProvideSignClasses();
  ProvideGraphicClasses();
  ProvideAxisClasses();
  ProvideDrawingClasses();
}

// Null (with a failure) when the configuration has no web sites.
inline TGClass_VarnikConfigWebSite* AddTestWebSite(TGClass_VarnikService& AService, std::string_view AName,
                                                   const std::string& ARoot, const std::string& ATempFolder) {
  auto* sites = dynamic_cast<TGClass_VarnikConfigWebSites*>(AService.HTTP_Server()->ServerConfig()->ConfigWebSites());
  EXPECT_NE(sites, nullptr);
  if (sites == nullptr) return nullptr;
  auto* site = dynamic_cast<TGClass_VarnikConfigWebSite*>(
      sites->AddClassToCollection(TGClass_VarnikConfigWebSite::StaticVarnikClass()));
  site->SetName(AName);
  site->SetDBAlias("VarnikDemo");
  site->SetWebSiteRoot(ARoot + "/");
  site->SetTmpFileFolder(ATempFolder + "/");
  site->GetUserRestrictions()->SetRestrictionsEnabled(false);
  return site;
}

inline TGClass_VarnikConfigWebLayout* AddWebLayout(TGClass_VarnikConfigWebSite& ASite, std::string_view AName,
                                                  const std::string& AFileName) {
  auto* layout = dynamic_cast<TGClass_VarnikConfigWebLayout*>(
      ASite.GetLayouts()->AddClassToCollection(TGClass_VarnikConfigWebLayout::StaticVarnikClass()));
  layout->SetURLName(AName);
  layout->SetFileName(AFileName);
  return layout;
}

}  // namespace varnik
