// Permission tokens: built at login from the web sites, web apps and publications that the
// user's restrictions allow, and checked against each later request.
#include "service/http/PermissionToken.h"

#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

#include "core/app/LocalizeStrings.h"
#include "core/app/UsersAndGroups.h"
#include "core/model/ChildLookup.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "exchange/publications/SQLPublication.h"
#include "service/HttpServerObject.h"
#include "service/data/DataPublisher.h"
#include "service/data/WebSites.h"

namespace varnik {

namespace {

using TJson = nlohmann::json;

// A token is our own output, a few levels deep; anything nested deeper is no token.
constexpr int kMaxTokenNesting = 64;

// ---- Reading the class JSON form of classes without class ID ----

void ReadObjectJSON(TG_Varnik& object, const TJson& json);

// The depth is checked on the raw text, before a tree exists that the recursive readers below
// would have to descend. Parse errors are turned into EVarnikError, so the library's own exception
// type does not leave this function.
TJson ParseTokenJSON(std::string_view text) {
  if (JSONNestsTooDeep(text, kMaxTokenNesting))
    throw EVarnikError::CreateResFmt(kMsgForeignError, {std::string("JSON nested too deep")});
  try {
    return TJson::parse(text);
  } catch (const nlohmann::json::exception& error) {
    throw EVarnikError::CreateResFmt(kMsgForeignError, {std::string(error.what())});
  }
}

// The order of names decides, not the order of keys in the JSON: if an object holds two of the
// names, the one listed earlier is taken. The pointer leads into object and is valid as long as
// that lives unchanged.
const TJson* FindFirstKey(const TJson& object, const TStringList& names) {
  for (const std::string& name : names) {
    const auto found = object.find(name);
    if (found != object.end()) return &*found;
  }
  return nullptr;
}

// A child of a registered class reads itself through the generic reader: its value wrapped as
// a root pair, an array as the value of its collection attribute.
void ReadRegisteredChildJSON(TG_Varnik& child, const TJson& value) {
  TJson content;
  if (value.is_object()) {
    content = value;
  } else if (value.is_array()) {
    // An array has no key of its own, so it is put under the name of the class's last attribute:
    // [1,2] becomes {"<last attribute>":[1,2]}. A class without attributes offers no such name,
    // and the child stays as it was.
    const std::vector<TVarnikAttribute>& attributes = VarnikAttributes(child.VarnikClass());
    if (attributes.empty()) return;
    content = TJson::object();
    content[attributes.back().PropertyName()] = value;
  } else {
    return;
  }
  TJson root = TJson::object();
  // The generic reader takes text with the class name as the outer key, so the value is wrapped
  // once more and written out again with dump().
  root[child.ClassName()] = std::move(content);
  child.LoadFromClassJSONString(root.dump());
}

// Three ways to read a child: a registered class through the generic reader, an array into a
// collection member by member, an object attribute by attribute. A value of another shape, such as
// null or a number, is passed over and the child keeps its initial state.
void ReadChildJSON(TG_Varnik& child, const TJson& value) {
  if (child.VarnikClass().IsRegistered()) {
    ReadRegisteredChildJSON(child, value);
    return;
  }
  if (const TVarnikClass* memberClass = child.CollectionClassType();
      memberClass != nullptr && value.is_array()) {
    for (const TJson& element : value) {
      // Tested before the member is added, so an element that is no object leaves no empty member
      // behind.
      if (!element.is_object()) continue;
      if (TG_Varnik* member = child.AddClassToCollection(*memberClass))
        ReadObjectJSON(*member, element);
    }
  } else if (value.is_object()) {
    ReadObjectJSON(child, value);
  }
}

// Driven by the class's registered attributes and not by the JSON: unknown keys are ignored, and a
// missing key leaves the property or child as InitProperties made it. The attributes must
// therefore be registered before the first read. Recurses through ReadChildJSON for nested
// children.
void ReadObjectJSON(TG_Varnik& object, const TJson& json) {
  for (const TVarnikAttribute& attribute : VarnikAttributes(object.VarnikClass())) {
    const TJson* value = FindFirstKey(json, attribute.PropertyNames());
    if (value == nullptr) continue;
    // ReadPropertyValue is given JSON text, so a string arrives with its quotes: the value ann is
    // passed as "ann" in quotes. The target is looked up by the attribute's StreamIdent; if the
    // object has no such property or child, the value is dropped.
    if (attribute.IsProperty()) {
      if (TG_Property* property = object.FindProperty(attribute.StreamIdent()))
        TVarnikAttribute::ReadPropertyValue(value->dump(), *property);
    } else if (TG_Varnik* child = ChildOf(object, attribute.StreamIdent())) {
      ReadChildJSON(*child, *value);
    }
  }
}

// ---- Building ----

void CopyDescriptions(const TGClass_LocalizeStrings* source, TGClass_LocalizeStrings* target) {
  // Either side may lack the child; the permission then keeps the descriptions it was created
  // with.
  if (source != nullptr && target != nullptr) target->AssignClass(source);
}

// Shared by web sites, layouts and web apps. AddRawDataSets does not use it, because there a
// missing restrictions object means the opposite.
bool AllowedFor(const TGClass_UserRestrictions* restrictions, std::string_view userName) {
  // A web site, layout or web app without restrictions object restricts nobody.
  return restrictions == nullptr || restrictions->GetWebUserAllowed(userName);
}

void AddWebsites(const TG_Varnik* configWebSites, std::string_view userName,
                 TGClass_Permission_Websites& target) {
  // The configuration child comes in as the base class. The cast gives null both for a null
  // pointer and for an object of another class, and then no site is added.
  const auto* webSites = dynamic_cast<const TGClass_VarnikConfigWebSites*>(configWebSites);
  if (webSites == nullptr) return;
  for (std::int32_t i = 0; i < webSites->Count(); ++i) {
    const TGClass_VarnikConfigWebSite* webSite = webSites->WebSite(i);
    // A site the user may not see is skipped together with its layouts, so a layout is not listed
    // merely because its own restrictions would allow it.
    if (webSite == nullptr || !AllowedFor(webSite->GetUserRestrictions(), userName)) continue;
    TGClass_Permission_Website* permission = target.AddWebsite();
    // FindWebsite later compares this name in exact case, so it is taken over without any change.
    permission->SetName(webSite->Name());
    CopyDescriptions(webSite->GetDescriptionLocalizeStrings(),
                     permission->GetDescriptionLocalizeStrings());
    const TGClass_VarnikConfigWebLayouts* layouts = webSite->GetLayouts();
    TGClass_StringList* layoutNames = permission->GetLayouts();
    // The site itself is already in the token at this point. Without layouts it stays listed, and
    // LayoutAvailable answers false for each layout asked of it.
    if (layouts == nullptr || layoutNames == nullptr) continue;
    for (std::int32_t j = 0; j < layouts->Count(); ++j) {
      const TGClass_VarnikConfigWebLayout* layout = layouts->Layout(j);
      // Layouts are listed by URLName, so a later check has to ask with the URL name of the
      // layout.
      if (layout != nullptr && AllowedFor(layout->GetUserRestrictions(), userName))
        layoutNames->AddString(layout->URLName());
    }
  }
}

void AddWebApps(const TG_Varnik* jScriptSettings, std::string_view userName,
                TGClass_Permission_WebApps& target) {
  const auto* settings = dynamic_cast<const TGClass_HTTP_JScriptSettings*>(jScriptSettings);
  // A wrong settings class and settings without web apps both end as null here, and one test
  // covers the two.
  const TGClass_HTTP_WebApps* webApps = settings != nullptr ? settings->GetHTTP_WebApps() : nullptr;
  if (webApps == nullptr) return;
  for (std::int32_t i = 0; i < webApps->Count(); ++i) {
    const auto* webApp = MemberAs<TGClass_HTTP_WebApp>(*webApps, i);
    if (webApp == nullptr || !AllowedFor(webApp->GetUserRestrictions(), userName)) continue;
    TGClass_Permission_WebApp* permission = target.AddWebApp();
    // This text is the key of the later check: WebAppAvailable compares it with the request path
    // after its first "/".
    permission->SetURLPathInfo(webApp->URLPathInfo());
    CopyDescriptions(webApp->GetDescriptionLocalizeStrings(),
                     permission->GetDescriptionLocalizeStrings());
  }
}

void AddRawDataSets(const TG_Varnik* dataPublisher, std::string_view userName,
                    TGClass_StringList& target) {
  // The same tolerant chain as for the web apps: a missing publisher, one of another class or one
  // without publications lists nothing.
  const auto* publisher = dynamic_cast<const TGClass_HTTP_DataPublisher*>(dataPublisher);
  const TGClass_HTTP_DataPublications* publications =
      publisher != nullptr ? publisher->GetHTTP_DataPublications() : nullptr;
  if (publications == nullptr) return;
  for (std::int32_t i = 0; i < publications->Count(); ++i) {
    const TGClass_PublicationElementSQLExecute* publication = publications->PublicationAt(i);
    if (publication == nullptr) continue;
    // Unlike the raw-data producer, a publication without restrictions child is listed for
    // nobody: publishing to web users has to be switched on per publication.
    const TGClass_UserRestrictions* restrictions = publication->UserRestrictions();
    if (restrictions == nullptr || !restrictions->GetWebUserAllowed(userName)) continue;
    // The name is what a raw data request is checked against, as its RequestData.
    target.AddString(publication->Name());
  }
}

// The web app's name: the path after its first "/", further "/" included.
std::string WebAppNameOfPath(std::string_view pathInfo) {
  // "/shop/list" gives "shop/list", while "/" and a path without a slash both give the empty name.
  const std::size_t slash = pathInfo.find('/');
  return slash == std::string_view::npos ? std::string() : std::string(pathInfo.substr(slash + 1));
}

}  // namespace

// ---- TGClass_Permission_Website ----

VARNIK_CLASS_DEFINE(TGClass_Permission_Website, TG_Varnik, "TGClass_Permission_Website")

void TGClass_Permission_Website::InitProperties() {
  // The idents used here must agree with the numbers in RegisterPermissionTokenAttributes:
  // ReadObjectJSON finds a property or child by the attribute's StreamIdent, and a mismatch would
  // drop the value without an error.
  InitProperty<TG_PropertyString>(NameIdent);
  InitVarnikClass<TGClass_StringList>(LayoutsIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(DescriptionLocalizeStringsIdent);
}

// Null when the child is missing or has another class, which the callers that fill or check the
// layouts test for. The method is const, yet the child it returns can be changed; AddWebsites
// fills the list through it.
TGClass_StringList* TGClass_Permission_Website::GetLayouts() const {
  return dynamic_cast<TGClass_StringList*>(ChildOf(*this, LayoutsIdent));
}

TGClass_LocalizeStrings* TGClass_Permission_Website::GetDescriptionLocalizeStrings() const {
  return dynamic_cast<TGClass_LocalizeStrings*>(ChildOf(*this, DescriptionLocalizeStringsIdent));
}

// ---- TGClass_Permission_Websites ----

VARNIK_CLASS_DEFINE(TGClass_Permission_Websites, TG_Varnik, "TGClass_Permission_Websites")

void TGClass_Permission_Websites::InitProperties() {
  LoadClassCollection(TGClass_Permission_Website::StaticVarnikClass());
}

void TGClass_Permission_Websites::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base class fills the options first; called after the two assignments, it could overwrite
  // them.
  TG_Varnik::GetCollectionClassInfo(options);
  // Must name the same class that AddWebsite creates, since ReadChildJSON adds members of the
  // collection's class and Website expects them to be of this type.
  options.CollectionClass = &TGClass_Permission_Website::StaticVarnikClass();
  options.MinItemCount = 0;
}

TGClass_Permission_Website* TGClass_Permission_Websites::Website(std::int32_t index) const {
  return MemberAs<TGClass_Permission_Website>(*this, index);
}

// The static_cast rests on the class passed in the same call: the two have to be changed together.
TGClass_Permission_Website* TGClass_Permission_Websites::AddWebsite() {
  return static_cast<TGClass_Permission_Website*>(
      AddClassToCollection(TGClass_Permission_Website::StaticVarnikClass()));
}

// Compares in exact case and returns the first match, so of two sites with one name the earlier
// one supplies the layouts for LayoutAvailable.
TGClass_Permission_Website* TGClass_Permission_Websites::FindWebsite(std::string_view AName) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_Permission_Website* website = Website(i);
    if (website != nullptr && website->Name() == AName) return website;
  }
  return nullptr;
}

// ---- TGClass_Permission_WebApp ----

VARNIK_CLASS_DEFINE(TGClass_Permission_WebApp, TG_Varnik, "TGClass_Permission_WebApp")

void TGClass_Permission_WebApp::InitProperties() {
  // As with the web site, this ident and the next have to match the numbers registered for the
  // class.
  InitProperty<TG_PropertyString>(URLPathInfoIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(DescriptionLocalizeStringsIdent);
}

TGClass_LocalizeStrings* TGClass_Permission_WebApp::GetDescriptionLocalizeStrings() const {
  return dynamic_cast<TGClass_LocalizeStrings*>(ChildOf(*this, DescriptionLocalizeStringsIdent));
}

// ---- TGClass_Permission_WebApps ----

VARNIK_CLASS_DEFINE(TGClass_Permission_WebApps, TG_Varnik, "TGClass_Permission_WebApps")

void TGClass_Permission_WebApps::InitProperties() {
  LoadClassCollection(TGClass_Permission_WebApp::StaticVarnikClass());
}

// Follows the pattern of the web sites' collection: base options first, then the member class that
// AddWebApp and WebApp work with.
void TGClass_Permission_WebApps::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_Permission_WebApp::StaticVarnikClass();
  options.MinItemCount = 0;
}

TGClass_Permission_WebApp* TGClass_Permission_WebApps::WebApp(std::int32_t index) const {
  return MemberAs<TGClass_Permission_WebApp>(*this, index);
}

TGClass_Permission_WebApp* TGClass_Permission_WebApps::AddWebApp() {
  return static_cast<TGClass_Permission_WebApp*>(
      AddClassToCollection(TGClass_Permission_WebApp::StaticVarnikClass()));
}

// ---- TGClass_Permission_Token ----

VARNIK_CLASS_DEFINE(TGClass_Permission_Token, TG_Varnik, "TGClass_Permission_Token")

void TGClass_Permission_Token::InitProperties() {
  // Creates the three lists empty, so a new token grants no site, web app or data set until
  // something is added. BuildPermissionToken dereferences all three without a test and relies on
  // their being made here.
  InitVarnikClass<TGClass_Permission_Websites>(Permission_WebsitesIdent);
  InitVarnikClass<TGClass_Permission_WebApps>(Permission_WebAppsIdent);
  InitVarnikClass<TGClass_StringList>(Permission_RawDataSetsIdent);
  InitProperty<TG_PropertyString>(UserDisplayNameIdent);
  InitProperty<TG_PropertyString>(UserLoginNameIdent);
}

TGClass_Permission_Websites* TGClass_Permission_Token::GetPermission_Websites() const {
  return dynamic_cast<TGClass_Permission_Websites*>(ChildOf(*this, Permission_WebsitesIdent));
}

TGClass_Permission_WebApps* TGClass_Permission_Token::GetPermission_WebApps() const {
  return dynamic_cast<TGClass_Permission_WebApps*>(ChildOf(*this, Permission_WebAppsIdent));
}

TGClass_StringList* TGClass_Permission_Token::GetPermission_RawDataSets() const {
  return dynamic_cast<TGClass_StringList*>(ChildOf(*this, Permission_RawDataSetsIdent));
}

// Answers from the token alone and does not consult the configuration: a site removed from a
// user's restrictions after login is still found until a new token is built.
bool TGClass_Permission_Token::WebSiteAvailable(std::string_view AName) const {
  const TGClass_Permission_Websites* websites = GetPermission_Websites();
  return websites != nullptr && websites->FindWebsite(AName) != nullptr;
}

// Expects the name without the leading "/" that PermissionTokenPermits has cut off, and compares
// in exact case.
bool TGClass_Permission_Token::WebAppAvailable(std::string_view AURLPathInfo) const {
  const TGClass_Permission_WebApps* webApps = GetPermission_WebApps();
  if (webApps == nullptr) return false;
  for (std::int32_t i = 0; i < webApps->Count(); ++i) {
    const TGClass_Permission_WebApp* webApp = webApps->WebApp(i);
    if (webApp != nullptr && webApp->URLPathInfo() == AURLPathInfo) return true;
  }
  return false;
}

// Each step of the chain may end in null, and all of these cases answer false: no list of sites, a
// site the token does not hold, a site without a list of layouts.
bool TGClass_Permission_Token::LayoutAvailable(std::string_view AWebsiteName,
                                               std::string_view ALayoutName) const {
  const TGClass_Permission_Websites* websites = GetPermission_Websites();
  const TGClass_Permission_Website* website =
      websites != nullptr ? websites->FindWebsite(AWebsiteName) : nullptr;
  const TGClass_StringList* layouts = website != nullptr ? website->GetLayouts() : nullptr;
  return layouts != nullptr && layouts->HasString(ALayoutName, false);
}

void TGClass_Permission_Token::LoadFromTokenJSONString(std::string_view classJSON) {
  // Registered before reading, because ReadObjectJSON finds its keys through the attributes.
  RegisterPermissionTokenAttributes();
  // Parsed before anything is cleared: text that is no JSON raises an error, and a wrong shape
  // returns quietly, with the present contents intact in both cases.
  const TJson root = ParseTokenJSON(classJSON);
  // The same shapes the generic reader passes over: no object, or a first value that is none.
  if (!root.is_object() || root.empty() || !root.begin().value().is_object()) return;
  try {
    // Reading adds members to the collections, so a second load into the same object would append
    // to the old permissions. FreeAll drops them, and InitProperties makes the empty children that
    // ReadObjectJSON looks up.
    FreeAll();
    InitProperties();
    ReadObjectJSON(*this, root.begin().value());
  } catch (const nlohmann::json::exception& error) {
    // An error raised here comes after the clearing and can leave the token partly filled;
    // ReadPermissionToken discards the object in that case.
    throw EVarnikError::CreateResFmt(kMsgForeignError, {std::string(error.what())});
  }
}

// ---- Building and checking ----

std::string BuildPermissionToken(TGClass_HTTP_ServerConfig* AConfig, std::string_view AUserName) {
  // Both ways to a token, building and reading, register the attributes themselves, so neither
  // depends on the other having run first.
  RegisterPermissionTokenAttributes();
  auto token = TG_Varnik::CreateRoot<TGClass_Permission_Token>();
  token->SetUserLoginName(AUserName);
  token->SetUserDisplayName(TGClass_UsersAndGroups::GetUserDisplayName(AUserName, nt_WebLogin));
  // Without a configuration the token still carries the two user names, but its three lists stay
  // empty.
  if (AConfig != nullptr) {
    AddWebsites(AConfig->ConfigWebSites(), AUserName, *token->GetPermission_Websites());
    AddWebApps(AConfig->JScriptSettings(), AUserName, *token->GetPermission_WebApps());
    AddRawDataSets(AConfig->DataPublisher(), AUserName, *token->GetPermission_RawDataSets());
  }
  return token->SaveToClassJSONString();
}

// Turns the exceptions of the reader into null, so a caller has one test for a token that cannot
// be read. The caller owns the returned object.
std::unique_ptr<TGClass_Permission_Token> ReadPermissionToken(std::string_view ATokenString) {
  auto token = TG_Varnik::CreateRoot<TGClass_Permission_Token>();
  try {
    token->LoadFromTokenJSONString(ATokenString);
  } catch (const std::exception&) {
    // Not reported: the caller answers 403.
    return nullptr;
  }
  return token;
}

// Decides from the token's lists and the request alone, without changing either. Raw data and web
// apps need an entry of their own; a page request is checked as far as it names a site and a
// layout.
bool PermissionTokenPermits(const TGClass_Permission_Token& AToken, TVarnikHTTPRequestType ARequestType,
                            const TPermissionRequest& ARequest) {
  switch (ARequestType) {
    case hrt_RawData: {
      const TGClass_StringList* dataSets = AToken.GetPermission_RawDataSets();
      return dataSets != nullptr && dataSets->HasString(ARequest.RequestData, false);
    }
    case hrt_WebApp:
      return AToken.WebAppAvailable(WebAppNameOfPath(ARequest.PathInfo));
    case hrt_GetPage:
      // The order matters: a missing site name must be caught before it is dereferenced. With a
      // token for site "Main" and layout "a", the request Main with "a" passes, Main with "b" is
      // refused, Main without a layout passes, and so does a request that names no site.
      if (!ARequest.WebSiteName) return true;
      if (!AToken.WebSiteAvailable(*ARequest.WebSiteName)) return false;
      return !ARequest.LayoutName || AToken.LayoutAvailable(*ARequest.WebSiteName, *ARequest.LayoutName);
    // The token has no list for the remaining request types, so this function does not refuse
    // them.
    default:
      return true;
  }
}

bool CheckPermissionToken(std::string_view ATokenString, TVarnikHTTPRequestType ARequestType,
                          const TPermissionRequest& ARequest, std::string& AJWTUserName) {
  const std::unique_ptr<TGClass_Permission_Token> token = ReadPermissionToken(ATokenString);
  if (!token) return false;
  // Set before the permission is decided, so a refused request has a user name too. When the token
  // cannot be read, AJWTUserName keeps its old value; callers have to go by the result and not by
  // the name.
  AJWTUserName = token->UserLoginName();
  return PermissionTokenPermits(*token, ARequestType, ARequest);
}

// The names are the JSON keys that ReadObjectJSON looks for: renaming one means that tokens
// already handed out lose that part when read. The numbers are the stream idents and must match
// those used in each InitProperties.
void RegisterPermissionTokenAttributes() {
  RegisterVarnikAttributes(
      TGClass_Permission_Website::StaticVarnikClass(),
      {{1, "Name", "TG_PropertyString"},
       {2, "Layouts", "TGClass_StringList"},
       {3, "DescriptionLocalizeStrings", "TGClass_LocalizeStrings"}});
  // A collection has a single attribute, numbered 0, which stands for its members and not for a
  // property or child made in InitProperties.
  RegisterVarnikAttributes(TGClass_Permission_Websites::StaticVarnikClass(),
                           {{0, "Permission_Website", "TGClass_Permission_Website"}});
  RegisterVarnikAttributes(
      TGClass_Permission_WebApp::StaticVarnikClass(),
      {{1, "URLPathInfo", "TG_PropertyString"},
       {2, "DescriptionLocalizeStrings", "TGClass_LocalizeStrings"}});
  RegisterVarnikAttributes(TGClass_Permission_WebApps::StaticVarnikClass(),
                           {{0, "Permission_WebApp", "TGClass_Permission_WebApp"}});
  // The five entries follow the order in which the token's InitProperties creates its children and
  // properties; a new permission list needs an entry here as well as a child there.
  RegisterVarnikAttributes(TGClass_Permission_Token::StaticVarnikClass(),
                           {{1, "Permission_Websites", "TGClass_Permission_Websites"},
                            {2, "Permission_WebApps", "TGClass_Permission_WebApps"},
                            {3, "Permission_RawDataSets", "TGClass_StringList"},
                            {4, "UserDisplayName", "TG_PropertyString"},
                            {5, "UserLoginName", "TG_PropertyString"}});
}

}  // namespace varnik
