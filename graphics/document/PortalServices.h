// What the portal output of a graphic asks of the libraries above graphics: the request's
// database, the server's HTML builder and master template (the server fills this slot at
// start-up), and a report element's content as separated text (the reports fill that one).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

class TG_Varnik;
class TStringList;

// What the HTML builder fills a page template with.
struct TPortalPageHTMLInputs {
  std::string PageName;      // HTML-escaped already
  std::string LinkMap;       // the MAP element
  std::string ImageRef;      // escaped as the link map escapes its targets
  std::string BKColor;       // "#RRGGBB"
  std::int32_t W = 0;
  std::int32_t H = 0;
  std::vector<const TG_Varnik*> QVClasses;  // the offered selector classes, item 1 their class ID
  std::string TemplateName;  // empty: the builder's default page
};

class IPortalServices {
 public:
  virtual ~IPortalServices() = default;
  // The open database of that name (`WebServiceDataBaseNeeded`), opened with the login when it is
  // not open yet; raises when it cannot be opened. Neutral: none.
  virtual TG_Varnik* WebServiceDataBaseNeeded(std::string_view /*DataBase*/, std::string_view /*UserName*/,
                                              std::string_view /*Password*/) const {
    return nullptr;
  }
  // The server configuration's `HTMLMasterTemplate`, a full path; neutral: none.
  virtual std::string HTMLMasterTemplate() const { return {}; }
  // `GeneratePortalPageHTML` of the server's HTML builder; a named template that is missing
  // raises 10367. Neutral: empty, which the page answers with 10366.
  virtual std::string GeneratePortalPageHTML(const TPortalPageHTMLInputs& /*AInputs*/) const { return {}; }
};

IPortalServices& PortalServices();
// Null puts the neutral answer back; the replaced one is handed back.
std::unique_ptr<IPortalServices> RegisterPortalServices(std::unique_ptr<IPortalServices> impl);

class IPortalReportData {
 public:
  virtual ~IPortalReportData() = default;
  // The report element's caption line and one line per row, fields joined by ASeparator; false
  // while the reports are not built (the data answer is then not available, 1094).
  virtual bool ReportToSeparatedText(TG_Varnik& /*AReport*/, std::string_view /*ASeparator*/,
                                     TStringList& /*ALines*/) const {
    return false;
  }
};

}  // namespace varnik
