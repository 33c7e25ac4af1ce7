// Builds older dictionary files ("*.VSD", top-level TWBO_DIC) and registrations ("DICREG.SYS",
// TWBO_DicReg) in their stored layouts, for the tests; texts of language 22 go out in code page 1251.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "legacy/tests/support/LegacyStreamWriter.h"

namespace varnik {

// Describes a dictionary or a registration as plain values and writes it as one file in the stored
// order. LegacyDictionaryFile walks the content from header to tree and leaves the repeated parts
// to Texts, Signs and Params, which append to the same writer. The minor version is handed down
// with the data, since it decides which fields exist at several levels. The code page is chosen
// per text: some follow the dictionary's language, others the language of their own table, sign or
// parameter. Indexes, identifiers and sort order are written as the caller set them.
struct TLegacyDicCodeContent {
  std::string Inp, Db;
  std::int32_t Opt = 0;
  std::int16_t LongIdx = 0;
};

// Serves both the long texts and the language tables. Idx is stored as given and not derived from
// the position in the vector.
struct TLegacyDicTextContent {
  std::string Txt;
  std::int16_t Idx = 0;
};

struct TLegacyDicSignContent {
  std::uint8_t Language = 1;
  std::int32_t Opt1 = 0, Opt2 = 0, Opt3 = 0;
  std::string Short;
  std::int16_t Sign1 = 0, Sign2 = 0;
  // LineC, RelWide and Formula are stored only from minor version 2; with a lower one their values
  // are dropped.
  std::uint32_t SignC = 0, BackC = 0xFFFFFF, LineC = 0;
  std::uint8_t RelWide = 100;
  std::string Formula;
};

struct TLegacyDicSignsContent {
  std::string Code;
  std::vector<TLegacyDicSignContent> Signs;
  // From minor version 1: the type lists (types, transitions, attributes, ...); ListsCode is the
  // code in front of them (50, or 0 for none).
  std::vector<std::vector<std::string>> Lists;
  // With 0 here the contents of Lists are not written at all.
  std::uint16_t ListsCode = 50;
};

// Language governs only Text; Name follows the language of the dictionary.
struct TLegacyDicParamContent {
  std::string Name;
  std::uint8_t Language = 0;
  std::string Text;
  std::optional<TLegacyDicSignsContent> Signs;  // from minor version 1; none: an absent object
};

struct TLegacyDicTreeEntryContent {
  std::uint32_t EntryID = 0, ParentID = 0, SortID = 0;
  std::uint8_t EntryType = 0;
  std::uint16_t EntryIdx = 0;
  std::uint32_t AbsoluteIdx = 0;
};

struct TLegacyDicTreeClassContent {
  std::string Name;
  std::uint16_t Opt = 0;
  std::string Data;
};

// The defaults describe an empty dictionary of version 1.2, so a test sets only the parts it is
// about.
struct TLegacyDicContent {
  std::uint8_t Major = 1, Minor = 2;
  std::string Descriptor = "OLDSTRAT";
  std::string DisplayName = "Old strata";
  std::int32_t Options = 0;
  std::int16_t Language = 1;
  std::string Delimiters = ",";
  std::vector<TLegacyDicCodeContent> Codes;  // in key order
  // An empty vector and no value differ in the file: the first writes a table with count 0, the
  // second a null object.
  std::optional<std::vector<TLegacyDicTextContent>> Longs = std::vector<TLegacyDicTextContent>{};
  // Only the keys 1 to 32 are looked up; a table under 0 or 33 would not reach the file.
  std::map<int, std::vector<TLegacyDicTextContent>> Languages;  // language number: its table
  std::vector<TLegacyDicParamContent> Params, NormParams;
  std::vector<TLegacyDicSignsContent> SignTable;  // in key order
  std::vector<std::string> ExtIntCodes;
  std::vector<TLegacyDicTreeEntryContent> Tree;  // in EntryID order
  std::vector<TLegacyDicTreeClassContent> TreeClasses;
};

// The external table members depend on the minor version: ExtWB to ExtTabLong are stored from 1,
// ExtTabNorm from 2.
struct TLegacyDicTypeContent {
  std::string Descriptor, DisplayName;
  std::int32_t Options = 0;
  std::uint8_t Language = 1;
  std::string Delimiters = ",";
  bool ExtWB = false;
  std::string ExtTab, ExtTabCode, ExtTabLong, ExtTabNorm;
};

namespace legacydic {

inline constexpr std::uint8_t kCyrillic = 22;

inline void Texts(TLegacyStreamWriter& w, const std::vector<TLegacyDicTextContent>& texts, std::uint16_t code,
                  bool cyrillic) {
  // The caller passes the table code, 2043 for the long texts or 2044 for a language, because both
  // tables are otherwise laid out alike, down to the closing false.
  w.Code(code).Int32(static_cast<std::int32_t>(texts.size()));
  for (const TLegacyDicTextContent& text : texts) w.Code(2041).String(text.Txt, cyrillic).Int16(text.Idx);
  w.Boolean(false);
}

inline void Signs(TLegacyStreamWriter& w, const TLegacyDicSignsContent& signs, std::uint8_t minor, bool cyrillic) {
  w.Code(2047).String(signs.Code, cyrillic).Code(50).Int32(static_cast<std::int32_t>(signs.Signs.size()));
  for (const TLegacyDicSignContent& s : signs.Signs) {
    // Short follows the sign's own language, while Code and Formula follow the dictionary's. A
    // sign of language 22 in a dictionary of language 1 has a Cyrillic Short beside a Formula that
    // is not written as Cyrillic.
    w.Code(2046).Byte(s.Language).Int32(s.Opt1).Int32(s.Opt2).Int32(s.Opt3).String(s.Short, s.Language == kCyrillic);
    w.Int16(s.Sign1).Int16(s.Sign2).Word32(s.SignC).Word32(s.BackC);
    if (minor >= 2) w.Word32(s.LineC).Byte(s.RelWide).String(s.Formula, cyrillic);
  }
  if (minor < 1) return;
  w.Word16(signs.ListsCode);
  // The zero just written stands for the whole list part, so no count may follow it; the next
  // value in the stream already belongs to what comes after this object.
  if (signs.ListsCode == 0) return;
  w.Int32(static_cast<std::int32_t>(signs.Lists.size()));
  for (const std::vector<std::string>& list : signs.Lists) {
    w.Word16(70).Int32(static_cast<std::int32_t>(list.size()));
    for (const std::string& text : list) w.String(text, cyrillic);
  }
}

inline void Params(TLegacyStreamWriter& w, const std::vector<TLegacyDicParamContent>& params, std::uint8_t minor,
                   bool cyrillic) {
  w.Code(50).Int32(static_cast<std::int32_t>(params.size()));
  for (const TLegacyDicParamContent& p : params) {
    w.Code(2045).String(p.Name, cyrillic).Byte(p.Language).String(p.Text, p.Language == kCyrillic);
    // In minor version 0 the parameter has no place for signs, so not even a null object is
    // written. From 1 on the place exists and has to be filled.
    if (minor < 1) continue;
    if (p.Signs)
      Signs(w, *p.Signs, minor, cyrillic);
    else
      w.Null();
  }
}

}  // namespace legacydic

// The whole ".VSD" file of the dictionary.
inline std::string LegacyDictionaryFile(const TLegacyDicContent& d) {
  using namespace legacydic;
  const bool cyrillic = d.Language == kCyrillic;
  TLegacyStreamWriter w = TLegacyStreamWriter::TopLevel(2049, "Varnik20-DICSTM", d.Major, d.Minor);
  // The display name is converted to its code page here and passed on as raw bytes, unlike the
  // texts below, which give String the cyrillic flag.
  w.Descriptor(d.Descriptor)
      .RawString(WideToAnsi(d.DisplayName, cyrillic ? kLegacyCyrillicCodePage : kLegacyAnsiCodePage))
      .Int32(d.Options)
      .Int16(d.Language)
      .ShortString(16, d.Delimiters);
  w.Code(2042).Int32(static_cast<std::int32_t>(d.Codes.size()));
  for (const TLegacyDicCodeContent& c : d.Codes)
    w.Code(2040).String(c.Inp, cyrillic).String(c.Db, cyrillic).Int32(c.Opt).Int16(c.LongIdx);
  // The tables with their own codes, such as this one, end with a false after the last item; the
  // collections opened with code 50 do not.
  w.Boolean(false);
  if (d.Longs)
    Texts(w, *d.Longs, 2043, cyrillic);
  else
    w.Null();
  // All 32 places are written, because a table does not store its language number and is known
  // only by its position. With language 22 alone this gives 21 null objects, the table and 10 more
  // null objects.
  for (int language = 1; language <= 32; ++language) {
    const auto table = d.Languages.find(language);
    if (table == d.Languages.end())
      w.Null();
    else
      Texts(w, table->second, 2044, language == kCyrillic);
  }
  Params(w, d.Params, d.Minor, cyrillic);
  w.Code(2048).Int32(static_cast<std::int32_t>(d.SignTable.size()));
  for (const TLegacyDicSignsContent& signs : d.SignTable) Signs(w, signs, d.Minor, cyrillic);
  w.Boolean(false);
  Params(w, d.NormParams, d.Minor, cyrillic);
  w.Word16(69).Int32(static_cast<std::int32_t>(d.ExtIntCodes.size()));
  for (const std::string& code : d.ExtIntCodes) w.String(code, cyrillic);
  w.Byte(0);
  // Below minor version 2 the file ends here, and Tree and TreeClasses are ignored even when
  // filled.
  if (d.Minor < 2) return w.Take();
  // Code 2057 has no fields of its own before the entry table 2056 begins; the tree classes follow
  // once that table is closed.
  w.Code(2057).Code(2056).Int32(static_cast<std::int32_t>(d.Tree.size()));
  for (const TLegacyDicTreeEntryContent& e : d.Tree)
    w.Code(2055).Word32(e.EntryID).Word32(e.ParentID).Word32(e.SortID).Byte(e.EntryType).Word16(e.EntryIdx).Word32(e.AbsoluteIdx);
  w.Boolean(false);
  w.Code(2054).Code(50).Int32(static_cast<std::int32_t>(d.TreeClasses.size()));
  for (const TLegacyDicTreeClassContent& c : d.TreeClasses) w.Code(2053).String(c.Name, cyrillic).Word16(c.Opt).String(c.Data, cyrillic);
  return w.Take();
}

// The whole "DICREG.SYS" of the registration, in the layout of the minor version.
inline std::string LegacyDicRegFile(std::uint8_t minor, const std::vector<TLegacyDicTypeContent>& types) {
  TLegacyStreamWriter w = TLegacyStreamWriter::TopLevel(2051, "Varnik20-DICREG", 1, minor);
  w.Code(50).Int32(static_cast<std::int32_t>(types.size()));
  for (const TLegacyDicTypeContent& t : types) {
    // The code page is chosen for each type, so one registration can mix languages. Only the
    // display name uses it.
    const int codePage = t.Language == legacydic::kCyrillic ? kLegacyCyrillicCodePage : kLegacyAnsiCodePage;
    w.Code(2050).Descriptor(t.Descriptor).RawString(WideToAnsi(t.DisplayName, codePage)).Int32(t.Options);
    w.Byte(t.Language).ShortString(16, t.Delimiters);
    // A minor version 0 entry ends with the delimiters, and the loop goes straight to the next
    // type.
    if (minor < 1) continue;
    w.Boolean(t.ExtWB).String(t.ExtTab).String(t.ExtTabCode).String(t.ExtTabLong);
    if (minor >= 2) w.String(t.ExtTabNorm);
  }
  return w.Take();
}

}  // namespace varnik
