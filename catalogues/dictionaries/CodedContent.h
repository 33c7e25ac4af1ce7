// What the dictionary registration does with coded field contents: validation with its
// messages, spell marks, translation into plain text, recoding into the database form, the
// ground-water reading and the preparation for the SEP3 conversion.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "catalogues/DictionaryTypes.h"
#include "catalogues/dictionaries/DictionaryParseHelper.h"
#include "model/tables/TableTypes.h"

namespace varnik {

class TGClass_Dictionary;
class TTG_ValidInfo;
class TVarnikEditSpellChecker;

class TCodedContent {
 public:
  explicit TCodedContent(const ILoadedDictionaries& Dictionaries) : FDictionaries(Dictionaries) {}

  // 1 valid, 0 invalid; the details go into ValidInfo.
  std::int32_t ValidateDictionary(TVAL_InpFldType InpFldType, std::string_view FieldData, TTG_ValidInfo& ValidInfo) const;
  std::int32_t ValidateCode(TDictionaryParseHelper& Cutter, TTG_ValidInfo& ValidInfo) const;
  std::int32_t ValidateMultiCode(std::string_view FieldData, std::string_view Dictionary, std::string& ErrorMsg) const;
  void ValidateCodeSpell(TVarnikEditSpellChecker& EditSpellChecker, TTG_ValidInfo& ValidInfo) const;
  std::string ValidateMessage_EmptyClass(const TTG_ValidInfo& ValidInfo) const;

  std::string TRANSLATE_Content(std::string_view AContent, std::string_view ADictionaryDesc,
                                std::int32_t ATranslateLanguage, TWB_WhatText ATranslateType,
                                TSVO_TransOpts ATranslateOptions, bool AUseTheSEP = false,
                                std::int32_t ASEPDefWB = 0) const;
  // 1 when a ground-water entry with a depth was read at the cutter's current cut.
  std::int32_t TRANSLATE_GroundWater(std::int32_t TrcDrv, TDictionaryParseHelper& Cutter, double& ALG,
                                     std::int32_t& DrawType, std::int32_t& DrawColor, std::string& KlarText,
                                     std::string& ZusText, std::string& Gesamtangabe) const;
  std::string EDIT_RecodeCodes(std::string_view AContent, std::string_view ADictionaryDesc, bool AUseTheSEP,
                               std::int32_t ASEPDefWB) const;
  void SEP3_PrepareDicsForConv() const;

 private:
  bool ValidateCodedContent(std::string_view Text, const TGClass_Dictionary& Dictionary, TTG_ValidInfo& ValidInfo) const;
  bool ValidateSEP3Content(std::string_view Text, const TGClass_Dictionary& Dictionary, TTG_ValidInfo& ValidInfo) const;
  bool ValidateSingleCode(const TGClass_Dictionary& Dictionary, TDictionaryParseHelper& Cutter,
                          TTG_ValidInfo& ValidInfo) const;
  bool ValidateConcatCode(const TGClass_Dictionary& Dictionary, TDictionaryParseHelper& Cutter,
                          TTG_ValidInfo& ValidInfo) const;
  std::string TranslateCuts(std::string_view AContent, const TGClass_Dictionary& Dictionary, std::int32_t Language,
                            TWB_WhatText ATranslateType, TSVO_TransOpts Options, bool AUseTheSEP,
                            std::int32_t ASEPDefWB) const;

  const ILoadedDictionaries& FDictionaries;
};

}  // namespace varnik
