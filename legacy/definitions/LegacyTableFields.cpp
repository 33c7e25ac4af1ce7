// The field definitions of an older table structure, read in their stored field order.
#include "legacy/definitions/LegacyTableFields.h"

#include <stdexcept>

#include "core/text/Utf8.h"

namespace varnik {

void TLTO_TblFldEntry::Load(TSReader& reader) {
  FldName = reader.ReadString();
  FldType = reader.ReadAnsiChar();
  FldUnits1 = reader.ReadByte();
  FldUnits2 = reader.ReadByte();
  FldCnt = reader.ReadByte();
  FldOpt = reader.ReadInt32();
  FldLong = reader.ReadString();
  FldDict = reader.ReadString();
  FldGroup = reader.ReadString();
  FldUnit = reader.ReadString();
  FldFormat = reader.ReadString();
  FldDefault = reader.ReadString();
}

void TLTO_TblFldEntry::Assign(const TSObject& source) {
  const auto* entry = dynamic_cast<const TLTO_TblFldEntry*>(&source);
  if (!entry) throw std::invalid_argument("Cannot assign this object to a TLTO_TblFldEntry");
  if (entry != this) *this = *entry;
}

TLegacyFieldDef TLTO_TblFldEntry::FieldDef() const {
  TLegacyFieldDef def;
  def.Name = FldName;
  // A zero byte is no type letter: an empty type, not a text holding a zero character.
  if (FldType != 0) def.Type = CharToUtf8(FldType);
  def.Length = FldUnits1;
  def.Decimals = FldUnits2;
  def.Number = FldCnt;
  def.Options = static_cast<std::uint32_t>(FldOpt);
  def.LongName = FldLong;
  def.Dictionary = FldDict;
  def.Group = FldGroup;
  def.Unit = FldUnit;
  def.Format = FldFormat;
  def.Default = FldDefault;
  return def;
}

std::vector<TLegacyFieldDef> TLTO_StrEntrys::FieldDefs() const {
  std::vector<TLegacyFieldDef> defs;
  for (const TLTO_TblFldEntry* entry : ItemsOf<TLTO_TblFldEntry>()) defs.push_back(entry->FieldDef());
  return defs;
}

}  // namespace varnik
