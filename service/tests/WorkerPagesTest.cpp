// The worker's pages: built-in resources, base URL, information and error pages, script
// files, web-app pages, template files, the tag handler and the content types of served files.
#include <Poco/URI.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/util/VarnikError.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/tests/support/TestSupport.h"
#include "service/HttpServerObject.h"
#include "service/ServiceClasses.h"
#include "service/data/WebSites.h"
#include "service/host/HttpServerAdapter.h"
#include "service/http/MimeTypes.h"
#include "service/http/PageProducer.h"
#include "service/http/RequestParams.h"
#include "service/http/WorkerPages.h"
#include "service/tests/support/FakePagesWorker.h"

namespace varnik {
namespace {

// The eight bytes a PNG file starts with. None of them is zero, so the view built from the literal
// has the full length.
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

using TFakeWorker = TFakePagesWorker;

// The tests call the page functions directly with a fake worker: they fill its request, call the
// function and read its response. No server or socket takes part.
class WorkerPagesTest : public TTempFolderTest {
 protected:
  WorkerPagesTest() : TTempFolderTest("workerpages") {
    RegisterCoreClassesOnce(&ProvideServiceHostClasses);
    FConfig = TG_Varnik::CreateRoot<TGClass_HTTP_ServerConfig>();
    FConfig->SetPort(8080);
    // The worker is built on a reference to the configuration. FConfig is therefore declared
    // before FWorker, so that it is destroyed after it.
    FWorker = std::make_unique<TFakeWorker>(*FConfig);
    FWorker->FRequest.Host = "geo.example:8080";
    FWorker->FRequest.PathInfo = "/";
  }

  // The start layout decides whether the information page lists the site, so the flag lets a test
  // make both kinds. Its name is the one CurrentLayoutName answers.
  TGClass_VarnikConfigWebSite* AddSite(std::string_view name, bool withStartLayout) {
    auto* sites = dynamic_cast<TGClass_VarnikConfigWebSites*>(FConfig->ConfigWebSites());
    auto* site = static_cast<TGClass_VarnikConfigWebSite*>(
        sites->AddClassToCollection(TGClass_VarnikConfigWebSite::StaticVarnikClass()));
    site->SetName(name);
    if (withStartLayout) {
      auto* layout = static_cast<TGClass_VarnikConfigWebLayout*>(
          site->GetLayouts()->AddClassToCollection(TGClass_VarnikConfigWebLayout::StaticVarnikClass()));
      layout->SetURLName("Übersicht");
      layout->SetIsStartLayout(true);
    }
    return site;
  }
  // Returns the settings owned by the configuration, so a change made through the reference is
  // what the worker sees.
  TGClass_HTTP_JScriptSettings& Scripts() const {
    return *dynamic_cast<TGClass_HTTP_JScriptSettings*>(FConfig->JScriptSettings());
  }
  std::string Tag(std::string_view name, const std::vector<std::string>& params = {}) {
    TStringList list;
    for (const std::string& param : params) list.Add(param);
    // The replacement starts with a text no case expects. A tag that should give an empty answer
    // has to clear it, and a handler that left it alone would show up as "before".
    std::string replacement = "before";
    HandleHTMLTag(*FWorker, std::string(name), list, replacement);
    return replacement;
  }
  THTTPResponse& Response() { return FWorker->FResponse; }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_HTTP_ServerConfig> FConfig;
  std::unique_ptr<TFakeWorker> FWorker;
};

// The EVarnikError the call raises (ID 0 and empty message when none).
template <typename Call>
std::pair<std::uint16_t, std::string> RaisedError(Call call) {
  // Errors of other types are not caught here. They reach the test framework and fail the test.
  try {
    call();
  } catch (const EVarnikError& error) {
    return {error.GDError(), error.Message()};
  }
  return {0, {}};
}

TEST_F(WorkerPagesTest, BuiltInResourcesAreThePagesAndThreePngImages) {
  for (const std::string_view name : {"GRADIENT", "MASTHEAD", "VARNIK"}) {
    const std::string_view data = BuiltInResource(name);
    // The length is checked first, so that an empty or cut resource ends the test here.
    ASSERT_GT(data.size(), kPngSignature.size()) << name;
    EXPECT_EQ(data.substr(0, kPngSignature.size()), kPngSignature) << name;
  }
  // This is the raw template, so its tags still stand in it unfilled.
  const std::string_view info = BuiltInResource("INFOHTML");
  for (const std::string_view part :
       {"<title><#MainPageTitle></title>", "<#BaseURL>/Info?Image=Gradient", "repeat-x", "980px",
        "<#BaseURL>/Info?Image=masthead", ">Varnik Server<", "<#ListWebSites>", "<#Year> (<#Time>)"}) {
    EXPECT_NE(info.find(part), std::string_view::npos) << part;
  }
  const std::string_view error = BuiltInResource("ERRORPAGE");
  for (const std::string_view part :
       {"<title>Varnik</title>", "<#BaseURL>/Info?Image=masthead", "<a href=\"<#BaseURL>/Info\">Portal home</a>",
        "<h1>Error page</h1>",
        "Sorry! You may have been trying to view a page that is not available.<br />\n"
        "Please use one of the above links to navigate further.",
        "<#BaseURL>/Info?Image=varnik", "<#Year> (<#Time>)"}) {
    EXPECT_NE(error.find(part), std::string_view::npos) << part;
  }
  // The lookup takes the name exactly as written, and an unknown name gives empty data. Requests
  // in any spelling still work because HandleInfoPage matches the image name itself.
  EXPECT_TRUE(BuiltInResource("masthead").empty());
  EXPECT_TRUE(BuiltInResource("LOGO").empty());
}

TEST_F(WorkerPagesTest, BaseURLIsTheConfiguredOneOrHostAndPort) {
  struct TCase {
    std::string BaseURL;
    std::uint32_t Port;
    std::string Host;
    std::string Expected;
  };
  const std::vector<TCase> cases = {
      {"https://portal.example/varnik", 8080, "geo.example:8080", "https://portal.example/varnik"},
      {"", 8080, "geo.example:8080", "http://geo.example:8080"},
      {"", 8080, "geo.example", "http://geo.example:8080"},
      {"", 80, "geo.example", "http://geo.example"},
      {"", 80, "geo.example:80", "http://geo.example"},
      {"", 8080, "[::1]:8080", "http://[::1]:8080"},
      {"", 8080, "127.0.0.1", "http://127.0.0.1:8080"},
  };
  for (const TCase& c : cases) {
    // All three values are set again for each case, because the configuration is shared by the
    // whole loop.
    FConfig->SetPVString(5, c.BaseURL);
    FConfig->SetPort(c.Port);
    FWorker->FRequest.Host = c.Host;
    EXPECT_EQ(GetBaseURL(*FWorker), c.Expected) << c.Host;
  }
}

TEST_F(WorkerPagesTest, InfoPageAnswersBuiltInImagesOnlyForKnownImageNames) {
  struct TCase {
    std::vector<std::string> Query;
    std::string Resource;  // empty: nothing answered
  };
  // Both the field name and its value are matched without regard to case. An unknown image,
  // another field or a missing value answers nothing.
  const std::vector<TCase> cases = {
      {{"Image=masthead"}, "MASTHEAD"}, {{"image=MastHead"}, "MASTHEAD"},
      {{"IMAGE=gradient"}, "GRADIENT"}, {{"Image=Varnik"}, "VARNIK"},
      {{"Image=other"}, ""},            {{"Image=Lögo"}, ""},
      {{"WEBSITE=Bohrportal"}, ""},     {{"Image"}, ""},
  };
  for (const TCase& c : cases) {
    FWorker->SetQuery(c.Query);
    // A fresh response for each case, so that an image from the case before cannot stand in for a
    // missing answer.
    FWorker->FResponse = THTTPResponse();
    HandleInfoPage(*FWorker);
    if (c.Resource.empty()) {
      EXPECT_TRUE(Response().Content.empty()) << c.Query.front();
      EXPECT_TRUE(Response().ContentType.empty()) << c.Query.front();
    } else {
      EXPECT_EQ(Response().ContentType, "image/png") << c.Query.front();
      EXPECT_EQ(Response().Content, BuiltInResource(c.Resource)) << c.Query.front();
    }
    // An unanswered request is no error at this level; the status keeps its initial value.
    EXPECT_EQ(Response().StatusCode, 200);
  }
}

// The information page is filled after the global request lock is let go, from values copied
// under it: the page is the one the configuration gave at the copy, whatever changes after it.
TEST_F(WorkerPagesTest, InfoPageFromCopiedValuesIsThePageOfTheCopyTime) {
  const auto withoutFooter = [](const std::string& page) {
    return std::regex_replace(page, std::regex("&#169; [^<]*"), "&#169;");
  };
  // A title holding a tag text: the later tags of the page fill it as they did before.
  FConfig->SetPVString(9, "Bohrdaten <#Year> <b>Ölfeld</b>");
  AddSite("Bohrportal", true);
  HandleInfoPage(*FWorker);
  const std::string direct = withoutFooter(Response().Content);
  // Taken before the changes below, which alter one source each: the title, the port inside the
  // base URL and the list of sites.
  const TInfoPageValues copied = CopyInfoPageValues(*FWorker);
  FConfig->SetPVString(9, "Neu");
  FConfig->SetPort(9090);
  AddSite("Später", true);
  FWorker->FResponse = THTTPResponse();
  // This overload fills the page from the copied values, so none of the three changes may appear
  // in it.
  HandleInfoPage(*FWorker, copied);
  EXPECT_EQ(Response().ContentType, "text/html");
  EXPECT_EQ(withoutFooter(Response().Content), direct);
  // The tag inside the title was filled as well, since no tag opening is left anywhere in the
  // page.
  EXPECT_EQ(direct.find("<#"), std::string::npos) << direct;
}

// Every tag of the built-in page is copied under the lock or reads only what stays fixed while
// requests run (the clock, the date names): a new tag must be added to the copied values.
TEST_F(WorkerPagesTest, InfoPageTagsAreCopiedOrReadNoConfiguration) {
  // The first three depend on the configuration and belong to the copied values; the last two read
  // the clock. A new name may be added here only when one of the two holds for it.
  const std::vector<std::string> allowed = {"MainPageTitle", "BaseURL", "ListWebSites", "Year", "Time"};
  const TPreparedPageContent page(BuiltInResource("INFOHTML"));
  // Without this check an empty tag list would let the loop below pass without testing anything.
  ASSERT_FALSE(page.Tags().empty());
  for (const TPreparedPageContent::TTag& tag : page.Tags()) {
    EXPECT_TRUE(std::any_of(allowed.begin(), allowed.end(),
                            [&](const std::string& name) { return SameTextAscii(name, tag.Name); }))
        << tag.Text;
  }
}

TEST_F(WorkerPagesTest, InfoPageWithoutQueryListsTheSitesWithAStartLayout) {
  FConfig->SetPVString(9, "Bohrdaten Ölfeld");
  AddSite("Bohrportal", true);
  // A site without a start layout has no page to open and must be missing from the list.
  AddSite("Ohne Start", false);
  AddSite("Messnetz Süd", true);
  HandleInfoPage(*FWorker);
  const std::string& content = Response().Content;
  EXPECT_EQ(Response().ContentType, "text/html");
  EXPECT_NE(content.find("<title>Bohrdaten Ölfeld</title>"), std::string::npos);
  EXPECT_NE(content.find("http://geo.example:8080/Info?Image=masthead"), std::string::npos);
  // The outer paragraph belongs to the page, and the inner part is the answer of the list tag. The
  // same name appears in two forms, percent-encoded in the link ("Messnetz%20S%C3%BCd") and
  // readable as the link's text.
  EXPECT_NE(content.find("<p><p>available websites:</p><br>"
                         "<p><a href=\"http://geo.example:8080/getportalpage?WEBSITE=Bohrportal\">Bohrportal</a></p>"
                         "<p><a href=\"http://geo.example:8080/getportalpage?WEBSITE=Messnetz%20S%C3%BCd\">Messnetz Süd</a></p>"
                         "</p>"),
            std::string::npos)
      << content;
  EXPECT_EQ(content.find("Ohne Start"), std::string::npos);
  EXPECT_EQ(content.find("<#"), std::string::npos);
  // The footer has a four-digit year, then in brackets a date with dots and a time with colons.
  // The pattern checks the shape, since the values change with the clock.
  EXPECT_TRUE(std::regex_search(content, std::regex(R"(\d{4} \(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d\))"))) << content;
}

TEST_F(WorkerPagesTest, TagHandlerAnswersEveryRowIgnoringCase) {
  FWorker->SetQuery({"LAYOUT=Karte", "PageNumber=3", "Scale=250", "Resolution=300", "MapName=Höhen"});
  FWorker->PageCount = 5;
  FConfig->SetPVString(9, "Portal Ü");
  // The part shared by the page links. The page number follows directly, so each case adds only
  // its number and the remaining fields.
  const std::string links = "http://geo.example:8080/getimagetools?LAYOUT=Karte&PageNumber=";
  struct TCase {
    std::string Tag;
    std::vector<std::string> Params;
    std::string Expected;
  };
  // The links keep all fields in the order of the request and replace the page number in place.
  // From page 3 of 5 the previous page is 2, the next 4 and the last 5. Scale also goes back to
  // page 1, and without a numeric ScaleValue it answers an empty text. QueryFields gives the HTML
  // form unless the URL form is asked for.
  const std::vector<TCase> cases = {
      {"BaseUrl", {}, "http://geo.example:8080"},
      {"bAsEuRl", {}, "http://geo.example:8080"},
      {"currentpage", {}, "3"},
      {"CurrentScale", {}, "250"},
      {"CURRENTRESOLUTION", {}, "300"},
      {"FirstPage", {}, links + "1&Scale=250&Resolution=300&MapName=H%C3%B6hen"},
      {"PREVPAGE", {}, links + "2&Scale=250&Resolution=300&MapName=H%C3%B6hen"},
      {"NEXTPAGE", {}, links + "4&Scale=250&Resolution=300&MapName=H%C3%B6hen"},
      {"LASTPAGE", {}, links + "5&Scale=250&Resolution=300&MapName=H%C3%B6hen"},
      {"PageCount", {}, "5"},
      {"Image", {}, "http://geo.example:8080/getimage?LAYOUT=Karte&PageNumber=3&Scale=250&Resolution=300&MapName=H%C3%B6hen"},
      {"Scale", {"ScaleValue=500"}, links + "1&Scale=500&Resolution=300&MapName=H%C3%B6hen"},
      {"Scale", {"ScaleValue=groß"}, ""},
      {"Scale", {}, ""},
      {"MainPageTitle", {}, "Portal Ü"},
      {"MapName", {}, "Höhen"},
      {"QueryFields", {}, "LAYOUT=Karte&amp;PageNumber=3&amp;Scale=250&amp;Resolution=300&amp;MapName=Höhen"},
      {"QueryFields", {"encoding=url"}, "LAYOUT=Karte&PageNumber=3&Scale=250&Resolution=300&MapName=H%C3%B6hen"},
      {"QueryFields", {"Encoding=HTML"}, "LAYOUT=Karte&amp;PageNumber=3&amp;Scale=250&amp;Resolution=300&amp;MapName=Höhen"},
      {"WEBSITE", {}, ""},
      {"SQLLogEnabledWarning", {}, ""},
      {"Resource", {"ID=10041"}, ""},  // the producer answers it, never the handler
      {"NoSuchTag", {}, ""},
  };
  for (const TCase& c : cases) EXPECT_EQ(Tag(c.Tag, c.Params), c.Expected) << c.Tag;
}

// Values a link can plant in someone else's page, with their HTML and their URL form: no value
// may leave the element, attribute or URL its tag stands in.
struct THostileValue {
  std::string Value;
  std::string Html;
  std::string Url;
};
const std::vector<THostileValue>& HostileValues() {
  // Each value is given in the two forms the tags need. Line breaks are harmless in HTML text and
  // stay there, but become %0D%0A in a URL. A percent sign is encoded itself, so "%00" becomes
  // "%2500" and decoding once gives back the text and not a zero byte.
  static const std::vector<THostileValue> values = {
      {"\"><script>alert(1)</script>", "&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;",
       "%22%3E%3Cscript%3Ealert%281%29%3C%2Fscript%3E"},
      {"' onmouseover='x", "&apos; onmouseover=&apos;x", "%27%20onmouseover%3D%27x"},
      {"a&b=c", "a&amp;b=c", "a%26b%3Dc"},
      {"#frag", "#frag", "%23frag"},
      {"%00", "%00", "%2500"},
      {"Höhe", "Höhe", "H%C3%B6he"},
      {"a\r\nb", "a\r\nb", "a%0D%0Ab"},
  };
  return values;
}

TEST_F(WorkerPagesTest, RequestTagsEncodeTheirValuesForWhereTheyLand) {
  const std::string base = "http://geo.example:8080";
  for (const THostileValue& v : HostileValues()) {
    FWorker->SetQuery({"MapName=" + v.Value, "PageNumber=2"});
    // Field names are sent by the client just like the values, so they need the same encoding.
    FWorker->FRequest.QueryFields.emplace_back(v.Value, "1");  // a hostile field name too
    // With page 2 of 3, the first and the previous link both lead to page 1, the next and the last
    // both to page 3.
    FWorker->PageCount = 3;
    const std::string fields = "MapName=" + v.Url + "&PageNumber=";
    const std::string named = "&" + v.Url + "=1";
    EXPECT_EQ(Tag("Image"), base + "/getimage?" + fields + "2" + named) << v.Value;
    EXPECT_EQ(Tag("FIRSTPAGE"), base + "/getimagetools?" + fields + "1" + named) << v.Value;
    EXPECT_EQ(Tag("PREVPAGE"), base + "/getimagetools?" + fields + "1" + named) << v.Value;
    EXPECT_EQ(Tag("NEXTPAGE"), base + "/getimagetools?" + fields + "3" + named) << v.Value;
    EXPECT_EQ(Tag("LASTPAGE"), base + "/getimagetools?" + fields + "3" + named) << v.Value;
    // The request has no Scale field, so the new scale is added at the end. When the field exists,
    // it is replaced where it stands.
    EXPECT_EQ(Tag("Scale", {"ScaleValue=500"}), base + "/getimagetools?" + fields + "1" + named + "&Scale=500")
        << v.Value;
    EXPECT_EQ(Tag("MapName"), v.Html) << v.Value;
    // The separators between the fields are escaped too, which gives "&amp;" between them.
    EXPECT_EQ(Tag("QueryFields"), "MapName=" + v.Html + "&amp;PageNumber=2&amp;" + v.Html + "=1") << v.Value;
  }
}

// The decoded fields, one entry each.
std::vector<std::string> DecodedEntries(TRequestParams& params) {
  // The entries are copied, because the request they come from is replaced before they are
  // compared.
  std::vector<std::string> entries;
  for (const std::string& entry : params.DecodedQueryFields()) entries.push_back(entry);
  return entries;
}

TEST_F(WorkerPagesTest, QueryFieldsForAURLBringEveryFieldBackUnchanged) {
  for (const THostileValue& v : HostileValues()) {
    // The value as a value and as a name, and a field without value, whose "=" counts.
    FWorker->SetQuery({"MapName=" + v.Value, "Leer=", v.Value + "=1"});
    // Taken before the query is rewritten; this is what the round trip has to bring back.
    const std::vector<std::string> sent = DecodedEntries(FWorker->PageRequestParams());
    const std::string query = Tag("QueryFields", {"Encoding=URL"});
    // None of these characters may appear unencoded, since each could end the query, the attribute
    // or the line the text is placed in.
    EXPECT_EQ(query.find_first_of("<>\"' #\r\n"), std::string::npos) << query;
    EXPECT_NE(query.find("MapName=" + v.Url + "&Leer=&"), std::string::npos) << query;

    // Read back as the server reads a request's URL.
    FWorker->SetQuery({});
    FWorker->FRequest.Query = query;
    // Poco splits and decodes the query. The "/?" in front makes the text a valid relative address
    // for its parser.
    for (const auto& [name, value] : Poco::URI("/?" + query).getQueryParameters())
      FWorker->FRequest.QueryFields.emplace_back(name, value);
    EXPECT_EQ(DecodedEntries(FWorker->PageRequestParams()), sent) << query;
  }
}

TEST_F(WorkerPagesTest, StoredSiteAndLayoutNamesAreEscapedInEveryTag) {
  for (const THostileValue& v : HostileValues()) {
    // A fresh configuration with only this site.
    FWorker.reset();
    FConfig = TG_Varnik::CreateRoot<TGClass_HTTP_ServerConfig>();
    FConfig->SetPort(8080);
    FWorker = std::make_unique<TFakeWorker>(*FConfig);
    FWorker->FRequest.Host = "geo.example:8080";
    TGClass_VarnikConfigWebSite* site = AddSite(v.Value, true);
    site->GetStartLayout()->SetURLName(v.Value);
    // The site is selected by its unescaped name. Escaping belongs to the output and must not
    // disturb the lookup.
    FWorker->SetQuery({"WEBSITE=" + v.Value});
    EXPECT_EQ(Tag("WEBSITE"), v.Html) << v.Value;
    EXPECT_EQ(Tag("CurrentLayoutName"), v.Html) << v.Value;
    // Both encodings in one answer: the name as a URL value in the link and as HTML in the text.
    // Swapping them would break the link or the page.
    EXPECT_EQ(Tag("ListWebSites"), "<p>available websites:</p><br><p><a href=\"" + std::string("http://geo.example:8080") +
                                       "/getportalpage?WEBSITE=" + v.Url + "\">" + v.Html + "</a></p>")
        << v.Value;
  }
}

TEST_F(WorkerPagesTest, PageLinksStayWithinTheFirstAndTheLastPage) {
  struct TCase {
    std::string PageNumber;
    std::int32_t PageCount;
    std::string Prev, Next, Last;
  };
  // The previous page stops at 1 and the next page at the page count. Beyond the end, the previous
  // link is one less than the requested page: page 7 of 5 gives 6, next and last give 5. With a
  // page count of 0, next and last give 0.
  const std::vector<TCase> cases = {
      {"1", 5, "1", "2", "5"},
      {"5", 5, "4", "5", "5"},
      {"7", 5, "6", "5", "5"},
      {"2", 0, "1", "0", "0"},  // the worker never learns the page count
  };
  for (const TCase& c : cases) {
    // The field without a value comes out as "&Empty" in the links, while QueryFields in its URL
    // form keeps the "=".
    FWorker->SetQuery({"PageNumber=" + c.PageNumber, "Empty="});
    FWorker->PageCount = c.PageCount;
    const std::string link = "http://geo.example:8080/getimagetools?PageNumber=";
    EXPECT_EQ(Tag("PREVPAGE"), link + c.Prev + "&Empty") << c.PageNumber;
    EXPECT_EQ(Tag("NEXTPAGE"), link + c.Next + "&Empty") << c.PageNumber;
    EXPECT_EQ(Tag("LASTPAGE"), link + c.Last + "&Empty") << c.PageNumber;
  }
}

TEST_F(WorkerPagesTest, SiteTagsFollowTheSelectedWebSite) {
  TGClass_VarnikConfigWebSite* site = AddSite("Bohrportal Süd", true);
  // The warning depends on this switch of the selected site, not on the server configuration.
  site->SetEnableSQLLog(true);
  FWorker->SetQuery({"WEBSITE=Bohrportal Süd"});
  EXPECT_EQ(Tag("website"), "Bohrportal Süd");
  EXPECT_EQ(Tag("SQLLogEnabledWarning"),
            "<div data-role=\"footer\" data-position=\"fixed\"><h4><font color=\"#ff3333\">SQL log is a "
            "debug option for single user mode. Please disable this option for regular use!</h4></div>");
  EXPECT_EQ(Tag("CurrentLayoutName"), "Übersicht");
  // Turned off again in the same request, the warning disappears at once, so the tag reads the
  // setting at each call.
  site->SetEnableSQLLog(false);
  EXPECT_EQ(Tag("SQLLogEnabledWarning"), "");
}

TEST_F(WorkerPagesTest, TagThatRaisesAbortsThePage) {
  // No web site: the layout cannot be resolved.
  WriteBytes("page.html", "<p><#CurrentLayoutName></p>");
  // The error of a single tag has to leave SendTemplateFile. The page must not be sent with a gap
  // where the tag stood.
  const auto [id, message] = RaisedError([&] { SendTemplateFile(*FWorker, PathOf("page.html")); });
  EXPECT_NE(id, 0);
  // Not even the text before the tag may have reached the response.
  EXPECT_TRUE(Response().Content.empty());
}

TEST_F(WorkerPagesTest, ScriptFilesComeFromTheScriptFolderOnly) {
  Scripts().SetJSPath(PathOf("js") + "/");
  // The file starts with a UTF-8 byte order mark, spells the tag in lower case and holds an
  // unknown tag, so one file covers three rules of text files.
  WriteBytes("js/scripts/app.js", "\xEF\xBB\xBFvar base = \"<#baseurl>\"; // Grüße <#Unbekannt>\n");
  WriteBytes("js/style.CSS", "body { background: url(<#BaseURL>/x.png); }\n");
  WriteBytes("js/logo.png", "png bytes");
  WriteBytes("js/Foto.JPG", "jpg bytes");
  // Lies next to the script folder, so it exists and is refused because of its place alone.
  WriteBytes("secret.txt", "geheim");
  struct TCase {
    std::string Query;
    int Status;
    std::string ContentType;
    std::string Content;
    std::string SentFile;
  };
  // JS and CSS files go through the tag filling: the mark is dropped, the known tag filled, the
  // unknown one removed, and the text ends in CR LF. Other files are handed over by path and leave
  // content and type of the response empty. A path that leaves the folder, an absolute path and a
  // missing file get the same answer, 501, so the reply does not tell whether a file exists
  // outside.
  const std::vector<TCase> cases = {
      {"scripts/app.js", 200, "text/javascript", "var base = \"http://geo.example:8080\"; // Grüße \r\n", ""},
      {"style.CSS", 200, "text/css", "body { background: url(http://geo.example:8080/x.png); }\r\n", ""},
      {"logo.png", 200, "", "", PathOf("js/logo.png")},
      {"Foto.JPG", 200, "", "", PathOf("js/Foto.JPG")},
      {"../secret.txt", 501, "", "", ""},
      {"scripts/../../secret.txt", 501, "", "", ""},
      {"missing.js", 501, "", "", ""},
      {PathOf("secret.txt"), 501, "", "", ""},
  };
  for (const TCase& c : cases) {
    FWorker->SetQuery({c.Query});
    FWorker->FResponse = THTTPResponse();
    // Response and list of sent files are cleared for each case; otherwise the files sent earlier
    // would still be counted.
    FWorker->SentFiles.clear();
    SendScriptFile(*FWorker);
    EXPECT_EQ(Response().StatusCode, c.Status) << c.Query;
    EXPECT_EQ(Response().ContentType, c.ContentType) << c.Query;
    EXPECT_EQ(Response().Content, c.Content) << c.Query;
    if (c.SentFile.empty()) {
      EXPECT_TRUE(FWorker->SentFiles.empty()) << c.Query;
    } else {
      EXPECT_EQ(FWorker->SentFiles, std::vector<std::string>{c.SentFile}) << c.Query;
    }
  }
}

TEST_F(WorkerPagesTest, ScriptFileWithoutScriptFolderIsMissing) {
  WriteBytes("app.js", "x");
  // The file exists and is named by its full path. Without a configured script folder this must
  // not open the whole file system.
  FWorker->SetQuery({PathOf("app.js")});
  SendScriptFile(*FWorker);
  EXPECT_EQ(Response().StatusCode, 501);
  EXPECT_TRUE(Response().Content.empty());
}

TEST_F(WorkerPagesTest, WebAppAnswersItsIndexPage) {
  auto* app = static_cast<TGClass_HTTP_WebApp*>(
      Scripts().GetHTTP_WebApps()->AddClassToCollection(TGClass_HTTP_WebApp::StaticVarnikClass()));
  app->SetURLPathInfo("Karte");
  // The index page is a full path from the configuration; the request selects the app but does not
  // name a file.
  app->SetIndexPage(PathOf("app/index.html"));
  WriteBytes("app/index.html", "\xEF\xBB\xBF<h1><#MainPageTitle> – Kärtchen</h1>");
  FConfig->SetPVString(9, "Messnetz");

  // Written differently from the configured "Karte", so the app is found without regard to case
  // here as well.
  FWorker->FRequest.PathInfo = "/karte";
  HandleWebApp(*FWorker);
  EXPECT_EQ(Response().ContentType, "text/html");
  // The byte order mark is gone, the title tag is filled, and the text ends in CR LF although the
  // file has no line break.
  EXPECT_EQ(Response().Content, "<h1>Messnetz – Kärtchen</h1>\r\n");

  FWorker->FRequest.PathInfo = "/Andere";
  // An unknown path raises an error and sends no page, so the caller decides how to answer.
  EXPECT_EQ(RaisedError([&] { HandleWebApp(*FWorker); }), std::make_pair(std::uint16_t{1094}, std::string("Function not available")));

  // The page was served once before. That the next request fails shows that the file is looked up
  // for each request.
  std::filesystem::remove(PathOf("app/index.html"));
  FWorker->FRequest.PathInfo = "/KARTE";
  EXPECT_EQ(RaisedError([&] { HandleWebApp(*FWorker); }),
            std::make_pair(std::uint16_t{3692}, "The file " + PathOf("app/index.html") + " does not exist."));
}

TEST_F(WorkerPagesTest, TemplateFileIsDecodedByItsByteOrderMark) {
  // "<p>Größe <#YEAR></p>" in UTF-16LE with its mark.
  std::string utf16 = "\xFF\xFE";
  // Writes each UTF-16 unit with its low byte first, as the mark FF FE in front announces.
  for (const char16_t unit : std::u16string(u"<p>Größe <#BaseURL></p>")) {
    utf16 += static_cast<char>(unit & 0xFF);
    utf16 += static_cast<char>(unit >> 8);
  }
  WriteBytes("page.htm", utf16);
  SendTemplateFile(*FWorker, PathOf("page.htm"));
  EXPECT_EQ(Response().ContentType, "text/html");
  // The ö arrives as UTF-8 in the response, whichever encoding the file had.
  EXPECT_EQ(Response().Content, "<p>Größe http://geo.example:8080</p>\r\n");

  // Without a mark the file is in the ANSI code page.
  WriteBytes("alt.txt", "Ma\xDF <#Year>");
  // The byte DF is the ß in the ANSI code page, so the expected text starts with "Maß". Read as
  // UTF-8 it would be invalid.
  SendTemplateFile(*FWorker, PathOf("alt.txt"));
  EXPECT_EQ(Response().ContentType, "text/plain");
  EXPECT_TRUE(std::regex_match(Response().Content, std::regex("Maß \\d{4}\r\n"))) << Response().Content;

  EXPECT_EQ(RaisedError([&] { SendTemplateFile(*FWorker, PathOf("none.html")); }).first, 3692);
}

TEST_F(WorkerPagesTest, ErrorPageIsTheConfiguredFileOrTheBuiltInOne) {
  // Set before the call to show that sending the error page puts the status back to 200.
  Response().StatusCode = 500;
  SendErrorPage(*FWorker);
  EXPECT_EQ(Response().StatusCode, 200);
  EXPECT_EQ(Response().ContentType, "text/html");
  EXPECT_NE(Response().Content.find("<a href=\"http://geo.example:8080/Info\">Portal home</a>"), std::string::npos);
  EXPECT_NE(Response().Content.find("http://geo.example:8080/Info?Image=varnik"), std::string::npos);
  EXPECT_EQ(Response().Content.find("<#"), std::string::npos);

  WriteBytes("fehler.html", "\xEF\xBB\xBF<p>Störung – <#BaseURL></p>");
  FConfig->SetPVPathString(4, PathOf("fehler.html"));
  // Set to 500 again, because the first call left 200 behind and the check below would otherwise
  // prove nothing.
  Response().StatusCode = 500;
  SendErrorPage(*FWorker);
  EXPECT_EQ(Response().StatusCode, 200);
  // A search from the end limited to position 0 succeeds only when the page begins with this text.
  // A byte order mark left in front would fail it.
  EXPECT_EQ(Response().Content.rfind("<p>Störung – http://geo.example:8080</p>", 0), 0u) << Response().Content;

  // A configured file that is missing falls back to the built-in page.
  FConfig->SetPVPathString(4, PathOf("weg.html"));
  // The error page is often the last answer left, so a wrong setting must not raise a new error
  // here.
  SendErrorPage(*FWorker);
  EXPECT_NE(Response().Content.find("<h1>Error page</h1>"), std::string::npos);
}

TEST(ServedMimeTypeTest, KeepsThePlatformTypesAndGivesStandardTypesOtherwise) {
  struct TCase {
    std::string FileName;
    std::string Expected;
  };
  // Some results follow the extension as written: "LOGO.PNG" gives image/PNG and "foto.jpg" gives
  // image/jpg, while page.HTML still gives text/html. The last extension decides, so "app.js.map"
  // is text/json, unlike application/json for a .json file. An unknown or missing extension gives
  // application/octet-stream.
  const std::vector<TCase> cases = {
      {"logo.png", "image/png"},           {"LOGO.PNG", "image/PNG"},
      {"foto.jpg", "image/jpg"},           {"app.JS", "text/javascript"},
      {"plan.svg", "image/svg+xml"},       {"app.js.map", "text/json"},
      {"favicon.ico", "image/x-icon"},     {"page.html", "text/html"},
      {"page.HTML", "text/html"},          {"style.css", "text/css"},
      {"bericht.pdf", "application/pdf"},  {"daten.zip", "application/zip"},
      {"karte.tif", "image/tiff"},         {"karte.TIFF", "image/tiff"},
      {"liste.txt", "text/plain"},         {"daten.json", "application/json"},
      {"modul.mjs", "text/javascript"},    {"schrift.woff2", "font/woff2"},
      {"tabelle.xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
      {"daten.xyz", "application/octet-stream"},
      {"ohneendung", "application/octet-stream"},
  };
  for (const TCase& c : cases) EXPECT_EQ(ServedMimeTypeFromFileExt(c.FileName), c.Expected) << c.FileName;
}

}  // namespace
}  // namespace varnik
