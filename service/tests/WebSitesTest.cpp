// Web sites, web layouts and web apps: defaults and GUIDs, the CSV settings, the exclusive flags,
// the web-site root, the JSON forms, new layouts from a request and the layouts' graphics.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/app/LocalizeStrings.h"
#include "core/app/UsersAndGroups.h"
#include "core/util/VarnikError.h"
#include "core/app/VarnikConfig.h"
#include "core/util/ClassStream.h"
#include "core/util/StreamIdentifiers.h"
#include "core/text/Identifiers.h"
#include "core/tests/support/TestSupport.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicClasses.h"
#include "graphics/styles/StyleClasses.h"
#include "service/data/CSVOutputSettings.h"
#include "service/data/WebSites.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// The web-site classes and the graphic document, which the layouts load their files into.
void ProvideWebSiteAndGraphicClasses() {
  ProvideWebSiteClasses();
  ProvideStyleClasses();
  ProvideGraphicClasses();
}

// Every test starts with a fresh temporary folder, the English message table and an empty root
// collection. The sites and layouts added through the helpers hang below FSites, so the raw
// pointers the tests hold are borrowed and no test frees them.
class WebSitesTest : public TTempFolderTest {
 protected:
  // The constructor body runs after the member initialisers, so FSites already exists when this
  // line is reached. Anything that depends on this registration must not move into a member
  // initialiser.
  WebSitesTest() : TTempFolderTest("websites") { RegisterCoreClassesOnce(&ProvideWebSiteAndGraphicClasses); }

  // Creates the site inside FSites and returns the pointer the collection hands out. The static
  // cast holds because the class passed in is the very class cast to.
  TGClass_VarnikConfigWebSite* AddSite(std::string_view name) {
    auto* site = static_cast<TGClass_VarnikConfigWebSite*>(
        FSites->AddClassToCollection(TGClass_VarnikConfigWebSite::StaticVarnikClass()));
    site->SetName(name);
    return site;
  }
  // Sets the name but no file name, so a test that needs a graphic has to call SetFileName itself.
  // An empty name is allowed and makes the layout show its fallback name.
  static TGClass_VarnikConfigWebLayout* AddLayout(TGClass_VarnikConfigWebSite& site,
                                                  std::string_view name) {
    auto* layout = static_cast<TGClass_VarnikConfigWebLayout*>(
        site.GetLayouts()->AddClassToCollection(
            TGClass_VarnikConfigWebLayout::StaticVarnikClass()));
    layout->SetURLName(name);
    return layout;
  }

  // Fixes the language of the texts compared literally below, such as "untitled", "CSV export" and
  // "App page". Declared before FSites, it is destroyed after it.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_VarnikConfigWebSites> FSites =
      TG_Varnik::CreateRoot<TGClass_VarnikConfigWebSites>();
};

TEST_F(WebSitesTest, NewWebSiteHasItsDefaultsAndAFreshGUID) {
  TGClass_VarnikConfigWebSite* site = AddSite("Bohrportal");
  // The second site is there to prove that each creation makes its own GUID and does not hand out
  // a shared one.
  TGClass_VarnikConfigWebSite* other = AddSite("Messnetz");
  EXPECT_TRUE(site->EncodeURL());
  EXPECT_FALSE(site->EnableSQLLog());
  EXPECT_FALSE(site->IsDefaultWebsite());
  EXPECT_TRUE(IsGUIDText(site->GetGUID()));
  // The stored form starts with the opening brace, which is checked here apart from the general
  // GUID test.
  EXPECT_EQ(site->GetGUID().front(), '{');
  EXPECT_NE(site->GetGUID(), other->GetGUID());
  ASSERT_NE(site->GetLayouts(), nullptr);
  EXPECT_EQ(site->GetLayouts()->Count(), 0);
  ASSERT_NE(site->GetCSV_OutputSettings(), nullptr);
  // The same class ID appears as a plain number in the raw records of the CSV tests, so a change
  // here has to be followed there.
  EXPECT_EQ(site->GetCSV_OutputSettings()->GetVarnikClassRegGUID(), 1529);
  ASSERT_NE(site->GetUserRestrictions(), nullptr);
  EXPECT_FALSE(site->GetUserRestrictions()->RestrictionsEnabled());
  ASSERT_NE(site->GetDescriptionLocalizeStrings(), nullptr);
  EXPECT_EQ(site->GetUserClassName(), "Bohrportal");

  // With no name set, the layout's display name falls back to "untitled", while the site above
  // shows the name it was given.
  TGClass_VarnikConfigWebLayout* layout = AddLayout(*site, "");
  EXPECT_TRUE(IsGUIDText(layout->GetGUID()));
  EXPECT_FALSE(layout->IsStartLayout());
  EXPECT_EQ(layout->GetUserClassName(), "untitled");
  ASSERT_NE(layout->GetUserRestrictions(), nullptr);
}

// Creating an object gives it a fresh GUID. Loading and copying also create objects, so this test
// guards that the stored GUID replaces the fresh one at both levels, site and layout.
TEST_F(WebSitesTest, CopiesAndTheClassStreamKeepTheStoredGUIDs) {
  TGClass_VarnikConfigWebSite* site = AddSite("Bohrportal");
  site->SetDBPassWD("Geheim-Passwört");
  // Both GUIDs are kept as string copies, so the later comparisons do not depend on the objects
  // they came from.
  const std::string siteGUID = site->GetGUID();
  const std::string layoutGUID = AddLayout(*site, "Übersicht")->GetGUID();

  auto loaded = StreamRoundTrip(*FSites);
  ASSERT_NE(loaded->WebSite(0), nullptr);
  EXPECT_EQ(loaded->WebSite(0)->GetGUID(), siteGUID);
  // The class stream carries the password, umlaut included. That is the difference to the JSON
  // forms, which leave it out.
  EXPECT_EQ(loaded->WebSite(0)->DBPassWD(), "Geheim-Passwört");
  EXPECT_EQ(loaded->WebSite(0)->GetLayouts()->Layout(0)->GetGUID(), layoutGUID);

  // The copy goes into the same collection, so from here on FSites holds two sites with the same
  // GUID. A GUID therefore identifies the stored site, not one object in memory.
  auto* copy = static_cast<TGClass_VarnikConfigWebSite*>(FSites->AddClassCopyToCollection(site));
  EXPECT_EQ(copy->GetGUID(), siteGUID);
  EXPECT_EQ(copy->GetLayouts()->Layout(0)->GetGUID(), layoutGUID);
}

// The CSV answers rely on the settings' items being in the stored site, not just on the
// defaults a loader would give them.
TEST_F(WebSitesTest, ANewWebSiteStoresItsCSVSettingsWithTheirDefaults) {
  TGClass_CSV_OutputSettings* csv = AddSite("Bohrportal")->GetCSV_OutputSettings();
  ASSERT_NE(csv, nullptr);
  // The default delimiter is one double quote character, and the separator is a comma.
  EXPECT_EQ(csv->Delimiter(), "\"");
  EXPECT_EQ(csv->Separator(), ",");
  EXPECT_EQ(csv->GetUserClassName(), "CSV export");

  std::vector<std::uint8_t> stored;
  StreamRoundTrip(*FSites, &stored);
  // Builds the exact bytes the settings must have inside the site: the object head with its
  // identifier, class ID 1529 and an item count of 2, followed by the two texts. The order of the
  // texts counts, because the record is compared as one run of bytes.
  TRecordWriter record;
  record.Object(TGClass_VarnikConfigWebSite::CSV_OutputSettingsIdent, 1529, 2)
      .Text(TGClass_CSV_OutputSettings::DelimiterIdent, "\"")
      .Text(TGClass_CSV_OutputSettings::SeparatorIdent, ",");
  const std::vector<std::uint8_t> expected = record.Result();
  // Reading the values back could not tell a stored default from one filled in by the loader, so
  // the test looks for the record in the stored bytes themselves.
  EXPECT_NE(std::search(stored.begin(), stored.end(), expected.begin(), expected.end()),
            stored.end());
}

TEST_F(WebSitesTest, StoredCSVSettingsRoundTripAndAnEmptyStoredObjectTakesTheDefaults) {
  struct Case {
    std::string Delimiter, Separator;
  };
  // The pair of empty strings matters most: a value set to empty has to come back empty and not
  // turn into the default. The others cover a control character and a delimiter of more than one
  // byte.
  const std::vector<Case> cases{{"'", ";"}, {"", ""}, {"\"", "\t"}, {"«", "|"}};
  // All four sites go into one stream, and site i holds case i. The loop after loading relies on
  // this order.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    TGClass_CSV_OutputSettings* csv = AddSite("Site " + std::to_string(i))->GetCSV_OutputSettings();
    csv->SetDelimiter(cases[i].Delimiter);
    csv->SetSeparator(cases[i].Separator);
  }
  std::vector<std::uint8_t> stored;
  auto loaded = StreamRoundTrip(*FSites, &stored);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    const TGClass_CSV_OutputSettings* csv =
        loaded->WebSite(static_cast<std::int32_t>(i))->GetCSV_OutputSettings();
    ASSERT_NE(csv, nullptr);
    EXPECT_EQ(csv->Delimiter(), cases[i].Delimiter);
    EXPECT_EQ(csv->Separator(), cases[i].Separator);
  }

  // A site stored while the settings had no items: the empty object loads with the defaults.
  TRecordWriter full;
  // These are the bytes of case 0, delimiter ' and separator ;, so the search below finds the
  // settings of the first site.
  full.Object(TGClass_VarnikConfigWebSite::CSV_OutputSettingsIdent, 1529, 2)
      .Text(TGClass_CSV_OutputSettings::DelimiterIdent, "'")
      .Text(TGClass_CSV_OutputSettings::SeparatorIdent, ";");
  // The same object head with an item count of 0 and nothing after it.
  TRecordWriter empty;
  empty.Object(TGClass_VarnikConfigWebSite::CSV_OutputSettingsIdent, 1529, 0);
  const std::vector<std::uint8_t> fullRecord = full.Result();
  const std::vector<std::uint8_t> emptyRecord = empty.Result();
  auto at = std::search(stored.begin(), stored.end(), fullRecord.begin(), fullRecord.end());
  ASSERT_NE(at, stored.end());
  // Erasing invalidates the old iterator, so the one returned is kept. It points to the gap where
  // the record stood, which is where the empty object has to go.
  at = stored.erase(at, at + static_cast<std::ptrdiff_t>(fullRecord.size()));
  // The object is replaced and not removed, so the site still has the number of items its own head
  // announces.
  stored.insert(at, emptyRecord.begin(), emptyRecord.end());
  auto sites = TG_Varnik::CreateRoot<TGClass_VarnikConfigWebSites>();
  TVarnikStream in(stored);
  sites->LoadVarnikClassFromStream(in);
  EXPECT_EQ(sites->WebSite(0)->GetCSV_OutputSettings()->Delimiter(), "\"");
  EXPECT_EQ(sites->WebSite(0)->GetCSV_OutputSettings()->Separator(), ",");
  // Site 1 was stored with an empty separator and keeps it. A missing item takes the default, a
  // stored empty text does not.
  EXPECT_EQ(sites->WebSite(1)->GetCSV_OutputSettings()->Separator(), "");
}

TEST_F(WebSitesTest, DefaultWebsiteIsTheFirstMarkedAndSettingOneClearsTheOthers) {
  TGClass_VarnikConfigWebSite* first = AddSite("Eins");
  TGClass_VarnikConfigWebSite* second = AddSite("Zwei");
  TGClass_VarnikConfigWebSite* third = AddSite("Drei");
  // Without a marked site there is no default. The first site in the collection is not taken in
  // its place.
  EXPECT_EQ(FSites->GetDefaultWebsite(), nullptr);
  // As a stored file may hold them: two marked, bypassing the exclusive setter.
  second->SetPVBoolean(TGClass_VarnikConfigWebSite::IsDefaultWebsiteIdent, true);
  // Now the second and the third site are both marked, and the search in collection order has to
  // stop at the second.
  third->SetPVBoolean(TGClass_VarnikConfigWebSite::IsDefaultWebsiteIdent, true);
  EXPECT_EQ(FSites->GetDefaultWebsite(), second);

  // The setter works across the whole collection: marking the first site takes the mark from both
  // others, so one call repairs a state with two marks.
  first->SetIsDefaultWebsite(true);
  EXPECT_TRUE(first->IsDefaultWebsite());
  EXPECT_FALSE(second->IsDefaultWebsite());
  EXPECT_FALSE(third->IsDefaultWebsite());
  EXPECT_EQ(FSites->GetDefaultWebsite(), first);
}

TEST_F(WebSitesTest, SettingTheStartLayoutClearsItOnTheOtherLayouts) {
  TGClass_VarnikConfigWebSite* site = AddSite("Bohrportal");
  TGClass_VarnikConfigWebSite* other = AddSite("Messnetz");
  TGClass_VarnikConfigWebLayout* a = AddLayout(*site, "Karte");
  TGClass_VarnikConfigWebLayout* b = AddLayout(*site, "Profil");
  // This layout belongs to the other site and shows that the start layout is exclusive within one
  // site only.
  TGClass_VarnikConfigWebLayout* elsewhere = AddLayout(*other, "Lageplan");
  elsewhere->SetIsStartLayout(true);
  // The other site already has a start layout, yet this site reports none.
  EXPECT_EQ(site->GetStartLayout(), nullptr);
  a->SetIsStartLayout(true);
  EXPECT_EQ(site->GetStartLayout(), a);
  b->SetIsStartLayout(true);
  EXPECT_FALSE(a->IsStartLayout());
  EXPECT_EQ(site->GetStartLayout(), b);
  // The site and its layout collection have to give the same answer.
  EXPECT_EQ(site->GetLayouts()->GetStartLayout(), b);
  // Neither of the two changes in the first site touched the other site's mark.
  EXPECT_TRUE(elsewhere->IsStartLayout());
}

TEST_F(WebSitesTest, WebSiteRootEndsInADelimiter) {
  // The default folder for web sites comes from the running configuration, so it has to be started
  // before the root is asked for. Its data folder is the test's own temporary folder.
  StartVarnikConfig(Folder().string() + "/");
  // A failing ASSERT leaves the test body at once. The destructor stops the configuration on that
  // path too, so it does not stay running for the tests that follow.
  struct TStop {
    ~TStop() { StopVarnikConfig(); }
  } stop;
  const std::string sitesFolder = VarnikConfig()->ConfigSystem()->WebSitesFolder();
  ASSERT_FALSE(sitesFolder.empty());
  TGClass_VarnikConfigWebSite* site = AddSite("Bohrportal Süd");
  // An empty stored root gives the sites folder plus the site's name. A stored path gets a closing
  // slash when it has none, and one that already ends in a slash does not get a second.
  const struct {
    std::string Stored;
    std::string Root;
  } cases[] = {
      {"", sitesFolder + "Bohrportal Süd/"},
      {"/srv/www/bohr", "/srv/www/bohr/"},
      {"/srv/www/bohr/", "/srv/www/bohr/"},
  };
  for (const auto& c : cases) {
    site->SetWebSiteRoot(c.Stored);
    EXPECT_EQ(site->GetWebSiteRoot(), c.Root) << c.Stored;
  }
  // Inside the program-data folder the stored text holds the root macro; the hint shows it.
  site->SetWebSiteRoot(Folder().string() + "/PORTAL/Eigen");
  // The hint shows the stored text, with the macro in place of the data folder and without a
  // closing slash. GetWebSiteRoot expands the macro and adds the slash.
  EXPECT_EQ(site->WebSiteRootHint(), "$%VARNIKROOT$/PORTAL/Eigen");
  EXPECT_EQ(site->GetWebSiteRoot(), Folder().string() + "/PORTAL/Eigen/");
}

TEST_F(WebSitesTest, JSONFormsNeverCarryTheCredentials) {
  TGClass_VarnikConfigWebSite* site = AddSite("Bohrportal");
  site->SetDBAlias("Bohrdaten");
  site->SetDBUser("leser-kennung");
  site->SetDBPassWD("Geheim-Passwört");
  site->GetDescriptionLocalizeStrings()->SetString(gstr_german, "Bohrungen im Süden");
  const std::string exported = site->SaveToJSONExportString();
  // The expected texts show that the export really holds the site's data, so the absences checked
  // next are not the result of an empty string.
  for (const char* present : {"\"GUID\"", "\"Name\"", "\"Bohrportal\"", "\"DBAlias\"",
                              "\"Bohrdaten\"", "\"IsDefaultWebsite\"",
                              "\"DescriptionLocalizeStrings\"", "Bohrungen im Süden"})
    EXPECT_NE(exported.find(present), std::string::npos) << present << "\n" << exported;
  // Both the secret values and their field names are looked for. The fields have to be left out
  // entirely; writing them with a blank value would fail here.
  for (const char* absent : {"leser-kennung", "Geheim-Passwört", "DBUser", "DBPassWD",
                             "EncodeURL", "Layouts"})
    EXPECT_EQ(exported.find(absent), std::string::npos) << absent << "\n" << exported;

  // The class JSON is a second way out of the same data and is checked on its own. Finding the
  // alias proves that the site's fields were written.
  const std::string classJSON = FSites->SaveToClassJSONString();
  EXPECT_EQ(classJSON.find("Geheim-Passwört"), std::string::npos) << classJSON;
  EXPECT_NE(classJSON.find("Bohrdaten"), std::string::npos) << classJSON;
}

TEST_F(WebSitesTest, LayoutRecordAndItsJSONText) {
  TGClass_VarnikConfigWebLayout* layout = AddLayout(*AddSite("Bohrportal"), "Übersicht");
  layout->SetIsStartLayout(true);
  // The file does not exist. The record is still made, but its graphic configuration stays empty
  // and is written as null.
  layout->SetFileName(PathOf("fehlt.vlo"));
  const TJSON_VarnikConfigWebLayout* record = layout->GetJSON_VarnikConfigWebLayout();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->FGUID, layout->GetGUID());
  EXPECT_EQ(record->FName, "Übersicht");
  EXPECT_TRUE(record->FIsStartLayout);
  EXPECT_FALSE(record->FJSON_GLGraphicWebConfig);
  // The second call returns the same address, so the layout keeps the record and the caller must
  // not free it.
  EXPECT_EQ(layout->GetJSON_VarnikConfigWebLayout(), record);
  // The keys are the field names without the leading F and with the first letter in lower case, so
  // FGUID becomes gUID and FIsStartLayout becomes isStartLayout. The comparison covers the whole
  // text and so fixes the order of the keys as well.
  EXPECT_EQ(record->ToJSONString(), "{\"gUID\":\"" + layout->GetGUID() +
                                        "\",\"isStartLayout\":true,\"jSON_GLGraphicWebConfig\":"
                                        "null,\"name\":\"Übersicht\"}");

  const std::string full =
      R"({"name":"Profil","isStartLayout":true,"jSON_GLGraphicWebConfig":{"resolution":150,)"
      R"("refreshIntervall":60,"bKColor":255,"useWebCache":true,)"
      R"("jSON_WebCacheConfig":{"expirationTime":30,"renewExpirationTime":true}}})";
  const auto parsed = TJSON_VarnikConfigWebLayout::FromJSONString(full);
  // The chain checks each level before the next is opened, and ASSERT ends the test before the
  // values below would be read from an empty one.
  ASSERT_TRUE(parsed && parsed->FJSON_GLGraphicWebConfig &&
              parsed->FJSON_GLGraphicWebConfig->FJSON_WebCacheConfig);
  EXPECT_EQ(parsed->FName, "Profil");
  EXPECT_EQ(parsed->FJSON_GLGraphicWebConfig->FResolution, 150);
  EXPECT_EQ(parsed->FJSON_GLGraphicWebConfig->FRefreshIntervall, 60);
  EXPECT_EQ(parsed->FJSON_GLGraphicWebConfig->FBKColor, 255);
  EXPECT_TRUE(parsed->FJSON_GLGraphicWebConfig->FUseWebCache);
  EXPECT_EQ(parsed->FJSON_GLGraphicWebConfig->FJSON_WebCacheConfig->FExpirationTime, 30);

  // Empty text and null count as "no record" and give an empty result without an error.
  EXPECT_FALSE(TJSON_VarnikConfigWebLayout::FromJSONString(""));
  EXPECT_FALSE(TJSON_VarnikConfigWebLayout::FromJSONString(" null "));
  // An array is valid JSON but no object, and the next text breaks off in the middle. Both raise,
  // unlike the two cases before.
  EXPECT_THROW(TJSON_VarnikConfigWebLayout::FromJSONString("[1]"), EVarnikError);
  EXPECT_THROW(TJSON_VarnikConfigWebLayout::FromJSONString("{\"name\":"), EVarnikError);
}

TEST_F(WebSitesTest, AssigningFromJSONSetsNameAndStartLayoutAndSwallowsErrors) {
  TGClass_VarnikConfigWebSite* site = AddSite("Bohrportal");
  TGClass_VarnikConfigWebLayout* a = AddLayout(*site, "Karte");
  TGClass_VarnikConfigWebLayout* b = AddLayout(*site, "Profil");
  // The first layout is marked beforehand, so the test can see that a start mark arriving as JSON
  // is exclusive, just as with the setter.
  a->SetIsStartLayout(true);
  b->AssignPropertiesFromJSON(R"({"name":"Längsprofil","isStartLayout":true})");
  EXPECT_EQ(b->URLName(), "Längsprofil");
  EXPECT_TRUE(b->IsStartLayout());
  EXPECT_FALSE(a->IsStartLayout());
  // The same kinds of text that make FromJSONString raise are swallowed here, as is a name of the
  // wrong type. The name set above has to survive each of them.
  for (const char* bad : {"", "null", "{kaputt", "[]", "{\"name\":5}"}) {
    EXPECT_NO_THROW(b->AssignPropertiesFromJSON(bad)) << bad;
    EXPECT_EQ(b->URLName(), "Längsprofil") << bad;
  }
}

TEST_F(WebSitesTest, NewLayoutFromARequestIsWrittenIntoTheSiteRoot) {
  TGClass_VarnikConfigWebSite* site = AddSite("Bohrportal");
  site->SetWebSiteRoot(Folder().string());
  TGClass_VarnikConfigWebLayouts* layouts = site->GetLayouts();
  // One stream serves all the calls below. Both files made from it hold all 12 bytes, so the
  // result does not depend on the position an earlier call left behind.
  TVarnikStream stream;
  stream.Write("LAYOUT-BYTES", 12);

  auto* first = dynamic_cast<TGClass_VarnikConfigWebLayout*>(layouts->AddCollectionClassItemFromJSON(
      R"({"name":"Karte/Süd.v2","isStartLayout":true})", stream));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->URLName(), "Karte/Süd.v2");
  EXPECT_TRUE(first->IsStartLayout());
  // The layout keeps the name as sent, while the file name is made from it: the slash and the dot
  // become underscores and the ü stays, so "Karte/Süd.v2" is written to "Karte_Süd_v2.vlo". The
  // slash therefore cannot open a subfolder, and the dot cannot start another extension.
  EXPECT_EQ(first->FileName(), PathOf("Karte_Süd_v2.vlo"));
  EXPECT_EQ(ReadBytes("Karte_Süd_v2.vlo"), "LAYOUT-BYTES");

  // The same name would lead to the file that already exists, so the second layout gets a
  // generated file name and both files stay in place.
  auto* second = dynamic_cast<TGClass_VarnikConfigWebLayout*>(
      layouts->AddCollectionClassItemFromJSON(R"({"name":"Karte/Süd.v2"})", stream));
  ASSERT_NE(second, nullptr);
  const std::string name = fs::path(second->FileName()).filename().string();
  EXPECT_TRUE(std::regex_match(name, std::regex("VARNIK_[0-9A-Fa-f]{32}\\.vlo"))) << name;
  EXPECT_EQ(ReadBytes(name), "LAYOUT-BYTES");
  // The second request did not mention the start mark, so the first layout keeps it.
  EXPECT_TRUE(first->IsStartLayout());
  EXPECT_EQ(layouts->Count(), 2);

  // An empty or missing name, or text that is no JSON object, adds nothing.
  for (const char* bad : {R"({"name":""})", "{}", "", "null", "{kaputt"}) {
    EXPECT_EQ(layouts->AddCollectionClassItemFromJSON(bad, stream), nullptr) << bad;
  }
  EXPECT_EQ(layouts->Count(), 2);
  // The rejected requests left no file behind either. A file written before the name was checked
  // would show up in this count.
  EXPECT_EQ(FileCount(), 2u);

  // Without an owning web site nothing happens.
  auto loose = TG_Varnik::CreateRoot<TGClass_VarnikConfigWebLayouts>();
  // A collection without a site has no root folder the bytes could be written to.
  EXPECT_EQ(loose->AddCollectionClassItemFromJSON(R"({"name":"Karte"})", stream), nullptr);
  EXPECT_EQ(loose->Count(), 0);
}

TEST_F(WebSitesTest, ImportAddsALayoutForEachLayoutFile) {
  WriteBytes("Karte.VLO", "x");
  WriteBytes("profil.vlo", "x");
  WriteBytes("notiz.txt", "x");
  TGClass_VarnikConfigWebLayouts* layouts = AddSite("Bohrportal")->GetLayouts();
  // The general import without a folder reports false and adds nothing, as the count of 2 below
  // confirms.
  EXPECT_FALSE(layouts->ImportCollectionClass());
  // The result is the number of layouts added. The extension is compared without regard to case,
  // so .VLO counts, and the text file is passed over.
  EXPECT_EQ(layouts->ImportLayoutFiles(Folder().string()), 2);
  ASSERT_EQ(layouts->Count(), 2);
  // The layout's name is the file name without its extension, in the file's own spelling.
  EXPECT_EQ(layouts->Layout(0)->URLName(), "Karte");
  EXPECT_EQ(layouts->Layout(0)->FileName(), PathOf("Karte.VLO"));
  EXPECT_EQ(layouts->Layout(1)->URLName(), "profil");
}

// A layout file (class 135 under the layout identifier) holding in its extensions (519) the
// portal configuration (518) with the graphic web configuration (508) and its web cache
// configuration (1360).
class LayoutGraphicTest : public WebSitesTest {
 protected:
  LayoutGraphicTest() {
    TRecordWriter w;
    // The last argument of Object is its number of items, and it has to match the calls that
    // follow. This object has two: the text and object 11.
    w.Header(*FindStreamIdentifier("Varnik20-CADSHB"), 3000).Object(0, 135, 2).Text(3, "Lageplan");
    w.Object(11, 519, 1).Object(2, 518, 1);
    // Five items: resolution 96, refresh interval 30, background colour 16777215, web cache on,
    // and as the fifth the object 8 on the next line.
    w.Object(1, 508, 5).Int16(1, 96).Int16(2, 30).Int32(3, 16777215).Byte(7, 1);
    // The 32-bit item is written in two steps, first its head with kind and identifier, then the
    // raw value 15. It is the expiration time.
    w.Object(8, 1360, 2).Head(static_cast<std::uint8_t>(TPropertyKind::Word32), 1).W.WriteWord32(15);
    w.Byte(2, 0);
    PutFileBytes(PathOf("Lageplan.vlo"), w.Result());
    FLayout = AddLayout(*AddSite("Bohrportal"), "Lageplan");
    FLayout->SetFileName(PathOf("Lageplan.vlo"));
  }
  // Belongs to the site's layout collection below FSites.
  TGClass_VarnikConfigWebLayout* FLayout = nullptr;
};

TEST_F(LayoutGraphicTest, RecordCarriesTheGraphicsWebSettings) {
  // Nothing has loaded the graphic yet. Asking for the record loads it on demand, which is why
  // Graphic() is set on the next line.
  const TJSON_VarnikConfigWebLayout* record = FLayout->GetJSON_VarnikConfigWebLayout();
  ASSERT_NE(FLayout->Graphic(), nullptr);
  ASSERT_TRUE(record->FJSON_GLGraphicWebConfig);
  const TJSON_GLGraphicWebConfig& config = *record->FJSON_GLGraphicWebConfig;
  EXPECT_EQ(config.FResolution, 96);
  EXPECT_EQ(config.FRefreshIntervall, 30);
  EXPECT_EQ(config.FBKColor, 16777215);
  EXPECT_TRUE(config.FUseWebCache);
  ASSERT_TRUE(config.FJSON_WebCacheConfig);
  EXPECT_EQ(config.FJSON_WebCacheConfig->FExpirationTime, 15);
  EXPECT_FALSE(config.FJSON_WebCacheConfig->FRenewExpirationTime);
}

TEST_F(LayoutGraphicTest, TheLayoutFileLoadsIntoTheGraphicDocument) {
  FLayout->LoadGraphic();
  const auto* graphic = dynamic_cast<const TGClass_Graphic*>(FLayout->Graphic());
  ASSERT_NE(graphic, nullptr);
  EXPECT_TRUE(graphic->IsLayout());
  EXPECT_EQ(graphic->Description(), "Lageplan");
  EXPECT_EQ(graphic->GetClassFileName(), PathOf("Lageplan.vlo"));
  // The file written by the fixture holds no layer, so this name does not come from it.
  EXPECT_EQ(graphic->LAYER_GetName(1), "Layer 1");
}

TEST_F(LayoutGraphicTest, AssignedWebSettingsAreSavedOnlyWhenChanged) {
  const std::string before = ReadBytes("Lageplan.vlo");
  FLayout->LoadGraphic();
  ASSERT_NE(FLayout->Graphic(), nullptr);
  // Loading alone must not count as a change: the file has to stay identical byte for byte.
  FLayout->CheckNeedSave();
  EXPECT_EQ(ReadBytes("Lageplan.vlo"), before);

  FLayout->AssignPropertiesFromJSON(
      R"({"name":"Lageplan","jSON_GLGraphicWebConfig":{"resolution":300,"refreshIntervall":5,)"
      R"("bKColor":0,"useWebCache":false,)"
      R"("jSON_WebCacheConfig":{"expirationTime":99,"renewExpirationTime":true}}})");
  // No save is called after the assignment, so AssignPropertiesFromJSON itself writes the changed
  // graphic back to its file.
  EXPECT_NE(ReadBytes("Lageplan.vlo"), before);

  // A second layout on another site opens the same file, so the values below come from the disk
  // and not from the graphic FLayout still holds.
  TGClass_VarnikConfigWebLayout* reread = AddLayout(*AddSite("Zweite"), "Lageplan");
  reread->SetFileName(PathOf("Lageplan.vlo"));
  const TJSON_VarnikConfigWebLayout* record = reread->GetJSON_VarnikConfigWebLayout();
  ASSERT_TRUE(record->FJSON_GLGraphicWebConfig &&
              record->FJSON_GLGraphicWebConfig->FJSON_WebCacheConfig);
  EXPECT_EQ(record->FJSON_GLGraphicWebConfig->FResolution, 300);
  EXPECT_EQ(record->FJSON_GLGraphicWebConfig->FRefreshIntervall, 5);
  EXPECT_FALSE(record->FJSON_GLGraphicWebConfig->FUseWebCache);
  EXPECT_EQ(record->FJSON_GLGraphicWebConfig->FJSON_WebCacheConfig->FExpirationTime, 99);
  EXPECT_TRUE(record->FJSON_GLGraphicWebConfig->FJSON_WebCacheConfig->FRenewExpirationTime);
}

TEST_F(LayoutGraphicTest, TheRecordAfterAReceivedFormShowsTheNewValues) {
  // The record is fetched once before the change on purpose. The layout keeps it, so the later
  // call has to refresh it and must not return the old values.
  const TJSON_VarnikConfigWebLayout* record = FLayout->GetJSON_VarnikConfigWebLayout();
  ASSERT_TRUE(record->FJSON_GLGraphicWebConfig);
  EXPECT_EQ(record->FJSON_GLGraphicWebConfig->FResolution, 96);
  FLayout->AssignPropertiesFromJSON(
      R"({"name":"Neu","isStartLayout":true,"jSON_GLGraphicWebConfig":{"resolution":640,)"
      R"("refreshIntervall":0,"bKColor":255,"useWebCache":false,)"
      R"("jSON_WebCacheConfig":{"expirationTime":7,"renewExpirationTime":true}}})");
  record = FLayout->GetJSON_VarnikConfigWebLayout();
  EXPECT_EQ(record->FName, "Neu");
  EXPECT_TRUE(record->FIsStartLayout);
  ASSERT_TRUE(record->FJSON_GLGraphicWebConfig);
  // The values stand in the order resolution, refresh interval, background colour, use of the web
  // cache, then the cache's expiration time and renewal.
  const TJSON_GLGraphicWebConfig expected{640, 0, 255, false, TJSON_WebCacheConfig{7, true}};
  EXPECT_EQ(*record->FJSON_GLGraphicWebConfig, expected);
  EXPECT_NE(record->ToJSONString().find(R"("resolution":640)"), std::string::npos) << record->ToJSONString();
}

TEST_F(LayoutGraphicTest, AFileThatDoesNotLoadLeavesTheLayoutWithoutGraphic) {
  WriteBytes("Lageplan.vlo", "kein Klassenstrom");
  // A damaged file is treated like a missing one: no exception, no graphic, and a record whose
  // graphic configuration is empty.
  EXPECT_NO_THROW(FLayout->LoadGraphic());
  EXPECT_EQ(FLayout->Graphic(), nullptr);
  EXPECT_FALSE(FLayout->GetJSON_VarnikConfigWebLayout()->FJSON_GLGraphicWebConfig);
}

TEST_F(WebSitesTest, RequestNamesStayInsideTheSiteRoot) {
  TGClass_VarnikConfigWebSite* site = AddSite("Bohrportal");
  site->SetWebSiteRoot(Folder().string());
  std::string resolved;
  // The check works on the path alone; no such file or folder was created here.
  EXPECT_TRUE(site->ConfineToWebSiteRoot("karten/Übersicht.html", resolved));
  EXPECT_EQ(resolved, PathOf("karten/Übersicht.html"));
  // Three ways out of the root: straight up, down and then up twice, and an absolute path.
  for (const char* escaping : {"../geheim.txt", "karten/../../geheim.txt", "/etc/passwd"}) {
    EXPECT_FALSE(site->ConfineToWebSiteRoot(escaping, resolved)) << escaping;
    // The string still held the path of an earlier call. It has to be emptied on refusal, so a
    // caller that ignores the result does not go on with an old path.
    EXPECT_EQ(resolved, "") << escaping;
  }
}

TEST_F(WebSitesTest, WebAppsAreFoundByTheRequestPathIgnoringCase) {
  auto settings = TG_Varnik::CreateRoot<TGClass_HTTP_JScriptSettings>();
  TGClass_HTTP_WebApps* apps = settings->GetHTTP_WebApps();
  ASSERT_NE(apps, nullptr);
  auto* karte = static_cast<TGClass_HTTP_WebApp*>(
      apps->AddClassToCollection(TGClass_HTTP_WebApp::StaticVarnikClass()));
  karte->SetURLPathInfo("Kartenansicht");
  // This app gets no path of its own, so it is found under its fallback name "App page".
  auto* unnamed = static_cast<TGClass_HTTP_WebApp*>(
      apps->AddClassToCollection(TGClass_HTTP_WebApp::StaticVarnikClass()));
  EXPECT_EQ(unnamed->GetUserClassName(), "App page");
  ASSERT_NE(karte->GetUserRestrictions(), nullptr);
  ASSERT_NE(karte->GetDescriptionLocalizeStrings(), nullptr);
  // The path needs its leading slash and has to match as a whole. A shorter beginning such as
  // "/Karten" and a longer path such as "/Kartenansicht/x" both find nothing.
  const struct {
    const char* Path;
    TGClass_HTTP_WebApp* Expected;
  } cases[] = {{"/Kartenansicht", karte}, {"/KARTENANSICHT", karte}, {"Kartenansicht", nullptr},
               {"/Karten", nullptr}, {"/", nullptr}, {"/App page", unnamed}, {"/Kartenansicht/x", nullptr}};
  for (const auto& c : cases) EXPECT_EQ(apps->FindWebApp(c.Path), c.Expected) << c.Path;
}

}  // namespace
}  // namespace varnik
