// The table model's view of the dictionaries: a loaded dictionary answers the field questions
// itself, and the catalogue asks the process-wide registration (whose lock guards the cache).
#include "catalogues/dictionaries/DictionaryServices.h"

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/model/ValidInfo.h"
#include "core/text/StringList.h"
#include "model/tables/TableCatalogues.h"

namespace varnik {

namespace {

// Every call looks the registration up anew: the core start creates and frees it.
class TFieldDictionaryCatalogue final : public IDictionaryCatalogue {
 public:
  // Null has two causes that the caller cannot tell apart: no registration exists, or the
  // registration has no dictionary to hand out for the descriptor. A null is passed on as it is;
  // only LANU_GetDGK5 below answers one with a load.
  IFieldDictionary* LoadedDictionary(std::string_view descriptor) override {
    const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
    return registration != nullptr ? registration->GetDictionaryByDescriptor(descriptor) : nullptr;
  }

  // Tells whether the descriptor has an entry, not whether its dictionary is in memory:
  // LANU_GetDGK5 relies on an entry being able to exist while the dictionary pointer is still
  // null.
  bool IsRegistered(std::string_view descriptor) override {
    const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
    return registration != nullptr && registration->HasRegistrationItem(descriptor);
  }

  // The answer comes from the registration entry, so the dictionary itself is not asked for here.
  // An unknown descriptor and a missing registration both give false, since either leaves the item
  // null.
  bool IsLayerKeyDictionary(std::string_view descriptor) override {
    const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
    const TGClass_DictionaryRegistrationItem* item =
        registration != nullptr ? registration->GetRegistrationItemByDescriptor(descriptor) : nullptr;
    return item != nullptr && item->IsSEP3();
  }

  // Without a registration no dictionary is usable, so the answer is false. ValidateDictionary
  // takes the opposite default in that state and accepts the content.
  bool CanUseDictionary(std::string_view descriptor) override {
    const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
    return registration != nullptr && registration->CanUseDictionary(descriptor);
  }

  // Content cannot be checked without a registration, so it is then accepted.
  bool ValidateDictionary(TVAL_InpFldType inputType, std::string_view content, TTG_ValidInfo& validInfo) override {
    const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
    if (registration == nullptr) {
      // Set together with the true result, so that a caller reading either one gets the same
      // answer. The other parts of validInfo keep what the caller put there.
      validInfo.IsValid = true;
      return true;
    }
    return registration->ValidateDictionary(inputType, content, validInfo) != 0;
  }

  // Without a registration the content comes back unchanged, as an owned copy of the view. A
  // caller therefore cannot tell from the text alone whether a translation took place.
  std::string TranslateContent(std::string_view content, std::string_view descriptor, std::int32_t language,
                               TWB_WhatText type, TSVO_TransOpts options, bool useSEP,
                               std::int32_t sepDictionary) override {
    const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
    if (registration == nullptr) return std::string(content);
    return registration->TRANSLATE_Content(content, descriptor, language, type, options, useSEP, sepDictionary);
  }

  // Falls back like TranslateContent: codes stay as they are while no registration exists, so
  // stored content is not lost by calling this early or late in the life of the core.
  std::string RecodeCodes(std::string_view content, std::string_view descriptor, bool useSEP,
                          std::int32_t sepDefWB) override {
    const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
    if (registration == nullptr) return std::string(content);
    return registration->EDIT_RecodeCodes(content, descriptor, useSEP, sepDefWB);
  }

  // Without a registration this does nothing at all: validInfo keeps the state the caller gave it,
  // unlike in ValidateDictionary, which sets IsValid in that case.
  void ValidateCodeSpell(TVarnikEditSpellChecker& checker, TTG_ValidInfo& validInfo) override {
    if (const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration())
      registration->ValidateCodeSpell(checker, validInfo);
  }

  // Defined after the class because it uses AsDictionaryCode, which is declared further down.
  bool CodeHasInputCategory(const TG_Varnik& code, std::string_view inputCategory) override;

  // The steps depend on each other: registration, entry, dictionary in memory, load. An empty
  // string stands for a failure at any of them, so the caller sees no difference between a missing
  // entry and a failed load.
  std::string LANU_GetDGK5(double RW, double HW) override {
    TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
    // The entry is checked first so that an unregistered descriptor does not reach
    // LoadStreamDictionary.
    if (registration == nullptr || !registration->HasRegistrationItem(kDGK5Dictionary)) return {};
    const TGClass_Dictionary* dictionary = registration->GetDictionaryByDescriptor(kDGK5Dictionary);
    // Loads only when the registration has no dictionary to give, so a dictionary already in
    // memory is used as it is.
    if (dictionary == nullptr) dictionary = registration->LoadStreamDictionary(kDGK5Dictionary);
    return dictionary != nullptr ? dictionary->LANU_GetDGK5(RW, HW) : std::string();
  }

 private:
  static constexpr std::string_view kDGK5Dictionary = "SHDGK5R";
};

// The pointer form of the cast gives null for a code of another class instead of throwing. Each
// caller picks its own default for that null: CodeHasInputCategory answers true,
// TranslationInputLong an empty text.
const TGClass_DictionaryCode* AsDictionaryCode(const TG_Varnik& code) {
  return dynamic_cast<const TGClass_DictionaryCode*>(&code);
}

bool TFieldDictionaryCatalogue::CodeHasInputCategory(const TG_Varnik& code, std::string_view inputCategory) {
  const TGClass_DictionaryCode* dictionaryCode = AsDictionaryCode(code);
  // A code that is not a dictionary code has no categories to compare, so it passes the filter
  // instead of being hidden by it.
  return dictionaryCode == nullptr || dictionaryCode->CodeHasInputCategory(inputCategory);
}

}  // namespace

// The caller owns the catalogue. It has no data members apart from a static constant, so creating
// several gives objects that behave alike.
std::unique_ptr<IDictionaryCatalogue> CreateFieldDictionaryCatalogue() {
  return std::make_unique<TFieldDictionaryCatalogue>();
}

// Precondition for this method and UseRecode: the dictionary has a description, as the pointer is
// followed without a null check.
std::string TGClass_Dictionary::Descriptor() const { return Description()->Descriptor(); }

bool TGClass_Dictionary::UseRecode() const { return Description()->UseRecode(); }

bool TGClass_Dictionary::SearchInputLong(std::string_view code, std::string& inputLong) const {
  return SEARCH_InputLong(code, inputLong);
}

// Searches with a default-made second argument, that is without a restriction of the caller's. The
// emptyClass flag is needed only for the call and is dropped, so the caller learns just the result
// and the code.
bool TGClass_Dictionary::SearchCodeStringByInputLong(std::string_view inputLong, std::string& code) const {
  bool emptyClass = false;
  return SEARCH_CodeStringByInputLong(inputLong, {}, code, emptyClass);
}

std::string TGClass_Dictionary::TranslateMultiCodeInputContent(std::string_view content) const {
  return TRANSLATE_MultiCodeInputContent(content);
}

// An empty restriction is passed as a null pointer, not as an object with empty ClassNodes: ""
// searches with nullptr, "A" with an object whose ClassNodes is "A". The marker that the search
// fills is dropped.
bool TGClass_Dictionary::CodeExistsExt(std::string_view code, std::string_view restriction) const {
  TDictionaryQueryRestriction classNodes;
  classNodes.ClassNodes = std::string(restriction);
  char32_t marker = 0;
  return SEARCH_CODEExistExt(code, marker, restriction.empty() ? nullptr : &classNodes);
}

// Hands the caller's own restriction object to the search without a copy, where CodeExistsExt
// builds one from a text. The object must be set up before the call.
bool TGClass_Dictionary::CodeExistsInRestriction(std::string_view code,
                                                 TDictionaryQueryRestriction& restriction) const {
  char32_t marker = 0;
  return SEARCH_CODEExistExt(code, marker, &restriction);
}

std::string TGClass_Dictionary::DefaultLong(std::string_view code, bool ignoreCase) const {
  return SEARCH_DefaultLong(code, ignoreCase);
}

const TG_Varnik* TGClass_Dictionary::SearchCode(std::string_view code, bool ignoreCase) const {
  return Codes()->SEARCH_SearchCode(code, ignoreCase);
}

const TG_Varnik* TGClass_Dictionary::SearchCodeByDefaultNormText(std::string_view normText) const {
  return Codes()->SEARCH_SearchCodeByDefaultNormText(normText);
}

// Reads the code text by property name through the base class, so no cast to the dictionary code
// class is needed here.
std::string TGClass_Dictionary::CodeText(const TG_Varnik& code) const {
  return code.GetPVString(TGClass_DictionaryCode::CodeIdent);
}

std::string TGClass_Dictionary::TranslationInputLong(const TG_Varnik& code) const {
  const TGClass_DictionaryCode* dictionaryCode = AsDictionaryCode(code);
  return dictionaryCode != nullptr ? dictionaryCode->TranslationInputLong() : std::string();
}

// Replaces the content of the list with pairs of long text and code. The restriction follows the
// rule of CodeExistsExt: an empty one becomes a null pointer.
void TGClass_Dictionary::DefaultLongs(std::vector<std::pair<std::string, const TG_Varnik*>>& list,
                                      std::string_view restriction) const {
  TDictionaryQueryRestriction classNodes;
  classNodes.ClassNodes = std::string(restriction);
  TStringList texts;
  std::vector<TG_Varnik*> objects;
  GetDefaultLongs(texts, objects, {dicblo_AddEmptyEntry, dicblo_DefineListLanguage},
                  restriction.empty() ? nullptr : &classNodes, gstr_automatic);
  // Cleared only after the query has returned, so the old entries are still there if the query
  // throws.
  list.clear();
  // Texts and objects are parallel lists matched by index, and the texts decide the length. With
  // three texts and two objects the third pair holds a null code, so users of the list must expect
  // null.
  for (std::int32_t i = 0; i < texts.Count(); ++i)
    list.emplace_back(texts[i], static_cast<std::size_t>(i) < objects.size() ? objects[i] : nullptr);
}

std::int32_t TGClass_Dictionary::SampleTypeNumber(std::string_view testType, bool& attemptSubNumbering) const {
  return TYPES_GetSampleTypeNumber(testType, attemptSubNumbering);
}

bool TGClass_Dictionary::CodeHasType(std::string_view code, std::int32_t typeNumber) const {
  return TYPES_CodeHasType(code, typeNumber);
}

}  // namespace varnik
