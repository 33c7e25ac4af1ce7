// The decoded parameters of one HTTP request: web-site selection, typed getters with their
// defaults and bounds, the requested layout, and the ini text the in-process producers read.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/document/PortalRequest.h"

namespace varnik {

struct TDataRequest;
struct THTTPRequest;
class TGClass_HTTP_ServerConfig;
class TGClass_VarnikConfigWebLayout;
class TGClass_VarnikConfigWebSite;
class TGClass_VarnikConfigWebSites;
class TStringList;
struct TIntegerFieldRule;

// The names of the request fields the getters below read (ASCII case ignored). The prefixes
// gather every field whose name starts with them.
inline constexpr std::string_view kFieldPortal = "PORTAL";
inline constexpr std::string_view kFieldWebSite = "WEBSITE";
inline constexpr std::string_view kFieldPageNumber = "PageNumber";
inline constexpr std::string_view kFieldResolution = "Resolution";
inline constexpr std::string_view kFieldScale = "Scale";
inline constexpr std::string_view kFieldImageType = "ImageType";
inline constexpr std::string_view kFieldProjectID = "PRJID";
inline constexpr std::string_view kFieldVersion = "VERSION";
inline constexpr std::string_view kFieldLOCID = "LOCID";
inline constexpr std::string_view kFieldFile = "FILE";
inline constexpr std::string_view kFieldLayout = "LAYOUT";
inline constexpr std::string_view kFieldLayoutList = "LAYOUTLIST";
inline constexpr std::string_view kFieldReportName = "REPORTNAME";
inline constexpr std::string_view kFieldDataFormat = "Dataformat";
inline constexpr std::string_view kFieldDocument = "DOCUMENT";
inline constexpr std::string_view kFieldMapName = "MapName";
inline constexpr std::string_view kFieldLayer = "LAYER";
inline constexpr std::string_view kFieldThumb = "Thumb";
inline constexpr std::string_view kFieldImageOnly = "IMAGEONLY";
inline constexpr std::string_view kFieldPageCountOnly = "PageCountOnly";
inline constexpr std::string_view kFieldRequestData = "RequestData";
inline constexpr std::string_view kPrefixObjectID = "ObjectID";
inline constexpr std::string_view kPrefixQuery = "Query";
inline constexpr std::string_view kPrefixQuickSettings = "QLConfig";

// One field as the getters read it: its type and what an absent or refused value gives.
struct TRequestFieldInfo {
  std::string_view Name;
  std::string_view Type;
  std::string_view Default;
};

// Every field of the getters above, in the order of the HTTP interface's description.
const std::vector<TRequestFieldInfo>& RequestFieldTable();

class TRequestParams {
 public:
  // Neither is owned. The web sites are those of the server configuration; without one no
  // web site is configured.
  TRequestParams(const THTTPRequest& ARequest, const TGClass_HTTP_ServerConfig* AServerConfig);
  ~TRequestParams();
  TRequestParams(const TRequestParams&) = delete;
  TRequestParams& operator=(const TRequestParams&) = delete;

  // GET and POST only: the query fields, encoded blocks replaced by their parameters.
  void DecodeRequest();
  // Whether a decoded entry holds NUL: the server refuses one in a plain field, but one inside
  // an encoded block shows only once decoded.
  bool DecodedHoldsNul() const;
  // Raises EVarnikError 8146 for a "PORTAL" number or "WEBSITE" name that names no site.
  void PrepareWebSiteInfo(bool AIsPortalRequest);
  void PrepareVarnikAdditionalSettings();

  // The typed request the producers take, built once: each field with its default and refusal
  // as the getters below give them. ATempFileName: the page's picture file, empty for none.
  TPortalRequest PortalRequest(std::string_view AExecuteMethod, std::string_view ABaseURL,
                               std::string_view ATempFileName = {}, bool APageCountOnly = false);
  // Its ini form, as in-process callers hand it over (PortalRequestToIniText).
  std::string ToCOMIniParameterString(std::string_view AExecuteMethod, std::string_view ABaseURL,
                                      std::string_view ATempFileName, bool APageCountOnly);
  std::string ToCOMIniParameterString(std::string_view AExecuteMethod, std::string_view ABaseURL);
  std::string ToCOMIniParameterString(std::string_view AExecuteMethod, std::string_view ABaseURL,
                                      bool APageCountOnly);

  bool HasVarnikQueryParams() const;
  bool HasVarnikQuickSettings() const;
  bool HasVarnikObjectIDs() const;

  // The first decoded entry of that name (ASCII case ignored); empty when absent.
  std::string Param(std::string_view AName) const;

  std::int32_t PageNumber() const;   // at least 1, else 1
  std::int32_t Resolution() const;   // 200 to 5000, else 1000
  std::int32_t Scale() const;        // at least 1, else 100
  std::int32_t ImageType() const;    // 1, 2, 11, 12, 21, 22, 31, 32, 41; else 12
  std::string ImageContentType() const;
  std::string ProjectID() const { return Param(kFieldProjectID); }
  std::string Version() const { return Param(kFieldVersion); }
  std::int32_t LOCID() const;  // -1 when not an integer
  std::string PortalFile() const { return Param(kFieldFile); }
  // Raises 8159 without a web site, 8510 or 8511 when no layout results. A portal request may
  // name a layout file of the site's root that is not configured: that layout belongs to this
  // object for the request only and never enters the configuration.
  TGClass_VarnikConfigWebLayout* Layout();
  std::string LayoutListName();
  std::string ReportName() const { return Param(kFieldReportName); }
  std::string ServiceQuery() const;
  // The same as a URL query for a form or link back to the server: name and value of each
  // percent-encoded, so that a "&" or "=" inside a value stays inside its field. An entry's "="
  // is kept even before an empty value: without it the server would read the name as a block of
  // link parameters.
  std::string EncodedServiceQuery() const;
  std::string DataFormat() const { return Param(kFieldDataFormat); }
  std::string DocumentName() const { return Param(kFieldDocument); }
  std::string MapName() const { return Param(kFieldMapName); }
  std::string Layer() const { return Param(kFieldLayer); }
  bool Thumb() const { return FlagParam(kFieldThumb); }
  bool ImageOnly() const { return FlagParam(kFieldImageOnly); }
  bool PageCountOnly() const { return FlagParam(kFieldPageCountOnly); }
  std::string RequestData() const { return Param(kFieldRequestData); }

  std::string DatabaseName() const;
  std::string UserName() const;
  // For the producers only: never written to the parameter text, a log or an error.
  std::string Password() const;
  std::int32_t PortalNb() const;

  // What the data producers read of the request; it refers to this object, which must outlive it.
  TDataRequest DataRequest() const;

  bool WebSiteInfoOK() const { return FWebSiteInfo != nullptr; }
  TGClass_VarnikConfigWebSite* WebSiteInfo() const { return FWebSiteInfo; }
  bool IsPortalRequest() const { return FIsPortalRequest; }
  const TStringList& VarnikQueryParams() const { return *FVarnikQueryParams; }
  const TStringList& VarnikQuickSettings() const { return *FVarnikQuickSettings; }
  const TStringList& VarnikObjectIDs() const { return *FVarnikObjectIDs; }
  const TStringList& DecodedQueryFields() const { return *FDecodedQueryFields; }
  const THTTPRequest& Request() const { return FRequest; }
  const std::string& JWT_UserName() const { return FJWT_UserName; }
  void SetJWT_UserName(std::string_view AValue) { FJWT_UserName = std::string(AValue); }

 private:
  bool FlagParam(std::string_view AName) const;
  // The field's value within the rule's bounds; none when absent or refused.
  std::optional<std::int32_t> IntegerField(const TIntegerFieldRule& ARule) const;
  // "Scale" when it is usable: at least 1.
  std::optional<std::int32_t> NamedScale() const;
  TGClass_VarnikConfigWebSite* NeedWebSite() const;
  TGClass_VarnikConfigWebLayout* FindConfiguredLayout(std::string_view AName, bool AIgnoreCase) const;
  // The request's own layout for a plain name whose file root + name + extension exists; null
  // otherwise. Names with a drive, a folder or ".." are never looked up.
  TGClass_VarnikConfigWebLayout* RequestLayoutFromFile(const std::string& AName,
                                                       std::string_view AExtension);

  const THTTPRequest& FRequest;
  const TGClass_VarnikConfigWebSites* FWebSites = nullptr;
  TGClass_VarnikConfigWebSite* FWebSiteInfo = nullptr;
  std::unique_ptr<TStringList> FVarnikQueryParams;
  std::unique_ptr<TStringList> FVarnikQuickSettings;
  std::unique_ptr<TStringList> FVarnikObjectIDs;
  std::unique_ptr<TStringList> FDecodedQueryFields;
  std::vector<std::unique_ptr<TGClass_VarnikConfigWebLayout>> FRequestLayouts;
  bool FIsPortalRequest = false;
  std::string FJWT_UserName;
};

}  // namespace varnik
