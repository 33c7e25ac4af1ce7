// Selector macros in texts: the slot for what the expansion reads of selectors and dictionaries,
// the replacement text of one selector, and the search through plain or RTF text.
#include "graphics/document/GraphicSelectorTexts.h"

#include <utility>

#include "core/model/Varnik.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "graphics/elements/FrameDataSource.h"
#include "model/documents/RtfText.h"

namespace varnik {

namespace {

// Items of a selector (class 339) read here by number.
constexpr std::int32_t kExpressionMacroIdent = 3, kSelectorDictionaryIdent = 7;
constexpr std::u32string_view kSelectorContentMacro = U"$%SELECTORCONTENT:";

char32_t UpperAscii(char32_t ch) { return ch >= U'a' && ch <= U'z' ? ch - (U'a' - U'A') : ch; }

// The first occurrence of the (upper-case) macro prefix at or after AFrom, ignoring case.
std::size_t FindMacro(std::u32string_view AText, std::size_t AFrom) {
  const std::size_t length = kSelectorContentMacro.size();
  for (std::size_t i = AFrom; i + length <= AText.size(); ++i) {
    std::size_t k = 0;
    while (k < length && UpperAscii(AText[i + k]) == kSelectorContentMacro[k]) ++k;
    if (k == length) return i;
  }
  return std::u32string_view::npos;
}

// The text being expanded: plain, or the text of an RTF document whose formatting stays.
class TMacroText {
 public:
  TMacroText(std::string_view ASource, bool AIsRTF) : FIsRTF(AIsRTF) {
    if (FIsRTF) {
      FRtf.SetRTFString(ASource);
      FText = Utf8ToU32(FRtf.GetTextRange(0, -1));
    } else {
      FText = Utf8ToU32(ASource);
    }
  }

  std::u32string_view Text() const { return FText; }

  // Answers how many characters the replacement takes in the text.
  std::size_t Replace(std::size_t AStart, std::size_t ACount, std::string_view AReplacement) {
    if (!FIsRTF) {
      const std::u32string replacement = Utf8ToU32(AReplacement);
      FText.replace(AStart, ACount, replacement);
      return replacement.size();
    }
    // The document counts a paragraph break as one character: its own text tells the length.
    const std::size_t kept = FText.size() - ACount;
    FRtf.ReplaceRange(static_cast<std::int32_t>(AStart), static_cast<std::int32_t>(ACount), AReplacement);
    FText = Utf8ToU32(FRtf.GetTextRange(0, -1));
    return FText.size() - kept;
  }

  std::string Result() const { return FIsRTF ? FRtf.RTFString() : U32ToUtf8(FText); }

 private:
  bool FIsRTF;
  TVarnikRTF FRtf;
  std::u32string FText;
};

}  // namespace

const TQVSelectorEntry* FindQVSelectorEntry(const TQVSelectorList& ASelectors, std::string_view AName) {
  for (const TQVSelectorEntry& entry : ASelectors)
    if (entry.Selector != nullptr && SameTextLocale(entry.Name, AName)) return &entry;
  return nullptr;
}

TG_Varnik* FindQVSelector(const TQVSelectorList& ASelectors, std::string_view AName) {
  const TQVSelectorEntry* entry = FindQVSelectorEntry(ASelectors, AName);
  return entry != nullptr ? entry->Selector : nullptr;
}

std::string SelectorContentText(const TQVSelectorEntry& ASelector, std::string_view AOption) {
  const IGraphicSelectorTexts& texts = FrameDataSource().SelectorTexts();
  if (!texts.HasParam(ASelector)) return ASelector.Selector->GetPVString(kExpressionMacroIdent);
  const std::string param = texts.ParamFrameText(ASelector);
  const std::string option = UpperCaseAscii(AOption);
  if (option == "C" || !texts.HasDictionary(ASelector)) return param;
  return texts.TranslateContent(param, ASelector.Selector->GetPVString(kSelectorDictionaryIdent),
                                option == "R" ? DIN : Klartext);
}

std::string ExpandSelectorMacros(std::string_view Source, bool IsRTF, const TQVSelectorList& Selectors,
                                 bool& Changed) {
  Changed = false;
  TMacroText text(Source, IsRTF);
  std::size_t from = 0;
  for (std::size_t hit; (hit = FindMacro(text.Text(), from)) != std::u32string_view::npos;) {
    const std::size_t close = text.Text().find(U'$', hit + 1);
    if (close == std::u32string_view::npos) break;
    std::u32string_view inner = text.Text().substr(hit + kSelectorContentMacro.size(), close - hit - kSelectorContentMacro.size());
    const std::size_t at = inner.find(U'@');
    const std::string name = U32ToUtf8(inner.substr(0, at));
    const std::string option = at == std::u32string_view::npos ? std::string() : U32ToUtf8(inner.substr(at + 1));
    const TQVSelectorEntry* selector = FindQVSelectorEntry(Selectors, name);
    if (selector == nullptr) break;
    // Behind the replacement, for RTF as for plain text: a replacement holding the macro would
    // otherwise be expanded for ever.
    from = hit + text.Replace(hit, close - hit + 1, SelectorContentText(*selector, option));
    Changed = true;
  }
  return Changed ? text.Result() : std::string(Source);
}

}  // namespace varnik
