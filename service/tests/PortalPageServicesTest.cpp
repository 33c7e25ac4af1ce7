// Portal pages of a graphic through the server's HTML builder: the default page byte for byte,
// a template's quick-setting section while the offered selector classes are a placeholder.
#include "service/http/PortalPageServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/tests/support/TestSupport.h"
#include "core/text/TextLists.h"
#include "core/util/FileFunctions.h"
#include "database/DatabaseClasses.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicExtensions.h"
#include "graphics/document/GraphicClasses.h"
#include "graphics/document/LinkMap.h"
#include "graphics/signs/SignClasses.h"
#include "graphics/styles/StyleClasses.h"
#include "graphics/tests/ConcernFakesTestSupport.h"
#include "service/HttpServerObject.h"
#include "service/VarnikServiceCore.h"
#include "service/data/WebSites.h"
#include "service/http/HTMLBuilder.h"

namespace varnik {
namespace {

// Passed as a function to RegisterCoreClassesOnce, so it takes no arguments; a class module that a
// page newly needs is added here.
void ProvidePortalPageTestClasses() {
  ProvideStyleClasses();
  ProvideSignClasses();
  ProvideGraphicClasses();
  ProvideDatabaseClasses();
  ProvideServiceCoreClasses();
  ProvideHttpServerClasses();
  ProvideWebSiteClasses();
  ProvideHTMLBuilderClasses();
}

// Does its work as a base class because bases are constructed before members: the classes must be
// registered before FGraphic's initializer calls CreateRoot. The fixture's constructor body would
// be too late.
struct TPortalPageTestClasses {
  TPortalPageTestClasses() {
    RegisterCoreClassesOnce(&ProvidePortalPageTestClasses);
    LoadDataFileMessagesOnce(gstr_english);
  }
};

class PortalPageServicesTest : private TPortalPageTestClasses, public TTempFolderTest {
 protected:
  PortalPageServicesTest() : TTempFolderTest("portalpageservices") {
    // The page's proportions give the picture size in the expected texts: 2100 / 2970 * 800 =
    // 565.7, so 566 by 800 pixels.
    FGraphic->SetNewPage(2100, 2970);
    FGraphic->SetIsLayout(true);
    FGraphic->SetClassFileName(PathOf("Probe.vlo"));
  }

  // PORTAL_PrepareLayout has to run first, as it hands over the service address and picture file
  // that the page's link is built from.
  std::string Page() {
    FGraphic->PORTAL_PrepareLayout("[Params]\nService=http://host:8080\nTempFileName=" + PathOf("VARNIK_7.png") +
                                       "\nPORTAL=1\n",
                                   false, false);
    return FGraphic->PORTAL_GetPortalPage(nullptr, ServerPortalPageBuilder());
  }

  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
};

TEST_F(PortalPageServicesTest, TheDefaultPageByteForByte) {
  const std::string page = Page();
  // The link holds the picture's bare file name without its folder. The query is computed here,
  // while the rest of the page is compared literally, including its CRLF line ends.
  const std::string url = "http://host:8080/getportalfile?" + ScrambleLinkParams("PORTAL=1&FILE=VARNIK_7.png");
  EXPECT_EQ(page,
            "<html><head><title>Varnik-Portal</title></head>\r\n<body bgcolor=#FFFFFF>"
            "<MAP NAME=\"LinkMap\">\r\n  <AREA SHAPE=RECT COORDS=\"0,0,1,1\" HREF=\"NULL\"></MAP>\r\n"
            "<div align=center><div style=\"position:relative;width:566px;height:800px;\">\r\n"
            "<img src=\"" + url + "\" alt=\"\" width=\"566\" height=\"800\" border=\"0\" usemap=\"#LinkMap\"><br>"
            "<#SQLLogEnabledWarning></div></div></body>");  // the worker's pass fills the warning
  EXPECT_TRUE(FileExists(PathOf("VARNIK_7.png")));
}

// The web settings name a template; the offered selector classes keep their neutral answer.
class TTemplateWebSettings final : public IGraphicExtensionConfig {
 public:
  // Gives the same template for any graphic. The name has no folder; the test writes page.html
  // itself before the page is built.
  TGraphicWebSettings WebSettings(const TGClass_Graphic&) const override {
    TGraphicWebSettings settings;
    settings.HTMLTemplateFile = "page.html";
    return settings;
  }
};

TEST_F(PortalPageServicesTest, APlaceholderQuickViewConfigurationGivesNoQuickSettingSection) {
  WriteBytes("page.html", "<h1><#PageName></h1>[<#QVCSettings>]<#PortalImageWidth>");
  // The fakes must live until Page() has returned, since the template name is asked for while the
  // page is built.
  auto fakes = std::make_unique<TDrawingExtensionsFakes>(
      TDrawingExtensionFakes{.ExtensionConfig = std::make_unique<TTemplateWebSettings>()});
  FGraphic->SetDescription("Bohrung & Ausbau");
  const std::string page = Page();
  fakes.reset();
  // The description's "&" is escaped, the quick-setting mark leaves nothing between the brackets,
  // and a CRLF follows the template's text.
  EXPECT_EQ(page, "<h1>Bohrung &amp; Ausbau</h1>[]566\r\n");
}

}  // namespace
}  // namespace varnik
