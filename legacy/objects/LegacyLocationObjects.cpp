// Reading an older location object and handing its identity, definitions and tables over.
#include "legacy/objects/LegacyLocationObjects.h"

#include <cstdio>

#include "legacy/definitions/LegacyObjectTypes.h"
#include "legacy/stream/LegacyFields.h"

namespace varnik {

namespace {

// Reads an older location object in stream order, then derives its identity and first type name,
// and hands the result over as plain data. The definitions in SVLTP come before the tables,
// because the general table's language decides how the table texts are read. The plain object
// copies the tables but refers to the definitions through a view that lives inside the stream
// object, so the stream object must outlive it.
constexpr const char* kUnknownInvestigationType = "???";

TLegacyListData PlainTable(const TSVO_ListData& table) {
  TLegacyListData plain{table.Descriptor, table.DisplayName, static_cast<std::uint32_t>(table.LocStrOptions),
                        table.LocStrTyp, table.LocStrTrc, table.LocStrInv, {}};
  for (const TSVO_Liste* record : LegacyItems<TSVO_Liste>(table.TabData)) {
    TLegacyListRow& row = plain.TabData.emplace_back();
    // Idx is stored signed and becomes unsigned here, so -1 would turn into 65535.
    for (const TSVO_ListEntry* entry : LegacyItems<TSVO_ListEntry>(record->Data))
      row.Data.push_back({static_cast<std::uint16_t>(entry->Idx), entry->HDat});
  }
  return plain;
}

}  // namespace

void TSVO_ListEntry::Load(TSReader& reader) {
  Idx = reader.ReadInt16();
  HDat = reader.ReadString();
}

void TSVO_Liste::Load(TSReader& reader) { Data = reader.Get(); }

void TSVO_ListData::Load(TSReader& reader) {
  Descriptor = reader.ReadDescriptor();
  DisplayName = reader.ReadString();
  LocStrOptions = reader.ReadInt32();
  LocStrTyp = reader.ReadInt32();
  LocStrTrc = reader.ReadByte();
  LocStrInv = reader.ReadShortDescriptor();
  TabData = reader.Get();
}

const TLegacyTableStructure* LegacyTableStructureByType(const std::vector<TLegacyTableStructure>& structures,
                                                        std::uint16_t WhatTab) {
  const TLegacyTableStructure* result = nullptr;
  for (const TLegacyTableStructure& structure : structures) {
    if (structure.Type != WhatTab) continue;
    // With options 0, 1, 1 in three structures of the type the third is chosen; with 1, 1 the
    // first, because a leading main table returns at once.
    const bool mainTable = (structure.Options & 1) != 0;
    if (result == nullptr) {
      result = &structure;
      if (mainTable) return result;
    } else if (mainTable) {
      result = &structure;
    }
  }
  return result;
}

void TSVO_LOCOBJ::Load(TSReader& reader) {
  reader.ReadEmbeddedHeader("Varnik20-LOCOBJ");
  LocOptions = reader.ReadWord16();
  PrjIDCreate = reader.ReadString6();
  LOCID = reader.ReadInt16();
  GenLTP = reader.Get();
  SVLTP = reader.Get();

  // Null when SVLTP is absent or of a class without definitions; language and investigation type
  // then keep their defaults.
  const ILegacyObjectTypeDefinitions* definitions = Definitions();
  std::uint8_t language = 0;
  std::string investigationType = kUnknownInvestigationType;
  if (definitions != nullptr) {
    const std::vector<TLegacyTableStructure> structures = definitions->LegacyTableStructures();
    if (const TLegacyTableStructure* general = LegacyTableStructureByType(structures, 1)) {
      language = general->Language;
      investigationType = general->InvestigationType;
    }
  }
  {
    // The record values are texts in the language of the general table.
    TStringModeScope scope(reader, language == kCyrillicLanguage ? 1 : 0);
    // The string mode has to be set before this read: 1 for language 22, otherwise 0, as with no
    // general table.
    AllTables = reader.Get();
  }

  const auto* typeName = dynamic_cast<const TLTO_GenericDes*>(GenLTP.get());
  // The name is taken only when there is a first object type to carry it.
  if (definitions != nullptr && typeName != nullptr && !definitions->LegacyObjectTypes().empty())
    FirstObjectTypeName = typeName->DisplayName;
  char locationDigits[16];
  // LOCID 7 gives "0007"; the longest value, -32768, needs seven bytes with the terminator.
  std::snprintf(locationDigits, sizeof locationDigits, "%04d", static_cast<int>(LOCID));
  LoadedINVID = PrjIDCreate + locationDigits + investigationType + "000";
  ImperialUnits = (LocOptions & 1) != 0;
}

const ILegacyObjectTypeDefinitions* TSVO_LOCOBJ::Definitions() const {
  return dynamic_cast<const ILegacyObjectTypeDefinitions*>(SVLTP.get());
}

TLegacyLocationObject TSVO_LOCOBJ::LegacyLocationObject() const {
  TLegacyLocationObject plain;
  plain.LocOptions = LocOptions;
  plain.PrjIDCreate = PrjIDCreate;
  plain.LOCID = LOCID;
  for (const TSVO_ListData* table : LegacyItems<TSVO_ListData>(AllTables)) plain.AllTables.push_back(PlainTable(*table));
  // The view dereferences Definitions() unchecked, so it is handed out only when that is not null.
  if (Definitions() != nullptr) plain.SVLTP = &FDefinitionsView;
  plain.LoadedINVID = LoadedINVID;
  plain.ImperialUnits = ImperialUnits;
  return plain;
}

std::vector<TLegacyObjectType> TSVO_LOCOBJ::TDefinitionsView::LegacyObjectTypes() const {
  std::vector<TLegacyObjectType> types = FOwner.Definitions()->LegacyObjectTypes();
  // Only the copy is renamed; the definitions keep their own name.
  if (!types.empty() && FOwner.FirstObjectTypeName) types.front().DisplayName = *FOwner.FirstObjectTypeName;
  return types;
}

std::vector<TLegacyTableStructure> TSVO_LOCOBJ::TDefinitionsView::LegacyTableStructures() const {
  return FOwner.Definitions()->LegacyTableStructures();
}

}  // namespace varnik
