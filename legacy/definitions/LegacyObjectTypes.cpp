// Reading the older object type definitions and input-mask registration, and their plain forms
// for the current definitions and registration.
#include "legacy/definitions/LegacyObjectTypes.h"

#include "legacy/stream/LegacyFields.h"

namespace varnik {

namespace {

// The language whose texts are Cyrillic, and the string modes of the older texts.
constexpr std::uint8_t kCyrillicLanguage = 22;
constexpr std::uint8_t kAnsiStringMode = 0;
constexpr std::uint8_t kCyrillicStringMode = 1;
constexpr std::uint8_t kDetectedStringMode = 2;  // display names of unknown language

// Languages other than the Cyrillic one, including number 0, fall to the ANSI mode.
std::uint8_t StringModeOfLanguage(std::uint8_t language) {
  return language == kCyrillicLanguage ? kCyrillicStringMode : kAnsiStringMode;
}

// Display names of object types and their variables: the code page is found per text.
std::string ReadTextOfUnknownLanguage(TSReader& reader) {
  // The scope ends with this function, so the detecting mode covers this one text and the caller's
  // mode applies again to the next field.
  TStringModeScope scope(reader, kDetectedStringMode);
  return reader.ReadString();
}

}  // namespace

// Sets no string mode itself: the display name is read in the caller's mode, which
// TLTO_MaskReg::Load sets to detection for these items.
void TLTO_GenericDes::Load(TSReader& reader) {
  Descriptor = reader.ReadDescriptor();
  DisplayName = reader.ReadString();
  LT_Options = reader.ReadInt32();
}

void TLTO_LocTypeVar::Load(TSReader& reader) {
  Descriptor = reader.ReadDescriptor();
  DisplayName = ReadTextOfUnknownLanguage(reader);
  VarOptions = reader.ReadInt32();
  VarValue = reader.ReadString();
}

void TLTO_LocType::Load(TSReader& reader) {
  Descriptor = reader.ReadDescriptor();
  DisplayName = ReadTextOfUnknownLanguage(reader);
  LTypeOptions = reader.ReadInt32();
  LocTables = reader.ReadStrColl();
  LocVars = reader.Get();
}

// The options keep their 32 bits and change sign only: a stored -1 becomes 0xFFFFFFFF. Items of
// LocVars of another class are left out.
TLegacyObjectType TLTO_LocType::ObjectType() const {
  TLegacyObjectType type{.Descriptor = Descriptor,
                         .DisplayName = DisplayName,
                         .Options = static_cast<std::uint32_t>(LTypeOptions),
                         .CoreTableNames = LocTables.Lines(),
                         .Vars = {}};
  for (const TLTO_LocTypeVar* var : LegacyItems<TLTO_LocTypeVar>(LocVars))
    type.Vars.push_back({.Descriptor = var->Descriptor,
                         .DisplayName = var->DisplayName,
                         .VarType = var->VarOptions,
                         .Value = var->VarValue});
  return type;
}

void TLTO_LocStrs::Load(TSReader& reader) {
  Descriptor = reader.ReadDescriptor();
  // The name's code page is known only once the language number behind it is read.
  const std::string rawDisplayName = reader.ReadAnsiString();
  LocStrOptions = reader.ReadInt32();
  LocStrTyp = reader.ReadInt32();
  LocStrTrc = reader.ReadByte();
  LocStrInv = reader.ReadShortDescriptor();
  // The scope stays open to the end of the method on purpose of the last read: the field
  // definitions fetched into LocStrDes are texts of the same table and need its language too.
  TStringModeScope scope(reader, StringModeOfLanguage(LocStrTrc));
  DisplayName = reader.ConvertAnsiString(rawDisplayName);
  LocStrDes = reader.Get();
}

TLegacyTableStructure TLTO_LocStrs::TableStructure() const {
  TLegacyTableStructure structure{.Descriptor = Descriptor,
                                  .DisplayName = DisplayName,
                                  .Options = static_cast<std::uint32_t>(LocStrOptions),
                                  .Type = static_cast<std::uint16_t>(LocStrTyp),
                                  .Language = LocStrTrc,
                                  .InvestigationType = LocStrInv,
                                  .Fields = {}};
  // A missing or foreign field collection leaves Fields empty; the structure itself is still
  // returned.
  if (const auto* fields = dynamic_cast<const TLTO_StrEntrys*>(LocStrDes.get())) structure.Fields = fields->FieldDefs();
  return structure;
}

// The header is read before both collections, in the order in which they are stored: object types
// first, then table structures.
void TLTO_LTP::Load(TSReader& reader) {
  reader.ReadEmbeddedHeader(kLegacyDefinitionsIdentifier);
  LTP_LocTypes = reader.Get();
  LTP_LocTabTy = reader.Get();
}

// Suppose three structures of the wanted type follow each other: A plain, B main, C main. A is
// kept first, B replaces it, then C replaces B, and C is returned. Were A a main table, the loop
// would end at A.
TLTO_LocStrs* TLTO_LTP::LTPTableStrucByType(std::int32_t WhatTab) const {
  TLTO_LocStrs* result = nullptr;
  for (TLTO_LocStrs* structure : LegacyItems<TLTO_LocStrs>(LTP_LocTabTy)) {
    if (structure->LocStrTyp != WhatTab) continue;
    // The early return is possible for the first match alone; once a plain structure is held, the
    // search runs to the end and each later main table replaces the result.
    if (result == nullptr) {
      if (structure->IsMainTab()) return structure;
      result = structure;
    } else if (structure->IsMainTab()) {
      result = structure;
    }
  }
  return result;
}

// Builds new copies on each call, in stored order, so a caller may change the result without
// touching the loaded objects.
std::vector<TLegacyObjectType> TLTO_LTP::LegacyObjectTypes() const {
  std::vector<TLegacyObjectType> types;
  for (const TLTO_LocType* type : LegacyItems<TLTO_LocType>(LTP_LocTypes)) types.push_back(type->ObjectType());
  return types;
}

std::vector<TLegacyTableStructure> TLTO_LTP::LegacyTableStructures() const {
  std::vector<TLegacyTableStructure> structures;
  for (const TLTO_LocStrs* structure : LegacyItems<TLTO_LocStrs>(LTP_LocTabTy))
    structures.push_back(structure->TableStructure());
  return structures;
}

void TLTO_MaskList::Load(TSReader& reader) {
  Gen_Desc = reader.ReadDescriptor();
  Masken = reader.ReadStrColl();
}

// Expects a fresh object, because the plain lists are appended to and not cleared first.
void TLTO_MaskReg::Load(TSReader& reader) {
  reader.ReadEmbeddedHeader(kLegacyMaskRegistrationIdentifier);
  {
    // The block closes before the mask lists are read, so detection covers the registered masks'
    // names and the lists are read in the caller's mode.
    TStringModeScope scope(reader, kDetectedStringMode);
    LTP_MaskTypes = reader.Get();
  }
  LTP_MaskList = reader.Get();

  // The plain lists are filled once both collections are in; a mask's option number is passed on
  // as its type code.
  for (const TLTO_GenericDes* mask : LegacyItems<TLTO_GenericDes>(LTP_MaskTypes))
    FMaskEntries.push_back({.Descriptor = mask->Descriptor, .DisplayName = mask->DisplayName, .TypeCode = mask->LT_Options});
  for (const TLTO_MaskList* list : LegacyItems<TLTO_MaskList>(LTP_MaskList))
    FMaskLists.push_back({.Descriptor = list->Gen_Desc, .MaskDescriptors = list->Masken.Lines()});
}

}  // namespace varnik
