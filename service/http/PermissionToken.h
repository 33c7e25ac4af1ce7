// Permission tokens: what a user may use (web sites with their layouts, web apps, raw-data
// publications), computed once at login and carried as class JSON inside the bearer token.
// The token classes have no class ID: they exist only in their class JSON form.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "service/http/RequestTypes.h"

namespace varnik {

class TCollectionOptions;
class TGClass_HTTP_ServerConfig;
class TGClass_LocalizeStrings;
class TGClass_StringList;

// One web site the user may use. Items: 1 Name, 2 Layouts, 3 DescriptionLocalizeStrings.
class TGClass_Permission_Website : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { NameIdent = 1, LayoutsIdent, DescriptionLocalizeStringsIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override { return Name(); }

  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  TGClass_StringList* GetLayouts() const;
  TGClass_LocalizeStrings* GetDescriptionLocalizeStrings() const;
};

class TGClass_Permission_Websites : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_Permission_Website* Website(std::int32_t index) const;  // null for no member
  TGClass_Permission_Website* AddWebsite();
  // The first member whose Name equals AName exactly; null when none.
  TGClass_Permission_Website* FindWebsite(std::string_view AName) const;
};

// One web app the user may use. Items: 1 URLPathInfo, 2 DescriptionLocalizeStrings.
class TGClass_Permission_WebApp : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { URLPathInfoIdent = 1, DescriptionLocalizeStringsIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override { return URLPathInfo(); }

  std::string URLPathInfo() const { return GetPVString(URLPathInfoIdent); }
  void SetURLPathInfo(std::string_view value) { SetPVString(URLPathInfoIdent, value); }
  TGClass_LocalizeStrings* GetDescriptionLocalizeStrings() const;
};

class TGClass_Permission_WebApps : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_Permission_WebApp* WebApp(std::int32_t index) const;  // null for no member
  TGClass_Permission_WebApp* AddWebApp();
};

// The token. Items: 1 Permission_Websites, 2 Permission_WebApps, 3 Permission_RawDataSets,
// 4 UserDisplayName, 5 UserLoginName. All name comparisons are exact (case, blanks).
class TGClass_Permission_Token : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    Permission_WebsitesIdent = 1,
    Permission_WebAppsIdent,
    Permission_RawDataSetsIdent,
    UserDisplayNameIdent,
    UserLoginNameIdent
  };

  void InitProperties() override;

  TGClass_Permission_Websites* GetPermission_Websites() const;
  TGClass_Permission_WebApps* GetPermission_WebApps() const;
  TGClass_StringList* GetPermission_RawDataSets() const;
  std::string UserDisplayName() const { return GetPVString(UserDisplayNameIdent); }
  void SetUserDisplayName(std::string_view value) { SetPVString(UserDisplayNameIdent, value); }
  std::string UserLoginName() const { return GetPVString(UserLoginNameIdent); }
  void SetUserLoginName(std::string_view value) { SetPVString(UserLoginNameIdent, value); }

  bool WebSiteAvailable(std::string_view AName) const;
  bool WebAppAvailable(std::string_view AURLPathInfo) const;
  // False when the web site is not listed.
  bool LayoutAvailable(std::string_view AWebsiteName, std::string_view ALayoutName) const;

  // Fills the token from its class JSON text (SaveToClassJSONString writes it). The generic
  // reader needs class IDs, which these classes do not have. Text that is no JSON raises
  // EVarnikError 2000; values of the wrong shape are passed over as the generic reader does.
  void LoadFromTokenJSONString(std::string_view classJSON);
};

// The request as the permission check needs it.
struct TPermissionRequest {
  std::string PathInfo;                   // "/App/..." for hrt_WebApp
  std::string RequestData;                // the parameter "RequestData" of hrt_RawData
  std::optional<std::string> WebSiteName;  // the web site the request names
  std::optional<std::string> LayoutName;   // the layout the request names
};

// The permission token of a user as class JSON text, from the web sites, web apps and data
// publications of AConfig (null: only the user's names). Read errors of the data publisher
// reach the caller.
std::string BuildPermissionToken(TGClass_HTTP_ServerConfig* AConfig, std::string_view AUserName);

// The token read from its class JSON text; null for a text that cannot be read.
std::unique_ptr<TGClass_Permission_Token> ReadPermissionToken(std::string_view ATokenString);
// Whether the read token permits the request.
bool PermissionTokenPermits(const TGClass_Permission_Token& AToken, TVarnikHTTPRequestType ARequestType,
                            const TPermissionRequest& ARequest);
// Both at once: false for a token text that cannot be read. On a readable token AJWTUserName
// receives its login name (unchanged otherwise).
bool CheckPermissionToken(std::string_view ATokenString, TVarnikHTTPRequestType ARequestType,
                          const TPermissionRequest& ARequest, std::string& AJWTUserName);

// Registers the JSON names of the token classes' items (once; later calls do nothing).
void RegisterPermissionTokenAttributes();

}  // namespace varnik
