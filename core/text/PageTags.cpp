// The tag scan of page templates and the replacement of the tags found.
#include "core/text/PageTags.h"

#include <vector>

#include "core/text/Trim.h"

namespace varnik {

namespace {

// A value in double quotes may hold a ">" and whole tags ("WHERE ID > 5", a "Param" inside a
// "Condition" text), each of those with quoted values of its own. Nesting deeper than this is
// not a template's: "<#" there is an ordinary character, so a scan stays linear.
constexpr int kMaxQuotedNesting = 8;

// The quote that closes the one at position quote, nested tags and their quoted values skipped;
// npos when a line break or the end comes first (the quote is then an ordinary character).
std::size_t ClosingQuote(std::string_view text, std::size_t quote) {
  // Odd depths are inside a quoted value, even ones inside a nested tag.
  int depth = 1;
  for (std::size_t pos = quote + 1; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c == '\n') return std::string_view::npos;
    const bool inQuote = depth % 2 == 1;
    if (c == '"') {
      if (inQuote && --depth == 0) return pos;
      if (!inQuote) ++depth;
    } else if (inQuote && c == '<' && pos + 1 < text.size() && text[pos + 1] == '#' && depth < kMaxQuotedNesting) {
      ++depth;
      ++pos;
    } else if (!inQuote && c == '>') {
      --depth;
    }
  }
  return std::string_view::npos;
}

// Walks the tag that opens ("<#") at position open: calls onBlank with each blank that separates
// its parameters and answers the position of its closing ">", npos when a line break or the end
// comes first. Once a quote has no closing one, later quotes of the tag are ordinary characters
// too, so a tag costs at most two passes over its line.
template <typename TOnBlank>
std::size_t WalkTag(std::string_view text, std::size_t open, TOnBlank&& onBlank) {
  bool quotesPair = true;
  for (std::size_t pos = open + 2; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c == '>') return pos;
    if (c == '\n') return std::string_view::npos;
    if (c == ' ') {
      onBlank(pos);
    } else if (c == '"' && quotesPair) {
      const std::size_t close = ClosingQuote(text, pos);
      if (close != std::string_view::npos) pos = close;
      else quotesPair = false;
    }
  }
  return std::string_view::npos;
}

// The first tag from position start on; npos when none.
std::size_t FindTag(std::string_view text, std::size_t start, std::size_t& length) {
  for (std::size_t open = text.find("<#", start); open != std::string_view::npos;
       open = text.find("<#", open + 1)) {
    const std::size_t close = WalkTag(text, open, [](std::size_t) {});
    if (close != std::string_view::npos) {
      length = close - open + 1;
      return open;
    }
  }
  return std::string_view::npos;
}

// A tag as FindTag found it: its name up to the first blank, then its parameters, split at the
// blanks outside quoted values; the closing ">" belongs to none of them.
void ParseTag(std::string_view tag, std::string& name, TStringList& params) {
  params.Clear();
  std::vector<std::size_t> blanks;
  const std::size_t close = WalkTag(tag, 0, [&blanks](std::size_t pos) { blanks.push_back(pos); });
  const std::size_t end = close != std::string_view::npos ? close : tag.size();
  const std::size_t nameEnd = blanks.empty() ? end : blanks.front();
  name = std::string(tag.substr(2, nameEnd - 2));
  if (blanks.empty()) return;
  blanks.push_back(end);
  for (std::size_t i = 0; i + 1 < blanks.size(); ++i) {
    params.Add(Trim(tag.substr(blanks[i] + 1, blanks[i + 1] - blanks[i] - 1)));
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
