// Localized strings: one text in several languages (display names, descriptions, help texts),
// answered for the UI language, the data-input language or an explicit language with fixed
// fallback chains.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "core/util/LanguageTypes.h"

namespace varnik {

class TPublishedProperties;
class TStringList;
class TCollectionOptions;

// Items: 1 Language (a TResourceLanguage; 0 = gstr_automatic, a text for no particular
// language), 2 Content.
class TGClass_LocalizeString : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  // The name of its language (message of GetLanguageNameResourceID).
  std::string GetUserClassName() const override;
  // The language value in decimal.
  bool CollectionCompareItemID(std::string& id) const override;
  // "Language" and "Content".
  void GetJSONExportPropertyNames(TStringList& list) const override;
  // Language (its ordinal) and Content, for the export form.
  void GetPublishedProperties(TPublishedProperties& properties) const override;

  TResourceLanguage Language() const { return static_cast<TResourceLanguage>(GetPVByte(1)); }
  void SetLanguage(TResourceLanguage value) { SetPVByte(1, value); }
  std::string Content() const { return GetPVString(2); }
  void SetContent(std::string_view value) { SetPVString(2, value); }
};

// A collection of TGClass_LocalizeString in no significant order. The entry of a language is
// the first one whose item 1 equals it; SetString keeps at most one per language, AddString
// appends without looking.
class TGClass_LocalizeStrings : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  using TSetStringEvent = std::function<void(TGClass_LocalizeStrings& sender)>;

  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  // By where the list lies: 5519 or 8590 in a plugin configuration, 2237 or 3005 in a mask
  // edit item, 5519 directly under an object type, else 1880.
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 201; }
  // The languages an editor of the enclosing object offers.
  void GetEditResourceLanguages(const TG_Varnik* frameClass, std::uint16_t& editLanguages) const override;

  // Content of the entry of Language; empty when none.
  std::string GetString(TResourceLanguage Language) const;
  // S empty removes the entry of Language; otherwise it is set or appended. Then
  // OnSetString_Event runs when assigned.
  void SetString(TResourceLanguage Language, std::string_view S);
  void AddString(TResourceLanguage Language, std::string_view S);
  void SetUIString(std::string_view S);
  // Language automatic means CurrentUILanguage; then the first non-empty of that language,
  // English, German, Dutch and the first entry.
  std::string GetUIString(TResourceLanguage Language) const;
  // The language by ABuildLocalizeStringType (see the .cpp), then the first non-empty of that
  // language, English, German and the first entry (Dutch is not in this chain).
  std::string GetLocalizeString(TBuildLocalizeStringType ABuildLocalizeStringType,
                                TResourceLanguage ALanguage) const;
  // GetUIString(CurrentUILanguage), DefaultString when empty; DefaultLanguage is not used.
  std::string BuildUIString(TResourceLanguage DefaultLanguage, std::string_view DefaultString) const;
  // GetUIString of UserDataInputLanguage (CurrentUILanguage when that is automatic),
  // DefaultString when empty; DefaultLanguage is not used.
  std::string BuildIPString(TResourceLanguage DefaultLanguage, std::string_view DefaultString) const;

  // SetString for each language 1 to 11 that has a text of the message in exactly that
  // language; the others are left as they are.
  void SetupFromResource(std::uint16_t ResourceID);
  // Exactly one entry of language 0 (none for an empty text).
  void SetupNew(std::string_view AText);
  // Removes the first unit macro "$%du...$" of the text of each language 1 to 11; without
  // AKeepBrackets also the character on either side of it (the brackets around it).
  void RemoveDynamicUnits(bool AKeepBrackets);
  // The text of each language 1 to 11 becomes its trimmed part before the first "[".
  void RemoveBrackets();
  // Edited as a memo: ident 15 inside a mask edit item, or ident 3 inside a publication.
  bool MemoContent() const;

  // Called with this list after every SetString; not copied with the object.
  TSetStringEvent OnSetString_Event;

 private:
  TG_Varnik* FindEntry(TResourceLanguage Language) const;
  // The first non-empty text of the languages in chain order, else the first entry's.
  std::string FirstNonEmpty(std::initializer_list<TResourceLanguage> chain) const;
};

}  // namespace varnik
