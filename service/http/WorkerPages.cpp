// The worker's pages: built-in resources, information and error pages, script and template
// files, web-app index pages and the worker's template tags.
#include "service/http/WorkerPages.h"

#include <array>
#include <charconv>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text/StringSearch.h"
#include "core/text/Utf8.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "core/text/DateFormats.h"
#include "core/text/DateText.h"
#include "core/text/LocaleSettings.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "sql/CommandLog.h"
#include "core/util/FileFunctions.h"
#include "core/util/PathResolver.h"
#include "core/util/SafeFile.h"
#include "service/HttpServerObject.h"
#include "service/data/WebSites.h"
#include "service/http/EmbeddedResources.h"
#include "service/http/MimeTypes.h"
#include "service/http/PageProducer.h"
#include "service/http/RequestParams.h"

namespace varnik {
namespace {

// Tells SendTemplateFile whether a file names its own encoding: the marks of UTF-8 and of UTF-16
// in both byte orders are recognised. The text may be shorter than a mark, even empty, because
// starts_with then simply gives false.
bool HasByteOrderMark(std::string_view bytes) {
  return bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

// Message numbers: HandleWebApp raises the first for a path without a web app, the second reports
// a missing page file, and the third is the heading text above the list of web sites.
constexpr std::uint16_t kFunctionNotAvailable = 1094;
constexpr std::uint16_t kFileDoesNotExist = 3692;
constexpr std::uint16_t kAvailableWebsites = 10041;

// Goes into the page as HTML, unescaped, through the "SQLLogEnabledWarning" tag, so it has to stay
// fixed text.
constexpr std::string_view kSQLLogWarning =
    "<div data-role=\"footer\" data-position=\"fixed\"><h4><font color=\"#ff3333\">SQL log is a "
    "debug option for single user mode. Please disable this option for regular use!</h4></div>";

// The longest 64-bit value, -9223372036854775808, takes 20 characters, so the buffer of 24 always
// suffices and the error code of to_chars needs no test. to_chars writes no terminating zero; the
// length comes from result.ptr.
std::string IntText(std::int64_t value) {
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

// The host part of a Host header value: its port (which the configured one replaces) removed.
std::string HostName(std::string_view host) {
  // The last colon decides. "localhost:8080" gives "localhost"; "[::1]:8080" has its bracket
  // before that colon and gives "[::1]"; "::1" has no bracket but an earlier colon too, so it is
  // an address without a port and stays whole.
  const std::size_t colon = host.rfind(':');
  if (colon == std::string_view::npos) return std::string(host);
  const std::size_t bracket = host.rfind(']');
  if (bracket != std::string_view::npos && bracket > colon) return std::string(host);  // "[::1]"
  if (bracket == std::string_view::npos && host.find(':') != colon) return std::string(host);  // bare IPv6
  return std::string(host.substr(0, colon));
}

// A query field as one line of the request's field list: "name=value", or the name alone for
// a field without value (a script file named by the query text).
std::string FieldLine(const std::pair<std::string, std::string>& field) {
  if (field.second.empty()) return field.first;
  return field.first + "=" + field.second;
}

// The same field in a URL the page links to: name and value percent-encoded, so that no value
// leaves the URL or the attribute it stands in, and the server reads the same field back.
std::string EncodedFieldLine(const std::pair<std::string, std::string>& field) {
  if (field.second.empty()) return EncodeURLQueryValue(field.first);
  return EncodeURLQueryValue(field.first) + "=" + EncodeURLQueryValue(field.second);
}

// lineOf chooses the form of each field: plain by default, percent-encoded for links. With
// skipEmpty, a field with neither name nor value leaves no separator behind.
std::string JoinFields(const THTTPFields& fields, std::string_view separator, bool skipEmpty,
                       std::string (*lineOf)(const std::pair<std::string, std::string>&) = FieldLine) {
  std::string text;
  // A flag rather than a test for empty text: without skipEmpty, an empty first field still
  // counts, so an empty field followed by "a" gives "&a", while skipEmpty gives "a".
  bool first = true;
  for (const auto& field : fields) {
    const std::string line = lineOf(field);
    if (skipEmpty && line.empty()) continue;
    if (!first) text += separator;
    text += line;
    first = false;
  }
  return text;
}

std::string LinkQuery(const THTTPFields& fields, bool skipEmpty) {
  return JoinFields(fields, "&", skipEmpty, EncodedFieldLine);
}

// "<#QueryFields>" stands in text or attributes; "<#QueryFields Encoding=URL>" in a URL.
std::string QueryFieldsText(IRequestWorkerPages& worker, const TStringList& params) {
  // The encoded form is taken only on request of the tag's parameter. Without it the text is
  // HTML-escaped, which would not keep a value's own "&" apart from the separators once the
  // browser has read the link.
  if (SameTextAscii(params.Values("Encoding"), "URL")) return worker.PageRequestParams().EncodedServiceQuery();
  return HtmlEscape(worker.PageRequestParams().ServiceQuery());
}

// Sets the first field of that name (ignoring ASCII case), appending it when absent.
void SetField(THTTPFields& fields, std::string_view name, std::string value) {
  // Only the value is replaced: the field keeps its place and the spelling the client used, so
  // "pagenumber=3" becomes "pagenumber=4" and is not joined by a second "PageNumber". Later fields
  // of the same name stay as they are.
  for (auto& field : fields) {
    if (SameTextAscii(field.first, name)) {
      field.second = std::move(value);
      return;
    }
  }
  fields.emplace_back(std::string(name), std::move(value));
}

std::string ImageToolsLink(IRequestWorkerPages& worker, std::int64_t page) {
  // A copy, so that building one link changes neither the request nor the links built after it.
  // All other fields of the request are carried over into the link.
  THTTPFields fields = worker.PageRequest().QueryFields;
  SetField(fields, "PageNumber", IntText(page));
  return GetBaseURL(worker) + "/getimagetools?" + LinkQuery(fields, true);
}

std::string ScaleLink(IRequestWorkerPages& worker, const TStringList& params) {
  std::int64_t scale = 0;
  // A missing or non-numeric "ScaleValue" leaves the tag empty instead of raising an error in the
  // middle of the page.
  if (!TryParseInt64(params.Values("ScaleValue"), scale)) return {};
  THTTPFields fields = worker.PageRequest().QueryFields;
  SetField(fields, "Scale", IntText(scale));
  // A new scale starts at the first page again; the page number of the current request is not
  // carried over.
  SetField(fields, "PageNumber", "1");
  return GetBaseURL(worker) + "/getimagetools?" + LinkQuery(fields, false);
}

std::string DateTimeText(double now) {
  const LocaleSettings& settings = CurrentLocaleSettings();
  return FormatDateTimePattern(settings.ShortDateFormat + " " + settings.LongTimeFormat, now, settings);
}

std::string YearText(double now) {
  TDateTimeParts parts;
  // A time that cannot be decoded gives empty text, not a wrong year.
  if (!TryDecodeDateTime(now, parts)) return {};
  return IntText(parts.Year);
}

// The names of the web sites that have a start layout, in their order.
std::vector<std::string> StartableWebSites(IRequestWorkerPages& worker) {
  std::vector<std::string> names;
  // The cast gives null when there is no list as well as when the object is of another class; both
  // count as no web sites. This reads the configuration, so AnswerInfoHTML works on names
  // collected beforehand.
  const auto* sites =
      dynamic_cast<const TGClass_VarnikConfigWebSites*>(worker.PageServerConfig().ConfigWebSites());
  if (sites == nullptr) return names;
  for (std::int32_t i = 0; i < sites->Count(); ++i) {
    const TGClass_VarnikConfigWebSite* site = sites->WebSite(i);
    if (site != nullptr && site->GetStartLayout() != nullptr) names.push_back(site->Name());
  }
  return names;
}

std::string WebSitesListHTML(const std::string& baseURL, const std::vector<std::string>& names) {
  std::string heading = GetResourceText(kAvailableWebsites);
  // The empty test must come first, since back() on an empty string is undefined. A heading that
  // already ends in a colon gets no second one.
  if (heading.empty() || heading.back() != ':') heading += ':';
  std::string text = "<p>" + heading + "</p><br>";
  for (const std::string& name : names) {
    // The name stands in two places with different rules: percent-encoded inside the link,
    // HTML-escaped as the visible text. Swapping the two would break names with "&" or spaces.
    text += "<p><a href=\"" + baseURL + "/getportalpage?WEBSITE=" + EncodeURLQueryValue(name) + "\">" +
            HtmlEscape(name) + "</a></p>";
  }
  return text;
}

std::string ListWebSites(IRequestWorkerPages& worker) {
  return WebSitesListHTML(GetBaseURL(worker), StartableWebSites(worker));
}

// The base URL from the configured one, the request's Host header and the configured port.
std::string BaseURLOf(const std::string& configured, std::string_view host, std::uint32_t port) {
  // A configured URL is used exactly as it stands; host and port then play no part. Callers append
  // a path that begins with "/".
  if (!configured.empty()) return configured;
  // The Host header carries the port the client used; the configured one is appended instead.
  std::string baseURL = "http://" + HostName(host);
  if (port != 80) baseURL += ":" + IntText(port);
  return baseURL;  // a stand-alone server has no script name
}

using TTagFunction = std::function<std::string(IRequestWorkerPages&, const TStringList&)>;

// Name is only a view, so a row must be given text that outlives the table, as the string literals
// below do.
struct TTagRow {
  std::string_view Name;
  TTagFunction Replacement;
};

// A link or value may carry a visitor's text into someone else's page: text from the request
// or from the stored sites and layouts is HTML-escaped, links percent-encode every field. HTML
// the system writes itself and the administrator's page title go in as they are.
const std::vector<TTagRow>& TagTable() {
  // Built once, on the first call, and shared by all requests afterwards. The functions therefore
  // capture nothing and take everything about the request from the worker passed in; a row that
  // kept request data would leak it into other pages.
  static const std::vector<TTagRow> table = {
      {"BaseUrl", [](IRequestWorkerPages& w, const TStringList&) { return GetBaseURL(w); }},
      {"TIME", [](IRequestWorkerPages&, const TStringList&) { return DateTimeText(LocalNowDateTime()); }},
      {"YEAR", [](IRequestWorkerPages&, const TStringList&) { return YearText(LocalNowDateTime()); }},
      {"CURRENTPAGE",
       [](IRequestWorkerPages& w, const TStringList&) {
         return IntText(w.PageRequestParams().PageNumber());
       }},
      {"CurrentScale",
       [](IRequestWorkerPages& w, const TStringList&) { return IntText(w.PageRequestParams().Scale()); }},
      {"CurrentResolution",
       [](IRequestWorkerPages& w, const TStringList&) {
         return IntText(w.PageRequestParams().Resolution());
       }},
      {"FIRSTPAGE", [](IRequestWorkerPages& w, const TStringList&) { return ImageToolsLink(w, 1); }},
      {"PREVPAGE",
       [](IRequestWorkerPages& w, const TStringList&) {
         // Stops at the first page: page 5 links to 4, while 1, 0 or a negative number links to 1.
         const std::int32_t page = w.PageRequestParams().PageNumber();
         return ImageToolsLink(w, page < 2 ? 1 : page - 1);
       }},
      {"NEXTPAGE",
       [](IRequestWorkerPages& w, const TStringList&) {
         // Held in 64 bits so that adding one to the largest 32-bit page number cannot overflow.
         // The count is the upper limit: of 5 pages, page 3 links to 4, and page 5 or 9 links to
         // 5.
         const std::int64_t page = w.PageRequestParams().PageNumber();
         const std::int64_t count = w.CurrentPageCount();
         return ImageToolsLink(w, page < count ? page + 1 : count);
       }},
      {"LASTPAGE",
       [](IRequestWorkerPages& w, const TStringList&) { return ImageToolsLink(w, w.CurrentPageCount()); }},
      {"Image",
       [](IRequestWorkerPages& w, const TStringList&) {
         // The request's own fields go on to "/getimage" unchanged, so the image is asked for with
         // the same parameters as the page around it.
         return GetBaseURL(w) + "/getimage?" + LinkQuery(w.PageRequest().QueryFields, false);
       }},
      {"Scale", [](IRequestWorkerPages& w, const TStringList& p) { return ScaleLink(w, p); }},
      {"PageCount", [](IRequestWorkerPages& w, const TStringList&) { return IntText(w.CurrentPageCount()); }},
      {"ListWebSites", [](IRequestWorkerPages& w, const TStringList&) { return ListWebSites(w); }},
      {"QueryFields", [](IRequestWorkerPages& w, const TStringList& p) { return QueryFieldsText(w, p); }},
      {"MainPageTitle",
       [](IRequestWorkerPages& w, const TStringList&) { return w.PageServerConfig().MainPageTitle(); }},
      {"SQLLogEnabledWarning",
       [](IRequestWorkerPages& w, const TStringList&) {
         // A request need not belong to a web site; without one there is no warning.
         const TGClass_VarnikConfigWebSite* site = w.PageRequestParams().WebSiteInfo();
         return site != nullptr && site->EnableSQLLog() ? std::string(kSQLLogWarning) : std::string();
       }},
      {"MapName",
       [](IRequestWorkerPages& w, const TStringList&) { return HtmlEscape(w.PageRequestParams().MapName()); }},
      {"WEBSITE",
       [](IRequestWorkerPages& w, const TStringList&) {
         const TGClass_VarnikConfigWebSite* site = w.PageRequestParams().WebSiteInfo();
         return site != nullptr ? HtmlEscape(site->Name()) : std::string();
       }},
      {"CurrentLayoutName",
       [](IRequestWorkerPages& w, const TStringList&) {
         TGClass_VarnikConfigWebLayout* layout = w.PageRequestParams().Layout();
         return layout != nullptr ? HtmlEscape(layout->URLName()) : std::string();
       }},
  };
  return table;
}

// Null when the settings are missing or of another class. Both callers test for it: SendScriptFile
// then has no folder and answers 501, HandleWebApp raises its error for an unknown web app.
const TGClass_HTTP_JScriptSettings* ScriptSettings(IRequestWorkerPages& worker) {
  return dynamic_cast<const TGClass_HTTP_JScriptSettings*>(worker.PageServerConfig().JScriptSettings());
}

bool HasExtension(std::string_view fileName, std::string_view ext) {
  return SameTextAscii(ExtractFileExtNoDot(fileName), ext);
}

}  // namespace

// Returns a view of the embedded data, so a caller that wants to own the bytes copies them, as
// HandleInfoPage does. Names are compared exactly; text from a request must be brought to upper
// case first.
std::string_view BuiltInResource(std::string_view AName) {
  for (std::size_t i = 0; i < kEmbeddedResourceCount; ++i) {
    if (kEmbeddedResources[i].Name == AName) return kEmbeddedResources[i].Data;
  }
  return {};
}

std::string GetBaseURL(IRequestWorkerPages& AWorker) {
  const TGClass_HTTP_ServerConfig& config = AWorker.PageServerConfig();
  // Reads the configuration on every call. AnswerInfoHTML calls BaseURLOf with copied values
  // instead, to do without that.
  return BaseURLOf(config.BaseURL(), AWorker.PageRequest().Host, config.Port());
}

void HandleHTMLTag(IRequestWorkerPages& AWorker, const std::string& ATagName,
                   const TStringList& AParams, std::string& AReplacement) {
  for (const TTagRow& row : TagTable()) {
    if (SameTextAscii(row.Name, ATagName)) {
      AReplacement = row.Replacement(AWorker, AParams);
      return;
    }
  }
  // Cleared explicitly, so that whatever the caller had in the string does not end up in the page
  // for an unknown tag.
  AReplacement.clear();
}

std::string FillTemplateTags(IRequestWorkerPages& AWorker, std::string_view AText) {
  // Finds the tags anew for this one call. Text that never changes is better kept as a static
  // TPreparedPageContent and given to the other overload, as the built-in pages are.
  return FillTemplateTags(AWorker, TPreparedPageContent(AText));
}

std::string FillTemplateTags(IRequestWorkerPages& AWorker, const TPreparedPageContent& AContent) {
  TVarnikSimplePageProducer producer;
  // The handler holds the worker by reference, which is sound because the producer is local and is
  // gone before the worker is.
  producer.OnTagEvent = [&AWorker](TVarnikSimplePageProducer&, TVarnikTagKind, const std::string& tagString,
                                   const TStringList& tagParams, std::string& replaceText) {
    HandleHTMLTag(AWorker, tagString, tagParams, replaceText);
  };
  return producer.ParseContent(AContent);
}

TInfoPageValues CopyInfoPageValues(IRequestWorkerPages& AWorker) {
  const TGClass_HTTP_ServerConfig& config = AWorker.PageServerConfig();
  // Holds strings and numbers by value and no pointer into the configuration, so it stays usable
  // after the lock is let go. The initialisers follow the order of the struct's fields.
  return TInfoPageValues{config.BaseURL(), config.Port(), config.MainPageTitle(), StartableWebSites(AWorker)};
}

// HandleInfoPage uses this same test, so a caller that asks here first knows whether the values
// will be used. A request with "Image=" has a query field and never needs them.
bool AnswersInfoHTML(const THTTPRequest& ARequest) { return ARequest.QueryFields.empty(); }

void HandleInfoPage(IRequestWorkerPages& AWorker, const std::optional<TInfoPageValues>& AValues) {
  const THTTPRequest& request = AWorker.PageRequest();
  const std::string image = UpperCaseAscii(request.QueryField("Image"));
  // The fixed list keeps the other built-in resources, which are HTML, from going out as
  // "image/png". Upper case is needed because BuiltInResource compares exactly: "Image=gradient"
  // finds "GRADIENT".
  if (image == "GRADIENT" || image == "MASTHEAD" || image == "VARNIK") {
    THTTPResponse& response = AWorker.PageResponse();
    response.ContentType = "image/png";
    response.Content = std::string(BuiltInResource(image));
    return;
  }
  // Any other query, such as an unknown image name, leaves the response as it was.
  if (!AnswersInfoHTML(request)) return;
  if (AValues) {
    AnswerInfoHTML(AWorker, *AValues);
  } else {
    AnswerInfoHTML(AWorker);
  }
}

// Copies the values at the moment of the call, so it reads the configuration and needs the global
// request lock like any other reader.
void AnswerInfoHTML(IRequestWorkerPages& AWorker) { AnswerInfoHTML(AWorker, CopyInfoPageValues(AWorker)); }

void AnswerInfoHTML(IRequestWorkerPages& AWorker, const TInfoPageValues& AValues) {
  // Built in and never changed: its tags are found once, not for every request.
  static const TPreparedPageContent infoPage(BuiltInResource("INFOHTML"));
  // Worked out once for both the "BaseUrl" tag and the links of the web site list.
  const std::string baseURL = BaseURLOf(AValues.ConfiguredBaseURL, AWorker.PageRequest().Host, AValues.Port);
  // Year and time of the page from one reading of the clock: its local time look-up takes a
  // process-wide lock.
  std::optional<double> now;
  // The clock is read at the first time or year tag and the value reused. Both tags then agree
  // even around New Year, and a page with neither tag reads no clock.
  const auto pageTime = [&now] {
    if (!now) now = LocalNowDateTime();
    return *now;
  };
  TVarnikSimplePageProducer producer;
  producer.OnTagEvent = [&](TVarnikSimplePageProducer&, TVarnikTagKind, const std::string& tagString,
                            const TStringList& tagParams, std::string& replaceText) {
    // These names are caught before HandleHTMLTag because its rows for the base URL, title and
    // site list would read the configuration, which may no longer be locked. A tag added to the
    // built-in page that needs configuration must get a branch here and a field in
    // TInfoPageValues.
    if (SameTextAscii(tagString, "BaseUrl")) {
      replaceText = baseURL;
    } else if (SameTextAscii(tagString, "MainPageTitle")) {
      replaceText = AValues.MainPageTitle;
    } else if (SameTextAscii(tagString, "ListWebSites")) {
      replaceText = WebSitesListHTML(baseURL, AValues.WebSites);
    } else if (SameTextAscii(tagString, "Time")) {
      replaceText = DateTimeText(pageTime());
    } else if (SameTextAscii(tagString, "Year")) {
      replaceText = YearText(pageTime());
    } else {
      HandleHTMLTag(AWorker, tagString, tagParams, replaceText);
    }
  };
  THTTPResponse& response = AWorker.PageResponse();
  response.ContentType = "text/html";
  response.Content = producer.ParseContent(infoPage);
}

void SendScriptFile(IRequestWorkerPages& AWorker) {
  // The query text itself names the file: "?js/app.js" arrives as one field without a value, and
  // FieldLine returns its name alone. The loop below turns that into "js\app.js".
  std::string name = JoinFields(AWorker.PageRequest().QueryFields, "\r\n", false);
  for (char& c : name) {
    if (c == '/') c = '\\';
  }
  const TGClass_HTTP_JScriptSettings* settings = ScriptSettings(AWorker);
  const std::string folder = settings != nullptr ? settings->JSPath() : std::string();
  const std::string path = Trim(folder + name);
  // An empty script folder would confine nothing: treated like a file outside it.
  std::string resolved;
  // The order matters: ConfinePath fills resolved, which FileExists then tests, and an empty
  // folder must end the test before either runs. A file outside the folder and a missing one get
  // the same answer.
  if (folder.empty() || !ConfinePath(ResolveStoredPath(folder), path, resolved) || !FileExists(resolved)) {
    THTTPResponse& response = AWorker.PageResponse();
    response.StatusCode = 501;
    response.Content.clear();
    return;
  }
  // Images go out byte for byte; decoding them as text and filling tags would damage them. Both
  // branches pass on the resolved path, the one that was tested, and not the text built from the
  // query.
  if (HasExtension(path, "PNG") || HasExtension(path, "JPG")) {
    AWorker.SendFile(resolved);
  } else {
    SendTemplateFile(AWorker, resolved);
  }
}

void HandleWebApp(IRequestWorkerPages& AWorker) {
  const TGClass_HTTP_JScriptSettings* settings = ScriptSettings(AWorker);
  // Each step passes a null on, so missing settings, a missing list of web apps and an unknown
  // path all end in the one error below.
  const TGClass_HTTP_WebApps* apps = settings != nullptr ? settings->GetHTTP_WebApps() : nullptr;
  const TGClass_HTTP_WebApp* app = apps != nullptr ? apps->FindWebApp(AWorker.PageRequest().PathInfo) : nullptr;
  if (app == nullptr) throw EVarnikError::CreateRes(kFunctionNotAvailable, EC_WebService_Config_Error);
  const std::string indexPage = app->IndexPage();
  if (!FileExists(indexPage)) {
    throw EVarnikError::CreateResFmt(kFileDoesNotExist, EC_WebService_Config_Error, {indexPage});
  }
  SendTemplateFile(AWorker, indexPage);
}

void SendTemplateFile(IRequestWorkerPages& AWorker, const std::string& AFileName) {
  if (!FileExists(AFileName)) {
    throw EVarnikError::CreateResFmt(kFileDoesNotExist, EC_WebService_Config_Error, {AFileName});
  }
  const std::string path = ResolveStoredPath(AFileName);
  TStringList lines;
  // Pages written here are UTF-8 without a byte-order mark; only text that is no valid UTF-8
  // is read in the ANSI code page, as files without a mark are elsewhere.
  const std::string bytes = ReadWholeFile(path);
  // Plain ASCII is valid UTF-8 and takes the first branch. A lone byte 0xE9 before a letter, "é"
  // in many ANSI code pages, is not valid and takes the second, as does a file with a mark; that
  // branch reads the file again from its path.
  if (!HasByteOrderMark(bytes) && IsValidUtf8(bytes))
    lines.SetText(bytes);
  else
    LoadListDetectEncoding(path, lines);
  // The tags are filled before the response is touched, so an error raised by a tag leaves no
  // half-written answer.
  const std::string content = FillTemplateTags(AWorker, lines.Text());
  THTTPResponse& response = AWorker.PageResponse();
  // The type follows the extension of the name passed in, not the content.
  response.ContentType = ServedMimeTypeFromFileExt(AFileName);
  response.Content = content;
}

void SendErrorPage(IRequestWorkerPages& AWorker) {
  static const TPreparedPageContent builtInPage(BuiltInResource("ERRORPAGE"));
  const std::string fileName = AWorker.PageServerConfig().ErrorPageHTML();
  // The configured file is read for each error, so a changed page shows at once. An empty name or
  // a missing file falls back to the built-in page and raises nothing, since this is already the
  // answer to an error.
  const std::string content = !fileName.empty() && FileExists(fileName)
                                  ? FillTemplateTags(AWorker, LoadTextFromFileUTF8(ResolveStoredPath(fileName)))
                                  : FillTemplateTags(AWorker, builtInPage);
  THTTPResponse& response = AWorker.PageResponse();
  response.ContentType = "text/html";
  response.Content = content;
  // Set explicitly because an earlier step may have left another status in the response.
  response.StatusCode = 200;
}

}  // namespace varnik
