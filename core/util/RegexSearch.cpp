// PCRE2 behind a small owning wrapper; the library's header stays in this file.
#include "core/util/RegexSearch.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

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

std::vector<TRegexMatch> TRegexPattern::FindAll(std::string_view subject) const {
  std::vector<TRegexMatch> matches;
  if (!FCode) return matches;
  TMatchData match(FCode->Code);
  if (match.Data == nullptr) return matches;
  const auto* text = reinterpret_cast<PCRE2_SPTR>(subject.data());
  std::size_t offset = 0;
  std::uint32_t flags = 0;
  while (offset <= subject.size()) {
    const int rc = pcre2_match(FCode->Code, text, subject.size(), offset, flags, match.Data, FCode->Context);
    if (rc == PCRE2_ERROR_NOMATCH && flags != 0) {
      // No non-empty match at the place of the last empty one: move on by one character.
      if (offset >= subject.size()) break;
      offset = NextCharOffset(subject, offset);
      flags = 0;
      continue;
    }
    if (rc < 0) break;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(match.Data);
    const std::size_t begin = ovector[0] > ovector[1] ? ovector[1] : ovector[0];
    const std::size_t end = ovector[1];
    matches.push_back({begin, end});
    // Retry at the same place for a non-empty match before stepping on.
    flags = begin == end ? (PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED) : 0;
    if (end < offset) break;  // \K games must not move the search backwards
    offset = end;
  }
  return matches;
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
  if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT) {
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
