// What the measurement family's legacy classes share: the named base of investigation types,
// data types, parameter groups and selections, and the typed reading of their child objects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/LegacyStream.h"
#include "legacy/stream/LegacyFields.h"

namespace varnik {

class TIVO_GenericDes : public TSObject {
 public:
  std::string IV_Desc;  // short descriptor (4)
  std::string IV_Name;
  std::int32_t IV_Options = 0;

  void Load(TSReader& reader) override;
};

// Whether the reader's Cyrillic data-type list (set only while an older measurement description
// is read) holds the descriptor; such a data type reads the rest of its texts in code page 1251.
bool IsCyrillicDataType(const TSReader& reader, std::string_view descriptor);
// The string mode for the rest of a data type's fields: 1 when Cyrillic, else the current one.
std::uint8_t DataTypeStringMode(const TSReader& reader, std::string_view descriptor);

}  // namespace varnik
