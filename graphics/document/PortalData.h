// What a portal request asks of a graphic, taken from the typed request: the database
// and login, objects, queries with their parameters, quick-view configurations, version, scale
// and document; and the request a link of a published graphic leads to.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/StringList.h"

namespace varnik {

struct TPortalRequest;

// One named query of a request with its parameters in order.
class TGO_PortalQuery {
 public:
  std::string QueryName;
  TStringList QueryParams;
};

// Password is a secret of the request: nothing here writes it anywhere, and no caller may put
// it into a log, an error text, the request history or a JSON form.
class TGO_PortalData {
 public:
  void InitFromRequest(const TPortalRequest& ARequest);
  // The ini form (PortalRequestFromIniText): missing sections and keys give empty texts, empty
  // lists and a scale of 0.
  void InitFromRequestString(std::string_view requestText);
  // The first object ID is "SelectedVOMObject" (ignoring case): the caller substitutes the
  // object selected in its object manager.
  bool ObjectIsSelectedVOMObject(std::string_view requestText);
  // Login, version and scale copied; the queries replaced; object IDs and configurations
  // appended to those here.
  void AssignPortalData(const TGO_PortalData& source);

  std::string DataBase;
  std::string UserName;
  std::string Password;
  std::string ReportName;  // set by the report producer, not read from the request
  std::string VersionName;
  std::string DocumentName;
  std::int32_t Scale = 0;
  std::vector<TGO_PortalQuery> PortalQueries;
  TStringList ObjectIDs;
  TStringList QLConfigs;
  bool ClientCall = false;  // set by the creator
};

// What a link of a published graphic leads to; the ordinals are those of the portal links.
enum TGLinkType : std::uint8_t {
  glinkt_None,
  glinkt_GetPortalPage,
  glinkt_GoToPage,
  glinkt_GoToURL,
  glinkt_GetPortalReport,
  glinkt_ShowDocument,
  glinkt_GetPortalData
};

class TGO_LinkJumpItem {
 public:
  TGLinkType LinkType = glinkt_None;
  std::string URL;  // the target file or address
  TStringList RequestParams;  // ini lines of the target request
  std::string Hint;
  std::int32_t ClientJumpPageNumber = 0;
};

}  // namespace varnik
