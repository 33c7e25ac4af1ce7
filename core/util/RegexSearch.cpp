// PCRE2 behind a small owning wrapper; the library's header stays in this file.
#include "core/util/RegexSearch.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>

namespace varnik {

struct TRegexPattern::TCode {
  pcre2_code* Code = nullptr;
  pcre2_match_context* Context = nullptr;
  ~TCode() {
    pcre2_match_context_free(Context);
    pcre2_code_free(Code);
  }
};

namespace {

// Match data sized for the pattern, freed on every path.
struct TMatchData {
  explicit TMatchData(const pcre2_code* code) : Data(pcre2_match_data_create_from_pattern(code, nullptr)) {}
  ~TMatchData() { pcre2_match_data_free(Data); }
  TMatchData(const TMatchData&) = delete;
  TMatchData& operator=(const TMatchData&) = delete;
  pcre2_match_data* Data;
};

std::size_t NextCharOffset(std::string_view subject, std::size_t offset) {
  ++offset;
  while (offset < subject.size() && (static_cast<unsigned char>(subject[offset]) & 0xC0) == 0x80) ++offset;
  return offset;
}

}  // namespace

TRegexPattern::TRegexPattern(std::string_view pattern, const TRegexOptions& options) : FOptions(options) {
  // Subjects are UTF-8 text that may hold invalid sequences; \C could split a character.
  std::uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_NEVER_BACKSLASH_C;
  if (options.Caseless) flags |= PCRE2_CASELESS;
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), flags,
                                   &errorCode, &errorOffset, nullptr);
  if (code == nullptr) {
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(errorCode, message, sizeof message);
    FCompileError = reinterpret_cast<const char*>(message);
    FCompileError += " at offset " + std::to_string(errorOffset);
    return;
  }
  auto compiled = std::make_unique<TCode>();
  compiled->Code = code;
  compiled->Context = pcre2_match_context_create(nullptr);
  if (compiled->Context == nullptr) {
    FCompileError = "out of memory";
    return;
  }
  pcre2_set_match_limit(compiled->Context, options.MatchLimit);
  pcre2_set_depth_limit(compiled->Context, options.DepthLimit);
  FCode = std::move(compiled);
}

TRegexPattern::~TRegexPattern() = default;
TRegexPattern::TRegexPattern(TRegexPattern&&) noexcept = default;
TRegexPattern& TRegexPattern::operator=(TRegexPattern&&) noexcept = default;

std::optional<TRegexMatch> TRegexPattern::Find(std::string_view subject, std::size_t startOffset) const {
  if (!FCode || startOffset > subject.size()) return std::nullopt;
  TMatchData match(FCode->Code);
  if (match.Data == nullptr) return std::nullopt;
  const int rc = pcre2_match(FCode->Code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(),
                             startOffset, 0, match.Data, FCode->Context);
  if (rc < 0) return std::nullopt;
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(match.Data);
  // \K in a lookahead can report a start behind the end; such a match has no text.
  if (ovector[0] > ovector[1]) return TRegexMatch{ovector[1], ovector[1]};
  return TRegexMatch{ovector[0], ovector[1]};
}

namespace {

bool StoppedByLimit(int rc) {
  return rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT;
}

// Walks every match left to right, each search starting at the end of the previous match; an
// empty match is retried once as a non-empty one at the same place, then the walk steps on by a
// character. Each step moves forward, so the walk ends within the subject's length. onMatch gets
// the match data with the match's [begin, end). Answers the code that ended the walk: a limit
// code when a search stopped there.
template <class F>
int WalkMatches(const pcre2_code* code, pcre2_match_context* context, pcre2_match_data* data,
                std::string_view subject, F&& onMatch) {
  const auto* text = reinterpret_cast<PCRE2_SPTR>(subject.data());
  std::size_t offset = 0;
  std::uint32_t flags = 0;
  while (offset <= subject.size()) {
    const int rc = pcre2_match(code, text, subject.size(), offset, flags, data, context);
    if (rc == PCRE2_ERROR_NOMATCH && flags != 0) {
      // No non-empty match at the place of the last empty one: move on by one character.
      if (offset >= subject.size()) break;
      offset = NextCharOffset(subject, offset);
      flags = 0;
      continue;
    }
    if (rc < 0) return rc;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
    const std::size_t begin = ovector[0] > ovector[1] ? ovector[1] : ovector[0];
    const std::size_t end = ovector[1];
    onMatch(begin, end, rc);
    // Retry at the same place for a non-empty match before stepping on.
    flags = begin == end ? (PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED) : 0;
    if (end < offset) break;  // \K games must not move the search backwards
    offset = end;
  }
  return PCRE2_ERROR_NOMATCH;
}

// The text of group n of the last match; empty for a group that took no part or is missing.
std::string_view GroupText(pcre2_match_data* data, int rc, std::string_view subject, std::size_t group) {
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
  if (group >= pcre2_get_ovector_count(data) || static_cast<int>(group) >= rc) return {};
  const PCRE2_SIZE begin = ovector[2 * group];
  const PCRE2_SIZE end = ovector[2 * group + 1];
  if (begin == PCRE2_UNSET || begin > end || end > subject.size()) return {};
  return subject.substr(begin, end - begin);
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The template with its group references filled in from the last match.
std::string ExpandTemplate(std::string_view replacementTemplate, pcre2_match_data* data, int rc,
                           std::string_view subject) {
  std::string out;
  const std::size_t size = replacementTemplate.size();
  for (std::size_t i = 0; i < size; ++i) {
    const char ch = replacementTemplate[i];
    const char next = i + 1 < size ? replacementTemplate[i + 1] : '\0';
    if (ch == '\\' && IsDigit(next)) {
      out += GroupText(data, rc, subject, static_cast<std::size_t>(next - '0'));
      ++i;
      continue;
    }
    if (ch != '$') {
      out += ch;
      continue;
    }
    if (next == '$') {
      out += '$';
      ++i;
      continue;
    }
    std::size_t digitsBegin = i + 1;
    std::size_t digitsEnd = digitsBegin;
    const bool braced = next == '{';
    if (braced) digitsEnd = ++digitsBegin;
    // Group numbers are capped: PCRE2 allows 65535 groups, so more digits name no group.
    std::size_t group = 0;
    while (digitsEnd < size && IsDigit(replacementTemplate[digitsEnd])) {
      if (group < 100000) group = group * 10 + static_cast<std::size_t>(replacementTemplate[digitsEnd] - '0');
      ++digitsEnd;
    }
    const bool closed = !braced || (digitsEnd < size && replacementTemplate[digitsEnd] == '}');
    if (digitsEnd == digitsBegin || !closed) {
      out += ch;  // not a reference: the dollar stands for itself
      continue;
    }
    out += GroupText(data, rc, subject, group);
    i = braced ? digitsEnd : digitsEnd - 1;
  }
  return out;
}

}  // namespace

std::vector<TRegexMatch> TRegexPattern::FindAll(std::string_view subject) const {
  std::vector<TRegexMatch> matches;
  if (!FCode) return matches;
  TMatchData match(FCode->Code);
  if (match.Data == nullptr) return matches;
  WalkMatches(FCode->Code, FCode->Context, match.Data, subject,
              [&](std::size_t begin, std::size_t end, int) { matches.push_back({begin, end}); });
  return matches;
}

TRegexReplaceResult TRegexPattern::ReplaceAll(std::string_view subject, std::string_view replacementTemplate) const {
  TRegexReplaceResult result;
  result.Text.assign(subject);
  if (!FCode) return result;
  TMatchData match(FCode->Code);
  if (match.Data == nullptr) return result;
  std::string text;
  std::size_t copied = 0;
  std::vector<TRegexReplacement> replacements;
  const int rc = WalkMatches(FCode->Code, FCode->Context, match.Data, subject,
                             [&](std::size_t begin, std::size_t end, int groups) {
                               // \K may report a start before the text already copied.
                               begin = std::max(begin, copied);
                               end = std::max(end, begin);
                               std::string replacement = ExpandTemplate(replacementTemplate, match.Data, groups, subject);
                               text.append(subject.substr(copied, begin - copied));
                               text += replacement;
                               copied = end;
                               replacements.push_back({std::string(subject.substr(begin, end - begin)),
                                                       std::move(replacement)});
                             });
  if (StoppedByLimit(rc)) {
    result.Outcome = TRegexOutcome::LimitReached;
    return result;
  }
  if (replacements.empty()) return result;
  text.append(subject.substr(copied));
  result.Outcome = TRegexOutcome::Matched;
  result.Text = std::move(text);
  result.Replacements = std::move(replacements);
  return result;
}

std::string TRegexGroupMatch::Group(std::string_view name) const {
  for (const auto& [groupName, text] : NamedGroups)
    if (groupName == name) return text;
  return {};
}

TRegexGroupMatch TRegexPattern::FindNamedGroups(std::string_view subject) const {
  TRegexGroupMatch result;
  if (!FCode) return result;
  TMatchData match(FCode->Code);
  if (match.Data == nullptr) return result;
  const int rc = pcre2_match(FCode->Code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0, 0,
                             match.Data, FCode->Context);
  if (StoppedByLimit(rc)) {
    result.Outcome = TRegexOutcome::LimitReached;
    return result;
  }
  if (rc < 0) return result;
  result.Outcome = TRegexOutcome::Matched;
  std::uint32_t nameCount = 0;
  std::uint32_t entrySize = 0;
  PCRE2_SPTR table = nullptr;
  pcre2_pattern_info(FCode->Code, PCRE2_INFO_NAMECOUNT, &nameCount);
  pcre2_pattern_info(FCode->Code, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
  pcre2_pattern_info(FCode->Code, PCRE2_INFO_NAMETABLE, &table);
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(match.Data);
  const std::uint32_t pairs = pcre2_get_ovector_count(match.Data);
  for (std::uint32_t i = 0; i < nameCount; ++i) {
    // Each entry: the group number in two bytes, then the zero-terminated name.
    PCRE2_SPTR entry = table + static_cast<std::size_t>(i) * entrySize;
    const std::uint32_t group = (static_cast<std::uint32_t>(entry[0]) << 8) | entry[1];
    std::string name(reinterpret_cast<const char*>(entry + 2));
    std::string text;
    // Groups behind the last one set, and unset groups, stay empty.
    if (group < pairs && static_cast<int>(group) < rc && ovector[2 * group] != PCRE2_UNSET &&
        ovector[2 * group] <= ovector[2 * group + 1])
      text.assign(subject.substr(ovector[2 * group], ovector[2 * group + 1] - ovector[2 * group]));
    result.NamedGroups.emplace_back(std::move(name), std::move(text));
  }
  return result;
}

}  // namespace varnik
