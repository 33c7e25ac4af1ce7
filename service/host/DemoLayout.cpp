// The demonstration layout: an A4 page with a title and an orange rectangle, published as a
// cached portal page of the demonstration web site.
#include "service/host/DemoLayout.h"

#include "core/text/TextCase.h"
#include "core/util/FileFunctions.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/WebLayoutConfig.h"
#include "graphics/elements/ShapeElements.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/styles/TextBundle.h"
#include "service/HttpServerObject.h"
#include "service/VarnikServiceCore.h"
#include "service/data/WebSites.h"
#include "service/host/DemoStart.h"

namespace varnik {

namespace {

constexpr std::int32_t kSolidBrushStyle = 1;
constexpr std::int32_t kOrange = 0x0080FF;  // red in the low byte
constexpr std::int32_t kBlack = 0;

TGClass_VarnikConfigWebSite* DemoWebSite(TGClass_VarnikService& AService) {
  TGClass_HTTP_Server* server = AService.HTTP_Server();
  TGClass_HTTP_ServerConfig* config = server != nullptr ? server->ServerConfig() : nullptr;
  auto* sites = dynamic_cast<TGClass_VarnikConfigWebSites*>(config != nullptr ? config->ConfigWebSites() : nullptr);
  for (std::int32_t i = 0; sites != nullptr && i < sites->Count(); ++i)
    if (sites->WebSite(i)->Name() == kDemoWebSiteName) return sites->WebSite(i);
  return nullptr;
}

bool HasLayout(const TGClass_VarnikConfigWebLayouts& ALayouts, std::string_view AName) {
  for (std::int32_t i = 0; i < ALayouts.Count(); ++i)
    if (const TGClass_VarnikConfigWebLayout* layout = ALayouts.Layout(i); layout && SameTextAscii(layout->URLName(), AName))
      return true;
  return false;
}

}  // namespace

void SetDemoTextFont(TGClass_Font& AFont, std::int32_t ASize) {
  AFont.SetFontName("Arial");
  AFont.SetFontSize(ASize);
  AFont.SetFontColor(kBlack);
  AFont.SetTransparent(true);
}

void SetDemoSolidFill(TGClass_SignOutLine& AOutline, std::int32_t AColour) {
  AOutline.SetBrushSign(kSolidBrushStyle, AColour);
  AOutline.Sign()->Colors()->SetBackColor(AColour);
  AOutline.OutLine()->SetStyle(1);
  AOutline.OutLine()->SetColor(kBlack);
}

std::unique_ptr<TGClass_Graphic> MakeDemoLayout() {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  graphic->SetIsLayout(true);
  graphic->SetDescription("Varnik demonstration");

  auto* title = InsertDemoElement<TGClass_DrawText>(*graphic->GraphicObjects());
  title->TextParams()->SetText("Varnik demonstration layout");
  SetDemoTextFont(*title->GetFont(), 24);
  title->SetElementPosition(200, 150, 1700, 150);

  auto* rectangle = InsertDemoElement<TGClass_DrawRectangle>(*graphic->GraphicObjects());
  rectangle->SetElementRectangle({200, 500, 1700, 1200});
  SetDemoSolidFill(*rectangle->GetSignOutLine(), kOrange);

  if (auto* extensions = dynamic_cast<TGClass_GraphicExtConfig*>(graphic->GraphicExtConfig()))
    extensions->SetEnablePortalFunctions(true);
  if (TGClass_GLGraphicWebConfig* web = GraphicWebConfigOf(graphic.get())) web->SetUseWebCache(true);
  return graphic;
}

bool AddDemoSiteLayout(TGClass_VarnikService& AService, std::string_view AName, std::string_view AFileName,
                       const std::function<std::unique_ptr<TGClass_Graphic>()>& AMake) {
  TGClass_VarnikConfigWebSite* site = DemoWebSite(AService);
  TGClass_VarnikConfigWebLayouts* layouts = site != nullptr ? site->GetLayouts() : nullptr;
  if (layouts == nullptr) return false;
  const std::string fileName = site->GetWebSiteRoot() + std::string(AFileName);
  bool made = false;
  if (!FileExists(fileName)) {
    ForceFileFolder(fileName);
    AMake()->SaveToFile(fileName);
    made = true;
  }
  if (!HasLayout(*layouts, AName)) {
    const bool hasStart = layouts->GetStartLayout() != nullptr;
    auto* layout = static_cast<TGClass_VarnikConfigWebLayout*>(
        layouts->AddClassToCollection(TGClass_VarnikConfigWebLayout::StaticVarnikClass()));
    layout->SetURLName(AName);
    layout->SetFileName(fileName);
    if (!hasStart) layout->SetIsStartLayout(true);
    AService.SaveServiceConfigFile();
    made = true;
  }
  return made;
}

bool CreateDemoLayout(TGClass_VarnikService& AService) {
  return AddDemoSiteLayout(AService, kDemoLayoutName, kDemoLayoutFileName, MakeDemoLayout);
}

}  // namespace varnik
