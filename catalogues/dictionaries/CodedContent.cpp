// Validation, translation and recoding of coded field contents, walking the parse helper's cuts.
#include "catalogues/dictionaries/CodedContent.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/sep3/SEP3SyntaxCheck.h"
#include "catalogues/sep3/SEP3Translation.h"
#include "core/app/CustomerSwitches.h"
#include "core/model/ValidInfo.h"
#include "core/text/Identifiers.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

namespace {

enum : std::int32_t {
  kErrApostropheOpen = 1847, kErrDividerAfterApostrophe = 1848, kErrNumberMissing = 1849,
  kErrClosingBrackets = 1850, kErrOpenBrackets = 1851, kErrSemicolonInBrackets = 1854,
  kErrDividerOnce = 1855, kErrDepthMissing = 1856, kErrCodeNotFound = 1857, kErrFieldTooLong = 8894
};

// The switch that registers the run-time map-series dictionaries also gives their messages.
bool IsBoreholeMapField(std::string_view descriptor) {
  return CustomerSwitch(kBorePointMapSwitch) && SameTextAscii(descriptor, "SHBPKART");
}

bool IsEndCut(const TDictionaryParseHelper& cutter) { return cutter.CutCode == 0 || cutter.CutCode == 1; }

// The text before the first ";", "-", blank or "=": the depth of "code(depth;text)".
std::size_t DepthSeparator(std::u32string_view text) { return text.find_first_of(U";- ="); }

// Appends without zero characters and without a "," right after a ",".
void AppendTranslated(std::string& result, std::string_view text) {
  if (text.starts_with(',') && result.ends_with(',')) text.remove_prefix(1);
  result += text;
}
void AppendTranslated(std::string& result, char32_t ch) {
  if (ch != 0) AppendTranslated(result, CharToUtf8(ch));
}

}  // namespace

std::string TCodedContent::ValidateMessage_EmptyClass(const TTG_ValidInfo& ValidInfo) const {
  if (IsBoreholeMapField(ValidInfo.InFieldDictionary)) return GetResourceText(kMsgNoBoreholeMap);
  return GetResourceTextFmt(kMsgEmptyClass, {ValidInfo.InFieldDictionary});
}

std::int32_t TCodedContent::ValidateDictionary(TVAL_InpFldType InpFldType, std::string_view FieldData,
                                               TTG_ValidInfo& ValidInfo) const {
  TDictionaryQueryRestriction& restriction = ValidInfo.InFieldDictionaryRestriction;
  ValidInfo.ErrorMessage.clear();
  restriction.EmptyClass = false;
  ValidInfo.InLayerValidType = rt_standard;
  bool valid = true;
  TGClass_Dictionary* dictionary = FDictionaries.GetDictionaryByDescriptor(ValidInfo.InFieldDictionary);
  if (FieldData.empty()) {
    valid = true;
  } else if (InpFldType == TVQK_Single || InpFldType == TVQK_SingleNorm) {
    std::string code;
    valid = dictionary &&
            dictionary->SEARCH_CodeStringByInputLong(FieldData, restriction.ClassNodes, code, restriction.EmptyClass);
    if (!valid) {
      ValidInfo.ErrorMessage =
          restriction.EmptyClass ? ValidateMessage_EmptyClass(ValidInfo) : GetInvalidListEntryText(true);
    }
  } else if (!dictionary) {
    valid = true;
  } else if (InpFldType == TVQC_Multi) {
    if (dictionary->Description()->IsSEP3()) {
      ValidInfo.InLayerFieldData = std::string(FieldData);
      ValidInfo.InLayerValidType = dictionary->Description()->IsKA4() ? rt_ka4 : rt_sep3;
      valid = ValidateSEP3Content(FieldData, *dictionary, ValidInfo);
    } else {
      valid = ValidateCodedContent(FieldData, *dictionary, ValidInfo);
    }
    if (!valid) {
      if (restriction.EmptyClass) {
        ValidInfo.ErrorMessage = ValidateMessage_EmptyClass(ValidInfo);
      } else if (ValidInfo.ErrorMessage.empty()) {
        ValidInfo.ErrorMessage = ValidInfo.ValidMessageByErrorNumber();
      }
    }
  } else {
    char32_t marker = 0;
    valid = dictionary->SEARCH_CODEExistExt(FieldData, marker, &restriction);
    if (!valid) {
      if (restriction.EmptyClass) {
        ValidInfo.ErrorMessage = ValidateMessage_EmptyClass(ValidInfo);
      } else {
        const std::uint16_t id = IsBoreholeMapField(ValidInfo.InFieldDictionary) ? kMsgNotOnBoreholeMap
                                                                                  : kMsgEntryNotInDictionary;
        ValidInfo.ErrorMessage = GetResourceTextFmt(id, {ValidInfo.InFieldDictionary});
      }
    }
  }
  ValidInfo.IsValid = valid;
  return valid ? 1 : 0;
}

std::int32_t TCodedContent::ValidateMultiCode(std::string_view FieldData, std::string_view Dictionary,
                                              std::string& ErrorMsg) const {
  TTG_ValidInfo info;
  info.InFieldDictionary = std::string(Dictionary);
  info.InFieldMaxLen = 254;
  const std::int32_t result = ValidateDictionary(TVQC_Multi, FieldData, info);
  ErrorMsg = info.ErrorNumber == 0 ? std::string() : SEP3ValidMessageByErrorNumber(info);
  return result;
}

bool TCodedContent::ValidateSEP3Content(std::string_view Text, const TGClass_Dictionary& Dictionary,
                                        TTG_ValidInfo& ValidInfo) const {
  ValidInfo.ErrorLength = 0;
  ValidInfo.ErrorStart = 0;
  if (Text.empty()) return true;
  const std::int32_t length = CharLength(Text);
  if (length > ValidInfo.InFieldMaxLen) {
    ValidInfo.ErrorNumber = kErrFieldTooLong;
    ValidInfo.ErrorLength = length;
    return false;
  }
  const auto tree = TG_Varnik::CreateRoot<TVarnikTreeSEP3>();
  tree->SetDictionaries(&FDictionaries);
  const bool valid = CheckSyntax(*tree, Dictionary.Description()->Descriptor(), Dictionary.Description()->IsKA4(),
                                 Text, ValidInfo) == nullptr;
  // The related code lives in this tree only: its message is formatted now, and the pointer
  // must not outlive the tree.
  if (!valid && ValidInfo.ErrorRelNode != nullptr && SEP3ErrorNamesRelatedCode(ValidInfo.ErrorNumber))
    ValidInfo.ErrorMessage = GetErrorMsgKAB(ValidInfo);
  ValidInfo.ErrorRelNode = nullptr;
  return valid;
}

bool TCodedContent::ValidateCodedContent(std::string_view Text, const TGClass_Dictionary& Dictionary,
                                         TTG_ValidInfo& ValidInfo) const {
  ValidInfo.ErrorLength = 0;
  ValidInfo.ErrorStart = 0;
  ValidInfo.InFieldDictionaryRestriction.EmptyClass = false;
  if (Text.empty()) return true;
  const std::u32string text = Utf8ToU32(Text);
  const std::int32_t length = static_cast<std::int32_t>(text.size());
  auto fail = [&](std::int32_t number) {
    ValidInfo.ErrorNumber = number;
    return false;
  };
  if (length > ValidInfo.InFieldMaxLen) {
    ValidInfo.ErrorLength = length;
    return fail(kErrFieldTooLong);
  }
  const TGClass_DictionaryDescription& description = *Dictionary.Description();
  if (description.IsSEP3()) return true;
  const std::u32string& cutChars = description.Dic_CutChar();
  auto isCut = [&](char32_t ch) { return cutChars.find(ch) != std::u32string::npos; };
  const char32_t main = description.Dic_CutMain();
  if (isCut(text.front()) && std::u32string_view(U"([-").find(text.front()) == std::u32string_view::npos) {
    return fail(kMsgDividerPosition);
  }
  ValidInfo.ErrorStart = length - 1;
  if (isCut(text.back()) && std::u32string_view(U")]=").find(text.back()) == std::u32string_view::npos &&
      (main == 0 || text.back() != main)) {
    return fail(kMsgDividerPosition);
  }
  if (main != 0 && std::count(text.begin(), text.end(), main) >= 2) {
    ValidInfo.ErrorChar = main;
    ValidInfo.ErrorStart = static_cast<std::int32_t>(text.rfind(main));
    return fail(kErrDividerOnce);
  }

  TDictionaryParseHelper cutter(FDictionaries, Text, description.Descriptor(), ValidInfo.InFieldLayerSEP1,
                                ValidInfo.InFieldLayerSEP1Dict);
  bool numberPending = false;
  bool bracketOpen = false;
  std::int32_t depth = 0;
  std::int32_t bracketPos = 0;
  while (true) {
    cutter.NextCut();
    const std::int32_t cutLength = CharLength(cutter.CutTeil);
    ValidInfo.ErrorStart = cutter.ActCutPos;
    bool depthTaken = false;
    if (numberPending) {
      ValidInfo.ErrorNumber = kErrNumberMissing;
      ValidInfo.ErrorLength = cutLength;
      if (!IsFloatText(cutter.CutTeil)) return false;
      numberPending = false;
    } else if (cutLength > 0 && cutter.CutCode != 2) {
      if (ValidateCode(cutter, ValidInfo) == 0) return false;
      if (cutter.SyntaxOptionColon) {
        if (cutter.CutChar != U':') {
          ValidInfo.ErrorLength = cutLength;
          return fail(kErrNumberMissing);
        }
        numberPending = true;
      }
      if (cutter.SyntaxOptionParenthesis && cutter.CutChar != U')') {
        if (cutter.CutChar != U'(') {
          ValidInfo.ErrorLength = cutLength;
          return fail(kErrDepthMissing);
        }
        std::u32string rest = Utf8ToU32(cutter.ActContent);
        const std::size_t close = rest.find(U')');
        if (close == std::u32string::npos) {
          ValidInfo.ErrorStart = cutter.ActCutPos + cutLength;
          return fail(kErrOpenBrackets);
        }
        const std::u32string inner = rest.substr(0, close);
        cutter.ActContent = U32ToUtf8(rest.substr(close + 1));
        if (!IsFloatText(U32ToUtf8(inner.substr(0, DepthSeparator(inner))))) {
          ValidInfo.ErrorLength = cutLength;
          ValidInfo.ErrorStart = cutter.ActCutPos;
          return fail(kErrDepthMissing);
        }
        depthTaken = true;
      }
    }
    if (!depthTaken) {
      if (cutter.CutChar == U'(') {
        ++depth;
        bracketOpen = true;
        bracketPos = cutter.ActCutPos;
      } else if (cutter.CutChar == U')') {
        if (!bracketOpen) return fail(kErrClosingBrackets);
        if (depth == 1) bracketOpen = false;
        --depth;
      }
      if (cutter.CutCode == 1) return fail(kErrApostropheOpen);
      if (cutter.CutCode == 2 && cutter.CutChar == 0 && !cutter.ActContent.empty()) {
        ValidInfo.ErrorStart = cutter.ActCutPos + cutLength + 2;
        return fail(kErrDividerAfterApostrophe);
      }
      if (ValidInfo.InFieldLayerSEP1 && cutter.CutChar == U';') {
        ValidInfo.ErrorStart = cutter.ActCutPos + cutLength;
        if (bracketOpen) return fail(kErrSemicolonInBrackets);
      }
    }
    if (IsEndCut(cutter)) {
      if (bracketOpen) {
        ValidInfo.ErrorStart = bracketPos;
        return fail(kErrOpenBrackets);
      }
      ValidInfo.ErrorStart = 0;
      ValidInfo.ErrorLength = 0;
      return true;
    }
  }
}

std::int32_t TCodedContent::ValidateCode(TDictionaryParseHelper& Cutter, TTG_ValidInfo& ValidInfo) const {
  Cutter.SyntaxOptionColon = false;
  Cutter.SyntaxOptionParenthesis = false;
  if (Cutter.CutCode < 3 || Cutter.CutCode > 12) return 1;
  const TGClass_Dictionary* dictionary = FDictionaries.GetDictionaryByDescriptor(Cutter.FinalDictionaryDesc);
  if (!dictionary) return 1;
  bool valid = dictionary->Description()->AllowConcatCode() ? ValidateConcatCode(*dictionary, Cutter, ValidInfo)
                                                            : ValidateSingleCode(*dictionary, Cutter, ValidInfo);
  if (!valid) {
    ValidInfo.ErrorNumber = kErrCodeNotFound;
  } else if (dictionary->Description()->UniqueCodeInput()) {
    if (!Cutter.CodeList.insert(Cutter.CutTeil).second) {
      ValidInfo.ErrorMessage = GetResourceTextFmt(kMsgCodeUsedTwice, {Cutter.CutTeil});
      valid = false;
    }
  }
  if (!valid) {
    ValidInfo.IsValid = false;
    ValidInfo.ErrorLength = CharLength(Cutter.CutTeil) + Cutter.LenKorr;
  }
  return valid ? 1 : 0;
}

bool TCodedContent::ValidateSingleCode(const TGClass_Dictionary& Dictionary, TDictionaryParseHelper& Cutter,
                                       TTG_ValidInfo& ValidInfo) const {
  TDictionaryQueryRestriction& restriction = ValidInfo.InFieldDictionaryRestriction;
  char32_t marker = Cutter.FZ;
  const TGClass_DictionaryCode* code = Dictionary.SEARCH_CODEExt(Cutter.CutTeil, marker, &restriction);
  if (!code) {
    restriction.InputCategoryWarning = false;
    return Dictionary.SYNTAX_CheckSimpleNumber(Cutter.CutTeil);
  }
  Cutter.SyntaxOptionColon = code->CodeBaseOption(TGClass_DictionaryCode::SyntaxOptionColonBit);
  Cutter.SyntaxOptionParenthesis = code->CodeBaseOption(TGClass_DictionaryCode::SyntaxOptionParenthesisBit);
  restriction.InputCategoryWarning =
      !restriction.InputCategory.empty() && !code->CodeHasInputCategory(restriction.InputCategory);
  return true;
}

bool TCodedContent::ValidateConcatCode(const TGClass_Dictionary& Dictionary, TDictionaryParseHelper& Cutter,
                                       TTG_ValidInfo& ValidInfo) const {
  TDictionaryQueryRestriction& restriction = ValidInfo.InFieldDictionaryRestriction;
  restriction.InputCategoryWarning = false;
  if (Cutter.CutCode == 7 || Cutter.FinalDictionaryDesc == "S3FARBE") {
    bool complete = false;
    if (IsMunsellColorCode(Cutter.CutTeil, complete) && complete) return true;
  }
  std::vector<std::pair<std::string, TGClass_DictionaryCode*>> codes;
  Dictionary.SEARCH_ConcatCodes(Cutter.CutTeil, &restriction, codes);
  const bool allCodes = std::all_of(codes.begin(), codes.end(),
                                    [](const auto& entry) { return entry.second || entry.first == "="; });
  return allCodes || Dictionary.SYNTAX_CheckSimpleNumber(Cutter.CutTeil);
}

void TCodedContent::ValidateCodeSpell(TVarnikEditSpellChecker& EditSpellChecker, TTG_ValidInfo& ValidInfo) const {
  if (EditSpellChecker.Content.empty()) return;
  const std::u32string content = Utf8ToU32(EditSpellChecker.Content);
  TDictionaryParseHelper cutter(FDictionaries, EditSpellChecker.Content, ValidInfo.InFieldDictionary,
                                ValidInfo.InFieldLayerSEP1, ValidInfo.InFieldLayerSEP1Dict);
  while (true) {
    cutter.NextCut();
    if (IsEndCut(cutter)) return;
    if (cutter.CutTeil.empty() || cutter.CutCode == 2) continue;
    const std::int32_t pos = cutter.ActCutPos;
    const std::int32_t length = CharLength(cutter.CutTeil) + cutter.LenKorr;
    std::string word = U32ToUtf8(std::u32string_view(content).substr(static_cast<std::size_t>(pos),
                                                                     static_cast<std::size_t>(length)));
    if (ValidateCode(cutter, ValidInfo) == 0) {
      EditSpellChecker.SpellElements.emplace_back(pos, mispct_Error, std::move(word));
      continue;
    }
    if (ValidInfo.InFieldDictionaryRestriction.InputCategoryWarning) {
      EditSpellChecker.SpellElements.emplace_back(pos, mispct_InputCategoryWarning, std::move(word));
    }
    if (cutter.SyntaxOptionParenthesis) {
      // The depth in brackets is no code: skip it.
      const std::size_t close = cutter.ActContent.find(')');
      if (close == std::string::npos) return;
      cutter.ActContent.erase(0, close + 1);
    }
  }
}

std::string TCodedContent::TRANSLATE_Content(std::string_view AContent, std::string_view ADictionaryDesc,
                                             std::int32_t ATranslateLanguage, TWB_WhatText ATranslateType,
                                             TSVO_TransOpts ATranslateOptions, bool AUseTheSEP,
                                             std::int32_t ASEPDefWB) const {
  if (RemoveControlChars(TrimRight(AContent)).empty()) return {};
  const TGClass_Dictionary* dictionary = FDictionaries.GetDictionaryByDescriptor(ADictionaryDesc);
  if (!dictionary) return std::string(AContent);
  const TGClass_DictionaryDescription& description = *dictionary->Description();
  const std::int32_t language = ATranslateLanguage != 0 ? ATranslateLanguage : description.DefaultStandard();
  const bool appendBlanks = ATranslateOptions.Contains(to_AppendBlanks);
  if (description.IsSEP3()) {
    if (ATranslateOptions.Contains(to_OnlyKlarTexte)) return {};
    return SEP3Translate(description.Descriptor(), description.IsKA4(), TrimRight(AContent), language,
                         ATranslateType, false, appendBlanks, &FDictionaries);
  }
  std::string result =
      TranslateCuts(AContent, *dictionary, language, ATranslateType, ATranslateOptions, AUseTheSEP, ASEPDefWB);
  return appendBlanks ? InsertBlankAfterSeparators(result) : result;
}

namespace {

// The translation of one code of a cut, and whether its separator is to be dropped.
struct TCodeTranslation {
  const TGClass_DictionaryCode* Code = nullptr;
  std::string Text;
  bool RemoveSeparator = false;
};

TCodeTranslation LookUpTranslation(const TGClass_Dictionary& dictionary, std::string_view text, char32_t& marker,
                                   std::int32_t zahl, std::int32_t language, TWB_WhatText type,
                                   TSVO_TransOpts options) {
  TCodeTranslation found;
  found.Code = dictionary.SEARCH_CODEExt(text, marker, nullptr);
  if (!found.Code) return found;
  if (type != DIN) {
    found.Text = found.Code->TranslationLong(language, options.Contains(to_UseInputLanguage),
                                             options.Contains(to_UseUILanguage));
  } else {
    found.Text = AppendSuffixOrMacron(found.Code->TranslationNorm(language),
                                      dictionary.PARAMS_GetNormExtension(zahl, language));
  }
  found.RemoveSeparator = found.Code->CodeBaseOption(TGClass_DictionaryCode::TranslateOptionRemoveSeparatorBit);
  return found;
}

std::string WithNumberTranslation(const TGClass_Dictionary& dictionary, const TGClass_DictionaryCode* code,
                                  std::int32_t zahl, std::int32_t language, TWB_WhatText type, std::string text) {
  if (!code || type == DIN) return text;
  const std::string number = dictionary.PARAMS_GetNumberTranslation(zahl, language, code->TranslateNumberType());
  return number.empty() ? text : number + " " + text;
}

}  // namespace

std::string TCodedContent::TranslateCuts(std::string_view AContent, const TGClass_Dictionary& Dictionary,
                                         std::int32_t Language, TWB_WhatText ATranslateType, TSVO_TransOpts Options,
                                         bool AUseTheSEP, std::int32_t ASEPDefWB) const {
  const bool onlyKlar = Options.Contains(to_OnlyKlarTexte);
  std::string result;
  TDictionaryParseHelper cutter(FDictionaries, AContent, Dictionary.Description()->Descriptor(), AUseTheSEP,
                                ASEPDefWB);
  while (true) {
    cutter.NextCut();
    if (IsEndCut(cutter)) break;
    const TGClass_Dictionary* cd = FDictionaries.GetDictionaryByDescriptor(cutter.FinalDictionaryDesc);
    if (!cd) break;
    bool removeSeparator = false;
    if (cutter.CutCode == 2) {
      AppendTranslated(result, cutter.CutTeil);
    } else if (cutter.CutCode <= 12 && !onlyKlar) {
      std::string text;
      if (cd->Description()->AllowConcatCode()) {
        std::vector<std::pair<std::string, TGClass_DictionaryCode*>> codes;
        if (cutter.CutChar == U'=') codes.emplace_back("=", nullptr);
        cd->SEARCH_ConcatCodes(cutter.CutTeil, nullptr, codes);
        const TGClass_DictionaryCode* first = nullptr;
        for (std::size_t i = 0; i < codes.size(); ++i) {
          const auto& [entry, code] = codes[i];
          if (!code) {
            if (entry != "=") text += entry;
            continue;
          }
          TCodeTranslation found =
              LookUpTranslation(*cd, entry, cutter.FZ, cutter.Zahl, Language, ATranslateType, Options);
          removeSeparator = found.RemoveSeparator;
          if (!first) first = found.Code;
          if (i + 1 < codes.size() && codes[i + 1].first == "=" && !codes[i + 1].second) {
            text += TGClass_Dictionary::SEARCH_ReplaceLich(found.Text, Language);
          } else {
            if (Language == 5 && !text.empty()) text += '-';
            text += found.Text;
          }
        }
        text = WithNumberTranslation(*cd, first, cutter.Zahl, Language, ATranslateType, std::move(text));
        if (text.empty()) text = cutter.CutTeil;
      } else {
        TCodeTranslation found =
            LookUpTranslation(*cd, cutter.CutTeil, cutter.FZ, cutter.Zahl, Language, ATranslateType, Options);
        removeSeparator = found.RemoveSeparator;
        text = found.Text.empty() ? cutter.CutTeil : found.Text;
        if (!found.Code && cutter.Zahl != 0) text += std::to_string(cutter.Zahl);
        text = WithNumberTranslation(*cd, found.Code, cutter.Zahl, Language, ATranslateType, std::move(text));
      }
      AppendTranslated(result, text);
    }
    if (onlyKlar) {
      if (!result.empty()) AppendTranslated(result, cutter.CutChar);
      continue;
    }
    if (cutter.FZ != U' ') AppendTranslated(result, cutter.FZ);
    const bool asText = ATranslateType != DIN;
    if (cutter.CutChar == U'=') {
    } else if (cutter.CutChar == U'-') {
      const std::string minus = cd->PARAMS_GetMinusTranslation(Language, asText);
      AppendTranslated(result, minus.empty() ? "-" : minus);
    } else if (cutter.CutChar == U'+') {
      const std::string plus = cd->PARAMS_GetPlusTranslation(Language, asText);
      AppendTranslated(result, plus.empty() ? "+" : plus);
    } else if (cutter.CutCode >= 2 && cutter.CutCode <= 12) {
      if (cutter.CutChar == U'(') {
        AppendTranslated(result, " (");
      } else if (removeSeparator) {
        if (cutter.CutChar == U')') {
          AppendTranslated(result, ")");
        } else if (cutter.CutChar != 0) {
          AppendTranslated(result, " ");
        }
      } else {
        AppendTranslated(result, cutter.CutChar);
      }
    } else if (cutter.CutCode == 13) {
      AppendTranslated(result, cutter.CutChar);
    }
  }
  if (onlyKlar && !result.empty()) {
    std::u32string text = Utf8ToU32(result);
    if (text.back() != U')' && Dictionary.Description()->Dic_CutChar().find(text.back()) != std::u32string::npos) {
      text.pop_back();
      result = U32ToUtf8(text);
    }
  }
  return result;
}

std::int32_t TCodedContent::TRANSLATE_GroundWater(std::int32_t TrcDrv, TDictionaryParseHelper& Cutter, double& ALG,
                                                  std::int32_t& DrawType, std::int32_t& DrawColor,
                                                  std::string& KlarText, std::string& ZusText,
                                                  std::string& Gesamtangabe) const {
  KlarText.clear();
  ZusText.clear();
  Gesamtangabe.clear();
  DrawColor = -1;
  const TGClass_Dictionary* dictionary = FDictionaries.GetDictionaryByDescriptor(Cutter.FinalDictionaryDesc);
  if (!dictionary) return 0;
  char32_t marker = Cutter.FZ;
  const TGClass_DictionaryCode* code = dictionary->SEARCH_CODEExt(Cutter.CutTeil, marker, nullptr);
  if (!code || code->SymbolLogGroup() != 2) return 0;
  const TGClass_DictionaryCodeDef* definition = code->CodeDefs()->FindCodeDef(TrcDrv);
  if (!definition) return 0;
  Gesamtangabe = Cutter.CutTeil;
  KlarText = code->DefaultLong();
  std::u32string depthText;
  const std::u32string rest = Utf8ToU32(Cutter.ActContent);
  const std::size_t close = rest.find(U')');
  if (Cutter.CutChar == U'(' && close != std::u32string::npos) {
    const std::u32string inner = rest.substr(0, close);
    Cutter.ActContent = U32ToUtf8(rest.substr(close + 1));
    Gesamtangabe += "(" + U32ToUtf8(inner) + ")";
    const std::size_t separator = DepthSeparator(inner);
    if (separator == std::u32string::npos || separator < 1) {
      depthText = inner;
    } else {
      depthText = inner.substr(0, separator);
      ZusText = ReplaceChar(Trim(U32ToUtf8(inner.substr(separator + 1))), U'/', U'\r');
    }
  }
  bool isNumber = false;
  const double depth = TextToFloatNaNOk(U32ToUtf8(depthText), isNumber);
  if (!isNumber) return 0;
  // A leading "+" writes a level above ground.
  ALG = depthText.starts_with(U'+') ? -depth : depth;
  if (const TGClass_DictionaryCodeGraphic* graphic = definition->Graphic()) DrawType = graphic->GraphicType();
  if (const TGClass_DictionaryCodeSign* sign = definition->Sign(); sign && sign->BackColor() != 0xFFFFFF) {
    DrawColor = static_cast<std::int32_t>(sign->BackColor());
  }
  return 1;
}

std::string TCodedContent::EDIT_RecodeCodes(std::string_view AContent, std::string_view ADictionaryDesc,
                                            bool AUseTheSEP, std::int32_t ASEPDefWB) const {
  if (AContent.empty()) return {};
  TDictionaryParseHelper cutter(FDictionaries, AContent, ADictionaryDesc, AUseTheSEP, ASEPDefWB);
  if (!cutter.FieldDictionary) return std::string(AContent);
  static constexpr std::string_view kCommands[] = {"S:", "P:", "G:", "F:", "Z:"};
  std::string result;
  while (true) {
    cutter.NextCut();
    if (cutter.CutCode == 0) break;
    if (cutter.CutCode == 1) {
      result += cutter.CutTeil;  // the unfinished quote as written
      break;
    }
    if (cutter.CutCode == 2) {
      result += EncloseWithChar(cutter.CutTeil, U'\'');
      if (cutter.CutChar != 0) AppendUtf8(result, cutter.CutChar);
    } else if (cutter.CutCode <= 12) {
      if (cutter.SatzCode != 0) result += kCommands[cutter.SatzCode - 4];
      if (!cutter.CutTeil.empty()) result += cutter.FinalDictionary->SEARCH_GetRecodeDB(cutter.CutTeil, cutter.FZ);
      result = cutter.AppendCodeExtensions(result);
    }
  }
  return result;
}

void TCodedContent::SEP3_PrepareDicsForConv() const {
  static constexpr std::pair<std::string_view, std::uint16_t> kGroundWaterGraphics[] = {
      {"gwa", 11}, {"gwg", 12}, {"sik", 13}, {"gw", 1}, {"gwf", 2}, {"gws", 3}, {"gwr", 4}, {"ow", 14}};
  for (std::string_view descriptor : {"SGZUSA", "GSAZUSA", "LBZUSA"}) {
    TGClass_Dictionary* dictionary = FDictionaries.GetDictionaryByDescriptor(descriptor);
    if (!dictionary) continue;
    for (const auto& [codeText, graphicType] : kGroundWaterGraphics) {
      TGClass_DictionaryCode* code = dictionary->Codes()->SEARCH_SearchCode(codeText, false);
      if (!code) continue;
      code->SetSymbolLogGroup(2);
      code->CodeDefs()->CheckDefaultItem();
      code->CodeDefs()->DefaultCodeDef()->Graphic()->SetGraphicType(graphicType);
    }
  }
  if (TGClass_Dictionary* dictionary = FDictionaries.GetDictionaryByDescriptor("S3SART")) {
    dictionary->Codes()->CODE_DeleteCode("c");
  }
}

}  // namespace varnik
