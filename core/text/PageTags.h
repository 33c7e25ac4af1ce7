// The tag scan of page templates ("<#Name param=value ...>"): finding the tags of a text once
// and replacing each by what a caller answers for it. The service's page producer and the
// object translator's producer share it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/StringList.h"

namespace varnik {

// A page text with its tags found and parsed once: a page answered often (the built-in ones) is
// not scanned again for every request.
class TPreparedPageContent {
 public:
  explicit TPreparedPageContent(std::string_view AText);

  struct TTag {
    std::string Text;  // "<#Name ...>" as it stands in the page
    std::string Name;
    TStringList Params;
  };
  const std::string& Text() const { return FText; }
  const std::vector<TTag>& Tags() const { return FTags; }

 private:
  std::string FText;
  std::vector<TTag> FTags;
};

// A parameter's value (name ignoring case) without the double quotes that enclose it: a value
// in double quotes may hold blanks, ">" and whole tags ('<#Condition Name=M ConditionTrue="AND
// ID > <#Param Name=P>">'). The parameter lists keep the quotes, so a tag written back reads
// the same.
std::string PageTagValue(const TStringList& AParams, std::string_view AName);

// Answers the replacement of one tag (replaceText is empty when called).
using TPageTagReplacer = std::function<void(const TPreparedPageContent::TTag& tag, std::string& replaceText)>;

// The text with every tag replaced. Tags are found in the original text, so a replacement that
// holds a tag is not expanded again; the same tag twice gets the replacement of the first.
std::string ReplacePageTags(const TPreparedPageContent& AContent, const TPageTagReplacer& AReplacer);

}  // namespace varnik
