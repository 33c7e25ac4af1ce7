// The decoded parameters of one HTTP request and the producer parameter text.
#include "service/http/RequestParams.h"

#include <Poco/URI.h>

#include <limits>
#include <string>

#include "core/text/StringBuild.h"
#include "core/text/StringSearch.h"
#include "core/util/VarnikError.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "core/util/FileFunctions.h"
#include "service/HttpServerObject.h"
#include "service/data/DataHelper.h"
#include "service/data/WebSites.h"
#include "service/host/HttpServerAdapter.h"

namespace varnik {

// The integer fields: a value outside its bounds, or none that reads as an integer, is refused
// and gives the default.
struct TIntegerFieldRule {
  // Serves both as the lookup key handed to Param and as the link to the field's constant, so its
  // case does not matter.
  std::string_view Name;
  // Both bounds are inclusive: for Resolution, 200 and 5000 are themselves accepted.
  std::int32_t Min;
  std::int32_t Max;
  // IntegerField does not apply this value. The getters do, through value_or, so NamedScale can
  // still tell an absent field from one that names the default.
  std::int32_t Default;
};

namespace {

// PrepareWebSiteInfo raises this with the refused portal number or site name as its text.
constexpr std::uint16_t kSiteDoesNotExist = 8146;
// Raised by NeedWebSite, not while the site is being chosen: a request without a site fails only
// once it asks for a layout.
constexpr std::uint16_t kNoSiteInRequest = 8159;
// Only for a request that names no layout, on a site without a start layout. A name that is given
// but not found raises kLayoutNotConfigured.
constexpr std::uint16_t kNoStartLayout = 8510;
constexpr std::uint16_t kLayoutNotConfigured = 8511;

// As Max this excludes nothing, because the parsed value is itself a 32-bit integer. The rules
// that use it are bounded from below at most.
constexpr std::int32_t kAnyInteger = std::numeric_limits<std::int32_t>::max();
constexpr TIntegerFieldRule kPageNumberRule{kFieldPageNumber, 1, kAnyInteger, 1};
constexpr TIntegerFieldRule kResolutionRule{kFieldResolution, 200, 5000, 1000};
constexpr TIntegerFieldRule kScaleRule{kFieldScale, 1, kAnyInteger, 100};
// Every 32-bit integer passes, so only an absent or unreadable field gives -1. A request that
// sends -1 itself looks the same to the caller.
constexpr TIntegerFieldRule kLOCIDRule{kFieldLOCID, std::numeric_limits<std::int32_t>::min(), kAnyInteger, -1};

// Whether the raw query text assigns a value to the field: "name=" and "name" both arrive
// as an empty value, but only the latter is an encoded block.
bool RawQueryAssigns(std::string_view rawQuery, const std::string& name) {
  std::size_t start = 0;
  // With "<=" a last segment that is empty is still visited. After the last segment start is size
  // + 1, which ends the loop.
  while (start <= rawQuery.size()) {
    std::size_t stop = rawQuery.find('&', start);
    if (stop == std::string_view::npos) stop = rawQuery.size();
    const std::string_view segment = rawQuery.substr(start, stop - start);
    const std::size_t equals = segment.find('=');
    // A segment without "=" assigns nothing. For the query "x=&abc" the answer is true for "x" and
    // false for "abc".
    if (equals != std::string_view::npos) {
      std::string decoded;
      // The raw name is decoded before the comparison, with "+" read as a blank, because the
      // caller passes a name from the parsed query fields. The comparison that follows is by exact
      // case.
      Poco::URI::decode(std::string(segment.substr(0, equals)), decoded, true);
      if (decoded == name) return true;
    }
    start = stop + 1;
  }
  return false;
}

}  // namespace

// The getters do not read this table; it only describes them. A changed bound or default in a
// rule, or a new image type, has to be repeated here by hand.
const std::vector<TRequestFieldInfo>& RequestFieldTable() {
  // Built once, on the first call, and shared afterwards. The entries are string views, so their
  // texts must live as long as the program, as literals and the field constants do.
  static const std::vector<TRequestFieldInfo> kTable{
      {kFieldPortal, "integer, 1 to the number of web sites", "`WEBSITE` decides; outside the range 8146"},
      {kFieldWebSite, "web-site name (exact case)", "the only web site when exactly one is configured; unknown 8146"},
      {kFieldPageNumber, "integer, at least 1", "1"},
      {kFieldLayout, "layout name (case ignored); a portal request may name a `.vlo` file of the site's root",
       "the site's start layout (8510 without one); unknown 8511"},
      {kFieldLayoutList, "layout name (exact case); a portal request may name a `.VLC` file of the site's root",
       "none: 8511"},
      {kFieldReportName, "text, the attachment's file name", "empty"},
      {kFieldScale, "integer, at least 1", "100; none beside a `QLConfig*` field: the quick settings decide"},
      {kFieldResolution, "integer, 200 to 5000", "1000"},
      {kFieldImageType, "`JPG`, `PNG`, `EMF`, `WMF`, `PDF` or 1, 2, 11, 12, 21, 22, 31, 32, 41", "12 (PNG)"},
      {kFieldVersion, "text, the version name", "empty"},
      {kFieldProjectID, "text, a project ID", "empty: no object from it"},
      {kFieldLOCID, "integer", "-1"},
      {kFieldPageCountOnly, "flag, `1` or `True`", "off"},
      {kFieldImageOnly, "flag, `1` or `True`", "off"},
      {kFieldDataFormat, "text", "empty"},
      {kFieldDocument, "text, a document name", "empty"},
      {kFieldFile, "bare file name in the site's temporary folder", "empty: an empty answer"},
      {kFieldMapName, "text, a map name", "empty: the list of maps"},
      {kFieldLayer, "text, a layer name", "empty"},
      {kFieldThumb, "flag, `1` or `True`", "off"},
      {kFieldRequestData, "text, what is asked for", "empty"},
      {kPrefixObjectID, "every field whose name starts so: an object ID each", "none"},
      {kPrefixQuery, "every field whose name starts so: a query parameter each", "none"},
      {kPrefixQuickSettings, "every field whose name starts so: a quick-view setting each", "none"},
  };
  return kTable;
}

// Stores the references and creates empty lists but decodes nothing. Callers run DecodeRequest
// first, then PrepareWebSiteInfo and PrepareVarnikAdditionalSettings, since both read the decoded
// list. The request must outlive this object.
TRequestParams::TRequestParams(const THTTPRequest& ARequest,
                               const TGClass_HTTP_ServerConfig* AServerConfig)
    : FRequest(ARequest),
      FVarnikQueryParams(std::make_unique<TStringList>()),
      FVarnikQuickSettings(std::make_unique<TStringList>()),
      FVarnikObjectIDs(std::make_unique<TStringList>()),
      FDecodedQueryFields(std::make_unique<TStringList>()) {
  // A null configuration, or a ConfigWebSites object of another class, leaves FWebSites null.
  // PrepareWebSiteInfo then counts zero sites.
  if (AServerConfig != nullptr)
    FWebSites = dynamic_cast<const TGClass_VarnikConfigWebSites*>(AServerConfig->ConfigWebSites());
}

TRequestParams::~TRequestParams() = default;

// Works in two passes: the first writes the query fields as entries, the second replaces every
// entry without "=" by the parameters it decodes to. All other getters read the resulting list.
void TRequestParams::DecodeRequest() {
  // For other methods the list stays as it was, which is empty on a new object, so the getters
  // give their defaults.
  if (FRequest.Method != "GET" && FRequest.Method != "POST") return;
  TStringList& fields = *FDecodedQueryFields;
  fields.Clear();
  for (const auto& [name, value] : FRequest.QueryFields) {
    // The second pass takes a missing "=" as the mark of an encoded block, so a plain field with
    // an empty value must keep its "=" to stay a field.
    if (value.empty() && !RawQueryAssigns(FRequest.Query, name))
      fields.Add(name);
    else
      fields.Add(name + "=" + value);
  }
  // Each decoded block is shorter than its encoding, so nested blocks end.
  int index = 0;
  // Count() is read anew each round because decoded parts are added at the end. Given "abc",
  // "x=1", where "abc" decodes to "a=1&b=2", the list ends as "x=1", "a=1", "b=2". Plain fields
  // thus stand before decoded ones, and Param, which takes the first match, prefers them. Once the
  // loop ends, every entry left holds an "=".
  while (index < fields.Count()) {
    const std::string entry = fields[index];
    if (entry.find('=') != std::string::npos) {
      ++index;
      continue;
    }
    const std::string decoded = UnscrambleLinkParams(entry);
    std::size_t start = 0;
    while (start <= decoded.size()) {
      // The split at "&" comes before the percent-decoding. "Name=A%26B&x=1" therefore gives
      // "Name=A&B" and "x=1"; decoding first would cut the name's value in two.
      std::size_t stop = decoded.find('&', start);
      if (stop == std::string::npos) stop = decoded.size();
      // Values built into a link are percent-encoded: one arrives whole, "&" and all.
      std::string part = DecodePercentEscapes(Trim(std::string_view(decoded).substr(start, stop - start)));
      // Empty parts, as from "a=1&&b=2", are dropped. A part without "=" is added too and gets its
      // own turn as a block when the loop reaches it.
      if (!part.empty()) fields.Add(std::move(part));
      start = stop + 1;
    }
    // The index is not advanced: the deletion moves the next entry into this place. The block is
    // removed only after its parts were added behind it.
    fields.Delete(index);
  }
}

// Meaningful only after DecodeRequest. It looks at whole entries, so a NUL in a name counts as
// well as one in a value.
bool TRequestParams::DecodedHoldsNul() const {
  for (const std::string& entry : *FDecodedQueryFields)
    if (entry.find('\0') != std::string::npos) return true;
  return false;
}

std::string TRequestParams::Param(std::string_view AName) const {
  for (const std::string& entry : *FDecodedQueryFields) {
    const std::size_t equals = entry.find('=');
    // The name ends at the first "=", so later ones belong to the value: "Query1=a=b" gives "a=b"
    // for "Query1".
    const std::string_view name = std::string_view(entry).substr(0, equals);
    // The first match decides even when its value is empty; a later entry of the same name is not
    // looked at.
    if (!SameTextAscii(name, AName)) continue;
    return equals == std::string::npos ? std::string() : entry.substr(equals + 1);
  }
  return {};
}

bool TRequestParams::FlagParam(std::string_view AName) const {
  const std::string value = Param(AName);
  // Anything else, such as "yes" or "01", counts as off, just like an absent field.
  return value == "1" || SameTextAscii(value, "True");
}

void TRequestParams::PrepareWebSiteInfo(bool AIsPortalRequest) {
  // Cleared before anything can raise, so a refused request is not left with the site of an
  // earlier call.
  FWebSiteInfo = nullptr;
  FIsPortalRequest = AIsPortalRequest;
  const std::int32_t count = FWebSites != nullptr ? FWebSites->Count() : 0;

  const std::string portal = Param(kFieldPortal);
  std::int32_t number = 0;
  // A number in the portal field decides alone, and the web-site name is then not looked at. Text
  // that is no integer is not refused here but falls through to the name.
  if (TryParseInt32(portal, number)) {
    // Also guards the access below: when FWebSites is null, count is 0 and every number is
    // refused.
    if (number < 1 || number > count)
      throw EVarnikError::CreateResFmt(kSiteDoesNotExist, EC_WebService_URL_Error, {portal});
    // Portal numbers start at 1 and the list at 0, so portal 2 is WebSite(1).
    FWebSiteInfo = FWebSites->WebSite(number - 1);
    return;
  }

  std::string name = Param(kFieldWebSite);
  // With two or more sites there is no default, since the choice would be ambiguous. A count of 1
  // also means that FWebSites is not null.
  if (name.empty() && count == 1) name = FWebSites->WebSite(0)->Name();
  // No site is chosen and nothing is raised, so requests that need no site can go on.
  // WebSiteInfoOK tells the two cases apart.
  if (name.empty()) return;
  for (std::int32_t index = 0; index < count; ++index) {
    TGClass_VarnikConfigWebSite* site = FWebSites->WebSite(index);
    if (site != nullptr && site->Name() == name) {
      FWebSiteInfo = site;
      return;
    }
  }
  // Reached only with a name that matched no site; a wrong name is refused rather than replaced by
  // the single configured site.
  throw EVarnikError::CreateResFmt(kSiteDoesNotExist, EC_WebService_URL_Error, {name});
}

// Copies the matching entries whole, name and value, in their decoded order. It must follow
// DecodeRequest and be repeated after a new one, because the three lists do not follow later
// changes.
void TRequestParams::PrepareVarnikAdditionalSettings() {
  FVarnikObjectIDs->Clear();
  FVarnikQueryParams->Clear();
  FVarnikQuickSettings->Clear();
  for (const std::string& entry : *FDecodedQueryFields) {
    // The test runs over the whole entry, but no prefix contains "=", so a match always lies
    // within the name. Digits after the prefix are not required.
    if (StartsTextAscii(entry, kPrefixObjectID)) FVarnikObjectIDs->Add(entry);
    if (StartsTextAscii(entry, kPrefixQuery)) FVarnikQueryParams->Add(entry);
    if (StartsTextAscii(entry, kPrefixQuickSettings)) FVarnikQuickSettings->Add(entry);
  }
}

bool TRequestParams::HasVarnikQueryParams() const { return FVarnikQueryParams->Count() > 0; }
bool TRequestParams::HasVarnikQuickSettings() const { return FVarnikQuickSettings->Count() > 0; }
bool TRequestParams::HasVarnikObjectIDs() const { return FVarnikObjectIDs->Count() > 0; }

TDataRequest TRequestParams::DataRequest() const {
  TDataRequest request;
  request.RequestData = RequestData();
  request.DataFormat = DataFormat();
  // The name set through SetJWT_UserName, not the site's database user that UserName() returns. It
  // is empty until set.
  request.UserName = FJWT_UserName;
  request.Site = FWebSiteInfo;
  // Each "ObjectID..." entry gives the text after its first "=".
  for (const std::string& line : *FVarnikObjectIDs) {
    const std::size_t equals = line.find('=');
    request.ObjectIDs.push_back(equals == std::string::npos ? std::string() : line.substr(equals + 1));
  }
  // Unlike the object IDs above, the query parameters go over with their names.
  request.QueryParams = FVarnikQueryParams->Text();
  request.Param = [this](std::string_view AName) { return Param(AName); };
  return request;
}

std::optional<std::int32_t> TRequestParams::IntegerField(const TIntegerFieldRule& ARule) const {
  std::int32_t value = 0;
  // A value out of bounds is refused, not moved to the nearest bound: resolution 6000 gives the
  // default 1000, not 5000.
  if (TryParseInt32(Param(ARule.Name), value) && value >= ARule.Min && value <= ARule.Max) return value;
  return std::nullopt;
}

std::int32_t TRequestParams::PageNumber() const {
  return IntegerField(kPageNumberRule).value_or(kPageNumberRule.Default);
}

std::int32_t TRequestParams::Resolution() const {
  return IntegerField(kResolutionRule).value_or(kResolutionRule.Default);
}

// Keeps "not given" apart from the default, which PortalRequest needs to decide whether the quick
// settings may choose the scale.
std::optional<std::int32_t> TRequestParams::NamedScale() const { return IntegerField(kScaleRule); }

std::int32_t TRequestParams::Scale() const { return NamedScale().value_or(kScaleRule.Default); }

std::int32_t TRequestParams::ImageType() const {
  const std::string value = Param(kFieldImageType);
  struct TNamedType {
    std::string_view Name;
    std::int32_t Code;
  };
  static constexpr TNamedType kNames[] = {
      {"JPG", 2}, {"PNG", 12}, {"EMF", 22}, {"WMF", 32}, {"PDF", 41}};
  // Names are tried first, ASCII case ignored, then the numbers: "jpg" gives 2 and "11" stays 11,
  // while "13" and "gif" both end at 12.
  for (const TNamedType& named : kNames)
    if (SameTextAscii(value, named.Name)) return named.Code;
  std::int32_t code = 0;
  if (TryParseInt32(value, code)) {
    switch (code) {
      case 1: case 2: case 11: case 12: case 21: case 22: case 31: case 32: case 41:
        return code;
      default:
        break;
    }
  }
  return 12;
}

std::string TRequestParams::ImageContentType() const {
  // Works on the checked code, so the content type always agrees with ImageType(). The default
  // branch stands for 11 and 12, the only other codes that ImageType() returns.
  switch (ImageType()) {
    case 1: case 2: return "image/jpg";
    case 21: case 22: return "image/emf";
    case 31: case 32: return "image/wmf";
    case 41: return "application/pdf";
    default: return "image/png";
  }
}

std::int32_t TRequestParams::LOCID() const { return IntegerField(kLOCIDRule).value_or(kLOCIDRule.Default); }

// Joins the decoded entries as they are. A value holding "&" can no longer be split correctly from
// this text, so links and forms need EncodedServiceQuery.
std::string TRequestParams::ServiceQuery() const {
  std::string result;
  for (const std::string& entry : *FDecodedQueryFields) {
    if (entry.empty()) continue;
    if (!result.empty()) result += '&';
    result += entry;
  }
  return result;
}

std::string TRequestParams::EncodedServiceQuery() const {
  std::string text;
  for (const std::string& entry : *FDecodedQueryFields) {
    if (entry.empty()) continue;
    if (!text.empty()) text += '&';
    // Only the first "=" separates name and value. In "a=b=c" the second one is encoded as part of
    // the value, and the text reads back as the same single field.
    const std::size_t equals = entry.find('=');
    text += EncodeURLQueryValue(std::string_view(entry).substr(0, equals));
    if (equals != std::string::npos) text += "=" + EncodeURLQueryValue(std::string_view(entry).substr(equals + 1));
  }
  return text;
}

// This and the next three getters answer with an empty text or 0 when no site is chosen; they do
// not raise.
std::string TRequestParams::DatabaseName() const {
  return FWebSiteInfo != nullptr ? FWebSiteInfo->DBAlias() : std::string();
}
std::string TRequestParams::UserName() const {
  return FWebSiteInfo != nullptr ? FWebSiteInfo->DBUser() : std::string();
}
std::string TRequestParams::Password() const {
  return FWebSiteInfo != nullptr ? FWebSiteInfo->DBPassWD() : std::string();
}
std::int32_t TRequestParams::PortalNb() const {
  // Comes from the chosen site, not from the portal field, so a site found by its name has its
  // number too.
  return FWebSiteInfo != nullptr ? FWebSiteInfo->SortID : 0;
}

// Layout and LayoutListName call this first. The two lookups below rely on it, because they use
// FWebSiteInfo without a check of their own.
TGClass_VarnikConfigWebSite* TRequestParams::NeedWebSite() const {
  if (FWebSiteInfo == nullptr) throw EVarnikError::CreateRes(kNoSiteInRequest, EC_WebService_URL_Error);
  return FWebSiteInfo;
}

TGClass_VarnikConfigWebLayout* TRequestParams::FindConfiguredLayout(std::string_view AName,
                                                                    bool AIgnoreCase) const {
  const TGClass_VarnikConfigWebLayouts* layouts = FWebSiteInfo->GetLayouts();
  if (layouts == nullptr) return nullptr;
  for (std::int32_t index = 0; index < layouts->Count(); ++index) {
    TGClass_VarnikConfigWebLayout* layout = layouts->Layout(index);
    if (layout == nullptr) continue;
    const std::string name = layout->URLName();
    // The layout field is matched without regard to case, the layout list by exact case. The first
    // match in configuration order wins.
    if (AIgnoreCase ? SameTextLocale(name, AName) : name == AName) return layout;
  }
  return nullptr;
}

TGClass_VarnikConfigWebLayout* TRequestParams::RequestLayoutFromFile(const std::string& AName,
                                                                     std::string_view AExtension) {
  // Comes before the name is joined to the root, so a name with a folder part never becomes a
  // path.
  if (!IsPlainFileName(AName)) return nullptr;
  const std::string fileName = FWebSiteInfo->GetWebSiteRoot() + AName + std::string(AExtension);
  // Asking again for the same file returns the layout already made, so repeated calls within one
  // request give the same pointer and add nothing to the list.
  for (const auto& layout : FRequestLayouts)
    if (layout->FileName() == fileName) return layout.get();
  std::string resolved;
  // The order matters: resolved is tested for existence only after the confinement to the site's
  // root has succeeded.
  if (!FWebSiteInfo->ConfineToWebSiteRoot(AName + std::string(AExtension), resolved) ||
      !FileExists(resolved))
    return nullptr;
  // Kept for this request only: a request must never change the running configuration.
  auto layout = TG_Varnik::CreateRoot<TGClass_VarnikConfigWebLayout>();
  layout->SetURLName(AName);
  layout->SetFileName(fileName);
  FRequestLayouts.push_back(std::move(layout));
  // The vector holds owning pointers, so this address stays valid when further layouts are added.
  // It ends with this object, and callers must not keep it longer.
  return FRequestLayouts.back().get();
}

TGClass_VarnikConfigWebLayout* TRequestParams::Layout() {
  NeedWebSite();
  const std::string value = Param(kFieldLayout);
  if (value.empty()) {
    TGClass_VarnikConfigWebLayout* start = FWebSiteInfo->GetStartLayout();
    if (start == nullptr) throw EVarnikError::CreateRes(kNoStartLayout, EC_WebService_URL_Error);
    return start;
  }
  // Configured layouts come first, so a configured name hides a file of the same name in the
  // site's root.
  if (TGClass_VarnikConfigWebLayout* layout = FindConfiguredLayout(value, true)) return layout;
  if (FIsPortalRequest)
    if (TGClass_VarnikConfigWebLayout* layout = RequestLayoutFromFile(value, ".vlo")) return layout;
  throw EVarnikError::CreateResFmt(kLayoutNotConfigured, EC_WebService_URL_Error, {value});
}

// Returns the file name, not the name in the request. Configured names are tried first; only a
// portal request goes on to look for a file.
std::string TRequestParams::LayoutListName() {
  NeedWebSite();
  const std::string value = Param(kFieldLayoutList);
  std::string fileName;
  if (!value.empty()) {
    if (const TGClass_VarnikConfigWebLayout* layout = FindConfiguredLayout(value, false))
      fileName = layout->FileName();
    else if (!FIsPortalRequest)
      throw EVarnikError::CreateResFmt(kLayoutNotConfigured, EC_WebService_URL_Error, {value});
    else if (const TGClass_VarnikConfigWebLayout* made = RequestLayoutFromFile(value, ".VLC"))
      fileName = made->FileName();
  }
  // One place refuses an absent field, a portal request's file that was not found and a configured
  // layout without a file name. For the absent field the error text is empty.
  if (fileName.empty())
    throw EVarnikError::CreateResFmt(kLayoutNotConfigured, EC_WebService_URL_Error, {value});
  return fileName;
}

std::string TRequestParams::ToCOMIniParameterString(std::string_view AExecuteMethod,
                                                    std::string_view ABaseURL) {
  return ToCOMIniParameterString(AExecuteMethod, ABaseURL, std::string_view(), false);
}

// The third argument here is the page-count flag. A temporary file name needs the four-argument
// form: a string literal passed here would convert to true.
std::string TRequestParams::ToCOMIniParameterString(std::string_view AExecuteMethod,
                                                    std::string_view ABaseURL,
                                                    bool APageCountOnly) {
  return ToCOMIniParameterString(AExecuteMethod, ABaseURL, std::string_view(), APageCountOnly);
}

std::string TRequestParams::ToCOMIniParameterString(std::string_view AExecuteMethod,
                                                    std::string_view ABaseURL,
                                                    std::string_view ATempFileName,
                                                    bool APageCountOnly) {
  // The text is made from the typed request, so both forms share the same defaults, refusals and
  // errors.
  return PortalRequestToIniText(PortalRequest(AExecuteMethod, ABaseURL, ATempFileName, APageCountOnly));
}

// Every text as the ini form read it back: on one line, its ends trimmed. The typed request
// must hold what the producers read when the text travelled between them.
TPortalRequest TRequestParams::PortalRequest(std::string_view AExecuteMethod, std::string_view ABaseURL,
                                             std::string_view ATempFileName, bool APageCountOnly) {
  // Method names are compared with ASCII case ignored, so callers may pass them in any case.
  const auto isMethod = [&](std::string_view name) { return SameTextAscii(AExecuteMethod, name); };
  const bool portalImage = isMethod(kExecutePortalImage);
  TPortalRequest request;
  request.Execute = PortalIniValue(AExecuteMethod);
  request.Service = PortalIniValue(ABaseURL);
  // Encoded, so a page-change link splitting it at "&" gets the same fields back.
  request.ServiceQuery = PortalIniValue(EncodedServiceQuery());
  request.Portal = PortalNb();
  request.PageNumber = PageNumber();
  // Every other method needs a layout: Layout() raises when there is no site or no layout, so the
  // site must have been chosen before this call.
  if (!isMethod("GetMap") && !isMethod(kExecutePortalDocument)) request.LayoutFile = PortalIniValue(Layout()->FileName());
  request.DatabaseName = PortalIniValue(DatabaseName());
  request.UserName = PortalIniValue(UserName());
  if (portalImage) {
    // The binding sets this scale on every frame after the quick settings: the default beside
    // them would undo the scale they chose, as a portal page (which has no scale) never does.
    const std::optional<std::int32_t> named = NamedScale();
    request.ScaleNamed = named.has_value();
    // Scale 150 gives 150, with or without quick settings. No scale and no quick settings gives
    // 100. No scale beside a quick setting leaves the field at its initial value. A refused scale
    // such as 0 counts as not given.
    if (named || !HasVarnikQuickSettings()) request.Scale = Scale();
    request.VersionName = PortalIniValue(Version());
    if (APageCountOnly) request.ResultType = portal_ini::kPageCountResult;
    const std::string projectID = ProjectID();
    // The project ID becomes an object key of its own, placed before the keys from the ObjectID
    // fields added further down. An empty one adds no key, and the LOCID field is then not used.
    if (!projectID.empty()) {
      TPortalObjectKey key;
      key.Name = "ObjectID1";
      key.IsLocation = true;
      // The ini form trimmed the whole object ID: only the project ID's leading blanks.
      key.ProjectID = TrimLeft(PortalIniLine(projectID));
      key.LOCID = LOCID();
      request.ObjectKeys.push_back(std::move(key));
    }
    request.ImageType = ImageType();
    request.Resolution = Resolution();
  }
  request.TempFileName = PortalIniValue(ATempFileName);
  // A report reads its layout list in addition to the layout above, and LayoutListName() raises
  // when none results.
  if (isMethod(kExecutePortalReport)) {
    request.LayoutList = PortalIniValue(LayoutListName());
    request.ReportName = PortalIniValue(ReportName());
  }
  request.DataFormat = PortalIniValue(DataFormat());
  request.DocumentName = PortalIniValue(DocumentName());
  // The site can be missing here only for the two methods that skipped Layout() above. The folder
  // and both switches then keep their initial values.
  if (FWebSiteInfo != nullptr) {
    request.TempFileFolder = PortalIniValue(FWebSiteInfo->TmpFileFolder());
    request.SQLLog = FWebSiteInfo->EnableSQLLog();
    request.EncodeURL = FWebSiteInfo->EncodeURL();
  }
  request.ImageOnly = ImageOnly();
  // The password stays out of the request: the producers take it from Password().
  const auto nameAndValue = [](const std::string& entry) {
    // Both results are views into the entry, so it must outlive them. The loops below pass list
    // elements by reference, not temporary strings.
    const std::size_t equals = entry.find('=');
    const std::string_view text(entry);
    return std::pair{text.substr(0, equals), equals == std::string::npos ? std::string_view() : text.substr(equals + 1)};
  };
  // This and the next two loops read the lists that PrepareVarnikAdditionalSettings fills. Without
  // that call they are empty, and the scale choice above also sees no quick settings.
  for (const std::string& entry : *FVarnikObjectIDs) {
    const auto [name, value] = nameAndValue(entry);
    TPortalObjectKey key;
    key.Name = std::string(name);
    key.ObjectID = PortalIniValue(value);
    // Goes through the helper rather than push_back because ObjectKeys may already hold the
    // "ObjectID1" key made from the project ID.
    SetPortalObjectKey(request.ObjectKeys, std::move(key));
  }
  for (const std::string& entry : *FVarnikQueryParams) {
    const auto [name, value] = nameAndValue(entry);
    SetPortalNamedValue(request.QueryValues, name, value);
  }
  for (const std::string& entry : *FVarnikQuickSettings) {
    const auto [name, value] = nameAndValue(entry);
    SetPortalNamedValue(request.QuickSettings, name, value);
  }
  return request;
}

}  // namespace varnik
