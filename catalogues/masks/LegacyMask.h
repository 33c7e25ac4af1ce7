// The plain content of an older mask object (stored mask versions up to 4). The legacy stream
// classes (a layer above) implement ILegacyMask on the object they read, so the mask converts it
// without knowing that class.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/tables/TableTypes.h"

namespace varnik {

// Entry kinds of an older mask page; other kinds are skipped.
enum TLegacyMaskEntryKind : std::uint8_t {
  lmek_Text = 1, lmek_Bevel, lmek_Edit, lmek_VarText, lmek_Radio, lmek_Button
};

struct TLegacyMaskEntry {
  std::uint8_t Kind = 0;
  // Stored as left, top, height, width.
  std::int16_t Left = 0, Top = 0, Height = 0, Width = 0;
  std::string Text;
  std::int32_t Color = 0;
  std::uint8_t AlignmentOrState = 0;  // alignment of a text, 1 = checked for a radio button
  std::uint8_t BorderOrID = 0;        // border of a text, ID of a radio button or button
  // Input fields only.
  std::string FieldName;
  std::string ShortHelp, LongHelp;
  bool ReadOnly = false, Required = false, Multiline = false, JoinFields = false;
  std::uint8_t CharCase = 0;
  std::uint8_t ValidationType = 0;
  std::string Picture;
  std::int32_t RangeMin = 0, RangeMax = 0;
  std::vector<std::string> Strings;
  std::uint8_t MinPreDecimals = 0, MaxPreDecimals = 0, MinDecimals = 0, MaxDecimals = 0;
  bool Signed = false;
  // Derived by the legacy reader from the older dictionary validation.
  TVAL_InpFldType DictionaryInputType = TV_NoDict;
};

struct TLegacyMaskPage {
  std::string Caption;
  std::vector<TLegacyMaskEntry> Entries;
};

struct TLegacyMask {
  std::string Descriptor, Name, Caption;
  std::int16_t Width = 0, Height = 0;
  std::vector<TLegacyMaskPage> Pages;
};

class ILegacyMask {
 public:
  virtual const TLegacyMask& LegacyMask() const = 0;

 protected:
  ~ILegacyMask() = default;
};

}  // namespace varnik
