// Regular-expression searches (PCRE2) over UTF-8 text. Patterns may come from configuration,
// so every match runs under a match limit and a depth limit: a pathological pattern ends as
// "no match" instead of holding a request thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnik {

struct TRegexOptions {
  bool Caseless = false;
  // Backtracking steps and nesting depth one match may use.
  std::uint32_t MatchLimit = 1'000'000;
  std::uint32_t DepthLimit = 10'000;
};

// Byte offsets into the subject: [Begin, End).
struct TRegexMatch {
  std::size_t Begin = 0;
  std::size_t End = 0;
  bool operator==(const TRegexMatch&) const = default;
};

// How a search for named groups ended: a search stopped by the match or depth limit is told
// apart from one that found nothing, so that the caller can say why.
enum class TRegexOutcome : std::uint8_t { Matched, NoMatch, LimitReached };

// The first match with the texts of the pattern's named groups.
struct TRegexGroupMatch {
  TRegexOutcome Outcome = TRegexOutcome::NoMatch;
  // Every named group of the pattern with its text; a group that took no part holds "".
  std::vector<std::pair<std::string, std::string>> NamedGroups;
  // The text of the group with exactly that name; "" for a name the pattern lacks.
  std::string Group(std::string_view name) const;
};

// One replacement made: the text a match covered and the text put in its place.
struct TRegexReplacement {
  std::string Matched;
  std::string Replacement;
};

// The text after a replacement and what was replaced. Matched when at least one match was
// replaced; LimitReached leaves Text as the subject and Replacements empty.
struct TRegexReplaceResult {
  TRegexOutcome Outcome = TRegexOutcome::NoMatch;
  std::string Text;
  std::vector<TRegexReplacement> Replacements;
};

// A compiled pattern; immutable once built, so one object may serve several threads.
// A pattern that does not compile gives an object that never matches.
class TRegexPattern {
 public:
  explicit TRegexPattern(std::string_view pattern, const TRegexOptions& options = {});
  ~TRegexPattern();
  TRegexPattern(TRegexPattern&&) noexcept;
  TRegexPattern& operator=(TRegexPattern&&) noexcept;
  TRegexPattern(const TRegexPattern&) = delete;
  TRegexPattern& operator=(const TRegexPattern&) = delete;

  bool Valid() const { return FCode != nullptr; }
  // The compiler's message with the position, empty for a valid pattern.
  const std::string& CompileError() const { return FCompileError; }

  // The first match starting at or after byte startOffset; none when there is no match, the
  // pattern is invalid or a limit stopped the search.
  std::optional<TRegexMatch> Find(std::string_view subject, std::size_t startOffset = 0) const;
  // Every match in order, each search starting at the end of the previous match (an empty
  // match is not repeated at the same place). Stops at the first search a limit ends.
  std::vector<TRegexMatch> FindAll(std::string_view subject) const;
  // The first match anywhere in the subject with its named groups. An invalid pattern answers
  // NoMatch.
  TRegexGroupMatch FindNamedGroups(std::string_view subject) const;
  // Every match, left to right as FindAll walks them, replaced by the template, in which "$n",
  // "${n}" and "\n" (one digit) stand for group n (0 the whole match; a group that took no
  // part, or that the pattern lacks, is empty) and "$$" for a dollar; anything else is copied.
  // Stored templates use both group forms. A search stopped by a limit replaces nothing, so a
  // text is never left half replaced; an invalid pattern answers NoMatch.
  TRegexReplaceResult ReplaceAll(std::string_view subject, std::string_view replacementTemplate) const;

 private:
  struct TCode;
  std::unique_ptr<TCode> FCode;
  TRegexOptions FOptions;
  std::string FCompileError;
};

}  // namespace varnik
