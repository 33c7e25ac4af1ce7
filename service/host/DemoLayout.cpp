// The demonstration layouts: an A4 page with a title and an orange rectangle, published as a
// cached portal page of the demonstration web site, and the two object frames whose variable
// texts show the long names of the request's objects.
#include "service/host/DemoLayout.h"

#include <initializer_list>
#include <utility>

#include "core/text/TextCase.h"
#include "core/util/FileFunctions.h"
#include "drawings/frames/MultiObjectFrame.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "drawings/frames/VariableText.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/QuickViewConfig.h"
#include "graphics/document/WebLayoutConfig.h"
#include "graphics/elements/ElementRecords.h"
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
constexpr std::int32_t kPageWidth = 2100, kPageHeight = 2970;
// The object texts: three columns side by side, so a reader sees the positions' order.
constexpr std::int32_t kObjectTextLeft = 100, kObjectTextTop = 300, kObjectTextWidth = 600, kObjectTextHeight = 100,
                       kObjectTextStep = 650;


// A frame over the whole page holding one long-name text per object position, left to right.
template <class TFrame>
void AddLongNameFrame(TGClass_Graphic& AGraphic, std::initializer_list<std::uint16_t> APositions) {
  auto* frame = InsertDemoElement<TFrame>(*AGraphic.GraphicObjects());
  frame->SetElementPosition(0, 0, kPageWidth, kPageHeight);
  std::int32_t column = 0;
  for (const std::uint16_t position : APositions) {
    auto* text = InsertDemoElement<TGClass_DrawVarText>(*frame->GroupObjects());
    text->SetTemplateText(kDemoLongNameTemplate);
    text->GraphicObjectLink()->SetMFrameObjIndex(position);
    SetDemoTextFont(*text->GetFont(), 12);
    text->SetElementPosition(kObjectTextLeft + column++ * kObjectTextStep, kObjectTextTop, kObjectTextWidth,
                             kObjectTextHeight);
  }
}

bool HasLayout(const TGClass_VarnikConfigWebLayouts& ALayouts, std::string_view AName) {
  for (std::int32_t i = 0; i < ALayouts.Count(); ++i)
    if (const TGClass_VarnikConfigWebLayout* layout = ALayouts.Layout(i); layout && SameTextAscii(layout->URLName(), AName))
      return true;
  return false;
}

}  // namespace

TGClass_VarnikConfigWebSite* DemoWebSite(TGClass_VarnikService& AService) {
  TGClass_HTTP_Server* server = AService.HTTP_Server();
  TGClass_HTTP_ServerConfig* config = server != nullptr ? server->ServerConfig() : nullptr;
  auto* sites = dynamic_cast<TGClass_VarnikConfigWebSites*>(config != nullptr ? config->ConfigWebSites() : nullptr);
  for (std::int32_t i = 0; sites != nullptr && i < sites->Count(); ++i)
    if (sites->WebSite(i)->Name() == kDemoWebSiteName) return sites->WebSite(i);
  return nullptr;
}

std::unique_ptr<TGClass_Graphic> NewDemoLayout(std::string_view ADescription) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  graphic->SetIsLayout(true);
  graphic->SetDescription(ADescription);
  if (auto* extensions = dynamic_cast<TGClass_GraphicExtConfig*>(graphic->GraphicExtConfig()))
    extensions->SetEnablePortalFunctions(true);
  return graphic;
}

std::string DemoLayoutFileName(std::string_view AName) { return std::string(AName) + ".vlo"; }

void OfferDemoQuickSetting(TGClass_Graphic& AGraphic, std::uint16_t AClassID) {
  TGClass_GraphicQVClasses& offered = *dynamic_cast<TGClass_GraphicQVConfig&>(*AGraphic.QVConfig()).GetGraphicQVClasses();
  static_cast<TGClass_GraphicQVClass*>(offered.AddClassToCollection(TGClass_GraphicQVClass::StaticVarnikClass()))
      ->SetQVClassID(AClassID);
}

void SetDemoTextFont(TGClass_Font& AFont, std::int32_t ASize) {
  AFont.SetFontName("Arial");
  AFont.SetFontSize(ASize);
  AFont.SetFontColor(kBlack);
  AFont.SetTransparent(true);
}

TGClass_DrawText* AddDemoText(TGClass_GraphicObjects& AObjects, std::string_view AText, std::int32_t ASize,
                              std::int32_t AX, std::int32_t AY, std::int32_t AWidth, std::int32_t AHeight) {
  auto* text = InsertDemoElement<TGClass_DrawText>(AObjects);
  text->TextParams()->SetText(AText);
  SetDemoTextFont(*text->GetFont(), ASize);
  text->SetElementPosition(AX, AY, AWidth, AHeight);
  return text;
}

void SetDemoSolidFill(TGClass_SignOutLine& AOutline, std::int32_t AColour) {
  AOutline.SetBrushSign(kSolidBrushStyle, AColour);
  AOutline.Sign()->Colors()->SetBackColor(AColour);
  AOutline.OutLine()->SetStyle(1);
  AOutline.OutLine()->SetColor(kBlack);
}

void SetDemoSolidLine(TGClass_Line& ALine, std::uint8_t AWidth, std::int32_t AColour) {
  ALine.SetStyle(1);
  ALine.SetWidth(AWidth);
  ALine.SetColor(AColour);
}

std::unique_ptr<TGClass_Graphic> MakeDemoLayout() {
  std::unique_ptr<TGClass_Graphic> graphic = NewDemoLayout("Varnik demonstration");

  auto* title = InsertDemoElement<TGClass_DrawText>(*graphic->GraphicObjects());
  title->TextParams()->SetText("Varnik demonstration layout");
  SetDemoTextFont(*title->GetFont(), 24);
  title->SetElementPosition(200, 150, 1700, 150);

  auto* rectangle = InsertDemoElement<TGClass_DrawRectangle>(*graphic->GraphicObjects());
  rectangle->SetElementRectangle({200, 500, 1700, 1200});
  SetDemoSolidFill(*rectangle->GetSignOutLine(), kOrange);

  if (TGClass_GLGraphicWebConfig* web = GraphicWebConfigOf(graphic.get())) web->SetUseWebCache(true);
  return graphic;
}

std::unique_ptr<TGClass_Graphic> MakeDemoObjectsLayout() {
  std::unique_ptr<TGClass_Graphic> graphic = NewDemoLayout("Varnik demonstration objects");
  AddLongNameFrame<TGClass_MObjectFrame>(*graphic, {1, 2, 3});
  return graphic;
}

std::unique_ptr<TGClass_Graphic> MakeDemoObjectLayout() {
  std::unique_ptr<TGClass_Graphic> graphic = NewDemoLayout("Varnik demonstration object");
  AddLongNameFrame<TGClass_SObjectFrame>(*graphic, {1});
  return graphic;
}

bool AddDemoSiteFile(TGClass_VarnikService& AService, std::string_view AName, std::string_view AFileName,
                     const std::function<void(const std::string&)>& AWrite) {
  TGClass_VarnikConfigWebSite* site = DemoWebSite(AService);
  TGClass_VarnikConfigWebLayouts* layouts = site != nullptr ? site->GetLayouts() : nullptr;
  if (layouts == nullptr) return false;
  const std::string fileName = site->GetWebSiteRoot() + std::string(AFileName);
  bool made = false;
  if (!FileExists(fileName)) {
    ForceFileFolder(fileName);
    AWrite(fileName);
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

bool AddDemoSiteLayout(TGClass_VarnikService& AService, std::string_view AName, std::string_view AFileName,
                       const std::function<std::unique_ptr<TGClass_Graphic>()>& AMake) {
  return AddDemoSiteFile(AService, AName, AFileName,
                         [&AMake](const std::string& AFile) { AMake()->SaveToFile(AFile); });
}

bool CreateDemoLayout(TGClass_VarnikService& AService) {
  // "Demo" first: it becomes the site's start layout when the site has none.
  bool made = false;
  for (const auto& [name, make] : {std::pair{kDemoLayoutName, &MakeDemoLayout},
                                   std::pair{kDemoObjectsLayoutName, &MakeDemoObjectsLayout},
                                   std::pair{kDemoObjectLayoutName, &MakeDemoObjectLayout}})
    made = AddDemoSiteLayout(AService, name, DemoLayoutFileName(name), make) || made;
  return made;
}

}  // namespace varnik
