// What the portal output of a graphic asks of the libraries above graphics: the request's
// database (the frame data source), the server's HTML builder and master template (handed in
// with the request), and a report element's content as separated text (the reports fill that slot).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

class IFrameDatabase;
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

// The server's HTML builder, handed to the portal page with the request that asks for it.
class IPortalPageBuilder {
 public:
  virtual ~IPortalPageBuilder() = default;
  // The server configuration's `HTMLMasterTemplate`, a full path; empty: none.
  virtual std::string HTMLMasterTemplate() const = 0;
  // `GeneratePortalPageHTML` of the server's HTML builder; a named template that is missing
  // raises 10367. Empty answers the page with 10366.
  virtual std::string GeneratePortalPageHTML(const TPortalPageHTMLInputs& AInputs) const = 0;
};

// The request's database, a concern of the frame data source (FrameDataSource.h).
class IPortalDatabases {
 public:
  virtual ~IPortalDatabases() = default;
  // The open database of that name (`WebServiceDataBaseNeeded`), opened with the login when it is
  // not open yet (an empty password is the request's, database/model/PortalRequestPassword.h);
  // raises when it cannot be opened. Neutral: none.
  virtual IFrameDatabase* WebServiceDataBaseNeeded(std::string_view /*DataBase*/, std::string_view /*UserName*/,
                                              std::string_view /*Password*/) const {
    return nullptr;
  }
};

class IPortalReportData {
 public:
  virtual ~IPortalReportData() = default;
  // The report element's caption line and one line per row, fields joined by ASeparator; false
  // while the reports are not registered (the data answer is then not available, 1094).
  virtual bool ReportToSeparatedText(TG_Varnik& /*AReport*/, std::string_view /*ASeparator*/,
                                     TStringList& /*ALines*/) const {
    return false;
  }
};

// The reports' implementation (charts/reports registers it); neutral until then.
IPortalReportData& RegisteredPortalReportData();
// Null puts the neutral one back; the replaced one is handed back.
std::unique_ptr<IPortalReportData> RegisterPortalReportData(std::unique_ptr<IPortalReportData> AReportData);

}  // namespace varnik
