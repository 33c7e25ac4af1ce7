// Builders of older object type definitions, mask registrations and masks in their stored
// layouts, for the definition family's tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "legacy/tests/support/LegacyStreamWriter.h"

namespace varnik::legacydefs {

// Turns plain test values into the bytes of stored objects, working from the inside outwards. A
// leaf builder fills its own writer and returns the finished object as a string; a container
// builder writes its code and a count and appends those strings unchanged. Field entries go into
// structures and structures into the type file, while validators go into mask entries, entries
// into pages and pages into the mask file. Stored fields carry no names, so the order of the write
// calls is the layout itself.
inline constexpr std::uint16_t kTblFldEntryCode = 2070;
inline constexpr std::uint16_t kStrEntrysCode = 2071;
inline constexpr std::uint16_t kGenericDesCode = 2073;
inline constexpr std::uint16_t kLocTypeCode = 2076;
inline constexpr std::uint16_t kLocStrsCode = 2080;
inline constexpr std::uint16_t kLTPCode = 2081;
inline constexpr std::uint16_t kMaskListCode = 2082;
inline constexpr std::uint16_t kMaskRegCode = 2083;
inline constexpr std::uint16_t kLocTypeVarCode = 2084;
inline constexpr std::uint16_t kMEntryCode = 2020;
inline constexpr std::uint16_t kMaskeCode = 2021;
inline constexpr std::uint16_t kMaskenCode = 2022;
inline constexpr std::uint16_t kPictureValidCode = 1554;
inline constexpr std::uint16_t kRealValidCode = 1555;
inline constexpr std::uint16_t kRangeValidCode = 1556;
inline constexpr std::uint16_t kLookUpValidCode = 1557;
inline constexpr std::uint16_t kDictValidCode = 1558;

// A plain collection (code 50) of items already written as objects.
inline TLegacyStreamWriter& Collection(TLegacyStreamWriter& w, const std::vector<std::string>& items) {
  // The count is the number of strings, not of objects found inside them, so each string must hold
  // exactly one complete object, its code included. An empty vector still writes the collection
  // code and a count of 0.
  w.Code(kLegacyCollectionCode).Int32(static_cast<std::int32_t>(items.size()));
  for (const std::string& item : items) w.Bytes(item);
  return w;
}

struct TStreamField {
  std::string Name{};
  char Type = 'C';
  std::uint8_t Length = 0, Decimals = 0, Count = 0;
  std::int32_t Options = 0;
  std::string Long{}, Dict{}, Group{}, Unit{}, Format{}, Default{};
};

// The cyrillic flag covers all seven strings of the entry; a field has no language of its own and
// takes the choice of the structure that holds it.
inline std::string FieldEntry(const TStreamField& f, bool cyrillic = false) {
  TLegacyStreamWriter w;
  w.Code(kTblFldEntryCode).String(f.Name, cyrillic).Byte(static_cast<std::uint8_t>(f.Type));
  w.Byte(f.Length).Byte(f.Decimals).Byte(f.Count).Int32(f.Options);
  // The list holds pointers so that the six strings are not copied into it. Their order here is
  // the stored order.
  for (const std::string* text : {&f.Long, &f.Dict, &f.Group, &f.Unit, &f.Format, &f.Default}) w.String(*text, cyrillic);
  return w.Take();
}

inline std::string LocTypeVar(std::string_view descriptor, std::string_view displayName, std::int32_t options,
                              std::string_view value) {
  TLegacyStreamWriter w;
  w.Code(kLocTypeVarCode).Descriptor(descriptor).String(displayName).Int32(options).String(value);
  return w.Take();
}

// The display name goes out as the bytes given, so the caller encodes it beforehand, whereas
// LocTypeVar passes its name to String. Each element of vars is a finished object, normally a
// result of LocTypeVar.
inline std::string LocType(std::string_view descriptor, std::string_view displayNameBytes, std::int32_t options,
                           std::initializer_list<std::string_view> tables, const std::vector<std::string>& vars) {
  TLegacyStreamWriter w;
  w.Code(kLocTypeCode).Descriptor(descriptor).RawString(displayNameBytes).Int32(options).SortedStrings(tables);
  Collection(w, vars);
  return w.Take();
}

struct TStreamStructure {
  std::string Descriptor{};
  std::string DisplayName{};  // UTF-8, written in the code page of Language
  std::int32_t Options = 0;
  std::int32_t Type = 0;
  std::uint8_t Language = 0;
  std::string Investigation{};
  std::vector<TStreamField> Fields{};
};

inline std::string LocStrs(const TStreamStructure& s) {
  // Language 22 switches the display name and the strings of all fields together. The two
  // descriptors take no such flag.
  const bool cyrillic = s.Language == 22;
  TLegacyStreamWriter w;
  w.Code(kLocStrsCode).Descriptor(s.Descriptor).String(s.DisplayName, cyrillic).Int32(s.Options).Int32(s.Type);
  w.Byte(s.Language).ShortDescriptor(s.Investigation);
  // The field list opens with its own code, 2071, so Collection, which writes the plain collection
  // code, cannot be used. Three fields give 2071, the count 3 and then three entries.
  w.Code(kStrEntrysCode).Int32(static_cast<std::int32_t>(s.Fields.size()));
  for (const TStreamField& f : s.Fields) w.Bytes(FieldEntry(f, cyrillic));
  return w.Take();
}

// "LTPDEF.SYS" of the version: the object types, then the table structures.
inline std::string LTPFile(std::uint8_t major, const std::vector<std::string>& types,
                           const std::vector<std::string>& structures) {
  // The major version reaches only the header: types and structures arrive as finished bytes and
  // are not adapted to it. Both collections are written even when empty, because the second has
  // nothing but its position after the first to mark it as the structures.
  TLegacyStreamWriter w = TLegacyStreamWriter::TopLevel(kLTPCode, "Varnik20-LTPDEF", major, 0);
  Collection(w, types);
  Collection(w, structures);
  return w.Take();
}

// Like LocType, this takes display name bytes that are already encoded.
inline std::string GenericDes(std::string_view descriptor, std::string_view displayNameBytes, std::int32_t options) {
  TLegacyStreamWriter w;
  w.Code(kGenericDesCode).Descriptor(descriptor).RawString(displayNameBytes).Int32(options);
  return w.Take();
}

inline std::string MaskList(std::string_view descriptor, std::initializer_list<std::string_view> masks) {
  TLegacyStreamWriter w;
  w.Code(kMaskListCode).Descriptor(descriptor).SortedStrings(masks);
  return w.Take();
}

inline std::string MaskRegFile(std::uint8_t major, const std::vector<std::string>& masks,
                               const std::vector<std::string>& lists) {
  TLegacyStreamWriter w = TLegacyStreamWriter::TopLevel(kMaskRegCode, "Varnik20-MSKREG", major, 0);
  Collection(w, masks);
  Collection(w, lists);
  return w.Take();
}

// One entry of a mask page; the fields of later versions are written only when the version has them.
struct TStreamEntry {
  std::int16_t Left = 0, Top = 0, Width = 0, Height = 0;
  std::uint8_t EType = 3;  // MEEdit
  std::string EText{}, DataFld{};
  // The validator bytes follow this byte directly, with no length in between, so both members must
  // be set together. A nonzero type with an empty Validator would leave the help texts where the
  // validator's code is expected.
  std::uint8_t VType = 0;
  std::string Validator{};  // the validator object (its code and fields) for VType 1 to 6
  std::string ShortHlp{}, LongHlp{};
  bool Pflicht = false, Disabled = false;
  std::uint8_t CharCase = 0;
  bool AsMemo = false, JoinFields = false;
  std::uint8_t Align = 0, Border = 0;
  std::uint32_t Color = 0;
};

// The version decides the tail of the entry. Version 1 ends after Disabled, versions 2 and 3 add
// CharCase, Align, Border and Color, and version 4 also puts AsMemo and JoinFields in the middle
// of these.
inline std::string MaskEntry(const TStreamEntry& e, std::uint8_t version) {
  TLegacyStreamWriter w;
  w.Code(kMEntryCode).Int16(e.Left).Int16(e.Top).Int16(e.Width).Int16(e.Height).Byte(e.EType);
  w.String(e.EText).String(e.DataFld).Byte(e.VType).Bytes(e.Validator);
  w.String(e.ShortHlp).String(e.LongHlp).Boolean(e.Pflicht).Boolean(e.Disabled);
  if (version > 1) w.Byte(e.CharCase);
  if (version > 3) w.Boolean(e.AsMemo).Boolean(e.JoinFields);
  // This repeats the test made for CharCase because the two version 4 fields lie between the
  // groups. Joining both groups would move Align in front of AsMemo.
  if (version > 1) w.Byte(e.Align).Byte(e.Border).Word32(e.Color);
  return w.Take();
}

inline std::string MaskPage(std::string_view name, const std::vector<TStreamEntry>& entries, std::uint8_t version) {
  TLegacyStreamWriter w;
  // The 7 is the same for all pages and does not depend on the entries.
  w.Code(kMaskeCode).String(name).Int16(7);
  std::vector<std::string> items;
  for (const TStreamEntry& e : entries) items.push_back(MaskEntry(e, version));
  Collection(w, items);
  return w.Take();
}

struct TStreamMask {
  std::string Descriptor{}, DisplayName{}, Caption{};
  std::int32_t Options = 0;
  // The size and IsScaled reach the file only from version 3; for versions 1 and 2 MaskFile
  // ignores them.
  std::int32_t Width = 600, Height = 400;
  bool IsScaled = true;
  std::vector<std::pair<std::string, std::vector<TStreamEntry>>> Pages{};
};

// A ".VBM" file of the version; the identifier is written as a string, as masks stored it.
inline std::string MaskFile(const TStreamMask& m, std::uint8_t version) {
  TLegacyStreamWriter w;
  // The version byte written here is also passed to each page and on to its entries, so the header
  // and the entry layout cannot disagree.
  w.Code(kMaskenCode).String("Varnik20-MASK").Byte(version).Byte(0);
  w.Descriptor(m.Descriptor).String(m.DisplayName).Int32(m.Options);
  if (version > 2) w.Int32(m.Width).Int32(m.Height).Boolean(m.IsScaled);
  w.String(m.Caption);
  std::vector<std::string> pages;
  for (const auto& [name, entries] : m.Pages) pages.push_back(MaskPage(name, entries, version));
  Collection(w, pages);
  return w.Take();
}

inline std::string PictureValid(std::string_view picture) {
  TLegacyStreamWriter w;
  // The result is a whole object, code first, ready to be put into TStreamEntry::Validator. The
  // same holds for the four builders that follow.
  w.Code(kPictureValidCode).String(picture);
  return w.Take();
}
inline std::string RealValid(std::uint8_t vorMin, std::uint8_t vorMax, std::uint8_t nachMin, std::uint8_t nachMax,
                             bool isSigned) {
  TLegacyStreamWriter w;
  w.Code(kRealValidCode).Byte(vorMin).Byte(vorMax).Byte(nachMin).Byte(nachMax).Boolean(isSigned);
  return w.Take();
}
inline std::string RangeValid(std::int32_t min, std::int32_t max) {
  // The bounds are not compared, so min above max is stored as given.
  TLegacyStreamWriter w;
  w.Code(kRangeValidCode).Int32(min).Int32(max);
  return w.Take();
}
inline std::string LookUpValid(std::initializer_list<std::string_view> texts) {
  TLegacyStreamWriter w;
  w.Code(kLookUpValidCode).SortedStrings(texts);
  return w.Take();
}
inline std::string DictValid(std::int32_t options) {
  TLegacyStreamWriter w;
  w.Code(kDictValidCode).Int32(options);
  return w.Take();
}

}  // namespace varnik::legacydefs
