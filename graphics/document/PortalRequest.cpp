// The typed portal request and its ini form: the one reader of the text that in-process callers
// and published links hand over, and its writer.
#include "graphics/document/PortalRequest.h"

#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/util/ExtIniFile.h"

namespace varnik {

namespace {

using namespace portal_ini;

// The key trimmed as the reader trims it, so that a key written twice stays one entry.
void WriteEntry(TExtMemIniFile& AIni, std::string_view ASection, std::string_view AKey, std::string_view AValue) {
  // Line breaks are replaced before trimming, so a key ending in one loses it: "Query1\r\n" is
  // stored as "Query1".
  AIni.WriteString(ASection, Trim(PortalIniLine(AKey)), PortalIniLine(AValue));
}

// The entries of the section whose line starts with the prefix (locale upper case), in order. A
// line without "=" names nothing: it is no entry.
template <class F>
void ForEachPrefixed(const TExtMemIniFile& AIni, std::string_view ASection, std::string_view APrefix, F&& AVisit) {
  TStringList lines;
  AIni.ReadSectionValues(ASection, lines);
  // Both sides are raised to upper case, so "objectid2=X" matches the prefix "ObjectID". The
  // "Name" entry that the writer puts into the same section does not match and is passed over.
  const std::string prefix = UpperCaseLocale(APrefix);
  for (int i = 0; i < lines.Count(); ++i)
    if (lines[i].find('=') != std::string::npos && UpperCaseLocale(lines[i]).starts_with(prefix))
      AVisit(lines.Names(i), lines.ValueFromIndex(i));
}

void WriteNamedValues(TExtMemIniFile& AIni, std::string_view ASection, const std::vector<TPortalNamedValue>& AList) {
  for (const TPortalNamedValue& entry : AList) WriteEntry(AIni, ASection, entry.Name, entry.Value);
}

}  // namespace

std::string PortalIniLine(std::string_view AText) {
  std::string result(AText);
  // Each character is replaced by exactly one blank, so the length stays the same: "a\r\nb"
  // becomes "a", two blanks and "b".
  for (char& ch : result)
    if (ch == '\r' || ch == '\n') ch = ' ';
  return result;
}

// Trimming last also removes the blanks that came from line breaks at either end.
std::string PortalIniValue(std::string_view AText) { return Trim(PortalIniLine(AText)); }

std::string TPortalObjectKey::Text() const {
  if (!IsLocation) return ObjectID;
  std::string locID = std::to_string(LOCID);
  if (locID.size() < 4) locID.insert(0, 4 - locID.size(), '0');
  return ProjectID + locID + "???000";
}

// Upper and lower case count as equal here, so "pagecount" asks for the count as well.
bool TPortalRequest::IsPageCount() const { return SameTextAscii(ResultType, kPageCountResult); }

std::vector<std::string> TPortalRequest::ObjectIDTexts() const {
  std::vector<std::string> texts;
  texts.reserve(ObjectKeys.size());
  for (const TPortalObjectKey& key : ObjectKeys) texts.push_back(key.Text());
  return texts;
}

void SetPortalNamedValue(std::vector<TPortalNamedValue>& AList, std::string_view AName, std::string_view AValue) {
  // Name and value are brought into their stored form before the comparison; otherwise " Query1"
  // would be appended beside an existing "Query1".
  std::string name = PortalIniValue(AName);
  std::string value = PortalIniValue(AValue);
  for (TPortalNamedValue& entry : AList) {
    if (!SameTextLocale(entry.Name, name)) continue;
    // The entry keeps its place in the list but takes the new spelling of the name along with the
    // value. Both strings are moved from here, so the loop must not go on.
    entry = {std::move(name), std::move(value)};
    return;
  }
  AList.push_back({std::move(name), std::move(value)});
}

void SetPortalObjectKey(std::vector<TPortalObjectKey>& AList, TPortalObjectKey AKey) {
  // Only the name is normalised, as it is what entries are compared by; the IDs are stored as
  // given. The key is passed by value so that it can be moved into the list.
  AKey.Name = PortalIniValue(AKey.Name);
  for (TPortalObjectKey& entry : AList) {
    if (!SameTextLocale(entry.Name, AKey.Name)) continue;
    entry = std::move(AKey);
    return;
  }
  AList.push_back(std::move(AKey));
}

TPortalRequest PortalRequestFromIniText(std::string_view AText) {
  TExtMemIniFile ini;
  ini.SetStringsFromString(AText);
  const auto text = [&](std::string_view section, std::string_view key) { return ini.ReadString(section, key, ""); };
  TPortalRequest request;
  request.Execute = text(kParams, kExecute);
  request.Service = text(kParams, kService);
  request.ServiceQuery = text(kParams, kServiceQuery);
  request.Portal = ini.ReadInteger(kParams, kPortal, 0);
  request.PageNumber = ini.ReadInteger(kParams, kPageNumber, 1);
  request.LayoutFile = text(kParams, kLayout);
  // Read as text because the number cannot tell the cases apart: "Scale=0" and a missing entry
  // both give 0, but only the first counts as named.
  request.ScaleNamed = !text(kParams, kScale).empty();
  request.Scale = ini.ReadInteger(kParams, kScale, 0);
  request.VersionName = text(kParams, kVersionName);
  request.ResultType = text(kParams, kResultType);
  request.TempFileName = text(kParams, kTempFileName);
  request.OutFileName = text(kParams, kOutFileName);
  request.LayoutList = text(kParams, kLayoutList);
  request.ReportName = text(kParams, kReportName);
  request.DataFormat = text(kParams, kDataFormat);
  request.TempFileFolder = text(kParams, kTempFileFolder);
  request.ElementName = text(kParams, kElementName);
  // Flags that are off by default need exactly "1", so "true" leaves them off. EncodeURL is the
  // reverse: it stays on for everything except "0".
  request.ImageOnly = text(kParams, kImageOnly) == "1";
  request.SQLLog = text(kParams, kSQLLog) == "1";
  request.EncodeURL = ini.ReadString(kParams, kEncodeURL, "1") != "0";
  // Decimal only, unlike the other integers: a page resolution in hexadecimal was never read.
  request.HasPageResolution = TryParseInt32(text(kParams, kResolution), request.PageResolution);
  // Keeps the rule that PageResolution is 0 whenever HasPageResolution is false, whatever a failed
  // parse may have left behind.
  if (!request.HasPageResolution) request.PageResolution = 0;
  // The defaults 11, 1000 and 70 also stand in the members of TPortalRequest and in the writer,
  // which leaves out values equal to them. All three places have to change together.
  request.ImageType = ini.ReadInteger(kImage, kImageType, 11);
  // The same key as for the page resolution, but in the "Image" section: this one is the picture's
  // resolution and does not touch PageResolution.
  request.Resolution = ini.ReadInteger(kImage, kResolution, 1000);
  request.Compression = ini.ReadInteger(kImage, kCompression, 70);
  request.DocumentName = text(kDocument, kName);
  request.DatabaseName = text(kDatabase, kName);
  request.UserName = text(kDatabase, kUsername);
  // Filled only from a text that some other source wrote; reading back a text of
  // PortalRequestToIniText leaves it empty.
  request.Password = text(kDatabase, kPassword);
  ForEachPrefixed(ini, kObjects, kObjectIDPrefix, [&](std::string name, std::string value) {
    TPortalObjectKey key;
    key.Name = std::move(name);
    key.ObjectID = std::move(value);
    request.ObjectKeys.push_back(std::move(key));
  });
  ForEachPrefixed(ini, kQueryParams, kQueryPrefix, [&](std::string name, std::string value) {
    request.QueryValues.push_back({std::move(name), std::move(value)});
  });
  ForEachPrefixed(ini, kQLConfigs, kQLConfigPrefix, [&](std::string name, std::string value) {
    request.QuickSettings.push_back({std::move(name), std::move(value)});
  });
  return request;
}

std::string PortalRequestToIniText(const TPortalRequest& ARequest) {
  // The producer's name decides which entries are written even when they are empty or hold their
  // defaults; the other producers get them only when they differ.
  const bool image = SameTextAscii(ARequest.Execute, kExecutePortalImage);
  const bool report = SameTextAscii(ARequest.Execute, kExecutePortalReport);
  TExtMemIniFile ini;
  const auto write = [&](std::string_view section, std::string_view key, std::string_view value) {
    WriteEntry(ini, section, key, value);
  };
  const auto writeIf = [&](bool condition, std::string_view key, std::string_view value) {
    if (condition) write(kParams, key, value);
  };
  write(kParams, kExecute, ARequest.Execute);
  write(kParams, kService, ARequest.Service);
  write(kParams, kServiceQuery, ARequest.ServiceQuery);
  write(kParams, kPortal, std::to_string(ARequest.Portal));
  write(kParams, kPageNumber, std::to_string(ARequest.PageNumber));
  // Depends on the flag and not on the number, so a resolution given as 0 is written too.
  writeIf(ARequest.HasPageResolution, kResolution, std::to_string(ARequest.PageResolution));
  writeIf(!ARequest.LayoutFile.empty(), kLayout, ARequest.LayoutFile);
  writeIf(ARequest.Scale != 0, kScale, std::to_string(ARequest.Scale));
  writeIf(image || !ARequest.VersionName.empty(), kVersionName, ARequest.VersionName);
  writeIf(!ARequest.ResultType.empty(), kResultType, ARequest.ResultType);
  // The picture's own object opens the section, after the database it belongs to.
  bool locationWritten = false;
  // Object keys are written in two passes, locations here and plain IDs near the end. For a list
  // of a plain ID followed by a location, the text therefore names the location first.
  for (const TPortalObjectKey& key : ARequest.ObjectKeys) {
    if (!key.IsLocation) continue;
    // Written once, before the first location, and not at all for a request that has none.
    if (!locationWritten) write(kObjects, kName, ARequest.DatabaseName);
    locationWritten = true;
    write(kObjects, key.Name, key.Text());
  }
  // Type and resolution go together: if only one differs from its default, both are written.
  // Compression is decided on its own, so a picture request with 70 does not name it.
  if (image || ARequest.ImageType != 11 || ARequest.Resolution != 1000) {
    write(kImage, kImageType, std::to_string(ARequest.ImageType));
    write(kImage, kResolution, std::to_string(ARequest.Resolution));
  }
  if (ARequest.Compression != 70) write(kImage, kCompression, std::to_string(ARequest.Compression));
  writeIf(!ARequest.TempFileName.empty(), kTempFileName, ARequest.TempFileName);
  writeIf(!ARequest.OutFileName.empty(), kOutFileName, ARequest.OutFileName);
  writeIf(!ARequest.ElementName.empty(), kElementName, ARequest.ElementName);
  writeIf(report || !ARequest.LayoutList.empty(), kLayoutList, ARequest.LayoutList);
  writeIf(report || !ARequest.ReportName.empty(), kReportName, ARequest.ReportName);
  writeIf(!ARequest.DataFormat.empty(), kDataFormat, ARequest.DataFormat);
  if (!ARequest.DocumentName.empty()) write(kDocument, kName, ARequest.DocumentName);
  writeIf(!ARequest.TempFileFolder.empty(), kTempFileFolder, ARequest.TempFileFolder);
  // These three flags appear only when they differ from what the reader assumes for a missing key.
  writeIf(ARequest.ImageOnly, kImageOnly, "1");
  writeIf(ARequest.SQLLog, kSQLLog, "1");
  writeIf(!ARequest.EncodeURL, kEncodeURL, "0");
  write(kDatabase, kName, ARequest.DatabaseName);
  write(kDatabase, kUsername, ARequest.UserName);
  // The password stays out of the text: the producers take it beside the request.
  for (const TPortalObjectKey& key : ARequest.ObjectKeys)
    if (!key.IsLocation) write(kObjects, key.Name, key.Text());
  // The names come from the request itself and must keep their "Query" and "QLConfig" prefixes,
  // since the reader skips entries of these sections that start otherwise.
  WriteNamedValues(ini, kQueryParams, ARequest.QueryValues);
  WriteNamedValues(ini, kQLConfigs, ARequest.QuickSettings);
  return ini.Text();
}

}  // namespace varnik
