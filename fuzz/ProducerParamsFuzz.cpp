// Fuzz target for the ini-style texts that carry a request to a producer and a document back:
// the request's parameter text (read by PortalRequestFromIniText, the one reader) and
// "/ShowDocument"'s answer. The read-back holds exactly the sections and keys written, and the
// typed request read back is the one the server built. The first byte chooses which (and raw
// text for the reader); the parameter text's second byte chooses the producer method.
// Built with VARNIK_FUZZ_SEED_WRITER it is instead the program that writes the seed corpus.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "core/util/ExtIniFile.h"
#include "core/util/VarnikError.h"
#include "database/model/DocumentShow.h"
#include "service/HttpServerObject.h"
#include "service/data/WebSites.h"
#include "service/host/HttpServerAdapter.h"
#include "graphics/document/PortalRequest.h"
#include "service/http/RequestParams.h"
#include "service/http/ShowDocumentAnswer.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ServiceFuzzSupport.h"

namespace varnik {
namespace {

constexpr std::string_view kMethods[] = {"GetMap", "ProducePortalDocument", "ProducePortalImage", "ProducePortalReport"};

// One site with a start layout and a layout list; its root names no folder, so a request's own
// layout file is never found.
TGClass_HTTP_ServerConfig& Config() {
  static const std::unique_ptr<TGClass_HTTP_ServerConfig> config = [] {
    auto made = NewFuzzServerConfig();
    auto* sites = dynamic_cast<TGClass_VarnikConfigWebSites*>(made->ConfigWebSites());
    auto* site = static_cast<TGClass_VarnikConfigWebSite*>(
        sites->AddClassToCollection(TGClass_VarnikConfigWebSite::StaticVarnikClass()));
    site->SetName("Bohrportal");
    site->SetWebSiteRoot("/nonexistent-varnik-fuzz-root/");
    for (const auto& [name, file] : {std::pair{"Übersicht", "C:\\Layouts\\uebersicht.vlo"},
                                     std::pair{"Liste", "C:\\Layouts\\liste.vlc"}}) {
      auto* layout = static_cast<TGClass_VarnikConfigWebLayout*>(
          site->GetLayouts()->AddClassToCollection(TGClass_VarnikConfigWebLayout::StaticVarnikClass()));
      layout->SetURLName(name);
      layout->SetFileName(file);
      if (std::string_view(name) == "Übersicht") layout->SetIsStartLayout(true);
    }
    return made;
  }();
  return *config;
}

// A value as the text carries it: on one line, its ends trimmed by the reader.
std::string AsReadBack(std::string_view value) {
  std::string line(value);
  std::replace_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return Trim(line);
}

bool ListHolds(const TStringList& list, std::string_view name) {
  return std::any_of(list.begin(), list.end(), [&](const std::string& entry) { return SameTextLocale(entry, name); });
}

// The keys (and the last value of each) that the entries of one request list write.
struct TExpectedEntries {
  std::vector<std::string> Keys;
  std::vector<std::string> Values;
  void Add(const std::string& entry) {
    const std::size_t equals = entry.find('=');
    const std::string key = AsReadBack(std::string_view(entry).substr(0, equals));
    const std::string value = equals == std::string::npos ? std::string() : AsReadBack(entry.substr(equals + 1));
    for (std::size_t i = 0; i < Keys.size(); ++i) {
      if (SameTextLocale(Keys[i], key)) {
        Values[i] = value;
        return;
      }
    }
    Keys.push_back(key);
    Values.push_back(value);
  }
};

TExpectedEntries ExpectedEntries(const TStringList& entries) {
  TExpectedEntries expected;
  for (const std::string& entry : entries) expected.Add(entry);
  return expected;
}

// Every key of the section is one of fixed or of the list's; every key of the list is there,
// with its value.
void CheckSection(const TExtMemIniFile& ini, std::string_view section, std::vector<std::string_view> fixed,
                  const TExpectedEntries& listed) {
  TStringList keys;
  ini.ReadSection(section, keys);
  for (const std::string& key : keys) {
    const bool isFixed = std::any_of(fixed.begin(), fixed.end(), [&](std::string_view f) { return SameTextLocale(f, key); });
    const bool isListed =
        std::any_of(listed.Keys.begin(), listed.Keys.end(), [&](const std::string& l) { return SameTextLocale(l, key); });
    if (!isFixed && !isListed) FuzzFail("a value added a key to the parameter text");
  }
  for (std::size_t i = 0; i < listed.Keys.size(); ++i) {
    if (!ListHolds(keys, listed.Keys[i])) FuzzFail("a request entry's key is missing from the parameter text");
    const bool overwritten =
        std::any_of(fixed.begin(), fixed.end(), [&](std::string_view f) { return SameTextLocale(f, listed.Keys[i]); });
    if (!overwritten && ini.ReadString(section, listed.Keys[i], "\x01") != listed.Values[i])
      FuzzFail("a request entry's value reads back changed");
  }
}

// What the reader cannot tell from the text: whether the scale was the request's own or the
// default, and which object ID was the picture's location (its text is the same).
TPortalRequest WithoutProvenance(TPortalRequest ARequest) {
  ARequest.ScaleNamed = false;
  for (TPortalObjectKey& key : ARequest.ObjectKeys) key = TPortalObjectKey{key.Name, false, {}, -1, key.Text()};
  return ARequest;
}

// The typed request the server hands the producers is the one its ini text reads back as.
void CheckTypedRequest(const TPortalRequest& ATyped, const std::string& AText) {
  if (WithoutProvenance(ATyped) != WithoutProvenance(PortalRequestFromIniText(AText)))
    FuzzFail("the typed request differs from its ini text read back");
}

bool HasDuplicateNames(const TPortalRequest& ARequest) {
  const auto duplicates = [](const auto& list) {
    for (std::size_t i = 0; i < list.size(); ++i)
      for (std::size_t j = i + 1; j < list.size(); ++j)
        if (SameTextLocale(list[i].Name, list[j].Name)) return true;
    return false;
  };
  return duplicates(ARequest.ObjectKeys) || duplicates(ARequest.QueryValues) || duplicates(ARequest.QuickSettings);
}

// Any text: the reader never fails, and what it read is written and read back unchanged (the
// password is never written; a key twice in the text stays twice for the reader alone).
void CheckIniText(std::string_view AText) {
  TPortalRequest first = PortalRequestFromIniText(AText);
  first.Password.clear();
  if (HasDuplicateNames(first)) return;
  if (WithoutProvenance(PortalRequestFromIniText(PortalRequestToIniText(first))) != WithoutProvenance(first))
    FuzzFail("a request read from text reads back changed once written");
}

// Whether the text was made; false when the request is refused (unknown site, layout, ...).
bool CheckParameterText(std::string_view method, std::string_view query) {
  // The target as the server decodes it; what it refuses never reaches the parameters.
  THTTPRequest request;
  request.Method = "GET";
  if (DecodeRequestTarget("/GetImage?" + std::string(query), request) != 0) return false;
  TRequestParams params(request, &Config());
  std::string text;
  try {
    params.DecodeRequest();
    params.PrepareWebSiteInfo(true);
    params.PrepareVarnikAdditionalSettings();
    text = params.ToCOMIniParameterString(method, "http://geo.example/", "/tmp/varnik-fuzz.tmp", false);
  } catch (const EVarnikError&) {
    return false;
  }
  TExtMemIniFile ini;
  ini.SetStringsFromString(text);
  TStringList sections;
  ini.ReadSections(sections);
  const std::vector<std::string_view> known = {"Params", "Objects", "Image", "DOCUMENT", "Database", "QueryParams", "QLConfigs"};
  for (int i = 0; i < sections.Count(); ++i) {
    if (std::none_of(known.begin(), known.end(), [&](std::string_view k) { return SameTextLocale(k, sections[i]); }))
      FuzzFail("a value added a section to the parameter text");
  }
  const TExpectedEntries none;
  CheckSection(ini, "Params",
               {"EXECUTE", "Service", "ServiceQuery", "PORTAL", "PageNumber", "LAYOUT", "Scale", "VersionName",
                "RESULTTYPE", "TempFileName", "LAYOUTLIST", "REPORTNAME", "Dataformat", "TempFileFolder", "IMAGEONLY",
                "SQLLog", "EncodeURL"},
               none);
  CheckSection(ini, "Image", {"ImageType", "Resolution"}, none);
  CheckSection(ini, "Database", {"Name", "Username"}, none);
  CheckSection(ini, "DOCUMENT", {"Name"}, none);
  CheckSection(ini, "Objects", {"Name", "ObjectID1"}, ExpectedEntries(params.VarnikObjectIDs()));
  CheckSection(ini, "QueryParams", {}, ExpectedEntries(params.VarnikQueryParams()));
  CheckSection(ini, "QLConfigs", {}, ExpectedEntries(params.VarnikQuickSettings()));
  for (std::string_view key : {"EXECUTE", "Service", "ServiceQuery", "PORTAL", "PageNumber"}) {
    if (ini.ReadString("Params", key, "\x01") == "\x01") FuzzFail("a fixed key is missing from the parameter text");
  }
  // The entry holds the query with its names and values percent-encoded, so no value can end
  // the line or add an entry.
  if (ini.ReadString("Params", "ServiceQuery", "") != AsReadBack(params.EncodedServiceQuery()))
    FuzzFail("the service query reads back changed");
  if (ini.ReadString("DOCUMENT", "Name", "") != AsReadBack(params.DocumentName()))
    FuzzFail("the document name reads back changed");
  CheckTypedRequest(params.PortalRequest(method, "http://geo.example/", "/tmp/varnik-fuzz.tmp", false), text);
  return true;
}

bool HoldsControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 32 || byte == 127;
  });
}

// The answer of "/ShowDocument" from stored fields: one section of four keys, the file name as
// written (on one line) and headers without control characters.
void CheckDocumentAnswer(std::string_view fileName, bool deleteTempFile, std::string_view type, std::string_view name) {
  const std::string text = ShowDocumentAnswerText(fileName, deleteTempFile, type, name);
  TExtMemIniFile ini;
  ini.SetStringsFromString(text);
  TStringList sections;
  ini.ReadSections(sections);
  if (sections.Count() != 1 || sections[0] != "DOCUMENT") FuzzFail("a stored value added a section to the answer");
  TStringList keys;
  ini.ReadSection("DOCUMENT", keys);
  const std::vector<std::string> expected = {"FileName", "DeleteTempFile", "DocumentType", "Name"};
  if (std::vector<std::string>(keys.begin(), keys.end()) != expected) FuzzFail("a stored value added a key to the answer");

  const TShowDocumentDelivery delivery = ReadShowDocumentAnswer(text);
  std::string oneLine(fileName);
  std::replace_if(oneLine.begin(), oneLine.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  if (delivery.FileName != oneLine) FuzzFail("the answer's file name reads back changed");
  if (delivery.DeleteTempFile != deleteTempFile) FuzzFail("the answer's copy flag reads back changed");
  if (HoldsControlCharacter(delivery.ContentType) || HoldsControlCharacter(delivery.ContentDisposition))
    FuzzFail("a control character reached a header");
}

// The fields of the document answer: separated by NUL bytes, the first byte of the flag field
// the copy flag.
void CheckDocumentInput(std::string_view bytes) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (std::size_t nul = bytes.find('\0'); nul != std::string_view::npos && fields.size() < 3; nul = bytes.find('\0', start)) {
    fields.push_back(bytes.substr(start, nul - start));
    start = nul + 1;
  }
  fields.push_back(bytes.substr(start));
  fields.resize(4);
  CheckDocumentAnswer(fields[0], !fields[3].empty() && (fields[3][0] & 1) != 0, fields[1], fields[2]);
}

void CheckInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
  if (data[0] % 3 == 0)
    CheckParameterText(kMethods[data[1] % std::size(kMethods)], rest);
  else if (data[0] % 3 == 1)
    CheckDocumentInput(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  else
    CheckIniText(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
}

std::string MethodByte(std::string_view method) {
  for (std::size_t i = 0; i < std::size(kMethods); ++i)
    if (kMethods[i] == method) return std::string(1, static_cast<char>(i));
  return std::string(1, '\0');
}

}  // namespace

int WriteSeeds(const std::string& folder) {
  Config();  // registers the classes first
  struct TSeed {
    std::string_view Method;
    std::string Query;
  };
  const std::string nested = ScrambleLinkParams("QueryTiefe=5&" + ScrambleLinkParams("ObjectID2=ABC1230002???000"));
  const std::vector<TSeed> requests = {
      {"ProducePortalImage", "PORTAL=1&PRJID=ABC123&LOCID=7&Scale=500&ImageType=21&QueryA=1&QLConfigX=rot"},
      {"ProducePortalReport", "PORTAL=1&LAYOUT=%C3%9Cbersicht&LAYOUTLIST=Liste&REPORTNAME=Schichten&PageNumber=3"},
      {"ProducePortalDocument", "PORTAL=1&DOCUMENT=Bericht.pdf&ObjectID=ABC1230001???000&" + nested},
      {"GetMap", "WEBSITE=Bohrportal&MapName=Karte&Dataformat=JSON&QueryOrt=K%C3%B6ln&queryort=Bonn"},
      // Line breaks and brackets in names and values stay inside their entry.
      {"GetMap", "PORTAL=1&QueryA=x%0D%0A[Database]%0D%0AName=fremd&ObjectID%0A[Neu]=1&DOCUMENT=a%0Db"},
      {"GetMap", "PORTAL=1&querya=2&QueryA%20=1&Query%3BB=%5BX%5D"},
  };
  std::vector<std::string> seeds;
  for (const TSeed& seed : requests) {
    const std::string bytes = std::string(1, '\0') + MethodByte(seed.Method) + seed.Query;
    if (!CheckParameterText(seed.Method, seed.Query)) {
      std::fprintf(stderr, "the request seed for %s is refused\n", std::string(seed.Method).c_str());
      return 1;
    }
    seeds.push_back(bytes);
  }
  const std::string nul(1, '\0');
  for (const std::string& fields : {"/tmp/copy.pdf" + nul + "pdf" + nul + "Bericht" + nul + "\x01",
                                    "C:\\Dokumente\\a.doc" + nul + "doc\r\n[X]" + nul + "Name\r\nFileName=/etc/passwd",
                                    "/tmp/b" + nul + "xhtml+xml" + nul + "a\";b" + nul + "0"}) {
    seeds.push_back("\x01" + fields);
  }
  for (const std::string& text : {std::string("[Params]\r\nEXECUTE=ProducePortalImage\r\nScale=$10\r\nResolution=300\r\n"
                                              "[Image]\r\nImageType=41\r\nCompression=101\r\n[Objects]\r\nObjectID1=A\r\n"),
                                  std::string("[params]\nRESULTTYPE=PageCount\n[QueryParams]\n Query1 = Q~2020 \n"
                                              "[Database]\nPassword=geheim\n[QLConfigs]\nQLConfigA=1\n")}) {
    seeds.push_back("\x02" + text);
  }
  return WriteSeedFiles(folder, seeds, CheckInput);
}

}  // namespace varnik

VARNIK_FUZZ_TARGET(varnik::CheckInput)
