// Reading the legacy measurement methods and their plain form for the value-extension catalogue.
#include "legacy/measurements/LegacyMethods.h"

namespace varnik {

// Reads a two-level tree, data types holding their methods, and flattens it into one list of plain
// entries.
void TIVO_Methode::Load(TSReader& reader) {
  MethodId = reader.ReadInt32();
  Name = reader.ReadString();
  Comment = reader.ReadString();
  DIN = reader.ReadString();
  EU_Norm = reader.ReadString();
  ISO_Norm = reader.ReadString();
}

void TIVO_DatTypMethoden::Load(TSReader& reader) {
  // These eight bytes go unused but must be consumed, or the collection behind them would be read
  // from the wrong position.
  reader.ReadBuffer(DatTypDesc.data(), static_cast<std::int64_t>(DatTypDesc.size()));
  DTMethoden = GetLegacyCollection(reader);
}

void TIVO_Methoden::Load(TSReader& reader) {
  reader.ReadEmbeddedHeader("Varnik20-Methoden");
  Methoden = GetLegacyCollection(reader);
}

std::vector<TLegacyMethodEntry> TIVO_Methoden::LegacyMethodEntries() const {
  std::vector<TLegacyMethodEntry> entries;
  // A method stored under two data types gives two entries, and no entry tells its data type.
  for (const TIVO_DatTypMethoden* dataType : LegacyItems<TIVO_DatTypMethoden>(Methoden))
    for (const TIVO_Methode* method : LegacyItems<TIVO_Methode>(dataType->DTMethoden))
      entries.push_back({method->MethodId, method->Name, method->Comment, method->DIN, method->EU_Norm, method->ISO_Norm});
  return entries;
}

}  // namespace varnik
