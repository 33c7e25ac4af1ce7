// The dictionary: searches by code, long text and class selection, validation, languages, the
// parameter and type queries, and the class-tree queries.
#include "catalogues/dictionaries/Dictionary.h"

#include <algorithm>
#include <cmath>

#include "core/model/ChildLookup.h"
#include "core/model/ClassJson.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/StreamIdentifiers.h"

namespace varnik {

namespace {

// Answers queries on a dictionary made of a description, codes, parameters, type parameters and a
// class tree, all held as child objects. Most queries end in a search of the codes; a restriction
// by class data first gathers codes from tree nodes, which refer to codes by name only. Validation
// reports through a TTG_ValidInfo, and the language operations change codes and parameters
// together. Lookups derived from the codes and the allowed number range are not kept in step
// automatically: the methods that change codes rebuild what they affect, and loading ends with
// AfterInitProperties.
constexpr std::int32_t kErrMaxLength = 8894;
constexpr std::int32_t kErrTextNotFound = 1866;

// The result is false in every case, so a check can mark the info, set its message and leave with
// one return statement.
bool Invalid(TTG_ValidInfo& info, std::uint16_t message) {
  info.IsValid = false;
  info.ErrorMessage = GetResourceText(message);
  return false;
}

// The letter of the number-translation parameter of a number type.
std::string_view NumberTypeLetter(TDictCodeTranslateNumberType type) {
  // Indexed by the enumerator's value, so the order of the letters must match the enumeration, and
  // a new number type needs its entry at the same position.
  static constexpr std::string_view kLetters[] = {"", "B", "C", "A", "D", "E", "F"};
  return kLetters[type];
}

// The text is trimmed before parsing; whatever then does not parse as a 32-bit integer gives the
// fallback instead of an error.
std::int32_t IntegerOr(std::string_view text, std::int32_t fallback) {
  std::int32_t value = 0;
  return TryParseInt32(Trim(text), value) ? value : fallback;
}

}  // namespace

// Versions 0 and 1 hold the older dictionary object (DictionaryFiles.cpp).
VARNIK_CLASS_DEFINE_STREAM(TGClass_Dictionary, TG_Varnik, "TGClass_Dictionary",
                           TVarnikStreamMetadata{
                               .StreamIdentifier = TSTMIdf{std::string(kDictionaryStreamID), 2, 2, 2, 2},
                               .OldStreamClassID = kDictionaryOldStreamClassID,
                               .LastLegacyMajor = 1})

void TGClass_Dictionary::InitProperties() {
  InitVarnikClass<TGClass_DictionaryDescription>(DescriptionIdent);
  InitVarnikClass<TGClass_DictionaryCodes>(CodesIdent);
  InitVarnikClass<TGClass_DictionaryParams>(ParamsIdent);
  InitVarnikClass<TGClass_DictionaryTypeParams>(TypeParamsIdent);
  InitVarnikClass<TGClass_DictionaryTree>(DictionaryTreeIdent);
}

// Derives the runtime data that the properties do not hold. The external code list is prepared
// only when the description asks for it, the same condition as in REFRESH_CodesRuntimes.
void TGClass_Dictionary::AfterInitProperties() {
  if (Description()->UseExtIntCodes()) Codes()->PrepareExtIntCodes();
  PARAMS_PrepareAllowedNumbers();
}

std::string TGClass_Dictionary::GetUserClassName() const {
  return GetResourceText(kMsgDictionary) + " " + Description()->DisplayName();
}

// The children are made before the description: until then there is no language.
std::int32_t TGClass_Dictionary::GetLanguageID() const {
  const TGClass_DictionaryDescription* description = Description();
  return description != nullptr ? description->DefaultStandard() : 0;
}

// Only tree nodes of the code type with a name are checked, since they refer to a code by text and
// that code may not exist. Any other object passes, and validInfo is then left untouched.
bool TGClass_Dictionary::ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) {
  const auto* node = dynamic_cast<const TGClass_DictionaryTreeNode*>(object);
  if (node == nullptr || node->NodeType() != dicttn_code || node->NodeName().empty()) return true;
  if (SEARCH_CODEExists(node->NodeName())) return true;
  validInfo.IsValid = false;
  validInfo.ErrorMessage = GetResourceText(kMsgCodeNotFound);
  // The message may or may not end in a colon already; adding one only when needed gives "text:
  // name" in both cases.
  if (!validInfo.ErrorMessage.ends_with(':')) validInfo.ErrorMessage += ':';
  validInfo.ErrorMessage += " " + node->NodeName();
  return false;
}

// "DisplayName" has no property of its own on the dictionary: the export adds nothing for it.
void TGClass_Dictionary::GetJSONExportPropertyNames(TStringList& list) const {
  list = {"Description", "DisplayName", "Codes", "Params", "TypeParams", "DictionaryTree"};
}

void TGClass_Dictionary::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  // Each getter looks its child up when it is called and does not keep a pointer taken at
  // registration.
  properties.AddObject("Description", [this] { return static_cast<TG_Varnik*>(Description()); });
  properties.AddObject("Codes", [this] { return static_cast<TG_Varnik*>(Codes()); });
  properties.AddObject("Params", [this] { return static_cast<TG_Varnik*>(Params()); });
  properties.AddObject("TypeParams", [this] { return static_cast<TG_Varnik*>(TypeParams()); });
  properties.AddObject("DictionaryTree", [this] { return static_cast<TG_Varnik*>(DictionaryTree()); });
}

TGClass_DictionaryDescription* TGClass_Dictionary::Description() const {
  return ChildAs<TGClass_DictionaryDescription>(*this, DescriptionIdent);
}
TGClass_DictionaryCodes* TGClass_Dictionary::Codes() const { return ChildAs<TGClass_DictionaryCodes>(*this, CodesIdent); }
TGClass_DictionaryParams* TGClass_Dictionary::Params() const { return ChildAs<TGClass_DictionaryParams>(*this, ParamsIdent); }
TGClass_DictionaryTypeParams* TGClass_Dictionary::TypeParams() const {
  return ChildAs<TGClass_DictionaryTypeParams>(*this, TypeParamsIdent);
}
TGClass_DictionaryTree* TGClass_Dictionary::DictionaryTree() const {
  return ChildAs<TGClass_DictionaryTree>(*this, DictionaryTreeIdent);
}

// ---- Searches ----

bool TGClass_Dictionary::SEARCH_CODEExists(std::string_view Code) const {
  return Codes()->SEARCH_SearchCode(Code, false) != nullptr;
}

// Without class nodes the whole dictionary is searched. With them the code must be among the codes
// of the selected classes, compared exactly. EmptyClass lets the caller tell a selection that
// holds no codes from a code that is merely not part of it.
TGClass_DictionaryCode* TGClass_Dictionary::SearchInSelection(std::string_view Code,
                                                              TDictionaryQueryRestriction* Restriction) const {
  if (Restriction == nullptr || Restriction->ClassNodes.empty()) return Codes()->SEARCH_SearchCode(Code, false);
  std::vector<TGClass_DictionaryCode*> selection;
  TREE_GetCodesForClassData(Restriction->ClassNodes, selection);
  if (selection.empty()) {
    Restriction->EmptyClass = true;
    return nullptr;
  }
  auto found = std::find_if(selection.begin(), selection.end(),
                            [&](const TGClass_DictionaryCode* code) { return code->Code() == Code; });
  return found != selection.end() ? *found : nullptr;
}

// Finds a code, trying it first together with the marker in FZ. FZ is both input and output: with
// "mS" and "?" the code "mS?" is tried first, and if it exists FZ becomes a blank, because the
// marker was part of the code. If only "mS" exists, FZ keeps "?" for the caller to handle.
TGClass_DictionaryCode* TGClass_Dictionary::SEARCH_CODEExt(std::string_view Code, char32_t& FZ,
                                                           TDictionaryQueryRestriction* Restriction) const {
  if (Restriction != nullptr) {
    // Reset on entry, so a flag from an earlier search with the same restriction cannot be
    // mistaken for the result of this one.
    Restriction->EmptyClass = false;
    // The prefix is tested on the code without its marker and before any search, so a code that
    // fails it is rejected without gathering the classes.
    if (!Restriction->CodeStartsWith.empty() && !Code.starts_with(Restriction->CodeStartsWith)) return nullptr;
  }
  if (FZ == U'?' || FZ == U'!') {
    std::string marked(Code);
    AppendUtf8(marked, FZ);
    if (TGClass_DictionaryCode* code = SearchInSelection(marked, Restriction)) {
      FZ = U' ';
      return code;
    }
  }
  return SearchInSelection(Code, Restriction);
}

bool TGClass_Dictionary::SEARCH_CODEExistExt(std::string_view Code, char32_t& FZ,
                                             TDictionaryQueryRestriction* Restriction) const {
  return SEARCH_CODEExt(Code, FZ, Restriction) != nullptr;
}

// Language 0 stands for the dictionary's default language. The marker is 0 here, so no variant
// with "?" or "!" is tried; an empty or unknown code gives null.
TGClass_DictionaryCodeDef* TGClass_Dictionary::SEARCH_CodeDef(std::string_view Code, std::int32_t ATranslateLanguage) const {
  if (Code.empty()) return nullptr;
  char32_t marker = 0;
  const TGClass_DictionaryCode* code = SEARCH_CODEExt(Code, marker, nullptr);
  if (code == nullptr) return nullptr;
  return code->CodeDefs()->FindCodeDef(ATranslateLanguage == 0 ? Description()->DefaultStandard() : ATranslateLanguage);
}

// The plain code goes first and the marked one is only the second try, the reverse of
// SEARCH_CODEExt. FZ comes by value, so the caller does not learn which of the two matched. An
// unknown code, or one without a database code, comes back unchanged.
std::string TGClass_Dictionary::SEARCH_GetRecodeDB(std::string_view Code, char32_t FZ) const {
  std::string result(Code);
  if (Code.empty()) return result;
  const TGClass_DictionaryCode* code = Codes()->SEARCH_SearchCode(Code, false);
  if (code == nullptr && (FZ == U'?' || FZ == U'!')) {
    std::string marked(Code);
    AppendUtf8(marked, FZ);
    code = Codes()->SEARCH_SearchCode(marked, false);
  }
  if (code != nullptr && !code->CodeDB().empty()) result = code->CodeDB();
  return result;
}

std::string TGClass_Dictionary::SEARCH_DefaultLong(std::string_view Code, bool IgnoreCase) const {
  const TGClass_DictionaryCode* code = Codes()->SEARCH_SearchCode(Code, IgnoreCase);
  return code != nullptr ? code->DefaultLong() : std::string();
}

// ResultLong is overwritten in every case. False covers both an unknown code and a known code
// whose input text is empty.
bool TGClass_Dictionary::SEARCH_InputLong(std::string_view Code, std::string& ResultLong) const {
  const TGClass_DictionaryCode* code = Codes()->SEARCH_SearchCode(Code, false);
  ResultLong = code != nullptr ? code->TranslationInputLong() : std::string();
  return !ResultLong.empty();
}

std::string TGClass_Dictionary::SEARCH_CODEGetDefaultNormText(std::string_view Code) const {
  const TGClass_DictionaryCode* code = Codes()->SEARCH_SearchCode(Code, false);
  return code != nullptr ? code->DefaultNormText() : std::string();
}

bool TGClass_Dictionary::SEARCH_CODEIsMeasurementPointCode(std::string_view Code) const {
  const TGClass_DictionaryCode* code = Codes()->SEARCH_SearchCode(Code, false);
  return code != nullptr && code->CodeBaseOption(TGClass_DictionaryCode::SyntaxOptionMeasurementPointBit);
}

bool TGClass_Dictionary::SEARCH_CODEIsWellDesignPoint(std::string_view Code) const {
  const TGClass_DictionaryCode* code = Codes()->SEARCH_SearchCode(Code, false);
  return code != nullptr && code->CodeBaseOption(TGClass_DictionaryCode::SyntaxOptionWellDesignPointBit);
}

// Returns the code text, not the object, and an empty string when nothing matches. Ignoring case
// needs a pass over all codes, and the first match in their order wins.
std::string TGClass_Dictionary::SEARCH_CodeStringByDefaultLong(std::string_view DefaultLong, bool IgnoreCase) const {
  const TGClass_DictionaryCodes* codes = Codes();
  if (!IgnoreCase) {
    const TGClass_DictionaryCode* code = codes->SEARCH_CodeByDefaultLong(DefaultLong);
    return code != nullptr ? code->Code() : std::string();
  }
  for (std::int32_t i = 0; i < codes->Count(); ++i) {
    if (SameTextAscii(codes->CodeAt(i)->DefaultLong(), DefaultLong)) return codes->CodeAt(i)->Code();
  }
  return {};
}

// Finds the code for a long text, optionally limited to classes. The default long text takes
// precedence over the input long text. AEmptyClass is set only when class data was given and
// selects no code at all; a text that is unknown or belongs to a code outside the classes gives
// false with the flag clear.
bool TGClass_Dictionary::SEARCH_CodeStringByInputLong(std::string_view AInputLong, std::string_view AClassData,
                                                      std::string& AResultCode, bool& AEmptyClass) const {
  AResultCode.clear();
  AEmptyClass = false;
  if (AInputLong.empty()) return false;
  std::vector<TGClass_DictionaryCode*> selection;
  if (!AClassData.empty()) {
    TREE_GetCodesForClassData(AClassData, selection);
    AEmptyClass = selection.empty();
    if (AEmptyClass) return false;
  }
  const TGClass_DictionaryCode* code = Codes()->SEARCH_CodeByDefaultLong(AInputLong);
  if (code == nullptr) code = Codes()->SEARCH_CodeByInputLong(AInputLong);
  if (code == nullptr) return false;
  // Membership is tested by pointer, which works because the selection holds the same code objects
  // that the searches return.
  if (!AClassData.empty() && std::find(selection.begin(), selection.end(), code) == selection.end()) return false;
  AResultCode = code->Code();
  return true;
}

// A dictionary that does not use external codes accepts every code here, so callers need not ask
// the description first.
bool TGClass_Dictionary::SEARCH_CodeInExtIntCodes(std::string_view Code) const {
  return !Description()->UseExtIntCodes() || Codes()->InExtIntCodes(Code);
}

// Splits a run of codes from right to left, taking the longest tail that is a code. With the codes
// "A" and "BC", "ABC" is tried whole, then "BC" matches and is cut off, then "A" matches; the list
// reads "A", "BC". Parts are inserted at the front to keep the order of the text, ahead of
// whatever the list held before.
void TGClass_Dictionary::SEARCH_ConcatCodes(std::string_view AConcatCode, TDictionaryQueryRestriction* Restriction,
                                            std::vector<std::pair<std::string, TGClass_DictionaryCode*>>& CodeList) const {
  // Working on whole characters keeps the cuts from falling inside a multi-byte UTF-8 sequence and
  // makes the one-character test below count characters, not bytes.
  std::u32string rest = Utf8ToU32(AConcatCode);
  while (!rest.empty()) {
    for (std::size_t start = 0; start < rest.size(); ++start) {
      std::u32string tail = rest.substr(start);
      if (tail.back() == U'=') {
        // The equals sign becomes an entry of its own without a code, behind the code it follows:
        // "A=" gives "A", "=". Several start positions see the same trailing sign, so the check of
        // the front entry keeps it from being inserted again.
        if (CodeList.empty() || CodeList.front().first != "=") CodeList.insert(CodeList.begin(), {"=", nullptr});
        while (!tail.empty() && tail.back() == U'=') tail.pop_back();
      }
      // The tail is empty here when it consisted of equals signs alone; they are already recorded,
      // so it only has to be cut off.
      bool accepted = tail.empty();
      if (!accepted) {
        char32_t marker = 0;
        const std::string text = U32ToUtf8(tail);
        if (TGClass_DictionaryCode* code = SEARCH_CODEExt(text, marker, Restriction)) {
          CodeList.insert(CodeList.begin(), {text, code});
          accepted = true;
        } else if (tail.size() == 1) {
          // A single character that is no code is still taken, with a null code. This guarantees
          // that each round shortens the rest and the outer loop ends; callers must expect null
          // codes in the list.
          CodeList.insert(CodeList.begin(), {text, nullptr});
          accepted = true;
        }
      }
      if (accepted) {
        // Drops the accepted tail along with its equals signs; the next round starts again with
        // the longest tail of what remains.
        rest.resize(start);
        break;
      }
    }
  }
}

// For the languages 1, 25 and 34 every small "a" and "o" gets its umlaut before the ending is
// added, so "ton" becomes "tönlich". All other languages keep the text and get an equals sign:
// "ton" becomes "ton=".
std::string TGClass_Dictionary::SEARCH_ReplaceLich(std::string_view S, std::int32_t ATranslateLanguage) {
  if (ATranslateLanguage != 1 && ATranslateLanguage != 25 && ATranslateLanguage != 34) return std::string(S) + "=";
  std::string result;
  for (char32_t ch : Utf8ToU32(S)) AppendUtf8(result, ch == U'a' ? U'ä' : ch == U'o' ? U'ö' : ch);
  return result + "lich";
}

// ---- Validation ----

bool TGClass_Dictionary::VALID_IsValidCode(const TGClass_DictionaryCode& DictionaryCode, TTG_ValidInfo& ValidInfo) const {
  // The checks run from the code itself to its neighbours, and the first failure decides the
  // message. On success ValidInfo is not written, so the caller has to set IsValid beforehand.
  const std::string text = DictionaryCode.Code();
  if (text.empty()) return Invalid(ValidInfo, kMsgEnterCode);
  if (!Description()->CheckSpaces(text)) return Invalid(ValidInfo, kMsgNoSpaces);
  const TGClass_DictionaryCodes* codes = Codes();
  for (std::int32_t i = 0; i < codes->Count(); ++i) {
    // The code is compared by address with itself and skipped; otherwise a code already in the
    // collection would always count as assigned. Equality is exact, so codes that differ only in
    // case can stand side by side.
    if (codes->CodeAt(i) != &DictionaryCode && codes->CodeAt(i)->Code() == text) return Invalid(ValidInfo, kMsgCodeAssigned);
  }
  return true;
}

bool TGClass_Dictionary::VALID_IsValidDefaultLong(const TGClass_DictionaryCode& DictionaryCode,
                                                  TTG_ValidInfo& ValidInfo) const {
  const std::string text = DictionaryCode.DefaultLong();
  if (text.empty()) return Invalid(ValidInfo, kMsgTextRequired);
  const TGClass_DictionaryCodes* codes = Codes();
  for (std::int32_t i = 0; i < codes->Count(); ++i) {
    // As with codes, the object under test is skipped and the comparison is exact, so two codes
    // may not share a default long text.
    if (codes->CodeAt(i) != &DictionaryCode && codes->CodeAt(i)->DefaultLong() == text) {
      return Invalid(ValidInfo, kMsgTextAssigned);
    }
  }
  return true;
}

bool TGClass_Dictionary::VALID_IsValidParam(const TGClass_DictionaryParam& DictionaryParam, TTG_ValidInfo& ValidInfo) const {
  const std::string name = DictionaryParam.ParamName();
  if (name.empty()) return Invalid(ValidInfo, kMsgEnterCode);
  const TGClass_DictionaryParams* params = Params();
  for (std::int32_t i = 0; i < params->Count(); ++i) {
    const TGClass_DictionaryParam* other = params->ParamAt(i);
    // Unlike codes, parameter names must differ in more than case: "$trplus" would clash with
    // "$TRPLUS".
    if (other != &DictionaryParam && SameTextAscii(other->ParamName(), name)) return Invalid(ValidInfo, kMsgCodeAssigned);
  }
  return true;
}

bool TGClass_Dictionary::VALID_IsValidTypeParam(const TGClass_DictionaryTypeParam& DictionaryTypeParam,
                                                TTG_ValidInfo& ValidInfo) const {
  const TGClass_DictionaryTypeParams* params = TypeParams();
  for (TG_Object* item : *params) {
    const auto* other = dynamic_cast<const TGClass_DictionaryTypeParam*>(item->AsVarnik());
    // Type parameters are told apart by their number alone; equal type names are not checked here.
    if (other != nullptr && other != &DictionaryTypeParam && other->TypeID() == DictionaryTypeParam.TypeID()) {
      return Invalid(ValidInfo, kMsgCodeAssigned);
    }
  }
  return true;
}

bool TGClass_Dictionary::SYNTAX_CheckLong(std::string_view LongText, bool LongEdit, TTG_ValidInfo& ValidInfo) const {
  ValidInfo.ErrorLength = 0;
  ValidInfo.ErrorStart = 0;
  ValidInfo.InFieldDictionaryRestriction.EmptyClass = false;
  // An empty text and a text still being edited are accepted without a search. IsValid is not
  // written on this path, while the error position and the class flag have been cleared.
  if (LongText.empty() || LongEdit) return true;
  // Counts characters, not UTF-8 bytes, so an umlaut uses up one place of the field length.
  const auto length = static_cast<std::int32_t>(Utf8ToU32(LongText).size());
  // Failure is assumed first and withdrawn once the text is found. With ErrorStart at 0 and the
  // full length, the error covers the whole text.
  ValidInfo.IsValid = false;
  ValidInfo.ErrorLength = length;
  // The length is checked before the search, so a text that is too long is reported as such even
  // when the dictionary knows it.
  if (length > ValidInfo.InFieldMaxLen) {
    ValidInfo.ErrorNumber = kErrMaxLength;
    return false;
  }
  std::string code;
  bool emptyClass = false;
  if (SEARCH_CodeStringByInputLong(LongText, "", code, emptyClass)) {
    ValidInfo.IsValid = true;
    ValidInfo.ErrorLength = 0;
    return true;
  }
  ValidInfo.InFieldDictionaryRestriction.EmptyClass = emptyClass;
  ValidInfo.ErrorNumber = kErrTextNotFound;
  return false;
}

// With the SEP3 option trailing percent signs are ignored, so "30%" is judged as "30". Without it
// the sign stays and is part of the text tested as a number.
bool TGClass_Dictionary::SYNTAX_CheckSimpleNumber(std::string_view S) const {
  std::string text(S);
  if (Description()->IsSEP3()) {
    while (!text.empty() && text.back() == '%') text.pop_back();
  }
  return IsFloatText(text);
}

// Translates a comma-separated list part by part; a part that is no code is kept as it is.
std::string TGClass_Dictionary::TRANSLATE_MultiCodeInputContent(std::string_view AContent) const {
  TStringList parts;
  SplitAtChar(AContent, U',', parts, true, true);
  std::string result;
  for (const std::string& part : parts) {
    // The separator depends on the result so far, not on the part's position, so leading parts
    // with an empty translation leave no comma at the start.
    if (!result.empty()) result += ", ";
    const TGClass_DictionaryCode* code = Codes()->SEARCH_SearchCode(part, false);
    result += code != nullptr ? code->TranslationInputLong() : part;
  }
  return result;
}

// ---- Languages ----

void TGClass_Dictionary::RemoveLanguage(std::int32_t language) {
  // A language lives in the definitions of every code and every parameter and also in the language
  // list of the codes; all three must lose it together.
  TGClass_DictionaryCodes* codes = Codes();
  for (std::int32_t i = 0; i < codes->Count(); ++i) codes->CodeAt(i)->CodeDefs()->RemoveCodeDef(language);
  for (std::int32_t i = 0; i < Params()->Count(); ++i) Params()->ParamAt(i)->ParamDefs()->RemoveParamDef(language);
  codes->RemoveLanguageFromList(language);
}

void TGClass_Dictionary::ChangeDefaultLanguage(std::int32_t ANewTRC) {
  // The old language has to be read before the description is changed, because the definitions
  // below are moved from the old number to the new one.
  const std::int32_t old = Description()->DefaultStandard();
  // The description stores the language in 16 bits, while the definitions receive the full value;
  // numbers above 65535 would no longer agree.
  Description()->SetDefaultStandard(static_cast<std::uint16_t>(ANewTRC));
  TGClass_DictionaryCodes* codes = Codes();
  for (std::int32_t i = 0; i < codes->Count(); ++i) codes->CodeAt(i)->CodeDefs()->ChangeCodeDefLanguage(old, ANewTRC);
  for (std::int32_t i = 0; i < Params()->Count(); ++i) {
    Params()->ParamAt(i)->ParamDefs()->ChangeParamDefLanguage(old, ANewTRC);
  }
  codes->PrepareLanguageList();
}

void TGClass_Dictionary::CopyLanguage(std::int32_t AFromTRC, std::int32_t AToTRC) {
  TGClass_DictionaryCodes* codes = Codes();
  for (std::int32_t i = 0; i < codes->Count(); ++i) codes->CodeAt(i)->CodeDefs()->CopyCodeDef(AFromTRC, AToTRC);
  for (std::int32_t i = 0; i < Params()->Count(); ++i) Params()->ParamAt(i)->ParamDefs()->CopyParamDef(AFromTRC, AToTRC);
  // The copy can bring in a language that the dictionary did not have, so the language list is
  // rebuilt from the codes.
  codes->PrepareLanguageList();
}

// Only the definitions of the first code are looked at; they stand for the languages of the whole
// dictionary. Without codes there is nothing to differ, hence false.
bool TGClass_Dictionary::HasDifferentResourceLanguage(std::int32_t language) const {
  if (Codes()->Count() == 0) return false;
  const TResourceLanguage own = DictionaryResourceLanguage(language);
  for (TG_Object* item : *Codes()->CodeAt(0)->CodeDefs()) {
    const auto* def = dynamic_cast<const TGClass_DictionaryCodeDef*>(item->AsVarnik());
    if (def != nullptr && DictionaryResourceLanguage(def->CodeStandard()) != own) return true;
  }
  return false;
}

// True as soon as a code has a symbol number other than 0 in this language. The walk ends with
// false at the first code that has no definition in it, so symbols of later codes do not count
// then.
bool TGClass_Dictionary::HasSymbol(std::int32_t language) const {
  const TGClass_DictionaryCodes* codes = Codes();
  for (std::int32_t i = 0; i < codes->Count(); ++i) {
    const TGClass_DictionaryCodeDef* def = codes->CodeAt(i)->CodeDefs()->FindCodeDef(language);
    if (def == nullptr) return false;
    if (def->Graphic()->SymbolNumber() != 0) return true;
  }
  return false;
}

// ---- Other ----

void TGClass_Dictionary::PrepareEmptyDictionary(std::string_view Descriptor, std::string_view Value,
                                                std::string_view Delimiters, std::uint32_t Options,
                                                std::int32_t AClassLanguage) {
  // The description comes first because later steps read it: TREE_Reset takes the root's name from
  // the display name set here.
  TGClass_DictionaryDescription* description = Description();
  description->SetDescriptor(Descriptor);
  description->SetDisplayName(Value);
  description->SetDefaultStandard(static_cast<std::uint16_t>(AClassLanguage));
  description->SetOptions(Options);
  description->SetDelimiters(Delimiters);
  Codes()->CODE_Add("D", "Dummy", "");
  // The long text references and the language list are derived from the codes, so they are
  // prepared after the placeholder code has been added.
  Codes()->PrepareLongReferences();
  Codes()->PrepareLanguageList();
  TREE_Reset();
  DictionaryTree()->RootNode()->SetNodeName(Value);
}

// To be called after codes were changed. Sorting comes first, so that the lookups are prepared for
// the final order of the codes.
void TGClass_Dictionary::REFRESH_CodesRuntimes() {
  Codes()->SortUp(false);
  Codes()->PrepareLongReferences();
  if (Description()->UseExtIntCodes()) Codes()->PrepareExtIntCodes();
}

// A sheet code "xxxx-yyyy" names the 2 km square whose corner is (xxxx km, yyyy km).
std::string TGClass_Dictionary::LANU_GetDGK5(double RW, double HW) const {
  const TGClass_DictionaryCodes* codes = Codes();
  for (std::int32_t i = 0; i < codes->Count(); ++i) {
    const std::u32string code = Utf8ToU32(codes->CodeAt(i)->Code());
    std::int32_t x = 0;
    std::int32_t y = 0;
    // The character between the two numbers is not examined, and text after the ninth character is
    // ignored. The first code that does not have this form ends the whole search with an empty
    // result.
    if (code.size() < 9 || !TryParseInt32(U32ToUtf8(code.substr(0, 4)), x) ||
        !TryParseInt32(U32ToUtf8(code.substr(5, 4)), y)) {
      return {};
    }
    const double x0 = x * 1000.0;
    const double y0 = y * 1000.0;
    // The lower edges belong to the square and the upper ones do not, so a point on a shared edge
    // falls into just one sheet. "2570-5680" covers RW from 2570000 to below 2572000 and HW from
    // 5680000 to below 5682000.
    if (x0 <= RW && RW < x0 + 2000 && y0 <= HW && HW < y0 + 2000) return codes->CodeAt(i)->Code();
  }
  return {};
}

// Replaces all codes by those of the source whose code and database code agree apart from case.
// Only the code text is taken over. The source must be another dictionary: the own codes are freed
// before the source is read.
void TGClass_Dictionary::LANU_ReplaceDGK5R(const TGClass_Dictionary& SourceDictionary) {
  TGClass_DictionaryCodes* codes = Codes();
  codes->FreeAll();
  const TGClass_DictionaryCodes* source = SourceDictionary.Codes();
  for (std::int32_t i = 0; i < source->Count(); ++i) {
    const TGClass_DictionaryCode* code = source->CodeAt(i);
    if (SameTextAscii(code->Code(), code->CodeDB())) codes->CODE_Add(code->Code(), {}, {});
  }
  // The runtime data still describes the freed codes until it is prepared again.
  codes->PrepareRuntimes();
}

// ---- Types ----

std::int32_t TGClass_Dictionary::TYPES_GetTypeIDByTypeOption(std::int32_t TypeOption) const {
  // 0 means that no type parameter has this option; the other TYPES queries for a number use 0 in
  // the same way.
  const TGClass_DictionaryTypeParam* param = TypeParams()->FindParamByTypeOption(TypeOption);
  return param != nullptr ? param->TypeID() : 0;
}

std::int32_t TGClass_Dictionary::TYPES_GetTypeOptionOfType(std::int32_t TypID) const {
  const TGClass_DictionaryTypeParam* param = TypeParams()->FindParamByID(TypID);
  return param != nullptr ? param->TypeOption() : 0;
}

std::string TGClass_Dictionary::TYPES_GetCodeTypeName(std::int32_t TypID) const {
  const TGClass_DictionaryTypeParam* param = TypeParams()->FindParamByID(TypID);
  return param != nullptr ? param->TypeName() : std::string();
}

std::int32_t TGClass_Dictionary::TYPES_GetTypeID(std::string_view TypeName) const {
  const TGClass_DictionaryTypeParam* param = TypeParams()->FindParamByTypeName(TypeName);
  return param != nullptr ? param->TypeID() : 0;
}

bool TGClass_Dictionary::TYPES_CodeHasType(std::string_view ACode, std::int32_t ATypeNumber) const {
  // A negative number is refused before the cast below, which would turn -1 into 4294967295.
  if (ACode.empty() || ATypeNumber < 0) return false;
  const TGClass_DictionaryCode* code = Codes()->SEARCH_SearchCode(ACode, false);
  return code != nullptr && code->HasTypeID(static_cast<std::uint32_t>(ATypeNumber));
}

// Tries the type numbers 1 to 20 upwards, so the lowest one wins when a code has several. -1 means
// none of them. The flag reports whether the type found lists ID 99 among its own types, and stays
// false when the type has no parameter entry.
std::int32_t TGClass_Dictionary::TYPES_GetSampleTypeNumber(std::string_view TestType, bool& AttemtSubNumbering) const {
  AttemtSubNumbering = false;
  for (std::int32_t n = 1; n <= 20; ++n) {
    if (!TYPES_CodeHasType(TestType, n)) continue;
    const TGClass_DictionaryTypeParam* param = TypeParams()->FindParamByID(n);
    AttemtSubNumbering = param != nullptr && param->TypeTypes()->Types()->HasID(99);
    return n;
  }
  return -1;
}

// ---- Parameters ----

std::string TGClass_Dictionary::PARAMS_GetNumberTranslation(std::int32_t Number, std::int32_t ATranslateLanguage,
                                                            TDictCodeTranslateNumberType NumberType) const {
  // The parameter name is put together from the number and the type's letter: number 3 with the
  // letter "B" reads "$TRCODE3B". Numbers above 9 have no translation.
  if (Number > 9) return {};
  const std::string name = "$TRCODE" + std::to_string(Number) + std::string(NumberTypeLetter(NumberType));
  return Params()->GetParamContent(name, ATranslateLanguage);
}

std::string TGClass_Dictionary::PARAMS_GetNormExtension(std::int32_t Number, std::int32_t ATranslateLanguage) const {
  if (Number < 1 || Number > 9) return {};
  return Params()->GetParamNorm("$TRNUMB" + std::to_string(Number), ATranslateLanguage);
}

// The percentage is the content of the same "$TRNUMB" parameter whose norm text
// PARAMS_GetNormExtension returns. A number outside 1 to 9, or content that is no integer, gives
// 0.
std::int32_t TGClass_Dictionary::PARAMS_GetProzent(std::int32_t Number) const {
  if (Number < 1 || Number > 9) return 0;
  return IntegerOr(Params()->GetParamContent("$TRNUMB" + std::to_string(Number), 0), 0);
}

std::int32_t TGClass_Dictionary::PARAMS_GetBreakProzent() const {
  const std::string content = Params()->GetParamContent("$TRNUMBP", 0);
  // The default of 60 applies only to empty content; content that is present but no integer gives
  // 0.
  return content.empty() ? 60 : IntegerOr(content, 0);
}

// TXWhat selects between two texts of the same parameter, its content when true and its norm text
// when false; PARAMS_GetPlusTranslation works alike.
std::string TGClass_Dictionary::PARAMS_GetMinusTranslation(std::int32_t ATranslateLanguage, bool TXWhat) const {
  return TXWhat ? Params()->GetParamContent("$TRMINUS", ATranslateLanguage)
                : Params()->GetParamNorm("$TRMINUS", ATranslateLanguage);
}

std::string TGClass_Dictionary::PARAMS_GetPlusTranslation(std::int32_t ATranslateLanguage, bool TXWhat) const {
  return TXWhat ? Params()->GetParamContent("$TRPLUS", ATranslateLanguage)
                : Params()->GetParamNorm("$TRPLUS", ATranslateLanguage);
}

// Records the smallest and largest number that has a "$TRNUMB" parameter. With "$TRNUMB2" and
// "$TRNUMB5" the range is 2 to 5, and the gap at 3 and 4 is not recorded. The range is a snapshot:
// after a change of the parameters it has to be prepared again.
void TGClass_Dictionary::PARAMS_PrepareAllowedNumbers() {
  // Starting values outside 1 to 9 on the opposite side, so the first parameter found sets both
  // limits.
  FDic_MinZahl = 10;
  FDic_MaxZahl = 0;
  for (std::int32_t n = 1; n <= 9; ++n) {
    if (Params()->FindParam("$TRNUMB" + std::to_string(n)) == nullptr) continue;
    FDic_MinZahl = std::min(FDic_MinZahl, n);
    FDic_MaxZahl = std::max(FDic_MaxZahl, n);
  }
  // Without any such parameter both limits become 0, and the starting value 10 does not leak out.
  if (FDic_MaxZahl == 0) FDic_MinZahl = 0;
}

// ---- Class tree ----

bool TGClass_Dictionary::TREE_HasTree() const {
  const TGClass_DictionaryTreeNode* root = DictionaryTree()->RootNode();
  // A root without children does not count as a tree; TREE_Reset leaves the dictionary in just
  // that state.
  return root != nullptr && root->ChildCount() > 0;
}

// Appends to NodeCodes without clearing it. Nodes that are no codes, or name a code the dictionary
// lacks, are passed over. A code named by several nodes is appended once for each.
void TGClass_Dictionary::TREE_GetTreeNodeCodes(TGClass_DictionaryTreeNode* StartNode,
                                               std::vector<TGClass_DictionaryCode*>& NodeCodes) const {
  if (StartNode == nullptr) return;
  StartNode->Walk([&](TGClass_DictionaryTreeNode* node) {
    if (TGClass_DictionaryCode* code = TREE_GetTreeNodeCode(*node)) NodeCodes.push_back(code);
    return true;
  });
}

// ClassData is a mode and one or more classes, separated by tabs. Mode "U" unites the classes, any
// other mode keeps only codes found in all of them: for classes with the codes a, b and b, c the
// results are a, b, c and b. Text without a class appends nothing.
void TGClass_Dictionary::TREE_GetCodesForClassData(std::string_view ClassData,
                                                   std::vector<TGClass_DictionaryCode*>& Codes) const {
  TStringList fields;
  SplitAtChar(ClassData, U'\t', fields, true, true);
  if (fields.Count() <= 1) return;
  const bool unionMode = fields[0] == "U";
  std::vector<std::vector<TGClass_DictionaryCode*>> gathered;
  for (int i = 1; i < fields.Count(); ++i) {
    // A class missing from the tree adds no list and so does not limit the intersection. A class
    // that exists but has no codes adds an empty list, which leaves the intersection empty.
    if (TGClass_DictionaryTreeNode* node = DictionaryTree()->GetTreeClassEntryByClassData(fields[i])) {
      TREE_GetTreeNodeCodes(node, gathered.emplace_back());
    }
  }
  auto holds = [](const std::vector<TGClass_DictionaryCode*>& list, const TGClass_DictionaryCode* code) {
    return std::find(list.begin(), list.end(), code) != list.end();
  };
  for (const auto& list : gathered) {
    for (TGClass_DictionaryCode* code : list) {
      // Skips codes already in the result, including those the caller passed in, so nothing is
      // appended twice even if several nodes or classes name it.
      if (holds(Codes, code)) continue;
      const bool inAll = unionMode || std::all_of(gathered.begin(), gathered.end(),
                                                  [&](const auto& other) { return holds(other, code); });
      if (inAll) Codes.push_back(code);
    }
  }
}

// The tree stores only the code's text, so the code is searched anew on each call. Null means
// either a node of another type or a code that the dictionary does not hold.
TGClass_DictionaryCode* TGClass_Dictionary::TREE_GetTreeNodeCode(const TGClass_DictionaryTreeNode& Node) const {
  if (Node.NodeType() != dicttn_code) return nullptr;
  return Codes()->SEARCH_SearchCode(Node.NodeName(), false);
}

TGClass_DictionaryTreeNode* TGClass_Dictionary::TREE_GetTreeNodeByCode(std::string_view ACode) const {
  TGClass_DictionaryTreeNode* found = nullptr;
  DictionaryTree()->RootNode()->Walk([&](TGClass_DictionaryTreeNode* node) {
    const TGClass_DictionaryCode* code = TREE_GetTreeNodeCode(*node);
    if (code != nullptr && code->Code() == ACode) found = node;
    // The callback's result tells the walk whether to go on, so it stops at the first match and
    // later nodes with the same code are not returned.
    return found == nullptr;
  });
  return found;
}

// Compares the stored node data exactly and, unlike TREE_GetTreeNodeByCode, finds nodes of every
// type, whether or not their code exists.
TGClass_DictionaryTreeNode* TGClass_Dictionary::TREE_GetTreeNodeByNodeData(std::string_view NodeData) const {
  TGClass_DictionaryTreeNode* found = nullptr;
  DictionaryTree()->RootNode()->Walk([&](TGClass_DictionaryTreeNode* node) {
    if (node->NodeData() == NodeData) found = node;
    return found == nullptr;
  });
  return found;
}

// Empties the tree but keeps the root object, which becomes a class node named after the
// dictionary. Pointers to former child nodes are invalid afterwards, and the display name must
// already be set.
void TGClass_Dictionary::TREE_Reset() {
  TGClass_DictionaryTreeNode* root = DictionaryTree()->RootNode();
  root->ChildNodes()->FreeAll();
  root->SetNodeType(dicttn_class);
  root->SetNodeName(Description()->DisplayName());
  root->SetNodeData("");
}

}  // namespace varnik
