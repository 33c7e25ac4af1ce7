// The tag scan of page templates: where a tag ends, how its parameters split, and what a
// replacement leaves of the text around it.
#include "core/text/PageTags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnik {
namespace {

// "Name|param|param..." for each tag found, so a case reads on one line.
std::vector<std::string> TagsOf(std::string_view text) {
  std::vector<std::string> tags;
  const TPreparedPageContent content(text);
  for (const TPreparedPageContent::TTag& tag : content.Tags()) {
    std::string line = tag.Name;
    for (int i = 0; i < tag.Params.Count(); ++i) line += "|" + tag.Params[i];
    tags.push_back(line);
  }
  return tags;
}

TEST(PageTagScan, TagsEndAtTheirFirstGreaterThanOutsideQuotedValues) {
  struct Case {
    std::string Text;
    std::vector<std::string> Tags;
  };
  const std::vector<Case> cases{
      {"a <#Param Name=X> b", {"Param|Name=X"}},
      {"<td class=\"c\"><#Value Name=A></td><#Other>", {"Value|Name=A", "Other"}},
      {"<input value=\"<#Param Name=P>\">", {"Param|Name=P"}},
      {"<#A  B=1>", {"A||B=1"}},
      // A comparison and a nested tag are part of a quoted value.
      {"<#Condition Name=M ConditionTrue=\"WHERE ID > 5\">", {"Condition|Name=M|ConditionTrue=\"WHERE ID > 5\""}},
      {"<#Condition Name=M ConditionTrue=\"A = <#Param Name=P>\" ConditionFalse=x>",
       {"Condition|Name=M|ConditionTrue=\"A = <#Param Name=P>\"|ConditionFalse=x"}},
      // The nested tag's own quoted value, holding a ">" too.
      {"<#Condition Name=M ConditionTrue=\"<#Condition Name=N ConditionTrue=\"B > 0\">\">",
       {"Condition|Name=M|ConditionTrue=\"<#Condition Name=N ConditionTrue=\"B > 0\">\""}},
      // A quote without its closing one is an ordinary character, as before.
      {"<#T a=\"x>rest", {"T|a=\"x"}},
      {"<#T a=\"x y>\nz\"", {"T|a=\"x|y"}},
      // A line break ends the search, in a quoted value too.
      {"<#T a=1\n> <#U>", {"U"}},
      {"<#T a=\"x\n>\" <#U>", {"U"}},
      {"<# <#T>", {"|<#T"}},
      {"no tags > here", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(TagsOf(c.Text), c.Tags);
  }
}

TEST(PageTagScan, ValuesLoseTheirQuotesAndReplacementsTakeWholeTags) {
  const TPreparedPageContent content(
      "SELECT 1<#Condition Name=M ConditionTrue=\" AND ID > <#Param Name=P>\"> FROM T<#Quote>");
  ASSERT_EQ(content.Tags().size(), 2u);
  EXPECT_EQ(PageTagValue(content.Tags()[0].Params, "conditiontrue"), " AND ID > <#Param Name=P>");
  EXPECT_EQ(PageTagValue(content.Tags()[0].Params, "Name"), "M");
  const std::string replaced = ReplacePageTags(content, [](const TPreparedPageContent::TTag& tag, std::string& text) {
    text = "[" + tag.Name + "]";
  });
  EXPECT_EQ(replaced, "SELECT 1[Condition] FROM T[Quote]");
}

// Nesting without end stays linear: the scan of a long line of opened quotes and tags ends.
TEST(PageTagScan, DeepNestingIsBounded) {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "<#T a=\"";
  text += ">";
  const TPreparedPageContent content(text);
  ASSERT_FALSE(content.Tags().empty());
  EXPECT_EQ(content.Tags()[0].Text.substr(0, 7), "<#T a=\"");
}

}  // namespace
}  // namespace varnik
