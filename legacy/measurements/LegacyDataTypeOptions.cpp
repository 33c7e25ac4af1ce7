// Reading the legacy data-type options with the minor-version gates of "Varnik20-DTOPTIONS".
#include "legacy/measurements/LegacyDataTypeOptions.h"

namespace varnik {

namespace {

// The minor versions of "Varnik20-DTOPTIONS" that added fields.
constexpr std::uint8_t kMinorFieldLists = 1;
constexpr std::uint8_t kMinorPlausibilities = 2;
constexpr std::uint8_t kMinorStandardFieldList = 3;

std::uint8_t DTOptionsMinor(const TSReader& reader) { return reader.LoadedMinor(kLegacyDTOptionsStreamID); }

}  // namespace

void TDTO_FieldList::Load(TSReader& reader) {
  FD_Name = reader.ReadString();
  FD_Fields = reader.ReadUSStrColl();
  FD_Options = reader.ReadInt32();
  if (DTOptionsMinor(reader) >= kMinorStandardFieldList) FD_Standard = reader.ReadBoolean();
}

void TDTO_Filter::Load(TSReader& reader) {
  FL_Name = reader.ReadString();
  FL_Expressions = reader.ReadUSStrColl();
  FL_Options = reader.ReadInt32();
}

void TDTO_ColorSheme::Load(TSReader& reader) {
  CS_Name = reader.ReadString();
  CS_Colors = reader.ReadUSStrColl();
  CS_Options = reader.ReadInt32();
}

void TDTO_CalcFormula::Load(TSReader& reader) {
  CF_Name = reader.ReadString();
  CF_Formula = reader.ReadString();
  CF_Options = reader.ReadInt32();
}

void TDTO_Plausibility::Load(TSReader& reader) {
  PL_Name = reader.ReadString();
  PL_Expression = reader.ReadString();
  PL_Message = reader.ReadString();
  PL_Options = reader.ReadInt32();
}

void TDTO_DatType::Load(TSReader& reader) {
  IV_Desc = reader.ReadShortDescriptor();
  TStringModeScope scope(reader, DataTypeStringMode(reader, IV_Desc));
  if (DTOptionsMinor(reader) >= kMinorFieldLists) Fields = GetLegacyCollection(reader);
  if (Fields == nullptr) Fields = std::make_unique<TColl>();
  Filters = GetLegacyCollection(reader);
  Colors = GetLegacyCollection(reader);
  Formeln = GetLegacyCollection(reader);
  Plausibs = DTOptionsMinor(reader) >= kMinorPlausibilities ? GetLegacyCollection(reader) : std::make_unique<TColl>();
}

void TDTO_SetOfOptions::Load(TSReader& reader) {
  SO_Name = reader.ReadString();
  SO_DTOptions = GetLegacyCollection(reader);
  SO_Options = reader.ReadInt32();
}

void TDTO_DTOptions::Load(TSReader& reader) {
  reader.ReadEmbeddedHeader(kLegacyDTOptionsStreamID);
  SetsOfOptions = GetLegacyCollection(reader);
}

}  // namespace varnik
