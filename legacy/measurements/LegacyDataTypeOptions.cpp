// Reading the legacy data-type options with the minor-version gates of "Varnik20-DTOPTIONS", and
// their plain form for the measurement description.
#include "legacy/measurements/LegacyDataTypeOptions.h"

namespace varnik {

namespace {

// The minor versions of "Varnik20-DTOPTIONS" that added fields.
constexpr std::uint8_t kMinorFieldLists = 1;
constexpr std::uint8_t kMinorPlausibilities = 2;
constexpr std::uint8_t kMinorStandardFieldList = 3;

std::uint8_t DTOptionsMinor(const TSReader& reader) { return reader.LoadedMinor(kLegacyDTOptionsStreamID); }

// Carries over field lists, formulas and plausibility rules; Filters and Colors are loaded but
// have no place in the plain form.
TLegacyDataTypeOption PlainOption(const TDTO_DatType& dataType) {
  TLegacyDataTypeOption plain{dataType.IV_Desc, {}, {}, {}};
  for (const TDTO_FieldList* list : LegacyItems<TDTO_FieldList>(dataType.Fields))
    plain.FieldLists.push_back({list->FD_Name, list->FD_Fields.Lines(), static_cast<std::uint32_t>(list->FD_Options),
                                list->FD_Standard});
  for (const TDTO_CalcFormula* formula : LegacyItems<TDTO_CalcFormula>(dataType.Formeln))
    plain.Formulas.push_back({formula->CF_Name, formula->CF_Formula, formula->CF_Options});
  // Of PL_Options only the error bit is passed on: 9 (8 + 1) gives true, 1 gives false. Rules are
  // copied whatever GetEnabled says.
  for (const TDTO_Plausibility* rule : LegacyItems<TDTO_Plausibility>(dataType.Plausibs))
    plain.Plausibilities.push_back({rule->PL_Name, rule->PL_Expression, rule->PL_Message, rule->GetIsErrorType()});
  return plain;
}

}  // namespace

void TDTO_FieldList::Load(TSReader& reader) {
  FD_Name = reader.ReadString();
  FD_Fields = reader.ReadUSStrColl();
  FD_Options = reader.ReadInt32();
  // Below minor version 3 nothing is read here and FD_Standard stays false.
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
  // The mode depends on the descriptor, so the scope can only start after it; it then lasts to the
  // end of Load and covers the texts of the nested collections too.
  TStringModeScope scope(reader, DataTypeStringMode(reader, IV_Desc));
  if (DTOptionsMinor(reader) >= kMinorFieldLists) Fields = GetLegacyCollection(reader);
  // Catches two cases: a minor version 0 stream, where nothing was read, and a stored collection
  // that is absent.
  if (Fields == nullptr) Fields = std::make_unique<TColl>();
  Filters = GetLegacyCollection(reader);
  Colors = GetLegacyCollection(reader);
  Formeln = GetLegacyCollection(reader);
  // Here only streams below minor version 2 get an empty collection. From 2 on an absent one stays
  // null, as it may for Filters, Colors and Formeln, so code that walks these must allow for null.
  Plausibs = DTOptionsMinor(reader) >= kMinorPlausibilities ? GetLegacyCollection(reader) : std::make_unique<TColl>();
}

void TDTO_SetOfOptions::Load(TSReader& reader) {
  SO_Name = reader.ReadString();
  SO_DTOptions = GetLegacyCollection(reader);
  // Stored after the nested collection, not beside the name.
  SO_Options = reader.ReadInt32();
}

void TDTO_DTOptions::Load(TSReader& reader) {
  // Comes first because the nested Load methods choose their fields by the minor version it
  // carries.
  reader.ReadEmbeddedHeader(kLegacyDTOptionsStreamID);
  SetsOfOptions = GetLegacyCollection(reader);
}

std::vector<TLegacyOptionSet> TDTO_DTOptions::LegacyOptionSets() const {
  std::vector<TLegacyOptionSet> sets;
  for (const TDTO_SetOfOptions* set : LegacyItems<TDTO_SetOfOptions>(SetsOfOptions)) {
    TLegacyOptionSet plain{set->SO_Name, {}};
    // A set without data types still yields an entry, with its name and an empty DataTypes.
    for (const TDTO_DatType* dataType : LegacyItems<TDTO_DatType>(set->SO_DTOptions))
      plain.DataTypes.push_back(PlainOption(*dataType));
    sets.push_back(std::move(plain));
  }
  return sets;
}

}  // namespace varnik
