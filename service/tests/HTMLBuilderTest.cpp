// The HTML builder of portal pages: fixed tags, templates, the quick-settings form and snippets.
#include "service/http/HTMLBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/DateText.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/DatabaseClasses.h"
#include "drawings/quickview/QuickViewClasses.h"
#include "drawings/quickview/QuickViewSelectors.h"
#include "service/ErrorStack.h"
#include "service/HttpServerObject.h"
#include "service/VarnikServiceCore.h"
#include "service/data/DataPublisher.h"
#include "service/data/WebSites.h"

namespace varnik {

// A stand-in quick-view selector: item 1 its class ID, as the layout subsystem's selectors store it.
class TTestQuickViewSelector : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // The index 1 must match the one Selectors passes to SetPVWord16.
  void InitProperties() override { InitProperty(TPropertyKind::Word16, 1); }
};

VARNIK_CLASS_DEFINE(TTestQuickViewSelector, TG_Varnik, "TTestQuickViewSelector")

namespace {

void ProvideBuilderTestClasses() {
  ProvideDatabaseClasses();
  ProvideServiceCoreClasses();
  ProvideHttpServerClasses();
  ProvideWebSiteClasses();
  ProvideHTMLBuilderClasses();
  ProvideQuickViewClasses();
}

// Every test gets its own server, so snippets and form settings made in one test cannot reach
// another.
class HTMLBuilderTest : public TTempFolderTest {
 protected:
  HTMLBuilderTest() : TTempFolderTest("htmlbuilder") {
    RegisterCoreClassesOnce(&ProvideBuilderTestClasses);
    FServer = TG_Varnik::CreateRoot<TGClass_HTTP_Server>();
    // Keeps the server's log files inside the test's temporary folder.
    FServer->ServerConfig()->SetLogFileFolder(Folder().string());
  }

  // The builder is reached through FServer, so the reference must not be used after the server is
  // gone.
  TGClass_HTTP_HTMLBuilder& Builder() const { return *dynamic_cast<TGClass_HTTP_HTMLBuilder*>(FServer->HTMLBuilder()); }
  TGClass_HTTP_Templates& Templates() const {
    return *dynamic_cast<TGClass_HTTP_Templates*>(FServer->ServerConfig()->Templates());
  }
  // Adds to the templates of the server's configuration, where the builder looks snippets up. The
  // section decides when the content appears: with es_QuickSettings it stays empty on a page
  // without selectors.
  void AddUserSnippet(std::string_view AId, std::string_view AContent, TEffectiveSection ASection) {
    auto* snippet = dynamic_cast<TGClass_HTTP_UserSnippet*>(Templates().GetHTTP_UserSnippets()->AddClassToCollection(TGClass_HTTP_UserSnippet::StaticVarnikClass()));
    snippet->SetId(AId);
    snippet->SetContent(AContent);
    snippet->SetEffectiveSection(ASection);
  }
  std::vector<std::unique_ptr<TTestQuickViewSelector>> Selectors(std::vector<std::uint16_t> AClassIDs) {
    std::vector<std::unique_ptr<TTestQuickViewSelector>> selectors;
    for (std::uint16_t id : AClassIDs) {
      selectors.push_back(TG_Varnik::CreateRoot<TTestQuickViewSelector>());
      selectors.back()->SetPVWord16(1, id);
    }
    return selectors;
  }
  // The pointers do not own anything. The list they come from has to outlive the page call, which
  // is why the tests keep it in a local variable.
  static std::vector<const TG_Varnik*> Pointers(const std::vector<std::unique_ptr<TTestQuickViewSelector>>& AList) {
    std::vector<const TG_Varnik*> result;
    for (const auto& item : AList) result.push_back(item.get());
    return result;
  }
  // Generates a page with fixed title, map, image, colour and size, so the tests vary only the
  // template and the selectors. An empty template text passes no file name and so yields the
  // default page; otherwise page.html is overwritten on each call.
  std::string Page(const std::string& ATemplate, const std::vector<const TG_Varnik*>& ASelectors = {}) {
    std::string templateName;
    if (!ATemplate.empty()) {
      WriteBytes("page.html", ATemplate);
      templateName = PathOf("page.html");
    }
    std::string page = Builder().GeneratePortalPageHTML("Lageplan", "<map name=\"LinkMap\"></map>", "img/1.png",
                                                         "#FFFFFF", 640, 480, ASelectors, templateName);
    // A template file is read as lines: its text ends with a line break.
    if (!ATemplate.empty()) {
      EXPECT_TRUE(page.ends_with("\r\n")) << page;
      // Removes the carriage return and line feed, so that expected texts can be written without
      // them: "<form>\r\n" becomes "<form>".
      page.resize(page.size() - 2);
    }
    return page;
  }

  // Selects the English messages; the expected error texts in the tests are written in that
  // language.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_HTTP_Server> FServer;
};

TEST_F(HTMLBuilderTest, FillsTheTagsOfTemplates) {
  // Named like the runtime snippet "Now" on purpose, so that a case below can show which of the
  // two is used.
  AddUserSnippet("Now", "user-now", es_All);
  AddUserSnippet("QuickOnly", "quick", es_QuickSettings);
  struct TCase {
    const char* Template;
    const char* Expected;
  };
  const TCase cases[] = {
      // The link map goes into the first tag; the second stays for the worker's pass.
      {"<#LinkMap>|<#linkmap>", "<map name=\"LinkMap\"></map>|<#linkmap>"},
      // Width, height and colour everywhere, in any letter case.
      {"<#portalimagewidth> <#PORTALIMAGEWIDTH> <#PortalImageWidth>x<#PortalImageHeight> <#PortalBKColor>",
       "640 640 640x480 #FFFFFF"},
      {"<#PageName>,<#PageName>;<#PortalImageRef>", "Lageplan,<#PageName>;img/1.png"},
      // No selectors: the form is empty, a quick-settings snippet too.
      {"[<#QVCSettings>][<#Snippet Name=QuickOnly>]", "[][]"},
      // A user snippet wins over the runtime snippet of its name; an unknown name is empty.
      {"<#Snippet Name=Now>|<#Snippet Name=Nothing>|<#Snippet>", "user-now||"},
      {"<#Snippet ID=ServerLanguage>", "en-US"},
      // Other tags are written back with their parameters; Resource is answered.
      {"<#BaseURL>/x?<#QueryFields a=1 b=2>", "<#BaseURL>/x?<#QueryFields a=1 b=2>"},
      {"<#Resource ID=10117>", "There is no HTML template for quicksetting [%s]"},
  };
  for (const TCase& c : cases) EXPECT_EQ(Page(c.Template), c.Expected) << c.Template;
}

TEST_F(HTMLBuilderTest, DefaultTemplateForNoNameOrEmptyFileAndMissingFileRaises) {
  // The title is the default template's own, not the page name passed in. The SQLLogEnabledWarning
  // tag is left standing, like other tags this pass does not fill.
  const std::string expected =
      "<html><head><title>Varnik-Portal</title></head>\r\n<body bgcolor=#FFFFFF><map name=\"LinkMap\"></map><div "
      "align=center><div style=\"position:relative;width:640px;height:480px;\">\r\n<img src=\"img/1.png\" alt=\"\" "
      "width=\"640\" height=\"480\" border=\"0\" usemap=\"#LinkMap\"><br><#SQLLogEnabledWarning></div></div></body>";
  EXPECT_EQ(Page(""), expected);
  WriteBytes("empty.html", "");
  // Calls the builder directly because Page treats an empty text as "no template file". The page
  // name is "P" here and the result is still the same, since the default template does not show
  // it.
  EXPECT_EQ(Builder().GeneratePortalPageHTML("P", "<map name=\"LinkMap\"></map>", "img/1.png", "#FFFFFF", 640, 480, {},
                                             PathOf("empty.html")),
            expected);
  // Caught by hand instead of with a throw macro, because the error number and the category are
  // both checked.
  try {
    Builder().GeneratePortalPageHTML("P", "", "", "", 1, 1, {}, PathOf("fehlt.html"));
    FAIL() << "no error";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.GDError(), 10367);
    EXPECT_EQ(error.ErrorCategorie(), EC_WebService_Config_Error);
  }
}

TEST_F(HTMLBuilderTest, QuickSettingsForm) {
  Templates().GetHTTP_QVCs()->SetBeforeQVC("<form>");
  // The %s receives the class IDs of all offered selectors, joined by commas in the order given.
  Templates().GetHTTP_QVCs()->SetAfterQVC("<submit value=\"%s\"></form>");
  AddUserSnippet("QuickOnly", "quick", es_QuickSettings);
  // Class IDs without a selector template add nothing but are listed.
  const auto plain = Selectors({999, 12});
  // The quick-settings snippet now has its content, since selectors are present. Neither 999 nor
  // 12 contributes a fragment, yet both appear in the submit value.
  EXPECT_EQ(Page("<#QVCSettings>|<#Snippet Name=QuickOnly>", Pointers(plain)),
            "<form><submit value=\"999,12\"></form>|quick");
  EXPECT_EQ(FServer->ServerErrorStack()->HTTPServerErrors()->Count(), 0);
  // A selector template without portal HTML stops the form and is recorded.
  const auto withTemplate = Selectors({999, 447, 500});
  EXPECT_EQ(Page("<#QVCSettings>", Pointers(withTemplate)), "<form>");
  ASSERT_EQ(FServer->ServerErrorStack()->HTTPServerErrors()->Count(), 1);
  const TGClass_HTTPServerError* error = FServer->ServerErrorStack()->HTTPServerErrors()->Error(0);
  EXPECT_EQ(error->ErrorType(), EC_WebService_Config_Error);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the setting's name open.
  EXPECT_EQ(error->EMessage().rfind("There is no HTML template for quicksetting [", 0), 0u) << error->EMessage();
  // Without a server parent the form and snippets are empty.
  auto alone = TG_Varnik::CreateRoot<TGClass_HTTP_HTMLBuilder>();
  EXPECT_EQ(alone->GeneratePortalPageHTML("", "", "", "", 1, 1, Pointers(plain), "").find("<form>"), std::string::npos);
  // ServerLanguage, which a builder with a server answers, becomes empty here, while the Area tag
  // is written back with its parameters.
  EXPECT_EQ(alone->GenerateWEBMAP("[<#Snippet Name=ServerLanguage>]<#Area x=1>"), "[]<#Area x=1>");
}

TEST_F(HTMLBuilderTest, QuickSettingsFormHoldsTheTemplatesFrames) {
  TGClass_HTTP_QVCs& qvcs = *Templates().GetHTTP_QVCs();
  qvcs.SetBeforeQVC("<form>");
  qvcs.SetAfterQVC("<submit value=\"%s\"></form>");
  // The getters are cast to the elementary template class to reach the portal HTML, and the casts
  // are checked before use.
  auto* horizontal = dynamic_cast<TGClass_QVC_Elementar*>(qvcs.GetQVC_ScaleParamsHorScale());
  auto* range = dynamic_cast<TGClass_QVC_Elementar*>(qvcs.GetQVC_TimeLineAxisRange());
  ASSERT_NE(horizontal, nullptr);
  ASSERT_NE(range, nullptr);
  horizontal->SetPortalFrameHTML("<scale>");
  range->SetPortalFrameHTML("<range>");
  const auto offered = Selectors({467, 476});
  // The fragments follow the order of the selectors, between the opening part and the closing part
  // with the IDs.
  EXPECT_EQ(Page("<#QVCSettings>", Pointers(offered)), "<form><scale><range><submit value=\"467,476\"></form>");
  EXPECT_EQ(FServer->ServerErrorStack()->HTTPServerErrors()->Count(), 0);
  // The section stops at the first template without a fragment.
  range->SetPortalFrameHTML("");
  EXPECT_EQ(Page("<#QVCSettings>", Pointers(offered)), "<form><scale>");
  EXPECT_EQ(FServer->ServerErrorStack()->HTTPServerErrors()->Count(), 1);
}

// Needs neither the fixture nor a server, because the functions under test take the value and the
// language directly.
TEST(HTMLBuilderNowTest, DateTimeAndLanguageForms) {
  // 7 March 2026, 14:05:09. Day and month differ and are both below 10, so swapped fields and
  // missing or extra leading zeros would show.
  TDateTimeParts parts{2026, 3, 7, 14, 5, 9, 0, 0};
  double afternoon = 0;
  ASSERT_TRUE(TryEncodeDateTime(parts, afternoon));
  // Only the hour is changed for the next two values, so their minutes and seconds stay 05:09.
  parts.Hour = 0;
  double midnight = 0;
  ASSERT_TRUE(TryEncodeDateTime(parts, midnight));
  parts.Hour = 12;
  double noon = 0;
  ASSERT_TRUE(TryEncodeDateTime(parts, noon));
  struct TCase {
    double Value;
    TResourceLanguage Language;
    const char* Expected;
  };
  // The English form uses a 12-hour clock: hour 14 becomes 2 PM, hour 0 becomes 12 AM and hour 12
  // stays 12 PM. Month, day and hour have no leading zero there, minutes and seconds do. Dutch
  // gets the English form.
  const TCase cases[] = {
      {afternoon, gstr_german, "07.03.2026 14:05:09"},  {afternoon, gstr_english, "3/7/2026 2:05:09 PM"},
      {midnight, gstr_english, "3/7/2026 12:05:09 AM"}, {noon, gstr_dutch, "3/7/2026 12:05:09 PM"},
      {midnight, gstr_german, "07.03.2026 00:05:09"},
  };
  for (const TCase& c : cases) EXPECT_EQ(PortalDateTimeText(c.Value, c.Language), c.Expected);
  // A value that is not a number gives an empty text instead of a date.
  EXPECT_EQ(PortalDateTimeText(std::nan(""), gstr_german), "");
  EXPECT_EQ(PortalServerLanguage(gstr_german), "de");
  EXPECT_EQ(PortalServerLanguage(gstr_english), "en-US");
}

}  // namespace
}  // namespace varnik
