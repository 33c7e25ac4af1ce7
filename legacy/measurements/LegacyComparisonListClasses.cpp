// Reading the legacy comparison lists with the minor-version gates of "Varnik20-CompListObj",
// and their plain form for the comparison-list collection.
#include "legacy/measurements/LegacyComparisonListClasses.h"

#include "legacy/definitions/LegacyTableFields.h"

namespace varnik {

namespace {

// The minor versions of "Varnik20-CompListObj" that added fields.
constexpr std::uint8_t kMinorShortsAndFormulas = 1;
// The checks use >=, so the versions add up: minor version 2 also reads the fields that came with
// 1.
constexpr std::uint8_t kMinorEntryFormula = 2;

std::uint8_t CompListMinor(const TSReader& reader) { return reader.LoadedMinor(kLegacyCompListStreamID); }

// Takes over name, Short, Stand and the entries; Formeln and Options stay behind in the loaded
// list.
TLegacyCompList PlainList(const TBWO_CompList& list) {
  TLegacyCompList plain{list.ListName, list.Short, list.Stand, {}};
  // An entry without a Field is not dropped: it gets a default TLegacyFieldDef and keeps its
  // Value.
  for (const TBWO_CompListEntry* entry : LegacyItems<TBWO_CompListEntry>(list.CompListEntry))
    plain.Entries.push_back({entry->Field ? entry->Field->FieldDef() : TLegacyFieldDef{}, entry->Value});
  return plain;
}

TLegacyCompListGroup PlainGroup(const TBWO_CompListGroup& group) {
  TLegacyCompListGroup plain{group.GroupName, group.Short, {}, static_cast<std::uint32_t>(group.Options)};
  for (const TBWO_CompList* list : LegacyItems<TBWO_CompList>(group.Group)) plain.Lists.push_back(PlainList(*list));
  return plain;
}

}  // namespace

// Defined here and not in the header, which only declares TLTO_TblFldEntry; the unique_ptr needs
// the complete type to destroy it.
TBWO_CompListEntry::TBWO_CompListEntry() = default;
TBWO_CompListEntry::~TBWO_CompListEntry() = default;

void TBWO_CompListEntry::Load(TSReader& reader) {
  Field = GetLegacyObject<TLTO_TblFldEntry>(reader);
  Value = reader.ReadReal();
  if (CompListMinor(reader) >= kMinorShortsAndFormulas) {
    Faktoren = reader.ReadUSStrColl();
    Options = reader.ReadInt32();
  }
  // Minor version 0 thus ends after Value, 1 after Options and 2 after Formula; fields not stored
  // keep their defaults.
  if (CompListMinor(reader) >= kMinorEntryFormula) Formula = reader.ReadString();
}

void TBWO_CompList::Load(TSReader& reader) {
  ListName = reader.ReadString();
  // The added fields sit in two places, Short between the name and Stand, the others after the
  // entries. Minor version 0 stores just ListName, Stand and the entries.
  const bool extended = CompListMinor(reader) >= kMinorShortsAndFormulas;
  if (extended) Short = reader.ReadString();
  Stand = reader.ReadString();
  CompListEntry = GetLegacyCollection(reader);
  if (extended) {
    Formeln = reader.ReadUSStrColl();
    Options = reader.ReadInt32();
  }
}

void TBWO_CompListGroup::Load(TSReader& reader) {
  GroupName = reader.ReadString();
  // Same split as in TBWO_CompList, but without a Stand: Short comes before the collection,
  // Formeln and Options after it.
  const bool extended = CompListMinor(reader) >= kMinorShortsAndFormulas;
  if (extended) Short = reader.ReadString();
  Group = GetLegacyCollection(reader);
  if (extended) {
    Formeln = reader.ReadUSStrColl();
    Options = reader.ReadInt32();
  }
}

void TBWO_DatTypListen::Load(TSReader& reader) {
  DatTyp = reader.ReadShortDescriptor();
  Listen = GetLegacyCollection(reader);
  if (CompListMinor(reader) >= kMinorShortsAndFormulas) Options = reader.ReadInt32();
}

void TBWO_CompListObj::Load(TSReader& reader) {
  // Has to be read before the collection, since the nested Load methods ask for the minor version
  // of this stream.
  reader.ReadEmbeddedHeader(kLegacyCompListStreamID);
  CompObj = GetLegacyCollection(reader);
}

std::vector<TLegacyDataTypeCompLists> TBWO_CompListObj::LegacyDataTypeCompLists() const {
  std::vector<TLegacyDataTypeCompLists> dataTypes;
  for (const TBWO_DatTypListen* dataType : LegacyItems<TBWO_DatTypListen>(CompObj)) {
    TLegacyDataTypeCompLists plain{dataType->DatTyp, {}, static_cast<std::uint32_t>(dataType->Options)};
    for (const TBWO_CompListGroup* group : LegacyItems<TBWO_CompListGroup>(dataType->Listen))
      plain.Groups.push_back(PlainGroup(*group));
    // Moved, so the groups just built are not copied; plain is not used again.
    dataTypes.push_back(std::move(plain));
  }
  return dataTypes;
}

}  // namespace varnik
