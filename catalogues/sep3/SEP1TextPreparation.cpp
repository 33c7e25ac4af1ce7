// SEP1 field texts rewritten before parsing. Positions count characters: the masks and the
// umlauts of plain texts are more than one byte.
#include "catalogues/sep3/SEP1TextPreparation.h"

#include "catalogues/dictionaries/TextKeyTransformer.h"
#include "catalogues/sep3/SEP1Converter.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"

namespace varnik {

namespace {

constexpr std::u32string_view kMaskable = U" ,-()";
constexpr std::u32string_view kMasks = U"\u00CA\u00CB\u00CC\u00CD\u00CE";

const TGClass_SvzCodeTransformDictionary* CodeDictionary(const TSEP3TreeConverter& AConverter,
                                                         std::string_view ATypeIn) {
  const TGClass_SvzCodeTransformer* transformer = AConverter.SvzCodeTransformer();
  if (transformer == nullptr) return nullptr;
  return transformer->GetDictionary(ATypeIn, "CODE", AConverter.DictionaryDescriptor());
}

// Each character of from inside single quotes becomes the character of to at the same place.
void ReplaceInsideQuotes(std::string& Text, std::u32string_view from, std::u32string_view to) {
  std::u32string chars = Utf8ToU32(Text);
  bool inside = false;
  for (char32_t& ch : chars) {
    if (ch == U'\'') {
      inside = !inside;
      continue;
    }
    if (!inside) continue;
    std::size_t index = from.find(ch);
    if (index != std::u32string_view::npos) ch = to[index];
  }
  Text = U32ToUtf8(chars);
}

bool IsOneOf(char32_t ch, std::u32string_view chars) { return chars.find(ch) != std::u32string_view::npos; }

}  // namespace

std::string ReplacePhrases(TSEP3TreeConverter& AConverter, std::string_view Text) {
  const TGClass_SvzCodeTransformDictionary* dictionary = CodeDictionary(AConverter, "PHRASE");
  if (dictionary == nullptr) return std::string(Text);
  TStringList actions;
  std::string result;
  try {
    result = dictionary->ReplacePhrase(Text, actions);
  } catch (const EVarnikError& error) {
    // A pattern of the configuration that does not compile: the conversion goes on without
    // the phrases, and the layer's report says why.
    AConverter.ErrList().Add(std::string(AConverter.MessagePrefix()) + error.what());
    return std::string(Text);
  }
  for (const std::string& action : actions) {
    std::string found = CopyBeforeChar(action, U'|', true);
    std::string replacement = CopyAfterChar(action, U'|', false);
    if (replacement != "->")
      AConverter.AddAction(kMsgSep3TextReplacedByCode, {found, replacement});
    else
      AConverter.AddAction(kMsgSep3TermDeleted, {found});
  }
  return result;
}

std::string ReplaceExactPhrase(TSEP3TreeConverter& AConverter, std::string_view Text) {
  const TGClass_SvzCodeTransformDictionary* dictionary = CodeDictionary(AConverter, "EXACT");
  if (dictionary == nullptr) return std::string(Text);
  std::string alternative;
  std::string target = dictionary->ConvertCode(Text, alternative);
  if (target.empty()) return std::string(Text);
  AConverter.AddAction(kMsgSep3TextReplacedByCode, {Text, target});
  return target;
}

void MaskQuotedText(std::string& Text) { ReplaceInsideQuotes(Text, kMaskable, kMasks); }

void UnmaskQuotedText(std::string& Text) { ReplaceInsideQuotes(Text, kMasks, kMaskable); }

void NormalizeInputText(std::string_view /*ADefDict*/, std::string& Text) {
  Text = ReplaceAll(Text, ";", ",");
  if (Text.starts_with('(') && Text.ends_with(')') && CountCharInText(Text, U'(') == 1 &&
      CountCharInText(Text, U')') == 1)
    Text = Text.substr(1, Text.size() - 2);
  Text = TrimLeftChars(TrimRightChars(Text, U"-(,"), U"-,");
  // A leading "(" goes while it opens more than is closed: the surplus bracket is the leading one.
  while (Text.starts_with('(') && CountCharInText(Text, U'(') > CountCharInText(Text, U')')) Text.erase(0, 1);
  // Only the ASCII blank: masked blanks inside quotes stay.
  Text = ReplaceAll(Text, " ", "");
  Text = ReplaceAll(Text, ",,", ",");
  Text = ReplaceAll(Text, "--", "-");
}

bool ExtractQuotedPhrases(TSEP3TreeConverter& AConverter, std::string& Text) {
  if (Text.find('\'') == std::string::npos) return false;
  std::u32string t = Utf8ToU32(Text);
  if (CountCharInText(Text, U'\'') % 2 != 0) t += U'\'';
  std::u32string phrase;
  bool inside = false;
  bool commaBefore = false;
  TStringList lines;
  // Signed: P steps back before the text when a removal reaches its start.
  for (std::int64_t p = 0; p < static_cast<std::int64_t>(t.size()); ++p) {
    auto at = [&](std::int64_t i) { return t[static_cast<std::size_t>(i)]; };
    if (!inside && at(p) == U'\'') {
      inside = true;
      std::int64_t start = p;
      while (start > 0 && !IsOneOf(at(start - 1), U"(,;")) --start;
      phrase = t.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(p - start)) + U"'";
      t.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(p - start));
      p = start;
      commaBefore = p > 0 && at(p - 1) == U',';
      if (commaBefore) {
        t.erase(static_cast<std::size_t>(p - 1), 1);
        --p;
      }
      // The quote goes and P stays on the character now there.
      t.erase(static_cast<std::size_t>(p), 1);
      --p;
    } else if (inside && at(p) != U'\'') {
      phrase += at(p);
      t.erase(static_cast<std::size_t>(p), 1);
      --p;
    } else if (inside) {
      phrase += U'\'';
      std::size_t end = static_cast<std::size_t>(p) + 1;
      std::int32_t depth = 0;
      while (end < t.size()) {
        char32_t ch = t[end];
        if (depth == 0 && IsOneOf(ch, U"),;")) break;
        if (ch == U'(') ++depth;
        else if (ch == U')') --depth;
        ++end;
      }
      phrase += t.substr(static_cast<std::size_t>(p) + 1, end - static_cast<std::size_t>(p) - 1);
      t.erase(static_cast<std::size_t>(p), end - static_cast<std::size_t>(p));
      --p;
      if (p >= 0 && static_cast<std::size_t>(p) + 1 < t.size() && at(p) == U'(' && at(p + 1) == U')') {
        t.erase(static_cast<std::size_t>(p), 2);
        --p;
      }
      // One separator goes with the phrase: the one behind it only where none went before it,
      // so that "fS,'a',mS" keeps "fS,mS" apart.
      if (!commaBefore && static_cast<std::size_t>(p + 1) < t.size() && IsOneOf(at(p + 1), U",;"))
        t.erase(static_cast<std::size_t>(p + 1), 1);
      lines.Add(std::string(AConverter.MessagePrefix()) + U32ToUtf8(phrase));
      phrase.clear();
      inside = false;
    }
  }
  Text = U32ToUtf8(t);
  if (lines.Empty()) return false;
  AConverter.KlarList().AddStrings(lines);
  return true;
}

}  // namespace varnik
