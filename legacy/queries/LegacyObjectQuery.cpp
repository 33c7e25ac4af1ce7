// The older object and measurement-point queries: field order as the older releases wrote them.
#include "legacy/queries/LegacyObjectQuery.h"

#include <algorithm>

#include "legacy/queries/LegacyQueryFields.h"

namespace varnik {

namespace {

// Sort orders above descending were written by some releases; they read as descending.
constexpr std::uint8_t kDescending = 2;
// Version 2 added the sort order of the partial queries and the measurement selections.
constexpr std::uint8_t kSortAndSelectionsMajor = 2;

}  // namespace

void TGQ_AndClausel::Load(TSReader& reader) {
  TabField = reader.ReadString();
  Clausel = reader.ReadString();
}

void TGQ_OrClausel::Load(TSReader& reader) { AndClausels = GetLegacyObject<TColl>(reader); }

void TGQ_VisualField::Load(TSReader& reader) {
  VisField = reader.ReadString();
  ExtText = reader.ReadString();
  SortOrder = std::min(reader.ReadByte(), kDescending);
}

void TGQ_Abfrage::Load(TSReader& reader) {
  QName = reader.ReadString();
  QType = reader.ReadString();
  Where = GetLegacyObject<TColl>(reader);
  VisFields = GetLegacyObject<TColl>(reader);
  UseAlternateSQL = reader.ReadBoolean();
  AlternateSQL = reader.ReadString();
}

void TGQ_Location::Load(TSReader& reader) {
  // The index in the query list comes first, then the project index.
  QuIdx = reader.ReadInt16();
  FPrjIdx = reader.ReadInt16();
  FPrjID = reader.ReadString6();
  FLocID = reader.ReadInt16();
  LocName = reader.ReadString();
}

void TGQ_InvID::Load(TSReader& reader) {
  QuIdx = reader.ReadInt16();
  FPrjIdx = reader.ReadInt16();
  InvID = reader.ReadString16();
  MesName = reader.ReadString();
}

void TGQ_Object::Load(TSReader& reader) {
  ObjType = ReadLegacyEnum(reader, lqot_DataBase);
  FPrjIdx = reader.ReadInt16();
  InvID = reader.ReadString16();
  VisName = reader.ReadString();
}

void TGQ_ObjQuery::Load(TSReader& reader) {
  const std::uint8_t major = reader.ReadEmbeddedHeader(kLegacyObjectQueryIdentifier);
  LocQueryName = reader.ReadString();
  // The sub-type is stored before the type.
  ObjQuerySubType = ReadLegacyEnum(reader, lqst_MES);
  ObjQueryType = ReadLegacyEnum(reader, lqt_Group);
  ObjQueryArt = ReadLegacyEnum(reader, lqa_ExtObj);
  ShowValues = reader.ReadBoolean();
  TeilAbfragen = GetLegacyObject<TColl>(reader);
  if (ObjQueryType == lqt_Group) {
    QueryPrjList = GetLegacyObject<TColl>(reader);
    QueryObjList = GetLegacyObject<TColl>(reader);
  } else {
    QueryPrjList = std::make_unique<TColl>();
    QueryObjList = std::make_unique<TColl>();
  }
  if (major >= kSortAndSelectionsMajor) {
    TeilQuerySortO = reader.ReadByte();
    Selections = GetLegacyObject<TIVO_Selections>(reader);
  }
}

}  // namespace varnik
