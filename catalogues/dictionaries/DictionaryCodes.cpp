// The codes of a dictionary: definitions per language, signs, graphics, grammar, type lists and
// the run-time indexes that the searches use.
#include "catalogues/dictionaries/DictionaryCodes.h"

#include <algorithm>

#include "catalogues/dictionaries/LanguageDefinitions.h"
#include "core/app/LocalizeStrings.h"
#include "core/app/TranslationTypes.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/SignRecords.h"

namespace varnik {

namespace {

// 16777215 is 0xFFFFFF, which sets all three colour bytes to full. New signs take it as their
// background.
constexpr std::uint32_t kWhite = 16777215;
// Three characters: a quote, a blank and a quote. TranslationNorm turns exactly this stored text
// into one blank; no other norm text is changed.
constexpr std::string_view kNormBlank = "' '";

// Shared by the definitions and the codes collection. Both call the base class first, so the
// values set here replace whatever the base class put into the same fields.
void CodeCollectionOptions(TCollectionOptions& options, const TVarnikClass& itemClass) {
  options.CollectionClass = &itemClass;
  options.CollectionFrameOption = {tcfb_allbuttons, tcfb_hideworkbutton};
  options.HintRes = kMsgDoubleClickToEdit;
  options.MinItemCount = 1;
}

// The text with a trailing "[...]" comment removed; a "[" in first place is no comment.
std::string WithoutComment(const std::string& text) {
  // The last bracket decides, so "Sand [a] [b]" loses only its final part and becomes "Sand [a]".
  // TrimRight then drops the blank that stood before the cut.
  const std::size_t bracket = text.rfind('[');
  if (bracket == std::string::npos || bracket == 0) return text;
  return TrimRight(std::string_view(text).substr(0, bracket));
}

// Resolves the automatic setting to the language of the user interface; a language chosen
// explicitly passes through unchanged.
TResourceLanguage UserLanguage(TResourceLanguage language) {
  return language == gstr_automatic ? CurrentUILanguage : language;
}

using CodeDefList = TLanguageDefinitions<TGClass_DictionaryCodeDef, &TGClass_DictionaryCodeDef::CodeStandard,
                                         &TGClass_DictionaryCodeDef::SetCodeStandard>;

}  // namespace

// The reader is moved into the stored closure and not called here. The classes below pass lambdas
// that capture their own object, so the property set must not be read after that object is gone.
void PublishText(TPublishedProperties& properties, std::string name, std::function<std::string()> reader) {
  properties.Add(std::move(name), TPublishedType::Text, [reader = std::move(reader)] { return TVarValue(reader()); });
}

// The 64-bit result lets 16-bit and unsigned 32-bit getters such as CodeStandard and
// CodeBaseOptions be published without a change of sign.
void PublishInteger(TPublishedProperties& properties, std::string name, std::function<std::int64_t()> reader) {
  properties.Add(std::move(name), TPublishedType::Integer, [reader = std::move(reader)] { return TVarValue(reader()); });
}

// Gives an empty list while the translation types do not exist. Loops over the result then do
// nothing and the caller goes on to its fallback text.
std::vector<std::int32_t> DictionarySearchIDs(TResourceLanguage language) {
  std::vector<std::int32_t> ids;
  if (const TGClass_TranslationTypes* types = VarnikTranslationTypes()) types->PrepareSearchIDs(language, ids);
  return ids;
}

TResourceLanguage DictionaryResourceLanguage(std::int32_t translationType) {
  const TGClass_TranslationTypes* types = VarnikTranslationTypes();
  return types != nullptr ? types->GetTranslationTypeResourceLanguage(translationType) : gstr_german;
}

// ---- Sign, graphic, grammar ----

VARNIK_CLASS_DEFINE(TGClass_DictionaryCodeSign, TG_Varnik, "TGClass_DictionaryCodeSign")

void TGClass_DictionaryCodeSign::InitProperties() {
  InitProperty<TG_PropertyByte>(IntensityIdent);
  InitProperty<TG_PropertyWord16>(Sign1Ident);
  InitProperty<TG_PropertyWord16>(Sign2Ident);
  InitProperty<TG_PropertyWord32>(SignColorIdent);
  // White is written only when InitProperty returns true, so the default hangs on that result and
  // is not forced on every call. BarWide below works the same way with 100.
  if (InitProperty<TG_PropertyWord32>(BackColorIdent)) SetPVWord32(BackColorIdent, kWhite);
  if (InitProperty<TG_PropertyByte>(BarWideIdent)) SetPVByte(BarWideIdent, 100);
  InitProperty<TG_PropertyString>(PercentFormulaIdent);
  InitProperty<TG_PropertyByte>(TransparentIdent);
}

std::string TGClass_DictionaryCodeSign::GetUserClassName() const { return GetResourceText(kMsgFill); }

void TGClass_DictionaryCodeSign::DrawSign(TDrawSign& sign) const {
  // The record may be reused by the caller, so it is cleared before only some of its fields are
  // filled.
  sign.Reset();
  // Sign2 alone chooses the layout: with Sign2 at 0 there is one entry of weight 1, otherwise two
  // entries of weight 3 each, even if Sign1 is 0.
  if (Sign2() != 0) {
    sign.MainSignC = 2;
    sign.MainSign[0] = {Sign1(), 3};
    sign.MainSign[1] = {Sign2(), 3};
  } else {
    sign.MainSignC = 1;
    sign.MainSign[0] = {Sign1(), 1};
  }
  sign.BackColor = BackColor();
  sign.SignColor = SignColor();
  sign.Transparent = Transparent();
}

VARNIK_CLASS_DEFINE(TGClass_DictionaryCodeGraphic, TG_Varnik, "TGClass_DictionaryCodeGraphic")

void TGClass_DictionaryCodeGraphic::InitProperties() {
  InitProperty<TG_PropertyWord16>(GraphicTypeIdent);
  InitProperty<TG_PropertyWord16>(SymbolNumberIdent);
  InitProperty<TG_PropertyByte>(LineStyleIdent);
  InitProperty<TG_PropertyByte>(DrawOrderIdent);
  InitProperty<TG_PropertyByte>(TextAlignIdent);
}

VARNIK_CLASS_DEFINE(TGClass_DictionaryCodeGrammar, TG_Varnik, "TGClass_DictionaryCodeGrammar")

void TGClass_DictionaryCodeGrammar::InitProperties() {
  // The numbers 1 and 2 are UseGrammarIdent and GrammarTypeIdent. The published readers below use
  // the same literals, so all these places must change together.
  InitProperty<TG_PropertyByte>(1);
  InitProperty<TG_PropertyByte>(2);
}

void TGClass_DictionaryCodeGrammar::GetJSONExportPropertyNames(TStringList& list) const {
  // These names have to match the ones registered in GetPublishedProperties, letter for letter; a
  // renamed property needs both edits.
  list = {"UseGrammar", "GrammarType"};
}

void TGClass_DictionaryCodeGrammar::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  properties.Add("UseGrammar", TPublishedType::Boolean, [this] { return TVarValue(GetPVBoolean(1)); });
  properties.Add("GrammarType", TPublishedType::Enumeration, [this] { return TVarValue(GetPVByte(2)); });
}

// ---- Type lists ----

VARNIK_CLASS_DEFINE(TGClass_DictionaryCodeTypes, TG_Varnik, "TGClass_DictionaryCodeTypes")

void TGClass_DictionaryCodeTypes::InitProperties() {
  InitVarnikClass<TGClass_IDList>(TypesIdent);
  InitVarnikClass<TGClass_IDList>(TransitionsIdent);
  InitVarnikClass<TGClass_IDList>(AttributesIdent);
}

std::string TGClass_DictionaryCodeTypes::GetUserClassName() const { return GetResourceText(kMsgNotDefined); }

void TGClass_DictionaryCodeTypes::GetJSONExportPropertyNames(TStringList& list) const {
  list = {"Types", "Transitions", "Attributes"};
}

void TGClass_DictionaryCodeTypes::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  // The cast to the base class fixes the return type of the lambda, since Types itself returns the
  // derived list pointer.
  properties.AddObject("Types", [this] { return static_cast<TG_Varnik*>(Types()); });
  properties.AddObject("Transitions", [this] { return static_cast<TG_Varnik*>(Transitions()); });
  properties.AddObject("Attributes", [this] { return static_cast<TG_Varnik*>(Attributes()); });
}

TGClass_IDList* TGClass_DictionaryCodeTypes::Types() const { return ChildAs<TGClass_IDList>(*this, TypesIdent); }
TGClass_IDList* TGClass_DictionaryCodeTypes::Transitions() const {
  return ChildAs<TGClass_IDList>(*this, TransitionsIdent);
}
TGClass_IDList* TGClass_DictionaryCodeTypes::Attributes() const {
  return ChildAs<TGClass_IDList>(*this, AttributesIdent);
}

// One filled list is enough. The lists are used without a null test here and in HasTypeID, so
// InitProperties must have created them before any of these queries run.
bool TGClass_DictionaryCodeTypes::HasTypeInfo() const {
  return Types()->Count() > 0 || Transitions()->Count() > 0 || Attributes()->Count() > 0;
}

// ---- Definition ----

VARNIK_CLASS_DEFINE(TGClass_DictionaryCodeDef, TG_Varnik, "TGClass_DictionaryCodeDef")

void TGClass_DictionaryCodeDef::InitProperties() {
  InitProperty<TG_PropertyWord16>(CodeStandardIdent);
  InitProperty<TG_PropertyString>(LongStreamIdent);
  InitProperty<TG_PropertyString>(NormIdent);
  InitVarnikClass<TGClass_DictionaryCodeSign>(SignIdent);
  InitVarnikClass<TGClass_DictionaryCodeGraphic>(GraphicIdent);
  InitVarnikClass<TGClass_DictionaryCodeGrammar>(GrammarIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(LongLocalizeIdent);
}

// Older files hold only item 2: it seeds the localized entry of the definition's language.
void TGClass_DictionaryCodeDef::AfterInitProperties() {
  const std::string stored = LongStream();
  TGClass_LocalizeStrings* localized = LongLocalizeStrings();
  // Only an empty localized list is seeded, so localized entries that already exist are not
  // replaced by the text of item 2.
  if (!stored.empty() && localized->Count() == 0) {
    // The language comes from CodeStandard through the translation types. While those do not exist
    // the answer is German, and the text is then filed under German.
    localized->SetString(DictionaryResourceLanguage(CodeStandard()), stored);
  }
}

// Three outcomes: a "not defined" text for CodeStandard 0, the type's name when the translation
// types exist, and an empty text when they do not.
std::string TGClass_DictionaryCodeDef::GetUserClassName() const {
  if (CodeStandard() == 0) return GetResourceText(kMsgNotDefined);
  const TGClass_TranslationTypes* types = VarnikTranslationTypes();
  return types != nullptr ? types->GetTypeName(CodeStandard()) : std::string();
}

void TGClass_DictionaryCodeDef::GetJSONExportPropertyNames(TStringList& list) const {
  list = {"CodeStandard", "Long", "Norm", "Long_LocalizeStrings"};
}

void TGClass_DictionaryCodeDef::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  PublishInteger(properties, "CodeStandard", [this] { return CodeStandard(); });
  PublishText(properties, "Long", [this] { return Long(); });
  PublishText(properties, "Norm", [this] { return Norm(); });
  properties.AddObject("Long_LocalizeStrings", [this] { return static_cast<TG_Varnik*>(LongLocalizeStrings()); });
}

std::string TGClass_DictionaryCodeDef::Long() const {
  const TGClass_LocalizeStrings* localized = LongLocalizeStrings();
  if (localized != nullptr && localized->Count() > 0) {
    // An empty answer does not end the search: the text of item 2 is still returned below, so a
    // gap in the localized list does not hide the stored text.
    std::string text = localized->GetUIString(gstr_automatic);
    if (!text.empty()) return text;
  }
  return LongStream();
}

// Writes the text twice: into item 2, which carries no language, and into the localized entry of
// this definition's own language. CodeStandard must therefore be set before this call, as it picks
// the entry. Entries of other languages stay as they are, so Long may go on returning one of
// those.
void TGClass_DictionaryCodeDef::SetLong(std::string_view value) {
  SetPVString(LongStreamIdent, value);
  LongLocalizeStrings()->SetString(DictionaryResourceLanguage(CodeStandard()), value);
}

std::string TGClass_DictionaryCodeDef::LongWithoutComment() const { return WithoutComment(Long()); }

TGClass_DictionaryCodeSign* TGClass_DictionaryCodeDef::Sign() const {
  return ChildAs<TGClass_DictionaryCodeSign>(*this, SignIdent);
}
TGClass_DictionaryCodeGraphic* TGClass_DictionaryCodeDef::Graphic() const {
  return ChildAs<TGClass_DictionaryCodeGraphic>(*this, GraphicIdent);
}
TGClass_DictionaryCodeGrammar* TGClass_DictionaryCodeDef::Grammar() const {
  return ChildAs<TGClass_DictionaryCodeGrammar>(*this, GrammarIdent);
}
TGClass_LocalizeStrings* TGClass_DictionaryCodeDef::LongLocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, LongLocalizeIdent);
}

// ---- Definitions ----

VARNIK_CLASS_DEFINE(TGClass_DictionaryCodeDefs, TG_Varnik, "TGClass_DictionaryCodeDefs")

void TGClass_DictionaryCodeDefs::InitProperties() { LoadClassCollection(TGClass_DictionaryCodeDef::StaticVarnikClass()); }

std::string TGClass_DictionaryCodeDefs::GetUserClassName() const { return GetResourceText(kMsgLanguages); }

void TGClass_DictionaryCodeDefs::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base class fills the options first; the call after it then overrides the fields that
  // matter for this collection.
  TG_Varnik::GetCollectionClassInfo(options);
  CodeCollectionOptions(options, TGClass_DictionaryCodeDef::StaticVarnikClass());
}

std::int32_t TGClass_DictionaryCodeDefs::DefaultLanguage() const { return CodeDefList::DefaultLanguage(*this); }

// Like the other language operations here, this goes through CodeDefList, which is bound to
// CodeStandard as the key. The result can be null, and callers in this class family test for that
// before use.
TGClass_DictionaryCodeDef* TGClass_DictionaryCodeDefs::FindCodeDef(std::int32_t ATranslateLanguage) const {
  return CodeDefList::Find(*this, ATranslateLanguage);
}

TGClass_DictionaryCodeDef* TGClass_DictionaryCodeDefs::DefaultCodeDef() const { return CodeDefList::Default(*this); }

void TGClass_DictionaryCodeDefs::CheckDefaultItem() { CodeDefList::CheckDefaultItem(*this); }

TGClass_DictionaryCodeDef* TGClass_DictionaryCodeDefs::LanguageCodeDefNeeded(std::int32_t ATranslateLanguage) {
  return CodeDefList::Needed(*this, ATranslateLanguage);
}

void TGClass_DictionaryCodeDefs::RemoveCodeDef(std::int32_t ATranslateLanguage) {
  CodeDefList::Remove(*this, ATranslateLanguage);
}

// The long text moves along to the new language's resource language.
void TGClass_DictionaryCodeDefs::ChangeCodeDefLanguage(std::int32_t AFromTRC, std::int32_t AToTRC) {
  TGClass_DictionaryCodeDef* def = CodeDefList::ChangeLanguage(*this, AFromTRC, AToTRC);
  // Without a changed definition there is no text to move.
  if (def == nullptr) return;
  const TResourceLanguage from = DictionaryResourceLanguage(AFromTRC);
  const TResourceLanguage to = DictionaryResourceLanguage(AToTRC);
  // Two translation types can belong to the same resource language. The localized text then
  // already sits under the right key.
  if (from == to) return;
  TGClass_LocalizeStrings* localized = def->LongLocalizeStrings();
  // The text is copied before the old entry is emptied; the other order would lose it. Item 2
  // needs no change because it is not tied to a language.
  const std::string text = localized->GetString(from);
  localized->SetString(from, "");
  localized->SetString(to, text);
}

void TGClass_DictionaryCodeDefs::CopyCodeDef(std::int32_t AFromTRC, std::int32_t AToTRC) {
  CodeDefList::Copy(*this, AFromTRC, AToTRC);
}

// ---- Code ----

VARNIK_CLASS_DEFINE(TGClass_DictionaryCode, TG_Varnik, "TGClass_DictionaryCode")

void TGClass_DictionaryCode::InitProperties() {
  InitProperty<TG_PropertyString>(CodeIdent);
  InitProperty<TG_PropertyString>(CodeDBIdent);
  InitProperty<TG_PropertyWord32>(CodeBaseOptionsIdent);
  InitVarnikClass<TGClass_DictionaryCodeDefs>(CodeDefsIdent);
  InitProperty<TG_PropertyByte>(TranslateNumberTypeIdent);
  InitProperty<TG_PropertyWord32>(CodeGroupOptionsIdent);
  InitProperty<TG_PropertyByte>(SymbolLogGroupIdent);
  InitVarnikClass<TGClass_DictionaryCodeTypes>(CodeTypesIdent);
  InitProperty<TG_PropertyString>(CodeCategoriesIdent);
}

// The collection is ordered by this value, and SEARCH_SearchCode and GetNearestIndex wrap their
// key as the same kind of text. A different sort value here would need the same change in both.
TVarValue TGClass_DictionaryCode::GetSortValue() const { return TVarValue(Code()); }

// SetDefaultLong and SetDefaultNormText silently do nothing when there is no default definition,
// so the definitions are checked as soon as a code has joined the collection.
void TGClass_DictionaryCode::AfterAddCollectionItem() { CodeDefs()->CheckDefaultItem(); }

void TGClass_DictionaryCode::GetJSONExportPropertyNames(TStringList& list) const {
  // CodeDB, the group options, the symbol log group and the categories are left out, both here and
  // in the published properties.
  list = {"Code", "CodeBaseOptions", "CodeDefs", "TranslateNumberType", "CodeTypes"};
}

void TGClass_DictionaryCode::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  PublishText(properties, "Code", [this] { return Code(); });
  PublishInteger(properties, "CodeBaseOptions", [this] { return CodeBaseOptions(); });
  properties.AddObject("CodeDefs", [this] { return static_cast<TG_Varnik*>(CodeDefs()); });
  // The enumeration is widened to a 32-bit integer, so that the value is handed over as a number
  // and not as a byte-sized enumeration.
  properties.Add("TranslateNumberType", TPublishedType::Enumeration,
                 [this] { return TVarValue(static_cast<std::int32_t>(TranslateNumberType())); });
  properties.AddObject("CodeTypes", [this] { return static_cast<TG_Varnik*>(CodeTypes()); });
}

TDictCodeTranslateNumberType TGClass_DictionaryCode::TranslateNumberType() const {
  const std::uint8_t value = GetPVByte(TranslateNumberTypeIdent);
  // dctnu_Menge3 is the highest member with value 6. A stored byte of 7 or more reads as
  // dctnu_Empty, which keeps values outside the enumeration from reaching callers; the stored byte
  // itself is not altered.
  return value <= dctnu_Menge3 ? static_cast<TDictCodeTranslateNumberType>(value) : dctnu_Empty;
}

TGClass_DictionaryCodeDefs* TGClass_DictionaryCode::CodeDefs() const {
  return ChildAs<TGClass_DictionaryCodeDefs>(*this, CodeDefsIdent);
}
TGClass_DictionaryCodeTypes* TGClass_DictionaryCode::CodeTypes() const {
  return ChildAs<TGClass_DictionaryCodeTypes>(*this, CodeTypesIdent);
}

// This is the text that PrepareLongReferences indexes. It is empty when the code has no default
// definition.
std::string TGClass_DictionaryCode::DefaultLong() const {
  const TGClass_DictionaryCodeDef* def = CodeDefs()->DefaultCodeDef();
  return def != nullptr ? def->Long() : std::string();
}

// The index by long text is not touched here. Lookups by default long text see the new value only
// after PrepareLongReferences has run on the collection.
void TGClass_DictionaryCode::SetDefaultLong(std::string_view value) {
  if (TGClass_DictionaryCodeDef* def = CodeDefs()->DefaultCodeDef()) def->SetLong(value);
}

// Returns the norm as stored, so a quoted blank stays three characters long; only TranslationNorm
// converts it.
std::string TGClass_DictionaryCode::DefaultNormText() const {
  const TGClass_DictionaryCodeDef* def = CodeDefs()->DefaultCodeDef();
  return def != nullptr ? def->Norm() : std::string();
}

void TGClass_DictionaryCode::SetDefaultNormText(std::string_view value) {
  if (TGClass_DictionaryCodeDef* def = CodeDefs()->DefaultCodeDef()) def->SetNorm(value);
}

// Language 0 means the default definition. For any other language a missing definition gives an
// empty text with no fallback, unlike LongOfResourceLanguage, which ends with the default.
std::string TGClass_DictionaryCode::TranslationLong(std::int32_t ATranslateLanguage, bool RemoveComment) const {
  const TGClass_DictionaryCodeDef* def =
      ATranslateLanguage == 0 ? CodeDefs()->DefaultCodeDef() : CodeDefs()->FindCodeDef(ATranslateLanguage);
  if (def == nullptr) return {};
  return RemoveComment ? def->LongWithoutComment() : def->Long();
}

std::string TGClass_DictionaryCode::LongOfResourceLanguage(TResourceLanguage language) const {
  // A resource language can have several translation types, and their order is the order of
  // preference. A definition whose text is empty is passed over and the next type is tried.
  for (std::int32_t id : DictionarySearchIDs(language)) {
    if (const TGClass_DictionaryCodeDef* def = CodeDefs()->FindCodeDef(id)) {
      std::string text = def->LongWithoutComment();
      if (!text.empty()) return text;
    }
  }
  return WithoutComment(DefaultLong());
}

std::string TGClass_DictionaryCode::TranslationLong(std::int32_t ATranslateLanguage, bool UseInputLanguage,
                                                    bool UseUILanguage) const {
  // The input language wins over the interface language, and both win over ATranslateLanguage,
  // which counts only when the two flags are false. All three ways return the text without its
  // comment.
  if (UseInputLanguage) return LongOfResourceLanguage(UserLanguage(UserDataInputLanguage));
  if (UseUILanguage) return LongOfResourceLanguage(CurrentUILanguage);
  return TranslationLong(ATranslateLanguage, true);
}

// SEARCH_CodeByInputLong compares against this result, so a text typed by the user must match the
// form without the "[...]" comment.
std::string TGClass_DictionaryCode::TranslationInputLong() const {
  std::string text = LongOfResourceLanguage(UserLanguage(UserDataInputLanguage));
  return text.empty() ? WithoutComment(DefaultLong()) : text;
}

std::string TGClass_DictionaryCode::TranslationNorm(std::int32_t ATranslateLanguage) const {
  const TGClass_DictionaryCodeDef* def =
      ATranslateLanguage == 0 ? CodeDefs()->DefaultCodeDef() : CodeDefs()->FindCodeDef(ATranslateLanguage);
  if (def == nullptr) return {};
  const std::string norm = def->Norm();
  return norm == kNormBlank ? std::string(" ") : norm;
}

// Unlike LongOfResourceLanguage this keeps a trailing comment in the text. The order of
// LongSearchIDs is the order of preference, and UseDefaultLong skips the list altogether.
std::string TGClass_DictionaryCode::FindLong(bool UseDefaultLong, const std::vector<std::int32_t>& LongSearchIDs) const {
  if (!UseDefaultLong) {
    for (std::int32_t id : LongSearchIDs) {
      if (const TGClass_DictionaryCodeDef* def = CodeDefs()->FindCodeDef(id)) {
        std::string text = def->Long();
        if (!text.empty()) return text;
      }
    }
  }
  return DefaultLong();
}

void TGClass_DictionaryCode::AddLongToList(bool UseDefaultLong, const std::vector<std::int32_t>& LongSearchIDs,
                                           TStringList& List, std::vector<TG_Varnik*>& objects) {
  std::string text = FindLong(UseDefaultLong, LongSearchIDs);
  int existing = 0;
  // A sorted list is searched with Find, an unsorted one with IndexOf. If "Sand" is present
  // already, a second code "S" with the same text is added as "Sand [S]"; the earlier entry keeps
  // its plain text.
  if (List.Sorted() ? List.Find(text, existing) : List.IndexOf(text) >= 0) text += " [" + Code() + "]";
  const int index = List.Add(text);
  // A sorted list may place the text in the middle, so the object goes in at the returned index to
  // keep both lists parallel. The limit keeps the insert position inside objects when it is
  // shorter than the text list.
  objects.insert(objects.begin() + std::min<std::ptrdiff_t>(index, static_cast<std::ptrdiff_t>(objects.size())), this);
}

namespace {

// Packed option bits of the older dictionaries and the number types they stand for, in the
// order in which unpacking tries them.
struct TNumberTypeBit {
  // A bit position, not a mask; the users shift 1 by it.
  std::int32_t Bit;
  TDictCodeTranslateNumberType Type;
};
// The order matters because unpacking stops at the first set bit. A value of 12 has bits 2 and 3
// set and gives dctnu_Anteil1, since bit 3 is listed before bit 2.
constexpr TNumberTypeBit kNumberTypeBits[] = {{3, dctnu_Anteil1}, {4, dctnu_Anteil2}, {2, dctnu_Menge1},
                                              {8, dctnu_Menge2},  {9, dctnu_Qualitaet}, {10, dctnu_Menge3}};
// Pairs a position in the packed word with a position in CodeBaseOptions. The two numberings
// differ: packed bit 5 is SyntaxOptionColonBit, which is bit 0 there.
struct TBaseOptionBit {
  std::int32_t Bit;
  TGClass_DictionaryCode::TCodeBaseOption Option;
};
constexpr TBaseOptionBit kBaseOptionBits[] = {
    {1, TGClass_DictionaryCode::TranslateOptionRemoveSeparatorBit},
    {5, TGClass_DictionaryCode::SyntaxOptionColonBit},
    {6, TGClass_DictionaryCode::SyntaxOptionParenthesisBit},
    {7, TGClass_DictionaryCode::GraphicOptionRemoveSignBit}};

bool InCategoryList(std::string_view list, std::string_view category) {
  // An empty list puts no limit on a code and an empty category asks for none, so either one
  // counts as a match.
  if (category.empty() || list.empty()) return true;
  TStringList parts;
  SplitAtChar(list, U',', parts, true, true);
  // Whole entries are compared, so the list "AB,C" does not contain "A".
  return std::any_of(parts.begin(), parts.end(), [&](const std::string& part) { return SameTextLocale(part, category); });
}

}  // namespace

// At most one number type bit is set, and none for dctnu_Empty; the option bits are added to it.
// dctnu_Menge1 with the colon option gives 4 + 32 = 36. Base options that are not in the table,
// such as the measurement point, do not appear in the result.
std::uint32_t TGClass_DictionaryCode::GetObjectCodeOpt() const {
  std::uint32_t value = 0;
  for (const TNumberTypeBit& entry : kNumberTypeBits) {
    if (TranslateNumberType() == entry.Type) value |= 1u << entry.Bit;
  }
  for (const TBaseOptionBit& entry : kBaseOptionBits) {
    if (CodeBaseOption(entry.Option)) value |= 1u << entry.Bit;
  }
  return value;
}

// The reverse of GetObjectCodeOpt: 36 gives dctnu_Menge1, switches the colon option on and the
// other three options of the table off. Base options outside the table keep their state.
void TGClass_DictionaryCode::SetObjectCodeOpt(std::uint32_t Value) {
  TDictCodeTranslateNumberType type = dctnu_Empty;
  for (const TNumberTypeBit& entry : kNumberTypeBits) {
    if ((Value & (1u << entry.Bit)) != 0) {
      type = entry.Type;
      break;
    }
  }
  // Also runs when no type bit was found, so an earlier number type is reset to dctnu_Empty.
  SetTranslateNumberType(type);
  for (const TBaseOptionBit& entry : kBaseOptionBits) SetCodeBaseOption(entry.Option, (Value & (1u << entry.Bit)) != 0);
}

bool TGClass_DictionaryCode::IsKonsistenz() const { return SymbolLogGroup() == 1 || SymbolLogGroup() == 3; }

bool TGClass_DictionaryCode::HasCodeGroupOption(std::int32_t Bit) const {
  // The range is tested before the shift because shifting a 32-bit value by a negative count or by
  // 32 and more is undefined.
  return Bit >= 0 && Bit < 32 && (CodeGroupOptions() & (1u << Bit)) != 0;
}

// The lowest set bit of 0 to 5 decides and the result is one higher, which leaves 0 free for
// "none". Options of 6 (bits 1 and 2) give type 2.
std::int32_t TGClass_DictionaryCode::CodeGroupOptionType() const {
  for (std::int32_t bit = 0; bit <= 5; ++bit) {
    if (HasCodeGroupOption(bit)) return bit + 1;
  }
  return 0;
}

void TGClass_DictionaryCode::SetCodeGroupOptionType(std::int32_t value) {
  // Replaces the whole option word, including bits above 5. Type 3 stores 4, which reads back as
  // 3; a value outside 1 to 6 clears everything.
  SetCodeGroupOptions(value >= 1 && value <= 6 ? 1u << (value - 1) : 0u);
}

bool TGClass_DictionaryCode::CodeHasInputCategory(std::string_view AInputCategory) const {
  return InCategoryList(CodeCategories(), AInputCategory);
}

bool TGClass_DictionaryCode::HasTypeID(std::uint32_t ID) const { return CodeTypes()->Types()->HasID(ID); }

bool TGClass_DictionaryCode::HasAttributeID(std::uint32_t ID) const { return CodeTypes()->Attributes()->HasID(ID); }

// The direction matters: a type of this code has to appear among the attributes of the other code.
// A code without types is never allowed.
bool TGClass_DictionaryCode::AllowedAttributeOf(const TGClass_DictionaryCode& ADictionaryCode) const {
  const TGClass_IDList* types = CodeTypes()->Types();
  for (std::int32_t i = 0; i < types->Count(); ++i) {
    if (ADictionaryCode.HasAttributeID(types->GetID(i))) return true;
  }
  return false;
}

// ---- Long-text index ----

void TDictionaryCodesLongReferences::Add(std::string defaultLong, std::int32_t codeItemIndex) {
  // upper_bound places a new text after its equals, which is what keeps equal texts in insertion
  // order.
  auto position = std::upper_bound(FItems.begin(), FItems.end(), defaultLong,
                                   [](const std::string& text, const TDictionaryCodesLongItem& item) {
                                     return CompareOrdinal(text, item.DefaultLong) < 0;
                                   });
  FItems.insert(position, {std::move(defaultLong), codeItemIndex});
}

void TDictionaryCodesLongReferences::Assign(std::vector<TDictionaryCodesLongItem> items) {
  // One stable sort: inserting a large dictionary's texts one by one moves the index each time.
  std::stable_sort(items.begin(), items.end(), [](const TDictionaryCodesLongItem& a, const TDictionaryCodesLongItem& b) {
    // Must stay the same ordinal comparison as in Add and Search; with a different order the
    // binary search would miss entries.
    return CompareOrdinal(a.DefaultLong, b.DefaultLong) < 0;
  });
  FItems = std::move(items);
}

bool TDictionaryCodesLongReferences::Search(std::string_view defaultLong, std::int32_t& index) const {
  // lower_bound stops at the first of several equal texts. With "Clay", "Sand", "Sand" a search
  // for "Sand" gives true and 1, "Loam" gives false and 1, and "Silt" gives false and 3.
  auto position = std::lower_bound(FItems.begin(), FItems.end(), defaultLong,
                                   [](const TDictionaryCodesLongItem& item, std::string_view text) {
                                     return CompareOrdinal(item.DefaultLong, text) < 0;
                                   });
  index = static_cast<std::int32_t>(position - FItems.begin());
  // The end test comes first, because a text greater than all entries has no item to compare. The
  // index then equals Count and must not be used to read an entry.
  return position != FItems.end() && position->DefaultLong == defaultLong;
}

// ---- Codes ----

VARNIK_CLASS_DEFINE(TGClass_DictionaryCodes, TG_Varnik, "TGClass_DictionaryCodes")

void TGClass_DictionaryCodes::InitProperties() { LoadClassCollection(TGClass_DictionaryCode::StaticVarnikClass()); }

std::string TGClass_DictionaryCodes::GetUserClassName() const { return GetResourceText(kMsgListOfCodes); }

void TGClass_DictionaryCodes::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  CodeCollectionOptions(options, TGClass_DictionaryCode::StaticVarnikClass());
}

TGClass_DictionaryCode* TGClass_DictionaryCodes::CodeAt(std::int32_t index) const {
  // The cast gives null for an item of another class. The loops below use the result directly, so
  // they count on a collection that holds nothing but codes.
  return dynamic_cast<TGClass_DictionaryCode*>(At(index)->AsVarnik());
}

TGClass_DictionaryCode* TGClass_DictionaryCodes::SEARCH_SearchCode(std::string_view Code, bool IgnoreCase) const {
  std::int32_t index = 0;
  if (!Search(TVarValue(std::string(Code)), index, IgnoreCase)) return nullptr;
  return CodeAt(index);
}

// Returns a position in the codes, not in the text index, or -1. When several codes share the
// text, the one that came first in code order is found, as the index was filled in that order.
std::int32_t TGClass_DictionaryCodes::SEARCH_CodeIndexByDefaultLong(std::string_view DefaultLong) const {
  std::int32_t index = 0;
  if (DefaultLong.empty() || !FLongReferences.Search(DefaultLong, index)) return -1;
  return FLongReferences[index].CodeItemIndex;
}

TGClass_DictionaryCode* TGClass_DictionaryCodes::SEARCH_CodeByDefaultLong(std::string_view DefaultLong) const {
  const std::int32_t index = SEARCH_CodeIndexByDefaultLong(DefaultLong);
  // Positions are those of the last PrepareLongReferences. The range test covers an index that was
  // built when the collection held more codes.
  return index >= 0 && index < Count() ? CodeAt(index) : nullptr;
}

// A plain scan in code order, since the text depends on the current input language and no index is
// kept for it. The comparison is exact.
TGClass_DictionaryCode* TGClass_DictionaryCodes::SEARCH_CodeByInputLong(std::string_view AInputLong) const {
  if (AInputLong.empty()) return nullptr;
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (CodeAt(i)->TranslationInputLong() == AInputLong) return CodeAt(i);
  }
  return nullptr;
}

TGClass_DictionaryCode* TGClass_DictionaryCodes::SEARCH_SearchCodeByDefaultNormText(std::string_view NormText) const {
  // Without this test an empty search text would match the first code that has no norm.
  if (NormText.empty()) return nullptr;
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (CodeAt(i)->DefaultNormText() == NormText) return CodeAt(i);
  }
  return nullptr;
}

// The item joins the collection before its code text is set, and neither the order nor the indexes
// are renewed here. Call PrepareRuntimes after adding, and PrepareExtIntCodes too if InExtIntCodes
// is to know the new code.
TGClass_DictionaryCode* TGClass_DictionaryCodes::CODE_Add(std::string_view ACode, std::string_view ALong,
                                                          std::string_view ANorm) {
  auto* code = static_cast<TGClass_DictionaryCode*>(AddClassToCollection(TGClass_DictionaryCode::StaticVarnikClass()));
  code->SetCode(ACode);
  code->SetDefaultLong(ALong);
  code->SetDefaultNormText(ANorm);
  return code;
}

void TGClass_DictionaryCodes::CODE_DeleteCode(std::string_view ACode) {
  TGClass_DictionaryCode* code = SEARCH_SearchCode(ACode, false);
  if (code == nullptr) return;
  // The indexes are rebuilt after the removal because the positions of the later codes move down
  // by one. The order of the remaining codes does not change, so no sorting is needed. The pointer
  // must not be used after this line.
  FreeCollectionItem(code);
  PrepareExtIntCodes();
  PrepareLongReferences();
  PrepareLanguageList();
}

std::int32_t TGClass_DictionaryCodes::GetNearestIndex(std::string_view AKey, bool SearchLong) const {
  if (AKey.empty()) return 0;
  std::int32_t index = 0;
  if (SearchLong) {
    // The result is ignored on purpose: for a text that is not found the index still marks the
    // place where it would stand, and the entry there is the next one in order. Past the last
    // entry the answer is 0.
    FLongReferences.Search(AKey, index);
    index = index < FLongReferences.Count() ? FLongReferences[index].CodeItemIndex : 0;
  } else {
    Search(TVarValue(std::string(AKey)), index, false);
  }
  // The upper limit is held at 0 or more because clamp needs a valid range. An empty collection
  // therefore also answers 0, so check Count before using the index.
  return std::clamp(index, 0, std::max(0, Count() - 1));
}

// Since an empty list matches any category, each code is open to all input categories after this.
void TGClass_DictionaryCodes::RemoveCodeCategories() {
  for (std::int32_t i = 0; i < Count(); ++i) CodeAt(i)->SetCodeCategories("");
}

bool TGClass_DictionaryCodes::HasSyntaxOptionMeasurementPoint() const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (CodeAt(i)->CodeBaseOption(TGClass_DictionaryCode::SyntaxOptionMeasurementPointBit)) return true;
  }
  return false;
}

void TGClass_DictionaryCodes::PrepareRuntimes() {
  // Sorting has to come first, because the text index stores positions in the collection. The set
  // behind InExtIntCodes is not built here and needs its own call to PrepareExtIntCodes.
  SortUp(false);
  PrepareLongReferences();
  PrepareLanguageList();
}

void TGClass_DictionaryCodes::PrepareLongReferences() {
  std::vector<TDictionaryCodesLongItem> items;
  items.reserve(static_cast<std::size_t>(Count()));
  // Codes without a default text are indexed too, under the empty text, but
  // SEARCH_CodeIndexByDefaultLong turns an empty search away.
  for (std::int32_t i = 0; i < Count(); ++i) items.push_back({CodeAt(i)->DefaultLong(), i});
  FLongReferences.Assign(std::move(items));
}

void TGClass_DictionaryCodes::PrepareExtIntCodes() {
  FExtIntCodes.clear();
  for (std::int32_t i = 0; i < Count(); ++i) {
    std::string code = CodeAt(i)->Code();
    // Only codes that end in an ASCII digit are kept, and they are kept whole: "S1" goes in, "S"
    // does not. The empty test must come first, as back() needs at least one character.
    if (!code.empty() && code.back() >= '0' && code.back() <= '9') FExtIntCodes.insert(std::move(code));
  }
}

void TGClass_DictionaryCodes::PrepareLanguageList() {
  FLanguages.clear();
  for (std::int32_t i = 0; i < Count(); ++i) {
    for (TG_Object* item : *CodeAt(i)->CodeDefs()) {
      auto* def = dynamic_cast<TGClass_DictionaryCodeDef*>(item->AsVarnik());
      if (def == nullptr) continue;
      const std::int32_t language = def->CodeStandard();
      // Each language is listed once, in the order in which the codes first use it.
      if (std::find(FLanguages.begin(), FLanguages.end(), language) == FLanguages.end()) FLanguages.push_back(language);
    }
  }
}

void TGClass_DictionaryCodes::RemoveLanguageFromList(std::int32_t language) {
  // Only the run-time list changes. Definitions in this language stay in the codes, and the next
  // PrepareLanguageList lists the language again if one is left.
  std::erase(FLanguages, language);
}

}  // namespace varnik
