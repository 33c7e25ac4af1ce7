// The registration's coded-content calls: each resolves against the registration's loaded
// dictionaries through TCodedContent, so the parsing stays apart from the cache.
#include "catalogues/dictionaries/CodedContent.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"

namespace varnik {

// Forwards the registration's validation, translation and recoding calls to TCodedContent. Each
// method builds a temporary TCodedContent on this registration, passes its arguments on unchanged
// and returns what comes back. The temporary ends with the statement, so no parsing state carries
// over from one call to the next. The methods add no checks or defaults of their own and do not
// take FLock.
std::int32_t TGClass_DictionaryRegistration::ValidateDictionary(TVAL_InpFldType InpFldType, std::string_view FieldData,
                                                                TTG_ValidInfo& ValidInfo) const {
  return TCodedContent(*this).ValidateDictionary(InpFldType, FieldData, ValidInfo);
}

// Cutter goes on by reference, not as a copy: whatever the call changes in it stays changed for
// the caller.
std::int32_t TGClass_DictionaryRegistration::ValidateCode(TDictionaryParseHelper& Cutter,
                                                          TTG_ValidInfo& ValidInfo) const {
  return TCodedContent(*this).ValidateCode(Cutter, ValidInfo);
}

// ErrorMsg is not cleared here, so a caller that reuses one string should not take old text in it
// for a new message.
std::int32_t TGClass_DictionaryRegistration::ValidateMultiCode(std::string_view FieldData, std::string_view Dictionary,
                                                               std::string& ErrorMsg) const {
  return TCodedContent(*this).ValidateMultiCode(FieldData, Dictionary, ErrorMsg);
}

void TGClass_DictionaryRegistration::ValidateCodeSpell(TVarnikEditSpellChecker& EditSpellChecker,
                                                       TTG_ValidInfo& ValidInfo) const {
  TCodedContent(*this).ValidateCodeSpell(EditSpellChecker, ValidInfo);
}

std::string TGClass_DictionaryRegistration::ValidateMessage_EmptyClass(const TTG_ValidInfo& ValidInfo) const {
  return TCodedContent(*this).ValidateMessage_EmptyClass(ValidInfo);
}

// The defaults for AUseTheSEP and ASEPDefWB stand in the class declaration; C++ does not allow
// them to be given again here.
std::string TGClass_DictionaryRegistration::TRANSLATE_Content(std::string_view AContent,
                                                              std::string_view ADictionaryDesc,
                                                              std::int32_t ATranslateLanguage,
                                                              TWB_WhatText ATranslateType,
                                                              TSVO_TransOpts ATranslateOptions, bool AUseTheSEP,
                                                              std::int32_t ASEPDefWB) const {
  return TCodedContent(*this).TRANSLATE_Content(AContent, ADictionaryDesc, ATranslateLanguage, ATranslateType,
                                                ATranslateOptions, AUseTheSEP, ASEPDefWB);
}

// DrawType and DrawColor share one type, as do the three texts, so swapping two of them in this
// call would still compile. Keep the order when changing the signature.
std::int32_t TGClass_DictionaryRegistration::TRANSLATE_GroundWater(std::int32_t TrcDrv, TDictionaryParseHelper& Cutter,
                                                                   double& ALG, std::int32_t& DrawType,
                                                                   std::int32_t& DrawColor, std::string& KlarText,
                                                                   std::string& ZusText,
                                                                   std::string& Gesamtangabe) const {
  return TCodedContent(*this).TRANSLATE_GroundWater(TrcDrv, Cutter, ALG, DrawType, DrawColor, KlarText, ZusText,
                                                    Gesamtangabe);
}

std::string TGClass_DictionaryRegistration::EDIT_RecodeCodes(std::string_view AContent,
                                                             std::string_view ADictionaryDesc, bool AUseTheSEP,
                                                             std::int32_t ASEPDefWB) const {
  return TCodedContent(*this).EDIT_RecodeCodes(AContent, ADictionaryDesc, AUseTheSEP, ASEPDefWB);
}

// The temporary is discarded and nothing is returned, so any lasting effect has to be made outside
// the TCodedContent object.
void TGClass_DictionaryRegistration::SEP3_PrepareDicsForConv() const { TCodedContent(*this).SEP3_PrepareDicsForConv(); }

}  // namespace varnik
