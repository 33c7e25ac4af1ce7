// The request worker's answers that are pages rather than products: the information page and
// its built-in images, script files of the default page, web-app index pages, template files,
// the error page, and the worker's template tags.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "service/host/HttpServerAdapter.h"

namespace varnik {

class TGClass_HTTP_ServerConfig;
class TRequestParams;
class TPreparedPageContent;
class TStringList;

// What the pages need of the executing worker (the worker implements it).
class IRequestWorkerPages {
 public:
  virtual ~IRequestWorkerPages() = default;
  virtual const THTTPRequest& PageRequest() const = 0;
  virtual THTTPResponse& PageResponse() = 0;
  virtual const TGClass_HTTP_ServerConfig& PageServerConfig() const = 0;
  virtual TRequestParams& PageRequestParams() = 0;
  virtual std::int32_t CurrentPageCount() const = 0;
  virtual void SendFile(const std::string& AFileName) = 0;
};

// The resources built into the executable: "INFOHTML", "ERRORPAGE", "GRADIENT", "MASTHEAD",
// "VARNIK" (exact case); empty when unknown.
std::string_view BuiltInResource(std::string_view AName);

// The configured BaseURL, else "http://" + Host + (":" + port unless 80).
std::string GetBaseURL(IRequestWorkerPages&);
// The worker's tag handler: tag names ignoring case, the first matching row wins, an unknown
// tag gets empty text. Errors of a tag's evaluation reach the caller.
void HandleHTMLTag(IRequestWorkerPages&, const std::string& ATagName, const TStringList& AParams,
                   std::string& AReplacement);
// AText with its tags filled by the page producer ("Resource") and HandleHTMLTag (all others).
std::string FillTemplateTags(IRequestWorkerPages&, std::string_view AText);
std::string FillTemplateTags(IRequestWorkerPages&, const TPreparedPageContent& AContent);

// The information page's tag values that read the configuration (and so need the global
// request lock): copied under it, the page is filled from them after the lock is let go. The
// other tags of the built-in page (time, year) read only what is fixed while requests run.
struct TInfoPageValues {
  std::string ConfiguredBaseURL;
  std::uint32_t Port = 80;
  std::string MainPageTitle;
  std::vector<std::string> WebSites;  // the sites with a start layout
};
TInfoPageValues CopyInfoPageValues(IRequestWorkerPages&);
// Whether hrt_GetInfoPage answers the information page itself (and so needs the values).
bool AnswersInfoHTML(const THTTPRequest&);

// hrt_GetInfoPage: a built-in image for "Image=", the information page without query fields,
// nothing otherwise. Reads no configuration when AValues holds the copied values.
void HandleInfoPage(IRequestWorkerPages&, const std::optional<TInfoPageValues>& AValues = std::nullopt);
// The information page itself ("text/html", INFOHTML with its tags filled).
void AnswerInfoHTML(IRequestWorkerPages&);
void AnswerInfoHTML(IRequestWorkerPages&, const TInfoPageValues& AValues);
// The default page with query fields: a file of the script folder; 501 with empty content
// when it is missing or lies outside that folder.
void SendScriptFile(IRequestWorkerPages&);
// hrt_WebApp: the index page of the web app the path names. Raises EVarnikError 1094 for an
// unknown web app and 3692 for a missing index page.
void HandleWebApp(IRequestWorkerPages&);
// A text file with its tags filled; raises EVarnikError 3692 when the file does not exist.
void SendTemplateFile(IRequestWorkerPages&, const std::string& AFileName);
// The configured error page file when it exists, else the built-in one; status 200.
void SendErrorPage(IRequestWorkerPages&);

}  // namespace varnik
