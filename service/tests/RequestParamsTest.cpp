// Request parameters: decoding of encoded blocks, the typed getters, the web-site selection,
// the layout rules, the prefix lists and the producer parameter text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/util/ExtIniFile.h"
#include "core/util/VarnikError.h"
#include "core/text/StringList.h"
#include "core/text/TextLists.h"
#include "core/tests/support/TestSupport.h"
#include "service/HttpServerObject.h"
#include "service/ServiceClasses.h"
#include "service/data/WebSites.h"
#include "service/host/HttpServerAdapter.h"
#include "service/http/RequestParams.h"

namespace varnik {
namespace {

// A request whose raw query is the entries joined with "&" (names and values need no
// percent-encoding in these tests).
THTTPRequest MakeRequest(const std::vector<std::string>& entries, std::string method = "GET") {
  // PathInfo is the same for every request built here; the tests differ in method and fields only.
  THTTPRequest request;
  request.Method = std::move(method);
  request.PathInfo = "/GetImage";
  for (const std::string& entry : entries) {
    if (!request.Query.empty()) request.Query += '&';
    request.Query += entry;
    // Only the first "=" splits, so "qlconfig1=a=b" becomes the name "qlconfig1" with the value
    // "a=b". An entry without "=", such as "QLConfig" or a scrambled block, becomes a name with an
    // empty value.
    const std::size_t equals = entry.find('=');
    if (equals == std::string::npos)
      request.QueryFields.emplace_back(entry, "");
    else
      request.QueryFields.emplace_back(entry.substr(0, equals), entry.substr(equals + 1));
  }
  return request;
}

// Fixture with a fresh server configuration per test. It starts without web sites; tests add them
// with AddSite, and the order of adding gives the number by which PORTAL selects them, starting at
// 1.
class RequestParamsTest : public TTempFolderTest {
 protected:
  RequestParamsTest() : TTempFolderTest("reqparams") {
    // Runs before the root object is created, and before AddSite and AddLayout create further
    // objects from their class descriptors.
    RegisterCoreClassesOnce(&ProvideServiceHostClasses);
    FConfig = TG_Varnik::CreateRoot<TGClass_HTTP_ServerConfig>();
    // A view into the tree that FConfig owns. The cast yields null if the collection has another
    // type, and AddSite would then dereference null.
    FSites = dynamic_cast<TGClass_VarnikConfigWebSites*>(FConfig->ConfigWebSites());
  }

  // Returns a pointer to the new entry in the configuration's collection; the caller doesn't
  // delete it. The root ends in "/" because expected file names are the root with the name
  // directly behind it.
  TGClass_VarnikConfigWebSite* AddSite(std::string_view name) {
    auto* site = static_cast<TGClass_VarnikConfigWebSite*>(
        FSites->AddClassToCollection(TGClass_VarnikConfigWebSite::StaticVarnikClass()));
    site->SetName(name);
    site->SetWebSiteRoot(PathOf("site") + "/");
    return site;
  }
  static TGClass_VarnikConfigWebLayout* AddLayout(TGClass_VarnikConfigWebSite& site,
                                                  std::string_view name, std::string_view file) {
    // The cast is unchecked: it relies on the collection creating exactly the class whose
    // descriptor is passed.
    auto* layout = static_cast<TGClass_VarnikConfigWebLayout*>(
        site.GetLayouts()->AddClassToCollection(TGClass_VarnikConfigWebLayout::StaticVarnikClass()));
    layout->SetURLName(name);
    layout->SetFileName(file);
    return layout;
  }
  // Parameters decoded and prepared as the worker does.
  std::unique_ptr<TRequestParams> Params(const THTTPRequest& request, bool portal = false) {
    // Many tests pass a temporary request, so the returned object outlives it. The getters called
    // afterwards must not go back to the request itself.
    auto params = std::make_unique<TRequestParams>(request, FConfig.get());
    // Decoding comes first because the site selection reads PORTAL and WEBSITE from the decoded
    // fields. PrepareWebSiteInfo may raise, in which case the caller gets no object at all.
    params->DecodeRequest();
    params->PrepareWebSiteInfo(portal);
    params->PrepareVarnikAdditionalSettings();
    return params;
  }

  // Tests compare complete message texts, so the English table has to be in force. Declared ahead
  // of FConfig, the guard is also destroyed after it.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_HTTP_ServerConfig> FConfig;
  TGClass_VarnikConfigWebSites* FSites = nullptr;
};

// The message of the EVarnikError that the call raises; empty when it raises none.
template <typename Call>
std::string RaisedMessage(Call call, std::uint16_t* id = nullptr) {
  // Only EVarnikError is caught; any other exception leaves the function and fails the test. An
  // empty result means that the call returned normally.
  try {
    call();
  } catch (const EVarnikError& error) {
    // Written only when an error is raised. Callers therefore set their variable to 0 first and
    // read a remaining 0 as "nothing raised".
    if (id != nullptr) *id = error.GDError();
    // Checks the category for every test that goes through here. The expectation is not fatal, so
    // the message is still returned and compared.
    EXPECT_EQ(error.ErrorCategorie(), EC_WebService_URL_Error);
    return error.Message();
  }
  return {};
}

TEST_F(RequestParamsTest, DecodesEncodedBlocksInPlaceOfTheirEntry) {
  // A block to be put inside another block: "b=2&" plus this one must yield "b=2" and "d=4", which
  // shows that decoding goes on into nested blocks.
  const std::string inner = ScrambleLinkParams("d=4");
  struct TCase {
    std::vector<std::string> Entries;
    std::string Method;
    std::vector<std::string> Expected;
  };
  // Empty parts vanish ("b=2&&c=3" gives two fields), blanks around a part are cut, and "leer="
  // stays as a field with an empty value. An undecodable entry without "=" is dropped without an
  // error, and malformed percent sequences such as "%zz" stay as they are. In the POST row the
  // block's fields come after the plain "z=9", although the block was sent first. PUT and DELETE
  // yield no fields.
  const std::vector<TCase> cases = {
      {{"a=1", ScrambleLinkParams("b=2&&c=3")}, "GET", {"a=1", "b=2", "c=3"}},
      {{ScrambleLinkParams(" Ort=Köln & x=1 "), "z=9"}, "POST", {"z=9", "Ort=Köln", "x=1"}},
      {{"a=1", ScrambleLinkParams("b=2&" + inner)}, "GET", {"a=1", "b=2", "d=4"}},
      {{"leer=", "a=1"}, "GET", {"leer=", "a=1"}},
      {{"a=1", "!!kaputt"}, "GET", {"a=1"}},
      // Each part percent-decoded after the split: a value keeps its "&" and "=", "+" stays.
      {{ScrambleLinkParams("LAYOUT=L&Query1=A%26LAYOUT%3DX~Param1=Q+5")}, "GET",
       {"LAYOUT=L", "Query1=A&LAYOUT=X~Param1=Q+5"}},
      {{ScrambleLinkParams("A%26B=1&Y=100%&Z=%zz%4&W=%c3%a4")}, "GET", {"A&B=1", "Y=100%", "Z=%zz%4", "W=ä"}},
      // Unencoded, the adapter has decoded the value already: one field too.
      {{"LAYOUT=L", "Query1=A&LAYOUT=X"}, "GET", {"LAYOUT=L", "Query1=A&LAYOUT=X"}},
      {{"a=1", ScrambleLinkParams("b=2")}, "PUT", {}},
      {{"a=1"}, "DELETE", {}},
  };
  for (const TCase& c : cases) {
    const THTTPRequest request = MakeRequest(c.Entries, c.Method);
    // Built directly instead of through Params: only the decoding is of interest, and no site has
    // been configured.
    TRequestParams params(request, FConfig.get());
    params.DecodeRequest();
    // Compares the "name=value" lines as a sequence, so a changed order fails just like a missing
    // field.
    EXPECT_EQ(LinesOf(params.DecodedQueryFields()), c.Expected) << c.Method << " " << request.Query;
  }
}

TEST_F(RequestParamsTest, PutRequestReadsEveryParameterAsEmpty) {
  // The fields are present in the request, but decoding a PUT keeps none of them. Each getter then
  // behaves as if its parameter were absent: Resolution gives 1000, not 300.
  const THTTPRequest request = MakeRequest({"PRJID=ABC", "Resolution=300", "IMAGEONLY=1"}, "PUT");
  const auto params = Params(request);
  EXPECT_EQ(params->ProjectID(), "");
  EXPECT_EQ(params->Resolution(), 1000);
  EXPECT_FALSE(params->ImageOnly());
  EXPECT_EQ(params->ServiceQuery(), "");
}

TEST_F(RequestParamsTest, NumbersFallBackToTheirDefaults) {
  struct TCase {
    std::string Name;
    std::string Value;  // "-" for absent
    std::int32_t Expected;
  };
  // Resolution accepts 200 to 5000 with both ends included, otherwise 1000. Scale and PageNumber
  // need at least 1 and fall back to 100 and 1. LOCID falls back to -1 for anything that isn't a
  // whole number in range: "+12" is read as 12, while "+-12", "1.5" and the overflowing
  // 99999999999 are not accepted. A value outside the range is replaced by the default, not moved
  // to the nearest limit: 5001 gives 1000.
  const std::vector<TCase> cases = {
      {"Resolution", "100", 1000},  {"Resolution", "199", 1000}, {"Resolution", "200", 200},
      {"Resolution", "5000", 5000}, {"Resolution", "5001", 1000}, {"Resolution", "3x", 1000},
      {"Resolution", "-", 1000},    {"Scale", "0", 100},          {"Scale", "1", 1},
      {"Scale", "250", 250},        {"Scale", "", 100},           {"Scale", "-5", 100},
      {"PageNumber", "0", 1},       {"PageNumber", "1", 1},       {"PageNumber", "7", 7},
      {"PageNumber", "sieben", 1},  {"LOCID", "12", 12},          {"LOCID", "-", -1},
      {"LOCID", "1.5", -1},        {"LOCID", "+12", 12},         {"LOCID", "+-12", -1},         {"LOCID", "99999999999", -1},
  };
  for (const TCase& c : cases) {
    // Absent and empty are different inputs: "-" sends no entry at all, while an empty Value sends
    // "Scale=".
    const THTTPRequest request =
        MakeRequest(c.Value == "-" ? std::vector<std::string>{} : std::vector{c.Name + "=" + c.Value});
    const auto params = Params(request);
    // No row expects 0, so a row whose Name matches none of the getters below fails instead of
    // passing unnoticed.
    std::int32_t value = 0;
    if (c.Name == "Resolution") value = params->Resolution();
    if (c.Name == "Scale") value = params->Scale();
    if (c.Name == "PageNumber") value = params->PageNumber();
    if (c.Name == "LOCID") value = params->LOCID();
    EXPECT_EQ(value, c.Expected) << c.Name << "=" << c.Value;
  }
}

TEST_F(RequestParamsTest, ImageTypeCodesAndContentTypes) {
  struct TCase {
    std::string Value;
    std::int32_t Code;
    std::string ContentType;
  };
  // A type may be given by name in either case or by its number. A name selects the higher code of
  // its pair, "JPG" 2 and "PNG" 12, while "1" and "11" reach the lower one; both codes of a pair
  // share a content type. Unknown names, unknown numbers and an empty value all end at 12, so "13"
  // is not an error.
  const std::vector<TCase> cases = {
      {"JPG", 2, "image/jpg"},   {"jpg", 2, "image/jpg"},    {"1", 1, "image/jpg"},
      {"PNG", 12, "image/png"},  {"11", 11, "image/png"},    {"EMF", 22, "image/emf"},
      {"21", 21, "image/emf"},   {"wmf", 32, "image/wmf"},   {"31", 31, "image/wmf"},
      {"PDF", 41, "application/pdf"}, {"41", 41, "application/pdf"},
      {"13", 12, "image/png"},   {"GIF", 12, "image/png"},   {"", 12, "image/png"},
  };
  for (const TCase& c : cases) {
    const auto params = Params(MakeRequest({"ImageType=" + c.Value}));
    EXPECT_EQ(params->ImageType(), c.Code) << c.Value;
    EXPECT_EQ(params->ImageContentType(), c.ContentType) << c.Value;
  }
}

TEST_F(RequestParamsTest, FlagsAndTextParameters) {
  struct TCase {
    std::string Value;
    bool Expected;
  };
  // Only "1" and the word "true" in upper or lower case switch a flag on. "yes" counts as off, as
  // does an empty value.
  for (const TCase& c : std::vector<TCase>{
           {"1", true}, {"TRUE", true}, {"true", true}, {"yes", false}, {"0", false}, {"", false}}) {
    EXPECT_EQ(Params(MakeRequest({"IMAGEONLY=" + c.Value}))->ImageOnly(), c.Expected) << c.Value;
  }
  const auto params = Params(MakeRequest(
      {"prjid=ABC123", "PRJID=second", "Dataformat=CSV", "document=Bericht Ü.pdf", "Thumb=1"}));
  EXPECT_EQ(params->ProjectID(), "ABC123");  // names ignore case, the first entry counts
  EXPECT_EQ(params->DataFormat(), "CSV");
  EXPECT_EQ(params->DocumentName(), "Bericht Ü.pdf");
  EXPECT_TRUE(params->Thumb());
  EXPECT_FALSE(params->PageCountOnly());
  EXPECT_EQ(params->MapName(), "");
  // The query text keeps both project entries, their spelling and their order, although the getter
  // uses only the first. It is not percent-encoded here, unlike the ServiceQuery line of the
  // parameter text.
  EXPECT_EQ(params->ServiceQuery(),
            "prjid=ABC123&PRJID=second&Dataformat=CSV&document=Bericht Ü.pdf&Thumb=1");
}

TEST_F(RequestParamsTest, SelectsTheWebSite) {
  TGClass_VarnikConfigWebSite* first = AddSite("Bohrportal");
  first->SetDBAlias("Bohrungen");
  first->SetDBUser("leser");
  first->SetDBPassWD("Geheim-Passwört");

  // One site: selected without a parameter.
  auto params = Params(MakeRequest({}));
  // Fatal, because the checks that follow only make sense with a selected site.
  ASSERT_TRUE(params->WebSiteInfoOK());
  EXPECT_EQ(params->WebSiteInfo(), first);
  EXPECT_EQ(params->DatabaseName(), "Bohrungen");
  EXPECT_EQ(params->UserName(), "leser");
  EXPECT_EQ(params->Password(), "Geheim-Passwört");
  EXPECT_EQ(params->PortalNb(), 1);

  // From here on two sites exist, so a request without a parameter no longer selects one. That
  // alone is not an error: WebSiteInfo is null and nothing is raised.
  TGClass_VarnikConfigWebSite* second = AddSite("Meßnetz");
  struct TCase {
    std::vector<std::string> Entries;
    TGClass_VarnikConfigWebSite* Expected;
    std::string Error;
  };
  // A numeric PORTAL decides before WEBSITE is considered, and a number outside 1 to 2 raises. A
  // PORTAL that is no number is passed over, so "abc" leaves the choice to WEBSITE. Site names are
  // compared with regard to case: "bohrportal" doesn't find "Bohrportal".
  const std::vector<TCase> cases = {
      {{}, nullptr, ""},
      {{"PORTAL=2"}, second, ""},
      {{"PORTAL=1", "WEBSITE=Meßnetz"}, first, ""},
      {{"PORTAL=abc", "WEBSITE=Meßnetz"}, second, ""},
      {{"WEBSITE=Bohrportal"}, first, ""},
      {{"PORTAL=0"}, nullptr, "The requested site 0 does not exist."},
      {{"PORTAL=3"}, nullptr, "The requested site 3 does not exist."},
      {{"WEBSITE=bohrportal"}, nullptr, "The requested site bohrportal does not exist."},
  };
  for (const TCase& c : cases) {
    const THTTPRequest request = MakeRequest(c.Entries);
    // Not built through Params, since an error raised there would leave no object. Here the object
    // survives, and its selection can be examined after the failure.
    TRequestParams selection(request, FConfig.get());
    selection.DecodeRequest();
    std::uint16_t id = 0;
    EXPECT_EQ(RaisedMessage([&] { selection.PrepareWebSiteInfo(false); }, &id), c.Error)
        << request.Query;
    if (!c.Error.empty()) {
      // The same id covers an unknown number and an unknown name; only the text in the message
      // differs.
      EXPECT_EQ(id, 8146);
    }
    // After a failed selection the pointer has to be null, so that no site remains half chosen.
    EXPECT_EQ(selection.WebSiteInfo(), c.Expected) << request.Query;
  }
  params = Params(MakeRequest({"PORTAL=2"}));
  EXPECT_EQ(params->PortalNb(), 2);
  // The second site has no alias of its own, so the result is empty. The first site's "Bohrungen"
  // must not show through.
  EXPECT_EQ(params->DatabaseName(), "");
  // With two sites and no parameter, 0 stands for "no site", which is why valid numbers start at
  // 1.
  EXPECT_EQ(Params(MakeRequest({}))->PortalNb(), 0);
}

TEST_F(RequestParamsTest, PrefixListsKeepWholeEntriesInOrder) {
  // The prefixes match in any case. "Quer=x" is too short for the query prefix, and the bare
  // "QLConfig", with neither suffix nor value, is not listed among the quick settings.
  const auto params = Params(MakeRequest({"ObjectID1=P1", "QueryName=Tiefe", "qlconfig1=a=b",
                                          "objectid2=P2", "Quer=x", "QLConfig"}));
  EXPECT_EQ(LinesOf(params->VarnikObjectIDs()), (std::vector<std::string>{"ObjectID1=P1", "objectid2=P2"}));
  EXPECT_EQ(LinesOf(params->VarnikQueryParams()), (std::vector<std::string>{"QueryName=Tiefe"}));
  // The value itself contains "=", so this also shows that an entry is kept complete behind its
  // first "=".
  EXPECT_EQ(LinesOf(params->VarnikQuickSettings()), (std::vector<std::string>{"qlconfig1=a=b"}));
  EXPECT_TRUE(params->HasVarnikObjectIDs());
  EXPECT_TRUE(params->HasVarnikQueryParams());
  EXPECT_TRUE(params->HasVarnikQuickSettings());
  const auto empty = Params(MakeRequest({"a=1"}));
  EXPECT_FALSE(empty->HasVarnikObjectIDs());
  EXPECT_FALSE(empty->HasVarnikQueryParams());
  EXPECT_FALSE(empty->HasVarnikQuickSettings());
}

// Fixture with one site, two configured layouts and a set of files on disk. A name can thus be
// resolved in two ways, through the configuration or as a file in the site's root, and the portal
// flag decides whether the second way is open.
class RequestLayoutTest : public RequestParamsTest {
 protected:
  RequestLayoutTest() {
    FSite = AddSite("Bohrportal");
    // The fixture creates no file at the two configured paths: a configured layout is returned
    // with its file name as entered, whether or not the file is there.
    FStart = AddLayout(*FSite, "Übersicht", "C:\\Layouts\\uebersicht.vlo");
    AddLayout(*FSite, "Liste", "C:\\Layouts\\liste.vlc");
    WriteBytes("site/abc.vlo", "layout");
    WriteBytes("site/abc.vlc", "collection");
    WriteBytes("site/Bericht.VLC", "collection");
    // This file exists so that refusing "sub/abc" proves a rule about the name and not merely a
    // missing file.
    WriteBytes("site/sub/abc.vlo", "layout");
    // Existing files whose names hold control characters: a request names them in vain.
    WriteBytes("site/ab\tc.vlo", "layout");
    WriteBytes("site/ab\tc.vlc", "collection");
    WriteBytes("site/abc\x7f.vlo", "layout");
    // Outside the site's root: existing, yet never reachable from a request.
    WriteBytes("outside.vlo", "layout");
    WriteBytes("outside.vlc", "collection");
  }
  // The temporary folder is known only at run time, so the tables write "<root>" and the loops
  // insert this value.
  std::string Root() const { return FSite->GetWebSiteRoot(); }

  TGClass_VarnikConfigWebSite* FSite = nullptr;
  TGClass_VarnikConfigWebLayout* FStart = nullptr;
};

TEST_F(RequestLayoutTest, ResolvesTheLayoutOfTheRequest) {
  struct TCase {
    std::string Value;  // "-" for absent
    bool Portal;
    std::string FileName;  // empty: raises
    std::uint16_t Error;
  };
  // Configured layouts are found without regard to case, including "Ü" and "ü", and with either
  // flag value. Files in the root count only with the portal flag. "../site/abc" is refused
  // although it leads back to an existing file inside the root: the name is judged, not the place
  // it ends up at. Error 8511 means a layout that can't be resolved, 8510 that none was named and
  // no start layout exists.
  const std::vector<TCase> cases = {
      {"übersicht", false, "C:\\Layouts\\uebersicht.vlo", 0},
      {"ÜBERSICHT", true, "C:\\Layouts\\uebersicht.vlo", 0},
      {"abc", false, "", 8511},
      {"abc", true, "<root>abc.vlo", 0},
      {"ABC", true, "<root>ABC.vlo", 0},
      {"fehlt", true, "", 8511},
      {"sub/abc", true, "", 8511},
      {"sub\\abc", true, "", 8511},
      {"../outside", true, "", 8511},
      {"../site/abc", true, "", 8511},
      {"..", true, "", 8511},
      {"C:abc", true, "", 8511},
      {"ab\tc", true, "", 8511},
      {"abc\x7f", true, "", 8511},
      {"-", false, "", 8510},
  };
  for (const TCase& c : cases) {
    const THTTPRequest request = MakeRequest(c.Value == "-" ? std::vector<std::string>{}
                                                            : std::vector{"LAYOUT=" + c.Value});
    const auto params = Params(request, c.Portal);
    std::uint16_t id = 0;
    std::string fileName;
    // The message is ignored here. On an error the assignment never happens, so fileName stays
    // empty and matches the rows that expect a raise.
    RaisedMessage([&] { fileName = params->Layout()->FileName(); }, &id);
    std::string expected = c.FileName;
    // "<root>" is six characters long: "<root>abc.vlo" becomes the root followed by "abc.vlo".
    if (expected.rfind("<root>", 0) == 0) expected = Root() + expected.substr(6);
    EXPECT_EQ(fileName, expected) << c.Value;
    EXPECT_EQ(id, c.Error) << c.Value;
  }
  EXPECT_EQ(FSite->GetLayouts()->Count(), 2) << "a request never changes the configuration";

  // Set only after the loop, because the row without a LAYOUT expects 8510 and would otherwise
  // receive this layout.
  FStart->SetIsStartLayout(true);
  EXPECT_EQ(Params(MakeRequest({}))->Layout(), FStart);
}

TEST_F(RequestLayoutTest, RequestLayoutBelongsToTheRequestAndIsReused) {
  const auto params = Params(MakeRequest({"LAYOUT=abc"}), true);
  // "abc" is not configured but exists as a file, so the object is made for this request. It is
  // used only while params is alive.
  TGClass_VarnikConfigWebLayout* layout = params->Layout();
  EXPECT_EQ(layout->URLName(), "abc");
  // A second call must return the same object; otherwise pointers from earlier calls would no
  // longer agree with later ones.
  EXPECT_EQ(params->Layout(), layout);
  EXPECT_EQ(FSite->GetLayouts()->Count(), 2);
  // The next request of the same site finds nothing left behind.
  EXPECT_EQ(RaisedMessage([&] { Params(MakeRequest({"LAYOUT=abc"}), false)->Layout(); }),
            "The requested layout [abc] has not been configured for the website.");
}

TEST_F(RequestLayoutTest, LayoutNeedsAWebSite) {
  // Params itself still succeeds with no site selected. The error appears only when a layout or
  // layout list is asked for.
  AddSite("Meßnetz");  // two sites: none selected without a parameter
  std::uint16_t id = 0;
  EXPECT_EQ(RaisedMessage([&] { Params(MakeRequest({"LAYOUT=abc"}))->Layout(); }, &id),
            "The server request does not specify a site.");
  EXPECT_EQ(id, 8159);
  EXPECT_EQ(RaisedMessage([&] { Params(MakeRequest({"LAYOUTLIST=Liste"}))->LayoutListName(); }),
            "The server request does not specify a site.");
  // With PORTAL=1 a site is selected, so the complaint moves on to the missing layout; the fixture
  // marks no start layout.
  EXPECT_EQ(RaisedMessage([&] { Params(MakeRequest({"PORTAL=1"}))->Layout(); }),
            "In the request there are no details for the chosen layout. A starting layout for "
            "the website has also not been specified.");
}

TEST_F(RequestLayoutTest, ResolvesTheLayoutCollection) {
  struct TCase {
    std::string Value;
    bool Portal;
    std::string FileName;  // empty: raises 8511
  };
  // Configured collections are compared with regard to case, unlike layouts: "liste" doesn't find
  // "Liste". In the root, case doesn't matter, and the result is the requested name plus ".VLC":
  // the file "abc.vlc" is reported as "abc.VLC".
  const std::vector<TCase> cases = {
      {"Liste", false, "C:\\Layouts\\liste.vlc"},
      {"liste", false, ""},
      {"abc", false, ""},
      {"abc", true, "<root>abc.VLC"},
      {"Bericht", true, "<root>Bericht.VLC"},
      {"sub/abc", true, ""},
      {"../outside", true, ""},
      {"ab\tc", true, ""},
      {"fehlt", true, ""},
      {"", true, ""},
  };
  for (const TCase& c : cases) {
    const auto params = Params(MakeRequest({"LAYOUTLIST=" + c.Value}), c.Portal);
    std::uint16_t id = 0;
    std::string fileName;
    const std::string message = RaisedMessage([&] { fileName = params->LayoutListName(); }, &id);
    std::string expected = c.FileName;
    if (expected.rfind("<root>", 0) == 0) expected = Root() + expected.substr(6);
    EXPECT_EQ(fileName, expected) << c.Value;
    if (expected.empty()) {
      EXPECT_EQ(id, 8511) << c.Value;
      // The value is repeated as it was sent, so an empty LAYOUTLIST gives "[]" in the message.
      EXPECT_EQ(message, "The requested layout [" + c.Value + "] has not been configured for the website.");
    }
  }
  EXPECT_EQ(FSite->GetLayouts()->Count(), 2);
}

TEST_F(RequestLayoutTest, ParameterTextOfAPortalImage) {
  FSite->SetDBAlias("Bohrungen");
  FSite->SetDBUser("leser");
  FSite->SetDBPassWD("Geheim-Passwört");
  FSite->SetTmpFileFolder("/tmp/varnik");
  FSite->SetEnableSQLLog(true);
  FSite->SetEncodeURL(false);
  // Covers nearly every section at once. Scale=0 counts as no scale, and together with the quick
  // setting QLConfigA it leaves no Scale line in the text, though the query line still carries it.
  const auto params = Params(MakeRequest({"PRJID=ABC123", "LAYOUT=übersicht", "Scale=0",
                                          "VERSION=V2", "ImageType=PDF", "Resolution=300",
                                          "ObjectID2=P2", "QueryTiefe=5", "QLConfigA=x",
                                          "IMAGEONLY=1", "Dataformat=CSV"}));
  const std::string text =
      params->ToCOMIniParameterString("ProducePortalImage", "http://srv/", "/tmp/a.pdf", true);
  // Names and values percent-encoded, so a page-change link splits it into the same fields.
  const std::string query =
      "PRJID=ABC123&LAYOUT=%C3%BCbersicht&Scale=0&VERSION=V2&ImageType=PDF&Resolution=300&"
      "ObjectID2=P2&QueryTiefe=5&QLConfigA=x&IMAGEONLY=1&Dataformat=CSV";
  // Compared as a whole, so the order of sections and keys is fixed too. The text holds resolved
  // values: LAYOUT is the file name, "PDF" has become 41, and PRJID appears as the key ObjectID1
  // ahead of the request's own ObjectID2. The database section names the user but has no password
  // line.
  EXPECT_EQ(text,
            "[Params]\r\n"
            "EXECUTE=ProducePortalImage\r\n"
            "Service=http://srv/\r\n"
            "ServiceQuery=" + query + "\r\n"
            "PORTAL=1\r\n"
            "PageNumber=1\r\n"
            "LAYOUT=C:\\Layouts\\uebersicht.vlo\r\n"
            "VersionName=V2\r\n"
            "RESULTTYPE=PageCount\r\n"
            "TempFileName=/tmp/a.pdf\r\n"
            "Dataformat=CSV\r\n"
            "TempFileFolder=/tmp/varnik\r\n"
            "IMAGEONLY=1\r\n"
            "SQLLog=1\r\n"
            "EncodeURL=0\r\n"
            "\r\n"
            "[Objects]\r\n"
            "Name=Bohrungen\r\n"
            "ObjectID1=ABC12300-1???000\r\n"
            "ObjectID2=P2\r\n"
            "\r\n"
            "[Image]\r\n"
            "ImageType=41\r\n"
            "Resolution=300\r\n"
            "\r\n"
            "[Database]\r\n"
            "Name=Bohrungen\r\n"
            "Username=leser\r\n"
            "\r\n"
            "[QueryParams]\r\n"
            "QueryTiefe=5\r\n"
            "\r\n"
            "[QLConfigs]\r\n"
            "QLConfigA=x\r\n"
            "\r\n");
  // Searches the entire text, so the password must not turn up under another key either.
  EXPECT_EQ(text.find("Geheim"), std::string::npos);
}

// The typed request holds what its ini text reads back as, with what the text cannot tell: the
// location as PRJID and LOCID, and whether the request named its scale.
TEST_F(RequestLayoutTest, TheTypedRequestIsItsTextReadBack) {
  FSite->SetDBAlias("Bohrungen");
  // Each list mixes inputs that the text alters: blanks at the ends, a line break inside a value,
  // keys differing only in case, and numbers that fall back to defaults. The typed request must
  // have made the same changes.
  const std::vector<std::vector<std::string>> requests = {
      {"LAYOUT=übersicht", "PRJID=ABC123", "LOCID=7", "Scale=250", "ImageType=PDF", "ObjectID1=P1", "ObjectID2= P2 ", "querya=2",
       "QueryA =1"},
      {"LAYOUT=übersicht", "PRJID= ABC ", "QLConfig1=447~Param1=50", "qlconfig1=448", "Resolution=100", "VERSION=V\r\n2"},
      {"LAYOUT=übersicht", "LOCID=x", "PageNumber=-3", "IMAGEONLY=True", "DOCUMENT= a.png "},
  };
  for (const std::vector<std::string>& entries : requests) {
    const auto params = Params(MakeRequest(entries));
    const TPortalRequest typed = params->PortalRequest("ProducePortalImage", "u", "/tmp/a.png", false);
    // Same arguments as for the typed request, so any difference comes from writing and reading
    // the text.
    TPortalRequest back = PortalRequestFromIniText(params->ToCOMIniParameterString("ProducePortalImage", "u", "/tmp/a.png", false));
    // Taken over from the typed request, as the text has no place for it; the comparison of all
    // fields would fail otherwise.
    back.ScaleNamed = typed.ScaleNamed;
    // The keys must agree as text before the next line overwrites them. Without this check,
    // copying them would hide a real difference.
    ASSERT_EQ(back.ObjectIDTexts(), typed.ObjectIDTexts()) << testing::PrintToString(entries);
    back.ObjectKeys = typed.ObjectKeys;
    EXPECT_EQ(back, typed) << testing::PrintToString(entries);
  }
  const TPortalRequest first = Params(MakeRequest(requests[0]))->PortalRequest("ProducePortalImage", "u");
  EXPECT_TRUE(first.ScaleNamed);
  EXPECT_EQ(first.Scale, 250);
  EXPECT_EQ(first.ObjectIDTexts(), (std::vector<std::string>{"P1", "P2"}));  // the request's own ObjectID1 wins
  const TPortalRequest second = Params(MakeRequest(requests[1]))->PortalRequest("ProducePortalImage", "u");
  EXPECT_FALSE(second.ScaleNamed);
  // No scale was named and quick settings are present, so 0 stands for "none" instead of the
  // default 100.
  EXPECT_EQ(second.Scale, 0);
  ASSERT_EQ(second.ObjectKeys.size(), 1u);
  EXPECT_TRUE(second.ObjectKeys[0].IsLocation);
  // PRJID was sent as " ABC ". Its trailing blank ends up inside the key and stays, while the
  // leading one stands at the end of the whole text and is cut.
  EXPECT_EQ(second.ObjectKeys[0].Text(), "ABC 00-1???000");
  // The request asked for 100, which lies below the minimum of 200.
  EXPECT_EQ(second.Resolution, 1000);
  // "QLConfig1" and "qlconfig1" are one key. The later entry wins with both its value and its
  // spelling.
  EXPECT_EQ(second.QuickSettings, (std::vector<TPortalNamedValue>{{"qlconfig1", "448"}}));
}

// The picture's scale: the request's own always; the default only without quick settings, which
// it would undo (the binding sets it after them); never for a portal page.
TEST_F(RequestLayoutTest, TheScaleOfThePictureGivesWayToQuickSettings) {
  struct TCase {
    std::string Method;
    std::vector<std::string> Entries;
    std::string Scale;  // empty: no "Scale" entry
  };
  // "Scale=0" and "Scale=abc" are treated as if no scale had been named: the default 100 appears
  // without quick settings and nothing with them. A valid 250 stays in either case, but a page
  // never gets the entry.
  const std::vector<TCase> cases = {
      {"ProducePortalImage", {}, "100"},
      {"ProducePortalImage", {"Scale=abc"}, "100"},
      {"ProducePortalImage", {"Scale=250"}, "250"},
      {"ProducePortalImage", {"QLConfig1=447~Param1=50"}, ""},
      {"ProducePortalImage", {"Scale=0", "QLConfig1=447~Param1=50"}, ""},
      {"ProducePortalImage", {"Scale=250", "QLConfig1=447~Param1=50"}, "250"},
      {"ProducePortalPage", {"Scale=250"}, ""},
      {"ProducePortalPage", {"QLConfig1=447~Param1=50"}, ""},
  };
  for (const TCase& c : cases) {
    // The layout comes first in every row, since these methods are tested with a resolvable
    // layout.
    std::vector<std::string> entries = {"LAYOUT=übersicht"};
    entries.insert(entries.end(), c.Entries.begin(), c.Entries.end());
    const std::string text = Params(MakeRequest(entries))->ToCOMIniParameterString(c.Method, "u");
    TExtMemIniFile ini;
    ini.SetStringsFromString(text);
    const std::string trace = c.Method + " " + testing::PrintToString(c.Entries);
    // The empty default makes a missing entry read as "", which is how the table marks it.
    EXPECT_EQ(ini.ReadString("Params", "Scale", ""), c.Scale) << trace;
    // The quick settings travel either way.
    const bool quick = c.Entries.size() > 0 && c.Entries.back().starts_with("QLConfig1");
    EXPECT_EQ(ini.ReadString("QLConfigs", "QLConfig1", ""), quick ? "447~Param1=50" : "") << trace;
  }
}

TEST_F(RequestLayoutTest, ParameterTextOfOtherMethods) {
  struct TCase {
    std::string Method;
    std::vector<std::string> Entries;
    std::string Query;
    std::string Expected;
  };
  // "%M" and "%Q" are placeholders filled in by the loop; the number is 1 because the only site is
  // selected by itself.
  const std::string head = "[Params]\r\nEXECUTE=%M\r\nService=u\r\nServiceQuery=%Q\r\nPORTAL=1\r\n";
  // Each method adds only its own lines: GetMap writes no object section even with LOCID and PRJID
  // given. The method name is recognised in any case, yet EXECUTE repeats it as passed,
  // "produceportalreport". A document name is encoded in the query line but plain in its own
  // section.
  const std::vector<TCase> cases = {
      {"GetMap", {"LOCID=7", "PRJID=P"}, "LOCID=7&PRJID=P", "PageNumber=1\r\n"},
      {"ProducePortalDocument", {"DOCUMENT=Bild ä.png"}, "DOCUMENT=Bild%20%C3%A4.png",
       "PageNumber=1\r\n\r\n[DOCUMENT]\r\nName=Bild ä.png\r\n"},
      {"produceportalreport", {"LAYOUT=abc", "LAYOUTLIST=Liste", "REPORTNAME=Schichten", "PageNumber=3"},
       "LAYOUT=abc&LAYOUTLIST=Liste&REPORTNAME=Schichten&PageNumber=3",
       "PageNumber=3\r\nLAYOUT=<root>abc.vlo\r\nLAYOUTLIST=C:\\Layouts\\liste.vlc\r\n"
       "REPORTNAME=Schichten\r\n"},
  };
  for (const TCase& c : cases) {
    const auto params = Params(MakeRequest(c.Entries), true);
    std::string expected = head;
    expected.replace(expected.find("%M"), 2, c.Method);
    expected.replace(expected.find("%Q"), 2, c.Query);
    expected += c.Expected;
    if (const std::size_t root = expected.find("<root>"); root != std::string::npos)
      expected.replace(root, 6, Root());
    // In these cases the database section closes the text even though alias and user are unset;
    // its keys are then written with empty values.
    expected += "\r\n[Database]\r\nName=\r\nUsername=\r\n\r\n";
    EXPECT_EQ(params->ToCOMIniParameterString(c.Method, "u"), expected) << c.Method;
  }
}

TEST_F(RequestLayoutTest, LineBreaksCannotAddSectionsOrKeys) {
  // The adapter delivers decoded values: real line breaks reach the fields.
  THTTPRequest request = MakeRequest({"ObjectID2=P2"});
  // Added directly to the fields, so the line breaks arrive as the adapter would deliver them.
  request.QueryFields.emplace_back("Dataformat", "CSV\r\n[Database]\r\nPassword=x");
  request.QueryFields[0].second = "P2\n[Params]\nEXECUTE=Böse";
  const auto injected = Params(request, true);
  const std::string text = injected->ToCOMIniParameterString("GetMap", "u");
  // Each line break character becomes one blank: "\r\n" leaves two, the single "\n" of the other
  // field one. The whole value therefore stays on its own line.
  EXPECT_NE(text.find("Dataformat=CSV  [Database]  Password=x\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("ObjectID2=P2 [Params] EXECUTE=Böse\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("EXECUTE=GetMap\r\n"), std::string::npos);
  // The words may appear within a value, but not at the start of a line, where they would be read
  // as a key.
  EXPECT_EQ(text.find("\r\nPassword="), std::string::npos);
  EXPECT_EQ(text.find("\nEXECUTE=Böse"), std::string::npos);
}

TEST_F(RequestLayoutTest, KeysThatReadTheSameAreOneEntry) {
  // Names that differ in case or in blanks at their ends read back as one key: the later
  // value replaces the earlier, wherever the blank stands.
  const std::vector<std::vector<std::string>> requests = {
      {"querya=2", "QueryA =1"}, {"QueryA =2", "querya=1"}, {"Querya\r=2", "QUERYA=1"}};
  for (const std::vector<std::string>& entries : requests) {
    const std::string text = Params(MakeRequest(entries), true)->ToCOMIniParameterString("GetMap", "u");
    // Reads the text back with the ini class, because what counts is how many keys a reader sees,
    // not how the lines look.
    TExtMemIniFile ini;
    ini.SetStringsFromString(text);
    TStringList keys;
    ini.ReadSection("QueryParams", keys);
    EXPECT_EQ(keys.Count(), 1) << text;
    // In the third request the name ends in a carriage return, which is dropped like a blank, so
    // "Querya\r=2" gives way to "QUERYA=1".
    EXPECT_EQ(ini.ReadString("QueryParams", "QueryA", ""), "1") << text;
  }
}

}  // namespace
}  // namespace varnik
