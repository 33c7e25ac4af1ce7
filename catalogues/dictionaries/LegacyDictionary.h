// The plain content of the older dictionary and registration objects behind a version-1 header.
// The legacy stream classes (a layer above) implement ILegacyDictionary and
// ILegacyDictionaryRegistration on the objects they read, so the dictionaries convert them
// without knowing those classes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace varnik {

struct TLegacyDictionaryCode {
  std::string Code_Inp;
  std::string Code_Db;
  std::uint32_t Code_Opt = 0;
  std::uint16_t LongIdx = 0;  // index into LongTab
};

struct TLegacyLongItem {
  std::string Code_Txt;
  std::uint16_t KurzIdx = 0;  // index of the code in CodeTab
};

struct TLegacySignDef {
  std::uint8_t TrcDrv = 0;
  std::uint32_t Opt1 = 0, Opt2 = 0, Opt3 = 0;
  std::string DinKurz;
  std::int16_t SignNr1 = 0, SignNr2 = 0;
  std::uint32_t SignC = 0, BackC = 0, LineC = 0;
  std::uint8_t RelWide = 0;
  std::string RelFormel;
  std::uint8_t Quanti = 0, RelStart = 0;
};

// The signs of a code (or of a parameter) with its type lists (texts of numbers).
struct TLegacyCodeSigns {
  std::string SignCode;
  std::vector<TLegacySignDef> SignDefs;
  std::vector<std::string> S3Types, S3Transitions, S3Attributes;
};

struct TLegacyDictionaryParam {
  std::string ParamName;
  std::uint8_t ParamTrc = 0;  // 0: the default language
  std::string ParamTxt;
  std::optional<TLegacyCodeSigns> ParamDIN;
  // What the legacy reader derives: a type parameter, its type number and that type's norm type.
  bool IsType = false;
  std::int32_t TypeNumber = 0;
  std::int32_t NormType = 0;
};

enum TLegacyTreeEntryType : std::uint8_t { DicTet_Unknown, DicTet_Class, DicTet_Code };

struct TLegacyTreeEntry {
  std::int32_t EntryID = 0, ParentID = 0, SortID = 0;
  TLegacyTreeEntryType EntryType = DicTet_Unknown;
  std::uint16_t EntryIdx = 0;
  std::int32_t AbsoluteIdx = 0;
};

struct TLegacyTreeClassEntry {
  std::string TreeClassName;
  std::uint16_t TreeClassOpt = 0;
  std::string TreeClassData;
};

struct TLegacyDictionary {
  std::string Descriptor;
  std::string DisplayName;
  std::uint32_t DicOptions = 0;
  std::uint16_t Dic_DefTrc = 0;
  std::string Dic_Char;
  std::vector<TLegacyDictionaryCode> CodeTab;             // sorted by Code_Inp
  std::optional<std::vector<TLegacyLongItem>> LongTab;    // absent in some files
  std::array<std::optional<std::vector<TLegacyLongItem>>, 32> LngTabs;  // languages 1 to 32
  std::vector<TLegacyCodeSigns> Dic_DinTab;               // the signs of the codes
  std::vector<TLegacyDictionaryParam> Dic_Params;
  std::vector<TLegacyDictionaryParam> Din_Params;
  std::vector<TLegacyTreeEntry> Dic_Tree;                 // empty for minor version 1 or less
  std::vector<TLegacyTreeClassEntry> Dic_TCE;
};

class ILegacyDictionary {
 public:
  virtual const TLegacyDictionary& LegacyDictionary() const = 0;
  // The signs of a code by the dictionary's own sorted search of its sign table (one entry of
  // Dic_DinTab); null for an empty code or one without signs.
  virtual const TLegacyCodeSigns* CODE_GetSignDefs(const std::string& code) const = 0;

 protected:
  ~ILegacyDictionary() = default;
};

// One entry of the older registration; the database fields are false and empty in the files of
// early legacy versions.
struct TLegacyDicType {
  std::string Descriptor;
  std::string DisplayName;
  std::uint32_t Options = 0;
  std::uint8_t Language = 0;
  std::string Dic_Char;
  bool Dic_ExtWB = false;
  std::string Dic_ExtTab, Dic_ExtTabCode, Dic_ExtTabLong, Dic_ExtTabNorm;
};

class ILegacyDictionaryRegistration {
 public:
  virtual std::vector<TLegacyDicType> LegacyDicTypes() const = 0;

 protected:
  ~ILegacyDictionaryRegistration() = default;
};

}  // namespace varnik
