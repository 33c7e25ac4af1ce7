// Builders of the measurement family's legacy streams for the tests: table fields, parameters,
// groups, data types, comparison lists, methods and selections in their stored layouts.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "legacy/tests/support/LegacyStreamWriter.h"

namespace varnik {

namespace legacy_codes {
inline constexpr std::uint16_t kTableField = 2070;
inline constexpr std::uint16_t kGenericDes = 2100;
inline constexpr std::uint16_t kParameterGroup = 2101;
inline constexpr std::uint16_t kDataType = 2102;
inline constexpr std::uint16_t kInvType = 2103;
inline constexpr std::uint16_t kInv = 2104;
inline constexpr std::uint16_t kCompListEntry = 2105;
inline constexpr std::uint16_t kCompList = 2106;
inline constexpr std::uint16_t kCompListGroup = 2107;
inline constexpr std::uint16_t kDatTypListen = 2108;
inline constexpr std::uint16_t kCompListObj = 2109;
inline constexpr std::uint16_t kExtField = 2118;
inline constexpr std::uint16_t kFilter = 2120;
inline constexpr std::uint16_t kColorScheme = 2121;
inline constexpr std::uint16_t kCalcFormula = 2122;
inline constexpr std::uint16_t kDTODataType = 2123;
inline constexpr std::uint16_t kSetOfOptions = 2124;
inline constexpr std::uint16_t kDTOptions = 2125;
inline constexpr std::uint16_t kFieldList = 2126;
inline constexpr std::uint16_t kMethod = 2127;
inline constexpr std::uint16_t kDatTypMethods = 2128;
inline constexpr std::uint16_t kMethods = 2129;
inline constexpr std::uint16_t kSelector = 2130;
inline constexpr std::uint16_t kDatSelection = 2131;
inline constexpr std::uint16_t kSelections = 2132;
inline constexpr std::uint16_t kInvID = 2133;
inline constexpr std::uint16_t kPlausibility = 2134;
inline constexpr std::uint16_t kShortCut = 2150;
}  // namespace legacy_codes

// A plain collection (code 50) of count items; the items follow.
inline TLegacyStreamWriter& Collection(TLegacyStreamWriter& w, std::int32_t count) {
  return w.Code(kLegacyCollectionCode).Int32(count);
}

// A table field with the given name, type letter, length, decimals and unit; the other texts
// are derived from the name so that a mix-up of fields shows.
inline TLegacyStreamWriter& TableField(TLegacyStreamWriter& w, std::string_view name, char type = 'N',
                                       std::uint8_t length = 10, std::uint8_t decimals = 2,
                                       std::string_view unit = "mg/l") {
  const std::string n(name);
  return w.Code(legacy_codes::kTableField)
      .String(name)
      .Byte(static_cast<std::uint8_t>(type))
      .Byte(length)
      .Byte(decimals)
      .Byte(4)
      .Int32(0x20)
      .String("Long " + n)
      .String("D" + n)
      .String("G1")
      .String(unit)
      .String("10.2")
      .String("");
}

// The fields a TIVO_GenericDes reads (after the type code).
inline TLegacyStreamWriter& GenericDes(TLegacyStreamWriter& w, std::string_view desc, std::string_view name,
                                       std::int32_t options, bool cyrillic = false) {
  return w.ShortDescriptor(desc).String(name, cyrillic).Int32(options);
}

inline TLegacyStreamWriter& ShortCut(TLegacyStreamWriter& w, bool shift, bool ctrl, bool alt, std::string_view letter) {
  return w.Code(legacy_codes::kShortCut).Boolean(shift).Boolean(ctrl).Boolean(alt).String(letter);
}

// A parameter of minor version 1 (names and field) or 2 and above (with external names,
// properties and ID).
inline TLegacyStreamWriter& ExtField(TLegacyStreamWriter& w, std::uint8_t minor, std::string_view name,
                                     std::int32_t paramID) {
  const std::string n(name);
  w.Code(legacy_codes::kExtField).String("Org " + n).String("OrgUnit " + n);
  if (minor >= 2) w.String("Ext " + n).String("ExtUnit " + n).UnsortedStrings({"P1=" + n, "P2"}).Int32(paramID);
  return TableField(w, name);
}

// An investigation type with its data types.
inline TLegacyStreamWriter& InvType(TLegacyStreamWriter& w, std::string_view desc, std::string_view name,
                                    std::initializer_list<std::string_view> dataTypes, bool cyrillic = false) {
  GenericDes(w.Code(legacy_codes::kInvType), desc, name, 0, cyrillic);
  return w.SortedStrings(dataTypes);
}

// Two methods under one data type's 8 stored bytes.
inline std::string MethodsFile() {
  TLegacyStreamWriter w = TLegacyStreamWriter::TopLevel(legacy_codes::kMethods, "Varnik20-Methoden", 1, 0);
  Collection(w, 1);
  w.Code(legacy_codes::kDatTypMethods).Bytes(std::string_view("\x03W01\0\0\xff\x07", 8));
  Collection(w, 2);
  w.Code(legacy_codes::kMethod).Int32(4).String("Old chloride").String("").String("").String("").String("");
  w.Code(legacy_codes::kMethod)
      .Int32(6)
      .String("Nitrat")
      .String("Ionenchromatographie, Säule")
      .String("38405")
      .String("EN 10304")
      .String("ISO 10304");
  return w.Take();
}

// Comparison lists of W01: group "Trinkwasser" with the lists "Grenzwerte" (NO3 50, CL 1/3)
// and "Leer" (no values); shorts, factors and options from minor 1, entry formulas from 2.
inline std::string CompListFile(std::uint8_t minor) {
  TLegacyStreamWriter w = TLegacyStreamWriter::TopLevel(legacy_codes::kCompListObj, "Varnik20-CompListObj", 1, minor);
  Collection(w, 1);
  w.Code(legacy_codes::kDatTypListen).ShortDescriptor("W01");
  Collection(w, 1);
  w.Code(legacy_codes::kCompListGroup).String("Trinkwasser");
  if (minor >= 1) w.String("TW");
  Collection(w, 2);
  for (const char* name : {"Grenzwerte", "Leer"}) {
    const bool limits = std::string(name) == "Grenzwerte";
    w.Code(legacy_codes::kCompList).String(name);
    if (minor >= 1) w.String(limits ? "GW" : "L");
    w.String(limits ? "2001" : "");
    Collection(w, limits ? 2 : 0);
    if (limits) {
      for (const char* field : {"NO3", "CL"}) {
        TableField(w.Code(legacy_codes::kCompListEntry), field).Real6(field == std::string("NO3") ? 50.0 : 1.0 / 3.0);
        if (minor >= 1) w.UnsortedStrings({"1.5"}).Int32(1);
        if (minor >= 2) w.String("$NO3$*2");
      }
    }
    if (minor >= 1) w.UnsortedStrings({"f"}).Int32(2);
  }
  if (minor >= 1) w.UnsortedStrings({}).Int32(3);
  if (minor >= 1) w.Int32(7);
  return w.Take();
}

}  // namespace varnik
