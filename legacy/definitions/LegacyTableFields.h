// The field definitions of an older table structure: TLTO_TblFldEntry and its collection
// TLTO_StrEntrys. Also read inside older measurement descriptions, comparison lists and objects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "legacy/stream/LegacyCollections.h"
#include "model/definitions/LegacyDefinitions.h"

namespace varnik {

// One field of a table structure (code 2070).
class TLTO_TblFldEntry : public TSObject {
 public:
  std::string FldName;
  char32_t FldType = 0;      // the field type letter
  std::uint8_t FldUnits1 = 0;  // length
  std::uint8_t FldUnits2 = 0;  // decimals
  std::uint8_t FldCnt = 0;
  std::int32_t FldOpt = 0;
  std::string FldLong;
  std::string FldDict;
  std::string FldGroup;
  std::string FldUnit;
  std::string FldFormat;
  std::string FldDefault;

  void Load(TSReader& reader) override;
  // Copies the twelve fields; a source of another class is refused (std::invalid_argument).
  void Assign(const TSObject& source);
  // The plain form the current field definitions convert from.
  TLegacyFieldDef FieldDef() const;
};

// The fields of a table (code 2071), items TLTO_TblFldEntry.
class TLTO_StrEntrys : public TColl {
 public:
  // The plain forms of the field entries, in stored order (other items passed over).
  std::vector<TLegacyFieldDef> FieldDefs() const;
};

}  // namespace varnik
