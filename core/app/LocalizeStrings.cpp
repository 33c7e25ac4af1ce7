// The localized strings: entries per language, the fallback chains of the UI, data-input and
// explicit languages, and the clean-ups of long field names (unit macros, brackets).
#include "core/app/LocalizeStrings.h"

#include "core/model/ClassIds.h"
#include "core/util/Messages.h"
#include "core/app/StringResources.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"

namespace varnik {

namespace {

// The languages that hold texts of their own; 0 (automatic) is left out of the clean-ups.
constexpr TResourceLanguage kFirstLanguage = gstr_german;
constexpr TResourceLanguage kLastLanguage = gstr_swedish;

// Some object above this one, at any depth, is an instance of the class registered under
// classID (or of a class derived from it).
bool HasAncestorOfClassID(const TG_Varnik& object, std::uint16_t classID) {
  const TVarnikClass* cls = VarnikClassRegistry().GetVarnikClass(classID);
  if (cls == nullptr) return false;
  for (const TG_Varnik* parent = object.ParentVarnik; parent != nullptr;
       parent = parent->ParentVarnik)
    if (parent->InheritsFrom(*cls)) return true;
  return false;
}

// The trimmed text without its first unit macro "$%du<unit>$"; false when there is no macro
// with a closing "$". Without keepBrackets the character before and after the macro goes too.
bool RemoveFirstUnitMacro(std::string_view text, bool keepBrackets, std::string& result) {
  const std::u32string chars = Utf8ToU32(text);
  const std::size_t start = chars.find(U"$%du");
  if (start == std::u32string::npos) return false;
  const std::size_t close = chars.find(U'$', start + 1);
  if (close == std::u32string::npos) return false;
  std::size_t headLength = start;
  std::size_t tailStart = close + 1;
  if (!keepBrackets) {
    headLength = headLength > 0 ? headLength - 1 : 0;
    ++tailStart;
  }
  std::u32string kept = chars.substr(0, headLength);
  if (tailStart < chars.size()) kept += chars.substr(tailStart);
  result = Trim(U32ToUtf8(kept));
  return true;
}

}  // namespace

// ---- TGClass_LocalizeString ----

VARNIK_CLASS_DEFINE(TGClass_LocalizeString, TG_Varnik, "TGClass_LocalizeString")

void TGClass_LocalizeString::InitProperties() {
  InitProperty<TG_PropertyByte>(1);
  InitProperty<TG_PropertyString>(2);
}

std::string TGClass_LocalizeString::GetUserClassName() const {
  return GetResourceText(static_cast<std::uint16_t>(
      TGClass_StringResources::GetLanguageNameResourceID(Language())));
}

bool TGClass_LocalizeString::CollectionCompareItemID(std::string& id) const {
  id = std::to_string(GetPVByte(1));
  return true;
}

void TGClass_LocalizeString::GetJSONExportPropertyNames(TStringList& list) const {
  list.Clear();
  list.Add("Language");
  list.Add("Content");
}

void TGClass_LocalizeString::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  properties.Add("Language", TPublishedType::Enumeration,
                 [this] { return TVarValue(GetPVByte(1)); });
  properties.Add("Content", TPublishedType::Text, [this] { return TVarValue(Content()); });
}

// ---- TGClass_LocalizeStrings ----

VARNIK_CLASS_DEFINE(TGClass_LocalizeStrings, TG_Varnik, "TGClass_LocalizeStrings")

void TGClass_LocalizeStrings::InitProperties() {
  LoadClassCollection(TGClass_LocalizeString::StaticVarnikClass());
}

void TGClass_LocalizeStrings::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_LocalizeString::StaticVarnikClass();
  options.OrderImportant = false;
}

std::string TGClass_LocalizeStrings::GetUserClassName() const {
  if ((Ident() == 7 || Ident() == 11) && HasAncestorOfClassID(*this, kPluginConfigurationClassID))
    return GetResourceText(Ident() == 7 ? 5519 : 8590);
  if (HasAncestorOfClassID(*this, kMaskItem_EditClassID))
    return GetResourceText(Ident() == 14 ? 2237 : 3005);
  if (ParentInheritsFromClassID(*this, kObjectTypeClassID)) return GetResourceText(5519);
  return GetResourceText(1880);
}

TG_Varnik* TGClass_LocalizeStrings::FindEntry(TResourceLanguage Language) const {
  for (TG_Object* item : *this) {
    TG_Varnik* entry = item->AsVarnik();
    if (entry != nullptr && entry->GetPVByte(1) == Language) return entry;
  }
  return nullptr;
}

std::string TGClass_LocalizeStrings::GetString(TResourceLanguage Language) const {
  const TG_Varnik* entry = FindEntry(Language);
  return entry != nullptr ? entry->GetPVString(2) : std::string();
}

void TGClass_LocalizeStrings::SetString(TResourceLanguage Language, std::string_view S) {
  TG_Varnik* entry = FindEntry(Language);
  if (S.empty()) {
    if (entry != nullptr) FreeI(entry);
  } else if (entry != nullptr) {
    entry->SetPVString(2, S);
  } else {
    AddString(Language, S);
  }
  if (OnSetString_Event) OnSetString_Event(*this);
}

void TGClass_LocalizeStrings::AddString(TResourceLanguage Language, std::string_view S) {
  TG_Varnik* entry = AddClassToCollection(TGClass_LocalizeString::StaticVarnikClass());
  entry->SetPVByte(1, Language);
  entry->SetPVString(2, S);
}

void TGClass_LocalizeStrings::SetUIString(std::string_view S) { SetString(CurrentUILanguage, S); }

std::string TGClass_LocalizeStrings::FirstNonEmpty(
    std::initializer_list<TResourceLanguage> chain) const {
  for (TResourceLanguage language : chain) {
    std::string text = GetString(language);
    if (!text.empty()) return text;
  }
  for (const TG_Object* item : *this)
    if (const TG_Varnik* entry = item->AsVarnik()) return entry->GetPVString(2);
  return {};
}

std::string TGClass_LocalizeStrings::GetUIString(TResourceLanguage Language) const {
  if (Language == gstr_automatic) Language = CurrentUILanguage;
  return FirstNonEmpty({Language, gstr_english, gstr_german, gstr_dutch});
}

std::string TGClass_LocalizeStrings::GetLocalizeString(
    TBuildLocalizeStringType ABuildLocalizeStringType, TResourceLanguage ALanguage) const {
  TResourceLanguage language = CurrentUILanguage;
  switch (ABuildLocalizeStringType) {
    case BuildLocalizeDataInputString:
      if (UserDataInputLanguage != gstr_automatic) language = UserDataInputLanguage;
      break;
    case BuildLocalizeLanguageString:
      if (ALanguage != gstr_automatic) language = ALanguage;
      break;
    case BuildLocalizeUIString:
      if (language == gstr_automatic) language = gstr_german;
      break;
  }
  return FirstNonEmpty({language, gstr_english, gstr_german});
}

std::string TGClass_LocalizeStrings::BuildUIString(TResourceLanguage /*DefaultLanguage*/,
                                                   std::string_view DefaultString) const {
  std::string text = GetUIString(CurrentUILanguage);
  return text.empty() ? std::string(DefaultString) : text;
}

std::string TGClass_LocalizeStrings::BuildIPString(TResourceLanguage /*DefaultLanguage*/,
                                                   std::string_view DefaultString) const {
  const TResourceLanguage language =
      UserDataInputLanguage != gstr_automatic ? UserDataInputLanguage : CurrentUILanguage;
  std::string text = GetUIString(language);
  return text.empty() ? std::string(DefaultString) : text;
}

void TGClass_LocalizeStrings::SetupFromResource(std::uint16_t ResourceID) {
  for (int value = kFirstLanguage; value <= kLastLanguage; ++value) {
    const auto language = static_cast<TResourceLanguage>(value);
    const std::string text = GetResourceTextInLanguage(ResourceID, language);
    if (!text.empty()) SetString(language, text);
  }
}

void TGClass_LocalizeStrings::SetupNew(std::string_view AText) {
  FreeAll();
  SetString(gstr_automatic, AText);
}

void TGClass_LocalizeStrings::RemoveDynamicUnits(bool AKeepBrackets) {
  for (int value = kFirstLanguage; value <= kLastLanguage; ++value) {
    const auto language = static_cast<TResourceLanguage>(value);
    const std::string text = GetString(language);
    std::string cleaned;
    if (RemoveFirstUnitMacro(text, AKeepBrackets, cleaned)) SetString(language, cleaned);
  }
}

void TGClass_LocalizeStrings::RemoveBrackets() {
  for (int value = kFirstLanguage; value <= kLastLanguage; ++value) {
    const auto language = static_cast<TResourceLanguage>(value);
    const std::string text = GetString(language);
    if (text.empty()) continue;
    // "[" is ASCII: a byte search cannot split a character.
    SetString(language, Trim(std::string_view(text).substr(0, text.find('['))));
  }
}

bool TGClass_LocalizeStrings::MemoContent() const {
  return (Ident() == 15 && HasAncestorOfClassID(*this, kMaskItem_EditClassID)) ||
         (Ident() == 3 && HasAncestorOfClassID(*this, kPublicationClassID));
}

void TGClass_LocalizeStrings::GetEditResourceLanguages(const TG_Varnik* frameClass,
                                                       std::uint16_t& editLanguages) const {
  if (const TG_Varnik* parent = ParentVarnik) {
    parent->GetEditResourceLanguages(frameClass, editLanguages);
    return;
  }
  editLanguages = 0;
}

}  // namespace varnik
