// The description splitter: cutting and joining, main and secondary rocks, transitions and
// range deletions with balanced brackets.
#include "catalogues/sep3/LayerDescriptionSplitter.h"

#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

namespace {

constexpr std::string_view kTransitionPrefix = "Z:l:";
constexpr std::string_view kFlPrefixUpper = "Z:FL:";
constexpr std::string_view kFlPrefixLower = "Z:Fl:";

bool IsDelimiterChar(char ch, bool useBrackets) {
  return ch == ';' || ch == ',' || ch == '-' || (useBrackets && (ch == '(' || ch == ')'));
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

TLayerDescriptionSplitter::TLayerDescriptionSplitter() {
  m_Uppers.SetCaseSensitive(true);
  m_Lowers.SetCaseSensitive(true);
  m_Codes.SetCaseSensitive(true);
  m_Delimiters.SetCaseSensitive(true);
}

void TLayerDescriptionSplitter::SetText(std::string_view AText) {
  m_Codes.Clear();
  m_Delimiters.Clear();
  if (AText.empty()) return;
  m_Semikolon = -1;
  std::size_t start = 0;
  // The delimiters are ASCII, so cutting at their bytes never splits a character.
  for (std::size_t pos = 0; pos < AText.size(); ++pos) {
    if (!IsDelimiterChar(AText[pos], m_UseBrackets)) continue;
    m_Codes.Add(std::string(AText.substr(start, pos - start)));
    if (AText[pos] == ';') m_Semikolon = m_Delimiters.Count();
    m_Delimiters.Add(std::string(1, AText[pos]));
    start = pos + 1;
  }
  m_Codes.Add(std::string(AText.substr(start)));
}

std::string TLayerDescriptionSplitter::GetText() const {
  std::string text;
  for (std::int32_t i = 0; i < m_Codes.Count(); ++i) {
    text += m_Codes[i];
    if (i + 1 < m_Codes.Count()) {
      if (i < m_Delimiters.Count()) text += m_Delimiters[i];
    } else if (DelimiterIs(i, ")")) {
      text += ')';
    }
  }
  return text;
}

bool TLayerDescriptionSplitter::DelimiterIs(std::int32_t index, std::string_view delimiter) const {
  return index >= 0 && index < m_Delimiters.Count() && m_Delimiters[index] == delimiter;
}

bool TLayerDescriptionSplitter::CheckMainRock(TStringList& AnActionList) {
  bool changed = false;
  const auto toUpper = [&](std::int32_t i) {
    const std::int32_t found = m_Lowers.IndexOf(m_Codes[i]);
    if (found < 0 || found >= m_Uppers.Count()) return;
    AnActionList.Add(GetResourceTextFmt(kMsgKeyDeclaredMainRock, {m_Codes[i], m_Uppers[found]}));
    m_Codes.Put(i, m_Uppers[found]);
    changed = true;
  };
  if (m_Codes.Empty()) return false;
  if (m_Semikolon < 0) {
    toUpper(0);
    return changed;
  }
  for (std::int32_t i = 0; i <= m_Semikolon && i < m_Codes.Count(); ++i) toUpper(i);
  for (std::int32_t i = m_Semikolon + 1; i < m_Codes.Count(); ++i) {
    const std::int32_t found = m_Uppers.IndexOf(m_Codes[i]);
    if (found < 0 || found >= m_Lowers.Count()) break;
    AnActionList.Add(GetResourceTextFmt(kMsgKeyDeclaredSecondaryRock, {m_Codes[i], m_Lowers[found]}));
    m_Codes.Put(i, m_Lowers[found]);
    changed = true;
  }
  return changed;
}

bool TLayerDescriptionSplitter::CheckUebergang(TStringList& /*AnActionList*/) {
  bool changed = false;
  for (std::int32_t p = 0; p < m_Codes.Count(); ++p) {
    const std::string code = m_Codes[p];
    const bool dashFollows = DelimiterIs(p, "-") && p + 1 < m_Codes.Count();
    if (code.size() == 1 && code[0] >= '0' && code[0] <= '9' && DelimiterIs(p - 1, "-")) {
      // A quantity transition leaves out the second code's letters: "fS2-3" stands for "fS2-fS3".
      std::string letters = m_Codes[p - 1];
      std::erase_if(letters, [](char ch) { return ch >= '1' && ch <= '9'; });  // a "0" stays
      m_Codes.Put(p, letters + code);
      changed = true;
    } else if (StartsWith(code, kTransitionPrefix)) {
      m_Codes.Put(p, "du(" + code.substr(kTransitionPrefix.size()));
      if (dashFollows) {
        m_Codes.Put(p + 1, m_Codes[p + 1] + ")");
        if (code == kTransitionPrefix) {
          m_Codes.Put(p, "duh(");
          m_Delimiters.Put(p, "");
        }
        ++p;
      } else {
        m_Codes.Put(p, m_Codes[p] + ")");
      }
      changed = true;
    } else if (StartsWith(code, kFlPrefixUpper) || StartsWith(code, kFlPrefixLower)) {
      m_Codes.Put(p, code.substr(0, kFlPrefixUpper.size() - 1) + "(" + code.substr(kFlPrefixUpper.size()));
      if (dashFollows) {
        m_Codes.Put(p + 1, m_Codes[p + 1] + ")");
      } else {
        m_Codes.Put(p, m_Codes[p] + ")");
      }
      changed = true;
    } else if (CharSubstr(code, 1, 1) == ":" && dashFollows && m_Codes[p + 1].find(':') == std::string::npos) {
      m_Codes.Put(p + 1, CharSubstr(code, 0, 2) + m_Codes[p + 1]);
      changed = true;
    }
  }
  return changed;
}

std::string TLayerDescriptionSplitter::FindPreviousInAufz(std::string_view ACode) const {
  std::int32_t i = m_Codes.IndexOf(ACode);
  if (i < 0) i = m_Codes.Count();
  if (i > 0 && m_Codes[i - 1] == "voe") --i;
  if (i > 0 && i < m_Codes.Count() && DelimiterIs(i - 1, ",")) return m_Codes[i - 1];
  return {};
}

void TLayerDescriptionSplitter::ChangeCode(std::string_view AOldCode, std::string_view ANewCode) {
  for (std::int32_t i = 0; i < m_Codes.Count(); ++i)
    if (m_Codes[i] == AOldCode) m_Codes.Put(i, std::string(ANewCode));
}

// ---- Range deletion ----

void TLayerDescriptionSplitter::RemoveBracketPair(std::int32_t index) {
  if (!DelimiterIs(index, "(")) return;
  m_Delimiters.Delete(index);
  std::int32_t depth = 0;
  for (std::int32_t j = index; j < m_Delimiters.Count(); ++j) {
    if (m_Delimiters[j] == "(") {
      ++depth;
    } else if (m_Delimiters[j] == ")") {
      if (depth == 0) {
        // The ")" stood between code j and the code behind it, which is empty in a written
        // text: it goes along, else the two codes would join.
        m_Delimiters.Delete(j);
        if (j + 1 < m_Codes.Count() && m_Codes[j + 1].empty()) m_Codes.Delete(j + 1);
        return;
      }
      --depth;
    }
  }
}

void TLayerDescriptionSplitter::DeleteFirstDelimiter() {
  if (m_Delimiters.Empty()) return;
  if (DelimiterIs(0, "("))
    RemoveBracketPair(0);
  else
    m_Delimiters.Delete(0);
}

void TLayerDescriptionSplitter::DeleteAllDelimitersWhenOneCodeLeft() {
  std::int32_t nonEmpty = 0;
  for (const std::string& code : m_Codes)
    if (!code.empty()) ++nonEmpty;
  if (nonEmpty == 1) m_Delimiters.Clear();
}

void TLayerDescriptionSplitter::Resplit() {
  const std::int32_t semikolon = m_Semikolon;
  SetText(GetText());
  if (m_Codes.Empty()) m_Semikolon = semikolon;
}

void TLayerDescriptionSplitter::DeleteRange(std::string_view AFirstCode, std::string_view ASecondCode) {
  const std::int32_t n = m_Codes.IndexOf(AFirstCode);
  if (n < 0) return;
  m_Codes.Delete(n);
  if (ASecondCode == kDeleteOnlyOneCode)
    DeleteOnlyOne(n);
  else
    DeleteRangeFrom(n, ASecondCode);
  Resplit();
}

void TLayerDescriptionSplitter::DeleteOnlyOne(std::int32_t n) {
  if (n == 0) {
    // A second "(" now in front stays: removing it would join the first two codes.
    DeleteFirstDelimiter();
  } else {
    if (DelimiterIs(n - 1, "(") && DelimiterIs(n, ")")) {
      m_Delimiters.Delete(n);
      m_Delimiters.Delete(n - 1);
    } else if (!DelimiterIs(n - 1, "(")) {
      if (n - 1 < m_Delimiters.Count()) m_Delimiters.Delete(n - 1);
    } else if (DelimiterIs(n, "(")) {
      RemoveBracketPair(n);
    } else if (n < m_Delimiters.Count()) {
      m_Delimiters.Delete(n);
    }
  }
  if (n < m_Codes.Count() && m_Codes[n].empty()) m_Codes.Delete(n);
  DeleteAllDelimitersWhenOneCodeLeft();
}

void TLayerDescriptionSplitter::DeleteRangeFrom(std::int32_t n, std::string_view ASecondCode) {
  std::int32_t depth = 0;
  // The delimiter in front of a deleted code goes with it and moves the range's depth.
  const auto deleteDelimiterAt = [&](std::int32_t index) {
    if (index < 0 || index >= m_Delimiters.Count()) return;
    if (m_Delimiters[index] == "(") ++depth;
    if (m_Delimiters[index] == ")") --depth;
    m_Delimiters.Delete(index);
  };
  if (n == 0) {
    DeleteFirstDelimiter();
  } else if (DelimiterIs(n - 1, "(") && DelimiterIs(n, ")")) {
    m_Delimiters.Delete(n);
    m_Delimiters.Delete(n - 1);
    // As for one code: the empty code behind the ")" goes too, else its neighbours would join.
    if (n < m_Codes.Count() && m_Codes[n].empty()) m_Codes.Delete(n);
  } else {
    deleteDelimiterAt(n - 1);
    if (depth > 0 && n + 1 < m_Codes.Count() && m_Codes[n + 1].empty() && n < m_Delimiters.Count()) {
      if (m_Delimiters[n] == ")") --depth;
      m_Codes.Delete(n + 1);
      m_Delimiters.Delete(n);
    }
  }
  while (n < m_Codes.Count()) {
    if (depth < 1 && m_Codes[n] == ASecondCode) {
      if (!ASecondCode.empty()) {
        // The range ends here; it ends only at depth 0, so the Part's ")" case in front of the
        // end code never applies.
        DeleteAllDelimitersWhenOneCodeLeft();
        return;
      }
      ++n;  // an empty end code passes, the range goes on
      continue;
    }
    m_Codes.Delete(n);
    if (n == 0) {
      // No delimiter in front: the one behind the code goes in its place, a "(" with its pair,
      // so that nothing outside the range is lost and the brackets stay balanced.
      if (DelimiterIs(0, "("))
        RemoveBracketPair(0);
      else
        deleteDelimiterAt(0);
      continue;
    }
    const bool inFrontOpens = DelimiterIs(n - 1, "(");
    const std::int32_t depthWith = depth + (inFrontOpens ? 1 : DelimiterIs(n - 1, ")") ? -1 : 0);
    if (n < m_Codes.Count() && m_Codes[n].empty() && depthWith > 0 && DelimiterIs(n, ")")) {
      m_Codes.Delete(n);
      m_Delimiters.Delete(n);
      --depth;
    }
    deleteDelimiterAt(n - 1);
  }
  DeleteAllDelimitersWhenOneCodeLeft();
}

}  // namespace varnik
