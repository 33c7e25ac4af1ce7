// The HTTP interface table: the path table's rows with what each request type reads and answers.
#include "service/http/HttpInterface.h"

#include <algorithm>
#include <stdexcept>

#include "service/http/PathTable.h"
#include "service/http/RequestManager.h"

namespace varnik {
namespace {

// Fields read outside TRequestParams: by the information page, the raw-data publications and
// the system-data methods.
constexpr std::string_view kFieldInfoImage = "Image";
constexpr std::string_view kFieldStyle = "Style";
// The opening bracket marks a description in place of a field name; FieldLabel tests for it and
// leaves out the backquotes.
constexpr std::string_view kFieldPublication = "(the publication's parameters)";
constexpr std::string_view kFieldObjectType = "ObjectType";
constexpr std::string_view kFieldDictionary = "Dictionary";
constexpr std::string_view kFieldGroundDesc = "GroundDesc";
constexpr std::string_view kFieldStandardID = "StandardID";

const std::vector<TRequestFieldInfo>& OtherFieldTable() {
  // Each row holds a name, the accepted values and what applies when the field is absent. A field
  // named in TypeInterfaces needs an entry here or in RequestFieldTable, else the document shows
  // "?" for its type and default.
  static const std::vector<TRequestFieldInfo> kTable{
      {kFieldInfoImage, "`GRADIENT`, `MASTHEAD` or `VARNIK`", "absent: the information page"},
      {kFieldStyle, "any non-empty text", "absent: the rows"},
      {kFieldPublication, "each by the name its statement binds", "empty"},
      {kFieldObjectType, "text, an object type", "empty"},
      {kFieldDictionary, "text, a dictionary name", "empty"},
      {kFieldGroundDesc, "text, a ground-description standard", "empty"},
      {kFieldStandardID, "text, a standard ID", "empty"},
  };
  return kTable;
}

constexpr std::string_view kHtmlErrorPage = "HTML error page (200, text/html)";
constexpr std::string_view kJsonErrorObject = "JSON error object (200, text/json)";

// Type repeats the row's place in the table so that RowOf can check it. The text members are
// views, so they must refer to literals or constants that live as long as the program.
struct TTypeInterface {
  TVarnikHTTPRequestType Type;
  std::string_view Name;
  std::string_view Answers;
  std::string_view Errors;
  std::vector<std::string_view> Fields;
};

// The site selection and the entries every producer's parameter text carries.
std::vector<std::string_view> SiteFields(std::initializer_list<std::string_view> AFields) {
  // Portal and WebSite come first in the list, and this order shows in the document: FieldList
  // prints it as it stands, and HttpInterfaceFields lists fields in the order first named.
  std::vector<std::string_view> fields{kFieldPortal, kFieldWebSite};
  fields.insert(fields.end(), AFields);
  return fields;
}

std::vector<std::string_view> ProducerFields(std::initializer_list<std::string_view> AFields) {
  // The type's own fields stand between PageNumber and the six shared entries. With Layout alone
  // the result has ten: Portal, WebSite, PageNumber, Layout and the six.
  std::vector<std::string_view> fields = SiteFields({kFieldPageNumber});
  fields.insert(fields.end(), AFields);
  fields.insert(fields.end(), {kFieldDataFormat, kFieldDocument, kFieldImageOnly, kPrefixObjectID, kPrefixQuery,
                               kPrefixQuickSettings});
  return fields;
}

// One row a request type, in the order of the enumeration; the administration channel's type
// has no HTTP path.
const std::vector<TTypeInterface>& TypeInterfaces() {
  // RowOf uses the enumeration value as the index, so a new request type needs its row at the same
  // position. The hrt_Admin row has empty texts but must stay, since it keeps the rows after it in
  // place.
  static const std::vector<TTypeInterface> kTypes{
      {hrt_GetImage, "hrt_GetImage",
       "image/png, image/jpeg, image/jpg, image/emf, image/wmf, application/pdf; the page count as text/html",
       kHtmlErrorPage,
       ProducerFields({kFieldLayout, kFieldScale, kFieldResolution, kFieldImageType, kFieldVersion, kFieldProjectID,
                       kFieldLOCID, kFieldPageCountOnly})},
      {hrt_GetImageTools, "hrt_GetImageTools", "none", kHtmlErrorPage, {}},
      {hrt_GetInfoPage, "hrt_GetInfoPage", "text/html; image/png for `Image`", "none", {kFieldInfoImage}},
      {hrt_GetPortalPage, "hrt_GetPortalPage", "text/html; image/png with `IMAGEONLY`", kHtmlErrorPage,
       ProducerFields({kFieldLayout})},
      {hrt_GetPortalFile, "hrt_GetPortalFile", "the file's type", kHtmlErrorPage, SiteFields({kFieldFile})},
      {hrt_GetPortalData, "hrt_GetPortalData", "application/csv or application/json; charset=UTF-8 (attachment)",
       kHtmlErrorPage, ProducerFields({kFieldLayout})},
      {hrt_GetPortalReport, "hrt_GetPortalReport", "application/pdf (attachment)", kHtmlErrorPage,
       ProducerFields({kFieldLayout, kFieldLayoutList, kFieldReportName})},
      {hrt_ShowDocument, "hrt_ShowDocument", "application/(document type) or application/octet-stream (attachment)",
       kHtmlErrorPage, ProducerFields({})},
      {hrt_GetDefaultPage, "hrt_GetDefaultPage", "text/html; a script file's type", kHtmlErrorPage, {}},
      {hrt_GetMap, "hrt_GetMap", "text/json; image/png with `Thumb`", kHtmlErrorPage,
       SiteFields({kFieldMapName, kFieldLayer, kFieldThumb})},
      {hrt_Admin, "hrt_Admin", "", "", {}},
      {hrt_RawData, "hrt_RawData", "text/json; text/csv for `Dataformat=CSV`", kJsonErrorObject,
       SiteFields({kFieldRequestData, kFieldDataFormat, kFieldStyle, kFieldPublication})},
      {hrt_SystemData, "hrt_SystemData", "text/json", kJsonErrorObject,
       SiteFields({kFieldRequestData, kFieldObjectType, kFieldDictionary, kFieldGroundDesc, kFieldStandardID})},
      {hrt_WebApp, "hrt_WebApp", "the index page's type", kHtmlErrorPage, {}},
      {hrt_Login, "hrt_Login", "the token as text/html; the login page; 401", kHtmlErrorPage, {}},
      {hrt_GetPage, "hrt_GetPage", "text/html; image/png with `IMAGEONLY`", kHtmlErrorPage,
       ProducerFields({kFieldLayout})},
      {hrt_GetData, "hrt_GetData", "text/json", kJsonErrorObject,
       SiteFields({kFieldRequestData, kPrefixObjectID})},
      {hrt_SetData, "hrt_SetData", "empty", "none", {}},
      {hrt_NewData, "hrt_NewData", "empty", "none", {}},
  };
  return kTypes;
}

std::string_view TokenCheck(TVarnikHTTPRequestType AType) {
  // Admission is asked first, so a type that both tests accept is shown with 405, and the worker's
  // 403 appears only for types that admission lets through without a token.
  if (NeedsTokenForAdmission(AType)) return "admission (405)";
  if (WorkerChecksPermission(AType)) return "worker (403)";
  return "no";
}

THttpInterfaceRow RowOf(std::string APath, TVarnikHTTPRequestType AType) {
  // A type beyond the last row makes at() throw. A row missing in the middle is caught by the
  // comparison below: without the hrt_GetMap row, its index would hold the hrt_Admin row.
  const TTypeInterface& type = TypeInterfaces().at(AType);
  // The rows follow the enumeration: a row out of place would describe another handler.
  if (type.Type != AType) throw std::logic_error("HTTP interface row out of order: " + std::string(type.Name));
  return THttpInterfaceRow{std::move(APath), AType,       type.Name, TokenCheck(AType),
                           type.Answers,     type.Errors, type.Fields};
}

// A field as the document shows it: a prefix with "*", a description in brackets as it is.
std::string FieldLabel(std::string_view AName) {
  if (AName.starts_with('(')) return std::string(AName);
  // Prefixes are recognised by comparison with these three constants; a further prefix has to be
  // added here, or it is shown without its star like a plain field.
  const bool prefix = AName == kPrefixObjectID || AName == kPrefixQuery || AName == kPrefixQuickSettings;
  return "`" + std::string(AName) + (prefix ? "*`" : "`");
}

std::string FieldList(const std::vector<std::string_view>& AFields) {
  // Types that read no fields, such as hrt_GetDefaultPage, show a word instead of an empty table
  // cell.
  if (AFields.empty()) return "none";
  std::string text;
  for (const std::string_view field : AFields) {
    if (!text.empty()) text += ", ";
    text += FieldLabel(field);
  }
  return text;
}

}  // namespace

std::vector<THttpInterfaceRow> HttpInterfaceTable() {
  std::vector<THttpInterfaceRow> rows;
  for (const TPathInfoMapping& mapping : kPathInfoMappings)
    rows.push_back(RowOf(std::string(mapping.PathInfo), mapping.RequestType));
  // These two rows are descriptions, not literal paths. HttpInterfaceMarkdown tells them apart by
  // the blanks in them or the missing leading slash, so a new wording must keep one of these
  // signs.
  rows.push_back(RowOf("/(web app) (a configured web app's path)", hrt_WebApp));
  rows.push_back(RowOf("any other path", hrt_GetDefaultPage));
  return rows;
}

std::vector<TRequestFieldInfo> HttpInterfaceFields() {
  // The entries of RequestFieldTable come first, and the search below takes the first match, so
  // they win when both tables hold the same name.
  std::vector<TRequestFieldInfo> known = RequestFieldTable();
  known.insert(known.end(), OtherFieldTable().begin(), OtherFieldTable().end());
  std::vector<TRequestFieldInfo> fields;
  for (const THttpInterfaceRow& row : HttpInterfaceTable()) {
    for (const std::string_view name : row.Fields) {
      const auto named = [name](const TRequestFieldInfo& AInfo) { return AInfo.Name == name; };
      // A field shared by several rows is listed once, at the place of its first mention; Portal,
      // for instance, is named by each producer type.
      if (std::any_of(fields.begin(), fields.end(), named)) continue;
      const auto found = std::find_if(known.begin(), known.end(), named);
      // An undescribed field is kept with question marks, so the gap is visible in the document
      // instead of the field silently missing.
      fields.push_back(found != known.end() ? *found : TRequestFieldInfo{name, "?", "?"});
    }
  }
  return fields;
}

std::string HttpInterfaceMarkdown() {
  std::string text(kHttpInterfaceBegin);
  text += "\n\n| Path | Request type | Token | Answers | Errors | Fields |\n";
  text += "|---|---|---|---|---|---|\n";
  for (const THttpInterfaceRow& row : HttpInterfaceTable()) {
    // Only a real path is set in backquotes. The web app row starts with a slash but contains
    // blanks, and "any other path" has no slash, so both stay plain text.
    const std::string path = row.Path.starts_with('/') && row.Path.find(' ') == std::string::npos
                                 ? "`" + row.Path + "`"
                                 : row.Path;
    // The texts go into the cells unchanged, so none of them may contain a vertical bar or a line
    // break: either would break up the table row.
    text += "| " + path + " | `" + std::string(row.RequestTypeName) + "` | " + std::string(row.Token) + " | " +
            std::string(row.Answers) + " | " + std::string(row.Errors) + " | " + FieldList(row.Fields) + " |\n";
  }
  text += "\n| Field | Type | Default |\n|---|---|---|\n";
  for (const TRequestFieldInfo& field : HttpInterfaceFields()) {
    text += "| " + FieldLabel(field.Name) + " | " + std::string(field.Type) + " | " + std::string(field.Default) + " |\n";
  }
  // The empty line keeps the end marker apart from the last table row.
  text += "\n";
  text += kHttpInterfaceEnd;
  text += "\n";
  return text;
}

}  // namespace varnik
