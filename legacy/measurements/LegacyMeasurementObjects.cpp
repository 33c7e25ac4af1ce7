// The shared base and child reading of the measurement family's legacy classes.
#include "legacy/measurements/LegacyMeasurementObjects.h"

#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"

namespace varnik {

// Reads the descriptor, name and options that derived classes load first, and decides from the
// reader's Cyrillic list which string mode a data type's remaining texts use.
void TIVO_GenericDes::Load(TSReader& reader) {
  IV_Desc = reader.ReadShortDescriptor();
  IV_Name = reader.ReadString();
  IV_Options = reader.ReadInt32();
}

bool IsCyrillicDataType(const TSReader& reader, std::string_view descriptor) {
  // The null test has to come first; without a list no data type counts as Cyrillic.
  return reader.CyrillicDataTypes != nullptr && reader.CyrillicDataTypes->IndexOf(descriptor) >= 0;
}

std::uint8_t DataTypeStringMode(const TSReader& reader, std::string_view descriptor) {
  constexpr std::uint8_t kCyrillicStringMode = 1;
  return IsCyrillicDataType(reader, descriptor) ? kCyrillicStringMode : reader.StreamStringMode;
}

}  // namespace varnik
