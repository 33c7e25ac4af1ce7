// The tag scan of page templates and the replacement of the tags found.
#include "core/text/PageTags.h"

#include "core/text/Trim.h"

namespace varnik {

namespace {

// The shortest "<#" ... ">" from position start on that holds no line break; npos when none.
std::size_t FindTag(std::string_view text, std::size_t start, std::size_t& length) {
  for (std::size_t open = text.find("<#", start); open != std::string_view::npos;
       open = text.find("<#", open + 1)) {
    const std::size_t close = text.find_first_of(">\n", open + 2);
    if (close == std::string_view::npos) return std::string_view::npos;
    if (text[close] == '>') {
      length = close - open + 1;
      return open;
    }
  }
  return std::string_view::npos;
}

// The next blank from position start on that separates parameters: a blank between two double
// quotes belongs to a quoted value. A quote without its closing one is an ordinary character.
std::size_t NextSeparatingBlank(std::string_view tag, std::size_t start) {
  for (std::size_t pos = start; pos < tag.size(); ++pos) {
    if (tag[pos] == ' ') return pos;
    if (tag[pos] == '"') {
      const std::size_t close = tag.find('"', pos + 1);
      if (close != std::string_view::npos) pos = close;
    }
  }
  return std::string_view::npos;
}

void ParseTag(std::string_view tag, std::string& name, TStringList& params) {
  params.Clear();
  const std::size_t blank = tag.find(' ');
  const std::size_t nameEnd = blank != std::string_view::npos ? blank : tag.find('>');
  name = std::string(tag.substr(2, nameEnd - 2));
  if (blank == std::string_view::npos) return;
  std::size_t partStart = blank + 1;
  while (true) {
    const std::size_t next = NextSeparatingBlank(tag, partStart);
    std::string part(tag.substr(partStart, next == std::string_view::npos ? next : next - partStart));
    std::erase(part, '>');
    params.Add(Trim(part));
    if (next == std::string_view::npos) break;
    partStart = next + 1;
  }
}

// The next occurrence of a tag's text (which starts with "<#") from position start on. Pages
// hold many "<" of their HTML and few "#": the scan looks for the rarer character.
std::size_t FindTagText(const std::string& text, const std::string& tag, std::size_t start) {
  for (std::size_t hash = text.find('#', start + 1); hash != std::string::npos; hash = text.find('#', hash + 1)) {
    if (text[hash - 1] == '<' && text.compare(hash - 1, tag.size(), tag) == 0) return hash - 1;
  }
  return std::string::npos;
}

}  // namespace

TPreparedPageContent::TPreparedPageContent(std::string_view AText) : FText(AText) {
  std::size_t length = 0;
  for (std::size_t pos = FindTag(FText, 0, length); pos != std::string_view::npos;
       pos = FindTag(FText, pos + length, length)) {
    TTag tag;
    tag.Text = FText.substr(pos, length);
    ParseTag(tag.Text, tag.Name, tag.Params);
    FTags.push_back(std::move(tag));
  }
}

std::string ReplacePageTags(const TPreparedPageContent& AContent, const TPageTagReplacer& AReplacer) {
  std::string result = AContent.Text();
  // Each tag is replaced in the text as the earlier replacements left it, as a plain replace of
  // every occurrence one tag after the other would; two buffers take turns, so a page costs no
  // new allocation per tag.
  std::string next;
  std::string replacement;
  for (const TPreparedPageContent::TTag& tag : AContent.Tags()) {
    replacement.clear();
    AReplacer(tag, replacement);
    std::size_t found = FindTagText(result, tag.Text, 0);
    if (found == std::string::npos) continue;  // e.g. the second of two equal tags
    next.clear();
    std::size_t from = 0;
    for (; found != std::string::npos; found = FindTagText(result, tag.Text, from)) {
      next.append(result, from, found - from);
      next += replacement;
      from = found + tag.Text.size();
    }
    next.append(result, from, std::string::npos);
    result.swap(next);
  }
  return result;
}

std::string PageTagValue(const TStringList& AParams, std::string_view AName) {
  std::string value = AParams.Values(AName);
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  return value;
}

}  // namespace varnik
