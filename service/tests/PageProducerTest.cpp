// Page producers: the tag scan and its replacements, the "Resource" tag, tag writing and the
// decoding of Basic credentials.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/VarnikError.h"
#include "core/tests/support/TestSupport.h"
#include "service/http/PageProducer.h"

namespace varnik {
namespace {

// Feeds templates to a page producer and checks both the text that comes back and the tags its
// handler was asked about, then tests the functions that read and write tags and decode Basic
// credentials. The fixture's handler appends each tag's name and parameters to two lists in step,
// so the same index in both means the same tag. A Resource tag is settled by the producer itself
// and leaves both lists empty.
TStringList ListOf(std::initializer_list<const char*> lines) {
  TStringList list;
  for (const char* line : lines) list.Add(line);
  return list;
}

class PageProducerTest : public ::testing::Test {
 protected:
  PageProducerTest() {
    // The handler captures the fixture, which is valid because the producer is a member of it and
    // dies with it.
    FProducer.OnTagEvent = [this](TVarnikSimplePageProducer&, TVarnikTagKind kind,
                                  const std::string& name, const TStringList& params,
                                  std::string& replacement) {
      EXPECT_EQ(kind, vtag_Custom);
      FNames.push_back(name);
      FParams.push_back(LinesOf(params));
      // A name without an answer leaves the replacement as it came, which is why the unknown tag
      // in the first case turns into nothing.
      if (name == "TIME") replacement = "12:30";
      // Counts the calls: two equal tags in one template give "1 und 1", so a single answer serves
      // both; a call for each would give "1 und 2".
      if (name == "Count") replacement = std::to_string(++FCount);
      // Answers with a tag of its own, to show that replacements are not scanned again: the result
      // stays "<#TIME>".
      if (name == "Nested") replacement = "<#TIME>";
    };
  }
  // Sets English as the message language, which the Resource tags without a language rely on.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TVarnikSimplePageProducer FProducer;
  std::vector<std::string> FNames;
  std::vector<std::vector<std::string>> FParams;
  int FCount = 0;
};

TEST_F(PageProducerTest, TagsAreReplacedByTheHandlersAnswer) {
  const struct {
    const char* Template;
    const char* Expected;
  } cases[] = {
      {"Zeit: <#TIME>, <#Unbekannt>.", "Zeit: 12:30, ."},
      {"<#Count> und <#Count>", "1 und 1"},
      {"<#Nested>", "<#TIME>"},
      {"<#TIME\n> bleibt", "<#TIME\n> bleibt"},
      // A ">" inside a quoted value belongs to the value.
      {"<#Link href=\"a>b\">", ""},
      {"ohne Tags: Größe < 5 > 3", "ohne Tags: Größe < 5 > 3"},
      {"<#TIME><#TIME>", "12:3012:30"},
  };
  for (const auto& c : cases) EXPECT_EQ(FProducer.ParseContent(c.Template), c.Expected) << c.Template;
}

TEST_F(PageProducerTest, ParametersAreThePartsAfterTheName) {
  FProducer.ParseContent("<#Snippet Name=Kopf  ID=3><#Plain><#Link href=\"a>b\">");
  // An assertion, because the parameter lists are read by index below.
  ASSERT_EQ(FNames, (std::vector<std::string>{"Snippet", "Plain", "Link"}));
  // Every single blank separates, so the two blanks after Kopf produce an empty part between the
  // two parameters.
  EXPECT_EQ(FParams[0], (std::vector<std::string>{"Name=Kopf", "", "ID=3"}));
  // A tag without parameters gives an empty list, not a list with one empty part.
  EXPECT_TRUE(FParams[1].empty());
  EXPECT_EQ(FParams[2], (std::vector<std::string>{"href=\"a>b\""}));
}

TEST_F(PageProducerTest, QuotedValuesHoldBlanksAndKeepTheirQuotes) {
  // Open's quote is never closed, so the blank after a splits the value and the next ">" still
  // ends the tag.
  FProducer.ParseContent("<#Condition Name=M ConditionTrue=\"AND A = 'x y'\" ConditionFalse=\"\" Open=\"a b>");
  ASSERT_EQ(FParams.size(), 1U);
  // A quote without its closing one is an ordinary character.
  EXPECT_EQ(FParams[0],
            (std::vector<std::string>{"Name=M", "ConditionTrue=\"AND A = 'x y'\"", "ConditionFalse=\"\"", "Open=\"a", "b"}));
  TStringList params = ListOf({"Name=M", "ConditionTrue=\"AND A = 'x y'\"", "ConditionFalse=\"\"", "Open=\"a", "Plain=b"});
  const struct {
    const char* Name;
    const char* Value;
  } values[] = {{"conditiontrue", "AND A = 'x y'"}, {"ConditionFalse", ""}, {"Open", "\"a"}, {"Plain", "b"}, {"None", ""}};
  // Names are matched without regard to case, and a surrounding pair of quotes is removed while a
  // lone opening quote stays. A missing name gives the same empty text as an empty value, so
  // callers cannot tell the two apart.
  for (const auto& v : values) EXPECT_EQ(PageTagValue(params, v.Name), v.Value) << v.Name;
  // Written back, the tag reads the same.
  EXPECT_EQ(BuildPageTag("Condition", ListOf({"ConditionTrue=\"A B\""})), "<#Condition ConditionTrue=\"A B\">");
}

TEST_F(PageProducerTest, ResourceTagGivesTheMessageText) {
  const struct {
    const char* Template;
    const char* Expected;
  } cases[] = {
      {"<#Resource ID=1545 LanguageID=1>", "Einstellungen"},
      {"<#Resource ID=1545 LanguageID=2>", "Preferences"},
      {"<#resource id=1545>", "Preferences"},
      {"<#Resource ID=1545 LanguageID=>", "Preferences"},
      {"<#Resource ID=abc>", ""},
      {"<#Resource>", ""},
      {"<#Resource ID=1545 LanguageID=77>", ""},
  };
  // A missing or empty LanguageID falls back to the fixture's English, while an unknown language,
  // a missing ID or one that is not a number gives empty text.
  for (const auto& c : cases) EXPECT_EQ(FProducer.ParseContent(c.Template), c.Expected) << c.Template;
  EXPECT_TRUE(FNames.empty());
}

TEST(BuildPageTagTest, WritesNameAndParameters) {
  // Without parameters no blank is written after the name.
  EXPECT_EQ(BuildPageTag("BaseURL", TStringList()), "<#BaseURL>");
  EXPECT_EQ(BuildPageTag("Resource", ListOf({"ID=1545", "LanguageID=1"})),
            "<#Resource ID=1545 LanguageID=1>");
  EXPECT_EQ(BuildPageTag("Snippet", ListOf({"Name=Übersicht"})), "<#Snippet Name=Übersicht>");
}

TEST(DecodeBasicAuthorizationTest, SplitsAtTheFirstColon) {
  const struct {
    const char* Header;
    bool Result;
    const char* User;
    const char* Password;
  } cases[] = {
      {"Basic YW5uYTpnZWg6ZWlt", true, "anna", "geh:eim"},
      {"Basic asO8cmdlbjpww6Rzc3dvcnQ=", true, "jürgen", "pässwort"},
      {"Basic b2huZURvcHBlbHB1bmt0", true, "", ""},
      {"Basic Om51clBhc3N3b3J0", true, "", "nurPasswort"},
      {"basic YW5uYTpnZWg6ZWlt", false, "alt", "alt"},
      {"Bearer YW5uYTpnZWg6ZWlt", false, "alt", "alt"},
      {"", false, "alt", "alt"},
  };
  for (const auto& c : cases) {
    // Preset so that untouched and emptied results can be told apart: a refused header leaves
    // "alt" in both, while an accepted one without a user and password empties them. The scheme is
    // matched by case, so "basic" is refused.
    std::string user = "alt";
    std::string password = "alt";
    EXPECT_EQ(DecodeBasicAuthorization(c.Header, user, password), c.Result) << c.Header;
    EXPECT_EQ(user, c.User) << c.Header;
    EXPECT_EQ(password, c.Password) << c.Header;
  }
}

TEST(DecodeBasicAuthorizationTest, TextThatIsNoBase64Raises) {
  // The second fails only after whole groups decoded: the bytes before the fault count for nothing.
  for (const char* header : {"Basic geheim!!", "Basic SsO8cmdlbjpnZWgjZWltOnZvbGwBearer 'nu=ll{"}) {
    std::string user;
    std::string password;
    try {
      DecodeBasicAuthorization(header, user, password);
      FAIL() << "no error: " << header;
    } catch (const EVarnikError& e) {
      // The message must not repeat the header's content, as that may hold a password.
      EXPECT_EQ(std::string(e.what()).find("geheim"), std::string::npos);
    }
    // Both results are still empty although the second header decodes in part, so nothing is
    // assigned before the whole text has been decoded.
    EXPECT_TRUE(user.empty() && password.empty()) << header;
  }
}

}  // namespace
}  // namespace varnik
