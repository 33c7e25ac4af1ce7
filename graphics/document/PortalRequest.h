// One portal request as a typed value: what the server asks of a graphic (layout, page, picture,
// objects, queries, login) and the one reader of its ini text, the form in-process callers and
// published links still hand over.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnik {

// The sections and keys of the ini form; its reader and writer below are their only users.
namespace portal_ini {
inline constexpr std::string_view kParams = "Params", kImage = "Image", kObjects = "Objects";
inline constexpr std::string_view kDatabase = "Database", kDocument = "DOCUMENT";
inline constexpr std::string_view kQueryParams = "QueryParams", kQLConfigs = "QLConfigs";
inline constexpr std::string_view kExecute = "EXECUTE", kService = "Service", kServiceQuery = "ServiceQuery";
inline constexpr std::string_view kPortal = "PORTAL", kPageNumber = "PageNumber", kLayout = "LAYOUT";
inline constexpr std::string_view kScale = "Scale", kVersionName = "VersionName", kResultType = "RESULTTYPE";
inline constexpr std::string_view kTempFileName = "TempFileName", kOutFileName = "OutFileName";
inline constexpr std::string_view kLayoutList = "LAYOUTLIST", kReportName = "REPORTNAME";
inline constexpr std::string_view kDataFormat = "Dataformat", kTempFileFolder = "TempFileFolder";
inline constexpr std::string_view kImageOnly = "IMAGEONLY", kSQLLog = "SQLLog", kEncodeURL = "EncodeURL";
inline constexpr std::string_view kResolution = "Resolution", kElementName = "ElementName";
inline constexpr std::string_view kImageType = "ImageType", kCompression = "Compression";
inline constexpr std::string_view kName = "Name", kUsername = "Username", kPassword = "Password";
inline constexpr std::string_view kObjectIDPrefix = "ObjectID", kQueryPrefix = "Query";
inline constexpr std::string_view kQLConfigPrefix = "QLConfig";
inline constexpr std::string_view kPageCountResult = "PageCount";
}  // namespace portal_ini

// The producers the in-process data request dispatches to by their "EXECUTE" name.
inline constexpr std::string_view kExecutePortalPage = "ProducePortalPage";
inline constexpr std::string_view kExecutePortalImage = "ProducePortalImage";
inline constexpr std::string_view kExecutePortalReport = "ProducePortalReport";
inline constexpr std::string_view kExecutePortalData = "ProducePortalData";
inline constexpr std::string_view kExecutePortalDocument = "ProducePortalDocument";

// A named entry as the request gave it ("Query1" and its value).
struct TPortalNamedValue {
  std::string Name;
  std::string Value;
  bool operator==(const TPortalNamedValue&) const = default;
};

// An object the request names: a project and location ID (the picture's own object), or an object
// ID as the frames take it.
struct TPortalObjectKey {
  std::string Name;  // the entry's name, "ObjectID1" ...: a later entry of the same name replaces it
  bool IsLocation = false;
  std::string ProjectID;
  std::int32_t LOCID = -1;
  std::string ObjectID;

  // The object ID the frames read: a location is PRJID, the LOCID of at least four digits, "???000".
  std::string Text() const;
  bool operator==(const TPortalObjectKey&) const = default;
};

// The defaults are those of an absent entry. Password is a secret: the writer never puts it in
// the text, and no caller may log it.
struct TPortalRequest {
  std::string Execute;
  std::string Service;       // the base URL of links back to the server
  std::string ServiceQuery;  // the request's fields, percent-encoded
  std::int32_t Portal = 0;
  std::int32_t PageNumber = 1;
  std::string LayoutFile;
  // The scale set on every frame; 0: the frames keep theirs. ScaleNamed: the request named it,
  // rather than the default standing in without quick settings.
  std::int32_t Scale = 0;
  bool ScaleNamed = false;
  std::string VersionName;
  std::string ResultType;  // "PageCount": the answer is the page count
  std::string TempFileName;
  std::string OutFileName;
  std::string LayoutList;
  std::string ReportName;
  std::string DataFormat;
  std::string DocumentName;
  std::string TempFileFolder;
  std::string ElementName;
  bool ImageOnly = false;
  bool SQLLog = false;
  bool EncodeURL = true;
  // "Resolution" of "Params": the page's resolution where it is an integer (0: none given).
  std::int32_t PageResolution = 0;
  bool HasPageResolution = false;
  std::int32_t ImageType = 11;
  std::int32_t Resolution = 1000;
  std::int32_t Compression = 70;
  std::string DatabaseName;
  std::string UserName;
  std::string Password;
  std::vector<TPortalObjectKey> ObjectKeys;
  std::vector<TPortalNamedValue> QueryValues;
  std::vector<TPortalNamedValue> QuickSettings;

  bool IsPageCount() const;
  // The object IDs in order, as the frames read them.
  std::vector<std::string> ObjectIDTexts() const;
  bool operator==(const TPortalRequest&) const = default;
};

// A value as the ini form reads it back: line breaks (which would start an entry of their own)
// as blanks, and for the value its ends trimmed.
std::string PortalIniLine(std::string_view AText);
std::string PortalIniValue(std::string_view AText);

// Sets the entry of that name (ASCII and common-letter case ignored, ends trimmed) or appends it,
// as a later ini key of the same name replaces the earlier one in place.
void SetPortalNamedValue(std::vector<TPortalNamedValue>& AList, std::string_view AName, std::string_view AValue);
void SetPortalObjectKey(std::vector<TPortalObjectKey>& AList, TPortalObjectKey AKey);

// The request of an ini text: missing keys give the defaults above, values are trimmed, integers
// read as the ini reader reads them ("$" and "0x" hexadecimal).
TPortalRequest PortalRequestFromIniText(std::string_view AText);
// The ini text of a request, without the password; the sections that only some producers read
// (the picture's, the report's) are written for those producers alone.
std::string PortalRequestToIniText(const TPortalRequest& ARequest);

}  // namespace varnik
