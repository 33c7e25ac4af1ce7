// Reading the legacy measurement selections.
#include "legacy/measurements/LegacySelections.h"

namespace varnik {

// Reads selections as nested collections whose elements start with the descriptor, name and
// options of the shared base.
void TIVO_Selector::Load(TSReader& reader) {
  TIVO_GenericDes::Load(reader);
  Filter = reader.ReadUSStrColl();
  Fields = reader.ReadUSStrColl();
  StartDate = reader.ReadString();
  EndDate = reader.ReadString();
  StartTime = reader.ReadString();
  EndTime = reader.ReadString();
  SmpName = reader.ReadString();
}

std::string TIVO_Selector::GetFilterString() const {
  std::string text;
  // The lines "A>" and "5" give "A>5"; no lines give an empty string.
  for (const std::string& line : Filter) text += line;
  return text;
}

void TIVO_DatSelection::Load(TSReader& reader) {
  TIVO_GenericDes::Load(reader);
  Selectors = GetLegacyCollection(reader);
}

void TIVO_Selections::Load(TSReader& reader) {
  // The header precedes the collection data, so it must be consumed first.
  reader.ReadEmbeddedHeader("Varnik30-Selection");
  TColl::Load(reader);
}

}  // namespace varnik
