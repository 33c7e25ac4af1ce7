// Starts the real service executable and sends it hostile query values over sockets: every
// tag that carries them into a served page keeps them inside their element, attribute or URL,
// and every link of the page brings the original values back to the server.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/text/StringBuild.h"
#include "core/tests/support/TestSupport.h"
#include "service/HttpServerObject.h"
#include "service/ServiceClasses.h"
#include "service/VarnikServiceCore.h"
#include "service/data/WebSites.h"
#include "service/tests/support/AdminTestClient.h"
#include "service/tests/support/ServiceFolder.h"
#include "service/tests/support/ServiceProcess.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// Every request-carrying tag, in elements and in attributes quoted both ways. It is the web
// app's page and the error page alike: the links (to retired or failing functions) answer it
// again, filled from the request they made.
constexpr std::string_view kTemplate =
    "<html><body>\n"
    "<a href=\"<#Image>\">Bild</a>\n"
    "<a href='<#FIRSTPAGE>'>1</a> <a href=\"<#PREVPAGE>\">-</a> <a href=\"<#NEXTPAGE>\">+</a> "
    "<a href=\"<#LASTPAGE>\">n</a> <a href=\"<#Scale ScaleValue=500>\">500</a>\n"
    "<input value=\"<#MapName>\"><input value='<#MapName>'>\n"
    "<p id=\"map\"><#MapName></p><p id=\"query\"><#QueryFields></p>\n"
    "<form method=\"post\" action=\"<#BaseUrl>/Seite?<#QueryFields Encoding=URL>\"></form>\n"
    "</body></html>\n";

// The body of a plain HTTP/1.0 GET; empty when nothing answers.
std::string HttpGetBody(std::uint16_t port, std::string_view target) {
  const std::string answer =
      HttpExchange(port, "GET " + std::string(target) + " HTTP/1.0\r\nHost: localhost\r\n\r\n");
  const std::size_t end = answer.find("\r\n\r\n");
  return end == std::string::npos ? std::string() : answer.substr(end + 4);
}

// The markup characters of a page: a value that left its place adds to them.
std::string MarkupOf(std::string_view page) {
  std::string markup;
  std::copy_if(page.begin(), page.end(), std::back_inserter(markup),
               [](char c) { return c == '<' || c == '>' || c == '"' || c == '\''; });
  return markup;
}

// The template's own markup, its tags left out.
std::string TemplateMarkup() {
  std::string text(kTemplate);
  for (std::size_t tag = text.find("<#"); tag != std::string::npos; tag = text.find("<#", tag))
    text.erase(tag, text.find('>', tag) - tag + 1);
  return MarkupOf(text);
}

// The values of the page's attributes of that name ("href" unless told), in order.
std::vector<std::string> Links(std::string_view page, std::string_view attribute = "href") {
  const std::string start = std::string(attribute) + "=";
  std::vector<std::string> links;
  for (std::size_t at = page.find(start); at != std::string_view::npos; at = page.find(start, at + 1)) {
    const char quote = page[at + start.size()];
    const std::size_t end = page.find(quote, at + start.size() + 1);
    links.emplace_back(page.substr(at + start.size() + 1, end - at - start.size() - 1));
  }
  return links;
}

// The text of the page's query-fields paragraph: the fields as the server decoded them.
std::string QueryParagraph(std::string_view page) {
  const std::size_t start = page.find("<p id=\"query\">");
  if (start == std::string_view::npos) return "(none)";
  const std::size_t text = start + std::string_view("<p id=\"query\">").size();
  return std::string(page.substr(text, page.find("</p>", text) - text));
}

class ReflectedValuesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterCoreClassesOnce(&ProvideServiceHostClasses);
    FFolder = std::make_unique<TTempFolder>("varnik-reflected-values");
    FAdminPort = FreeLoopbackPort();
    FHTTPPort = FreeLoopbackPort();
    PrepareServiceFolder(Service(), VARNIK_SERVICE_EXE, FAdminPort);
    const fs::path page = FFolder->Path() / "page.html";
    PutFileText(page, kTemplate);

    auto service = TG_Varnik::CreateRoot<TGClass_VarnikService>();
    service->SetAutostartHTTP(true);
    TGClass_HTTP_ServerConfig* config = service->HTTP_Server()->ServerConfig();
    config->SetPort(FHTTPPort);
    config->SetLogFileFolder(Service().Log().string());
    config->SetPVPathString(4, page.string());  // ErrorPageHTML
    config->SetUseAuthentication(false);  // the pages of anyone who follows a link
    auto* settings = dynamic_cast<TGClass_HTTP_JScriptSettings*>(config->JScriptSettings());
    ASSERT_NE(settings, nullptr);
    auto* app = static_cast<TGClass_HTTP_WebApp*>(
        settings->GetHTTP_WebApps()->AddClassToCollection(TGClass_HTTP_WebApp::StaticVarnikClass()));
    app->SetURLPathInfo("Seite");
    app->SetIndexPage(page.string());
    service->SaveVarnikClassToFile((Service().Bin() / "VarnikService.cfg").string());

    FPid = SpawnService(Service().Exe().string(), Service().ProgramData().string(), Service().Output().string());
    ASSERT_GE(FPid, 0);
    ASSERT_TRUE(WaitFor([] { return TAdminClient(FAdminPort).Connected(); })) << ConsoleText();
    ASSERT_TRUE(WaitFor([] { return TAdminClient(FAdminPort).Command("GET_HTTPSTATE") == "1"; }))
        << ConsoleText();
  }

  static void TearDownTestSuite() {
    StopSpawnedService(FPid);
    FFolder.reset();
  }

  static TServiceFolder Service() { return {FFolder->Path()}; }
  static std::string ConsoleText() { return FileText(Service().Output()); }

  static inline std::unique_ptr<TTempFolder> FFolder;
  static inline std::uint16_t FAdminPort = 0;
  static inline std::uint16_t FHTTPPort = 0;
  static inline pid_t FPid = -1;
};

TEST_F(ReflectedValuesTest, HostileValuesStayInPlaceAndTheLinksBringThemBack) {
  const std::vector<std::string> values = {
      "\"><script>alert(1)</script>", "' onmouseover='x", "a&b=c", "#frag", "%00", "Höhe", "a\r\nb",
  };
  const std::string base = "http://localhost:" + std::to_string(FHTTPPort);
  const std::string markup = TemplateMarkup();
  for (const std::string& value : values) {
    // The value both as a value and as the name of a field.
    const std::string query = "MapName=" + EncodeURLQueryValue(value) + "&PageNumber=2&" +
                              EncodeURLQueryValue(value) + "=1";
    const std::string page = HttpGetBody(FHTTPPort, "/Seite?" + query);
    ASSERT_FALSE(page.empty()) << value << "\n" << ConsoleText();
    EXPECT_EQ(MarkupOf(page), markup) << value << "\n" << page;
    EXPECT_NE(page.find("<p id=\"map\">" + HtmlEscape(value) + "</p>"), std::string::npos) << page;

    const std::vector<std::string> links = Links(page);
    ASSERT_EQ(links.size(), 6u) << page;
    EXPECT_EQ(links[0], base + "/getimage?" + query);
    for (const std::string& link : links) {
      ASSERT_TRUE(link.starts_with(base)) << link;
      const std::string target = link.substr(base.size());
      // The error page each link answers holds the fields the server read from it: its image
      // link joins them again, and the map name shows the original value.
      const std::string answer = HttpGetBody(FHTTPPort, target);
      EXPECT_EQ(MarkupOf(answer), markup) << target << "\n" << answer;
      const std::vector<std::string> again = Links(answer);
      ASSERT_FALSE(again.empty()) << target << "\n" << answer;
      EXPECT_EQ(again[0], base + "/getimage?" + target.substr(target.find('?') + 1)) << target;
      EXPECT_NE(answer.find("<p id=\"map\">" + HtmlEscape(value) + "</p>"), std::string::npos) << answer;
    }

    // The form posts back to the page it came from: every field reaches the server unchanged.
    const std::vector<std::string> actions = Links(page, "action");
    ASSERT_EQ(actions.size(), 1u) << page;
    ASSERT_TRUE(actions[0].starts_with(base + "/Seite?")) << actions[0];
    const std::string answer = HttpGetBody(FHTTPPort, actions[0].substr(base.size()));
    EXPECT_EQ(MarkupOf(answer), markup) << actions[0] << "\n" << answer;
    EXPECT_EQ(QueryParagraph(answer), QueryParagraph(page)) << actions[0];
    EXPECT_NE(answer.find("<p id=\"map\">" + HtmlEscape(value) + "</p>"), std::string::npos) << answer;
  }
}

}  // namespace
}  // namespace varnik
