// The data publisher and the HTML templates: defaults, class streams and the look-ups of
// publications and user snippets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/UsersAndGroups.h"
#include "core/model/ClassRegistry.h"
#include "core/util/ClassStream.h"
#include "core/util/StreamIdentifiers.h"
#include "core/tests/support/TestSupport.h"
#include "exchange/publications/SQLPublication.h"
#include "service/data/DataPublisher.h"
#include "service/data/WebSites.h"

namespace varnik {
namespace {

// Checks the HTML templates, user snippets and SQL publications against fixed expected texts, both
// as objects made in memory and after a pass through the class stream. The base fixture registers
// the classes; one derived fixture fills a snippet collection in code, another loads a publisher
// from stream records written by hand. Tests look items up by name, or send a root object through
// StreamRoundTrip and ask the loaded copy. The order in which items are added or written matters,
// because expectations rest on positions and on the first match.
class DataPublisherTest : public ::testing::Test {
 protected:
  // A base constructor runs before the members of a derived fixture are initialised, so the
  // classes are registered by the time FSnippets and FPublisher are made with CreateRoot.
  DataPublisherTest() { RegisterCoreClassesOnce(&ProvideWebSiteClasses); }
  // The look-ups below depend on the language: "untitled" and "SQL command" are expected, while
  // the German "unbenannt" must find nothing.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(DataPublisherTest, NewTemplatesHoldTheFormAroundTheSelectors) {
  auto templates = TG_Varnik::CreateRoot<TGClass_HTTP_Templates>();
  TGClass_HTTP_QVCs* qvcs = templates->GetHTTP_QVCs();
  ASSERT_NE(qvcs, nullptr);
  ASSERT_NE(templates->GetHTTP_UserSnippets(), nullptr);
  EXPECT_EQ(templates->GetHTTP_UserSnippets()->Count(), 0);
  EXPECT_EQ(qvcs->BeforeQVC(),
            "<form class=\"userform\" method=\"post\" action=\"<#BaseURL>/GetPortalPage?"
            "<#QueryFields Encoding=URL>\" accept-charset=\"ISO-8859-1\">\r\n");
  // The "%s" is part of the stored default and comes back unformatted. The closing form tag ends
  // the form that BeforeQVC opens, so the two texts have to be changed together.
  EXPECT_EQ(qvcs->AfterQVC(),
            "<button type=\"submit\" name=\"Submit\" value=\"%s\" class=\"ui-btn-right ui-btn "
            "ui-btn-inline ui-mini ui-corner-all ui-btn-icon-left ui-icon-check\">Ok</Button>\r\n"
            "</form>");

  // Items 1 to 6 are the selector templates of their classes, in this order.
  const struct {
    TG_Varnik* Child;
    std::uint16_t ClassID;
  } selectors[] = {{qvcs->GetQVC_ScaleParamsVerScale(), 447},
                   {qvcs->GetQVC_ScaleParamsHorScale(), 467},
                   {qvcs->GetQVC_DataSeqRangeSelElement(), 492},
                   {qvcs->GetQVC_TimeLineStartRelative(), 448},
                   {qvcs->GetQVC_TimeLineAxisRange(), 476},
                   {qvcs->GetQVC_SelectionSelElement(), 500}};
  for (const auto& selector : selectors) {
    // ASSERT leaves the test on a null child, so the next line never dereferences one; the
    // streamed class number tells which selector was missing.
    ASSERT_NE(selector.Child, nullptr) << selector.ClassID;
    EXPECT_EQ(selector.Child->GetVarnikClassRegGUID(), selector.ClassID);
  }
}

TEST_F(DataPublisherTest, FilesCarryTheirStreamIdentifiers) {
  TSTMIdf idf;
  // Starting at -1 makes the first expected 0 meaningful: it shows that GetStmIdf writes the old
  // identifier and does not leave the variable untouched.
  std::int16_t oldID = -1;
  TG_Varnik::CreateRoot<TGClass_HTTP_Templates>()->GetStmIdf(idf, oldID);
  EXPECT_EQ(idf.STM_ID, "Varnik-HTML-Templates");
  EXPECT_EQ(idf.STM_SVHi, 1);
  EXPECT_EQ(oldID, 0);
  TG_Varnik::CreateRoot<TGClass_HTTP_DataPublisher>()->GetStmIdf(idf, oldID);
  EXPECT_EQ(idf.STM_ID, "Varnik-HTTP-SQLPublications");
  EXPECT_EQ(idf.STM_SVHi, 1);
  EXPECT_EQ(oldID, 0);
}

TEST_F(DataPublisherTest, TemplatesSurviveTheClassStream) {
  auto templates = TG_Varnik::CreateRoot<TGClass_HTTP_Templates>();
  // The texts here hold letters outside ASCII, so a stream that changed the encoding of a string
  // on saving or loading would fail the comparisons below.
  templates->GetHTTP_QVCs()->SetBeforeQVC("<form>Größe</form>");
  auto* snippet = static_cast<TGClass_HTTP_UserSnippet*>(
      templates->GetHTTP_UserSnippets()->AddClassToCollection(
          TGClass_HTTP_UserSnippet::StaticVarnikClass()));
  snippet->SetId("Fußzeile");
  snippet->SetContent("<p>Schön</p>");
  snippet->SetEffectiveSection(es_QuickSettings);

  auto loaded = StreamRoundTrip(*templates);
  EXPECT_EQ(loaded->GetHTTP_QVCs()->BeforeQVC(), "<form>Größe</form>");
  // The snippet is looked up in the loaded copy by its id, which checks that the stored id still
  // works as the search key. The pointer is used only while loaded is alive.
  TGClass_HTTP_UserSnippet* found = loaded->GetHTTP_UserSnippets()->FindUserSnippet("Fußzeile");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Content(), "<p>Schön</p>");
  EXPECT_EQ(found->GetEffectiveSection(), es_QuickSettings);
}

TEST_F(DataPublisherTest, TheFormerDefaultFormOpeningIsReplacedOnLoad) {
  const std::string former =
      "<form class=\"userform\" method=\"post\" action=\"<#BaseURL>/GetPortalPage?"
      "<#QueryFields>\" accept-charset=\"ISO-8859-1\">\r\n";
  // The expected replacement is read from a fresh object, so a later change of the default needs
  // no change here. The former text differs from it by the missing " Encoding=URL".
  const std::string current = TG_Varnik::CreateRoot<TGClass_HTTP_Templates>()->GetHTTP_QVCs()->BeforeQVC();
  struct TCase {
    std::string Stored;
    std::string Loaded;
  };
  // Replacement needs the whole stored text to equal the former default. One appended "<p>" is
  // enough to keep it, and so is a different form that merely contains the same <#QueryFields>
  // placeholder.
  const std::vector<TCase> cases = {
      {former, current},
      {current, current},
      {former + "<p>", former + "<p>"},  // an administrator's own opening stays as written
      {"<form action=\"x?<#QueryFields>\">", "<form action=\"x?<#QueryFields>\">"},
  };
  for (const TCase& c : cases) {
    auto templates = TG_Varnik::CreateRoot<TGClass_HTTP_Templates>();
    templates->GetHTTP_QVCs()->SetBeforeQVC(c.Stored);
    EXPECT_EQ(StreamRoundTrip(*templates)->GetHTTP_QVCs()->BeforeQVC(), c.Loaded) << c.Stored;
  }
}

class UserSnippetTest : public DataPublisherTest {
 protected:
  // The order of the calls is part of the test data: two snippets are called "Kopf", and the one
  // added first has to win the look-up.
  UserSnippetTest() {
    Add("Kopf", "<h1>Kopf</h1>", es_All);
    Add("", "<p>ohne Namen</p>", es_All);
    Add("Kopf", "<h1>zweiter Kopf</h1>", es_All);
    Add("Schnell", "<form>Übersicht</form>", es_QuickSettings);
  }
  void Add(std::string_view id, std::string_view content, TEffectiveSection section) {
    // The static_cast rests on the class passed to AddClassToCollection; both must name the same
    // type.
    auto* snippet = static_cast<TGClass_HTTP_UserSnippet*>(
        FSnippets->AddClassToCollection(TGClass_HTTP_UserSnippet::StaticVarnikClass()));
    snippet->SetId(id);
    snippet->SetContent(content);
    snippet->SetEffectiveSection(section);
  }
  // Made in the member initialiser, so the collection exists before the constructor body calls
  // Add.
  std::unique_ptr<TGClass_HTTP_UserSnippets> FSnippets =
      TG_Varnik::CreateRoot<TGClass_HTTP_UserSnippets>();
};

// A snippet with an empty id is found under its display name "untitled", whereas searching for ""
// finds nothing although such a snippet exists. Case counts for both kinds of name: "kopf" and
// "Untitled" give null.
TEST_F(UserSnippetTest, FoundByDisplayNameCaseSensitivelyFirstMatchWins) {
  const struct {
    const char* Name;
    const char* Content;  // null: none found
  } cases[] = {
      {"Kopf", "<h1>Kopf</h1>"},
      {"kopf", nullptr},
      {"untitled", "<p>ohne Namen</p>"},
      {"Untitled", nullptr},
      {"", nullptr},
      {"Schnell", "<form>Übersicht</form>"},
      {"unbenannt", nullptr},
  };
  for (const auto& c : cases) {
    TGClass_HTTP_UserSnippet* found = FSnippets->FindUserSnippet(c.Name);
    if (c.Content == nullptr) {
      EXPECT_EQ(found, nullptr) << c.Name;
    } else {
      ASSERT_NE(found, nullptr) << c.Name;
      EXPECT_EQ(found->Content(), c.Content) << c.Name;
    }
  }
}

// The flag passed to ContentForPage says whether the page has selectors. A snippet for
// es_QuickSettings gives empty text without them, while one for es_All gives its content either
// way.
TEST_F(UserSnippetTest, QuickSettingsSnippetOnlyOnPagesWithSelectors) {
  const TGClass_HTTP_UserSnippet* quick = FSnippets->FindUserSnippet("Schnell");
  const TGClass_HTTP_UserSnippet* all = FSnippets->FindUserSnippet("Kopf");
  ASSERT_NE(quick, nullptr);
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(quick->ContentForPage(false), "");
  EXPECT_EQ(quick->ContentForPage(true), "<form>Übersicht</form>");
  EXPECT_EQ(all->ContentForPage(false), "<h1>Kopf</h1>");
  EXPECT_EQ(all->ContentForPage(true), "<h1>Kopf</h1>");
}

// A publisher file as stored: publications of class 1193 with a name,
// user restrictions and a web configuration.
class PublicationsTest : public DataPublisherTest {
 protected:
  // The last argument of Object is the number of direct entries that follow inside it. Class 1523
  // announces 4 publications; "Bohrungen" announces 2 entries, its name and object 10, which in
  // turn holds 1 text. Adding a record means raising the count of its parent, or the reader loses
  // its place.
  PublicationsTest() {
    TRecordWriter w;
    w.Header("Varnik-HTTP-SQLPublications", 1, 0, 0).Object(0, 1524, 1);
    w.Object(1, 1523, 4);
    w.Object(0, 1193, 2).Text(1, "Bohrungen");
    w.Object(10, 1705, 1).Text(1, "{\"farbe\":\"grün\"}");
    w.Object(0, 1193, 2).Text(1, "bohrungen");
    w.Object(9, 1672, 1).Byte(1, 1);
    w.Object(0, 1193, 2).Text(1, "Offen");
    w.Object(9, 1672, 1).Byte(1, 0);
    w.Object(0, 1193, 0);
    FStored = w.Result();
    TVarnikStream stream(FStored);
    // Loading fills the publisher made by the member initialiser, so every test of this fixture
    // starts with the four stored publications.
    FPublisher->LoadVarnikClassFromStream(stream);
  }
  std::vector<std::uint8_t> FStored;
  std::unique_ptr<TGClass_HTTP_DataPublisher> FPublisher =
      TG_Varnik::CreateRoot<TGClass_HTTP_DataPublisher>();
};

TEST_F(PublicationsTest, FoundByExactName) {
  TGClass_HTTP_DataPublications* publications = FPublisher->GetHTTP_DataPublications();
  ASSERT_NE(publications, nullptr);
  ASSERT_EQ(publications->Count(), 4);
  // Names must match in full: another case or a trailing space finds nothing. The fourth record
  // has no name and is found by its class name, "SQL command", at index 3.
  const struct {
    const char* RequestData;
    int Index;  // -1: none
  } cases[] = {{"Bohrungen", 0}, {"bohrungen", 1}, {"BOHRUNGEN", -1}, {"Offen", 2},
               {"SQL command", 3}, {"", -1}, {"Bohrungen ", -1}};
  for (const auto& c : cases) {
    TGClass_PublicationElementSQLExecute* expected = c.Index < 0 ? nullptr : publications->PublicationAt(c.Index);
    EXPECT_EQ(publications->FindPublication(c.RequestData), expected) << c.RequestData;
  }
  EXPECT_EQ(publications->PublicationAt(3)->GetUserClassName(), "SQL command");
}

// The three named publications cover the three stored states: no restriction record, restrictions
// switched on without a user listed, and restrictions switched off. Only the second one refuses
// the web user.
TEST_F(PublicationsTest, RestrictionsAndStyleOfAPublication) {
  TGClass_HTTP_DataPublications* publications = FPublisher->GetHTTP_DataPublications();
  ASSERT_NE(publications, nullptr);
  const TGClass_PublicationElementSQLExecute* open = publications->FindPublication("Bohrungen");
  const TGClass_PublicationElementSQLExecute* restricted = publications->FindPublication("bohrungen");
  const TGClass_PublicationElementSQLExecute* switchedOff = publications->FindPublication("Offen");
  ASSERT_TRUE(open && restricted && switchedOff);
  // A file without restrictions reads them switched off: the class always has them.
  ASSERT_NE(open->UserRestrictions(), nullptr);
  EXPECT_FALSE(open->UserRestrictions()->RestrictionsEnabled());
  ASSERT_NE(restricted->UserRestrictions(), nullptr);
  EXPECT_TRUE(open->WebUserAllowed("jürgen"));
  EXPECT_FALSE(restricted->WebUserAllowed("jürgen"));
  EXPECT_TRUE(switchedOff->WebUserAllowed("jürgen"));
  EXPECT_EQ(open->StyleDescription(), "{\"farbe\":\"grün\"}");
  EXPECT_EQ(restricted->StyleDescription(), "");
}

TEST_F(PublicationsTest, PublicationsSurviveTheClassStream) {
  std::vector<std::uint8_t> saved;
  // The second argument receives the bytes of the first save, which the end of the test compares
  // with a save of the loaded copy.
  auto loaded = StreamRoundTrip(*FPublisher, &saved);
  TGClass_HTTP_DataPublications* publications = loaded->GetHTTP_DataPublications();
  ASSERT_NE(publications, nullptr);
  ASSERT_EQ(publications->Count(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(publications->At(i)->AsVarnik()->GetVarnikClassRegGUID(), 1193);
  }
  // The restriction has to survive too: if it were lost on the way, the publication would load as
  // open and admit this user.
  const TGClass_PublicationElementSQLExecute* restricted = publications->FindPublication("bohrungen");
  ASSERT_NE(restricted, nullptr);
  EXPECT_FALSE(restricted->WebUserAllowed("jürgen"));
  ASSERT_NE(publications->FindPublication("Bohrungen"), nullptr);
  EXPECT_EQ(publications->FindPublication("Bohrungen")->StyleDescription(),
            "{\"farbe\":\"grün\"}");
  // Written again, the same bytes: nothing of the other subsystem's classes is lost.
  TVarnikStream again;
  loaded->SaveVarnikClassToStream(again);
  EXPECT_EQ(again.Bytes(), saved);
}

}  // namespace
}  // namespace varnik
