// The older dictionary files: the registration "DICREG.SYS" (TWBO_DicReg) and a code dictionary
// (TWBO_DIC) with its codes, long texts per language, parameters, sign table and tree. Read only;
// the dictionary loaders convert them through ILegacyDictionary and ILegacyDictionaryRegistration.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/dictionaries/LegacyDictionary.h"
#include "core/model/LegacyStream.h"
#include "legacy/stream/LegacyCollections.h"

namespace varnik {

inline constexpr std::string_view kDicRegIdentifier = "Varnik20-DICREG";
inline constexpr std::string_view kDicStmIdentifier = "Varnik20-DICSTM";
// Texts of this language number are Cyrillic (code page 1251).
inline constexpr int kCyrillicLanguage = 22;

// One code.
class TWBO_CItem : public TSObject {
 public:
  std::string Code_Inp;  // as entered
  std::string Code_Db;   // as stored in the database
  std::int32_t Code_Opt = 0;
  std::int16_t LongIdx = 0;  // position of its long text in LongTab

  void Load(TSReader& reader) override;
};

// One long text.
class TWBO_LItem : public TSObject {
 public:
  std::string Code_Txt;
  std::int16_t KurzIdx = 0;  // in a language table: the position of the code in CodeTab

  void Load(TSReader& reader) override;
};

class TWBO_CodeC : public TSortedByStringColl {
 public:
  std::string KeyOf(const TSObject& item) const override;
};

class TWBO_LongC : public TSortedByStringColl {
 public:
  std::string KeyOf(const TSObject& item) const override;
};

class TWBO_LongIdx : public TSortedColl {
 public:
  std::int64_t KeyOf(const TSObject& item) const override;
};

struct TWBO_SignDefR {
  std::uint8_t TrcDrv = 0;  // language number
  std::int32_t Opt1 = 0, Opt2 = 0, Opt3 = 0;
  std::string DinKurz;  // short text of the code
  std::int16_t SignNr1 = 0, SignNr2 = 0;
  std::uint32_t SignC = 0, BackC = 0, LineC = 0;
  std::uint8_t RelWide = 0;
  std::string RelFormel;
  std::uint8_t Quanti = 0, RelStart = 0;  // never stored
};

// One sign definition of a code in one language.
class TWBO_SignDef : public TSObject {
 public:
  TWBO_SignDefR TheSignDef;

  void Load(TSReader& reader) override;
  // Nothing but the defaults (LineC is not looked at).
  bool IsEmpty() const;
};

// The sign definitions of one code, with the type lists of later versions.
class TWBO_CodeDIN : public TSObject {
 public:
  std::string SignCode;
  std::unique_ptr<TColl> SignDefs;  // of TWBO_SignDef
  TStringList S3Types, S3Transitions, S3Attributes;

  void Load(TSReader& reader) override;
  // The first definition of that language, or null.
  const TWBO_SignDef* ReturnSignDef(std::uint8_t aTrcDrv) const;
};

class TWBO_DINTAB : public TSortedByStringColl {
 public:
  std::string KeyOf(const TSObject& item) const override;
  // With intZahl != 0 the code followed by that number first ("%s%d"), then the code itself;
  // false for an empty code.
  bool SearchCode(const std::string& signCode, std::int32_t& index, std::int32_t intZahl) const;
};

// One parameter of a dictionary or of its sign key.
class TWBO_DicPar : public TSObject {
 public:
  std::string ParamName;
  std::uint8_t ParamTrc = 0;  // language number; 0 for every language
  std::string ParamTxt;
  std::unique_ptr<TWBO_CodeDIN> ParamDIN;

  void Load(TSReader& reader) override;
  // The name begins with "$TYP" (ASCII letters in either case).
  bool IsTYP() const;
  // The number behind "$TYP"; 0 for another parameter or when the rest is no integer.
  std::int32_t GetTypeNumber() const;
};

// Scoped: the plain form of the catalogues names its values the same.
enum class TWBO_TreeEntryType : std::uint8_t { DicTet_Unknown, DicTet_Class, DicTet_Code };

class TWBO_TreeEntry : public TSObject {
 public:
  std::uint32_t EntryID = 0, ParentID = 0, SortID = 0;
  TWBO_TreeEntryType EntryType = TWBO_TreeEntryType::DicTet_Unknown;  // a damaged file may hold any byte
  std::uint16_t EntryIdx = 0;  // a class entry: its class in Dic_TCE; a code entry: its code in CodeTab
  std::uint32_t AbsoluteIdx = 0;

  void Load(TSReader& reader) override;
};

class TWBO_SortedTreeEntries : public TSortedColl {
 public:
  std::int64_t KeyOf(const TSObject& item) const override;
};

// A view of tree entries by SortID, without duplicates. It never owns the entries: they stay
// the tree's, also an entry refused for a SortID already listed.
class TWBO_SortIDTreeEntries {
 public:
  // False (and not listed) when the SortID is present.
  bool Insert(const TWBO_TreeEntry* entry);
  std::int32_t Count() const { return static_cast<std::int32_t>(FEntries.size()); }
  const std::vector<const TWBO_TreeEntry*>& Entries() const { return FEntries; }
  void DeleteAll() { FEntries.clear(); }

 private:
  std::vector<const TWBO_TreeEntry*> FEntries;
};

class TWBO_TreeEntries : public TSObject {
 public:
  std::unique_ptr<TWBO_SortedTreeEntries> TreeEntries;

  void Load(TSReader& reader) override;
  // An empty tree, for the versions that stored none.
  static std::unique_ptr<TWBO_TreeEntries> CreateEmpty();
  const TWBO_TreeEntry* GetByEntryID(std::uint32_t aEntryID) const;
  // Lists the children of the parent in EntryID order by their SortID.
  void GetSortedChildEntries(std::uint32_t aParentID, TWBO_SortIDTreeEntries& entries) const;
};

class TWBO_TreeClassEntry : public TSObject {
 public:
  std::string TreeClassName;
  std::uint16_t TreeClassOpt = 0;
  std::string TreeClassData;

  void Load(TSReader& reader) override;
};

class TWBO_TreeClassEntries : public TSObject {
 public:
  std::unique_ptr<TColl> TreeClassEntries;  // of TWBO_TreeClassEntry

  void Load(TSReader& reader) override;
  static std::unique_ptr<TWBO_TreeClassEntries> CreateEmpty();
};

enum TWBO_VarTab : std::uint8_t { DicVarTab, DinVarTab };

// A dictionary, the top-level object of an older ".VSD" file.
class TWBO_DIC : public TSObject, public ILegacyDictionary {
 public:
  std::string Descriptor;
  std::string DisplayName;
  std::int32_t DicOptions = 0;
  std::int16_t Dic_DefTrc = 0;  // the default language number
  std::string Dic_Char;         // delimiter characters
  std::unique_ptr<TWBO_CodeC> CodeTab;
  std::unique_ptr<TWBO_LongC> LongTab;  // long texts in the default language
  std::array<std::unique_ptr<TWBO_LongIdx>, 32> LngTabs;  // languages 1 to 32
  std::unique_ptr<TColl> Dic_Params;  // of TWBO_DicPar
  std::unique_ptr<TWBO_DINTAB> Dic_DinTab;
  std::unique_ptr<TColl> Din_Params;  // of TWBO_DicPar: the sign key's
  TStringList ExtIntCode;
  std::unique_ptr<TWBO_TreeEntries> Dic_Tree;
  std::unique_ptr<TWBO_TreeClassEntries> Dic_TCE;

  void Load(TSReader& reader) override;

  // The sign definitions of a code, by the sorted search of Dic_DinTab; null when none.
  const TWBO_CodeDIN* FindCodeDIN(const std::string& aCode) const;
  // The first parameter of the list by name (ASCII case ignored) and language; with trcDrv 0 the
  // default language's, else the one for every language (ParamTrc 0).
  const TWBO_DicPar* FindSysVar(TWBO_VarTab varTab, std::string_view varName, std::uint8_t trcDrv) const;
  std::string FindSysVarText(TWBO_VarTab varTab, std::string_view varName, std::uint8_t trcDrv) const;
  // The norm type that the sign key gives a type ("$TYP" + theType); 0 when none.
  std::int32_t GetNormTypeOfType(std::string_view theType) const;

  // The plain form, made once on first use (the object is not changed after loading).
  const TLegacyDictionary& LegacyDictionary() const override;
  const TLegacyCodeSigns* CODE_GetSignDefs(const std::string& code) const override;

 private:
  TLegacyDictionary MakeLegacyDictionary() const;
  mutable std::optional<TLegacyDictionary> FLegacy;
};

// One registered dictionary.
class TWBO_DicType : public TSObject {
 public:
  std::string Descriptor;
  std::string DisplayName;
  std::int32_t DicOptions = 0;
  std::uint8_t Dic_DefLng = 0;
  std::string Dic_Char;
  bool Dic_ExtWB = false;
  std::string Dic_ExtTab, Dic_ExtTabCode, Dic_ExtTabLong, Dic_ExtTabNorm;

  void Load(TSReader& reader) override;
};

// The dictionary registration, the top-level object of an older "DICREG.SYS".
class TWBO_DicReg : public TSObject, public ILegacyDictionaryRegistration {
 public:
  std::unique_ptr<TColl> WBO_DicTypes;  // of TWBO_DicType

  void Load(TSReader& reader) override;
  std::vector<TLegacyDicType> LegacyDicTypes() const override;
};

}  // namespace varnik
